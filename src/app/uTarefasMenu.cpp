/*
 * Runs timer jobs and screen handlers so that a job's exception ends as a log line instead of
 * reaching the event loop. Jobs on the calling thread go through ExecutaTarefa. Queue jobs go
 * through Dispara, which copies what the worker needs, starts a thread and leaves the timer
 * stopped until aoTerminar runs. The worker touches neither the timer nor m_thread, only its
 * copies and the connection counter.
 */
#include "app/uTarefasMenu.h"

#include "ui/uFormHelpers.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uClock.h"
#include "core/uMainDatabase.h"

#include <QSqlError>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <optional>

namespace zunfo::app {
namespace {

// Workers on different threads increment this, so it is atomic. It keeps connection names unique:
// a job named X gets zunfo_fundo_X_1, and the next run ends in _2.
std::atomic<int> g_conexoes{0};

// Runs the job and turns whatever it raised into the text of a log line; nothing when it ran.
std::optional<QString> executa(const std::function<void()>& tarefa) {
    try {
        tarefa();
        return std::nullopt;
    } catch (const EAbort&) {
        return std::nullopt;
    } catch (const Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

}  // namespace

void RegistraErroTarefa(const QString& nome, const QString& mensagem) {
    Helper::Log::THelperLog::doGravaLog(
        QStringLiteral("erros_%1.txt").arg(Clock::Now().toString(QStringLiteral("yyyyMMdd"))), QStringLiteral("menu"),
        nome + QStringLiteral(": ") + mensagem, true);
}

bool ExecutaTarefa(const QString& nome, const std::function<void()>& tarefa) {
    const std::optional<QString> erro = executa(tarefa);
    if (!erro) return true;
    RegistraErroTarefa(nome, *erro);
    return false;
}

void ExecutaManipulador(const std::function<void()>& acao) { ui::ExecutaManipulador(acao); }

void AtivaTimer(QTimer& timer, bool ativo) {
    // Qt fires a started timer of interval 0 on each pass of the event loop, so such a timer is
    // stopped instead.
    if (ativo && timer.interval() > 0)
        timer.start();
    else
        timer.stop();
}

void ExecutaParando(QTimer& timer, const QString& nome, const std::function<void()>& tarefa) {
    timer.stop();
    ExecutaTarefa(nome, tarefa);
    AtivaTimer(timer, true);
}

TTrabalhoFundo::TTrabalhoFundo(const QString& nome, QTimer& timer, TTrabalho trabalho, QObject* parent, bool noTick)
    : QObject(parent), m_nome(nome), m_timer(&timer), m_trabalho(std::move(trabalho)) {
    if (noTick) connect(&timer, &QTimer::timeout, this, &TTrabalhoFundo::Dispara);
}

void ExecutaTimerMobile(QTimer& timer, TTrabalhoFundo& fundo, bool imprimeMobile, bool escpos,
                        const std::function<void()>& passeGrafico) {
    timer.stop();
    if (!imprimeMobile) return;
    if (escpos) {
        // No restart here: aoTerminar restarts the timer that fundo was built with, so it must be
        // this same one.
        fundo.Dispara();
        return;
    }
    struct TReativa {
        QTimer& t;
        ~TReativa() { AtivaTimer(t, true); }
    } reativa{timer};
    ExecutaManipulador(passeGrafico);
}

TTrabalhoFundo::~TTrabalhoFundo() {
    // The worker keeps its own copies; its thread object frees itself when it ends.
    if (m_thread) disconnect(m_thread, nullptr, this, nullptr);
}

void TTrabalhoFundo::Dispara() {
    if (m_timer) m_timer->stop();
    if (m_thread) return;
    // The lambda captures copies and not this, because the worker may outlive the object.
    const QString nome = m_nome;
    const TTrabalho trabalho = m_trabalho;
    const QString principal = MainDatabaseName();
    m_thread = QThread::create([nome, trabalho, principal] {
        const QString conexao = QStringLiteral("zunfo_fundo_%1_%2").arg(nome).arg(++g_conexoes);
        const std::optional<QString> erro = executa([&] {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(principal, conexao);
            if (!db.open()) throw EDatabaseError(db.lastError().text());
            trabalho(db);
            db.close();
        });
        // Qt wants no QSqlDatabase handle left when a connection is removed. The handle is local
        // to the lambda above, so it is gone by now, also when opening or the job threw.
        QSqlDatabase::removeDatabase(conexao);
        if (erro) RegistraErroTarefa(nome, *erro);
    });
    QThread* thread = m_thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, &TTrabalhoFundo::aoTerminar);
    thread->start();
}

void TTrabalhoFundo::aoTerminar() {
    // Cleared before Terminou is emitted, so a slot of that signal can already call Dispara again.
    m_thread = nullptr;
    if (m_timer) AtivaTimer(*m_timer, true);
    Q_EMIT Terminou();
}

}  // namespace zunfo::app
