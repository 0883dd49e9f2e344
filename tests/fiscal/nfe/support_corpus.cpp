/*
 * Builds the sample documents that the corpus offers by name. Each preparation starts from
 * PreencherNFCe or PreencherNFe, directly or through another preparation, and then replaces or
 * adds what its case needs, so the base call has to come first. NovoItem also adds to the goods
 * totals and reads the tax regime at the moment it is called. Later edits to an item leave those
 * totals as they were; Totalizar can rebuild them from the items. Corpus pairs the preparations
 * with their schema file and reform flag.
 */
#include "support_corpus.h"

namespace zunfo::testes {

namespace {

// Two items, 59.90 and 6.50, make 66.40. The payments of 50.00 in cash and 20.00 by card give
// 70.00, and 70.00 - 66.40 is the change of 3.60 set below; a new item or price here means working
// these out again.
void NFCeComConsumidor(TNFe& n, TNFeXmlWriter& w) {
    PreencherNFCe(n);
    NovoItem(n, "205", "REFRIGERANTE LATA 350ML", "6.50").Prod.cEAN = QStringLiteral("7894900011517");
    n.Total.ICMSTot.vTotTrib = C("12.34");
    n.Dest.CNPJCPF = QString::fromLatin1(kCPFConsumidor);
    n.Dest.indIEDest = inNaoContribuinte;
    // NovoItem had put the full 66.40 in this payment. It does so only while there is a single
    // payment, so the items have to be added before the card.
    n.pag[0].vPag = C("50.00");
    auto& cartao = n.pag.New();
    cartao.tPag = fpCartaoCredito;
    cartao.vPag = C("20.00");
    cartao.tpIntegra = tiPagIntegrado;
    cartao.CNPJ = QString::fromLatin1(kCNPJDestinatario);
    cartao.tBand = bcVisa;
    cartao.cAut = QStringLiteral("A1B2C3");
    n.pag.vTroco = C("3.60");
    n.infRespTec.CNPJ = QString::fromLatin1(kCNPJEmitente);
    n.infRespTec.xContato = QStringLiteral("SUPORTE ZUNFO");
    n.infRespTec.email = QStringLiteral("suporte@zunfo.com.br");
    n.infRespTec.fone = QStringLiteral("11999998888");
    w.SetIdCSRT(1);
    w.SetCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"));
}

// An NFC-e in homologation as the signing step leaves it: signature values read back, the
// QR code and consumer address set, generated again.
void NFCeAssinadaComQRCode(TNFe& n, TNFeXmlWriter& w) {
    PreencherNFCe(n);
    n.Ide.tpAmb = taHomologacao;
    // This first generation is run for the access key, which the QR code text below takes from the
    // writer. The environment is set before it, so that both generations describe the same
    // document.
    w.GerarXml();
    n.infNFeSupl.qrCode = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") + w.ChaveNFe() +
                          QStringLiteral("|2|2|1|0123456789ABCDEF0123456789ABCDEF01234567");
    n.infNFeSupl.urlChave = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
    n.signature.DigestValue = QStringLiteral("Xq0m8nTQ4rPbTmmZ6xD7QZ1VsEs=");
    n.signature.SignatureValue = QStringLiteral("c2lnbmF0dXJl");
    n.signature.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8=");
}

void NFeCompleta(TNFe& n, TNFeXmlWriter&) {
    PreencherNFe(n);
    auto& ref = n.Ide.NFref.New();
    ref.refNFe = QStringLiteral("35240511222333000181550010000000411202405108");
    n.Entrega.CNPJCPF = QString::fromLatin1(kCNPJDestinatario);
    n.Entrega.xNome = QStringLiteral("DEPOSITO CENTRAL");
    n.Entrega.xLgr = QStringLiteral("RUA DO PORTO");
    n.Entrega.nro = QStringLiteral("7");
    n.Entrega.xBairro = QStringLiteral("SAUDE");
    n.Entrega.cMun = 3304557;
    n.Entrega.xMun = QStringLiteral("RIO DE JANEIRO");
    n.Entrega.UF = QStringLiteral("RJ");
    n.autXML->New().CNPJCPF = QString::fromLatin1(kCNPJDestinatario);
    TTransp& t = n.Transp;
    t.modFrete = mfContaDestinatario;
    t.Transporta.CNPJCPF = QStringLiteral("45012345000101");
    t.Transporta.xNome = QStringLiteral("TRANSPORTES RAPIDOS LTDA");
    t.Transporta.IE = QStringLiteral("ISENTO");
    t.Transporta.xEnder = QStringLiteral("RODOVIA DUTRA KM 200");
    t.Transporta.xMun = QStringLiteral("GUARULHOS");
    t.Transporta.UF = QStringLiteral("SP");
    t.veicTransp.placa = QStringLiteral("ABC1D23");
    t.veicTransp.UF = QStringLiteral("SP");
    auto& vol = t.Vol.New();
    vol.qVol = 3;
    vol.esp = QStringLiteral("CAIXA");
    vol.pesoL = C("15.000");
    vol.pesoB = C("16.250");
    vol.Lacres.New().nLacre = QStringLiteral("L-001");
    n.Cobr.Fat.nFat = QStringLiteral("42");
    n.Cobr.Fat.vOrig = C("189.50");
    n.Cobr.Fat.vLiq = C("189.50");
    // Instalments 001 and 002 fall due 30 and 60 days after emission, on 2024-06-09 and
    // 2024-07-09, at 94.75 each, which adds up to the vLiq of 189.50. The fixed 00 prefix gives
    // three digits only while i stays below 10.
    for (int i = 1; i <= 2; ++i) {
        auto& d = n.Cobr.Dup.New();
        d.nDup = QStringLiteral("00%1").arg(i);
        d.dVenc = kEmissao.addDays(30 * i);
        d.vDup = i == 1 ? C("94.75") : C("94.75");
    }
    n.InfAdic.infCpl = QStringLiteral("PEDIDO 1234; ENTREGAR PELA MANHA");
    auto& obs = n.InfAdic.obsCont.New();
    obs.xCampo = QStringLiteral("Pedido");
    obs.xTexto = QStringLiteral("1234");
    n.compra.xPed = QStringLiteral("PC-1234");
}

// Tax substitution of the normal regime, interstate to a final consumer.
void NFeComST(TNFe& n, TNFeXmlWriter& w) {
    PreencherNFe(n);
    n.Ide.indFinal = cfConsumidorFinal;
    w.Opcoes().ForcarGerarTagRejeicao938 = fgtSempre;
    w.Opcoes().ForcarGerarTagRejeicao906 = fgtSempre;
    // The references into the items are used up before the next NovoItem call, so nothing here
    // relies on them staying valid while Det grows. Keep that order when adding cases.
    TICMS& st = n.Det[0].Imposto.ICMS;
    st.CST = cst10;
    st.modBCST = dbisMargemValorAgregado;
    st.pMVAST = C("40");
    // The base is 189.50 raised by the 40% margin, 265.30. The tax is 18% of it, 47.75, less the
    // item's own 22.74 from NovoItem, which leaves 25.01; the 2% fund share gives 5.31.
    st.vBCST = C("265.30");
    st.pICMSST = C("18");
    st.vICMSST = C("25.01");
    st.vBCFCPST = C("265.30");
    st.pFCPST = C("2");
    st.vFCPST = C("5.31");
    // Share of the destination state: the rate gap of 20 - 12 = 8% on 189.50 is 15.16, all of it
    // due there because pICMSInterPart is 100. The 2% fund adds 3.79.
    TICMSUFDest& uf = n.Det[0].Imposto.ICMSUFDest;
    uf.vBCUFDest = C("189.50");
    uf.vBCFCPUFDest = C("189.50");
    uf.pFCPUFDest = C("2");
    uf.pICMSUFDest = C("20");
    uf.pICMSInter = C("12");
    uf.pICMSInterPart = C("100");
    uf.vFCPUFDest = C("3.79");
    uf.vICMSUFDest = C("15.16");
    TPISST& pisst = n.Det[0].Imposto.PISST;
    pisst.vBc = C("189.50");
    pisst.pPis = C("1.65");
    pisst.vPIS = C("3.13");
    // Marked as outside the total, in line with Totalizar, whose vNF has no term for PISST. The
    // value above is 1.65% of 189.50, 3.13.
    pisst.indSomaPISST = ispPISSTNaoCompoe;

    // Bought with the tax already retained: no own-operation base of its own.
    TICMS& retido = NovoItem(n, "MOZZ-1KG", "QUEIJO MUSSARELA 1KG", "39.90").Imposto.ICMS;
    retido.CST = cst60;
    // NovoItem fills these for cst00 in the normal regime, so they must be emptied by hand. The
    // 4.79 below is that same 12% of 39.90, and 18% of 39.90, 7.18, less 4.79 gives the 2.39
    // retained.
    retido.vBC = retido.pICMS = retido.vICMS = Currency();
    retido.vBCSTRet = C("39.90");
    retido.pST = C("18");
    retido.vICMSSubstituto = C("4.79");
    retido.vICMSSTRet = C("2.39");
    TICMS& reduzida = NovoItem(n, "PROV-1KG", "QUEIJO PROVOLONE 1KG", "45.00").Imposto.ICMS;
    reduzida.CST = cst70;
    // Cutting 45.00 by 33.33% leaves a base of 30.00, and the 12% rate kept from NovoItem makes
    // 3.60.
    reduzida.pRedBC = C("33.33");
    reduzida.vBC = C("30.00");
    reduzida.vICMS = C("3.60");
    reduzida.vBCST = C("50");
    reduzida.pICMSST = C("18");
    reduzida.vICMSST = C("3.50");
    reduzida.vICMSDeson = C("2.00");
    reduzida.motDesICMS = mdiOutros;
    TICMS& outras = NovoItem(n, "MOLHO-1", "MOLHO DE TOMATE", "12.00").Imposto.ICMS;
    outras.CST = cst90;
    outras.vBCFCP = C("12");
    outras.pFCP = C("2");
    outras.vFCP = C("0.24");
    TICMS& isenta = NovoItem(n, "CESTA-1", "CESTA BASICA", "80.00").Imposto.ICMS;
    isenta.CST = cst40;
    isenta.vBC = isenta.pICMS = isenta.vICMS = Currency();
    isenta.vICMSDeson = C("9.60");
    isenta.motDesICMS = mdiOutros;
    // This flag makes Totalizar take the 9.60, 12% of 80.00, off vNF. Without it the relief is
    // only summed in vICMSDeson.
    isenta.indDeduzDeson = tieSim;
    TICMS& diferida = NovoItem(n, "FARINHA-25", "FARINHA DE TRIGO 25KG", "150.00").Imposto.ICMS;
    diferida.CST = cst51;
    // The full tax is 12% of 150.00, 18.00; 33.33% of it, 6.00, is deferred, so vICMS drops to
    // 12.00.
    diferida.vICMSOp = C("18.00");
    diferida.pDif = C("33.33");
    diferida.vICMSDif = C("6.00");
    diferida.vICMS = C("12.00");
}

void SimplesNacionalST(TNFe& n, TNFeXmlWriter& w) {
    PreencherNFe(n);
    // Changed after PreencherNFe has built the first item under the normal regime. That item
    // therefore has its ICMS replaced below, while items added from here on take the Simples
    // branch of NovoItem.
    n.Emit.CRT = crtSimplesNacional;
    w.Opcoes().ForcarGerarTagRejeicao938 = fgtSempre;
    // Adds an item of 10.00 and hands back its ICMS with default values plus the CSOSN, so that
    // the csosn102 and the origin set by NovoItem do not leak into the case.
    const auto item = [&](const char* cProd, TCSOSNIcms csosn) -> TICMS& {
        TDetCollectionItem& d = NovoItem(n, cProd, "PRODUTO DO SIMPLES", "10.00");
        d.Imposto.ICMS = TICMS();
        d.Imposto.ICMS.CSOSN = csosn;
        return d.Imposto.ICMS;
    };
    n.Det[0].Imposto.ICMS = TICMS();
    n.Det[0].Imposto.ICMS.CSOSN = csosn101;
    // Credit of 1.25% on 189.50 is 2.37; on the 10.00 of the SN201 item it is 0.13.
    n.Det[0].Imposto.ICMS.pCredSN = C("1.25");
    n.Det[0].Imposto.ICMS.vCredICMSSN = C("2.37");
    TICMS& st = item("SN201", csosn201);
    st.modBCST = dbisMargemValorAgregado;
    st.vBCST = C("14");
    st.pICMSST = C("18");
    st.vICMSST = C("0.72");
    st.pCredSN = C("1.25");
    st.vCredICMSSN = C("0.13");
    item("SN202", csosn202).vBCST = C("14");
    item("SN500", csosn500);
    TICMS& outros = item("SN900", csosn900);
    outros.vBC = C("10");
    outros.pICMS = C("12");
    outros.vICMS = C("1.20");
    item("SN400", csosn400);
}

void NFCeCombustivel(TNFe& n, TNFeXmlWriter&) {
    PreencherNFCe(n);
    // The first item already exists and was built for Simples, so it needs its ICMS, PIS and
    // COFINS redone by hand; the second is built after this line and starts from the normal
    // regime.
    n.Emit.CRT = crtRegimeNormal;
    TDetCollectionItem& d = n.Det[0];
    d.Prod.cProd = QStringLiteral("GC");
    d.Prod.xProd = QStringLiteral("GASOLINA COMUM");
    d.Prod.NCM = QStringLiteral("27101259");
    d.Prod.CFOP = QStringLiteral("5656");
    d.Prod.uCom = d.Prod.uTrib = QStringLiteral("L");
    // 10 litres at 5.99 come to 59.90, the vProd the base item already has, so that value, the
    // goods total and the payment need no change here. The pump readings below also differ by 10.
    d.Prod.qCom = d.Prod.qTrib = C("10.000");
    d.Prod.vUnCom = d.Prod.vUnTrib = 5.99;
    TComb& c = d.Prod.comb;
    c.cProdANP = 320102001;
    c.descANP = QStringLiteral("GASOLINA C COMUM");
    c.UFcons = QStringLiteral("SP");
    c.encerrante.nBico = 3;
    c.encerrante.nTanque = 1;
    c.encerrante.vEncIni = C("1000.000");
    c.encerrante.vEncFin = C("1010.000");
    auto& orig = c.origComb->New();
    orig.indImport = iiNacional;
    orig.cUFOrig = 35;
    orig.pOrig = C("100");
    d.Imposto.ICMS = TICMS();
    d.Imposto.ICMS.CST = cst61;
    d.Imposto.ICMS.qBCMonoRet = C("10");
    d.Imposto.ICMS.adRemICMSRet = C("1.3721");
    d.Imposto.ICMS.vICMSMonoRet = C("13.72");
    d.Imposto.PIS.CST = pis04;
    d.Imposto.COFINS.CST = cof04;

    // With one payment present, NovoItem raises its value to 59.90 + 110.00 = 169.90.
    TDetCollectionItem& glp = NovoItem(n, "GLP13", "GAS LIQUEFEITO P13", "110.00");
    glp.Prod.NCM = QStringLiteral("27111910");
    glp.Prod.CFOP = QStringLiteral("5656");
    glp.Prod.comb.cProdANP = 210203001;
    glp.Prod.comb.descANP = QStringLiteral("GLP");
    glp.Prod.comb.pGLP = C("100");
    glp.Prod.comb.pGNn = C("0");
    glp.Prod.comb.pGNi = C("0");
    glp.Prod.comb.vPart = C("100.00");
    glp.Prod.comb.UFcons = QStringLiteral("SP");
    glp.Imposto.ICMS = TICMS();
    glp.Imposto.ICMS.CST = cst02;
    glp.Imposto.ICMS.qBCMono = C("13");
    glp.Imposto.ICMS.adRemICMS = C("1.2571");
    glp.Imposto.ICMS.vICMSMono = C("16.34");
    // The whole group is replaced because the normal regime branch filled base, rate and value;
    // the first item had just a CST there, so changing the CST was enough.
    glp.Imposto.PIS = TPIS();
    glp.Imposto.PIS.CST = pis04;
    glp.Imposto.COFINS = TCOFINS();
    glp.Imposto.COFINS.CST = cof04;
}

void NFeImportacao(TNFe& n, TNFeXmlWriter&) {
    PreencherNFe(n);
    n.Ide.natOp = QStringLiteral("COMPRA PARA COMERCIALIZACAO");
    n.Ide.tpNF = tnEntrada;
    n.Ide.idDest = doExterior;
    TDest& d = n.Dest;
    // The recipient becomes foreign: the CNPJ, city code, state, postal code and e-mail left by
    // PreencherNFe have to be emptied, or the Rio de Janeiro data would stay beside the Italian
    // address.
    d.CNPJCPF.clear();
    d.idEstrangeiro = QStringLiteral("IT01234567890");
    d.xNome = QStringLiteral("CASEIFICIO NAPOLETANO SRL");
    d.EnderDest.xLgr = QStringLiteral("VIA ROMA");
    d.EnderDest.nro = QStringLiteral("10");
    d.EnderDest.xBairro = QStringLiteral("CENTRO");
    d.EnderDest.cMun = 0;
    d.EnderDest.xMun = QStringLiteral("NAPOLI");
    d.EnderDest.UF = QString();
    d.EnderDest.CEP = 0;
    d.EnderDest.cPais = 3867;
    d.EnderDest.xPais = QStringLiteral("ITALIA");
    d.indIEDest = inNaoContribuinte;
    d.Email.clear();
    TDetCollectionItem& item = n.Det[0];
    item.Prod.CFOP = QStringLiteral("3102");
    item.Prod.xProd = QStringLiteral("QUEIJO BURRATA IMPORTADO");
    auto& di = item.Prod.DI.New();
    di.nDi = QStringLiteral("2412345678");
    di.dDi = kEmissao.addDays(-10);
    di.xLocDesemb = QStringLiteral("PORTO DE SANTOS");
    di.UFDesemb = QStringLiteral("SP");
    di.dDesemb = kEmissao.addDays(-5);
    di.tpViaTransp = tvMaritima;
    di.vAFRMM = C("25.00");
    di.tpIntermedio = tiContaPropria;
    di.cExportador = QStringLiteral("CASEIFICIO-01");
    auto& adi = di.adi.New();
    adi.nAdicao = 1;
    adi.nSeqAdi = 1;
    adi.cFabricante = QStringLiteral("CASEIFICIO NAPOLETANO");
    item.Imposto.II.vBc = C("189.50");
    // 16% of 189.50 is 30.32. It enters vNF when Totalizar runs: 189.50 + 30.32 = 219.82.
    item.Imposto.II.vII = C("30.32");
    item.Imposto.ICMS.orig = oeEstrangeiraImportacaoDireta;
}

void NFeVeiculo(TNFe& n, TNFeXmlWriter&) {
    PreencherNFe(n);
    TDetCollectionItem& item = n.Det[0];
    item.Prod.xProd = QStringLiteral("FURGAO DE ENTREGA 0KM");
    item.Prod.NCM = QStringLiteral("87042110");
    TveicProd& v = item.Prod.veicProd;
    v.tpOP = toVendaConcessionaria;
    v.chassi = QStringLiteral("9BWZZZ377VT004251");
    v.cCor = QStringLiteral("1");
    v.xCor = QStringLiteral("BRANCO");
    v.pot = QStringLiteral("110");
    v.Cilin = QStringLiteral("1598");
    v.pesoL = QStringLiteral("1200");
    v.pesoB = QStringLiteral("1800");
    v.nSerie = QStringLiteral("123456");
    v.tpComb = QStringLiteral("16");
    v.nMotor = QStringLiteral("CFZ123456");
    v.CMT = QStringLiteral("1800.0000");
    v.dist = QStringLiteral("2600");
    v.anoMod = 2024;
    v.anoFab = 2024;
    v.tpPint = QStringLiteral("S");
    v.tpVeic = 7;
    v.espVeic = 2;
    v.VIN = QStringLiteral("N");
    v.condVeic = cvAcabado;
    v.cMod = QStringLiteral("123456");
    v.cCorDENATRAN = QStringLiteral("11");
    v.lota = 2;
    v.tpRest = 0;
    // NovoItem gives this CST without amounts. 10% of 189.50 is 18.95, and Totalizar adds it to
    // vNF, which becomes 208.45.
    item.Imposto.IPI.CST = ipi50;
    item.Imposto.IPI.vBC = C("189.50");
    item.Imposto.IPI.pIPI = C("10");
    item.Imposto.IPI.vIPI = C("18.95");
}

void NFeServicos(TNFe& n, TNFeXmlWriter&) {
    PreencherNFe(n);
    TDetCollectionItem& item = n.Det[0];
    item.Prod.cProd = QStringLiteral("BUFFET");
    item.Prod.xProd = QStringLiteral("SERVICO DE BUFFET PARA EVENTO");
    item.Prod.NCM = QStringLiteral("00");
    item.Prod.CFOP = QStringLiteral("6933");
    // Goods taxes are dropped and ISSQN takes their place. A filled cListServ is enough for
    // Totalizar to treat the item as a service, so it keeps the given vNF and leaves the item's
    // PIS and COFINS out of ICMSTot.
    item.Imposto.ICMS = TICMS();
    item.Imposto.IPI = TIPI();
    TISSQN& iss = item.Imposto.ISSQN;
    iss.vBC = C("189.50");
    iss.vAliq = C("5");
    iss.vISSQN = C("9.48");
    iss.cMunFG = 3550308;
    iss.cListServ = QStringLiteral("17.11");
    iss.indISS = iiExigivel;
    iss.indIncentivo = iiNao;
    // Repeats the item's amounts by hand, 5% of 189.50 being 9.48: Totalizar rebuilds ICMSTot and
    // does not touch this group.
    TISSQNtot& tot = n.Total.ISSQNtot;
    tot.vServ = C("189.50");
    tot.vBC = C("189.50");
    tot.vISS = C("9.48");
    tot.dCompet = kEmissao;
    tot.cRegTrib = RTISSNenhum;
    n.Total.retTrib.vRetPIS = C("1.23");
}

void NFeExportacao(TNFe& n, TNFeXmlWriter& w) {
    // Starts from the import to reuse its foreign recipient and idDest, then has to undo what
    // belongs to an import: the declaration, the import tax and the foreign origin in ICMS.
    NFeImportacao(n, w);
    n.Ide.natOp = QStringLiteral("EXPORTACAO");
    n.Ide.tpNF = tnSaida;
    n.Det[0].Prod.CFOP = QStringLiteral("7101");
    n.Det[0].Prod.DI.Clear();
    n.Det[0].Imposto.II = TII();
    n.Det[0].Imposto.ICMS = TICMS();
    n.Det[0].Imposto.ICMS.CST = cst41;
    // What matters is the entry that New creates; its draw number is left empty.
    n.Det[0].Prod.detExport->New().nDraw.clear();
    n.exporta.UFSaidaPais = QStringLiteral("SP");
    n.exporta.xLocExporta = QStringLiteral("PORTO DE SANTOS");
}

void NFeMedicamento(TNFe& n, TNFeXmlWriter&) {
    PreencherNFe(n);
    TProd& p = n.Det[0].Prod;
    p.xProd = QStringLiteral("ANTIACIDO EFERVESCENTE 30 ENV");
    p.NCM = QStringLiteral("30049099");
    auto& r = p.rastro.New();
    r.nLote = QStringLiteral("L2024-05");
    r.qLote = C("10");
    r.dFab = kEmissao.addDays(-90);
    r.dVal = kEmissao.addDays(600);
    auto& m = p.med.New();
    m.cProdANVISA = QStringLiteral("1234567890123");
    m.vPMC = C("25.90");
}

void NFeAutorizada(TNFe& n, TNFeXmlWriter& w) {
    PreencherNFe(n);
    // Generated once so that the writer has the access key that chNFe takes further down.
    w.GerarXml();
    n.signature.DigestValue = QStringLiteral("Xq0m8nTQ4rPbTmmZ6xD7QZ1VsEs=");
    n.signature.SignatureValue = QStringLiteral("c2lnbmF0dXJl");
    n.signature.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8=");
    TProcNFe& p = n.procNFe;
    p.tpAmb = taProducao;
    p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    p.chNFe = w.ChaveNFe();
    p.dhRecbto = kEmissao.addSecs(5);
    p.nProt = QStringLiteral("135240000012345");
    // Has to repeat the DigestValue set above, because the protocol refers to that signed
    // document.
    p.digVal = QStringLiteral("Xq0m8nTQ4rPbTmmZ6xD7QZ1VsEs=");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
}

// The consumption-tax reform: every item group the CST opens, the totals and a referenced
// document.
void NFeReforma(TNFe& n, TNFeXmlWriter&) {
    PreencherNFe(n);
    n.Ide.cMunFGIBS = 3304557;
    TIBSCBS& cheia = n.Det[0].Imposto.IBSCBS;
    cheia.CST = cst000;
    cheia.cClassTrib = QStringLiteral("000001");
    TgIBSCBS& g = cheia.gIBSCBS;
    // State share: 0.1% of 189.50 is 0.19, 10% of it, 0.02, is deferred and 0.17 remains. The
    // city's 0.05% gives 0.09, and 0.17 + 0.09 is the vIBS of 0.26.
    g.vBC = 189.50;
    g.gIBSUF.pIBSUF = 0.1;
    g.gIBSUF.gDif.pDif = 10;
    g.gIBSUF.gDif.vDif = 0.02;
    g.gIBSUF.vIBSUF = 0.17;
    g.gIBSMun.pIBSMun = 0.05;
    g.gIBSMun.vIBSMun = 0.09;
    g.vIBS = 0.26;
    // The 0.9% rate cut by 60% becomes 0.36%, which on 189.50 yields 0.68.
    g.gCBS.pCBS = 0.9;
    g.gCBS.gRed.pRedAliq = 60;
    g.gCBS.gRed.pAliqEfet = 0.36;
    g.gCBS.vCBS = 0.68;
    cheia.gCredPresOper.vBCCredPres = 189.50;
    cheia.gCredPresOper.cCredPres = cp01;
    cheia.gCredPresOper.gIBSCredPres.pCredPres = 1;
    cheia.gCredPresOper.gIBSCredPres.vCredPres = 1.90;
    n.Det[0].DFeReferenciado.chaveAcesso = QStringLiteral("35240511222333000181550010000000411202405108");
    n.Det[0].DFeReferenciado.nItem = 1;
    n.Det[0].vItem = C("189.50");

    TIBSCBS& mono = NovoItem(n, "DIESEL", "OLEO DIESEL S10", "60.00").Imposto.IBSCBS;
    mono.CST = cst620;
    mono.cClassTrib = QStringLiteral("620001");
    mono.gIBSCBSMono.gMonoPadrao.qBCMono = 10;
    mono.gIBSCBSMono.gMonoPadrao.adRemIBS = 0.1;
    mono.gIBSCBSMono.gMonoPadrao.adRemCBS = 0.2;
    mono.gIBSCBSMono.gMonoPadrao.vIBSMono = 1;
    mono.gIBSCBSMono.gMonoPadrao.vCBSMono = 2;
    mono.gIBSCBSMono.vTotIBSMonoItem = 1;
    mono.gIBSCBSMono.vTotCBSMonoItem = 2;

    TIBSCBS& transf = NovoItem(n, "TRANSF", "TRANSFERENCIA DE CREDITO", "1.00").Imposto.IBSCBS;
    transf.CST = cst800;
    transf.cClassTrib = QStringLiteral("800001");
    transf.gTransfCred.vIBS = 1.5;
    transf.gTransfCred.vCBS = 2.5;

    TIBSCBSTot& t = n.Total.IBSCBSTot;
    // Set by hand, since Totalizar does not rebuild this group. 249.50 is 189.50 + 60.00, and
    // vNFTot is 249.50 + 0.26 + 0.68 = 250.44.
    t.vBCIBSCBS = 249.50;
    t.gIBS.gIBSUFTot.vDif = 0.02;
    t.gIBS.gIBSUFTot.vIBSUF = 0.17;
    t.gIBS.gIBSMunTot.vIBSMun = 0.09;
    t.gIBS.vIBS = 0.26;
    t.gIBS.vCredPres = 1.90;
    t.gCBS.vCBS = 0.68;
    t.gMono.vIBSMono = 1;
    t.gMono.vCBSMono = 2;
    n.Total.vNFTot = 250.44;
}

void NFCeReforma(TNFe& n, TNFeXmlWriter&) {
    PreencherNFCe(n);
    TIBSCBS& t = n.Det[0].Imposto.IBSCBS;
    t.CST = cst000;
    t.cClassTrib = QStringLiteral("000001");
    // 0.1% of 59.90 rounds to 0.06 and 0.9% to 0.54. No city share is given, so vIBS equals the
    // state value.
    t.gIBSCBS.vBC = 59.90;
    t.gIBSCBS.gIBSUF.pIBSUF = 0.1;
    t.gIBSCBS.gIBSUF.vIBSUF = 0.06;
    t.gIBSCBS.vIBS = 0.06;
    t.gIBSCBS.gCBS.pCBS = 0.9;
    t.gIBSCBS.gCBS.vCBS = 0.54;
    n.Total.IBSCBSTot.vBCIBSCBS = 59.90;
    n.Total.IBSCBSTot.gIBS.vIBS = 0.06;
    n.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF = 0.06;
    n.Total.IBSCBSTot.gCBS.vCBS = 0.54;
}

// A debit note for stock loss: the items carry only the reform taxes and the reversal.
void NFeDebito(TNFe& n, TNFeXmlWriter&) {
    PreencherNFe(n);
    n.Ide.natOp = QStringLiteral("NOTA DE DEBITO - PERDA EM ESTOQUE");
    n.Ide.finNFe = fnDebito;
    n.Ide.tpNFDebito = tdPerdaEmEstoque;
    TImposto& imposto = n.Det[0].Imposto;
    imposto.ICMS = TICMS();
    imposto.IPI = TIPI();
    imposto.PIS = TPIS();
    imposto.COFINS = TCOFINS();
    TIBSCBS& t = imposto.IBSCBS;
    t.CST = cst000;
    t.cClassTrib = QStringLiteral("000001");
    n.Total.IBSCBSTot.vBCIBSCBS = 0;
    // Totalizar leaves a payment of this type alone, so the zero below survives it; with another
    // type the single payment would be set to vNF.
    n.pag[0].tPag = fpSemPagamento;
    n.pag[0].vPag = Currency();
}

void NFeAgropecuario(TNFe& n, TNFeXmlWriter&) {
    PreencherNFe(n);
    auto& d = n.agropecuario.defensivo->New();
    d.nReceituario = QStringLiteral("REC-2024-001");
    d.CPFRespTec = QString::fromLatin1(kCPFConsumidor);
}

}  // namespace

const std::vector<CasoCorpus>& Corpus() {
    // Built on the first call and shared by later ones, so the reference handed out stays valid
    // until the program ends. The two plain fixtures sit in lambdas because they take no writer.
    static const std::vector<CasoCorpus> corpus = {
        {"nfce-simples", false, "nfe_v4.00.xsd", [](TNFe& n, TNFeXmlWriter&) { PreencherNFCe(n); }},
        {"nfce-consumidor-cartao", false, "nfe_v4.00.xsd", NFCeComConsumidor},
        {"nfce-assinada-qrcode", false, "nfe_v4.00.xsd", NFCeAssinadaComQRCode},
        {"nfce-combustivel", false, "nfe_v4.00.xsd", NFCeCombustivel},
        {"nfe-regime-normal", false, "nfe_v4.00.xsd", [](TNFe& n, TNFeXmlWriter&) { PreencherNFe(n); }},
        {"nfe-completa", false, "nfe_v4.00.xsd", NFeCompleta},
        {"nfe-st", false, "nfe_v4.00.xsd", NFeComST},
        {"nfe-simples-st", false, "nfe_v4.00.xsd", SimplesNacionalST},
        {"nfe-importacao", false, "nfe_v4.00.xsd", NFeImportacao},
        {"nfe-exportacao", false, "nfe_v4.00.xsd", NFeExportacao},
        {"nfe-veiculo", false, "nfe_v4.00.xsd", NFeVeiculo},
        {"nfe-servicos", false, "nfe_v4.00.xsd", NFeServicos},
        {"nfe-medicamento", false, "nfe_v4.00.xsd", NFeMedicamento},
        {"nfe-autorizada", false, "procNFe_v4.00.xsd", NFeAutorizada},
        {"nfe-reforma", true, "nfe_v4.00.xsd", NFeReforma},
        {"nfce-reforma", true, "nfe_v4.00.xsd", NFCeReforma},
        {"nfe-debito-reforma", true, "nfe_v4.00.xsd", NFeDebito},
        {"nfe-agropecuario", true, "nfe_v4.00.xsd", NFeAgropecuario},
    };
    return corpus;
}

}  // namespace zunfo::testes
