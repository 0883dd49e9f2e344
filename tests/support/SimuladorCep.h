#pragma once
// The public postal-code services on a loopback port: ViaCEP's GET /ws/<cep>/json/ (a known
// code answers its address, another {"erro": true}) and OpenCEP's GET /v1/<cep> (404 for an
// unknown code). Points "GERAL"/"URL_VIACEP" and "URL_OPENCEP" at itself while it lives (the
// caller keeps a TestHome open).
#include "support/LoopbackServer.h"

#include <QHash>
#include <QMutex>

#include <atomic>

namespace zunfo::test {

struct TEnderecoSimulado {
    QString logradouro, bairro, localidade, uf, ibge;
};

class SimuladorCep {
public:
    SimuladorCep();
    // Known by ViaCEP, or by OpenCEP only.
    void Registra(const QString& cep, const TEnderecoSimulado& e, bool soNoOpenCep = false);
    // ViaCEP answers 500 to everything.
    void SetViaCepFora(bool fora) { m_viaCepFora = fora; }
    LoopbackServer& Servidor() { return m_servidor; }

private:
    QByteArray json(const QString& cep, const TEnderecoSimulado& e) const;
    LoopbackServer m_servidor;
    QMutex m_mutex;
    QHash<QString, TEnderecoSimulado> m_viaCep, m_openCep;
    std::atomic<bool> m_viaCepFora{false};
};

}  // namespace zunfo::test
