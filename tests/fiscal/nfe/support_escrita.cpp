/*
 * Provides what the writer tests share: the two base documents, a way to generate and query their
 * XML, schema validation and the check of the totals. A test fills a TNFe through PreencherNFCe,
 * PreencherNFe and NovoItem, generates it through TEscrita, and can then look into the text with
 * TXmlConsulta, ErrosDeSchema or DivergenciasDosTotais. Totalizar works on the document before
 * generation and DivergenciasDosTotais on the text after it, with matching sums, so a rule changed
 * in one has to change in the other. Parsed schemas and the time zone setting are shared across
 * the process.
 */
#include "support_escrita.h"

#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/uNFeFuso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace zunfo::testes {

// One fixed emission moment, so that generated dates do not change from run to run. It is built
// during start-up, so static initialisers in other files must not read it.
const QDateTime kEmissao(QDate(2024, 5, 10), QTime(14, 3, 27));

namespace {

// A modelo other than 65 takes the NF-e side of the choices below. The tax regime is set here and
// NovoItem reads it, so this must run before the first item.
void PreencherComum(TNFe& n, int modelo) {
    n.infNFe.Versao = 4.0;
    TIde& ide = n.Ide;
    ide.cUF = 35;
    ide.cNF = 20240510;
    ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nNF = 42;
    ide.dEmi = kEmissao;
    ide.tpNF = tnSaida;
    ide.idDest = doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = modelo == 65 ? tiNFCe : tiRetrato;
    ide.tpEmis = teNormal;
    ide.tpAmb = taProducao;
    ide.finNFe = fnNormal;
    ide.indFinal = modelo == 65 ? cfConsumidorFinal : cfNao;
    ide.indPres = modelo == 65 ? pcPresencial : pcNao;
    ide.indIntermed = iiOperacaoSemIntermediador;
    ide.procEmi = peAplicativoContribuinte;
    ide.verProc = QStringLiteral("ZUNFO 1.0");

    TEmit& e = n.Emit;
    e.CNPJCPF = QString::fromLatin1(kCNPJEmitente);
    e.xNome = QStringLiteral("PIZZARIA BELLA NAPOLI LTDA");
    e.xFant = QStringLiteral("BELLA NAPOLI");
    e.EnderEmit.xLgr = QStringLiteral("RUA AUGUSTA");
    e.EnderEmit.nro = QStringLiteral("1500");
    e.EnderEmit.xBairro = QStringLiteral("CONSOLACAO");
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.xMun = QStringLiteral("SAO PAULO");
    e.EnderEmit.UF = QStringLiteral("SP");
    e.EnderEmit.CEP = 1310100;
    e.EnderEmit.cPais = 1058;
    e.EnderEmit.xPais = QStringLiteral("BRASIL");
    e.EnderEmit.fone = QStringLiteral("(11) 3333-4444");
    e.IE = QStringLiteral("110.042.490.114");
    e.CRT = modelo == 65 ? crtSimplesNacional : crtRegimeNormal;

    n.Transp.modFrete = mfSemFrete;
}

}  // namespace

// Rounds to two decimals, halves away from zero: 189.50 x 0.0165 = 3.12675 becomes 312.675, then
// 313, then 3.13.
Currency Centavos(Currency v) { return Currency::FromDouble(std::round(v.ToDouble() * 100.0) / 100.0); }

// Appends a one-unit item with the taxes of the current regime and adds it to the totals. The
// modelo and the CRT must be set already. vNF grows by vProd alone, so taxes or charges that a
// caller sets later need Totalizar.
TDetCollectionItem& NovoItem(TNFe& nfe, const char* cProd, const char* xProd, const char* vProd) {
    const int numero = nfe.Det.Count() + 1;
    TDetCollectionItem& d = nfe.Det.New();
    TProd& p = d.Prod;
    p.nItem = numero;
    p.cProd = QString::fromUtf8(cProd);
    p.xProd = QString::fromUtf8(xProd);
    p.NCM = QStringLiteral("21069090");
    p.CFOP = nfe.Ide.modelo == 65 ? QStringLiteral("5102") : QStringLiteral("6102");
    p.uCom = QStringLiteral("UN");
    p.qCom = Currency::FromInt(1);
    p.vProd = C(vProd);
    p.vUnCom = p.vProd.ToDouble();
    p.uTrib = p.uCom;
    p.qTrib = p.qCom;
    p.vUnTrib = p.vUnCom;
    p.IndTot = itSomaTotalNFe;

    TImposto& i = d.Imposto;
    i.ICMS.orig = oeNacional;
    // Simples items get codes without amounts, so the tax totals below do not grow for them. The
    // normal regime calculates ICMS, PIS and COFINS on vProd: for 189.50 the ICMS at 12% is 22.74.
    if (nfe.Emit.CRT == crtSimplesNacional || nfe.Emit.CRT == crtMEI) {
        i.ICMS.CSOSN = csosn102;
        i.PIS.CST = pis49;
        i.COFINS.CST = cof49;
    } else {
        i.ICMS.CST = cst00;
        i.ICMS.modBC = dbiValorOperacao;
        i.ICMS.vBC = p.vProd;
        i.ICMS.pICMS = C("12");
        i.ICMS.vICMS = Centavos(p.vProd * C("0.12"));
        i.IPI.CST = ipi50;
        i.PIS.CST = pis01;
        i.PIS.vBC = p.vProd;
        i.PIS.pPIS = C("1.65");
        i.PIS.vPIS = Centavos(p.vProd * C("0.0165"));
        i.COFINS.CST = cof01;
        i.COFINS.vBC = p.vProd;
        i.COFINS.pCOFINS = C("7.6");
        i.COFINS.vCOFINS = Centavos(p.vProd * C("0.076"));
    }

    TICMSTot& t = nfe.Total.ICMSTot;
    t.vProd += p.vProd;
    t.vNF += p.vProd;
    t.vBC += i.ICMS.vBC;
    t.vICMS += i.ICMS.vICMS;
    t.vPIS += i.PIS.vPIS;
    t.vCOFINS += i.COFINS.vCOFINS;
    // A lone payment follows the running total; once a second exists the caller decides how the
    // amount is split. With none yet, nothing is filled.
    if (nfe.pag.Count() == 1) nfe.pag[0].vPag = t.vNF;
    return d;
}

void PreencherNFCe(TNFe& nfe) {
    PreencherComum(nfe, 65);
    nfe.pag.New().tPag = fpDinheiro;
    NovoItem(nfe, "101", "PIZZA MARGUERITA GRANDE", "59.90");
}

void PreencherNFe(TNFe& nfe) {
    // Runs first, as the lines below overwrite some of its values: natOp, idDest and modFrete. The
    // item comes last so that it finds the regime and the payment in place.
    PreencherComum(nfe, 55);
    nfe.Ide.natOp = QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO");
    nfe.Ide.idDest = doInterestadual;
    TDest& d = nfe.Dest;
    d.CNPJCPF = QString::fromLatin1(kCNPJDestinatario);
    d.xNome = QStringLiteral("DISTRIBUIDORA DE ALIMENTOS RIO LTDA");
    d.EnderDest.xLgr = QStringLiteral("AVENIDA PRESIDENTE VARGAS");
    d.EnderDest.nro = QStringLiteral("100");
    d.EnderDest.xBairro = QStringLiteral("CENTRO");
    d.EnderDest.cMun = 3304557;
    d.EnderDest.xMun = QStringLiteral("RIO DE JANEIRO");
    d.EnderDest.UF = QStringLiteral("RJ");
    d.EnderDest.CEP = 20071002;
    d.EnderDest.cPais = 1058;
    d.EnderDest.xPais = QStringLiteral("BRASIL");
    d.indIEDest = inNaoContribuinte;
    d.Email = QStringLiteral("compras@distribuidora.com.br");
    nfe.Transp.modFrete = mfContaEmitente;
    auto& p = nfe.pag.New();
    p.indPag = ipPrazo;
    p.tPag = fpBoletoBancario;
    NovoItem(nfe, "MOZZ-5KG", "QUEIJO MUSSARELA PECA 5KG", "189.50");
}

void Preencher(TNFe& nfe, int modelo) {
    if (modelo == 65)
        PreencherNFCe(nfe);
    else
        PreencherNFe(nfe);
}

// ---- Queries -------------------------------------------------------------------------------------

namespace {

// Plain names in the layout's namespace; attributes, functions and wildcards untouched.
std::string ComPrefixo(const char* caminho) {
    // A name counts as a step when it follows the start, a slash, an opening bracket or a
    // parenthesis and comes before the end, a slash or a bracket. The ending is looked at but not
    // consumed, so the same slash can open the next step. For example //det/prod[indTot]/vProd
    // becomes //n:det/n:prod[n:indTot]/n:vProd. A name before an equals sign, as in [indTot='1'],
    // or already prefixed, as in ds:Signature, stays as it is.
    static const QRegularExpression passo(QStringLiteral("(^|/|\\[|\\()([A-Za-z_][A-Za-z0-9_]*)(?=$|/|\\[|\\])"));
    QString c = QString::fromLatin1(caminho);
    c.replace(passo, QStringLiteral("\\1n:\\2"));
    return c.toStdString();
}

// Owns one evaluated XPath expression and frees it on leaving scope. The element nodes it returns
// belong to the document, so they can be used only while that is alive.
class TXPath {
public:
    TXPath(_xmlDoc* doc, const char* caminho) {
        // Text that did not parse leaves both pointers null, and the query then reports no matches
        // instead of failing.
        if (!doc) return;
        ctx = xmlXPathNewContext(doc);
        xmlXPathRegisterNs(ctx, BAD_CAST "n", BAD_CAST kNFeNamespace);
        xmlXPathRegisterNs(ctx, BAD_CAST "ds", BAD_CAST "http://www.w3.org/2000/09/xmldsig#");
        const std::string expr = ComPrefixo(caminho);
        obj = xmlXPathEvalExpression(BAD_CAST expr.c_str(), ctx);
    }
    ~TXPath() {
        if (obj) xmlXPathFreeObject(obj);
        if (ctx) xmlXPathFreeContext(ctx);
    }
    // Expressions that yield a number or text have no node set and count as 0, as do invalid ones.
    int Contagem() const { return obj && obj->nodesetval ? obj->nodesetval->nodeNr : 0; }
    xmlNodePtr Primeiro() const { return Contagem() > 0 ? obj->nodesetval->nodeTab[0] : nullptr; }

private:
    xmlXPathContextPtr ctx = nullptr;
    xmlXPathObjectPtr obj = nullptr;
};

}  // namespace

TXmlConsulta::TXmlConsulta(const QString& textoDocumento) {
    const QByteArray bytes = ZOReLibXml::BytesDocumento(textoDocumento);
    // xmlReadMemory returns null for malformed text; the queries then answer with a null string, 0
    // or an empty list. Network access is switched off for the parse.
    FDoc = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8", XML_PARSE_NONET);
}

TXmlConsulta::~TXmlConsulta() {
    if (FDoc) xmlFreeDoc(FDoc);
}

// A null string means that the path has no node, while an element that is present but empty gives
// a non-null empty string, so tests can tell the two apart.
QString TXmlConsulta::Texto(const char* caminho) const {
    TXPath x(FDoc, caminho);
    xmlNodePtr no = x.Primeiro();
    if (!no) return QString();
    xmlChar* t = xmlNodeGetContent(no);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t ? t : BAD_CAST ""));
    if (t) xmlFree(t);
    return r.isNull() ? QStringLiteral("") : r;
}

int TXmlConsulta::Contar(const char* caminho) const { return TXPath(FDoc, caminho).Contagem(); }

QStringList TXmlConsulta::Filhos(const char* caminho) const {
    TXPath x(FDoc, caminho);
    QStringList nomes;
    if (xmlNodePtr no = x.Primeiro())
        for (xmlNodePtr f = no->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE) nomes << QString::fromUtf8(reinterpret_cast<const char*>(f->name));
    return nomes;
}

TEscrita::TEscrita() { escritor.Opcoes().FormatoAlerta = QString::fromLatin1(kFormatoCompacto); }

QString TEscrita::Gerar() {
    // Lives until the function returns, so the previous time zone setting comes back even if
    // GerarXml throws.
    TFusoPorEstado fuso;
    escritor.GerarXml();
    return escritor.Document().Xml();
}

TXmlConsulta TEscrita::Consulta() { return TXmlConsulta(Gerar()); }

// ---- Corpus and schemas --------------------------------------------------------------------------

QString PastaCorpus() {
    const QString pasta = QStringLiteral(ZUNFO_BINARY_DIR) + QStringLiteral("/test-output/nfe");
    QDir().mkpath(pasta);
    return pasta;
}

void SalvarNoCorpus(const QString& textoDocumento, const QString& nome) {
    QFile f(PastaCorpus() + QLatin1Char('/') + nome + QStringLiteral(".xml"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                ZOReLibXml::BytesDocumento(textoDocumento));
}

QString SchemasDoPrograma() { return QDir::cleanPath(QStringLiteral(ZUNFO_SOURCE_DIR "/data/Schemas/NFe")); }

QString SchemasAnteriores() { return QDir::cleanPath(QStringLiteral(ZUNFO_SOURCE_DIR "/tests/data/schemas/PL_009_V4")); }

namespace {

// Called by libxml2 for each problem it reports; destino is the QString registered with the
// callback. The message is trimmed since libxml2 ends it with a line break.
void JuntarErro(void* destino, const xmlError* erro) {
    auto* texto = static_cast<QString*>(destino);
    *texto += QStringLiteral("line %1: %2").arg(erro->line).arg(QString::fromUtf8(erro->message).trimmed()) +
              QLatin1Char('\n');
}

// Schemas are parsed once per file for the whole run.
xmlSchemaPtr Schema(const QString& caminho, QString& erros) {
    // Frees the parsed schemas when the program ends; callers get a borrowed pointer and must not
    // free it.
    struct Cache {
        std::map<QString, xmlSchemaPtr> schemas;
        ~Cache() {
            for (auto& [c, s] : schemas) xmlSchemaFree(s);
        }
    };
    static std::mutex trava;
    static Cache cache;
    auto& prontos = cache.schemas;
    std::lock_guard<std::mutex> t(trava);
    auto it = prontos.find(caminho);
    if (it != prontos.end()) return it->second;
    const QByteArray c = QFile::encodeName(caminho);
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(c.constData());
    xmlSchemaSetParserStructuredErrors(pc, reinterpret_cast<xmlStructuredErrorFunc>(JuntarErro), &erros);
    xmlSchemaPtr s = xmlSchemaParse(pc);
    xmlSchemaFreeParserCtxt(pc);
    // A failed parse is not stored, so the next call tries again and collects the errors again
    // rather than returning null without a reason.
    if (s) prontos[caminho] = s;
    return s;
}

// Supplies just the structure the schema asks for. Schema validation checks element order and
// types, not whether the digest or the signature match the content.
const char* const kAssinaturaFicticia =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
    "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
    "<Reference URI=\"#NFe00000000000000000000000000000000000000000000\"><Transforms>"
    "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
    "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
    "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
    "<DigestValue>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</DigestValue></Reference></SignedInfo>"
    "<SignatureValue>AAAA</SignatureValue><KeyInfo><X509Data><X509Certificate>AAAA</X509Certificate>"
    "</X509Data></KeyInfo></Signature>";

}  // namespace

// Returns an empty string when the document is valid, otherwise the reason or the collected
// messages, one per line.
QString ErrosDeSchema(const QString& textoDocumento, const QString& pasta, const char* arquivo) {
    QString erros;
    const QString caminho = pasta + QLatin1Char('/') + QLatin1String(arquivo);
    if (!QFileInfo::exists(caminho)) return QStringLiteral("schema missing: ") + caminho;
    xmlSchemaPtr schema = Schema(caminho, erros);
    if (!schema) return QStringLiteral("schema not loaded: ") + caminho + QLatin1Char('\n') + erros;

    const QByteArray bytes = ZOReLibXml::BytesDocumento(textoDocumento);
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    if (!doc) return QStringLiteral("the document does not parse");
    // The NFe element gets the dummy signature when it has none.
    xmlNodePtr nfe = xmlDocGetRootElement(doc);
    // An authorised document has nfeProc as its root, with the NFe one level down; nfe must point
    // at that inner element, because the signature is looked for and added there.
    if (nfe && xmlStrcmp(nfe->name, BAD_CAST "nfeProc") == 0)
        for (xmlNodePtr f = nfe->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE && xmlStrcmp(f->name, BAD_CAST "NFe") == 0) {
                nfe = f;
                break;
            }
    bool assinado = false;
    for (xmlNodePtr f = nfe ? nfe->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE && xmlStrcmp(f->name, BAD_CAST "Signature") == 0) assinado = true;
    if (nfe && xmlStrcmp(nfe->name, BAD_CAST "NFe") == 0 && !assinado) {
        xmlDocPtr sig = xmlReadMemory(kAssinaturaFicticia, static_cast<int>(std::strlen(kAssinaturaFicticia)), nullptr,
                                      "UTF-8", 0);
        // The node is copied into doc, which then owns it, so sig can be freed right after. It
        // goes in as the last child of NFe, after whatever the writer placed there.
        xmlAddChild(nfe, xmlDocCopyNode(xmlDocGetRootElement(sig), doc, 1));
        xmlFreeDoc(sig);
    }
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(vc, reinterpret_cast<xmlStructuredErrorFunc>(JuntarErro), &erros);
    const int r = xmlSchemaValidateDoc(vc, doc);
    xmlSchemaFreeValidCtxt(vc);
    xmlFreeDoc(doc);
    // A non-zero result without messages must not look like success, since an empty string means
    // valid.
    if (r != 0 && erros.isEmpty()) erros = QStringLiteral("invalid (%1)").arg(r);
    return erros;
}

// ---- Totals as the authority checks them ---------------------------------------------------------

namespace {

bool Servico(const TDetCollectionItem& d) {
    return d.Imposto.ISSQN.cSitTrib != ISSQNcSitTribVazio || !d.Imposto.ISSQN.cListServ.isEmpty();
}

}  // namespace

void Totalizar(TNFe& nfe) {
    TICMSTot& t = nfe.Total.ICMSTot;
    // Kept before the totals are wiped on the next line, because documents with services get it
    // back at the end.
    const Currency vNFDado = t.vNF;
    t = TICMSTot();
    bool servicos = false;
    Currency deduzido;
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TDetCollectionItem& d = nfe.Det[i];
        const TProd& p = d.Prod;
        const TICMS& c = d.Imposto.ICMS;
        servicos = servicos || Servico(d);
        // Amounts are rounded before they are added, because DivergenciasDosTotais sums the items
        // as written. Rounding only the sum could differ: two values of 0.125 give 0.13 + 0.13 =
        // 0.26 here, against 0.25.
        if (p.IndTot == itSomaTotalNFe) t.vProd += Centavos(p.vProd);
        t.vFrete += Centavos(p.vFrete);
        t.vSeg += Centavos(p.vSeg);
        t.vDesc += Centavos(p.vDesc);
        t.vOutro += Centavos(p.vOutro);
        t.vBC += Centavos(c.vBC);
        t.vICMS += Centavos(c.vICMS);
        t.vICMSDeson += Centavos(c.vICMSDeson);
        if (c.indDeduzDeson == tieSim) deduzido += Centavos(c.vICMSDeson);
        t.vFCP += Centavos(c.vFCP);
        t.vBCST += Centavos(c.vBCST);
        t.vST += Centavos(c.vICMSST);
        t.vFCPST += Centavos(c.vFCPST);
        t.vFCPSTRet += Centavos(c.vFCPSTRet);
        t.qBCMono += c.qBCMono;
        t.vICMSMono += Centavos(c.vICMSMono);
        t.qBCMonoReten += c.qBCMonoReten;
        t.vICMSMonoReten += Centavos(c.vICMSMonoReten);
        t.qBCMonoRet += c.qBCMonoRet;
        t.vICMSMonoRet += Centavos(c.vICMSMonoRet);
        t.vFCPUFDest += Centavos(d.Imposto.ICMSUFDest.vFCPUFDest);
        t.vICMSUFDest += Centavos(d.Imposto.ICMSUFDest.vICMSUFDest);
        t.vICMSUFRemet += Centavos(d.Imposto.ICMSUFDest.vICMSUFRemet);
        t.vII += Centavos(d.Imposto.II.vII);
        t.vIPI += Centavos(d.Imposto.IPI.vIPI);
        t.vIPIDevol += Centavos(d.vIPIDevol);
        if (!Servico(d)) {
            t.vPIS += Centavos(d.Imposto.PIS.vPIS);
            t.vCOFINS += Centavos(d.Imposto.COFINS.vCOFINS);
        }
        t.vTotTrib += Centavos(d.Imposto.vTotTrib);
    }
    // A document with service items keeps the vNF its fixture gives (see DivergenciasDosTotais).
    t.vNF = servicos ? vNFDado
                     : t.vProd - t.vDesc - deduzido + t.vST + t.vFCPST + t.vFrete + t.vSeg + t.vOutro + t.vII + t.vIPI +
                           t.vIPIDevol;
    // The lone payment covers the note plus the change handed back: a vNF of 66.40 with a vTroco
    // of 3.60 gives 70.00. Several payments, or one marked as no payment, are left as the fixture
    // set them.
    if (nfe.pag.Count() == 1 && nfe.pag[0].tPag != fpSemPagamento) nfe.pag[0].vPag = t.vNF + nfe.pag.vTroco;
}

// Takes the expression as written, without ComPrefixo, so callers must put n: before the element
// names. A document that did not parse gives 0, and so does an invalid expression.
double TXmlConsulta::Numero(const QString& expressao) const {
    if (!FDoc) return 0;
    xmlXPathContextPtr ctx = xmlXPathNewContext(FDoc);
    xmlXPathRegisterNs(ctx, BAD_CAST "n", BAD_CAST kNFeNamespace);
    const QByteArray e = expressao.toUtf8();
    xmlXPathObjectPtr obj = xmlXPathEvalExpression(BAD_CAST e.constData(), ctx);
    const double r = obj ? xmlXPathCastToNumber(obj) : 0;
    if (obj) xmlXPathFreeObject(obj);
    xmlXPathFreeContext(ctx);
    return r;
}

QStringList DivergenciasDosTotais(const QString& textoDocumento) {
    const TXmlConsulta x(textoDocumento);
    const QString det = QStringLiteral("//n:infNFe/n:det");
    // The star stands for the group between ICMS and its fields, so one path covers the items
    // whatever their CST or CSOSN.
    const QString icms = det + QStringLiteral("/n:imposto/n:ICMS/*/n:");
    const QString semServico = QStringLiteral("//n:infNFe/n:det[not(n:imposto/n:ISSQN)]/n:imposto/");
    // Each total and the item values it sums, as written.
    const QList<QPair<const char*, QString>> regras = {
        {"vBC", icms + "vBC"},
        {"vICMS", icms + "vICMS"},
        {"vICMSDeson", icms + "vICMSDeson"},
        {"vFCPUFDest", det + "/n:imposto/n:ICMSUFDest/n:vFCPUFDest"},
        {"vICMSUFDest", det + "/n:imposto/n:ICMSUFDest/n:vICMSUFDest"},
        {"vICMSUFRemet", det + "/n:imposto/n:ICMSUFDest/n:vICMSUFRemet"},
        {"vFCP", icms + "vFCP"},
        {"vBCST", icms + "vBCST"},
        {"vST", icms + "vICMSST"},
        {"vFCPST", icms + "vFCPST"},
        {"vFCPSTRet", icms + "vFCPSTRet"},
        {"qBCMono", icms + "qBCMono"},
        {"vICMSMono", icms + "vICMSMono"},
        {"qBCMonoReten", icms + "qBCMonoReten"},
        {"vICMSMonoReten", icms + "vICMSMonoReten"},
        {"qBCMonoRet", icms + "qBCMonoRet"},
        {"vICMSMonoRet", icms + "vICMSMonoRet"},
        {"vProd", det + "/n:prod[n:indTot='1']/n:vProd"},
        {"vFrete", det + "/n:prod/n:vFrete"},
        {"vSeg", det + "/n:prod/n:vSeg"},
        {"vDesc", det + "/n:prod/n:vDesc"},
        {"vII", det + "/n:imposto/n:II/n:vII"},
        {"vIPI", det + "/n:imposto/n:IPI/n:IPITrib/n:vIPI"},
        {"vIPIDevol", det + "/n:impostoDevol/n:IPI/n:vIPIDevol"},
        {"vPIS", semServico + "n:PIS/*/n:vPIS"},
        {"vCOFINS", semServico + "n:COFINS/*/n:vCOFINS"},
        {"vOutro", det + "/n:prod/n:vOutro"},
        {"vTotTrib", det + "/n:imposto/n:vTotTrib"},
    };
    // Sums of doubles can be off in the last bits, so both sides are compared as whole cents.
    const auto centavos = [](double v) { return qRound64(v * 100.0); };
    // In XPath, sum() over a missing tag is 0, so a total left out of the XML agrees with items
    // that hold no such value.
    const auto total = [&](const char* tag) {
        return x.Numero(QStringLiteral("sum(//n:total/n:ICMSTot/n:%1)").arg(QLatin1String(tag)));
    };
    QStringList r;
    for (const auto& [tag, itens] : regras) {
        const double soma = x.Numero(QStringLiteral("sum(%1)").arg(itens));
        if (centavos(soma) != centavos(total(tag)))
            r << QStringLiteral("%1: %2 written, %3 from the items").arg(QLatin1String(tag)).arg(total(tag), 0, 'f', 2).arg(soma, 0, 'f', 2);
    }
    // vNF from its parts, for documents of goods only: service items bring the municipal
    // totals of their own group, left out of this check.
    if (x.Numero(QStringLiteral("count(%1[n:imposto/n:ISSQN])").arg(det)) == 0) {
        const double deduzido = x.Numero(QStringLiteral("sum(%1/n:imposto/n:ICMS/*[n:indDeduzDeson='1']/n:vICMSDeson)").arg(det));
        const double vNF = total("vProd") - total("vDesc") - deduzido + total("vST") + total("vFCPST") + total("vFrete") +
                           total("vSeg") + total("vOutro") + total("vII") + total("vIPI") + total("vIPIDevol");
        if (centavos(vNF) != centavos(total("vNF")))
            r << QStringLiteral("vNF: %1 written, %2 from its parts").arg(total("vNF"), 0, 'f', 2).arg(vNF, 0, 'f', 2);
    }
    return r;
}

// Saves the current setting in the initialiser list, before the body replaces it with detection by
// tzPCN. The setting is shared by the whole process, so nested objects of this class must be
// destroyed in reverse order of creation, as scopes do.
TFusoPorEstado::TFusoPorEstado() : FAnterior(NFeFuso::Configuracao()) {
    TTimeZoneConf estado;
    estado.SetModoDeteccao(tzPCN);
    NFeFuso::Configurar(estado);
}

TFusoPorEstado::~TFusoPorEstado() { NFeFuso::Configurar(FAnterior); }

}  // namespace zunfo::testes
