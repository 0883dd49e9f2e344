#pragma once
// One NF-e item as the editor's item pages hold it, and what is computed from it: the total
// with its expenses, ICMS, PIS, COFINS, the Simples Nacional credit, the transparency tax of
// the IBPT table, the IBS and CBS through the tax-reform calculator, the interstate CFOP, the
// item check, and the row of `nfe_item` it becomes (or comes from).
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace zunfo {

struct TItemNFe {
    QString CodProduto, Descricao, Unidade;  // Unidade: the unit abbreviation (uni_003)
    double Quantidade = 0, VlUnitario = 0, Desconto = 0, Total = 0, SubTotal = 0;
    double LeiTransparencia = 0, Outros = 0, Frete = 0, Seguro = 0;
    QString NCM;       // the code alone (FNCM)
    QString NCMTexto;  // the field: code " - " description
    QString CEST, CFOP, Origem;
    int CodigoICMS = -1;  // CST or CSOSN; -1 none
    int PIS = 0, COFINS = 0;
    double RedBCICMS = 0, BCICMS = 0, AliqICMS = 0, VlICMS = 0;
    double BCPIS = 0, AliqPIS = 0, VlPIS = 0;
    double BCCOFINS = 0, AliqCOFINS = 0, VlCOFINS = 0;
    QString InfAdicional;
    double STBase = 0, STAliquota = 0, STValor = 0, STSubstituto = 0;
    double IPIDevolucao = 0, PercDevolucao = 0;
    QString RefCST, RefCClassTrib;
    double AliqIBSMun = 0, AliqIBSUF = 0, AliqCBS = 0, RedIBS = 0, RedCBS = 0;
    double EfetIBSMun = 0, EfetIBSUF = 0, EfetCBS = 0;
    double VBC = 0, VIBSMun = 0, VIBSUF = 0, VCBS = 0, VIBS = 0, VItem = 0;
    QString GTIN;
    bool NaoIntegraBC = false;  // the product's ref_nao_integra_bc
};

// The IBPT rates of one NCM.
struct TTaxaIBPT {
    double Federal = 0, Estadual = 0, Municipal = 0;
};

class TCalculoItemNFe {
public:
    TCalculoItemNFe() = delete;

    static double R(double v);  // ABNT NBR 5891, 2 decimals

    // The whole recomputation of leaving a value field: total, expenses, ICMS, PIS, COFINS,
    // the reform values (when `aRTC`), and the transparency tax when rates are given.
    static void RecalculaItem(TItemNFe& i, bool aRTC, const std::optional<TTaxaIBPT>& aIBPT);
    static void CalculaDespesas(TItemNFe& i);
    static void CalculaICMS(TItemNFe& i);
    static void CalculaPIS(TItemNFe& i);
    static void CalculaCOFINS(TItemNFe& i);
    // IBS and CBS through the calculator of the item's reform CST. `aRecarregarBase`: the base
    // is quantity × price − discount; otherwise the base typed stays. Raises the calculator's
    // refusal of an unknown CST.
    static void CalcularTagsRTC(TItemNFe& i, bool aRecarregarBase, bool aPodePreencher);
    static double LeiTransparencia(const TTaxaIBPT& t, double aBase);
    static std::optional<TTaxaIBPT> TaxaIBPT(QSqlDatabase db, const QString& aNCM);
    // The consumer CFOP of a product for the header's destination (1 interstate maps
    // 5101, 5102, 5401, 5405).
    static QString CFOPDestino(const QString& aCFOP, int aDestino);
    // The Simples Nacional credit of codes 101 and 201.
    static bool TemCreditoSN(int aCodigoICMS) { return aCodigoICMS == 101 || aCodigoICMS == 201; }

    // The item check: empty when complete; otherwise the whole text to show (the first rule
    // alone, the others with the accountant's warning).
    static QString ErrosPreenchimentoProduto(const TItemNFe& i, int aTipoDocumento, int aDestino);

    // The `nfe_item` columns of the item (without `item`, `id_nota` and `gtin`), with the
    // ICMS zeroed for 40 and 60 and the Simples credit from the company rate.
    static QVariantMap Colunas(const TItemNFe& i, double aAliquotaSN);
    static TItemNFe DeLinha(const QVariantMap& r);
    // A row's taxes recomputed from its own values (after a merge or a change of its values):
    // ICMS, PIS, COFINS on its total, the Simples credit, and the reform values on its base.
    static void RecalculaLinha(QVariantMap& r, double aAliquotaSN, bool aRTC);
    // The row of `aItens` with that product code (case-insensitive); -1 when none.
    static int IndiceProduto(const std::vector<QVariantMap>& aItens, const QString& aCodProduto);
    // The next item number: the last row's + 1.
    static int ProximoItem(const std::vector<QVariantMap>& aItens);
};

}  // namespace zunfo
