/*
 * Sends batches of invoices for authorisation, asks for the result of a receipt, queries one
 * document by its access key, and writes the protocols that come back into the caller's
 * TNotasFiscais list. The base Executar drives the steps: the version and layout settled at the
 * start choose the address, the address step leaves service and action texts that
 * DefinirServicoEAction completes, and TratarResposta copies the parsed answer into fields that
 * the log text and the caller read. An accepted protocol goes through the same chain in the
 * sending, receipt and key queries: find the invoice by key, check its digest, fill procNFe, join
 * invoice and protocol into one document, save it. That order matters, because saving writes the
 * XML the joining step has just stored. The receipt polling wraps the base Executar in a loop and
 * settles the invoices after the last try.
 */
#include "fiscal/webservices/uNFeAutorizacao.h"

#include "core/uClock.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeSSLHttp.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uIZOReIntegrador.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/ZOReNFe.RetEnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/webservices/uDFeRequisicoes.h"
#include "fiscal/webservices/uNFeServicosUtil.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

namespace zunfo {

namespace {

using namespace ServicosNFe;

const QString kCRLF = QStringLiteral("\r\n");

// The text between the first "<NFe" and the following "</NFe>", wrapped again: the bare NFe
// of a signed document or of a processed one.
QString NFeNua(const QString& xml) {
    // The search is case-sensitive, so the wrapper "<nfeProc" is passed over and the "<NFe" inside
    // it is found. If either tag is missing the result is an empty text.
    const qsizetype ini = xml.indexOf(QLatin1String("<NFe"));
    if (ini < 0) return QString();
    const qsizetype fim = xml.indexOf(QLatin1String("</NFe>"), ini);
    if (fim < 0) return QString();
    return xml.mid(ini, fim - ini) + QStringLiteral("</NFe>");
}

// Every occurrence of `de`, in any letter case, becomes `para`.
QString TrocarSemCaso(QString texto, const QString& de, const QString& para) {
    // The search resumes after the inserted text, so a replacement that contains the searched word
    // cannot loop for ever. With "retConsSitNFe" inserted at position i, the next search starts at
    // i + 13.
    for (qsizetype i = texto.indexOf(de, 0, Qt::CaseInsensitive); i >= 0;
         i = texto.indexOf(de, i + para.size(), Qt::CaseInsensitive))
        texto.replace(i, de.size(), para);
    return texto;
}

// An answer an authority sent escaped (its XML as text) back to XML; an answer that already is
// XML stays as it came, since decoding its "&amp;" would break it.
QString DecodificarResposta(const QString& retWS) {
    QString t = retWS;
    if (!t.contains(QLatin1Char('<')) && t.contains(QLatin1String("&lt;"))) {
        // "&amp;" has to come last. Decoded first, it would turn "&amp;lt;" into "&lt;" and the
        // next replacement into "<", making markup out of what was text; in this order "&amp;lt;"
        // ends as "&lt;".
        static const std::pair<const char*, const char*> kEntidades[] = {
            {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&#45;", "-"}, {"&amp;", "&"}};
        for (const auto& [de, para] : kEntidades) t.replace(QLatin1String(de), QLatin1String(para));
    }
    return t;
}

}  // namespace

// ---- TNFeServicoDeNotas --------------------------------------------------------------------------

TNFeServicoDeNotas::TNFeServicoDeNotas(TZOReNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeWebService(AOwner), FNotasFiscais(ANotasFiscais) {}

// The first invoice decides the version for the whole batch. The configured version serves for an
// empty list and for a version number DblToVersaoDF does not know.
TpcnVersaoDF TNFeServicoDeNotas::VersaoDoLote() const {
    if (FNotasFiscais.Count() == 0) return FPConfiguracoesNFe->Geral().VersaoDF();
    bool ok = false;
    const TpcnVersaoDF v = DblToVersaoDF(ok, FNotasFiscais.Items(0).NFe().infNFe.Versao);
    return ok ? v : FPConfiguracoesNFe->Geral().VersaoDF();
}

// Chooses model, state, layout and address from the first invoice, or from the configuration when
// the list is empty. FVersaoDF must already be set, which the services do in IniciarServico. The
// first layout is used when EhAutorizacao accepts the version, model and state together, the
// second otherwise.
void TNFeServicoDeNotas::DefinirURLDoLote(TLayOut LayoutAutorizacao, TLayOut LayoutAntigo) {
    TConfiguracoesNFe& c = *FPConfiguracoesNFe;
    if (FNotasFiscais.Count() == 0) {
        FModeloLote = c.Geral().ModeloDF();
        FcUFLote = c.WebServices().UFCodigo();
    } else {
        const TNFe& nfe = FNotasFiscais.Items(0).NFe();
        bool ok = false;
        const TpcnModeloDF m = StrToModeloDF(ok, QString::number(nfe.Ide.modelo));
        FModeloLote = ok ? m : c.Geral().ModeloDF();
        FcUFLote = nfe.Ide.cUF;
        // Only the first invoice is compared. A mismatch stops the call before anything is sent,
        // since the address below is looked up for the configured environment.
        if (nfe.Ide.tpAmb != c.WebServices().Ambiente())
            throw EZOReNFeException(QStringLiteral(
                "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)"));
    }
    // Emptied on each call because DefinirServicoEAction keeps service and action texts it finds
    // filled in for layout 4.00. Without this, values from an earlier call to another state or
    // model would survive.
    FPVersaoServico.clear();
    FPURL.clear();
    FPServico.clear();
    FPSoapAction.clear();
    double versao = VersaoDFToDbl(FVersaoDF);
    FPLayout = TZOReNFe::EhAutorizacao(FVersaoDF, FModeloLote, FcUFLote) ? LayoutAutorizacao : LayoutAntigo;
    const QString secao = SecaoDoEstado(c, FcUFLote);
    FPNFeOwner->LerServicoDeParams(ModeloDFToPrefixo(FModeloLote), secao, c.WebServices().Ambiente(),
                                   LayOutToServico(FPLayout), versao, FPURL, FPServico, FPSoapAction);
    // QString::number ignores the locale, so version 4 gives "4.00" with a dot on any machine. The
    // text goes into the versao attribute of the request.
    FPVersaoServico = QString::number(versao, 'f', 2);
}

// Compares digits only, so a key with a prefix such as "NFe" still matches. The pointer refers to
// an item of the list and is not the caller's to delete; it is null when no invoice has the key,
// and the first match wins if two do.
NotaFiscal* TNFeServicoDeNotas::NotaDaChave(const QString& Chave) {
    const QString chave = Digitos(Chave);
    // Without this test a protocol that carries no key would match an invoice whose own NumID is
    // empty.
    if (chave.isEmpty()) return nullptr;
    for (int i = 0; i < FNotasFiscais.Count(); ++i)
        if (FNotasFiscais.Items(i).NumID() == chave) return &FNotasFiscais.Items(i);
    return nullptr;
}

// Raises when the digest the authority returned differs from the invoice's own. Nothing is
// compared when the option is off or the answer has no digest. An invoice without a digest fails
// the comparison, unless SoComDigestDaNota is set, in which case it is let through.
void TNFeServicoDeNotas::ConferirDigest(NotaFiscal& Nota, const QString& digVal, bool SoComDigestDaNota) {
    if (!FPConfiguracoesNFe->Geral().ValidarDigest() || digVal.isEmpty()) return;
    const QString& meu = Nota.NFe().signature.DigestValue;
    if (meu.isEmpty() && SoComDigestDaNota) return;
    // Base64: letter case is part of the value.
    if (digVal != meu)
        throw EZOReNFeException(QStringLiteral("DigestValue do documento ") + Nota.NumID() + QStringLiteral(" não confere."));
}

// Joins the invoice and its protocol into one processed document and stores it as the invoice's
// XMLOriginal. The XML declaration is stripped first because it may stand only at the very start
// of a document, and here the invoice becomes an inner element. If generation fails, XMLOriginal
// keeps its former text.
void TNFeServicoDeNotas::MontarNFeProc(NotaFiscal& Nota, const QString& XMLNFe, const QString& XMLProt,
                                       const QString& Versao) {
    TProcNFe proc;
    ConfigurarOpcoesGerador(proc.Gerador.Opcoes);
    proc.XML_NFe = RemoverDeclaracaoXml(XMLNFe);
    proc.XML_prot = XMLProt;
    proc.Versao = Versao;
    if (proc.GerarXML()) Nota.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
}

// Saves XMLOriginal in up to two places: over the file the invoice already has, if that file
// exists, and under the name computed from the configuration. Call it after MontarNFeProc, or the
// text without the new protocol is what gets written.
void TNFeServicoDeNotas::GravarNotaProcessada(NotaFiscal& Nota) {
    const TArquivosConfNFe& a = FPConfiguracoesNFe->Arquivos();
    if (!a.Salvar() || (a.SalvarApenasNFeProcessadas() && !Nota.Processada())) return;
    QString gravado;
    if (!Nota.NomeArq().isEmpty() && QFile::exists(Nota.NomeArq())) {
        FPNFeOwner->Gravar(Nota.NomeArq(), Nota.XMLOriginal());
        gravado = QFileInfo(Nota.NomeArq()).absoluteFilePath();
    }
    const QString padrao = Nota.CalcularNomeArquivoCompleto();
    // Absolute paths are compared so that a relative and a full spelling of the same file count as
    // one and it is not written twice. If no file existed, gravado is empty and the computed name
    // is always used.
    if (gravado.isEmpty() || QFileInfo(padrao).absoluteFilePath() != gravado) {
        const QString anterior = Nota.NomeArq();
        Nota.GravarXML();
        // The caller's own file name stays the document's name.
        if (!gravado.isEmpty()) Nota.SetNomeArq(anterior);
    }
}

// ---- TNFeRecepcao --------------------------------------------------------------------------------

TNFeRecepcao::TNFeRecepcao(TZOReNFe* AOwner, TNotasFiscais& ANotasFiscais) : TNFeServicoDeNotas(AOwner, ANotasFiscais) {
    TNFeRecepcao::Clear();
}

TNFeRecepcao::~TNFeRecepcao() = default;

// Resets the results of the last call and makes new, empty readers. FSincrono and FZipado are left
// as they are, since they say how to send and are not part of an answer.
void TNFeRecepcao::Clear() {
    TNFeWebService::Clear();
    FPStatus = stNFeRecepcao;
    FPLayout = LayNfeRecepcao;
    FPArqEnv = QStringLiteral("env-lot");
    FPArqResp = QStringLiteral("rec");
    Fversao.clear();
    FTMed = 0;
    FverAplic.clear();
    FcStat = 0;
    FxMotivo.clear();
    FRecibo.clear();
    FdhRecbto = QDateTime();
    FProtocolo.clear();
    FChaveProtocolo.clear();
    FTransmitido = false;
    FRespostaLida = false;
    if (FPConfiguracoesNFe) {
        FTpAmb = FPConfiguracoesNFe->WebServices().Ambiente();
        FcUF = FPConfiguracoesNFe->WebServices().UFCodigo();
    }
    FRetAssincrono = std::make_unique<TretEnvDFe>();
    // Before DefinirURL has run there may be no service version, so the reader starts with "4.00".
    // TratarRespostaSincrona replaces it with one for the version really used.
    FRetSincrono = std::make_unique<TRetConsSitNFe>(FPVersaoServico.isEmpty() ? QStringLiteral("4.00") : FPVersaoServico);
}

// Tells whether the answer is to be read as a synchronous one. Asking for it is not enough: for
// model NF-e below version 3.10 the result is false even with FSincrono set, and the answer is
// then handled as a receipt. Parsing, log text and file names all ask this method, so they agree
// with each other.
bool TNFeRecepcao::SincronoEfetivo() const {
    if (!FSincrono) return false;
    return !(FPConfiguracoesNFe->Geral().ModeloDF() == moNFe && FVersaoDF < ve310);
}

// Checks the batch size before any work: one NFC-e, or up to 50 NF-e, so 50 passes and 51 raises.
// For NFC-e the synchronous mode is forced on whatever the caller chose.
void TNFeRecepcao::IniciarServico() {
    const int n = FNotasFiscais.Count();
    if (FPConfiguracoesNFe->Geral().ModeloDF() == moNFCe) {
        FSincrono = true;
        if (n > 1)
            GerarErro(QStringLiteral("ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: ") +
                      QString::number(n));
    } else if (n > 50) {
        GerarErro(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
                  QString::number(n));
    }
    // The version has to be known before the address step, because DefinirURLDoLote picks the
    // layout with it.
    FVersaoDF = VersaoDoLote();
    TNFeWebService::IniciarServico();
    // Layout 4.00 does away with the SOAP header element. Clearing it after the base step means a
    // name given there does not survive.
    if (FVersaoDF >= ve400) FPHeaderElement.clear();
}

void TNFeRecepcao::DefinirURL() {
    DefinirURLDoLote(LayNfeAutorizacao, LayNfeRecepcao);
    FTpAmb = FPConfiguracoesNFe->WebServices().Ambiente();
}

// Sets service, action and body element according to the layout and version. The two older
// generations always get fixed names with the action equal to the service; for 4.00 the texts read
// by DefinirURL win and only empty ones are filled in. DefinirURL therefore has to run first.
void TNFeRecepcao::DefinirServicoEAction() {
    if (FPLayout == LayNfeRecepcao) {
        FPServico = PrefixoWsdl() + QStringLiteral("NfeRecepcao2");
        FPSoapAction = FPServico;
    } else if (FVersaoDF < ve400) {
        FPServico = PrefixoWsdl() + QStringLiteral("NfeAutorizacao");
        FPSoapAction = FPServico;
    } else {
        if (FPServico.isEmpty()) FPServico = PrefixoWsdl() + QStringLiteral("NFeAutorizacao4");
        // Built on the service text, so the service must be settled first. With nothing configured
        // the action ends in "NFeAutorizacao4/nfeAutorizacaoLote".
        if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/nfeAutorizacaoLote");
    }
    // The suffix goes on after the action is final, giving "nfeAutorizacaoLoteZIP" for 4.00 and
    // "NfeAutorizacaoLoteZip" for the earlier authorisation service. It does not pile up over
    // repeated calls, because the action is emptied or assigned anew each time.
    if (FZipado) {
        FPSoapAction += FVersaoDF < ve400 ? QStringLiteral("LoteZip") : QStringLiteral("ZIP");
        FPBodyElement = QStringLiteral("nfeDadosMsgZip");
    } else {
        FPBodyElement = QStringLiteral("nfeDadosMsg");
    }
}

// Describes the sale to the linked Integrador with data of the first invoice; without an
// Integrador or without invoices it adds nothing to the base step. Amounts are written with a dot
// and two decimals, so 1234.5 becomes "1234.50".
void TNFeRecepcao::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    IZOReIntegrador* i = Integrador();
    if (!i || FNotasFiscais.Count() == 0) return;
    const TNFe& nfe = FNotasFiscais.Items(0).NFe();
    i->DefinirParametro(QStringLiteral("versaoDados"), QString::number(nfe.infNFe.Versao, 'f', 2));
    i->DefinirParametro(QStringLiteral("NumeroNFCe"), Digitos(nfe.infNFe.ID));
    i->DefinirParametro(QStringLiteral("DataHoraNFCeGerado"), nfe.Ide.dEmi.toString(QStringLiteral("yyyyMMddHHmmss")));
    i->DefinirParametro(QStringLiteral("ValorNFCe"), QString::number(nfe.Total.ICMSTot.vNF.ToDouble(), 'f', 2));
    // The second argument is true when the environment code is 2, the test environment
    // (homologação).
    i->SetNomeMetodo(QStringLiteral("NfeAutorizacaoLote12"), FPConfiguracoesNFe->WebServices().AmbienteCodigo() == 2);
}

// Packs the text as gzip and returns it in Base64, the form a zipped batch has inside the SOAP
// body. Everything is compressed in a single deflate call, so the output buffer must be large
// enough from the start.
QString TNFeRecepcao::CompactarLote(const QString& XmlComDeclaracao) {
    const QByteArray dados = XmlComDeclaracao.toUtf8();
    z_stream z{};
    // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own zlib
    // wrapper.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EZOReNFeException(QStringLiteral("Não foi possível compactar o lote"));
    // 255 means "unknown system" in a gzip header, and the zeroed structure leaves out time and
    // file name, so the header does not depend on the platform. deflateSetHeader has to come after
    // deflateInit2 and before the first deflate, and the structure must live until the header has
    // been written.
    gz_header cabecalho{};
    cabecalho.os = 255;
    deflateSetHeader(&z, &cabecalho);
    // deflateBound gives the worst-case size for this input, and the extra 64 bytes are headroom.
    // The buffer is not initialised, so the resize to total_out below is what keeps stray bytes
    // out of the Base64 text.
    QByteArray saida(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(dados.size()))) + 64, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = static_cast<uInt>(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = static_cast<uInt>(saida.size());
    const int r = deflate(&z, Z_FINISH);
    saida.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    // Checked after deflateEnd, so zlib's memory is released before the exception leaves. Any
    // result other than Z_STREAM_END means the output is incomplete.
    if (r != Z_STREAM_END) throw EZOReNFeException(QStringLiteral("Não foi possível compactar o lote"));
    return QString::fromLatin1(saida.toBase64());
}

// Builds the enviNFe text by hand around the signed invoices. Each XMLAssinado is reduced to its
// bare NFe element, since a declaration or an nfeProc wrapper may not stand inside the batch.
void TNFeRecepcao::DefinirDadosMsg() {
    // The indSinc element is written for the authorisation layout, for NFC-e and from version 3.10
    // on; an older NF-e batch goes without it. Its value is the caller's FSincrono, not
    // SincronoEfetivo.
    const bool comIndSinc = FPLayout == LayNfeAutorizacao || FPConfiguracoesNFe->Geral().ModeloDF() == moNFCe ||
                            FVersaoDF >= ve310;
    QString notas;
    for (int i = 0; i < FNotasFiscais.Count(); ++i) notas += NFeNua(FNotasFiscais.Items(i).XMLAssinado());
    FPDadosMsg = QStringLiteral("<enviNFe xmlns=\"") + FPNFeOwner->GetNameSpaceURI() + QStringLiteral("\" versao=\"") +
                 FPVersaoServico + QStringLiteral("\"><idLote>") + Lote() + QStringLiteral("</idLote>") +
                 (comIndSinc ? QStringLiteral("<indSinc>") + (FSincrono ? QStringLiteral("1") : QStringLiteral("0")) +
                                   QStringLiteral("</indSinc>")
                             : QString()) +
                 notas + QStringLiteral("</enviNFe>");
    if (FZipado)
        // The texts here are document texts: their bytes are already the UTF-8 ones.
        FPDadosMsg = CompactarLote(QString::fromUtf8(ZOReLibXml::BytesDocumento(kDeclaracaoUTF8 + FPDadosMsg)));
    // The limit is 500 × 1024 = 512000, and exactly that size still passes. For a zipped batch the
    // Base64 text is what is measured, so a batch too large as plain XML may fit once compressed.
    // The message shows whole kilobytes, 600000 giving 585.
    if (FPDadosMsg.size() > 512000)
        GerarErro(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                  QString::number(FPDadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
    // Dropped before sending, so a call that fails on the way does not show the receipt of an
    // earlier batch.
    FRecibo.clear();
}

void TNFeRecepcao::Transmitir() {
    // Assumed sent until proved otherwise. After a timeout or a broken answer the authority may
    // already hold the batch, so FTransmitido goes back to false in just one case, a connection
    // that was never opened.
    FTransmitido = true;
    try {
        TNFeWebService::Transmitir();
    } catch (...) {
        // No connection was made over the engine's own transport: the batch never left.
        if (!FPDFeOwner->OnTransmit() && !UsaIntegrador() && ConexaoNaoAberta(FPDFeOwner->SSL().InternalErrorCode()))
            FTransmitido = false;
        // Rethrown unchanged; the catch exists only to correct the flag.
        throw;
    }
}

// Reads the answer in one of two ways. The asynchronous one yields a receipt, and its success is
// status 103, batch received, which says nothing yet about the invoices. The synchronous one may
// carry the protocol itself and is left to TratarRespostaSincrona.
bool TNFeRecepcao::TratarResposta() {
    FPRetWS = ExtrairResultado({QStringLiteral("nfeAutorizacaoLoteResult"), QStringLiteral("nfeAutorizacaoResult"),
                                QStringLiteral("nfeAutorizacaoLoteZipResult"), QStringLiteral("nfeResultMsg"),
                                QStringLiteral("nfeResultMsgZip"), QStringLiteral("nfeRecepcaoLote2Result")});
    ExigirRetorno();
    if (!SincronoEfetivo()) {
        FRetAssincrono->XmlRetorno = FPRetWS;
        FRetAssincrono->TamanhoMaximo = FPConfiguracoesNFe->Geral().TamanhoMaximoXml();
        FRetAssincrono->LerXml();
        Fversao = FRetAssincrono->versao;
        FTpAmb = FRetAssincrono->tpAmb;
        FverAplic = FRetAssincrono->verAplic;
        FcStat = FRetAssincrono->cStat;
        FxMotivo = FRetAssincrono->xMotivo;
        FcUF = FRetAssincrono->cUF;
        FdhRecbto = FRetAssincrono->infRec.dhRecbto;
        FTMed = FRetAssincrono->infRec.tMed;
        FPMsg = FxMotivo;
        FRecibo = FRetAssincrono->infRec.nRec;
        // Records that a status could be read at all, whether it means success or rejection.
        FRespostaLida = FcStat > 0;
        return FcStat == 103;
    }
    return TratarRespostaSincrona();
}

// Reads an answer that should already hold the protocol. True needs three things: the batch status
// is 104 (processed), the protocol's own status counts as processed, and the key belongs to an
// invoice of the list. A differing digest raises instead.
bool TNFeRecepcao::TratarRespostaSincrona() {
    QString texto = FPRetWS;
    // The root element is renamed so that the one reader for the key query can take all of these
    // answers. The search ignores letter case, and TrocarSemCaso changes opening and closing tags
    // alike.
    if (texto.contains(QLatin1String("retEnviNFe"), Qt::CaseInsensitive))
        texto = TrocarSemCaso(texto, QStringLiteral("retEnviNFe"), QStringLiteral("retConsSitNFe"));
    else if (texto.contains(QLatin1String("retConsReciNFe"), Qt::CaseInsensitive))
        texto = TrocarSemCaso(texto, QStringLiteral("retConsReciNFe"), QStringLiteral("retConsSitNFe"));
    FRetSincrono = std::make_unique<TRetConsSitNFe>(FPVersaoServico);
    TRetConsSitNFe& r = *FRetSincrono;
    r.XmlRetorno = texto;
    r.TamanhoMaximo = FPConfiguracoesNFe->Geral().TamanhoMaximoXml();
    r.LerXml();
    Fversao = r.versao;
    FTpAmb = r.tpAmb;
    FverAplic = r.verAplic;
    FdhRecbto = r.dhRecbto;
    FcUF = r.cUF;
    FRecibo = r.nRec;
    if (FRecibo.isEmpty() && r.cStat == 103) {
        // A receipt instead of a protocol: its number is in infRec.
        TretEnvDFe recibo;
        // Read from FPRetWS and not from texto, whose root has been renamed by now.
        recibo.XmlRetorno = FPRetWS;
        recibo.TamanhoMaximo = r.TamanhoMaximo;
        if (recibo.LerXml()) FRecibo = recibo.infRec.nRec;
    }
    // The protocol's status and reason outrank those of the batch. A batch with 104 whose invoice
    // was authorised with 100 reports 100; a batch refused as a whole has no protocol and reports
    // its own status.
    FcStat = r.protNFe.cStat > 0 ? r.protNFe.cStat : r.cStat;
    FxMotivo = !r.protNFe.xMotivo.isEmpty() ? r.protNFe.xMotivo : r.xMotivo;
    FPMsg = FxMotivo;
    FRespostaLida = r.cStat > 0;
    // Tests r.cStat because FcStat may already hold the protocol's status at this point.
    if (r.cStat != 104 || !TZOReNFe::CstatProcessado(r.protNFe.cStat)) return false;

    FProtocolo = r.protNFe.nProt;
    FChaveProtocolo = Digitos(r.protNFe.chDFe);
    NotaFiscal* nota = NotaDaChave(r.protNFe.chDFe);
    if (!nota) {
        // An authorisation nobody here can record is no success: the document must be
        // settled by the protocol query of its key.
        FPMsg = QStringLiteral("Protocolo ") + FProtocolo + QStringLiteral(" da chave ") + FChaveProtocolo +
                QStringLiteral(" não corresponde a nenhuma nota do lote.");
        return false;
    }
    // Checked before procNFe is touched, so an answer for other content leaves the invoice as it
    // was.
    ConferirDigest(*nota, r.protNFe.digVal);
    TProcNFe& p = nota->NFe().procNFe;
    p.cStat = r.protNFe.cStat;
    p.chNFe = r.protNFe.chDFe;
    p.dhRecbto = r.protNFe.dhRecbto;
    p.nProt = r.protNFe.nProt;
    p.digVal = r.protNFe.digVal;
    p.xMotivo = r.protNFe.xMotivo;
    p.cMsg = r.protNFe.cMsg;
    p.xMsg = r.protNFe.xMsg;
    p.tpAmb = r.tpAmb;
    p.verAplic = r.verAplic;
    p.XML_prot = r.XMLprotNFe;
    // The protocol is joined to the signed XML that was sent, and the result is saved right after.
    // Swapping the two calls would save the text without the protocol.
    MontarNFeProc(*nota, nota->XMLAssinado(), r.XMLprotNFe, FPVersaoServico);
    GravarNotaProcessada(*nota);
    return true;
}

QString TNFeRecepcao::MontarMsgLog() {
    // Concatenated, not formatted: the answer's texts may hold "%" themselves.
    QString t = QStringLiteral("Versão Layout: ") + Fversao + QStringLiteral(" \r\nAmbiente: ") + TipoAmbienteToStr(FTpAmb) +
                QStringLiteral(" \r\nVersão Aplicativo: ") + FverAplic + QStringLiteral(" \r\nStatus Código: ") +
                QString::number(FcStat) + QStringLiteral(" \r\nStatus Descrição: ") + FxMotivo + QStringLiteral(" \r\nUF: ") +
                CodigoUFToSiglaUF(FcUF) + QStringLiteral(" \r\n");
    if (SincronoEfetivo())
        return t + QStringLiteral("dhRecbto: ") + DataHoraLog(FdhRecbto) + QStringLiteral(" \r\nchNFe: ") +
               (FRetSincrono ? FRetSincrono->chNfe : QString()) + QStringLiteral(" \r\n");
    return t + QStringLiteral("Recibo: ") + FRecibo + QStringLiteral(" \r\nRecebimento: ") + DataHoraLog(FdhRecbto) +
           QStringLiteral(" \r\nTempo Médio: ") + QString::number(FTMed) + QStringLiteral(" \r\n");
}

// Also chooses the ending for the response file, so calling it has a side effect on FPArqResp. In
// synchronous mode a known receipt gives the receipt number with "pro-rec", otherwise the batch
// number with "pro-lot"; in asynchronous mode the "rec" from Clear stays.
QString TNFeRecepcao::PrefixoArquivo() {
    if (!SincronoEfetivo()) return Lote();
    if (!Recibo().isEmpty()) {
        FPArqResp = QStringLiteral("pro-rec");
        return Recibo();
    }
    FPArqResp = QStringLiteral("pro-lot");
    return Lote();
}

// ---- receipt query -------------------------------------------------------------------------------

TNFeConsultaRecibo::TNFeConsultaRecibo(TZOReNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeServicoDeNotas(AOwner, ANotasFiscais), FNFeRetorno(std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"))) {}

// Puts an empty reader in place of the last one, so the log text can read the receipt number from
// FNFeRetorno at any moment.
void TNFeConsultaRecibo::Clear() {
    TNFeWebService::Clear();
    FPLayout = LayNfeRetRecepcao;
    FPArqEnv = QStringLiteral("ped-rec");
    FPArqResp = QStringLiteral("pro-rec");
    FverAplic.clear();
    FcStat = 0;
    FxMotivo.clear();
    Fversao.clear();
    FxMsg.clear();
    FcMsg = 0;
    if (FPConfiguracoesNFe) {
        FTpAmb = FPConfiguracoesNFe->WebServices().Ambiente();
        FcUF = FPConfiguracoesNFe->WebServices().UFCodigo();
    }
    FNFeRetorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
}

void TNFeConsultaRecibo::IniciarServico() {
    FVersaoDF = VersaoDoLote();
    TNFeWebService::IniciarServico();
    if (FVersaoDF >= ve400) FPHeaderElement.clear();
}

// Uses the invoices of the batch for the choice, so the query goes to the same generation of
// service that the sending would use.
void TNFeConsultaRecibo::DefinirURL() { DefinirURLDoLote(LayNfeRetAutorizacao, LayNfeRetRecepcao); }

// Pairs with the sending service: the layout chosen by DefinirURL selects the old or the new query
// service, and for 4.00 texts already read from the parameters are kept.
void TNFeConsultaRecibo::DefinirServicoEAction() {
    if (FPLayout == LayNfeRetRecepcao) {
        FPServico = PrefixoWsdl() + QStringLiteral("NfeRetRecepcao2");
        FPSoapAction = FPServico;
    } else if (FVersaoDF < ve400) {
        FPServico = PrefixoWsdl() + QStringLiteral("NfeRetAutorizacao");
        FPSoapAction = FPServico;
    } else {
        if (FPServico.isEmpty()) FPServico = PrefixoWsdl() + QStringLiteral("NFeRetAutorizacao4");
        if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/nfeRetAutorizacaoLote");
    }
}

void TNFeConsultaRecibo::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeRetAutorizacaoLote12"));
}

void TNFeConsultaRecibo::DefinirDadosMsg() {
    TConsReciDFe cons(FPVersaoServico, QStringLiteral("xmlns=\"") + FPNFeOwner->GetNameSpaceURI() + QLatin1Char('"'),
                      QStringLiteral("NFe"));
    ConfigurarOpcoesGerador(cons.Gerador.Opcoes);
    cons.tpAmb = FTpAmb;
    cons.nRec = Recibo();
    cons.GerarXML();
    FPDadosMsg = cons.Gerador.ArquivoFormatoXML;
}

// Parses the answer and copies its header fields; it leaves the invoices alone. The result is
// always true, so the derived services judge success by FcStat.
bool TNFeConsultaRecibo::LerResposta() {
    FPRetWS = ExtrairResultado({QStringLiteral("nfeRetAutorizacaoResult"), QStringLiteral("nfeRetAutorizacaoLoteResult"),
                                QStringLiteral("nfeResultMsg"), QStringLiteral("nfeRetRecepcao2Result")});
    ExigirRetorno();
    // A new reader for each answer, so protocols from an earlier try cannot mix with those of this
    // one.
    FNFeRetorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
    FNFeRetorno->Leitor.Arquivo = DecodificarResposta(FPRetWS);
    FNFeRetorno->TamanhoMaximo = FPConfiguracoesNFe->Geral().TamanhoMaximoXml();
    FNFeRetorno->LerXML();
    Fversao = FNFeRetorno->versao;
    FTpAmb = FNFeRetorno->tpAmb;
    FverAplic = FNFeRetorno->verAplic;
    FcStat = FNFeRetorno->cStat;
    FcUF = FNFeRetorno->cUF;
    FxMotivo = FNFeRetorno->xMotivo;
    FcMsg = FNFeRetorno->cMsg;
    FxMsg = FNFeRetorno->xMsg;
    FPMsg = FxMotivo;
    return true;
}

QString TNFeConsultaRecibo::MontarMsgLogRecibo(bool ComMensagem) {
    QString t = QStringLiteral("Versão Layout: ") + Fversao + QStringLiteral(" \r\nAmbiente: ") + TipoAmbienteToStr(FTpAmb) +
                QStringLiteral(" \r\nVersão Aplicativo: ") + FverAplic + QStringLiteral(" \r\nRecibo: ") +
                FNFeRetorno->nRec + QStringLiteral(" \r\nStatus Código: ") + QString::number(FcStat) +
                QStringLiteral(" \r\nStatus Descrição: ") + FxMotivo + QStringLiteral(" \r\nUF: ") + CodigoUFToSiglaUF(FcUF) +
                QStringLiteral(" \r\n");
    if (ComMensagem)
        t += QStringLiteral("cMsg: ") + QString::number(FcMsg) + QStringLiteral(" \r\nxMsg: ") + FxMsg +
             QStringLiteral(" \r\n");
    return t;
}

TNFeRetRecepcao::TNFeRetRecepcao(TZOReNFe* AOwner, TNotasFiscais& ANotasFiscais) : TNFeConsultaRecibo(AOwner, ANotasFiscais) {
    TNFeRetRecepcao::Clear();
}

void TNFeRetRecepcao::Clear() {
    // Each try starts from clean protocol fields of the documents the last answer named.
    if (FNFeRetorno)
        for (int k = 0; k < FNFeRetorno->ProtDFe.Count(); ++k)
            if (NotaFiscal* n = NotaDaChave(FNFeRetorno->ProtDFe[k].chDFe)) {
                TProcNFe& p = n->NFe().procNFe;
                p.verAplic.clear();
                p.chNFe.clear();
                p.dhRecbto = QDateTime();
                p.nProt.clear();
                p.digVal.clear();
                p.cStat = 0;
                p.xMotivo.clear();
                p.cMsg = 0;
                p.xMsg.clear();
            }
    // Has to come after the loop above, because it replaces FNFeRetorno and with it the list of
    // protocols that names the invoices to reset.
    TNFeConsultaRecibo::Clear();
    FPStatus = stNFeRetRecepcao;
}

// True here means "ask again": status 105 says the batch is still being processed. Executar uses
// the result as its loop condition and not as success.
bool TNFeRetRecepcao::TratarResposta() {
    LerResposta();
    return FcStat == 105;
}

// The loop keeps the status until its last try.
void TNFeRetRecepcao::EncerrarServico() { RestaurarTransporte(); }

// Waits, queries, and repeats while the batch is in process. Tentativas counts the repeats after
// the first query, so a setting of 5 allows up to six queries. Success is judged only after the
// loop, by TratarLoteProcessado.
bool TNFeRetRecepcao::Executar() {
    FPNFeOwner->SetStatus(stNFeRetRecepcao);
    bool emProcessamento = false;
    try {
        const TWebServicesConf& ws = FPConfiguracoesNFe->WebServices();
        Clock::Sleep(static_cast<int>(ws.AguardarConsultaRet()));
        // Never less than one second between tries: a setting of 300 becomes 1000 milliseconds.
        const int intervalo = qMax(1000, static_cast<int>(ws.IntervaloTentativas()));
        int tentativas = 0;
        emProcessamento = TNFeWebService::Executar();
        while (emProcessamento && ws.Tentativas() > tentativas) {
            ++tentativas;
            Clock::Sleep(intervalo);
            emProcessamento = TNFeWebService::Executar();
        }
    } catch (...) {
        // The component must not stay marked as busy when a query raises, so the status is reset
        // before the exception goes on.
        FPNFeOwner->SetStatus(stIdle);
        throw;
    }
    FPNFeOwner->SetStatus(stIdle);
    // Any status but 104 ends here, including 105 when the tries have run out. The invoices are
    // then left untouched, and FcStat and FPMsg tell why.
    if (FcStat != 104) return false;
    return TratarLoteProcessado();
}

// Settles the batch in two passes. The first goes over the protocols and fills the invoices they
// name; the second goes over the invoices, so that one without any protocol is reported too. The
// result is true as soon as one invoice is confirmed, even if others were refused, so the caller
// has to look at each invoice's status.
bool TNFeRetRecepcao::TratarLoteProcessado() {
    TProtDFeCollection& prots = FNFeRetorno->ProtDFe;
    if (prots.Count() > 0) {
        FPMsg = prots[0].xMotivo;
        FxMotivo = prots[0].xMotivo;
    }
    for (int k = 0; k < prots.Count(); ++k) {
        const TProtDFeCollectionItem& prot = prots[k];
        NotaFiscal* nota = NotaDaChave(prot.chDFe);
        // A protocol for a document that is not in the list is skipped without an error.
        if (!nota) continue;
        ConferirDigest(*nota, prot.digVal);
        TProcNFe& p = nota->NFe().procNFe;
        p.tpAmb = prot.tpAmb;
        p.verAplic = prot.verAplic;
        p.chNFe = prot.chDFe;
        p.dhRecbto = prot.dhRecbto;
        p.nProt = prot.nProt;
        p.digVal = prot.digVal;
        p.cStat = prot.cStat;
        p.xMotivo = prot.xMotivo;
        p.cMsg = prot.cMSg;
        p.xMsg = prot.xMsg;
        p.XML_prot = prot.XMLprotDFe;
        // A refused invoice keeps its status and reason in procNFe, but gets no processed document
        // and is not saved here.
        if (TZOReNFe::CstatProcessado(prot.cStat)) {
            MontarNFeProc(*nota, nota->XMLAssinado(), prot.XMLprotDFe, FPVersaoServico);
            GravarNotaProcessada(*nota);
        }
    }
    bool algumaConfirmada = false;
    QString naoConfirmadas;
    for (int i = 0; i < FNotasFiscais.Count(); ++i) {
        NotaFiscal& n = FNotasFiscais.Items(i);
        if (TZOReNFe::CstatConfirmada(n.NFe().procNFe.cStat)) {
            algumaConfirmada = true;
            continue;
        }
        // One line for each invoice, number, status and reason, as in "12->539-" followed by the
        // reason. Together these lines replace the first protocol's reason as the message.
        naoConfirmadas += QString::number(n.NFe().Ide.nNF) + QStringLiteral("->") +
                          QString::number(n.NFe().procNFe.cStat) + QStringLiteral("-") + n.NFe().procNFe.xMotivo + kCRLF;
    }
    if (!naoConfirmadas.isEmpty()) FPMsg = QStringLiteral("Nota(s) não confirmadas:") + kCRLF + naoConfirmadas;
    // From here on FcStat holds the first protocol's status instead of the 104 of the batch. It is
    // set last because the checks before this rely on the batch status.
    if (prots.Count() > 0) {
        FChaveNFe = prots[0].chDFe;
        FProtocolo = prots[0].nProt;
        FcStat = prots[0].cStat;
    }
    return algumaConfirmada;
}

QString TNFeRetRecepcao::MontarMsgLog() { return MontarMsgLogRecibo(true); }

QString TNFeRetRecepcao::PrefixoArquivo() { return Recibo(); }

TNFeRecibo::TNFeRecibo(TZOReNFe* AOwner, TNotasFiscais& ANotasFiscais) : TNFeConsultaRecibo(AOwner, ANotasFiscais) {
    TNFeRecibo::Clear();
}

void TNFeRecibo::Clear() {
    TNFeConsultaRecibo::Clear();
    FPStatus = stNFeRecibo;
}

// A single query without a loop: 104, batch processed, is the only success. The protocols stay in
// FNFeRetorno for the caller, and no invoice is changed or saved.
bool TNFeRecibo::TratarResposta() {
    LerResposta();
    return FcStat == 104;
}

QString TNFeRecibo::MontarMsgLog() { return MontarMsgLogRecibo(false); }

// ---- TNFeConsulta --------------------------------------------------------------------------------

TNFeConsulta::TNFeConsulta(TZOReNFe* AOwner, TNotasFiscais& ANotasFiscais) : TNFeServicoDeNotas(AOwner, ANotasFiscais) {
    TNFeConsulta::Clear();
}

TNFeConsulta::~TNFeConsulta() = default;

// Clears the last answer but leaves FNFeChave, the key to ask for, in place.
void TNFeConsulta::Clear() {
    TNFeWebService::Clear();
    FPStatus = stNFeConsulta;
    FPLayout = LayNfeConsulta;
    FPArqEnv = QStringLiteral("ped-sit");
    FPArqResp = QStringLiteral("sit");
    FverAplic.clear();
    FcStat = 0;
    FXMotivo.clear();
    FProtocolo.clear();
    FDhRecbto = QDateTime();
    Fversao.clear();
    FRetNFeDFe.clear();
    if (FPConfiguracoesNFe) {
        FTpAmb = FPConfiguracoesNFe->WebServices().Ambiente();
        FcUF = FPConfiguracoesNFe->WebServices().UFCodigo();
    }
    FprotNFe = std::make_unique<TProcNFe>();
    FretCancNFe = std::make_unique<TRetCancNFe>();
    FprocEventoNFe = std::make_unique<TRetEventoNFeCollection>();
}

// Keeps only the digits, so "NFe" followed by the key is accepted. A key that fails ValidarChave
// raises before the assignment, and the former key stays.
void TNFeConsulta::SetNFeChave(const QString& v) {
    if (v == FNFeChave) return;
    const QString chave = Digitos(v);
    if (!ValidarChave(chave)) throw EZOReNFeException(QStringLiteral("Chave \"") + v + QStringLiteral("\" inválida."));
    FNFeChave = chave;
}

// Model and state come out of the key itself, so documents of another state or model than the
// configured one are asked for at the right address. The version still comes from the
// configuration.
void TNFeConsulta::DefinirURL() {
    FPVersaoServico.clear();
    FPURL.clear();
    FPServico.clear();
    FPSoapAction.clear();
    TConfiguracoesNFe& c = *FPConfiguracoesNFe;
    const TpcnModeloDF modelo = ModeloDeChave(FNFeChave);
    FcUF = ExtrairUFChaveAcesso(FNFeChave);
    double versao = VersaoDFToDbl(c.Geral().VersaoDF());
    // A loaded invoice decides the environment, and the configuration does so only for an empty
    // list. FTpAmb goes both into the address lookup and into the request, which keeps the two in
    // agreement.
    FTpAmb = FNotasFiscais.Count() > 0 ? FNotasFiscais.Items(0).NFe().Ide.tpAmb : c.WebServices().Ambiente();
    const QString secao = SecaoDoEstado(c, FcUF);
    FPNFeOwner->LerServicoDeParams(ModeloDFToPrefixo(modelo), secao, FTpAmb, LayOutToServico(LayNfeConsulta), versao,
                                   FPURL, FPServico, FPSoapAction);
    FPVersaoServico = QString::number(versao, 'f', 2);
}

void TNFeConsulta::DefinirServicoEAction() {
    const TGeralConfNFe& g = FPConfiguracoesNFe->Geral();
    if (g.VersaoDF() >= ve400) {
        if (FPServico.isEmpty()) FPServico = PrefixoWsdl() + QStringLiteral("NFeConsultaProtocolo4");
        if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/nfeConsultaNF");
    } else if (FPConfiguracoesNFe->WebServices().UFCodigo() == 29 && g.ModeloDF() == moNFe && g.VersaoDF() == ve310 &&
               g.FormaEmissao() == teNormal) {
        FPServico = PrefixoWsdl() + QStringLiteral("NfeConsulta");
        FPSoapAction = FPServico;
    } else {
        FPServico = PrefixoWsdl() + QStringLiteral("NfeConsulta2");
        FPSoapAction = FPServico;
    }
}

// The state comes from the key, to match the address chosen in DefinirURL.
QString TNFeConsulta::MontarUFSoap() {
    return QStringLiteral("<cUF>") + QString::number(ExtrairUFChaveAcesso(FNFeChave)) + QStringLiteral("</cUF>");
}

void TNFeConsulta::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeConsulta2Soap12"));
}

void TNFeConsulta::DefinirDadosMsg() {
    TConsSitNFe cons;
    cons.tpAmb = FTpAmb;
    cons.chNFe = FNFeChave;
    cons.Versao = FPVersaoServico;
    FPDadosMsg = cons.GerarXML();
}

namespace {

// The events part of an answer: from the first "<procEventoNFe" up to "</retConsSitNFe", and
// the first version attribute in it.
QString ParteDosEventos(const QString& retWS, QString& versao) {
    const qsizetype ini = retWS.indexOf(QLatin1String("<procEventoNFe"));
    if (ini < 0) return QString();
    // An answer without this closing tag is taken to its end.
    qsizetype fim = retWS.indexOf(QLatin1String("</retConsSitNFe"), ini);
    if (fim < 0) fim = retWS.size();
    const QString parte = retWS.mid(ini, fim - ini);
    const qsizetype v = parte.indexOf(QLatin1String("versao=\""));
    // The 8 is the length of versao=" and the length runs to the next quote. In <procEventoNFe
    // versao="1.00"> v is 15 and the quote is at 27, so 27 - 15 - 8 = 4 characters, "1.00", are
    // taken.
    versao = v < 0 ? QString() : parte.mid(v + 8, parte.indexOf(QLatin1Char('"'), v + 8) - v - 8);
    return parte;
}

// Trimmed content of the first element with this exact tag. A tag with attributes or a prefix is
// not found; a missing or unclosed one gives an empty text.
QString Valor(const QString& xml, const QString& tag) {
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    if (i < 0) return QString();
    const qsizetype j = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), i);
    return j < 0 ? QString() : xml.mid(i + abre.size(), j - i - abre.size()).trimmed();
}

}  // namespace

// Parses into a local reader, copies what callers may ask for into the fields, then updates the
// loaded invoice or saves the events. Protocol, date and message follow a precedence: a
// cancellation event over an old-style cancellation answer, and either over the authorisation
// protocol. A cancelled document counts as a successful query.
bool TNFeConsulta::TratarResposta() {
    FPRetWS = ExtrairResultado({QStringLiteral("NfeConsultaNF2Result"), QStringLiteral("NfeConsultaNFResult"),
                                QStringLiteral("nfeResultMsg")});
    ExigirRetorno();
    TRetConsSitNFe ret(FPVersaoServico);
    ret.XmlRetorno = FPRetWS;
    ret.TamanhoMaximo = FPConfiguracoesNFe->Geral().TamanhoMaximoXml();
    ret.LerXml();
    Fversao = ret.versao;
    FTpAmb = ret.tpAmb;
    FverAplic = ret.verAplic;
    FcStat = ret.cStat;
    FXMotivo = ret.xMotivo;
    FcUF = ret.cUF;
    FPMsg = FXMotivo;

    bool protocoloDefinido = false;
    if (ret.retCancNFe.cStat > 0) {
        *FretCancNFe = ret.retCancNFe;
        FProtocolo = ret.retCancNFe.nProt;
        FDhRecbto = ret.retCancNFe.dhRecbto;
        FPMsg = ret.xMotivo;
        protocoloDefinido = true;
    }

    TProcNFe& p = *FprotNFe;
    p.PathNFe = ret.protNFe.PathDFe;
    p.PathRetConsReciNFe = ret.protNFe.PathRetConsReciDFe;
    p.PathRetConsSitNFe = ret.protNFe.PathRetConsSitDFe;
    p.tpAmb = ret.protNFe.tpAmb;
    p.verAplic = ret.protNFe.verAplic;
    p.chNFe = ret.protNFe.chDFe;
    p.dhRecbto = ret.protNFe.dhRecbto;
    p.nProt = ret.protNFe.nProt;
    p.digVal = ret.protNFe.digVal;
    p.cStat = ret.protNFe.cStat;
    p.xMotivo = ret.protNFe.xMotivo;
    p.cMsg = ret.protNFe.cMsg;
    p.xMsg = ret.protNFe.xMsg;
    p.Versao = Fversao;

    if (ret.procEventoNFe && ret.procEventoNFe->Count() > 0) {
        // Each event is parsed again from its own XML into a collection this object owns, because
        // ret and its events end with this method.
        FprocEventoNFe = std::make_unique<TRetEventoNFeCollection>();
        for (int k = 0; k < ret.procEventoNFe->Count(); ++k) {
            TRetEventoNFe& origem = (*ret.procEventoNFe)[k].RetEventoNFe();
            TRetEventoNFe& copia = FprocEventoNFe->New().RetEventoNFe();
            copia.XmlRetorno = origem.XmlRetorno;
            copia.TamanhoMaximo = origem.TamanhoMaximo;
            copia.LerXml();
            copia.XML = origem.XML;
            for (int j = 0; j < copia.retEvento.Count(); ++j) {
                const TRetInfEvento& r = copia.retEvento[j].RetInfEvento;
                // No break on purpose of the result: if several cancellation events are present,
                // the last one read supplies the protocol.
                if (r.tpEvento == teCancelamento || r.tpEvento == teCancSubst) {
                    FProtocolo = r.nProt;
                    FDhRecbto = r.dhRegEvento;
                    FPMsg = r.xMotivo;
                    protocoloDefinido = true;
                }
            }
        }
    }

    // The authorisation protocol serves only when no cancellation was found; otherwise it would
    // hide the cancellation's number and date.
    if (!protocoloDefinido && !ret.protNFe.nProt.isEmpty()) {
        FProtocolo = ret.protNFe.nProt;
        FDhRecbto = ret.protNFe.dhRecbto;
        FPMsg = ret.protNFe.xMotivo;
    }

    const bool cancelada = TZOReNFe::CstatCancelada(FcStat);
    const bool resultado = TZOReNFe::CstatProcessado(FcStat) || cancelada;
    if (!resultado) return false;

    QString versaoEventos;
    const QString eventos = ParteDosEventos(FPRetWS, versaoEventos);
    if (FNotasFiscais.Count() > 0) {
        NotaFiscal* nota = NotaDaChave(FNFeChave);
        // The query itself still succeeded, so a key that belongs to none of the loaded invoices
        // returns true and changes nothing.
        if (!nota) return resultado;
        AtualizarNota(*nota, ret, cancelada);
    } else if (FExtrairEventos && FPConfiguracoesNFe->Arquivos().SalvarEvento() && !eventos.isEmpty()) {
        SalvarEventos(eventos, versaoEventos);
    }
    return resultado;
}

// Brings the invoice in line with the answer. It relies on FcStat, FProtocolo and FDhRecbto as
// TratarResposta left them, so it must run after that precedence has been settled.
void TNFeConsulta::AtualizarNota(NotaFiscal& Nota, const TRetConsSitNFe& ret, bool Cancelada) {
    TGeralConfNFe& g = FPConfiguracoesNFe->Geral();
    // The later tests override the earlier ones. A cancelled document with AtualizarXMLCancelado
    // off is first excluded, but if the answer carries a protocol with a processed status it is
    // updated after all, with that authorisation protocol.
    bool atualizar = !ret.XMLprotNFe.isEmpty();
    if (Cancelada && !g.AtualizarXMLCancelado()) atualizar = false;
    if (TZOReNFe::CstatProcessado(ret.protNFe.cStat)) atualizar = true;

    // The last argument lets an invoice without its own digest through, unlike the check after
    // sending.
    ConferirDigest(Nota, ret.protNFe.digVal, true);

    TProcNFe& p = Nota.NFe().procNFe;
    // The status is recorded even when nothing else is updated; the second branch below replaces
    // it with the protocol's own.
    p.cStat = FcStat;
    if (atualizar) {
        // For a cancellation the invoice takes the cancellation's protocol, date and reason, and
        // its XML is generated again. Otherwise the authorisation protocol is copied and joined to
        // the existing XML.
        if (Cancelada && g.AtualizarXMLCancelado()) {
            p.tpAmb = FTpAmb;
            p.verAplic = FverAplic;
            p.chNFe = FNFeChave;
            p.cStat = FcStat;
            p.xMotivo = FXMotivo;
            p.dhRecbto = FDhRecbto;
            p.nProt = FProtocolo;
            p.digVal = ret.protNFe.digVal;
            p.Versao = Fversao;
            Nota.GerarXML();
        } else {
            p.tpAmb = ret.protNFe.tpAmb;
            p.verAplic = ret.protNFe.verAplic;
            p.chNFe = ret.protNFe.chDFe;
            p.dhRecbto = ret.protNFe.dhRecbto;
            p.nProt = ret.protNFe.nProt;
            p.digVal = ret.protNFe.digVal;
            p.cStat = ret.protNFe.cStat;
            p.xMotivo = ret.protNFe.xMotivo;
            p.cMsg = ret.protNFe.cMsg;
            p.xMsg = ret.protNFe.xMsg;
            p.Versao = Fversao;
            QString prot = ret.XMLprotNFe;
            prot.replace(QLatin1Char('\''), QLatin1Char('"'));
            MontarNFeProc(Nota, Nota.XMLOriginal(), prot, Fversao.isEmpty() ? FPVersaoServico : Fversao);
        }
    }

    QString versaoEventos;
    const QString eventos = ParteDosEventos(FPRetWS, versaoEventos);
    FRetNFeDFe.clear();
    if (!eventos.isEmpty()) {
        // Taken after the update above, so the combined text holds the new protocol. Without an
        // nfeProc wrapper the procNFe part stays empty.
        const QString& xml = Nota.XMLOriginal();
        const qsizetype ini = xml.indexOf(QLatin1String("<nfeProc"));
        QString conteudo;
        if (ini >= 0) {
            // When no ">" is found, indexOf gives -1 and abre becomes 0, which the test abre > 0
            // below rejects.
            const qsizetype abre = xml.indexOf(QLatin1Char('>'), ini) + 1;
            const qsizetype fim = xml.indexOf(QLatin1String("</nfeProc>"), abre);
            if (abre > 0 && fim > abre) conteudo = xml.mid(abre, fim - abre);
        }
        FRetNFeDFe = kDeclaracaoUTF8 + QStringLiteral("<NFeDFe><procNFe versao=\"") + Fversao + QStringLiteral("\">") +
                     conteudo + QStringLiteral("</procNFe>") + eventos + QStringLiteral("</NFeDFe>");
    }

    TArquivosConfNFe& a = FPConfiguracoesNFe->Arquivos();
    if (!a.Salvar() || !atualizar) return;
    const TNFe& nfe = Nota.NFe();
    // The folder follows the issue date or today's date, according to EmissaoPathNFe.
    const QString pasta = a.GetPathNFe(a.EmissaoPathNFe() ? nfe.Ide.dEmi : Clock::Now(), nfe.Emit.CNPJCPF, nfe.Emit.IE,
                                       nfe.Ide.modelo);
    if (!FRetNFeDFe.isEmpty()) FPNFeOwner->Gravar(FNFeChave + QStringLiteral("-NFeDFe.xml"), FRetNFeDFe, pasta);
    GravarNotaProcessada(Nota);
    if (FExtrairEventos && !eventos.isEmpty()) SalvarEventos(eventos, versaoEventos);
}

// Cuts the text into single events and saves each as a document of its own. The opening tag is
// written anew with version and namespace, so the file does not depend on declarations in the
// answer around it. An event without its closing tag ends the loop.
void TNFeConsulta::SalvarEventos(const QString& Eventos, const QString& VersaoEvento) {
    TArquivosConfNFe& a = FPConfiguracoesNFe->Arquivos();
    QString resto = Eventos;
    const QString fecha = QStringLiteral("</procEventoNFe>");
    for (;;) {
        const qsizetype ini = resto.indexOf(QLatin1String("<procEventoNFe"));
        if (ini < 0) break;
        const qsizetype fim = resto.indexOf(fecha, ini);
        if (fim < 0) break;
        const QString evento = resto.mid(ini, fim + fecha.size() - ini);
        resto = resto.mid(fim + fecha.size());
        const qsizetype abre = evento.indexOf(QLatin1Char('>')) + 1;
        const QString conteudo = evento.mid(abre, evento.size() - fecha.size() - abre);
        const QString doc = QStringLiteral("<procEventoNFe versao=\"") + VersaoEvento + QStringLiteral("\" xmlns=\"") +
                            FPNFeOwner->GetNameSpaceURI() + QStringLiteral("\">") + conteudo + fecha;
        // The event's Id without its "ID": type, key and sequence, 52 digits; nothing else
        // from the answer goes into a file name.
        QString prefixo;
        const qsizetype id = evento.indexOf(QLatin1String("Id="));
        // The 6 skips Id="ID. What follows is 6 digits of type, 44 of key and 2 of sequence, 52 in
        // all.
        if (id >= 0) prefixo = evento.mid(id + 6, 52);
        // Anything other than exactly 52 digits is replaced by the current time, so the name holds
        // only digits in either case.
        if (prefixo.size() != 52 || Digitos(prefixo) != prefixo)
            prefixo = Clock::Now().toString(QStringLiteral("yyyyMMddHHmmss"));
        bool ok = false;
        const TZOReTipoEvento tipo = StrToTipoEvento(ok, Valor(evento, QStringLiteral("tpEvento")));
        // The first ten characters are the date, so time and offset play no part. A missing or
        // malformed value gives an invalid QDateTime.
        const QDateTime data = QDateTime::fromString(Valor(evento, QStringLiteral("dhEvento")).left(10), QStringLiteral("yyyy-MM-dd"));
        QString dono = Valor(evento, QStringLiteral("CNPJ"));
        if (dono.isEmpty()) dono = Valor(evento, QStringLiteral("CPF"));
        // Tested here as well because AtualizarNota calls this method without looking at
        // SalvarEvento.
        if (a.SalvarEvento())
            FPNFeOwner->Gravar(prefixo + QStringLiteral("-procEventoNFe.xml"), doc,
                               a.GetPathEvento(tipo, Digitos(dono), QString(), data));
    }
}

QString TNFeConsulta::MontarMsgLog() {
    return QStringLiteral("Versão Layout: ") + Fversao + QStringLiteral(" \r\nIdentificador: ") + FNFeChave +
           QStringLiteral(" \r\nAmbiente: ") + TipoAmbienteToStr(FTpAmb) + QStringLiteral(" \r\nVersão Aplicativo: ") +
           FverAplic + QStringLiteral(" \r\nStatus Código: ") + QString::number(FcStat) +
           QStringLiteral(" \r\nStatus Descrição: ") + FXMotivo + QStringLiteral(" \r\nUF: ") + CodigoUFToSiglaUF(FcUF) +
           QStringLiteral(" \r\nChave Acesso: ") + FNFeChave + QStringLiteral(" \r\nRecebimento: ") + DataHoraLog(FDhRecbto) +
           QStringLiteral(" \r\nProtocolo: ") + FProtocolo + QStringLiteral(" \r\nDigest Value: ") + FprotNFe->digVal +
           QStringLiteral(" \r\n");
}

QString TNFeConsulta::PrefixoArquivo() { return FNFeChave.trimmed(); }

}  // namespace zunfo
