// links: zunfo_cash zunfo_reports
// The income statement of a year and the daily cash flow of a month over a busy restaurant's
// year: 100,000 sales with 500,000 lines through 2026 (half the products resold, half made in
// the kitchen), a cash entry per sale over three payment methods, 5,000 payables over twenty
// accounts in four income-statement groups and a withdrawal a day. Targets: the statement
// under 1 s, the month's cash flow under 0.3 s, from the query to the model of numbers.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// scripts/test with ZUNFO_BENCHMARKS=1 runs it against its own database. It replaces the rows
// of venda, vendaitem, materiais, caixa, caixaitem, cpagar, conta, conta_dre and formapgto of
// company 1, so never point it at a store's database.
#include "BenchAnoVendas.h"

#include "cash/uRelatorioDRE.h"
#include "core/uPostagemSessao.h"

using namespace zunfo;

namespace {

constexpr const char* kPrograma = "bench_financeiro";

bool Semeia() {
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{1, 1}; });
    if (!bench::SemeiaAnoDeVendas(kPrograma, 200, "ite_005 * 0.35")) return false;
    const QStringList sql = {
        QStringLiteral("delete from caixaitem where id_empresa = 1"),
        QStringLiteral("delete from caixa where id_empresa = 1"),
        QStringLiteral("delete from cpagar where id_empresa = 1"),
        QStringLiteral("delete from conta where id_empresa = 1"),
        QStringLiteral("delete from conta_dre"),
        QStringLiteral("delete from formapgto where emp_001 = 1"),
        QStringLiteral("delete from fornecedor where id_empresa = 1"),
        QStringLiteral("insert into fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, tipo_pessoa) "
                       "values (1, 'DISTRIBUIDORA', 'DISTRIBUIDORA LTDA', 1, 'J')"),
        QStringLiteral("update materiais set tipo_producao = case when mat_001 % 2 = 0 then 'T' else 'P' end "
                       "where emp_001 = 1"),
        QStringLiteral("analyze materiais"),
        QStringLiteral("insert into conta_dre (id, descricao, tipo_conta, ordem, deducoes) values "
                       "(1, 'Deduções', 'D', 1, 1), (2, 'Despesas Fixas', 'D', 2, 0), (3, 'Despesas Variáveis', 'D', 3, 0), "
                       "(4, 'Despesas Financeiras', 'D', 4, 0)"),
        QStringLiteral("insert into conta (id_conta, id_empresa, descricao, codigo_conta, nivel, id_pai, tipo_conta, "
                       "id_grupo_dre, id_situacao) select 100 + i, 1, 'CONTA ' || i, '2.9.' || lpad(i::text, 2, '0'), 3, 0, "
                       "'D', 1 + i % 4, 4 from generate_series(1, 20) i"),
        QStringLiteral("insert into formapgto (for_001, emp_001, for_002, sfi_codigo, sit_001, prazo_credito, taxa_cartao) "
                       "values (1, 1, 'DINHEIRO', 1, 4, 0, 0), (2, 1, 'DEBITO', 4, 4, 1, 2), (3, 1, 'CREDITO', 3, 4, 30, 3.5)"),
        QStringLiteral("insert into caixa (id_caixa, id_empresa, id_situacao, data_abertura) "
                       "select d, 1, 7, timestamp '2026-01-01' + (d - 1) * interval '1 day' from generate_series(1, 365) d"),
        QStringLiteral("insert into caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, id_formapgto, "
                       "id_venda, classificacao) select 1, 1 + (ven_004::date - date '2026-01-01'), "
                       "row_number() over (partition by ven_004::date order by ven_001), 'E', ven_009, ven_004, "
                       "1 + ven_001 % 3, ven_001, 'V' from venda where emp_001 = 1"),
        QStringLiteral("insert into caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao) "
                       "select 1, d, 100000, 'S', 150, timestamp '2026-01-01 22:00' + (d - 1) * interval '1 day', 'R' "
                       "from generate_series(1, 365) d"),
        QStringLiteral("insert into cpagar (id_empresa, id_fornecedor, data, id_conta, nota, valor_nota, valor, data_vencimento, documento, "
                       "especie, id_situacao, valor_pago, data_pagamento) select 1, 1, "
                       "timestamp '2026-01-01' + (i % 365) * interval '1 day', 101 + i % 20, i, 50 + i % 400, 50 + i % 400, "
                       "timestamp '2026-01-01' + ((i % 365) + 15) * interval '1 day', i || '/1', 0, "
                       "case when i % 10 = 0 then 2 when i % 3 = 0 then 7 else 4 end, "
                       "case when i % 3 = 0 then 50 + i % 400 else 0 end, "
                       "case when i % 3 = 0 then timestamp '2026-01-01' + ((i % 365) + 10) * interval '1 day' end "
                       "from generate_series(1, 5000) i"),
        // The sales another benchmark deleted before this seed would otherwise be scanned too.
        QStringLiteral("vacuum analyze venda"),
        QStringLiteral("vacuum analyze vendaitem"),
        QStringLiteral("vacuum analyze caixaitem"),
        QStringLiteral("vacuum analyze cpagar"),
    };
    for (const QString& s : sql)
        if (!bench::ExecutaBench(kPrograma, s)) return false;
    return true;
}

void BM_DREAno(benchmark::State& state) {
    TFiltroDRE f;
    f.Ano = 2026;
    int linhas = 0;
    for (auto _ : state) {
        const TDRE d = MontaDRE(doConsultaDRE(f));
        linhas = int(d.Linhas.size());
        benchmark::DoNotOptimize(d.ReceitaAno());
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_DREAno)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PisoLinhasDoAno(benchmark::State& state) { bench::MedePisoLinhasDoAno(state); }
BENCHMARK(BM_PisoLinhasDoAno)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FluxoCaixaMes(benchmark::State& state) {
    int dias = 0;
    for (auto _ : state) {
        const QList<TDiaFluxoCaixa> d = doFluxoCaixa(QDate(2026, 6, 1));
        dias = int(d.size());
        benchmark::DoNotOptimize(d.constData());
    }
    state.counters["dias"] = dias;
}
BENCHMARK(BM_FluxoCaixaMes)->Unit(benchmark::kMillisecond)->UseRealTime();

void Limpa() {
    for (const char* t : {"caixaitem", "caixa", "cpagar", "conta", "fornecedor"})
        bench::ExecutaBench(kPrograma, QStringLiteral("delete from %1 where id_empresa = 1").arg(QLatin1String(t)));
    bench::ExecutaBench(kPrograma, QStringLiteral("delete from formapgto where emp_001 = 1"));
}

}  // namespace

int main(int argc, char** argv) { return bench::ExecutaBenchRelatorios(argc, argv, kPrograma, Semeia, Limpa); }
