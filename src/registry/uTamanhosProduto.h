#pragma once
// The sizes a product may be sold in: code, the suffix its description takes in pickers and
// the hall and delivery price columns of materiais, in the order P, M, G, GG, E.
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

}  // namespace zunfo::registry
