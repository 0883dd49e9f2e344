#pragma once
// The amounts of a sale at its checkout and on its bill, computed one way for every checkout
// (counter and PDV, tables, tabs and the touch counter) and for the table's bill: what the
// sale charges, what was paid, what remains, the change and which payment gives it, what each
// payment posts and the amount per person. Everything is taken to the cent by the program's
// one rounding rule and compared in cents, so what the screen shows, what the closing checks,
// what it posts and what it prints are one amount.
#include <QString>
#include <vector>

namespace zunfo {

// One payment line of a checkout, in the screen's order.
struct TRecebimento {
    double Valor = 0;
    bool Dinheiro = false;    // cash: change can come out of it
    bool Antecipado = false;  // taken before the checkout (an advance payment): gives no change
};

struct TValoresFechamento {
    // What the sale charges: its lines with the sale's stored charges (the checkout's base),
    // the checkout's own surcharges (service fee, cover, the surcharge box) and its discount.
    double Itens = 0;
    double Acrescimos = 0;
    double Desconto = 0;
    std::vector<TRecebimento> Recebimentos;
    int Pessoas = 0;  // the head count; 0 or less: not divided
    // Which cash payment the change comes out of, as the checkout has always given it: the
    // counter's last cash line, the table's and delivery's first.
    enum class TTroco { UltimoDinheiro, PrimeiroDinheiro };
    TTroco OrigemTroco = TTroco::UltimoDinheiro;

    // Filled by Calcula.
    double Total = 0;       // Itens + Acrescimos - Desconto
    double Pago = 0;        // the payments' sum
    double Antecipado = 0;  // the advance payments' sum
    double Restante = 0;    // still to pay; 0 once paid
    double Troco = 0;       // paid above the total; 0 otherwise
    double PorPessoa = 0;   // (Total - Antecipado) per person
    // The payment the change comes out of (a cash payment typed at the checkout, OrigemTroco);
    // -1 when there is no change or no such payment.
    int LinhaTroco = -1;

    void Calcula();
    // The payments reach the total, to the cent.
    bool IsPago() const;
    // Empty when the payments settle the total; else the refusal the checkout shows.
    QString ConfereRecebimentos() const;
    // What payment k posts to cash: its amount, less the change on the change line.
    double ValorPostado(int k) const;

    // A percentage of an amount, to the cent (a checkout's discount or surcharge in percent).
    static double Percentual(double aBase, double aPercentual);
    // An amount divided among people, to the cent; undivided for 0 or fewer.
    static double PorCabeca(double aValor, int aPessoas);
};

}  // namespace zunfo
