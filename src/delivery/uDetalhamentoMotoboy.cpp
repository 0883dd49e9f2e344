/*
 * Reads the figures of the courier statement and adds them up, keeping nothing between calls.
 * Caixas supplies the shift, Entregadores its couriers with their rates, and that TMotoboyTurno
 * then goes to Pedidos, whose rows feed Totais. Recebimentos and Troco take the ids alone. The
 * queries on orders share one condition, so a courier's list, collections and change all speak of
 * the same set of orders.
 */
#include "delivery/uDetalhamentoMotoboy.h"

#include "core/uArredondamento.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo::delivery {

namespace {

// The finished delivery orders of a shift, of the logged company.
const char* const kPedidosTurno =
    "v.sit_001 = 1 AND v.ven_024 = 'D' AND v.b_taxa_entrega AND v.id_caixa_abertura = :caixa AND v.emp_001 = :emp";

// The queries that use this must name venda as v, and an extra condition must bring its own
// leading " AND". The values listed with each query follow the order in which the names appear in
// its text, so :caixa and :emp come before anything the extra adds.
QString onde(const char* extra = "") { return QLatin1String(kPedidosTurno) + QLatin1String(extra); }

}  // namespace

// The end of the period is the midnight after aAte, not aAte itself, because data_abertura carries
// a time. For 1 to 3 May a shift opened on 3 May at 23:50 is listed and one opened on 4 May at
// 00:00 is not.
QList<TCaixaMotoboy> TDetalhamentoMotoboy::Caixas(const QDate& aDe, const QDate& aAte) {
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT c.id_caixa, DATE(c.data_abertura), DATE(c.data_fechamento), COALESCE(c.id_usuario, 0), "
                                  "COALESCE(c.id_situacao, 0), COALESCE(c.terminal, ''), COALESCE(u.usu_002, '') "
                                  "FROM caixa c LEFT JOIN usuarios u ON u.usu_001 = c.id_usuario "
                                  "WHERE c.id_empresa = :emp AND c.data_abertura >= CAST(:de AS date) "
                                  "AND c.data_abertura < CAST(:ate AS date) + 1 "
                                  "ORDER BY c.id_caixa"),
                   {EmpresaLogada(), aDe, aAte});
    QList<TCaixaMotoboy> r;
    // The braces fill the struct by position, so the order here has to follow the field order
    // declared in the header.
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.Fields(0).AsInteger(), q.Fields(1).AsDateTime().date(), q.Fields(2).AsDateTime().date(),
                  q.Fields(3).AsInteger(), q.Fields(4).AsInteger(), q.Fields(5).AsString(), q.Fields(6).AsString()});
    return r;
}

QString TDetalhamentoMotoboy::SufixoDia(int aDiaSemana) {
    static const char* const dias[] = {"domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado"};
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives 6,
    // "sabado", and 8 gives 1, "segunda". The index thus stays within the seven names.
    return QLatin1String(dias[((aDiaSemana % 7) + 7) % 7]);
}

// The rates are those of the day the shift opened, so orders delivered after midnight still use
// the opening day's columns.
QList<TMotoboyTurno> TDetalhamentoMotoboy::Entregadores(int aIdCaixa) {
    const QVariant dia = Postagem::Valor(
        QStringLiteral("SELECT EXTRACT(DOW FROM data_abertura)::int FROM caixa WHERE id_caixa = :caixa AND id_empresa = :emp"),
        {aIdCaixa, EmpresaLogada()});
    // An unknown shift, or one of another company, has no weekday and therefore no couriers.
    if (!dia.isValid() || dia.isNull()) return {};
    // The column names come from the fixed weekday list.
    const QString d = SufixoDia(dia.toInt());
    TQuery q;
    // DISTINCT turns a courier's many orders into one row. Name and id both sort the list, so
    // couriers with the same name keep a fixed order.
    Postagem::Abre(q,
                   QStringLiteral("SELECT DISTINCT u.usu_002, u.usu_001, COALESCE(u.diaria_%1, 0), COALESCE(u.taxa_casa_%1, 0), "
                                  "COALESCE(u.valor_saida_%1, 0) FROM venda v JOIN usuarios u ON u.usu_001 = v.id_entregador "
                                  "WHERE %2 ORDER BY u.usu_002, u.usu_001")
                       .arg(d, onde()),
                   {aIdCaixa, EmpresaLogada()});
    QList<TMotoboyTurno> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.Fields(1).AsInteger(), q.Fields(0).AsString(), q.Fields(2).AsFloat(), q.Fields(3).AsFloat(),
                  q.Fields(4).AsFloat()});
    return r;
}

QList<TPedidoMotoboy> TDetalhamentoMotoboy::Pedidos(int aIdCaixa, const TMotoboyTurno& m) {
    TQuery q;
    Postagem::Abre(
        q,
        QStringLiteral("SELECT v.ven_001, COALESCE(v.ven_008, 0), COALESCE(v.ven_009, 0), COALESCE(v.ven_029, 0), "
                       "COALESCE(c.cli_002, ''), COALESCE(c.cep_004, '') || ', ' || COALESCE(c.cli_008, '') || ' - ' || "
                       "COALESCE(c.cep_003, ''), COALESCE(v.integracao, 'ZUNFO'), "
                       "CASE WHEN CAST(:limite AS numeric) >= COALESCE(v.ven_008, 0) THEN 0.00 ELSE COALESCE(v.ven_008, 0) END "
                       "FROM venda v LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
                       "WHERE %1 ORDER BY v.ven_001")
            .arg(onde(" AND v.id_entregador = :motoboy")),
        {m.taxa_casa, aIdCaixa, EmpresaLogada(), m.id});
    QList<TPedidoMotoboy> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.Fields(0).AsInteger(), q.Fields(1).AsFloat(), q.Fields(2).AsFloat(), q.Fields(3).AsInteger(),
                  q.Fields(4).AsString(), q.Fields(5).AsString(), q.Fields(6).AsString(), q.Fields(7).AsFloat()});
    return r;
}

// Grouping is by the name of the payment method, so two methods with the same name come out as one
// sum.
QList<TRecebimentoMotoboy> TDetalhamentoMotoboy::Recebimentos(int aIdCaixa, int aIdMotoboy) {
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT f.for_002, SUM(ci.valor) FROM caixaitem ci "
                                  "JOIN venda v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa "
                                  "JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa "
                                  "WHERE %1 GROUP BY f.for_002 ORDER BY f.for_002")
                       .arg(onde(" AND v.id_entregador = :motoboy")),
                   {aIdCaixa, EmpresaLogada(), aIdMotoboy});
    QList<TRecebimentoMotoboy> r;
    for (q.First(); !q.Eof(); q.Next()) r.append({q.Fields(0).AsString(), q.Fields(1).AsFloat()});
    return r;
}

// Each payment is compared with the order total by itself: 50.00 for an order of 42.50 adds 7.50,
// and a payment equal to or below the total adds nothing. A courier without such payments gets 0.
double TDetalhamentoMotoboy::Troco(int aIdCaixa, int aIdMotoboy) {
    return Postagem::Valor(QStringLiteral("SELECT COALESCE(SUM(p.valor - v.ven_009), 0.00) FROM venda_pag_antecipado p "
                                          "JOIN venda v ON v.ven_001 = p.id_venda AND v.emp_001 = p.id_empresa "
                                          "JOIN formapgto f ON f.for_001 = p.id_formapgto AND f.emp_001 = p.id_empresa "
                                          "WHERE COALESCE(f.sfi_codigo, 0) = 1 AND p.valor > v.ven_009 AND %1")
                               .arg(onde(" AND v.id_entregador = :motoboy")),
                           {aIdCaixa, EmpresaLogada(), aIdMotoboy})
        .toDouble();
}

// Expects the rows Pedidos returned for the same courier. With fees to pay of 0, 7 and 8,
// valor_saida 2 and valor_diaria 40, the fees give 15, the three departures 6 and total_pagar 61.
// The change is only passed along and does not enter total_pagar.
TTotaisMotoboy TDetalhamentoMotoboy::Totais(const QList<TPedidoMotoboy>& aPedidos, const TMotoboyTurno& m, double aTroco) {
    TTotaisMotoboy t;
    t.qtde = int(aPedidos.size());
    for (const TPedidoMotoboy& p : aPedidos) t.total_taxas += p.taxa_pagar;
    // Rounded before it is added, so total_pagar agrees with the partial sums shown beside it.
    t.total_taxas = RoundABNT(t.total_taxas, 2);
    t.total_saidas = RoundABNT(t.qtde * m.valor_saida, 2);
    t.valor_diaria = m.valor_diaria;
    t.total_pagar = RoundABNT(t.total_taxas + m.valor_diaria + t.total_saidas, 2);
    t.troco = aTroco;
    return t;
}

// The first figure is the limit Pedidos compares each fee with, not an amount paid to the courier.
QString TDetalhamentoMotoboy::TextoTaxas(const TMotoboyTurno& m) {
    return QStringLiteral("* Taxa Estabelecimento: %1\r\n** Valor por Saída: %2")
        .arg(FormataValor(m.taxa_casa), FormataValor(m.valor_saida));
}

}  // namespace zunfo::delivery
