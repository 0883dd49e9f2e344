// links: zunfo_fiscal_nfce zunfo_core
// The NFC-e CFOP summary of one month: 10,000 stored documents of 20 items each (three CFOPs),
// every one read from its XML, summed and written to apuracao_cfop in one transaction. Reports
// the time of the whole computation and the peak memory of the process (pico_MB).
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// Its rows use sale 930100, series 930 and July 2031, and are removed at the end.
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "fiscal/nfce/uDmNFCe.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace zunfo;

namespace {

constexpr const char* kPrograma = "bench_apuracao_cfop";
constexpr int kDocumentos = 10000;
// The totals in documento() are literals worked out for 20 items, so a change here needs new
// totals there.
constexpr int kItens = 20;

bool exec(const QString& sql) { return bench::ExecutaBench(kPrograma, sql); }

// A signed-looking NFC-e of 20 items as the station stores it.
QString documento() {
    QString det;
    for (int i = 1; i <= kItens; ++i) {
        // The remainder of i by 3 spreads the items over the CFOPs: of 20 items, 7 get 5102 (1, 4,
        // ... 19), 7 get 5101 (2, 5, ... 20) and 6 get 5405 (3, 6, ... 18).
        const char* cfop = i % 3 == 0 ? "5405" : (i % 3 == 1 ? "5102" : "5101");
        // The first arg() replaces every %1 with the item number, and the second then fills %2
        // with the CFOP. Each item is worth 49.90 + 1.00 freight - 2.00 discount + 0.50 other =
        // 49.40.
        det += QStringLiteral(
                   "<det nItem=\"%1\"><prod><cProd>%1</cProd><cEAN>SEM GTIN</cEAN><xProd>PIZZA MEDIA DE CALABRESA %1</xProd>"
                   "<NCM>19059090</NCM><CFOP>%2</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>49.90</vUnCom>"
                   "<vProd>49.90</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib>"
                   "<vUnTrib>49.90</vUnTrib><vFrete>1.00</vFrete><vDesc>2.00</vDesc><vOutro>0.50</vOutro><indTot>1</indTot></prod>"
                   "<imposto><vTotTrib>5.00</vTotTrib><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>"
                   "<vBC>49.90</vBC><pICMS>18.00</pICMS><vICMS>8.98</vICMS></ICMS00></ICMS>"
                   "<PIS><PISAliq><CST>01</CST><vBC>49.90</vBC><pPIS>1.65</pPIS><vPIS>0.82</vPIS></PISAliq></PIS>"
                   "<COFINS><COFINSAliq><CST>01</CST><vBC>49.90</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>3.79</vCOFINS>"
                   "</COFINSAliq></COFINS></imposto></det>")
                   .arg(i)
                   .arg(QLatin1String(cfop));
    }
    // The items go between the issuer and the totals. The totals agree with them: 20 x 49.90 =
    // 998.00 of products, 20 x 8.98 = 179.60 of ICMS and 20 x 49.40 = 988.00 for the document and
    // its payment.
    return QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe "
                          "Id=\"NFe41310711222333000181659300000000011000000011\" versao=\"4.00\"><ide><cUF>41</cUF>"
                          "<cNF>00000001</cNF><natOp>VENDA</natOp><mod>65</mod><serie>930</serie><nNF>1</nNF>"
                          "<dhEmi>2031-07-15T12:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>4106902</cMunFG>"
                          "<tpImp>4</tpImp><tpEmis>1</tpEmis><cDV>1</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal>"
                          "<indPres>1</indPres><procEmi>0</procEmi><verProc>ZUNFO</verProc></ide><emit><CNPJ>11222333000181</CNPJ>"
                          "<xNome>PIZZARIA BELLA NAPOLI LTDA</xNome><enderEmit><xLgr>RUA XV</xLgr><nro>100</nro>"
                          "<xBairro>CENTRO</xBairro><cMun>4106902</cMun><xMun>CURITIBA</xMun><UF>PR</UF><CEP>80020000</CEP>"
                          "</enderEmit><IE>1234567890</IE><CRT>3</CRT></emit>") +
           det +
           QStringLiteral("<total><ICMSTot><vBC>998.00</vBC><vICMS>179.60</vICMS><vProd>998.00</vProd><vNF>988.00</vNF>"
                          "</ICMSTot></total><transp><modFrete>9</modFrete></transp><pag><detPag><tPag>01</tPag>"
                          "<vPag>988.00</vPag></detPag></pag></infNFe></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb>"
                          "<chNFe>41310711222333000181659300000000011000000011</chNFe><dhRecbto>2031-07-15T12:00:01-03:00"
                          "</dhRecbto><nProt>141310000000001</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"
                          "</xMotivo></infProt></protNFe></nfeProc>");
}

// The summary rows of the month go for every company, since the delete filters by month and year
// alone. A failed delete is printed by exec but does not stop the caller.
void limpa() {
    exec(QStringLiteral("DELETE FROM nfce WHERE venda = 930100"));
    exec(QStringLiteral("DELETE FROM apuracao_cfop WHERE mes = 7 AND ano = 2031"));
}

// Clears first, so rows left by a run that ended early do not mix with the new ones. One statement
// then makes all the documents on the server, and the XML is sent only once. The rows differ in
// number, key, date and status but share the same XML: every tenth is 'Offline' (1,000 of 10,000),
// and g % 31 spreads the dates over July, with g = 30 on the 31st and g = 31 back on the 1st.
bool prepara() {
    limpa();
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("INSERT INTO nfce (id_empresa, venda, serie, numero, situacao, dthr_emissao, ambiente, chave_acesso, "
                             "xml) SELECT 1, 930100, 930, g, CASE WHEN g % 10 = 0 THEN 'Offline' ELSE 'Autorizada' END, "
                             "timestamp '2031-07-01 10:00' + (g % 31) * interval '1 day', 0, 'B' || g, ? "
                             "FROM generate_series(1, ?) g"));
    // The values bind by position: the XML belongs to the first placeholder, in the select list,
    // and the count to the second, in generate_series.
    q.addBindValue(documento());
    q.addBindValue(kDocumentos);
    if (q.exec()) return true;
    std::fprintf(stderr, "%s: %s\n", kPrograma, qPrintable(q.lastQuery()));
    return false;
}

void BM_ApuracaoCFOPNFCeMes(benchmark::State& state) {
    // The station of the company whose documents were stored, as its login leaves it.
    DadosSessao().iEmp = 1;
    // Made outside the loop, so its construction is not part of the measured time.
    TdmNFCeDados estacao(QStringLiteral("bench_apuracao_cfop"));
    for (auto _ : state) estacao.doProcessaApuracaoCFOP(7, 2031, 1);
    QSqlQuery q(MainDatabase());
    // Checks the result outside the timed loop. The aggregate gives one row even when nothing was
    // stored, with a count of 0 and a sum of 0.
    q.exec(QStringLiteral("SELECT count(*), COALESCE(sum(valor), 0) FROM apuracao_cfop WHERE mes = 7 AND ano = 2031 AND "
                          "documento = 'NFC-e' AND status = 1"));
    // The items carry three CFOPs, so three summary rows are expected. A query that failed has no
    // row to step to and is reported the same way.
    if (!q.next() || q.value(0).toInt() != 3) state.SkipWithError("the summary did not store three CFOPs");
    else state.counters["total"] = q.value(1).toDouble();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // Linux gives ru_maxrss in KiB, so 204800 becomes 200. It is the highest value since the
    // process began, so the setup counts towards it as well as the summary.
    state.counters["pico_MB"] = double(uso.ru_maxrss) / 1024.0;
    state.counters["documentos"] = kDocumentos;
}
// One iteration processes the whole month. Real time is used because the process's CPU time would
// leave out the work done in the database server.
BENCHMARK(BM_ApuracaoCFOPNFCeMes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

// The order matters: Qt's SQL drivers need the application object, and prepara() needs the open
// connection. The rows must exist before the benchmark runs and stay until its check has read the
// summary, so limpa() comes after it. When the setup fails, the program ends with 1 and measures
// nothing.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!bench::AbreBancoBench(kPrograma)) return 1;
    if (!prepara()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    limpa();
    benchmark::Shutdown();
    return 0;
}
