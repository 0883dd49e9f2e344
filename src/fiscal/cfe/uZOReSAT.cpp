/*
 * Drives a SAT fiscal device through an exchangeable binding, FSAT, and keeps the sale, the
 * cancellation, the status and the last answer in memory. Commands share one frame:
 * PrepararComando sets the log text and the session rule, IniciaComando draws the session and
 * marks the device busy, Executar gets the answer from an event or the binding, and
 * FinalizaComando decodes it into FResposta and checks its session. The sale, cancellation and
 * status decoders then read FResposta. A model must be chosen and Inicializar called before a
 * command runs, and a second command is refused while one is waiting.
 */
#include "fiscal/cfe/uZOReSAT.h"

#include "core/uClock.h"
#include "core/uWin1252.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uZOReMail.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/cfe/uZOReSATDinamico.h"
#include "fiscal/cfe/uZOReSATExtrato.h"
#include "fiscal/cfe/uZOReSATMFe.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <libxml/tree.h>

#include <random>

namespace zunfo {

namespace {

// isDigit also accepts digits of other scripts, so the range test keeps ASCII ones only and the
// later toLatin1 loses nothing: "12.345/6" gives "123456".
QString Digitos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128) r += c;
    return r;
}

// One generator serves the whole process. Until Inicializar seeds it, std::mt19937 gives the same
// sequence in every run.
std::mt19937& Gerador() {
    static std::mt19937 g;
    return g;
}

const QString kDeclaracaoUTF8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The pass phrases and user names of the network settings never reach a log.
QString MascararRede(const QString& dados) {
    // The backreference makes the closing tag match the opening one, and the dot also matches line
    // breaks, so a value spread over several lines is masked whole.
    static const QRegularExpression segredo(
        QStringLiteral("<(codigo|senha|proxy_user|proxy_senha)>(.*?)</\\1>"),
        QRegularExpression::DotMatchesEverythingOption);
    QString r = dados;
    r.replace(segredo, QStringLiteral("<\\1>****</\\1>"));
    return r;
}

}  // namespace

// The base class stands in as the binding until SetModelo picks a model. The configuration objects
// and the binding receive this, so they are built last, after the members they may reach through
// it.
TZOReSAT::TZOReSAT()
    : FSSL(std::make_unique<TDFeSSL>()),
      FRede(std::make_unique<TRede>()),
      FCFe(std::make_unique<CFe::TCFe>()),
      FCFeCanc(std::make_unique<CFeCanc::TCFeCanc>()),
      FLoteCFe(std::make_unique<TLoteCFeCollection>()),
      FLoteCFeCanc(std::make_unique<TLoteCFeCancCollection>()),
      FStatus(std::make_unique<TZOReSATStatus>()),
      FResposta(std::make_unique<TZOReSATResposta>()) {
    FConfig = std::make_unique<TZOReSATConfig>(this);
    FConfigArquivos = std::make_unique<TZOReSATConfigArquivos>(this);
    FSAT = std::make_unique<TZOReSATClass>(this);
}

TZOReSAT::~TZOReSAT() {
    // An exception leaving a destructor ends the program, so a device that fails to shut down must
    // not let one out.
    try {
        DesInicializar();
    } catch (...) {
    }
    // The MF-e binding gives the Integrador its own handlers back while both still live.
    FSAT.reset();
    if (FExtrato) SetExtrato(nullptr);
    SetMAIL(nullptr);
    // FSAT is already null here, so SetIntegrador only drops the link and does not build another
    // binding.
    SetIntegrador(nullptr);
}

// ---- links -------------------------------------------------------------------------------------

void TZOReSAT::SetMAIL(IZOReMailEnvio* AValue) {
    // Setting the same mailer again is ignored, which keeps the notification registered once. The
    // old mailer is unregistered before the new one is stored.
    if (AValue == FMAIL) return;
    if (FMAIL) RemoveFreeNotification(FMAIL);
    FMAIL = AValue;
    if (FMAIL) FreeNotification(FMAIL);
}

void TZOReSAT::SetIntegrador(TZOReComponent* AValue) {
    if (AValue == FIntegrador) return;
    // An MF-e binding belongs to one Integrador: the old one gets its handlers back first.
    const bool mfe = FModelo == mfe_Integrador_XML && FSAT;
    if (mfe) FSAT = std::make_unique<TZOReSATClass>(this);
    if (FIntegrador) RemoveFreeNotification(FIntegrador);
    FIntegrador = AValue;
    if (FIntegrador) FreeNotification(FIntegrador);
    // With a null AValue the base class stays as the binding although FModelo still says
    // mfe_Integrador_XML; assigning an Integrador later builds the MF-e binding again.
    if (mfe && FIntegrador) FSAT = std::make_unique<TZOReSATMFe_integrador_XML>(this);
}

void TZOReSAT::SetExtrato(TZOReSATExtratoClass* AValue) {
    if (AValue == FExtrato) return;
    TZOReSATExtratoClass* antigo = FExtrato;
    // The two components point at each other. FExtrato is cleared before the old one is told to
    // let go, so if it calls back with SetExtrato(nullptr) the first test returns at once instead
    // of recursing.
    FExtrato = nullptr;
    if (antigo) {
        RemoveFreeNotification(antigo);
        if (antigo->FZOReSAT == this) antigo->SetZOReSAT(nullptr);
    }
    FExtrato = AValue;
    if (AValue) {
        FreeNotification(AValue);
        // FExtrato already holds the new value here, so a call back into SetExtrato from the other
        // side also ends at the first test.
        if (AValue->FZOReSAT != this) AValue->SetZOReSAT(this);
    }
}

// A component being removed is only forgotten; the setters are avoided here because they would
// call into an object that is being destroyed.
void TZOReSAT::Notification(TZOReComponent* AComponent, TOperation Operation) {
    if (Operation != TOperation::opRemove) return;
    if (FExtrato && AComponent == static_cast<TZOReComponent*>(FExtrato)) FExtrato = nullptr;
    if (FMAIL && AComponent == static_cast<TZOReComponent*>(FMAIL)) FMAIL = nullptr;
    if (FIntegrador && AComponent == FIntegrador) {
        // Already half gone: the binding must not touch it again.
        if (auto* mfe = dynamic_cast<TZOReSATMFe_integrador_XML*>(FSAT.get())) mfe->EsquecerIntegrador();
        FIntegrador = nullptr;
    }
}

// ---- model, library and lifecycle ----------------------------------------------------------------

void TZOReSAT::SetModelo(TZOReSATModelo AValue) {
    if (AValue == FModelo) return;
    if (FInicializado) throw EZOReSATErro(QStringLiteral("Não é possível mudar o Modelo com o SAT Inicializado"));
    // The new binding is built aside and stored at the end. If its constructor throws, or the
    // Integrador is missing, the current binding and FModelo stay as they were and still agree.
    std::unique_ptr<TZOReSATClass> novo;
    switch (AValue) {
    case satDinamico_cdecl:
        novo = std::make_unique<TZOReSATDinamico_cdecl>(this);
        break;
    case satDinamico_stdcall:
        novo = std::make_unique<TZOReSATDinamico_stdcall>(this);
        break;
    case mfe_Integrador_XML:
        if (!FIntegrador) throw EZOReSATErro(QStringLiteral("Componente ZOReIntegrador não atribuido a ZOReSAT"));
        novo = std::make_unique<TZOReSATMFe_integrador_XML>(this);
        break;
    case satNenhum:
        novo = std::make_unique<TZOReSATClass>(this);
        break;
    }
    FSAT = std::move(novo);
    FModelo = AValue;
}

void TZOReSAT::SetNomeDLL(const QString& AValue) {
    QString nome = AValue.trimmed();
    // A folder gets the default library name, so "/opt/sat/" becomes "/opt/sat/SAT.DLL". An empty
    // name stays empty.
    if (nome.endsWith(QLatin1Char('/')) || nome.endsWith(QLatin1Char('\\')))
        nome += QStringLiteral("SAT.DLL");
    FNomeDLL = nome;
}

void TZOReSAT::SetInicializado(bool AValue) {
    if (AValue)
        Inicializar();
    else
        DesInicializar();
}

// The code is asked from the handler at each use and is not kept in a member here; without a
// handler it is empty.
QByteArray TZOReSAT::codigoDeAtivacao() const {
    QByteArray chave;
    if (OnGetcodigoDeAtivacao) OnGetcodigoDeAtivacao(chave);
    return chave;
}

QByteArray TZOReSAT::signAC() const {
    QByteArray chave;
    if (OnGetsignAC) OnGetsignAC(chave);
    return chave;
}

// Calling it again while initialized does nothing. FInicializado has to be true before the version
// query at the end, because that query is itself a device command and IniciaComando refuses to run
// otherwise.
void TZOReSAT::Inicializar() {
    if (FInicializado) return;
    if (FModelo == satNenhum) throw EZOReSATErro(QStringLiteral("Modelo de SAT não definido"));
    FSAT->Inicializar();
    Gerador().seed(std::random_device{}());
    DoLog(QStringLiteral("ZOReSAT.Inicializado"));
    FInicializado = true;
    // Resets the busy flag without raising the event, since no command has run yet.
    SetAguardandoResposta(false, false);
    // CFe2CFeCanc puts this prefix in front of the key of the sale to be cancelled.
    FPrefixoCFe = QStringLiteral("CFe");
    // Written as a negated comparison so that zero, a negative value and NaN all lead to asking
    // the device. A version that is already configured is kept and the device is not queried.
    if (!(FConfig->infCFe_versaoDadosEnt > 0)) FConfig->infCFe_versaoDadosEnt = VerificarVersaoSAT(0);
}

void TZOReSAT::DesInicializar() {
    if (!FInicializado) return;
    FSAT->DesInicializar();
    DoLog(QStringLiteral("ZOReSAT.DesInicializado"));
    FInicializado = false;
    // What was learned from the device is dropped, while the sale and the cancellation in memory
    // are kept.
    FStatus->Clear();
    FResposta->Clear();
    FRede->Clear();
}

// The flag is stored before the event is raised, so a handler that reads it sees the new state.
// The event is raised only on a real change.
void TZOReSAT::SetAguardandoResposta(bool AValue, bool avisar) {
    const bool mudou = AValue != FAguardandoResposta;
    FAguardandoResposta = AValue;
    if (mudou && avisar && OnAguardandoRespostaChange) OnAguardandoRespostaChange();
}

// ---- log ---------------------------------------------------------------------------------------

void TZOReSAT::DoLog(const QString& AString) {
    bool tratado = false;
    if (OnGravarLog) OnGravarLog(AString, tratado);
    if (tratado || ArqLOG.isEmpty()) return;
    QFile f(ArqLOG);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QString linha =
        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) + QStringLiteral(" - ") + AString;
    // The line is written in Windows-1252 with CR LF. A log file that cannot be opened is skipped,
    // so logging does not stop a command.
    f.write(Win1252::Encode(linha) + "\r\n");
}

// ---- command frame -----------------------------------------------------------------------------

void TZOReSAT::IniciaComando() {
    // Both refusals come before any state changes, so a rejected call leaves the running command's
    // session number and answer intact.
    if (!FInicializado) throw EZOReSATErro(QStringLiteral("ZOReSAT não foi inicializado corretamente"));
    if (FAguardandoResposta)
        throw EZOReSATErro(QStringLiteral("SAT ocupado!\r\nAguardando resposta da sessão %1").arg(FnumeroSessao));
    // 0 means that no other session is being consulted. The two consulting commands set their own
    // value after IniciaComando for this reason; set earlier, it would be lost here.
    fsSessaoAVerificar = 0;
    FnumeroSessao = std::uniform_int_distribution<int>(0, 999998)(Gerador());
    // The handler gets the drawn number, 0 to 999998, by reference and may replace it.
    if (OnGetNumeroSessao) OnGetNumeroSessao(FnumeroSessao);
    FRespostaComando.clear();
    QString linha = QStringLiteral("NumeroSessao: %1").arg(FnumeroSessao);
    if (!fsComandoLog.isEmpty()) linha += QStringLiteral(" - Comando: ") + fsComandoLog;
    DoLog(linha);
    SetAguardandoResposta(true);
}

QString TZOReSAT::Decodificar(const QByteArray& bruto) const {
    switch (FConfig->PaginaDeCodigo) {
    case 0:
    case 1252:
        return Win1252::Decode(bruto);
    case 65001:
        return QString::fromUtf8(bruto);
    case 28591:
        return QString::fromLatin1(bruto);
    default: {
        // Other code pages are looked up by name, 1250 as "windows-1250". When the decoder is not
        // available the bytes are read as Windows-1252 rather than dropped.
        QStringDecoder d(QStringLiteral("windows-%1").arg(FConfig->PaginaDeCodigo).toLatin1().constData());
        if (d.isValid()) return d.decode(bruto);
        return Win1252::Decode(bruto);
    }
    }
}

QString TZOReSAT::FinalizaComando(const QByteArray& ARetorno) {
    // The size is tested before decoding, so an oversized answer is not converted or logged. The
    // frame is closed and FResposta cleared before the throw, so the next command can run and no
    // older answer is mistaken for this one.
    if (ARetorno.size() > TamanhoMaximoResposta) {
        SetAguardandoResposta(false);
        fsComandoLog.clear();
        FResposta->Clear();
        const QString erro = QStringLiteral("Resposta do SAT à sessão %1 com %2 bytes, acima do limite de %3 bytes")
                                 .arg(FnumeroSessao)
                                 .arg(ARetorno.size())
                                 .arg(TamanhoMaximoResposta);
        DoLog(QStringLiteral("NumeroSessao: %1 - ").arg(FnumeroSessao) + erro);
        throw EZOReSATErro(erro);
    }
    FRespostaComando = Decodificar(ARetorno);
    // The busy flag must fall before VerificarSessao, which may send ConsultarNumeroSessao as a
    // full command; IniciaComando would refuse that as busy.
    SetAguardandoResposta(false);
    fsComandoLog.clear();
    QString linha = QStringLiteral("NumeroSessao: %1").arg(FnumeroSessao);
    if (!FRespostaComando.isEmpty())
        linha += QStringLiteral(" - Resposta:") + (fsMascaraLog ? fsMascaraLog(FRespostaComando) : FRespostaComando);
    DoLog(linha);
    FResposta->SetRetornoStr(FRespostaComando);
    // A recovery inside VerificarSessao overwrites FRespostaComando, so the text received first is
    // kept apart.
    const QString recebida = FRespostaComando;
    fsRecuperou = false;
    VerificarSessao();
    // After a recovery FResposta describes the recovered session. A sale or cancellation also
    // returns the recovered text, while other commands return the text they first received. The
    // SEFAZ message is not raised here, because the inner command has been through this method
    // itself.
    if (fsRecuperou) return fsExigirSessao ? FRespostaComando : recebida;
    fsErrosSessaoCount = 0;
    if (OnMensagemSEFAZ && (FResposta->codigoSEFAZ > 0 || !FResposta->mensagemSEFAZ.isEmpty()))
        OnMensagemSEFAZ(FResposta->codigoSEFAZ, FResposta->mensagemSEFAZ);
    return recebida;
}

// S is the session sent, R the one answered and V the one being consulted. Example: session 100 is
// answered with 99, so 100 is consulted under a new session, say 200, with V = 100. An answer
// numbered 100 then counts as recovered, while one numbered 200 is the device's reply to the
// consultation itself.
void TZOReSAT::VerificarSessao() {
    const int S = FnumeroSessao;
    const int R = FResposta->numeroSessao;
    const int V = fsSessaoAVerificar;
    if (R == S) {
        // During a recovery this code ends the attempt with an error. With a mismatch count of
        // zero, as for a consultation the program asked for itself, the same code is handed back
        // as an ordinary answer.
        if (FResposta->codigoDeRetorno == 11003 && V > 0 && fsErrosSessaoCount > 0)
            throw EZOReSATErro(QStringLiteral("ERRO: SAT nao respondeu a sessao [%1]").arg(V));
        return;
    }
    // ConsultarUltimaSessaoFiscal sets V to -1, which skips this check: the number of the last
    // session is not known beforehand, so any number is accepted.
    if (V >= 0 && R != V) {
        // The first mismatch consults the session just sent; a mismatch during the consultation
        // keeps asking for the original one instead of the consultation's own number.
        const int E = V == 0 ? S : V;
        const QString erro = QStringLiteral("ERRO: Sessao retornada pelo SAT [%1], diferente da enviada [%2].").arg(R).arg(S);
        DoLog(QStringLiteral("   ") + erro);
        // A sale or a cancellation is never taken from another session's answer.
        if (!ValidarNumeroSessaoResposta && !fsExigirSessao) return;
        ++fsErrosSessaoCount;
        // A sale or cancellation gets at least one attempt even when the setting is 0. With a
        // limit of 1 the first mismatch raises the count to 1 and is consulted, and a second
        // raises it to 2 and ends in the exception. This limit is also what stops the recursion
        // through ConsultarNumeroSessao.
        const int tentativas = fsExigirSessao ? std::max(1, NumeroTentativasValidarSessao) : NumeroTentativasValidarSessao;
        if (fsErrosSessaoCount > tentativas) {
            fsErrosSessaoCount = 0;
            FResposta->Clear();
            throw EZOReSATErro(erro);
        }
        DoLog(QStringLiteral("   Consultando Sessao [%1], tentativa: %2").arg(E).arg(fsErrosSessaoCount));
        const bool exigir = fsExigirSessao;
        const bool recuperando = fsRecuperando;
        // While this is set PrepararComando leaves fsExigirSessao alone, so the inner consultation
        // stays as strict as the sale it is recovering. Both flags are put back on return and on
        // failure.
        fsRecuperando = true;
        try {
            ConsultarNumeroSessao(E);
        } catch (...) {
            fsRecuperando = recuperando;
            fsExigirSessao = exigir;
            throw;
        }
        fsRecuperando = recuperando;
        fsExigirSessao = exigir;
        // Has to come after the consultation, because the inner FinalizaComando sets the flag back
        // to false.
        fsRecuperou = true;
        return;
    }
    if (V > 0) DoLog(QStringLiteral("   Sessao [%1] recuperada com sucesso").arg(V));
}

// The event goes first and may answer in place of the device. An empty event answer, or no event,
// leaves the work to the binding's call, so the device is not reached when an event has answered.
QString TZOReSAT::Executar(const std::function<QString()>& evento, const std::function<QByteArray()>& chamada) {
    QByteArray bruto;
    bool respondido = false;
    try {
        if (evento) {
            const QString r = evento();
            if (!r.isEmpty()) {
                // An event answers as the device would: in the 8-bit form the frame decodes.
                bruto = CodificarResposta(r);
                respondido = true;
            }
        }
        if (!respondido) bruto = chamada();
    } catch (...) {
        // The frame closes before the binding's failure goes on: the next command can run.
        SetAguardandoResposta(false);
        fsComandoLog.clear();
        FResposta->Clear();
        DoLog(QStringLiteral("NumeroSessao: %1 - Falha na chamada").arg(FnumeroSessao));
        throw;
    }
    // Stays outside the try block because FinalizaComando closes the frame by itself, and its
    // session errors must not be logged as a failed call.
    return FinalizaComando(bruto);
}

QByteArray TZOReSAT::CodificarResposta(const QString& texto) const {
    // Has to agree with Decodificar, since FinalizaComando decodes these bytes again: UTF-8 for
    // 65001 and Windows-1252 otherwise.
    return FConfig->PaginaDeCodigo == 65001 ? texto.toUtf8() : Win1252::Encode(texto);
}

QString TZOReSAT::ExecutarComandoBinding(const QString& operacao, const std::function<QByteArray()>& chamada,
                                         const std::function<QString(const QString&)>& mascaraLog) {
    DoLog(operacao);
    // The operation has just been logged by itself, so the frame's own log line carries only the
    // session number.
    PrepararComando(QString());
    IniciaComando();
    fsMascaraLog = mascaraLog;
    // Clears the mask on return and on an exception alike; left in place, it would alter the
    // logged answer of the next command.
    struct Limpa {
        std::function<QString(const QString&)>& m;
        ~Limpa() { m = nullptr; }
    } limpa{fsMascaraLog};
    return Executar(nullptr, chamada);
}

// Has to run before IniciaComando, which logs this text next to the session number. exigirSessao
// is true only for a sale and a cancellation, which must not accept the answer of another session.
void TZOReSAT::PrepararComando(const QString& log, bool exigirSessao) {
    fsComandoLog = log;
    if (!fsRecuperando) fsExigirSessao = exigirSessao;
}

// ---- device commands ---------------------------------------------------------------------------

QString TZOReSAT::AssociarAssinatura(const QString& CNPJvalue, const QString& assinaturaCNPJs) {
    // Only the digits are logged and sent, so a formatted number is accepted as well.
    const QString cnpj = Digitos(CNPJvalue);
    PrepararComando(QStringLiteral("AssociarAssinatura( ") + cnpj + QStringLiteral(", ") + assinaturaCNPJs +
                    QStringLiteral(" )"));
    IniciaComando();
    return Executar(nullptr, [&] { return FSAT->AssociarAssinatura(cnpj.toLatin1(), Win1252::Encode(assinaturaCNPJs)); });
}

QString TZOReSAT::AtivarSAT(int subComando, const QString& CNPJ, int cUF) {
    const QString cnpj = Digitos(CNPJ);
    PrepararComando(QStringLiteral("AtivarSAT( %1, %2, %3 )").arg(subComando).arg(cnpj).arg(cUF));
    IniciaComando();
    return Executar(nullptr, [&] { return FSAT->AtivarSAT(subComando, cnpj.toLatin1(), cUF); });
}

QString TZOReSAT::AtualizarSoftwareSAT() {
    PrepararComando(QStringLiteral("AtualizarSoftwareSAT"));
    IniciaComando();
    return Executar(nullptr, [&] { return FSAT->AtualizarSoftwareSAT(); });
}

QString TZOReSAT::BloquearSAT() {
    PrepararComando(QStringLiteral("BloquearSAT"));
    IniciaComando();
    return Executar(nullptr, [&] { return FSAT->BloquearSAT(); });
}

QString TZOReSAT::DesbloquearSAT() {
    PrepararComando(QStringLiteral("DesbloquearSAT"));
    IniciaComando();
    return Executar(nullptr, [&] { return FSAT->DesbloquearSAT(); });
}

QString TZOReSAT::ComunicarCertificadoICPBRASIL(const QString& certificado) {
    PrepararComando(QStringLiteral("ComunicarCertificadoICPBRASIL( ") + certificado + QStringLiteral(" )"));
    IniciaComando();
    return Executar(nullptr, [&] { return FSAT->ComunicarCertificadoICPBRASIL(Win1252::Encode(certificado)); });
}

// A given text is loaded into FRede and sent as it came. An empty argument means "send what FRede
// holds", so its fields have to be filled beforehand. The log line gets a masked copy while the
// binding receives the real values.
QString TZOReSAT::ConfigurarInterfaceDeRede(const QString& dadosConfiguracao) {
    QByteArray dados;
    if (!dadosConfiguracao.isEmpty()) {
        FRede->SetXMLString(dadosConfiguracao.toUtf8());
        dados = dadosConfiguracao.toUtf8();
    } else {
        dados = FRede->GetXMLString();
    }
    PrepararComando(QStringLiteral("ConfigurarInterfaceDeRede( ") + MascararRede(QString::fromUtf8(dados)) +
                    QStringLiteral(" )"));
    IniciaComando();
    return Executar(nullptr, [&] { return FSAT->ConfigurarInterfaceDeRede(dados); });
}

QString TZOReSAT::ConsultarSAT() {
    PrepararComando(QStringLiteral("ConsultarSAT"));
    IniciaComando();
    return Executar([&] {
        QString r;
        if (OnConsultarSAT) OnConsultarSAT(r);
        return r;
    }, [&] { return FSAT->ConsultarSAT(); });
}

QString TZOReSAT::ConsultarNumeroSessao(int cNumeroDeSessao) {
    PrepararComando(QStringLiteral("ConsultarNumeroSessao( %1 )").arg(cNumeroDeSessao));
    IniciaComando();
    // Set after IniciaComando, which resets it. VerificarSessao then accepts an answer numbered
    // with the consulted session instead of the one just sent.
    fsSessaoAVerificar = cNumeroDeSessao;
    const QString r = Executar([&] {
        QString a;
        if (OnConsultarNumeroSessao) OnConsultarNumeroSessao(QString::number(cNumeroDeSessao), a);
        return a;
    }, [&] { return FSAT->ConsultarNumeroSessao(cNumeroDeSessao); });
    // The consulted session may have been a sale, a cancellation or something else. Each decoder
    // tests the return code first, so at most one of them acts. A recovery passes through here
    // too, so a recovered sale is loaded by the same path.
    DecodificarVenda();
    DecodificarCancelamento();
    return r;
}

QString TZOReSAT::ConsultarUltimaSessaoFiscal() {
    PrepararComando(QStringLiteral("ConsultarUltimaSessaoFiscal"));
    IniciaComando();
    // -1 tells VerificarSessao to accept any session number, because the caller does not know
    // which one was last.
    fsSessaoAVerificar = -1;
    const QString r = Executar([&] {
        QString a;
        if (OnConsultarUltimaSessaoFiscal) OnConsultarUltimaSessaoFiscal(a);
        return a;
    }, [&] { return FSAT->ConsultarUltimaSessaoFiscal(); });
    DecodificarVenda();
    DecodificarCancelamento();
    return r;
}

QString TZOReSAT::ConsultarStatusOperacional() {
    PrepararComando(QStringLiteral("ConsultarStatusOperacional"));
    IniciaComando();
    const QString r = Executar([&] {
        QString a;
        if (OnConsultaStatusOperacional) OnConsultaStatusOperacional(a);
        return a;
    }, [&] { return FSAT->ConsultarStatusOperacional(); });
    DecodificarStatus();
    return r;
}

QByteArray TZOReSAT::ParaUTF8(const QString& dados) const {
    // Only the first 50 characters are searched for the declaration. A declared UTF-8 is sent
    // unchanged; for any other or missing encoding the declaration is replaced, since the bytes
    // are now UTF-8 and one naming "iso-8859-1" would make the reader misread accented letters.
    const QString inicio = dados.left(50).toLower();
    const qsizetype enc = inicio.indexOf(QLatin1String("encoding"));
    if (enc >= 0 && inicio.indexOf(QLatin1String("utf-8"), enc) > enc) return dados.toUtf8();
    QString texto = dados;
    static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
    texto.remove(declaracao);
    return kDeclaracaoUTF8.toUtf8() + texto.toUtf8();
}

void TZOReSAT::GravarArquivo(const QString& caminho, const QByteArray& dados) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write does
    // not leave a half-written document or damage an existing one.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw EZOReSATErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
}

QString TZOReSAT::EnviarDadosVenda(const QString& dadosVenda) {
    const QString dados = dadosVenda.trimmed();
    PrepararComando(QStringLiteral("EnviarDadosVenda( ") + dados + QStringLiteral(" )"), true);
    // Tested before IniciaComando, so an empty sale neither draws a session nor marks the device
    // busy.
    if (dados.isEmpty()) throw EZOReSATErro(QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
    const QByteArray utf8 = ParaUTF8(dados);
    IniciaComando();
    if (FConfigArquivos->SalvarEnvio) {
        // The file name contains the session number, so the copy can only be written once the
        // frame is open, and a failure here has to close it again or later commands would find the
        // device busy. The sale is then not sent. Session 42 gives a name ending in
        // "-000042-env.xml".
        try {
            const QString nome = FConfigArquivos->PrefixoArqCFe +
                                 Clock::Now().toString(QStringLiteral("yyyyMMddHHmmss")) +
                                 QStringLiteral("-%1").arg(FnumeroSessao, 6, 10, QLatin1Char('0'));
            const QString caminho =
                CalcCFeNomeArq(FConfigArquivos->PastaEnvio(), nome, QStringLiteral("-env"), QStringLiteral(".xml"));
            DoLog(QStringLiteral("  Gravando XML Venda enviado: ") + caminho);
            GravarArquivo(caminho, utf8);
        } catch (...) {
            SetAguardandoResposta(false);
            fsComandoLog.clear();
            throw;
        }
    }
    DoLog(QStringLiteral("  Inicio do Envio"));
    QElapsedTimer tempo;
    tempo.start();
    QString r = Executar([&] {
        QString a;
        if (OnEnviarDadosVenda) OnEnviarDadosVenda(QString::fromUtf8(utf8), a);
        // The time is logged here only when the event answered; otherwise the binding's call below
        // logs it, so the line appears once.
        if (!a.isEmpty())
            DoLog(QStringLiteral("  Tempo de Processamento: %1 segundos").arg(tempo.elapsed() / 1000.0, 0, 'f', 3));
        return a;
    }, [&] {
        const QByteArray b = FSAT->EnviarDadosVenda(utf8);
        DoLog(QStringLiteral("  Tempo de Processamento: %1 segundos").arg(tempo.elapsed() / 1000.0, 0, 'f', 3));
        return b;
    });
    // Runs after the session check, so what is loaded into FCFe comes from an answer that was
    // matched or recovered.
    DecodificarVenda();
    fsExigirSessao = false;
    return r;
}

// Builds the XML from FCFe. When the sale is accepted the same object is overwritten with the
// document the device returned.
QString TZOReSAT::EnviarDadosVenda() {
    const QByteArray xml = FCFe->GerarXML(true);
    return EnviarDadosVenda(QString::fromUtf8(xml));
}

QString TZOReSAT::CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento) {
    const QString k = chave.trimmed();
    const QString dados = dadosCancelamento.trimmed();
    PrepararComando(QStringLiteral("CancelarUltimaVenda( ") + k + QStringLiteral(", ") + dados + QStringLiteral(" )"),
                    true);
    if (k.isEmpty()) throw EZOReSATErro(QStringLiteral("Parâmetro: \"chave\" não informado"));
    if (dados.isEmpty()) throw EZOReSATErro(QStringLiteral("Parâmetro: \"dadosCancelamento\" não informado"));
    const QByteArray utf8 = ParaUTF8(dados);
    if (FConfigArquivos->SalvarEnvio) {
        // This name is built from FCFeCanc and not from the session number, so the copy is written
        // before the frame opens and a failed write leaves nothing to close.
        const QString caminho = CalcCFeCancNomeArq(FConfigArquivos->PastaEnvio(), QString(), QStringLiteral("-env"),
                                                   QStringLiteral(".xml"));
        DoLog(QStringLiteral("  Gravando XML Cancelamento enviado: ") + caminho);
        GravarArquivo(caminho, utf8);
    }
    IniciaComando();
    QString r = Executar([&] {
        QString a;
        if (OnCancelarUltimaVenda) OnCancelarUltimaVenda(QString::fromUtf8(utf8), a);
        return a;
    }, [&] { return FSAT->CancelarUltimaVenda(k.toLatin1(), utf8); });
    DecodificarCancelamento();
    fsExigirSessao = false;
    return r;
}

// Cancels the sale held in FCFe: the cancellation is derived from it first, so that sale must
// still be loaded.
QString TZOReSAT::CancelarUltimaVenda() {
    CFe2CFeCanc();
    const QByteArray xml = FCFeCanc->GerarXML(true);
    return CancelarUltimaVenda(FCFeCanc->infCFe.chCanc, QString::fromUtf8(xml));
}

QString TZOReSAT::ExtrairLogs(QIODevice& AStream) {
    PrepararComando(QStringLiteral("ExtrairLogs"));
    IniciaComando();
    const QString r = Executar([&] {
        QString a;
        if (OnExtrairLogs) OnExtrairLogs(a);
        return a;
    }, [&] { return FSAT->ExtrairLogs(); });
    // The log is the sixth field, in Base64. With another return code or fewer fields the stream
    // is left untouched.
    if (FResposta->RetornoLst.size() > 5 && FResposta->codigoDeRetorno == 15000) {
        const QByteArray logs = QByteArray::fromBase64(FResposta->RetornoLst[5].toLatin1());
        // A buffer or a file is emptied first, so a shorter log does not keep the tail of older
        // content. Any other device is written from its current position.
        if (auto* b = qobject_cast<QBuffer*>(&AStream)) {
            b->buffer().clear();
            b->seek(0);
        } else if (auto* f = qobject_cast<QFile*>(&AStream)) {
            f->resize(0);
            f->seek(0);
        }
        AStream.write(logs);
    }
    return r;
}

QString TZOReSAT::ExtrairLogs(QStringList& ALogs) {
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    const QString r = ExtrairLogs(b);
    // CR LF is the first alternative so that it counts as one break. "a\r\nb\r\n" splits into "a",
    // "b" and an empty text, which is dropped next; an empty log likewise ends as an empty list.
    ALogs = Win1252::Decode(b.data()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!ALogs.isEmpty() && ALogs.last().isEmpty()) ALogs.removeLast();
    return r;
}

QString TZOReSAT::ExtrairLogs(const QString& NomeArquivo) {
    // Checked before the device is asked, so a missing name costs no command.
    if (NomeArquivo.trimmed().isEmpty())
        throw EZOReSATErro(QStringLiteral("Nome para Arquivo de Log não especificado"));
    QStringList linhas;
    const QString r = ExtrairLogs(linhas);
    QByteArray texto;
    // Whatever line ends the device used, the file gets CR LF after each line. Without a log the
    // file is still written, empty.
    for (const QString& l : linhas) texto += Win1252::Encode(l) + "\r\n";
    GravarArquivo(NomeArquivo, texto);
    return r;
}

QString TZOReSAT::TesteFimAFim(const QString& dadosVenda) {
    PrepararComando(QStringLiteral("TesteFimAFim(") + dadosVenda + QStringLiteral(" )"));
    IniciaComando();
    // The text goes out as given, without the trimming and the change of declaration that a sale
    // gets.
    const QByteArray dados = dadosVenda.toUtf8();
    if (FConfigArquivos->SalvarEnvio) {
        // As with a sale, the name needs the session number, so a failed copy has to close the
        // frame that is already open.
        try {
            const QString nome = FConfigArquivos->PrefixoArqCFe +
                                 Clock::Now().toString(QStringLiteral("yyyyMMddHHmmss")) +
                                 QStringLiteral("-%1").arg(FnumeroSessao, 6, 10, QLatin1Char('0'));
            const QString caminho = CalcCFeNomeArq(FConfigArquivos->PastaEnvio(), nome, QStringLiteral("-teste-env"),
                                                   QStringLiteral(".xml"));
            DoLog(QStringLiteral("  Gravando XML TesteFimAFim enviado: ") + caminho);
            GravarArquivo(caminho, dados);
        } catch (...) {
            SetAguardandoResposta(false);
            fsComandoLog.clear();
            throw;
        }
    }
    const QString r = Executar(nullptr, [&] { return FSAT->TesteFimAFim(dados); });
    if (FResposta->codigoDeRetorno == 9000 && FResposta->RetornoLst.size() > 5) {
        // The returned test document replaces the sale in FCFe, and the file name below is taken
        // from it.
        FCFe->SetXMLString(QByteArray::fromBase64(FResposta->RetornoLst[5].toLatin1()));
        if (FConfigArquivos->SalvarCFe) {
            const QString caminho = CalcCFeNomeArq(FConfigArquivos->PastaCFeVenda(), QString(), QStringLiteral("-teste"),
                                                   QStringLiteral(".xml"));
            DoLog(QStringLiteral("  Gravando XML TesteFimAFim recebido: ") + caminho);
            FCFe->SaveToFile(caminho);
        }
    }
    return r;
}

QString TZOReSAT::TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                         const QByteArray& novoCodigo) {
    // Only the option is logged; both codes are left out of the text.
    PrepararComando(QStringLiteral("TrocarCodigoDeAtivacao(%1 )").arg(opcao));
    IniciaComando();
    return Executar(nullptr, [&] { return FSAT->TrocarCodigoDeAtivacao(codigoDeAtivacaoOuEmergencia, opcao, novoCodigo); });
}

// ---- decoders ----------------------------------------------------------------------------------

namespace {

// The document of a device answer, refused when it is not whole XML (a cut or damaged answer
// would otherwise be read as far as it goes and taken as issued).
QByteArray DocumentoDaResposta(const QString& base64, qint64 tamanhoMaximo, const QString& oque) {
    QByteArray xml = QByteArray::fromBase64(base64.toLatin1());
    // A declaration is added when the document has none, naming UTF-8 as its encoding.
    const qsizetype ini = xml.indexOf("<?");
    if (ini < 0 || xml.indexOf("?>", ini) < 0) xml.prepend(kDeclaracaoUTF8.toUtf8());
    QString erro;
    // The parsed tree serves only as a test and is freed at once; the caller receives the bytes,
    // not the tree. The size limit is that of the object which will load them.
    xmlDocPtr doc = ZOReLibXml::LerDocumento(xml, 0, erro, tamanhoMaximo);
    if (!doc) throw EZOReSATErro(QStringLiteral("%1 recebido do SAT inválido: %2").arg(oque, erro));
    xmlFreeDoc(doc);
    return xml;
}

}  // namespace

void TZOReSAT::DecodificarVenda() {
    // The document is the seventh field. The test makes it harmless to call this after any
    // command, since FCFe changes only for an accepted sale.
    if (FResposta->codigoDeRetorno != 6000 || FResposta->RetornoLst.size() <= 6) return;
    FCFe->SetXMLString(DocumentoDaResposta(FResposta->RetornoLst[6], FCFe->TamanhoMaximoXML, QStringLiteral("CF-e")));
    if (FConfigArquivos->SalvarCFe) {
        // The name comes from the document just loaded, its ID, issuer and date, so the load must
        // come before this.
        const QString caminho = CalcCFeNomeArq(FConfigArquivos->PastaCFeVenda(), QString(), QString(), QStringLiteral(".xml"));
        DoLog(QStringLiteral("  Gravando XML Venda recebido: ") + caminho);
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        FCFe->SaveToFile(caminho);
    }
}

// Works like DecodificarVenda, with its own return code and with FCFeCanc as the target.
void TZOReSAT::DecodificarCancelamento() {
    if (FResposta->codigoDeRetorno != 7000 || FResposta->RetornoLst.size() <= 6) return;
    FCFeCanc->SetXMLString(
        DocumentoDaResposta(FResposta->RetornoLst[6], FCFeCanc->TamanhoMaximoXML, QStringLiteral("Cancelamento do CF-e")));
    if (FConfigArquivos->SalvarCFeCanc) {
        const QString caminho =
            CalcCFeCancNomeArq(FConfigArquivos->PastaCFeCancelamento(), QString(), QString(), QStringLiteral(".xml"));
        DoLog(QStringLiteral("  Gravando XML Cancelamento recebido: ") + caminho);
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        FCFeCanc->SaveToFile(caminho);
    }
}

void TZOReSAT::DecodificarStatus() {
    if (FResposta->codigoDeRetorno != 10000) return;
    const QStringList& c = FResposta->RetornoLst;
    // A field the answer does not have reads as empty, so a short answer fills what it can and
    // leaves the rest blank.
    const auto campo = [&](int i) { return i < c.size() ? c[i].trimmed() : QString(); };
    bool ok = false;
    // Fields 6, 7 and 9 to 12 go to FRede, while field 8, the MAC address, belongs to the status.
    // After a status query FRede thus holds the device's own network values, replacing any that
    // were set before.
    FRede->tipoLan = StrToTipoLan(ok, campo(6));
    FRede->lanIP = campo(7);
    FRede->lanMask = campo(9);
    FRede->lanGW = campo(10);
    FRede->lanDNS1 = campo(11);
    FRede->lanDNS2 = campo(12);
    TZOReSATStatus& s = *FStatus;
    s.Clear();
    s.NSERIE = campo(5);
    s.LAN_MAC = campo(8);
    s.STATUS_LAN = StrToStatusLan(ok, campo(13));
    s.NIVEL_BATERIA = StrToNivelBateria(ok, campo(14));
    s.MT_TOTAL = campo(15);
    s.MT_USADA = campo(16);
    s.DH_ATUAL = SATStrToDateTime(campo(17));
    s.VER_SB = campo(18);
    s.VER_LAYOUT = campo(19);
    s.ULTIMO_CFe = campo(20);
    s.LISTA_INICIAL = campo(21);
    int k = 22;
    // An answer of 28 fields or more has LISTA_FINAL at index 22, which moves the rest up by one.
    // With 27 fields the dates start at 22 and the state is at 26; with 28 they start at 23 and
    // the state is at 27.
    if (c.size() >= 28) {
        s.LISTA_FINAL = campo(22);
        k = 23;
    }
    s.DH_CFe = SATStrToDateTime(campo(k));
    s.DH_ULTIMA = SATStrToDateTime(campo(k + 1));
    s.CERT_EMISSAO = SATStrToDateTime(campo(k + 2));
    s.CERT_VENCIMENTO = SATStrToDateTime(campo(k + 3));
    const QString estado = campo(k + 4);
    static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
    // The state may come as a number or as a name. A number is used as the position in the
    // enumeration, and one beyond its last value becomes opDESBLOQUEADO.
    if (numero.match(estado).hasMatch()) {
        const int v = estado.toInt();
        s.ESTADO_OPERACAO = v >= 0 && v <= static_cast<int>(opBLOQUEIO_DESATIVACAO)
                                ? static_cast<TZOReSATEstadoOperacao>(v)
                                : opDESBLOQUEADO;
    } else {
        s.ESTADO_OPERACAO = StrToEstadoOperacao(ok, estado);
    }
}

// Asks the device each time, so it has to be initialized and idle. A VersaoLayout of 0 only reads
// the version; a positive one is also a minimum, so asking for 0.08 on a device reporting "0,07"
// throws.
double TZOReSAT::VerificarVersaoSAT(double VersaoLayout) {
    ConsultarStatusOperacional();
    if (FResposta->codigoDeRetorno != 10000)
        throw EZOReSATErro(QStringLiteral("VerificarVersaoSAT: Erro ao ConsultarStatusOperacional"));
    bool ok = false;
    QString t = FStatus->VER_LAYOUT.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    double versao = t.toDouble(&ok);
    if (t.isEmpty() || !ok) versao = -1;
    if (!(versao > 0)) throw EZOReSATErro(QStringLiteral("VerificarVersaoSAT: Falha ao ler versão do SAT"));
    if (VersaoLayout > 0 && versao < VersaoLayout)
        throw EZOReSATErro(QStringLiteral("VerificarVersaoSAT: SAT não suporta a versão [%1]")
                               .arg(VersaoLayout, 0, 'f', 6));
    return versao;
}

// ---- documents ---------------------------------------------------------------------------------

void TZOReSAT::InicializaCFe(CFe::TCFe* ACFe) {
    // A null argument means the component's own sale. Clear has to come first, or it would wipe
    // the values copied from the configuration below.
    CFe::TCFe& c = ACFe ? *ACFe : *FCFe;
    c.Clear();
    c.ide.CNPJ = FConfig->ide_CNPJ;
    c.ide.tpAmb = FConfig->ide_tpAmb;
    c.ide.numeroCaixa = FConfig->ide_numeroCaixa;
    c.ide.signAC = QString::fromLatin1(signAC());
    c.ide.modelo = 59;
    c.Emit.CNPJ = FConfig->emit_CNPJ;
    c.Emit.IE = FConfig->emit_IE;
    c.Emit.IM = FConfig->emit_IM;
    c.Emit.cRegTrib = FConfig->emit_cRegTrib;
    c.Emit.cRegTribISSQN = FConfig->emit_cRegTribISSQN;
    c.Emit.indRatISSQN = FConfig->emit_indRatISSQN;
    c.infCFe.versaoDadosEnt = Currency::FromDouble(FConfig->infCFe_versaoDadosEnt);
}

// Copies what identifies the sale into a cleared cancellation. The key is rebuilt as the prefix
// plus the digits of the ID, so it has the prefix once whether or not the ID already carried it.
void TZOReSAT::CFe2CFeCanc() {
    FCFeCanc->Clear();
    FCFeCanc->infCFe.versao = FCFe->infCFe.versao.ToDouble();
    FCFeCanc->infCFe.chCanc = FPrefixoCFe + CFeComum::DigitosId(FCFe->infCFe.ID);
    FCFeCanc->infCFe.SetdEmi(FCFe->ide.dEmi());
    FCFeCanc->infCFe.SethEmi(FCFe->ide.hEmi());
    FCFeCanc->ide.CNPJ = FCFe->ide.CNPJ;
    FCFeCanc->ide.signAC = FCFe->ide.signAC;
    FCFeCanc->ide.numeroCaixa = FCFe->ide.numeroCaixa;
    FCFeCanc->Dest.CNPJCPF = FCFe->Dest.CNPJCPF;
}

// Works without the device: it opens no command frame and does not need Inicializar. A missing
// schema or an empty text raises an exception, while the outcome of the validation itself is the
// return value, with msgErro filled by FSSL.
bool TZOReSAT::ValidarDadosVenda(const QString& dadosVenda, QString& msgErro) {
    msgErro.clear();
    fsComandoLog = QStringLiteral("ValidarDadosVenda( ") + dadosVenda + QStringLiteral(" )");
    if (FConfig->ArqSchema.isEmpty()) {
        fsComandoLog.clear();
        throw EZOReSATErro(QStringLiteral("Config.ArqSchema não informado"));
    }
    const QString dados = dadosVenda.trimmed();
    if (dados.isEmpty()) {
        fsComandoLog.clear();
        throw EZOReSATErro(QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
    }
    fsComandoLog.clear();
    FSSL->SetSSLXmlSignLib(FConfig->XmlSignLib());
    return FSSL->Validar(dados, FConfig->ArqSchema, msgErro);
}

QString TZOReSAT::CalcCFeNomeArq(const QString& Pasta, const QString& NomeArquivo, const QString& Sufixo,
                                 const QString& Extensao) {
    // The folder depends on the issuer and the date of FCFe, so that object must already hold the
    // right document. The name is appended directly, so CalcPath has to return a path ending in a
    // separator. The folder is created as a side effect.
    const QString pasta = FConfigArquivos->CalcPath(Pasta, FCFe->Emit.CNPJ, FCFe->ide.dEmi());
    QDir().mkpath(pasta);
    QString nome = NomeArquivo;
    if (nome.isEmpty()) nome = FConfigArquivos->PrefixoArqCFe + FCFe->infCFe.ID;
    return pasta + nome + Sufixo + Extensao;
}

QString TZOReSAT::CalcCFeCancNomeArq(const QString& Pasta, const QString& NomeArquivo, const QString& Sufixo,
                                     const QString& Extensao) {
    const QString pasta = FConfigArquivos->CalcPath(Pasta, FCFeCanc->Emit.CNPJ, FCFeCanc->ide.dEmi());
    QDir().mkpath(pasta);
    QString nome = NomeArquivo;
    if (nome.isEmpty()) {
        // A cancellation not yet answered by the device may have no ID, so the digits of the key
        // it cancels name the file instead.
        nome = FConfigArquivos->PrefixoArqCFeCanc +
               (FCFeCanc->infCFe.ID.isEmpty() ? Digitos(FCFeCanc->infCFe.chCanc) : FCFeCanc->infCFe.ID);
    }
    return pasta + nome + Sufixo + Extensao;
}

bool TZOReSAT::LerLoteCFe(const QString& AFileName, bool AGravarXml) {
    FLoteCFe->Clear();
    FLoteCFeCanc->Clear();
    // The size limit is that of a single document times one hundred, as a batch holds many.
    const QByteArray bytes = CFeComum::CarregarArquivoXml(AFileName, FCFe->TamanhoMaximoXML * 100);
    QString texto = QString::fromUtf8(bytes);
    bool canc = false;
    QString abre = QStringLiteral("<LoteCFe>"), fecha = QStringLiteral("</LoteCFe>");
    // The closing ">" is part of the search, so <LoteCFeCanc> is not taken for <LoteCFe>. When
    // neither sales tag is present the text is treated as a batch of cancellations.
    if (!texto.contains(abre) && !texto.contains(fecha)) {
        abre = QStringLiteral("<LoteCFeCanc>");
        fecha = QStringLiteral("</LoteCFeCanc>");
        canc = true;
    }
    const qsizetype ini = texto.indexOf(abre);
    if (ini < 0) return false;
    const qsizetype fim = texto.indexOf(fecha, ini);
    // The end is cut before the start, because cutting the start first would shift the position in
    // fim. Without a closing tag everything up to the end of the text is used.
    texto = (fim >= 0 ? texto.left(fim) : texto).mid(ini + abre.size());
    const QString fechaDoc = canc ? QStringLiteral("</CFeCanc>") : QStringLiteral("</CFe>");
    qsizetype pos = 0;
    while (true) {
        // Documents are separated by their closing tag, each starting where the last one ended.
        // Text after the last closing tag is ignored.
        const qsizetype f = texto.indexOf(fechaDoc, pos);
        if (f < 0) break;
        const QString doc = texto.mid(pos, f + fechaDoc.size() - pos).trimmed();
        pos = f + fechaDoc.size();
        const QByteArray xml = doc.toUtf8();
        if (canc) {
            auto* c = &FLoteCFeCanc->New();
            c->SetXMLString(xml);
            if (AGravarXml) {
                // FCFeCanc serves as scratch space here, because CalcCFeCancNomeArq takes folder
                // and name from it. Reading a batch with AGravarXml therefore replaces the
                // cancellation that was in memory.
                FCFeCanc->Clear();
                FCFeCanc->Emit.CNPJ = c->Emit.CNPJ;
                FCFeCanc->ide.SetdEmi(c->ide.dEmi());
                FCFeCanc->infCFe.ID = c->infCFe.ID;
                FCFeCanc->infCFe.chCanc = c->infCFe.chCanc;
                GravarArquivo(CalcCFeCancNomeArq(FConfigArquivos->PastaCFeCancelamento()), xml);
            }
        } else {
            auto* c = &FLoteCFe->New();
            c->SetXMLString(xml);
            if (AGravarXml) {
                // The sale in FCFe is given up in the same way, reduced to the fields the file
                // name needs.
                FCFe->Clear();
                FCFe->Emit.CNPJ = c->Emit.CNPJ;
                FCFe->ide.SetdEmi(c->ide.dEmi());
                FCFe->infCFe.ID = c->infCFe.ID;
                GravarArquivo(CalcCFeNomeArq(FConfigArquivos->PastaCFeVenda()), xml);
            }
        }
    }
    return true;
}

// ---- printing and mail -------------------------------------------------------------------------

void TZOReSAT::ChecarImpressao(bool cancelamento) {
    if (!FExtrato) throw EZOReSATErro(QStringLiteral("Nenhum componente \"ZOReSATExtrato\" associado"));
    if (cancelamento) {
        // For a cancellation either document is enough to go on; only when both lack an ID is
        // there nothing to print.
        if (FCFeCanc->infCFe.ID.isEmpty() && FCFe->infCFe.ID.isEmpty())
            throw EZOReSATErro(QStringLiteral("Nenhum CFeCanc ou CFe carregado na memória"));
    } else if (FCFe->infCFe.ID.isEmpty()) {
        throw EZOReSATErro(QStringLiteral("Nenhum CFe carregado na memória"));
    }
}

void TZOReSAT::ImprimirExtrato() {
    ChecarImpressao(false);
    FExtrato->ImprimirExtrato(FCFe.get());
}

void TZOReSAT::ImprimirExtratoResumido() {
    ChecarImpressao(false);
    FExtrato->ImprimirExtratoResumido(FCFe.get());
}

void TZOReSAT::ImprimirExtratoCancelamento() {
    ChecarImpressao(true);
    FExtrato->ImprimirExtratoCancelamento(FCFe.get(), FCFeCanc.get());
}

void TZOReSAT::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC, const QStringList& Anexos) {
    if (!FMAIL) throw EZOReSATErro(QStringLiteral("Componente ZOReMail não associado"));
    // The XML as it was loaded is preferred, so the attachment keeps the received bytes; it is
    // generated again only when there is none.
    QByteArray xml = FCFe->XMLOriginal();
    if (xml.isEmpty()) xml = FCFe->GerarXML(false);
    // The buffer reads from the local array without copying it, which is enough because the other
    // overload sends the message before returning.
    QBuffer stream(&xml);
    stream.open(QIODevice::ReadOnly);
    EnviarEmail(sPara, sAssunto, QStringLiteral("AD") + FCFe->infCFe.ID + QStringLiteral(".xml"), sMensagem, sCC, Anexos,
                stream);
}

void TZOReSAT::EnviarEmail(const QString& sPara, const QString& sAssunto, const QString& NomeArq,
                           const QStringList& sMensagem, const QStringList& sCC, const QStringList& Anexos,
                           QIODevice& StreamCFe) {
    if (!FMAIL) throw EZOReSATErro(QStringLiteral("Componente ZOReMail não associado"));
    // Removes the addresses, text and attachments of an earlier message, which would otherwise go
    // out again with this one.
    FMAIL->Clear();
    FMAIL->AddAddress(sPara);
    FMAIL->SetSubject(sAssunto);
    if (!sMensagem.isEmpty()) {
        FMAIL->SetBody(sMensagem);
        // The alternative body is the same text with the tags stripped, for readers that do not
        // show HTML.
        static const QRegularExpression marca(QStringLiteral("<[^>]*>"));
        QString texto = sMensagem.join(QStringLiteral("\r\n"));
        texto.remove(marca);
        FMAIL->SetAltBody(texto);
    }
    // The caller may have just written the stream and left it at its end, so it is rewound before
    // being attached.
    StreamCFe.seek(0);
    FMAIL->AddAttachment(StreamCFe, NomeArq);
    for (const QString& a : Anexos) FMAIL->AddAttachment(a);
    for (const QString& c : sCC) FMAIL->AddCC(c);
    FMAIL->Send();
}

}  // namespace zunfo
