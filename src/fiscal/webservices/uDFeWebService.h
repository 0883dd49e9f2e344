#pragma once
// TDFeWebService: one call to a tax-authority service. Executar runs the steps in a fixed
// order (address, service and action; request; SOAP 1.2 envelope; saving; sending through the
// engine's HTTPS transport, its OnTransmit event or the linked Integrador; reading the answer;
// saving it), and every failure ends as one kind of exception, logged first through the
// engine's log event. The services derived from it fill in the steps.
#include <QString>

#include <exception>

namespace zunfo {

class IZOReIntegrador;
class TConfiguracoes;
class TGeradorOpcoes;
class TZOReDFe;
class TZOReXmlWriterOptions;

class TDFeWebService {
    // The component's operations raise a service's Msg through its error step.
    friend class TWebServices;

public:
    explicit TDFeWebService(TZOReDFe* AOwner);
    virtual ~TDFeWebService();
    TDFeWebService(const TDFeWebService&) = delete;
    TDFeWebService& operator=(const TDFeWebService&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TDFeWebService"); }

    const QString& SoapVersion() const { return FPSoapVersion; }
    const QString& SoapEnvelopeAtributtes() const { return FPSoapEnvelopeAtributtes; }
    const QString& HeaderElement() const { return FPHeaderElement; }
    const QString& BodyElement() const { return FPBodyElement; }
    const QString& Servico() const { return FPServico; }
    const QString& SoapAction() const { return FPSoapAction; }
    const QString& MimeType() const { return FPMimeType; }
    const QString& AuthorizationHeader() const { return FPAuthorizationHeader; }
    const QString& URL() const { return FPURL; }
    const QString& VersaoServico() const { return FPVersaoServico; }
    const QString& CabMsg() const { return FPCabMsg; }
    const QString& DadosMsg() const { return FPDadosMsg; }
    const QString& EnvelopeSoap() const { return FPEnvelopeSoap; }
    const QString& RetornoWS() const { return FPRetornoWS; }
    const QString& RetWS() const { return FPRetWS; }
    const QString& Msg() const { return FPMsg; }
    const QString& ArqEnv() const { return FPArqEnv; }
    const QString& ArqResp() const { return FPArqResp; }
    bool ValidateReturnCode() const { return FPValidateReturnCode; }

    // The per-call texts back to empty; the services call it before they set their inputs.
    virtual void Clear();
    // One complete call: true when the answer says success. Failures raise.
    virtual bool Executar();

protected:
    virtual void RegistrarLog(const QString& Msg, bool Exibir = false);
    virtual void GerarErro(const QString& Msg, const std::exception* E = nullptr);
    virtual void IniciarServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void DefinirParametrosIntegrador();
    virtual void MontarEnvelopeSoap();
    virtual void SalvarRequisicao();
    virtual void Transmitir();
    virtual bool TratarResposta();
    virtual void SalvarRetorno();
    virtual void EncerrarServico();
    virtual void ExigirRetorno();
    virtual QString PrefixoWsdl();
    virtual void AssinarDadosMsg(const QString& AXML, const QString& docElement, const QString& infElement,
                                 const QString& SignatureNode = QString(),
                                 const QString& SelectionNamespaces = QString(),
                                 const QString& IdSignature = QString(), const QString& MsgErro = QString());
    virtual QString MontarMsgLog();
    virtual QString MontarMsgErro(const std::exception& E);
    virtual QString MontarCabecalhoSoap();
    virtual QString GerarVersaoDadosSoap();
    virtual QString MontarUFSoap();
    // Saved files begin with it; only its digits are used (see SalvarRequisicao).
    virtual QString PrefixoArquivo();

    void ConfigurarOpcoesGerador(TGeradorOpcoes& Opcoes);
    void ConfigurarOpcoesWriter(TZOReXmlWriterOptions& Opcoes);
    bool UsaIntegrador() const;
    // The linked Integrador, none when no component or none linked.
    IZOReIntegrador* Integrador() const;
    // "<step> não implementado para: <class>", through GerarErro.
    void NaoImplementado(const QString& Passo);
    // The first present of the result elements (local names, any prefix) of RetornoWS, its
    // content trimmed; empty when none is there or the answer is no XML.
    QString ExtrairResultado(const QStringList& Elementos) const;

    TZOReDFe* FPDFeOwner;
    TConfiguracoes* FPConfiguracoes;

    QString FPSoapVersion;
    QString FPSoapEnvelopeAtributtes;
    QString FPHeaderElement;
    QString FPBodyElement;
    QString FPServico;
    QString FPSoapAction;
    QString FPMimeType;
    QString FPAuthorizationHeader;
    QString FPURL;
    QString FPVersaoServico;
    QString FPCabMsg;
    QString FPDadosMsg;
    QString FPEnvelopeSoap;
    QString FPRetornoWS;
    QString FPRetWS;
    QString FPMsg;
    QString FPArqEnv;
    QString FPArqResp;
    bool FPValidateReturnCode = true;

private:
    // A prefix of digits only, so a saved file never leaves its folder.
    QString PrefixoSeguro();
};

}  // namespace zunfo
