#pragma once
// The purchase history of one product or ingredient: its stock entries in a period (reversals
// left out), optionally of one supplier and above a cost floor, and the lowest, highest and
// average unit cost of the same entries. No widgets; TfrmHistoricoEntradas is its screen.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace zunfo::registry {

struct TFiltroHistorico {
    int IdItem = 0;
    QString Tipo;          // "P" product, "I" ingredient
    QDate Inicio, Fim;     // both days included
    int IdFornecedor = -1; // -1: every supplier
    bool SomenteComCusto = true;  // only entries whose cost is above 0
};

struct TMetricaHistorico {
    double Menor = 0, Maior = 0, Media = 0;
};

struct TFornecedorHistorico {
    int Id = -1;  // -1 for "(TODOS)"
    QString Nome;
};

class THistoricoEntradas {
public:
    THistoricoEntradas() = delete;

    // The refusal of "Pesquisar" (title "ERRO"), or none.
    static std::optional<QString> Valida(const TFiltroHistorico& f);
    // The entries query (columns tipo, data, custo, id_material, produto, quantidade, und,
    // observacao, nota, fornecedor, id_fornecedor; newest first) and its values in order.
    static QString SqlEntradas();
    // The metrics query (menor, maior, media) over the same entries.
    static QString SqlMetrica();
    static QVariantList Parametros(const TFiltroHistorico& f);
    // None when there is no entry.
    static std::optional<TMetricaHistorico> Metrica(const TFiltroHistorico& f);
    // "(TODOS)" first, then every supplier of the company by name.
    static QList<TFornecedorHistorico> Fornecedores();
};

}  // namespace zunfo::registry
