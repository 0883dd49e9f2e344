/*
 * Fills a TNFe from the XML text in Arquivo, walking the parsed tree from the root down and
 * storing each group straight into the document. LerXml finds the NFe node, with or without a
 * processed wrapper around it, and stores the layout version before it goes into the groups. That
 * order matters, because Desde compares the stored version to choose between the tags of older and
 * newer layouts. The lookup functions at the top search direct children only and serve the item
 * readers as well. Values are taken as written: totals are not recomputed or compared with the
 * items.
 */
#include "fiscal/nfe/uNFeXmlReader.h"

#include "core/Exceptions.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/nfe/uNFeFuso.h"
#include "fiscal/nfe/uNFeXmlReaderUtil.h"

#include <libxml/tree.h>

#include <cstring>

namespace zunfo {

using namespace NFeLeitura;

// ---- Typed lookups ---------------------------------------------------------------------------

namespace NFeLeitura {

namespace {

// The element's name as libxml2 holds it, without any prefix when `local`.
const char* NomeDoElemento(No no, bool local) {
    // The returned pointer leads into libxml2's own node, so nothing is copied and it lives only
    // as long as the tree.
    const xmlNode* x = no->XmlNodeInternal();
    // Text, comments and other non-element nodes have no usable name here; the null tells both
    // search loops to skip them.
    if (x->type != XML_ELEMENT_NODE || !x->name) return nullptr;
    const char* nome = reinterpret_cast<const char*>(x->name);
    // Cuts at the last colon: "ns2:cobr" gives "cobr". libxml2 keeps a declared prefix apart from
    // the name, so a colon normally remains only when the prefix was not declared.
    if (local)
        if (const char* p = std::strrchr(nome, ':')) return p + 1;
    return nome;
}

TZOReXmlNodeArray Buscar(No pai, const char* nome, bool local, bool todos) {
    TZOReXmlNodeArray r;
    if (!pai) return r;
    for (TZOReXmlNode* filho : pai->Childrens()) {
        const char* n = NomeDoElemento(filho, local);
        if (!n || std::strcmp(n, nome) != 0) continue;
        r.push_back(filho);
        if (!todos) break;
    }
    return r;
}

// Does the same matching as Buscar but builds no array. The first of several equal tags wins.
// Because a null parent gives null, lookups can be chained: a missing outer group makes the inner
// lookup null too.
No Primeiro(No pai, const char* nome, bool local) {
    if (!pai) return nullptr;
    for (TZOReXmlNode* filho : pai->Childrens()) {
        const char* n = NomeDoElemento(filho, local);
        if (n && std::strcmp(n, nome) == 0) return filho;
    }
    return nullptr;
}

}  // namespace

// The plain forms compare the name exactly as the tree holds it; the Ns forms also accept one that
// still carries a prefix. Both are case sensitive.
No Filho(No pai, const char* nome) { return Primeiro(pai, nome, false); }
No FilhoNs(No pai, const char* nome) { return Primeiro(pai, nome, true); }
TZOReXmlNodeArray Filhos(No pai, const char* nome) { return Buscar(pai, nome, false, true); }
TZOReXmlNodeArray FilhosNs(No pai, const char* nome) { return Buscar(pai, nome, true, true); }

// A missing node and an empty tag both come out empty, so callers that test isEmpty treat the two
// alike.
QString Texto(No no) { return no ? ZOReCampos::Trim(no->Content()) : QString(); }

// The result is narrowed to int. Identifiers with more digits than an int holds, such as a
// 14-digit CNPJ, are therefore read as text elsewhere.
int Inteiro(No no) {
    return no ? static_cast<int>(ZOReCampos::LerInteiro(Texto(no), false)) : 0;
}

// Returns a double, and 0 for a missing node, so a caller cannot tell an absent tag from a written
// zero.
double Decimal(No no) {
    // The places are the ones written: ten is more than any layout writes.
    return no ? ZOReCampos::LerDecimal(Texto(no), 10, false) : 0;
}

// A null QDateTime stands for "no date". An empty text and a zero date such as "0000-00-00" end
// there before the flexible parser is asked.
QDateTime DataTexto(const QString& texto) {
    const QString t = ZOReCampos::Trim(texto);
    if (t.isEmpty() || t.startsWith(QLatin1String("0000"))) return QDateTime();
    return ZOReCampos::LerDataHoraFlexivel(t);
}

// Takes "14:30:05" apart by position: the hour at 1, the minute at 4 and the second at 7, two
// digits each. The time is placed on the zero date, so only its time part has meaning. An absent
// tag gives a null value, which keeps it distinct from midnight.
QDateTime Hora(No pai, const char* tag) {
    const QString t = Str(pai, tag);
    if (t.isEmpty()) return QDateTime();
    const QTime h = ZOReCampos::MontaHora(ZOReCampos::ParteNumerica(t, 1, 2), ZOReCampos::ParteNumerica(t, 4, 2),
                                          ZOReCampos::ParteNumerica(t, 7, 2, true));
    return QDateTime(ZOReCampos::DataZero(), h);
}

// The content is returned untrimmed; a caller that needs a clean number, as LerCana does for the
// day, trims it itself. A null node or a missing attribute gives an empty string.
QString Atributo(No no, const char* nome) {
    const TZOReXmlAttribute* a = no ? no->Attributes().Items(QLatin1String(nome)) : nullptr;
    return a ? a->Content() : QString();
}

// The CNPJ wins when both tags have content, and the result is empty when neither has.
QString CNPJCPF(No pai) {
    const QString cnpj = Str(pai, "CNPJ");
    return cnpj.isEmpty() ? Str(pai, "CPF") : cnpj;
}

}  // namespace NFeLeitura

namespace {

// "4.00" and "4,00" alike; anything else is a conversion error.
double VersaoDoAtributo(const QString& texto) {
    QString t = ZOReCampos::Trim(texto);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw EConvertError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto));
    return v;
}

// Works for any address type with these member names; the issuer and the recipient use it.
// LerLocal has its own reader because there the address shares one flat group with the name and
// the tax identifiers.
template <class Endereco>
void LerEndereco(No no, Endereco& e, bool padroesDoPais) {
    e.xLgr = Str(no, "xLgr");
    e.nro = Str(no, "nro");
    e.xCpl = Str(no, "xCpl");
    e.xBairro = Str(no, "xBairro");
    e.cMun = Int(no, "cMun");
    e.xMun = Str(no, "xMun");
    e.UF = Str(no, "UF");
    // A number keeps no leading zeros: a CEP written "01310100" is held as 1310100.
    e.CEP = Int(no, "CEP");
    e.cPais = Int(no, "cPais");
    e.xPais = Str(no, "xPais");
    e.fone = Str(no, "fone");
    // Each default is applied on its own, where its own field came out as zero or empty. Both
    // present callers ask for the defaults.
    if (padroesDoPais) {
        if (e.cPais == 0) e.cPais = 1058;
        if (e.xPais.isEmpty()) e.xPais = QStringLiteral("BRASIL");
    }
}

// Shared by the towing vehicle and by each trailer, whose groups carry the same three tags.
template <class Veiculo>
void LerVeiculo(No no, Veiculo& v) {
    v.placa = Str(no, "placa");
    v.UF = Str(no, "UF");
    v.RNTC = Str(no, "RNTC");
}

template <class Obs>
void LerObservacao(No no, Obs& o) {
    // Without attributes on the node xCampo keeps the value it had; the text is read in either
    // case.
    if (no->Attributes().Count() > 0) o.xCampo = Atributo(no, "xCampo");
    o.xTexto = Str(no, "xTexto");
}

}  // namespace

// ---- Frame -----------------------------------------------------------------------------------

TNFeXmlReader::TNFeXmlReader(TNFe* AOwner) : FNFe(AOwner) {}

TNFeXmlReader::~TNFeXmlReader() = default;

// Valid only after LerXml has stored Versao. The small slack absorbs rounding in the double, so
// that a version equal to the limit passes. A 3.10 document passes Desde(3.00) but not
// Desde(4.00).
bool TNFeXmlReader::Desde(double versao) const { return FNFe->infNFe.Versao >= versao - 1e-9; }

// The order is fixed: check the target and the text, parse, locate NFe, store Id and versao, then
// read the groups. Missing structure raises an exception, and what was stored before it remains in
// the document.
bool TNFeXmlReader::LerXml() {
    if (!FNFe) throw EZOReException(QStringLiteral("Destino não informado, informe a classe [TNFe] de destino."));
    if (Arquivo.isEmpty()) throw EZOReException(QStringLiteral("Arquivo xml da Nfe não carregado."));

    Document().Clear();
    // Whatever the caller set before: outside XML never comes in larger than its limit.
    Document().SetTamanhoMaximo(TamanhoMaximoXml > 0 ? TamanhoMaximoXml : ZOReLibXml::kTamanhoMaximoPadrao);
    // The size limit has to be in place before this call, since it governs the loading itself.
    Document().LoadFromXml(Arquivo);

    No raiz = Document().Root();
    No nfe = raiz;
    const QString nomeRaiz = raiz ? raiz->LocalName() : QString();
    // The protocol is a sibling of NFe inside the wrapper and is read first, when the version is
    // not yet stored. LerProtNFe must therefore not depend on Desde. Any other root is taken to be
    // the NFe itself, and the lookup of infNFe then decides whether it is one.
    if (nomeRaiz == QLatin1String("nfeProc") || nomeRaiz == QLatin1String("procNFe")) {
        LerProtNFe(Filho(raiz, "protNFe"));
        nfe = Filho(raiz, "NFe");
    }
    // A tree without a root, or a wrapper without an NFe, ends here as done; in the second case
    // only the protocol can have been filled.
    if (!nfe) return true;

    No infNFe = Filho(nfe, "infNFe");
    if (!infNFe) throw EZOReException(QStringLiteral("Arquivo xml incorreto."));
    const TZOReXmlAttribute* id = infNFe->Attributes().Items(QStringLiteral("Id"));
    if (!id) throw EZOReException(QStringLiteral("Não encontrei o atributo: Id"));
    // The Id is stored exactly as written, with whatever stands before the digits of the access
    // key.
    FNFe->infNFe.ID = id->Content();
    const TZOReXmlAttribute* versao = infNFe->Attributes().Items(QStringLiteral("versao"));
    if (!versao) throw EZOReException(QStringLiteral("Não encontrei o atributo: versao"));
    // This must come before LerInfNFe: the group readers, those of the items included, choose
    // their tags through Desde.
    FNFe->infNFe.Versao = VersaoDoAtributo(versao->Content());

    LerInfNFe(infNFe);
    // The supplement and the signature are siblings of infNFe, not children of it, so they are
    // looked up from the NFe node.
    LerInfNFeSupl(Filho(nfe, "infNFeSupl"));
    if (No assinatura = Filho(nfe, "Signature")) LerSignature(assinatura, FNFe->signature);
    return true;
}

void TNFeXmlReader::LerProtNFe(No protNFe) {
    // A null protNFe passes through this lookup as null, so one test covers both a missing
    // protocol and a missing infProt.
    No inf = FilhoNs(protNFe, "infProt");
    if (!inf) return;
    TProcNFe& p = FNFe->procNFe;
    p.tpAmb = Codigo(inf, "tpAmb", StrToTipoAmbiente);
    p.verAplic = Str(inf, "verAplic");
    p.chNFe = Str(inf, "chNFe");
    p.dhRecbto = Data(inf, "dhRecbto");
    p.nProt = Str(inf, "nProt");
    p.digVal = Str(inf, "digVal");
    p.cStat = Int(inf, "cStat");
    p.xMotivo = Str(inf, "xMotivo");
    p.cMsg = Int(inf, "cMsg");
    p.xMsg = Str(inf, "xMsg");
}

void TNFeXmlReader::LerInfNFeSupl(No infNFeSupl) {
    if (!infNFeSupl) return;
    QString qrCode = Str(infNFeSupl, "qrCode");
    // Markers that were escaped in the XML arrive as ordinary characters of the text. The first
    // opening one (9 characters) and the first closing one (3) are cut out: "<![CDATA[abc]]>"
    // becomes "abc". The closing marker is searched after the first removal, so its position is
    // already the shifted one.
    qsizetype p = qrCode.indexOf(QLatin1String("<![CDATA["));
    if (p >= 0) qrCode.remove(p, 9);
    p = qrCode.indexOf(QLatin1String("]]>"));
    if (p >= 0) qrCode.remove(p, 3);
    FNFe->infNFeSupl.qrCode = qrCode;
    FNFe->infNFeSupl.urlChave = Str(infNFeSupl, "urlChave");
}

void TNFeXmlReader::LerInfNFe(No infNFe) {
    // The identification has to be read before the items, because LerIPI looks at Ide.tpNF to
    // choose its default code.
    LerIde(Filho(infNFe, "ide"));
    LerEmit(Filho(infNFe, "emit"));
    LerAvulsa(Filho(infNFe, "avulsa"));
    LerDest(Filho(infNFe, "dest"));
    // LerLocal does not test its node, so both places are read only when their group is present.
    if (No r = Filho(infNFe, "retirada")) LerLocal(r, FNFe->Retirada);
    if (No e = Filho(infNFe, "entrega")) LerLocal(e, FNFe->Entrega);
    LerAutXML(infNFe);
    for (No det : Filhos(infNFe, "det")) LerDet(det);
    LerTotal(Filho(infNFe, "total"));
    LerTransp(Filho(infNFe, "transp"));
    LerCobr(FilhoNs(infNFe, "cobr"));
    // Receives infNFe instead of one pag node, because the version decides whether one pag or
    // several are expected.
    LerPag(infNFe);
    if (No i = Filho(infNFe, "infIntermed")) {
        FNFe->infIntermed.CNPJ = Str(i, "CNPJ");
        FNFe->infIntermed.idCadIntTran = Str(i, "idCadIntTran");
    }
    LerInfAdic(Filho(infNFe, "infAdic"));
    if (No e = Filho(infNFe, "exporta")) {
        TExporta& x = FNFe->exporta;
        // The embarkation pair and the exit pair are both looked for without asking the version,
        // so either layout's spelling is picked up.
        x.UFembarq = Str(e, "UFEmbarq");
        x.xLocEmbarq = Str(e, "xLocEmbarq");
        x.UFSaidaPais = Str(e, "UFSaidaPais");
        x.xLocExporta = Str(e, "xLocExporta");
        x.xLocDespacho = Str(e, "xLocDespacho");
    }
    if (No c = Filho(infNFe, "compra")) {
        FNFe->compra.xNEmp = Str(c, "xNEmp");
        FNFe->compra.xPed = Str(c, "xPed");
        FNFe->compra.xCont = Str(c, "xCont");
    }
    LerCana(Filho(infNFe, "cana"));
    if (No r = Filho(infNFe, "infRespTec")) {
        TinfRespTec& t = FNFe->infRespTec;
        t.CNPJ = Str(r, "CNPJ");
        t.xContato = Str(r, "xContato");
        t.email = Str(r, "email");
        t.fone = Str(r, "fone");
        t.idCSRT = Int(r, "idCSRT");
        t.hashCSRT = Str(r, "hashCSRT");
    }
    LerAgropecuario(Filho(infNFe, "agropecuario"));
}

// ---- Identification and parties -------------------------------------------------------------

void TNFeXmlReader::LerIde(No ide) {
    if (!ide) return;
    TIde& i = FNFe->Ide;
    i.cUF = Int(ide, "cUF");
    i.cNF = Int(ide, "cNF");
    // Zero reads as the value that keeps a zero code in the access key when written again.
    if (i.cNF == 0) i.cNF = -2;
    i.natOp = Str(ide, "natOp");
    i.indPag = Estrito(ide, "indPag", StrToIndicadorPagamento);
    i.modelo = Int(ide, "mod");
    i.serie = Int(ide, "serie");
    i.nNF = Int(ide, "nNF");
    // From 3.00 on, date and time share one tag that also carries the zone offset. The same text
    // is read a second time to keep that offset in a field of its own.
    if (Desde(3.00)) {
        i.dEmi = Data(ide, "dhEmi");
        i.dSaiEnt = Data(ide, "dhSaiEnt");
        i.dhEmiFuso = NFeFuso::FusoDoTexto(Str(ide, "dhEmi"));
        i.dhSaiEntFuso = NFeFuso::FusoDoTexto(Str(ide, "dhSaiEnt"));
    } else {
        // Earlier layouts write plain dates, with the exit hour in a tag apart; the offset fields
        // are left untouched.
        i.dEmi = Data(ide, "dEmi");
        i.dSaiEnt = Data(ide, "dSaiEnt");
        i.hSaiEnt = Hora(ide, "hSaiEnt");
    }
    i.dPrevEntrega = Data(ide, "dPrevEntrega");
    i.tpNF = Codigo(ide, "tpNF", StrToTipoNFe);
    // In an older layout the tag is not asked for, and the field keeps the value the document
    // already had. The other version tests in this method work the same way.
    if (Desde(3.00)) i.idDest = Codigo(ide, "idDest", StrToDestinoOperacao);
    i.cMunFG = Int(ide, "cMunFG");
    i.cMunFGIBS = Int(ide, "cMunFGIBS");
    i.tpImp = Codigo(ide, "tpImp", StrToTipoImpressao);
    i.tpEmis = Codigo(ide, "tpEmis", StrToTipoEmissao);
    i.cDV = Int(ide, "cDV");
    i.tpAmb = Codigo(ide, "tpAmb", StrToTipoAmbiente);
    i.finNFe = Codigo(ide, "finNFe", StrToFinalidadeNFe);
    if (Desde(4.00)) {
        i.tpNFDebito = Estrito(ide, "tpNFDebito", CodigoToTpNFDebito);
        i.tpNFCredito = Estrito(ide, "tpNFCredito", CodigoToTpNFCredito);
    }
    if (Desde(3.00)) {
        i.indFinal = Codigo(ide, "indFinal", StrToConsumidorFinal);
        i.indPres = Codigo(ide, "indPres", StrToPresencaComprador);
    }
    if (Desde(4.00)) i.indIntermed = Codigo(ide, "indIntermed", StrToIndIntermed);
    i.procEmi = Codigo(ide, "procEmi", StrToProcessoEmissao);
    i.verProc = Str(ide, "verProc");
    i.dhCont = Data(ide, "dhCont");
    i.dhContFuso = NFeFuso::FusoDoTexto(Str(ide, "dhCont"));
    i.xJust = Str(ide, "xJust");
    for (No ref : Filhos(ide, "NFref")) LerNFref(ref);
    if (No g = Filho(ide, "gCompraGov")) {
        i.gCompraGov.tpEnteGov = Estrito(g, "tpEnteGov", CodigoToTpEnteGov);
        i.gCompraGov.pRedutor = Dec(g, "pRedutor");
        i.gCompraGov.tpOperGov = Estrito(g, "tpOperGov", CodigoToTpOperGov);
    }
    // Each refNFe node is itself the value, so its content is taken directly instead of by a tag
    // name below it.
    if (No g = Filho(ide, "gPagAntecipado"))
        for (No ref : Filhos(g, "refNFe")) i.gPagAntecipado->New().refNFe = ref->Content();
}

void TNFeXmlReader::LerNFref(No NFref) {
    // Adds one entry per NFref, whichever kind of reference it holds. The kinds are not treated as
    // exclusive: every one that is present is read.
    TNFrefCollectionItem& r = FNFe->Ide.NFref.New();
    r.refNFe = Str(NFref, "refNFe");
    r.refNFeSig = Str(NFref, "refNFeSig");
    if (No n = Filho(NFref, "refNF")) {
        r.RefNF.cUF = Int(n, "cUF");
        r.RefNF.AAMM = Str(n, "AAMM");
        r.RefNF.CNPJ = Str(n, "CNPJ");
        r.RefNF.modelo = Int(n, "mod");
        r.RefNF.serie = Int(n, "serie");
        r.RefNF.nNF = Int(n, "nNF");
    }
    if (No n = Filho(NFref, "refNFP")) {
        r.RefNFP.cUF = Int(n, "cUF");
        r.RefNFP.AAMM = Str(n, "AAMM");
        r.RefNFP.CNPJCPF = CNPJCPF(n);
        r.RefNFP.IE = Str(n, "IE");
        // The model is text in this group but passes through a number, so "04" is stored as "4".
        r.RefNFP.modelo = QString::number(Int(n, "mod"));
        r.RefNFP.serie = Int(n, "serie");
        r.RefNFP.nNF = Int(n, "nNF");
    }
    if (No n = Filho(NFref, "refECF")) {
        r.RefECF.modelo = Codigo(n, "mod", StrToECFModRef);
        r.RefECF.nECF = Str(n, "nECF");
        r.RefECF.nCOO = Str(n, "nCOO");
    }
    r.refCTe = Str(NFref, "refCTe");
}

void TNFeXmlReader::LerEmit(No emit) {
    if (!emit) return;
    TEmit& e = FNFe->Emit;
    e.CNPJCPF = CNPJCPF(emit);
    e.xNome = Str(emit, "xNome");
    e.xFant = Str(emit, "xFant");
    e.IE = Str(emit, "IE");
    e.IEST = Str(emit, "IEST");
    e.IM = Str(emit, "IM");
    e.CNAE = Str(emit, "CNAE");
    e.CRT = Codigo(emit, "CRT", StrToCRT);
    if (No ender = Filho(emit, "enderEmit")) LerEndereco(ender, e.EnderEmit, true);
}

void TNFeXmlReader::LerAvulsa(No avulsa) {
    if (!avulsa) return;
    TAvulsa& a = FNFe->Avulsa;
    a.CNPJ = Str(avulsa, "CNPJ");
    a.xOrgao = Str(avulsa, "xOrgao");
    a.matr = Str(avulsa, "matr");
    a.xAgente = Str(avulsa, "xAgente");
    a.fone = Str(avulsa, "fone");
    a.UF = Str(avulsa, "UF");
    a.nDAR = Str(avulsa, "nDAR");
    a.dEmi = Data(avulsa, "dEmi");
    a.vDAR = Cur(avulsa, "vDAR");
    a.repEmi = Str(avulsa, "repEmi");
    a.dPag = Data(avulsa, "dPag");
}

void TNFeXmlReader::LerDest(No dest) {
    TDest& d = FNFe->Dest;
    // A document without recipient is one for a non-contributor.
    if (!dest) {
        d.indIEDest = inNaoContribuinte;
        return;
    }
    d.CNPJCPF = CNPJCPF(dest);
    // A foreign recipient is identified by this tag in place of a CNPJ or CPF.
    if (Desde(3.00)) d.idEstrangeiro = Str(dest, "idEstrangeiro");
    d.xNome = Str(dest, "xNome");
    if (Desde(3.00)) d.indIEDest = Codigo(dest, "indIEDest", StrToIndIEDest);
    d.IE = Str(dest, "IE");
    d.ISUF = Str(dest, "ISUF");
    if (Desde(3.00)) d.IM = Str(dest, "IM");
    d.Email = Str(dest, "email");
    if (No ender = Filho(dest, "enderDest")) LerEndereco(ender, d.EnderDest, true);
}

void TNFeXmlReader::LerLocal(No local, TLocalCampos& l) {
    // Serves pick-up and delivery alike. Unlike LerEndereco it puts in no default country, so a
    // place written without one is not turned into a Brazilian address.
    l.CNPJCPF = CNPJCPF(local);
    l.xNome = Str(local, "xNome");
    l.xLgr = Str(local, "xLgr");
    l.nro = Str(local, "nro");
    l.xCpl = Str(local, "xCpl");
    l.xBairro = Str(local, "xBairro");
    l.cMun = Int(local, "cMun");
    l.xMun = Str(local, "xMun");
    l.UF = Str(local, "UF");
    l.CEP = Int(local, "CEP");
    l.cPais = Int(local, "cPais");
    l.xPais = Str(local, "xPais");
    l.fone = Str(local, "fone");
    l.Email = Str(local, "email");
    l.IE = Str(local, "IE");
}

void TNFeXmlReader::LerAutXML(No infNFe) {
    for (No a : Filhos(infNFe, "autXML")) FNFe->autXML->New().CNPJCPF = CNPJCPF(a);
}

// ---- Totals, transport, billing, payment -----------------------------------------------------

void TNFeXmlReader::LerTotal(No total) {
    if (!total) return;
    TTotal& t = FNFe->Total;
    if (No g = Filho(total, "ICMSTot")) {
        TICMSTot& i = t.ICMSTot;
        i.vBC = Cur(g, "vBC");
        i.vICMS = Cur(g, "vICMS");
        i.vICMSDeson = Cur(g, "vICMSDeson");
        i.vFCPUFDest = Cur(g, "vFCPUFDest");
        i.vICMSUFDest = Cur(g, "vICMSUFDest");
        i.vICMSUFRemet = Cur(g, "vICMSUFRemet");
        i.vFCP = Cur(g, "vFCP");
        i.vBCST = Cur(g, "vBCST");
        i.vST = Cur(g, "vST");
        i.vFCPST = Cur(g, "vFCPST");
        i.vFCPSTRet = Cur(g, "vFCPSTRet");
        i.qBCMono = Cur(g, "qBCMono");
        i.vICMSMono = Cur(g, "vICMSMono");
        i.qBCMonoReten = Cur(g, "qBCMonoReten");
        i.vICMSMonoReten = Cur(g, "vICMSMonoReten");
        i.qBCMonoRet = Cur(g, "qBCMonoRet");
        i.vICMSMonoRet = Cur(g, "vICMSMonoRet");
        i.vProd = Cur(g, "vProd");
        i.vFrete = Cur(g, "vFrete");
        i.vSeg = Cur(g, "vSeg");
        i.vDesc = Cur(g, "vDesc");
        i.vII = Cur(g, "vII");
        i.vIPI = Cur(g, "vIPI");
        i.vIPIDevol = Cur(g, "vIPIDevol");
        i.vPIS = Cur(g, "vPIS");
        i.vCOFINS = Cur(g, "vCOFINS");
        i.vOutro = Cur(g, "vOutro");
        i.vNF = Cur(g, "vNF");
        i.vTotTrib = Cur(g, "vTotTrib");
    }
    if (No g = Filho(total, "ISSQNtot")) {
        TISSQNtot& s = t.ISSQNtot;
        s.vServ = Cur(g, "vServ");
        s.vBC = Cur(g, "vBC");
        s.vISS = Cur(g, "vISS");
        s.vPIS = Cur(g, "vPIS");
        s.vCOFINS = Cur(g, "vCOFINS");
        if (Desde(3.00)) {
            s.dCompet = Data(g, "dCompet");
            s.vDeducao = Cur(g, "vDeducao");
            s.vOutro = Cur(g, "vOutro");
            s.vDescIncond = Cur(g, "vDescIncond");
            s.vDescCond = Cur(g, "vDescCond");
            s.vISSRet = Cur(g, "vISSRet");
            // An absent or empty regime is converted as "0", so the converter receives a digit
            // instead of an empty text.
            const QString regime = Str(g, "cRegTrib");
            s.cRegTrib = CodigoTexto(regime.isEmpty() ? QStringLiteral("0") : regime, StrToRegTribISSQN);
        }
    }
    if (No g = Filho(total, "retTrib")) {
        TretTrib& r = t.retTrib;
        r.vRetPIS = Cur(g, "vRetPIS");
        r.vRetCOFINS = Cur(g, "vRetCOFINS");
        r.vRetCSLL = Cur(g, "vRetCSLL");
        r.vBCIRRF = Cur(g, "vBCIRRF");
        r.vIRRF = Cur(g, "vIRRF");
        r.vBCRetPrev = Cur(g, "vBCRetPrev");
        r.vRetPrev = Cur(g, "vRetPrev");
    }
    if (No g = Filho(total, "ISTot")) t.ISTot.vIS = Dec(g, "vIS");
    if (No g = Filho(total, "IBSCBSTot")) LerIBSCBSTot(g, t.IBSCBSTot);
    // This total stands directly under `total`, beside the groups and not inside one of them.
    t.vNFTot = Dec(total, "vNFTot");
}

void TNFeXmlReader::LerTransp(No transp) {
    if (!transp) return;
    TTransp& t = FNFe->Transp;
    // Emptied before filling, so that a group read again replaces the earlier trailers and volumes
    // instead of adding to them.
    t.Reboque.Clear();
    t.Vol.Clear();
    t.modFrete = Codigo(transp, "modFrete", StrToModalidadeFrete);
    t.vagao = Str(transp, "vagao");
    t.balsa = Str(transp, "balsa");
    if (No g = Filho(transp, "transporta")) {
        t.Transporta.CNPJCPF = CNPJCPF(g);
        t.Transporta.xNome = Str(g, "xNome");
        t.Transporta.IE = Str(g, "IE");
        t.Transporta.xEnder = Str(g, "xEnder");
        t.Transporta.xMun = Str(g, "xMun");
        t.Transporta.UF = Str(g, "UF");
    }
    if (No g = Filho(transp, "retTransp")) {
        t.retTransp.vServ = Cur(g, "vServ");
        t.retTransp.vBCRet = Cur(g, "vBCRet");
        t.retTransp.pICMSRet = Cur(g, "pICMSRet");
        t.retTransp.vICMSRet = Cur(g, "vICMSRet");
        t.retTransp.CFOP = Str(g, "CFOP");
        t.retTransp.cMunFG = Int(g, "cMunFG");
    }
    if (No g = Filho(transp, "veicTransp")) LerVeiculo(g, t.veicTransp);
    for (No g : Filhos(transp, "reboque")) LerVeiculo(g, t.Reboque.New());
    for (No g : Filhos(transp, "vol")) {
        TVolCollectionItem& v = t.Vol.New();
        v.qVol = Int(g, "qVol");
        v.esp = Str(g, "esp");
        v.marca = Str(g, "marca");
        v.nVol = Str(g, "nVol");
        v.pesoL = Cur(g, "pesoL");
        v.pesoB = Cur(g, "pesoB");
        v.Lacres.Clear();
        // The seals belong to their own volume, so they are looked up below the vol node and not
        // below transp.
        for (No l : Filhos(g, "lacres")) v.Lacres.New().nLacre = Str(l, "nLacre");
    }
}

void TNFeXmlReader::LerCobr(No cobr) {
    if (!cobr) return;
    TCobr& c = FNFe->Cobr;
    c.Dup.Clear();
    if (No fat = FilhoNs(cobr, "fat")) {
        c.Fat.nFat = Str(fat, "nFat");
        c.Fat.vOrig = Cur(fat, "vOrig");
        c.Fat.vDesc = Cur(fat, "vDesc");
        c.Fat.vLiq = Cur(fat, "vLiq");
    }
    for (No dup : Filhos(cobr, "dup")) {
        TDupCollectionItem& d = c.Dup.New();
        d.nDup = Str(dup, "nDup");
        d.dVenc = Data(dup, "dVenc");
        d.vDup = Cur(dup, "vDup");
    }
}

void TNFeXmlReader::LerPag(No infNFe) {
    // Before 3.00 there is no payment group to read, and the list is left as it was.
    if (!Desde(3.00)) return;
    FNFe->pag.Clear();
    // In 4.00 a single pag holds the change and one detPag per payment; in 3.x each pag is a
    // payment itself. Two payments are thus two detPag in one and two pag in the other, and both
    // give two entries. The list was emptied beforehand, so a 4.00 document without pag ends with
    // none.
    if (Desde(4.00)) {
        No pag = FilhoNs(infNFe, "pag");
        if (!pag) return;
        FNFe->pag.vTroco = Cur(pag, "vTroco");
        for (No detPag : FilhosNs(pag, "detPag")) LerDetPag(detPag);
    } else {
        for (No pag : FilhosNs(infNFe, "pag")) LerDetPag(pag);
    }
}

void TNFeXmlReader::LerDetPag(No detPag) {
    // Accepts a detPag or an older pag node, since the tags common to both have the same names.
    TpagCollectionItem& p = FNFe->pag.New();
    p.indPag = Estrito(detPag, "indPag", StrToIndicadorPagamento);
    p.tPag = Codigo(detPag, "tPag", StrToFormaPagamento);
    p.xPag = Str(detPag, "xPag");
    p.vPag = Cur(detPag, "vPag");
    p.dPag = Data(detPag, "dPag");
    p.CNPJPag = Str(detPag, "CNPJPag");
    p.UFPag = Str(detPag, "UFPag");
    if (No card = Filho(detPag, "card")) {
        p.tpIntegra = Codigo(card, "tpIntegra", StrToTpIntegra);
        p.CNPJ = Str(card, "CNPJ");
        p.tBand = Codigo(card, "tBand", StrToBandeiraCartao);
        p.cAut = Str(card, "cAut");
        p.CNPJReceb = Str(card, "CNPJReceb");
        p.idTermPag = Str(card, "idTermPag");
    }
}

// ---- Trailing groups -------------------------------------------------------------------------

void TNFeXmlReader::LerInfAdic(No infAdic) {
    if (!infAdic) return;
    TInfAdic& a = FNFe->InfAdic;
    a.obsCont.Clear();
    a.obsFisco.Clear();
    a.procRef.Clear();
    a.infAdFisco = Str(infAdic, "infAdFisco");
    a.infCpl = Str(infAdic, "infCpl");
    for (No o : Filhos(infAdic, "obsCont")) LerObservacao(o, a.obsCont.New());
    for (No o : Filhos(infAdic, "obsFisco")) LerObservacao(o, a.obsFisco.New());
    for (No p : Filhos(infAdic, "procRef")) {
        TprocRefCollectionItem& r = a.procRef.New();
        r.nProc = Str(p, "nProc");
        r.indProc = Codigo(p, "indProc", StrToIndicadorProcesso);
        r.tpAto = Codigo(p, "tpAto", StrToTpAto);
    }
}

void TNFeXmlReader::LerCana(No cana) {
    if (!cana) return;
    Tcana& c = FNFe->cana;
    c.fordia.Clear();
    c.deduc.Clear();
    c.safra = Str(cana, "safra");
    c.ref = Str(cana, "ref");
    // The quantities are read as doubles through Dec, the amounts of money through Cur.
    c.qTotMes = Dec(cana, "qTotMes");
    c.qTotAnt = Dec(cana, "qTotAnt");
    c.qTotGer = Dec(cana, "qTotGer");
    c.vFor = Cur(cana, "vFor");
    c.vTotDed = Cur(cana, "vTotDed");
    c.vLiqFor = Cur(cana, "vLiqFor");
    for (No f : Filhos(cana, "forDia")) {
        // The schema requires the day; an absent or non-integer one is a conversion error.
        const QString dia = ZOReCampos::Trim(Atributo(f, "dia"));
        bool ok = false;
        const int d = dia.toInt(&ok);
        if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(dia));
        // The entry is created only after the day has been converted, so a bad day leaves no
        // half-filled entry behind; the days before it remain.
        TForDiaCollectionItem& item = c.fordia.New();
        item.dia = d;
        item.qtde = Cur(f, "qtde");
    }
    for (No d : Filhos(cana, "deduc")) {
        TDeducCollectionItem& item = c.deduc.New();
        item.xDed = Str(d, "xDed");
        item.vDed = Cur(d, "vDed");
    }
}

void TNFeXmlReader::LerAgropecuario(No agropecuario) {
    if (!agropecuario) return;
    Tagropecuario& a = FNFe->agropecuario;
    for (No d : Filhos(agropecuario, "defensivo")) {
        TdefensivoCollectionItem& item = a.defensivo->New();
        item.nReceituario = StrNs(d, "nReceituario");
        item.CPFRespTec = StrNs(d, "CPFRespTec");
    }
    if (No g = FilhoNs(agropecuario, "guiaTransito")) {
        a.guiaTransito.UFGuia = StrNs(g, "UFGuia");
        a.guiaTransito.tpGuia = CodigoToTpGuia(StrNs(g, "tpGuia"));
        a.guiaTransito.serieGuia = StrNs(g, "serieGuia");
        // The number is converted and written back as text, which drops leading zeros: "000123"
        // becomes "123".
        a.guiaTransito.nGuia = QString::number(IntNs(g, "nGuia"));
    }
}

}  // namespace zunfo
