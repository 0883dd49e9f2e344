// What the group readers fill, where they differ from the writer: defaults of absent groups,
// codes outside their tables, repeated elements, the ICMS sub-groups and the older layouts.
#include "support_leitura.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// Generates the text anew for each call, so the replacements of one case cannot reach the next.
QString NFeEscrita() {
    TEscrita e;
    PreencherNFe(e.nfe);
    return e.Gerar();
}

struct Caso {
    const char* nome;
    // Applied in order, each on the result of the one before. The first text of a pair must match
    // the writer's output character for character, including number formats such as 12.0000.
    std::vector<std::pair<const char*, const char*>> trocas;  // text replacements on the written NF-e
    std::function<void(const TNFe&)> conferir;
};

// Returns void because the ASSERT macros leave the function with a plain return. A fatal failure
// therefore ends this case alone, and the loop in the test goes on with the next.
void Conferir(const Caso& c) {
    SCOPED_TRACE(c.nome);
    QString texto = NFeEscrita();
    for (const auto& [de, para] : c.trocas) {
        // Without this check a search text that no longer matches would leave the document
        // unchanged, and a case that expects a default could pass without testing anything.
        ASSERT_TRUE(texto.contains(QLatin1String(de))) << de;
        texto.replace(QLatin1String(de), U(para));
    }
    TNFe n;
    ASSERT_TRUE(LerDocumento(texto, n));
    c.conferir(n);
}

// The whole recipient group as the writer produces it. One case replaces it with nothing to get a
// document without a recipient, so a change to the fixture's recipient has to be repeated here.
const char* kDest =
    "<dest><CNPJ>19131243000197</CNPJ><xNome>DISTRIBUIDORA DE ALIMENTOS RIO LTDA</xNome><enderDest><xLgr>AVENIDA "
    "PRESIDENTE VARGAS</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>3304557</cMun><xMun>RIO DE JANEIRO</xMun>"
    "<UF>RJ</UF><CEP>20071002</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest><indIEDest>9</indIEDest>"
    "<email>compras@distribuidora.com.br</email></dest>";
// The ordinary ICMS group of the fixture's item, 12% of 189.50 = 22.74. The ICMS cases swap it for
// another group, leaving the rest of the item as it was.
const char* kICMS00 =
    "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>189.50</vBC><pICMS>12.0000</pICMS>"
    "<vICMS>22.74</vICMS></ICMS00></ICMS>";

}  // namespace

TEST(LeituraGrupos, HeaderPartiesAndPaymentsReadWithTheirDefaults) {
    // Some single-line cases fix tolerances that callers depend on. A cNF of 00000000 is stored as
    // -2 rather than 0, so a zero code read from a file stays distinct from a field left at 0. A
    // finNFe of 7, outside its table, becomes fnNormal without an exception. A dhEmi of year 0000
    // leaves dEmi invalid instead of failing the read.
    const Caso casos[] = {
        {"absent recipient", {{kDest, ""}}, [](const TNFe& n) {
             // With the whole group gone, the recipient still has usable values: not a
             // contributor, and country 1058, BRASIL. Code that needs to know whether a recipient
             // was present has to look at CNPJCPF, which stays empty.
             EXPECT_TRUE(n.Dest.CNPJCPF.isEmpty());
             EXPECT_EQ(n.Dest.indIEDest, inNaoContribuinte);
             EXPECT_EQ(n.Dest.EnderDest.cPais, 1058);
             EXPECT_EQ(n.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
         }},
        {"country defaults of the addresses",
         {{"<cPais>1058</cPais><xPais>BRASIL</xPais><fone>1133334444</fone>", "<fone>1133334444</fone>"},
          {"<indIntermed>", "<indIntermed>"},
          {"<det nItem=\"1\">",
           "<retirada><CNPJ>19131243000197</CNPJ><xLgr>RUA A</xLgr><nro>1</nro><xBairro>B</xBairro><cMun>3550308</cMun>"
           "<xMun>SAO PAULO</xMun><UF>SP</UF></retirada><det nItem=\"1\">"}},
         [](const TNFe& n) {
             // The country default depends on the address. The issuer's lost cPais and xPais come
             // back as 1058 and BRASIL, while the pickup place, which was written without them,
             // keeps 0 and an empty name.
             EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
             EXPECT_EQ(n.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
             EXPECT_EQ(n.Retirada.cPais, 0);
             EXPECT_TRUE(n.Retirada.xPais.isEmpty());
             EXPECT_EQ(n.Retirada.CNPJCPF, QString::fromLatin1(kCNPJDestinatario));
         }},
        {"zero numeric code keeps a zero code in the key", {{"<cNF>20240510</cNF>", "<cNF>00000000</cNF>"}},
         [](const TNFe& n) { EXPECT_EQ(n.Ide.cNF, -2); }},
        {"a purpose outside its table", {{"<finNFe>1</finNFe>", "<finNFe>7</finNFe>"}},
         [](const TNFe& n) { EXPECT_EQ(n.Ide.finNFe, fnNormal); }},
        {"debit type", {{"<indIntermed>", "<tpNFDebito>01</tpNFDebito><indIntermed>"}},
         [](const TNFe& n) { EXPECT_EQ(n.Ide.tpNFDebito, tdTransferenciaCreditoCooperativa); }},
        {"referenced documents",
         {{"<verProc>ZUNFO 1.0</verProc>",
           "<verProc>ZUNFO 1.0</verProc><NFref><refNFe>35240511222333000181550010000000411202405108</refNFe></NFref>"
           "<NFref><refECF><mod>2D</mod><nECF>001</nECF><nCOO>000123</nCOO></refECF></NFref>"}},
         [](const TNFe& n) {
             // Each NFref element becomes one entry, in file order, holding one kind of reference.
             // The kind not present keeps its empty value, ECFModRefVazio or an empty refNFe, and
             // that is how the two entries are told apart.
             ASSERT_EQ(n.Ide.NFref.Count(), 2);
             EXPECT_EQ(n.Ide.NFref[0].refNFe, QStringLiteral("35240511222333000181550010000000411202405108"));
             EXPECT_EQ(n.Ide.NFref[0].RefECF.modelo, ECFModRefVazio);
             EXPECT_TRUE(n.Ide.NFref[1].refNFe.isEmpty());
             EXPECT_EQ(n.Ide.NFref[1].RefECF.modelo, ECFModRef2D);
             EXPECT_EQ(n.Ide.NFref[1].RefECF.nCOO, QStringLiteral("000123"));
         }},
        {"three payments with change",
         {{"<pag><detPag><indPag>1</indPag><tPag>15</tPag><vPag>189.50</vPag></detPag></pag>",
           "<pag><detPag><tPag>01</tPag><vPag>100.00</vPag></detPag><detPag><tPag>03</tPag><vPag>50.00</vPag>"
           "<card><tpIntegra>1</tpIntegra><CNPJ>19131243000197</CNPJ><tBand>01</tBand><cAut>A1</cAut></card></detPag>"
           "<detPag><indPag>0</indPag><tPag>17</tPag><vPag>44.50</vPag></detPag><vTroco>5.00</vTroco></pag>"}},
         [](const TNFe& n) {
             // The amounts agree with the invoice: 100.00 + 50.00 + 44.50 = 194.50, less 5.00 of
             // change, gives 189.50. The change belongs to the list as a whole, not to one
             // payment.
             ASSERT_EQ(n.pag.Count(), 3);
             EXPECT_EQ(n.pag.vTroco, C("5"));
             // An absent indPag is kept as ipNenhum, distinct from ipVista, which is what the
             // written code 0 gives in the third payment.
             EXPECT_EQ(n.pag[0].indPag, ipNenhum);
             EXPECT_EQ(n.pag[0].tPag, fpDinheiro);
             EXPECT_EQ(n.pag[1].tBand, bcVisa);
             EXPECT_EQ(n.pag[1].tpIntegra, tiPagIntegrado);
             EXPECT_EQ(n.pag[1].cAut, QStringLiteral("A1"));
             EXPECT_EQ(n.pag[2].indPag, ipVista);
             EXPECT_EQ(n.pag[2].tPag, fpPagamentoInstantaneo);
         }},
        {"layout 3.10 payments as repeated pag",
         {{"versao=\"4.00\"", "versao=\"3.10\""},
          {"<pag><detPag><indPag>1</indPag><tPag>15</tPag><vPag>189.50</vPag></detPag></pag>",
           "<pag><tPag>01</tPag><vPag>89.50</vPag></pag><pag><tPag>04</tPag><vPag>100.00</vPag>"
           "<card><CNPJ>19131243000197</CNPJ><tBand>02</tBand><cAut>B2</cAut></card></pag>"}},
         [](const TNFe& n) {
             // In 3.10 there is no detPag: the pag element itself repeats and each one is a
             // payment, here 89.50 + 100.00 = 189.50. The version attribute selects this path, so
             // the case has to change both the version and the group.
             ASSERT_EQ(n.pag.Count(), 2);
             EXPECT_EQ(n.pag[0].vPag, C("89.50"));
             EXPECT_EQ(n.pag[1].tPag, fpCartaoDebito);
             EXPECT_EQ(n.pag[1].tBand, bcMasterCard);
             // indIntermed belongs to 4.00: read as 3.10 it keeps the field's value.
             EXPECT_EQ(n.Ide.indIntermed, iiSemOperacao);
         }},
        {"billing and instalments in order",
         {{"<pag>",
           "<cobr><fat><nFat>42</nFat><vOrig>189.50</vOrig><vDesc>0.00</vDesc><vLiq>189.50</vLiq></fat>"
           "<dup><nDup>001</nDup><dVenc>2024-06-09</dVenc><vDup>94.75</vDup></dup>"
           "<dup><nDup>002</nDup><dVenc>2024-07-09</dVenc><vDup>60.00</vDup></dup>"
           "<dup><nDup>003</nDup><dVenc>2024-08-08</dVenc><vDup>34.75</vDup></dup></cobr><pag>"}},
         [](const TNFe& n) {
             EXPECT_EQ(n.Cobr.Fat.nFat, QStringLiteral("42"));
             ASSERT_EQ(n.Cobr.Dup.Count(), 3);
             EXPECT_EQ(n.Cobr.Dup[2].nDup, QStringLiteral("003"));
             // A due date has no time in the file and is stored at midnight. The instalments keep
             // file order; 94.75 + 60.00 + 34.75 = 189.50.
             EXPECT_EQ(n.Cobr.Dup[1].dVenc, QDateTime(QDate(2024, 7, 9), QTime(0, 0)));
         }},
        {"volume seals and sugar-cane days",
         {{"<transp><modFrete>0</modFrete></transp>",
           "<transp><modFrete>0</modFrete><vol><qVol>2</qVol><lacres><nLacre>A</nLacre></lacres><lacres><nLacre>B"
           "</nLacre></lacres></vol></transp>"},
          {"</infNFe>",
           "<cana><safra>2024</safra><ref>05/2024</ref><forDia dia=\"5\"><qtde>1.23456</qtde></forDia></cana></infNFe>"}},
         [](const TNFe& n) {
             // The count checks are fatal because the lines after them index into the lists. Each
             // lacres element holds one seal, so two elements give two entries.
             ASSERT_EQ(n.Transp.Vol.Count(), 1);
             ASSERT_EQ(n.Transp.Vol[0].Lacres.Count(), 2);
             EXPECT_EQ(n.Transp.Vol[0].Lacres[1].nLacre, QStringLiteral("B"));
             ASSERT_EQ(n.cana.fordia.Count(), 1);
             // The day comes from the dia attribute of forDia, the quantity from a child element.
             EXPECT_EQ(n.cana.fordia[0].dia, 5);
             // Currency holds four decimals, so the fifth digit is rounded: 1.23456 becomes
             // 1.2346. Writing the document again would give the rounded figure.
             EXPECT_EQ(n.cana.fordia[0].qtde, C("1.2346"));
         }},
        {"older layout dates",
         {{"versao=\"4.00\"", "versao=\"2.00\""},
          {"<dhEmi>2024-05-10T14:03:27-03:00</dhEmi>",
           "<dEmi>2024-05-10</dEmi><dSaiEnt>2024-05-11</dSaiEnt><hSaiEnt>08:15:30</hSaiEnt>"}},
         [](const TNFe& n) {
             // Layout 2.00 has a plain date in dEmi, stored at midnight. The departure is split:
             // the day goes to dSaiEnt and the time to hSaiEnt, so neither field alone gives the
             // full moment.
             EXPECT_EQ(n.Ide.dEmi, QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
             EXPECT_EQ(n.Ide.dSaiEnt.date(), QDate(2024, 5, 11));
             EXPECT_EQ(n.Ide.hSaiEnt.time(), QTime(8, 15, 30));
             // The pag group is still in the text, since the case replaces just the version and
             // the dates. It is left unread for a 2.00 document.
             EXPECT_TRUE(n.pag.IsEmpty());
         }},
        {"a year 0000 is no date", {{"<dhEmi>2024-05-10T14:03:27-03:00</dhEmi>", "<dhEmi>0000-00-00T00:00:00</dhEmi>"}},
         [](const TNFe& n) { EXPECT_FALSE(n.Ide.dEmi.isValid()); }},
    };
    for (const Caso& c : casos) Conferir(c);
}

TEST(LeituraGrupos, ItemsAndTheirTaxGroups) {
    // The single-line ICMS cases show that the group's name takes part in choosing the CST: code
    // 90 inside ICMSPart is cstPart90 and code 41 inside ICMSST is cstRep41, while 60 inside
    // ICMS60 stays cst60. Looking at the CST element alone would lose that difference. An IPI
    // group without a CST gets ipi03 instead of an empty situation.
    const Caso casos[] = {
        {"items numbered by position",
         {{"<det nItem=\"1\">", "<det nItem=\"5\">"},
          {"</det>", "</det><det nItem=\"7\"><prod><cProd>B</cProd><qCom>2.5</qCom><vUnCom>3.3333333333</vUnCom>"
                     "</prod></det><det nItem=\"9\"><prod><cProd>C</cProd></prod></det>"}},
         [](const TNFe& n) {
             // The nItem attributes 5, 7 and 9 are ignored and the items are numbered 1, 2 and 3
             // by position. Code that matches items against the file must not expect the written
             // numbers.
             ASSERT_EQ(n.Det.Count(), 3);
             EXPECT_EQ(n.Det[0].Prod.nItem, 1);
             EXPECT_EQ(n.Det[2].Prod.nItem, 3);
             EXPECT_EQ(n.Det[1].Prod.qCom, C("2.5"));
             // The unit price is a double because it carries ten decimals; a four-decimal Currency
             // would cut it to 3.3333.
             EXPECT_DOUBLE_EQ(n.Det[1].Prod.vUnCom, 3.3333333333);
             EXPECT_EQ(n.Det[2].Prod.indEscala, ieNenhum);
         }},
        {"both ICMS groups present: the later wins",
         {{kICMS00,
           "<ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>10</vBC><pICMS>18</pICMS><vICMS>1.80</vICMS></ICMS00>"
           "<ICMS20><orig>1</orig><CST>20</CST><pRedBC>10.00</pRedBC><vBC>9.00</vBC></ICMS20></ICMS>"}},
         [](const TNFe& n) {
             // The later group replaces the earlier one as a whole, not field by field. ICMS20 has
             // no pICMS here, so the 18 read from ICMS00 is reset to zero instead of surviving
             // beside the base of 9.00.
             const TICMS& i = n.Det[0].Imposto.ICMS;
             EXPECT_EQ(i.CST, cst20);
             EXPECT_EQ(i.orig, oeEstrangeiraImportacaoDireta);
             EXPECT_EQ(i.vBC, C("9"));
             EXPECT_EQ(i.pICMS, Currency());
             EXPECT_EQ(i.CSOSN, csosnVazio);
         }},
        {"sharing group", {{kICMS00, "<ICMS><ICMSPart><orig>0</orig><CST>90</CST><pBCOp>50.00</pBCOp></ICMSPart></ICMS>"}},
         [](const TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, cstPart90); }},
        {"ST transfer group", {{kICMS00, "<ICMS><ICMSST><orig>0</orig><CST>41</CST></ICMSST></ICMS>"}},
         [](const TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, cstRep41); }},
        {"ordinary group 60 stays", {{kICMS00, "<ICMS><ICMS60><orig>0</orig><CST>60</CST></ICMS60></ICMS>"}},
         [](const TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, cst60); }},
        {"Simples Nacional group with several codes",
         {{kICMS00, "<ICMS><ICMSSN102><orig>0</orig><CSOSN>400</CSOSN></ICMSSN102></ICMS>"}},
         [](const TNFe& n) {
             // The code comes from the CSOSN element, 400, not from the group's name, which says
             // 102. CST stays empty, so one of the two fields tells which regime the item follows.
             EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, cstVazio);
             EXPECT_EQ(n.Det[0].Imposto.ICMS.CSOSN, csosn400);
         }},
        {"ST base mode absent", {{kICMS00, "<ICMS><ICMSSN500><orig>0</orig><CSOSN>500</CSOSN></ICMSSN500></ICMS>"}},
         [](const TNFe& n) {
             // An absent modBCST is stored as the raw value 255, not as 0, so it cannot be
             // mistaken for the mode with code 0. The cast is there to compare the number itself.
             EXPECT_EQ(static_cast<int>(n.Det[0].Imposto.ICMS.modBCST), 255);
         }},
        {"reduction reason only with a reduction",
         {{kICMS00, "<ICMS><ICMS61><orig>0</orig><CST>61</CST><pRedAdRem>10.00</pRedAdRem><motRedAdRem>9</motRedAdRem>"
                    "<indDeduzDeson>1</indDeduzDeson></ICMS61></ICMS>"}},
         [](const TNFe& n) {
             EXPECT_EQ(n.Det[0].Imposto.ICMS.motRedAdRem, motOutros);
             EXPECT_EQ(n.Det[0].Imposto.ICMS.indDeduzDeson, tieSim);
         }},
        {"IPI situation preset by the document type",
         {{"<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>0.00</vBC><pIPI>0.0000</pIPI><vIPI>0.00</vIPI></IPITrib></IPI>",
           "<IPI><cEnq>999</cEnq></IPI>"}},
         [](const TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.IPI.CST, ipi03); }},
        {"PIS without its values",
         {{"<PISAliq><CST>01</CST><vBC>189.50</vBC><pPIS>1.6500</pPIS><vPIS>3.13</vPIS></PISAliq>",
           "<PISNT><CST>07</CST></PISNT>"}},
         [](const TNFe& n) {
             // The situation is taken from PISNT, a group without amounts, so the value stays at
             // zero.
             EXPECT_EQ(n.Det[0].Imposto.PIS.CST, pis07);
             EXPECT_EQ(n.Det[0].Imposto.PIS.vPIS, Currency());
         }},
        {"import declaration with a CPF",
         {{"<indTot>1</indTot>",
           "<indTot>1</indTot><DI><nDI>24</nDI><dDI>2024-04-30</dDI><tpViaTransp>01</tpViaTransp><CPF>12345678909</CPF>"
           "<adi><nAdicao>1</nAdicao><nSeqAdic>1</nSeqAdic></adi><adi><nAdicao>1</nAdicao><nSeqAdic>2</nSeqAdic></adi>"
           "</DI><med><cProdANVISA>1234567890123</cProdANVISA><vPMC>25.90</vPMC></med>"}},
         [](const TNFe& n) {
             const TProd& p = n.Det[0].Prod;
             ASSERT_EQ(p.DI.Count(), 1);
             // CNPJ and CPF share one field: a CPF in the declaration ends up in CNPJ, and the
             // number has to be examined to tell which one it is.
             EXPECT_EQ(p.DI[0].CNPJ, QString::fromLatin1(kCPFConsumidor));
             EXPECT_EQ(p.DI[0].tpViaTransp, tvMaritima);
             // tpIntermedio is not in the text, and its absence reads as tiContaPropria.
             EXPECT_EQ(p.DI[0].tpIntermedio, tiContaPropria);
             ASSERT_EQ(p.DI[0].adi.Count(), 2);
             // Both additions have nAdicao 1 and differ in the sequence alone, so the second entry
             // proves that they were neither merged nor reordered.
             EXPECT_EQ(p.DI[0].adi[1].nSeqAdi, 2);
             ASSERT_EQ(p.med.Count(), 1);
             // This med has no lot element, so the lot stays empty and its quantity zero; the
             // price is read without them.
             EXPECT_TRUE(p.med[0].nLote.isEmpty());
             EXPECT_EQ(p.med[0].qLote, Currency());
             EXPECT_EQ(p.med[0].vPMC, C("25.90"));
         }},
        {"fuel of the older layouts",
         {{"versao=\"4.00\"", "versao=\"3.10\""},
          {"<indTot>1</indTot>",
           "<indTot>1</indTot><comb><cProdANP>320102001</cProdANP><pMixGN>12.5</pMixGN><UFCons>SP</UFCons>"
           "<ICMSCons><vBCICMSSTCons>1.00</vBCICMSSTCons><UFCons>RJ</UFCons></ICMSCons></comb>"}},
         [](const TNFe& n) {
             const TComb& c = n.Det[0].Prod.comb;
             EXPECT_EQ(c.pMixGN, C("12.5"));
             // UFCons occurs twice, directly in comb and inside ICMSCons. Each is taken from its
             // own parent, so SP and RJ must not change places.
             EXPECT_EQ(c.UFcons, QStringLiteral("SP"));
             EXPECT_EQ(c.ICMSCons.UFcons, QStringLiteral("RJ"));
         }},
        {"item observations",
         {{"</imposto>", "</imposto><obsItem><obsCont xCampo=\"Lote\"><xTexto>L1</xTexto></obsCont></obsItem>"}},
         [](const TNFe& n) {
             // The observation goes to the item's obsCont, with xCampo read from an attribute and
             // xTexto from a child element. The fiscal counterpart, absent from the text, stays
             // empty.
             EXPECT_EQ(n.Det[0].obsCont.xCampo, QStringLiteral("Lote"));
             EXPECT_EQ(n.Det[0].obsCont.xTexto, QStringLiteral("L1"));
             EXPECT_TRUE(n.Det[0].obsFisco.xTexto.isEmpty());
         }},
        {"reform groups with every place",
         {{"</COFINS></imposto>",
           "</COFINS><IS><CSTIS>000</CSTIS><vBCIS>10.00</vBCIS><vIS>1.23</vIS></IS><IBSCBS><CST>000</CST>"
           "<cClassTrib>000001</cClassTrib><gIBSCBS><vBC>100.00</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF><vIBSUF>0.10</vIBSUF>"
           "</gIBSUF><gCBS><pCBS>0.9000</pCBS><gDif><pDif>10.0000</pDif><vDif>0.09</vDif></gDif><vCBS>0.81</vCBS></gCBS>"
           "</gIBSCBS><gAjusteCompet><competApur>2026-01</competApur><vIBS>1.00</vIBS></gAjusteCompet></IBSCBS>"
           "</imposto>"},
          {"</ICMSTot>", "</ICMSTot><ISTot><vIS>1.23</vIS></ISTot>"}},
         [](const TNFe& n) {
             const TIBSCBS& t = n.Det[0].Imposto.IBSCBS;
             EXPECT_EQ(t.CST, cst000);
             // The rate is kept as the percentage written, not as a fraction: 0.1000 on a base of
             // 100.00 gives the 0.10 of vIBSUF.
             EXPECT_DOUBLE_EQ(t.gIBSCBS.gIBSUF.pIBSUF, 0.1);
             // The figures hang together: 0.9% of 100.00 is 0.90, 10% of that is deferred, 0.09,
             // and 0.81 remains as vCBS.
             EXPECT_DOUBLE_EQ(t.gIBSCBS.gCBS.gDif.vDif, 0.09);
             // The same tag gDif can occur under several taxes. Present under gCBS alone, it must
             // not leak into gIBSUF, and the absent gIBSMun stays at zero.
             EXPECT_DOUBLE_EQ(t.gIBSCBS.gIBSUF.gDif.vDif, 0);
             EXPECT_DOUBLE_EQ(t.gIBSCBS.gIBSMun.pIBSMun, 0);
             // The month 2026-01 is stored as its first day at midnight, because the field is a
             // full date.
             EXPECT_EQ(t.gAjusteCompet.competApur, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
             EXPECT_EQ(n.Det[0].Imposto.ISel.CSTIS, QStringLiteral("000"));
             EXPECT_DOUBLE_EQ(n.Total.ISTot.vIS, 1.23);
         }},
    };
    for (const Caso& c : casos) Conferir(c);
}

TEST(LeituraGrupos, SupplementAndSignatureAreReadNotVerified) {
    TEscrita e;
    PreencherNFCe(e.nfe);
    e.nfe.infNFeSupl.qrCode = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/qrcode?p=123|2|1");
    e.nfe.infNFeSupl.urlChave = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
    // These strings are set by hand, not computed from the document. The read still succeeds and
    // hands them back, so a successful read says nothing about whether the signature holds.
    e.nfe.signature.DigestValue = QStringLiteral("ZGlnZXN0");
    e.nfe.signature.SignatureValue = QStringLiteral("c2lnbmF0dXJl");
    e.nfe.signature.X509Certificate = QStringLiteral("Y2VydA==");
    const QString xml = e.Gerar();
    // The QR code text must come out the same in three forms: plain, wrapped in CDATA markers that
    // were themselves escaped as text, and inside a real CDATA section. An XML parser removes the
    // real section by itself, but hands over the escaped markers as characters, which the reader
    // has to strip.
    for (const QString& texto :
         {xml, QString(xml).replace(QStringLiteral("<qrCode>"), QStringLiteral("<qrCode>&lt;![CDATA["))
                   .replace(QStringLiteral("</qrCode>"), QStringLiteral("]]&gt;</qrCode>")),
          QString(xml).replace(QStringLiteral("<qrCode>"), QStringLiteral("<qrCode><![CDATA["))
              .replace(QStringLiteral("</qrCode>"), QStringLiteral("]]></qrCode>"))}) {
        TNFe n;
        ASSERT_TRUE(LerDocumento(texto, n));
        EXPECT_EQ(n.infNFeSupl.qrCode, e.nfe.infNFeSupl.qrCode);
        EXPECT_EQ(n.infNFeSupl.urlChave, e.nfe.infNFeSupl.urlChave);
        // The reference is the document's own ID after a #, which ties the signature to infNFe.
        EXPECT_EQ(n.signature.URI, QStringLiteral("#") + e.nfe.infNFe.ID);
        EXPECT_EQ(n.signature.DigestValue, QStringLiteral("ZGlnZXN0"));
        EXPECT_EQ(n.signature.X509Certificate, QStringLiteral("Y2VydA=="));
    }
    // Reading the same text twice into one document adds the repeated groups again.
    TNFe duas;
    ASSERT_TRUE(LerDocumento(xml, duas));
    ASSERT_TRUE(LerDocumento(xml, duas));
    EXPECT_EQ(duas.Det.Count(), 2);
    // Numbering by position goes on from the items already there, so the repeated item becomes
    // number 2.
    EXPECT_EQ(duas.Det[1].Prod.nItem, 2);
    // Payments behave differently from items: after the second read there is still one, not two.
    // Use a fresh document for each read when the lists must match the text.
    EXPECT_EQ(duas.pag.Count(), 1);
}
