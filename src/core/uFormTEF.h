#pragma once
// The faces through which the main data module opens the card-payment wait form and the
// dimmed background behind it, both widgets of other areas: the program block installs them
// (sales/forms and ui), tests install stand-ins. Engines never include the widgets.
#include "core/Sistema.Beans.h"

#include <QString>
#include <memory>

namespace zunfo {

enum class TAcaoTEF { taNone = 0, taPagamento = 1, taReembolsoExclusao = 2 };

// The one card-payment wait form of the process. Its request fields are set before each
// showing and kept from one request to the next.
class IFormMensagemTEF {
public:
    virtual ~IFormMensagemTEF() = default;

    TAcaoTEF fAcao = TAcaoTEF::taNone;
    double fValor = 0;
    int fVenda = 0;
    int fIndice = 0;
    bool fParcelado = false;
    QString fFormaPagamento;  // shown with the amount
    QString fDescricao;
    QString fCodigoAutorizacao;  // refunds
    QString fTransacaoId;        // refunds
    // The payment of an approved request; empty otherwise.
    std::unique_ptr<Sistema::Beans::TPagamento> fResposta;

    // Shows the form modally; true when it closed with OK (the request was approved).
    virtual bool ExecutaModal() = 0;
};

// Not owned; nullptr removes it (card payments then answer nothing).
void SetFormMensagemTEF(IFormMensagemTEF* form);
IFormMensagemTEF* FormMensagemTEF();

// The dimmed full-screen background shown behind a modal window.
class IFundoTela {
public:
    virtual ~IFundoTela() = default;
    // Creates the background when it does not exist yet.
    virtual void MostraFundo() = 0;
    virtual void EscondeFundo() = 0;
};

// Not owned; nullptr removes it (nothing is dimmed).
void SetFundoTela(IFundoTela* fundo);
IFundoTela* FundoTela();

}  // namespace zunfo
