#pragma once
// TDFeHttpOpenSSL: the HTTPS transport (libcurl over OpenSSL). It presents the client
// certificate from its PKCS#12 bytes in memory, always verifies the server's certificate
// (chain, dates, host name) against the system's roots plus the configured CA folder, and
// speaks TLS 1.2 or newer. An answer body longer than the facade's TamanhoMaximoResposta is
// refused while it arrives.
#include "fiscal/base/uDFeSSLHttp.h"

#include <memory>

namespace zunfo {

class TDFeHttpOpenSSL : public TDFeSSLHttpClass {
public:
    explicit TDFeHttpOpenSSL(TDFeSSL* ADFeSSL);
    ~TDFeHttpOpenSSL() override;

    QString ClassName() const override { return QStringLiteral("TDFeHttpOpenSSL"); }
    std::unique_ptr<TDFeSSLHttpClass> NovaInstancia(const TDFeSSLHttpConfig& config) const override;
    void ConfigurarConexao() override;
    QString LastErrorDesc() const override { return FLastErrorMsg; }
    void Execute() override;
    // Closes the connection of a request in progress, which then fails.
    void Abortar() override;

protected:
    virtual QString AgenteUsuario() const { return QStringLiteral("Synapse OpenSSL ZORe/1.0"); }
    // Follow 301, 302, 303 and 307 answers as the Windows engines did (see Execute).
    virtual bool SeguirRedirecionamentos() const { return false; }
    // The Host header names the port when it is not the scheme's own.
    virtual bool HostComPorta() const { return false; }
    // Binds a new instance to the settings copy (for NovaInstancia of derived classes).
    void AdotarConfiguracao(const TDFeSSLHttpConfig& config);

private:
    // One request as the fields stand.
    void ExecutarRequisicao();
    // The address a redirection leads to, from the current one and the Location header.
    QString DestinoDoRedirecionamento(const QString& location) const;

    struct TCliente;
    std::unique_ptr<TCliente> FHTTP;
    QString FLastErrorMsg;
};

}  // namespace zunfo
