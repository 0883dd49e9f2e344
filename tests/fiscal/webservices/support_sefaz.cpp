/*
 * Sets up an NF-e engine that talks to the simulator: OpenSSL for cryptography and HTTPS, libxml2
 * for signing, the homologation environment and a fixed -03:00 time zone. The simulator writes its
 * services table and its CA into the station's temporary folder, and the engine is then pointed at
 * both. Servicos overwrites that same table.
 */
#include "support_sefaz.h"

#include "support/TestPKI.h"

#include <QFile>

namespace zunfo::testes {

TEstacaoSefaz::TEstacaoSefaz(test::TSimuladorSefaz& sefaz, TpcnModeloDF modelo, const QString& certificado) {
    TConfiguracoesNFe& c = Conf();
    c.Geral().SetSSLCryptLib(cryOpenSSL);
    c.Geral().SetSSLHttpLib(httpOpenSSL);
    c.Geral().SetSSLXmlSignLib(xsLibXml2);
    c.Geral().SetModeloDF(modelo);
    c.Geral().SetSalvar(false);
    if (!certificado.isEmpty()) {
        c.Certificados().SetDadosPFX(test::TestPKI::Instance().Pfx(certificado, test::TestPKI::kSenha));
        c.Certificados().SetSenha(test::TestPKI::kSenha);
    }
    c.Arquivos().SetPathSchemas(test::TSimuladorSefaz::PastaSchemasDoProjeto());
    c.Arquivos().SetPathSalvar(Pasta(QStringLiteral("docs")));
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().SetAmbiente(taHomologacao);
    c.WebServices().SetTimeOut(10000);
    c.WebServices().TimeZoneConf().SetModoDeteccao(tzManual);
    c.WebServices().TimeZoneConf().SetTimeZoneStr(QStringLiteral("-03:00"));
    sefaz.EscreverServicos(Pasta(QStringLiteral("ZOReNFeServicos.ini")));
    c.Arquivos().SetIniServicos(Pasta(QStringLiteral("ZOReNFeServicos.ini")));
    sefaz.GravarCA(Pasta(QStringLiteral("CA")));
    nfe.SSL().SetPathCertificadosCA(Pasta(QStringLiteral("CA")));
    // The handler captures this, so the station must stay at the address where it was built.
    // TEmissor installs its own handler in place of this one.
    nfe.SetOnGerarLog([this](const QString& linha, bool&) { log << linha; });
}

void TEstacaoSefaz::Servicos(const QByteArray& ini) {
    QFile f(Pasta(QStringLiteral("ZOReNFeServicos.ini")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(ini);
}

}  // namespace zunfo::testes
