#pragma once
// The discount a customer's accumulated consumption earns ("CLIENTE"/"PORCENTAGEM_DESCONTO"
// of Config.ini over clientes.consumo), the e-mail rule of the invoice prompt, and the
// active customers a name search finds. No widgets.
#include <QString>

namespace zunfo::registry {

class TConsumoCliente {
public:
    TConsumoCliente() = delete;
    // The setting as typed ("10", "7,5"); 0 when missing or not a number.
    static double Porcentagem();
    static QString TextoPorcentagem();
    // Rounded to cents (ABNT).
    static double ValorDesconto(double consumo, double porcentagem);
    // "CLIENTE"/"ACUMULA_CONSUMO" is 1.
    static bool AcumulaConsumo();
    // Not empty and holding "@" and "." anywhere.
    static bool IsEmailValido(const QString& email);
};

}  // namespace zunfo::registry
