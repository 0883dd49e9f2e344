// A delivery order settled with its NFC-e through the real NFC-e engine against the
// tax-authority simulator: the authorised document validates against the official schemas
// (kept in <build>/test-output/delivery), and a denied one leaves the order open with nothing
// of the settlement written.
#include "FechamentoNFCeFixture.h"

#include "delivery/uFechamentoDelivery.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "support_escrita.h"

#include <QDir>
#include <QFile>

namespace zunfo::test {
namespace {

// Seeds one delivery order, number 700, on top of the NFC-e fixture and settles it through
// confirma(), so both tests start from the same order and differ only in how the simulator
// answers.
class FechamentoDeliveryNFCe : public FechamentoNFCeTest {
protected:
    // A return from the base SetUp does not stop this one, so a failed or skipped base has to be
    // checked before the inserts run.
    void SetUp() override {
        FechamentoNFCeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The amounts agree with each other: items of 2 x 10 and 1 x 25 make 45, and the fee of 5
        // in ven_008 brings ven_009 to 50.
        TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, cli_001, ven_009, ven_008, ven_024, ven_029, "
                           "b_taxa_entrega, dat_001_1, ven_004) VALUES (700, 1, 6, 5, 50, 5, 'D', 12, true, localtimestamp, "
                           "localtimestamp)");
        TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001) "
                           "VALUES (1, 700, 1, 1, 2, 10, 20, 4), (1, 700, 2, 2, 1, 25, 25, 4)");
    }
    bool confirma() {
        delivery::TEstadoDelivery e;
        EXPECT_TRUE(delivery::TFechamentoDelivery::Carrega(e, 700, 1, true));
        // Cash of 100 against an order of 50 forces a change of 50, which the XML check looks for
        // later.
        delivery::TFechamentoDelivery::insereParcela(e, 1, QStringLiteral("DINHEIRO"), false, false, true, {}, 100);
        delivery::TAcoesDelivery a;
        // The callbacks stand in for the user and the printers: the connection is reported up, the
        // fiscal choice is answered yes and both print hooks do nothing.
        a.IsExisteConexaoInternet = [] { return true; };
        a.EscolhaFiscal = [] { return std::optional<bool>(true); };
        a.ImprimeDelivery = [](delivery::TImpressaoDelivery, bool, const delivery::TEstadoDelivery&) {};
        a.Imprime = [](vendas::TImpressaoFechamento, bool, const vendas::TEstadoFechamento&) {};
        a.CaminhoSAT = [] { return QString(); };
        return delivery::TFechamentoDelivery::Confirma(e, a);
    }
};

TEST_F(FechamentoDeliveryNFCe, SettledOrderHasAnAuthorisedDocumentThatValidates) {
    dialogs.AllowNotices();
    ASSERT_TRUE(confirma()) << dialogs.LastText().toStdString();
    EXPECT_EQ(conta("SELECT count(*) FROM venda WHERE ven_001 = 700 AND sit_001 = 1"), 1);
    EXPECT_EQ(valor("SELECT situacao FROM nfce WHERE venda = 700").toString(), QStringLiteral("Autorizada"));
    const QString xml = valor("SELECT xml FROM nfce WHERE venda = 700").toString();
    // The change of 50,00 and the fee: payments less change is the document's total.
    EXPECT_TRUE(xml.contains(QStringLiteral("<vTroco>50.00</vTroco>"))) << xml.toStdString();
    // A failed expectation here does not end the test, so the XML is still written below and can
    // be inspected when the schema rejects it.
    const QString erros = testes::ErrosDeSchema(ZOReLibXml::TextoDocumento(xml.toUtf8()),
                                                TSimuladorSefaz::PastaSchemasDoProjeto(), "procNFe_v4.00.xsd");
    EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();
    const QString pasta = QStringLiteral(ZUNFO_BINARY_DIR "/test-output/delivery");
    QDir().mkpath(pasta);
    QFile f(pasta + QStringLiteral("/nfce_pedido_700.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml.toUtf8());
}

TEST_F(FechamentoDeliveryNFCe, DeniedDocumentLeavesTheOrderOpenAndNothingWritten) {
    dialogs.AllowNotices();
    // The denial has to be queued before confirma(), which makes the request.
    sefaz->DenegarProximas(301);
    EXPECT_FALSE(confirma());
    EXPECT_EQ(conta("SELECT count(*) FROM venda WHERE ven_001 = 700 AND sit_001 = 6"), 1);
    // The counts cover whole tables, with no filter on order 700, so rows seeded there by a
    // fixture would also fail this.
    for (const char* tabela : {"encerravenda", "encerravendaitem", "caixaitem", "movimentoestoque"})
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabela))), 0) << tabela;
}

}  // namespace
}  // namespace zunfo::test
