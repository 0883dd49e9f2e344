/*
 * Two modal dialogs that assign couriers to delivery orders. The first works on one order: typing
 * refills the list of couriers, and confirming dispatches the order or changes its courier, then
 * leaves the outcome in Tag for the caller. The second works on many orders through two tabs,
 * typed numbers or a grid loaded on first view, and both tabs end in libera, which runs the
 * dispatch and reports the count. In both, the visible rows mirror a member list index by index,
 * so a grid row number is also the position in that list.
 */
#include "delivery/forms/uSelecaoEntregador.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "delivery/uControleDeliveryDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;

namespace {
// The button is created without a parent; it gets one when the layout holding it is installed in
// the dialog, which then owns and deletes it.
QPushButton* botao(const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(48);
    return b;
}

// Confirm and cancel at the right of the bottom bar.
QHBoxLayout* barra(QPushButton* confirma, QPushButton* cancela) {
    // This layout has no parent yet either. The caller's addLayout adopts it and reparents both
    // buttons to the dialog.
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(confirma);
    botoes->addWidget(cancela);
    return botoes;
}
}  // namespace

// ---------------------------------------------------------------- one order

TfrmControleDeliverySelecaoEntregador::TfrmControleDeliverySelecaoEntregador(QWidget* sender, int id_venda)
    : QDialog(sender), m_idVenda(id_venda) {
    // Builds the window and fills it once. The caller sets fAlteraMotoboy after construction, so
    // nothing here may depend on it; it is read only when the operator confirms.
    setObjectName(QStringLiteral("frmControleDeliverySelecaoEntregador"));
    setWindowTitle(QStringLiteral("Delivery - Seleção de Entregador"));
    resize(520, 560);
    auto* lay = new QVBoxLayout(this);
    edtFiltro = new QLineEdit;
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setPlaceholderText(QStringLiteral("Informe o Nome do Entregador"));
    edtFiltro->setMinimumHeight(44);
    // Enter has its own meaning in the filter box and in the grid, so both send their key presses
    // through eventFilter before handling them.
    edtFiltro->installEventFilter(this);
    lay->addWidget(edtFiltro);
    grdEntregadores = new QTableWidget;
    grdEntregadores->setObjectName(QStringLiteral("grdEntregadores"));
    grdEntregadores->setColumnCount(2);
    grdEntregadores->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Entregador")});
    grdEntregadores->horizontalHeader()->setStretchLastSection(true);
    grdEntregadores->verticalHeader()->setDefaultSectionSize(44);
    grdEntregadores->verticalHeader()->hide();
    grdEntregadores->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single selection of whole rows keeps the current row and the highlighted courier the same,
    // which Confirmar relies on when it reads currentRow().
    grdEntregadores->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEntregadores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEntregadores->installEventFilter(this);
    lay->addWidget(grdEntregadores, 1);
    lblSemEntregadores = new QLabel(QStringLiteral("Não existem Entregadores"));
    lblSemEntregadores->setObjectName(QStringLiteral("lblSemEntregadores"));
    lblSemEntregadores->setAlignment(Qt::AlignCenter);
    lay->addWidget(lblSemEntregadores);
    ckImprimirRecibo = new QCheckBox(QStringLiteral("Imprimir recibo de entrega"));
    ckImprimirRecibo->setObjectName(QStringLiteral("ckImprimirRecibo"));
    ckImprimirRecibo->setChecked(false);
    lay->addWidget(ckImprimirRecibo);
    btnConfirmar = botao("btnConfirmar", QStringLiteral("Confirmar"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"));
    lay->addLayout(barra(btnConfirmar, btnCancelar));
    connect(edtFiltro, &QLineEdit::textChanged, this, &TfrmControleDeliverySelecaoEntregador::doFiltra);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmControleDeliverySelecaoEntregador::Confirmar);
    // Tag is reset along with the rejection, so a caller that looks only at Tag sees the same
    // answer as one that looks at the dialog result.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    // The signal carries a row and a column, which Qt drops because Confirmar takes no arguments;
    // the double click has already made that row the current one.
    connect(grdEntregadores, &QTableWidget::cellDoubleClicked, this, &TfrmControleDeliverySelecaoEntregador::Confirmar);
    // The filter box has emitted no change yet, so the first list is asked for here with an empty
    // filter. It has to come after the grid and the label exist, since doFiltra writes to both.
    doFiltra(QString());
}

// Runs a new search on each change of the text and replaces the list and the rows together. Row i
// must stay the courier m_entregadores[i], because Confirmar takes the id from the list and not
// from the cell text.
void TfrmControleDeliverySelecaoEntregador::doFiltra(const QString& aTexto) {
    m_entregadores = TEntregadorDelivery::doEntregadores(aTexto);
    grdEntregadores->setRowCount(m_entregadores.size());
    for (int i = 0; i < m_entregadores.size(); ++i) {
        // The table takes ownership of each item and deletes the one it replaces, so refilling
        // needs no clearing first.
        grdEntregadores->setItem(i, 0, new QTableWidgetItem(QString::number(m_entregadores[i].id_usuario)));
        grdEntregadores->setItem(i, 1, new QTableWidgetItem(m_entregadores[i].nome));
    }
    // Selecting the first row also makes it the current one, so Enter or Confirmar works right
    // after filtering without a click. With an empty result there is no row to select and the
    // label appears instead.
    if (!m_entregadores.isEmpty()) grdEntregadores->selectRow(0);
    lblSemEntregadores->setVisible(m_entregadores.isEmpty());
}

// Validates the row, carries out the change and closes the dialog with Tag matching the outcome.
// Choosing no courier is the one case that leaves the window open.
void TfrmControleDeliverySelecaoEntregador::Confirmar() {
    // currentRow() is -1 when no cell is current, hence the lower bound; the upper bound protects
    // the lookup in the list.
    const int linha = grdEntregadores->currentRow();
    if (m_entregadores.isEmpty() || linha < 0 || linha >= m_entregadores.size()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Não foi selecionado o entregador !"));
        return;
    }
    const int entregador = m_entregadores[linha].id_usuario;
    const int empresa = DadosSessao().iEmp;
    // The flag picks the operation: false dispatches the order to the courier, true replaces the
    // courier on it. Both take the same arguments and answer with a bool.
    const bool feito = fAlteraMotoboy ? TEntregadorDelivery::doTrocaEntregador(m_idVenda, entregador, empresa)
                                      : TEntregadorDelivery::doDespacha(m_idVenda, entregador, empresa);
    // A false answer is treated as an order changed at another station. The operator is told and
    // the dialog closes as rejected, since what it was opened for no longer holds.
    if (!feito) {
        TControleDeliveryDados::AvisaAlteradoOutroTerminal();
        Tag = 0;
        reject();
        return;
    }
    // The receipt comes after the successful change, so a refused dispatch prints nothing.
    if (ckImprimirRecibo->isChecked()) TEntregadorDelivery::doImprimeRecibo(m_idVenda);
    // Tag is set before accept(), which emits the dialog's closing signals; code reacting to them
    // already reads 1.
    Tag = 1;
    accept();
}

// Gives a keyboard path: type part of a name, Enter to move to the grid, Enter again to confirm
// the highlighted courier.
bool TfrmControleDeliverySelecaoEntregador::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == edtFiltro) grdEntregadores->setFocus();
            else Confirmar();
            // Returning true stops the key here. Passed on, it could reach QDialog, which answers
            // Enter by pressing its default button.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- batch

TfrmLiberacaoMotoboyLote::TfrmLiberacaoMotoboyLote(QWidget* sender) : QDialog(sender) {
    // Builds both pages but loads only the couriers; the orders of the grid wait until its tab is
    // opened.
    setObjectName(QStringLiteral("frmLiberacaoMotoboyLote"));
    setWindowTitle(QStringLiteral("Formulário :- Liberação de Motoboy em Lote"));
    resize(760, 600);
    auto* lay = new QVBoxLayout(this);
    cbMotoboy = new QComboBox;
    cbMotoboy->setObjectName(QStringLiteral("cbMotoboy"));
    cbMotoboy->setMinimumHeight(44);
    // The courier's id travels as the item data behind the name, and entregador() reads it back
    // from there.
    for (const TEntregador& e : TEntregadorDelivery::doEntregadoresLote()) cbMotoboy->addItem(e.nome, e.id_usuario);
    cbMotoboy->installEventFilter(this);
    lay->addWidget(cbMotoboy);
    pgcPaginas = new QTabWidget;
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    auto* pagCodigo = new QWidget;
    auto* lc = new QVBoxLayout(pagCodigo);
    mmPedidos = new QPlainTextEdit;
    mmPedidos->setObjectName(QStringLiteral("mmPedidos"));
    mmPedidos->setPlaceholderText(QStringLiteral("Informe um Nº de Venda por Linha"));
    lblTotal = new QLabel(QStringLiteral("Total: 00"));
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lc->addWidget(mmPedidos, 1);
    lc->addWidget(lblTotal);
    auto* pagGrade = new QWidget;
    auto* lg = new QVBoxLayout(pagGrade);
    grdPedidos = new QTableWidget;
    grdPedidos->setObjectName(QStringLiteral("grdPedidos"));
    // These six columns must match, in number and order, the six texts CarregaGrade puts together
    // for each row.
    grdPedidos->setColumnCount(6);
    grdPedidos->setHorizontalHeaderLabels({QStringLiteral("[ X ]"), QStringLiteral("Cód. Pedido"), QStringLiteral("Cliente"),
                                           QStringLiteral("Endereço"), QStringLiteral("Data / Hora"), QStringLiteral("Origem")});
    grdPedidos->horizontalHeader()->setStretchLastSection(true);
    grdPedidos->verticalHeader()->setDefaultSectionSize(40);
    grdPedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblTotalValor = new QLabel;
    lblTotalValor->setObjectName(QStringLiteral("lblTotalValor"));
    lg->addWidget(grdPedidos, 1);
    lg->addWidget(lblTotalValor);
    // The order of these two calls fixes the tab indexes: 0 is the typed list and 1 the grid.
    // Confirma, the Enter handling and the lazy load all test those numbers.
    pgcPaginas->addTab(pagCodigo, QStringLiteral("CÓDIGO DE BARRAS"));
    pgcPaginas->addTab(pagGrade, QStringLiteral("GRADE DE PEDIDOS"));
    lay->addWidget(pgcPaginas, 1);
    btnConfirma = botao("btnConfirma", QStringLiteral("Confirma"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"));
    lay->addLayout(barra(btnConfirma, btnCancelar));
    connect(mmPedidos, &QPlainTextEdit::textChanged, this, &TfrmLiberacaoMotoboyLote::atualizaTotal);
    // The orders are read the first time the grid tab is shown and not again on later visits, so
    // ticks survive switching between the tabs.
    connect(pgcPaginas, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1 && !m_gradeCarregada) CarregaGrade();
    });
    // The tick is plain text in column 0, not a check box, so a click there has to flip it by
    // hand. Clicks on the other columns leave the mark alone.
    connect(grdPedidos, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (coluna == 0 && linha >= 0 && linha < m_pedidos.size()) MarcaPedido(linha, !m_pedidos[linha].selecionado);
    });
    connect(btnConfirma, &QPushButton::clicked, this, &TfrmLiberacaoMotoboyLote::Confirma);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives 0 when nothing is selected, because an empty combo box returns an invalid QVariant and its
// toInt() is 0. Both dispatch paths use that 0 as "no courier chosen".
int TfrmLiberacaoMotoboyLote::entregador() const { return cbMotoboy->currentData().toInt(); }

// Counts the lines with something other than blanks, and pads to two digits. Three lines holding
// "101", nothing and " 102 " count 2 and show "Total: 02"; 120 filled lines show "Total: 120", as
// the width is only a minimum.
void TfrmLiberacaoMotoboyLote::atualizaTotal() {
    int n = 0;
    for (const QString& l : mmPedidos->toPlainText().split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty()) ++n;
    lblTotal->setText(QStringLiteral("Total: %1").arg(n, 2, 10, QLatin1Char('0')));
}

// Replaces the list and the rows with the orders open to batch dispatch for the logged company;
// every order starts unticked.
void TfrmLiberacaoMotoboyLote::CarregaGrade() {
    m_gradeCarregada = true;
    m_pedidos = TEntregadorDelivery::doPedidosLote(DadosSessao().iEmp);
    grdPedidos->setRowCount(m_pedidos.size());
    // The sum covers all loaded orders, ticked or not, so marking rows does not change it: orders
    // of 30.00 and 45.50 give 75.50 from the start.
    double total = 0;
    for (int i = 0; i < m_pedidos.size(); ++i) {
        const TPedidoLote& p = m_pedidos[i];
        const QStringList t{QString(), QString::number(p.id_venda), p.nome_cliente, p.endereco,
                            p.data_hora.toString(QStringLiteral("dd/MM/yyyy hh:mm")), p.integracao};
        for (int c = 0; c < t.size(); ++c) grdPedidos->setItem(i, c, new QTableWidgetItem(t[c]));
        // Has to follow the setItem calls, because MarcaPedido writes the mark into the existing
        // item of column 0, left blank above.
        MarcaPedido(i, false);
        total += p.valor;
    }
    lblTotalValor->setText(QStringLiteral("Total: ") + FormataValor(total));
}

// Keeps the flag in the list and the mark on the screen in step. liberaGrade reads only the flag,
// so a change of the cell text alone would have no effect on what is dispatched.
void TfrmLiberacaoMotoboyLote::MarcaPedido(int linha, bool marcado) {
    if (linha < 0 || linha >= m_pedidos.size()) return;
    m_pedidos[linha].selecionado = marcado;
    if (QTableWidgetItem* it = grdPedidos->item(linha, 0)) it->setText(marcado ? QStringLiteral("[ X ]") : QStringLiteral("[   ]"));
}

// Only the visible tab counts: numbers typed on the first page are ignored while the grid is
// shown, and ticks are ignored while the first page is shown.
void TfrmLiberacaoMotoboyLote::Confirma() {
    if (pgcPaginas->currentIndex() == 0) liberaLinhas();
    else liberaGrade();
}

// Checks the courier first and the text second, moving the focus to whichever is missing, and
// leaves the window open in both cases.
void TfrmLiberacaoMotoboyLote::liberaLinhas() {
    if (entregador() == 0) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe o Motoboy !"));
        cbMotoboy->setFocus();
        return;
    }
    if (mmPedidos->toPlainText().trimmed().isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe pelo menos um Nº de Venda !"));
        mmPedidos->setFocus();
        return;
    }
    // Capturing by reference is fine because libera calls the function before it returns. The
    // lines go over as typed, blank ones included.
    libera([&] {
        return TEntregadorDelivery::doLiberaLinhas(mmPedidos->toPlainText().split(QLatin1Char('\n')), entregador(),
                                                   DadosSessao().iEmp);
    });
}

// Shared end of both paths. The function passed in returns the number of orders dispatched: 0
// brings a warning, more brings a success message naming the courier, and the dialog closes in
// either case.
void TfrmLiberacaoMotoboyLote::libera(const std::function<int()>& aLiberacao) {
    try {
        const int n = aLiberacao();
        if (n == 0) TDialog::Warning(QStringLiteral("ALERTA"), TEntregadorDelivery::TextoResultadoLote(0, QString()));
        else TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), TEntregadorDelivery::TextoResultadoLote(n, cbMotoboy->currentText()));
        accept();
    } catch (const EAbort&) {
        // Caught ahead of the general handler so that a silent abort goes on to the caller without
        // an error box.
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Checks in the order in which the operator can act: there are orders, at least one is ticked, and
// a courier is chosen. The ids are gathered in grid order.
void TfrmLiberacaoMotoboyLote::liberaGrade() {
    if (m_pedidos.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Não existem Pedidos !"));
        return;
    }
    QList<int> marcados;
    for (const TPedidoLote& p : m_pedidos)
        if (p.selecionado) marcados << p.id_venda;
    if (marcados.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Nenhum Pedido foi selecionado !"));
        return;
    }
    if (entregador() == 0) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Informe o Motoboy !"));
        return;
    }
    libera([&] { return TEntregadorDelivery::doLiberaPedidos(marcados, entregador(), DadosSessao().iEmp); });
}

// On the typed page, Enter in the courier box moves straight to the number list, ready for typing
// or scanning. On the grid page the key keeps its normal handling.
bool TfrmLiberacaoMotoboyLote::eventFilter(QObject* o, QEvent* e) {
    if (o == cbMotoboy && e->type() == QEvent::KeyPress && pgcPaginas->currentIndex() == 0) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            mmPedidos->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace zunfo::delivery
