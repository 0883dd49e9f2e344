#pragma once
// The tests' own PKI: keys and certificates made by the openssl command line in a temporary
// folder at test time (nothing private is kept in the repository): a test CA with
// ICP-Brasil-style names, a server certificate for 127.0.0.1 and localhost (the loopback
// servers' default), one for another name, and client certificates carrying a CNPJ or a CPF.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zunfo::test {

// Runs openssl; returns its standard output. rc receives the exit code when given,
// otherwise a non-zero exit fails the current test.
QByteArray RunOpenSSL(const QStringList& args, const QString& workDir, int* rc = nullptr,
                      const QByteArray& input = QByteArray());

class TestPKI {
public:
    // CNPJ and CPF with valid check digits, as the certificates carry them.
    static constexpr const char* kCNPJ = "11222333000181";
    static constexpr const char* kCNPJOutraEmpresa = "45997418000153";
    static constexpr const char* kCPF = "12345678909";
    static constexpr const char* kSenha = "s3nh@-Teste";

    // The shared set, made once per test program.
    static TestPKI& Instance();

    QString Dir() const { return m_dir.path(); }
    QString Path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    QByteArray Read(const QString& name) const;

    // A key and a certificate signed by the test CA: <name>.key, <name>.crt. ext is the body
    // of an extension section (lines); start/end are "YYYYMMDDHHMMSSZ" (or two-digit years),
    // empty for now .. now + 365 days.
    void Issue(const QString& name, const QString& subject, const QString& ext, const QString& start = QString(),
               const QString& end = QString());
    // A key and a self-signed certificate, of no authority the tests trust: <name>.key,
    // <name>.crt (made once; a second call keeps the first).
    void SelfSigned(const QString& name, const QString& subject);
    // <name>.crt with its key (and the CA) as PKCS#12 bytes; extra arguments go to openssl.
    QByteArray Pfx(const QString& name, const QString& password, const QStringList& extra = QStringList());

    // What the command line says of a certificate file.
    QString Field(const QString& crtName, const QString& option);  // "serial", "subject", ...
    QString Fingerprint(const QString& crtName);                    // SHA-1, no colons
    QDateTime NotAfter(const QString& crtName);
    QDateTime NotBefore(const QString& crtName);
    // The value the command line's ASN.1 dump shows for an otherName of that OID.
    QString OtherNameValue(const QString& crtName, const QString& oid);

private:
    TestPKI();
    QTemporaryDir m_dir;
};

}  // namespace zunfo::test
