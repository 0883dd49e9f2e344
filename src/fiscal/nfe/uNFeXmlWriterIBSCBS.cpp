// The IBS/CBS groups of the consumption-tax reform: the item's IBSCBS element with the
// sub-groups its CST opens, the referenced document of an item and the totals IBSCBSTot.
#include "fiscal/nfe/uNFeXmlWriter.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/nfe/uNFeXmlWriterUtil.h"

namespace zunfo {

using namespace NFeEscrita;

namespace {

// Gives the seven-character year and month that competApur fields declare with length 7 to 7: a
// date in March 2026 becomes 2026-03. An empty date gives an empty string, and both callers still
// pass it to a field with occurrence 1.
QString Competencia(const QDateTime& d) { return DataVazia(d) ? QString() : d.toString(QStringLiteral("yyyy-MM")); }

// These texts are shared by the item groups and the totals, so a deferral, a return or a presumed
// credit is described alike in both. Changing one changes it for each group that uses it.
const char* const kDescDif = "Percentual do diferimento";
const char* const kDescVDif = "Valor do Diferimento";
const char* const kDescDevTrib = "Valor do tributo devolvido";
const char* const kDescIBS = "Valor da IBS";
const char* const kDescCBS = "Valor da CBS";
const char* const kDescCredPres = "Valor do Crédito Presumido";
const char* const kDescCondSus = "Valor do Crédito Presumido em condição suspensiva.";

}  // namespace

// gMonoReten and gMonoRet: quantity, then the IBS and the CBS each as rate and value.
struct NFeEscrita::TGrupoRetencaoMono {
    const char* grupo;
    // The three arrays are parallel: index 0 is the quantity, 1 and 3 are the rates, 2 and 4 the
    // values. GerarGrupoRetencaoMono picks the number format from the parity of the index, so
    // moving an entry would also change how many decimals it gets.
    const char* tags[5];
    const char* ids[5];
    const char* descricoes[5];
};

namespace {

// GerarGrupoIBSCBSMono must pass its five numbers in exactly this order. The table holds only
// names, so a swapped pair would still compile and put a rate under a value's tag.
constexpr TGrupoRetencaoMono kMonoReten = {
    "gMonoReten",
    {"qBCMonoReten", "adRemIBSReten", "vIBSMonoReten", "adRemCBSReten", "vCBSMonoReten"},
    {"UB91", "UB92", "UB93", "UB92", "UB93"},
    {"Quantidade tributada sujeita a retenção", "Alíquota ad rem do imposto sujeito a retenção",
     "Valor do IBS monofásico sujeito a retenção", "Alíquota ad rem do imposto sujeito a retenção",
     "Valor da CBS monofásica sujeita a retenção"}};
constexpr TGrupoRetencaoMono kMonoRet = {
    "gMonoRet",
    {"qBCMonoRet", "adRemIBSRet", "vIBSMonoRet", "adRemCBSRet", "vCBSMonoRet"},
    {"UB95", "UB96", "UB97", "UB98", "UB99"},
    {"Quantidade tributada retida anteriormente", "Alíquota ad rem do imposto retido anteriormente",
     "Valor do IBS monofásico retido anteriormente", "Alíquota ad rem do imposto retido anteriormente",
     "Valor da CBS monofásica retida anteriormente"}};

}  // namespace

// Writes either retention group from a name table and five numbers, which keeps the two groups
// identical in shape. The caller calls it unconditionally; the test on the amounts is made here,
// and nothing is created when it fails.
void TNFeXmlWriter::GerarGrupoRetencaoMono(TZOReXmlNode* pai, const TGrupoRetencaoMono& g,
                                           const std::array<double, 5>& v) {
    // The quantity alone does not open the group.
    if (!(v[1] > 0 || v[2] > 0 || v[3] > 0 || v[4] > 0)) return;
    TZOReXmlNode* s = Grupo(pai, g.grupo);
    // Occurrence 0 makes the quantity optional, while the rates and values below go with
    // occurrence 1 and are written even at zero. With v = {0, 0.5, 50, 0, 0} the quantity is left
    // out, the IBS pair carries 0.5 and 50, and the CBS pair is present with zeros.
    Campo(s, tcDe4, g.ids[0], g.tags[0], 1, 15, 0, v[0], g.descricoes[0]);
    for (int i = 1; i < 5; ++i) {
        // Odd positions are rates and get four decimals, even ones are money and get two.
        if (i % 2)
            ReformaTaxa(s, g.ids[i], g.tags[i], v[i], g.descricoes[i]);
        else
            Reforma(s, g.ids[i], g.tags[i], v[i], g.descricoes[i]);
    }
}

// The money format of the IBS/CBS groups: two decimals and occurrence 1, so a zero is written too.
// Whether a value should be absent is therefore decided by the caller, by not opening the group.
// Callers that leave out max take the default from the declaration.
void TNFeXmlWriter::Reforma(TZOReXmlNode* pai, const char* id, const char* tag, double valor, const char* descricao,
                            int max) {
    Campo(pai, tcDe2, id, tag, 1, max, 1, valor, descricao);
}

// The rate counterpart of Reforma: four decimals, and also written at zero. Ad rem rates go
// through it as well as percentages.
void TNFeXmlWriter::ReformaTaxa(TZOReXmlNode* pai, const char* id, const char* tag, double valor,
                                const char* descricao) {
    Campo(pai, tcDe4, id, tag, 1, 7, 1, valor, descricao);
}

// Both the kind of public entity and the kind of operation must be set; one alone does not count.
// The answer belongs to the whole document, so it opens gTribCompraGov and gRed in each gIBSCBS
// group, whatever the item's own amounts are.
bool TNFeXmlWriter::CompraGovernamental() const {
    const TgCompraGov& g = FNFe.Ide.gCompraGov;
    return g.tpEnteGov != tcgNenhum && g.tpOperGov != togNenhum;
}

// ---- Item ----------------------------------------------------------------------------------------

TZOReXmlNodePtr TNFeXmlWriter::GerarIBSCBSItem(const TIBSCBS& t) {
    // Without a CST or a classification there is no element at all, and the caller has to accept a
    // null pointer. This return comes before the flag is raised, so such an item does not call for
    // totals.
    if (t.CST == cstNenhum || t.cClassTrib.isEmpty()) return nullptr;
    // GerarIBSCBSTot returns nothing unless this flag is up, so the items have to be written
    // before the totals. One item with the group is enough.
    FpGerarGrupoIBSCBSTot = true;
    // Some groups below belong to model 55 only. In another model the same CST still yields CST
    // and cClassTrib, just without its sub-group.
    const bool nfe = FNFe.Ide.modelo == 55;
    auto g = CreateElement(QStringLiteral("IBSCBS"));
    Campo(g.get(), tcStr, "UB12", "CST", 3, 3, 1, CSTIBSCBSToCodigo(t.CST), "Código da situação tributária");
    Campo(g.get(), tcStr, "UB13", "cClassTrib", 6, 6, 1, t.cClassTrib, "Código de Classificação Tributária do IBS e CBS");
    // The indicator exists only in its positive form: for any other answer the tag is left out
    // rather than written with a different code.
    if (t.indDoacao == tieSim) Campo(g.get(), tcStr, "#3", "indDoacao", 1, 1, 1, QStringLiteral("1"), "Informar quando doação");

    // The CST opens at most one main group. The credit reversal and the presumed credits after the
    // switch do not depend on it and follow whichever case ran, so the order of these blocks is
    // the order of the XML elements.
    switch (t.CST) {
        case cst000: case cst200: case cst220: case cst510:
            g->AppendChild(GerarGrupoIBSCBS(t.gIBSCBS));
            break;
        // The same group as the codes above, but restricted to model 55.
        case cst515: case cst550: case cst830:
            if (nfe) g->AppendChild(GerarGrupoIBSCBS(t.gIBSCBS));
            break;
        case cst620:
            g->AppendChild(GerarGrupoIBSCBSMono(t.gIBSCBSMono));
            break;
        case cst800:
            if (nfe) {
                TZOReXmlNode* tc = Grupo(g.get(), "gTransfCred");
                Reforma(tc, "UB85", "vIBS", t.gTransfCred.vIBS, kDescIBS);
                Reforma(tc, "UB86", "vCBS", t.gTransfCred.vCBS, kDescCBS);
            }
            break;
        case cst811:
            if (nfe) {
                TZOReXmlNode* aj = Grupo(g.get(), "gAjusteCompet");
                // Competencia yields year and month only; the day and time held in competApur
                // never reach the XML.
                Campo(aj, tcStr, "UB112", "competApur", 7, 7, 1, Competencia(t.gAjusteCompet.competApur));
                Reforma(aj, "UB113", "vIBS", t.gAjusteCompet.vIBS, kDescIBS);
                Reforma(aj, "UB114", "vCBS", t.gAjusteCompet.vCBS, kDescCBS);
            }
            break;
        default:
            break;  // the other codes open no group
    }

    const TgEstornoCred& est = t.gEstornoCred;
    // A stock-loss debit note of model 55 opens the reversal group even when both amounts are
    // zero, and they are then written as zeros. In other documents one positive amount is needed.
    if (est.vIBSEstCred > 0 || est.vCBSEstCred > 0 || (nfe && FNFe.Ide.tpNFDebito == tdPerdaEmEstoque))
        g->AppendChild(GerarGrupoEstornoCred(est));
    // The two presumed credits exclude each other here: when cCredPres is set, the ZFM credit is
    // not written even if its type is filled in too.
    if (t.gCredPresOper.cCredPres != cpNenhum)
        g->AppendChild(GerarGrupoCredPresOper(t.gCredPresOper));
    else if (t.gCredPresIBSZFM.tpCredPresIBSZFM != tcpNenhum)
        g->AppendChild(GerarGrupoCredPresIBSZFM(t.gCredPresIBSZFM));
    return g;
}

// Writes the base, the state and municipal shares, the IBS total and the CBS, followed by two
// conditional groups. Amounts are copied from the structure, none is calculated, so whoever fills
// it must keep the parts and vIBS consistent.
TZOReXmlNodePtr TNFeXmlWriter::GerarGrupoIBSCBS(const TgIBSCBS& t) {
    auto g = CreateElement(QStringLiteral("gIBSCBS"));
    TZOReXmlNode* p = g.get();
    Reforma(p, "UB16", "vBC", t.vBC, "Valor da BC do ICMS");
    const TgIBSUF& uf = t.gIBSUF;
    // The three taxes have the same inner layout, so one helper writes them all and only names,
    // ids and numbers differ.
    GerarGrupoTributo(p, "gIBSUF", "pIBSUF", "UB18", uf.pIBSUF, "Alíquota do IBS de competência das UF", uf.gDif,
                      uf.gDevTrib, uf.gRed, "vIBSUF", "UB35", uf.vIBSUF, "Valor do IBS de competência da UF");
    const TgIBSMun& mun = t.gIBSMun;
    GerarGrupoTributo(p, "gIBSMun", "pIBSMun", "UB18", mun.pIBSMun, "Alíquota do IBS de competência do Município",
                      mun.gDif, mun.gDevTrib, mun.gRed, "vIBSMun", "UB35", mun.vIBSMun,
                      "Valor do IBS de competência do Município");
    // Sits directly under gIBSCBS, after both shares and before gCBS. It is taken as given and not
    // added up from vIBSUF and vIBSMun.
    Reforma(p, "UB35", "vIBS", t.vIBS, kDescIBS);
    const TgCBS& cbs = t.gCBS;
    GerarGrupoTributo(p, "gCBS", "pCBS", "UB61", cbs.pCBS, "Alíquota da CBS", cbs.gDif, cbs.gDevTrib, cbs.gRed,
                      "vCBS", "UB83", cbs.vCBS, kDescCBS);

    const TgTribRegular& reg = t.gTribRegular;
    // CSTReg alone decides this group. Once it is set, the class and the three pairs of rate and
    // value are all written, zeros included; amounts filled in without CSTReg are not written.
    if (reg.CSTReg != cstNenhum) {
        TZOReXmlNode* r = Grupo(p, "gTribRegular");
        Campo(r, tcStr, "#56", "CSTReg", 3, 3, 1, CSTIBSCBSToCodigo(reg.CSTReg), "Código da situação tributária");
        Campo(r, tcStr, "#57", "cClassTribReg", 6, 6, 1, reg.cClassTribReg,
              "Código de Classificação Tributária do IBS e CBS");
        ReformaTaxa(r, "#58", "pAliqEfetRegIBSUF", reg.pAliqEfetRegIBSUF, "Valor da alíquota");
        Reforma(r, "#59", "vTribRegIBSUF", reg.vTribRegIBSUF, "Valor do Tributo");
        ReformaTaxa(r, "#60", "pAliqEfetRegIBSMun", reg.pAliqEfetRegIBSMun, "Valor da alíquota");
        Reforma(r, "#61", "vTribRegIBSMun", reg.vTribRegIBSMun, "Valor do Tributo");
        ReformaTaxa(r, "#62", "pAliqEfetRegCBS", reg.pAliqEfetRegCBS, "Valor da alíquota");
        Reforma(r, "#63", "vTribRegCBS", reg.vTribRegCBS, "Valor do Tributo");
    }
    // Opened by the header data and not by the item's amounts: in a government purchase an item
    // without figures still carries the six fields as zeros.
    if (CompraGovernamental()) {
        const TgTribCompraGov& gov = t.gTribCompraGov;
        TZOReXmlNode* c = Grupo(p, "gTribCompraGov");
        ReformaTaxa(c, "#1", "pAliqIBSUF", gov.pAliqIBSUF, "Aliquota do IBS UF");
        Reforma(c, "#1", "vTribIBSUF", gov.vTribIBSUF, "Valor da Tributação do IBS UF");
        ReformaTaxa(c, "#1", "pAliqIBSMun", gov.pAliqIBSMun, "Aliquota do IBS Municipal");
        Reforma(c, "#1", "vTribIBSMun", gov.vTribIBSMun, "Valor da Tributação do IBS Municipal");
        ReformaTaxa(c, "#1", "pAliqCBS", gov.pAliqCBS, "Aliquota do CBS");
        Reforma(c, "#1", "vTribCBS", gov.vTribCBS, "Valor da Tributação do CBS");
    }
    return g;
}

// Writes one tax of gIBSCBS: the rate, then optional deferral, return and reduction, and the value
// last. The rate and value are unconditional, so the group never comes out empty. The order of the
// calls is the order of the tags.
void TNFeXmlWriter::GerarGrupoTributo(TZOReXmlNode* pai, const char* nome, const char* tagAliq, const char* idAliq,
                                      double aliq, const char* descAliq, const TgDif& dif, const TgDevTrib& dev,
                                      const TgRed& red, const char* tagValor, const char* idValor, double valor,
                                      const char* descValor) {
    TZOReXmlNode* g = Grupo(pai, nome);
    ReformaTaxa(g, idAliq, tagAliq, aliq, descAliq);
    // The percentage decides: a vDif given with pDif at zero is not written.
    if (dif.pDif > 0) {
        TZOReXmlNode* d = Grupo(g, "gDif");
        ReformaTaxa(d, "UB22", "pDif", dif.pDif, kDescDif);
        Reforma(d, "UB23", "vDif", dif.vDif, kDescVDif);
    }
    // The group node is created inside the argument, after the test, so no empty gDevTrib is left
    // behind when nothing is returned.
    if (dev.vDevTrib > 0) Reforma(Grupo(g, "gDevTrib"), "UB25", "vDevTrib", dev.vDevTrib, kDescDevTrib);
    // Either figure opens the reduction, and both are then written. A government purchase opens it
    // regardless, so with pRedAliq and pAliqEfet at zero the group still appears, with two zeros.
    if (red.pRedAliq > 0 || red.pAliqEfet > 0 || CompraGovernamental()) {
        TZOReXmlNode* r = Grupo(g, "gRed");
        ReformaTaxa(r, "UB27", "pRedAliq", red.pRedAliq, "Percentual da redução de alíquota");
        ReformaTaxa(r, "UB28", "pAliqEfet", red.pAliqEfet,
                    "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo");
    }
    Reforma(g, idValor, tagValor, valor, descValor);
}

// The single-phase counterpart of GerarGrupoIBSCBS, used for CST 620. Its four sub-groups each
// have their own opening test, while the two item totals at the end are unconditional.
TZOReXmlNodePtr TNFeXmlWriter::GerarGrupoIBSCBSMono(const TgIBSCBSMono& m) {
    auto g = CreateElement(QStringLiteral("gIBSCBSMono"));
    TZOReXmlNode* p = g.get();
    // Quantities need four decimals and are optional, which neither Reforma nor ReformaTaxa
    // offers.
    const auto quantidade = [&](TZOReXmlNode* pai, const char* id, const char* tag, double v, const char* desc) {
        Campo(pai, tcDe4, id, tag, 1, 15, 0, v, desc);
    };
    const TgMonoPadrao& pad = m.gMonoPadrao;
    // As with the retention groups, the quantity is not part of the test: qBCMono = 100 with zero
    // rates and values writes no gMonoPadrao.
    if (pad.adRemIBS > 0 || pad.adRemCBS > 0 || pad.vIBSMono > 0 || pad.vCBSMono > 0) {
        TZOReXmlNode* s = Grupo(p, "gMonoPadrao");
        quantidade(s, "UB85", "qBCMono", pad.qBCMono, "Quantidade tributada");
        ReformaTaxa(s, "UB86", "adRemIBS", pad.adRemIBS, "Alíquota ad rem do IBS");
        ReformaTaxa(s, "UB87", "adRemCBS", pad.adRemCBS, "Alíqutoa ad rem da CBS");
        Reforma(s, "UB88", "vIBSMono", pad.vIBSMono, "Valor do IBS monofásico");
        Reforma(s, "UB89", "vCBSMono", pad.vCBSMono, "Valor da CBS monofásica");
    }
    const TgMonoReten& ret = m.gMonoReten;
    // The order of this list has to match the tags of kMonoReten, with each IBS or CBS rate
    // directly before its value.
    GerarGrupoRetencaoMono(p, kMonoReten,
                           {ret.qBCMonoReten, ret.adRemIBSReten, ret.vIBSMonoReten, ret.adRemCBSReten, ret.vCBSMonoReten});
    const TgMonoRet& an = m.gMonoRet;
    GerarGrupoRetencaoMono(p, kMonoRet, {an.qBCMonoRet, an.adRemIBSRet, an.vIBSMonoRet, an.adRemCBSRet, an.vCBSMonoRet});
    const TgMonoDif& dif = m.gMonoDif;
    // Any one of the four figures opens the deferral, and all four are then written. A deferral of
    // the IBS alone therefore shows the CBS pair as zeros.
    if (dif.pDifIBS > 0 || dif.vIBSMonoDif > 0 || dif.pDifCBS > 0 || dif.vCBSMonoDif > 0) {
        const char* descP = "Percentual do diferimento do imposto monofásico";
        TZOReXmlNode* s = Grupo(p, "gMonoDif");
        ReformaTaxa(s, "UB100", "pDifIBS", dif.pDifIBS, descP);
        Reforma(s, "UB101", "vIBSMonoDif", dif.vIBSMonoDif, "Valor do IBS mono diferido.");
        ReformaTaxa(s, "UB102", "pDifCBS", dif.pDifCBS, descP);
        Reforma(s, "UB103", "vCBSMonoDif", dif.vCBSMonoDif, "Valor do CBS Mono diferido.");
    }
    // The totals are copied from the structure and written even if no sub-group above was opened,
    // so gIBSCBSMono always has content.
    Reforma(p, "UB104", "vTotIBSMonoItem", m.vTotIBSMonoItem, "Total de IBS Monofásico.");
    Reforma(p, "UB105", "vTotCBSMonoItem", m.vTotCBSMonoItem, "Total da CBS Monofásica");
    return g;
}

// Used both for an item and for the totals. It does not test the amounts: each caller has its own
// condition, and calling it means both fields are written.
TZOReXmlNodePtr TNFeXmlWriter::GerarGrupoEstornoCred(const TgEstornoCred& e) {
    auto g = CreateElement(QStringLiteral("gEstornoCred"));
    Reforma(g.get(), "#1", "vIBSEstCred", e.vIBSEstCred, "Valor do IBS a ser estornado", 7);
    Reforma(g.get(), "#1", "vCBSEstCred", e.vCBSEstCred, "Valor do CBS a ser estornado", 15);
    return g;
}

// Writes the base and the code, then the IBS and CBS credits. The caller has already checked that
// cCredPres is set.
TZOReXmlNodePtr TNFeXmlWriter::GerarGrupoCredPresOper(const TgCredPresOper& c) {
    auto g = CreateElement(QStringLiteral("gCredPresOper"));
    Reforma(g.get(), "#1", "vBCCredPres", c.vBCCredPres, "Valor da Base de Cálculo do Crédito Presumido da Operação");
    Campo(g.get(), tcStr, "#1", "cCredPres", 2, 2, 1, CCredPresToCodigo(c.cCredPres),
          "Código de Classificação do Crédito Presumido");
    // Each tax is tested on its own percentage, so either, both or none may follow. A credit value
    // without a percentage does not open its group.
    if (c.gIBSCredPres.pCredPres > 0) g->AppendChild(GerarGrupoIBSCBSCredPres(c.gIBSCredPres, "gIBSCredPres"));
    if (c.gCBSCredPres.pCredPres > 0) g->AppendChild(GerarGrupoIBSCBSCredPres(c.gCBSCredPres, "gCBSCredPres"));
    return g;
}

// Serves both taxes; only the element name differs. The percentage goes first, followed by exactly
// one of the two value fields, vCredPres being the one used when both are zero.
TZOReXmlNodePtr TNFeXmlWriter::GerarGrupoIBSCBSCredPres(const TgIBSCBSCredPres& c, const char* nome) {
    auto g = CreateElement(QString::fromLatin1(nome));
    ReformaTaxa(g.get(), "UB57", "pCredPres", c.pCredPres, "Percentual do Crédito Presumido");
    // Under a suspensive condition the credit goes in its own field, never in both.
    if (c.vCredPresCondSus > 0)
        Reforma(g.get(), "UB59", "vCredPresCondSus", c.vCredPresCondSus, kDescCondSus);
    else
        Reforma(g.get(), "UB58", "vCredPres", c.vCredPres, kDescCredPres);
    return g;
}

// Reached only when the ZFM credit type is set and no operation credit took its place. All three
// fields are required, the period included.
TZOReXmlNodePtr TNFeXmlWriter::GerarGrupoCredPresIBSZFM(const TCredPresIBSZFM& c) {
    auto g = CreateElement(QStringLiteral("gCredPresIBSZFM"));
    Campo(g.get(), tcStr, "UB132", "competApur", 7, 7, 1, Competencia(c.competApur));
    Campo(g.get(), tcStr, "UB133", "tpCredPresIBSZFM", 1, 15, 1, TpCredPresIBSZFMToCodigo(c.tpCredPresIBSZFM),
          "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM");
    Reforma(g.get(), "UB134", "vCredPresIBSZFM", c.vCredPresIBSZFM,
            "Valor do crédito presumido calculado sobre o saldo devedor apurado");
    return g;
}

TZOReXmlNodePtr TNFeXmlWriter::GerarDFeReferenciado(const TDFeReferenciado& r) {
    // A blank key means that the item refers to no other document, so there is no element and the
    // caller gets null.
    if (r.chaveAcesso.trimmed().isEmpty()) return nullptr;
    const char* desc = "Chave de acesso do DF-e referenciado";
    auto g = CreateElement(QStringLiteral("DFeReferenciado"));
    Campo(g.get(), tcStr, "VB02", "chaveAcesso", 44, 44, 1, r.chaveAcesso, desc);
    Campo(g.get(), tcInt, "VB03", "nItem", 1, 3, 0, r.nItem, "Numero do item");
    // An invalid key raises an alert but does not stop the writing: the element is returned with
    // the key as given.
    if (!ValidarChave(r.chaveAcesso)) Alerta("VB02", "chaveAcesso", Invalido(), desc);
    return g;
}

// ---- Totals --------------------------------------------------------------------------------------

TZOReXmlNodePtr TNFeXmlWriter::GerarIBSCBSTot(const TIBSCBSTot& t) {
    // The flag raised by GerarIBSCBSItem decides, not the amounts: if one item carried the group,
    // the totals appear even when everything in them is zero.
    if (!FpGerarGrupoIBSCBSTot) return nullptr;
    auto g = CreateElement(QStringLiteral("IBSCBSTot"));
    TZOReXmlNode* p = g.get();
    Reforma(p, "W35", "vBCIBSCBS", t.vBCIBSCBS, "Valor total da BC do IBS e da CBS");

    const TgIBSTot& ibs = t.gIBS;
    // The two shares are not tested themselves, the sum vIBS stands for them. Deferred, returned
    // and credited amounts count as well, so a fully deferred IBS with vIBS = 0 and a state vDif =
    // 10 still opens gIBS.
    if (ibs.vIBS > 0 || ibs.gIBSUFTot.vDif > 0 || ibs.gIBSMunTot.vDif > 0 || ibs.gIBSUFTot.vDevTrib > 0 ||
        ibs.gIBSMunTot.vDevTrib > 0 || ibs.vCredPres > 0 || ibs.vCredPresCondSus > 0) {
        TZOReXmlNode* gi = Grupo(p, "gIBS");
        // Once gIBS is open both shares are written. In a document with only a state deferral,
        // gIBSMun follows with three zeros.
        TZOReXmlNode* uf = Grupo(gi, "gIBSUF");
        Reforma(uf, "W38", "vDif", ibs.gIBSUFTot.vDif, kDescVDif);
        Reforma(uf, "W39", "vDevTrib", ibs.gIBSUFTot.vDevTrib, kDescDevTrib);
        Reforma(uf, "W41", "vIBSUF", ibs.gIBSUFTot.vIBSUF, "Valor do IBS de competência da UF");
        TZOReXmlNode* mun = Grupo(gi, "gIBSMun");
        Reforma(mun, "W43", "vDif", ibs.gIBSMunTot.vDif, kDescVDif);
        Reforma(mun, "W44", "vDevTrib", ibs.gIBSMunTot.vDevTrib, kDescDevTrib);
        Reforma(mun, "W46", "vIBSMun", ibs.gIBSMunTot.vIBSMun, "Valor do IBS de competência do Município");
        Reforma(gi, "W48", "vIBS", ibs.vIBS, kDescIBS);
        Reforma(gi, "W48", "vCredPres", ibs.vCredPres, kDescCredPres);
        Reforma(gi, "W49", "vCredPresCondSus", ibs.vCredPresCondSus, kDescCondSus);
    }
    const TgCBSTot& cbs = t.gCBS;
    // The CBS has no split by state and municipality, so its fields hang directly under gCBS. The
    // opening test covers all five of them.
    if (cbs.vCBS > 0 || cbs.vDif > 0 || cbs.vDevTrib > 0 || cbs.vCredPres > 0 || cbs.vCredPresCondSus > 0) {
        TZOReXmlNode* gc = Grupo(p, "gCBS");
        Reforma(gc, "W53", "vDif", cbs.vDif, kDescVDif);
        Reforma(gc, "W54", "vDevTrib", cbs.vDevTrib, kDescDevTrib);
        Reforma(gc, "W56", "vCBS", cbs.vCBS, kDescCBS);
        Reforma(gc, "W56a", "vCredPres", cbs.vCredPres, "Valor total do crédito presumido");
        Reforma(gc, "W56b", "vCredPresCondSus", cbs.vCredPresCondSus, kDescCondSus);
    }
    const TgMono& mono = t.gMono;
    // Any of the six amounts opens the group and all six are then written, in pairs of IBS and
    // CBS: own, subject to retention, retained earlier.
    if (mono.vIBSMono > 0 || mono.vCBSMono > 0 || mono.vIBSMonoReten > 0 || mono.vCBSMonoReten > 0 ||
        mono.vIBSMonoRet > 0 || mono.vCBSMonoRet > 0) {
        TZOReXmlNode* gm = Grupo(p, "gMono");
        Reforma(gm, "W58", "vIBSMono", mono.vIBSMono, "Valor do IBS monofásico");
        Reforma(gm, "W59", "vCBSMono", mono.vCBSMono, "Valor da CBS monofásica");
        Reforma(gm, "W58", "vIBSMonoReten", mono.vIBSMonoReten, "Valor do IBS monofásico sujeito a retenção");
        Reforma(gm, "W59", "vCBSMonoReten", mono.vCBSMonoReten, "Valor total da CBS monofásica sujeita a retenção");
        Reforma(gm, "W58", "vIBSMonoRet", mono.vIBSMonoRet, "Valor do IBS monofásico retido anteriormente");
        Reforma(gm, "W59", "vCBSMonoRet", mono.vCBSMonoRet, "Valor da CBS monofásica retida anteriormente");
    }
    // Here only a positive amount opens the reversal. A stock-loss note with zero amounts has the
    // group in its items but not in the totals.
    if (t.gEstornoCred.vIBSEstCred > 0 || t.gEstornoCred.vCBSEstCred > 0)
        g->AppendChild(GerarGrupoEstornoCred(t.gEstornoCred));
    return g;
}

}  // namespace zunfo
