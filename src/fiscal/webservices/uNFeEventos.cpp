/*
 * Builds, signs and interprets two kinds of request to the tax authority: the voiding of a range
 * of numbers and the sending of a batch of events. Both classes plug their steps into
 * TNFeWebService and share its FP fields. The address step must come first, because it clears the
 * service and action that the service step then completes and sets FPVersaoServico, which the
 * message step writes into the XML. The message step leaves the signed request in FPDadosMsg, and
 * the reply step joins that same text with the answer into the processed document. Results of
 * events are also written back into the items of FEvento, matched one by one.
 */
#include "fiscal/webservices/uNFeEventos.h"

#include "core/uClock.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uIZOReIntegrador.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/base/uZOReXmlWriter.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/webservices/uDFeRequisicoes.h"
#include "fiscal/webservices/uDFeRetornos.h"
#include "fiscal/webservices/uNFeServicosUtil.h"

#include <QFileInfo>

namespace zunfo {

using namespace ServicosNFe;

// ---- TNFeInutilizacao ----------------------------------------------------------------------------

TNFeInutilizacao::TNFeInutilizacao(TZOReNFe* AOwner) : TNFeWebService(AOwner) { TNFeInutilizacao::Clear(); }

// Resets the results of the previous call and the identity of the service. The request itself
// (year, CNPJ, model, series, range, justification) and FID stay as they were, so clearing does
// not prepare a new request by itself.
void TNFeInutilizacao::Clear() {
    TNFeWebService::Clear();
    FPStatus = stNFeInutilizacao;
    FPLayout = LayNfeInutilizacao;
    FPArqEnv = QStringLiteral("ped-inu");
    FPArqResp = QStringLiteral("inu");
    FverAplic.clear();
    FcStat = 0;
    FxMotivo.clear();
    Fversao.clear();
    FdhRecbto = QDateTime();
    FProtocolo.clear();
    FXML_ProcInutNFe.clear();
    FNomeArquivo.clear();
    // The configuration pointer is tested because this also runs from the constructor; without it
    // the environment and state code keep their values.
    if (FPConfiguracoesNFe) {
        FTpAmb = FPConfiguracoesNFe->WebServices().Ambiente();
        FcUF = FPConfiguracoesNFe->WebServices().UFCodigo();
    }
}

// The length is measured after trimming, so 14 letters padded with spaces are still refused and
// exactly 15 pass. A refused text leaves the previous justification in FJustificativa.
void TNFeInutilizacao::SetJustificativa(const QString& v) {
    const QString j = v.trimmed();
    if (j.isEmpty())
        return GerarErro(QStringLiteral("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
    if (j.size() < 15)
        return GerarErro(QStringLiteral(
            "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres"));
    FJustificativa = j;
}

// Looks up the address by model, configured state and environment. All four texts are emptied
// first, so that nothing of an earlier call survives into DefinirServicoEAction, which at layout
// 4.00 fills in only what is still empty. A model other than 55 or 65 raises before the lookup.
void TNFeInutilizacao::DefinirURL() {
    FPVersaoServico.clear();
    FPURL.clear();
    FPServico.clear();
    FPSoapAction.clear();
    bool ok = false;
    const TpcnModeloDF modelo = StrToModeloDF(ok, QString::number(FModelo));
    if (!ok || (FModelo != 55 && FModelo != 65))
        throw EZOReNFeException(QStringLiteral("Modelo Inválido: ") + QString::number(FModelo));
    const TConfiguracoesNFe& c = *FPConfiguracoesNFe;
    double versao = VersaoDFToDbl(c.Geral().VersaoDF());
    FPNFeOwner->LerServicoDeParams(ModeloDFToPrefixo(modelo), c.WebServices().UF(), c.WebServices().Ambiente(),
                                   LayOutToServico(LayNfeInutilizacao), versao, FPURL, FPServico, FPSoapAction);
    // Two fixed decimals, so a version of 4 becomes "4.00". This text goes into the request and
    // into the root element of the processed document.
    FPVersaoServico = QString::number(versao, 'f', 2);
}

// From 4.00 on, a service or action found by the lookup wins and the names here are only
// fallbacks. The middle branch keeps a looked-up service but replaces the action, and needs all
// four conditions: state code 29, model 55, layout 3.10 and normal emission. The last branch
// overwrites both values, whatever the lookup returned.
void TNFeInutilizacao::DefinirServicoEAction() {
    const TGeralConfNFe& g = FPConfiguracoesNFe->Geral();
    if (g.VersaoDF() >= ve400) {
        if (FPServico.isEmpty()) FPServico = PrefixoWsdl() + QStringLiteral("NFeInutilizacao4");
        if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/nfeInutilizacaoNF");
    } else if (FPConfiguracoesNFe->WebServices().UFCodigo() == 29 && FModelo == 55 && g.VersaoDF() == ve310 &&
               g.FormaEmissao() == teNormal) {
        if (FPServico.isEmpty()) FPServico = PrefixoWsdl() + QStringLiteral("NfeInutilizacao");
        FPSoapAction = FPServico + QStringLiteral("/NfeInutilizacao");
    } else {
        FPServico = PrefixoWsdl() + QStringLiteral("NfeInutilizacao2");
        FPSoapAction = FPServico;
    }
}

void TNFeInutilizacao::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeInutilizacao2Soap12"));
}

// Needs FPVersaoServico from DefinirURL. The request object is local: it is filled from the
// fields, turned into XML and signed over infInut, and the signed text ends up in FPDadosMsg.
void TNFeInutilizacao::DefinirDadosMsg() {
    const TConfiguracoesNFe& c = *FPConfiguracoesNFe;
    TinutNFe inut;
    inut.tpAmb = c.WebServices().Ambiente();
    inut.cUF = c.WebServices().UFCodigo();
    inut.ano = FAno;
    inut.CNPJ = FCNPJ;
    inut.modelo = FModelo;
    inut.serie = FSerie;
    inut.nNFIni = FNumeroInicial;
    inut.nNFFin = FNumeroFinal;
    inut.xJust = FJustificativa;
    inut.Versao = FPVersaoServico;
    const QString texto = inut.GerarXML();
    AssinarDadosMsg(ZOReLibXml::TextoDocumento(texto.toUtf8()), QStringLiteral("inutNFe"), QStringLiteral("infInut"),
                    QString(), QString(), QString(), QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
    // The declaration has to go because TratarResposta embeds this text in a document that already
    // starts with one. Nothing else may be altered here, since the signature covers the content.
    FPDadosMsg = RemoverDeclaracaoXml(FPDadosMsg);
    // Kept because PrefixoArquivo derives the file name from it after the local object is gone.
    FID = inut.ID;
}

// Reads the answer into the fields and, for two of the statuses, builds the processed document.
// Success and document are separate outcomes: the return value is true for 102 alone.
bool TNFeInutilizacao::TratarResposta() {
    FPRetWS = ExtrairResultado({QStringLiteral("nfeInutilizacaoNF2Result"), QStringLiteral("nfeInutilizacaoNFResult"),
                                QStringLiteral("nfeResultMsg")});
    ExigirRetorno();
    TRetInutNFe ret;
    ret.XmlRetorno = FPRetWS;
    ret.TamanhoMaximo = FPConfiguracoesNFe->Geral().TamanhoMaximoXml();
    ret.LerXml();
    Fversao = ret.versao;
    FTpAmb = ret.tpAmb;
    FverAplic = ret.verAplic;
    FcStat = ret.cStat;
    FxMotivo = ret.xMotivo;
    FcUF = ret.cUF;
    FdhRecbto = ret.dhRecbto;
    FProtocolo = ret.nProt;
    FPMsg = FxMotivo;
    // With 563 the XML and the file name are produced just as with 102, yet the method still
    // returns false. A caller that looks only at the result would miss that document.
    if (FcStat == 102 || FcStat == 563) {
        FXML_ProcInutNFe = kDeclaracaoUTF8 + QStringLiteral("<ProcInutNFe versao=\"") + FPVersaoServico +
                           QStringLiteral("\" xmlns=\"") + FPNFeOwner->GetNameSpaceURI() + QStringLiteral("\">") +
                           FPDadosMsg + RemoverDeclaracaoXml(FPRetWS) + QStringLiteral("</ProcInutNFe>");
        TArquivosConfNFe& a = FPConfiguracoesNFe->Arquivos();
        // The CNPJ is passed to the folder lookup only when files are separated by CNPJ; otherwise
        // an empty text takes its place.
        QString pasta = a.GetPathInu(a.SepararPorCNPJ() ? FCNPJ : QString(), QString(), FModelo);
        if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
        FNomeArquivo = pasta + PrefixoArquivo() + QStringLiteral("-procInutNFe.xml");
        // Only the writing depends on the setting: FNomeArquivo and FXML_ProcInutNFe are filled
        // even when nothing is saved.
        if (a.Salvar()) FPNFeOwner->Gravar(FNomeArquivo, FXML_ProcInutNFe);
    }
    return FcStat == 102;
}

QString TNFeInutilizacao::MontarMsgLog() {
    return QStringLiteral("Versão Layout: ") + Fversao + QStringLiteral(" \r\nAmbiente: ") + TipoAmbienteToStr(FTpAmb) +
           QStringLiteral(" \r\nVersão Aplicativo: ") + FverAplic + QStringLiteral(" \r\nStatus Código: ") +
           QString::number(FcStat) + QStringLiteral(" \r\nStatus Descrição: ") + FxMotivo + QStringLiteral(" \r\nUF: ") +
           CodigoUFToSiglaUF(FcUF) + QStringLiteral(" \r\nRecebimento: ") + DataHoraLog(FdhRecbto) +
           QStringLiteral(" \r\n");
}

// Depends on FID, so it is meaningful only after DefinirDadosMsg has run. As Clear keeps FID, the
// prefix of the last request remains until the next one is built.
QString TNFeInutilizacao::PrefixoArquivo() { return Digitos(FID).trimmed(); }

// ---- TNFeEnvEvento -------------------------------------------------------------------------------

TNFeEnvEvento::TNFeEnvEvento(TZOReNFe* AOwner, TEventoNFe& AEvento)
    : TNFeWebService(AOwner), FEvento(AEvento), FEventoRetorno(std::make_unique<TRetEventoNFe>()) {
    TNFeEnvEvento::Clear();
}

// Defined here rather than inline, where TRetEventoNFe is a complete type: unique_ptr needs that
// to delete the object.
TNFeEnvEvento::~TNFeEnvEvento() = default;

// Replaces the reply with an empty one instead of resetting the pointer, so MontarMsgLog can
// dereference it before any answer has arrived. FEvento and the batch number are not touched.
void TNFeEnvEvento::Clear() {
    TNFeWebService::Clear();
    FPStatus = stNFeEvento;
    FPLayout = LayNFeEvento;
    FPArqEnv = QStringLiteral("ped-eve");
    FPArqResp = QStringLiteral("eve");
    FcStat = 0;
    FxMotivo.clear();
    if (FPConfiguracoesNFe) FTpAmb = FPConfiguracoesNFe->WebServices().Ambiente();
    FEventoRetorno = std::make_unique<TRetEventoNFe>();
}

// Chooses layout and address section for one event. The state comes from the access key, not from
// the configuration, so an event on another state's document goes to that state's section.
// Whatever no case claims, including an EPEC that fails its condition, leaves the switch and goes
// to the "AN" section.
TNFeEnvEvento::TRota TNFeEnvEvento::Rota(TZOReTipoEvento Tipo, const QString& Chave) const {
    const TConfiguracoesNFe& c = *FPConfiguracoesNFe;
    const QString estado = SecaoDoEstado(c, ExtrairUFChaveAcesso(Chave));
    const QString svrs = QStringLiteral("SVRS");
    switch (Tipo) {
    case teEPECNFe:
        // Here the configured state and model decide, although the section returned is still the
        // one derived from the key.
        if (c.WebServices().UFCodigo() == 35 && c.Geral().ModeloDF() == moNFCe) return {LayNFCeEPEC, estado};
        break;
    case teCCe:
    case teCancelamento:
    case tePedProrrog1:
    case tePedProrrog2:
    case teCanPedProrrog1:
    case teCanPedProrrog2:
    case teCancSubst: return {LayNFeEvento, estado};
    case teInsucessoEntregaNFe:
    case teCancInsucessoEntregaNFe: return {LayNFeEvento, svrs};
    case teConcFinanceira:
    case teCancConcFinanceira:
        // For a model other than NF-e this is the plain abbreviation of the key's state, without
        // the mapping that SecaoDoEstado applies for the cases above.
        return {LayNFeEvento, c.Geral().ModeloDF() == moNFe ? svrs : CodigoUFToSiglaUF(ExtrairUFChaveAcesso(Chave))};
    default:
        // A range over the numeric order of the enumeration. Types declared between these two go
        // to SVRS without a case of their own, so inserting or moving enumerators there changes
        // routes silently.
        if (static_cast<int>(Tipo) >= static_cast<int>(teCancGenerico) &&
            static_cast<int>(Tipo) <= static_cast<int>(teAtualizacaoDataPrevisaoEntrega))
            return {LayNFeEvento, svrs};
        break;
    }
    return {LayNFeEventoAN, QStringLiteral("AN")};
}

// Maps an event type to the schema of its details. A new type needs an entry here: with schErro as
// the batch's FSchema, DefinirDadosMsg raises even if the message is otherwise valid.
TSchemaNFe TNFeEnvEvento::SchemaDoEvento(TZOReTipoEvento Tipo) {
    switch (Tipo) {
    case teCCe: return schEnvCCe;
    case teCancelamento: return schcancNFe;
    case teManifDestConfirmacao: return schManifDestConfirmacao;
    case teManifDestCiencia: return schManifDestCiencia;
    case teManifDestDesconhecimento: return schManifDestDesconhecimento;
    case teManifDestOperNaoRealizada: return schManifDestOperNaoRealizada;
    case teEPECNFe: return schEnvEPEC;
    case tePedProrrog1: return schPedProrrog1;
    case tePedProrrog2: return schPedProrrog2;
    case teCanPedProrrog1: return schCanPedProrrog1;
    case teCanPedProrrog2: return schCanPedProrrog2;
    case teCancSubst: return schCancSubst;
    case teComprEntregaNFe: return schCompEntrega;
    case teCancComprEntregaNFe: return schCancCompEntrega;
    case teAtorInteressadoNFe: return schAtorInteressadoNFe;
    case teInsucessoEntregaNFe: return schInsucessoEntregaNFe;
    case teCancInsucessoEntregaNFe: return schCancInsucessoEntregaNFe;
    case teConcFinanceira: return schConcFinanceira;
    case teCancConcFinanceira: return schCancConcFinanceira;
    case teCancGenerico: return schCancGenerico;
    case tePagIntegLibCredPresAdq: return schPagIntegLibCredPresAdq;
    case teImporALCZFM: return schImporALCZFM;
    case tePerecPerdaRouboFurtoTranspContratFornec: return schPerecPerdaRouboFurtoTranspContratFornec;
    case teFornecNaoRealizPagAntec: return schFornecNaoRealizPagAntec;
    case teSolicApropCredPres: return schSolicApropCredPres;
    case teDestItemConsPessoal: return schDestItemConsPessoal;
    case tePerecPerdaRouboFurtoTranspContratAqu: return schPerecPerdaRouboFurtoTranspContratAqu;
    case teAceiteDebitoApuracaoNotaCredito: return schAceiteDebitoApuracaoNotaCredito;
    case teImobilizacaoItem: return schImobilizacaoItem;
    case teSolicApropCredCombustivel: return schSolicApropCredCombustivel;
    case teSolicApropCredBensServicos: return schSolicApropCredBensServicos;
    case teManifPedTransfCredIBSSucessao: return schManifPedTransfCredIBSSucessao;
    case teManifPedTransfCredCBSSucessao: return schManifPedTransfCredCBSSucessao;
    case teAtualizacaoDataPrevisaoEntrega: return schAtualizacaoDataPrevisaoEntrega;
    default: return schErro;
    }
}

// The first event decides environment, model, layout and section for the whole batch, so events
// sent together must share one route. With an empty batch the address stays blank and the layout
// is the default event one.
void TNFeEnvEvento::DefinirURL() {
    FPVersaoServico.clear();
    FPURL.clear();
    FPServico.clear();
    FPSoapAction.clear();
    FPLayout = LayNFeEvento;
    if (FEvento.Evento.Count() == 0) return;
    const TInfEvento& ev = FEvento.Evento[0].InfEvento;
    // Takes over from the configured environment set by Clear. DefinirDadosMsg then stamps this
    // value on every event of the batch.
    FTpAmb = ev.tpAmb;
    const TpcnModeloDF modelo = ModeloDeChave(ev.chNFe);
    const TRota rota = Rota(ev.tpEvento, ev.chNFe);
    FPLayout = rota.Layout;
    double versao = VersaoDFToDbl(FPConfiguracoesNFe->Geral().VersaoDF());
    FPNFeOwner->LerServicoDeParams(ModeloDFToPrefixo(modelo), rota.Secao, FTpAmb, LayOutToServico(FPLayout), versao,
                                   FPURL, FPServico, FPSoapAction);
    FPVersaoServico = QString::number(versao, 'f', 2);
}

// From 4.00 on, the looked-up names are respected and only gaps are filled. Below that both are
// overwritten, and the action is the bare service name with no method appended.
void TNFeEnvEvento::DefinirServicoEAction() {
    if (FPConfiguracoesNFe->Geral().VersaoDF() >= ve400) {
        if (FPServico.isEmpty()) FPServico = PrefixoWsdl() + QStringLiteral("NFeRecepcaoEvento4");
        if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/nfeRecepcaoEvento");
    } else {
        FPServico = PrefixoWsdl() + QStringLiteral("RecepcaoEvento");
        FPSoapAction = FPServico;
    }
}

void TNFeEnvEvento::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    IZOReIntegrador* i = Integrador();
    if (!i) return;
    TNotasFiscais& notas = FPNFeOwner->NotasFiscais();
    // These parameters are added only when the first event is a cancellation and a document is
    // loaded. They describe document 0 of the collection, with numbers as two-decimal text, such
    // as "4.00" for version 4.
    if (FEvento.Evento.Count() > 0 && FEvento.Evento[0].InfEvento.tpEvento == teCancelamento && notas.Count() > 0) {
        const TNFe& nfe = notas.Items(0).NFe();
        i->DefinirParametro(QStringLiteral("versaoDados"), QString::number(nfe.infNFe.Versao, 'f', 2));
        i->DefinirParametro(QStringLiteral("NumeroNFCe"), Digitos(nfe.infNFe.ID));
        i->DefinirParametro(QStringLiteral("DataHoraNFCeGerado"), nfe.Ide.dEmi.toString(QStringLiteral("yyyyMMddHHmmss")));
        i->DefinirParametro(QStringLiteral("ValorNFCe"), QString::number(nfe.Total.ICMSTot.vNF.ToDouble(), 'f', 2));
    }
    i->SetNomeMetodo(QStringLiteral("RecepcaoEvento"), FPConfiguracoesNFe->WebServices().AmbienteCodigo() == 2);
}

// Works on a copy of the batch: generate the whole XML, cut it into events, sign each one alone,
// put them back together, then validate the batch and afterwards each block of details. Any
// validation failure raises with the reason already stored in FPMsg, so nothing invalid is sent.
void TNFeEnvEvento::DefinirDadosMsg() {
    TEventoNFe lote;
    lote.idLote = FidLote;
    FSchema = schErro;
    for (int k = 0; k < FEvento.Evento.Count(); ++k) {
        TInfEventoCollectionItem& novo = lote.Evento.New();
        novo.InfEvento = FEvento.Evento[k].InfEvento;
        novo.InfEvento.tpAmb = FTpAmb;
        novo.InfEvento.SetcOrgao(FEvento.Evento[k].InfEvento.cOrgao());
        // Through its setter: an empty text carries the fixed conditions of use.
        novo.InfEvento.detEvento.SetxCondUso(FEvento.Evento[k].InfEvento.detEvento.xCondUso());
        FSchema = SchemaDoEvento(novo.InfEvento.tpEvento);
    }
    lote.Versao = FPVersaoServico;
    auto opcoes = std::make_unique<TZOReXmlWriterOptions>();
    ConfigurarOpcoesWriter(*opcoes);
    lote.SetOpcoes(std::move(opcoes));
    lote.GerarXml();
    const QString gerado = lote.XmlEnvio;

    // Splits the text into the head with the batch's opening tag, the run of events, and the
    // closing tag. The closing tag is left out of the run and added again by hand once all events
    // are signed.
    const qsizetype inicio = gerado.indexOf(QLatin1String("<evento "));
    const qsizetype fimLote = gerado.lastIndexOf(QLatin1String("</envEvento>"));
    // The message goes inside the SOAP body: no declaration.
    const QString cabeca = RemoverDeclaracaoXml(inicio < 0 ? gerado : gerado.left(inicio));
    QString eventos = inicio < 0 ? QString() : gerado.mid(inicio, (fimLote < 0 ? gerado.size() : fimLote) - inicio);
    QString assinados;
    const QString fecha = QStringLiteral("</evento>");
    while (!eventos.isEmpty()) {
        const qsizetype fim = eventos.indexOf(fecha);
        if (fim < 0) break;
        const QString um = eventos.left(fim + fecha.size());
        eventos = eventos.mid(fim + fecha.size());
        // Signing puts its result in FPDadosMsg and replaces it on each turn, which is why the
        // events are gathered in assinados. The full message exists in FPDadosMsg only after the
        // loop.
        AssinarDadosMsg(um, QStringLiteral("evento"), QStringLiteral("infEvento"), QString(), QString(), QString(),
                        QStringLiteral("Falha ao assinar o Envio de Evento "));
        // Each signed event alone; one declaration, the head's, stays in front.
        assinados += RemoverDeclaracaoXml(FPDadosMsg);
    }
    FPDadosMsg = cabeca + assinados + QStringLiteral("</envEvento>");

    FPMsg.clear();
    const QString schema = FPNFeOwner->GerarNomeArqSchema(FPLayout, FPVersaoServico.toDouble());
    QString erros;
    // The tests run in order and stop at the first failure, so an unmapped type or a missing
    // schema name skips the validation and leaves erros empty. That empty text later selects the
    // generic message.
    bool valido = FSchema != schErro && !schema.isEmpty() && FPNFeOwner->SSL().Validar(FPDadosMsg, schema, erros);
    // Run only to collect error texts; its result is ignored, because the request is refused in
    // either case.
    if (!valido && FSchema == schErro && erros.isEmpty() && !schema.isEmpty())
        // The message may be valid: the last event's type still has no schema of its own.
        FPNFeOwner->SSL().Validar(FPDadosMsg, schema, erros);
    if (!valido) {
        FPMsg = erros.isEmpty() ? QStringLiteral("Schema do Evento não foi definido") : erros;
        throw EZOReNFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") + FPMsg);
    }

    // Each detail against the schema of its own type.
    QString resto = gerado;
    // Reads the unsigned text, so the signed message is not touched. Each block gets a new opening
    // tag with version and namespace, since a fragment cut from the batch no longer inherits the
    // namespace of its parent.
    for (;;) {
        const qsizetype ini = resto.indexOf(QLatin1String("<detEvento"));
        if (ini < 0) break;
        // The position after the bracket. For a block opening with <detEvento versao="1.00"> at 0,
        // the bracket is at 24 and abre is 25. With no bracket, -1 + 1 gives 0, which the test
        // below catches.
        const qsizetype abre = resto.indexOf(QLatin1Char('>'), ini) + 1;
        const qsizetype fim = resto.indexOf(QLatin1String("</detEvento>"), abre);
        if (abre <= 0 || fim < 0) break;
        const QString det = QStringLiteral("<detEvento versao=\"") + FPVersaoServico + QStringLiteral("\" xmlns=\"") +
                            FPNFeOwner->GetNameSpaceURI() + QStringLiteral("\">") + resto.mid(abre, fim - abre) +
                            QStringLiteral("</detEvento>");
        // 12 is the length of the closing tag, so the next search starts right behind it.
        resto = resto.mid(fim + 12);
        const QString arquivo = FPNFeOwner->GerarNomeArqSchemaEvento(FSchema, FPVersaoServico.toDouble());
        QString errosDet;
        if (!FPNFeOwner->SSL().Validar(det, arquivo, errosDet)) {
            FPMsg = errosDet;
            throw EZOReNFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + FPMsg);
        }
    }

    // The Ids come into being while the copy is turned into XML. They are returned to the caller's
    // events because TratarResposta uses them to find each signed event again.
    for (int k = 0; k < FEvento.Evento.Count() && k < lote.Evento.Count(); ++k)
        FEvento.Evento[k].InfEvento.id = lote.Evento[k].InfEvento.id;
}

// Cuts one event out of the batch last built, from the opening tag before its Id to the first
// closing tag after it; the 9 is the length of that closing tag. The quotes around the Id prevent
// a match on a longer Id that merely begins the same way. An Id that is not found gives an empty
// text.
QString TNFeEnvEvento::EventoAssinado(const QString& Id) const {
    const qsizetype id = FPDadosMsg.indexOf(QStringLiteral("Id=\"") + Id + QLatin1Char('"'));
    if (id < 0) return QString();
    const qsizetype ini = FPDadosMsg.lastIndexOf(QLatin1String("<evento "), id);
    const qsizetype fim = FPDadosMsg.indexOf(QLatin1String("</evento>"), id);
    return ini < 0 || fim < 0 ? QString() : FPDadosMsg.mid(ini, fim + 9 - ini);
}

// True means that the batch was processed (128), not that its events were accepted: each item's
// RetInfEvento.cStat tells that. With another batch status no item is updated.
bool TNFeEnvEvento::TratarResposta() {
    FEvento.idLote = FidLote;
    FPRetWS = ExtrairResultado({QStringLiteral("nfeRecepcaoEventoResult"), QStringLiteral("nfeRecepcaoEventoNFResult"),
                                QStringLiteral("nfeResultMsg")});
    ExigirRetorno();
    FEventoRetorno = std::make_unique<TRetEventoNFe>();
    FEventoRetorno->XmlRetorno = FPRetWS;
    FEventoRetorno->TamanhoMaximo = FPConfiguracoesNFe->Geral().TamanhoMaximoXml();
    FEventoRetorno->LerXml();
    FcStat = FEventoRetorno->cStat;
    FxMotivo = FEventoRetorno->xMotivo;
    FTpAmb = FEventoRetorno->tpAmb;
    FPMsg = FxMotivo;
    if (FcStat != 128) return false;

    const QString versaoEvento = FPNFeOwner->LerVersaoDeParams(LayNFeEvento);
    const QString ns = FPNFeOwner->GetNameSpaceURI();
    TArquivosConfNFe& a = FPConfiguracoesNFe->Arquivos();
    for (int k = 0; k < FEvento.Evento.Count(); ++k) {
        TInfEventoCollectionItem& item = FEvento.Evento[k];
        const TInfEvento& ev = item.InfEvento;
        // The answer of this very event: its key, type and sequence, as in its Id.
        TRetInfEventoCollectionItem* resposta = nullptr;
        for (int j = 0; j < FEventoRetorno->retEvento.Count() && !resposta; ++j) {
            TRetInfEvento& r = FEventoRetorno->retEvento[j].RetInfEvento;
            if (r.chNFe == ev.chNFe && r.tpEvento == ev.tpEvento && r.nSeqEvento == ev.nSeqEvento)
                resposta = &FEventoRetorno->retEvento[j];
        }
        // An event without an answer of its own keeps whatever RetInfEvento held before.
        if (!resposta) continue;
        TRetInfEvento& r = resposta->RetInfEvento;
        // Copied before the status is tested, so a rejected event also shows its code and reason.
        // Only 135, 136 and 155 go on to a processed document.
        item.RetInfEvento.tpAmb = r.tpAmb;
        item.RetInfEvento.nProt = r.nProt;
        item.RetInfEvento.dhRegEvento = r.dhRegEvento;
        item.RetInfEvento.cStat = r.cStat;
        item.RetInfEvento.xMotivo = r.xMotivo;
        if (r.cStat != 135 && r.cStat != 136 && r.cStat != 155) continue;

        const QString assinado = EventoAssinado(ev.id);
        const qsizetype infIni = assinado.indexOf(QLatin1String("<infEvento"));
        const qsizetype infFim = assinado.indexOf(QLatin1String("</infEvento>"));
        // The signed text is copied character for character, as any change would break the digest.
        // The 12 takes in the closing tag.
        const QString infEvento = infIni < 0 || infFim < 0 ? QString() : assinado.mid(infIni, infFim + 12 - infIni);
        QString assinatura;
        const qsizetype sig = assinado.indexOf(QLatin1String("<Signature"));
        if (sig >= 0) {
            const qsizetype abre = assinado.indexOf(QLatin1Char('>'), sig) + 1;
            const qsizetype fim = assinado.indexOf(QLatin1String("</Signature>"), abre);
            if (fim > abre) assinatura = assinado.mid(abre, fim - abre);
        }
        // At this point r.XML is still the content read from the answer, wrapped here in
        // retEvento. It is replaced by the complete document further down, so this must come
        // first.
        const QString doc = QStringLiteral("<procEventoNFe versao=\"") + versaoEvento + QStringLiteral("\" xmlns=\"") + ns +
                            QStringLiteral("\"><evento versao=\"") + versaoEvento + QStringLiteral("\">") + infEvento +
                            QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">") + assinatura +
                            QStringLiteral("</Signature></evento><retEvento versao=\"") + versaoEvento +
                            QStringLiteral("\">") + r.XML + QStringLiteral("</retEvento></procEventoNFe>");
        if (a.SalvarEvento()) {
            QString pasta = a.GetPathEvento(FEvento.Evento[0].InfEvento.tpEvento, ev.CNPJ, ev.detEvento.IE);
            if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
            const QString nome = pasta + Digitos(ev.id) + QStringLiteral("-procEventoNFe.xml");
            FPNFeOwner->Gravar(nome, doc);
            r.NomeArquivo = nome;
            item.RetInfEvento.NomeArquivo = nome;
        }
        // A document text already: its bytes are the UTF-8 ones.
        const QString xml = doc.startsWith(QLatin1String("<?xml")) ? doc : kDeclaracaoUTF8 + doc;
        // Both the answer and the caller's item receive the full document whether or not files are
        // saved; NomeArquivo is set only when one was written.
        r.XML = xml;
        item.RetInfEvento.XML = xml;
    }
    return true;
}

QString TNFeEnvEvento::MontarMsgLog() {
    QString t = QStringLiteral("Versão Layout: ") + FEventoRetorno->versao + QStringLiteral(" \r\nAmbiente: ") +
                TipoAmbienteToStr(FEventoRetorno->tpAmb) + QStringLiteral(" \r\nVersão Aplicativo: ") +
                FEventoRetorno->verAplic + QStringLiteral(" \r\nStatus Código: ") + QString::number(FEventoRetorno->cStat) +
                QStringLiteral(" \r\nStatus Descrição: ") + FEventoRetorno->xMotivo + QStringLiteral(" \r\n");
    // Only the first answer's registration time is logged, and the line is dropped when the reply
    // carries no events.
    if (FEventoRetorno->retEvento.Count() > 0)
        t += QStringLiteral("Recebimento: ") + DataHoraLog(FEventoRetorno->retEvento[0].RetInfEvento.dhRegEvento) +
             QStringLiteral(" \r\n");
    return t;
}

QString TNFeEnvEvento::PrefixoArquivo() { return QString::number(FidLote); }

}  // namespace zunfo
