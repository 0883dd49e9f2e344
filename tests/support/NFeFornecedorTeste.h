#pragma once
// A supplier's NF-e as the supplier's program hands it over: the NFe element signed by one of
// the tests' certificates (TestPKI) and put under nfeProc with the authority's protocol, and
// the tests' authority installed among the roots the station trusts.
#include "core/uPaths.h"
#include "fiscal/base/uDFeSSL.h"
#include "support/TestPKI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

namespace zunfo::test {

// The NFe element signed over its infNFe by the certificate `certificado` of TestPKI, without
// the XML declaration.
inline QString AssinaNFeTeste(const QString& nfe, const QString& certificado) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(xsLibXml2);
    ssl.SetDadosPFX(TestPKI::Instance().Pfx(certificado, TestPKI::kSenha));
    ssl.SetSenha(TestPKI::kSenha);
    QString assinada = ssl.Assinar(nfe, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    assinada.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>")));
    return assinada;
}

// The document under nfeProc with a protocol of situation `cStat` for the key `chave`.
inline QString NFeProcessadaTeste(const QString& nfe, const QString& chave, const QString& tpAmb = QStringLiteral("1"),
                                  const QString& cStat = QStringLiteral("100")) {
    const QString motivo =
        cStat == QLatin1String("100") ? QStringLiteral("Autorizado o uso da NF-e") : QStringLiteral("Uso Denegado");
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
           nfe +
           QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>%1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                          "<chNFe>%2</chNFe><dhRecbto>2026-12-10T09:30:05-03:00</dhRecbto><nProt>135260000047110</nProt>"
                          "<cStat>%3</cStat><xMotivo>%4</xMotivo></infProt></protNFe></nfeProc>")
               .arg(tpAmb, chave, cStat, motivo);
}

// The tests' authority (which issued every TestPKI certificate) as a trusted root of the
// program folder, where the import confirms the signer's chain.
inline void InstalaRaizTeste() {
    const QString pasta = Paths::InProgramFolder(QStringLiteral("Certificados/Root"));
    QDir().mkpath(pasta);
    QFile::remove(pasta + QStringLiteral("/ac-teste.pem"));
    QFile::copy(TestPKI::Instance().Path(QStringLiteral("ca.crt")), pasta + QStringLiteral("/ac-teste.pem"));
}

}  // namespace zunfo::test
