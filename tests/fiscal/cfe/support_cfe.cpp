/*
 * Builds the sale and cancellation documents the tests start from, runs the writers over them and
 * reads the result back by XPath. A sale is filled in two steps, application first and device
 * second, because the device step copies the layout version and adds up items and payments already
 * in place. Sale and cancellation both take their key from Chave(), so the coupon and the request
 * that cancels it agree. TXml owns the parsed tree; a TXPath borrows it for a single query and
 * must not outlive it.
 */
#include "support_cfe.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/cfe/pcnCFeCancW.h"

#include <QDir>
#include <QFile>

#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace zunfo::testes {

QString AssinaturaAC() {
    // Base64 of 256 bytes with its padding: 344 characters.
    return QString(340, QLatin1Char('A')) + QStringLiteral("AA==");
}

// 336 + 8 = 344 characters, the same length as AssinaturaAC(). The tail brings in the base64
// symbols that are neither letters nor digits.
QString AssinaturaQRCode() { return QString(336, QLatin1Char('Q')) + QStringLiteral("rstu/+=="); }

// The 43 digits join state 35, year and month 2405, the emitter's CNPJ, model 59, serial
// 900001234, coupon 000123 and code 456789; the check digit makes 44. PreencherDispositivo and
// PreencherCancelamentoDispositivo repeat these parts as separate fields, so a change here must be
// made there too.
QString Chave() {
    const QString semDigito = QStringLiteral("3524051122233300018159900001234000123456789");
    return semDigito + QString::number(DigitoModulo11(semDigito));
}

void PreencherAplicacao(TCFe& cfe, const char* versao) {
    cfe.infCFe.versaoDadosEnt = V(versao);
    cfe.ide.CNPJ = QString::fromLatin1(kCNPJSoftwareHouse);
    cfe.ide.signAC = AssinaturaAC();
    cfe.ide.numeroCaixa = 1;
    cfe.Emit.CNPJ = QString::fromLatin1(kCNPJEmitente);
    cfe.Emit.IE = QStringLiteral("111.111.111.111");
    cfe.Emit.cRegTrib = RTSimplesNacional;
    cfe.Emit.indRatISSQN = irNao;
    CFe::TDetCollectionItem& item = NovoItem(cfe, "101", "PIZZA MUSSARELA BROTO", 1, 10);
    item.Prod.NCM = QStringLiteral("19059090");
    item.Imposto.ICMS.orig = oeNacional;
    item.Imposto.ICMS.CSOSN = csosn102;
    item.Imposto.PIS.CST = pis49;
    item.Imposto.COFINS.CST = cof49;
    CFe::TMPCollectionItem& mp = cfe.Pagto.New();
    mp.cMP = mpDinheiro;
    mp.vMP = C("10.00");
}

namespace {

// The emitter's name and address, as both coupons of the device carry them.
template <class TEmit>
void PreencherEmitente(TEmit& e) {
    e.xNome = QStringLiteral("PIZZARIA BELLA NAPOLI LTDA");
    e.xFant = QStringLiteral("BELLA NAPOLI");
    e.EnderEmit.xLgr = QStringLiteral("RUA AUGUSTA");
    e.EnderEmit.nro = QStringLiteral("1500");
    e.EnderEmit.xBairro = QStringLiteral("CONSOLACAO");
    e.EnderEmit.xMun = QStringLiteral("SAO PAULO");
    // The postal code 01310100 held as a number, so its leading zero is gone. Typing that zero
    // here would turn the literal into an octal one.
    e.EnderEmit.CEP = 1310100;
}

}  // namespace

// Needs PreencherAplicacao, and any extra items or discounts, to come first: the totals are
// computed once from what the document holds at this moment.
void PreencherDispositivo(TCFe& cfe) {
    cfe.infCFe.versao = cfe.infCFe.versaoDadosEnt;
    cfe.infCFe.versaoSB = 10000;
    cfe.infCFe.ID = QStringLiteral("CFe") + Chave();
    cfe.ide.cUF = 35;
    cfe.ide.cNF = 456789;
    cfe.ide.modelo = 59;
    cfe.ide.nserieSAT = 900001234;
    cfe.ide.nCFe = 123;
    cfe.ide.SetdEmi(QDate(2024, 5, 10));
    cfe.ide.SethEmi(QTime(14, 3, 27));
    cfe.ide.cDV = Chave().right(1).toInt();
    cfe.ide.tpAmb = taProducao;
    cfe.ide.assinaturaQRCODE = AssinaturaQRCode();
    PreencherEmitente(cfe.Emit);
    Currency total;
    for (CFe::TDetCollectionItem& d : cfe.Det) {
        const Currency bruto = Currency::FromDouble(d.Prod.qCom * d.Prod.vUnCom);
        d.Prod.vProd = bruto;
        // With a gross value of 10.00, a discount of 1.00 and a surcharge of 0.50, the item comes
        // to 9.50.
        d.Prod.vItem = bruto - d.Prod.vDesc + d.Prod.vOutro;
        total += d.Prod.vItem;
    }
    cfe.Total.ICMSTot.vProd = total;
    cfe.Total.vCFe = total - cfe.Total.DescAcrEntr.vDescSubtot + cfe.Total.DescAcrEntr.vAcresSubtot;
    Currency pago;
    for (const CFe::TMPCollectionItem& mp : cfe.Pagto) pago += mp.vMP;
    // Change is given only when the payments exceed the total: 20.00 paid for 17.50 gives 2.50,
    // while 10.00 for 10.00 gives zero, and an underpaid sale never gets a negative value.
    cfe.Pagto.vTroco = pago > cfe.Total.vCFe ? pago - cfe.Total.vCFe : Currency();
}

CFe::TDetCollectionItem& NovoItem(TCFe& cfe, const char* cProd, const char* xProd, double qCom, double vUnCom) {
    // Counted before New() adds the item, so an empty sale yields 1 and a sale of two items yields
    // 3.
    const int n = cfe.Det.Count() + 1;
    CFe::TDetCollectionItem& d = cfe.Det.New();
    d.nItem = n;
    d.Prod.cProd = QString::fromUtf8(cProd);
    d.Prod.xProd = QString::fromUtf8(xProd);
    d.Prod.CFOP = QStringLiteral("5102");
    d.Prod.uCom = QStringLiteral("UN");
    d.Prod.qCom = qCom;
    d.Prod.vUnCom = vUnCom;
    d.Imposto.ICMS.CSOSN = csosn102;
    d.Imposto.PIS.CST = pis49;
    d.Imposto.COFINS.CST = cof49;
    return d;
}

// The values do not depend on the document, so a test can compare them literally after writing and
// reading.
void Assinar(TSignature& s) {
    s.DigestValue = QStringLiteral("Xq0m8nTQ4rPbTmmZ6xD7QZ1VsEs=");
    s.SignatureValue = QStringLiteral("c2lnbmF0dXJlIGRvIFNBVA==");
    s.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8gZG8gU0FU");
}

void PreencherCancelamento(TCFeCanc& canc, double versao) {
    canc.infCFe.versao = versao;
    // The cancelled sale is named with its CFe prefix, unlike the bare 44 digits of Chave().
    canc.infCFe.chCanc = QStringLiteral("CFe") + Chave();
    canc.ide.CNPJ = QString::fromLatin1(kCNPJSoftwareHouse);
    canc.ide.signAC = AssinaturaAC();
    canc.ide.numeroCaixa = 1;
}

// Two coupons meet here: infCFe gets the cancellation's own key (coupon 000124) and time,
// 14:20:05, while ide repeats the number, code, check digit and time, 14:03:27, of the sale being
// cancelled.
void PreencherCancelamentoDispositivo(TCFeCanc& canc) {
    const QString semDigito = QStringLiteral("3524051122233300018159900001234000124654321");
    canc.infCFe.ID = QStringLiteral("CFe") + semDigito + QString::number(DigitoModulo11(semDigito));
    canc.infCFe.SetdEmi(QDate(2024, 5, 10));
    canc.infCFe.SethEmi(QTime(14, 20, 5));
    canc.ide.cUF = 35;
    canc.ide.cNF = 456789;
    canc.ide.modelo = 59;
    canc.ide.nserieSAT = 900001234;
    canc.ide.nCFe = 123;
    canc.ide.SetdEmi(QDate(2024, 5, 10));
    canc.ide.SethEmi(QTime(14, 3, 27));
    canc.ide.cDV = Chave().right(1).toInt();
    canc.ide.assinaturaQRCODE = AssinaturaQRCode();
    canc.Emit.CNPJ = QString::fromLatin1(kCNPJEmitente);
    PreencherEmitente(canc.Emit);
    canc.Emit.IE = QStringLiteral("111111111111");
    canc.Total.vCFe = C("10.00");
}

// Uses a writer of its own instead of the document's GerarXML, because the alerts are read from
// the writer's generator. A line in the compact format looks like Z04|xCampo|Nenhum valor
// informado.
TEscritaCFe Escrever(TCFe& cfe, bool apenasAplicacao, const CFe::TCFeWOpcoes& opcoes) {
    TCFeW w(cfe);
    w.Opcoes = opcoes;
    w.Gerador.Opcoes.FormatoAlerta = QString::fromLatin1(kFormatoCompacto);
    w.GerarXml(apenasAplicacao);
    return {w.Gerador.ListaDeAlertas, w.Gerador.ArquivoFormatoXML};
}

TEscritaCFe EscreverCancelamento(TCFeCanc& canc, bool apenasAplicacao) {
    TCFeCancW w(canc);
    w.Gerador.Opcoes.FormatoAlerta = QString::fromLatin1(kFormatoCompacto);
    w.GerarXml(apenasAplicacao);
    return {w.Gerador.ListaDeAlertas, w.Gerador.ArquivoFormatoXML};
}

// ---- Queries ---------------------------------------------------------------------------------

namespace {

// Holds the context and result of one XPath evaluation and frees both on destruction. No namespace
// prefix is registered, so a plain name matches only elements without a namespace; others need
// local-name().
class TXPath {
public:
    TXPath(xmlDocPtr doc, const char* caminho) {
        // Without a document both pointers stay null, and the query then counts 0 matches.
        if (!doc) return;
        FContexto = xmlXPathNewContext(doc);
        FResultado = xmlXPathEvalExpression(BAD_CAST caminho, FContexto);
    }
    ~TXPath() {
        if (FResultado) xmlXPathFreeObject(FResultado);
        if (FContexto) xmlXPathFreeContext(FContexto);
    }
    int Contagem() const {
        // An expression that gives a number or a text, such as count(//det), has no node set and
        // also counts as 0.
        return FResultado && FResultado->nodesetval ? FResultado->nodesetval->nodeNr : 0;
    }
    xmlNodePtr Primeiro() const { return Contagem() > 0 ? FResultado->nodesetval->nodeTab[0] : nullptr; }

private:
    xmlXPathContextPtr FContexto = nullptr;
    xmlXPathObjectPtr FResultado = nullptr;
};

}  // namespace

// When the parse gives no document, Valido() is false and the queries find nothing, so tests
// assert Valido() first to get the parser's message.
TXml::TXml(const QByteArray& bytes) { FDoc = ZOReLibXml::LerDocumento(bytes, 0, FErro); }

TXml::~TXml() {
    if (FDoc) xmlFreeDoc(FDoc);
}

QString TXml::Texto(const char* caminho) const {
    TXPath x(FDoc, caminho);
    xmlNodePtr no = x.Primeiro();
    if (!no) return QString();
    // libxml2 allocates this copy, so it has to be released with xmlFree once converted.
    xmlChar* t = xmlNodeGetContent(no);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t ? t : BAD_CAST ""));
    if (t) xmlFree(t);
    // Null is reserved for no match: an element that is present but empty gives an empty, non-null
    // text.
    return r.isNull() ? QStringLiteral("") : r;
}

int TXml::Contar(const char* caminho) const { return TXPath(FDoc, caminho).Contagem(); }

QStringList TXml::Filhos(const char* caminho) const {
    TXPath x(FDoc, caminho);
    QStringList nomes;
    // Only elements are listed, not text or comments between them. A missing element and one
    // without children both give an empty list, so the list alone does not prove that the element
    // exists.
    if (xmlNodePtr no = x.Primeiro())
        for (xmlNodePtr f = no->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE) nomes << QString::fromUtf8(reinterpret_cast<const char*>(f->name));
    return nomes;
}

QString PastaCorpus() {
    const QString pasta = QStringLiteral(ZUNFO_BINARY_DIR) + QStringLiteral("/test-output/sat");
    QDir().mkpath(pasta);
    return pasta;
}

void SalvarNoCorpus(const QByteArray& bytes, const QString& nome) {
    QFile f(PastaCorpus() + QLatin1Char('/') + nome + QStringLiteral(".xml"));
    // ASSERT_TRUE can stand only in a function returning void, and on failure it leaves this
    // function alone; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << f.fileName().toStdString();
    f.write(bytes);
}

}  // namespace zunfo::testes
