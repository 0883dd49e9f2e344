#include "marketplace/uIntegracaoBase.h"

#include "core/uCertificadosExtras.h"

#include "core/Conexao.Adaptadores.h"
#include "core/Helper.Log.h"
#include "core/Helper.System.h"
#include "core/uClock.h"
#include "core/uDataSet.h"
#include "core/uHttpRequest.h"
#include "core/uPaths.h"
#include "core/uPostagemSessao.h"
#include "core/uSegredos.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/uLeituraPedidos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace zunfo {

using Integracao::Interfaces::iIntegracao;
using Integracao::Interfaces::NomeOperacao;
using Integracao::Interfaces::TEvLog;
using Integracao::Interfaces::TOperacaoIntegracao;
using Integracao::Interfaces::TRESTRequestMethod;
using Integracao::Interfaces::TStatusLoja;
using Integracao::Interfaces::TStatusProduto;

namespace {

using Helper::System::THelperSystem;

QMutex g_caixaMutex;
TIntegracaoBase::TVerificaCaixa g_verificaCaixa;

bool caixaAbertoNoBanco() {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT 1 FROM caixa WHERE id_situacao = 4 AND id_empresa = :emp LIMIT 1"));
    q.SetParam(QStringLiteral("emp"), EmpresaLogada());
    q.Open();
    return !q.IsEmpty();
}

const QString kCRLF = QStringLiteral("\r\n");

// Log lines without a line break of their own, so a value cannot fake the next line.
QString umaLinha(QString texto) {
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto;
}

// "Retry-After" as seconds or as an HTTP date; 0 when absent or unreadable.
int segundosRetryAfter(const QByteArray& valor) {
    const QByteArray v = valor.trimmed();
    if (v.isEmpty()) return 0;
    bool ok = false;
    const int s = v.toInt(&ok);
    if (ok) return qMax(0, s);
    QDateTime quando = QLocale::c().toDateTime(QString::fromLatin1(v), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    if (!quando.isValid()) return 0;
    quando.setTimeZone(QTimeZone::utc());
    return int(qMax<qint64>(0, Clock::Now().secsTo(quando)));
}

}  // namespace

QString TextoDaFalha(const std::exception& e) {
    if (const auto* z = dynamic_cast<const Exception*>(&e)) return z->message();
    return QString::fromUtf8(e.what());
}

QString MensagemErroIntegracao(const QString& aMensagem) {
    if (aMensagem.toUpper().contains(QLatin1String("WITH UNKNOWN ERROR")))
        return QStringLiteral("Houve um erro, tente novamente !");
    return aMensagem;
}

TIntegracaoBase::TIntegracaoBase(TPlataformaIntegracao aPlataforma) : m_plataforma(aPlataforma) {}

TIntegracaoBase::~TIntegracaoBase() { SetConexao(nullptr); }

void TIntegracaoBase::SetConexao(iConexaoPtr aConexao) {
    // The lookups' writer and a connection of our own go with the old connection.
    m_consultas.reset();
    try {
        if (m_conexao && m_conexaoPropria) m_conexao->Desconectar();
    } catch (...) {
    }
    m_conexao = std::move(aConexao);
    m_conexaoPropria = false;
}

const TDadosPlataforma& TIntegracaoBase::DadosPlataforma() const { return TPlataformas::Dados(m_plataforma); }

void TIntegracaoBase::SetVerificaCaixaAberto(TVerificaCaixa aVerifica) {
    QMutexLocker lock(&g_caixaMutex);
    g_verificaCaixa = std::move(aVerifica);
}

QString TIntegracaoBase::ArquivoLog() const {
    return QStringLiteral("log_") + DadosPlataforma().Nome + QLatin1Char('_') +
           Clock::Now().toString(QStringLiteral("ddMMyyyyhh")) + QStringLiteral(".txt");
}

void TIntegracaoBase::doRecusa(TOperacaoIntegracao aOperacao) const {
    switch (TPlataformas::Suporte(m_plataforma, aOperacao)) {
    case TSuporteOperacao::Vazio: return;
    case TSuporteOperacao::Nao: throw EIntegracaoNaoImplementada(TPlataformas::TextoNaoImplementado(m_plataforma, aOperacao));
    case TSuporteOperacao::Sim: break;
    }
    throw EIntegracao(QStringLiteral("A operação %1 da integração com %2 ainda não está disponível nesta versão do programa.")
                          .arg(NomeOperacao(aOperacao), DadosPlataforma().NomeExibicao));
}

// ---- the operations, as the table answers them ----

using O = TOperacaoIntegracao;

iIntegracao& TIntegracaoBase::doLeCredenciaisAcesso() { doRecusa(O::doLeCredenciaisAcesso); return *this; }
iIntegracao& TIntegracaoBase::doGeraToken() { doRecusa(O::doGeraToken); return *this; }
iIntegracao& TIntegracaoBase::doAtualizaToken() { doRecusa(O::doAtualizaToken); return *this; }
bool TIntegracaoBase::doTokenExpired() { doRecusa(O::doTokenExpired); return false; }
iIntegracao& TIntegracaoBase::doParseJSONToken(const QString&) { doRecusa(O::doParseJSONToken); return *this; }
iIntegracao& TIntegracaoBase::doToken() { doRecusa(O::doToken); return *this; }
iIntegracao& TIntegracaoBase::doLeDataHoraUltimoToken() { doRecusa(O::doLeDataHoraUltimoToken); return *this; }
iIntegracao& TIntegracaoBase::doIniciaMonitoramento() { doRecusa(O::doIniciaMonitoramento); return *this; }
int TIntegracaoBase::doCapturaPollingPedidosR4D() { doRecusa(O::doCapturaPollingPedidosR4D); return 0; }
int TIntegracaoBase::doCapturaPollingPedidosR4D(QString&) { doRecusa(O::doCapturaPollingPedidosR4DResposta); return 0; }
iIntegracao& TIntegracaoBase::doParseJSONPollingPedidos(const QString&) { doRecusa(O::doParseJSONPollingPedidos); return *this; }
QString TIntegracaoBase::doMontaJSONPollingPedidos() { doRecusa(O::doMontaJSONPollingPedidos); return {}; }
iIntegracao& TIntegracaoBase::doProcessaDeliverysPollingPedidos() { doRecusa(O::doProcessaDeliverysPollingPedidos); return *this; }
iIntegracao& TIntegracaoBase::doConfirmaPedidoPolling() { doRecusa(O::doConfirmaPedidoPolling); return *this; }
iIntegracao& TIntegracaoBase::doCapturaDetalhesDelivery(const QString&) { doRecusa(O::doCapturaDetalhesDelivery); return *this; }
iIntegracao& TIntegracaoBase::doParseJSONPedido(const QString&) { doRecusa(O::doParseJSONPedido); return *this; }
iIntegracao& TIntegracaoBase::doProcessaDelivery() { doRecusa(O::doProcessaDelivery); return *this; }
iIntegracao& TIntegracaoBase::doProcessaLoopAceiteOuRejeicaoIntegracao() {
    doRecusa(O::doProcessaLoopAceiteOuRejeicaoIntegracao);
    return *this;
}
iIntegracao& TIntegracaoBase::doProcessaLoopDeliveryPronto() { doRecusa(O::doProcessaLoopDeliveryPronto); return *this; }
int TIntegracaoBase::doConfirmaDeliveryLojaR4D(const QString&) { doRecusa(O::doConfirmaDeliveryLojaR4D); return 0; }
int TIntegracaoBase::doConfirmaDeliveryIntegracaoR4D(const QString&) { doRecusa(O::doConfirmaDeliveryIntegracaoR4D); return 0; }
int TIntegracaoBase::doRejeitaDeliveryR4D(const QString&, const QString&) { doRecusa(O::doRejeitaDeliveryR4D); return 0; }
int TIntegracaoBase::doMarcaDeliverySaiuEntregaR4D(const QString&) { doRecusa(O::doMarcaDeliverySaiuEntregaR4D); return 0; }
int TIntegracaoBase::doMarcaDeliveryEntregueR4D(const QString&) { doRecusa(O::doMarcaDeliveryEntregueR4D); return 0; }
int TIntegracaoBase::doMarcaDeliveryProntoR4D(const QString&) { doRecusa(O::doMarcaDeliveryProntoR4D); return 0; }
iIntegracao& TIntegracaoBase::doCaptudaDadosEstabelecimento() { doRecusa(O::doCaptudaDadosEstabelecimento); return *this; }
bool TIntegracaoBase::doAlteraStatusLoja(TStatusLoja) { doRecusa(O::doAlteraStatusLoja); return false; }
bool TIntegracaoBase::doAlterarTempoMedioPedido(const QString&, const QString&) { doRecusa(O::doAlterarTempoMedioPedido); return false; }
bool TIntegracaoBase::doLojaOnlinePlataforma(const QString&) { doRecusa(O::doLojaOnlinePlataforma); return false; }
int TIntegracaoBase::doAdicionaPausaProgramada(const QString&, const QDateTime&, const QDateTime&) {
    doRecusa(O::doAdicionaPausaProgramada);
    return 0;
}
int TIntegracaoBase::doRemovePausaProgramada(const QString&) { doRecusa(O::doRemovePausaProgramada); return 0; }
iIntegracao& TIntegracaoBase::doAlteraStatusProduto(TStatusProduto, const QString&) { doRecusa(O::doAlteraStatusProduto); return *this; }
iIntegracao& TIntegracaoBase::doCapturaProdutosPausados() { doRecusa(O::doCapturaProdutosPausados); return *this; }
iIntegracao& TIntegracaoBase::doSetEmpresa(int) { doRecusa(O::doSetEmpresa); return *this; }
bool TIntegracaoBase::doAtualizaDadosPedido() { doRecusa(O::doAtualizaDadosPedido); return false; }

// ---- log sink ----

iIntegracao& TIntegracaoBase::doSetEventoLog(TEvLog AEvento) {
    m_evLog = std::move(AEvento);
    return *this;
}

iIntegracao& TIntegracaoBase::doEnviaLog(const QString& AValue) {
    if (m_evLog) m_evLog(TSegredos::Oculta(AValue));
    return *this;
}

// ---- status texts ----

QString TIntegracaoBase::TextoStatusHTTP(int aStatusCode, const QString& aUrl) const {
    const TDadosPlataforma& p = DadosPlataforma();
    switch (aStatusCode) {
    case 200:
        if (aUrl.contains(QLatin1String("token"))) return QStringLiteral("[200] Token gerado com sucesso");
        if (aUrl.contains(QLatin1String("polling"))) return QStringLiteral("[200] Solicitação de eventos enviada com sucesso");
        if (p.StatusLoja200 && aUrl.contains(QLatin1String("status")))
            return QStringLiteral("[200] Status da loja consultado com sucesso");
        return QStringLiteral("[200] Requisição enviada com sucesso");
    case 201: return QStringLiteral("[201] Requisição enviar e processa com sucesso");
    case 202: return QStringLiteral("[202] Informação recebida e inserida com sucesso");
    case 204: return QStringLiteral("[204] Não existem eventos pendentes");
    case 400: return QStringLiteral("[400] Informações enviadas são inválidas");
    case 401: return QStringLiteral("[401] Requisição não Autorizada");
    case 404:
        if (aUrl.contains(p.Palavra404Pendentes)) return QStringLiteral("[404] Não existe(m) Delivery(s) pendente(s)");
        return QStringLiteral("[404] Pedido não encontrado");
    case 429: return QStringLiteral("[429] Limite de requisições excedido");
    case 500: return QStringLiteral("[500] Erro interno no Servidor");
    case 503: return QStringLiteral("[503] Servidor %1 Instável ou Indisponível").arg(p.Nome);
    default: return {};
    }
}

iIntegracao& TIntegracaoBase::doTrataHTTPCode(int aStatusCode, const QString& aUrl) {
    const QString texto = TextoStatusHTTP(aStatusCode, aUrl);
    if (!texto.isEmpty()) doEnviaLog(texto);
    return *this;
}

// ---- hosts ----

QString TIntegracaoBase::doEnderecoApi(bool aTeste) {
    const TDadosPlataforma& p = DadosPlataforma();
    const QString chave = aTeste ? QStringLiteral("HOST_TESTE") : QStringLiteral("HOST_PRODUCAO");
    QString host = THelperSystem::LeString(p.Nome, chave, QString()).trimmed();
    // A test host not set falls back to the production one, which the platform may use for both.
    if (host.isEmpty() && aTeste) host = THelperSystem::LeString(p.Nome, QStringLiteral("HOST_PRODUCAO"), QString()).trimmed();
    if (host.isEmpty()) host = aTeste ? p.HostTestePadrao : p.HostProducaoPadrao;
    if (host.isEmpty()) {
        m_erroEndereco = QStringLiteral("O endereço do servidor da %1 não está configurado: informe a chave \"%2\" "
                                        "da seção \"%3\" do Config.ini.")
                             .arg(p.NomeExibicao, chave, p.Nome);
        return {};
    }
    if (host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) host = host.mid(8);
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$"));
    if (!valido.match(host).hasMatch()) {
        m_erroEndereco = QStringLiteral("O endereço \"%1\" da chave \"%2\" da seção \"%3\" do Config.ini é inválido: "
                                        "informe só o nome do servidor, e a porta quando houver (as conexões são "
                                        "sempre seguras, por HTTPS).")
                             .arg(host, chave, p.Nome);
        return {};
    }
    m_erroEndereco.clear();
    return QStringLiteral("https://") + host;
}

namespace {

// The extra CA certificates of "CERTIFICADOS_CA_EXTRAS" (empty when the setting is empty).
QByteArray certificadosExtras() {
    try {
        return CertificadosCaExtras(QStringLiteral("INTEGRACAO_DELIVERY"));
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw EIntegracao(e.message());
    }
}

struct TParteCorpo {
    QString nome;
    QString valor;
};

}  // namespace

void TIntegracaoBase::doPreparaRequisicaoAvulsa(THttpRequest& aRequisicao) {
    aRequisicao.Accept("application/json")
        .Timeout(THelperSystem::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("TIMEOUT_CONEXAO"), 15000))
        .MaxResponseSize(qint64(1024) * 1024);
    const QByteArray extras = certificadosExtras();
    if (!extras.isEmpty()) aRequisicao.ExtraCaCertificates(extras);
}

// ---- the request frame ----

int TIntegracaoBase::doEnviaRequestR4D(const QString& AURL, TRESTRequestMethod AMetodo, const QStringList& AParametro,
                                       const QString& ABody, QString& AResposta) {
    AResposta.clear();
    m_retryAfter = 0;
    int status = -1;
    QString recebido;
    QString enviado = ABody;  // the form's fields, one "name : value" a line, before the body
    QString erro;     // what the caller is told
    QString erroLog;  // what the log keeps (the library's own text too)
    // An outside answer larger than this is refused while it arrives, before anything reads it.
    const int limiteKb = qMax(1, THelperSystem::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"),
                                                          QStringLiteral("TAMANHO_MAXIMO_RESPOSTA_KB"), 10240));
    try {
        doPreparaToken();
        if (!m_erroEndereco.isEmpty()) throw EIntegracao(m_erroEndereco);

        THttpRequest req(AURL);
        req.Accept("application/json")
            .Timeout(THelperSystem::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("TIMEOUT_CONEXAO"), 15000))
            .MaxResponseSize(qint64(limiteKb) * 1024);
        const QString token = TokenAutorizacao();
        if (!token.isEmpty()) req.BearerToken(token);
        for (const auto& [nome, valor] : CabecalhosExtras(AURL)) req.Header(nome, valor);
        const QByteArray extras = certificadosExtras();
        if (!extras.isEmpty()) req.ExtraCaCertificates(extras);

        const bool formulario = IsParametrosFormulario();
        QList<TParteCorpo> partes;
        for (const QString& entrada : AParametro) {
            const qsizetype igual = entrada.indexOf(QLatin1Char('='));
            const QString nome = igual < 0 ? entrada : entrada.left(igual);
            const QString valor = igual < 0 ? QString() : entrada.mid(igual + 1);
            // A form keeps its empty fields: the platform reads each one by name.
            if (nome.trimmed().isEmpty() || (!formulario && valor.trimmed().isEmpty())) continue;
            partes.append({nome, valor});
        }
        if (formulario) {
            enviado.clear();
            for (const TParteCorpo& p : std::as_const(partes)) {
                req.FormField(p.nome, p.valor);
                enviado += p.nome + QStringLiteral(" : ") + p.valor + kCRLF;
            }
            enviado += ABody;
        } else {
            if (!ABody.isEmpty()) partes.append({QStringLiteral("data"), ABody});
            if (partes.size() == 1) {
                req.Body(partes.front().valor.toUtf8(), "application/json");
            } else if (partes.size() > 1) {
                // Several body parameters travel as a form, each part typed as JSON.
                const QByteArray fronteira = "zunfo-" + QUuid::createUuid().toByteArray(QUuid::Id128);
                QByteArray corpo;
                for (const TParteCorpo& p : std::as_const(partes))
                    corpo += "--" + fronteira + "\r\nContent-Disposition: form-data; name=\"" + p.nome.toUtf8() +
                             "\"\r\nContent-Type: application/json\r\n\r\n" + p.valor.toUtf8() + "\r\n";
                corpo += "--" + fronteira + "--\r\n";
                req.Body(corpo, "multipart/form-data; boundary=" + fronteira);
            }
        }

        switch (AMetodo) {
        case TRESTRequestMethod::rmPOST: req.Method("POST"); break;
        case TRESTRequestMethod::rmPUT: req.Method("PUT"); break;
        case TRESTRequestMethod::rmDELETE: req.Method("DELETE"); break;
        case TRESTRequestMethod::rmPATCH: req.Method("PATCH"); break;
        case TRESTRequestMethod::rmGET:
        default: req.Method("GET"); break;
        }

        const THttpResponse resposta = req.Send();
        status = resposta.StatusCode;
        recebido = resposta.ContentAsString();
        AResposta = recebido;
        if (status == 429 || status == 503) m_retryAfter = segundosRetryAfter(resposta.Header("Retry-After"));
        doTrataHTTPCode(status, AURL);
    } catch (const EHttpError& e) {
        erro = e.kind() == EHttpError::Kind::TooLarge
                   ? QStringLiteral("A resposta da %1 passou do limite de %2 KB (chave \"TAMANHO_MAXIMO_RESPOSTA_KB\" da "
                                    "seção \"INTEGRACAO_DELIVERY\" do Config.ini).")
                         .arg(DadosPlataforma().NomeExibicao)
                         .arg(limiteKb)
                   : e.TextoUsuario();
        erroLog = erro + QStringLiteral(" (") + e.message() + QLatin1Char(')');
    } catch (const std::exception& e) {
        erro = TextoDaFalha(e);
        erroLog = erro;
    }
    if (erro.isEmpty() || !IsOmiteLogFalha(erro)) doGravaLogRequest(AURL, status, enviado, recebido, erroLog);
    if (!erro.isEmpty()) throw EIntegracao(QStringLiteral("[ENVIAR REQUEST 4D] ") + TSegredos::Oculta(OcultaLog(erro, false)));
    return status;
}

bool TIntegracaoBase::IsOmiteLogFalha(const QString& aErro) const {
    return aErro.contains(QLatin1String("token"), Qt::CaseInsensitive);
}

QStringList TIntegracaoBase::ChavesOcultasLog() const {
    return {QStringLiteral("access_token"), QStringLiteral("accessToken"), QStringLiteral("refresh_token"),
            QStringLiteral("refreshToken"),  QStringLiteral("id_token"),    QStringLiteral("token"),
            QStringLiteral("senha"),         QStringLiteral("password"),    QStringLiteral("client_secret"),
            QStringLiteral("clientSecret")};
}

QString TIntegracaoBase::OcultaLog(const QString& aTexto, bool aJson) const {
    QString texto = aTexto;
    QStringList valores;
    for (const QString& v : ValoresOcultosLog()) {
        if (v.isEmpty()) continue;
        valores << v << QString::fromLatin1(QUrl::toPercentEncoding(v));
    }
    // Longest first, so an encoded form is hidden whole.
    std::sort(valores.begin(), valores.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& v : std::as_const(valores)) texto.replace(v, QString::fromLatin1(TSegredos::Mascara));
    if (aJson && texto.contains(QLatin1Char('"'))) {
        if (!m_chavesOcultas) {
            QStringList nomes;
            for (const QString& c : ChavesOcultasLog()) nomes << QRegularExpression::escape(c);
            m_chavesOcultas = QRegularExpression(
                QStringLiteral("(\"(?:%1)\"\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*\"").arg(nomes.join(QLatin1Char('|'))),
                QRegularExpression::CaseInsensitiveOption);
        }
        if (!m_chavesOcultas->pattern().contains(QLatin1String("(?:)")))
            texto.replace(*m_chavesOcultas, QStringLiteral("\\1\"") + QString::fromLatin1(TSegredos::Mascara) + QLatin1Char('"'));
    }
    return texto;
}

void TIntegracaoBase::doGravaLogRequest(const QString& aUrl, int aStatus, const QString& aEnviado,
                                        const QString& aRecebido, const QString& aExcecao) const {
    const QString texto = QStringLiteral("Data/Hora: ") + Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm")) + kCRLF +
                          QStringLiteral("URL: ") + umaLinha(OcultaLog(aUrl, false)) + kCRLF +
                          QStringLiteral("StatusCode: ") + QString::number(aStatus) + kCRLF +
                          QStringLiteral("Enviado: ") + umaLinha(OcultaLog(aEnviado, true)) + kCRLF +
                          QStringLiteral("Recebido: ") + umaLinha(OcultaLog(aRecebido, true)) + kCRLF +
                          QStringLiteral("Exception: ") + umaLinha(OcultaLog(aExcecao, false)) + kCRLF;
    Helper::Log::TOpcoesLog opcoes;
    opcoes.IntervaloLimpezaMinutos = 60;
    opcoes.Privado = true;
    Helper::Log::THelperLog::doGravaLog(ArquivoLog(), PastaLog(), texto, false, opcoes);
}

void TIntegracaoBase::doGravaLogToken(const QString& aAcao, const QString& aUrl, int aStatusCode,
                                      const QString& aRecebido, const QString& aExcecao) const {
    // A 200 answer carries the tokens: its content never reaches the log.
    const QString recebido = aStatusCode == 200 ? QString() : umaLinha(OcultaLog(aRecebido, true));
    const QString texto = QStringLiteral("Data/Hora: ") + Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm")) + kCRLF +
                          QStringLiteral("Ação: ") + aAcao + kCRLF +
                          QStringLiteral("URL: ") + umaLinha(OcultaLog(aUrl, false)) + kCRLF +
                          QStringLiteral("StatusCode: ") + QString::number(aStatusCode) + kCRLF +
                          QStringLiteral("Recebido: ") + recebido + kCRLF +
                          QStringLiteral("Exception: ") + umaLinha(OcultaLog(aExcecao, false)) + kCRLF;
    Helper::Log::TOpcoesLog opcoes;
    opcoes.IntervaloLimpezaMinutos = 60;
    opcoes.Privado = true;
    Helper::Log::THelperLog::doGravaLog(ArquivoLog(), PastaLog(), texto, false, opcoes);
}

// ---- cycle frame ----

iIntegracao& TIntegracaoBase::doCicloMonitoramento(const std::function<void()>& aCorpo, bool aRelanca,
                                                   const TVerificaCaixa& aVerifica) {
    try {
        TVerificaCaixa verifica;
        {
            QMutexLocker lock(&g_caixaMutex);
            verifica = g_verificaCaixa;
        }
        if (!verifica) verifica = aVerifica;
        if (!(verifica ? verifica() : caixaAbertoNoBanco())) {
            doEnviaLog(QStringLiteral("Não existe Caixa Aberto !"));
            return *this;
        }
        aCorpo();
    } catch (const std::exception& e) {
        doEnviaLog(TextoDaFalha(e));
        if (aRelanca) throw;
    }
    return *this;
}

// ---- the order writer of the readings ----

std::unique_ptr<Integracao::TIntegracaoCRUD> TIntegracaoBase::novoCrud(Integracao::Campos::TPedido* aPedido) const {
    if (!m_conexao) {
        m_conexao = ComTagIntegracao(QStringLiteral("Erro [CONEXÃO COM BANCO DE DADOS] "), [] { return TFactoryConexao::New(); });
        m_conexaoPropria = true;
    }
    return std::make_unique<Integracao::TIntegracaoCRUD>(m_conexao, aPedido);
}

Integracao::TIntegracaoCRUD& TIntegracaoBase::consultas() {
    if (!m_consultas) m_consultas = novoCrud();
    return *m_consultas;
}

void TIntegracaoBase::doRespondeIntegracao(const QList<Integracao::TPassoResposta>& aPassos,
                                           Integracao::TRespostasIntegracao::TEnvia aEnvia,
                                           Integracao::TRespostasIntegracao::TJaRecebida aJaRecebida,
                                           const Integracao::TJornalResposta& aJornal) {
    const auto crud = novoCrud();
    Integracao::TRespostasIntegracao(DadosPlataforma().Nome, *crud, std::move(aEnvia), std::move(aJaRecebida),
                                     [this](const QString& t) { doEnviaLog(t); }, aJornal)
        .Responde(aPassos);
}

bool TIntegracaoBase::lembraCodigo(QHash<QString, bool>& aCache, const QString& aDigitos, int aZeroEsquerda,
                                   bool (Integracao::TIntegracaoCRUD::*aPergunta)(const QString&, int)) {
    if (aDigitos.isEmpty()) return false;
    const QString chave = aDigitos + QLatin1Char('/') + QString::number(aZeroEsquerda);
    const auto it = aCache.constFind(chave);
    if (it != aCache.constEnd()) return it.value();
    return *aCache.insert(chave, (consultas().*aPergunta)(aDigitos, aZeroEsquerda));
}

bool TIntegracaoBase::doProdutoExiste(const QString& aDigitos, int aZeroEsquerda) {
    return lembraCodigo(m_produtos, aDigitos, aZeroEsquerda, &Integracao::TIntegracaoCRUD::IsProdutoExiste);
}

bool TIntegracaoBase::doOpcionalExiste(int aCodigo) {
    const auto it = m_opcionais.constFind(aCodigo);
    if (it != m_opcionais.constEnd()) return it.value();
    return *m_opcionais.insert(aCodigo, consultas().IsOpcionalExiste(aCodigo));
}

bool TIntegracaoBase::doVendeFracionado(const QString& aDigitos, int aZeroEsquerda) {
    return lembraCodigo(m_fracionados, aDigitos, aZeroEsquerda, &Integracao::TIntegracaoCRUD::IsItemVendeFracionado);
}

void TIntegracaoBase::doConsultaCatalogo(const QStringList& aDigitos, const QList<int>& aOpcionais, int aZeroEsquerda) {
    const QString sufixo = QLatin1Char('/') + QString::number(aZeroEsquerda);
    QStringList codigos;
    for (const QString& d : aDigitos)
        if (!d.isEmpty() && !codigos.contains(d) &&
            (!m_produtos.contains(d + sufixo) || !m_fracionados.contains(d + sufixo)))
            codigos << d;
    QList<int> opcionais;
    for (int o : aOpcionais)
        if (o != 0 && !m_opcionais.contains(o) && !opcionais.contains(o)) opcionais << o;
    if (codigos.isEmpty() && opcionais.isEmpty()) return;
    const Integracao::TIntegracaoCRUD::TCatalogo c = consultas().doConsultaCatalogo(codigos, aZeroEsquerda, opcionais);
    for (const QString& d : codigos) {
        const QString ajustado = Integracao::TIntegracaoCRUD::doAjustaCodigo(d, aZeroEsquerda);
        m_produtos.insert(d + sufixo, c.Produtos.contains(ajustado));
        m_fracionados.insert(d + sufixo, c.Fracionados.contains(ajustado));
    }
    for (int o : opcionais) m_opcionais.insert(o, c.Opcionais.contains(o));
}

void TIntegracaoBase::doLimpaCatalogo() {
    m_produtos.clear();
    m_fracionados.clear();
    m_opcionais.clear();
}

void TIntegracaoBase::doRegistraPedidoIlegivel(QString aReferencia, const QString& aCurta, const QString& aDocumento,
                                               const QString& aErro) {
    if (aReferencia.isEmpty())
        aReferencia = QStringLiteral("SEM-ID-") +
                      QString::fromLatin1(QCryptographicHash::hash(aDocumento.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    doEnviaLog(QStringLiteral("[ERRO AO LER PEDIDO ") + DadosPlataforma().Nome + QStringLiteral(" #") + aReferencia +
               QStringLiteral("] -> ") + aErro);
    try {
        Integracao::Campos::TPedido p;
        p.TipoIntegracao = DadosPlataforma().Nome;
        p.Referencia = aReferencia;
        p.ReferenciaCurta = aCurta;
        p.Json = aDocumento;
        p.ContemErro = true;
        p.DescricaoErro = QStringLiteral("Pedido não pôde ser lido: ") + aErro + kCRLF;
        novoCrud(&p)->doAdicionaErro();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        doEnviaLog(QStringLiteral("[REGISTRAR ERRO DE LEITURA] ") + TextoDaFalha(e));
    }
}

// ---- order document diagnostic ----

QString TIntegracaoBase::PrefixoValidacaoJson() const { return DadosPlataforma().NomeExibicao + QLatin1Char('.'); }

iIntegracao& TIntegracaoBase::doValidaJson(const QString& aJson) {
    const TClasseJson* classe = ClasseValidacaoJson();
    if (!classe) {
        doRecusa(O::doValidaJson);
        return *this;
    }
    const JsonMapa::Json documento = JsonMapa::Json::parse(aJson.toStdString(), nullptr, /*allow_exceptions=*/false);
    if (documento.is_array()) {
        doEnviaLog(QStringLiteral("JSON possui estrutura de Array na raiz"));
    } else if (documento.is_object()) {
        const QStringList ausentes = TUtilJson::ProcuraPropriedadesAusentes(*classe, documento, PrefixoValidacaoJson());
        if (!ausentes.isEmpty()) doEnviaLog(ausentes.join(kCRLF) + kCRLF);
    } else {
        doEnviaLog(QStringLiteral("Estrutura do JSON inválida"));
    }
    return *this;
}

}  // namespace zunfo
