#pragma once
// Manual stock movements of one product ("M") or ingredient ("C"): finding the item, the
// reasons list, the movement handed to the shared posting routine and zeroing the stock of a
// company. No widgets; TfrmMovimentoEstoque is its screen.
#include "core/Sistema.Beans.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zunfo::registry {

// An item as the movement screen shows it.
struct TItemEstoque {
    int Id = 0;        // mat_001 or id_composicao
    QString Codigo;    // product code (mat_004) or the ingredient's id as text
    QString Descricao;
    double Estoque = 0;
    double Custo = 0;
};

// What the user typed for one movement.
struct TMovimentoManual {
    QString TipoItem = QStringLiteral("M");  // "M" product, "C" ingredient
    int IdItem = 0;
    bool Entrada = true;
    double Qtde = 0;
    double Custo = 0;       // taken only for an entry above 0
    int IdFornecedor = 0;   // 0: none
    QString Motivo;
    int IdUsuario = 0;
};

class TMovimentoEstoque {
public:
    TMovimentoEstoque() = delete;

    // The item of a caller (editor, list) by id in the logged company; none when missing.
    static std::optional<TItemEstoque> LeItem(const QString& tipoItem, int id);
    // The item typed in the code box, of the logged company: a product by code or GTIN, an
    // ingredient by its id.
    static std::optional<TItemEstoque> BuscaItem(const QString& tipoItem, const QString& texto);
    // Names of the active reasons of kind "TODOS" or "ESTOQUE", by name.
    static QStringList Motivos();

    // The refusal of "Confirma" (title "ALERTA"), or none.
    static std::optional<QString> Valida(const TMovimentoManual& m);
    // The record the posting routine receives.
    static Sistema::Beans::TMovimentacaoItem Movimento(const TMovimentoManual& m);
    // Validates and posts through doMovimentaEstoque: stock, movement row and cost in one
    // transaction. A refusal raises zunfo::Exception with its text and writes nothing.
    static void Posta(const TMovimentoManual& m);

    // Sets the stock of every product ("M") or ingredient ("C") of the company to 0, writing
    // no movement rows; the rows changed.
    static int LimpaEstoque(const QString& tipoItem, int empresa);

    // The lookups of the screen (select without WHERE, then the condition).
    static QString SqlBuscaProduto();
    static QString FiltroBuscaProduto(int empresa);
    static QString SqlBuscaIngrediente();
    static QString FiltroBuscaIngrediente(int empresa);
};

}  // namespace zunfo::registry
