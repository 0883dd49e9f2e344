// links: zunfo_report
// A 10,000-row report from the database to PDF: two group levels with their sums, report
// sums, page header and page footer with "Página [PAGE#] / [TOTALPAGES#]". Reports the time
// of one report (query, layout, PDF) and the peak memory of the process.
//
// It needs a PostgreSQL database, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// scripts/test with ZUNFO_BENCHMARKS=1 runs it against its own server. It writes the table
// bench_relatorio and drops it at the end.
#include "BenchBanco.h"
#include "platform/report/uRelatorio.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace zunfo;

namespace {

// Renders a grouped sales report from a generated table to PDF and records its time, page count,
// file size and peak memory. The template below holds both the query and the layout, and its
// column names must match the table that main() creates. The query sorts by category, group and id
// so that the rows of a group arrive together, as the group headers and sums need. With 8
// categories and 5 groups there are 40 combinations of 250 rows each, so 40 group totals and 8
// category totals. The minimum of 0 filters out nothing, as the smallest total is 5.00.
const char* const kModelo = R"(<relatorio versao="1" nome="Vendas por categoria e produto">
  <pagina formato="A4" margens="10 10 10 10"/>
  <dados nome="v"><sql>select categoria, grupo, produto, dia, qtde, round(total / qtde, 2) as unitario, total
                       from bench_relatorio
                       where total >= :minimo order by categoria, grupo, id</sql>
    <parametro nome="minimo" valor="0" tipo="numero"/></dados>
  <cabecalho-pagina altura="9">
    <texto largura="120" negrito="sim" tamanho="11">VENDAS POR CATEGORIA E GRUPO</texto>
    <texto x="120" largura="70" alinhamento="direita">Emitido em [Date] [Time]</texto>
    <linha y="7" largura="190"/>
  </cabecalho-pagina>
  <mestre dados="v">
    <cabecalho altura="5">
      <texto largura="70" negrito="sim">Produto</texto><texto x="75" largura="25" negrito="sim">Data</texto>
      <texto x="105" largura="25" negrito="sim" alinhamento="direita">Qtde</texto>
      <texto x="135" largura="25" negrito="sim" alinhamento="direita">Unitário</texto>
      <texto x="165" largura="25" negrito="sim" alinhamento="direita">Total</texto>
    </cabecalho>
    <grupo campo="v.categoria">
      <cabecalho altura="6"><texto y="1" largura="190" negrito="sim">Categoria: [v.categoria]</texto></cabecalho>
      <grupo campo="v.grupo">
        <cabecalho altura="5"><texto x="3" largura="180" italico="sim">Grupo: [v.grupo]</texto></cabecalho>
        <rodape altura="5"><texto x="3" largura="90">Total do grupo [v.grupo]</texto>
          <agregado x="105" largura="25" funcao="soma" campo="v.qtde" formato="#0.000"/>
          <agregado x="165" largura="25" funcao="soma" campo="v.total" formato="##,##0.00"/></rodape>
      </grupo>
      <rodape altura="6"><texto largura="90" negrito="sim">Total da categoria [v.categoria]</texto>
        <agregado x="105" largura="25" funcao="soma" campo="v.qtde" formato="#0.000" negrito="sim"/>
        <agregado x="165" largura="25" funcao="soma" campo="v.total" formato="R$ ##,##0.00" negrito="sim"/></rodape>
    </grupo>
    <registro altura="4.5" zebra="#F0F0F0">
      <texto largura="70">[v.produto]</texto><texto x="75" largura="25" formato="dd/mm/yyyy">[v.dia]</texto>
      <texto x="105" largura="25" alinhamento="direita" formato="#0.000">[v.qtde]</texto>
      <texto x="135" largura="25" alinhamento="direita" formato="##,##0.00">[v.unitario]</texto>
      <texto x="165" largura="25" alinhamento="direita" formato="##,##0.00">[v.total]</texto>
    </registro>
  </mestre>
  <resumo altura="8"><texto y="2" largura="90" negrito="sim">TOTAL GERAL</texto>
    <agregado x="90" y="2" largura="40" funcao="contagem" dados="v" formato="#,##0"/>
    <agregado x="165" y="2" largura="25" funcao="soma" campo="v.total" formato="##,##0.00" negrito="sim"/></resumo>
  <rodape-pagina altura="6">
    <texto y="1" largura="190" alinhamento="centro">Página [PAGE#] / [TOTALPAGES#]</texto>
  </rodape-pagina>
</relatorio>)";

// Works on the main connection, so the database must be opened first. A failure is printed to
// stderr and returned, which lets main() stop before timing an incomplete table.
bool Exec(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(QString::fromLatin1(kMainDatabaseName)));
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "bench_relatorio: %s\n", qPrintable(q.lastError().text()));
    return false;
}

// Each pass goes from the template text to a finished file, so parsing, query, layout and PDF
// writing are all inside the measured time.
void BM_Relatorio10000LinhasParaPdf(benchmark::State& state) {
    // The folder and the PDF in it vanish when this function returns, so the file size has to be
    // read before then.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    int paginas = 0;
    for (auto _ : state) {
        // A new report object per pass, so nothing prepared by the previous one is reused.
        Relatorio::TRelatorio r;
        r.CarregarBytes(kModelo, QStringLiteral("bench"));
        // The connection is set before Preparar(), which needs it for the query in the template;
        // the export then works on the prepared pages.
        r.SetConexao(QSqlDatabase::database(QString::fromLatin1(kMainDatabaseName)));
        r.Preparar();
        r.ExportarPdf(pdf);
        paginas = r.Paginas();
    }
    // The peak covers the whole process since it started, not one report, and it never goes down.
    // Linux gives ru_maxrss in KiB, so 204800 shows as 200 MB.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["paginas"] = paginas;
    state.counters["pico_MB"] = double(uso.ru_maxrss) / 1024.0;
    state.counters["pdf_KB"] = double(QFile(pdf).size()) / 1024.0;
}
// Wall-clock time is used because the server's work happens in another process and would be absent
// from this one's CPU time.
BENCHMARK(BM_Relatorio10000LinhasParaPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is built, since that is when Qt picks its platform
    // plugin. It lets the report run without a display, and a value already in the environment
    // wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_relatorio")) return 1;
    // Dropping first clears a table left by an interrupted run, and the || chain gives up at the
    // first failure. Row 1 is Categoria 1, Grupo 1, 2 May 2024, quantity 1.5 and total 6.37, which
    // the template's query turns into a unit price of 4.25. Quantities run from 1 to 2.5 and are
    // never zero, so that division always works.
    if (!Exec(QStringLiteral("drop table if exists bench_relatorio")) ||
        !Exec(QStringLiteral("create table bench_relatorio (id integer primary key, categoria text, grupo text, "
                             "produto text, dia date, qtde numeric(18,4), total numeric(18,4))")) ||
        !Exec(QStringLiteral("insert into bench_relatorio select i, 'Categoria ' || (i % 8), 'Grupo ' || (i % 5), "
                             "'Produto número ' || i || ' com nome de tamanho comum', date '2024-05-01' + (i % 31), "
                             "1 + (i % 4) * 0.5, round((5 + (i % 97) * 1.37)::numeric, 2) "
                             "from generate_series(1, 10000) i")))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Exec(QStringLiteral("drop table bench_relatorio"));
    return 0;
}
