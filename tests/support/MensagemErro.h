#pragma once
// The message a call raises, or a note that it raised nothing: error texts are compared whole.
#include "core/Exceptions.h"

#include <QString>
#include <functional>

namespace zunfo::test {

inline QString MensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("(nada foi levantado)");
}

}  // namespace zunfo::test
