#pragma once
// The copy of a product into a new one: a new code, description, bar code, cost, prices and
// stock, every other column taken from the source, with its cost sheet and composition text
// when asked.
#include <QString>

#include <optional>

namespace zunfo::registry {

struct TDadosDuplicacao {
    QString Codigo;
    QString Descricao;
    QString Gtin;
    double Custo = 0;          // mat_012
    double Estoque = 0;        // mat_016
    double ValorSalao = 0;     // mat_008 and valor_tam_m
    double ValorDelivery = 0;  // valor_tam_m_delivery
    bool CopiaFicha = false;
    bool CopiaComposicao = false;
};

class TDuplicaProduto {
public:
    TDuplicaProduto() = delete;
    // What the form starts with: the next code, the source's description, cost and prices.
    static TDadosDuplicacao Previa(int idOrigem, int empresa);
    // The first refusal ("ALERTA"), in the order the form checks them.
    static std::optional<QString> Valida(const TDadosDuplicacao& d, int empresa);
    // Inserts the copy (and its sheet lines when asked) in one transaction; the new mat_001.
    static int Duplica(int idOrigem, const TDadosDuplicacao& d, int empresa, int usuario);
};

}  // namespace zunfo::registry
