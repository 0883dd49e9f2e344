#pragma once
// The report benchmarks' busy year of sales and their timing of one report. A busy year: one counter sale every 315 s through 2026
// (100,000 sales, each with a CF-e, 1 in 50 cancelled) and five lines each (500,000, every tenth
// sale's fifth line cancelled) over `produtos` products. Replaces the rows of venda, vendaitem
// and materiais of company 1, so never point it at a store's database.
#include "BenchBanco.h"
#include "platform/report/uRelatorio.h"
#include "reports/uRelatorioVendas.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace zunfo::bench {

// `custo`: the lines' cost at the sale as an SQL expression over the line (the sale posting
// writes it with the line; an update of every line afterwards would leave the indexes twice
// their size).
inline bool SemeiaAnoDeVendas(const char* programa, int produtos, const char* custo = "0") {
    const QString n = QString::number(produtos);
    const QStringList sql = {
        QStringLiteral("delete from vendaitem where emp_001 = 1"),
        QStringLiteral("delete from venda where emp_001 = 1"),
        QStringLiteral("delete from materiais where emp_001 = 1"),
        QStringLiteral("insert into materiais (mat_001, emp_001, mat_003, mat_004, ncm, cso_codigo, cst_consumidor, "
                       "cfop_consumidor, orm_codigo, cest, pis_codigo_saida, cof_codigo_saida) "
                       "select i, 1, 'PRODUTO ' || i || ' DE NOME COMUM', lpad(i::text, 4, '0'), '19059090', 102, 0, "
                       "'5102', 0, '1700100', '49', '49' from generate_series(1, %1) i").arg(n),
        // As the product import does: a products table never analysed looks like one row.
        QStringLiteral("analyze materiais"),
        QStringLiteral("insert into venda (ven_001, emp_001, sit_001, ven_004, dat_001_1, dat_001_2, ven_007, ven_008, "
                       "ven_009, ven_024, cupom_sat, numero_cupom, ven_037, ven_038, ven_034, valor_fiscal) "
                       "select i, 1, case when i % 50 = 0 then 2 else 1 end, t, t, t + interval '35 minutes', 0, 0, "
                       "5 * (10 + i % 13), 'B', i, i % 1000, t, lpad(i::text, 44, '3'), "
                       "case when i % 50 = 0 then lpad(i::text, 44, '9') end, 0 "
                       "from (select i, timestamp '2026-01-01 00:00' + (i * interval '315 seconds') as t "
                       "      from generate_series(1, 100000) i) s"),
        // Before the lines: the lines' foreign-key check must plan against the real size of
        // the sales, or it may scan them once per line.
        QStringLiteral("analyze venda"),
        QStringLiteral("insert into vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, "
                       "valor_custo) select emp_001, v, l, mat_001, ite_002, ite_003, ite_005, sit_001, %2 from ("
                       "select 1 as emp_001, v, l, 1 + (v * 7 + l) % %1 as mat_001, 1 as ite_002, 10 + v % 13 as ite_003, "
                       "10 + v % 13 as ite_005, case when l = 5 and v % 10 = 0 then 2 else 4 end as sit_001 "
                       "from generate_series(1, 100000) v, generate_series(1, 5) l) s").arg(n, QLatin1String(custo)),
        QStringLiteral("analyze vendaitem"),
    };
    for (const QString& s : sql)
        if (!ExecutaBench(programa, s)) return false;
    return true;
}

// The floor of a report over the year's lines in the same run: every active line of the year's
// finished sales joined to its sale and summed, nothing else (a report that reads those lines
// can hardly go faster on this server at this moment).
inline void MedePisoLinhasDoAno(benchmark::State& state) {
    double soma = 0;
    for (auto _ : state) {
        QSqlQuery q(MainDatabase());
        if (!q.exec(QStringLiteral("select sum(i.ite_005) from venda v join vendaitem i on i.ven_001 = v.ven_001 "
                                   "and i.emp_001 = v.emp_001 where v.emp_001 = 1 and v.sit_001 = 1 and i.sit_001 = 4 "
                                   "and v.ven_004 >= '2026-01-01' and v.ven_004 < '2027-01-01'")) ||
            !q.next()) {
            state.SkipWithError("the floor's statement failed");
            return;
        }
        soma = q.value(0).toDouble();
    }
    state.counters["soma"] = soma;
}

// Runs report `codigo` with the filters from the queries to the PDF in each iteration; counts
// the pages and the time per run of the queries with the layout and of the PDF alone.
inline void MedeRelatorio(benchmark::State& state, int codigo, const reports::TFiltrosRelatorio& f) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    int paginas = 0;
    double preparo = 0, exportacao = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        reports::TExecucaoRelatorio e = reports::ExecutaRelatorio(codigo, f);
        preparo += t.nsecsElapsed() / 1e6;
        if (e.situacao != reports::TExecucaoRelatorio::Pronto) {
            state.SkipWithError("the report did not prepare");
            return;
        }
        t.restart();
        e.relatorio->ExportarPdf(pdf);
        exportacao += t.nsecsElapsed() / 1e6;
        paginas = e.relatorio->Paginas();
    }
    state.counters["paginas"] = paginas;
    state.counters["preparo_ms"] = benchmark::Counter(preparo, benchmark::Counter::kAvgIterations);
    state.counters["pdf_ms"] = benchmark::Counter(exportacao, benchmark::Counter::kAvgIterations);
}

// The main of a report benchmark: the graphical application the layout needs, the database,
// `semeia`, the benchmarks, `limpa` (when given) and the sales taken out again.
inline int ExecutaBenchRelatorios(int argc, char** argv, const char* programa, bool (*semeia)(),
                                  void (*limpa)() = nullptr) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!AbreBancoBench(programa) || !semeia()) return 1;
    // The loaded year's daily summary built once, as the first report after a load would build
    // it; each report then refreshes only the days changed since.
    if (!ExecutaBench(programa, QStringLiteral("select fn_resumo_venda_atualiza(1)")) ||
        !ExecutaBench(programa, QStringLiteral("vacuum analyze resumo_venda_dia")))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (limpa) limpa();
    for (const char* t : {"encerravendaitem", "encerravenda", "vendaitem", "venda"})
        ExecutaBench(programa, QStringLiteral("delete from %1 where emp_001 = 1").arg(QLatin1String(t)));
    return 0;
}

}  // namespace zunfo::bench
