/*
 * Runs one HTTP request at a time through fields that the send procedure and the transport share.
 * Enviar fills the body, headers and SOAP fields, then HTTPMethod records method and URL and calls
 * the virtual Execute, where a derived transport does the sending. The transport leaves its answer
 * and two result codes in the fields, and Enviar turns them into text or an exception. The base
 * Execute only resets the previous outcome, so it leaves HTTP code 0, which Enviar rejects when
 * asked to validate.
 */
#include "fiscal/base/uDFeSSLHttp.h"

#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include <QUrl>

namespace zunfo {

namespace {

const QString kLB = QStringLiteral("\r\n");

// A line without a colon is all name, so Value finds it but gives an empty string.
QString NomeDaLinha(const QString& line) { return line.section(QLatin1Char(':'), 0, 0).trimmed(); }

// A URL as a message may show it: credentials in it are never shown.
QString URLParaMensagem(const QString& url) {
    const QUrl u(url);
    if (u.isValid() && (!u.userName().isEmpty() || !u.password().isEmpty()))
        return u.toString(QUrl::RemoveUserInfo);
    return url;
}

}  // namespace

void TDFeHeaderList::Add(const QString& name, const QString& value) {
    AddLine(name + QStringLiteral(": ") + value);
}

// Names match without regard to case: adding "accept: b" over "Accept: a" overwrites that line in
// place and keeps its position.
void TDFeHeaderList::AddLine(const QString& line) {
    const QString name = NomeDaLinha(line);
    for (QString& l : FLines) {
        if (NomeDaLinha(l).compare(name, Qt::CaseInsensitive) == 0) {
            l = line;
            return;
        }
    }
    FLines.append(line);
}

QString TDFeHeaderList::Value(const QString& name) const {
    // Everything after the first colon is the value, so later colons survive: "Host: a:80" gives
    // "a:80".
    for (const QString& l : FLines)
        if (NomeDaLinha(l).compare(name, Qt::CaseInsensitive) == 0) return l.section(QLatin1Char(':'), 1).trimmed();
    return QString();
}

TDFeSSLHttpClass::TDFeSSLHttpClass(TDFeSSL* ADFeSSL) : FpDFeSSL(ADFeSSL) { Clear(); }

TDFeSSLHttpClass::~TDFeSSLHttpClass() = default;

// A derived transport has to override this, since the object made here is the base class, which
// sends nothing. Its facade is null, leaving the copied settings as the only source Configuracao
// can use.
std::unique_ptr<TDFeSSLHttpClass> TDFeSSLHttpClass::NovaInstancia(const TDFeSSLHttpConfig& config) const {
    auto t = std::make_unique<TDFeSSLHttpClass>(nullptr);
    t->FConfigCopia = std::make_unique<TDFeSSLHttpConfig>(config);
    return t;
}

TDFeSSLHttpConfig TDFeSSLHttpClass::Configuracao() const {
    if (FConfigCopia) return *FConfigCopia;
    if (FpDFeSSL) return FpDFeSSL->ConfiguracaoHttp();
    return TDFeSSLHttpConfig{};
}

void TDFeSSLHttpClass::ConfigurarConexao() {
    FDataResp.clear();
    FpHTTPResultCode = 0;
    FpInternalErrorCode = 0;
}

void TDFeSSLHttpClass::Execute() { ConfigurarConexao(); }

void TDFeSSLHttpClass::Clear() {
    FDataReq.clear();
    FDataResp.clear();
    FHeaderReq.Clear();
    FHeaderResp.Clear();
    FpHTTPResultCode = 0;
    FpInternalErrorCode = 0;
    FURL.clear();
    FMethod.clear();
    FSoapAction.clear();
    FMimeType.clear();
}

void TDFeSSLHttpClass::DefinirResultado(int httpResultCode, int internalErrorCode) {
    FpHTTPResultCode = httpResultCode;
    FpInternalErrorCode = internalErrorCode;
}

void TDFeSSLHttpClass::HTTPMethod(const QString& AMethod, const QString& AURL) {
    FMethod = AMethod;
    FURL = AURL;
    Execute();
}

QString TDFeSSLHttpClass::TextoErroInterno(int internalErrorCode, int httpResultCode) const {
    // The URL goes in last because arg replaces numbered markers: an escape such as %20 in it
    // could be taken for one by a later arg.
    return QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3")
               .arg(internalErrorCode)
               .arg(httpResultCode)
               .arg(URLParaMensagem(FURL)) +
           kLB + LastErrorDesc();
}

QString TDFeSSLHttpClass::Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                                    const QString& AMimeType, const QString& AAuthorizationHeader,
                                    bool AValidateReturnCode) {
    FDataReq.clear();
    const QString metodo = ConteudoXML.isEmpty() ? QStringLiteral("GET") : QStringLiteral("POST");
    if (!ConteudoXML.isEmpty()) FDataReq = ZOReLibXml::BytesDocumento(ConteudoXML);
    // Headers set by the caller before Enviar are dropped here; only the authorization line is
    // added back.
    FHeaderReq.Clear();
    if (!AAuthorizationHeader.isEmpty()) FHeaderReq.Add(QStringLiteral("Authorization"), AAuthorizationHeader);
    FSoapAction = ASoapAction;
    FMimeType = AMimeType;

    QByteArray resposta;
    bool falhou = false;
    try {
        HTTPMethod(metodo, AURL);
        resposta = FDataResp;
        // Accepts 200, 201 and 202 only. Without validation even a 500 returns its body as a
        // normal answer.
        falhou = AValidateReturnCode && (FpHTTPResultCode < 200 || FpHTTPResultCode > 202);
    } catch (const std::exception&) {
        // The exception's own text is dropped; the message relies on the codes and LastErrorDesc
        // the transport left, and the body part stays empty.
        falhou = true;
    }
    // The message is read by people: the answer's bytes as the UTF-8 they are.
    if (falhou)
        throw EZOReDFeException(
            TextoErroInterno(FpInternalErrorCode, FpHTTPResultCode) + kLB + QString::fromUtf8(resposta), 0);
    return ZOReLibXml::TextoDocumento(resposta);
}

// The time-out, 10060, falls to the default and gives false, because the request may already have
// reached the other side.
bool ConexaoNaoAberta(int aErroInterno) {
    switch (aErroInterno) {
    case 10061:  // refused
    case 11001:  // name not resolved
    case 1:      // protocol not supported
    case 3:      // malformed address
    case 35:     // TLS handshake failed
    case 53:
    case 54:  // crypto engine
    case 58:  // client certificate
    case 59:  // cipher
    case 60:  // server certificate not trusted
    case 77:  // CA file
    case 82:
    case 83:  // CRL, issuer
    case 90:
    case 91:  // pinned key, certificate status
        return true;
    default: return false;
    }
}

}  // namespace zunfo
