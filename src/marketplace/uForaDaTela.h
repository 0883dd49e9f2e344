#pragma once
// A platform request from a screen: the work runs on a thread of its own behind the wait
// window, so the screen keeps painting while the platform answers; its error reaches the caller.
#include <QString>

#include <functional>

namespace zunfo {

void ExecutaForaDaTela(const QString& aEspera, const std::function<void()>& aTrabalho);

}  // namespace zunfo
