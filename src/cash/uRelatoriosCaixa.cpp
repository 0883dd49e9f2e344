/*
 * Runs the SQL behind the cash shift reports and hands the rows either to a report model or to
 * plain record lists. PreparaRelatorioTurno finds the report in a constant table that pairs it
 * with its model and query, fetches the rows, and only when there are some loads the model and
 * fills in header, data and extra variables. Queries about one shift go through TabelaDoCaixa,
 * which binds :caixa and :emp; those over several shifts go through executa, with the ids bound as
 * one array. The TRelatoriosCaixa methods read columns by position, so a SELECT list and its
 * reader must change together.
 */
#include "cash/uRelatoriosCaixa.h"

#include "cash/uCaixaStatus.h"
#include "cash/uImpressaoCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uMainDatabase.h"
#include "core/uTaxaServico.h"
#include "platform/report/uRelatorio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace zunfo::caixa {

namespace {

// The ids as one array value ("{5,6}"), bound like any other value.
QString arrayDe(const QList<int>& ids) {
    // One text parameter serves any number of shifts, so the SQL stays the same whatever the
    // selection. An empty list gives "{}", a valid array that = ANY matches with no row.
    QStringList l;
    for (int id : ids) l << QString::number(id);
    return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Prepares, binds and runs a statement, turning a failure of either step into an Exception with
// the driver's text. The names in valores carry their colon (":emp"), unlike those given to
// TQuery::SetParam. The query comes back positioned before its first row, so callers must call
// next() before reading.
QSqlQuery executa(const QString& sql, const QList<QPair<QString, QVariant>>& valores) {
    QSqlQuery q(MainDatabase());
    if (!q.prepare(sql)) throw Exception(QStringLiteral("[RELATÓRIO DO CAIXA] ") + q.lastError().text());
    for (const auto& [nome, valor] : valores) q.bindValue(nome, valor);
    if (!q.exec()) throw Exception(QStringLiteral("[RELATÓRIO DO CAIXA] ") + q.lastError().text());
    return q;
}

// Splits the items of the table and tab sales between the users recorded on the lines. Lines of
// status 3 count for their own user, and their quantity and value are taken off the status 4 lines
// of the same product and sale: a line of 5 with 2 under status 3 leaves 3 for the first user and
// 2 for the second. GREATEST stops the subtraction at zero, and the NaN test keeps one bad
// quantity from turning a whole SUM into NaN. Users with the same name share a row.
const char* const kAtendentes = R"SQL(
WITH v AS (SELECT ven_001, emp_001 FROM venda
            WHERE emp_001 = :emp AND id_caixa_abertura = ANY (CAST(:caixas AS integer[])) AND sit_001 = 1
              AND ven_024 IN ('M', 'C')
              AND (COALESCE(ven_008, 0) > COALESCE(valor_couver, 0) OR COALESCE(taxa_servico_regulamentada, 0) > 0)),
l AS (SELECT i.ven_001, i.mat_001, i.gar_001, i.sit_001,
             CASE WHEN i.ite_002 = 'NaN' THEN 0 ELSE COALESCE(i.ite_002, 0) END AS qtde, COALESCE(i.ite_005, 0) AS valor
        FROM vendaitem i JOIN v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001
        JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001
       WHERE NOT COALESCE(m.sem_taxa_servico, false)),
inativos AS (SELECT ven_001, mat_001, gar_001, SUM(qtde) AS qtde, SUM(valor) AS valor FROM l WHERE sit_001 = 3
              GROUP BY 1, 2, 3),
inativos_produto AS (SELECT ven_001, mat_001, SUM(qtde) AS qtde, SUM(valor) AS valor FROM inativos GROUP BY 1, 2),
ativos AS (SELECT l.gar_001, GREATEST(l.qtde - COALESCE(p.qtde, 0), 0) AS qtde,
                  GREATEST(l.valor - COALESCE(p.valor, 0), 0) AS valor
             FROM l LEFT JOIN inativos_produto p ON p.ven_001 = l.ven_001 AND p.mat_001 = l.mat_001
            WHERE l.sit_001 = 4),
todos AS (SELECT gar_001, qtde, valor FROM ativos UNION ALL SELECT gar_001, qtde, valor FROM inativos)
SELECT COALESCE(u.usu_002, ''), SUM(t.qtde), SUM(t.valor)
  FROM todos t LEFT JOIN usuarios u ON u.usu_001 = t.gar_001
 GROUP BY 1 ORDER BY 1
)SQL";

// Upper-case channel names, used to group the totals of several shifts. The ELSE also catches a
// NULL channel, so no sale drops out of the grouping. It needs the alias v for venda.
const char* const kCanal =
    "CASE v.ven_024 WHEN 'M' THEN 'MESA' WHEN 'B' THEN 'BALCÃO' WHEN 'C' THEN 'COMANDA' WHEN 'D' THEN 'DELIVERY' "
    "WHEN 'P' THEN 'PDV' ELSE 'Outro' END";

// The channel as the single-shift reports print it, and the number the customer was given.
#define ZF_CANAL \
    "CASE v.ven_024 WHEN 'M' THEN 'Mesa' WHEN 'B' THEN 'Balcão' WHEN 'C' THEN 'Comanda' WHEN 'D' THEN 'Delivery' " \
    "WHEN 'P' THEN 'PDV' ELSE 'Outro' END"
// A ven_029 of 0 or NULL falls back to the sale id: 0 on sale 812 prints 812, while 37 prints 37.
// This and its neighbours are macros, not constants, because the queries below are built by
// joining adjacent string literals.
#define ZF_PEDIDO "COALESCE(NULLIF(v.ven_029, 0), v.ven_001)"
// Sales with any entry in the shift.
#define ZF_COM_MOVIMENTO \
    "v.ven_001 IN (SELECT id_venda FROM caixaitem WHERE id_caixa = :caixa AND id_empresa = :emp AND id_venda IS NOT NULL)"
// Needs the alias i for vendaitem. A line with a NULL status is left out too, since NOT IN then
// yields NULL.
#define ZF_VENDIDO "i.sit_001 NOT IN (0, 1, 2, 3)"

// Picks the sales by the shift that opened them, not by the shift that has their entries, so a
// sale opened in one shift and paid in another is listed under the first. The same holds for the
// other queries that test id_caixa_abertura. The test desconto > 0 also drops NULL discounts.
const char* const kDescontoItens =
    "SELECT m.mat_001 AS codigo, COALESCE(m.mat_003, '') AS produto, COALESCE(i.ite_003, 0) AS unitario, "
    "i.desconto AS desconto "
    "FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
    "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
    "WHERE v.emp_001 = :emp AND v.id_caixa_abertura = :caixa AND v.sit_001 = 1 AND " ZF_VENDIDO
    " AND i.desconto > 0 ORDER BY v.ven_001, i.ite_001";

// The valor column is the amount before the discount: a total of 90 with a discount of 10 shows
// 100. ven_007 needs no COALESCE because the filter has already removed its NULLs.
const char* const kDescontoVendas =
    "SELECT " ZF_PEDIDO " AS pedido, " ZF_CANAL " AS canal, v.ven_007 AS desconto, "
    "COALESCE(v.ven_009, 0) + v.ven_007 AS valor FROM venda v "
    "WHERE v.emp_001 = :emp AND v.id_caixa_abertura = :caixa AND v.sit_001 = 1 AND v.ven_007 > 0 ORDER BY v.ven_001";

// Used both by the printed report and by doVendasCanceladas, which reads columns 1, 3, 4 and 6 by
// position. Sales whose reason starts with "* Transferido" are skipped, and the COALESCE around
// that reason keeps the sales without one, which NOT LIKE on NULL would drop.
const char* const kVendasCanceladas =
    "SELECT to_char(v.ven_004, 'DD/MM/YYYY') AS dia, v.ven_001 AS venda, "
    "COALESCE(to_char(COALESCE(v.dat_001_2, v.ven_004), 'DD/MM/YYYY HH24:MI'), '') AS momento, "
    "COALESCE(v.ven_009, 0) AS total, COALESCE(v.ven_027, '') AS motivo, COALESCE(u.usu_002, 'NÃO REGISTRADO') AS usuario, "
    "CASE v.ven_024 WHEN 'M' THEN 'MESA' WHEN 'C' THEN 'COMANDA' WHEN 'D' THEN 'DELIVERY' WHEN 'P' THEN 'PDV' "
    "WHEN 'B' THEN 'BALCÃO' ELSE 'DESCONHECIDO' END AS origem "
    "FROM venda v LEFT JOIN usuarios u ON u.usu_001 = v.usu_001_2 "
    "WHERE v.emp_001 = :emp AND v.id_caixa_abertura = :caixa AND v.sit_001 = 2 "
    "AND COALESCE(v.ven_027, '') NOT LIKE '* Transferido%' ORDER BY CAST(v.ven_004 AS date), v.ven_001";

// The cancelled lines of the sales with entries in the shift, then every line of the cancelled
// sales opened in it (those are left out of the first part, which would count them twice).
const char* const kProdutosCancelados =
    "WITH l AS ("
    " SELECT v.ven_001, v.ven_024, v.ven_025, v.ven_029, v.cupom_sat, i.ite_001, i.mat_001, i.ite_002, i.ite_005, "
    "        i.id_usuario_cancelamento AS usuario, left(COALESCE(i.hora_cancelamento, ''), 5) AS hora "
    "   FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
    "  WHERE v.emp_001 = :emp AND i.sit_001 = 2 AND " ZF_COM_MOVIMENTO
    "    AND COALESCE(i.ite_006, '') NOT LIKE 'AGRUPADO AUTOMATICAMENTE PELO SISTEMA%' "
    "    AND NOT (v.sit_001 = 2 AND v.id_caixa_abertura = :caixa) "
    " UNION ALL "
    " SELECT v.ven_001, v.ven_024, v.ven_025, v.ven_029, v.cupom_sat, i.ite_001, i.mat_001, i.ite_002, i.ite_005, "
    "        v.usu_001_2, COALESCE(to_char(COALESCE(v.dat_001_2, v.ven_004), 'HH24:MI'), '') "
    "   FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
    "  WHERE v.emp_001 = :emp AND v.id_caixa_abertura = :caixa AND v.sit_001 = 2) "
    "SELECT l.ven_001 AS id_venda, "
    "COALESCE(NULLIF(l.ven_029, 0), l.ven_001) || ' - ' || CASE l.ven_024 WHEN 'M' THEN COALESCE(me.mes_002, 'MESA') "
    "WHEN 'C' THEN 'COMANDA' WHEN 'B' THEN 'BALCÃO' WHEN 'D' THEN 'DELIVERY' WHEN 'P' THEN 'PDV' ELSE 'OUTRO' END AS venda, "
    "COALESCE(CAST(l.cupom_sat AS text), '') AS cupom, COALESCE(m.mat_003, '') AS produto, COALESCE(l.ite_002, 0) AS qtde, "
    "COALESCE(l.ite_005, 0) AS total, COALESCE(u.usu_002, '') AS usuario, l.hora "
    "FROM l LEFT JOIN materiais m ON m.mat_001 = l.mat_001 AND m.emp_001 = :emp "
    "LEFT JOIN mesa me ON me.mes_001 = l.ven_025 AND me.emp_001 = :emp "
    "LEFT JOIN usuarios u ON u.usu_001 = l.usuario ORDER BY l.ven_001, produto, l.ite_001";

// Profit is the value sold minus the quantity times the two cost fields of the product: 3 units
// sold for 30 with costs of 4 and 1 give 30 - 5 * 3 = 15. The costs are read from the product
// record, so changing them there changes the result for past shifts too. Both are in the GROUP BY
// because they are used outside an aggregate.
const char* const kLucroVenda =
    "SELECT COALESCE(c.cat_002, '') AS categoria, m.mat_001 AS codigo, COALESCE(m.mat_003, '') AS produto, "
    "SUM(i.ite_002) AS qtde, SUM(i.ite_005) - (COALESCE(m.mat_012, 0) + COALESCE(m.mat_006, 0)) * SUM(i.ite_002) AS lucro "
    "FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
    "JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
    "LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
    "WHERE v.emp_001 = :emp AND v.sit_001 = 1 AND " ZF_VENDIDO " AND " ZF_COM_MOVIMENTO
    " GROUP BY 1, 2, 3, m.mat_012, m.mat_006 ORDER BY 1, 3";

// Gives one row per credit entry of the shift, so a sale with two such entries appears twice, each
// time with that entry's amount. The inner join on clientes leaves out sales that have no
// customer.
const char* const kVendasCrediario =
    "SELECT COALESCE(c.cli_002, '') AS cliente, ci.valor AS valor, " ZF_PEDIDO " AS pedido, " ZF_CANAL " AS canal "
    "FROM caixaitem ci JOIN venda v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa "
    "JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa "
    "JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
    "WHERE ci.id_caixa = :caixa AND ci.id_empresa = :emp AND ci.tipo_movimento = 'E' AND COALESCE(f.b_fiado, false) "
    "AND v.sit_001 <> 2 ORDER BY ci.item";

// Lists only sales with a non-empty ven_038 and at least one entry in the shift. Because the shift
// is tested with IN and not by a join, a sale paid in several parts still appears once.
const char* const kCFe =
    "SELECT " ZF_CANAL " AS canal, COALESCE(CAST(v.cupom_sat AS text), '') AS cupom, COALESCE(v.ven_009, 0) AS valor "
    "FROM venda v WHERE v.emp_001 = :emp AND v.sit_001 = 1 AND COALESCE(v.ven_038, '') <> '' AND " ZF_COM_MOVIMENTO
    " ORDER BY v.cupom_sat, v.ven_001";

// Adds ven_008 per channel. The IN test on the entries matters here: a join would add the
// surcharge once for each payment of the sale.
const char* const kAcrescimos =
    "SELECT " ZF_CANAL " AS canal, SUM(v.ven_008) AS valor FROM venda v "
    "WHERE v.emp_001 = :emp AND v.sit_001 = 1 AND v.ven_008 > 0 AND " ZF_COM_MOVIMENTO " GROUP BY 1 ORDER BY 1";

// The arguments must be string literals, since they are spliced into the SQL text. The ELSE can
// only mean b, because the WHERE admits no classification other than a and b; a third one needs
// its own WHEN as well as a place in the IN list.
#define ZF_MOVIMENTOS(tipo, a, textoA, b, textoB)                                                                     \
    "SELECT ci.valor AS valor, COALESCE(sp_byteatostr(ci.observacao), '') AS observacao, "                           \
    "CASE ci.classificacao WHEN '" a "' THEN '" textoA "' ELSE '" textoB "' END AS tipo FROM caixaitem ci "          \
    "WHERE ci.id_caixa = :caixa AND ci.id_empresa = :emp AND ci.tipo_movimento = '" tipo "' "                         \
    "AND ci.classificacao IN ('" a "', '" b "') ORDER BY ci.item"
// The letter S has two meanings in these two lines: here it is a classification within the
// movement type E, while in the next query it is the movement type itself.
const char* const kSuprimentos = ZF_MOVIMENTOS("E", "S", "Suprimento", "C", "Outro Crédito");
const char* const kRetiradas = ZF_MOVIMENTOS("S", "R", "Retirada/Sangria", "D", "Outro Débito");

// For a sale with total 120, ven_008 20, couvert 8 and no regulated fee, subtotal is 120 - 20 =
// 100 and taxa is 20 - 8 + 0 = 12. The couvert is part of ven_008, so it is taken out of the fee,
// and a sale whose ven_008 holds nothing but couvert is filtered out unless it has a regulated
// fee.
const char* const kTaxaServicoPraca =
    "SELECT 'Praça ' || me.praca AS praca, SUM(COALESCE(v.ven_009, 0) - COALESCE(v.ven_008, 0)) AS subtotal, "
    "SUM((COALESCE(v.ven_008, 0) - COALESCE(v.valor_couver, 0)) + COALESCE(v.taxa_servico_regulamentada, 0)) AS taxa, "
    "SUM(v.ven_009) AS total, COUNT(*) AS atendimentos, SUM(COALESCE(v.nro_pessoas, 0)) AS pessoas "
    "FROM venda v JOIN mesa me ON me.mes_001 = v.ven_025 AND me.emp_001 = v.emp_001 "
    "WHERE v.emp_001 = :emp AND v.id_caixa_abertura = :caixa AND v.sit_001 = 1 AND v.ven_024 = 'M' AND me.praca > 0 "
    "AND (COALESCE(v.ven_008, 0) > COALESCE(v.valor_couver, 0) OR COALESCE(v.taxa_servico_regulamentada, 0) > 0) "
    "AND v.ven_009 > 0 GROUP BY me.praca ORDER BY me.praca";

// Per courier: the deliveries with a fee, their fees, and what was received for them by method.
const char* const kFechamentoMotoboy =
    "WITH v AS (SELECT v.ven_001, v.emp_001, COALESCE(v.ven_008, 0) AS taxa, COALESCE(u.usu_002, 'SEM ENTREGADOR') AS entregador "
    "             FROM venda v LEFT JOIN usuarios u ON u.usu_001 = v.id_entregador "
    "            WHERE v.emp_001 = :emp AND v.id_caixa_abertura = :caixa AND v.sit_001 = 1 AND v.ven_024 = 'D' "
    "              AND COALESCE(v.b_taxa_entrega, false)), "
    "e AS (SELECT entregador, COUNT(*) AS entregas, SUM(taxa) AS taxas FROM v GROUP BY 1), "
    "p AS (SELECT v.entregador, COALESCE(f.for_002, '') AS forma, SUM(ci.valor) AS valor FROM v "
    "        JOIN caixaitem ci ON ci.id_venda = v.ven_001 AND ci.id_empresa = v.emp_001 AND ci.tipo_movimento = 'E' "
    "        LEFT JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa GROUP BY 1, 2) "
    "SELECT e.entregador, e.entregas, e.taxas, COALESCE(p.forma, '') AS forma, COALESCE(p.valor, 0) AS valor "
    "FROM e LEFT JOIN p ON p.entregador = e.entregador ORDER BY 1, 4";

// Returns one row per item sold, with the sale's customer data and total_venda repeated on each,
// so adding up total_venda would overcount. The flag text lands right before the COALESCE on
// b_taxa_entrega and either keeps or negates that test. concat_ws skips NULLs but not empty
// strings, hence the NULLIF on each part, which avoids stray separators.
#define ZF_DETALHAMENTO(flag)                                                                                         \
    "SELECT v.ven_001 AS id_venda, " ZF_PEDIDO " AS pedido, COALESCE(c.cli_002, '') AS cliente, "                     \
    "COALESCE(to_char(v.ven_004, 'HH24:MI'), '') AS hora, "                                                            \
    "CASE WHEN COALESCE(v.b_taxa_entrega, false) THEN 'Não' ELSE 'Sim' END AS retirada, "                              \
    "concat_ws(' / ', NULLIF(c.cli_012, ''), NULLIF(c.cli_013, ''), NULLIF(c.celular1, ''), NULLIF(c.celular2, '')) "   \
    "AS telefones, concat_ws(', ', NULLIF(c.cep_004, ''), NULLIF(c.cli_008, ''), NULLIF(c.cli_009, ''), "              \
    "NULLIF(c.cep_003, ''), NULLIF(c.cidade_desc, '')) AS endereco, COALESCE(v.ven_009, 0) AS total_venda, "           \
    "m.mat_001 AS codigo, COALESCE(m.mat_003, '') AS produto, COALESCE(i.ite_003, 0) AS unitario, "                   \
    "COALESCE(i.ite_002, 0) AS qtde, COALESCE(i.ite_005, 0) AS total "                                                \
    "FROM venda v JOIN vendaitem i ON i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 AND " ZF_VENDIDO                 \
    " LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "                                       \
    "LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "                                         \
    "WHERE v.emp_001 = :emp AND v.sit_001 = 1 AND v.ven_024 = 'D' AND " flag "COALESCE(v.b_taxa_entrega, false) AND "  \
    ZF_COM_MOVIMENTO " ORDER BY v.ven_001, i.ite_001"
const char* const kDetalhamentoDelivery = ZF_DETALHAMENTO("");
// The space after NOT is required: the literals are joined as they stand, and without it the text
// would read NOTCOALESCE(.
const char* const kDetalhamentoRetirada = ZF_DETALHAMENTO("NOT ");

// Has no item join, so each sale gives one row here, unlike the two delivery details above.
const char* const kDetalhamentoGeral =
    "SELECT v.ven_001 AS venda, " ZF_CANAL " AS canal, COALESCE(to_char(v.dat_001_1, 'DD/MM/YYYY HH24:MI'), '') AS abertura, "
    "COALESCE(v.terminal_abertura, '') AS terminal, COALESCE(v.ven_007, 0) AS desconto, COALESCE(v.ven_008, 0) AS acrescimo, "
    "COALESCE(v.ven_009, 0) AS total FROM venda v "
    "WHERE v.emp_001 = :emp AND v.id_caixa_abertura = :caixa AND v.sit_001 = 1 ORDER BY v.ven_001";

// One platform is shown with its full referencia and the others with referencia_curta. A sale with
// a NULL or empty integracao is left out.
const char* const kVendasIntegracao =
    "SELECT v.integracao AS plataforma, CASE WHEN v.integracao = 'TAVLIO' THEN COALESCE(v.referencia, '') "
    "ELSE COALESCE(v.referencia_curta, '') END AS referencia, v.ven_001 AS venda, COALESCE(c.cli_002, '') AS cliente, "
    "COALESCE(v.ven_007, 0) AS desconto, COALESCE(v.ven_008, 0) AS acrescimo, COALESCE(v.cupom_desconto, '') AS cupom, "
    "COALESCE(v.ven_009, 0) AS total FROM venda v LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
    "WHERE v.emp_001 = :emp AND v.id_caixa_abertura = :caixa AND v.sit_001 = 1 AND COALESCE(v.integracao, '') <> '' "
    "ORDER BY v.integracao, v.ven_001";

// Ties a report to the model that draws it and the query that feeds it. The texts are string
// literals, so nothing has to be freed.
struct TDefinicaoTurno {
    TRelatorioTurno Relatorio;
    const char* Modelo;
    const char* Sql;  // nullptr: rows made here
};

// Each report the code can prepare needs a row here, otherwise definicao throws. Some models serve
// two reports, which is why PreparaRelatorioTurno sets sTituloRep for Suprimentos and Retiradas. A
// null Sql leads to the branch that builds the attendants' rows, so another report without a query
// would need a branch of its own.
const TDefinicaoTurno kRelatoriosTurno[] = {
    {TRelatorioTurno::DescontoItens, "repDescontoItens.xml", kDescontoItens},
    {TRelatorioTurno::DescontoVendas, "repDescontoVendas.xml", kDescontoVendas},
    {TRelatorioTurno::VendasCanceladas, "caixa/repVendasCanceladas.xml", kVendasCanceladas},
    {TRelatorioTurno::ProdutosCancelados, "repProdutosCancelados.xml", kProdutosCancelados},
    {TRelatorioTurno::LucroVenda, "repLucroVenda.xml", kLucroVenda},
    {TRelatorioTurno::VendasCrediario, "repVendasCrediario.xml", kVendasCrediario},
    {TRelatorioTurno::CFe, "repCFe.xml", kCFe},
    {TRelatorioTurno::Acrescimos, "repAcrescimos.xml", kAcrescimos},
    {TRelatorioTurno::Suprimentos, "repRetiradaSuprimento.xml", kSuprimentos},
    {TRelatorioTurno::Retiradas, "repRetiradaSuprimento.xml", kRetiradas},
    {TRelatorioTurno::TaxaServicoPraca, "repTaxaServicoPraca.xml", kTaxaServicoPraca},
    {TRelatorioTurno::TaxaServicoAtendente, "repTaxaServicoAtendente.xml", nullptr},
    {TRelatorioTurno::FechamentoMotoboy, "repFechamentoMotoboy.xml", kFechamentoMotoboy},
    {TRelatorioTurno::DetalhamentoDelivery, "repDetalhamentoVendas.xml", kDetalhamentoDelivery},
    {TRelatorioTurno::DetalhamentoRetirada, "repDetalhamentoVendas.xml", kDetalhamentoRetirada},
    {TRelatorioTurno::DetalhamentoGeral, "repDetalhamentoGeral.xml", kDetalhamentoGeral},
    {TRelatorioTurno::VendasIntegracao, "repVendasIntegracao.xml", kVendasIntegracao},
};

// The reference points into the constant table, so callers may keep it.
const TDefinicaoTurno& definicao(TRelatorioTurno aRelatorio) {
    for (const TDefinicaoTurno& d : kRelatoriosTurno)
        if (d.Relatorio == aRelatorio) return d;
    throw Exception(QStringLiteral("[RELATÓRIO DO CAIXA] relatório desconhecido"));
}

}  // namespace

// The SQL given here must use the placeholders :caixa and :emp, as both are bound on each call.
// The rows are copied out before the local query ends, so the table does not depend on it.
Relatorio::TTabela TabelaDoCaixa(const QString& aSql, int aIdCaixa, int aIdEmpresa) {
    TQuery q;
    q.SetSQL(aSql);
    q.SetParam(QStringLiteral("caixa"), aIdCaixa);
    q.SetParam(QStringLiteral("emp"), aIdEmpresa);
    q.Open();
    return TabelaDe(q);
}

// Copies the whole result, with the values of each row in the order of Campos; this is what lets
// callers read l[3] and mean the fourth column of the SELECT. It restarts from the first row,
// wherever the cursor was, and leaves the query at its end.
Relatorio::TTabela TabelaDe(TQuery& q) {
    Relatorio::TTabela t;
    for (int i = 0; i < q.FieldCount(); ++i) t.Campos << q.Fields(i).FieldName();
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList l;
        for (int i = 0; i < q.FieldCount(); ++i) l << q.Fields(i).Value();
        t.Linhas << l;
    }
    return t;
}

// Sets the five header variables from the shift's record. The columns have no aliases, so their
// order in the SELECT decides which variable gets which value.
void CabecalhoCaixa(Relatorio::TRelatorio& r, int aIdCaixa, int aIdEmpresa) {
    const Relatorio::TTabela c = TabelaDoCaixa(QStringLiteral(
        "SELECT to_char(c.data_abertura, 'DD/MM/YYYY'), COALESCE(to_char(c.data_fechamento, 'DD/MM/YYYY'), ''), "
        "COALESCE(u.usu_002, ''), fn_situacoes(c.id_situacao), COALESCE(sp_byteatostr(c.observacao), '') "
        "FROM caixa c LEFT JOIN usuarios u ON u.usu_001 = c.id_usuario WHERE c.id_caixa = :caixa AND c.id_empresa = :emp"),
                                               aIdCaixa, aIdEmpresa);
    // If the shift is not found, five empty texts stand in, so the variables are still set and
    // print as blanks.
    const QVariantList l = c.Linhas.value(0, QVariantList{QString(), QString(), QString(), QString(), QString()});
    r.SetVariavel(QStringLiteral("sDataAbertura"), l.value(0).toString());
    r.SetVariavel(QStringLiteral("sDataFechamento"), l.value(1).toString());
    r.SetVariavel(QStringLiteral("sUsuario"), l.value(2).toString());
    r.SetVariavel(QStringLiteral("sStatus"), l.value(3).toString());
    r.SetVariavel(QStringLiteral("sObservacao"), l.value(4).toString());
}

// Model names are plain ASCII, so Latin-1 is enough here; the queries hold accented text such as
// BALCÃO and must be read as UTF-8.
QString ModeloRelatorioTurno(TRelatorioTurno aRelatorio) { return QString::fromLatin1(definicao(aRelatorio).Modelo); }

QString MensagemSemDados(TRelatorioTurno aRelatorio) {
    return aRelatorio == TRelatorioTurno::VendasIntegracao ? QStringLiteral("Não existe caixa selecionado para consultar !")
                                                           : QStringLiteral("Não existem dados para exibir neste relatório !");
}

// Returns false when there are no rows, before r is touched, so the caller's report is then still
// as it was. Otherwise r gets its model first, then header, data and variables, and Preparar runs
// last with all of them in place.
bool PreparaRelatorioTurno(Relatorio::TRelatorio& r, TRelatorioTurno aRelatorio, int aIdCaixa, int aIdEmpresa) {
    const TDefinicaoTurno& d = definicao(aRelatorio);
    Relatorio::TTabela dados;
    // Only the attendants' report uses the fraction; for the others the 0 is never read.
    const double fracao = aRelatorio == TRelatorioTurno::TaxaServicoAtendente ? TdmTaxaServico::ToTaxaServico() : 0;
    if (d.Sql) {
        dados = TabelaDoCaixa(QString::fromUtf8(d.Sql), aIdCaixa, aIdEmpresa);
    } else {
        // These names must follow the order of the values appended below, because a table pairs
        // names and values by position.
        dados.Campos = {QStringLiteral("atendente"), QStringLiteral("itens"), QStringLiteral("vendas"), QStringLiteral("taxa")};
        for (const TTaxaAtendente& a : TRelatoriosCaixa::doTaxaServicoAtendente({aIdCaixa}, aIdEmpresa, fracao))
            dados.Linhas.append({a.Atendente, a.Itens, a.Vendas, a.Taxa});
    }
    if (dados.Linhas.isEmpty()) return false;
    CarregaRelatorioCaixa(r, ModeloRelatorioTurno(aRelatorio));
    CabecalhoCaixa(r, aIdCaixa, aIdEmpresa);
    r.SetDados(QStringLiteral("dados"), dados);
    switch (aRelatorio) {
    case TRelatorioTurno::Suprimentos:
        r.SetVariavel(QStringLiteral("sTituloRep"), QStringLiteral("RELATÓRIO DE SUPRIMENTOS"));
        break;
    case TRelatorioTurno::Retiradas:
        r.SetVariavel(QStringLiteral("sTituloRep"), QStringLiteral("RELATÓRIO DE RETIRADAS"));
        break;
    case TRelatorioTurno::TaxaServicoAtendente:
        // The rate is held as a fraction, so 0.1 is passed on as 10 to be shown as a percentage.
        r.SetVariavel(QStringLiteral("porcentagem"), Relatorio::Formatar(fracao * 100, QStringLiteral("#0.00")));
        break;
    case TRelatorioTurno::FechamentoMotoboy: {
        // Each courier's fees ride on every row of his; the footer adds them once per courier.
        double taxas = 0;
        // Works because the query orders by courier, which keeps his rows together. With rows A
        // 30, A 30 and B 20 (A was paid by two methods), the sum is 30 + 20 = 50, not 80. Another
        // sort order would count a courier again each time his name came back.
        QString anterior;
        for (const QVariantList& l : dados.Linhas)
            if (l[0].toString() != anterior) {
                anterior = l[0].toString();
                taxas += l[2].toDouble();
            }
        r.SetVariavel(QStringLiteral("total_taxas"), Relatorio::Formatar(taxas, QStringLiteral("##,##0.00")));
        break;
    }
    case TRelatorioTurno::DetalhamentoDelivery:
    case TRelatorioTurno::DetalhamentoRetirada: {
        // The sales total comes from the shift's own totals and not from the rows, where it
        // repeats per item: a sale of 50 with three items would add up to 150.
        const QVariantMap c = TCaixaStatus::doTotalizaCaixa(aIdCaixa, aIdEmpresa);
        const QString campo = aRelatorio == TRelatorioTurno::DetalhamentoDelivery ? QStringLiteral("total_delivery")
                                                                                  : QStringLiteral("total_retirada_delivery");
        r.SetVariavel(QStringLiteral("total_vendas"), Relatorio::Formatar(c.value(campo).toDouble(), QStringLiteral("R$ ###,##0.00")));
        break;
    }
    default:
        break;
    }
    r.Preparar();
    return true;
}

// aFracao is a fraction, not a percentage: sales of 250 at 0.1 give a fee of 25. The fee is worked
// out here from the same column that fills Vendas, so the two agree for each attendant.
QList<TTaxaAtendente> TRelatoriosCaixa::doTaxaServicoAtendente(const QList<int>& aCaixas, int aIdEmpresa, double aFracao) {
    QSqlQuery q = executa(QString::fromUtf8(kAtendentes),
                          {{QStringLiteral(":emp"), aIdEmpresa}, {QStringLiteral(":caixas"), arrayDe(aCaixas)}});
    QList<TTaxaAtendente> r;
    while (q.next()) r.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(2).toDouble() * aFracao});
    return r;
}

// Takes sale, reason, total and origin from columns 1, 4, 3 and 6 of kVendasCanceladas. Inserting
// a column in the middle of that SELECT would shift the values without any error.
QList<TVendaCancelada> TRelatoriosCaixa::doVendasCanceladas(int aIdCaixa, int aIdEmpresa) {
    QList<TVendaCancelada> r;
    for (const QVariantList& l : TabelaDoCaixa(QString::fromUtf8(kVendasCanceladas), aIdCaixa, aIdEmpresa).Linhas)
        r.append({l[1].toInt(), l[4].toString(), l[3].toDouble(), l[6].toString()});
    return r;
}

// Takes sale id, product, quantity and total from columns 0, 3, 4 and 5 of kProdutosCancelados, so
// the list holds the same lines as the printed report.
QList<TProdutoCancelado> TRelatoriosCaixa::doProdutosCancelados(int aIdCaixa, int aIdEmpresa) {
    QList<TProdutoCancelado> r;
    for (const QVariantList& l : TabelaDoCaixa(QString::fromUtf8(kProdutosCancelados), aIdCaixa, aIdEmpresa).Linhas)
        r.append({l[0].toInt(), l[3].toString(), l[4].toDouble(), l[5].toDouble()});
    return r;
}

// Fills t with the totals of all the chosen shifts together. With no shift chosen it warns the
// user, returns false and leaves t unchanged; a database failure throws from executa and may leave
// t partly filled.
bool TRelatoriosCaixa::doTotaisAgrupados(const QList<int>& aCaixas, int aIdEmpresa, double aFracao, TTotaisAgrupados& t) {
    if (aCaixas.isEmpty()) {
        Dialog::Sistema::TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Selecione os Caixas na Grade !"));
        return false;
    }
    // The lists below are appended to, so a reused t would otherwise keep the rows of the previous
    // call.
    t = TTotaisAgrupados();
    const QList<QPair<QString, QVariant>> p = {{QStringLiteral(":emp"), aIdEmpresa}, {QStringLiteral(":caixas"), arrayDe(aCaixas)}};
    // Shared by the channel and the payment method queries, so both add up the same entries and
    // their sums agree. The LEFT JOIN keeps entries whose method is not found; they are grouped
    // under an empty name.
    const QString pagamentos = QStringLiteral(
        "FROM caixaitem ci JOIN venda v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa "
        "LEFT JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa "
        "WHERE ci.id_empresa = :emp AND ci.id_caixa = ANY (CAST(:caixas AS integer[])) AND ci.tipo_movimento = 'E' "
        "AND ci.classificacao = 'V' AND v.sit_001 = 1 ");
    // A sale paid with 60 and 40 has two entries: SUM adds 100 to its channel, while
    // COUNT(DISTINCT) counts one sale. The .arg applies only to the first piece of text, before
    // the shared part is joined on.
    QSqlQuery c = executa(QStringLiteral("SELECT %1, SUM(ci.valor), COUNT(DISTINCT v.ven_001) ").arg(QString::fromUtf8(kCanal)) +
                              pagamentos + QStringLiteral("GROUP BY 1 ORDER BY 1"),
                          p);
    while (c.next()) t.Canais.append({c.value(0).toString(), c.value(1).toDouble(), c.value(2).toInt()});
    QSqlQuery f = executa(QStringLiteral("SELECT COALESCE(f.for_002, ''), SUM(ci.valor) ") + pagamentos +
                              QStringLiteral("GROUP BY 1 ORDER BY 1"),
                          p);
    while (f.next()) t.Formas.append({f.value(0).toString(), f.value(1).toDouble()});
    // Works from the sales, not the payments: the IN test takes each sale once, even when it has
    // several entries or entries in more than one chosen shift. With ven_008 20, couvert 8 and no
    // regulated fee, it adds 12 to TaxaServico and 8 to Couvert. The outer COALESCE turns the NULL
    // of a SUM over no rows into 0.
    QSqlQuery x = executa(QStringLiteral(
        "SELECT COALESCE(SUM((COALESCE(ven_008, 0) + COALESCE(taxa_servico_regulamentada, 0)) - COALESCE(valor_couver, 0)), 0), "
        "COALESCE(SUM(valor_couver), 0) FROM venda v WHERE v.emp_001 = :emp AND v.sit_001 = 1 AND v.ven_024 IN ('M', 'C') "
        "AND v.ven_001 IN (SELECT id_venda FROM caixaitem WHERE id_empresa = :emp "
        "AND id_caixa = ANY (CAST(:caixas AS integer[])))"),
                          p);
    // An aggregate without GROUP BY returns a single row even when no sale matches; next() is
    // still needed to move onto it.
    if (x.next()) {
        t.TaxaServico = x.value(0).toDouble();
        t.Couvert = x.value(1).toDouble();
    }
    // Builds one caption per shift, in id order. Joining with || gives NULL if any part is NULL,
    // so a missing terminal or user becomes an empty text, and a shift not yet closed ends in EM
    // ABERTO.
    QSqlQuery s = executa(QStringLiteral(
        "SELECT '#' || c.id_caixa || ' ' || COALESCE(c.terminal, '') || ' ' || COALESCE(u.usu_002, '') || ' ' || "
        "to_char(c.data_abertura, 'DD/MM/YYYY HH24:MI') || ' - ' || "
        "COALESCE(to_char(c.data_fechamento, 'DD/MM/YYYY HH24:MI'), 'EM ABERTO') "
        "FROM caixa c LEFT JOIN usuarios u ON u.usu_001 = c.id_usuario "
        "WHERE c.id_empresa = :emp AND c.id_caixa = ANY (CAST(:caixas AS integer[])) ORDER BY c.id_caixa"),
                          p);
    while (s.next()) t.Caixas << s.value(0).toString();
    // This query picks sales by the shift that opened them, while TaxaServico above goes by
    // entries in the shift, so the attendants' fees need not add up to that total.
    t.Atendentes = doTaxaServicoAtendente(aCaixas, aIdEmpresa, aFracao);
    return true;
}

}  // namespace zunfo::caixa
