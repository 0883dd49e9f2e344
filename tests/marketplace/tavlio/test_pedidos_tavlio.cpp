// Tavlio orders against the simulator and the real database: the cycle with its loops and the
// "INTEGRADO" confirmation, the status edits, and the reading of the reply (customer, coupon,
// payment, product lines, split items with their shares and further units, unknown codes).
#include "marketplace/MarketplaceTeste.h"
#include "marketplace/PedidosBancoTeste.h"
#include "marketplace/tavlio/Integracao.Tavlio.h"
#include "support/SimuladorTavlio.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QTimeZone>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::Campos::TItensPedido;
using zunfo::Integracao::Campos::TPedido;
using zunfo::Integracao::Tavlio::TIntegracaoTavlio;

namespace {

using B = TBancoPedidos;

// Builds one order item as the platform sends it. The unit price is derived from the total, so 2
// units for 100 give 50; with a quantity of 0 the total itself is used, which avoids a division by
// zero. Size and remark are the same for every item, which is why "BEM ASSADA" turns up in the
// expected text.
QJsonObject item(const char* codigo, const char* descricao, double qtd, double total, double adicionais = 0,
                 const QJsonArray& sabores = {}, const QJsonArray& opcionais = {}, const QJsonArray& etapas = {}) {
    return QJsonObject{{"id_produto_externo", codigo}, {"descricao", descricao}, {"quantidade", qtd},
                       {"valor_unitario", qtd == 0 ? total : total / qtd}, {"valor_total", total},
                       {"valor_adicionais", adicionais}, {"subitens", sabores}, {"opcionais", opcionais},
                       {"etapas", etapas}, {"tamanho", "valor_grande"}, {"observacao", "bem assada"}};
}

// A flavour carries no price of its own; what each one costs has to be worked out from the item
// that holds it.
QJsonObject sabor(const char* codigo, const char* descricao) {
    return QJsonObject{{"id_produto_externo", codigo}, {"descricao", descricao}, {"quantidade", 1}};
}

// Optionals name their code in id_opcional_externo, unlike items and flavours, which use
// id_produto_externo.
QJsonObject opcional(const char* codigo, const char* descricao, double total, double qtd = 1) {
    return QJsonObject{{"id_opcional_externo", codigo}, {"descricao", descricao}, {"valor_total", total}, {"quantidade", qtd}, {"ordem", 1}};
}

// Wraps the orders in the reply envelope, code 200 with the list under "result", so the parser can
// be tested without a request.
QString resposta(const QList<QJsonObject>& pedidos) {
    QJsonArray a;
    for (const QJsonObject& p : pedidos) a.append(p);
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"code", 200}, {"result", a}}).toJson(QJsonDocument::Compact));
}

// Takes the order by value, so the caller's copy stays as it is; insert replaces any items the
// template order already had.
QJsonObject comItens(QJsonObject p, const QJsonArray& itens) {
    p.insert("itens", itens);
    return p;
}

// Runs the connector between a simulated platform and the test database. What one cycle leaves for
// the next can be seen in three places: the stored sales, the edits the platform received and the
// log.
class PedidosTavlio : public MarketplaceTeste {
protected:
    void SetUp() override {
        MarketplaceTeste::SetUp();
        ZUNFO_REQUIRE_DB();
        B::Prepara();
    }
    // Undoes the setup in reverse, closing the database part before the base fixture goes.
    void TearDown() override {
        B::Encerra();
        MarketplaceTeste::TearDown();
    }
    // Each call gives a new connector with its own connection. Two cycles run through two
    // connectors share no memory, so whatever the second one knows comes from the database or the
    // platform.
    std::unique_ptr<TIntegracaoTavlio> conector() {
        auto c = std::make_unique<TIntegracaoTavlio>();
        c->doSetEventoLog(Sink());
        c->SetConexao(NovaConexaoTeste());
        return c;
    }
    // Replaces the whole list of orders on the platform; an empty list means there is nothing to
    // offer.
    void abertos(const QList<QJsonObject>& pedidos) { tavlio.Com([&](TEstadoTavlio& e) { e.Pedidos = pedidos; }); }
    // Gives one entry per edit, in order of arrival, made of order, status and reply code, as in
    // "101 INTEGRADO 200". The code lets a test tell an accepted edit from a refused one.
    QStringList edicoes() {
        return tavlio.Com([](TEstadoTavlio& e) {
            QStringList l;
            for (const TEdicaoTavlio& x : std::as_const(e.Edicoes)) l << x.Pedido + ' ' + x.Status + ' ' + QString::number(x.Resposta);
            return l;
        });
    }
    // The order is looked up and used directly, so the id must be one of those given to abertos.
    QString statusNoSimulador(const char* id) {
        return tavlio.Com([&](TEstadoTavlio& e) { return e.Pedido(QString::fromLatin1(id))->value("status").toString(); });
    }
    // Parses a single order and returns the last one in the connector's list, so the same
    // connector can be used for several in a row. The order belongs to the connector, which must
    // outlive the reference.
    const TPedido& le(TIntegracaoTavlio& c, const QJsonObject& pedido) {
        c.doParseJSONPedido(resposta({pedido}));
        EXPECT_FALSE(c.Pedidos().empty());
        return *c.Pedidos().back();
    }
    static QString erro(const std::function<void()>& f) {
        try {
            f();
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }

    // Built on the base fixture's sim, so a failure set with sim.Falha also hits the order routes
    // served here.
    TSimuladorTavlio tavlio{sim};
};

}  // namespace

TEST_F(PedidosTavlio, TheCycleStoresTheOpenOrdersOnceAndConfirmsThem) {
    abertos({TSimuladorTavlio::Pedido(101, "A1"), TSimuladorTavlio::Pedido(102, "B2")});
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(B::Escalar("SELECT count(*) FROM venda WHERE integracao = 'TAVLIO'"), 2);
    EXPECT_EQ(edicoes(), (QStringList{"101 INTEGRADO 200", "102 INTEGRADO 200"}));
    EXPECT_TRUE(log.contains("Integração realizada com sucesso TAVLIO [ #101 ]"));

    // Offered again (still open): nothing new, not confirmed again.
    log.clear();
    // A new connector has no memory of the first cycle, so it is the stored sale that marks the
    // order as already taken in.
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(B::Escalar("SELECT count(*) FROM venda WHERE integracao = 'TAVLIO'"), 2);
    EXPECT_TRUE(log.contains("DELIVERY já integrado [ #102 ]"));
    // The edits were not cleared, so a total of 2 means the second cycle sent none.
    EXPECT_EQ(edicoes().size(), 2);

    // An empty list still arrives with code 200 and is logged as having no pending orders, not as
    // an error.
    abertos({});
    log.clear();
    conector()->doIniciaMonitoramento();
    EXPECT_TRUE(log.contains("[200] Não existem Pedidos pendentes"));
}

TEST_F(PedidosTavlio, AnOrderStoredButNotConfirmedIsConfirmedByTheNextCycle) {
    abertos({TSimuladorTavlio::Pedido(101, "A1")});
    // The station stops between storing the order and confirming it.
    sim.Falha(TFalhaSimulada::QuedaAntes, "/api/pedidos/edit");
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(B::Escalar("SELECT count(*) FROM venda WHERE referencia = '101'"), 1);
    EXPECT_EQ(statusNoSimulador("101"), "ABERTO");
    // The order is offered again and its sale is already there. The cycle must not store it twice,
    // yet it must still send the missing confirmation.
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(B::Escalar("SELECT count(*) FROM venda WHERE referencia = '101'"), 1);
    EXPECT_EQ(statusNoSimulador("101"), "INTEGRADO");
}

TEST_F(PedidosTavlio, TheLoopsReportTheOperatorsWordsInTheirOrder) {
    QList<QJsonObject> pedidos;
    for (int i = 1; i <= 5; ++i) pedidos << TSimuladorTavlio::Pedido(100 + i, QStringLiteral("H%1").arg(i));
    abertos(pedidos);
    // This first cycle only creates the five sales; the operator's words are set on those rows
    // afterwards.
    conector()->doIniciaMonitoramento();
    // Without a WHERE this sets every row: true for 104, false for the rest. It is the only
    // difference between 103 and 104, which both get the word PRONTO but are reported as PRONTO
    // and SAIU PARA ENTREGA.
    TestDatabase::Exec("UPDATE venda SET b_taxa_entrega = referencia IN ('104')");
    B::Palavra("101", "ACEITO");
    B::Palavra("102", "RECUSADO");
    // The reason must reach the platform trimmed and without accents, so "disponível" arrives as
    // "disponivel".
    TestDatabase::Exec("UPDATE venda SET ven_027 = '  Sem entregador disponível ' WHERE referencia = '102'");
    B::Palavra("103", "PRONTO");
    B::Palavra("104", "PRONTO");
    B::Palavra("105", "FINALIZADO");
    // Removes the five INTEGRADO confirmations, so that index 1 below is the refusal of order 102.
    tavlio.Com([](TEstadoTavlio& e) { e.Edicoes.clear(); });
    log.clear();
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(edicoes(), (QStringList{"101 ACEITO 200", "102 RECUSADO 200", "103 PRONTO 200", "104 SAIU PARA ENTREGA 200",
                                      "105 FINALIZADO 200"}));
    EXPECT_EQ(tavlio.Com([](TEstadoTavlio& e) { return e.Edicoes.at(1).Motivo; }), "Sem entregador disponivel");
    EXPECT_EQ(tavlio.Com([](TEstadoTavlio& e) { return e.Edicoes.at(1).Metodo; }), "PUT");
    // The word kept in the sale is not always the status sent: RECUSADO turns into INTEGRADO
    // REJEITADO, and 104 ends as INTEGRADO PRONTO although the platform was told it went out for
    // delivery.
    const std::pair<const char*, const char*> palavras[] = {{"101", "INTEGRADO ACEITO"}, {"102", "INTEGRADO REJEITADO"},
                                                            {"103", "INTEGRADO PRONTO"}, {"104", "INTEGRADO PRONTO"},
                                                            {"105", "INTEGRADO FINALIZADO"}};
    for (const auto& [ref, palavra] : palavras) EXPECT_EQ(B::PalavraDe(ref), palavra) << ref;
    for (const char* l : {"[200] Confirmado Pedido #101", "[200] Rejeitado Pedido #102", "[200] Pedido Pronto #103",
                          "[200] Pedido Saiu para Entrega #104", "[200] Pedido Finalizado #105"})
        EXPECT_TRUE(log.contains(l)) << l;

    // A refused edit leaves the word for the next cycle.
    B::Palavra("101", "ACEITO");
    log.clear();
    // Runs just the loop for accepted and refused orders. The platform already has 101 as ACEITO
    // and answers 409, so the word must stay without its INTEGRADO prefix to be picked up again.
    conector()->doProcessaLoopAceiteOuRejeicaoIntegracao();
    EXPECT_TRUE(log.contains("[409] Erro ao Atualizar Pedido Aceito #101"));
    EXPECT_EQ(B::PalavraDe("101"), "ACEITO");
}

TEST_F(PedidosTavlio, AnEditWhoseAnswerWasLostIsNotSentTwice) {
    abertos({TSimuladorTavlio::Pedido(101, "A1")});
    conector()->doIniciaMonitoramento();
    B::Palavra("101", "ACEITO");
    // Here the edit does take effect and only the reply is lost, so the platform and the sale
    // disagree until the next run.
    sim.Falha(TFalhaSimulada::QuedaDepois, "/api/pedidos/edit");
    log.clear();
    conector()->doIniciaMonitoramento();  // the cycle logs the failure and ends
    // Only the prefix is matched, as the rest of the line carries the error text.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& l) { return l.startsWith("[CONFIRMAR DELIVERYS] "); }));
    EXPECT_EQ(statusNoSimulador("101"), "ACEITO");
    QThread::msleep(2200);
    // Counted after the lost call, so an edit from that call is already included and any increase
    // would be a second sending.
    const int antes = edicoes().size();
    conector()->doProcessaLoopAceiteOuRejeicaoIntegracao();
    // The sale catches up with the platform although no further edit was sent.
    EXPECT_EQ(B::PalavraDe("101"), "INTEGRADO ACEITO");
    EXPECT_EQ(edicoes().size(), antes);
}

TEST_F(PedidosTavlio, EditsWithoutAHashSendNothing) {
    // A hash made only of blanks counts as missing.
    TSegredos::Grava("TAVLIO", "PASSWORD_RESTAURANTE", "  ");
    auto c = conector();
    // Both calls return -1 without a request. The exact log comparison below also fixes the
    // wording, which differs between confirming and marking as ready.
    EXPECT_EQ(c->doConfirmaDeliveryLojaR4D("77"), -1);
    EXPECT_EQ(c->doMarcaDeliveryProntoR4D("78"), -1);
    EXPECT_EQ(log, (QStringList{"Credenciais do Tavlio não Encontradas - Pedido #77", "Credenciais do Tavlio não Encontradas #78"}));
    EXPECT_TRUE(sim.Requisicoes().isEmpty());
}

TEST_F(PedidosTavlio, TheOrderTypeSettingLeavesOutTheOtherKind) {
    auto c = conector();
    QJsonObject retirada = TSimuladorTavlio::Pedido(102, "B2");
    retirada.insert("tipo_delivery", "entrega");  // lower case: a pickup
    const QString doc = resposta({TSimuladorTavlio::Pedido(101, "A1"), retirada});
    // Setting 0 takes both kinds, 1 leaves out deliveries and 2 leaves out pickups. Each order
    // left out must be named in the log, so the user can see why it did not come in.
    const struct {
        int tipo;
        QStringList referencias;
        const char* texto;
    } casos[] = {{0, {"101", "102"}, nullptr},
                 {1, {"102"}, "Pedido #101, essa Unidade não aceita Pedidos para ENTREGA"},
                 {2, {"101"}, "Pedido #102, essa Unidade não aceita Pedidos para RETIRADA"}};
    for (const auto& k : casos) {
        TConfigIni::GravaInteger("TAVLIO", "TIPO_PEDIDO", k.tipo);
        // A new connector for each setting starts with an empty order list, so the references
        // collected belong to this case alone.
        c = conector();
        log.clear();
        c->doParseJSONPedido(doc);
        QStringList refs;
        for (const auto& p : c->Pedidos()) refs << p->Referencia;
        EXPECT_EQ(refs, k.referencias) << k.tipo;
        if (k.texto) EXPECT_TRUE(log.contains(QString::fromUtf8(k.texto))) << k.tipo;
    }
    // The connector left from the last round, setting 2, holds only order 101, which is the
    // delivery.
    EXPECT_TRUE(c->Pedidos().front()->RetiradaLocal == false);
}

TEST_F(PedidosTavlio, TheHeaderCustomerCouponAndPaymentAreRead) {
    auto c = conector();
    QJsonObject doc = TSimuladorTavlio::Pedido(101, "A1");
    // The punctuation has to go: the customer's CPF is expected as eleven bare digits.
    doc.insert("cpf_cnpj_nota", "111.444.777-35");
    // For the cash payment this amount comes back as ValorPago, so it is the 50 the customer will
    // hand over that is kept.
    doc.insert("valor_troco", 50.0);
    // The same 4.5 is checked twice: as a number in ValorDesconto, and as text with a comma and
    // two decimals in the benefit line.
    doc.insert("cupom_desconto", QJsonObject{{"cupom", "BEMVINDO"}, {"valor", 4.5}});
    {
        const TPedido& p = le(*c, doc);
        EXPECT_EQ(p.Referencia, "101");
        EXPECT_EQ(p.ReferenciaCurta, "A1");
        EXPECT_EQ(p.Status, "PLACED");
        EXPECT_FALSE(p.RetiradaLocal);
        EXPECT_EQ(p.Observacao(), "sem gelo");
        // Compared in UTC, so the result does not depend on the time zone of the machine that runs
        // the test.
        EXPECT_EQ(p.DataHoraPedido.toUTC(), QDateTime(QDate(2026, 12, 19), QTime(22, 10), QTimeZone::utc()));
        EXPECT_EQ(p.Cliente->CPF, "11144477735");
        EXPECT_EQ(p.Cliente->IdDelivery, "1001");
        EXPECT_EQ(p.Cliente->Nome, "JOANA LIMA");
        EXPECT_EQ(p.Cliente->CEP, "89010000");
        EXPECT_EQ(p.DescricaoBeneficio(), "** CUPOM ESTAB. R$ 4,50");
        EXPECT_EQ(p.ValorDesconto, 4.5);
        ASSERT_EQ(p.ListaPagamentos.size(), 1u);
        EXPECT_EQ(p.ListaPagamentos[0]->IdInterno, 1);
        EXPECT_EQ(p.ListaPagamentos[0]->Nome, "DINHEIRO");
        EXPECT_EQ(p.ListaPagamentos[0]->ValorPago, 50.0);
        EXPECT_FALSE(p.ListaPagamentos[0]->FormaPadrao);
    }
    // Without a customer object the order's own fields; a payment number this system lacks.
    doc.insert("cliente", QJsonObject{});
    doc.insert("nome", "pedro alves");
    doc.insert("telefone", "47 3333-2222");
    doc.insert("logradouro", "rua 7");
    // No payment form here has the number 88, so the default form is used and the platform's
    // description is kept behind the " *** " mark.
    doc.insert("pagamento", QJsonObject{{"descricao", "VALE"}, {"id_externo_forma", 88}, {"valor", 13.0}});
    const TPedido& p = le(*c, doc);
    EXPECT_EQ(p.Cliente->IdDelivery, "0");
    EXPECT_EQ(p.Cliente->Nome, "PEDRO ALVES");
    EXPECT_EQ(p.Cliente->Rua, "RUA 7");
    EXPECT_EQ(p.ListaPagamentos[0]->Nome, " *** VALE");
    EXPECT_TRUE(p.ListaPagamentos[0]->FormaPadrao);
}

// An item with flavours becomes one line per flavour and per unit. Shares are cut down and the
// last line of a unit takes what is left, so nothing is lost: 10 over three flavours gives 3.33,
// 3.33 and 3.34, and six quantities of 0.1666 and one last 0.167 are handled the same way, adding
// up to 1.
TEST_F(PedidosTavlio, SplitItemsShareTheirPrice) {
    auto c = conector();
    struct Caso {
        const char* nome;
        QJsonObject item;
        // Parallel lists with one entry per expected line; fracoes holds the number of the unit a
        // line belongs to, so two units of two flavours read 1, 1, 2, 2.
        std::vector<double> totais, acrescimos, fracoes;
        std::vector<double> quantidades;  // the flavours' shares of the pizza
    } casos[] = {
        {"meia a meia", item("TG20", "Pizza", 1, 50, 5, QJsonArray{sabor("P36", "Calabresa"), sabor("P44", "Marguerita")}),
         {25, 25}, {2.5, 2.5}, {1, 1}, {0.5, 0.5}},
        {"três sabores", item("T20", "Pizza", 1, 10, 0, QJsonArray{sabor("P36", "A"), sabor("P44", "B"), sabor("P50", "C")}),
         {3.33, 3.33, 3.34}, {0, 0, 0}, {1, 1, 1}, {0.3333, 0.3333, 0.3334}},
        {"duas unidades", item("T20", "Pizza", 2, 100, 10, QJsonArray{sabor("P36", "A"), sabor("P44", "B")}),
         {25, 25, 25, 25}, {5, 5, 5, 5}, {1, 1, 2, 2}, {0.5, 0.5, 0.5, 0.5}},
        {"cinco sabores", item("T20", "Pizza", 1, 50, 0,
                               QJsonArray{sabor("P36", "A"), sabor("P44", "B"), sabor("P50", "C"), sabor("P36", "D"), sabor("P44", "E")}),
         {10, 10, 10, 10, 10}, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {0.2, 0.2, 0.2, 0.2, 0.2}},
        {"seis sabores", item("T20", "Pizza", 1, 60, 0,
                              QJsonArray{sabor("P36", "A"), sabor("P44", "B"), sabor("P50", "C"), sabor("P36", "D"), sabor("P44", "E"),
                                         sabor("P50", "F")}),
         {10, 10, 10, 10, 10, 10}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {0.1666, 0.1666, 0.1666, 0.1666, 0.1666, 0.167}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const TPedido& p = le(*c, comItens(TSimuladorTavlio::Pedido(101, "A1"), QJsonArray{k.item}));
        ASSERT_EQ(p.ListaItens.size(), k.totais.size());
        for (size_t i = 0; i < k.totais.size(); ++i) {
            const TItensPedido& l = *p.ListaItens[i];
            EXPECT_NEAR(l.ValorTotal, k.totais[i], 1e-9) << i;
            // The extra charge counts per unit while the total covers all units. With 2 units, 100
            // and 10, each of the four lines gets 25 of the price but 5 of the extra.
            EXPECT_NEAR(l.Acrescimo, k.acrescimos[i], 1e-9) << i;
            EXPECT_EQ(l.Fracionado, k.fracoes[i]) << i;
            EXPECT_DOUBLE_EQ(l.Quantidade, k.quantidades[i]) << i;
            // Numbering starts at 1 and runs on across the units instead of starting again with
            // each one.
            EXPECT_EQ(l.ItemOpcional, int(i) + 1);
        }
    }
    // The sizes of the template code and of the setting's names ("valor_extra" is E).
    const TPedido& p = le(*c, comItens(TSimuladorTavlio::Pedido(101, "A1"),
                                       QJsonArray{item("TG20", "Pizza", 1, 50, 0, QJsonArray{sabor("P36", "A")})}));
    EXPECT_EQ(p.ListaItens[0]->Tamanho, "G");
    // A size name that is not known falls back to "M" instead of failing.
    const std::pair<const char*, const char*> siglas[] = {{"valor_pequeno", "P"}, {"valor_medio", "M"}, {"valor_grande", "G"},
                                                          {"valor_gigante", "GG"}, {"valor_extra", "E"}, {"outro", "M"}};
    for (const auto& [nome, sigla] : siglas) EXPECT_EQ(TIntegracaoTavlio::doTamanhoParaSigla(nome), sigla) << nome;
}

TEST_F(PedidosTavlio, ProductAndUnknownLinesKeepWhatWasOrdered) {
    auto c = conector();
    // The first item mixes the kinds of parts a known product can have, and each goes to its own
    // place: O7 to the sub-items, A1 to the remark, C12 and the two steps to the package list. The
    // second item has an unknown code, so all its parts have to survive as text.
    const QJsonArray itens{
        item("P20", "Pizza", 2, 100, 0, {}, QJsonArray{opcional("O7", "Borda", 6), opcional("A1", "cebola", 0), opcional("C12", "Molho", 2)},
             QJsonArray{QJsonObject{{"id_externo", "P12"}, {"descricao", "refri"}, {"quantidade", 1}, {"tamanho", "G"}},
                        QJsonObject{{"id_externo", "T5"}, {"descricao", "passo"}, {"quantidade", 1}}}),
        item("P999", "Sobremesa", 0, 12, 0, QJsonArray{sabor("P36", "calda")}, QJsonArray{opcional("O7", "Borda", 1, 2)}),
    };
    const TPedido& p = le(*c, comItens(TSimuladorTavlio::Pedido(101, "A1"), itens));
    ASSERT_EQ(p.ListaItens.size(), 2u);
    const TItensPedido& pizza = *p.ListaItens[0];
    EXPECT_EQ(pizza.CodigoInterno, "20");
    EXPECT_EQ(pizza.Tamanho, "G");
    EXPECT_EQ(pizza.Observacao, "BEM ASSADA\r\nCEBOLA");
    // 6 for O7, 0 for A1 and 2 for C12; the sum is not multiplied by the item's quantity of 2.
    EXPECT_DOUBLE_EQ(pizza.ValorOpcionais, 8);
    ASSERT_EQ(pizza.ListaSubItens.size(), 1u);
    ASSERT_EQ(pizza.ListaSubItensPacote.size(), 3u);
    // The part's quantity is multiplied by the item's, so 1 on an item of 2 becomes 2x.
    EXPECT_EQ(pizza.ListaSubItensPacote[0]->Descricao, " *** 2x C12 MOLHO");
    EXPECT_EQ(pizza.ListaSubItensPacote[1]->Tipo, "P");
    EXPECT_EQ(pizza.ListaSubItensPacote[1]->Tamanho, "G");
    EXPECT_EQ(pizza.ListaSubItensPacote[2]->Descricao, " *** 2x T5 PASSO");
    EXPECT_TRUE(p.ContemErro);
    // Only the step T5 is listed as an error; the C12 part is written as text but does not appear
    // here.
    EXPECT_EQ(p.DescricaoErro, "* PASSO\r\n");

    // An unknown product of quantity 0: the default product, the rest as text parts.
    const TItensPedido& padrao = *p.ListaItens[1];
    EXPECT_TRUE(padrao.ProdutoPadrao);
    EXPECT_EQ(padrao.CodigoInterno, "9991999");
    EXPECT_EQ(padrao.Descricao, " *** P999 SOBREMESA");
    ASSERT_EQ(padrao.ListaSubItensPacote.size(), 2u);
    EXPECT_EQ(padrao.ListaSubItensPacote[0]->Descricao, " *** (P36) 1x CALDA");
    // The optional's quantity of 2 times the item's 0 gives 0x, while the flavour above keeps its
    // own 1x.
    EXPECT_EQ(padrao.ListaSubItensPacote[1]->Descricao, " *** (O7) 0x BORDA");
    EXPECT_EQ(padrao.ListaSubItensPacote[1]->Tipo, "A");

    // A sized template naming an unknown flavour: the size's name in the description.
    const TPedido& q = le(*c, comItens(TSimuladorTavlio::Pedido(101, "A1"),
                                       QJsonArray{item("TG20", "Pizza", 1, 40, 0, QJsonArray{sabor("P777", "Nada")})}));
    EXPECT_TRUE(q.ListaItens[0]->Descricao.startsWith(" *** (TG20) PIZZA (")) << q.ListaItens[0]->Descricao.toStdString();
}

TEST_F(PedidosTavlio, EveryItemBecomesALineWhateverItsCode) {
    // Codes are looked up with at least two digits: one longer than any number fails nothing.
    TConfigIni::GravaInteger("INTEGRACAO_DELIVERY", "QTDE_ZEROS", 1);
    auto c = conector();
    const struct {
        const char* nome;
        QJsonObject item;
        // True where the line must fall back to the default product, whose code is 9991999;
        // otherwise codigo is the item's code without its letter. P0012 keeps its zeros and gives
        // "0012".
        bool padrao;
        const char* codigo;
    } casos[] = {
        // These three were left out.
        {"a combo part of a known product", item("C12", "Refri do combo", 1, 7), false, "12"},
        {"a code of no kind", item("X5", "Brinde", 1, 3), true, "9991999"},
        {"a template without a flavour", item("TG20", "Pizza", 1, 40), true, "9991999"},
        {"a code of no kind, a known optional", item("X5", "Brinde", 1, 5, 0, {}, QJsonArray{opcional("O7", "Borda", 2)}), true,
         "9991999"},
        {"an unknown product", item("P999", "Sobremesa", 1, 12), true, "9991999"},
        {"no code", item("", "Sem codigo", 1, 4), true, "9991999"},
        {"a product code longer than any number", item("P123456789012", "Importado", 1, 9), true, "9991999"},
        {"a product code with zeros before it", item("P0012", "Refri", 1, 6), false, "0012"},
    };
    // All the cases travel in one order, so an item that was dropped, or that stopped the reading,
    // would show up in the line count.
    QJsonArray itens;
    for (const auto& k : casos) itens.append(k.item);
    const TPedido& p = le(*c, comItens(TSimuladorTavlio::Pedido(101, "A1"), itens));
    ASSERT_EQ(p.ListaItens.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].nome);
        const TItensPedido& l = *p.ListaItens[i];
        EXPECT_EQ(l.ProdutoPadrao, casos[i].padrao);
        EXPECT_EQ(l.CodigoInterno, casos[i].codigo);
        EXPECT_EQ(l.ItemOpcional, int(i) + 1);
        // The price comes from the item whatever product the line ends up on, so the order's total
        // stays right even with default products.
        EXPECT_DOUBLE_EQ(l.ValorTotal, casos[i].item.value("valor_total").toDouble());
    }
}

TEST_F(PedidosTavlio, AnUnreadableOrderIsRecordedOnceAndHoldsBackNoOther) {
    // The order in the middle has nothing but a hash. Its place between two good ones shows that
    // reading goes on after it.
    const QString doc = resposta({TSimuladorTavlio::Pedido(101, "A1"), QJsonObject{{"hash", "ZZ"}},
                                  TSimuladorTavlio::Pedido(102, "B2")});
    // The same reply is handled twice by separate connectors. The second round must add neither a
    // sale nor another error record, which leaves the counts at 2 and 1.
    for (int vez = 0; vez < 2; ++vez) {
        auto c = conector();
        c->doParseJSONPedido(doc);
        // The unreadable order does not enter the list; its only trace is the row in
        // integracao_erro.
        ASSERT_EQ(c->Pedidos().size(), 2u);
        c->doProcessaDelivery();
    }
    EXPECT_EQ(B::Escalar("SELECT count(*) FROM venda WHERE integracao = 'TAVLIO'"), 2);
    EXPECT_EQ(B::Escalar("SELECT count(*) FROM integracao_erro WHERE integracao = 'TAVLIO'"), 1);
}
