#include "fiscal/base/uDFeSSLXmlSignLibXml2.h"

#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeOpenSSLComum.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uDadosCertificado.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace zunfo {

namespace {

const QByteArray kDSigNs("http://www.w3.org/2000/09/xmldsig#");

#if LIBXML_VERSION >= 21200
using ErroXml = const xmlError*;
#else
using ErroXml = xmlErrorPtr;
#endif

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

const xmlChar* X(const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); }

QByteArray NomeLocal(const QString& nome) {
    const qsizetype p = nome.indexOf(QLatin1Char(':'));
    return (p >= 0 ? nome.mid(p + 1) : nome).toUtf8();
}

// " --> code - text" of an error, empty without one.
QString Sufixo(int codigo, const QString& texto) {
    if (codigo == 0 && texto.isEmpty()) return QString();
    QString r = QStringLiteral(" --> ") + QString::number(codigo);
    if (!texto.isEmpty()) r += QStringLiteral(" - ") + texto;
    return r;
}

// libxml2's last error, or the reason our own parse gave.
QString SufixoUltimoErro(const QString& alternativa = QString()) {
    const xmlError* e = xmlGetLastError();
    if (e && e->code != 0) return Sufixo(e->code, e->message ? QString::fromUtf8(e->message).trimmed() : QString());
    return alternativa.isEmpty() ? QString() : Sufixo(0, alternativa);
}

bool EhElemento(const xmlNode* n, const QByteArray& nome, const QByteArray& ns) {
    if (!n || n->type != XML_ELEMENT_NODE || !xmlStrEqual(n->name, X(nome))) return false;
    if (ns.isEmpty()) return true;
    return n->ns && n->ns->href && xmlStrEqual(n->ns->href, X(ns));
}

// The start node itself, else the first match in document order; an empty name is the start.
xmlNode* Buscar(xmlNode* inicio, const QByteArray& nome, const QByteArray& ns = QByteArray()) {
    if (!inicio || nome.isEmpty()) return inicio;
    if (EhElemento(inicio, nome, ns)) return inicio;
    for (xmlNode* c = inicio->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (xmlNode* r = Buscar(c, nome, ns)) return r;
    }
    return nullptr;
}

bool EhAssinatura(const xmlNode* n) { return EhElemento(n, QByteArrayLiteral("Signature"), kDSigNs); }

xmlNode* UltimoElemento(xmlNode* pai) {
    for (xmlNode* n = pai ? pai->last : nullptr; n; n = n->prev)
        if (n->type == XML_ELEMENT_NODE) return n;
    return nullptr;
}

// The Signature that belongs to infElement: among its siblings from the last one back, else
// the root's last child, else a sibling of the root.
xmlNode* BuscarAssinatura(xmlDoc* doc, const QByteArray& infElement) {
    xmlNode* raiz = xmlDocGetRootElement(doc);
    if (!raiz) return nullptr;
    xmlNode* inf = Buscar(raiz, infElement);
    if (inf && inf->parent && inf->parent->type == XML_ELEMENT_NODE) {
        for (xmlNode* n = inf->parent->last; n && n != inf; n = n->prev)
            if (EhAssinatura(n)) return n;
    }
    if (xmlNode* ultimo = UltimoElemento(raiz); EhAssinatura(ultimo)) return ultimo;
    for (xmlNode* n = raiz->next; n; n = n->next)
        if (EhAssinatura(n)) return n;
    return nullptr;
}

bool MesmoNamespace(const xmlNode* a, const xmlNode* b) {
    const xmlChar* na = a && a->ns ? a->ns->href : nullptr;
    const xmlChar* nb = b && b->ns ? b->ns->href : nullptr;
    return (!na && !nb) || (na && nb && xmlStrEqual(na, nb));
}

bool TemNome(const xmlNode* n, const QByteArray& nome) {
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X(nome));
}

// The first child element of that local name (any namespace).
xmlNode* PrimeiroFilho(xmlNode* pai, const QByteArray& nome) {
    for (xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
        if (TemNome(c, nome)) return c;
    return nullptr;
}

// The element whose identifier attribute (without namespace) holds `id`. A value carried by
// two elements anywhere in the document goes to `repetido`, and nothing is returned: which
// of them was signed cannot be told.
xmlNode* ElementoDoId(xmlNode* raiz, const QByteArray& atributo, const QByteArray& id, QByteArray& repetido) {
    QSet<QByteArray> vistos;
    xmlNode* achado = nullptr;
    std::vector<xmlNode*> pilha{raiz};
    while (!pilha.empty()) {
        xmlNode* n = pilha.back();
        pilha.pop_back();
        if (xmlChar* v = xmlGetNoNsProp(n, X(atributo))) {
            const QByteArray valor(reinterpret_cast<const char*>(v));
            xmlFree(v);
            if (vistos.contains(valor)) {
                repetido = valor;
                return nullptr;
            }
            vistos.insert(valor);
            if (valor == id) achado = n;
        }
        for (xmlNode* c = n->last; c; c = c->prev)
            if (c->type == XML_ELEMENT_NODE) pilha.push_back(c);
    }
    return achado;
}

// Where readers take each signed element from: the names of the element that holds it.
const std::map<QByteArray, std::vector<QByteArray>>& PaisDoElementoAssinado() {
    static const std::map<QByteArray, std::vector<QByteArray>> pais = {
        {"infNFe", {"NFe"}},         {"infEvento", {"evento", "retEvento"}}, {"infInut", {"inutNFe", "retInutNFe"}},
        {"infProt", {"protNFe"}},    {"infCanc", {"cancNFe", "retCancNFe"}}, {"infCFe", {"CFe"}},
        {"infCTe", {"CTe"}},         {"infMDFe", {"MDFe"}},
    };
    return pais;
}

// The signed element must be the one a reader of the document takes: named infElement in
// the document's namespace, the first of that name in the document, the first of its
// holder, which is the root or the first child of the root of its name (and named as the
// layout names it), with the Signature beside it.
bool NoLugarDoLeiaute(xmlDoc* doc, xmlNode* assinado, xmlNode* assinatura, const QByteArray& inf) {
    xmlNode* raiz = xmlDocGetRootElement(doc);
    if (!TemNome(assinado, inf) || !MesmoNamespace(assinado, raiz)) return false;
    xmlNode* pai = assinado->parent;
    if (!pai || pai->type != XML_ELEMENT_NODE || assinatura->parent != pai || !MesmoNamespace(pai, raiz)) return false;
    const QByteArray nomePai(reinterpret_cast<const char*>(pai->name));
    if (pai != raiz && (pai->parent != raiz || PrimeiroFilho(raiz, inf) || PrimeiroFilho(raiz, nomePai) != pai))
        return false;
    const auto& pais = PaisDoElementoAssinado();
    if (const auto it = pais.find(inf);
        it != pais.end() && std::find(it->second.begin(), it->second.end(), nomePai) == it->second.end())
        return false;
    return PrimeiroFilho(pai, inf) == assinado && Buscar(raiz, inf) == assinado;
}

// Canonicalisation of a node set: the subtree of `raiz` (all of the document when none),
// leaving out the subtree of `fora` (the enveloped signature).
struct Subconjunto {
    xmlNode* raiz = nullptr;
    xmlNode* fora = nullptr;
};

bool Dentro(const xmlNode* n, const xmlNode* ancestral) {
    for (; n; n = n->parent)
        if (n == ancestral) return true;
    return false;
}

int Visivel(void* dados, xmlNodePtr node, xmlNodePtr parent) {
    const auto* s = static_cast<const Subconjunto*>(dados);
    // Namespace and attribute nodes belong to their element.
    const xmlNode* elemento =
        node && (node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE) ? parent : node;
    if (!elemento) return 0;
    if (s->raiz && !Dentro(elemento, s->raiz)) return 0;
    if (s->fora && Dentro(elemento, s->fora)) return 0;
    return 1;
}

int EscreverEmBytes(void* contexto, const char* dados, int tamanho) {
    static_cast<QByteArray*>(contexto)->append(dados, tamanho);
    return tamanho;
}

// The one namespace in scope at `no`, declared by an ancestor, which `no` is in: set in `ns`
// (none when no namespace is in scope and `no` is in none). False for anything else: another
// declaration in scope, an empty or quoted name, an xml: attribute above (inherited by
// inclusive canonicalisation).
bool NamespaceUnicoAcima(const xmlNode* no, const xmlChar*& ns) {
    ns = nullptr;
    for (const xmlNode* a = no->parent; a && a->type == XML_ELEMENT_NODE; a = a->parent) {
        for (const xmlAttr* at = a->properties; at; at = at->next)
            if (at->ns) return false;
        for (const xmlNs* d = a->nsDef; d; d = d->next) {
            if (d->prefix || !d->href || !*d->href || xmlStrchr(d->href, '"')) return false;
            if (!ns) ns = d->href;  // the nearest default declaration is the one in scope
        }
    }
    if (!ns) return !no->ns;
    return no->ns && !no->ns->prefix && xmlStrEqual(no->ns->href, ns);
}

// Bytes appended to a buffer that only grows, through a plain pointer (no detach check of each
// QByteArray access); a document's canonical text takes one or two allocations.
class Escrita {
public:
    explicit Escrita(QByteArray& destino) : FDestino(destino), FUsado(destino.size()) { Apontar(); }
    ~Escrita() { FDestino.resize(FUsado); }

    void Bytes(const char* p, size_t n) {
        if (FUsado + static_cast<qsizetype>(n) > FCapacidade) Crescer(n);
        std::memcpy(FDados + FUsado, p, n);
        FUsado += static_cast<qsizetype>(n);
    }
    // Names are short: copied as they are read.
    void Texto(const xmlChar* t) {
        for (; *t; ++t) {
            if (FUsado == FCapacidade) Crescer(1);
            FDados[FUsado++] = static_cast<char>(*t);
        }
    }
    template <size_t N>
    void Literal(const char (&t)[N]) { Bytes(t, N - 1); }

    // Text (or an attribute's value) escaped as canonical XML escapes it.
    void Escapado(const xmlChar* texto, bool atributo) {
        if (!texto) return;
        // The characters that may change, and the end: everything else is skipped in one loop.
        static constexpr auto kTalvez = [] {
            std::array<bool, 256> t{};
            for (const unsigned char c : {'\0', '&', '<', '>', '"', '\t', '\n', '\r'}) t[c] = true;
            return t;
        }();
        const char* inicio = reinterpret_cast<const char*>(texto);
        for (const char* p = inicio;; ++p) {
            while (!kTalvez[static_cast<unsigned char>(*p)]) ++p;
            const char* troca = nullptr;
            switch (*p) {
                case '\0': Bytes(inicio, static_cast<size_t>(p - inicio)); return;
                case '&': troca = "&amp;"; break;
                case '<': troca = "&lt;"; break;
                case '>': troca = atributo ? nullptr : "&gt;"; break;
                case '"': troca = atributo ? "&quot;" : nullptr; break;
                case '\t': troca = atributo ? "&#x9;" : nullptr; break;
                case '\n': troca = atributo ? "&#xA;" : nullptr; break;
                case '\r': troca = "&#xD;"; break;
                default: break;
            }
            if (!troca) continue;
            Bytes(inicio, static_cast<size_t>(p - inicio));
            Bytes(troca, std::strlen(troca));
            inicio = p + 1;
        }
    }

private:
    void Apontar() {
        FDados = FDestino.data();
        FCapacidade = FDestino.size();
    }
    void Crescer(size_t n) {
        FDestino.resize(std::max<qsizetype>(FDestino.size() * 2, FUsado + static_cast<qsizetype>(n) + 32768));
        Apontar();
    }

    QByteArray& FDestino;
    char* FDados = nullptr;
    qsizetype FCapacidade = 0;
    qsizetype FUsado;
};

}  // namespace

bool ZOReC14N::CanonicoSimples(const xmlNode* no, QByteArray& saida) {
    const xmlChar* ns = nullptr;
    if (!no || no->type != XML_ELEMENT_NODE || !NamespaceUnicoAcima(no, ns)) return false;
    Escrita e(saida);
    std::vector<const xmlAttr*> atributos;
    const xmlNode* n = no;
    for (;;) {
        if (n->type == XML_ELEMENT_NODE) {
            if (n->nsDef || (ns ? !n->ns || n->ns->prefix || !xmlStrEqual(n->ns->href, ns) : n->ns != nullptr))
                return false;
            atributos.clear();
            for (const xmlAttr* a = n->properties; a; a = a->next) {
                if (a->ns || a->type != XML_ATTRIBUTE_NODE) return false;
                for (const xmlNode* v = a->children; v; v = v->next)
                    if (v->type != XML_TEXT_NODE) return false;
                atributos.push_back(a);
            }
            std::sort(atributos.begin(), atributos.end(),
                      [](const xmlAttr* a, const xmlAttr* b) { return xmlStrcmp(a->name, b->name) < 0; });
            for (size_t i = 1; i < atributos.size(); ++i)
                if (xmlStrEqual(atributos[i - 1]->name, atributos[i]->name)) return false;
            e.Literal("<");
            e.Texto(n->name);
            if (n == no && ns) {
                e.Literal(" xmlns=\"");
                e.Texto(ns);
                e.Literal("\"");
            }
            for (const xmlAttr* a : atributos) {
                e.Literal(" ");
                e.Texto(a->name);
                e.Literal("=\"");
                for (const xmlNode* v = a->children; v; v = v->next) e.Escapado(v->content, true);
                e.Literal("\"");
            }
            e.Literal(">");
            if (n->children) {
                n = n->children;
                continue;
            }
        } else if (n->type == XML_TEXT_NODE) {
            e.Escapado(n->content, false);
        } else {
            return false;
        }
        // On to the next node, closing each element left.
        for (;;) {
            if (n->type == XML_ELEMENT_NODE) {
                e.Literal("</");
                e.Texto(n->name);
                e.Literal(">");
            }
            if (n == no) return true;
            if (n->next) {
                n = n->next;
                break;
            }
            n = n->parent;
        }
    }
}

namespace {

using ZOReC14N::CanonicoSimples;

// Canonical XML 1.0 of the whole document when `no` is the root or none; of the subtree of
// `no` otherwise, exclusive when asked. Comments never count.
QByteArray Canonico(xmlDoc* doc, xmlNode* no, bool exclusivo, xmlNode* fora = nullptr) {
    QByteArray saida;
    if (no && no != xmlDocGetRootElement(doc) && (!fora || !Dentro(fora, no))) {
        if (CanonicoSimples(no, saida)) return saida;
        saida.clear();
    }
    Subconjunto s;
    s.fora = fora;
    int modo = XML_C14N_1_0;
    if (no && no != xmlDocGetRootElement(doc)) {
        s.raiz = no;
        if (exclusivo) modo = XML_C14N_EXCLUSIVE_1_0;
    }
    xmlOutputBufferPtr buf = xmlOutputBufferCreateIO(EscreverEmBytes, nullptr, &saida, nullptr);
    if (!buf) throw EZOReDFeException(QStringLiteral("Erro ao aplicar transformação C14N"));
    const int r = xmlC14NExecute(doc, s.raiz || s.fora ? Visivel : nullptr, &s, modo, nullptr, 0, buf);
    const int fechou = xmlOutputBufferClose(buf);
    if (r < 0 || fechou < 0 || saida.isEmpty())
        throw EZOReDFeException(QStringLiteral("Erro ao aplicar transformação C14N"));
    return saida;
}

// Inclusive canonical XML of the subtree of `no` (SignedInfo), from a copy of it standing
// alone with the namespaces in scope declared on it: the same bytes without walking the rest
// of the document, which a node set's canonicalisation visits node by node. Taken only where
// nothing else of the ancestors reaches the subtree (an xml: attribute, which the subtree
// inherits; an empty default namespace); else the whole document's way.
QByteArray CanonicoSeparado(xmlDoc* doc, xmlNode* no) {
    if (QByteArray simples; CanonicoSimples(no, simples)) return simples;
    bool separavel = no && no->parent && no->parent->type == XML_ELEMENT_NODE;
    for (xmlNode* a = separavel ? no->parent : nullptr; a && a->type == XML_ELEMENT_NODE && separavel; a = a->parent)
        for (xmlAttr* at = a->properties; at; at = at->next)
            if (at->ns && at->ns->prefix && xmlStrEqual(at->ns->prefix, reinterpret_cast<const xmlChar*>("xml")))
                separavel = false;
    xmlNsPtr* escopo = separavel ? xmlGetNsList(doc, no) : nullptr;
    for (xmlNsPtr* ns = escopo; ns && *ns && separavel; ++ns)
        if (!(*ns)->href || !*(*ns)->href) separavel = false;
    DocPtr isolado(separavel ? xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")) : nullptr);
    xmlNode* copia = isolado ? xmlDocCopyNode(no, isolado.get(), 1) : nullptr;
    if (!copia) {
        xmlFree(escopo);
        return Canonico(doc, no, false);
    }
    xmlDocSetRootElement(isolado.get(), copia);
    for (xmlNsPtr* ns = escopo; ns && *ns; ++ns) {
        bool declarado = false;
        for (xmlNs* d = copia->nsDef; d && !declarado; d = d->next) declarado = xmlStrEqual(d->prefix, (*ns)->prefix);
        if (!declarado) xmlNewNs(copia, (*ns)->href, (*ns)->prefix);
    }
    xmlFree(escopo);
    return Canonico(isolado.get(), nullptr, false);
}

// The element named (local part) from the root; an empty name is the whole document.
QByteArray CanonicoDoElemento(xmlDoc* doc, const QByteArray& nome, bool exclusivo, xmlNode* fora = nullptr) {
    xmlNode* raiz = xmlDocGetRootElement(doc);
    if (!raiz) throw EZOReDFeException(QStringLiteral("Erro: Falha ao localizar o nó Raiz"));
    if (nome.isEmpty()) return Canonico(doc, nullptr, exclusivo, fora);
    xmlNode* no = Buscar(raiz, nome);
    if (!no) throw EZOReDFeException(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
    return Canonico(doc, no, exclusivo, fora);
}

// Texts are short: a plain loop beats the set-up of a library search.
bool TemQuebraDeLinha(const xmlChar* texto) {
    for (const xmlChar* c = texto; c && *c; ++c)
        if (*c == '\n' || *c == '\r') return true;
    return false;
}

// Line breaks of every text go: the signed text is written without them.
void RetirarQuebrasDeLinha(xmlNode* n) {
    for (; n; n = n->next) {
        switch (n->type) {
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
            case XML_COMMENT_NODE:
            case XML_PI_NODE:
                if (TemQuebraDeLinha(n->content)) {
                    QByteArray c(reinterpret_cast<const char*>(n->content));
                    c.replace('\r', QByteArray()).replace('\n', QByteArray());
                    xmlNodeSetContent(n, X(c));
                }
                break;
            case XML_ELEMENT_NODE:
                RetirarQuebrasDeLinha(n->children);
                break;
            default:
                break;
        }
    }
}

QByteArray Serializar(xmlDoc* doc) {
    QByteArray saida;
    xmlSaveCtxtPtr s = xmlSaveToIO(EscreverEmBytes, nullptr, &saida, "UTF-8", XML_SAVE_NO_EMPTY);
    if (!s) throw EZOReDFeException(QStringLiteral("Erro ao gravar o XML assinado"));
    const long r = xmlSaveDoc(s, doc);
    xmlSaveClose(s);
    if (r < 0) throw EZOReDFeException(QStringLiteral("Erro ao gravar o XML assinado") + SufixoUltimoErro());
    return saida;
}

QString NodeDump(xmlDoc* doc, xmlNode* no) {
    xmlBufferPtr b = xmlBufferCreate();
    xmlNodeDump(b, doc, no, 0, 0);
    const QString r = ZOReLibXml::TextoDocumento(
        QByteArray(reinterpret_cast<const char*>(xmlBufferContent(b)), static_cast<int>(xmlBufferLength(b))));
    xmlBufferFree(b);
    return r;
}

QByteArray Conteudo(const xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    const QByteArray r(c ? reinterpret_cast<const char*>(c) : "");
    xmlFree(c);
    return r;
}

// The first element whose local name is `nome` (any letter case, any namespace).
xmlNode* BuscarQualquer(xmlNode* inicio, const char* nome) {
    for (xmlNode* n = inicio; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>(nome)) == 0) return n;
        if (xmlNode* r = BuscarQualquer(n->children, nome)) return r;
    }
    return nullptr;
}

// Compiled schemas, one per file, parsed once and shared by every validation of the process;
// a file that changes on disk is parsed again.
// What tells a schema file changed: one stat of it, without converting times.
struct MarcaArquivo {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    off_t tamanho = -1;
    timespec modificado{};

    static MarcaArquivo De(const QByteArray& caminho) {
        MarcaArquivo m;
        struct stat st {};
        if (::stat(caminho.constData(), &st) != 0) return m;
        m.dispositivo = st.st_dev;
        m.inode = st.st_ino;
        m.tamanho = st.st_size;
        m.modificado = st.st_mtim;
        return m;
    }
    bool operator==(const MarcaArquivo& o) const {
        return dispositivo == o.dispositivo && inode == o.inode && tamanho == o.tamanho &&
               modificado.tv_sec == o.modificado.tv_sec && modificado.tv_nsec == o.modificado.tv_nsec;
    }
};

struct SchemaCompilado {
    xmlSchemaPtr schema = nullptr;
    MarcaArquivo marca;
};

class CacheDeSchemas {
public:
    ~CacheDeSchemas() {
        for (auto& [caminho, s] : FSchemas) xmlSchemaFree(s.schema);
    }

    // The schema, or nullptr with the message.
    xmlSchemaPtr Obter(const QString& arquivo, QString& erro) {
        const QString chave = QFileInfo(arquivo).absoluteFilePath();
        const QByteArray caminho = QFile::encodeName(chave);
        const MarcaArquivo marca = MarcaArquivo::De(caminho);
        std::lock_guard<std::mutex> trava(FTrava);
        auto it = FSchemas.find(chave);
        if (it != FSchemas.end()) {
            if (it->second.marca == marca) return it->second.schema;
            xmlSchemaFree(it->second.schema);
            FSchemas.erase(it);
        }
        xmlResetLastError();
        xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(caminho.constData());
        if (!ctx) {
            erro = QStringLiteral("Erro: não foi possível criar um contexto de validação para o Schema") +
                   SufixoUltimoErro();
            return nullptr;
        }
        ErroCapturado capturado;
        xmlSchemaSetParserStructuredErrors(ctx, Capturar, &capturado);
        xmlSchemaPtr schema = xmlSchemaParse(ctx);
        xmlSchemaFreeParserCtxt(ctx);
        if (!schema) {
            erro = QStringLiteral("Erro: Schema inválido") + capturado.Sufixo();
            return nullptr;
        }
        FSchemas[chave] = SchemaCompilado{schema, marca};
        return schema;
    }

    struct ErroCapturado {
        int codigo = 0;
        QString texto;
        QString Sufixo() const { return codigo == 0 ? SufixoUltimoErro() : zunfo::Sufixo(codigo, texto); }
    };

    // The last error reported keeps its code and text; nothing reaches the standard error.
    static void Capturar(void* dados, ErroXml e) {
        if (!e) return;
        auto* c = static_cast<ErroCapturado*>(dados);
        c->codigo = e->code;
        c->texto = e->message ? QString::fromUtf8(e->message).trimmed() : QString();
    }

private:
    std::mutex FTrava;
    std::map<QString, SchemaCompilado> FSchemas;
};

CacheDeSchemas& Schemas() {
    static CacheDeSchemas cache;
    return cache;
}

// Parsed signature templates, one per text without the reference (a handful: the digest, the
// canonicalisation and the identifiers the callers use), shared by every signature of the
// process. A reference of plain ASCII characters that stand for themselves in an attribute
// (no "&", "<", quote or control) is set on the copy, which then is the tree the template with
// it parses into; any other goes through the parse of its own template.
class CacheDeModelos {
public:
    ~CacheDeModelos() {
        for (auto& [texto, doc] : FModelos) xmlFreeDoc(doc);
    }

    // A copy for `doc` of the root of the template, or nullptr when this way does not apply.
    xmlNode* Copia(xmlDoc* doc, const QString& uri, const QString& modeloSemReferencia) {
        for (const QChar c : uri)
            if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char('&') || c == QLatin1Char('<') ||
                c == QLatin1Char('"'))
                return nullptr;
        std::lock_guard<std::mutex> trava(FTrava);
        auto it = FModelos.find(modeloSemReferencia);
        if (it == FModelos.end()) {
            if (FModelos.size() >= 32) {
                for (auto& [texto, d] : FModelos) xmlFreeDoc(d);
                FModelos.clear();
            }
            QString motivo;
            xmlDoc* modelo = ZOReLibXml::LerDocumento(modeloSemReferencia.toUtf8(), 0, motivo);
            if (!modelo) return nullptr;
            it = FModelos.emplace(modeloSemReferencia, modelo).first;
        }
        xmlNode* copia = xmlDocCopyNode(xmlDocGetRootElement(it->second), doc, 1);
        if (!copia || uri.isEmpty()) return copia;
        xmlNode* referencia = Buscar(copia, "Reference", kDSigNs);
        if (!referencia ||
            !xmlSetProp(referencia, X("URI"), X((QLatin1Char('#') + uri).toUtf8()))) {
            xmlFreeNode(copia);
            return nullptr;
        }
        return copia;
    }

private:
    std::mutex FTrava;
    std::map<QString, xmlDoc*> FModelos;
};

CacheDeModelos& Modelos() {
    static CacheDeModelos cache;
    return cache;
}

QString ErroDeInterpretacao(const QString& motivo) {
    return QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"") + SufixoUltimoErro(motivo);
}

}  // namespace

QByteArray ZOReC14N::Canonico(_xmlDoc* doc, _xmlNode* no, bool exclusivo) {
    return zunfo::Canonico(doc, no, exclusivo);
}

TDFeSSLXmlSignLibXml2::TDFeSSLXmlSignLibXml2(TDFeSSL* ADFeSSL) : TDFeSSLXmlSignClass(ADFeSSL) {}

void TDFeSSLXmlSignLibXml2::Inicializar() {
    if (FLibXml2Inicializada) return;
    try {
        ZOReLibXml::Inicializar();
    } catch (const std::exception&) {
        throw EZOReDFeException(QStringLiteral("Erro ao inicializar a Biblioteca LibXML2"));
    }
    FLibXml2Inicializada = true;
}

void TDFeSSLXmlSignLibXml2::AjustarValoresPadrao(QString& SignatureNode, QString& SelectionNamespaces) {
    SignatureNode = QStringLiteral("Signature");
    SelectionNamespaces = QString::fromLatin1(kDSigNs);
}

namespace {

// The reference to the signed element: its identifier as the parser reads it (the document's
// text holds its UTF-8 bytes), not those bytes taken as characters.
QString Referencia(const QString& xml, const QString& docElement, const QString& IdAttr) {
    return QString::fromUtf8(ZOReLibXml::BytesDocumento(ExtraiURI(xml, docElement, IdAttr)));
}

// The text a signature is made over: with the UTF-8 declaration, which the parser needs to
// read it as UTF-8.
QString ComDeclaracaoUTF8(const QString& ConteudoXML) {
    return XmlDeclaraUTF8(ConteudoXML)
               ? ConteudoXML
               : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + RemoverDeclaracaoXml(ConteudoXML);
}

}  // namespace

QString TDFeSSLXmlSignLibXml2::Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                                       const QString& SignatureNode, const QString& SelectionNamespaces,
                                       const QString& IdSignature, const QString& IdAttr,
                                       const QString& IdSignatureValue) {
    Inicializar();
    QString noAssinatura = SignatureNode, namespaces = SelectionNamespaces;
    AjustarValoresPadrao(noAssinatura, namespaces);
    const QString xml = ComDeclaracaoUTF8(ConteudoXML);
    const QString uri = Referencia(xml, docElement, IdAttr);
    xmlResetLastError();
    QString motivo;
    DocPtr doc(ZOReLibXml::LerDocumento(ZOReLibXml::BytesDocumento(xml), 0, motivo, FpDFeSSL->TamanhoMaximoXml()));
    if (!doc) throw EZOReDFeException(ErroDeInterpretacao(motivo));
    AssinarDocumento(doc.get(), uri, docElement, infElement, IdSignature, IdSignatureValue);
    return TDFeSSLXmlSignLibXml2::TextoAssinado(doc.get(), ConteudoXML);
}

void TDFeSSLXmlSignLibXml2::AssinarArvore(_xmlDoc* doc, const QString& ConteudoXML, const QString& docElement,
                                          const QString& infElement, const QString& SignatureNode,
                                          const QString& SelectionNamespaces, const QString& IdSignature,
                                          const QString& IdAttr, const QString& IdSignatureValue) {
    Inicializar();
    QString noAssinatura = SignatureNode, namespaces = SelectionNamespaces;
    AjustarValoresPadrao(noAssinatura, namespaces);
    const QString uri = Referencia(ComDeclaracaoUTF8(ConteudoXML), docElement, IdAttr);
    if (!doc) throw EZOReDFeException(ErroDeInterpretacao(QString()));
    AssinarDocumento(doc, uri, docElement, infElement, IdSignature, IdSignatureValue);
}

QString TDFeSSLXmlSignLibXml2::TextoAssinado(_xmlDoc* doc, const QString& ConteudoXML) {
    QString saida = ZOReLibXml::TextoDocumento(Serializar(doc));
    if (!XmlDeclaraUTF8(ConteudoXML)) saida = RemoverDeclaracaoXml(saida);
    saida.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return saida;
}

void TDFeSSLXmlSignLibXml2::AssinarDocumento(_xmlDoc* doc, const QString& uri, const QString& docElement,
                                             const QString& infElement, const QString& IdSignature,
                                             const QString& IdSignatureValue) {
    xmlNode* raiz = xmlDocGetRootElement(doc);
    if (!raiz) throw EZOReDFeException(QStringLiteral("Erro: Falha ao localizar o nó Raiz"));
    RetirarQuebrasDeLinha(doc->children);

    const QByteArray inf = NomeLocal(infElement);
    if (xmlNode* anterior = BuscarAssinatura(doc, inf)) {
        xmlUnlinkNode(anterior);
        xmlFreeNode(anterior);
    }

    const bool exclusivo = FpDFeSSL->SSLC14NMode() == TSSLC14NMode::cmC14N_EXCLUSIVE;
    const QByteArray resumo = uri.isEmpty() ? Canonico(doc, nullptr, false) : CanonicoDoElemento(doc, inf, exclusivo);

    // The template, parsed and copied in as the last child of docElement.
    xmlNode* assinatura = Modelos().Copia(
        doc, uri, GerarModeloAssinatura(QString(), true, IdSignature, IdSignatureValue, FpDFeSSL->SSLDgst(), exclusivo));
    if (!assinatura) {
        const QString modelo =
            GerarModeloAssinatura(uri, true, IdSignature, IdSignatureValue, FpDFeSSL->SSLDgst(), exclusivo);
        QString motivoModelo;
        DocPtr docModelo(ZOReLibXml::LerDocumento(modelo.toUtf8(), 0, motivoModelo));
        if (!docModelo) throw EZOReDFeException(ErroDeInterpretacao(motivoModelo));
        assinatura = xmlDocCopyNode(xmlDocGetRootElement(docModelo.get()), doc, 1);
    }
    const QByteArray alvoNome = NomeLocal(docElement);
    xmlNode* alvo = alvoNome.isEmpty() ? raiz : Buscar(raiz, alvoNome);
    if (!alvo) {
        if (assinatura) xmlFreeNode(assinatura);
        throw EZOReDFeException(QStringLiteral("Nenhum elemento encontrado"));
    }
    if (!assinatura || !xmlAddChild(alvo, assinatura)) {
        if (assinatura) xmlFreeNode(assinatura);
        throw EZOReDFeException(QStringLiteral("Erro ao selecionar os elementos do XML."));
    }

    xmlNode* digestValue = Buscar(assinatura, "DigestValue", kDSigNs);
    if (!digestValue) throw EZOReDFeException(QStringLiteral("Node DigestValue não encontrado"));
    const QByteArray digest = FpDFeSSL->CalcHash(resumo, FpDFeSSL->SSLDgst(), TSSLHashOutput::outBase64, false);
    xmlNodeSetContent(digestValue, X(digest));

    xmlNode* signedInfo = Buscar(assinatura, "SignedInfo", kDSigNs);
    if (!signedInfo) throw EZOReDFeException(QStringLiteral("Node SignedInfo não encontrado"));
    const QByteArray valor =
        FpDFeSSL->CalcHash(exclusivo ? Canonico(doc, signedInfo, true) : CanonicoSeparado(doc, signedInfo),
                           FpDFeSSL->SSLDgst(), TSSLHashOutput::outBase64, true);
    xmlNode* signatureValue = Buscar(assinatura, "SignatureValue", kDSigNs);
    if (!signatureValue) throw EZOReDFeException(QStringLiteral("Node SignatureValue não encontrado"));
    xmlNodeSetContent(signatureValue, X(valor));

    xmlNode* certificado = Buscar(assinatura, "X509Certificate", kDSigNs);
    if (!certificado) throw EZOReDFeException(QStringLiteral("Node X509Certificate não encontrado"));
    xmlNodeSetContent(certificado, X(FpDFeSSL->DadosCertificado().DERBase64().toLatin1()));
}

namespace {

// The element the reference URI names, or nullptr with the reason in `msg`.
xmlNode* ElementoReferenciado(xmlDoc* doc, xmlNode* assinatura, const QString& uri, const QString& infElement,
                              const QString& IdAttr, QString& msg) {
    if (!uri.startsWith(QLatin1Char('#')) || uri.size() < 2) {
        msg = QStringLiteral("Assinatura recusada: a referência \"%1\" não aponta para um elemento do documento").arg(uri);
        return nullptr;
    }
    const QString id = uri.mid(1);
    QByteArray repetido;
    xmlNode* assinado = ElementoDoId(xmlDocGetRootElement(doc), IdAttr.isEmpty() ? QByteArrayLiteral("Id") : NomeLocal(IdAttr),
                                     id.toUtf8(), repetido);
    if (!repetido.isNull()) {
        msg = QStringLiteral("Assinatura recusada: o documento tem mais de um elemento com o Id \"%1\"")
                  .arg(QString::fromUtf8(repetido));
        return nullptr;
    }
    if (!assinado) {
        msg = QStringLiteral("Assinatura recusada: nenhum elemento do documento tem o Id \"%1\" que a assinatura referencia")
                  .arg(id);
        return nullptr;
    }
    if (!NoLugarDoLeiaute(doc, assinado, assinatura, NomeLocal(infElement))) {
        msg = QStringLiteral("Assinatura recusada: o elemento assinado (Id \"%1\") não é o %2 que o documento apresenta")
                  .arg(id, QString::fromUtf8(NomeLocal(infElement)));
        return nullptr;
    }
    return assinado;
}

// Every X509Certificate of the signature: the signer's first, then any further one (its
// chain, as some issuers send it).
std::vector<dfeossl::X509Ptr> CertificadosDaAssinatura(xmlNode* assinatura) {
    std::vector<dfeossl::X509Ptr> r;
    std::vector<xmlNode*> pilha{assinatura};
    while (!pilha.empty()) {
        xmlNode* n = pilha.back();
        pilha.pop_back();
        if (EhElemento(n, QByteArrayLiteral("X509Certificate"), kDSigNs)) {
            const QByteArray der = QByteArray::fromBase64(Conteudo(n).simplified().replace(' ', QByteArray()));
            if (auto c = dfeossl::LerCertificado(der)) r.push_back(std::move(c));
        }
        for (xmlNode* c = n->last; c; c = c->prev)
            if (c->type == XML_ELEMENT_NODE) pilha.push_back(c);
    }
    return r;
}

// Empty when the signer is the one expected: a certificate of that CNPJ (the same company
// root: a branch's documents carry the head office's certificate) or CPF, whose chain holds
// against the CA folder. Otherwise the reason, naming which of the two failed.
QString ConferirSignatario(TDFeSSL& ssl, xmlNode* assinatura) {
    std::vector<dfeossl::X509Ptr> certificados = CertificadosDaAssinatura(assinatura);
    if (certificados.empty()) return QStringLiteral("Certificado da assinatura não encontrado ou inválido");
    const QString esperado = SomenteDigitos(ssl.SignatarioEsperado());
    if (!esperado.isEmpty()) {
        TDadosCertificado dados;
        dfeossl::PreencherDescricao(certificados.front().get(), dados);
        const QString doCertificado = SomenteDigitos(dados.CNPJ());
        const bool confere = esperado.size() == 14 && doCertificado.size() == 14
                                 ? esperado.left(8) == doCertificado.left(8)
                                 : esperado == doCertificado;
        if (!confere)
            return QStringLiteral("Assinatura recusada: o certificado do signatário é do CNPJ/CPF \"%1\", não do "
                                  "esperado \"%2\"")
                .arg(doCertificado, esperado);
    }
    const QString pasta = ssl.PathCertificadosCAEfetivo();
    X509* signatario = certificados.front().get();
    std::vector<dfeossl::X509Ptr> outros;
    for (size_t i = 1; i < certificados.size(); ++i) outros.push_back(std::move(certificados[i]));
    const QString falha = dfeossl::VerificarCadeia(signatario, outros, pasta);
    if (!falha.isEmpty())
        return QStringLiteral("Assinatura recusada: a cadeia do certificado do signatário não foi confirmada pelas "
                              "autoridades certificadoras da pasta \"%1\": %2")
            .arg(pasta, falha);
    return QString();
}

}  // namespace

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                                const QString& SignatureNode, const QString& SelectionNamespaces,
                                                const QString&, const QString& IdAttr) {
    Inicializar();
    MsgErro.clear();
    FCertificadoDaAssinatura.clear();
    QString noAssinatura = SignatureNode, namespaces = SelectionNamespaces;
    AjustarValoresPadrao(noAssinatura, namespaces);
    // The next signing loads the company's certificate again.
    struct Descarrega {
        TDFeSSL* ssl;
        ~Descarrega() { ssl->DescarregarCertificado(); }
    } descarrega{FpDFeSSL};

    xmlResetLastError();
    QString motivo;
    DocPtr doc(ZOReLibXml::LerDocumento(ZOReLibXml::BytesDocumento(ConteudoXML), 0, motivo,
                                        FpDFeSSL->TamanhoMaximoXml()));
    if (!doc) {
        MsgErro = ErroDeInterpretacao(motivo);
        return false;
    }
    if (!xmlDocGetRootElement(doc.get())) {
        MsgErro = QStringLiteral("Erro: Falha ao localizar o nó Raiz");
        return false;
    }
    const QByteArray inf = NomeLocal(infElement);
    xmlNode* assinatura = BuscarAssinatura(doc.get(), inf);
    if (!assinatura) {
        MsgErro = QStringLiteral("Erro: Falha ao localizar o nó de Assinatura");
        return false;
    }

    try {
        const QString textoAssinatura = NodeDump(doc.get(), assinatura);
        xmlNode* referencia = Buscar(assinatura, "Reference", kDSigNs);
        xmlChar* uriAttr = referencia ? xmlGetProp(referencia, X("URI")) : nullptr;
        const QString uri = uriAttr ? QString::fromUtf8(reinterpret_cast<const char*>(uriAttr)) : QString();
        xmlFree(uriAttr);
        xmlNode* digestNo = BuscarQualquer(assinatura, "DigestValue");
        const QByteArray digest = QByteArray::fromBase64(digestNo ? Conteudo(digestNo).trimmed() : QByteArray());
        const TSSLDgst algoritmo = ObterDigestDaAssinatura(textoAssinatura);
        const bool exclusivo = FpDFeSSL->SSLC14NMode() == TSSLC14NMode::cmC14N_EXCLUSIVE;

        // The digest covers the one element the reference names, at its place in the layout;
        // without a reference, the whole document. The enveloped signature never counts.
        xmlNode* assinado = nullptr;
        if (!uri.isEmpty()) {
            assinado = ElementoReferenciado(doc.get(), assinatura, uri, infElement, IdAttr, MsgErro);
            if (!assinado) return false;
        }
        const QByteArray resumo = Canonico(doc.get(), assinado, exclusivo, assinatura);
        if (digest.isEmpty() || !FpDFeSSL->ValidarHash(resumo, algoritmo, digest, false)) {
            MsgErro = QStringLiteral("DigestValue não confere. Conteúdo de \"%1\" foi alterado").arg(infElement);
            return false;
        }

        xmlNode* certificado = Buscar(assinatura, "X509Certificate", kDSigNs);
        const QString der =
            certificado ? QString::fromLatin1(Conteudo(certificado)).simplified().remove(QLatin1Char(' ')) : QString();
        FCertificadoDaAssinatura = der;
        if (der.isEmpty() || !FpDFeSSL->CarregarCertificadoPublico(der)) {
            MsgErro = QStringLiteral("Certificado da assinatura não encontrado ou inválido");
            return false;
        }
        xmlNode* signedInfo = Buscar(assinatura, "SignedInfo", kDSigNs);
        xmlNode* signatureValue = Buscar(assinatura, "SignatureValue", kDSigNs);
        if (!signedInfo || !signatureValue) {
            MsgErro = QStringLiteral("Erro: Falha ao localizar o nó de Assinatura");
            return false;
        }
        const QByteArray valor = QByteArray::fromBase64(Conteudo(signatureValue).trimmed());
        if (valor.isEmpty() ||
            !FpDFeSSL->ValidarHash(exclusivo ? Canonico(doc.get(), signedInfo, true)
                                             : CanonicoSeparado(doc.get(), signedInfo),
                                   algoritmo, valor, true)) {
            MsgErro =
                QStringLiteral("SignatureValue não confere. A assinatura não foi feita com o certificado informado");
            return false;
        }
        // A signature that holds, but of someone else than whoever must have signed.
        if (!FpDFeSSL->SignatarioEsperado().isEmpty() || FpDFeSSL->ExigirCadeiaDoSignatario()) {
            MsgErro = ConferirSignatario(*FpDFeSSL, assinatura);
            if (!MsgErro.isEmpty()) return false;
        }
        return true;
    } catch (const Exception& e) {
        MsgErro = e.message();
        return false;
    }
}

bool TDFeSSLXmlSignLibXml2::Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) {
    Inicializar();
    MsgErro.clear();
    xmlResetLastError();
    QString motivo;
    DocPtr doc(ZOReLibXml::LerDocumento(ZOReLibXml::BytesDocumento(ConteudoXML), 0, motivo,
                                        FpDFeSSL->TamanhoMaximoXml()));
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        MsgErro = ErroDeInterpretacao(motivo);
        return false;
    }
    return TDFeSSLXmlSignLibXml2::ValidarArvore(doc.get(), ArqSchema, MsgErro);
}

bool TDFeSSLXmlSignLibXml2::ValidarArvore(_xmlDoc* doc, const QString& ArqSchema, QString& MsgErro) {
    Inicializar();
    MsgErro.clear();
    xmlResetLastError();
    if (!doc || !xmlDocGetRootElement(doc)) {
        MsgErro = ErroDeInterpretacao(QString());
        return false;
    }
    xmlSchemaPtr schema = Schemas().Obter(ArqSchema, MsgErro);
    if (!schema) return false;

    xmlSchemaValidCtxtPtr ctx = xmlSchemaNewValidCtxt(schema);
    if (!ctx) {
        MsgErro = QStringLiteral("Erro: Não foi possivel criar um contexto para o Schema") + SufixoUltimoErro();
        return false;
    }
    CacheDeSchemas::ErroCapturado capturado;
    xmlSchemaSetValidStructuredErrors(ctx, CacheDeSchemas::Capturar, &capturado);
    const int r = xmlSchemaValidateDoc(ctx, doc);
    xmlSchemaFreeValidCtxt(ctx);
    if (r == 0) return true;
    MsgErro = capturado.Sufixo();
    if (MsgErro.isEmpty()) MsgErro = QStringLiteral("Erro indefinido, ao validar o Documento com o Schema");
    return false;
}

}  // namespace zunfo
