#pragma once
// Raising the prices or costs of many products at once by a percentage: the list of a filter
// with the current and new values, rows corrected by hand, and the ticked rows written in one
// transaction after a validation pass over all of them.
#include <QList>
#include <QString>

#include <optional>

namespace zunfo::registry {

enum class TTipoReajuste {
    PrecoVenda,            // "Preço de venda"
    PrecoVendaPrazo,       // "Preço de venda a prazo"
    PrecoCusto,            // "Preço de custo"
    VendaBaseCusto,        // "Preço de venda com base no preço de custo"
    PrazoBaseCusto,        // "Preço de venda a prazo com base no preço de custo"
    CustoMantendoMargem,   // "Preço de custo mantendo margem para venda"
};

struct TLinhaReajuste {
    bool Marcado = true;
    int Id = 0;
    int Empresa = 0;
    QString Codigo;
    QString Descricao;
    double Custo = 0, Venda = 0, Prazo = 0, Delivery = 0, Margem = 0;
    QString TamanhoPadrao;  // the size whose price follows the sale price ("P", "M", ...; empty: M)
    double NovoCusto = 0, NovoVenda = 0, NovoPrazo = 0, NovoDelivery = 0;
};

struct TFiltroReajuste {
    QString Codigo;      // empty: every product
    int Categoria = -1;  // -1: "(TODAS)"
    bool SomenteAtivos = true;
    TTipoReajuste Tipo = TTipoReajuste::PrecoVenda;
    double Percentual = 0;  // 0 to 1000
};

class TReajustePreco {
public:
    TReajustePreco() = delete;
    static QStringList NomesTipos();
    // The new values of the row by the type; values computed by the factor are rounded to the cent.
    static void Calcula(TLinhaReajuste& l, TTipoReajuste tipo, double percentual);
    // The company's products of the filter, by description, every row ticked and computed.
    static QList<TLinhaReajuste> Carrega(const TFiltroReajuste& f, int empresa);
    // The description of the company's product with that code; none when there is no such product.
    static std::optional<QString> DescricaoProduto(const QString& codigo, int empresa);
    // The first refusal of a confirmation ("ALERTA"), before anything is written; no list: none loaded.
    static std::optional<QString> Valida(const QList<TLinhaReajuste>* linhas, TTipoReajuste tipo);
    // Writes every ticked row in one transaction, each only in the price columns whose new value
    // differs from the one loaded (the kind's own, or one corrected by hand), with the margin;
    // a new sale price goes to the default size's price too, as the product's registration
    // does. The number of rows written.
    static int Grava(const QList<TLinhaReajuste>& linhas, int empresa);
};

}  // namespace zunfo::registry
