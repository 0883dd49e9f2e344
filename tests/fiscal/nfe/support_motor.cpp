/*
 * Sets up an engine for the tests in the constructor, then adds invoices on request, each filled
 * for the configured model, topped up to the wanted number of items and totalled only once the
 * last item is in.
 */
#include "support_motor.h"

#include "support/TestPKI.h"


namespace zunfo::testes {

TMotorNFe::TMotorNFe(TpcnModeloDF modelo) {
    TConfiguracoesNFe& c = Conf();
    c.Geral().SetSSLCryptLib(cryOpenSSL);
    c.Geral().SetSSLXmlSignLib(xsLibXml2);
    c.Geral().SetModeloDF(modelo);
    c.Geral().SetIdCSC(QStringLiteral("1"));
    c.Geral().SetCSC(QString::fromLatin1(kCSCTeste));
    c.Certificados().SetDadosPFX(test::TestPKI::Instance().Pfx(QStringLiteral("empresa"), test::TestPKI::kSenha));
    c.Certificados().SetSenha(test::TestPKI::kSenha);
    c.Arquivos().SetPathSchemas(SchemasDoPrograma());
    c.Arquivos().SetPathSalvar(pasta.path());
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().SetAmbiente(taHomologacao);
    c.WebServices().TimeZoneConf().SetModoDeteccao(tzManual);
    c.WebServices().TimeZoneConf().SetTimeZoneStr(QStringLiteral("-03:00"));
}

NotaFiscal& TMotorNFe::NovaNota(int itens) {
    NotaFiscal& n = nfe.NotasFiscais().Add();
    TNFe& d = n.NFe();
    Preencher(d, Conf().Geral().ModeloDFCodigo());
    d.Ide.tpAmb = taHomologacao;
    // Counting starts at the items Preencher left, so itens is the final number and a smaller one
    // removes nothing: with one item there and itens at 3, codes 201 and 202 are added.
    for (int i = d.Det.Count(); i < itens; ++i)
        NovoItem(d, QByteArray::number(200 + i).constData(), "REFRIGERANTE LATA 350ML", "6.50");
    Totalizar(d);
    return n;
}


}  // namespace zunfo::testes
