#pragma once
// Closed sales turned into an NF-e: the list of sales with a receipt number not yet linked to
// any note, the check that fiscal and non-fiscal receipts are not mixed, and the items and
// link rows the ticked sales become, with the rest of the sales' value spread as other
// charges (or, below it, as discount) over the note's items.
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <vector>

namespace zunfo {

class TdmNFeDados;

struct TFiltroVinculoCupom {
    int Opcao = 0;  // 0 "Cliente", 1 "Nº Cupom", 2 "Nº SAT/NFC-e"
    QString Texto;
    QDateTime Inicio, Fim;
};

// What the run needs of the company and the station.
struct TContextoVinculoCupom {
    QString IdNota;
    bool Agrupar = false;  // "AGRUPAR_ITENS"
    bool RTC = false;      // the tax-reform columns are copied from the product
    int CRT = 3;
    double AliquotaSN = 0;
};

class TVinculoCupomVendas {
public:
    TVinculoCupomVendas() = delete;

    // The list, newest first. A text that is not a whole number under the two number options
    // raises before any statement.
    static std::vector<QVariantMap> Pesquisa(TdmNFeDados& aDados, const TFiltroVinculoCupom& f);
    static bool EhFiscal(const QVariantMap& aVenda);
    static bool PossuiCuponsMisturados(const std::vector<QVariantMap>& aSelecionadas);
    static double TotalSelecionado(const std::vector<QVariantMap>& aSelecionadas);

    struct TResultado {
        int QuantidadeItens = 0;
        double TotalItens = 0;
    };
    // Appends the sales' active items to `aItens` (each line's discount as the item's, once)
    // and one link row per sale to `aCupons`, then spreads the difference between what the
    // sales were paid and their items over every item, so the items sum to what was paid.
    // All or nothing: an error leaves both lists as they were and is raised.
    static TResultado Incluir(TdmNFeDados& aDados, const std::vector<QVariantMap>& aSelecionadas,
                              const TContextoVinculoCupom& ctx, std::vector<QVariantMap>& aItens,
                              std::vector<QVariantMap>& aCupons);
    // D spread over the rows, the last row taking the rest to the cent and the taxes following
    // each row's new total: a positive D as other charges in equal shares, a negative one as
    // discount in shares of each row's value. Added to what each row had. A discount above
    // the rows' value raises.
    static void RateiaDiferenca(std::vector<QVariantMap>& aItens, double aDiferenca, double aAliquotaSN, bool aRTC);
};

}  // namespace zunfo
