#pragma once
// Small helpers of the certificate and transport tests.
#include "fiscal/base/uDFeSSL.h"

#include "core/Exceptions.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace zunfo::test {

// The message of what the call raised, or "<nada>" when it raised nothing.
inline QString MensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QStringLiteral("<std> ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("<nada>");
}

inline std::string S(const QString& s) { return s.toStdString(); }

// A facade with the given provider, loading from these PFX bytes.
inline std::unique_ptr<TDFeSSL> FachadaComPFX(TSSLCryptLib lib, const QByteArray& pfx, const QByteArray& senha) {
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->SetSSLCryptLib(lib);
    ssl->SetDadosPFX(pfx);
    ssl->SetSenha(senha);
    return ssl;
}

}  // namespace zunfo::test
