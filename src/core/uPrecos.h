#pragma once
// Prices and promotions of the main data module (Tdm derives from this): the normal price by
// size and channel, the promotion valid now (weekday and time of this station's clock), the
// product snapshot, the cost of technical sheets and add-on compositions, and the small
// lookups of the product import.
//
// Channel letters: "M" table, "C" tab, "D" delivery, "B" counter, "P" PDV. Size codes: "P",
// "M", "G", "GG", "E", compared exactly. Unless said otherwise a database error shows "ERRO"
// with the message and the answer is 0 or empty.
#include "core/Sistema.Beans.h"

#include <QString>

namespace zunfo {

class TdmPrecos {
public:
    // By size (hall or delivery columns) when the product is sold by size, else mat_008, or on
    // delivery valor_tam_m_delivery. An unknown size or product gives 0.
    static double doCapturaValorProdutoNormal(int aCodigoProduto, const QString& aTamanho, const QString& aCanalVenda);
    // The price and the id of a promotion of the product and size valid now for the channel
    // (today's weekday, start <= now <= end); 0 when none. Another channel letter (or an empty
    // one) counts every channel's promotions. An empty size matches the rows of a
    // product not sold by size ("M" or none). When several match, the first the database returns wins.
    static double doCapturaValorPromocao(int aCodigoProduto, const QString& aTamanho, const QString& aCanalVenda);
    static int doCapturaIdPromocao(int aCodigoProduto, const QString& aTamanho, const QString& aCanalVenda);
    // The promotional price when it is above 0, else the normal price.
    static double doCapturaValorNormalOuPromocao(int aCodigoProduto, const QString& aTamanho,
                                                 const QString& aCanalVenda);
    // The establishment's name of the size; empty for another code.
    static QString doCapturaDescricaoTamanho(const QString& aTamanho);

    // By code when aCodigo is not empty, else by id. The record is left as it was when nothing
    // is found (a product without its unit or category row is not found) and on any error.
    static void ToLoadProduto(const QString& aCodigo, int aId, Sistema::Beans::TProduto& aProduto);
    // Database errors are raised.
    static bool IsCodigoProdutoExiste(const QString& aCodigo);
    static int doCapturaIdCategoria(const QString& aDescricao);
    static int doCapturaIdUnidade(const QString& aDescricao);
    // A new active category of the logged company, numbered under the table's next-code lock.
    // Errors are raised again as "[ERRO AO GRAVAR CATEGORIA] - " + message.
    static void doGravaCategoria(const QString& aDescricao);

    // "I": ingredients (quantity × valor_custo); "P": component products (quantity × (mat_006 +
    // mat_012)); another type 0.
    static double doCalculaCustoComposicaoProduto(const QString& aTipo, int aIdProduto);
    static double doCalculaCustoComposicaoOpcional(const QString& aTipo, int aIdOpcional);
    // The value of a whole sheet (both kinds of line), rounded to cents by RoundABNT: what a
    // product keeps in mat_006 and an optional in valor_custo. Every screen and the recompute
    // use it; database errors are raised, not shown. empresa: the owner's company, whose
    // products the sheet lists.
    enum class TFichaCusto { Produto, Opcional };
    static double CustoFicha(TFichaCusto ficha, int id, int empresa);
    static double doConsultaCustoIngrediente(int aIdIngrediente);
    static double doConsultaCustoProdutoRevenda(int aIdProduto);
};

}  // namespace zunfo
