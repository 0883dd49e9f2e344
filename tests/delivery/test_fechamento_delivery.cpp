// The delivery payment screen's engine against the real database: the Confirm checks, the
// entry-mode save of the payment intent, and the settlement with its fiscal choice, the NFC-e
// (contingency, refusal and a retry that never sends twice), receivables and the account.
#include "DeliveryFixture.h"

#include "cash/uDmCaixa.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "delivery/forms/uControleDeliveryFechamento.h"
#include "delivery/forms/uControleDeliveryFinaliza.h"
#include "delivery/uFechamentoDelivery.h"
#include "delivery/uFinalizaDelivery.h"
#include "delivery/uRelatoriosDelivery.h"
#include "sales/uRecibosFechamento.h"
#include "cash/uImpressaoCaixa.h"
#include "platform/report/uRelatorio.h"
#include "support/TestDatabase.h"
#include "support/TextosInteiros.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QtTest/QTest>
#include <functional>

namespace zunfo::test {
namespace {

using delivery::TAcoesDelivery;
using delivery::TEstadoDelivery;
using delivery::TFechamentoDelivery;

// Methods: cash, credit Visa, debit Elo, Pix, on credit (account 9), store credit, and the
// marketplace's online method that asks for the fiscal document.
enum : int { kDinheiro = 1, kCredito = 2, kDebito = 3, kPix = 4, kFiado = 5, kVale = 6, kOnline = 7 };
// Most tests work on this one order and customer, which SetUp creates. SQL written out by hand
// repeats them as 500 and 5, so a change here has to be made there too.
constexpr int kPedido = 500;
constexpr int kCliente = 5;

// Replaces the real NFC-e emitter. It logs the calls it is interested in, in order, and can
// succeed or throw on sending, so tests can tell which path the settlement took and what the
// database held at that moment.
class Emissor : public vendas::iEmissorNFCe {
public:
    // Falha and Offline both throw when sending and differ only in the message. The engine reads
    // that text: "offline ativada" lets the settlement go on, another refusal undoes it.
    enum class Modo { Sucesso, Falha, Offline };
    Modo modo = Modo::Sucesso;
    // Set by a successful send and read back by IsVendaJaPossuiCupom, so a later settlement of the
    // order finds its document already stored until a test clears the flag.
    bool armazenado = false;  // the order has its document stored
    QStringList chamadas;
    // Stays at -1 until a send is attempted, which tells "never sent" apart from "sent with no
    // closing row found".
    int encerramentosVistos = -1;

    void doEnviaNFCeNormal(int v, bool) override { envia(QStringLiteral("doEnviaNFCeNormal"), v); }
    void doVendaToNFCe(int, int t) override { chamadas << QStringLiteral("doVendaToNFCe %1").arg(t); }
    void doEnviarNFCeOffLine(int v, int) override { envia(QStringLiteral("doEnviarNFCeOffLine"), v); }
    bool IsNFCePendente() override { return false; }
    void doExcluiNFCe(int) override { chamadas << QStringLiteral("doExcluiNFCe"); }
    bool doConfiguraImpressao(bool) override { return true; }
    void ImprimeNFCe(bool consumidor) override { chamadas << (consumidor ? QStringLiteral("via consumidor") : QStringLiteral("via estabelecimento")); }
    void FechaStatusEnvio() override { chamadas << QStringLiteral("FechaStatusEnvio"); }
    bool IsVendaJaPossuiCupom(int) override { return armazenado; }
    void doCarregarXMLNFeFromDBPorVenda(int) override { chamadas << QStringLiteral("carrega armazenado"); }

private:
    // The call is logged and the closing rows are counted before any throw, so a refused send
    // still leaves both to be checked. The document is marked as stored only when no exception was
    // raised.
    void envia(const QString& nome, int venda) {
        chamadas << nome;
        encerramentosVistos = TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM encerravenda WHERE ven_001 = %1").arg(venda)).toInt();
        if (modo == Modo::Falha) throw Exception(QStringLiteral("Rejeição 539: Duplicidade de NF-e"));
        if (modo == Modo::Offline) throw Exception(QStringLiteral("Sem resposta, offline ativada"));
        armazenado = true;
    }
};

// Sets up one order of 50,00 in transit with seven payment methods and gives the engine
// replaceable actions. The usual course of a test is estado() to load, paga() to add lines and
// Confirma with acoes(), followed by checks on the tables and dialogs.
class FechamentoDeliveryTest : public DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        // The same guard as in other fixtures: a base SetUp that failed or skipped does not stop
        // this one by itself.
        if (HasFatalFailure() || IsSkipped()) return;
        TestDatabase::Truncate({"nfce", "tipo_justificativa"});
        dialogs.AllowNotices();
        caixaModulo = std::make_unique<TdmCaixa>();
        // The emitter is registered as a global pointer to a member of this fixture, so it has to
        // be withdrawn in TearDown before the fixture is destroyed.
        vendas::DefineEmissorNFCe(&emissor);
        caixa(1);
        // The 30 is the customer's store credit, which the store credit tests spend. The name is
        // the one expected in the refusal texts and in the lists of orders left open.
        cliente(kCliente, 0, 100, true, 30, "RICARDO ALVES");
        TestDatabase::Exec(QStringLiteral("UPDATE clientes SET cli_004 = '52998224725', cep_004 = 'RUA A', cli_008 = '10' "
                                          "WHERE cli_001 = %1").arg(kCliente));
        produto({1, QStringLiteral("1"), 1, 10});
        produto({2, QStringLiteral("2"), 1, 10});
        // The order's 50 is the sum of its two lines, 30 and 20. It starts at status 6, the one
        // from which the settlements here begin.
        pedido(kPedido, 6, kCliente, true, QString(), 5, 1, 50);
        linha(kPedido, 1, 1, 1, 30);
        linha(kPedido, 2, 2, 2, 20);
        // The item marks begin at 'N', so the change to 'S' made by the entry-mode save can be
        // seen.
        TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET ite_008 = 'N', ite_011 = 'N' WHERE ven_001 = %1").arg(kPedido));
        // Adds one method. "extra" holds a column and its value joined by an equals sign:
        // "b_fiado=true" puts b_fiado in the column list and true in the values. Text values must
        // bring their own SQL quotes, as in 'V'.
        auto metodo = [](int id, const char* nome, int sfi, const char* extra) {
            TestDatabase::Exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, sit_001, %1) "
                                              "VALUES (%2, 1, '%3', %4, 4, %5)")
                                   .arg(QString::fromLatin1(extra).section(QLatin1Char('='), 0, 0))
                                   .arg(id)
                                   .arg(QString::fromUtf8(nome))
                                   .arg(sfi)
                                   .arg(QString::fromLatin1(extra).section(QLatin1Char('='), 1)));
        };
        metodo(kDinheiro, "DINHEIRO", 1, "gera_fiscal=0");
        metodo(kCredito, "VISA", 3, "bandeira_cartao='V'");
        metodo(kDebito, "ELO", 4, "bandeira_cartao='E'");
        metodo(kPix, "PIX", 0, "gera_fiscal=0");
        metodo(kFiado, "CREDIÁRIO", 0, "b_fiado=true");
        // The on-credit method points to account 9, which the Confirm test expects to find in the
        // payment line.
        TestDatabase::Exec("UPDATE formapgto SET id_conta = 9 WHERE for_001 = 5");
        metodo(kVale, "VALE CRÉDITO", 0, "vale_credito=true");
        metodo(kOnline, "IFOOD ONLINE", 0, "gera_fiscal=1");
        TestDatabase::Exec("UPDATE formapgto SET forma_padrao = true WHERE for_001 = 7");
        dm().FDadosEmpresa.ControlaDesconto = false;
        dm().FDadosEmpresa.ControlaJustificativaDesconto = false;
        dm().FDadosEmpresa.ModoEscpos = false;
        // With TIPO_CUPOM at 2 a settlement neither asks for nor issues a fiscal document. Tests
        // about the NFC-e must set it to 1 before they confirm.
        TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 2);
        TConfigIni::GravaInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0);
        TConfigIni::GravaBoolean(QStringLiteral("EMPRESA"), QStringLiteral("IMPRIME_CUPOM_FISCAL"), false);
        // These options are kept in configuration files and not in the tables, so clearing the
        // database does not restore them. Each test gets its starting values from here.
        GravaBooleanXML(QStringLiteral("PRE_FECHAMENTODELIVERYCKIMPCUPOM"), true, TServicosMenu::ArquivoCFG());
    }
    // Undoes SetUp in reverse: the emitter is withdrawn while it still exists, and the cash module
    // is released before the base class tears down what lies beneath it.
    void TearDown() override {
        vendas::DefineEmissorNFCe(nullptr);
        caixaModulo.reset();
        DeliveryTest::TearDown();
    }

    // Loads a fresh state of the order, for taking the payment intent or, with concluir true, for
    // settling. EXPECT is used because the function returns a value, which a fatal ASSERT does not
    // allow.
    TEstadoDelivery estado(bool concluir = false) {
        TEstadoDelivery e;
        EXPECT_TRUE(TFechamentoDelivery::Carrega(e, kPedido, 1, concluir));
        return e;
    }
    // Builds the callbacks the engine uses for questions and printing. They capture the fixture
    // and read "internet" and "escolha" when called, so a test may change either after building
    // them; they must not outlive the fixture.
    TAcoesDelivery acoes() {
        TAcoesDelivery a;
        a.IsExisteConexaoInternet = [this] { return internet; };
        a.EscolhaFiscal = [this]() -> std::optional<bool> {
            perguntasFiscais++;
            return escolha;
        };
        // Accepts any on-credit amount as two equal instalments due in 30 and 60 days, so 50
        // becomes two of 25.
        a.PlanoCrediario = [this](int, int cliente, double valor) -> std::optional<vendas::TPlanoConfirmado> {
            vendas::TPlanoConfirmado p;
            p.id_cliente = cliente;
            p.parcelas = {{QStringLiteral("500/1"), QDate::currentDate().addDays(30), valor / 2},
                          {QStringLiteral("500/2"), QDate::currentDate().addDays(60), valor / 2}};
            return p;
        };
        // Keeps only which copy was asked for, so the entry-mode test can check that exactly one
        // was requested.
        a.ImprimeDelivery = [this](delivery::TImpressaoDelivery t, bool, const TEstadoDelivery&) {
            impressoes << int(t);
        };
        a.Imprime = [](vendas::TImpressaoFechamento, bool, const vendas::TEstadoFechamento&) {};
        a.CaminhoSAT = [] { return QString(); };
        return a;
    }
    // Adds a payment line with the description and flags the order loaded for that method, as
    // choosing it on the screen would. It returns false when the method is not among those loaded,
    // or when the engine refuses the line.
    bool paga(TEstadoDelivery& e, int forma, double valor) {
        const vendas::TFormaMesa* f = nullptr;
        for (const auto& x : e.formasMesa)
            if (x.for_001 == forma) f = &x;
        if (!f) return false;
        return TFechamentoDelivery::insereParcela(e, forma, f->for_002, f->fiado, false, f->dinheiro, {}, valor);
    }
    // The dialog texts so far.
    QStringList textos() const {
        // Collects every dialog text, for questions that are not the last dialog shown and so
        // cannot be read through LastText.
        QStringList r;
        for (const auto& d : dialogs.Requests()) r << d.text;
        return r;
    }
    static int n(const QString& sql) { return TestDatabase::Scalar(sql).toInt(); }
    static QString t(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }

    std::unique_ptr<TdmCaixa> caixaModulo;
    Emissor emissor;
    bool internet = true;
    // The answer given to the fiscal question: false settles without a document and true asks for
    // the NFC-e.
    std::optional<bool> escolha = false;
    int perguntasFiscais = 0;
    QList<int> impressoes;
};

TEST_F(FechamentoDeliveryTest, LoadsTheOrderTotalsButtonsAndTheStoredIntent) {
    TestDatabase::Exec("UPDATE venda SET ven_008 = 6.5, valor_taxa_adicional = 1.5, ven_007 = 8 WHERE ven_001 = 500");
    // This stored line has a description of its own, which must be shown in place of the method's
    // name "IFOOD ONLINE".
    pagamento(kPedido, kOnline, 30, QStringLiteral("IFOOD CARTÃO"));
    pagamento(kPedido, kDinheiro, 10);
    TEstadoDelivery e = estado();
    EXPECT_DOUBLE_EQ(e.valor_venda, 50);
    EXPECT_DOUBLE_EQ(e.valor_total_venda, 50);  // 50 + 6,50 + 1,50 - 8
    EXPECT_EQ(e.origem, QStringLiteral("ZUNFO"));
    EXPECT_EQ(e.cpf_cliente, QStringLiteral("52998224725"));  // the customer's, for an own order
    ASSERT_EQ(e.parcelas.size(), 2);
    EXPECT_EQ(e.parcelas[0].desc_formapag, QStringLiteral("IFOOD CARTÃO"));
    EXPECT_TRUE(e.parcelas[0].antecipado);
    EXPECT_EQ(e.parcelas[0].gera_fiscal, 1);
    EXPECT_TRUE(e.parcelas[1].dinheiro);
    // 50 less the stored 30 and 10 leaves 10 to pay.
    EXPECT_DOUBLE_EQ(e.valor_restante, 10);
    EXPECT_TRUE(e.botoes.dinheiro && e.botoes.credito && e.botoes.debito && e.botoes.pix && e.botoes.crediario);
    // The card menus are keyed by the flag letter, so "V" finds credit Visa and "E" debit Elo.
    EXPECT_EQ(e.botoes.menuCredito.value(QStringLiteral("V")), kCredito);
    EXPECT_EQ(e.botoes.menuDebito.value(QStringLiteral("E")), kDebito);
    // A cash amount typed goes into the advance cash line; nothing left disables the buttons.
    EXPECT_TRUE(TFechamentoDelivery::Botao(e, QLatin1Char('a')));
    ASSERT_EQ(e.parcelas.size(), 2);
    // The remaining 10 is added to the stored cash line of 10, giving 20 and no third line.
    EXPECT_DOUBLE_EQ(e.parcelas[1].valor, 20);
    EXPECT_FALSE(e.botoes.dinheiro || e.botoes.credito || e.botoes.pix);
    // The same letter as a capital, now that nothing remains: the call must report that it did
    // nothing.
    EXPECT_FALSE(TFechamentoDelivery::Botao(e, QLatin1Char('A')));
    // A marketplace order shows its platform and reference and never the customer's document.
    TestDatabase::Exec("UPDATE venda SET integracao = 'IFOOD', referencia = 'X1', referencia_curta = '7302', "
                       "cpf_cliente = NULL WHERE ven_001 = 500");
    // The state is loaded anew because the change was made straight in the table and the earlier
    // copy knows nothing of it.
    e = estado();
    EXPECT_EQ(e.origem, QStringLiteral("IFOOD #7302"));
    EXPECT_TRUE(e.cpf_cliente.isEmpty());
}

TEST_F(FechamentoDeliveryTest, ConfirmChecksInOrderWithTheirTexts) {
    struct Caso {
        const char* nome;
        std::function<void(TEstadoDelivery&)> prepara;
        QString texto;  // empty: passes
    };
    // This text is shared by the shortage case, while the change cases below have texts of their
    // own.
    const QString inferior = QStringLiteral("O valor recebido é inferior ao valor da venda !");
    // Each row prepares a fresh state and gives the refusal expected, or none when Confirm must
    // pass. The first two fix the tolerance: a gap of 0,004 is forgiven and one of 0,01 is not.
    const std::vector<Caso> casos = {
        {"0,004 short passes", [&](TEstadoDelivery& e) { paga(e, kCredito, 49.996); }, {}},
        {"0,01 short is refused", [&](TEstadoDelivery& e) { paga(e, kCredito, 49.99); }, inferior},
        {"change without a cash line", [&](TEstadoDelivery& e) { paga(e, kCredito, 60); },
         QStringLiteral("O valor recebido é superior ao valor da venda !")},
        {"change above the cash line",
         [&](TEstadoDelivery& e) {
             // 65 received for 50 needs a change of 15, more than the 5 in cash, so it is refused
             // even though a cash line exists.
             paga(e, kDinheiro, 5);
             paga(e, kCredito, 60);
         },
         QStringLiteral("Não é possivel devolver troco pois o valor recebido em dinheiro é insuficiente !")},
        {"two cash amounts",
         [&](TEstadoDelivery& e) {
             // The two cash amounts stay as separate lines, unlike the on-credit ones below. Their
             // 60 leaves a change of 10, which cash covers.
             paga(e, kDinheiro, 20);
             paga(e, kDinheiro, 40);
             EXPECT_EQ(e.parcelas.size(), 2);
         },
         {}},
        {"on credit typed twice is one line",
         [&](TEstadoDelivery& e) {
             // Repeated on-credit amounts are merged, here 20 and 30 into one line of 50, so the
             // account is charged through a single line.
             paga(e, kFiado, 20);
             paga(e, kFiado, 30);
             EXPECT_EQ(e.parcelas.size(), 1);
             EXPECT_EQ(e.parcelas[0].id_conta, 9);
         },
         {}},
        {"credit limit",
         [&](TEstadoDelivery& e) {
             // The limit is lowered after the state was loaded, so the check has to read the
             // customer's figures again. With a balance of 0 and a limit of 10, the 50 is refused.
             TestDatabase::Exec("UPDATE clientes SET limite_credito = 10, saldo_atual = 0 WHERE cli_001 = 5");
             paga(e, kFiado, 50);
         },
         QStringLiteral("O cliente RICARDO ALVES não possui saldo suficente!\r\nSaldo: R$ 0,00\r\nLimite: R$ 10,00")},
        {"store credit",
         [&](TEstadoDelivery& e) { paga(e, kVale, 50); },
         QStringLiteral("O cliente RICARDO ALVES não possui saldo em créditos suficiente:\r\n\r\nCréditos Disponíveis: "
                        "R$ 30,00\r\nValor da Venda: R$ 50,00")},
        {"own order discount without justification",
         [&](TEstadoDelivery& e) {
             dm().FDadosEmpresa.ControlaJustificativaDesconto = true;
             e.desconto = 5;
             // The discount must be applied through the engine to bring the total down to 45.
             // Otherwise the 45 paid would fall short and another refusal would come up.
             TFechamentoDelivery::DescontoValor(e);
             paga(e, kCredito, 45);
         },
         QStringLiteral("Informe a Justificativa Obrigatória do Desconto !")},
        {"marketplace order discount without justification",
         [&](TEstadoDelivery& e) {
             dm().FDadosEmpresa.ControlaJustificativaDesconto = true;
             // A filled reference is what marks the order as a marketplace one here. The discount
             // is the same as in the case before, yet no justification is asked.
             e.referencia = QStringLiteral("X1");
             e.desconto = 5;
             TFechamentoDelivery::DescontoValor(e);
             paga(e, kCredito, 45);
         },
         {}},
        {"an invalid CPF on a visible screen",
         [&](TEstadoDelivery& e) {
             // The amount is paid in full, so the document is the only thing left to refuse. Its
             // digits are 11122233344, which fail the CPF check.
             e.edCPF = QStringLiteral("111.222.333-44");
             paga(e, kCredito, 50);
         },
         QStringLiteral("CPF/CNPJ inválido !\r\n\r\nInforme um Documento válido ou deixe o campo em Branco.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cases change the customer's limit, the company's setting and the intent rows. All are
        // put back before each one, so a case can be added or moved without affecting the rest.
        TestDatabase::Exec("UPDATE clientes SET limite_credito = 100, saldo_atual = 0, credito = 30 WHERE cli_001 = 5");
        TestDatabase::Exec("DELETE FROM venda_pag_antecipado");
        dm().FDadosEmpresa.ControlaJustificativaDesconto = false;
        TEstadoDelivery e = estado();
        dialogs.Clear();
        c.prepara(e);
        const bool ok = TFechamentoDelivery::Confirma(e, acoes());
        EXPECT_EQ(ok, c.texto.isEmpty());
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(dialogs.LastText(), c.texto);
            // A refusal has to come before anything is saved, so not even part of the payment
            // intent may be found.
            EXPECT_EQ(n("SELECT count(*) FROM venda_pag_antecipado"), 0);
        } else {
            EXPECT_GT(n("SELECT count(*) FROM venda_pag_antecipado"), 0);
        }
    }
}

TEST_F(FechamentoDeliveryTest, EntryModeRewritesTheIntentAndMarksTheKitchenOrKeepsTheOldIntent) {
    pagamento(kPedido, kPix, 50);
    {
        TEstadoDelivery e = estado();
        TAcoesDelivery a = acoes();
        // Marco is called with the name of each step the engine reaches. Throwing at
        // "intencao_excluida" imitates a connection lost in the middle of the save, when the old
        // intent must still be recoverable.
        a.Marco = [](const char* m) {
            if (QByteArray(m) == "intencao_excluida") throw Exception(QStringLiteral("queda da conexão"));
        };
        // The answer is queued first because RemoveParcela asks its question during the call.
        dialogs.Answer(6);
        ASSERT_TRUE(TFechamentoDelivery::RemoveParcela(e, 0));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Deseja excluir a Forma de Pagamento \"PIX\" ?"));
        paga(e, kDinheiro, 50);
        EXPECT_THROW(TFechamentoDelivery::Confirma(e, a), Exception);
        // The Pix line was removed and cash added in memory, but the failed save must leave the
        // stored intent as it was: method 4 with 50. Deleting and rewriting therefore have to
        // succeed or fail together.
        EXPECT_EQ(t("SELECT string_agg(id_formapgto || ':' || valor::numeric(10,2), ',') FROM venda_pag_antecipado"),
                  QStringLiteral("4:50.00"));
        // The marks on the items belong to the same save, so none may remain from the failed
        // attempt.
        EXPECT_EQ(n("SELECT count(*) FROM vendaitem WHERE ven_001 = 500 AND ite_011 = 'S'"), 0);
    }
    TEstadoDelivery e = estado();
    // Loading brought the stored Pix line back. It is dropped here, and the paid amount must be
    // computed again or the order would still count as fully paid.
    e.parcelas.clear();
    TFechamentoDelivery::CalculaValorPago(e);
    paga(e, kDinheiro, 20);
    // Calls the engine directly, since paga() would use the loaded name "VISA" and leave the note
    // empty, while both a description and a note are to be checked.
    TFechamentoDelivery::insereParcela(e, kCredito, QStringLiteral("Crédito Visa"), false, false, false,
                                       QStringLiteral("NSU9"), 30);
    e.edCPF = QStringLiteral("529.982.247-25");
    e.FIsTelaEmModoInsert = true;
    ASSERT_TRUE(TFechamentoDelivery::Confirma(e, acoes()));
    // The new rows replace the Pix one, in the order they were typed. Cash has no note, so an
    // empty place remains between its two colons.
    EXPECT_EQ(t("SELECT string_agg(id_formapgto || ':' || valor::numeric(10,2) || ':' || COALESCE(observacao, '') || ':' || "
                "descricao_integracao, ',' ORDER BY id_venda_pag_antecipado) FROM venda_pag_antecipado"),
              QStringLiteral("1:20.00::DINHEIRO,2:30.00:NSU9:Crédito Visa"));
    EXPECT_EQ(n("SELECT count(*) FROM vendaitem WHERE ven_001 = 500 AND ite_011 = 'S'"), 2);
    // The amount paid, the CPF with its punctuation as typed, and the open shift are stored on the
    // order itself.
    EXPECT_EQ(campo(kPedido, "ven_009::numeric(10,2), cpf_cliente, id_caixa_abertura"),
              QStringLiteral("50.00|529.982.247-25|1"));
    EXPECT_EQ(impressoes, (QList<int>{int(delivery::TImpressaoDelivery::idViaCaixa)}));
    // Taking the intent is not a settlement: no closing row may exist yet.
    EXPECT_EQ(n("SELECT count(*) FROM encerravenda"), 0);
}

TEST_F(FechamentoDeliveryTest, SettlementTakesTheChangeOffTheFirstCashLine) {
    TEstadoDelivery e = estado(true);
    // 60 received for 50 leaves 10 of change. The first line of 20 is recorded as 10 with 10 of
    // change and the second keeps its 40, so the net amounts add up to 50.
    paga(e, kDinheiro, 20);
    paga(e, kDinheiro, 40);
    ASSERT_TRUE(TFechamentoDelivery::Confirma(e, acoes()));
    EXPECT_EQ(t("SELECT string_agg(ite_003::numeric(10,2) || '/' || troco_dinheiro::numeric(10,2), ',' ORDER BY ite_001) "
                "FROM encerravendaitem"),
              QStringLiteral("10.00/10.00,40.00/0.00"));
    // The cash movements carry the amounts after the change, matching the closing lines, so the
    // drawer gains 50 and not 60.
    EXPECT_EQ(t("SELECT string_agg(valor::numeric(10,2)::text, ',' ORDER BY item) FROM caixaitem WHERE id_venda = 500"),
              QStringLiteral("10.00,40.00"));
    EXPECT_EQ(campo(kPedido, "sit_001, status_integracao, numero_cupom > 0, usu_001_3"), QStringLiteral("1|FINALIZADO|t|7"));
    // One stock movement is expected for each of the order's two items.
    EXPECT_EQ(n("SELECT count(*) FROM movimentoestoque WHERE id_venda = 500"), 2);
    EXPECT_EQ(n("SELECT count(*) FROM vendaitem WHERE ven_001 = 500 AND ite_012 = 'S'"), 2);
    EXPECT_EQ(perguntasFiscais, 0);  // TIPO_CUPOM 2
    // A second Confirm finds the order closed and writes nothing more.
    TEstadoDelivery de_novo = estado(true);
    // Gives the second attempt the first one's items, so it has something to settle and the
    // refusal is down to the order being closed already.
    de_novo.itens = e.itens;
    paga(de_novo, kDinheiro, 50);
    EXPECT_FALSE(TFechamentoDelivery::Confirma(de_novo, acoes()));
    EXPECT_EQ(n("SELECT count(*) FROM encerravenda"), 1);
}

TEST_F(FechamentoDeliveryTest, OnCreditSettlementWritesInstalmentsAndDebitsTheAccountOnce) {
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    // The first attempt fails at the document and the second succeeds on the same state, which
    // shows whether a failure leaves debts behind that the retry would double.
    emissor.modo = Emissor::Modo::Falha;
    escolha = true;
    TEstadoDelivery e = estado(true);
    paga(e, kFiado, 50);
    EXPECT_FALSE(TFechamentoDelivery::Confirma(e, acoes()));
    // The flag stays in the state after the failure, and a later Confirm on that state takes it
    // into account.
    EXPECT_TRUE(e.FIsFalhouCupomFiscal);
    EXPECT_EQ(n("SELECT count(*) FROM movimentocontacliente"), 0);
    EXPECT_EQ(n("SELECT count(*) FROM creceber"), 0);
    emissor.modo = Emissor::Modo::Sucesso;
    ASSERT_TRUE(TFechamentoDelivery::Confirma(e, acoes()));
    // Each instalment carries its own 25 and the full 50 of the sale in valor_nota.
    EXPECT_EQ(t("SELECT string_agg(documento || '=' || valor::numeric(10,2) || '/' || valor_nota::numeric(10,2), ',' "
                "ORDER BY documento) FROM creceber WHERE id_venda = 500"),
              QStringLiteral("500/1=25.00/50.00,500/2=25.00/50.00"));
    // There is a single debit for the whole 50, not one for each instalment. A balance going from
    // 0 to -50 shows that a debt is kept as a negative number.
    EXPECT_EQ(n("SELECT count(*) FROM movimentocontacliente WHERE id_cliente = 5"), 1);
    EXPECT_DOUBLE_EQ(numero("SELECT saldo_atual FROM clientes WHERE cli_001 = 5"), -50);
}

TEST_F(FechamentoDeliveryTest, FiscalChoiceByTheSettings) {
    // One combination of station setting, payment method and earlier failure, with what must
    // follow: whether the cashier is asked, and whether the NFC-e is sent.
    struct Caso {
        const char* nome;
        int tipoCupom;
        int forma;
        bool falhouAntes;
        bool pergunta;
        bool emite;
    };
    // TIPO_CUPOM decides first: at 2 neither the method nor an earlier failure brings up a
    // document. At 1 a fiscal method sends without asking, while cash or an earlier failure leaves
    // the decision to the cashier.
    const std::vector<Caso> casos = {
        {"no fiscal document from this screen", 2, kOnline, true, false, false},
        {"cash only asks", 1, kDinheiro, false, true, true},
        {"a fiscal method issues without asking", 1, kOnline, false, false, true},
        {"a fiscal method on a SAT station issues nothing", 0, kOnline, false, false, false},
        {"a failed attempt asks even with a fiscal method", 1, kOnline, true, true, true},
    };
    escolha = true;  // the choice, when shown, is "NFCE"
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The order is settled in every case, so its closing, cash and stock rows are emptied and
        // its status put back to 6 before the next.
        TestDatabase::Truncate({"encerravenda", "encerravendaitem", "caixaitem", "movimentoestoque"});
        TestDatabase::Exec("UPDATE venda SET sit_001 = 6 WHERE ven_001 = 500");
        TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), c.tipoCupom);
        emissor.chamadas.clear();
        // A successful send in an earlier case marked the document as stored. Left set, the next
        // case would load it and not send, which would look like a wrong fiscal choice.
        emissor.armazenado = false;
        perguntasFiscais = 0;
        TEstadoDelivery e = estado(true);
        // Set after loading, since estado() returns a new state that has no memory of earlier
        // attempts.
        e.FIsFalhouCupomFiscal = c.falhouAntes;
        paga(e, c.forma, 50);
        dialogs.Clear();
        ASSERT_TRUE(TFechamentoDelivery::Confirma(e, acoes()));
        EXPECT_EQ(perguntasFiscais, c.pergunta ? 1 : 0);
        // Only the normal send is looked for. The settlement itself must succeed in every row,
        // with or without a document.
        EXPECT_EQ(emissor.chamadas.contains(QStringLiteral("doEnviaNFCeNormal")), c.emite);
    }
}

TEST_F(FechamentoDeliveryTest, NoInternetSwitchesToContingencyAndOfflineTextsGoOn) {
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    // With no connection the engine must not try the normal send: it turns contingency on by
    // itself and issues the document offline.
    internet = false;
    GravaBooleanXML(QStringLiteral("PRE_FECHAMENTODELIVERYCKIMPCUPOM"), false, TServicosMenu::ArquivoCFG());
    TEstadoDelivery e = estado(true);
    paga(e, kOnline, 50);
    dialogs.Answer(6);  // the two copies of an offline NFC-e
    ASSERT_TRUE(TFechamentoDelivery::Confirma(e, acoes()));
    // The switch is saved in the station's settings, going from 0 to 1, and so lasts beyond this
    // sale. That is why the second half of the test sets it back to 0.
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0), 1);
    EXPECT_EQ(TConfigIni::LeString(QStringLiteral("NFCE"), QStringLiteral("JUSTIFICATIVA"), QString()),
              QStringLiteral("PROBLEMAS TÉCNICOS COM A INTERNET DO ESTABELECIMENTO"));
    // Only the first two calls are compared, as printing may add more after them. The document has
    // to be built with type 1 before it is sent offline.
    EXPECT_EQ(emissor.chamadas.mid(0, 2), (QStringList{QStringLiteral("doVendaToNFCe 1"), QStringLiteral("doEnviarNFCeOffLine")}));
    EXPECT_TRUE(textos().contains(QStringLiteral("A legislação exige 2 vias impressas para NFC-e OFFLINE.\r\n\r\n"
                                                 "Deseja imprimir as 2 vias do Cupom Fiscal ?")));

    // An error saying "offline ativada" in any letter case settles too.
    TConfigIni::GravaInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0);
    // With the connection and the normal mode restored, the offline outcome now comes from the
    // emitter's error text and not from the check made beforehand.
    internet = true;
    TestDatabase::Truncate({"encerravenda", "encerravendaitem", "caixaitem", "movimentoestoque"});
    TestDatabase::Exec("UPDATE venda SET sit_001 = 6 WHERE ven_001 = 500");
    emissor.modo = Emissor::Modo::Offline;
    emissor.armazenado = false;
    GravaBooleanXML(QStringLiteral("PRE_FECHAMENTODELIVERYCKIMPCUPOM"), true, TServicosMenu::ArquivoCFG());
    e = estado(true);
    paga(e, kOnline, 50);
    ASSERT_TRUE(TFechamentoDelivery::Confirma(e, acoes()));
    // Status 1 shows that this error counts as an issued document, whereas the message of a plain
    // refusal would leave the order at 6.
    EXPECT_EQ(campo(kPedido, "sit_001"), QStringLiteral("1"));
}

TEST_F(FechamentoDeliveryTest, RefusedNFCeLeavesNothingAndTheRetrySettlesOnce) {
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    emissor.modo = Emissor::Modo::Falha;
    escolha = true;
    TEstadoDelivery e = estado(true);
    paga(e, kOnline, 50);
    EXPECT_FALSE(TFechamentoDelivery::Confirma(e, acoes()));
    EXPECT_EQ(emissor.encerramentosVistos, 1);  // the document reads the closing inside the transaction
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("Erro ao enviar NFC-e [Venda 500]"));
    // The refused document has to be removed too, because undoing the sale's own rows is not
    // enough for a clean retry.
    EXPECT_TRUE(emissor.chamadas.contains(QStringLiteral("doExcluiNFCe")));
    // The closing row was seen during the send, so finding these tables empty now means that the
    // whole settlement was undone.
    for (const char* tabela : {"encerravenda", "encerravendaitem", "caixaitem", "movimentoestoque", "creceber"})
        EXPECT_EQ(n(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabela))), 0) << tabela;
    // The order is still in transit and has no coupon number, so the failed attempt has not used
    // one up on it.
    EXPECT_EQ(campo(kPedido, "sit_001, COALESCE(numero_cupom, 0)"), QStringLiteral("6|0"));

    // The next Confirm asks the fiscal choice again and settles once.
    emissor.modo = Emissor::Modo::Sucesso;
    // The counter is cleared because this method would not ask on a first attempt. One question
    // now proves that the failure flag brought it up.
    perguntasFiscais = 0;
    ASSERT_TRUE(TFechamentoDelivery::Confirma(e, acoes()));
    EXPECT_EQ(perguntasFiscais, 1);
    // One closing and two stock movements: nothing of the failed attempt was added to the retry.
    EXPECT_EQ(n("SELECT count(*) FROM encerravenda"), 1);
    EXPECT_EQ(n("SELECT count(*) FROM movimentoestoque"), 2);

    // A retry over a document the engine already stored loads it and never sends it again.
    TestDatabase::Truncate({"encerravenda", "encerravendaitem", "caixaitem", "movimentoestoque"});
    // Rows are emptied and the order reopened while the emitter still reports a stored document.
    // This stands for a sale whose document was issued but whose settlement did not remain in the
    // database.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 6 WHERE ven_001 = 500");
    emissor.chamadas.clear();
    e = estado(true);
    paga(e, kOnline, 50);
    ASSERT_TRUE(TFechamentoDelivery::Confirma(e, acoes()));
    EXPECT_TRUE(emissor.chamadas.contains(QStringLiteral("carrega armazenado")));
    // Sending again would issue a second document for one sale, so the stored one must be loaded
    // in its place.
    EXPECT_FALSE(emissor.chamadas.contains(QStringLiteral("doEnviaNFCeNormal")));
}

// ---- finalizing ----

TEST_F(FechamentoDeliveryTest, FinalizeNeedsACourierForADeliveryOnly) {
    delivery::TPedidoFinaliza p = delivery::TFinalizaDelivery::Carrega(kPedido);
    ASSERT_TRUE(p.carregado);
    // SetUp gives the order no courier, and the refusal is shown as a dialog as well as returned.
    EXPECT_FALSE(delivery::TFinalizaDelivery::VerificaEntregador(p));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não foi informado o entregador !"));
    // Only the loaded copy is changed, which is enough: the check looks at the record it is given.
    p.b_taxa_entrega = false;  // a pick-up order finalizes without courier
    EXPECT_TRUE(delivery::TFinalizaDelivery::VerificaEntregador(p));
}

TEST_F(FechamentoDeliveryTest, BulkFinalizationSkipsOnCreditAndEmptyOrdersAndCapsCash) {
    entregador(40, QStringLiteral("PAULO MOTOBOY"));
    // 60 in cash was promised for an order of 50. In bulk nobody types what was received, so the
    // last line is cut down and no change is recorded.
    pagamento(kPedido, kDinheiro, 20);
    pagamento(kPedido, kDinheiro, 40);
    pedido(501, 6, kCliente, true, QString(), 5, 1, 30);  // on credit: stays open and is listed
    linha(501, 1, 1, 1, 30);
    pagamento(501, kFiado, 30);
    pedido(502, 6, kCliente, true, QString(), 5, 1, 30);  // no payment: skipped without a word
    linha(502, 1, 1, 1, 30);
    pedido(503, 8, kCliente, true, QString(), 5, 1, 30);  // in process
    linha(503, 1, 2, 1, 30);
    pagamento(503, kPix, 30);
    clienteDelivery(6, QStringLiteral("OUTRA EMPRESA"), QStringLiteral("1199"), 0, 4, 2);
    pedido(504, 6, 6, true, QString(), 5, 2, 30);  // another company's
    linha(504, 1, 1, 1, 30, 4, 2);
    TestDatabase::Exec("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor) VALUES (504, 2, 4, 30)");

    QList<int> progresso;
    // With false, only orders in transit are taken. The callback folds its two numbers into one,
    // so 13, 23 and 33 mean 1, 2 and 3 of 3: orders 500, 501 and 502. Skipped orders advance the
    // progress too.
    delivery::TResultadoLote r =
        delivery::TFinalizaDelivery::doFinalizarPedidos(false, 40, [&](int n, int total) { progresso << n * 10 + total; });
    EXPECT_EQ(r.finalizados, 1);
    // Only 501 is reported. 502, having no payment, must not be mentioned even though it also
    // stays open.
    EXPECT_EQ(r.naoFinalizados, QStringLiteral("Pedido: 501 - RICARDO ALVES\r\n"));
    EXPECT_EQ(progresso, (QList<int>{13, 23, 33}));
    // The cash is capped in typing order: 20 is kept whole and the 40 becomes the 30 still
    // missing. Settling on the payment screen would instead take the change off the first line.
    EXPECT_EQ(t("SELECT string_agg(ite_003::numeric(10,2)::text, ',' ORDER BY ite_001) FROM encerravendaitem"),
              QStringLiteral("20.00,30.00"));
    EXPECT_EQ(t("SELECT string_agg(valor::numeric(10,2)::text, ',' ORDER BY item) FROM caixaitem WHERE id_venda = 500"),
              QStringLiteral("20.00,30.00"));
    // The batch also gives the chosen courier to an order that had none and ties it to the open
    // shift.
    EXPECT_EQ(campo(kPedido, "sit_001, id_entregador, status_integracao, id_caixa_abertura"),
              QStringLiteral("1|40|FINALIZADO|1"));
    EXPECT_EQ(n("SELECT count(*) FROM movimentoestoque WHERE id_venda = 500"), 2);
    EXPECT_EQ(campo(501, "sit_001"), QStringLiteral("6"));
    EXPECT_EQ(campo(502, "sit_001"), QStringLiteral("6"));
    EXPECT_EQ(campo(503, "sit_001"), QStringLiteral("8"));
    EXPECT_EQ(campo(504, "sit_001", 2), QStringLiteral("6"));

    // With true, orders in process are included, so 503 is now closed straight from 8. 501 and 502
    // are visited again without success, and company 2's order stays out.
    r = delivery::TFinalizaDelivery::doFinalizarPedidos(true, 40);
    EXPECT_EQ(r.finalizados, 1);
    EXPECT_EQ(campo(503, "sit_001"), QStringLiteral("1"));
    EXPECT_EQ(campo(504, "sit_001", 2), QStringLiteral("6"));
}

// What a finalization left of an order and its customer's store credit, without its keys.
QString rastroFinalizacao(int venda, int cliente) {
    // Joins the traces into one comparable text. Customers are reduced to a comparison and the
    // order number in the note becomes "#", so two different orders can match. A group without
    // rows is NULL and concat_ws drops it, which is why an open order shows only credit, order and
    // stock count.
    return TestDatabase::Scalar(
               QStringLiteral(
                   "SELECT concat_ws(' | ', "
                   "(SELECT string_agg(concat_ws(':', id_formapgto, valor::numeric(10,2), tipo_movimento, classificacao, "
                   "antecipado, item_encerravenda, COALESCE(id_creceber, 0)), ',' ORDER BY item_encerravenda) "
                   "FROM caixaitem WHERE id_empresa = 1 AND id_venda = %1), "
                   "(SELECT string_agg(concat_ws(':', i.ite_001, i.ite_003::numeric(10,2), i.id_formapgto, "
                   "i.troco_dinheiro::numeric(10,2)), ',' ORDER BY i.ite_001) FROM encerravendaitem i "
                   "JOIN encerravenda e ON e.enc_001 = i.enc_001 WHERE e.emp_001 = 1 AND e.ven_001 = %1), "
                   "(SELECT string_agg(concat_ws(':', enc_003::numeric(10,2), enc_006::numeric(10,2), "
                   "enc_007::numeric(10,2), for_001, sit_001), ',') FROM encerravenda WHERE emp_001 = 1 AND ven_001 = %1), "
                   "(SELECT string_agg(concat_ws(':', id_cliente = %2, valor::numeric(10,2), tipo_movimento, "
                   "replace(sp_byteatostr(observacao), '%1', '#'), lancamento_manual), ',' ORDER BY id) "
                   "FROM movimentocontacliente WHERE id_empresa = 1 AND id_venda = %1), "
                   "(SELECT credito::numeric(10,2) FROM clientes WHERE emp_001 = 1 AND cli_001 = %2), "
                   "(SELECT concat_ws(':', sit_001, COALESCE(ven_007, 0)::numeric(10,2), COALESCE(ven_008, 0)::numeric(10,2), "
                   "ven_009::numeric(10,2), cli_001 = %2, COALESCE(numero_cupom, 0) > 0) FROM venda "
                   "WHERE emp_001 = 1 AND ven_001 = %1), "
                   "(SELECT count(*) FROM movimentoestoque WHERE id_venda = %1))")
                   .arg(venda)
                   .arg(cliente))
        .toString();
}

// An order paid 30,00 with store credit and 20,00 in cash leaves the same rows finalized alone
// and in bulk: the credit is taken once, with its movement.
TEST_F(FechamentoDeliveryTest, BulkAndSingleFinalizationTakeStoreCreditAlike) {
    // Customer 6 has exactly the 30 that is needed, like the customer of order 500. Customer 7 has
    // 10 and cannot pay the store credit line.
    cliente(6, 0, 100, true, 30, "JOANA SILVA");
    cliente(7, 0, 100, true, 10, "PEDRO SOUZA");
    for (const auto& [pedidoId, clienteId] : {std::pair{kPedido, kCliente}, std::pair{510, 6}, std::pair{520, 7}}) {
        // Order 500 already exists from SetUp. The other two are given the same value and items,
        // so that any difference in the traces comes from how they were finalized.
        if (pedidoId != kPedido) {
            pedido(pedidoId, 6, clienteId, true, QString(), 5, 1, 50);
            linha(pedidoId, 1, 1, 1, 30);
            linha(pedidoId, 2, 2, 2, 20);
        }
        pagamento(pedidoId, kVale, 30);
        pagamento(pedidoId, kDinheiro, 20);
    }
    // Order 500 alone, through its payment screen.
    TEstadoDelivery e = estado(true);
    // No payment is typed here: the two stored lines are loaded as the payment, which is the same
    // source the batch works from.
    ASSERT_EQ(e.parcelas.size(), 2);
    ASSERT_TRUE(TFechamentoDelivery::Confirma(e, acoes()));
    // 510 and 520 in bulk: 520's customer has 10,00 of the 30,00.
    const delivery::TResultadoLote r = delivery::TFinalizaDelivery::doFinalizarPedidos(false, 40);
    // Only 510 counts: 500 was closed above and 520 lacks credit. The missing credit goes to a
    // list of its own, leaving the on-credit list empty.
    EXPECT_EQ(r.finalizados, 1);
    EXPECT_EQ(r.naoFinalizados, QString());
    EXPECT_EQ(r.semCredito, QStringLiteral("Pedido: 520 - PEDRO SOUZA\r\n"));

    const QString sozinho = rastroFinalizacao(kPedido, kCliente);
    EXPECT_EQ(rastroFinalizacao(510, 6), sozinho);
    // Comparing the two orders would not notice an error made by both, so the text is also spelled
    // out: 30 by store credit and 20 in cash, one credit movement of 30, a credit of 0,00 left and
    // two stock movements.
    EXPECT_EQ(sozinho, QStringLiteral("6:30.00:E:V:f:1:0,1:20.00:E:V:f:2:0 | 1:30.00:6:0.00,2:20.00:1:0.00 | "
                                      "50.00:0.00:0.00:6:1 | t:30.00:S:VENDA: #:t | 0.00 | 1:0.00:0.00:50.00:t:t | 2"));
    // 520 stays open with nothing written and its customer's credit untouched.
    EXPECT_EQ(rastroFinalizacao(520, 7), QStringLiteral("10.00 | 6:0.00:0.00:50.00:t:f | 0"));
    // When only the store credit list is filled, the title names the reason and the text is the
    // bare list. With both lists, the reason moves from the title to a heading above each.
    EXPECT_EQ(delivery::TFinalizaDelivery::TituloNaoFinalizados(r), QStringLiteral("Pedidos não Finalizados [VALE CRÉDITO] !"));
    EXPECT_EQ(delivery::TFinalizaDelivery::TextoNaoFinalizados(r), r.semCredito);
    // Works on a copy, so the batch's own result keeps its empty on-credit list.
    delivery::TResultadoLote ambos = r;
    ambos.naoFinalizados = QStringLiteral("Pedido: 501 - RICARDO ALVES\r\n");
    EXPECT_EQ(delivery::TFinalizaDelivery::TituloNaoFinalizados(ambos), QStringLiteral("Pedidos não Finalizados !"));
    EXPECT_EQ(delivery::TFinalizaDelivery::TextoNaoFinalizados(ambos),
              QStringLiteral("[FIADO]\r\nPedido: 501 - RICARDO ALVES\r\n\r\n[VALE CRÉDITO]\r\nPedido: 520 - PEDRO SOUZA\r\n"));
}

// ---- screens ----

TEST_F(FechamentoDeliveryTest, PaymentScreenTakesLinesByKeysAndMenus) {
    // Opened with false, the form takes the payment intent and does not settle.
    delivery::TfrmControleDeliveryFechamento f(nullptr, kPedido, false);
    f.Mostra();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Delivery - Fechamento"));
    EXPECT_TRUE(f.lblSemPagamentos->isVisibleTo(&f));
    f.edValor->setText(QStringLiteral("10,00"));
    // The letter works as a shortcut even while the amount box has the focus. It pays the 10
    // typed, after which the box offers the remaining 40.
    QTest::keyClick(f.edValor, Qt::Key_A);
    EXPECT_EQ(f.edValor->text(), QStringLiteral("40,00"));  // the letter paid, it is no text
    f.edValor->setText(QStringLiteral("15,00"));
    // Here the key goes to the form and not to the box, and the shortcut has to work from there as
    // well.
    QTest::keyClick(&f, Qt::Key_D);
    f.pmCredito->actions().at(1)->trigger();  // Visa, for what remains
    ASSERT_EQ(f.grdPagamentos->rowCount(), 3);
    EXPECT_EQ(f.grdPagamentos->item(2, 0)->text(), QStringLiteral("Crédito Visa"));
    // 50 less 10 and 15 leaves 25, the amount the menu entry takes without anything being typed.
    EXPECT_EQ(f.grdPagamentos->item(2, 1)->text(), QStringLiteral("25,00"));
    EXPECT_EQ(f.grdPagamentos->item(0, 2)->text(), QStringLiteral("[ DEL ]"));
    EXPECT_FALSE(f.lblSemPagamentos->isVisibleTo(&f));
    EXPECT_FALSE(f.btDinheiro->isEnabled());
    EXPECT_EQ(f.lblRestante->text(), QStringLiteral("0,00"));
    QTest::keyClick(&f, Qt::Key_A);  // disabled: no line
    EXPECT_EQ(f.grdPagamentos->rowCount(), 3);
    // Enter on the amount with nothing left closes nothing: "Confirma" takes the next Enter.
    f.edValor->setFocus();
    QTest::keyClick(f.edValor, Qt::Key_Return);
    EXPECT_EQ(f.Tag, 0);
    // Moving the focus is what makes a second Enter confirm, so an Enter meant for the amount
    // cannot close the screen by accident.
    EXPECT_EQ(f.focusWidget(), f.btConfirma);
    // The CPF box takes digits only.
    f.edtCPF->setFocus();
    QTest::keyClicks(f.edtCPF, QStringLiteral("52x9"));
    // The box already held the customer's 52998224725. The digits 5, 2 and 9 are added at its end
    // and the "x" is dropped.
    EXPECT_EQ(f.edtCPF->text(), QStringLiteral("52998224725529"));
    // Enter on the CPF box, empty or holding a valid CPF, moves to "Confirma" and closes nothing;
    // the Enter given to "Confirma" closes.
    for (const char* cpf : {"", "52998224725"}) {
        SCOPED_TRACE(cpf);
        f.edtCPF->setText(QString::fromLatin1(cpf));
        // Qt reports the main Enter key and the one on the numeric keypad as different keys, so
        // both are pressed.
        for (const int tecla : {Qt::Key_Return, Qt::Key_Enter}) {
            f.edtCPF->setFocus();
            QTest::keyClick(f.edtCPF, Qt::Key(tecla));
            EXPECT_EQ(f.Tag, 0);
            EXPECT_EQ(f.focusWidget(), f.btConfirma);
        }
    }
    // The three lines have lived only on the screen so far. The intent is written by the
    // confirmation, not as lines are added.
    EXPECT_EQ(n("SELECT count(*) FROM venda_pag_antecipado WHERE id_venda = 500"), 0);
    f.edtCPF->clear();
    QTest::keyClick(f.btConfirma, Qt::Key_Return);
    // Tag tells the caller how the screen ended: 0 while nothing has been confirmed and 1 once it
    // has.
    EXPECT_EQ(f.Tag, 1);
    EXPECT_EQ(n("SELECT count(*) FROM venda_pag_antecipado WHERE id_venda = 500"), 3);
}

// The delivery checkout, taking the payment intent and concluding the order, and the
// finalization screen on the screens a till has: no scrolling, every caption whole, nothing out
// of the window or over another control.
TEST_F(FechamentoDeliveryTest, CheckoutCaptionsAreWholeOnTheTillsScreens) {
    entregador(40, QStringLiteral("PAULO MOTOBOY"));
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), false);
    // Under a parent with a style sheet (the delivery board has one) Qt draws the form's font with
    // its last fallback, DejaVu Sans, the widest.
    QWidget quadro;
    quadro.setStyleSheet(QStringLiteral("#pnConteudo QLabel { color: white; }"));
    // Both screen sizes are tried because captions and layout may fit the wider one and still
    // overflow the narrower.
    for (const QSize tela : {QSize(1024, 768), QSize(1366, 768)}) {
        for (const bool concluir : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(tela.width()).arg(tela.height()).arg(concluir).toStdString());
            // The form lives on the stack although it has a parent. It is destroyed at the end of
            // each round, before "quadro", and takes itself off the parent's list, so it is not
            // deleted twice.
            delivery::TfrmControleDeliveryFechamento f(&quadro, kPedido, concluir);
            // Returns a description of each fault found, so an empty list means the form fits. The
            // list is joined into the failure message to show every fault at once.
            const QStringList faltas = FaltasNaTela(&f, tela);
            EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(f.btDinheiro->isVisible());
            EXPECT_EQ(f.grdPagamentos->horizontalHeaderItem(0)->text(), QStringLiteral("Forma de pagamento"));
            f.done(0);
        }
        SCOPED_TRACE("finalization");
        // This form is built without the styled parent, so it is measured with its own font.
        delivery::TfrmControleDeliveryFinaliza f(nullptr, kPedido);
        const QStringList faltas = FaltasNaTela(&f, tela);
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
        f.done(0);
    }
}

TEST_F(FechamentoDeliveryTest, FinalizeScreenSettlesThroughItsHiddenClosingAndShowsItsCpfRefusal) {
    // The courier must be in the table before the form is built for findData(40) to find an entry
    // to select.
    entregador(40, QStringLiteral("PAULO MOTOBOY"));
    pagamento(kPedido, kDinheiro, 50);
    // The station's open shift, whatever the terminal.
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), false);
    delivery::TfrmControleDeliveryFinaliza f(nullptr, kPedido);
    // Replaces only the delivery printing of the inner closing form. The rest of its actions stay
    // as the screen set them up, so the settlement itself is exercised.
    f.frmFechamento->acoes.ImprimeDelivery = [](delivery::TImpressaoDelivery, bool, const TEstadoDelivery&) {};
    f.btConfirmaClick();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não foi informado o entregador !"));
    f.cmbEntregador->setCurrentIndex(f.cmbEntregador->findData(40));
    // The CPF belongs to the inner form, which is not shown. Its refusal must still reach the user
    // and stop the outer screen, leaving Tag at 0 and the order at status 6.
    f.frmFechamento->edtCPF->setText(QStringLiteral("11122233344"));
    f.btConfirmaClick();
    EXPECT_EQ(dialogs.LastText(),
              QStringLiteral("CPF/CNPJ inválido !\r\n\r\nInforme um Documento válido ou deixe o campo em Branco."));
    EXPECT_EQ(f.Tag, 0);
    EXPECT_EQ(campo(kPedido, "sit_001"), QStringLiteral("6"));
    // An empty CPF is accepted, so the same form can be confirmed after the refusal, with the
    // courier chosen earlier still in place.
    f.frmFechamento->edtCPF->clear();
    f.btConfirmaClick();
    EXPECT_EQ(f.Tag, 1);
    // The order had never been dispatched, so finalizing must fill in the departure time as well
    // as the delivery time and the courier.
    EXPECT_EQ(campo(kPedido, "sit_001, id_entregador, data_entrega IS NOT NULL, data_saida IS NOT NULL"),
              QStringLiteral("1|40|t|t"));
}

// ---- report copies ----

TEST_F(FechamentoDeliveryTest, ReceiptCopiesByDeliveryOrPickUpAndTheirPrinters) {
    QStringList saidas;
    // Diverts finished reports into a list in place of a printer. The handler is global and
    // captures a local variable, so it is taken off at the end of the test, before that variable
    // goes away.
    caixa::SetSaidaRelatorio([&](const Relatorio::TRelatorio& r, bool preview, const QString&) {
        saidas << r.Nome() + (preview ? QStringLiteral(" (preview)") : QString());
    });
    TEstadoDelivery e = estado();
    EXPECT_EQ(delivery::TRelatoriosDelivery::TextoQtdePedido(e), QStringLiteral("1º Pedido via ZUNFO"));
    delivery::TRelatoriosDelivery::ImprimirRelatorio(e, true, true, false);
    GravaBooleanXML(QStringLiteral("IMPRIMI_PEDIDO_COZINHA"), true, TServicosMenu::ArquivoCFG());
    delivery::TRelatoriosDelivery::ImprimirRelatorio(e, false, true, true);
    // Two calls produce three full copies. Since the list holds names only, the count is what
    // shows the additional one, and no name may carry the preview mark.
    EXPECT_EQ(saidas, (QStringList{QStringLiteral("Pedido delivery"), QStringLiteral("Pedido delivery"),
                                   QStringLiteral("Pedido delivery")}));
    // A pick-up prints the reduced copy, and on the cashier's printer only when asked.
    saidas.clear();
    TestDatabase::Exec("UPDATE venda SET b_taxa_entrega = false, integracao = 'IFOOD', contador_pedido = 0 WHERE ven_001 = 500");
    e = estado();
    // With the day's counter at 0 the text leaves the ordinal out and names just the platform.
    EXPECT_EQ(delivery::TRelatoriosDelivery::TextoQtdePedido(e), QStringLiteral("Pedido via IFOOD"));
    TConfigIni::GravaBoolean(QStringLiteral("DELIVERY"), QStringLiteral("IMPRIMI_VIA_REDUZIDA_CAIXA"), false);
    delivery::TRelatoriosDelivery::ImprimirRelatorio(e, false, true, false);
    // With the setting off, a pick-up prints nothing on the cashier's printer. The same call a few
    // lines below, with the setting on, prints one reduced copy.
    EXPECT_TRUE(saidas.isEmpty());
    TConfigIni::GravaBoolean(QStringLiteral("DELIVERY"), QStringLiteral("IMPRIMI_VIA_REDUZIDA_CAIXA"), true);
    delivery::TRelatoriosDelivery::ImprimirRelatorio(e, false, true, false);
    EXPECT_EQ(saidas, QStringList{QStringLiteral("Pedido delivery reduzido")});
    // Building the report without sending it anywhere shows that it can be laid out into at least
    // one page.
    auto r = delivery::TRelatoriosDelivery::PreparaPedido(e, false);
    EXPECT_GE(r->Paginas(), 1);
    // A marketplace line of the default product prints the platform's description.
    TestDatabase::Exec("UPDATE materiais SET produto_padrao = true WHERE mat_001 = 2");
    TestDatabase::Exec("UPDATE vendaitem SET descricao_integracao = 'X-BURGUER DA CASA' WHERE ven_001 = 500 AND ite_001 = 2");
    const Relatorio::TTabela itens = vendas::TRecibosFechamento::TabelaItens(kPedido, false, false);
    ASSERT_EQ(itens.Linhas.size(), 2);
    // Item 1 is the control: its product is not the default one, so it keeps the registered name
    // while item 2 takes the platform's text.
    EXPECT_EQ(itens.Linhas[0][0].toString(), QStringLiteral("PRODUTO 1"));
    EXPECT_EQ(itens.Linhas[1][0].toString(), QStringLiteral("X-BURGUER DA CASA"));
    // The option is kept in a configuration file and would carry over into later tests if it
    // stayed on.
    GravaBooleanXML(QStringLiteral("IMPRIMI_PEDIDO_COZINHA"), false, TServicosMenu::ArquivoCFG());
    caixa::SetSaidaRelatorio({});
}

}  // namespace
}  // namespace zunfo::test
