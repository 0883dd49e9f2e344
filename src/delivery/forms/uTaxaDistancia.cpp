/*
 * Lists the delivery fees by distance band and lets the operator add or delete them. The list
 * window keeps the bands in m_taxas and rebuilds the whole grid from it after an insertion or a
 * deletion attempt, so a row number is always an index into that list. The editor is a modal
 * dialog that writes one new band and reports through its result whether a reload is needed.
 * Database errors are caught in each window and shown there.
 */
#include "delivery/forms/uTaxaDistancia.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "sales/forms/uFormsVenda.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;

// Collects one band. The limits are whole metres and the value has two decimals, so the spin boxes
// keep out text that is not a number and values beyond their range.
TfrmCadastroTaxaEntrega::TfrmCadastroTaxaEntrega(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmCadastroTaxaEntrega"));
    setWindowTitle(QStringLiteral("Cadastro de Taxas por Distância"));
    auto* lay = new QFormLayout(this);
    edtDescricao = new QLineEdit;
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(100);
    edtMinimo = new QSpinBox;
    edtMinimo->setObjectName(QStringLiteral("edtMinimo"));
    edtMaximo = new QSpinBox;
    edtMaximo->setObjectName(QStringLiteral("edtMaximo"));
    for (QSpinBox* s : {edtMinimo, edtMaximo}) {
        // Needed because a QSpinBox stops at 99 by default, far too low for metres; here a limit
        // can go up to 1,000,000.
        s->setRange(0, 1000000);
        s->setSuffix(QStringLiteral(" metros"));
        s->setGroupSeparatorShown(true);
    }
    edtValor = new QDoubleSpinBox;
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setRange(0, 99999.99);
    edtValor->setDecimals(2);
    edtValor->setPrefix(QStringLiteral("R$ "));
    for (QWidget* w : {static_cast<QWidget*>(edtDescricao), static_cast<QWidget*>(edtMinimo), static_cast<QWidget*>(edtMaximo),
                       static_cast<QWidget*>(edtValor)})
        w->setMinimumHeight(36);
    lay->addRow(QStringLiteral("Descrição"), edtDescricao);
    lay->addRow(QStringLiteral("De (metros)"), edtMinimo);
    lay->addRow(QStringLiteral("Até (metros)"), edtMaximo);
    lay->addRow(QStringLiteral("Valor"), edtValor);
    btnGravar = vendas::BotaoVenda(this, QStringLiteral("btnGravar"), QStringLiteral("Gravar"));
    lay->addRow(btnGravar);
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    resize(420, 260);
}

// Copies the fields into a new band, with the description trimmed, and inserts it. The id returned
// by the insertion is kept for IdGravado(), which stays 0 until one succeeds.
void TfrmCadastroTaxaEntrega::btnGravarClick() {
    TTaxaDistancia t;
    t.descricao = edtDescricao->text().trimmed();
    t.minimo = edtMinimo->value();
    t.maximo = edtMaximo->value();
    t.valor = edtValor->value();
    try {
        m_id = TTaxasDistancia::doInsere(t);
    } catch (const Exception& e) {
        // Returning without accept() keeps the typed values on the screen for another try.
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    accept();
}

// Builds the list window and loads it at once. The fifth column has no title because it holds the
// delete button of each row.
TfrmConsultaTaxaDistancia::TfrmConsultaTaxaDistancia(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmConsultaTaxaDistancia"));
    setWindowTitle(QStringLiteral("Cadastro de Taxas de Entrega por Distância"));
    resize(760, 480);
    auto* lay = new QVBoxLayout(this);
    auto* aviso = new QLabel(QStringLiteral("ATENÇÃO: Função disponível apenas para plataforma de pedidos Online Tavlio"));
    aviso->setObjectName(QStringLiteral("lblAviso"));
    aviso->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    lay->addWidget(aviso);
    grdTaxas = vendas::GradeVenda(this, QStringLiteral("grdTaxas"),
                                  {QStringLiteral("Descrição"), QStringLiteral("Valor"), QStringLiteral("De (metros)"),
                                   QStringLiteral("Até (metros)"), QString()},
                                  40);
    grdTaxas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lay->addWidget(grdTaxas, 1);
    auto* botoes = new QHBoxLayout;
    btnNovo = vendas::BotaoVenda(this, QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    auto* fechar = vendas::BotaoVenda(this, QStringLiteral("btnFechar"), QStringLiteral("Fechar"));
    botoes->addWidget(btnNovo);
    botoes->addStretch(1);
    botoes->addWidget(fechar);
    lay->addLayout(botoes);
    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    doAtualiza();
}

// Reads all bands again and rebuilds the rows from nothing, which also renews the delete buttons
// and the row numbers they carry.
void TfrmConsultaTaxaDistancia::doAtualiza() {
    try {
        m_taxas = TTaxasDistancia::doLista();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        // After a failed read the list is emptied too, so the grid shows no old bands that could
        // no longer be matched to the database.
        m_taxas.clear();
    }
    grdTaxas->setRowCount(0);
    for (const TTaxaDistancia& t : m_taxas) {
        const int r = grdTaxas->rowCount();
        grdTaxas->insertRow(r);
        vendas::DefineCelula(grdTaxas, r, 0, t.descricao);
        vendas::DefineCelula(grdTaxas, r, 1, QStringLiteral("R$ ") + vendas::Dinheiro(t.valor), Qt::AlignRight);
        vendas::DefineCelula(grdTaxas, r, 2, TTaxasDistancia::TextoMetros(t.minimo), Qt::AlignRight);
        vendas::DefineCelula(grdTaxas, r, 3, TTaxasDistancia::TextoMetros(t.maximo), Qt::AlignRight);
        auto* excluir = new QPushButton(QStringLiteral("Excluir"));
        excluir->setObjectName(QStringLiteral("btnExcluir%1").arg(r));
        // The row is captured by value and stays right only until the next rebuild. Deleting row 1
        // of 3 moves the old row 2 up to 1, and its new button then carries 1.
        connect(excluir, &QPushButton::clicked, this, [this, r] { doExclui(r); });
        grdTaxas->setCellWidget(r, 4, excluir);
    }
}

// The editor lives on the stack and exec() waits for it; the list is read again only when a band
// was saved.
void TfrmConsultaTaxaDistancia::btnNovoClick() {
    TfrmCadastroTaxaEntrega f(this);
    if (f.exec() == QDialog::Accepted) doAtualiza();
}

// Ignores a row outside the list, asks for confirmation, and deletes by the band's id, not by its
// position.
void TfrmConsultaTaxaDistancia::doExclui(int aLinha) {
    if (aLinha < 0 || aLinha >= static_cast<int>(m_taxas.size())) return;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir essa Taxa ?")) != Dialog::Sistema::mrYes)
        return;
    try {
        TTaxasDistancia::doExclui(m_taxas[aLinha].id);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Runs after a failure as well, so the grid again shows what the database holds.
    doAtualiza();
}

}  // namespace zunfo::delivery
