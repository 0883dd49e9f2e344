/*
 * Shows the waiting orders and carries the answer of the operator, or of a timer, to m_dados.
 * doIniciaRotinasFormulario loads the list, montaCartoes turns it into cards and montaPedido fills
 * the right side for the order m_dados holds as current. Accepting and rejecting go through
 * acao(), whose closing step aposAcao redraws the cards and closes a visible screen once the list
 * is empty. m_dados owns both the list and the selection; the widgets are a picture rebuilt from
 * it. FTipoPedido has to be set before the load, which copies it into m_dados.
 */
#include "marketplace/forms/frmIntegracaoDelivery.h"

#include "core/uClock.h"
#include "marketplace/forms/uFormsIntegracaoComum.h"
#include "marketplace/uCampainhaIntegracao.h"
#include "ui/uFormHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::integracao {

namespace {

// Pixels. The same value sizes each row in montaCartoes and the list's minimum height in the
// constructor (64 * 8 + 4 = 516), so a change here moves both.
constexpr int kAlturaCartao = 64;
constexpr int kCartoesVisiveis = 8;
// How often the hidden screen looks at the clock for its automatic acceptance.
constexpr int kPassoAceite = 250;

// Maps the platform name stored with an order to an index of ImagemIntegracao. The comparison is
// exact and case-sensitive; an unlisted name returns anterior, the image of the card before it.
// With cards TAVLIO, an unlisted name and WABIZ the images are 2, 2 and 7.
int imagemPlataforma(const QString& integracao, int anterior) {
    if (integracao == QLatin1String("DELIVERYMUCH")) return 1;
    if (integracao == QLatin1String("TAVLIO")) return 2;
    if (integracao == QLatin1String("IFOOD")) return 3;
    if (integracao == QLatin1String("ANOTAAI")) return 6;
    if (integracao == QLatin1String("WABIZ")) return 7;
    return anterior;
}

// Builds one card from copies of the order's texts, so a later change to the order shows only
// after montaCartoes builds the cards again. The object names repeat in every card; a lookup by
// name has to start from one card, not from the list.
QWidget* cartao(QWidget* parent, const TPedidoTexto& p, int imagem) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("cartaoPedido"));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(8, 4, 8, 4);
    auto* icone = new QLabel(w);
    icone->setObjectName(QStringLiteral("imgPlataforma"));
    icone->setPixmap(ImagemIntegracao(imagem).pixmap(40, 40));
    h->addWidget(icone);
    auto* meio = new QVBoxLayout;
    auto* nome = new QLabel(p.Nome, w);
    nome->setObjectName(QStringLiteral("lblNomeCliente"));
    nome->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px;"));
    auto* codigo = new QLabel(p.Codigo, w);
    codigo->setObjectName(QStringLiteral("lblCodigo"));
    codigo->setStyleSheet(QStringLiteral("color: #555; font-size: 13px;"));
    meio->addWidget(nome);
    meio->addWidget(codigo);
    // The stretch gives the spare width to the name and code, which keeps total and time at the
    // right edge.
    h->addLayout(meio, 1);
    auto* direita = new QVBoxLayout;
    auto* total = new QLabel(TTextoPedidoIntegracao::Valor(p.Total), w);
    total->setObjectName(QStringLiteral("lblTotalPedido"));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px; color: #1B5E20;"));
    auto* hora = new QLabel(p.Hora.toString(QStringLiteral("hh:mm")), w);
    hora->setObjectName(QStringLiteral("lblHora"));
    hora->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    direita->addWidget(total);
    direita->addWidget(hora);
    h->addLayout(direita);
    return w;
}

}  // namespace

TfrmIntegracaoDeliverys::TfrmIntegracaoDeliverys(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIntegracaoDeliverys"));
    setWindowTitle(QStringLiteral(":: ZUNFO - INTEGRAÇÃO DELIVERY ::"));
    setModal(true);
    resize(1000, 720);
    TimerCampainha = new TCampainhaIntegracao(4000, this);
    TimerCampainha->setObjectName(QStringLiteral("TimerCampainha"));
    tmrAceiteAutomatico = new QTimer(this);
    tmrAceiteAutomatico->setObjectName(QStringLiteral("tmrAceiteAutomatico"));
    tmrAceiteAutomatico->setInterval(kPassoAceite);
    connect(tmrAceiteAutomatico, &QTimer::timeout, this, &TfrmIntegracaoDeliverys::tmrAceiteAutomaticoTimer);
    // Lets m_dados switch the bell without knowing the screen, with both bell icons following. It
    // is only stored at this point: mostraSino uses imgSino and imgAudio, which are created
    // further down, so nothing may call it before the constructor has built them.
    m_dados.Campainha = [this](bool ativa) {
        TimerCampainha->SetAtiva(ativa);
        mostraSino();
    };

    auto* raiz = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    // ---- left: the cards ----
    auto* esquerda = new QVBoxLayout;
    auto* cabecalho = new QHBoxLayout;
    imgSino = new QToolButton(this);
    imgSino->setObjectName(QStringLiteral("imgSino"));
    imgSino->setIconSize(QSize(36, 36));
    imgSino->setAutoRaise(true);
    imgSino->setFocusPolicy(Qt::NoFocus);
    lblChegou = CriaRotulo(this, "lblChegou", QStringLiteral("font-size: 22px; font-weight: bold; color: white;"));
    lblChegou->setText(QStringLiteral("CHEGOU PEDIDO !!!"));
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("pnlCabecalho"));
    barra->setStyleSheet(QStringLiteral("QWidget#pnlCabecalho { background: #C62828; border-radius: 6px; }"));
    auto* hb = new QHBoxLayout(barra);
    hb->addWidget(imgSino);
    hb->addWidget(lblChegou, 1);
    cabecalho->addWidget(barra);
    esquerda->addLayout(cabecalho);
    lstPedidos = new QListWidget(this);
    lstPedidos->setObjectName(QStringLiteral("lstPedidos"));
    lstPedidos->setMinimumWidth(340);
    lstPedidos->setMaximumWidth(380);
    lstPedidos->setMinimumHeight(kAlturaCartao * kCartoesVisiveis + 4);
    lstPedidos->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstPedidos->setStyleSheet(QStringLiteral("QListWidget::item { border-bottom: 1px solid #ddd; }"
                                             "QListWidget::item:selected { background: #FFE0B2; }"));
    esquerda->addWidget(lstPedidos, 1);
    corpo->addLayout(esquerda);

    // ---- right: the order ----
    auto* direita = new QVBoxLayout;
    const QString campo = QStringLiteral("font-size: 14px; font-weight: bold;");
    auto* g = new QGridLayout;
    // Places a caption at col and its value at col + 1, so callers pass 0 or 2 and the stretch of
    // columns 1 and 3 goes to the values.
    const auto linha = [&](int r, int col, const QString& texto, QLabel* valor) {
        auto* t = new QLabel(texto, this);
        t->setStyleSheet(QStringLiteral("color: #555; font-size: 12px;"));
        g->addWidget(t, r, col);
        g->addWidget(valor, r, col + 1);
    };
    lblRua = CriaRotulo(this, "lblRua", campo);
    lblNumero = CriaRotulo(this, "lblNumero", campo);
    lblBairro = CriaRotulo(this, "lblBairro", campo);
    lblCidade = CriaRotulo(this, "lblCidade", campo);
    lblTelefone = CriaRotulo(this, "lblTelefone", campo);
    lblDocumento = CriaRotulo(this, "lblDocumento", campo);
    linha(0, 0, QStringLiteral("RUA"), lblRua);
    linha(0, 2, QStringLiteral("Nº"), lblNumero);
    linha(1, 0, QStringLiteral("BAIRRO"), lblBairro);
    linha(1, 2, QStringLiteral("CIDADE"), lblCidade);
    linha(2, 0, QStringLiteral("TELEFONE"), lblTelefone);
    // Has no caption of its own, so it spans the caption and value columns 2 and 3.
    g->addWidget(lblDocumento, 2, 2, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    direita->addLayout(g);
    lblLegenda = CriaRotulo(this, "lblLegenda",
                        QStringLiteral("font-size: 15px; font-weight: bold; background: #263238; color: white; padding: 4px 10px;"));
    lblLegenda->setAlignment(Qt::AlignCenter);
    direita->addWidget(lblLegenda);
    mmoPedido = CriaMemoPedido(this, QStringLiteral("mmoPedido"));
    direita->addWidget(mmoPedido, 1);

    auto* totais = new QGridLayout;
    lblSubtotal = CriaRotulo(this, "lblSubtotal", campo);
    lblTaxaEntrega = CriaRotulo(this, "lblTaxaEntrega", campo);
    lblDesconto = CriaRotulo(this, "lblDesconto", campo);
    lblTotal = CriaRotulo(this, "lblTotal", QStringLiteral("font-size: 18px; font-weight: bold; color: #1B5E20;"));
    const auto total = [&](int r, int col, const QString& texto, QLabel* valor) {
        auto* t = new QLabel(texto, this);
        t->setStyleSheet(QStringLiteral("color: #555; font-size: 12px;"));
        totais->addWidget(t, r, col);
        totais->addWidget(valor, r, col + 1);
    };
    total(0, 0, QStringLiteral("SUBTOTAL"), lblSubtotal);
    total(0, 2, QStringLiteral("TAXA ENTREGA"), lblTaxaEntrega);
    total(1, 0, QStringLiteral("DESCONTO"), lblDesconto);
    total(1, 2, QStringLiteral("TOTAL"), lblTotal);
    lblBeneficio = CriaRotulo(this, "lblBeneficio", QStringLiteral("color: #6A1B9A; font-weight: bold;"));
    lblBeneficio->setWordWrap(true);
    // Takes columns 0 to 2 and leaves column 3 of the same row to lblContador.
    totais->addWidget(lblBeneficio, 2, 0, 1, 3);
    lblContador = CriaRotulo(this, "lblContador",
                         QStringLiteral("background: #1565C0; color: white; font-weight: bold; border-radius: 10px; "
                                        "padding: 3px 10px;"));
    lblContador->setAlignment(Qt::AlignCenter);
    totais->addWidget(lblContador, 2, 3);
    direita->addLayout(totais);
    mmoObservacao = new QTextEdit(this);
    mmoObservacao->setObjectName(QStringLiteral("mmoObservacao"));
    mmoObservacao->setReadOnly(true);
    mmoObservacao->setMaximumHeight(52);
    direita->addWidget(mmoObservacao);
    corpo->addLayout(direita, 1);

    // ---- bottom ----
    auto* botoes = new QHBoxLayout;
    imgAudio = new QToolButton(this);
    imgAudio->setObjectName(QStringLiteral("imgAudio"));
    imgAudio->setToolTip(QStringLiteral("ATIVAR / DESATIVAR ALERTA SONORO"));
    imgAudio->setIconSize(QSize(40, 40));
    imgAudio->setMinimumSize(56, 56);
    imgAudio->setFocusPolicy(Qt::NoFocus);
    pnlRejeitaPedido = CriaBotaoGrande(this, QStringLiteral("pnlRejeitaPedido"), QStringLiteral("[ ESC ] REJEITAR"),
                                       QStringLiteral("#C62828"));
    pnlAceitaPedido = CriaBotaoGrande(this, QStringLiteral("pnlAceitaPedido"), QStringLiteral("[F5] ACEITAR"),
                                      QStringLiteral("#2E7D32"));
    pnlRejeitaPedido->setMinimumHeight(64);
    pnlAceitaPedido->setMinimumHeight(64);
    botoes->addWidget(imgAudio);
    botoes->addWidget(pnlRejeitaPedido, 1);
    botoes->addWidget(pnlAceitaPedido, 1);
    raiz->addLayout(botoes);
    // Needs both tool buttons to exist, hence its place after the bottom bar is built.
    mostraSino();

    connect(imgAudio, &QToolButton::clicked, this, &TfrmIntegracaoDeliverys::imgAudioClick);
    connect(imgSino, &QToolButton::clicked, this, &TfrmIntegracaoDeliverys::imgAudioClick);
    connect(pnlAceitaPedido, &QPushButton::clicked, this, &TfrmIntegracaoDeliverys::pnlAceitaPedidoClick);
    connect(pnlRejeitaPedido, &QPushButton::clicked, this, &TfrmIntegracaoDeliverys::pnlRejeitaPedidoClick);
    connect(lstPedidos, &QListWidget::currentRowChanged, this, &TfrmIntegracaoDeliverys::SelecionaPedido);
    // currentRowChanged stays silent when the clicked card is already the current one; this
    // connection makes such a click load the order's text again.
    connect(lstPedidos, &QListWidget::itemClicked, this, [this] { SelecionaPedido(lstPedidos->currentRow()); });
}

void TfrmIntegracaoDeliverys::doIniciaRotinasFormulario(const QString& aIntegracao, bool aAceiteAutomatico) {
    m_dados.FTipoPedido = FTipoPedido;
    m_dados.doCarrega(aIntegracao);
    // Automatic acceptance applies to tpiPedido alone; for tpiAgendamento the argument has no
    // effect and a timer left running by an earlier load is stopped below.
    m_aceiteAutomatico = FTipoPedido == TTipoPedidoIntegracao::tpiPedido && aAceiteAutomatico;
    if (m_aceiteAutomatico) {
        // Each load sets a new deadline, also when one was already pending. Loaded at tick 10000,
        // the acceptance is due at 11500; another load at 11000 moves it to 12500.
        m_aceiteEm = Clock::Ticks() + IntervaloAceiteAutomatico;
        tmrAceiteAutomatico->start();
    } else {
        tmrAceiteAutomatico->stop();
    }
    montaCartoes();
}

// The QTimer only polls; Clock::Ticks decides. With a deadline of 11500, a poll at 11499 returns
// and the next one, about 250 ms later, goes on.
void TfrmIntegracaoDeliverys::tmrAceiteAutomaticoTimer() {
    if (!m_aceiteAutomatico || Clock::Ticks() < m_aceiteEm) return;
    // Disarmed before the action starts, so a poll delivered while the action is still running
    // cannot start a second pass. Only another doIniciaRotinasFormulario arms it again.
    m_aceiteAutomatico = false;
    tmrAceiteAutomatico->stop();
    acao([this] { m_dados.doAceiteAutomatico(); });
}

void TfrmIntegracaoDeliverys::montaCartoes() {
    // Clearing the list and setting its row can emit currentRowChanged, which would reach
    // SelecionaPedido and overwrite the selection in m_dados halfway through the rebuild. With the
    // signals held back, montaPedido has to be called by hand at the end.
    const QSignalBlocker bloqueio(lstPedidos);
    lstPedidos->clear();
    // Image for a first card whose platform is not listed in imagemPlataforma.
    int imagem = 3;
    for (const TPedidoTexto& p : m_dados.Lista()) {
        imagem = imagemPlataforma(p.Integracao, imagem);
        auto* item = new QListWidgetItem(lstPedidos);
        // A widget set on an item does not size its row, so the hint has to carry the height; the
        // width is left to the view.
        item->setSizeHint(QSize(0, kAlturaCartao));
        lstPedidos->setItemWidget(item, cartao(lstPedidos, p, imagem));
    }
    // The selected row comes from m_dados, not from the list that was just cleared.
    lstPedidos->setCurrentRow(m_dados.Atual());
    montaPedido();
}

// Hands the row on as the list reports it, which is -1 when no card is current. The order shown is
// then whatever m_dados.Corrente() returns, not a row looked up here.
void TfrmIntegracaoDeliverys::SelecionaPedido(int aLinha) {
    m_dados.SetAtual(aLinha);
    montaPedido();
}

// Draws the current order on the right. Without one it blanks every field and zeroes FTotalPedido,
// so no figures of an order already answered stay on the screen.
void TfrmIntegracaoDeliverys::montaPedido() {
    const TPedidoTexto* p = m_dados.Corrente();
    if (!p) {
        for (QLabel* l : {lblRua, lblNumero, lblBairro, lblCidade, lblTelefone, lblDocumento, lblLegenda, lblSubtotal,
                          lblTaxaEntrega, lblDesconto, lblTotal, lblBeneficio, lblContador})
            l->clear();
        mmoPedido->clear();
        mmoObservacao->clear();
        FTotalPedido = 0;
        return;
    }
    // Copies, so that the work below does not depend on the pointer into m_dados staying valid.
    const int id = p->Id;
    const QString observacao = p->Observacao;
    ui::ExecutaManipulador([&] {
        const TTextoPedido t = FTipoPedido == TTipoPedidoIntegracao::tpiAgendamento
                                   ? TTextoPedidoIntegracao::doMontaPedidoAgendamento(id)
                                   : TTextoPedidoIntegracao::doMontaPedido(id);
        const TRotulosPedido& r = t.Rotulos;
        lblRua->setText(r.Rua);
        lblNumero->setText(r.Numero);
        lblBairro->setText(r.Bairro);
        lblCidade->setText(r.Cidade);
        lblTelefone->setText(r.Telefone);
        lblDocumento->setText(r.Documento);
        lblLegenda->setText(r.Legenda);
        lblSubtotal->setText(r.Subtotal);
        lblTaxaEntrega->setText(r.TaxaEntrega);
        lblDesconto->setText(r.Desconto);
        lblTotal->setText(r.Total);
        lblBeneficio->setText(r.Beneficio);
        lblContador->setText(r.Contador);
        lblContador->setVisible(r.ContadorVisivel);
        mmoObservacao->setPlainText(observacao);
        // The label holds formatted text; this keeps the same order's total as a number.
        FTotalPedido = t.Total;
        MostraTextoPedido(mmoPedido, t);
    });
}

// Closes a visible screen once nothing is left to answer. A hidden one, as during automatic
// acceptance, has nothing to close and only silences its bell. The cards are redrawn in both
// cases, which clears the answered order from a screen that will be shown again.
void TfrmIntegracaoDeliverys::aposAcao() {
    if (m_dados.IsVazia()) {
        if (isVisible())
            done(QDialog::Accepted);
        else
            TimerCampainha->SetAtiva(false);
        montaCartoes();
        return;
    }
    montaCartoes();
}

// Common path of the buttons, F5, Esc and the automatic acceptance. The flag is lowered before
// aposAcao, which runs after every action that was started, because the list may have become
// shorter; a call dropped by the flag skips aposAcao as well.
void TfrmIntegracaoDeliverys::acao(const std::function<void()>& a) {
    if (m_emAcao) return;
    m_emAcao = true;
    ui::ExecutaManipulador(a);
    m_emAcao = false;
    aposAcao();
}

// Called by the button and by F5. FTipoPedido is read when the action runs and has to be the type
// the list was loaded with.
void TfrmIntegracaoDeliverys::pnlAceitaPedidoClick() {
    acao([this] {
        if (FTipoPedido == TTipoPedidoIntegracao::tpiAgendamento)
            m_dados.doAceitaAgendamento();
        else
            m_dados.doProcessaAceite(true);
    });
}

// Reached from the button and, through reject(), from Esc.
void TfrmIntegracaoDeliverys::pnlRejeitaPedidoClick() {
    acao([this] {
        if (FTipoPedido == TTipoPedidoIntegracao::tpiAgendamento)
            m_dados.doRejeitaAgendamento();
        else
            m_dados.doRejeitaPedido();
    });
}

// Serves both bell buttons. The choice lasts until something else sets the bell, at the latest the
// next showEvent, which starts again from IsAlertaSonoroAtivo.
void TfrmIntegracaoDeliverys::imgAudioClick() {
    TimerCampainha->SetAtiva(!TimerCampainha->IsAtiva());
    mostraSino();
}

// Image 4 is the ringing bell and 5 the struck-out one. The icons do not follow TimerCampainha by
// themselves.
void TfrmIntegracaoDeliverys::mostraSino() {
    const QIcon icone = ImagemIntegracao(TimerCampainha->IsAtiva() ? 4 : 5);
    imgAudio->setIcon(icone);
    imgSino->setIcon(icone);
}

// The dialog is reused, so each showing sets the bell afresh, off as well as on. Toca() sounds it
// at once and SetAtiva keeps it repeating. The cards are rebuilt from what m_dados holds at that
// moment; nothing is loaded here.
void TfrmIntegracaoDeliverys::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (TCampainhaIntegracao::IsAlertaSonoroAtivo()) {
        TimerCampainha->Toca();
        TimerCampainha->SetAtiva(true);
    } else {
        TimerCampainha->SetAtiva(false);
    }
    mostraSino();
    montaCartoes();
}

// F5 works wherever the focus is, as long as the focused widget leaves the key unhandled. QDialog
// also sends the title bar's close button to reject(), so closing the window that way rejects the
// current order too.
void TfrmIntegracaoDeliverys::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        pnlAceitaPedidoClick();
        return;
    }
    QDialog::keyPressEvent(e);  // Esc reaches reject()
}

// Esc rejects the current order; the screen closes when its list is empty.
void TfrmIntegracaoDeliverys::reject() { pnlRejeitaPedidoClick(); }

void TfrmIntegracaoDeliverys::done(int r) {
    // aposAcao closes a visible screen without touching the bell itself, so it is silenced here.
    TimerCampainha->SetAtiva(false);
    imgAudio->setIcon(ImagemIntegracao(4));
    QDialog::done(r);
}

}  // namespace zunfo::integracao
