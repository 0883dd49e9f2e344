#pragma once
// A small document object model over libxml2. A document owns a tree of node wrappers; each
// wrapper owns the wrappers of its children, attributes and namespace declarations, made from
// libxml2 when one of those lists is first asked for and kept in step by the calls below (a
// written document never asks for most of them).
//
// Each document's libxml2 tree has a dictionary of its own holding the names and the texts
// written (freed with the tree, not string by string); a node that moves to another document
// takes its strings along.
//
// Two kinds of text cross this interface. Document texts (Xml, LoadFromXml, InnerXml,
// OuterXml, ImportXml) hold the document's UTF-8 bytes one per character, each byte taken
// through the 8-bit code page, so converting back gives the exact bytes (see TextoDocumento /
// BytesDocumento). Names, contents and attribute values are ordinary texts.
//
// Outside XML is parsed without entity substitution, DTD loading or network access, with
// libxml2's size limits on; a document that declares entities is refused.
#include "fiscal/base/uZOReException.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

struct _xmlDoc;
struct _xmlNode;
struct _xmlNs;
struct _xmlAttr;
class QIODevice;

namespace zunfo {

namespace ZOReLibXml {
// Loads and initialises libxml2 once per process, under a lock.
void Inicializar();
// The options any parse of outside XML runs with: whatever is asked, entity substitution, DTD
// loading and validation, XInclude and the huge-document mode go, no network comes in.
int OpcoesSeguras(int opcoesPedidas = 0);
// Outside XML larger than this (in bytes) is refused before it is parsed: a tree costs tens of
// times its text, and no fiscal layout comes near it.
constexpr qint64 kTamanhoMaximoPadrao = 10 * 1024 * 1024;
// The refusal text of a document of `tamanho` bytes over the limit.
QString TextoTamanhoExcedido(qint64 tamanho, qint64 limite);
// Parses outside XML under OpcoesSeguras; nullptr with libxml2's message in `erro` on failure.
// A document over `tamanhoMaximo` bytes is refused unparsed. The caller frees the document
// with xmlFreeDoc.
_xmlDoc* LerDocumento(const QByteArray& bytes, int opcoesPedidas, QString& erro,
                      qint64 tamanhoMaximo = kTamanhoMaximoPadrao);
// libxml2's last error message of this thread, without the trailing line break.
QString UltimoErro();
// Document text <-> bytes.
QString TextoDocumento(const QByteArray& bytes);
QByteArray BytesDocumento(const QString& texto);
}  // namespace ZOReLibXml

enum class TZOReXmlNodeType {
    ntUnknown, ntElement, ntAttribute, ntText, ntCData, ntEntityRef, ntEntity, ntProcessingInstr, ntComment,
    ntDocument, ntDocType, ntDocFragment, ntNotation, ntHtmlDocument, ntDtd, ntElementDeclaration,
    ntAttributeDeclaration, ntEntityDeclaration, ntNamespaceDeclaration, ntXIncludeStart, ntXIncludeEnd,
    ntDocbDocument
};
using enum TZOReXmlNodeType;

// libxml2 save options as a set of values (0..135); libxml2 gets their sum.
// 1 format, 2 no declaration, 4 no empty tags, 8 no XHTML, 16 XHTML, 32 as XML, 64 as HTML,
// 128 non-significant whitespace.
class TSaveOptions {
public:
    TSaveOptions() = default;
    TSaveOptions(std::initializer_list<int> valores);
    bool Contem(int valor) const { return m_valores.count(valor) > 0; }
    void Incluir(int valor);
    void Excluir(int valor) { m_valores.erase(valor); }
    int Soma() const;
    bool operator==(const TSaveOptions& o) const { return m_valores == o.m_valores; }

private:
    std::set<int> m_valores;
};

class TZOReXmlDocument;
class TZOReXmlNode;
class TZOReXmlNamespace;
class TZOReXmlAttribute;

using TZOReXmlNodeArray = std::vector<TZOReXmlNode*>;

template <typename T>
class TZOReXmlList;

// Starts before the first item; after the last, answers false once and starts over.
template <typename T>
class TZOReXmlListEnumerator {
public:
    explicit TZOReXmlListEnumerator(const TZOReXmlList<T>* lista) : FList(lista) {}
    bool MoveNext();
    T* Current() const;

private:
    int FIndex = -1;
    const TZOReXmlList<T>* FList;
};

template <typename T>
class TZOReXmlList {
public:
    explicit TZOReXmlList(TZOReXmlNode* parent) : FParent(parent) {}
    TZOReXmlList(const TZOReXmlList&) = delete;
    TZOReXmlList& operator=(const TZOReXmlList&) = delete;

    TZOReXmlNode* Parent() const { return FParent; }
    int Count() const { return static_cast<int>(Itens().size()); }
    T* Items(int index) const;  // raises for an index out of range
    T* operator[](int index) const { return Items(index); }
    TZOReXmlListEnumerator<T> GetEnumerator() const { return TZOReXmlListEnumerator<T>(this); }
    // Destroys the item with its libxml2 part; the others keep their order.
    void Remove(T* item);

    class const_iterator {
    public:
        using It = typename std::vector<std::unique_ptr<T>>::const_iterator;
        explicit const_iterator(It it) : m_it(it) {}
        T* operator*() const { return m_it->get(); }
        const_iterator& operator++() {
            ++m_it;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return m_it != o.m_it; }

    private:
        It m_it;
    };
    const_iterator begin() const { return const_iterator(Itens().begin()); }
    const_iterator end() const { return const_iterator(Itens().end()); }

protected:
    friend class TZOReXmlNode;
    friend class TZOReXmlAttribute;
    // The items, made for what libxml2 holds and has no wrapper yet.
    const std::vector<std::unique_ptr<T>>& Itens() const {
        EmDia();
        return FItems;
    }
    void EmDia() const;
    TZOReXmlNode* FParent;
    std::vector<std::unique_ptr<T>> FItems;
};

template <>
void TZOReXmlList<TZOReXmlNode>::EmDia() const;
template <>
void TZOReXmlList<TZOReXmlAttribute>::EmDia() const;
template <>
void TZOReXmlList<TZOReXmlNamespace>::EmDia() const;

class TZOReXMLNodeList : public TZOReXmlList<TZOReXmlNode> {
public:
    using TZOReXmlList::TZOReXmlList;
    TZOReXmlNode* Find(const QString& Name) const;  // nullptr when absent
    TZOReXmlNodeArray FindAll(const QString& Name) const;
    // By local name: "nfe:infNFe" is found as "infNFe".
    TZOReXmlNode* FindAnyNs(const QString& Name) const;
    TZOReXmlNodeArray FindAllAnyNs(const QString& Name) const;
};

class TZOReXMLAttributeList : public TZOReXmlList<TZOReXmlAttribute> {
public:
    using TZOReXmlList::TZOReXmlList;
    using TZOReXmlList::Items;
    using TZOReXmlList::operator[];
    // The first attribute of that name; nullptr when absent.
    TZOReXmlAttribute* Items(const QString& Name) const;
    TZOReXmlAttribute* operator[](const QString& Name) const { return Items(Name); }
};

class TZOReXMLNamespaceList : public TZOReXmlList<TZOReXmlNamespace> {
public:
    using TZOReXmlList::TZOReXmlList;
    // Declares the namespace on the node and also puts the node into it.
    TZOReXmlNamespace* Add(const QString& ANamespace, const QString& APrefix = QString());
};

using TZOReXMLNodeListEnumerator = TZOReXmlListEnumerator<TZOReXmlNode>;
using TZOReXMLAttributeListEnumerator = TZOReXmlListEnumerator<TZOReXmlAttribute>;
using TZOReXMLNamespaceListEnumerator = TZOReXmlListEnumerator<TZOReXmlNamespace>;

class TZOReXmlNamespace {
public:
    TZOReXmlNamespace(TZOReXmlNode* parent, _xmlNs* ns);
    ~TZOReXmlNamespace();
    TZOReXmlNode* Node() const { return FParentNode; }
    QString Prefixo() const;
    void SetPrefixo(const QString& valor);
    QString Content() const;  // the namespace URI
    void SetContent(const QString& valor);
    _xmlNs* XmlNsInternal() const { return xmlNsInternal; }

private:
    friend class TZOReXmlList<TZOReXmlNamespace>;
    friend class TZOReXmlNode;
    void Substituir(const QString& href, const QString& prefixo);
    TZOReXmlNode* FParentNode;
    _xmlNs* xmlNsInternal;
};

class TZOReXmlAttribute {
public:
    TZOReXmlAttribute(TZOReXmlNode* parent, _xmlAttr* attr);
    ~TZOReXmlAttribute();
    TZOReXmlNode* Node() const { return FParentNode; }
    QString Name() const;
    void SetName(const QString& valor);
    QString Content() const;
    void SetContent(const QString& valor);

private:
    friend class TZOReXmlList<TZOReXmlAttribute>;
    friend class TZOReXmlNode;
    TZOReXmlNode* FParentNode;
    _xmlAttr* xmlAttInternal;
};

class TZOReXmlNode {
public:
    // Wraps a libxml2 node; what it holds is wrapped when asked for.
    TZOReXmlNode(TZOReXmlDocument* xmlDoc, _xmlNode* xmlNode);
    ~TZOReXmlNode();
    TZOReXmlNode(const TZOReXmlNode&) = delete;
    TZOReXmlNode& operator=(const TZOReXmlNode&) = delete;

    TZOReXmlDocument* Document() const { return FXmlDoc; }
    QString Name() const;
    void SetName(const QString& valor);
    QString LocalName() const;
    TZOReXmlNodeType NodeType() const;
    bool FloatIsIntString() const { return FFloatIsIntString; }
    void SetFloatIsIntString(bool v) { FFloatIsIntString = v; }

    // Text of the node and its descendants.
    QString Content() const;
    // Appends the text; a text holding "<![CDATA[...]]>" appends a CDATA section instead.
    void SetContent(const QString& valor);
    QString InnerXml() const;  // document texts
    QString OuterXml() const;

    TZOReXmlNode* AddChild(const QString& AName, const QString& ANamespace = QString(),
                           const QString& APrefix = QString());
    // Appends an element without a wrapper (made only if the children are asked for later):
    // with AContent set as SetContent sets it and, when AAttribute is given, that attribute as
    // SetAttribute sets it. The tree writers' fields, never read back while writing.
    void AcrescentarFolha(const QString& AName, const QString* AContent, const QString* AAttribute = nullptr,
                          const QString& AAttributeContent = QString());
    // Takes a detached node (CreateElement, CreateCDATA); nothing happens for none.
    TZOReXmlNode* AppendChild(std::unique_ptr<TZOReXmlNode> ANode);
    // Appends copies of the fragment's top-level elements; a fragment that does not parse raises.
    void ImportXml(const QString& AXmlString);
    void SetAttribute(const QString& AName, const QString& AContent);
    void SetNamespace(const QString& AHref, const QString& APrefix = QString());

    TZOReXMLNodeList& Childrens() { return FNodeList; }
    const TZOReXMLNodeList& Childrens() const { return FNodeList; }
    TZOReXMLAttributeList& Attributes() { return FAttributeList; }
    const TZOReXMLAttributeList& Attributes() const { return FAttributeList; }
    TZOReXMLNamespaceList& Namespaces() { return FNamespaceList; }
    const TZOReXMLNamespaceList& Namespaces() const { return FNamespaceList; }
    bool GetNextChild(TZOReXmlNode*& node);
    bool GetNextAttribute(TZOReXmlAttribute*& attribute);
    bool GetNextNamespace(TZOReXmlNamespace*& ns);

    QString AsString() const { return Content(); }
    int AsInteger() const;
    double AsDouble() const;
    // Pattern as "dd/mm/yyyy hh:nn:ss": the date order and separator come from its date part;
    // a content of "0" or empty gives the zero date.
    QDateTime AsDateTime(const QString& Format) const;
    QDate AsDate(const QString& Format) const;
    QTime AsTime(const QString& Format) const;

    _xmlNode* XmlNodeInternal() const { return FXmlNode; }

private:
    friend class TZOReXmlDocument;
    friend class TZOReXmlList<TZOReXmlNode>;
    friend class TZOReXmlList<TZOReXmlAttribute>;
    friend class TZOReXmlList<TZOReXmlNamespace>;
    friend class TZOReXmlNamespace;
    friend class TZOReXmlAttribute;
    friend class TZOReXMLNamespaceList;
    _xmlNode* N() const;
    void LiberarWrappers();  // wrappers only; libxml2 nodes are left alone
    void MudarDocumento(TZOReXmlDocument* doc);
    _xmlNs* DeclararNamespace(const QString& AHref, const QString& APrefix);
    // The lists made to match libxml2's, keeping the wrappers already made.
    void SincronizarFilhos();
    void SincronizarAtributos();
    void SincronizarNamespaces();

    _xmlNode* FXmlNode;
    TZOReXmlDocument* FXmlDoc;
    bool FDetached = false;  // made by CreateElement/CreateCDATA and not appended yet
    // The document's list of detached nodes (one is made for almost every node written).
    TZOReXmlNode* FSoltoAnterior = nullptr;
    TZOReXmlNode* FSoltoProximo = nullptr;
    bool FFloatIsIntString = false;
    // Whether each list has a wrapper for everything libxml2 holds.
    bool FFilhosEmDia = true;
    bool FAtributosEmDia = true;
    bool FNamespacesEmDia = true;
    // Held in the wrapper itself: a written document has a wrapper for each of its nodes.
    TZOReXMLNamespaceList FNamespaceList;
    TZOReXMLNodeList FNodeList;
    TZOReXMLAttributeList FAttributeList;
    TZOReXMLNamespaceListEnumerator FNamespaceEnumerator;
    TZOReXMLNodeListEnumerator FChildEnumerator;
    TZOReXMLAttributeListEnumerator FAttributeEnumerator;
};

class TZOReXmlDocument {
public:
    explicit TZOReXmlDocument(const QString& AName = QString(), const QString& ANamespace = QString(),
                              const QString& APrefix = QString());
    ~TZOReXmlDocument();
    TZOReXmlDocument(const TZOReXmlDocument&) = delete;
    TZOReXmlDocument& operator=(const TZOReXmlDocument&) = delete;

    // Detached nodes belong to the caller until appended.
    std::unique_ptr<TZOReXmlNode> CreateElement(const QString& AName, const QString& ANamespace = QString(),
                                                const QString& APrefix = QString());
    std::unique_ptr<TZOReXmlNode> CreateCDATA(const QString& AContent);

    TZOReXmlNode* Root() const { return xmlRootElement.get(); }
    // Frees the previous root and its tree; none clears the document.
    TZOReXmlNode* SetRoot(std::unique_ptr<TZOReXmlNode> node);
    void Clear();

    QString Xml() const;  // document text
    void SaveToFile(const QString& AFilename) const;
    void SaveToStream(QIODevice& AStream) const;
    // A failed load raises with libxml2's message and leaves the document as it was; a
    // document larger than TamanhoMaximo bytes is refused before it is read whole.
    void LoadFromFile(const QString& AFilename);
    void LoadFromXml(const QString& AXmlDocument);
    void LoadFromStream(QIODevice& AStream);

    QString Name() const;
    const TSaveOptions& SaveOptions() const { return FSaveOptions; }
    void SetSaveOptions(const TSaveOptions& o) { FSaveOptions = o; }
    qint64 TamanhoMaximo() const { return FTamanhoMaximo; }
    void SetTamanhoMaximo(qint64 bytes) { FTamanhoMaximo = bytes; }

    _xmlDoc* XmlDocInternal() const { return xmlDocInternal; }

    // Hands the tree over as reading Xml() back would give it, each element put in the default
    // namespace in scope as a parser does, and is left empty. None, with the document as it
    // was, when the text would not read back the same (indented output, prefixed or
    // namespace-declaring names, characters XML does not allow, nodes other than elements,
    // texts and CDATA) or detached nodes still belong to it. The caller frees it (xmlFreeDoc).
    _xmlDoc* EntregarComoRelida();
    // The root's children copied that way to the end of `pai`, an element of another tree;
    // false (with whatever was copied left in `pai`) when they would not read back the same.
    bool CopiarFilhosDaRaizComoRelidos(_xmlNode* pai) const;

private:
    friend class TZOReXmlNode;
    void LoadFromBytes(const QByteArray& bytes);
    std::unique_ptr<TZOReXmlNode> NovoDetached(_xmlNode* node);
    void Adotar(TZOReXmlNode* node);  // a detached node is being appended in this document
    void Esquecer(TZOReXmlNode* node);
    void LiberarRaiz();
    // The name in the dictionary, looked up there once per text (writers name thousands of
    // elements with a few hundred texts); forgotten when the dictionary is replaced.
    const unsigned char* NomeNoDicionario(const QString& nome);
    void NovoDicionario();

    _xmlDoc* xmlDocInternal = nullptr;
    struct TNomeNoDicionario {
        QString nome;  // held, so that its characters stay where they are
        const unsigned char* interno = nullptr;
    };
    std::vector<TNomeNoDicionario> FNomes;
    std::unique_ptr<TZOReXmlNode> xmlRootElement;
    TSaveOptions FSaveOptions;
    qint64 FTamanhoMaximo = ZOReLibXml::kTamanhoMaximoPadrao;
    TZOReXmlNode* FSoltos = nullptr;  // the detached nodes, linked through the nodes
};

// ---- template members ------------------------------------------------------------------------

template <>
void TZOReXmlList<TZOReXmlNode>::Remove(TZOReXmlNode* item);
template <>
void TZOReXmlList<TZOReXmlAttribute>::Remove(TZOReXmlAttribute* item);
template <>
void TZOReXmlList<TZOReXmlNamespace>::Remove(TZOReXmlNamespace* item);

template <typename T>
bool TZOReXmlListEnumerator<T>::MoveNext() {
    ++FIndex;
    if (FList && FIndex < FList->Count()) return true;
    FIndex = -1;
    return false;
}

template <typename T>
T* TZOReXmlListEnumerator<T>::Current() const {
    return FList && FIndex >= 0 && FIndex < FList->Count() ? FList->Items(FIndex) : nullptr;
}

template <typename T>
T* TZOReXmlList<T>::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EZOReXmlException(QStringLiteral("Índice fora dos limites da lista (%1).").arg(index));
    return FItems[static_cast<size_t>(index)].get();
}

}  // namespace zunfo
