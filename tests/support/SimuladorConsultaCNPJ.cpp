/*
 * Answers company lookups by the "cnpj" query value from what Registra stored, and replaces the
 * program's internet check with the m_internet flag while the object lives.
 */
#include "support/SimuladorConsultaCNPJ.h"

#include "core/uConfigIni.h"
#include "core/uConsultaCNPJ.h"

#include <QUrlQuery>

namespace zunfo::test {

SimuladorConsultaCNPJ::SimuladorConsultaCNPJ() {
    m_servidor.Route("GET", "/api/consulta/consulta_cnpj.php", [this](const RecordedRequest& r) {
        const QString cnpj = QUrlQuery(QString::fromUtf8(r.Query())).queryItemValue(QStringLiteral("cnpj"));
        QMutexLocker l(&m_mutex);
        if (!m_empresas.contains(cnpj)) return Reply::With(404, "{\"error\":\"not found\"}");
        // The stored bytes are pasted in as they are, so they must already be valid JSON.
        return Reply::With(200, "{\"result\":" + m_empresas.value(cnpj) + "}",
                           {{"Content-Type", "application/json; charset=utf-8"}});
    });
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("URL_API_CONSULTA"), m_servidor.Url());
    TdmConsultaCNPJ::SetVerificaInternet([this] { return m_internet.load(); });
}

// The installed check captures this, so it must be removed before the object goes.
SimuladorConsultaCNPJ::~SimuladorConsultaCNPJ() { TdmConsultaCNPJ::SetVerificaInternet({}); }

void SimuladorConsultaCNPJ::Registra(const QString& cnpj, const QByteArray& resultado) {
    QMutexLocker l(&m_mutex);
    m_empresas.insert(cnpj, resultado);
}

}  // namespace zunfo::test
