#pragma once
// Cost sheets of products (materiais_composicao) and optionals (opcionais_composicao) and the
// ingredients they consume (composicao): the lines with their costs, looking an item up,
// adding (an item already on the sheet has its line replaced) and removing lines, the where-used
// list of an ingredient, the recompute of every sheet, zeroing the ingredients' stock and the
// package-proportion calculator. The cost rule itself is TdmPrecos::CustoFicha. No widgets.
#include "registry/uCadastroUsuarios.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace zunfo::registry {

enum class TDonoFicha { Produto, Opcional };

// One line as the sheet grids show it. Tipo "I" ingredient, "P" product.
struct TLinhaFicha {
    QString Tipo;
    int Codigo = 0;
    QString Descricao;
    double Quantidade = 0;
    QString Unidade;
    double CustoUnitario = 0;
    double CustoTotal = 0;
};

// The item of the search line, before it is added.
struct TItemFicha {
    QString Tipo;
    int Codigo = 0;
    QString Descricao;
    QString Unidade;
    double CustoUnitario = 0;
    double Quantidade = 1;
};

// A sheet that uses an ingredient ("PRODUTO" or "OPCIONAL").
struct TVinculoIngrediente {
    QString Origem;
    int Codigo = 0;
    QString Descricao;
    double QtdeUsada = 0;
    QString Unidade;
    double ValorCusto = 0;
};

class TFichaTecnica {
public:
    TFichaTecnica() = delete;

    static constexpr double kQuantidadeMaxima = 999999;

    // Ingredient lines, then product lines, each by description.
    static QList<TLinhaFicha> Linhas(TDonoFicha dono, int id);
    // The sheet's value (the shared rule, rounded to cents); empresa: the owner's company.
    static double Custo(TDonoFicha dono, int id, int empresa);
    // An ingredient by id_composicao or a product of the logged company by mat_001, with its
    // unit and unit cost (for a product its mat_006), quantity 1; none when the code does not exist.
    static std::optional<TItemFicha> BuscaItem(const QString& tipo, int codigo);
    // The lookup statements of the search button: active ingredients and
    // active products of the company; columns code, item, unit, cost, stock, minimum stock.
    static QString SqlBuscaIngredientes(int empresa);
    static QString SqlBuscaProdutos(int empresa);

    // "Inserir item" refusals in order (each "ALERTA"); idDono 0: the owner is not saved yet;
    // the kind comes from item->Tipo or, without an item, from tipo.
    static std::optional<TRecusa> ValidaInsercao(TDonoFicha dono, int idDono, const std::optional<TItemFicha>& item,
                                                 const QString& tipo, double quantidade);
    // Replaces the owner's line of that item and kind (delete and insert in one transaction).
    static void InsereLinha(TDonoFicha dono, int idDono, int empresa, const QString& tipo, int codigo, double quantidade);
    static void ExcluiLinha(TDonoFicha dono, int idDono, const QString& tipo, int codigo);
    // Writes the sheet's value into the owner's cost column (mat_006 or valor_custo); the new value.
    static double GravaCusto(TDonoFicha dono, int id, int empresa);

    // Every product and optional sheet that uses the ingredient, by origin and description; the
    // products are the ingredient's company's.
    static QList<TVinculoIngrediente> Vinculos(int idComposicao);

    // The recompute of "Atualizar Valores nas Fichas de Composição": first every product of
    // the company with an ingredient line (not those marked online), in id order, then every
    // optional with one, each set to its sheet value; the wait window names the current one
    // and each pauses 250 ms through the clock. An error ends its pass with a danger box "ERRO";
    // true when both passes finished without one.
    static bool RecalculaFichas(int empresa);
    static constexpr int kPausaRecalculo = 250;

    // "Limpar Estoque": the stock of every ingredient of the company to 0; the rows changed.
    static int LimpaEstoque(int empresa);

    // Price per 1000 g or ml of a package of that volume bought for that price (unrounded); a
    // refusal text when the volume or price is not above 0.
    static std::optional<QString> CalculaProporcao(int volume, double valorPago, double& resultado);
};

// Ingredients (composicao) of the ingredient editor.
class TCadastroComposicao {
public:
    TCadastroComposicao() = delete;
    // The values of a new ingredient of the logged company (its code is given at the insert).
    static QVariantMap Novo();
    // The company's active units as "abbreviation - description", with their codes.
    static QList<QPair<int, QString>> Unidades(int empresa);
};

}  // namespace zunfo::registry
