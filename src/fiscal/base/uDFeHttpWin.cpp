/*
 * Builds the renamed variants of the libcurl transport, each overriding NovaInstancia so that a
 * copy keeps its own class and its own settings.
 */
#include "fiscal/base/uDFeHttpWin.h"

#include "fiscal/base/uDFeSSL.h"

namespace zunfo {

TDFeHttpWinHttp::TDFeHttpWinHttp(TDFeSSL* ADFeSSL)
    : TDFeHttpOpenSSL(ADFeSSL), FWinINet(ADFeSSL && ADFeSSL->SSLHttpLib() == TSSLHttpLib::httpWinINet) {}

QString TDFeHttpWinHttp::AgenteUsuario() const {
    return FWinINet ? QStringLiteral("WinINet ZORe/1.0") : QStringLiteral("WinHTTP ZORe/1.0");
}

std::unique_ptr<TDFeSSLHttpClass> TDFeHttpWinHttp::NovaInstancia(const TDFeSSLHttpConfig& config) const {
    auto t = std::make_unique<TDFeHttpWinHttp>(nullptr);
    // The constructor got no facade and left the flag false, so the flavour has to come from
    // config.
    t->FWinINet = config.SSLHttpLib == TSSLHttpLib::httpWinINet;
    t->AdotarConfiguracao(config);
    return t;
}

std::unique_ptr<TDFeSSLHttpClass> TDFeHttpIndy::NovaInstancia(const TDFeSSLHttpConfig& config) const {
    auto t = std::make_unique<TDFeHttpIndy>(nullptr);
    t->AdotarConfiguracao(config);
    return t;
}

}  // namespace zunfo
