// The document model: what a new document, item and payment start with, deep copies that stay
// independent of their source, and the exact fixed-point values.
#include "fiscal/nfe/pcnNFe.h"
#include "support_codigos.h"

#include <gtest/gtest.h>

using namespace zunfo;

namespace {

// Builds a Currency straight from decimal text, so an expected amount never passes through a
// double first. Latin-1 decoding is enough because amounts hold just digits and a point.
Currency C(const char* texto) { return Currency::FromText(QString::fromLatin1(texto)); }

// Hour, minute and second are all non-zero and differ, so a copy that dropped or swapped part of
// the time would not compare equal. The value is in local time, but it is compared only with
// itself, so the machine's time zone does not affect the result.
const QDateTime kEmissao(QDate(2024, 5, 17), QTime(12, 30, 15));

// One distinctive value in every group and list of the document, reached the way the
// issuing code reaches them.
void Preencher(TNFe& n) {
    // Each New() below adds an entry, so a document must be fresh when it is filled: a second call
    // would leave two entries per list, and the counts of 1 in ExpectPreenchido would fail. A
    // value changed here must be changed there too.
    n.infNFe.ID = QStringLiteral("NFe35240512345678000195650010000000421000000427");
    n.infNFe.Versao = 4.0;
    n.Ide.cUF = 35;
    n.Ide.modelo = 65;
    n.Ide.nNF = 42;
    n.Ide.dEmi = kEmissao;
    // Differs from the taProducao of a new document, so a copy that misses the field is noticed.
    // The same holds for tdAnulacao against tdNenhum and for crtSimplesNacional against
    // crtRegimeNormal further down.
    n.Ide.tpAmb = taHomologacao;
    n.Ide.indPres = pcEntregaDomicilio;
    n.Ide.tpNFDebito = tdAnulacao;
    // New() hands back the entry it has just added, so a field can be set in the same statement;
    // index 0 on the next line reaches that same entry.
    n.Ide.NFref.New().refNFe = QStringLiteral("REF1");
    n.Ide.NFref[0].RefECF.modelo = ECFModRef2D;
    n.Ide.gCompraGov.pRedutor = 12.5;
    // This list is reached through a pointer-like member, unlike NFref. Copying just the pointer
    // would leave two documents sharing one list, which is why the copy test clears such lists in
    // the source as well.
    n.Ide.gPagAntecipado->New().refNFe = QStringLiteral("ANT1");
    n.Emit.CNPJCPF = QStringLiteral("12345678000195");
    n.Emit.EnderEmit.xMun = QStringLiteral("São Paulo");
    n.Emit.CRT = crtSimplesNacional;
    n.Avulsa.vDAR = C("10.5");
    n.Dest.EnderDest.UF = QStringLiteral("EX");
    n.Dest.indIEDest = inNaoContribuinte;
    n.Retirada.xLgr = QStringLiteral("Rua A");
    // The postal code is kept as a number, so the leading zero of 01310100 is lost and seven
    // digits remain. Writing that zero in the literal would make it octal, giving 364608.
    n.Entrega.CEP = 1310100;
    n.autXML->New().CNPJCPF = QStringLiteral("98765432000198");

    // The reference matters: the lines below must fill the entry inside n.Det, not a separate
    // object that is dropped when the function ends.
    auto& item = n.Det.New();
    item.Prod.cProd = QStringLiteral("PIZZA-G");
    item.Prod.qCom = C("2.5");
    item.Prod.vUnCom = 37.123456789;
    item.Prod.NVE.New().NVE = QStringLiteral("AA0001");
    auto& di = item.Prod.DI.New();
    di.nDi = QStringLiteral("DI-1");
    // Third list level, Det to DI to adi, so that a copy which is deep for the outer lists but
    // shallow further in can be told apart.
    di.adi.New().nAdicao = 3;
    item.Prod.detExport->New().qExport = C("1.25");
    item.Prod.rastro.New().nLote = QStringLiteral("L7");
    item.Prod.med.New().vPMC = C("9.99");
    item.Prod.arma.New().tpArma = taUsoRestrito;
    item.Prod.veicProd.tpComb = QStringLiteral("02");
    item.Prod.comb.CIDE.vCIDE = C("0.1");
    item.Prod.comb.encerrante.nBico = 4;
    item.Prod.comb.origComb->New().pOrig = C("50");
    item.Prod.CredPresumido->New().pCredPresumido = 1.5;
    item.Prod.indBemMovelUsado = tieSim;
    item.Prod.tpCredPresIBSZFM = tcpBensCapital;
    item.Imposto.ICMS.CST = cst60;
    item.Imposto.ICMS.pICMS = C("17.5");
    item.Imposto.ICMS.motDesICMSST = mdiSuframa;
    item.Imposto.IPI.CST = ipi52;
    item.Imposto.PIS.CST = pis49;
    item.Imposto.COFINSST.indSomaCOFINSST = iscCOFINSSTCompoe;
    item.Imposto.ISSQN.indISS = iiExportacao;
    item.Imposto.ICMSUFDest.pICMSInterPart = C("100");
    item.Imposto.ISel.vIS = 0.25;
    item.Imposto.IBSCBS.CST = cst200;
    item.Imposto.IBSCBS.gIBSCBS.gIBSUF.gRed.pAliqEfet = 0.1;
    item.Imposto.IBSCBS.gIBSCBSMono.gMonoDif.pDifCBS = 0.2;
    // The two credit groups get different percentages, 1.0 and 2.0, so a copy that swaps them or
    // fills both from one source fails.
    item.Imposto.IBSCBS.gCredPresOper.gIBSCredPres.pCredPres = 1.0;
    item.Imposto.IBSCBS.gCredPresOper.gCBSCredPres.pCredPres = 2.0;
    item.Imposto.IBSCBS.gCredPresIBSZFM.tpCredPresIBSZFM = tcpBensIntermediarios;
    item.obsFisco.xTexto = QStringLiteral("obs");
    item.DFeReferenciado.nItem = 2;

    // Amounts in the totals are set by hand and are not worked out from the item above.
    n.Total.ICMSTot.vNF = C("92.80");
    n.Total.IBSCBSTot.gIBS.gIBSMunTot.vIBSMun = 0.3;
    n.Total.vNFTot = 93.1;
    n.Transp.modFrete = mfSemFrete;
    n.Transp.Vol.New().Lacres.New().nLacre = QStringLiteral("LAC1");
    n.Transp.Reboque.New().placa = QStringLiteral("ABC1D23");
    n.Cobr.Fat.vLiq = C("92.8");
    n.Cobr.Dup.New().nDup = QStringLiteral("001");
    // The change belongs to the payment list object itself, not to an entry, so it has to be
    // copied apart from the entries.
    n.pag.vTroco = C("7.2");
    n.pag.New().tPag = fpPagamentoInstantaneo;
    n.infIntermed.idCadIntTran = QStringLiteral("loja-9");
    n.InfAdic.infCpl = QStringLiteral("Mesa 4");
    n.InfAdic.obsCont.New().xCampo = QStringLiteral("Garcom");
    n.InfAdic.procRef.New().tpAto = taAjusteSNIEF;
    n.exporta.xLocDespacho = QStringLiteral("Santos");
    n.compra.xPed = QStringLiteral("PED-1");
    n.cana.fordia.New().qtde = C("3");
    n.cana.deduc.New().vDed = C("1");
    n.infNFeSupl.qrCode = QStringLiteral("https://qr");
    n.signature.DigestValue = QStringLiteral("digest==");
    n.procNFe.nProt = QStringLiteral("135240000000001");
    n.procNFe.cStat = 100;
    n.infRespTec.idCSRT = 1;
    n.agropecuario.defensivo->New().nReceituario = QStringLiteral("R-1");
    n.agropecuario.guiaTransito.tpGuia = tpgPTV;
}

// Counterpart of Preencher. List sizes are checked with ASSERT before an entry is read, so an
// empty list ends this function instead of being indexed. ASSERT returns from this function alone:
// the calling test carries on, and the groups after the failed line go unchecked.
void ExpectPreenchido(const TNFe& n) {
    EXPECT_EQ(n.infNFe.ID, "NFe35240512345678000195650010000000421000000427");
    EXPECT_EQ(n.infNFe.Versao, 4.0);
    EXPECT_EQ(n.Ide.nNF, 42);
    EXPECT_EQ(n.Ide.dEmi, kEmissao);
    EXPECT_EQ(n.Ide.tpAmb, taHomologacao);
    EXPECT_EQ(n.Ide.indPres, pcEntregaDomicilio);
    EXPECT_EQ(n.Ide.tpNFDebito, tdAnulacao);
    ASSERT_EQ(n.Ide.NFref.Count(), 1);
    EXPECT_EQ(n.Ide.NFref[0].RefECF.modelo, ECFModRef2D);
    EXPECT_EQ(n.Ide.gCompraGov.pRedutor, 12.5);
    ASSERT_EQ(n.Ide.gPagAntecipado->Count(), 1);
    EXPECT_EQ((*n.Ide.gPagAntecipado)[0].refNFe, "ANT1");
    EXPECT_EQ(n.Emit.EnderEmit.xMun, QStringLiteral("São Paulo"));
    // Preencher never sets the country code. The 1058 comes from the defaults of a new address and
    // must survive both filling and copying.
    EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(n.Emit.CRT, crtSimplesNacional);
    EXPECT_EQ(n.Avulsa.vDAR, C("10.5"));
    EXPECT_EQ(n.Dest.EnderDest.UF, "EX");
    EXPECT_EQ(n.Dest.indIEDest, inNaoContribuinte);
    EXPECT_EQ(n.Retirada.xLgr, "Rua A");
    EXPECT_EQ(n.Entrega.CEP, 1310100);
    ASSERT_EQ(n.autXML->Count(), 1);
    EXPECT_EQ((*n.autXML)[0].CNPJCPF, "98765432000198");

    ASSERT_EQ(n.Det.Count(), 1);
    const auto& item = n.Det[0];
    EXPECT_EQ(item.Prod.cProd, "PIZZA-G");
    EXPECT_EQ(item.Prod.qCom, C("2.5"));
    // Exact equality suits a double here because the value is copied, not calculated. A detour
    // through the four places of Currency would give 37.1235 and fail.
    EXPECT_EQ(item.Prod.vUnCom, 37.123456789);
    ASSERT_EQ(item.Prod.NVE.Count(), 1);
    EXPECT_EQ(item.Prod.NVE[0].NVE, "AA0001");
    ASSERT_EQ(item.Prod.DI.Count(), 1);
    ASSERT_EQ(item.Prod.DI[0].adi.Count(), 1);
    EXPECT_EQ(item.Prod.DI[0].adi[0].nAdicao, 3);
    ASSERT_EQ(item.Prod.detExport->Count(), 1);
    EXPECT_EQ((*item.Prod.detExport)[0].qExport, C("1.25"));
    ASSERT_EQ(item.Prod.rastro.Count(), 1);
    ASSERT_EQ(item.Prod.med.Count(), 1);
    EXPECT_EQ(item.Prod.med[0].vPMC, C("9.99"));
    ASSERT_EQ(item.Prod.arma.Count(), 1);
    EXPECT_EQ(item.Prod.arma[0].tpArma, taUsoRestrito);
    // Preencher stored just the code "02"; CombDescricao adds the description, so this line checks
    // the lookup as well as the copied field.
    EXPECT_EQ(item.Prod.veicProd.CombDescricao(), "02 - GASOLINA");
    EXPECT_EQ(item.Prod.comb.CIDE.vCIDE, C("0.1"));
    EXPECT_EQ(item.Prod.comb.encerrante.nBico, 4);
    ASSERT_EQ(item.Prod.comb.origComb->Count(), 1);
    EXPECT_EQ((*item.Prod.comb.origComb)[0].pOrig, C("50"));
    ASSERT_EQ(item.Prod.CredPresumido->Count(), 1);
    EXPECT_EQ(item.Prod.indBemMovelUsado, tieSim);
    EXPECT_EQ(item.Prod.tpCredPresIBSZFM, tcpBensCapital);
    EXPECT_EQ(item.Imposto.ICMS.CST, cst60);
    EXPECT_EQ(item.Imposto.ICMS.pICMS, C("17.5"));
    EXPECT_EQ(item.Imposto.ICMS.motDesICMSST, mdiSuframa);
    EXPECT_EQ(item.Imposto.IPI.CST, ipi52);
    EXPECT_EQ(item.Imposto.PIS.CST, pis49);
    EXPECT_EQ(item.Imposto.COFINSST.indSomaCOFINSST, iscCOFINSSTCompoe);
    EXPECT_EQ(item.Imposto.ISSQN.indISS, iiExportacao);
    EXPECT_EQ(item.Imposto.ICMSUFDest.pICMSInterPart, C("100"));
    EXPECT_EQ(item.Imposto.ISel.vIS, 0.25);
    EXPECT_EQ(item.Imposto.IBSCBS.CST, cst200);
    EXPECT_EQ(item.Imposto.IBSCBS.gIBSCBS.gIBSUF.gRed.pAliqEfet, 0.1);
    EXPECT_EQ(item.Imposto.IBSCBS.gIBSCBSMono.gMonoDif.pDifCBS, 0.2);
    EXPECT_EQ(item.Imposto.IBSCBS.gCredPresOper.gIBSCredPres.pCredPres, 1.0);
    EXPECT_EQ(item.Imposto.IBSCBS.gCredPresOper.gCBSCredPres.pCredPres, 2.0);
    EXPECT_EQ(item.Imposto.IBSCBS.gCredPresIBSZFM.tpCredPresIBSZFM, tcpBensIntermediarios);
    EXPECT_EQ(item.obsFisco.xTexto, "obs");
    EXPECT_EQ(item.DFeReferenciado.nItem, 2);

    EXPECT_EQ(n.Total.ICMSTot.vNF, C("92.80"));
    EXPECT_EQ(n.Total.IBSCBSTot.gIBS.gIBSMunTot.vIBSMun, 0.3);
    EXPECT_EQ(n.Total.vNFTot, 93.1);
    EXPECT_EQ(n.Transp.modFrete, mfSemFrete);
    ASSERT_EQ(n.Transp.Vol.Count(), 1);
    ASSERT_EQ(n.Transp.Vol[0].Lacres.Count(), 1);
    EXPECT_EQ(n.Transp.Vol[0].Lacres[0].nLacre, "LAC1");
    ASSERT_EQ(n.Transp.Reboque.Count(), 1);
    EXPECT_EQ(n.Cobr.Fat.vLiq, C("92.8"));
    ASSERT_EQ(n.Cobr.Dup.Count(), 1);
    EXPECT_EQ(n.pag.vTroco, C("7.2"));
    ASSERT_EQ(n.pag.Count(), 1);
    EXPECT_EQ(n.pag[0].tPag, fpPagamentoInstantaneo);
    EXPECT_EQ(n.infIntermed.idCadIntTran, "loja-9");
    EXPECT_EQ(n.InfAdic.infCpl, "Mesa 4");
    ASSERT_EQ(n.InfAdic.obsCont.Count(), 1);
    ASSERT_EQ(n.InfAdic.procRef.Count(), 1);
    EXPECT_EQ(n.InfAdic.procRef[0].tpAto, taAjusteSNIEF);
    EXPECT_EQ(n.exporta.xLocDespacho, "Santos");
    EXPECT_EQ(n.compra.xPed, "PED-1");
    ASSERT_EQ(n.cana.fordia.Count(), 1);
    ASSERT_EQ(n.cana.deduc.Count(), 1);
    EXPECT_EQ(n.infNFeSupl.qrCode, "https://qr");
    EXPECT_EQ(n.signature.DigestValue, "digest==");
    EXPECT_EQ(n.procNFe.nProt, "135240000000001");
    EXPECT_EQ(n.procNFe.cStat, 100);
    EXPECT_EQ(n.infRespTec.idCSRT, 1);
    ASSERT_EQ(n.agropecuario.defensivo->Count(), 1);
    EXPECT_EQ(n.agropecuario.guiaTransito.tpGuia, tpgPTV);
}

}  // namespace

TEST(Documento, ANewDocumentStartsEmptyWithItsDefaults) {
    // Being const, the document also proves that its lists, including those held through pointers,
    // can be counted with read-only access.
    const TNFe n;
    EXPECT_EQ(n.infNFe.Versao, 0);
    EXPECT_TRUE(n.infNFe.ID.isEmpty());
    EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
    // The casts give both addresses one common pointer type, since a braced list in a range-for
    // needs a single element type. Issuer and recipient must start with the same country defaults.
    for (const TEnderecoCampos* e : {static_cast<const TEnderecoCampos*>(&n.Emit.EnderEmit),
                                     static_cast<const TEnderecoCampos*>(&n.Dest.EnderDest)}) {
        EXPECT_EQ(e->cPais, 1058);
        EXPECT_EQ(e->xPais, "BRASIL");
        EXPECT_TRUE(e->xLgr.isEmpty() && e->UF.isEmpty());
        EXPECT_EQ(e->cMun, 0);
    }
    // The places and the groups the writer emits only when filled start blank.
    EXPECT_EQ(n.Entrega.cPais, 0);
    EXPECT_TRUE(n.Retirada.xPais.isEmpty());
    EXPECT_EQ(n.Ide.modelo, 0);
    // A document whose environment nobody sets is a production one, so code that wants
    // homologation has to say so, as Preencher does.
    EXPECT_EQ(n.Ide.tpAmb, taProducao);
    EXPECT_EQ(n.Ide.tpEmis, teNormal);
    // The default direction is incoming, so a caller that issues a sale must set tpNF itself.
    EXPECT_EQ(n.Ide.tpNF, tnEntrada);
    // The header's payment indicator starts at a real choice, while the one on each new payment
    // starts at ipNenhum.
    EXPECT_EQ(n.Ide.indPag, ipVista);
    EXPECT_EQ(n.Ide.finNFe, fnNormal);
    EXPECT_EQ(n.Ide.tpNFDebito, tdNenhum);
    EXPECT_EQ(n.Ide.tpNFCredito, tcNenhum);
    // A default QDateTime is null, which keeps a date that was never set distinct from every real
    // one.
    EXPECT_TRUE(n.Ide.dEmi.isNull() && n.Ide.dhCont.isNull() && n.Ide.dPrevEntrega.isNull());
    EXPECT_EQ(n.Ide.gCompraGov.tpEnteGov, tcgNenhum);
    EXPECT_EQ(n.Ide.gCompraGov.pRedutor, 0);
    EXPECT_EQ(n.Dest.indIEDest, inContribuinte);
    EXPECT_TRUE(n.Avulsa.vDAR.IsZero());
    // The counts are gathered so that one loop can check them. A list added to the document has to
    // be added here by hand, and a failure prints the count but not which list it came from.
    const int listas[] = {n.Ide.NFref.Count(), n.Ide.gPagAntecipado->Count(), n.autXML->Count(), n.Det.Count(),
                          n.pag.Count(), n.Transp.Vol.Count(), n.Transp.Reboque.Count(), n.Cobr.Dup.Count(),
                          n.InfAdic.obsCont.Count(), n.InfAdic.obsFisco.Count(), n.InfAdic.procRef.Count(),
                          n.cana.fordia.Count(), n.cana.deduc.Count(), n.agropecuario.defensivo->Count()};
    for (int count : listas) EXPECT_EQ(count, 0);
    EXPECT_TRUE(n.pag.vTroco.IsZero());
    EXPECT_EQ(n.Transp.modFrete, mfContaEmitente);
    EXPECT_TRUE(n.Transp.Transporta.CNPJCPF.isEmpty() && n.Transp.veicTransp.placa.isEmpty());
    EXPECT_TRUE(n.Transp.retTransp.vICMSRet.IsZero());
    EXPECT_EQ(n.agropecuario.guiaTransito.tpGuia, tpgNenhum);
    EXPECT_EQ(n.Total.ISSQNtot.cRegTrib, RTISSMicroempresaMunicipal);
    EXPECT_TRUE(n.procNFe.nProt.isEmpty());
    EXPECT_EQ(n.procNFe.cStat, 0);
    EXPECT_TRUE(n.signature.URI.isEmpty());
}

TEST(Documento, ANewItemHasItsProductAndTaxDefaults) {
    TNFe n;
    // The checks run on the entry that New() returns, so they cover an item as the list creates
    // it.
    auto& item = n.Det.New();
    const TProd& p = item.Prod;
    EXPECT_EQ(p.indEscala, ieNenhum);
    EXPECT_EQ(p.IndTot, itSomaTotalNFe);
    EXPECT_EQ(p.indBemMovelUsado, tieNenhum);
    EXPECT_EQ(p.tpCredPresIBSZFM, tcpNenhum);
    EXPECT_TRUE(p.cProd.isEmpty() && p.CFOP.isEmpty());
    EXPECT_TRUE(p.qCom.IsZero() && p.vUnCom == 0);
    for (int count : {p.NVE.Count(), p.DI.Count(), p.detExport->Count(), p.rastro.Count(), p.med.Count(),
                      p.arma.Count(), p.CredPresumido->Count(), p.comb.origComb->Count()})
        EXPECT_EQ(count, 0);
    EXPECT_EQ(p.comb.cProdANP, 0);
    EXPECT_TRUE(p.comb.CIDE.vCIDE.IsZero() && p.comb.ICMSCons.UFcons.isEmpty());
    EXPECT_EQ(p.veicProd.tpOP, toVendaConcessionaria);

    const TImposto& t = item.Imposto;
    EXPECT_EQ(t.ICMS.CST, cstVazio);
    EXPECT_EQ(t.ICMS.CSOSN, csosnVazio);
    EXPECT_EQ(t.ICMS.orig, oeNacional);
    EXPECT_EQ(t.ICMS.indDeduzDeson, tieNenhum);
    EXPECT_EQ(t.ICMS.modBC, dbiMargemValorAgregado);
    // This default names an actual reason rather than a "none" marker, so the field alone does not
    // tell whether a relief was chosen.
    EXPECT_EQ(t.ICMS.motDesICMS, mdiTaxi);
    EXPECT_TRUE(t.ICMS.vBC.IsZero() && t.ICMS.cBenefRBC.isEmpty());
    // ICMS starts at the empty markers cstVazio and csosnVazio, but PIS, COFINS and IPI start at
    // real codes. An item whose caller leaves them alone therefore carries pis01, cof01 and ipi00.
    EXPECT_EQ(t.PIS.CST, pis01);
    EXPECT_EQ(t.COFINS.CST, cof01);
    EXPECT_EQ(t.IPI.CST, ipi00);
    EXPECT_EQ(t.PISST.indSomaPISST, ispNenhum);
    EXPECT_EQ(t.ISSQN.cSitTrib, ISSQNcSitTribVazio);
    EXPECT_EQ(t.ISSQN.indIncentivo, iiSim);
    EXPECT_EQ(t.IBSCBS.CST, cstNenhum);
    EXPECT_EQ(t.IBSCBS.indDoacao, tieNenhum);
    EXPECT_EQ(t.IBSCBS.gIBSCBS.gTribRegular.CSTReg, cstNenhum);
    EXPECT_EQ(t.IBSCBS.gCredPresOper.cCredPres, cpNenhum);
    EXPECT_EQ(t.IBSCBS.gCredPresIBSZFM.tpCredPresIBSZFM, tcpNenhum);
    EXPECT_EQ(t.IBSCBS.gIBSCBS.vBC, 0);
    EXPECT_EQ(t.IBSCBS.gIBSCBS.gCBS.gDif.pDif, 0);
    EXPECT_TRUE(t.IBSCBS.gAjusteCompet.competApur.isNull());
    EXPECT_EQ(t.ISel.vIS, 0);
}

TEST(Documento, ANewPaymentCarriesNoBrand) {
    TNFe n;
    auto& pag = n.pag.New();
    EXPECT_EQ(pag.indPag, ipNenhum);
    // The cast compares the raw number. BandeiraCartaoToStr has to turn this same 255 into empty
    // text.
    EXPECT_EQ(static_cast<int>(pag.tBand), 255);
    EXPECT_EQ(pag.tpIntegra, tiNaoInformado);
    // The means of payment has no empty start: a payment left alone counts as cash.
    EXPECT_EQ(pag.tPag, fpDinheiro);
    // So it writes no brand and no payment indicator.
    EXPECT_EQ(BandeiraCartaoToStr(pag.tBand), "");
    EXPECT_EQ(IndicadorPagamentoToCodigo(pag.indPag), "");
}

TEST(Documento, AssignGivesAnIndependentCopyOfEveryGroup) {
    TNFe origem;
    Preencher(origem);
    TNFe copia;
    copia.Assign(origem);
    // Checked once before the source changes, so a failure here means a value was not copied,
    // while a failure in the later check means it was lost through sharing.
    ExpectPreenchido(copia);

    // Changing or clearing the source afterwards leaves the copy as it was.
    origem.Det.Clear();
    origem.pag.Clear();
    // The change is reset by its own statement, so the test does not rely on what Clear() does
    // with it.
    origem.pag.vTroco = Currency();
    origem.Ide.NFref.Clear();
    origem.Ide.gPagAntecipado->Clear();
    origem.autXML->Clear();
    origem.Transp.Vol.Clear();
    origem.InfAdic.procRef.Clear();
    origem.agropecuario.defensivo->Clear();
    // QString shares its data until one side is modified. Clearing detaches the source's string
    // and must leave the text in the copy.
    origem.Emit.EnderEmit.xMun.clear();
    origem.signature.DigestValue.clear();
    origem.procNFe.nProt.clear();
    ExpectPreenchido(copia);

    // And the other way round: the copy's changes do not reach a new source.
    TNFe segunda;
    // The first source has been emptied by now, so the reverse direction needs a newly filled one.
    Preencher(segunda);
    TNFe terceira;
    terceira.Assign(segunda);
    // Reaches the innermost list of the copy. If the DI entries were shared, segunda would lose
    // its adi entry and the count of 1 would fail.
    terceira.Det[0].Prod.DI[0].adi.Clear();
    terceira.Det[0].Imposto.IBSCBS.gCredPresOper.gCBSCredPres.pCredPres = 9;
    ExpectPreenchido(segunda);
}

TEST(Documento, AssignReplacesWhatTheTargetHeld) {
    TNFe origem;
    origem.Det.New().Prod.cProd = QStringLiteral("A");
    TNFe destino;
    Preencher(destino);
    // Both documents hold one item, so an Assign that appended would end with two, and Det[0]
    // would still be PIZZA-G.
    destino.Assign(origem);
    ASSERT_EQ(destino.Det.Count(), 1);
    EXPECT_EQ(destino.Det[0].Prod.cProd, "A");
    // The old item had one DI entry. Zero shows that nothing of it remains under the new product
    // code.
    EXPECT_EQ(destino.Det[0].Prod.DI.Count(), 0);
    EXPECT_EQ(destino.autXML->Count(), 0);
    EXPECT_EQ(destino.pag.Count(), 0);
    EXPECT_TRUE(destino.pag.vTroco.IsZero());
    // The source never set this field, yet its default replaces the crtSimplesNacional of the
    // target: defaults are copied like any other value, not skipped.
    EXPECT_EQ(destino.Emit.CRT, crtRegimeNormal);
    EXPECT_EQ(destino.Emit.EnderEmit.xPais, "BRASIL");
    EXPECT_TRUE(destino.signature.DigestValue.isEmpty());
    EXPECT_TRUE(destino.procNFe.nProt.isEmpty());
    // Assigning a document to itself keeps it whole.
    TNFe mesmo;
    Preencher(mesmo);
    // An Assign that cleared its own lists before reading the source would empty both here, as
    // they are one object, and the check would stop at the first list count.
    mesmo.Assign(mesmo);
    ExpectPreenchido(mesmo);
}

TEST(Documento, GroupAssignCopiesDeep) {
    TNFe n;
    Preencher(n);
    // An item alone.
    TDetCollectionItem item;
    item.Assign(n.Det[0]);
    EXPECT_EQ(item.Prod.tpCredPresIBSZFM, tcpBensCapital);
    EXPECT_EQ(item.Prod.indBemMovelUsado, tieSim);
    ASSERT_EQ(item.Prod.DI.Count(), 1);
    // Equal values would not prove a deep copy, so the addresses are compared: the innermost
    // entries must be two separate objects.
    EXPECT_NE(&item.Prod.DI[0].adi[0], &n.Det[0].Prod.DI[0].adi[0]);
    // The two presumed-credit groups of the copy are two objects with their own values.
    TIBSCBS ibscbs;
    ibscbs.Assign(n.Det[0].Imposto.IBSCBS);
    ibscbs.gCredPresOper.gIBSCredPres.vCredPres = 5;
    // Preencher leaves vCredPres unset, so 0 is expected; if both names led to one object, this
    // would read 5.
    EXPECT_EQ(ibscbs.gCredPresOper.gCBSCredPres.vCredPres, 0);
    EXPECT_EQ(ibscbs.gCredPresOper.gCBSCredPres.pCredPres, 2.0);
    EXPECT_EQ(n.Det[0].Imposto.IBSCBS.gCredPresOper.gIBSCredPres.vCredPres, 0);
    // The payment list copies its change as well as its items.
    TpagCollection pagamentos;
    pagamentos.Assign(n.pag);
    EXPECT_EQ(pagamentos.vTroco, C("7.2"));
    ASSERT_EQ(pagamentos.Count(), 1);
    EXPECT_EQ(pagamentos[0].tPag, fpPagamentoInstantaneo);
}

TEST(Documento, TheProtocolCopiesEverythingButItsGenerator) {
    TProcNFe a;
    a.PathNFe = QStringLiteral("/docs/a.xml");
    a.tpAmb = taHomologacao;
    a.dhRecbto = kEmissao;
    a.nProt = QStringLiteral("1");
    a.cStat = 100;
    a.cMsg = 7;
    a.XML_prot = QStringLiteral("<protNFe/>");
    // Output text held by the generator belongs to this one object. Since b is new, finding its
    // text empty at the end shows that nothing came across, whereas XML_prot is copied.
    a.Gerador.ArquivoFormatoXML = QStringLiteral("<nfeProc/>");
    TProcNFe b;
    b.Assign(a);
    EXPECT_EQ(b.PathNFe, a.PathNFe);
    EXPECT_EQ(b.tpAmb, taHomologacao);
    EXPECT_EQ(b.dhRecbto, kEmissao);
    EXPECT_EQ(b.nProt, "1");
    EXPECT_EQ(b.cStat, 100);
    EXPECT_EQ(b.cMsg, 7);
    EXPECT_EQ(b.XML_prot, "<protNFe/>");
    EXPECT_TRUE(b.Gerador.ArquivoFormatoXML.isEmpty());
}

TEST(Documento, FixedPointValuesAreExact) {
    TNFe n;
    auto& item = n.Det.New();
    // With four places 0.005 is stored exactly, as 50 units of 0.0001, and two of them make 100
    // units, printed as 0.0100. Rounding each to cents first could not give that sum.
    item.Prod.qCom = Currency::FromDouble(0.005);
    item.Prod.qTrib = Currency::FromDouble(0.005);
    EXPECT_EQ((item.Prod.qCom + item.Prod.qTrib).ToText(), "0.0100");
    item.Imposto.ICMS.pICMS = Currency::FromDouble(17.5);
    EXPECT_EQ(item.Imposto.ICMS.pICMS.ToText(), "17.5000");
    item.Prod.qCom = C("1.23456");  // a fifth place is rounded away
    // 1.23456 lies nearer to 1.2346 than to 1.2345; cutting the digit off instead of rounding
    // would leave 1.2345.
    EXPECT_EQ(item.Prod.qCom.ToText(), "1.2346");
    // Ten thousand items of 0.1 add up to exactly 1000.
    Currency soma;
    // Each 0.1 is 1000 units of 0.0001, so the sum is exactly 10,000,000 units. A double cannot
    // hold 0.1 exactly and would gather a small error on the way.
    for (int i = 0; i < 10000; ++i) soma += C("0.1");
    EXPECT_EQ(soma.ToText(), "1000.0000");
    // Unit prices keep the full precision of a double.
    item.Prod.vUnCom = 0.1234567890123;
    // One third has no exact decimal form, and four places would cut it to 0.3333. Both sides use
    // the same division, so exact equality holds.
    item.Prod.vUnTrib = 1.0 / 3.0;
    EXPECT_EQ(item.Prod.vUnCom, 0.1234567890123);
    EXPECT_EQ(item.Prod.vUnTrib, 1.0 / 3.0);
}

TEST(Documento, TotalsStayAsTheCallerSetsThem) {
    TNFe n;
    // The totals are set before any item exists, so a recalculation triggered by adding or
    // changing items would show up below.
    n.Total.ICMSTot.vProd = C("10");
    n.Total.ICMSTot.vNF = C("10");
    auto& item = n.Det.New();
    item.Prod.vProd = C("25");
    item.Imposto.ICMS.vICMS = C("4.5");
    // The items now add up to 30 in products and 4.5 in ICMS, but the totals must stay at 10 and
    // zero: summing is the caller's task.
    n.Det.New().Prod.vProd = C("5");
    EXPECT_EQ(n.Total.ICMSTot.vProd, C("10"));
    EXPECT_EQ(n.Total.ICMSTot.vNF, C("10"));
    EXPECT_TRUE(n.Total.ICMSTot.vICMS.IsZero());
}
