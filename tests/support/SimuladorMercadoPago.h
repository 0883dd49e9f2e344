#pragma once
// The card-payment provider's public API on a loopback HTTPS port (the test PKI's certificate):
// "/oauth/token" with both grants as the provider documents them (form fields in, a JSON token
// or a JSON error out) and "/point/integration-api/devices" behind the bearer token. Configure()
// points section "TEF" at it and trusts its CA; everything it received stays recorded.
#include "support/LoopbackServer.h"

#include <QString>
#include <QStringList>
#include <mutex>

namespace zunfo::test {

class SimuladorMercadoPago {
public:
    static constexpr const char* ClientId = "1234567890";
    static constexpr const char* ClientSecret = "segredo-do-cliente-teste";
    static constexpr const char* Code = "TG-codigo-autorizacao";
    static constexpr const char* Redirect = "https://restaurante.example/retorno";
    static constexpr const char* ArquivoCa = "ca_mercadopago_teste.pem";

    explicit SimuladorMercadoPago(ServerOptions opcoes = ServerOptions::Https());

    // Base address, settings and CA file for the program under test.
    void Configura() const;
    QString Base() const { return m_servidor.Url(); }
    LoopbackServer& Servidor() { return m_servidor; }

    // The next token issued (access, refresh) and its lifetime.
    int ExpiraEm = 600;
    QStringList Dispositivos;  // "id|operating_mode" each
    // A token endpoint answer forced for the next call (status, body); status 0: normal.
    void ForcaRespostaToken(int status, const QString& corpo);

    QString UltimoAccess() const;
    QString UltimoRefresh() const;
    int TokensEmitidos() const;

private:
    Reply token(const RecordedRequest& r);
    Reply dispositivos(const RecordedRequest& r);

    LoopbackServer m_servidor;
    mutable std::mutex m_mutex;
    int m_emitidos = 0;
    QString m_access, m_refresh;
    int m_forcaStatus = 0;
    QString m_forcaCorpo;
};

}  // namespace zunfo::test
