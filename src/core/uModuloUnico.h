#pragma once
// The process-wide objects the program block creates once (dmNFe, dmNFCe, dmSAT, dmCaixa,
// ...): a module derives from TModuloUnico<itself>, and its global accessor returns
// Instancia(). A second one while the first lives, or a use before the creation, raises.
#include "core/Exceptions.h"

#include <QString>

namespace zunfo {

template <class T>
class TModuloUnico {
public:
    static T& Instancia() {
        if (!s_instancia) throw Exception(QStringLiteral("O módulo %1 não foi criado.").arg(QString::fromLatin1(T::NomeModulo)));
        // Cast here, not in the constructor: while the base is being built `this` is not yet a T.
        return *static_cast<T*>(s_instancia);
    }
    static bool IsCriado() { return s_instancia != nullptr; }

    TModuloUnico(const TModuloUnico&) = delete;
    TModuloUnico& operator=(const TModuloUnico&) = delete;

protected:
    TModuloUnico() {
        if (s_instancia) throw Exception(QStringLiteral("O módulo %1 já foi criado.").arg(QString::fromLatin1(T::NomeModulo)));
        s_instancia = this;
    }
    ~TModuloUnico() {
        if (s_instancia == this) s_instancia = nullptr;
    }

private:
    static inline TModuloUnico* s_instancia = nullptr;
};

}  // namespace zunfo
