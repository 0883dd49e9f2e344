#pragma once
// Cash register entries (caixaitem): the writer every checkout, advance payment and cash
// movement uses, and the reversal of one entry.
#include "core/Sistema.Beans.h"

#include <QList>

namespace zunfo {

// Writes one entry into the logged company's shift aItem.IdCaixa and answers its number: the
// shift's highest item plus one, taken under the lock of that shift's caixa row in the same
// transaction as the row (the caller's TTransacao, or one of its own), so two stations never
// write the same number and entries of other shifts and companies never wait for it. Ids of 0
// are stored as NULL; the date and time are the server's. Database errors are raised unchanged.
// aNumeracaoBloqueada: the caller took that lock already (BloqueiaNumeracaoCaixa).
int doInsereCaixaItem(const Sistema::Beans::TCaixaItem& aItem, bool aNumeracaoBloqueada = false);

// The card terminal's result on the entry of the payment it approved.
void CopiaResultadoCartao(const Sistema::Beans::TPagamento& aCartao, Sistema::Beans::TCaixaItem& aItem);

// Takes the numbering locks of the company's shifts, in key order, inside the caller's
// transaction; a posting that writes entries of several shifts takes them all first.
void BloqueiaNumeracaoCaixa(QList<int> aIdCaixas, int aIdEmpresa);

// Writes the entry that reverses entry aItem of shift aIdCaixa of company aIdEmpresa: money
// out for money in and the other way round, classified "E" for a sale receipt ("V"), "C" when
// reversing money out, "D" otherwise. False, writing nothing, when the entry does not exist
// or its shift is not open.
bool doEstornaMovimentoCaixa(int aIdCaixa, int aItem, int aIdEmpresa);

}  // namespace zunfo
