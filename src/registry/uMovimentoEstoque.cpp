/*
 * Finds products and ingredients in a company's stock, turns what the user typed into a movement
 * record and hands that to the shared posting routine. An item type of "C" leads to the composicao
 * table and any other text to materiais, so both kinds go through the same calls. Posta runs
 * Valida before Movimento, so a refused movement does not reach doMovimentaEstoque. The lookup
 * texts come in pairs, a select and a condition that relies on the select's table aliases.
 */
#include "registry/uMovimentoEstoque.h"

#include "core/Exceptions.h"
#include "core/uMovimentaEstoque.h"
#include "core/uSessao.h"
#include "registry/uFichaTecnica.h"
#include "registry/uSqlRegistro.h"

namespace zunfo::registry {

using Sistema::Beans::TItemMovimentado;
using Sistema::Beans::TMovimentacao;
using Sistema::Beans::TMovimentacaoItem;
using Sistema::Beans::TOrigemMovimento;

namespace {

// Trims and ignores case, so " c " still means an ingredient. An empty or unknown type counts as a
// product.
bool ehIngrediente(const QString& tipoItem) { return tipoItem.trimmed().toUpper() == QLatin1String("C"); }

// Reads by position, so it fits only a query that selects id, code, description, stock and cost in
// that order. Further rows are ignored.
std::optional<TItemEstoque> primeiro(QSqlQuery& q) {
    if (!q.next()) return std::nullopt;
    TItemEstoque i;
    i.Id = q.value(0).toInt();
    i.Codigo = q.value(1).toString();
    i.Descricao = q.value(2).toString();
    i.Estoque = q.value(3).toDouble();
    i.Custo = q.value(4).toDouble();
    return i;
}

// This select and kIngrediente must keep the same five columns in the same order for primeiro.
// Both texts end in a blank because the callers append their WHERE straight to them.
const char* const kProduto =
    "SELECT mat_001, COALESCE(mat_004, ''), COALESCE(mat_003, ''), COALESCE(mat_016, 0), COALESCE(mat_012, 0) "
    "FROM materiais ";
const char* const kIngrediente =
    "SELECT id_composicao, CAST(id_composicao AS varchar(20)), COALESCE(descricao, ''), COALESCE(estoque, 0), "
    "COALESCE(valor_custo, 0) FROM composicao ";

}  // namespace

// Has no condition on the item's situation, so an inactive item is found as well, unlike in the
// lookups at the end.
std::optional<TItemEstoque> TMovimentoEstoque::LeItem(const QString& tipoItem, int id) {
    const int emp = DadosSessao().iEmp;
    QSqlQuery q = ehIngrediente(tipoItem)
                      ? ExecutaSql(QString::fromLatin1(kIngrediente) +
                                       QStringLiteral("WHERE id_composicao = ? AND id_empresa = ?"),
                                   {id, emp})
                      : ExecutaSql(QString::fromLatin1(kProduto) + QStringLiteral("WHERE mat_001 = ? AND emp_001 = ?"),
                                   {id, emp});
    return primeiro(q);
}

std::optional<TItemEstoque> TMovimentoEstoque::BuscaItem(const QString& tipoItem, const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (ehIngrediente(tipoItem)) {
        bool ok = false;
        const int id = t.toInt(&ok);
        if (!ok) return std::nullopt;  // an id is a number; anything else names no ingredient
        QSqlQuery q = ExecutaSql(QString::fromLatin1(kIngrediente) +
                                     QStringLiteral("WHERE id_composicao = ? AND id_empresa = ?"),
                                 {id, DadosSessao().iEmp});
        return primeiro(q);
    }
    // The text may match one product by mat_004 and another by gtin; the ordering then makes the
    // lowest mat_001 win.
    QSqlQuery q = ExecutaSql(QString::fromLatin1(kProduto) +
                                 QStringLiteral("WHERE (mat_004 = ? OR gtin = ?) AND emp_001 = ? ORDER BY mat_001"),
                             {t, t, DadosSessao().iEmp});
    return primeiro(q);
}

QStringList TMovimentoEstoque::Motivos() {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT nome FROM tipo_justificativa WHERE status = 1 AND "
                                            "tipo IN ('TODOS', 'ESTOQUE') ORDER BY nome"),
                             {});
    return LeLinhas(q, [](QSqlQuery& r) { return r.value(0).toString(); });
}

std::optional<QString> TMovimentoEstoque::Valida(const TMovimentoManual& m) {
    if (m.IdItem == 0) return QStringLiteral("Não foi informado o produto !");
    // The negated comparison refuses NaN along with 0 and negative amounts; a plain "less than or
    // equal to 0" would let NaN through.
    if (!(m.Qtde > 0)) return QStringLiteral("Quantidade inválida !");
    return std::nullopt;
}

TMovimentacaoItem TMovimentoEstoque::Movimento(const TMovimentoManual& m) {
    TMovimentacaoItem i;
    i.IdProduto = m.IdItem;
    i.Qtde = m.Qtde;
    // The direction is stored twice, as enum value and as letter, and the two must agree: an entry
    // is tmvEntrada with "E".
    i.TipoMovimentacao = m.Entrada ? TMovimentacao::tmvEntrada : TMovimentacao::tmvSaida;
    i.StrTipoMovimentacao = m.Entrada ? QStringLiteral("E") : QStringLiteral("S");
    i.TipoItemMovimentacao = ehIngrediente(m.TipoItem) ? TItemMovimentado::tmiIngrediente : TItemMovimentado::tmiMaterial;
    i.Observacao = m.Motivo;
    i.IdUsuario = m.IdUsuario;
    i.IdVenda = 0;
    i.IdItemVenda = QStringLiteral("0");
    i.OrigemMovimento = TOrigemMovimento::tomEstoque;
    i.ItemVinculado = 0;
    // An exit never carries a cost: it would overwrite the item's cost.
    i.ValorCusto = m.Entrada && m.Custo > 0 ? m.Custo : 0;
    i.NumeroNota = 0;
    // Like the cost, the supplier belongs to entries only; an exit carries 0 whatever IdFornecedor
    // holds.
    i.IdFornecedor = m.Entrada ? m.IdFornecedor : 0;
    i.IdEmpresa = DadosSessao().iEmp;
    return i;
}

void TMovimentoEstoque::Posta(const TMovimentoManual& m) {
    if (const auto recusa = Valida(m)) throw Exception(*recusa);
    doMovimentaEstoque(Movimento(m));
}

// For products, no condition leaves out inactive items or those already at 0, so the whole stock
// of the company is written and counted.
int TMovimentoEstoque::LimpaEstoque(const QString& tipoItem, int empresa) {
    if (ehIngrediente(tipoItem)) return TFichaTecnica::LimpaEstoque(empresa);
    return ExecutaSql(QStringLiteral("UPDATE materiais SET mat_016 = 0 WHERE emp_001 = ?"), {empresa}).numRowsAffected();
}

QString TMovimentoEstoque::SqlBuscaProduto() {
    return QStringLiteral(
        "SELECT m.mat_001, m.mat_004, m.mat_003, c.cat_002, COALESCE(m.mat_016, 0) AS mat_016, u.uni_002, m.mat_008 "
        "FROM materiais m LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
        "LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001");
}

// Brings no WHERE of its own, and its alias m must stay the one used in SqlBuscaProduto.
QString TMovimentoEstoque::FiltroBuscaProduto(int empresa) {
    return QStringLiteral(" m.sit_001 = 4 AND m.emp_001 = %1").arg(empresa);
}

// The inner join leaves out an ingredient whose unit is not found in its company, while the left
// joins of the product lookup keep such a product with empty columns.
QString TMovimentoEstoque::SqlBuscaIngrediente() {
    return QStringLiteral(
        "SELECT c.id_composicao, c.descricao, u.uni_003, c.valor_custo, c.estoque, c.estoque_minimo "
        "FROM composicao c JOIN unidades u ON u.uni_001 = c.id_unidade AND u.emp_001 = c.id_empresa");
}

QString TMovimentoEstoque::FiltroBuscaIngrediente(int empresa) {
    return QStringLiteral(" c.id_situacao = 4 AND c.id_empresa = %1").arg(empresa);
}

}  // namespace zunfo::registry
