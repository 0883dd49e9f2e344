// The older family of base forms on screen (offscreen): a list and an editor derived from
// them over a table of the tests, driven by their objectNames.
#include "ModalDriver.h"
#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "support/TestDatabase.h"
#include "support_telas.h"
#include "ui/uGrade.h"
#include "ui/uLayoutCons.h"
#include "ui/uQueryTela.h"
#include "ui/uTextosBiblioteca.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zunfo;
using test::TfrmConsTeste;
using test::TfrmDetalheTeste;

namespace {

class Padrao : public test::TelaTeste {
protected:
    // The list on screen, its query open.
    TfrmConsTeste* abreLista() {
        auto* lista = new TfrmConsTeste();
        lista->show();
        lista->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(lista));
        EXPECT_TRUE(lista->qrConsulta->Active());
        return lista;
    }
    static QString focado(TfrmConsTeste* l) {
        const int linha = l->Grade->LinhaFocadaOrigem();
        return l->Grade->Modelo()->ValorCampo(linha, QStringLiteral("tst_002")).toString();
    }
};

}  // namespace

TEST_F(Padrao, InsertOpensTheEditorAndTheListFocusesTheNewRowStayingInBrowse) {
    linhas(3);
    TfrmConsTeste* lista = abreLista();
    lista->Grade->FocaLinha(1);
    test::WithModal([&] { lista->act_Incluir->trigger(); },
                    [&](QWidget* w) {
                        auto* editor = qobject_cast<TfrmDetalheTeste*>(w);
                        ASSERT_NE(editor, nullptr);
                        EXPECT_EQ(editor->Key.toInt(), 0);
                        EXPECT_EQ(editor->qrDetalhe->State(), TDataSetState::dsInsert);
                        // the list's own query never left browse
                        EXPECT_EQ(lista->qrConsulta->State(), TDataSetState::dsBrowse);
                        editor->edNome->setFocus();
                        QTest::keyClicks(editor->edNome, QStringLiteral("PIZZA NOVA"));
                        editor->edPreco->setText(QStringLiteral("12,5"));
                        QTest::keyClick(editor->edNome, Qt::Key_S, Qt::ControlModifier);  // btnConf
                        EXPECT_EQ(editor->qrDetalhe->State(), TDataSetState::dsBrowse);
                        editor->close();
                    });
    EXPECT_EQ(lista->qrConsulta->State(), TDataSetState::dsBrowse);
    // The key came from the table's next code and back from the insert.
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT tst_001 FROM teste_cadastro WHERE tst_002 = 'PIZZA NOVA'").toInt(), 4);
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT tst_003 FROM teste_cadastro WHERE tst_001 = 4").toDouble(), 12.5);
    EXPECT_EQ(lista->qrConsulta->RecordCount(), 4);
    EXPECT_EQ(focado(lista), "PIZZA NOVA");
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    lista->close();
}

TEST_F(Padrao, EditingAskedToCancelKeepsTheEditorOpenOnNo) {
    linhas(2);
    TfrmConsTeste* lista = abreLista();
    lista->Grade->FocaLinha(1);
    dialogs.Answer(2).Answer(1);  // "&Não", then "&Sim"
    test::WithModal([&] { lista->act_Editar->trigger(); },
                    [&](QWidget* w) {
                        auto* editor = qobject_cast<TfrmDetalheTeste*>(w);
                        ASSERT_NE(editor, nullptr);
                        EXPECT_EQ(editor->Key.toInt(), 2);
                        EXPECT_EQ(editor->qrDetalhe->State(), TDataSetState::dsEdit);
                        EXPECT_EQ(editor->edNome->text(), "ITEM 002");
                        editor->edNome->setText(QStringLiteral("MUDADO"));
                        editor->close();
                        EXPECT_TRUE(editor->isVisible());
                        EXPECT_EQ(dialogs.LastText(), "Confirma o cancelamento da edição deste registro?");
                        EXPECT_EQ(dialogs.LastTitle(), "ATENÇÃO");
                        EXPECT_EQ(dialogs.Modal().last().defaultIndex, 2);  // no is the default
                        editor->close();
                    });
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT tst_002 FROM teste_cadastro WHERE tst_001 = 2").toString(), "ITEM 002");
    EXPECT_EQ(focado(lista), "ITEM 002");
    lista->close();
}

TEST_F(Padrao, InactivationWritesTheDateAndUserAndDeletesNothing) {
    linhas(3);
    TfrmConsTeste* lista = abreLista();
    lista->Grade->FocaLinha(1);
    QList<int> bipes;
    SetBeepHandler([&](int hz, int) { bipes << hz; });
    dialogs.Answer(1);  // "&Sim"
    lista->act_Excluir->trigger();
    SetBeepHandler({});
    EXPECT_EQ(dialogs.LastText(), "Deseja realmente Inativar?");
    EXPECT_EQ(dialogs.LastTitle(), "Atenção");
    EXPECT_EQ(dialogs.Modal().last().defaultIndex, 1);
    EXPECT_EQ(bipes, (QList<int>{698, 494}));
    EXPECT_EQ(contagem(), 3);
    EXPECT_EQ(contagem("tst_001 = 2 AND dat_001_3 IS NOT NULL AND usu_001_3 = 7"), 1);
    EXPECT_EQ(contagem("dat_001_3 IS NULL"), 2);
    EXPECT_EQ(lista->qrConsulta->RecordCount(), 2);  // the list refreshed

    // "no" leaves the row as it was
    lista->Grade->FocaLinha(0);
    dialogs.Answer(2);
    lista->act_Excluir->trigger();
    EXPECT_EQ(contagem("dat_001_3 IS NULL"), 2);
    lista->close();
}

TEST_F(Padrao, ChecaBtnFollowsTheGridsState) {
    struct Caso {
        const char* nome;
        int linhas;
        int foco;
        bool podeEditar, podeExcluir, podeIncluir;
        bool editar, excluir, incluir, primeiro, proximo;
    };
    const Caso casos[] = {
        {"vazia", 0, -1, true, true, true, false, false, true, false, false},
        {"uma linha", 1, 0, true, true, true, true, true, true, false, false},
        {"primeira de três", 3, 0, true, true, true, true, true, true, false, true},
        {"meio", 3, 1, true, true, true, true, true, true, true, true},
        {"última", 3, 2, true, true, true, true, true, true, true, false},
        {"sem direitos", 3, 1, false, false, false, false, false, false, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        test::TestDatabase::Truncate({"teste_uso", "teste_cadastro"});
        linhas(c.linhas);
        TfrmConsTeste* lista = abreLista();
        lista->bCanEdit = c.podeEditar;
        lista->bCanDelete = c.podeExcluir;
        lista->bCanInsert = c.podeIncluir;
        lista->Grade->FocaLinha(c.foco);
        lista->ChecaBtn();
        EXPECT_EQ(lista->btnEditar->isEnabled(), c.editar);
        EXPECT_EQ(lista->act_Editar->isEnabled(), c.editar);
        EXPECT_EQ(lista->btnExcluir->isEnabled(), c.excluir);
        EXPECT_EQ(lista->btnInsert->isEnabled(), c.incluir);
        EXPECT_EQ(lista->btnFirst->isEnabled(), c.primeiro);
        EXPECT_EQ(lista->btnPrior->isEnabled(), c.primeiro);
        EXPECT_EQ(lista->btnNext->isEnabled(), c.proximo);
        EXPECT_EQ(lista->act_Last->isEnabled(), c.proximo);
        lista->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Padrao, ALookupWithoutBasicFunctionsOffersNoneAndReturnsTheChosenKey) {
    linhas(3);
    std::unique_ptr<TfrmConsTeste> busca(ui::TfrmPadraoCons::CreatePesquisa<TfrmConsTeste>(false, 0));
    QLineEdit destino;
    busca->edCaller = &destino;
    busca->sKeyFld = QStringLiteral("tst_002");
    busca->show();
    busca->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(busca.get()));
    busca->Grade->FocaLinha(2);
    busca->ChecaBtn();
    EXPECT_FALSE(busca->btnEditar->isEnabled());
    EXPECT_FALSE(busca->btnInsert->isEnabled());
    EXPECT_TRUE(busca->btnPrior->isEnabled());
    busca->act_Excluir->trigger();  // refused without a word
    EXPECT_EQ(contagem("dat_001_3 IS NULL"), 3);
    QTest::keyClick(busca->Grade->View(), Qt::Key_Return);
    EXPECT_EQ(destino.text(), "ITEM 003");
    EXPECT_FALSE(busca->isVisible());
    EXPECT_EQ(busca->edCaller, nullptr);
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

TEST_F(Padrao, AltF4NeverClosesAndEnterMovesOnExceptInTheIgnoredControls) {
    linha(1, QStringLiteral("UM"));
    TfrmDetalheTeste editor;
    editor.Key = 1;
    editor.SetIgnoraEnter2Tab({QStringLiteral("edPreco")});
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.edNome->setFocus();
    QTest::keyClick(editor.edNome, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(editor.bCloseF4);
    QTest::keyClick(editor.edNome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor.edPreco);
    QTest::keyClick(editor.edPreco, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor.edPreco);
    QTest::keyClick(editor.edPreco, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());

    TfrmConsTeste* lista = abreLista();
    QTest::keyClick(lista->Grade->View(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(lista->isVisible());
    lista->close();
    dialogs.Answer(1);
    editor.close();
}

TEST_F(Padrao, AViewedRecordCannotBeChanged) {
    linha(5, QStringLiteral("SÓ VER"));
    TfrmDetalheTeste editor;
    editor.Key = 5;
    editor.bVisualizar = true;
    editor.show();
    EXPECT_EQ(editor.qrDetalhe->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(editor.edNome->isReadOnly());
    EXPECT_EQ(editor.edNome->text(), "SÓ VER");
    EXPECT_THROW(editor.qrDetalhe->Edit(), EAbort);
    editor.close();
    EXPECT_EQ(editor.result(), 1);  // a key above 0 is there
}

TEST_F(Padrao, ALayoutComesBackForTheSameUserOnly) {
    linhas(2);
    DadosSessao().bSalvaLayoutCons = true;
    TfrmConsTeste* lista = abreLista();
    QHeaderView* h = lista->Grade->Cabecalho();
    const int preco = lista->Grade->Modelo()->ColunaDoCampo(QStringLiteral("tst_003"));
    h->moveSection(h->visualIndex(preco), 1);  // the price right after the check-box column
    h->resizeSection(preco, 177);
    lista->close();
    ASSERT_EQ(test::TestDatabase::Scalar("SELECT COUNT(*) FROM layout_cons WHERE emp_001 = 1 AND usu_001 = 7 "
                                         "AND ltc_001 = 'frmConsTeste'")
                  .toInt(),
              1);

    lista = abreLista();
    h = lista->Grade->Cabecalho();
    EXPECT_EQ(h->visualIndex(preco), 1);
    EXPECT_EQ(h->sectionSize(preco), 177);
    lista->close();  // saving again replaces the row
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT COUNT(*) FROM layout_cons").toInt(), 1);

    DadosSessao().iUsuario = 8;
    lista = abreLista();
    EXPECT_NE(lista->Grade->Cabecalho()->visualIndex(preco), 1);
    lista->close();

    // a layout of other columns is ignored, the list opens as designed
    DadosSessao().iUsuario = 9;
    ui::TLayoutCons::Grava(1, 9, QStringLiteral("frmConsTeste"), QByteArray("{\"versao\":1,\"colunas\":[]}"));
    lista = abreLista();
    EXPECT_NE(lista->Grade->Cabecalho()->visualIndex(preco), 1);
    lista->close();
}

TEST_F(Padrao, TheStandardTextsArePortuguese) {
    ASSERT_TRUE(ui::InstalaTraducoes(*qApp));
    QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(caixa.button(QDialogButtonBox::Cancel)->text(), "Cancelar");

    TfrmConsTeste* lista = abreLista();  // no rows
    EXPECT_EQ(lista->Grade->View()->model()->rowCount(), 0);
    EXPECT_EQ(lista->Grade->View()->TextoVazio(), "<Não há dados para mostrar>");
    EXPECT_EQ(lista->Grade->TextoRodape(), "0");
    lista->close();
}
