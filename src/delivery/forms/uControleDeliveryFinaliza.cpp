/*
 * Finalizes one delivery order, or a batch of them, from a screen that keeps two sets of data side
 * by side: qrVenda with courier, times and note, and the cdsVenda of an embedded payment form with
 * the amounts. mostraValores copies both into the widgets and leCampos brings the editable fields
 * back, so the handlers that save or finalize call leCampos first. The payment form is created
 * once and reused, which is why its mode flags and Tag are set again before each run. A settled
 * order, or a batch with no leftovers, sets Tag and the dialog result to 1 and closes the screen.
 */
#include "delivery/forms/uControleDeliveryFinaliza.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/ufrmAvisoSistema.h"
#include "delivery/forms/uControleDeliveryFechamento.h"
#include "delivery/uEntregadorDelivery.h"
#include "sales/forms/uPDVFechamento.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;
using vendas::TextoDinheiro;

TfrmControleDeliveryFinaliza::TfrmControleDeliveryFinaliza(QWidget* Sender, int id_venda) : ui::TfrmModelo(Sender) {
    setObjectName(QStringLiteral("frmControleDeliveryFinaliza"));
    setWindowTitle(QStringLiteral("Controle Delivery - Finalizar"));
    // Must run before the check below, which reads the user's cash shift from the session data.
    TServicosMenu::carregaCaixaUsuario();
    const Projeto& sessao = DadosSessao();
    if (sessao.iIDCaixa == 0) {
        TDialog::Warning(QStringLiteral("Atenção"),
                         QStringLiteral("Não existe caixa aberto para o usuário ") + sessao.sUsuario + QStringLiteral("!"));
        // Thrown before the order is loaded or the payment form is built, so there is nothing to
        // undo and the caller gets no form.
        throw EAbort();
    }
    if (id_venda < 1) {
        TDialog::Warning(QStringLiteral("Atenção"), QStringLiteral("Não foi informada a venda!"));
        throw EAbort();
    }
    qrVenda = TFinalizaDelivery::Carrega(id_venda);
    // Starts outside closing mode; btConfirmaClick switches it later through the flags in
    // cdsVenda. The form stays alive as long as this screen, so payment changes made in it are
    // still there when the order is settled.
    frmFechamento = std::make_unique<TfrmControleDeliveryFechamento>(this, id_venda, false);
    frmFechamento->cdsVenda.FIsTelaFinalizacaoAberta = true;

    setMinimumSize(560, 420);
    auto* raiz = new QVBoxLayout(pnPrincipal);
    auto* form = new QFormLayout;
    raiz->addLayout(form);
    auto valor = [this](const char* nome) {
        auto* l = new QLabel(pnPrincipal);
        l->setObjectName(QLatin1String(nome));
        l->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: bold;"));
        return l;
    };
    cmbEntregador = new QComboBox(pnPrincipal);
    cmbEntregador->setObjectName(QStringLiteral("cmbEntregador"));
    cmbEntregador->setMinimumHeight(34);
    // The blank first entry carries id 0, which the rest of the screen reads as "no courier". It
    // must stay at index 0, because mostraValores and the Delete key select it by position.
    cmbEntregador->addItem(QString(), 0);
    for (const TEntregador& e : TEntregadorDelivery::doEntregadores(QString()))
        cmbEntregador->addItem(QStringLiteral("%1 - %2").arg(e.id_usuario).arg(e.nome), e.id_usuario);
    cmbEntregador->installEventFilter(this);
    form->addRow(QStringLiteral("Entregador:"), cmbEntregador);
    lblDataSaida = valor("lblDataSaida");
    lblHoraSaida = valor("lblHoraSaida");
    form->addRow(QStringLiteral("Data Saída:"), lblDataSaida);
    form->addRow(QStringLiteral("Hora Saída:"), lblHoraSaida);
    lblSubTotal = valor("lblSubTotal");
    lblDesconto = valor("lblDesconto");
    lblTroco = valor("lblTroco");
    lblValorReceber = valor("lblValorReceber");
    form->addRow(QStringLiteral("Sub Total:"), lblSubTotal);
    form->addRow(QStringLiteral("Desconto:"), lblDesconto);
    form->addRow(QStringLiteral("Troco:"), lblTroco);
    form->addRow(QStringLiteral("Valor à Receber:"), lblValorReceber);
    edtObservacao = new QLineEdit(pnPrincipal);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->setMaxLength(200);
    edtObservacao->setMinimumHeight(34);
    form->addRow(QStringLiteral("Observação:"), edtObservacao);
    btAlterarPagamento = new QPushButton(QStringLiteral("Alterar forma de pagamento"), pnPrincipal);
    btAlterarPagamento->setObjectName(QStringLiteral("btAlterarPagamento"));
    btAlterarPagamento->setMinimumHeight(40);
    raiz->addWidget(btAlterarPagamento);
    raiz->addStretch();

    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Confirma"), QStringLiteral("✔"));
    btFinalizarTodos = CriaBotao(QStringLiteral("btFinalizarTodos"), QStringLiteral("Finalizar Todos os Deliverys"),
                                 QStringLiteral("☰"));
    pmFinalizarTodos = new QMenu(this);
    pmFinalizarTodos->addAction(QStringLiteral("Todos os Pedidos Em Aberto"), this, [this] { doFinalizarPedidosEmAberto(true); });
    pmFinalizarTodos->addAction(QStringLiteral("Somentes Pedidos Em Trânsito/Pronto"), this,
                                [this] { doFinalizarPedidosEmAberto(false); });
    // The negative offset opens the menu above the button: a menu 60 pixels high starts 60 pixels
    // over the button's top edge and ends where the button begins.
    connect(btFinalizarTodos, &QPushButton::clicked, this,
            [this] { pmFinalizarTodos->popup(btFinalizarTodos->mapToGlobal(QPoint(0, -pmFinalizarTodos->sizeHint().height()))); });
    connect(btConfirma, &QPushButton::clicked, this, [this] { btConfirmaClick(); });
    // Drops courier and note changes still in the widgets; those already written by
    // btAlterarPagamentoClick stay saved.
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        Tag = 0;
        done(0);
    });
    connect(btAlterarPagamento, &QPushButton::clicked, this, [this] { btAlterarPagamentoClick(); });
    // Comes last because it needs the order, the payment form and the widgets to exist.
    mostraValores();
}

// Defined here and not in the header, where the payment form is only forward declared and
// unique_ptr could not delete it. The member is destroyed before the QWidget base, so the form
// leaves its parent's child list and is not deleted twice.
TfrmControleDeliveryFinaliza::~TfrmControleDeliveryFinaliza() = default;

void TfrmControleDeliveryFinaliza::mostraValores() {
    // findData answers -1 for an id that is not in the list, and the blank entry is shown instead.
    const int idx = cmbEntregador->findData(qrVenda.id_entregador);
    cmbEntregador->setCurrentIndex(idx < 0 ? 0 : idx);
    // An invalid departure time formats as an empty string, so both labels stay blank until the
    // order has one.
    lblDataSaida->setText(qrVenda.data_saida.toString(QStringLiteral("dd/MM/yyyy")));
    lblHoraSaida->setText(qrVenda.data_saida.toString(QStringLiteral("HH:mm")));
    const TEstadoDelivery& e = frmFechamento->cdsVenda;
    // Fees are included and the discount is not subtracted: a sale of 50.00 with fees of 5.00 and
    // 2.00 shows 57.00, whatever the discount below it.
    lblSubTotal->setText(TextoDinheiro(e.valor_venda + e.valor_tx + e.valor_taxa_adicional));
    lblDesconto->setText(TextoDinheiro(e.desconto));
    lblTroco->setText(TextoDinheiro(e.valor_troco));
    lblValorReceber->setText(TextoDinheiro(e.total_pago));
    edtObservacao->setText(qrVenda.observacao);
}

void TfrmControleDeliveryFinaliza::leCampos() {
    qrVenda.id_entregador = cmbEntregador->currentData().toInt();
    qrVenda.observacao = edtObservacao->text();
}

void TfrmControleDeliveryFinaliza::btAlterarPagamentoClick() {
    leCampos();
    // Saved before the payment form opens, because the order is loaded again afterwards and
    // unsaved courier or note edits would be overwritten.
    TFinalizaDelivery::Grava(qrVenda);
    TEstadoDelivery& e = frmFechamento->cdsVenda;
    e.FIsVendaConcluida = false;
    e.FIsTelaEmModoEdit = true;
    e.FIsFalhouCupomFiscal = false;
    frmFechamento->Tag = 0;
    frmFechamento->exec();
    e.FIsTelaEmModoEdit = false;
    qrVenda = TFinalizaDelivery::Carrega(qrVenda.id_venda);
    mostraValores();
}

void TfrmControleDeliveryFinaliza::btConfirmaClick() {
    leCampos();
    // Checked before any payment is settled, so a refusal leaves the order as it was and the user
    // can pick a courier and confirm again.
    if (!TFinalizaDelivery::VerificaEntregador(qrVenda)) {
        cmbEntregador->setFocus();
        return;
    }
    TEstadoDelivery& e = frmFechamento->cdsVenda;
    e.FIsVendaConcluida = true;
    e.FIsTelaEmModoEdit = false;
    // Carries the fiscal receipt failure of an earlier attempt into this one; the flag is read
    // back below when the attempt does not succeed.
    e.FIsFalhouCupomFiscal = fFalhouCupomFiscal;
    // Hidden here, its CPF/CNPJ check still refuses and shows over this screen.
    e.visivel = true;
    // A payment edit confirmed earlier leaves this Tag at 1; without the reset, a refused
    // settlement would be taken for a successful one.
    frmFechamento->Tag = 0;
    frmFechamento->btConfirmaClick();
    if (frmFechamento->Tag != 1) {
        fFalhouCupomFiscal = e.FIsFalhouCupomFiscal;
        return;
    }
    fFalhouCupomFiscal = false;
    const QDateTime agora = QDateTime::currentDateTime();
    qrVenda.data_entrega = agora;
    // A departure already recorded is kept; an order without one gets the same instant as its
    // delivery.
    if (!qrVenda.data_saida.isValid()) qrVenda.data_saida = agora;
    try {
        TFinalizaDelivery::Grava(qrVenda);
    } catch (const Exception& ex) {
        // The payment form has already settled the order at this point, so a failed save of
        // courier, times or note is reported and the screen still closes with 1.
        TDialog::Danger(QStringLiteral("ERRO"), ex.message());
    }
    Tag = 1;
    done(1);
}

void TfrmControleDeliveryFinaliza::doFinalizarPedidosEmAberto(bool aTodosPedidos) {
    leCampos();
    using Classe::Dialog::Message::TDialogMessage;
    // The chosen courier is handed to the batch for orders that have none. Only the "all orders"
    // choice asks for one, and only when the order on this screen has b_taxa_entrega set.
    if (aTodosPedidos && qrVenda.id_entregador == 0 && qrVenda.b_taxa_entrega) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Informe o \"Entregador\" que será usado nos Pedidos que "
                                                                 "estejam sem \"Entregador\" !"));
        cmbEntregador->setFocus();
        return;
    }
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("Deseja Finalizar Todos os Pedidos ?\r\nOs Pedidos serão finalizados sem "
                                               "Cupom Fiscal.")) != Dialog::Sistema::mrYes)
        return;
    TResultadoLote r;
    try {
        r = TFinalizaDelivery::doFinalizarPedidos(aTodosPedidos, qrVenda.id_entregador, [](int n, int total) {
            TDialogMessage::ShowWaitMessage(QStringLiteral("Processando %1 de %2 ...").arg(n).arg(total));
        });
        TDialogMessage::CloseWaitMessage();
    } catch (const Exception& ex) {
        // The wait message is closed on both paths, here before the error box opens.
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), ex.message());
        return;
    }
    // If any order was left out, the list of them is shown and the screen stays open with Tag
    // unchanged, even when others were finalized.
    if (const QString naoFinalizados = TFinalizaDelivery::TextoNaoFinalizados(r); !naoFinalizados.isEmpty()) {
        ufrmAvisoSistema::TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro,
                                                               TFinalizaDelivery::TituloNaoFinalizados(r),
                                                               naoFinalizados);
    } else if (r.finalizados > 0) {
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Foram finalizados %1 Pedidos !").arg(r.finalizados));
        Tag = 1;
        done(1);
    }
}

// Enter moves to the next field as Tab does; passed on to the dialog, it could press the default
// button instead.
void TfrmControleDeliveryFinaliza::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    ui::TfrmModelo::keyPressEvent(e);
}

// Delete on the courier box goes back to the blank entry, and returning true keeps the combo box
// from handling the key as well.
bool TfrmControleDeliveryFinaliza::eventFilter(QObject* o, QEvent* ev) {
    if (o == cmbEntregador && ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Delete) {
        cmbEntregador->setCurrentIndex(0);
        return true;
    }
    return ui::TfrmModelo::eventFilter(o, ev);
}

}  // namespace zunfo::delivery
