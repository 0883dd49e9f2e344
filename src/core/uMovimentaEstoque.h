#pragma once
// The stock movement engine: every change of stock goes through doMovimentaEstoque. It moves
// the running stock of a product (materiais.mat_016) or an ingredient (composicao.estoque),
// appends the movement row, and for a sale or its cancellation also moves everything that
// leaves stock with the line: the linked product, the package items chosen for the line, the
// product's technical sheet and the compositions of the line's add-ons. A sale then stores
// the line's cost.
//
// One call writes all its rows or none: it runs inside the caller's TTransacao when there is
// one, else in a transaction of its own. Stock may go negative; blocking that is a decision
// of the sale entry. Rows carry the item's company (IdEmpresa, else the logged one of
// SessaoPostagem) and the item's user; only that company's products and ingredients move.
#include "core/Sistema.Beans.h"

#include <QList>
#include <QString>

namespace zunfo {

// Raises on any database error, with the failing step's bracketed prefix in front (nested
// steps outermost first).
void doMovimentaEstoque(const Sistema::Beans::TMovimentacaoItem& aItem);

// The same for many items in one transaction, the way to post a whole sale or its reversal:
// the rows written are those of one doMovimentaEstoque per item in list order, but the lines
// of sales and cancellations are read with a few queries and written with one statement per
// stock table, which locks that table's rows in key order (products, then ingredients) so
// that two stations posting the same products never wait on each other in a circle.
void doMovimentaEstoque(const QList<Sistema::Beans::TMovimentacaoItem>& aItens);
// The same, and every line of the logged company's sale aVendaPaga marked paid (ite_012 'S'),
// in the statement that stores the line costs when one runs, so each line is written once.
void doMovimentaEstoque(const QList<Sistema::Beans::TMovimentacaoItem>& aItens, int aVendaPaga);

// The engine one statement per row, as doMovimentaEstoque writes them. The set-based posting
// falls back on it when one of its statements fails, so an error names its block.
void doMovimentaEstoqueLinhaALinha(const Sistema::Beans::TMovimentacaoItem& aItem);

// Stores the cost of the sale line IdVenda/IdItemVenda: the product's unit cost (mat_006 +
// mat_012) times Qtde, plus its package items and its add-ons.
void doAtualizaCustoItemVenda(const Sistema::Beans::TMovimentacaoItem& aItem);

// The stock readers of the main data module (Tdm derives from this).
class TdmEstoque {
public:
    // True when the product's mtp_001 is 1 in company aIdEmpresa (0: the logged one). A missing
    // product gives false; a database error is shown ("ERRO VERIFICAÇÃO BAIXAR ESTOQUE") and
    // gives false.
    static bool PermiteBaixarEstoque(int aIdProduto, int aIdEmpresa = 0);
    // The stock of the logged company's product by code (when aCodigo is not empty) or by id;
    // 0 when there is no such product. A database error is shown ("ERRO LEITURA ESTOQUE PRODUTO") and gives 0.
    static double ToQtdeEmEstoqueProduto(int aIdMaterial, const QString& aCodigo);
    // The ingredient's stock; a database error is shown ("ERRO LEITURA ESTOQUE INGREDIENTE")
    // and gives 0.
    static double ToQtdeEmEstoqueIngrediente(int aIdIngrediente);
};

}  // namespace zunfo
