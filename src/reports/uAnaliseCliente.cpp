/*
 * Queries the finished sales of one company's customers: the customer list, one customer's orders
 * with their items, and the figures by weekday, product, payment method and delivery. Grid queries
 * are opened in the caller's TQueryTela through abre, while chart data comes back as points from
 * PontosDaConsulta. Apart from AbreItens, the methods share the value map built by valores, and
 * each statement uses the part of it that it names. A new condition therefore needs both its
 * placeholder in the SQL and its key in that map.
 */
#include "reports/uAnaliseCliente.h"

#include "ui/uQueryTela.h"

namespace zunfo::reports {

namespace {

// The channel ("-1" every channel, else "D") and the origin (-1 every origin) of the inputs.
const char* kCanal = " and (cast(:canal as text) = '-1' or v.ven_024 = :canal)";
// :origem is just a switch and :integracao carries the name. For "IFOOD" they are 0 and "IFOOD";
// for all origins the -1 makes the first half true and the name is not considered. A sale with
// null in integracao counts as "ZUNFO".
const char* kOrigem = " and (cast(:origem as integer) = -1 or coalesce(v.integracao, 'ZUNFO') = :integracao)";

QVariantMap valores(const TFiltroAnaliseCliente& f, int cliente) {
    const bool todas = f.origem.isEmpty() || f.origem == QLatin1String("TODAS");
    return {{QStringLiteral("canal"), f.todosCanais ? QStringLiteral("-1") : QStringLiteral("D")},
            {QStringLiteral("origem"), todas ? -1 : 0},
            {QStringLiteral("integracao"), todas ? QString() : f.origem},
            {QStringLiteral("cliente"), TAnaliseCliente::PadraoNome(f.nome)},
            {QStringLiteral("todos"), f.dias},
            {QStringLiteral("dias"), f.dias},
            {QStringLiteral("agora"), f.agora},
            {QStringLiteral("empresa"), f.empresa},
            {QStringLiteral("cli"), cliente}};
}

// Closes first, so a query still open from an earlier customer can be used again. The values are
// bound after the statement is set and before Open, which runs with them.
void abre(ui::TQueryTela& q, const QString& sql, const QVariantMap& v) {
    q.Close();
    q.SetSQL(sql);
    for (auto it = v.cbegin(); it != v.cend(); ++it) q.SetParam(it.key(), it.value());
    q.Open();
    q.CarregaAte(-1);
}

// The customer's finished sales of the logged company.
const char* kVendasCliente = " from venda v where v.cli_001 = :cli and v.emp_001 = :empresa and v.sit_001 = 1";

}  // namespace

// Makes the typed text match literally inside a LIKE pattern. The backslash must be escaped first,
// or the ones added for % and _ would be doubled. "10%" becomes "%10\%%"; an empty text becomes
// "%%", which matches any name that is not null.
QString TAnaliseCliente::PadraoNome(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// The first entry is the one valores takes as no restriction; the others are compared exactly with
// the sale's integracao, so their spelling matters.
const QStringList& TAnaliseCliente::Origens() {
    static const QStringList o = {QStringLiteral("TODAS"), QStringLiteral("ZUNFO"),   QStringLiteral("TAVLIO"),
                                  QStringLiteral("DELIVERYMUCH"), QStringLiteral("IFOOD"), QStringLiteral("ANOTAAI"),
                                  QStringLiteral("WABIZ")};
    return o;
}


// One row per customer with at least one matching sale, hence count(*) is never 0 in the division.
// The day limit uses the last sale among those left by the channel and origin filters, and counts
// whole days: with dias = 30, a last sale 29 days and 23 hours before :agora is left out. The
// total is ven_009 less ven_008, while AbrePedidos and AbreDiasSemana use ven_009 alone.
void TAnaliseCliente::AbreHistorico(ui::TQueryTela& q, const TFiltroAnaliseCliente& f) {
    abre(q,
         QStringLiteral("select c.cli_001 as id, c.cli_002 as nome, c.cli_012 as fone, "
                        "cast(coalesce(c.cep_004, '') || ', ' || coalesce(c.cli_008, '') || ' - ' || coalesce(c.cep_003, '') "
                        "as varchar(200)) as endereco, count(*) as qtde, "
                        "coalesce(sum(v.ven_009), 0) - coalesce(sum(v.ven_008), 0) as total, "
                        "cast((coalesce(sum(v.ven_009), 0) - coalesce(sum(v.ven_008), 0)) / count(*) as numeric(15, 2)) "
                        "as ticket_medio, date(max(v.ven_004)) as ultimo_pedido "
                        "from venda v join clientes c on c.cli_001 = v.cli_001 and c.emp_001 = v.emp_001 "
                        "where v.sit_001 = 1 and v.emp_001 = :empresa") +
             QLatin1String(kCanal) + QLatin1String(kOrigem) +
             QStringLiteral(" and coalesce(trim(c.cli_002), '') <> '' and c.cli_002 ilike :cliente "
                            "group by c.cli_001, c.cli_002, c.cli_012, c.cep_004, c.cli_008, c.cep_003 "
                            "having cast(:todos as integer) = -1 "
                            "or extract(day from (cast(:agora as timestamp) - max(v.ven_004))) >= :dias "
                            "order by total desc, c.cli_002, c.cli_001"),
         valores(f, 0));
}

// Applies channel and origin, but not the name or the day limit of the list. Sales of the same
// moment are ordered by ven_001, newest number first.
void TAnaliseCliente::AbrePedidos(ui::TQueryTela& q, const TFiltroAnaliseCliente& f, int cliente) {
    abre(q,
         QStringLiteral("select v.ven_009 as total, v.ven_004 as data, v.ven_001 as venda, "
                        "cast(coalesce(v.integracao, 'ZUNFO') as varchar(50)) as integracao") +
             QLatin1String(kVendasCliente) + QLatin1String(kCanal) + QLatin1String(kOrigem) +
             QStringLiteral(" order by v.ven_004 desc, v.ven_001 desc"),
         valores(f, cliente));
}

// Takes its own two values, since no filter applies within a sale. The left join keeps an item
// whose product record is absent, with a null produto.
void TAnaliseCliente::AbreItens(ui::TQueryTela& q, int venda, int empresa) {
    abre(q,
         QStringLiteral("select m.mat_003 as produto, i.ite_002, i.ite_003, i.ite_005 from vendaitem i "
                        "left join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 "
                        "where i.ven_001 = :venda and i.emp_001 = :empresa and i.sit_001 = 4 "
                        "order by i.ite_001, i.item_fracionado"),
         {{QStringLiteral("venda"), venda}, {QStringLiteral("empresa"), empresa}});
}

// PostgreSQL numbers weekdays from 0 for Sunday, but arrays from 1, hence the + 1: Wednesday is 3
// and picks element 4, "QUARTA". A weekday without sales has no row; equal counts follow the order
// of the week.
void TAnaliseCliente::AbreDiasSemana(ui::TQueryTela& q, const TFiltroAnaliseCliente& f, int cliente) {
    abre(q,
         QStringLiteral("select (array['DOMINGO', 'SEGUNDA', 'TERÇA', 'QUARTA', 'QUINTA', 'SEXTA', 'SÁBADO'])"
                        "[extract(dow from v.ven_004)::integer + 1] as dia, count(*) as qtdevenda, "
                        "coalesce(sum(v.ven_009), 0) as total, coalesce(sum(v.ven_009), 0) / count(*) as ticket_medio") +
             QLatin1String(kVendasCliente) + QLatin1String(kCanal) + QLatin1String(kOrigem) +
             QStringLiteral(" group by extract(dow from v.ven_004) order by 2 desc, extract(dow from v.ven_004)"),
         valores(f, cliente));
}

// Applies the origin but not the channel. Grouping uses the full name and the label its first 20
// characters, so two products can show the same label.
QList<TPontoGrafico> TAnaliseCliente::Produtos(const TFiltroAnaliseCliente& f, int cliente) {
    return PontosDaConsulta(
        QStringLiteral("select m.mat_004, substr(m.mat_003, 1, 20), coalesce(sum(i.ite_002), 0) from venda v "
                       "join vendaitem i on i.ven_001 = v.ven_001 and i.emp_001 = v.emp_001 "
                       "join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 "
                       "where v.cli_001 = :cli and v.emp_001 = :empresa and v.sit_001 = 1 and i.sit_001 = 4") +
            QLatin1String(kOrigem) + QStringLiteral(" group by m.mat_004, m.mat_003 order by 3 desc, 1"),
        valores(f, cliente));
}

// Sums the cash entries and not the sales, so a sale paid in two ways adds to both methods.
// Smallest amount first; the channel is not applied here either.
QList<TPontoGrafico> TAnaliseCliente::FormasPagamento(const TFiltroAnaliseCliente& f, int cliente) {
    return PontosDaConsulta(
        QStringLiteral("select '', substr(fp.for_002, 1, 20), coalesce(sum(ci.valor), 0) from caixaitem ci "
                       "join venda v on v.ven_001 = ci.id_venda and v.emp_001 = ci.id_empresa "
                       "join formapgto fp on fp.for_001 = ci.id_formapgto and fp.emp_001 = ci.id_empresa "
                       "where ci.classificacao = 'V' and v.cli_001 = :cli and v.emp_001 = :empresa and v.sit_001 = 1") +
            QLatin1String(kOrigem) + QStringLiteral(" group by fp.for_002 order by 3, 2"),
        valores(f, cliente));
}

QList<TPontoGrafico> TAnaliseCliente::EntregaRetirada(const TFiltroAnaliseCliente& f, int cliente) {
    return PontosDaConsulta(
        QStringLiteral("select '', case when coalesce(v.b_taxa_entrega, false) then 'ENTREGA' else 'RETIRADA' end, count(*)") +
            QLatin1String(kVendasCliente) + QStringLiteral(" and v.ven_024 = 'D'") + QLatin1String(kOrigem) +
            QStringLiteral(" group by 2 order by 2"),
        valores(f, cliente));
}

}  // namespace zunfo::reports
