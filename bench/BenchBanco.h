#pragma once
// The main connection of a database benchmark, from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
#include "core/uDataSet.h"
#include "core/uMainDatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <initializer_list>

namespace zunfo::bench {

// Opens it as the program's main connection; false, with the reason on stderr, without the two
// settings or when the database does not open (scripts/bench always gives them).
inline bool AbreBancoBench(const char* programa) {
    const QString porta = qEnvironmentVariable("ZUNFO_BENCH_PGPORT");
    const QString banco = qEnvironmentVariable("ZUNFO_BENCH_PGDATABASE");
    if (porta.isEmpty() || banco.isEmpty()) {
        std::fprintf(stderr, "%s: no database (set ZUNFO_BENCH_PGPORT and ZUNFO_BENCH_PGDATABASE; see the comment "
                     "at the top of bench/%s.cpp)\n",
                     programa, programa);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QString::fromLatin1(kMainDatabaseName));
    db.setHostName(qEnvironmentVariable("ZUNFO_BENCH_PGHOST", QStringLiteral("127.0.0.1")));
    db.setPort(porta.toInt());
    db.setDatabaseName(banco);
    db.setUserName(qEnvironmentVariable("ZUNFO_BENCH_PGUSER", QStringLiteral("postgres")));
    db.setPassword(qEnvironmentVariable("ZUNFO_BENCH_PGPASSWORD"));
    if (db.open()) return true;
    std::fprintf(stderr, "%s: cannot open the database: %s\n", programa, qPrintable(db.lastError().text()));
    return false;
}

// Points the program folder at `pasta` and names the station in its Config.ini; false when
// the folder cannot be used.
inline bool EstacaoBench(const QTemporaryDir& pasta, const char* estacao) {
    if (!pasta.isValid()) return false;
    qputenv("ZUNFO_HOME", pasta.path().toUtf8());
    QFile ini(pasta.filePath(QStringLiteral("Config.ini")));
    if (!ini.open(QIODevice::WriteOnly)) return false;
    return ini.write("[GERAL]\r\nNOME_COMPUTADOR=" + QByteArray(estacao) + "\r\n") > 0;
}

// Runs a setup statement on the main connection; false, with the error on stderr, when it fails.
inline bool ExecutaBench(const char* programa, const QString& sql) {
    QSqlQuery q(MainDatabase());
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "%s: %s\n  %s\n", programa, qPrintable(q.lastError().text()), qPrintable(sql));
    return false;
}

// Deletes a benchmark company's rows from each table (emp_001), in the order given.
inline void LimpaEmpresa(const char* programa, int empresa, std::initializer_list<const char*> tabelas) {
    for (const char* t : tabelas)
        ExecutaBench(programa, QStringLiteral("DELETE FROM %1 WHERE emp_001 = %2").arg(QString::fromLatin1(t)).arg(empresa));
}

// Counts the statements the program's queries send while installed.
class ContaInstrucoes : public IStatementObserver {
public:
    void BeforeStatement(QSqlDatabase&) override {}
    void AfterStatement(const QSqlDatabase&, const QString&, const QStringList&, const QVector<QVariant>&,
                        const QString&) override {
        ++total;
    }
    std::atomic<long> total{0};
};

}  // namespace zunfo::bench
