/*
 * Gera reads one month of fees, already grouped by waiter and day in SQL, and spreads them over an
 * array per waiter with one slot for each day. It then builds the day sums and hands over to
 * Recalcula, which splits each sum among the ticked waiters. Recalcula works from the stored
 * arrays alone, so it can run again after ticks change without going back to the database. Two
 * precisions live side by side: the waiters' totals and m_totalTaxa add the fees as read, while
 * m_soma adds them as displayed.
 */
#include "reports/uTaxaServicoDetalhada.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uMainDatabase.h"
#include "platform/report/uRelatorio.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::reports {

namespace {

// A day's amount as its cell shows it ("##,##0.00"), back as a number: the day sums add
// the amounts the user sees.
double celula(double v) {
    QString t = Relatorio::Formatar(v, QStringLiteral("0.00"));
    return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

}  // namespace

// February 2024 gives 29; a month outside 1 to 12 makes an invalid date, for which Qt answers 0.
int TTaxaServicoDetalhada::DiasDoMes(int mes, int ano) { return QDate(ano, mes, 1).daysInMonth(); }

int TTaxaServicoDetalhada::LeAno(const QString& texto) {
    bool ok = false;
    const int ano = texto.trimmed().toInt(&ok);
    // Empty text fails the conversion and ends here too, while " 2024 " passes because of the
    // trim.
    if (!ok || ano < 2000 || ano > 2050) throw Exception(QStringLiteral("Ano Inválido !"));
    return ano;
}

// The day comes from the opening of the cash session, not from the sale: with a session opened on
// the 5th, a line at 01:00 on the 6th counts for day 5. The hour range, however, tests the line's
// own time. A line without a product row counts as not exempt, and the :ativos and :com_taxa
// conditions drop out when bound to 0.
QString TTaxaServicoDetalhada::SqlTaxas() {
    // One row per waiter and shift day. Lines of exempt products list the waiter but add no fee.
    return QStringLiteral(
        "select u.usu_001, u.usu_002, u.sit_001, extract(day from c.data_abertura)::int as dia, "
        "coalesce(sum(i.ite_005) filter (where not coalesce(m.sem_taxa_servico, false)), 0) * :taxa as taxa "
        "from vendaitem i "
        "join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
        "join caixa c on c.id_caixa = v.id_caixa_abertura and c.id_empresa = v.emp_001 "
        "join usuarios u on u.usu_001 = i.gar_001 "
        "left join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 "
        "where i.sit_001 = 4 and v.sit_001 = 1 and v.ven_024 in ('M', 'C') and v.emp_001 = :empresa "
        "and c.data_abertura >= :ini and c.data_abertura < :fim and u.b_funcao_garcom "
        // A time that does not start the line's text gives NULL, which no range holds.
        "and substring(i.ite_009 from '^[0-9]{1,2}:[0-9]{2}')::time between :hi and :hf "
        "and (:ativos = 0 or u.sit_001 = 4) "
        "and (:com_taxa = 0 or coalesce(v.ven_008, 0) > coalesce(v.valor_couver, 0) "
        "     or coalesce(v.taxa_servico_regulamentada, 0) > 0) "
        "group by u.usu_001, u.usu_002, u.sit_001, dia order by u.usu_002, u.usu_001, dia");
}

void TTaxaServicoDetalhada::Gera(const TFiltroTaxaServico& f) {
    // The old result is cleared before the query runs, so a database error leaves an empty report
    // rather than last month's figures.
    m_atendentes.clear();
    m_totalTaxa = 0;
    m_dias = DiasDoMes(f.mes, f.ano);
    m_soma = QVector<double>(m_dias, 0);
    m_rateio = QVector<double>(m_dias, 0);
    QSqlQuery q(MainDatabase());
    if (!q.prepare(SqlTaxas())) throw EDatabaseError(QStringLiteral("[ERRO AO FILTRAR ATENDENTES] ") + q.lastError().text());
    const QDate inicio(f.ano, f.mes, 1);
    q.bindValue(QStringLiteral(":taxa"), f.taxa);
    q.bindValue(QStringLiteral(":empresa"), f.empresa);
    q.bindValue(QStringLiteral(":ini"), QDateTime(inicio, QTime(0, 0)));
    // Exclusive bound on the first of the next month; addMonths also carries December into January
    // of the next year.
    q.bindValue(QStringLiteral(":fim"), QDateTime(inicio.addMonths(1), QTime(0, 0)));
    // The statement reads only hours and minutes from the line, so seconds in the start would shut
    // out its own minute: 10:30:45 would reject a line of 10:30.
    q.bindValue(QStringLiteral(":hi"), QTime(f.horaInicial.hour(), f.horaInicial.minute()));
    q.bindValue(QStringLiteral(":hf"), f.horaFinal);
    q.bindValue(QStringLiteral(":ativos"), f.somenteAtivos ? 1 : 0);
    q.bindValue(QStringLiteral(":com_taxa"), f.somenteComTaxa ? 1 : 0);
    if (!q.exec()) throw EDatabaseError(QStringLiteral("[ERRO AO FILTRAR ATENDENTES] ") + q.lastError().text());
    QHash<int, int> indice;
    while (q.next()) {
        const int id = q.value(0).toInt();
        auto it = indice.find(id);
        // The map keeps positions, which stay valid while the list grows. Waiters are appended at
        // their first row and so keep the query's name order.
        if (it == indice.end()) {
            TAtendenteTaxa a;
            a.id = id;
            a.nome = q.value(1).toString();
            a.status = q.value(2).toInt();
            a.dias = QVector<double>(m_dias, 0);
            it = indice.insert(id, m_atendentes.size());
            m_atendentes << a;
        }
        TAtendenteTaxa& a = m_atendentes[*it];
        const int dia = q.value(3).toInt();
        const double taxa = q.value(4).toDouble();
        if (dia >= 1 && dia <= m_dias) a.dias[dia - 1] += taxa;
        a.total += taxa;
        m_totalTaxa += taxa;
    }
    // Sums the rounded cells of all waiters, ticked or not. Two fees of 10.004 give 20.00,
    // matching the column on screen, where the exact sum 20.008 would show 20.01.
    for (int d = 0; d < m_dias; ++d)
        for (const TAtendenteTaxa& a : m_atendentes)
            if (a.dias[d] > 0) m_soma[d] += celula(a.dias[d]);
    Recalcula();
}

int TTaxaServicoDetalhada::AtendentesAtuantes(int dia) const {
    int n = 0;
    for (const TAtendenteTaxa& a : m_atendentes)
        if (a.selecionado && dia >= 1 && dia <= a.dias.size() && a.dias[dia - 1] > 0) ++n;
    return n;
}

void TTaxaServicoDetalhada::Recalcula() {
    for (int d = 0; d < m_dias; ++d) {
        const int n = AtendentesAtuantes(d + 1);
        // Unticking a waiter leaves that fee in the sum and only lowers the divisor: fees of 50,
        // 30 and 10 with the last unticked give 90 / 2 = 45 each. The test on n prevents a
        // division by zero.
        m_rateio[d] = n > 0 && MoneyCents(m_soma[d]) > 0 ? RoundMoney(celula(m_soma[d]) / n) : 0;
    }
    for (TAtendenteTaxa& a : m_atendentes) {
        a.rateio = 0;
        if (!a.selecionado) continue;
        // Same condition as in AtendentesAtuantes, so the waiters who receive a share are exactly
        // those counted in the divisor.
        for (int d = 0; d < m_dias; ++d)
            if (a.dias[d] > 0) a.rateio += m_rateio[d];
    }
}

double TTaxaServicoDetalhada::Media() const {
    // Averages over every waiter listed, including unticked ones and those with no fee; an empty
    // list gives 0.
    return MoneyCents(m_totalTaxa) > 0 && !m_atendentes.isEmpty() ? m_totalTaxa / m_atendentes.size() : 0;
}

}  // namespace zunfo::reports
