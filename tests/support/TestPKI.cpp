/*
 * Builds a small certificate authority and a set of certificates in one folder by running the
 * openssl command. The constructor of the single instance writes the authority's files, makes its
 * key and certificate and has Issue sign the others, so the first use pays for all that key
 * generation. Later calls name a certificate by its base name, and run openssl again to export it
 * or to read a field back. A command that fails marks the current test as failed instead of
 * throwing.
 */
#include "support/TestPKI.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zunfo::test {

namespace {

void WriteFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    // ASSERT_TRUE returns from this function alone, which is why it has to be void; the caller
    // carries on after a failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(data);
}

QString AfterEquals(const QByteArray& line) {
    const QString s = QString::fromUtf8(line).trimmed();
    // Cuts at the first equals sign, so later ones survive: "subject=C=BR, O=X" gives "C=BR, O=X".
    // Without any sign, indexOf gives -1 and the whole line stays.
    return s.mid(s.indexOf(QLatin1Char('=')) + 1).trimmed();
}

}  // namespace

// Returns standard output. With rc the caller judges the exit code itself; without it, a code
// other than 0 fails the test with openssl's error text. rc is written only once the process has
// started.
QByteArray RunOpenSSL(const QStringList& args, const QString& workDir, int* rc, const QByteArray& input) {
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << "openssl did not start";
        return QByteArray();
    }
    if (!input.isEmpty()) p.write(input);
    // Closing the channel gives openssl its end of input; a command reading standard input would
    // otherwise wait on.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    // After a crash the exit code means nothing, so -1 stands for it.
    const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (rc)
        *rc = code;
    else if (code != 0)
        ADD_FAILURE() << "openssl " << args.join(QLatin1Char(' ')).toStdString() << " -> " << code << "\n"
                      << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

TestPKI& TestPKI::Instance() {
    // Built at the first call and kept to the end of the program. The constructor must not call
    // Instance(), as entering a static's initialisation again is undefined.
    static TestPKI pki;
    return pki;
}

QByteArray TestPKI::Read(const QString& name) const {
    QFile f(Path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TestPKI::TestPKI() {
    const QString d = m_dir.path();
    // "openssl ca" expects this folder, the index and the serial file to exist, so they come
    // before the first Issue. An empty index means nothing issued yet.
    QDir().mkpath(Path(QStringLiteral("newcerts")));
    WriteFile(Path(QStringLiteral("index.txt")), QByteArray());
    // A hexadecimal number that "openssl ca" takes and then advances: servidor gets 4A3F01,
    // outronome 4A3F02. The order of the Issue calls therefore decides the serials.
    WriteFile(Path(QStringLiteral("serial")), "4A3F01\n");
    // The paths are absolute through %1. unique_subject = no lets one subject be issued more than
    // once, copy_extensions = none leaves the .ext file as the source of extensions, and the
    // policy demands nothing but a common name.
    WriteFile(Path(QStringLiteral("ca.cnf")),
              QStringLiteral("[ req ]\ndistinguished_name = dn\nstring_mask = utf8only\nutf8 = yes\nprompt = no\n"
                             "[ dn ]\nCN = unused\n"
                             "[ ca ]\ndefault_ca = CA_default\n"
                             "[ CA_default ]\ndatabase = %1/index.txt\nnew_certs_dir = %1/newcerts\n"
                             "serial = %1/serial\ndefault_md = sha256\npolicy = policy_any\nunique_subject = no\n"
                             "copy_extensions = none\nemail_in_dn = no\n"
                             "[ policy_any ]\ncountryName = optional\norganizationName = optional\n"
                             "organizationalUnitName = optional\ncommonName = supplied\n"
                             "[ v3_ca ]\nbasicConstraints = critical,CA:true\nkeyUsage = critical,keyCertSign,cRLSign\n"
                             "subjectKeyIdentifier = hash\n")
                  .arg(d)
                  .toUtf8());
    // The authority's key and certificate must exist before anything is signed. -nodes leaves the
    // key unencrypted, so later commands do not stop to ask for a passphrase.
    RunOpenSSL({"req", "-x509", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.crt",
                "-subj", "/C=BR/O=ICP-Brasil/OU=Autoridade Certificadora de Testes/CN=AC ZUNFO TESTE RFB v5",
                "-days", "3650", "-config", "ca.cnf", "-extensions", "v3_ca", "-utf8"},
               d);

    // Clients reach the server by address, and an address is matched against an IP entry of the
    // alternative name, not a DNS one.
    Issue(QStringLiteral("servidor"), QStringLiteral("/C=BR/O=ZUNFO Teste/CN=127.0.0.1"),
          QStringLiteral("subjectAltName = IP:127.0.0.1, DNS:localhost\nextendedKeyUsage = serverAuth\n"
                         "keyUsage = digitalSignature, keyEncipherment\n"));
    // A trusted server certificate for another name only.
    Issue(QStringLiteral("outronome"), QStringLiteral("/C=BR/O=ZUNFO Teste/CN=servidor.invalido"),
          QStringLiteral("subjectAltName = DNS:servidor.invalido\nextendedKeyUsage = serverAuth\n"
                         "keyUsage = digitalSignature, keyEncipherment\n"));
    // Ends with a line break so that the certificates below can append their own subjectAltName
    // line.
    const QString cliente = QStringLiteral("extendedKeyUsage = clientAuth, emailProtection\n"
                                           "keyUsage = digitalSignature, keyEncipherment, nonRepudiation\n");
    // Company certificate: the CNPJ after the name in the common name and in the alternative name.
    Issue(QStringLiteral("empresa"),
          QStringLiteral("/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA AÇÃO TESTE LTDA:%1").arg(kCNPJ),
          cliente + QStringLiteral("subjectAltName = otherName:2.16.76.1.3.3;OCTETSTRING:%1\n").arg(kCNPJ));
    // Only the alternative name carries the number.
    Issue(QStringLiteral("semcn"), QStringLiteral("/C=BR/O=ICP-Brasil/CN=OUTRA EMPRESA SA"),
          cliente + QStringLiteral("subjectAltName = otherName:2.16.76.1.3.3;PRINTABLESTRING:%1\n")
                        .arg(kCNPJOutraEmpresa));
    // e-CPF: birth date, CPF, then the other personal numbers.
    Issue(QStringLiteral("ecpf"), QStringLiteral("/C=BR/O=ICP-Brasil/CN=FULANO DE TAL"),
          cliente + QStringLiteral("subjectAltName = otherName:2.16.76.1.3.1;PRINTABLESTRING:01011990%1"
                                   "000000000000000000000000000000000000\n")
                        .arg(kCPF));
    // Valid from 1 January 2020 to 1 January 2021, so it has expired, although the same authority
    // signed it.
    Issue(QStringLiteral("vencido"), QStringLiteral("/C=BR/O=ICP-Brasil/CN=EMPRESA VENCIDA LTDA:%1").arg(kCNPJ),
          cliente, QStringLiteral("20200101000000Z"), QStringLiteral("20210101000000Z"));
    // A two-digit (UTC time) year 30.
    Issue(QStringLiteral("ano30"), QStringLiteral("/C=BR/O=ICP-Brasil/CN=EMPRESA LONGA LTDA:%1").arg(kCNPJ), cliente,
          QStringLiteral("250101000000Z"), QStringLiteral("300615120000Z"));
}

// Makes a key and a request, then has the authority sign it with the extensions in `ext`, given as
// configuration lines without a section header. An empty start means 365 days from now; when start
// is given, end must be given too.
void TestPKI::Issue(const QString& name, const QString& subject, const QString& ext, const QString& start,
                    const QString& end) {
    const QString d = m_dir.path();
    WriteFile(Path(name + QStringLiteral(".ext")), (QStringLiteral("[ ext ]\n") + ext).toUtf8());
    RunOpenSSL({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out", name + ".csr",
                "-subj", subject, "-utf8", "-config", "ca.cnf"},
               d);
    // -batch skips the confirmation questions, -notext keeps the .crt to the PEM block, and
    // -preserveDN keeps the subject's fields in the request's order instead of the policy's.
    QStringList args{"ca",       "-batch",     "-config", "ca.cnf", "-cert",       "ca.crt",
                     "-keyfile", "ca.key",     "-in",     name + ".csr", "-out",   name + ".crt",
                     "-notext",  "-preserveDN", "-utf8",   "-extfile", name + ".ext", "-extensions",
                     "ext"};
    if (start.isEmpty())
        args << "-days" << "365";
    else
        args << "-startdate" << start << "-enddate" << end;
    RunOpenSSL(args, d);
}

void TestPKI::SelfSigned(const QString& name, const QString& subject) {
    // An existing file is kept, so a second call with the same name and another subject still
    // leaves the first certificate.
    if (QFile::exists(Path(name + QStringLiteral(".crt")))) return;
    RunOpenSSL({"req", "-x509", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out", name + ".crt",
                "-subj", subject, "-days", "365", "-utf8", "-config", "ca.cnf"},
               m_dir.path());
}

QByteArray TestPKI::Pfx(const QString& name, const QString& password, const QStringList& extra) {
    // Made once per combination: the bytes then stay the same for the whole program.
    const QString out = name + QStringLiteral("-") + QString::number(qHash(password + extra.join(','))) + ".pfx";
    // Each export draws new random salts, so running it again would give different bytes for the
    // same key and password.
    if (QFile::exists(Path(out))) return Read(out);
    // The bundle also holds the authority's certificate. `extra` goes last on the command line,
    // after the fixed options.
    RunOpenSSL(QStringList{"pkcs12", "-export", "-in", name + ".crt", "-inkey", name + ".key", "-certfile", "ca.crt",
                           "-passout", "pass:" + password, "-out", out}
                   << extra,
               m_dir.path());
    return Read(out);
}

// `option` is a flag of "openssl x509" without its dash: for servidor, "serial" prints
// "serial=4A3F01" and returns "4A3F01".
QString TestPKI::Field(const QString& crtName, const QString& option) {
    return AfterEquals(RunOpenSSL({"x509", "-in", crtName + ".crt", "-noout", "-" + option, "-nameopt",
                                   "sep_comma_plus_space,utf8"},
                                  m_dir.path()));
}

QString TestPKI::Fingerprint(const QString& crtName) {
    // openssl prints pairs parted by colons; "AB:CD:EF" is returned as "ABCDEF".
    return AfterEquals(RunOpenSSL({"x509", "-in", crtName + ".crt", "-noout", "-fingerprint", "-sha1"}, m_dir.path()))
        .remove(QLatin1Char(':'));
}

namespace {
// The Z is taken off because the format has no place for it. The text is then read as local time,
// and setTimeSpec relabels the same digits as UTC without shifting them: "2030-06-15 12:00:00Z"
// stays 12:00.
QDateTime ParseIso(const QString& s) {
    QDateTime t = QDateTime::fromString(QString(s).remove(QLatin1Char('Z')), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    t.setTimeSpec(Qt::UTC);
    return t;
}
}  // namespace

QDateTime TestPKI::NotAfter(const QString& crtName) {
    return ParseIso(AfterEquals(
        RunOpenSSL({"x509", "-in", crtName + ".crt", "-noout", "-enddate", "-dateopt", "iso_8601"}, m_dir.path())));
}

QDateTime TestPKI::NotBefore(const QString& crtName) {
    return ParseIso(AfterEquals(
        RunOpenSSL({"x509", "-in", crtName + ".crt", "-noout", "-startdate", "-dateopt", "iso_8601"}, m_dir.path())));
}

// Finds the text stored under `oid` in the alternative name, or an empty string when there is
// none. Two passes are needed because asn1parse shows an extension's content as one hexadecimal
// string; decoded and saved, that content can be parsed in turn.
QString TestPKI::OtherNameValue(const QString& crtName, const QString& oid) {
    // The alternative-name extension's bytes, then their own dump.
    const QStringList lines =
        QString::fromUtf8(RunOpenSSL({"asn1parse", "-in", crtName + ".crt"}, m_dir.path())).split('\n');
    QByteArray san;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].contains(QLatin1String("Subject Alternative Name"))) continue;
        for (int j = i + 1; j < lines.size() && san.isEmpty(); ++j) {
            // The first dump after the extension's name is its value; lines between, such as a
            // critical flag, are passed over. 11 is the length of "[HEX DUMP]:".
            const int p = lines[j].indexOf(QLatin1String("[HEX DUMP]:"));
            if (p >= 0) san = QByteArray::fromHex(lines[j].mid(p + 11).trimmed().toLatin1());
        }
        break;
    }
    if (san.isEmpty()) return QString();
    const QString file = crtName + QStringLiteral("-san.der");
    WriteFile(Path(file), san);
    const QStringList dump =
        QString::fromUtf8(RunOpenSSL({"asn1parse", "-inform", "DER", "-in", file}, m_dir.path())).split('\n');
    // Matches a primitive string line of the dump; the second group is the text after the colon,
    // such as the number stored for empresa.
    static const QRegularExpression valor(
        QStringLiteral("prim:\\s+(OCTET STRING|PRINTABLESTRING|UTF8STRING|IA5STRING)\\s*:(.*)$"));
    for (int i = 0; i < dump.size(); ++i) {
        // The colon before the oid makes the whole number match, not the tail of a longer one. The
        // value is the first string line after it, so wrapping tags in between do no harm.
        if (!dump[i].trimmed().endsWith(QLatin1Char(':') + oid)) continue;
        for (int j = i + 1; j < dump.size(); ++j) {
            const auto m = valor.match(dump[j]);
            if (m.hasMatch()) return m.captured(2).trimmed();
        }
    }
    return QString();
}

}  // namespace zunfo::test
