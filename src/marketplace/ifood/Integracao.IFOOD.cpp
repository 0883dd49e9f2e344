#include "marketplace/ifood/Integracao.IFOOD.h"

#include "core/Helper.System.h"
#include "core/uCertificadosExtras.h"
#include "core/uClock.h"
#include "core/uHttpRequest.h"
#include "core/uSegredos.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/ifood/Beans.Pedido.Ifood.Distribuido.h"
#include "marketplace/ifood/Beans.StatusIfood.Distribuido.h"
#include "marketplace/uCredenciaisPadrao.h"

#include <QTimeZone>
#include <QUrl>

namespace zunfo::Integracao::IFOOD {
namespace {

using Helper::System::THelperSystem;
using Interfaces::iIntegracao;
using Interfaces::TRESTRequestMethod;

const QString kSecao = QStringLiteral("IFOOD");
const QString kFormatoUltimoToken = QStringLiteral("dd/MM/yyyy hh:mm:ss");
const QString kTextoTokenRecusado = QStringLiteral("Não foi possível gerar o token de acesso !");

// A value of Config.ini that the settings screen may have stored enciphered or plain; read as
// it is, never rewritten (the merchant id is no secret).
QString leTalvezCifrado(const QString& aChave) {
    const QString v = THelperSystem::LeString(kSecao, aChave, QString());
    return TSegredos::IsCifrado(v) ? TSegredos::Decifra(v) : v;
}

// An outside request of the connector: the extra CA of a test rig and the size limit of the frame.
THttpRequest novaRequisicao(const QString& aUrl, int aTimeoutMs) {
    THttpRequest req(aUrl);
    const int limiteKb = qMax(1, THelperSystem::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"),
                                                          QStringLiteral("TAMANHO_MAXIMO_RESPOSTA_KB"), 10240));
    req.MaxResponseSize(qint64(limiteKb) * 1024);
    if (aTimeoutMs > 0) req.Timeout(aTimeoutMs);
    QByteArray extras;
    try {
        extras = CertificadosCaExtras(QStringLiteral("INTEGRACAO_DELIVERY"));
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw EIntegracao(e.message());
    }
    if (!extras.isEmpty()) req.ExtraCaCertificates(extras);
    return req;
}

TRespostaIfood envia(THttpRequest& req) {
    try {
        const THttpResponse r = req.Send();
        return {r.StatusCode, r.ContentAsString()};
    } catch (const EHttpError& e) {
        throw EIntegracao(e.TextoUsuario());
    }
}

}  // namespace

TIntegracaoIFOOD::TIntegracaoIFOOD() : TIntegracaoBase(TPlataformaIntegracao::piIfood) {
    m_host = doEnderecoApi(false);
    doLeCredenciaisAcesso();
    doLeDataHoraUltimoToken();
}

TIntegracaoIFOOD::TIntegracaoIFOOD(TSoEndereco) : TIntegracaoBase(TPlataformaIntegracao::piIfood) {
    m_host = doEnderecoApi(false);
}

Interfaces::iIntegracaoPtr TIntegracaoIFOOD::New() { return std::make_shared<TIntegracaoIFOOD>(); }

int TIntegracaoIFOOD::Timeout() {
    return THelperSystem::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("TIMEOUT_CONEXAO"), TimeoutPadrao);
}

QString TIntegracaoIFOOD::UrlMerchant(const QString& aMerchantId, const QString& aResto) const {
    // The id is typed in the settings: encoded, it can only name a merchant, never another path.
    return BaseMerchant() + QStringLiteral("/merchants/") + QString::fromLatin1(QUrl::toPercentEncoding(aMerchantId)) + aResto;
}

// ---- credentials ----

iIntegracao& TIntegracaoIFOOD::doLeCredenciaisAcesso() {
    try {
        FClientId = TSegredos::Le(kSecao, QStringLiteral("CLIENT_ID_DISTRIBUIDO"), TSegredos::TLegado::Cifrado);
        if (FClientId.isEmpty()) FClientId = TCredenciaisPadrao::ClientId(TPlataformaIntegracao::piIfood);
        FClientSecret = TSegredos::Le(kSecao, QStringLiteral("CLIENT_SECRET_DISTRIBUIDO"), TSegredos::TLegado::Cifrado);
        if (FClientSecret.isEmpty()) FClientSecret = TCredenciaisPadrao::ClientSecret(TPlataformaIntegracao::piIfood);
        FCodigoAutorizacao = TSegredos::Le(kSecao, QStringLiteral("CODIGO_AUTORIZACAO"));
        FHashVerificacao = TSegredos::Le(kSecao, QStringLiteral("HASH_VERIFICACAO"));
        FMerchantId = leTalvezCifrado(QStringLiteral("ID_LOJA_DISTRIBUIDO"));
        FToken = TSegredos::Le(kSecao, QStringLiteral("TOKEN_DISTRIBUIDO"));
        FRefreshToken = TSegredos::Le(kSecao, QStringLiteral("REFRESH_TOKEN_DISTRIBUIDO"));
        FExpired = THelperSystem::LeInteger(kSecao, QStringLiteral("EXPIRED_TOKEN_DISTRIBUIDO"), 0);
        FExpiredMinutos = FExpired / 60 - 30;
    } catch (const Exception& e) {
        throw EIntegracao(QStringLiteral("[LER CREDENCIAIS] ") + e.message());
    }
    return *this;
}

iIntegracao& TIntegracaoIFOOD::doLeDataHoraUltimoToken() {
    try {
        const QString texto = THelperSystem::LeString(kSecao, QStringLiteral("ULTIMO_TOKEN_DISTRIBUIDO"),
                                                      Clock::Now().toString(kFormatoUltimoToken))
                                  .trimmed();
        const QDateTime quando = QDateTime::fromString(texto, kFormatoUltimoToken);
        if (!quando.isValid()) throw EIntegracao(QStringLiteral("'%1' não é uma data e hora válida").arg(texto));
        FTimeRequisicao = quando;
    } catch (const Exception& e) {
        throw EIntegracao(QStringLiteral("[DATA E HORA ÚLTIMO TOKEN IFOOD] ") + e.message());
    }
    return *this;
}

bool TIntegracaoIFOOD::doTokenExpired() {
    if (FExpiredMinutos < 1) return true;
    const qint64 minutos = FTimeRequisicao.secsTo(Clock::Now()) / 60;
    return minutos >= FExpiredMinutos;
}

iIntegracao& TIntegracaoIFOOD::doToken() {
    doEnviaLog(FToken.isEmpty() ? QStringLiteral("TOKEN IFOOD: não há token de acesso")
                                : QStringLiteral("TOKEN IFOOD: token de acesso presente"));
    return *this;
}

// ---- tokens ----

TTokenIfood TIntegracaoIFOOD::LeToken(const QString& aJson) {
    const JsonMapa::Json j = JsonMapa::Analisa(aJson);
    if (!j.is_object()) throw EIntegracao(QStringLiteral("A resposta do token não é um objeto JSON."));
    const auto texto = [&](const char* chave) {
        const auto it = j.find(chave);
        if (it == j.end() || it->is_null())
            throw EIntegracao(QStringLiteral("A resposta do token não traz a chave \"%1\".").arg(QLatin1String(chave)));
        return JsonMapa::Texto(*it);
    };
    TTokenIfood t;
    t.AccessToken = texto("accessToken");
    t.RefreshToken = texto("refreshToken");
    const auto it = j.find("expiresIn");
    if (it != j.end() && !it->is_null()) {
        bool ok = false;
        const int v = JsonMapa::Texto(*it).trimmed().toInt(&ok);
        t.ExpiresIn = ok ? v : 0;
    }
    TSegredos::Registra(t.AccessToken);
    TSegredos::Registra(t.RefreshToken);
    return t;
}

QDateTime TIntegracaoIFOOD::GravaToken(const TTokenIfood& aToken) {
    const QDateTime agora = Clock::Now();
    THelperSystem::GravaString(kSecao, QStringLiteral("ULTIMO_TOKEN_DISTRIBUIDO"), agora.toString(kFormatoUltimoToken));
    TSegredos::Grava(kSecao, QStringLiteral("TOKEN_DISTRIBUIDO"), aToken.AccessToken);
    TSegredos::Grava(kSecao, QStringLiteral("REFRESH_TOKEN_DISTRIBUIDO"), aToken.RefreshToken);
    THelperSystem::GravaInteger(kSecao, QStringLiteral("EXPIRED_TOKEN_DISTRIBUIDO"), aToken.ExpiresIn);
    return agora;
}

iIntegracao& TIntegracaoIFOOD::doParseJSONToken(const QString& AJSON) {
    try {
        const TTokenIfood t = LeToken(AJSON);
        FToken = t.AccessToken;
        FRefreshToken = t.RefreshToken;
        FExpired = t.ExpiresIn;
        FExpiredMinutos = FExpired / 60 - 30;
        FTimeRequisicao = GravaToken(t);
    } catch (const Exception& e) {
        throw EIntegracao(QStringLiteral("[PARSE JSON TOKEN IFOOD] ") + e.message());
    }
    return *this;
}

TRespostaIfood TIntegracaoIFOOD::doPostFormulario(const QString& aUrl, const QList<QPair<QString, QString>>& aCampos,
                                                  bool aAccept, int aTimeoutMs) const {
    if (m_host.isEmpty()) throw EIntegracao(ErroEndereco());
    THttpRequest req = novaRequisicao(aUrl, aTimeoutMs);
    req.Method("POST").ContentType("application/x-www-form-urlencoded");
    // Without "Accept" the request carries none (not even the client's own "*/*").
    req.Accept(aAccept ? QByteArray("application/json") : QByteArray());
    for (const auto& [nome, valor] : aCampos) req.FormField(nome, valor);
    return envia(req);
}

TRespostaIfood TIntegracaoIFOOD::doGetAutorizado(const QString& aUrl, const QString& aToken, int aTimeoutMs) const {
    if (m_host.isEmpty()) throw EIntegracao(ErroEndereco());
    THttpRequest req = novaRequisicao(aUrl, aTimeoutMs);
    req.Method("GET").BearerToken(aToken).Accept("application/json");
    return envia(req);
}

TRespostaIfood TIntegracaoIFOOD::doPostTokenAutorizacao(const QString& aClientId, const QString& aClientSecret,
                                                        const QString& aCodigoAutorizacao, const QString& aVerificador,
                                                        int aTimeoutMs) const {
    return doPostFormulario(UrlToken(),
                            {{QStringLiteral("clientId"), aClientId},
                             {QStringLiteral("clientSecret"), aClientSecret},
                             {QStringLiteral("authorizationCode"), aCodigoAutorizacao},
                             {QStringLiteral("authorizationCodeVerifier"), aVerificador},
                             {QStringLiteral("grantType"), QStringLiteral("authorization_code")}},
                            true, aTimeoutMs);
}

iIntegracao& TIntegracaoIFOOD::doGeraToken() {
    TRespostaIfood r;
    bool recusado = false;
    try {
        r = doPostTokenAutorizacao(FClientId, FClientSecret, FCodigoAutorizacao, FHashVerificacao, Timeout());
        doTrataHTTPCode(r.Status, UrlToken());
        if (r.Status == 200 && !r.Conteudo.isEmpty()) {
            doParseJSONToken(r.Conteudo);
        } else {
            // A refused code is an error: a caller that reads "no error" as valid would take
            // refused credentials for good ones.
            doEnviaLog(kTextoTokenRecusado);
            recusado = true;
            throw EIntegracao(kTextoTokenRecusado);
        }
    } catch (const Exception& e) {
        doGravaLogToken(QStringLiteral("Geração Token"), UrlToken(), recusado ? r.Status : -1, r.Conteudo, e.message());
        throw EIntegracao(QStringLiteral("[GERAR TOKEN IFOOD] ") + e.message());
    }
    doGravaLogToken(QStringLiteral("Geração Token"), UrlToken(), r.Status, r.Conteudo, QString());
    return *this;
}

iIntegracao& TIntegracaoIFOOD::doAtualizaToken() {
    TRespostaIfood r;
    try {
        r = doPostFormulario(UrlToken(),
                             {{QStringLiteral("clientId"), FClientId},
                              {QStringLiteral("clientSecret"), FClientSecret},
                              {QStringLiteral("grantType"), QStringLiteral("refresh_token")},
                              {QStringLiteral("refreshToken"), FRefreshToken}},
                             false, Timeout());
        if (r.Status == 200 && !r.Conteudo.isEmpty()) {
            doParseJSONToken(r.Conteudo);
            doTrataHTTPCode(200, UrlToken());
        } else if (r.Status == 401) {
            throw EIntegracao(QStringLiteral("TOKEN IFOOD expirou após 7 dias sem integração"));
        } else {
            throw EIntegracao(QStringLiteral("Erro desconhecido ao atualizar o TOKEN de acesso IFOOD"));
        }
    } catch (const Exception& e) {
        doGravaLogToken(QStringLiteral("Atualização Token"), UrlToken(), r.Status, r.Conteudo, e.message());
        throw EIntegracao(QStringLiteral("[ATUALIZAR TOKEN IFOOD] ") + e.message());
    }
    doGravaLogToken(QStringLiteral("Atualização Token"), UrlToken(), r.Status, r.Conteudo, QString());
    return *this;
}

// ---- the request frame ----

void TIntegracaoIFOOD::doPreparaToken() {
    if (FRefreshToken.isEmpty()) throw EIntegracao(QStringLiteral("IFOOD Refresh Token está vazio"));
    if (doTokenExpired()) doAtualizaToken();
}

QList<QPair<QByteArray, QByteArray>> TIntegracaoIFOOD::CabecalhosExtras(const QString& aUrl) const {
    if (!aUrl.contains(QLatin1String("polling"))) return {};
    return {{QByteArray("x-polling-merchants"), FMerchantId.toUtf8()}};
}

int TIntegracaoIFOOD::doEnviaRequestR4D(const QString& AURL, TRESTRequestMethod AMetodo, const QStringList& AParametro,
                                        const QString& ABody, QString& AResposta) {
    const int status = TIntegracaoBase::doEnviaRequestR4D(AURL, AMetodo, AParametro, ABody, AResposta);
    if (status == 401) {
        // iFood no longer takes the token (revoked, or renewed elsewhere): the next request,
        // here or in the next connector, renews it first.
        FExpired = 0;
        FExpiredMinutos = -30;
        THelperSystem::GravaInteger(kSecao, QStringLiteral("EXPIRED_TOKEN_DISTRIBUIDO"), 0);
    }
    return status;
}

const TClasseJson* TIntegracaoIFOOD::ClasseValidacaoJson() const {
    return &Beans::Pedido::Ifood::Distribuido::TBeansIfoodDistribuido::Classe();
}

// ---- merchant operations ----

QString TIntegracaoIFOOD::EstadoLoja(const QString& aJson) {
    using Beans::StatusIfood::Distribuido::TBeansStatusIfoodDistribuido;
    TBeansStatusIfoodDistribuido b;
    try {
        b = LeJson<TBeansStatusIfoodDistribuido>(aJson);
    } catch (const Exception& e) {
        throw EIntegracao(QStringLiteral("Resposta inválida do iFood: ") + e.message());
    }
    if (b.Items.empty())
        throw EIntegracao(QStringLiteral("O iFood não informou o status da loja: a resposta veio sem nenhuma entrada."));
    return b.Items.front().State;
}

std::optional<QString> TIntegracaoIFOOD::doConsultaStatusLoja(const QString& aMerchantId) {
    QString resposta;
    const int status =
        doEnviaRequestR4D(UrlMerchant(aMerchantId, QStringLiteral("/status")), TRESTRequestMethod::rmGET, {}, QString(), resposta);
    if (status != 200 || resposta.isEmpty()) return std::nullopt;
    return EstadoLoja(resposta);
}

bool TIntegracaoIFOOD::doLojaOnlinePlataforma(const QString&) {
    try {
        doLeCredenciaisAcesso();
        const std::optional<QString> estado = doConsultaStatusLoja(FMerchantId);
        return estado && *estado == QLatin1String("OK");
    } catch (const Exception& e) {
        throw EIntegracao(e.message());
    }
}

iIntegracao& TIntegracaoIFOOD::doCaptudaDadosEstabelecimento() {
    try {
        const std::optional<QString> estado = doConsultaStatusLoja(FMerchantId);
        if (!estado) return *this;
        doEnviaLog(QString());
        doEnviaLog(QStringLiteral("STATUS LOJA...: ") +
                   (*estado == QLatin1String("OK") ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE")));
        doEnviaLog(QString());
    } catch (const Exception& e) {
        throw EIntegracao(e.message());
    }
    return *this;
}

QString TIntegracaoIFOOD::DataHoraUtc(const QDateTime& aDataHora) {
    // The screen gives the station's local time; iFood reads "Z" as UTC.
    return aDataHora.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

int TIntegracaoIFOOD::doAdicionaPausaProgramada(const QString& aDescricao, const QDateTime& aDataInicial,
                                                const QDateTime& aDataFinal) {
    JsonMapa::Json corpo = JsonMapa::Json::object();
    corpo["id"] = "";
    corpo["description"] = THelperSystem::doRemoveAcento(aDescricao.trimmed()).toStdString();
    corpo["start"] = DataHoraUtc(aDataInicial).toStdString();
    corpo["end"] = DataHoraUtc(aDataFinal).toStdString();
    QString resposta;
    const int status = doEnviaRequestR4D(UrlMerchant(FMerchantId, QStringLiteral("/interruptions")), TRESTRequestMethod::rmPOST,
                                         {}, QString::fromStdString(corpo.dump()), resposta);
    if (status == 201 && !resposta.trimmed().isEmpty()) {
        QString id;
        try {
            const JsonMapa::Json j = JsonMapa::Analisa(resposta);
            if (j.is_object() && j.contains("id")) id = JsonMapa::Texto(j["id"]).trimmed();
        } catch (const Exception& e) {
            throw EIntegracao(QStringLiteral("Resposta inválida do iFood: ") + e.message());
        }
        // Without iFood's id the pause could never be removed from here: nothing is recorded.
        if (!id.isEmpty()) TIntegracaoCRUD().doAdicionaPausaProgramada(id, aDescricao, aDataInicial, aDataFinal);
    }
    return status;
}

int TIntegracaoIFOOD::doRemovePausaProgramada(const QString& aIdPausa) {
    QString resposta;
    const QString url = UrlMerchant(FMerchantId, QStringLiteral("/interruptions/") +
                                                     QString::fromLatin1(QUrl::toPercentEncoding(aIdPausa)));
    const int status = doEnviaRequestR4D(url, TRESTRequestMethod::rmDELETE, {}, QString(), resposta);
    if (status == 204) TIntegracaoCRUD().doRemovePausaProgramada(aIdPausa);
    return status;
}

}  // namespace zunfo::Integracao::IFOOD
