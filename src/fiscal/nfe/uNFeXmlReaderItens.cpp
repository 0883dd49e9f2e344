// The item groups of the NF-e XML reader: product, its special groups and the item taxes,
// the consumption-tax reform groups included.
#include "core/Exceptions.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/nfe/uNFeXmlReader.h"
#include "fiscal/nfe/uNFeXmlReaderUtil.h"

namespace zunfo {

using namespace NFeLeitura;

namespace {

// The layout's 21 ICMS sub-groups in the order they are looked for: the last present wins.
constexpr const char* kGruposICMS[] = {
    "ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",    "ICMS40",
    "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",    "ICMS90",    "ICMSSN101",
    "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSPart", "ICMSST"};

// Int→code: the digits of the tag are the code ("01" and "1" alike; none is "0").
template <class E>
E CodigoDosDigitos(No pai, const char* tag, E (*conversor)(bool&, const QString&)) {
    // The conversion to a number and back removes leading zeros before the converter compares the
    // text with its codes.
    return CodigoTexto(QString::number(Int(pai, tag)), conversor);
}

// A competence month "YYYY-MM" as its first day; absent or malformed is a conversion error.
QDateTime Competencia(No pai) {
    // The day is appended to form a full date: "2026-01" becomes "2026-01-01". The text does not
    // go through DataTexto, which would turn an empty one into a null date; here only "-01" would
    // remain, and that is no date.
    return ZOReCampos::LerDataHoraFlexivel(Str(pai, "competApur") + QStringLiteral("-01"));
}

// Serves the state IBS, the municipal IBS and the CBS, whose types share these member names. The
// rate and the value of the tax are named differently in each, so the callers read those
// themselves. Each of the three sub-groups is optional, and an absent one leaves its fields as
// they were.
template <class Grupo>
void LerDifDevRed(No g, Grupo& t) {
    if (No d = Filho(g, "gDif")) {
        t.gDif.pDif = Dec(d, "pDif");
        t.gDif.vDif = Dec(d, "vDif");
    }
    if (No d = Filho(g, "gDevTrib")) t.gDevTrib.vDevTrib = Dec(d, "vDevTrib");
    if (No r = Filho(g, "gRed")) {
        t.gRed.pRedAliq = Dec(r, "pRedAliq");
        t.gRed.pAliqEfet = Dec(r, "pAliqEfet");
    }
}

// Used for both the IBS and the CBS side of the presumed credit. The plain value and the one under
// a suspensive condition are both looked for.
void LerCredPres(No g, TgIBSCBSCredPres& c) {
    c.pCredPres = Dec(g, "pCredPres");
    c.vCredPres = Dec(g, "vCredPres");
    c.vCredPresCondSus = Dec(g, "vCredPresCondSus");
}

// The item group and the totals group have the same two tags, so LerIBSCBS and LerIBSCBSTot share
// this reader.
void LerEstorno(No g, TgEstornoCred& e) {
    e.vIBSEstCred = Dec(g, "vIBSEstCred");
    e.vCBSEstCred = Dec(g, "vCBSEstCred");
}

// PIS and COFINS: their sub-groups in order, each only when present and each writing over
// the fields it reads.
struct TNomesContribuicao {
    // Holds the tag names that differ between the two contributions: four sub-groups, then the
    // rate and the value. LerPIS and LerCOFINS fill it by position, so changing the order of these
    // members would redirect the lookups without a compile error.
    const char* aliq;
    const char* qtde;
    const char* nt;
    const char* outr;
    const char* taxa;
    const char* valor;
};

// The member pointers say where the rate and the value go, because these fields are named after
// the tax. The base, the quantity and the code have the same names in TPIS and TCOFINS and are
// written directly.
template <class T, class CST>
void LerContribuicao(No g, T& t, const TNomesContribuicao& n, Currency T::*taxa, Currency T::*valor,
                     CST (*conversor)(bool&, const QString&)) {
    if (No a = Filho(g, n.aliq)) {
        t.CST = Codigo(a, "CST", conversor);
        t.vBC = Cur(a, "vBC");
        t.*taxa = Cur(a, n.taxa);
        t.*valor = Cur(a, n.valor);
    }
    // Taxed by quantity: a quantity and an amount per unit take the place of the base and the
    // percentage, so the rate field is not touched.
    if (No q = Filho(g, n.qtde)) {
        t.CST = Codigo(q, "CST", conversor);
        t.qBCProd = Cur(q, "qBCProd");
        t.vAliqProd = Cur(q, "vAliqProd");
        t.*valor = Cur(q, n.valor);
    }
    // The untaxed group contributes nothing but its code.
    if (No x = Filho(g, n.nt)) t.CST = Codigo(x, "CST", conversor);
    // This group may be written with base and percentage or with quantity and amount per unit, so
    // both pairs are looked for.
    if (No o = Filho(g, n.outr)) {
        t.CST = Codigo(o, "CST", conversor);
        t.vBC = Cur(o, "vBC");
        t.*taxa = Cur(o, n.taxa);
        t.qBCProd = Cur(o, "qBCProd");
        t.vAliqProd = Cur(o, "vAliqProd");
        t.*valor = Cur(o, n.valor);
    }
}

}  // namespace

// Appends one item and fills it in place. The node is not tested, since LerInfNFe calls this only
// for det nodes it has found.
void TNFeXmlReader::LerDet(No det) {
    TDetCollectionItem& item = FNFe->Det.New();
    // The number is the position in the collection, counted after the new item was added, so the
    // first item gets 1. The nItem attribute of the det node is not consulted.
    item.Prod.nItem = FNFe->Det.Count();
    item.infAdProd = Str(det, "infAdProd");
    if (No prod = Filho(det, "prod")) LerProd(prod, item);
    if (No imposto = Filho(det, "imposto")) LerDetImposto(imposto, item);
    if (No devol = Filho(det, "impostoDevol")) {
        // The returned percentage stands on the group itself, while the returned IPI value lies
        // one level lower in its own IPI group.
        item.pDevol = Cur(devol, "pDevol");
        if (No ipi = Filho(devol, "IPI")) item.vIPIDevol = Cur(ipi, "vIPIDevol");
    }
    if (No obs = Filho(det, "obsItem")) {
        // Each pair joins a tag name to the address of the field group it fills, so both notes go
        // through the same steps. The pointers lead into the item just added, and no item is added
        // while they are in use.
        for (const auto& [nome, destino] : {std::pair{"obsCont", &item.obsCont}, std::pair{"obsFisco", &item.obsFisco}}) {
            No o = Filho(obs, nome);
            if (!o) continue;
            // The attribute is read only when the node has some; otherwise xCampo keeps its value.
            if (o->Attributes().Count() > 0) destino->xCampo = Atributo(o, "xCampo");
            destino->xTexto = Str(o, "xTexto");
        }
    }
    // Stands directly under det, outside both prod and imposto.
    item.vItem = Cur(det, "vItem");
    if (No ref = Filho(det, "DFeReferenciado")) {
        item.DFeReferenciado.chaveAcesso = Str(ref, "chaveAcesso");
        item.DFeReferenciado.nItem = Int(ref, "nItem");
    }
}

void TNFeXmlReader::LerProd(No prod, TDetCollectionItem& item) {
    TProd& p = item.Prod;
    p.cProd = Str(prod, "cProd");
    p.cEAN = Str(prod, "cEAN");
    p.cBarra = Str(prod, "cBarra");
    p.xProd = Str(prod, "xProd");
    p.NCM = Str(prod, "NCM");
    p.CEST = Str(prod, "CEST");
    // These tags are looked for only from 4.00 on; with an older layout the fields keep the values
    // of a new item.
    if (Desde(4.00)) {
        p.indEscala = Codigo(prod, "indEscala", StrToIndEscala);
        p.CNPJFab = Str(prod, "CNPJFab");
        p.cBenef = Str(prod, "cBenef");
        for (No g : Filhos(prod, "gCred")) {
            TCredPresumidoCollectionItem& c = p.CredPresumido->New();
            c.cCredPresumido = StrNs(g, "cCredPresumido");
            c.pCredPresumido = DecNs(g, "pCredPresumido");
            c.vCredPresumido = DecNs(g, "vCredPresumido");
        }
    }
    p.tpCredPresIBSZFM = Estrito(prod, "tpCredPresIBSZFM", CodigoToTpCredPresIBSZFM);
    p.EXTIPI = Str(prod, "EXTIPI");
    p.CFOP = Str(prod, "CFOP");
    p.uCom = Str(prod, "uCom");
    p.qCom = Cur(prod, "qCom");
    // Unit prices are read with Dec instead of Cur, as they may be written with more decimal
    // places than an amount of money.
    p.vUnCom = Dec(prod, "vUnCom");
    p.vProd = Cur(prod, "vProd");
    p.cEANTrib = Str(prod, "cEANTrib");
    p.cBarraTrib = Str(prod, "cBarraTrib");
    p.uTrib = Str(prod, "uTrib");
    p.qTrib = Cur(prod, "qTrib");
    p.vUnTrib = Dec(prod, "vUnTrib");
    p.vFrete = Cur(prod, "vFrete");
    p.vSeg = Cur(prod, "vSeg");
    p.vDesc = Cur(prod, "vDesc");
    p.vOutro = Cur(prod, "vOutro");
    p.IndTot = Codigo(prod, "indTot", StrToIndicadorTotal);
    p.xPed = Str(prod, "xPed");
    p.nItemPed = Str(prod, "nItemPed");
    p.nRECOPI = Str(prod, "nRECOPI");
    p.nFCI = Str(prod, "nFCI");
    p.indBemMovelUsado = Codigo(prod, "indBemMovelUsado", StrToIndicadorEx);

    // The repeated tag is itself the value, so the text comes from the node and not from a tag
    // below it.
    for (No n : Filhos(prod, "NVE")) p.NVE.New().NVE = Texto(n);
    // The list is emptied before it is filled, as are the export, batch, medicine and weapon lists
    // further down, so each holds only what this product node contains.
    p.DI.Clear();
    for (No d : Filhos(prod, "DI")) LerDI(d, p.DI.New());
    p.detExport->Clear();
    for (No d : Filhos(prod, "detExport")) {
        TdetExportCollectionItem& e = p.detExport->New();
        e.nDraw = Str(d, "nDraw");
        // The drawback number belongs to detExport itself. The registration, the access key and
        // the quantity exist only for an indirect export and stand one level lower.
        if (No ind = Filho(d, "exportInd")) {
            e.nRE = Str(ind, "nRE");
            e.chNFe = Str(ind, "chNFe");
            e.qExport = Cur(ind, "qExport");
        }
    }
    p.rastro.Clear();
    // Batches have their own repeated group here, whereas older layouts write them inside med,
    // where LerMed looks for them. Neither place depends on a version test.
    for (No r : Filhos(prod, "rastro")) {
        TRastroCollectionItem& t = p.rastro.New();
        t.nLote = Str(r, "nLote");
        t.qLote = Cur(r, "qLote");
        t.dFab = Data(r, "dFab");
        t.dVal = Data(r, "dVal");
        t.cAgreg = Str(r, "cAgreg");
    }
    // A product has at most one vehicle group and one fuel group, so these fill a single member
    // and not a list.
    if (No v = Filho(prod, "veicProd")) LerVeicProd(v, p.veicProd);
    p.med.Clear();
    for (No m : Filhos(prod, "med")) LerMed(m, p.med.New());
    p.arma.Clear();
    for (No a : Filhos(prod, "arma")) {
        TArmaCollectionItem& t = p.arma.New();
        t.tpArma = Codigo(a, "tpArma", StrToTipoArma);
        t.nSerie = Str(a, "nSerie");
        t.nCano = Str(a, "nCano");
        t.descr = Str(a, "descr");
    }
    if (No c = Filho(prod, "comb")) LerComb(c, p.comb);
}

void TNFeXmlReader::LerDI(No DI, TDICollectionItem& di) {
    di.nDi = Str(DI, "nDI");
    di.dDi = Data(DI, "dDI");
    di.xLocDesemb = Str(DI, "xLocDesemb");
    di.UFDesemb = Str(DI, "UFDesemb");
    di.dDesemb = Data(DI, "dDesemb");
    // Both import codes go through their digits, so the layout that writes the code with a leading
    // zero and the one that does not reach the same value.
    di.tpViaTransp = CodigoDosDigitos(DI, "tpViaTransp", StrToTipoViaTransp);
    di.vAFRMM = Cur(DI, "vAFRMM");
    di.tpIntermedio = CodigoDosDigitos(DI, "tpIntermedio", StrToTipoIntermedio);
    // The acquiring or ordering third party may be a company or a person, so either identifier
    // ends in the one field.
    di.CNPJ = CNPJCPF(DI);
    di.UFTerceiro = Str(DI, "UFTerceiro");
    di.cExportador = Str(DI, "cExportador");
    // The additions belong to this import declaration only; they are emptied and read below its
    // node, not below prod.
    di.adi.Clear();
    for (No a : Filhos(DI, "adi")) {
        TAdiCollectionItem& t = di.adi.New();
        t.nAdicao = Int(a, "nAdicao");
        // The tag is spelled nSeqAdic although the field is nSeqAdi. The lookup needs the tag's
        // spelling.
        t.nSeqAdi = Int(a, "nSeqAdic");
        t.cFabricante = Str(a, "cFabricante");
        t.vDescDI = Cur(a, "vDescDI");
        t.nDraw = Str(a, "nDraw");
    }
}

void TNFeXmlReader::LerVeicProd(No v, TveicProd& veic) {
    // Here the tag is tpOp and the field tpOP; names are compared case by case, so the two
    // spellings must not be exchanged.
    veic.tpOP = Codigo(v, "tpOp", StrToTipoOperacao);
    veic.chassi = Str(v, "chassi");
    veic.cCor = Str(v, "cCor");
    veic.xCor = Str(v, "xCor");
    veic.pot = Str(v, "pot");
    veic.Cilin = Str(v, "cilin");
    // Weights, power and displacement stay text exactly as written, so their digits and leading
    // zeros survive; only the years and the plain numeric codes become numbers.
    veic.pesoL = Str(v, "pesoL");
    veic.pesoB = Str(v, "pesoB");
    veic.nSerie = Str(v, "nSerie");
    veic.tpComb = Str(v, "tpComb");
    veic.nMotor = Str(v, "nMotor");
    veic.CMT = Str(v, "CMT");
    veic.dist = Str(v, "dist");
    veic.anoMod = Int(v, "anoMod");
    veic.anoFab = Int(v, "anoFab");
    veic.tpPint = Str(v, "tpPint");
    veic.tpVeic = Int(v, "tpVeic");
    veic.espVeic = Int(v, "espVeic");
    veic.VIN = Str(v, "VIN");
    veic.condVeic = Codigo(v, "condVeic", StrToCondicaoVeiculo);
    veic.cMod = Str(v, "cMod");
    veic.cCorDENATRAN = Str(v, "cCorDENATRAN");
    veic.lota = Int(v, "lota");
    veic.tpRest = Int(v, "tpRest");
}

void TNFeXmlReader::LerMed(No med, TMedCollectionItem& m) {
    m.cProdANVISA = Str(med, "cProdANVISA");
    m.xMotivoIsencao = Str(med, "xMotivoIsencao");
    // The batch tags of the older layouts, when present.
    m.nLote = Str(med, "nLote");
    m.qLote = Cur(med, "qLote");
    m.dFab = Data(med, "dFab");
    m.dVal = Data(med, "dVal");
    m.vPMC = Cur(med, "vPMC");
}

void TNFeXmlReader::LerComb(No comb, TComb& c) {
    c.cProdANP = Int(comb, "cProdANP");
    c.pMixGN = Cur(comb, "pMixGN");
    c.descANP = Str(comb, "descANP");
    c.pGLP = Cur(comb, "pGLP");
    c.pGNn = Cur(comb, "pGNn");
    c.pGNi = Cur(comb, "pGNi");
    c.vPart = Cur(comb, "vPart");
    c.CODIF = Str(comb, "CODIF");
    c.qTemp = Cur(comb, "qTemp");
    c.UFcons = Str(comb, "UFCons");
    // UFcons and UFCons are different tags to a case-sensitive lookup. This one is read from the
    // fuel group itself; when an ICMSCons group follows, its own UFCons is written over the value
    // further down. The later position of that group is what gives it precedence.
    c.ICMSCons.UFcons = Str(comb, "UFcons");
    if (No g = Filho(comb, "CIDE")) {
        c.CIDE.qBCProd = Cur(g, "qBCProd");
        c.CIDE.vAliqProd = Cur(g, "vAliqProd");
        c.CIDE.vCIDE = Cur(g, "vCIDE");
    }
    if (No g = Filho(comb, "encerrante")) {
        c.encerrante.nBico = Int(g, "nBico");
        c.encerrante.nBomba = Int(g, "nBomba");
        c.encerrante.nTanque = Int(g, "nTanque");
        c.encerrante.vEncIni = Cur(g, "vEncIni");
        c.encerrante.vEncFin = Cur(g, "vEncFin");
    }
    c.pBio = Cur(comb, "pBio");
    // A fuel may be blended from several origins, so each origComb gives an entry with its import
    // indicator, state and share.
    for (No g : Filhos(comb, "origComb")) {
        TorigCombCollectionItem& o = c.origComb->New();
        o.indImport = Codigo(g, "indImport", StrToIndImport);
        o.cUFOrig = Int(g, "cUFOrig");
        o.pOrig = Cur(g, "pOrig");
    }
    // The three older ICMS groups of fuel are recognised by their presence alone; no version is
    // asked.
    if (No g = Filho(comb, "ICMSComb")) {
        c.ICMS.vBCICMS = Cur(g, "vBCICMS");
        c.ICMS.vICMS = Cur(g, "vICMS");
        c.ICMS.vBCICMSST = Cur(g, "vBCICMSST");
        c.ICMS.vICMSST = Cur(g, "vICMSST");
    }
    if (No g = Filho(comb, "ICMSInter")) {
        c.ICMSInter.vBCICMSSTDest = Cur(g, "vBCICMSSTDest");
        c.ICMSInter.vICMSSTDest = Cur(g, "vICMSSTDest");
    }
    if (No g = Filho(comb, "ICMSCons")) {
        c.ICMSCons.vBCICMSSTCons = Cur(g, "vBCICMSSTCons");
        c.ICMSCons.vICMSSTCons = Cur(g, "vICMSSTCons");
        c.ICMSCons.UFcons = Str(g, "UFCons");
    }
}

// ---- Item taxes ------------------------------------------------------------------------------

void TNFeXmlReader::LerDetImposto(No imposto, TDetCollectionItem& item) {
    TImposto& t = item.Imposto;
    t.vTotTrib = Cur(imposto, "vTotTrib");
    if (No icms = Filho(imposto, "ICMS")) {
        // All names are tried, with no stop at the first hit. LerICMS writes into the same object
        // each time, so the order of the array decides which group prevails should there be more
        // than one.
        for (const char* nome : kGruposICMS)
            if (No g = Filho(icms, nome)) LerICMS(g, t.ICMS);
        // The sharing and the ST transfer groups share their codes with ordinary groups.
        if (FilhoNs(icms, "ICMSPart")) {
            // LerICMS has already stored the ordinary code, so this correction has to follow the
            // loop. An ICMSPart group with CST 90 is first read as cst90 and then becomes
            // cstPart90, which keeps it apart from a plain ICMS90. Any other code is left as read.
            if (t.ICMS.CST == cst10) t.ICMS.CST = cstPart10;
            else if (t.ICMS.CST == cst90) t.ICMS.CST = cstPart90;
        } else if (FilhoNs(icms, "ICMSST")) {
            // The same correction for the transfer group: 41 becomes cstRep41 and 60 becomes
            // cstRep60. It is reached only when no ICMSPart group is present.
            if (t.ICMS.CST == cst41) t.ICMS.CST = cstRep41;
            else if (t.ICMS.CST == cst60) t.ICMS.CST = cstRep60;
        }
    }
    if (No g = Filho(imposto, "ICMSUFDest")) {
        TICMSUFDest& u = t.ICMSUFDest;
        u.vBCUFDest = Cur(g, "vBCUFDest");
        u.vBCFCPUFDest = Cur(g, "vBCFCPUFDest");
        u.pFCPUFDest = Cur(g, "pFCPUFDest");
        u.pICMSUFDest = Cur(g, "pICMSUFDest");
        u.pICMSInter = Cur(g, "pICMSInter");
        u.pICMSInterPart = Cur(g, "pICMSInterPart");
        u.vFCPUFDest = Cur(g, "vFCPUFDest");
        u.vICMSUFDest = Cur(g, "vICMSUFDest");
        u.vICMSUFRemet = Cur(g, "vICMSUFRemet");
    }
    // Relies on Ide.tpNF, which is filled by the time the items are read.
    if (No g = Filho(imposto, "IPI")) LerIPI(g, t.IPI);
    if (No g = Filho(imposto, "II")) {
        t.II.vBc = Cur(g, "vBC");
        t.II.vDespAdu = Cur(g, "vDespAdu");
        t.II.vII = Cur(g, "vII");
        t.II.vIOF = Cur(g, "vIOF");
    }
    if (No g = Filho(imposto, "PIS")) LerPIS(g, t.PIS);
    if (No g = Filho(imposto, "PISST")) {
        // The substitution groups of PIS and COFINS have no sub-groups, so percentage and quantity
        // fields are read from the one node and LerContribuicao is not used.
        t.PISST.vBc = Cur(g, "vBC");
        t.PISST.pPis = Cur(g, "pPIS");
        t.PISST.qBCProd = Cur(g, "qBCProd");
        t.PISST.vAliqProd = Cur(g, "vAliqProd");
        t.PISST.vPIS = Cur(g, "vPIS");
        t.PISST.indSomaPISST = Codigo(g, "indSomaPISST", StrToIndSomaPISST);
    }
    if (No g = Filho(imposto, "COFINS")) LerCOFINS(g, t.COFINS);
    if (No g = Filho(imposto, "COFINSST")) {
        t.COFINSST.vBC = Cur(g, "vBC");
        t.COFINSST.pCOFINS = Cur(g, "pCOFINS");
        t.COFINSST.qBCProd = Cur(g, "qBCProd");
        t.COFINSST.vAliqProd = Cur(g, "vAliqProd");
        t.COFINSST.vCOFINS = Cur(g, "vCOFINS");
        t.COFINSST.indSomaCOFINSST = Codigo(g, "indSomaCOFINSST", StrToIndSomaCOFINSST);
    }
    if (No g = Filho(imposto, "ISSQN")) LerISSQN(g, t.ISSQN);
    if (No g = Filho(imposto, "IS")) LerIS(g, t.ISel);
    if (No g = Filho(imposto, "IBSCBS")) LerIBSCBS(g, t.IBSCBS);
}

// One flat reader for all the ICMS sub-groups: it asks for every tag that any of them may carry,
// and a given group simply has only its own. A new tag in any group therefore needs one line here
// and no new case.
void TNFeXmlReader::LerICMS(No g, TICMS& c) {
    c.orig = Codigo(g, "orig", StrToOrigemMercadoria);
    c.CST = Codigo(g, "CST", StrToCSTIcms);
    // Groups of the Simples Nacional carry CSOSN and the others CST. Both are asked for, and which
    // one counts follows from the group that was present.
    c.CSOSN = Codigo(g, "CSOSN", StrToCSOSNIcms);
    c.modBC = Codigo(g, "modBC", StrToDeterminacaoBaseIcms);
    c.pRedBC = Cur(g, "pRedBC");
    c.vBC = Cur(g, "vBC");
    c.pICMS = Cur(g, "pICMS");
    c.vICMSOp = Cur(g, "vICMSOp");
    c.pDif = Cur(g, "pDif");
    c.vICMSDif = Cur(g, "vICMSDif");
    c.vICMS = Cur(g, "vICMS");
    c.vBCFCP = Cur(g, "vBCFCP");
    c.pFCP = Cur(g, "pFCP");
    c.vFCP = Cur(g, "vFCP");
    c.modBCST = Codigo(g, "modBCST", StrToDeterminacaoBaseIcmsST);
    c.pMVAST = Cur(g, "pMVAST");
    c.pRedBCST = Cur(g, "pRedBCST");
    c.vBCST = Cur(g, "vBCST");
    c.pICMSST = Cur(g, "pICMSST");
    c.vICMSST = Cur(g, "vICMSST");
    c.vBCFCPST = Cur(g, "vBCFCPST");
    c.pFCPST = Cur(g, "pFCPST");
    c.vFCPST = Cur(g, "vFCPST");
    c.UFST = Str(g, "UFST");
    c.pBCOp = Cur(g, "pBCOp");
    c.vBCSTRet = Cur(g, "vBCSTRet");
    c.vICMSSTRet = Cur(g, "vICMSSTRet");
    c.vICMSDeson = Cur(g, "vICMSDeson");
    c.vBCFCPSTRet = Cur(g, "vBCFCPSTRet");
    c.pFCPSTRet = Cur(g, "pFCPSTRet");
    c.vFCPSTRet = Cur(g, "vFCPSTRet");
    c.pST = Cur(g, "pST");
    c.motDesICMS = Codigo(g, "motDesICMS", StrToMotivoDesoneracaoICMS);
    c.pCredSN = Cur(g, "pCredSN");
    c.vCredICMSSN = Cur(g, "vCredICMSSN");
    c.vBCSTDest = Cur(g, "vBCSTDest");
    c.vICMSSTDest = Cur(g, "vICMSSTDest");
    c.pRedBCEfet = Cur(g, "pRedBCEfet");
    c.vBCEfet = Cur(g, "vBCEfet");
    c.pICMSEfet = Cur(g, "pICMSEfet");
    c.vICMSEfet = Cur(g, "vICMSEfet");
    c.vICMSSubstituto = Cur(g, "vICMSSubstituto");
    c.vICMSSTDeson = Cur(g, "vICMSSTDeson");
    // The motive for the substitution tax has its own tag but uses the same code table as
    // motDesICMS, hence the same converter.
    c.motDesICMSST = Codigo(g, "motDesICMSST", StrToMotivoDesoneracaoICMS);
    c.pFCPDif = Cur(g, "pFCPDif");
    c.vFCPDif = Cur(g, "vFCPDif");
    c.vFCPEfet = Cur(g, "vFCPEfet");
    c.adRemICMS = Cur(g, "adRemICMS");
    c.vICMSMono = Cur(g, "vICMSMono");
    c.adRemICMSReten = Cur(g, "adRemICMSReten");
    c.vICMSMonoReten = Cur(g, "vICMSMonoReten");
    c.vICMSMonoDif = Cur(g, "vICMSMonoDif");
    c.adRemICMSRet = Cur(g, "adRemICMSRet");
    c.vICMSMonoRet = Cur(g, "vICMSMonoRet");
    c.qBCMono = Cur(g, "qBCMono");
    c.qBCMonoReten = Cur(g, "qBCMonoReten");
    c.pRedAdRem = Cur(g, "pRedAdRem");
    // The motive is read only when a reduction other than zero was found; otherwise the field
    // keeps its value. The reduction must therefore be read on the line before.
    if (c.pRedAdRem != Currency()) c.motRedAdRem = Codigo(g, "motRedAdRem", StrToMotRedAdRem);
    c.qBCMonoRet = Cur(g, "qBCMonoRet");
    c.vICMSMonoOp = Cur(g, "vICMSMonoOp");
    const QString deduz = Str(g, "indDeduzDeson");
    // Three states are kept: "1" is yes, "0" is no, and an absent tag or any other text is
    // tieNenhum, so a written "0" is not confused with a tag that was not there.
    c.indDeduzDeson = deduz == QLatin1String("1") ? tieSim : deduz == QLatin1String("0") ? tieNao : tieNenhum;
    c.cBenefRBC = Str(g, "cBenefRBC");
}

void TNFeXmlReader::LerIPI(No g, TIPI& ipi) {
    ipi.clEnq = Str(g, "clEnq");
    ipi.CNPJProd = Str(g, "CNPJProd");
    ipi.cSelo = Str(g, "cSelo");
    ipi.qSelo = Int(g, "qSelo");
    ipi.cEnq = Str(g, "cEnq");
    // Shown only when the group has neither IPITrib nor IPINT.
    ipi.CST = FNFe->Ide.tpNF == tnEntrada ? ipi53 : ipi03;
    // The taxed group may use base and percentage or units and amount per unit; both pairs are
    // looked for. Its code replaces the default set just before.
    if (No t = Filho(g, "IPITrib")) {
        ipi.CST = Codigo(t, "CST", StrToCstIpi);
        ipi.vBC = Cur(t, "vBC");
        ipi.qUnid = Cur(t, "qUnid");
        ipi.vUnid = Cur(t, "vUnid");
        ipi.pIPI = Cur(t, "pIPI");
        ipi.vIPI = Cur(t, "vIPI");
    }
    // Read after IPITrib, so its code would prevail if both were there. It brings no amounts.
    if (No n = Filho(g, "IPINT")) ipi.CST = Codigo(n, "CST", StrToCstIpi);
}

void TNFeXmlReader::LerPIS(No g, TPIS& pis) {
    // The names follow the member order of TNomesContribuicao: four sub-groups, the rate tag, the
    // value tag. The two member pointers must name the fields that match the last two tags.
    LerContribuicao(g, pis, {"PISAliq", "PISQtde", "PISNT", "PISOutr", "pPIS", "vPIS"}, &TPIS::pPIS, &TPIS::vPIS,
                    StrToCSTPis);
}

void TNFeXmlReader::LerCOFINS(No g, TCOFINS& cofins) {
    // Same scheme as LerPIS, with the COFINS tags, fields and code converter.
    LerContribuicao(g, cofins, {"COFINSAliq", "COFINSQtde", "COFINSNT", "COFINSOutr", "pCOFINS", "vCOFINS"},
                    &TCOFINS::pCOFINS, &TCOFINS::vCOFINS, StrToCSTCofins);
}

void TNFeXmlReader::LerISSQN(No g, TISSQN& iss) {
    iss.vBC = Cur(g, "vBC");
    iss.vAliq = Cur(g, "vAliq");
    iss.vISSQN = Cur(g, "vISSQN");
    iss.cMunFG = Int(g, "cMunFG");
    iss.cListServ = Str(g, "cListServ");
    // Tags of older and newer layouts, such as cSitTrib here and indISS below, are looked for side
    // by side without a version test.
    iss.cSitTrib = Codigo(g, "cSitTrib", StrToISSQNcSitTrib);
    iss.vDeducao = Cur(g, "vDeducao");
    iss.vOutro = Cur(g, "vOutro");
    iss.vDescIncond = Cur(g, "vDescIncond");
    iss.vDescCond = Cur(g, "vDescCond");
    iss.vISSRet = Cur(g, "vISSRet");
    iss.indISS = Codigo(g, "indISS", StrToIndISS);
    iss.cServico = Str(g, "cServico");
    iss.cMun = Int(g, "cMun");
    iss.cPais = Int(g, "cPais");
    iss.nProcesso = Str(g, "nProcesso");
    iss.indIncentivo = Codigo(g, "indIncentivo", StrToIndIncentivo);
}

// ---- Consumption-tax reform ------------------------------------------------------------------

void TNFeXmlReader::LerIS(No g, TgIS& is) {
    // The tax situation code is kept as text here, whereas LerIBSCBS converts its CST to an
    // enumerated value.
    is.CSTIS = Str(g, "CSTIS");
    is.cClassTribIS = Str(g, "cClassTribIS");
    is.vBCIS = Dec(g, "vBCIS");
    is.pIS = Dec(g, "pIS");
    // Besides the percentage on the base there may be a specific rate per unit, which goes with
    // uTrib and qTrib. Both forms are read.
    is.pISEspec = Dec(g, "pISEspec");
    is.uTrib = Str(g, "uTrib");
    is.qTrib = Dec(g, "qTrib");
    is.vIS = Dec(g, "vIS");
}

void TNFeXmlReader::LerIBSCBS(No g, TIBSCBS& t) {
    t.CST = Estrito(g, "CST", CodigoToCSTIBSCBS);
    t.cClassTrib = Str(g, "cClassTrib");
    t.indDoacao = Codigo(g, "indDoacao", StrToIndicadorEx);
    // Each group below is independent and optional. Nothing here enforces which of them may occur
    // together; those present are read and the others leave their fields alone.
    if (No b = Filho(g, "gIBSCBS")) {
        TgIBSCBS& i = t.gIBSCBS;
        i.vBC = Dec(b, "vBC");
        if (No u = Filho(b, "gIBSUF")) {
            i.gIBSUF.pIBSUF = Dec(u, "pIBSUF");
            // Reads the deferral, refund and reduction sub-groups that stand between the rate and
            // the value; the same call serves the municipal part and the CBS below.
            LerDifDevRed(u, i.gIBSUF);
            i.gIBSUF.vIBSUF = Dec(u, "vIBSUF");
        }
        if (No m = Filho(b, "gIBSMun")) {
            i.gIBSMun.pIBSMun = Dec(m, "pIBSMun");
            LerDifDevRed(m, i.gIBSMun);
            i.gIBSMun.vIBSMun = Dec(m, "vIBSMun");
        }
        // Taken as written, not added up from the state and municipal parts.
        i.vIBS = Dec(b, "vIBS");
        if (No c = Filho(b, "gCBS")) {
            i.gCBS.pCBS = Dec(c, "pCBS");
            LerDifDevRed(c, i.gCBS);
            i.gCBS.vCBS = Dec(c, "vCBS");
        }
        if (No r = Filho(b, "gTribRegular")) {
            TgTribRegular& tr = i.gTribRegular;
            // The regular-taxation code comes from the same table as the item's main CST, so both
            // use one converter.
            tr.CSTReg = Estrito(r, "CSTReg", CodigoToCSTIBSCBS);
            tr.cClassTribReg = Str(r, "cClassTribReg");
            tr.pAliqEfetRegIBSUF = Dec(r, "pAliqEfetRegIBSUF");
            tr.vTribRegIBSUF = Dec(r, "vTribRegIBSUF");
            tr.pAliqEfetRegIBSMun = Dec(r, "pAliqEfetRegIBSMun");
            tr.vTribRegIBSMun = Dec(r, "vTribRegIBSMun");
            tr.pAliqEfetRegCBS = Dec(r, "pAliqEfetRegCBS");
            tr.vTribRegCBS = Dec(r, "vTribRegCBS");
        }
        if (No c = Filho(b, "gTribCompraGov")) {
            TgTribCompraGov& cg = i.gTribCompraGov;
            cg.pAliqIBSUF = Dec(c, "pAliqIBSUF");
            cg.vTribIBSUF = Dec(c, "vTribIBSUF");
            cg.pAliqIBSMun = Dec(c, "pAliqIBSMun");
            cg.vTribIBSMun = Dec(c, "vTribIBSMun");
            cg.pAliqCBS = Dec(c, "pAliqCBS");
            cg.vTribCBS = Dec(c, "vTribCBS");
        }
    }
    // The single-phase tax has four situations, each in an optional group with tags of its own:
    // standard, subject to retention, retained earlier and deferred.
    if (No m = Filho(g, "gIBSCBSMono")) {
        TgIBSCBSMono& mono = t.gIBSCBSMono;
        if (No p = Filho(m, "gMonoPadrao")) {
            mono.gMonoPadrao.qBCMono = Dec(p, "qBCMono");
            mono.gMonoPadrao.adRemIBS = Dec(p, "adRemIBS");
            mono.gMonoPadrao.adRemCBS = Dec(p, "adRemCBS");
            mono.gMonoPadrao.vIBSMono = Dec(p, "vIBSMono");
            mono.gMonoPadrao.vCBSMono = Dec(p, "vCBSMono");
        }
        if (No r = Filho(m, "gMonoReten")) {
            mono.gMonoReten.qBCMonoReten = Dec(r, "qBCMonoReten");
            mono.gMonoReten.adRemIBSReten = Dec(r, "adRemIBSReten");
            mono.gMonoReten.vIBSMonoReten = Dec(r, "vIBSMonoReten");
            mono.gMonoReten.adRemCBSReten = Dec(r, "adRemCBSReten");
            mono.gMonoReten.vCBSMonoReten = Dec(r, "vCBSMonoReten");
        }
        if (No r = Filho(m, "gMonoRet")) {
            mono.gMonoRet.qBCMonoRet = Dec(r, "qBCMonoRet");
            mono.gMonoRet.adRemIBSRet = Dec(r, "adRemIBSRet");
            mono.gMonoRet.vIBSMonoRet = Dec(r, "vIBSMonoRet");
            mono.gMonoRet.adRemCBSRet = Dec(r, "adRemCBSRet");
            mono.gMonoRet.vCBSMonoRet = Dec(r, "vCBSMonoRet");
        }
        if (No d = Filho(m, "gMonoDif")) {
            mono.gMonoDif.pDifIBS = Dec(d, "pDifIBS");
            mono.gMonoDif.vIBSMonoDif = Dec(d, "vIBSMonoDif");
            mono.gMonoDif.pDifCBS = Dec(d, "pDifCBS");
            mono.gMonoDif.vCBSMonoDif = Dec(d, "vCBSMonoDif");
        }
        // The two item totals stand directly under gIBSCBSMono, so they are read even when none of
        // the four groups is there.
        mono.vTotIBSMonoItem = Dec(m, "vTotIBSMonoItem");
        mono.vTotCBSMonoItem = Dec(m, "vTotCBSMonoItem");
    }
    if (No c = Filho(g, "gTransfCred")) {
        t.gTransfCred.vIBS = Dec(c, "vIBS");
        t.gTransfCred.vCBS = Dec(c, "vCBS");
    }
    if (No a = Filho(g, "gAjusteCompet")) {
        // A month that is missing or malformed raises a conversion error and ends the whole
        // reading, unlike an ordinary date, where an empty text gives a null value.
        t.gAjusteCompet.competApur = Competencia(a);
        t.gAjusteCompet.vIBS = Dec(a, "vIBS");
        t.gAjusteCompet.vCBS = Dec(a, "vCBS");
    }
    if (No e = Filho(g, "gEstornoCred")) LerEstorno(e, t.gEstornoCred);
    if (No c = Filho(g, "gCredPresOper")) {
        t.gCredPresOper.vBCCredPres = Dec(c, "vBCCredPres");
        t.gCredPresOper.cCredPres = Estrito(c, "cCredPres", CodigoToCCredPres);
        // The base and the credit code are common to both taxes, while rate and values come
        // separately for the IBS and the CBS, and either side may be missing.
        if (No i = Filho(c, "gIBSCredPres")) LerCredPres(i, t.gCredPresOper.gIBSCredPres);
        if (No i = Filho(c, "gCBSCredPres")) LerCredPres(i, t.gCredPresOper.gCBSCredPres);
    }
    if (No z = Filho(g, "gCredPresIBSZFM")) {
        // The same strict month as in gAjusteCompet: this group cannot be read without a valid
        // one.
        t.gCredPresIBSZFM.competApur = Competencia(z);
        t.gCredPresIBSZFM.tpCredPresIBSZFM = Estrito(z, "tpCredPresIBSZFM", CodigoToTpCredPresIBSZFM);
        t.gCredPresIBSZFM.vCredPresIBSZFM = Dec(z, "vCredPresIBSZFM");
    }
}

void TNFeXmlReader::LerIBSCBSTot(No g, TIBSCBSTot& t) {
    t.vBCIBSCBS = Dec(g, "vBCIBSCBS");
    if (No i = Filho(g, "gIBS")) {
        if (No u = Filho(i, "gIBSUF")) {
            // In the totals the deferral and refund values stand directly in the group, not in
            // gDif and gDevTrib as in an item, so LerDifDevRed cannot be used here.
            t.gIBS.gIBSUFTot.vDif = Dec(u, "vDif");
            t.gIBS.gIBSUFTot.vDevTrib = Dec(u, "vDevTrib");
            t.gIBS.gIBSUFTot.vIBSUF = Dec(u, "vIBSUF");
        }
        if (No m = Filho(i, "gIBSMun")) {
            t.gIBS.gIBSMunTot.vDif = Dec(m, "vDif");
            t.gIBS.gIBSMunTot.vDevTrib = Dec(m, "vDevTrib");
            t.gIBS.gIBSMunTot.vIBSMun = Dec(m, "vIBSMun");
        }
        // These three belong to the IBS as a whole and stand beside its state and municipal
        // groups; the sum is taken as written.
        t.gIBS.vIBS = Dec(i, "vIBS");
        t.gIBS.vCredPres = Dec(i, "vCredPres");
        t.gIBS.vCredPresCondSus = Dec(i, "vCredPresCondSus");
    }
    // The CBS has no division by state and municipality, so its totals lie one level higher than
    // those of the IBS.
    if (No c = Filho(g, "gCBS")) {
        t.gCBS.vDif = Dec(c, "vDif");
        t.gCBS.vDevTrib = Dec(c, "vDevTrib");
        t.gCBS.vCBS = Dec(c, "vCBS");
        t.gCBS.vCredPres = Dec(c, "vCredPres");
        t.gCBS.vCredPresCondSus = Dec(c, "vCredPresCondSus");
    }
    // Single-phase totals are kept apart from the ordinary ones, in pairs of IBS and CBS:
    // standard, subject to retention and retained earlier.
    if (No m = Filho(g, "gMono")) {
        t.gMono.vIBSMono = Dec(m, "vIBSMono");
        t.gMono.vCBSMono = Dec(m, "vCBSMono");
        t.gMono.vIBSMonoReten = Dec(m, "vIBSMonoReten");
        t.gMono.vCBSMonoReten = Dec(m, "vCBSMonoReten");
        t.gMono.vIBSMonoRet = Dec(m, "vIBSMonoRet");
        t.gMono.vCBSMonoRet = Dec(m, "vCBSMonoRet");
    }
    if (No e = Filho(g, "gEstornoCred")) LerEstorno(e, t.gEstornoCred);
}

}  // namespace zunfo
