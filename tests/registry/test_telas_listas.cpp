// The short registrations' screens offscreen, by their controls' names, over the real
// database: the waiter's password, the older list's inactivation, the reasons' list and
// editor, and the observation editor.
#include "core/uCancelaVenda.h"
#include "core/uMainDatabase.h"
#include "core/uSenhaUsuario.h"
#include "core/uSessao.h"
#include "registry/forms/uListasSimplesForms.h"
#include "registry/forms/uObservacoes.h"
#include "registry/forms/uTipoDescontoCancelamento.h"
#include "registry/uListasSimples.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Each test starts from emptied tables, user 1 logged into company 1, and scripted answers instead
// of real dialogs. The main database name, the session and the justification hook live outside the
// fixture, so TearDown puts them back; otherwise one test's values would reach the next.
class TelasListas : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        // The tests count rows without a WHERE clause and expect exact keys and totals, so rows
        // left from an earlier test would break them.
        TestDatabase::Truncate({"vendaitem", "venda", "tipo_justificativa", "garcom", "modelo", "observacoes",
                                "categoria", "usuarios", "empresas"});
        // This is the user that iUsuario names below. The waiter test expects its name in the
        // "Alterado por ADMIN" label and its id in usu_001_1 and usu_001_2.
        TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003, sit_001) VALUES (1, 'ADMIN', 'ADMIN', 4)"));
        // Assigning a fresh Projeto first clears fields set elsewhere; the two ids are then the
        // session's sole non-default values.
        DadosSessao() = Projeto();
        DadosSessao().iUsuario = 1;
        DadosSessao().iEmp = 1;
        dialogs.AllowNotices();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp ended early, so these resets do not depend on
        // how far it got.
        SetFormJustificativa({});
        SetMainDatabaseName(QString());
        DadosSessao() = Projeto();
    }
    test::TestHome home;
    test::ScriptedResponder dialogs;
};

// A new waiter cannot be saved without a password, while an existing one can: the empty field then
// means "unchanged". The test creates the row with one editor and reopens it with a second, so the
// edit starts from what the database holds.
TEST_F(TelasListas, GarcomSenhaSoComoVerificadorEVaziaMantem) {
    {
        // The same form class serves waiters and models. The list description passed in decides
        // the object name, the title and the fields, which is why controls are found by name.
        TfrmDetalheListaSimples f(nullptr, ListaGarcom());
        f.show();
        EXPECT_EQ(f.objectName(), "frmDetalheGarcom");
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Cadastro de Garçom"));
        auto* codigo = f.findChild<QLineEdit*>("edCodigo");
        auto* nome = f.findChild<QLineEdit*>("edNome");
        auto* usuario = f.findChild<QLineEdit*>("edUsuario");
        auto* senha = f.findChild<QLineEdit*>("edSenha");
        // Stops the test here if a control is missing, before the pointers are dereferenced below.
        ASSERT_TRUE(codigo && nome && usuario && senha);
        EXPECT_EQ(codigo->text(), "NOVO");
        for (const char* r : {"lbNomeObrigatorio", "lbCodigoObrigatorio", "lbUsuarioObrigatorio", "lbSenhaObrigatorio"})
            EXPECT_TRUE(f.findChild<QLabel*>(r)) << r;
        EXPECT_EQ(senha->echoMode(), QLineEdit::Password);

        nome->setText(QStringLiteral("JOAO"));
        // The spaces and lower case are deliberate: gar_003 is expected as "JOAO", trimmed and in
        // capitals.
        usuario->setText(QStringLiteral(" joao "));
        f.btnConf->click();
        // Name and user are already filled, so the password is what stops this save, and no row
        // may have been written.
        EXPECT_EQ(dialogs.LastText(), "Favor informar a Senha.");
        EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM garcom").toInt(), 0);

        senha->setText(QStringLiteral("4321"));
        f.btnConf->click();
        EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM garcom").toInt(), 1);
        // The field is emptied after the save, so the typed password does not stay in the form.
        EXPECT_TRUE(senha->text().isEmpty());
    }
    EXPECT_EQ(TestDatabase::Scalar("SELECT gar_003 FROM garcom").toString(), "JOAO");
    EXPECT_EQ(TestDatabase::Scalar("SELECT usu_001_1 FROM garcom").toInt(), 1);
    // Kept to compare with the row after the edit. The column holds a verifier that Confere
    // matches against the typed "4321".
    const QString verificador = TestDatabase::Scalar("SELECT gar_004 FROM garcom").toString();
    EXPECT_EQ(SenhaUsuario::Confere("4321", verificador), SenhaUsuario::TConferencia::cfValida);

    // Editing with the password left empty keeps the stored verifier.
    const int id = TestDatabase::Scalar("SELECT gar_001 FROM garcom").toInt();
    {
        TfrmDetalheListaSimples f(nullptr, ListaGarcom());
        // Key is set between construction and show(), because the record's number is expected in
        // edCodigo as soon as the form is shown.
        f.Key = id;
        f.show();
        EXPECT_EQ(f.findChild<QLineEdit*>("edCodigo")->text(), QString::number(id));
        EXPECT_TRUE(f.findChild<QLineEdit*>("edSenha")->text().isEmpty());
        f.findChild<QLineEdit*>("edNome")->setText(QStringLiteral("JOAO PEDRO"));
        f.btnConf->click();
        EXPECT_TRUE(f.findChild<QLabel*>("lbAlteracao")->text().startsWith("Alterado por ADMIN"));
    }
    // One string checks two things: the name changed to "JOAO PEDRO" and the verifier after it is
    // character for character the earlier one.
    EXPECT_EQ(TestDatabase::Scalar("SELECT gar_002 || gar_004 FROM garcom").toString(), "JOAO PEDRO" + verificador);
    EXPECT_EQ(TestDatabase::Scalar("SELECT usu_001_2 FROM garcom").toInt(), 1);
}

// Covers the model editor, which closes on a successful save, and then its list, where deleting
// marks the row inactive with a justification and leaves it in the table.
TEST_F(TelasListas, ModeloFechaAoGravarEListaInativaComJustificativa) {
    {
        TfrmDetalheListaSimples f(nullptr, ListaModelo());
        f.show();
        // The description is still empty, so this save is refused and the form must stay open for
        // correction.
        f.btnConf->click();
        EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Favor informar a Descrição."));
        EXPECT_TRUE(f.isVisible());
        f.findChild<QLineEdit*>("edDescricao")->setText(QStringLiteral("SEDAN"));
        f.btnConf->click();
        EXPECT_FALSE(f.isVisible()) << "the model editor closes after a save";
        EXPECT_EQ(f.result(), 1);
    }
    // Number 1 is used again under company 2 on purpose: a query or update by mod_001 without
    // emp_001 would touch both rows. Row 2 supplies an inactive model for the button checks.
    TestDatabase::Exec(QStringLiteral("INSERT INTO modelo (mod_001, emp_001, mod_002, sit_001, dat_001_3) VALUES "
                                      "(2, 1, 'VELHO', 3, now()), (1, 2, 'OUTRA EMPRESA', 4, NULL)"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(mod_001 || mod_002, ',' ORDER BY mod_001) FROM modelo WHERE emp_001 = 1")
                  .toString(),
              "1SEDAN,2VELHO");

    TfrmConsListaSimples lista(nullptr, ListaModelo());
    lista.show();
    EXPECT_EQ(lista.objectName(), "frmConsModelo");
    ASSERT_EQ(lista.Grade->QuantidadeLinhas(), 2) << "the logged company's rows only";
    lista.Grade->FocaPrimeira();
    EXPECT_TRUE(lista.btnEditar->isEnabled());
    EXPECT_TRUE(lista.btnExcluir->isEnabled());
    lista.qrConsulta->Locate("mod_001", 2);
    // Locate moves the query's current record; ChecaBtn then works out the buttons for it. Row 2
    // has status 3, so both go off, and returning to row 1 is needed before the delete below.
    lista.ChecaBtn();
    EXPECT_FALSE(lista.btnEditar->isEnabled()) << "models are edited only while active";
    EXPECT_FALSE(lista.btnExcluir->isEnabled());

    lista.qrConsulta->Locate("mod_001", 1);
    lista.ChecaBtn();
    // Stands in for the justification form. It must be set before the click, and ModalResult 1
    // with a reason lets the inactivation go ahead.
    SetFormJustificativa([](const QString&, bool) {
        TRespostaJustificativa r;
        r.ModalResult = 1;
        r.Motivo = QStringLiteral("FORA DE LINHA");
        return r;
    });
    dialogs.Answer(1);  // the list's question
    lista.btnExcluir->click();
    // The row survives with status changed from 4 to 3 and dat_001_3 filled. PostgreSQL writes the
    // boolean as "true" when joining it to text, hence "3-true".
    EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 || '-' || (dat_001_3 IS NOT NULL) FROM modelo WHERE mod_001 = 1 AND "
                                   "emp_001 = 1")
                  .toString(),
              "3-true");
    // Company 2's model has the same number 1 and must keep its status.
    EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 FROM modelo WHERE emp_001 = 2").toInt(), 4);
}

// Follows one justification through the list: created in the editor, refused for deletion while a
// sale refers to it, then deleted once that sale is gone.
TEST_F(TelasListas, JustificativasListaEditorEExclusao) {
    TfrmTipoDescontoCancelamento lista(nullptr);
    EXPECT_EQ(lista.windowTitle(), QString::fromUtf8("Justificativas Pré-Cadastradas"));
    EXPECT_TRUE(lista.lbAtencao->text().startsWith(QString::fromUtf8("ATENÇÃO: Está função precisa estar habilitada")));
    EXPECT_EQ(lista.grdJustificativas->rowCount(), 0);
    EXPECT_FALSE(lista.btAbrir->isEnabled());

    // The real editor, for a new reason.
    lista.AbreCadastro = [this](int id) {
        // The list passes an id and gets back whether something was saved, so the real editor can
        // be driven here without a blocking exec(). All of this runs inside the btNovo click
        // below.
        TfrmCadastroTiposDescontoAcrescimo f(nullptr);
        f.FId = id;
        f.show();
        EXPECT_EQ(f.windowTitle(), "Cadastro");
        auto* todos = f.findChild<QRadioButton*>("rbTipoTODOS");
        EXPECT_TRUE(todos && todos->isChecked()) << "a new reason applies to every kind";
        EXPECT_TRUE(f.tsStatus->isChecked());
        f.btGravar->click();
        EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Informe a Descrição !"));
        EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
        // Typed in lower case; the list is expected to show "CORTESIA".
        f.edDescricao->setText(QStringLiteral("cortesia"));
        f.findChild<QRadioButton*>("rbTipoDESCONTO")->setChecked(true);
        f.btGravar->click();
        return f.result() == QDialog::Accepted;
    };
    lista.btNovo->click();
    ASSERT_EQ(lista.grdJustificativas->rowCount(), 1);
    EXPECT_EQ(lista.grdJustificativas->item(0, 0)->text(), "CORTESIA");
    EXPECT_EQ(lista.grdJustificativas->item(0, 1)->text(), "DESCONTO");
    const int id = lista.IdAtual();

    // Used by a sale: the row's delete button refuses.
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, id_justificativa) VALUES (1, 1, %1)").arg(id));
    // Each row's delete button carries the record's id in its object name, so it is found without
    // relying on the row's position.
    auto* excluir = lista.grdJustificativas->findChild<QPushButton*>(QStringLiteral("btExcluir_%1").arg(id));
    ASSERT_TRUE(excluir);
    excluir->click();
    // No answer was queued for this click: the refusal has to come without a question that needs
    // one.
    EXPECT_TRUE(dialogs.LastText().startsWith(QString::fromUtf8("Esse registro já foi usado")));
    EXPECT_EQ(lista.grdJustificativas->rowCount(), 1);
    TestDatabase::Exec(QStringLiteral("DELETE FROM venda"));
    // 6 goes ahead with the deletion here, whereas the model list and the observation editor go
    // ahead on 1.
    dialogs.Answer(6);
    // Looked up again by name, so the test does not rely on the earlier pointer outliving a reload
    // of the grid.
    lista.grdJustificativas->findChild<QPushButton*>(QStringLiteral("btExcluir_%1").arg(id))->click();
    EXPECT_EQ(lista.grdJustificativas->rowCount(), 0);
}

TEST_F(TelasListas, ObservacaoSemCategoriaNaoGravaEExclusaoPergunta) {
    // The ids run against the alphabet: PIZZAS is 1 and BEBIDAS is 2, so finding BEBIDAS first
    // shows that the combo is ordered by name. ANTIGA has status 3 and must be left out.
    TestDatabase::Exec(QStringLiteral("INSERT INTO categoria (cat_001, emp_001, cat_002, sit_001) VALUES "
                                      "(1, 1, 'PIZZAS', 4), (2, 1, 'BEBIDAS', 4), (3, 1, 'ANTIGA', 3)"));
    TfrmDetalheObservacao f(nullptr, 0);
    f.show();
    auto* categoria = f.findChild<QComboBox*>("cbCategoria");
    auto* observacao = f.findChild<QLineEdit*>("edObservacao");
    ASSERT_TRUE(categoria && observacao);
    EXPECT_EQ(categoria->count(), 2) << "active categories only";
    EXPECT_EQ(categoria->itemText(0), "BEBIDAS");
    observacao->setText(QStringLiteral("SEM GELO"));
    // The combo has two entries but none is chosen at the start, so the save is refused until one
    // is picked.
    f.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Categoria não informada!"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM observacoes").toInt(), 0);
    categoria->setCurrentIndex(0);
    f.btSalvar->click();
    // Index 0 is BEBIDAS, whose id is 2: the category's id is stored, not its position in the
    // combo.
    EXPECT_EQ(TestDatabase::Scalar("SELECT id_categoria || observacao FROM observacoes").toString(), "2SEM GELO");
    EXPECT_FALSE(f.findChild<QLineEdit*>("edCodigo")->text().isEmpty()) << "the key came back from the insert";

    // The same button is tried twice: answer 2 keeps the row, answer 1 deletes it.
    dialogs.Answer(2);
    f.btExcluir->click();
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Confirma a exclusão do registro? Esta ação não pode ser desfeita"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM observacoes").toInt(), 1);
    dialogs.Answer(1);
    f.btExcluir->click();
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM observacoes").toInt(), 0);
    // After the deletion the form's query is closed, so it no longer stands on a record that is
    // gone.
    EXPECT_FALSE(f.qrCadastro->Active());
}

}  // namespace

namespace {

// With the registrations kept in the online ERP the lists only search.
TEST_F(TelasListas, CadastrosNoErpOnlineSoPesquisam) {
    // The flag is written before the screens are built, since their buttons are checked straight
    // after construction.
    TestDatabase::Exec(QStringLiteral("DELETE FROM empresas WHERE emp_001 = 1; "
                                      "INSERT INTO empresas (emp_001, habilita_online) VALUES (1, 1)"));
    // One row is needed so that the grid has a delete button at (0, 2) to check.
    TestDatabase::Exec(QStringLiteral("INSERT INTO tipo_justificativa (nome) VALUES ('ERRO')"));
    TfrmTipoDescontoCancelamento justificativas(nullptr);
    EXPECT_FALSE(justificativas.btNovo->isEnabled());
    EXPECT_FALSE(justificativas.btAbrir->isEnabled());
    EXPECT_FALSE(justificativas.grdJustificativas->cellWidget(0, 2)->isEnabled());

    ui::TConsultaTabelaUnica a;
    a.sql_consulta = QStringLiteral("select id, observacao from observacoes");
    // Columns are given by their position in the select: 0 is id, 1 is observacao. The captions
    // follow the same order.
    a.campos_visiveis_grid = {0, 1};
    a.campos_filtro = {0, 1};
    a.descricao_campos = {QStringLiteral("Código"), QStringLiteral("Observação")};
    TfrmConsObservacoes observacoes(nullptr, a);
    int abertos = 0;
    observacoes.AbreDetalhe = [&abertos](int) { ++abertos; };
    EXPECT_FALSE(observacoes.btNovo->isEnabled());
    EXPECT_FALSE(observacoes.btAbrirRegistro->isEnabled());
    observacoes.btNovo->click();
    // click() on a disabled button does nothing in Qt, but this signal passes by the buttons, so
    // the screen itself must refuse to open the detail. The counter has to stay at 0 for both
    // routes.
    Q_EMIT observacoes.cxGrid1->LinhaAtivada();
    EXPECT_EQ(abertos, 0);

    TestDatabase::Exec(QStringLiteral("UPDATE empresas SET habilita_online = 0"));
    // A new screen with the same query description, built after the flag went to 0, has its button
    // enabled again.
    TfrmConsObservacoes local(nullptr, a);
    EXPECT_TRUE(local.btNovo->isEnabled());
}

}  // namespace
