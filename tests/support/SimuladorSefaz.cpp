/*
 * Acts as the tax authority's web services for tests: it takes SOAP calls over HTTPS, checks
 * schema and signatures, and keeps notes, receipts, events and voided number ranges in memory, so
 * later calls see the results of earlier ones. A call runs through Atender, which reports it,
 * takes a scripted failure if one is queued, opens the envelope and validates the message;
 * Processar then picks the service that writes the answer. One recursive mutex guards the shared
 * state and lets messages be processed one by one, while delayed and held calls wait without it.
 * Failures have to be queued before the call they are meant for.
 */
#include "support/SimuladorSefaz.h"

#include "support/TestPKI.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlschemas.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>
#include <zlib.h>

#include <thread>

#ifndef ZUNFO_SOURCE_DIR
// Used when the build doesn't define the source folder; the schemas are then looked for relative
// to the working directory.
#define ZUNFO_SOURCE_DIR "."
#endif

namespace zunfo::test {

namespace {

const QString kNS = QString::fromLatin1(TSimuladorSefaz::kNamespace);
const char* kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

struct TServico {
    const char* nome;
    const char* operacao;
    const char* schema;
    const char* outroResultado;  // the result element of the scripted "another element" fault
};

// The routes, the operation check and the schema choice come from this table. A further service
// needs a row here, a branch in Processar and a layout in Consumo, because in both of those the
// last case takes whatever name is left.
const TServico kServicos[] = {
    {"NFeStatusServico4", "nfeStatusServicoNF", "consStatServ_v4.00.xsd", "nfeStatusServicoNF2Result"},
    {"NFeAutorizacao4", "nfeAutorizacaoLote", "enviNFe_v4.00.xsd", "nfeAutorizacaoLoteResult"},
    {"NFeRetAutorizacao4", "nfeRetAutorizacaoLote", "consReciNFe_v4.00.xsd", "nfeRetAutorizacaoLoteResult"},
    {"NFeConsultaProtocolo4", "nfeConsultaNF", "consSitNFe_v4.00.xsd", "nfeConsultaNF2Result"},
    {"NFeInutilizacao4", "nfeInutilizacaoNF", "inutNFe_v4.00.xsd", "nfeInutilizacaoNF2Result"},
    {"NFeRecepcaoEvento4", "nfeRecepcaoEvento", "envEvento_v1.00.xsd", "nfeRecepcaoEventoResult"},
};

// Null for an unknown name. The routes are built from the same table, so callers reached through
// them use the result without a test.
const TServico* ServicoDe(const QString& nome) {
    for (const TServico& s : kServicos)
        if (nome == QLatin1String(s.nome)) return &s;
    return nullptr;
}

// The name without its prefix, so "soap:Body" and "env:Body" both read as "Body"; where the
// namespace matters it is compared apart, with Ns.
QString Nome(const xmlNode* n) { return n && n->name ? QString::fromUtf8(reinterpret_cast<const char*>(n->name)) : QString(); }
QString Ns(const xmlNode* n) {
    return n && n->ns && n->ns->href ? QString::fromUtf8(reinterpret_cast<const char*>(n->ns->href)) : QString();
}
// Skips the text nodes that line breaks and indentation leave between elements.
xmlNode* PrimeiroElemento(xmlNode* n) {
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}
// Looks at direct children and accepts null, so calls can be nested: if a step finds nothing, the
// null runs through and Texto returns an empty string.
xmlNode* Filho(xmlNode* n, const char* nome) {
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && Nome(c) == QLatin1String(nome)) return c;
    return nullptr;
}
QList<xmlNode*> Filhos(xmlNode* n, const char* nome) {
    QList<xmlNode*> r;
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && Nome(c) == QLatin1String(nome)) r.append(c);
    return r;
}
QString Texto(xmlNode* n) {
    if (!n) return QString();
    // libxml returns an allocated copy, which has to be released with xmlFree once the QString is
    // made.
    xmlChar* c = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(c)).trimmed();
    xmlFree(c);
    return t;
}
QString Texto(xmlNode* n, const char* filho) { return Texto(Filho(n, filho)); }
QString Atributo(xmlNode* n, const char* nome) {
    if (!n) return QString();
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
    const QString t = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    xmlFree(v);
    return t;
}
// Brings formatted numbers to one form before comparing: "12.345.678/0001-90" becomes
// "12345678000190".
QString Digitos(const QString& s) {
    QString d;
    for (QChar c : s)
        if (c.isDigit()) d += c;
    return d;
}
QString Esc(const QString& s) { return s.toHtmlEscaped(); }
// The value is escaped, so this is for plain text; fragments that are already XML are joined
// without it.
QString El(const QString& tag, const QString& valor) {
    return QLatin1Char('<') + tag + QLatin1Char('>') + Esc(valor) + QStringLiteral("</") + tag + QLatin1Char('>');
}

// Frees the document at the end of its scope. Nodes taken from it are invalid after that, and a
// copy of this struct would free the same document twice.
struct Doc {
    xmlDocPtr d = nullptr;
    ~Doc() {
        if (d) xmlFreeDoc(d);
    }
};

// Outside XML for the authority too: no entities, no DTD, no network.
xmlDocPtr Ler(const QByteArray& bytes) {
    // Messages above 10 MiB are refused before parsing.
    if (bytes.size() > 10 * 1024 * 1024) return nullptr;
    xmlDocPtr d = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), "mensagem.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // A DOCTYPE leaves an internal subset on the parsed document, and its presence alone is enough
    // to refuse the message.
    if (d && d->intSubset) {
        xmlFreeDoc(d);
        return nullptr;
    }
    return d;
}

// The n-th (from 0) element `tag` of a text, start tag to end tag, as it was sent.
QString Recortar(const QString& texto, const QString& tag, int n) {
    // Works on the text and not on the tree, so the cut keeps the characters that were sent. It
    // ends at the first matching end tag, so the element must not contain another of its own name.
    qsizetype de = 0;
    for (int i = 0;; ++i) {
        qsizetype p = texto.indexOf(QLatin1Char('<') + tag, de);
        while (p >= 0) {
            // The character after the name decides: a search for "NFe" must accept "<NFe>" and
            // "<NFe xmlns" but pass over a longer name that begins the same way.
            const qsizetype depois = p + tag.size() + 1;
            const QChar c = depois < texto.size() ? texto.at(depois) : QChar();
            if (c == QLatin1Char(' ') || c == QLatin1Char('>') || c == QLatin1Char('/')) break;
            p = texto.indexOf(QLatin1Char('<') + tag, p + 1);
        }
        if (p < 0) return QString();
        const QString fim = QStringLiteral("</") + tag + QLatin1Char('>');
        const qsizetype f = texto.indexOf(fim, p);
        if (f < 0) return QString();
        if (i == n) return texto.mid(p, f + fim.size() - p);
        de = f + fim.size();
    }
}

QByteArray Gunzip(const QByteArray& dados) {
    z_stream z{};
    // Adding 16 to the window size tells zlib to expect a gzip header and trailer.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = static_cast<uInt>(dados.size());
    QByteArray saida;
    char buf[16384];
    int rc = Z_OK;
    // Output is collected in pieces of 16 KiB, and the loop stops once 10 MiB are reached, so a
    // small input can't grow without limit.
    while (rc == Z_OK && saida.size() < 10 * 1024 * 1024) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        saida.append(buf, static_cast<qsizetype>(sizeof buf - z.avail_out));
    }
    inflateEnd(&z);
    // Only a stream that reached its end counts. Truncated, damaged or oversized data gives an
    // empty array, which Atender then answers as an empty message.
    return rc == Z_STREAM_END ? saida : QByteArray();
}

// ---- the signature check, by libxmlsec1 ---------------------------------------------------------

struct TXmlsec {
    // The library's global set-up plus the keys manager that signature checks use. If a step
    // fails, ok stays false and VerificarAssinatura answers 297 for each signature.
    xmlSecKeysMngrPtr mngr = nullptr;
    bool ok = false;
    TXmlsec() {
        if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0) return;
        // A refused signature is an answer code, not a line on the test's output.
        xmlSecErrorsDefaultCallbackEnableOutput(0);
        mngr = xmlSecKeysMngrCreate();
        // The manager must be initialised before certificates can be loaded into it.
        if (!mngr || xmlSecCryptoAppDefaultKeysMngrInit(mngr) < 0) return;
        const QByteArray ca = TestPKI::Instance().Read(QStringLiteral("ca.crt"));
        // The test PKI's CA becomes a trusted root, so signing certificates issued by it are
        // accepted.
        ok = xmlSecCryptoAppKeysMngrCertLoadMemory(mngr, reinterpret_cast<const xmlSecByte*>(ca.constData()),
                                                    static_cast<xmlSecSize>(ca.size()), xmlSecKeyDataFormatPem,
                                                    xmlSecKeyDataTypeTrusted) >= 0;
    }
};

TXmlsec& Xmlsec() {
    // Built on the first call, and the language guarantees that happens once even with several
    // threads. The simulator's constructor makes that call.
    static TXmlsec x;
    return x;
}

// Registers every Id attribute as an XML ID; false when two elements share one.
bool RegistrarIds(xmlDocPtr doc, xmlNode* n) {
    // A signature names the element it covers by its Id, and libxml finds it through the table of
    // registered IDs, so this has to run before a signature is verified. Siblings are walked in
    // the loop and children by recursion.
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlAttrPtr a = xmlHasProp(n, reinterpret_cast<const xmlChar*>("Id"))) {
            xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
            if (v) {
                // The schema check registers the layout's ID attributes already.
                const xmlAttrPtr registrado = xmlGetID(doc, v);
                // The same value registered for another attribute means a reference could point at
                // two elements, so the document is refused.
                if (registrado && registrado != a) {
                    xmlFree(v);
                    return false;
                }
                if (!registrado) xmlAddID(nullptr, doc, v, a);
                xmlFree(v);
            }
        }
        if (!RegistrarIds(doc, n->children)) return false;
    }
    return true;
}

// The CNPJ (or CPF) of an ICP-Brasil certificate: the alternative name's otherName, else the
// digits after the last ":" of the common name.
QString DocumentoDoCertificado(const QByteArray& der) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    // d2i_X509 moves the pointer it is given, which is why p is a separate variable.
    X509* x = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (!x) return QString();
    QString doc;
    if (auto* nomes = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(x, NID_subject_alt_name, nullptr, nullptr))) {
        // The loop ends at the first alternative name that yields a number.
        for (int i = 0; i < sk_GENERAL_NAME_num(nomes) && doc.isEmpty(); ++i) {
            GENERAL_NAME* g = sk_GENERAL_NAME_value(nomes, i);
            if (g->type != GEN_OTHERNAME) continue;
            char oid[64];
            // The last argument asks for the dotted number and not a name, so the text can be
            // compared with the identifiers below.
            OBJ_obj2txt(oid, sizeof oid, g->d.otherName->type_id, 1);
            const QString o = QString::fromLatin1(oid);
            ASN1_TYPE* v = g->d.otherName->value;
            if (!v || (v->type != V_ASN1_OCTET_STRING && v->type != V_ASN1_PRINTABLESTRING && v->type != V_ASN1_UTF8STRING))
                continue;
            const QByteArray bytes(reinterpret_cast<const char*>(ASN1_STRING_get0_data(v->value.asn1_string)),
                                   ASN1_STRING_length(v->value.asn1_string));
            // Under the first identifier the digits are the number itself. Under the second, eight
            // other digits come before it: "0101198012345678901" followed by more gives
            // "12345678901".
            if (o == QLatin1String("2.16.76.1.3.3")) doc = Digitos(QString::fromLatin1(bytes)).left(14);
            else if (o == QLatin1String("2.16.76.1.3.1")) doc = Digitos(QString::fromLatin1(bytes)).mid(8, 11);
        }
        GENERAL_NAMES_free(nomes);
    }
    if (doc.isEmpty()) {
        // For "EMPRESA TESTE:12345678000190" the part after the last colon is "12345678000190".
        // Without a common name the buffer stays zeroed and the result is empty.
        char cn[512] = {0};
        X509_NAME_get_text_by_NID(X509_get_subject_name(x), NID_commonName, cn, sizeof cn);
        doc = Digitos(QString::fromUtf8(cn).section(QLatin1Char(':'), -1));
    }
    X509_free(x);
    return doc;
}

// 0 when the signature holds (and `signatario` is its certificate's number), else 297.
int VerificarAssinatura(xmlDocPtr doc, xmlNode* assinatura, QString& signatario) {
    // Proves that the signature holds and that its certificate leads to the loaded CA. Whether the
    // signer may act for the taxpayer is for the caller to decide, by comparing signatario with
    // the document's number.
    TXmlsec& x = Xmlsec();
    if (!x.ok || !assinatura || Nome(assinatura) != QLatin1String("Signature")) return 297;
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(x.mngr);
    if (!ctx) return 297;
    // Both tests are needed: a negative return means the check couldn't be carried out, while a
    // signature that doesn't match returns normally and shows in the status.
    const bool valida = xmlSecDSigCtxVerify(ctx, assinatura) >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    xmlSecDSigCtxDestroy(ctx);
    if (!valida) return 297;
    xmlNode* ki = Filho(assinatura, "KeyInfo");
    // The certificate is read from the signature's own KeyInfo. This comes after the verification,
    // so signatario is left untouched when the signature fails.
    const QString b64 = Texto(Filho(Filho(ki, "X509Data"), "X509Certificate"));
    signatario = DocumentoDoCertificado(QByteArray::fromBase64(b64.toLatin1()));
    return 0;
}

// The schema check of the message: 0 or the rejection code.
struct TSchemas {
    // Parsed schemas by file path. Atender keeps one static instance, so a schema is read once and
    // then reused for the life of the process.
    QMap<QString, xmlSchemaPtr> cache;
    ~TSchemas() {
        for (xmlSchemaPtr s : cache) xmlSchemaFree(s);
    }
};

bool MesmaRaizCNPJ(const QString& a, const QString& b) {
    const QString x = Digitos(a), y = Digitos(b);
    // An 11-digit number is a person's and must match in full. Company numbers match on the first
    // eight digits, which branches share: 12345678000190 and 12345678000271 agree.
    if (x.size() == 11 || y.size() == 11) return x == y;
    return x.left(8) == y.left(8);
}

QString Motivo(int cStat) {
    // The texts for 204 and 539 are not here because ProtocoloDe builds them with the earlier
    // note's receipt or key. Other codes without an entry get the general wording below.
    static const QMap<int, QString> m = {
        {100, QStringLiteral("Autorizado o uso da NF-e")},
        {101, QStringLiteral("Cancelamento de NF-e homologado")},
        {102, QStringLiteral("Inutilização de número homologado")},
        {103, QStringLiteral("Lote recebido com sucesso")},
        {104, QStringLiteral("Lote processado")},
        {105, QStringLiteral("Lote em processamento")},
        {106, QStringLiteral("Lote não localizado")},
        {107, QStringLiteral("Serviço em Operação")},
        {108, QStringLiteral("Serviço Paralisado Momentaneamente (curto prazo)")},
        {109, QStringLiteral("Serviço Paralisado sem Previsão")},
        {110, QStringLiteral("Uso Denegado")},
        {128, QStringLiteral("Lote de Evento Processado")},
        {135, QStringLiteral("Evento registrado e vinculado a NF-e")},
        {136, QStringLiteral("Evento registrado, mas não vinculado a NF-e")},
        {150, QStringLiteral("Autorizado o uso da NF-e, autorização fora de prazo")},
        {151, QStringLiteral("Cancelamento de NF-e homologado fora de prazo")},
        {155, QStringLiteral("Cancelamento homologado fora de prazo")},
        {206, QStringLiteral("Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ")},
        {213, QStringLiteral("Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital")},
        {215, QStringLiteral("Rejeição: Falha no schema XML")},
        {217, QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ")},
        {218, QStringLiteral("Rejeição: NF-e já está cancelada na base de dados da SEFAZ")},
        {225, QStringLiteral("Rejeição: Falha no Schema XML da NF-e")},
        {241, QStringLiteral("Rejeição: Um número da faixa já foi utilizado")},
        {252, QStringLiteral("Rejeição: Ambiente informado diverge do Ambiente de recebimento")},
        {297, QStringLiteral("Rejeição: Assinatura difere do calculado")},
        {301, QStringLiteral("Uso Denegado: Irregularidade fiscal do emitente")},
        {302, QStringLiteral("Uso Denegado: Irregularidade fiscal do destinatário")},
        {391, QStringLiteral("Rejeição: Não informados os dados do cartão de crédito / débito nas Formas de Pagamento da Nota "
                             "Fiscal")},
        {464, QStringLiteral("Rejeição: Código de Hash no QR-Code difere do calculado")},
        {563, QStringLiteral("Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização")},
        {573, QStringLiteral("Rejeição: Duplicidade de Evento")},
        {656, QStringLiteral("Rejeição: Consumo Indevido")},
    };
    return m.value(cStat, QStringLiteral("Rejeição: código %1").arg(cStat));
}

// ret is inserted as it is, since it is finished XML. The wrapper's name is a parameter so that a
// scripted failure can answer with an unexpected element around valid content.
QByteArray Envelope(const QString& servico, const QString& elemento, const QString& ret) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") +
            QLatin1String(kSoap12) + QStringLiteral("\"><soap:Body><") + elemento + QStringLiteral(" xmlns=\"") + kNS +
            QStringLiteral("/wsdl/") + servico + QStringLiteral("\">") + ret + QStringLiteral("</") + elemento +
            QStringLiteral("></soap:Body></soap:Envelope>"))
        .toUtf8();
}

// For calls that are not proper SOAP requests to the service, sent with HTTP 500. A message that
// is understood but refused gets HTTP 200 and its code in cStat.
Reply Falta(const QString& texto) {
    const QByteArray corpo =
        (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") +
         QLatin1String(kSoap12) +
         QStringLiteral("\"><soap:Body><soap:Fault><soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code>"
                        "<soap:Reason><soap:Text xml:lang=\"pt-BR\">") +
         Esc(texto) + QStringLiteral("</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>"))
            .toUtf8();
    return Reply::With(500, corpo, {{"Content-Type", "application/soap+xml; charset=utf-8"}});
}

}  // namespace

struct TSimuladorSefaz::TEntrada {
    // Borrowed from the Doc that Atender holds, so this and the nodes below it are valid for the
    // duration of that call.
    xmlDocPtr doc = nullptr;
    xmlNode* raiz = nullptr;
    QString texto;  // the message as sent
    int rejeicao = 0;  // schema or batch-level code found before the service ran
};

// ---- set-up ------------------------------------------------------------------------------------

QString TSimuladorSefaz::PastaSchemasDoProjeto() {
    return QStringLiteral(ZUNFO_SOURCE_DIR) + QStringLiteral("/data/Schemas/NFe");
}

const QStringList& TSimuladorSefaz::Servicos() {
    static const QStringList s = [] {
        QStringList l;
        for (const TServico& x : kServicos) l << QString::fromLatin1(x.nome);
        return l;
    }();
    return s;
}

TSimuladorSefaz::TSimuladorSefaz(const QString& pastaSchemas)
    : m_servidor(std::make_unique<LoopbackServer>(ServerOptions::Https(ClientCert::Required))),
      m_schemas(pastaSchemas.isEmpty() ? PastaSchemasDoProjeto() : pastaSchemas) {
    // The parser and the signature library are set up before the routes exist, so no call reaches
    // Atender ahead of them.
    xmlInitParser();
    Xmlsec();
    Rotas(*m_servidor);
}

void TSimuladorSefaz::Rotas(LoopbackServer& servidor) {
    // The port is captured with the route so that the AoReceber callback can tell which address
    // was called. Notes and receipts are shared between the ports.
    const int porta = servidor.Port();
    for (const TServico& s : kServicos) {
        const QString nome = QString::fromLatin1(s.nome);
        servidor.Route("POST", ("/ws/" + nome).toLatin1(),
                       [this, nome, porta](const RecordedRequest& r) { return Atender(nome, r, porta); });
    }
}

// Adds a second address for the same authority: a note authorised on one port is found through the
// other. The new server lives until the simulator is destroyed.
int TSimuladorSefaz::AbrirPorta() {
    auto servidor = std::make_unique<LoopbackServer>(ServerOptions::Https(ClientCert::Required));
    Rotas(*servidor);
    const int porta = servidor->Port();
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_outras.push_back(std::move(servidor));
    return porta;
}

TSimuladorSefaz::~TSimuladorSefaz() {
    {
        std::lock_guard<std::recursive_mutex> l(m_mutex);
        // Must be set, and the waiters woken, before the servers are taken down: a held call sits
        // in Atender until it is released or sees this flag.
        m_encerrando = true;
    }
    m_liberacao.notify_all();
    // The servers are destroyed here by hand, while the mutex, the maps and the condition variable
    // used by their handlers still exist.
    m_outras.clear();
    m_servidor.reset();
}

QString TSimuladorSefaz::Url(const QString& servico, int porta) const {
    // Zero or a negative port means the main server.
    return QStringLiteral("https://127.0.0.1:%1/ws/%2").arg(porta > 0 ? porta : m_servidor->Port()).arg(servico);
}

QByteArray TSimuladorSefaz::TabelaServicos(const QString& uf, int porta) const {
    if (porta <= 0) porta = m_servidor->Port();
    // The key on the left is what the program's settings call the service, the name on the right
    // is the route. The spellings differ, so neither can be derived from the other.
    const QList<QPair<QString, QString>> chaves = {
        {QStringLiteral("NfeStatusServico_4.00"), QStringLiteral("NFeStatusServico4")},
        {QStringLiteral("NfeAutorizacao_4.00"), QStringLiteral("NFeAutorizacao4")},
        {QStringLiteral("NFeRetAutorizacao_4.00"), QStringLiteral("NFeRetAutorizacao4")},
        {QStringLiteral("NfeConsultaProtocolo_4.00"), QStringLiteral("NFeConsultaProtocolo4")},
        {QStringLiteral("NfeInutilizacao_4.00"), QStringLiteral("NFeInutilizacao4")},
        {QStringLiteral("RecepcaoEvento_4.00"), QStringLiteral("NFeRecepcaoEvento4")},
    };
    QString t = QStringLiteral("; Simulador da SEFAZ em 127.0.0.1:%1\n").arg(porta);
    QStringList secoes;
    // Two models, three places and two environments give 12 sections; with uf "SP" the first is
    // NFe_SP_P. The loop after this one adds six that exist for NFe alone, 18 in total.
    for (const QString& modelo : {QStringLiteral("NFe"), QStringLiteral("NFCe")})
        for (const QString& onde : {uf, QStringLiteral("SVRS"), QStringLiteral("SVAN")})
            for (const QString& amb : {QStringLiteral("P"), QStringLiteral("H")})
                secoes << modelo + QLatin1Char('_') + onde + QLatin1Char('_') + amb;
    for (const QString& onde : {QStringLiteral("SVC-AN"), QStringLiteral("SVC-RS"), QStringLiteral("AN")})
        for (const QString& amb : {QStringLiteral("P"), QStringLiteral("H")})
            secoes << QStringLiteral("NFe_") + onde + QLatin1Char('_') + amb;
    for (const QString& s : secoes) {
        t += QLatin1Char('[') + s + QStringLiteral("]\n");
        for (const auto& [chave, servico] : chaves) t += chave + QLatin1Char('=') + Url(servico, porta) + QLatin1Char('\n');
        // Consumer notes also need the QR code and consultation addresses, written without a
        // version and for 1.00 and 2.00. arg() fills the lowest marker first, so the port goes to
        // %1 and the suffix to %2 although %2 comes earlier in the text.
        if (s.startsWith(QLatin1String("NFCe_")))
            for (const QString& v : {QString(), QStringLiteral("_1.00"), QStringLiteral("_2.00")})
                t += QStringLiteral("URL-QRCode%2=https://127.0.0.1:%1/qrcode\nURL-ConsultaNFCe%2=https://127.0.0.1:%1/consulta\n")
                         .arg(porta)
                         .arg(v);
        t += QLatin1Char('\n');
    }
    return t.toUtf8();
}

void TSimuladorSefaz::EscreverServicos(const QString& arquivo, const QString& uf, int porta) const {
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(TabelaServicos(uf, porta));
}

// Creates the folder if needed and puts the test CA there, for the program under test to load.
void TSimuladorSefaz::GravarCA(const QString& pasta) const {
    QDir().mkpath(pasta);
    QFile f(QDir(pasta).filePath(QStringLiteral("ca-simulador-sefaz.pem")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(TestPKI::Instance().Read(QStringLiteral("ca.crt")));
}

// Failures queue up per service and are used in the order they were added, each for vezes calls.
// The count is lowered after use, so 0 still works once.
void TSimuladorSefaz::Falha(const QString& servico, TFalhaSefaz falha, int vezes, int atrasoMs) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_falhas[servico].append({falha, vezes, atrasoMs});
}
void TSimuladorSefaz::DefinirStatus(int cStat) { std::lock_guard<std::recursive_mutex> l(m_mutex); m_status = cStat; }
void TSimuladorSefaz::DefinirAmbiente(int tpAmb) { std::lock_guard<std::recursive_mutex> l(m_mutex); m_tpAmb = tpAmb; }
void TSimuladorSefaz::DefinirUF(int cUF) { std::lock_guard<std::recursive_mutex> l(m_mutex); m_cUF = cUF; }
void TSimuladorSefaz::DefinirTMed(int segundos) { std::lock_guard<std::recursive_mutex> l(m_mutex); m_tMed = segundos; }
// Several ids can hold a secret at the same time; setting an id again replaces its secret.
void TSimuladorSefaz::DefinirCSC(int idCSC, const QString& csc) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_csc[idCSC] = csc;
}
// The code is answered as given, but ProtocoloDe records the note just for 110, 301 and 302 among
// the denials; with another refusal code the number stays free.
void TSimuladorSefaz::DenegarProximas(int cStat, int vezes) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    for (int i = 0; i < vezes; ++i) m_denegar.append(cStat);
}
// Copied into a receipt when it is created, so a change here doesn't affect batches already
// received.
void TSimuladorSefaz::DefinirProcessamento105(int vezes) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_vezes105 = vezes;
}
// Moves the simulator's clock and not the machine's. Times already stored stay, so setting this
// after a note is recorded makes that note look older.
void TSimuladorSefaz::DefinirDesvioRelogio(qint64 segundos) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_desvio = segundos;
}
// One limit with two uses: how late an offline note may arrive before it gets 150, and how late a
// cancellation may come before it gets 155.
void TSimuladorSefaz::DefinirPrazoHoras(int horas) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_prazoHoras = horas;
}
// Shares the queue with Falha, so the order of calls to the two decides which comes first.
void TSimuladorSefaz::RecusarLote(const QString& servico, int cStat, int vezes) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_falhas[servico].append({TFalhaSefaz::Recusa, vezes, 0, cStat});
}
// Empties the queue of failures only. Calls already held go on waiting, and queued denials and
// event answers remain.
void TSimuladorSefaz::LimparFalhas() {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_falhas.clear();
}

void TSimuladorSefaz::LiberarRetidas() {
    {
        std::lock_guard<std::recursive_mutex> l(m_mutex);
        // Frees the calls that are waiting now and not later ones. With tickets 1 and 2 held, the
        // limit becomes 2; the next held call draws 3 and waits for another release.
        m_liberadasAte = m_bilhetes;
    }
    m_liberacao.notify_all();
}

// Lets a test wait until its call is really held before it goes on to release it.
int TSimuladorSefaz::Retidas() const {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    return m_retidas;
}

// The callback runs on the thread that serves the call, before a scripted failure is taken, so it
// also sees calls that end in one.
void TSimuladorSefaz::AoReceber(std::function<void(const QString&, int)> aviso) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_aoReceber = std::move(aviso);
}

// Looks every 5 ms: with ms 20 there are four looks with a pause after each, then a last one. The
// count falls when Atender returns, which can be before the client has its answer.
bool TSimuladorSefaz::EsperarOcioso(int ms) const {
    for (int i = 0; i * 5 < ms; ++i) {
        if (m_emAndamento.load() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return m_emAndamento.load() == 0;
}

QStringList TSimuladorSefaz::Inutilizadas() const {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    QStringList r;
    // Model, series and range: numbers 10 to 20 of series 1, model 55, read "55/1/10-20".
    for (const TFaixa& f : m_inutilizadas) r << QStringLiteral("%1/%2/%3-%4").arg(f.modelo).arg(f.serie).arg(f.ini).arg(f.fin);
    return r;
}

QList<TNotaSefaz> TSimuladorSefaz::Notas() const {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    return m_notas.values();
}

// Returns a copy, so a note fetched before an event doesn't show it; ask again afterwards.
std::optional<TNotaSefaz> TSimuladorSefaz::Nota(const QString& chave) const {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    if (!m_notas.contains(chave)) return std::nullopt;
    return m_notas.value(chave);
}

int TSimuladorSefaz::Processadas(const QString& servico) const {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    return m_processadas.value(servico);
}

QDateTime TSimuladorSefaz::Agora() const {
    // The offset is fixed at three hours behind UTC, so results don't depend on the time zone of
    // the machine running the tests.
    return QDateTime::currentDateTimeUtc().addSecs(m_desvio).toOffsetFromUtc(-3 * 3600);
}

QString TSimuladorSefaz::DataHora() const {
    // The suffix is written by hand and has to agree with the offset set in Agora.
    return Agora().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("-03:00");
}

// A leading 1, the state in two digits, the year in two and the counter in ten: state 35 in 2025
// with counter 1 gives 135250000000001. The caller must hold the mutex, as the counter isn't
// locked here.
QString TSimuladorSefaz::NovoProtocolo() {
    return QStringLiteral("1%1%2%3")
        .arg(m_cUF, 2, 10, QLatin1Char('0'))
        .arg(Agora().date().year() % 100, 2, 10, QLatin1Char('0'))
        .arg(++m_contador, 10, 10, QLatin1Char('0'));
}

// Two digits of state and thirteen of counter: 35 and 2 give 350000000000002, the 15 characters
// that RetAutorizacao expects. Protocols draw on the same counter.
QString TSimuladorSefaz::NovoRecibo() {
    return QStringLiteral("%1%2").arg(m_cUF, 2, 10, QLatin1Char('0')).arg(++m_contador, 13, 10, QLatin1Char('0'));
}

// ---- the call ----------------------------------------------------------------------------------

Reply TSimuladorSefaz::Atender(const QString& servico, const RecordedRequest& r, int porta) {
    ++m_emAndamento;
    // Lowers the count on whichever return is taken; the many early exits below would otherwise
    // need it by hand, and EsperarOcioso would wait in vain.
    struct Fim {
        std::atomic<int>& n;
        ~Fim() { --n; }
    } fim{m_emAndamento};
    std::function<void(const QString&, int)> aviso;
    {
        std::lock_guard<std::recursive_mutex> l(m_mutex);
        // Copied under the lock but called without it, so a callback that blocks or calls back
        // into the simulator doesn't stop other calls.
        aviso = m_aoReceber;
    }
    if (aviso) aviso(servico, porta);
    std::optional<TFalhaAgendada> falha;
    {
        std::lock_guard<std::recursive_mutex> l(m_mutex);
        QList<TFalhaAgendada>& lista = m_falhas[servico];
        if (!lista.isEmpty()) {
            // The entry is copied before its count is lowered, so one with vezes 2 serves this
            // call and the next. It is used up here even if the envelope turns out to be refused
            // later.
            falha = lista.first();
            if (--lista.first().vezes <= 0) lista.removeFirst();
        }
    }
    // With nothing queued this value has no meaning; the places that use it test falha first.
    const TFalhaSefaz f = falha ? falha->falha : TFalhaSefaz::Consumo656;
    if (falha) {
        // These outcomes come before the body is read. The first three answer at once and record
        // nothing, while a delay or a held call goes on to normal processing afterwards.
        switch (f) {
        case TFalhaSefaz::Erro500: return Falta(QStringLiteral("Erro interno do servidor"));
        case TFalhaSefaz::Erro503:
            return Reply::With(503, "Servico indisponivel", {{"Content-Type", "text/plain; charset=utf-8"}});
        case TFalhaSefaz::Lixo:
            return Reply::With(200, "\x01\x02 isto nao e um envelope <<< &&& ",
                               {{"Content-Type", "application/soap+xml; charset=utf-8"}});
        case TFalhaSefaz::AtrasoAntes: std::this_thread::sleep_for(std::chrono::milliseconds(falha->atrasoMs)); break;
        case TFalhaSefaz::Retida: {
            std::unique_lock<std::recursive_mutex> l(m_mutex);
            const qint64 bilhete = ++m_bilhetes;
            ++m_retidas;
            // Waiting gives up the mutex, so other calls are served while this one is held. The
            // ticket was drawn under the same lock, so a release can't slip in between.
            m_liberacao.wait(l, [&] { return m_encerrando || bilhete <= m_liberadasAte; });
            --m_retidas;
            if (m_encerrando) return Reply::Reset();
            break;
        }
        default: break;
        }
    }

    // Held from here to the end. The service methods read and change the notes, receipts and
    // ranges without locking, and rely on this.
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    const TServico* s = ServicoDe(servico);
    // The envelope as the published services take it.
    const QByteArray tipo = r.Header("Content-Type").toLower();
    if (!tipo.startsWith("application/soap+xml")) return Falta(QStringLiteral("Content-Type inválido"));
    const QString esperada = kNS + QStringLiteral("/wsdl/") + servico + QLatin1Char('/') + QLatin1String(s->operacao);
    // The action may come in the SOAPAction header, quoted or not, or as the action parameter of
    // the content type. If neither gives one, the call is accepted without it; one that is present
    // has to match.
    QString acao = QString::fromUtf8(r.Header("SOAPAction")).trimmed();
    if (acao.startsWith(QLatin1Char('"')) && acao.endsWith(QLatin1Char('"')) && acao.size() >= 2)
        acao = acao.mid(1, acao.size() - 2);
    static const QRegularExpression acaoTipo(QStringLiteral("action=\"?([^\";]*)\"?"));
    if (acao.isEmpty()) acao = acaoTipo.match(QString::fromUtf8(r.Header("Content-Type"))).captured(1);
    // The compressed batch has its own operation, the same one with "ZIP" appended.
    const bool acaoZip = servico == QLatin1String("NFeAutorizacao4") && acao == esperada + QStringLiteral("ZIP");
    if (!acao.isEmpty() && acao != esperada && !acaoZip) return Falta(QStringLiteral("Ação SOAP inválida: ") + acao);

    Doc envelope;
    envelope.d = Ler(r.body);
    xmlNode* raiz = envelope.d ? xmlDocGetRootElement(envelope.d) : nullptr;
    if (!raiz || Nome(raiz) != QLatin1String("Envelope") || Ns(raiz) != QLatin1String(kSoap12))
        return Falta(QStringLiteral("Envelope SOAP 1.2 inválido"));
    xmlNode* corpo = nullptr;
    for (xmlNode* c = raiz->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && Nome(c) == QLatin1String("Body") && Ns(c) == QLatin1String(kSoap12)) corpo = c;
    xmlNode* dados = PrimeiroElemento(corpo);
    // A compressed batch is recognised by its element name, and for the authorisation service
    // alone.
    const bool zip = dados && Nome(dados) == QLatin1String("nfeDadosMsgZip") && servico == QLatin1String("NFeAutorizacao4");
    if (!dados || (Nome(dados) != QLatin1String("nfeDadosMsg") && !zip))
        return Falta(QStringLiteral("Elemento do corpo inválido"));
    if (Ns(dados) != kNS + QStringLiteral("/wsdl/") + servico) return Falta(QStringLiteral("Namespace do WSDL inválido"));

    TEntrada e;
    if (zip) {
        // The text is base64 of a gzip stream. If unpacking fails, the empty text leads to the
        // malformed-message answer below.
        e.texto = QString::fromUtf8(Gunzip(QByteArray::fromBase64(Texto(dados).toLatin1())));
    } else {
        // The message is cut from the raw body, from the end of the wrapper's start tag to the
        // last "</" before its closing name, so a prefix as in "</x:nfeDadosMsg>" stays out. This
        // keeps the sent characters, which are later stored with the note.
        const QString corpoTexto = QString::fromUtf8(r.body);
        const QString nome = Nome(dados);
        const qsizetype inicio = corpoTexto.indexOf(QLatin1Char('>'), corpoTexto.indexOf(nome)) + 1;
        const qsizetype fim = corpoTexto.lastIndexOf(QStringLiteral("</"), corpoTexto.lastIndexOf(nome + QLatin1Char('>')));
        if (inicio > 0 && fim >= inicio) e.texto = corpoTexto.mid(inicio, fim - inicio).trimmed();
    }
    Doc mensagem;
    // Parsed again as a document of its own, so the schema sees the message as the root.
    // Namespaces declared on the envelope don't come along; the message has to carry its own.
    mensagem.d = Ler(e.texto.toUtf8());
    e.doc = mensagem.d;
    e.raiz = e.doc ? xmlDocGetRootElement(e.doc) : nullptr;
    if (!e.raiz) return Falta(QStringLiteral("Mensagem vazia ou malformada"));

    // The official schema of the message.
    static TSchemas schemas;
    const QString arquivo = m_schemas + QLatin1Char('/') + QLatin1String(s->schema);
    // A schema that can't be read is cached as null too, and its messages are then answered as
    // schema failures. The empty handlers keep libxml from printing its errors.
    if (!schemas.cache.contains(arquivo)) {
        xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(QFile::encodeName(arquivo).constData());
        xmlSchemaSetParserStructuredErrors(pc, [](void*, xmlErrorPtr) {}, nullptr);
        schemas.cache[arquivo] = xmlSchemaParse(pc);
        xmlSchemaFreeParserCtxt(pc);
    }
    xmlSchemaPtr schema = schemas.cache.value(arquivo);
    bool valido = false;
    if (schema) {
        xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidStructuredErrors(vc, [](void*, xmlErrorPtr) {}, nullptr);
        // Has to come before RegistrarIds, which expects that the layout's ID attributes may
        // already be registered by this step.
        valido = xmlSchemaValidateDoc(vc, e.doc) == 0;
        xmlSchemaFreeValidCtxt(vc);
    }
    // A batch of notes gets its own schema code, 225, and the others 215. The code is just noted
    // here; the service puts it into its answer in its own layout.
    if (!valido) e.rejeicao = servico == QLatin1String("NFeAutorizacao4") ? 225 : 215;
    else if (!RegistrarIds(e.doc, e.raiz)) e.rejeicao = 297;

    // Refused without running the service, so nothing is recorded and the call doesn't count in
    // Processadas.
    if (falha && (f == TFalhaSefaz::Consumo656 || f == TFalhaSefaz::Recusa))
        return Reply::With(200, Envelope(servico, QStringLiteral("nfeResultMsg"), Consumo(servico, e, falha->cStat)),
                           {{"Content-Type", "application/soap+xml; charset=utf-8"}});
    Reply rep = Processar(servico, e, falha && f == TFalhaSefaz::OutroElemento);
    // The service has already run, so its result is recorded however the answer travels. After a
    // dropped connection the client doesn't know the outcome, and sending the same note again
    // gives 204.
    if (falha && f == TFalhaSefaz::AtrasoDepois) rep.delayMs = falha->atrasoMs;
    if (falha && f == TFalhaSefaz::QuedaDepois) return Reply::Reset();
    return rep;
}

Reply TSimuladorSefaz::Processar(const QString& servico, TEntrada& e, bool outroElemento) {
    QString ret;
    // The last branch takes the remaining name of the table, NFeRecepcaoEvento4.
    if (servico == QLatin1String("NFeStatusServico4")) ret = StatusServico(e);
    else if (servico == QLatin1String("NFeAutorizacao4")) ret = Autorizacao(e);
    else if (servico == QLatin1String("NFeRetAutorizacao4")) ret = RetAutorizacao(e);
    else if (servico == QLatin1String("NFeConsultaProtocolo4")) ret = ConsultaProtocolo(e);
    else if (servico == QLatin1String("NFeInutilizacao4")) ret = Inutilizacao(e);
    else ret = RecepcaoEvento(e);
    {
        // Counted once its outcome is recorded: a query after the count sees it.
        std::lock_guard<std::recursive_mutex> l(m_mutex);
        ++m_processadas[servico];
    }
    const QString elemento =
        outroElemento ? QString::fromLatin1(ServicoDe(servico)->outroResultado) : QStringLiteral("nfeResultMsg");
    return Reply::With(200, Envelope(servico, elemento, ret),
                       {{"Content-Type", "application/soap+xml; charset=utf-8"}});
}

// ---- the services ------------------------------------------------------------------------------

namespace {

// Opens the element only; the caller has to append the matching end tag.
QString Cabeca(const QString& raiz, const QString& versao) {
    return QLatin1Char('<') + raiz + QStringLiteral(" xmlns=\"") + kNS + QStringLiteral("\" versao=\"") + versao +
           QStringLiteral("\">");
}

const QString kVerAplic = QStringLiteral("SIMULADOR-ZUNFO-1.0");

}  // namespace

// Builds a refusal for each service by hand because the layouts differ: the receipt answer has
// nRec ahead of cStat, the voiding answer sits inside infInut, and the event answer uses cOrgao
// and has no time.
QString TSimuladorSefaz::Consumo(const QString& servico, TEntrada& e, int cStat) {
    const QString codigo = QString::number(cStat);
    const QString comum = El(QStringLiteral("tpAmb"), QString::number(m_tpAmb)) + El(QStringLiteral("verAplic"), kVerAplic) +
                          El(QStringLiteral("cStat"), codigo) + El(QStringLiteral("xMotivo"), Motivo(cStat));
    const QString uf = El(QStringLiteral("cUF"), QString::number(m_cUF));
    if (servico == QLatin1String("NFeStatusServico4"))
        return Cabeca(QStringLiteral("retConsStatServ"), QStringLiteral("4.00")) + comum + uf +
               El(QStringLiteral("dhRecbto"), DataHora()) + QStringLiteral("</retConsStatServ>");
    if (servico == QLatin1String("NFeAutorizacao4"))
        return Cabeca(QStringLiteral("retEnviNFe"), QStringLiteral("4.00")) + comum + uf +
               El(QStringLiteral("dhRecbto"), DataHora()) + QStringLiteral("</retEnviNFe>");
    if (servico == QLatin1String("NFeRetAutorizacao4"))
        return Cabeca(QStringLiteral("retConsReciNFe"), QStringLiteral("4.00")) +
               El(QStringLiteral("tpAmb"), QString::number(m_tpAmb)) + El(QStringLiteral("verAplic"), kVerAplic) +
               El(QStringLiteral("nRec"), QStringLiteral("000000000000000")) + El(QStringLiteral("cStat"), codigo) +
               El(QStringLiteral("xMotivo"), Motivo(cStat)) + uf + El(QStringLiteral("dhRecbto"), DataHora()) +
               QStringLiteral("</retConsReciNFe>");
    if (servico == QLatin1String("NFeConsultaProtocolo4"))
        return Cabeca(QStringLiteral("retConsSitNFe"), QStringLiteral("4.00")) + comum + uf +
               El(QStringLiteral("dhRecbto"), DataHora()) +
               El(QStringLiteral("chNFe"), Texto(e.raiz, "chNFe").size() == 44 ? Texto(e.raiz, "chNFe") : QString(44, QLatin1Char('0'))) +
               QStringLiteral("</retConsSitNFe>");
    if (servico == QLatin1String("NFeInutilizacao4"))
        return Cabeca(QStringLiteral("retInutNFe"), QStringLiteral("4.00")) + QStringLiteral("<infInut>") + comum + uf +
               El(QStringLiteral("dhRecbto"), DataHora()) + QStringLiteral("</infInut></retInutNFe>");
    return Cabeca(QStringLiteral("retEnvEvento"), QStringLiteral("1.00")) + El(QStringLiteral("idLote"), QStringLiteral("1")) +
           El(QStringLiteral("tpAmb"), QString::number(m_tpAmb)) + El(QStringLiteral("verAplic"), kVerAplic) +
           El(QStringLiteral("cOrgao"), QString::number(m_cUF)) + El(QStringLiteral("cStat"), codigo) +
           El(QStringLiteral("xMotivo"), Motivo(cStat)) + QStringLiteral("</retEnvEvento>");
}

QString TSimuladorSefaz::StatusServico(TEntrada& e) {
    // The message's own rejection comes first, then a wrong environment, and last the status set
    // by the test.
    int cStat = e.rejeicao ? e.rejeicao : m_status;
    if (!e.rejeicao && Texto(e.raiz, "tpAmb") != QString::number(m_tpAmb)) cStat = 252;
    QString t = Cabeca(QStringLiteral("retConsStatServ"), QStringLiteral("4.00"));
    t += El(QStringLiteral("tpAmb"), QString::number(m_tpAmb)) + El(QStringLiteral("verAplic"), kVerAplic) +
         El(QStringLiteral("cStat"), QString::number(cStat)) + El(QStringLiteral("xMotivo"), Motivo(cStat)) +
         El(QStringLiteral("cUF"), QString::number(m_cUF)) + El(QStringLiteral("dhRecbto"), DataHora());
    // The average time goes with a running service (107), the expected return and the remark with
    // a stopped one (108 or 109).
    if (cStat == 107) t += El(QStringLiteral("tMed"), QString::number(m_tMed));
    if (cStat == 108 || cStat == 109)
        t += El(QStringLiteral("dhRetorno"), DataHora()) + El(QStringLiteral("xObs"), QStringLiteral("Manutenção programada"));
    return t + QStringLiteral("</retConsStatServ>");
}

// Uses two views of the same note: the cut text supplies the fields and is what gets stored, while
// the node inside the batch is used for the signature. Both are chosen by indice, so the text and
// the tree have to count the notes alike.
QString TSimuladorSefaz::ProtocoloDe(TEntrada& e, const QString& nfe, int indice) {
    Doc d;
    d.d = Ler(nfe.toUtf8());
    xmlNode* raiz = d.d ? xmlDocGetRootElement(d.d) : nullptr;
    xmlNode* inf = Filho(raiz, "infNFe");
    xmlNode* ide = Filho(inf, "ide");
    xmlNode* emit = Filho(inf, "emit");
    // The Id is "NFe" followed by the 44-digit key; the prefix is dropped.
    const QString chave = Atributo(inf, "Id").mid(3);
    const QString cnpj = Texto(emit, "CNPJ").isEmpty() ? Texto(emit, "CPF") : Texto(emit, "CNPJ");
    const int modelo = Texto(ide, "mod").toInt(), serie = Texto(ide, "serie").toInt(), numero = Texto(ide, "nNF").toInt();
    xmlNode* assinatura = Filho(raiz, "Signature");
    const QString digVal = Texto(Filho(Filho(Filho(assinatura, "SignedInfo"), "Reference"), "DigestValue"));

    // Zero means no objection so far. The later checks run just while it is zero, so the first
    // objection decides the answer and their order matters.
    int cStat = 0;
    QString motivo;
    // Checked on the document inside the batch, as the authority received it.
    xmlNode* noLote = nullptr;
    {
        QList<xmlNode*> nfes = Filhos(e.raiz, "NFe");
        if (indice < nfes.size()) noLote = nfes[indice];
    }
    QString signatario;
    // The signature comes first because the signer's number, compared next, is known only when it
    // holds.
    if (VerificarAssinatura(e.doc, Filho(noLote, "Signature"), signatario) != 0) cStat = 297;
    else if (!MesmaRaizCNPJ(signatario, cnpj)) cStat = 213;
    else if (Texto(ide, "tpAmb") != QString::number(m_tpAmb)) cStat = 252;
    if (!cStat && modelo == 65) {
        // The QR code's hash with the taxpayer's CSC: version 2 ("p=" key|2|...|CSC id|hash) and
        // version 1 (the query up to "&cHashQRCode=", the CSC id in cIdToken); version 3 has none.
        const QString qr = Texto(Filho(raiz, "infNFeSupl"), "qrCode");
        const QUrlQuery consulta(QUrl(qr).query());
        QStringList partes = consulta.queryItemValue(QStringLiteral("p"), QUrl::FullyDecoded).split(QLatin1Char('|'));
        QString texto, hash;
        int id = -1;
        // For "key|2|1|1|HASH" the hash is taken off, the last remaining field gives CSC id 1, and
        // the text to hash is "key|2|1|1" with the secret appended. Eight fields are handled the
        // same way.
        if (partes.size() >= 2 && partes[1] == QLatin1String("2") && (partes.size() == 5 || partes.size() == 8)) {
            hash = partes.takeLast();
            id = partes.last().toInt();
            texto = partes.join(QLatin1Char('|'));
        } else if (qr.contains(QLatin1String("&cHashQRCode="))) {
            // The older form: the text runs from after the question mark to the hash parameter,
            // and the hash ends at the next "&" if there is one.
            texto = qr.section(QLatin1Char('?'), 1).section(QStringLiteral("&cHashQRCode="), 0, 0);
            hash = qr.section(QStringLiteral("&cHashQRCode="), 1).section(QLatin1Char('&'), 0, 0);
            id = consulta.queryItemValue(QStringLiteral("cIdToken")).toInt();
        } else if (partes.size() < 2 || partes[1] != QLatin1String("3")) {
            // Neither of the two forms, and not marked as version 3 either. A version 3 code
            // leaves id at -1 and skips the hash comparison.
            cStat = 464;
        }
        if (id >= 0) {
            const QString calculado = QString::fromLatin1(
                QCryptographicHash::hash((texto + m_csc.value(id)).toUtf8(), QCryptographicHash::Sha1).toHex());
            // value() returns an empty string for an unknown id, so contains() is needed to refuse
            // one that was not set up.
            if (!m_csc.contains(id) || calculado.compare(hash, Qt::CaseInsensitive) != 0) cStat = 464;
        }
    }
    // The same key again, also when the earlier note was denied or has been cancelled. The text
    // quotes the receipt of the first delivery.
    if (!cStat && m_notas.contains(chave)) {
        cStat = 204;
        motivo = QStringLiteral("Rejeição: Duplicidade de NF-e [nRec:") + m_notas[chave].nRec + QLatin1Char(']');
    }
    // The same issuer, model, series and number under a different key. The text names the key that
    // holds the number.
    if (!cStat)
        for (const TNotaSefaz& n : m_notas)
            if (MesmaRaizCNPJ(n.CNPJ, cnpj) && Digitos(n.CNPJ) == Digitos(cnpj) && n.Modelo == modelo &&
                n.Serie == serie && n.Numero == numero) {
                cStat = 539;
                motivo = QStringLiteral("Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe:") + n.Chave +
                         QStringLiteral("][nRec:") + n.nRec + QLatin1Char(']');
                break;
            }
    // A number inside a voided range can't be used; both ends belong to the range, and the year is
    // not compared.
    if (!cStat)
        for (const TFaixa& f : m_inutilizadas)
            if (Digitos(f.cnpj) == Digitos(cnpj) && f.modelo == modelo && f.serie == serie && numero >= f.ini &&
                numero <= f.fin)
                cStat = 206;
    // Queued denials are spent on notes that passed the checks above, so a rejected note doesn't
    // use one up.
    if (!cStat && !m_denegar.isEmpty()) cStat = m_denegar.takeFirst();
    if (!cStat) {
        cStat = 100;
        // Lateness is measured for emission type 9 alone. With a limit of 24 hours, a note issued
        // 25 hours ago is 90000 seconds old against 86400 and gets 150; a date that can't be read
        // leaves 100.
        if (Texto(ide, "tpEmis") == QLatin1String("9")) {
            const QDateTime emissao = QDateTime::fromString(Texto(ide, "dhEmi"), Qt::ISODate);
            if (emissao.isValid() && emissao.secsTo(Agora()) > qint64(m_prazoHoras) * 3600) cStat = 150;
        }
    }
    if (motivo.isEmpty()) motivo = Motivo(cStat);

    // Authorised and denied notes are both kept and both occupy their number. Rejected ones leave
    // no trace, so they can be corrected and sent again.
    const bool registrada = cStat == 100 || cStat == 150 || cStat == 110 || cStat == 301 || cStat == 302;
    const QString nProt = registrada ? NovoProtocolo() : QString();
    QString prot = QStringLiteral("<protNFe versao=\"4.00\"><infProt>") +
                   El(QStringLiteral("tpAmb"), QString::number(m_tpAmb)) + El(QStringLiteral("verAplic"), kVerAplic) +
                   El(QStringLiteral("chNFe"), chave.isEmpty() ? QString(44, QLatin1Char('0')) : chave) +
                   El(QStringLiteral("dhRecbto"), DataHora());
    if (registrada) prot += El(QStringLiteral("nProt"), nProt) + El(QStringLiteral("digVal"), digVal);
    prot += El(QStringLiteral("cStat"), QString::number(cStat)) + El(QStringLiteral("xMotivo"), motivo) +
            QStringLiteral("</infProt></protNFe>");
    if (registrada) {
        TNotaSefaz n;
        n.Chave = chave;
        n.CNPJ = cnpj;
        n.NFe = nfe;
        n.Modelo = modelo;
        n.Serie = serie;
        n.Numero = numero;
        n.cStat = cStat;
        n.xMotivo = motivo;
        n.nProt = nProt;
        n.digVal = digVal;
        n.dhRecbto = Agora();
        n.ProtNFe = prot;
        // Stored at once, so a second copy of the note in the same batch is already seen as a
        // duplicate. The receipt number is still empty; Autorizacao fills it in.
        m_notas[chave] = n;
    }
    return prot;
}

QString TSimuladorSefaz::Autorizacao(TEntrada& e) {
    const QString lote = Cabeca(QStringLiteral("retEnviNFe"), QStringLiteral("4.00")) +
                         El(QStringLiteral("tpAmb"), QString::number(m_tpAmb)) + El(QStringLiteral("verAplic"), kVerAplic);
    const QString fim = El(QStringLiteral("cUF"), QString::number(m_cUF)) + El(QStringLiteral("dhRecbto"), DataHora());
    // A rejection of the message ends the batch before its notes are looked at.
    if (e.rejeicao)
        return lote + El(QStringLiteral("cStat"), QString::number(e.rejeicao)) +
               El(QStringLiteral("xMotivo"), Motivo(e.rejeicao)) + fim + QStringLiteral("</retEnviNFe>");
    const int quantas = static_cast<int>(Filhos(e.raiz, "NFe").size());
    QStringList protocolos;
    // In document order, because each note is judged against those recorded before it.
    for (int i = 0; i < quantas; ++i) protocolos << ProtocoloDe(e, Recortar(e.texto, QStringLiteral("NFe"), i), i);
    const QString nRec = NovoRecibo();
    for (const QString& p : protocolos) {
        const QString chave = p.section(QStringLiteral("<chNFe>"), 1).section(QStringLiteral("</chNFe>"), 0, 0);
        // Only a note without a receipt gets this one. A duplicate's protocol carries the key of
        // the note already stored, which must keep the receipt of its first delivery.
        if (m_notas.contains(chave) && m_notas[chave].nRec.isEmpty()) m_notas[chave].nRec = nRec;
    }
    // An immediate answer needs both the request for it and a single note. No receipt is kept in
    // this case, so asking for one later gives 106.
    if (Texto(e.raiz, "indSinc") == QLatin1String("1") && quantas == 1)
        return lote + El(QStringLiteral("cStat"), QStringLiteral("104")) + El(QStringLiteral("xMotivo"), Motivo(104)) +
               fim + protocolos.first() + QStringLiteral("</retEnviNFe>");
    // The notes are recorded by now: a query by key finds them even while the receipt still
    // answers 105.
    TReciboSefaz rec;
    rec.nRec = nRec;
    rec.Restantes105 = m_vezes105;
    rec.Protocolos = protocolos;
    rec.dhRecbto = Agora();
    m_recibos[nRec] = rec;
    return lote + El(QStringLiteral("cStat"), QStringLiteral("103")) + El(QStringLiteral("xMotivo"), Motivo(103)) + fim +
           QStringLiteral("<infRec>") + El(QStringLiteral("nRec"), nRec) + El(QStringLiteral("tMed"), QString::number(m_tMed)) +
           QStringLiteral("</infRec></retEnviNFe>");
}

QString TSimuladorSefaz::RetAutorizacao(TEntrada& e) {
    const QString nRec = Texto(e.raiz, "nRec");
    int cStat = e.rejeicao;
    if (!cStat && Texto(e.raiz, "tpAmb") != QString::number(m_tpAmb)) cStat = 252;
    if (!cStat && !m_recibos.contains(nRec)) cStat = 106;
    // The lookup happens after contains() has confirmed the receipt, since operator[] would create
    // an empty one for an unknown number.
    TReciboSefaz* rec = cStat ? nullptr : &m_recibos[nRec];
    // With Restantes105 at 2, the first two queries get 105 and the third 104 with the protocols.
    // The receipt is kept, so later queries get 104 again.
    if (rec) cStat = rec->Restantes105 > 0 ? 105 : 104;
    if (rec && cStat == 105) --rec->Restantes105;
    QString t = Cabeca(QStringLiteral("retConsReciNFe"), QStringLiteral("4.00")) +
                El(QStringLiteral("tpAmb"), QString::number(m_tpAmb)) + El(QStringLiteral("verAplic"), kVerAplic) +
                El(QStringLiteral("nRec"), nRec.size() == 15 ? nRec : QString(15, QLatin1Char('0'))) +
                El(QStringLiteral("cStat"), QString::number(cStat)) + El(QStringLiteral("xMotivo"), Motivo(cStat)) +
                El(QStringLiteral("cUF"), QString::number(m_cUF)) + El(QStringLiteral("dhRecbto"), DataHora());
    if (cStat == 104) t += rec->Protocolos.join(QString());
    return t + QStringLiteral("</retConsReciNFe>");
}

QString TSimuladorSefaz::ConsultaProtocolo(TEntrada& e) {
    const QString chave = Texto(e.raiz, "chNFe");
    int cStat = e.rejeicao;
    if (!cStat && Texto(e.raiz, "tpAmb") != QString::number(m_tpAmb)) cStat = 252;
    // Null both for an unknown key and for a refused request; the lines below rely on that to tell
    // whether there is a note to describe.
    const TNotaSefaz* n = !cStat && m_notas.contains(chave) ? &m_notas[chave] : nullptr;
    // A cancelled note answers 101; otherwise the code of its own authorisation or denial is
    // repeated.
    if (!cStat) cStat = !n ? 217 : (n->Cancelada ? 101 : n->cStat);
    QString t = Cabeca(QStringLiteral("retConsSitNFe"), QStringLiteral("4.00")) +
                El(QStringLiteral("tpAmb"), QString::number(m_tpAmb)) + El(QStringLiteral("verAplic"), kVerAplic) +
                El(QStringLiteral("cStat"), QString::number(cStat)) +
                El(QStringLiteral("xMotivo"), n && !n->Cancelada ? n->xMotivo : Motivo(cStat)) +
                El(QStringLiteral("cUF"), QString::number(m_cUF)) + El(QStringLiteral("dhRecbto"), DataHora()) +
                El(QStringLiteral("chNFe"), chave.size() == 44 ? chave : QString(44, QLatin1Char('0')));
    // The protocol goes out as it was first issued, followed by the events, so a cancelled note
    // shows both its authorisation and its cancellation.
    if (n) t += n->ProtNFe + n->ProcEventos.join(QString());
    return t + QStringLiteral("</retConsSitNFe>");
}

// Voids a range of numbers. The request is checked first (signature, signer, environment), then
// the range against earlier ones and against recorded notes, and the first objection found
// decides.
QString TSimuladorSefaz::Inutilizacao(TEntrada& e) {
    xmlNode* inf = Filho(e.raiz, "infInut");
    const QString cnpj = Texto(inf, "CNPJ").isEmpty() ? Texto(inf, "CPF") : Texto(inf, "CNPJ");
    const int modelo = Texto(inf, "mod").toInt(), serie = Texto(inf, "serie").toInt();
    const int ini = Texto(inf, "nNFIni").toInt(), fin = Texto(inf, "nNFFin").toInt(), ano = Texto(inf, "ano").toInt();
    int cStat = e.rejeicao;
    QString signatario;
    if (!cStat && VerificarAssinatura(e.doc, Filho(e.raiz, "Signature"), signatario) != 0) cStat = 297;
    if (!cStat && !MesmaRaizCNPJ(signatario, cnpj)) cStat = 213;
    if (!cStat && Texto(inf, "tpAmb") != QString::number(m_tpAmb)) cStat = 252;
    // Two ranges collide when each starts before the other ends: with 10 to 20 voided, 15 to 25 is
    // refused and 21 to 30 passes. Here the year has to agree as well.
    if (!cStat)
        for (const TFaixa& f : m_inutilizadas)
            if (Digitos(f.cnpj) == Digitos(cnpj) && f.modelo == modelo && f.serie == serie && f.ano == ano &&
                ini <= f.fin && fin >= f.ini)
                cStat = 563;
    // One recorded note inside the range is enough to refuse all of it, even if that note was
    // denied or cancelled.
    if (!cStat)
        for (const TNotaSefaz& n : m_notas)
            if (Digitos(n.CNPJ) == Digitos(cnpj) && n.Modelo == modelo && n.Serie == serie && n.Numero >= ini &&
                n.Numero <= fin)
                cStat = 241;
    if (!cStat) {
        cStat = 102;
        // From now on ProtocoloDe refuses notes with these numbers.
        m_inutilizadas.append({cnpj, modelo, serie, ano, ini, fin});
    }
    QString t = Cabeca(QStringLiteral("retInutNFe"), QStringLiteral("4.00")) + QStringLiteral("<infInut>") +
                El(QStringLiteral("tpAmb"), QString::number(m_tpAmb)) + El(QStringLiteral("verAplic"), kVerAplic) +
                El(QStringLiteral("cStat"), QString::number(cStat)) + El(QStringLiteral("xMotivo"), Motivo(cStat)) +
                El(QStringLiteral("cUF"), QString::number(m_cUF));
    if (cStat == 102) {
        // The year is written with two digits, so 5 becomes "05". The range and a protocol are
        // returned for a success only.
        t += El(QStringLiteral("ano"), QStringLiteral("%1").arg(ano, 2, 10, QLatin1Char('0'))) +
             El(Digitos(cnpj).size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), Digitos(cnpj)) +
             El(QStringLiteral("mod"), QString::number(modelo)) + El(QStringLiteral("serie"), QString::number(serie)) +
             El(QStringLiteral("nNFIni"), QString::number(ini)) + El(QStringLiteral("nNFFin"), QString::number(fin)) +
             El(QStringLiteral("dhRecbto"), DataHora()) + El(QStringLiteral("nProt"), NovoProtocolo());
    } else {
        t += El(QStringLiteral("dhRecbto"), DataHora());
    }
    return t + QStringLiteral("</infInut></retInutNFe>");
}

// One code per accepted event, in this order, in place of the usual result. The event is recorded
// if the code is 135, 136, 151 or 155; with another it is merely answered and may be sent again.
void TSimuladorSefaz::ResponderEventos(int cStat, int vezes) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    for (int i = 0; i < vezes; ++i) m_statusEventos.append(cStat);
}

QString TSimuladorSefaz::RecepcaoEvento(TEntrada& e) {
    QString t = Cabeca(QStringLiteral("retEnvEvento"), QStringLiteral("1.00")) +
                El(QStringLiteral("idLote"), Texto(e.raiz, "idLote").isEmpty() ? QStringLiteral("0") : Texto(e.raiz, "idLote")) +
                El(QStringLiteral("tpAmb"), QString::number(m_tpAmb)) + El(QStringLiteral("verAplic"), kVerAplic) +
                El(QStringLiteral("cOrgao"), QString::number(m_cUF));
    // A message that fails as a whole is answered without looking at its events.
    if (e.rejeicao)
        return t + El(QStringLiteral("cStat"), QString::number(e.rejeicao)) +
               El(QStringLiteral("xMotivo"), Motivo(e.rejeicao)) + QStringLiteral("</retEnvEvento>");
    // 128 says that the batch was processed, not that its events were accepted; each event has its
    // own code in its retEvento.
    t += El(QStringLiteral("cStat"), QStringLiteral("128")) + El(QStringLiteral("xMotivo"), Motivo(128));
    const QList<xmlNode*> eventos = Filhos(e.raiz, "evento");
    for (int i = 0; i < eventos.size(); ++i) {
        xmlNode* inf = Filho(eventos[i], "infEvento");
        const QString chave = Texto(inf, "chNFe"), tipo = Texto(inf, "tpEvento"), seq = Texto(inf, "nSeqEvento");
        const QString autor = Texto(inf, "CNPJ").isEmpty() ? Texto(inf, "CPF") : Texto(inf, "CNPJ");
        int cStat = 0;
        QString signatario;
        // Every event carries its own signature, checked in the received document, and the signer
        // is compared with the event's author.
        if (VerificarAssinatura(e.doc, Filho(eventos[i], "Signature"), signatario) != 0) cStat = 297;
        else if (!MesmaRaizCNPJ(signatario, autor)) cStat = 213;
        else if (Texto(inf, "tpAmb") != QString::number(m_tpAmb)) cStat = 252;
        // Key, type and sequence identify an event. Repeating the three gives 573, while the next
        // sequence number is a new event.
        const QString marca = chave + QLatin1Char('|') + tipo + QLatin1Char('|') + seq;
        if (!cStat && m_eventos.contains(marca)) cStat = 573;
        // No note is added during this loop, so the pointer stays good until the end of the turn.
        TNotaSefaz* n = m_notas.contains(chave) ? &m_notas[chave] : nullptr;
        if (!cStat) {
            // An event for an unknown key is registered but not linked (136). A cancellation is
            // timed from the moment the note was received, and past the limit it still succeeds,
            // with 155.
            if (!n) cStat = 136;
            else if (tipo == QLatin1String("110111") && n->dhRecbto.secsTo(Agora()) > qint64(m_prazoHoras) * 3600)
                cStat = 155;
            else cStat = 135;
            if (!m_statusEventos.isEmpty()) cStat = m_statusEventos.takeFirst();
        }
        const bool registrado = cStat == 135 || cStat == 136 || cStat == 151 || cStat == 155;
        QString ret = QStringLiteral("<retEvento versao=\"1.00\"><infEvento>") +
                      El(QStringLiteral("tpAmb"), QString::number(m_tpAmb)) + El(QStringLiteral("verAplic"), kVerAplic) +
                      El(QStringLiteral("cOrgao"), QString::number(m_cUF)) + El(QStringLiteral("cStat"), QString::number(cStat)) +
                      El(QStringLiteral("xMotivo"), Motivo(cStat));
        // These three are copied from the request and left out if it didn't supply them.
        if (chave.size() == 44) ret += El(QStringLiteral("chNFe"), chave);
        if (!tipo.isEmpty()) ret += El(QStringLiteral("tpEvento"), tipo);
        if (!seq.isEmpty()) ret += El(QStringLiteral("nSeqEvento"), seq);
        ret += El(QStringLiteral("dhRegEvento"), DataHora());
        if (registrado) ret += El(QStringLiteral("nProt"), NovoProtocolo());
        ret += QStringLiteral("</infEvento></retEvento>");
        if (registrado) {
            // Marked after the checks, so a rejected event can be corrected and sent with the same
            // sequence number.
            m_eventos.insert(marca);
            if (n) {
                // A cancellation, also one by substitution.
                if (tipo == QLatin1String("110111") || tipo == QLatin1String("110112")) n->Cancelada = true;
                // Keeps the event as it was sent together with its answer, for ConsultaProtocolo
                // to return. The index i has to mean the same event in the text as in the tree.
                n->ProcEventos << Cabeca(QStringLiteral("procEventoNFe"), QStringLiteral("1.00")) +
                                      Recortar(e.texto, QStringLiteral("evento"), i) + ret +
                                      QStringLiteral("</procEventoNFe>");
            }
        }
        t += ret;
    }
    return t + QStringLiteral("</retEnvEvento>");
}

}  // namespace zunfo::test
