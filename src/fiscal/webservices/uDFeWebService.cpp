/*
 * Runs one call to a tax web service from start to end, with Executar as the fixed sequence:
 * start, data, envelope, storage of the request, transmission, response handling, then log,
 * storage of the answer and EncerrarServico. The steps pass data on through shared fields:
 * FPDadosMsg goes into FPEnvelopeSoap, the raw answer lands in FPRetornoWS and the service's own
 * part belongs in FPRetWS. Several steps here only raise a not-implemented error, so a concrete
 * service has to supply its URL, action, data, response handling and header version. The envelope
 * travels by the OnTransmit hook, the Integrador or the SSL layer, in that order of preference.
 */
#include "fiscal/webservices/uDFeWebService.h"

#include "core/Classe.Dialog.Message.h"
#include "core/uClock.h"
#include "fiscal/base/uDFeConfiguracoes.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSLHttp.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uIZOReIntegrador.h"
#include "fiscal/base/uZOReDFe.h"
#include "fiscal/base/uZOReGerador.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/base/uZOReXmlWriter.h"
#include "fiscal/nfe/uNFeFuso.h"

#include <QRegularExpression>

namespace zunfo {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString TextoDe(const std::exception& e) {
    if (const auto* z = dynamic_cast<const Exception*>(&e)) return z->message();
    return QString::fromUtf8(e.what());
}

// Base64 as the Integrador may answer it: length a multiple of 4, at most two "=" at the
// end, nothing but the alphabet.
bool EhBase64(const QString& s) {
    // The empty string is refused here because the pattern alone would accept it. QUI= passes with
    // 4 characters, QUI fails on length, and an XML answer fails at its first angle bracket, which
    // is how Transmitir tells the two forms apart.
    if (s.isEmpty() || s.size() % 4 != 0) return false;
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9+/]*={0,2}$"));
    return re.match(s).hasMatch();
}

// A document text (bytes one per character) as the text people read.
QString Legivel(const QString& documento) { return QString::fromUtf8(ZOReLibXml::BytesDocumento(documento)); }

// Tests the node itself first and then its children in depth, so the first match in document order
// wins. Only the local name counts, so any namespace prefix is accepted, and case matters. A null
// node gives null.
const TZOReXmlNode* Procurar(const TZOReXmlNode* no, const QString& nome) {
    if (!no) return nullptr;
    if (no->NodeType() == ntElement && no->LocalName() == nome) return no;
    for (const TZOReXmlNode* filho : no->Childrens())
        if (const TZOReXmlNode* achado = Procurar(filho, nome)) return achado;
    return nullptr;
}

}  // namespace

TDFeWebService::TDFeWebService(TZOReDFe* AOwner)
    : FPDFeOwner(AOwner), FPConfiguracoes(AOwner ? &AOwner->Configuracoes() : nullptr) {
    FPSoapVersion = QStringLiteral("soap12");
    // The soap12 prefix declared here must match FPSoapVersion, which MontarEnvelopeSoap uses as
    // the prefix of the envelope's elements; a service that changes one has to change both.
    FPSoapEnvelopeAtributtes = QStringLiteral(
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"");
    FPHeaderElement = QStringLiteral("nfeCabecMsg");
    FPBodyElement = QStringLiteral("nfeDadosMsg");
    FPValidateReturnCode = true;
    TDFeWebService::Clear();
}

TDFeWebService::~TDFeWebService() = default;

void TDFeWebService::Clear() {
    FPDadosMsg.clear();
    FPRetornoWS.clear();
    FPRetWS.clear();
    FPMsg.clear();
    if (IZOReIntegrador* i = Integrador()) i->Clear();
}

IZOReIntegrador* TDFeWebService::Integrador() const {
    return FPDFeOwner ? dynamic_cast<IZOReIntegrador*>(FPDFeOwner->Integrador()) : nullptr;
}

bool TDFeWebService::UsaIntegrador() const { return Integrador() != nullptr; }

void TDFeWebService::RegistrarLog(const QString& Msg, bool Exibir) {
    if (!FPDFeOwner) return;
    bool tratado = false;
    // The owner's log comes first and may mark the message as handled, which suppresses the
    // dialog. An empty message, such as the default of MontarMsgLog, is never shown.
    FPDFeOwner->FazerLog(Msg, tratado);
    if (!tratado && Exibir && !Msg.isEmpty() && FPConfiguracoes && FPConfiguracoes->WebServices().Visualizar())
        Classe::Dialog::Message::TDialogMessage::ShowMessageDialog(Msg);
}

// An owner, when there is one, decides how the error is raised. Without it the parts are joined:
// Msg "Falha" and an exception text "x" give Falha, CRLF, x, and with an empty Msg only the
// exception's text remains.
void TDFeWebService::GerarErro(const QString& Msg, const std::exception* E) {
    if (FPDFeOwner) return FPDFeOwner->GerarException(Msg, E);
    throw EZOReDFeException(E ? (Msg.isEmpty() ? TextoDe(*E) : Msg + kCRLF + TextoDe(*E)) : Msg);
}

void TDFeWebService::NaoImplementado(const QString& Passo) {
    GerarErro(Passo + QStringLiteral(" não implementado para: ") + ClassName());
}

void TDFeWebService::IniciarServico() {
    Clear();
    DefinirURL();
    if (FPURL.isEmpty()) GerarErro(QStringLiteral("URL não definida para: ") + ClassName());
    DefinirServicoEAction();
    if (FPServico.isEmpty()) GerarErro(QStringLiteral("Servico não definido para: ") + ClassName());
    if (FPSoapAction.isEmpty()) GerarErro(QStringLiteral("SoapAction não definido para: ") + ClassName());
    // "*" passes the check and sends no action.
    if (FPSoapAction == QLatin1String("*")) FPSoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction() {
    FPServico.clear();
    FPSoapAction.clear();
    NaoImplementado(QStringLiteral("DefinirServicoEAction"));
}

void TDFeWebService::DefinirURL() { NaoImplementado(QStringLiteral("DefinirURL")); }

void TDFeWebService::DefinirDadosMsg() {
    FPDadosMsg.clear();
    NaoImplementado(QStringLiteral("DefinirDadosMsg"));
}

void TDFeWebService::DefinirParametrosIntegrador() {
    IZOReIntegrador* i = Integrador();
    if (!i || !FPConfiguracoes) return;
    i->Clear();
    i->DefinirParametro(QStringLiteral("versaoDados"), FPVersaoServico);
    i->DefinirParametro(QStringLiteral("cUF"), QString::number(FPConfiguracoes->WebServices().UFCodigo()));
}

void TDFeWebService::MontarEnvelopeSoap() {
    const QString P = FPSoapVersion;
    const QString Q = QStringLiteral("\"");
    QString t = QLatin1Char('<') + P + QStringLiteral(":Envelope ") + FPSoapEnvelopeAtributtes + QLatin1Char('>');
    // An empty FPHeaderElement drops the whole header, and then MontarCabecalhoSoap is not called,
    // so such a service needs no GerarVersaoDadosSoap of its own.
    if (!FPHeaderElement.isEmpty())
        t += QLatin1Char('<') + P + QStringLiteral(":Header>") + QLatin1Char('<') + FPHeaderElement +
             QStringLiteral(" xmlns=") + Q + FPServico + Q + QLatin1Char('>') + MontarCabecalhoSoap() +
             QStringLiteral("</") + FPHeaderElement + QLatin1Char('>') + QStringLiteral("</") + P +
             QStringLiteral(":Header>");
    // FPDadosMsg is inserted unescaped, as XML, so it must be a well-formed fragment without an
    // XML declaration, which is only allowed at the very start of a document.
    t += QLatin1Char('<') + P + QStringLiteral(":Body>") + QLatin1Char('<') + FPBodyElement + QStringLiteral(" xmlns=") +
         Q + FPServico + Q + QLatin1Char('>') + FPDadosMsg + QStringLiteral("</") + FPBodyElement + QLatin1Char('>') +
         QStringLiteral("</") + P + QStringLiteral(":Body>");
    t += QStringLiteral("</") + P + QStringLiteral(":Envelope>");
    FPEnvelopeSoap = t;
}

QString TDFeWebService::PrefixoArquivo() { return Clock::Now().toString(QStringLiteral("yyyyMMddHHmmss")); }

// The result starts a file name, so only ASCII digits are kept: 12/3-A becomes 123. If nothing is
// left, the base class's time stamp is used, called by its full name to bypass an override.
QString TDFeWebService::PrefixoSeguro() {
    QString prefixo;
    for (const QChar c : PrefixoArquivo())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) prefixo += c;
    if (prefixo.isEmpty()) prefixo = TDFeWebService::PrefixoArquivo();
    return prefixo;
}

// The bare data and the SOAP text have separate switches, under Geral and WebServices, and an
// empty FPArqEnv turns both off. The prefix is computed once so that the two files share it.
void TDFeWebService::SalvarRequisicao() {
    if (FPArqEnv.isEmpty() || !FPDFeOwner || !FPConfiguracoes) return;
    const QString prefixo = PrefixoSeguro();
    if (FPConfiguracoes->Geral().Salvar())
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + FPArqEnv + QStringLiteral(".xml"), FPDadosMsg, QString(),
                           XmlEstaAssinado(FPDadosMsg));
    if (FPConfiguracoes->WebServices().Salvar())
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + FPArqEnv + QStringLiteral("-soap.xml"), FPEnvelopeSoap,
                           QString(), XmlEstaAssinado(FPEnvelopeSoap));
}

void TDFeWebService::SalvarRetorno() {
    if (FPArqResp.isEmpty() || !FPDFeOwner || !FPConfiguracoes) return;
    const QString prefixo = PrefixoSeguro();
    if (FPConfiguracoes->Geral().Salvar())
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + FPArqResp + QStringLiteral(".xml"), FPRetWS, QString(), true);
    if (FPConfiguracoes->WebServices().Salvar())
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + FPArqResp + QStringLiteral("-soap.xml"), FPRetornoWS,
                           QString(), true);
}

void TDFeWebService::Transmitir() {
    FPRetWS.clear();
    FPRetornoWS.clear();
    if (!FPDFeOwner || !FPConfiguracoes) throw EZOReDFeException(QStringLiteral("Erro ao Transmitir"));
    TDFeSSL& ssl = FPDFeOwner->SSL();

    const TCertificadosConf& cert = FPConfiguracoes->Certificados();
    if ((!cert.NumeroSerie().isEmpty() || !cert.DadosPFX().isEmpty() || !cert.ArquivoPFX().isEmpty()) &&
        cert.VerificarValidade()) {
        // Only a configured certificate with the validity check switched on gets here. The test
        // comes before the sending loop, so an expired certificate is not offered to
        // OnTransmitError, and an invalid date lets the call go on.
        const QDateTime vencimento = ssl.CertDataVenc();
        if (vencimento.isValid() && vencimento < Clock::Now())
            throw EZOReDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                                    vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // Changing a signed text would break its signature, so only an unsigned envelope with an XML
    // or unspecified MIME type is converted.
    if ((FPMimeType.isEmpty() || FPMimeType.contains(QLatin1String("xml"), Qt::CaseInsensitive)) &&
        !FPEnvelopeSoap.isEmpty() && !XmlEstaAssinado(FPEnvelopeSoap))
        FPEnvelopeSoap = ZOReLibXml::TextoDocumento(ConverterXmlParaUtf8(FPEnvelopeSoap));

    // One pass is one attempt, and both answers are emptied each time so nothing of a failed
    // attempt is left. Only retentar, set by the error handler, starts another pass.
    for (;;) {
        bool retentar = false;
        bool tratado = false;
        FPRetWS.clear();
        FPRetornoWS.clear();
        int http = 0;
        int interno = 0;
        try {
            if (FPDFeOwner->OnTransmit()) {
                QString resposta;
                FPDFeOwner->OnTransmit()(FPEnvelopeSoap, FPURL, FPSoapAction, FPMimeType, resposta, http, interno);
                // A non-zero internal code counts as failure even if the hook filled resposta; the
                // HTTP code alone does not.
                if (interno != 0) throw EZOReDFeException(QStringLiteral("Erro ao Transmitir"));
                FPRetornoWS = resposta;
            } else if (IZOReIntegrador* integrador = Integrador()) {
                integrador->DefinirParametro(
                    QStringLiteral("dados"),
                    QString::fromLatin1(ZOReLibXml::BytesDocumento(FPEnvelopeSoap).toBase64()));
                integrador->Enviar(true);
                const QStringList& r = integrador->Respostas();
                if (r.size() < 2) throw EZOReDFeException(QStringLiteral("Resposta do Integrador inválida"));
                // Fewer than six lines carry the Integrador's message in line 2, when there is one.
                if (r.size() < 6)
                    throw EZOReDFeException(r.size() > 2 && !r.at(2).isEmpty()
                                                ? r.at(2)
                                                : QStringLiteral("Resposta do Integrador inválida"));
                // Six lines have no line 6: an answer without the service's part.
                if (r.size() < 7) throw EZOReDFeException(QStringLiteral("Resposta do Integrador inválida"));
                const QString resposta = r.at(6);
                // Either way the answer becomes a document text, as the transport's is.
                FPRetornoWS = ZOReLibXml::TextoDocumento(EhBase64(resposta) ? QByteArray::fromBase64(resposta.toLatin1())
                                                                            : resposta.toUtf8());
            } else {
                try {
                    FPRetornoWS = ssl.Enviar(FPEnvelopeSoap, FPURL, FPSoapAction, FPMimeType, FPAuthorizationHeader,
                                             FPValidateReturnCode);
                } catch (...) {
                    // When Enviar throws, the two assignments below are not reached, so the codes
                    // are fetched here for the handler and for the timeout test.
                    http = ssl.HTTPResultCode();
                    interno = ssl.InternalErrorCode();
                    throw;
                }
                http = ssl.HTTPResultCode();
                interno = ssl.InternalErrorCode();
            }
        } catch (const std::exception&) {
            if (FPDFeOwner->OnTransmitError())
                FPDFeOwner->OnTransmitError()(http, interno, FPURL, FPEnvelopeSoap, FPSoapAction, retentar, tratado);
            // A timeout is raised under its own type whatever the handler answered, so retentar
            // and tratado do not apply to it.
            if (interno == kErroSocketTimeOut)
                throw EZOReDFeExceptionTimeOut(QStringLiteral("Connection Time Out"));
            // tratado without retentar swallows the error: the loop ends and Executar goes on to
            // TratarResposta with an empty FPRetornoWS.
            if (!retentar && !tratado) throw;
            if (retentar) continue;
        }
        break;
    }
}

bool TDFeWebService::TratarResposta() {
    NaoImplementado(QStringLiteral("TratarResposta"));
    return false;
}

void TDFeWebService::EncerrarServico() {}

void TDFeWebService::ExigirRetorno() {
    // An empty FPRetWS means the service's part was not found; the raw answer, if one came, is
    // added to the message so the cause can be read there.
    if (!FPRetWS.isEmpty()) return;
    QString texto = QStringLiteral("Erro ao obter resposta do webservice.");
    if (!FPRetornoWS.isEmpty()) texto += kCRLF + Legivel(FPRetornoWS);
    throw EZOReDFeException(texto);
}

QString TDFeWebService::PrefixoWsdl() {
    return (FPDFeOwner ? FPDFeOwner->GetNameSpaceURI() : QString()) + QStringLiteral("/wsdl/");
}

void TDFeWebService::AssinarDadosMsg(const QString& AXML, const QString& docElement, const QString& infElement,
                                     const QString& SignatureNode, const QString& SelectionNamespaces,
                                     const QString& IdSignature, const QString& MsgErro) {
    try {
        FPDadosMsg = FPDFeOwner->SSL().Assinar(AXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                                               IdSignature);
    } catch (const std::exception& e) {
        GerarErro((MsgErro.isEmpty() ? QString() : MsgErro + kCRLF) + TextoDe(e));
    }
}

QString TDFeWebService::MontarMsgLog() { return QString(); }

QString TDFeWebService::MontarMsgErro(const std::exception&) { return QString(); }

QString TDFeWebService::MontarCabecalhoSoap() { return MontarUFSoap() + GerarVersaoDadosSoap(); }

QString TDFeWebService::GerarVersaoDadosSoap() {
    NaoImplementado(QStringLiteral("GerarVersaoDadosSoap"));
    return QString();
}

QString TDFeWebService::MontarUFSoap() {
    return QStringLiteral("<cUF>") + QString::number(FPConfiguracoes ? FPConfiguracoes->WebServices().UFCodigo() : 0) +
           QStringLiteral("</cUF>");
}

namespace {

// The generator's and the writer's options take the same settings.
template <typename Opcoes>
void CopiarOpcoes(TConfiguracoes* c, Opcoes& o) {
    // Without settings the options keep the values they came with, and the time zone is not
    // touched either.
    if (!c) return;
    const TGeralConf& g = c->Geral();
    o.FormatoAlerta = g.FormatoAlerta();
    o.RetirarAcentos = g.RetirarAcentos();
    o.RetirarEspacos = g.RetirarEspacos();
    o.IdentarXML = g.IdentarXML();
    o.QuebraLinha = c->WebServices().QuebradeLinha();
    // Not a field of the options: configuring either of them also passes the time zone setting to
    // NFeFuso, so this has to happen before date-times that depend on it are written.
    NFeFuso::Configurar(c->WebServices().TimeZoneConf());
}

}  // namespace

void TDFeWebService::ConfigurarOpcoesGerador(TGeradorOpcoes& Opcoes) { CopiarOpcoes(FPConfiguracoes, Opcoes); }

void TDFeWebService::ConfigurarOpcoesWriter(TZOReXmlWriterOptions& Opcoes) { CopiarOpcoes(FPConfiguracoes, Opcoes); }

QString TDFeWebService::ExtrairResultado(const QStringList& Elementos) const {
    if (FPRetornoWS.trimmed().isEmpty()) return QString();
    TZOReXmlDocument doc;
    if (FPConfiguracoes) doc.SetTamanhoMaximo(FPConfiguracoes->Geral().TamanhoMaximoXml());
    try {
        doc.LoadFromXml(FPRetornoWS);
    } catch (const std::exception&) {
        // Text that cannot be parsed gives an empty result instead of an error, which
        // ExigirRetorno can report once that result is in FPRetWS.
        return QString();
    }
    // The names are tried in the order given, each over the whole tree, so the preferred element
    // goes first. A match with no content gives an empty text without trying the next name.
    for (const QString& nome : Elementos)
        if (const TZOReXmlNode* no = Procurar(doc.Root(), nome)) return no->InnerXml().trimmed();
    return QString();
}

bool TDFeWebService::Executar() {
    RegistrarLog(QStringLiteral("Inicio ") + ClassName());
    // Outside the try: a failure while starting leaves without EncerrarServico, which is paired
    // only with a completed start.
    IniciarServico();
    bool resultado = false;
    try {
        DefinirDadosMsg();
        if (UsaIntegrador()) DefinirParametrosIntegrador();
        MontarEnvelopeSoap();
        SalvarRequisicao();
        try {
            // Called on success and on failure alike. It has to follow TratarResposta so that the
            // log and the stored files reflect the handled response, and a failed call still
            // leaves on record what was received.
            auto depois = [this] {
                RegistrarLog(MontarMsgLog(), true);
                SalvarRetorno();
            };
            try {
                Transmitir();
                resultado = TratarResposta();
                if (FPDFeOwner->OnTransmitted())
                    FPDFeOwner->OnTransmitted()(ZOReLibXml::BytesDocumento(FPEnvelopeSoap),
                                                FPDFeOwner->SSL().HTTPResultCode());
            } catch (...) {
                depois();
                throw;
            }
            depois();
        } catch (const EZOReDFeException& e) {
            bool tratado = false;
            FPDFeOwner->FazerLog(QStringLiteral("ERRO: ") + e.message(), tratado);
            // An error the log handler marks as handled ends here, and resultado keeps its value:
            // false, unless TratarResposta had already returned true.
            if (!tratado) throw;
        } catch (const std::exception& e) {
            resultado = false;
            GerarErro(MontarMsgErro(e), &e);
        }
    } catch (...) {
        EncerrarServico();
        throw;
    }
    EncerrarServico();
    return resultado;
}

}  // namespace zunfo
