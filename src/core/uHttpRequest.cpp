/*
 * Collects an HTTP request through chained setters and carries it out with libcurl. The setters
 * only store values; Send is const and builds a fresh curl handle from them, so one request can be
 * sent more than once. While curl runs, OnHeader, OnBody and OnTransferInfo fill a Transfer that
 * lives on Send's stack, and a callback that stops the transfer leaves its reason there for Send
 * to turn into an exception. Log text passes through MaskUrl, and the log writer is shared by all
 * requests behind a mutex.
 */
#include "core/uHttpRequest.h"

#include "core/Helper.Log.h"
#include "core/uClock.h"
#include "core/uWin1252.h"

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>

namespace zunfo {
namespace {

std::once_flag g_curlOnce;

// Other threads that arrive during the first call wait until the initialisation is complete.
void InitCurl() {
    // curl_global_init is not thread-safe itself; the rest of libcurl is, per handle.
    std::call_once(g_curlOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QMutex g_logMutex;
THttpRequest::LogWriter g_logWriter;

// Names whose values are masked in logs, matched as a whole and in any letter case: "X-Api-Key"
// and "access_token" match, while "cookie" has to be the entire name. MaskUrl uses it for query
// parameters and Describe for headers.
const QRegularExpression& SecretName() {
    static const QRegularExpression re(
        QStringLiteral("^(authorization|proxy-authorization|cookie|set-cookie|.*api[-_]?key.*|.*token.*|"
                       ".*secret.*|.*senha.*|.*passw(or)?d.*|pwd)$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The state of one Send. The callbacks run inside curl_easy_perform on the calling thread, so it
// needs no lock.
struct Transfer {
    THttpResponse response;
    // Not owned; null means that the body is collected in response.Content.
    QIODevice* output = nullptr;
    QString outputError;
    const THttpRequest::ProgressHandler* progress = nullptr;
    // -1 cannot be a real count, so the first call of OnTransferInfo always differs and is
    // reported, even with 0 of 0 bytes.
    curl_off_t lastTotal = -1;
    curl_off_t lastNow = -1;
    int readTimeout = 0;
    curl_off_t lastBytes = -1;
    std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
    bool readTimedOut = false;
    // 0 means no limit.
    qint64 maxBody = 0;
    bool tooLarge = false;
    std::exception_ptr callbackError;
};

// curl hands over one complete header line per call, without a terminating zero. Returning
// anything but the received length would abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t len = size * count;
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(len)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new answer (after 100 Continue or a redirect) replaces the previous one.
        t->response.Headers.clear();
        t->response.StatusLine = line;
        // "HTTP/1.1 404 Not Found" gives 404; a status line without a readable number gives 0.
        const QList<QByteArray> parts = line.split(' ');
        t->response.StatusCode = parts.size() > 1 ? parts[1].toInt() : 0;
    } else if (!line.isEmpty()) {
        // Splits at the first colon, since the value may hold more: "X-Time: 10:20" gives "X-Time"
        // and "10:20". Lines without a name are dropped, and repeated headers stay as separate
        // entries.
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) t->response.Headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return len;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t len = size * count;
    // The status is known here because headers arrive before the body. The body of an answer from
    // 400 up goes to Content even when a device is set, so an error page does not end up in the
    // caller's file.
    if (t->output && t->response.StatusCode < 400) {
        if (t->output->write(data, static_cast<qint64>(len)) != static_cast<qint64>(len)) {
            t->outputError = t->output->errorString();
            return 0;  // makes curl stop with a write error
        }
    } else {
        // Tested before appending: with a limit of 1000 and 900 bytes held, a block of 200 is
        // refused and Content stays at 900. The limit does not apply to data written to the output
        // device.
        if (t->maxBody > 0 && t->response.Content.size() + qint64(len) > t->maxBody) {
            t->tooLarge = true;
            return 0;  // refused while receiving, before anyone parses it
        }
        t->response.Content.append(data, static_cast<qsizetype>(len));
    }
    return len;
}

// curl calls this often while data moves and about once a second while it does not, which is what
// lets a silent connection be noticed. A result other than 0 aborts the transfer.
int OnTransferInfo(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t ulNow) {
    auto* t = static_cast<Transfer*>(user);
    // Reports only when a number changed, as curl also calls without news. dlTotal is 0 while the
    // size is unknown, so a handler must not divide by it unchecked.
    if (t->progress && *t->progress && (dlTotal != t->lastTotal || dlNow != t->lastNow)) {
        t->lastTotal = dlTotal;
        t->lastNow = dlNow;
        try {
            (*t->progress)(dlTotal, dlNow);
        } catch (...) {
            // No exception may cross libcurl; it is raised again after the transfer stops.
            t->callbackError = std::current_exception();
            return 1;
        }
    }
    if (t->readTimeout > 0) {
        const auto now = std::chrono::steady_clock::now();
        // Bytes in both directions count, so a long upload is not taken for silence. With a limit
        // of 5000 ms and the last change seen at second 2, a call at 6.9 goes on and one at 7.5
        // stops the transfer.
        if (dlNow + ulNow != t->lastBytes) {
            t->lastBytes = dlNow + ulNow;
            t->lastActivity = now;
        } else if (now - t->lastActivity > std::chrono::milliseconds(t->readTimeout)) {
            t->readTimedOut = true;
            return 1;
        }
    }
    return 0;
}

// Groups curl's codes by what can be told to the user. Aborts and write errors fall under Other;
// Send then replaces the kind when its own flags show a read timeout or an oversized body.
EHttpError::Kind KindOf(CURLcode rc) {
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return EHttpError::Kind::Resolve;
    case CURLE_COULDNT_CONNECT: return EHttpError::Kind::Connect;
    case CURLE_OPERATION_TIMEDOUT: return EHttpError::Kind::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED: return EHttpError::Kind::Tls;
    default: return EHttpError::Kind::Other;
    }
}

// The system's CA bundle as libcurl finds it by default, read once per path.
QByteArray SystemCaBundle(CURL* curl) {
    static QMutex mutex;
    static QHash<QByteArray, QByteArray> cache;
    char* path = nullptr;
    // Without a default bundle path the result is empty, and Send then trusts only the extra
    // certificates.
    if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &path) != CURLE_OK || !path) return {};
    const QByteArray key(path);
    // Held while the file is read too, so two threads asking for the same path read it once.
    QMutexLocker lock(&mutex);
    const auto it = cache.constFind(key);
    if (it != cache.constEnd()) return it.value();
    QFile f(QString::fromLocal8Bit(key));
    const QByteArray pem = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    // An unreadable file is remembered as empty as well, so it is not tried again while the
    // program runs.
    cache.insert(key, pem);
    return pem;
}

// Loopback never goes through a proxy; the rest follows the environment's no_proxy.
QByteArray NoProxyList() {
    QByteArray list = qgetenv("no_proxy");
    if (list.isEmpty()) list = qgetenv("NO_PROXY");
    if (!list.isEmpty()) list += ',';
    return list + "localhost,127.0.0.1,::1";
}

}  // namespace

// Chosen by kind alone; the technical message from curl stays in the exception's own text.
QString EHttpError::TextoUsuario() const {
    switch (m_kind) {
    case Kind::Resolve: return QStringLiteral("Servidor não encontrado (o nome do servidor não pôde ser resolvido).");
    case Kind::Connect: return QStringLiteral("Não foi possível conectar ao servidor.");
    case Kind::Timeout: return QStringLiteral("Tempo de espera esgotado: o servidor não respondeu a tempo.");
    case Kind::Tls: return QStringLiteral("A conexão segura com o servidor falhou (certificado não confiável ou inválido).");
    case Kind::TooLarge: return QStringLiteral("A resposta do servidor passou do tamanho máximo permitido.");
    case Kind::Other: break;
    }
    return QStringLiteral("Falha na comunicação com o servidor.");
}

// Gives the first match only, so a header that may repeat, such as Set-Cookie, has to be read from
// Headers. A missing header and an empty one look the same here.
QByteArray THttpResponse::Header(const QByteArray& name) const {
    for (const auto& h : Headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

QString THttpResponse::ContentAsString() const {
    // Lower case makes "Charset=ISO-8859-1" match too. Without a known charset the content is read
    // as UTF-8.
    const QByteArray type = Header("Content-Type").toLower();
    if (type.contains("charset=windows-1252")) return Win1252::Decode(Content);
    if (type.contains("charset=iso-8859-1") || type.contains("charset=latin1")) return QString::fromLatin1(Content);
    return QString::fromUtf8(Content);
}

THttpRequest& THttpRequest::Url(const QString& url) { m_url = url; return *this; }
// Stores into the same member as Url, so the later of the two calls wins.
THttpRequest& THttpRequest::BaseUrl(const QString& base) { m_url = base; return *this; }
THttpRequest& THttpRequest::Resource(const QString& path) { m_resource = path; return *this; }
THttpRequest& THttpRequest::AddParam(const QString& name, const QString& value) {
    m_params.append({name, value});
    return *this;
}
// Upper case is needed because Send compares with "GET", "HEAD", "POST" and so on.
THttpRequest& THttpRequest::Method(const QByteArray& method) { m_method = method.toUpper(); return *this; }

// Replaces an entry whose name differs only in letter case. BasicAuth and BearerToken both set
// Authorization through here, so the last one called wins.
THttpRequest& THttpRequest::Header(const QByteArray& name, const QByteArray& value) {
    for (auto& h : m_headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return *this;
        }
    m_headers.append({name, value});
    return *this;
}

THttpRequest& THttpRequest::ContentType(const QByteArray& value) { return Header("Content-Type", value); }
THttpRequest& THttpRequest::Body(const QByteArray& body) {
    m_body = body;
    // Tells an empty body from no body at all: a GET with an empty Body still takes the branch
    // that sends one.
    m_hasBody = true;
    return *this;
}
THttpRequest& THttpRequest::Body(const QByteArray& body, const QByteArray& contentType) {
    return Body(body).ContentType(contentType);
}
// Once there is a form field, Send builds the body from the fields and ignores the one given to
// Body.
THttpRequest& THttpRequest::FormField(const QString& name, const QString& value) {
    m_form.append({name, value});
    return *this;
}

THttpRequest& THttpRequest::BasicAuth(const QString& user, const QString& password) {
    // User "a" with password "b" gives "Basic YTpi". The receiver splits at the first colon, so
    // the user name cannot contain one.
    return Header("Authorization", "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64());
}
THttpRequest& THttpRequest::BearerToken(const QString& token) {
    return Header("Authorization", "Bearer " + token.toUtf8());
}
THttpRequest& THttpRequest::ClientCertificate(const QByteArray& pkcs12, const QString& password) {
    m_pkcs12 = pkcs12;
    m_pkcs12Password = password;
    return *this;
}
THttpRequest& THttpRequest::CaCertificates(const QByteArray& pem) { m_caPem = pem; return *this; }
THttpRequest& THttpRequest::ExtraCaCertificates(const QByteArray& pem) { m_extraCaPem = pem; return *this; }
// A negative time becomes 0, and Send sets no option for 0: no overall limit here, curl's own
// default for ConnectTimeout, and no silence check for ReadTimeout.
THttpRequest& THttpRequest::Timeout(int milliseconds) { m_timeout = qMax(0, milliseconds); return *this; }
THttpRequest& THttpRequest::ConnectTimeout(int milliseconds) { m_connectTimeout = qMax(0, milliseconds); return *this; }
THttpRequest& THttpRequest::ReadTimeout(int milliseconds) { m_readTimeout = qMax(0, milliseconds); return *this; }
THttpRequest& THttpRequest::FollowRedirects(bool on) { m_followRedirects = on; return *this; }
THttpRequest& THttpRequest::MaxResponseSize(qint64 bytes) { m_maxResponse = qMax<qint64>(0, bytes); return *this; }
// The device is not owned: it must be open for writing and stay alive until Send returns.
THttpRequest& THttpRequest::Output(QIODevice* device) { m_output = device; return *this; }
THttpRequest& THttpRequest::OnProgress(ProgressHandler handler) { m_progress = std::move(handler); return *this; }
// Without an action name WriteLog writes nothing for this request.
THttpRequest& THttpRequest::LogAs(const QString& action) { m_logAction = action; return *this; }

QString THttpRequest::FullUrl() const {
    QString url = m_url;
    // Slashes are evened out only when there is a resource: base "host/api//" with resource
    // "v1/itens" gives "host/api/v1/itens". A URL without a resource keeps its ending.
    if (!m_resource.isEmpty()) {
        while (url.endsWith(QLatin1Char('/'))) url.chop(1);
        url += m_resource.startsWith(QLatin1Char('/')) ? m_resource : QLatin1Char('/') + m_resource;
    }
    for (const auto& p : m_params) {
        // The first parameter takes "?" unless the URL already has one. Names and values are
        // percent-encoded, so "a&b" arrives as one value and not as two parameters.
        url += url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
        url += QString::fromLatin1(QUrl::toPercentEncoding(p.first)) + QLatin1Char('=') +
               QString::fromLatin1(QUrl::toPercentEncoding(p.second));
    }
    return url;
}

QString THttpRequest::MaskUrl(const QString& url) {
    // Keeps the user name and hides the password in front of the host: "ana:123@" becomes
    // "ana:***@".
    static const QRegularExpression userInfo(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*://[^/?#@:]*:)[^/?#@]*@"));
    QString masked = url;
    masked.replace(userInfo, QStringLiteral("\\1***@"));
    const qsizetype q = masked.indexOf(QLatin1Char('?'));
    if (q < 0) return masked;
    QString query = masked.mid(q + 1);
    QString fragment;
    // The fragment is set aside first, so masking the last parameter does not swallow it:
    // "token=9&p=2#f" becomes "token=***&p=2#f".
    const qsizetype hash = query.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        fragment = query.mid(hash);
        query.truncate(hash);
    }
    QStringList pairs = query.split(QLatin1Char('&'));
    for (QString& pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        // Decoded only for the comparison, so "api%5Fkey" is recognised as "api_key"; the text
        // that is returned keeps its original spelling.
        const QString name = QUrl::fromPercentEncoding(pair.left(eq).toUtf8());
        if (SecretName().match(name).hasMatch()) pair = pair.left(eq + 1) + QStringLiteral("***");
    }
    return masked.left(q + 1) + pairs.join(QLatin1Char('&')) + fragment;
}

// Shows the stored headers only: the body is left out, and so are the headers that Send adds by
// itself.
QString THttpRequest::Describe() const {
    QString text = QString::fromLatin1(m_method) + QLatin1Char(' ') + MaskUrl(FullUrl());
    for (const auto& h : m_headers) {
        const QString name = QString::fromLatin1(h.first);
        text += QStringLiteral("\r\n") + name + QStringLiteral(": ") +
                (SecretName().match(name).hasMatch() ? QStringLiteral("***") : QString::fromUtf8(h.second));
    }
    return text;
}

// An empty writer brings back the default log of THelperLog.
void THttpRequest::SetLogWriter(LogWriter writer) {
    QMutexLocker lock(&g_logMutex);
    g_logWriter = std::move(writer);
}

void THttpRequest::WriteRequestLog(const QString& text) {
    const QString file = QStringLiteral("log_REQUEST_") + Clock::Now().toString(QStringLiteral("ddMMyyyyhh")) + QStringLiteral(".txt");
    LogWriter writer;
    {
        // The writer is copied and then called without the lock, so a writer that itself causes a
        // log entry does not deadlock.
        QMutexLocker lock(&g_logMutex);
        writer = g_logWriter;
    }
    // The log is a diagnostic aid: a log that cannot be written must not fail the call.
    try {
        if (writer) writer(file, QStringLiteral("request-http"), text);
        else Helper::Log::THelperLog::doGravaLog(file, QStringLiteral("request-http"), text, false);
    } catch (...) {
    }
}

// A status of -1 marks a call that ended without a usable answer.
void THttpRequest::WriteLog(int status, const QString& error) const {
    if (m_logAction.isEmpty()) return;
    WriteRequestLog(QStringLiteral("Data/Hora: ") + Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
                    QStringLiteral("\r\nURL: ") + MaskUrl(FullUrl()) +
                    QStringLiteral("\r\nStatusCode: ") + QString::number(status) +
                    QStringLiteral("\r\nAção: ") + m_logAction +
                    QStringLiteral("\r\nRecebido: Exception: ") + error);
}

// Throws when the exchange itself fails. An answer such as 404 or 500 is a normal return, so the
// caller has to look at StatusCode.
THttpResponse THttpRequest::Send() const {
    InitCurl();
    // The handle is released on every way out, including the exceptions below.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) throw EHttpError(QStringLiteral("Não foi possível iniciar o cliente HTTP"), EHttpError::Kind::Other, CURLE_FAILED_INIT);
    CURL* curl = handle.get();

    const QByteArray url = QUrl(FullUrl(), QUrl::TolerantMode).toEncoded();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Transfer transfer;
    transfer.output = m_output;
    transfer.progress = &m_progress;
    transfer.readTimeout = m_readTimeout;
    transfer.maxBody = m_maxResponse;

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Only these two schemes are allowed, for the first address and for redirects, so an answer
    // cannot lead curl to a local file.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which is needed in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to carry the name of the host; the option above checks the chain
    // of issuers. A private issuer is added through ExtraCaCertificates, with both checks left on.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // This is the lowest version accepted; newer ones are still negotiated.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    const QByteArray noProxy = NoProxyList();
    // This option overrides the environment variable, which is why NoProxyList reads the variable
    // itself.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.constData());
    if (m_timeout > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeout));
    if (m_connectTimeout > 0) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_connectTimeout));
    // Without this a 3xx answer is returned as it is. With it, an eleventh redirect makes the call
    // fail.
    if (m_followRedirects) {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    }

    // Local copies let the form and the extra headers be added without changing the request, so a
    // second Send starts from the same values.
    QByteArray body = m_body;
    bool hasBody = m_hasBody;
    THttpHeaders headers = m_headers;
    if (!m_form.isEmpty()) {
        QByteArray form;
        for (const auto& f : m_form) {
            if (!form.isEmpty()) form += '&';
            // The fields ("a", "1 2") and ("b", "x&y") give "a=1%202&b=x%26y".
            form += QUrl::toPercentEncoding(f.first) + '=' + QUrl::toPercentEncoding(f.second);
        }
        body = form;
        hasBody = true;
        bool typed = false;
        // A Content-Type set by the caller is kept, since a second one would contradict it.
        for (const auto& h : headers) typed = typed || h.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
        if (!typed) headers.append({QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")});
    }

    if (m_method == "GET" && !hasBody) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (m_method == "HEAD") {
        // Tells curl not to wait for a body, which the answer to HEAD does not have.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        // POST is not set by name, because the body option below already selects it. A name set
        // here is repeated after a redirect, where curl would otherwise change a POST to GET on a
        // 302.
        if (m_method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, m_method.constData());
        // POST, PUT and PATCH without a body send a length of 0, while DELETE without one sends no
        // body at all.
        if (hasBody || m_method == "POST" || m_method == "PUT" || m_method == "PATCH") {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            // curl keeps this pointer and does not copy the data, so `body` must stay unchanged
            // until the transfer ends. The size is given separately because the data may contain
            // zero bytes.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
            // Servers that do not know "100 Continue" would make every post wait a second.
            headers.append({QByteArray("Expect"), QByteArray()});
        }
    }

    // curl uses the list during the transfer without copying it, so it must live until
    // curl_easy_perform returns.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(nullptr, &curl_slist_free_all);
    for (const auto& h : headers) {
        // An empty value gives "Name:", which drops a header curl would add by itself.
        const QByteArray line = h.second.isEmpty() ? h.first + ':' : h.first + ": " + h.second;
        curl_slist* head = curl_slist_append(headerList.get(), line.constData());
        if (!head) throw EHttpError(QStringLiteral("Memória insuficiente"), EHttpError::Kind::Other, CURLE_OUT_OF_MEMORY);
        if (!headerList) headerList.reset(head);  // later appends keep the same head
    }
    if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());

    const QByteArray certPassword = m_pkcs12Password.toUtf8();
    if (!m_pkcs12.isEmpty()) {
        // CURL_BLOB_COPY makes curl take its own copy, so the structure may end with this block.
        // The certificate and its key go from memory to curl without a temporary file.
        curl_blob cert{const_cast<char*>(m_pkcs12.constData()), static_cast<size_t>(m_pkcs12.size()), CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_SSLCERT_BLOB, &cert);
        curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, "P12");
        curl_easy_setopt(curl, CURLOPT_KEYPASSWD, certPassword.constData());
    }
    QByteArray caPem = m_caPem;
    // The blob replaces curl's default bundle, so the system's certificates are put in front of
    // the extra ones. The line break keeps two certificates apart when the bundle does not end
    // with one. When CaCertificates was given, that list is used alone.
    if (caPem.isEmpty() && !m_extraCaPem.isEmpty()) caPem = SystemCaBundle(curl) + '\n' + m_extraCaPem;
    if (!caPem.isEmpty()) {
        curl_blob ca{const_cast<char*>(caPem.constData()), static_cast<size_t>(caPem.size()), CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &ca);
    }

    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // curl calls the function only with NOPROGRESS off, so it is switched on just for requests
    // that need progress or the silence check.
    if (m_progress || m_readTimeout > 0) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnTransferInfo);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode rc = curl_easy_perform(curl);
    // Comes before the test of `rc`, which would only say that a callback aborted. The caller
    // receives the handler's own exception, not an EHttpError.
    if (transfer.callbackError) {
        WriteLog(-1, QStringLiteral("Transferência interrompida"));
        std::rethrow_exception(transfer.callbackError);
    }
    if (rc != CURLE_OK) {
        EHttpError::Kind kind = KindOf(rc);
        QString message = QString::fromUtf8(curl_easy_strerror(rc));
        // A stop by a callback reaches `rc` only as an abort or a write error, so the flags supply
        // the real cause. The exception still carries curl's original code.
        if (transfer.readTimedOut) {
            kind = EHttpError::Kind::Timeout;
            message = QStringLiteral("Timeout was reached: Read timed out after %1 milliseconds").arg(m_readTimeout);
        } else if (transfer.tooLarge) {
            kind = EHttpError::Kind::TooLarge;
            message = QStringLiteral("Response body larger than %1 bytes").arg(m_maxResponse);
        } else if (rc == CURLE_WRITE_ERROR && !transfer.outputError.isEmpty()) {
            message += QStringLiteral(": ") + transfer.outputError;
        } else if (errorBuffer[0]) {
            message += QStringLiteral(": ") + QString::fromUtf8(errorBuffer).trimmed();
        }
        WriteLog(-1, message);
        throw EHttpError(message, kind, static_cast<int>(rc));
    }
    WriteLog(transfer.response.StatusCode, QString());
    // A member of a local object is not moved by itself on return; std::move avoids copying the
    // whole body.
    return std::move(transfer.response);
}

}  // namespace zunfo
