#pragma once
// How the main window runs its timer jobs. A job's error never escapes into the event loop and
// never stops a periodic timer for good: it is written to Log/menu and the next tick runs. The
// queue jobs run on a worker thread with a database connection of their own; their timer
// stops while the worker runs and starts again when it ends, so one worker per queue at most.
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class QThread;
class QTimer;

namespace zunfo::app {

// Runs the job of the timer (or handler) named: the silent abort ends it quietly, any other
// error is logged. False when the job raised.
bool ExecutaTarefa(const QString& nome, const std::function<void()>& tarefa);

// Runs a screen's handler: the silent abort ends it quietly, any other error is shown in an
// "ERRO" box, as the platform shows an error nobody caught.
void ExecutaManipulador(const std::function<void()>& acao);

// Starts the timer when asked and its interval is above 0 (a timer of interval 0 never fires);
// otherwise stops it.
void AtivaTimer(QTimer& timer, bool ativo);

// A self-stopping timer job on the user-interface thread: stops the timer, runs the job and
// starts the timer again, whatever the job did.
void ExecutaParando(QTimer& timer, const QString& nome, const std::function<void()>& tarefa);

// The log line of a failed job, in Log/menu/erros_<yyyymmdd>.txt.
void RegistraErroTarefa(const QString& nome, const QString& mensagem);

class TTrabalhoFundo;

// The mobile print timer's tick: the timer stops; on a station that does not print for the
// waiters' app it stays stopped; in ESC/POS mode the worker runs and starts the timer when it
// ends; otherwise the graphic pass runs here and the timer starts again, also after an error
// (shown as the program shows an error nobody caught).
void ExecutaTimerMobile(QTimer& timer, TTrabalhoFundo& fundo, bool imprimeMobile, bool escpos,
                        const std::function<void()>& passeGrafico);

class TTrabalhoFundo : public QObject {
    Q_OBJECT
public:
    // The job gets the worker's own open connection (a copy of the main connection's settings).
    using TTrabalho = std::function<void(QSqlDatabase& db)>;

    // Runs the job on every tick of the timer (not owned); with `noTick` false the owner decides
    // on each tick whether to call Dispara.
    TTrabalhoFundo(const QString& nome, QTimer& timer, TTrabalho trabalho, QObject* parent = nullptr, bool noTick = true);
    // A running worker is not awaited: it ends on its own.
    ~TTrabalhoFundo() override;

    // The timer's tick: stops the timer and starts the worker; nothing while one runs.
    void Dispara();
    bool IsExecutando() const { return m_thread != nullptr; }
    const QString& Nome() const { return m_nome; }

Q_SIGNALS:
    // On the user-interface thread, after the worker ended and the timer was started again.
    void Terminou();

private:
    void aoTerminar();

    QString m_nome;
    QPointer<QTimer> m_timer;
    TTrabalho m_trabalho;
    QThread* m_thread = nullptr;
};

}  // namespace zunfo::app
