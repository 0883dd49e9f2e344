/*
 * Holds the process-wide session provider behind a mutex and lets a posting join or open a
 * transaction.
 */
#include "core/uPostagemSessao.h"

#include <QMutex>

namespace zunfo {

namespace {
QMutex g_mutex;
TProvedorSessaoPostagem g_provedor;
}  // namespace

void SetProvedorSessaoPostagem(TProvedorSessaoPostagem provedor) {
    QMutexLocker lock(&g_mutex);
    g_provedor = std::move(provedor);
}

TSessaoPostagem SessaoPostagem() {
    TProvedorSessaoPostagem provedor;
    {
        // Only the copy is made under the lock; a provider that called back into these functions
        // would otherwise deadlock on it.
        QMutexLocker lock(&g_mutex);
        provedor = g_provedor;
    }
    return provedor ? provedor() : TSessaoPostagem{};
}

TTransacaoPostagem::TTransacaoPostagem(QSqlDatabase db) {
    if (!TTransacao::IsAberta(db)) m_propria.emplace(db);
}

void TTransacaoPostagem::Commit() {
    if (m_propria) m_propria->Commit();
}

}  // namespace zunfo
