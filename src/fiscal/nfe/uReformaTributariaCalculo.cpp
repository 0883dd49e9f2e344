/*
 * Works out the effective rate, the deferred value and the tax for the CST given at construction.
 * The chained setters only store base, rate, reduction and deferral, in whatever order they are
 * called. Calcular then reads the stored values and changes none of them, so it can run again
 * after a setter replaces one.
 */
#include "fiscal/nfe/uReformaTributariaCalculo.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"

namespace zunfo {

namespace {
Currency R2(double v) { return Currency::FromDouble(RoundABNT(v, 2)); }
}  // namespace

// The trimmed text is compared, so " 200 " selects tcst200, while the error quotes the text as
// received. Construction ends with a real mode or an exception; tcstNone can only come back
// through the public FCST.
TReformaTributariaCalculo::TReformaTributariaCalculo(const QString& aCst) {
    const QString c = aCst.trimmed();
    if (c == QLatin1String("000")) FCST = tcst000;
    else if (c == QLatin1String("200")) FCST = tcst200;
    else if (c == QLatin1String("410")) FCST = tcst410;
    else if (c == QLatin1String("510")) FCST = tcst510;
    else if (c == QLatin1String("515")) FCST = tcst515;
    else throw Exception(QStringLiteral("CST \"%1\" não encontrado").arg(aCst));
}

std::shared_ptr<IReformaTributariaCalculo> TReformaTributariaCalculo::New(const QString& aCst) {
    return std::make_shared<TReformaTributariaCalculo>(aCst);
}

IReformaTributariaCalculo& TReformaTributariaCalculo::BaseCalculo(Currency v) {
    FBaseCalculo = v;
    return *this;
}
IReformaTributariaCalculo& TReformaTributariaCalculo::Aliquota(Currency v) {
    FAliquota = v;
    return *this;
}
IReformaTributariaCalculo& TReformaTributariaCalculo::Reducao(Currency v) {
    FReducao = v;
    return *this;
}
IReformaTributariaCalculo& TReformaTributariaCalculo::Diferimento(Currency v) {
    FPercDiferimento = v;
    return *this;
}

RTCResult TReformaTributariaCalculo::Calcular() {
    RTCResult r;
    const double base = FBaseCalculo.ToDouble();
    const double aliq = FAliquota.ToDouble();
    const double dif = FPercDiferimento.ToDouble();
    auto efetiva = [this, aliq] { return FReducao.IsZero() ? Currency() : R2(aliq * (1 - FReducao.ToDouble())); };
    switch (FCST) {
        case tcst000: r.ValorImposto = R2(base * aliq / 100); break;
        case tcst200:
            // The rate is rounded to two places before it meets the base, so the tax follows the
            // rounded rate: rate 0.11 with reduction 0.6 gives 0.044, kept as 0.04, and a base of
            // 1000 then yields 0.40, not 0.44.
            r.AliqEfetiva = efetiva();
            r.ValorImposto = R2(base * r.AliqEfetiva.ToDouble() / 100);
            break;
        // Nothing is computed for this mode; the result goes back as it was constructed.
        case tcst410: break;
        case tcst510:
            r.ValorDiferimento = R2(base * aliq * dif);
            r.ValorImposto = R2(base * aliq / 100);
            break;
        case tcst515:
            r.AliqEfetiva = efetiva();
            r.ValorDiferimento = R2(base * r.AliqEfetiva.ToDouble() * dif);
            r.ValorImposto = R2(base * r.AliqEfetiva.ToDouble() / 100);
            break;
        case tcstNone: break;
    }
    return r;
}

}  // namespace zunfo
