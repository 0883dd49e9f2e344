/*
 * Reports what the logged company's open orders still hold, by product against stock and by order
 * with values. Both queries begin with the same WITH block, kAbertos, which limits them to the
 * open orders of the chosen channel, so a change to it affects both reports. The screen's filter
 * index becomes a channel letter in CanalDoTipo, which doProdutos and doPedidos take as their
 * argument. Nothing is written to the database.
 */
#include "delivery/uPedidoEmAberto.h"

#include "core/uSessao.h"
#include "delivery/uSqlDelivery.h"

#include <QSqlQuery>
#include <QStringList>

namespace zunfo::delivery {

namespace {

// The open orders of the logged company in the channel (every channel for "").
const QString kAbertos = QStringLiteral(
    "WITH abertos AS (SELECT v.ven_001, v.emp_001, v.ven_024, v.ven_025, v.ven_026, v.ven_029, v.cli_001, v.ven_027 "
    "FROM venda v WHERE v.emp_001 = ? AND v.sit_001 IN (6, 8) AND (COALESCE(?, '') = '' OR v.ven_024 = ?)) ");

}  // namespace

QStringList TPedidosEmAberto::Tipos() {
    return {QStringLiteral("Todos"), QStringLiteral("Mesa"), QStringLiteral("Delivery"), QStringLiteral("Comanda")};
}

// The position must match the entry in Tipos(). value() gives an empty string for an index outside
// the list, such as -1 for no selection, and that means every channel.
QString TPedidosEmAberto::CanalDoTipo(int aIndice) {
    static const QStringList kCanais{QString(), QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("C")};
    return kCanais.value(aIndice);
}

// UNION ALL is needed because two lines of the same product with the same quantity are identical
// rows, and a plain UNION would count them once. With a stock of 10, a line of 3 and a package
// component of 2 give 5 ordered and 5 left; the last figure goes below zero when more is ordered
// than is in stock.
std::vector<TProdutoEmAberto> TPedidosEmAberto::doProdutos(const QString& aCanal, QSqlDatabase db) {
    const int emp = DadosSessao().iEmp;
    QSqlQuery q = ExecutaDelivery(
        db,
        kAbertos +
            QStringLiteral(
                ", pedidos AS (SELECT i.mat_001, COALESCE(i.ite_002, 0) AS qtde FROM vendaitem i JOIN abertos a ON "
                "a.ven_001 = i.ven_001 AND a.emp_001 = i.emp_001 WHERE i.sit_001 = 4 "
                "UNION ALL SELECT m.mat_001, COALESCE(p.quantidade, 0) FROM vendaitem_pacote p JOIN vendaitem i ON "
                "i.ven_001 = p.id_venda AND i.emp_001 = p.id_empresa AND i.ite_001 = p.id_item AND i.sit_001 = 4 "
                "JOIN abertos a ON a.ven_001 = i.ven_001 "
                "AND a.emp_001 = i.emp_001 JOIN materiais m ON m.mat_004 = p.id_registro::text AND m.emp_001 = a.emp_001 "
                "WHERE p.tipo = 'P') "
                "SELECT m.mat_004, m.mat_003, sum(p.qtde), COALESCE(m.mat_016, 0), COALESCE(m.mat_016, 0) - sum(p.qtde) "
                "FROM pedidos p JOIN materiais m ON m.mat_001 = p.mat_001 AND m.emp_001 = ? WHERE m.mtp_001 = 1 "
                "GROUP BY m.mat_001, m.mat_004, m.mat_003, m.mat_016 ORDER BY m.mat_003, m.mat_001"),
        {emp, aCanal, aCanal, emp});
    // The braces fill TProdutoEmAberto in declaration order, so its fields and the SELECT list
    // must stay in the same order.
    std::vector<TProdutoEmAberto> r;
    while (q.next())
        r.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()});
    return r;
}

// Lines of the same product in one order are added into one row, except that each split group
// keeps its own. The 2, 3 and 6 in GROUP BY and ORDER BY are positions in the SELECT list and
// shift if a column is inserted. Sorting is by text, so "MESA 10" comes before "MESA 2". An order
// without active lines does not appear.
std::vector<TPedidoEmAbertoLinha> TPedidosEmAberto::doPedidos(const QString& aCanal, QSqlDatabase db) {
    const int emp = DadosSessao().iEmp;
    QSqlQuery q = ExecutaDelivery(
        db,
        kAbertos +
            QStringLiteral(
                "SELECT a.ven_001, CASE a.ven_024 WHEN 'M' THEN 'MESA ' || COALESCE(a.ven_025, 0) WHEN 'C' THEN 'COMANDA ' || "
                "COALESCE(a.ven_026, 0) WHEN 'D' THEN 'DELIVERY ' || COALESCE(a.ven_029, 0) ELSE a.ven_024 || ' ' || a.ven_001 "
                "END AS tipo, CASE WHEN a.cli_001 IS NOT NULL AND c.cli_001 IS NOT NULL THEN COALESCE(c.cli_003, c.cli_002) "
                "WHEN COALESCE(a.ven_027, '') <> '' THEN a.ven_027 ELSE 'NÃO IDENTIFICADO' END, m.mat_004, m.mat_003, "
                "COALESCE(i.item_fracionado, 0), sum(COALESCE(i.ite_002, 0)), sum(COALESCE(i.ite_005, 0)) FROM abertos a "
                "JOIN vendaitem i ON i.ven_001 = a.ven_001 AND i.emp_001 = a.emp_001 AND i.sit_001 = 4 "
                "JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                "LEFT JOIN clientes c ON c.cli_001 = a.cli_001 AND c.emp_001 = a.emp_001 "
                "GROUP BY a.ven_001, 2, 3, m.mat_001, m.mat_004, m.mat_003, 6 ORDER BY 2, m.mat_003, a.ven_001"),
        {emp, aCanal, aCanal});
    std::vector<TPedidoEmAbertoLinha> r;
    while (q.next()) {
        TPedidoEmAbertoLinha l;
        l.ven_001 = q.value(0).toInt();
        l.venda = q.value(1).toString();
        l.identificacao = q.value(2).toString();
        l.codigo = q.value(3).toString();
        l.descricao = q.value(4).toString();
        l.item_fracionado = q.value(5).toInt();
        l.quantidade = q.value(6).toDouble();
        l.total = q.value(7).toDouble();
        r.push_back(l);
    }
    return r;
}

// Each active line belongs to just one row of doPedidos, so adding the rows counts nothing twice;
// an empty list gives 0.
double TPedidosEmAberto::Total(const std::vector<TPedidoEmAbertoLinha>& aLinhas) {
    double t = 0;
    for (const auto& l : aLinhas) t += l.total;
    return t;
}

}  // namespace zunfo::delivery
