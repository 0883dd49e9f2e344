/*
 * Performs one HTTP or HTTPS request at a time on a libcurl handle and turns the outcome into
 * response fields or an exception. Execute runs ExecutarRequisicao once, or in a loop when
 * redirections are followed. Each run has ConfigurarConexao rebuild the options from the request
 * fields and settings, then performs the transfer. Meanwhile the TCliente callbacks gather body
 * and header lines, which reach the response fields only on success. Abortar can come from another
 * thread and touches just the atomic flag and the mutex-guarded socket; the handle and buffers are
 * unguarded, so one instance must not run two requests at once.
 */
#include "fiscal/base/uDFeHttpOpenSSL.h"

#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeOpenSSLComum.h"

#include <QFile>
#include <QUrl>
#include <atomic>
#include <mutex>

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zunfo {

namespace {

// curl_global_init is not thread-safe in every libcurl build, so call_once lets the first client
// run it while others wait.
void IniciarCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Socket-style codes for the failures callers tell apart; the rest keep libcurl's code.
int CodigoInterno(CURLcode c) {
    // A server that closes without sending a byte joins the send and receive failures as 10054. A
    // body refused by Escrever ends as CURLE_WRITE_ERROR, which the default passes on as 23.
    switch (c) {
    case CURLE_OK: return 0;
    case CURLE_OPERATION_TIMEDOUT: return kErroSocketTimeOut;
    case CURLE_COULDNT_CONNECT: return 10061;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return 11001;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return 10054;
    case CURLE_ABORTED_BY_CALLBACK: return 10053;
    default: return static_cast<int>(c);
    }
}

}  // namespace

// libcurl keeps raw pointers to this object, its error buffer and its header list, so it must stay
// at one address for as long as the handle's options refer to it.
struct TDFeHttpOpenSSL::TCliente {
    CURL* easy = nullptr;
    curl_slist* cabecalhos = nullptr;
    char erro[CURL_ERROR_SIZE] = {0};
    QByteArray corpo;
    qint64 limiteCorpo = 0;
    bool excedeu = false;
    QStringList linhasResposta;
    QString pastaCA;

    // Guards socket; abortar is atomic so that Progresso can poll it without taking the lock.
    std::mutex mSocket;
    curl_socket_t socket = CURL_SOCKET_BAD;
    std::atomic<bool> abortar{false};

    TCliente() {
        IniciarCurl();
        easy = curl_easy_init();
    }
    ~TCliente() {
        if (cabecalhos) curl_slist_free_all(cabecalhos);
        if (easy) curl_easy_cleanup(easy);
    }
    // curl_slist_append copies the text, so the temporary UTF-8 buffer may end with the statement.
    void Cabecalho(const QString& linha) { cabecalhos = curl_slist_append(cabecalhos, linha.toUtf8().constData()); }

    // An answer beyond the limit stops the transfer (libcurl then fails the request).
    static size_t Escrever(char* p, size_t s, size_t n, void* ud) {
        auto* c = static_cast<TCliente*>(ud);
        // With a limit of 1000 and 900 bytes held, a block of 100 is accepted and one of 101 is
        // refused. Zero means no limit. Returning less than the block's size is what makes libcurl
        // stop, and excedeu later tells this case from other write errors.
        if (c->limiteCorpo > 0 && c->corpo.size() + qint64(s * n) > c->limiteCorpo) {
            c->excedeu = true;
            return 0;
        }
        c->corpo.append(p, static_cast<qsizetype>(s * n));
        return s * n;
    }
    // libcurl hands over one header line per call, without a terminating zero, hence the explicit
    // length. Because each status line empties the list, only the last answer's headers remain at
    // the end.
    static size_t LinhaCabecalho(char* p, size_t s, size_t n, void* ud) {
        auto* c = static_cast<TCliente*>(ud);
        const QString linha = QString::fromLatin1(p, static_cast<qsizetype>(s * n)).trimmed();
        if (linha.startsWith(QLatin1String("HTTP/")))
            c->linhasResposta.clear();  // a new answer (redirect, 100 Continue)
        else if (!linha.isEmpty())
            c->linhasResposta.append(linha);
        return s * n;
    }
    // Called repeatedly during the transfer; a nonzero result ends it with
    // CURLE_ABORTED_BY_CALLBACK, which CodigoInterno maps to 10053.
    static int Progresso(void* ud, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<TCliente*>(ud)->abortar.load() ? 1 : 0;
    }
    // The connection's socket is remembered so another thread can close it.
    static curl_socket_t AbrirSocket(void* ud, curlsocktype, struct curl_sockaddr* a) {
        auto* c = static_cast<TCliente*>(ud);
        std::lock_guard<std::mutex> l(c->mSocket);
        // Abortar sets the flag before it takes this lock, so either the flag is seen here and no
        // socket is opened, or Abortar finds the socket stored below.
        if (c->abortar.load()) return CURL_SOCKET_BAD;
        const curl_socket_t s = ::socket(a->family, a->socktype, a->protocol);
        c->socket = s;
        return s;
    }
    static int FecharSocket(void* ud, curl_socket_t s) {
        auto* c = static_cast<TCliente*>(ud);
        std::lock_guard<std::mutex> l(c->mSocket);
        // The descriptor is forgotten under the lock before it is closed; otherwise Abortar could
        // shut down an unrelated socket that was given the same number. The comparison keeps a
        // newer socket remembered when an earlier connection attempt is closed.
        if (c->socket == s) c->socket = CURL_SOCKET_BAD;
        return ::close(s);
    }
    static CURLcode ContextoSSL(CURL*, void* sslctx, void* ud) {
        // Adds to the store libcurl has already prepared for this connection, so the roots loaded
        // there stay valid beside those of the folder.
        dfeossl::AdicionarCertificadosDaPasta(SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslctx)),
                                              static_cast<TCliente*>(ud)->pastaCA);
        return CURLE_OK;
    }
};

TDFeHttpOpenSSL::TDFeHttpOpenSSL(TDFeSSL* ADFeSSL)
    : TDFeSSLHttpClass(ADFeSSL), FHTTP(std::make_unique<TCliente>()) {}

// Defined here because unique_ptr needs the complete TCliente to delete it, and the header only
// declares that type.
TDFeHttpOpenSSL::~TDFeHttpOpenSSL() = default;

void TDFeHttpOpenSSL::AdotarConfiguracao(const TDFeSSLHttpConfig& config) {
    FConfigCopia = std::make_unique<TDFeSSLHttpConfig>(config);
}

std::unique_ptr<TDFeSSLHttpClass> TDFeHttpOpenSSL::NovaInstancia(const TDFeSSLHttpConfig& config) const {
    // The new instance has no facade; it works from its own copy of the settings, so the caller's
    // config need not outlive it.
    auto t = std::make_unique<TDFeHttpOpenSSL>(nullptr);
    t->AdotarConfiguracao(config);
    return t;
}

void TDFeHttpOpenSSL::ConfigurarConexao() {
    TDFeSSLHttpClass::ConfigurarConexao();
    FLastErrorMsg.clear();
    TCliente& c = *FHTTP;
    CURL* h = c.easy;
    // The reset comes before the header list is freed, so the handle never holds a pointer to a
    // freed list. It also clears every option, which is why all of them are set again below.
    curl_easy_reset(h);
    if (c.cabecalhos) curl_slist_free_all(c.cabecalhos);
    c.cabecalhos = nullptr;
    c.erro[0] = 0;
    c.corpo.clear();
    c.excedeu = false;
    c.linhasResposta.clear();
    FHeaderResp.Clear();

    const TDFeSSLHttpConfig cfg = Configuracao();

    // TLS 1.2 is the floor; an older version asked for is one this transport does not offer.
    long versao = CURL_SSLVERSION_TLSv1_2;
    switch (cfg.SSLType) {
    case TSSLType::LT_SSLv2:
    case TSSLType::LT_SSLv3:
    case TSSLType::LT_TLSv1:
    case TSSLType::LT_TLSv1_1: {
        const curl_version_info_data* vi = curl_version_info(CURLVERSION_NOW);
        FLastErrorMsg = QStringLiteral("%1, não suporta %2")
                            .arg(QString::fromLatin1(vi && vi->ssl_version ? vi->ssl_version : "OpenSSL"),
                                 NomeTSSLType(cfg.SSLType));
        throw EZOReDFeException(FLastErrorMsg);
    }
    case TSSLType::LT_TLSv1_3: versao = CURL_SSLVERSION_TLSv1_3; break;
    default: break;
    }

    // Keeps libcurl from using signals for time-outs, which would be unsafe in a process with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, c.erro);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &TCliente::Escrever);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &c);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &TCliente::LinhaCabecalho);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &c);
    // Despite its name this must be 0, or libcurl would not call Progresso and the abort flag
    // would go unnoticed during a transfer.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &TCliente::Progresso);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &c);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &TCliente::AbrirSocket);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &c);
    curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, &TCliente::FecharSocket);
    curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, &c);
    // One connection and a full handshake per request: nothing made with another certificate
    // (a connection, a TLS session) is ever reused.
    curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // MAXFILESIZE can refuse an answer early by its announced length; Escrever counts the bytes
    // itself and so also covers answers that announce none.
    c.limiteCorpo = cfg.TamanhoMaximoResposta;
    if (cfg.TamanhoMaximoResposta > 0)
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cfg.TamanhoMaximoResposta));

    const QByteArray url = FURL.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_USERAGENT, AgenteUsuario().toUtf8().constData());

    // Proxy only when configured: the environment's proxy variables are not ours.
    if (!cfg.ProxyHost.isEmpty()) {
        QString proxy = cfg.ProxyHost;
        if (!cfg.ProxyPort.isEmpty()) proxy += QLatin1Char(':') + cfg.ProxyPort;
        curl_easy_setopt(h, CURLOPT_PROXY, proxy.toUtf8().constData());
        if (!cfg.ProxyUser.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, cfg.ProxyUser.toUtf8().constData());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, cfg.ProxyPass.toUtf8().constData());
        }
    } else {
        // An empty string switches proxies off, whereas leaving the option unset would let libcurl
        // read the environment variables.
        curl_easy_setopt(h, CURLOPT_PROXY, "");
    }

    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_SSLVERSION, versao);
#if LIBCURL_VERSION_NUM >= 0x075700
    curl_easy_setopt(h, CURLOPT_CA_CACHE_TIMEOUT, 0L);  // the CA folder is added per connection
#endif
    c.pastaCA = cfg.PathCertificadosCA;
    // The call fails when libcurl's TLS backend has no such hook; the folder is then passed as
    // CAPATH instead.
    if (curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &TCliente::ContextoSSL) == CURLE_OK)
        curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &c);
    else if (!c.pastaCA.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAPATH, QFile::encodeName(c.pastaCA).constData());

    if (cfg.UseCertificateHTTP && !cfg.CertPFXData.isEmpty()) {
        dfeossl::GarantirProvedores();  // older PKCS#12 ciphers
        // cfg is a local copy that is gone before the transfer starts, so libcurl must take its
        // own copy of the bytes.
        curl_blob blob{const_cast<char*>(cfg.CertPFXData.constData()), static_cast<size_t>(cfg.CertPFXData.size()),
                       CURL_BLOB_COPY};
        curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
        curl_easy_setopt(h, CURLOPT_SSLCERT_BLOB, &blob);
        curl_easy_setopt(h, CURLOPT_KEYPASSWD, cfg.Senha.constData());
    }

    if (cfg.TimeOut > 0) {
        // The first limit covers the whole transfer, connecting included. With zero or less,
        // libcurl's own defaults apply.
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(cfg.TimeOut));
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(cfg.TimeOut));
    }

    // The Host header carries the host, and with HostComPorta a port other than the scheme's.
    const QUrl u(FURL);
    if (!u.host().isEmpty()) {
        // An IPv6 host contains colons and needs brackets, so that ::1 becomes [::1] and a port
        // after it stays distinguishable.
        QString host = u.host().contains(QLatin1Char(':')) ? QLatin1Char('[') + u.host() + QLatin1Char(']') : u.host();
        const int padrao = u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
        // For https, port 8443 is appended as ":8443" and 443 is left out. Without HostComPorta
        // neither appears.
        if (HostComPorta() && u.port(padrao) != padrao) host += QLatin1Char(':') + QString::number(u.port());
        c.Cabecalho(QStringLiteral("Host: ") + host);
    }
    if (!FMimeType.isEmpty()) c.Cabecalho(QStringLiteral("Content-Type: ") + FMimeType);
    if (!FSoapAction.isEmpty()) c.Cabecalho(QStringLiteral("SOAPAction: \"") + FSoapAction + QLatin1Char('"'));
    for (const QString& linha : FHeaderReq.Lines()) c.Cabecalho(linha);
    // A header name with no value removes the header, so libcurl does not announce a large body
    // and wait for a 100 Continue before sending it.
    c.Cabecalho(QStringLiteral("Expect:"));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, c.cabecalhos);

    const QString metodo = FMethod.toUpper();
    // A GET that carries a body takes the other branch: it is set up like a POST and then renamed
    // by CUSTOMREQUEST.
    if (metodo == QLatin1String("GET") && FDataReq.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        if (metodo == QLatin1String("HEAD")) {
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        } else {
            // The size must be set before COPYPOSTFIELDS, which otherwise measures the data up to
            // its first zero byte.
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(FDataReq.size()));
            curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, FDataReq.constData());
        }
        if (metodo != QLatin1String("POST")) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, metodo.toUtf8().constData());
    }
}

void TDFeHttpOpenSSL::ExecutarRequisicao() {
    ConfigurarConexao();
    TCliente& c = *FHTTP;
    const CURLcode rc = curl_easy_perform(c.easy);
    long codigo = 0;
    curl_easy_getinfo(c.easy, CURLINFO_RESPONSE_CODE, &codigo);
    // The options hold copies of the certificate and its password: drop them now.
    curl_easy_reset(c.easy);
    // Cleared after the transfer and not before it, so an abort that arrives while the request is
    // being prepared still stops it.
    c.abortar.store(false);
    FpHTTPResultCode = static_cast<int>(codigo);
    FpInternalErrorCode = CodigoInterno(rc);
    // Only transport failures count as errors here: an HTTP status such as 500 leaves rc at
    // CURLE_OK, and its body is delivered like any other.
    if (rc != CURLE_OK) {
        if (c.excedeu || rc == CURLE_FILESIZE_EXCEEDED)
            FLastErrorMsg = QStringLiteral("Resposta do servidor maior que o limite de %1 bytes").arg(c.limiteCorpo);
        else
            FLastErrorMsg = QString::fromUtf8(c.erro[0] ? c.erro : curl_easy_strerror(rc));
        c.corpo.clear();
        // The exception's text is built from the two codes; the detailed cause remains available
        // through LastErrorDesc.
        throw EZOReDFeException(TextoErroInterno(FpInternalErrorCode, FpHTTPResultCode));
    }
    FDataResp = c.corpo;
    c.corpo.clear();
    for (const QString& linha : c.linhasResposta) FHeaderResp.AddLine(linha);
}

QString TDFeHttpOpenSSL::DestinoDoRedirecionamento(const QString& location) const {
    // Whatever follows a semicolon is dropped. From a current path /ws/a, a Location of "/ws/b;x"
    // leads to /ws/b on the same host, and an empty one yields an empty string, at which Execute
    // stops.
    const QString destino = location.section(QLatin1Char(';'), 0, 0).trimmed();
    if (destino.isEmpty()) return QString();
    if (destino.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return QStringLiteral("http://") + destino;
    return QUrl(FURL).resolved(QUrl(destino)).toString();
}

void TDFeHttpOpenSSL::Execute() {
    if (!SeguirRedirecionamentos()) return ExecutarRequisicao();
    // As the Windows engines did: 301, 302, 303 and 307 are followed up to ten times; each
    // new request carries no body, no header of the caller's and the MIME type "text/html",
    // and becomes a GET after a 303, or after a 301 or 302 to a POST. Past the tenth the
    // last answer is the result. The caller's request is left as it was.
    const QString url = FURL, metodo = FMethod, mime = FMimeType;
    const QByteArray dados = FDataReq;
    const TDFeHeaderList cabecalhos = FHeaderReq;
    // The destructor puts the request back on every way out, exceptions included. It refers to the
    // local copies above, which outlive it because they are declared first.
    struct Restaurar {
        TDFeHttpOpenSSL& t;
        const QString &url, &metodo, &mime;
        const QByteArray& dados;
        const TDFeHeaderList& cabecalhos;
        ~Restaurar() {
            t.FURL = url;
            t.FMethod = metodo;
            t.FMimeType = mime;
            t.FDataReq = dados;
            t.FHeaderReq = cabecalhos;
        }
    } restaurar{*this, url, metodo, mime, dados, cabecalhos};
    for (int redirecionamentos = 0;; ++redirecionamentos) {
        ExecutarRequisicao();
        const int codigo = FpHTTPResultCode;
        // The counter is tested after the request, so at most eleven are sent: the first and ten
        // redirected ones. Statuses not listed, 308 among them, are returned as the result.
        if (redirecionamentos >= 10 || (codigo != 301 && codigo != 302 && codigo != 303 && codigo != 307)) return;
        const QString destino = DestinoDoRedirecionamento(FHeaderResp.Value(QStringLiteral("Location")));
        if (destino.isEmpty()) return;
        if (FURL.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) &&
            !destino.startsWith(QLatin1String("https:"), Qt::CaseInsensitive)) {
            FLastErrorMsg = QStringLiteral("Redirecionamento de HTTPS para %1 recusado").arg(destino);
            throw EZOReDFeException(TextoErroInterno(FpInternalErrorCode, FpHTTPResultCode));
        }
        const QString atual = FMethod.toUpper();
        // A 307 keeps the method, and so does a 301 or 302 to anything but a POST.
        if ((atual != QLatin1String("GET") && codigo == 303) ||
            (atual == QLatin1String("POST") && (codigo == 301 || codigo == 302)))
            FMethod = QStringLiteral("GET");
        FURL = destino;
        FDataReq.clear();
        FHeaderReq.Clear();
        FMimeType = QStringLiteral("text/html");
    }
}

void TDFeHttpOpenSSL::Abortar() {
    TCliente& c = *FHTTP;
    // The flag goes first, so a connection not yet opened is refused by AbrirSocket.
    c.abortar.store(true);
    std::lock_guard<std::mutex> l(c.mSocket);
    // The socket is shut down but not closed: this wakes a transfer waiting on it, while libcurl
    // still owns the descriptor and closes it through FecharSocket.
    if (c.socket != CURL_SOCKET_BAD) ::shutdown(c.socket, SHUT_RDWR);
}

}  // namespace zunfo
