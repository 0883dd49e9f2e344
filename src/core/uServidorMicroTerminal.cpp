/*
 * Keeps the installed micro-terminal server and passes its events to one connection listener and
 * one text listener.
 */
#include "core/uServidorMicroTerminal.h"

#include <mutex>

namespace zunfo {
namespace {

IServidorMicroTerminal* g_servidor = nullptr;
// Guards g_evento and g_texto, which server threads read while a screen may replace them.
std::mutex g_mutex;
TEventoConexaoTerminal g_evento;
TEventoTextoTerminal g_texto;

}  // namespace

void SetServidorMicroTerminal(IServidorMicroTerminal* servidor) { g_servidor = servidor; }
IServidorMicroTerminal* ServidorMicroTerminal() { return g_servidor; }

void SetEventoConexaoTerminal(TEventoConexaoTerminal evento) {
    std::lock_guard lock(g_mutex);
    g_evento = std::move(evento);
}

void NotificaConexaoTerminal(const QString& aIP, bool aConectou) {
    TEventoConexaoTerminal evento;
    {
        // Copies under the lock and calls outside it, so a listener can set another one without
        // deadlock; a listener just replaced may still receive one call.
        std::lock_guard lock(g_mutex);
        evento = g_evento;
    }
    if (evento) evento(aIP, aConectou);
}

void SetEventoTextoTerminal(TEventoTextoTerminal evento) {
    std::lock_guard lock(g_mutex);
    g_texto = std::move(evento);
}

void NotificaTextoTerminal(const QString& aLinha) {
    TEventoTextoTerminal evento;
    {
        std::lock_guard lock(g_mutex);
        evento = g_texto;
    }
    if (evento) evento(aLinha);
}

}  // namespace zunfo
