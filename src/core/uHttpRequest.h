#pragma once
// The one HTTP client of the program: a fluent request over libcurl.
//   auto r = THttpRequest().BaseUrl(host).Resource("/x").Timeout(30000).Get();
// A non-2xx status is an answer, not an error; only transport failures (refused, time-out,
// TLS, name lookup) raise EHttpError. Server certificates and host names are always verified
// and TLS 1.2 is the oldest version offered. Each call uses its own handle, so requests may
// run on any thread at once.
#include "core/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QIODevice;

namespace zunfo {

class EHttpError : public Exception {
public:
    enum class Kind { Resolve, Connect, Timeout, Tls, TooLarge, Other };
    EHttpError(QString message, Kind kind, int curlCode)
        : Exception(std::move(message)), m_kind(kind), m_curlCode(curlCode) {}
    Kind kind() const noexcept { return m_kind; }
    int curlCode() const noexcept { return m_curlCode; }
    // What the user is told (the message itself is libcurl's English, for the logs).
    QString TextoUsuario() const;

private:
    Kind m_kind;
    int m_curlCode;
};

using THttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct THttpResponse {
    int StatusCode = 0;
    QByteArray StatusLine;  // "HTTP/1.1 404 Not Found"
    THttpHeaders Headers;   // of the last answer (after redirects), in arrival order
    // The body. When the request streams into a device, only the body of an error status
    // (400 and above) lands here; a successful body went to the device.
    QByteArray Content;

    // First header of that name, ignoring case; empty when absent.
    QByteArray Header(const QByteArray& name) const;
    // The body as text, by the charset of Content-Type (UTF-8 unless it names Latin-1 or Windows-1252).
    QString ContentAsString() const;
    bool IsSuccess() const { return StatusCode >= 200 && StatusCode < 300; }
};

class THttpRequest {
public:
    // Receives each request-log entry: file name, topic folder under Log, text.
    using LogWriter = std::function<void(const QString& file, const QString& folder, const QString& text)>;
    // total is the announced size (0 when unknown), now the bytes received so far.
    using ProgressHandler = std::function<void(qint64 total, qint64 now)>;

    THttpRequest() = default;
    explicit THttpRequest(const QString& url) : m_url(url) {}

    THttpRequest& Url(const QString& url);
    // Base address and resource path are joined with exactly one "/" between them.
    THttpRequest& BaseUrl(const QString& base);
    THttpRequest& Resource(const QString& path);
    // A query parameter, percent-encoded, in the order added.
    THttpRequest& AddParam(const QString& name, const QString& value);

    THttpRequest& Method(const QByteArray& method);
    // Replaces a header of the same name; an empty value removes one curl would send itself.
    THttpRequest& Header(const QByteArray& name, const QByteArray& value);
    THttpRequest& Accept(const QByteArray& value) { return Header("Accept", value); }
    THttpRequest& UserAgent(const QByteArray& value) { return Header("User-Agent", value); }
    THttpRequest& ContentType(const QByteArray& value);
    THttpRequest& Body(const QByteArray& body);
    THttpRequest& Body(const QByteArray& body, const QByteArray& contentType);
    // Adds a field to an application/x-www-form-urlencoded body.
    THttpRequest& FormField(const QString& name, const QString& value);

    THttpRequest& BasicAuth(const QString& user, const QString& password);
    THttpRequest& BearerToken(const QString& token);
    // A PKCS#12 (PFX) client certificate held in memory.
    THttpRequest& ClientCertificate(const QByteArray& pkcs12, const QString& password);
    // Extra trusted CA certificates (PEM) instead of the system's, for private peers.
    THttpRequest& CaCertificates(const QByteArray& pem);
    // Extra trusted CA certificates (PEM) besides the system's (test rigs of public services).
    THttpRequest& ExtraCaCertificates(const QByteArray& pem);

    // Whole request, connect included; 0 = no limit.
    THttpRequest& Timeout(int milliseconds);
    THttpRequest& ConnectTimeout(int milliseconds);
    // Longest silence while sending or receiving; 0 = no limit.
    THttpRequest& ReadTimeout(int milliseconds);
    THttpRequest& FollowRedirects(bool on = true);
    // Largest body kept in memory; a longer one stops the transfer with Kind::TooLarge.
    // 0 = no limit.
    THttpRequest& MaxResponseSize(qint64 bytes);

    // Streams a successful body into the device instead of memory (downloads).
    THttpRequest& Output(QIODevice* device);
    THttpRequest& OnProgress(ProgressHandler handler);
    // Writes one entry to the request log (folder "request-http") naming this action,
    // on success and on failure alike.
    THttpRequest& LogAs(const QString& action);

    THttpResponse Send() const;
    THttpResponse Get() { return Method("GET").Send(); }
    THttpResponse Post() { return Method("POST").Send(); }
    THttpResponse Put() { return Method("PUT").Send(); }
    THttpResponse Patch() { return Method("PATCH").Send(); }
    THttpResponse Delete() { return Method("DELETE").Send(); }

    // The full URL that Send() would call.
    QString FullUrl() const;
    // Method, URL and headers for a log, with credentials masked.
    QString Describe() const;

    // Hides the password of user information and the values of credential-like query keys.
    static QString MaskUrl(const QString& url);
    // Replaces the writer of the request log, THelperLog (nullptr restores it). Thread-safe.
    static void SetLogWriter(LogWriter writer);
    // Appends an entry to the request log: folder "request-http", file "log_REQUEST_" + the
    // date and hour ("ddmmyyyyhh") + ".txt", without a date prefix. Never raises.
    static void WriteRequestLog(const QString& text);

private:
    void WriteLog(int status, const QString& error) const;

    QString m_url;
    QString m_resource;
    QList<QPair<QString, QString>> m_params;
    QByteArray m_method = "GET";
    THttpHeaders m_headers;
    QByteArray m_body;
    bool m_hasBody = false;
    QList<QPair<QString, QString>> m_form;
    QByteArray m_pkcs12;
    QString m_pkcs12Password;
    QByteArray m_caPem;
    QByteArray m_extraCaPem;
    int m_timeout = 0;
    int m_connectTimeout = 0;
    int m_readTimeout = 0;
    bool m_followRedirects = false;
    qint64 m_maxResponse = 0;
    QIODevice* m_output = nullptr;
    ProgressHandler m_progress;
    QString m_logAction;
};

}  // namespace zunfo
