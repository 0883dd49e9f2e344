#pragma once
// The transports that on Windows went through WinHTTP, WinINet or the class library's SOAP
// request object. Here they are the one HTTPS transport under their own names: the same
// request, certificate and server check; the WinHTTP/WinINet flavour names a port other than
// the scheme's in the Host header and follows redirections as those stacks did.
#include "fiscal/base/uDFeHttpOpenSSL.h"

namespace zunfo {

class TDFeHttpWinHttp : public TDFeHttpOpenSSL {
public:
    // Takes the WinINet flavour when the facade's SSLHttpLib says so at this moment.
    explicit TDFeHttpWinHttp(TDFeSSL* ADFeSSL);

    QString ClassName() const override { return QStringLiteral("TDFeHttpWinHttp"); }
    std::unique_ptr<TDFeSSLHttpClass> NovaInstancia(const TDFeSSLHttpConfig& config) const override;
    bool WinINet() const { return FWinINet; }

protected:
    QString AgenteUsuario() const override;
    bool SeguirRedirecionamentos() const override { return true; }
    bool HostComPorta() const override { return true; }

private:
    bool FWinINet = false;
};

class TDFeHttpIndy : public TDFeHttpOpenSSL {
public:
    using TDFeHttpOpenSSL::TDFeHttpOpenSSL;
    QString ClassName() const override { return QStringLiteral("TDFeHttpIndy"); }
    std::unique_ptr<TDFeSSLHttpClass> NovaInstancia(const TDFeSSLHttpConfig& config) const override;
};

}  // namespace zunfo
