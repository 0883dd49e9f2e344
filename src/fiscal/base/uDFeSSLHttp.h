#pragma once
// The HTTPS transport contract of the fiscal engine, with its send procedure Enviar and the
// failure text every caller shows.
#include "fiscal/base/uDFeSSLTipos.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace zunfo {

class TDFeSSL;

// What a transport takes from the facade for one request. A send thread carries its own
// copy, so it never reaches back into a facade that may be gone.
struct TDFeSSLHttpConfig {
    QString ProxyHost;
    QString ProxyPort;
    QString ProxyUser;
    QString ProxyPass;
    bool UseCertificateHTTP = true;
    QByteArray CertPFXData;  // PKCS#12 of the client certificate (when presented)
    QByteArray Senha;        // its password
    TSSLType SSLType = TSSLType::LT_TLSv1_2;
    int TimeOut = 5000;      // ms
    QString PathCertificadosCA;
    TSSLHttpLib SSLHttpLib = TSSLHttpLib::httpNone;
    qint64 TamanhoMaximoResposta = 32 * 1024 * 1024;  // bytes of an answer body
};

// Header lines "Name: value"; adding a name that exists replaces its line.
class TDFeHeaderList {
public:
    void Add(const QString& name, const QString& value);
    void AddLine(const QString& line);
    QString Value(const QString& name) const;
    const QStringList& Lines() const { return FLines; }
    void Clear() { FLines.clear(); }
    bool IsEmpty() const { return FLines.isEmpty(); }

private:
    QStringList FLines;
};

class TDFeSSLHttpClass {
public:
    explicit TDFeSSLHttpClass(TDFeSSL* ADFeSSL);
    virtual ~TDFeSSLHttpClass();
    TDFeSSLHttpClass(const TDFeSSLHttpClass&) = delete;
    TDFeSSLHttpClass& operator=(const TDFeSSLHttpClass&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TDFeSSLHttpClass"); }
    // A fresh transport of the same class, bound to a copy of the settings instead of a facade.
    virtual std::unique_ptr<TDFeSSLHttpClass> NovaInstancia(const TDFeSSLHttpConfig& config) const;

    // Prepares the request from the fields and the settings.
    virtual void ConfigurarConexao();
    virtual QString LastErrorDesc() const { return QString(); }
    virtual void Execute();
    // Stops a request in progress; called from another thread.
    virtual void Abortar() {}

    void Clear();
    void HTTPMethod(const QString& AMethod, const QString& AURL);
    // POST with content, GET without; raises the "Erro Interno" text on any failure.
    // Content and answer are document texts (see uDFeSSL.h).
    QString Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                      const QString& AMimeType, const QString& AAuthorizationHeader, bool AValidateReturnCode);

    QByteArray& DataReq() { return FDataReq; }
    const QByteArray& DataResp() const { return FDataResp; }
    TDFeHeaderList& HeaderReq() { return FHeaderReq; }
    const TDFeHeaderList& HeaderResp() const { return FHeaderResp; }
    const QString& URL() const { return FURL; }
    void SetURL(const QString& v) { FURL = v; }
    const QString& Method() const { return FMethod; }
    void SetMethod(const QString& v) { FMethod = v; }
    const QString& SoapAction() const { return FSoapAction; }
    void SetSoapAction(const QString& v) { FSoapAction = v; }
    const QString& MimeType() const { return FMimeType; }
    void SetMimeType(const QString& v) { FMimeType = v; }
    int HTTPResultCode() const { return FpHTTPResultCode; }
    int InternalErrorCode() const { return FpInternalErrorCode; }
    // The facade copies a send thread's outcome into its own transport.
    void DefinirResultado(int httpResultCode, int internalErrorCode);

protected:
    // The settings of this request: the copy when there is one, else the facade's now.
    TDFeSSLHttpConfig Configuracao() const;
    // The "Erro Interno" head: codes and URL, then the last error's description.
    QString TextoErroInterno(int internalErrorCode, int httpResultCode) const;

    QByteArray FDataResp;
    QByteArray FDataReq;
    TDFeHeaderList FHeaderReq;
    TDFeHeaderList FHeaderResp;
    QString FURL;
    QString FMethod;
    QString FMimeType;
    QString FSoapAction;
    TDFeSSL* FpDFeSSL;
    int FpHTTPResultCode = 0;
    int FpInternalErrorCode = 0;
    std::unique_ptr<TDFeSSLHttpConfig> FConfigCopia;
};

// Socket-style error codes the callers know (10060 is the time-out they map).
constexpr int kErroSocketTimeOut = 10060;
// The request never left the station: no address, no connection or no TLS session was made,
// so the other side cannot have received it.
bool ConexaoNaoAberta(int aErroInterno);

}  // namespace zunfo
