#pragma once
// The test database: each test executable clones its own database from the template that
// scripts/test loaded with db/schema/*.sql, and drops it at exit.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zunfo::test {

struct DbParams {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database;
};

class TestDatabase {
public:
    // True when scripts/test (or the environment) provided a server.
    static bool Available();
    // Parameters of this executable's own database (created on first call).
    static DbParams Params();
    // Opens (or returns) a named connection to this executable's database.
    static QSqlDatabase Connection(const QString& name = QStringLiteral("zunfo_test"));
    // The same logged in as another role of the server (the program's owner role "zunfo", the
    // reports' reader "zunfo_leitor"; scripts/test makes both).
    static QSqlDatabase ConnectionAs(const QString& name, const QString& user);
    // Runs one statement on a connection and fails the test when it fails.
    static void Exec(const QString& sql, const QString& connection = QStringLiteral("zunfo_test"));
    // A single value, or an invalid QVariant when there is no row.
    static QVariant Scalar(const QString& sql, const QString& connection = QStringLiteral("zunfo_test"));
    // Empties the given tables (RESTART IDENTITY CASCADE), for a clean slate between cases.
    static void Truncate(const QStringList& tables);
    // Drops the database; called at exit by the test main.
    static void DropAll();
};

}  // namespace zunfo::test

// Fails the current test when no server is there (a plain ctest run without scripts/test):
// a test that needs the database never passes quietly without it.
#define ZUNFO_REQUIRE_DB()                                                         \
    do {                                                                            \
        if (!::zunfo::test::TestDatabase::Available())                              \
            GTEST_FAIL() << "no test database (run scripts/test)";                  \
    } while (0)
