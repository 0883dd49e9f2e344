// The newer family of templates on screen: the simple record editor (buttons by state,
// required fields, a refused delete offered as an inactivation) and the single-table search
// (row limit, bound search values, sizes and keys).
#include "ModalDriver.h"
#include "core/Dialog.Sistema.h"
#include "support/TestDatabase.h"
#include "support_telas.h"
#include "ui/uAlteracoesForm.h"
#include "ui/uGrade.h"
#include "ui/uFrmModelo.h"
#include "ui/uModeloCadastroSimples.h"
#include "ui/uQueryTela.h"
#include "ui/ufrmModeloConsultaTabelaUnica.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace zunfo;
using ui::TfrmModeloCadastroSimples;
using ui::TfrmModeloConsultaTabelaUnica;

namespace {

// A small editor over teste_cadastro with one bound field, enough to run the template's insert,
// edit, cancel and delete.
class TfrmCadastroTeste : public TfrmModeloCadastroSimples {
public:
    // An id of 0 starts a new record; any other id used here is the tst_001 of the row to open.
    // excluir is the right to delete, and without it the Excluir button is hidden.
    TfrmCadastroTeste(int id, bool excluir = true)
        : TfrmModeloCadastroSimples(nullptr, QStringLiteral("tst_001"), QStringLiteral("sit_001"), id, true, true, excluir) {
        qrCadastro->SetSQL(QStringLiteral("SELECT tst_001, emp_001, tst_002, sit_001 FROM teste_cadastro "
                                          "WHERE tst_001 = :tst_001 AND emp_001 = :id_empresa"));
        // sit_001 is not among the inserted columns, so a new row gets whatever the table gives it
        // by default.
        qrCadastro->SQLInsert = QStringLiteral("INSERT INTO teste_cadastro (tst_001, emp_001, tst_002) "
                                               "VALUES (:tst_001, :id_empresa, :tst_002)");
        // The WHERE uses the OLD_ values, those the row had when it was read, so the update finds
        // its row by the key as it is stored.
        qrCadastro->SQLUpdate = QStringLiteral("UPDATE teste_cadastro SET tst_002 = :tst_002, sit_001 = :sit_001 "
                                               "WHERE tst_001 = :OLD_tst_001 AND emp_001 = :OLD_emp_001");
        qrCadastro->SQLDelete = QStringLiteral("DELETE FROM teste_cadastro WHERE tst_001 = :tst_001 AND emp_001 = :emp_001");
        // Saving with this field empty is refused, and the message names DisplayLabel and not the
        // column: "O campo obrigatório Descrição não foi preenchido!".
        qrCadastro->Campo(QStringLiteral("tst_002")).Required = true;
        qrCadastro->Campo(QStringLiteral("tst_002")).DisplayLabel = QStringLiteral("Descrição");
        sTabela = QStringLiteral("teste_cadastro");
        edNome = new QLineEdit(pnPrincipal);
        edNome->setObjectName(QStringLiteral("edNome"));
        Vincula(edNome, QStringLiteral("tst_002"));
    }
    QLineEdit* edNome;
};

class Modelo : public test::TelaTeste {
public:
    // The enabled state of the five buttons as one value, so a test compares them in a single
    // EXPECT_EQ. It is public because PrintTo, outside the class, has to name it.
    struct Botoes {
        bool novo, editar, excluir, salvar, cancelar;
        bool operator==(const Botoes&) const = default;
    };

protected:
    static Botoes botoes(const TfrmModeloCadastroSimples& f) {
        return {f.btNovo->isEnabled(), f.btEditar->isEnabled(), f.btExcluir->isEnabled(), f.btSalvar->isEnabled(),
                f.btCancelar->isEnabled()};
    }
    // The numbers are positions in the SELECT: 0, 2 and 3 are shown with the three captions, 0 and
    // 2 can be searched, and emp_001 at 1 stays hidden. The 1 after the captions picks the second
    // searchable column, Descrição. A size of 0 keeps the window as designed.
    static std::unique_ptr<TfrmModeloConsultaTabelaUnica> busca(int largura = 0, int altura = 0) {
        auto f = std::make_unique<TfrmModeloConsultaTabelaUnica>(
            nullptr, QStringLiteral("SELECT tst_001, emp_001, tst_002, tst_003 FROM teste_cadastro"),
            QList<int>{0, 2, 3}, QList<int>{0, 2}, QStringList{"Código", "Descrição", "Preço"}, 1,
            QStringLiteral("emp_001 = 1"), largura, altura);
        return f;
    }
};

// GoogleTest finds this by the namespace of its argument, so it must stay in the same one as
// Modelo. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const Modelo::Botoes& b, std::ostream* os) {
    *os << "novo " << b.novo << " editar " << b.editar << " excluir " << b.excluir << " salvar " << b.salvar
        << " cancelar " << b.cancelar;
}

}  // namespace

TEST_F(Modelo, ANewRecordStartsInInsertAndStaysOnScreenAfterSaving) {
    linhas(2);
    TfrmCadastroTeste f(0);
    f.Inicializa();
    EXPECT_EQ(f.qrCadastro->State(), TDataSetState::dsInsert);
    EXPECT_EQ(botoes(f), (Botoes{false, false, false, true, true}));
    EXPECT_TRUE(f.edNome->isEnabled());
    f.edNome->setText(QStringLiteral("NOVO ITEM"));
    f.btSalvar->click();
    EXPECT_EQ(f.qrCadastro->State(), TDataSetState::dsBrowse);
    // linhas(2) left codes 1 and 2, so the new record gets 3. The value is read from the dataset
    // after saving, which shows that the code given on insert came back to the screen.
    EXPECT_EQ(f.qrCadastro->FieldByName("tst_001").AsInteger(), 3);  // the next code, read back
    EXPECT_EQ(f.edNome->text(), "NOVO ITEM");
    EXPECT_FALSE(f.edNome->isEnabled());
    EXPECT_EQ(botoes(f), (Botoes{true, true, true, false, false}));
    EXPECT_EQ(contagem("tst_001 = 3 AND tst_002 = 'NOVO ITEM'"), 1);

    // without the right to delete, Excluir is not there
    TfrmCadastroTeste semExcluir(3, false);
    semExcluir.Inicializa();
    // The form was never shown, so isVisible() would be false for its buttons in any case.
    // isVisibleTo() tells whether the button itself was hidden.
    EXPECT_FALSE(semExcluir.btExcluir->isVisibleTo(&semExcluir));
    // An existing record opens in editing; Cancelar brings it to browse, where Excluir would be
    // enabled if the right were there.
    semExcluir.btCancelar->click();
    EXPECT_EQ(botoes(semExcluir), (Botoes{true, true, false, false, false}));
}

TEST_F(Modelo, ARequiredFieldLeftEmptyNamesItsLabelAndKeepsEditing) {
    TfrmCadastroTeste f(0);
    f.Inicializa();
    // The answer is queued before the click because the message comes up inside it.
    dialogs.Answer(1);
    f.btSalvar->click();
    ASSERT_EQ(dialogs.Modal().size(), 1);
    const DialogRequest& r = dialogs.Modal().first();
    EXPECT_EQ(r.kind, DialogRequest::Kind::MessageBox);
    EXPECT_EQ(r.text, "O campo obrigatório Descrição não foi preenchido!");
    EXPECT_EQ(r.title, "Atenção");
    EXPECT_EQ(r.tipo, 0);  // the exclamation
    EXPECT_EQ(f.qrCadastro->State(), TDataSetState::dsInsert);
    EXPECT_EQ(contagem(), 0);
}

TEST_F(Modelo, ADeleteOfAUsedRowIsOfferedAsInactivationOtherErrorsShowAsTheyAre) {
    linhas(2);
    // This row refers to row 1, and that makes the database refuse the DELETE further down.
    test::TestDatabase::Exec("INSERT INTO teste_uso (tst_001, emp_001) VALUES (1, 1)");
    {
        TfrmCadastroTeste f(1);
        f.Inicializa();
        f.btCancelar->click();
        // Two times yes (6): to the question whether to delete, then to the offer to inactivate.
        // The record stays in the table with sit_001 = 3.
        dialogs.Answer(6).Answer(6);
        f.btExcluir->click();
        ASSERT_EQ(dialogs.Modal().size(), 2);
        EXPECT_EQ(dialogs.Modal()[0].title, "CONFIRMAÇÃO");
        EXPECT_EQ(dialogs.Modal()[0].text, "Deseja excluir esse registro ?");
        EXPECT_EQ(dialogs.Modal()[1].title, "ERRO");
        EXPECT_EQ(dialogs.Modal()[1].text,
                  "A exclusão não é possível caso o item já tenha sido usado no sistema\r\nGostaria de inativar o item ?");
        EXPECT_EQ(contagem("tst_001 = 1 AND sit_001 = 3"), 1);
    }
    // Empties the recorded dialogs, so that the counts and positions in the next block start from
    // zero.
    dialogs.Clear();
    {
        // a row nobody uses is deleted, and the query closes
        TfrmCadastroTeste f(2);
        f.Inicializa();
        f.btCancelar->click();
        dialogs.Answer(6);
        f.btExcluir->click();
        EXPECT_EQ(contagem("tst_001 = 2"), 0);
        EXPECT_FALSE(f.qrCadastro->Active());
        EXPECT_EQ(botoes(f), (Botoes{true, false, false, false, false}));
    }
    dialogs.Clear();
    {
        TfrmCadastroTeste f(1);
        // This delete fails for another cause, a table that does not exist. It must not be taken
        // for a used row: the second dialog carries the database's text and offers no
        // inactivation.
        f.qrCadastro->SQLDelete = QStringLiteral("DELETE FROM tabela_que_nao_existe WHERE id = :tst_001");
        f.Inicializa();
        f.btCancelar->click();
        dialogs.Answer(6).Answer(6);
        f.btExcluir->click();
        ASSERT_EQ(dialogs.Modal().size(), 2);
        EXPECT_EQ(dialogs.Modal()[1].title, "ERRO");
        EXPECT_EQ(dialogs.Modal()[1].tipo, static_cast<int>(Dialog::Sistema::TTipoMensagem::tmDanger));
        EXPECT_TRUE(dialogs.Modal()[1].text.contains("tabela_que_nao_existe")) << dialogs.Modal()[1].text.toStdString();
        EXPECT_EQ(contagem("tst_001 = 1"), 1);
    }
}

TEST_F(Modelo, TheSearchListsAtMostTenThousandAndASearchHasNoLimit) {
    // Fifty rows more than kLimite, so a list cut at 10000 can be told from the full one.
    linhas(10050);
    std::unique_ptr<TfrmModeloConsultaTabelaUnica> f = busca();
    EXPECT_EQ(f->qrConsulta->RecordCount(), TfrmModeloConsultaTabelaUnica::kLimite);
    EXPECT_EQ(f->IWhere(), 2);
    EXPECT_EQ(f->qrConsulta->Linhas().value(1), "where emp_001 = 1");
    EXPECT_EQ(f->qrConsulta->Linhas().value(2), " limit 10000 ");
    // the searchable shown columns, in display order, the default one chosen
    ASSERT_EQ(f->cbCampoFiltro->count(), 2);
    EXPECT_EQ(f->cbCampoFiltro->itemText(0), "Código");
    EXPECT_EQ(f->cbCampoFiltro->itemText(1), "Descrição");
    EXPECT_EQ(f->cbCampoFiltro->currentIndex(), 1);
    f->edBusca->setText(QStringLiteral("item"));
    f->btPesquisar->click();
    EXPECT_EQ(f->qrConsulta->RecordCount(), 10050);
    EXPECT_EQ(f->qrConsulta->Linhas().size(), 3);
    EXPECT_FALSE(f->qrConsulta->SQL().contains("limit"));
    // the grid shows the three columns with their captions, prices as money
    EXPECT_EQ(f->cxGrid1->Modelo()->Colunas()[f->cxGrid1->Modelo()->ColunaDoCampo("tst_003")].Caption, "Preço");
    // emp_001 is in the SELECT but not in the list of shown columns: the grid has the column and
    // keeps it hidden.
    EXPECT_FALSE(f->cxGrid1->Modelo()->Colunas()[f->cxGrid1->Modelo()->ColunaDoCampo("emp_001")].Visivel);
    EXPECT_EQ(f->cxGrid1->Modelo()->TextoCelula(0, f->cxGrid1->Modelo()->ColunaDoCampo("tst_003")), "1,50");
}

TEST_F(Modelo, SearchValuesAreBoundAndANumberThatIsNoneChangesNothing) {
    linhas(3);
    // Two descriptions with quotes in them, to show that search text and stored text are handled
    // as values and never become part of the statement.
    linha(50, QStringLiteral("O'Brien Burger"));
    linha(51, QStringLiteral("';DROP TABLE teste_cadastro;--"));
    std::unique_ptr<TfrmModeloConsultaTabelaUnica> f = busca();
    f->show();
    f->activateWindow();
    // focusWidget() returns a widget of the active window, so the focus checks below make sense
    // only once this window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EXPECT_EQ(QApplication::focusWidget(), f->edBusca);
    struct Caso {
        int coluna;
        const char* texto;
        int linhas;
    };
    // coluna is the position in the search list, 0 for Código and 1 for Descrição. "o'brien" finds
    // "O'Brien Burger", so case does not matter, and "';" finds row 51 by the quote itself.
    const Caso casos[] = {{1, "o'brien", 1}, {1, "';", 1}, {1, "item 00", 3}, {0, "50", 1}, {0, "2", 1}};
    for (const Caso& c : casos) {
        f->cbCampoFiltro->setCurrentIndex(c.coluna);
        f->edBusca->setText(QString::fromUtf8(c.texto));
        f->edBusca->setFocus();
        QTest::keyClick(f->edBusca, Qt::Key_Return);  // Enter in the box runs Pesquisar
        EXPECT_EQ(f->qrConsulta->RecordCount(), c.linhas) << c.texto;
    }
    // 3 + 2 rows are still there: the searches ran no other statement.
    EXPECT_EQ(contagem(), 5);
    // letters in a numeric column: the list stays and the focus goes back to the box
    f->cbCampoFiltro->setCurrentIndex(0);
    f->edBusca->setText(QStringLiteral("abc"));
    // The focus is moved to the grid first; otherwise finding it in the box afterwards would prove
    // nothing. The one row still listed is from the last case above, "2".
    f->cxGrid1->View()->setFocus();
    f->btPesquisar->click();
    EXPECT_EQ(f->qrConsulta->RecordCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->edBusca);

    // Enter on the grid with rows opens the record
    int abertos = 0;
    QObject::connect(f->btAbrirRegistro, &QPushButton::clicked, [&] { ++abertos; });
    f->edBusca->setText(QStringLiteral("2"));
    f->btPesquisar->click();
    // A search that finds rows leaves the focus in the grid, so the user can press Enter twice:
    // once to search and once to open the record.
    EXPECT_TRUE(f->IsGridFocused());
    QTest::keyClick(f->cxGrid1->View(), Qt::Key_Return);
    EXPECT_EQ(abertos, 1);
}

TEST_F(Modelo, TheWindowTakesOnlySizesAboveItsMinimums) {
    // With no size asked for, the window has its designed size, which the cases below use as the
    // fallback.
    const QSize desenho = busca()->size();
    struct Caso {
        int largura, altura;
        QSize esperado;
    };
    // Width and height are judged apart: 900x200 takes the width and keeps the designed height,
    // 0x600 the other way round. 500x280 is still not enough for either.
    const Caso casos[] = {{400, 200, desenho},
                          {500, 280, desenho},
                          {900, 200, QSize(900, desenho.height())},
                          {0, 600, QSize(desenho.width(), 600)}};
    for (const Caso& c : casos) EXPECT_EQ(busca(c.largura, c.altura)->size(), c.esperado) << c.largura << "x" << c.altura;
}

// A screen whose panel needs more than the screen (the product editor's 1000x920 on a
// 768-pixel screen) shows the panel in a scroll area, takes the screen at most and keeps its
// button bar in view; one that fits is shown as it was made.
TEST(ModeloTela, AWindowLargerThanTheScreenScrollsItsPanelAndKeepsItsButtons) {
    // The cases are derived from the real screen, so they overflow or fit whatever display the
    // test runs on.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The panel fits, then is too tall, then too tall and too wide. The middle one is half the
    // screen wide, so there only the height calls for scrolling.
    const struct {
        QSize painel;
        bool rola;
    } casos[] = {{QSize(300, 200), false}, {QSize(area.width() / 2, area.height() + 150), true},
                 {QSize(area.width() + 200, area.height() + 150), true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.painel.width() << "x" << c.painel.height());
        ui::TfrmModelo f;
        f.pnPrincipal->setMinimumSize(c.painel);
        QPushButton* ok = f.CriaBotao(QStringLiteral("btOk"), QStringLiteral("Confirma"), QString());
        f.show();
        // Lets the pending layout and resize events run; the geometry read below would otherwise
        // be that of an unfinished layout.
        QApplication::processEvents();
        // The scroll area is created only when it is needed, so a null pointer is the right result
        // for the panel that fits.
        auto* rolagem = f.findChild<QScrollArea*>(QStringLiteral("scrPrincipal"));
        EXPECT_EQ(rolagem != nullptr, c.rola);
        EXPECT_LE(f.width(), area.width());
        EXPECT_LE(f.height(), area.height());
        EXPECT_GE(f.y(), area.top());
        // The whole button inside the window.
        const QRect botao(ok->mapTo(&f, QPoint(0, 0)), ok->size());
        EXPECT_TRUE(f.rect().contains(botao)) << botao.y() << "+" << botao.height() << " > " << f.height();
        if (!c.rola) EXPECT_GE(f.pnPrincipal->height(), c.painel.height());
        f.close();
    }
}

// The watcher tells what the user did from what the program put into the editors: each kind
// of editor, set by the program and then changed by the keyboard or the mouse.
TEST(VigiaAlteracoes, OnlyWhatTheUserTypesPicksOrTicksIsAChange) {
    QWidget raiz;
    auto* texto = new QLineEdit(&raiz);
    auto* lista = new QComboBox(&raiz);
    lista->addItems({QStringLiteral("A"), QStringLiteral("B")});
    auto* memo = new QPlainTextEdit(&raiz);
    auto* marca = new QCheckBox(QStringLiteral("Ativo"), &raiz);
    auto* numero = new QSpinBox(&raiz);
    // Declared after raiz and so destroyed before it, while the editors it watches still exist.
    ui::TVigiaAlteracoes vigia(&raiz);
    vigia.Vigia(&raiz);
    vigia.Vigia(&raiz);  // watched once: Limpa below must clear every kind
    // programa sets the editor from code, usuario changes it as a person would. The list, for
    // example, is set to B and the Up key moves it to A; the box is ticked by code and unticked by
    // a click.
    struct Caso {
        const char* nome;
        std::function<void()> programa, usuario;
    } casos[] = {
        {"texto", [&] { texto->setText(QStringLiteral("CARREGADO")); }, [&] { QTest::keyClicks(texto, QStringLiteral("X")); }},
        {"lista", [&] { lista->setCurrentIndex(1); }, [&] { QTest::keyClick(lista, Qt::Key_Up); }},
        {"memo", [&] { memo->setPlainText(QStringLiteral("linha")); }, [&] { QTest::keyClicks(memo, QStringLiteral("y")); }},
        {"marca", [&] { marca->setChecked(true); }, [&] { marca->click(); }},
        {"número", [&] { numero->setValue(5); }, [&] { QTest::keyClicks(numero, QStringLiteral("7")); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared before each case, since the change made by the user in the case before would
        // still be reported. The order matters too: the program's value first, which must not
        // count, then the user's.
        vigia.Limpa();
        c.programa();
        EXPECT_FALSE(vigia.Alterado());
        c.usuario();
        EXPECT_TRUE(vigia.Alterado());
    }
    // Nothing changed: no question; a change: the question, and its answer decides.
    test::ScriptedResponder dialogs;
    vigia.Limpa();
    EXPECT_TRUE(vigia.PodeDescartar());
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    // Reports a change without going through an editor, which is enough to make PodeDescartar()
    // ask.
    vigia.Marca();
    // 7 is no and 6 is yes. No comes first on purpose: the question must come up again for the 6,
    // so a refusal may not clear the mark.
    for (const int resposta : {7, 6}) {
        dialogs.Clear();
        dialogs.Answer(resposta);
        EXPECT_EQ(vigia.PodeDescartar(QStringLiteral("A ficha")), resposta == 6);
        ASSERT_EQ(dialogs.Modal().size(), 1);
        EXPECT_EQ(dialogs.Modal().first().title, QStringLiteral("CONFIRMAÇÃO"));
        EXPECT_EQ(dialogs.Modal().first().text,
                  QStringLiteral("A ficha tem alterações não gravadas.\r\nDeseja descartar as alterações ?"));
    }
}

// The simple record editor: Cancelar, Esc and the title bar ask only when something was typed;
// "no" keeps the row being edited with the text, "yes" does what was asked.
TEST_F(Modelo, TypedTextIsNotThrownAwayWithoutTheQuestion) {
    linhas(1);
    enum class Acao { Cancelar, Esc, Fechar };
    // id 0 edits a new record and id 1 the existing row. The cases without typing expect no
    // dialog, so no answer is queued for them.
    const struct Caso {
        const char* nome;
        int id;
        bool digita;
        Acao acao;
        int resposta;  // 0: no question
    } casos[] = {
        {"cancelar sem digitar", 1, false, Acao::Cancelar, 0},
        {"cancelar, não", 1, true, Acao::Cancelar, 7},
        {"cancelar, sim", 1, true, Acao::Cancelar, 6},
        {"esc sem digitar", 0, false, Acao::Esc, 0},
        {"esc, não", 0, true, Acao::Esc, 7},
        {"esc, sim", 1, true, Acao::Esc, 6},
        {"fechar, não", 1, true, Acao::Fechar, 7},
        {"fechar, sim", 0, true, Acao::Fechar, 6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.Clear();
        TfrmCadastroTeste f(c.id);
        // Inicializa() is not called here: showing the form is what opens the record.
        f.show();
        QApplication::processEvents();
        // Empty for a new record, the stored description for row 1. The Z typed next is then the
        // whole difference between the kept text and the discarded one.
        const QString antes = f.edNome->text();
        if (c.digita) QTest::keyClicks(f.edNome, QStringLiteral("Z"));
        if (c.resposta) dialogs.Answer(c.resposta);
        switch (c.acao) {
        case Acao::Cancelar: f.btCancelar->click(); break;
        case Acao::Esc: QTest::keyClick(f.edNome, Qt::Key_Escape); break;
        // close() goes through the same question as the title bar's button; after a no the window
        // is still visible.
        case Acao::Fechar: f.close(); break;
        }
        ASSERT_EQ(dialogs.Modal().size(), c.resposta ? 1 : 0) << dialogs.LastText().toStdString();
        if (c.resposta)
            EXPECT_EQ(dialogs.Modal().first().text,
                      QStringLiteral("O cadastro tem alterações não gravadas.\r\nDeseja descartar as alterações ?"));
        if (c.resposta == 7) {
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(f.qrCadastro->IsEditando());
            EXPECT_EQ(f.edNome->text(), antes + QStringLiteral("Z"));
        } else if (c.acao == Acao::Cancelar) {
            // Cancelar ends the editing and puts the former text back but leaves the window open,
            // whereas Esc and closing take the window away.
            EXPECT_TRUE(f.isVisible());
            EXPECT_FALSE(f.qrCadastro->IsEditando());
            EXPECT_EQ(f.edNome->text(), antes);
        } else {
            EXPECT_FALSE(f.isVisible());
        }
        // The count is still 1, so the cases that began a new record inserted none.
        EXPECT_EQ(contagem(), 1) << "nothing written";
    }
}

// A screen that hides a part as it is first shown (as the checkouts do for settings they read)
// is measured for the screen without it; one whose minimum is set below what its layout needs
// opens at what it needs, never squeezing its controls. Laid out for a 1024x768 screen.
class ModeloQueEscondeAoMostrar : public ui::TfrmModelo {
public:
    // Must be set before show(), because AntesDeMostrar() uses it without a check.
    QWidget* alto = nullptr;

protected:
    void AntesDeMostrar() override { alto->setVisible(false); }
};

TEST(ModeloTela, WhatTheWindowHidesOnShowingAndItsLayoutsNeedsCountInItsFit) {
    const QRect tela(0, 0, 1024, 768);
    // In the first case the hidden part is 900 tall, more than the 768 of the screen, and would
    // force scrolling if it were counted. In the second the panel needs 900 across while the
    // window's minimum says 600. The third has both.
    const struct {
        int alturaEscondida;  // a part hidden on showing, this tall
        int larguraPainel;    // what the panel's controls need across
        int minimoLargura;    // the window's own minimum width
    } casos[] = {{900, 300, 300}, {0, 900, 600}, {900, 900, 600}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.alturaEscondida << " " << c.larguraPainel << " " << c.minimoLargura);
        ModeloQueEscondeAoMostrar f;
        auto* lay = new QVBoxLayout(f.pnPrincipal);
        auto* largo = new QWidget(f.pnPrincipal);
        largo->setMinimumSize(c.larguraPainel, 100);
        lay->addWidget(largo);
        f.alto = new QWidget(f.pnPrincipal);
        f.alto->setMinimumHeight(c.alturaEscondida);
        lay->addWidget(f.alto);
        f.setMinimumSize(c.minimoLargura, 200);
        // The area is read while the window is being shown, so it is set just before. It is static
        // and shared by later windows; the empty rectangle after show() puts the real screen back.
        ui::TfrmModelo::DefineAreaTela(tela);
        f.show();
        ui::TfrmModelo::DefineAreaTela(QRect());
        QApplication::processEvents();
        EXPECT_EQ(f.findChild<QScrollArea*>(QStringLiteral("scrPrincipal")), nullptr) << "it fits once the part is hidden";
        // The window may not open at its own minimum of 600 when the layout needs 900, as that
        // would squeeze the wide control.
        EXPECT_GE(largo->width(), c.larguraPainel) << "window " << f.width();
        EXPECT_LE(f.width(), tela.width());
        f.close();
    }
}
