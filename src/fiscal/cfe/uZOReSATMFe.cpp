/*
 * Carries the SAT device functions over the Integrador as named commands with text parameters.
 * Each device method decodes its byte arguments to text and calls Comando, which fills the
 * Integrador, sends the command and encodes the answer back to the bytes a SAT binding returns.
 * The payment exchanges take another path: NoQuadro runs them through the owner's
 * ExecutarComandoBinding and hands the caller a typed answer. Both paths use the one Integrador
 * taken from the owner at construction, whose session and log handlers are replaced for the life
 * of this object.
 */
#include "fiscal/cfe/uZOReSATMFe.h"

#include "core/uWin1252.h"
#include "fiscal/cfe/pcnVFPe.h"
#include "fiscal/cfe/uZOReIntegrador.h"
#include "fiscal/cfe/uZOReSAT.h"

#include <QRegularExpression>

namespace zunfo {

namespace {

const QString kSemIntegrador = QStringLiteral("Componente ZOReIntegrador não atribuido a ZOReSAT");

QString Digitos(const QString& s) {
    QString r;
    // isDigit also accepts digits of other scripts, so the range test keeps just 0 to 9. A key
    // written with its "CFe" prefix comes out as the bare number.
    for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128) r += c;
    return r;
}

// Texts the component hands over in its 8-bit form: the documents in UTF-8, the rest in the
// device's code page.
QString DeUtf8(const QByteArray& b) { return QString::fromUtf8(b); }
QString De8Bits(const QByteArray& b) { return Win1252::Decode(b); }

// The text is normalised before it is wrapped, so the parameter holds no line breaks. The closing
// mark is an argument because one command needs extra characters before it.
QString CData(const QString& xml, const char* fim = "]]>") {
    return QStringLiteral("<![CDATA[") + TZOReSATMFe_integrador_XML::XmlNormalizado(xml) + QLatin1String(fim);
}

}  // namespace

TZOReSATMFe_integrador_XML::TZOReSATMFe_integrador_XML(TZOReSAT* AOwner) : TZOReSATClass(AOwner) {
    fpModeloStr = QStringLiteral("MFe_Integrador_XML");
    // The cast gives null both when no Integrador is linked and when the linked component is of
    // another type, so one test covers the two. The Integrador must therefore be linked to the
    // owner before this binding is created.
    FIntegrador = dynamic_cast<TZOReIntegrador*>(AOwner->Integrador());
    if (!FIntegrador) throw EZOReSATErro(kSemIntegrador);
    // Saved before they are replaced, and only after the check above: a failed construction has
    // changed nothing on the Integrador, which matters because the destructor does not run then.
    FOldOnGetNumeroSessao = FIntegrador->OnGetNumeroSessao;
    FOldOnGravarLog = FIntegrador->OnGravarLog;
    // The Integrador's Identificador, its "numeroSessao" and the SAT session are one number;
    // below 1 the Integrador keeps the number it drew.
    FIntegrador->OnGetNumeroSessao = [owner = AOwner](int& NumeroSessao) { NumeroSessao = owner->numeroSessao(); };
    // Both handlers capture the owner and not this binding, so they rely on the owner outliving
    // their stay on the Integrador. Setting Tratado reports the line as already dealt with.
    FIntegrador->OnGravarLog = [owner = AOwner](const QString& ALogLine, bool& Tratado) {
        owner->DoLog(ALogLine);
        Tratado = true;
    };
}

TZOReSATMFe_integrador_XML::~TZOReSATMFe_integrador_XML() {
    // Null here means EsquecerIntegrador was called, and the handlers are then dropped with this
    // object. Otherwise the saved ones go back, replacing whatever was assigned to the Integrador
    // in the meantime.
    if (!FIntegrador) return;
    FIntegrador->OnGetNumeroSessao = std::move(FOldOnGetNumeroSessao);
    FIntegrador->OnGravarLog = std::move(FOldOnGravarLog);
}

QString TZOReSATMFe_integrador_XML::XmlNormalizado(const QString& xml) {
    static const QRegularExpression quebras(QStringLiteral("[\\r\\n]"));
    static const QRegularExpression brancos(QStringLiteral("[ \\t]+"));
    QString r = xml;
    // The order matters. Breaks are removed without leaving a blank, so "ab" and "cd" on two lines
    // become "abcd"; runs of blanks and tabs then shrink to one blank, which lets the last step
    // find every gap between tags as "> <". An element holding only blanks ends up empty.
    r.remove(quebras);
    r.replace(brancos, QStringLiteral(" "));
    r.replace(QStringLiteral("> <"), QStringLiteral("><"));
    return r;
}

TZOReIntegrador& TZOReSATMFe_integrador_XML::IntegradorLigado() const {
    // Tested at each use, since EsquecerIntegrador can clear the pointer after construction.
    if (!FIntegrador) throw EZOReSATErro(kSemIntegrador);
    return *FIntegrador;
}

// Read again for each command rather than kept, so a changed code applies from the next command
// on.
QString TZOReSATMFe_integrador_XML::Codigo() const { return De8Bits(codigoDeAtivacao()); }

QByteArray TZOReSATMFe_integrador_XML::Comando(const char* metodo, TParametros parametros) {
    TZOReIntegrador& i = IntegradorLigado();
    // The same Integrador object serves command after command, so it is cleared before the new
    // names and parameters go in.
    i.Clear();
    i.SetNomeComponente(QStringLiteral("MF-e"));
    i.SetNomeMetodo(QString::fromLatin1(metodo));
    // Each parameter becomes one "name=value" entry, in the order listed by the caller, for
    // example "subComando=1". The list behind TParametros lives only until the call ends, so it
    // must be used here and not stored.
    for (const auto& [nome, valor] : parametros) i.Parametros().append(QLatin1String(nome) + QLatin1Char('=') + valor);
    return fpOwner->CodificarResposta(i.Enviar(true));
}

QByteArray TZOReSATMFe_integrador_XML::AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs) {
    return Comando("AssociarAssinatura", {{"codigoDeAtivacao", Codigo()},
                                          {"cnpjValue", De8Bits(CNPJvalue)},
                                          {"assinaturaCNPJs", De8Bits(assinaturaCNPJs)}});
}

QByteArray TZOReSATMFe_integrador_XML::AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF) {
    return Comando("AtivarMFe", {{"subComando", QString::number(subComando)},
                                 {"codigoDeAtivacao", Codigo()},
                                 {"CNPJ", De8Bits(CNPJ)},
                                 {"cUF", QString::number(cUF)}});
}

QByteArray TZOReSATMFe_integrador_XML::AtualizarSoftwareSAT() {
    return Comando("AtualizarSoftwareMFe", {{"codigoDeAtivacao", Codigo()}});
}

QByteArray TZOReSATMFe_integrador_XML::BloquearSAT() { return Comando("BloquearMFe", {{"codigoDeAtivacao", Codigo()}}); }

QByteArray TZOReSATMFe_integrador_XML::CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento) {
    // The key is reduced to its digits, while the cancellation XML is read as UTF-8 and wrapped.
    return Comando("CancelarUltimaVenda", {{"codigoDeAtivacao", Codigo()},
                                           {"chave", Digitos(De8Bits(chave))},
                                           {"dadosCancelamento", CData(DeUtf8(dadosCancelamento))}});
}

QByteArray TZOReSATMFe_integrador_XML::ComunicarCertificadoICPBRASIL(const QByteArray& certificado) {
    return Comando("ComunicarCertificadoICPBRASIL", {{"codigoDeAtivacao", Codigo()}, {"certificado", De8Bits(certificado)}});
}

QByteArray TZOReSATMFe_integrador_XML::ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao) {
    // The network data close with "|||" before the CDATA's end, unlike the other data.
    return Comando("ConfigurarInterfaceDeRedeMFE",
                   {{"codigoDeAtivacao", Codigo()}, {"dadosConfiguracao", CData(DeUtf8(dadosConfiguracao), "|||]]>")}});
}

QByteArray TZOReSATMFe_integrador_XML::ConsultarNumeroSessao(int cNumeroDeSessao) {
    return Comando("ConsultarNumeroSessao",
                   {{"codigoDeAtivacao", Codigo()}, {"cNumeroDeSessao", QString::number(cNumeroDeSessao)}});
}

// The one device command sent without parameters, not even the activation code.
QByteArray TZOReSATMFe_integrador_XML::ConsultarSAT() { return Comando("ConsultarMFe", {}); }

QByteArray TZOReSATMFe_integrador_XML::ConsultarStatusOperacional() {
    // Method names go out exactly as written, and their case differs: "MFE" here and in the
    // network command, "MFe" in ConsultarMFe and others.
    return Comando("ConsultarStatusOperacionalMFE", {{"codigoDeAtivacao", Codigo()}});
}

QByteArray TZOReSATMFe_integrador_XML::DesbloquearSAT() {
    return Comando("DesbloquearMFe", {{"codigoDeAtivacao", Codigo()}});
}

QByteArray TZOReSATMFe_integrador_XML::EnviarDadosVenda(const QByteArray& dadosVenda) {
    // Besides the sale itself, the current session number goes along as the document number;
    // TesteFimAFim sends the same kind of data without it.
    return Comando("EnviarDadosVenda", {{"codigoDeAtivacao", Codigo()},
                                        {"dadosVenda", CData(DeUtf8(dadosVenda))},
                                        {"nrDocumento", QString::number(numeroSessao())}});
}

QByteArray TZOReSATMFe_integrador_XML::ExtrairLogs() { return Comando("ExtrairLogs", {{"codigoDeAtivacao", Codigo()}}); }

QByteArray TZOReSATMFe_integrador_XML::TesteFimAFim(const QByteArray& dadosVenda) {
    return Comando("TesteFimAFim", {{"codigoDeAtivacao", Codigo()}, {"dadosVenda", CData(DeUtf8(dadosVenda))}});
}

QByteArray TZOReSATMFe_integrador_XML::TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                                              const QByteArray& novoCodigo) {
    // An empty current code falls back on the component's own activation code.
    const QString atual = codigoDeAtivacaoOuEmergencia.isEmpty() ? Codigo() : De8Bits(codigoDeAtivacaoOuEmergencia);
    const QString novo = De8Bits(novoCodigo);
    // The confirmation repeats the one new code received, so the two cannot differ here; comparing
    // two typed codes is left to the caller.
    return Comando("TrocarCodigoDeAtivacao", {{"codigoDeAtivacao", atual},
                                              {"opcao", QString::number(opcao)},
                                              {"novoCodigo", novo},
                                              {"confNovoCodigo", novo}});
}

// ---- the payment validator ----

template <class Resposta>
std::unique_ptr<Resposta> TZOReSATMFe_integrador_XML::NoQuadro(const char* operacao,
                                                               const std::function<std::unique_ptr<Resposta>()>& troca) {
    // Called for its check alone: a missing Integrador throws before the command frame is entered.
    IntegradorLigado();
    std::unique_ptr<Resposta> resposta;
    // The exchange has two results: the frame receives the answer's XML as encoded bytes, while
    // the typed object leaves through the captured variable. A null answer is passed to the frame
    // as empty text, and the caller gets null, so callers must test for it.
    fpOwner->ExecutarComandoBinding(QString::fromLatin1(operacao), [&] {
        resposta = troca();
        return fpOwner->CodificarResposta(resposta ? resposta->XML() : QString());
    }, MascaraSegredosIntegrador);
    return resposta;
}

std::unique_ptr<TRespostaPagamento> TZOReSATMFe_integrador_XML::EnviarPagamento(TEnviarPagamento& aPagamento) {
    // The answer type is spelled out because it cannot be deduced from a lambda that still has to
    // be converted to std::function.
    return NoQuadro<TRespostaPagamento>("EnviarPagamento", [&] { return IntegradorLigado().EnviarPagamento(aPagamento); });
}

std::unique_ptr<TRespostaStatusPagamento> TZOReSATMFe_integrador_XML::EnviarStatusPagamento(TStatusPagamento& aStatus) {
    return NoQuadro<TRespostaStatusPagamento>("EnviarStatusPagamento",
                                              [&] { return IntegradorLigado().EnviarStatusPagamento(aStatus); });
}

std::unique_ptr<TRespostaVerificarStatusValidador> TZOReSATMFe_integrador_XML::VerificarStatusValidador(
    TVerificarStatusValidador& aStatus) {
    return NoQuadro<TRespostaVerificarStatusValidador>("VerificarStatusValidador",
                                                       [&] { return IntegradorLigado().VerificarStatusValidador(aStatus); });
}

std::unique_ptr<TRetornoRespostaFiscal> TZOReSATMFe_integrador_XML::RespostaFiscal(TRespostaFiscal& aResposta) {
    // The names are easy to confuse: TRespostaFiscal is what is sent, TRetornoRespostaFiscal is
    // what comes back.
    return NoQuadro<TRetornoRespostaFiscal>("RespostaFiscal", [&] { return IntegradorLigado().RespostaFiscal(aResposta); });
}

}  // namespace zunfo
