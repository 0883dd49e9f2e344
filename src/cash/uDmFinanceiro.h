#pragma once
// TdmFinanceiro: the sums of the main window's financial panel, created and freed for each
// refresh. Payables and receivables come with the finance issue; until then every sum is 0.
namespace zunfo {

class TdmFinanceiro {
public:
    double doSaldoAPagarHoje();
    double doSaldoAPagarAtrasado();
    double doSaldoAReceberHoje();
    double doSaldoAReceberAtrasado();
    // Card sales still to be credited, net of the card fee.
    double doSaldoAReceberFormaPagamento();
};

}  // namespace zunfo
