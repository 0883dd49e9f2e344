// The marketplace simulator on its own, for a test rig: serves the platforms' routes on a
// loopback port until it is stopped (Ctrl+C, a termination signal or the end of its input).
//   simulador_marketplace [--pasta <program folder>] [--hash-tavlio <hash>] [--fechada] [--mantem-aberta]
//                         [--pedidos-ifood <codes>]
// (--fechada: the Tavlio store starts closed; --mantem-aberta: its toggle is taken but the store
// stays as it is, as a platform that keeps a store open; --pedidos-ifood: a new iFood order of
// those external codes, comma-separated, every minute, so a technician watches orders arrive).
// It writes the CA to trust into the program folder and prints the settings that point the
// program at it.
#include "support/EsperarEncerramento.h"
#include "support/SimuladorIfood.h"
#include "support/SimuladorMarketplace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <thread>

#include <cstdio>


int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString pasta = QDir::currentPath();
    QString hash = QStringLiteral("hash-demo");
    bool aberta = true;
    bool mantem = false;
    QStringList codigosIfood;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--pasta") && i + 1 < args.size()) pasta = args[++i];
        else if (args[i] == QLatin1String("--hash-tavlio") && i + 1 < args.size()) hash = args[++i];
        else if (args[i] == QLatin1String("--fechada")) aberta = false;
        else if (args[i] == QLatin1String("--mantem-aberta")) mantem = true;
        else if (args[i] == QLatin1String("--pedidos-ifood") && i + 1 < args.size())
            codigosIfood = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else {
            std::fprintf(stderr, "Uso: simulador_marketplace [--pasta <pasta do programa>] [--hash-tavlio <hash>] "
                                 "[--fechada] [--mantem-aberta] [--pedidos-ifood <códigos>]\n");
            return 2;
        }
    }

    zunfo::test::TSimuladorMarketplace simulador;
    zunfo::test::RotasTavlio(simulador);
    // iFood: the demo application and store; the portal's authorization is "AUTH-DEMO".
    const auto ifood = zunfo::test::RotasIfood(simulador);
    simulador.ComEstado([&](zunfo::test::TEstadoSimulado&) {
        ifood->ClientId = QStringLiteral("cliente-demo");
        ifood->ClientSecret = QStringLiteral("segredo-demo");
        ifood->Lojas[QStringLiteral("loja-demo")] = QStringList{QStringLiteral("OK")};
        ifood->CodigoAutorizacaoAutomatico = QStringLiteral("AUTH-DEMO");
    });
    simulador.ComEstado([&](zunfo::test::TEstadoSimulado& e) {
        e.Lojas[QStringLiteral("TAVLIO")] = zunfo::test::LojaTavlio(hash, aberta);
        e.Lojas[QStringLiteral("TAVLIO")].IgnoraAlteracao = mantem;
    });

    QFile ca(QDir(pasta).filePath(QString::fromLatin1(zunfo::test::TSimuladorMarketplace::ArquivoCa)));
    if (!ca.open(QIODevice::WriteOnly | QIODevice::Truncate) || ca.write(simulador.CaPem()) < 0) {
        std::fprintf(stderr, "Não foi possível gravar %s\n", qPrintable(ca.fileName()));
        return 1;
    }
    ca.close();

    QTextStream out(stdout);
    out << "Simulador de marketplaces em " << simulador.Url() << "\n"
        << "No Config.ini da pasta " << pasta << ":\n"
        << "  [TAVLIO]\n  HOST_PRODUCAO=" << simulador.Host() << "\n  PASSWORD_RESTAURANTE=" << hash << "\n"
        << "  [IFOOD]\n  HOST_PRODUCAO=" << simulador.Host()
        << "  (aplicativo cliente-demo / segredo-demo, loja loja-demo, autorização AUTH-DEMO)\n"
        << "  [INTEGRACAO_DELIVERY]\n  CERTIFICADOS_CA_EXTRAS=" << zunfo::test::TSimuladorMarketplace::ArquivoCa << "\n"
        << "Ctrl+C encerra.\n";
    out.flush();

    std::thread pedidos;
    if (!codigosIfood.isEmpty())
        pedidos = std::thread([&] {
            for (int numero = 1; !zunfo::test::g_encerrar; ++numero) {
                const QString id = QStringLiteral("demo-%1-%2").arg(QCoreApplication::applicationPid()).arg(numero);
                simulador.ComEstado([&](zunfo::test::TEstadoSimulado& e) {
                    ifood->NovoPedido(e, id, zunfo::test::PedidoIfoodExemplo(id, QString::number(7000 + numero), codigosIfood));
                });
                std::printf("Novo pedido iFood %s\n", qPrintable(id));
                std::fflush(stdout);
                for (int s = 0; s < 600 && !zunfo::test::g_encerrar; ++s) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });

    zunfo::test::EsperarEncerramento();
    if (pedidos.joinable()) pedidos.join();
    return 0;
}
