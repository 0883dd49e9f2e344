/*
 * Puts recorders and scripted answers into process-wide hooks, and writes the orders those tests
 * act on. Printing, the reason picker and the justification call lambdas that read or fill members
 * of the fixture, so a test changes an answer just by setting a member. SetUp builds on the base
 * fixture's, and TearDown undoes the hooks before handing over to the base.
 */
#include "IntegracaoDeliverysTeste.h"

namespace zunfo::test {

namespace {
const char* nomeVia(TViaPedido v) {
    switch (v) {
    case TViaPedido::vpCaixaEscPos: return "caixa-escpos";
    case TViaPedido::vpCaixaRelatorio: return "caixa-relatorio";
    case TViaPedido::vpCozinhaEscPos: return "cozinha-escpos";
    case TViaPedido::vpCozinhaRelatorio: return "cozinha-relatorio";
    case TViaPedido::vpProducaoEscPos: return "producao-escpos";
    case TViaPedido::vpCozinhaGrafica: return "cozinha-grafica";
    }
    return "?";
}
}  // namespace

void IntegracaoDeliverysTeste::SetUp() {
    TelasIntegracaoTeste::SetUp();
    SetMenuTela(&menu);
    // Sale 5 printed through vpCozinhaEscPos on printer 2 is kept as "cozinha-escpos:5:2".
    TIntegracaoDeliverysDados::ImprimeVia = [this](TViaPedido via, int venda, int impressora, bool) {
        vias << QStringLiteral("%1:%2:%3").arg(QString::fromLatin1(nomeVia(via))).arg(venda).arg(impressora);
    };
    TIntegracaoDeliverysDados::ModoEscpos = [this] { return escpos; };
    TSeletorMotivoCancelamento::Registra([this](QWidget*, const QString& prefixo) {
        prefixos << prefixo;
        return motivo;
    });
    SetFormJustificativa([this](const QString&, bool) { return justificativa; });
    // The factory captures a shared pointer to dm, so each connector it makes records into the
    // same object the test reads.
    substituicao = std::make_unique<TRegistroIntegracoes::TSubstituicao>(
        TPlataformaIntegracao::piDeliveryMuch, [g = dm] { return std::make_shared<TDeliveryMuchGravador>(g); });
    cliente(1, QStringLiteral("ANA"));
    produto(10, QStringLiteral("PIZZA"));
    // Truncating tables leaves triggers in place, so one left by an interrupted run is dropped
    // here.
    exec(QStringLiteral("DROP TRIGGER IF EXISTS tg_falha_venda ON venda"));
}

void IntegracaoDeliverysTeste::TearDown() {
    if (TestDatabase::Available()) exec(QStringLiteral("DROP TRIGGER IF EXISTS tg_falha_venda ON venda"));
    substituicao.reset();
    SetFormJustificativa({});
    TSeletorMotivoCancelamento::Registra({});
    TIntegracaoDeliverysDados::ImprimeVia = nullptr;
    TIntegracaoDeliverysDados::ModoEscpos = nullptr;
    TBombaIntegracao::Servicos() = {};
    SetMenuTela(nullptr);
    TelasIntegracaoTeste::TearDown();
}

void IntegracaoDeliverysTeste::pedido(int id, const QString& integracao, const QString& extra) {
    venda(id, 1, integracao, QStringLiteral("sit_001 = 10, status_integracao = 'PLACED', ven_009 = 42, b_taxa_entrega = true"));
    if (!extra.isEmpty()) exec(QStringLiteral("UPDATE venda SET %1 WHERE ven_001 = %2").arg(extra).arg(id));
    linha(id, 1, 10, 1, 42, 42);
}

QString IntegracaoDeliverysTeste::estado(int v) {
    return valor(QStringLiteral("SELECT status_integracao FROM venda WHERE ven_001 = %1").arg(v)).toString();
}

int IntegracaoDeliverysTeste::situacao(int v) {
    return valor(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = %1").arg(v)).toInt();
}

// The trigger runs for each updated row but raises only for sale v; returning NEW lets updates of
// other sales through. Call it after pedido for that sale, whose own UPDATE would fail otherwise,
// and once per test, since CREATE TRIGGER refuses a name already in use.
void IntegracaoDeliverysTeste::falhaGravacao(int v) {
    exec(QStringLiteral("CREATE OR REPLACE FUNCTION fn_falha_venda() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "IF OLD.ven_001 = %1 THEN RAISE EXCEPTION 'gravação recusada'; END IF; RETURN NEW; END $$")
             .arg(v));
    exec(QStringLiteral("CREATE TRIGGER tg_falha_venda BEFORE UPDATE ON venda FOR EACH ROW EXECUTE FUNCTION fn_falha_venda()"));
}

}  // namespace zunfo::test
