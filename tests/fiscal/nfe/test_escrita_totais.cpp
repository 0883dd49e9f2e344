// The groups after the items: totals, transport, billing, payment (one pag with its detPag
// and the change from 4.00), additional information and the agricultural group.
#include "support_escrita.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// Turns a space-separated list of tags into a QStringList. Comparing it with Filhos() checks
// names, order and count at once, so a missing, extra or misplaced element fails the test. Empty
// parts are skipped, so a doubled space where two literals are joined adds no empty name.
QStringList L(const char* nomes) { return QString::fromLatin1(nomes).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace

// One document is checked in three states: as filled, with optional totals added, and moved to
// layout 3.10. The fields are changed in place, and each Consulta() must show the state at the
// time of its call.
TEST(EscritaTotais, ICMSTotOfVersion4WithItsRequiredZeros) {
    TEscrita e;
    PreencherNFCe(e.nfe);
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//total"), L("ICMSTot"));
    // These nineteen tags are written even where the value is zero. The optional totals filled
    // further down must not appear yet.
    EXPECT_EQ(x.Filhos("//ICMSTot"), L("vBC vICMS vICMSDeson vFCP vBCST vST vFCPST vFCPSTRet vProd vFrete vSeg vDesc vII "
                                       "vIPI vIPIDevol vPIS vCOFINS vOutro vNF"));
    EXPECT_EQ(x.Texto("//ICMSTot/vFCPSTRet"), QStringLiteral("0.00"));
    EXPECT_EQ(x.Texto("//ICMSTot/vNF"), QStringLiteral("59.90"));

    e.nfe.Total.ICMSTot.vFCPUFDest = C("1");
    e.nfe.Total.ICMSTot.qBCMono = C("10");
    e.nfe.Total.ICMSTot.vTotTrib = C("12.5");
    const QStringList filhos = e.Consulta().Filhos("//ICMSTot");
    // mid(2, 3) skips vBC and vICMS and takes the next three names, which shows that vFCPUFDest
    // goes in between vICMSDeson and vFCP and is not added at the end.
    EXPECT_EQ(filhos.mid(2, 3), L("vICMSDeson vFCPUFDest vFCP"));
    EXPECT_TRUE(filhos.contains(QLatin1String("qBCMono")));
    EXPECT_EQ(filhos.back(), QStringLiteral("vTotTrib"));

    // The same values under layout 3.10: vFCP and vIPIDevol, required zeros in 4.00, must go,
    // while vICMSDeson stays.
    e.nfe.infNFe.Versao = 3.10;
    const QStringList v310 = e.Consulta().Filhos("//ICMSTot");
    EXPECT_FALSE(v310.contains(QLatin1String("vFCP")));
    EXPECT_FALSE(v310.contains(QLatin1String("vIPIDevol")));
    EXPECT_TRUE(v310.contains(QLatin1String("vICMSDeson")));
}

TEST(EscritaTotais, ServiceTotalsWithTheDateOfService) {
    TEscrita e;
    PreencherNFe(e.nfe);
    TISSQNtot& s = e.nfe.Total.ISSQNtot;
    s.vServ = C("100");
    // With RTISSNenhum the tag cRegTrib is left out, so vServ and the required date are all that
    // remains of the group.
    s.cRegTrib = RTISSNenhum;
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//total"), L("ICMSTot ISSQNtot"));
    EXPECT_EQ(x.Filhos("//ISSQNtot"), L("vServ dCompet"));
    // The date is missing but its tag is still written, empty. The child list above proves the tag
    // is there; the alert below, in the form id, tag, message and description, reports the gap.
    EXPECT_EQ(x.Texto("//ISSQNtot/dCompet"), QStringLiteral(""));
    EXPECT_TRUE(e.escritor.ListaDeAlertas.contains(U("W22a|dCompet|Nenhum valor informado|Data da Prestação do Serviço")));

    // s refers into e.nfe, so these changes reach the next Consulta(). The date is written without
    // a time, and RTISSMEEPP becomes code 6.
    s.dCompet = kEmissao;
    s.cRegTrib = RTISSMEEPP;
    // A single withheld value is enough to open retTrib, and it is written without zeros for its
    // sibling fields.
    e.nfe.Total.retTrib.vIRRF = C("1.5");
    TXmlConsulta y = e.Consulta();
    EXPECT_EQ(y.Filhos("//ISSQNtot"), L("vServ dCompet cRegTrib"));
    EXPECT_EQ(y.Texto("//ISSQNtot/dCompet"), QStringLiteral("2024-05-10"));
    EXPECT_EQ(y.Texto("//ISSQNtot/cRegTrib"), QStringLiteral("6"));
    EXPECT_EQ(y.Filhos("//total"), L("ICMSTot ISSQNtot retTrib"));
    EXPECT_EQ(y.Filhos("//retTrib"), L("vIRRF"));
}

TEST(EscritaCobranca, TheInvoiceFieldsAreRequiredByOptionFromVersion4) {
    struct Caso {
        bool obrigatorios;
        double versao;
        const char* filhos;
    };
    // The option counts only together with layout 4.00: the first row has both and gets four tags,
    // while the other two lack one of them and get nFat alone.
    const Caso casos[] = {{true, 4.0, "nFat vOrig vDesc vLiq"}, {false, 4.0, "nFat"}, {true, 3.10, "nFat"}};
    for (const Caso& c : casos) {
        TEscrita e;
        PreencherNFe(e.nfe);
        e.nfe.infNFe.Versao = c.versao;
        e.escritor.Opcoes().CamposFatObrigatorios = c.obrigatorios;
        e.nfe.Cobr.Fat.nFat = QStringLiteral("42");
        TXmlConsulta x = e.Consulta();
        EXPECT_EQ(x.Filhos("//cobr/fat"), L(c.filhos)) << c.obrigatorios << " " << c.versao;
        // "nFat" is four characters long, so this runs only for the row with the full list, where
        // the discount that was never filled must be written as zero.
        if (QLatin1String(c.filhos).size() > 4) EXPECT_EQ(x.Texto("//cobr/fat/vDesc"), QStringLiteral("0.00"));
    }
}

TEST(EscritaCobranca, InstallmentsWithoutDueDatesAndNoBillingAtAll) {
    TEscrita e;
    PreencherNFe(e.nfe);
    // Checked before any installment is added: with no billing data the cobr group is absent, not
    // empty.
    EXPECT_FALSE(e.Consulta().Existe("//cobr"));
    for (int i = 1; i <= 2; ++i) {
        auto& d = e.nfe.Cobr.Dup.New();
        d.nDup = QStringLiteral("00%1").arg(i);
        // Two installments of 94.75 make 189.50. The due date is left unset on purpose.
        d.vDup = C("94.75");
    }
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//cobr"), L("dup dup"));
    EXPECT_EQ(x.Filhos("//cobr/dup[2]"), L("nDup dVenc vDup"));
    EXPECT_EQ(x.Texto("//cobr/dup[2]/dVenc"), QStringLiteral(""));
    // One alert for each installment, so two in all; the missing date does not stop the tag from
    // being written.
    EXPECT_EQ(e.escritor.ListaDeAlertas.filter(QStringLiteral("Y09|dVenc|Nenhum valor informado")).size(), 2);
}

TEST(EscritaPagamento, OnePagWithEachPaymentAndTheChange) {
    TEscrita e;
    PreencherNFCe(e.nfe);
    // The fixture already holds one payment. With the two added below the sum is 50 + 20 + 1 =
    // 71.00, and 71.00 less the invoice's 59.90 gives the change of 11.10.
    e.nfe.pag[0].vPag = C("50");
    auto& cartao = e.nfe.pag.New();
    cartao.tPag = fpCartaoDebito;
    cartao.vPag = C("20");
    // The integration type is what opens the card group. The third payment has a card brand but no
    // such type, and its brand is dropped.
    cartao.tpIntegra = tiPagNaoIntegrado;
    cartao.tBand = bcMasterCard;
    auto& sem = e.nfe.pag.New();
    sem.tPag = fpValeRefeicao;
    sem.vPag = C("1");
    sem.tBand = bcElo;  // no integration type: no card group
    e.nfe.pag.vTroco = C("11.10");
    TXmlConsulta x = e.Consulta();
    // Version 4.00 has a single pag that holds the three detPag and then the change, once, after
    // them.
    EXPECT_EQ(x.Contar("//infNFe/pag"), 1);
    EXPECT_EQ(x.Filhos("//infNFe/pag"), L("detPag detPag detPag vTroco"));
    EXPECT_EQ(x.Filhos("//pag/detPag[1]"), L("tPag vPag"));
    EXPECT_EQ(x.Filhos("//pag/detPag[2]"), L("tPag vPag card"));
    EXPECT_EQ(x.Filhos("//pag/detPag[2]/card"), L("tpIntegra tBand"));
    EXPECT_EQ(x.Texto("//pag/detPag[2]/card/tBand"), QStringLiteral("02"));
    EXPECT_EQ(x.Filhos("//pag/detPag[3]"), L("tPag vPag"));
    EXPECT_EQ(x.Texto("//pag/vTroco"), QStringLiteral("11.10"));
}

TEST(EscritaPagamento, BeforeVersion4EachPaymentIsAPagOfItsOwnAndOnlyForAConsumerInvoice) {
    struct Caso {
        int modelo;
        int pags;
    };
    // Under 3.10 model 65 gives two pag, the fixture's and the one added here, while model 55
    // gives none although a payment was added.
    for (const Caso& c : {Caso{65, 2}, Caso{55, 0}}) {
        TEscrita e;
        Preencher(e.nfe, c.modelo);
        e.nfe.infNFe.Versao = 3.10;
        e.nfe.pag.New().tPag = fpCartaoCredito;
        // Set so that its absence below means something: layout 3.10 writes no change even when
        // there is a value.
        e.nfe.pag.vTroco = C("1");
        TXmlConsulta x = e.Consulta();
        EXPECT_EQ(x.Contar("//infNFe/pag"), c.pags) << c.modelo;
        EXPECT_FALSE(x.Existe("//detPag")) << c.modelo;
        EXPECT_FALSE(x.Existe("//vTroco")) << c.modelo;
        // The second pag exists only in the model 65 row. Its value was never set, yet vPag is
        // written.
        if (c.pags) EXPECT_EQ(x.Filhos("//infNFe/pag[2]"), L("tPag vPag"));
    }
}

TEST(EscritaTransporte, CarrierVehicleTrailersAndVolumes) {
    TEscrita e;
    PreencherNFe(e.nfe);
    TTransp& t = e.nfe.Transp;
    t.Transporta.UF = QStringLiteral("SP");
    // Six trailers, one more than the maximum of five. All six are written and the excess is only
    // reported.
    for (int i = 0; i < 6; ++i) t.Reboque.New().placa = QStringLiteral("ABC1D2%1").arg(i);
    auto& vol = t.Vol.New();
    vol.qVol = 2;
    vol.pesoB = C("12.5");
    // Each seal gets a lacres element of its own, so two seals give two siblings and not one group
    // with two numbers.
    vol.Lacres.New().nLacre = QStringLiteral("A");
    vol.Lacres.New().nLacre = QStringLiteral("B");
    // The code has seven digits but is refused as a municipality. It raises the X17 alert and
    // still goes into the document as given.
    t.retTransp.cMunFG = 1234567;
    TXmlConsulta x = e.Consulta();
    // The order is the layout's and not that of the assignments: retTransp is filled last here but
    // comes before the trailers and volumes.
    EXPECT_EQ(x.Filhos("//transp"), L("modFrete transporta retTransp reboque reboque reboque reboque reboque reboque vol"));
    EXPECT_EQ(x.Filhos("//transp/transporta"), L("UF"));
    EXPECT_EQ(x.Filhos("//transp/vol"), L("qVol pesoB lacres lacres"));
    EXPECT_EQ(x.Texto("//transp/vol/pesoB"), QStringLiteral("12.500"));
    EXPECT_EQ(x.Texto("//retTransp/cMunFG"), QStringLiteral("1234567"));
    const QStringList& a = e.escritor.ListaDeAlertas;
    EXPECT_TRUE(a.contains(U("X22|reboque|Número de ocorrências maior que o máximo permitido - Máximo 5|Reboque")));
    EXPECT_TRUE(a.contains(U("X17|cMunFG|Conteúdo inválido|Código do Município FG")));
}

TEST(EscritaInfAdic, ObservationsAreWrittenInFullWithTheirChecks) {
    TEscrita e;
    PreencherNFe(e.nfe);
    TInfAdic& a = e.nfe.InfAdic;
    // The carriage return and line feed together become one semicolon, not two, so the text stays
    // on a single line.
    a.infCpl = QStringLiteral("ENTREGAR\r\nPELA MANHA");
    auto& o = a.obsCont.New();
    // The name is past the maximum length. It is written whole in the xCampo attribute, never cut,
    // and the Z05 alert tells the caller.
    o.xCampo = QStringLiteral("CODIGO DO PEDIDO DE VENDA");  // 25 characters
    o.xTexto = QStringLiteral("1234");
    auto& p = a.procRef.New();
    p.nProc = QStringLiteral("PROC-1");
    p.indProc = ipSEFAZ;
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//infAdic"), L("infCpl obsCont procRef"));
    EXPECT_EQ(x.Texto("//infAdic/infCpl"), QStringLiteral("ENTREGAR;PELA MANHA"));
    EXPECT_EQ(x.Texto("//infAdic/obsCont/@xCampo"), QStringLiteral("CODIGO DO PEDIDO DE VENDA"));
    EXPECT_EQ(x.Filhos("//infAdic/procRef"), L("nProc indProc"));
    EXPECT_TRUE(e.escritor.ListaDeAlertas.contains(U("Z05|xCampo|Tamanho maior que o máximo permitido|Identificação do Campo")));
}

TEST(EscritaAgropecuario, PrescriptionsWinOverATransitGuide) {
    TEscrita e;
    PreencherNFe(e.nfe);
    e.nfe.agropecuario.guiaTransito.tpGuia = tpgGTA;
    e.nfe.agropecuario.guiaTransito.UFGuia = QStringLiteral("SP");
    e.nfe.agropecuario.guiaTransito.nGuia = QStringLiteral("123");
    // The guide is checked alone first, which proves that it is complete and that its absence
    // below is due to the prescription.
    EXPECT_EQ(e.Consulta().Filhos("//agropecuario/guiaTransito"), L("tpGuia UFGuia nGuia"));
    // From here both choices are filled. The guide's fields are not cleared, but only defensivo is
    // written, since the two are alternatives within agropecuario.
    auto& d = e.nfe.agropecuario.defensivo->New();
    d.nReceituario = QStringLiteral("R1");
    d.CPFRespTec = QString::fromLatin1(kCPFConsumidor);
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//agropecuario"), L("defensivo"));
    EXPECT_EQ(x.Filhos("/NFe/infNFe").back(), QStringLiteral("agropecuario"));
}

TEST(EscritaFechamento, TheOrderOfTheClosingGroups) {
    TEscrita e;
    PreencherNFe(e.nfe);
    // Each closing group gets just enough data to appear. The assignments do not follow the
    // layout: cobr is filled last but must come out between transp and pag.
    e.nfe.infIntermed.CNPJ = QString::fromLatin1(kCNPJDestinatario);
    e.nfe.infIntermed.idCadIntTran = QStringLiteral("LOJA-NAPOLI");
    e.nfe.InfAdic.infAdFisco = QStringLiteral("X");
    e.nfe.exporta.UFSaidaPais = QStringLiteral("SP");
    e.nfe.exporta.xLocExporta = QStringLiteral("SANTOS");
    e.nfe.compra.xNEmp = QStringLiteral("EMPENHO 1");
    e.nfe.cana.safra = QStringLiteral("2024/2025");
    e.nfe.infRespTec.CNPJ = QString::fromLatin1(kCNPJEmitente);
    e.nfe.agropecuario.guiaTransito.tpGuia = tpgGTA;
    e.nfe.Cobr.Fat.vLiq = C("1");
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("/NFe/infNFe"), L("ide emit dest det total transp cobr pag infIntermed infAdic exporta compra cana "
                                         "infRespTec agropecuario"));
}

// Change given below zero is left out with an alert: the schema refuses a negative vTroco.
TEST(EscritaPagamento, NegativeChangeIsLeftOutWithAnAlert) {
    TEscrita e;
    PreencherNFCe(e.nfe);
    e.nfe.pag.vTroco = C("-3.60");
    // Generated once and then parsed, so the child list, the alert and the schema check all speak
    // of the same text.
    const QString xml = e.Gerar();
    const TXmlConsulta x(xml);
    EXPECT_EQ(x.Filhos("//infNFe/pag"), L("detPag"));
    EXPECT_TRUE(e.escritor.ListaDeAlertas.contains(U("YA09|vTroco|Valor negativo não permitido|Valor do Pagamento")))
        << e.escritor.ListaDeAlertas.join('\n').toStdString();
    // Leaving the tag out, and not writing a zero or the negative value, must give a document that
    // the schema accepts.
    EXPECT_EQ(ErrosDeSchema(xml, SchemasDoPrograma(), "nfe_v4.00.xsd"), QString());
}
