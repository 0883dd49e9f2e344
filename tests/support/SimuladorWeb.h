#pragma once
// The web peers of the lookups and downloads on one HTTPS loopback port (the test PKI's
// certificate, trusted through "GERAL"/"ARQUIVO_CA_WEB"):
// - ViaCEP's GET /ws/<cep>/json/ (a known code answers its address, another {"erro": true})
//   and OpenCEP's GET /v1/<cep> (404 for an unknown code), shaped as their public
//   documentation gives them;
// - the maker's API: GET /api/consulta/consulta_cnpj.php?cnpj=<digits>[&atualizar=1],
//   /api/consulta/consulta_smtp.php, the customer data /api/consulta/dados_cliente.php and /api/v1/public/certificado/<cnpj>/<yyyy-mm-dd>;
// - published files under /download/ with the reply each was given (sizes, 404, resets, stalls).
// While it lives it points "URL_VIACEP", "URL_OPENCEP" and "URL_API_CONSULTA" of "GERAL" at
// itself (the caller keeps a TestHome open) and takes the internet probe's place.
#include "support/LoopbackServer.h"

#include <QHash>
#include <QMutex>

#include <atomic>

namespace zunfo::test {

struct TEnderecoSimulado {
    QString logradouro, bairro, localidade, uf, ibge;
};

class SimuladorWeb {
public:
    SimuladorWeb();
    ~SimuladorWeb();
    SimuladorWeb(const SimuladorWeb&) = delete;
    SimuladorWeb& operator=(const SimuladorWeb&) = delete;

    // ---- postal codes ----
    // Known by ViaCEP, or by OpenCEP only.
    void Registra(const QString& cep, const TEnderecoSimulado& e, bool soNoOpenCep = false);
    // ViaCEP answers 500 to everything.
    void SetViaCepFora(bool fora) { m_viaCepFora = fora; }
    // ViaCEP answers 404 to everything, as for a malformed code.
    void SetViaCep404(bool sim) { m_viaCep404 = sim; }

    // ---- the maker's API ----
    // The object of "result" for that CNPJ (JSON text).
    void Registra(const QString& cnpj, const QByteArray& resultado);
    // The object of "result" of the SMTP account; none: 404.
    void SetContaSmtp(const QByteArray& resultado);
    // The customer-data service (GET /api/consulta/dados_cliente.php?cnpj=<digits>): the reply
    // for that document; any other gets 404.
    void RegistraDadosCliente(const QString& documento, const Reply& resposta);
    // Whether the station is told it reaches the internet.
    void SetInternet(bool tem) { m_internet = tem; }

    // ---- downloads ----
    // GET /download/<nome> gets this reply.
    void Publica(const QString& nome, const Reply& resposta);
    QString UrlDownload(const QString& nome) const;

    LoopbackServer& Servidor() { return m_servidor; }

private:
    QByteArray json(const QString& cep, const TEnderecoSimulado& e) const;
    LoopbackServer m_servidor;
    QMutex m_mutex;
    QHash<QString, TEnderecoSimulado> m_viaCep, m_openCep;
    QHash<QString, QByteArray> m_empresas;
    QHash<QString, Reply> m_dadosCliente;
    QHash<QString, Reply> m_arquivos;
    QByteArray m_contaSmtp;
    std::atomic<bool> m_viaCepFora{false};
    std::atomic<bool> m_viaCep404{false};
    std::atomic<bool> m_internet{true};
};

}  // namespace zunfo::test
