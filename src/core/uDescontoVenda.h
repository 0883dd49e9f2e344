#pragma once
// Decisions the sale screens and checkouts take before an action (Tdm derives from this):
// whether a discount needs a supervisor, and the head-count, join, transfer and zero-price
// switches of tables ("M", section "MESA") and tabs (any other channel, section "COMANDA").
// The switches read as false when missing; none of these raises.
#include <QString>

namespace zunfo {

class TdmDescontoVenda {
public:
    static constexpr const char* PermissaoDesconto = "b_permite_desconto";
    static constexpr const char* TituloDesconto = "Para desconto é necessário\r\nUSUÁRIO e SENHA !";

    // The percentage any user may give without authorisation (the company's).
    static int ToPorcentagemDesconto();
    // Discounts are controlled (the company's ControlaDesconto).
    static bool IsSolictaSenhaDesconto();
    // Controlled and no free percentage: every discount asks for a supervisor.
    static bool IsSolicitaSenhaDescontoGeral();
    // A discount of 0, or one of at most the free percentage of the total (exact in cents: 10.00
    // of 100.00 passes at 10 %, 10.01 does not; any discount on a total of 0 does not).
    static bool IsPorcentagemDescontoPermitido(double aValorTotal, double aValorDesconto);
    // True for a discount that needs no authorisation; otherwise the supervisor prompt for the
    // discount right, whose confirming user comes back in aIdUsuario. Refused: false and 0.
    static bool IsDescontoAutorizado(double aValorTotal, double aValorDesconto, int& aIdUsuario);

    static bool IsSolicitaQtdePessoas(const QString& aCanal);        // "SOLICITA_QTDE_PESSOAS"
    static bool IsSolicitaSenhaAgrupamento(const QString& aCanal);   // "EXIGIR_SENHA_AGRUPAMENTO"
    static bool IsPermiteValorZero(const QString& aCanal);           // "PERMITE_VALOR_ZERADO"
    // Tables: "CKEXIGIRSENHATRANSFMESA" of CONF/CONFIGURACAO.XML; others: "COMANDA" /
    // "EXIGIR_SENHA_TRANSFERENCIA" of Config.ini.
    static bool IsSolicitaSenhaTransferencia(const QString& aCanal);
};

}  // namespace zunfo
