/*
 * Settles a courier's deliveries for a cash shift in three dependent steps: filter shifts by date,
 * choose a shift, choose a courier. The choices are kept as the indexes caixaAtual and
 * motoboyAtual into the lists caixas and motoboys, where -1 means none, so a list and its index
 * must change together. carregaMotoboy is the common end of these steps: it reloads orders,
 * receipts and totals for the current pair and repaints the right side. Printing and payment work
 * on the members it filled, not on fresh queries. Database work started by the user runs through
 * protegido, which turns a failure into a message.
 */
#include "delivery/forms/uFechamentoMotoboy.h"

#include "cash/forms/uCaixaLancaMovimento.h"
#include "cash/uImpressaoCaixa.h"
#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uFuncoesDB.h"
#include "core/uImpressorasLog.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "delivery/forms/uSelecaoEntregador.h"
#include "delivery/uRelatoriosDelivery.h"
#include "platform/report/uRelatorio.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;

namespace {

// Makes an empty read-only table whose column count comes from the titles. Single selection of
// whole rows matters because the screen works with one current shift, courier and order,
// identified by row number.
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos) {
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(28);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// The row must already exist, so callers set the row count first. The table owns the item and
// deletes the one it replaces, which lets reloads write over old cells.
void celula(QTableWidget* g, int linha, int coluna, const QString& texto, bool direita = false) {
    auto* i = new QTableWidgetItem(texto);
    if (direita) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(linha, coluna, i);
}

// Every load shows its failure and leaves the screen usable.
template <class F>
void protegido(F&& f) {
    // EAbort ends the action without a message, while Exception is shown to the user. Nothing is
    // rolled back: members that f changed before failing keep their new values, so callers choose
    // the order of their steps with that in mind.
    try {
        f();
    } catch (const EAbort&) {
    } catch (const Exception& ex) {
        TDialog::Danger(QStringLiteral("ERRO"), ex.message());
    }
}

}  // namespace

TfrmDetalhamentoMotoboy::TfrmDetalhamentoMotoboy(QWidget* Sender) : ui::TfrmModelo(Sender) {
    setObjectName(QStringLiteral("frmDetalhamentoMotoboy"));
    setWindowTitle(QStringLiteral("Fechamento Avançado - Motoboy"));
    setMinimumSize(1000, 640);
    // Both hooks get working defaults here and can be replaced after construction.
    // PagamentoMotoboy calls them instead of opening the screens itself.
    ConfirmaSenha = [] { return TServicosMenu::ConfirmacaoSenhaSimples(); };
    AbreRetirada = [this](double valor, const QString& obs) {
        caixa::TfrmCaixaLancaMovimento f(this, QStringLiteral("S"));
        f.fMantemLogado = true;
        f.edValor->setValue(valor);
        f.mmObservacao->setPlainText(obs);
        // Modal: AbreRetirada returns only when the withdrawal screen is closed.
        f.exec();
    };

    auto* raiz = new QHBoxLayout(pnPrincipal);
    auto* esquerda = new QVBoxLayout;
    auto* direita = new QVBoxLayout;
    raiz->addLayout(esquerda, 2);
    raiz->addLayout(direita, 3);

    auto* passo1 = new QGroupBox(QStringLiteral("1 - Selecione o Caixa"), pnPrincipal);
    auto* l1 = new QVBoxLayout(passo1);
    auto* datas = new QHBoxLayout;
    // The default period runs from the first day of the current month to today: opened on 17
    // March, it covers 1 to 17 March. Nothing is loaded until the filter button is pressed.
    const QDate hoje = QDate::currentDate();
    dtInicio = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), passo1);
    dtInicio->setObjectName(QStringLiteral("dtInicio"));
    dtFim = new QDateEdit(hoje, passo1);
    dtFim->setObjectName(QStringLiteral("dtFim"));
    for (QDateEdit* d : {dtInicio, dtFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumHeight(32);
    }
    datas->addWidget(dtInicio);
    datas->addWidget(new QLabel(QStringLiteral("Até"), passo1));
    datas->addWidget(dtFim);
    l1->addLayout(datas);
    btFiltrar = new QPushButton(QStringLiteral("Filtrar Registro de Caixas"), passo1);
    btFiltrar->setObjectName(QStringLiteral("btFiltrar"));
    btFiltrar->setMinimumHeight(34);
    l1->addWidget(btFiltrar);
    grdCaixas = grade(passo1, "grdCaixas", {QStringLiteral("Abertura"), QStringLiteral("Fechamento"), QStringLiteral("Usuário")});
    l1->addWidget(grdCaixas, 1);
    esquerda->addWidget(passo1, 3);

    auto* passo2 = new QGroupBox(QStringLiteral("2 - Selecione o Motoboy"), pnPrincipal);
    auto* l2 = new QVBoxLayout(passo2);
    grdMotoboys = grade(passo2, "grdMotoboys", {QStringLiteral("Motoboy")});
    l2->addWidget(grdMotoboys);
    esquerda->addWidget(passo2, 2);

    auto* valores = new QGroupBox(QStringLiteral("Valores à Receber do Motoboy"), pnPrincipal);
    auto* gv = new QGridLayout(valores);
    // Each figure takes two grid rows, the title at linha and the value at linha + 1. That is why
    // the second group starts at row 2 and lblTaxas goes to row 4, across the three columns.
    auto valor = [&](const char* nome, const QString& titulo, int linha, int coluna) {
        auto* t = new QLabel(titulo, valores);
        auto* v = new QLabel(QStringLiteral("0,00"), valores);
        v->setObjectName(QLatin1String(nome));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold; background: white; border: 1px solid #9A8A70; "
                                        "padding: 2px 6px;"));
        gv->addWidget(t, linha, coluna);
        gv->addWidget(v, linha + 1, coluna);
        return v;
    };
    lblQtdeEntregas = valor("lblQtdeEntregas", QStringLiteral("QTDE ENTREGAS"), 0, 0);
    lblTotalTaxas = valor("lblTotalTaxas", QStringLiteral("TOTAL EM TAXAS"), 0, 1);
    lblTotalSaidas = valor("lblTotalSaidas", QStringLiteral("TOTAL EM SAÍDAS"), 0, 2);
    lblValorDiaria = valor("lblValorDiaria", QStringLiteral("VALOR DIÁRIA"), 2, 0);
    lblTotalPagar = valor("lblTotalPagar", QStringLiteral("TOTAL À PAGAR"), 2, 1);
    lblTroco = valor("lblTroco", QStringLiteral("* TROCO MOTOBOY "), 2, 2);
    // setStyleSheet replaces the whole sheet, so the colour is appended to the existing text to
    // keep the font, border and padding.
    lblTotalPagar->setStyleSheet(lblTotalPagar->styleSheet() + QStringLiteral("color: #B00000;"));
    lblTaxas = new QLabel(valores);
    lblTaxas->setObjectName(QStringLiteral("lblTaxas"));
    gv->addWidget(lblTaxas, 4, 0, 1, 3);
    direita->addWidget(valores);

    grdPedidos = grade(pnPrincipal, "grdPedidos",
                       {QStringLiteral("Pedido"), QStringLiteral("Cliente"), QStringLiteral("Endereço"),
                        QStringLiteral("Total Pedido:"), QStringLiteral("Taxa de Entrega:"), QStringLiteral("Origem")});
    grdPedidos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // grade() makes the last column stretch; that is switched off here so that the address column
    // alone takes the spare width.
    grdPedidos->horizontalHeader()->setStretchLastSection(false);
    grdPedidos->setContextMenuPolicy(Qt::CustomContextMenu);
    direita->addWidget(grdPedidos, 2);
    // A child of the viewport, outside any layout, so it floats over the empty table and needs its
    // position and size set by hand. carregaMotoboy shows or hides it.
    lblSemPedidos = new QLabel(QStringLiteral("Não existem Pedidos"), grdPedidos->viewport());
    lblSemPedidos->setObjectName(QStringLiteral("lblSemPedidos"));
    lblSemPedidos->move(12, 12);
    lblSemPedidos->adjustSize();
    pmPedido = new QMenu(this);
    // The row is read when the action is triggered, not when the menu is built, so one menu serves
    // all orders.
    pmPedido->addAction(QStringLiteral("Alterar Motoboy"), this, [this] { AlterarMotoboy(grdPedidos->currentRow()); });
    connect(grdPedidos, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // For a scroll area the position arrives in viewport coordinates, hence the mapping
        // through viewport(). Without a current row there is no order to act on and no menu opens.
        if (grdPedidos->currentRow() >= 0) pmPedido->popup(grdPedidos->viewport()->mapToGlobal(p));
    });

    auto* receb = new QGroupBox(QStringLiteral("Recebimentos do Motoboy"), pnPrincipal);
    auto* lr = new QVBoxLayout(receb);
    grdRecebimentos = grade(receb, "grdRecebimentos", {QStringLiteral("Pagamento"), QStringLiteral("Valor")});
    grdRecebimentos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdRecebimentos->horizontalHeader()->setStretchLastSection(false);
    lr->addWidget(grdRecebimentos);
    direita->addWidget(receb, 1);

    btPagamento = CriaBotao(QStringLiteral("btPagamento"), QStringLiteral("Pagamento Motoboy (Retirada do Caixa)"),
                            QStringLiteral("$"));
    btImprimirTodos = CriaBotao(QStringLiteral("btImprimirTodos"), QStringLiteral("Imprimir Todos os Extratos"),
                                QStringLiteral("⎙"));
    btVisualizar = CriaBotao(QStringLiteral("btVisualizar"), QStringLiteral("Visualizar Extrato do Motoboy"),
                             QStringLiteral("🔍"));
    // Visibility follows the user's permission, while habilitaBotoes handles the enabled state
    // separately; PagamentoMotoboy tests the permission again.
    btPagamento->setVisible(DadosSessao().bAcessoMovCaixa);

    connect(btFiltrar, &QPushButton::clicked, this, [this] { FiltrarCaixas(); });
    // cellClicked comes from mouse clicks, so the selectRow call inside SelecionaCaixa does not
    // trigger a second load through these connections.
    connect(grdCaixas, &QTableWidget::cellClicked, this, [this](int l, int) { SelecionaCaixa(l); });
    connect(grdMotoboys, &QTableWidget::cellClicked, this, [this](int l, int) { SelecionaMotoboy(l); });
    connect(btVisualizar, &QPushButton::clicked, this, [this] { VisualizarExtrato(); });
    connect(btImprimirTodos, &QPushButton::clicked, this, [this] { ImprimirTodos(); });
    connect(btPagamento, &QPushButton::clicked, this, [this] { PagamentoMotoboy(); });
    // Puts the empty state on screen: zero totals, no fee text and the three action buttons
    // disabled.
    mostraTotais();
    habilitaBotoes();
}

void TfrmDetalhamentoMotoboy::FiltrarCaixas() {
    protegido([&] {
        // The query runs first. If it throws, the old shifts, their rows and the selection all
        // stay as they were and still match.
        caixas = TDetalhamentoMotoboy::Caixas(dtInicio->date(), dtFim->date());
        grdCaixas->setRowCount(int(caixas.size()));
        for (int i = 0; i < caixas.size(); ++i) {
            celula(grdCaixas, i, 0, caixas[i].abertura.toString(QStringLiteral("dd/MM/yyyy")));
            celula(grdCaixas, i, 1, caixas[i].fechamento.toString(QStringLiteral("dd/MM/yyyy")));
            celula(grdCaixas, i, 2, caixas[i].usuario);
        }
        // The old indexes refer to the previous list, so both selections are dropped before the
        // reload; with -1 in place carregaMotoboy runs no query and just empties the right side.
        caixaAtual = -1;
        motoboys.clear();
        grdMotoboys->setRowCount(0);
        motoboyAtual = -1;
        carregaMotoboy();
    });
}

void TfrmDetalhamentoMotoboy::SelecionaCaixa(int aLinha) {
    // Also covers calls made from code with a row that is no longer in the list.
    if (aLinha < 0 || aLinha >= caixas.size()) return;
    caixaAtual = aLinha;
    protegido([&] {
        motoboys = TDetalhamentoMotoboy::Entregadores(caixas[aLinha].id_caixa);
        grdMotoboys->setRowCount(int(motoboys.size()));
        for (int i = 0; i < motoboys.size(); ++i) celula(grdMotoboys, i, 0, motoboys[i].nome);
        // The first courier is chosen at once, so a click on a shift already shows figures. A
        // shift without couriers gives -1, and the call below then empties the panel.
        motoboyAtual = motoboys.isEmpty() ? -1 : 0;
        if (motoboyAtual >= 0) grdMotoboys->selectRow(0);
    });
    carregaMotoboy();
}

void TfrmDetalhamentoMotoboy::SelecionaMotoboy(int aLinha) {
    if (aLinha < 0 || aLinha >= motoboys.size()) return;
    motoboyAtual = aLinha;
    carregaMotoboy();
}

// Everything is reset before loading, so figures of the previous courier can never remain under
// the new one. The repaint stands outside protegido and runs after a failure too, showing whatever
// was loaded up to then and defaults for the rest.
void TfrmDetalhamentoMotoboy::carregaMotoboy() {
    pedidos.clear();
    recebimentos.clear();
    totais = TTotaisMotoboy();
    if (caixaAtual >= 0 && motoboyAtual >= 0) {
        protegido([&] {
            const int caixa = caixas[caixaAtual].id_caixa;
            const TMotoboyTurno& m = motoboys[motoboyAtual];
            pedidos = TDetalhamentoMotoboy::Pedidos(caixa, m);
            recebimentos = TDetalhamentoMotoboy::Recebimentos(caixa, m.id);
            // Comes last because the totals are computed from the orders loaded just above,
            // together with the courier's record and the change.
            totais = TDetalhamentoMotoboy::Totais(pedidos, m, TDetalhamentoMotoboy::Troco(caixa, m.id));
        });
    }
    grdPedidos->setRowCount(int(pedidos.size()));
    for (int i = 0; i < pedidos.size(); ++i) {
        const TPedidoMotoboy& p = pedidos[i];
        celula(grdPedidos, i, 0, QString::number(p.pedido));
        celula(grdPedidos, i, 1, p.cliente);
        celula(grdPedidos, i, 2, p.endereco);
        celula(grdPedidos, i, 3, FormataValor(p.total), true);
        celula(grdPedidos, i, 4, FormataValor(p.taxa), true);
        celula(grdPedidos, i, 5, p.integracao);
    }
    lblSemPedidos->setVisible(pedidos.isEmpty());
    grdRecebimentos->setRowCount(int(recebimentos.size()));
    for (int i = 0; i < recebimentos.size(); ++i) {
        celula(grdRecebimentos, i, 0, recebimentos[i].desc_forma);
        celula(grdRecebimentos, i, 1, FormataValor(recebimentos[i].total_forma), true);
    }
    mostraTotais();
    habilitaBotoes();
}

void TfrmDetalhamentoMotoboy::mostraTotais() {
    lblQtdeEntregas->setText(QString::number(totais.qtde));
    lblTotalTaxas->setText(FormataValor(totais.total_taxas));
    lblTotalSaidas->setText(FormataValor(totais.total_saidas));
    lblValorDiaria->setText(FormataValor(totais.valor_diaria));
    lblTotalPagar->setText(FormataValor(totais.total_pagar));
    lblTroco->setText(FormataValor(totais.troco));
    // The guard is needed because this also runs with no courier selected, when indexing motoboys
    // with -1 would be invalid.
    lblTaxas->setText(motoboyAtual >= 0 ? TDetalhamentoMotoboy::TextoTaxas(motoboys[motoboyAtual]) : QString());
}

// Previewing and printing need at least one courier in the list. Payment also needs a selected
// shift whose id_situacao is not 1; caixaAtual is tested first because it is used as an index.
void TfrmDetalhamentoMotoboy::habilitaBotoes() {
    const bool ha = !motoboys.isEmpty();
    btVisualizar->setEnabled(ha);
    btImprimirTodos->setEnabled(ha);
    btPagamento->setEnabled(ha && caixaAtual >= 0 && caixas[caixaAtual].id_situacao != 1);
}

// Requires valid indexes for shift and courier, and pedidos, recebimentos and totais already
// loaded for that courier. The callers see to both.
void TfrmDetalhamentoMotoboy::imprimeExtrato(bool aPreview) {
    const TMotoboyTurno& m = motoboys[motoboyAtual];
    auto r = TRelatoriosDelivery::PreparaExtrato(caixas[caixaAtual].abertura, m, pedidos, recebimentos, totais);
    caixa::EnviaRelatorio(*r, aPreview,
                          TdmImpressorasLog::doCapturaCaminhoImpressora(
                              TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0"))));
}

void TfrmDetalhamentoMotoboy::VisualizarExtrato() {
    if (caixaAtual < 0 || motoboyAtual < 0) return;
    protegido([&] { imprimeExtrato(true); });
}

void TfrmDetalhamentoMotoboy::ImprimirTodos() {
    if (caixaAtual < 0) return;
    // imprimeExtrato reads the shared members, so each statement needs its courier made current
    // and reloaded first. The user's choice is kept here and restored after the loop, outside
    // protegido, so it comes back even when printing stops on an error.
    const int atual = motoboyAtual;
    // A print error stops the loop with its message.
    protegido([&] {
        for (int i = 0; i < motoboys.size(); ++i) {
            // Pauses between statements but not before the first: three couriers give two pauses,
            // 500 ms in total.
            if (i > 0) Clock::Sleep(250);
            motoboyAtual = i;
            carregaMotoboy();
            imprimeExtrato(false);
        }
    });
    motoboyAtual = atual;
    carregaMotoboy();
}

void TfrmDetalhamentoMotoboy::PagamentoMotoboy() {
    if (!DadosSessao().bAcessoMovCaixa) return;
    // The password is asked once per window. Only a success is remembered, so a refusal leads to a
    // new request on the next click; an empty ConfirmaSenha counts as a refusal.
    if (!m_senhaConfirmada) {
        if (!ConfirmaSenha || !ConfirmaSenha()) return;
        m_senhaConfirmada = true;
    }
    if (motoboyAtual < 0) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Selecione um Motoboy !"));
        return;
    }
    // Name and amount are copied before the withdrawal screen opens, so the payment uses the
    // figures shown at the moment of the click.
    const QString nome = motoboys[motoboyAtual].nome;
    const double valor = totais.total_pagar;
    Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(QStringLiteral("Iniciando ..."));
    Classe::Dialog::Message::TDialogMessage::CloseWaitMessage();
    protegido([&] { AbreRetirada(valor, QStringLiteral("Pagamento Motoboy - ") + nome); });
}

void TfrmDetalhamentoMotoboy::AlterarMotoboy(int aLinhaPedido) {
    // currentRow() is -1 when no order is selected, and that ends here.
    if (aLinhaPedido < 0 || aLinhaPedido >= pedidos.size()) return;
    protegido([&] {
        TfrmControleDeliverySelecaoEntregador f(this, pedidos[aLinhaPedido].venda);
        f.fAlteraMotoboy = true;
        f.exec();
    });
    // Runs whether or not the courier was changed, since a change can affect the courier list as
    // well as the orders and totals. The reload selects the first courier again, even if the third
    // was being viewed.
    if (caixaAtual >= 0) SelecionaCaixa(caixaAtual);
}

}  // namespace zunfo::delivery
