/*
 * Opens one filtered query in a random row order, takes a row by its index, copies it into a
 * TGanhador and writes that as text. The query object passed in carries the state between the
 * steps: AbreConcorrentes fills it, Sorteia turns a row count into an index, and Ganhador walks to
 * that index. An index stands for the same order only until the query is opened again, since each
 * opening shuffles the rows anew. TextoGanhador masks the phone while DadosGanhador shows it
 * whole, so the two texts do not replace each other.
 */
#include "reports/uSorteio.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

#include "platform/report/uRelatorio.h"
#include "ui/uQueryTela.h"

namespace zunfo::reports {

void TSorteio::AbreConcorrentes(ui::TQueryTela& q, const TRegrasSorteio& r) {
    QString sql = QStringLiteral(
        "select date(v.ven_004) as data_pedido, v.ven_001, c.cli_001, c.cli_002, c.cli_012, c.cli_013, c.cep_004, "
        "c.cep_003, c.cli_008, c.cli_007, v.ven_009 from venda v "
        "join clientes c on c.cli_001 = v.cli_001 and c.emp_001 = v.emp_001 "
        "where v.emp_001 = :EMPRESA and v.ven_024 = 'D' and v.sit_001 = 1 "
        "and v.ven_004 >= :DTI and v.ven_004 < :DTF and v.ven_009 >= :VALOR");
    // Any value other than 0 or 1 adds no condition, so both origins stay in the draw.
    if (r.tipoDelivery == 0)
        sql += QStringLiteral(" and v.integracao = 'TAVLIO'");
    else if (r.tipoDelivery == 1)
        sql += QStringLiteral(" and v.integracao is null");
    // The coalesce counts a null fee flag as false: such an order is found under 1 and left out
    // under 2.
    if (r.tipoPedido == 1)
        sql += QStringLiteral(" and not coalesce(v.b_taxa_entrega, false)");
    else if (r.tipoPedido == 2)
        sql += QStringLiteral(" and coalesce(v.b_taxa_entrega, false)");
    // Goes last because "order by" has to follow every optional "and" above.
    sql += QStringLiteral(" order by random()");
    q.Close();
    q.SetSQL(sql);
    q.SetParam(QStringLiteral("EMPRESA"), r.empresa);
    q.SetParam(QStringLiteral("DTI"), QDateTime(r.inicio, QTime(0, 0)));
    // With an end date of 10 March the bound is 11 March 00:00, exclusive: an order at 23:59 on
    // the 10th counts, one at midnight does not.
    q.SetParam(QStringLiteral("DTF"), QDateTime(r.fim.addDays(1), QTime(0, 0)));  // both days included
    q.SetParam(QStringLiteral("VALOR"), r.minimo);
    q.Open();
    q.CarregaAte(-1);
}

int TSorteio::Sorteia(int quantidade, QRandomGenerator& gerador) {
    // The upper bound is excluded, so 5 gives 0 to 4. The -1 for an empty list is an index that
    // Ganhador turns down.
    return quantidade > 0 ? int(gerador.bounded(quint32(quantidade))) : -1;
}

TGanhador TSorteio::Ganhador(ui::TQueryTela& q, int linha) {
    TGanhador g;
    // A closed query or an index outside the rows gives the default record, recognisable by venda
    // 0.
    if (!q.Active() || linha < 0 || linha >= q.RecordCount()) return g;
    q.First();
    for (int i = 0; i < linha; ++i) q.Next();  // k rows forward from the first
    g.data = q.Valor(QStringLiteral("data_pedido")).toDate();
    g.venda = q.Valor(QStringLiteral("ven_001")).toInt();
    g.valor = q.Valor(QStringLiteral("ven_009")).toDouble();
    g.cliente = q.Valor(QStringLiteral("cli_001")).toInt();
    g.nome = q.Valor(QStringLiteral("cli_002")).toString();
    g.fone = q.Valor(QStringLiteral("cli_012")).toString();
    g.rua = q.Valor(QStringLiteral("cep_004")).toString();
    g.numero = q.Valor(QStringLiteral("cli_008")).toString();
    g.bairro = q.Valor(QStringLiteral("cep_003")).toString();
    return g;
}

// The mask has a fixed length: "11900001234" becomes "1190000XXXX", and an empty phone gives just
// "XXXX".
QString TSorteio::FoneOculto(const QString& fone) { return fone.left(7) + QStringLiteral("XXXX"); }

QString TSorteio::TextoGanhador(const TGanhador& g) {
    return QStringList{QStringLiteral("DATA DO PEDIDO: ") + g.data.toString(QStringLiteral("dd/MM/yyyy")),
                       QStringLiteral("NOME: ") + g.nome, QStringLiteral("TELEFONE: ") + FoneOculto(g.fone)}
        .join(QLatin1Char('\n'));
}

QString TSorteio::DadosGanhador(const TGanhador& g) {
    const QString linha(49, QLatin1Char('-'));
    return QStringList{QStringLiteral("INFORMAÇÕES DO GANHADOR"),
                       linha,
                       QStringLiteral("PEDIDO: ") + QString::number(g.venda),
                       QStringLiteral("DATA DO PEDIDO: ") + g.data.toString(QStringLiteral("dd/MM/yyyy")),
                       QStringLiteral("VALOR DO PEDIDO: ") + Relatorio::Formatar(g.valor, QStringLiteral("R$ ##,##0.00")),
                       linha,
                       QStringLiteral("CÓDIGO: ") + QString::number(g.cliente),
                       QStringLiteral("NOME: ") + g.nome,
                       QStringLiteral("TELEFONE: ") + g.fone,
                       QStringLiteral("RUA: ") + g.rua,
                       QStringLiteral("NÚMERO: ") + g.numero,
                       QStringLiteral("BAIRRO: ") + g.bairro}
        .join(QLatin1Char('\n'));
}

QString TSorteio::Aviso() { return QStringLiteral("Não existem registros com os filtros selecionados !"); }

}  // namespace zunfo::reports
