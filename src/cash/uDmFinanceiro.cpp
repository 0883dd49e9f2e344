#include "cash/uDmFinanceiro.h"

namespace zunfo {

double TdmFinanceiro::doSaldoAPagarHoje() { return 0; }
double TdmFinanceiro::doSaldoAPagarAtrasado() { return 0; }
double TdmFinanceiro::doSaldoAReceberHoje() { return 0; }
double TdmFinanceiro::doSaldoAReceberAtrasado() { return 0; }
double TdmFinanceiro::doSaldoAReceberFormaPagamento() { return 0; }

}  // namespace zunfo
