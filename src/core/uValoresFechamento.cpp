#include "core/uValoresFechamento.h"

#include "core/uArredondamento.h"
#include "core/uCurrency.h"

#include <algorithm>

namespace zunfo {

namespace {

qint64 centavos(double v) { return DivideABNT(Currency::FromDouble(v).Raw(), 100); }
double reais(qint64 c) { return Currency::FromRaw(c * 100).ToDouble(); }

}  // namespace

void TValoresFechamento::Calcula() {
    const qint64 total = centavos(Itens) + centavos(Acrescimos) - centavos(Desconto);
    qint64 pago = 0, antecipado = 0;
    for (const TRecebimento& r : Recebimentos) {
        pago += centavos(r.Valor);
        if (r.Antecipado) antecipado += centavos(r.Valor);
    }
    Total = reais(total);
    Pago = reais(pago);
    Antecipado = reais(antecipado);
    Restante = reais(std::max<qint64>(total - pago, 0));
    Troco = reais(std::max<qint64>(pago - total, 0));
    PorPessoa = PorCabeca(reais(total - antecipado), Pessoas);
    LinhaTroco = -1;
    if (pago > total)
        for (int k = 0; k < static_cast<int>(Recebimentos.size()); ++k) {
            const TRecebimento& r = Recebimentos[static_cast<size_t>(k)];
            if (!r.Dinheiro || r.Antecipado) continue;
            LinhaTroco = k;
            if (OrigemTroco == TTroco::PrimeiroDinheiro) break;
        }
}

bool TValoresFechamento::IsPago() const { return centavos(Pago) >= centavos(Total); }

QString TValoresFechamento::ConfereRecebimentos() const {
    if (!IsPago()) return QStringLiteral("O valor recebido é inferior ao valor da venda !");
    if (centavos(Troco) == 0) return {};
    if (LinhaTroco < 0) return QStringLiteral("O valor recebido é superior ao valor da venda !");
    if (centavos(Troco) > centavos(Recebimentos[static_cast<size_t>(LinhaTroco)].Valor))
        return QStringLiteral("Não é possivel devolver troco pois o valor recebido em dinheiro é insuficiente !");
    return {};
}

double TValoresFechamento::ValorPostado(int k) const {
    const qint64 valor = centavos(Recebimentos.at(static_cast<size_t>(k)).Valor);
    return reais(k == LinhaTroco ? valor - centavos(Troco) : valor);
}

double TValoresFechamento::Percentual(double aBase, double aPercentual) {
    // Exact in ten-thousandths squared, then to the cent once.
    const qint64 produto = Currency::FromDouble(aBase).Raw() * Currency::FromDouble(aPercentual).Raw();
    return reais(DivideABNT(produto, 100LL * 10000 * 100));
}

double TValoresFechamento::PorCabeca(double aValor, int aPessoas) {
    if (aPessoas <= 0) return reais(centavos(aValor));
    return reais(DivideABNT(centavos(aValor), aPessoas));
}

}  // namespace zunfo
