// The users' and payment methods' screens offscreen, by their controls' names, over the real
// database: what a new row shows, the refusals a save meets, what reaches the table.
#include "core/uMainDatabase.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "registry/forms/uConsFormaPgto.h"
#include "registry/forms/uConsUsuarios.h"
#include "registry/forms/uDetalheFormaPgto.h"
#include "registry/forms/uDetalheUsuario.h"
#include "registry/uCadastroUsuarios.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "ui/uAberturaTela.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "ui/uSenhaTecnico.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QToolButton>
#include <QScreen>
#include <QGuiApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// The supervisor confirmation: records the column asked and answers as told.
class MenuFalso : public IMenuTela {
public:
    // The column is noted even when the answer is a refusal, so a test can count the requests as
    // well as the grants. A refusal also returns the id 0.
    bool PedeConfirmacao(const QString& campo, const QString&, int& id) override {
        pedidos << campo;
        id = concede ? 1 : 0;
        return concede;
    }
    void AbreCaixa() override {}
    void EmiteNotificacao(const QString&, const QString&, int) override {}
    void FechaNotificacao() override {}
    QStringList pedidos;
    bool concede = true;
};

// Fixture for the user and payment method screens. The screens reach the database, the session and
// the menu through global state, so SetUp points those globals at the test's own objects and
// TearDown puts them back for the next test.
class TelasCadastro : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        // The screens use the main connection by name. Giving them the test connection means that
        // the rows prepared with TestDatabase and the rows written by a save are seen on both
        // sides.
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        TestDatabase::Truncate({"usuarios", "formapgto", "integracao_forma_pagamento"});
        // The session is reset as a whole before the user and the company are set, so that a
        // permission changed by another test does not leak into this one.
        DadosSessao() = Projeto();
        DadosSessao().iUsuario = 1;
        DadosSessao().iEmp = 1;
        SetMenuTela(&menu);
        dialogs.AllowNotices();
        // The three ids are fixed because the tests use them: 1 is the administrator, and the
        // first user saved by an editor is expected to get 4.
        TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003, sit_001) VALUES "
                                          "(1, 'ADMIN', 'ADMIN', 4), (2, 'ANA', 'ANA', 4), (3, 'BETO', 'BETO', 4)"));
    }
    void TearDown() override {
        // The menu is a member of the fixture and is destroyed with it, so the global pointer has
        // to be cleared before that happens.
        SetMenuTela(nullptr);
        SetMainDatabaseName(QString());
        DadosSessao() = Projeto();
    }
    // Text of the latest dialog, or empty if there was none. The list is not cleared between the
    // steps of a test, so an expected text proves something new only when it differs from the
    // previous one.
    QString ultimoTexto() const {
        const auto r = dialogs.Requests();
        return r.isEmpty() ? QString() : r.last().text;
    }
    MenuFalso menu;
    test::ScriptedResponder dialogs;
};

TEST_F(TelasCadastro, EditorDeUsuarioNovoMarcarTodosEPaginaDoMotoboy) {
    // The id 0 opens the editor on a new user. The later tests pass an existing id to edit one.
    TfrmDetalheUsuario f(nullptr, 0);
    f.show();
    auto* tabs = f.findChild<QTabWidget*>("pcPrincipal");
    auto* todos = f.findChild<QCheckBox*>("ckMarcarTodos");
    auto* entregador = f.findChild<QCheckBox*>("ck_b_funcao_entregador");
    ASSERT_TRUE(tabs && todos && entregador);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Cadastro de Usuários"));
    EXPECT_TRUE(f.findChild<QCheckBox*>("ck_b_acesso_vendas")->isChecked());
    EXPECT_FALSE(f.findChild<QCheckBox*>("ck_b_acesso_usuarios")->isChecked());
    EXPECT_FALSE(tabs->isTabVisible(1));
    // click() is used instead of setChecked() so that the box behaves as it does for a user,
    // including the handlers tied to the click itself. The second tab is for delivery staff and
    // follows this box.
    entregador->click();
    EXPECT_TRUE(tabs->isTabVisible(1));
    todos->click();
    for (QCheckBox* ck : f.Flags) EXPECT_TRUE(ck->isChecked()) << ck->objectName().toStdString();

    f.findChild<QLineEdit*>("edNome")->setText(QStringLiteral("joana"));
    // The login differs from the stored ANA in case and in the blanks around it, and must still
    // count as taken. The count of 3 below shows that the refusal came before the insert.
    f.findChild<QLineEdit*>("edLogin")->setText(QStringLiteral(" ana "));
    f.findChild<QLineEdit*>("edSenha")->setText(QStringLiteral("x1"));
    f.findChild<QPushButton*>("btSalvar")->click();
    EXPECT_EQ(ultimoTexto(), QString::fromUtf8("Já existe um usuário com o login informado!"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM usuarios").toInt(), 3);

    // Only the login is corrected, so this second click also shows that a refused save leaves the
    // other fields filled in.
    f.findChild<QLineEdit*>("edLogin")->setText(QStringLiteral("joana"));
    f.findChild<QPushButton*>("btSalvar")->click();
    // Three users exist, so the new one gets 4. The editor takes over that id, which makes a
    // further save an update of the same user and not a second insert.
    EXPECT_EQ(f.Id(), 4);
    EXPECT_TRUE(f.isVisible()) << "after an insert the editor stays open";
    EXPECT_TRUE(f.findChild<QLineEdit*>("edSenha")->text().isEmpty());
    // Reads back two of the flags set by the mark-all box, to show that the boxes reach their
    // columns and do not just look checked.
    EXPECT_TRUE(TestDatabase::Scalar("SELECT b_acesso_devolucao AND b_funcao_entregador FROM usuarios WHERE usu_001 = 4").toBool());
}

TEST_F(TelasCadastro, AberturaPedeTecnicoParaAdminESupervisorParaOsOutros) {
    QString titulo;
    // The password dialog is modal, so Autoriza(1) does not return until it closes. The timer is
    // queued beforehand and fires inside the dialog's own event loop, where it notes the title and
    // rejects the dialog. Queued after the call it would never get to run.
    QTimer::singleShot(0, [&titulo] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<ui::TfrmSenhaTecnico*>(w); s && s->isVisible()) {
                titulo = s->lblTitulo->text();
                s->reject();
            }
    });
    EXPECT_FALSE(TfrmDetalheUsuario::Autoriza(1));
    EXPECT_EQ(titulo, QString::fromUtf8("SENHA TÉCNICA"));
    EXPECT_TRUE(menu.pedidos.isEmpty()) << "ADMIN is the technician's alone";

    // Other users, and the id 0 of a new one, go to the supervisor instead. The result follows the
    // answer of the menu: granted for user 2, refused for the new user.
    EXPECT_TRUE(TfrmDetalheUsuario::Autoriza(2));
    menu.concede = false;
    EXPECT_FALSE(TfrmDetalheUsuario::Autoriza(0));
    // Two requests for three calls: user 1 added none, and both of the others asked for the same
    // permission column.
    EXPECT_EQ(menu.pedidos, QStringList({"b_acesso_usuarios", "b_acesso_usuarios"}));
}

TEST_F(TelasCadastro, CopiaDePermissoesRecusasEModeloPorCodigo) {
    // Gives the model user one permission and one daily rate that the other users do not have, so
    // a copied value can be told from a default.
    TestDatabase::Exec(QStringLiteral("UPDATE usuarios SET b_permite_desconto = true, diaria_segunda = 20 WHERE usu_001 = 2"));
    TfrmCopiarPermissaoUsuario f(nullptr);
    auto* modelo = f.findChild<QComboBox*>("cbModelo");
    auto* lista = f.findChild<QListWidget*>("lbUsuarios");
    ASSERT_TRUE(modelo && lista);
    EXPECT_EQ(modelo->itemText(0), "(NENHUM)");
    // The first entry means no model, and saving is refused before the list of receivers is even
    // considered.
    EXPECT_FALSE(f.Salvar());
    EXPECT_EQ(ultimoTexto(), QString::fromUtf8("Selecione o usuário modelo !"));
    modelo->setCurrentIndex(modelo->findText("ANA"));
    // The model is left out of the receivers: of the three users, ADMIN and BETO remain.
    EXPECT_EQ(lista->count(), 2);
    EXPECT_FALSE(f.Salvar());
    EXPECT_EQ(ultimoTexto(), QString::fromUtf8("Selecione pelo menos 1 usuário para receber a permissão !"));
    // The receiver is found by its text, so the test does not rely on the order of the list.
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text() == "BETO") lista->item(i)->setCheckState(Qt::Checked);
    EXPECT_TRUE(f.Salvar());
    EXPECT_TRUE(TestDatabase::Scalar("SELECT b_permite_desconto FROM usuarios WHERE usu_001 = 3").toBool());
    EXPECT_DOUBLE_EQ(TestDatabase::Scalar("SELECT diaria_segunda FROM usuarios WHERE usu_001 = 3").toDouble(), 20);
    // ADMIN was listed but not checked and must stay as it was, while BETO received both the
    // permission and the rate.
    EXPECT_FALSE(TestDatabase::Scalar("SELECT b_permite_desconto FROM usuarios WHERE usu_001 = 1").toBool());
    // Going back to no model empties the receivers, so that a check mark made for one model cannot
    // be saved with another.
    modelo->setCurrentIndex(0);
    EXPECT_EQ(lista->count(), 0);
}

TEST_F(TelasCadastro, ListaDeUsuariosBuscaPorPrefixoOuParte) {
    TfrmConsUsuarios f(nullptr);
    auto* busca = f.findChild<QLineEdit*>("edBusca");
    auto* achados = f.findChild<QLabel*>("lbEncontrados");
    ASSERT_TRUE(busca && achados);
    EXPECT_EQ(achados->text(), "(Encontrado: 3)");
    ASSERT_NE(f.cxGrid1->ColunaDoCampo("usu_003"), nullptr) << "the grid shows the list's columns";
    struct Caso {
        const char* termo;
        bool parcial;
        // Without the partial option the term must start the name: " an" is trimmed and finds ANA,
        // while ET finds nothing. With it, ET is found inside BETO. A percent sign is taken
        // literally and finds none, and an empty term lists all three.
        int achados;
    } casos[] = {{" an", false, 1}, {"ET", false, 0}, {"ET", true, 1}, {"%", true, 0}, {"", false, 3}};
    for (const Caso& c : casos) {
        // The same form serves the whole table of cases, so each search has to replace the
        // previous result. The last case goes from 0 rows back to 3.
        busca->setText(QString::fromUtf8(c.termo));
        f.ckParcial->setChecked(c.parcial);
        f.Pesquisa();
        EXPECT_EQ(achados->text(), QStringLiteral("(Encontrado: %1)").arg(c.achados)) << c.termo;
    }
}

TEST_F(TelasCadastro, EditorDeFormaDePagamentoPadroesERecusas) {
    // One marketplace method is stored in advance, so the combo starts with two entries: NENHUMA
    // and Visa.
    TestDatabase::Exec(QStringLiteral("INSERT INTO integracao_forma_pagamento (tipo, codigo, descricao) VALUES "
                                      "('IFOOD', 'VIS', 'Visa')"));
    TfrmDetalheFormaPgto f(nullptr, 0);
    f.show();
    auto* bandeira = f.findChild<QComboBox*>("cbBandeira");
    auto* indice = f.findChild<QComboBox*>("cbIndiceTef");
    auto* ifood = f.findChild<QComboBox*>("cbIfood");
    ASSERT_TRUE(bandeira && indice && ifood);
    EXPECT_EQ(bandeira->currentData().toString(), "O");
    EXPECT_EQ(indice->currentData().toInt(), -1);
    EXPECT_EQ(ifood->itemText(0), "NENHUMA");
    // The marketplace's registration opens with its kind; the list then shows what it added.
    QStringList abertas;
    // Replaces the function that opens other screens. It records the class and the first value it
    // is given, and inserts a row as if the user had registered one, so the refill of the combo
    // can be checked without a second window.
    ui::SetAbreTela([&abertas](const QString& classe, QWidget*, const QVariantList& valores,
                               const std::optional<ui::TConsultaTabelaUnica>&) {
        abertas << classe + ":" + valores.value(0).toString();
        TestDatabase::Exec(QStringLiteral("INSERT INTO integracao_forma_pagamento (tipo, codigo, descricao) VALUES "
                                          "('IFOOD', 'PIX', 'Pix')"));
    });
    f.findChild<QPushButton*>("btIncluirFormaIfood")->click();
    // The function above holds a reference to a local list, so it is removed as soon as the click
    // is done.
    ui::SetAbreTela({});
    EXPECT_EQ(abertas, QStringList{"TfrmFormaPagamentoIntegracao:IFOOD"});
    // NENHUMA, Visa and the Pix just added. Refilling a combo normally loses its selection, which
    // is why the index is checked as well.
    EXPECT_EQ(ifood->count(), 3);
    EXPECT_EQ(ifood->currentIndex(), 0) << "the choice is kept";
    EXPECT_FALSE(f.findChild<QWidget*>("edConta")->isEnabled());

    f.findChild<QLineEdit*>("edDescricao")->setText(QStringLiteral("FIADO"));
    auto* sat = f.findChild<QComboBox*>("cbSAT");
    // The entry is picked by the value it carries and not by its position, so reordering the list
    // does not break the test.
    sat->setCurrentIndex(sat->findData(5));
    auto* buscaConta = f.findChild<QToolButton*>("btBuscaConta");
    ASSERT_TRUE(buscaConta);
    EXPECT_FALSE(buscaConta->isEnabled());
    // The account belongs to credit sales, so the field and its search button become available
    // together when this box is checked.
    f.findChild<QCheckBox*>("ckFiado")->click();
    EXPECT_TRUE(f.findChild<QWidget*>("edConta")->isEnabled());
    EXPECT_TRUE(buscaConta->isEnabled());
    // The account is still 0, which counts as not filled in for a credit method, so the save stops
    // with the message below.
    f.btSalvar->click();
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Informe o tipo de conta para Fiado!"));
    // The lookup's choice goes into the account field; giving up leaves it alone.
    f.PesquisaConta = [] { return QVariant(); };
    // An invalid QVariant is how the search reports that the user gave up. The field must then
    // keep its value, 0 at this point, and must take 900 on the next click.
    buscaConta->click();
    EXPECT_EQ(f.edConta->value(), 0);
    f.PesquisaConta = [] { return QVariant(900); };
    buscaConta->click();
    EXPECT_EQ(f.edConta->value(), 900);
    // The account and the credit box are reset, so that the next refusal can come only from the
    // card terminal option, whose index is still at its initial -1.
    f.edConta->setValue(0);
    f.findChild<QCheckBox*>("ckFiado")->click();
    f.findChild<QCheckBox*>("ckTef")->click();
    f.btSalvar->click();
    EXPECT_TRUE(ultimoTexto().startsWith(QStringLiteral("Formas de Pagamento configuradas com")));
    // Three clicks on save would have been visible as rows. After the two refused ones the table
    // must still be empty.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM formapgto").toInt(), 0);

    // Choosing an index removes the last obstacle, so the third save goes through.
    indice->setCurrentIndex(indice->findData(2));
    ifood->setCurrentIndex(0);
    f.btSalvar->click();
    ASSERT_EQ(TestDatabase::Scalar("SELECT count(*) FROM formapgto").toInt(), 1) << ultimoTexto().toStdString();
    EXPECT_EQ(TestDatabase::Scalar("SELECT ifood FROM formapgto").toString(), "");
    // Scalar(...).toString() gives an empty text for NULL as well, so the line above cannot tell
    // the two apart. This one proves that an empty text was stored.
    EXPECT_FALSE(TestDatabase::Scalar("SELECT ifood IS NULL FROM formapgto").toBool());
    EXPECT_EQ(TestDatabase::Scalar("SELECT tef || '/' || indice_tef || '/' || bandeira_cartao FROM formapgto").toString(), "1/2/O");
}

TEST_F(TelasCadastro, EditorDeUsuarioCabeNaTelaComValoresEmReais) {
    // The user is marked as delivery staff because the daily rates belong to that part of the
    // editor, and 30 is used to check the two decimals and the comma.
    TestDatabase::Exec(QStringLiteral("UPDATE usuarios SET b_funcao_entregador = true, diaria_segunda = 30 WHERE usu_001 = 3"));
    TfrmDetalheUsuario f(nullptr, 3);
    f.show();
    EXPECT_EQ(f.findChild<QDoubleSpinBox*>("ed_diaria_segunda")->text(), "30,00");
    auto* olho = f.findChild<QToolButton*>("btVisualizarSenha");
    ASSERT_TRUE(olho);
    EXPECT_TRUE(olho->text().isEmpty()) << "a drawn eye, not a glyph the font may lack";
    EXPECT_FALSE(olho->icon().isNull());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // geometry() leaves out the window frame, so being inside the available area does not yet
    // prove that the title bar can be seen. The next check asks for at least 20 pixels above the
    // content.
    EXPECT_TRUE(area.contains(f.geometry())) << "the editor fits the screen, title bar included";
    EXPECT_GE(f.geometry().top() - area.top(), 20);
}


TEST_F(TelasCadastro, ListaDeFormasInativasEmVermelhoEAbreUmaVezPorDuploClique) {
    // One active method (status 4) and one inactive (status 3), so the colour test below has one
    // row of each kind.
    TestDatabase::Exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, sit_001) VALUES "
                                      "(1, 1, 'DINHEIRO', 1, 4), (2, 1, 'CHEQUE', 2, 3)"));
    // Describes the list as the caller would: the statement, and the visible and searchable
    // columns as positions in its SELECT. Position 2 is the status, which is shown but not
    // searched.
    ui::TConsultaTabelaUnica a;
    a.sql_consulta = QStringLiteral("select for_001, for_002, sit_001 from formapgto");
    a.campos_visiveis_grid = {0, 1, 2};
    a.campos_filtro = {0, 1};
    a.descricao_campos = {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Status")};
    TfrmConsFormaPgto f(nullptr, a);
    QList<int> abertos;
    // Replaces the opening of the editor with a note of the id, so no window appears and repeated
    // openings can be counted.
    f.AbreDetalhe = [&abertos](int id) { abertos << id; };
    f.show();
    ASSERT_EQ(f.cxGrid1->QuantidadeLinhas(), 2);
    EXPECT_EQ(f.lbEncontrados->text(), "(Encontrado: 2)");
    ASSERT_TRUE(f.lbLegenda);
    EXPECT_EQ(f.lbLegenda->text(), "Registro INATIVO");
    const auto& cor = f.cxGrid1->Modelo()->CorLinha;
    for (int linha = 0; linha < 2; ++linha) {
        // The status is read from the row itself, so the check holds in whatever order the rows
        // come. An active row must give an invalid colour, which leaves the grid's own background
        // in place.
        const bool inativa = f.cxGrid1->Modelo()->ValorCampo(linha, "sit_001").toInt() == 3;
        EXPECT_EQ(cor(linha), inativa ? ui::EstiloGrade::FundoVermelho() : QColor()) << linha;
    }
    f.cxGrid1->FocaPrimeira();
    // Sends the grid's row activation signal, as a double click does. If the form were connected
    // to it twice, the list would hold two ids.
    Q_EMIT f.cxGrid1->LinhaAtivada();
    EXPECT_EQ(abertos.size(), 1) << "one editor per double click";
    f.btNovo->click();
    // The button for a new record uses the same function with the id 0.
    EXPECT_EQ(abertos.last(), 0);
}

}  // namespace
