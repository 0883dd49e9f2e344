// The receipt printer chosen and set up from the settings, and the shared device's route.
#include "SATFixture.h"

#include "core/uConfiguracaoXML.h"
#include "core/uFuncoes.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/layouts/uExtratosSAT.h"
#include "printing/uZORePosPrinter.h"
#include "support/SpoolerFalso.h"

namespace zunfo::test {
namespace {

// Stands in for the layouts and only records each configuration it is given. It is handed over to
// sat, so it writes to a list the fixture owns; that list must outlive every call to Configurar.
class ExtratosGravados : public ISATExtratos {
public:
    explicit ExtratosGravados(QList<TConfiguracaoExtratoSAT>& c) : m_c(c) {}
    void Configurar(TZOReSAT&, const TConfiguracaoExtratoSAT& config) override { m_c << config; }

private:
    QList<TConfiguracaoExtratoSAT>& m_c;
};

class ImpressaoSAT : public SATTest {
protected:
    void SetUp() override {
        SATTest::SetUp();
        // A skip or a fatal failure leaves only the base SetUp, so both have to be checked before
        // the database and sat are used.
        if (HasFatalFailure() || IsSkipped()) return;
        configuraEstacao();
        // The first step of the printer test counts on finding no printer, so rows of earlier
        // tests have to go.
        TestDatabase::Truncate({"impressoras"});
        sat->SetExtratos(std::make_unique<ExtratosGravados>(configuracoes));
    }
    // The row is tied to this computer's name, because printers are looked up per station. The
    // code goes into the SQL without quotes and must be a number.
    static void impressora(const QString& codigo, const QString& caminho) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, impressora, computador) VALUES (%1, 'CAIXA', '%2', '%3')")
                               .arg(codigo, caminho, NomeComputador()));
    }
    QList<TConfiguracaoExtratoSAT> configuracoes;
};

TEST_F(ImpressaoSAT, ImpressoraDoCaixaEscPosOuRelatorio) {
    sat->doConfiguraImpressao();
    EXPECT_TRUE(configuracoes.isEmpty());  // no printer of code 0 at this station

    impressora(QStringLiteral("0"), QStringLiteral("RAW:/dev/null"));
    // The settings are read again on each doConfiguraImpressao, so the test can change them
    // between calls and expect the new choice at once.
    TConfiguracaoFormulario cfg(QStringLiteral("CONFIGURACAO"));
    cfg.GravaBoolean(QStringLiteral("SUPORTEESCPOS"), true);
    cfg.GravaString(QStringLiteral("COLUNAS"), QStringLiteral("48"));
    cfg.GravaString(QStringLiteral("MODELONAOFISCAL"), QStringLiteral("2"));
    cfg.GravaString(QStringLiteral("LINHASENTREEXTRATOS"), QStringLiteral("3"));
    // Text that is not a number gives 0 and does not stop the configuration.
    cfg.GravaString(QStringLiteral("ESPACOENTRELINHAS"), QStringLiteral("x"));
    sat->doConfiguraImpressao();
    ASSERT_EQ(configuracoes.size(), 1);
    // A reference into the list: do not use it after the next doConfiguraImpressao, whose append
    // may move the elements.
    const TConfiguracaoExtratoSAT& e = configuracoes[0];
    EXPECT_TRUE(e.EscPos);
    EXPECT_EQ(e.Porta, QStringLiteral("RAW:/dev/null"));
    EXPECT_EQ(e.Colunas, 48);
    EXPECT_EQ(e.Modelo, 2);
    EXPECT_EQ(e.LinhasEntreExtratos, 3);
    EXPECT_EQ(e.EspacoEntreLinhas, 0);
    EXPECT_EQ(e.Site, QStringLiteral(" "));
    EXPECT_FALSE(e.ImprimeLogoLateral);

    // The same printer row now serves the report form, so its path arrives in Impressora, where
    // the ESC/POS choice put it in Porta.
    cfg.GravaBoolean(QStringLiteral("SUPORTEESCPOS"), false);
    cfg.GravaBoolean(QStringLiteral("EXIBIRPREVIEWEXTRATO"), true);
    cfg.GravaString(QStringLiteral("LARGURA"), QStringLiteral("80"));
    cfg.GravaString(QStringLiteral("MARGEMTOPO"), QStringLiteral("5"));
    // Two bytes are enough here, since the test expects only the path of the logo and never draws
    // it.
    home->Write(QStringLiteral("Imagens/logoCupom.bmp"), "BM");
    sat->doConfiguraImpressao();
    ASSERT_EQ(configuracoes.size(), 2);
    const TConfiguracaoExtratoSAT& r = configuracoes[1];
    EXPECT_FALSE(r.EscPos);
    EXPECT_TRUE(r.MostraPreview);
    EXPECT_EQ(r.LarguraBobina, 80);
    EXPECT_EQ(r.MargemSuperior, 5);
    EXPECT_EQ(r.Impressora, QStringLiteral("RAW:/dev/null"));
    EXPECT_EQ(r.Logo, home->File(QStringLiteral("Imagens/logoCupom.bmp")));
}

// The shared device's queue as a double: it sends through this station's device and names the
// serial of the device that answered.
class FilaNoAparelhoLocal : public ISATFilaServidor {
public:
    int envios = 0;
    // The session is read after the sending because it comes from the device's answer. The two
    // return fields are how the queue reports back to the module.
    void EnviaCupom(TdmSAT& m, int) override {
        ++envios;
        m.ZOReSAT().EnviarDadosVenda();
        m.fNumeroSerieRetorno = QStringLiteral("900004019");
        m.fSessaoRetorno = m.ZOReSAT().Resposta().numeroSessao;
    }
    void EnviaCancelamento(TdmSAT&, int) override {}
};

TEST_F(ImpressaoSAT, AparelhoCompartilhadoVaiPelaFilaSemConsultarOStatus) {
    escreveConfigIni(20, QStringLiteral("COMPARTILHA_APARELHO=1\r\n"));
    auto fila = std::make_unique<FilaNoAparelhoLocal>();
    // Ownership moves to sat below, so this plain pointer is kept to read the counter; it is valid
    // as long as sat holds the queue.
    FilaNoAparelhoLocal* f = fila.get();
    fecha(vendaSimples(601));
    // With the setting on and no queue installed the coupon is refused, and the sale stays free to
    // be sent once the queue is there.
    EXPECT_EQ(erroDe([&] { sat->doAutorizaCupom(601); }),
              QStringLiteral("O envio pelo aparelho SAT compartilhado não está disponível nesta estação: desligue "
                             "SAT/COMPARTILHA_APARELHO ou instale a fila do servidor SAT."));
    sat->SetFilaServidor(std::move(fila));
    // Cleared so that the messages checked below come from the second attempt alone.
    sat->Status.clear();
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(601); }), QString());
    EXPECT_EQ(f->envios, 1);
    // An empty record means the device was not asked for its status at all.
    EXPECT_TRUE(sim->UltimaChamada(QStringLiteral("ConsultarSAT")).isEmpty());
    EXPECT_FALSE(sat->Status.contains(QStringLiteral("PRODUÇÃO|Verificando Status do Aparelho SAT ...")));
    EXPECT_TRUE(sat->Status.contains(QStringLiteral("|Enviando Cupom Fiscal para o Servidor ...")));
    EXPECT_EQ(valor(QStringLiteral("SELECT numero_serie_sat FROM venda WHERE ven_001 = 601")).toString(), QStringLiteral("900004019"));
    // The comparison is made in SQL, where a NULL valor_fiscal gives NULL and reads as false, so
    // an unfilled column fails as well.
    EXPECT_EQ(valor(QStringLiteral("SELECT valor_fiscal = ven_009 FROM venda WHERE ven_001 = 601")).toBool(), true);
}

// The module's own layouts: the settings choose the receipt in print tags on the station's
// printer queue, and the coupon just authorised prints whole there, its job closed.
TEST_F(ImpressaoSAT, OCupomAutorizadoSaiNaFilaDaImpressoraDoCaixa) {
    SpoolerFalso spooler({QStringLiteral("Termica")}, QStringLiteral("Termica"));
    // Replaces the recording double that SetUp installed with the real layouts, so configuracoes
    // gets nothing in this test.
    InstalaExtratosSAT(*sat);
    impressora(QStringLiteral("0"), QStringLiteral("Termica"));
    TConfiguracaoFormulario cfg(QStringLiteral("CONFIGURACAO"));
    cfg.GravaBoolean(QStringLiteral("SUPORTEESCPOS"), true);
    cfg.GravaString(QStringLiteral("COLUNAS"), QStringLiteral("48"));
    cfg.GravaString(QStringLiteral("MODELONAOFISCAL"), QString::number(int(TZORePosPrinterModelo::ppEscPosEpson)));
    fecha(vendaSimples(701));
    // Authorising comes before printing because ImprimirExtrato prints the coupon that sat still
    // holds from this call.
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(701); }), QString());
    sat->doConfiguraImpressao();
    ASSERT_NE(dynamic_cast<TZOReSATExtratoESCPOS*>(sat->ZOReSAT().Extrato()), nullptr);
    sat->ZOReSAT().ImprimirExtrato();
    // The job may arrive after the print call returns, so the test waits for it before reading the
    // list.
    ASSERT_TRUE(spooler.EsperarTrabalhos(1)) << "the receipt's job is closed at once";
    const QList<SpoolerFalso::Trabalho> t = spooler.Trabalhos();
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].fila, QStringLiteral("Termica"));
    const QByteArray chave = sat->ZOReSAT().CFe().infCFe.ID.toLatin1();
    EXPECT_TRUE(t[0].dados.contains("EXTRATO No.")) << t[0].dados.toStdString();
    // The first eight characters of the key have to appear as two groups of four with a space
    // between them.
    EXPECT_TRUE(t[0].dados.contains(chave.left(4) + ' ' + chave.mid(4, 4))) << "the key in groups";

    // Without ESC/POS the report form is linked, with the station's preview setting.
    cfg.GravaBoolean(QStringLiteral("SUPORTEESCPOS"), false);
    cfg.GravaBoolean(QStringLiteral("EXIBIRPREVIEWEXTRATO"), true);
    sat->doConfiguraImpressao();
    auto* formulario = dynamic_cast<TZOReSATExtratoFortes*>(sat->ZOReSAT().Extrato());
    ASSERT_NE(formulario, nullptr);
    EXPECT_TRUE(formulario->MostraPreview());
    EXPECT_EQ(formulario->Impressora(), QStringLiteral("Termica"));
    EXPECT_EQ(formulario->LarguraBobina, 302) << "no roll width set: the 80 mm roll stays";
}

}  // namespace
}  // namespace zunfo::test
