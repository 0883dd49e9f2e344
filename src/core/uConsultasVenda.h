#pragma once
// Sale-side lookups of the main data module (Tdm derives from this): products, tables, paused
// sales, fiscal payment methods and a sale's status; the refusal shown on a micro-terminal
// when no cash shift is open; and the two entry points of the card-payment wait form.
// Lookups show "ERRO" with the message on a database error and answer false or 0, except
// doRetornaStatusVenda, which raises.
#include "core/Sistema.Beans.h"
#include "core/uFormTEF.h"

#include <QString>
#include <memory>

namespace zunfo {

class TdmConsultasVenda {
public:
    // An active product whose code or bar code (gtin) is aCodigo; false for an empty code.
    static bool IsItemCadastrado(const QString& aCodigo);
    // The product of that code is weighed on the scale (b_peso_balanca); false when none.
    static bool IsProdutoPesavel(const QString& aCodigo);
    // An active table of that number (mesa.mes_003); false for a text that is no number.
    static bool IsMesaExiste(const QString& aMesa);
    // A paused sale (status 13) of the channel opened on this station (NomeComputador).
    static bool IsExisteVendaPausada(const QString& aCanal);
    // A payment of the sale's closings uses a payment method that issues a fiscal document.
    static bool IsVendaPossuiFormaFiscal(int aVenda);
    // The sale's sit_001, 0 when there is no such sale. Database errors are raised.
    static int doRetornaStatusVenda(int aVenda);

    // When the login record holds no open cash shift: removes the terminal's order row from
    // cdsComanda, writes "NAO EXISTE CAIXA ABERTO HOJE" and "É NECESSÁRIO ABRIR O CAIXA" on its
    // display (ZOReMTer.Display) and answers true. With an open shift false at once.
    static bool IsBloqueiaTerminalCaixaFechado(const QString& IP);

    // Sets the card-payment form's request (sale, card index, amount, action taPagamento,
    // instalments, payment method, description), shows it modally over the dimmed background
    // and hides the background in every case. The form's payment when it closed with OK;
    // otherwise nothing. The caller owns the result.
    static std::unique_ptr<Sistema::Beans::TPagamento> doChamaFormTEFVenda(int aVenda, int aIndice, double aValor,
                                                                          const QString& aFormaPagamento,
                                                                          const QString& aDescricao, bool aParcelado);
    // The same for the refund of an earlier card payment: action, amount, authorisation code,
    // transaction id and description; sale and card index keep their previous values.
    static std::unique_ptr<Sistema::Beans::TPagamento> doChamaFormTEFReembolso(TAcaoTEF aAcaoTef,
                                                                              const QString& aCodigoAutorizacao,
                                                                              const QString& aTransacaoId,
                                                                              const QString& aDescricao, double aValor);
};

}  // namespace zunfo
