/*
 * Lists the pre-registered reasons and edits them one at a time, with TJustificativas doing the
 * reading, checking and writing. The list loads its rows by its own query and keeps each id in the
 * row's first cell. Opening a row passes that id to the editor through FId, which must be set
 * before the editor is shown, as it loads on its first show. An accepted edit or a successful
 * deletion reloads the whole grid. When the online flag is set, the buttons that change data are
 * disabled.
 */
#include "registry/forms/uTipoDescontoCancelamento.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "registry/uListasSimples.h"
#include "ui/uFormHelpers.h"
#include "ui/uEditores.h"
#include "core/uDm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

// ---- editor ----

TfrmCadastroTiposDescontoAcrescimo::TfrmCadastroTiposDescontoAcrescimo(QWidget* parent) : TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmCadastroTiposDescontoAcrescimo"));
    setWindowTitle(QStringLiteral("Cadastro"));
    resize(560, 300);
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* f = new QFormLayout;
    edDescricao = new QLineEdit;
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(100);
    edDescricao->setMinimumHeight(32);
    ui::MaiusculasAoDigitar(edDescricao);
    f->addRow(QStringLiteral("Descrição"), edDescricao);
    lay->addLayout(f);
    auto* gbTipo = new QGroupBox(QStringLiteral("Tipo"));
    gbTipo->setObjectName(QStringLiteral("gbTipo"));
    auto* lt = new QHBoxLayout(gbTipo);
    for (const TCodigoLista& t : TJustificativas::Tipos()) {
        auto* r = new QRadioButton(t.second);
        r->setObjectName(QStringLiteral("rbTipo") + t.first.toString());
        // The type's code travels with its button, so loading and saving do not depend on the
        // caption or the order of the buttons.
        r->setProperty("tipo", t.first);
        r->setMinimumHeight(32);
        lt->addWidget(r);
        rgTipo << r;
    }
    lay->addWidget(gbTipo);
    tsStatus = new QCheckBox(QStringLiteral("Ativo"));
    tsStatus->setObjectName(QStringLiteral("tsStatus"));
    lay->addWidget(tsStatus);
    lay->addStretch();
    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btGravar = CriaBotao(QStringLiteral("btGravar"), QStringLiteral("Gravar"), QStringLiteral("✔"));
    connect(btGravar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Gravar(); }); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Loading waits for the first show because the caller sets FId after construction. The flag keeps
// a later show from overwriting what the user has typed.
void TfrmCadastroTiposDescontoAcrescimo::showEvent(QShowEvent* event) {
    TfrmModelo::showEvent(event);
    if (m_carregado) return;
    m_carregado = true;
    QVariantMap v = FId > 0 ? TJustificativas::Le(FId) : TJustificativas::Nova();
    // An id for which nothing is read shows the values of a new reason instead of blank fields.
    if (v.isEmpty()) v = TJustificativas::Nova();
    edDescricao->setText(v.value(QStringLiteral("nome")).toString());
    // The comparison is by code. If no button carries the stored code, none gets checked, and
    // Gravar then uses its default.
    for (QRadioButton* r : rgTipo) r->setChecked(r->property("tipo") == v.value(QStringLiteral("tipo")));
    tsStatus->setChecked(v.value(QStringLiteral("status")).toInt() != 0);
    edDescricao->setFocus();
}

// Collects the fields, has them checked, writes them and closes. A refused check shows its message
// and keeps the dialog open with the input intact.
void TfrmCadastroTiposDescontoAcrescimo::Gravar() {
    // Stands when no button is checked.
    QString tipo = QStringLiteral("TODOS");
    for (QRadioButton* r : rgTipo)
        if (r->isChecked()) tipo = r->property("tipo").toString();
    const QVariantMap v{{QStringLiteral("id"), FId}, {QStringLiteral("nome"), edDescricao->text()},
                        {QStringLiteral("tipo"), tipo}, {QStringLiteral("status"), tsStatus->isChecked() ? 1 : 0}};
    if (const auto r = TJustificativas::Valida(v)) {
        TDialog::Warning(r->Titulo, r->Texto);
        edDescricao->setFocus();
        return;
    }
    // The id that comes back is stored before closing, so the opener can still read it from FId.
    // If Grava throws, accept is not reached and the dialog stays open.
    FId = TJustificativas::Grava(v);
    accept();
}

// ---- list ----

TfrmTipoDescontoCancelamento::TfrmTipoDescontoCancelamento(QWidget* parent) : TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmTipoDescontoCancelamento"));
    setWindowTitle(QStringLiteral("Justificativas Pré-Cadastradas"));
    resize(760, 520);
    auto* lay = new QVBoxLayout(pnPrincipal);
    lbAtencao = new QLabel(QStringLiteral("ATENÇÃO: Está função precisa estar habilitada nas configurações do Sistema para "
                                          "uso nos canais de Venda para usar em CANCELAMENTOS ou DESCONTOS"));
    lbAtencao->setObjectName(QStringLiteral("lbAtencao"));
    lbAtencao->setWordWrap(true);
    lbAtencao->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold;"));
    lay->addWidget(lbAtencao);
    grdJustificativas = new QTableWidget(0, 3);
    grdJustificativas->setObjectName(QStringLiteral("grdJustificativas"));
    grdJustificativas->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Tipo"), QStringLiteral("Excluir")});
    grdJustificativas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdJustificativas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdJustificativas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdJustificativas->setAlternatingRowColors(true);
    grdJustificativas->verticalHeader()->setVisible(false);
    grdJustificativas->verticalHeader()->setDefaultSectionSize(38);
    grdJustificativas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdJustificativas->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grdJustificativas->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    grdJustificativas->setColumnWidth(2, 110);
    lay->addWidget(grdJustificativas);
    btAbrir = CriaBotao(QStringLiteral("btAbrir"), QStringLiteral("Abrir"), QStringLiteral("↗"));
    btNovo = CriaBotao(QStringLiteral("btNovo"), QStringLiteral("Novo"), QStringLiteral("✚"));
    AbreCadastro = [this](int id) {
        TfrmCadastroTiposDescontoAcrescimo f(this);
        // Has to come before exec, which triggers the editor's load. An id of 0 makes it start a
        // new reason.
        f.FId = id;
        return f.exec() == QDialog::Accepted;
    };
    connect(btNovo, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Abre(0); }); });
    connect(btAbrir, &QPushButton::clicked, this, [this] {
        ui::ExecutaManipulador([this] {
            // IdAtual gives 0 when no row is current, and Abre(0) would start a new reason, so
            // that case is stopped here.
            if (IdAtual() > 0) Abre(IdAtual());
        });
    });
    // Going through the button's click means that a double click does nothing while the button is
    // disabled.
    connect(grdJustificativas, &QTableWidget::cellDoubleClicked, btAbrir, &QPushButton::click);
    // Must be read before Carrega, which uses it to enable or disable the buttons.
    m_online = Tdm::IsHabilitaGlindoOnline();
    ui::ExecutaManipulador([this] { Carrega(); });
}

// Returns the id stored in the current row's first cell, or 0 without a current row, as during the
// first load.
int TfrmTipoDescontoCancelamento::IdAtual() const {
    const int linha = grdJustificativas->currentRow();
    if (linha < 0 || !grdJustificativas->item(linha, 0)) return 0;
    return grdJustificativas->item(linha, 0)->data(Qt::UserRole).toInt();
}

void TfrmTipoDescontoCancelamento::Carrega() {
    // Taken before the rows are removed, since emptying the grid also loses the current row.
    const int atual = IdAtual();
    grdJustificativas->setRowCount(0);
    QSqlQuery q(MainDatabase());
    if (!q.exec(QStringLiteral("SELECT id, nome, tipo, status FROM tipo_justificativa ORDER BY id")))
        throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    while (q.next()) {
        const int linha = grdJustificativas->rowCount();
        const int id = q.value(0).toInt();
        grdJustificativas->insertRow(linha);
        auto* nome = new QTableWidgetItem(q.value(1).toString());
        nome->setData(Qt::UserRole, id);
        // Inactive reasons are shown in grey; a null status reads as 0 and counts as inactive.
        if (q.value(3).toInt() == 0) nome->setForeground(QColor(0x80, 0x80, 0x80));
        grdJustificativas->setItem(linha, 0, nome);
        grdJustificativas->setItem(linha, 1, new QTableWidgetItem(TJustificativas::DescricaoTipo(q.value(2).toString())));
        auto* excluir = new QPushButton(QStringLiteral("Excluir"));
        excluir->setObjectName(QStringLiteral("btExcluir_%1").arg(id));
        // The button captures the id and not the row number, so it deletes its own reason
        // whichever row is selected.
        connect(excluir, &QPushButton::clicked, this, [this, id] { ui::ExecutaManipulador([this, id] { Exclui(id); }); });
        excluir->setEnabled(!m_online);
        grdJustificativas->setCellWidget(linha, 2, excluir);
        // Puts the selection back on the same reason, even if it now sits in another row.
        if (id == atual) grdJustificativas->setCurrentCell(linha, 0);
    }
    // When the earlier reason is gone, the first row is taken. For example, deleting the selected
    // id 7 leaves no match in the loop, so row 0 becomes current.
    if (grdJustificativas->currentRow() < 0 && grdJustificativas->rowCount() > 0) grdJustificativas->setCurrentCell(0, 0);
    // Reasons kept in the online ERP are only listed here.
    btNovo->setEnabled(!m_online);
    // Opening also needs a row, whereas a new reason can be added to an empty list.
    btAbrir->setEnabled(!m_online && grdJustificativas->rowCount() > 0);
}

void TfrmTipoDescontoCancelamento::Abre(int id) {
    // A cancelled editor returns false, and the grid is left as it is without a new query.
    if (AbreCadastro(id)) Carrega();
}

void TfrmTipoDescontoCancelamento::Exclui(int id) {
    // The reload happens just when the deletion reports true; otherwise the rows and the selection
    // stay.
    if (TJustificativas::Exclui(id)) Carrega();
}

}  // namespace zunfo::registry
