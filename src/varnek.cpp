// Varnek, the marketplace monitor: a headless program in the program folder that brings the
// marketplaces' orders into the database and answers the platforms, running each enabled
// connector's cycle in turn (see TMonitorIntegracao). One instance per program folder;
// SIGTERM or SIGINT ends it once the cycle under way is done.
#include "core/uPaths.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/monitor/uMonitorIntegracao.h"
#include "marketplace/uIntegracaoBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> g_parar{false};

extern "C" void paraMonitor(int) { g_parar.store(true); }

}  // namespace

int main(int argc, char** argv) {
    struct sigaction acao {};
    acao.sa_handler = paraMonitor;
    sigemptyset(&acao.sa_mask);
    sigaction(SIGTERM, &acao, nullptr);
    sigaction(SIGINT, &acao, nullptr);
    QCoreApplication app(argc, argv);
    using namespace zunfo;
    QDir().mkpath(Paths::InProgramFolder(QStringLiteral("Log")));
    QLockFile trava(Paths::InProgramFolder(QStringLiteral("Log/varnek.lock")));
    trava.setStaleLockTime(0);
    if (!trava.tryLock(0)) {
        std::fprintf(stderr, "O monitor de integração já está em execução nesta pasta do programa.\n");
        return 1;
    }

    // The cycles ask the order writer (its own connection, from Config.ini) for an open shift.
    TIntegracaoBase::SetVerificaCaixaAberto([] { return Integracao::TIntegracaoCRUD().IsPossuiCaixaAberto(); });
    Integracao::TMonitorIntegracao monitor;
    if (monitor.Agenda().isEmpty())
        Integracao::TMonitorIntegracao::Registra(QStringLiteral("Nenhuma integração habilitada no Config.ini desta pasta."));
    return monitor.Executa(g_parar);
}
