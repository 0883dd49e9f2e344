// The Tavlio online-menu maintenance as the program installs it: offered by the catalogue upload
// screen, made with that screen as the one it hands its uploads back to.
#include "app/uComandosMenu.h"
#include "app/uTelasIntegracao.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "marketplace/forms/uManutencaoProdutoTavlio.h"
#include "marketplace/forms/uSyncronizacaoRegistros.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;

TEST(TelasTavlio, TheMaintenanceOpensFromTheUploadScreenAndHandsItsUploadsBack) {
    ZUNFO_REQUIRE_DB();
    SetMainDatabaseName(TestDatabase::Connection().connectionName());
    TestHome home;
    Paths::Reset();
    ScriptedResponder dialogs;
    dialogs.AllowNotices();
    app::RegistraTelasIntegracao();
    ASSERT_TRUE(app::TTelasMenu::Disponivel(QStringLiteral("TfrmManutencaoProdutoTavlio")));

    integracao::TfrmSyncronizacaoRegistros envio;
    EXPECT_TRUE(envio.btnManutencao->isEnabled());
    const auto tela = app::TTelasMenu::Cria(QStringLiteral("TfrmManutencaoProdutoTavlio"), &envio, {});
    ASSERT_TRUE(tela);
    auto* manutencao = envio.findChild<integracao::TfrmManutencaoProdutoTavlio*>();
    ASSERT_NE(manutencao, nullptr);

    // Its send checks only the page's entry on this upload screen and presses its button (which
    // stops here at the internet check, before any request).
    envio.chkItens.first()->setChecked(true);
    envio.Sincronizacao().IsExisteConexaoInternet = [] { return false; };
    manutencao->MostraPagina(Integracao::Tavlio::TPaginaTavlio::FormasPagamento);
    manutencao->btnEnviar->click();
    QStringList marcados;
    for (QCheckBox* c : envio.chkItens)
        if (c->isChecked()) marcados << c->text();
    EXPECT_EQ(marcados, QStringList{"FORMA DE PAGAMENTO"});
    EXPECT_EQ(dialogs.LastText(), "Não existe conexão com a internet.");
    SetMainDatabaseName(QString());
    Paths::Reset();
}
