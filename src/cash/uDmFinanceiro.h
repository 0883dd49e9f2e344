#pragma once
// TdmFinanceiro: the sums of the main window's financial panel, created and freed for each
// refresh. "Today" is the database server's date; each figure is one query of the logged
// company, and a failing query propagates to the caller.
namespace zunfo {

class TdmFinanceiro {
public:
    // Open payables due today / before today: what is still to pay on them.
    double doSaldoAPagarHoje();
    double doSaldoAPagarAtrasado();
    // Open receivables due today / before today: what is still to receive on them.
    double doSaldoAReceberHoje();
    double doSaldoAReceberAtrasado();
    // Card sales the networks credit today, net of the card fee.
    double doSaldoAReceberFormaPagamento();
};

}  // namespace zunfo
