/*
 * Works out how much of a product can still be sold and words the warning for the user. The
 * figures come from one row of fn_estoque_venda: available is the stock less what open sales hold,
 * tested for the product and then for its linked product. The Tdm lookups go by product code and
 * answer a database error with a neutral value. The EstoqueVenda routines go by product id on the
 * caller's connection and let errors through; TravaProdutos is meant to run first, so that no
 * other sale changes the answer before the line is written.
 */
#include "core/uDisponibilidadeEstoque.h"

#include "core/uDataSet.h"
#include "core/uDecimalText.h"
#include "core/uDm.h"
#include "core/uEstoqueVenda.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo {

namespace {

// Three decimals, a decimal comma and no thousands separator: 1234.5 becomes "1234,500".
QString quantidade(double valor) { return DecimalText::Grouped(valor, 3, QLatin1Char(','), QChar()); }

void acrescenta(QString& texto, const QString& linha) {
    if (!texto.isEmpty()) texto += QStringLiteral("\r\n");
    texto += linha;
}

// The product and its linked product as fn_estoque_venda gives them, and what open sales hold
// of each, in one call: it runs before every line.
void abreEstoque(TQuery& q, int aIdProduto, const QString& aCodigo) {
    // aviso reads these columns by position, so adding or moving one here shifts the Fields
    // indexes it relies on.
    q.SetSQL(QStringLiteral("SELECT estoque, controla, fracionado, unidade, id_vinculado, conversao, em_aberto, "
                            "vinculado, vinculado_descricao, vinculado_estoque, vinculado_controla, "
                            "vinculado_unidade, vinculado_em_aberto FROM fn_estoque_venda(:produto, :codigo, :emp)"));
    q.SetParamsByPosition({aIdProduto, aCodigo, EmpresaLogada()});
    q.Open();
}

// The warnings of a product row of fn_estoque_venda for aQtdePedido more.
QString aviso(TQuery& q, double aQtdePedido) {
    QString texto;
    // A product not found or sold in fractions ends here, so its linked product is not tested
    // either.
    if (q.IsEmpty() || q.Fields(2).AsBoolean()) return texto;
    const double emAbertoProduto = q.Fields(6).AsFloat();
    if (q.Fields(1).AsInteger() == 1) {
        // With 10 in stock and 8 in open sales, 2 are left: asking for 3 warns with "2,000",
        // asking for 2 passes.
        const double disponivel = q.Fields(0).AsFloat() - emAbertoProduto;
        if (disponivel <= 0)
            acrescenta(texto, QStringLiteral("Esse item não possui quantidade em estoque !"));
        else if (disponivel < aQtdePedido)
            acrescenta(texto, QStringLiteral("Esse item possui apenas %1 %2 em estoque !")
                                  .arg(quantidade(disponivel), q.Fields(3).AsString()));
    }
    if (q.Fields(4).AsInteger() <= 0 || q.Fields(7).IsNull() || q.Fields(10).AsInteger() != 1) return texto;
    const double conversao = q.Fields(5).AsFloat();
    const QString descricao = q.Fields(8).AsString();
    // Open sales of the product also use up the linked one, conversao units for each. Linked stock
    // 20, with 4 held directly and 2 of the product open at conversao 6, leaves 20 - (4 + 12) = 4,
    // too little for one more, which needs 6.
    const double disponivel = q.Fields(9).AsFloat() - (q.Fields(12).AsFloat() + emAbertoProduto * conversao);
    if (disponivel <= 0)
        acrescenta(texto, QStringLiteral("Item vinculado \"%1\" não possui quantidade em estoque !").arg(descricao));
    else if (disponivel < aQtdePedido * conversao)
        acrescenta(texto, QStringLiteral("Item vinculado \"%1\" possui apenas %2 %3 em estoque !")
                              .arg(descricao, quantidade(disponivel), q.Fields(11).AsString()));
    return texto;
}

}  // namespace

bool TdmDisponibilidadeEstoque::IsBloqueiaEstoqueNegativo() {
    return IsDmCriado() && dm().FDadosEmpresa.BloqueiaVendaEstoqueNegativo;
}

double TdmDisponibilidadeEstoque::ToQtdeEmAbertoProduto(const QString& aCodigo) {
    try {
        return Postagem::ValorDm(QStringLiteral("SELECT fn_qtde_em_aberto_produto(mat_001, emp_001) FROM materiais "
                                                "WHERE mat_004 = :codigo AND emp_001 = :emp ORDER BY mat_001 LIMIT 1"),
                                 {aCodigo, EmpresaLogada()})
            .toDouble();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        return 0;
    }
}

QString TdmDisponibilidadeEstoque::ToNotificaEstoqueIndisponivel(const QString& aCodigo, double aQtdePedido) {
    try {
        TQuery q;
        abreEstoque(q, 0, aCodigo);
        return aviso(q, aQtdePedido);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        // The same answer as for a product that may be sold, so a failed lookup does not hold up
        // the sale screen.
        return {};
    }
}

QString EstoqueVenda::AvisoIndisponivel(int aIdProduto, double aQtdePedido, QSqlDatabase db) {
    TQuery q(db);
    abreEstoque(q, aIdProduto, QString());
    return aviso(q, aQtdePedido);
}

void EstoqueVenda::TravaProdutos(const QList<int>& aIdsProdutos, QSqlDatabase db) {
    if (aIdsProdutos.isEmpty()) return;
    QVariantList ids;
    for (int id : aIdsProdutos) ids << id;
    // NO KEY UPDATE: the checks wait on each other, while lines that only refer to the product
    // (marketplace orders, which are never refused) go on.
    TQuery q(db);
    // The rows are locked in mat_001 order so that two sales sharing products wait for each other
    // instead of deadlocking. Linked products are locked too, because aviso tests their stock. The
    // locks last until the transaction on db ends, so the caller must have one open.
    q.SetSQL(QStringLiteral("SELECT mat_001 FROM materiais WHERE emp_001 = :emp AND (mat_001 = ANY(CAST(:ids AS integer[])) "
                            "OR mat_001 IN (SELECT id_produto_vinculado FROM materiais WHERE emp_001 = :emp "
                            "AND mat_001 = ANY(CAST(:ids AS integer[])))) ORDER BY mat_001 FOR NO KEY UPDATE"));
    q.SetParam(QStringLiteral("emp"), EmpresaLogada());
    q.SetParam(QStringLiteral("ids"), Postagem::ArrayInteiros(ids));
    q.Open();
}

}  // namespace zunfo
