/*
 * Plays several web services on one HTTPS loopback server. The constructor registers the routes,
 * writes the server's address into the "GERAL" configuration and replaces the internet probe.
 * Tests fill tables through the Registra overloads and their neighbours; the route handlers look
 * the request's key up in those tables and wrap what they find. Tables and the SMTP text are
 * shared between the test and the handlers, so access to them takes m_mutex, while the three
 * on/off switches are atomics read without it.
 */
#include "support/SimuladorWeb.h"

#include "support/TestPKI.h"

#include "core/uConfigIni.h"
#include "core/uConsultaCNPJ.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace zunfo::test {

namespace {
// "/ws/01001000/json/" -> "01001000"; "/v1/01001000" -> "01001000"
QString codigo(const QByteArray& caminho, const QByteArray& prefixo) {
    // The prefix is cut off by its length without being compared, so it must equal the literal
    // part of the route that matched. With no further slash, the whole rest is the code.
    QByteArray c = caminho.mid(prefixo.size());
    const qsizetype barra = c.indexOf('/');
    if (barra >= 0) c = c.left(barra);
    return QString::fromLatin1(c);
}

const HeaderList kJson = {{"Content-Type", "application/json; charset=utf-8"}};
}  // namespace

SimuladorWeb::SimuladorWeb() : m_servidor(ServerOptions::Https()) {
    // Both switches are tested before the table is consulted, so they override registered codes
    // too; with both on, the 500 wins.
    m_servidor.Route("GET", "/ws/*", [this](const RecordedRequest& r) {
        if (m_viaCepFora) return Reply::With(500, "fora do ar");
        if (m_viaCep404) return Reply::With(404, "<h1>404 Not Found</h1>");
        const QString cep = codigo(r.Path(), "/ws/");
        QMutexLocker l(&m_mutex);
        if (!m_viaCep.contains(cep)) return Reply::With(200, "{\"erro\": \"true\"}", kJson);
        // json() runs with m_mutex held, and QMutex is not recursive: json() must not lock it.
        return Reply::With(200, this->json(cep, m_viaCep.value(cep)), kJson);
    });
    m_servidor.Route("GET", "/v1/*", [this](const RecordedRequest& r) {
        const QString cep = codigo(r.Path(), "/v1/");
        QMutexLocker l(&m_mutex);
        if (!m_openCep.contains(cep)) return Reply::With(404, "{\"error\": \"CEP not found\"}", kJson);
        return Reply::With(200, this->json(cep, m_openCep.value(cep)), kJson);
    });
    m_servidor.Route("GET", "/api/consulta/consulta_cnpj.php", [this](const RecordedRequest& r) {
        // The value must match the registered key character for character; other query parameters
        // have no effect on the reply.
        const QString cnpj = QUrlQuery(QString::fromUtf8(r.Query())).queryItemValue(QStringLiteral("cnpj"));
        QMutexLocker l(&m_mutex);
        if (!m_empresas.contains(cnpj)) return Reply::With(404, "{\"error\":\"not found\"}");
        // The registered bytes are pasted in unparsed, so they must form a complete JSON value:
        // {"a":1} goes out as {"result":{"a":1}}.
        return Reply::With(200, "{\"result\":" + m_empresas.value(cnpj) + "}", kJson);
    });
    m_servidor.Route("GET", "/api/consulta/consulta_smtp.php", [this](const RecordedRequest&) {
        QMutexLocker l(&m_mutex);
        if (m_contaSmtp.isEmpty()) return Reply::With(404, "{\"error\":\"not found\"}");
        return Reply::With(200, "{\"result\":" + m_contaSmtp + "}", kJson);
    });
    m_servidor.Route("GET", "/api/consulta/dados_cliente.php", [this](const RecordedRequest& r) {
        const QString cnpj = QUrlQuery(QString::fromUtf8(r.Query())).queryItemValue(QStringLiteral("cnpj"));
        QMutexLocker l(&m_mutex);
        return m_dadosCliente.value(cnpj, Reply::With(404, "{\"error\":\"not found\"}"));
    });
    m_servidor.Route("GET", "/api/v1/public/certificado/*",
                     [](const RecordedRequest&) { return Reply::With(200, "{\"status\":\"ok\"}", kJson); });
    m_servidor.Route("GET", "/download/*", [this](const RecordedRequest& r) {
        // 10 is the length of "/download/"; the rest of the path is the key given to Publica.
        const QString nome = QString::fromUtf8(r.Path().mid(10));
        QMutexLocker l(&m_mutex);
        return m_arquivos.value(nome, Reply::With(404, "<html>404 Not Found</html>"));
    });
    const QString geral = QStringLiteral("GERAL");
    TConfigIni::GravaString(geral, QStringLiteral("URL_VIACEP"), m_servidor.Url(QStringLiteral("/")));
    TConfigIni::GravaString(geral, QStringLiteral("URL_OPENCEP"), m_servidor.Url(QStringLiteral("/")));
    TConfigIni::GravaString(geral, QStringLiteral("URL_API_CONSULTA"), m_servidor.Url());
    TConfigIni::GravaString(geral, QStringLiteral("ARQUIVO_CA_WEB"), TestPKI::Instance().Path(QStringLiteral("ca.crt")));
    TdmConsultaCNPJ::SetVerificaInternet([this] { return m_internet.load(); });
}

// The probe set by the constructor captured this; left in place, a later check would read
// m_internet of a destroyed object.
SimuladorWeb::~SimuladorWeb() { TdmConsultaCNPJ::SetVerificaInternet({}); }

void SimuladorWeb::Registra(const QString& cep, const TEnderecoSimulado& e, bool soNoOpenCep) {
    QMutexLocker l(&m_mutex);
    (soNoOpenCep ? m_openCep : m_viaCep).insert(cep, e);
    // Without soNoOpenCep the code goes into both tables. With it, an entry made earlier in
    // m_viaCep stays there.
    if (!soNoOpenCep) m_openCep.insert(cep, e);
}

void SimuladorWeb::Registra(const QString& cnpj, const QByteArray& resultado) {
    QMutexLocker l(&m_mutex);
    // A second call for the same CNPJ replaces the first text.
    m_empresas.insert(cnpj, resultado);
}

void SimuladorWeb::RegistraDadosCliente(const QString& documento, const Reply& resposta) {
    QMutexLocker l(&m_mutex);
    m_dadosCliente.insert(documento, resposta);
}

void SimuladorWeb::SetContaSmtp(const QByteArray& resultado) {
    QMutexLocker l(&m_mutex);
    m_contaSmtp = resultado;
}

void SimuladorWeb::Publica(const QString& nome, const Reply& resposta) {
    QMutexLocker l(&m_mutex);
    m_arquivos.insert(nome, resposta);
}

QString SimuladorWeb::UrlDownload(const QString& nome) const { return m_servidor.Url(QStringLiteral("/download/") + nome); }

QByteArray SimuladorWeb::json(const QString& cep, const TEnderecoSimulado& e) const {
    // The code is stored as eight digits but answered with a hyphen: "01001000" becomes
    // "01001-000".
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
