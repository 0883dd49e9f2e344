// An Anota AI order document into the order model: header, kind, schedule, customer, fees,
// discounts, payments and the line rules (invalid codes, combos, split pizzas, products).
#include "marketplace/anotaai/AnotaAiTeste.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "support/TestDatabase.h"

#include <QTimeZone>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::Integracao::Campos;

namespace {

// Reads order documents through the connector and checks the order model that comes out. Each test
// hands le() the keys it wants changed; le() builds the document, has a new connector parse it and
// returns the order that connector holds, while erroLendo() takes the same path and returns the
// error text. The settings and the product and payment tables are shared state: a test that
// changes them does so before the read that depends on them. A returned order belongs to the
// latest read, so its checks come before the next call to le().
class PedidoAnotaAi : public AnotaAiTeste {
protected:
    // The base set-up runs first, then both permissions are switched on; without them the
    // scheduled and table orders in these tests would be refused with an error and never reach the
    // model.
    void SetUp() override {
        AnotaAiTeste::SetUp();
        TConfigIni::GravaBoolean("ANOTAAI", "HABILITA_AGENDAMENTO", true);
        TConfigIni::GravaBoolean("ANOTAAI", "HABILITA_PEDIDO_MESA", true);
    }
    // The order read from the base order with the keys given.
    TPedido& le(const QJsonObject& aMuda) {
        // The connector is kept in the member because the returned reference leads into its order;
        // a local one would be gone when le() returns. The next call replaces it, so finish with
        // one order before reading another.
        m_conector = conector();
        m_conector->doParseJSONPedido(documento(pedido(QStringLiteral("ord-1"), aMuda)));
        return *m_conector->Pedido();
    }
    // An empty result means the document was read without an error. Only the program's own
    // Exception is caught; another type would escape and fail the test. The text is compared
    // whole, so the tag in front of a message counts too.
    QString erroLendo(const QJsonObject& aMuda) {
        try {
            le(aMuda);
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }
    static QJsonObject comItens(const QJsonArray& aItens) { return {{"items", aItens}}; }

    std::shared_ptr<Integracao::AnotaAi::TIntegracaoAnotaAi> m_conector;
};

// The kind follows from three keys together: type, the table text and the schedule. LOCAL makes a
// table order only when the table text is more than blanks; with "  " it is expected as tpEntrega.
TEST_F(PedidoAnotaAi, HeaderAndKindOfOrder) {
    const QJsonObject agenda{{"date", "2026-12-21T18:20:00"}, {"start", "19:00"}, {"end", "19:40"}};
    const struct {
        const char* nome;
        const char* tipo;
        bool agendado;
        const char* mesa;
        TTipoPedido esperado;
    } casos[] = {
        {"entrega", "DELIVERY", false, "", TTipoPedido::tpEntrega},
        {"retirada", "TAKE", false, "", TTipoPedido::tpRetiradaBalcao},
        {"retirada agendada", "TAKE", true, "", TTipoPedido::tpAgendadoRetirada},
        {"entrega agendada", "DELIVERY", true, "", TTipoPedido::tpAgendadoEntrega},
        {"mesa", "LOCAL", false, "MESA 4", TTipoPedido::tpMesa},
        {"local sem mesa", "LOCAL", false, "  ", TTipoPedido::tpEntrega},
    };
    for (const auto& c : casos) {
        // An empty schedule_order object counts as not scheduled, so the unscheduled cases send
        // the key with nothing in it.
        const TPedido& p = le({{"type", c.tipo},
                               {"qr_description", c.mesa},
                               {"schedule_order", c.agendado ? agenda : QJsonObject{}}});
        EXPECT_EQ(p.TipoPedido, c.esperado) << c.nome;
        // This flag depends on type alone: "local sem mesa" is of kind tpEntrega and still has
        // RetiradaLocal set, because its type is not DELIVERY.
        EXPECT_EQ(p.RetiradaLocal, QLatin1String(c.tipo) != QLatin1String("DELIVERY")) << c.nome;
        EXPECT_EQ(p.TipoRetirada, QLatin1String(c.tipo)) << c.nome;
        // The prefix is there for delivery and take-away orders too, and the table text follows it
        // untrimmed, so an empty one gives just "ANOTA AI - ".
        EXPECT_EQ(p.PedidoNumeroMesa, QStringLiteral("ANOTA AI - ") + QLatin1String(c.mesa)) << c.nome;
    }

    const TPedido& p = le({});
    EXPECT_EQ(p.Referencia, "ord-1");
    EXPECT_EQ(p.ReferenciaCurta, "4821");
    EXPECT_EQ(p.TipoIntegracao, "ANOTAAI");
    EXPECT_EQ(p.Status, "PLACED");
    // The order's creation time is read as UTC and kept in local time. The expected value goes
    // through the same conversion, so the check holds in whatever time zone the tests run.
    EXPECT_EQ(p.DataHoraPedido, QDateTime(QDate(2026, 12, 20), QTime(21, 30), QTimeZone::utc()).toLocalTime());
    EXPECT_EQ(p.Observacao(), "TOCAR A CAMPAINHA");
    EXPECT_DOUBLE_EQ(p.Total, 15);
    EXPECT_DOUBLE_EQ(p.SubTotal, 15);
    EXPECT_DOUBLE_EQ(p.TaxaEntrega, 5);
    // The model keeps the source document as it was received, compared here with the text built
    // from the same base order.
    EXPECT_EQ(p.Json, documento(pedido("ord-1")));
    // An order the platform accepted already is stored as accepted.
    EXPECT_EQ(le({{"check", 1}}).Status, "INTEGRADO ACEITO");
}

// The date key gives two things: its full time, 18:20, is when preparation starts, and its day is
// joined to start and end to make the 19:00 to 19:40 window. Unlike the creation time, these are
// not shifted between time zones. Hours are accepted with or without seconds, hence "19:00" beside
// "19:40:00".
TEST_F(PedidoAnotaAi, TheScheduledWindowIsTheDayOfDateWithStartAndEnd) {
    const TPedido& p = le({{"schedule_order", QJsonObject{{"date", "2026-12-21T18:20:00"}, {"start", "19:00"}, {"end", "19:40:00"}}}});
    EXPECT_EQ(p.DataHoraInicioPreparo, QDateTime(QDate(2026, 12, 21), QTime(18, 20)));
    EXPECT_EQ(p.DataHoraAgendamentoInicial, QDateTime(QDate(2026, 12, 21), QTime(19, 0)));
    EXPECT_EQ(p.DataHoraAgendamentoFinal, QDateTime(QDate(2026, 12, 21), QTime(19, 40)));
    // One unreadable hour is enough to refuse the order, and the message quotes both ends of the
    // window, even the good one.
    EXPECT_EQ(erroLendo({{"schedule_order", QJsonObject{{"date", "2026-12-21T18:20:00"}, {"start", "sete"}, {"end", "19:40"}}}}),
              QStringLiteral("[PARSE JSON ANOTAAI PEDIDO] Horário do agendamento inválido: \"sete\" a \"19:40\"."));
    // The hours are valid here, so the error can only come from the date, which has a message of
    // its own.
    EXPECT_EQ(erroLendo({{"schedule_order", QJsonObject{{"date", "amanhã"}, {"start", "19:00"}, {"end", "19:40"}}}}),
              QStringLiteral("[PARSE JSON ANOTAAI PEDIDO] Data do agendamento inválida: \"amanhã\"."));

    // Scheduled and table orders only where the settings allow them; no other tag in front.
    TConfigIni::GravaBoolean("ANOTAAI", "HABILITA_AGENDAMENTO", false);
    TConfigIni::GravaBoolean("ANOTAAI", "HABILITA_PEDIDO_MESA", false);
    // The window has no start or end, yet the expected error is the one about the setting and not
    // the one about invalid hours.
    EXPECT_EQ(erroLendo({{"schedule_order", QJsonObject{{"date", "2026-12-21T18:20:00"}}}}),
              QStringLiteral("[ANOTAAI] Integração não habilitada para Pedidos Agendados !"));
    // The table text must not be blank here: a LOCAL order without one is read as a delivery and
    // would not meet this refusal.
    EXPECT_EQ(erroLendo({{"type", "LOCAL"}, {"qr_description", "MESA 2"}}),
              QStringLiteral("[ANOTAAI] Integração não habilitada para Pedidos na MESA !"));
}

TEST_F(PedidoAnotaAi, TheCustomerAndTheTaxNumberCheckDigits) {
    const struct {
        const char* documento;
        const char* esperado;
    } casos[] = {{"529.982.247-25", "52998224725"}, {"529.982.247-26", ""}, {"11.222.333/0001-81", "11222333000181"},
                 {"11.222.333/0001-82", ""},         {"", ""}};
    for (const auto& c : casos) {
        // The name and phone are untidy on purpose: the name loses its outer spaces and goes to
        // capitals, and the phone keeps only its digits, country code included.
        const TPedido& p = le({{"customer", QJsonObject{{"id", "cli-9"}, {"name", " ana souza "}, {"phone", "+55 (48) 3333-1234"},
                                                        {"taxPayerIdentificationNumber", c.documento}}}});
        EXPECT_EQ(p.Cliente->CPF, QLatin1String(c.esperado)) << c.documento;
        EXPECT_EQ(p.Cliente->Nome, "ANA SOUZA");
        EXPECT_EQ(p.Cliente->Fone1, "554833331234");
        EXPECT_EQ(p.Cliente->IdDelivery, "cli-9");
    }
    // The base order's own customer, for the address fields: text is expected in capitals and the
    // postal code as digits only.
    const TCliente& c = *le({}).Cliente;
    EXPECT_EQ(c.Rua, "RUA DAS PALMEIRAS");
    EXPECT_EQ(c.Numero, "120");
    EXPECT_EQ(c.Bairro, "CENTRO");
    EXPECT_EQ(c.Cidade, "FLORIANOPOLIS");
    EXPECT_EQ(c.UF, "SC");
    EXPECT_EQ(c.CEP, "88010000");
    EXPECT_EQ(c.Complemento, "APTO 2");
    EXPECT_EQ(c.PontoReferencia, "PERTO DA PRACA");
}

// Fees add up to the surcharge, 2 + 3 = 5, and each leaves its amount in the benefit text with a
// decimal comma; the fee's type does not appear there. Discounts add up separately and leave their
// tag after " * ".
TEST_F(PedidoAnotaAi, FeesAndDiscounts) {
    const QJsonArray taxas{QJsonObject{{"type", "SERVICE"}, {"value", 2.0}}, QJsonObject{{"type", "PACKAGE"}, {"value", 3.0}}};
    const QJsonArray cupom{QJsonObject{{"tag", "CUPOM"}, {"amount", 5}}};
    const TPedido& p = le({{"additionalFees", taxas}, {"discounts", cupom}});
    EXPECT_DOUBLE_EQ(p.ValorAcrescimo, 5);
    EXPECT_EQ(p.DescricaoBeneficio(), "* TAXA ANOTAAI 2,00 - * TAXA ANOTAAI 3,00 * CUPOM");
    EXPECT_DOUBLE_EQ(p.ValorDesconto, 5);

    // With no fees the text starts straight at the first discount, so its leading space stays. The
    // amounts are summed with their decimals: 5.5 + 2 = 7.5.
    const TPedido& q = le({{"discounts", QJsonArray{QJsonObject{{"tag", "CUPOM"}, {"amount", 5.5}},
                                                    QJsonObject{{"tag", "FIDELIDADE"}, {"amount", 2}}}}});
    EXPECT_EQ(q.DescricaoBeneficio(), " * CUPOM * FIDELIDADE");
    EXPECT_DOUBLE_EQ(q.ValorDesconto, 7.5);
    EXPECT_DOUBLE_EQ(q.ValorAcrescimo, 0);
}

// A payment is matched to the shop's own payment form by its name, by a flag column on the form,
// or by externalId. When none matches, FormaPadrao is set and the name gets " *** " in front; an
// unknown externalId such as 99 is still kept as the code, and the selected card is joined to the
// name.
TEST_F(PedidoAnotaAi, PaymentsByNameFlagAndNumber) {
    const struct {
        const char* nome;
        QJsonObject pagamento;
        const char* flag;  // SQL run before, or null
        const char* esperadoNome;
        int idInterno;
        const char* codigo;
        bool formaPadrao;
        // For cash, valorPago and troco both repeat changeFor: an order of 15 with change for 50
        // expects 50 in each, not the difference of 35. In amounts, a comma marks the decimals and
        // a point before it marks thousands, so "1.234,50" is 1234.5, while a point alone is
        // decimal, so "25.50" is 25.5. An empty amount takes the order's total, 15.
        double valor, valorPago, troco;
    } casos[] = {
        {"dinheiro com troco", {{"name", "Money"}, {"value", "15"}, {"changeFor", 50}}, nullptr, "DINHEIRO", 1, "1", false, 15,
         50, 50},
        {"pix sem forma marcada", {{"name", "pix"}, {"value", "15"}, {"prepaid", true}}, nullptr, " *** PIX", 0, "", true, 15, 0,
         0},
        {"pix com forma marcada", {{"name", "Pix Online"}, {"value", "15"}}, "UPDATE formapgto SET pix_anotaai = 1 WHERE for_001 = 5",
         "PIX ONLINE", 5, "5", false, 15, 0, 0},
        {"nupay", {{"name", "NuPay"}, {"value", "15"}}, "UPDATE formapgto SET nupay_anotaai = 1 WHERE for_001 = 2", "NUPAY", 2, "2",
         false, 15, 0, 0},
        {"crédito online sem forma", {{"name", "online-credit-visa"}, {"value", "15"}}, nullptr, " *** ONLINE-CREDIT-VISA", 0, "",
         true, 15, 0, 0},
        {"número desta loja", {{"name", "Credito"}, {"externalId", "2"}, {"value", "15"}}, nullptr, "CREDITO", 2, "2", false, 15, 0,
         0},
        {"número desconhecido", {{"name", "credito"}, {"externalId", "99"}, {"cardSelected", "visa"}, {"value", "15"}}, nullptr,
         " *** CREDITO-VISA", 99, "99", true, 15, 0, 0},
        {"ponto decimal", {{"name", "money"}, {"value", "25.50"}}, nullptr, "DINHEIRO", 1, "1", false, 25.5, 0, 0},
        {"vírgula decimal", {{"name", "money"}, {"value", "25,50"}}, nullptr, "DINHEIRO", 1, "1", false, 25.5, 0, 0},
        {"milhar e vírgula", {{"name", "money"}, {"value", "1.234,50"}}, nullptr, "DINHEIRO", 1, "1", false, 1234.5, 0, 0},
        {"sem valor: o total", {{"name", "money"}, {"value", ""}}, nullptr, "DINHEIRO", 1, "1", false, 15, 0, 0},
    };
    for (const auto& c : casos) {
        // The flags live in the table and outlast a case, so they are cleared before each one;
        // otherwise the mark set for "pix com forma marcada" would still be there for the cases
        // after it.
        TestDatabase::Exec("UPDATE formapgto SET pix_anotaai = 0, nupay_anotaai = 0, credit_anotaai = 0");
        if (c.flag) TestDatabase::Exec(QString::fromLatin1(c.flag));
        const TPedido& p = le({{"payments", QJsonArray{c.pagamento}}});
        // Stops the test here if the list is empty, since the next line takes its first element.
        ASSERT_EQ(p.ListaPagamentos.size(), 1u) << c.nome;
        const TPagamento& g = *p.ListaPagamentos[0];
        EXPECT_EQ(g.Nome, QString::fromUtf8(c.esperadoNome)) << c.nome;
        EXPECT_EQ(g.IdInterno, c.idInterno) << c.nome;
        EXPECT_EQ(g.Codigo, QString::fromLatin1(c.codigo)) << c.nome;
        EXPECT_EQ(g.FormaPadrao, c.formaPadrao) << c.nome;
        EXPECT_DOUBLE_EQ(g.Valor, c.valor) << c.nome;
        EXPECT_DOUBLE_EQ(g.ValorPago, c.valorPago) << c.nome;
        EXPECT_DOUBLE_EQ(p.Troco, c.troco) << c.nome;
        // A case without the prepaid key expects false, which is what toBool() gives for a missing
        // value.
        EXPECT_EQ(g.PrePagamento, c.pagamento.value("prepaid").toBool()) << c.nome;
    }
    // Two payments with point decimals keep their own amounts (not the total twice).
    const TPedido& p = le({{"payments", QJsonArray{QJsonObject{{"name", "money"}, {"value", "5.50"}},
                                                   QJsonObject{{"name", "credito"}, {"externalId", "2"}, {"value", "9.50"}}}}});
    // The sum tells the two outcomes apart: 5.50 + 9.50 is 15, while two payments that each fell
    // back to the order's total would make 30.
    EXPECT_DOUBLE_EQ(p.ListaPagamentos[0]->Valor + p.ListaPagamentos[1]->Valor, 15);
    // Only an empty amount falls back to the total; text that is no number stops the reading with
    // an error.
    EXPECT_EQ(erroLendo({{"payments", QJsonArray{QJsonObject{{"name", "money"}, {"value", "quinze"}}}}}),
              QStringLiteral("[PARSE JSON ANOTAAI PEDIDO] O valor \"quinze\" do pagamento não é um número."));
}

// Each pizza becomes one line per flavour. With two flavours, a quantity of 2 and a total of 120,
// one pizza costs 60, so there are four lines at 30, each for half a pizza. The optional's 5 is
// shared the same way, 2.5 a line. A quantity of 0 is read as 1.
TEST_F(PedidoAnotaAi, ASplitPizzaSharesItsTotalAndItsOptionals) {
    const QJsonArray opcoes{opcao("P10", "Calabresa", 1, 0, 0), opcao("P11", "Mussarela", 1, 0, 0),
                            opcao("O7", "Borda recheada", 1, 5, 5)};
    const struct {
        int quantidade;
        double total;
        int linhas;
        QList<int> grupos;
    } casos[] = {{1, 60, 2, {1, 1}}, {2, 120, 4, {1, 1, 2, 2}}, {0, 60, 2, {1, 1}}};
    for (const auto& c : casos) {
        // The unit price is 0, so the shares can only come from the line's total.
        QJsonObject linha = item("TG1", "Pizza grande", c.quantidade, 0, c.total, opcoes);
        linha.insert("observation", "bem assada");
        const TPedido& p = le(comItens({linha}));
        ASSERT_EQ(int(p.ListaItens.size()), c.linhas) << c.quantidade;
        for (int i = 0; i < c.linhas; ++i) {
            const TItensPedido& l = *p.ListaItens[size_t(i)];
            SCOPED_TRACE(QStringLiteral("qtde %1 linha %2").arg(c.quantidade).arg(i + 1).toStdString());
            // Lines come pizza by pizza with the flavours in the order given, so even positions
            // hold product 10 and odd ones product 11.
            EXPECT_EQ(l.CodigoInterno, i % 2 == 0 ? "10" : "11");
            EXPECT_DOUBLE_EQ(l.Quantidade, 0.5);
            EXPECT_DOUBLE_EQ(l.ValorUnitario, 30);
            EXPECT_DOUBLE_EQ(l.ValorTotal, 30);
            EXPECT_DOUBLE_EQ(l.Acrescimo, 2.5);
            EXPECT_EQ(l.Tamanho, "G");
            // Two numberings run side by side: ItemOpcional counts the lines without a break, 1 to
            // 4 for two pizzas, while Fracionado gives the flavours of one pizza the same number,
            // here 1, 1, 2, 2.
            EXPECT_EQ(l.ItemOpcional, i + 1);
            EXPECT_EQ(l.Fracionado, c.grupos[i]);
            // The optional and the note go with the last flavour of each pizza.
            EXPECT_EQ(l.ListaSubItens.size(), i % 2 == 1 ? 1u : 0u);
            EXPECT_EQ(l.Observacao, i % 2 == 1 ? "BEM ASSADA" : "");
            if (i % 2 == 1) {
                EXPECT_EQ(l.ListaSubItens[0]->CodigoInterno, "7");
                EXPECT_EQ(l.ListaSubItens[0]->Descricao, "BORDA RECHEADA");
                EXPECT_DOUBLE_EQ(l.ListaSubItens[0]->ValorTotal, 5);
            }
        }
    }

    // Shares that do not divide evenly: the last flavour takes the rest, of the price and of
    // the pizza, so the flavours make one pizza whatever their count.
    const struct {
        int sabores;
        // Shares are cut, not rounded: quantities to four decimals, prices to two. For six
        // flavours 1/6 becomes 0.1666, five of them make 0.833 and the last takes 0.167; of the
        // price of 100, five take 16.66, or 83.30, and the last takes 16.70.
        QList<double> quantidades;
        QList<double> unitarios;
    } partes[] = {{3, {0.3333, 0.3333, 0.3334}, {33.33, 33.33, 33.34}},
                  {5, {0.2, 0.2, 0.2, 0.2, 0.2}, {20, 20, 20, 20, 20}},
                  {6, {0.1666, 0.1666, 0.1666, 0.1666, 0.1666, 0.167}, {16.66, 16.66, 16.66, 16.66, 16.66, 16.7}}};
    for (const auto& c : partes) {
        // Removes the flavours added in the round before, whose keys would clash with the inserts
        // below.
        TestDatabase::Exec("DELETE FROM materiais WHERE mat_001 >= 12");
        QJsonArray sabores;
        for (int i = 0; i < c.sabores; ++i) {
            // Products 10 and 11 exist already, so only the third flavour onwards is inserted. The
            // single arg() fills each %1, giving key, name and code the same number.
            if (i >= 2)
                TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, fracionado) VALUES "
                                                  "(%1, 1, 'PIZZA %1', '%1', true)")
                                       .arg(10 + i));
            // Held in a variable of its own because opcao() receives a pointer into it, which must
            // stay valid during the call.
            const QByteArray codigo = "P" + QByteArray::number(10 + i);
            sabores.append(opcao(codigo.constData(), "Sabor", 1, 0, 0));
        }
        const TPedido& p = le(comItens({item("TG1", "Pizza", 1, 0, 100, sabores)}));
        ASSERT_EQ(int(p.ListaItens.size()), c.sabores);
        for (int i = 0; i < c.sabores; ++i) {
            EXPECT_DOUBLE_EQ(p.ListaItens[size_t(i)]->Quantidade, c.quantidades[i]) << c.sabores << " " << i;
            EXPECT_DOUBLE_EQ(p.ListaItens[size_t(i)]->ValorUnitario, c.unitarios[i]) << c.sabores << " " << i;
        }
    }

    // Flavours not sold as fractions: each its own line at its price, the optionals on each.
    TestDatabase::Exec("UPDATE materiais SET fracionado = false");
    // The line is priced from the flavour and not from the 80 given for the item: 2 x 30, plus the
    // optional's 5 for each of the two, makes 70. Fracionado stays 0 because the line belongs to
    // no split pizza.
    const TPedido& p = le(comItens({item("TM1", "Pizza", 2, 0, 80, {opcao("P10", "Calabresa", 1, 30, 30), opcao("O7", "Borda", 1, 5, 5)})}));
    ASSERT_EQ(p.ListaItens.size(), 1u);
    const TItensPedido& l = *p.ListaItens[0];
    EXPECT_EQ(l.Fracionado, 0);
    EXPECT_DOUBLE_EQ(l.Quantidade, 2);
    EXPECT_DOUBLE_EQ(l.ValorUnitario, 30);
    EXPECT_DOUBLE_EQ(l.Acrescimo, 10);
    EXPECT_DOUBLE_EQ(l.ValorTotal, 70);
    EXPECT_EQ(l.Tamanho, "M");
}

// The last argument of each option is its parent. P10 sits under 1, the size option AG5; P20 is
// alone under 9 and so shows its count; P11 and P40 share 8 and show none.
TEST_F(PedidoAnotaAi, ComboPartsAreNumberedAcrossTheOrder) {
    const QJsonArray partes{opcao("AG5", "Grande", 1, 0, 0, 1, 0), opcao("P10", "Calabresa", 1, 0, 0, 2, 1),
                            opcao("P20", "Refrigerante", 2, 0, 0, 3, 9), opcao("P11", "Mussarela", 1, 0, 0, 4, 8),
                            opcao("P40", "Batata", 1, 0, 0, 5, 8)};
    const TPedido& p = le(comItens({item("TC30", "Combo familia", 1, 70, 70, partes), item("TC30", "Combo", 1, 0, 50, partes)}));
    ASSERT_EQ(p.ListaItens.size(), 2u);
    const TItensPedido& c = *p.ListaItens[0];
    EXPECT_EQ(c.CodigoInterno, "30");
    EXPECT_EQ(c.Descricao, "Combo familia");
    // This combo states a price, so that is its unit value; the second one states 0 and has to
    // derive it.
    EXPECT_DOUBLE_EQ(c.ValorUnitario, 70);
    EXPECT_EQ(c.ItemOpcional, 1);
    QStringList descricoes;
    QList<int> ordens;
    for (const auto& pc : c.ListaSubItensPacote) {
        descricoes << pc->Descricao;
        ordens << pc->Ordem;
        // Inside a combo the parts are text only: their code is "0" and their type "A", even where
        // the option's code names a known product. ItemPai ties them to the combo line through its
        // ItemOpcional, here 1.
        EXPECT_EQ(pc->CodigoInterno, "0");
        EXPECT_EQ(pc->Tipo, "A");
        EXPECT_EQ(pc->ItemPai, 1);
    }
    // Under parent 1 (size G) one product: "1x" and the size's name; under 8 two products: no count.
    EXPECT_EQ(descricoes, QStringList({"GRANDE", "1x CALABRESA (GRANDE)", "2x REFRIGERANTE", "MUSSARELA", "BATATA"}));
    EXPECT_EQ(ordens, QList<int>({1, 2, 3, 4, 5}));
    // The second combo goes on counting; without a price its unit is total / quantity.
    EXPECT_EQ(p.ListaItens[1]->ListaSubItensPacote.front()->Ordem, 6);
    EXPECT_DOUBLE_EQ(p.ListaItens[1]->ValorUnitario, 50);
    EXPECT_EQ(p.ListaItens[1]->ItemOpcional, 2);
}

// One order mixes a known product with lines whose code is unknown, empty or of no known kind.
// Each must still give a line, in the order sent, so the checks go by position.
TEST_F(PedidoAnotaAi, ProductLinesAndLinesThatNameNothingKnown) {
    QJsonObject batata = item("P40", "Batata frita", 2, 12, 24,
                              {opcao("O7", "Cheddar extra", 1, 3, 3), opcao("AM5", "Media", 1, 0, 0), opcao("P20", "Refri", 1, 6, 6)});
    batata.insert("observation", "sem sal");
    const TPedido& p = le(comItens({batata, item("P999", "X-burguer duplo", 0, 0, 12, {opcao("P20", "Refri", 1, 0, 0),
                                                                                      opcao("AG5", "Grande", 1, 0, 0),
                                                                                      opcao("Q1", "Molho", 2, 0, 0)}),
                                    item("", "sem codigo", 1, 0, 4), item("X5", "Brinde", 1, 0, 0),
                                    item("X5", "Brinde", 1, 0, 3, {opcao("O7", "Cheddar extra", 1, 3, 3)})}));
    ASSERT_EQ(p.ListaItens.size(), 5u);
    const TItensPedido& b = *p.ListaItens[0];
    EXPECT_EQ(b.CodigoInterno, "40");
    EXPECT_FALSE(b.ProdutoPadrao);
    EXPECT_DOUBLE_EQ(b.Quantidade, 2);
    EXPECT_EQ(b.Tamanho, "M");                 // the flavour's size
    EXPECT_DOUBLE_EQ(b.ValorUnitario, 12);     // total / quantity once the size is known
    // The size option becomes no sub-item: its letter goes to Tamanho and its name is added to the
    // customer's note after a comma.
    EXPECT_EQ(b.Observacao, "SEM SAL, MEDIA");
    ASSERT_EQ(b.ListaSubItens.size(), 1u);
    EXPECT_EQ(b.ListaSubItens[0]->CodigoInterno, "7");
    EXPECT_DOUBLE_EQ(b.ListaSubItens[0]->ValorTotal, 3);
    // A known product chosen as an option of a plain product keeps its own code and has type "P",
    // unlike the parts of a combo.
    ASSERT_EQ(b.ListaSubItensPacote.size(), 1u);
    EXPECT_EQ(b.ListaSubItensPacote[0]->CodigoInterno, "20");
    EXPECT_EQ(b.ListaSubItensPacote[0]->Tipo, "P");
    EXPECT_EQ(b.ListaSubItensPacote[0]->Descricao, "REFRI");

    // An unknown product: the default product, the code in the text, a quantity 0 read as 1.
    const TItensPedido& x = *p.ListaItens[1];
    EXPECT_EQ(x.CodigoInterno, "9991999");
    EXPECT_TRUE(x.ProdutoPadrao);
    EXPECT_EQ(x.Descricao, " *** (P999) X-BURGUER DUPLO");
    EXPECT_DOUBLE_EQ(x.Quantidade, 1);
    // The unit price is the line's total over the corrected quantity, 12 / 1, since the item came
    // with a price of 0.
    EXPECT_DOUBLE_EQ(x.ValorUnitario, 12);
    QStringList partes;
    for (const auto& pc : x.ListaSubItensPacote) partes << pc->Descricao;
    // Codes with a size letter (product codes too) show the name alone; others the count.
    EXPECT_EQ(partes, QStringList({"REFRI", "GRANDE", " *** (Q1) 2x MOLHO"}));
    // With an empty code, "N/C" takes its place in the brackets.
    EXPECT_EQ(p.ListaItens[2]->Descricao, " *** (N/C) SEM CODIGO");
    // A code of no known kind is not dropped with its amount.
    EXPECT_EQ(p.ListaItens[3]->Descricao, " *** (X5) BRINDE");
    // A line with no amount still takes its place in the numbering.
    EXPECT_EQ(p.ListaItens[3]->ItemOpcional, 4);
    // Nor with options the catalogue knows: the default product, the option as its text.
    const TItensPedido& brinde = *p.ListaItens[4];
    EXPECT_TRUE(brinde.ProdutoPadrao);
    EXPECT_EQ(brinde.Descricao, " *** (X5) BRINDE");
    // O7 is a sub-item with its own code under the known product 40, but under the default product
    // it moves to the package list as text with its count.
    ASSERT_EQ(brinde.ListaSubItensPacote.size(), 1u);
    EXPECT_EQ(brinde.ListaSubItensPacote[0]->Descricao, "1x CHEDDAR EXTRA");
}

}  // namespace
