// The all-channel launcher with the real screens over the demo establishment, the wait band on
// screen (offscreen): each channel is shown as soon as it is made, the band goes, every part of
// the screen paints and the keyboard is inside it.
#include "support_demo.h"

#include "app/uGuardasMenu.h"
#include "app/uTelasMesas.h"
#include "app/uTelasVenda.h"
#include "cash/uDmCaixa.h"
#include "core/uDialogFace.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "sales/forms/Venda.TodosCanais.h"
#include "support/ScriptedResponder.h"
#include "support/SegundaEmpresa.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "ui/BandaEspera.h"
#include "ui/Classe.Dialog.Message.Forms.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;

namespace {


// The fixture puts the real sale and table screens over the demo data, and its test drives one
// launcher through several channels by clicking their labels. Each click is followed from the
// recorded dialog requests to the embedded screen and then to the widget with the focus. The
// launcher is shared between test body and teardown, which destroys it before the base fixture
// takes its own set-up down.
class CanaisVenda : public EstabelecimentoDemo {
protected:
    void SetUp() override {
        EstabelecimentoDemo::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // checked here before anything is registered.
        if (IsSkipped() || HasFatalFailure()) return;
        app::RegistraTelasVenda();
        app::RegistraTelasMesas();
    }
    void TearDown() override {
        // The launcher goes first, then whatever windows are still visible, and their pending
        // events run before the base teardown.
        form.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::processEvents();
        EstabelecimentoDemo::TearDown();
    }

    // Held by the fixture rather than the test body, so a failed ASSERT that leaves the test early
    // still gets the teardown order.
    std::unique_ptr<vendas::TfrmTodosCanaisVenda> form;
};

TEST_F(CanaisVenda, EachChannelShowsWithoutTheBandAndHasTheKeyboard) {
    BandaEspera banda;
    form = std::make_unique<vendas::TfrmTodosCanaisVenda>();
    form->resize(1024, 768);
    form->show();
    form->activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the keyboard checks below
    // would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Channels 1 and 2 expect the same kind of screen in a row, 5 changes to another kind, and the
    // last entry goes back to 1 after that change.
    const struct {
        int canal;
        const char* tela;
    } casos[] = {{1, "frmControleMesa"}, {2, "frmControleMesa"}, {5, "frmPDVNovo"}, {1, "frmControleMesa"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.canal);
        // Cleared on each pass, or channel 2 would find the wait request left by channel 1.
        dialogs.Clear();
        QLabel* rotulo = form->findChild<QLabel*>(QStringLiteral("lblCanal%1").arg(c.canal));
        ASSERT_NE(rotulo, nullptr);
        QTest::mouseClick(rotulo, Qt::LeftButton, Qt::NoModifier, rotulo->rect().center());
        QApplication::processEvents();
        bool esperou = false;
        for (const DialogRequest& d : dialogs.Requests())
            esperou |= d.kind == DialogRequest::Kind::WaitShow && d.text == QLatin1String("Carregando Tela ...");
        EXPECT_TRUE(esperou) << "made behind the band";
        EXPECT_TRUE(dialogs.Modal().isEmpty()) << dialogs.LastText().toStdString();
        EXPECT_EQ(ui::TWaitForm::Current(), nullptr) << "the band is gone";
        // Current() being null does not show that the window is gone, so the real top-level
        // windows are searched too; a hidden WaitForm is accepted.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == QLatin1String("WaitForm") && w->isVisible());
        QDialog* tela = form->FormularioAtual();
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(tela->objectName(), QLatin1String(c.tela));
        EXPECT_TRUE(tela->isVisible());
        // A disabled launcher would disable the screen inside it as well, and no input would reach
        // it.
        EXPECT_TRUE(form->isEnabled());
        // Every part paints: none kept its updates switched off.
        for (QWidget* w : tela->findChildren<QWidget*>())
            EXPECT_TRUE(w->updatesEnabled()) << w->objectName().toStdString();
        // The launcher is made active again as the band closes; the window system may take a moment.
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() && tela->isAncestorOf(QApplication::focusWidget()); }, 3000);
        // Read again after the wait, whose result is dropped: on a timeout these checks fail and
        // name the widget that has the focus.
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr) << "nothing has the keyboard";
        EXPECT_TRUE(tela->isAncestorOf(foco)) << foco->objectName().toStdString();
        // Any child would satisfy the check above; this one narrows it to a line edit, so focus on
        // a button fails.
        EXPECT_NE(qobject_cast<QLineEdit*>(foco), nullptr) << foco->objectName().toStdString();
    }
}

}  // namespace
