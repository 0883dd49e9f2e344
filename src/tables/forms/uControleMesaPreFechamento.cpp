// The board's pre-close: F5 on the current tile and the emergency pre-close of every occupied tile.
#include "tables/forms/uControleMesa.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uCancelaVenda.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDescontoVenda.h"
#include "core/uDm.h"
#include "core/uImpressorasLog.h"
#include "core/uFuncoes.h"
#include "core/uSessao.h"
#include "printing/uImpressao.h"
#include "tables/forms/uFechamentoMesaComanda.h"
#include "tables/uContaMesa.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;
using Classe::Dialog::Message::TDialogMessage;

namespace {

// Read as text because it has two uses: converted to a number for the ESC/POS queue, and passed as
// it is to find the printer name for the log. It is "0" when the setting is absent.
QString codigoPreFechamento() {
    return TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("PRE_FECHAMENTO_COMPUTADOR"), QStringLiteral("0"));
}

// The bill on the ESC/POS queue or on the report templates. ESC/POS errors are raised.
void imprimeConta(int aVenda) {
    // IsDmCriado is tested first so that dm() is not reached before the data module exists.
    if (IsDmCriado() && dm().FDadosEmpresa.ModoEscpos)
        TImpressaoEscPos::New()->DoImprimePreConta(aVenda, codigoPreFechamento().toInt(), DadosSessao().iUsuario);
    else
        TfrmControleMesaRelatorios::ImprimeVenda(aVenda, QString());
}

}  // namespace

// Pre-closes the current sale and prints its bill. The checks and the optional people form come
// before any change, so leaving early keeps the sale as it was. An already pre-closed sale is
// accepted too, which makes this the way to reprint a bill, except when it carries a surcharge.
void TfrmControleMesa::acPreFechamentoImprimirExecute() {
    const TLinhaMesa* l = Atual();
    if (!l) return;
    if (m_itens.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Esta venda não possui itens !"));
        return;
    }
    const TStatusVenda st = l->Status();
    if (st != TStatusVenda::svOcupada && st != TStatusVenda::svPreFechada) return;
    if (l->acrescimo > 0) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Reimpressão de pré-conta somente pela máquina !"));
        return;
    }
    // The form below runs its own event loop, during which the board may change, so the rest of
    // the method works with these copies instead of l.
    const int venda = l->IdVenda();
    const int numero = l->nro_mesa;
    if (TdmDescontoVenda::IsSolicitaQtdePessoas(l->tipo_venda)) {
        TfrmFechamentoMesaComanda f(this, numero, venda);
        const bool segue = ExibeFechamento ? ExibeFechamento(f) : f.exec() == QDialog::Accepted;
        if (!segue) return;
    }
    if (venda > 0) {
        try {
            TDialogMessage::ShowWaitMessage(QStringLiteral("Enviando Impressão ..."));
            doPreFechamentoVenda(venda, NomeComputador());
            // The pre-close is done by now, so a print error is handled apart: it is shown, and
            // the method goes on to the log and the refresh. EAbort is passed to the outer
            // handler.
            try {
                imprimeConta(venda);
            } catch (const EAbort&) {
                throw;
            } catch (const Exception& e) {
                TDialogMessage::CloseWaitMessage();
                TDialog::Danger(QStringLiteral("ERRO DE IMPRESSÃO"), e.message());
            }
            TdmImpressorasLog::doGravaLogImpressao(venda, 0, 0, QStringLiteral("PRE-FECHAMENTO"), DadosSessao().sUsuario,
                                                   TdmImpressorasLog::doCapturaNomeImpressora(codigoPreFechamento()),
                                                   QStringLiteral("COMPUTADOR"), QDateTime::currentDateTime());
            if (m_canal == QLatin1String("C")) TfrmControleMesaRelatorios::ImprimeSenhaComanda(this, numero);
        } catch (const EAbort&) {
            TDialogMessage::CloseWaitMessage();
            throw;
        } catch (const Exception& e) {
            TDialogMessage::CloseWaitMessage();
            TDialog::Danger(QStringLiteral("ERRO"), e.message());
        }
    }
    AtualizaTela();
    // Also reached with no wait message open, when venda is 0 or an error handler has closed it,
    // so CloseWaitMessage must accept being called again.
    TDialogMessage::CloseWaitMessage();
    edtNumero->clear();
    if (edtNumero->isVisible() && edtNumero->isEnabled()) edtNumero->setFocus();
}

// Pre-closes the visible tiles in one run after a confirmation. It does not ask for the number of
// people or make the item and surcharge checks of the single pre-close.
void TfrmControleMesa::actPreFechamentoGeralExecute() {
    if (m_visiveis.isEmpty()) return;
    const QString palavra = m_canal == QLatin1String("M") ? QStringLiteral("MESAS") : QStringLiteral("COMANDAS");
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("Deseja executar o Pré-Fechamento de todas as ") + palavra +
                                    QStringLiteral(" em Aberto ?") + QStringLiteral("\r\n") +
                                    QStringLiteral("Essa função deve ser usada somente em casos de Emergência !")) !=
        Dialog::Sistema::mrYes)
        return;
    const bool escpos = IsDmCriado() && dm().FDadosEmpresa.ModoEscpos;
    // Sale ids are collected before the loop, so the run does not depend on m_linhas staying
    // unchanged. Tiles already pre-closed are left out: with five visible tiles, three of them
    // occupied, the counter runs from 1 to 3.
    QList<int> vendas;
    for (int indice : m_visiveis)
        if (m_linhas[indice].Status() == TStatusVenda::svOcupada) vendas.append(m_linhas[indice].IdVenda());
    // processEvents in the loop would let this timer refresh the board in the middle of the run.
    // Painting of the grid is held back as well, and is switched on again in the EAbort handler
    // and after the try block.
    tmrAtualizaGrid->stop();
    pnGrade->setUpdatesEnabled(false);
    try {
        for (int i = 0; i < vendas.size(); ++i) {
            TDialogMessage::ShowWaitMessage(
                QStringLiteral("Pré-Fechamento %1 de %2 ...").arg(i + 1).arg(vendas.size()));
            // The loop blocks the event loop, so pending events are handled here to let the new
            // counter be painted.
            QCoreApplication::processEvents();
            doPreFechamentoVenda(vendas[i], NomeComputador());
            // An ESC/POS print error is passed over and the run continues with the next sale. An
            // error from the report route or from the pre-close itself reaches the outer handler
            // and ends the run, with the earlier sales remaining pre-closed.
            if (escpos) {
                try {
                    imprimeConta(vendas[i]);
                } catch (const EAbort&) {
                    throw;
                } catch (const Exception&) {
                    // the queue keeps the failed job for the print-queue screen
                }
            } else {
                TfrmControleMesaRelatorios::ImprimeVenda(vendas[i], QString());
            }
            QCoreApplication::processEvents();
            Clock::Sleep(250);
        }
        TDialogMessage::CloseWaitMessage();
    } catch (const EAbort&) {
        TDialogMessage::CloseWaitMessage();
        pnGrade->setUpdatesEnabled(true);
        AtualizaTela();
        throw;
    } catch (const Exception& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    pnGrade->setUpdatesEnabled(true);
    AtualizaTela();
    tmrAtualizaGrid->start();
}

}  // namespace zunfo::mesas
