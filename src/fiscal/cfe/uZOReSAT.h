#pragma once
// TZOReSAT: the one entry point of the SAT engine. Every device command runs in one frame that
// numbers its session, logs, checks the session of the answer (recovering through a session
// query), decodes the answer and saves the documents it brings. The device itself is reached
// through the binding (SAT) that Modelo chooses.
#include "fiscal/cfe/pcnCFe.h"
#include "fiscal/cfe/pcnCFeCanc.h"
#include "fiscal/cfe/pcnRede.h"
#include "fiscal/base/uZOReComponent.h"
#include "fiscal/cfe/uZOReSATClass.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;

namespace zunfo {

class IZOReMailEnvio;
class TDFeSSL;
class TZOReSATExtratoClass;

using TZOReGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;
using TZOReSATGetChave = std::function<void(QByteArray& Chave)>;
using TZOReSATGetNumeroSessao = std::function<void(int& NumeroSessao)>;
using TZOReSATEvento = std::function<void(QString& ARetorno)>;
using TZOReSATEventoDados = std::function<void(const QString& ADados, QString& ARetorno)>;
using TZOReSATMensagem = std::function<void(int ACod, const QString& AMensagem)>;
using TZOReSATCalcPathEvent = std::function<void(QString& APath, const QString& ACNPJ, const QDateTime& AData)>;
using TZOReNotifyEvent = std::function<void()>;

class TZOReSAT : public TZOReComponent {
public:
    TZOReSAT();
    ~TZOReSAT() override;

    // --- links
    IZOReMailEnvio* MAIL() const { return FMAIL; }
    void SetMAIL(IZOReMailEnvio* AValue);
    TZOReComponent* Integrador() const { return FIntegrador; }
    void SetIntegrador(TZOReComponent* AValue);
    TZOReSATExtratoClass* Extrato() const { return FExtrato; }
    void SetExtrato(TZOReSATExtratoClass* AValue);

    TZOReSATModelo Modelo() const { return FModelo; }
    void SetModelo(TZOReSATModelo AValue);
    const QString& NomeDLL() const { return FNomeDLL; }
    // Trimmed; a folder alone gets "SAT.DLL" after it.
    void SetNomeDLL(const QString& AValue);

    bool ValidarNumeroSessaoResposta = false;
    int NumeroTentativasValidarSessao = 1;
    QString ArqLOG;
    // A raw answer larger than this is refused before it is decoded.
    qint64 TamanhoMaximoResposta = kTamanhoMaximoXmlSATPadrao;

    TZOReGravarLog OnGravarLog;
    TZOReSATGetChave OnGetcodigoDeAtivacao;
    TZOReSATGetChave OnGetsignAC;
    TZOReSATGetNumeroSessao OnGetNumeroSessao;
    TZOReNotifyEvent OnAguardandoRespostaChange;
    TZOReSATEventoDados OnEnviarDadosVenda;
    TZOReSATEventoDados OnCancelarUltimaVenda;
    TZOReSATEvento OnConsultaStatusOperacional;
    TZOReSATEvento OnExtrairLogs;
    TZOReSATEvento OnConsultarSAT;
    TZOReSATEventoDados OnConsultarNumeroSessao;
    TZOReSATMensagem OnMensagemSEFAZ;
    TZOReSATCalcPathEvent OnCalcPath;
    TZOReSATEvento OnConsultarUltimaSessaoFiscal;

    TZOReSATConfig& Config() { return *FConfig; }
    TZOReSATConfigArquivos& ConfigArquivos() { return *FConfigArquivos; }
    TRede& Rede() { return *FRede; }

    TZOReSATClass& SAT() { return *FSAT; }
    TDFeSSL& SSL() { return *FSSL; }
    bool Inicializado() const { return FInicializado; }
    void SetInicializado(bool AValue);
    QString ModeloStr() { return FSAT->ModeloStr(); }
    int numeroSessao() const { return FnumeroSessao; }
    // Asked from their events at each read, never kept.
    QByteArray codigoDeAtivacao() const;
    QByteArray signAC() const;
    const QString& RespostaComando() const { return FRespostaComando; }
    bool AguardandoResposta() const { return FAguardandoResposta; }
    CFe::TCFe& CFe() { return *FCFe; }
    CFeCanc::TCFeCanc& CFeCanc() { return *FCFeCanc; }
    TLoteCFeCollection& LoteCFe() { return *FLoteCFe; }
    TLoteCFeCancCollection& LoteCFeCanc() { return *FLoteCFeCanc; }
    TZOReSATStatus& Status() { return *FStatus; }
    TZOReSATResposta& Resposta() { return *FResposta; }
    const QString& PrefixoCFe() const { return FPrefixoCFe; }

    void Inicializar();
    void DesInicializar();

    // --- device commands; each returns the decoded answer text
    QString AssociarAssinatura(const QString& CNPJvalue, const QString& assinaturaCNPJs);
    QString AtivarSAT(int subComando, const QString& CNPJ, int cUF);
    QString AtualizarSoftwareSAT();
    QString BloquearSAT();
    QString CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento);
    QString CancelarUltimaVenda();
    QString ComunicarCertificadoICPBRASIL(const QString& certificado);
    QString ConfigurarInterfaceDeRede(const QString& dadosConfiguracao = QString());
    QString ConsultarNumeroSessao(int cNumeroDeSessao);
    QString ConsultarUltimaSessaoFiscal();
    QString ConsultarSAT();
    QString ConsultarStatusOperacional();
    QString DesbloquearSAT();
    QString EnviarDadosVenda(const QString& dadosVenda);
    QString EnviarDadosVenda();
    QString ExtrairLogs(QIODevice& AStream);
    QString ExtrairLogs(QStringList& ALogs);
    QString ExtrairLogs(const QString& NomeArquivo);
    QString TesteFimAFim(const QString& dadosVenda);
    QString TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                   const QByteArray& novoCodigo);

    // --- documents and files
    void InicializaCFe(CFe::TCFe* ACFe = nullptr);
    void CFe2CFeCanc();
    bool ValidarDadosVenda(const QString& dadosVenda, QString& msgErro);
    double VerificarVersaoSAT(double VersaoLayout = 0);
    QString GetNomeModeloCFe() const { return FPrefixoCFe; }
    QString CalcCFeNomeArq(const QString& Pasta, const QString& NomeArquivo = QString(),
                           const QString& Sufixo = QString(), const QString& Extensao = QStringLiteral(".xml"));
    QString CalcCFeCancNomeArq(const QString& Pasta, const QString& NomeArquivo = QString(),
                               const QString& Sufixo = QString(), const QString& Extensao = QStringLiteral(".xml"));
    bool LerLoteCFe(const QString& AFileName, bool AGravarXml = false);

    // --- printing and mail
    void ImprimirExtrato();
    void ImprimirExtratoResumido();
    void ImprimirExtratoCancelamento();
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = QStringList(),
                     const QStringList& sCC = QStringList(), const QStringList& Anexos = QStringList());
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QString& NomeArq,
                     const QStringList& sMensagem, const QStringList& sCC, const QStringList& Anexos,
                     QIODevice& StreamCFe);

    void DoLog(const QString& AString);

    // A command of the binding's own inside the frame (the MF-e's payment-validator
    // exchanges): logs `operacao`, runs `chamada` in the frame and closes it with the text it
    // gives; `mascaraLog` hides secrets of that text in the log line.
    QString ExecutarComandoBinding(const QString& operacao, const std::function<QByteArray()>& chamada,
                                   const std::function<QString(const QString&)>& mascaraLog = nullptr);
    // A text as the device's 8-bit answer in the configured code page.
    QByteArray CodificarResposta(const QString& texto) const;

protected:
    void Notification(TZOReComponent* AComponent, TOperation Operation) override;

private:
    friend class TZOReSATExtratoClass;
    void IniciaComando();
    QString FinalizaComando(const QByteArray& ARetorno);
    // The frame around one binding call; `evento` may answer instead of the device.
    QString Executar(const std::function<QString()>& evento, const std::function<QByteArray()>& chamada);
    void VerificarSessao();
    void SetAguardandoResposta(bool AValue, bool avisar = true);
    void PrepararComando(const QString& log, bool exigirSessao = false);
    void DecodificarVenda();
    void DecodificarCancelamento();
    void DecodificarStatus();
    QByteArray ParaUTF8(const QString& dados) const;
    QString Decodificar(const QByteArray& bruto) const;
    void GravarArquivo(const QString& caminho, const QByteArray& dados);
    void ChecarImpressao(bool cancelamento);

    IZOReMailEnvio* FMAIL = nullptr;
    TZOReComponent* FIntegrador = nullptr;
    TZOReSATExtratoClass* FExtrato = nullptr;
    TZOReSATModelo FModelo = satNenhum;
    QString FNomeDLL;
    std::unique_ptr<TZOReSATConfig> FConfig;
    std::unique_ptr<TZOReSATConfigArquivos> FConfigArquivos;
    std::unique_ptr<TDFeSSL> FSSL;
    std::unique_ptr<TRede> FRede;
    std::unique_ptr<CFe::TCFe> FCFe;
    std::unique_ptr<CFeCanc::TCFeCanc> FCFeCanc;
    std::unique_ptr<TLoteCFeCollection> FLoteCFe;
    std::unique_ptr<TLoteCFeCancCollection> FLoteCFeCanc;
    std::unique_ptr<TZOReSATStatus> FStatus;
    std::unique_ptr<TZOReSATResposta> FResposta;
    std::unique_ptr<TZOReSATClass> FSAT;
    bool FInicializado = false;
    int FnumeroSessao = 0;
    QString FRespostaComando;
    bool FAguardandoResposta = false;
    QString FPrefixoCFe = QStringLiteral("CFe");
    QString fsComandoLog;
    int fsErrosSessaoCount = 0;
    int fsSessaoAVerificar = 0;
    bool fsRecuperou = false;
    // Sale and cancellation answers must carry their own session; kept through a recovery.
    bool fsExigirSessao = false;
    bool fsRecuperando = false;
    std::function<QString(const QString&)> fsMascaraLog;
};

}  // namespace zunfo
