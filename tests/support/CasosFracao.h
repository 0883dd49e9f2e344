#pragma once
// The split items every channel that splits is tested with: halves, thirds, quarters and a half
// with two quarters, at a round price and at one a cent short, each of which must sum to its
// price. The price is stated by hand, as the text the sum of the lines must read.
#include <QString>
#include <vector>

namespace zunfo::test {

struct TCasoFracao {
    const char* nome;
    std::vector<QString> quantidades;  // as the cashier types them, flavour by flavour
    double preco;
    const char* soma;   // the sum of the lines, to the cent
    bool fracoesIguais; // 1/n each, as the fraction builder makes them
};

inline std::vector<TCasoFracao> CasosFracao() {
    std::vector<TCasoFracao> r;
    const struct {
        double preco;
        const char* soma;
    } precos[] = {{40.00, "40.00"}, {39.99, "39.99"}};
    for (const auto& p : precos) {
        r.push_back({"1/2 + 1/2", {QStringLiteral("0,500"), QStringLiteral("0,500")}, p.preco, p.soma, true});
        r.push_back({"1/3 x 3", {QStringLiteral("0,333"), QStringLiteral("0,333"), QStringLiteral("0,333")}, p.preco, p.soma,
                     true});
        r.push_back({"1/4 x 4",
                     {QStringLiteral("0,250"), QStringLiteral("0,250"), QStringLiteral("0,250"), QStringLiteral("0,250")},
                     p.preco, p.soma, true});
        r.push_back({"1/2 + 1/4 + 1/4", {QStringLiteral("0,500"), QStringLiteral("0,250"), QStringLiteral("0,250")}, p.preco,
                     p.soma, false});
    }
    return r;
}

}  // namespace zunfo::test
