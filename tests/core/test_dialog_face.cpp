// The dialog faces engines call: what reaches the user (kind, title, text, buttons) and the
// rules that hold whatever backend shows it, checked with the scripted responder.
#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Sistema.Formulario.Alert.h"
#include "core/ufrmAvisoSistema.h"
#include "support/ScriptedResponder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace zunfo;
using Kind = DialogRequest::Kind;
using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;
using Classe::Dialog::Message::DialogMessage;
using Classe::Dialog::Message::TDialogMessage;
using Classe::Dialog::Message::TMsgDlgType;
using Sistema::Formulario::Alert::TAlertPosition;
using Sistema::Formulario::Alert::TAlertType;
using Sistema::Formulario::Alert::TViewAlert;

namespace {

// Reduces the recorded requests to their kinds in the order they arrived, so a test can compare a
// whole sequence at once.
QList<Kind> kinds(const test::ScriptedResponder& r) {
    QList<Kind> out;
    for (const auto& q : r.Requests()) out.append(q.kind);
    return out;
}

}  // namespace

TEST(DialogFace, EachShortcutShowsItsKindWithoutAutoClose) {
    // The shortcuts share one signature, so a table of function pointers runs the same checks on
    // all eight.
    struct Case {
        int (*call)(const QString&, const QString&);
        TTipoMensagem kind;
    };
    const Case cases[] = {
        {&TDialog::Danger, TTipoMensagem::tmDanger},
        {&TDialog::Success, TTipoMensagem::tmSuccess},
        {&TDialog::Warning, TTipoMensagem::tmWarning},
        {&TDialog::Information, TTipoMensagem::tmInformation},
        {&TDialog::QuestionConfirmation, TTipoMensagem::tmQuestion},
        {&TDialog::QuestionWarning, TTipoMensagem::tmQuestionWarning},
        {&TDialog::QuestionDanger, TTipoMensagem::tmQuestionDanger},
        {&TDialog::QuestionSuccess, TTipoMensagem::tmQuestionSuccess},
    };
    for (const Case& c : cases) {
        // A new responder for each round keeps the count of one modal request valid for that
        // shortcut alone.
        test::ScriptedResponder r;
        // The face does not interpret the answer: whatever number the backend gives must come back
        // unchanged.
        r.Answer(6);
        EXPECT_EQ(c.call(QStringLiteral("ERRO"), QStringLiteral("texto")), 6);
        ASSERT_EQ(r.Modal().size(), 1);
        const DialogRequest q = r.Modal().first();
        EXPECT_EQ(q.kind, Kind::Dialog);
        EXPECT_EQ(q.tipo, static_cast<int>(c.kind));
        // 0 means that the dialog waits for the user and does not close by itself.
        EXPECT_EQ(q.milliseconds, 0);
        EXPECT_EQ(q.title, QStringLiteral("ERRO"));
        EXPECT_EQ(q.text, QStringLiteral("texto"));
    }
}

TEST(DialogFace, ShowPassesTheAutoCloseTimeAndFecharNeedsNoAnswer) {
    test::ScriptedResponder r;
    r.Answer(1);
    EXPECT_EQ(TDialog::Show(TTipoMensagem::tmInformation, QStringLiteral("T"), QStringLiteral("M"), 3000), 1);
    // The single scripted answer was used up by Show. Closing is not a modal request, so it works
    // with none left.
    TDialog::Fechar();
    const auto all = r.Requests();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].milliseconds, 3000);
    EXPECT_EQ(all[1].kind, Kind::DialogClose);
    EXPECT_FALSE(all[1].IsModal());
}

TEST(DialogFace, NoticeCarriesItsKindAndClosesWithoutAnAnswer) {
    test::ScriptedResponder r;
    r.AllowNotices();
    // Notices have their own TTipoMensagem, separate from the dialog enum imported above, which is
    // why the name is qualified. The line break in the text must arrive as it is.
    TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmAlerta, QStringLiteral("[ALERTA]"),
                                          QStringLiteral("linha 1\nlinha 2"));
    TfrmAvisoSistema::Fechar();
    const auto all = r.Requests();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].kind, Kind::Notice);
    EXPECT_EQ(all[0].tipo, static_cast<int>(ufrmAvisoSistema::TTipoMensagem::tmAlerta));
    EXPECT_EQ(all[0].text, QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(all[1].kind, Kind::NoticeClose);
}

TEST(WaitMessageFace, BlankMessagesShowProcessandoAndOthersAreTrimmed) {
    // Blank means empty after trimming, tabs and line breaks included. Other texts lose only the
    // blanks at their ends.
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("Processando ...")},
        {QStringLiteral("   "), QStringLiteral("Processando ...")},
        {QStringLiteral("\t\n "), QStringLiteral("Processando ...")},
        {QStringLiteral("  Gerando arquivo  "), QStringLiteral("Gerando arquivo")},
    };
    for (const auto& [given, shown] : cases) {
        test::ScriptedResponder r;
        // DialogMessage() returns the same object on each call, so the second line closes what the
        // first one opened.
        DialogMessage().ShowWaitMessage(given);
        DialogMessage().CloseWaitMessage();
        ASSERT_EQ(r.Requests().size(), 2);
        EXPECT_EQ(r.Requests()[0].kind, Kind::WaitShow);
        EXPECT_EQ(r.Requests()[0].text, shown) << given.toStdString();
        EXPECT_FALSE(IsWaitMessageOpen());
    }
}

TEST(WaitMessageFace, WorkRunsInsideTheWindowAndReturnsTheSingleton) {
    test::ScriptedResponder r;
    bool ranWhileOpen = false;
    // This overload opens the window, runs the work and closes it again. The flag is set inside
    // the work because afterwards the window is already gone.
    TDialogMessage& same = TDialogMessage::ShowWaitMessage(QStringLiteral("Exportando"), [&] {
        ranWhileOpen = IsWaitMessageOpen();
    });
    EXPECT_TRUE(ranWhileOpen);
    EXPECT_EQ(&same, &TDialogMessage::GetInstance());
    EXPECT_EQ(kinds(r), (QList<Kind>{Kind::WaitShow, Kind::WaitClose}));
    EXPECT_FALSE(IsWaitMessageOpen());

    // The function form: its result is not used, false included.
    r.Clear();
    int calls = 0;
    // ++calls > 5 is false on the first call. If false meant "try again", calls would end above 1.
    TDialogMessage::ShowWaitMessage(QStringLiteral("Importando"), [&] { return ++calls > 5; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(kinds(r), (QList<Kind>{Kind::WaitShow, Kind::WaitClose}));
}

TEST(WaitMessageFace, AnExceptionOfTheWorkReachesTheCallerUnchangedAfterTheWindowIsGone) {
    // A tagged program error, an error of a library, and a silent abort.
    const std::function<void()> throwers[] = {
        [] { throw EDatabaseError(QStringLiteral("[ERRO AO GRAVAR CAIXA ITEM: ]falhou")); },
        [] { throw std::runtime_error("disk full"); },
        [] { throw EAbort(); },
    };
    for (const auto& work : throwers) {
        test::ScriptedResponder r;
        // Starts as true, so the check below passes only if a handler ran and found the window
        // closed.
        bool openWhenCaught = true;
        QString message;
        try {
            DialogMessage().ShowWaitMessage(QStringLiteral("Transmitindo"), [&] { work(); });
            ADD_FAILURE() << "the exception was swallowed";
        } catch (const EAbort&) {
            // Read inside the handler: the window has to be gone before the exception reaches the
            // caller, who may want to show a dialog at once.
            openWhenCaught = IsWaitMessageOpen();
            message = QStringLiteral("abort");
        } catch (const EDatabaseError& e) {
            openWhenCaught = IsWaitMessageOpen();
            message = e.message();
        } catch (const std::runtime_error& e) {
            openWhenCaught = IsWaitMessageOpen();
            message = QString::fromUtf8(e.what());
        }
        EXPECT_FALSE(openWhenCaught);
        EXPECT_FALSE(message.isEmpty());
        // A single close proves that the error path does not close the window a second time.
        EXPECT_EQ(kinds(r), (QList<Kind>{Kind::WaitShow, Kind::WaitClose}));
    }
}

TEST(WaitMessageFace, AModalDialogDuringTheWorkClosesTheBandFirst) {
    test::ScriptedResponder r;
    // Answers are used in order: 6 for the question, then 1 for the message box.
    r.Answer(6).Answer(1);
    DialogMessage().ShowWaitMessage(QStringLiteral("Enviando"), [&] {
        EXPECT_EQ(TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Continuar?")), 6);
        // The band is gone; a later modal does not close it again.
        EXPECT_EQ(TDialogMessage::ShowMessageDialog(QStringLiteral("x"), TMsgDlgType::mtInformation,
                                                    {QStringLiteral("&Ok")}),
                  1);
    });
    // The first modal closes the band, so the question does not appear behind it; the second modal
    // finds it gone and adds no close. The last WaitClose comes from the end of the work, which
    // asks for it whether or not the window is still open.
    EXPECT_EQ(kinds(r), (QList<Kind>{Kind::WaitShow, Kind::WaitClose, Kind::Dialog, Kind::MessageBox, Kind::WaitClose}));

    // Non-modal ones (a toast) leave it open.
    r.Clear();
    // Without work to run, the window stays open until CloseWaitMessage.
    DialogMessage().ShowWaitMessage(QStringLiteral("Enviando"));
    TViewAlert().Show();
    EXPECT_TRUE(IsWaitMessageOpen());
    DialogMessage().CloseWaitMessage();
    EXPECT_EQ(kinds(r), (QList<Kind>{Kind::WaitShow, Kind::Toast, Kind::WaitClose}));
}

TEST(WaitMessageFace, ThereIsNoNestingCount) {
    test::ScriptedResponder r;
    bool openAfterInner = true;
    DialogMessage().ShowWaitMessage(QStringLiteral("Externo"), [&] {
        // The inner call closes the one shared window when its work ends, so the rest of the outer
        // work runs without it. Code that nests these calls must show the message again if it
        // still needs it.
        DialogMessage().ShowWaitMessage(QStringLiteral("Interno"), [] {});
        openAfterInner = IsWaitMessageOpen();
    });
    EXPECT_FALSE(openAfterInner);
    // Both calls send their own show and close, so the second close arrives with the window
    // already gone.
    EXPECT_EQ(kinds(r), (QList<Kind>{Kind::WaitShow, Kind::WaitShow, Kind::WaitClose, Kind::WaitClose}));
    EXPECT_EQ(r.Requests()[1].text, QStringLiteral("Interno"));
}

TEST(DialogMessageFace, IsASingletonThatRefusesCreate) {
    EXPECT_EQ(&TDialogMessage::GetInstance(), &TDialogMessage::GetInstance());
    EXPECT_EQ(&DialogMessage(), &TDialogMessage::GetInstance());
    try {
        // The singleton is reached through GetInstance; Create exists but throws, and the exact
        // text is part of the check.
        TDialogMessage::Create();
        FAIL() << "Create did not refuse";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("O método \"Create\" da classe não pode ser usado, utilize \"GetInstance\"."));
    }
}

TEST(DialogMessageFace, MessageBoxesCarryTitleButtonsAndIndexes) {
    // The application name stands in wherever a title is missing or blank.
    const QString app = QCoreApplication::applicationName();
    const QStringList sn = {QStringLiteral("&Salvar"), QStringLiteral("&Descartar"), QStringLiteral("&Cancelar")};
    struct Case {
        const char* what;
        std::function<int()> call;
        TMsgDlgType type;
        QString title;
        QStringList buttons;
        // -1 stands for a value the caller did not give, both for the button indexes and for the
        // position.
        int defaultIndex, cancelIndex, helpIndex, x, y;
    };
    // The first two overloads return nothing, so their lambdas return 0. The other rows use
    // different numbers for the default, cancel and help buttons and for the position, so swapped
    // arguments would show. In the help row the context 77 and the file name are passed but not
    // compared.
    const Case cases[] = {
        {"message only", [] { TDialogMessage::ShowMessageDialog(QStringLiteral("m")); return 0; },
         TMsgDlgType::mtInformation, app, {QStringLiteral("&Ok")}, -1, -1, -1, -1, -1},
        {"blank title", [] { TDialogMessage::ShowMessageDialog(QStringLiteral("m"), QStringLiteral("  ")); return 0; },
         TMsgDlgType::mtInformation, app, {QStringLiteral("&Ok")}, -1, -1, -1, -1, -1},
        {"title trimmed", [&] { return TDialogMessage::ShowMessageDialog(QStringLiteral("m"), QStringLiteral(" Aviso "), TMsgDlgType::mtWarning, sn); },
         TMsgDlgType::mtWarning, QStringLiteral("Aviso"), sn, -1, -1, -1, -1, -1},
        {"no title", [&] { return TDialogMessage::ShowMessageDialog(QStringLiteral("m"), TMsgDlgType::mtCustom, sn, 1, 3); },
         TMsgDlgType::mtCustom, app, sn, 1, 3, -1, -1, -1},
        {"placed", [&] { return TDialogMessage::ShowCustomMessageDialogPos(QStringLiteral("m"), QStringLiteral("T"), TMsgDlgType::mtError, sn, 2, 3, 40, 50); },
         TMsgDlgType::mtError, QStringLiteral("T"), sn, 2, 3, -1, 40, 50},
        {"help", [&] { return TDialogMessage::ShowCustomMessageDialog(QStringLiteral("m"), QStringLiteral("T"), TMsgDlgType::mtConfirmation, sn, 1, 0, 2, 77, QStringLiteral("ajuda.chm"), -1, 10); },
         TMsgDlgType::mtConfirmation, QStringLiteral("T"), sn, 1, 0, 2, -1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedResponder r;
        r.Answer(2);
        const int result = c.call();
        ASSERT_EQ(r.Modal().size(), 1);
        const DialogRequest q = r.Modal().first();
        // Leaves out the rows whose lambda returns a fixed 0 and not the answer.
        if (q.buttons.size() > 1) {
            EXPECT_EQ(result, 2);  // the pressed button's position
        }
        EXPECT_EQ(q.kind, Kind::MessageBox);
        EXPECT_EQ(q.tipo, static_cast<int>(c.type));
        EXPECT_EQ(q.title, c.title);
        EXPECT_EQ(q.text, QStringLiteral("m"));
        EXPECT_EQ(q.buttons, c.buttons);
        EXPECT_EQ(q.defaultIndex, c.defaultIndex);
        EXPECT_EQ(q.cancelIndex, c.cancelIndex);
        EXPECT_EQ(q.helpIndex, c.helpIndex);
        EXPECT_EQ(q.positionX, c.x);
        EXPECT_EQ(q.positionY, c.y);
    }
}

TEST(DialogMessageFace, ConfirmMessageIsTrueOnlyForSim) {
    // Pressed positions count from 1: 1 is "&Sim" and 2 is "&Não". The warning flag changes the
    // kind of box, not the meaning of the answer.
    const struct {
        bool warning;
        int pressed;
        bool expected;
    } cases[] = {{false, 1, true}, {false, 2, false}, {true, 1, true}, {true, 2, false}};
    for (const auto& c : cases) {
        test::ScriptedResponder r;
        r.Answer(c.pressed);
        EXPECT_EQ(TDialogMessage::ConfirmMessage(QStringLiteral("Apagar?"), c.warning), c.expected);
        const DialogRequest q = r.Modal().first();
        EXPECT_EQ(q.tipo, static_cast<int>(c.warning ? TMsgDlgType::mtWarning : TMsgDlgType::mtConfirmation));
        EXPECT_EQ(q.buttons, (QStringList{QStringLiteral("&Sim"), QStringLiteral("&Não")}));
        // Neither button is default or cancel: Esc and the close command do nothing.
        EXPECT_LT(q.defaultIndex, 1);
        // With two buttons the positions run from 1 to 2, so a default below 1 and a cancel above
        // 2 point at no button. A key press can then neither confirm nor decline by accident.
        EXPECT_GT(q.cancelIndex, q.buttons.size());
        EXPECT_TRUE(q.beep);
    }
}

TEST(DialogMessageFace, ErrorBoxesNameEmptyErrorsAndExceptionDialogsAbortSilently) {
    test::ScriptedResponder r;
    r.AllowNotices();
    // An error text of blanks alone is replaced by "Mensagem de erro", so the box is never empty.
    TDialogMessage::ShowErrorMessage(QStringLiteral("  \n "));
    TDialogMessage::ShowErrorMessage(QStringLiteral("Falha no envio"));
    // ShowExceptionDialog shows the box and then throws EAbort, so code after it does not run and
    // the error is not reported twice. ShowErrorMessage above returns normally. The overloads take
    // a text, a program exception or a standard one, whose what() becomes the text.
    EXPECT_THROW(TDialogMessage::ShowExceptionDialog(QStringLiteral("Sem conexão")), EAbort);
    EXPECT_THROW(TDialogMessage::ShowExceptionDialog(EDatabaseError(QStringLiteral("[SQL] erro"))), EAbort);
    EXPECT_THROW(TDialogMessage::ShowExceptionDialog(std::runtime_error("bad alloc")), EAbort);

    const auto boxes = r.Modal();
    // Stops the test here if a box is missing, because the loop below indexes five entries.
    ASSERT_EQ(boxes.size(), 5);
    const QString texts[] = {QStringLiteral("Mensagem de erro"), QStringLiteral("Falha no envio"),
                             QStringLiteral("Sem conexão"), QStringLiteral("[SQL] erro"), QStringLiteral("bad alloc")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(boxes[i].text, texts[i]);
        EXPECT_EQ(boxes[i].tipo, static_cast<int>(TMsgDlgType::mtError));
        EXPECT_EQ(boxes[i].title, QCoreApplication::applicationName());
        EXPECT_EQ(boxes[i].buttons, QStringList{QStringLiteral("&Ok")});
    }
}

TEST(ViewAlertFace, ShowHandsEveryFieldToTheWindow) {
    test::ScriptedResponder r;
    TViewAlert a;
    a.tpAlert = TAlertType::aWarning;
    a.tpPosition = TAlertPosition::aRight;
    a.fTitulo = QStringLiteral("IMPRESSÃO");
    a.fMensagem = QStringLiteral("Impressora sem papel");
    a.fEmpilhaNotication = true;
    // An explicit 0 must reach the window as 0 and not be replaced by the default.
    a.fTimerCiclo = 0;
    a.Show();
    ASSERT_EQ(r.Requests().size(), 1);
    const DialogRequest q = r.Requests().first();
    EXPECT_EQ(q.kind, Kind::Toast);
    EXPECT_FALSE(q.IsModal());
    EXPECT_EQ(q.tipo, static_cast<int>(TAlertType::aWarning));
    EXPECT_EQ(q.position, static_cast<int>(TAlertPosition::aRight));
    EXPECT_EQ(q.title, a.fTitulo);
    EXPECT_EQ(q.text, a.fMensagem);
    EXPECT_TRUE(q.stack);
    EXPECT_EQ(q.cycle, 0);
    // A creator that sets no fade step gets a toast that fades (100 ms steps).
    EXPECT_EQ(TViewAlert::IntervaloFade(TViewAlert().fTimerCiclo), 100);
    // 0 stays 0 and 40 stays 40, so a creator that sets the step to 0 is told apart from one that
    // never sets it, which gets 100.
    EXPECT_EQ(TViewAlert::IntervaloFade(0), 0);
    EXPECT_EQ(TViewAlert::IntervaloFade(40), 40);
}

TEST(ViewAlertFace, StackedTopsForFourToastsThenBackToTheTop) {
    // Tops rise by 152 from 25: 25, 177, 329, 481. The fifth toast starts again at 25, and so does
    // the ninth.
    const std::pair<int, int> cases[] = {{1, 25}, {2, 177}, {3, 329}, {4, 481}, {5, 25}, {9, 25}};
    for (const auto& [open, top] : cases) EXPECT_EQ(TViewAlert::PosicaoTop(open), top) << open;
}
