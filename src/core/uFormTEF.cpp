/*
 * Keeps the two installed faces as plain pointers, null until set; whoever installs one must keep
 * it alive until it is replaced or removed.
 */
#include "core/uFormTEF.h"

namespace zunfo {

namespace {
IFormMensagemTEF* g_formTEF = nullptr;
IFundoTela* g_fundo = nullptr;
}  // namespace

void SetFormMensagemTEF(IFormMensagemTEF* form) { g_formTEF = form; }
IFormMensagemTEF* FormMensagemTEF() { return g_formTEF; }
void SetFundoTela(IFundoTela* fundo) { g_fundo = fundo; }
IFundoTela* FundoTela() { return g_fundo; }

}  // namespace zunfo
