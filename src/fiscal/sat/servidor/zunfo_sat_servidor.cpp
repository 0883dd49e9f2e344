// zunfo-sat-servidor: the serving program of a shared SAT device, run headless on the station
// that holds the device. It answers the requests the other stations leave in TB_CUPOM (the
// SAT/DATABASE of this station's Firebird server) on this station's device, one at a time,
// polling every second, and ends on SIGTERM or SIGINT.
#include "core/uClock.h"
#include "core/uDmConexao.h"
#include "core/Exceptions.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/sat/uServidorSAT.h"
#include "fiscal/sat/untConstSAT.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using namespace zunfo;

namespace {
int g_sinal[2] = {-1, -1};
void aoSinal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_sinal[0], &c, 1);
}
void instalaSinais() {
    struct sigaction a {};
    a.sa_handler = aoSinal;
    sigemptyset(&a.sa_mask);
    ::sigaction(SIGTERM, &a, nullptr);
    ::sigaction(SIGINT, &a, nullptr);
}
void registra(const QString& texto) { std::fprintf(stderr, "zunfo-sat-servidor: %s\n", texto.toLocal8Bit().constData()); }
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zunfo-sat-servidor"));
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_sinal) == 0) {
        instalaSinais();
        auto* n = new QSocketNotifier(g_sinal[1], QSocketNotifier::Read, &app);
        QObject::connect(n, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }
    try {
        ConstSAT::IniciarConstSAT();
        ConstSAT::CarregarConfiguracaoSAT();
        ConstSAT::PrepararPastasSAT();
        TZOReSAT sat;
        ConfiguraAparelhoServidor(sat);
        TdmConexao conexao(false);
        conexao.doConectarServidorSAT();
        QSqlDatabase fila = conexao.ConexaoServidorSAT();
        // The Firebird client takes SIGTERM and SIGINT over when it connects and shuts itself
        // down on a thread of its own while this program ends: the program crashed on its way
        // out. The signals come back here, and the client is shut down with the connection.
        if (g_sinal[0] >= 0) instalaSinais();
        if (!fila.isOpen()) {
            registra(QStringLiteral("o banco da fila do SAT não abriu."));
            return 1;
        }
        TServidorSAT servidor(fila, sat);
        servidor.ResolvePendentes();
        QTimer ciclo;
        int voltas = 0;
        QObject::connect(&ciclo, &QTimer::timeout, &app, [&] {
            try {
                while (servidor.AtendeUm()) {
                }
                if (++voltas % 30 == 0) servidor.ResolvePendentes();
            } catch (const Exception& e) {
                registra(e.message());
            }
        });
        ciclo.start(1000);
        return app.exec();
    } catch (const Exception& e) {
        registra(e.message());
        return 1;
    }
}
