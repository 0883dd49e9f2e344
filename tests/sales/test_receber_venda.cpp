// The table and tab checkout against the real database: amounts (fee, cover, people,
// discount), payment rows and buttons, advance payments, the conversion into advance payments,
// the closing (advances linked, regulated fee line, NFC-e failure and contingency, prints,
// marketplace and consumption), a line added meanwhile, two stations and a station killed.
#include "FechamentoFixture.h"

#include "core/Helper.Log.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDm.h"
#include "core/uLancamentoVenda.h"
#include "core/uMainDatabase.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "sales/forms/uControleMesaFechamento.h"
#include "sales/uReceberVenda.h"
#include "support/TestDatabase.h"
#include "support/TextosInteiros.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <QProcess>
#include <QSemaphore>
#include <QSpinBox>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <csignal>

namespace zunfo::test {
namespace {

using vendas::TAcoesMesa;
using vendas::TEstadoMesa;
using vendas::TReceberVenda;

// Takes one sale, number 10, through its checkout and then reads the tables to see what was
// stored. Carrega fills a TEstadoMesa, payments are added to or removed from that state, and
// doReceberVenda closes the sale, calling the functions in TAcoesMesa for prints and card
// payments. The state is a copy made at loading time, so several tests change the sale afterwards
// and expect the closing to notice. Later tests drive the same checkout through its form, from
// threads with their own connections, and from a station that is killed. Settings live outside the
// database and are put back by SetUp.
QString texto(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }
// Goes through QVariant, so a null result reads as 0.
double num(const QString& sql) { return TestDatabase::Scalar(sql).toDouble(); }

// Turns the fixture's sale 10 into table 3 and supplies the substitutes for the printer and the
// card terminal. Tests steer those substitutes through falhaConta and cartaoAprovado.
class ReceberVendaTest : public FechamentoTest {
protected:
    // A dialog so far with this title (any when empty) whose text starts with aTexto.
    bool houve(const QString& aTitulo, const QString& aTexto) const {
        // Looks through all the requests so far, because a closing may show further messages after
        // the one looked for and LastText would then miss it.
        for (const auto& r : dialogs.Requests())
            if ((aTitulo.isEmpty() || r.title == aTitulo) && r.text.startsWith(aTexto)) return true;
        return false;
    }
    void SetUp() override {
        FechamentoTest::SetUp();
        // A skip in the base SetUp does not end this one, so it has to be tested before the first
        // statement runs.
        if (IsSkipped()) return;
        TestDatabase::Truncate({"venda_pag_antecipado", "integracao_referencia_mesa", "nfce", "mesa", "log_tef"});
        TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_002, mes_003) VALUES (3, 1, 'MESA 03', 3)");
        // The channel in ven_024 is M for a table, C for a tab and B for the counter, and it
        // decides the title and fields of the screen. ven_025 is the table's number, matching the
        // row inserted above.
        TestDatabase::Exec("UPDATE venda SET ven_024 = 'M', ven_025 = 3 WHERE ven_001 = 10");
        // dm() is shared by the tests, so the values changed by the regulated fee cases are set
        // again here. With 10 % the sale of 100,00 comes to 110,00, the total used in most cases.
        dm().FDadosEmpresa.PercentagemTaxaServico = 10;
        dm().FDadosEmpresa.TaxaServicoRegulamentada = false;
        GravaBooleanXML(QStringLiteral("TAXAADICIONAL"), true, TServicosMenu::ArquivoCFG());
        // Settings the cases below change, back to their defaults.
        TConfigIni::GravaInteger(QStringLiteral("MESA"), QStringLiteral("TIPO_COUVERT"), 0);
        TConfigIni::GravaBoolean(QStringLiteral("MESA"), QStringLiteral("SOLICITA_QTDE_PESSOAS"), true);
        TConfigIni::GravaBoolean(QStringLiteral("BALCAO"), QStringLiteral("PAGAMENTO_CARTAO_RAPIDO"), false);
        TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), false);
        TConfigIni::GravaInteger(QStringLiteral("CLIENTE"), QStringLiteral("ACUMULA_CONSUMO"), 0);
        // The tests that need the closing to reach the NFC-e issuer set this to 1.
        TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 2);
        TConfigIni::GravaInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0);
        GravaBooleanXML(QStringLiteral("PRE_FECHAMENTOMESACKIMPCUPOM"), true, TServicosMenu::ArquivoCFG());
    }
    void TearDown() override {
        // Done here as well as in the conversion test, so that a failed assertion there cannot
        // leave the trigger refusing inserts in later tests. It needs a database, hence the check.
        if (TestDatabase::Available()) TestDatabase::Exec("DROP TRIGGER IF EXISTS tr_falha_antecipado ON venda_pag_antecipado");
        FechamentoTest::TearDown();
    }

    // The screen's state of sale 10 (a table of 100,00 with a 10 % fee unless said).
    TEstadoMesa mesa() {
        TEstadoMesa e;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return the state. The last argument is the cash shift; the test with two shifts passes
        // 2.
        EXPECT_TRUE(TReceberVenda::Carrega(e, kVenda, 1));
        return e;
    }
    // Another station's checkout of sale 10, paid in cash, on its own connection.
    static bool fechaEmOutraEstacao(QSqlDatabase db) {
        // Makes the given connection the main database of this thread while the object lives. A Qt
        // connection may be used only in the thread that created it.
        TMainDatabaseDaThread conexao(db.connectionName());
        TEstadoMesa e;
        TReceberVenda::Carrega(e, kVenda, 1);
        e.cpf_cliente = QStringLiteral("52998224725");
        // The actions are built here and not taken from acoesMesa, whose lambdas write to the
        // fixture. This function runs on another thread and shares nothing with the test through
        // them.
        TAcoesMesa ac;
        ac.IsExisteConexaoInternet = [] { return true; };
        ac.Imprime = [](vendas::TImpressaoFechamento, bool, const vendas::TEstadoFechamento&) {};
        ac.ImprimeConta = [](const TEstadoMesa&) {};
        // 110 is the 100,00 of the sale plus its 10 % fee, so the closing finds it paid without
        // change.
        TReceberVenda::InserePagamento(e, ac, kDinheiro, QStringLiteral("DINHEIRO"), 110, true, false, false);
        return TReceberVenda::doReceberVenda(e, ac);
    }
    TAcoesMesa acoesMesa() {
        TAcoesMesa a;
        // Assigns just the inherited part, the actions shared with the other checkouts. The ones
        // for the table are added below. The lambdas hold `this`, so the result must not outlive
        // the test.
        static_cast<vendas::TAcoesFechamento&>(a) = acoes();
        a.ImprimeConta = [this](const TEstadoMesa&) {
            // Noted before the exception, so a failed print still counts as attempted.
            impressoes << QStringLiteral("Conta");
            if (!falhaConta.isEmpty()) throw Exception(falhaConta);
        };
        a.ChamaTEFVenda = [this](int, int, double valor, const QString&, const QString&, bool) {
            auto p = std::make_shared<Sistema::Beans::TPagamento>();
            // A refused card comes back as an empty payment and not as a null pointer, so
            // InserePagamento has to tell a refusal by its contents.
            if (!cartaoAprovado) return p;
            p->Rede = QStringLiteral("REDE");
            p->NumeroAutorizacao = QStringLiteral("NSU77");
            p->CodigoAutorizacao = QStringLiteral("AUT77");
            p->Bandeira = QStringLiteral("VISA");
            p->ValorPago = valor;
            return p;
        };
        a.ImprimeComprovanteTef = [this](int, int) { impressoes << QStringLiteral("ComprovanteTef"); };
        return a;
    }
    // An advance payment taken earlier: its cash entry (item) and its row.
    static void antecipado(int item, int forma, double valor) {
        // Writes the cash entry in shift 1, marked as an advance. The closing later links this
        // entry to one of its lines instead of posting the money again.
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_caixa, item, id_empresa, id_venda, id_formapgto, valor, "
                                          "tipo_movimento, classificacao, antecipado, data) "
                                          "VALUES (1, %1, 1, 10, %2, %3, 'E', 'V', true, localtimestamp)")
                               .arg(item)
                               .arg(forma)
                               .arg(valor));
        // item_caixaitem points back at the cash entry above, so both statements need the same
        // item. id_caixa is left to the column's default here; the test with two shifts fills it
        // in.
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor, "
                                          "item_caixaitem) VALUES (10, 1, %1, %2, %3)")
                               .arg(forma)
                               .arg(valor)
                               .arg(item));
    }
    // Read when the bill is printed, not when the actions are built, so a test may set it after
    // calling acoesMesa. Empty means the print succeeds.
    QString falhaConta;
    // Also read at the moment of the call: the card test turns it off and on again with the same
    // actions.
    bool cartaoAprovado = true;
};

// ---- amounts ----

TEST_F(ReceberVendaTest, AmountsByCoverKindPeopleAndDiscount) {
    // By gender the cover is 2 x 10 + 1 x 8 = 28, the total 138 and a share 46. Per person, three
    // men give 30, and 140 over 3 is 46,67, rounded to cents. In the last case 100 + 10 + 10 - 18
    // makes 102, and 102 less the advance of 20, over two people, is 41.
    struct Caso {
        const char* nome;
        int tipo;
        int homens, mulheres, pessoas;
        double antecipado, desconto;
        double couvert, total, pessoa;
    };
    // Sale 100,00, fee 10,00, cover 10,00 a man and 8,00 a woman.
    for (const Caso& c : {Caso{"by gender", 0, 2, 1, 3, 0, 0, 28, 138, 46},
                          Caso{"per person: women do not count", 1, 3, 2, 3, 0, 0, 30, 140, 46.67},
                          Caso{"any other kind has no cover", 2, 4, 4, 2, 0, 0, 0, 110, 55},
                          Caso{"0 people: the total less the advances, undivided", 0, 0, 0, 0, 30, 0, 0, 110, 80},
                          Caso{"discount and advances per person", 0, 1, 0, 2, 20, 18, 10, 102, 41}}) {
        SCOPED_TRACE(c.nome);
        TEstadoMesa e;
        e.valor_venda = 100;
        e.valor_tx = 10;
        e.couvert_m = 10;
        e.couvert_f = 8;
        e.tipo_couvert = c.tipo;
        e.nro_couvert_m = c.homens;
        e.nro_couvert_f = c.mulheres;
        e.nro_pessoas = c.pessoas;
        e.total_pago_antecipado = c.antecipado;
        e.desconto = c.desconto;
        // Works on the state alone, so the cases need no row in the database.
        TReceberVenda::Calcula(e);
        EXPECT_DOUBLE_EQ(e.total_couvert, c.couvert);
        EXPECT_DOUBLE_EQ(e.valor_total_venda, c.total);
        EXPECT_DOUBLE_EQ(e.valor_pessoa, c.pessoa);
    }
    // The discount's two boxes; a zero base gives 0 %.
    TEstadoMesa e;
    // The percentage applies to the sale plus its fee: 15 % of 90 + 10 is 15, and a discount of 5
    // on the same base is 5 %.
    e.valor_venda = 90;
    e.valor_tx = 10;
    e.desconto_percent = 15;
    TReceberVenda::DescontoPercentual(e);
    EXPECT_DOUBLE_EQ(e.desconto, 15);
    e.desconto = 5;
    TReceberVenda::DescontoValor(e);
    EXPECT_DOUBLE_EQ(e.desconto_percent, 5);
    TEstadoMesa zero;
    zero.desconto = 5;
    // Without sale and fee the base is 0, and the percentage has to come out as 0 instead of a
    // division by zero.
    TReceberVenda::DescontoValor(zero);
    EXPECT_DOUBLE_EQ(zero.desconto_percent, 0);
}

TEST_F(ReceberVendaTest, LoadingAppliesTheChannelsFeeCoverAndAdvances) {
    // Per person without asking for the count: 0 men become 1.
    TConfigIni::GravaInteger(QStringLiteral("MESA"), QStringLiteral("TIPO_COUVERT"), 1);
    TConfigIni::GravaBoolean(QStringLiteral("MESA"), QStringLiteral("SOLICITA_QTDE_PESSOAS"), false);
    // Inserted before the state is loaded, because Carrega is what turns stored advances into
    // payment rows.
    antecipado(1, kDinheiro, 30);
    TEstadoMesa e = mesa();
    EXPECT_EQ(e.descricao_mesa, QStringLiteral("MESA 03"));
    EXPECT_EQ(e.nro_couvert_m, 1);
    EXPECT_DOUBLE_EQ(e.couvert_f, 0);
    EXPECT_DOUBLE_EQ(e.valor_tx, 10);
    EXPECT_DOUBLE_EQ(e.valor_total_venda, 110);
    EXPECT_DOUBLE_EQ(e.total_pago_antecipado, 30);
    ASSERT_EQ(e.parcelas.size(), 1);
    // The suffix is added to the description while loading. The flag and the entry number are what
    // later code works with.
    EXPECT_EQ(e.parcelas[0].desc_formapag, QStringLiteral("DINHEIRO (ANTECIPADO)"));
    EXPECT_TRUE(e.parcelas[0].antecipado);
    EXPECT_EQ(e.parcelas[0].item_caixaitem, 1);
    // 110 less the advance of 30.
    EXPECT_DOUBLE_EQ(e.valor_restante, 80);
    // With the count asked, 0 men stay 0.
    TConfigIni::GravaBoolean(QStringLiteral("MESA"), QStringLiteral("SOLICITA_QTDE_PESSOAS"), true);
    EXPECT_EQ(mesa().nro_couvert_m, 0);

    // An iFood sale: no fee, and its advances without the mark.
    TestDatabase::Exec("UPDATE venda SET integracao = 'IFOOD' WHERE ven_001 = 10");
    TEstadoMesa ifood = mesa();
    // The channel wins over the TAXAADICIONAL setting, which SetUp has switched on.
    EXPECT_FALSE(ifood.bTaxaAdicional);
    EXPECT_DOUBLE_EQ(ifood.valor_tx, 0);
    ASSERT_EQ(ifood.parcelas.size(), 1);
    EXPECT_EQ(ifood.parcelas[0].desc_formapag, QStringLiteral("DINHEIRO"));
}

// The amount box, the total and the highest discount all follow the fee, so switching it off has
// to bring the three down together.
TEST_F(ReceberVendaTest, UncheckingAndCheckingTheFeeBox) {
    TEstadoMesa e = mesa();
    ASSERT_DOUBLE_EQ(e.edValor, 110);
    TReceberVenda::TaxaServico(e, false);
    EXPECT_DOUBLE_EQ(e.valor_tx, 0);
    EXPECT_DOUBLE_EQ(e.edValor, 100);
    EXPECT_DOUBLE_EQ(e.valor_total_venda, 100);
    EXPECT_DOUBLE_EQ(e.maxDesconto, 100);
    // Checked again, the fee comes anew from the sale's value.
    e.valor_venda = 120;
    TReceberVenda::TaxaServico(e, true);
    EXPECT_DOUBLE_EQ(e.valor_tx, 12);
    // The box is moved by the fee, 100 + 12, and not filled again from the total. That is why it
    // shows 112 while the total, with the changed sale value, is 132.
    EXPECT_DOUBLE_EQ(e.edValor, 112);
    EXPECT_DOUBLE_EQ(e.valor_total_venda, 132);
}

// ---- payment rows and buttons ----

TEST_F(ReceberVendaTest, CashRowsMergeWithChangeAndAdvanceRowsStandApart) {
    // Cash on top of typed cash joins the existing row, while a stored advance keeps its own,
    // since its money is already in the cash shift.
    dialogs.AllowNotices();
    TAcoesMesa a = acoesMesa();
    {
        // 50,00 typed on 42,00: one row with its change, every button off.
        TEstadoMesa e = mesa();
        e.desconto = 68;
        // Writing to desconto recalculates nothing, so this call has to come before the payment.
        // 110 less 68 leaves the 42 that the change is worked out from.
        TReceberVenda::AtualizaRestante(e);
        ASSERT_DOUBLE_EQ(e.valor_restante, 42);
        ASSERT_TRUE(TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 50, true, false, false));
        ASSERT_EQ(e.parcelas.size(), 1);
        // The row keeps the 50 handed over and carries the change of 8 beside it. The amount that
        // stays in the till is the difference.
        EXPECT_DOUBLE_EQ(e.parcelas[0].valor, 50);
        EXPECT_DOUBLE_EQ(e.parcelas[0].valor_troco, 8);
        EXPECT_DOUBLE_EQ(e.valor_troco, 8);
        EXPECT_DOUBLE_EQ(e.valor_restante, 0);
        const auto& b = e.botoes;
        EXPECT_FALSE(b.dinheiro || b.debito || b.credito || b.pix || b.outra || b.crediario);
    }
    {
        // 30,00 then 20,00 on 50,00: one row of 50,00 without change.
        TEstadoMesa e = mesa();
        e.desconto = 60;
        TReceberVenda::AtualizaRestante(e);
        ASSERT_TRUE(TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 30, true, false, false));
        ASSERT_TRUE(TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 20, true, false, false));
        // 30 and 20 end up in one row that meets the 50 exactly, so no change is left in it.
        ASSERT_EQ(e.parcelas.size(), 1);
        EXPECT_DOUBLE_EQ(e.parcelas[0].valor, 50);
        EXPECT_DOUBLE_EQ(e.parcelas[0].valor_troco, 0);
    }
    {
        // A cash advance and new cash: two rows; the advance cannot be removed.
        antecipado(1, kDinheiro, 30);
        TEstadoMesa e = mesa();
        ASSERT_TRUE(TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 20, true, false, false));
        ASSERT_EQ(e.parcelas.size(), 2);
        EXPECT_DOUBLE_EQ(e.parcelas[0].valor, 30);
        // Row 0 is the advance: refused at once, with a message and no question.
        EXPECT_FALSE(TReceberVenda::RemovePagamento(e, a, 0));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não é possível excluir um pagamento antecipado !"));
        EXPECT_EQ(e.parcelas.size(), 2);
        // An amount of 0.
        EXPECT_FALSE(TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 0, true, false, false));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Valor inválido !"));
        // A typed row goes after its question.
        dialogs.Answer(6);
        EXPECT_TRUE(TReceberVenda::RemovePagamento(e, a, 1));
        EXPECT_EQ(e.parcelas.size(), 1);
    }
}

// Buttons are filled while the sale is loaded, from the payment methods of its company. That is
// why the test loads the state again after each change to formapgto or to the setting.
TEST_F(ReceberVendaTest, ButtonsFollowTheMethodsAndTheOneKeyCardRule) {
    TestDatabase::Exec("UPDATE formapgto SET sfi_codigo = 3, bandeira_cartao = 'V' WHERE for_001 = 2");
    // In sfi_codigo, 3 goes to the credit menu and 4 to the debit menu, where bandeira_cartao is
    // the key. Method 9 is a second one of type 1 in the same company; the cash button keeps
    // kDinheiro and the list of other methods does not show it.
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, sit_001, bandeira_cartao) VALUES "
                       "(7, 1, 'MASTER DEBITO', 4, 4, 'M'), (8, 1, 'CREDITO', 3, 4, 'E'), "
                       "(9, 1, 'OUTRA EMPRESA', 1, 4, NULL)");
    // Belongs to company 2, so it must not turn up among the methods offered to company 1.
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, sit_001) VALUES (20, 2, 'PIX 2', 17, 4)");
    TEstadoMesa e = mesa();
    // A reference into e, so it is valid as long as that state is.
    const auto& b = e.botoes;
    EXPECT_TRUE(b.dinheiro && b.credito && b.debito && b.pix && b.outra && b.crediario);
    EXPECT_EQ(b.formaDinheiro, kDinheiro);
    EXPECT_EQ(b.menuCredito.value(QStringLiteral("V")), 2);
    EXPECT_EQ(b.menuCredito.value(QStringLiteral("E")), 8);
    EXPECT_EQ(b.menuDebito.value(QStringLiteral("M")), 7);
    EXPECT_FALSE(b.menuCredito.contains(QStringLiteral("M")));
    EXPECT_EQ(b.formaPix, kFiscal);
    EXPECT_EQ(b.formaCrediario, kFiado);  // the method without an account is not offered
    QStringList outras;
    for (const auto& f : b.outras) outras << f.for_002;
    EXPECT_EQ(outras, (QStringList{QStringLiteral("VALE CREDITO"), QStringLiteral("PIX")}));

    // One-key cards: only a method named "CRÉDITO"/"CREDITO" arms the credit key.
    TConfigIni::GravaBoolean(QStringLiteral("BALCAO"), QStringLiteral("PAGAMENTO_CARTAO_RAPIDO"), true);
    TEstadoMesa rapido = mesa();
    EXPECT_TRUE(rapido.botoes.credito);
    // Method 2 is of the credit type too, but its name does not match, so the key takes method 8.
    EXPECT_EQ(rapido.botoes.formaCredito, 8);
    EXPECT_TRUE(rapido.fCreditoRapidoAtivo);
    EXPECT_FALSE(rapido.botoes.debito);  // no "DÉBITO"
    TestDatabase::Exec("UPDATE formapgto SET for_002 = 'CARTAO CRED' WHERE for_001 = 8");
    // Renaming the method is enough to switch the key off, although its type is still credit.
    EXPECT_FALSE(mesa().botoes.credito);
    // A one-key payment enters "CRÉDITO".
    TestDatabase::Exec("UPDATE formapgto SET for_002 = 'CRÉDITO' WHERE for_001 = 8");
    TEstadoMesa c = mesa();
    TAcoesMesa a = acoesMesa();
    // The buttons take their amount from this box, not from a parameter.
    c.edValor = 40;
    ASSERT_TRUE(TReceberVenda::Botao(c, a, QLatin1Char('C')));
    EXPECT_EQ(c.parcelas.last().desc_formapag, QStringLiteral("CRÉDITO"));
    EXPECT_EQ(c.parcelas.last().id_formapgto, 8);
}

// A card row is money already charged, so it is logged when it is added, long before the sale is
// closed, and taking the row out has to give the money back.
TEST_F(ReceberVendaTest, ACardRowCarriesTheTerminalsDataAndIsRefundedOnRemoval) {
    dialogs.AllowNotices();
    // With this setting on, a card payment goes through ChamaTEFVenda. The fake answers with the
    // NSU and authorisation that the row must then carry.
    TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), true);
    TAcoesMesa a = acoesMesa();
    int reembolsos = 0;
    // Counts its calls, so the test can tell one refund from none or two.
    a.ChamaTEFReembolso = [&](const QString& codigo, const QString&, const QString&, double) {
        ++reembolsos;
        auto p = std::make_shared<Sistema::Beans::TPagamento>();
        p->CodigoAutorizacao = codigo + QStringLiteral("-E");
        return p;
    };
    TEstadoMesa e = mesa();
    // 200 on a total of 110 is refused for a card. Cash may exceed the total, because the rest
    // goes back as change.
    EXPECT_FALSE(TReceberVenda::InserePagamento(e, a, kCartao, QStringLiteral("CARTAO"), 200, false, false, false));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("O valor Pago é maior que o valor da Venda !"));
    cartaoAprovado = false;
    EXPECT_FALSE(TReceberVenda::InserePagamento(e, a, kCartao, QStringLiteral("CARTAO"), 60, false, false, false));
    EXPECT_TRUE(e.parcelas.isEmpty());
    cartaoAprovado = true;
    ASSERT_TRUE(TReceberVenda::InserePagamento(e, a, kCartao, QStringLiteral("CARTAO"), 60, false, false, false));
    EXPECT_EQ(e.parcelas[0].nro_autorizacao, QStringLiteral("NSU77"));
    EXPECT_EQ(texto("SELECT tipo || ':' || motivo || ':' || valor FROM log_tef"),
              QStringLiteral("PAGAMENTO:PAGAMENTO NO FECHAMENTO:60"));
    // While a charged card row stands, the checkout cannot be abandoned. Once the row is refunded,
    // it can.
    EXPECT_FALSE(TReceberVenda::PodeCancelar(e));
    dialogs.Answer(6);
    ASSERT_TRUE(TReceberVenda::RemovePagamento(e, a, 0));
    EXPECT_EQ(reembolsos, 1);
    // The refund is logged as a second entry; the first one stays.
    EXPECT_EQ(texto("SELECT string_agg(tipo, ',' ORDER BY id) FROM log_tef"), QStringLiteral("PAGAMENTO,ESTORNO"));
    EXPECT_TRUE(TReceberVenda::PodeCancelar(e));
}

// ---- conversion into advance payments ----

TEST_F(ReceberVendaTest, ConversionIsAllTheTypedRowsOrNone) {
    // The typed rows are stored in one transaction, each as a cash entry plus an advance payment.
    // The sale itself stays open.
    dialogs.AllowNotices();
    TAcoesMesa a = acoesMesa();
    {
        TEstadoMesa e = mesa();
        TReceberVenda::InserePagamento(e, a, kFiado, QStringLiteral("CREDIÁRIO"), 20, false, false, true);
        dialogs.Answer(6);
        // One row on credit refuses the whole conversion, even after the question was answered
        // with yes.
        EXPECT_FALSE(TReceberVenda::ConvertePagamentos(e));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Crediário não é possível finalizar parcialmente !"));
        EXPECT_EQ(valor("SELECT COUNT(*) FROM venda_pag_antecipado").toInt(), 0);
    }
    // A failure on the second row leaves nothing and the rows stay typed payments.
    TestDatabase::Exec("CREATE OR REPLACE FUNCTION fn_falha_antecipado() RETURNS trigger AS $$ BEGIN "
                       "IF NEW.valor = 25 THEN RAISE EXCEPTION 'falha no segundo'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    // The trigger raises an error for 25 and lets 15 through, so the failure strikes when the
    // first row has already been written.
    TestDatabase::Exec("CREATE TRIGGER tr_falha_antecipado BEFORE INSERT ON venda_pag_antecipado FOR EACH ROW "
                       "EXECUTE FUNCTION fn_falha_antecipado()");
    TEstadoMesa e = mesa();
    TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 15, true, false, false);
    TReceberVenda::InserePagamento(e, a, kFiscal, QStringLiteral("Pix"), 25, false, false, false);
    dialogs.Answer(6);
    EXPECT_FALSE(TReceberVenda::ConvertePagamentos(e));
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("falha no segundo")));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM venda_pag_antecipado").toInt(), 0);
    // The cash entry of the first row has to go too. Left behind, it would be money in the shift
    // without an advance to explain it.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM caixaitem").toInt(), 0);
    // The state in memory must agree with the rollback. A row marked as an advance here could not
    // be removed and would not be posted at the closing.
    EXPECT_FALSE(e.parcelas[0].antecipado);
    // Without the failure both rows convert, each linked to its own cash entry.
    TestDatabase::Exec("DROP TRIGGER tr_falha_antecipado ON venda_pag_antecipado");
    dialogs.Answer(6);
    EXPECT_TRUE(TReceberVenda::ConvertePagamentos(e));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Foram convertidos 2 pagamento(s) para Pagamento Parcial !"));
    // Joins each advance to its entry by number, so swapped links would show as unequal amounts.
    EXPECT_EQ(texto("SELECT string_agg(a.valor || '=' || c.valor || ':' || c.antecipado, ',' ORDER BY a.valor) "
                    "FROM venda_pag_antecipado a JOIN caixaitem c ON c.item = a.item_caixaitem AND c.id_venda = a.id_venda"),
              QStringLiteral("15=15.0000:true,25=25.0000:true"));
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 0);
}

// ---- the closing ----

TEST_F(ReceberVendaTest, AdvancesAreLinkedNotPostedAgainAndTheRegulatedFeeBecomesALine) {
    dialogs.AllowNotices();
    // A regulated fee is stored as a line of the sale, with a product of its own, instead of in
    // the fee column.
    dm().FDadosEmpresa.TaxaServicoRegulamentada = true;
    dm().FDadosEmpresa.PercentagemTaxaServico = 5;
    TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), true);
    // Two advances alike in method and amount: they can be told apart only by the entry number.
    antecipado(1, kDinheiro, 20);
    antecipado(2, kDinheiro, 20);
    TEstadoMesa e = mesa();
    ASSERT_DOUBLE_EQ(e.valor_tx, 5);
    TAcoesMesa a = acoesMesa();
    ASSERT_TRUE(TReceberVenda::InserePagamento(e, a, kCartao, QStringLiteral("CARTAO"), 40, false, false, false));
    ASSERT_TRUE(TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 30, true, false, false));
    // The total is 105. Advances of 40 and a card of 40 leave 25, so 30 in cash gives a change of
    // 5.
    ASSERT_DOUBLE_EQ(e.valor_troco, 5);
    e.parcelaSelecionada = 2;  // the card row, selected in the grid
    // The closing row takes its payment method from the selected row, which is why encerravenda is
    // expected to hold the card further down.
    ASSERT_TRUE(TReceberVenda::doReceberVenda(e, a));
    // Two equal advances on two closing lines, by their own entries; the typed rows posted once.
    EXPECT_EQ(texto("SELECT string_agg(item || ':' || item_encerravenda || ':' || valor::numeric(10,2), ',' ORDER BY item) "
                    "FROM caixaitem"),
              QStringLiteral("1:1:20.00,2:2:20.00,3:3:40.00,4:4:25.00"));
    // The terminal's number has to reach the cash entry of the card, which is the third after the
    // two advances.
    EXPECT_EQ(texto("SELECT nsu FROM caixaitem WHERE item = 3"), QStringLiteral("NSU77"));
    // The fee line: last + 1, the product of the fee, and the screen's values moved.
    EXPECT_EQ(texto("SELECT ite_001 || ':' || ite_005::numeric(10,2) FROM vendaitem v JOIN materiais m ON m.mat_001 = v.mat_001 "
                    "AND m.emp_001 = v.emp_001 WHERE m.taxa_servico = 1"),
              QStringLiteral("3:5.00"));
    EXPECT_DOUBLE_EQ(e.valor_tx, 0);
    // The fee moved from valor_tx into the value of the sale, 100 + 5, and the total is unchanged.
    // Counting it in both places would charge it twice.
    EXPECT_DOUBLE_EQ(e.valor_venda, 105);
    EXPECT_EQ(texto("SELECT sit_001 || ':' || ven_008::numeric(10,2) || ':' || ven_009::numeric(10,2) || ':' || "
                    "taxa_servico_regulamentada::numeric(10,2) FROM venda WHERE ven_001 = 10"),
              QStringLiteral("1:0.00:105.00:5.00"));
    EXPECT_EQ(valor("SELECT for_001 FROM encerravenda").toInt(), kCartao);
    // The stock of the charged lines only.
    EXPECT_EQ(texto("SELECT string_agg(mat_016::numeric(10,0)::text, ',' ORDER BY mat_001) FROM materiais WHERE mat_001 IN (1, 2)"),
              QStringLiteral("98,99"));
    EXPECT_TRUE(impressoes.contains(QStringLiteral("Conta")));
}

// Entry numbers start again each shift: an advance taken in shift 1 and one taken in shift 2
// under the same entry number and method each link to a closing line of their own.
TEST_F(ReceberVendaTest, AdvancesOfTwoShiftsWithTheSameEntryNumberLinkToTheirOwnClosingLines) {
    dialogs.AllowNotices();
    // Both passes write entry number 1, so the link has to use the shift together with the number.
    for (const auto& [turno, quantia] : {std::pair{1, 20.0}, std::pair{2, 30.0}}) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_caixa, item, id_empresa, id_venda, id_formapgto, "
                                          "valor, tipo_movimento, classificacao, antecipado, data) "
                                          "VALUES (%1, 1, 1, 10, %2, %3, 'E', 'V', true, localtimestamp)")
                               .arg(turno)
                               .arg(kDinheiro)
                               .arg(quantia));
        // Here id_caixa is given, because the advance of 30 belongs to shift 2 and the number
        // alone would also fit the entry of shift 1.
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor, "
                                          "item_caixaitem, id_caixa) VALUES (10, 1, %1, %2, 1, %3)")
                               .arg(kDinheiro)
                               .arg(quantia)
                               .arg(turno));
    }
    // The session's shift is where the closing posts new money. It has to agree with the one
    // passed to Carrega below.
    DadosSessao().iIDCaixa = 2;
    TEstadoMesa e;
    ASSERT_TRUE(TReceberVenda::Carrega(e, kVenda, 2));
    ASSERT_EQ(e.parcelas.size(), 2);
    TAcoesMesa a = acoesMesa();
    // 110 less the advances of 20 and 30.
    ASSERT_TRUE(TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 60, true, false, false));
    ASSERT_TRUE(TReceberVenda::doReceberVenda(e, a));
    const int encerramento = valor("SELECT enc_001 FROM encerravenda WHERE ven_001 = 10").toInt();
    // The advances stay in the shifts where they were taken and only gain their closing line. The
    // new cash becomes entry 2 of shift 2. The closing's id is read from the table first, since
    // the text contains it.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(id_caixa || '/' || item || ':' || id_encerravenda || ':' || "
                                   "item_encerravenda || ':' || valor::numeric(10,2), ',' ORDER BY id_caixa, item) "
                                   "FROM caixaitem WHERE id_venda = 10")),
              QStringLiteral("1/1:%1:1:20.00,2/1:%1:2:30.00,2/2:%1:3:60.00").arg(encerramento));
}

// The closing works in the database and on the state in memory at once. A rollback undoes the
// first half; the values of the screen have to be put back by the closing itself.
TEST_F(ReceberVendaTest, AFailedNFCeLeavesNothingAndGivesTheScreenItsValuesBack) {
    dialogs.AllowNotices();
    // With a regulated fee, the closing has a fee line to add and amounts to move, so there is
    // more to undo. The count of two lines below shows that the fee line went away.
    dm().FDadosEmpresa.TaxaServicoRegulamentada = true;
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    TestDatabase::Exec("UPDATE venda SET cli_001 = 5 WHERE ven_001 = 10");
    // Taken after the last change to the sale, so that a difference can come only from the
    // closing.
    const QString antes = retrato();
    TEstadoMesa e = mesa();
    TAcoesMesa a = acoesMesa();
    e.cpf_cliente = QStringLiteral("52998224725");
    TReceberVenda::InserePagamento(e, a, kFiado, QStringLiteral("CREDIÁRIO"), 60, false, false, true);
    TReceberVenda::InserePagamento(e, a, kCredito, QStringLiteral("VALE"), 50, false, false, false);
    emissor.modo = EmissorDuplo::Modo::Falha;
    escolhaFiscal = true;
    // A copy, because the closing changes the original.
    const TEstadoMesa tela = e;
    EXPECT_FALSE(TReceberVenda::doReceberVenda(e, a));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("[ERRO AO FINALIZAR VENDA 10]"));
    // The title names the sale and the text begins with the step that failed, followed by the
    // issuer's own reason.
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("[ERRO AO GERAR NFC-e]\r\nRejeição 539")));
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vendaitem WHERE ven_001 = 10").toInt(), 2);
    EXPECT_DOUBLE_EQ(e.valor_tx, tela.valor_tx);
    EXPECT_DOUBLE_EQ(e.valor_venda, tela.valor_venda);
    EXPECT_EQ(e.parcelas.size(), tela.parcelas.size());
    // Remembered in the state, so the next confirmation of the same sale asks how to close it.
    EXPECT_TRUE(e.FIsFalhouCupomFiscal);
    // The issuer is also told to drop the document of the failed attempt.
    EXPECT_TRUE(emissor.chamadas.contains(QStringLiteral("doExcluiNFCe")));
    QFile log(Helper::Log::THelperLog::PastaLog(QString()) + QStringLiteral("/Erro_Finalizacao_MesaComanda_.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("ERRO AO GERAR NFC-e"));
    // The next confirmation asks; "Não Fiscal" closes it.
    escolhaFiscal = false;
    perguntasFiscais.clear();
    planoConfirmado = true;
    dialogs.Answer(2);  // no credit balance slip
    // The same state is used again without reloading, which works only because its values were
    // given back.
    EXPECT_TRUE(TReceberVenda::doReceberVenda(e, a));
    // The list was emptied after the failed attempt, so this counts the question of the second
    // one.
    EXPECT_EQ(perguntasFiscais.size(), 1);
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);
}

// Going offline is not a failure: the cashier gets an alert and the sale closes. A document
// already stored for the sale is loaded, so the issuer is not asked to send another.
TEST_F(ReceberVendaTest, OfflineActivatedAlertsAndClosesAndAStoredDocumentIsLoaded) {
    dialogs.AllowNotices();
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    TAcoesMesa a = acoesMesa();
    TEstadoMesa e = mesa();
    e.cpf_cliente = QStringLiteral("52998224725");
    TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 110, true, false, false);
    emissor.modo = EmissorDuplo::Modo::Offline;
    ASSERT_TRUE(TReceberVenda::doReceberVenda(e, a));
    EXPECT_TRUE(houve(QStringLiteral("[ALERTA AO GERAR NFC-e - Venda: 10]"), QStringLiteral("Sem resposta")));
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);

    // A sale whose document is stored: loaded, not sent again.
    recomeca();
    vendaAberta("C");
    // The row that makes the override below answer yes for this sale.
    TestDatabase::Exec("INSERT INTO nfce (id_empresa, venda, serie, numero) VALUES (1, 10, 1, 1)");
    // Looks in the nfce table for a stored document and notes the loading call. The rest of the
    // behaviour is inherited.
    struct Carrega : EmissorDuplo {
        bool IsVendaJaPossuiCupom(int aVenda) override {
            return TestDatabase::Scalar(QStringLiteral("SELECT COUNT(*) FROM nfce WHERE venda = %1").arg(aVenda)).toInt() > 0;
        }
        void doCarregarXMLNFeFromDBPorVenda(int) override { chamadas << QStringLiteral("doCarregarXMLNFeFromDBPorVenda"); }
    } carrega;
    // The issuer is a pointer shared by the whole program. The local object takes its place for
    // this closing.
    vendas::DefineEmissorNFCe(&carrega);
    TEstadoMesa c = mesa();
    // 100 is enough to close this tab, whereas the table above was paid with 110.
    TReceberVenda::InserePagamento(c, a, kDinheiro, QStringLiteral("DINHEIRO"), 100, true, false, false);
    c.cpf_cliente = QStringLiteral("52998224725");
    ASSERT_TRUE(TReceberVenda::doReceberVenda(c, a));
    EXPECT_TRUE(carrega.chamadas.contains(QStringLiteral("doCarregarXMLNFeFromDBPorVenda")));
    EXPECT_FALSE(carrega.chamadas.contains(QStringLiteral("doEnviaNFCeNormal")));
    // Puts the fixture's issuer back while the local one still exists; afterwards the pointer
    // would refer to a destroyed object.
    vendas::DefineEmissorNFCe(&emissor);
}

// The refusals happen before anything is stored. A failing printer is different: by then the sale
// is committed, so the result is still true and the failure is shown as an alert.
TEST_F(ReceberVendaTest, RefusalsPrintFailureMarketplaceAndConsumption) {
    dialogs.AllowNotices();
    TAcoesMesa a = acoesMesa();
    {
        TEstadoMesa e = mesa();
        // Written straight into the state, past the limits of the discount box. 110 less 200 is
        // below zero.
        e.desconto = 200;
        EXPECT_FALSE(TReceberVenda::doReceberVenda(e, a));
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("[ERRO AO FINALIZAR VENDA 10]"));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Valor Total da venda não pode ser NEGATIVO !"));
        QFile log(Helper::Log::THelperLog::PastaLog(QString()) + QStringLiteral("/Erro_Finalizacao_MesaComanda_.txt"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // The log is read as Latin-1, one byte per accented letter; as UTF-8 the letter would take
        // two bytes and the texts would differ. The whole file is compared, so it must hold this
        // one message.
        EXPECT_EQ(QString::fromLatin1(log.readAll()).trimmed(), QStringLiteral("Valor Total da venda n\u00e3o pode ser NEGATIVO !"));
    }
    {
        // Short of the total.
        TEstadoMesa e = mesa();
        TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 50, true, false, false);
        EXPECT_FALSE(TReceberVenda::doReceberVenda(e, a));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("O valor recebido é inferior ao valor da venda !"));
    }
    // A print failure after the commit still closes, after its alert; ANOTAAI finished;
    // consumption added.
    TConfigIni::GravaInteger(QStringLiteral("CLIENTE"), QStringLiteral("ACUMULA_CONSUMO"), 1);
    // Customer 5 is needed for the consumption check, and ANOTAAI is an integration whose
    // reference the closing marks as finished.
    TestDatabase::Exec("UPDATE venda SET integracao = 'ANOTAAI', cli_001 = 5 WHERE ven_001 = 10");
    TestDatabase::Exec("UPDATE clientes SET consumo = 40 WHERE cli_001 = 5");
    // Company 2's tab 10 came from the platform too: it stays open.
    TestDatabase::Exec("INSERT INTO integracao_referencia_mesa (id_venda, status, id_empresa) VALUES (10, 'ABERTO', 1), "
                       "(10, 'ABERTO', 2)");
    // The actions were built at the top of the test; they see the new text because they read it
    // when they print.
    falhaConta = QStringLiteral("Impressora desligada");
    TEstadoMesa e = mesa();
    TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 110, true, false, false);
    EXPECT_TRUE(TReceberVenda::doReceberVenda(e, a));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("[ALERTA AO IMPRIMIR VENDA 10]"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("[ERRO AO IMPRIMIR CONTA]\r\nImpressora desligada"));
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);
    // Sorted by company, so the first status is that of company 1, the one closing its sale.
    // Company 2 uses the same sale number.
    EXPECT_EQ(texto("SELECT string_agg(status, ',' ORDER BY id_empresa) FROM integracao_referencia_mesa"),
              QStringLiteral("FINALIZADO,ABERTO"));
    // The 40 already there plus the 110 of this sale.
    EXPECT_DOUBLE_EQ(num("SELECT consumo FROM clientes WHERE cli_001 = 5"), 150);
}

// The stock is taken inside the closing but can fail alone. Its movements are undone, the payment
// and the closed sale remain, and the cashier is told.
TEST_F(ReceberVendaTest, AStockFailureRollsBackOnlyTheStockAndTheTableCloses) {
    dialogs.AllowNotices();
    TestDatabase::Exec("CREATE OR REPLACE FUNCTION fn_falha_estoque() RETURNS trigger AS $$ BEGIN "
                       "RAISE EXCEPTION 'estoque bloqueado'; END $$ LANGUAGE plpgsql");
    TestDatabase::Exec("CREATE TRIGGER tr_falha_estoque BEFORE INSERT ON movimentoestoque FOR EACH ROW "
                       "EXECUTE FUNCTION fn_falha_estoque()");
    TAcoesMesa a = acoesMesa();
    TEstadoMesa e = mesa();
    TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 110, true, false, false);
    // The result is kept so that the trigger can be dropped before the first assertion. An ASSERT
    // leaves the test at once and would leave the trigger in place for the next ones.
    const bool fechou = TReceberVenda::doReceberVenda(e, a);
    TestDatabase::Exec("DROP TRIGGER tr_falha_estoque ON movimentoestoque");
    ASSERT_TRUE(fechou);
    // An empty start matches whatever text the message has; here the title is what counts.
    EXPECT_TRUE(houve(QStringLiteral("[HOUVE UM PROBLEMA AO BAIXAR O ESTOQUE]"), QString()));
    EXPECT_TRUE(dialogs.Requests().size() > 0);
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM caixaitem").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movimentoestoque").toInt(), 0);
    // Both products are back at 100, so no product was reduced while the other was not.
    EXPECT_EQ(texto("SELECT string_agg(mat_016::numeric(10,0)::text, ',' ORDER BY mat_001) FROM materiais"),
              QStringLiteral("100,100"));
}

// Without the fee and with a discount of 10 the sale comes to 90. Normally that is added to the 40
// the customer has, giving 130. When the discount was earned by consumption, the old figure is
// used up and 90 replaces it.
TEST_F(ReceberVendaTest, MarketplaceAndConsumptionByCase) {
    dialogs.AllowNotices();
    TConfigIni::GravaInteger(QStringLiteral("CLIENTE"), QStringLiteral("ACUMULA_CONSUMO"), 1);
    struct Caso {
        const char* integracao;
        double descontoConsumo;
        const char* status;
        double consumo;
    };
    // iFood keeps its status; a consumption discount equal to the discount replaces it.
    for (const Caso& c : {Caso{"IFOOD", 0, "ABERTO", 130}, Caso{"ANOTAAI", 10, "FINALIZADO", 90}}) {
        SCOPED_TRACE(c.integracao);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET integracao = '%1', cli_001 = 5 WHERE ven_001 = 10")
                               .arg(QLatin1String(c.integracao)));
        TestDatabase::Exec("UPDATE clientes SET consumo = 40 WHERE cli_001 = 5");
        TestDatabase::Exec("DELETE FROM integracao_referencia_mesa");
        TestDatabase::Exec("INSERT INTO integracao_referencia_mesa (id_venda, status, id_empresa) VALUES (10, 'ABERTO', 1)");
        TAcoesMesa a = acoesMesa();
        TEstadoMesa e = mesa();
        e.ckTaxaServico = false;
        // Takes the fee out of the amounts. Setting the box's value on the line before does not do
        // that.
        TReceberVenda::TaxaServico(e, false);
        e.desconto = 10;
        e.fDescontoConsumo = c.descontoConsumo;
        TReceberVenda::AtualizaRestante(e);
        // Paying exactly what is left keeps change out of the figures.
        TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), e.valor_restante, true, false, false);
        ASSERT_TRUE(TReceberVenda::doReceberVenda(e, a));
        EXPECT_EQ(texto("SELECT status FROM integracao_referencia_mesa"), QString::fromLatin1(c.status));
        EXPECT_DOUBLE_EQ(num("SELECT consumo FROM clientes WHERE cli_001 = 5"), c.consumo);
        // Reopens the sale with its first amounts for the next case: ven_009 is the total, ven_007
        // the discount and ven_008 the fee.
        TestDatabase::Exec("UPDATE venda SET sit_001 = 0, ven_009 = 100, ven_007 = 0, ven_008 = 0 WHERE ven_001 = 10");
        TestDatabase::Exec("TRUNCATE encerravenda, encerravendaitem, caixaitem, movimentoestoque");
    }
}

// The payment covers the 110 that the cashier saw. With the new line the sale is worth more, so
// closing it would leave 25,00 unpaid.
TEST_F(ReceberVendaTest, ALineAddedDuringTheCheckoutRefusesTheClosing) {
    dialogs.AllowNotices();
    TAcoesMesa a = acoesMesa();
    TEstadoMesa e = mesa();
    TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 110, true, false, false);
    // A waiter adds a line from another station while the cashier is on the screen.
    TNovoItemVenda item;
    item.IdProduto = 1;
    item.Quantidade = 1;
    item.ValorUnitario = 25;
    item.ValorTotal = 25;
    // Adds the line through the same function the sales screens use, not by plain SQL, so the
    // sale's own totals follow it.
    TLancamentoVenda::doAdicionaItemVenda(kVenda, item);
    EXPECT_FALSE(TReceberVenda::doReceberVenda(e, a));
    EXPECT_TRUE(houve(QString(), QStringLiteral("Os itens da venda 10 foram alterados em outra estação")));
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 0);
    // The refusal leaves no closing row behind, and the sale can be checked out again.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM encerravenda").toInt(), 0);
    // Reopened, the checkout charges the new line too.
    TEstadoMesa novo = mesa();
    // 100 plus the line of 25. The old state would not have shown it; loading a new one is the way
    // out of the refusal.
    EXPECT_DOUBLE_EQ(novo.valor_venda, 125);
}

// A waiter's line of 25,00 committed at each moment of the table's closing, from another
// station: charged (with its fee), the confirmation refused, or the line refused; never closed
// unpaid.
TEST_F(ReceberVendaTest, ALineCommittedWhileTheCheckoutOpensIsChargedOrRefused) {
    dialogs.AllowNotices();
    // Lives outside the lambdas, because one of them loads it and another closes it, with the
    // waiter's line possibly arriving in between.
    TEstadoMesa e;
    // 100,00 of lines and its 10 % fee; 125,00 and 12,50 with the waiter's line.
    linhaEmCadaMomento({{"before the checkout loads", "fechada 137.50 137.50 137.50", false},
                        {"before its total is stored", "fechada 137.50 137.50 137.50", false},
                        {"after the checkout loaded", "aberta 3 0 0", false},
                        {"transacao", "aberta 3 0 0", false},
                        {"fiscal", "fechada 110.00 110.00 110.00", true}},
                       [] { TestDatabase::Exec("UPDATE venda SET ven_024 = 'M', ven_025 = 3 WHERE ven_001 = 10"); },
                       [&] { e = mesa(); },
                       [&](const std::function<void(const char*)>& marco) {
                           TAcoesMesa a = acoesMesa();
                           // 150 in cash covers both outcomes, 110 and 137,50, so a refusal cannot
                           // come from a payment that is too small.
                           EXPECT_TRUE(TReceberVenda::InserePagamento(e, a, kDinheiro, QStringLiteral("DINHEIRO"), 150, true,
                                                                      false, false));
                           // The closing calls this with the name of the step it has reached, such
                           // as "transacao" or "fiscal". The helper uses it to add the line at
                           // that very moment.
                           a.Marco = marco;
                           return TReceberVenda::doReceberVenda(e, a);
                       });
}

// ---- the screen ----

TEST_F(ReceberVendaTest, TheScreenTakesKeysShowsRowsAndClosesWithTagOne) {
    dialogs.AllowNotices();
    // Leaves the user with a single shift, the one the checkout is expected to work in.
    TestDatabase::Exec("DELETE FROM caixa WHERE id_caixa = 2");
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), false);
    using vendas::TfrmControleMesaFechamento;
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "desk");
        // The first pass closes the sale, so the second needs it open again, with its amounts
        // restored and the posted rows gone.
        TestDatabase::Exec("UPDATE venda SET sit_001 = 0, ven_009 = 100, ven_007 = 0, ven_008 = 0 WHERE ven_001 = 10");
        TestDatabase::Exec("TRUNCATE encerravenda, encerravendaitem, caixaitem, movimentoestoque");
        TfrmControleMesaFechamento f(nullptr, kVenda, touch);
        // Set before the form is shown and used, so that no key can reach a real printer or
        // terminal.
        f.acoes = acoesMesa();
        f.Mostra();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Mesa - Fechamento"));
        EXPECT_EQ(f.lblTotal->text(), QStringLiteral("110,00"));
        EXPECT_EQ(f.btCredito->text(), QStringLiteral("[ C ] - Crédito"));
        // Finger-sized in touch mode, with the keypad beside.
        EXPECT_EQ(f.pnTeclado != nullptr, touch);
        if (touch) EXPECT_GE(f.btDinheiro->minimumHeight(), 56);
        // 60,00 typed then "A": one cash row; the rest by "A" again gives one merged row.
        f.edValor->setText(QStringLiteral("60,00"));
        // The key A stands for the cash button. Typed in the amount box, it must act as a shortcut
        // and not as text.
        QTest::keyClick(f.edValor, Qt::Key_A);
        ASSERT_EQ(f.grdPagamentos->rowCount(), 1);
        EXPECT_EQ(f.grdPagamentos->item(0, 1)->text(), QStringLiteral("60,00"));
        // After a payment the box offers what is left, 110 less 60.
        EXPECT_EQ(f.edValor->text(), QStringLiteral("50,00"));
        EXPECT_EQ(f.grdPagamentos->item(0, 2)->text(), QStringLiteral("[DEL]"));
        // Takes the suggested 50, which joins the first row because both are cash.
        QTest::keyClick(f.edValor, Qt::Key_A);
        EXPECT_EQ(f.grdPagamentos->rowCount(), 1);
        EXPECT_EQ(f.lblRestante->text(), QStringLiteral("0,00"));
        EXPECT_FALSE(f.btDinheiro->isEnabled());
        // Enter on the amount with nothing left closes nothing: "Confirma" takes the next Enter.
        f.edValor->setFocus();
        QTest::keyClick(f.edValor, Qt::Key_Return);
        EXPECT_EQ(f.Tag, 0);
        EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 0);
        // The focus moves instead, so closing takes a second, deliberate Enter.
        EXPECT_EQ(f.focusWidget(), f.btConfirma);
        // An invalid CPF keeps the closing back.
        f.edtCpf->setText(QStringLiteral("123"));
        f.btConfirmaClick();
        EXPECT_EQ(f.Tag, 0);
        EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("CPF/CNPJ inválido !")));
        f.edtCpf->clear();
        // An empty CPF is accepted; the one refused above was filled in and invalid.
        f.btConfirmaClick();
        EXPECT_EQ(f.Tag, 1);
        EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);
    }
}

// Paid in full, Enter on a box that is not the amount (the CPF, empty or filled, the people
// boxes, the discount) moves on and never closes the sale; the Enter given to "Confirma" does.
// Tables, tabs and the touch counter share this checkout.
TEST_F(ReceberVendaTest, EnterOnABoxThatIsNotTheAmountNeverClosesTheSale) {
    dialogs.AllowNotices();
    TestDatabase::Exec("DELETE FROM caixa WHERE id_caixa = 2");
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), false);
    const struct {
        const char* canal;
        bool touch;
    } casos[] = {{"M", false}, {"M", true}, {"C", false}, {"C", true}, {"B", true}};
    // The counter appears in touch mode only. The sale is set up again in each pass, because the
    // pass ends by closing it.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.canal) + (c.touch ? " touch" : " desk"));
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = 0, ven_009 = 100, ven_007 = 0, ven_008 = 0, "
                                          "ven_024 = '%1' WHERE ven_001 = 10")
                               .arg(QLatin1String(c.canal)));
        TestDatabase::Exec("TRUNCATE encerravenda, encerravendaitem, caixaitem, movimentoestoque");
        vendas::TfrmControleMesaFechamento f(nullptr, kVenda, c.touch);
        f.acoes = acoesMesa();
        f.Mostra();
        f.show();
        f.activateWindow();
        // Focus and keys reach the boxes reliably only in an active window, so the test waits for
        // that before it goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(f.edValor, Qt::Key_A);  // the whole amount in cash
        ASSERT_EQ(f.lblRestante->text(), QStringLiteral("0,00"));
        std::vector<QWidget*> caixas{f.edtCpf, f.edDesconto};
        // The counter hides the people boxes, and a hidden box cannot take the focus, so just the
        // visible ones are tried.
        for (QSpinBox* s : {f.edNroHomem, f.edNroMulher, f.edNroPessoas})
            if (s->isVisibleTo(&f)) caixas.push_back(s);
        for (const char* cpf : {"", "529.982.247-25"}) {
            f.edtCpf->setText(QString::fromLatin1(cpf));
            for (QWidget* w : caixas) {
                SCOPED_TRACE(w->objectName().toStdString() + " cpf '" + cpf + "'");
                // In Qt the main key and the one on the numeric keypad have different codes, and a
                // handler that knows one of them would miss the other.
                for (const int tecla : {Qt::Key_Return, Qt::Key_Enter}) {
                    // Given again for each key, because the previous Enter moved the focus on.
                    w->setFocus();
                    QTest::keyClick(w, Qt::Key(tecla));
                    EXPECT_EQ(f.Tag, 0);
                    // Checks the table as well as Tag: a sale could be closed in the database with
                    // the form still open.
                    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 0);
                }
            }
        }
        // From the CPF box the next step is "Confirma", whose own Enter closes.
        f.edtCpf->setFocus();
        QTest::keyClick(f.edtCpf, Qt::Key_Return);
        ASSERT_EQ(f.focusWidget(), f.btConfirma);
        EXPECT_EQ(f.Tag, 0);
        // The Enter goes to the button itself, which is the one place where it closes the sale.
        QTest::keyClick(f.btConfirma, Qt::Key_Return);
        EXPECT_EQ(f.Tag, 1);
        EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);
    }
}

// Every checkout of this form on the screens a till has (1024x768, 1366x768, the window frame
// taken off): no scrolling, every caption of its labels, buttons, boxes and the payments' header
// whole, nothing out of the window or over another control. Tables, tabs and the touch counter,
// touch and desk.
TEST_F(ReceberVendaTest, EveryCheckoutsCaptionsAreWholeOnTheTillsScreens) {
    dialogs.AllowNotices();
    TestDatabase::Exec("DELETE FROM caixa WHERE id_caixa = 2");
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), false);
    const struct {
        const char* canal;
        bool touch;
    } casos[] = {{"M", true}, {"C", true}, {"B", true}, {"M", false}, {"C", false}};
    // The boards that open it carry style sheets: under such a parent Qt draws the form's font
    // with its last fallback (DejaVu Sans, wider than Liberation Sans).
    QWidget quadro;
    // The selector matches nothing in the checkout. Having a style sheet on the parent is enough
    // to change the fonts of the form.
    quadro.setStyleSheet(QStringLiteral("#pnConteudo QLabel { color: white; }"));
    for (QWidget* dono : {static_cast<QWidget*>(nullptr), &quadro})
    for (const QSize tela : {QSize(1024, 768), QSize(1366, 768)})
        for (const auto& c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3x%4%5")
                             .arg(QLatin1String(c.canal), c.touch ? QStringLiteral("touch") : QStringLiteral("desk"))
                             .arg(tela.width())
                             .arg(tela.height())
                             .arg(dono ? QStringLiteral(" under a styled board") : QString())
                             .toStdString());
            // The counter has no cover and no service fee, so those two controls are expected to
            // be hidden for it.
            const bool balcao = QLatin1String(c.canal) == QLatin1String("B");
            TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = 0, ven_009 = 100, ven_007 = 0, ven_008 = 0, "
                                              "ven_024 = '%1' WHERE ven_001 = 10")
                                   .arg(QLatin1String(c.canal)));
            vendas::TfrmControleMesaFechamento f(dono, kVenda, c.touch);
            f.acoes = acoesMesa();
            // Lays the form out at the given size and returns one text per fault, so a failing
            // case lists them together. It also leaves the form shown, which the isVisible checks
            // below depend on.
            const QStringList faltas = FaltasNaTela(&f, tela);
            EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
            // The captions a cashier reads first are on screen.
            EXPECT_EQ(f.grdPagamentos->horizontalHeaderItem(0)->text(), QStringLiteral("Forma de Pagamento"));
            for (QWidget* w : {static_cast<QWidget*>(f.btDinheiro), static_cast<QWidget*>(f.btCrediario),
                               static_cast<QWidget*>(f.btConfirma), static_cast<QWidget*>(f.edtCpf)})
                EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            EXPECT_EQ(f.btDinheiro->text(), QStringLiteral("[ A ] - Dinheiro"));
            EXPECT_EQ(f.btCrediario->text(), QStringLiteral("[ F ] - Crediário"));
            // A payment row's method, value and "[ DEL ]" whole in their columns.
            QTest::keyClick(f.edValor, Qt::Key_A);
            ASSERT_EQ(f.grdPagamentos->rowCount(), 1);
            for (int coluna = 0; coluna < 3; ++coluna) {
                const QString celula = f.grdPagamentos->item(0, coluna)->text();
                // Eight pixels are kept for the cell's margins. A text that fits the column to the
                // pixel would still be cut when drawn.
                EXPECT_LE(f.grdPagamentos->fontMetrics().horizontalAdvance(celula) + 8, f.grdPagamentos->columnWidth(coluna))
                    << "\"" << celula.toStdString() << "\"";
            }
            EXPECT_EQ(f.lblCouvert->isVisible(), !balcao);
            EXPECT_EQ(f.ckTaxaServico->isVisible(), !balcao);
            // Ends the form before the next combination opens its own on the same sale.
            f.done(0);
        }
}

// The touch counter hands its sale to the same checkout: titled for the counter, without the
// table's service fee, cover charge, men and women or people to split by.
TEST_F(ReceberVendaTest, ACounterSaleIsNotCheckedOutAsATable) {
    dialogs.AllowNotices();
    TestDatabase::Exec("DELETE FROM caixa WHERE id_caixa = 2");
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), false);
    const struct {
        const char* canal;
        const char* titulo;
        bool camposMesa;
    } casos[] = {{"B", "Balcão - Fechamento", false}, {"M", "Mesa - Fechamento", true}, {"C", "Comanda - Fechamento", true}};
    // One sale is moved from channel to channel. Nothing is paid here, so there are no closing
    // rows to remove between passes.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.canal);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = 0, ven_009 = 100, ven_024 = '%1' WHERE ven_001 = 10")
                               .arg(QLatin1String(c.canal)));
        vendas::TfrmControleMesaFechamento f(nullptr, kVenda, true);
        f.acoes = acoesMesa();
        f.Mostra();
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo));
        // isVisibleTo asks whether the control would show together with its form, so the answer
        // does not depend on the form being on screen.
        for (QWidget* w : std::initializer_list<QWidget*>{f.ckTaxaServico, f.edNroHomem, f.edNroPessoas, f.lblCouvert})
            EXPECT_EQ(w->isVisibleTo(&f), c.camposMesa) << w->objectName().toStdString();
        f.done(0);
    }
}

TEST_F(ReceberVendaTest, TheScreenRefusesToOpenWithoutAShiftOrALine) {
    dialogs.AllowNotices();
    TestDatabase::Exec("DELETE FROM caixa WHERE id_caixa = 2");
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), false);
    // Puts the sale's lines in status 2, which leaves none to be charged.
    TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 2 WHERE ven_001 = 10");
    // The refusal comes from the constructor, after its message, so a caller gets EAbort and no
    // form to show.
    EXPECT_THROW(vendas::TfrmControleMesaFechamento(nullptr, kVenda, false), EAbort);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não é possível encerrar esta venda !"));
    TestDatabase::Exec("UPDATE caixa SET id_situacao = 2");
    // The lines are still in status 2, yet the message is about the shift, so the shift is checked
    // first.
    EXPECT_THROW(vendas::TfrmControleMesaFechamento(nullptr, kVenda, false), EAbort);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existe caixa aberto para o usuário CAIXA 1  !"));
}

// ---- two stations and a dying station ----

TEST_F(ReceberVendaTest, TwoStationsClosingOneTableOneClosesTheOtherIsRefused) {
    // With this setting the first station's closing reaches the issuer, which is where the test
    // holds it.
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    dialogs.AllowNotices();
    // From here on the issuer stops inside its call until it is released. That keeps the first
    // closing half done for as long as the test needs.
    emissor.segura();
    bool fechouA = false;
    QThread* t = iniciaEstacao(QStringLiteral("estacao_a"), [&](QSqlDatabase db) {
        fechouA = fechaEmOutraEstacao(db);
    });
    // Waits until the first station is inside the issuer, with the sale already taken. The 20
    // seconds keep a failed start from hanging the run.
    ASSERT_TRUE(emissor.dentro.tryAcquire(1, 20000));
    TEstadoMesa b = mesa();
    TAcoesMesa a = acoesMesa();
    TReceberVenda::InserePagamento(b, a, kDinheiro, QStringLiteral("DINHEIRO"), 110, true, false, false);
    // This has to return at once. If it waited for the first station, the release below would not
    // be reached and both would stand still.
    EXPECT_FALSE(TReceberVenda::doReceberVenda(b, a));
    EXPECT_TRUE(houve(QString(), QStringLiteral("A venda 10 está sendo encerrada em outra estação !")));
    emissor.libera.release();
    // The flag written by the thread may be read once the thread has ended.
    t->wait();
    delete t;
    EXPECT_TRUE(fechouA);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM encerravenda").toInt(), 1);
    // The same old state is confirmed again after the other station's commit. The sale is now
    // closed, not in progress, so the message is a different one.
    EXPECT_FALSE(TReceberVenda::doReceberVenda(b, a));
    EXPECT_TRUE(houve(QString(), QStringLiteral("A venda 10 já foi encerrada em outra estação !")));
    // One cash entry, from the station that closed. Neither refused attempt posted money.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM caixaitem").toInt(), 1);
}

// A waiter's station adds a line while the cashier's closing holds the sale: the line waits for
// the closing and is then refused, so the finished sale never carries a line outside its total.
TEST_F(ReceberVendaTest, ALineAddedWhileTheClosingRunsWaitsAndIsRefused) {
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    dialogs.AllowNotices();
    emissor.segura();
    bool fechou = false;
    QThread* caixa = iniciaEstacao(QStringLiteral("estacao_caixa"), [&](QSqlDatabase db) {
        fechou = fechaEmOutraEstacao(db);
    });
    // The closing holds the sale from here, so the waiter's thread, started afterwards, is sure to
    // find it taken.
    ASSERT_TRUE(emissor.dentro.tryAcquire(1, 20000));
    std::atomic<bool> recusada{false};
    QString erro;
    QThread* garcom = iniciaEstacao(QStringLiteral("estacao_garcom"), [&](QSqlDatabase db) {
        TNovoItemVenda item;
        item.IdProduto = 1;
        item.Quantidade = 1;
        item.ValorUnitario = 25;
        item.ValorTotal = 25;
        // Exceptions are turned into values here, because one that leaves a Qt thread ends the
        // program. The expected refusal and other errors are kept apart.
        try {
            TLancamentoVenda::doAdicionaItemVenda(kVenda, item, {}, db);
        } catch (const EVendaNaoAceitaItens&) {
            recusada = true;
        } catch (const Exception& ex) {
            erro = ex.message();
        }
    });
    // The waiter's insert is queued behind the closing's lock before the closing goes on.
    QElapsedTimer t;
    t.start();
    // PostgreSQL reports a session queued for a lock in pg_stat_activity. Without this wait the
    // closing might finish before the insert arrives, and the test would check a different case.
    // After 10 seconds it goes on regardless.
    while (valor("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'")
                   .toInt() < 1 &&
           t.elapsed() < 10000)
        QThread::msleep(2);
    // The closing commits, its lock is dropped, and the waiting insert then finds a closed sale.
    emissor.libera.release();
    caixa->wait();
    garcom->wait();
    delete caixa;
    delete garcom;
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(recusada);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vendaitem WHERE ven_001 = 10 AND ite_005 = 25").toInt(), 0);
    // The rule that must hold for a closed sale: its total equals the sum of its lines plus the
    // fee less the discount. The query counts sales that break it.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM venda WHERE ven_001 = 10 AND ven_009 <> fn_total_itens_venda(ven_001, emp_001) "
                    "+ COALESCE(ven_008, 0) - COALESCE(ven_007, 0)")
                  .toInt(),
              0);
}

// The steps before the commit must leave the sale as it was, advance included; from the commit on
// it must be closed in full. A state in between would mean that part of the work ran outside the
// transaction.
TEST_F(ReceberVendaTest, KilledAtAnyPointTheTableIsClosedWholeOrUntouched) {
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    antecipado(1, kDinheiro, 20);
    // One picture serves all the unfinished cases, since each of them has to leave the database
    // equal to it.
    const QString antes = retrato();
    struct Marco {
        const char* nome;
        bool fechada;
    };
    // Listed in the order in which the closing reaches them, with the commit as the turning point.
    for (const Marco& m : {Marco{"transacao", false}, Marco{"encerravenda", false}, Marco{"fiscal", false},
                           Marco{"nfce", false}, Marco{"estoque", false}, Marco{"finalizacao", false},
                           Marco{"commit", true}, Marco{"impressao", true}}) {
        SCOPED_TRACE(m.nome);
        mataNoMarco(m.nome, {QStringLiteral("mesa")});
        // A fatal failure inside the helper returns from the helper only, so the loop has to stop
        // by itself.
        if (HasFatalFailure()) return;
        if (m.fechada) {
            EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);
            // The advance linked, the cash typed posted once, the stock taken.
            EXPECT_EQ(texto("SELECT string_agg(item || ':' || COALESCE(item_encerravenda, 0), ',' ORDER BY item) FROM caixaitem"),
                      QStringLiteral("1:1,2:2"));
            EXPECT_EQ(texto("SELECT string_agg(mat_016::numeric(10,0)::text, ',' ORDER BY mat_001) FROM materiais"),
                      QStringLiteral("98,99"));
            recomeca();
            // Emptied before the advance is inserted again; a second row for entry 1 would count
            // the same money twice.
            TestDatabase::Truncate({"venda_pag_antecipado"});
            vendaAberta("M");
            TestDatabase::Exec("UPDATE venda SET ven_025 = 3 WHERE ven_001 = 10");
            antecipado(1, kDinheiro, 20);
        } else {
            // Nothing is rebuilt in this branch: if the pictures match, the next kill starts from
            // the same open table.
            EXPECT_EQ(retrato(), antes);
        }
    }
}

}  // namespace
}  // namespace zunfo::test
