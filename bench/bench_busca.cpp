// links: zunfo_ui
// The single-table search and the record lookup over 20 000 customers: the time until the
// grid holds its first 50 rows, for the first listing (limit 10000 and 1000) and for a search
// that matches every row (no limit). The target is under 50 ms for the first 50 rows of a
// search; the counter "ms_50_linhas" reports it. The lookup dialog itself is measured too, from
// its creation (or from the second typed character) until its grid holds 50 rows.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// scripts/bench gives them; by hand, against a copy of the program's database:
//   createdb -h 127.0.0.1 -p 54329 -U postgres -T ZUNFO zunfo_bench
//   ZUNFO_BENCH_PGPORT=54329 ZUNFO_BENCH_PGDATABASE=zunfo_bench build/bin/bench_busca
// Its rows belong to company 990 and are removed at the end.
#include "core/uMainDatabase.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uConsultaBusca.h"
#include "ui/uGrade.h"
#include "ui/uModeloGrade.h"
#include "ui/uQueryTela.h"

#include <QApplication>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace zunfo;
using namespace zunfo::ui;

namespace {

constexpr int kEmpresa = 990;
constexpr int kLinhas = 20000;
const char* const kSelect =
    " SELECT cli_001, emp_001, cli_002, cli_012, cli_013, cidade_desc, limite_credito FROM clientes";

bool exec(const QString& sql) {
    QSqlQuery q(MainDatabase());
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "bench_busca: %s\n  %s\n", qPrintable(q.lastError().text()), qPrintable(sql));
    return false;
}

void limpa() { exec(QStringLiteral("DELETE FROM clientes WHERE emp_001 = %1").arg(kEmpresa)); }

bool prepara() {
    limpa();
    return exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_012, cli_013, cidade_desc, limite_credito) "
                               "SELECT g, %1, 'CLIENTE ' || lpad(g::text, 5, '0') || ' SILVA', '(11) 9' || lpad(g::text, 8, '0'), "
                               "NULL, 'SÃO PAULO', (g %% 7) * 100 FROM generate_series(1, %2) g")
                    .arg(kEmpresa)
                    .arg(kLinhas)
                    .replace(QStringLiteral("%%"), QStringLiteral("%"))) &&
           exec(QStringLiteral("ANALYZE clientes"));
}

// Opens the list (untimed when `pesquisa` is given), then opens it or searches it and hands
// the first rows to a grid model: the time until the model holds 50.
void mede(benchmark::State& state, int limite, const QString& pesquisa) {
    const QString filtro = QStringLiteral("emp_001 = %1").arg(kEmpresa);
    double total = 0;
    long vezes = 0;
    for (auto _ : state) {
        TQueryTela query;
        query.LeituraParcial = true;  // as the search screens read
        TConsultaBusca busca(query, limite);
        TModeloGrade modelo;
        modelo.SetQuery(&query);
        QElapsedTimer relogio;
        try {
            if (!pesquisa.isEmpty()) {
                state.PauseTiming();
                busca.Monta(QString::fromLatin1(kSelect), filtro);
                state.ResumeTiming();
                relogio.start();
                busca.Pesquisa(QStringLiteral("cli_002"), pesquisa);
            } else {
                relogio.start();
                busca.Monta(QString::fromLatin1(kSelect), filtro);
            }
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        if (modelo.rowCount() < TModeloGrade::kBloco) {
            state.SkipWithError("the grid got fewer than 50 rows");
            break;
        }
        total += relogio.nsecsElapsed() / 1e6;
        ++vezes;
        benchmark::DoNotOptimize(modelo.data(modelo.index(49, 2)));
    }
    if (vezes > 0) state.counters["ms_50_linhas"] = total / vezes;
}

void BM_ConsultaTabelaUnica_Listagem(benchmark::State& state) { mede(state, 10000, QString()); }
// every one of the 20 000 rows matches: the search has no limit
void BM_ConsultaTabelaUnica_PesquisaSemLimite(benchmark::State& state) { mede(state, 10000, QStringLiteral("silva")); }
void BM_BuscaRegistro_Abertura(benchmark::State& state) { mede(state, 1000, QString()); }
void BM_BuscaRegistro_DoisCaracteres(benchmark::State& state) { mede(state, 1000, QStringLiteral("cl")); }

// The dialog as a caller opens it, then the second character typed into its search box.
void mededialogo(benchmark::State& state, bool pesquisa) {
    double total = 0;
    long vezes = 0;
    const QString filtro = QStringLiteral("emp_001 = %1").arg(kEmpresa);
    for (auto _ : state) {
        QElapsedTimer relogio;
        if (pesquisa) state.PauseTiming();
        relogio.start();
        std::unique_ptr<TfrmBuscaRegistro> f;
        try {
            f = std::make_unique<TfrmBuscaRegistro>(nullptr, QString::fromLatin1(kSelect), QList<int>{0, 2, 3, 6},
                                                    QStringList{"Código", "Nome", "Telefone", "Limite"}, 0, 1, filtro,
                                                    0, 0, false);
            f->FTabela = QStringLiteral("cliente");
            if (pesquisa) {
                f->edBusca->setText(QStringLiteral("c"));
                state.ResumeTiming();
                relogio.start();
                f->edBusca->setText(QStringLiteral("cl"));
            }
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        if (f->cxGrid1->Modelo()->rowCount() < TModeloGrade::kBloco) {
            state.SkipWithError("the lookup's grid got fewer than 50 rows");
            break;
        }
        total += relogio.nsecsElapsed() / 1e6;
        ++vezes;
        benchmark::DoNotOptimize(f->cxGrid1->Modelo()->data(f->cxGrid1->Modelo()->index(49, 0), Qt::BackgroundRole));
    }
    if (vezes > 0) state.counters["ms_50_linhas"] = total / vezes;
}

void BM_BuscaRegistro_DialogoAbertura(benchmark::State& state) { mededialogo(state, false); }
void BM_BuscaRegistro_DialogoDoisCaracteres(benchmark::State& state) { mededialogo(state, true); }

BENCHMARK(BM_ConsultaTabelaUnica_Listagem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaTabelaUnica_PesquisaSemLimite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaRegistro_Abertura)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaRegistro_DoisCaracteres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaRegistro_DialogoAbertura)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaRegistro_DialogoDoisCaracteres)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // the lookup is a dialog: without a display it runs offscreen
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QString::fromLatin1(kMainDatabaseName));
    db.setHostName(qEnvironmentVariable("ZUNFO_BENCH_PGHOST", QStringLiteral("127.0.0.1")));
    db.setPort(qEnvironmentVariableIntValue("ZUNFO_BENCH_PGPORT"));
    db.setDatabaseName(qEnvironmentVariable("ZUNFO_BENCH_PGDATABASE"));
    db.setUserName(qEnvironmentVariable("ZUNFO_BENCH_PGUSER", QStringLiteral("postgres")));
    db.setPassword(qEnvironmentVariable("ZUNFO_BENCH_PGPASSWORD"));
    if (!db.open()) {
        std::fprintf(stderr, "bench_busca: no database: %s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    if (!prepara()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
