// The ICMS element of an item: one table over regime, situation code and layout version
// giving the group and its fields in order for an item with every amount filled, then the
// rules that decide fields of an item with nothing filled (forcing, state, fuel, empty codes).
#include "support_escrita.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// Every amount above zero, so that each block the group can hold shows.
TICMS IcmsCheio() {
    TICMS c;
    // One value serves every field because the table compares names and order, not contents. It
    // only has to differ from zero, as a zero amount leaves its optional block closed.
    const Currency v = C("1.5");
    // The pointers refer to members of the local c, so the loop fills c itself. A new amount in
    // TICMS needs an entry here before its block can show in the table. pBCOp is not listed: a
    // value there adds pBCOp and UFST to ICMS10, as BlocksOpenedByOneField shows, and the ICMS10
    // row expects neither. The ICMSPart rows do expect both, so that group writes them even when
    // they are not filled.
    for (Currency* campo :
         {&c.pRedBC, &c.vBC, &c.pICMS, &c.vICMS, &c.pMVAST, &c.pRedBCST, &c.vBCST, &c.pICMSST, &c.vICMSST,
          &c.vBCSTRet, &c.vICMSSTRet, &c.pCredSN, &c.vCredICMSSN, &c.vBCSTDest, &c.vICMSSTDest, &c.vICMSDeson,
          &c.vICMSOp, &c.pDif, &c.vICMSDif, &c.vBCFCP, &c.pFCP, &c.vFCP, &c.vBCFCPST, &c.pFCPST, &c.vFCPST,
          &c.vBCFCPSTRet, &c.pFCPSTRet, &c.vFCPSTRet, &c.pST, &c.pRedBCEfet, &c.vBCEfet, &c.pICMSEfet, &c.vICMSEfet,
          &c.vICMSSubstituto, &c.vICMSSTDeson, &c.pFCPDif, &c.vFCPDif, &c.vFCPEfet, &c.adRemICMS, &c.vICMSMono,
          &c.qBCMono, &c.adRemICMSReten, &c.vICMSMonoReten, &c.qBCMonoReten, &c.pRedAdRem, &c.vICMSMonoOp,
          &c.vICMSMonoDif, &c.adRemICMSRet, &c.vICMSMonoRet, &c.qBCMonoRet})
        *campo = v;
    // The loop reaches amounts only, so the enumerations and the benefit code are given one by
    // one.
    c.orig = oeNacional;
    c.modBC = dbiValorOperacao;
    c.modBCST = dbisMargemValorAgregado;
    c.motDesICMS = mdiOutros;
    c.motDesICMSST = mdiOutros;
    // With tieSim the 4.00 rows end their desoneration block in indDeduzDeson. Left at its
    // default, the field stays out, which is what the ICMS40 case of BlocksOpenedByOneField
    // expects.
    c.indDeduzDeson = tieSim;
    // In the table this code shows in the ICMS51 row only, between pRedBC and vBC.
    c.cBenefRBC = QStringLiteral("SP123456");
    return c;
}

// What Escrever read back: the name of the element under ICMS and the names of its children in
// document order. When there is not exactly one such element, nome holds an error text and filhos
// is empty.
struct Grupo {
    QString nome;
    QStringList filhos;
};

// The item's ICMS element as written.
Grupo Escrever(TpcnCRT crt, TCSTIcms cst, TCSOSNIcms csosn, double versao, const TICMS& base, int cUF = 35) {
    // Each call builds its own note, so no row of a table sees what an earlier one left behind.
    TEscrita e;
    // The standard note comes first and the settings of the case go over it. Filling it later
    // would overwrite them.
    PreencherNFe(e.nfe);
    e.nfe.infNFe.Versao = versao;
    e.nfe.Ide.cUF = cUF;
    e.nfe.Emit.CRT = crt;
    TICMS& icms = e.nfe.Det[0].Imposto.ICMS;
    // The whole struct is copied, including the codes that base carries, so CST and CSOSN have to
    // be set after this line. The caller's base stays unchanged and can serve many rows.
    icms = base;
    icms.CST = cst;
    icms.CSOSN = csosn;
    TXmlConsulta x = e.Consulta();
    const QStringList grupos = x.Filhos("//det[1]/imposto/ICMS");
    // With no group or with several, the names found go into nome, for example "groups:
    // ICMS00,ICMS10". The comparison in the test then fails and shows what was written instead.
    if (grupos.size() != 1) return {QStringLiteral("groups: ") + grupos.join(QLatin1Char(',')), {}};
    // The wildcard is unambiguous here because the check above left exactly one child of ICMS.
    return {grupos[0], x.Filhos("//det[1]/imposto/ICMS/*")};
}

// Splits a list of names at the spaces: "orig CST" gives two entries and an empty text gives an
// empty list. A list that runs over several literals needs a space at each join, since the
// compiler glues them together and "vFCPST" followed by "vICMSSTDeson" would become one name.
// Skipping empty parts makes a doubled space harmless.
QStringList L(const char* nomes) { return QString::fromLatin1(nomes).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace

// The lists are compared in order, so a field that moves fails as surely as one that is missing.
// The order does differ between groups: pRedBC comes before vBC in ICMS20 and after it in ICMS90.
TEST(EscritaICMS, GroupAndFieldsByRegimeCodeAndVersion) {
    // A row gives both codes, whatever the regime, because the regime alone does not settle which
    // one is used. Under Simples Nacional with csosn102, cst00 still gives ICMSSN102, but cst02
    // gives ICMS02; MEI with cst61 likewise gives ICMS61. crtSimplesExcessoReceita follows the CST
    // like the normal regime.
    struct Caso {
        TpcnCRT crt;
        TCSTIcms cst;
        TCSOSNIcms csosn;
        double versao;
        const char* grupo;
        const char* filhos;
    };
    // Several codes can share a group: 40, 41 and 50 are written as ICMS40, and 102, 103, 300 and
    // 400 as ICMSSN102. A code can also change group with the version: cstRep60 gives ICMSST in
    // 4.00 and ICMS60 in 3.10. A code that is empty or has no group of its own, such as cst45,
    // gives the bare name ICMS, or ICMSSN under Simples Nacional.
    const Caso casos[] = {
        // Normal regime, 4.00
        {crtRegimeNormal, cst00, csosnVazio, 4.0, "ICMS00", "orig CST modBC vBC pICMS vICMS pFCP vFCP"},
        {crtRegimeNormal, cst10, csosnVazio, 4.0, "ICMS10",
         "orig CST modBC vBC pICMS vICMS vBCFCP pFCP vFCP modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST "
         "vFCPST vICMSSTDeson motDesICMSST"},
        {crtRegimeNormal, cstPart10, csosnVazio, 4.0, "ICMSPart",
         "orig CST modBC vBC pRedBC pICMS vICMS vBCFCP pFCP vFCP modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST "
         "pFCPST vFCPST pBCOp UFST vICMSSTDeson motDesICMSST"},
        {crtRegimeNormal, cst20, csosnVazio, 4.0, "ICMS20",
         "orig CST modBC pRedBC vBC pICMS vICMS vBCFCP pFCP vFCP vICMSDeson motDesICMS indDeduzDeson"},
        {crtRegimeNormal, cst30, csosnVazio, 4.0, "ICMS30",
         "orig CST modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST vICMSDeson motDesICMS "
         "indDeduzDeson"},
        {crtRegimeNormal, cst40, csosnVazio, 4.0, "ICMS40", "orig CST vICMSDeson motDesICMS indDeduzDeson"},
        {crtRegimeNormal, cst41, csosnVazio, 4.0, "ICMS40", "orig CST vICMSDeson motDesICMS indDeduzDeson"},
        {crtRegimeNormal, cst50, csosnVazio, 4.0, "ICMS40", "orig CST vICMSDeson motDesICMS indDeduzDeson"},
        {crtRegimeNormal, cst51, csosnVazio, 4.0, "ICMS51",
         "orig CST modBC pRedBC cBenefRBC vBC pICMS vICMSOp pDif vICMSDif vICMS vBCFCP pFCP vFCP pFCPDif vFCPDif "
         "vFCPEfet"},
        {crtRegimeNormal, cst60, csosnVazio, 4.0, "ICMS60",
         "orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet pRedBCEfet vBCEfet "
         "pICMSEfet vICMSEfet"},
        {crtRegimeNormal, cst70, csosnVazio, 4.0, "ICMS70",
         "orig CST modBC pRedBC vBC pICMS vICMS vBCFCP pFCP vFCP modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST "
         "pFCPST vFCPST vICMSDeson motDesICMS indDeduzDeson vICMSSTDeson motDesICMSST"},
        {crtRegimeNormal, cst80, csosnVazio, 4.0, "ICMS80", "orig CST"},
        {crtRegimeNormal, cst81, csosnVazio, 4.0, "ICMS81", "orig CST"},
        {crtRegimeNormal, cst90, csosnVazio, 4.0, "ICMS90",
         "orig CST modBC vBC pRedBC pICMS vICMS vBCFCP pFCP vFCP modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST "
         "pFCPST vFCPST vICMSDeson motDesICMS indDeduzDeson vICMSSTDeson motDesICMSST"},
        {crtRegimeNormal, cstPart90, csosnVazio, 4.0, "ICMSPart",
         "orig CST modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST pBCOp UFST"},
        {crtRegimeNormal, cstRep41, csosnVazio, 4.0, "ICMSST",
         "orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet vBCSTDest vICMSSTDest "
         "pRedBCEfet vBCEfet pICMSEfet vICMSEfet"},
        {crtRegimeNormal, cstRep60, csosnVazio, 4.0, "ICMSST",
         "orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet vBCSTDest vICMSSTDest "
         "pRedBCEfet vBCEfet pICMSEfet vICMSEfet"},
        {crtRegimeNormal, cst02, csosnVazio, 4.0, "ICMS02", "orig CST qBCMono adRemICMS vICMSMono"},
        {crtRegimeNormal, cst15, csosnVazio, 4.0, "ICMS15",
         "orig CST qBCMono adRemICMS vICMSMono qBCMonoReten adRemICMSReten vICMSMonoReten pRedAdRem motRedAdRem"},
        {crtRegimeNormal, cst53, csosnVazio, 4.0, "ICMS53", "orig CST qBCMono adRemICMS vICMSMonoOp pDif vICMSMonoDif vICMSMono"},
        {crtRegimeNormal, cst61, csosnVazio, 4.0, "ICMS61", "orig CST qBCMonoRet adRemICMSRet vICMSMonoRet"},
        {crtRegimeNormal, cstVazio, csosnVazio, 4.0, "ICMS", "orig CST"},
        {crtRegimeNormal, cst45, csosnVazio, 4.0, "ICMS", "orig CST"},
        {crtSimplesExcessoReceita, cst00, csosn102, 4.0, "ICMS00", "orig CST modBC vBC pICMS vICMS pFCP vFCP"},
        // Normal regime, older layouts
        {crtRegimeNormal, cstRep60, csosnVazio, 3.10, "ICMS60",
         "orig CST vBCSTRet vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet vBCSTDest vICMSSTDest pRedBCEfet vBCEfet "
         "pICMSEfet vICMSEfet"},
        {crtRegimeNormal, cst00, csosnVazio, 3.10, "ICMS00", "orig CST modBC vBC pICMS vICMS"},
        {crtRegimeNormal, cst20, csosnVazio, 3.10, "ICMS20", "orig CST modBC pRedBC vBC pICMS vICMS vICMSDeson motDesICMS"},
        {crtRegimeNormal, cst20, csosnVazio, 3.00, "ICMS20", "orig CST modBC pRedBC vBC pICMS vICMS"},
        {crtRegimeNormal, cst70, csosnVazio, 3.00, "ICMS70",
         "orig CST modBC pRedBC vBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vICMSDeson motDesICMS"},
        {crtRegimeNormal, cst40, csosnVazio, 3.00, "ICMS40", "orig CST vICMS motDesICMS"},
        {crtRegimeNormal, cst60, csosnVazio, 3.10, "ICMS60", "orig CST vBCSTRet vICMSSTRet"},
        {crtRegimeNormal, cst60, csosnVazio, 1.10, "ICMS60", "orig CST vBCST vICMSST"},
        // Simples Nacional and MEI, 4.00
        {crtSimplesNacional, cstVazio, csosn101, 4.0, "ICMSSN101", "orig CSOSN pCredSN vCredICMSSN"},
        {crtSimplesNacional, cstVazio, csosn102, 4.0, "ICMSSN102", "orig CSOSN"},
        {crtSimplesNacional, cstVazio, csosn103, 4.0, "ICMSSN102", "orig CSOSN"},
        {crtSimplesNacional, cstVazio, csosn300, 4.0, "ICMSSN102", "orig CSOSN"},
        {crtSimplesNacional, cstVazio, csosn400, 4.0, "ICMSSN102", "orig CSOSN"},
        {crtSimplesNacional, cstVazio, csosn201, 4.0, "ICMSSN201",
         "orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST pCredSN vCredICMSSN"},
        {crtSimplesNacional, cstVazio, csosn202, 4.0, "ICMSSN202",
         "orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST"},
        {crtSimplesNacional, cstVazio, csosn203, 4.0, "ICMSSN202",
         "orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST"},
        {crtSimplesNacional, cstVazio, csosn500, 4.0, "ICMSSN500",
         "orig CSOSN vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet pRedBCEfet vBCEfet "
         "pICMSEfet vICMSEfet"},
        {crtSimplesNacional, cstVazio, csosn900, 4.0, "ICMSSN900",
         "orig CSOSN modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST "
         "pCredSN vCredICMSSN"},
        {crtSimplesNacional, cstVazio, csosnVazio, 4.0, "ICMSSN", "orig CSOSN"},
        {crtMEI, cstVazio, csosn102, 4.0, "ICMSSN102", "orig CSOSN"},
        {crtMEI, cst61, csosn102, 4.0, "ICMS61", "orig CST qBCMonoRet adRemICMSRet vICMSMonoRet"},
        {crtSimplesNacional, cst02, csosn102, 4.0, "ICMS02", "orig CST qBCMono adRemICMS vICMSMono"},
        {crtSimplesNacional, cst00, csosn102, 4.0, "ICMSSN102", "orig CSOSN"},
        // Simples Nacional, older layouts
        {crtSimplesNacional, cstVazio, csosn201, 3.10, "ICMSSN201",
         "orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST pCredSN vCredICMSSN"},
        {crtSimplesNacional, cstVazio, csosn500, 3.10, "ICMSSN500", "orig CSOSN vBCSTRet vICMSSTRet"},
    };
    // One filled item feeds the whole table, so the differences between rows come from the regime,
    // the codes and the version alone.
    const TICMS cheio = IcmsCheio();
    for (const Caso& c : casos) {
        const Grupo g = Escrever(c.crt, c.cst, c.csosn, c.versao, cheio);
        // The three texts go in through one arg call and the version through a second, since the
        // form with several arguments takes strings only. The number is printed in its short form,
        // so 4.0 reads "4" and 3.10 reads "3.1".
        const std::string caso = QStringLiteral("CRT %1, CST %2, CSOSN %3, version %4")
                                     .arg(CRTToStr(c.crt), CSTIcmsToCodigo(c.cst), CSOSNIcmsToCodigo(c.csosn))
                                     .arg(c.versao)
                                     .toStdString();
        // Both checks are EXPECT, so a wrong group still reports its fields and the remaining rows
        // still run.
        EXPECT_EQ(g.nome, QString::fromLatin1(c.grupo)) << caso;
        EXPECT_EQ(g.filhos, L(c.filhos)) << caso;
    }
}

// The two options act apart. The one for 938 opens the retained fields, vBCSTRet to vICMSSTRet;
// the one for 906 opens the effective fields, pRedBCEfet to vICMSEfet, and needs a final consumer
// as well.
TEST(EscritaICMS, RejectionsAreForcedByEnvironmentAndFinalConsumer) {
    struct Caso {
        TForcarGeracaoTag opcao938, opcao906;
        TZOReTipoAmbiente ambiente;
        TpcnConsumidorFinal final;
        const char* filhos;
    };
    const char* ambos = "orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet pRedBCEfet vBCEfet pICMSEfet vICMSEfet";
    const char* retido = "orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet";
    // With both options on fgtSempre, cfConsumidorFinal gives the two blocks and cfNao gives the
    // retained one only. The options limited to one environment open nothing in the other:
    // fgtSomenteProducao under taHomologacao leaves just orig and CST. The last two rows turn on
    // one option at a time, to show that neither brings in the other's block.
    const Caso casos[] = {
        {fgtNunca, fgtNunca, taProducao, cfConsumidorFinal, "orig CST"},
        {fgtSempre, fgtSempre, taProducao, cfConsumidorFinal, ambos},
        {fgtSempre, fgtSempre, taProducao, cfNao, retido},
        {fgtSomenteProducao, fgtSomenteProducao, taProducao, cfConsumidorFinal, ambos},
        {fgtSomenteProducao, fgtSomenteProducao, taHomologacao, cfConsumidorFinal, "orig CST"},
        {fgtSomenteHomologacao, fgtNunca, taHomologacao, cfConsumidorFinal, retido},
        {fgtNunca, fgtSomenteHomologacao, taHomologacao, cfConsumidorFinal, "orig CST pRedBCEfet vBCEfet pICMSEfet vICMSEfet"},
    };
    for (const Caso& c : casos) {
        // The options belong to the writer, which Escrever keeps to itself, so this test builds
        // its own note. A new one per row also keeps options from carrying over.
        TEscrita e;
        PreencherNFe(e.nfe);
        e.escritor.Opcoes().ForcarGerarTagRejeicao938 = c.opcao938;
        e.escritor.Opcoes().ForcarGerarTagRejeicao906 = c.opcao906;
        e.nfe.Ide.tpAmb = c.ambiente;
        e.nfe.Ide.indFinal = c.final;
        // The item is emptied before it gets its code. Any field beyond orig and CST is then there
        // because of an option, not because of a value from the standard note.
        e.nfe.Det[0].Imposto.ICMS = TICMS();
        e.nfe.Det[0].Imposto.ICMS.CST = cst60;
        TXmlConsulta x = e.Consulta();
        EXPECT_EQ(x.Filhos("//ICMS60"), L(c.filhos))
            << static_cast<int>(c.opcao938) << static_cast<int>(c.opcao906) << static_cast<int>(c.ambiente);
        // Only the rows with the retained block have pST. A forced field is written as zero with
        // the places of its kind: two for the amount, four for the rate.
        if (x.Existe("//ICMS60/pST")) {
            EXPECT_EQ(x.Texto("//ICMS60/vBCSTRet"), QStringLiteral("0.00"));
            EXPECT_EQ(x.Texto("//ICMS60/pST"), QStringLiteral("0.0000"));
        }
    }
}

// States go by their IBGE codes: 35 is São Paulo and 43 is Rio Grande do Sul, which is outside the
// requirement. The same empty item gives the whole chain from pRedBC to vICMS in the first and
// nothing past modBC in the second.
TEST(EscritaICMS, DeferralIsRequiredInRioSaoPauloAndParana) {
    TICMS vazio;
    // A base mode is set so that modBC shows even where the deferral fields do not.
    vazio.modBC = dbiValorOperacao;
    EXPECT_EQ(Escrever(crtRegimeNormal, cst51, csosnVazio, 4.0, vazio, 35).filhos,
              L("orig CST modBC pRedBC vBC pICMS vICMSOp pDif vICMSDif vICMS"));
    EXPECT_EQ(Escrever(crtRegimeNormal, cst51, csosnVazio, 4.0, vazio, 43).filhos, L("orig CST modBC"));
    // Without a base mode, modBC goes too. The benefit code is then written alone, so it depends
    // neither on the mode nor on the amounts of the reduction.
    vazio.modBC = dbiNenhum;
    vazio.cBenefRBC = QStringLiteral("RS123456");
    EXPECT_EQ(Escrever(crtRegimeNormal, cst51, csosnVazio, 4.0, vazio, 43).filhos, L("orig CST cBenefRBC"));
}

// Each case fills a single amount and looks at which neighbours come with it as zeros. The same
// field can behave differently in two groups: a pICMSST of 18 opens the ST block of ICMS90 but
// leaves ICMSSN900 with orig and CSOSN.
TEST(EscritaICMS, BlocksOpenedByOneField) {
    struct Caso {
        const char* nome;
        TpcnCRT crt;
        TCSTIcms cst;
        TCSOSNIcms csosn;
        // A pointer to member lets each row name the field it fills, so one loop serves amounts
        // that belong to different blocks.
        Currency TICMS::*campo;
        const char* valor;
        const char* filhos;
    };
    // Opening a block does not bring all its fields. The ST block of ICMS90 comes without pMVAST
    // and pRedBCST, which stay optional at zero, and a vFCP of 1 in ICMS00 brings pFCP along.
    const Caso casos[] = {
        {"ST of ICMS90 by its rate alone", crtRegimeNormal, cst90, csosnVazio, &TICMS::pICMSST, "18",
         "orig CST modBCST vBCST pICMSST vICMSST"},
        {"not in ICMSSN900", crtSimplesNacional, cstVazio, csosn900, &TICMS::pICMSST, "18", "orig CSOSN"},
        {"sharing in ICMS10", crtRegimeNormal, cst10, csosnVazio, &TICMS::pBCOp, "50",
         "orig CST modBC vBC pICMS vICMS modBCST vBCST pICMSST vICMSST pBCOp UFST"},
        {"the reduction reason of ICMS15", crtRegimeNormal, cst15, csosnVazio, &TICMS::qBCMono, "10",
         "orig CST qBCMono adRemICMS vICMSMono qBCMonoReten adRemICMSReten vICMSMonoReten pRedAdRem motRedAdRem"},
        {"FCP of ICMS00 by its value", crtRegimeNormal, cst00, csosnVazio, &TICMS::vFCP, "1",
         "orig CST modBC vBC pICMS vICMS pFCP vFCP"},
        {"desoneration of ICMS40", crtRegimeNormal, cst40, csosnVazio, &TICMS::vICMSDeson, "12.34",
         "orig CST vICMSDeson motDesICMS"},
    };
    for (const Caso& c : casos) {
        TICMS icms;
        // The item is new in each pass, so this is its only amount that is filled.
        icms.*(c.campo) = C(c.valor);
        const Grupo g = Escrever(c.crt, c.cst, c.csosn, 4.0, icms);
        EXPECT_EQ(g.filhos, L(c.filhos)) << c.nome;
    }
}

TEST(EscritaICMS, FieldValuesAndTheirAlerts) {
    TEscrita e;
    PreencherNFe(e.nfe);
    // The reference stays on the first item for the whole test. Later steps assign a new TICMS
    // through it, which clears the item in place, and each Consulta writes the note as it then
    // stands.
    TICMS& icms = e.nfe.Det[0].Imposto.ICMS;
    icms = TICMS();
    icms.CST = cst53;
    icms.qBCMono = C("10");
    // Exactly 100 is written with two places, while other percentages of this field get four.
    icms.pDif = C("100");
    EXPECT_EQ(e.Consulta().Texto("//ICMS53/pDif"), QStringLiteral("100.00"));
    icms.pDif = C("12.5");
    EXPECT_EQ(e.Consulta().Texto("//ICMS53/pDif"), QStringLiteral("12.5000"));
    // The alert does not hold the value back: 12.5000 has been written all the same. An alert is
    // one text of four parts divided by bars, namely field id, name, message and description, and
    // contains wants the whole text to match.
    EXPECT_TRUE(e.escritor.ListaDeAlertas.contains(
        U("N15|pDif|Tamanho maior que o máximo permitido [12.5]|Percentual do diferimento")))
        << e.escritor.ListaDeAlertas.join('\n').toStdString();

    // pRedAdRem and its reason are not set here. They still appear, the rate as zero and the
    // reason with its default value.
    icms = TICMS();
    icms.CST = cst15;
    icms.qBCMono = C("10");
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Texto("//ICMS15/pRedAdRem"), QStringLiteral("0.00"));
    EXPECT_EQ(x.Texto("//ICMS15/motRedAdRem"), QStringLiteral("1"));

    icms = TICMS();
    // An item with no code still gets a group, whose name is the bare prefix. That is why the path
    // has ICMS twice.
    icms.CST = cstVazio;
    EXPECT_EQ(e.Consulta().Texto("//ICMS/ICMS/CST"), QStringLiteral(""));
    EXPECT_TRUE(e.escritor.ListaDeAlertas.contains(U("N12|CST|Nenhum valor informado|Código da situação tributária")));

    icms = TICMS();
    icms.CST = cst00;
    icms.pICMS = C("18");
    EXPECT_EQ(e.Consulta().Texto("//ICMS00/pICMS"), QStringLiteral("18.0000"));
    // Only the version changes between the two checks, so the same 18 shows the layouts' different
    // places: four in 4.00 and two in 3.00.
    e.nfe.infNFe.Versao = 3.00;
    EXPECT_EQ(e.Consulta().Texto("//ICMS00/pICMS"), QStringLiteral("18.00"));
}

// Of the three groups tried here, only ICMSSN102 drops the empty origin. ICMSSN101 and ICMS40
// write the element regardless.
TEST(EscritaICMS, AnEmptyOriginIsLeftOutOnlyWhereOptional) {
    TICMS icms;
    icms.orig = oeVazio;
    EXPECT_EQ(Escrever(crtSimplesNacional, cstVazio, csosn102, 4.0, icms).filhos, L("CSOSN"));
    EXPECT_EQ(Escrever(crtSimplesNacional, cstVazio, csosn101, 4.0, icms).filhos, L("orig CSOSN pCredSN vCredICMSSN"));
    EXPECT_EQ(Escrever(crtRegimeNormal, cst41, csosnVazio, 4.0, icms).filhos, L("orig CST"));
}

// The schema asks for pST whenever the retained group is written: a CSOSN 500 item with
// retained ST and no rate carries pST 0 (the authority refuses the document otherwise).
TEST(EscritaICMS, RetainedGroupOfCSOSN500AlwaysCarriesPST) {
    TEscrita e;
    PreencherNFCe(e.nfe);
    TICMS& c = e.nfe.Det[0].Imposto.ICMS;
    c = TICMS();
    c.orig = oeNacional;
    c.CSOSN = csosn500;
    // Only the base and the tax are filled. pST keeps its default, so its presence below comes
    // from the group being open and not from a rate.
    c.vBCSTRet = C("50");
    c.vICMSSTRet = C("9");
    // The text is generated once, so the field checks and both schema checks look at the same
    // document.
    const QString xml = e.Gerar();
    const TXmlConsulta x(xml);
    // vICMSSubstituto is zero too but stays out, unlike in the forced group of ICMS60, where it is
    // written as zero.
    EXPECT_EQ(x.Filhos("//ICMSSN500"), L("orig CSOSN vBCSTRet pST vICMSSTRet"));
    EXPECT_EQ(x.Texto("//ICMSSN500/pST"), QStringLiteral("0.0000"));
    // ErrosDeSchema gives an empty text when the document is valid; otherwise the failed
    // comparison prints the errors. The document has to pass the 4.00 schema of both sets.
    EXPECT_EQ(ErrosDeSchema(xml, SchemasDoPrograma(), "nfe_v4.00.xsd"), QString());
    EXPECT_EQ(ErrosDeSchema(xml, SchemasAnteriores(), "nfe_v4.00.xsd"), QString());
}
