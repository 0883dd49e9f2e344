// The bill of a table or tab: its figures per channel settings, quantity texts, the printed
// templates read back from PDF, the printer check, and the people and couvert dialog.
#include "MesasFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/uConfigIni.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoes.h"
#include "core/uPostagemSessao.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "platform/report/uRelatorio.h"
#include "sales/uFechamentoVenda.h"
#include "sales/uRecibosFechamento.h"
#include "sales/uTelasVenda.h"
#include "support/FakeClock.h"
#include "support/TestDatabase.h"
#include "tables/forms/uControleMesa.h"
#include "tables/forms/uFechamentoMesaComanda.h"
#include "tables/uContaMesa.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <cmath>

using namespace zunfo;
using namespace zunfo::mesas;
using namespace zunfo::test;

namespace {

// Declared ahead of its definition because the discount test already reads a PDF back.
QString textoPdf(const QString& arquivo);

// Gives the bill tests a logged-in attendant, four kinds of product and table 5, whose id is 1.
// Sales refer to the id, while the bill and the screens show the number.
class ContaMesaTest : public MesasTest {
protected:
    void SetUp() override {
        MesasTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that method alone, so it has to
        // be checked again here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Removes users that an interrupted run may have left, as inserting the same ids would
        // collide. User 61 is added later by the reprint test.
        TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 IN (60, 61)");
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003, sit_001) VALUES (60, 'MARTA', 'MARTA', 4)");
        entraNoQuadro(60, QStringLiteral("MARTA"));
        SetProvedorSessaoPostagem([] { return TSessaoPostagem{1, 60}; });
        // One product for each rule: 10 is sold in fractions, 11 is plain, 12 is exempt from the
        // service fee and 13 is sold by weight with a description of its own.
        produtoCom({10, "10"}, "mat_003 = 'PIZZA', fracionado = true");
        produtoCom({11, "11"}, "mat_003 = 'SUCO'");
        produtoCom({12, "12"}, "mat_003 = 'VINHO', sem_taxa_servico = true");
        produtoCom({13, "13"}, "mat_003 = 'QUEIJO', b_peso_balanca = true, descricao = 'MINAS FRESCAL'");
        mesa(1, 5);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, so the database is touched only when there is
        // one.
        if (TestDatabase::Available()) TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 IN (60, 61)");
        TConfigConta::Le(QStringLiteral("M"));
        MesasTest::TearDown();
    }
    // A pre-closed sale of table 5 by MARTA with the people and couvert counts given (null as -1).
    static void vendaPreFechada(int id, const char* canal, int pessoas, int cm = 0, int cf = 0) {
        vendaMesa(id, canal, QLatin1String(canal) == QLatin1String("M") ? 1 : 205, 21);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET usu_001_2 = 60, ven_027 = 'JOANA', nro_pessoas = %2, "
                                          "nro_couvert_m = %3, nro_couvert_f = %4 WHERE ven_001 = %1")
                               .arg(id)
                               .arg(pessoas < 0 ? QStringLiteral("NULL") : QString::number(pessoas))
                               .arg(cm)
                               .arg(cf));
    }
};

// One row sets the configuration and the sale, then gives the expected figures. The advance is
// money already received, and the last expected value is what remains to be paid after it.
struct CasoConta {
    const char* nome;
    bool taxa;
    double pct;
    bool couvert;
    double precoM, precoF;
    int pessoas, cm, cf;
    double antecipado;
    bool isento;  // one line of a fee-exempt product
    double totalLinhas;
    double esperaTaxa, esperaTotal, esperaCouvert, esperaPessoa, esperaPendente;
};

TEST_F(ContaMesaTest, FigurasDaContaPorConfiguracao) {
    const CasoConta casos[] = {
        // fee off, people null counting as 1
        {"sem taxa", false, 0.10, false, 0, 0, -1, 0, 0, 0, false, 50, 0, 50, 0, 50, 50},
        {"com taxa", true, 0.10, false, 0, 0, 2, 0, 0, 0, false, 50, 5, 55, 0, 27.5, 55},
        // a flag off leaves the fee out whatever the company's percentage
        {"taxa desligada", false, 0.25, false, 0, 0, 2, 0, 0, 0, false, 50, 0, 50, 0, 25, 50},
        // couvert by men and women, people 0 counting as 1, advances off the per-person share
        {"couvert", false, 0.10, true, 15, 12, 0, 2, 1, 20, false, 50, 0, 92, 42, 72, 72},
        {"couvert desligado", false, 0.10, false, 15, 12, 2, 2, 1, 0, false, 50, 0, 50, 0, 25, 50},
        // fee-exempt product: 10 % of its 20,00 comes off the fee; ABNT share of (53 - 10) / 3
        {"isento", true, 0.10, false, 0, 0, 3, 0, 0, 10, true, 50, 3, 53, 0, 14.33, 43},
        // 20,25 / 2 = 10,125: ABNT keeps the even cent
        {"abnt", true, 0.125, false, 0, 0, 2, 0, 0, 0, false, 18, 2.25, 20.25, 0, 10.12, 20.25},
    };
    int id = 100;
    for (const CasoConta& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a sale id of its own, so the lines and advances of earlier cases stay out
        // of its sums.
        ++id;
        vendaPreFechada(id, "M", c.pessoas, c.cm, c.cf);
        // The exempt case splits the same total over two lines, 30,00 of juice and 20,00 of wine,
        // so the fee applies to 30,00 alone and comes to 3,00.
        if (c.isento) {
            linhaCom(id, 1, 11, 1, c.totalLinhas - 20);
            linhaCom(id, 2, 12, 1, 20);
        } else {
            linhaCom(id, 1, 11, 1, c.totalLinhas);
        }
        // Were this line of 99,00 counted, the subtotal, the pending amount and the item count
        // would all be wrong.
        linhaCom(id, 3, 11, 1, 99, "sit_001 = 2");  // cancelled: out of every sum
        if (c.antecipado > 0) antecipado(id, c.antecipado);
        TConfigConta cfg;
        cfg.Taxa = c.taxa;
        cfg.Couvert = c.couvert;
        cfg.CouvertMasc = c.precoM;
        cfg.CouvertFem = c.precoF;
        const TConta conta = TContaMesa::doMontaConta(id, cfg, c.pct);
        EXPECT_NEAR(conta.SubTotal, c.totalLinhas, 1e-9);
        // The tight tolerance also checks rounding: 43 / 3 must already be 14.33 and 20.25 / 2
        // must already be 10.12 when they leave doMontaConta.
        EXPECT_NEAR(conta.Taxa, c.esperaTaxa, 1e-9);
        EXPECT_NEAR(conta.TotalComTaxa, c.esperaTotal, 1e-9);
        // Men and women have separate prices: 2 x 15 + 1 x 12 = 42. With the 50,00 of lines that
        // makes 92, and the advance of 20 leaves 72 pending.
        EXPECT_NEAR(conta.TotalCouvert, c.esperaCouvert, 1e-9);
        EXPECT_NEAR(conta.ValorPessoa, c.esperaPessoa, 1e-9);
        ASSERT_FALSE(conta.Pagamentos.isEmpty());
        // The pending amount closes the payment list as an entry of its own, after any advances,
        // so the list has two entries with an advance and one without.
        EXPECT_EQ(conta.Pagamentos.last().Forma, QStringLiteral("PAGAMENTO PENDENTE"));
        EXPECT_NEAR(conta.Pagamentos.last().Valor, c.esperaPendente, 1e-9);
        EXPECT_EQ(conta.Pagamentos.size(), c.antecipado > 0 ? 2 : 1);
        EXPECT_EQ(conta.NroItens, c.isento ? 2 : 1);
        EXPECT_EQ(conta.Atendente, QStringLiteral("MARTA"));
        EXPECT_EQ(conta.DescricaoMesa, QStringLiteral("MESA 5"));
    }
}

// The sale's own discount comes off the bill's total, the fee is charged on what is left and
// the amount per person comes from that total, as the checkout will charge it.
TEST_F(ContaMesaTest, ODescontoDaVendaSaiDoTotalEDoValorPorPessoa) {
    const struct {
        const char* nome;
        bool taxa;
        double total, taxaEsperada, pessoa;
    } casos[] = {
        {"sem taxa", false, 15, 0, 7.5},         // 20,00 - 5,00
        {"com taxa", true, 16.5, 1.5, 8.25},     // 15,00 + 10 % of 15,00
    };
    int id = 400;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        vendaPreFechada(++id, "M", 2);
        // Four juices at 5,00 give the gross 20,00. SubTotal keeps that figure, and the discount
        // is reported separately and taken off in the total.
        linhaCom(id, 1, 11, 4, 5);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_007 = 5 WHERE ven_001 = %1").arg(id));
        TConfigConta cfg;
        cfg.Taxa = c.taxa;
        const TConta conta = TContaMesa::doMontaConta(id, cfg, 0.1);
        EXPECT_NEAR(conta.SubTotal, 20, 1e-9);
        EXPECT_NEAR(conta.DescontoVenda, 5, 1e-9);
        EXPECT_NEAR(conta.Taxa, c.taxaEsperada, 1e-9);
        EXPECT_NEAR(conta.TotalComTaxa, c.total, 1e-9);
        EXPECT_NEAR(conta.ValorPessoa, c.pessoa, 1e-9);
        EXPECT_NEAR(conta.Pagamentos.last().Valor, c.total, 1e-9);
        // The case without a fee is also printed, to see that the discount line and the reduced
        // amounts reach the paper and not just the computed bill.
        if (!c.taxa) {
            Relatorio::TRelatorio r;
            TContaMesa::PreparaRelatorio(conta, 80, r);
            const QString arquivo = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR) + QStringLiteral("/conta-desconto.pdf");
            QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
            r.ExportarPdf(arquivo);
            const QString t = textoPdf(arquivo);
            for (const char* linha : {"Desconto na venda (-):", "5,00", "15,00", "7,50"})
                EXPECT_TRUE(t.contains(QString::fromUtf8(linha))) << linha << "\n" << t.toStdString();
        }
    }
}

// Fee and couvert switches are kept per channel: the XML file has separate keys for tables and
// tabs, and the couvert type has separate MESA and COMANDA sections in the ini. Each pair is given
// opposite values, so reading the wrong channel's key would show.
TEST_F(ContaMesaTest, ConfiguracaoPorCanal) {
    const QString xml = TServicosMenu::ArquivoCFG();
    GravaBooleanXML(QStringLiteral("TAXAADICIONAL"), true, xml);
    GravaBooleanXML(QStringLiteral("TAXAADICIONALCOMANDA"), false, xml);
    GravaBooleanXML(QStringLiteral("CKCOUVERTCOMANDA"), true, xml);
    TConfigIni::GravaInteger(QStringLiteral("COMANDA"), QStringLiteral("TIPO_COUVERT"), 1);
    TConfigIni::GravaInteger(QStringLiteral("MESA"), QStringLiteral("TIPO_COUVERT"), 0);
    // This local hides the helper named mesa for the rest of the test, so tables cannot be created
    // below this point.
    const TConfigConta mesa = TConfigConta::Le(QStringLiteral("M"));
    const TConfigConta comanda = TConfigConta::Le(QStringLiteral("C"));
    EXPECT_TRUE(mesa.Taxa);
    EXPECT_FALSE(mesa.Couvert);
    EXPECT_FALSE(comanda.Taxa);
    EXPECT_TRUE(comanda.Couvert);
    EXPECT_EQ(comanda.TipoCouvert, 1);
    EXPECT_EQ(comanda.CouvertFem, 0);
    EXPECT_EQ(mesa.MensagemCouvert, QStringLiteral("Couvert (+):"));  // empty label
    // These settings live in files rather than in the database, so they are put back by hand;
    // otherwise later tests would start with them on.
    GravaBooleanXML(QStringLiteral("TAXAADICIONAL"), false, xml);
    GravaBooleanXML(QStringLiteral("CKCOUVERTCOMANDA"), false, xml);
    TConfigIni::GravaInteger(QStringLiteral("COMANDA"), QStringLiteral("TIPO_COUVERT"), 0);
}

// Half, third and quarter print as fractions, and 0.333 and 0.3333 both count as a third. Any
// other quantity of a fractioned product, such as 0.75, falls back to a whole number. Weighed
// products show three decimals with a comma, rounded, so 1.23456 becomes 1,235.
TEST_F(ContaMesaTest, TextoDaQuantidade) {
    struct {
        double qtde;
        bool fracionado, balanca;
        const char* texto;
    } casos[] = {
        {0.5, true, false, "1/2"},     {0.333, true, false, "1/3"}, {0.3333, true, false, "1/3"},
        {0.25, true, false, "1/4"},    {0.75, true, false, "1x"},   {2, true, false, "2x"},
        {0.75, false, true, "0,750"},  {1.23456, false, true, "1,235"}, {3, false, false, "3x"},
        {0.5, false, false, "1x"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoQuantidadeConta(c.qtde, c.fracionado, c.balanca), QLatin1String(c.texto)) << c.qtde;
}

// Follows one tab through every part of the bill: a note on a line, two halves of a pizza, a
// weighed cheese, an optional and an advance.
TEST_F(ContaMesaTest, LinhasFracoesExtrasEPagamentos) {
    vendaPreFechada(200, "C", 2);
    linhaCom(200, 1, 11, 2, 8, "ite_006 = 'SEM GELO'");
    linhaCom(200, 2, 10, 0.5, 40, "item_fracionado = 1");
    linhaCom(200, 3, 10, 0.5, 44, "item_fracionado = 1");
    linhaCom(200, 4, 13, 0.75, 60);
    TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (7, 'BORDA', 5, 1)");
    TestDatabase::Exec("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, valor, "
                       "imprime_completo) VALUES (200, 1, 2, 7, 0, 0)");
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES (1, 1, 'DINHEIRO', '01')");
    antecipado(200, 10);
    TConfigConta cfg;
    // This switch brings the product's description onto the line, checked below with the cheese.
    cfg.Composicao = true;
    const TConta c = TContaMesa::doMontaConta(200, cfg, 0.1);
    ASSERT_EQ(c.Linhas.size(), 4);
    EXPECT_EQ(c.DescricaoMesa, QStringLiteral("COMANDA 205"));
    EXPECT_EQ(c.Linhas[0].Qtde, QStringLiteral("2x"));
    EXPECT_EQ(c.Linhas[0].Extras, QStringList{QStringLiteral("Obs: SEM GELO")});
    EXPECT_EQ(c.Linhas[1].Qtde, QStringLiteral("0,750"));
    EXPECT_EQ(c.Linhas[1].Composicao, QStringLiteral("MINAS FRESCAL"));
    EXPECT_EQ(c.Linhas[2].Fracionado, 1);
    EXPECT_EQ(c.Linhas[2].Qtde, QStringLiteral("1/2"));
    // the optional's own price times the line quantity when the line holds no value
    EXPECT_EQ(c.Linhas[2].Extras, QStringList{QStringLiteral("+ BORDA (Valor: 2.50)")});
    ASSERT_EQ(c.Pagamentos.size(), 2);
    EXPECT_EQ(c.Pagamentos[0].Forma, QStringLiteral("DINHEIRO"));
    // Two juices make 16, the halves 0.5 x 40 = 20 and 0.5 x 44 = 22, the cheese 0.75 x 60 = 45.
    // The total of 103 less the advance of 10 leaves 93, or 46,50 for each of two people.
    EXPECT_NEAR(c.Pagamentos[1].Valor, 16 + 20 + 22 + 45 - 10, 1e-9);
    EXPECT_NEAR(c.ValorPessoa, (103 - 10) / 2.0, 1e-9);
    TestDatabase::Exec("DELETE FROM vendaitemopcional WHERE id_venda = 200");
    TestDatabase::Exec("DELETE FROM opcional WHERE id_opcional = 7");
}

// Runs pdftotext, which must be installed, and reads its standard output; -layout keeps label and
// amount on the same text line. If the program cannot start, the text is empty and the checks for
// expected words fail.
QString textoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(ContaMesaTest, ModelosImpressosEmPdf) {
    vendaPreFechada(300, "M", 2);
    linhaCom(300, 1, 11, 2, 8);
    linhaCom(300, 2, 10, 0.5, 40, "item_fracionado = 1");
    linhaCom(300, 3, 10, 0.5, 44, "item_fracionado = 1");
    TConfigConta cfg;
    cfg.Taxa = true;
    cfg.MensagemTaxa = QStringLiteral("TAXA DE SERVIÇO OPCIONAL");
    const TConta c = TContaMesa::doMontaConta(300, cfg, 0.1);
    const QString pasta = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    QDir().mkpath(pasta);
    // The paper width picks the template. The two are told apart by their headings, and the
    // requester's name is expected on the 80 one and not on the 58 one.
    for (int bobina : {80, 58}) {
        SCOPED_TRACE(bobina);
        Relatorio::TRelatorio r;
        TContaMesa::PreparaRelatorio(c, bobina, r);
        const QString arquivo = pasta + QStringLiteral("/conta-%1.pdf").arg(bobina);
        r.ExportarPdf(arquivo);
        const QString t = textoPdf(arquivo);
        EXPECT_TRUE(t.contains(bobina == 80 ? QStringLiteral("* PRÉ-FECHAMENTO *") : QStringLiteral("*** PRÉ-FECHAMENTO ***")))
            << t.toStdString();
        // The couvert label is expected on both widths although this test sets up no couvert.
        for (const char* s : {"Total por pessoa:", "PAGAMENTO PENDENTE", "MESA 5", "Cliente: JOANA", "Item Fracionado",
                              "1/2", "Taxa de Serviço (+):", "TAXA DE SERVIÇO OPCIONAL", "Couvert (+):"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("Solicitante: MARTA")), bobina == 80);
        EXPECT_TRUE(t.contains(QStringLiteral("31,90"))) << t.toStdString();  // (16 + 20 + 22) * 1,1 / 2 people
    }
}

// The tables' bill and the checkout's receipt share a template file name; in one program (this
// one holds both areas, as the program does) each prints with its own template, whichever
// printed first.
TEST_F(ContaMesaTest, TheBillAndTheCheckoutReceiptEachPrintWithTheirOwnTemplate) {
    vendaPreFechada(300, "M", 2);
    linhaCom(300, 1, 11, 2, 8);
    linhaCom(300, 2, 12, 1, 30);
    // The checkout state is loaded further down with the id of this cash register, so the row has
    // to exist before the receipt can be prepared.
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura, valor_inicial) "
                       "VALUES (7, 1, 4, current_date, 0)");
    const QString pasta = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    QDir().mkpath(pasta);
    // Both orders are run because a mix-up between the templates could depend on which of them was
    // loaded first in the program.
    for (const bool contaPrimeiro : {true, false}) {
        SCOPED_TRACE(contaPrimeiro ? "bill first" : "receipt first");
        const auto conta = [&] {
            Relatorio::TRelatorio r;
            TContaMesa::PreparaRelatorio(TContaMesa::doMontaConta(300, TConfigConta(), 0.1), 80, r);
            const QString arquivo = pasta + QStringLiteral("/conta-e-cupom-conta.pdf");
            r.ExportarPdf(arquivo);
            const QString t = textoPdf(arquivo);
            EXPECT_TRUE(t.contains(QStringLiteral("* PRÉ-FECHAMENTO *"))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("Solicitante: MARTA"))) << t.toStdString();
        };
        const auto cupom = [&] {
            vendas::TEstadoFechamento e;
            // A failed ASSERT or FAIL returns from this lambda alone, so the rest of the loop
            // still runs and reports the other order too.
            ASSERT_TRUE(vendas::TFechamentoVenda::Carrega(e, 300, 7));
            std::unique_ptr<Relatorio::TRelatorio> r;
            try {
                // An exception from the template is turned into a test failure carrying its
                // message, instead of ending the test with no hint of which order caused it.
                r = vendas::TRecibosFechamento::PreparaCupom(e);
            } catch (const Exception& ex) {
                FAIL() << ex.message().toStdString();
            }
            const QString arquivo = pasta + QStringLiteral("/conta-e-cupom-cupom.pdf");
            r->ExportarPdf(arquivo);
            const QString t = textoPdf(arquivo);
            EXPECT_TRUE(t.contains(QStringLiteral("* RELATÓRIO PARA SIMPLES CONFERÊNCIA *"))) << t.toStdString();
            // The bill's heading is looked for as well, since a receipt printed with the bill's
            // template could still contain the same products and amounts.
            EXPECT_FALSE(t.contains(QStringLiteral("PRÉ-FECHAMENTO"))) << "the receipt is not the bill";
            // Two juices at 8,00 and a wine at 30,00.
            for (const char* s : {"SUCO", "VINHO", "16,00", "30,00"}) EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
        };
        if (contaPrimeiro) {
            conta();
            cupom();
        } else {
            cupom();
            conta();
        }
    }
}

TEST_F(ContaMesaTest, ImpressoraNaoConfigurada) {
    vendaPreFechada(400, "M", 1);
    linhaCom(400, 1, 11, 1, 8);
    // No printer with code 9 is set up here. The print call must return false, and its alert must
    // name the code so the user knows which setting to correct.
    TConfigIni::GravaString(QStringLiteral("IMPRESSAO"), QStringLiteral("PRE_FECHAMENTO_COMPUTADOR"), QStringLiteral("9"));
    EXPECT_FALSE(TfrmControleMesaRelatorios::ImprimeVenda(400, QString()));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Impressora não configurada"))) << dialogs.LastText().toStdString();
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("9")));
    // The printer choice is kept in the ini file and would outlive this test, so the code goes
    // back to 0.
    TConfigIni::GravaString(QStringLiteral("IMPRESSAO"), QStringLiteral("PRE_FECHAMENTO_COMPUTADOR"), QStringLiteral("0"));
}

TEST_F(ContaMesaTest, DialogoPessoasECouvert) {
    vendaPreFechada(500, "M", 4, 3, 2);
    TConfigIni::GravaInteger(QStringLiteral("MESA"), QStringLiteral("TIPO_COUVERT"), 1);
    {
        // a single couvert, no women's couvert, whatever the sale held
        TfrmFechamentoMesaComanda f(nullptr, 5, 500);
        // With couvert type 1 the fields open at 1 and 0 although the sale holds 3 and 2, and the
        // women's button is disabled.
        f.show();
        EXPECT_EQ(f.edtHomens->text(), QStringLiteral("1"));
        EXPECT_EQ(f.edtMulheres->text(), QStringLiteral("0"));
        EXPECT_FALSE(f.btnAddMulheres->isEnabled());
        EXPECT_EQ(f.lblHomens->text(), QStringLiteral("QTDE COUVERT"));
        EXPECT_EQ(f.lblMulheres->text(), QStringLiteral("MULHERES Desativado"));
        EXPECT_EQ(f.edtMesa->text(), QStringLiteral("5"));
        // no lines: refused, nothing saved
        f.btnConfirmar->click();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Esta venda não possui itens!"));
        // The sale's own 3 is still there, so a refused confirmation does not write the 1 shown on
        // the screen.
        EXPECT_EQ(valor("SELECT nro_couvert_m FROM venda WHERE ven_001 = 500").toInt(), 3);
    }
    // With type 0 men and women are counted separately again and the fields start from the sale's
    // 3 and 2. The line added next lets the confirmation go through.
    TConfigIni::GravaInteger(QStringLiteral("MESA"), QStringLiteral("TIPO_COUVERT"), 0);
    linhaCom(500, 1, 11, 1, 8);
    {
        TfrmFechamentoMesaComanda f(nullptr, 5, 500);
        f.show();
        EXPECT_EQ(f.lblHomens->text(), QStringLiteral("HOMENS (COUVERT)"));
        // A couvert button recalculates the people from the two counts: the women go from 2 to 3,
        // so the field shows 6 and not the 4 stored in the sale.
        f.btnAddMulheres->click();  // 3 + 3
        EXPECT_EQ(f.edtPessoas->text(), QStringLiteral("6"));
        // Four clicks on a count of 3 check the lower limit: the men stop at 0, and the people
        // field follows down to the 3 women.
        f.btnRemHomens->click();
        f.btnRemHomens->click();
        f.btnRemHomens->click();
        f.btnRemHomens->click();  // stays at 0
        EXPECT_EQ(f.edtHomens->text(), QStringLiteral("0"));
        EXPECT_EQ(f.edtPessoas->text(), QStringLiteral("3"));
        f.edtPessoas->clear();  // empty people field stores 1
        f.btnConfirmar->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // The women's 3 and the men's 0 are saved as shown, while the emptied people field becomes 1.
    // The saved number of people is therefore not raised to match the couverts.
    EXPECT_EQ(valor("SELECT nro_pessoas || '/' || nro_couvert_m || '/' || nro_couvert_f FROM venda WHERE ven_001 = 500")
                  .toString(),
              "1/0/3");
    {
        // A sale id that does not exist is reported from the constructor, so a caller has to ask
        // Encontrada before showing the dialog.
        TfrmFechamentoMesaComanda f(nullptr, 5, 999);
        EXPECT_FALSE(f.Encontrada());
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Mesa/Venda não encontrada!"));
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("Atenção"));
    }
}

// The board's pre-close, the bill going to a PDF in place of the printer.
class PreFechamentoTelaTest : public ContaMesaTest {
protected:
    // Builds on the bill fixture with three more tables, ids 2 to 4 shown as 12 to 14, and a
    // printer with code 0 registered for this computer.
    void SetUp() override {
        ContaMesaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
        pdf = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/pre-fechamento.pdf");
        // A PDF left by an earlier test would make the checks on whether something was printed
        // meaningless.
        QFile::remove(pdf);
        // The path is a static member shared by the whole program, so TearDown clears it again;
        // left set, it would divert the bills of later tests to this file.
        TfrmControleMesaRelatorios::ArquivoPdf = pdf;
        for (int i = 2; i <= 4; ++i) mesa(i, 10 + i);
        TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, impressora, bobina, computador) "
                                          "VALUES (0, 'CAIXA', 'CONTA', 80, '%1')").arg(NomeComputador()));
    }
    void TearDown() override {
        TfrmControleMesaRelatorios::ArquivoPdf.clear();
        ContaMesaTest::TearDown();
    }
    std::unique_ptr<TfrmControleMesa> abre() {
        auto f = std::make_unique<TfrmControleMesa>(nullptr, QStringLiteral("M"));
        f->resize(1366, 768);
        f->show();
        return f;
    }
    // Visiveis holds positions into Linhas, so the number is looked up through both. The result is
    // the position among the visible tiles, which SelecionaTile takes, or -1 when the table is not
    // on the board.
    static int indiceDaMesa(const TfrmControleMesa& f, int numero) {
        for (int i = 0; i < f.Visiveis().size(); ++i)
            if (f.Linhas()[f.Visiveis()[i]].nro_mesa == numero) return i;
        return -1;
    }
    // Joins situation, pre-closing user and terminal. NULLs become 0 and an empty text, because a
    // single NULL would make the whole concatenation NULL; an untouched open sale therefore reads
    // 8/0/.
    static QString situacao(int venda) {
        return valor(QStringLiteral("SELECT sit_001 || '/' || COALESCE(usu_001_2, 0) || '/' || "
                                    "COALESCE(terminal_pre_fechamento, '') FROM venda WHERE ven_001 = %1").arg(venda))
            .v.toString();
    }
    QString pdf;
};

// The first run changes the sale to 21, stores user and terminal, prints and logs. The second run
// on the same sale must print and log again without rewriting who pre-closed it.
TEST_F(PreFechamentoTelaTest, F5PreFechaImprimeERegistraEReimprimeSemAlterar) {
    vendaMesa(600, "M", 1, 8);
    linhaCom(600, 1, 11, 2, 8);
    auto f = abre();
    f->SelecionaTile(indiceDaMesa(*f, 5));
    f->Acao.value(QStringLiteral("acPreFechamentoImprimir"))->trigger();
    EXPECT_EQ(situacao(600), QStringLiteral("21/60/") + NomeComputador());
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(textoPdf(pdf).contains(QStringLiteral("Solicitante: MARTA")));
    EXPECT_EQ(contagem(QStringLiteral("log_impressao"),
                       QStringLiteral("venda = 600 AND produto = 'PRE-FECHAMENTO' AND origem = 'COMPUTADOR' "
                                      "AND garcom = 'MARTA'")),
              1);
    // The number typed for a table is cleared once the bill is out, leaving the board ready for
    // the next one.
    EXPECT_TRUE(f->edtNumero->text().isEmpty());

    // A reprint keeps who pre-closed it and when.
    TestDatabase::Exec("UPDATE venda SET usu_001_2 = 61, dat_001_2 = '2026-01-02 10:00' WHERE ven_001 = 600");
    TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003, sit_001) VALUES (61, 'LUIZ', 'LUIZ', 4)");
    // Without removing the first PDF, the text read below could come from the first print.
    QFile::remove(pdf);
    // The sale was changed directly in the database, so the board has to reload before the tile is
    // selected again.
    f->AtualizaTela();
    f->SelecionaTile(indiceDaMesa(*f, 5));
    f->Acao.value(QStringLiteral("acPreFechamentoImprimir"))->trigger();
    EXPECT_EQ(situacao(600), QStringLiteral("21/61/") + NomeComputador());
    EXPECT_EQ(valor("SELECT dat_001_2::text FROM venda WHERE ven_001 = 600").v.toString(),
              QStringLiteral("2026-01-02 10:00:00"));
    // The printed requester comes from the user stored in the sale: LUIZ appears although MARTA is
    // still the one logged in.
    EXPECT_TRUE(textoPdf(pdf).contains(QStringLiteral("Solicitante: LUIZ")));
    // Each print adds its own log row, the reprint included.
    EXPECT_EQ(contagem(QStringLiteral("log_impressao"), QStringLiteral("venda = 600")), 2);
}

// Sale 610 on table 5 has no lines and sale 611 on table 12 carries a surcharge in ven_008. Both
// must be refused before anything is stored or printed, so the situations stay at 8/0/ and no PDF
// appears.
TEST_F(PreFechamentoTelaTest, F5RecusaSemItensEComAcrescimo) {
    vendaMesa(610, "M", 1, 8);
    vendaMesa(611, "M", 2, 8);
    linhaCom(611, 1, 11, 1, 8);
    TestDatabase::Exec("UPDATE venda SET ven_008 = 2 WHERE ven_001 = 611");
    auto f = abre();
    struct {
        int mesa;
        const char* texto;
    } casos[] = {{5, "Esta venda não possui itens !"}, {12, "Reimpressão de pré-conta somente pela máquina !"}};
    for (const auto& c : casos) {
        dialogs.Clear();
        f->SelecionaTile(indiceDaMesa(*f, c.mesa));
        f->Acao.value(QStringLiteral("acPreFechamentoImprimir"))->trigger();
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
        EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(situacao(610), QStringLiteral("8/0/"));
    EXPECT_EQ(situacao(611), QStringLiteral("8/0/"));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PreFechamentoTelaTest, F5PerguntaPessoasQuandoConfigurado) {
    vendaMesa(620, "M", 1, 8);
    linhaCom(620, 1, 11, 1, 8);
    TConfigIni::GravaBoolean(QStringLiteral("MESA"), QStringLiteral("SOLICITA_QTDE_PESSOAS"), true);
    auto f = abre();
    int perguntas = 0;
    // This hook stands in for showing the dialog and returns whether it was confirmed; a real
    // modal dialog would block the test.
    f->ExibeFechamento = [&](TfrmFechamentoMesaComanda& d) {
        ++perguntas;
        EXPECT_EQ(d.edtMesa->text(), QStringLiteral("5"));
        return false;  // Voltar
    };
    f->SelecionaTile(indiceDaMesa(*f, 5));
    f->Acao.value(QStringLiteral("acPreFechamentoImprimir"))->trigger();
    EXPECT_EQ(perguntas, 1);
    // Going back in the dialog cancels the whole pre-close, so the sale stays open with no user or
    // terminal stored.
    EXPECT_EQ(situacao(620), QStringLiteral("8/0/"));
    // The second answer presses the dialog's real confirm button, so the people count is saved by
    // the dialog's own code and the pre-close goes on after it.
    f->ExibeFechamento = [&](TfrmFechamentoMesaComanda& d) {
        d.edtPessoas->setText(QStringLiteral("3"));
        d.btnConfirmar->click();
        return d.result() == QDialog::Accepted;
    };
    // The tile is not selected again: a cancelled pre-close leaves the selection as it was.
    f->Acao.value(QStringLiteral("acPreFechamentoImprimir"))->trigger();
    EXPECT_EQ(situacao(620), QStringLiteral("21/60/") + NomeComputador());
    EXPECT_EQ(valor("SELECT nro_pessoas FROM venda WHERE ven_001 = 620").toInt(), 3);
    TConfigIni::GravaBoolean(QStringLiteral("MESA"), QStringLiteral("SOLICITA_QTDE_PESSOAS"), false);
}

// A tab pre-closed at the desk hands out the day's phone access code on the cashier's printer when
// the switch is on; a table, or the switch off, prints none.
TEST_F(PreFechamentoTelaTest, F5DeComandaImprimeSenhaDoCelularQuandoConfigurado) {
    // The clock is fixed because the access code is derived from the date: 7 March 2026 enters the
    // conversion as 07032026.
    FakeClock relogio(QDateTime(QDate(2026, 3, 7), QTime(20, 0)));
    DadosSessao().sUsuarioCaixa = QStringLiteral("CAIXA JOANA");
    QList<QVariantList> chamadas;
    // The registered screen is replaced by one that records its arguments, so no password is
    // printed and each call can be counted.
    vendas::TTelasVenda::DefineTela(QStringLiteral("ImprimeSenhaMobile"), [&](QWidget*, const QVariantList& a) {
        chamadas << a;
        return 1;
    });
    struct {
        const char* canal;
        bool chave;
        bool imprime;
    } casos[] = {{"C", true, true}, {"C", false, false}, {"M", true, false}};
    int venda = 640;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.canal) + (c.chave ? " on" : " off"));
        chamadas.clear();
        TConfigIni::GravaBoolean(QStringLiteral("COMANDA"), QStringLiteral("SENHA_COMANDA_PRE_DESKTOP"), c.chave);
        const bool comanda = QLatin1String(c.canal) == QLatin1String("C");
        vendaMesa(venda, c.canal, comanda ? 205 : 1, 8);
        linhaCom(venda, 1, 11, 1, 8);
        // The board is built here instead of with abre, which is fixed to the tables channel.
        auto f = std::make_unique<TfrmControleMesa>(nullptr, QString::fromLatin1(c.canal));
        f->resize(1366, 768);
        f->show();
        f->SelecionaTile(indiceDaMesa(*f, comanda ? 205 : 5));
        f->Acao.value(QStringLiteral("acPreFechamentoImprimir"))->trigger();
        EXPECT_EQ(situacao(venda), QStringLiteral("21/60/") + NomeComputador());
        if (c.imprime) {
            ASSERT_EQ(chamadas.size(), 1);
            // The four arguments are the code of the day, the printer name from the row with code
            // 0, the tab's label and the cashier's name, which differs from the attendant who
            // pre-closed.
            EXPECT_EQ(chamadas[0].value(0).toString(), TdmHelpers::Numerosletras(QStringLiteral("07032026")));
            EXPECT_EQ(chamadas[0].value(1).toString(), QStringLiteral("CONTA"));
            EXPECT_EQ(chamadas[0].value(2).toString(), QStringLiteral("COMANDA: 205"));
            EXPECT_EQ(chamadas[0].value(3).toString(), QStringLiteral("CAIXA JOANA"));
        } else {
            EXPECT_TRUE(chamadas.isEmpty());
        }
        // Takes the finished sale off tab 205 or table 5, so the next case finds it with a single
        // open sale.
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = 1 WHERE ven_001 = %1").arg(venda));
        ++venda;
    }
    TConfigIni::GravaBoolean(QStringLiteral("COMANDA"), QStringLiteral("SENHA_COMANDA_PRE_DESKTOP"), false);
    // The recording function refers to a local list, so it must be unregistered before the test
    // ends; a later call would use a list that no longer exists.
    vendas::TTelasVenda::DefineTela(QStringLiteral("ImprimeSenhaMobile"), {});
}

TEST_F(PreFechamentoTelaTest, PanicoSoOcupadasComPausaEParaNoPrimeiroErro) {
    vendaMesa(630, "M", 1, 8);   // table 5
    vendaMesa(631, "M", 2, 21);  // table 12, already pre-closed
    vendaMesa(632, "M", 4, 8);   // table 14; table 13 free
    // The sale already pre-closed gets a distinctive time, so rewriting it during the walk would
    // be noticed.
    TestDatabase::Exec("UPDATE venda SET usu_001_2 = 60, dat_001_2 = '2026-01-02 10:00' WHERE ven_001 = 631");
    for (int v : {630, 631, 632}) linhaCom(v, 1, 11, 1, 8);
    FakeClock relogio;
    auto f = abre();
    // The first answer declines the question, which must leave every sale as it was; the same
    // action is then run again with a yes.
    dialogs.Answer(Dialog::Sistema::mrCancel);
    f->Acao.value(QStringLiteral("actPreFechamentoGeral"))->trigger();
    EXPECT_EQ(situacao(630), QStringLiteral("8/0/"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Deseja executar o Pré-Fechamento de todas as MESAS em Aberto ?")));

    dialogs.Answer(Dialog::Sistema::mrYes);
    f->Acao.value(QStringLiteral("actPreFechamentoGeral"))->trigger();
    EXPECT_EQ(situacao(630), QStringLiteral("21/60/") + NomeComputador());
    EXPECT_EQ(situacao(632), QStringLiteral("21/60/") + NomeComputador());
    EXPECT_EQ(valor("SELECT dat_001_2::text FROM venda WHERE ven_001 = 631").v.toString(),
              QStringLiteral("2026-01-02 10:00:00"));
    // The fake clock records the waits instead of sleeping: 250 for each of the two sales
    // pre-closed now, none for the one skipped.
    EXPECT_EQ(relogio.Sleeps(), (QList<int>{250, 250}));
    // Unlike the pre-close of a single table, this walk leaves no rows in the print log.
    EXPECT_EQ(contagem(QStringLiteral("log_impressao")), 0);

    // The first failure stops the walk: the first sale stays pre-closed, the next untouched.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 8, usu_001_2 = NULL, terminal_pre_fechamento = NULL WHERE ven_001 IN (630, 632)");
    f->AtualizaTela();
    // a file where the folder should be: the PDF cannot be written
    QFile bloqueio(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/nao-e-pasta"));
    // Opening for writing creates an ordinary file, and a path that goes through it as if it were
    // a folder cannot be written, so the next print is bound to fail.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    TfrmControleMesaRelatorios::ArquivoPdf = bloqueio.fileName() + QStringLiteral("/conta.pdf");
    dialogs.Answer(Dialog::Sistema::mrYes);
    f->Acao.value(QStringLiteral("actPreFechamentoGeral"))->trigger();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    // The sale is stored as pre-closed before its bill is printed, so a failed print does not take
    // it back to 8.
    EXPECT_EQ(situacao(630), QStringLiteral("21/60/") + NomeComputador());
    EXPECT_EQ(situacao(632), QStringLiteral("8/0/"));
    // The two waits are those of the earlier run: after the failed print there is no pause, and
    // the walk ends before reaching the next sale.
    EXPECT_EQ(relogio.Sleeps().size(), 2);
}

}  // namespace
