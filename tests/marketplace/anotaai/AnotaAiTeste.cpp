/*
 * Extends the marketplace fixture with the Anota AI routes, a token and a fixed catalogue, and
 * builds the order documents the tests feed to a connector. An order starts in pedido, and then
 * either documento wraps it for direct parsing or publica places it on the simulator for a cycle
 * to find. Connectors from conector use a database connection of their own and log into the
 * fixture's list, where logTem searches. SetUp needs the base fixture first, for its simulator and
 * program folder.
 */
#include "marketplace/anotaai/AnotaAiTeste.h"

#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "support/TestDatabase.h"

namespace zunfo::test {
namespace {

// Runs before and after each test, because SetUp inserts rows with fixed ids that leftovers could
// clash with.
void limpa() {
    TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote", "venda_pag_antecipado", "clientes",
                            "materiais", "categoria", "opcional", "formapgto", "caixa", "agendamento", "agendamento_item",
                            "agendamento_opcional", "agendamento_pagamento", "integracao_referencia_mesa", "integracao_erro",
                            "integracao_forma_pagamento", "integracao_envio_status"});
}

}  // namespace

void AnotaAiTeste::SetUp() {
    MarketplaceTeste::SetUp();
    ZUNFO_REQUIRE_DB();
    limpa();
    RotasAnotaAi(sim, kTokenAnotaAi);
    sim.Configura(QStringLiteral("ANOTAAI"));
    // Adds the token to the values sought in files and messages after the run. The same token goes
    // to the routes and the settings, so connector and simulator agree on it.
    RegistraSegredoDeTeste(kTokenAnotaAi);
    TSegredos::Grava(QStringLiteral("ANOTAAI"), QStringLiteral("TOKEN"), kTokenAnotaAi);
    // Situation 4 counts as an open shift; a test that changes it to 5 gets "Não existe Caixa
    // Aberto !" from the cycle.
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_situacao, id_usuario) "
                       "VALUES (7, 1, localtimestamp, localtime, 4, 5)");
    TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (3, 1, 'GERAL')");
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_021, fracionado, b_venda_tamanho) VALUES "
                       "(10, 1, 'PIZZA CALABRESA', '10', 2, true, true), (11, 1, 'PIZZA MUSSARELA', '11', 2, true, true), "
                       "(20, 1, 'REFRIGERANTE', '20', 1, false, false), (30, 1, 'COMBO FAMILIA', '30', 1, false, false), "
                       "(40, 1, 'BATATA FRITA', '40', 1, false, false)");
    TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao) VALUES (7, 'BORDA RECHEADA')");
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES "
                       "(1, 1, 'DINHEIRO', 1), (2, 1, 'CREDITO', 3), (5, 1, 'PIX', 17)");
}

void AnotaAiTeste::TearDown() {
    if (TestDatabase::Available()) limpa();
    // Runs even without a database, since the base SetUp had already changed ZUNFO_HOME before the
    // database was required.
    MarketplaceTeste::TearDown();
}

// Each call builds a new connector that shares no memory with earlier ones, only the database and
// the simulator. Tests rely on this to act out a process that died and was started again.
std::shared_ptr<Integracao::AnotaAi::TIntegracaoAnotaAi> AnotaAiTeste::conector() {
    auto c = std::make_shared<Integracao::AnotaAi::TIntegracaoAnotaAi>(NovaConexaoTeste());
    c->doSetEventoLog(Sink());
    return c;
}

QJsonObject AnotaAiTeste::pedido(const QString& aId, const QJsonObject& aMuda) {
    QJsonObject o{
        {"_id", aId},
        {"shortReference", 4821},
        {"check", 0},
        {"createdAt", "2026-12-20T21:30:00.000Z"},
        {"type", "DELIVERY"},
        {"observation", "TOCAR A CAMPAINHA"},
        {"total", 15.0},
        {"deliveryFee", 5.0},
        {"customer", QJsonObject{{"id", "cli-77"}, {"name", "carla mendes"}, {"phone", "(48) 99999-0000"},
                                 {"taxPayerIdentificationNumber", "529.982.247-25"}}},
        {"deliveryAddress", QJsonObject{{"streetName", "rua das palmeiras"}, {"streetNumber", "120"}, {"neighborhood", "centro"},
                                        {"city", "florianopolis"}, {"state", "SC"}, {"postalCode", "88010-000"},
                                        {"complement", "apto 2"}, {"reference", "perto da praca"}}},
        {"items", QJsonArray{item("P20", "Refrigerante", 1, 10, 10)}},
        {"payments", QJsonArray{QJsonObject{{"name", "money"}, {"value", "15"}, {"changeFor", 0}, {"prepaid", false}}}},
        {"additionalFees", QJsonArray{}},
        {"discounts", QJsonArray{}},
        {"schedule_order", QJsonObject{}},
        {"qr_description", ""},
    };
    // Replaces whole top-level keys without merging or recalculating. Changing only "type" to
    // "TAKE" keeps the fee of 5 and the total of 15, and a new "customer" must bring every field
    // it needs.
    for (auto it = aMuda.begin(); it != aMuda.end(); ++it) o.insert(it.key(), it.value());
    return o;
}

QString AnotaAiTeste::documento(const QJsonObject& aInfo) {
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"success", true}, {"info", aInfo}}).toJson(QJsonDocument::Compact));
}

// The total is written as passed, so a line of 2 at 10 needs 20 from the caller; "total" of the
// order is not adjusted either.
QJsonObject AnotaAiTeste::item(const char* aCodigo, const char* aNome, int aQtde, double aPreco, double aTotal,
                               const QJsonArray& aOpcoes) {
    return QJsonObject{{"externalId", aCodigo}, {"name", QString::fromUtf8(aNome)}, {"quantity", aQtde}, {"price", aPreco},
                       {"total", aTotal},       {"observation", ""},              {"subItems", aOpcoes}};
}

// Unlike a line, an option carries "id" and "id_parent", through which one option can point to
// another; both are 0 unless given.
QJsonObject AnotaAiTeste::opcao(const char* aCodigo, const char* aNome, int aQtde, double aPreco, double aTotal, int aId,
                                int aIdPai) {
    return QJsonObject{{"externalId", aCodigo}, {"name", QString::fromUtf8(aNome)}, {"quantity", aQtde}, {"price", aPreco},
                       {"total", aTotal},       {"id", aId},                      {"id_parent", aIdPai}};
}

void AnotaAiTeste::publica(const QString& aId, const QJsonObject& aMuda, int aCheck) {
    // The simulator gets the bare order, without the "success" and "info" envelope that documento
    // adds. aCheck is passed separately and leaves the "check" inside the order at 0 unless aMuda
    // replaces it.
    AdicionaPedidoAnotaAi(sim, aId, QJsonDocument(pedido(aId, aMuda)).toJson(QJsonDocument::Compact), aCheck);
}

// A NULL result reads as 0 here and as an empty string in texto.
int AnotaAiTeste::contagem(const QString& aSql) { return TestDatabase::Scalar(aSql).toInt(); }
QString AnotaAiTeste::texto(const QString& aSql) { return TestDatabase::Scalar(aSql).toString(); }

// Compares only the beginning of each text, so a test can match a message whose ending varies; the
// position in the log does not matter.
bool AnotaAiTeste::logTem(const QString& aInicio) const {
    for (const QString& l : log)
        if (l.startsWith(aInicio)) return true;
    return false;
}

}  // namespace zunfo::test
