#pragma once
// The maker's company lookup by CNPJ on a loopback port: GET /api/consulta/consulta_cnpj.php
// ?cnpj=<digits>[&atualizar=1] answers {"result": {...}} for a registered CNPJ and 404 for any
// other. Points the program's setting "GERAL"/"URL_API_CONSULTA" at itself while it lives (the
// caller keeps a TestHome open) and takes the internet probe's place.
#include "support/LoopbackServer.h"

#include <QHash>
#include <QMutex>

#include <atomic>

namespace zunfo::test {

class SimuladorConsultaCNPJ {
public:
    SimuladorConsultaCNPJ();
    ~SimuladorConsultaCNPJ();

    // The object of "result" for that CNPJ (JSON text).
    void Registra(const QString& cnpj, const QByteArray& resultado);
    // Whether the station is told it reaches the internet.
    void SetInternet(bool tem) { m_internet = tem; }
    LoopbackServer& Servidor() { return m_servidor; }

private:
    LoopbackServer m_servidor;
    QMutex m_mutex;
    QHash<QString, QByteArray> m_empresas;
    std::atomic<bool> m_internet{true};
};

}  // namespace zunfo::test
