#pragma once
// What the main window's print timers and its showing ask of the printing service: the print
// queue run and the mobile print run (each on a worker thread with its own connection), this
// station's printer rows and the release of a single-queue printer lock at close.
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace zunfo {

// Milliseconds between two passes of the mobile print run when "GERAL"/"DELAY_IMPRESSAO_MOBILE"
// is not set: the main window's timer and the settings page agree.
inline constexpr int kDelayImpressaoMobilePadrao = 5000;

class TTrabalhosImpressao {
public:
    TTrabalhosImpressao() = delete;

    // Tells the main window, through a queued call, that a run holds (true) or released
    // (false) the lock of a printer port.
    using TAoTravarPorta = std::function<void(bool emProcessamento, const QString& porta)>;

    // tmrFilaImpressaoTimer's run: the jobs of this station's printers in fila_impressao.
    static void ProcessaFilaImpressao(QSqlDatabase& db, const TAoTravarPorta& aoTravarPorta);
    // tmrImpressaoMobileTimer's run: DoProcessaFilaMobile, the mobile pre-bills and free texts.
    static void ProcessaFilaMobile(QSqlDatabase& db);
    // doAjustaImpressora: adopts the rows without a computer, seeds the six standard codes on a
    // station without rows, and answers the Windows printer of the cashier's code
    // ("IMPRESSAO"/"CAIXA", "0") on this station.
    static QString doAjustaImpressora(const QString& computador);
    // DoAtualizaStatusFilaImpressora: the lock text of a port of this computer.
    static void DoAtualizaStatusFilaImpressora(const QString& status, const QString& porta, const QString& computador);
};

}  // namespace zunfo
