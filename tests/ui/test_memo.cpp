// The justification dialog: free text (not blank, 100 characters at most) or a registered
// reason (the list of active ones, none when the table is empty), its keys, the reason types
// it opens, and a sale cancellation that asks through it.
#include "ModalDriver.h"
#include "core/Dialog.Sistema.h"
#include "core/uCancelaVenda.h"
#include "core/uDm.h"
#include "core/uMainDatabase.h"
#include "core/uPostagemSessao.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "ui/uAberturaTela.h"
#include "ui/uMemo.h"
#include "ui/uTecladoTouch.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zunfo;
using namespace zunfo::test;
using ui::TfrmMemo;

namespace {

// The two refusals, one for each mode of the dialog. erros() puts the title in front of the text,
// so the tests expect these with "ERRO: " before them.
const QString kDigite = QStringLiteral("É necessário digitar uma justificativa.");
const QString kSelecione = QStringLiteral("É necessário selecionar uma justificativa.");

class Memo : public ::testing::Test {
protected:
    // The main database name is set to the test connection so that the reasons motivo() inserts
    // are the ones the dialog lists. The tables are emptied first because the tests insert fixed
    // ids and compare whole lists.
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        TestDatabase::Truncate({"tipo_justificativa", "venda", "vendaitem"});
        dialogs.AllowNotices();
    }
    // These hooks are set through free functions and would outlive the test. The one given to
    // SetAbreTela captures locals of its test by reference, so leaving it in place would let a
    // later test call into variables that are gone.
    void TearDown() override {
        CloseTopLevels();
        ui::SetAbreTela({});
        SetFormJustificativa({});
        SetProvedorSessaoPostagem({});
        SetMainDatabaseName(QString());
    }
    static void motivo(int id, const char* nome, const char* tipo = "TODOS", int status = 1) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO tipo_justificativa (id, nome, tipo, status) VALUES (%1, '%2', '%3', %4)")
                               .arg(id)
                               .arg(QString::fromUtf8(nome), QLatin1String(tipo))
                               .arg(status));
    }
    // Joins label and id as "text=data", for example "* PEDIDO ERRADO=3", so that one list
    // comparison checks the order, the label and the id behind it.
    static QStringList itens(const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i) + QLatin1Char('=') + c->itemData(i).toString();
        return out;
    }
    // Returns the modal messages shown so far, in order, as "title: text". Comparing the whole
    // list also proves that no further message came up.
    QStringList erros() const {
        QStringList out;
        for (const DialogRequest& r : dialogs.Modal()) out << r.title + QStringLiteral(": ") + r.text;
        return out;
    }
    TestHome home;
    ScriptedResponder dialogs;
};

}  // namespace

TEST_F(Memo, AFreeTextMustNotBeBlankAndHoldsAHundredCharacters) {
    // With false as second argument the dialog takes free text, and the group with the reason list
    // stays hidden.
    TfrmMemo f(QStringLiteral("Por que deseja cancelar o item ?"), false);
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Por que deseja cancelar o item ?"));
    EXPECT_FALSE(f.grbJustificativa->isVisibleTo(&f));
    EXPECT_EQ(f.btnOK->text().endsWith(QStringLiteral("Confirmar")), true);
    EXPECT_EQ(f.Panel6->text().endsWith(QStringLiteral("Voltar")), true);
    int r = -1;
    // exec() blocks until the dialog closes, so the second lambda does the typing and clicking
    // while it is open. r starts at -1, a value neither Confirmar (1) nor Voltar (2) gives, so a
    // missing answer shows.
    WithModal([&] { r = f.exec(); },
              [&](QWidget*) {
                  EXPECT_EQ(QApplication::focusWidget(), f.mmJustitificativa);
                  // Four spaces are text but no justification: Confirmar refuses, the window stays
                  // open and the focus is in the text again.
                  QTest::keyClicks(f.mmJustitificativa, QStringLiteral("    "));
                  QTest::keyClick(f.mmJustitificativa, Qt::Key_Return);  // Enter in the text: Confirmar
                  EXPECT_TRUE(f.isVisible());
                  EXPECT_EQ(QApplication::focusWidget(), f.mmJustitificativa);
                  f.mmJustitificativa->clear();
                  QTest::keyClicks(f.mmJustitificativa, QString(120, QLatin1Char('x')));
                  EXPECT_EQ(f.mmJustitificativa->toPlainText().size(), 100);
                  // This text has 20 + 150 = 170 characters and is cut to 100. It is set in one
                  // go, without key presses, so the limit has to work on the content and not on
                  // the typing.
                  f.mmJustitificativa->setPlainText(QStringLiteral("  cliente desistiu  ") + QString(150, QLatin1Char('y')));
                  EXPECT_EQ(f.mmJustitificativa->toPlainText().size(), 100);  // pasted text too
                  f.mmJustitificativa->setPlainText(QStringLiteral("  cliente desistiu  "));
                  f.btnOK->click();
              });
    EXPECT_EQ(r, 1);
    // The spaces at both ends are dropped from the answer. The single message expected below comes
    // from the blank text; the last click was accepted.
    EXPECT_EQ(f.Justificativa(), QStringLiteral("cliente desistiu"));
    EXPECT_EQ(erros(), QStringList{QStringLiteral("ERRO: ") + kDigite});
}

TEST_F(Memo, AReasonMustBeChosenFromTheActiveCancellationReasons) {
    motivo(3, "PEDIDO ERRADO", "CANCELAMENTO");
    motivo(4, "CLIENTE DESISTIU");
    motivo(5, "BRINDE", "DESCONTO");
    motivo(6, "ANTIGO", "TODOS", 0);
    TfrmMemo f(QStringLiteral("Por que deseja cancelar a venda Nº 9 ?"), true);
    EXPECT_TRUE(f.grbJustificativa->isVisibleTo(&f));
    EXPECT_EQ(itens(f.cmbJustificativaCancelamento),
              (QStringList{"SELECIONE=0", "* CLIENTE DESISTIU=4", "* PEDIDO ERRADO=3"}));
    EXPECT_EQ(f.IdJustificativa(), 0);
    int r = -1;
    WithModal([&] { r = f.exec(); },
              [&](QWidget*) {
                  f.btnOK->click();  // SELECIONE: refused
                  EXPECT_TRUE(f.isVisible());
                  EXPECT_EQ(QApplication::focusWidget(), f.mmJustitificativa);
                  // Index 2 is "* PEDIDO ERRADO", because SELECIONE takes index 0.
                  // IdJustificativa() then gives its id, 3, and not the position.
                  f.cmbJustificativaCancelamento->setCurrentIndex(2);
                  f.btnOK->click();  // the text may stay empty
              });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(f.IdJustificativa(), 3);
    EXPECT_EQ(f.Justificativa(), QString());
    EXPECT_EQ(erros(), QStringList{QStringLiteral("ERRO: ") + kSelecione});
}

TEST_F(Memo, WithoutReasonsTheListIsEmptyAndConfirmarAlwaysRefuses) {
    TfrmMemo f(QStringLiteral("Por que?"), true);
    // With an empty table even the SELECIONE row is missing, so there is nothing that could be
    // chosen.
    EXPECT_EQ(f.cmbJustificativaCancelamento->count(), 0);
    int r = -1;
    WithModal([&] { r = f.exec(); },
              [&](QWidget*) {
                  // Typed text does not stand in for a reason in this mode. The click and the
                  // Enter key are refused alike, which gives the two equal messages below, and Esc
                  // then leaves with 2, as Voltar does.
                  QTest::keyClicks(f.mmJustitificativa, QStringLiteral("um texto"));
                  f.btnOK->click();
                  QTest::keyClick(f.mmJustitificativa, Qt::Key_Return);
                  EXPECT_TRUE(f.isVisible());
                  QTest::keyClick(f.mmJustitificativa, Qt::Key_Escape);
              });
    EXPECT_EQ(r, 2);
    EXPECT_EQ(erros(), (QStringList{QStringLiteral("ERRO: ") + kSelecione, QStringLiteral("ERRO: ") + kSelecione}));
}

TEST_F(Memo, VoltarAnswersTwoAndNewReasonTypesAppearInTheList) {
    motivo(1, "PEDIDO ERRADO");
    QStringList abertas;
    // Takes the place of the screen that registers reason types: it notes the class asked for and
    // inserts a row, as a user would there. It has to be set before the button is clicked.
    ui::SetAbreTela([&](const QString& classe, QWidget* dono, const QVariantList&, const std::optional<ui::TConsultaTabelaUnica>&) {
        abertas << classe;
        EXPECT_NE(dono, nullptr);
        motivo(2, "ATRASO", "CANCELAMENTO");
    });
    TfrmMemo f(QStringLiteral("Por que?"), true);
    f.cmbJustificativaCancelamento->setCurrentIndex(1);
    EXPECT_EQ(f.btIncluirCategoria->toolTip(), QStringLiteral("Incluir categoria"));
    f.btIncluirCategoria->click();
    EXPECT_EQ(abertas, QStringList{"TfrmTipoDescontoCancelamento"});
    // ATRASO sorts before PEDIDO ERRADO and takes index 1, where the chosen reason was. The choice
    // must therefore be restored by id, as an index kept over the reload would now give id 2.
    EXPECT_EQ(itens(f.cmbJustificativaCancelamento), (QStringList{"SELECIONE=0", "* ATRASO=2", "* PEDIDO ERRADO=1"}));
    EXPECT_EQ(f.IdJustificativa(), 1);  // the choice survives the reload
    int r = -1;
    WithModal([&] { r = f.exec(); }, [&](QWidget*) { f.Panel6->click(); });
    EXPECT_EQ(r, 2);
    EXPECT_TRUE(erros().isEmpty());
}

TEST_F(Memo, ASaleCancellationAsksThroughTheDialog) {
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{1, 7}; });
    // Makes doCancelaVenda ask through TfrmMemo; TearDown takes it out again with
    // SetFormJustificativa({}).
    ui::InstalaFormJustificativa();
    motivo(8, "CLIENTE FOI EMBORA", "CANCELAMENTO");
    // One sale for each mode of the dialog, both open with sit_001 = 1. %1 stands twice in the
    // statement and a single arg() fills both places. BALCAO is there to show what becomes of text
    // already in ven_027.
    for (int v : {30, 31})
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_029, ven_004, ven_009, ven_027) "
                                          "VALUES (%1, 1, 1, 'B', %1, localtimestamp, 0, 'BALCAO')").arg(v));
    // free text, typed on the on-screen keyboard
    bool cancelou = false;
    WithModal([&] { cancelou = doCancelaVenda(30, 7, 0, QString(), false, false, false); },
              [&](QWidget* w) {
                  auto* f = qobject_cast<TfrmMemo*>(w);
                  ASSERT_NE(f, nullptr);
                  EXPECT_EQ(f->lblTitulo->text(), QStringLiteral("Por que deseja cancelar a venda Nº 30 ?"));
                  for (const char* t : {"E", "R", "R", "O"}) f->kbTeclado->Tecla(QString::fromLatin1(t))->click();
                  f->kbTeclado->Tecla(QStringLiteral("ENTER"))->click();
              });
    EXPECT_TRUE(cancelou);
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = 30")).toInt(), 2);
    // The reason is added after the text the sale already had, with a space between them, and does
    // not replace it.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT ven_027 FROM venda WHERE ven_001 = 30")).toString(),
              QStringLiteral("BALCAO ERRO"));

    // with the company's reasons required, the reason chosen is kept with the sale
    Tdm modulo;
    // modulo is not handed to doCancelaVenda; its setting reaches the call all the same and turns
    // the dialog from free text to the list. It stays alive to the end of the test, so the Voltar
    // case below uses the list too.
    modulo.FDadosEmpresa.ControlaJustificativaCancelamento = true;
    WithModal([&] { cancelou = doCancelaVenda(31, 7, 0, QString(), false, false, false); },
              [&](QWidget* w) {
                  auto* f = static_cast<TfrmMemo*>(w);
                  f->cmbJustificativaCancelamento->setCurrentIndex(1);
                  f->btnOK->click();
              });
    EXPECT_TRUE(cancelou);
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT id_justificativa FROM venda WHERE ven_001 = 31")).toInt(), 8);

    // Voltar: nothing cancelled
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = 1 WHERE ven_001 = 31"));
    // cancelou is still true from the call before, so the false expected below must come from this
    // one. The sale was just set back to 1 for the same reason: finding 1 afterwards means it was
    // left alone.
    WithModal([&] { cancelou = doCancelaVenda(31, 7, 0, QString(), false, false, false); },
              [&](QWidget* w) { static_cast<TfrmMemo*>(w)->Panel6->click(); });
    EXPECT_FALSE(cancelou);
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = 31")).toInt(), 1);
}
