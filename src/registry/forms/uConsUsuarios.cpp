/*
 * Lists the users found by a name or login search and leads from there to the editing, duplication
 * and permission copy dialogs. The constructor ties the buttons to two replaceable functions,
 * AbreDetalhe and AbreCopia; when one returns true, the search runs again and the session's
 * permissions are reloaded. The query object behind the grid is the shared state: Pesquisa refills
 * it and IdAtual reads the selected user from its current row. The copy dialog offers one model
 * user, rebuilds the list of receivers on each choice of model and passes the ticked codes to
 * TCadastroUsuarios.
 */
#include "registry/forms/uConsUsuarios.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uLoginUsuario.h"
#include "core/uMainDatabase.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "registry/forms/uDetalheUsuario.h"
#include "registry/uCadastroUsuarios.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "core/uDm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

TfrmConsUsuarios::TfrmConsUsuarios(QWidget* parent) : TfrmModeloConsulta(parent) {
    setObjectName(QStringLiteral("frmConsUsuarios"));
    setWindowTitle(QStringLiteral("Consulta de usuarios"));
    resize(900, 600);
    cbCampoFiltro->clear();
    // The item data is the column name, which Pesquisa compares with "usu_003"; the visible
    // caption can change freely, the data can't.
    cbCampoFiltro->addItem(QStringLiteral("Nome"), QStringLiteral("usu_002"));
    cbCampoFiltro->addItem(QStringLiteral("Login"), QStringLiteral("usu_003"));
    ckParcial = new QCheckBox(QStringLiteral("Busca por termo parcial"), pnPrincipal);
    ckParcial->setObjectName(QStringLiteral("ckParcial"));
    lbEncontrados = new QLabel(pnPrincipal);
    lbEncontrados->setObjectName(QStringLiteral("lbEncontrados"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(ckParcial);
    linha->addStretch();
    linha->addWidget(lbEncontrados);
    // Index 1 puts the row just below the first item of the base form's layout. The cast isn't
    // checked at run time, so pnPrincipal must keep a QVBoxLayout.
    static_cast<QVBoxLayout*>(pnPrincipal->layout())->insertLayout(1, linha);

    btCopiarPermissoes = CriaBotao(QStringLiteral("btCopiarPermissoes"), QString::fromUtf8("Copiar Permissões"), QStringLiteral("⇉"));
    btDuplicar = CriaBotao(QStringLiteral("btDuplicar"), QStringLiteral("Duplicar \r\n(Novos Usuários)"), QStringLiteral("+"));

    // An id of 0 with idDuplicacao 0 opens a blank record, and 0 with a user's code starts a new
    // record from that user. The result is false only when Autoriza refuses; once the dialog was
    // shown it is true, even if the user cancelled, so the list is then refreshed in both cases.
    AbreDetalhe = [this](int id, int idDuplicacao) {
        if (!TfrmDetalheUsuario::Autoriza(id)) return false;
        TfrmDetalheUsuario f(this, id);
        f.FIdDuplicacao = idDuplicacao;
        f.exec();
        return true;
    };
    // The permission is checked before the dialog is built. The result of exec is ignored, so
    // closing without copying still counts as opened.
    AbreCopia = [this] {
        if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_acesso_usuarios"))) return false;
        TfrmCopiarPermissaoUsuario f(this);
        f.exec();
        return true;
    };

    connect(btPesquisar, &QPushButton::clicked, this, &TfrmConsUsuarios::Pesquisa);
    connect(edBusca, &QLineEdit::returnPressed, this, &TfrmConsUsuarios::Pesquisa);
    // Users kept in the online ERP: the list only searches (double clicks follow "Abrir").
    if (Tdm::IsHabilitaGlindoOnline()) {
        for (QPushButton* b : {btNovo, btAbrirRegistro, btDuplicar}) b->setEnabled(false);
    }
    connect(btNovo, &QPushButton::clicked, this, [this] { abre(0, 0); });
    connect(btAbrirRegistro, &QPushButton::clicked, this, [this] {
        if (IdAtual() > 0) abre(IdAtual(), 0);
    });
    connect(cxGrid1, &ui::TGrade::LinhaAtivada, this, [this] {
        // Row activation doesn't pass through the button, so its enabled state is tested here;
        // otherwise a double click would open the editor while the button is disabled.
        if (btAbrirRegistro->isEnabled() && IdAtual() > 0) abre(IdAtual(), 0);
    });
    connect(btDuplicar, &QPushButton::clicked, this, [this] {
        if (IdAtual() > 0) abre(0, IdAtual());
    });
    connect(btCopiarPermissoes, &QPushButton::clicked, this, [this] {
        // The search comes first and the rights after it, as in abre, because the logged user may
        // be among those who received permissions.
        if (AbreCopia()) {
            Pesquisa();
            RecarregaPermissoesUsuario();
        }
    });
    // Runs last, when the check box, the counter label and the connections it relies on exist;
    // with an empty term it lists the users from the start.
    Pesquisa();
}

// Rebuilds the query from the filter controls, opens it and updates the counter. The column name
// goes into the SQL as text, so it is picked from two fixed names and anything but "usu_003" falls
// back to "usu_002". The typed term travels as a parameter.
void TfrmConsUsuarios::Pesquisa() {
    const QString campo = cbCampoFiltro->currentData().toString() == QLatin1String("usu_003") ? QStringLiteral("usu_003")
                                                                                               : QStringLiteral("usu_002");
    const QString termo = edBusca->text().trimmed().toUpper();
    qrConsulta->Close();
    // The column is put in upper case to match the upper-cased term, and coalesce lets users with
    // a null name or login match an empty search. A sit_001 of 3 reads INATIVO; other values, null
    // included, read ATIVO.
    qrConsulta->SetSQL(QStringLiteral(
        "SELECT usu_001, usu_002, usu_003, CASE WHEN sit_001 = 3 THEN 'INATIVO' ELSE 'ATIVO' END AS status, "
        "CASE WHEN b_funcao_garcom THEN 'SIM' ELSE 'NÃO' END AS garcom, "
        "CASE WHEN b_funcao_entregador THEN 'SIM' ELSE 'NÃO' END AS entregador "
        "FROM usuarios WHERE upper(coalesce(%1, '')) LIKE :termo ORDER BY usu_002, usu_001").arg(campo));
    QString padrao = termo;
    // The backslash must be doubled first, or it would double the ones added before % and _. For
    // example, a_b typed by the user becomes A\_B, then A\_B% for a prefix search, or %A\_B% with
    // ckParcial ticked.
    padrao.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    qrConsulta->SetParam(QStringLiteral("termo"), (ckParcial->isChecked() ? QStringLiteral("%") : QString()) + padrao +
                                                      QStringLiteral("%"));
    qrConsulta->Campo(QStringLiteral("usu_001")).DisplayLabel = QString::fromUtf8("Código");
    qrConsulta->Campo(QStringLiteral("usu_002")).DisplayLabel = QStringLiteral("Nome");
    qrConsulta->Campo(QStringLiteral("usu_003")).DisplayLabel = QStringLiteral("Login");
    qrConsulta->Campo(QStringLiteral("status")).DisplayLabel = QStringLiteral("Status");
    qrConsulta->Campo(QStringLiteral("garcom")).DisplayLabel = QString::fromUtf8("Garçom");
    qrConsulta->Campo(QStringLiteral("entregador")).DisplayLabel = QStringLiteral("Entregador");
    qrConsulta->Open();
    // Columns are created only on the first search, once the query is open and the labels are set;
    // later searches reuse them.
    if (!cxGrid1->ColunaDoCampo(QStringLiteral("usu_001"))) cxGrid1->CriaColunasDosCampos(QStringLiteral("cxGrid1DBTableView1"));
    qrConsulta->First();
    lbEncontrados->setText(QStringLiteral("(Encontrado: %1)").arg(qrConsulta->RecordCount()));
}

// Returns 0 when the query is closed or has no rows, and callers treat 0 as "nothing selected".
int TfrmConsUsuarios::IdAtual() {
    if (!qrConsulta->Active() || qrConsulta->IsEmpty()) return 0;
    return qrConsulta->Valor(QStringLiteral("usu_001")).toInt();
}

void TfrmConsUsuarios::RecarregaPermissoesUsuario() {
    // With no logged user the code isn't positive and there is nothing to reload.
    if (DadosSessao().iUsuario > 0) TLoginUsuario::RecarregaPermissoes(DadosSessao().iUsuario);
}

// Common path of the new, open and duplicate actions: a refused opening returns early and leaves
// both the list and the session's permissions as they were.
void TfrmConsUsuarios::abre(int id, int idDuplicacao) {
    if (!AbreDetalhe(id, idDuplicacao)) return;
    Pesquisa();
    RecarregaPermissoesUsuario();
}

TfrmCopiarPermissaoUsuario::TfrmCopiarPermissaoUsuario(QWidget* parent) : TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmCopiarPermissaoUsuario"));
    setWindowTitle(QString::fromUtf8("Copiar Permissão de Usuário"));
    resize(640, 480);
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* aviso = new QLabel(QString::fromUtf8("ATENÇÃO: Será feito a cópia das permissões e valores de diária (motoboys) !"));
    aviso->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold;"));
    aviso->setWordWrap(true);
    lay->addWidget(aviso);
    lay->addWidget(new QLabel(QString::fromUtf8("Usuário Modelo")));
    cbModelo = new QComboBox;
    cbModelo->setObjectName(QStringLiteral("cbModelo"));
    cbModelo->setMinimumHeight(32);
    lay->addWidget(cbModelo);
    lay->addWidget(new QLabel(QString::fromUtf8("Usuários que devem receber as permissões")));
    lbUsuarios = new QListWidget;
    lbUsuarios->setObjectName(QStringLiteral("lbUsuarios"));
    lbUsuarios->setViewMode(QListView::ListMode);
    lbUsuarios->setFlow(QListView::TopToBottom);
    lbUsuarios->setWrapping(true);  // columns
    lbUsuarios->setResizeMode(QListView::Adjust);
    lay->addWidget(lbUsuarios, 1);
    btSalvar = CriaBotao(QStringLiteral("btSalvar"), QStringLiteral("Salvar"), QStringLiteral("✓"));

    // The data 0 marks "no model", which EscolheModelo and Salvar both reject by testing for
    // values up to zero.
    cbModelo->addItem(QStringLiteral("(NENHUM)"), 0);
    QSqlQuery q(MainDatabase());
    if (!q.exec(QStringLiteral("SELECT usu_001, usu_002 FROM usuarios WHERE sit_001 = 4 AND dat_001_3 IS NULL "
                               "ORDER BY usu_002, usu_001")))
        throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    while (q.next()) cbModelo->addItem(q.value(1).toString(), q.value(0).toInt());
    // Connected after the combo is filled, because adding the first item already changes the
    // current index and would call EscolheModelo during construction.
    connect(cbModelo, &QComboBox::currentIndexChanged, this, &TfrmCopiarPermissaoUsuario::EscolheModelo);
    connect(btSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
}

// Starts the receiver list over, so ticks made for the previous model are lost. A cleared combo
// passes index -1, whose data converts to 0 and leaves the list empty.
void TfrmCopiarPermissaoUsuario::EscolheModelo(int indice) {
    lbUsuarios->clear();
    const int modelo = cbModelo->itemData(indice).toInt();
    if (modelo <= 0) return;
    const QString nome = cbModelo->itemText(indice);
    // Starts at 1 to skip "(NENHUM)".
    for (int i = 1; i < cbModelo->count(); ++i) {
        if (cbModelo->itemText(i) == nome) continue;
        // Building the item with the list as parent appends it and gives the list its ownership.
        auto* item = new QListWidgetItem(cbModelo->itemText(i), lbUsuarios);
        item->setData(Qt::UserRole, cbModelo->itemData(i));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The explicit state is what makes the check box appear; the checkable flag alone doesn't
        // draw one.
        item->setCheckState(Qt::Unchecked);
    }
}

// Checks the model first and then the ticked receivers, and the dialog stays open after either
// refusal. It is accepted only after CopiaPermissoes has returned, so an exception there skips the
// success message.
bool TfrmCopiarPermissaoUsuario::Salvar() {
    const int modelo = cbModelo->currentData().toInt();
    if (modelo <= 0) {
        TDialog::Danger(QStringLiteral("** ATENÇÃO **"), QString::fromUtf8("Selecione o usuário modelo !"));
        return false;
    }
    QList<int> destinos;
    for (int i = 0; i < lbUsuarios->count(); ++i)
        if (lbUsuarios->item(i)->checkState() == Qt::Checked) destinos << lbUsuarios->item(i)->data(Qt::UserRole).toInt();
    if (destinos.isEmpty()) {
        TDialog::Danger(QStringLiteral("** ATENÇÃO **"),
                        QString::fromUtf8("Selecione pelo menos 1 usuário para receber a permissão !"));
        return false;
    }
    TCadastroUsuarios::CopiaPermissoes(modelo, destinos);
    TDialog::Information(QStringLiteral("AVISO"), QString::fromUtf8("Permissões copiadas com sucesso !"));
    accept();
    return true;
}

}  // namespace zunfo::registry
