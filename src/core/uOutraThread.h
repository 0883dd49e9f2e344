#pragma once
// Work the user-interface thread must not wait on (a request to the outside). Called there, it
// runs on a thread of its own while the windows keep painting; called on any other thread it
// runs in place. Its failure reaches the caller either way. The work must not touch the
// calling thread's database connections.
#include <QEventLoop>

#include <functional>

namespace zunfo {

// True on the application's own thread (the one that owns the windows).
bool IsThreadDaTela();

// `aEventos`: what the windows take meanwhile; by default no user input, so nothing the user
// does can start another piece of work before this one ends.
void ExecutaEmOutraThread(const std::function<void()>& aTrabalho,
                          QEventLoop::ProcessEventsFlags aEventos = QEventLoop::ExcludeUserInputEvents);

}  // namespace zunfo
