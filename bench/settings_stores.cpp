// links: zunfo_core
// Cost of one settings read or write and one log line. Screens read dozens of settings while
// they are created and no read is cached, so each must stay a fraction of a millisecond on a
// full file (300 keys, a few hundred rows).
#include "core/Helper.Log.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

// About 30 sections of 10 keys, as a station's Config.ini grows.
void writeConfigIni() {
    QByteArray ini;
    for (int s = 0; s < 30; ++s) {
        ini += "[SECAO_" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 10; ++k) ini += "CHAVE_" + QByteArray::number(k) + "=valor de exemplo " + QByteArray::number(k) + "\r\n";
    }
    QFile f(TConfigIni::ArquivoConfig());
    f.open(QIODevice::WriteOnly);
    f.write(ini);
}

QString writeConfiguracaoXml(int rows) {
    const QString path = Paths::InProgramFolder("CONF/CONFIGURACAO.XML");
    for (int i = 0; i < rows; ++i) GravaBooleanXML(QStringLiteral("CK_OPCAO_%1").arg(i), i % 2 == 0, path);
    return path;
}

void BM_LeString(benchmark::State& state) {
    writeConfigIni();
    for (auto _ : state) benchmark::DoNotOptimize(TConfigIni::LeString("SECAO_29", "CHAVE_9", ""));
}
BENCHMARK(BM_LeString);

void BM_GravaString(benchmark::State& state) {
    writeConfigIni();
    int i = 0;
    for (auto _ : state) TConfigIni::GravaInteger("SECAO_15", "CONTADOR", ++i);
}
BENCHMARK(BM_GravaString);

void BM_LerBooleanXML(benchmark::State& state) {
    const QString path = writeConfiguracaoXml(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(LerBooleanXML(QStringLiteral("CK_OPCAO_%1").arg(state.range(0) - 1), path));
}
BENCHMARK(BM_LerBooleanXML)->Arg(50)->Arg(200);

void BM_GravaLog(benchmark::State& state) {
    const QString pasta = Helper::Log::THelperLog::PastaLog("bench");
    QDir().mkpath(pasta);
    for (int i = 0; i < 50; ++i) {  // a week of hourly files
        QFile f(pasta + QStringLiteral("/antigo_%1.txt").arg(i));
        f.open(QIODevice::WriteOnly);
    }
    for (auto _ : state)
        Helper::Log::THelperLog::doGravaLog("bench.txt", "bench", "SELECT * FROM venda WHERE ven_001 = 1", true);
}
BENCHMARK(BM_GravaLog);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("ZUNFO_HOME", home.path().toUtf8());
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
