// The ICMS element of a goods item: the normal-regime group chosen by CST, the Simples
// Nacional group chosen by CSOSN, or a single-phase fuel group whatever the regime. Nothing is
// computed here: which fields appear, in which order and format, is the whole job.
#include "fiscal/nfe/uNFeXmlWriter.h"

#include "fiscal/nfe/uNFeXmlWriterUtil.h"

#include <cstring>

namespace zunfo {

using namespace NFeEscrita;

namespace {

// Pairs a tag with its alert text. Keeping the texts in one table lets the field helpers take just
// the tag, so a new ICMS field needs its entry here or an explicit description at the call.
struct DescricaoTag {
    const char* tag;
    const char* descricao;
};

// The description each ICMS field carries in its alerts; a group that uses another text
// passes its own.
constexpr DescricaoTag kDescricoes[] = {
    {"orig", "Origem da mercadoria"},
    {"CST", "Código da situação tributária"},
    {"CSOSN", "Código de Situação da Operação – Simples Nacional"},
    {"modBC", "Modalidade de determinação da BC do ICMS"},
    {"vBC", "Valor da BC do ICMS"},
    {"pRedBC", "Percentual da Redução de BC"},
    {"cBenefRBC", "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."},
    {"pICMS", "Alíquota do imposto"},
    {"vICMS", "Valor do ICMS"},
    {"vICMSOp", "Valor do ICMS"},
    {"pDif", "Percentual do diferimento"},
    {"vICMSDif", "Valor do ICMS"},
    {"vBCFCP", "Valor da Base de Cálculo do FCP"},
    {"pFCP", "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
    {"vFCP", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
    {"pFCPDif", "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
    {"vFCPDif", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido"},
    {"vFCPEfet", "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
    {"modBCST", "Modalidade de determinação da BC do ICMS ST"},
    {"pMVAST", "Percentual da margem de valor Adicionado do ICMS ST"},
    {"pRedBCST", "Percentual da Redução de BC do ICMS ST"},
    {"vBCST", "Valor da BC do ICMS ST"},
    {"pICMSST", "Alíquota do imposto do ICMS ST"},
    {"vICMSST", "Valor do ICMS Substituição Tributaria"},
    {"vBCFCPST", "Valor da Base de Cálculo do FCP por Substituição Tributária"},
    {"pFCPST", "Percentual do FCP retido por Substituição Tributária"},
    {"vFCPST", "Valor do FCP retido por Substituição Tributária"},
    {"pBCOp", "Percentual da BC operação própria"},
    {"UFST", "UF para qual é devido o ICMS ST"},
    {"vICMSDeson", "Valor do ICMS Desoneração"},
    {"motDesICMS", "Motivo da desoneração do ICMS"},
    {"vICMSSTDeson", "Valor do ICMS- ST desonerado"},
    {"motDesICMSST", "Motivo da desoneração do ICMS- ST"},
    {"vBCSTRet", "Valor da BC do ICMS ST Retido"},
    {"pST", "Alíquota suportada pelo Consumidor Final"},
    {"vICMSSubstituto", "Valor do ICMS Substituto"},
    {"vICMSSTRet", "Valor do ICMS Substituição Tributaria Retido"},
    {"vBCFCPSTRet", "Valor da Base de Cálculo do FCP por Substituição Tributária"},
    {"pFCPSTRet", "Percentual do FCP retido anteriormente por Substituição Tributária"},
    {"vFCPSTRet", "Valor do FCP retido por Substituição Tributária"},
    {"vBCSTDest", "BC do ICMS ST da UF de destino"},
    {"vICMSSTDest", "Valor do ICMS Substituição Tributaria da UF de Destino"},
    {"pRedBCEfet", "Percentual de redução da base de cálculo efetiva"},
    {"vBCEfet", "Valor da base de cálculo efetiva"},
    {"pICMSEfet", "Alíquota do ICMS efetiva"},
    {"vICMSEfet", "Valor do ICMS efetivo"},
    {"pCredSN", "Alíquota aplicável de cálculo do crédito (Simples Nacional)."},
    {"vCredICMSSN", "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)"},
    {"qBCMono", "Quantidade tributada"},
    {"adRemICMS", "Alíquota ad rem do imposto"},
    {"vICMSMono", "Valor do ICMS próprio"},
    {"qBCMonoReten", "Quantidade tributada sujeita a retenção"},
    {"adRemICMSReten", "Alíquota ad rem do imposto com retenção"},
    {"vICMSMonoReten", "Valor do ICMS com retenção"},
    {"pRedAdRem", "Percentual de redução do valor da alíquota adrem do ICMS"},
    {"motRedAdRem", "Motivo da redução do adrem"},
    {"vICMSMonoOp", "Valor do ICMS da operação"},
    {"vICMSMonoDif", "Valor do ICMS diferido"},
    {"qBCMonoRet", "Quantidade tributada retida anteriormente"},
    {"adRemICMSRet", "Alíquota ad rem do imposto retido anteriormente"},
    {"vICMSMonoRet", "Valor do ICMS retido anteriormente"},
};

// Searches the table from the top for an exact, case-sensitive match. A tag without an entry gives
// an empty string and never null, so the helpers can pass the result straight on. The texts are
// literals and stay valid for the whole run.
const char* DescricaoICMS(const char* tag) {
    for (const DescricaoTag& d : kDescricoes)
        if (std::strcmp(d.tag, tag) == 0) return d.descricao;
    return "";  // indDeduzDeson has none
}

// The test behind nearly all optional blocks. Zero and negative amounts both count as not given.
bool Positivo(Currency v) { return v > Currency(); }

// The single-phase fuel codes. GerarICMSItem asks twice, once to bypass the Simples Nacional path
// and once to choose the writer, so a code added here also needs a case in GerarICMSMono and a
// suffix in SufixoGrupoICMS.
bool Monofasico(TCSTIcms CST) { return CST == cst02 || CST == cst15 || CST == cst53 || CST == cst61; }

}  // namespace

// ---- Choice of group -----------------------------------------------------------------------------

QString TNFeXmlWriter::SufixoGrupoICMS(TCSTIcms CST) const {
    // Gives the ending of the group name, which is not always the CST itself: 40, 41 and 50 share
    // ICMS40, and the two sharing codes use ICMSPart. The real code still appears inside the
    // group, in the CST field.
    switch (CST) {
        case cst00: return QStringLiteral("00");
        case cst10: return QStringLiteral("10");
        case cst20: return QStringLiteral("20");
        case cst30: return QStringLiteral("30");
        case cst40: case cst41: case cst50: return QStringLiteral("40");
        case cst51: return QStringLiteral("51");
        case cst60: return QStringLiteral("60");
        case cst70: return QStringLiteral("70");
        case cst80: return QStringLiteral("80");
        case cst81: return QStringLiteral("81");
        case cst90: return QStringLiteral("90");
        case cstPart10: case cstPart90: return QStringLiteral("Part");
        case cstRep41: return QStringLiteral("ST");
        // Before version 4.00 this code goes under ICMS60, later under ICMSST. Only the name
        // depends on the version here: GerarICMSNormal takes the same branch, shared with
        // cstRep41, in both cases.
        case cstRep60: return Desde(4.00) ? QStringLiteral("ST") : QStringLiteral("60");
        case cst02: return QStringLiteral("02");
        case cst15: return QStringLiteral("15");
        case cst53: return QStringLiteral("53");
        case cst61: return QStringLiteral("61");
        // An unlisted code gets no ending, so the inner element is named just ICMS and receives
        // orig and CST only.
        default: return QString();
    }
}

// Turns a setting into yes or no for this document by comparing it with the document's
// environment. A production-only setting is thus off in homologation, and the reverse.
bool TNFeXmlWriter::ForcarTag(TForcarGeracaoTag opcao) const {
    switch (opcao) {
        case fgtSempre: return true;
        case fgtSomenteProducao: return FNFe.Ide.tpAmb == taProducao;
        case fgtSomenteHomologacao: return FNFe.Ide.tpAmb == taHomologacao;
        case fgtNunca: return false;
    }
    // Reached only by a value outside the four options, which then forces nothing.
    return false;
}

bool TNFeXmlWriter::ForcarTagRejeicao938() const {
    // The cast is there to call Opcoes() from a const method; the setting is only read.
    return ForcarTag(const_cast<TNFeXmlWriter*>(this)->Opcoes().ForcarGerarTagRejeicao938);
}

bool TNFeXmlWriter::ForcarTagRejeicao906() const {
    // The buyer is checked first: for anyone but a final consumer the result is false, even with
    // the setting at fgtSempre.
    return FNFe.Ide.indFinal == cfConsumidorFinal &&
           ForcarTag(const_cast<TNFeXmlWriter*>(this)->Opcoes().ForcarGerarTagRejeicao906);
}

// Builds the outer ICMS element with exactly one group inside. The issuer's regime and the CST
// choose between GerarICMSSN, GerarICMSMono and GerarICMSNormal, which fill the group in place.
// The item number is used directly as an index into Det, so it has to be a valid one.
TZOReXmlNodePtr TNFeXmlWriter::GerarICMSItem(int item) {
    const TICMS& icms = FNFe.Det[item].Imposto.ICMS;
    auto elemento = CreateElement(QStringLiteral("ICMS"));
    const TpcnCRT crt = FNFe.Emit.CRT;
    // A single-phase CST wins over the regime. A Simples Nacional issuer with cst61 gets ICMS61,
    // while with cst00 the CST is ignored and the CSOSN names the group.
    if (!Monofasico(icms.CST) && (crt == crtSimplesNacional || crt == crtMEI)) {
        // GerarICMSSN writes the origin and the CSOSN itself because the origin is optional for
        // some codes. On the other path both leading fields are written below.
        GerarICMSSN(elemento->AppendChild(CreateElement(QStringLiteral("ICMSSN") + CSOSNIcmsToCodigoGrupo(icms.CSOSN))),
                    icms);
        return elemento;
    }
    TZOReXmlNode* g = elemento->AppendChild(CreateElement(QStringLiteral("ICMS") + SufixoGrupoICMS(icms.CST)));
    // Origin and CST open each normal and single-phase group, so the two writers below start with
    // the field after them.
    ICMSTexto(g, "N11", "orig", 1, 1, 1, OrigemMercadoriaToCodigo(icms.orig));
    ICMSTexto(g, "N12", "CST", 2, 2, 1, CSTIcmsToCodigo(icms.CST));
    if (Monofasico(icms.CST))
        GerarICMSMono(g, icms);
    else
        GerarICMSNormal(g, icms);
    return elemento;
}

// ---- Field helpers -------------------------------------------------------------------------------

void TNFeXmlWriter::ICMSCampo(TZOReXmlNode* g, TZOReTipoCampo tipo, const char* id, const char* tag, int max,
                              int ocorrencias, Currency valor, const char* descricao) {
    // A null description means the text from the table, found by the tag; a group with its own
    // wording passes it and the table is not consulted. Occurrence 1 writes the field even at
    // zero, occurrence 0 only when there is a value.
    Campo(g, tipo, id, tag, 1, max, ocorrencias, valor, descricao ? descricao : DescricaoICMS(tag));
}

void TNFeXmlWriter::ICMSTaxa(TZOReXmlNode* g, const char* id, const char* tag, int ocorrencias, Currency valor,
                             const char* descricao) {
    // For percentages whose number of decimals is left to Taxa, so no field type is passed. Rates
    // that need a fixed format use ICMSCampo instead.
    Taxa(g, id, tag, ocorrencias, valor, descricao ? descricao : DescricaoICMS(tag));
}

void TNFeXmlWriter::ICMSTexto(TZOReXmlNode* g, const char* id, const char* tag, int min, int max, int ocorrencias,
                              const QString& valor) {
    // Takes a minimum length too, since codes such as CST or UFST have a fixed size. There is no
    // way to override the description here: it always comes from the table.
    Campo(g, tcStr, id, tag, min, max, ocorrencias, valor, DescricaoICMS(tag));
}

// ---- Blocks shared by several groups -------------------------------------------------------------

void TNFeXmlWriter::ICMSBlocoFCP(TZOReXmlNode* g, const TICMS& c, bool comBase, int ocorrencias) {
    // With comBase false the base neither opens the block nor is written. A vBCFCP = 100 with zero
    // pFCP and vFCP gives nothing for CST 00, but all three fields for CST 20.
    if (!Desde(4.00) || !((comBase && Positivo(c.vBCFCP)) || Positivo(c.pFCP) || Positivo(c.vFCP))) return;
    if (comBase) ICMSCampo(g, tcDe2, "N17a", "vBCFCP", 15, ocorrencias, c.vBCFCP);
    ICMSTaxa(g, "N17b", "pFCP", ocorrencias, c.pFCP);
    ICMSCampo(g, tcDe2, "N17c", "vFCP", 15, ocorrencias, c.vFCP);
}

// ICMS90, ICMSPart of 90 and ICMSSN900: the own operation when it has a base or a value.
void TNFeXmlWriter::ICMSBlocoOperacaoPropria(TZOReXmlNode* g, const TICMS& c) {
    // A rate or a reduction alone does not open the block.
    if (!Positivo(c.vBC) && !Positivo(c.vICMS)) return;
    ICMSTexto(g, "N13", "modBC", 1, 1, 1, DeterminacaoBaseIcmsToStr(c.modBC));
    ICMSCampo(g, tcDe2, "N15", "vBC", 15, 1, c.vBC);
    // The reduction follows the base here, while ICMS20 and ICMS70 write it before the base. The
    // order belongs to the group, so the blocks cannot be merged without changing the XML.
    ICMSTaxa(g, "N14", "pRedBC", 0, c.pRedBC);
    ICMSTaxa(g, "N16", "pICMS", 1, c.pICMS);
    ICMSCampo(g, tcDe2, "N17", "vICMS", 15, 1, c.vICMS);
}

// Writes the tax substitution fields without testing anything: for CST 10, 30 and 70 they are
// mandatory, and for the 90 and 900 codes the caller checks the amounts first.
void TNFeXmlWriter::ICMSBlocoST(TZOReXmlNode* g, const TICMS& c, bool pMVASTDecimal2) {
    ICMSTexto(g, "N18", "modBCST", 1, 1, 1, DeterminacaoBaseIcmsSTToStr(c.modBCST));
    // The margin has two decimals in the CST 90 groups and follows the general rate format
    // elsewhere. It is optional either way, as is the reduction below it, while base, rate and
    // value are always written.
    if (pMVASTDecimal2)
        ICMSCampo(g, tcDe2, "N19", "pMVAST", 5, 0, c.pMVAST);
    else
        ICMSTaxa(g, "N19", "pMVAST", 0, c.pMVAST);
    ICMSTaxa(g, "N20", "pRedBCST", 0, c.pRedBCST);
    ICMSCampo(g, tcDe2, "N21", "vBCST", 15, 1, c.vBCST);
    ICMSTaxa(g, "N22", "pICMSST", 1, c.pICMSST);
    ICMSCampo(g, tcDe2, "N23", "vICMSST", 15, 1, c.vICMSST);
}

void TNFeXmlWriter::ICMSBlocoFCPST(TZOReXmlNode* g, const TICMS& c, int ocorrencias) {
    // From version 4.00 on, any one of the three figures opens the block. Callers pass occurrence
    // 1 to get all three, zeros included, or 0 to get just those with a value.
    if (!Desde(4.00) || !(Positivo(c.vBCFCPST) || Positivo(c.pFCPST) || Positivo(c.vFCPST))) return;
    ICMSCampo(g, tcDe2, "N23a", "vBCFCPST", 15, ocorrencias, c.vBCFCPST);
    ICMSTaxa(g, "N23b", "pFCPST", ocorrencias, c.pFCPST);
    ICMSCampo(g, tcDe2, "N23d", "vFCPST", 15, ocorrencias, c.vFCPST);
}

// The caller gives the first version that has these fields in its group: 3.10 for most, 3.00 for
// ICMS70. Only the exempted value opens the block; a reason without a value is not written.
void TNFeXmlWriter::ICMSBlocoDesoneracao(TZOReXmlNode* g, const TICMS& c, double desde) {
    if (!Desde(desde) || !Positivo(c.vICMSDeson)) return;
    ICMSCampo(g, tcDe2, "N27a", "vICMSDeson", 15, 1, c.vICMSDeson);
    ICMSTexto(g, "N28", "motDesICMS", 1, 2, 1, MotivoDesoneracaoICMSToStr(c.motDesICMS));
    // The deduction indicator came later than the other two, so it has a version test of its own
    // and stays optional.
    if (Desde(4.00)) ICMSTexto(g, "N28b", "indDeduzDeson", 1, 1, 0, IndicadorExToCodigo(c.indDeduzDeson));
}

void TNFeXmlWriter::ICMSBlocoSTDesonerado(TZOReXmlNode* g, const TICMS& c) {
    // The substitution counterpart of ICMSBlocoDesoneracao, without a deduction indicator and from
    // 4.00 only. The value decides and brings the reason with it.
    if (!Desde(4.00) || !Positivo(c.vICMSSTDeson)) return;
    ICMSCampo(g, tcDe2, "N33a", "vICMSSTDeson", 15, 1, c.vICMSSTDeson);
    ICMSTexto(g, "N33b", "motDesICMSST", 1, 2, 1, MotivoDesoneracaoICMSToStr(c.motDesICMSST));
}

// Writes the tax withheld earlier, for CST 60 and CSOSN 500. The setting for rejection 938 opens
// the block even when all four amounts are zero, so that the tags are present.
void TNFeXmlWriter::ICMSBlocoRetido(TZOReXmlNode* g, const TICMS& c) {
    const bool forcar = ForcarTagRejeicao938();
    if (!(Positivo(c.vBCSTRet) || Positivo(c.pST) || Positivo(c.vICMSSubstituto) || Positivo(c.vICMSSTRet) ||
          forcar))
        return;
    ICMSCampo(g, tcDe2, "N26", "vBCSTRet", 15, 1, c.vBCSTRet);
    if (Desde(4.00)) {
        ICMSTaxa(g, "N26.1", "pST", 1, c.pST);
        // Unlike its neighbours the substitute's tax is left out at zero unless forced. With
        // vBCSTRet = 100 and the rest zero, version 4.00 writes the base, pST and vICMSSTRet, the
        // last two as zeros, and skips this field.
        ICMSCampo(g, tcDe2, "N26b", "vICMSSubstituto", 15, forcar ? 1 : 0, c.vICMSSubstituto);
    }
    ICMSCampo(g, tcDe2, "N27", "vICMSSTRet", 15, 1, c.vICMSSTRet);
}

void TNFeXmlWriter::ICMSBlocoFCPSTRetido(TZOReXmlNode* g, const TICMS& c, bool grupoST) {
    // This test comes first for both variants, so without any figure nothing is written in either.
    if (!(Positivo(c.vBCFCPSTRet) || Positivo(c.pFCPSTRet) || Positivo(c.vFCPSTRet))) return;
    if (grupoST) {
        // ICMSST: any version, each field only when given, and its own texts.
        ICMSCampo(g, tcDe2, "N27a", "vBCFCPSTRet", 15, 0, c.vBCFCPSTRet, "Valor da Base de Cálculo do FCP");
        ICMSTaxa(g, "N27b", "pFCPSTRet", 0, c.pFCPSTRet,
                 "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
        ICMSCampo(g, tcDe2, "N27c", "vFCPSTRet", 15, 0, c.vFCPSTRet,
                  "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
        return;
    }
    // Outside ICMSST the three fields exist from 4.00 on and appear together, including those at
    // zero.
    if (!Desde(4.00)) return;
    ICMSCampo(g, tcDe2, "N27a", "vBCFCPSTRet", 15, 1, c.vBCFCPSTRet);
    ICMSTaxa(g, "N27b", "pFCPSTRet", 1, c.pFCPSTRet);
    ICMSCampo(g, tcDe2, "N27d", "vFCPSTRet", 15, 1, c.vFCPSTRet);
}

// Writes the effective base, rate and value. Version 4.00 is required except in ICMSST, the one
// caller that passes qualquerVersao as true.
void TNFeXmlWriter::ICMSBlocoEfetivo(TZOReXmlNode* g, const TICMS& c, bool qualquerVersao) {
    if (!qualquerVersao && !Desde(4.00)) return;
    // The setting for rejection 906 opens the block with four zeros for a final consumer. In other
    // cases at least one figure is needed, and the rest are then written too.
    if (!(Positivo(c.pRedBCEfet) || Positivo(c.vBCEfet) || Positivo(c.pICMSEfet) || Positivo(c.vICMSEfet) ||
          ForcarTagRejeicao906()))
        return;
    ICMSTaxa(g, "N34", "pRedBCEfet", 1, c.pRedBCEfet);
    ICMSCampo(g, tcDe2, "N35", "vBCEfet", 15, 1, c.vBCEfet);
    ICMSTaxa(g, "N36", "pICMSEfet", 1, c.pICMSEfet);
    ICMSCampo(g, tcDe2, "N37", "vICMSEfet", 15, 1, c.vICMSEfet);
}

// ---- Normal regime -------------------------------------------------------------------------------

void TNFeXmlWriter::GerarICMSNormal(TZOReXmlNode* g, const TICMS& c) {
    // The occurrence is a parameter because ICMS51 makes this field optional outside certain
    // states; the other groups ask for it with 1.
    const auto modBC = [&](int ocorrencias) {
        ICMSTexto(g, "N13", "modBC", 1, 1, ocorrencias, DeterminacaoBaseIcmsToStr(c.modBC));
    };
    const auto operacaoPropria = [&] {
        ICMSTaxa(g, "N16", "pICMS", 1, c.pICMS);
        ICMSCampo(g, tcDe2, "N17", "vICMS", 15, 1, c.vICMS);
    };
    // The sharing of ICMSPart shows as soon as its fields are given, also in ICMS10 and ICMS90.
    const bool partilha = !c.UFST.isEmpty() || !c.pBCOp.IsZero() || c.CST == cstPart10 || c.CST == cstPart90;
    // Shared by the 10 and 90 branches; the other CSTs ignore these fields even when filled in.
    // Both are required once the sharing applies, with the percentage before the state.
    const auto camposPartilha = [&] {
        ICMSTaxa(g, "N25", "pBCOp", 1, c.pBCOp);
        ICMSTexto(g, "N24", "UFST", 2, 2, 1, c.UFST);
    };

    switch (c.CST) {
        case cst00:
            modBC(1);
            ICMSCampo(g, tcDe2, "N15", "vBC", 15, 1, c.vBC);
            operacaoPropria();
            // ICMS00 has no separate FCP base field, hence the false.
            ICMSBlocoFCP(g, c, false, 1);
            break;
        // The plain code and its sharing variant take the same path. The group names differ,
        // ICMS10 and ICMSPart, and the variant has partilha true in any case.
        case cst10:
        case cstPart10:
            modBC(1);
            ICMSCampo(g, tcDe2, "N15", "vBC", 15, 1, c.vBC);
            // A reduced base is allowed here only together with the sharing fields. For a plain
            // CST 10 without them, a pRedBC that was filled in is not written.
            if (partilha) ICMSCampo(g, tcDe2, "N14", "pRedBC", 5, 0, c.pRedBC);
            operacaoPropria();
            ICMSBlocoFCP(g, c, true, 1);
            ICMSBlocoST(g, c, false);
            ICMSBlocoFCPST(g, c, 1);
            if (partilha) camposPartilha();
            ICMSBlocoSTDesonerado(g, c);
            break;
        case cst20:
            modBC(1);
            // The reduction is what defines this code, so it goes with occurrence 1 and before the
            // base.
            ICMSTaxa(g, "N14", "pRedBC", 1, c.pRedBC);
            ICMSCampo(g, tcDe2, "N15", "vBC", 15, 1, c.vBC);
            operacaoPropria();
            ICMSBlocoFCP(g, c, true, 1);
            ICMSBlocoDesoneracao(g, c, 3.10);
            break;
        // There is no own operation to report, so the group goes straight from the CST to the
        // substitution fields.
        case cst30:
            ICMSBlocoST(g, c, false);
            ICMSBlocoFCPST(g, c, 1);
            ICMSBlocoDesoneracao(g, c, 3.10);
            break;
        case cst40:
        case cst41:
        case cst50:
            // The exemption changed form with version 3.10. From then on the value has its own
            // tag, and without a value the group holds just origin and CST. The ids differ from
            // those of ICMSBlocoDesoneracao, which is why that block is not used here.
            if (Desde(3.10)) {
                if (Positivo(c.vICMSDeson)) {
                    ICMSCampo(g, tcDe2, "N13a", "vICMSDeson", 15, 1, c.vICMSDeson);
                    ICMSTexto(g, "N13b", "motDesICMS", 1, 2, 1, MotivoDesoneracaoICMSToStr(c.motDesICMS));
                    if (Desde(4.00))
                        ICMSTexto(g, "N13c", "indDeduzDeson", 1, 1, 0, IndicadorExToCodigo(c.indDeduzDeson));
                }
            } else {
                // In older layouts vICMS itself carries the exempted amount. The reason may have
                // one digit only, against two in the later layout.
                ICMSCampo(g, tcDe2, "N17", "vICMS", 15, 0, c.vICMS);
                if (Positivo(c.vICMS))
                    ICMSTexto(g, "N28", "motDesICMS", 1, 1, 0, MotivoDesoneracaoICMSToStr(c.motDesICMS));
            }
            break;
        case cst51: {
            // Rio de Janeiro, São Paulo and Paraná require the deferral fields.
            const int cUF = FNFe.Ide.cUF;
            // The result is the occurrence passed to the fields below: 1 writes them even at zero,
            // 0 only with a value. For cUF 35 a pDif of zero is still written, for cUF 31 it is
            // left out.
            const int r = cUF == 33 || cUF == 35 || cUF == 41 ? 1 : 0;
            // With no modality chosen there is no code to write, so the field is skipped even in
            // the states that require the others.
            if (c.modBC != dbiNenhum) modBC(r);
            ICMSTaxa(g, "N14", "pRedBC", r, c.pRedBC);
            // Optional in every state, so it does not follow r. A code that is given must have 8
            // to 10 characters.
            ICMSTexto(g, "N14a", "cBenefRBC", 8, 10, 0, c.cBenefRBC);
            ICMSCampo(g, tcDe2, "N15", "vBC", 15, r, c.vBC);
            ICMSTaxa(g, "N16", "pICMS", r, c.pICMS);
            ICMSCampo(g, tcDe2, "N16a", "vICMSOp", 15, r, c.vICMSOp);
            ICMSTaxa(g, "N16b", "pDif", r, c.pDif);
            ICMSCampo(g, tcDe2, "N16c", "vICMSDif", 15, r, c.vICMSDif);
            ICMSCampo(g, tcDe2, "N17", "vICMS", 15, r, c.vICMS);
            ICMSBlocoFCP(g, c, true, 1);
            // The FCP deferral is tested apart from the FCP block above, so either can appear
            // without the other. Percentage and deferred value go together, while the effective
            // value is left out when it is zero.
            if (Desde(4.00) && (Positivo(c.pFCPDif) || Positivo(c.vFCPDif) || Positivo(c.vFCPEfet))) {
                ICMSTaxa(g, "N17d", "pFCPDif", 1, c.pFCPDif);
                ICMSCampo(g, tcDe2, "N17e", "vFCPDif", 15, 1, c.vFCPDif);
                ICMSCampo(g, tcDe2, "N17f", "vFCPEfet", 15, 0, c.vFCPEfet);
            }
            break;
        }
        case cst60:
            // Before version 2.00 the withheld tax used the ordinary substitution tags, without
            // any condition. The break below leaves the switch, so no later block can add fields
            // unknown to that layout.
            if (!Desde(2.00)) {
                ICMSCampo(g, tcDe2, "N21", "vBCST", 15, 1, c.vBCST);
                ICMSCampo(g, tcDe2, "N23", "vICMSST", 15, 1, c.vICMSST);
                break;
            }
            // Each of the three blocks tests its own fields. An item with no withheld or effective
            // figures, and no forcing setting active, ends up with origin and CST only.
            ICMSBlocoRetido(g, c);
            ICMSBlocoFCPSTRetido(g, c, false);
            ICMSBlocoEfetivo(g, c, false);
            break;
        // Joins the reduced own operation of ICMS20 with the substitution of ICMS10. The exemption
        // is accepted from 3.00 here, earlier than in the other groups.
        case cst70:
            modBC(1);
            ICMSTaxa(g, "N14", "pRedBC", 1, c.pRedBC);
            ICMSCampo(g, tcDe2, "N15", "vBC", 15, 1, c.vBC);
            operacaoPropria();
            ICMSBlocoFCP(g, c, true, 1);
            ICMSBlocoST(g, c, false);
            ICMSBlocoFCPST(g, c, 1);
            ICMSBlocoDesoneracao(g, c, 3.00);
            ICMSBlocoSTDesonerado(g, c);
            break;
        case cst90:
        case cstPart90: {
            // ICMSPart has no FCP or exemption fields, so each of those blocks is limited to the
            // plain code 90.
            const bool so90 = c.CST == cst90;
            ICMSBlocoOperacaoPropria(g, c);
            // Occurrence 0: in this group each FCP field appears on its own, only when it has a
            // value.
            if (so90) ICMSBlocoFCP(g, c, true, 0);
            // Any of base, value or rate opens the substitution; the margin or the reduction alone
            // does not. The true selects two decimals for pMVAST.
            if (Positivo(c.vBCST) || Positivo(c.vICMSST) || Positivo(c.pICMSST)) ICMSBlocoST(g, c, true);
            if (so90) {
                ICMSBlocoFCPST(g, c, 0);
                ICMSBlocoDesoneracao(g, c, 3.10);
            }
            // The sharing fields come after the exemption and before the exempted substitution, so
            // this call cannot be moved next to the own operation.
            if (partilha) camposPartilha();
            if (so90) ICMSBlocoSTDesonerado(g, c);
            break;
        }
        case cstRep41:
        case cstRep60: {
            // The setting is read directly because ICMSBlocoRetido is not used here: in ICMSST the
            // withheld base and value are mandatory, with no opening test.
            const bool forcar938 = ForcarTagRejeicao938();
            ICMSCampo(g, tcDe2, "N26", "vBCSTRet", 15, 1, c.vBCSTRet, "BC do ICMS ST retido");
            if (Desde(4.00)) {
                // Optional unless forced, whereas ICMSBlocoRetido always writes pST once it is
                // open.
                ICMSTaxa(g, "N26a", "pST", forcar938 ? 1 : 0, c.pST);
                ICMSCampo(g, tcDe2, "N26b", "vICMSSubstituto", 15, forcar938 ? 1 : 0, c.vICMSSubstituto);
            }
            ICMSCampo(g, tcDe2, "N27", "vICMSSTRet", 15, 1, c.vICMSSTRet);
            ICMSBlocoFCPSTRetido(g, c, true);
            // The amounts due to the destination state are mandatory and stand between the
            // withheld FCP and the effective block.
            ICMSCampo(g, tcDe2, "N31", "vBCSTDest", 15, 1, c.vBCSTDest);
            ICMSCampo(g, tcDe2, "N32", "vICMSSTDest", 15, 1, c.vICMSSTDest);
            ICMSBlocoEfetivo(g, c, true);
            break;
        }
        default:
            break;  // orig and CST only
    }
}

// ---- Single-phase fuel ---------------------------------------------------------------------------

void TNFeXmlWriter::GerarICMSMono(TZOReXmlNode* g, const TICMS& c) {
    // The own quantity, rate and value, shared by CST 02 and 15, which both require all three.
    // Quantity and rate carry four decimals, the value two.
    const auto proprio = [&] {
        ICMSCampo(g, tcDe4, "N15", "qBCMono", 15, 1, c.qBCMono);
        ICMSCampo(g, tcDe4, "N15", "adRemICMS", 5, 1, c.adRemICMS);
        ICMSCampo(g, tcDe2, "N17", "vICMSMono", 15, 1, c.vICMSMono);
    };
    switch (c.CST) {
        case cst02:
            proprio();
            break;
        case cst15:
            proprio();
            ICMSCampo(g, tcDe4, "N15", "qBCMonoReten", 15, 1, c.qBCMonoReten);
            ICMSCampo(g, tcDe4, "N15", "adRemICMSReten", 5, 1, c.adRemICMSReten);
            ICMSCampo(g, tcDe2, "N17", "vICMSMonoReten", 15, 1, c.vICMSMonoReten);
            // A reduction makes sense only with an own quantity. When there is one, both
            // percentage and reason are written, even if the percentage is zero.
            if (!c.qBCMono.IsZero()) {
                ICMSCampo(g, tcDe2, "N15", "pRedAdRem", 5, 1, c.pRedAdRem);
                ICMSTexto(g, "N33b", "motRedAdRem", 1, 1, 1, MotRedAdRemToStr(c.motRedAdRem));
            }
            break;
        // With a deferral only the quantity is mandatory, so proprio, which requires all three
        // fields, cannot be used. Operation, deferred and remaining values appear just when given.
        case cst53:
            ICMSCampo(g, tcDe4, "N15", "qBCMono", 15, 1, c.qBCMono);
            ICMSCampo(g, tcDe4, "N15", "adRemICMS", 5, 0, c.adRemICMS);
            ICMSCampo(g, tcDe2, "N15", "vICMSMonoOp", 15, 0, c.vICMSMonoOp);
            // A whole deferral goes with two places, any other with four.
            FormatoAliq4ou2 = c.pDif == Currency::FromInt(100) ? tcDe2 : tcDe4;
            // 100 goes with two decimals and 33.3333 with four. FormatoAliq4ou2 is not local to
            // this method, so the choice stays in place after the item is done.
            ICMSCampo(g, FormatoAliq4ou2, "N15", "pDif", 5, 0, c.pDif);
            ICMSCampo(g, tcDe2, "N43", "vICMSMonoDif", 15, 0, c.vICMSMonoDif);
            ICMSCampo(g, tcDe2, "N39", "vICMSMono", 15, 0, c.vICMSMono);
            break;
        // The tax was collected earlier, so only the withheld quantity, rate and value are
        // written, all three mandatory.
        case cst61:
            ICMSCampo(g, tcDe4, "N15", "qBCMonoRet", 15, 1, c.qBCMonoRet);
            ICMSCampo(g, tcDe4, "N15", "adRemICMSRet", 5, 1, c.adRemICMSRet);
            ICMSCampo(g, tcDe2, "N17", "vICMSMonoRet", 15, 1, c.vICMSMonoRet);
            break;
        default:
            break;
    }
}

// ---- Simples Nacional ----------------------------------------------------------------------------

void TNFeXmlWriter::GerarICMSSN(TZOReXmlNode* g, const TICMS& c) {
    const TCSOSNIcms csosn = c.CSOSN;
    // For these codes the origin is written only when its code is not empty; for the others it is
    // mandatory.
    const bool semOrigemObrigatoria = csosn == csosn102 || csosn == csosn103 || csosn == csosn300 ||
                                      csosn == csosn400 || csosn == csosn900;
    ICMSTexto(g, "N11", "orig", 1, 1, semOrigemObrigatoria ? 0 : 1, OrigemMercadoriaToCodigo(c.orig));
    ICMSTexto(g, "N12a", "CSOSN", 3, 3, 1, CSOSNIcmsToCodigo(csosn));
    // The credit the buyer may use: rate and value always go as a pair.
    const auto credito = [&] {
        ICMSTaxa(g, "N29", "pCredSN", 1, c.pCredSN);
        ICMSCampo(g, tcDe2, "N30", "vCredICMSSN", 15, 1, c.vCredICMSSN);
    };
    switch (csosn) {
        case csosn101:
            credito();
            break;
        // The credit closes the group, after the substitution and its FCP. Codes 202 and 203 have
        // the same layout without it.
        case csosn201:
            ICMSBlocoST(g, c, false);
            ICMSBlocoFCPST(g, c, 1);
            credito();
            break;
        case csosn202:
        case csosn203:
            ICMSBlocoST(g, c, false);
            ICMSBlocoFCPST(g, c, 1);
            break;
        // Uses the same three blocks as CST 60, but without the branch for versions before 2.00.
        case csosn500:
            ICMSBlocoRetido(g, c);
            ICMSBlocoFCPSTRetido(g, c, false);
            ICMSBlocoEfetivo(g, c, false);
            break;
        case csosn900:
            ICMSBlocoOperacaoPropria(g, c);
            // Narrower than the test of CST 90, since the rate alone does not open the
            // substitution here, and the margin follows the general rate format.
            if (Positivo(c.vBCST) || Positivo(c.vICMSST)) ICMSBlocoST(g, c, false);
            // Not tied to the substitution block above: its own test decides, and all three fields
            // are then written, whereas CST 90 writes just those with a value.
            ICMSBlocoFCPST(g, c, 1);
            // The rate decides. A credit value with a zero rate is not written.
            if (Positivo(c.pCredSN)) credito();
            break;
        default:
            break;  // 102, 103, 300, 400 and the empty code: nothing more
    }
}

}  // namespace zunfo
