// WaBiz pending orders into the order model and into sales: header, customer, discount, the one
// payment, pizzas by size, combos, customizations and the default product, and each order
// stored once; an order that cannot be read never holds up the others.
#include "marketplace/wabiz/WaBizTeste.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "support/TestDatabase.h"

#include <QTimeZone>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::Integracao::Campos;

namespace {

// The tests build JSON orders, have a connector parse them and check the order model it fills. The
// last test goes further, through the simulator and into the sales table.
class PedidoWaBiz : public WaBizTeste {
protected:
    // The orders read from an array of the given orders.
    const TObjectList<TPedido>& le(const QJsonArray& aPedidos) {
        // The list returned below belongs to this connector, and assigning a new one lets go of
        // the old. A reference from an earlier le() or um() must therefore not be used after the
        // next call, which is why each test finishes with one order before reading another.
        m_conector = conector();
        m_conector->doParseJSONPedido(QString::fromUtf8(QJsonDocument(aPedidos).toJson(QJsonDocument::Compact)));
        return m_conector->ListaPedidos();
    }
    // The one order read from the base order with the keys given.
    const TPedido& um(const QJsonObject& aMuda) {
        const auto& l = le({pedido("chave-1", 101, aMuda)});
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot
        // stand in a function that returns one.
        EXPECT_EQ(l.size(), 1u);
        return *l.front();
    }
    // The groups take the place of the base order's own "items".
    static QJsonObject comGrupos(const QJsonArray& aGrupos) { return {{"items", aGrupos}}; }
    // Gives the message of the exception, or an empty text when the parse succeeds. It uses a
    // connector of its own, so references taken through m_conector stay valid.
    QString erroLendo(const QString& aTexto) {
        try {
            conector()->doParseJSONPedido(aTexto);
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }
    // Keeps the connector alive for as long as a test reads the orders it owns.
    std::shared_ptr<Integracao::WaBiz::TIntegracaoWaBiz> m_conector;
};

TEST_F(PedidoWaBiz, HeaderCustomerAndAnswersThatAreNoList) {
    const auto& l = le({pedido("chave-1", 101), pedido("chave-2", 102, {{"obs", "ç"}})});
    ASSERT_EQ(l.size(), 2u);
    // The line number starts again at 1 in each order; a count kept across the list would give the
    // second order a higher one.
    for (const auto& p : l) EXPECT_EQ(p->ListaItens.front()->ItemOpcional, 1);
    const TPedido& p = *l[0];
    EXPECT_EQ(p.Referencia, "chave-1");
    EXPECT_EQ(p.ReferenciaCurta, "101");
    EXPECT_EQ(p.TipoIntegracao, "WABIZ");
    EXPECT_EQ(p.Status, "PLACED");
    // The expected moment is built in UTC and then turned into local time, so the check holds in
    // whatever time zone the machine runs.
    EXPECT_EQ(p.DataHoraPedido, QDateTime(QDate(2026, 12, 20), QTime(22, 45), QTimeZone::utc()).toLocalTime());
    EXPECT_FALSE(p.RetiradaLocal);
    EXPECT_DOUBLE_EQ(p.TaxaEntrega, 5);
    EXPECT_DOUBLE_EQ(p.Total, 15);
    EXPECT_EQ(p.Observacao(), "sem cebola");
    const TCliente& c = *p.Cliente;
    EXPECT_EQ(c.CPF, "52998224725");
    EXPECT_TRUE(c.IdDelivery.isEmpty());
    EXPECT_EQ(c.Nome, "JOAO SILVA");
    EXPECT_EQ(c.Fone1, "5548998887766");
    EXPECT_EQ(c.Rua, "RUA DAS FLORES");
    EXPECT_EQ(c.Numero, "45");
    EXPECT_EQ(c.Bairro, "CENTRO");
    EXPECT_EQ(c.Cidade, "JOINVILLE");
    EXPECT_EQ(c.UF, "SC");
    EXPECT_EQ(c.CEP, "89201000");
    EXPECT_EQ(c.PontoReferencia, "AO LADO DO MERCADO");
    // Each order keeps its own element, non-ASCII escaped.
    EXPECT_TRUE(l[1]->Json.contains(QStringLiteral("\"obs\":\"\\u00e7\""))) << l[1]->Json.toStdString();
    EXPECT_TRUE(l[1]->Json.contains("\"internalKey\":\"chave-2\""));
    EXPECT_FALSE(l[1]->Json.contains("chave-1"));

    // A pickup: no address; no fee unless the delivery payment has a name.
    const QJsonObject retirada{{"type", "pickup"},
                               {"payment", QJsonObject{{"name", "Dinheiro"}, {"externalCode", "1"}, {"value", 15}}},
                               {"delivery", QJsonObject{{"address", "rua x"}, {"tax", 5.0}}}};
    // The whole service is replaced. Its delivery part still carries an address and a tax of 5,
    // but no named payment, so the fee is 0 and the street stays empty. The payment comes from the
    // service itself, and its code "1" becomes the internal id 1.
    const TPedido& r = um({{"service", retirada}});
    EXPECT_TRUE(r.RetiradaLocal);
    EXPECT_DOUBLE_EQ(r.TaxaEntrega, 0);
    EXPECT_TRUE(r.Cliente->Rua.isEmpty());
    ASSERT_EQ(r.ListaPagamentos.size(), 1u);
    EXPECT_EQ(r.ListaPagamentos[0]->Nome, "Dinheiro");
    EXPECT_EQ(r.ListaPagamentos[0]->IdInterno, 1);

    EXPECT_EQ(erroLendo(""), QStringLiteral("[PARSE JSON WABIZ PEDIDO] WABIZ retornou JSON vazio !"));
    // Valid JSON whose root is an object is refused too: only an array at the top counts as a list
    // of orders, and the message differs from the one for an empty answer.
    EXPECT_EQ(erroLendo("{\"orders\":[]}"), QStringLiteral("[PARSE JSON WABIZ PEDIDO] WABIZ retornou JSON[Array] inválido !"));
}

TEST_F(PedidoWaBiz, DiscountsAndTheOnePayment) {
    // The total decides the wording: 5 off with 0 left to pay is a full discount, 5 off with 10
    // left a partial one.
    const TPedido& integral = um({{"discounts", 5}, {"total", 0}});
    EXPECT_DOUBLE_EQ(integral.ValorDesconto, 5);
    EXPECT_EQ(integral.DescricaoBeneficio(), "** DESCONTO INTEGRAL R$ 5,00");
    // Only the full discount is added to the order's note, on a line of its own; the partial one
    // below leaves the note as it was.
    EXPECT_EQ(integral.Observacao(), "sem cebola\r\n** DESCONTO INTEGRAL R$ 5,00");
    const TPedido& parcial = um({{"discounts", 5}, {"total", 10}});
    EXPECT_EQ(parcial.DescricaoBeneficio(), "** DESCONTO PARCIAL R$ 5,00");
    EXPECT_EQ(parcial.Observacao(), "sem cebola");

    // toObject() gives copies, so the changed delivery has to be inserted back into the service,
    // and the service into the order, for the new payment to be seen.
    QJsonObject servico = pedido("x", 1).value("service").toObject();
    QJsonObject entrega = servico.value("delivery").toObject();
    entrega.insert("payment", QJsonObject{{"name", "Vale refeicao"}, {"externalCode", "99"}, {"value", 15}});
    servico.insert("delivery", entrega);
    const TPagamento& g = *um({{"service", servico}}).ListaPagamentos.front();
    // Code 99 falls back to the default payment method. The name sent is kept behind " *** " and
    // the code stays in IdInterno, so the operator can still tell what was chosen.
    EXPECT_TRUE(g.FormaPadrao);
    EXPECT_EQ(g.Nome, " *** Vale refeicao");
    EXPECT_EQ(g.IdInterno, 99);
    EXPECT_FALSE(g.PrePagamento);
    // This call replaces the connector and ends the life of g, whose checks are all done above.
    // The base order's payment has code 2, which is matched without the fallback.
    const TPagamento& cartao = *um({}).ListaPagamentos.front();
    EXPECT_FALSE(cartao.FormaPadrao);
    EXPECT_EQ(cartao.Codigo, "2");
    EXPECT_DOUBLE_EQ(cartao.Valor, 15);
}

// Shares are cut to cents and the last flavour takes the rest, so that they add up to the price:
// 45.99 / 2 = 22.995 gives 22.99 + 23.00, and 50 / 3 gives 16.66 + 16.66 + 16.68. Quantities work
// alike: 0.3333 + 0.3333 + 0.3334 = 1. The price is per pizza, so two pizzas at 40 make four lines
// of 20.
TEST_F(PedidoWaBiz, PizzasBySizeShareThePriceExactly) {
    const struct {
        const char* nome;
        QJsonArray partes;
        double qtde, preco;
        QList<double> quantidades, unitarios;
        QList<int> grupos;
    } casos[] = {
        {"duas metades", {parte("P10", "Calabresa"), parte("P11", "Mussarela")}, 1, 45.99, {0.5, 0.5}, {22.99, 23.0}, {1, 1}},
        {"tres sabores",
         {parte("P10", "Calabresa"), parte("P11", "Mussarela"), parte("P12", "Portuguesa")},
         1,
         50,
         {0.3333, 0.3333, 0.3334},
         {16.66, 16.66, 16.68},
         {1, 1, 1}},
        {"duas pizzas", {parte("P10", "Calabresa"), parte("P11", "Mussarela")}, 2, 40, {0.5, 0.5, 0.5, 0.5}, {20, 20, 20, 20},
         {1, 1, 2, 2}},
    };
    for (const auto& c : casos) {
        const TPedido& p = um(comGrupos({grupo("TG", "Pizza grande", {produto(c.qtde, c.preco, c.partes)})}));
        // ASSERT, because the loop indexes the lines by the expected count.
        ASSERT_EQ(p.ListaItens.size(), size_t(c.unitarios.size())) << c.nome;
        for (int i = 0; i < c.unitarios.size(); ++i) {
            const TItensPedido& l = *p.ListaItens[size_t(i)];
            // The size is what follows the "T" of the group's code: "TG" gives "G".
            EXPECT_EQ(l.Tamanho, "G") << c.nome;
            EXPECT_EQ(l.ItemOpcional, i + 1) << c.nome;
            EXPECT_DOUBLE_EQ(l.Quantidade, c.quantidades[i]) << c.nome;
            EXPECT_DOUBLE_EQ(l.ValorUnitario, c.unitarios[i]) << c.nome << " " << i;
            // The unit price already is the flavour's share, so the total is not multiplied by the
            // fraction: a half at 22.99 totals 22.99 and not 11.50.
            EXPECT_DOUBLE_EQ(l.ValorTotal, l.ValorUnitario) << c.nome;
            EXPECT_EQ(l.Fracionado, c.grupos[i]) << c.nome;
        }
    }

    // An add-on with acceptPartition on a pizza of two flavours: half its price on each.
    const QJsonObject adicional{{"additionals", QJsonArray{escolhas("Adicionais", {opcao("O8", "Bacon", 6, true)})}},
                                {"edge", escolhas("Borda", {opcao("O7", "Borda recheada", 8)})}};
    const TPedido& p = um(comGrupos({grupo("TG", "Pizza", {produto(1, 60, {parte("P10", "Calabresa", adicional),
                                                                         parte("P11", "Mussarela")})})}));
    const TItensPedido& l = *p.ListaItens[0];
    // Only the first flavour has extras in the JSON, and both sub-lines hang on it, the add-on
    // before the edge. Bacon accepts partition, so it shows 6 / 2 = 3; the edge does not and keeps
    // its 8. The internal code is the option's without its letter, "O7" giving "7".
    ASSERT_EQ(l.ListaSubItens.size(), 2u);
    EXPECT_EQ(l.ListaSubItens[0]->Descricao, "BACON");
    EXPECT_DOUBLE_EQ(l.ListaSubItens[0]->ValorTotal, 3);
    EXPECT_EQ(l.ListaSubItens[1]->CodigoInterno, "7");
    EXPECT_DOUBLE_EQ(l.ListaSubItens[1]->ValorTotal, 8);
    // The extras (6 + 8) are shared as the flavours' surcharge.
    EXPECT_DOUBLE_EQ(p.ListaItens[0]->Acrescimo + p.ListaItens[1]->Acrescimo, 14);
}

TEST_F(PedidoWaBiz, CombosCustomizationsAndTheDefaultProduct) {
    const QJsonObject conteudo{{"combo", QJsonArray{escolhas("Bebida", {opcao("P20", "Refrigerante", 0)})}},
                               {"others", QJsonArray{escolhas("Ponto", {opcao("", "Bem passado", 0)})}}};
    const TPedido& c = um(comGrupos({grupo("C30", "Combo", {produto(1, 50, {parte("P30", "Combo familia", conteudo),
                                                                             parte("P40", "Batata", conteudo)})})}));
    // Each part of the combo becomes a line of its own, and the first carries the whole price of
    // 50.
    ASSERT_EQ(c.ListaItens.size(), 2u);
    EXPECT_EQ(c.ListaItens[0]->ItemOpcional, 1);
    EXPECT_EQ(c.ListaItens[1]->ItemOpcional, 2);
    EXPECT_DOUBLE_EQ(c.ListaItens[0]->ValorTotal, 50);
    // A choice under "combo" becomes a package part described as title and option, while one under
    // "others" without a code ends up in the line's note.
    ASSERT_EQ(c.ListaItens[0]->ListaSubItensPacote.size(), 1u);
    EXPECT_EQ(c.ListaItens[0]->ListaSubItensPacote[0]->Descricao, "Bebida - Refrigerante");
    EXPECT_EQ(c.ListaItens[0]->ListaSubItensPacote[0]->Tipo, "P");
    EXPECT_EQ(c.ListaItens[0]->Observacao, "BEM PASSADO");

    // An option named twice: one sub-line of quantity 2.
    const QJsonObject duas{{"additionals", QJsonArray{escolhas("Extras", {opcao("O8", "Bacon", 4), opcao("O8", "Bacon", 4)})}}};
    const TPedido& b = um(comGrupos({grupo("", "Lanches", {produto(1, 20, {parte("P40", "Batata", duas)})})}));
    ASSERT_EQ(b.ListaItens[0]->ListaSubItens.size(), 1u);
    // The two equal options are merged by adding their quantities: 2 x 4 = 8.
    EXPECT_DOUBLE_EQ(b.ListaItens[0]->ListaSubItens[0]->Quantidade, 2);
    EXPECT_DOUBLE_EQ(b.ListaItens[0]->ListaSubItens[0]->ValorTotal, 8);

    // A part without code: the default product, its parts telling what was ordered.
    const TPedido& d = um(comGrupos({grupo("", "Sobremesas", {produto(2, 9, {parte("", "Pudim", {}, "sem calda")})})}));
    const TItensPedido& l = *d.ListaItens[0];
    // With no code to look up, the line takes the default product, and its description is built
    // from the group's name, "(N/C)" standing where a code would be. The value still follows the
    // order: 2 x 9 = 18.
    EXPECT_EQ(l.CodigoInterno, "9991999");
    EXPECT_TRUE(l.ProdutoPadrao);
    EXPECT_EQ(l.Descricao, "*** (N/C) SOBREMESAS");
    EXPECT_DOUBLE_EQ(l.ValorTotal, 18);
    QStringList partes;
    for (const auto& pc : l.ListaSubItensPacote) partes << pc->Descricao;
    // The customer's note comes first, then the product with its quantity, as the line itself
    // names only the group.
    EXPECT_EQ(partes, QStringList({"SEM CALDA", " *** (N/C) 2x PUDIM"}));

    // A product without parts, of a known code or not, a pizza group among them: one line each
    // on the default product (they were left out).
    const TPedido& v = um(comGrupos({grupo("P20", "Bebidas", {produto(1, 7, {})}), grupo("X5", "Brindes", {produto(2, 0, {})}),
                                     grupo("TG", "Pizza grande", {produto(1, 40, {})})}));
    // Here the parentheses hold the group's code, and even "TG" makes a plain line, because
    // without parts there are no flavours to split it into.
    ASSERT_EQ(v.ListaItens.size(), 3u);
    const char* const textos[] = {"*** (P20) BEBIDAS", "*** (X5) BRINDES", "*** (TG) PIZZA GRANDE"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(v.ListaItens[i]->ProdutoPadrao) << i;
        EXPECT_EQ(v.ListaItens[i]->Descricao, textos[i]);
        EXPECT_EQ(v.ListaItens[i]->ItemOpcional, int(i) + 1);
    }
    // The quantity is kept on a gift priced 0 as well.
    EXPECT_DOUBLE_EQ(v.ListaItens[1]->Quantidade, 2);
}

TEST_F(PedidoWaBiz, EachOrderIsStoredOnceAndAnUnreadableOneWaitsAlone) {
    publica("k1", 201);
    // This order stands between two good ones, so the test shows that a failure stops neither the
    // order before it nor the one after it.
    publica("k2", 202, {{"dateTime", "ontem a noite"}});
    publica("k3", 203, {{"dateTime", "20/12/2026 19:50"}});
    auto c = conectorComToken();
    // One call does the whole round: it asks for the pending orders, parses each one and stores
    // the sales.
    c->doIniciaMonitoramento();
    const auto vendas = [](const char* chave) {
        return contagem(QStringLiteral("SELECT count(*) FROM venda WHERE integracao = 'WABIZ' AND referencia = '%1'")
                            .arg(QLatin1String(chave)));
    };
    EXPECT_EQ(vendas("k1"), 1);
    EXPECT_EQ(vendas("k2"), 0);
    EXPECT_EQ(vendas("k3"), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Integração realizada com sucesso WABIZ [ #201 ]")));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "[PEDIDO WABIZ NÃO INTEGRADO #202] [PARSE JSON WABIZ PEDIDO] Data e hora do pedido inválida: \"ontem a noite\".")));
    // A date in this form is taken as local time: 19:50 goes in and 19:50 is stored, without a
    // shift.
    EXPECT_EQ(texto("SELECT to_char(ven_004, 'DD/MM/YYYY HH24:MI') FROM venda WHERE referencia = 'k3'"), "20/12/2026 19:50");

    // The same pending answer again: each stored order is told, none stored twice.
    log.clear();
    conector()->doIniciaMonitoramento();
    EXPECT_TRUE(log.contains(QStringLiteral("DELIVERY já integrado [ #201 ]")));
    EXPECT_TRUE(log.contains(QStringLiteral("DELIVERY já integrado [ #203 ]")));
    // The two sales are k1 and k3.
    EXPECT_EQ(contagem("SELECT count(*) FROM venda WHERE integracao = 'WABIZ'"), 2);
    // k2 has failed in both runs by now, yet its error has a single row: a repeated failure is not
    // recorded again.
    EXPECT_EQ(contagem("SELECT count(*) FROM integracao_erro WHERE integracao = 'WABIZ'"), 1);
    EXPECT_EQ(texto("SELECT referencia_pedido FROM integracao_erro"), "k2");
}

}  // namespace
