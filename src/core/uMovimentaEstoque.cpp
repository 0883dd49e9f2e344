#include "core/uMovimentaEstoque.h"

#include "core/Dialog.Sistema.h"
#include "core/uDm.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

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

bool isEntrada(const TMovimentacaoItem& i) { return i.TipoMovimentacao == TMovimentacao::tmvEntrada; }
QString sinal(const TMovimentacaoItem& i) { return isEntrada(i) ? QStringLiteral("+") : QStringLiteral("-"); }
bool isVendaOuCancelamento(const TMovimentacaoItem& i) { return i.OrigemMovimento != TOrigemMovimento::tomEstoque; }
// Derived movements say "BAIXA" for a sale and "ESTORNA" for its cancellation.
QString verbo(const TMovimentacaoItem& i) {
    return i.OrigemMovimento == TOrigemMovimento::tomVenda ? QStringLiteral("BAIXA") : QStringLiteral("ESTORNA");
}
QVariant linhaVenda(const TMovimentacaoItem& i) { return i.IdItemVenda.trimmed().toInt(); }

// ---- blocks ----

// Returns the product's stock after the movement (0 when the row is missing). Sales and their
// cancellations move conversao stock units per sold unit.
double ajustaEstoqueMaterial(const TMovimentacaoItem& item) {
    return ComPrefixo(QStringLiteral("[ERRO AJUSTE ESTOQUE MATERIAL] "), [&] {
        const QString quantidade = isVendaOuCancelamento(item) ? QStringLiteral("(:qtde * COALESCE(conversao, 1.000))")
                                                                : QStringLiteral(":qtde");
        TQuery q;
        Abre(q,
             QStringLiteral("UPDATE materiais SET mat_016 = coalesce(mat_016, 0.00) %1 %2, online = false "
                            "WHERE mat_001 = :produto RETURNING coalesce(mat_016, 0)")
                 .arg(sinal(item), quantidade),
             {item.Qtde, item.IdProduto});
        return q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
    });
}

double ajustaEstoqueIngrediente(const TMovimentacaoItem& item) {
    return ComPrefixo(QStringLiteral("[ERRO AJUSTE ESTOQUE INGREDIENTE] "), [&] {
        TQuery q;
        Abre(q,
             QStringLiteral("UPDATE composicao SET estoque = COALESCE(estoque, 0.00) %1 :qtde "
                            "WHERE id_composicao = :ingrediente RETURNING COALESCE(estoque, 0)")
                 .arg(sinal(item)),
             {item.Qtde, item.IdProduto});
        return q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
    });
}

void insereMovimentoVendaMaterial(const TMovimentacaoItem& item, double posicao) {
    ComPrefixo(QStringLiteral("[ERRO MOVIMENTO VENDA MATERIAL] "), [&] {
        Executa(QStringLiteral("INSERT INTO movimentoestoque (id_empresa, id_material, quantidade, id_usuario, "
                               "observacao, tipo_movimento, data, id_venda, id_vendaitem, vinculado, posicao_estoque) "
                               "VALUES (:empresa, :produto, :qtde, :usuario, sp_strtobytea(:observacao), :tipo, "
                               "localtimestamp, :venda, :item, :vinculado, :posicao)"),
                {EmpresaLogada(), item.IdProduto, item.Qtde, item.IdUsuario, item.Observacao,
                 item.StrTipoMovimentacao, NuloSeZero(item.IdVenda), linhaVenda(item), item.ItemVinculado, posicao});
    });
}

void insereMovimentoEstoqueMaterial(const TMovimentacaoItem& item, double posicao) {
    ComPrefixo(QStringLiteral("[ERRO MOVIMENTAÇÃO MATERIAL] "), [&] {
        Executa(QStringLiteral("INSERT INTO movimentoestoque (id_empresa, id_material, quantidade, id_usuario, "
                               "observacao, tipo_movimento, data, vinculado, valor_custo, nota, id_fornecedor, "
                               "posicao_estoque) "
                               "VALUES (:empresa, :produto, :qtde, :usuario, sp_strtobytea(:observacao), :tipo, "
                               "localtimestamp, :vinculado, :custo, :nota, :fornecedor, :posicao)"),
                {EmpresaLogada(), item.IdProduto, item.Qtde, item.IdUsuario, item.Observacao,
                 item.StrTipoMovimentacao, item.ItemVinculado, item.ValorCusto, item.NumeroNota,
                 NuloSeZero(item.IdFornecedor), posicao});
    });
}

void insereMovimentoVendaIngrediente(const TMovimentacaoItem& item, double posicao) {
    ComPrefixo(QStringLiteral("[ERRO MOVIMENTO VENDA INGREDIENTE] "), [&] {
        Executa(QStringLiteral("INSERT INTO movimento_estoque_composicao (id_empresa, id_composicao, quantidade, "
                               "id_usuario, observacao, tipo_movimento, data, id_venda, id_vendaitem, "
                               "posicao_estoque, valor_custo) "
                               "VALUES (:empresa, :ingrediente, :qtde, :usuario, :observacao, :tipo, localtimestamp, "
                               ":venda, :item, :posicao, :custo)"),
                {EmpresaLogada(), item.IdProduto, item.Qtde, item.IdUsuario, item.Observacao,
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
                {EmpresaLogada(), item.IdProduto, item.Qtde, item.IdUsuario, item.Observacao,
                 item.StrTipoMovimentacao, item.ValorCusto, item.NumeroNota, NuloSeZero(item.IdFornecedor),
                 posicao});
    });
}

void atualizaCustoMaterial(const TMovimentacaoItem& item) {
    ComPrefixo(QStringLiteral("[ERRO VALOR CUSTO MATERIAL] "), [&] {
        Executa(QStringLiteral("UPDATE materiais SET mat_012 = :valor WHERE mat_001 = :produto"),
                {item.ValorCusto, item.IdProduto});
    });
}

void atualizaCustoIngrediente(const TMovimentacaoItem& item) {
    ComPrefixo(QStringLiteral("[ERRO VALOR CUSTO INGREDIENTE] "), [&] {
        Executa(QStringLiteral("UPDATE composicao SET valor_custo = :valor WHERE id_composicao = :composicao"),
                {item.ValorCusto, item.IdProduto});
    });
}

// ---- postings of a sale or cancellation ----

void postaMaterial(const TMovimentacaoItem& item) { insereMovimentoVendaMaterial(item, ajustaEstoqueMaterial(item)); }
void postaIngrediente(const TMovimentacaoItem& item) {
    insereMovimentoVendaIngrediente(item, ajustaEstoqueIngrediente(item));
}

// A movement derived from `origem`: same direction, user, sale, line and origin; no invoice.
TMovimentacaoItem derivado(const TMovimentacaoItem& origem, TItemMovimentado tipo, int id, double qtde,
                           const QString& observacao) {
    TMovimentacaoItem d;
    d.IdProduto = id;
    d.Qtde = qtde;
    d.TipoMovimentacao = origem.TipoMovimentacao;
    d.StrTipoMovimentacao = origem.StrTipoMovimentacao;
    d.TipoItemMovimentacao = tipo;
    d.Observacao = observacao;
    d.IdUsuario = origem.IdUsuario;
    d.IdVenda = origem.IdVenda;
    d.IdItemVenda = origem.IdItemVenda;
    d.OrigemMovimento = origem.OrigemMovimento;
    d.ItemVinculado = tipo == TItemMovimentado::tmiMaterial ? 1 : 0;
    return d;
}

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
    bool Ingrediente;
    double Quantidade;
    int IdComposicao;
    int IdNota = 0;
    double Fator = 0;
};

double custoUnitarioIngrediente(int id) {
    return ComPrefixo(QStringLiteral("[ERRO CONSULTAR CUSTO INGREDIENTE] "), [&] {
        const QVariant v = Postagem::Valor(
            QStringLiteral("SELECT coalesce(valor_custo, 0) FROM composicao WHERE id_composicao = :id"), {id});
        return v.isValid() ? v.toDouble() : 0.0;
    });
}

// Reads the rows in the order stored (each sheet is read once); without the columns
// id_opcional and qtde_opcional the rows take `idNota` and `fator`.
QList<TLinhaComposicao> leComposicao(const QString& sql, const QVariantList& valores, int idNota = 0,
                                     double fator = 0) {
    TQuery q;
    Abre(q, sql, valores);
    TField* opcional = q.FindField(QStringLiteral("id_opcional"));
    TField* qtdeOpcional = q.FindField(QStringLiteral("qtde_opcional"));
    QList<TLinhaComposicao> linhas;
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
    ComPrefixo(prefixoIngredientes, [&] {
        for (const TLinhaComposicao& l : linhas) {
            if (!l.Ingrediente) continue;
            TMovimentacaoItem d = derivado(origem, TItemMovimentado::tmiIngrediente, l.IdComposicao,
                                           l.Fator * l.Quantidade, nota(marca, l.IdNota, origem, "INGREDIENTE"));
            if (custoIngrediente) d.ValorCusto = custoUnitarioIngrediente(l.IdComposicao) * d.Qtde;
            postaIngrediente(d);
        }
    });
    ComPrefixo(prefixoProdutos, [&] {
        for (const TLinhaComposicao& l : linhas) {
            if (l.Ingrediente) continue;
            const TMovimentacaoItem d = derivado(origem, TItemMovimentado::tmiMaterial, l.IdComposicao,
                                                 l.Fator * l.Quantidade, nota(marca, l.IdNota, origem, "PRODUTO"));
            postaMaterial(d);
            depoisDoProduto(d);
        }
    });
}

// The product's sheet: its ingredients, then its products. At depth 0 each component product
// expands its own sheet once (at depth 1, which expands no further).
void ficha(const TMovimentacaoItem& origem, int profundidade) {
    const QList<TLinhaComposicao> linhas = ComPrefixo(kPrefixoIngredientes, [&] {
        return leComposicao(QStringLiteral("SELECT tipo, quantidade, id_composicao FROM materiais_composicao "
                                           "WHERE id_material = :id AND tipo IN ('I', 'P') ORDER BY id"),
                            {origem.IdProduto}, origem.IdProduto, origem.Qtde);
    });
    postaComposicao(origem, linhas, "F.T. PRODUTO", kPrefixoIngredientes, kPrefixoProdutos, false,
                    [profundidade](const TMovimentacaoItem& d) {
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
                            "FROM materiais WHERE mat_001 = :produto"),
             {origem.IdProduto});
        if (q.IsEmpty()) return;
        const int vinculado = q.Fields(0).AsInteger();
        const double conversao = q.Fields(1).AsFloat();
        if (vinculado <= 0 || conversao <= 0) return;
        const TMovimentacaoItem d = derivado(origem, TItemMovimentado::tmiMaterial, vinculado, conversao * origem.Qtde,
                                             nota("PRODUTO VINCULADO", origem.IdProduto, origem, "PRODUTO"));
        postaMaterial(d);
        expandeFicha(d);
    });
}

// The line's package products, each (product, code, quantity) once.
const char* const kSqlPacote =
    "SELECT DISTINCT m.mat_001, p.id_registro, p.quantidade, m.mat_006, m.mat_012 "
    "FROM vendaitem_pacote p JOIN materiais m ON m.mat_004 = CAST(p.id_registro AS varchar(20)) "
    "WHERE p.tipo = 'P' AND p.id_venda = :venda AND p.id_item = :item";

void itensPacote(const TMovimentacaoItem& origem) {
    ComPrefixo(QStringLiteral("[ERRO AJUSTE ESTOQUE ITENS PACOTE] "), [&] {
        TQuery q;
        Abre(q, QString::fromLatin1(kSqlPacote), {origem.IdVenda, linhaVenda(origem)});
        for (q.First(); !q.Eof(); q.Next()) {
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
    const QList<TLinhaComposicao> linhas = ComPrefixo(kPrefixoOpcionais, [&] {
        return leComposicao(
            QStringLiteral("SELECT o.id_opcional, CASE WHEN o.quantidade > 0 THEN o.quantidade ELSE i.ite_002 END "
                           "AS qtde_opcional, c.tipo, c.quantidade, c.id_composicao FROM vendaitemopcional o "
                           "JOIN vendaitem i ON i.ven_001 = o.id_venda AND i.ite_001 = o.id_vendaitem "
                           "JOIN opcionais_composicao c ON c.id_opcional = o.id_opcional AND c.tipo IN ('I', 'P') "
                           "WHERE o.id_venda = :venda AND o.id_vendaitem = :item ORDER BY o.id, c.id"),
            {origem.IdVenda, linhaVenda(origem)});
    });
    postaComposicao(origem, linhas, "F.T. OPCIONAL", kPrefixoOpcionais, kPrefixoOpcionais, true, expandeFicha);
}

double valorUnico(const QString& prefixo, const QString& sql, const QVariantList& valores) {
    return ComPrefixo(prefixo, [&] {
        const QVariant v = Postagem::Valor(sql, valores);
        return v.isValid() ? v.toDouble() : 0.0;
    });
}

}  // namespace

void doAtualizaCustoItemVenda(const TMovimentacaoItem& aItem) {
    TTransacaoPostagem transacao;
    const QVariant linha = linhaVenda(aItem);
    const double produto =
        valorUnico(QStringLiteral("[ERRO CÁLCULO CUSTO DO PRODUTO] "),
                   QStringLiteral("SELECT (COALESCE(mat_006, 0) + COALESCE(mat_012, 0)) * :qtde FROM materiais "
                                  "WHERE mat_001 = :produto"),
                   {aItem.Qtde, aItem.IdProduto});
    const double pacote = valorUnico(
        QStringLiteral("[ERRO CÁLCULO CUSTO DO PACOTE] "),
        QStringLiteral("SELECT COALESCE(SUM(x.quantidade * (COALESCE(x.mat_006, 0) + COALESCE(x.mat_012, 0))), 0) "
                       "FROM (%1) x")
            .arg(QString::fromLatin1(kSqlPacote)),
        {aItem.IdVenda, linha});
    const double opcionais = valorUnico(
        QStringLiteral("[ERRO CÁLCULO CUSTO DO OPCIONAL] "),
        QStringLiteral("SELECT COALESCE(SUM(COALESCE(op.valor_custo, 0) * "
                       "CASE WHEN o.quantidade > 0 THEN o.quantidade ELSE :qtde END), 0) "
                       "FROM vendaitemopcional o JOIN opcional op ON op.id_opcional = o.id_opcional "
                       "JOIN vendaitem i ON i.ven_001 = o.id_venda AND i.ite_001 = o.id_vendaitem "
                       "AND i.mat_001 = :produto "
                       "WHERE o.id_venda = :venda AND o.id_vendaitem = :item"),
        {aItem.Qtde, aItem.IdProduto, aItem.IdVenda, linha});
    ComPrefixo(QStringLiteral("[ERRO CÁLCULO CUSTO DO ITEM] "), [&] {
        Executa(QStringLiteral("UPDATE vendaitem SET valor_custo = :valor WHERE ven_001 = :venda AND ite_001 = :item"),
                {produto + pacote + opcionais, aItem.IdVenda, linha});
    });
    transacao.Commit();
}

void doMovimentaEstoque(const TMovimentacaoItem& aItem) {
    if (aItem.TipoItemMovimentacao == TItemMovimentado::tmiIngrediente) {
        TTransacaoPostagem transacao;
        insereMovimentoEstoqueIngrediente(aItem, ajustaEstoqueIngrediente(aItem));
        if (aItem.ValorCusto > 0) atualizaCustoIngrediente(aItem);
        transacao.Commit();
        return;
    }
    if (aItem.OrigemMovimento == TOrigemMovimento::tomEstoque) {
        TTransacaoPostagem transacao;
        insereMovimentoEstoqueMaterial(aItem, ajustaEstoqueMaterial(aItem));
        if (aItem.ValorCusto > 0) atualizaCustoMaterial(aItem);
        transacao.Commit();
        return;
    }
    // Only the sold product's own switch counts; what it drags along moves regardless.
    if (!TdmEstoque::PermiteBaixarEstoque(aItem.IdProduto)) return;
    TTransacaoPostagem transacao;
    postaMaterial(aItem);
    produtoVinculado(aItem);
    itensPacote(aItem);
    ficha(aItem, 0);
    opcionais(aItem);
    if (aItem.OrigemMovimento == TOrigemMovimento::tomVenda) doAtualizaCustoItemVenda(aItem);
    transacao.Commit();
}

// ---- readers of the main data module ----


bool TdmEstoque::PermiteBaixarEstoque(int aIdProduto) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO VERIFICAÇÃO BAIXAR ESTOQUE"), [&] {
        TQuery q;
        TParams p;
        p.CreateParam(QStringLiteral("id"), aIdProduto);
        Tdm::doOpenSQL(q, QStringLiteral("SELECT mtp_001 FROM materiais WHERE mat_001 = :id"), p);
        return !q.IsEmpty() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
    });
}

double TdmEstoque::ToQtdeEmEstoqueProduto(int aIdMaterial, const QString& aCodigo) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO LEITURA ESTOQUE PRODUTO"), [&] {
        TQuery q;
        TParams p;
        const QString sql = QStringLiteral("SELECT COALESCE(mat_016, 0) FROM materiais") +
                            Postagem::PorCodigoOuId(QStringLiteral("mat_004"), QStringLiteral("mat_001"), aCodigo,
                                                    aIdMaterial, p);
        Tdm::doOpenSQL(q, sql, p);
        return q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
    });
}

double TdmEstoque::ToQtdeEmEstoqueIngrediente(int aIdIngrediente) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO LEITURA ESTOQUE INGREDIENTE"), [&] {
        TQuery q;
        TParams p;
        p.CreateParam(QStringLiteral("id"), aIdIngrediente);
        Tdm::doOpenSQL(q, QStringLiteral("SELECT COALESCE(estoque, 0) FROM composicao WHERE id_composicao = :id"), p);
        return q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
    });
}

}  // namespace zunfo
