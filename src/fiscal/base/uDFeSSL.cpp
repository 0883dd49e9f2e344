#include "fiscal/base/uDFeSSL.h"

#include "core/uClock.h"
#include "core/uPaths.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeHttpOpenSSL.h"
#include "fiscal/base/uDFeHttpWin.h"
#include "fiscal/base/uDFeOpenSSL.h"
#include "fiscal/base/uDFeSendThread.h"
#include "fiscal/base/uDFeSSLCrypt.h"
#include "fiscal/base/uDFeSSLHttp.h"
#include "fiscal/base/uDFeSSLXmlSign.h"
#include "fiscal/base/uDFeSSLXmlSignLibXml2.h"
#include "fiscal/base/uDFeWinCrypt.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include <QFile>
#include <QFileInfo>

#include <climits>

namespace zunfo {

namespace {

const QString kLB = QStringLiteral("\r\n");
const QString kMimePadrao = QStringLiteral("application/soap+xml; charset=utf-8");

// Within its first 50 characters the document says encoding ... utf-8.
bool DeclaraUTF8(const QString& xml) {
    const QString inicio = xml.left(50).toLower();
    const int e = inicio.indexOf(QLatin1String("encoding"));
    return e >= 0 && inicio.indexOf(QLatin1String("utf-8"), e) > e;
}

// The first "<?xml ... ?>" of a text, with its position; empty when none.
QString Declaracao(const QString& xml, int* posicao = nullptr) {
    const int a = xml.indexOf(QLatin1String("<?xml"));
    const int b = a < 0 ? -1 : xml.indexOf(QLatin1String("?>"), a);
    if (posicao) *posicao = a;
    return b < 0 ? QString() : xml.mid(a, b + 2 - a);
}

QByteArray ComoTexto(const QStringList& linhas) {
    QByteArray r;
    for (const QString& l : linhas) r += l.toUtf8() + kLB.toLatin1();
    return r;
}

QByteArray Formatar(const QByteArray& bytes, TSSLHashOutput modo) {
    switch (modo) {
    case TSSLHashOutput::outHexa: return bytes.toHex().toUpper();
    case TSSLHashOutput::outBase64: return bytes.toBase64().trimmed();
    case TSSLHashOutput::outBinary: break;
    }
    return bytes;
}

}  // namespace

QByteArray EmbaralharSenha(const QByteArray& valor, const QString& chave) {
    if (valor.isEmpty() || chave.isEmpty()) return valor;
    const QByteArray k = chave.toLatin1();
    QByteArray r = valor;
    for (int i = 0; i < r.size(); ++i) {
        const char c = k.at(i % k.size());
        if (r.at(i) != c) r[i] = static_cast<char>(r.at(i) ^ c);
    }
    return r;
}

TDFeSSL::TDFeSSL() : FHttpSendCriticalSection(std::make_shared<std::mutex>()) { Clear(); }

TDFeSSL::~TDFeSSL() {
    if (FSSLCryptClass) FSSLCryptClass->DescarregarCertificado();
    FSSLXmlSignClass.reset();
    FSSLHttpClass.reset();
    FSSLCryptClass.reset();
}

void TDFeSSL::Clear() {
    if (FSSLCryptClass) FSSLCryptClass->DescarregarCertificado();
    FURLPFX.clear();
    FArquivoPFX.clear();
    FDadosPFX.clear();
    FNumeroSerie.clear();
    FProxyHost.clear();
    FProxyPass.clear();
    FProxyPort.clear();
    FProxyUser.clear();
    FSenha.clear();
    FK.clear();
    FSSLCryptLib = TSSLCryptLib::cryNone;
    FSSLHttpLib = TSSLHttpLib::httpNone;
    FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
    FTimeOut = 5000;
    FTimeOutPorThread = false;
    FNameSpaceURI.clear();
    FSSLType = TSSLType::LT_TLSv1_2;
    FSSLDgst = TSSLDgst::dgstSHA1;
    FStoreLocation = TSSLStoreLocation::slCurrentUser;
    FStoreName = QStringLiteral("My");
    FSSLC14NMode = TSSLC14NMode::cmC14N_1_0;
    FUseCertificateHTTP = true;
    FPathCertificadosCA.clear();
    FSignatarioEsperado.clear();
    FExigirCadeiaDoSignatario = false;
    FTamanhoMaximoXml = kTamanhoMaximoXmlPadrao;
    FTamanhoMaximoResposta = kTamanhoMaximoRespostaPadrao;
    FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(this);
    FSSLHttpClass = std::make_unique<TDFeSSLHttpClass>(this);
    FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(this);
}

// --- back-ends

void TDFeSSL::SetSSLCryptLib(TSSLCryptLib value) {
    if (value == FSSLCryptLib) return;
    if (value == TSSLCryptLib::cryCapicom)
        throw EZOReDFeException(QStringLiteral("Suporte a libCapicom foi desativado por compilação"));
    FSSLCryptClass.reset();
    switch (value) {
    case TSSLCryptLib::cryOpenSSL: FSSLCryptClass = std::make_unique<TDFeOpenSSL>(this); break;
    case TSSLCryptLib::cryWinCrypt: FSSLCryptClass = std::make_unique<TDFeWinCrypt>(this); break;
    default: FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(this); break;
    }
    FSSLCryptLib = value;
}

std::unique_ptr<TDFeSSLHttpClass> TDFeSSL::CriarTransporte(TSSLHttpLib lib) {
    switch (lib) {
    case TSSLHttpLib::httpWinINet:
    case TSSLHttpLib::httpWinHttp: return std::make_unique<TDFeHttpWinHttp>(this);
    case TSSLHttpLib::httpOpenSSL: return std::make_unique<TDFeHttpOpenSSL>(this);
    case TSSLHttpLib::httpIndy: return std::make_unique<TDFeHttpIndy>(this);
    case TSSLHttpLib::httpNone: break;
    }
    return std::make_unique<TDFeSSLHttpClass>(this);
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib value) {
    if (value == FSSLHttpLib) return;
    FSSLHttpClass.reset();
    FSSLHttpLib = value;  // the WinHTTP transport reads it when created
    FSSLHttpClass = CriarTransporte(value);
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib value) {
    if (value == FSSLXmlSignLib) return;
    if (value == TSSLXmlSignLib::xsXmlSec || value == TSSLXmlSignLib::xsMsXml ||
        value == TSSLXmlSignLib::xsMsXmlCapicom)
        throw EZOReDFeException(QStringLiteral("Suporte a \"%1\" foi desativado por compilação")
                                    .arg(NomeTSSLXmlSignLib(value)));
    FSSLXmlSignClass.reset();
    if (value == TSSLXmlSignLib::xsLibXml2)
        FSSLXmlSignClass = FabricaXmlSignLibXml2() ? FabricaXmlSignLibXml2()(this)
                                                   : std::make_unique<TDFeSSLXmlSignLibXml2>(this);
    if (!FSSLXmlSignClass) FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(this);
    FSSLXmlSignLib = value;
}

// --- certificate sources

void TDFeSSL::DescarregarSeLido() {
    if (FSSLCryptClass && FSSLCryptClass->CertificadoLido()) FSSLCryptClass->DescarregarCertificado();
}

void TDFeSSL::SetArquivoPFX(const QString& value) {
    if (value == FArquivoPFX) return;
    FArquivoPFX = value;
    if (value.isEmpty()) return;
    FNumeroSerie.clear();
    FDadosPFX.clear();
    DescarregarSeLido();
}

void TDFeSSL::SetDadosPFX(const QByteArray& value) {
    if (value == FDadosPFX) return;
    FDadosPFX = value;
    if (value.isEmpty()) return;
    FArquivoPFX.clear();
    FURLPFX.clear();
    FNumeroSerie.clear();
    DescarregarSeLido();
}

void TDFeSSL::SetURLPFX(const QString& value) {
    if (value == FURLPFX) return;
    FURLPFX = value;
    if (value.isEmpty()) return;
    FNumeroSerie.clear();
    FDadosPFX.clear();  // ArquivoPFX stays: it caches the download
    DescarregarSeLido();
}

void TDFeSSL::SetNumeroSerie(const QString& value) {
    if (value == FNumeroSerie) return;
    QString s = value;
    s.remove(QLatin1Char(' '));
    FNumeroSerie = s.toUpper().trimmed();
    if (FNumeroSerie.isEmpty()) return;
    FArquivoPFX.clear();
    FDadosPFX.clear();
    FURLPFX.clear();
    DescarregarSeLido();
}

QByteArray TDFeSSL::Senha() const { return EmbaralharSenha(FSenha, FK); }

void TDFeSSL::SetSenha(const QByteArray& value) {
    if (!FK.isEmpty() && EmbaralharSenha(value, FK) == FSenha) return;
    FK = Clock::Now().time().toString(QStringLiteral("hhmmsszzz"));
    FSenha = EmbaralharSenha(value, FK);
    DescarregarSeLido();
}

QString TDFeSSL::PathCertificadosCAEfetivo() const {
    return FPathCertificadosCA.isEmpty() ? Paths::InProgramFolder(QStringLiteral("Certificados/Root"))
                                         : FPathCertificadosCA;
}

// --- the loaded certificate

bool TDFeSSL::CertificadoLido() const { return FSSLCryptClass && FSSLCryptClass->CertificadoLido(); }
void* TDFeSSL::CertContextWinApi() { return FSSLCryptClass->CertContextWinApi(); }
QString TDFeSSL::CertNumeroSerie() { return FSSLCryptClass->CertNumeroSerie(); }
QDateTime TDFeSSL::CertDataVenc() { return FSSLCryptClass->CertDataVenc(); }
QString TDFeSSL::CertCertificadora() { return FSSLCryptClass->CertCertificadora(); }
QString TDFeSSL::CertIssuerName() { return FSSLCryptClass->CertIssuerName(); }
QString TDFeSSL::CertSubjectName() { return FSSLCryptClass->CertSubjectName(); }
QString TDFeSSL::CertRazaoSocial() { return FSSLCryptClass->CertRazaoSocial(); }
QString TDFeSSL::CertCNPJ() { return FSSLCryptClass->CertCNPJ(); }
TSSLTipoCertificado TDFeSSL::CertTipo() { return FSSLCryptClass->CertTipo(); }
TDadosCertificado& TDFeSSL::DadosCertificado() { return FSSLCryptClass->DadosCertificado(); }
TListaCertificados& TDFeSSL::ListaCertificados() { return FSSLCryptClass->ListaCertificados(); }

int TDFeSSL::HTTPResultCode() const { return FSSLHttpClass->HTTPResultCode(); }
int TDFeSSL::InternalErrorCode() const { return FSSLHttpClass->InternalErrorCode(); }

void TDFeSSL::CarregarCertificado() { FSSLCryptClass->CarregarCertificado(); }
void TDFeSSL::CarregarCertificadoSeNecessario() { FSSLCryptClass->CarregarCertificadoSeNecessario(); }
void TDFeSSL::DescarregarCertificado() {
    if (FSSLCryptClass) FSSLCryptClass->DescarregarCertificado();
}
void TDFeSSL::LerCertificadosStore() { FSSLCryptClass->LerCertificadosStore(); }

QString TDFeSSL::SelecionarCertificado() {
    const QString r = FSSLCryptClass->SelecionarCertificado();
    if (!r.isEmpty()) FSSLCryptClass->CarregarCertificado();
    return r;
}

bool TDFeSSL::CarregarCertificadoPublico(const QString& DadosX509Base64) {
    DescarregarCertificado();
    if (DadosX509Base64.isEmpty()) return false;
    return FSSLCryptClass->CarregarCertificadoPublico(DadosX509Base64);
}

void TDFeSSL::ValidarCNPJCertificado(const QString& CNPJDocumento) {
    const QString documento = SomenteDigitos(CNPJDocumento);
    if (documento.size() != 14) return;
    const QString certificado = SomenteDigitos(CertCNPJ());
    if (certificado.size() != 14) return;  // an e-CPF, or no CNPJ in the certificate
    if (!DocumentoCNPJValido(documento))
        throw EZOReDFeException(QStringLiteral("Erro CNPJ Documento: CNPJ inválido."), 0);
    if (documento.left(8) != certificado.left(8))
        throw EZOReDFeException(QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"), 0);
}

// --- signing and validation

namespace {

// The signed text keeps the declaration the document came with.
QString ComDeclaracaoDe(const QString& ConteudoXML, QString resultado) {
    const QString declaracao = DeclaraUTF8(ConteudoXML) ? Declaracao(ConteudoXML) : QString();
    if (!declaracao.isEmpty()) {
        int posicao = -1;
        const QString atual = Declaracao(resultado, &posicao);
        if (atual.isEmpty())
            resultado.prepend(declaracao);
        else if (atual != declaracao)
            resultado.replace(posicao, atual.size(), declaracao);
    }
    return resultado;
}

}  // namespace

QString TDFeSSL::Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                            const QString& SignatureNode, const QString& SelectionNamespaces,
                            const QString& IdSignature, const QString& IdAttr, const QString& IdSignatureValue) {
    if (FAntesDeAssinar) {
        QString copia = ConteudoXML;
        FAntesDeAssinar(copia, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
        if (copia != ConteudoXML) return ComDeclaracaoDe(ConteudoXML, copia);
    }
    return ComDeclaracaoDe(ConteudoXML, FSSLXmlSignClass->Assinar(ConteudoXML, docElement, infElement, SignatureNode,
                                                                  SelectionNamespaces, IdSignature, IdAttr,
                                                                  IdSignatureValue));
}

bool TDFeSSL::AssinaArvores(qint64 tamanho) const {
    const qint64 limite = FTamanhoMaximoXml > 0 ? qMin<qint64>(FTamanhoMaximoXml, INT_MAX) : INT_MAX;
    return !FAntesDeAssinar && tamanho <= limite && FSSLXmlSignClass->AssinaArvores();
}

void TDFeSSL::AssinarArvore(_xmlDoc* doc, const QString& ConteudoXML, const QString& docElement,
                            const QString& infElement, const QString& IdAttr) {
    FSSLXmlSignClass->AssinarArvore(doc, ConteudoXML, docElement, infElement, QString(), QString(), QString(), IdAttr,
                                    QString());
}

QString TDFeSSL::TextoAssinado(_xmlDoc* doc, const QString& ConteudoXML) {
    return ComDeclaracaoDe(ConteudoXML, FSSLXmlSignClass->TextoAssinado(doc, ConteudoXML));
}

bool TDFeSSL::Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) {
    MsgErro.clear();
    ExigirSchema(ArqSchema);
    return FSSLXmlSignClass->Validar(ConteudoXML, ArqSchema, MsgErro);
}

bool TDFeSSL::ValidarArvore(_xmlDoc* doc, const QString& ArqSchema, QString& MsgErro) {
    MsgErro.clear();
    ExigirSchema(ArqSchema);
    return FSSLXmlSignClass->ValidarArvore(doc, ArqSchema, MsgErro);
}

void TDFeSSL::ExigirSchema(const QString& ArqSchema) {
    if (ArqSchema.isEmpty()) throw EZOReDFeException(QStringLiteral("Arquivo de Schema não especificado"));
    if (!QFileInfo::exists(ArqSchema))
        throw EZOReDFeException(QStringLiteral("Arquivo ") + kLB + ArqSchema + kLB + QStringLiteral("Não encontrado"));
}

bool TDFeSSL::VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                  const QString& SignatureNode, const QString& SelectionNamespaces,
                                  const QString& IdSignature, const QString& IdAttr) {
    MsgErro.clear();
    return FSSLXmlSignClass->VerificarAssinatura(ConteudoXML, MsgErro, infElement, SignatureNode,
                                                 SelectionNamespaces, IdSignature, IdAttr);
}

// --- sends

TDFeSSLHttpConfig TDFeSSL::ConfiguracaoHttp() {
    TDFeSSLHttpConfig c;
    c.ProxyHost = FProxyHost;
    c.ProxyPort = FProxyPort;
    c.ProxyUser = FProxyUser;
    c.ProxyPass = FProxyPass;
    c.UseCertificateHTTP = FUseCertificateHTTP;
    if (FUseCertificateHTTP && FSSLCryptClass) {
        const bool temFonte = !FURLPFX.isEmpty() || !FDadosPFX.isEmpty() || !FArquivoPFX.isEmpty() ||
                              !FNumeroSerie.isEmpty();
        if (temFonte && FSSLCryptLib != TSSLCryptLib::cryNone) FSSLCryptClass->CarregarCertificadoSeNecessario();
        c.CertPFXData = FSSLCryptClass->CertPFXData();
        c.Senha = Senha();
    }
    c.SSLType = FSSLType;
    c.TimeOut = FTimeOut;
    c.PathCertificadosCA = PathCertificadosCAEfetivo();
    c.SSLHttpLib = FSSLHttpLib;
    c.TamanhoMaximoResposta = FTamanhoMaximoResposta;
    return c;
}

QString TDFeSSL::Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                           const QString& AMimeType, const QString& AAuthorizationHeader, bool AValidateReturnCode) {
    if (FUseCertificateHTTP) CarregarCertificadoSeNecessario();
    const QString mime = AMimeType.isEmpty() ? kMimePadrao : AMimeType;
    if (FTimeOutPorThread)
        return EnviarPorThread(ConteudoXML, AURL, ASoapAction, mime, AAuthorizationHeader, AValidateReturnCode);
    std::lock_guard<std::mutex> trava(*FHttpSendCriticalSection);
    return FSSLHttpClass->Enviar(ConteudoXML, AURL, ASoapAction, mime, AAuthorizationHeader, AValidateReturnCode);
}

QString TDFeSSL::EnviarPorThread(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                                    const QString& AMimeType, const QString& AAuthorizationHeader,
                                    bool AValidateReturnCode) {
    // Whole seconds of the time-out: 5000 gives 5 s, 1500 gives 1 s; below one second the
    // milliseconds themselves, so a short time-out still lets the request run.
    const qint64 espera = FTimeOut >= 1000 ? static_cast<qint64>(FTimeOut / 1000) * 1000 : qMax(FTimeOut, 0);
    const qint64 prazo = Clock::Ticks() + espera;
    auto envio = std::make_unique<TDFeSendThread>(this, *FSSLHttpClass, ConteudoXML, AURL, ASoapAction, AMimeType,
                                                  AAuthorizationHeader, AValidateReturnCode);
    while (!envio->Done() && Clock::Ticks() < prazo) Clock::Sleep(50);

    const QString resposta = envio->Response();
    const QString erro = envio->ExceptMessage();
    if (envio->Done()) {
        FSSLHttpClass->DefinirResultado(envio->HTTPResultCode(), envio->InternalErrorCode());
    } else {
        envio->Abort();
        FSSLHttpClass->DefinirResultado(0, kErroSocketTimeOut);
    }
    envio.reset();

    if (!erro.isEmpty()) throw EZOReDFeException(QStringLiteral("Erro na thread de envio: ") + erro);
    if (resposta.isEmpty())
        throw EZOReDFeException(QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"));
    return resposta;
}

void TDFeSSL::HTTPMethod(const QString& AMethod, const QString& AURL) { FSSLHttpClass->HTTPMethod(AMethod, AURL); }

QByteArray TDFeSSL::HTTPGet(const QString& AURL) {
    FSSLHttpClass->Clear();
    FSSLHttpClass->HTTPMethod(QStringLiteral("GET"), AURL);
    return FSSLHttpClass->DataResp();
}

QByteArray TDFeSSL::HTTPPost(const QByteArray& ADataToSend, const QString& AURL) {
    FSSLHttpClass->Clear();
    FSSLHttpClass->DataReq() = ADataToSend;
    FSSLHttpClass->HTTPMethod(QStringLiteral("POST"), AURL);
    return FSSLHttpClass->DataResp();
}

// --- digests

QByteArray TDFeSSL::CalcHash(QIODevice* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina) {
    if (!AStream) throw EZOReDFeException(QStringLiteral("Stream inválido"));
    if (AStream->size() == 0) throw EZOReDFeException(QStringLiteral("Stream vazio"));
    return Formatar(FSSLCryptClass->CalcHash(*AStream, Digest, Assina), ModoSaida);
}

QByteArray TDFeSSL::CalcHash(const QByteArray& BinaryString, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina) {
    if (BinaryString.isEmpty()) throw EZOReDFeException(QStringLiteral("Stream vazio"));
    return Formatar(FSSLCryptClass->CalcHashDados(BinaryString, Digest, Assina), ModoSaida);
}

QByteArray TDFeSSL::CalcHash(const QStringList& AString, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina) {
    return CalcHash(ComoTexto(AString), Digest, ModoSaida, Assina);
}

QByteArray TDFeSSL::CalcHashArquivo(const QString& NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                                    bool Assina) {
    QFile f(NomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZOReDFeException(QStringLiteral("Arquivo: %1 não encontrado").arg(NomeArquivo));
    return CalcHash(&f, Digest, ModoSaida, Assina);
}

bool TDFeSSL::ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) {
    if (!AStream) throw EZOReDFeException(QStringLiteral("Stream inválido"));
    if (AStream->size() == 0) throw EZOReDFeException(QStringLiteral("Stream vazio"));
    if (Hash.isEmpty()) throw EZOReDFeException(QStringLiteral("Hash vazio"));
    return FSSLCryptClass->ValidarHash(*AStream, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const QByteArray& BinaryString, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) {
    if (BinaryString.isEmpty()) throw EZOReDFeException(QStringLiteral("Stream vazio"));
    if (Hash.isEmpty()) throw EZOReDFeException(QStringLiteral("Hash vazio"));
    return FSSLCryptClass->ValidarHashDados(BinaryString, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const QStringList& AString, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) {
    return ValidarHash(ComoTexto(AString), Digest, Hash, Assinado);
}

QByteArray TDFeSSL::CalcHMAC(const QByteArray& BinaryString, const QByteArray& AKey, TSSLDgst Digest) {
    const int bloco = Digest == TSSLDgst::dgstSHA512 ? 128 : 64;
    QByteArray chave = AKey;
    if (chave.size() > bloco) chave = CalcHash(chave, Digest, TSSLHashOutput::outBinary);
    chave.append(QByteArray(bloco - chave.size(), '\0'));
    QByteArray interno(bloco, Qt::Uninitialized), externo(bloco, Qt::Uninitialized);
    for (int i = 0; i < bloco; ++i) {
        interno[i] = static_cast<char>(chave.at(i) ^ 0x36);
        externo[i] = static_cast<char>(chave.at(i) ^ 0x5C);
    }
    const QByteArray h = CalcHash(interno + BinaryString, Digest, TSSLHashOutput::outBinary);
    return CalcHash(externo + h, Digest, TSSLHashOutput::outBinary);
}

}  // namespace zunfo
