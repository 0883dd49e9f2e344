/*
 * Runs the external xmlsec1 program on a file and hands its exit code and output back for the
 * caller to judge.
 */
#include "support/Xmlsec.h"

#include "support/TestPKI.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

namespace zunfo::test {

ResultadoXmlsec VerificarComXmlsec(const QString& arquivo, const QString& idAttr, const QString& assinatura) {
    ResultadoXmlsec r;
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("xmlsec1"));
    // ADD_FAILURE records the failure without ending the test, so the caller still receives rc -1
    // and empty output.
    if (programa.isEmpty()) {
        ADD_FAILURE() << "xmlsec1 não encontrado no PATH (scripts/deps o instala)";
        return r;
    }
    QStringList args{"--verify", "--trusted-pem", TestPKI::Instance().Path("ca.crt")};
    if (!idAttr.isEmpty()) args << "--id-attr:Id" << idAttr;
    if (!assinatura.isEmpty()) args << "--node-xpath" << assinatura;
    args << arquivo;
    QProcess p;
    // One readAll then returns standard output and error together.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    p.waitForFinished(30000);
    // A crashed process has no meaningful exit code, hence -1.
    r.rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.saida = QString::fromUtf8(p.readAll());
    return r;
}

}  // namespace zunfo::test
