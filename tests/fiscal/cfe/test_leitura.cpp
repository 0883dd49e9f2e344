// The coupon reader: a device answer replaces the document, an application text adds to it;
// keys, codes with their fallbacks, the layout version of the device, item observations,
// the items between the first item and the totals, and outside text that is too large, holds
// a bad item number or entities XML does not define.
#include "support_cfe.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// A device answer of layout `versao` as the device writes it.
QByteArray Resposta(const char* versao = "0.08", const std::function<void(TCFe&)>& ajustar = {}) {
    // The application part, the device part and the signature are filled in that order and ajustar
    // runs last, so a test can overwrite any value set before it. An item that ajustar adds comes
    // after PreencherDispositivo has run; the round-trip test calls that function again after
    // adding its item. GerarXML(false) writes the full form, where true writes the application's.
    TCFe c;
    PreencherAplicacao(c, versao);
    PreencherDispositivo(c);
    Assinar(c.signature);
    if (ajustar) ajustar(c);
    return c.GerarXML(false);
}

// The text is taken by value, so the caller's bytes stay as they were. Every occurrence of de is
// replaced. A pattern that does not occur returns the text unchanged without a failure, so a
// change in how the writer spells an element can leave a test running on an unaltered answer.
QByteArray Trocar(QByteArray xml, const char* de, const char* para) { return xml.replace(de, para); }

}  // namespace

TEST(LeituraCFe, ADeviceAnswerReplacesWhatTheDocumentHeld) {
    TCFe c;
    PreencherAplicacao(c);
    // Two more items join the one PreencherAplicacao makes, so leftovers would show: a reader that
    // added instead of replacing would end with 3 + 1 = 4 items.
    NovoItem(c, "2", "B", 1, 1);
    NovoItem(c, "3", "C", 1, 1);
    c.Emit.xNome = QStringLiteral("OUTRA RAZAO");
    c.SetXMLString(Resposta());
    ASSERT_EQ(c.Det.Count(), 1);
    EXPECT_EQ(c.Det[0].Prod.xProd, QStringLiteral("PIZZA MUSSARELA BROTO"));
    EXPECT_EQ(c.Pagto.Count(), 1);
    EXPECT_EQ(c.Emit.xNome, QStringLiteral("PIZZARIA BELLA NAPOLI LTDA"));
    EXPECT_EQ(c.infCFe.ID, Chave());
    EXPECT_EQ(c.infCFe.versao, V("0.08"));
    EXPECT_EQ(c.infCFe.versaoSB, 10000);
    // dEmi carries the day at midnight and hEmi supplies the time of day, so the two are checked
    // separately.
    EXPECT_EQ(c.ide.dEmi(), QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
    EXPECT_EQ(c.ide.hEmi().time(), QTime(14, 3, 27));
    EXPECT_EQ(c.ide.tpAmb, taProducao);
    EXPECT_EQ(c.ide.assinaturaQRCODE, AssinaturaQRCode());
    EXPECT_EQ(c.Total.vCFe, C("10.00"));
    // The signature's URI keeps the CFe prefix behind the #, while infCFe.ID above holds the bare
    // key.
    EXPECT_EQ(c.signature.URI, QStringLiteral("#CFe") + Chave());
    EXPECT_EQ(c.signature.DigestValue, QStringLiteral("Xq0m8nTQ4rPbTmmZ6xD7QZ1VsEs="));
}

// Each read of an application text appends, so the one item and one payment in it become two of
// each after the second call. A caller that wants a fresh document has to empty it first. The
// company name set by the installation outlives both reads.
TEST(LeituraCFe, AnApplicationTextReadTwiceAddsItsItemsAndPaymentsAgain) {
    TCFe origem;
    PreencherAplicacao(origem);
    const QByteArray app = origem.GerarXML(true);
    TCFe c;
    c.infCFe.versao = V("0.07");
    c.Emit.xNome = QStringLiteral("RAZAO DA INSTALACAO");
    c.SetXMLString(app);
    c.SetXMLString(app);
    EXPECT_EQ(c.Det.Count(), 2);
    EXPECT_EQ(c.Pagto.Count(), 2);
    EXPECT_EQ(c.Emit.xNome, QStringLiteral("RAZAO DA INSTALACAO"));
    EXPECT_EQ(c.infCFe.versaoDadosEnt, V("0.07"));
    // No versao in the text: the document's stays.
    EXPECT_EQ(c.infCFe.versao, V("0.07"));
}

TEST(LeituraCFe, TheIdLosesItsPrefixInAnyCase) {
    for (const char* prefixo : {"CFe", "cfe", "CFE"}) {
        TCFe c;
        // The std::string built here lives until the whole statement ends, so the pointer from
        // c_str() is still valid while Trocar uses it. The pattern starts at the attribute name,
        // which leaves the signature's URI, where CFe also occurs, as it is.
        c.SetXMLString(Trocar(Resposta(), "Id=\"CFe", (std::string("Id=\"") + prefixo).c_str()));
        EXPECT_EQ(c.infCFe.ID, Chave()) << prefixo;
        TCFeW w(c);
        // The file name is built from the stored ID, so a prefix that survived the reading would
        // show here too.
        EXPECT_EQ(w.ObterNomeArquivo(), Chave() + QStringLiteral("-cfe.xml"));
    }
    // The attributes are those of infCFe's start tag, never text further on.
    TCFe c;
    const QByteArray comTexto = Resposta("0.08", [](TCFe& d) { d.InfAdic.infCpl = QStringLiteral("PEDIDO"); });
    // The inner call renames the attribute to Ident, leaving the start tag without an Id, and the
    // outer one puts Id="1" into the free text. A search through the whole text would find that
    // one and give the document the ID 1; the expected ID is empty.
    c.SetXMLString(Trocar(Trocar(comTexto, " Id=\"CFe", " Ident=\"CFe"), "<infCpl>", "<infCpl>Id=\"1\" "));
    EXPECT_EQ(c.InfAdic.infCpl, QStringLiteral("Id=\"1\" PEDIDO"));
    EXPECT_EQ(c.infCFe.ID, QString());
}

TEST(LeituraCFe, ObservationsFollowTheDevicesLayoutVersion) {
    // Both collections get the same two pairs, so it is the counts, not the texts, that show which
    // of them the reader filled.
    auto comObservacoes = [](TCFe& c) {
        c.InfAdic.infCpl = QStringLiteral("MESA 4");
        c.InfAdic.obsFisco.New() = {QStringLiteral("xCampo1"), QStringLiteral("texto 1")};
        c.InfAdic.obsFisco.New() = {QStringLiteral("xCampo2"), QStringLiteral("texto 2")};
        c.obsFisco.New() = {QStringLiteral("xCampo1"), QStringLiteral("texto 1")};
        c.obsFisco.New() = {QStringLiteral("xCampo2"), QStringLiteral("texto 2")};
    };
    // Although both collections were filled before writing, a 0.08 answer brings back the
    // document's own and leaves the one in InfAdic empty.
    TCFe v08;
    v08.SetXMLString(Resposta("0.08", comObservacoes));
    EXPECT_EQ(v08.obsFisco.Count(), 2);
    EXPECT_EQ(v08.InfAdic.obsFisco.Count(), 0);
    EXPECT_EQ(v08.obsFisco[1].xCampo, QStringLiteral("xCampo2"));
    EXPECT_EQ(v08.obsFisco[1].xTexto, QStringLiteral("texto 2"));
    EXPECT_EQ(v08.InfAdic.infCpl, QStringLiteral("MESA 4"));

    // Under 0.07 both collections come back with the two pairs, so code that looks at either one
    // finds them.
    TCFe v07;
    v07.SetXMLString(Resposta("0.07", comObservacoes));
    EXPECT_EQ(v07.obsFisco.Count(), 2);
    EXPECT_EQ(v07.InfAdic.obsFisco.Count(), 2);
    EXPECT_EQ(v07.InfAdic.obsFisco[0].xTexto, QStringLiteral("texto 1"));

    // The 0.08 groups in a text stamped 0.07 are not read, nor items' CEST or payments' cAut below their versions.
    TCFe misto;
    // The answer is written as 0.09, so that CEST and cAut are in the text, and then just the
    // stamp is changed. The reader has to decide by the stamp and not by the elements it meets.
    // v09 below is the counterpart: the same two fields under their true stamp are read.
    misto.SetXMLString(Trocar(Resposta("0.09",
                                       [&](TCFe& c) {
                                           comObservacoes(c);
                                           c.Det[0].Prod.CEST = QStringLiteral("1700100");
                                           c.Pagto[0].cAut = QStringLiteral("999");
                                       }),
                              "versao=\"0.09\"", "versao=\"0.07\""));
    EXPECT_EQ(misto.obsFisco.Count(), 0);
    EXPECT_TRUE(misto.Det[0].Prod.CEST.isEmpty());
    EXPECT_TRUE(misto.Pagto[0].cAut.isEmpty());
    TCFe v09;
    v09.SetXMLString(Resposta("0.09", [](TCFe& c) {
        c.Det[0].Prod.CEST = QStringLiteral("1700100");
        c.Pagto[0].cAut = QStringLiteral("999");
    }));
    EXPECT_EQ(v09.Det[0].Prod.CEST, QStringLiteral("1700100"));
    EXPECT_EQ(v09.Pagto[0].cAut, QStringLiteral("999"));
}

TEST(LeituraCFe, CodesReadBackAndUnknownOnesFallBackToTheFirstOfTheirTable) {
    // texto goes into the element as it stands, including codes the tables do not have. lido turns
    // the field under test into an int, so that different enums and the bool EhCombustivel fit one
    // table.
    struct Caso {
        const char* elemento;  // replaced inside the first item or emit
        const char* texto;
        std::function<int(const TCFe&)> lido;
        int esperado;
    };
    auto icms = [](const TCFe& c) { return int(c.Det[0].Imposto.ICMS.CST); };
    auto emit = [](const TCFe& c) { return int(c.Emit.cRegTribISSQN); };
    // The fallback differs from table to table. An unknown cRegTrib gives RTRegimeNormal and an
    // unknown cMP gives mpDinheiro, but an unknown CST or CSOSN gives the empty member, and Orig
    // tells an empty text (oeVazio) from an unknown one (oeNacional). The suffixed CST codes have
    // members of their own, so 10 and 10part must not be matched by their first digits alone.
    const Caso casos[] = {
        {"tpAmb", "7", [](const TCFe& c) { return int(c.ide.tpAmb); }, int(taProducao)},
        {"tpAmb", "2", [](const TCFe& c) { return int(c.ide.tpAmb); }, int(taHomologacao)},
        {"cRegTrib", "0", [](const TCFe& c) { return int(c.Emit.cRegTrib); }, int(RTRegimeNormal)},
        {"cRegTrib", "9", [](const TCFe& c) { return int(c.Emit.cRegTrib); }, int(RTRegimeNormal)},
        {"cRegTrib", "1", [](const TCFe& c) { return int(c.Emit.cRegTrib); }, int(RTSimplesNacional)},
        {"cRegTribISSQN", "0", emit, int(RTISSNenhum)},
        {"cRegTribISSQN", "9", emit, int(RTISSNenhum)},
        {"cRegTribISSQN", "3", emit, int(RTISSSociedadeProfissionais)},
        {"indRatISSQN", "X", [](const TCFe& c) { return int(c.Emit.indRatISSQN); }, int(irSim)},
        {"Orig", "", [](const TCFe& c) { return int(c.Det[0].Imposto.ICMS.orig); }, int(oeVazio)},
        {"Orig", "X", [](const TCFe& c) { return int(c.Det[0].Imposto.ICMS.orig); }, int(oeNacional)},
        {"Orig", "8", [](const TCFe& c) { return int(c.Det[0].Imposto.ICMS.orig); }, int(oeNacionalConteudoImportacaoSuperior70)},
        {"CST", "91", icms, int(cstICMSOutraUF)},
        {"CST", "10part", icms, int(cstPart10)},
        {"CST", "90part", icms, int(cstPart90)},
        {"CST", "41rep", icms, int(cstRep41)},
        {"CST", "60rep", icms, int(cstRep60)},
        {"CST", "10", icms, int(cst10)},
        {"CST", "41", icms, int(cst41)},
        {"CST", "60", icms, int(cst60)},
        {"CST", "90", icms, int(cst90)},
        {"CST", "72", icms, int(cstVazio)},
        {"CST", "", icms, int(cstVazio)},
        {"CSOSN", "900", [](const TCFe& c) { return int(c.Det[0].Imposto.ICMS.CSOSN); }, int(csosn900)},
        {"CSOSN", "abc", [](const TCFe& c) { return int(c.Det[0].Imposto.ICMS.CSOSN); }, int(csosnVazio)},
        {"cMP", "99", [](const TCFe& c) { return int(c.Pagto[0].cMP); }, int(mpOutros)},
        {"cMP", "42", [](const TCFe& c) { return int(c.Pagto[0].cMP); }, int(mpDinheiro)},
        {"indRegra", "T", [](const TCFe& c) { return int(c.Det[0].Prod.EhCombustivel); }, 1},
        {"indRegra", "Z", [](const TCFe& c) { return int(c.Det[0].Prod.indRegra); }, int(irArredondamento)},
    };
    for (const Caso& k : casos) {
        const std::string nome = k.elemento;
        // The text has to contain the element that the entry rewrites, hence the filled IM and
        // ISSQN regime and, for CSOSN, the switch of cRegTrib to Simples Nacional. The ASSERT_GE
        // below ends the test if the element is missing.
        const QByteArray base = Resposta("0.08", [&](TCFe& c) {
            c.Emit.IM = QStringLiteral("123");
            c.Emit.cRegTribISSQN = RTISSMEI;
            c.Emit.cRegTrib = RTRegimeNormal;
            c.Det[0].Imposto.ICMS.CST = cst00;
            if (nome == "CSOSN") c.Emit.cRegTrib = RTSimplesNacional;
        });
        // The element's text, whatever the writer put there.
        QByteArray xml = base;
        const QByteArray abre = "<" + QByteArray(k.elemento) + ">";
        // The first occurrence is the one rewritten, which for CST is that of the ICMS group. For
        // tpAmb the opening tag has 7 bytes: found at p = 100 with its closing tag at q = 108, the
        // old text is the 108 - 100 - 7 = 1 byte starting at 107.
        const qsizetype p = xml.indexOf(abre);
        ASSERT_GE(p, 0) << nome;
        const qsizetype q = xml.indexOf("</" + QByteArray(k.elemento) + ">", p);
        xml.replace(p + abre.size(), q - p - abre.size(), k.texto);
        TCFe c;
        c.SetXMLString(xml);
        EXPECT_EQ(k.lido(c), k.esperado) << nome << " '" << k.texto << "'";
    }
    // Incentive read as an integer text: absent reads as the first code's member.
    TCFe c;
    c.SetXMLString(Resposta("0.08", [](TCFe& d) {
        d.Det[0].Imposto.ISSQN.cNatOp = 1;
        d.Det[0].Imposto.ISSQN.vAliq = C("2.00");
        d.Det[0].Imposto.ISSQN.indIncFisc = iiNao;
    }));
    EXPECT_EQ(c.Det[0].Imposto.ISSQN.indIncFisc, iiNao);
    EXPECT_EQ(c.Det[0].Imposto.ISSQN.vAliq, C("2.00"));
    EXPECT_EQ(c.Det[0].Imposto.ISSQN.cNatOp, 1);
}

TEST(LeituraCFe, AFuelItemReadsItsANPCodeAndBothObservations) {
    TCFe c;
    c.SetXMLString(Resposta("0.10", [](TCFe& d) {
        CFe::TProd& p = d.Det[0].Prod;
        // EhCombustivel and indRegra are two views of one element: set to true here, it comes back
        // below both as true and as irTruncamento.
        p.EhCombustivel = true;
        p.vUnCom = 5.679;
        p.cANP = 320102001;
        p.obsFiscoDet.New() = {QStringLiteral("Cod.Produto ANP"), QStringLiteral("320102001")};
        // The ampersand has to be escaped by the writer and decoded by the reader for the text to
        // come back equal.
        p.obsFiscoDet.New() = {QStringLiteral("Bico"), U("BICO 3 & TANQUE 2")};
    }));
    const CFe::TProd& p = c.Det[0].Prod;
    EXPECT_TRUE(p.EhCombustivel);
    EXPECT_EQ(p.indRegra, irTruncamento);
    EXPECT_DOUBLE_EQ(p.vUnCom, 5.679);
    EXPECT_EQ(p.cANP, 320102001);
    ASSERT_EQ(p.obsFiscoDet.Count(), 2);
    EXPECT_EQ(p.obsFiscoDet[0].xCampoDet, QStringLiteral("Cod.Produto ANP"));
    EXPECT_EQ(p.obsFiscoDet[1].xTextoDet, QStringLiteral("BICO 3 & TANQUE 2"));
    EXPECT_EQ(p.cEAN, QStringLiteral("SEM GTIN"));
}

TEST(LeituraCFe, ItemsAreReadOnlyBeforeTheTotals) {
    const QByteArray xml = Resposta();
    TCFe semTotal;
    // The total tag marks the end of the item region. Once it is renamed there is no region and
    // the item is not read, while the payment, which does not depend on it, still is.
    semTotal.SetXMLString(Trocar(Trocar(xml, "<total>", "<totais>"), "</total>", "</totais>"));
    EXPECT_EQ(semTotal.Det.Count(), 0);
    EXPECT_EQ(semTotal.Pagto.Count(), 1);
    // An item after the totals is outside the region.
    TCFe depois;
    depois.SetXMLString(Trocar(xml, "</pgto>", "</pgto><det nItem=\"9\"><prod><cProd>X</cProd></prod></det>"));
    EXPECT_EQ(depois.Det.Count(), 1);
}

TEST(LeituraCFe, AnEmptyEmitterElementKeepsWhatTheInstallationFilledIn) {
    TCFe c;
    PreencherAplicacao(c);
    c.Emit.xNome = QStringLiteral("PIZZARIA DA INSTALACAO");
    c.Emit.cRegTrib = RTRegimeNormal;
    TCFe origem;
    PreencherAplicacao(origem);
    QByteArray app = origem.GerarXML(true);
    // This adds an empty xNome in front of IE. An element without text must not count as a new
    // value, or the company name set above would be blanked.
    app.replace("<IE>", "<xNome></xNome><IE>");
    c.SetXMLString(app);
    EXPECT_EQ(c.Emit.xNome, QStringLiteral("PIZZARIA DA INSTALACAO"));
    // cRegTrib is not in the application form: the installation's stays.
    EXPECT_EQ(c.Emit.cRegTrib, RTRegimeNormal);
    EXPECT_EQ(c.Emit.indRatISSQN, irNao);
}

TEST(LeituraCFe, ServiceTotalsLandInTheirOwnFields) {
    TCFe c;
    c.SetXMLString(Resposta("0.08", [](TCFe& d) {
        CFe::TISSQNtot& s = d.Total.ISSQNtot;
        // Each field gets its own amount, so a swap would show. vPIS exists in both groups of
        // totals: 0.11 must land in ISSQNtot and 0.55 in ICMSTot.
        s.vBC = C("10.00");
        s.vISS = C("0.50");
        s.vPIS = C("0.11");
        s.vCOFINS = C("0.22");
        s.vPISST = C("0.33");
        s.vCOFINSST = C("0.44");
        d.Total.ICMSTot.vPIS = C("0.55");
    }));
    const CFe::TISSQNtot& s = c.Total.ISSQNtot;
    EXPECT_EQ(s.vPIS, C("0.11"));
    EXPECT_EQ(s.vCOFINS, C("0.22"));
    EXPECT_EQ(s.vPISST, C("0.33"));
    EXPECT_EQ(s.vCOFINSST, C("0.44"));
    EXPECT_EQ(c.Total.ICMSTot.vPIS, C("0.55"));
}

TEST(LeituraCFe, AnItemNumberThatIsNotANumberStopsTheReadingAfterTheItemsBeforeIt) {
    const QByteArray resposta = Resposta("0.08", [](TCFe& c) {
        NovoItem(c, "2", "SUCO", 1, 6);
        NovoItem(c, "3", "AGUA", 1, 3);
    });
    TCFe c;
    PreencherAplicacao(c);
    // The document reads back its own application text first, which gives XMLOriginal a known
    // value to compare with after the failed read.
    c.SetXMLString(c.GerarXML(true));
    const QByteArray antes = c.XMLOriginal();
    try {
        c.SetXMLString(Trocar(resposta, "nItem=\"3\"", "nItem=\"A1\""));
        FAIL() << "the item number was accepted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), U("'A1' não é um valor inteiro válido"));
    }
    // Items are stored while the reading goes on, so 1 and 2 are already in the document when A1
    // throws. A caller that catches the error holds a partly filled document, while XMLOriginal
    // still gives the text of the earlier read.
    ASSERT_EQ(c.Det.Count(), 2);
    EXPECT_EQ(c.Det[1].Prod.xProd, QStringLiteral("SUCO"));
    EXPECT_EQ(c.XMLOriginal(), antes);
}

TEST(LeituraCFe, TheFullFormWrittenReadAndWrittenAgainGivesTheSameBytes) {
    for (const char* versao : {"0.07", "0.08", "0.10"}) {
        const QByteArray primeira = Resposta(versao, [](TCFe& c) {
            c.Emit.IM = QStringLiteral("1234");
            c.Emit.cRegTribISSQN = RTISSMEEPP;
            c.Emit.EnderEmit.nro = QStringLiteral("7");
            c.Dest.CNPJCPF = QString::fromLatin1(kCPFConsumidor);
            c.Dest.xNome = U("JOSÉ & FILHOS");
            c.Entrega = {QStringLiteral("RUA A"), QStringLiteral("12"), QStringLiteral("FUNDOS"), QStringLiteral("CENTRO"),
                         QStringLiteral("SAO PAULO"), QStringLiteral("SP")};
            CFe::TDetCollectionItem& s = NovoItem(c, "9", "TAXA DE ENTREGA", 1, 5);
            // The braces fill the structure by position, so adding or moving a field in it changes
            // what these values mean.
            s.Imposto.ISSQN = {C("0.00"), C("5.00"), C("2.00"), C("0.10"), 3550308, QStringLiteral("17.11"),
                               QString(20, QLatin1Char('1')), 1, iiSim};
            s.Imposto.PIS.CST = pis99;
            s.Imposto.PIS.qBCProd = C("1.0000");
            s.Imposto.PIS.vAliqProd = C("0.0500");
            s.Imposto.COFINS.CST = cof01;
            s.Imposto.COFINS.vBC = C("5.00");
            s.Imposto.COFINS.pCOFINS = C("0.0300");
            s.Imposto.COFINSST.vBC = C("5.00");
            s.Imposto.COFINSST.pCOFINS = C("0.0300");
            s.infAdProd = QStringLiteral("ENTREGA <RAPIDA>");
            s.Prod.vDesc = C("0.50");
            s.Prod.obsFiscoDet.New() = {QStringLiteral("campo"), QStringLiteral("valor")};
            c.Total.DescAcrEntr.vAcresSubtot = C("1.00");
            c.Total.vCFeLei12741 = C("1.23");
            c.Total.ISSQNtot.vISS = C("0.10");
            c.Pagto.New() = {mpCartaodeDebito, C("6.00"), 2, QStringLiteral("X1")};
            c.InfAdic.infCpl = QStringLiteral("PEDIDO  77");
            c.InfAdic.obsFisco.New() = {QStringLiteral("a"), QStringLiteral("b")};
            c.obsFisco.New() = {QStringLiteral("c"), QStringLiteral("d")};
            // This runs again now that the second item is present. vRatAcr is set after it, so the
            // call cannot overwrite the 0.67.
            PreencherDispositivo(c);
            c.Det[0].Prod.vRatAcr = C("0.67");
        });
        TCFe c;
        c.SetXMLString(primeira);
        // Bytes are compared, so element order, number formats, escapes and the double blank in
        // infCpl all have to survive. The same content is used under each layout, and primeira
        // already holds just what the writer puts out for that version.
        EXPECT_EQ(c.GerarXML(false), primeira) << versao;
    }
}

TEST(LeituraCFe, OnlyXmlsOwnReferencesAreDecoded) {
    const QByteArray xml = Trocar(Resposta(), "<xProd>PIZZA MUSSARELA BROTO</xProd>",
                                  "<xProd>P&#195;O &amp;lt; &atilde; D&apos;AGUA &#x41;&nbsp;</xProd>");
    TCFe c;
    c.SetXMLString(xml);
    // The numeric references become Ã and A, and &apos; becomes an apostrophe. &amp;lt; is decoded
    // once, to &lt;, and not a second time to a less-than sign. &atilde; and &nbsp; are HTML
    // names, so they stay as written.
    EXPECT_EQ(c.Det[0].Prod.xProd, U("PÃO &lt; &atilde; D'AGUA A&nbsp;"));
}

TEST(LeituraCFe, TextAboveTheLimitIsRefusedBeforeReading) {
    TCFe c;
    PreencherAplicacao(c);
    c.TamanhoMaximoXML = 1024;
    QByteArray grande = Resposta();
    // These 1024 blanks reach the limit by themselves, so with the answer in front the text
    // exceeds it whatever the answer's size.
    grande.append(QByteArray(1024, ' '));
    try {
        c.SetXMLString(grande);
        FAIL() << "an oversized text was read";
    } catch (const EZOReException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Documento XML de %1 bytes, maior que o limite de 1024 bytes.").arg(grande.size()));
    }
    // The size is checked before the document is touched: the item from PreencherAplicacao is
    // still there and no ID was taken.
    EXPECT_EQ(c.Det.Count(), 1);
    EXPECT_EQ(c.infCFe.ID, QString());
    // The default limit is 2 MB.
    EXPECT_EQ(TCFe().TamanhoMaximoXML, 2 * 1024 * 1024);
}

TEST(LeituraCFe, ApostrophesAsQuotesAreFollowedThroughTheItems) {
    QByteArray xml = Resposta();
    // This turns the quotes around versao, Id and nItem alike, so the search for items and
    // attributes has to close a value with the same character that opened it.
    xml.replace('"', '\'');
    TCFe c;
    c.SetXMLString(xml);
    ASSERT_EQ(c.Det.Count(), 1);
    EXPECT_EQ(c.Det[0].nItem, 1);
    EXPECT_EQ(c.infCFe.versao, V("0.08"));
    EXPECT_EQ(c.Det[0].Prod.cProd, QStringLiteral("101"));
}
