#include "marketplace/deliverymuch/Integracao.DeliveryMuch.h"

#include "core/Helper.System.h"
#include "core/uCertificadosExtras.h"
#include "core/uChavesEstacao.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uFuncoes.h"
#include "core/uHttpRequest.h"
#include "core/uSegredos.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/deliverymuch/Beans.Pedido.DeliveryMuch.h"
#include "marketplace/uCredenciaisPadrao.h"
#include "marketplace/uLeituraPedidos.h"

#include <QUrl>

#include <cmath>
#include <utility>

namespace zunfo::Integracao::DeliveryMuch {
namespace {

using Helper::System::THelperSystem;
using Interfaces::iIntegracao;
using Interfaces::TRESTRequestMethod;
using Interfaces::TStatusLoja;

const QString kSecao = QStringLiteral("DELIVERYMUCH");
const QString kFormatoData = QStringLiteral("dd/MM/yyyy HH:mm:ss");

int minutosUteis(int aSegundos) { return aSegundos / 60 - 1; }

QString codificado(const QString& aValor) { return QString::fromLatin1(QUrl::toPercentEncoding(aValor)); }

// The time a lost answer is given before the report is checked on the platform: the request's
// own time-out and a second.

bool cancelado(const QString& aStatus) {
    const QString s = aStatus.trimmed().toUpper();
    return s == QLatin1String("CANCELED") || s == QLatin1String("CANCELLED");
}

}  // namespace

TIntegracaoDeliveryMuch::TIntegracaoDeliveryMuch() : TIntegracaoBase(TPlataformaIntegracao::piDeliveryMuch) {
    doLeCredenciaisAcesso();
    doLeDataHoraUltimoToken();
}

Interfaces::iIntegracaoPtr TIntegracaoDeliveryMuch::New() { return std::make_shared<TIntegracaoDeliveryMuch>(); }

// ---- credentials and token ----

iIntegracao& TIntegracaoDeliveryMuch::doLeCredenciaisAcesso() {
    ComTagIntegracao(QStringLiteral("[LER CREDENCIAIS DELIVERYMUCH] "), [&] {
        using L = TSegredos::TLegado;
        FClientId = TSegredos::Le(kSecao, QStringLiteral("CLIENT_ID"), L::Cifrado);
        FClientSecret = TSegredos::Le(kSecao, QStringLiteral("CLIENT_SECRET"), L::Cifrado);
        FUserRestaurante = TSegredos::Le(kSecao, QStringLiteral("USER_RESTAURANTE"), L::Cifrado);
        FPasswordRestaurante = TSegredos::Le(kSecao, QStringLiteral("PASSWORD_RESTAURANTE"), L::Cifrado);
        // The establishment may use the installation's application credentials.
        if (FClientId.trimmed().isEmpty()) FClientId = TCredenciaisPadrao::ClientId(Plataforma());
        if (FClientSecret.trimmed().isEmpty()) FClientSecret = TCredenciaisPadrao::ClientSecret(Plataforma());
        FMerchantId = THelperSystem::LeString(kSecao + QLatin1Char('_') + QString::number(FIndiceEmpresa),
                                              QStringLiteral("MERCHANT_ID"), QString());
        FToken = TSegredos::Le(kSecao, QStringLiteral("TOKEN"));
        FExpired = THelperSystem::LeInteger(kSecao, QStringLiteral("EXPIRED_TOKEN"), 0);
        FExpiredMinutos = minutosUteis(FExpired);
    });
    return *this;
}

iIntegracao& TIntegracaoDeliveryMuch::doLeDataHoraUltimoToken() {
    ComTagIntegracao(QStringLiteral("[DATA E HORA ÚLTIMO TOKEN DELIVERYMUCH] "), [&] {
        const QString texto =
            THelperSystem::LeString(kSecao, QStringLiteral("ULTIMO_TOKEN"), Clock::Now().toString(kFormatoData)).trimmed();
        const QDateTime momento = QDateTime::fromString(texto, kFormatoData);
        if (!momento.isValid()) throw Exception(QStringLiteral("'%1' não é uma data e hora válida").arg(texto));
        FTimeRequisicao = momento;
    });
    return *this;
}

bool TIntegracaoDeliveryMuch::doTokenExpired() {
    if (FExpiredMinutos < 1) return true;
    const qint64 minutos = std::llabs(FTimeRequisicao.secsTo(Clock::Now())) / 60;
    return minutos >= FExpiredMinutos;
}

iIntegracao& TIntegracaoDeliveryMuch::doSetEmpresa(int aEmpresa) {
    FIndiceEmpresa = aEmpresa;
    return *this;
}

QString TIntegracaoDeliveryMuch::doCapturaUrlApiDeliveryMuch() {
    return doEnderecoApi(THelperSystem::LeInteger(kSecao, QStringLiteral("AMBIENTE"), 0) != 0);
}

QString TIntegracaoDeliveryMuch::doCapturaUrlTokenDeliveryMuch() {
    const QString url = TChavesEstacao::doCapturaUrlTokenDeliveryMuch();
    // The grant carries the establishment's password: never over a plain connection.
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw EIntegracao(QStringLiteral("O endereço de autenticação da Delivery Much \"%1\" não é seguro: informe um "
                                         "endereço HTTPS nas chaves \"HOST_AUTH\" e \"HOST_AUTH_SANDBOX\" da seção "
                                         "\"DELIVERYMUCH\" do Config.ini.")
                              .arg(url));
    return url;
}

void TIntegracaoDeliveryMuch::gravaLogToken(int aStatus, const QString& aErro) {
    QString url;
    try {
        url = doCapturaUrlTokenDeliveryMuch();
    } catch (const Exception&) {
    }
    // The answer carries the access token: "Recebido: " stays empty.
    doGravaLogToken(QStringLiteral("Atualização Token"), url, aStatus, QString(), aErro);
}

iIntegracao& TIntegracaoDeliveryMuch::doGeraToken() {
    int status = -1;
    QString erro;
    try {
        const QString url = doCapturaUrlTokenDeliveryMuch();
        THttpRequest req(url);
        doPreparaRequisicaoAvulsa(req.Method("POST"));
        const std::pair<const char*, QString> campos[] = {
            {"client_id", FClientId},          {"client_secret", FClientSecret},
            {"grant_type", QStringLiteral("password")}, {"scope", QStringLiteral("offline_access")},
            {"username", FUserRestaurante},    {"password", FPasswordRestaurante}};
        for (const auto& [nome, valor] : campos)
            if (!valor.trimmed().isEmpty()) req.FormField(QString::fromLatin1(nome), valor);
        const THttpResponse resposta = req.Send();
        status = resposta.StatusCode;
        const QString corpo = resposta.ContentAsString();
        if (status == 200 && !corpo.trimmed().isEmpty()) {
            doParseJSONToken(corpo);
            doTrataHTTPCode(200, url);
        } else if (status == 403) {
            throw EIntegracao(QStringLiteral("Houve um erro no servidor do DELIVERY MUCH na geração do TOKEN"));
        } else if (status == 429) {
            throw EIntegracao(QStringLiteral("DELIVERY MUCH retornou que a conta está bloqueada para integração"));
        } else {
            throw EIntegracao(QStringLiteral("Erro desconhecido ao gerar o TOKEN de acesso DELIVERY MUCH"));
        }
    } catch (const EAbort&) {
        gravaLogToken(status, QStringLiteral("cancelado"));
        throw;
    } catch (const EHttpError& e) {
        erro = e.TextoUsuario();
    } catch (const std::exception& e) {
        erro = TextoDaFalha(e);
    }
    gravaLogToken(status, erro);
    if (!erro.isEmpty()) throw EIntegracao(QStringLiteral("[GERAR TOKEN DELIVERYMUCH] ") + TSegredos::Oculta(erro));
    return *this;
}

iIntegracao& TIntegracaoDeliveryMuch::doParseJSONToken(const QString& AJSON) {
    try {
        const JsonMapa::Json j = JsonMapa::Analisa(AJSON);
        const JsonMapa::Json* acesso = TUtilJson::Chave(j, QStringLiteral("access_token"));
        const JsonMapa::Json* expira = TUtilJson::Chave(j, QStringLiteral("expires_in"));
        if (!acesso || !acesso->is_string() || acesso->get<std::string>().empty())
            throw Exception(QStringLiteral("a resposta não traz a chave \"access_token\""));
        if (!expira) throw Exception(QStringLiteral("a resposta não traz a chave \"expires_in\""));
        const QString token = JsonMapa::Texto(*acesso);
        TSegredos::Registra(token);
        bool ok = false;
        int segundos = JsonMapa::Texto(*expira).toInt(&ok);
        if (!ok) segundos = 0;
        const Beans::Token::DeliveryMuch::TBeansToken claims = Beans::Token::DeliveryMuch::LeClaims(token);
        // Everything read: only now the stored token changes.
        for (int i = 0; i < claims.Companies.size(); ++i)
            TConfigIni::GravaString(kSecao + QLatin1Char('_') + QString::number(i), QStringLiteral("MERCHANT_ID"),
                                    claims.Companies.at(i));
        const QDateTime agora = Clock::Now();
        TConfigIni::GravaString(kSecao, QStringLiteral("ULTIMO_TOKEN"), agora.toString(kFormatoData));
        TConfigIni::GravaInteger(kSecao, QStringLiteral("EXPIRED_TOKEN"), segundos);
        TSegredos::Grava(kSecao, QStringLiteral("TOKEN"), token);
        FToken = token;
        FExpired = segundos;
        FExpiredMinutos = minutosUteis(segundos);
        FTimeRequisicao = agora;
        doLeCredenciaisAcesso();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The answer carries the token: its text is never part of the message.
        throw EIntegracao(QStringLiteral("[PARSE JSON TOKEN DELIVERYMUCH] \r\nMOTIVO: ") + TSegredos::Oculta(TextoDaFalha(e)));
    }
    return *this;
}

iIntegracao& TIntegracaoDeliveryMuch::doToken() {
    doEnviaLog(FToken.isEmpty() ? QStringLiteral("Nenhum token de acesso DELIVERY MUCH obtido")
                                : QStringLiteral("Token de acesso DELIVERY MUCH obtido"));
    return *this;
}

void TIntegracaoDeliveryMuch::doPreparaToken() {
    // A token obtained for this very call (to learn the company id) serves its request.
    if (std::exchange(m_tokenDestaChamada, false)) return;
    if (doTokenExpired()) doGeraToken();
}

int TIntegracaoDeliveryMuch::doEnviaRequestR4D(const QString& AURL, TRESTRequestMethod AMetodo, const QStringList& AParametro,
                                               const QString& ABody, QString& AResposta) {
    const int status = TIntegracaoBase::doEnviaRequestR4D(AURL, AMetodo, AParametro, ABody, AResposta);
    if (status == 401 && !FToken.isEmpty()) {
        // A token the platform no longer takes (revoked, or the clocks disagree): the next
        // request of any connector object obtains a new one first.
        FExpiredMinutos = 0;
        TConfigIni::GravaInteger(kSecao, QStringLiteral("EXPIRED_TOKEN"), 0);
    }
    return status;
}

QStringList TIntegracaoDeliveryMuch::ValoresOcultosLog() const {
    QStringList v;
    for (const QString& s : {FToken, FClientSecret, FPasswordRestaurante})
        if (!s.isEmpty()) v << s;
    return v;
}

const TClasseJson* TIntegracaoDeliveryMuch::ClasseValidacaoJson() const {
    return &Beans::Pedido::DeliveryMuch::TBeansDeliveryMuch::Classe();
}

QString TIntegracaoDeliveryMuch::TextoStatusHTTP(int aStatusCode, const QString& aUrl) const {
    const auto com = [&](const char* texto) {
        return QLatin1Char('[') + QString::number(aStatusCode) + QString::fromUtf8(texto);
    };
    switch (aStatusCode) {
    case 200:
        if (aUrl.contains(QLatin1String("token"))) return com("] Token gerado com sucesso");
        if (aUrl.contains(QLatin1String("orders"))) return com("] Consulta de Pedidos enviada com sucesso");
        if (!aUrl.contains(QLatin1String("companies"))) return com("] Requisição enviada com sucesso");
        return com("] Status da Loja consultado com sucesso");
    case 201: return com("] Requisição enviada e processa com sucesso");
    case 202: return com("] Informação recebida e inserida com sucesso");
    case 204:
        if (aUrl.contains(QLatin1String("receive"))) return com("] Integração confirmada com sucesso");
        if (aUrl.contains(QLatin1String("online"))) return com("] Loja Online");
        if (!aUrl.contains(QLatin1String("offline"))) return com("] Operação realizada com sucesso");
        return com("] Loja OFFline");
    case 400: return com("] Informações enviadas são inválidas");
    case 401: return com("] Credenciais de autenticação inválidas para o recurso de destino");
    case 403: return com("] Re-autenticar e realizar novas requisições não fará diferença.");
    case 404: return com("] A rota ou recurso solicitado não foi encontrado");
    case 429: return com("] Limite de requisições excedido");
    case 500: return com("] Erro interno no Servidor");
    case 503: return com("] Servidor DELIVERYMUCH Instável ou Indisponível");
    default: return {};
    }
}

// ---- single-order calls ----

QString TIntegracaoDeliveryMuch::caminhoPedido(const QString& aModelo, const QString& aReferencia) {
    // The reference comes from the platform: encoded, it stays one path segment.
    return doCapturaUrlApiDeliveryMuch() + QString(aModelo).replace(QLatin1String("{order_id}"), codificado(aReferencia));
}

void TIntegracaoDeliveryMuch::garanteEmpresa() {
    // The company id comes with the token: on a first call it is known only after the grant.
    if (!FMerchantId.isEmpty() || !doTokenExpired()) return;
    ComTagIntegracao(QStringLiteral("[ENVIAR REQUEST 4D] "), [&] { doGeraToken(); });
    m_tokenDestaChamada = true;
}

QString TIntegracaoDeliveryMuch::caminhoEmpresa(const QString& aSufixo) {
    garanteEmpresa();
    return doCapturaUrlApiDeliveryMuch() + QStringLiteral("/companies/") + codificado(FMerchantId) + aSufixo;
}

int TIntegracaoDeliveryMuch::doConfirmaDeliveryLojaR4D(const QString& AReferencia) {
    QString resposta;
    return doEnviaRequestR4D(caminhoPedido(QStringLiteral("/orders/{order_id}/accept"), AReferencia),
                             TRESTRequestMethod::rmPATCH, {}, QString(), resposta);
}

int TIntegracaoDeliveryMuch::doConfirmaDeliveryIntegracaoR4D(const QString& AReferencia) {
    QString resposta;
    return doEnviaRequestR4D(caminhoPedido(QStringLiteral("/orders/{order_id}/receive"), AReferencia),
                             TRESTRequestMethod::rmPATCH, {}, QString(), resposta);
}

int TIntegracaoDeliveryMuch::doMarcaDeliveryProntoR4D(const QString& AReferencia) {
    QString resposta;
    return doEnviaRequestR4D(caminhoPedido(QStringLiteral("/orders/{order_id}/ready"), AReferencia),
                             TRESTRequestMethod::rmPATCH, {}, QString(), resposta);
}

int TIntegracaoDeliveryMuch::doRejeitaDeliveryR4D(const QString& AReferencia, const QString& AMotivo) {
    JsonMapa::Json corpo = JsonMapa::Json::object();
    corpo["cancellation_description"] = AMotivo.toStdString();
    QString resposta;
    return doEnviaRequestR4D(caminhoPedido(QStringLiteral("/orders/{order_id}/cancel"), AReferencia),
                             TRESTRequestMethod::rmPATCH, {}, QString::fromStdString(corpo.dump()), resposta);
}

// ---- the answer loops ----

bool TIntegracaoDeliveryMuch::leEstadoPedido(const QString& aReferencia, QString& aStage, QString& aStatus) {
    QString resposta;
    const int status = doEnviaRequestR4D(caminhoPedido(QStringLiteral("/orders?_id={order_id}"), aReferencia),
                                         TRESTRequestMethod::rmGET, {}, QString(), resposta);
    if (status != 200 || resposta.trimmed().isEmpty()) return false;
    const JsonMapa::Json j = JsonMapa::Json::parse(resposta.toStdString(), nullptr, false);
    const JsonMapa::Json* docs = TUtilJson::Chave(j, QStringLiteral("docs"));
    if (!docs || !docs->is_array()) return false;
    for (const JsonMapa::Json& d : *docs) {
        const Beans::Pedido::DeliveryMuch::TDocsDTO doc = Beans::Pedido::DeliveryMuch::LeDocumento(d);
        if (doc.Id != aReferencia) continue;
        aStage = doc.Stage.trimmed().toUpper();
        aStatus = doc.Status.trimmed().toUpper();
        return true;
    }
    return false;
}

iIntegracao& TIntegracaoDeliveryMuch::doProcessaLoopAceiteOuRejeicaoIntegracao() {
    using R = TRespostasIntegracao;
    const QString dm = DadosPlataforma().Nome;
    const auto envia = [this](const QString& aAcao, const TLinhaResposta& l) {
        return aAcao == QLatin1String("accept") ? doConfirmaDeliveryLojaR4D(l.Referencia)
                                                : doRejeitaDeliveryR4D(l.Referencia, l.Motivo);
    };
    // After a lost answer: the order's stage and status on the platform tell whether it was taken.
    const auto jaFeito = [this](const QString& aAcao, const TLinhaResposta& l) {
        QString stage, status;
        if (!leEstadoPedido(l.Referencia, stage, status)) return std::optional<bool>(false);
        if (aAcao == QLatin1String("accept"))
            return std::optional<bool>(!stage.isEmpty() && stage != QLatin1String("WAITING_COMPANY") && !cancelado(status));
        return std::optional<bool>(cancelado(status));
    };
    ComTagIntegracao(QStringLiteral("[CONFIRMAR DELIVERYS] "), [&] {
        doRespondeIntegracao({{R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado, dm, QStringLiteral("ACEITO")),
                               TAlvoResposta::Venda, QStringLiteral("ACEITO"), QStringLiteral("accept"), nullptr,
                               QStringLiteral("INTEGRADO ACEITO"), QStringLiteral("[204] Confirmado Pedido #"),
                               QStringLiteral("] Erro ao Confirmar Pedido #"), {204}}},
                             envia, jaFeito, TJornalResposta::Verificado());
    });
    ComTagIntegracao(QStringLiteral("[REJEITAR DELIVERYS] "), [&] {
        doRespondeIntegracao({{R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado, dm, QStringLiteral("REJEITADO")),
                               TAlvoResposta::Venda, QStringLiteral("REJEITADO"), QStringLiteral("cancel"), "ven_027",
                               QStringLiteral("INTEGRADO REJEITADO"), QStringLiteral("[204] Rejeitado Pedido #"),
                               QStringLiteral("] Erro ao Rejeitar Pedido #"), {204}}},
                             envia, jaFeito, TJornalResposta::Verificado());
    });
    return *this;
}

iIntegracao& TIntegracaoDeliveryMuch::doProcessaLoopDeliveryPronto() {
    ComTagIntegracao(QStringLiteral("[MARCAR DELIVERY PRONTO OU SAIU PARA ENTREGA] "), [&] {
        const auto crud = novoCrud();
        const QString dm = DadosPlataforma().Nome;
        using TLookup = void (TIntegracaoCRUD::*)(const QString&, const QString&, TDataSet&);
        struct TPasso {
            TLookup lookup;
            const char* lido;
            const char* sucesso;
            const char* novo;
            const char* falha;
        };
        const TPasso passos[] = {
            {&TIntegracaoCRUD::doCapturaDeliveryPronto, "PRONTO", "[204] Pedido Pronto #", "INTEGRADO PRONTO",
             "] Erro Pedido Pronto #"},
            {&TIntegracaoCRUD::doCapturaDeliveryProntoEntrega, "PRONTO", "[204] Pedido Saiu para Entrega #",
             "INTEGRADO PRONTO", "] Erro Pedido Saiu para Entrega #"},
            {&TIntegracaoCRUD::doCapturaDeliveryPronto, "FINALIZADO", "[204] Pedido Finalizado #", "INTEGRADO FINALIZADO",
             "] Erro Pedido Finalizado #"},
            {&TIntegracaoCRUD::doCapturaDeliveryProntoEntrega, "FINALIZADO", "[204] Pedido Finalizado #",
             "INTEGRADO FINALIZADO", "] Erro Pedido Finalizado #"},
        };
        for (const TPasso& p : passos) {
            TDataSet cds;
            ((*crud).*(p.lookup))(dm, QString::fromLatin1(p.lido), cds);
            for (cds.First(); !cds.Eof(); cds.Next()) {
                const QString curta = cds.FieldByName(QStringLiteral("referencia_curta")).AsString();
                const int status = doMarcaDeliveryProntoR4D(cds.FieldByName(QStringLiteral("referencia")).AsString());
                // A ready call answered 403 was already taken by the platform.
                if (status == 204 || status == 403) {
                    doEnviaLog(QString::fromUtf8(p.sucesso) + curta);
                    crud->doGravaStatusDelveryViaIdVenda(cds.FieldByName(QStringLiteral("ven_001")).AsInteger(),
                                                         QString::fromLatin1(p.novo), QString::fromLatin1(p.lido));
                } else {
                    doEnviaLog(QLatin1Char('[') + QString::number(status) + QString::fromUtf8(p.falha) + curta);
                }
            }
        }
    });
    return *this;
}

bool TIntegracaoDeliveryMuch::doAtualizaDadosPedido() {
    return ComTagIntegracao(QStringLiteral("[PROCESSA ATUALIZAÇÃO TELEFONE] "), [&] {
        const auto crud = novoCrud();
        const QString dm = DadosPlataforma().Nome;
        TDataSet cds;
        crud->doCapturaPedidosAceitos(dm, cds);
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const QString referencia = cds.FieldByName(QStringLiteral("referencia")).AsString();
            QString resposta;
            const int status = doEnviaRequestR4D(caminhoPedido(QStringLiteral("/orders?_id={order_id}"), referencia),
                                                 TRESTRequestMethod::rmGET, {}, QString(), resposta);
            if (status != 200 || resposta.trimmed().isEmpty()) continue;
            doParseJSONPedido(resposta);
            for (const auto& pedido : FListaPedidos) {
                doEnviaLog(QStringLiteral("Atualizando Telefone do Cliente"));
                crud->doAtualizaTelefoneCliente(pedido->Cliente ? pedido->Cliente->IdDelivery : QString(),
                                                pedido->Cliente ? pedido->Cliente->Fone1 : QString());
                crud->doSetFoneAtualizado(dm, referencia);
            }
        }
        return true;
    });
}

// ---- the store ----

bool TIntegracaoDeliveryMuch::doAlteraStatusLoja(TStatusLoja AStatus) {
    QString resposta;
    const QString sufixo = AStatus == TStatusLoja::stAberto ? QStringLiteral("/online") : QStringLiteral("/offline");
    return doEnviaRequestR4D(caminhoEmpresa(sufixo), TRESTRequestMethod::rmPATCH, {}, QString(), resposta) == 204;
}

bool TIntegracaoDeliveryMuch::doLojaOnlinePlataforma(const QString&) {
    QString resposta;
    if (doEnviaRequestR4D(caminhoEmpresa(QString()), TRESTRequestMethod::rmGET, {}, QString(), resposta) != 200) return false;
    return LeJson<Beans::Estabelecimento::DeliveryMuch::TBeansEstabelecimento>(resposta).Is_Online;
}

bool TIntegracaoDeliveryMuch::doAlterarTempoMedioPedido(const QString& aTempoRetirada, const QString& aTempoEntrega) {
    const int entrega = StrToInt(aTempoEntrega);
    const int retirada = StrToInt(aTempoRetirada);
    JsonMapa::Json corpo = JsonMapa::Json::object();
    if (entrega >= 0) corpo["delivery_time"] = entrega;
    if (retirada >= 0) corpo["pickup_time"] = retirada;
    if (corpo.empty()) return false;
    QString resposta;
    return doEnviaRequestR4D(caminhoEmpresa(QString()), TRESTRequestMethod::rmPATCH, {},
                             QString::fromStdString(corpo.dump()), resposta) == 204;
}

iIntegracao& TIntegracaoDeliveryMuch::doCaptudaDadosEstabelecimento() {
    QString resposta;
    if (doEnviaRequestR4D(caminhoEmpresa(QString()), TRESTRequestMethod::rmGET, {}, QString(), resposta) != 200) return *this;
    const auto e = LeJson<Beans::Estabelecimento::DeliveryMuch::TBeansEstabelecimento>(resposta);
    doEnviaLog(QString());
    doEnviaLog(QStringLiteral("STATUS LOJA: ") + (e.Is_Online ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE")));
    doEnviaLog(QStringLiteral("ID COMPANY.: ") + e.Id);
    doEnviaLog(QStringLiteral("SLUG.......: ") + e.Slug);
    doEnviaLog(QStringLiteral("NAME.......: ") + e.Name);
    doEnviaLog(QStringLiteral("DESCRIPTION: ") + e.Description);
    doEnviaLog(QStringLiteral("ENDEREÇO...: ") + e.Address.City + QStringLiteral(" - ") + e.Address.State);
    doEnviaLog(QString());
    return *this;
}

}  // namespace zunfo::Integracao::DeliveryMuch
