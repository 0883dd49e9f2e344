// The marketplace pump's services on the main window: the incoming-orders screen made once,
// owned by the window and reused on every tick, the store panels, and nothing left behind
// when the window goes.
#include "admin/uConfiguracaoIntegracao.h"
#include "app/uComandosMenu.h"
#include "app/uTelasIntegracao.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "core/uMainDatabase.h"
#include "marketplace/forms/frmIntegracaoDelivery.h"
#include "marketplace/uBombaIntegracao.h"
#include "support/ScriptedResponder.h"
#include "support/SimuladorIfood.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;

// Both tests install callbacks through static calls, run them through the same static access the
// program uses, then compare what reached a widget, a simulator or the scripted dialogs. The first
// passes a window and a paint callback to the pump, calls its services as a tick would, and
// removes them while the window still lives. The second prepares a simulated store and matching
// secrets before the screens are registered, then follows one store test from the settings side to
// the request sent.
TEST(BombaMenu, IncomingOrdersScreenIsMadeOnceByTheWindowAndRemovedWithIt) {
    ZUNFO_REQUIRE_DB();
    SetMainDatabaseName(TestDatabase::Connection().connectionName());
    TestHome home;
    ScriptedResponder dialogs;
    QWidget menu;
    QStringList pintados;
    // The callback holds pintados by reference, so it is valid only while this test runs.
    app::InstalaBombaIntegracao(&menu, [&](TPlataformaIntegracao p, bool aberta) {
        pintados << TPlataformas::Dados(p).Nome + (aberta ? QStringLiteral(" aberta") : QStringLiteral(" fechada"));
    });
    TServicosBomba& s = TBombaIntegracao::Servicos();
    ASSERT_TRUE(s.TelaPedidos && s.TelaCancelamento && s.TelaErros && s.ImprimeAgendamento);
    s.TelaPedidos(TTipoPedidoIntegracao::tpiPedido, QStringLiteral("T"), true, false);
    s.TelaPedidos(TTipoPedidoIntegracao::tpiPedido, QStringLiteral("IFOOD"), true, true);  // empty list: not shown
    // Searching among the window's children proves ownership as well as the count: two calls, one
    // child. The second call reached the same screen, so its filter went from "T" to "IFOOD".
    const auto telas = menu.findChildren<integracao::TfrmIntegracaoDeliverys*>();
    ASSERT_EQ(telas.size(), 1);
    EXPECT_TRUE(telas[0]->IsAceiteAutomaticoAtivo());
    EXPECT_EQ(telas[0]->Dados().Filtro(), QStringLiteral("IFOOD"));
    EXPECT_FALSE(telas[0]->isVisible());
    s.PintaStatus(TPlataformaIntegracao::piTavlio, false);
    // The whole list is compared: false gives "TAVLIO" plus " fechada", and a status painted by
    // the two earlier calls would fail here too.
    EXPECT_EQ(pintados, QStringList{"TAVLIO fechada"});

    // Removed while menu is still alive, so the empty search below shows that this call deletes
    // the screen, not the window's destructor.
    app::RemoveBombaIntegracao();
    EXPECT_TRUE(menu.findChildren<integracao::TfrmIntegracaoDeliverys*>().isEmpty());
    EXPECT_FALSE(TBombaIntegracao::Servicos().TelaPedidos);
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    SetMainDatabaseName(QString());
}

// The settings screen's iFood buttons reach the wizard's store test once the program installed
// the marketplace screens.
TEST(TelasIntegracao, TheSettingsIfoodTestRunsTheWizardsStoreTest) {
    TestHome home;
    Paths::Reset();
    ScriptedResponder dialogs;
    dialogs.AllowNotices();
    TSimuladorMarketplace sim;
    const auto ifood = RotasIfood(sim);
    sim.Configura(QStringLiteral("IFOOD"));
    const TTokenSimulado t = sim.ComEstado([&](TEstadoSimulado& e) {
        ifood->Lojas[QStringLiteral("loja-42")] = {QStringLiteral("OK")};
        return e.EmiteToken(QStringLiteral("IFOOD"), 21600);
    });
    // The stored token is the very one the simulator issued above, so both sides hold the same
    // value.
    TSegredos::Grava(QStringLiteral("IFOOD"), QStringLiteral("TOKEN_DISTRIBUIDO"), t.Valor);
    TSegredos::Grava(QStringLiteral("IFOOD"), QStringLiteral("HASH_VERIFICACAO"), QStringLiteral("verificador"));

    app::RegistraTelasIntegracao();
    EXPECT_TRUE(admin::TFerramentasIntegracao::TestaIfood(QStringLiteral("id"), QStringLiteral("segredo"),
                                                          QStringLiteral("codigo"), QStringLiteral("loja-42")));
    EXPECT_EQ(dialogs.Requests().last().text, QStringLiteral("Credenciais validadas com sucesso!"));
    // The path carries the store code passed as the last argument, which shows that the store
    // itself was asked for and not just a token.
    EXPECT_EQ(sim.Requisicoes().last().Path(), "/merchant/v1.0/merchants/loja-42/status");
    EXPECT_TRUE(app::TTelasMenu::Disponivel(QStringLiteral("TfrmGeraCredencialIFOOD")));
    admin::TFerramentasIntegracao::SetIfood({}, {});
    Paths::Reset();
}
