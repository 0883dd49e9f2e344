// The iFood order document into the order model: header, kinds, notes, customer, fees,
// benefits, payments and the lines, against a small catalogue.
#include "marketplace/MarketplaceTeste.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "marketplace/ifood/Integracao.IFOOD.h"
#include "support/ConfigBanco.h"
#include "support/TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::Campos::TItensPedido;
using zunfo::Integracao::Campos::TPedido;
using zunfo::Integracao::Campos::TTipoPedido;
using zunfo::Integracao::IFOOD::TIntegracaoIFOOD;

namespace {

// An iFood delivery order as iFood's examples give it; tests change what they look at.
QJsonObject documento() {
    // The amounts agree: subTotal 65.0 plus deliveryFee 7.0 makes orderAmount 72.0. Items, payment
    // methods, benefits and additional fees start out empty, so a line, payment or discount seen
    // in a test comes from what that test put in. The object is returned by value, so a change
    // stays within its test.
    return QJsonObject{
        {"id", "3f5c2b1e-7d4a-4c1b-9a0e-1b2c3d4e5f60"},
        {"displayId", "8841"},
        {"createdAt", "2026-01-15T15:00:00.000Z"},
        {"preparationStartDateTime", "2026-01-15T15:01:00.000Z"},
        {"orderType", "DELIVERY"},
        {"orderTiming", "IMMEDIATE"},
        {"salesChannel", "IFOOD"},
        {"isTest", false},
        {"extraInfo", ""},
        {"merchant", QJsonObject{{"id", "loja-42"}, {"name", "Pizzaria"}}},
        {"total", QJsonObject{{"subTotal", 65.0}, {"deliveryFee", 7.0}, {"orderAmount", 72.0}, {"benefits", 0},
                              {"additionalFees", 0}}},
        {"customer", QJsonObject{{"id", "cli-1"},
                                 {"name", " carla mendes "},
                                 {"documentNumber", "123.456.789-09"},
                                 {"ordersCountOnMerchant", 1},
                                 {"phone", QJsonObject{{"number", "(11) 9 8765-4321"}, {"localizer", "12345678"},
                                                       {"localizerExpiration", ""}}}}},
        {"delivery", QJsonObject{{"mode", "DEFAULT"},
                                 {"deliveredBy", "MERCHANT"},
                                 {"deliveryDateTime", "2026-01-15T15:45:00.000Z"},
                                 {"observations", ""},
                                 {"pickupCode", "1234"},
                                 {"deliveryAddress", QJsonObject{{"streetName", "rua das flores"},
                                                                 {"streetNumber", "120"},
                                                                 {"neighborhood", "centro"},
                                                                 {"city", "SÃO PAULO "},
                                                                 {"state", "sp"},
                                                                 {"postalCode", "01010-000"},
                                                                 {"complement", "ap 12"},
                                                                 {"reference", "perto da praça"},
                                                                 {"country", "BR"},
                                                                 {"formattedAddress", ""},
                                                                 {"coordinates", QJsonObject{{"latitude", -23.5},
                                                                                             {"longitude", -46.6}}}}}}},
        {"items", QJsonArray{}},
        {"payments", QJsonObject{{"prepaid", 72.0}, {"pending", 0}, {"methods", QJsonArray{}}}},
        {"benefits", QJsonArray{}},
        {"additionalFees", QJsonArray{}}};
}

// The parser's input and the expected value of p.Json both come from here, so the two texts can be
// compared byte for byte.
QString texto(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// Builds one order line. The price is worked out as unit * qtde, but total and opcoes go in as
// given and are not checked against the options, so a caller must make them agree: 2 at 5.0 with a
// 1.5 option on each unit needs a total of 13.0.
QJsonObject item(const QString& codigo, const QString& nome, double qtde, double unit, double total, double opcoes,
                 const QJsonArray& opcoesLista = {}) {
    return QJsonObject{{"externalCode", codigo}, {"name", nome},       {"quantity", qtde},
                       {"unitPrice", unit},      {"price", unit * qtde}, {"totalPrice", total},
                       {"optionsPrice", opcoes}, {"observations", ""},  {"options", opcoesLista}};
}

// Both price fields take preco whatever qtde is, so a quantity above 1 would not raise price. The
// calls here pass 1.
QJsonObject opcao(const QString& codigo, const QString& nome, double qtde, double preco) {
    return QJsonObject{{"externalCode", codigo}, {"name", nome}, {"quantity", qtde}, {"price", preco}, {"unitPrice", preco}};
}

// Runs the parser against real tables holding a small known catalogue. Tests pass documents
// through le() or erro() and compare the resulting order with those rows.
class PedidoIfood : public MarketplaceTeste {
protected:
    // The base set-up and the database check come before the first statement. The tables are
    // emptied before the inserts as well as after the test, so rows left by an interrupted run
    // cannot mix with the fixed ids below.
    void SetUp() override {
        MarketplaceTeste::SetUp();
        ZUNFO_REQUIRE_DB();
        GravaConfigBanco();
        limpa();
        // Products 30 to 34 may be sold in fractions; 12, 40 and 41 are sold whole. The tests
        // reach them through a letter and the number, such as P30, and rely on this split to
        // choose between divided and undivided templates.
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, fracionado) VALUES "
                           "(12, 1, 'COCA LATA', '12', false), (30, 1, 'CALABRESA', '30', true), "
                           "(31, 1, 'MUSSARELA', '31', true), (32, 1, 'PORTUGUESA', '32', true), "
                           "(33, 1, 'ATUM', '33', true), (34, 1, 'FRANGO', '34', true), "
                           "(40, 1, 'LASANHA', '40', false), (41, 1, 'NHOQUE', '41', false)");
        TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao) VALUES (5, 'BORDA CHEDDAR')");
        // Two payment codes are mapped: DIN and MASTERCARD - CREDIT. VISA is left out on purpose
        // of the payments test, which needs a card code with no row.
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, ifood) VALUES "
                           "(1, 1, 'DINHEIRO', 1, 'DIN'), (2, 1, 'MASTER', 3, 'MASTERCARD - CREDIT')");
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp stopped early, so the tables are touched only
        // if there is a database.
        if (TestDatabase::Available()) limpa();
        MarketplaceTeste::TearDown();
    }
    static void limpa() {
        // SetUp puts nothing in integracao_forma_pagamento, but parsing an unmapped card code
        // does, so it has to be emptied too or the row counts in the payments test would depend on
        // earlier tests.
        TestDatabase::Truncate({"materiais", "opcional", "formapgto", "integracao_forma_pagamento"});
    }
    // The order read from the document; the test fails with the error's text otherwise.
    TPedido& le(const QJsonObject& doc) {
        // A fresh object per call keeps one document's results out of the next. It also destroys
        // the previous one, so treat a reference from le() as good only until the next le() or
        // erro().
        m_ifood = std::make_unique<TIntegracaoIFOOD>();
        try {
            m_ifood->doParseJSONPedido(texto(doc));
        } catch (const Exception& e) {
            // This failure does not stop the test: the caller still gets the order, filled as far
            // as the parse went, and its own checks run on.
            ADD_FAILURE() << e.message().toStdString();
        }
        return *m_ifood->Pedido();
    }
    // The counterpart of le() for documents that must be refused. An empty result means the parse
    // raised no Exception.
    QString erro(const QJsonObject& doc) {
        m_ifood = std::make_unique<TIntegracaoIFOOD>();
        try {
            m_ifood->doParseJSONPedido(texto(doc));
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }
    // Only the items change; the totals stay at 65.0 and 72.0, so they do not match the lines put
    // in.
    static QJsonObject comItens(QJsonArray itens) {
        QJsonObject d = documento();
        d["items"] = itens;
        return d;
    }
    // Held by the fixture so that the order returned by le() outlives the call.
    std::unique_ptr<TIntegracaoIFOOD> m_ifood;
};

// The expected text has to follow the time zone of the machine running the test: 15:45Z gives
// 12:45 at UTC-3 and 15:45 at UTC.
QString local(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toLocalTime().toString("hh:mm"); }

}  // namespace

TEST_F(PedidoIfood, TheHeaderCustomerAndNotesComeFromTheDocument) {
    QJsonObject d = documento();
    // toObject() returns a copy, so the edited delivery has to be stored back into the document.
    QJsonObject entrega = d["delivery"].toObject();
    entrega["observations"] = " sem cebola ";
    entrega["deliveredBy"] = "IFOOD";
    d["delivery"] = entrega;
    const TPedido& p = le(d);
    EXPECT_EQ(p.TipoIntegracao, "IFOOD");
    EXPECT_EQ(p.Referencia, "3f5c2b1e-7d4a-4c1b-9a0e-1b2c3d4e5f60");
    // The parse has no event to go by, so the event id is expected to equal the order id.
    EXPECT_EQ(p.IdEvento, p.Referencia);
    EXPECT_EQ(p.ReferenciaCurta, "8841");
    EXPECT_EQ(p.DataHoraPedido, QDateTime(QDate(2026, 1, 15), QTime(15, 0), QTimeZone::utc()).toLocalTime());
    // The document carries no status; a newly parsed order is expected to start as PLACED.
    EXPECT_EQ(p.Status, "PLACED");
    EXPECT_EQ(p.TipoPedido, TTipoPedido::tpEntrega);
    EXPECT_EQ(p.SubTotal, 65.0);
    EXPECT_EQ(p.Total, 72.0);
    EXPECT_EQ(p.TaxaEntrega, 7.0);
    // The document counts 1 for this customer and the order is expected to show 2, one more than
    // was sent.
    EXPECT_EQ(p.ContadorPedidos, 2);
    // The customer's note is trimmed and put in capitals, then come the delivery forecast in local
    // time and the pickup code, joined by " - ". The order of the three parts is checked as well.
    EXPECT_EQ(p.Observacao(), "SEM CEBOLA - Previsão de Entrega: " + local("2026-01-15T15:45:00.000Z") + " - Pickup Code: 1234");
    ASSERT_TRUE(p.Cliente);
    EXPECT_EQ(p.Cliente->IdDelivery, "cli-1");
    EXPECT_EQ(p.Cliente->Nome, "CARLA MENDES");
    // The CPF and the CEP lose their punctuation, while the phone loses blanks and hyphen but
    // keeps its parentheses: "(11) 9 8765-4321" becomes "(11)987654321".
    EXPECT_EQ(p.Cliente->CPF, "12345678909");
    EXPECT_EQ(p.Cliente->Fone1, "(11)987654321");
    // The second phone field carries the localizer of the masked number, marked with "ID: ", and
    // not another telephone.
    EXPECT_EQ(p.Cliente->Fone2, "ID: 12345678");
    EXPECT_EQ(p.Cliente->CEP, "01010000");
    EXPECT_EQ(p.Cliente->Rua, "RUA DAS FLORES");
    EXPECT_EQ(p.Cliente->Numero, "120");
    EXPECT_EQ(p.Cliente->Cidade, QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(p.Json, texto(d));
}

TEST_F(PedidoIfood, TheKindOfOrderFollowsTypeTimingAndIndoorMode) {
    // One row per combination: what goes into the document, then the kind, the local pickup flag
    // and the table text expected from it.
    struct Caso {
        const char* tipo;
        const char* momento;
        const char* modo;
        const char* mesa;
        bool agenda;
        TTipoPedido esperado;
        bool retiradaLocal;
        const char* numeroMesa;
    };
    // Timing counts only together with a schedule: DELIVERY and SCHEDULED give tpAgendadoEntrega
    // when the schedule is there and plain tpEntrega when it is not. Indoor orders go by mode:
    // TABLE gives tpMesa with " 12 " trimmed to "12", and DEFAULT gives a pickup in the room with
    // "BALCÃO" as the table text.
    const Caso casos[] = {
        {"TAKEOUT", "IMMEDIATE", "", "", false, TTipoPedido::tpRetiradaBalcao, true, ""},
        {"DELIVERY", "IMMEDIATE", "", "", false, TTipoPedido::tpEntrega, false, ""},
        {"DELIVERY", "SCHEDULED", "", "", true, TTipoPedido::tpAgendadoEntrega, false, ""},
        {"TAKEOUT", "SCHEDULED", "", "", true, TTipoPedido::tpAgendadoRetirada, true, ""},
        {"DELIVERY", "SCHEDULED", "", "", false, TTipoPedido::tpEntrega, false, ""},  // no schedule: unchanged
        {"INDOOR", "IMMEDIATE", "TABLE", " 12 ", false, TTipoPedido::tpMesa, false, "12"},
        {"INDOOR", "IMMEDIATE", "DEFAULT", "BALCAO", false, TTipoPedido::tpRetiradaSalao, true, "BALCÃO"},
    };
    for (const Caso& c : casos) {
        QJsonObject d = documento();
        d["orderType"] = c.tipo;
        d["orderTiming"] = c.momento;
        // The takeout and indoor blocks are present in all the rows, so the kind has to come from
        // orderType and not from which blocks exist.
        d["takeout"] = QJsonObject{{"mode", "DEFAULT"}, {"takeoutDateTime", "2026-01-15T15:30:00.000Z"}};
        d["indoor"] = QJsonObject{{"mode", c.modo}, {"table", c.mesa}, {"observations", ""}};
        if (c.agenda)
            d["schedule"] = QJsonObject{{"deliveryDateTimeStart", "2026-01-16T18:00:00.000Z"},
                                        {"deliveryDateTimeEnd", "2026-01-16T18:30:00.000Z"}};
        const TPedido& p = le(d);
        const std::string onde = std::string(c.tipo) + " " + c.momento + " " + c.modo;
        EXPECT_EQ(p.TipoPedido, c.esperado) << onde;
        EXPECT_EQ(p.RetiradaLocal, c.retiradaLocal) << onde;
        EXPECT_EQ(p.PedidoNumeroMesa, QString::fromUtf8(c.numeroMesa)) << onde;
        // endsWith also proves that no pickup code follows, although the document still holds 1234
        // in its delivery block.
        if (c.esperado == TTipoPedido::tpRetiradaBalcao) {
            EXPECT_TRUE(p.Observacao().endsWith("Previsão de Retirada: " + local("2026-01-15T15:30:00.000Z"))) << onde;
        }
        // A scheduled order keeps its start in a field of its own, converted from UTC to local
        // time, and its notes then carry no forecast.
        if (c.agenda) {
            EXPECT_EQ(p.DataHoraAgendamentoInicial,
                      QDateTime(QDate(2026, 1, 16), QTime(18, 0), QTimeZone::utc()).toLocalTime()) << onde;
            EXPECT_FALSE(p.Observacao().contains("Previsão")) << onde;
        }
    }
    // No createdAt: the tag, and nothing taken as a date.
    QJsonObject d = documento();
    d.remove("createdAt");
    EXPECT_TRUE(erro(d).startsWith("[PARSE JSON IFOOD PEDIDO] ")) << erro(d).toStdString();
    // A time with its offset is read as that instant.
    d = documento();
    d["createdAt"] = "2026-01-15T12:00:00-03:00";
    // 12:00 at -03:00 is 15:00 UTC, the same instant as in the base document.
    EXPECT_EQ(le(d).DataHoraPedido, QDateTime(QDate(2026, 1, 15), QTime(15, 0), QTimeZone::utc()).toLocalTime());
}

TEST_F(PedidoIfood, FeesAndBenefitsBySponsor) {
    QJsonObject d = documento();
    d["additionalFees"] = QJsonArray{QJsonObject{{"type", "SMALL_ORDER_FEE"}, {"description", "Taxa pedido mínimo"}, {"value", 2.0}},
                                     QJsonObject{{"type", "X"}, {"description", "Embalagem"}, {"value", 1.5}}};
    const TPedido& p = le(d);
    // The fees are summed whatever their type, 2.0 + 1.5 = 3.5, so the unknown type X counts as
    // well.
    EXPECT_DOUBLE_EQ(p.ValorAcrescimo, 3.5);
    // Each part begins with " * " and the parts are joined by " - ", hence the two blanks before
    // the second asterisk. Amounts use a decimal comma.
    EXPECT_EQ(p.DescricaoBeneficio(), " * Taxa pedido mínimo +2,00 -  * Embalagem +1,50");

    // The first four fields set up the case; the rest are the discount, delivery fee and coupon
    // code expected, and whether a coupon payment must appear.
    struct Caso {
        const char* alvo;
        const char* patrocinador;
        const char* entregador;
        bool cupomPagamento;
        double desconto;
        double taxa;
        const char* cupom;
        bool pagamento;
    };
    // With the setting on, a cart benefit from IFOOD becomes a payment and the discount stays 0;
    // one from the merchant is a discount even then. An IFOOD benefit on the delivery fee lowers
    // the fee when the merchant delivers, 7.0 - 10.0 = -3.0 with no stop at zero; when IFOOD
    // delivers with the setting on, the fee stays 7.0 and a payment appears. The merchant's own
    // fee benefit is a discount without a coupon code, and an unknown target changes nothing.
    const Caso casos[] = {
        {"CART", "IFOOD", "MERCHANT", false, 10.0, 7.0, "#CUPOM_IFOOD", false},
        {"CART", "IFOOD", "MERCHANT", true, 0.0, 7.0, "", true},
        {"ITEM", "MERCHANT", "MERCHANT", true, 10.0, 7.0, "#CUPOM_INTERNO", false},
        {"CART", " external ", "MERCHANT", false, 10.0, 7.0, "#CUPOM_OUTROS", false},
        {"DELIVERY_FEE", "IFOOD", "MERCHANT", false, 0.0, -3.0, "", false},
        {"DELIVERY_FEE", "IFOOD", "MERCHANT", true, 0.0, -3.0, "", false},
        {"DELIVERY_FEE", "IFOOD", "IFOOD", true, 0.0, 7.0, "", true},
        {"DELIVERY_FEE", "MERCHANT", "MERCHANT", false, 10.0, 7.0, "", false},
        {"OTHER", "IFOOD", "MERCHANT", false, 0.0, 7.0, "", false},
    };
    for (const Caso& c : casos) {
        // The setting is stored outside the fixture and lasts from one case to the next, so each
        // row writes its own value before parsing.
        TConfigIni::GravaBoolean("IFOOD", "CUPOM_FORMA_PAGAMENTO", c.cupomPagamento);
        QJsonObject doc = documento();
        QJsonObject entrega = doc["delivery"].toObject();
        entrega["deliveredBy"] = c.entregador;
        doc["delivery"] = entrega;
        // The second sponsor has value 0 and must leave no trace: neither another coupon nor
        // another piece in the description.
        doc["benefits"] = QJsonArray{QJsonObject{
            {"target", c.alvo},
            {"value", 10.0},
            {"sponsorshipValues", QJsonArray{QJsonObject{{"name", c.patrocinador}, {"description", "Cupom"}, {"value", 10.0}},
                                             QJsonObject{{"name", "IFOOD"}, {"description", "Zero"}, {"value", 0}}}}}};
        const TPedido& b = le(doc);
        const std::string onde = std::string(c.alvo) + " " + c.patrocinador + " " + c.entregador;
        EXPECT_DOUBLE_EQ(b.ValorDesconto, c.desconto) << onde;
        EXPECT_DOUBLE_EQ(b.TaxaEntrega, c.taxa) << onde;
        EXPECT_EQ(b.CupomDesconto, QString::fromLatin1(c.cupom)) << onde;
        // The coupon payment is searched for by code, so its place in the list does not matter. It
        // is expected not to count as prepaid.
        bool temCupom = false;
        for (const auto& pg : b.ListaPagamentos)
            if (pg->Codigo == "CUPOM_IFOOD") {
                temCupom = true;
                EXPECT_EQ(pg->Nome, "CUPOM IFOOD");
                EXPECT_DOUBLE_EQ(pg->Valor, 10.0);
                EXPECT_FALSE(pg->PrePagamento);
            }
        EXPECT_EQ(temCupom, c.pagamento) << onde;
        // Text is expected when the benefit changed the discount or the fee. One turned into a
        // payment, or with an unknown target, leaves the description empty.
        const bool comTexto = c.desconto > 0 || c.taxa < 0;
        EXPECT_EQ(b.DescricaoBeneficio(), comTexto ? QStringLiteral(" * Cupom 10,00") : QString()) << onde;
    }
}

TEST_F(PedidoIfood, PaymentsOnlineCashCardsAndUnmappedCodes) {
    QJsonObject d = documento();
    // Replaces the whole payments object, so its prepaid and pending sums are gone and the
    // payments come from the methods alone.
    d["payments"] = QJsonObject{
        {"methods",
         QJsonArray{QJsonObject{{"method", "CREDIT"}, {"type", "ONLINE"}, {"value", 20.0}, {"prepaid", true},
                                {"card", QJsonObject{{"brand", "VISA"}}}},
                    QJsonObject{{"method", "CASH"}, {"type", "OFFLINE"}, {"value", 50.0},
                                {"cash", QJsonObject{{"changeFor", 100.0}}}},
                    QJsonObject{{"method", "CREDIT"}, {"type", "OFFLINE"}, {"value", 2.0},
                                {"card", QJsonObject{{"brand", "VISA"}}}},
                    QJsonObject{{"method", "CREDIT"}, {"type", "OFFLINE"}, {"value", 1.0},
                                {"card", QJsonObject{{"brand", "MASTERCARD"}}}},
                    QJsonObject{{"method", "MEAL_VOUCHER"}, {"type", "OFFLINE"}, {"value", 3.0},
                                {"wallet", QJsonObject{{"name", "ALELO"}}}}}}};
    const TPedido& p = le(d);
    // Fatal on purpose: the indexes below would run past the end of a shorter list.
    ASSERT_EQ(p.ListaPagamentos.size(), 5u);
    // An online payment goes under one fixed code, whatever its card. VISA has no row in
    // formapgto, yet FormaPadrao stays false here.
    const auto& online = *p.ListaPagamentos[0];
    EXPECT_EQ(online.Codigo, "IFOOD_ONLINE");
    EXPECT_TRUE(online.PrePagamento);
    EXPECT_FALSE(online.FormaPadrao);
    const auto& dinheiro = *p.ListaPagamentos[1];
    EXPECT_EQ(dinheiro.Nome, "DINHEIRO");
    EXPECT_EQ(dinheiro.Codigo, "DIN");
    EXPECT_DOUBLE_EQ(dinheiro.Valor, 50.0);
    // changeFor becomes the amount handed over: 50.0 is due, 100.0 is paid, so 50.0 goes back as
    // change.
    EXPECT_DOUBLE_EQ(dinheiro.ValorPago, 100.0);
    const auto& visa = *p.ListaPagamentos[2];
    // A card's code is brand, then method, and is looked up in the ifood column. With no match the
    // line falls back to the default form, and its name gets the " *** " mark with method before
    // brand.
    EXPECT_EQ(visa.Codigo, "VISA - CREDIT");
    EXPECT_EQ(visa.Nome, " *** CREDIT - VISA");
    EXPECT_TRUE(visa.FormaPadrao);
    // The same kind of card payment with a brand that has a row, so it does not fall back to the
    // default form.
    const auto& master = *p.ListaPagamentos[3];
    EXPECT_EQ(master.Codigo, "MASTERCARD - CREDIT");
    EXPECT_FALSE(master.FormaPadrao);
    const auto& vale = *p.ListaPagamentos[4];
    // A voucher's code is the method alone; the wallet's name shows up just in the description.
    EXPECT_EQ(vale.Codigo, "MEAL_VOUCHER");
    EXPECT_EQ(vale.Nome, " *** MEAL_VOUCHER - ALELO");
    // The unmapped card code is registered once, for the operator to map.
    le(d);
    // The document has been parsed twice by now, so a count of 1 shows that the second parse found
    // the first row and added none.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM integracao_forma_pagamento WHERE tipo = 'IFOOD' AND "
                                   "codigo = 'VISA - CREDIT'").toInt(),
              1);
    // Counts the whole table, which shows that the voucher and the online payment were not
    // registered.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM integracao_forma_pagamento").toInt(), 1);
}

TEST_F(PedidoIfood, ProductLinesOptionalsAndPackageParts) {
    const TPedido& p = le(comItens(QJsonArray{
        item("P12", "Coca lata", 2, 5.0, 10.0, 0),
        item("P99", "Produto novo", 1, 8.0, 8.0, 2.0,
             QJsonArray{opcao("X1", "gelo", 1, 0), opcao("", "LIMÃO", 1, 2.0)}),
        item("", "SEM CÓDIGO", 1, 0, 4.0, 0),
        item("P12", "Coca lata", 2, 5.0, 13.0, 1.5, QJsonArray{opcao("O5", "borda cheddar", 1, 1.5)}),
    }));
    ASSERT_EQ(p.ListaItens.size(), 4u);
    const TItensPedido& a = *p.ListaItens[0];
    // The letter is dropped to find product 12, while the description keeps the full code P12.
    EXPECT_EQ(a.CodigoInterno, "12");
    EXPECT_EQ(a.Descricao, "P12 COCA LATA");
    EXPECT_EQ(a.Tamanho, "M");
    EXPECT_DOUBLE_EQ(a.ValorUnitario, 5.0);
    EXPECT_EQ(a.ItemOpcional, 1);
    const TItensPedido& b = *p.ListaItens[1];
    // A product missing from the catalogue still makes a line: it gets the stand-by code 9991999,
    // ProdutoPadrao is set, and its own code moves into the marked description.
    EXPECT_EQ(b.CodigoInterno, "9991999");
    EXPECT_TRUE(b.ProdutoPadrao);
    EXPECT_EQ(b.Descricao, " *** (P99) PRODUTO NOVO");
    // The options of such a line are kept as text parts. LIMÃO costs 2.0 in the document, and an
    // option without a code shows N/C.
    ASSERT_EQ(b.ListaSubItensPacote.size(), 2u);
    EXPECT_EQ(b.ListaSubItensPacote[0]->Descricao, " *** (X1) GELO *** ");
    EXPECT_EQ(b.ListaSubItensPacote[1]->Descricao, QStringLiteral(" *** (N/C) LIMÃO *** "));
    EXPECT_EQ(b.ListaSubItensPacote[0]->Tipo, "A");
    EXPECT_EQ(b.ListaSubItensPacote[0]->Quantidade, 1);
    EXPECT_EQ(b.ListaSubItensPacote[0]->ValorTotal, 0);
    // ItemPai holds the number of the owning line, which is the second one in the order.
    EXPECT_EQ(b.ListaSubItensPacote[0]->ItemPai, 2);
    EXPECT_EQ(p.ListaItens[2]->Descricao, QStringLiteral(" *** (N/C) SEM CÓDIGO"));
    const TItensPedido& d = *p.ListaItens[3];
    // Lines are numbered from 1 by their place in the order, so the fourth item gets 4.
    EXPECT_EQ(d.ItemOpcional, 4);
    ASSERT_EQ(d.ListaSubItens.size(), 1u);
    EXPECT_EQ(d.ListaSubItens[0]->CodigoInterno, "5");
    // Add-ons follow the quantity of their item: 1 per unit times 2 units is 2, and 2 at 1.5 is
    // 3.0.
    EXPECT_DOUBLE_EQ(d.ListaSubItens[0]->Quantidade, 2);
    EXPECT_DOUBLE_EQ(d.ListaSubItens[0]->ValorTotal, 3.0);
    // The unit price is taken back from the total: 13.0 / 2 = 6.5 with the option, less 1.5 gives
    // 5.0, so the add-on is not charged twice.
    EXPECT_DOUBLE_EQ(d.ValorUnitario, 13.0 / 2 - 1.5);
}

TEST_F(PedidoIfood, EveryItemBecomesItsLinesWhateverItsCodeAndOptions) {
    struct Caso {
        const char* nome;
        QJsonObject item;
        int linhas;             // the item's lines, in order
        const char* descricao;  // of its first line; empty for flavour lines
        bool padrao;
        int partes;  // text parts of its first line
    };
    // Five flavours at 12.0 make up the 60.0 given as the item's optionsPrice.
    const QJsonArray cincoSabores{opcao("P30", "a", 1, 12.0), opcao("P31", "b", 1, 12.0), opcao("P32", "c", 1, 12.0),
                                  opcao("P33", "d", 1, 12.0), opcao("P34", "e", 1, 12.0)};
    // The rule under test is that an item is never dropped. Codes of no known kind, unknown
    // products and templates without a flavour each give one default line with their options as
    // text; C12 still finds product 12; a template of five flavours gives five lines.
    const Caso casos[] = {
        {"a code of no kind", item("X5", "Brinde", 1, 0, 3.0, 0), 1, " *** (X5) BRINDE", true, 0},
        // The case that left the item out: its options are all known.
        {"a code of no kind, known options", item("X5", "Brinde", 1, 0, 5.0, 2.0, QJsonArray{opcao("O5", "borda cheddar", 1, 2.0)}),
         1, " *** (X5) BRINDE", true, 1},
        {"a combo part of a known product", item("C12", "Coca do combo", 1, 5.0, 5.0, 0, QJsonArray{opcao("A1", "gelo", 1, 0)}), 1,
         "C12 COCA DO COMBO", false, 1},
        {"an unknown product", item("P99", "Produto novo", 1, 8.0, 8.0, 0), 1, " *** (P99) PRODUTO NOVO", true, 0},
        {"an unknown product, known options",
         item("P99", "Produto novo", 1, 8.0, 10.0, 2.0, QJsonArray{opcao("O5", "borda cheddar", 1, 2.0)}), 1,
         " *** (P99) PRODUTO NOVO", true, 1},
        {"no code, options", item("", "SEM CÓDIGO", 1, 0, 6.0, 2.0, QJsonArray{opcao("O5", "borda cheddar", 1, 2.0)}), 1,
         " *** (N/C) SEM CÓDIGO", true, 1},
        {"a template of five flavours", item("TG1", "Pizza grande", 1, 0, 60.0, 60.0, cincoSabores), 5, "", false, 0},
        {"a template without a flavour", item("TG1", "Pizza grande", 1, 0, 60.0, 0, QJsonArray{opcao("O5", "borda", 1, 2.0)}), 1,
         " *** (TG1) PIZZA GRANDE", true, 1},
    };
    QJsonArray itens;
    int total = 0;
    for (const Caso& c : casos) {
        itens.append(c.item);
        total += c.linhas;
    }
    const TPedido& p = le(comItens(itens));
    // The seven single lines and the five flavour lines make 12. A dropped item stops the test
    // here, before the lines are read by index.
    ASSERT_EQ(p.ListaItens.size(), size_t(total));
    size_t i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TItensPedido& l = *p.ListaItens[i];
        // An empty description marks the item that was divided; its lines are judged by their
        // shares instead.
        if (*c.descricao) {
            EXPECT_EQ(l.Descricao, QString::fromUtf8(c.descricao));
            EXPECT_EQ(l.ProdutoPadrao, c.padrao);
            EXPECT_EQ(l.CodigoInterno, c.padrao ? QStringLiteral("9991999") : QStringLiteral("12"));
            EXPECT_EQ(int(l.ListaSubItensPacote.size()), c.partes);
        } else {
            // The flavours' shares make the whole pizza.
            double soma = 0;
            for (int k = 0; k < c.linhas; ++k) soma += p.ListaItens[i + size_t(k)]->Quantidade;
            EXPECT_NEAR(soma, 1.0, 1e-9);
        }
        // The numbering runs through the whole order and does not restart with an item: the five
        // flavours take 7 to 11 and the last item 12.
        for (int k = 0; k < c.linhas; ++k) EXPECT_EQ(p.ListaItens[i + size_t(k)]->ItemOpcional, int(i) + k + 1);
        i += size_t(c.linhas);
    }
}

TEST_F(PedidoIfood, TemplatesSplitIntoFlavoursWithTheOptionalsShared) {
    // partes, grupos and quantidades run in parallel, with one entry for each expected flavour
    // line.
    struct Caso {
        double qtde;
        QStringList sabores;
        double opcionais;
        QList<double> partes;     // per flavour line
        QList<int> grupos;
        QList<double> quantidades;  // the flavours' shares
    };
    // Shares are cut, not rounded, and the last flavour takes what is left, so the sums stay
    // exact. Three flavours of 10.00 give 3.33, 3.33 and 3.34. Six give five times 1.66 = 8.30,
    // leaving 1.70, and their quantities five times 0.1666 = 0.8330, leaving 0.167. With two
    // pizzas each one bears the full 10.00, while half a pizza still bears 10.00 but shares a
    // quantity of 0.5.
    const Caso casos[] = {
        {1, {"P30", "P31"}, 10.00, {5.00, 5.00}, {1, 1}, {0.5, 0.5}},
        {1, {"P30", "P31"}, 10.01, {5.00, 5.01}, {1, 1}, {0.5, 0.5}},
        {2, {"P30", "P31"}, 10.00, {5.00, 5.00, 5.00, 5.00}, {1, 1, 2, 2}, {0.5, 0.5, 0.5, 0.5}},
        {1, {"P30", "P31", "P32"}, 10.00, {3.33, 3.33, 3.34}, {1, 1, 1}, {0.3333, 0.3333, 0.3334}},
        {1, {"P30", "P31", "P32", "P33", "P34"}, 10.00, {2.00, 2.00, 2.00, 2.00, 2.00}, {1, 1, 1, 1, 1}, {0.2, 0.2, 0.2, 0.2, 0.2}},
        {1, {"P30", "P31", "P32", "P33", "P34", "P30"}, 10.00, {1.66, 1.66, 1.66, 1.66, 1.66, 1.70}, {1, 1, 1, 1, 1, 1},
         {0.1666, 0.1666, 0.1666, 0.1666, 0.1666, 0.167}},
        // Half a pizza is made, its flavours sharing the half (it was left out).
        {0.5, {"P30", "P31"}, 10.00, {5.00, 5.00}, {1, 1}, {0.25, 0.25}},
    };
    for (const Caso& c : casos) {
        QJsonArray opcoes;
        for (const QString& s : c.sabores) opcoes.append(opcao(s, "sabor " + s, 1, 20.0));
        opcoes.append(opcao("O5", "borda cheddar", 1, c.opcionais));
        opcoes.append(opcao("A1", "bem assada", 1, 0));
        // The item's optionsPrice stays 50.0 in all the cases while the expected surcharges add up
        // to the add-on's price, so the flavours' own 20.0 must not enter the surcharge.
        const TPedido& p = le(comItens(QJsonArray{item("TG1", "Pizza grande", c.qtde, 0, 60.0, 50.0, opcoes)}));
        const std::string onde = QString::number(c.qtde).toStdString() + " " + c.sabores.join(',').toStdString();
        ASSERT_EQ(p.ListaItens.size(), size_t(c.partes.size())) << onde;
        for (int i = 0; i < c.partes.size(); ++i) {
            const TItensPedido& l = *p.ListaItens[size_t(i)];
            EXPECT_NEAR(l.Acrescimo, c.partes[i], 1e-9) << onde << " " << i;
            // Fracionado is a group number: flavours of one pizza share it and the next pizza gets
            // the next number, so two pizzas of two flavours give 1, 1, 2, 2.
            EXPECT_EQ(l.Fracionado, c.grupos[i]) << onde << " " << i;
            EXPECT_DOUBLE_EQ(l.Quantidade, c.quantidades[i]) << onde << " " << i;
            EXPECT_EQ(l.ItemOpcional, i + 1) << onde;
            EXPECT_EQ(l.Tamanho, "G") << onde;
        }
        if (c.partes.isEmpty()) continue;
        // Each unit's last flavour carries the optionals and the notes, once.
        const int porUnidade = int(c.sabores.size());
        for (int u = 0; u < c.partes.size() / porUnidade; ++u) {
            // With two flavours per unit the last ones sit at indexes 1 and 3.
            const TItensPedido& ultima = *p.ListaItens[size_t((u + 1) * porUnidade - 1)];
            // The option without a price becomes a note in capitals, and the priced add-on becomes
            // a sub-item.
            EXPECT_EQ(ultima.Observacao, "BEM ASSADA") << onde;
            ASSERT_EQ(ultima.ListaSubItens.size(), 1u) << onde;
            // The add-on carries the number of the flavour line it hangs on, which is what ties
            // the two together.
            EXPECT_EQ(ultima.ListaSubItens[0]->ItemOpcional, ultima.ItemOpcional) << onde;
        }
    }

    // Not sold in fractions, quantity 3: the flavour lines once, each with the item's figures.
    const TPedido& p = le(comItens(QJsonArray{item("T1", "Massa", 3, 0, 90.0, 12.0,
                                                     QJsonArray{opcao("P40", "lasanha", 1, 25.0), opcao("P41", "nhoque", 1, 25.0)})}));
    // Products 40 and 41 are not fractional, so the quantity is neither shared nor unrolled: two
    // lines and not 2 * 3 = 6. Here the surcharge is the item's optionsPrice of 12.0, undivided.
    ASSERT_EQ(p.ListaItens.size(), 2u);
    for (const auto& l : p.ListaItens) {
        EXPECT_DOUBLE_EQ(l->Quantidade, 3);
        EXPECT_DOUBLE_EQ(l->ValorTotal, 90.0);
        EXPECT_DOUBLE_EQ(l->Acrescimo, 12.0);
        EXPECT_EQ(l->Fracionado, 0);
    }
}

// Records the statements sent that name a catalogue table.
class ConsultasCatalogo : public IStatementObserver {
public:
    // Recording lasts as long as the object lives, so where it is declared decides which
    // statements are counted.
    ConsultasCatalogo() { SetStatementObserver(this); }
    // The observer has to be taken off here, or later statements would be reported to a destroyed
    // object. An observer set earlier is not put back.
    ~ConsultasCatalogo() override { SetStatementObserver(nullptr); }
    void BeforeStatement(QSqlDatabase&) override {}
    void AfterStatement(const QSqlDatabase&, const QString& sql, const QStringList&, const QVector<QVariant>&,
                        const QString&) override {
        // The blank before the name keeps columns such as id_opcional from matching. A statement
        // that names both tables is recorded once.
        if (sql.contains(QLatin1String(" materiais")) || sql.contains(QLatin1String(" opcional"))) sql_ << sql;
    }
    QStringList sql_;
};

TEST_F(PedidoIfood, TheOrdersCodesAreAskedOfTheCatalogueAtOnceWithTheSameAnswers) {
    // A product of another company under a code this one lacks, and a fractional product
    // there under a code this one sells whole.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, fracionado) VALUES "
                       "(77, 2, 'SO NA OUTRA', '77', true), (12, 2, 'COCA OUTRA', '12', true)");
    // Add-on 6 exists for this test alone; the fixture's clean-up removes it.
    TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao) VALUES (6, 'BORDA CATUPIRY')");
    // grupos is counted within the item, where 1 means divided and 0 whole; the check below turns
    // it into the number within the order.
    struct Caso {
        const char* nome;
        QJsonObject item;
        QStringList codigos;  // CodigoInterno of its lines, in order
        QList<int> grupos;    // Fracionado of its lines
        int opcionais;        // add-ons on its last line
        int partes;           // text parts on its last line
    };
    // One joint lookup must answer as separate ones would. Product 77 exists only for company 2
    // and so is unknown; P012 is not P12, since codes compare as text; product 12 is fractional in
    // company 2 but whole in company 1, so its template is not divided. One unknown add-on turns
    // all the options of its item into text, including the known O5.
    const Caso casos[] = {
        {"a known product", item("P12", "Coca", 1, 5.0, 5.0, 0), {"12"}, {0}, 0, 0},
        {"a product of the other company only", item("P77", "Outra", 1, 5.0, 5.0, 0), {"9991999"}, {0}, 0, 0},
        {"leading zeros are a different code", item("P012", "Coca", 1, 5.0, 5.0, 0), {"9991999"}, {0}, 0, 0},
        {"fractional flavours split", item("TG1", "Pizza", 1, 0, 40.0, 40.0,
                                          QJsonArray{opcao("P30", "a", 1, 20.0), opcao("P31", "b", 1, 20.0)}),
         {"30", "31"}, {1, 1}, 0, 0},
        {"one whole flavour keeps the template unsplit", item("TG1", "Pizza", 1, 0, 40.0, 40.0,
                                                              QJsonArray{opcao("P40", "a", 1, 20.0), opcao("P41", "b", 1, 20.0)}),
         {"40", "41"}, {0, 0}, 0, 0},
        {"a product sold whole here, fractional in the other company",
         item("TG1", "Pizza", 1, 0, 40.0, 40.0, QJsonArray{opcao("P12", "a", 1, 20.0), opcao("P40", "b", 1, 20.0)}),
         {"12", "40"}, {0, 0}, 0, 0},
        {"known add-ons", item("P40", "Lasanha", 1, 30.0, 34.0, 4.0,
                               QJsonArray{opcao("O5", "borda", 1, 2.0), opcao("O6", "catupiry", 1, 2.0)}),
         {"40"}, {0}, 2, 0},
        // An add-on the catalogue lacks sends the item down the plain path, its options as text.
        {"an unknown add-on", item("P41", "Nhoque", 1, 30.0, 32.0, 2.0,
                                   QJsonArray{opcao("O5", "borda", 1, 2.0), opcao("O9", "sumiu", 1, 0)}),
         {"41"}, {0}, 0, 2},
    };
    QJsonArray itens;
    for (const Caso& c : casos) itens.append(c.item);
    // Declared after the inserts, which name the same tables and would otherwise be counted.
    ConsultasCatalogo consultas;
    const TPedido& p = le(comItens(itens));
    // Eight items with products, flavours and add-ons must cost a single catalogue statement, so
    // the number of queries does not grow with the order.
    EXPECT_EQ(consultas.sql_.size(), 1) << consultas.sql_.join(QStringLiteral("\n")).toStdString();
    size_t i = 0;
    // Counts the divided items passed so far, because group numbers run on through the order.
    int grupo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Checked before indexing, so a missing line fails under the name of its case.
        ASSERT_LE(i + size_t(c.codigos.size()), p.ListaItens.size());
        for (int k = 0; k < c.codigos.size(); ++k) {
            const TItensPedido& l = *p.ListaItens[i + size_t(k)];
            EXPECT_EQ(l.CodigoInterno, c.codigos[k]);
            EXPECT_EQ(l.Fracionado, c.grupos[k] != 0 ? grupo + c.grupos[k] : 0);
        }
        // Adding one is enough because the items here have quantity 1, and so make one group each.
        if (c.grupos.contains(1)) ++grupo;
        i += size_t(c.codigos.size());
        // i has already moved past the item, so i - 1 is its last line, the one that carries the
        // add-ons and text parts.
        EXPECT_EQ(int(p.ListaItens[i - 1]->ListaSubItens.size()), c.opcionais);
        EXPECT_EQ(int(p.ListaItens[i - 1]->ListaSubItensPacote.size()), c.partes);
    }
    // Catches surplus lines, which the checks by index would not notice.
    EXPECT_EQ(i, p.ListaItens.size());
    // Codes missing from the catalogue are no error for the order as a whole.
    EXPECT_FALSE(p.ContemErro);
}

TEST_F(PedidoIfood, EqualDoublesCompareByTheirShortestText) {
    // The operator == would say no here: 0.1 + 0.2 gives 0.30000000000000004, and 19.9 * 3 gives
    // 59.699999999999996.
    EXPECT_TRUE(TIntegracaoIFOOD::IsEqualDouble(0.1 + 0.2, 0.3));
    EXPECT_TRUE(TIntegracaoIFOOD::IsEqualDouble(19.9 * 3, 59.7));
    // The tolerance must not swallow a cent, the smallest difference that matters in an amount of
    // money.
    EXPECT_FALSE(TIntegracaoIFOOD::IsEqualDouble(10.0, 10.01));
}
