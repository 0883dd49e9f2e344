#pragma once
// The printing service's database connections: one per thread, opened on first use with the
// main connection's settings (server, port, database, user and the password the main
// connection deciphered from Config.ini) and kept until the thread ends, so a service object
// made for every print costs no new login. A screen's service never shares the screens' own
// connection, and a worker thread never shares a screen's.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

class QSqlQuery;

namespace zunfo {

// The calling thread's printing connection, opened when it was closed. A failed open leaves
// it closed with its error in lastError(); the next call tries again.
QSqlDatabase ConexaoImpressaoDaThread();
// Closes and opens the calling thread's printing connection again. False when it did not open.
bool ReabreConexaoImpressao();

// Runs a statement on the calling thread's printing connection through a statement prepared
// once per connection and kept while it stays open: one round trip per use, and the server
// keeps its plan. The values are bound in order. The caller reads the rows through before it
// runs anything else here (the next run may reuse the same statement). False on failure, with
// the error in q's lastError(); a failed statement is prepared again next time.
bool ExecutaPreparadaImpressao(const QString& sql, const QVariantList& valores, QSqlQuery*& q);
// The columns of the kept statement q's rows (names and types, no values), described once per
// statement.
QSqlRecord CamposPreparadaImpressao(const QSqlQuery* q);

}  // namespace zunfo
