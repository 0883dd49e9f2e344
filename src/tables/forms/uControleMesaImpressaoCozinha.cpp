/*
 * Lets the user choose which lines of a sale go to the kitchen again, and with which note and
 * printer. The constructor loads the lines and printers through TCozinhaMesa, and monta turns them
 * into grid rows. Each edit is written at once to m_linhas, whose index is the grid row, and marks
 * the line as changed. Nothing reaches the database until Salvar passes the whole list to
 * doSalvaReimpressao. The caller reads Tag afterwards: 1 means saved, 0 means cancelled.
 */
#include "tables/forms/uControleMesaImpressaoCozinha.h"

#include "core/uDecimalText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::mesas {

TfrmControleMesaImpressaoCozinha::TfrmControleMesaImpressaoCozinha(QWidget* sender, int id_venda)
    : QDialog(sender), m_venda(id_venda) {
    setObjectName(QStringLiteral("frmControleMesaImpressaoCozinha"));
    setWindowTitle(QStringLiteral("Controle Mesa - Impressão à Cozinha"));
    resize(900, 520);
    auto* raiz = new QVBoxLayout(this);
    grdItens = new QTableWidget(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setColumnCount(6);
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Produto"), QStringLiteral("Observações"),
                                         QStringLiteral("Quantidade"), QStringLiteral("Impressora"),
                                         QStringLiteral("Imprimir")});
    grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdItens->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdItens->verticalHeader()->setDefaultSectionSize(40);
    raiz->addWidget(grdItens);
    lblRodape = new QLabel(QStringLiteral("ATENÇÃO: Itens configurados como RODÍZIO, reimpressão só pelo celular !"));
    lblRodape->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold"));
    raiz->addWidget(lblRodape);
    auto* barra = new QHBoxLayout;
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"));
    btnSalvar = new QPushButton(QStringLiteral("Salvar"));
    for (QPushButton* b : {btnCancelar, btnSalvar}) b->setMinimumSize(120, 44);
    barra->addStretch();
    barra->addWidget(btnCancelar);
    barra->addWidget(btnSalvar);
    raiz->addLayout(barra);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmControleMesaImpressaoCozinha::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    // cellChanged also fires when monta places its items, so m_montando keeps the filling from
    // marking lines as changed. Only column 2, the note, is handled here; the combo and check
    // boxes have connections of their own.
    connect(grdItens, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (!m_montando && coluna == 2) AlteraObservacao(linha, grdItens->item(linha, 2)->text());
    });
    m_linhas = TCozinhaMesa::doLinhas(id_venda);
    // The printers must be loaded before monta, which copies them into the combo box of each row.
    m_impressoras = TCozinhaMesa::doImpressoras();
    monta();
}

// Builds one row per line. Only the note is an editable cell; the number, product and quantity are
// fixed text, and the printer and print mark are widgets placed in their cells.
void TfrmControleMesaImpressaoCozinha::monta() {
    m_montando = true;
    grdItens->setRowCount(m_linhas.size());
    for (int i = 0; i < m_linhas.size(); ++i) {
        const TLinhaCozinha& l = m_linhas[i];
        auto fixo = [](const QString& t) {
            auto* it = new QTableWidgetItem(t);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            return it;
        };
        grdItens->setItem(i, 0, fixo(QString::number(i + 1)));
        grdItens->setItem(i, 1, fixo(l.Produto));
        grdItens->setItem(i, 2, new QTableWidgetItem(l.Observacao));
        grdItens->setItem(i, 3, fixo(DecimalText::Grouped(l.Quantidade, 3)));
        auto* cb = new QComboBox;
        for (const TImpressoraCozinha& p : m_impressoras) cb->addItem(p.Nome, p.Codigo);
        // findData gives -1 for a printer code that is not in the list, and qMax turns that into
        // 0, the first entry.
        cb->setCurrentIndex(qMax(0, cb->findData(l.Impressora)));
        // activated fires only on a choice by the user, so the preselection above does not mark
        // the line as changed. The row number is captured by value, which holds because rows are
        // neither moved nor sorted after monta.
        connect(cb, &QComboBox::activated, this, [this, i, cb] { AlteraImpressora(i, cb->currentData().toInt()); });
        grdItens->setCellWidget(i, 4, cb);
        auto* ck = new QCheckBox;
        ck->setChecked(l.Imprimir);
        connect(ck, &QCheckBox::clicked, this, [this, i](bool v) { MarcaImprimir(i, v); });
        grdItens->setCellWidget(i, 5, ck);
    }
    m_montando = false;
}

// Keeps the line and its check box in step when called from code as well as from a click. The box
// is connected through clicked, which setChecked does not emit, so there is no loop back into this
// method.
void TfrmControleMesaImpressaoCozinha::MarcaImprimir(int linha, bool imprimir) {
    TLinhaCozinha& l = m_linhas[linha];
    l.Imprimir = imprimir;
    // Unticking leaves Impresso as it was; only asking for a new print clears it.
    if (imprimir) l.Impresso = false;  // prints again
    l.Alterado = true;
    if (auto* ck = qobject_cast<QCheckBox*>(grdItens->cellWidget(linha, 5))) ck->setChecked(imprimir);
}

// The row must be a valid index of m_linhas, as no range test is made.
void TfrmControleMesaImpressaoCozinha::AlteraObservacao(int linha, const QString& texto) {
    m_linhas[linha].Observacao = texto;
    m_linhas[linha].Alterado = true;
}

void TfrmControleMesaImpressaoCozinha::AlteraImpressora(int linha, int codigo) {
    m_linhas[linha].Impressora = codigo;
    m_linhas[linha].Alterado = true;
}

void TfrmControleMesaImpressaoCozinha::btnSalvarClick() {
    // Saving comes before Tag and accept(), so an exception here leaves Tag at 0 and the dialog is
    // not accepted.
    TCozinhaMesa::doSalvaReimpressao(m_venda, m_linhas);
    Tag = 1;
    accept();
}

}  // namespace zunfo::mesas
