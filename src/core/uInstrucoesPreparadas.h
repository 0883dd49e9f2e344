#pragma once
// Prepared statements kept per PostgreSQL session and SQL text, so that a statement run again
// costs one round trip (EXECUTE) instead of three (PREPARE, EXECUTE, DEALLOCATE).
//
// TQuery runs every statement that has parameters through here when the connection is a
// PostgreSQL one. The values still travel bound, formatted by the driver exactly as its own
// prepared statements do. A session that ends (reconnection, close) takes its statements with
// it and they are prepared again on the next session; a statement the server no longer knows
// (or whose plan a schema change invalidated) is prepared again and, outside a transaction,
// the call is repeated once. Each session keeps at most kMaxInstrucoesPorSessao texts; the
// least recently used one is released beyond that.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVector>

namespace zunfo {

inline constexpr int kMaxInstrucoesPorSessao = 400;

namespace InstrucoesPreparadas {

// True for the connections whose statements are kept (QPSQL).
bool IsSuportada(const QSqlDatabase& db);

// False for a statement whose result columns follow the table ("SELECT *", "t.*",
// "RETURNING *"): a column added by an update script would make its kept plan fail once, even
// inside a transaction, so such a statement is prepared anew each time, as before.
bool IsReusavel(const QString& sql);

// Runs the statement `sql` on `q`, a query of `db`: `posicional` is the same text with its
// n-th ":name" occurrence written $n, and `valores` holds one value per occurrence. False on
// failure, with the server's error in `erro`.
bool Executa(QSqlQuery& q, const QSqlDatabase& db, const QString& sql, const QString& posicional,
             const QVector<QVariant>& valores, QSqlError& erro);

// Forgets (and releases on the server, when it can) every statement of the connection's
// session, for instance after a script changed the schema.
void Libera(const QSqlDatabase& db);

// Process-wide counters: statements prepared on a server and statements executed through a
// kept statement. For tests and benchmarks.
struct TContagem {
    qint64 Preparadas = 0;
    qint64 Executadas = 0;
};
TContagem Contagem();

}  // namespace InstrucoesPreparadas
}  // namespace zunfo
