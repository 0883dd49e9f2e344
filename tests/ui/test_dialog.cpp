// The standard dialog and the notice window on screen (offscreen), driven by their objectNames.
#include "ModalDriver.h"
#include "core/Dialog.Sistema.h"
#include "core/ufrmAvisoSistema.h"
#include "support/FakeClock.h"
#include "ui/Dialog.Sistema.Form.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uWidgetDialogBackend.h"
#include "ui/uWidgetParts.h"
#include "ui/ufrmAvisoSistema.Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <optional>
#include <variant>

using namespace zunfo;
using Face = zunfo::Dialog::Sistema::TDialog;
using zunfo::Dialog::Sistema::TTipoMensagem;

namespace {

// No test names the backend; it is here for its lifetime. TearDown runs before members are
// destroyed, so windows a failed test left open are closed while it still exists.
class DialogWidgets : public ::testing::Test {
protected:
    void TearDown() override { test::CloseTopLevels(); }
    ui::WidgetDialogBackend backend;
};

// Finds a child at any depth by objectName. A missing one is recorded as a failure with its name,
// but the null pointer is still returned, because EXPECT_NE does not stop the test.
template <class T>
T* part(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Counts the blank lines above the message, stopping at the first line with text: two line breaks
// before it give 2. An entirely empty box counts as 1, the single empty line that split() returns.
int leadingEmptyLines(const QTextEdit* edit) {
    int n = 0;
    for (const QString& line : edit->toPlainText().split(QLatin1Char('\n'))) {
        if (!line.isEmpty()) break;
        ++n;
    }
    return n;
}

// Text of n numbered lines without a break at the end, so n is also the number of paragraphs the
// box gets; 0 gives an empty text.
QString lines(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("linha %1").arg(i);
    return l.join(QLatin1Char('\n'));
}

// A step of the user: a key (by code or by character) or a click on a button label.
using Step = std::variant<Qt::Key, char, const char*>;

// Runs the one alternative that the step holds. Keys go to the edit edtEscondido, where the dialog
// listens for them, while a button is clicked by the name of its label.
void perform(QWidget* dlg, const Step& s) {
    auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("edtEscondido"));
    if (const auto* k = std::get_if<Qt::Key>(&s)) QTest::keyClick(edit, *k);
    if (const auto* c = std::get_if<char>(&s)) QTest::keyClick(edit, *c);
    if (const auto* b = std::get_if<const char*>(&s)) QTest::mouseClick(part<QWidget>(dlg, *b), Qt::LeftButton);
}

}  // namespace

TEST_F(DialogWidgets, ModalResultsFollowKeysAndButtons) {
    struct Case {
        TTipoMensagem kind;
        std::vector<Step> steps;
        int result;
    };
    // 6 is yes or OK and 2 is no or Escape. A question starts on yes, so Right then Return gives
    // 2, Right, Left, Return gives 6, and a Left at the start changes nothing. The letters S and N
    // answer directly, in upper or lower case.
    const Case cases[] = {
        {TTipoMensagem::tmDanger, {Qt::Key_Return}, 6},
        {TTipoMensagem::tmDanger, {Qt::Key_Enter}, 6},
        {TTipoMensagem::tmDanger, {"btnSim"}, 6},
        {TTipoMensagem::tmDanger, {'n'}, 2},  // the hidden button still answers to N
        {TTipoMensagem::tmDanger, {Qt::Key_Escape}, 2},
        {TTipoMensagem::tmQuestionDanger, {Qt::Key_Right, Qt::Key_Return}, 2},
        {TTipoMensagem::tmQuestionDanger, {Qt::Key_Right, Qt::Key_Left, Qt::Key_Return}, 6},
        {TTipoMensagem::tmQuestionDanger, {Qt::Key_Left, Qt::Key_Return}, 6},  // already on yes
        {TTipoMensagem::tmQuestionDanger, {'S'}, 6},
        {TTipoMensagem::tmQuestionDanger, {'s'}, 6},
        {TTipoMensagem::tmQuestionDanger, {Qt::Key_Escape}, 2},
        {TTipoMensagem::tmQuestion, {"btnNao"}, 2},
        {TTipoMensagem::tmQuestionWarning, {'N'}, 2},
        {TTipoMensagem::tmQuestionSuccess, {Qt::Key_Right, 'S'}, 6},  // S wins whatever is highlighted
    };
    for (const Case& c : cases) {
        int result = -1;
        test::WithModal([&] { result = Face::Show(c.kind, QStringLiteral("TITULO"), QStringLiteral("Mensagem"), 0); },
                        [&](QWidget* dlg) {
                            for (const Step& s : c.steps) perform(dlg, s);
                        });
        EXPECT_EQ(result, c.result) << "kind " << static_cast<int>(c.kind) << ", " << c.steps.size() << " step(s)";
    }
}

TEST_F(DialogWidgets, KindPaintsTheStripAndButtonsAndPicksIconAndCaptions) {
    struct Case {
        TTipoMensagem kind;
        QColor color;  // red, green, blue as the kinds are defined
        int icon;
    };
    // A question shares its colour with the plain kind of the same sort, tmQuestion with
    // tmInformation, so the icon number is what tells them apart; no two kinds have the same icon
    // here.
    const Case cases[] = {
        {TTipoMensagem::tmDanger, QColor(0xFF, 0x00, 0x00), 7},
        {TTipoMensagem::tmSuccess, QColor(0x36, 0xA3, 0x67), 6},
        {TTipoMensagem::tmWarning, QColor(0xD1, 0xA0, 0x1F), 0},
        {TTipoMensagem::tmInformation, QColor(0xB7, 0x47, 0x2A), 11},
        {TTipoMensagem::tmQuestion, QColor(0xB7, 0x47, 0x2A), 10},
        {TTipoMensagem::tmQuestionWarning, QColor(0xD1, 0xA0, 0x1F), 8},
        {TTipoMensagem::tmQuestionDanger, QColor(0xFF, 0x00, 0x00), 1},
        {TTipoMensagem::tmQuestionSuccess, QColor(0x36, 0xA3, 0x67), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const bool question = Dialog::Sistema::IsQuestion(c.kind);
        test::WithModal([&] { Face::Show(c.kind, QStringLiteral("ERRO"), QStringLiteral("Falhou"), 0); },
                        [&](QWidget* dlg) {
                            EXPECT_EQ(dlg->size(), QSize(626, 361));
                            EXPECT_EQ(part<ui::TPanel>(dlg, "pnlTitulo")->Color(), c.color);
                            auto* sim = part<ui::TPanel>(dlg, "pnlBtnSim");
                            auto* nao = part<ui::TPanel>(dlg, "pnlBtnNao");
                            EXPECT_EQ(sim->Color(), c.color);
                            EXPECT_EQ(sim->BorderColor(), c.color);
                            EXPECT_EQ(part<QLabel>(dlg, "imgStatus")->property("imageIndex").toInt(), c.icon);
                            EXPECT_EQ(part<QLabel>(dlg, "lblTitulo")->text(), QStringLiteral("ERRO"));
                            EXPECT_EQ(part<QLabel>(dlg, "btnSim")->text(),
                                      question ? QStringLiteral("&SIM") : QStringLiteral("OK"));
                            // The no button has its caption in every kind; outside questions it is
                            // merely hidden, which fits N still answering there.
                            EXPECT_EQ(part<QLabel>(dlg, "btnNao")->text(), QStringLiteral("&NÃO"));
                            EXPECT_EQ(nao->isVisible(), question);
                            if (!question) {
                                auto* rodape = part<QWidget>(dlg, "pnlRodape");
                                // Each half is rounded on its own, and the result can differ from
                                // rounding the difference once: a footer of 626 and a button of
                                // 101, for instance, give 313 - 51 = 262, not 263.
                                EXPECT_EQ(sim->x(), qRound(rodape->width() / 2.0) - qRound(sim->width() / 2.0));
                                EXPECT_EQ(sim->y(), 8);
                            }
                            QTest::keyClick(part<QLineEdit>(dlg, "edtEscondido"), Qt::Key_Escape);
                        });
    }
}

TEST_F(DialogWidgets, ArrowsMoveTheHighlightBetweenTheButtons) {
    const QColor red(0xFF, 0, 0), grey(0x80, 0x80, 0x80);
    test::WithModal([&] { Face::QuestionDanger(QStringLiteral("EXCLUIR"), QStringLiteral("Excluir?")); },
                    [&](QWidget* dlg) {
                        auto* sim = part<ui::TPanel>(dlg, "pnlBtnSim");
                        auto* nao = part<ui::TPanel>(dlg, "pnlBtnNao");
                        auto* edit = part<QLineEdit>(dlg, "edtEscondido");
                        // The highlight is colour alone: the chosen button has the colour of the
                        // kind and the other is grey. It opens on yes, so no is grey before a key
                        // is pressed.
                        EXPECT_EQ(nao->Color(), grey);
                        QTest::keyClick(edit, Qt::Key_Right);
                        EXPECT_EQ(nao->Color(), red);
                        EXPECT_EQ(nao->BorderColor(), red);
                        EXPECT_EQ(sim->Color(), grey);
                        EXPECT_EQ(sim->BorderColor(), grey);
                        // The highlight stops at the end and does not wrap round: a second Right
                        // leaves it on no.
                        QTest::keyClick(edit, Qt::Key_Right);  // already there
                        EXPECT_EQ(nao->Color(), red);
                        QTest::keyClick(edit, Qt::Key_Left);
                        EXPECT_EQ(sim->Color(), red);
                        EXPECT_EQ(nao->Color(), grey);
                        QTest::keyClick(edit, Qt::Key_Escape);
                    });
}

TEST_F(DialogWidgets, ShortMessagesSitMidBoxAndLongOnesScroll) {
    // One paragraph of three or four lines even in the widest box.
    const QString wrapping = QStringLiteral("palavra ").repeated(25).trimmed();
    // emptyAbove counts the blank lines put before the text to bring it to the middle: five for
    // one or two lines, one for nine, none for ten, where the scroll bar appears. The wrapping
    // paragraph has no line break yet gets 4, like three lines, so it is the laid-out lines that
    // count.
    const struct {
        QString text;
        int emptyAbove;
        bool scrolls;
    } cases[] = {
        {lines(1), 5, false}, {lines(2), 5, false}, {lines(3), 4, false}, {wrapping, 4, false},
        {lines(8), 2, false}, {lines(9), 1, false}, {lines(10), 0, true},  {lines(25), 0, true},
    };
    for (const auto& c : cases) {
        test::WithModal([&] { Face::Information(QStringLiteral("MENSAGEM DO SISTEMA"), c.text); },
                        [&](QWidget* dlg) {
                            auto* box = part<QTextEdit>(dlg, "lblMensagem");
                            EXPECT_EQ(leadingEmptyLines(box), c.emptyAbove) << c.text.toStdString();
                            EXPECT_EQ(box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.scrolls);
                            EXPECT_TRUE(box->toPlainText().endsWith(c.text));
                            EXPECT_EQ(box->textCursor().position(), 0);  // shows from the top
                            QTest::keyClick(part<QLineEdit>(dlg, "edtEscondido"), Qt::Key_Return);
                        });
    }
}

// A line longer than the designed box widens it (up to the screen), in the program's font; a
// closing "!" and a figure after "R$" never stand alone on a line.
TEST_F(DialogWidgets, TheBoxIsWideEnoughForItsLinesAndKeepsMoneyAndMarksTogether) {
    const int tela = QGuiApplication::primaryScreen()->availableGeometry().width();
    const struct {
        QString texto;
        std::optional<bool> alarga;  // nullopt: whichever its font gives
    } casos[] = {
        {QStringLiteral("Falhou"), false},
        {QStringLiteral("O caminho da impressora do caixa não está definido !"), std::nullopt},
        {QStringLiteral("O cliente MARIA DA SILVA SAURO não possui saldo suficiente para esta compra! Saldo: R$ 1.234,56"), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        test::WithModal([&] { Face::Warning(QStringLiteral("ALERTA"), c.texto); },
                        [&](QWidget* dlg) {
                            auto* box = part<QTextEdit>(dlg, "lblMensagem");
                            // The if asks whether the optional holds an expectation, not whether
                            // it is true; the expected value itself is *c.alarga. For Falhou it is
                            // false, so that case still gets checked.
                            if (c.alarga) EXPECT_EQ(dlg->width() > ui::TDialog::ClientWidth, *c.alarga);
                            EXPECT_LE(dlg->width(), tela);
                            // family() gives the name the font was asked for by, so this passes on
                            // a machine without Tahoma too.
                            EXPECT_EQ(box->font().family(), QStringLiteral("Tahoma"));
                            // every line of the laid-out text holds more than a mark or a figure
                            const QTextDocument* d = box->document();
                            // Walks the lines as the layout broke them, not the paragraphs.
                            // textStart() counts from the start of the block, so the piece is cut
                            // from the block's own text.
                            for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
                                for (int i = 0; b.layout() && i < b.layout()->lineCount(); ++i) {
                                    const QTextLine l = b.layout()->lineAt(i);
                                    const QString t = b.text().mid(l.textStart(), l.textLength()).trimmed();
                                    EXPECT_NE(t, QStringLiteral("!"));
                                    EXPECT_FALSE(t.startsWith(QStringLiteral("1.234,56")));
                                }
                            // toPlainText() turns non-breaking spaces back into ordinary ones, so
                            // the text compares equal although the box holds the glued version.
                            EXPECT_TRUE(box->toPlainText().endsWith(c.texto)) << "the words the user reads are unchanged";
                            QTest::keyClick(part<QLineEdit>(dlg, "edtEscondido"), Qt::Key_Return);
                        });
    }
    // The blank after R$ is replaced only where a figure follows, with or without a minus sign,
    // and so is the one before the closing mark; the other blanks stay. In the next check no
    // figure follows R$, so the text comes back unchanged.
    EXPECT_EQ(ui::SemQuebraIsolada(QStringLiteral("Saldo: R$ 10,00 e R$ -2,50 !")),
              QStringLiteral("Saldo: R$\u00A010,00 e R$\u00A0-2,50\u00A0!"));
    EXPECT_EQ(ui::SemQuebraIsolada(QStringLiteral("R$ por item: ok")), QStringLiteral("R$ por item: ok"));
}

TEST_F(DialogWidgets, AutoCloseCountsDownTheWholeSecondsAndAnswersOne) {
    // Time comes from this clock and the test calls the timer's handler itself, so three seconds
    // pass at once and the lateness of each tick is exact.
    test::FakeClock clock;
    // Ticks one second apart; then ticks that come late, past the deadline, still close it.
    const struct {
        TTipoMensagem kind;
        // Milliseconds added before each tick, out of 3000. The caption shows the whole seconds
        // left: after 400 there are 2600, OK (2); after 1400 there are 1600, OK (1); after 2400
        // only 600, which is zero whole seconds, so the dialog closes. Likewise 1000, 1000 and 999
        // close it one millisecond early.
        std::vector<int> advances;
        QStringList captions;
    } cases[] = {
        {TTipoMensagem::tmInformation, {1000, 1000, 999}, {QStringLiteral("OK (2)"), QStringLiteral("OK (1)")}},
        {TTipoMensagem::tmQuestion, {400, 1000, 1000}, {QStringLiteral("OK (2)"), QStringLiteral("OK (1)")}},
        {TTipoMensagem::tmQuestion, {1500, 3000}, {QStringLiteral("OK (1)")}},
    };
    for (const auto& c : cases) {
        int result = -1;
        test::WithModal([&] { result = Face::Show(c.kind, QStringLiteral("AVISO"), QStringLiteral("Fechando"), 3000); },
                        [&](QWidget* w) {
                            auto* dlg = static_cast<ui::TDialog*>(w);
                            EXPECT_TRUE(dlg->tmrEspera->isActive());
                            EXPECT_EQ(dlg->tmrEspera->interval(), 1000);
                            QStringList seen;
                            for (int ms : c.advances) {
                                clock.Advance(ms);
                                dlg->tmrEsperaTimer();
                                // The tick that closes the dialog adds no caption, so there is one
                                // caption fewer than ticks.
                                if (dlg->isVisible()) seen << dlg->btnSim->text();
                            }
                            EXPECT_EQ(seen, c.captions);
                            EXPECT_FALSE(dlg->isVisible());
                        });
        // 1 marks an answer given by time, apart from the 6 and 2 a user gives, and it is the same
        // for a question.
        EXPECT_EQ(result, 1);
    }

    // Without a delay there is no countdown.
    test::WithModal([] { Face::Danger(QStringLiteral("ERRO"), QStringLiteral("x")); },
                    [](QWidget* w) {
                        auto* dlg = static_cast<ui::TDialog*>(w);
                        EXPECT_FALSE(dlg->tmrEspera->isActive());
                        QTest::keyClick(dlg->edtEscondido, Qt::Key_Escape);
                    });
}

TEST_F(DialogWidgets, TheDialogOpensOverItsOwnDimmedBackgroundAndFecharClosesIt) {
    int result = -1;
    int backgrounds = 0;
    test::WithModal([&] { result = Face::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Sair?")); },
                    [&](QWidget* dlg) {
                        backgrounds = ui::OpenFormCount(QStringLiteral("TfrmFundo"));
                        EXPECT_EQ(ui::TDialog::Current(), dlg);
                        // Fechar() ends the open dialog from the program's side; the question then
                        // answers 2, the same as no.
                        Face::Fechar();
                    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(ui::OpenFormCount(QStringLiteral("TfrmFundo")), 0);
    Face::Fechar();  // nothing open: nothing happens
}

// Only the writing of the files is checked, not the look of the windows; a later run writes over
// the same names.
TEST_F(DialogWidgets, PicturesOfTheDialogForAPerson) {
    test::WithModal([] { Face::Danger(QStringLiteral("ERRO"), QStringLiteral("Não foi possível gravar a venda 1234.\n[ERRO AO GRAVAR CAIXA ITEM: ]conexão perdida")); },
                    [](QWidget* dlg) {
                        EXPECT_TRUE(dlg->grab().save(test::OutputPath(QStringLiteral("dialog_danger.png"))));
                        QTest::keyClick(part<QLineEdit>(dlg, "edtEscondido"), Qt::Key_Return);
                    });
    test::WithModal([] { Face::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja realmente fechar o caixa?")); },
                    [](QWidget* dlg) {
                        EXPECT_TRUE(dlg->grab().save(test::OutputPath(QStringLiteral("dialog_question.png"))));
                        QTest::keyClick(part<QLineEdit>(dlg, "edtEscondido"), Qt::Key_Escape);
                    });
    test::WithModal([] { TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro,
                                                                QStringLiteral("[ALERTA AO GERAR NFC-e - Venda: 1234]"),
                                                                QStringLiteral("OFFLINE ATIVADA\nO documento foi guardado e será transmitido depois.")); },
                    [](QWidget* w) {
                        EXPECT_TRUE(w->grab().save(test::OutputPath(QStringLiteral("notice_error.png"))));
                        QTest::keyClick(w, Qt::Key_Escape);
                    });
}

TEST_F(DialogWidgets, NoticeTakesTheKindColourAndGrowsTenPixelsALine) {
    using ufrmAvisoSistema::TTipoMensagem;
    // In this test TTipoMensagem is the notice's own enum, because the using line hides the
    // dialog's one of the same name imported at the top.
    const struct {
        TTipoMensagem kind;
        QColor color;
    } kinds[] = {
        {TTipoMensagem::tmErro, QColor(0xEA, 0x20, 0x27)},
        {TTipoMensagem::tmSucesso, QColor(0x10, 0xAC, 0x84)},
        {TTipoMensagem::tmAlerta, QColor(0xE1, 0xB1, 0x2C)},
        {TTipoMensagem::tmInformacao, QColor(0x29, 0x80, 0xB9)},
    };
    for (const auto& k : kinds) {
        test::WithModal([&] { TfrmAvisoSistema::MensagemStatusModal(k.kind, QStringLiteral("[ALERTA]"), lines(3)); },
                        [&](QWidget* w) {
                            EXPECT_EQ(w->windowTitle(), QStringLiteral("::: AVISOS DO SISTEMA :::"));
                            EXPECT_EQ(part<ui::TPanel>(w, "pnlTitulo")->Color(), k.color);
                            EXPECT_EQ(w->palette().color(QPalette::Window), k.color);
                            auto* memo = part<QTextEdit>(w, "mmTexto");
                            EXPECT_EQ(memo->palette().color(QPalette::Text), k.color);
                            EXPECT_EQ(memo->toPlainText(), lines(3));
                            // Three lines at ten pixels each over a base of 420 give 450, while
                            // the width stays at 760.
                            EXPECT_EQ(w->size(), QSize(760, 420 + 3 * 10));
                            EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
                            // The notice stands over the shared background of frmFundo(), which is
                            // shown with it and must be hidden again once the notice has closed.
                            EXPECT_TRUE(ui::frmFundo().isVisible());
                            QTest::keyClick(w, Qt::Key_Escape);
                        });
        EXPECT_FALSE(ui::frmFundo().isVisible());
    }
}

TEST_F(DialogWidgets, NoticeGrowsByItsWrappedLinesUntilTheScreenIsFull) {
    const QString oneLong = QStringLiteral("O documento foi guardado e será transmitido depois.");
    const QString wraps = QStringLiteral("palavra ").repeated(19).trimmed();  // three lines of the memo
    // The heights are 420 plus ten for each laid-out line: one line gives 430, the wrapped
    // paragraph of three gives 450, and both together make four lines, 460.
    const struct {
        QString text;
        int height;
    } cases[] = {{oneLong, 430}, {wraps, 450}, {oneLong + QLatin1Char('\n') + wraps, 460}};
    for (const auto& c : cases) {
        test::WithModal([&] { TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmInformacao,
                                                                     QStringLiteral("AVISO"), c.text); },
                        [&](QWidget* w) {
                            EXPECT_EQ(w->height(), c.height) << c.text.toStdString();
                            QTest::keyClick(w, Qt::Key_Escape);
                        });
    }

    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    // The first number of lines that no longer fits: on a screen 800 high, 380 / 10 + 1 = 39 lines
    // would need 810, while 38 would end exactly at 800. For a text that long the window keeps its
    // 420 and the memo scrolls.
    const int tooMany = (screenHeight - 420) / 10 + 1;
    test::WithModal([&] { TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro,
                                                                 QStringLiteral("ERRO"), lines(tooMany)); },
                    [&](QWidget* w) {
                        EXPECT_EQ(w->height(), 420);
                        EXPECT_EQ(part<QTextEdit>(w, "mmTexto")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
                        // Closed with the mouse this time, so that the lblSair label is covered as
                        // well as Escape.
                        QTest::mouseClick(part<QWidget>(w, "lblSair"), Qt::LeftButton);
                    });
    EXPECT_FALSE(ui::frmFundo().isVisible());

    // However it is closed, the background goes too.
    test::WithModal([] { TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro,
                                                                QStringLiteral("ERRO"), QStringLiteral("x")); },
                    [](QWidget* w) { w->close(); });
    // close() uses neither the key nor the label, so hiding the background cannot depend on either
    // of them.
    EXPECT_FALSE(ui::frmFundo().isVisible());
}
