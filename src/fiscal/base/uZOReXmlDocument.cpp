/*
 * Wraps a libxml2 tree in objects made on demand: a node's lists of children, attributes and
 * namespaces follow libxml2's own lists, matched through the `_private` pointers. Outside text
 * enters through LerDocumento, which limits size and refuses entity declarations. Xml writes the
 * tree in one pass when the options and nodes allow it, else through libxml2. A detached node
 * belongs to its wrapper and stands in its document's list of loose nodes; once attached, the tree
 * owns it. Names and many texts live in the document's dictionary, so a node changing documents
 * must take its strings along.
 */
#include "fiscal/base/uZOReXmlDocument.h"

#include "core/uWin1252.h"
#include "fiscal/base/uZOReCampos.h"

#include <libxml/xmlstring.h>
#include <libxml/dict.h>
#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/threads.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <QFile>
#include <QIODevice>
#include <QStringDecoder>

#include <climits>
#include <mutex>
#include <string>

namespace zunfo {

namespace {

// This is a view of the array's bytes, so the QByteArray must outlive the pointer; callers keep it
// in a named local.
const xmlChar* X(const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); }

// A text's UTF-8 bytes; short ASCII texts (names, most values) without an allocation.
class Utf8 {
public:
    // Texts of up to 255 units are copied into m_curto as long as each unit is below 0x80, where
    // UTF-8 is the same single byte. "NFe" stays there; "São" stops at index 1, and the whole text
    // goes through toUtf8 instead.
    explicit Utf8(QStringView s) {
        const qsizetype n = s.size();
        if (n < qsizetype(sizeof(m_curto))) {
            const char16_t* u = s.utf16();
            qsizetype i = 0;
            while (i < n && u[i] < 0x80) {
                m_curto[i] = static_cast<char>(u[i]);
                ++i;
            }
            if (i == n) {
                m_curto[n] = 0;
                m_p = m_curto;
                m_n = n;
                return;
            }
        }
        m_longo = s.toUtf8();
        m_p = m_longo.constData();
        m_n = m_longo.size();
    }
    // m_p may point into the object's own m_curto; a copied pointer would refer to the buffer of
    // the other object.
    Utf8(const Utf8&) = delete;
    Utf8& operator=(const Utf8&) = delete;
    const xmlChar* X() const { return reinterpret_cast<const xmlChar*>(m_p); }
    // Counts bytes, not characters: "São" has 4.
    int Tamanho() const { return static_cast<int>(m_n); }

private:
    char m_curto[256];
    QByteArray m_longo;
    const char* m_p = nullptr;
    qsizetype m_n = 0;
};

// Nothing but characters up to the blank (ZOReCampos::Trim would leave it empty).
bool Branco(QStringView s) {
    // An empty text counts as blank too, since the loop has nothing to refuse. A non-breaking
    // space lies above ' ' and does not.
    for (QChar c : s)
        if (c.unicode() > ' ') return false;
    return true;
}

// An element of `doc` named `interno` (a string of its dictionary), or `nome` when there is none.
xmlNodePtr NovoElemento(xmlDocPtr doc, const xmlChar* interno, const QString& nome) {
    // xmlNewDocNodeEatName keeps the pointer it is given instead of copying the name. That holds
    // up only because `interno` belongs to the dictionary of this same document; any other name
    // goes through xmlNewDocNode, which makes a copy.
    if (interno) return xmlNewDocNodeEatName(doc, nullptr, const_cast<xmlChar*>(interno), nullptr);
    const Utf8 b(nome);
    return xmlNewDocNode(doc, nullptr, b.X(), nullptr);
}

// A libxml2 document with a dictionary of its own.
xmlDocPtr NovoDocumentoXml() {
    xmlDocPtr d = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    // xmlNewDoc leaves the document without a dictionary. The reference made here is released by
    // xmlFreeDoc.
    if (d) d->dict = xmlDictCreate();
    return d;
}

// A string of the subtree owned by dictionary `de` is made one of `para` (or a copy of its
// own, without one): xmlFreeNode frees what the node's document's dictionary does not own.
void TrocarString(const xmlChar*& s, xmlDictPtr de, xmlDictPtr para) {
    // A string that `de` does not own stays as it is: it is either one of libxml2's constant
    // names, such as "text", or a separate allocation that travels with its node.
    if (!s || !xmlDictOwns(de, s)) return;
    s = para ? xmlDictLookup(para, s, -1) : xmlStrdup(s);
}

void MudarDicionario(xmlNodePtr n, xmlDictPtr de, xmlDictPtr para) {
    // Without a source dictionary no string needs replacing, and within one dictionary each string
    // is already in the right place.
    if (!de || de == para) return;
    for (; n; n = n->next) {
        TrocarString(n->name, de, para);
        // libxml2's parser can store a short text inside the node itself, in the room of
        // `properties`. Such a text is not a string of its own and must not be replaced; for the
        // same reason `properties` is followed as a list of attributes only for elements.
        if (n->content && n->content != reinterpret_cast<xmlChar*>(&n->properties)) {
            const xmlChar* c = n->content;
            TrocarString(c, de, para);
            n->content = const_cast<xmlChar*>(c);
        }
        if (n->type == XML_ELEMENT_NODE)
            for (xmlAttrPtr a = n->properties; a; a = a->next) {
                TrocarString(a->name, de, para);
                MudarDicionario(a->children, de, para);
            }
        // The children of an entity reference are those of the entity's declaration, which does
        // not move with the node.
        if (n->type != XML_ENTITY_REF_NODE) MudarDicionario(n->children, de, para);
    }
}

void MudarDicionarioDoNo(xmlNodePtr n, xmlDictPtr de, xmlDictPtr para) {
    if (!n) return;
    xmlNodePtr proximo = n->next;
    n->next = nullptr;  // the node alone, not its siblings
    MudarDicionario(n, de, para);
    n->next = proximo;
}

// libxml2 texts are UTF-8; anything that is not is taken through the 8-bit code page.
QString DeXml(const xmlChar* s) {
    if (!s) return QString();
    const QByteArray b(reinterpret_cast<const char*>(s));
    QStringDecoder dec(QStringDecoder::Utf8);
    const QString r = dec.decode(b);
    // One bad sequence sends the complete string through the code page, not just the bad bytes:
    // the bytes 53 E3 6F are not valid UTF-8 and give "São".
    return dec.hasError() ? Win1252::Decode(b) : r;
}

// For strings that libxml2 allocates for its caller, as xmlNodeGetContent does. A string still
// held by a node or a dictionary must go through DeXml, because this one frees it.
QString DeXmlLivre(xmlChar* s) {
    const QString r = DeXml(s);
    if (s) xmlFree(s);
    return r;
}

// Lets LoadFromBytes and ImportXml raise after a parse without leaking the parsed tree.
struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

struct BufferDeleter {
    void operator()(xmlBuffer* b) const { xmlBufferFree(b); }
};
using BufferPtr = std::unique_ptr<xmlBuffer, BufferDeleter>;

// Entities (internal or external) or an external DTD: nothing a fiscal document needs.
bool DeclaraEntidades(xmlDocPtr doc) {
    // A declaration is enough, whether or not the entity is used. An internal DTD holding just
    // element or attribute declarations still passes.
    for (xmlDtdPtr dtd : {doc->intSubset, doc->extSubset}) {
        if (!dtd) continue;
        if (dtd->ExternalID || dtd->SystemID) return true;
        if (dtd->entities && xmlHashSize(static_cast<xmlHashTablePtr>(dtd->entities)) > 0) return true;
        if (dtd->pentities && xmlHashSize(static_cast<xmlHashTablePtr>(dtd->pentities)) > 0) return true;
    }
    return false;
}

// Element and attribute references to a declaration that is replaced or removed.
void TrocarReferencias(xmlNodePtr n, xmlNsPtr antigo, xmlNsPtr novo) {
    if (n->type != XML_ELEMENT_NODE) return;
    // Elements and attributes hold plain pointers to their declaration, so this must run before
    // the old one is freed. With a null `novo` they end up in no namespace.
    if (n->ns == antigo) n->ns = novo;
    for (xmlAttrPtr a = n->properties; a; a = a->next)
        if (a->ns == antigo) a->ns = novo;
    for (xmlNodePtr c = n->children; c; c = c->next) TrocarReferencias(c, antigo, novo);
}

// The text xmlSaveDoc writes, in UTF-8 without indentation nor declaration, for a tree of
// elements (namespace declarations, attributes), texts and CDATA sections: written here in one
// pass instead of libxml2's, which runs every piece through its UTF-8 output converter.
// Anything else is left to libxml2 (false).
class EscritorXml {
public:
    explicit EscritorXml(bool semVazias) : m_semVazias(semVazias) {}

    bool Documento(const xmlDoc* d) {
        const xmlNode* raiz = d->children;
        // The document must hold one element and nothing beside it: a comment or processing
        // instruction next to the root, or any DTD, goes to libxml2.
        if (!raiz || raiz->next || raiz->type != XML_ELEMENT_NODE || d->intSubset || d->extSubset) return false;
        m_texto.reserve(8192);
        // On false, m_texto may already hold part of the document. Xml then drops the writer and
        // has libxml2 start from the beginning.
        if (!Elemento(raiz)) return false;
        // xmlSaveDoc ends the top-level node with a line feed, and both ways of writing must give
        // the same text.
        m_texto += '\n';
        return true;
    }
    const std::string& Texto() const { return m_texto; }

private:
    void Cru(const xmlChar* s) {
        if (s) m_texto += reinterpret_cast<const char*>(s);
    }
    void Nome(const xmlNode* n) {
        if (n->ns && n->ns->prefix) {
            Cru(n->ns->prefix);
            m_texto += ':';
        }
        Cru(n->name);
    }
    // What libxml2 writes for a character of a text (xmlEscapeContent) or of an attribute value
    // in a document with an encoding (xmlBufAttrSerializeTxtContent: past ASCII as it is); none
    // for the character itself.
    static const char* DeConteudo(char c) {
        // A carriage return is written as a reference because a parser turns a bare one into a
        // line feed. Bytes past ASCII match no case and pass unchanged, so UTF-8 sequences stay
        // whole.
        switch (c) {
            case '<': return "&lt;";
            case '>': return "&gt;";
            case '&': return "&amp;";
            case '\r': return "&#13;";
            default: return nullptr;
        }
    }
    static const char* DeAtributo(char c) {
        // A parser replaces bare tabs and line breaks in an attribute value by blanks; as
        // character references they survive being read back.
        switch (c) {
            case '\n': return "&#10;";
            case '\r': return "&#13;";
            case '\t': return "&#9;";
            case '"': return "&quot;";
            default: return DeConteudo(c);
        }
    }
    // Runs of plain characters are appended in one piece. For "a<b" the sign at index 1 appends
    // "a" and "&lt;" and moves `inicio` to 2, and the append after the loop writes "b".
    template <const char* (*Troca)(char)>
    void Escapado(const xmlChar* s) {
        const char* p = reinterpret_cast<const char*>(s);
        const char* inicio = p;
        for (; *p; ++p) {
            const char* troca = Troca(*p);
            if (!troca) continue;
            m_texto.append(inicio, p);
            m_texto += troca;
            inicio = p + 1;
        }
        m_texto.append(inicio, p);
    }
    // As xmlBufWriteQuotedString: single quotes for a text holding a double quote only.
    void EntreAspas(const xmlChar* s) {
        if (!xmlStrchr(s, '"')) {
            m_texto += '"';
            Cru(s);
            m_texto += '"';
        } else if (!xmlStrchr(s, '\'')) {
            m_texto += '\'';
            Cru(s);
            m_texto += '\'';
        } else {
            m_texto += '"';
            for (const xmlChar* p = s; *p; ++p) {
                if (*p == '"') m_texto += "&quot;";
                else m_texto += static_cast<char>(*p);
            }
            m_texto += '"';
        }
    }
    void CData(const xmlChar* s) {
        if (!s || !*s) {
            m_texto += "<![CDATA[]]>";
            return;
        }
        // A "]]>" inside ends one section after its "]]" and starts another.
        const xmlChar* inicio = s;
        const xmlChar* fim = s;
        for (; *fim; ++fim) {
            // For "a]]>b" the first section takes "a]]" and is written as <![CDATA[a]]]]>.
            // `inicio` then stands on ">", so the rest comes out as <![CDATA[>b]]> and no section
            // holds the closing mark.
            if (fim[0] == ']' && fim[1] == ']' && fim[2] == '>') {
                fim += 2;
                m_texto += "<![CDATA[";
                m_texto.append(reinterpret_cast<const char*>(inicio), static_cast<size_t>(fim - inicio));
                m_texto += "]]>";
                inicio = fim;
            }
        }
        if (inicio != fim) {
            m_texto += "<![CDATA[";
            Cru(inicio);
            m_texto += "]]>";
        }
    }
    bool Elemento(const xmlNode* n) {
        m_texto += '<';
        Nome(n);
        for (const xmlNs* ns = n->nsDef; ns; ns = ns->next) {
            if (ns->type != XML_LOCAL_NAMESPACE || !ns->href) continue;
            // The prefix "xml" is bound by the standard in every document and needs no
            // declaration.
            if (ns->prefix && xmlStrEqual(ns->prefix, reinterpret_cast<const xmlChar*>("xml"))) continue;
            if (ns->prefix) {
                m_texto += " xmlns:";
                Cru(ns->prefix);
            } else {
                m_texto += " xmlns";
            }
            m_texto += '=';
            EntreAspas(ns->href);
        }
        for (const xmlAttr* a = n->properties; a; a = a->next) {
            m_texto += ' ';
            if (a->ns && a->ns->prefix) {
                Cru(a->ns->prefix);
                m_texto += ':';
            }
            Cru(a->name);
            m_texto += "=\"";
            for (const xmlNode* t = a->children; t; t = t->next) {
                // An attribute's value is a list of nodes. One that holds an entity reference
                // beside its texts is left to libxml2.
                if (t->type != XML_TEXT_NODE) return false;
                if (t->content) Escapado<DeAtributo>(t->content);
            }
            m_texto += '"';
        }
        if (!n->children) {
            // XML_SAVE_NO_EMPTY asks for <a></a> where <a/> would do.
            if (m_semVazias) {
                m_texto += "></";
                Nome(n);
                m_texto += '>';
            } else {
                m_texto += "/>";
            }
            return true;
        }
        m_texto += '>';
        for (const xmlNode* c = n->children; c; c = c->next) {
            switch (c->type) {
                case XML_ELEMENT_NODE:
                    if (!Elemento(c)) return false;
                    break;
                case XML_TEXT_NODE:
                    // Unescaped texts ("textnoenc", known to libxml2 by the address of the name) are its own.
                    if (c->name && c->name[0] == 't' && c->name[1] == 'e' && c->name[2] == 'x' && c->name[3] == 't' &&
                        c->name[4] == 'n')
                        return false;
                    if (c->content) Escapado<DeConteudo>(c->content);
                    break;
                case XML_CDATA_SECTION_NODE:
                    CData(c->content);
                    break;
                default:
                    return false;
            }
        }
        m_texto += "</";
        Nome(n);
        m_texto += '>';
        return true;
    }

    bool m_semVazias;
    std::string m_texto;
};

// Takes libxml2's last error, which can stem from an earlier call unless it was reset before the
// failing one.
QString ErroOu(const QString& padrao) {
    const QString e = ZOReLibXml::UltimoErro();
    return e.isEmpty() ? padrao : e;
}

}  // namespace

// ---- libxml2 ---------------------------------------------------------------------------------

namespace ZOReLibXml {
namespace {

// Guards g_iniciado and the installing of the entity loader.
std::mutex g_trava;
bool g_iniciado = false;
xmlExternalEntityLoader g_carregadorPadrao = nullptr;
// Kept per thread, so a parse here doesn't block the loader for libxml2 work in other threads.
thread_local bool t_lendoDeFora = false;

// While outside XML is parsed nothing is fetched, whatever the parser was told.
xmlParserInputPtr CarregadorProtegido(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    // A null input makes libxml2 treat the resource as not available. Parses that don't go through
    // LerDocumento still reach the loader that was there before.
    if (t_lendoDeFora) return nullptr;
    return g_carregadorPadrao ? g_carregadorPadrao(url, id, ctxt) : nullptr;
}

// Clears the flag at the end of its block, also when an exception leaves it. The destructor sets
// false instead of the former value, so guards must not be nested in one thread.
struct LendoDeFora {
    LendoDeFora() { t_lendoDeFora = true; }
    ~LendoDeFora() { t_lendoDeFora = false; }
};

}  // namespace

// May be called any number of times. The lock is held through the whole setup, so a second thread
// waits until the loader is in place instead of parsing with half of it done.
void Inicializar() {
    std::lock_guard<std::mutex> trava(g_trava);
    if (g_iniciado) return;
    xmlInitCharEncodingHandlers();
    xmlInitGlobals();
    xmlInitThreads();
    xmlInitParser();
    // Read before the next step replaces it; read afterwards it would be CarregadorProtegido
    // itself, which would then call itself without end.
    g_carregadorPadrao = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(CarregadorProtegido);
    g_iniciado = true;
}

// Whatever a caller asks for, entity substitution, DTD loading, DTD defaults and validation,
// XInclude and the raised limits of XML_PARSE_HUGE are taken out. Other options pass through.
int OpcoesSeguras(int opcoesPedidas) {
    int o = opcoesPedidas & ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID |
                              XML_PARSE_XINCLUDE | XML_PARSE_HUGE);
    // Errors are read from libxml2, not printed; without a dictionary a node outlives its document.
    return o | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NODICT;
}

QString TextoTamanhoExcedido(qint64 tamanho, qint64 limite) {
    return QStringLiteral("Documento XML de %1 bytes, maior que o limite de %2 bytes.").arg(tamanho).arg(limite);
}

// The caller owns the returned tree and frees it with xmlFreeDoc. A null return comes with its
// reason in `erro`, which is cleared at the start.
_xmlDoc* LerDocumento(const QByteArray& bytes, int opcoesPedidas, QString& erro, qint64 tamanhoMaximo) {
    Inicializar();
    erro.clear();
    // A limit of zero or less means none of the caller's own. INT_MAX still applies because
    // xmlReadMemory takes the size as an int.
    const qint64 limite = tamanhoMaximo > 0 ? qMin<qint64>(tamanhoMaximo, INT_MAX) : INT_MAX;
    if (bytes.size() > limite) {
        erro = TextoTamanhoExcedido(bytes.size(), limite);
        return nullptr;
    }
    // Without this, a failure that records no message of its own would be reported with the text
    // of some earlier one.
    xmlResetLastError();
    xmlDocPtr doc = nullptr;
    {
        LendoDeFora guarda;
        doc = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr,
                            OpcoesSeguras(opcoesPedidas));
    }
    if (!doc) {
        erro = ErroOu(QStringLiteral("O documento está vazio"));
        return nullptr;
    }
    // Entities are not substituted by the parse, so their declarations are still found in the DTD
    // of the finished tree.
    if (DeclaraEntidades(doc)) {
        xmlFreeDoc(doc);
        erro = QStringLiteral("Documento XML com declaração de entidades ou DTD externa não é aceito.");
        return nullptr;
    }
    return doc;
}

QString UltimoErro() {
    const xmlError* e = xmlGetLastError();
    if (!e || !e->message) return QString();
    // libxml2 ends its messages with a line feed, which trimmed() takes off.
    return QString::fromUtf8(e->message).trimmed();
}

// The text of a document carries its bytes, one character per byte of the code page. The UTF-8
// bytes C3 A3 of "ã" appear as the two characters "Ã£", and BytesDocumento turns them back. Text
// must go through both halves, or it ends up encoded twice.
QString TextoDocumento(const QByteArray& bytes) { return Win1252::Decode(bytes); }
QByteArray BytesDocumento(const QString& texto) { return Win1252::Encode(texto); }

}  // namespace ZOReLibXml

// ---- TSaveOptions ----------------------------------------------------------------------------

TSaveOptions::TSaveOptions(std::initializer_list<int> valores) {
    for (int v : valores) Incluir(v);
}

void TSaveOptions::Incluir(int valor) {
    // A value outside 0 to 135 is dropped without an error.
    if (valor >= 0 && valor <= 135) m_valores.insert(valor);
}

// libxml2 takes the sum as a bit mask, so each value should be a bit of its own: 2 and 4 give 6,
// but 2 next to a combined 6 would give 8.
int TSaveOptions::Soma() const {
    int s = 0;
    for (int v : m_valores) s += v;
    return s;
}

// ---- Lists -----------------------------------------------------------------------------------

namespace {
template <typename T>
size_t IndiceOuFalha(const std::vector<std::unique_ptr<T>>& itens, const T* item) {
    // Compares addresses, not contents: an item with the same name from another list is not found,
    // and raises.
    for (size_t i = 0; i < itens.size(); ++i)
        if (itens[i].get() == item) return i;
    throw EZOReXmlException(QStringLiteral("Item não se encontra na lista."));
}
}  // namespace

// A list doesn't know how to follow libxml2 by itself. These three specialisations hand the work
// to the node that owns the list, each for its own kind of item.
template <>
void TZOReXmlList<TZOReXmlNode>::EmDia() const {
    FParent->SincronizarFilhos();
}

template <>
void TZOReXmlList<TZOReXmlAttribute>::EmDia() const {
    FParent->SincronizarAtributos();
}

template <>
void TZOReXmlList<TZOReXmlNamespace>::EmDia() const {
    FParent->SincronizarNamespaces();
}

template <>
void TZOReXmlList<TZOReXmlNode>::Remove(TZOReXmlNode* item) {
    const size_t i = IndiceOuFalha(Itens(), item);
    // Read before the erase, which destroys the wrapper. The wrapper goes while its libxml2 node
    // still lives, because its destructor clears `_private` there; the node and its subtree are
    // freed afterwards. `item` is no longer valid on return.
    xmlNodePtr n = item->FXmlNode;
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
    if (n) {
        xmlUnlinkNode(n);
        xmlFreeNode(n);
    }
}

template <>
void TZOReXmlList<TZOReXmlAttribute>::Remove(TZOReXmlAttribute* item) {
    const size_t i = IndiceOuFalha(Itens(), item);
    xmlAttrPtr a = item->xmlAttInternal;
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
    if (a) xmlRemoveProp(a);
}

template <>
void TZOReXmlList<TZOReXmlNamespace>::Remove(TZOReXmlNamespace* item) {
    const size_t i = IndiceOuFalha(Itens(), item);
    xmlNsPtr ns = item->xmlNsInternal;
    xmlNodePtr node = FParent->FXmlNode;
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
    if (!ns) return;
    if (node) {
        // `elo` points at the link rather than at the declaration, so the first entry of nsDef is
        // taken out the same way as a later one.
        for (xmlNsPtr* elo = &node->nsDef; *elo; elo = &(*elo)->next) {
            if (*elo == ns) {
                *elo = ns->next;
                break;
            }
        }
        // Nothing may keep pointing at the freed declaration.
        TrocarReferencias(node, ns, nullptr);
    }
    ns->next = nullptr;
    xmlFreeNs(ns);
}

namespace {
TZOReXmlNodeArray Buscar(const std::vector<std::unique_ptr<TZOReXmlNode>>& itens, const QString& nome, bool local,
                         bool todos) {
    TZOReXmlNodeArray r;
    for (const auto& i : itens) {
        if ((local ? i->LocalName() : i->Name()) != nome) continue;
        r.push_back(i.get());
        if (!todos) break;
    }
    return r;
}
}  // namespace

TZOReXmlNode* TZOReXMLNodeList::Find(const QString& Name) const {
    const TZOReXmlNodeArray r = Buscar(Itens(), Name, false, false);
    return r.empty() ? nullptr : r.front();
}

TZOReXmlNodeArray TZOReXMLNodeList::FindAll(const QString& Name) const { return Buscar(Itens(), Name, false, true); }

TZOReXmlNode* TZOReXMLNodeList::FindAnyNs(const QString& Name) const {
    const TZOReXmlNodeArray r = Buscar(Itens(), Name, true, false);
    return r.empty() ? nullptr : r.front();
}

TZOReXmlNodeArray TZOReXMLNodeList::FindAllAnyNs(const QString& Name) const { return Buscar(Itens(), Name, true, true); }

TZOReXmlAttribute* TZOReXMLAttributeList::Items(const QString& Name) const {
    for (const auto& i : Itens())
        if (i->Name() == Name) return i.get();
    return nullptr;
}

// Besides declaring the namespace, this puts the element itself in it, which SetNamespace does not
// do. EmDia has to run before `_private` is read, because the wrapper of the new declaration is
// made during that synchronisation.
TZOReXmlNamespace* TZOReXMLNamespaceList::Add(const QString& ANamespace, const QString& APrefix) {
    xmlNsPtr ns = FParent->DeclararNamespace(ANamespace, APrefix);
    xmlSetNs(FParent->N(), ns);
    EmDia();
    return static_cast<TZOReXmlNamespace*>(ns->_private);
}

// ---- Namespaces and attributes ---------------------------------------------------------------

TZOReXmlNamespace::TZOReXmlNamespace(TZOReXmlNode* parent, _xmlNs* ns) : FParentNode(parent), xmlNsInternal(ns) {
    if (ns) ns->_private = this;
}

TZOReXmlNamespace::~TZOReXmlNamespace() {
    // Cleared only while it still points here; the libxml2 object may have been given to another
    // wrapper meanwhile.
    if (xmlNsInternal && xmlNsInternal->_private == this) xmlNsInternal->_private = nullptr;
}

QString TZOReXmlNamespace::Prefixo() const { return xmlNsInternal ? DeXml(xmlNsInternal->prefix) : QString(); }
QString TZOReXmlNamespace::Content() const { return xmlNsInternal ? DeXml(xmlNsInternal->href) : QString(); }
void TZOReXmlNamespace::SetPrefixo(const QString& valor) { Substituir(Content(), valor); }
void TZOReXmlNamespace::SetContent(const QString& valor) { Substituir(valor, Prefixo()); }

// The declaration is exchanged, not edited: a new one takes the same place in nsDef, every
// reference in the subtree moves to it, and only then is the old one freed. The wrapper itself
// stays valid.
void TZOReXmlNamespace::Substituir(const QString& href, const QString& prefixo) {
    xmlNodePtr node = FParentNode->N();
    xmlNsPtr antigo = xmlNsInternal;
    if (Branco(href)) throw EZOReXmlException(QStringLiteral("Erro Namespace não pode ser vazio ou nulo"));
    const Utf8 h(href), p(prefixo);
    // Made without a node on purpose: xmlNewNs refuses a prefix the element already declares,
    // which would be the case whenever just the address changes.
    xmlNsPtr novo = xmlNewNs(nullptr, h.X(), Branco(prefixo) ? nullptr : p.X());
    if (!novo) throw EZOReXmlException(QStringLiteral("Erro ao adicionar namespace"));
    xmlNsPtr* elo = &node->nsDef;
    while (*elo && *elo != antigo) elo = &(*elo)->next;
    // The old declaration isn't in the element's list. The new one has no owner yet and must be
    // freed before raising.
    if (!*elo) {
        xmlFreeNs(novo);
        throw EZOReXmlException(QStringLiteral("Erro ao adicionar namespace"));
    }
    novo->next = antigo->next;
    *elo = novo;
    TrocarReferencias(node, antigo, novo);
    antigo->next = nullptr;
    antigo->_private = nullptr;
    xmlFreeNs(antigo);
    xmlNsInternal = novo;
    novo->_private = this;
}

TZOReXmlAttribute::TZOReXmlAttribute(TZOReXmlNode* parent, _xmlAttr* attr) : FParentNode(parent), xmlAttInternal(attr) {
    if (attr) attr->_private = this;
}

TZOReXmlAttribute::~TZOReXmlAttribute() {
    if (xmlAttInternal && xmlAttInternal->_private == this) xmlAttInternal->_private = nullptr;
}

QString TZOReXmlAttribute::Name() const { return xmlAttInternal ? DeXml(xmlAttInternal->name) : QString(); }

QString TZOReXmlAttribute::Content() const {
    return xmlAttInternal ? DeXmlLivre(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(xmlAttInternal))) : QString();
}

void TZOReXmlAttribute::SetContent(const QString& valor) {
    if (!xmlAttInternal) return;
    const Utf8 v(valor);
    // Setting the same name in the same namespace changes the value inside the existing attribute,
    // so xmlAttInternal stays valid.
    if (!xmlSetNsProp(FParentNode->N(), xmlAttInternal->ns, xmlAttInternal->name, v.X()))
        throw EZOReXmlException(QStringLiteral("Erro ao adicionar atributo"));
}

// Sets the new name with the old value and then removes the old attribute. Renaming `a` to `b` in
// <x a="1" b="2"/> leaves <x b="1"/>, and the wrapper that stood for `b` is destroyed, so pointers
// to it must not be kept.
void TZOReXmlAttribute::SetName(const QString& valor) {
    if (ZOReCampos::Trim(valor).isEmpty()) throw EZOReXmlException(QStringLiteral("O nome do atributo não pode ser vazio."));
    if (!xmlAttInternal || valor == Name()) return;
    xmlNodePtr el = FParentNode->N();
    const QByteArray nome = valor.toUtf8(), conteudo = Content().toUtf8();
    xmlAttrPtr novo = xmlSetProp(el, X(nome), X(conteudo));
    if (!novo) throw EZOReXmlException(QStringLiteral("Erro ao adicionar atributo"));
    // An attribute of the new name that had its own wrapper is this one now.
    if (novo->_private && novo->_private != this) {
        auto& itens = FParentNode->FAttributeList.FItems;
        for (auto it = itens.begin(); it != itens.end(); ++it) {
            if (it->get() == novo->_private) {
                (*it)->xmlAttInternal = nullptr;
                itens.erase(it);
                break;
            }
        }
    }
    xmlAttrPtr antigo = xmlAttInternal;
    // Happens when a name given with its prefix leads back to the same attribute; removing it here
    // would lose the value.
    if (novo == antigo) return;
    antigo->_private = nullptr;
    xmlRemoveProp(antigo);
    xmlAttInternal = novo;
    novo->_private = this;
}

// ---- TZOReXmlNode ----------------------------------------------------------------------------

TZOReXmlNode::TZOReXmlNode(TZOReXmlDocument* xmlDoc, _xmlNode* xmlNode)
    : FXmlNode(xmlNode),
      FXmlDoc(xmlDoc),
      FNamespaceList(this),
      FNodeList(this),
      FAttributeList(this),
      FNamespaceEnumerator(&FNamespaceList),
      FChildEnumerator(&FNodeList),
      FAttributeEnumerator(&FAttributeList) {
    if (!xmlDoc) throw EZOReXmlException(QStringLiteral("XmlDocument não pode ser nulo."));
    if (!xmlNode) throw EZOReXmlException(QStringLiteral("XmlNode não pode ser nulo."));
    xmlNode->_private = this;
    const bool elemento = xmlNode->type == XML_ELEMENT_NODE;
    // A list libxml2 has nothing for counts as up to date from the start; the others are built
    // when first asked for. nsDef and properties are looked at for elements alone, as other node
    // types use that memory differently.
    FNamespacesEmDia = !(elemento && xmlNode->nsDef);
    FAtributosEmDia = !(elemento && xmlNode->properties);
    // An entity reference's children are the entity's declaration, not part of the tree.
    FFilhosEmDia = xmlNode->type == XML_ENTITY_REF_NODE || xmlNode->type == XML_ATTRIBUTE_NODE || !xmlNode->children;
}

namespace {

// `itens` made to follow libxml2's list from `primeiro`: a wrapper already made is kept
// (found in order, else by the pointer libxml2 holds to it), one is made for the rest;
// wrappers of what libxml2 no longer holds there go.
template <typename W, typename L, typename Interno, typename Novo>
void Acompanhar(std::vector<std::unique_ptr<W>>& itens, L* primeiro, Interno interno, Novo novo) {
    // Suppose libxml2 holds A, X and B, with wrappers for A and B. A is taken at position 0, X
    // gets a new wrapper, and B is taken at position 1. The search through `antigos` is needed
    // only when the order has changed.
    std::vector<std::unique_ptr<W>> antigos;
    antigos.swap(itens);
    size_t quantos = 0;
    for (L* x = primeiro; x; x = x->next) ++quantos;
    itens.reserve(quantos);
    size_t j = 0;
    for (L* x = primeiro; x; x = x->next) {
        std::unique_ptr<W> w;
        if (j < antigos.size() && antigos[j] && interno(*antigos[j]) == x) {
            w = std::move(antigos[j++]);
        } else if (x->_private) {
            for (auto& a : antigos)
                if (a && a.get() == x->_private) {
                    w = std::move(a);
                    break;
                }
        }
        // Whatever remains in `antigos` is destroyed on return, so pointers to those wrappers end
        // with this call.
        itens.push_back(w ? std::move(w) : novo(x));
    }
}

}  // namespace

void TZOReXmlNode::SincronizarFilhos() {
    if (FFilhosEmDia) return;
    FFilhosEmDia = true;
    // Wraps the direct children alone; each of them builds its own list when that is asked for. A
    // wrapper without a node gets an empty list.
    Acompanhar(FNodeList.FItems, FXmlNode ? FXmlNode->children : nullptr,
               [](const TZOReXmlNode& w) { return w.FXmlNode; },
               [this](xmlNodePtr c) { return std::make_unique<TZOReXmlNode>(FXmlDoc, c); });
}

void TZOReXmlNode::SincronizarAtributos() {
    if (FAtributosEmDia) return;
    FAtributosEmDia = true;
    Acompanhar(FAttributeList.FItems, FXmlNode ? FXmlNode->properties : nullptr,
               [](const TZOReXmlAttribute& w) { return w.xmlAttInternal; },
               [this](xmlAttrPtr a) { return std::make_unique<TZOReXmlAttribute>(this, a); });
}

void TZOReXmlNode::SincronizarNamespaces() {
    if (FNamespacesEmDia) return;
    FNamespacesEmDia = true;
    Acompanhar(FNamespaceList.FItems, FXmlNode ? FXmlNode->nsDef : nullptr,
               [](const TZOReXmlNamespace& w) { return w.xmlNsInternal; },
               [this](xmlNsPtr ns) { return std::make_unique<TZOReXmlNamespace>(this, ns); });
}

TZOReXmlNode::~TZOReXmlNode() {
    xmlNodePtr node = FXmlNode;
    const bool liberar = FDetached && node;
    // The child wrappers go first, while the nodes they refer to still exist. The libxml2 node is
    // freed here only for a detached wrapper; an attached one leaves it to the tree.
    LiberarWrappers();
    if (FDetached && FXmlDoc) FXmlDoc->Esquecer(this);
    if (liberar) {
        xmlUnlinkNode(node);
        xmlFreeNode(node);
    }
}

// Drops the wrappers below this node without freeing any libxml2 node. The flags go back to false,
// so a later access would build the lists again.
void TZOReXmlNode::LiberarWrappers() {
    FNodeList.FItems.clear();
    FAttributeList.FItems.clear();
    FNamespaceList.FItems.clear();
    FFilhosEmDia = FAtributosEmDia = FNamespacesEmDia = false;
    if (FXmlNode && FXmlNode->_private == this) FXmlNode->_private = nullptr;
}

void TZOReXmlNode::MudarDocumento(TZOReXmlDocument* doc) {
    FXmlDoc = doc;
    // Goes through FItems directly, so no list is built just for this. A wrapper made later takes
    // the document from its parent.
    for (const auto& c : FNodeList.FItems) c->MudarDocumento(doc);
}

// The common check for a wrapper that has lost its node, through a merged text or the end of its
// document.
_xmlNode* TZOReXmlNode::N() const {
    if (!FXmlNode) throw EZOReXmlException(QStringLiteral("XmlNode não pode ser nulo."));
    return FXmlNode;
}

QString TZOReXmlNode::Name() const { return DeXml(N()->name); }

void TZOReXmlNode::SetName(const QString& valor) {
    if (Branco(valor)) throw EZOReXmlException(QStringLiteral("O nome do nó não pode ser vazio."));
    const Utf8 n(valor);
    xmlNodeSetName(N(), n.X());
}

// libxml2 keeps the prefix of a declared name apart when it parses. A colon is left in the name
// when it was given whole, as in CreateElement("ds:Signature"), or when the prefix was not
// declared.
QString TZOReXmlNode::LocalName() const {
    const QString n = Name();
    const qsizetype p = n.indexOf(QLatin1Char(':'));
    return p >= 0 ? n.mid(p + 1) : n;
}

TZOReXmlNodeType TZOReXmlNode::NodeType() const {
    const int t = N()->type;
    // A type past the known numbers gives ntUnknown instead of a value the enumeration doesn't
    // have.
    return t >= 1 && t <= 21 ? static_cast<TZOReXmlNodeType>(t) : ntUnknown;
}

// For an element this is the text of all its descendants joined: <a>1<b>2</b></a> gives "12".
QString TZOReXmlNode::Content() const { return DeXmlLivre(xmlNodeGetContent(N())); }

namespace {

// SetContent on a libxml2 node of `doc`; true when a node was added to its children.
bool AcrescentarConteudo(xmlNodePtr n, xmlDocPtr doc, const QString& valor) {
    const qsizetype p = valor.indexOf(QLatin1String("<![CDATA["));
    if (p >= 0) {
        // 9 is the length of the opening mark. For "<![CDATA[ab]]>" `inicio` is 9 and `fim` 11, so
        // the section holds "ab". Without a closing mark, everything after the opening one is
        // taken.
        const qsizetype inicio = p + 9;
        const qsizetype fim = valor.indexOf(QLatin1String("]]>"), inicio);
        const QByteArray b = (fim < 0 ? valor.mid(inicio) : valor.mid(inicio, fim - inicio)).toUtf8();
        xmlNodePtr cdata = xmlNewCDataBlock(doc, X(b), static_cast<int>(b.size()));
        if (!cdata || !xmlAddChild(n, cdata)) {
            if (cdata) xmlFreeNode(cdata);
            throw EZOReXmlException(QStringLiteral("Não foi possível adicionar o conteúdo."));
        }
        return true;
    }
    const Utf8 b(valor);
    // An empty text adds no node and leaves existing content as it is.
    if (b.Tamanho() <= 0) return false;
    if (n->type != XML_ELEMENT_NODE) {
        xmlNodeAddContentLen(n, b.X(), b.Tamanho());
        return false;
    }
    // What xmlNodeAddContentLen does for an element, the text kept in the dictionary.
    xmlNodePtr ultimo = n->last;
    xmlNodePtr texto = xmlNewDocTextLen(n->doc, nullptr, 0);
    if (!texto) return false;
    // Equal texts share one string in the dictionary. It must be the dictionary of the node's own
    // document, because xmlFreeNode asks that one whether a string may be freed.
    const xmlChar* conteudo = n->doc && n->doc->dict ? xmlDictLookup(n->doc->dict, b.X(), b.Tamanho()) : nullptr;
    texto->content = conteudo ? const_cast<xmlChar*>(conteudo) : xmlStrndup(b.X(), b.Tamanho());
    if (xmlAddChild(n, texto) != texto) return false;  // joined to the last text, `texto` freed
    if (ultimo && ultimo->next == texto) xmlTextMerge(ultimo, texto);
    // A text joined to the previous one adds no child, so the wrappers still match and the list
    // needn't be followed again.
    return n->last != ultimo;
}

// SetAttribute on a libxml2 element.
xmlAttrPtr DefinirAtributo(xmlNodePtr n, const QString& nome, const QString& conteudo) {
    if (Branco(nome)) throw EZOReXmlException(QStringLiteral("Erro ao adicionar atributo"));
    const Utf8 nomeUtf8(nome), valor(conteudo);
    xmlAttrPtr a = xmlSetProp(n, nomeUtf8.X(), valor.X());
    if (!a) throw EZOReXmlException(QStringLiteral("Erro ao adicionar atributo"));
    return a;
}

}  // namespace

void TZOReXmlNode::SetContent(const QString& valor) {
    // Content is added to what is there, not put in its place: setting "a" and then "b" gives
    // "ab".
    if (AcrescentarConteudo(N(), FXmlDoc->xmlDocInternal, valor)) FFilhosEmDia = false;
}

// Builds a leaf directly in libxml2, without a wrapper, which keeps writing many small elements
// cheap. A null AContent or AAttribute leaves that part out. The leaf enters the tree as the last
// step, so a failure before that frees it and changes nothing here.
void TZOReXmlNode::AcrescentarFolha(const QString& AName, const QString* AContent, const QString* AAttribute,
                                    const QString& AAttributeContent) {
    if (Branco(AName)) throw EZOReXmlException(QStringLiteral("O nome do nó não pode ser vazio."));
    xmlNodePtr folha = NovoElemento(FXmlDoc->xmlDocInternal, FXmlDoc->NomeNoDicionario(AName), AName);
    if (!folha) throw EZOReXmlException(ErroOu(QStringLiteral("XmlNode não pode ser nulo.")));
    try {
        if (AContent) AcrescentarConteudo(folha, FXmlDoc->xmlDocInternal, *AContent);
        if (AAttribute) DefinirAtributo(folha, *AAttribute, AAttributeContent);
        // Called for its check alone: if this wrapper has no node, it raises inside the try, and
        // the leaf is freed.
        N();
    } catch (...) {
        xmlFreeNode(folha);
        throw;
    }
    if (!xmlAddChild(FXmlNode, folha)) {
        xmlFreeNode(folha);
        throw EZOReXmlException(QStringLiteral("Não foi possível adicionar o nó."));
    }
    FFilhosEmDia = false;
}

QString TZOReXmlNode::InnerXml() const {
    xmlNodePtr n = N();
    BufferPtr buf(xmlBufferCreate());
    // Level 0 and format 0 add no indentation, so the pieces follow one another exactly as stored.
    for (xmlNodePtr c = n->children; c; c = c->next) xmlNodeDump(buf.get(), n->doc, c, 0, 0);
    return ZOReLibXml::TextoDocumento(
        QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buf.get())), xmlBufferLength(buf.get())));
}

QString TZOReXmlNode::OuterXml() const {
    xmlNodePtr n = N();
    BufferPtr buf(xmlBufferCreate());
    xmlNodeDump(buf.get(), n->doc, n, 0, 0);
    return ZOReLibXml::TextoDocumento(
        QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buf.get())), xmlBufferLength(buf.get())));
}

TZOReXmlNode* TZOReXmlNode::AddChild(const QString& AName, const QString& ANamespace, const QString& APrefix) {
    // The returned pointer belongs to this node's list of children and must not be deleted by the
    // caller.
    return AppendChild(FXmlDoc->CreateElement(AName, ANamespace, APrefix));
}

TZOReXmlNode* TZOReXmlNode::AppendChild(std::unique_ptr<TZOReXmlNode> ANode) {
    if (!ANode) return nullptr;
    xmlNodePtr filho = ANode->N();
    xmlNodePtr pai = N();
    // A root is refused as well, because its parent is the document.
    if (filho->parent) throw EZOReXmlException(QStringLiteral("O nó já pertence a outro nó."));
    // From here on the tree owns the node instead of the wrapper. The strings and the document
    // pointer are changed before linking, so the tree never mixes two dictionaries.
    FXmlDoc->Adotar(ANode.get());
    xmlNodePtr r = xmlAddChild(pai, filho);
    if (!r) throw EZOReXmlException(QStringLiteral("Não foi possível adicionar o nó."));
    // ANode must let go of the freed node before its destructor runs. What the caller gets back is
    // the wrapper of the text that took the content in.
    if (r != filho) {
        // Text merged into the last text child; libxml2 freed the node.
        ANode->FXmlNode = nullptr;
        SincronizarFilhos();
        return static_cast<TZOReXmlNode*>(r->_private);
    }
    // Added even while the list is waiting to be followed; the next synchronisation finds this
    // wrapper through `_private` and puts it in its place.
    FNodeList.FItems.push_back(std::move(ANode));
    return FNodeList.FItems.back().get();
}

// The surrounding <a> lets a text with several top-level elements parse. Only elements are taken:
// "<b/>x<c/>" adds b and c. An XML declaration in the text makes the parse fail, as it no longer
// stands at the start. If a later copy fails, those added before it stay.
void TZOReXmlNode::ImportXml(const QString& AXmlString) {
    if (AXmlString.isEmpty()) return;
    xmlNodePtr n = N();
    QString erro;
    const DocPtr rascunho(ZOReLibXml::LerDocumento(
        QByteArrayLiteral("<a>") + ZOReLibXml::BytesDocumento(AXmlString) + QByteArrayLiteral("</a>"), 0, erro,
        FXmlDoc->TamanhoMaximo()));
    if (!rascunho) throw EZOReXmlException(erro);
    xmlNodePtr raiz = xmlDocGetRootElement(rascunho.get());
    for (xmlNodePtr c = raiz ? raiz->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        xmlNodePtr copia = xmlDocCopyNode(c, FXmlDoc->xmlDocInternal, 1);
        if (!copia) throw EZOReXmlException(ErroOu(QStringLiteral("Não foi possível copiar o nó.")));
        copia->_private = nullptr;
        if (!xmlAddChild(n, copia)) {
            xmlFreeNode(copia);
            throw EZOReXmlException(QStringLiteral("Não foi possível adicionar o nó."));
        }
        FFilhosEmDia = false;
    }
}

void TZOReXmlNode::SetAttribute(const QString& AName, const QString& AContent) {
    // An attribute that already has its wrapper keeps it; one without a wrapper makes the list be
    // followed again on the next access.
    if (!DefinirAtributo(N(), AName, AContent)->_private) FAtributosEmDia = false;
}

// Declares the namespace on the element without putting the element in it. A blank prefix declares
// the default one. xmlNewNs gives null for a prefix this element already declares, which raises
// here.
_xmlNs* TZOReXmlNode::DeclararNamespace(const QString& AHref, const QString& APrefix) {
    if (Branco(AHref)) throw EZOReXmlException(QStringLiteral("Erro Namespace não pode ser vazio ou nulo"));
    const Utf8 h(AHref), p(APrefix);
    xmlNsPtr ns = xmlNewNs(N(), h.X(), Branco(APrefix) ? nullptr : p.X());
    if (!ns) throw EZOReXmlException(QStringLiteral("Erro ao adicionar namespace"));
    FNamespacesEmDia = false;
    return ns;
}

void TZOReXmlNode::SetNamespace(const QString& AHref, const QString& APrefix) { DeclararNamespace(AHref, APrefix); }

// The position is kept in the node, not with the caller, so two loops over the same node share it.
bool TZOReXmlNode::GetNextChild(TZOReXmlNode*& node) {
    const bool r = FChildEnumerator.MoveNext();
    node = r ? FChildEnumerator.Current() : nullptr;
    return r;
}

bool TZOReXmlNode::GetNextAttribute(TZOReXmlAttribute*& attribute) {
    const bool r = FAttributeEnumerator.MoveNext();
    attribute = r ? FAttributeEnumerator.Current() : nullptr;
    return r;
}

bool TZOReXmlNode::GetNextNamespace(TZOReXmlNamespace*& ns) {
    const bool r = FNamespaceEnumerator.MoveNext();
    ns = r ? FNamespaceEnumerator.Current() : nullptr;
    return r;
}

// ---- typed access ----------------------------------------------------------------------------

namespace {

struct TPadraoData {
    QString ordem = QStringLiteral("dmy");
    QChar separador = QLatin1Char('/');
};

// Only the order of the first d, m and y and the separator matter: "yyyy-mm-dd hh:nn" gives "ymd"
// and '-'. A format lacking one of the three letters keeps day, month, year.
TPadraoData LerPadrao(const QString& format) {
    TPadraoData p;
    const QString data = format.section(QLatin1Char(' '), 0, 0).toLower();
    QString ordem;
    for (QChar c : data) {
        if ((c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y')) && !ordem.contains(c)) ordem += c;
        else if (!c.isLetter() && p.separador == QLatin1Char('/') && c != QLatin1Char('/')) p.separador = c;
    }
    if (ordem.size() == 3) p.ordem = ordem;
    return p;
}

QTime HoraDeTexto(const QString& texto, const QString& original) {
    QString t = texto;
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    if (ponto >= 0) t.truncate(ponto);
    const QStringList p = t.split(QLatin1Char(':'));
    // "10:20" has no seconds and gets 0; "10:20:30.500" has already lost its fraction. A time with
    // an offset, such as "10:20:30-03:00", splits into four parts and raises.
    if (p.size() < 2 || p.size() > 3)
        throw EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(original));
    return ZOReCampos::MontaHora(ZOReCampos::ParteNumerica(p[0], 1, p[0].size()),
                                 ZOReCampos::ParteNumerica(p[1], 1, p[1].size()),
                                 p.size() == 3 ? ZOReCampos::ParteNumerica(p[2], 1, p[2].size()) : 0);
}

QDateTime DataHoraPeloPadrao(const QString& conteudo, const QString& format) {
    const QString t = ZOReCampos::Trim(conteudo);
    if (t.isEmpty() || t == QLatin1String("0")) return ZOReCampos::DataHoraZero();
    const TPadraoData padrao = LerPadrao(format);
    const QString dataTexto = t.section(QLatin1Char(' '), 0, 0);
    const QString horaTexto = ZOReCampos::Trim(t.section(QLatin1Char(' '), 1));
    const QStringList partes = dataTexto.split(padrao.separador);
    if (partes.size() != 3) throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(conteudo));
    int dia = 0, mes = 0, ano = 0;
    // With "dmy", "05/03/24" gives day 5, month 3 and year 24, each part going to the variable its
    // letter in the pattern names.
    for (int i = 0; i < 3; ++i) {
        const int v = ZOReCampos::ParteNumerica(partes[i], 1, partes[i].size());
        const QChar c = padrao.ordem[i];
        (c == QLatin1Char('d') ? dia : c == QLatin1Char('m') ? mes : ano) = v;
    }
    // A year of one or two characters falls in 1950 to 2049: "49" is 2049 and "50" is 1950. The
    // length of the text decides, so "0024" stays year 24.
    if (partes[padrao.ordem.indexOf(QLatin1Char('y'))].size() <= 2) ano += ano < 50 ? 2000 : 1900;
    const QDate d = ZOReCampos::MontaData(ano, mes, dia);
    return QDateTime(d, horaTexto.isEmpty() ? QTime(0, 0) : HoraDeTexto(horaTexto, conteudo));
}

}  // namespace

int TZOReXmlNode::AsInteger() const {
    const QString t = ZOReCampos::Trim(Content());
    bool ok = false;
    // An empty text raises, and so does a number beyond 32 bits.
    const int v = t.toInt(&ok, 10);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
    return v;
}

double TZOReXmlNode::AsDouble() const {
    QString t = ZOReCampos::Trim(Content());
    // A comma counts as the decimal sign only when there is no point: "1,5" is 1.5, while
    // "1.234,56" is left alone and raises.
    if (!t.contains(QLatin1Char('.'))) t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(t));
    return v;
}

QDateTime TZOReXmlNode::AsDateTime(const QString& Format) const { return DataHoraPeloPadrao(Content(), Format); }

QDate TZOReXmlNode::AsDate(const QString& Format) const { return AsDateTime(Format).date(); }

QTime TZOReXmlNode::AsTime(const QString& Format) const {
    const QString t = ZOReCampos::Trim(Content());
    if (t.isEmpty() || t == QLatin1String("0")) return QTime(0, 0);
    // A time without a date skips the date pattern. Other texts are read as date and time, and a
    // date alone gives midnight.
    if (!t.contains(QLatin1Char(' ')) && t.contains(QLatin1Char(':'))) return HoraDeTexto(t, t);
    return AsDateTime(Format).time();
}

// ---- TZOReXmlDocument ------------------------------------------------------------------------

TZOReXmlDocument::TZOReXmlDocument(const QString& AName, const QString& ANamespace, const QString& APrefix)
    : FSaveOptions{1, 32} {
    // Has to come before the first libxml2 call, so that the entity loader is in place for every
    // document.
    ZOReLibXml::Inicializar();
    xmlDocInternal = NovoDocumentoXml();
    // With an empty name the document starts without a root.
    if (!AName.isEmpty()) SetRoot(CreateElement(AName, ANamespace, APrefix));
}

TZOReXmlDocument::~TZOReXmlDocument() {
    // The wrappers go while the tree still exists; the nodes themselves are freed with the
    // document at the end.
    xmlRootElement.reset();
    // Detached nodes the caller still holds lose their libxml2 part with the document.
    while (TZOReXmlNode* n = FSoltos) {
        // Takes the node off the head of the list, which is what brings the loop to its end.
        Esquecer(n);
        xmlNodePtr x = n->FXmlNode;
        n->LiberarWrappers();
        n->FXmlNode = nullptr;
        n->FXmlDoc = nullptr;
        n->FDetached = false;
        // Freed before xmlFreeDoc, because xmlFreeNode needs the document's dictionary to tell
        // which strings to free. The caller's wrapper lives on, and N() raises when it is used.
        if (x) xmlFreeNode(x);
    }
    xmlFreeDoc(xmlDocInternal);
}

// The new wrapper goes to the head of a doubly linked list whose links lie in the wrappers, so
// Esquecer can take one out without a search. The list is how the document reaches nodes that only
// callers hold.
std::unique_ptr<TZOReXmlNode> TZOReXmlDocument::NovoDetached(_xmlNode* node) {
    if (!node) throw EZOReXmlException(ErroOu(QStringLiteral("XmlNode não pode ser nulo.")));
    auto w = std::make_unique<TZOReXmlNode>(this, node);
    w->FDetached = true;
    w->FSoltoProximo = FSoltos;
    if (FSoltos) FSoltos->FSoltoAnterior = w.get();
    FSoltos = w.get();
    return w;
}

// A wrapper that isn't in the list has no links and isn't the head, so calling this for it changes
// nothing.
void TZOReXmlDocument::Esquecer(TZOReXmlNode* node) {
    if (node->FSoltoAnterior) node->FSoltoAnterior->FSoltoProximo = node->FSoltoProximo;
    else if (FSoltos == node) FSoltos = node->FSoltoProximo;
    if (node->FSoltoProximo) node->FSoltoProximo->FSoltoAnterior = node->FSoltoAnterior;
    node->FSoltoAnterior = node->FSoltoProximo = nullptr;
}

std::unique_ptr<TZOReXmlNode> TZOReXmlDocument::CreateElement(const QString& AName, const QString& ANamespace,
                                                              const QString& APrefix) {
    if (Branco(AName)) throw EZOReXmlException(QStringLiteral("O nome do nó não pode ser vazio."));
    auto w = NovoDetached(NovoElemento(xmlDocInternal, NomeNoDicionario(AName), AName));
    // The namespace is declared on the element, but the element isn't put in it.
    if (!ANamespace.isEmpty()) w->SetNamespace(ANamespace, APrefix);
    return w;
}

std::unique_ptr<TZOReXmlNode> TZOReXmlDocument::CreateCDATA(const QString& AContent) {
    const Utf8 b(AContent);
    // Unlike SetContent, this doesn't look for CDATA marks: the whole text becomes the section.
    // The length is in bytes.
    return NovoDetached(xmlNewCDataBlock(xmlDocInternal, b.X(), b.Tamanho()));
}

void TZOReXmlDocument::Adotar(TZOReXmlNode* node) {
    TZOReXmlDocument* origem = node->FXmlDoc;
    if (origem && node->FDetached) origem->Esquecer(node);
    node->FDetached = false;
    if (origem != this) {
        xmlNodePtr n = node->N();
        // The strings move first, while n->doc still leads to the dictionary that owns them; after
        // xmlSetTreeDoc that link is gone.
        MudarDicionarioDoNo(n, n->doc ? n->doc->dict : nullptr, xmlDocInternal->dict);
        xmlSetTreeDoc(n, xmlDocInternal);
        node->MudarDocumento(this);
    }
}

void TZOReXmlDocument::LiberarRaiz() {
    if (!xmlRootElement) return;
    xmlNodePtr antiga = xmlRootElement->FXmlNode;
    // The root's wrapper isn't detached, so destroying it leaves the node, which is unlinked and
    // freed next. The pointer has to be read before the reset.
    xmlRootElement.reset();
    if (antiga) {
        xmlUnlinkNode(antiga);
        xmlFreeNode(antiga);
    }
}

TZOReXmlNode* TZOReXmlDocument::SetRoot(std::unique_ptr<TZOReXmlNode> node) {
    if (!node) {
        Clear();
        return nullptr;
    }
    xmlNodePtr n = node->N();
    // Tested before anything changes, so a refused node leaves the present root in place. The
    // current root itself is refused too, having the document as its parent.
    if (n->parent) throw EZOReXmlException(QStringLiteral("O nó já pertence a outro nó."));
    Adotar(node.get());
    LiberarRaiz();
    xmlDocSetRootElement(xmlDocInternal, n);
    xmlRootElement = std::move(node);
    return xmlRootElement.get();
}

void TZOReXmlDocument::Clear() {
    LiberarRaiz();
    // Nothing left that holds its strings: a fresh dictionary, so that a document written
    // again and again does not keep every text it ever had.
    if (!FSoltos && !xmlDocInternal->children && xmlDocInternal->dict) NovoDicionario();
}

void TZOReXmlDocument::NovoDicionario() {
    // The cache holds pointers into the dictionary, so it is emptied before the dictionary is
    // freed.
    FNomes.clear();
    xmlDictFree(xmlDocInternal->dict);
    xmlDocInternal->dict = xmlDictCreate();
}

// Finds a name's string in the dictionary through a small cache, so repeated names need neither
// conversion nor hashing. The pointer is valid as long as the dictionary; null means there is
// none, and NovoElemento then copies the name.
const xmlChar* TZOReXmlDocument::NomeNoDicionario(const QString& nome) {
    xmlDictPtr dicionario = xmlDocInternal->dict;
    if (!dicionario) return nullptr;
    // By where the characters are: the same text object (a writer's literal) is the same name.
    constexpr size_t kNomes = 256;
    if (FNomes.empty()) FNomes.resize(kNomes);
    // An address of 0x1230 shifted by 4 is 291, which falls in slot 35. Two names in one slot push
    // each other out, which costs another lookup but gives no wrong name.
    TNomeNoDicionario& e = FNomes[(reinterpret_cast<quintptr>(nome.constData()) >> 4) % kNomes];
    if (e.interno && e.nome.constData() == nome.constData() && e.nome.size() == nome.size()) return e.interno;
    const Utf8 b(nome);
    const xmlChar* interno = xmlDictLookup(dicionario, b.X(), -1);
    if (interno) {
        // The kept copy shares its characters with `nome`, so the address can't be reused for
        // another text while the slot refers to it.
        e.nome = nome;
        e.interno = interno;
    }
    return interno;
}

QString TZOReXmlDocument::Xml() const {
    const int opcoes = FSaveOptions.Soma();
    // With any option besides these two, such as indentation, the text must come from libxml2.
    if ((opcoes & ~XML_SAVE_NO_EMPTY) == XML_SAVE_NO_DECL) {
        EscritorXml escritor((opcoes & XML_SAVE_NO_EMPTY) != 0);
        if (escritor.Documento(xmlDocInternal)) {
            const std::string& t = escritor.Texto();
            // fromRawData copies nothing; the bytes belong to `escritor`, which outlives the
            // decoding.
            return ZOReLibXml::TextoDocumento(QByteArray::fromRawData(t.data(), static_cast<qsizetype>(t.size())));
        }
    }
    BufferPtr buf(xmlBufferCreate());
    xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf.get(), "UTF-8", FSaveOptions.Soma());
    if (!ctx) throw EZOReXmlException(ErroOu(QStringLiteral("Não foi possível salvar o documento XML.")));
    const long r = xmlSaveDoc(ctx, xmlDocInternal);
    // Closing flushes what is still waiting, so the buffer is complete only afterwards. It also
    // frees the context, which is why a failed xmlSaveDoc is reported after it.
    const int fim = xmlSaveClose(ctx);
    if (r == -1 || fim == -1) throw EZOReXmlException(ErroOu(QStringLiteral("Não foi possível salvar o documento XML.")));
    return ZOReLibXml::TextoDocumento(
        QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buf.get())), xmlBufferLength(buf.get())));
}

void TZOReXmlDocument::SaveToFile(const QString& AFilename) const {
    // The text is made before the file is opened, so a tree that can't be written doesn't empty an
    // existing file.
    const QByteArray bytes = ZOReLibXml::BytesDocumento(Xml());
    QFile f(AFilename);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw EZOReXmlException(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(AFilename, f.errorString()));
}

void TZOReXmlDocument::SaveToStream(QIODevice& AStream) const {
    const QByteArray bytes = ZOReLibXml::BytesDocumento(Xml());
    if (AStream.write(bytes) != bytes.size())
        throw EZOReXmlException(QStringLiteral("Não foi possível gravar o documento XML: %1").arg(AStream.errorString()));
}

void TZOReXmlDocument::LoadFromFile(const QString& AFilename) {
    QFile f(AFilename);
    if (!f.open(QIODevice::ReadOnly))
        throw EZOReXmlException(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(AFilename, f.errorString()));
    if (f.size() > FTamanhoMaximo) throw EZOReXmlException(ZOReLibXml::TextoTamanhoExcedido(f.size(), FTamanhoMaximo));
    LoadFromBytes(f.readAll());
}

void TZOReXmlDocument::LoadFromXml(const QString& AXmlDocument) {
    LoadFromBytes(ZOReLibXml::BytesDocumento(AXmlDocument));
}

void TZOReXmlDocument::LoadFromStream(QIODevice& AStream) {
    if (FTamanhoMaximo <= 0) return LoadFromBytes(AStream.isSequential() ? AStream.readAll() : AStream.read(AStream.size()));
    if (!AStream.isSequential() && AStream.size() > FTamanhoMaximo)
        throw EZOReXmlException(ZOReLibXml::TextoTamanhoExcedido(AStream.size(), FTamanhoMaximo));
    // Of a stream of unknown length, one byte past the limit is enough to refuse it.
    const QByteArray bytes = AStream.read(FTamanhoMaximo + 1);
    if (bytes.size() > FTamanhoMaximo)
        throw EZOReXmlException(QStringLiteral("Documento XML maior que o limite de %1 bytes.").arg(FTamanhoMaximo));
    LoadFromBytes(bytes);
}

// Parsing, the search for a root and the making of its wrapper all come before the first change,
// so an error leaves the previous document as it was.
void TZOReXmlDocument::LoadFromBytes(const QByteArray& bytes) {
    QString erro;
    DocPtr novo(ZOReLibXml::LerDocumento(bytes, 0, erro, FTamanhoMaximo));
    if (!novo) throw EZOReXmlException(erro);
    xmlNodePtr raiz = xmlDocGetRootElement(novo.get());
    if (!raiz) throw EZOReXmlException(ErroOu(QStringLiteral("O documento está vazio")));
    auto wrapper = std::make_unique<TZOReXmlNode>(this, raiz);
    // The previous tree goes first, then its libxml2 document; detached nodes move over, and
    // the dictionary with them (the parse itself takes none).
    xmlRootElement.reset();
    xmlDictPtr dicionario = xmlDocInternal->dict;
    if (!novo->dict && dicionario) {
        novo->dict = dicionario;
        // xmlFreeDoc below gives up the old document's reference; without one more, the dictionary
        // would go while the loose nodes still use it.
        xmlDictReference(dicionario);
    }
    // Loose nodes stay valid across a load, so they must point at the new document before the old
    // one is freed.
    for (TZOReXmlNode* n = FSoltos; n; n = n->FSoltoProximo) {
        if (!n->FXmlNode) continue;
        MudarDicionarioDoNo(n->FXmlNode, dicionario, novo->dict);
        xmlSetTreeDoc(n->FXmlNode, novo.get());
    }
    xmlFreeDoc(xmlDocInternal);
    xmlDocInternal = novo.release();
    // With the same dictionary the cached names are still good.
    if (xmlDocInternal->dict != dicionario) FNomes.clear();
    xmlRootElement = std::move(wrapper);
}

// ---- copies as read back ------------------------------------------------------------------------

namespace {

// Text a parser reads back as it is: UTF-8 of characters XML allows (no control characters
// but tab, line feed and carriage return, no surrogates, no U+FFFE or U+FFFF).
bool TextoRelido(const xmlChar* s) {
    if (!s) return true;
    if (!xmlCheckUTF8(s)) return false;
    for (const xmlChar* p = s; *p; ++p) {
        const xmlChar c = *p;
        if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) return false;
        // ED followed by A0 or more encodes a surrogate (U+D800 is ED A0 80), and EF BF BE and EF
        // BF BF are U+FFFE and U+FFFF. xmlCheckUTF8 has already found the sequences complete, so
        // p[1] and p[2] lie within the text.
        if (c == 0xED && p[1] >= 0xA0) return false;
        if (c == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)) return false;
    }
    return true;
}

bool NomeRelido(const xmlChar* nome) {
    // An NCName has no colon, so names with a prefix written into them fail too. An attribute
    // called "xmlns" would be read back as a namespace declaration.
    return nome && xmlValidateNCName(nome, 0) == 0 && !xmlStrEqual(nome, reinterpret_cast<const xmlChar*>("xmlns"));
}

// Whether the subtree of `n` (an element) is written in a text that a parser reads back into
// the same nodes: names without prefixes, a text node never empty nor beside another one (a
// parser joins them), a CDATA section written as one and without carriage returns (a parser
// turns them into line feeds).
bool ElementoRelido(const xmlNode* n) {
    if (!NomeRelido(n->name) || (n->ns && n->ns->prefix)) return false;
    for (const xmlAttr* a = n->properties; a; a = a->next) {
        if (a->ns || !NomeRelido(a->name)) return false;
        for (const xmlNode* t = a->children; t; t = t->next)
            if (t->type != XML_TEXT_NODE || !TextoRelido(t->content)) return false;
    }
    // Declarations with a prefix are allowed, even though no element or attribute here may use
    // one.
    for (const xmlNs* ns = n->nsDef; ns; ns = ns->next)
        if (!ns->href || !*ns->href || !TextoRelido(ns->href)) return false;
    const xmlNode* anterior = nullptr;
    for (const xmlNode* c = n->children; c; anterior = c, c = c->next) {
        switch (c->type) {
            case XML_ELEMENT_NODE:
                if (!ElementoRelido(c)) return false;
                break;
            case XML_TEXT_NODE:
                if (!c->content || !*c->content || xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>("textnoenc")) || !TextoRelido(c->content) ||
                    (anterior && anterior->type == XML_TEXT_NODE))
                    return false;
                break;
            case XML_CDATA_SECTION_NODE:
                // In a text a carriage return is written as a reference and survives, but a CDATA
                // section has no way to escape it.
                if (!c->content || !*c->content || !TextoRelido(c->content) || xmlStrchr(c->content, '\r') ||
                    xmlStrstr(c->content, reinterpret_cast<const xmlChar*>("]]>")))
                    return false;
                break;
            default:
                return false;
        }
    }
    return true;
}

// Puts each element of the copied subtree without a namespace into the default one in scope
// (`padrao` is that of its parent), as a parser does.
void NamespacePadrao(xmlNode* n, xmlNs* padrao) {
    // A default declaration on the element itself takes the place of the parent's for everything
    // below: in <a xmlns="u"><b/></a> both a and b get "u". Overwriting `ns` relies on
    // ElementoRelido having found no prefixed element.
    for (xmlNs* ns = n->nsDef; ns; ns = ns->next)
        if (!ns->prefix) padrao = ns;
    n->ns = padrao;
    n->_private = nullptr;
    for (xmlNode* c = n->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) NamespacePadrao(c, padrao);
        else c->_private = nullptr;
    }
}

}  // namespace

// Hands the whole tree to the caller, who then frees it with xmlFreeDoc, and goes on with an empty
// document. Null means nothing was changed and the caller has to write and parse the text instead.
_xmlDoc* TZOReXmlDocument::EntregarComoRelida() {
    // Indentation would add texts to what a parser reads back, and loose nodes need the document
    // and its dictionary to stay here.
    if (FSaveOptions.Contem(XML_SAVE_FORMAT) || FSoltos) return nullptr;
    xmlNodePtr raiz = xmlDocGetRootElement(xmlDocInternal);
    if (!raiz || raiz->prev || raiz->next || !ElementoRelido(raiz)) return nullptr;
    // Made before the wrappers and the tree are given up, so a failure here still leaves the
    // document whole.
    xmlDocPtr novo = NovoDocumentoXml();
    if (!novo) return nullptr;
    xmlRootElement.reset();  // the wrappers; the tree goes with its document
    xmlDocPtr entregue = xmlDocInternal;
    xmlDocInternal = novo;
    FNomes.clear();  // they are the handed-over tree's
    entregue->_private = nullptr;
    NamespacePadrao(raiz, nullptr);
    return entregue;
}

// Copies the elements under the root, not the root itself nor its attributes, to the end of `pai`;
// a root without children succeeds with nothing copied. A false can come after some copies were
// added, and those stay under `pai`.
bool TZOReXmlDocument::CopiarFilhosDaRaizComoRelidos(_xmlNode* pai) const {
    if (FSaveOptions.Contem(XML_SAVE_FORMAT) || !pai || pai->type != XML_ELEMENT_NODE) return false;
    xmlNodePtr raiz = xmlDocGetRootElement(xmlDocInternal);
    if (!raiz) return false;
    // The default namespace in scope at `pai`, which its new children would fall into if they were
    // parsed there.
    xmlNs* padrao = xmlSearchNs(pai->doc, pai, nullptr);
    for (xmlNodePtr c = raiz->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || !ElementoRelido(c)) return false;
        xmlNodePtr copia = xmlDocCopyNode(c, pai->doc, 1);
        if (!copia) return false;
        if (!xmlAddChild(pai, copia)) {
            xmlFreeNode(copia);
            return false;
        }
        NamespacePadrao(copia, padrao);
    }
    return true;
}

QString TZOReXmlDocument::Name() const { return xmlDocInternal ? DeXml(reinterpret_cast<const xmlChar*>(xmlDocInternal->name)) : QString(); }

}  // namespace zunfo
