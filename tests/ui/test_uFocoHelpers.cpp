/*
 * Checks the helpers that colour a focused control, select its text, show a stored picture, look
 * up a description by code and open forms by name. They run on real widgets, and the picture and
 * lookup tests also need the test database. Where a helper may open a dialog, a ScriptedResponder
 * stands ready first, and the test then counts the dialogs and reads their texts. The lookup test
 * points the application-wide main database name at the test connection and clears it at its end.
 * Two small QWidget classes serve the form tests, one of which fails while being constructed.
 */
#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uMainDatabase.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "ui/uFocoHelpers.h"
#include "ui/uFormHelpers.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zunfo;

namespace zunfo::test {
// Q_OBJECT gives the class its own staticMetaObject, which LocalizaForm takes as the type to
// search for. Being declared in a .cpp, it needs the generated .moc included at the end.
class TfrmTesteHelper : public QWidget {
    Q_OBJECT
public:
    TfrmTesteHelper() = default;
};

// The constructor throws, so no object ever exists for AbreForm to hand back or show.
class TfrmQueFalha : public QWidget {
    Q_OBJECT
public:
    TfrmQueFalha() { throw Exception(QStringLiteral("tabela ausente")); }
};
}  // namespace zunfo::test

// The choice is by exact kind of control, not by a shared base: QDateEdit descends from the same
// abstract spin box as QSpinBox and yet stays unpainted.
TEST(FocoHelpers, OnlyEditsAndCombosChangeTheirBackground) {
    const QColor destaque(255, 255, 180);
    struct Caso {
        const char* nome;
        std::function<QWidget*()> cria;
        bool pinta;
    } casos[] = {
        {"QLineEdit", [] { return new QLineEdit; }, true},
        {"QSpinBox", [] { return new QSpinBox; }, true},
        {"QDoubleSpinBox", [] { return new QDoubleSpinBox; }, true},
        {"QComboBox", [] { return new QComboBox; }, true},
        {"editable QComboBox",
         [] {
             // An editable combo holds a line edit of its own, but the colour is expected on the
             // palette of the combo itself.
             auto* c = new QComboBox;
             c->setEditable(true);
             return c;
         },
         true},
        {"QPushButton", [] { return new QPushButton; }, false},
        {"QLabel", [] { return new QLabel; }, false},
        {"QCheckBox", [] { return new QCheckBox; }, false},
        {"QDateEdit", [] { return new QDateEdit; }, false},
        {"QTextEdit", [] { return new QTextEdit; }, false},
    };
    for (const auto& c : casos) {
        std::unique_ptr<QWidget> w(c.cria());
        const QPalette antes = w->palette();
        ui::doComFoco(w.get(), destaque);
        if (c.pinta) {
            EXPECT_EQ(w->palette().color(QPalette::Base), destaque) << c.nome;
            // The normal colour is passed in by the caller; the palette saved in antes plays no
            // part in this branch.
            ui::doSemFoco(w.get(), Qt::white);
            EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::white)) << c.nome;
        } else {
            // Comparing the whole palette also catches a change to a role other than Base.
            EXPECT_EQ(w->palette(), antes) << c.nome;
        }
    }
    ui::doComFoco(nullptr, destaque);  // a screen without that control
}

// A quantity box that selects its text on getting the focus: by the keyboard or by a click,
// the digit typed replaces the "1" it held, every time it is entered.
TEST(FocoHelpers, ABoxThatSelectsOnFocusIsReplacedByWhatIsTyped) {
    QWidget janela;
    auto* antes = new QLineEdit(&janela);
    auto* qtde = new QLineEdit(QStringLiteral("1"), &janela);
    qtde->move(0, 40);
    ui::SelecionaAoFocar(qtde);
    janela.show();
    janela.activateWindow();
    // Qt gives keyboard focus to a widget only in the active window, so the focus checks must wait
    // for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    const struct {
        const char* nome;
        std::function<void()> entra;
        const char* digitado;
    } casos[] = {{"by the keyboard", [&] { qtde->setFocus(Qt::TabFocusReason); }, "2"},
                 {"by a click after its last character", [&] { QTest::mouseClick(qtde, Qt::LeftButton, {}, QPoint(qtde->width() - 4, 5)); }, "3"},
                 {"once more by the keyboard", [&] { qtde->setFocus(Qt::OtherFocusReason); }, "12"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Focus goes to the other box first, so each case really enters the quantity box.
        // Otherwise the second case would click on a box that already had the focus.
        antes->setFocus();
        QApplication::processEvents();
        // The cases build on one another: the box holds "1", then "2", then "3" on entry.
        const QString anterior = qtde->text();
        c.entra();
        QApplication::processEvents();
        EXPECT_EQ(qtde->selectedText(), anterior);
        // In the last case the "1" typed replaces the selected "3" and the "2" is appended, which
        // gives "12". Had the selection been lost, the old digit would remain in the text.
        QTest::keyClicks(qtde, QString::fromLatin1(c.digitado));
        EXPECT_EQ(qtde->text(), QString::fromLatin1(c.digitado));
    }
}

TEST(FocoHelpers, StoredPictureIsShownWhenTheBlobHoldsAJpeg) {
    ZUNFO_REQUIRE_DB();
    // The sizes tell the pictures apart: 40x30 is the one from the database, 5x5 the one that was
    // there before.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(img.save(&buf, "JPG"));

    QLabel imagem;
    imagem.setPixmap(QPixmap(5, 5));  // the previous product's picture
    TQuery q(test::TestDatabase::Connection());
    // ORDER BY fixes the order the test walks through with Next: a JPEG, a null, an empty blob and
    // bytes that are no picture. UNION ALL alone promises no order.
    q.SetSQL(QStringLiteral("SELECT 1 AS n, :img::bytea AS mat_010 UNION ALL SELECT 2, NULL "
                            "UNION ALL SELECT 3, ''::bytea UNION ALL SELECT 4, 'nao e jpeg'::bytea ORDER BY 1"));
    q.SetParam(QStringLiteral("img"), jpeg);

    ui::doLoadImagemDB(&imagem, q, QStringLiteral("mat_010"));  // not open yet: untouched
    EXPECT_EQ(imagem.pixmap().size(), QSize(5, 5));

    q.Open();
    ui::doLoadImagemDB(&imagem, q, QStringLiteral("mat_010"));
    EXPECT_EQ(imagem.pixmap().size(), QSize(40, 30));
    for (int linha : {2, 3}) {  // null and empty blobs clear the picture
        // The old picture is put back each time, so a null pixmap afterwards shows that this very
        // call cleared it.
        imagem.setPixmap(QPixmap(5, 5));
        q.Next();
        ui::doLoadImagemDB(&imagem, q, QStringLiteral("mat_010"));
        EXPECT_TRUE(imagem.pixmap().isNull()) << linha;
    }

    // Bytes that cannot be read as a picture clear the label too but, unlike a null or empty blob,
    // also produce one error dialog.
    test::ScriptedResponder r;
    r.AllowNotices();
    q.Next();
    ui::doLoadImagemDB(&imagem, q, QStringLiteral("mat_010"));
    EXPECT_TRUE(imagem.pixmap().isNull());
    ASSERT_EQ(r.Modal().size(), 1);
    EXPECT_EQ(r.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_EQ(r.Modal().first().tipo, 0);  // danger
}

TEST(FormHelpers, BuscaDescricaoPorCodigoFillsTheLabelOrClearsTheCode) {
    ZUNFO_REQUIRE_DB();
    // The lookup is given SQL but no connection, so it has to find the test database through this
    // global name.
    SetMainDatabaseName(test::TestDatabase::Connection().connectionName());
    // A row with id 0 exists but is filtered out by name, so text that is looked up as 0 finds
    // nothing and follows the not-found path.
    const QString sql = QStringLiteral("SELECT nome FROM (VALUES (7, 'ANA'), (0, 'ZERO')) c(id, nome) WHERE id=%d AND nome <> 'ZERO'");
    // The text is turned into a number before it reaches the SQL: " 7 " becomes 7, while "7;DROP"
    // is not cut down to 7 and finds nothing.
    struct Caso {
        const char* texto;
        bool mensagem;
        int codigo;
        const char* rotulo;
        int dialogos;
    } casos[] = {
        {" 7 ", false, 7, "ANA", 0},
        {"", true, 0, "", 0},      // empty edit: nothing is looked up
        {"  ", true, 0, "", 0},
        {"8", false, 0, "", 0},    // not found, silently
        {"8", true, 0, "", 1},     // not found, the user is told
        {"abc", true, 0, "", 1},   // not a number: looked up as 0
        {"7;DROP", true, 0, "", 1},
    };
    for (const auto& c : casos) {
        test::ScriptedResponder r;
        r.AllowNotices();
        QLineEdit edit;
        QLabel rotulo(QStringLiteral("anterior"));
        edit.setText(QString::fromUtf8(c.texto));
        // The start values -1 and "anterior" differ from the expected results, so a call that left
        // either output untouched would fail.
        int codigo = -1;
        ui::BuscaDescricaoPorCodigo(codigo, &edit, &rotulo, sql, QStringLiteral("Cliente"), c.mensagem);
        EXPECT_EQ(codigo, c.codigo) << c.texto;
        EXPECT_EQ(rotulo.text(), QString::fromUtf8(c.rotulo)) << c.texto;
        ASSERT_EQ(r.Modal().size(), c.dialogos) << c.texto;
        if (c.dialogos) EXPECT_EQ(r.LastText(), QStringLiteral("Cliente não encontrada(o)!"));
    }
    SetMainDatabaseName(QString());
}

TEST(FormHelpers, AbreFormReusesTheOpenFormOfThatName) {
    test::TfrmTesteHelper* form = nullptr;
    ui::AbreForm(form, QStringLiteral("frmCaixa"));
    ASSERT_NE(form, nullptr);
    // The form has no other owner in this test, so the unique_ptr deletes it at the end, even when
    // a later assertion returns early.
    std::unique_ptr<QWidget> dono(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->objectName(), QStringLiteral("frmCaixa"));
    // The name is matched without regard to case, and the type given may be the class itself or a
    // base of it.
    EXPECT_EQ(ui::LocalizaForm(test::TfrmTesteHelper::staticMetaObject, QStringLiteral("FRMCAIXA")), form);
    EXPECT_EQ(ui::LocalizaForm(QWidget::staticMetaObject, QStringLiteral("frmCaixa")), form);  // a descendant
    EXPECT_EQ(ui::LocalizaForm(test::TfrmTesteHelper::staticMetaObject, QStringLiteral("frmOutro")), nullptr);

    form->hide();
    // A fresh null pointer makes sure that the hidden form is found by its name and not through a
    // pointer kept from the first call.
    test::TfrmTesteHelper* denovo = nullptr;
    ui::AbreForm(denovo, QStringLiteral("frmCaixa"));
    EXPECT_EQ(denovo, form);
    EXPECT_TRUE(form->isVisible());

    test::TfrmTesteHelper* outro = nullptr;
    // A second name creates a second form of the same class, so reuse depends on the name as well
    // as on the class.
    ui::AbreForm(outro, QStringLiteral("frmCaixa2"));
    std::unique_ptr<QWidget> dono2(outro);
    EXPECT_NE(outro, form);
}

TEST(FormHelpers, AbreFormReportsAFailedCreationAndAbortsSilently) {
    test::ScriptedResponder r;
    r.AllowNotices();
    test::TfrmQueFalha* form = nullptr;
    // AbreForm turns the constructor's exception into one dialog and then throws EAbort. The
    // pointer stays null, so a caller that catches EAbort has no half-built form to deal with.
    EXPECT_THROW(ui::AbreForm(form, QStringLiteral("frmQueFalha")), EAbort);
    EXPECT_EQ(form, nullptr);
    ASSERT_EQ(r.Modal().size(), 1);
    EXPECT_EQ(r.LastTitle(), QStringLiteral("Atenção"));
    EXPECT_EQ(r.LastText(), QStringLiteral("ERROR: TfrmQueFalha - tabela ausente"));
}

#include "test_uFocoHelpers.moc"
