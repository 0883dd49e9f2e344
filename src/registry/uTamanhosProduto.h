#pragma once
// The sizes a product may be sold in: code, the suffix its description takes in pickers and
// the hall and delivery price columns of materiais, in the order P, M, G, GG, E.
#include <QString>
#include <QStringList>

namespace zunfo::registry {

struct TTamanhoVenda {
    const char* Codigo;
    const char* Sufixo;
    const char* Salao;
    const char* Delivery;
};
inline constexpr TTamanhoVenda kTamanhosVenda[] = {{"P", " (Pequena)", "valor_tam_p", "valor_tam_p_delivery"},
                                                  {"M", " (Media)", "valor_tam_m", "valor_tam_m_delivery"},
                                                  {"G", " (Grande)", "valor_tam_g", "valor_tam_g_delivery"},
                                                  {"GG", " (GG)", "valor_tam_gg", "valor_tam_gg_delivery"},
                                                  {"E", " (Extra)", "valor_tam_extra", "valor_tam_extra_delivery"}};

// The suffix of size i with the company's own names (P, M, G, GG, E, as the product editor
// keeps them), so every screen calls a size the same; the fixed one where the company has none.
inline QString SufixoTamanho(const QStringList& aNomes, int i) {
    const QString nome = aNomes.value(i).trimmed();
    return nome.isEmpty() ? QString::fromLatin1(kTamanhosVenda[i].Sufixo) : QStringLiteral(" (") + nome + QLatin1Char(')');
}

}  // namespace zunfo::registry
