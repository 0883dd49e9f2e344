/*
 * Builds the SQL of the sales charts and the revenue dashboard and turns the rows into chart
 * points. Filters become either bound values or fragments picked from fixed lists, and abre
 * prepares, binds and runs the finished text on the main database. The pie picks one statement per
 * analysis, the series share one FROM and WHERE text, and the dashboard gathers all its parts in a
 * single statement that Painel splits by a part number. Statements that read resumo_venda_dia need
 * AtualizaResumoVendas called for the company before they run. Fragments name their tables by
 * alias, so a statement that takes one must use the same alias.
 */
#include "reports/uGraficosVendas.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>

#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "platform/report/uRelatorio.h"

namespace zunfo::reports {

namespace {

// Runs `sql` with the values whose names it holds.
QSqlQuery abre(const QString& sql, const QVariantMap& valores) {
    // Callers pass one map for several statements, and a value whose name the text lacks is left
    // out instead of bound to nothing. The names are compared with their case, so map and text
    // must write them alike.
    QSqlQuery q(MainDatabase());
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text());
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key())) q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    return q;
}

QList<TPontoGrafico> pontos(const QString& sql, const QVariantMap& valores) { return PontosDaConsulta(sql, valores); }

// An average over nothing is shown as 0 instead of dividing by zero.
double divide(double a, double b) { return b != 0 ? a / b : 0; }

// A period of whole days as the range of opening times [start 00:00, the day after the end
// 00:00): the same days as the date part of ven_004 between both, and the index on it serves.
QDateTime inicioDia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
// For an end date of 31 January this gives 1 February 00:00, so a sale at 23:59:59 on the 31st is
// inside and one at midnight is out.
QDateTime fimDia(const QDate& d) { return QDateTime(d.addDays(1), QTime(0, 0)); }

// The month abbreviations as a SQL array, from the fixed list.
QString arrayMeses() {
    QStringList m;
    for (const QString& s : TGraficoVendasMensal::Meses()) m << QLatin1Char('\'') + s + QLatin1Char('\'');
    // The parentheses let a subscript follow the array. PostgreSQL counts from 1, so the month
    // number picks its name directly: [1] is JAN and [12] is DEZ.
    return QStringLiteral("(ARRAY[%1])").arg(m.join(QLatin1Char(',')));
}

// The letter of a channel from the fixed list only.
QString letraValida(const QString& letra) {
    // An unknown or empty letter yields an empty text, which callers take as no channel filter.
    // The result goes into the SQL as text, so nothing outside this list may be returned.
    for (const char* l : {"M", "D", "B", "C", "P"})
        if (letra == QLatin1String(l)) return letra;
    return {};
}

}  // namespace

// The columns are read by position: code, description, value. A statement passed here must select
// them in that order, and a NULL value becomes 0.
QList<TPontoGrafico> PontosDaConsulta(const QString& sql, const QVariantMap& valores) {
    QSqlQuery q = abre(sql, valores);
    QList<TPontoGrafico> r;
    while (q.next()) r << TPontoGrafico{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble()};
    return r;
}

// ---------------------------------------------------------------- pie of an analysis

TRegrasAnalise RegrasAnalise(int analise) {
    // These switches must agree with the statements in TGraficoVendasAnalise::Pontos: the profit
    // ignores the choice between value and count, only the two product rankings read the category,
    // and only the payment methods run without a row limit.
    TRegrasAnalise r;
    r.medidaTravada = analise == int(TAnaliseVendas::LucroProdutos);
    r.totais = r.medidaTravada;
    r.categoria = analise == int(TAnaliseVendas::MaisVendidos) || analise == int(TAnaliseVendas::MenosVendidos);
    r.registros = analise != int(TAnaliseVendas::FormasPagamento);
    return r;
}

// The condition starts with " and", so it can only follow an existing WHERE condition. It needs a
// source aliased v with a ven_024 column, which both venda and the daily summary have.
QString CondicaoCanalGrafico(const QString& letra) {
    const QString l = letraValida(letra);
    return l.isEmpty() ? QString() : QStringLiteral(" and v.ven_024 = '%1'").arg(l);
}

QString TGraficoVendasAnalise::Aviso() { return QStringLiteral("Sem dados para exibir com estes critérios de pesquisa !"); }

QList<TPontoGrafico> TGraficoVendasAnalise::Pontos(const TFiltroGraficoVendas& f) {
    // Settled: the sale has at least one cash entry in a register of the company; counted once
    // however many registers received it.
    static const QString quitada = QStringLiteral(
        " and exists (select 1 from caixaitem ci join caixa cx on cx.id_caixa = ci.id_caixa "
        "and cx.id_empresa = ci.id_empresa where ci.id_venda = v.ven_001 and ci.id_empresa = v.emp_001 "
        "and cx.id_empresa = :EMP)");
    // Unlike the settled condition, this fragment has no leading "and"; the text before it has to
    // end with one.
    static const QString periodo =
        QStringLiteral(" v.sit_001 = 1 and v.ven_004 >= :DTINI and v.ven_004 < :DTFIM");
    const QString canal = CondicaoCanalGrafico(f.canal);
    QString sql;
    bool limite = true;
    switch (TAnaliseVendas(f.analise)) {
    case TAnaliseVendas::MaisVendidos:
    case TAnaliseVendas::MenosVendidos: {
        // The same measure is named twice, once for a line and once for the daily summary. Both
        // must mean the same quantity, because one is subtracted from the other.
        const QString medida = f.valor ? QStringLiteral("i.ite_005") : QStringLiteral("i.ite_002");
        const QString resumo = f.valor ? QStringLiteral("v.valor") : QStringLiteral("v.qtde");
        // Zero or less means every category; the statement then lacks :CATEGORIA and abre skips
        // that value.
        const QString categoria = f.categoria > 0 ? QStringLiteral(" and mat.cat_001 = :CATEGORIA") : QString();
        // Say a product has 10 units on 4 lines in the summary, and 3 units on 1 line belong to
        // unsettled sales: 7 units and 3 lines remain and it is listed. If all 4 lines are
        // unsettled, the line count falls to 0 and HAVING drops it, so it cannot lead the
        // least-sold list with a zero. The settled condition is reused negated, with its leading "
        // and" cut off so that "not" can stand before "exists".
        const bool mais = f.analise == int(TAnaliseVendas::MaisVendidos);
        // The settled sales' lines per product: the daily summary of every finished sale's
        // active lines less the lines of the finished sales nobody received (few, read by
        // themselves); a product counts while a settled line of it is left. Then per code and
        // description.
        sql = QStringLiteral("select mat.mat_004, substr(mat.mat_003, 1, 25) as descricao, coalesce(sum(q.qtde), 0) as qtdevenda "
                             "from (select p.mat_001, sum(p.qtde) as qtde from ("
                             "select v.mat_001, coalesce(sum(%1), 0) as qtde, sum(v.linhas) as linhas from resumo_venda_dia v "
                             "where v.emp_001 = :EMP and v.dia >= cast(:DTINI as date) and v.dia < cast(:DTFIM as date)")
                  .arg(resumo) +
              canal +
              QStringLiteral(" group by v.mat_001 union all select i.mat_001, -coalesce(sum(%1), 0), -count(*) from venda v "
                             "join vendaitem i on i.ven_001 = v.ven_001 and i.emp_001 = v.emp_001 "
                             "where v.emp_001 = :EMP and i.sit_001 not in (0, 1, 2, 3) and")
                  .arg(medida) +
              periodo + QStringLiteral(" and not") + quitada.mid(QStringLiteral(" and").size()) + canal +
              QStringLiteral(" group by i.mat_001) p group by p.mat_001 having sum(p.linhas) > 0) q "
                             "join materiais mat on mat.mat_001 = q.mat_001 and mat.emp_001 = :EMP where true") +
              categoria + QStringLiteral(" group by mat.mat_004, mat.mat_003 order by 3 %1, 1").arg(mais ? "desc" : "asc");
        // The statement text is ready, but it runs only at the end of the method, so the summary
        // is brought up to date in between.
        AtualizaResumoVendas(f.empresa);
        break;
    }
    case TAnaliseVendas::ClientesFrequentes:
        // Grouping includes the customer's id, so two customers with the same name stay apart, and
        // the id opens the label for the same reason. The inner join leaves out sales without a
        // customer.
        sql = QStringLiteral("select '' as mat_004, substr(c.cli_001::text || ' ' || coalesce(c.cli_002, ''), 1, 20) "
                             "as descricao, %1 as qtdevenda from venda v "
                             "join clientes c on c.cli_001 = v.cli_001 and c.emp_001 = v.emp_001 "
                             "where v.emp_001 = :EMP and")
                  .arg(f.valor ? "coalesce(sum(v.ven_009), 0)" : "count(*)::numeric") +
              periodo + quitada + canal + QStringLiteral(" group by c.cli_002, c.cli_001 order by 3 desc, c.cli_001");
        break;
    case TAnaliseVendas::LucroProdutos:
        // Takes the lines in state 4 of the finished sales, without asking whether they were
        // settled. Lines sold for 100 at a cost of 60 give 40; a product sold below cost gives a
        // negative value and sorts last.
        sql = QStringLiteral("select mat.mat_004, substr(mat.mat_003, 1, 25) as descricao, "
                             "coalesce(sum(i.ite_005), 0) - coalesce(sum(i.valor_custo), 0) as qtdevenda from venda v "
                             "join vendaitem i on i.ven_001 = v.ven_001 and i.emp_001 = v.emp_001 "
                             "join materiais mat on mat.mat_001 = i.mat_001 and mat.emp_001 = i.emp_001 "
                             "where v.emp_001 = :EMP and i.sit_001 = 4 and") +
              periodo + canal + QStringLiteral(" group by mat.mat_004, mat.mat_003 order by 3 desc, 1");
        break;
    case TAnaliseVendas::TaxasServicos:
        // The line's conditions stand in the join and not in WHERE, so a sale without such a line
        // is still counted. The name comes from id_entregador, then from gar_001, then stays
        // empty; grouping is by that name, so users with equal names share one slice.
        sql = QStringLiteral("select '' as mat_004, coalesce(ue.usu_002, ug.usu_002, '') as descricao, %1 as qtdevenda "
                             "from venda v "
                             "left join vendaitem i on i.ven_001 = v.ven_001 and i.emp_001 = v.emp_001 and i.ite_001 = 1 "
                             "left join usuarios ue on ue.usu_001 = v.id_entregador "
                             "left join usuarios ug on ug.usu_001 = i.gar_001 "
                             "where v.emp_001 = :EMP and v.ven_008 > 0 and")
                  .arg(f.valor ? "coalesce(sum(v.ven_008), 0)" : "count(*)::numeric") +
              periodo + quitada + canal + QStringLiteral(" group by 2 order by 3 desc, 2");
        break;
    case TAnaliseVendas::FormasPagamento:
        // Every payment method is shown, so no LIMIT is added and the requested number of records
        // has no effect.
        limite = false;
        // The rows are register entries, not sales: a sale paid half in cash and half by card
        // counts once under each method. The join with the entries already leaves out sales nobody
        // received, so the settled condition is not needed.
        sql = QStringLiteral("select '' as mat_004, substr(fp.for_002, 1, 20) as descricao, %1 as qtdevenda "
                             "from caixaitem ci join venda v on v.ven_001 = ci.id_venda and v.emp_001 = ci.id_empresa "
                             "join formapgto fp on fp.for_001 = ci.id_formapgto and fp.emp_001 = ci.id_empresa "
                             "where ci.id_empresa = :EMP and ci.classificacao = 'V' and")
                  .arg(f.valor ? "coalesce(sum(ci.valor), 0)" : "count(*)::numeric") +
              periodo + canal + QStringLiteral(" group by fp.for_002 order by 3 desc, 2");
        break;
    // An analysis number outside the known ones gives an empty chart without touching the
    // database.
    default:
        return {};
    }
    // LIMIT has to follow ORDER BY, so it is appended last, when the statement is complete.
    if (limite) sql += QStringLiteral(" limit :LIMITE");
    return pontos(sql, {{QStringLiteral("EMP"), f.empresa},
                        {QStringLiteral("DTINI"), inicioDia(f.inicio)},
                        {QStringLiteral("DTFIM"), fimDia(f.fim)},
                        {QStringLiteral("CATEGORIA"), f.categoria},
                        {QStringLiteral("LIMITE"), qMax(0, f.registros)}});
}

// Repeats the line, period and channel conditions of the profit pie, but without its record limit,
// so the totals are not cut to the products shown. A change to those conditions belongs in both
// places.
TGraficoVendasAnalise::TTotaisLucro TGraficoVendasAnalise::TotaisLucro(const TFiltroGraficoVendas& f) {
    QSqlQuery q = abre(QStringLiteral("select coalesce(sum(i.ite_005), 0), coalesce(sum(i.ite_005), 0) - "
                                      "coalesce(sum(i.valor_custo), 0) from venda v "
                                      "join vendaitem i on i.ven_001 = v.ven_001 and i.emp_001 = v.emp_001 "
                                      "where v.emp_001 = :EMP and i.sit_001 = 4 and v.sit_001 = 1 "
                                      "and v.ven_004 >= :DTINI and v.ven_004 < :DTFIM") +
                           CondicaoCanalGrafico(f.canal),
                       {{QStringLiteral("EMP"), f.empresa}, {QStringLiteral("DTINI"), inicioDia(f.inicio)}, {QStringLiteral("DTFIM"), fimDia(f.fim)}});
    TTotaisLucro t;
    // Sums without GROUP BY return one row even when no line matches, and coalesce then makes both
    // totals 0.
    if (q.next()) {
        t.vendidos = q.value(0).toDouble();
        t.lucro = q.value(1).toDouble();
    }
    return t;
}

// ---------------------------------------------------------------- per month, day, hour

const QStringList& TGraficoVendasMensal::Meses() {
    // The position is the month: arrayMeses turns this list into the SQL array indexed by month
    // number, so the order must stay January to December.
    static const QStringList m = {QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"),
                                  QStringLiteral("MAI"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
                                  QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ")};
    return m;
}

QString TGraficoVendasMensal::Aviso() { return QStringLiteral("Não existem dados no período !"); }

namespace {

// Finished sales of the period in a register opened in the shift (4: every shift).
const char* kVendasCaixa =
    " from venda v join caixa c on c.id_caixa = v.id_caixa_abertura and c.id_empresa = v.emp_001 "
    "where v.emp_001 = :EMP and v.sit_001 = 1 and v.ven_004 >= :DTI and v.ven_004 < :DTF "
    "and (cast(:PERIODO as integer) = 4 or c.periodo_abertura = :PERIODO)";

// With a total of 110 that includes a fee of 10, the result is 110 with fees and 100 without. The
// outer coalesce turns a period without sales into 0.
const char* kTotalTaxas =
    "coalesce(case when cast(:TAXAS as boolean) then sum(v.ven_009) else sum(v.ven_009) - sum(v.ven_008) end, 0)";

// Only shifts 0 to 3 filter; -1, 7 or other values become 4, which the shared condition reads as
// every shift.
QVariantMap valoresSerie(const TFiltroSerieVendas& f) {
    return {{QStringLiteral("DTI"), inicioDia(f.inicio)},
            {QStringLiteral("DTF"), fimDia(f.fim)},
            {QStringLiteral("TAXAS"), f.taxas},
            {QStringLiteral("PERIODO"), f.turno >= 0 && f.turno <= 3 ? f.turno : 4},
            {QStringLiteral("EMP"), f.empresa}};
}

// Revenue per month or per day of the sales `vendas` (a FROM and WHERE text): summed per
// truncated opening time first, labelled after; `ordem` is YYYYMM or YYYYMMDD.
QString sqlPorPeriodo(bool dia, const QString& total, const QString& vendas) {
    // Grouping on the truncated date keeps years apart: January 2023 and January 2024 are two
    // rows, both labelled JAN, told apart by 202301 and 202401. Sorting also uses the date, since
    // the labels would sort alphabetically. A month or day without sales yields no row. The
    // `vendas` text is appended after the placeholders are filled, so it is not searched for them.
    return QStringLiteral("select to_char(s.p, '%1') as ordem, %2 as mes_nome, s.total from (select date_trunc('%3', "
                          "v.ven_004) as p, %4 as total")
               .arg(dia ? QStringLiteral("YYYYMMDD") : QStringLiteral("YYYYMM"),
                    dia ? QStringLiteral("to_char(s.p, 'DD/MM')") : arrayMeses() + QStringLiteral("[extract(month from s.p)::integer]"),
                    dia ? QStringLiteral("day") : QStringLiteral("month"), total) +
           vendas + QStringLiteral(" group by 1) s order by s.p");
}

}  // namespace

// Uses the same source and total expression as PorDia and Soma, so the three agree for the same
// filter.
QList<TPontoGrafico> TGraficoVendasMensal::PorMes(const TFiltroSerieVendas& f) {
    return pontos(sqlPorPeriodo(false, QLatin1String(kTotalTaxas), QLatin1String(kVendasCaixa)), valoresSerie(f));
}

QList<TPontoGrafico> TGraficoVendasMensal::PorDia(const TFiltroSerieVendas& f) {
    return pontos(sqlPorPeriodo(true, QLatin1String(kTotalTaxas), QLatin1String(kVendasCaixa)), valoresSerie(f));
}

TSomaVendas TGraficoVendasMensal::Soma(const TFiltroSerieVendas& f) {
    QSqlQuery q = abre(QStringLiteral("select %1 as total, count(*) as qtde").arg(QLatin1String(kTotalTaxas)) +
                           QLatin1String(kVendasCaixa),
                       valoresSerie(f));
    TSomaVendas s;
    if (q.next()) {
        s.total = q.value(0).toDouble();
        s.quantidade = q.value(1).toInt();
    }
    // A total of 300 over 4 sales gives 75; with no sales both values are 0 and so is the ticket.
    s.ticket = divide(s.total, s.quantidade);
    return s;
}

QString TGraficoVendaPorHorario::Sql(const TFiltroSerieVendas& f) {
    // Groups by the hour alone, so 12:10 on Monday and 12:50 on Friday both add to 12:00; an hour
    // without sales has no row. It reads venda without joining the register, so the shift of the
    // filter has no effect here.
    QString sql = QStringLiteral(
        "select to_char(ven_004, 'HH24') as ordem, to_char(ven_004, 'HH24') || ':00' as hora, {campo} as total "
        "from venda where emp_001 = :emp and ven_004 >= :dti and ven_004 < :dtf and sit_001 = 1 {condicao_canal} "
        "group by to_char(ven_004, 'HH24') order by to_char(ven_004, 'HH24')");
    const QString l = letraValida(f.canal);
    // The channel condition is written without an alias, because this statement gives venda none;
    // CondicaoCanalGrafico would not fit.
    sql.replace(QStringLiteral("{condicao_canal}"), l.isEmpty() ? QString() : QStringLiteral(" AND ven_024 = '%1' ").arg(l));
    sql.replace(QStringLiteral("{campo}"), f.taxas ? QStringLiteral("COALESCE(SUM(ven_009), 0)")
                                                   : QStringLiteral("COALESCE(SUM(ven_009) - SUM(ven_008), 0)"));
    return sql;
}

QList<TPontoGrafico> TGraficoVendaPorHorario::PorHora(const TFiltroSerieVendas& f) {
    // The statement writes its parameters in lower case, so it gets its own map; the names in
    // valoresSerie are upper case and would not match.
    QList<TPontoGrafico> r = pontos(Sql(f), {{QStringLiteral("dti"), inicioDia(f.inicio)},
                                             {QStringLiteral("dtf"), fimDia(f.fim)},
                                             {QStringLiteral("emp"), f.empresa}});
    return r;
}

// ---------------------------------------------------------------- revenue dashboard

const QStringList& CanaisResumo() {
    // The position in this list is the index CondicaoCanalResumo switches on, so an entry added or
    // moved here needs the same change there.
    static const QStringList c = {QStringLiteral("Todos"),   QStringLiteral("Mesa"), QStringLiteral("Delivery"),
                                  QStringLiteral("Balcão"),  QStringLiteral("Comanda"), QStringLiteral("PDV"),
                                  QStringLiteral("Retirada"), QStringLiteral("Tavlio")};
    return c;
}

// Index 0 and any unknown index give an empty condition, meaning all channels. Painel puts the
// text into both the sales and the daily summary, so it may only name columns that exist in both
// under the alias v.
QString CondicaoCanalResumo(int indice) {
    switch (indice) {
    case 1: return QStringLiteral(" AND v.VEN_024 = 'M' ");
    case 2: return QStringLiteral(" AND v.VEN_024 = 'D' ");
    case 3: return QStringLiteral(" AND v.VEN_024 = 'B' ");
    case 4: return QStringLiteral(" AND v.VEN_024 = 'C' ");
    case 5: return QStringLiteral(" AND v.VEN_024 = 'P' ");
    // Columns of the sale named by its alias: the cost statement joins the lines.
    case 6: return QStringLiteral(" AND v.VEN_024 = 'D' AND NOT v.b_taxa_entrega ");
    // Indexes 6 and 7 narrow the delivery sales of index 2, so their figures overlap with it and
    // the channels do not add up to the total.
    case 7: return QStringLiteral(" AND v.VEN_024 = 'D' AND v.integracao = 'TAVLIO' ");
    default: return {};
    }
}

namespace {

// The two rankings have separate limits because they run in one statement. A negative count
// becomes 0, since PostgreSQL refuses a negative LIMIT.
QVariantMap valoresResumo(const TFiltroResumo& f) {
    return {{QStringLiteral("dti"), inicioDia(f.inicio)},
            {QStringLiteral("dtf"), fimDia(f.fim)},
            {QStringLiteral("taxa"), f.taxas},
            {QStringLiteral("emp"), f.empresa},
            {QStringLiteral("limite_produtos"), qMax(0, f.topProdutos)},
            {QStringLiteral("limite_bairros"), qMax(0, f.topBairros)}};
}

// The top-N tail: the direction is one of two fixed words, the count a bound integer.
QString topN(QString sql, const QString& ordem, bool mais) {
    // Everything after the last line break is replaced, so the statement must keep its ORDER BY
    // alone on its last line. Without a line break the whole text would be lost, as lastIndexOf
    // gives -1 and left(0) is empty.
    const int ultima = sql.lastIndexOf(QLatin1Char('\n'));
    return sql.left(ultima + 1) + ordem.arg(mais ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

QString direcao(bool mais) { return mais ? QStringLiteral("DESC") : QStringLiteral("ASC"); }

// The revenue of sums of the sales' totals and fees.
const char* kFaturamento = "CASE WHEN CAST(:taxa AS boolean) THEN SUM(%1) ELSE SUM(%1) - SUM(%2) END";

// Painel uses this twice with different columns: for "m.total" and "m.taxa" it gives SUM(m.total),
// or SUM(m.total) - SUM(m.taxa) when fees are excluded.
QString faturamento(const char* total, const char* taxa) {
    return QString::fromLatin1(kFaturamento).arg(QLatin1String(total), QLatin1String(taxa));
}

}  // namespace

// The second figure is what remains after cost: a revenue of 1000 with a cost of 400 shows 1000
// and 600.
QString TIndicadoresResumo::TextoFaturamento() const {
    return Relatorio::Formatar(faturamento, QStringLiteral("##,##0.00")) + QStringLiteral(" / ") +
           Relatorio::Formatar(faturamento - custo, QStringLiteral("##,##0.00"));
}
QString TIndicadoresResumo::TextoPedidos() const { return Relatorio::Formatar(pedidos, QStringLiteral("#0")); }
QString TIndicadoresResumo::TextoPessoas() const { return Relatorio::Formatar(pessoas, QStringLiteral("#0")); }
QString TIndicadoresResumo::TextoTicketPedido() const {
    return Relatorio::Formatar(ticketPedido, QStringLiteral("R$ ##,##0.00"));
}
QString TIndicadoresResumo::TextoTicketPessoa() const {
    return Relatorio::Formatar(ticketPessoa, QStringLiteral("R$ ##,##0.00"));
}

QString TResumoFaturamento::SqlTopProdutos(const TFiltroResumo& f) {
    // Reads from `itens`, which exists only inside Painel's WITH clause, so this text cannot run
    // by itself. The row number repeats the final order, because UNION ALL guarantees none and the
    // outer query has to sort again.
    const QString sql = QStringLiteral(
        "SELECT mat.mat_004, substr(mat.mat_003, 1, 25) AS descricao, SUM(q.qtde) AS qtdevenda, "
        "row_number() OVER (ORDER BY SUM(q.qtde) %1, mat.mat_004) AS ordem FROM itens q\n"
        "JOIN materiais mat ON mat.mat_001 = q.mat_001 AND mat.emp_001 = q.emp_001\n"
        "WHERE q.qtde IS NOT NULL GROUP BY mat.mat_004, mat.mat_003\n"
        "ORDER BY 3 DESC").arg(direcao(f.maisProdutos));
    // The product code breaks ties here exactly as in the row number; otherwise LIMIT could keep
    // other products than the ones numbered first.
    return topN(sql, QStringLiteral("ORDER BY 3 %1, mat.mat_004 LIMIT :limite"), f.maisProdutos);
}

QString TResumoFaturamento::SqlTopBairros(const TFiltroResumo& f) {
    // Reads `vendas` from Painel's WITH clause and keeps only channel D, so a dashboard filtered
    // to another channel has no rows in this part. Names are grouped after the cut to 20
    // characters, so two that differ only later are counted together. Blank names are left out.
    const QString sql = QStringLiteral(
        "SELECT '' AS codigo, substr(c.cep_003, 1, 20) AS descricao, COUNT(v.ven_001) AS qtdevenda, "
        "row_number() OVER (ORDER BY COUNT(v.ven_001) %1, substr(c.cep_003, 1, 20)) AS ordem FROM vendas v\n"
        "JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001\n"
        "WHERE v.ven_024 = 'D' AND COALESCE(TRIM(c.cep_003), '') <> ''\n"
        "GROUP BY substr(c.cep_003, 1, 20)\n"
        "ORDER BY 3 DESC").arg(direcao(f.maisBairros));
    return topN(sql, QStringLiteral("ORDER BY 3 %1, 2 LIMIT :limite"), f.maisBairros);
}

TPainelResumo TResumoFaturamento::Painel(const TFiltroResumo& f) {
    // The period's sales of the company and channel, inlined where each part reads them; the
    // lines' sums per product (from the daily summary, which keeps the channel marks the filter
    // names) serve both the cost and the products; the months' sums both the indicators and the
    // chart (a month counts there with the sales of a register only).
    QString produtos = SqlTopProdutos(f);
    QString bairros = SqlTopBairros(f);
    // Each ranking is renamed before it is put into the large statement; afterwards both would
    // carry the same :limite and share one count.
    produtos.replace(QStringLiteral(":limite"), QStringLiteral(":limite_produtos"));
    bairros.replace(QStringLiteral(":limite"), QStringLiteral(":limite_bairros"));
    // Each row carries its part: 0 the indicators, 1 months, 2 payment methods, 3 products, 4
    // neighbourhoods, with zeros in columns a part does not use. In a month of 10 sales, 8 of them
    // with a register, the indicators count 10 while the chart shows the revenue of the 8. All
    // placeholders are filled in one arg call, so the inserted rankings are not searched again.
    const QString sql =
        QStringLiteral(
            "WITH vendas AS NOT MATERIALIZED (SELECT v.* FROM venda v WHERE v.emp_001 = :emp AND v.sit_001 = 1 "
            "AND v.ven_004 >= :dti AND v.ven_004 < :dtf %1), "
            "itens AS (SELECT v.mat_001, v.emp_001, SUM(v.custo) FILTER (WHERE v.sit_001 = 4) AS custo, "
            "SUM(v.qtde) AS qtde FROM resumo_venda_dia v WHERE v.emp_001 = :emp AND v.dia >= CAST(:dti AS date) "
            "AND v.dia < CAST(:dtf AS date) %1 GROUP BY v.mat_001, v.emp_001), "
            "meses AS (SELECT date_trunc('month', v.ven_004) AS p, SUM(v.ven_009) AS total, SUM(v.ven_008) AS taxa, "
            "COUNT(v.ven_001) AS pedidos, SUM(v.nro_pessoas) AS pessoas, "
            "SUM(v.ven_009) FILTER (WHERE c.id_caixa IS NOT NULL) AS total_caixa, "
            "SUM(v.ven_008) FILTER (WHERE c.id_caixa IS NOT NULL) AS taxa_caixa, "
            "COUNT(c.id_caixa) AS vendas_caixa FROM vendas v "
            "LEFT JOIN caixa c ON c.id_caixa = v.id_caixa_abertura AND c.id_empresa = v.emp_001 GROUP BY 1) "
            "SELECT parte, ordem, codigo, descricao, valor, pedidos, pessoas, custo FROM ("
            "SELECT 0 AS parte, 0::bigint AS ordem, '' AS codigo, '' AS descricao, COALESCE(%2, 0) AS valor, "
            "COALESCE(SUM(m.pedidos), 0) AS pedidos, COALESCE(SUM(m.pessoas), 0) AS pessoas, "
            "(SELECT COALESCE(SUM(custo), 0) FROM itens) AS custo FROM meses m "
            "UNION ALL SELECT 1, 0, to_char(m.p, 'YYYYMM'), %3[EXTRACT(MONTH FROM m.p)::integer], "
            "COALESCE(%4, 0), 0, 0, 0 FROM meses m WHERE m.vendas_caixa > 0 GROUP BY m.p "
            "UNION ALL SELECT 2, row_number() OVER (ORDER BY SUM(ci.valor) DESC, substr(fp.for_002, 1, 20)), '', "
            "substr(fp.for_002, 1, 20), SUM(ci.valor), 0, 0, 0 FROM caixaitem ci "
            "JOIN vendas v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa "
            "JOIN formapgto fp ON fp.for_001 = ci.id_formapgto AND fp.emp_001 = ci.id_empresa "
            "WHERE ci.classificacao = 'V' GROUP BY fp.for_002 "
            "UNION ALL SELECT 3, t.ordem, t.mat_004, t.descricao, t.qtdevenda, 0, 0, 0 FROM (%5) t "
            "UNION ALL SELECT 4, t.ordem, t.codigo, t.descricao, t.qtdevenda, 0, 0, 0 FROM (%6) t"
            ") partes ORDER BY parte, ordem, codigo")
            .arg(CondicaoCanalResumo(f.canal), faturamento("m.total", "m.taxa"), arrayMeses(),
                 faturamento("m.total_caixa", "m.taxa_caixa"), produtos, bairros);
    // Cost and products come from the daily summary while the other parts read the sales directly,
    // so the summary is refreshed first to keep the parts consistent.
    AtualizaResumoVendas(f.empresa);
    QSqlQuery q = abre(sql, valoresResumo(f));
    TPainelResumo r;
    while (q.next()) {
        const int parte = q.value(0).toInt();
        // Columns 2 to 4 mean code, description and value in every part; the indicator row merely
        // leaves the first two empty.
        const TPontoGrafico p{q.value(2).toString(), q.value(3).toString(), q.value(4).toDouble()};
        switch (parte) {
        case 0: {
            TIndicadoresResumo& i = r.indicadores;
            i.faturamento = q.value(4).toDouble();
            i.pedidos = q.value(5).toInt();
            i.pessoas = q.value(6).toInt();
            i.custo = q.value(7).toDouble();
            // Without positive revenue the tickets keep their initial values. With revenue but no
            // people recorded, divide makes the ticket per person 0.
            if (i.faturamento > 0) {
                i.ticketPedido = divide(i.faturamento, i.pedidos);
                i.ticketPessoa = divide(i.faturamento, i.pessoas);
            }
            break;
        }
        // Rows are simply appended, which relies on the statement's order. Months all have ordem 0
        // and are sorted by their YYYYMM code; the other lists follow their row number.
        case 1: r.meses << p; break;
        case 2: r.formas << p; break;
        case 3: r.produtos << p; break;
        case 4: r.bairros << p; break;
        }
    }
    return r;
}

// This and the next four methods each run the whole dashboard statement, summary refresh included,
// and keep one part. A caller that needs several should call Painel once.
TIndicadoresResumo TResumoFaturamento::Totalizadores(const TFiltroResumo& f) { return Painel(f).indicadores; }
QList<TPontoGrafico> TResumoFaturamento::VendasAcumulada(const TFiltroResumo& f) { return Painel(f).meses; }
QList<TPontoGrafico> TResumoFaturamento::FormasPagamento(const TFiltroResumo& f) { return Painel(f).formas; }
QList<TPontoGrafico> TResumoFaturamento::TopProdutosVendidos(const TFiltroResumo& f) { return Painel(f).produtos; }
// The points are sales counted per neighbourhood (cep_003), not per customer.
QList<TPontoGrafico> TResumoFaturamento::TopClienteAssiduos(const TFiltroResumo& f) { return Painel(f).bairros; }

}  // namespace zunfo::reports
