// Every event type the writer knows, from a filled entry to a signed envEvento that the
// official schemas accept (the batch and the detail of its type) and that xmlsec1 verifies.
// The signed events stay in <build>/test-output/fiscal.
#include "support_escrita.h"
#include "support_eventos.h"

#include "fiscal/base/uDFeSSL.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "support/TestPKI.h"
#include "support/Xmlsec.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// The detEvento of the first event as a document of its own, in the layout's namespace.
QString DetalheComoDocumento(const QString& xml) {
    // Without either tag the answer is an empty string, which no schema check can take for a valid
    // detail.
    const qsizetype de = xml.indexOf(QLatin1String("<detEvento"));
    const qsizetype ate = xml.indexOf(QLatin1String("</detEvento>"));
    if (de < 0 || ate < 0) return QString();
    // 12 is the length of "</detEvento>", so the closing tag is included.
    QString det = xml.mid(de, ate + 12 - de);
    // Position 10 is just behind "<detEvento", before the attributes. Inside the batch the element
    // inherits its namespace from the elements around it; cut out, it would have none and the
    // schema would not know it.
    det.insert(10, QStringLiteral(" xmlns=\"") + QLatin1String(kNFeNamespace) + QLatin1Char('"'));
    return det;
}

}  // namespace

TEST(EventoSchemas, EveryTypeSignedValidatesAndVerifies) {
    // One row for each type, and two for teEPECNFe, whose detail has a schema for each of the
    // models 55 and 65. The loop acts on modelo only for that type.
    struct Caso {
        TZOReTipoEvento tipo;
        const char* schema;  // the detail's; null where the packages have none
        bool anterior;       // the package before the reform has it too
        int modelo = 55;
    } casos[] = {
        {teCCe, "e110110_v1.00.xsd", true},
        {teCancelamento, "e110111_v1.00.xsd", true},
        {teCancSubst, "e110112_v1.00.xsd", true, 65},
        {teManifDestConfirmacao, "e210200_v1.00.xsd", true},
        {teManifDestCiencia, "e210210_v1.00.xsd", true},
        {teManifDestDesconhecimento, "e210220_v1.00.xsd", true},
        {teManifDestOperNaoRealizada, "e210240_v1.00.xsd", true},
        {teEPECNFe, "e110140NFe_v1.00.xsd", true},
        {teEPECNFe, "e110140NFCe_v1.00.xsd", true, 65},
        {tePedProrrog1, "e111500_v1.00.xsd", true},
        {tePedProrrog2, "e111501_v1.00.xsd", true},
        {teCanPedProrrog1, "e111502_v1.00.xsd", true},
        {teCanPedProrrog2, "e111503_v1.00.xsd", true},
        {teComprEntregaNFe, "e110130_v1.00.xsd", true},
        {teCancComprEntregaNFe, "e110131_v1.00.xsd", true},
        {teAtorInteressadoNFe, "e110150_v1.00.xsd", true},
        {teInsucessoEntregaNFe, "e110192_v1.00.xsd", true},
        {teCancInsucessoEntregaNFe, "e110193_v1.00.xsd", true},
        {teConcFinanceira, "e110750_v1.00.xsd", true},
        {teCancConcFinanceira, "e110751_v1.00.xsd", true},
        {teCancGenerico, "e110001_v1.00.xsd", false},
        {tePagIntegLibCredPresAdq, "e112110_v1.00.xsd", false},
        {teImporALCZFM, nullptr, false},
        {tePerecPerdaRouboFurtoTranspContratFornec, "e112130_v1.00.xsd", false},
        {teFornecNaoRealizPagAntec, "e112140_v1.00.xsd", false},
        {teAtualizacaoDataPrevisaoEntrega, "e112150_v1.00.xsd", false},
        {teSolicApropCredPres, "e211110_v1.00.xsd", false},
        {teDestItemConsPessoal, "e211120_v1.00.xsd", false},
        {tePerecPerdaRouboFurtoTranspContratAqu, "e211124_v1.00.xsd", false},
        {teAceiteDebitoApuracaoNotaCredito, "e211128_v1.00.xsd", false},
        {teImobilizacaoItem, "e211130_v1.00.xsd", false},
        {teSolicApropCredCombustivel, "e211140_v1.00.xsd", false},
        {teSolicApropCredBensServicos, "e211150_v1.00.xsd", false},
        {teManifPedTransfCredIBSSucessao, "e212110_v1.00.xsd", false},
        {teManifPedTransfCredCBSSucessao, "e212120_v1.00.xsd", false},
    };
    // One checker serves all rows; its libraries are chosen before the first signature reaches it.
    TDFeSSL verificador;  // the fiscal base's own check agrees
    verificador.SetSSLCryptLib(cryOpenSSL);
    verificador.SetSSLXmlSignLib(xsLibXml2);
    TFusoPorEstado fuso;
    for (const Caso& c : casos) {
        TEventoNFe escritor;
        escritor.idLote = 1;
        TInfEvento& ev = escritor.Evento.New().InfEvento;
        PreencherEvento(ev, c.tipo);
        // Both teEPECNFe rows have the same code. The suffix keeps their traces apart and stops
        // the second output file from overwriting the first.
        const QString codigo = ev.TipoEvento() + (c.modelo == 65 && c.tipo == teEPECNFe ? "-nfce" : "");
        SCOPED_TRACE(codigo.toStdString());
        if (c.modelo == 65 && c.tipo == teEPECNFe) {
            ev.chNFe = ChaveDeTeste(65);
            // Starting from a blank recipient drops what PreencherEvento put there; only UF and
            // the CPF are then filled. The key changes to model 65 as well, so that key and detail
            // agree.
            ev.detEvento.dest = TDestinatario();  // a consumer named by CPF, without registration
            ev.detEvento.dest.UF = QStringLiteral("SP");
            ev.detEvento.dest.CNPJCPF = QString::fromLatin1(kCPFConsumidor);
        }
        ASSERT_TRUE(escritor.GerarXml());
        // Comparing with an empty list, instead of testing for emptiness, prints the alerts when
        // there are some.
        EXPECT_EQ(escritor.ListaDeAlertas, QStringList());
        const QString assinado = AssinarLote(escritor.XmlEnvio);

        // The check answers with its errors as text, so an empty string means accepted. It runs on
        // the signed batch, because the Signature is part of what is sent.
        EXPECT_EQ(ErrosDeSchema(assinado, SchemasDoPrograma(), "envEvento_v1.00.xsd"), QString());
        // Without a schema for the detail, as for teImporALCZFM, the batch check and both
        // signature checks still run.
        if (c.schema) {
            EXPECT_EQ(ErrosDeSchema(DetalheComoDocumento(assinado), SchemasDoPrograma(), c.schema), QString());
            // Types that came with the reform are absent from the older package, so only the rows
            // marked anterior are held against it.
            if (c.anterior)
                EXPECT_EQ(ErrosDeSchema(DetalheComoDocumento(assinado), SchemasAnteriores(), c.schema), QString());
        }

        // The file is written first because xmlsec1 works on a file, and it stays for inspection
        // under the code of its type.
        const QString arquivo = GravarSaida(QStringLiteral("evento-%1.xml").arg(codigo), assinado);
        // The signature refers to its target by Id, and without a DTD xmlsec1 has to be told which
        // element carries that attribute: infEvento, named here with its namespace.
        const test::ResultadoXmlsec x =
            test::VerificarComXmlsec(arquivo, QLatin1String(kNFeNamespace) + QStringLiteral(":infEvento"));
        EXPECT_EQ(x.rc, 0) << x.saida.toStdString();
        QString msg;
        // A second opinion on the same text from the program's own code, so a fault shared by
        // signer and checker would still show up in xmlsec1's result above.
        EXPECT_TRUE(verificador.VerificarAssinatura(assinado, msg, QStringLiteral("infEvento"))) << msg.toStdString();
    }
}
