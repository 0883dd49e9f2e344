#pragma once
// TZOReDFe: the base of every fiscal document engine. It owns the configuration tree and the
// security facade, and serves what all document kinds share: the services table (address,
// WSDL service and SOAP action of a service of a model, state and environment, in which
// layout version, with section redirection), the schema files by version, saving XML files,
// handing documents to the mail component, the log hook and the raising of engine errors.
//
// The configuration comes from the virtual CriarConfiguracoes and the facade takes its
// settings from it on first use of the component (virtual calls do not reach a derived class
// from a constructor).
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uZOReComponent.h"
#include "fiscal/base/uZOReConversao.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

class QIODevice;

namespace zunfo {

class IZOReMailEnvio;
class TConfiguracoes;
class TZOReMemIniFile;

using TZOReGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;
using TZOReDFeOnTransmit =
    std::function<void(const QString& Dados, const QString& URL, const QString& SoapAction, const QString& MimeType,
                       QString& Resposta, int& HTTPResultCode, int& InternalErrorCode)>;
using TZOReDFeOnTransmitError =
    std::function<void(int HttpError, int InternalError, const QString& URL, const QString& DadosEnviados,
                       const QString& SoapAction, bool& Retentar, bool& Tratado)>;
using TZOReDFeOnTransmitted = std::function<void(const QByteArray& XML, int HTTPResultCode)>;
using TNotifyEvent = std::function<void()>;

class TZOReDFe : public TZOReComponent {
public:
    TZOReDFe();
    ~TZOReDFe() override;

    TConfiguracoes& Configuracoes();
    TDFeSSL& SSL();

    // Linked components, not owned; a link is cleared when its component is freed.
    // The integrator (MF-e) must derive from TZOReComponent.
    IZOReMailEnvio* MAIL() const { return FMAIL; }
    void SetMAIL(IZOReMailEnvio* Value);
    TZOReComponent* Integrador() const { return FIntegrador; }
    void SetIntegrador(TZOReComponent* Value);

    const TZOReDFeOnTransmit& OnTransmit() const { return FOnTransmit; }
    void SetOnTransmit(TZOReDFeOnTransmit v) { FOnTransmit = std::move(v); }
    const TZOReDFeOnTransmitError& OnTransmitError() const { return FOnTransmitError; }
    void SetOnTransmitError(TZOReDFeOnTransmitError v) { FOnTransmitError = std::move(v); }
    const TZOReDFeOnTransmitted& OnTransmitted() const { return FOnTransmitted; }
    void SetOnTransmitted(TZOReDFeOnTransmitted v) { FOnTransmitted = std::move(v); }
    const TNotifyEvent& OnStatusChange() const { return FOnStatusChange; }
    void SetOnStatusChange(TNotifyEvent v) { FOnStatusChange = std::move(v); }
    const TZOReGravarLog& OnGerarLog() const { return FOnGerarLog; }
    void SetOnGerarLog(TZOReGravarLog v) { FOnGerarLog = std::move(v); }
    // Kept by the facade as its hook before signing.
    TDFeSSLAntesDeAssinar OnAntesDeAssinar();
    void SetOnAntesDeAssinar(TDFeSSLAntesDeAssinar v);

    // Saves an XML text as UTF-8 (see the unit's notes); false after a failure the log handler
    // took.
    bool Gravar(const QString& NomeArquivo, const QString& ConteudoXML, const QString& aPath = QString(),
                bool ConteudoEhUTF8 = true);

    virtual void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                             const QStringList& sCC = {}, const QStringList& Anexos = {},
                             QIODevice* StreamNFe = nullptr, const QString& NomeArq = QString(),
                             const QStringList& sReplyTo = {}, const QStringList& sBCC = {});

    // One versioned lookup in one section of the services table.
    void LerServicoChaveDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao, QString& URL);
    void LerDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao, QString& Servico);
    // The full lookup: section of model, state and environment, its "WSDL" and "SoapAction"
    // sections, redirection through "Usar", and the schema's version.
    void LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TZOReTipoAmbiente TipoAmbiente,
                            const QString& NomeServico, double& Versao, QString& URL, QString& Servico,
                            QString& SoapAction);
    void LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TZOReTipoAmbiente TipoAmbiente,
                            const QString& NomeServico, double& Versao, QString& URL);
    virtual double LerVersaoDeParams(const QString& ModeloDFe, const QString& UF, TZOReTipoAmbiente TipoAmbiente,
                                     const QString& NomeServico, double VersaoBase);
    virtual QString LerURLDeParams(const QString& ModeloDFe, const QString& UF, TZOReTipoAmbiente TipoAmbiente,
                                   const QString& NomeServico, double VersaoBase);

    // The full path of the schema file for a base name and version (0: the unversioned file);
    // Versao becomes the version of the file found, 0 when none.
    QString LocalizarSchema(const QString& Nome, double& Versao) { return LocalizarArquivoSchema(Nome, Versao); }

    void FazerLog(const QString& Msg, bool& Tratado);
    // Logs "ERRO: " and the text (Msg, and the exception's message after a line break) and
    // raises it as EZOReDFeException unless the log handler took it.
    void GerarException(const QString& Msg, const std::exception* E = nullptr);

    // The model name used as a folder name, and the document namespace; empty in the base.
    virtual QString GetNomeModeloDFe();
    virtual QString GetNameSpaceURI();

    // The services table as loaded (the in-memory INI of WebServices().Params()).
    TZOReMemIniFile& IniParams();
    const QString& SeparadorVersaoSchema() const { return FPSeparadorVersaoSchema; }

protected:
    virtual std::unique_ptr<TConfiguracoes> CriarConfiguracoes();
    // Loads the services table; with ApenasSeNaoCarregado only the first time.
    virtual void CarregarServicos(bool ApenasSeNaoCarregado);
    virtual QString NomeSchemaDoServico(const QString& NomeServico);
    virtual QString ExtrairVersaoSchema(const QString& NomeArquivo);
    virtual QString VersaoParaTexto(double Versao);
    virtual double TextoParaVersao(const QString& Texto);
    virtual QString LocalizarArquivoSchema(const QString& Nome, double& Versao);

    void Notification(TZOReComponent* AComponent, TOperation Operation) override;

private:
    void Inicializar();
    // The three versioned lookups of one section of the full lookup.
    void LerTresDeParams(const QString& Sessao, const QString& NomeServico, double VersaoPedida, double& Versao,
                         QString& URL, QString& Servico, QString& SoapAction);

    IZOReMailEnvio* FMAIL = nullptr;
    TZOReComponent* FIntegrador = nullptr;
    TZOReDFeOnTransmit FOnTransmit;
    TZOReDFeOnTransmitError FOnTransmitError;
    TZOReDFeOnTransmitted FOnTransmitted;
    std::unique_ptr<TDFeSSL> FSSL;
    QStringList FListaDeSchemas;
    QString FPathSchemas;
    TNotifyEvent FOnStatusChange;
    TZOReGravarLog FOnGerarLog;
    std::unique_ptr<TConfiguracoes> FPConfiguracoes;
    std::unique_ptr<TZOReMemIniFile> FPIniParams;
    bool FPIniParamsCarregado = false;
    // Addresses already looked up in the services table as loaded; emptied whenever it is
    // loaded again or handed out to be changed.
    struct CacheDeURLs;
    std::unique_ptr<CacheDeURLs> FCacheDeURLs;
    QString FPSeparadorVersaoSchema = QStringLiteral("_v");
    bool FInicializado = false;
};

}  // namespace zunfo
