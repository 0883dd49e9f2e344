/*
 * Shows delivery orders and open scheduled orders as two tabs of grids, with a search box and a
 * status selector on each order row. Each load fills a member list and then its grid in the same
 * order, so row i of a grid is element i of its list; filtering, item loading and status changes
 * rely on that match. Rows are hidden by the filter, never removed or sorted. A status change goes
 * to TGradeDelivery, and the orders are then read again and the filter reapplied. The scheduled
 * tab exists in every case but is visible and loaded only when the configuration enables it.
 */
#include "delivery/forms/uControleDeliveryGrade.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "delivery/forms/uSelecaoEntregador.h"
#include "ui/uFrmModelo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;

namespace {

// Builds a read-only grid that selects whole rows. It is created without a parent; adding it to a
// layout gives it one, which then owns it.
QTableWidget* grade(const char* nome, const QStringList& titulos) {
    auto* g = new QTableWidget;
    g->setObjectName(QString::fromLatin1(nome));
    g->setColumnCount(titulos.size());
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(36);
    g->horizontalHeader()->setStretchLastSection(true);
    // Every caption whole (never turned bold by a selected row); a grid wider than the window
    // scrolls sideways.
    g->horizontalHeader()->setHighlightSections(false);
    // Runs while the grid has no rows, so the widths come from the captions alone and rows loaded
    // later do not change them.
    g->resizeColumnsToContents();
    return g;
}

// An invalid date gives an empty cell. Without an AM/PM marker "hh" counts 24 hours, so five past
// nine in the evening ends in 21:05.
QString dataHora(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString(); }

// Must keep the order of the captions in the constructor and of the text list in carregaPedidos.
// cStatus is 7, the position left empty in that list because a combo box covers the cell.
enum ColunaPedido { cPedido, cCliente, cEndereco, cBairro, cTelefone, cDataHora, cTipo, cStatus, cTotal, cTaxa, cDesconto, cOrigem };

}  // namespace

TfrmControleDeliveryGrade::TfrmControleDeliveryGrade(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmControleDeliveryGrade"));
    setWindowTitle(QStringLiteral("CONTROLE DE DELIVEY :: MODO GRADE"));
    // Never larger than the screen less the window's frame (a 1024 x 768 station included).
    const QRect tela = ui::TfrmModelo::AreaTela(this);
    // On a 1024 x 768 area the limit is 1008 x 728, and the smaller of each side gives 1008 x 700.
    // With no screen area known, the full 1200 x 700 is used.
    resize(tela.isEmpty() ? QSize(1200, 700) : QSize(1200, 700).boundedTo(tela.size() - QSize(16, 40)));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    edtBusca = new QLineEdit;
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    edtBusca->setPlaceholderText(QStringLiteral("Informe o Nome do Cliente ou Telefone"));
    edtBusca->setMinimumHeight(40);
    btnAtualizarGrade = new QPushButton(QStringLiteral("Atualizar Grade"));
    btnAtualizarGrade->setObjectName(QStringLiteral("btnAtualizarGrade"));
    btnAtualizarGrade->setMinimumHeight(44);
    btnFechar = new QPushButton(QStringLiteral("Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setMinimumHeight(44);
    topo->addWidget(edtBusca, 1);
    topo->addWidget(btnAtualizarGrade);
    topo->addWidget(btnFechar);
    lay->addLayout(topo);

    pgcGrade = new QTabWidget;
    pgcGrade->setObjectName(QStringLiteral("pgcGrade"));
    auto* pagPedidos = new QWidget;
    auto* lp = new QVBoxLayout(pagPedidos);
    grdPedidos = grade("grdPedidos", {QStringLiteral("Pedido"), QStringLiteral("Cliente"), QStringLiteral("Endereço"),
                                      QStringLiteral("Bairro"), QStringLiteral("Telefone"), QStringLiteral("Data/Hora Pedido"),
                                      QStringLiteral("Tipo"), QStringLiteral("Status"), QStringLiteral("Total Pedido"),
                                      QStringLiteral("Taxa Entrega"), QStringLiteral("Desconto"), QStringLiteral("Origem")});
    // The caption "Status" alone would make the column too narrow for the combo box placed in it.
    grdPedidos->setColumnWidth(cStatus, 150);
    lblTotais = new QLabel;
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    lp->addWidget(grdPedidos, 1);
    lp->addWidget(lblTotais);
    pgcGrade->addTab(pagPedidos, QStringLiteral("PEDIDOS"));

    auto* pagAgenda = new QWidget;
    auto* la = new QVBoxLayout(pagAgenda);
    grdAgendamentos = grade("grdAgendamentos", {QStringLiteral("Referência"), QStringLiteral("Cliente"), QStringLiteral("Endereço"),
                                                QStringLiteral("Telefone"), QStringLiteral("Início Preparo"),
                                                QStringLiteral("Data/Hora Entrega"), QStringLiteral("Tipo"),
                                                QStringLiteral("Total"), QStringLiteral("Taxa Entrega"), QStringLiteral("Origem")});
    grdItensAgendamento = grade("grdItensAgendamento", {QStringLiteral("Item"), QStringLiteral("Descrição do Item no IFOOD"),
                                                        QStringLiteral("Qtde"), QStringLiteral("Valor Unitário"),
                                                        QStringLiteral("Valor Total"), QStringLiteral("Observação"),
                                                        QStringLiteral("Tamanho")});
    la->addWidget(grdAgendamentos, 2);
    la->addWidget(new QLabel(QStringLiteral("ITENS DO PEDIDO AGENDADO")));
    la->addWidget(grdItensAgendamento, 1);
    pgcGrade->addTab(pagAgenda, QStringLiteral("AGENDAMENTOS EM ABERTO (não integrados)"));
    lay->addWidget(pgcGrade, 1);
    const bool agenda = TConfigIni::LeBoolean(QStringLiteral("IFOOD"), QStringLiteral("HABILITA_AGENDAMENTO"), false);
    // The tab is hidden and not removed, so index 1 stays valid for the checks in this class.
    pgcGrade->setTabVisible(1, agenda);

    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAtualizarGrade, &QPushButton::clicked, this, &TfrmControleDeliveryGrade::doAtualizaGrade);
    connect(edtBusca, &QLineEdit::textChanged, this, &TfrmControleDeliveryGrade::doFiltra);
    connect(grdAgendamentos, &QTableWidget::cellClicked, this, [this](int linha, int) { CarregaItens(linha); });
    // Connected after both tabs are added, since adding the first one already emits
    // currentChanged. Opening the scheduled tab reads its list again, while going back to the
    // orders keeps the loaded ones. The filter runs in both cases because doFiltra only touches
    // the current tab, so text typed on the other tab has not been applied here yet.
    connect(pgcGrade, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1) carregaAgendamentos();
        doFiltra(edtBusca->text());
    });
    carregaPedidos();
    if (agenda) carregaAgendamentos();
}

void TfrmControleDeliveryGrade::doAtualizaGrade() {
    // With signals blocked, clearing the box does not filter the old rows just before they are
    // replaced.
    edtBusca->blockSignals(true);
    edtBusca->clear();
    edtBusca->blockSignals(false);
    carregaPedidos();
    if (pgcGrade->isTabVisible(1)) carregaAgendamentos();
    // Hidden rows are remembered by the grid by position, not by order, so a reload alone could
    // leave new orders hidden. The other tab is filtered when it is opened.
    doFiltra(QString());
}

// Replaces the whole order list and its grid, status selectors included, and sums the footer
// totals on the way. It does not apply the filter; callers that may have a search text run
// doFiltra afterwards.
void TfrmControleDeliveryGrade::carregaPedidos() {
    m_carregando = true;
    m_pedidos = TControleDeliveryDados::doCarregaPedidosGrade(DadosSessao().iEmp);
    grdPedidos->setRowCount(m_pedidos.size());
    double total = 0, taxa = 0, desconto = 0;
    for (int i = 0; i < m_pedidos.size(); ++i) {
        const TPedidoDelivery& p = m_pedidos[i];
        const QStringList t{QString::number(p.id_venda), p.nome_cliente, p.endereco, p.bairro, p.telefone1,
                            dataHora(p.data_hora), TGradeDelivery::TipoPedido(p), QString(), FormataValor(p.valor_venda),
                            FormataValor(p.taxa), FormataValor(p.desconto), p.integracao};
        for (int c = 0; c < t.size(); ++c) {
            auto* it = new QTableWidgetItem(t[c]);
            // Scheduled orders stand out by a yellow background, set cell by cell.
            if (p.IsAgendado()) it->setBackground(QColor(QStringLiteral("#EFF40F")));  // cxFundoAmareloEscuro
            grdPedidos->setItem(i, c, it);
        }
        auto* status = new QComboBox;
        status->setObjectName(QStringLiteral("cbStatus_%1").arg(p.id_venda));
        status->addItems(TGradeDelivery::Status());
        // The current status is set before the signal is connected, and textActivated fires only
        // on a user's choice, so filling the grid never changes an order.
        status->setCurrentText(TGradeDelivery::StatusPedido(p));
        // The row number is captured by value and stays right until the next load, which gives
        // every row a new combo box.
        const int linha = i;
        connect(status, &QComboBox::textActivated, this, [this, linha](const QString& s) { doAlteraStatus(linha, s); });
        grdPedidos->setCellWidget(i, cStatus, status);
        // The sums cover every loaded order, hidden rows included, so a search does not change the
        // footer. Fees are not added to the total: two orders of 30.00 and 20.00 with a fee of
        // 5.00 each show a total of 50.00 and fees of 10.00.
        total += p.valor_venda;
        taxa += p.taxa;
        desconto += p.desconto;
    }
    lblTotais->setText(QStringLiteral("Pedidos: %1    Taxa Entrega: %2    Desconto: %3    Total: %4")
                           .arg(m_pedidos.size())
                           .arg(FormataValor(taxa), FormataValor(desconto), FormataValor(total)));
    m_carregando = false;
}

void TfrmControleDeliveryGrade::carregaAgendamentos() {
    m_agendamentos = TGradeDelivery::doAgendamentos();
    grdAgendamentos->setRowCount(m_agendamentos.size());
    for (int i = 0; i < m_agendamentos.size(); ++i) {
        const TAgendamentoAberto& a = m_agendamentos[i];
        const QStringList t{a.referencia_curta, a.nome_cliente, a.endereco, a.telefone, dataHora(a.data_hora_preparo),
                            dataHora(a.data_hora_entrega_inicio), a.retirada_balcao, FormataValor(a.total_pedido),
                            FormataValor(a.acrescimo), a.integracao};
        for (int c = 0; c < t.size(); ++c) grdAgendamentos->setItem(i, c, new QTableWidgetItem(t[c]));
    }
    // The first scheduled order has its items shown at once; with no orders, -1 empties the item
    // grid so that it does not keep lines of an earlier one.
    CarregaItens(m_agendamentos.isEmpty() ? -1 : 0);
}

// A row outside the list gives an empty item list without a query, which is how the grid is
// cleared.
void TfrmControleDeliveryGrade::CarregaItens(int aLinha) {
    const QList<TItemAgendamento> itens = aLinha >= 0 && aLinha < m_agendamentos.size()
                                              ? TGradeDelivery::doItensAgendamento(m_agendamentos[aLinha].id)
                                              : QList<TItemAgendamento>();
    grdItensAgendamento->setRowCount(itens.size());
    for (int i = 0; i < itens.size(); ++i) {
        const TItemAgendamento& it = itens[i];
        const QStringList t{QString::number(it.item), it.descricao_integracao, FormataValor(it.qtde),
                            FormataValor(it.valor_unitario), FormataValor(it.valor_total), it.observacao, it.tamanho};
        for (int c = 0; c < t.size(); ++c) grdItensAgendamento->setItem(i, c, new QTableWidgetItem(t[c]));
    }
}

// Hides the rows of the current tab whose customer name and phone do not match the text, as
// decided by doCombina. It works on the loaded lists and does not read the orders again.
void TfrmControleDeliveryGrade::doFiltra(const QString& aTexto) {
    try {
        if (pgcGrade->currentIndex() == 0) {
            for (int i = 0; i < m_pedidos.size(); ++i)
                grdPedidos->setRowHidden(i, !TGradeDelivery::doCombina(m_pedidos[i].nome_cliente, m_pedidos[i].telefone1, aTexto));
        } else {
            for (int i = 0; i < m_agendamentos.size(); ++i)
                grdAgendamentos->setRowHidden(
                    i, !TGradeDelivery::doCombina(m_agendamentos[i].nome_cliente, m_agendamentos[i].telefone, aTexto));
        }
    } catch (const EAbort&) {
        // Caught ahead of the general handler so that a silent abort passes through without an
        // error box.
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmControleDeliveryGrade::doAlteraStatus(int aLinha, const QString& aStatus) {
    // Ignores a choice made while the orders are being loaded, when rows and list may not match
    // yet, and any row outside the list.
    if (m_carregando || aLinha < 0 || aLinha >= m_pedidos.size()) return;
    // A copy, so the order does not depend on m_pedidos, which carregaPedidos replaces.
    const TPedidoDelivery p = m_pedidos[aLinha];
    // Passed on as a callback, so the courier is asked for only if the status change needs one.
    // When SelecionaEntregador is set it answers in place of the dialog; otherwise only a Tag of 1
    // counts as a choice made.
    const auto seleciona = [this](int id) {
        if (SelecionaEntregador) return SelecionaEntregador(id);
        TfrmControleDeliverySelecaoEntregador f(this, id);
        f.exec();
        return f.Tag == 1;
    };
    try {
        TGradeDelivery::doAlteraStatus(p, aStatus, seleciona);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // After the message the code goes on to the reload, which puts the combo box back to the
        // stored status.
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Every choice ends with the list as the database has it (a refused one included).
    carregaPedidos();
    // The reload may have moved orders to other rows, so the search text still in the box is
    // applied again.
    doFiltra(edtBusca->text());
}

}  // namespace zunfo::delivery
