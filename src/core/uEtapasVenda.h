#pragma once
// Order steps stored with a sale line, and the grouping of equal lines before a table's bill
// or closing (Tdm derives from this).
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>

namespace zunfo {

class TDataSet;

class TdmEtapasVenda {
public:
    static constexpr const char* NotaAgrupado = "AGRUPADO AUTOMATICAMENTE PELO SISTEMA | ";

    // Stores the choices of the step dialog (fields tipo, ordem_item, id_registro,
    // descricao_simples, qtde, valor, tamanho) for line aItem of the logged company's sale:
    // tipo "O" as add-on rows, any other as package rows; all or none. Errors are raised.
    static void doGravaEtapasSelecionadas(int aVenda, int aItem, TDataSet& aCDS);
    // Steps to show for the product: distinct active steps linked to the code that have an
    // offered option (active and exporta_integracao) and are shown where the sale is taken:
    // "D" delivery (exibe_delivery), anything else the dining room (exibe_salao). "ERRO" and 0
    // on a database error.
    static int doCapturaQtdeEtapaProduto(const QString& aCodigoProduto, const QString& fOrigem);
    // An active link of the step to the product code exists. "ERRO" and false on an error.
    static bool IsEtapaJaExisteNoProduto(const QString& aCodigoProduto, int aIdEtapa);
    // Remove the stored package rows of one line, or of the whole sale; add-on rows stay.
    // Errors are raised.
    static void doLimpaEtapasGravadasItem(int aVenda, int aItem);
    static void doLimpaEtapasGravadasVenda(int aVenda);

    // Merges the logged company's sale's equal lines: active lines of quantity 1 or more of the
    // same product and size (no size is a size of its own) become the first of them, with the
    // summed quantity, discount, surcharge and total; the others get status 3 and their note
    // prefixed with NotaAgrupado. Lines of products sold in fractions or by the kilo ("KG",
    // "GR") and split-group lines are never merged. It runs in one transaction that first locks
    // the sale row, so a failure leaves the sale as it was (shown as "ERRO"), and a second run
    // on a grouped sale changes nothing.
    static void doAgrupaItensFechamento(int aIdVenda, QSqlDatabase db = MainDatabase());
};

}  // namespace zunfo
