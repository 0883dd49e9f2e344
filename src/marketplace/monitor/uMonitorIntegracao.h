#pragma once
// The marketplace monitor's engine (the program Varnek): runs, one after the other, the polling
// cycle of every platform this program folder enables, each on its own interval — iFood every
// "IFOOD"/"INTERVALO_MONITOR" seconds (30, as iFood asks), the others every
// "INTEGRACAO_DELIVERY"/"INTERVALO_MONITOR" seconds (30). A platform's failure is logged and
// never stops another's; a platform that asked to wait (429 with Retry-After) waits that long.
// Its messages go to dated lines of Log/integracao/monitor_<ddmmyyyy>.txt, secrets masked.
#include "marketplace/uIntegracaoPlataformas.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

namespace zunfo::Integracao {

class TMonitorIntegracao {
public:
    struct TAgenda {
        TPlataformaIntegracao Plataforma;
        int IntervaloSegundos = 30;
        QDateTime Proxima;  // the next cycle is due then (null: at once)
    };

    // The platforms enabled in Config.ini, read now.
    TMonitorIntegracao();
    const QList<TAgenda>& Agenda() const { return m_agenda; }

    // Runs every cycle that is due now (the injectable clock); the number run.
    int ExecutaDevidos();
    // Runs until aParar is set, looking at the clock every 250 ms; 0.
    int Executa(const std::atomic<bool>& aParar);

    // The log file of the day: "monitor_" + ddmmyyyy + ".txt" in the folder "integracao".
    static QString ArquivoLog();
    static void Registra(const QString& aTexto);

private:
    QList<TAgenda> m_agenda;
};

}  // namespace zunfo::Integracao
