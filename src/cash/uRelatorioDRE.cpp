/*
 * Builds two financial views, the yearly income statement and the monthly cash flow, and writes
 * each to a spreadsheet. For the statement, one query returns a row per account with twelve month
 * columns, doConsultaDRE reads them, MontaDRE turns them into titled groups with totals and a
 * final profit line, and TextoCelulaDRE gives the text of each cell, which the export reuses.
 * MontaDRE relies on the query's order, since it closes a group whenever the title changes. The
 * cash flow is one row per day of the month, with the balance worked out in cents.
 */
#include "cash/uRelatorioDRE.h"

#include "core/uArredondamento.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "platform/uPlanilha.h"


namespace zunfo {

namespace {

// January first, as the index plus one is the month number in the SQL. The names serve both as
// column aliases and as headings of the statement.
const char* const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// Twelve "SUM(expr) FILTER (WHERE <mes> = m) AS "JAN"" columns.
QString somasMensais(const QString& valor, const QString& mes) {
    // A month without matching rows comes out as NULL, not 0. The first arg call fills %1 and %2
    // together, then the number and the name follow: for m = 0 the filter ends in "= 1" and the
    // alias is "JAN".
    QStringList c;
    for (int m = 0; m < 12; ++m)
        c << QStringLiteral("SUM(%1) FILTER (WHERE %2 = %3) AS \"%4\"")
                 .arg(valor, mes)
                 .arg(m + 1)
                 .arg(QLatin1String(kMeses[m]));
    return c.join(QStringLiteral(", "));
}

// Two decimals and a decimal comma, without thousands separators: 12.5 gives "12,50".
QString percentual(double v) {
    QString t = QString::number(v, 'f', 2);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

}  // namespace

QString NomeMesFinanceiro(int m) {
    static const char* const nomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                        "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    // The bounds are tested before the array is read; a month outside 1 to 12 gives an empty
    // string.
    return m >= 1 && m <= 12 ? QString::fromUtf8(nomes[m - 1]) : QString();
}

// ---- income statement ----

QString SqlDRE(TDataBaseDRE aDataBase) {
    // Half-open range, so times on the last day count: for 2024 it runs from 01/01/2024 up to, but
    // not including, 01/01/2025.
    const QString ano = QStringLiteral("v.ven_004 >= make_date(:ano, 1, 1) AND v.ven_004 < make_date(:ano + 1, 1, 1)");
    // valor_taxa_adicional is taken off in both cases, ven_008 only when the flag is false. With
    // ven_009 = 100, ven_008 = 5 and a fee of 3, the revenue is 97 with the flag and 92 without.
    const QString receita = QStringLiteral(
        "v.ven_009 - CASE WHEN CAST(:considera_taxa AS boolean) THEN COALESCE(v.valor_taxa_adicional, 0) "
        "ELSE COALESCE(v.ven_008, 0) + COALESCE(v.valor_taxa_adicional, 0) END");
    // Grouped by the month's first instant (the schema keeps statistics of that expression, so
    // the planner sees twelve groups and aggregates the year's sales in parallel), numbered after.
    const QString mesVenda = QStringLiteral("date_trunc('month', v.ven_004)");
    // The payables' date: one of two fixed columns.
    const QString data = aDataBase == TDataBaseDRE::Vencimento ? QStringLiteral("d.data_vencimento") : QStringLiteral("d.data");
    // Outside the year the CASE has no ELSE and yields NULL, which no month filter matches. The
    // pagar block has no year condition of its own, so an account with payables only in other
    // years still gets a row, with twelve empty months.
    const QString mesPagar = QStringLiteral("CASE WHEN %1 >= make_date(:ano, 1, 1) AND %1 < make_date(:ano + 1, 1, 1) "
                                            "THEN CAST(EXTRACT(MONTH FROM %1) AS integer) END")
                                 .arg(data);
    // Five blocks sorted by letter: A revenue, B payables of groups with deducoes = 1, C and D
    // product costs by tipo_producao ('T' and 'P'), E the remaining groups by their ordem. A, C
    // and D are aggregates without GROUP BY, which yield one row even over no data; their HAVING
    // drops it when the company has no finished sale (A) or no sale line (C, D). C and D share one
    // title, so MontaDRE puts them in the same group.
    return QStringLiteral(
               // The costs come from the daily summary of the finished sales' lines, summed per
               // month and product before they meet the products: a products table the planner
               // has never analysed (it then guesses one row) would otherwise have it read the
               // summary once per product.
               "WITH custos AS (SELECT c.mes, m.tipo_producao, SUM(c.custo) AS custo FROM ("
               "SELECT CAST(EXTRACT(MONTH FROM r.dia) AS integer) AS mes, r.mat_001, SUM(r.custo) AS custo "
               "FROM resumo_venda_dia r WHERE r.emp_001 = :emp AND r.sit_001 = 4 AND r.dia >= make_date(:ano, 1, 1) "
               "AND r.dia < make_date(:ano + 1, 1, 1) GROUP BY 1, 2) c "
               "INNER JOIN materiais m ON m.mat_001 = c.mat_001 AND m.emp_001 = :emp GROUP BY 1, 2), "
               "pagar AS (SELECT g.deducoes, g.ordem, UPPER(g.descricao) AS dre, c.descricao AS plano_conta, %5 "
               "FROM cpagar d INNER JOIN conta c ON c.id_conta = d.id_conta "
               "INNER JOIN conta_dre g ON g.id = c.id_grupo_dre "
               "WHERE d.id_empresa = :emp AND d.id_situacao <> 2 "
               "GROUP BY g.id, g.deducoes, g.ordem, g.descricao, c.id_conta, c.descricao) "
               "SELECT * FROM ("
               "SELECT 'A' AS ordem_geral, -1 AS ordem, 'RECEITA BRUTA' AS dre, 'Venda de Mercadoria' AS plano_conta, %2 "
               "FROM (SELECT CAST(EXTRACT(MONTH FROM s.p) AS integer) AS mes, s.receita FROM (SELECT %3 AS p, "
               "SUM(%8) AS receita FROM venda v WHERE v.emp_001 = :emp AND v.sit_001 = 1 AND %1 GROUP BY 1) s) r "
               "HAVING EXISTS (SELECT 1 FROM venda x WHERE x.emp_001 = :emp AND x.sit_001 = 1) "
               "UNION ALL SELECT 'B', -1, dre, plano_conta, %6 FROM pagar WHERE deducoes = 1 "
               "UNION ALL SELECT 'C', -1, 'CUSTO DE MERCADORIA', 'C.P.R. (Prod. Revendido)', %4 FROM custos "
               "HAVING EXISTS (SELECT 1 FROM vendaitem x WHERE x.emp_001 = :emp) "
               "UNION ALL SELECT 'D', -1, 'CUSTO DE MERCADORIA', 'C.P.P. (Prod. Produzido)', %7 FROM custos "
               "HAVING EXISTS (SELECT 1 FROM vendaitem x WHERE x.emp_001 = :emp) "
               "UNION ALL SELECT 'E', ordem, dre, plano_conta, %6 FROM pagar WHERE deducoes <> 1"
               ") blocos ORDER BY ordem_geral, ordem, plano_conta")
        .arg(ano, somasMensais(QStringLiteral("receita"), QStringLiteral("mes")), mesVenda,
             somasMensais(QStringLiteral("CASE WHEN tipo_producao = 'T' THEN custo END"), QStringLiteral("mes")),
             somasMensais(QStringLiteral("d.valor"), mesPagar),
             [] {
                 // The month columns of pagar, named again in blocks B and E. The quotes are
                 // needed: PostgreSQL folds an unquoted JAN to jan, which would not match the
                 // alias.
                 QStringList c;
                 for (const char* m : kMeses) c << QStringLiteral("\"%1\"").arg(QLatin1String(m));
                 return c.join(QStringLiteral(", "));
             }(),
             somasMensais(QStringLiteral("CASE WHEN tipo_producao = 'P' THEN custo END"), QStringLiteral("mes")), receita);
}

QList<TLinhaConsultaDRE> doConsultaDRE(const TFiltroDRE& f) {
    TQuery q;
    q.SetSQL(SqlDRE(f.DataBase));
    q.SetParam(QStringLiteral("ano"), f.Ano);
    q.SetParam(QStringLiteral("considera_taxa"), f.ConsideraTaxa);
    q.SetParam(QStringLiteral("emp"), EmpresaLogada());
    // Must run before Open, because the cost blocks read resumo_venda_dia.
    AtualizaResumoVendas(EmpresaLogada(), q.Connection());
    {
        // The object lives until the end of this inner block, so its effect covers the opening of
        // the query and not the reading of the rows.
        const TSemCompilacaoJit semJit(q.Connection());
        q.Open();
    }
    QList<TLinhaConsultaDRE> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TLinhaConsultaDRE l;
        l.OrdemGeral = q.Fields(0).AsString();
        l.Ordem = q.Fields(1).AsInteger();
        l.Dre = q.Fields(2).AsString();
        l.PlanoConta = q.Fields(3).AsString();
        // Months start at field 4, after the four descriptive columns. A NULL leaves the month
        // unset, which keeps "no amount" apart from an amount of zero; MontaDRE counts it as 0.
        for (int m = 0; m < 12; ++m)
            if (!q.Fields(4 + m).IsNull()) l.Meses[m] = q.Fields(4 + m).AsFloat();
        r << l;
    }
    return r;
}

// The base for the percentages in the TOTAL column; the month columns use their own month's
// revenue.
double TDRE::ReceitaAno() const {
    double s = 0;
    for (double v : Receitas) s += v;
    return s;
}

// The rows must arrive in the order of SqlDRE, with those of one group next to each other. Without
// rows the result has no lines at all, not even the profit.
TDRE MontaDRE(const QList<TLinhaConsultaDRE>& rows) {
    TDRE d;
    if (rows.isEmpty()) return d;
    // Returns a pointer into the list, to be used at once: the next line appended may move the
    // elements.
    const auto linha = [&d](TTipoLinhaDRE tipo, const QString& titulo, const TMesesDRE& valores = {}) {
        TLinhaDRE l;
        l.Tipo = tipo;
        l.Titulo = titulo;
        // Each figure to the cent: sums of amounts in binary leave hairs (0,30 - 0,10 - 0,20
        // would show as -0,00).
        qint64 total = 0;
        // The total adds the rounded months, so it agrees with what the row shows: two months of
        // 10,004 appear as 10,00 each and total 20,00, where the raw sum would round to 20,01.
        for (int m = 0; m < 12; ++m) {
            l.Valores[m] = RoundMoney(valores[m]);
            total += MoneyCents(l.Valores[m]);
        }
        l.Total = MoneyFromCents(total);
        d.Linhas << l;
        return &d.Linhas.last();
    };
    TMesesDRE grupo{};
    // The first title is written here; each later one is written when the group before it closes.
    linha(TTipoLinhaDRE::Titulo, rows.first().Dre);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TLinhaConsultaDRE& r = rows[i];
        // Only block A is revenue; deductions, costs and the other groups all add up in Despesas.
        const bool receita = r.OrdemGeral == QLatin1String("A");
        TMesesDRE v{};
        for (int m = 0; m < 12; ++m) {
            v[m] = r.Meses[m].value_or(0);
            grupo[m] += v[m];
            (receita ? d.Receitas : d.Despesas)[m] += v[m];
        }
        linha(TTipoLinhaDRE::Conta, (receita ? QStringLiteral("  (+) ") : QStringLiteral("  (-) ")) + r.PlanoConta, v)
            ->Receita = receita;
        const bool ultimo = i + 1 == rows.size();
        // Groups are told apart by title alone. The last row also closes its group, but opens no
        // new one.
        if (ultimo || rows[i + 1].Dre != r.Dre) {
            linha(TTipoLinhaDRE::Total, QStringLiteral("  (=) TOTAL"), grupo);
            grupo = {};
            if (!ultimo) {
                linha(TTipoLinhaDRE::Vazia, QString());
                linha(TTipoLinhaDRE::Titulo, rows[i + 1].Dre);
            }
        }
    }
    linha(TTipoLinhaDRE::Vazia, QString());
    TMesesDRE lucro{};
    // Deductions and costs are already part of Despesas: revenue of 1000 with 100 of deductions,
    // 400 of costs and 200 of other accounts leaves 300.
    for (int m = 0; m < 12; ++m) lucro[m] = d.Receitas[m] - d.Despesas[m];
    linha(TTipoLinhaDRE::Lucro, QStringLiteral("(=) LUCRO LÍQUIDO"), lucro);
    return d;
}

// Fourteen headings: an empty one over the titles, twelve months and the total. TextoCelulaDRE and
// ExportaDRE count on the same layout.
QStringList CabecalhoDRE() {
    QStringList c{QString()};
    for (const char* m : kMeses) c << QLatin1String(m);
    c << QStringLiteral("TOTAL");
    return c;
}

// 250 out of 1000 gives "  (25,00%)". Both amounts must be at least one cent after rounding, which
// rules out a division by zero and leaves a loss without a percentage.
QString TextoPercentualDRE(double parte, double todo, bool exibe) {
    if (!exibe || MoneyCents(parte) <= 0 || MoneyCents(todo) <= 0) return {};
    return QStringLiteral("  (") + percentual(parte * 100 / todo) + QStringLiteral("%)");
}

// Column 0 is the title, 1 to 12 the months and 13 the total; a line or column past the end gives
// an empty text.
QString TextoCelulaDRE(const TDRE& d, int linha, int coluna, bool exibe) {
    if (linha < 0 || linha >= d.Linhas.size()) return {};
    const TLinhaDRE& l = d.Linhas[linha];
    if (coluna == 0) return l.Titulo;
    if (l.Tipo == TTipoLinhaDRE::Titulo || l.Tipo == TTipoLinhaDRE::Vazia || coluna > 13) return {};
    // Unlike the month cells below, the total carries a percentage on revenue accounts too,
    // measured against the whole year's revenue.
    if (coluna == 13) return FormataValor(l.Total) + TextoPercentualDRE(l.Total, d.ReceitaAno(), exibe);
    const double v = l.Valores[coluna - 1];
    // Column 1 is January, at index 0. An expense of 50 in a month with revenue of 200 shows
    // 25,00%.
    return FormataValor(v) + (l.Receita ? QString() : TextoPercentualDRE(v, d.Receitas[coluna - 1], exibe));
}

void ExportaDRE(const TDRE& d, bool exibe, const QString& caminho) {
    using namespace Planilha;
    TEscritor e(caminho, TFormato::Xlsx);
    // The header row is written as a row like the others, so every cell is text as on screen.
    QList<TColuna> colunas;
    for (int c = 0; c < 14; ++c) colunas << TColuna{QString(), TTipoCelula::Texto, 2, c == 0 ? 32.0 : 24.0};
    e.NovaAba(QStringLiteral("DRE"), colunas);
    QVariantList cabecalho;
    for (const QString& t : CabecalhoDRE()) cabecalho << t;
    e.Linha(cabecalho, TEstiloLinha::Grupo);
    for (int i = 0; i < d.Linhas.size(); ++i) {
        QVariantList l;
        for (int c = 0; c < 14; ++c) l << TextoCelulaDRE(d, i, c, exibe);
        const TTipoLinhaDRE t = d.Linhas[i].Tipo;
        // Profit is styled like a group total; accounts and blank lines are plain data.
        e.Linha(l, t == TTipoLinhaDRE::Total || t == TTipoLinhaDRE::Lucro ? TEstiloLinha::Total
                   : t == TTipoLinhaDRE::Titulo                           ? TEstiloLinha::Grupo
                                                                          : TEstiloLinha::Dados);
    }
    e.Salvar();
}

// ---- cash flow ----

QList<TDiaFluxoCaixa> doFluxoCaixa(const QDate& aData) {
    // Any day of the month will do: 15/02/2024 gives 01/02 as the start and 01/03 as the exclusive
    // end.
    const QDate ini(aData.year(), aData.month(), 1);
    const QDate fim = ini.addMonths(1);
    // A sale paid by a method with prazo_credito is expected that many days later, less
    // taxa_cartao: 100 on 10/03 with 30 days and 3% counts as 97 on 09/04. The search therefore
    // starts earlier than the month by the company's longest term, and the join with the days
    // drops what falls outside. Methods with b_fiado and no term are left out.
    TQuery q;
    // Each source is grouped once over the month and joined to the series of its days.
    q.SetSQL(QStringLiteral(
            "WITH dias AS (SELECT CAST(generate_series(CAST(:ini AS date), CAST(:fim AS date) - 1, interval '1 day') "
            "AS date) AS dia), "
            "vendas AS (SELECT CASE WHEN COALESCE(f.prazo_credito, 0) > 0 THEN CAST(ci.data AS date) + f.prazo_credito "
            "ELSE CAST(ci.data AS date) END AS dia, COALESCE(f.prazo_credito, 0) > 0 AS previsto, "
            "SUM(ci.valor - ci.valor * COALESCE(f.taxa_cartao, 0) / 100) AS valor FROM caixaitem ci "
            "INNER JOIN venda v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa "
            "INNER JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa "
            "WHERE ci.id_empresa = :emp AND ci.classificacao = 'V' AND v.sit_001 = 1 "
            "AND (COALESCE(f.prazo_credito, 0) > 0 OR NOT COALESCE(f.b_fiado, false)) "
            "AND ci.data >= CAST(:ini AS date) - (SELECT COALESCE(MAX(prazo_credito), 0) FROM formapgto "
            "WHERE emp_001 = :emp) AND ci.data < CAST(:fim AS date) GROUP BY 1, 2), "
            "pagos AS (SELECT CAST(data_pagamento AS date) AS dia, SUM(valor_pago) AS valor FROM cpagar "
            "WHERE id_empresa = :emp AND id_situacao IN (4, 7) AND data_pagamento >= :ini AND data_pagamento < :fim "
            "GROUP BY 1), "
            "previstos AS (SELECT CAST(data_vencimento AS date) AS dia, SUM(valor - COALESCE(valor_pago, 0)) AS valor "
            "FROM cpagar WHERE id_empresa = :emp AND id_situacao = 4 AND data_vencimento >= :ini "
            "AND data_vencimento < :fim GROUP BY 1), "
            "sangrias AS (SELECT CAST(data AS date) AS dia, SUM(valor) AS valor FROM caixaitem WHERE id_empresa = :emp "
            "AND classificacao = 'R' AND tipo_movimento = 'S' AND data >= :ini AND data < :fim GROUP BY 1) "
            "SELECT CAST(EXTRACT(DAY FROM d.dia) AS integer), COALESCE(pc.valor, 0), COALESCE(cr.valor, 0), "
            "COALESCE(pg.valor, 0), COALESCE(pv.valor, 0), COALESCE(sg.valor, 0) FROM dias d "
            "LEFT JOIN vendas pc ON pc.dia = d.dia AND pc.previsto "
            "LEFT JOIN vendas cr ON cr.dia = d.dia AND NOT cr.previsto "
            "LEFT JOIN pagos pg ON pg.dia = d.dia LEFT JOIN previstos pv ON pv.dia = d.dia "
            "LEFT JOIN sangrias sg ON sg.dia = d.dia ORDER BY d.dia"));
    q.SetParam(QStringLiteral("ini"), ini);
    q.SetParam(QStringLiteral("fim"), fim);
    q.SetParam(QStringLiteral("emp"), EmpresaLogada());
    q.Open();
    QList<TDiaFluxoCaixa> r;
    // Every day of the month has a row, with zeros where nothing happened.
    for (q.First(); !q.Eof(); q.Next()) {
        TDiaFluxoCaixa d;
        d.Dia = q.Fields(0).AsInteger();
        d.PrevisaoCredito = q.Fields(1).AsFloat();
        d.Credito = q.Fields(2).AsFloat();
        // A payable in situation 4 can appear in both debit columns: with 40 paid out of 100, the
        // 40 falls on the payment day and the remaining 60 on the due day.
        d.EfetivadoDebito = q.Fields(3).AsFloat();
        d.PrevisaoDebito = q.Fields(4).AsFloat();
        d.Sangrias = q.Fields(5).AsFloat();
        // Each day stands alone, with nothing carried over from the day before. The sum is made in
        // whole cents: 97 + 50 - 40 - 60 - 10 gives 37.
        d.Saldo = MoneyFromCents(MoneyCents(d.PrevisaoCredito) + MoneyCents(d.Credito) - MoneyCents(d.EfetivadoDebito) -
                                 MoneyCents(d.PrevisaoDebito) - MoneyCents(d.Sangrias));
        r << d;
    }
    return r;
}

// The order is that of the values in ExportaFluxoCaixa, after the day.
QStringList CabecalhoFluxoCaixa() {
    return {QStringLiteral("Dia"),
            QStringLiteral("Previsão de Créditos"),
            QStringLiteral("Vendas do Dia"),
            QStringLiteral("Débitos Efetivados"),
            QStringLiteral("Previsão de Débitos"),
            QStringLiteral("Sangrias do Dia"),
            QStringLiteral("Saldo do Dia")};
}

void ExportaFluxoCaixa(const QList<TDiaFluxoCaixa>& dias, const QString& caminho) {
    using namespace Planilha;
    TEscritor e(caminho);
    const QStringList t = CabecalhoFluxoCaixa();
    QList<TColuna> colunas{{t[0], TTipoCelula::Texto}};
    for (int i = 1; i < t.size(); ++i) colunas << TColuna{t[i], TTipoCelula::Moeda};
    e.NovaAba(QStringLiteral("Fluxo de Caixa"), colunas);
    double soma[6] = {};
    for (const TDiaFluxoCaixa& d : dias) {
        const double v[6] = {d.PrevisaoCredito, d.Credito, d.EfetivadoDebito, d.PrevisaoDebito, d.Sangrias, d.Saldo};
        // The day is text padded to two digits, 7 as "07", to suit the first column's type.
        QVariantList l{QStringLiteral("%1").arg(d.Dia, 2, 10, QLatin1Char('0'))};
        for (int i = 0; i < 6; ++i) {
            l << v[i];
            soma[i] += v[i];
        }
        e.Linha(l);
    }
    // The grid's footer sums every column but the payments made.
    QVariantList total{QVariant()};
    // Index 2 is EfetivadoDebito, since the day is not among the six sums. The empty cell keeps
    // the later totals under their own columns.
    for (int i = 0; i < 6; ++i) total << (i == 2 ? QVariant() : QVariant(soma[i]));
    e.Linha(total, TEstiloLinha::Total);
    e.Salvar();
}

}  // namespace zunfo
