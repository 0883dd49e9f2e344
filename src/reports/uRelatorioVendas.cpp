/*
 * Runs the numbered sales reports: a code and the user's filters go in, a prepared report or a
 * status with a message comes out. DefinicoesRelatorio describes each report, and montadores holds
 * the function that opens its queries. PlanoRelatorio turns code and filters into parameters,
 * template and printer without touching the database; ExecutaRelatorio then loads the template,
 * runs the montador, fills the variables and prepares the result. Both tables are keyed by the
 * same code, so a new report needs an entry in each. Every parameterised query goes through
 * AbreConsulta. The report picker's list, the period buttons and the chart names also live here.
 */
#include "reports/uRelatorioVendas.h"

#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uTotaisVenda.h"
#include "platform/report/uRelatorio.h"
#include "reports/uRelatorioAtendimento.h"
#include "reports/uRelatorioProdutos.h"
#include "core/uDm.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <map>

// The report templates, built in (a static library's resources are registered by hand).
static void iniciaRecursos() {
    // The local static makes the registration run once, on the first call, however many callers
    // there are.
    static const bool feito = [] {
        // Q_INIT_RESOURCE declares and calls a global function, so it cannot be expanded inside a
        // namespace. That is why this helper stands before zunfo::reports opens.
        Q_INIT_RESOURCE(relatorios_reports);
        return true;
    }();
    (void)feito;
}

namespace zunfo::reports {

// Reloads the list of active reports and places the selection on the report whose code is
// m_relatorio. The rows are gathered in a local list first, so a failing query throws before
// m_itens or m_posicao change and the previous list stays usable.
void TRelatorioVendas::Abre() {
    QSqlQuery q(MainDatabase());
    if (!q.exec(QStringLiteral("select codigo, nome, grupo, filtro_data, filtro_categoria, filtro_canal, filtro_impressao "
                               "from relatorios where status = true order by grupo, nome")))
        throw EDatabaseError(q.lastError().text());
    QList<TItemRelatorio> itens;
    int posicao = -1;
    while (q.next()) {
        TItemRelatorio r{q.value(0).toInt(),  q.value(1).toString(), q.value(2).toString(), q.value(3).toBool(),
                         q.value(4).toBool(), q.value(5).toBool(),   q.value(6).toBool()};
        // The size before the append is the index this row is about to get. The test on posicao
        // keeps the first match if a code comes up twice.
        if (posicao < 0 && r.codigo == m_relatorio) posicao = itens.size();
        itens << r;
    }
    m_itens = itens;
    // With no rows the position is -1. With rows but no match, posicao is still -1 and qMax lifts
    // it to 0, the first report, so a non-empty list has a valid selection.
    m_posicao = m_itens.isEmpty() ? -1 : qMax(posicao, 0);
}

// Decides whether a report passes the search text; an empty text lets every report through. A
// whole number is compared with the code for equality, so "1" finds report 1 but not 10 to 19, and
// digits inside a name are not searched. Other text is looked for anywhere in the name, ignoring
// case.
bool TRelatorioVendas::Corresponde(const TItemRelatorio& item, const QString& texto) {
    if (texto.isEmpty()) return true;
    bool inteiro = false;
    const int codigo = texto.trimmed().toInt(&inteiro);
    if (inteiro) return item.codigo == codigo;
    // The name search uses the text as it was typed: the trimming above serves the number test
    // alone.
    return item.nome.contains(texto, Qt::CaseInsensitive);
}

// The position in this list is the channel number that the filters carry, and the same numbers
// choose the SQL in FragmentoCanal, so the order must not change. The "1" in the first entry
// answers the queries' test `'1' = :origem`, which lets all channels through; the other entries
// carry the letter stored in ven_024.
const QList<TCanalFiltro>& CanaisFiltro() {
    static const QList<TCanalFiltro> c = {
        {QStringLiteral("Todos"), QString(), QStringLiteral("1"), QStringLiteral("TODOS")},
        {QStringLiteral("Mesa"), QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("MESAS")},
        {QStringLiteral("Delivery"), QStringLiteral("D"), QStringLiteral("D"), QStringLiteral("DELIVERY")},
        {QStringLiteral("Balcão"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("BALCÃO")},
        {QStringLiteral("Comanda"), QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("COMANDAS")},
        {QStringLiteral("PDV"), QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("PDV")},
    };
    return c;
}

const TCanalFiltro& CanalFiltro(int indice) {
    const auto& c = CanaisFiltro();
    return c[indice >= 0 && indice < c.size() ? indice : 0];
}

// Turns a period button into a first and last moment, from 00:00:00 of the first day to 23:59:59
// of the last. The day is passed in, so the result depends on nothing but the arguments.
TPeriodo PeriodoDoBotao(TBotaoPeriodo botao, const QDate& hoje) {
    QDate ini = hoje, fim = hoje;
    switch (botao) {
    case TBotaoPeriodo::Hoje: break;
    case TBotaoPeriodo::Ontem: ini = fim = hoje.addDays(-1); break;
    case TBotaoPeriodo::MesAtual:
        ini = QDate(hoje.year(), hoje.month(), 1);
        // Going one month on from day 1 and one day back gives the last day for any month length:
        // from 1 February it reaches 1 March, then 28 or 29 February.
        fim = ini.addMonths(1).addDays(-1);
        break;
    case TBotaoPeriodo::MesAnterior:
        // Day 1 is taken before stepping back a month, because addMonths shortens a day the target
        // month lacks: 31 March minus a month would give the end of February, not its start.
        ini = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
        fim = ini.addMonths(1).addDays(-1);
        break;
    }
    return {QDateTime(ini, QTime(0, 0, 0)), QDateTime(fim, QTime(23, 59, 59))};
}

namespace {

using TRegra = TRegraImpressora;
using TVazio = TRegraVazio;

// Drops the time and writes the day first. An invalid date-time gives an empty text.
QString dataBr(const QDateTime& d) { return d.date().toString(QStringLiteral("dd/MM/yyyy")); }

QSqlQuery abre(const QString& sql, const QVariantMap& parametros) { return AbreConsulta(sql, parametros); }

// Tells whether a query has rows without using any up. It has to move to the first row to find
// out, then goes back before it, so that a reader starting with next() still gets row one. This
// needs a query that can move backwards, so AbreConsulta must not make it forward-only.
bool temLinhas(QSqlQuery& q) {
    const bool tem = q.first();
    q.seek(QSql::BeforeFirstRow);
    return tem;
}

// Cash entries of one kind and two classifications: supplies (13) and withdrawals (14).
QString sqlMovimentoCaixa(const char* tipo, const char* classificacoes, const char* classePrincipal,
                          const char* nomePrincipal, const char* nomeOutro) {
    // The five arguments are pasted into the text, not bound, so they must stay fixed literals;
    // the classification list arrives already quoted. For code 13 they are E, 'C', 'S', S,
    // Suprimento and Outro Crédito: an entry classified 'S' is labelled Suprimento and a 'C'
    // becomes Outro Crédito. The period is half-open, below the day after :dtf, so the whole last
    // day counts whatever time the parameter carries.
    return QStringLiteral(
               "select ci.valor, ci.id_empresa, ci.id_caixa, coalesce(sp_byteatostr(ci.observacao), '') as observacao, "
               "coalesce(sp_byteatostr(c.observacao), '') as observacao_caixa, "
               "case when ci.classificacao = '%3' then '%4' else '%5' end as classif, "
               "u.usu_002 as nome_usuario, cast(fn_situacoes(c.id_situacao) as varchar(100)) as desc_status, "
               "c.data_abertura, c.data_fechamento, ci.data "
               "from caixaitem ci "
               "join caixa c on c.id_caixa = ci.id_caixa and c.id_empresa = ci.id_empresa "
               "left join usuarios u on u.usu_001 = c.id_usuario "
               "where ci.id_empresa = :EMP and ci.tipo_movimento = '%1' and ci.classificacao in (%2) "
               "and ci.data >= cast(:dti as date) and ci.data < cast(:dtf as date) + 1 "
               "order by ci.data, ci.item")
        .arg(QLatin1String(tipo), QLatin1String(classificacoes), QLatin1String(classePrincipal),
             QString::fromUtf8(nomePrincipal), QString::fromUtf8(nomeOutro));
}

// What a code runs: its queries opened into the report, or false when the main one is empty.
struct TContexto {
    // All four members are references to objects owned by ExecutaRelatorio, so a context must not
    // outlive that call. Montadores read def and filtros; they add parameters and variables to
    // exec and hand their datasets to rel.
    const TDefinicaoRelatorio& def;
    const TFiltrosRelatorio& filtros;
    TExecucaoRelatorio& exec;
    Relatorio::TRelatorio& rel;
};
using TMontador = std::function<bool(TContexto&)>;

// One query whose text the filters may shape; the report's single dataset.
TMontador consultaMontada(std::function<QString(const TFiltrosRelatorio&)> texto, QString dataset) {
    // The text function is kept and called on each run, so filters chosen later shape the SQL of
    // that run. Returning false before SetDados is how ExecutaRelatorio learns that there is
    // nothing to show.
    return [texto = std::move(texto), dataset = std::move(dataset)](TContexto& c) {
        QSqlQuery q = abre(texto(c.filtros), c.exec.parametros);
        if (!temLinhas(q)) return false;
        c.rel.SetDados(dataset, q);
        return true;
    };
}

TMontador consultaUnica(QString sql, QString dataset) {
    // The filters are ignored and the same text is returned on each run. Variation comes from the
    // bound parameters alone.
    return consultaMontada([sql = std::move(sql)](const TFiltrosRelatorio&) { return sql; }, std::move(dataset));
}

// Code 8: surcharges and fees of the finished sales per courier (or the waiter of the sale's
// first line), kind of sale and day of the register shift the sale was opened in.
QString sqlAcrescimosVendas(const TFiltrosRelatorio& f) {
    return QStringLiteral(
               "select entregador, tipo_venda, data, sum(total_acrescimo_venda) as total_acrescimo_venda, "
               "count(*) as qtd_venda, sum(total_venda) as total_venda from ("
               "select (coalesce(v.ven_008, 0) - coalesce(v.valor_couver, 0)) + coalesce(v.taxa_servico_regulamentada, 0) "
               "as total_acrescimo_venda, coalesce(v.ven_009, 0) as total_venda, "
               "%2 as tipo_venda, "
               "coalesce(ue.usu_002, ug.usu_002) as entregador, to_char(c.data_abertura, 'DD/MM/YYYY') as data, "
               "cast(c.data_abertura as date) as dia "
               "from venda v join caixa c on c.id_caixa = v.id_caixa_abertura and c.id_empresa = v.emp_001 "
               "left join usuarios ue on ue.usu_001 = v.id_entregador "
               "left join vendaitem vi on vi.ven_001 = v.ven_001 and vi.emp_001 = v.emp_001 and vi.ite_001 = 1 "
               "left join usuarios ug on ug.usu_001 = vi.gar_001 "
               "where v.sit_001 = 1 and (coalesce(v.ven_008, 0) > coalesce(v.valor_couver, 0) "
               "or coalesce(v.taxa_servico_regulamentada, 0) > 0) and c.id_empresa = :EMP "
               "and c.data_abertura >= cast(:DTINI as date) and c.data_abertura < cast(:DTFIM as date) + 1%1"
               ") x group by entregador, tipo_venda, data, dia order by entregador, dia, tipo_venda")
        .arg(FragmentoCanal(f.canal), SqlTipoVenda());
}

// Codes 1 to 7: the text built from the channel and category; the sale totals under the
// products only with every category and never for the cancelled ones.
TMontador porFiltros(QString (*montaSql)(int, int), const char* dataset, bool resumoTotais = false) {
    // The function pointer is captured, so one wrapper serves all seven texts; channel and
    // category are read from the filters at each run.
    const TMontador consulta = consultaMontada(
        [montaSql](const TFiltrosRelatorio& f) { return montaSql(f.canal, f.categoria); }, QString::fromLatin1(dataset));
    if (!resumoTotais) return consulta;
    return [consulta](TContexto& c) {
        // The totals that ExecutaRelatorio fetches are asked for by period, channel and company,
        // with no category. Under a list narrowed to one category they would not match the rows,
        // so the summary is hidden then.
        c.rel.SetVisivel(QStringLiteral("ReportSummaryTotal"), c.filtros.categoria == 0 && c.def.codigo != 3);
        return consulta(c);
    };
}

// Justifications of discounts and cancellations: what a row counts and sums, per code 25 to 28.
QString sqlJustificativa(int codigo, bool porData) {
    // Codes 25 and 27 work on sale lines, 26 and 28 on whole sales; 25 and 26 sum discounts, 27
    // and 28 sum cancelled values. The conditions and sums below follow this split, and the
    // aliases v and vi must agree with the chosen origin, because vi exists only in the line form.
    const bool itens = codigo == 25 || codigo == 27;
    const char* condicao = codigo == 25 ? "vi.sit_001 in (3, 4)" : codigo == 26 ? "v.sit_001 = 1" : codigo == 27 ? "vi.sit_001 = 2" : "v.sit_001 = 2";
    const char* soma = codigo == 25 ? "vi.desconto" : codigo == 26 ? "v.ven_007" : codigo == 27 ? "vi.ite_005" : "v.ven_009";
    // Both forms join tipo_justificativa with an inner join, so a discount or cancellation
    // recorded without a justification is neither counted nor summed.
    const QString origem = itens ? QStringLiteral("vendaitem vi join venda v on v.ven_001 = vi.ven_001 and v.emp_001 = vi.emp_001 "
                                                  "join tipo_justificativa tj on tj.id = vi.id_justificativa")
                                 : QStringLiteral("venda v join tipo_justificativa tj on tj.id = v.id_justificativa");
    // The day is written as an expression so that the select list and the grouping use the same
    // one; PostgreSQL would otherwise reject the column.
    const QString data = QStringLiteral("cast(v.ven_004 as date)");
    // With porData the three optional pieces add the day to the columns, the grouping and the
    // order; without it they are empty and each reason gives one row. The count and the sum must
    // remain the second and third columns, since justificativasGerais reads them by position. All
    // six pieces go in through one arg call, so text inserted by one is not searched for the
    // markers of another.
    return QStringLiteral("select tj.nome as motivo, count(*) as qtde, coalesce(sum(%1), 0) as total%2 from %3 "
                          "where v.emp_001 = :EMP and %4 and v.ven_004 >= cast(:dti as date) and v.ven_004 < cast(:dtf as date) + 1 "
                          "and (v.ven_024 = :origem or '1' = :origem) "
                          "group by tj.nome%5 order by %6motivo")
        .arg(QLatin1String(soma), porData ? QStringLiteral(", %1 as data").arg(data) : QString(), origem,
             QLatin1String(condicao), porData ? QStringLiteral(", ") + data : QString(),
             porData ? QStringLiteral("data, ") : QString());
}

// Codes 29 and 30: the items list and the sales list of the period, and their joint totals.
TMontador justificativasGerais(int itens, int vendas) {
    // Runs the undated form of two justification codes, 25 with 26 or 27 with 28, and adds them up
    // before the report reads them. Items with counts 2 and 3 and sales with a count of 1 give a
    // qtde_geral of 6.
    return [itens, vendas](TContexto& c) {
        QSqlQuery qi = abre(sqlJustificativa(itens, false), c.exec.parametros);
        QSqlQuery qv = abre(sqlJustificativa(vendas, false), c.exec.parametros);
        double qtde = 0, total = 0;
        for (QSqlQuery* q : {&qi, &qv})
            while (q->next()) {
                qtde += q->value(1).toDouble();
                total += q->value(2).toDouble();
            }
        // A grouped row counts at least one record, so a zero sum means that both lists are empty.
        // One empty list beside a filled one still prints.
        if (qtde == 0) return false;
        // The loop above has left both queries past their last row; without this step back the
        // report would find no rows to read.
        qi.seek(QSql::BeforeFirstRow);
        qv.seek(QSql::BeforeFirstRow);
        c.rel.SetDados(QStringLiteral("dbJustificativaItens"), qi);
        c.rel.SetDados(QStringLiteral("dbJustificativaVendas"), qv);
        // These two names are not in the definition's variable list. They still reach the report,
        // because ExecutaRelatorio passes on everything held in exec.variaveis. The count was
        // summed as a double and goes through qint64 to print without decimals.
        c.exec.variaveis[QStringLiteral("qtde_geral")] = QString::number(qint64(qtde));
        c.exec.variaveis[QStringLiteral("total_geral")] = Relatorio::Formatar(total, QStringLiteral("##,##0.00"));
        return true;
    };
}

// Codes 9 and 10: the company's CF-e of the period in one status, finished ones without a
// cancellation key and cancelled ones with it, and their product values per CSOSN (a band
// kept in the layout but not printed). An empty period still previews.
const char* const kSqlCFeEmitidos =
    "select v.cupom_sat as nro_cupom, v.ven_001 as id_venda, v.ven_037 as data_emissao, c.cli_002 as nome_cliente, "
    "case when coalesce(v.valor_fiscal, 0) > 0 then v.valor_fiscal else v.ven_009 end as valor, v.ven_024 "
    "from venda v left join clientes c on c.cli_001 = v.cli_001 and c.emp_001 = v.emp_001 "
    "where v.emp_001 = :EMP and v.ven_038 is not null and v.sit_001 = :situacao_venda "
    "and v.ven_037 >= cast(:DTINI as date) and v.ven_037 < cast(:DTFIM as date) + 1 "
    "and ((v.sit_001 = 1 and coalesce(v.ven_034, '') = '') or (v.sit_001 = 2 and coalesce(v.ven_034, '') <> '')) "
    "order by v.ven_037, v.ven_001";
// Lines are summed per product code rather than per sale. The inner join to materiais leaves out a
// line with no matching product, and products without a cso_codigo share one group.
const char* const kSqlCFeEmitidosItens =
    "select m.cso_codigo, coalesce(sum(vi.ite_005), 0) as valor_item "
    "from venda v join vendaitem vi on vi.ven_001 = v.ven_001 and vi.emp_001 = v.emp_001 "
    "join materiais m on m.mat_001 = vi.mat_001 and m.emp_001 = vi.emp_001 "
    "where v.emp_001 = :EMP and v.cupom_sat is not null and coalesce(v.ven_034, '') = '' "
    "and v.sit_001 = :situacao_venda and vi.sit_001 in (1, 4) "
    "and v.ven_037 >= cast(:DTINI as date) and v.ven_037 < cast(:DTFIM as date) + 1 "
    "group by m.cso_codigo order by m.cso_codigo";

// Serves codes 9 and 10, which differ here in the :situacao_venda that PlanoRelatorio sets: 1 for
// the finished sales, 2 for the cancelled ones. It does not look at the row count, so its result
// is true for an empty period too.
bool cfeEmitidos(TContexto& c) {
    QSqlQuery q = abre(QString::fromLatin1(kSqlCFeEmitidos), c.exec.parametros);
    QSqlQuery qi = abre(QString::fromLatin1(kSqlCFeEmitidosItens), c.exec.parametros);
    c.rel.SetDados(QStringLiteral("dbRelCFeEmitidos"), q);
    c.rel.SetDados(QStringLiteral("dbRelCFeEmitidosItens"), qi);
    c.rel.SetVisivel(QStringLiteral("bandaCSOSN"), false);
    return true;
}

// The detailed fiscal lists (12, 15): the lines, then on `qry` the documents' count and sum,
// which go to sTotalCupom and sTotalVenda.
bool detalheComTotais(TContexto& c, const QString& sql, const QString& dataset, const QString& totais) {
    // The lines come first and decide whether there is a report; the totals query is not run when
    // there are none.
    QSqlQuery q = abre(sql, c.exec.parametros);
    if (!temLinhas(q)) return false;
    c.rel.SetDados(dataset, q);
    // The totals need their own query because each line row repeats its document's value: a
    // document of 50.00 with three lines would add 150.00 if the rows were summed.
    QSqlQuery t = abre(totais, c.exec.parametros);
    // The result of next() needs no test: both totals texts are aggregates without grouping, which
    // give exactly one row, with zeros when nothing matches. Column 0 must be the count and column
    // 1 the sum.
    t.next();
    c.exec.variaveis[QStringLiteral("sTotalCupom")] = QString::number(t.value(0).toLongLong());
    c.exec.variaveis[QStringLiteral("sTotalVenda")] = Relatorio::Formatar(t.value(1).toDouble(), QStringLiteral("##,##0.00"));
    return true;
}

// One row per line, with the sale's own columns repeated on each, so ven_009 here must not be
// added up over rows. It holds the fiscal value when that is above zero and the sale total
// otherwise, the same choice as in the totals of cfeDetalhado. The left join keeps a line whose
// product is not found, with empty product columns.
const char* const kSqlCFeDetalhado =
    "select v.ven_001, v.ven_037, v.ven_007, v.ven_008, v.cupom_sat, v.numero_cupom, v.ven_038, v.ven_034, "
    "vi.ite_001, vi.mat_001, vi.ite_002, vi.ite_003, vi.ite_005, m.mat_003, m.orm_codigo, m.ncm, m.cfop_consumidor, "
    "m.cest, m.cof_codigo_saida, m.pis_codigo_saida, "
    "case when :simples_nacional = 1 then m.cst_consumidor else m.cso_codigo end as cst_csosn, "
    "case when v.sit_001 = 1 then 'FINALIZADA' else 'CANCELADA' end as status, "
    "case when coalesce(v.valor_fiscal, 0) > 0 then v.valor_fiscal else v.ven_009 end as ven_009 "
    "from venda v join vendaitem vi on vi.ven_001 = v.ven_001 and vi.emp_001 = v.emp_001 "
    "left join materiais m on m.mat_001 = vi.mat_001 and m.emp_001 = vi.emp_001 "
    "where v.emp_001 = :EMP and vi.sit_001 = 4 and v.cupom_sat is not null "
    "and v.ven_037 >= cast(:dtini as date) and v.ven_037 < cast(:dtfim as date) + 1 "
    "order by v.cupom_sat, vi.ite_001";

// Code 12: the active lines of every CF-e of the period in any status, the product's tax codes
// (CST under the simple regime, else CSOSN, by the company's CRT), and on `qry` the count and
// the fiscal sum of those CF-e.
bool cfeDetalhado(TContexto& c) {
    QSqlQuery crt = abre(QStringLiteral("select coalesce(crt_codigo, 0) from empresas where emp_001 = :EMP"),
                         {{QStringLiteral("EMP"), c.filtros.empresa}});
    // This has to happen before detalheComTotais, which binds :simples_nacional from the same map.
    // PlanoRelatorio gives that name no value, although the definition lists it. A company that is
    // not found counts as 0.
    c.exec.parametros[QStringLiteral("simples_nacional")] = crt.next() ? crt.value(0).toInt() : 0;
    return detalheComTotais(c, QString::fromLatin1(kSqlCFeDetalhado), QStringLiteral("dbCFeDetalhado"),
                            QStringLiteral(
        "SELECT COALESCE(COUNT(v.ven_001), 0), COALESCE(SUM(case when coalesce(v.valor_fiscal, 0) > 0 then v.valor_fiscal "
        "else v.ven_009 end), 0) FROM venda v WHERE v.emp_001 = :EMP AND v.cupom_sat IS NOT NULL "
        "AND v.ven_037 >= cast(:dtini as date) AND v.ven_037 < cast(:dtfim as date) + 1"));
}

// Code 15: one row per line of each NFC-e authorised in the period whose product code, read as
// a number, is a product of ours; on `qry` the count and the sum of every authorised NFC-e of
// the period, whatever their lines.
const char* const kSqlNFCeEmitidas =
    "select n.venda, n.dhrecbto as data_emissao, n.vl_desconto as desconto, n.vl_acrescimo as acrescimo, "
    "n.vl_total_nfce as valor_total, n.numero, n.chave_acesso, n.nprot, i.item, i.cod_produto, i.descricao, "
    "i.quantidade, i.vl_unitario, i.vl_total, i.origem, i.ncm, i.cfop, i.cest, i.cofins_cst, i.pis_cst, "
    "i.cst as cst_csosn, n.situacao as status "
    "from nfce n join nfce_item i on i.id_nfce = n.id "
    "where n.id_empresa = :EMP and n.situacao = 'Autorizada' "
    "and n.dhrecbto >= cast(:dtini as date) and n.dhrecbto < cast(:dtfim as date) + 1 "
    // A code that is no number (or too long for one) matches no product rather than failing.
    "and exists (select 1 from materiais m where m.emp_001 = :EMP and m.mat_001 = "
    "case when btrim(i.cod_produto) ~ '^[0-9]{1,9}$' then cast(btrim(i.cod_produto) as integer) end) "
    "order by n.numero, i.item";

bool nfceEmitidas(TContexto& c) {
    // The product test applies to the lines but not to the totals. If no line of the period passes
    // it, detalheComTotais stops before the totals and the report counts as empty, even when
    // authorised documents exist.
    return detalheComTotais(c, QString::fromLatin1(kSqlNFCeEmitidas), QStringLiteral("dbNFCeEmitidas"),
                            QStringLiteral("SELECT COALESCE(COUNT(id), 0), COALESCE(SUM(vl_total_nfce), 0.00) FROM nfce "
                                           "WHERE id_empresa = :EMP AND situacao IN ('Autorizada') "
                                           "AND dhrecbto >= cast(:dtini as date) AND dhrecbto < cast(:dtfim as date) + 1"));
}

// Code 16: each event of the cancelled NFC-e whose sale (of the logged company) has the status
// asked, dated by the event.
const char* const kSqlNFCeCancelados =
    "select n.numero as nro_cupom, v.ven_001 as id_venda, e.dthr_evento as data_emissao, c.cli_002 as nome_cliente, "
    "v.ven_009 as valor, n.chave_acesso, e.protocolo, e.observacao "
    "from nfce n join nfce_evento e on e.id_nfce = n.id "
    "join venda v on v.ven_001 = n.venda and v.emp_001 = n.id_empresa and v.emp_001 = :EMP "
    "left join clientes c on c.cli_001 = v.cli_001 and c.emp_001 = v.emp_001 "
    "where n.situacao = 'Cancelada' and v.sit_001 = :situacao_venda "
    "and e.dthr_evento >= cast(:dtini as date) and e.dthr_evento < cast(:dtfim as date) + 1 "
    "order by n.numero, e.dthr_evento";

// Code 17: the voided number ranges received in the period.
const char* const kSqlNFCeInutilizadas =
    "select dthrrecbto as data_emissao, serie, num_inicial, num_final, ano, protocolo, justificativa "
    "from nfce_inutilizacao where id_empresa = :EMP and dthrrecbto >= cast(:dtini as date) "
    "and dthrrecbto < cast(:dtfim as date) + 1 order by dthrrecbto";

// The SQL is fetched when this function is called, not when the montador runs. For the entries of
// montadores that is once, while the table is being built.
TMontador porCodigo(int codigo, const char* dataset) {
    return consultaUnica(SqlRelatorioVendas(codigo), QString::fromLatin1(dataset));
}

// Code 11: the shared view rebuilt for the period and read at once.
bool vendasPorUsuario(TContexto& c) {
    // This query does not come from AbreConsulta and takes plain dates, so the bound parameters in
    // exec play no part in it.
    QSqlQuery q = VendasPorUsuario(MainDatabase(), c.filtros.inicio.date(), c.filtros.fim.date(), c.filtros.empresa);
    if (!temLinhas(q)) return false;
    c.rel.SetDados(QStringLiteral("dbVendasUsuarioTotal"), q);
    return true;
}

// Code 38: the sales, then the lines and the payments of all of them in one query each (the
// report shows each sale's own under it).
bool vendasDetalhadas(TContexto& c) {
    // All three queries get the same parameter map, so they work from the same company, period and
    // channel. The sales go first: when there are none, the other two are not run.
    QSqlQuery q = abre(SqlRelatorioVendas(38), c.exec.parametros);
    if (!temLinhas(q)) return false;
    c.rel.SetDados(QStringLiteral("dbVendaDetalhada"), q);
    QSqlQuery itens = abre(SqlVendaDetalhadaItens(), c.exec.parametros);
    c.rel.SetDados(QStringLiteral("dbVendaItem"), itens);
    QSqlQuery pagamentos = abre(SqlVendaDetalhadaPagamentos(), c.exec.parametros);
    c.rel.SetDados(QStringLiteral("dbVendaPagamento"), pagamentos);
    return true;
}

// Code 35: blank city names of the company's customers cleared first, so they count as not
// informed.
bool entregasPorBairro(TContexto& c) {
    TParams p;
    p.CreateParam(QStringLiteral("EMP"), c.filtros.empresa);
    // The clearing must come before the report query, which would otherwise still see the blank
    // names. It is a write to the database, done on each run of this report even if the period
    // turns out empty.
    Tdm::doExecSQL(SqlLimpaCidades(), p);
    // Builds the ordinary single-query montador and calls it at once with the current context.
    return porCodigo(35, "dbEntregaBairro")(c);
}

// Code 36: the orders per marketplace and, below them, the totals per marketplace.
bool vendasIntegracao(TContexto& c) {
    // The orders alone decide whether the period is empty; the totals are opened only when there
    // are orders.
    QSqlQuery q = abre(SqlRelatorioVendas(36), c.exec.parametros);
    if (!temLinhas(q)) return false;
    QSqlQuery t = abre(SqlTotaisIntegracao(), c.exec.parametros);
    c.rel.SetDados(QStringLiteral("dbVendasIntegracao"), q);
    c.rel.SetDados(QStringLiteral("dbVendasIntegracaoTotais"), t);
    return true;
}

// Maps each report code to the function that opens its data. The map is built on first use and
// then kept, so fixed SQL texts are put together once while the filter-shaped ones are rebuilt at
// each run. The order of the entries has no effect. def asks this table whether a code can run, so
// leaving an entry out marks that report as unavailable.
const std::map<int, TMontador>& montadores() {
    static const std::map<int, TMontador> m = {
        {1, porFiltros(MontaSqlProdVendidos, "dbItensVendaProdutos", true)},
        {2, porFiltros(MontaSqlProdVendidosAgrupado, "dbItensVendaProdutos", true)},
        {3, porFiltros(MontaSqlProdCancelados, "dbItensVendaProdutos", true)},
        {4, porFiltros(MontaSqlIngrVendidos, "dbIngredientesVenda")},
        {5, porFiltros(MontaSqlIngrVendidosAgrupado, "dbIngredientesVenda")},
        {6, porFiltros(MontaSqlOpcionaisVendidos, "dbOpcionaisVenda")},
        {7, porFiltros(MontaSqlOpcionaisVendidosAgrupado, "dbOpcionaisVenda")},
        {8, consultaMontada(sqlAcrescimosVendas, QStringLiteral("dbRelAcrescimosVendas"))},
        {9, cfeEmitidos},
        {31, consultaUnica(QStringLiteral(
                               "select m.mat_003 as descricao, sum(vi.ite_002) as qtde, sum(vi.ite_005) as total, "
                               "c.cat_002 as categoria from vendaitem vi "
                               "join venda v on v.ven_001 = vi.ven_001 and v.emp_001 = vi.emp_001 "
                               "join materiais m on m.mat_001 = vi.mat_001 and m.emp_001 = vi.emp_001 "
                               "left join categoria c on c.cat_001 = m.cat_001 and c.emp_001 = m.emp_001 "
                               "where v.emp_001 = :EMP and vi.sit_001 = 4 and v.sit_001 = 1 "
                               "and v.ven_004 >= cast(:dti as date) and v.ven_004 < cast(:dtF as date) + 1 "
                               "and (v.ven_024 = :origem or '1' = :origem) "
                               "group by m.mat_003, c.cat_002 order by c.cat_002, m.mat_003"),
                           QStringLiteral("dbProdutoVendidosCategoria"))},
        {10, cfeEmitidos},
        {12, cfeDetalhado},
        {13, consultaUnica(sqlMovimentoCaixa("E", "'C', 'S'", "S", "Suprimento", "Outro Crédito"),
                           QStringLiteral("dsRetiradaSuprimento"))},
        {14, consultaUnica(sqlMovimentoCaixa("S", "'R', 'D'", "R", "Retirada/Sangria", "Outro Débito"),
                           QStringLiteral("dsRetiradaSuprimento"))},
        {15, nfceEmitidas},
        {16, consultaUnica(QString::fromLatin1(kSqlNFCeCancelados), QStringLiteral("dbNFCeCancelados"))},
        {17, consultaUnica(QString::fromLatin1(kSqlNFCeInutilizadas), QStringLiteral("dbNFCeInutilizadas"))},
        {18, consultaUnica(QStringLiteral("SELECT * FROM log_bina WHERE data_hora >= cast(:dtini as date) "
                                          "AND data_hora < cast(:dtfim as date) + 1 "
                                          "ORDER BY data_hora"),
                           QStringLiteral("dbLogBina"))},
        {25, consultaUnica(sqlJustificativa(25, true), QStringLiteral("dbJustificativa"))},
        {26, consultaUnica(sqlJustificativa(26, true), QStringLiteral("dbJustificativa"))},
        {27, consultaUnica(sqlJustificativa(27, true), QStringLiteral("dbJustificativa"))},
        {28, consultaUnica(sqlJustificativa(28, true), QStringLiteral("dbJustificativa"))},
        {29, justificativasGerais(25, 26)},
        {30, justificativasGerais(27, 28)},
        {11, vendasPorUsuario},
        {19, porCodigo(19, "dbPessoasAtendidas")},
        {20, porCodigo(20, "dbPessoasAtendidasMes")},
        {21, porCodigo(21, "dbVendasCanceladas")},
        {22, porCodigo(22, "dbPromocaoPorData")},
        {23, porCodigo(23, "dbPromocaoPorProduto")},
        {24, porCodigo(24, "dbMetricasPermanencia")},
        {32, porCodigo(32, "dbVendasTurno")},
        {33, porCodigo(33, "dbDeliveryEntrega")},
        {34, porCodigo(34, "dbTaxaPraca")},
        {35, entregasPorBairro},
        {36, vendasIntegracao},
        {37, porCodigo(37, "dbItensCanceladosDetalhado")},
        {38, vendasDetalhadas},
        {39, porCodigo(39, "dbProdutoTamanho")},
        {40, porCodigo(40, "dbTotalizadorVendas")},
        {41, porCodigo(41, "dbTotalCouvert")},
        {42, porCodigo(42, "dbIngredientesConsumidos")},
        {43, porCodigo(43, "dbSuperRelatorio")},
    };
    return m;
}

// Builds one definition and derives two flags from other data, so that they cannot drift apart
// from it. Titles are read as UTF-8 because they hold accents; the template names are plain ASCII.
// An empty m80 means that the report has no narrow template.
TDefinicaoRelatorio def(int codigo, const char* titulo, QStringList consultas, const char* a4, const char* m80,
                        QStringList variaveis, QStringList parametros, TRegra impressora = TRegra::Padrao,
                        TVazio vazio = TVazio::Avisa) {
    TDefinicaoRelatorio d;
    d.codigo = codigo;
    d.titulo = QString::fromUtf8(titulo);
    d.consultas = std::move(consultas);
    d.modeloA4 = QString::fromLatin1(a4);
    d.modelo80 = QString::fromLatin1(m80);
    d.variaveis = std::move(variaveis);
    d.parametros = std::move(parametros);
    d.impressora = impressora;
    d.vazio = vazio;
    // An exact match on the name "total" requests the discount, surcharge and total figures. Codes
    // 1, 2, 3 and 43 have it; sTotalVenda in 12 and 15 does not match.
    d.totaisVenda = d.variaveis.contains(QStringLiteral("total"));
    d.disponivel = montadores().count(codigo) > 0;
    return d;
}

}  // namespace

// Prepares, binds and runs a query on the main connection and returns it open, before its first
// row. A failure to prepare or to run throws EDatabaseError with the driver's text, so callers
// need not test the result.
QSqlQuery AbreConsulta(const QString& sql, const QVariantMap& parametros) {
    QSqlQuery q(MainDatabase());
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text());
    // Each name the text holds gets the value given under that name in any case; the rest
    // of the map is for other queries of the same report.
    static const QRegularExpression nome(QStringLiteral("(?<![:\\w]):([A-Za-z_]\\w*)"));
    // The names are remembered with their exact case, so :dti and :DTI in one text would each be
    // bound, while a name used several times is bound once. The pattern passes over PostgreSQL
    // casts such as ::date, because the second colon follows a colon.
    QSet<QString> feitos;
    for (auto m = nome.globalMatch(sql); m.hasNext();) {
        const QString n = m.next().captured(1);
        if (feitos.contains(n)) continue;
        feitos.insert(n);
        // The map's own lookup respects case, hence the walk over all entries. Report 31 writes
        // :dtF, for example, and gets the value stored as dtf. If two keys differ only in case,
        // the first in key order wins; PlanoRelatorio gives such pairs the same value.
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            if (it.key().compare(n, Qt::CaseInsensitive) == 0) {
                // The placeholder is bound as the text spells it, not as the map does, since Qt
                // matches placeholder names exactly.
                q.bindValue(QLatin1Char(':') + n, it.value());
                break;
            }
    }
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    return q;
}

// Lets code outside this unit have the built-in templates registered before any report has run.
// Calling it again does no harm, as iniciaRecursos works once.
void RegistraModelosRelatorios() { iniciaRecursos(); }

// Gives the SQL of a fiscal dataset by the name used in the definitions' query lists. It knows the
// six names below; any other yields a null string, which the caller has to test for.
QString ConsultaRelatorio(const QString& dataset) {
    static const std::map<QString, const char*> t = {
        {QStringLiteral("qrCFeDetalhado"), kSqlCFeDetalhado},
        {QStringLiteral("qrRelCFeEmitidos"), kSqlCFeEmitidos},
        {QStringLiteral("qrRelCFeEmitidosItens"), kSqlCFeEmitidosItens},
        {QStringLiteral("qrNFCeEmitidas"), kSqlNFCeEmitidas},
        {QStringLiteral("qrNFCeCancelados"), kSqlNFCeCancelados},
        {QStringLiteral("qrNFCeInutilizadas"), kSqlNFCeInutilizadas},
    };
    const auto it = t.find(dataset);
    return it == t.end() ? QString() : QString::fromLatin1(it->second);
}

// The table of all reports, built once. A report's place is its code minus one, because
// DefinicaoRelatorio indexes the list directly: entries must stay in code order without gaps.
// Reports with an empty title are those whose variables do not include sTituloRep. Codes 1 to 8
// have a second, narrow template.
const QList<TDefinicaoRelatorio>& DefinicoesRelatorio() {
    using L = QStringList;
    const L titulo{QStringLiteral("sTituloRep")};
    // Including "total" here is what makes def switch on the sale totals for the reports that use
    // this list.
    const L totais{QStringLiteral("sTituloRep"), QStringLiteral("descontos"), QStringLiteral("acrescimos"),
                   QStringLiteral("total")};
    const L periodo{QStringLiteral("sTituloRep"), QStringLiteral("data_inicial"), QStringLiteral("data_final")};
    const L datas{QStringLiteral("data_inicial"), QStringLiteral("data_final")};
    // Another spelling of the two period variables: ExecutaRelatorio fills them with the same
    // dates as data_inicial and data_final.
    const L datasIni{QStringLiteral("data_ini"), QStringLiteral("data_fim")};
    const L fiscalTotais{QStringLiteral("sTituloRep"), QStringLiteral("sTotalVenda"), QStringLiteral("sTotalCupom")};
    const L semParametros;
    const L origem{QStringLiteral("origem")};
    const L origemCat{QStringLiteral("origem"), QStringLiteral("categoria")};
    const L emp{QStringLiteral("EMP")};
    // Reports 1 to 8 take channel and category as fragments of their built texts.
    const L fragmentos{QStringLiteral("canal"), QStringLiteral("categoria")};
    static const QList<TDefinicaoRelatorio> t = {
        def(1, "RELATÓRIO DE PRODUTOS VENDIDOS (GERAL)", {"qrItensVenda"}, "RelVendasProdutos.xml",
            "RelVendasProdutosNaoFiscal.xml", totais, fragmentos, TRegra::Opcao),
        def(2, "RELATÓRIO DE PRODUTOS VENDIDOS (por DATA)", {"qrItensVenda"}, "RelVendasProdutos.xml",
            "RelVendasProdutosNaoFiscal.xml", totais, fragmentos, TRegra::Opcao),
        def(3, "RELATÓRIO DE PRODUTOS CANCELADOS", {"qrItensVenda"}, "RelVendasProdutos.xml",
            "RelVendasProdutosNaoFiscal.xml", totais, fragmentos, TRegra::Opcao),
        def(4, "RELATÓRIO DE INGREDIENTES VENDIDOS (GERAL)", {"qrIngredientesVenda"}, "RelVendasIngredientes.xml",
            "RelVendasIngredientesNaoFiscal.xml", titulo, fragmentos, TRegra::Opcao),
        def(5, "RELATÓRIO DE INGREDIENTES VENDIDOS (por DATA)", {"qrIngredientesVenda"}, "RelVendasIngredientes.xml",
            "RelVendasIngredientesNaoFiscal.xml", titulo, fragmentos, TRegra::Opcao),
        def(6, "RELATÓRIO DE ITENS OPCIONAIS VENDIDOS (GERAL)", {"qrOpcionaisVenda"}, "RelVendasOpcionais.xml",
            "RelVendasOpcionaisNaoFiscal.xml", titulo, fragmentos, TRegra::Opcao),
        def(7, "RELATÓRIO DE ITENS OPCIONAIS VENDIDOS (por DATA)", {"qrOpcionaisVenda"}, "RelVendasOpcionais.xml",
            "RelVendasOpcionaisNaoFiscal.xml", titulo, fragmentos, TRegra::Opcao),
        def(8, "", {"qrRelAcrescimosVendas"}, "repAcrescimosVendas.xml", "repAcrescimosVendasNaoFiscal.xml", {},
            {QStringLiteral("canal"), QStringLiteral("EMP")}, TRegra::Opcao),
        def(9, "RELATÓRIO DE CFe EMITIDOS", {"qrRelCFeEmitidos", "qrRelCFeEmitidosItens"}, "repCFeEmitidos.xml", "",
            titulo, {QStringLiteral("EMP"), QStringLiteral("situacao_venda")}, TRegra::Padrao, TVazio::Ignora),
        def(10, "RELATÓRIO DE CFe CANCELADOS", {"qrRelCFeEmitidos", "qrRelCFeEmitidosItens"}, "repCFeEmitidos.xml", "",
            titulo, {QStringLiteral("EMP"), QStringLiteral("situacao_venda")}, TRegra::Padrao, TVazio::Ignora),
        def(11, "RELATÓRIO DE VENDAS DOS USUÁRIOS", {"qryVendasUsuarioTotal"}, "RelVendasUsuarioTotal.xml", "", titulo,
            semParametros),
        def(12, "RELATÓRIO DE CUPONS SAT DETALHADO", {"qrCFeDetalhado", "qry"}, "repCFeDetalhado.xml", "",
            fiscalTotais, {QStringLiteral("simples_nacional")}),
        def(13, "RELATÓRIO DE SUPRIMENTOS", {"qrRelSuprimentos"}, "repRetiradasSuprimentos.xml", "", periodo,
            semParametros),
        def(14, "RELATÓRIO DE RETIRADAS", {"qrRelRetiradas"}, "repRetiradasSuprimentos.xml", "", periodo,
            semParametros),
        def(15, "RELATÓRIO DETALHADO DE NFC-e EMITIDAS", {"qrNFCeEmitidas", "qry"}, "repNFCeEmitidas.xml", "",
            fiscalTotais, semParametros),
        def(16, "RELATÓRIO DE NFC-e CANCELADAS", {"qrNFCeCancelados"}, "repNFCeCancelados.xml", "", titulo,
            {QStringLiteral("EMP"), QStringLiteral("situacao_venda")}),
        def(17, "RELATÓRIO DE NFC-e INUTILIZADAS", {"qrNFCeInutilizadas"}, "repNFCeInutilizadas.xml", "", titulo,
            semParametros),
        def(18, "LOG DE LIGAÇÕES BINA", {"qrLogBina"}, "repLogBina.xml", "", periodo, semParametros),
        def(19, "PESSOAS ATENDIDAS (DATA)", {"qryPessoasAtendidas"}, "repPessoasAtendidas.xml", "", periodo,
            semParametros),
        def(20, "PESSOAS ATENDIDAS (MÊS)", {"qryPessoasAtendidasMes"}, "repPessoasAtendidasMes.xml", "", periodo,
            semParametros),
        def(21, "VENDAS CANCELADAS", {"qrVendasCanceladas"}, "repVendasCanceladas.xml", "", periodo, origem),
        def(22, "ITENS VENDIDOS EM PROMOÇÕES (Agrupados Por Data)", {"qryPromocaoPorData"}, "repPromocaoPorData.xml",
            "", periodo, origemCat),
        def(23, "ITENS VENDIDOS EM PROMOÇÕES (Agrupados Por Produto)", {"qryPromocaoPorProduto"},
            "repPromocaoPorProduto.xml", "", periodo, origemCat),
        def(24, "MÉTRICAS DE PERMANÊNCIA E ATENDIMENTOS", {"qryMetricasPermanencia"}, "repPermanecia.xml", "",
            {QStringLiteral("canal"), QStringLiteral("sTituloRep"), QStringLiteral("data_inicial"),
             QStringLiteral("data_final")},
            origem),
        def(25, "DESCONTOS POR ITENS (Agrupado por Data)", {"qryJustificativa"}, "repJustificavas.xml", "", titulo,
            origem),
        def(26, "DESCONTOS POR VENDAS (Agrupado por Data)", {"qryJustificativa"}, "repJustificavas.xml", "", titulo,
            origem),
        def(27, "CANCELAMENTOS DE ITENS (Agrupado por Data)", {"qryJustificativa"}, "repJustificavas.xml", "", titulo,
            origem),
        def(28, "CANCELAMENTOS DE VENDAS (Agrupado por Data)", {"qryJustificativa"}, "repJustificavas.xml", "", titulo,
            origem),
        def(29, "TOTAL DESCONTOS EM ITENS E VENDAS", {"qryJustificativaItens", "qryJustificativaVendas"},
            "repJustificavasGeral.xml", "", periodo, origem, TRegra::Padrao, TVazio::AmbasVazias),
        def(30, "TOTAL CANCELAMENTOS EM ITENS E VENDAS", {"qryJustificativaItens", "qryJustificativaVendas"},
            "repJustificavasGeral.xml", "", periodo, origem, TRegra::Padrao, TVazio::AmbasVazias),
        def(31, "PRODUTOS VENDIDOS POR CATEGORIA", {"qrProdutoVendidosCategoria"}, "repProdutosVendidosCategoria.xml",
            "", titulo, origem, TRegra::Caixa),
        def(32, "VENDAS POR TURNO", {"qrVendasTurno"}, "repVendasTurno.xml", "", titulo, semParametros, TRegra::Caixa),
        def(33, "DELIVERY - Entrega x Retirada", {"qrDeliveryEntrega"}, "repDeliveryEntrega.xml", "", titulo,
            semParametros, TRegra::Caixa),
        def(34, "TOTAL DE TAXAS POR PRAÇA (MESAS)", {"qrTaxaPraca"}, "repTaxaPraca.xml", "", periodo, semParametros),
        def(35, "ENTREGAS POR CIDADES/BAIRROS", {"qrEntregaBairro"}, "repEntregaBairro.xml", "", periodo,
            semParametros),
        def(36, "", {"qrVendasIntegracao", "qrVendasIntegracaoTotais"}, "frxVendasIntegracao.xml", "", datas,
            semParametros),
        def(37, "", {"qrItensCanceladosDetalhado"}, "frxItensCanceladosDetalhado.xml", "", datas, origem),
        def(38, "", {"qrVendaDetalhada", "qrVendaPagamento", "qrVendaItem"}, "repVendaDetalhada.xml", "", datas,
            origem),
        def(39, "", {"qryProdutoTamanho"}, "repProdutosTamanho.xml", "", {}, origemCat),
        def(40, "", {"qryTotalizadorVendas"}, "repTotalizadorVendas.xml", "", {QStringLiteral("periodo")}, origem),
        def(41, "TOTAL COUVERT ARTÍSTICO", {"qryTotalCouvert"}, "repTotalCouvert.xml", "", periodo, semParametros),
        def(42, "", {"qrIngredientesConsumidos"}, "frxIngredientesConsumidos.xml", "", datasIni, origem),
        def(43, "", {"qrSuperRelatorio"}, "repSuperRelatorio.xml", "",
            {QStringLiteral("data_ini"), QStringLiteral("data_fim"), QStringLiteral("descontos"),
             QStringLiteral("acrescimos"), QStringLiteral("total")},
            origem),
    };
    return t;
}

// The pointer leads into the static table, so it stays valid and must not be deleted. Codes below
// 1 or past the end give null, which callers have to check.
const TDefinicaoRelatorio* DefinicaoRelatorio(int codigo) {
    const auto& t = DefinicoesRelatorio();
    return codigo >= 1 && codigo <= t.size() ? &t[codigo - 1] : nullptr;
}

// Works out what a run will use without opening a query. A code of zero or less returns a message,
// while a positive code beyond the table is marked Ignorado without one. ExecutaRelatorio returns
// any outcome other than Pronto unchanged.
TExecucaoRelatorio PlanoRelatorio(int codigo, const TFiltrosRelatorio& filtros) {
    TExecucaoRelatorio exec;
    if (codigo <= 0) {
        exec.mensagem = QStringLiteral("Relatório não encontrado !");
        return exec;
    }
    const TDefinicaoRelatorio* d = DefinicaoRelatorio(codigo);
    if (!d) {
        exec.situacao = TExecucaoRelatorio::Ignorado;
        return exec;
    }
    const TCanalFiltro& canal = CanalFiltro(filtros.canal);
    // Every period name the queries use, bound as date-times; every query names the company.
    exec.parametros[QStringLiteral("EMP")] = filtros.empresa;
    // The spellings overlap, since AbreConsulta ignores case, but all carry the same moment. The
    // times matter little to the SQL shown here, which casts both ends to dates.
    for (const char* n : {"DTINI", "dtini", "dti"}) exec.parametros[QString::fromLatin1(n)] = filtros.inicio;
    for (const char* n : {"DTFIM", "dtfim", "dtf"}) exec.parametros[QString::fromLatin1(n)] = filtros.fim;
    // Adds the values that depend on the report. A listed name with no branch here, such as
    // simples_nacional, has to be supplied by the montador.
    for (const QString& p : d->parametros) {
        // The channel travels in two forms: origem carries "1" when all channels are wanted, while
        // letra is left empty in that case. Status 2, cancelled, goes to codes 10 and 16, and the
        // other reports that ask for situacao_venda get 1.
        if (p == QLatin1String("origem")) exec.parametros[p] = canal.origem;
        else if (p == QLatin1String("categoria")) exec.parametros[p] = filtros.categoria;
        else if (p == QLatin1String("EMP")) exec.parametros[p] = filtros.empresa;
        else if (p == QLatin1String("canal")) exec.parametros[p] = canal.letra;
        else if (p == QLatin1String("situacao_venda")) exec.parametros[p] = codigo == 10 || codigo == 16 ? 2 : 1;
    }
    // The narrow template needs all three: a report that offers the choice, the user's choice of
    // 1, and a template to use. Code 1 with choice 1 takes RelVendasProdutosNaoFiscal.xml; with
    // any other choice it takes RelVendasProdutos.xml.
    const bool termica = d->impressora == TRegraImpressora::Opcao && filtros.impressora == 1 && !d->modelo80.isEmpty();
    exec.modelo = termica ? d->modelo80 : d->modeloA4;
    // Reports under the Caixa rule, such as 31, go to the register's printer whatever the user
    // chose, and still use the template in modeloA4. In the remaining cases impressora keeps its
    // initial value.
    if (termica || d->impressora == TRegraImpressora::Caixa) exec.impressora = filtros.impressoraCaixa;
    exec.situacao = TExecucaoRelatorio::Pronto;
    // An unavailable report keeps its template and parameters in the result, but the status stops
    // ExecutaRelatorio before it looks for a montador.
    if (!d->disponivel) {
        exec.situacao = TExecucaoRelatorio::Indisponivel;
        exec.mensagem = QStringLiteral("Este relatório ainda não está disponível nesta versão do sistema.");
    }
    return exec;
}

// Builds the identification line from the company and the period. The company's emp_003 is used
// unless it is null or blank, then emp_002; a company that is not found leaves the name empty.
QString IdentificacaoRelatorio(const TFiltrosRelatorio& filtros) {
    QSqlQuery q = abre(QStringLiteral("SELECT COALESCE(NULLIF(TRIM(emp_003), ''), emp_002) FROM empresas WHERE emp_001 = :EMP"),
                       {{QStringLiteral("EMP"), filtros.empresa}});
    const QString empresa = q.next() ? q.value(0).toString().trimmed() : QString();
    QString periodo;
    if (filtros.inicio.isValid() && filtros.fim.isValid())
        periodo = QStringLiteral("Período: ") + dataBr(filtros.inicio) + QStringLiteral(" a ") + dataBr(filtros.fim);
    // Blank parts are dropped before joining, so the separator appears only between two real
    // texts: without valid dates the line is just the company name.
    return QStringList{empresa, periodo}.filter(QRegularExpression(QStringLiteral("\\S"))).join(QStringLiteral("  -  "));
}

// Runs a report from start to finish. An empty result comes back as a status with a message, while
// database errors leave as exceptions. The relatorio member is filled only on success, so callers
// must check situacao before using it.
TExecucaoRelatorio ExecutaRelatorio(int codigo, const TFiltrosRelatorio& filtros) {
    TExecucaoRelatorio exec = PlanoRelatorio(codigo, filtros);
    if (exec.situacao != TExecucaoRelatorio::Pronto) return exec;
    exec.situacao = TExecucaoRelatorio::NaoEncontrado;
    const TDefinicaoRelatorio* d = DefinicaoRelatorio(codigo);
    const TCanalFiltro& canal = CanalFiltro(filtros.canal);

    // The templates are read from the built-in resources, so these must be registered before
    // Carregar looks for one.
    iniciaRecursos();
    auto rel = std::make_shared<Relatorio::TRelatorio>();
    // The template is loaded before the montador runs, because some montadores show or hide parts
    // of it by name.
    rel->Carregar(exec.modelo);
    rel->SetConexao(MainDatabase());
    TContexto c{*d, filtros, exec, *rel};
    // at() throws for a code without an entry, but such a code has already been turned away:
    // PlanoRelatorio reports it as Indisponivel.
    const bool comDados = montadores().at(codigo)(c);
    // AmbasVazias needs no branch of its own here: justificativasGerais already returns false only
    // when both of its lists are empty.
    if (!comDados && d->vazio != TRegraVazio::Ignora) {
        exec.situacao = TExecucaoRelatorio::SemDados;
        exec.mensagem = QStringLiteral("Sem dados no período selecionado !");
        return exec;
    }

    // Variables go in as plain texts; the engine never evaluates them.
    for (const QString& v : d->variaveis) {
        // Names that match no branch are left alone. The fiscal totals were set by the montador by
        // now, and the sale totals follow below.
        if (v == QLatin1String("sTituloRep")) exec.variaveis[v] = d->titulo;
        else if (v == QLatin1String("data_inicial") || v == QLatin1String("data_ini")) exec.variaveis[v] = dataBr(filtros.inicio);
        else if (v == QLatin1String("data_final") || v == QLatin1String("data_fim")) exec.variaveis[v] = dataBr(filtros.fim);
        else if (v == QLatin1String("periodo"))
            exec.variaveis[v] = dataBr(filtros.inicio) + QStringLiteral(" até ") + dataBr(filtros.fim);
        else if (v == QLatin1String("canal")) exec.variaveis[v] = canal.texto;
    }
    if (d->totaisVenda) {
        const auto t =
            TdmTotais::TotalPorDataEhCanal(filtros.inicio.date(), filtros.fim.date(), canal.letra, filtros.empresa);
        exec.variaveis[QStringLiteral("descontos")] = Relatorio::Formatar(t.Desconto, QStringLiteral("##,##0.00"));
        exec.variaveis[QStringLiteral("acrescimos")] = Relatorio::Formatar(t.Acrescimo, QStringLiteral("##,##0.00"));
        exec.variaveis[QStringLiteral("total")] = Relatorio::Formatar(t.Total, QStringLiteral("##,##0.00"));
    }
    // Walks over everything collected, not just the names in the definition, which is how values
    // added by a montador get through. It must come before Preparar, so that the report is
    // prepared with its variables in place.
    for (auto it = exec.variaveis.cbegin(); it != exec.variaveis.cend(); ++it) rel->SetVariavel(it.key(), it.value());
    rel->SetIdentificacao(IdentificacaoRelatorio(filtros));
    rel->Preparar();
    // The report is handed over only after Preparar has returned; if that throws, the caller gets
    // no half-built report. The shared pointer keeps it alive once this function ends.
    exec.relatorio = rel;
    exec.situacao = TExecucaoRelatorio::Pronto;
    return exec;
}

// The position of a name is the chart number that the constructor accepts, so reordering the list
// would change what a given number opens.
const QStringList& TGraficoVendas::Graficos() {
    static const QStringList g = {
        QStringLiteral("Produtos mais vendidos"),     QStringLiteral("Produtos menos vendidos"),
        QStringLiteral("Clientes mais frequentes"),   QStringLiteral("Lucro de produtos vendidos"),
        QStringLiteral("Taxas e serviços"),           QStringLiteral("Formas de Pagamento"),
    };
    return g;
}

// A number outside the list becomes 0, the best-selling products, so m_indice starts as a valid
// position in Graficos().
TGraficoVendas::TGraficoVendas(int i_grafico) : m_indice(i_grafico >= 0 && i_grafico < Graficos().size() ? i_grafico : 0) {}

}  // namespace zunfo::reports
