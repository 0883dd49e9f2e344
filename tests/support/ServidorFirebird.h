#pragma once
// A throwaway Firebird 3 server for one test executable, as scripts/test does for PostgreSQL:
// a folder of its own with firebird.conf (a free port on 127.0.0.1, databases only under its
// data folder, Srp authentication), databases.conf and a security database made by isql-fb in
// embedded mode; the package's server runs with FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP there.
// Databases are created as SYSDBA over TCP. The server is stopped by its pid, also when a test
// fails half-way.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zunfo::test {

class ServidorFirebird {
public:
    ServidorFirebird();
    ~ServidorFirebird();
    ServidorFirebird(const ServidorFirebird&) = delete;
    ServidorFirebird& operator=(const ServidorFirebird&) = delete;

    // Empty when the server runs; else what went wrong (the test fails with it).
    const QString& Erro() const { return m_erro; }
    int Porta() const { return m_porta; }
    QString Pasta() const { return m_pasta.path(); }
    // A database file's path under the data folder.
    QString Arquivo(const QString& nome) const;
    static constexpr const char* SenhaSysdba = "chave-sysdba-teste";

    // Adds (or changes) a user of the server (connected to one of its databases) and lets it
    // use every table named.
    void CriaUsuario(const QString& arquivo, const QString& usuario, const QString& senha, const QStringList& tabelas);
    // Creates a database (UTF8) as SYSDBA over TCP and runs the script in it.
    void CriaBanco(const QString& arquivo, const QString& script);
    // Runs isql-fb as SYSDBA over TCP on a database; its output.
    QString Isql(const QString& arquivo, const QString& comandos);

private:
    QString isql(const QStringList& argumentos, const QString& entrada, bool embutido);
    QTemporaryDir m_pasta;
    QString m_erro;
    int m_porta = 0;
    qint64 m_pid = 0;
};

}  // namespace zunfo::test
