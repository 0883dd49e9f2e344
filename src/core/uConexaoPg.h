#pragma once
// What libpq knows of a connection of the Qt driver, asked without a round trip to the server.
#include <QString>

struct pg_conn;
class QSqlDatabase;

namespace zunfo {

// libpq's handle of the connection; nullptr when it is not a PostgreSQL connection or has none.
pg_conn* ConexaoPg(const QSqlDatabase& db);

// Whether libpq's link is gone: not connected, or the server closed the socket (a session
// ended by the server, a restart). Looks at the socket without sending anything.
bool IsConexaoQuebrada(pg_conn* c);
// The same for a Qt connection; a closed one counts as broken.
bool IsConexaoQuebrada(const QSqlDatabase& db);

// Whether the connection is inside a transaction block (a failed one included).
bool IsEmTransacao(const QSqlDatabase& db);

// EDatabaseError "<rotina> precisa de uma transação aberta ..." on an open connection outside
// a transaction: the advisory lock a next number takes lasts until the transaction ends, so
// outside one it would end with its own statement and two stations could take the same
// number. A closed or broken connection is left to the statement, which fails on its own.
void ExigeTransacao(const QSqlDatabase& db, const QString& rotina);

}  // namespace zunfo
