// The board's kitchen sending (F7): the pending lines, or the reprint selection.
#include "tables/forms/uControleMesa.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uSessao.h"
#include "printing/uImpressao.h"
#include "tables/forms/uControleMesaImpressaoCozinha.h"
#include "tables/uCozinhaMesa.h"

#include <QLineEdit>

namespace zunfo::mesas {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

// Sends the sale to the kitchen. Without the confirmation, resposta stays mrYes and the pending
// lines go directly; with it, mrCancel opens the selection dialog and any other answer ends the
// action.
void TfrmControleMesa::acEnviarCozinhaExecute(bool pedir_confirmacao) {
    const TLinhaMesa* l = Atual();
    if (!l || l->IdVenda() == 0) return;
    const int venda = l->IdVenda();
    int resposta = Dialog::Sistema::mrYes;
    if (pedir_confirmacao)
        resposta = TDialog::QuestionConfirmation(
            QStringLiteral("CONFIRMAÇÃO"),
            QStringLiteral("Deseja enviar apenas os itens pendentes à cozinha?\r\nPara selecionar os itens a enviar ou "
                           "reimprimir pressione \"Não\"."));
    try {
        if (resposta == Dialog::Sistema::mrYes) {
            // Marking comes before printing, and an error here returns before anything is printed.
            TCozinhaMesa::doMarcaPendentes(venda);
        } else if (resposta == Dialog::Sistema::mrCancel) {
            TfrmControleMesaImpressaoCozinha f(this, venda);
            if (ExibeImpressaoCozinha) ExibeImpressaoCozinha(f);
            else f.exec();
            // Tag is 1 only after the dialog has saved its selection, so closing it in another way
            // sends nothing.
            if (f.Tag != 1) return;
        } else {
            return;
        }
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    edtNumero->clear();
    if (edtNumero->isVisible() && edtNumero->isEnabled()) edtNumero->setFocus();

    TDialogMessage::ShowWaitMessage(QStringLiteral("Enviando Impressão ..."));
    // ESC/POS mode prints here; otherwise the order goes to the ImprimePedidoGrafico hook, if one
    // is set.
    if (IsDmCriado() && dm().FDadosEmpresa.ModoEscpos) {
        if (TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("IMPRIME_REVISAO"), false)) {
            // The review slip has its own try block, so its failure is reported and the production
            // order below is still attempted.
            try {
                TImpressaoEscPos::New()->DoImprimeRevisao(
                    venda, TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("REVISAO_BALCAO"), 0));
            } catch (const Exception& e) {
                // The wait message is closed before the error dialog opens, so the two are not on
                // screen together.
                TDialogMessage::CloseWaitMessage();
                TDialog::Danger(QStringLiteral("ERRO IMPRESSÃO REVISÃO"), e.message());
            }
        }
        try {
            TImpressaoEscPos::New()->DoImprimePedidoProducao(venda);
        } catch (const Exception& e) {
            TDialogMessage::CloseWaitMessage();
            TDialog::Danger(QStringLiteral("ERRO IMPRESSÃO DEPARTAMENTO"), e.message());
        }
    } else if (ImprimePedidoGrafico) {
        ImprimePedidoGrafico(venda);
    }
    AtualizaTela();
    TDialogMessage::CloseWaitMessage();
}

}  // namespace zunfo::mesas
