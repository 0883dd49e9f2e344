// Toasts on screen (offscreen): colours, stacking, positions, fade and the close button.
#include "ModalDriver.h"
#include "core/Sistema.Formulario.Alert.h"
#include "ui/Sistema.Formulario.Alert.Form.h"
#include "ui/uWidgetDialogBackend.h"
#include "ui/uWidgetParts.h"

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QThread>

using namespace zunfo;
using Face = zunfo::Sistema::Formulario::Alert::TViewAlert;
using zunfo::Sistema::Formulario::Alert::TAlertPosition;
using zunfo::Sistema::Formulario::Alert::TAlertType;

namespace {

// The backend is a member, so it is built before the test body and destroyed after TearDown has
// closed the remaining windows.
class ToastWidgets : public ::testing::Test {
protected:
    void TearDown() override { test::CloseTopLevels(); }
    ui::WidgetDialogBackend backend;
};

// Hidden alerts are skipped, so a toast that was closed but still waits for its deferred deletion
// is not counted.
QList<ui::TViewAlert*> toasts() {
    QList<ui::TViewAlert*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<ui::TViewAlert*>(w); t && t->isVisible()) out << t;
    return out;
}

// The new widget is found by comparing the visible toasts before and after f.Show(). If none
// appeared, the failure is recorded without stopping the test and null comes back, so a caller has
// to check the pointer before using it. The default cycle of -1 is passed on as it is.
ui::TViewAlert* show(TAlertType kind, TAlertPosition where, bool stack, int cycle = -1) {
    Face f;
    f.tpAlert = kind;
    f.tpPosition = where;
    f.fTitulo = QStringLiteral("IMPRESSÃO");
    f.fMensagem = QStringLiteral("Pedido 57 enviado para a cozinha");
    f.fEmpilhaNotication = stack;
    f.fTimerCiclo = cycle;
    const auto before = toasts();
    f.Show();
    for (ui::TViewAlert* t : toasts())
        if (!before.contains(t)) return t;
    ADD_FAILURE() << "no toast appeared";
    return nullptr;
}

int screenWidth() { return QGuiApplication::primaryScreen()->geometry().width(); }

}  // namespace

// The tops grow by 152, which is the toast height of 127 plus a gap of 25: 25, 177, 329, 481. The
// fifth goes back to 25 and covers the first, as none has been closed.
TEST_F(ToastWidgets, RightHandToastsStackFourDeepThenStartAgain) {
    const int tops[] = {25, 177, 329, 481, 25};
    for (int top : tops) {
        ui::TViewAlert* t = show(TAlertType::aSuccess, TAlertPosition::aRight, true);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->fPosicaoTop, top);
        EXPECT_EQ(t->geometry(), QRect(screenWidth() - 494 - 15, top, 494, 127));
    }
    EXPECT_EQ(Face::IsFormOpen(QStringLiteral("TViewAlert")), 5);

    // Without stacking every right-hand toast sits at the top.
    EXPECT_EQ(show(TAlertType::aError, TAlertPosition::aRight, false)->y(), 25);
}

// The active window decides the vertical place, 5 below the top of its frame, while the horizontal
// one comes from the monitor or is fixed. With a monitor 800 wide, the centred toast starts at 400
// - 247 + 10 = 163, where 247 is half of the width 494.
TEST_F(ToastWidgets, CentreAndLeftFollowTheActiveScreen) {
    QWidget screen;
    screen.setGeometry(100, 140, 600, 400);
    screen.show();
    screen.activateWindow();
    // The expected top depends on this window being the active one, so showing toasts before
    // activation is complete would test another position.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    const int top = screen.frameGeometry().top() + 5;
    EXPECT_EQ(show(TAlertType::AInfo, TAlertPosition::aCenter, false)->pos(), QPoint(screenWidth() / 2 - 247 + 10, top));
    EXPECT_EQ(show(TAlertType::AInfo, TAlertPosition::aLeft, false)->pos(), QPoint(30, top));
}

// Information and confirmation share icon 2 and differ in the panel colour, so neither property
// alone identifies the kind.
TEST_F(ToastWidgets, KindPaintsThePanelAndPicksTheIcon) {
    const struct {
        TAlertType kind;
        QColor color;
        int icon;
    } cases[] = {
        {TAlertType::aSuccess, QColor(0x16, 0xA0, 0x85), 0},  {TAlertType::aError, QColor(0xEA, 0x20, 0x27), 1},
        {TAlertType::AInfo, QColor(0x54, 0x6E, 0x7A), 2},     {TAlertType::aWarning, QColor(0xE1, 0xB1, 0x2C), 3},
        {TAlertType::aConfirmation, QColor(0x2B, 0x57, 0x9A), 2},
    };
    for (const auto& c : cases) {
        ui::TViewAlert* t = show(c.kind, TAlertPosition::aRight, false);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->pBAlert->Color(), c.color) << static_cast<int>(c.kind);
        EXPECT_EQ(t->imgStatus->property("imageIndex").toInt(), c.icon);
        EXPECT_EQ(t->lblTitulo->text(), QStringLiteral("IMPRESSÃO"));
        EXPECT_EQ(t->lbMensagem->text(), QStringLiteral("Pedido 57 enviado para a cozinha"));
        t->close();
    }
}

// The timer handlers are called directly, so the test neither waits three seconds nor depends on
// timing. A cycle of -1 gives the interval 100, a positive cycle is the interval itself, and 0
// leaves the toast opaque until it is closed.
TEST_F(ToastWidgets, FadesInStepsOfTwoAfterThreeSecondsAndFreesItself) {
    const struct {
        int cycle;
        int interval;  // 0: never fades
    } cases[] = {{-1, 100}, {40, 40}, {0, 0}};
    for (const auto& c : cases) {
        QPointer<ui::TViewAlert> t = show(TAlertType::aWarning, TAlertPosition::aRight, false, c.cycle);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->ShowAlert->isActive());
        EXPECT_EQ(t->ShowAlert->interval(), 3000);
        EXPECT_FALSE(t->TmClose->isActive());
        t->ShowAlertTimer();
        EXPECT_FALSE(t->ShowAlert->isActive());
        EXPECT_EQ(t->TmClose->isActive(), c.interval > 0) << c.cycle;
        if (c.interval == 0) {
            EXPECT_EQ(t->AlphaBlendValue(), 250);
            t->close();
            continue;
        }
        EXPECT_EQ(t->TmClose->interval(), c.interval);
        // The opacity starts at 250 and loses 2 a step: 124 steps leave 250 - 248 = 2, still
        // visible, and step 125 closes the toast.
        for (int i = 0; i < 124; ++i) t->TmCloseTimer();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->AlphaBlendValue(), 2);
        EXPECT_TRUE(t->isVisible());
        t->TmCloseTimer();
        // Deletion is deferred, and no event loop runs here to carry it out, so it is flushed by
        // hand before the QPointer is checked for null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(t) << "a faded toast stays";
    }
}

TEST_F(ToastWidgets, TheCloseImageClosesAndFreesIt) {
    QPointer<ui::TViewAlert> t = show(TAlertType::aError, TAlertPosition::aRight, true);
    ASSERT_TRUE(t);
    QTest::mouseClick(t->BtnClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(t);
}

TEST_F(ToastWidgets, AWorkerThreadsToastIsShownOnTheScreenThread) {
    QThread* worker = QThread::create([] {
        Face f;
        f.tpAlert = TAlertType::aError;
        f.tpPosition = TAlertPosition::aRight;
        f.fTitulo = QStringLiteral("ERRO DE IMPRESSÃO");
        f.fMensagem = QStringLiteral("Impressora COZINHA sem resposta");
        f.Show();
    });
    worker->start();
    // This thread has to keep handling events while the worker runs, because widgets may be
    // created only on the application's thread. The loop gives up after five seconds instead of
    // hanging, and nothing is pumped after it, so the toast must be up by the time the worker
    // ends.
    QElapsedTimer since;
    since.start();
    while (!worker->isFinished() && since.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(worker->wait(1000));
    // Destroying a QThread that still runs is fatal, so the delete comes after a successful wait.
    delete worker;
    const auto all = toasts();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first()->thread(), QApplication::instance()->thread());
    EXPECT_EQ(all.first()->lblTitulo->text(), QStringLiteral("ERRO DE IMPRESSÃO"));
}

// Only the saving is checked; how the toasts look is left to whoever opens the two images.
TEST_F(ToastWidgets, PictureOfAToastForAPerson) {
    ui::TViewAlert* t = show(TAlertType::aSuccess, TAlertPosition::aRight, false);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->grab().save(test::OutputPath(QStringLiteral("toast_success.png"))));
    ui::TViewAlert* e = show(TAlertType::aError, TAlertPosition::aRight, true);
    EXPECT_TRUE(e->grab().save(test::OutputPath(QStringLiteral("toast_error.png"))));
}
