/*
 * Stands in for two postal-code services on one server, told apart by path prefix. The constructor
 * registers both routes and writes their addresses to the configuration; Registra fills the tables
 * they answer from, under m_mutex.
 */
#include "support/SimuladorCep.h"

#include "core/uConfigIni.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zunfo::test {

namespace {
// "/ws/01001000/json/" -> "01001000"; "/v1/01001000" -> "01001000"
QString codigo(const QByteArray& caminho, const QByteArray& prefixo) {
    // A path without a closing slash keeps everything after the prefix.
    QByteArray c = caminho.mid(prefixo.size());
    const qsizetype barra = c.indexOf('/');
    if (barra >= 0) c = c.left(barra);
    return QString::fromLatin1(c);
}
}  // namespace

SimuladorCep::SimuladorCep() {
    const HeaderList json = {{"Content-Type", "application/json; charset=utf-8"}};
    m_servidor.Route("GET", "/ws/*", [this, json](const RecordedRequest& r) {
        if (m_viaCepFora) return Reply::With(500, "fora do ar");
        const QString cep = codigo(r.Path(), "/ws/");
        QMutexLocker l(&m_mutex);
        // An unknown code is still a 200 here, with "erro" in the body, while the other service
        // answers 404. Clients have to handle both forms.
        if (!m_viaCep.contains(cep)) return Reply::With(200, "{\"erro\": true}", json);
        // The captured header list hides the method of the same name, hence this->.
        return Reply::With(200, this->json(cep, m_viaCep.value(cep)), json);
    });
    m_servidor.Route("GET", "/v1/*", [this, json](const RecordedRequest& r) {
        const QString cep = codigo(r.Path(), "/v1/");
        QMutexLocker l(&m_mutex);
        if (!m_openCep.contains(cep)) return Reply::With(404, "{\"error\": \"CEP not found\"}", json);
        return Reply::With(200, this->json(cep, m_openCep.value(cep)), json);
    });
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("URL_VIACEP"), m_servidor.Url(QStringLiteral("/")));
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("URL_OPENCEP"), m_servidor.Url(QStringLiteral("/")));
}

void SimuladorCep::Registra(const QString& cep, const TEnderecoSimulado& e, bool soNoOpenCep) {
    QMutexLocker l(&m_mutex);
    (soNoOpenCep ? m_openCep : m_viaCep).insert(cep, e);
    // By default both services know the address; soNoOpenCep leaves it out of the first, so a
    // lookup must fall back to the second.
    if (!soNoOpenCep) m_openCep.insert(cep, e);
}

QByteArray SimuladorCep::json(const QString& cep, const TEnderecoSimulado& e) const {
    // "01001000" goes out as "01001-000"; the tables are keyed by the bare digits.
    QJsonObject o{{QStringLiteral("cep"), cep.left(5) + u'-' + cep.mid(5)},
                  {QStringLiteral("logradouro"), e.logradouro},
                  {QStringLiteral("complemento"), QString()},
                  {QStringLiteral("bairro"), e.bairro},
                  {QStringLiteral("localidade"), e.localidade},
                  {QStringLiteral("uf"), e.uf},
                  {QStringLiteral("ibge"), e.ibge}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

}  // namespace zunfo::test
