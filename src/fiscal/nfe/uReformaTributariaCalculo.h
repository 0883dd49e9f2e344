#pragma once
// The IBS/CBS calculator of the five tax-reform CST modes the system handles, shared by the
// consumer and the model-55 invoices.
#include "core/uCurrency.h"

#include <QString>
#include <memory>

namespace zunfo {

enum class TCstRTC { tcstNone, tcst000, tcst200, tcst410, tcst510, tcst515 };
using enum TCstRTC;

struct RTCResult {
    Currency AliqEfetiva;
    Currency ValorDiferimento;
    Currency ValorImposto;
};

class IReformaTributariaCalculo {
public:
    virtual ~IReformaTributariaCalculo() = default;
    virtual IReformaTributariaCalculo& BaseCalculo(Currency aValor) = 0;
    virtual IReformaTributariaCalculo& Aliquota(Currency aValor) = 0;
    // A fraction of the rate: 0.6 is a 60 % reduction.
    virtual IReformaTributariaCalculo& Reducao(Currency aValor) = 0;
    virtual IReformaTributariaCalculo& Diferimento(Currency aValor) = 0;
    virtual RTCResult Calcular() = 0;
};

class TReformaTributariaCalculo : public IReformaTributariaCalculo {
public:
    // "000", "200", "410", "510", "515" (blanks around allowed); anything else raises
    // "CST "<text>" não encontrado".
    explicit TReformaTributariaCalculo(const QString& aCst);
    static std::shared_ptr<IReformaTributariaCalculo> New(const QString& aCst);

    IReformaTributariaCalculo& BaseCalculo(Currency aValor) override;
    IReformaTributariaCalculo& Aliquota(Currency aValor) override;
    IReformaTributariaCalculo& Reducao(Currency aValor) override;
    IReformaTributariaCalculo& Diferimento(Currency aValor) override;
    RTCResult Calcular() override;

    TCstRTC FCST = tcstNone;
    Currency FBaseCalculo, FAliquota, FPercDiferimento, FReducao;
};

}  // namespace zunfo
