#pragma once
// TDFeSSL: the one entry point of the fiscal engine for the certificate, signatures,
// digests and the HTTPS sends. It owns a crypto provider, an XML signer and a transport,
// each made from its library setting and replaced when that setting changes.
//
// Document texts (XML going to or coming from the transport and the signer) follow the XML
// document object: the document's UTF-8 bytes one per character (ZOReLibXml::TextoDocumento /
// BytesDocumento); PFX data, passwords and digests are byte strings.
#include "fiscal/base/uDadosCertificado.h"
#include "fiscal/base/uDFeSSLTipos.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

class QIODevice;
struct _xmlDoc;

namespace zunfo {

class TDFeSSLCryptClass;
class TDFeSSLHttpClass;
class TDFeSSLXmlSignClass;
struct TDFeSSLHttpConfig;

// Before-signing hook: when it changes the document, the changed document is the result
// and no signing takes place.
using TDFeSSLAntesDeAssinar =
    std::function<void(QString& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature)>;

class TDFeSSL {
public:
    TDFeSSL();
    virtual ~TDFeSSL();
    TDFeSSL(const TDFeSSL&) = delete;
    TDFeSSL& operator=(const TDFeSSL&) = delete;

    // Every setting back to its default; the three back-ends become base objects again.
    void Clear();

    // --- back-ends
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib value);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib value);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib value);
    TDFeSSLCryptClass& SSLCryptClass() const { return *FSSLCryptClass; }
    TDFeSSLHttpClass& SSLHttpClass() const { return *FSSLHttpClass; }
    TDFeSSLXmlSignClass& SSLXmlSignClass() const { return *FSSLXmlSignClass; }

    // --- settings
    TSSLType SSLType() const { return FSSLType; }
    void SetSSLType(TSSLType v) { FSSLType = v; }
    TSSLDgst SSLDgst() const { return FSSLDgst; }
    void SetSSLDgst(TSSLDgst v) { FSSLDgst = v; }
    TSSLC14NMode SSLC14NMode() const { return FSSLC14NMode; }
    void SetSSLC14NMode(TSSLC14NMode v) { FSSLC14NMode = v; }
    TSSLStoreLocation StoreLocation() const { return FStoreLocation; }
    void SetStoreLocation(TSSLStoreLocation v) { FStoreLocation = v; }
    const QString& StoreName() const { return FStoreName; }
    void SetStoreName(const QString& v) { FStoreName = v; }

    // Certificate sources; setting one empties the others it excludes and unloads.
    const QString& ArquivoPFX() const { return FArquivoPFX; }
    void SetArquivoPFX(const QString& value);
    const QByteArray& DadosPFX() const { return FDadosPFX; }
    void SetDadosPFX(const QByteArray& value);
    const QString& URLPFX() const { return FURLPFX; }
    void SetURLPFX(const QString& value);
    const QString& NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const QString& value);  // stored upper-case, without blanks

    // Certificate password or A3 PIN; kept scrambled in memory.
    QByteArray Senha() const;
    void SetSenha(const QByteArray& value);

    const QString& ProxyHost() const { return FProxyHost; }
    void SetProxyHost(const QString& v) { FProxyHost = v; }
    const QString& ProxyPort() const { return FProxyPort; }
    void SetProxyPort(const QString& v) { FProxyPort = v; }
    const QString& ProxyUser() const { return FProxyUser; }
    void SetProxyUser(const QString& v) { FProxyUser = v; }
    const QString& ProxyPass() const { return FProxyPass; }
    void SetProxyPass(const QString& v) { FProxyPass = v; }

    // Request time-out in milliseconds.
    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int v) { FTimeOut = v; }
    bool TimeOutPorThread() const { return FTimeOutPorThread; }
    void SetTimeOutPorThread(bool v) { FTimeOutPorThread = v; }
    const QString& NameSpaceURI() const { return FNameSpaceURI; }
    void SetNameSpaceURI(const QString& v) { FNameSpaceURI = v; }
    // Present the certificate to the server.
    bool UseCertificateHTTP() const { return FUseCertificateHTTP; }
    void SetUseCertificateHTTP(bool v) { FUseCertificateHTTP = v; }
    // Who must have signed what VerificarAssinatura checks, where that is known (the tax
    // authority's answers, a supplier's invoice): the CNPJ (same company root) or CPF of the
    // signing certificate, whose chain must then hold against the CA folder. Empty accepts any
    // certificate whose signature holds, unless ExigirCadeiaDoSignatario asks for the chain alone.
    const QString& SignatarioEsperado() const { return FSignatarioEsperado; }
    void SetSignatarioEsperado(const QString& v) { FSignatarioEsperado = v; }
    bool ExigirCadeiaDoSignatario() const { return FExigirCadeiaDoSignatario; }
    void SetExigirCadeiaDoSignatario(bool v) { FExigirCadeiaDoSignatario = v; }

    // Size limits of what comes from outside, in bytes: an XML document parsed by the signer
    // (signing, verification, schema validation), and the body of an HTTP answer.
    static constexpr qint64 kTamanhoMaximoXmlPadrao = 10 * 1024 * 1024;
    static constexpr qint64 kTamanhoMaximoRespostaPadrao = 32 * 1024 * 1024;
    qint64 TamanhoMaximoXml() const { return FTamanhoMaximoXml; }
    void SetTamanhoMaximoXml(qint64 v) { FTamanhoMaximoXml = v; }
    qint64 TamanhoMaximoResposta() const { return FTamanhoMaximoResposta; }
    void SetTamanhoMaximoResposta(qint64 v) { FTamanhoMaximoResposta = v; }
    const TDFeSSLAntesDeAssinar& AntesDeAssinar() const { return FAntesDeAssinar; }
    void SetAntesDeAssinar(TDFeSSLAntesDeAssinar v) { FAntesDeAssinar = std::move(v); }

    // Folder of extra trusted root certificates (PEM or DER files) that the server's
    // certificate may chain to, besides the system's; empty means the default folder.
    const QString& PathCertificadosCA() const { return FPathCertificadosCA; }
    void SetPathCertificadosCA(const QString& v) { FPathCertificadosCA = v; }
    // The folder in use: the setting, or "Certificados/Root" under the program folder.
    QString PathCertificadosCAEfetivo() const;

    // --- the loaded certificate
    bool CertificadoLido() const;
    void* CertContextWinApi();
    QString CertNumeroSerie();
    QDateTime CertDataVenc();
    QString CertCertificadora();
    QString CertIssuerName();
    QString CertSubjectName();
    QString CertRazaoSocial();
    QString CertCNPJ();
    TSSLTipoCertificado CertTipo();
    TDadosCertificado& DadosCertificado();
    TListaCertificados& ListaCertificados();

    // --- the last request
    int HTTPResultCode() const;
    int InternalErrorCode() const;

    // --- operations
    virtual QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                               const QString& SignatureNode = QString(), const QString& SelectionNamespaces = QString(),
                               const QString& IdSignature = QString(), const QString& IdAttr = QString(),
                               const QString& IdSignatureValue = QString());
    virtual bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
    virtual bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                     const QString& SignatureNode = QString(),
                                     const QString& SelectionNamespaces = QString(),
                                     const QString& IdSignature = QString(), const QString& IdAttr = QString());
    // Signing and validation of a tree the caller holds, the one reading its text gives
    // (TZOReXmlDocument::CopiaComoRelida), with the same results as the text's, without
    // reading the text again. Only for a text of `tamanho` characters that Assinar would read,
    // the signer's own way (no AntesDeAssinar).
    bool AssinaArvores(qint64 tamanho) const;
    void AssinarArvore(_xmlDoc* doc, const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& IdAttr = QString());
    // What Assinar returns for ConteudoXML, of its tree signed by AssinarArvore.
    QString TextoAssinado(_xmlDoc* doc, const QString& ConteudoXML);
    bool ValidarArvore(_xmlDoc* doc, const QString& ArqSchema, QString& MsgErro);

    // An HTTPS request (POST with content, GET without) returning the answer body.
    QString Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                      const QString& AMimeType = QString(), const QString& AAuthorizationHeader = QString(),
                      bool AValidateReturnCode = true);
    void HTTPMethod(const QString& AMethod, const QString& AURL);
    QByteArray HTTPGet(const QString& AURL);
    QByteArray HTTPPost(const QByteArray& ADataToSend, const QString& AURL);

    QByteArray CalcHash(QIODevice* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa,
                        bool Assina = false);
    QByteArray CalcHash(const QByteArray& BinaryString, TSSLDgst Digest,
                        TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa, bool Assina = false);
    QByteArray CalcHash(const QStringList& AString, TSSLDgst Digest,
                        TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa, bool Assina = false);
    QByteArray CalcHashArquivo(const QString& NomeArquivo, TSSLDgst Digest,
                               TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa, bool Assina = false);
    bool ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);
    bool ValidarHash(const QByteArray& BinaryString, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);
    bool ValidarHash(const QStringList& AString, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);
    // HMAC (RFC 2104) as raw bytes, the digests made by the provider.
    QByteArray CalcHMAC(const QByteArray& BinaryString, const QByteArray& AKey, TSSLDgst Digest);

    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    void LerCertificadosStore();
    QString SelecionarCertificado();
    virtual bool CarregarCertificadoPublico(const QString& DadosX509Base64);
    // The document's CNPJ must share the company root (first 8 digits) with the certificate's.
    void ValidarCNPJCertificado(const QString& CNPJDocumento);

    // What a transport needs for one request, taken now; reading the certificate's
    // PKCS#12 bytes loads the certificate when it is to be presented.
    TDFeSSLHttpConfig ConfiguracaoHttp();
    // The lock that keeps the sends of this facade one at a time (shared with send threads).
    std::shared_ptr<std::mutex> TravaEnvio() const { return FHttpSendCriticalSection; }

private:
    static void ExigirSchema(const QString& ArqSchema);
    std::unique_ptr<TDFeSSLHttpClass> CriarTransporte(TSSLHttpLib lib);
    void DescarregarSeLido();
    QString EnviarPorThread(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                               const QString& AMimeType, const QString& AAuthorizationHeader,
                               bool AValidateReturnCode);

    TDFeSSLAntesDeAssinar FAntesDeAssinar;
    QString FURLPFX;
    QString FArquivoPFX;
    QByteArray FDadosPFX;
    QString FNameSpaceURI;
    QString FNumeroSerie;
    QString FProxyHost;
    QString FProxyPass;
    QString FProxyPort;
    QString FProxyUser;
    QByteArray FSenha;  // scrambled with FK
    QString FK;
    std::unique_ptr<TDFeSSLCryptClass> FSSLCryptClass;
    TSSLCryptLib FSSLCryptLib = TSSLCryptLib::cryNone;
    std::unique_ptr<TDFeSSLHttpClass> FSSLHttpClass;
    TSSLHttpLib FSSLHttpLib = TSSLHttpLib::httpNone;
    std::unique_ptr<TDFeSSLXmlSignClass> FSSLXmlSignClass;
    TSSLXmlSignLib FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
    TSSLType FSSLType = TSSLType::LT_TLSv1_2;
    TSSLStoreLocation FStoreLocation = TSSLStoreLocation::slCurrentUser;
    QString FStoreName;
    int FTimeOut = 5000;
    bool FTimeOutPorThread = false;
    bool FUseCertificateHTTP = true;
    TSSLDgst FSSLDgst = TSSLDgst::dgstSHA1;
    TSSLC14NMode FSSLC14NMode = TSSLC14NMode::cmC14N_1_0;
    QString FPathCertificadosCA;
    QString FSignatarioEsperado;
    bool FExigirCadeiaDoSignatario = false;
    qint64 FTamanhoMaximoXml = kTamanhoMaximoXmlPadrao;
    qint64 FTamanhoMaximoResposta = kTamanhoMaximoRespostaPadrao;
    // Shared with the send threads, so an abandoned send never outlives its lock.
    std::shared_ptr<std::mutex> FHttpSendCriticalSection;
};

// The password scrambling of the facade and of the engine configuration: byte i is
// combined by exclusive-or with key character i modulo the key's length, except a byte
// equal to that character; the same call unscrambles.
QByteArray EmbaralharSenha(const QByteArray& valor, const QString& chave);

}  // namespace zunfo
