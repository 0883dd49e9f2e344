#include "marketplace/monitor/uMonitorIntegracao.h"

#include "core/Helper.Log.h"
#include "core/Helper.System.h"
#include "core/uClock.h"
#include "core/uSegredos.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/uIntegracaoBase.h"
#include "marketplace/uIntegracaoMenu.h"
#include "marketplace/uIntegracaoRegistro.h"

namespace zunfo::Integracao {
namespace {

using Helper::System::THelperSystem;

}  // namespace

TMonitorIntegracao::TMonitorIntegracao() {
    const int intervalo = qMax(1, THelperSystem::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("INTERVALO_MONITOR"), 30));
    for (TPlataformaIntegracao p : TPlataformas::Todas()) {
        if (!TIntegracaoMenu::IsHabilitada(p)) continue;
        TAgenda a;
        a.Plataforma = p;
        a.IntervaloSegundos = p == TPlataformaIntegracao::piIfood
                                  ? qMax(1, THelperSystem::LeInteger(QStringLiteral("IFOOD"), QStringLiteral("INTERVALO_MONITOR"), 30))
                                  : intervalo;
        m_agenda.append(a);
    }
}

QString TMonitorIntegracao::ArquivoLog() {
    return QStringLiteral("monitor_") + Clock::Now().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt");
}

void TMonitorIntegracao::Registra(const QString& aTexto) {
    Helper::Log::TOpcoesLog opcoes;
    opcoes.Privado = true;
    Helper::Log::THelperLog::doGravaLog(ArquivoLog(), TIntegracaoBase::PastaLog(),
                                        Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" ") +
                                            TSegredos::Oculta(aTexto) + QStringLiteral("\r\n"),
                                        false, opcoes);
}

int TMonitorIntegracao::ExecutaDevidos() {
    int executados = 0;
    for (TAgenda& a : m_agenda) {
        const QDateTime agora = Clock::Now();
        if (a.Proxima.isValid() && agora < a.Proxima) continue;
        const QString nome = TPlataformas::Dados(a.Plataforma).Nome;
        int espera = a.IntervaloSegundos;
        try {
            auto conector = TRegistroIntegracoes::New(a.Plataforma);
            conector->doSetEventoLog([nome](const QString& t) {
                if (!t.isEmpty()) Registra(nome + QStringLiteral(": ") + t);
            });
            conector->doIniciaMonitoramento();
            // A platform that asked to wait is left alone that long.
            espera = qMax(espera, conector->RetryAfterSegundos());
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            Registra(nome + QStringLiteral(": ") + TextoDaFalha(e));
        }
        a.Proxima = Clock::Now().addSecs(espera);
        ++executados;
    }
    return executados;
}

int TMonitorIntegracao::Executa(const std::atomic<bool>& aParar) {
    Registra(QStringLiteral("Monitor iniciado"));
    while (!aParar.load()) {
        ExecutaDevidos();
        for (int i = 0; i < 4 && !aParar.load(); ++i) Clock::Sleep(250);
    }
    Registra(QStringLiteral("Monitor encerrado"));
    return 0;
}

}  // namespace zunfo::Integracao
