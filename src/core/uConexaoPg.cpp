#include "core/uConexaoPg.h"

#include "core/Exceptions.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <poll.h>

namespace zunfo {

pg_conn* ConexaoPg(const QSqlDatabase& db) {
    if (!db.isValid() || !db.driver()) return nullptr;
    const QVariant v = db.driver()->handle();
    // The driver's handle names the struct behind libpq's typedef.
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0)) return nullptr;
    return *static_cast<PGconn* const*>(v.constData());
}

bool IsConexaoQuebrada(pg_conn* c) {
    if (!c) return true;
    if (PQstatus(c) != CONNECTION_OK) return true;
    int esperaMs = 0;
    for (int i = 0; i < 8; ++i) {
        pollfd p{PQsocket(c), POLLIN, 0};
        if (p.fd < 0) return true;
        if (::poll(&p, 1, esperaMs) <= 0) break;
        if (PQconsumeInput(c) == 0 || PQstatus(c) != CONNECTION_OK) return true;
        // Something came unasked: a server ending the session closes the socket right after.
        esperaMs = 20;
    }
    return false;
}

bool IsConexaoQuebrada(const QSqlDatabase& db) { return !db.isOpen() || IsConexaoQuebrada(ConexaoPg(db)); }

bool IsEmTransacao(const QSqlDatabase& db) {
    PGconn* c = ConexaoPg(db);
    if (!c) return false;
    const PGTransactionStatusType tx = PQtransactionStatus(c);
    return tx == PQTRANS_INTRANS || tx == PQTRANS_INERROR || tx == PQTRANS_ACTIVE;
}

void ExigeTransacao(const QSqlDatabase& db, const QString& rotina) {
    // A closed or broken connection is left to the statement, which fails on its own.
    PGconn* c = ConexaoPg(db);
    if (!c || PQstatus(c) != CONNECTION_OK || PQtransactionStatus(c) != PQTRANS_IDLE) return;
    throw EDatabaseError(QStringLiteral("%1 precisa de uma transação aberta na conexão \"%2\": o número só fica reservado "
                                        "até o fim da transação que grava o registro.")
                             .arg(rotina, db.connectionName()));
}

}  // namespace zunfo
