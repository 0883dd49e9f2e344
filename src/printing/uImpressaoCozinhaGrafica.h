#pragma once
// Production orders for the kitchen and bar printed from report templates, for a company that
// does not print through the ESC/POS queue: the sale screens' kitchen print and the waiter
// app's pass of the mobile timer. They run on the main thread.
#include <QString>
#include <functional>

namespace zunfo {

class TImpressaoCozinhaGrafica {
public:
    TImpressaoCozinhaGrafica() = delete;

    // The main window's mobile print timer, stopped while a kitchen print runs (its dialogs
    // must not interleave with a mobile pass) and started again after. Unset: nothing.
    static inline std::function<void(bool ativo)> AtivaTimerMobile;

    // Called after a run printed and before it marks the lines it read, with the run's first
    // sale; tests add lines there.
    static inline std::function<void(int aVenda)> GanchoAntesDaMarca;

    // The production orders of one sale (Venda 0 without ForcarImpressao: every pending line
    // of every sale); ForcarImpressao prints the lines again, printed or not. The run locks its
    // sales first and marks, by their keys, the lines each department's print read, printed,
    // failed or skipped; a line added meanwhile waits for the next print. Each failure is shown
    // after the commit and the rest goes on; a department that printed nothing here is named
    // with its reason.
    static void ImprimePedido(bool ForcarImpressao, int Venda);
    // The lines the waiters' app asks to print, on this station's printers, under the same
    // lock; the first failure drops the lines that department's print read from the loop and
    // is raised again.
    static void ImprimePedidoMobile();

    // The quantity as the kitchen reads it: "1/2", "1/3", "1/4" for fractions of split
    // products, three decimals for weighed ones, else whole units and "x".
    static QString TextoQuantidade(double aQuantidade, bool aFracionado, bool aPesado);
};

}  // namespace zunfo
