/*
 * Prepares each WaBiz test and builds the orders it feeds to the simulator. SetUp empties the
 * tables, installs the simulated routes, stores the credentials they expect and inserts a small
 * catalogue with fixed ids. A test then takes a connector, composes an order from the JSON
 * builders and publishes it to the simulator, from which the connector is meant to read it. The
 * codes in the base order match the rows inserted here, so changing an id on one side means
 * changing the other. TearDown registers the issued tokens as secrets and empties the tables
 * again.
 */
#include "marketplace/wabiz/WaBizTeste.h"

#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "support/TestDatabase.h"

namespace zunfo::test {
namespace {

// Runs before and after each test, because the ids inserted by SetUp are fixed and leftover rows
// would mix with them or distort counts. A table that a new test writes to has to be added here.
void limpa() {
    TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote", "venda_pag_antecipado", "clientes",
                            "materiais", "categoria", "opcional", "formapgto", "caixa", "integracao_erro",
                            "integracao_forma_pagamento", "integracao_envio_status"});
}

}  // namespace

void WaBizTeste::SetUp() {
    MarketplaceTeste::SetUp();
    ZUNFO_REQUIRE_DB();
    limpa();
    // The routes get the same user and password that are stored below for the connector; if the
    // two differed, the login would not match.
    RotasWaBiz(sim, kUsuarioWaBiz, kSenhaWaBiz);
    sim.Configura(QStringLiteral("WABIZ"));
    RegistraSegredoDeTeste(kSenhaWaBiz);
    TConfigIni::GravaString(QStringLiteral("WABIZ"), QStringLiteral("USER_RESTAURANTE"), kUsuarioWaBiz);
    TSegredos::Grava(QStringLiteral("WABIZ"), QStringLiteral("PASSWORD_RESTAURANTE"), kSenhaWaBiz);
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_situacao, id_usuario) "
                       "VALUES (7, 1, localtimestamp, localtime, 4, 5)");
    TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (3, 1, 'GERAL')");
    // mat_004 repeats the id as text. The pizzas 10 to 12 can be split and are sold by size; the
    // other products can't and aren't.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_021, fracionado, b_venda_tamanho) VALUES "
                       "(10, 1, 'PIZZA CALABRESA', '10', 2, true, true), (11, 1, 'PIZZA MUSSARELA', '11', 2, true, true), "
                       "(12, 1, 'PIZZA PORTUGUESA', '12', 2, true, true), (20, 1, 'REFRIGERANTE', '20', 1, false, false), "
                       "(30, 1, 'COMBO FAMILIA', '30', 1, false, false), (40, 1, 'BATATA FRITA', '40', 1, false, false)");
    TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao) VALUES (7, 'BORDA RECHEADA'), (8, 'BACON')");
    // Id 2 is the externalCode that the base order gives for its payment.
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES "
                       "(1, 1, 'DINHEIRO', 1), (2, 1, 'CREDITO', 3)");
}

void WaBizTeste::TearDown() {
    // Every token the simulator issued must stay out of the logs too.
    sim.ComEstado([](TEstadoSimulado& e) {
        // The tokens exist only once the test has run, so unlike the password they are registered
        // here, and before the base TearDown.
        for (const TTokenSimulado& t : std::as_const(e.Tokens)) RegistraSegredoDeTeste(t.Valor);
    });
    // Google Test calls TearDown even when SetUp skipped the test, so the tables may be out of
    // reach at this point.
    if (TestDatabase::Available()) limpa();
    MarketplaceTeste::TearDown();
}

// Each call opens a connection of its own, so two connectors in one test share the database and
// the simulator but no connection.
std::shared_ptr<Integracao::WaBiz::TIntegracaoWaBiz> WaBizTeste::conector() {
    auto c = std::make_shared<Integracao::WaBiz::TIntegracaoWaBiz>(NovaConexaoTeste());
    c->doSetEventoLog(Sink());
    return c;
}

std::shared_ptr<Integracao::WaBiz::TIntegracaoWaBiz> WaBizTeste::conectorComToken() {
    auto c = conector();
    c->doGeraToken();
    return c;
}

// The amounts agree with each other: one drink at 10 plus the fee of 5 gives the total of 15,
// which is also the payment's value. Nothing is recalculated, so a test that changes the items
// must pass a matching total and payment itself.
QJsonObject WaBizTeste::pedido(const QString& aChave, qint64 aNumero, const QJsonObject& aMuda) {
    QJsonObject o{
        {"internalKey", aChave},
        {"orderNumber", aNumero},
        {"dateTime", "2026-12-20T19:45:00-03:00"},
        {"status", 1},
        {"total", 15.0},
        {"discounts", 0},
        {"obs", "sem cebola"},
        {"customer", QJsonObject{{"name", "joao silva"}, {"document", "529.982.247-25"}, {"phoneCode", "55"},
                                 {"phoneNumber", "(48) 99888-7766"}, {"email", "joao@example.com"}}},
        {"service", QJsonObject{{"type", "delivery"},
                                {"delivery", QJsonObject{{"address", "rua das flores"}, {"number", "45"}, {"region", "centro"},
                                                         {"city", "joinville"}, {"state", "sc"}, {"postalCode", "89201-000"},
                                                         {"compl", "casa 2"}, {"referencePoint", "ao lado do mercado"},
                                                         {"tax", 5.0},
                                                         {"payment", QJsonObject{{"name", "Cartao de credito"},
                                                                                 {"externalCode", "2"}, {"value", 15.0}}}}}}},
        {"items", QJsonArray{grupo("", "Bebidas", {produto(1, 10, {parte("P20", "Refrigerante")})})}},
    };
    // The merge covers top-level keys only. Passing "service" with just a new fee drops the
    // address and payment of the base, so a nested change needs the whole object.
    for (auto it = aMuda.begin(); it != aMuda.end(); ++it) o.insert(it.key(), it.value());
    return o;
}

// The builders nest: a group holds products, and a product holds parts. The price sits on the
// product, so a pizza split into several parts still has one price.
QJsonObject WaBizTeste::grupo(const char* aCodigo, const char* aNome, const QJsonArray& aProdutos) {
    return {{"groupExternalCode", aCodigo}, {"groupName", QString::fromUtf8(aNome)}, {"products", aProdutos}};
}

QJsonObject WaBizTeste::produto(double aQtde, double aPreco, const QJsonArray& aPartes) {
    return {{"qty", aQtde}, {"price", aPreco}, {"parts", aPartes}};
}

QJsonObject WaBizTeste::parte(const char* aCodigo, const char* aNome, const QJsonObject& aCustomizacao, const char* aObs) {
    return {{"externalCode", aCodigo}, {"name", QString::fromUtf8(aNome)}, {"obs", QString::fromUtf8(aObs)},
            {"customization", aCustomizacao}};
}

QJsonObject WaBizTeste::opcao(const char* aCodigo, const char* aNome, double aPreco, bool aParticao) {
    return {{"externalCode", aCodigo}, {"name", QString::fromUtf8(aNome)}, {"price", aPreco}, {"acceptPartition", aParticao}};
}

QJsonObject WaBizTeste::escolhas(const char* aNome, const QJsonArray& aOpcoes) {
    return {{"name", QString::fromUtf8(aNome)}, {"options", aOpcoes}};
}

// aStatus goes to the simulator beside the order and doesn't touch the "status" inside the JSON,
// which stays 1 unless aMuda replaces it.
void WaBizTeste::publica(const QString& aChave, qint64 aNumero, const QJsonObject& aMuda, int aStatus) {
    AdicionaPedidoWaBiz(sim, aChave, aNumero, QJsonDocument(pedido(aChave, aNumero, aMuda)).toJson(QJsonDocument::Compact),
                        aStatus);
}

int WaBizTeste::contagem(const QString& aSql) { return TestDatabase::Scalar(aSql).toInt(); }
QString WaBizTeste::texto(const QString& aSql) { return TestDatabase::Scalar(aSql).toString(); }

}  // namespace zunfo::test
