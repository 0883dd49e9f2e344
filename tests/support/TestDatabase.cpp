/*
 * Clones one PostgreSQL database per process from a template and hands out named connections to
 * it. Params clones on its first call and caches the result, and the connection and query helpers
 * get there through it, so the first of them to run triggers the clone. CREATE and DROP go through
 * a separate connection to the "postgres" database, because a session cannot drop the database it
 * is connected to. g_mutex guards the created flag and the cached parameters.
 */
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>
#include <ctime>
#include <stdexcept>

namespace zunfo::test {
namespace {

QMutex g_mutex;
bool g_created = false;
DbParams g_params;

DbParams serverParams() {
    DbParams p;
    p.host = qEnvironmentVariable("ZUNFO_TEST_PGHOST", QStringLiteral("127.0.0.1"));
    // Unset or not a number, the port reads as 0, which Available() takes as no server.
    p.port = qEnvironmentVariableIntValue("ZUNFO_TEST_PGPORT");
    p.user = qEnvironmentVariable("ZUNFO_TEST_PGUSER", QStringLiteral("postgres"));
    p.password = qEnvironmentVariable("ZUNFO_TEST_PGPASSWORD");
    p.database = QStringLiteral("postgres");
    return p;
}

QSqlDatabase adminConnection() {
    const QString name = QStringLiteral("zunfo_test_admin");
    if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name);
    DbParams p = serverParams();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(p.host);
    db.setPort(p.port);
    db.setUserName(p.user);
    db.setPassword(p.password);
    db.setDatabaseName(p.database);
    if (!db.open()) throw std::runtime_error(("cannot reach test server: " + db.lastError().text()).toStdString());
    return db;
}

QString uniqueName() {
    QString test = qEnvironmentVariable("ZUNFO_TEST_NAME");
    if (test.isEmpty()) test = QCoreApplication::applicationName();
    test = test.toLower();
    for (QChar& c : test)
        if (!c.isLetterOrNumber()) c = QLatin1Char('_');
    // The process id keeps executables running side by side apart: "Cadastro-Teste" in process
    // 4321 gives "zt_cadastro_teste_4321". Replacing other characters above also removes quotes,
    // which would break the quoted name in the SQL, and percent signs, which the second arg()
    // could take for a marker.
    return QStringLiteral("zt_%1_%2").arg(test).arg(QCoreApplication::applicationPid());
}

}  // namespace

bool TestDatabase::Available() { return qEnvironmentVariableIntValue("ZUNFO_TEST_PGPORT") > 0; }

DbParams TestDatabase::Params() {
    // Held through the whole cloning, retries included, so a second thread waits and then finds
    // the database made.
    QMutexLocker lock(&g_mutex);
    if (!g_created) {
        if (!Available()) throw std::runtime_error("no test database (run scripts/test)");
        const QString tmpl = qEnvironmentVariable("ZUNFO_TEST_TEMPLATE", QStringLiteral("zunfo_template"));
        // Owned by the program's role, as the template and a real installation's database are.
        const QString owner = qEnvironmentVariable("ZUNFO_TEST_PGOWNER");
        const QString dono = owner.isEmpty() ? QString() : QStringLiteral(" OWNER \"%1\"").arg(owner);
        g_params = serverParams();
        g_params.database = uniqueName();
        QSqlQuery q(adminConnection());
        // Process ids come round again, so a run that ended without DropAll may have left a
        // database of this name.
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(g_params.database));
        // The template may be busy for a moment while another executable clones it.
        bool ok = false;
        // Up to 50 tries with 100 ms between them: about 5 seconds of waiting before giving up.
        for (int attempt = 0; attempt < 50 && !ok; ++attempt) {
            ok = q.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(g_params.database, tmpl) + dono);
            if (!ok) {
                struct timespec ts{0, 100 * 1000 * 1000};
                nanosleep(&ts, nullptr);
            }
        }
        if (!ok) throw std::runtime_error(("cannot create test database: " + q.lastError().text()).toStdString());
        // Set after success alone, so a call that threw leaves the next one free to try again.
        g_created = true;
    }
    return g_params;
}

QSqlDatabase TestDatabase::Connection(const QString& name) { return ConnectionAs(name, Params().user); }

QSqlDatabase TestDatabase::ConnectionAs(const QString& name, const QString& user) {
    if (QSqlDatabase::contains(name)) {
        // database(name) tries to reopen a closed connection by itself. An open one is returned as
        // it is, whatever `user` says, so each role needs its own connection name.
        QSqlDatabase db = QSqlDatabase::database(name);
        if (db.isOpen()) return db;
    }
    DbParams p = Params();
    p.user = user;
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(p.host);
    db.setPort(p.port);
    db.setUserName(p.user);
    db.setPassword(p.password);
    db.setDatabaseName(p.database);
    // A failure marks the test as failed but does not throw; the caller then gets a connection
    // that is not open.
    if (!db.open()) ADD_FAILURE() << "cannot open test database: " << db.lastError().text().toStdString();
    return db;
}

void TestDatabase::Exec(const QString& sql, const QString& connection) {
    QSqlQuery q(Connection(connection));
    if (!q.exec(sql)) ADD_FAILURE() << "SQL failed: " << sql.toStdString() << "\n" << q.lastError().text().toStdString();
}

QVariant TestDatabase::Scalar(const QString& sql, const QString& connection) {
    QSqlQuery q(Connection(connection));
    if (!q.exec(sql)) {
        ADD_FAILURE() << "SQL failed: " << sql.toStdString() << "\n" << q.lastError().text().toStdString();
        // An invalid value stands for a failed statement as well as for no row; the recorded test
        // failure tells them apart.
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

void TestDatabase::Truncate(const QStringList& tables) {
    if (tables.isEmpty()) return;
    // One statement for all tables, so foreign keys among them do not dictate an order. CASCADE
    // also empties tables outside the list that refer to them.
    Exec(QStringLiteral("TRUNCATE %1 RESTART IDENTITY CASCADE").arg(tables.join(QStringLiteral(", "))));
}

void TestDatabase::DropAll() {
    QString dbName;
    {
        QMutexLocker lock(&g_mutex);
        if (!g_created) return;
        dbName = g_params.database;
        // Clearing the flag makes a second DropAll return at once, and a later Params call would
        // clone anew.
        g_created = false;
    }
    for (const QString& c : QSqlDatabase::connectionNames()) {
        if (c == QStringLiteral("zunfo_test_admin")) continue;
        {
            // The false keeps the lookup from opening a closed connection just to read its
            // database name.
            QSqlDatabase db = QSqlDatabase::database(c, false);
            if (db.databaseName() == dbName) db.close();
        }
    }
    // adminConnection throws when the server cannot be reached; at exit there is nothing left to
    // do about it. FORCE ends sessions still connected, which would otherwise block the drop.
    try {
        QSqlQuery q(adminConnection());
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(dbName));
    } catch (...) {
    }
}

}  // namespace zunfo::test
