// links: zunfo_marketplace zunfo_test_support
// The marketplace request frame against the loopback simulator, log on. 1000 requests through
// doEnviaRequestR4D (settings read, body, status text, credentials masked, the log block
// written) and the same 1000 requests sent straight through the core's request builder, both
// over plain HTTP so the round trip stays small: the difference per request is what the frame
// itself costs, and it must stay well under 1 ms. No extra CA file is set for them, as in a
// shop (it only serves TLS anyway). A few Tavlio requests over HTTPS, trusting the simulator's
// CA, show the whole cost of a live call: libcurl loading the system's CA store for each
// connection dominates it.
#include "core/uHttpRequest.h"
#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "marketplace/tavlio/Integracao.Tavlio.h"
#include "support/SimuladorMarketplace.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;
using Integracao::Interfaces::TRESTRequestMethod;

namespace {

const QString kHash = QStringLiteral("hash_de_bench&42");
const QByteArray kCaminho = "/api/restaurantes/altera-tempo-espera";

struct Ambiente {
    QTemporaryDir home;
    test::TSimuladorMarketplace https;
    test::TSimuladorMarketplace http{false};
    QString corpo = QStringLiteral("{\"hash_restaurante\":\"%1\",\"tempo_entrega\":\"00:45\",\"tempo_retirada\":\"00:15\"}")
                        .arg(kHash);
    Ambiente() {
        qputenv("ZUNFO_HOME", home.path().toUtf8());
        Paths::Reset();
        for (test::TSimuladorMarketplace* s : {&https, &http}) {
            test::RotasTavlio(*s);
            s->ComEstado([](test::TEstadoSimulado& e) { e.Lojas[QStringLiteral("TAVLIO")] = test::LojaTavlio(kHash); });
        }
        TSegredos::Grava(QStringLiteral("TAVLIO"), QStringLiteral("PASSWORD_RESTAURANTE"), kHash);
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// The frame as every connector runs it, sent wherever the caller says.
class TQuadro : public Integracao::Tavlio::TIntegracaoTavlio {
public:
    int Envia(const QString& url, const QString& corpo) {
        QString resposta;
        return doEnviaRequestR4D(url, TRESTRequestMethod::rmPOST, {}, corpo, resposta);
    }
};

void BM_QuadroHttp(benchmark::State& state) {
    Ambiente& a = ambiente();
    a.https.Configura(QStringLiteral("TAVLIO"));  // the host the connector is built with
    TConfigIni::GravaString(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("CERTIFICADOS_CA_EXTRAS"), QString());
    TQuadro quadro;
    const QString url = a.http.Url(QString::fromLatin1(kCaminho));
    for (auto _ : state)
        if (quadro.Envia(url, a.corpo) != 200) state.SkipWithError("a Tavlio simulada recusou o pedido");
}
BENCHMARK(BM_QuadroHttp)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_DiretaHttp(benchmark::State& state) {
    Ambiente& a = ambiente();
    const QString url = a.http.Url(QString::fromLatin1(kCaminho));
    const QByteArray corpo = a.corpo.toUtf8();
    for (auto _ : state) {
        THttpRequest r(url);
        r.Accept("application/json").Timeout(15000).Body(corpo, "application/json");
        if (r.Post().StatusCode != 200) state.SkipWithError("a Tavlio simulada recusou o pedido");
    }
}
BENCHMARK(BM_DiretaHttp)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_TavlioHttps(benchmark::State& state) {
    ambiente().https.Configura(QStringLiteral("TAVLIO"));
    Integracao::Tavlio::TIntegracaoTavlio tavlio;
    for (auto _ : state)
        if (!tavlio.doAlterarTempoMedioPedido(QStringLiteral("00:15"), QStringLiteral("00:45")))
            state.SkipWithError("a Tavlio simulada recusou o pedido");
}
BENCHMARK(BM_TavlioHttps)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
