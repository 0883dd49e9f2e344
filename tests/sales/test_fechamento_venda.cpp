// The closing of a counter or PDV sale against the real database: the refusals (nothing
// written), a whole closing with every row, the fiscal decision, a failed, offline and
// pending NFC-e, the prints' order, two stations on one sale and a station dying half-way.
#include "FechamentoFixture.h"

#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uMovimentoCaixa.h"
#include "core/uNumeracaoVenda.h"
#include "core/uSessao.h"
#include "sales/uRecibosFechamento.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>
#include <csignal>

namespace zunfo::test {
namespace {

using vendas::TEstadoFechamento;
using vendas::TFechamentoVenda;

// A NULL operand makes a whole SQL || expression NULL, which arrives here as an empty string. That
// is why the queries below wrap optional columns such as nsu, bandeira and ite_012 in COALESCE.
QString texto(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }
// A NULL result converts to 0, so an expected value of 0 does not by itself prove that a row
// exists.
double num(const QString& sql) { return TestDatabase::Scalar(sql).toDouble(); }

// ---- refusals ----

struct Recusa {
    // Shown through SCOPED_TRACE and also compared in the loop to pick the two cases that check
    // the focused field, so renaming a case means changing those comparisons too.
    const char* nome;
    // Receives a state freshly loaded from the open sale and the module with default company
    // settings. It may also change the database, but only the customer's saldo_atual and credito
    // are put back after the case.
    std::function<void(TEstadoFechamento&, Tdm&)> prepara;
    QString texto;  // empty: a refusal without a message of its own
};

// Each case breaks one rule on the same open sale of 100,00. A snapshot from retrato() taken
// before the case must equal the one taken after Confirma returns false, and nothing may have been
// printed.
TEST_F(FechamentoTest, EachRefusalShowsItsTextAndWritesNothing) {
    dialogs.AllowNotices();
    const QList<Recusa> casos = {
        {"desconto sem autorizacao",
         [](TEstadoFechamento& e, Tdm& d) {
             // Discount control is on with 0 percent allowed, so any discount exceeds it. The
             // payment of 90 matches 100 less the discount of 10, which leaves the authorisation
             // as the reason to refuse.
             d.FDadosEmpresa.ControlaDesconto = true;
             d.FDadosEmpresa.PercentualDesconto = 0;
             e.tipo_desconto = vendas::TDescontoAcrescimo::dsDescontoValor;
             e.deconto_acrescimo = 10;
             paga(e, {{kDinheiro, 90}});
         },
         QString()},
        {"justificativa obrigatoria",
         [](TEstadoFechamento& e, Tdm& d) {
             // The 90 paid again covers the discounted total, so the refusal comes from the empty
             // justification and not from a shortfall.
             d.FDadosEmpresa.ControlaJustificativaDesconto = true;
             e.tipo_desconto = vendas::TDescontoAcrescimo::dsDescontoValor;
             e.deconto_acrescimo = 10;
             paga(e, {{kDinheiro, 90}});
         },
         QStringLiteral("Informe a Justificativa Obrigatória do Desconto !")},
        {"desconto nao permitido",
         [](TEstadoFechamento& e, Tdm&) {
             // 5 percent of 100,00 leaves 95,00, exactly what is paid. The amounts are in order
             // and the sale's own discount permission is what refuses.
             e.bPermiteDesconto = false;
             e.tipo_desconto = vendas::TDescontoAcrescimo::dsDescontoPercentual;
             e.deconto_acrescimo = 5;
             paga(e, {{kDinheiro, 95}});
         },
         QStringLiteral("Não é permitido desconto na venda !")},
        {"falta um centavo",
         [](TEstadoFechamento& e, Tdm&) { paga(e, {{kDinheiro, 99.99}}); },
         QStringLiteral("O valor recebido é inferior ao valor da venda !")},
        {"troco sem dinheiro",
         [](TEstadoFechamento& e, Tdm&) { paga(e, {{kCartao, 120}}); },
         QStringLiteral("O valor recebido é superior ao valor da venda !")},
        {"troco acima do dinheiro",
         [](TEstadoFechamento& e, Tdm&) { paga(e, {{kDinheiro, 5}, {kCartao, 110}}); },
         QStringLiteral("Não é possivel devolver troco pois o valor recebido em dinheiro é insuficiente !")},
        {"forma repetida sem TEF",
         [](TEstadoFechamento& e, Tdm&) { paga(e, {{kCartao, 50}, {kCartao, 50}}); },
         QStringLiteral("Forma de pagamento informada mais de uma vez !")},
        {"valor sem forma",
         [](TEstadoFechamento& e, Tdm&) { paga(e, {{kDinheiro, 50}, {0, 50}}); },
         QStringLiteral("Forma de pagamento não informada !")},
        {"fiado sem conta",
         [](TEstadoFechamento& e, Tdm&) {
             // A customer is set so that the credit sale has someone to charge; what is left to
             // refuse is the payment method without an account.
             e.cli_001 = kCliente;
             paga(e, {{kFiadoSemConta, 100}});
         },
         QStringLiteral("Não existe uma \"Conta\" configurada para forma de pagamento Fiado !")},
        {"limite do cliente",
         [](TEstadoFechamento& e, Tdm&) {
             e.cli_001 = kCliente;
             e.nome_cliente = QStringLiteral("MARIA");
             // Debt is a negative balance. With -450 and a limit of 500 the customer has 50 left,
             // less than the 100 asked.
             TestDatabase::Exec("UPDATE clientes SET saldo_atual = -450 WHERE cli_001 = 5");
             paga(e, {{kFiado, 100}});
         },
         QStringLiteral("O cliente MARIA não possui saldo suficiente!\r\nSaldo: -R$ 450,00\r\nLimite: R$ 500,00")},
        {"credito insuficiente",
         [](TEstadoFechamento& e, Tdm&) {
             e.cli_001 = kCliente;
             e.nome_cliente = QStringLiteral("MARIA");
             // The loop gives the customer 80,00 of store credit before each case, so 100,00 falls
             // short by 20,00 and the message quotes both amounts.
             paga(e, {{kCredito, 100}});
         },
         QStringLiteral("O cliente MARIA não possui saldo em créditos suficiente:\r\n\r\nCréditos Disponíveis: R$ "
                        "80,00\r\nValor da Venda: R$ 100,00")},
        {"sem credito",
         [](TEstadoFechamento& e, Tdm&) {
             e.cli_001 = kCliente;
             e.nome_cliente = QStringLiteral("MARIA");
             // With no credit at all a shorter message is expected, without the available amount
             // and the sale value of the case above.
             TestDatabase::Exec("UPDATE clientes SET credito = 0 WHERE cli_001 = 5");
             paga(e, {{kCredito, 100}});
         },
         QStringLiteral("O cliente MARIA não possui saldo em créditos !")},
    };
    // The order inside the loop matters: reset the customer and settings, take the snapshot,
    // prepare the case, recalculate, confirm, undo the case's own customer changes, then compare.
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.nome);
        // This runs before the snapshot so that both snapshots are taken with the same balance and
        // credit.
        TestDatabase::Exec("UPDATE clientes SET saldo_atual = 0, credito = 80 WHERE cli_001 = 5");
        // The discount cases switch on company controls in the shared module; without this reset
        // they would also apply to the cases that follow.
        modulo->FDadosEmpresa = TEmpresa();
        const QString antes = retrato();
        TEstadoFechamento e = estado();
        c.prepara(e, *modulo);
        // The case has just changed the discount and the payments, so discount, total, remainder
        // and change are worked out again before Confirma.
        TFechamentoVenda::CalculaValorPago(e, false);
        QStringList focos;
        auto a = acoes();
        // Only the copy of the actions is changed, so the fixture's own set stays as it is for the
        // next case.
        a.Foca = [&](const QString& campo) { focos << campo; };
        // Empties the last text. Otherwise the case that expects no message would see the text
        // left by an earlier one.
        dialogs.Clear();
        EXPECT_FALSE(TFechamentoVenda::Confirma(e, a));
        EXPECT_EQ(dialogs.LastText(), c.texto);
        if (!c.texto.isEmpty()) EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
        if (std::string(c.nome) == "valor sem forma") EXPECT_EQ(focos, QStringList{QStringLiteral("cbFormaPgto2")});
        // Here the second line repeats the method of the first, and it is the repeated line, not
        // the first one, that gets the focus.
        if (std::string(c.nome) == "forma repetida sem TEF") EXPECT_EQ(focos, QStringList{QStringLiteral("cbFormaPgto2")});
        // The limit and credit cases update the customer themselves. Putting the values back keeps
        // those updates from showing up as a difference in the snapshot.
        TestDatabase::Exec("UPDATE clientes SET saldo_atual = 0, credito = 80 WHERE cli_001 = 5");
        EXPECT_EQ(retrato(), antes);
        EXPECT_TRUE(impressoes.isEmpty());
    }
}

TEST_F(FechamentoTest, AShortfallThatRoundsToZeroPassesAndTheSameMethodTwicePassesWithCardIntegration) {
    TEstadoFechamento e = estado();
    // 100,00 less 99,996 is 0,004, which rounds to 0,00 and passes. The refusal table has the
    // other side of the edge: 99,99 leaves a full cent and is refused.
    paga(e, {{kDinheiro, 99.996}});
    EXPECT_TRUE(TFechamentoVenda::Confirma(e, acoes()));
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);

    // Status 0 makes the sale open again so that the same sale can be confirmed a second time.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 0 WHERE ven_001 = 10");
    // The same two card lines of 50,00 are refused in the table above with this setting off. With
    // card integration on, two lines of one method are accepted.
    TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), true);
    TEstadoFechamento f = estado();
    paga(f, {{kCartao, 50}, {kCartao, 50}});
    EXPECT_TRUE(TFechamentoVenda::Confirma(f, acoes())) << dialogs.LastText().toStdString();
}

// ---- a whole closing ----

TEST_F(FechamentoTest, CashWithChangeCardOnLineTwoAndThreeInstalmentsWriteEveryRowInOrder) {
    TEstadoFechamento e = estado();
    e.cli_001 = kCliente;
    e.nome_cliente = QStringLiteral("MARIA");
    e.cpf_cliente = QStringLiteral("52998224725");
    paga(e, {{kDinheiro, 60}, {kCartao, 20}, {kFiado, 30}});
    auto tef = std::make_shared<Sistema::Beans::TPagamento>();
    tef->Rede = QStringLiteral("REDE X");
    tef->RedeCnpj = QStringLiteral("01425787000104");
    tef->NumeroAutorizacao = QStringLiteral("NSU777");
    tef->CodigoAutorizacao = QStringLiteral("AUT9");
    tef->Bandeira = QStringLiteral("VISA");
    tef->Taxa = 0.6;
    // The net value is the 20,00 of the card line less the fee of 0,60.
    tef->ValorLiquido = 19.4;
    // The index counts from 0, so position 1 belongs to the second payment line, the card, which
    // the tables store as item 2.
    e.fRespostaTEF[1] = tef;
    TConfigIni::GravaBoolean(QStringLiteral("BALCAO"), QStringLiteral("IMPRIME_REVISAO"), true);
    TConfigIni::GravaBoolean(QStringLiteral("BALCAO"), QStringLiteral("IMPRESSAO_COZINHA"), true);
    e.bUtilizaGaveta = true;
    // With this on, the print names expected at the end carry "fila"; the tests that leave it off
    // expect the plain names.
    modulo->FDadosEmpresa.ModoEscpos = true;

    ASSERT_TRUE(TFechamentoVenda::Confirma(e, acoes())) << dialogs.LastText().toStdString();

    // Header and lines: the change kept out of the cash line.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM encerravenda WHERE ven_001 = 10").toInt(), 1);
    // The casts to numeric fix the number of decimals and the ORDER BY inside string_agg fixes the
    // sequence; the comparison as one string depends on both.
    EXPECT_EQ(texto("SELECT string_agg(ite_001 || ':' || id_formapgto || ':' || ite_003::numeric(10,2), ',' ORDER BY ite_001) "
                    "FROM encerravendaitem"),
              QStringLiteral("1:1:50.00,2:2:20.00,3:3:30.00"));
    // One cash entry per payment, the card data on the card's own entry only.
    EXPECT_EQ(texto("SELECT string_agg(item_encerravenda || ':' || id_formapgto || ':' || valor::numeric(10,2) || ':' || "
                    "COALESCE(nsu, '') || ':' || COALESCE(bandeira, '') || ':' || taxa::numeric(6,2) || ':' || "
                    "valor_liquido::numeric(10,2) || ':' || classificacao || tipo_movimento, ',' ORDER BY item) "
                    "FROM caixaitem WHERE id_caixa = 1"),
              QStringLiteral("1:1:50.00:::0.00:0.00:VE,2:2:20.00:NSU777:VISA:0.60:19.40:VE,3:3:30.00:::0.00:0.00:VE"));
    // Receivables and the customer's debit.
    EXPECT_EQ(texto("SELECT string_agg(documento || ':' || valor::numeric(10,2) || ':' || id_conta || ':' || id_situacao, ',' "
                    "ORDER BY data_vencimento) FROM creceber WHERE id_venda = 10"),
              QStringLiteral("10-1:10.00:9:4,10-2:10.00:9:4,10-3:10.00:9:4"));
    // The three receivables of 10,00 are one debt to the customer: the balance goes from 0 to -30,
    // not down by the whole sale of 100,00.
    EXPECT_DOUBLE_EQ(num("SELECT saldo_atual FROM clientes WHERE cli_001 = 5"), -30);
    // One outgoing movement covers the 30,00, however many instalments it is split into.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movimentocontacliente WHERE id_venda = 10 AND tipo_movimento = 'S'").toInt(), 1);
    // Stock and the finished sale.
    EXPECT_EQ(texto("SELECT string_agg(mat_001 || ':' || mat_016::numeric(10,0), ',' ORDER BY mat_001) FROM materiais"),
              QStringLiteral("1:98,2:99"));
    EXPECT_EQ(texto("SELECT sit_001 || ':' || numero_cupom || ':' || cpf_cliente || ':' || cli_001 || ':' || usu_001_3 "
                    "FROM venda WHERE ven_001 = 10"),
              QStringLiteral("1:1:52998224725:5:7"));
    // Both lines of the sale carry the paid mark once it is closed.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vendaitem WHERE ven_001 = 10 AND ite_012 = 'S'").toInt(), 2);
    // Receipt rows as handed over, then the prints in their order, after the commit.
    ASSERT_EQ(e.cdsParcelasPagamentos.size(), 3);
    // The receipt shows the 60,00 the customer handed over, while the closing line and the cash
    // entry hold 50,00 after the change.
    EXPECT_DOUBLE_EQ(e.cdsParcelasPagamentos[0].valor, 60);
    EXPECT_EQ(impressoes, (QStringList{"Venda fila", "Revisao fila", "Cozinha fila", "Gaveta"}));
    // The coupon number is also written back into the caller's state and must match the one stored
    // in the sale row.
    EXPECT_EQ(e.numero_cupom, 1);
}

TEST_F(FechamentoTest, StoreCreditIsTakenFromTheCustomerAndAskedToPrint) {
    TEstadoFechamento e = estado();
    e.cli_001 = kCliente;
    e.nome_cliente = QStringLiteral("MARIA");
    // 70,00 of the 80,00 in store credit is used, which leaves 10,00; cash pays the other 30,00.
    paga(e, {{kCredito, 70}, {kDinheiro, 30}});
    // The answer is queued before Confirma because the question comes up while it runs. With this
    // answer the credit balance is among the prints.
    dialogs.Answer(6);  // "Deseja imprimir o Saldo dos Créditos ?"
    ASSERT_TRUE(TFechamentoVenda::Confirma(e, acoes())) << dialogs.LastText().toStdString();
    EXPECT_DOUBLE_EQ(num("SELECT credito FROM clientes WHERE cli_001 = 5"), 10);
    // observacao is stored as bytes, so it has to be decoded to UTF-8 text before it can be joined
    // with the amount.
    EXPECT_EQ(texto("SELECT convert_from(observacao, 'UTF8') || ':' || valor::numeric(10,2) FROM movimentocontacliente "
                    "WHERE id_venda = 10"),
              QStringLiteral("VENDA: 10:70.00"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Deseja imprimir o Saldo dos Créditos ?"));
    EXPECT_EQ(impressoes, (QStringList{"Venda", "SaldoCreditos"}));
}

TEST_F(FechamentoTest, TwoCashLinesWithChangeReduceOnlyTheLastAndATotalOfZeroNeedsNoPayment) {
    TEstadoFechamento e = estado();
    // A second non-credit method with sfi_codigo 1, so that the sale can have two cash lines
    // without repeating a method, which would be refused.
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado, sit_001) "
                       "VALUES (7, 1, 'DINHEIRO 2', 1, false, 4)");
    // The state was loaded before the insert, so the methods must be read again for number 7 to be
    // known.
    vendas::TFechamentoVenda::CarregaFormas(e);
    // 40 and 70 make 110, which gives 10,00 of change. The last cash line alone absorbs it and is
    // booked as 60,00; the first stays at 40,00.
    paga(e, {{kDinheiro, 40}, {7, 70}});
    ASSERT_TRUE(TFechamentoVenda::Confirma(e, acoes())) << dialogs.LastText().toStdString();
    EXPECT_EQ(texto("SELECT string_agg(valor::numeric(10,2)::text, ',' ORDER BY item) FROM caixaitem"),
              QStringLiteral("40.00,60.00"));
    // The sum shows that the change is recorded once across the two lines: 10,00, not 20,00.
    EXPECT_DOUBLE_EQ(num("SELECT SUM(COALESCE(troco_dinheiro, 0)) FROM encerravendaitem"), 10);

    // Reopens the sale with its header amounts at zero; the next statement does the same for the
    // line prices, so that header and lines agree on a total of 0,00.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 0, ven_009 = 0, ven_007 = 0, ven_008 = 0 WHERE ven_001 = 10");
    TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 4, ite_005 = 0 WHERE ven_001 = 10");
    TEstadoFechamento z = estado();
    // Guards the second half: with any other total, the confirmation below would be testing an
    // unpaid sale.
    ASSERT_DOUBLE_EQ(z.valor_total_venda, 0);
    paga(z, {});
    // A method is chosen but its amount stays 0. A sale of zero closes without any money being
    // received.
    z.cod_pag[0] = kDinheiro;
    EXPECT_TRUE(TFechamentoVenda::Confirma(z, acoes())) << dialogs.LastText().toStdString();
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);
}

// ---- prints ----

TEST_F(FechamentoTest, PrintsFollowTheChannelsOrder) {
    for (const char* s : {"IMPRESSAO_SEGUNDA_VIA_CAIXA", "IMPRIME_REVISAO", "IMPRESSAO_COZINHA", "IMPRIME_VALE_PRODUTO"})
        TConfigIni::GravaBoolean(QStringLiteral("BALCAO"), QLatin1String(s), true);
    // The counter and the PDV read their print switches from separate sections. The four BALCAO
    // switches above do not reach channel P, where the voucher needs this one.
    TConfigIni::GravaBoolean(QStringLiteral("PDV"), QStringLiteral("IMPRIME_VALE_PRODUTO"), true);
    struct Caso {
        const char* canal;
        bool pergunta;  // print without asking off, answered "no"
        QStringList esperado;
    };
    // Answering "no" drops just the sale receipt from the list; the other prints do not depend on
    // that question and keep their order.
    const QList<Caso> casos = {
        {"B", false, {"Venda", "SegundaVia", "Revisao", "Cozinha", "ValeProduto", "PainelSenha"}},
        {"B", true, {"SegundaVia", "Revisao", "Cozinha", "ValeProduto", "PainelSenha"}},
        {"P", false, {"Venda", "ValeProduto"}},
        {"P", true, {"ValeProduto"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.canal) + (c.pergunta ? " pergunta" : ""));
        // Every case starts from an empty set of records, rebuilt with the shift, customer and
        // products first and the sale last, in the channel under test.
        limpa();
        cadastrosBasicos();
        caixa(1);
        cliente(kCliente, 0, 500, true, 80, "MARIA");
        produto({1, QStringLiteral("1"), 1, 100});
        produto({2, QStringLiteral("2"), 1, 100});
        vendaAberta(c.canal);
        TEstadoFechamento e = estado();
        e.bUtilizaPainelSenha = std::string(c.canal) == "B";
        // With this off, the closing asks before it prints the sale receipt.
        e.ckImprimirCupom = !c.pergunta;
        paga(e, {{kDinheiro, 100}});
        impressoes.clear();
        // An answer is queued just for the cases in which the question will be asked.
        if (c.pergunta) dialogs.Answer(2);
        ASSERT_TRUE(TFechamentoVenda::Confirma(e, acoes())) << dialogs.LastText().toStdString();
        EXPECT_EQ(impressoes, c.esperado);
    }
}

TEST_F(FechamentoTest, AFailingPrintIsShownWithItsTitleAndTheSaleStaysClosed) {
    TConfigIni::GravaBoolean(QStringLiteral("BALCAO"), QStringLiteral("IMPRIME_REVISAO"), true);
    TEstadoFechamento e = estado();
    paga(e, {{kDinheiro, 100}});
    auto a = acoes();
    // Replaces the recording action with one that fails for the review print and lets every other
    // print through.
    a.Imprime = [](vendas::TImpressaoFechamento tipo, bool, const TEstadoFechamento&) {
        if (tipo == vendas::TImpressaoFechamento::ifRevisao) throw Exception(QStringLiteral("[DoImprimeRevisao] sem papel"));
    };
    dialogs.AllowNotices();
    // The prints come after the commit, so an exception from one is shown to the user but can
    // neither undo the sale nor turn the result into false.
    ASSERT_TRUE(TFechamentoVenda::Confirma(e, a));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO DE IMPRESSÃO REVISÃO"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("[DoImprimeRevisao] sem papel"));
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);
}

// ---- fiscal decision ----

TEST_F(FechamentoTest, FiscalDecisionTable) {
    // The fields from emiteFiscal to cpf are the input. escolha is what the operator answers if
    // asked, pergunta tells whether the question must appear and nfce whether a document must be
    // sent.
    struct Caso {
        const char* nome;
        bool emiteFiscal;
        bool falhou;
        int forma;
        bool soFiscal;
        const char* cpf;
        // true picks the NFC-e and false the plain receipt; an empty value stands for closing the
        // question without choosing.
        std::optional<bool> escolha;
        bool pergunta;
        bool nfce;
    };
    // A fiscal method, the fiscal-only setting or a CPF each lead to a document without a
    // question; with none of them the operator is asked. After an earlier failure the question
    // comes back even though the method and the CPF would both have skipped it.
    const QList<Caso> casos = {
        {"sem fiscal", false, false, kDinheiro, false, "", false, false, false},
        {"forma gera fiscal", true, false, kFiscal, false, "", false, false, true},
        {"so emite fiscal", true, false, kDinheiro, true, "", false, false, true},
        {"cpf informado", true, false, kDinheiro, false, "52998224725", false, false, true},
        {"perguntado recibo", true, false, kDinheiro, false, "", false, true, false},
        {"perguntado NFC-e", true, false, kDinheiro, false, "", true, true, true},
        {"depois de falha", true, true, kFiscal, false, "52998224725", true, true, true},
    };
    // The tests here that drive the NFC-e set this to 1 before they confirm.
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The previous case closed this sale, so the sale and its lines go back to their open
        // status before the state is loaded again.
        TestDatabase::Exec("UPDATE venda SET sit_001 = 0 WHERE ven_001 = 10");
        TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 4 WHERE ven_001 = 10");
        TConfigIni::GravaBoolean(QStringLiteral("EMPRESA"), QStringLiteral("IMPRIME_CUPOM_FISCAL"), c.soFiscal);
        TEstadoFechamento e = estado();
        e.bEmiteFiscal = c.emiteFiscal;
        e.FIsFalhouCupomFiscal = c.falhou;
        e.cpf_cliente = QString::fromLatin1(c.cpf);
        paga(e, {{c.forma, 100}});
        // Calls and questions pile up in the fixture; without clearing them, a case would pass or
        // fail on what an earlier one left behind.
        emissor.chamadas.clear();
        perguntasFiscais.clear();
        escolhaFiscal = c.escolha;
        ASSERT_TRUE(TFechamentoVenda::Confirma(e, acoes())) << dialogs.LastText().toStdString();
        EXPECT_EQ(!perguntasFiscais.isEmpty(), c.pergunta);
        EXPECT_EQ(emissor.chamadas.contains(QStringLiteral("doEnviaNFCeNormal")), c.nfce);
        if (c.nfce) EXPECT_EQ(emissor.linhasVistas, 1) << "the document reads the closing rows";
    }
    // On credit with a CPF is asked; closing the choice without one writes nothing.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 0 WHERE ven_001 = 10");
    // Removes the rows of the closings above so that the snapshot that follows describes a sale
    // with no closing rows.
    TestDatabase::Exec("DELETE FROM encerravendaitem; DELETE FROM encerravenda; DELETE FROM caixaitem");
    const QString antes = retrato();
    TEstadoFechamento e = estado();
    e.bEmiteFiscal = true;
    e.cli_001 = kCliente;
    e.cpf_cliente = QStringLiteral("52998224725");
    paga(e, {{kFiado, 100}});
    perguntasFiscais.clear();
    // The operator closes the question without choosing. This counts as giving up: Confirma
    // returns false and the snapshot must not change.
    escolhaFiscal = std::nullopt;
    EXPECT_FALSE(TFechamentoVenda::Confirma(e, acoes()));
    EXPECT_EQ(perguntasFiscais.size(), 1);
    EXPECT_EQ(retrato(), antes);
}

TEST_F(FechamentoTest, OfflineSwitchWritesItsSettingsAndComesBackOnline) {
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    TEstadoFechamento e = estado();
    e.bEmiteFiscal = true;
    e.cpf_cliente = QStringLiteral("52998224725");
    paga(e, {{kDinheiro, 100}});
    // Makes the connection check fail, which is what moves the closing to offline sending.
    internet = false;
    ASSERT_TRUE(TFechamentoVenda::Confirma(e, acoes())) << dialogs.LastText().toStdString();
    // The setting reads 0 when absent, so 1 shows that the closing itself stored the switch to
    // offline.
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0), 1);
    EXPECT_EQ(TConfigIni::LeString(QStringLiteral("NFCE"), QStringLiteral("JUSTIFICATIVA"), QString()),
              QStringLiteral("PROBLEMAS TÉCNICOS COM A INTERNET DO ESTABELECIMENTO"));
    // The time is that of the run and cannot be compared with a fixed text, so the test checks
    // that it parses in the expected format.
    EXPECT_TRUE(QDateTime::fromString(TConfigIni::LeString(QStringLiteral("NFCE"), QStringLiteral("DATA_HORA_JUSTIFICATIVA"),
                                                           QString()),
                                      QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                    .isValid());
    // Offline: built, sent as contingency, two copies printed without asking.
    EXPECT_EQ(emissor.chamadas, (QStringList{"doVendaToNFCe 1", "doEnviarNFCeOffLine", "doConfiguraImpressao",
                                             "ImprimeNFCe consumidor", "ImprimeNFCe estabelecimento"}));

    TestDatabase::Exec("UPDATE venda SET sit_001 = 0 WHERE ven_001 = 10");
    TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 4 WHERE ven_001 = 10");
    // TIPO_ENVIO is still 1 from the first half. With this setting on and the connection back, the
    // next closing is expected to return it to 0 before sending.
    TConfigIni::GravaBoolean(QStringLiteral("NFCE"), QStringLiteral("EMITE_ONLINE_AUTOMATICAMENTE"), true);
    internet = true;
    emissor.chamadas.clear();
    TEstadoFechamento f = estado();
    f.bEmiteFiscal = true;
    f.cpf_cliente = QStringLiteral("52998224725");
    paga(f, {{kDinheiro, 100}});
    ASSERT_TRUE(TFechamentoVenda::Confirma(f, acoes()));
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0), 0);
    // The first call is the normal online sending, so the return to online happens before the
    // document goes out and not after it.
    EXPECT_EQ(emissor.chamadas.value(0), QStringLiteral("doEnviaNFCeNormal"));
}

TEST_F(FechamentoTest, AFailedNFCeLeavesEveryTableAsBeforeAndTheNextConfirmationAsks) {
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    // Dating the sale yesterday makes the confirmation give it a number of the current day. That
    // number is the one thing that outlives the failed closing.
    TestDatabase::Exec("UPDATE venda SET ven_004 = localtimestamp - interval '1 day' WHERE ven_001 = 10");
    const QString antes = retrato();
    TEstadoFechamento e = estado();
    e.bEmiteFiscal = true;
    // Asks for a non-fiscal copy, which is expected to print even though the document fails and
    // the sale stays open.
    e.bImprimeViaNaoFiscal = true;
    e.cli_001 = kCliente;
    paga(e, {{kFiado, 100}});
    // Turns the credit method into one that requires the document, so the first attempt sends it
    // without asking. The methods are read again below because the state was loaded before this
    // change.
    TestDatabase::Exec("UPDATE formapgto SET gera_fiscal = 1 WHERE for_001 = 3");
    vendas::TFechamentoVenda::CarregaFormas(e);
    emissor.modo = EmissorDuplo::Modo::Falha;
    dialogs.AllowNotices();
    EXPECT_FALSE(TFechamentoVenda::Confirma(e, acoes()));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("Erro ao enviar NFC-e [Venda 10]"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Rejeição 539: Duplicidade de NF-e"));
    // Nothing of the closing stays, the customer's balance included; only today's number.
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(valor("SELECT ven_029 FROM venda WHERE ven_001 = 10").toInt(), 1);
    EXPECT_EQ(e.nro_venda, 1);
    // The failure is remembered in the state object. The same object is confirmed again below, and
    // this flag is what brings the question up.
    EXPECT_TRUE(e.FIsFalhouCupomFiscal);
    // The order matters: the sending fails, the status window is closed, and then the rejected
    // document is deleted.
    EXPECT_EQ(emissor.chamadas, (QStringList{"doEnviaNFCeNormal", "FechaStatusEnvio", "doExcluiNFCe"}));
    EXPECT_EQ(impressoes, QStringList{"ViaNaoFiscal"});

    // The next confirmation asks the choice even though the method requires the document.
    emissor.modo = EmissorDuplo::Modo::Sucesso;
    // The operator now picks the plain receipt, so the sale can close without a document.
    escolhaFiscal = false;
    perguntasFiscais.clear();
    ASSERT_TRUE(TFechamentoVenda::Confirma(e, acoes()));
    EXPECT_EQ(perguntasFiscais.size(), 1);
    // A single debit of 100,00. If the failed attempt had left its own debit behind, the balance
    // would be -200.
    EXPECT_DOUBLE_EQ(num("SELECT saldo_atual FROM clientes WHERE cli_001 = 5"), -100);
}

TEST_F(FechamentoTest, OfflineActivatedProceedsAndAPendingDocumentIsKept) {
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    dialogs.AllowNotices();
    TEstadoFechamento e = estado();
    e.bEmiteFiscal = true;
    e.cpf_cliente = QStringLiteral("52998224725");
    paga(e, {{kDinheiro, 100}});
    // The emitter reports that it switched to offline. This is not a failure: the sale closes and
    // the failure flag stays off.
    emissor.modo = EmissorDuplo::Modo::Offline;
    ASSERT_TRUE(TFechamentoVenda::Confirma(e, acoes()));
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);
    EXPECT_FALSE(e.FIsFalhouCupomFiscal);

    TestDatabase::Exec("UPDATE venda SET sit_001 = 0 WHERE ven_001 = 10");
    TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 4 WHERE ven_001 = 10");
    // Undoes what the first half wrote: closing rows, cash entries, stock movements and the coupon
    // and user marks, with the stock back at 100.
    TestDatabase::Exec("DELETE FROM encerravendaitem; DELETE FROM encerravenda; DELETE FROM caixaitem; "
                       "DELETE FROM movimentoestoque; UPDATE materiais SET mat_016 = 100; UPDATE venda SET numero_cupom = NULL, "
                       "usu_001_3 = NULL, dat_001_3 = NULL, dat_001_2 = NULL, usu_001_2 = NULL");
    const QString antes = retrato();
    TEstadoFechamento f = estado();
    f.bEmiteFiscal = true;
    f.cpf_cliente = QStringLiteral("52998224725");
    paga(f, {{kDinheiro, 100}});
    // A pending document may still be authorised later, so the closing is refused but the document
    // must not be deleted as a rejected one is.
    emissor.modo = EmissorDuplo::Modo::Pendente;
    emissor.chamadas.clear();
    EXPECT_FALSE(TFechamentoVenda::Confirma(f, acoes()));
    EXPECT_FALSE(emissor.chamadas.contains(QStringLiteral("doExcluiNFCe")));
    // The document's row stays although the sale is still open, so it survives the undoing of the
    // closing.
    EXPECT_EQ(texto("SELECT venda || ':' || situacao FROM nfce_duplo"), QStringLiteral("10:PENDENTE"));
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 0);
    Q_UNUSED(antes);
}

// ---- two stations ----

TEST_F(FechamentoTest, TwoStationsConfirmingOneSaleOneClosesTheOtherIsRefused) {
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    dialogs.AllowNotices();
    // Makes the emitter stop inside the fiscal call. It signals through dentro that it has arrived
    // and goes on once libera is released.
    emissor.segura();
    bool fechouA = false;
    QThread* a = iniciaEstacao(QStringLiteral("estacao_a"), [&](QSqlDatabase db) {
        // Makes this thread's own connection the main database for the code it calls. A Qt
        // database connection may be used only from the thread that created it.
        TMainDatabaseDaThread conexao(db.connectionName());
        TEstadoFechamento e;
        vendas::TFechamentoVenda::Carrega(e, kVenda, 1);
        vendas::TFechamentoVenda::CarregaFormas(e);
        e.bEmiteFiscal = true;
        e.ckImprimirCupom = true;
        e.cpf_cliente = QStringLiteral("52998224725");
        paga(e, {{kDinheiro, 100}});
        // Station A gets its own actions, which capture nothing, so its thread does not write to
        // the lists that the main thread reads through acoes().
        vendas::TAcoesFechamento ac;
        ac.IsExisteConexaoInternet = [] { return true; };
        ac.Imprime = [](vendas::TImpressaoFechamento, bool, const TEstadoFechamento&) {};
        fechouA = TFechamentoVenda::Confirma(e, ac);
    });
    // From here on, station A is known to be inside the fiscal call with the sale held. Without
    // this wait, B could confirm first and the test would depend on timing.
    ASSERT_TRUE(emissor.dentro.tryAcquire(1, 20000));
    // Station A waits on the tax authority holding the sale. B is refused at once; a third
    // station posts to its own shift and opens a new sale meanwhile.
    TEstadoFechamento b = estado();
    paga(b, {{kDinheiro, 100}});
    EXPECT_FALSE(TFechamentoVenda::Confirma(b, acoes()));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("A venda 10 está sendo encerrada em outra estação !"));
    bool lancou = false;
    emOutraEstacao(QStringLiteral("estacao_c"), [&](QSqlDatabase db) {
        TMainDatabaseDaThread conexao(db.connectionName());
        // If station A's locks reached this far, the statement would fail after three seconds
        // instead of hanging the test; the exception would leave lancou false.
        QSqlQuery(db).exec(QStringLiteral("SET lock_timeout = '3s'"));
        try {
            Sistema::Beans::TCaixaItem c;
            // Shift 2 is another station's; the closing of station A posts to shift 1.
            c.IdCaixa = 2;
            c.Valor = 15;
            c.TipoMovimentacao = QStringLiteral("E");
            c.ClassificacaoMovimento = QStringLiteral("S");
            doInsereCaixaItem(c);
            // The number is reserved inside a transaction of its own, committed while station A is
            // still waiting.
            TTransacao t(db);
            TNumeracaoVenda::doReservaNumerosNovaVenda(1, QStringLiteral("B"), false, 0, db);
            t.Commit();
            lancou = true;
        } catch (const Exception&) {
        }
    });
    EXPECT_TRUE(lancou) << "another station's shift or numbering waited for the fiscal call";
    // Must come before the wait on the thread, because station A cannot finish until the emitter
    // is released.
    emissor.libera.release();
    // Waiting for the thread to end also makes it correct to read fechouA from the main thread.
    a->wait();
    delete a;
    EXPECT_TRUE(fechouA);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM encerravenda").toInt(), 1);
    // Confirming again on B after A closed.
    EXPECT_FALSE(TFechamentoVenda::Confirma(b, acoes()));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("A venda 10 já foi encerrada em outra estação !"));
    // Shift 1 holds the one entry of station A: neither attempt by B posted anything, and the
    // 15,00 of the third station went to shift 2.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM caixaitem WHERE id_caixa = 1").toInt(), 1);
}

// ---- a line committed while the checkout opens ----

// A waiter's line of 25,00 committed at each moment of the counter's closing, from another
// station: it is charged, or the confirmation is refused, or the line is; never does the sale
// close with a line it did not charge.
TEST_F(FechamentoTest, ALineCommittedWhileTheCheckoutOpensIsChargedOrRefused) {
    dialogs.AllowNotices();
    // Declared outside the lambdas because one loads it and the other confirms it, with the
    // waiter's line arriving before, between or during the two steps.
    TEstadoFechamento e;
    // 100,00 of lines, 25,00 more with the waiter's.
    linhaEmCadaMomento({{"before the checkout loads", "fechada 125.00 125.00 125.00", false},
                        {"before its total is stored", "fechada 125.00 125.00 125.00", false},
                        {"after the checkout loaded", "aberta 3 0 0", false},
                        {"transacao", "aberta 3 0 0", false},
                        {"fiscal", "fechada 100.00 100.00 100.00", true}},
                       [] {}, [&] { e = estado(); },
                       [&](const std::function<void(const char*)>& marco) {
                           // 130,00 covers the sale both with and without the waiter's line,
                           // giving 5,00 or 30,00 of change. A refusal therefore cannot come from
                           // a shortfall, only from the lines having changed.
                           paga(e, {{kDinheiro, 130}});
                           auto a = acoes();
                           // Confirma calls this hook as it reaches its named steps, such as
                           // "transacao" and "fiscal", which lets the helper commit the line at
                           // that exact moment.
                           a.Marco = marco;
                           return TFechamentoVenda::Confirma(e, a);
                       });
}

// ---- a station dying half-way ----

TEST_F(FechamentoTest, KilledAtAnyPointTheSaleIsClosedWithEveryRowOrUntouched) {
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    const QString antes = retrato();
    struct Marco {
        const char* nome;
        // True for the steps reached once the commit is done; from then on the sale must be found
        // closed with every row.
        bool fechada;
    };
    // The steps are in the order of the closing, and "commit" is the dividing line: a death at any
    // earlier step must leave nothing behind, the fiscal call and the stock included.
    for (const Marco& m : {Marco{"transacao", false}, Marco{"encerravenda", false}, Marco{"fiscal", false},
                           Marco{"nfce", false}, Marco{"estoque", false}, Marco{"finalizacao", false},
                           Marco{"commit", true}, Marco{"impressao", true}}) {
        SCOPED_TRACE(m.nome);
        mataNoMarco(m.nome);
        // A fatal assertion inside the helper returns from the helper alone, so the loop has to
        // stop by itself.
        if (HasFatalFailure()) return;
        if (m.fechada) {
            EXPECT_EQ(texto("SELECT sit_001 || ':' || numero_cupom FROM venda WHERE ven_001 = 10"), QStringLiteral("1:1"));
            // Three payment lines, three cash entries and three instalments must all be there: a
            // partly written closing would show in one of these counts.
            EXPECT_EQ(valor("SELECT COUNT(*) FROM encerravendaitem").toInt(), 3);
            EXPECT_EQ(valor("SELECT COUNT(*) FROM caixaitem").toInt(), 3);
            EXPECT_EQ(valor("SELECT COUNT(*) FROM creceber").toInt(), 3);
            EXPECT_DOUBLE_EQ(num("SELECT saldo_atual FROM clientes WHERE cli_001 = 5"), -30);
            EXPECT_EQ(texto("SELECT string_agg(mat_016::numeric(10,0)::text, ',' ORDER BY mat_001) FROM materiais"),
                      QStringLiteral("98,99"));
            // A closed sale no longer matches the first snapshot, so the data is built anew. After
            // an unfinished closing this is not needed, since the database is already as it was.
            recomeca();
            vendaAberta();
        } else {
            // The database rolls back the open transaction when the connection of the dead process
            // is lost, so no cleaning up is expected from the station.
            EXPECT_EQ(retrato(), antes);
        }
    }
}

// Counts the statements that write sale lines or the sale row.
class EscritasDaVenda : public IStatementObserver {
public:
    // The observer is a single global slot: it is taken for the lifetime of this object and
    // emptied by the destructor, so two of these must not overlap.
    EscritasDaVenda() { SetStatementObserver(this); }
    ~EscritasDaVenda() override { SetStatementObserver(nullptr); }
    void BeforeStatement(QSqlDatabase&) override {}
    void AfterStatement(const QSqlDatabase&, const QString& sql, const QStringList&, const QVector<QVariant>&,
                        const QString&) override {
        // Runs of spaces and line breaks become one space, so a statement written over several
        // lines still matches the patterns below.
        const QString s = sql.simplified();
        if (s.contains(QLatin1String("UPDATE vendaitem "))) linhas << s.left(120);
        // The space after the name keeps "UPDATE vendaitem" from being counted as a write to the
        // sale row.
        if (s.contains(QLatin1String("UPDATE venda "))) venda << s.left(120);
    }
    // Keeps the start of each statement rather than a count, so that a failing test can show what
    // was written.
    QStringList linhas, venda;
};

TEST_F(FechamentoTest, TheClosingWritesEachLineOnceWithItsCostAndThePaidMark) {
    // Line 1 costs its product, a package part and an add-on; line 2's product moves no stock;
    // line 3 was cancelled. Another company has a sale 10 of its own.
    TestDatabase::Exec("UPDATE materiais SET mat_006 = 3.10, mat_012 = 0.40 WHERE mat_001 = 1");
    TestDatabase::Exec("UPDATE materiais SET mtp_001 = 0, mat_006 = 9 WHERE mat_001 = 2");
    produto({3, QStringLiteral("3"), 1, 100, 1, 1.25, 0});
    pacote(kVenda, 1, 3, 2);
    opcional(8, 0.75);
    opcionalLinha(kVenda, 1, 8, 1);
    // Status 2 makes this a cancelled line. It gets the paid mark with the rest of the sale but no
    // cost.
    linha(kVenda, 3, 1, 1, 0, 2);
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004, dat_001_1, ven_009, ven_029) "
                       "VALUES (10, 2, 0, 'B', localtimestamp, localtimestamp, 50, 42)");
    linha(kVenda, 1, 1, 2, 50, 4, 2);
    // The other company's line starts as not paid, so a statement that matched on the sale number
    // alone would turn it to S and show up in the comparison.
    TestDatabase::Exec("UPDATE vendaitem SET ite_012 = 'N' WHERE emp_001 = 2");

    TEstadoFechamento e = estado();
    paga(e, {{kDinheiro, 100}});
    // Created after the state is loaded and paid, so that only the statements of the confirmation
    // are counted.
    EscritasDaVenda escritas;
    ASSERT_TRUE(TFechamentoVenda::Confirma(e, acoes())) << dialogs.LastText().toStdString();
    // One statement for all the lines, setting cost and paid mark together; a write per line or a
    // separate pass for either would make the list longer.
    EXPECT_EQ(escritas.linhas.size(), 1) << escritas.linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(escritas.venda.size(), 1) << escritas.venda.join(QLatin1Char('\n')).toStdString();

    // By hand: line 1 (3,10 + 0,40) x 2 + 2 x 1,25 + 1 x 0,75 = 10,25; the others keep theirs.
    EXPECT_EQ(texto("SELECT string_agg(emp_001 || ':' || ite_001 || ':' || valor_custo::numeric(10,2) || ':' || "
                    "COALESCE(ite_012, '-'), ',' ORDER BY emp_001, ite_001) FROM vendaitem WHERE ven_001 = 10"),
              QStringLiteral("1:1:10.25:S,1:2:-1.00:S,1:3:-1.00:S,2:1:-1.00:N"));
    // The same by plain SQL over the catalogue: active lines of products that move stock cost
    // product, package parts and add-ons; every line of the closed sale is paid.
    EXPECT_EQ(valor("SELECT count(*) FROM vendaitem i JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = 1 "
                    "WHERE i.emp_001 = 1 AND i.ven_001 = 10 AND (i.ite_012 IS DISTINCT FROM 'S' OR i.valor_custo <> "
                    "CASE WHEN m.mtp_001 = 1 AND i.sit_001 NOT IN (0, 1, 2, 3) THEN "
                    "(m.mat_006 + m.mat_012) * i.ite_002 "
                    "+ COALESCE((SELECT sum(p.quantidade * (pm.mat_006 + pm.mat_012)) FROM vendaitem_pacote p "
                    "JOIN materiais pm ON pm.mat_004 = p.id_registro::text AND pm.emp_001 = 1 "
                    "WHERE p.id_empresa = 1 AND p.id_venda = 10 AND p.id_item = i.ite_001), 0) "
                    "+ COALESCE((SELECT sum(o.quantidade * op.valor_custo) FROM vendaitemopcional o "
                    "JOIN opcional op ON op.id_opcional = o.id_opcional "
                    "WHERE o.id_empresa = 1 AND o.id_venda = 10 AND o.id_vendaitem = i.ite_001), 0) "
                    "ELSE -1 END)")
                  .toInt(),
              0);
    // The company must be part of the filter because both companies have a sale numbered 10.
    EXPECT_EQ(texto("SELECT sit_001 || ':' || numero_cupom FROM venda WHERE ven_001 = 10 AND emp_001 = 1"), QStringLiteral("1:1"));
}

// ---- amounts and receipt rows ----

TEST_F(FechamentoTest, AmountsDiscountChangeAndReceiptRows) {
    TEstadoFechamento e;
    // 10 percent of 33,33 is 3,333, which rounds to 3,33 and leaves exactly 30,00 to pay.
    e.valor_venda = 33.33;
    e.tipo_desconto = vendas::TDescontoAcrescimo::dsDescontoPercentual;
    e.deconto_acrescimo = 10;
    TFechamentoVenda::CalculaValorPago(e, false);
    EXPECT_DOUBLE_EQ(e.desconto, 3.33);
    EXPECT_DOUBLE_EQ(e.valor_total_venda, 30.00);
    EXPECT_DOUBLE_EQ(e.valor_restante, 30.00);

    TEstadoFechamento t;
    t.valor_venda = 42.50;
    // 50,00 for a sale of 42,50 gives 7,50 of change, and the remainder stops at 0 instead of
    // going negative.
    t.valor_pag = {50, 0, 0};
    TFechamentoVenda::CalculaValorPago(t, false);
    EXPECT_DOUBLE_EQ(t.valor_troco, 7.50);
    EXPECT_DOUBLE_EQ(t.valor_restante, 0);
    EXPECT_TRUE(TFechamentoVenda::doAtingiuValorTotal(t));
    // 0,004 is missing, which rounds to nothing, so the total counts as reached. The 42,49 below
    // is a full cent short and does not.
    t.valor_pag = {42.496, 0, 0};
    TFechamentoVenda::CalculaValorPago(t, false);
    EXPECT_TRUE(TFechamentoVenda::doAtingiuValorTotal(t));
    t.valor_pag = {42.49, 0, 0};
    TFechamentoVenda::CalculaValorPago(t, false);
    EXPECT_FALSE(TFechamentoVenda::doAtingiuValorTotal(t));

    TEstadoFechamento a;
    a.valor_venda = 100;
    a.tipo_desconto = vendas::TDescontoAcrescimo::dsAcrescimoPercentual;
    // A surcharge is added to the sale value and kept in valor_tx: 12,5 percent of 100 gives
    // 112,50 to pay.
    a.deconto_acrescimo = 12.5;
    TFechamentoVenda::CalculaValorPago(a, false);
    EXPECT_DOUBLE_EQ(a.valor_tx, 12.5);
    EXPECT_DOUBLE_EQ(a.valor_total_venda, 112.5);

    TEstadoFechamento r;
    EXPECT_TRUE(TFechamentoVenda::insereParcela(r, 1, QStringLiteral("DINHEIRO"), 10, QString(), true, false, false));
    // The second cash amount is added to the existing cash row, 10 + 5 = 15, instead of making a
    // new one.
    EXPECT_TRUE(TFechamentoVenda::insereParcela(r, 1, QStringLiteral("DINHEIRO"), 5, QString(), true, false, false));
    EXPECT_TRUE(TFechamentoVenda::insereParcela(r, 2, QStringLiteral("CARTAO"), 5, QStringLiteral("A1"), false, false, false));
    dialogs.Answer(1);
    // A value of zero is refused with a message and adds no row, so two rows remain: one for cash
    // and one for the card.
    EXPECT_FALSE(TFechamentoVenda::insereParcela(r, 2, QStringLiteral("CARTAO"), 0, QString(), false, false, false));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Valor inválido!"));
    ASSERT_EQ(r.cdsParcelasPagamentos.size(), 2);
    EXPECT_DOUBLE_EQ(r.cdsParcelasPagamentos[0].valor, 15);
}

}  // namespace
}  // namespace zunfo::test
