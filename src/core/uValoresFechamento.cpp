/*
 * Works out the figures of a sale's closing in whole cents, so that sums and comparisons are
 * exact. Calcula must run first, and again after a change to the amounts or receipts, because
 * IsPago, ConfereRecebimentos and ValorPostado rely on the results it stores.
 */
#include "core/uValoresFechamento.h"

#include "core/uArredondamento.h"
#include "core/uCurrency.h"

#include <algorithm>

namespace zunfo {

void TValoresFechamento::Calcula() {
    const qint64 total = MoneyCents(Itens) + MoneyCents(Acrescimos) - MoneyCents(Desconto);
    qint64 pago = 0, antecipado = 0;
    for (const TRecebimento& r : Recebimentos) {
        pago += MoneyCents(r.Valor);
        if (r.Antecipado) antecipado += MoneyCents(r.Valor);
    }
    Total = MoneyFromCents(total);
    Pago = MoneyFromCents(pago);
    Antecipado = MoneyFromCents(antecipado);
    Restante = MoneyFromCents(std::max<qint64>(total - pago, 0));
    Troco = MoneyFromCents(std::max<qint64>(pago - total, 0));
    // Only advance receipts are taken off before the split; the others do not change the share.
    PorPessoa = PorCabeca(MoneyFromCents(total - antecipado), Pessoas);
    // Reset on each run, so that no line from an earlier calculation keeps the change.
    LinhaTroco = -1;
    if (pago > total)
        for (int k = 0; k < static_cast<int>(Recebimentos.size()); ++k) {
            const TRecebimento& r = Recebimentos[static_cast<size_t>(k)];
            if (!r.Dinheiro || r.Antecipado) continue;
            LinhaTroco = k;
            // Without this stop the loop goes on and the last cash line that is not an advance
            // gives the change.
            if (OrigemTroco == TTroco::PrimeiroDinheiro) break;
        }
}

bool TValoresFechamento::IsPago() const { return MoneyCents(Pago) >= MoneyCents(Total); }

QString TValoresFechamento::ConfereRecebimentos() const {
    if (!IsPago()) return QStringLiteral("O valor recebido é inferior ao valor da venda !");
    if (MoneyCents(Troco) == 0) return {};
    if (LinhaTroco < 0) return QStringLiteral("O valor recebido é superior ao valor da venda !");
    // The change comes out of a single line, so that line alone must cover it.
    if (MoneyCents(Troco) > MoneyCents(Recebimentos[static_cast<size_t>(LinhaTroco)].Valor))
        return QStringLiteral("Não é possivel devolver troco pois o valor recebido em dinheiro é insuficiente !");
    return {};
}

double TValoresFechamento::ValorPostado(int k) const {
    const qint64 valor = MoneyCents(Recebimentos.at(static_cast<size_t>(k)).Valor);
    // For a sale of 90 paid with 100 in cash, the line is posted as 90.
    return MoneyFromCents(k == LinhaTroco ? valor - MoneyCents(Troco) : valor);
}

double TValoresFechamento::Percentual(double aBase, double aPercentual) {
    // Exact in ten-thousandths squared, then to the cent once.
    const qint64 produto = Currency::FromDouble(aBase).Raw() * Currency::FromDouble(aPercentual).Raw();
    // 10 percent of 80.00 is 800000 times 100000, and dividing by 100000000 gives 800 cents, or
    // 8.00.
    return MoneyFromCents(DivideABNT(produto, 100LL * 10000 * 100));
}

double TValoresFechamento::PorCabeca(double aValor, int aPessoas) {
    if (aPessoas <= 0) return MoneyFromCents(MoneyCents(aValor));
    return MoneyFromCents(DivideABNT(MoneyCents(aValor), aPessoas));
}

}  // namespace zunfo
