// links: zunfo_reports zunfo_ui
// The sales charts over a busy year (bench/BenchAnoVendas.h: 100,000 sales, 500,000 lines over
// 300 products; here one register a day, every finished sale received in cash or by card,
// every tenth sale a delivery of one of 2,000 customers in 40 neighbourhoods):
//   - the revenue dashboard's "Filtrar Dados" for the whole year (five indicators, accumulated
//     months, payment methods, top 20 products, top 20 neighbourhoods: one statement);
//   - analysis 0 of the sales chart (best-selling products of settled sales) for the year.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// scripts/test with ZUNFO_BENCHMARKS=1 runs it against its own database. It replaces the rows
// of venda, vendaitem, materiais, clientes, formapgto and caixaitem of company 1 and its
// registers 1000 to 1365, so never point it at a store's database.
#include "BenchAnoVendas.h"
#include "reports/uGraficosVendas.h"

using namespace zunfo;

namespace {

constexpr const char* kPrograma = "bench_graficos_vendas";

bool Semeia() {
    if (!bench::SemeiaAnoDeVendas(kPrograma, 300)) return false;
    const QStringList sql = {
        QStringLiteral("delete from caixaitem where id_empresa = 1"),
        QStringLiteral("delete from formapgto where emp_001 = 1"),
        QStringLiteral("delete from clientes where emp_001 = 1"),
        QStringLiteral("insert into formapgto (for_001, emp_001, for_002, sfi_codigo, taxa_cartao) values "
                       "(1, 1, 'DINHEIRO', 1, 0), (2, 1, 'CARTÃO DE CRÉDITO', 3, 3.5)"),
        QStringLiteral("insert into clientes (cli_001, emp_001, cli_002, cep_003) select i, 1, 'CLIENTE ' || i, "
                       "'BAIRRO ' || (i % 40) from generate_series(1, 2000) i"),
        QStringLiteral("insert into caixa (id_caixa, id_empresa, id_situacao, data_abertura, id_usuario, periodo_abertura) "
                       "select 1000 + d, 1, 1, date '2026-01-01' + d + time '08:00', 1, d % 4 "
                       "from generate_series(0, 365) d on conflict do nothing"),
        QStringLiteral("update venda set id_caixa_abertura = 1000 + (ven_004::date - date '2026-01-01'), ven_008 = "
                       "case when ven_001 % 10 = 0 then 6 else 0 end, nro_pessoas = 1 + ven_001 % 4, "
                       "ven_024 = case when ven_001 % 10 = 0 then 'D' else 'B' end, "
                       "cli_001 = case when ven_001 % 10 = 0 then 1 + ven_001 % 2000 end, "
                       "b_taxa_entrega = ven_001 % 20 = 0 where emp_001 = 1"),
        QStringLiteral("update vendaitem set valor_custo = ite_005 * 0.35 where emp_001 = 1"),
        QStringLiteral("insert into caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao, "
                       "id_formapgto, id_venda) select 1, id_caixa_abertura, ven_001, 'E', ven_009, ven_004 + interval "
                       "'40 minutes', 'V', 1 + ven_001 % 2, ven_001 from venda where emp_001 = 1 and sit_001 = 1"),
        // Hint bits set now rather than by the first timed scan.
        QStringLiteral("vacuum analyze venda"),
        QStringLiteral("vacuum analyze vendaitem"),
        QStringLiteral("vacuum analyze caixaitem"),
        QStringLiteral("vacuum analyze clientes"),
        QStringLiteral("analyze formapgto"),
        QStringLiteral("analyze materiais"),
        QStringLiteral("analyze caixa"),
    };
    for (const QString& s : sql)
        if (!bench::ExecutaBench(kPrograma, s)) return false;
    return true;
}

void BM_ResumoFaturamentoAno(benchmark::State& state) {
    reports::TFiltroResumo f;
    f.inicio = QDate(2026, 1, 1);
    f.fim = QDate(2026, 12, 31);
    int pedidos = 0, pontos = 0;
    for (auto _ : state) {
        const reports::TPainelResumo p = reports::TResumoFaturamento::Painel(f);
        pedidos = p.indicadores.pedidos;
        pontos = p.meses.size() + p.formas.size() + p.produtos.size() + p.bairros.size();
    }
    state.counters["pedidos"] = pedidos;
    state.counters["pontos"] = pontos;
}
BENCHMARK(BM_ResumoFaturamentoAno)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProdutosMaisVendidosAno(benchmark::State& state) {
    reports::TFiltroGraficoVendas f;
    f.analise = 0;
    f.inicio = QDate(2026, 1, 1);
    f.fim = QDate(2026, 12, 31);
    int fatias = 0;
    for (auto _ : state) fatias = reports::TGraficoVendasAnalise::Pontos(f).size();
    state.counters["fatias"] = fatias;
}
BENCHMARK(BM_ProdutosMaisVendidosAno)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PisoLinhasDoAno(benchmark::State& state) { bench::MedePisoLinhasDoAno(state); }
BENCHMARK(BM_PisoLinhasDoAno)->Unit(benchmark::kMillisecond)->UseRealTime();

void Limpa() {
    bench::ExecutaBench(kPrograma, QStringLiteral("delete from caixaitem where id_empresa = 1"));
    bench::ExecutaBench(kPrograma, QStringLiteral("delete from clientes where emp_001 = 1"));
}

}  // namespace

int main(int argc, char** argv) { return bench::ExecutaBenchRelatorios(argc, argv, kPrograma, Semeia, Limpa); }
