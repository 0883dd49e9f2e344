/*
 * Computes the finance views for the logged-in company straight from the database and returns them
 * as plain rows, slices or twelve-month arrays. Each query goes through abre, which binds the
 * parameters and opens it; fatias and meses then turn the fixed column order into structs. Periods
 * stored as timestamps are compared half-open, so callers pass the last day and the code adds one.
 * Balances are added in integer cents and turned back to a double at the end. The summary balance
 * alone also goes on to a printed report, built from the rows already read.
 */
#include "cash/uBalancoFinanceiro.h"

#include "cash/uFinanceiroComum.h"
#include "cash/uRelatorioDRE.h"
#include "cash/uRelatoriosFinanceiro.h"
#include "core/uArredondamento.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"
#include "platform/report/uRelatorio.h"

#include <algorithm>

namespace zunfo {

using namespace financeiro;

namespace {

// Reads columns by position: id, name, value. A query feeding it must select them in that order;
// no rows give an empty list.
QList<TFatiaFinanceira> fatias(TQuery& q) {
    QList<TFatiaFinanceira> r;
    for (q.First(); !q.Eof(); q.Next())
        r << TFatiaFinanceira{q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsFloat()};
    return r;
}

// Twelve months from a query answering (month, value).
std::array<double, 12> meses(TQuery& q) {
    // Value-initialised to zeros, so a month the query has no row for stays 0. Month 3 lands in
    // r[2]; a number outside 1 to 12 is dropped instead of indexing past the array.
    std::array<double, 12> r{};
    for (q.First(); !q.Eof(); q.Next()) {
        const int m = q.Fields(0).AsInteger();
        if (m >= 1 && m <= 12) r[m - 1] = q.Fields(1).AsFloat();
    }
    return r;
}

// Replaces whatever q held before, so the rows of an earlier query must be read out before q is
// passed in again. A name used several times in the SQL, such as :emp, is bound once.
void abre(TQuery& q, const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> params) {
    q.SetSQL(sql);
    for (const auto& [nome, valor] : params) q.SetParam(QString::fromLatin1(nome), valor);
    q.Open();
}

}  // namespace

// Sets both ends of the period, inclusive, from the day given as hoje.
void PeriodoFinanceiro(TPeriodoFinanceiro b, const QDate& hoje, QDate& ini, QDate& fim) {
    switch (b) {
    case TPeriodoFinanceiro::MesAtual: ini = QDate(hoje.year(), hoje.month(), 1); break;
    // Goes back from day 1, not from hoje, so the length of the months does not matter: on
    // 31/03/2024 this gives 01/02/2024, and in January it moves into December of the year before.
    case TPeriodoFinanceiro::MesAnterior: ini = QDate(hoje.year(), hoje.month(), 1).addMonths(-1); break;
    case TPeriodoFinanceiro::AnoAtual: ini = QDate(hoje.year(), 1, 1); break;
    case TPeriodoFinanceiro::AnoAnterior: ini = QDate(hoje.year() - 1, 1, 1); break;
    }
    const bool ano = b == TPeriodoFinanceiro::AnoAtual || b == TPeriodoFinanceiro::AnoAnterior;
    // The month's end is the day before the next month starts, which handles leap years:
    // 01/02/2024 gives 29/02/2024.
    fim = ano ? QDate(ini.year(), 12, 31) : ini.addMonths(1).addDays(-1);
}

// ---- summary balance ----

QList<TLinhaBalanco> doBalancoResumido(const QDate& aInicio, const QDate& aFim) {
    // The credit, sales and paid-bills parts aggregate without GROUP BY, so each answers one row
    // even with nothing to sum; the cash-item part answers only the classifications found. A sale
    // with a receivable dated in the period is left out of RECEITA, since FIADO would count it
    // again. Cash items tied to a payable are skipped because paid bills have their own row. R and
    // D share ordem 5, so classificacao decides between them.
    TQuery q;
    // Timestamps compared against [start, end + 1 day), so the evening of the last day counts.
    abre(q,
         QStringLiteral(
             "SELECT * FROM ("
             "SELECT '1' AS ordem, '[*] FIADO' AS tipo, 'VENDAS NO FIADO' AS classificacao, "
             "CAST(COALESCE(SUM(valor), 0) AS float8) AS valor FROM creceber WHERE id_empresa = :emp AND id_situacao = 4 "
             "AND data >= :ini AND data < :fim "
             "UNION ALL SELECT '2', '[+] RECEITA', 'VENDAS (EXCETO FIADO)', CAST(COALESCE(SUM(v.ven_009), 0) AS float8) "
             "FROM venda v WHERE v.emp_001 = :emp AND v.sit_001 = 1 AND v.ven_004 >= :ini AND v.ven_004 < :fim "
             "AND NOT EXISTS (SELECT 1 FROM creceber r WHERE r.id_empresa = :emp AND r.nota = v.ven_001 "
             "AND r.data >= :ini AND r.data < :fim) "
             "UNION ALL SELECT CASE classificacao WHEN 'S' THEN '3' WHEN 'C' THEN '4' WHEN 'R' THEN '5' WHEN 'D' THEN '5' "
             "ELSE classificacao END, CASE WHEN classificacao IN ('S', 'C') THEN '[+] RECEITA' "
             "WHEN classificacao IN ('R', 'D') THEN '[-] DESPESA' ELSE classificacao END, "
             "CASE classificacao WHEN 'S' THEN 'SUPRIMENTOS' WHEN 'C' THEN 'CRÉDITOS (TÍTULOS RECEBIDOS)' "
             "WHEN 'R' THEN 'SANGRIAS' WHEN 'D' THEN 'OUTROS DÉBITOS' ELSE classificacao END, "
             "CAST(SUM(valor) AS float8) FROM caixaitem WHERE id_empresa = :emp AND data >= :ini AND data < :fim "
             "AND id_cpagar IS NULL AND classificacao IS NOT NULL AND classificacao NOT IN ('V', 'E', '') "
             "GROUP BY classificacao "
             "UNION ALL SELECT '6', '[-] DESPESA', 'DÉDITOS (TÍTULOS PAGOS)', CAST(COALESCE(SUM(valor_pago), 0) AS float8) "
             "FROM cpagar WHERE id_empresa = :emp AND id_situacao = 7 AND data_pagamento >= :ini AND data_pagamento < :fim"
             ") b ORDER BY ordem, classificacao"),
         {{"emp", EmpresaLogada()}, {"ini", aInicio}, {"fim", aFim.addDays(1)}});
    QList<TLinhaBalanco> r;
    for (q.First(); !q.Eof(); q.Next())
        r << TLinhaBalanco{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsFloat()};
    return r;
}

// Sums by the exact Tipo text written by doBalancoResumido, so the two must change together; rows
// of another kind enter neither balance. With receita 1000, fiado 200 and despesa 300 the result
// is 900 with fiado and 700 without.
TSaldosBalanco SaldosBalanco(const QList<TLinhaBalanco>& l) {
    qint64 fiado = 0, receita = 0, despesa = 0;
    for (const TLinhaBalanco& x : l) {
        if (x.Tipo == QLatin1String("[*] FIADO")) fiado += MoneyCents(x.Valor);
        else if (x.Tipo == QLatin1String("[+] RECEITA")) receita += MoneyCents(x.Valor);
        else if (x.Tipo == QLatin1String("[-] DESPESA")) despesa += MoneyCents(x.Valor);
    }
    return {MoneyFromCents(receita + fiado - despesa), MoneyFromCents(receita - despesa)};
}

QString TextoSaldoComFiado(double v) { return QStringLiteral("SALDO LÍQ c/ FIADO = R$ ") + FormataValor(v); }
QString TextoSaldoSemFiado(double v) { return QStringLiteral("SALDO LÍQ s/ FIADO = R$ ") + FormataValor(v); }

void PreparaBalancoResumido(Relatorio::TRelatorio& r, const QList<TLinhaBalanco>& l, const QDate& ini, const QDate& fim) {
    IniciaRecursosFinanceiro();
    r.Carregar(QStringLiteral("repBalancoResumido.xml"));
    // The grid groups by kind, the groups in the order of their texts.
    QList<TLinhaBalanco> ordenadas = l;
    // A stable sort keeps the ordem sequence inside each kind, and sorting a copy leaves the
    // caller's list as it was. By character code the kinds come out as FIADO, RECEITA, DESPESA.
    std::stable_sort(ordenadas.begin(), ordenadas.end(),
                     [](const TLinhaBalanco& a, const TLinhaBalanco& b) { return a.Tipo < b.Tipo; });
    Relatorio::TTabela t{{QStringLiteral("tipo"), QStringLiteral("classificacao"), QStringLiteral("valor")}, {}};
    for (const TLinhaBalanco& x : ordenadas) t.Linhas << QVariantList{x.Tipo, x.Classificacao, x.Valor};
    r.SetDados(QStringLiteral("dsBalanco"), t);
    const TSaldosBalanco s = SaldosBalanco(l);
    r.SetVariavel(QStringLiteral("sTituloRep"), QStringLiteral("BALANÇO RESUMIDO"));
    r.SetVariavel(QStringLiteral("total_sfiado"), TextoSaldoComFiado(s.ComFiado));
    r.SetVariavel(QStringLiteral("total_cfiado"), TextoSaldoSemFiado(s.SemFiado));
    r.SetVariavel(QStringLiteral("data_inicial"), ini.toString(QStringLiteral("dd/MM/yyyy")));
    r.SetVariavel(QStringLiteral("data_final"), fim.toString(QStringLiteral("dd/MM/yyyy")));
    // Comes last, after the table and the variables have been handed to the report.
    r.Preparar();
}

// ---- charts ----

QList<TFatiaFinanceira> ContasSinteticasDespesa() {
    // The value column is a constant 0, there only to fit fatias. Accounts without a company count
    // as shared and are listed for every company.
    TQuery q;
    abre(q,
         QStringLiteral("SELECT id_conta, codigo_conta || ' - ' || descricao, 0 FROM conta WHERE nivel = 2 "
                        "AND tipo_conta = 'D' AND id_situacao = 4 AND (id_empresa = :emp OR id_empresa IS NULL) "
                        "ORDER BY CAST(codigo_conta AS text)"),
         {{"emp", EmpresaLogada()}});
    return fatias(q);
}

// Groups by description, not by account, so accounts with the same text become one slice whose Id
// is the smallest of their ids. A sintetica of 0 switches the parent filter off.
QList<TFatiaFinanceira> doDespesasPorConta(const QDate& ini, const QDate& fim, int sintetica) {
    TQuery q;
    abre(q,
         QStringLiteral("SELECT MIN(c.id_conta), c.descricao, CAST(SUM(p.valor) AS float8) FROM cpagar p "
                        "INNER JOIN conta c ON c.id_conta = p.id_conta WHERE p.id_empresa = :emp AND p.id_situacao <> 2 "
                        "AND c.nivel = 3 AND p.data_vencimento >= :ini AND p.data_vencimento < :fim "
                        "AND (:pai = 0 OR c.id_pai = :pai) GROUP BY c.descricao ORDER BY 3 DESC, 2"),
         {{"emp", EmpresaLogada()}, {"ini", ini}, {"fim", fim.addDays(1)}, {"pai", sintetica}});
    return fatias(q);
}

// The additional fee is taken off in both cases; considera decides whether ven_008 stays in. With
// ven_009 110, ven_008 10 and a fee of 5, true gives 105 and false gives 95.
std::array<double, 12> doVendasMensais(int ano, bool considera) {
    TQuery q;
    abre(q,
         QStringLiteral("SELECT CAST(EXTRACT(MONTH FROM ven_004) AS integer), CAST(SUM(ven_009 - CASE WHEN "
                        "CAST(:considera AS boolean) THEN COALESCE(valor_taxa_adicional, 0) ELSE COALESCE(ven_008, 0) + "
                        "COALESCE(valor_taxa_adicional, 0) END) AS float8) FROM venda WHERE emp_001 = :emp AND sit_001 = 1 "
                        "AND ven_004 >= make_date(:ano, 1, 1) AND ven_004 < make_date(:ano + 1, 1, 1) GROUP BY 1"),
         {{"emp", EmpresaLogada()}, {"ano", ano}, {"considera", considera}});
    return meses(q);
}

// Groups by due date, whether or not the bill was paid. Payables without an account are left out
// here, though doMesPrevisao does count them.
std::array<double, 12> doDespesasMensais(int ano) {
    TQuery q;
    abre(q,
         QStringLiteral("SELECT CAST(EXTRACT(MONTH FROM data_vencimento) AS integer), CAST(SUM(valor) AS float8) "
                        "FROM cpagar WHERE id_empresa = :emp AND id_situacao <> 2 AND id_conta IS NOT NULL "
                        "AND data_vencimento >= make_date(:ano, 1, 1) AND data_vencimento < make_date(:ano + 1, 1, 1) "
                        "GROUP BY 1"),
         {{"emp", EmpresaLogada()}, {"ano", ano}});
    return meses(q);
}

// ---- credit forecast calendar ----

TMesPrevisao doMesPrevisao(int ano, int mes) {
    const QDate f(ano, mes, 1);
    const QDate l = f.addMonths(1).addDays(-1);
    QMap<QDate, double> creditos, despesas;
    TQuery q;
    // :fim is the last day itself here, because BETWEEN includes it. Entries made on that day can
    // be cut off: with prazo_credito above 0 they land after the month. The arg() call with
    // several texts fills the markers in one pass, so a % sequence inside an inserted piece is not
    // replaced again.
    abre(q,
         QStringLiteral("SELECT %1 AS dia, CAST(SUM(%2) AS float8) FROM %3 AND f.prazo_credito > 0 AND %4 "
                        "AND ci.data < CAST(:fim AS date) AND %1 BETWEEN :ini AND :fim GROUP BY 1")
             .arg(SqlDataCredito(), SqlValorLiquido(), SqlEntradasVenda(), SqlCreditoDesde(QStringLiteral(":ini"))),
         {{"emp", EmpresaLogada()}, {"ini", f}, {"fim", l}});
    for (q.First(); !q.Eof(); q.Next()) creditos[q.Fields(0).Value().toDate()] += q.Fields(1).AsFloat();
    // Same month, but half-open on a timestamp, hence l plus one day for :fim.
    abre(q,
         QStringLiteral("SELECT CAST(data_vencimento AS date), CAST(SUM(valor) AS float8) FROM cpagar "
                        "WHERE id_empresa = :emp AND id_situacao <> 2 AND data_vencimento >= :ini "
                        "AND data_vencimento < :fim GROUP BY 1"),
         {{"emp", EmpresaLogada()}, {"ini", f}, {"fim", l.addDays(1)}});
    for (q.First(); !q.Eof(); q.Next()) despesas[q.Fields(0).Value().toDate()] += q.Fields(1).AsFloat();

    TMesPrevisao m;
    qint64 saldo = 0;
    // Each day's sum is rounded to cents before it is added, so the balance matches the amounts of
    // the cells and gathers no binary fractions.
    for (double v : creditos) saldo += MoneyCents(v);
    for (double v : despesas) saldo -= MoneyCents(v);
    m.Saldo = MoneyFromCents(saldo);
    // Qt numbers Monday 1 to Sunday 7, and the remainder turns Sunday into 0. May 2024 starts on a
    // Wednesday, so 3 blanks come before its 31 days, 34 cells in all.
    const int branco = f.dayOfWeek() % 7;  // Sunday 0 … Saturday 6
    for (int i = 0; i < branco; ++i) m.Celulas << TDiaPrevisao{};
    // A day missing from either map reads as 0, so every day of the month gets a cell.
    for (QDate d = f; d <= l; d = d.addDays(1))
        m.Celulas << TDiaPrevisao{d.day(), d, creditos.value(d), despesas.value(d)};
    m.Titulo = QStringLiteral("PREVISÃO DE CRÉDITOS x DESPESAS EM ") + NomeMesFinanceiro(mes) + QStringLiteral(" / ") +
               QString::number(ano);
    return m;
}

// Applies the same conditions as the credits of doMesPrevisao with the period narrowed to one day,
// so the slices add up to that day's cell; a change to one query belongs in both.
QList<TFatiaFinanceira> doCreditosDoDia(const QDate& dia) {
    TQuery q;
    abre(q,
         QStringLiteral("SELECT f.for_001, f.for_002, CAST(SUM(%1) AS float8) FROM %2 AND f.prazo_credito > 0 AND %3 "
                        "AND ci.data < CAST(:dia AS date) AND %4 = :dia GROUP BY f.for_001, f.for_002 ORDER BY f.for_002")
             .arg(SqlValorLiquido(), SqlEntradasVenda(), SqlCreditoDesde(QStringLiteral(":dia")), SqlDataCredito()),
         {{"emp", EmpresaLogada()}, {"dia", dia}});
    return fatias(q);
}

// One slice per payable, not grouped, with id_cpagar as the Id; equal values are ordered by that
// id so the list stays steady.
QList<TFatiaFinanceira> doDespesasDoDia(const QDate& dia) {
    TQuery q;
    abre(q,
         QStringLiteral("SELECT id_cpagar, COALESCE(descricao, ''), CAST(valor AS float8) FROM cpagar "
                        "WHERE id_empresa = :emp AND id_situacao <> 2 AND data_vencimento >= :dia "
                        "AND data_vencimento < :dia2 ORDER BY valor DESC, id_cpagar"),
         {{"emp", EmpresaLogada()}, {"dia", dia}, {"dia2", dia.addDays(1)}});
    return fatias(q);
}

}  // namespace zunfo
