// links: zunfo_reports zunfo_ui
// Grid reports over a busy year (bench/BenchAnoVendas.h: 100,000 sales, 500,000 lines over 300
// products; here tables and tabs served by 20 waiters in daily shifts), each as the screen
// loads it, every row read:
//   - the revenue ABC curve of the whole year (one row per product with its running share);
//   - the detailed receipts per payment method of June (~8,000 receipts of two methods);
//   - the service fee per waiter and shift day of June, with its split;
//   - the attendant ranking's "Filtrar Dados" for June (lines, amounts, units and tickets).
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// scripts/test with ZUNFO_BENCHMARKS=1 runs it against its own database. It replaces the rows
// of venda, vendaitem, materiais, formapgto and caixaitem of company 1, its registers 1 and 1000 to
// 1365 and the users 9001 to 9020, so never point it at a
// store's database.
#include "BenchAnoVendas.h"
#include "reports/uRankingUsuario.h"
#include "reports/uRelatoriosGrade.h"
#include "reports/uTaxaServicoDetalhada.h"
#include "ui/uQueryTela.h"

using namespace zunfo;

namespace {

constexpr const char* kPrograma = "bench_relatorios_grade";

bool Semeia() {
    if (!bench::SemeiaAnoDeVendas(kPrograma, 300)) return false;
    // Every finished sale received once in cash or by card, 40 minutes after it opened.
    const QStringList sql = {
        QStringLiteral("delete from caixaitem where id_empresa = 1"),
        QStringLiteral("delete from formapgto where emp_001 = 1"),
        QStringLiteral("insert into caixa (id_caixa, id_empresa, id_situacao, data_abertura, id_usuario) values "
                       "(1, 1, 1, '2026-01-01 08:00', 1) on conflict do nothing"),
        QStringLiteral("insert into formapgto (for_001, emp_001, for_002, sfi_codigo, taxa_cartao) values "
                       "(1, 1, 'DINHEIRO', 1, 0), (2, 1, 'CARTÃO DE CRÉDITO', 3, 3.5)"),
        QStringLiteral("insert into caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao, "
                       "id_formapgto, id_venda) select 1, 1, ven_001, 'E', ven_009, ven_004 + interval '40 minutes', 'V', "
                       "1 + ven_001 % 2, ven_001 from venda where emp_001 = 1 and sit_001 = 1"),
        // Tables and tabs of 20 waiters, one shift a day, the fee accepted.
        QStringLiteral("delete from usuarios where usu_001 between 9001 and 9020"),
        QStringLiteral("insert into usuarios (usu_001, usu_002, usu_003, sit_001, b_funcao_garcom) "
                       "select 9000 + i, 'GARCOM ' || i, 'garcom' || i, 4, true from generate_series(1, 20) i"),
        QStringLiteral("insert into caixa (id_caixa, id_empresa, id_situacao, data_abertura, id_usuario) "
                       "select 1000 + d, 1, 2, date '2026-01-01' + d + time '08:00', 1 from generate_series(0, 365) d "
                       "on conflict do nothing"),
        QStringLiteral("update venda set ven_024 = case when ven_001 % 2 = 0 then 'M' else 'C' end, ven_008 = 5, "
                       "valor_couver = 0, id_caixa_abertura = 1000 + (ven_004::date - date '2026-01-01') where emp_001 = 1"),
        QStringLiteral("update vendaitem i set gar_001 = 9001 + (i.ven_001 + i.ite_001) % 20, "
                       "ite_009 = to_char(v.ven_004, 'HH24:MI'), data_cadastro = v.ven_004 from venda v "
                       "where v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 and i.emp_001 = 1"),
        // Hint bits set now rather than by the first timed scan.
        QStringLiteral("vacuum analyze venda"),
        QStringLiteral("vacuum analyze vendaitem"),
        QStringLiteral("vacuum analyze caixaitem"),
        QStringLiteral("analyze caixa"),
    };
    for (const QString& s : sql)
        if (!bench::ExecutaBench(kPrograma, s)) return false;
    return true;
}

void BM_CurvaABCAno(benchmark::State& state) {
    ui::TQueryTela q;
    for (auto _ : state) {
        reports::AbreCurvaABC(q, false, {}, QDate(2026, 1, 1), QDate(2026, 12, 31), QString(), QString(), 1);
        benchmark::DoNotOptimize(q.RecordCount());
    }
    state.counters["linhas"] = q.RecordCount();
}
BENCHMARK(BM_CurvaABCAno)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PisoLinhasDoAno(benchmark::State& state) { bench::MedePisoLinhasDoAno(state); }
BENCHMARK(BM_PisoLinhasDoAno)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecebimentosDetalhadosMes(benchmark::State& state) {
    ui::TQueryTela q;
    for (auto _ : state) {
        reports::AbreRecebimentos(q, false, QDateTime(QDate(2026, 6, 1), QTime(0, 0)),
                                  QDateTime(QDate(2026, 6, 30), QTime(23, 59, 59)), QString(), 0, 1);
        benchmark::DoNotOptimize(q.RecordCount());
    }
    state.counters["linhas"] = q.RecordCount();
}
BENCHMARK(BM_RecebimentosDetalhadosMes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TaxaServicoMes(benchmark::State& state) {
    reports::TFiltroTaxaServico f;
    f.mes = 6;
    f.ano = 2026;
    f.taxa = 0.1;
    reports::TTaxaServicoDetalhada r;
    for (auto _ : state) {
        r.Gera(f);
        benchmark::DoNotOptimize(r.TotalTaxa());
    }
    state.counters["atendentes"] = r.Atendentes().size();
}
BENCHMARK(BM_TaxaServicoMes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RankingMes(benchmark::State& state) {
    reports::TFiltroRanking f;
    f.inicio = QDate(2026, 6, 1);
    f.fim = QDate(2026, 6, 30);
    f.canais = {QStringLiteral("M"), QStringLiteral("C")};
    int usuarios = 0;
    for (auto _ : state) {
        const auto painel = reports::TRankingUsuario::Painel(f);
        usuarios = reports::TRankingUsuario::Ticket(painel.pedidos, painel.valores).size();
    }
    state.counters["usuarios"] = usuarios;
}
BENCHMARK(BM_RankingMes)->Unit(benchmark::kMillisecond)->UseRealTime();

void Limpa() { bench::ExecutaBench(kPrograma, QStringLiteral("delete from caixaitem where id_empresa = 1")); }

}  // namespace

int main(int argc, char** argv) { return bench::ExecutaBenchRelatorios(argc, argv, kPrograma, Semeia, Limpa); }
