/*
 * Holds a list of NF-e and NFC-e notes and carries them from fields or XML text through writing,
 * signing, validation, saving, mailing and printing. Gerar turns the TNFe fields into text and
 * LerXML turns text into fields; both leave the text in FXMLOriginal, and SetXMLOriginal keeps
 * FXMLAssinado in step with it. Assinar works on the writer's libxml2 tree when it can and on the
 * text otherwise, and keeps the signed tree for Validar, which uses it while its text is still the
 * one held. Validation and signature checks work on held text and do not generate it, so a note
 * must be generated, signed or loaded first. The list forwards its calls to the notes in order,
 * and the notes reach configuration, signer and printer through the list's component.
 */
#include "fiscal/nfe/uNotasFiscais.h"

#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/uNFeFuso.h"
#include "fiscal/nfe/uNFeValidarRegras.h"
#include "fiscal/nfe/uNFeXmlReader.h"
#include "fiscal/nfe/uNFeXmlWriter.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <libxml/tree.h>

namespace zunfo {

namespace {

const QString kDeclaracaoUTF8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
const QString kCRLF = QStringLiteral("\r\n");

// The text between the first <tag> and </tag> of a signature block.
QString ValorDaTag(const QString& xml, const QString& tag) {
    // Matches a start tag without attributes or prefix. A missing start or end tag gives a null
    // string. The end is searched for after the start tag, and the value is trimmed:
    // "<DigestValue> ab= </DigestValue>" gives "ab=".
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    if (i < 0) return QString();
    const qsizetype inicio = i + abre.size();
    const qsizetype fim = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), inicio);
    return fim < 0 ? QString() : xml.mid(inicio, fim - inicio).trimmed();
}

// Position of the start tag "<nome" followed by a blank, ">" or "/".
qsizetype InicioElemento(const QString& xml, const QString& nome, qsizetype desde) {
    // A longer name that begins the same is passed over: for NFe, "<NFeX>" fails on the "X" and
    // the search goes on one character later. Case counts, so "<nfeProc" is no match either.
    const QString abre = QLatin1Char('<') + nome;
    for (qsizetype i = xml.indexOf(abre, desde); i >= 0; i = xml.indexOf(abre, i + 1)) {
        const qsizetype depois = i + abre.size();
        // The size test comes first: a text cut off right after the name has no following
        // character to read.
        if (depois < xml.size() && (xml.at(depois).isSpace() || xml.at(depois) == QLatin1Char('>') ||
                                    xml.at(depois) == QLatin1Char('/')))
            return i;
    }
    return -1;
}

// Without the line break after the root element, so a document cut from a file is the same text.
QString SemFinal(QString xml) {
    qsizetype n = xml.size();
    while (n > 0 && xml.at(n - 1).isSpace()) --n;
    xml.truncate(n);
    return xml;
}

// An empty stream open for writing: a buffer is cleared, another device starts again at 0.
void Esvaziar(QIODevice& AStream) {
    // The buffer is closed before its array is cleared, since QBuffer keeps its own position over
    // that array; it is then opened again below like a closed device.
    if (auto* b = qobject_cast<QBuffer*>(&AStream)) {
        b->close();
        b->buffer().clear();
    }
    // A device that is already open keeps the mode its owner chose.
    if (!AStream.isOpen()) AStream.open(QIODevice::ReadWrite);
    AStream.seek(0);
}

// The first element of that name in document order, as the first "<nome" of its text.
xmlNode* PrimeiroElemento(xmlNode* n, const char* nome) {
    // Goes depth first: the node itself, then its children, then its next siblings. The siblings
    // of the starting node are searched too, so a caller that wants one subtree must start from a
    // node with no later elements beside it, as AssinaturaDaRaiz gives. A null start gives null.
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(nome))) return n;
        if (xmlNode* r = PrimeiroElemento(n->children, nome)) return r;
    }
    return nullptr;
}

// The Algorithm attribute of the first element of that name.
QString AlgoritmoDoTexto(const QString& xml, const QString& nome) {
    // The attribute has to lie inside the start tag itself. For "<DigestMethod/>" followed by
    // another tag with an Algorithm, the position found is past fimTag and the result is null, not
    // the neighbour's value.
    const qsizetype i = InicioElemento(xml, nome, 0);
    const qsizetype fimTag = i < 0 ? -1 : xml.indexOf(QLatin1Char('>'), i);
    const qsizetype a = fimTag < 0 ? -1 : xml.indexOf(QLatin1String("Algorithm=\""), i);
    if (a < 0 || a > fimTag) return QString();
    // 11 is the length of Algorithm=" with its opening quote.
    const qsizetype inicio = a + 11;
    return xml.mid(inicio, xml.indexOf(QLatin1Char('"'), inicio) - inicio);
}

// Tree counterpart of AlgoritmoDoTexto, with the same null result for a missing element or
// attribute. xmlGetProp returns an allocated copy, which is why it is freed after the conversion.
QString AlgoritmoDaArvore(xmlNode* inicio, const char* nome) {
    xmlNode* n = PrimeiroElemento(inicio, nome);
    xmlChar* v = n ? xmlGetProp(n, reinterpret_cast<const xmlChar*>("Algorithm")) : nullptr;
    const QString r = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    xmlFree(v);
    return r;
}

// ValorDaTag of the tree's text.
QString ValorDoElemento(xmlNode* inicio, const char* nome) {
    xmlNode* n = PrimeiroElemento(inicio, nome);
    if (!n) return QString();
    // The content is an allocated copy of the text under the element, with character references
    // already resolved; it belongs to this function until xmlFree.
    xmlChar* c = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(c)).trimmed();
    xmlFree(c);
    return r;
}

// The NFe root, in the layout's namespace, whose first element is infNFe; else none.
xmlNode* RaizNFe(xmlDoc* doc) {
    xmlNode* raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    // The ns pointer is tested before its href because an element without a namespace has none. A
    // root of the right name in another namespace is refused.
    if (!raiz || !xmlStrEqual(raiz->name, reinterpret_cast<const xmlChar*>("NFe")) || !raiz->ns ||
        !xmlStrEqual(raiz->ns->href, reinterpret_cast<const xmlChar*>(kNFeNamespace)))
        return nullptr;
    // Blank text and comments may stand before the first element, so the walk stops at elements
    // alone.
    xmlNode* inf = raiz->children;
    while (inf && inf->type != XML_ELEMENT_NODE) inf = inf->next;
    return inf && xmlStrEqual(inf->name, reinterpret_cast<const xmlChar*>("infNFe")) ? raiz : nullptr;
}

// The root's last element when it is a Signature; else none.
xmlNode* AssinaturaDaRaiz(xmlDoc* doc) {
    xmlNode* raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    // Walks back from the last child over line breaks and other non-element nodes. With any other
    // element at the end the result is null, even if a Signature stands earlier.
    xmlNode* n = raiz ? raiz->last : nullptr;
    while (n && n->type != XML_ELEMENT_NODE) n = n->prev;
    return n && xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>("Signature")) ? n : nullptr;
}

// The text holds that character reference: looked for from each "&", which a document has
// few of, instead of matching the whole reference at every position.
bool TemReferencia(const QString& xml, QStringView referencia, Qt::CaseSensitivity caixa = Qt::CaseSensitive) {
    // Near the end of the text mid() gives a piece shorter than the reference, which compares as
    // different, so no bounds check is needed.
    for (qsizetype i = xml.indexOf(QLatin1Char('&')); i >= 0; i = xml.indexOf(QLatin1Char('&'), i + 1))
        if (QStringView(xml).mid(i, referencia.size()).compare(referencia, caixa) == 0) return true;
    return false;
}

// The text holds a Signature element (any case): a tag begins with "<", which has no other
// case, so only the places of "<" are compared, as a search of the whole text compares them.
// An ASCII character after it other than "s" or "S" cannot fold to "s": no comparison then.
bool TemAssinatura(QStringView xml) {
    // Matches the beginning of a name, so "<SignatureValue" counts as well; a prefixed
    // "<ds:Signature" does not.
    constexpr QStringView marca = u"<signature";
    const char16_t* p = xml.utf16();
    const qsizetype n = xml.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (p[i] != u'<') continue;
        // Setting bit 0x20 turns "S" (0x53) into "s" (0x73), so one comparison covers both.
        // Characters from 0x80 up go on to the full comparison, because some, such as the long s,
        // fold to "s".
        if (p[i + 1] < 0x80 && (p[i + 1] | 0x20) != u's') continue;
        if (xml.mid(i, marca.size()).compare(marca, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// A line break the signer takes out of a text: as written, or as a character reference.
bool TemQuebraDeLinha(const QString& xml) {
    // Case is ignored just for the hexadecimal forms, whose digit may be "D" or "d"; the decimal
    // ones contain no letters.
    return xml.contains(QLatin1Char('\n')) || xml.contains(QLatin1Char('\r')) || TemReferencia(xml, u"&#13;") ||
           TemReferencia(xml, u"&#10;") || TemReferencia(xml, u"&#xD;", Qt::CaseInsensitive) ||
           TemReferencia(xml, u"&#xA;", Qt::CaseInsensitive);
}

bool EhUtf8Valido(const QByteArray& bytes) {
    // With the Stateless flag a sequence cut off at the end of the bytes counts as an error
    // instead of being kept for a next call.
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder call returns a proxy and the conversion runs when the QString is built from it.
    // Without this variable hasError() would have nothing to report.
    const QString s = d(bytes);
    return !d.hasError();
}

}  // namespace

// ---- NotaFiscal --------------------------------------------------------------------------------

NotaFiscal::NotaFiscal(TNotasFiscais& Colecao)
    : FColecao(Colecao),
      FNFe(std::make_unique<TNFe>()),
      FNFeW(std::make_unique<TNFeXmlWriter>(*FNFe)),
      FNFeR(std::make_unique<TNFeXmlReader>(FNFe.get())) {
    // Writer and reader work on the same TNFe, so what one reads the other writes. Members are
    // initialised in the order of their declaration, so FNFe must stay declared before FNFeW and
    // FNFeR.
    TZOReNFe& c = Componente();
    TConfiguracoesNFe& conf = c.Configuracoes();
    TNFe& n = *FNFe;
    n.Ide.tpNF = tnSaida;
    n.Ide.indPag = ipVista;
    n.Ide.verProc = QStringLiteral("ZOReNFe");
    n.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    n.Emit.EnderEmit.cPais = 1058;
    n.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
    n.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    n.Dest.EnderDest.cPais = 1058;
    // These fields take the configuration as it is when the note is created. Gerar refreshes the
    // writer's options later but not these, so changing model, version or environment afterwards
    // does not reach an existing note.
    n.Ide.modelo = conf.Geral().ModeloDFCodigo();
    n.infNFe.Versao = VersaoDFToDbl(conf.Geral().VersaoDF());
    n.Ide.tpAmb = conf.WebServices().Ambiente();
    n.Ide.tpEmis = conf.Geral().FormaEmissao();
    if (c.DANFE()) n.Ide.tpImp = c.DANFE()->TipoDANFE();
}

// Defined where the writer and reader types are complete, which destroying them through unique_ptr
// requires.
NotaFiscal::~NotaFiscal() = default;

// Frees the whole document, so a node pointer taken from the tree must not outlive the Arvore that
// holds it.
void NotaFiscal::LiberarArvore::operator()(_xmlDoc* d) const { xmlFreeDoc(d); }

TZOReNFe& NotaFiscal::Componente() const { return FColecao.ZOReNFe(); }

// Looked up in the list at each call, so it stays right after an Insert ahead of this note; -1
// when the note is not in the list.
int NotaFiscal::Index() const { return FColecao.IndexOf(this); }

// Gives the text a UTF-8 declaration if it lacks one, replacing a different declaration. FArvore
// is not touched here: Validar compares FTextoDaArvore with the held text before it trusts the
// tree.
void NotaFiscal::SetXMLOriginal(const QString& AValue) {
    QString xml = AValue;
    if (!XmlDeclaraUTF8(xml))
        xml = kDeclaracaoUTF8 + ZOReLibXml::TextoDocumento(RemoverDeclaracaoXml(xml).toUtf8());
    FXMLOriginal = xml;
    // An unsigned text drops the previous signed one. Otherwise XMLAssinado() would go on giving a
    // signature that belongs to other content.
    if (TemAssinatura(xml)) FXMLAssinado = xml;
    else FXMLAssinado.clear();
}

// Changes the signed text alone. FXMLOriginal stays, and ElementoNFe and Validar prefer this text
// while it is not empty.
void NotaFiscal::SetXMLAssinado(const QString& AValue) { FXMLAssinado = AValue; }

// More than a getter: without a signed text it runs Assinar, which can replace FXMLOriginal, save
// a file or throw.
const QString& NotaFiscal::XMLAssinado() {
    if (FXMLAssinado.isEmpty()) Assinar();
    return FXMLAssinado;
}

bool NotaFiscal::Confirmada() const { return TZOReNFe::CstatConfirmada(FNFe->procNFe.cStat); }
bool NotaFiscal::Processada() const { return TZOReNFe::CstatProcessado(FNFe->procNFe.cStat); }
bool NotaFiscal::Cancelada() const { return TZOReNFe::CstatCancelada(FNFe->procNFe.cStat); }
int NotaFiscal::cStat() const { return FNFe->procNFe.cStat; }
QString NotaFiscal::Msg() const { return FNFe->procNFe.xMotivo; }
// An ID of "NFe123" gives "123". An empty ID gives an empty string, which
// CalcularNomeArquivoCompleto refuses.
QString NotaFiscal::NumID() const { return ZOReCampos::SomenteDigitos(FNFe->infNFe.ID); }

QString NotaFiscal::GerarXML() { return Gerar(Componente().Configuracoes().Geral().IdentarXML()); }

// Copies the configuration into the writer, writes the fields as XML and stores the result as the
// held text. The options are set again at each call, so a configuration change takes effect at the
// next generation.
QString NotaFiscal::Gerar(bool identar) {
    TConfiguracoesNFe& conf = Componente().Configuracoes();
    // Kept for the comparison below, since the ID may be another one after the writer has run.
    const QString idAnterior = FNFe->infNFe.ID;
    TNFeXmlWriterOptions& o = FNFeW->Opcoes();
    o.FormatoAlerta = conf.Geral().FormatoAlerta();
    o.RetirarAcentos = conf.Geral().RetirarAcentos();
    o.RetirarEspacos = conf.Geral().RetirarEspacos();
    o.IdentarXML = identar;
    o.CamposFatObrigatorios = conf.Geral().CamposFatObrigatorios();
    o.ForcarGerarTagRejeicao938 = conf.Geral().ForcarGerarTagRejeicao938();
    o.ForcarGerarTagRejeicao906 = conf.Geral().ForcarGerarTagRejeicao906();
    o.NormatizarMunicipios = conf.Arquivos().NormatizarMunicipios();
    o.PathArquivoMunicipios = conf.Arquivos().PathArquivoMunicipios();
    o.QuebraLinha = conf.WebServices().QuebradeLinha();
    NFeFuso::Configurar(conf.WebServices().TimeZoneConf());
    FNFeW->SetIdCSRT(conf.RespTec().IdCSRT());
    FNFeW->SetCSRT(conf.RespTec().CSRT());

    FNFeW->GerarXml();
    // Trailing blanks go before the text is stored, so that the comparison with FUltimoGerado in
    // Assinar is not upset by a final line break.
    SetXMLOriginal(SemFinal(kDeclaracaoUTF8 + FNFeW->Document().Xml()));

    // A note that already has a file follows its new ID within the same folder: "/x/123-nfe.xml"
    // becomes "/x/456-nfe.xml" when the ID's digits become 456. A note without a file name stays
    // without one.
    if (!FNomeArq.isEmpty() && FNFe->infNFe.ID != idAnterior)
        FNomeArq = CalcularNomeArquivoCompleto(QString(), QFileInfo(FNomeArq).path());
    FAlertas = FNFeW->ListaDeAlertas.join(kCRLF);
    // These three fields let Assinar tell whether the held text is still the writer's last output,
    // whether the writer's document still stands for it, and whether it was indented.
    FUltimoGerado = FXMLOriginal;
    FArvoreDoGerado = true;
    FGeradoIdentado = identar;
    return FXMLOriginal;
}

// Keeps AGerado up to the end of infNFe and puts the writer's new ending after it. infNFe is the
// part the signature covers, so its characters must not change here. The signed tree, if there is
// one, gets the same treatment and becomes FArvore.
void NotaFiscal::GerarXMLComSuplemento(const QString& AGerado, Arvore& arvore) {
    const qsizetype fim = AGerado.lastIndexOf(QStringLiteral("</infNFe>"));
    QString final;
    // From here the writer's document no longer stands for the held text; the full Gerar in the
    // fallback sets the flag again.
    FArvoreDoGerado = false;
    // Without an end of infNFe, or if the writer cannot give the ending, the whole note is written
    // again from its fields, signature fields included.
    if (fim < 0 || !FNFeW->GerarFinalNFe(final)) {
        Gerar(false);
        return;
    }
    // The Signature written again is in `final`: then the whole text need not be searched for it.
    const QString texto = SemFinal(AGerado.left(fim + 9) + final);
    // With both tests met, SetXMLOriginal would store the same two values, so its search through
    // the whole text is spared.
    if (XmlDeclaraUTF8(texto) && TemAssinatura(final)) {
        FXMLOriginal = texto;
        FXMLAssinado = texto;
    } else {
        SetXMLOriginal(texto);
    }
    FAlertas = FNFeW->ListaDeAlertas.join(kCRLF);
    FUltimoGerado = FXMLOriginal;
    FGeradoIdentado = false;

    // The same done to the signed tree: what follows infNFe goes, the new groups come in.
    xmlNode* raiz = RaizNFe(arvore.get());
    // A null or unexpected tree leaves FArvore empty, as Assinar reset it, and Validar then works
    // from the text.
    if (!raiz) return;
    // RaizNFe has already made sure that infNFe is the first element, so this walk cannot run off
    // the end.
    xmlNode* inf = raiz->children;
    while (inf->type != XML_ELEMENT_NODE) inf = inf->next;
    while (xmlNode* depois = inf->next) {
        // xmlFreeNode does not detach a node from its neighbours. Unlinking first keeps inf->next
        // valid for the next turn of the loop.
        xmlUnlinkNode(depois);
        xmlFreeNode(depois);
    }
    // A tree that did not receive the new ending no longer matches the text and must not be kept
    // in FArvore.
    if (!FNFeW->Document().CopiarFilhosDaRaizComoRelidos(raiz)) return;
    FArvore = std::move(arvore);
    // Tree and text are stored as a pair; Validar uses the first only while the held text equals
    // the second.
    FTextoDaArvore = FXMLOriginal;
}

// Order matters here: generate, sign, copy the signature into the fields, store the signed text,
// then for model 65 add the QR code, and last save the file. The signature fields must be filled
// before the QR step, which builds from the TNFe and writes the Signature again.
void NotaFiscal::Assinar(bool AGerado) {
    TZOReNFe& c = Componente();
    TConfiguracoesNFe& conf = c.Configuracoes();
    TDFeSSL& ssl = c.SSL();
    // The certificate's CNPJ is compared with the issuer's when OnAntesDeAssinar() gives false,
    // before the held text is changed.
    if (!c.OnAntesDeAssinar()) ssl.ValidarCNPJCertificado(FNFe->Emit.CNPJCPF);

    // Signed without indentation: the signature covers the text as sent, and the authority
    // refuses formatting between the tags anyway.
    if (!AGerado || FUltimoGerado.isEmpty() || FXMLOriginal != FUltimoGerado || FGeradoIdentado) Gerar(false);
    // A copy, because SetXMLOriginal below replaces FXMLOriginal while this text is still needed.
    const QString gerado = FXMLOriginal;
    // The old tree goes before signing starts, so a failure below does not leave it beside a newer
    // text.
    FArvore.reset();
    FTextoDaArvore.clear();

    // The writer's tree is signed as it stands, without reading its text again, when that
    // text reads back into the same tree; line breaks inside texts, which the signer takes
    // out of what it signs, keep the text's way.
    Arvore arvore;
    if (FArvoreDoGerado && ssl.AssinaArvores(gerado.size()) && !gerado.contains(QLatin1Char('\n')) &&
        !TemReferencia(gerado, u"&#13;")) {
        // Ownership passes to arvore. The writer then no longer has the document, hence the flag
        // is cleared; a null result leads to signing the text instead.
        arvore.reset(FNFeW->Document().EntregarComoRelida());
        if (arvore) FArvoreDoGerado = false;
    }
    const bool nfce = FNFe->Ide.modelo == 65;
    TSignature& s = FNFe->signature;
    // The Signature written again after the QR code names what the signer used.
    TZOReXmlWriterOptions& o = FNFeW->Opcoes();
    QString assinado;
    if (arvore) {
        ssl.AssinarArvore(arvore.get(), gerado, QStringLiteral("NFe"), QStringLiteral("infNFe"));
        // An NFC-e's text is written again with its QR code below.
        if (!nfce) assinado = SemFinal(ssl.TextoAssinado(arvore.get(), gerado));
        // The writer's names never include the signature's: its fields are the first of their
        // names in the Signature just made, the root's last child.
        xmlNode* assinatura = AssinaturaDaRaiz(arvore.get());
        // PrimeiroElemento accepts a null Signature, so no separate test is needed before these
        // look-ups.
        if (xmlNode* referencia = PrimeiroElemento(assinatura, "Reference")) {
            if (xmlChar* v = xmlGetProp(referencia, reinterpret_cast<const xmlChar*>("URI"))) {
                s.URI = QString::fromUtf8(reinterpret_cast<const char*>(v));
                xmlFree(v);
            }
        }
        s.DigestValue = ValorDoElemento(assinatura, "DigestValue");
        s.SignatureValue = ValorDoElemento(assinatura, "SignatureValue");
        s.X509Certificate = ValorDoElemento(assinatura, "X509Certificate");
        o.AlgoritmoC14N = AlgoritmoDaArvore(assinatura, "CanonicalizationMethod");
        o.AlgoritmoAssinatura = AlgoritmoDaArvore(assinatura, "SignatureMethod");
        o.AlgoritmoDigest = AlgoritmoDaArvore(assinatura, "DigestMethod");
    } else {
        assinado = SemFinal(ssl.Assinar(gerado, QStringLiteral("NFe"), QStringLiteral("infNFe")));
        const qsizetype uri = assinado.indexOf(QStringLiteral("Reference URI=\""));
        if (uri >= 0) {
            // 15 is the length of Reference URI=" with its quote, so URI="#NFe35" gives "#NFe35".
            const qsizetype inicio = uri + 15;
            s.URI = assinado.mid(inicio, assinado.indexOf(QLatin1Char('"'), inicio) - inicio);
        }
        s.DigestValue = ValorDaTag(assinado, QStringLiteral("DigestValue"));
        s.SignatureValue = ValorDaTag(assinado, QStringLiteral("SignatureValue"));
        s.X509Certificate = ValorDaTag(assinado, QStringLiteral("X509Certificate"));
        o.AlgoritmoC14N = AlgoritmoDoTexto(assinado, QStringLiteral("CanonicalizationMethod"));
        o.AlgoritmoAssinatura = AlgoritmoDoTexto(assinado, QStringLiteral("SignatureMethod"));
        o.AlgoritmoDigest = AlgoritmoDoTexto(assinado, QStringLiteral("DigestMethod"));
    }
    // Skipped for an NFC-e signed as a tree: arvore then remains here for GerarXMLComSuplemento.
    // In the other cases the signed text becomes both held texts, and the tree, if used, is moved
    // into FArvore with it.
    if (!assinado.isEmpty()) {
        SetXMLOriginal(assinado);
        FXMLAssinado = FXMLOriginal;
        if (arvore) {
            FArvore = std::move(arvore);
            FTextoDaArvore = FXMLAssinado;
        }
    }

    // The supplement lies outside infNFe, the element signed above, so it can be added afterwards
    // without breaking the signature.
    if (nfce) {
        try {
            FNFe->infNFeSupl.qrCode = c.GetURLQRCode(*FNFe);
            if (FNFe->infNFe.Versao >= 4.0)
                FNFe->infNFeSupl.urlChave = c.GetURLConsultaNFCe(FNFe->Ide.cUF, FNFe->Ide.tpAmb, FNFe->infNFe.Versao);
            // The signer took the line breaks out of the texts: the QR code goes into what was
            // signed, not into the text before signing.
            GerarXMLComSuplemento(!arvore && !assinado.isEmpty() && TemQuebraDeLinha(gerado) ? assinado : gerado,
                                  arvore);
        } catch (...) {
            // Left holding the signed text, as when it came from the signer as a text.
            if (arvore && assinado.isEmpty()) {
                SetXMLOriginal(SemFinal(ssl.TextoAssinado(arvore.get(), gerado)));
                FXMLAssinado = FXMLOriginal;
            }
            throw;
        }
    }

    // A note without a file name gets one worked out for this save; FNomeArq itself is not set
    // here.
    if (conf.Arquivos().Salvar() && !conf.Arquivos().SalvarApenasNFeProcessadas())
        c.Gravar(FNomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : FNomeArq, FXMLAssinado);
}

// Cuts the NFe element out of the held text, leaving behind the declaration and an nfeProc
// wrapper. When there is none, the result is empty and erro says why.
QString NotaFiscal::ElementoNFe(QString& erro) const {
    const QString& xml = FXMLAssinado.isEmpty() ? FXMLOriginal : FXMLAssinado;
    const qsizetype inicio = InicioElemento(xml, QStringLiteral("NFe"), 0);
    const qsizetype fim = inicio < 0 ? -1 : xml.indexOf(QStringLiteral("</NFe>"), inicio);
    if (fim < 0) {
        erro = QStringLiteral("NFe não encontrada no XML");
        return QString();
    }
    // 6 is the length of "</NFe>", so the end tag is included.
    QString nfe = xml.mid(inicio, fim + 6 - inicio);
    // Inside a wrapper the namespace may be declared on the outer element and would be lost by the
    // cut. Position 4 is right after "<NFe", so "<NFe><infNFe" becomes "<NFe xmlns=...><infNFe".
    const qsizetype fimTag = nfe.indexOf(QLatin1Char('>'));
    if (!nfe.left(fimTag).contains(QStringLiteral("xmlns=")))
        nfe.insert(4, QStringLiteral(" xmlns=\"") + QString::fromLatin1(kNFeNamespace) + QLatin1Char('"'));
    return nfe;
}

// Checks the note against its schema and throws on failure; a normal return means it was valid.
// The message is also kept in FErroValidacao and FErroValidacaoCompleto.
void NotaFiscal::Validar() {
    TZOReNFe& c = Componente();
    bool ok = false;
    const TpcnVersaoDF versao = DblToVersaoDF(ok, FNFe->infNFe.Versao);
    // A model other than 65 is treated as NF-e when the layout, and with it the schema, is chosen.
    const TpcnModeloDF modelo = FNFe->Ide.modelo == 65 ? moNFCe : moNFe;
    const TLayOut lay = TZOReNFe::EhAutorizacao(versao, modelo, FNFe->Ide.cUF) ? LayNfeAutorizacao : LayNfeRecepcao;
    QString erro;
    // The signed tree, when it is that of the text held, is validated as it stands.
    const QString& xml = FXMLAssinado.isEmpty() ? FXMLOriginal : FXMLAssinado;
    // If one of the three tests fails, the NFe element is cut from the text and that is validated.
    const bool naArvore = FArvore && xml == FTextoDaArvore && RaizNFe(FArvore.get());
    const QString nfe = naArvore ? QString() : ElementoNFe(erro);
    bool valido = false;
    if (naArvore || !nfe.isEmpty()) {
        const QString schema = c.GerarNomeArqSchema(lay, FNFe->infNFe.Versao);
        // A missing schema file counts as a failed validation, with the path looked for in the
        // message.
        if (schema.isEmpty() || !QFileInfo::exists(schema))
            erro = QStringLiteral("Arquivo de schema não encontrado: ") +
                   (schema.isEmpty() ? c.Configuracoes().Arquivos().PathSchemas() : schema);
        else
            valido = naArvore ? c.SSL().ValidarArvore(FArvore.get(), schema, erro) : c.SSL().Validar(nfe, schema, erro);
    }
    if (valido) return;
    // The short message carries the note's number and the writer's alerts, and the complete one
    // adds the schema error. ExibirErroSchema decides which of the two is thrown.
    FErroValidacao = QStringLiteral("Falha na validação dos dados da nota: ") + QString::number(FNFe->Ide.nNF) + kCRLF +
                     FAlertas;
    FErroValidacaoCompleto = FErroValidacao + kCRLF + erro;
    throw EZOReNFeException(c.Configuracoes().Geral().ExibirErroSchema() ? FErroValidacaoCompleto : FErroValidacao);
}

// Unlike Validar, reports failure through the result and FErroValidacao instead of throwing for a
// bad signature, so the list can go on to the next note. It works from the text, not from the kept
// tree.
bool NotaFiscal::VerificarAssinatura() {
    QString erro;
    const QString nfe = ElementoNFe(erro);
    if (!nfe.isEmpty() && Componente().SSL().VerificarAssinatura(nfe, erro, QStringLiteral("infNFe"))) return true;
    FErroValidacao =
        QStringLiteral("Falha na validação da assinatura da nota: ") + QString::number(FNFe->Ide.nNF) + kCRLF + erro;
    return false;
}

bool NotaFiscal::ValidarRegrasdeNegocios() {
    TZOReNFe& c = Componente();
    TConfiguracoesNFe& conf = c.Configuracoes();
    TNFeValidarRegras regras(FNFe.get());
    // The rules compare the note with the current configuration, which may differ from the one the
    // note was created under.
    regras.VersaoDF = conf.Geral().VersaoDF();
    regras.Ambiente = conf.WebServices().Ambiente();
    regras.tpEmis = conf.Geral().FormaEmissaoCodigo();
    regras.CodigoUF = conf.WebServices().UFCodigo();
    regras.UF = conf.WebServices().UF();
    const bool ok = regras.Validar(ObterDataHoraFuso(c));
    FErroRegrasdeNegocios = regras.Erros();
    return ok;
}

bool NotaFiscal::LerXML(const QString& AXML) {
    SetXMLOriginal(AXML);
    TZOReXmlWriterOptions& o = FNFeW->Opcoes();
    // Names left by an earlier signing must not be written into the signature of the note now
    // being read.
    o.AlgoritmoC14N.clear();
    o.AlgoritmoAssinatura.clear();
    o.AlgoritmoDigest.clear();
    FNFeR->TamanhoMaximoXml = Componente().Configuracoes().Geral().TamanhoMaximoXml();
    // The reader gets the text as SetXMLOriginal stored it, with its UTF-8 declaration, not the
    // argument as passed.
    FNFeR->Arquivo = FXMLOriginal;
    return FNFeR->LerXml();
}

// Works out a full path without writing anything. With the folder "/tmp", "a.xml" gives
// "/tmp/a.xml", while "sub/a.xml" comes back unchanged because it has a folder of its own. An
// empty name becomes the ID's digits plus "-nfe.xml".
QString NotaFiscal::CalcularNomeArquivoCompleto(const QString& NomeArquivo, const QString& PathArquivo) {
    QString nome = NomeArquivo;
    if (nome.isEmpty()) {
        const QString id = NumID();
        // Without digits in the ID there is nothing to tell one note's file from another's, so no
        // name is made up.
        if (id.isEmpty()) throw EZOReNFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
        nome = id + QStringLiteral("-nfe.xml");
    }
    QString n = nome;
    // The slashes are changed in a copy used for the test; a name with backslashes is returned as
    // it was given.
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.contains(QLatin1Char('/'))) return nome;

    QString pasta = PathArquivo.trimmed();
    if (pasta.isEmpty()) {
        TConfiguracoesNFe& conf = Componente().Configuracoes();
        // A null date is passed to GetPathNFe when folders do not go by the issue date.
        const QDateTime data = conf.Arquivos().EmissaoPathNFe() ? FNFe->Ide.dEmi : QDateTime();
        pasta = conf.Arquivos().GetPathNFe(data, FNFe->Emit.CNPJCPF, FNFe->Emit.IE, FNFe->Ide.modelo);
    }
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    return pasta + nome;
}

bool NotaFiscal::GravarXML(const QString& NomeArquivo, const QString& PathArquivo) {
    if (FXMLOriginal.isEmpty()) GerarXML();
    // The name is remembered, so a later Assinar saves to the same file and Gerar can adjust it to
    // a new ID.
    FNomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    return Componente().Gravar(FNomeArq, FXMLOriginal);
}

bool NotaFiscal::GravarTXT(const QString& NomeArquivo, const QString& PathArquivo) {
    FNomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    const QFileInfo info(FNomeArq);
    const QString txt = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".txt");
    QDir().mkpath(info.path());
    QFile f(txt);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EZOReNFeException(QStringLiteral("Não foi possível gravar o arquivo: ") + txt);
    return true;
}

bool NotaFiscal::GravarStream(QIODevice& AStream) {
    if (FXMLOriginal.isEmpty()) GerarXML();
    Esvaziar(AStream);
    AStream.write(ZOReLibXml::BytesDocumento(FXMLOriginal));
    // Back to the start, so the caller can read what was written without moving the position
    // itself.
    AStream.seek(0);
    return true;
}

void NotaFiscal::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                             bool EnviaPDF, const QStringList& sCC, const QStringList& Anexos,
                             const QStringList& sReplyTo, bool ManterPDFSalvo, const QStringList& sBCC) {
    TZOReNFe& c = Componente();
    if (!c.MAIL()) throw EZOReNFeException(QStringLiteral("Componente ZOReMail não associado"));
    QStringList anexos = Anexos;
    QBuffer stream;
    GravarStream(stream);
    QString pdf;
    // Removes the PDF when the function ends, also when sending throws. It refers to pdf, so it
    // sees the path set further down; an empty path means that no PDF was made. Being declared
    // after pdf, it is destroyed before it.
    struct Limpeza {
        QString& arquivo;
        bool manter;
        ~Limpeza() {
            if (!manter && !arquivo.isEmpty()) QFile::remove(arquivo);
        }
    } limpeza{pdf, ManterPDFSalvo};
    if (EnviaPDF && c.DANFE()) {
        c.DANFE()->ImprimirDANFEPDF(FNFe.get());
        // Read after printing, since this path is that of the file just made.
        pdf = c.DANFE()->ArquivoPDF();
        if (!pdf.isEmpty()) anexos << pdf;
    }
    c.EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &stream, NumID() + QStringLiteral("-nfe.xml"), sReplyTo,
                  sBCC);
}

void NotaFiscal::ExigirDANFE() const {
    if (!Componente().DANFE())
        throw EZOReNFeException(QStringLiteral("Componente DA") + Componente().GetNomeModeloDFe() +
                                QStringLiteral(" não associado."));
}

void NotaFiscal::Imprimir() {
    ExigirDANFE();
    Componente().DANFE()->ImprimirDANFE(FNFe.get());
}

void NotaFiscal::ImprimirPDF() {
    ExigirDANFE();
    TZOReDFeDANFeReport& d = *Componente().DANFE();
    const QString classe = d.NomeClasse();
    // Two report classes are given positions that start at 1, the others at 0: the third note has
    // Index() 2 and is sent as 3 to those two.
    const bool umAMais = classe == QLatin1String("TZOReNFeDANFEFR") || classe == QLatin1String("TZOReNFeDANFCEFR");
    d.SetIndexImpressaoIndividual(Index() + (umAMais ? 1 : 0));
    d.ImprimirDANFEPDF(FNFe.get());
}

bool NotaFiscal::ImprimirPDF(QIODevice& AStream) {
    ExigirDANFE();
    Esvaziar(AStream);
    Componente().DANFE()->ImprimirDANFEPDF(AStream, FNFe.get());
    return true;
}

// ---- TNotasFiscais -----------------------------------------------------------------------------

TNotasFiscais::TNotasFiscais(TZOReComponent* AOwner) : FZOReNFe(dynamic_cast<TZOReNFe*>(AOwner)) {
    // The cast gives null for a null owner as well as for one of another type. Once the
    // constructor has passed, the other methods can use FZOReNFe without testing it.
    if (!FZOReNFe) throw EZOReNFeException(QStringLiteral("AOwner deve ser do tipo TZOReNFe"));
}

TNotasFiscais::~TNotasFiscais() = default;

// Valid positions run from 0 to Count() - 1; others throw instead of reading outside the vector.
NotaFiscal& TNotasFiscais::Items(int Index) {
    if (Index < 0 || Index >= Count())
        throw EZOReNFeException(QStringLiteral("Índice fora dos limites: %1").arg(Index));
    return *FItens[static_cast<std::size_t>(Index)];
}

int TNotasFiscais::IndexOf(const NotaFiscal* Item) const {
    for (std::size_t i = 0; i < FItens.size(); ++i)
        if (FItens[i].get() == Item) return static_cast<int>(i);
    return -1;
}

// The vector holds pointers, so the reference returned stays good when later additions move the
// vector's storage.
NotaFiscal& TNotasFiscais::Add() {
    FItens.push_back(std::make_unique<NotaFiscal>(*this));
    return *FItens.back();
}

NotaFiscal& TNotasFiscais::Insert(int Index) {
    // Index may equal Count() here, which appends the note at the end.
    if (Index < 0 || Index > Count())
        throw EZOReNFeException(QStringLiteral("Índice fora dos limites: %1").arg(Index));
    auto it = FItens.insert(FItens.begin() + Index, std::make_unique<NotaFiscal>(*this));
    return **it;
}

void TNotasFiscais::GerarNFe() {
    for (auto& n : FItens) n->GerarXML();
}

// An exception from one note stops the loop; the notes before it stay signed and those after it
// are not touched.
void TNotasFiscais::Assinar(bool AGerado) {
    for (auto& n : FItens) n->Assinar(AGerado);
}

void TNotasFiscais::Validar() {
    for (auto& n : FItens) n->Validar();
}

// Goes through the whole list even after a failure, so Erros gathers the messages of all notes
// that failed. An empty list is a failure here, whereas ValidarRegrasdeNegocios accepts one.
bool TNotasFiscais::VerificarAssinatura(QString& Erros) {
    Erros.clear();
    if (FItens.empty()) {
        Erros = QStringLiteral("Nenhuma ") + FZOReNFe->GetNomeModeloDFe() + QStringLiteral(" carregada");
        return false;
    }
    bool ok = true;
    for (auto& n : FItens)
        if (!n->VerificarAssinatura()) {
            ok = false;
            Erros += n->ErroValidacao() + kCRLF;
        }
    return ok;
}

bool TNotasFiscais::ValidarRegrasdeNegocios(QString& Erros) {
    Erros.clear();
    bool ok = true;
    for (auto& n : FItens)
        if (!n->ValidarRegrasdeNegocios()) {
            ok = false;
            // A message already contained in Erros is left out, so two notes with the same error
            // text give it once.
            if (!Erros.contains(n->ErroRegrasdeNegocios())) Erros += n->ErroRegrasdeNegocios() + kCRLF;
        }
    return ok;
}

void TNotasFiscais::ExigirDANFE() const {
    if (!FZOReNFe->DANFE()) throw EZOReNFeException(QStringLiteral("Componente DANFE não associado."));
}

void TNotasFiscais::Imprimir() {
    ExigirDANFE();
    // Passes nullptr where NotaFiscal::Imprimir passes its own TNFe: no single note is named.
    FZOReNFe->DANFE()->ImprimirDANFE(nullptr);
}
void TNotasFiscais::ImprimirCancelado() {
    ExigirDANFE();
    FZOReNFe->DANFE()->ImprimirDANFECancelado(nullptr);
}
void TNotasFiscais::ImprimirResumido() {
    ExigirDANFE();
    FZOReNFe->DANFE()->ImprimirDANFEResumido(nullptr);
}
void TNotasFiscais::ImprimirPDF() {
    ExigirDANFE();
    FZOReNFe->DANFE()->ImprimirDANFEPDF(nullptr);
}
void TNotasFiscais::ImprimirPDF(QIODevice& AStream) {
    ExigirDANFE();
    FZOReNFe->DANFE()->ImprimirDANFEPDF(AStream, nullptr);
}
void TNotasFiscais::ImprimirResumidoPDF() {
    ExigirDANFE();
    FZOReNFe->DANFE()->ImprimirDANFEResumidoPDF(nullptr);
}
void TNotasFiscais::ImprimirResumidoPDF(QIODevice& AStream) {
    ExigirDANFE();
    FZOReNFe->DANFE()->ImprimirDANFEResumidoPDF(AStream, nullptr);
}

// Cuts the text into documents and adds one note for each, in the order found. The encoding is
// settled first, because the cutting and the reader work on decoded characters.
bool TNotasFiscais::LoadFromString(const QString& AXMLString, bool AGerarNFe) {
    QString texto = AXMLString;
    // A byte order mark would stand ahead of the declaration. It can arrive as one character, or
    // as three when the bytes were turned into characters one by one.
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    else if (texto.startsWith(QStringLiteral("\xEF\xBB\xBF"))) texto.remove(0, 3);
    // A declared UTF-8 text in the one-byte-per-character form is decoded; anything else is
    // taken as the characters it holds.
    if (XmlDeclaraUTF8(texto)) {
        // A character above 0xFF cannot stand for a single byte, so its presence shows that the
        // text is already decoded.
        bool soBytes = true;
        for (QChar ch : texto)
            if (ch.unicode() > 0xFF) {
                soBytes = false;
                break;
            }
        if (soBytes) {
            const QByteArray bytes = ZOReLibXml::BytesDocumento(texto);
            // If the bytes are not valid UTF-8, the characters were the real text and are kept.
            if (EhUtf8Valido(bytes)) texto = QString::fromUtf8(bytes);
        }
    }
    texto = RemoverDeclaracaoXml(texto);

    const QString fimNFe = QStringLiteral("</NFe>");
    qsizetype pos = 0;
    while (texto.indexOf(fimNFe, pos) >= 0) {
        qsizetype inicio = -1, fim = -1;
        qsizetype fimProc = texto.indexOf(QStringLiteral("</nfeProc>"), pos);
        QString nomeProc = QStringLiteral("nfeProc");
        if (fimProc < 0) {
            fimProc = texto.indexOf(QStringLiteral("</procNFe>"), pos);
            nomeProc = QStringLiteral("procNFe");
        }
        // While an end tag of a wrapper lies ahead, the cut takes the whole wrapper, so what
        // stands beside the NFe inside it, such as the protocol, stays with its note. With no such
        // end tag left, bare NFe elements are cut.
        if (fimProc >= 0) {
            inicio = InicioElemento(texto, QStringLiteral("nfeProc"), pos);
            if (inicio < 0) inicio = InicioElemento(texto, QStringLiteral("procNFe"), pos);
            if (inicio >= 0) fim = texto.indexOf(QStringLiteral("</") + nomeProc + QLatin1Char('>'), inicio);
            // "</nfeProc>" and "</procNFe>" are both 10 characters long, so one number serves for
            // either.
            if (fim >= 0) fim += 10;
        } else {
            inicio = InicioElemento(texto, QStringLiteral("NFe"), pos);
            if (inicio >= 0) fim = texto.indexOf(fimNFe, inicio);
            if (fim >= 0) fim += 6;
        }
        // An end tag without its start ends the loading; notes added before it remain in the list.
        if (inicio < 0 || fim < 0) break;
        const QString documento = texto.mid(inicio, fim - inicio);
        // The position moves past the document just cut, which is what makes the loop end.
        pos = fim;
        while (pos < texto.size() && texto.at(pos).isSpace()) ++pos;
        NotaFiscal& n = Add();
        n.LerXML(documento);
        // Writes the note again from the fields just read, so the held text is then the writer's
        // and not the loaded one.
        if (AGerarNFe) n.GerarXML();
    }
    return Count() > 0;
}

bool TNotasFiscais::LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe) {
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZOReNFeException(QStringLiteral("Arquivo não encontrado: ") + CaminhoArquivo);
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QString texto = ZOReLibXml::TextoDocumento(bytes);
    // LoadFromString decodes bytes just for a text declared as UTF-8, so a file without a
    // declaration is given one.
    if (!texto.contains(QStringLiteral("<?xml"))) texto = kDeclaracaoUTF8 + texto;
    // The first position of the new notes. With 2 notes held and 3 in the file, positions 2 to 4
    // receive the file name and the older ones keep theirs.
    const int antes = Count();
    const bool ok = LoadFromString(texto, AGerarNFe);
    if (ok)
        for (int i = antes; i < Count(); ++i) Items(i).SetNomeArq(CaminhoArquivo);
    return ok;
}

bool TNotasFiscais::LoadFromStream(QIODevice& AStream, bool AGerarNFe) {
    // Reads from the beginning wherever the stream stood; the caller must have opened it.
    AStream.seek(0);
    return LoadFromString(ZOReLibXml::TextoDocumento(AStream.readAll()), AGerarNFe);
}

// The argument may name a file, a folder or both: "/t/x.xml" gives name and folder, "/t/" gives
// the folder alone and the notes use their own ID names, and "x.xml" leaves the folder to the
// configuration. The first note that cannot be saved ends the loop.
bool TNotasFiscais::GravarXML(const QString& APathNomeArquivo) {
    const QFileInfo info(APathNomeArquivo);
    const QString nome = APathNomeArquivo.isEmpty() ? QString() : info.fileName();
    // For a name without a slash QFileInfo::path() gives ".", which would send the file to the
    // working directory instead of the configured folder.
    const QString pasta = APathNomeArquivo.isEmpty() || !APathNomeArquivo.contains(QLatin1Char('/'))
                              ? QString()
                              : info.path();
    for (auto& n : FItens)
        if (!n->GravarXML(nome, pasta)) return false;
    return true;
}

bool TNotasFiscais::GravarTXT(const QString& APathNomeArquivo) {
    if (FItens.empty()) return false;
    const QString arquivo = APathNomeArquivo.isEmpty()
                                ? FZOReNFe->Configuracoes().Arquivos().PathSalvar() + QStringLiteral("NFe.TXT")
                                : APathNomeArquivo;
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EZOReNFeException(QStringLiteral("Não foi possível gravar o arquivo: ") + arquivo);
    f.write(QStringLiteral("NOTA FISCAL|%1\r\n").arg(Count()).toLatin1());
    return true;
}

}  // namespace zunfo
