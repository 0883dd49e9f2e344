/*
 * Builds the PostgreSQL texts behind a set of sales reports and, for the totals per attendant,
 * also runs one. Small fragments hold the conditions the texts share (company and period, channel,
 * category) and are joined into whole statements. Those kept by code sit in one table built on
 * first use, from which SqlRelatorioVendas hands them out; the other builders return the companion
 * statements of codes 35, 36 and 38. The fragments use fixed aliases, v for the sale and m for the
 * product, so a text that takes one in must join under those names. VendasPorUsuario alone touches
 * the database: it rebuilds a view and reads it in one transaction.
 */
#include "reports/uRelatorioAtendimento.h"

#include "core/Exceptions.h"

#include <QSqlError>
#include <QSqlQuery>
#include <map>

namespace zunfo::reports {

namespace {

// The logged company's sale opened on a day of the period: a range, so the index on ven_004
// serves it.
const char* const kDaEmpresaNoPeriodo =
    " v.emp_001 = :EMP and v.ven_004 >= cast(:dti as date) and v.ven_004 < cast(:dtf as date) + 1 ";
// With '1' bound the second test is true for every row, so even a sale with a null ven_024 passes;
// with 'M' bound, such a sale gives null and is dropped.
const char* const kCanal = " (v.ven_024 = :origem or '1' = :origem) ";
// Here the open value is the number 0: it lets every product through, while 7 leaves only those
// whose cat_001 is 7. The text must join materiais as m, as codes 22, 23 and 39 do.
const char* const kCategoria = " (m.cat_001 = :categoria or 0 = :categoria) ";
// The kind of sale as codes 8 and 21 print it.
const char* const kTipoVenda =
    "cast(case v.ven_024 when 'M' then 'Mesa' when 'B' then 'Balcão' when 'C' then 'Comanda' "
    "when 'D' then 'Delivery' when 'P' then 'PDV' else 'Outro' end as varchar(20))";

// Joins the pieces end to end and adds nothing between them. The shared fragments therefore start
// and end with a space, which lets the piece before stop at a bare "and" and the next open with
// "order by".
QString sql(std::initializer_list<const char*> partes) {
    QString s;
    for (const char* p : partes) s += QString::fromUtf8(p);
    return s;
}

// Codes 19 and 20: people and sales of the finished sales per day or per month.
QString pessoasAtendidas(const char* data, const char* ordem) {
    // Both expressions are grouped and the second one sorts: the printed day is text, and as text
    // 02/01 would come before 31/12 of the previous year. In the month form date_trunc keeps March
    // of two different years as two rows. The numbers in group by and order by are positions in
    // the select list, so moving a column there means changing them too.
    return QStringLiteral(
               "select coalesce(sum(v.nro_pessoas), 0) as total, %1 as data, %2 as ordem, "
               "coalesce(sum(v.ven_009), 0) as venda from venda v "
               "where v.emp_001 = :EMP and v.sit_001 = 1 and v.ven_004 >= cast(:dtini as date) "
               "and v.ven_004 < cast(:dtfim as date) + 1 "
               "group by 2, 3 order by 3")
        .arg(QLatin1String(data), QLatin1String(ordem));
}

// Codes 22 and 23: the active lines sold under a promotion, with or without the day.
QString promocoes(bool porData) {
    const QString dia = porData ? QStringLiteral("cast(v.ven_004 as date)") : QString();
    // One row per promotion, product and channel, and per day when asked. The value without
    // promotion is quantity times valor_sem_promocao, a null price counting as 0: 3 units at 10.00
    // sold for 24.00 give 24.00 against 30.00. One arg call fills all six markers in a single
    // pass, so nothing inside an inserted fragment is taken for a marker.
    return QStringLiteral(
               "select cast(p.nome as varchar(100)) as promocao, m.mat_003, %1"
               "sum(vi.ite_002) as qtde, sum(vi.ite_005) as total_com_promocao, "
               "sum(vi.ite_002 * coalesce(vi.valor_sem_promocao, 0)) as total_sem_promocao, "
               "fn_canal_venda(v.ven_024) as canal "
               "from vendaitem vi join venda v on v.ven_001 = vi.ven_001 and v.emp_001 = vi.emp_001 "
               "join promocao p on p.id = vi.id_promocao "
               "join materiais m on m.mat_001 = vi.mat_001 and m.emp_001 = vi.emp_001 "
               "where v.sit_001 = 1 and vi.sit_001 = 4 and%2and%3and%4"
               "group by p.nome, m.mat_003, %5v.ven_024 order by %6")
        .arg(porData ? dia + QStringLiteral(" as data, ") : QString(), QLatin1String(kDaEmpresaNoPeriodo),
             QLatin1String(kCanal), QLatin1String(kCategoria), porData ? dia + QStringLiteral(", ") : QString(),
             porData ? QStringLiteral("data, m.mat_003, p.nome") : QStringLiteral("m.mat_003, p.nome, canal"));
}

// Built once, on the first call, and kept until the program ends, so the reference handed back
// stays valid. The period does not mean the same day in every text: code 21 goes by the
// cancellation, dat_001_2, and code 32 by the opening of the cash shift, while the others test the
// opening of the sale, ven_004. Code 37 lists cancelled lines whatever the status of their sale.
const std::map<int, QString>& textos() {
    // Code 24 rounds each sale to whole minutes before averaging: sales of 90 and 200 seconds
    // become 2 and 3, so the average is 2.50 and the sum 5. Code 32 tests the sale's status in the
    // left join; in the where clause, a shift without finished sales would vanish instead of
    // showing zeros. In code 34 the service charge is ven_008 less the couver: a total of 115.00
    // with ven_008 at 15.00 and a couver of 5.00 gives a sub-total of 100.00 and a charge of
    // 10.00.
    static const std::map<int, QString> t = {
        {19, pessoasAtendidas("to_char(cast(v.ven_004 as date), 'DD/MM/YYYY')", "cast(v.ven_004 as date)")},
        {20, pessoasAtendidas("(array['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO', 'AGOSTO', "
                              "'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO'])[extract(month from v.ven_004)] || '/' || "
                              "extract(year from v.ven_004)",
                              "cast(date_trunc('month', v.ven_004) as date)")},
        // Dated by the cancellation day; a sale moved to another table is no cancellation. Grouped
        // per opening day, so the rows of one day stay together.
        {21, sql({"select v.ven_001 as venda, cast(v.ven_004 as date) as data_venda, v.dat_001_2 as data_hora_cancelamento, "
                  "v.ven_009 as valor, v.ven_027 as motivo, u.usu_002 as usuario, ", kTipoVenda, " as tipo_venda "
                  "from venda v left join usuarios u on u.usu_001 = v.usu_001_2 "
                  "where v.emp_001 = :EMP and v.sit_001 = 2 and v.dat_001_2 >= cast(:dti as date) "
                  "and v.dat_001_2 < cast(:dtf as date) + 1 "
                  "and coalesce(v.ven_027, '') not like '* Transferido%' and", kCanal,
                  "order by data_venda, v.dat_001_2, v.ven_001"})},
        {22, promocoes(true)},
        {23, promocoes(false)},
        // Always one row; zeros without sales.
        {24, sql({"select coalesce(round(avg(x.minutos), 2), 0) as media_minuto, coalesce(max(x.minutos), 0) as maior_minuto, "
                  "coalesce(min(x.minutos), 0) as menor_minuto, count(*) as total_atendimento, "
                  "coalesce(sum(x.minutos), 0) as soma_minuto, coalesce(sum(x.total), 0) as total_vendido, "
                  "case when count(*) > 0 then coalesce(sum(x.total), 0) / count(*) else 0 end as media_valor "
                  "from (select round(extract(epoch from (v.dat_001_2 - v.dat_001_1)) / 60) as minutos, v.ven_009 as total "
                  "from venda v where v.sit_001 = 1 and", kDaEmpresaNoPeriodo, "and", kCanal, ") x"})},
        {32, QStringLiteral(
                 "select cast(c.data_abertura as date) as data_abertura, "
                 "coalesce(sum(case when c.periodo_abertura = 1 then v.ven_009 end), 0.00) as manha, "
                 "coalesce(sum(case when c.periodo_abertura = 2 then v.ven_009 end), 0.00) as tarde, "
                 "coalesce(sum(case when c.periodo_abertura = 3 then v.ven_009 end), 0.00) as noite "
                 "from caixa c left join venda v on v.id_caixa_abertura = c.id_caixa and v.emp_001 = c.id_empresa "
                 "and v.sit_001 = 1 "
                 "where c.id_empresa = :EMP and c.id_situacao = 1 and c.data_abertura >= cast(:dti as date) "
                 "and c.data_abertura < cast(:dtf as date) + 1 "
                 "group by c.id_empresa, c.id_caixa, c.data_abertura order by c.data_abertura, c.id_caixa")},
        // The delivery row is there whenever any sale is; the take-away one only with sales.
        {33, sql({"select 'ENTREGA' as tipo, count(*) as qtde, coalesce(sum(v.ven_009) - sum(v.ven_008), 0) as sem_taxa, "
                  "coalesce(sum(v.ven_008), 0) as total_taxa, coalesce(sum(v.ven_009), 0) as com_taxa "
                  "from venda v where v.sit_001 = 1 and v.ven_024 = 'D' and v.b_taxa_entrega and", kDaEmpresaNoPeriodo,
                  "having exists (select 1 from venda where emp_001 = :EMP) "
                  "union all "
                  "select 'RETIRADA', count(*), coalesce(sum(v.ven_009) - sum(v.ven_008), 0), coalesce(sum(v.ven_008), 0), "
                  "coalesce(sum(v.ven_009), 0) from venda v "
                  "where v.sit_001 = 1 and v.ven_024 = 'D' and not coalesce(v.b_taxa_entrega, false) and", kDaEmpresaNoPeriodo,
                  "having count(*) > 0"})},
        // The table of the sale's own company: table numbers repeat across companies.
        {34, sql({"select 'Praça ' || me.praca as praca, sum(v.ven_009) - sum(v.ven_008) as sub_total, "
                  "sum(v.ven_008) - sum(coalesce(v.valor_couver, 0)) as tx_servico, sum(v.ven_009) as valor_total, "
                  "count(*) as qtde_atendimentos, coalesce(sum(v.nro_pessoas), 0) as qtde_pessoas "
                  "from venda v join mesa me on me.mes_001 = v.ven_025 and me.emp_001 = v.emp_001 "
                  "where me.praca > 0 and v.sit_001 = 1 and v.ven_024 = 'M' and", kDaEmpresaNoPeriodo,
                  "and v.ven_008 > coalesce(v.valor_couver, 0) and v.ven_009 > 0 "
                  "group by me.praca order by me.praca"})},
        {35, sql({"select coalesce(upper(c.cidade_desc), 'NÃO INFORMADO') as cidade_desc, btrim(c.cep_003) as cep_003, "
                  "count(*) as count, sum(v.ven_009) as total, sum(v.ven_009) / count(*) as ticket_medio "
                  "from venda v join clientes c on c.cli_001 = v.cli_001 and c.emp_001 = v.emp_001 "
                  "where v.sit_001 = 1 and v.ven_024 = 'D' and v.b_taxa_entrega and", kDaEmpresaNoPeriodo,
                  "and btrim(coalesce(c.cep_003, '')) <> '' "
                  "group by 1, 2 order by 1, 3 desc, 2"})},
        {36, sql({"select v.ven_001, c.cli_002, v.ven_004, v.ven_007 as desconto, v.ven_008 as acrescimo, v.ven_009 as total, "
                  "v.cupom_desconto, v.integracao, cast(case when v.integracao = 'TAVLIO' then v.referencia "
                  "else v.referencia_curta end as varchar(100)) as referencia_curta "
                  "from venda v left join clientes c on c.cli_001 = v.cli_001 and c.emp_001 = v.emp_001 "
                  "where v.sit_001 = 1 and v.integracao is not null and", kDaEmpresaNoPeriodo,
                  "order by v.integracao, v.ven_001"})},
        {37, sql({"select cast(case when coalesce(u.usu_002, '') = '' then 'NÃO INFORMADO' else u.usu_002 end "
                  "as varchar(20)) as usu_002, cast(v.ven_004 as date) as date, v.ven_001, vi.ite_001, vi.mat_001, m.mat_003, "
                  "vi.ite_002, vi.ite_005, cast(coalesce(vi.ite_006, '') || case when tj.nome is not null then ' - ' || tj.nome "
                  "else '' end as varchar(100)) as motivo, "
                  "cast(fn_canal_venda(v.ven_024) || case v.ven_024 when 'M' then ' ' || coalesce(v.ven_025::text, '') "
                  "when 'C' then ' ' || coalesce(v.ven_026::text, '') else '' end as varchar(20)) as canal, "
                  "left(coalesce(vi.hora_cancelamento, ''), 5) as hora_cancelamento "
                  "from vendaitem vi join venda v on v.ven_001 = vi.ven_001 and v.emp_001 = vi.emp_001 "
                  "left join usuarios u on u.usu_001 = vi.id_usuario_cancelamento "
                  "left join materiais m on m.mat_001 = vi.mat_001 and m.emp_001 = vi.emp_001 "
                  "left join tipo_justificativa tj on tj.id = vi.id_justificativa "
                  "where vi.sit_001 = 2 and", kDaEmpresaNoPeriodo, "and", kCanal,
                  "order by 1, v.ven_001, vi.ite_001"})},
        {38, sql({"select v.ven_001, v.emp_001, cast(case when v.ven_024 = 'M' then coalesce(me.mes_002, fn_canal_venda(v.ven_024)) "
                  "when v.ven_024 = 'C' then fn_canal_venda(v.ven_024) || ' ' || coalesce(v.ven_026::text, '') "
                  "else fn_canal_venda(v.ven_024) end as varchar(20)) as canal, "
                  "coalesce(v.terminal_abertura, '') as terminal_abertura, v.ven_004 as abertura, v.dat_001_2 as fechamento, "
                  "coalesce(u.usu_003, '') as operador, coalesce(v.ven_027, '') as observacao, "
                  "coalesce(v.ven_007, 0) as desconto_venda, coalesce(v.ven_008, 0) as acrescimo_venda, "
                  "coalesce(v.ven_009, 0) as total, "
                  "cast(case when coalesce(v.tipofiscal, '') = '' then 'N/C' "
                  "else 'Cupom ' || v.tipofiscal || ' ' || coalesce(v.cupom_sat::text, '') end as varchar(20)) as tipofiscal "
                  "from venda v left join mesa me on me.mes_001 = v.ven_025 and me.emp_001 = v.emp_001 "
                  "left join usuarios u on u.usu_001 = v.usu_001_1 "
                  "where v.sit_001 = 1 and", kDaEmpresaNoPeriodo, "and", kCanal, "order by v.ven_001, v.emp_001"})},
        {39, sql({"select cast(v.ven_004 as date) as data, vi.mat_001 as codigo, cast(case when vi.tamanho in ('P', 'M', 'G', 'GG', 'E') "
                  "then m.mat_003 || ' (' || coalesce(case vi.tamanho when 'P' then d.tamanho_p when 'M' then d.tamanho_m "
                  "when 'G' then d.tamanho_g when 'GG' then d.tamanho_gg else d.tamanho_extra end, vi.tamanho) || ')' "
                  "else m.mat_003 end as varchar(100)) as descricao, sum(vi.ite_002) as qtde, sum(vi.ite_005) as total "
                  "from vendaitem vi join venda v on v.ven_001 = vi.ven_001 and v.emp_001 = vi.emp_001 "
                  "join materiais m on m.mat_001 = vi.mat_001 and m.emp_001 = vi.emp_001 "
                  "left join desc_tamanho_material d on d.id_empresa = vi.emp_001 "
                  "where vi.sit_001 = 4 and vi.b_venda_tamanho and v.sit_001 = 1 and", kCanal, "and", kCategoria, "and",
                  kDaEmpresaNoPeriodo, "group by 1, 2, 3 order by 1, 4 desc, 3"})},
        {40, sql({"select cast(v.ven_004 as date) as data, sum(v.ven_009) as total from venda v "
                  "where v.sit_001 = 1 and", kDaEmpresaNoPeriodo, "and", kCanal, "group by 1 order by 1"})},
        {41, sql({"select cast(v.ven_004 as date) as data, sum(v.valor_couver) as total, count(*) as venda from venda v "
                  "where v.sit_001 = 1 and v.ven_024 in ('M', 'C') and v.valor_couver > 0 and", kDaEmpresaNoPeriodo,
                  "group by 1 order by 1"})},
        // The cost share of each product over its revenue is worked out here (0 with no revenue),
        // since the layout's sums cannot divide by the revenue of a group's last row.
        {42, sql({"select produto, ingrediente, qtde_por_unidade, unidade, qtde_vendida_produto, qtde_vendida_composicao, custo, "
                  "receita, case when last_value(receita) over p = 0 then 0 "
                  "else sum(custo) over p * 100 / last_value(receita) over p end as perc_custo from ("
                  "select x.produto, x.ingrediente, x.qtde_por_unidade, x.unidade, sum(x.qtde_linha) as qtde_vendida_produto, "
                  "sum(x.qtde_mov) as qtde_vendida_composicao, sum(x.custo) as custo, sum(x.receita) as receita from ("
                  "select m.mat_003 as produto, vi.ite_002 as qtde_linha, c.descricao as ingrediente, "
                  "mc.quantidade as qtde_por_unidade, me.quantidade as qtde_mov, u.uni_003 as unidade, "
                  "me.quantidade * coalesce(c.valor_custo, 0) as custo, vi.ite_005 as receita "
                  "from (select distinct id_empresa, id_composicao, id_venda, id_vendaitem, quantidade, tipo_movimento "
                  "from movimento_estoque_composicao where tipo_movimento = 'S') me "
                  "join vendaitem vi on vi.ven_001 = me.id_venda and vi.ite_001 = me.id_vendaitem and vi.emp_001 = me.id_empresa "
                  "join venda v on v.ven_001 = vi.ven_001 and v.emp_001 = vi.emp_001 "
                  "join materiais m on m.mat_001 = vi.mat_001 and m.emp_001 = vi.emp_001 "
                  "join materiais_composicao mc on mc.id_material = vi.mat_001 and mc.id_empresa = vi.emp_001 "
                  "and mc.id_composicao = me.id_composicao and mc.tipo = 'I' "
                  "join composicao c on c.id_composicao = me.id_composicao and c.id_empresa = me.id_empresa "
                  "left join unidades u on u.uni_001 = c.id_unidade and u.emp_001 = c.id_empresa "
                  "where v.sit_001 = 1 and vi.sit_001 = 4 and", kDaEmpresaNoPeriodo, "and", kCanal,
                  ") x group by x.produto, x.ingrediente, x.qtde_por_unidade, x.unidade) g "
                  "window p as (partition by produto order by ingrediente, qtde_por_unidade, unidade "
                  "rows between unbounded preceding and unbounded following) "
                  "order by produto, ingrediente"})},
        // The lines themselves, and what they moved through the order steps, the technical sheet
        // and the linked products (quantity only).
        {43, sql({"select id, codigo, produto, origem, sum(qtde) as qtde_vendida, sum(valor) as total_vendido from ("
                  "select m.mat_001 as id, m.mat_004 as codigo, m.mat_003 as produto, vi.ite_002 as qtde, vi.ite_005 as valor, "
                  "cast('VENDA DIRETA' as varchar(100)) as origem "
                  "from vendaitem vi join venda v on v.ven_001 = vi.ven_001 and v.emp_001 = vi.emp_001 "
                  "join materiais m on m.mat_001 = vi.mat_001 and m.emp_001 = vi.emp_001 "
                  "where vi.sit_001 = 4 and v.sit_001 = 1 and", kDaEmpresaNoPeriodo, "and", kCanal,
                  "union all "
                  "select m.mat_001, m.mat_004, m.mat_003, p.quantidade, 0, 'ETAPA PRODUTO' "
                  "from vendaitem vi join venda v on v.ven_001 = vi.ven_001 and v.emp_001 = vi.emp_001 "
                  "join vendaitem_pacote p on p.id_item = vi.ite_001 and p.id_venda = vi.ven_001 and p.id_empresa = vi.emp_001 "
                  "join materiais m on m.mat_004 = cast(p.id_registro as varchar) and m.emp_001 = vi.emp_001 "
                  "where vi.sit_001 = 4 and v.sit_001 = 1 and", kDaEmpresaNoPeriodo, "and", kCanal,
                  "union all "
                  "select m.mat_001, m.mat_004, m.mat_003, me.quantidade, 0, 'FICHA TÉCNICA' "
                  "from vendaitem vi join venda v on v.ven_001 = vi.ven_001 and v.emp_001 = vi.emp_001 "
                  "join movimentoestoque me on me.id_vendaitem = vi.ite_001 and me.id_venda = vi.ven_001 "
                  "and me.id_empresa = vi.emp_001 "
                  "join materiais m on m.mat_001 = me.id_material and m.emp_001 = me.id_empresa "
                  "where vi.sit_001 = 4 and v.sit_001 = 1 and", kDaEmpresaNoPeriodo, "and", kCanal,
                  "and exists (select 1 from materiais_composicao mc where mc.id_material = vi.mat_001 "
                  "and mc.id_empresa = vi.emp_001 and mc.id_composicao = me.id_material and mc.tipo = 'P') "
                  "union all "
                  "select m.mat_001, m.mat_004, m.mat_003, me.quantidade, 0, 'PRODUTO VINCULADO' "
                  "from vendaitem vi join venda v on v.ven_001 = vi.ven_001 and v.emp_001 = vi.emp_001 "
                  "join movimentoestoque me on me.id_vendaitem = vi.ite_001 and me.id_venda = vi.ven_001 "
                  "and me.id_empresa = vi.emp_001 and me.vinculado = 1 "
                  "join materiais m on m.mat_001 = me.id_material and m.emp_001 = me.id_empresa "
                  "where vi.sit_001 = 4 and v.sit_001 = 1 and", kDaEmpresaNoPeriodo, "and", kCanal,
                  "and exists (select 1 from materiais pv where pv.id_produto_vinculado = me.id_material "
                  "and pv.emp_001 = me.id_empresa) "
                  ") x group by id, codigo, produto, origem order by produto, origem"})},
    };
    // In code 42 a product's sold lines come back once per ingredient, so its revenue repeats on
    // its rows and only the last row's is used: costs of 3 and 5 over a revenue of 40 give 8 * 100
    // / 40 = 20 on both rows, where summed revenue would give 10. The window frame is spelled out
    // because the default one ends at the current row. In code 43 only the direct-sale part
    // carries a value and the other three add 0, so the money is not repeated.
    return t;
}

}  // namespace

// Looks the code up with find, so an unlisted code such as 25 comes back as an empty string, which
// a caller has to test before running it. Code 11 is not in the table either: it goes through
// VendasPorUsuario.
QString SqlRelatorioVendas(int codigo) {
    const auto it = textos().find(codigo);
    return it == textos().end() ? QString() : it->second;
}

// Only a column expression, not a statement: it reads ven_024 through v, so the query that takes
// it in must give the sale that alias and name the column itself. A null ven_024 matches no branch
// and prints as 'Outro'.
QString SqlTipoVenda() { return QString::fromUtf8(kTipoVenda); }

// Repeats the sale status, company, period and channel conditions of code 38's main text so that
// both cover the same sales. A condition changed in one has to change in the other and in the
// payments, or rows turn up without their sale.
QString SqlVendaDetalhadaItens() {
    // Lines of every status come back. total_item shows the recorded value and total_ativo counts
    // it only at status 4, so a cancelled line of 12.00 shows 12.00 and adds 0. The cast to
    // varchar(30) cuts without an error: 'CANCELADO POR: ' takes 15 characters, which leaves 15
    // for the name.
    return sql({"select vi.ven_001, vi.emp_001, coalesce(g.usu_002, 'N/C') as atendente, "
                "cast(case when vi.origem_pedido is null then 'COMPUTADOR' else 'CELULAR' end as varchar(20)) as origem, "
                "coalesce(vi.ite_009, '') as hora_pedido, coalesce(vi.ite_006, '') as observacao_item, vi.mat_001 as codigo, "
                "coalesce(m.mat_003, '') as mat_003, vi.ite_002 as qtde, vi.ite_003 as valor_unitario, "
                "coalesce(vi.desconto, 0.00) as desconto, coalesce(vi.acrescimo, 0.00) as acrescimo, vi.ite_005 as total_item, "
                "case when vi.sit_001 = 4 then vi.ite_005 else 0 end as total_ativo, vi.ite_001, vi.sit_001, "
                "cast(case when uc.usu_002 is not null then 'CANCELADO POR: ' || uc.usu_002 else '' end as varchar(30)) "
                "as usuario_cancelamento, "
                "cast(case when coalesce(vi.hora_cancelamento, '') <> '' then 'HORA: ' || vi.hora_cancelamento else '' end "
                "as varchar(30)) as hora_cancelamento "
                "from venda v join vendaitem vi on vi.ven_001 = v.ven_001 and vi.emp_001 = v.emp_001 "
                "left join materiais m on m.mat_001 = vi.mat_001 and m.emp_001 = vi.emp_001 "
                "left join usuarios g on g.usu_001 = vi.gar_001 "
                "left join usuarios uc on uc.usu_001 = vi.id_usuario_cancelamento "
                "where v.sit_001 = 1 and", kDaEmpresaNoPeriodo, "and", kCanal, "order by vi.ven_001, vi.ite_001"});
}

// One row per payment of a closing at status 1; a sale without such a closing has none, though the
// main list shows it. The sale's discount and surcharge repeat on each row: 5.00 off a sale with
// two payments appears twice, so a total must take it once per sale. A payment whose form is not
// found keeps its row.
QString SqlVendaDetalhadaPagamentos() {
    return sql({"select e.ven_001, e.emp_001, e.enc_003, ei.id_formapgto, coalesce(f.for_002, '') as for_002, ei.ite_003, "
                "coalesce(v.ven_007, 0) as desconto_venda, coalesce(v.ven_008, 0) as acrescimo_venda "
                "from venda v join encerravenda e on e.ven_001 = v.ven_001 and e.emp_001 = v.emp_001 "
                "join encerravendaitem ei on ei.enc_001 = e.enc_001 and ei.emp_001 = e.emp_001 "
                "left join formapgto f on f.for_001 = ei.id_formapgto and f.emp_001 = ei.emp_001 "
                "where e.sit_001 = 1 and v.sit_001 = 1 and", kDaEmpresaNoPeriodo, "and", kCanal,
                "order by e.ven_001, ei.ite_001"});
}

// Filters as code 36 does, with no channel, so the totals cover the same sales as that list. The
// largest sum comes first and the name settles ties.
QString SqlTotaisIntegracao() {
    return sql({"select v.integracao, coalesce(sum(v.ven_009), 0.00) as total, count(*) as qtde from venda v "
                "where v.sit_001 = 1 and v.integracao is not null and", kDaEmpresaNoPeriodo,
                "group by v.integracao order by 2 desc, 1"});
}

// Code 35 puts its "not informed" text only in place of a null city, so blank ones would otherwise
// form a group of their own. This statement writes: it changes every matching customer of the
// company, whatever the period of the report.
QString SqlLimpaCidades() {
    return QStringLiteral("UPDATE clientes SET cidade_desc = null WHERE trim(cidade_desc) = '' AND emp_001 = :EMP");
}

// Filters on dat_001_1, unlike the texts built on kDaEmpresaNoPeriodo. The values stand in the
// text because PostgreSQL takes no parameters in a view definition. For 1 to 31 March the limits
// are 1 March 00:00 and, not included, 1 April 00:00. A line of 60.00 whose parcela is 6.00 counts
// 54.00. Lines whose gar_001 matches no user drop out, and attendants with the same usu_002 share
// one row. Both dates must be valid, which is checked by VendasPorUsuario and not here.
QString SqlViewVendaUsuario(const QDate& inicio, const QDate& fim, int empresa) {
    // Dates of the program's own pickers and the logged company's number, never typed text. Each
    // line counts net of its share of its sale's discount, so the attendants' values add up to
    // what the sales charged for their lines; the period runs to the start of the day after the
    // end (a sale at 23:59:59.5 is the last day's).
    return QStringLiteral(
               "CREATE OR REPLACE VIEW public.view_venda_x_user AS "
               "select count(r.ite_001) as total, coalesce(sum(r.ite_005 - r.parcela), 0.0000) as valor, "
               "u.usu_002 as usuario "
               "from venda v cross join lateral fn_rateio_itens_venda(v.emp_001, v.ven_001, v.ven_007) r "
               "join usuarios u on u.usu_001 = r.gar_001 "
               "where v.sit_001 = 1 and v.emp_001 = %3 "
               "and v.dat_001_1 >= '%1 00:00:00' and v.dat_001_1 < '%2 00:00:00' "
               "group by u.usu_002 order by count(r.ite_001) desc")
        .arg(inicio.toString(QStringLiteral("yyyy-MM-dd")), fim.addDays(1).toString(QStringLiteral("yyyy-MM-dd")))
        .arg(empresa);
}

// The view has one fixed name, so it holds whatever the last run wrote. Lock, drop, create, read
// and commit must keep this order: a read after the commit could already see another station's
// period.
QSqlQuery VendasPorUsuario(const QSqlDatabase& db, const QDate& inicio, const QDate& fim, int empresa) {
    // Checked before a transaction is open. An invalid date would format to nothing and leave the
    // view's text with a limit that has a time but no day.
    if (!inicio.isValid() || !fim.isValid()) throw EDatabaseError(QStringLiteral("Período inválido para o relatório"));
    // transaction, commit and rollback are not const, hence the copy; it is a second handle on the
    // same connection, so the lock and the queries below share one session.
    QSqlDatabase banco = db;
    // Stands outside the try: if it fails there is nothing to roll back.
    if (!banco.transaction()) throw EDatabaseError(banco.lastError().text());
    try {
        QSqlQuery q(banco);
        auto executa = [&q](const QString& s) {
            if (!q.exec(s)) throw EDatabaseError(q.lastError().text());
        };
        // Held until the commit: the rebuild and the read below are one step for every station.
        executa(QStringLiteral("select pg_advisory_xact_lock(hashtext('view_venda_x_user'))"));
        executa(QStringLiteral("select count(*) from INFORMATION_SCHEMA.VIEWS where table_name = 'view_venda_x_user' "
                               "and table_schema = 'public'"));
        // CREATE OR REPLACE VIEW refuses to rename or retype the columns of an existing view, so
        // the old one goes first. The drop is part of the transaction: other sessions do not see
        // the view gone, and a rollback brings it back. Without CASCADE it fails if another object
        // depends on the view, and that error ends the run.
        if (q.next() && q.value(0).toInt() > 0) executa(QStringLiteral("DROP VIEW public.view_venda_x_user"));
        executa(SqlViewVendaUsuario(inicio, fim, empresa));
        QSqlQuery leitura(banco);
        if (!leitura.exec(QStringLiteral("SELECT v.usuario, SUM(v.total) as total, SUM(v.valor) as valor "
                                         "FROM view_venda_x_user v GROUP BY v.usuario ORDER BY SUM(v.total) DESC, v.usuario")))
            throw EDatabaseError(leitura.lastError().text());
        // Ends the lock too. A failure here also goes to the catch, so no rows are returned for a
        // view that was not kept.
        if (!banco.commit()) throw EDatabaseError(banco.lastError().text());
        return leitura;
    } catch (...) {
        // Undoes the drop and the create and frees the lock, which belongs to the transaction. Its
        // own result is not checked, so the caller gets the error that led here.
        banco.rollback();
        throw;
    }
}

}  // namespace zunfo::reports
