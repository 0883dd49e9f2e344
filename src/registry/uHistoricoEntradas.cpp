#include "registry/uHistoricoEntradas.h"

#include "core/uSessao.h"
#include "registry/uSqlRegistro.h"

namespace zunfo::registry {

namespace {

// Both kinds of entry, the conditions applied outside so that the cost floor reads the
// cost as shown (0 when none).
const char* const kUniao =
    "SELECT * FROM ("
    " SELECT CAST('P' AS varchar(1)) AS tipo, date(me.data) AS data, COALESCE(me.valor_custo, 0) AS custo, "
    " me.id_material, m.mat_003 AS produto, me.quantidade, u.uni_003 AS und, sp_byteatostr(me.observacao) AS observacao, "
    " me.nota, COALESCE(f.nome_fantasia, 'N/C') AS fornecedor, me.id_fornecedor, me.id AS id_mov, me.id_empresa "
    " FROM movimentoestoque me "
    " JOIN materiais m ON m.mat_001 = me.id_material AND m.emp_001 = me.id_empresa "
    " LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
    " LEFT JOIN fornecedor f ON f.id_fornecedor = me.id_fornecedor "
    " WHERE me.tipo_movimento = 'E' AND COALESCE(sp_byteatostr(me.observacao), '') NOT LIKE 'ESTORNO%' "
    " UNION ALL "
    " SELECT CAST('I' AS varchar(1)), date(mc.data), COALESCE(mc.valor_custo, 0), mc.id_composicao, c.descricao, "
    " mc.quantidade, u.uni_003, mc.observacao, mc.nota, COALESCE(f.nome_fantasia, 'N/C'), mc.id_fornecedor, mc.id, "
    " mc.id_empresa "
    " FROM movimento_estoque_composicao mc "
    " JOIN composicao c ON c.id_composicao = mc.id_composicao "
    " LEFT JOIN unidades u ON u.uni_001 = c.id_unidade AND u.emp_001 = c.id_empresa "
    " LEFT JOIN fornecedor f ON f.id_fornecedor = mc.id_fornecedor "
    " WHERE mc.tipo_movimento = 'E' AND COALESCE(mc.observacao, '') NOT LIKE 'ESTORNO%' "
    ") e WHERE e.id_material = :id AND e.tipo = :tipo AND e.data BETWEEN :dti AND :dtf AND e.custo > :custo "
    "AND (1 = :todos OR e.id_fornecedor = :fornecedor) AND e.id_empresa = :emp";

}  // namespace

// The item is tested before the kind, so an empty filter is refused for its missing item.
std::optional<QString> THistoricoEntradas::Valida(const TFiltroHistorico& f) {
    if (f.IdItem <= 0) return QStringLiteral("Informe o Produto ou Ingrediente !");
    if (f.Tipo != QLatin1String("P") && f.Tipo != QLatin1String("I"))
        return QStringLiteral("Informe o Tipo (P = Produto ou I = Ingrediente) !");
    return std::nullopt;
}

// The union cuts the date to the day, so entries of one day tie on it and the movement id puts the
// later one first.
QString THistoricoEntradas::SqlEntradas() {
    return QString::fromLatin1(kUniao) +
           QStringLiteral(" ORDER BY e.data DESC, e.id_mov DESC");
}

// The GROUP BY matters although the filter leaves one item: without it an empty set would still
// give one row of nulls, and Metrica could not tell "no entry" from a cost of 0.
QString THistoricoEntradas::SqlMetrica() {
    return QStringLiteral("SELECT MIN(x.custo) AS menor, MAX(x.custo) AS maior, AVG(x.custo) AS media FROM (") +
           QString::fromLatin1(kUniao) +
           QStringLiteral(") x GROUP BY x.id_material");
}

QVariantList THistoricoEntradas::Parametros(const TFiltroHistorico& f) {
    const bool todos = f.IdFornecedor < 0;
    return {f.IdItem, f.Tipo, f.Inicio, f.Fim, f.SomenteComCusto ? 0.0 : -1.0, todos ? 1 : 0,
            todos ? -1 : f.IdFornecedor, DadosSessao().iEmp};
}

std::optional<TMetricaHistorico> THistoricoEntradas::Metrica(const TFiltroHistorico& f) {
    QSqlQuery q = ExecutaSql(SqlMetrica(), Parametros(f));
    if (!q.next()) return std::nullopt;
    return TMetricaHistorico{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
}

// The leading entry carries the -1 that Parametros reads as every supplier.
QList<TFornecedorHistorico> THistoricoEntradas::Fornecedores() {
    QList<TFornecedorHistorico> r{{-1, QStringLiteral("(TODOS)")}};
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT id_fornecedor, nome_fantasia FROM fornecedor WHERE id_empresa = ? "
                                            "ORDER BY nome_fantasia"),
                             {DadosSessao().iEmp});
    r << LeLinhas(q, [](QSqlQuery& l) { return TFornecedorHistorico{l.value(0).toInt(), l.value(1).toString()}; });
    return r;
}

}  // namespace zunfo::registry
