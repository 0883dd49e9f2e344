/*
 * Moves product and ingredient stock for sales, cancellations and stock operations, and records
 * every movement with the position it leaves. doMovimentaEstoque splits its list into runs of sale
 * lines, which TPostagemConjunto posts with a few set-based statements, and other items, which are
 * posted one at a time between the runs. A run that fails is undone to a savepoint and posted
 * again line by line. Both routes derive the same movements in the same order: sold product,
 * linked product, package products, the product's sheet, add-ons. A change to one route's rules
 * therefore has to be made in the other as well.
 */
#include "core/uMovimentaEstoque.h"

#include "core/Dialog.Sistema.h"
#include "core/Helper.Log.h"
#include "core/uDm.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

#include <QHash>
#include <QMap>
#include <compare>
#include <QSet>
#include <functional>

namespace zunfo {

using Postagem::Abre;
using Postagem::ComPrefixo;
using Postagem::Executa;
using Postagem::NuloSeZero;
using Sistema::Beans::TItemMovimentado;
using Sistema::Beans::TMovimentacao;
using Sistema::Beans::TMovimentacaoItem;
using Sistema::Beans::TOrigemMovimento;

namespace {

// Any type other than tmvEntrada counts as an exit.
bool isEntrada(const TMovimentacaoItem& i) { return i.TipoMovimentacao == TMovimentacao::tmvEntrada; }
// Placed in the SQL as the operator before a bound quantity, so Qtde is a magnitude: a negative
// one would turn the direction around.
QString sinal(const TMovimentacaoItem& i) { return isEntrada(i) ? QStringLiteral("+") : QStringLiteral("-"); }
bool isVendaOuCancelamento(const TMovimentacaoItem& i) { return i.OrigemMovimento != TOrigemMovimento::tomEstoque; }
// Derived movements say "BAIXA" for a sale and "ESTORNA" for its cancellation.
QString verbo(const TMovimentacaoItem& i) {
    return i.OrigemMovimento == TOrigemMovimento::tomVenda ? QStringLiteral("BAIXA") : QStringLiteral("ESTORNA");
}
// Text that is not a number becomes 0, which matches no line unless one is numbered 0; " 3 "
// becomes 3.
QVariant linhaVenda(const TMovimentacaoItem& i) { return i.IdItemVenda.trimmed().toInt(); }
// Sale numbers and product keys repeat across companies: every read or write of a line's cost
// is scoped by it.
int empresaDe(const TMovimentacaoItem& i) { return i.IdEmpresa > 0 ? i.IdEmpresa : EmpresaLogada(); }

// ---- blocks ----

// Returns the product's stock after the movement (0 when the row is missing). Sales and their
// cancellations move conversao stock units per sold unit.
double ajustaEstoqueMaterial(const TMovimentacaoItem& item) {
    return ComPrefixo(QStringLiteral("[ERRO AJUSTE ESTOQUE MATERIAL] "), [&] {
        // With conversao 12, selling 2 takes 24 from mat_016, while a stock operation of 2 takes
        // 2, its quantity being in stock units already. A null conversao counts as 1.
        const QString quantidade = isVendaOuCancelamento(item) ? QStringLiteral("(:qtde * COALESCE(conversao, 1.000))")
                                                                : QStringLiteral(":qtde");
        TQuery q;
        // One UPDATE with RETURNING both changes the stock and reads the result, so no other
        // posting can slip in between a read and a write. It is opened as a query because it
        // returns a row. The values follow the order in which the placeholders appear.
        Abre(q,
             QStringLiteral("UPDATE materiais SET mat_016 = coalesce(mat_016, 0.00) %1 %2, online = false "
                            "WHERE mat_001 = :produto AND emp_001 = :empresa RETURNING coalesce(mat_016, 0)")
                 .arg(sinal(item), quantidade),
             {item.Qtde, item.IdProduto, empresaDe(item)});
        return q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
    });
}

// The ingredient counterpart. There is no conversao here: the quantity is applied as it stands,
// for sales too.
double ajustaEstoqueIngrediente(const TMovimentacaoItem& item) {
    return ComPrefixo(QStringLiteral("[ERRO AJUSTE ESTOQUE INGREDIENTE] "), [&] {
        TQuery q;
        Abre(q,
             QStringLiteral("UPDATE composicao SET estoque = COALESCE(estoque, 0.00) %1 :qtde "
                            "WHERE id_composicao = :ingrediente AND id_empresa = :empresa "
                            "RETURNING COALESCE(estoque, 0)")
                 .arg(sinal(item)),
             {item.Qtde, item.IdProduto, empresaDe(item)});
        // No such ingredient in this company: the caller still inserts its movement, with position
        // 0.
        return q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
    });
}

// posicao must be the stock after this movement. quantidade keeps the quantity of the sale, before
// conversao: with conversao 12, a sale of 2 is recorded as 2 although the position fell by 24.
void insereMovimentoVendaMaterial(const TMovimentacaoItem& item, double posicao) {
    ComPrefixo(QStringLiteral("[ERRO MOVIMENTO VENDA MATERIAL] "), [&] {
        Executa(QStringLiteral("INSERT INTO movimentoestoque (id_empresa, id_material, quantidade, id_usuario, "
                               "observacao, tipo_movimento, data, id_venda, id_vendaitem, vinculado, posicao_estoque) "
                               "VALUES (:empresa, :produto, :qtde, :usuario, sp_strtobytea(:observacao), :tipo, "
                               "localtimestamp, :venda, :item, :vinculado, :posicao)"),
                {empresaDe(item), item.IdProduto, item.Qtde, item.IdUsuario, item.Observacao,
                 item.StrTipoMovimentacao, NuloSeZero(item.IdVenda), linhaVenda(item), item.ItemVinculado, posicao});
    });
}

// The form for stock operations: it carries cost, invoice and supplier where the sale form carries
// the sale and its line.
void insereMovimentoEstoqueMaterial(const TMovimentacaoItem& item, double posicao) {
    ComPrefixo(QStringLiteral("[ERRO MOVIMENTAÇÃO MATERIAL] "), [&] {
        Executa(QStringLiteral("INSERT INTO movimentoestoque (id_empresa, id_material, quantidade, id_usuario, "
                               "observacao, tipo_movimento, data, vinculado, valor_custo, nota, id_fornecedor, "
                               "posicao_estoque) "
                               "VALUES (:empresa, :produto, :qtde, :usuario, sp_strtobytea(:observacao), :tipo, "
                               "localtimestamp, :vinculado, :custo, :nota, :fornecedor, :posicao)"),
                {empresaDe(item), item.IdProduto, item.Qtde, item.IdUsuario, item.Observacao,
                 item.StrTipoMovimentacao, item.ItemVinculado, item.ValorCusto, item.NumeroNota,
                 NuloSeZero(item.IdFornecedor), posicao});
    });
}

// Here observacao is written as plain text, while movimentoestoque takes it through sp_strtobytea;
// the two tables' statements cannot be exchanged. The cost stored is the item's ValorCusto, which
// stays at its default for ingredients of a product's sheet and is filled for those of add-ons.
void insereMovimentoVendaIngrediente(const TMovimentacaoItem& item, double posicao) {
    ComPrefixo(QStringLiteral("[ERRO MOVIMENTO VENDA INGREDIENTE] "), [&] {
        Executa(QStringLiteral("INSERT INTO movimento_estoque_composicao (id_empresa, id_composicao, quantidade, "
                               "id_usuario, observacao, tipo_movimento, data, id_venda, id_vendaitem, "
                               "posicao_estoque, valor_custo) "
                               "VALUES (:empresa, :ingrediente, :qtde, :usuario, :observacao, :tipo, localtimestamp, "
                               ":venda, :item, :posicao, :custo)"),
                {empresaDe(item), item.IdProduto, item.Qtde, item.IdUsuario, item.Observacao,
                 item.StrTipoMovimentacao, NuloSeZero(item.IdVenda), linhaVenda(item), posicao, item.ValorCusto});
    });
}

void insereMovimentoEstoqueIngrediente(const TMovimentacaoItem& item, double posicao) {
    ComPrefixo(QStringLiteral("[ERRO MOVIMENTO ESTOQUE INGREDIENTE] "), [&] {
        Executa(QStringLiteral("INSERT INTO movimento_estoque_composicao (id_empresa, id_composicao, quantidade, "
                               "id_usuario, observacao, tipo_movimento, data, valor_custo, nota, id_fornecedor, "
                               "posicao_estoque) "
                               "VALUES (:empresa, :ingrediente, :qtde, :usuario, :observacao, :tipo, localtimestamp, "
                               ":custo, :nota, :fornecedor, :posicao)"),
                {empresaDe(item), item.IdProduto, item.Qtde, item.IdUsuario, item.Observacao,
                 item.StrTipoMovimentacao, item.ValorCusto, item.NumeroNota, NuloSeZero(item.IdFornecedor),
                 posicao});
    });
}

// Replaces mat_012 outright, with no averaging against the earlier cost. Later sales read this
// value when doAtualizaCustoItemVenda works out the cost of their lines.
void atualizaCustoMaterial(const TMovimentacaoItem& item) {
    ComPrefixo(QStringLiteral("[ERRO VALOR CUSTO MATERIAL] "), [&] {
        Executa(QStringLiteral("UPDATE materiais SET mat_012 = :valor WHERE mat_001 = :produto AND emp_001 = :empresa"),
                {item.ValorCusto, item.IdProduto, empresaDe(item)});
    });
}

// Overwrites the unit cost that custoUnitarioIngrediente later multiplies by the quantity an
// add-on consumes.
void atualizaCustoIngrediente(const TMovimentacaoItem& item) {
    ComPrefixo(QStringLiteral("[ERRO VALOR CUSTO INGREDIENTE] "), [&] {
        Executa(QStringLiteral("UPDATE composicao SET valor_custo = :valor WHERE id_composicao = :composicao "
                               "AND id_empresa = :empresa"),
                {item.ValorCusto, item.IdProduto, empresaDe(item)});
    });
}

// ---- postings of a sale or cancellation ----

void postaMaterial(const TMovimentacaoItem& item) { insereMovimentoVendaMaterial(item, ajustaEstoqueMaterial(item)); }
// The stock is adjusted while the argument is evaluated, hence before the insert, and the value
// returned becomes the recorded position. postaMaterial relies on the same order.
void postaIngrediente(const TMovimentacaoItem& item) {
    insereMovimentoVendaIngrediente(item, ajustaEstoqueIngrediente(item));
}

// A movement derived from `origem`: same direction, user, sale, line and origin; no invoice.
TMovimentacaoItem derivado(const TMovimentacaoItem& origem, TItemMovimentado tipo, int id, double qtde,
                           const QString& observacao) {
    // ValorCusto, NumeroNota and IdFornecedor are not copied: the source's cost and invoice
    // describe the source, not what it drags along.
    TMovimentacaoItem d;
    d.IdProduto = id;
    d.Qtde = qtde;
    // The direction is inherited, so the cancellation of a sale returns each component the same
    // way the sale took it out.
    d.TipoMovimentacao = origem.TipoMovimentacao;
    d.StrTipoMovimentacao = origem.StrTipoMovimentacao;
    d.TipoItemMovimentacao = tipo;
    d.Observacao = observacao;
    d.IdUsuario = origem.IdUsuario;
    d.IdVenda = origem.IdVenda;
    d.IdItemVenda = origem.IdItemVenda;
    d.IdEmpresa = origem.IdEmpresa;
    d.OrigemMovimento = origem.OrigemMovimento;
    // Marks a product that moved because of another one. Ingredients get 0, and their movement
    // table receives no such column.
    d.ItemVinculado = tipo == TItemMovimentado::tmiMaterial ? 1 : 0;
    return d;
}

// For a sale, marca "F.T. PRODUTO", id 15 and "PRODUTO" give "[F.T. PRODUTO 15] BAIXA PRODUTO";
// for its cancellation the verb is ESTORNA.
QString nota(const char* marca, int id, const TMovimentacaoItem& origem, const char* oque) {
    return QStringLiteral("[%1 %2] %3 %4").arg(QLatin1String(marca)).arg(id).arg(verbo(origem), QLatin1String(oque));
}

const QString kPrefixoIngredientes = QStringLiteral("[ERRO AJUSTE ESTOQUE INGREDIENTES COMPOSIÇÃO] ");
const QString kPrefixoProdutos = QStringLiteral("[ERRO AJUSTE ESTOQUE PRODUTOS COMPOSIÇÃO] ");
const QString kPrefixoOpcionais = QStringLiteral("[ERRO AJUSTE ESTOQUE OPCIONAIS COMPOSIÇÃO] ");

// One row of a technical sheet: "I" an ingredient, "P" a component product, with the quantity
// per unit. Fator is how many units of the source move (the source movement's quantity, or
// how many of an add-on the line carries); IdNota the source named in the note.
struct TLinhaComposicao {
    // Rows are built by position in leComposicao, leLinhas and leProdutos, so the order of these
    // members must not change without them. leProdutos leaves the last two at 0 for fichaDe to
    // fill in.
    bool Ingrediente;
    double Quantidade;
    int IdComposicao;
    int IdNota = 0;
    double Fator = 0;
};

double custoUnitarioIngrediente(int id, int empresa) {
    return ComPrefixo(QStringLiteral("[ERRO CONSULTAR CUSTO INGREDIENTE] "), [&] {
        const QVariant v = Postagem::Valor(
            QStringLiteral("SELECT coalesce(valor_custo, 0) FROM composicao WHERE id_composicao = :id "
                           "AND id_empresa = :empresa"),
            {id, empresa});
        // An ingredient that is not registered in the company costs 0 and does not stop the
        // posting.
        return v.isValid() ? v.toDouble() : 0.0;
    });
}

// Reads the rows in the order stored (each sheet is read once); without the columns
// id_opcional and qtde_opcional the rows take `idNota` and `fator`.
QList<TLinhaComposicao> leComposicao(const QString& sql, const QVariantList& valores, int idNota = 0,
                                     double fator = 0) {
    // The whole result is copied into a list before anything is posted, so the ingredient pass and
    // the product pass of postaComposicao go over the same rows.
    TQuery q;
    Abre(q, sql, valores);
    // Looked up once, before the loop. A null pointer means the query has no such column, as with
    // a product's sheet, where all rows share the source and the factor given by the caller.
    TField* opcional = q.FindField(QStringLiteral("id_opcional"));
    TField* qtdeOpcional = q.FindField(QStringLiteral("qtde_opcional"));
    QList<TLinhaComposicao> linhas;
    // Any tipo other than "I" is taken as a product, so the queries passed here have to restrict
    // it to 'I' and 'P'.
    for (q.First(); !q.Eof(); q.Next())
        linhas.append({q.FieldByName(QStringLiteral("tipo")).AsString() == QLatin1String("I"),
                       q.FieldByName(QStringLiteral("quantidade")).AsFloat(),
                       q.FieldByName(QStringLiteral("id_composicao")).AsInteger(),
                       opcional ? opcional->AsInteger() : idNota, qtdeOpcional ? qtdeOpcional->AsFloat() : fator});
    return linhas;
}

// Posts the ingredients of a composition, then its products, each product followed by
// `depoisDoProduto`. The notes read "[<marca> <IdNota>] BAIXA|ESTORNA INGREDIENTE|PRODUTO".
void postaComposicao(const TMovimentacaoItem& origem, const QList<TLinhaComposicao>& linhas, const char* marca,
                     const QString& prefixoIngredientes, const QString& prefixoProdutos, bool custoIngrediente,
                     const std::function<void(const TMovimentacaoItem&)>& depoisDoProduto) {
    // Two passes over the same rows: with P7, I3, P8, I4 in the sheet the postings are I3, I4,
    // then P7 with what follows it, then P8. The passes are separate blocks because a failure in
    // each carries its own prefix.
    ComPrefixo(prefixoIngredientes, [&] {
        for (const TLinhaComposicao& l : linhas) {
            if (!l.Ingrediente) continue;
            // Fator is the number of source units and Quantidade the amount per unit: 3 sold with
            // 0.2 each moves 0.6.
            TMovimentacaoItem d = derivado(origem, TItemMovimentado::tmiIngrediente, l.IdComposicao,
                                           l.Fator * l.Quantidade, nota(marca, l.IdNota, origem, "INGREDIENTE"));
            // The movement's cost is for the whole quantity, not per unit: a unit cost of 10.00
            // and 0.6 moved give 6.00.
            if (custoIngrediente) d.ValorCusto = custoUnitarioIngrediente(l.IdComposicao, empresaDe(origem)) * d.Qtde;
            postaIngrediente(d);
        }
    });
    ComPrefixo(prefixoProdutos, [&] {
        for (const TLinhaComposicao& l : linhas) {
            if (l.Ingrediente) continue;
            const TMovimentacaoItem d = derivado(origem, TItemMovimentado::tmiMaterial, l.IdComposicao,
                                                 l.Fator * l.Quantidade, nota(marca, l.IdNota, origem, "PRODUTO"));
            // As a sale movement, the component's quantity is further multiplied by that
            // component's own conversao when its stock is changed.
            postaMaterial(d);
            // Called after the product is posted, so the movements of its sheet follow its own in
            // the table.
            depoisDoProduto(d);
        }
    });
}

// The product's sheet: its ingredients, then its products. At depth 0 each component product
// expands its own sheet once (at depth 1, which expands no further).
void ficha(const TMovimentacaoItem& origem, int profundidade) {
    // Every row of the sheet takes the source product as the note's id and the source's quantity
    // as its factor. A product without a sheet gives an empty list, and nothing is posted.
    const QList<TLinhaComposicao> linhas = ComPrefixo(kPrefixoIngredientes, [&] {
        return leComposicao(QStringLiteral("SELECT tipo, quantidade, id_composicao FROM materiais_composicao "
                                           "WHERE id_material = :id AND id_empresa = :empresa AND tipo IN ('I', 'P') "
                                           "ORDER BY id"),
                            {origem.IdProduto, empresaDe(origem)}, origem.IdProduto, origem.Qtde);
    });
    postaComposicao(origem, linhas, "F.T. PRODUTO", kPrefixoIngredientes, kPrefixoProdutos, false,
                    [profundidade](const TMovimentacaoItem& d) {
                        // If A contains B, B contains C and C contains D, selling A moves B and C
                        // but not D. The fixed depth also ends the expansion when sheets refer to
                        // each other.
                        if (profundidade == 0) ficha(d, 1);
                    });
}

// The sheet of a derived product, expanded once more.
void expandeFicha(const TMovimentacaoItem& produto) { ficha(produto, 1); }

void produtoVinculado(const TMovimentacaoItem& origem) {
    ComPrefixo(QStringLiteral("[ERRO AJUSTE ESTOQUE ITEM VINCULADO] "), [&] {
        TQuery q;
        Abre(q,
             QStringLiteral("SELECT COALESCE(id_produto_vinculado, 0), COALESCE(qtde_conversao_vinculado, 0.000) "
                            "FROM materiais WHERE mat_001 = :produto AND emp_001 = :empresa"),
             {origem.IdProduto, empresaDe(origem)});
        if (q.IsEmpty()) return;
        const int vinculado = q.Fields(0).AsInteger();
        const double conversao = q.Fields(1).AsFloat();
        // A link counts only with a product id and a positive factor; nulls were turned into 0 by
        // the query and end here.
        if (vinculado <= 0 || conversao <= 0) return;
        // With a factor of 0.5, selling 4 moves 2 of the linked product, before that product's own
        // conversao is applied.
        const TMovimentacaoItem d = derivado(origem, TItemMovimentado::tmiMaterial, vinculado, conversao * origem.Qtde,
                                             nota("PRODUTO VINCULADO", origem.IdProduto, origem, "PRODUTO"));
        postaMaterial(d);
        // The linked product's sheet is opened at depth 1, so its components move but their own
        // sheets do not.
        expandeFicha(d);
    });
}

// The line's package products, each (product, code, quantity) once.
const char* const kSqlPacote =
    "SELECT DISTINCT m.mat_001, p.id_registro, p.quantidade, m.mat_006, m.mat_012 "
    "FROM vendaitem_pacote p JOIN materiais m ON m.mat_004 = CAST(p.id_registro AS varchar(20)) "
    "AND m.emp_001 = :empresa "
    "WHERE p.tipo = 'P' AND p.id_venda = :venda AND p.id_empresa = :empresa AND p.id_item = :item "
    "ORDER BY m.mat_001, p.id_registro, p.quantidade";

void itensPacote(const TMovimentacaoItem& origem) {
    ComPrefixo(QStringLiteral("[ERRO AJUSTE ESTOQUE ITENS PACOTE] "), [&] {
        TQuery q;
        // :empresa appears twice in the statement but takes a single value, so the list holds one
        // value for each distinct name, in order of first appearance.
        Abre(q, QString::fromLatin1(kSqlPacote), {empresaDe(origem), origem.IdVenda, linhaVenda(origem)});
        for (q.First(); !q.Eof(); q.Next()) {
            // The fields are read by position from kSqlPacote: 0 is the product and 2 the
            // quantity. That quantity is used as stored in the package row and is not multiplied
            // by the line's Qtde.
            const TMovimentacaoItem d = derivado(origem, TItemMovimentado::tmiMaterial, q.Fields(0).AsInteger(),
                                                 q.Fields(2).AsFloat(),
                                                 nota("PRODUTO PACOTE", origem.IdProduto, origem, "PRODUTO"));
            postaMaterial(d);
            expandeFicha(d);
        }
    });
}

// The compositions of the line's add-ons: their ingredients (with the ingredient's cost), then
// their products, each product's sheet expanded. An add-on without a quantity of its own
// counts as many as the line.
void opcionais(const TMovimentacaoItem& origem) {
    // The query returns one row per add-on and composition entry, with its own id_opcional and
    // qtde_opcional, so each row carries its own factor and note. An add-on without a quantity on
    // a line of 2, with 0.05 per unit, moves 0.1.
    const QList<TLinhaComposicao> linhas = ComPrefixo(kPrefixoOpcionais, [&] {
        return leComposicao(
            QStringLiteral("SELECT o.id_opcional, CASE WHEN o.quantidade > 0 THEN o.quantidade ELSE i.ite_002 END "
                           "AS qtde_opcional, c.tipo, c.quantidade, c.id_composicao FROM vendaitemopcional o "
                           "JOIN vendaitem i ON i.emp_001 = o.id_empresa AND i.ven_001 = o.id_venda "
                           "AND i.ite_001 = o.id_vendaitem "
                           "JOIN opcionais_composicao c ON c.id_opcional = o.id_opcional AND c.tipo IN ('I', 'P') "
                           "WHERE o.id_empresa = :empresa AND o.id_venda = :venda AND o.id_vendaitem = :item "
                           "ORDER BY o.id, c.id"),
            {empresaDe(origem), origem.IdVenda, linhaVenda(origem)});
    });
    // The true asks for the ingredient's cost on each movement, which a product's own sheet does
    // not record. Both passes share one prefix.
    postaComposicao(origem, linhas, "F.T. OPCIONAL", kPrefixoOpcionais, kPrefixoOpcionais, true, expandeFicha);
}

// Runs a query for a single number inside a prefixed block. No row gives 0, so a part of the cost
// that does not exist adds nothing.
double valorUnico(const QString& prefixo, const QString& sql, const QVariantList& valores) {
    return ComPrefixo(prefixo, [&] {
        const QVariant v = Postagem::Valor(sql, valores);
        return v.isValid() ? v.toDouble() : 0.0;
    });
}

}  // namespace

// Stores the cost of the whole line, not of one unit: product plus package plus add-ons, each 0
// when absent. leLinhas computes the same three parts inside its query, so a change of formula
// belongs in both places.
void doAtualizaCustoItemVenda(const TMovimentacaoItem& aItem) {
    TTransacaoPostagem transacao;
    const QVariant linha = linhaVenda(aItem);
    const int empresa = empresaDe(aItem);
    // With mat_006 at 1.50, mat_012 at 4.00 and 3 sold, this part is 16.50.
    const double produto =
        valorUnico(QStringLiteral("[ERRO CÁLCULO CUSTO DO PRODUTO] "),
                   QStringLiteral("SELECT (COALESCE(mat_006, 0) + COALESCE(mat_012, 0)) * :qtde FROM materiais "
                                  "WHERE mat_001 = :produto AND emp_001 = :empresa"),
                   {aItem.Qtde, aItem.IdProduto, empresa});
    // Wraps the statement itensPacote reads, so the rows that are costed are the rows that move.
    // The two cost columns at the end of kSqlPacote are there for this sum.
    const double pacote = valorUnico(
        QStringLiteral("[ERRO CÁLCULO CUSTO DO PACOTE] "),
        QStringLiteral("SELECT COALESCE(SUM(x.quantidade * (COALESCE(x.mat_006, 0) + COALESCE(x.mat_012, 0))), 0) "
                       "FROM (%1) x")
            .arg(QString::fromLatin1(kSqlPacote)),
        {empresa, aItem.IdVenda, linha});
    // The cost comes from the add-on's own valor_custo, not from the ingredients in its
    // composition. The join with vendaitem also requires the line to hold this product; otherwise
    // the sum is 0.
    const double opcionais = valorUnico(
        QStringLiteral("[ERRO CÁLCULO CUSTO DO OPCIONAL] "),
        QStringLiteral("SELECT COALESCE(SUM(COALESCE(op.valor_custo, 0) * "
                       "CASE WHEN o.quantidade > 0 THEN o.quantidade ELSE :qtde END), 0) "
                       "FROM vendaitemopcional o JOIN opcional op ON op.id_opcional = o.id_opcional "
                       "JOIN vendaitem i ON i.emp_001 = o.id_empresa AND i.ven_001 = o.id_venda "
                       "AND i.ite_001 = o.id_vendaitem AND i.mat_001 = :produto "
                       "WHERE o.id_empresa = :empresa AND o.id_venda = :venda AND o.id_vendaitem = :item"),
        {aItem.Qtde, aItem.IdProduto, empresa, aItem.IdVenda, linha});
    ComPrefixo(QStringLiteral("[ERRO CÁLCULO CUSTO DO ITEM] "), [&] {
        Executa(QStringLiteral("UPDATE vendaitem SET valor_custo = :valor "
                               "WHERE emp_001 = :empresa AND ven_001 = :venda AND ite_001 = :item"),
                {produto + pacote + opcionais, empresa, aItem.IdVenda, linha});
    });
    transacao.Commit();
}

void doMovimentaEstoqueLinhaALinha(const TMovimentacaoItem& aItem) {
    // Tested before the origin, so an item that is itself an ingredient goes this way whatever its
    // origin, through the form with cost, invoice and supplier.
    if (aItem.TipoItemMovimentacao == TItemMovimentado::tmiIngrediente) {
        TTransacaoPostagem transacao;
        insereMovimentoEstoqueIngrediente(aItem, ajustaEstoqueIngrediente(aItem));
        // A cost of 0 means none was given and leaves the stored one in place.
        if (aItem.ValorCusto > 0) atualizaCustoIngrediente(aItem);
        transacao.Commit();
        return;
    }
    // A stock operation moves the one product it names. Linked products, sheets and the product's
    // stock switch play no part in it.
    if (aItem.OrigemMovimento == TOrigemMovimento::tomEstoque) {
        TTransacaoPostagem transacao;
        insereMovimentoEstoqueMaterial(aItem, ajustaEstoqueMaterial(aItem));
        if (aItem.ValorCusto > 0) atualizaCustoMaterial(aItem);
        transacao.Commit();
        return;
    }
    // Only the sold product's own switch counts; what it drags along moves regardless.
    if (!TdmEstoque::PermiteBaixarEstoque(aItem.IdProduto, empresaDe(aItem))) return;
    // Reached only when the product's switch allows it. A product that does not keep stock gets no
    // movement, drags nothing along and has no line cost stored here.
    TTransacaoPostagem transacao;
    // The sequence of these calls fixes the order of the movement rows and so the position each
    // one shows; TPostagemConjunto::expande follows the same sequence.
    postaMaterial(aItem);
    produtoVinculado(aItem);
    itensPacote(aItem);
    ficha(aItem, 0);
    opcionais(aItem);
    // A cancellation leaves the cost the sale stored on the line.
    if (aItem.OrigemMovimento == TOrigemMovimento::tomVenda) doAtualizaCustoItemVenda(aItem);
    transacao.Commit();
}

namespace {

// Decides the route: true for products moved by a sale or its cancellation, which can be posted as
// a set. Ingredients and stock operations go one by one.
bool isDeLinhaDeVenda(const TMovimentacaoItem& i) {
    return i.TipoItemMovimentacao == TItemMovimentado::tmiMaterial && isVendaOuCancelamento(i);
}

// ---- the same postings, a whole sale at once ----
//
// What the lines need is read in two queries, the movement rows are derived here in the
// order the statement-by-statement engine writes them, and then each stock table gets one
// statement that locks its rows in key order, writes every movement row with the stock
// position after it and stores the final stock; one more stores the line costs. Positions are
// computed by the server with the same numeric rounding as one UPDATE per movement.

struct TPacoteLido {
    int Produto;
    double Quantidade;
};

// An add-on's composition row with the ingredient's unit cost next to it, so that no query per
// ingredient is needed later. The cost is used for ingredient rows only.
struct TOpcionalLido {
    TLinhaComposicao Linha;
    double CustoIngrediente;
};

struct TLinhaLida {
    QList<TPacoteLido> Pacotes;
    QList<TOpcionalLido> Opcionais;
};

// The defaults describe a product that moves nothing: no stock switch and no link.
struct TProdutoLido {
    bool Baixa = false;  // mtp_001 = 1
    int Vinculado = 0;
    double QtdeVinculado = 0;
};

struct TCustosLidos {
    double Produto = 0;
    double Pacote = 0;
    double Opcionais = 0;
};

// Identifies a sale line. The defaulted comparison also supplies equality, so the key serves both
// the QHash, together with qHash below, and the ordered QMap.
struct TChaveLinha {
    int Empresa;
    int Venda;
    int Item;
    friend auto operator<=>(const TChaveLinha&, const TChaveLinha&) = default;
};
size_t qHash(const TChaveLinha& k, size_t semente = 0) { return qHashMulti(semente, k.Empresa, k.Venda, k.Item); }

// The lines of one company: product and ingredient rows are read and written in it.
class TPostagemConjunto {
public:
    // vendaPaga: a sale of this company whose lines are all marked paid by the statement
    // that stores the costs (0: none).
    TPostagemConjunto(const QList<TMovimentacaoItem>& itens, int empresa, int vendaPaga = 0)
        : m_itens(itens), m_empresa(empresa), m_vendaPaga(vendaPaga) {}

    // The order is fixed: leLinhas collects the package and add-on products whose sheets
    // leProdutos fetches, expande works from memory on what both read, and only then are rows
    // written. An object is good for one call, since the movement lists are not emptied and a
    // second call would post them again.
    void Posta() {
        leLinhas();
        leProdutos();
        for (int i = 0; i < m_itens.size(); ++i) expande(i);
        gravaProdutos();
        gravaIngredientes();
        gravaCustos();
    }

private:
    static TChaveLinha chave(const TMovimentacaoItem& i) { return {empresaDe(i), i.IdVenda, linhaVenda(i).toInt()}; }

    // Packages, add-on compositions and the three parts of the cost of every line.
    void leLinhas() {
        // Parallel arrays: the same index in each describes the same item of m_itens.
        QVariantList empresas, vendas, linhas, produtos;
        QList<double> qtdes;
        for (const TMovimentacaoItem& i : m_itens) {
            empresas << empresaDe(i);
            vendas << i.IdVenda;
            linhas << linhaVenda(i);
            produtos << i.IdProduto;
            qtdes << i.Qtde;
        }
        TQuery q;
        // Returns three kinds of rows told apart by the first column: 'C' has one row per item
        // with its three cost parts, 'K' a package product, 'O' an entry of an add-on's
        // composition. Lines are made distinct first, so an item list that names a line twice does
        // not double its packages or add-ons. The ORDER BY keeps packages in the order of
        // kSqlPacote and add-ons by o.id and c.id, as the line-by-line route does. The fields are
        // read below by position, so the three SELECT lists must stay aligned.
        Abre(q,
             QStringLiteral(
                 "WITH e AS MATERIALIZED (SELECT empresa, venda, item, produto, qtde, n FROM "
                 "unnest(CAST(:empresas AS int[]), CAST(:vendas AS int[]), CAST(:linhas AS int[]), "
                 "CAST(:produtos AS int[]), CAST(:qtdes AS numeric[])) WITH ORDINALITY "
                 "AS e(empresa, venda, item, produto, qtde, n)), "
                 "l AS MATERIALIZED (SELECT DISTINCT empresa, venda, item FROM e), "
                 // Each line's own rows by their indexes, however many sales the products had.
                 "li AS MATERIALIZED (SELECT i.emp_001, i.ven_001, i.ite_001, i.mat_001, i.ite_002 FROM l "
                 "CROSS JOIN LATERAL (SELECT emp_001, ven_001, ite_001, mat_001, ite_002 FROM vendaitem "
                 "WHERE emp_001 = l.empresa AND ven_001 = l.venda AND ite_001 = l.item) i), "
                 "pk AS MATERIALIZED (SELECT DISTINCT l.empresa, p.id_venda, p.id_item, m.mat_001, p.id_registro, "
                 "p.quantidade, m.mat_006, m.mat_012 FROM l CROSS JOIN LATERAL (SELECT id_venda, id_item, "
                 "id_registro, quantidade FROM vendaitem_pacote WHERE id_empresa = l.empresa AND id_venda = l.venda "
                 "AND id_item = l.item "
                 "AND tipo = 'P') p "
                 "JOIN materiais m ON m.mat_004 = CAST(p.id_registro AS varchar(20)) AND m.emp_001 = l.empresa), "
                 "ol AS MATERIALIZED (SELECT o.id, o.id_empresa, o.id_venda, o.id_vendaitem, o.id_opcional, "
                 "o.quantidade FROM l CROSS JOIN LATERAL (SELECT id, id_empresa, id_venda, id_vendaitem, "
                 "id_opcional, quantidade FROM vendaitemopcional WHERE id_empresa = l.empresa "
                 "AND id_venda = l.venda AND id_vendaitem = l.item) o) "
                 "SELECT 'C' AS k, e.n AS a, 0 AS b, 0 AS c, 0 AS d, 0 AS e, "
                 "(SELECT (COALESCE(mat_006, 0) + COALESCE(mat_012, 0)) * e.qtde FROM materiais "
                 "WHERE mat_001 = e.produto AND emp_001 = e.empresa) AS x, "
                 "(SELECT COALESCE(SUM(x.quantidade * (COALESCE(x.mat_006, 0) + COALESCE(x.mat_012, 0))), 0) "
                 "FROM pk x WHERE x.empresa = e.empresa AND x.id_venda = e.venda AND x.id_item = e.item) AS y, "
                 "(SELECT COALESCE(SUM(COALESCE(oc.valor_custo, 0) * "
                 "CASE WHEN o.quantidade > 0 THEN o.quantidade ELSE e.qtde END), 0) "
                 "FROM ol o JOIN opcional oc ON oc.id_opcional = o.id_opcional "
                 "JOIN li ON li.emp_001 = o.id_empresa AND li.ven_001 = o.id_venda AND li.ite_001 = o.id_vendaitem "
                 "AND li.mat_001 = e.produto "
                 "WHERE o.id_empresa = e.empresa AND o.id_venda = e.venda AND o.id_vendaitem = e.item) AS z, "
                 "0 AS o1, 0 AS o2, e.empresa AS emp "
                 "FROM e "
                 "UNION ALL "
                 "SELECT 'K', id_venda, id_item, mat_001, id_registro, 0, quantidade, 0, 0, 0, 0, empresa FROM pk "
                 "UNION ALL "
                 "SELECT 'O', o.id_venda, o.id_vendaitem, o.id_opcional, c.id_composicao, "
                 "CASE WHEN c.tipo = 'I' THEN 1 ELSE 0 END, "
                 "CASE WHEN o.quantidade > 0 THEN o.quantidade ELSE li.ite_002 END, c.quantidade, "
                 "COALESCE((SELECT coalesce(valor_custo, 0) FROM composicao WHERE id_composicao = c.id_composicao), 0), "
                 "o.id, c.id, o.id_empresa "
                 "FROM ol o JOIN li ON li.emp_001 = o.id_empresa AND li.ven_001 = o.id_venda "
                 "AND li.ite_001 = o.id_vendaitem "
                 "JOIN opcionais_composicao c ON c.id_opcional = o.id_opcional AND c.tipo IN ('I', 'P') "
                 "ORDER BY 1, 2, 3, 10, 11, 4, 5, 7"),
             {Postagem::ArrayInteiros(empresas), Postagem::ArrayInteiros(vendas), Postagem::ArrayInteiros(linhas),
              Postagem::ArrayInteiros(produtos), Postagem::ArrayNumeros(qtdes)});
        // One entry per item, in the same order; the 'C' rows are stored by index and need it to
        // exist.
        m_custos.resize(m_itens.size());
        for (q.First(); !q.Eof(); q.Next()) {
            const QString k = q.Fields(0).AsString();
            if (k == QLatin1String("C")) {
                // WITH ORDINALITY counts from 1, so the row with n = 3 belongs to m_custos[2].
                TCustosLidos& c = m_custos[q.Fields(1).AsInteger() - 1];
                // Null when the product has no row in the company; the other two parts are sums
                // already defaulted to 0 by the query.
                c.Produto = q.Fields(6).IsNull() ? 0.0 : q.Fields(6).AsFloat();
                c.Pacote = q.Fields(7).AsFloat();
                c.Opcionais = q.Fields(8).AsFloat();
            } else if (k == QLatin1String("K")) {
                m_linhas[{q.Fields(11).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger()}].Pacotes.append(
                    {q.Fields(3).AsInteger(), q.Fields(6).AsFloat()});
                // Package products can have a sheet of their own, so their ids are kept for
                // leProdutos.
                m_produtosFicha.insert(q.Fields(3).AsInteger());
            } else {
                const bool ingrediente = q.Fields(5).AsInteger() == 1;
                // The inner braces fill a TLinhaComposicao by position: kind, quantity per unit,
                // component, add-on id for the note, and number of add-ons as the factor. The unit
                // cost follows outside them.
                m_linhas[{q.Fields(11).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger()}].Opcionais.append(
                    {{ingrediente, q.Fields(7).AsFloat(), q.Fields(4).AsInteger(), q.Fields(3).AsInteger(),
                      q.Fields(6).AsFloat()},
                     q.Fields(8).AsFloat()});
                // Ingredients have no sheet, so only products join the set.
                if (!ingrediente) m_produtosFicha.insert(q.Fields(4).AsInteger());
            }
        }
    }

    // The sold products with their switch and linked product, and the sheets of every product
    // that may expand one: the sold ones, what they link, their sheets' products, the package
    // and add-on products.
    void leProdutos() {
        // vendidos may repeat a product sold on several lines; the query removes the duplicates.
        QVariantList vendidos, fichas;
        for (const TMovimentacaoItem& i : m_itens) vendidos << i.IdProduto;
        for (int id : std::as_const(m_produtosFicha)) fichas << id;
        TQuery q;
        // Rows with k = 0 give the switch and link of each sold product, rows with k = 1 the sheet
        // entries of each product in f. A sold product's sheet is opened at depth 0 and those of
        // its component, linked, package and add-on products at depth 1, so f has to cover all of
        // these. Sheets further down are never opened and are not fetched.
        Abre(q,
             QStringLiteral(
                 "WITH v AS MATERIALIZED (SELECT DISTINCT unnest(CAST(:vendidos AS int[])) AS id), "
                 "f AS MATERIALIZED (SELECT id FROM v UNION SELECT unnest(CAST(:fichas AS int[])) "
                 "UNION SELECT id_produto_vinculado FROM materiais WHERE mat_001 = ANY(CAST(:vendidos AS int[])) "
                 "AND emp_001 = :empresa AND id_produto_vinculado IS NOT NULL "
                 "UNION SELECT id_composicao FROM materiais_composicao "
                 "WHERE id_material = ANY(CAST(:vendidos AS int[])) AND id_empresa = :empresa AND tipo = 'P') "
                 "SELECT 0 AS k, m.mat_001 AS dono, 0 AS ordem, "
                 "CASE WHEN m.mtp_001 = 1 THEN 1 ELSE 0 END AS baixa, "
                 "COALESCE(m.id_produto_vinculado, 0) AS id, COALESCE(m.qtde_conversao_vinculado, 0.000) AS qtde, "
                 "'' AS tipo FROM materiais m WHERE m.mat_001 = ANY(CAST(:vendidos AS int[])) AND m.emp_001 = :empresa "
                 "UNION ALL "
                 "SELECT 1, c.id_material, c.id, 0, c.id_composicao, c.quantidade, c.tipo "
                 "FROM f CROSS JOIN LATERAL (SELECT id_material, id, id_composicao, quantidade, tipo "
                 "FROM materiais_composicao WHERE id_material = f.id AND id_empresa = :empresa "
                 "AND tipo IN ('I', 'P')) c "
                 "ORDER BY 1, 2, 3"),
             {Postagem::ArrayInteiros(vendidos), Postagem::ArrayInteiros(fichas), m_empresa});
        for (q.First(); !q.Eof(); q.Next()) {
            const int dono = q.Fields(1).AsInteger();
            if (q.Fields(0).AsInteger() == 0) {
                // A sold product missing from the company gets no entry, which expande treats as
                // one that keeps no stock.
                m_produtos.insert(dono, {q.Fields(3).AsInteger() == 1, q.Fields(4).AsInteger(), q.Fields(5).AsFloat()});
            } else {
                // Rows arrive ordered by owner and id, so each list keeps the stored order of its
                // sheet. The note's id and the factor depend on who opens the sheet and are left
                // at 0.
                m_fichas[dono].append({q.Fields(6).AsString() == QLatin1String("I"), q.Fields(5).AsFloat(),
                                       q.Fields(4).AsInteger()});
            }
        }
    }

    // Only queues the movement. The place in the list becomes ordem in gravaProdutos, so calls
    // must be made in the order the rows are to appear.
    void produto(const TMovimentacaoItem& d) { m_movProdutos.append(d); }
    void ingrediente(const TMovimentacaoItem& d) { m_movIngredientes.append(d); }

    // As postaComposicao: the ingredients first, then each product followed by its sheet
    // when asked.
    void composicao(const TMovimentacaoItem& origem, const QList<TLinhaComposicao>& linhas, const char* marca,
                    const QList<double>* custos, bool expandeProdutos, int profundidadeProdutos) {
        // Goes by index because custos runs parallel to linhas, product rows included.
        for (int i = 0; i < linhas.size(); ++i) {
            const TLinhaComposicao& l = linhas[i];
            if (!l.Ingrediente) continue;
            TMovimentacaoItem d = derivado(origem, TItemMovimentado::tmiIngrediente, l.IdComposicao,
                                           l.Fator * l.Quantidade, nota(marca, l.IdNota, origem, "INGREDIENTE"));
            // Unit cost times the quantity moved, as in postaComposicao. Without custos, the case
            // of a product's sheet, the cost stays at its default.
            if (custos) d.ValorCusto = (*custos)[i] * d.Qtde;
            ingrediente(d);
        }
        for (const TLinhaComposicao& l : linhas) {
            if (l.Ingrediente) continue;
            const TMovimentacaoItem d = derivado(origem, TItemMovimentado::tmiMaterial, l.IdComposicao,
                                                 l.Fator * l.Quantidade, nota(marca, l.IdNota, origem, "PRODUTO"));
            produto(d);
            // Opened right after its product is queued, so the rows of its sheet come before the
            // next product.
            if (expandeProdutos) fichaDe(d, profundidadeProdutos);
        }
    }

    void fichaDe(const TMovimentacaoItem& origem, int profundidade) {
        // A copy, because the cached sheet can be opened by several sources in one posting, each
        // with its own note and quantity. A product without a sheet gives an empty list.
        QList<TLinhaComposicao> linhas = m_fichas.value(origem.IdProduto);
        for (TLinhaComposicao& l : linhas) {
            l.IdNota = origem.IdProduto;
            l.Fator = origem.Qtde;
        }
        // Only depth 0 lets the component products open their sheets, and those open at depth 1,
        // where it stops, as in ficha.
        composicao(origem, linhas, "F.T. PRODUTO", nullptr, profundidade == 0, 1);
    }

    // Turns one sold or cancelled line into its queued movements and, for a sale, its cost. It
    // issues no SQL.
    void expande(int indice) {
        const TMovimentacaoItem& item = m_itens[indice];
        const auto p = m_produtos.constFind(item.IdProduto);
        // Leaves the line without movements and without a stored cost, just as the line-by-line
        // route returns before its transaction.
        if (p == m_produtos.cend() || !p->Baixa) return;
        produto(item);
        if (p->Vinculado > 0 && p->QtdeVinculado > 0) {
            const TMovimentacaoItem d = derivado(item, TItemMovimentado::tmiMaterial, p->Vinculado,
                                                 p->QtdeVinculado * item.Qtde,
                                                 nota("PRODUTO VINCULADO", item.IdProduto, item, "PRODUTO"));
            // The linked product and its sheet are queued ahead of the packages; moving this block
            // would change the positions recorded for products they share.
            produto(d);
            fichaDe(d, 1);
        }
        // A line without packages or add-ons has no entry and gives an empty TLinhaLida.
        const TLinhaLida linha = m_linhas.value(chave(item));
        for (const TPacoteLido& pk : linha.Pacotes) {
            // As in itensPacote, the package's quantity is taken as read and not multiplied by the
            // line's.
            const TMovimentacaoItem d = derivado(item, TItemMovimentado::tmiMaterial, pk.Produto, pk.Quantidade,
                                                 nota("PRODUTO PACOTE", item.IdProduto, item, "PRODUTO"));
            produto(d);
            fichaDe(d, 1);
        }
        fichaDe(item, 0);
        // Splits the rows into the two parallel lists composicao expects.
        QList<TLinhaComposicao> opcionais;
        QList<double> custos;
        for (const TOpcionalLido& o : linha.Opcionais) {
            opcionais << o.Linha;
            custos << o.CustoIngrediente;
        }
        composicao(item, opcionais, "F.T. OPCIONAL", &custos, true, 1);
        // Only sales store a cost; a cancellation queues its movements and leaves the line's cost
        // alone.
        if (item.OrigemMovimento == TOrigemMovimento::tomVenda) {
            const TCustosLidos& c = m_custos[indice];
            // insert replaces an earlier value, so a line named twice keeps the cost of its last
            // item.
            m_custoLinhas.insert(chave(item), c.Produto + c.Pacote + c.Opcionais);
        }
    }

    // One statement per stock table: it locks the table's rows in key order, writes the
    // movement rows in order with the position after each and stores the final stock.
    // The arrays every movement row takes, in the statements' order: id, quantity, sign,
    // user, note, kind, sale, line.
    static QVariantList colunas(const QList<TMovimentacaoItem>& movimentos) {
        // These arrays are bound by position: their order must match the first appearance of :ids,
        // :qtdes, :sinais, :usuarios, :notas, :tipos, :vendas and :linhas in both stock
        // statements.
        QVariantList ids, usuarios, vendas, linhas, sinais;
        QList<double> qtdes;
        QStringList notas, tipos;
        for (const TMovimentacaoItem& m : movimentos) {
            ids << m.IdProduto;
            qtdes << m.Qtde;
            // The direction travels as a factor here, since entries and exits share one statement;
            // a sale of 2 contributes 2 with sign -1.
            sinais << (isEntrada(m) ? 1 : -1);
            usuarios << m.IdUsuario;
            notas << m.Observacao;
            tipos << m.StrTipoMovimentacao;
            vendas << NuloSeZero(m.IdVenda);
            linhas << linhaVenda(m);
        }
        return {Postagem::ArrayInteiros(ids),      Postagem::ArrayNumeros(qtdes),   Postagem::ArrayInteiros(sinais),
                Postagem::ArrayInteiros(usuarios), Postagem::ArrayTextos(notas),    Postagem::ArrayTextos(tipos),
                Postagem::ArrayInteiros(vendas),   Postagem::ArrayInteiros(linhas)};
    }

    void gravaProdutos() {
        // No sold product keeps stock, so there is nothing to lock or write.
        if (m_movProdutos.isEmpty()) return;
        QVariantList vinculados;
        for (const TMovimentacaoItem& m : std::as_const(m_movProdutos)) vinculados << m.ItemVinculado;
        // What is specific to this table comes after the common arrays, in placeholder order:
        // :vinculados, then :empresa.
        const QVariantList valores =
            colunas(m_movProdutos) + QVariantList{Postagem::ArrayInteiros(vinculados), m_empresa};
        // t locks the products in key order, so two postings that share products wait for each
        // other instead of deadlocking on them. s numbers each product's movements and r adds them
        // up one after another: from a stock of 10, movements of 3 and 2 out give positions 7 and
        // 5. ins records every position and upd stores the last one. Rounding to 4 places at each
        // step keeps the result equal to separate UPDATEs. A product with no row still gets its
        // movements, with position 0, and upd touches nothing for it.
        Executa(QStringLiteral(
                    "WITH RECURSIVE m AS MATERIALIZED (SELECT produto, qtde, sinal, usuario, nota, tipo, venda, item, "
                    "vinculado, ordem FROM unnest(CAST(:ids AS int[]), CAST(:qtdes AS numeric[]), "
                    "CAST(:sinais AS int[]), CAST(:usuarios AS int[]), CAST(:notas AS text[]), "
                    "CAST(:tipos AS text[]), CAST(:vendas AS int[]), CAST(:linhas AS int[]), "
                    "CAST(:vinculados AS int[])) WITH ORDINALITY "
                    "AS m(produto, qtde, sinal, usuario, nota, tipo, venda, item, vinculado, ordem)), "
                    "t AS MATERIALIZED (SELECT mat_001, mat_016, conversao FROM materiais "
                    "WHERE mat_001 = ANY(CAST(:ids AS int[])) AND emp_001 = :empresa ORDER BY mat_001 "
                    "FOR NO KEY UPDATE), "
                    "s AS MATERIALIZED (SELECT m.produto, m.qtde, m.usuario, m.nota, m.tipo, m.venda, m.item, "
                    "m.vinculado, m.ordem, row_number() OVER (PARTITION BY m.produto ORDER BY m.ordem) AS n, "
                    "t.mat_001 IS NOT NULL AS existe, COALESCE(t.mat_016, 0.00) AS inicial, "
                    "m.sinal * (m.qtde * COALESCE(t.conversao, 1.000)) AS delta "
                    "FROM m LEFT JOIN t ON t.mat_001 = m.produto), "
                    "r AS (SELECT produto, n, round(inicial + delta, 4) AS posicao FROM s WHERE n = 1 "
                    "UNION ALL SELECT s.produto, s.n, round(r.posicao + s.delta, 4) FROM r "
                    "JOIN s ON s.produto = r.produto AND s.n = r.n + 1), "
                    "ins AS (INSERT INTO movimentoestoque (id_empresa, id_material, quantidade, id_usuario, "
                    "observacao, tipo_movimento, data, id_venda, id_vendaitem, vinculado, posicao_estoque) "
                    "SELECT :empresa, s.produto, s.qtde, s.usuario, sp_strtobytea(s.nota), s.tipo, localtimestamp, "
                    "s.venda, s.item, s.vinculado, CASE WHEN s.existe THEN r.posicao ELSE 0 END "
                    "FROM s JOIN r ON r.produto = s.produto AND r.n = s.n ORDER BY s.ordem RETURNING 1), "
                    "upd AS (UPDATE materiais p SET mat_016 = f.posicao, online = false "
                    "FROM (SELECT DISTINCT ON (produto) produto, posicao FROM r ORDER BY produto, n DESC) f "
                    "WHERE p.mat_001 = f.produto AND p.emp_001 = :empresa AND p.mat_001 = ANY(CAST(:ids AS int[])) "
                    "RETURNING 1) "
                    "SELECT (SELECT count(1) FROM ins), (SELECT count(1) FROM upd)"),
                valores);
    }

    void gravaIngredientes() {
        // Sheets and add-ons without ingredients leave this list empty even when products moved.
        if (m_movIngredientes.isEmpty()) return;
        QList<double> custos;
        for (const TMovimentacaoItem& m : std::as_const(m_movIngredientes)) custos << m.ValorCusto;
        // :custos takes the place :vinculados has in the product statement, again followed by
        // :empresa.
        const QVariantList valores =
            colunas(m_movIngredientes) + QVariantList{Postagem::ArrayNumeros(custos), m_empresa};
        // Built like the product statement: lock in key order, number, accumulate, insert, store
        // the last position. It differs in applying no conversao, writing the note as plain text
        // and recording the movement's cost. With 2.0 in stock, two lines that use 0.6 each leave
        // 1.4 and 0.8, and 0.8 goes to composicao.
        Executa(QStringLiteral(
                    "WITH RECURSIVE m AS MATERIALIZED (SELECT ingrediente, qtde, sinal, usuario, nota, tipo, venda, "
                    "item, custo, ordem FROM unnest(CAST(:ids AS int[]), CAST(:qtdes AS numeric[]), "
                    "CAST(:sinais AS int[]), CAST(:usuarios AS int[]), CAST(:notas AS text[]), "
                    "CAST(:tipos AS text[]), CAST(:vendas AS int[]), CAST(:linhas AS int[]), "
                    "CAST(:custos AS numeric[])) WITH ORDINALITY "
                    "AS m(ingrediente, qtde, sinal, usuario, nota, tipo, venda, item, custo, ordem)), "
                    "t AS MATERIALIZED (SELECT id_composicao, estoque FROM composicao "
                    "WHERE id_composicao = ANY(CAST(:ids AS int[])) AND id_empresa = :empresa ORDER BY id_composicao "
                    "FOR NO KEY UPDATE), "
                    "s AS MATERIALIZED (SELECT m.ingrediente, m.qtde, m.usuario, m.nota, m.tipo, m.venda, m.item, "
                    "m.custo, m.ordem, row_number() OVER (PARTITION BY m.ingrediente ORDER BY m.ordem) AS n, "
                    "t.id_composicao IS NOT NULL AS existe, COALESCE(t.estoque, 0.00) AS inicial, "
                    "m.sinal * m.qtde AS delta FROM m LEFT JOIN t ON t.id_composicao = m.ingrediente), "
                    "r AS (SELECT ingrediente, n, round(inicial + delta, 4) AS posicao FROM s WHERE n = 1 "
                    "UNION ALL SELECT s.ingrediente, s.n, round(r.posicao + s.delta, 4) FROM r "
                    "JOIN s ON s.ingrediente = r.ingrediente AND s.n = r.n + 1), "
                    "ins AS (INSERT INTO movimento_estoque_composicao (id_empresa, id_composicao, quantidade, "
                    "id_usuario, observacao, tipo_movimento, data, id_venda, id_vendaitem, posicao_estoque, "
                    "valor_custo) "
                    "SELECT :empresa, s.ingrediente, s.qtde, s.usuario, s.nota, s.tipo, localtimestamp, s.venda, "
                    "s.item, CASE WHEN s.existe THEN r.posicao ELSE 0 END, s.custo "
                    "FROM s JOIN r ON r.ingrediente = s.ingrediente AND r.n = s.n ORDER BY s.ordem RETURNING 1), "
                    "upd AS (UPDATE composicao c SET estoque = f.posicao "
                    "FROM (SELECT DISTINCT ON (ingrediente) ingrediente, posicao FROM r ORDER BY ingrediente, n DESC) f "
                    "WHERE c.id_composicao = f.ingrediente AND c.id_empresa = :empresa "
                    "AND c.id_composicao = ANY(CAST(:ids AS int[])) RETURNING 1) "
                    "SELECT (SELECT count(1) FROM ins), (SELECT count(1) FROM upd)"),
                valores);
    }

    void gravaCustos() {
        // Cancellations queue no costs; without a sale to mark there is then nothing to update.
        if (m_custoLinhas.isEmpty() && m_vendaPaga == 0) return;
        QVariantList empresas, vendas, linhas;
        QList<double> custos;
        for (auto it = m_custoLinhas.cbegin(); it != m_custoLinhas.cend(); ++it) {
            empresas << it.key().Empresa;
            vendas << it.key().Venda;
            linhas << it.key().Item;
            custos << it.value();
        }
        if (m_vendaPaga != 0) {
            // Each line once: its cost where it has one, the paid mark on every line of the sale.
            Executa(QStringLiteral(
                        "UPDATE vendaitem v SET valor_custo = CASE WHEN x.com_custo THEN x.custo ELSE v.valor_custo END, "
                        "ite_012 = CASE WHEN x.paga THEN 'S' ELSE v.ite_012 END "
                        "FROM (SELECT COALESCE(c.empresa, p.emp_001) AS empresa, COALESCE(c.venda, p.ven_001) AS venda, "
                        "COALESCE(c.item, p.ite_001) AS item, c.custo, c.item IS NOT NULL AS com_custo, "
                        "p.ite_001 IS NOT NULL AS paga "
                        "FROM unnest(CAST(:empresas AS int[]), CAST(:vendas AS int[]), CAST(:linhas AS int[]), "
                        "CAST(:custos AS numeric[])) AS c(empresa, venda, item, custo) "
                        "FULL JOIN (SELECT emp_001, ven_001, ite_001 FROM vendaitem WHERE emp_001 = :empresa "
                        "AND ven_001 = :paga) p ON p.emp_001 = c.empresa AND p.ven_001 = c.venda AND p.ite_001 = c.item) x "
                        "WHERE v.emp_001 = x.empresa AND v.ven_001 = x.venda AND v.ite_001 = x.item "
                        "AND v.ven_001 = ANY(CAST(:vendas AS int[]) || CAST(:paga AS int))"),
                    {Postagem::ArrayInteiros(empresas), Postagem::ArrayInteiros(vendas), Postagem::ArrayInteiros(linhas),
                     Postagem::ArrayNumeros(custos), m_empresa, m_vendaPaga});
            // Set after the statement has succeeded, so the caller can skip the separate update
            // that marks the sale.
            m_pagoMarcado = true;
            return;
        }
        // Reached with at least one cost to store and no sale to mark; ite_012 is left as it is.
        Executa(QStringLiteral("UPDATE vendaitem v SET valor_custo = c.custo FROM unnest(CAST(:empresas AS int[]), "
                               "CAST(:vendas AS int[]), CAST(:linhas AS int[]), CAST(:custos AS numeric[])) "
                               "AS c(empresa, venda, item, custo) "
                               "WHERE v.emp_001 = c.empresa AND v.ven_001 = c.venda AND v.ite_001 = c.item "
                               "AND v.ven_001 = ANY(CAST(:vendas AS int[]))"),
                {Postagem::ArrayInteiros(empresas), Postagem::ArrayInteiros(vendas), Postagem::ArrayInteiros(linhas),
                 Postagem::ArrayNumeros(custos)});
    }

public:
    bool PagoMarcado() const { return m_pagoMarcado; }

private:
    // A reference: the list passed to the constructor must outlive this object.
    const QList<TMovimentacaoItem>& m_itens;
    const int m_empresa;
    const int m_vendaPaga;
    bool m_pagoMarcado = false;
    // Indexed like m_itens, whereas m_linhas is keyed by the line, which several items may share.
    QList<TCustosLidos> m_custos;
    QHash<TChaveLinha, TLinhaLida> m_linhas;
    // Package and add-on products found by leLinhas, an input of leProdutos.
    QSet<int> m_produtosFicha;
    QHash<int, TProdutoLido> m_produtos;
    QHash<int, QList<TLinhaComposicao>> m_fichas;
    QList<TMovimentacaoItem> m_movProdutos;
    QList<TMovimentacaoItem> m_movIngredientes;
    QMap<TChaveLinha, double> m_custoLinhas;  // the last posting of a line decides, as one by one
};

// Runs a savepoint-guarded step: when it fails the rows it wrote are undone and `refaz` runs
// in its place, inside the same transaction. The failure goes to the log "estoque", so a
// technician sees why postings went the slow way.
void comPontoDeRetorno(const std::function<void()>& passo, const std::function<void()>& refaz) {
    // PostgreSQL refuses further statements in a transaction after one fails until it is rolled
    // back to a savepoint; without this one the second attempt could not run.
    Executa(QStringLiteral("SAVEPOINT zunfo_estoque"));
    try {
        passo();
    } catch (const EAbort&) {
        // An abort is passed on as it is, with neither a log entry nor a second attempt.
        throw;
    } catch (const Exception& e) {
        Helper::Log::THelperLog::doGravaLog(QStringLiteral("postagem.txt"), QStringLiteral("estoque"),
                                            QStringLiteral("Postagem em conjunto refeita linha a linha: ") +
                                                e.message(),
                                            true);
        // Rolling back keeps the savepoint defined, so it is released as well; otherwise it would
        // stay open under the work of refaz and the runs after it.
        Executa(QStringLiteral("ROLLBACK TO SAVEPOINT zunfo_estoque"));
        Executa(QStringLiteral("RELEASE SAVEPOINT zunfo_estoque"));
        // Runs outside the try block, so an error here reaches the caller and is not retried.
        refaz();
        return;
    }
    Executa(QStringLiteral("RELEASE SAVEPOINT zunfo_estoque"));
}

// A run of sale or cancellation lines, at once. Should a statement fail, the lines are posted
// again one statement at a time in the same transaction: that either names the failing block
// with its bracketed prefixes, as the Parts give them, or completes the posting.
// Lines of several companies (never met in practice) are posted company by company.
// A sale of the logged company to mark paid is marked by the first run that posts lines of
// that company (and *vendaPaga becomes 0).
void movimentaConjunto(const QList<TMovimentacaoItem>& itens, int* vendaPaga) {
    // Keeps the order of the items within each company; the companies themselves go by ascending
    // id.
    QMap<int, QList<TMovimentacaoItem>> porEmpresa;
    for (const TMovimentacaoItem& i : itens) porEmpresa[empresaDe(i)].append(i);
    for (auto it = porEmpresa.cbegin(); it != porEmpresa.cend(); ++it) {
        const QList<TMovimentacaoItem>& daEmpresa = it.value();
        // The sale to mark belongs to the logged company, so runs of other companies get 0.
        const int paga = it.key() == EmpresaLogada() ? *vendaPaga : 0;
        comPontoDeRetorno(
            [&] {
                TPostagemConjunto p(daEmpresa, it.key(), paga);
                p.Posta();
                // Reached only if Posta did not throw. Clearing the caller's variable keeps later
                // runs and the closing update from marking the sale again.
                if (p.PagoMarcado()) *vendaPaga = 0;
            },
            [&] {
                // The line-by-line route does not mark the sale; *vendaPaga keeps its value, so a
                // later run or the closing update does it.
                for (const TMovimentacaoItem& i : daEmpresa) doMovimentaEstoqueLinhaALinha(i);
            });
    }
}

}  // namespace

// 0 stands for no sale to mark as paid.
void doMovimentaEstoque(const QList<TMovimentacaoItem>& aItens) { doMovimentaEstoque(aItens, 0); }

void doMovimentaEstoque(const QList<TMovimentacaoItem>& aItens, int aVendaPaga) {
    TTransacaoPostagem transacao;
    // Stock operations keep their place between the runs of sale lines.
    QList<TMovimentacaoItem> linhas;
    for (const TMovimentacaoItem& i : aItens) {
        // For sale, sale, stock operation, sale, the result is a run of two, the operation, and a
        // run of one.
        if (isDeLinhaDeVenda(i)) {
            linhas.append(i);
            continue;
        }
        // The pending run is written before the operation, because the operation's recorded
        // position must already include the sales that precede it in the list.
        if (!linhas.isEmpty()) movimentaConjunto(linhas, &aVendaPaga);
        linhas.clear();
        doMovimentaEstoqueLinhaALinha(i);
    }
    // The loop posts a run only when another kind of item follows it, so the last one is posted
    // here.
    if (!linhas.isEmpty()) movimentaConjunto(linhas, &aVendaPaga);
    // No set-based run marked it (no lines, or they went one by one).
    if (aVendaPaga != 0)
        ComPrefixo(QStringLiteral("[ERRO AO ATUALIZAR ITEM PAGO: ]"), [&] {
            // Marks every line of the sale in the logged company, including lines that moved no
            // stock.
            Executa(QStringLiteral("UPDATE vendaitem SET ite_012 = 'S' WHERE ven_001 = :venda AND emp_001 = :emp"),
                    {aVendaPaga, EmpresaLogada()});
        });
    // Stock, movements, costs and the paid mark are confirmed together; an exception leaves before
    // this point.
    transacao.Commit();
}

// A single sale line goes through the list version, so it too has the savepoint and the
// line-by-line second attempt.
void doMovimentaEstoque(const TMovimentacaoItem& aItem) {
    if (isDeLinhaDeVenda(aItem))
        doMovimentaEstoque(QList<TMovimentacaoItem>{aItem});
    else
        doMovimentaEstoqueLinhaALinha(aItem);
}

// ---- readers of the main data module ----


bool TdmEstoque::PermiteBaixarEstoque(int aIdProduto, int aIdEmpresa) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO VERIFICAÇÃO BAIXAR ESTOQUE"), [&] {
        TQuery q;
        TParams p;
        p.CreateParam(QStringLiteral("id"), aIdProduto);
        p.CreateParam(QStringLiteral("empresa"), aIdEmpresa > 0 ? aIdEmpresa : EmpresaLogada());
        Tdm::doOpenSQL(q, QStringLiteral("SELECT mtp_001 FROM materiais WHERE mat_001 = :id AND emp_001 = :empresa"),
                       p);
        // Only 1 allows the movement; a missing product, a null or any other value refuses it.
        // leProdutos applies the same test as mtp_001 = 1, and the two must agree for both routes
        // to move the same products.
        return !q.IsEmpty() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
    });
}

double TdmEstoque::ToQtdeEmEstoqueProduto(int aIdMaterial, const QString& aCodigo) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO LEITURA ESTOQUE PRODUTO"), [&] {
        TQuery q;
        TParams p;
        // PorCodigoOuId supplies the condition on the code or the id and is handed p for its
        // parameter. The company is then added with AND, so that part must already have opened the
        // WHERE clause.
        const QString sql = QStringLiteral("SELECT COALESCE(mat_016, 0) FROM materiais") +
                            Postagem::PorCodigoOuId(QStringLiteral("mat_004"), QStringLiteral("mat_001"), aCodigo,
                                                    aIdMaterial, p) +
                            QStringLiteral(" AND emp_001 = :empresa");
        p.CreateParam(QStringLiteral("empresa"), EmpresaLogada());
        Tdm::doOpenSQL(q, sql, p);
        // A product that is not found reads as 0, the same answer as an empty stock.
        return q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
    });
}

double TdmEstoque::ToQtdeEmEstoqueIngrediente(int aIdIngrediente) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO LEITURA ESTOQUE INGREDIENTE"), [&] {
        TQuery q;
        TParams p;
        p.CreateParam(QStringLiteral("id"), aIdIngrediente);
        p.CreateParam(QStringLiteral("empresa"), EmpresaLogada());
        Tdm::doOpenSQL(q,
                       QStringLiteral("SELECT COALESCE(estoque, 0) FROM composicao WHERE id_composicao = :id "
                                      "AND id_empresa = :empresa"),
                       p);
        // An ingredient unknown to the logged company also reads as 0.
        return q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
    });
}

}  // namespace zunfo
