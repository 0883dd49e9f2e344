/*
 * Asks the operator to answer a consumer's request to cancel the order fNumeroVenda, which has to
 * be set before the dialog is shown. The first showEvent starts the bell and loads the order;
 * doAceitaPedido and doRejeitaPedido then pass the answer to TCancelamentoIntegracao, silence the
 * bell and close. The dialog result tells the caller which answer was given: Accepted for the
 * cancellation, Rejected for its refusal.
 */
#include "marketplace/forms/uCancelamentoSolicitadoConsumidor.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "marketplace/forms/uFormsIntegracaoComum.h"
#include "marketplace/uCampainhaIntegracao.h"
#include "marketplace/uCancelamentoIntegracao.h"
#include "ui/uFormHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zunfo::integracao {

TfrmCancelamentoSolicitadoConsumidor::TfrmCancelamentoSolicitadoConsumidor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCancelamentoSolicitadoConsumidor"));
    setWindowTitle(QStringLiteral("Cancelamento Solicitado [ CONSUMIDOR ]"));
    setModal(true);
    resize(760, 700);
    TimerCampainha = new TCampainhaIntegracao(4000, this);
    TimerCampainha->setObjectName(QStringLiteral("TimerCampainha"));

    auto* v = new QVBoxLayout(this);
    auto* cabecalho = new QHBoxLayout;
    auto* sino = new QLabel(this);
    // A fixed picture: unlike the bell of the orders screen, it neither reacts to clicks nor
    // follows TimerCampainha.
    sino->setPixmap(ImagemIntegracao(4).pixmap(40, 40));
    lblTitulo = CriaRotulo(this, "lblTitulo", QStringLiteral("font-size: 22px; font-weight: bold; color: #C62828;"));
    lblTitulo->setText(QStringLiteral("CANCELAMENTO SOLICITADO"));
    cabecalho->addWidget(sino);
    cabecalho->addWidget(lblTitulo, 1);
    v->addLayout(cabecalho);

    const QString campo = QStringLiteral("font-size: 15px; font-weight: bold;");
    auto* g = new QGridLayout;
    // Caption in column 0, value in column 1, which takes the spare width.
    const auto linha = [&](int r, const QString& texto, QLabel* valor) {
        auto* t = new QLabel(texto, this);
        t->setStyleSheet(QStringLiteral("color: #555; font-size: 13px;"));
        g->addWidget(t, r, 0);
        g->addWidget(valor, r, 1);
    };
    lblPedido = CriaRotulo(this, "lblPedido", campo);
    lblReferencia = CriaRotulo(this, "lblReferencia", campo);
    lblCliente = CriaRotulo(this, "lblCliente", campo);
    linha(0, QStringLiteral("PEDIDO"), lblPedido);
    linha(1, QStringLiteral("REFERÊNCIA"), lblReferencia);
    linha(2, QStringLiteral("CLIENTE"), lblCliente);
    g->setColumnStretch(1, 1);
    v->addLayout(g);

    auto* totais = new QHBoxLayout;
    lblTotal = CriaRotulo(this, "lblTotal", QStringLiteral("font-size: 18px; font-weight: bold; color: #1B5E20;"));
    lblLegenda = CriaRotulo(this, "lblLegenda",
                        QStringLiteral("font-size: 15px; font-weight: bold; background: #263238; color: white; padding: 4px 10px;"));
    totais->addWidget(lblTotal, 1);
    totais->addWidget(lblLegenda);
    v->addLayout(totais);

    mmoPedido = CriaMemoPedido(this, QStringLiteral("mmoPedido"));
    v->addWidget(mmoPedido, 1);

    auto* botoes = new QHBoxLayout;
    pnlAceitaPedido = CriaBotaoGrande(this, QStringLiteral("pnlAceitaPedido"), QStringLiteral("[F5] ACEITAR"),
                                      QStringLiteral("#2E7D32"));
    pnlRejeitaPedido = CriaBotaoGrande(this, QStringLiteral("pnlRejeitaPedido"), QStringLiteral("[ ESC ] REJEITAR"),
                                       QStringLiteral("#C62828"));
    botoes->addWidget(pnlAceitaPedido, 1);
    botoes->addWidget(pnlRejeitaPedido, 1);
    v->addLayout(botoes);

    connect(pnlAceitaPedido, &QPushButton::clicked, this, &TfrmCancelamentoSolicitadoConsumidor::doAceitaPedido);
    connect(pnlRejeitaPedido, &QPushButton::clicked, this, &TfrmCancelamentoSolicitadoConsumidor::doRejeitaPedido);
}

void TfrmCancelamentoSolicitadoConsumidor::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Qt can deliver further show events, for example when a hidden or minimized window comes
    // back. The flag limits the bell and the load to the first one, and is set before the load, so
    // a failed load is not repeated either.
    if (m_mostrado) return;
    m_mostrado = true;
    if (TCampainhaIntegracao::IsAlertaSonoroAtivo()) {
        TimerCampainha->Toca();
        TimerCampainha->SetAtiva(true);
    }
    ui::ExecutaManipulador([this] {
        doCapturaPedidos();
        doMontaPedido();
    });
}

// Fills the heading fields from the stored order; the total, the legend and the text come from
// doMontaPedido.
void TfrmCancelamentoSolicitadoConsumidor::doCapturaPedidos() {
    const TPedidoTexto p = TTextoPedidoIntegracao::LePedido(fNumeroVenda);
    lblPedido->setText(QString::number(p.Id));
    lblReferencia->setText(p.Codigo);
    lblCliente->setText(p.Nome);
}

void TfrmCancelamentoSolicitadoConsumidor::doMontaPedido() {
    const TTextoPedido t = TTextoPedidoIntegracao::doMontaPedidoCancelamento(fNumeroVenda);
    lblTotal->setText(t.Rotulos.Total);
    lblLegenda->setText(t.Rotulos.Legenda);
    MostraTextoPedido(mmoPedido, t);
}

// The dialog closes only after the call returns; its result is not examined, unlike that of the
// refusal.
void TfrmCancelamentoSolicitadoConsumidor::doAceitaPedido() {
    TCancelamentoIntegracao::doAceitaPedido(fNumeroVenda);
    TimerCampainha->SetAtiva(false);
    done(QDialog::Accepted);
}

void TfrmCancelamentoSolicitadoConsumidor::doRejeitaPedido() {
    // A false result means no refusal took place: the window stays open with the bell unchanged,
    // and the operator can still choose either answer.
    if (!TCancelamentoIntegracao::doRejeitaPedido(fNumeroVenda)) return;
    TimerCampainha->SetAtiva(false);
    // Calls done() directly because reject() is overridden to call this method; going through
    // reject() would start the refusal again.
    done(QDialog::Rejected);
}

// The title bar's close button ends in reject() as well, and QDialog ignores the close if the
// window is still visible afterwards, as it is when doRejeitaPedido gives up.
void TfrmCancelamentoSolicitadoConsumidor::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        doAceitaPedido();
        return;
    }
    QDialog::keyPressEvent(e);  // Esc reaches reject()
}

// Esc refuses; the window closes only through an answer.
void TfrmCancelamentoSolicitadoConsumidor::reject() { doRejeitaPedido(); }

}  // namespace zunfo::integracao
