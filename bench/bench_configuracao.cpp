// links: zunfo_admin zunfo_core
// The settings screen's loader and saver over the whole catalogue and its four stores: a
// station's Config.ini, a settings file of 400 rows, the company row and config_mobile. Each
// must stay under 300 ms; the settings file is read once and written once per save.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// The company it writes uses key 900000 and is removed at the end, as is a config_mobile row
// it had to create.
#include "admin/uCatalogoConfiguracao.h"
#include "admin/uConfiguracaoDados.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDialogFace.h"
#include "core/uSessao.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr int kEmpresa = 900000;

// Dialogs answered at once; the saver's pause does not wait.
class Respostas : public IDialogBackend {
public:
    int Exec(const DialogRequest&) override { return 6; }
};
class Relogio : public IClock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    void Sleep(int) override {}
    qint64 Ticks() const override { return m_t.elapsed(); }
    QElapsedTimer m_t;
};

bool exec(const QString& sql) { return bench::ExecutaBench("bench_configuracao", sql); }

bool prepara(const QTemporaryDir& pasta) {
    if (!bench::EstacaoBench(pasta, "BENCH-CONFIG")) return false;
    // 400 rows: the screen's own and those other screens keep in the same file
    TLoteConfiguracaoXML lote(admin::TConfiguracaoDados::ArquivoCFG());
    int n = 0;
    for (const admin::TItemConfiguracao& i : admin::TCatalogoConfiguracao::Itens())
        if (i.tag1) {
            lote.GravaBoolean(i.NomeLinha(), true);
            ++n;
        }
    for (int k = n; k < 400; ++k) lote.GravaString(QStringLiteral("OUTRA_LINHA_%1").arg(k), QStringLiteral("valor %1").arg(k));
    QDir().mkpath(pasta.filePath(QStringLiteral("CONF")));
    lote.Salva(true);
    for (const char* s : {"MESA", "COMANDA", "BALCAO", "DELIVERY", "PDV", "GERAL", "MOBILE", "NFE", "NFCE", "TEF"})
        for (int k = 0; k < 12; ++k) TConfigIni::GravaString(QString::fromLatin1(s), QStringLiteral("OUTRA_%1").arg(k), QStringLiteral("1"));
    DadosSessao().iEmp = kEmpresa;
    return exec(QStringLiteral("DELETE FROM empresas WHERE emp_001 = %1").arg(kEmpresa)) &&
           exec(QStringLiteral("INSERT INTO empresas (emp_001, emp_002, numero_comanda_inicio, numero_comanda_fim) "
                               "VALUES (%1, 'EMPRESA DE TESTE', 1, 999)").arg(kEmpresa));
}

void BM_CarregaConfiguracao(benchmark::State& state) {
    for (auto _ : state) {
        admin::TConfiguracaoDados d;
        d.Carrega();
        benchmark::DoNotOptimize(d.valores.size());
    }
}
BENCHMARK(BM_CarregaConfiguracao)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GravaConfiguracao(benchmark::State& state) {
    admin::TConfiguracaoDados d;
    d.Carrega();
    d.paginaAtiva = admin::tsMobile;  // every store, config_mobile included
    d.SetValor(QStringLiteral("edMensagemCouvertMesa"), QStringLiteral("COUVERT ARTÍSTICO"));
    d.SetValor(QStringLiteral("edMensagemCouvertComanda"), QStringLiteral("COUVERT ARTÍSTICO"));
    bool alterna = false;
    for (auto _ : state) {
        d.SetValor(QStringLiteral("ckbSenhaAleatoria"), alterna = !alterna);
        if (!d.Grava()) state.SkipWithError("the save was refused");
    }
}
BENCHMARK(BM_GravaConfiguracao)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_configuracao")) return 1;
    Respostas respostas;
    SetDialogBackend(&respostas);
    Relogio relogio;
    relogio.m_t.start();
    Clock::Set(&relogio);
    QTemporaryDir pasta;
    QSqlQuery q(MainDatabase());
    const bool tinhaMobile = q.exec(QStringLiteral("SELECT 1 FROM config_mobile LIMIT 1")) && q.next();
    if (!prepara(pasta)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    exec(QStringLiteral("DELETE FROM empresas WHERE emp_001 = %1").arg(kEmpresa));
    if (!tinhaMobile) exec(QStringLiteral("DELETE FROM config_mobile"));
    Clock::Set(nullptr);
    SetDialogBackend(nullptr);
    return 0;
}
