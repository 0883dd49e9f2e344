// The wait band and the message boxes on screen (offscreen).
#include "ModalDriver.h"
#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "ui/Classe.Dialog.Message.Forms.h"
#include "ui/uWidgetDialogBackend.h"
#include "ui/uWidgetParts.h"

#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace zunfo;
using Classe::Dialog::Message::DialogMessage;
using Classe::Dialog::Message::TDialogMessage;
using Classe::Dialog::Message::TMsgDlgType;

namespace {

// A screen with an edit box that records the keys it gets.
class Screen : public QWidget {
public:
    // The edit box is a child of this window and is deleted with it.
    Screen() {
        setObjectName(QStringLiteral("frmTela"));
        resize(800, 500);
        edit = new QLineEdit(this);
        edit->setGeometry(10, 10, 200, 24);
    }
    QLineEdit* edit;
};

// Members are destroyed in reverse order, so the screen goes before the backend that serves the
// dialogs.
class WaitWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        screen.show();
        screen.activateWindow();
        // The band takes its place from the active window, so a test may start only once this one
        // is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        screen.edit->setFocus();
    }
    void TearDown() override {
        // A band left open by a failed test would keep windows disabled and the wait cursor set
        // for the whole application, so it is closed before the windows are.
        if (TWaitFormOpen()) DialogMessage().CloseWaitMessage();
        test::CloseTopLevels();
    }
    static bool TWaitFormOpen() { return ui::TWaitForm::Current() != nullptr; }

    ui::WidgetDialogBackend backend;
    Screen screen;
};

// The events are posted, not sent, so they stay in the queue like keys typed while the program is
// busy. QTest::keyClick would deliver them at once and bypass the dropping that is under test. The
// queue takes ownership of the events.
void postKey(QWidget* to, Qt::Key key, const QString& text) {
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

}  // namespace

TEST_F(WaitWidgets, TheBandCoversTheActiveScreenAndDisablesTheOthers) {
    // A second window that is not active shows that the band disables more than the screen it
    // covers.
    QWidget other;
    other.show();
    // A message of blanks counts as empty and is replaced by the default text.
    DialogMessage().ShowWaitMessage(QStringLiteral("   "));
    ui::TWaitForm* wait = ui::TWaitForm::Current();
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->objectName(), QStringLiteral("WaitForm"));
    EXPECT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->Tag(), -99);
    EXPECT_EQ(wait->LabelMessage->text(), QStringLiteral("Processando ..."));
    EXPECT_EQ(wait->geometry(), screen.geometry());
    // The band is 120 high and centred: on the screen of 500 it starts at 250 - 60 = 190 and spans
    // the full width of 800.
    EXPECT_EQ(wait->PanelContainer->geometry(), QRect(0, screen.height() / 2 - 60, screen.width(), 120));
    EXPECT_EQ(wait->PanelContainer->Color(), QColor(0xB7, 0x47, 0x2A));
    EXPECT_FALSE(screen.isEnabled());
    EXPECT_FALSE(other.isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // A second call only changes the text.
    DialogMessage().ShowWaitMessage(QStringLiteral(" Gravando itens "));
    // The same form is kept and the new text is trimmed.
    EXPECT_EQ(ui::TWaitForm::Current(), wait);
    EXPECT_EQ(wait->LabelMessage->text(), QStringLiteral("Gravando itens"));

    DialogMessage().CloseWaitMessage();
    EXPECT_EQ(ui::TWaitForm::Current(), nullptr);
    // No events are handled between closing and counting, so the form has to leave the count at
    // once and not after a later deletion.
    EXPECT_EQ(ui::OpenFormCount(QStringLiteral("TWaitForm")), 0);
    EXPECT_TRUE(screen.isEnabled());
    EXPECT_TRUE(other.isEnabled());
    EXPECT_TRUE(screen.updatesEnabled());
    // Two calls to show were made but one close removes the cursor, so the calls are not counted
    // and need no matching number of closes.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A screen built behind the band that holds back its own repaints for a moment (a grid being
// refilled) paints again once the band is gone, and so does every part of it.
TEST_F(WaitWidgets, AScreenBuiltBehindTheBandPaintsAfterIt) {
    // The guarded pointer carries the inner widget out of the work, and would turn null if that
    // widget were deleted.
    QPointer<QWidget> parte;
    // With a function as second argument the call shows the band, runs the work and has closed the
    // band again by the time it returns.
    DialogMessage().ShowWaitMessage(QStringLiteral("Carregando Tela ..."), [&] {
        auto* painel = new QWidget(&screen);
        painel->setObjectName(QStringLiteral("pnGrade"));
        auto* grade = new QWidget(painel);
        // Qt ignores setUpdatesEnabled(true) on a child whose parent has updates off. If the
        // screen's updates are held back during the wait, this pair leaves the widget switched
        // off, and closing the band has to switch it on again.
        grade->setUpdatesEnabled(false);
        grade->setUpdatesEnabled(true);
        painel->setUpdatesEnabled(false);
        painel->setUpdatesEnabled(true);
        // A child added to a window that is already visible stays hidden until it is shown
        // explicitly.
        painel->show();
        parte = grade;
    });
    ASSERT_FALSE(parte.isNull());
    EXPECT_EQ(ui::TWaitForm::Current(), nullptr);
    EXPECT_TRUE(screen.updatesEnabled());
    EXPECT_TRUE(parte->parentWidget()->updatesEnabled());
    EXPECT_TRUE(parte->updatesEnabled());
}

TEST_F(WaitWidgets, AFailingWorkLeavesNoBandNoDisabledWindowAndNoHourglass) {
    QString caught;
    // Starting from true makes the test fail if the handler is never entered.
    bool openWhenCaught = true;
    try {
        DialogMessage().ShowWaitMessage(QStringLiteral("Transmitindo"), [] {
            throw EDatabaseError(QStringLiteral("[ERRO AO GRAVAR CAIXA ITEM: ]sem conexão"));
        });
    } catch (const EDatabaseError& e) {
        caught = e.message();
        // This is read inside the handler because the clean-up must be over before the caller sees
        // the exception; a handler that shows an error needs the screen enabled again.
        openWhenCaught = ui::TWaitForm::Current() != nullptr || !screen.isEnabled();
    }
    // The exception passes through with its type and text unchanged.
    EXPECT_EQ(caught, QStringLiteral("[ERRO AO GRAVAR CAIXA ITEM: ]sem conexão"));
    EXPECT_FALSE(openWhenCaught);
    EXPECT_TRUE(screen.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WaitWidgets, KeysGivenDuringTheWaitAreDroppedAndLaterOnesArrive) {
    // The keys are queued while the work runs. Events are handled only after the call has
    // returned, so an empty edit box means that the keys were discarded and not merely delayed.
    DialogMessage().ShowWaitMessage(QStringLiteral("Importando"), [&] {
        postKey(screen.edit, Qt::Key_A, QStringLiteral("a"));
        postKey(screen.edit, Qt::Key_Return, QStringLiteral("\r"));
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.edit->text(), QString());

    // A key posted after the wait arrives, so the dropping ends with the band.
    postKey(screen.edit, Qt::Key_B, QStringLiteral("b"));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.edit->text(), QStringLiteral("b"));
}

TEST_F(WaitWidgets, AStandardDialogFromInsideTheWorkIsShownWithoutTheBand) {
    bool bandGone = false, screenEnabled = false;
    int answer = 0;
    DialogMessage().ShowWaitMessage(QStringLiteral("Enviando"), [&] {
        // WithModal runs the first function, which blocks in the dialog, and calls the second one
        // while the dialog is open. The flags have to be read there, since the band would be gone
        // after the work in either case.
        test::WithModal([&] { answer = Dialog::Sistema::TDialog::QuestionWarning(QStringLiteral("ALERTA"), QStringLiteral("Tentar de novo?")); },
                        [&](QWidget* dlg) {
                            bandGone = ui::OpenFormCount(QStringLiteral("TWaitForm")) == 0;
                            screenEnabled = screen.isEnabled();
                            // The dialog reads its shortcuts through this edit box, and the letter
                            // s gives the answer 6.
                            QTest::keyClick(dlg->findChild<QLineEdit*>(QStringLiteral("edtEscondido")), 's');
                        });
    });
    EXPECT_EQ(answer, 6);
    EXPECT_TRUE(bandGone);
    EXPECT_TRUE(screenEnabled);
}

TEST_F(WaitWidgets, AnyOtherModalWindowClosesTheBandAsItBegins) {
    bool bandGone = false;
    DialogMessage().ShowWaitMessage(QStringLiteral("Gerando relatório"));
    // A plain QDialog knows nothing of the band, so the closing has to be triggered by the modal
    // window itself. This test never calls CloseWaitMessage: the dialog alone must close the band,
    // enable the screen and restore the cursor.
    QDialog plain(&screen);
    test::WithModal([&] { plain.exec(); },
                    [&](QWidget* dlg) {
                        bandGone = ui::TWaitForm::Current() == nullptr && screen.isEnabled();
                        static_cast<QDialog*>(dlg)->accept();
                    });
    EXPECT_TRUE(bandGone);
    EXPECT_FALSE(IsWaitMessageOpen());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

namespace {

// Positions start at 1. A missing button records a failure without stopping the test, and the
// caller receives null.
QPushButton* button(QWidget* box, int position) {
    auto* b = box->findChild<QPushButton*>(QStringLiteral("Button%1").arg(position));
    EXPECT_NE(b, nullptr) << position;
    return b;
}

}  // namespace

TEST_F(WaitWidgets, ConfirmMessageAnswersOnlyToItsButtons) {
    const struct {
        int press;
        bool expected;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases) {
        // The start value is the opposite of the expected answer, so a result that was never
        // assigned fails.
        bool result = !c.expected;
        test::WithModal([&] { result = TDialogMessage::ConfirmMessage(QStringLiteral("Excluir o registro?")); },
                        [&](QWidget* box) {
                            EXPECT_EQ(button(box, 1)->text(), QStringLiteral("&Sim"));
                            EXPECT_EQ(button(box, 2)->text(), QStringLiteral("&Não"));
                            // Neither Esc nor the close command may count as a "no": the box has
                            // to stay open until one of its two buttons is pressed.
                            QTest::keyClick(box, Qt::Key_Escape);
                            box->close();
                            EXPECT_TRUE(box->isVisible()) << "Esc or the close command closed it";
                            QTest::mouseClick(button(box, c.press), Qt::LeftButton);
                        });
        EXPECT_EQ(result, c.expected);
    }
}

TEST_F(WaitWidgets, MessageBoxReturnsThePositionAndHonoursDefaultCancelAndHelp) {
    const QStringList three = {QStringLiteral("&Salvar"), QStringLiteral("&Descartar"), QStringLiteral("&Cancelar")};
    const struct {
        const char* what;
        // The numbering differs. The default and cancel positions count from 1, like the result:
        // Esc with cancel 3 returns 3. The help position counts from 0: help 0 is Button1, which
        // leaves the box open, and the next click on Button2 returns 2. A value of -1 means that
        // no button has that role.
        int defaultIndex, cancelIndex, helpIndex;
        std::function<void(QWidget*)> act;
        int result;
    } cases[] = {
        {"Esc presses cancel", 1, 3, -1, [](QWidget* b) { QTest::keyClick(b, Qt::Key_Escape); }, 3},
        {"Enter presses default", 2, 3, -1, [](QWidget* b) { QTest::keyClick(b, Qt::Key_Return); }, 2},
        {"click", -1, -1, -1, [](QWidget* b) { QTest::mouseClick(button(b, 3), Qt::LeftButton); }, 3},
        {"help does not close", -1, -1, 0,
         [](QWidget* b) {
             QTest::mouseClick(button(b, 1), Qt::LeftButton);
             EXPECT_TRUE(b->isVisible());
             QTest::mouseClick(button(b, 2), Qt::LeftButton);
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int result = -1;
        test::WithModal([&] { result = TDialogMessage::ShowCustomMessageDialog(QStringLiteral("Salvar as alterações?"), QStringLiteral("Cadastro"), TMsgDlgType::mtConfirmation, three, c.defaultIndex, c.cancelIndex, c.helpIndex, 0, QString(), -1, -1); },
                        c.act);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(WaitWidgets, MessageBoxLayoutPlacementAndCopy) {
    QCoreApplication::setApplicationVersion(QStringLiteral("2.5.1.7"));
    // Six repetitions make the text too long for one line, so the label has to wrap within the
    // width left by the screen.
    const QString longText = QStringLiteral("Rejeição 539: duplicidade de NF-e com diferença na chave de acesso ").repeated(6);
    test::WithModal(
        [&] { TDialogMessage::ShowCustomMessageDialogPos(longText, QStringLiteral(" Retorno "), TMsgDlgType::mtError, {QStringLiteral("&Ok")}, 1, 1, 40, 30); },
        [&](QWidget* w) {
            auto* box = static_cast<ui::TMessageDialog*>(w);
            // The position given is used as it stands instead of centring the box.
            EXPECT_EQ(box->pos(), QPoint(40, 30));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("v2.5.1 (007) - Retorno"));
            const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
            EXPECT_LE(box->width(), usable.width() - 64);
            EXPECT_TRUE(box->LabelMessage->wordWrap());
            EXPECT_LE(box->LabelMessage->width(), box->width() - 80);
            EXPECT_EQ(box->PanelCaption->height(), 25);
            EXPECT_EQ(box->PanelButtons->height(), 41);
            EXPECT_EQ(box->PanelCaption->Color(), QColor(0x71, 0x08, 0x77));

            // Emptying the clipboard first ensures that the text compared below comes from this
            // Ctrl+C.
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            const QString dashes(80, QLatin1Char('-'));
            // The copied text consists of blocks between lines of 80 dashes: program file and
            // caption, then the message, then the buttons. Line ends are CR LF, and the shortcut
            // mark is removed, so "&Ok" appears as "|Ok|".
            const QString expected = dashes + "\r\n" + QFileInfo(QCoreApplication::applicationFilePath()).fileName() +
                                     " -> v2.5.1 (007) - Retorno\r\n" + dashes + "\r\n" + longText + "\r\n" + dashes +
                                     "\r\n|Ok|   \r\n" + dashes + "\r\n";
            EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
            // Return presses the default button, the first one here, and ends the modal call.
            QTest::keyClick(box, Qt::Key_Return);
        });
    QCoreApplication::setApplicationVersion(QString());

    // The keys scroll a message taller than the box.
    QStringList many;
    // 120 lines are more than the box can show. Without overflow the maximum would be 0 and the
    // scroll checks would have nothing to move.
    for (int i = 1; i <= 120; ++i) many << QStringLiteral("Item %1 sem preço de venda").arg(i);
    test::WithModal([&] { TDialogMessage::ShowMessageDialog(many.join(QLatin1Char('\n')), QStringLiteral("Importação")); },
                    [](QWidget* w) {
                        auto* box = static_cast<ui::TMessageDialog*>(w);
                        QScrollBar* bar = box->ScrollBoxMsg->verticalScrollBar();
                        ASSERT_GT(bar->maximum(), 0);
                        // The keys go to whichever widget has the focus, as they would for a user,
                        // so scrolling must work from there and not just from the box itself.
                        QWidget* focused = QApplication::focusWidget();
                        ASSERT_NE(focused, nullptr);
                        QTest::keyClick(focused, Qt::Key_End, Qt::ControlModifier);
                        EXPECT_EQ(bar->value(), bar->maximum());
                        // One step up from the bottom gives the maximum minus one single step;
                        // below, Ctrl+Home returns to 0 and Down moves one step from there.
                        QTest::keyClick(focused, Qt::Key_Up);
                        EXPECT_EQ(bar->value(), bar->maximum() - bar->singleStep());
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
                        EXPECT_EQ(bar->value(), 0);
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                        EXPECT_EQ(bar->value(), bar->singleStep());
                        QTest::mouseClick(button(box, 1), Qt::LeftButton);
                    });

    // A short message box keeps its minimum width and centres on the screen without version.
    test::WithModal([] { TDialogMessage::ShowMessageDialog(QStringLiteral("Pronto."), QStringLiteral("Aviso")); },
                    [](QWidget* w) {
                        auto* box = static_cast<ui::TMessageDialog*>(w);
                        EXPECT_EQ(box->windowTitle(), QStringLiteral("Aviso"));
                        EXPECT_FALSE(box->LabelMessage->wordWrap());
                        // Even for a single word the box is at least 250 + 32 = 282 wide.
                        EXPECT_GE(box->width(), 250 + 32);
                        const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
                        // One pixel of difference is allowed because the centre of an even width
                        // has to be rounded.
                        EXPECT_LE(qAbs(box->geometry().center().x() - usable.center().x()), 1);
                        QTest::mouseClick(button(box, 1), Qt::LeftButton);
                    });
    // The image is saved for a person to look at; the test checks only that saving worked, then
    // presses the second button to end the modal call.
    test::WithModal([] { TDialogMessage::ConfirmMessage(QStringLiteral("Deseja enviar o cardápio agora?"), true); },
                    [](QWidget* box) {
                        EXPECT_TRUE(box->grab().save(test::OutputPath(QStringLiteral("message_confirm.png"))));
                        QTest::mouseClick(button(box, 2), Qt::LeftButton);
                    });
}
