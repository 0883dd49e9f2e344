/*
 * Keeps one process-wide flag and one optional action; a request sets the flag before running the
 * action, so code that polls sees it even when no action is installed.
 */
#include "core/uAplicacao.h"

#include <QMutex>
#include <atomic>

namespace zunfo::Aplicacao {
namespace {
std::atomic<bool> g_solicitado{false};
QMutex g_mutex;
std::function<void()> g_acao;
}  // namespace

void SolicitaTermino() {
    g_solicitado = true;
    std::function<void()> acao;
    {
        QMutexLocker lock(&g_mutex);
        acao = g_acao;
    }
    // Called after the lock is released, so the action may itself call SetAcaoTermino without
    // deadlocking on the non-recursive mutex.
    if (acao) acao();
}

bool IsTerminoSolicitado() { return g_solicitado; }
void LimpaTermino() { g_solicitado = false; }

void SetAcaoTermino(std::function<void()> acao) {
    QMutexLocker lock(&g_mutex);
    g_acao = std::move(acao);
}

}  // namespace zunfo::Aplicacao
