/*
 * Gives the sale screens free functions for weighing, cancelling, checking a document and titling
 * the window. They keep no state of their own: the caller passes the sale, the edit box or the
 * reading function, and gets the outcome back as a value or a dialog.
 */
#include "sales/forms/uTelaVenda.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uCancelaVenda.h"
#include "core/uChavesEstacao.h"
#include "core/uConfigIni.h"
#include "core/uConsultasVenda.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoes.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "sales/forms/uVendaBalcao.h"
#include "sales/uVendaEntrada.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;

const char* const TextoCpfInvalido = "CPF/CNPJ inválido !";
const char* const TextoCpfInvalidoSaida =
    "CPF/CNPJ inválido !\r\n\r\nInforme um Documento válido ou deixe o campo em Branco.";

// An unset lePeso answers 0 without a message, so 0 alone does not tell a failed reading from an
// empty scale. EAbort is passed on to the caller.
double LePesoTela(const std::function<double(int)>& lePeso, int timeOutMs) {
    try {
        return lePeso ? lePeso(timeOutMs) : 0;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO AO OBTER PESO"),
                        QStringLiteral("Verifique se a balança está ligada e conectada ao computador e se as "
                                       "configurações estão corretas.\r\n") +
                            e.message());
        return 0;
    }
}

bool CancelaVendaTela(TVendaEntrada& venda, bool exigeSupervisor, const QString& campo, bool* tentou) {
    if (tentou) *tentou = false;
    if (!venda.IsAberta()) return false;
    // A sale without lines skips both the supervisor and the question.
    if (!venda.PossuiLinhas()) {
        if (!venda.doExcluiSeVazia()) return false;
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Venda cancelada com sucesso !"));
        return true;
    }
    // The user confirmed here is the one the cancellation is recorded under, so this step precedes
    // the question.
    const int usuario = UsuarioConfirmado(exigeSupervisor, campo);
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja cancelar essa Venda ?")) !=
        Dialog::Sistema::mrYes)
        return false;
    // Set after the question is accepted: false with tentou true means doCancelaVenda itself did
    // not cancel.
    if (tentou) *tentou = true;
    return doCancelaVenda(venda.IdVenda(), usuario, 0, QString(), true, true, true);
}

bool DocumentoValidoTela(const QString& texto) {
    const QString limpo = TdmHelpers::LimparString(texto);
    return limpo.isEmpty() || ValidaCPF(limpo) || ValidaCNPJ(limpo);
}

void ConfereCpfAoSair(QLineEdit* cpf, QEvent* e) {
    // The visibility test keeps a window that is closing from raising the alert.
    if (e->type() != QEvent::FocusOut || !cpf->window()->isVisible()) return;
    // A dialog or a pop-up taking the focus is not leaving the box.
    const auto motivo = static_cast<QFocusEvent*>(e)->reason();
    if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason || DocumentoValidoTela(cpf->text()))
        return;
    TDialog::Danger(QStringLiteral("ALERTA"), QString::fromUtf8(TextoCpfInvalidoSaida));
    // Focus is still moving during this event, so the return waits for the event loop. Passing cpf
    // as context drops the call if the box is destroyed first.
    QTimer::singleShot(0, cpf, [cpf] { cpf->setFocus(); });
}

QString TituloTelaVenda() {
    return QStringLiteral("ZUNFO | ") +
           TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"),
                                       QStringLiteral("KORVEL SISTEMAS")) +
           QStringLiteral(" | ") + TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("SITE"), QString()) +
           TChavesEstacao::TextoDocumentoFiscal();
}

}  // namespace zunfo::vendas
