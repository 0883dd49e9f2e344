// The coupon writer: both forms of one sale, the rules of identification, emitter, buyer and
// delivery, the item and its taxes by regime and code, the totals, payments and observations,
// the layout versions, the signature rule, and the alerts that never stop the document.
#include "support_cfe.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// Skipping empty parts makes an empty string give an empty list instead of a list with one empty
// name. Tables can therefore use "" for an element without children.
QStringList L(const char* nomes) { return QString::fromLatin1(nomes).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace

// ---- Both forms ----------------------------------------------------------------------------------

TEST(EscritaCFe, TheApplicationFormHoldsOnlyWhatTheApplicationSupplies) {
    TCFe c;
    PreencherAplicacao(c, "0.07");
    // The second argument selects the form: true for the one the application sends, false for the
    // full one. The result has the text and the alerts side by side.
    const TEscritaCFe e = Escrever(c, true);
    EXPECT_TRUE(e.alertas.isEmpty()) << e.alertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(e.xml.startsWith(QStringLiteral("<CFe><infCFe versaoDadosEnt=\"0.07\"><ide><CNPJ>")));
    TXml x(e.xml);
    ASSERT_TRUE(x.Valido()) << x.Erro().toStdString();
    // Filhos returns the child names in document order, so these comparisons fix the sequence of
    // the elements as well as their presence.
    EXPECT_EQ(x.Filhos("/CFe/infCFe"), L("ide emit dest det total pgto"));
    EXPECT_EQ(x.Filhos("//ide"), L("CNPJ signAC numeroCaixa"));
    EXPECT_EQ(x.Texto("//ide/numeroCaixa"), QStringLiteral("001"));
    EXPECT_EQ(x.Filhos("//emit"), L("CNPJ IE indRatISSQN"));
    EXPECT_EQ(x.Texto("//emit/IE"), QStringLiteral("111111111111"));
    // An empty list alone does not tell an empty element from an absent one. The children of
    // infCFe checked above show that dest is there.
    EXPECT_EQ(x.Filhos("//dest"), QStringList());
    EXPECT_EQ(x.Filhos("//det/prod"), L("cProd xProd NCM CFOP uCom qCom vUnCom indRegra"));
    EXPECT_EQ(x.Texto("//det/@nItem"), QStringLiteral("1"));
    // The totals vCFe and ICMSTot appear only in the full form. vCFeLei12741 is written even when
    // it is zero.
    EXPECT_EQ(x.Filhos("//total"), L("vCFeLei12741"));
    EXPECT_EQ(x.Texto("//total/vCFeLei12741"), QStringLiteral("0.00"));
    EXPECT_EQ(x.Filhos("//pgto"), L("MP"));
    EXPECT_EQ(x.Filhos("//pgto/MP"), L("cMP vMP"));
    EXPECT_EQ(x.Texto("//MP/cMP"), QStringLiteral("01"));
    EXPECT_EQ(x.Texto("//MP/vMP"), QStringLiteral("10.00"));
}

TEST(EscritaCFe, TheFullFormAddsWhatTheDeviceFills) {
    TCFe c;
    PreencherAplicacao(c, "0.07");
    PreencherDispositivo(c);
    const TEscritaCFe e = Escrever(c, false);
    EXPECT_TRUE(e.alertas.isEmpty()) << e.alertas.join(QLatin1Char('\n')).toStdString();
    // The check is made on the text and not through the parser because attribute order counts
    // here, and XPath does not show it. The prefix CFe is put before the key.
    EXPECT_TRUE(e.xml.startsWith(QStringLiteral("<CFe><infCFe versao=\"0.07\" versaoDadosEnt=\"0.07\" versaoSB=\"010000\" Id=\"CFe") +
                                 Chave() + QStringLiteral("\"><ide><cUF>35</cUF>")));
    TXml x(e.xml);
    ASSERT_TRUE(x.Valido());
    EXPECT_EQ(x.Filhos("//ide"),
              L("cUF cNF mod nserieSAT nCFe dEmi hEmi cDV tpAmb CNPJ signAC assinaturaQRCODE numeroCaixa"));
    // Numbers have a fixed width: 123 is written as 000123. Date and time below have no
    // separators.
    EXPECT_EQ(x.Texto("//ide/nCFe"), QStringLiteral("000123"));
    EXPECT_EQ(x.Texto("//ide/dEmi"), QStringLiteral("20240510"));
    EXPECT_EQ(x.Texto("//ide/hEmi"), QStringLiteral("140327"));
    // The key's check digit is 0, a digit like any other.
    EXPECT_EQ(x.Texto("//ide/cDV"), QStringLiteral("0"));
    EXPECT_EQ(x.Filhos("//emit"), L("CNPJ xNome xFant enderEmit IE cRegTrib indRatISSQN"));
    EXPECT_EQ(x.Filhos("//enderEmit"), L("xLgr nro xBairro xMun CEP"));
    EXPECT_EQ(x.Texto("//enderEmit/CEP"), QStringLiteral("01310100"));
    // Compared with the application form, vProd and vItem are added, each at its own place and not
    // at the end.
    EXPECT_EQ(x.Filhos("//det/prod"), L("cProd xProd NCM CFOP uCom qCom vUnCom vProd indRegra vItem"));
    EXPECT_EQ(x.Filhos("//total"), L("ICMSTot vCFe vCFeLei12741"));
    EXPECT_EQ(x.Filhos("//pgto"), L("MP vTroco"));
    // No change is still written as 0.00 in the full form, while the application form has no
    // vTroco at all.
    EXPECT_EQ(x.Texto("//pgto/vTroco"), QStringLiteral("0.00"));
}

TEST(EscritaCFe, AMidnightCouponStillCarriesItsTime) {
    TCFe c;
    PreencherAplicacao(c);
    PreencherDispositivo(c);
    // Midnight equals the empty time part, so the time cannot show whether the coupon was issued.
    // The date decides, and hEmi is written as 000000.
    c.ide.SethEmi(QTime(0, 0, 0));
    // Zero is a valid number here and is padded to six digits instead of being left out.
    c.ide.cNF = 0;
    TXml x(Escrever(c, false).xml);
    EXPECT_EQ(x.Texto("//ide/hEmi"), QStringLiteral("000000"));
    EXPECT_EQ(x.Texto("//ide/cNF"), QStringLiteral("000000"));
    // Without a date of issue the device's fields stay out.
    c.ide.Zerar();
    TXml y(Escrever(c, false).xml);
    EXPECT_FALSE(y.Existe("//ide/dEmi"));
    EXPECT_FALSE(y.Existe("//ide/hEmi"));
    EXPECT_FALSE(y.Existe("//ide/cDV"));
}

// ---- Identification, emitter, buyer, delivery ----------------------------------------------------

TEST(EscritaCFe, EmptyMandatoryTextsAreWrittenEmptyAndOptionalOnesLeftOut) {
    TCFe c;
    PreencherAplicacao(c);
    c.ide.signAC.clear();
    c.Emit.IE.clear();
    // A text made only of blanks counts as empty, so the optional name is left out and dest stays
    // without children.
    c.Dest.xNome = QStringLiteral("   ");
    const TEscritaCFe e = Escrever(c, true);
    // The two empty forms, <signAC/> and <IE></IE>, are the same to a parser, so they are compared
    // as text. Code that compares whole documents depends on which one is used.
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<signAC/>")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<IE></IE>")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<dest></dest>")));
    // An alert is made of the field id, the element and the message, separated by bars. The list
    // is compared whole: the empty IE raises no alert.
    EXPECT_EQ(e.alertas, QStringList{QStringLiteral("B12|signAC|Nenhum valor informado")});
}

TEST(EscritaCFe, MunicipalRegistrationAndItsRegimeGoTogether) {
    struct Caso {
        const char* IM;
        TRegTribISSQN regime;
        const char* filhos;
    };
    // Without a registration neither element is written, even if a regime is set. With a
    // registration but no regime only cRegTribISSQN is missing.
    const Caso casos[] = {
        {"   ", RTISSMEI, "CNPJ IE indRatISSQN"},
        {"", RTISSCooperativa, "CNPJ IE indRatISSQN"},
        {"12345", RTISSNenhum, "CNPJ IE IM indRatISSQN"},
        {"12345", RTISSMEI, "CNPJ IE IM cRegTribISSQN indRatISSQN"},
    };
    for (const Caso& k : casos) {
        TCFe c;
        PreencherAplicacao(c);
        c.Emit.IM = QString::fromLatin1(k.IM);
        c.Emit.cRegTribISSQN = k.regime;
        TXml x(Escrever(c, true).xml);
        EXPECT_EQ(x.Filhos("//emit"), L(k.filhos)) << "IM '" << k.IM << "'";
        // The first row has the same regime but a blank registration, so the first character of IM
        // is needed to single out the last row.
        if (k.regime == RTISSMEI && *k.IM == '1') {
            EXPECT_EQ(x.Texto("//emit/cRegTribISSQN"), QStringLiteral("5"));
        }
    }
}

TEST(EscritaCFe, BuyerDocumentsByTheirDigits) {
    struct Caso {
        const char* digitado;
        const char* elemento;  // nullptr: none
        const char* escrito;
        bool alerta;
    };
    // Punctuation is dropped and the digits decide. 12345 is padded to the eleven digits of a CPF,
    // fails the check digits and raises an alert. 12345678900 has the right length but wrong check
    // digits: the valid ending is 09. Both are written all the same.
    const Caso casos[] = {
        {"123.456.789-09", "CPF", "12345678909", false},
        {"12345", "CPF", "00000012345", true},
        {"19.131.243/0001-97", "CNPJ", "19131243000197", false},
        {"12345678900", "CPF", "12345678900", true},
        {"", nullptr, nullptr, false},
    };
    for (const Caso& k : casos) {
        TCFe c;
        PreencherAplicacao(c);
        c.Dest.CNPJCPF = QString::fromLatin1(k.digitado);
        c.Dest.xNome = QStringLiteral("JOSE DA SILVA");
        const TEscritaCFe e = Escrever(c, true);
        TXml x(e.xml);
        if (k.elemento) {
            // The whole list is compared, so a CPF and a CNPJ can never appear together, and the
            // document comes before the name.
            EXPECT_EQ(x.Filhos("//dest"), QStringList({QString::fromLatin1(k.elemento), QStringLiteral("xNome")})) << k.digitado;
            EXPECT_EQ(x.Texto((std::string("//dest/") + k.elemento).c_str()), QString::fromLatin1(k.escrito)) << k.digitado;
        } else {
            EXPECT_EQ(x.Filhos("//dest"), L("xNome"));
        }
        // Only the presence of an alert is compared. The rows without a fault must leave the list
        // completely empty.
        EXPECT_EQ(!e.alertas.isEmpty(), k.alerta) << k.digitado << ": " << e.alertas.join(QLatin1Char(';')).toStdString();
    }
}

TEST(EscritaCFe, AddressNumbersOfOneOrTwoDigitsGetThreeWhenAdjusting) {
    struct Caso {
        const char* nro;
        bool ajustar;
        const char* escrito;
    };
    // Only purely numeric texts shorter than three digits are padded: 7 becomes 007 and 42 becomes
    // 042, while 12A keeps its form. Surrounding blanks are removed from 1500.
    const Caso casos[] = {{"7", true, "007"}, {"42", true, "042"}, {"7", false, "7"}, {"12A", true, "12A"}, {" 1500 ", true, "1500"}};
    for (const Caso& k : casos) {
        TCFe c;
        PreencherAplicacao(c);
        PreencherDispositivo(c);
        c.Emit.EnderEmit.nro = QString::fromLatin1(k.nro);
        c.Entrega.xLgr = QStringLiteral("RUA DAS FLORES");
        c.Entrega.nro = QString::fromLatin1(k.nro);
        c.Entrega.xBairro = QStringLiteral("CENTRO");
        c.Entrega.xMun = QStringLiteral("SAO PAULO");
        c.Entrega.UF = QStringLiteral("SP");
        CFe::TCFeWOpcoes o;
        o.AjustarTagNro = k.ajustar;
        // The full form is needed because the emitter's address is not part of the application
        // form. The delivery address must follow the same rule.
        TXml x(Escrever(c, false, o).xml);
        EXPECT_EQ(x.Texto("//enderEmit/nro"), QString::fromLatin1(k.escrito)) << k.nro;
        EXPECT_EQ(x.Texto("//entrega/nro"), QString::fromLatin1(k.escrito)) << k.nro;
    }
}

TEST(EscritaCFe, TheDeliveryAddressAppearsWithAnyOfItsFields) {
    TCFe c;
    PreencherAplicacao(c);
    TXml sem(Escrever(c, true).xml);
    EXPECT_FALSE(sem.Existe("//entrega"));
    // Two fields are enough to open the group. The street, number, district and city, which are
    // still empty, are then written as empty elements.
    c.Entrega.xCpl = QStringLiteral("APTO 12");
    c.Entrega.UF = QStringLiteral("SP");
    const TEscritaCFe e = Escrever(c, true);
    TXml x(e.xml);
    EXPECT_EQ(x.Filhos("//entrega"), L("xLgr nro xCpl xBairro xMun UF"));
    // The delivery group has a fixed place between dest and det.
    EXPECT_EQ(x.Filhos("/CFe/infCFe"), L("ide emit dest entrega det total pgto"));
    // Mandatory but empty: alerts, and the element is there.
    EXPECT_TRUE(e.alertas.contains(QStringLiteral("G02|xLgr|Nenhum valor informado")));
}

// ---- Items --------------------------------------------------------------------------------------

TEST(EscritaCFe, FuelIsTruncatedWithThreeDecimalsAndEverythingElseRounded) {
    TCFe c;
    PreencherAplicacao(c);
    // A value set by the caller does not last: the writer derives the rule from EhCombustivel each
    // time.
    c.Det[0].Prod.indRegra = irTruncamento;  // overwritten from EhCombustivel
    CFe::TDetCollectionItem& gasolina = NovoItem(c, "900", "GASOLINA COMUM", 10.5, 5.6789);
    gasolina.Prod.EhCombustivel = true;
    TXml x(Escrever(c, true).xml);
    EXPECT_EQ(x.Texto("//det[1]/prod/indRegra"), QStringLiteral("A"));
    EXPECT_EQ(x.Texto("//det[1]/prod/vUnCom"), QStringLiteral("10.00"));
    EXPECT_EQ(x.Texto("//det[2]/prod/indRegra"), QStringLiteral("T"));
    // The price 5.6789 is written as 5.679, so the unit price itself is rounded to three decimals.
    // The letter T is only the rule declared for the item.
    EXPECT_EQ(x.Texto("//det[2]/prod/vUnCom"), QStringLiteral("5.679"));
    EXPECT_EQ(x.Texto("//det[2]/prod/qCom"), QStringLiteral("10.5000"));
    // Writing changes the document: the derived rule is stored back in the items. Code that reads
    // indRegra before writing may see a different value than after it.
    EXPECT_EQ(c.Det[0].Prod.indRegra, irArredondamento);
    EXPECT_EQ(c.Det[1].Prod.indRegra, irTruncamento);
}

TEST(EscritaCFe, LayoutVersionsDecideTheVersionsElements) {
    struct Caso {
        const char* versao;
        // Each flag says whether the element must be present in that version. obsDentro is the
        // observation inside infAdic, obsFora the one directly under infCFe.
        bool CEST, cAut, cANP, semGTIN, obsDentro, obsFora;
    };
    // 0.075 lies between two layouts and shows that the limits are separate: observations inside
    // infAdic have already ended, and those under infCFe begin only with 0.08. The last row shows
    // that a version above the newest limit keeps the elements.
    const Caso casos[] = {
        {"0.07", false, false, false, false, true, false},
        {"0.075", false, false, false, false, false, false},
        {"0.08", true, false, false, false, false, true},
        {"0.09", true, true, false, false, false, true},
        {"0.10", true, true, true, true, false, true},
        {"0.11", true, true, true, true, false, true},
    };
    for (const Caso& k : casos) {
        TCFe c;
        PreencherAplicacao(c, k.versao);
        PreencherDispositivo(c);
        CFe::TProd& p = c.Det[0].Prod;
        // The code is emptied so that its presence in the output can only come from the rule that
        // makes it mandatory.
        p.NCM.clear();
        p.CEST = QStringLiteral("1700100");
        p.cANP = 320102001;
        c.Pagto[0].cAut = QStringLiteral("123456");
        // Both observation lists are filled in every pass. The version alone decides which of them
        // reaches the output, so a caller may fill both.
        c.InfAdic.obsFisco.New() = {QStringLiteral("xCampo1"), QStringLiteral("texto 1")};
        c.obsFisco.New() = {QStringLiteral("xCampo2"), QStringLiteral("texto 2")};
        TXml x(Escrever(c, false).xml);
        SCOPED_TRACE(k.versao);
        EXPECT_EQ(x.Existe("//prod/CEST"), k.CEST);
        EXPECT_EQ(x.Existe("//MP/cAut"), k.cAut);
        EXPECT_EQ(x.Existe("//prod/cANP"), k.cANP);
        // A missing element reads as an empty text, which compares equal to QString(). From 0.10
        // on, an item without a GTIN gets the fixed text instead.
        EXPECT_EQ(x.Texto("//prod/cEAN"), k.semGTIN ? QStringLiteral("SEM GTIN") : QString());
        // NCM becomes mandatory together with the GTIN.
        EXPECT_EQ(x.Existe("//prod/NCM"), k.semGTIN);
        EXPECT_EQ(x.Existe("//infAdic/obsFisco[@xCampo='xCampo1']"), k.obsDentro);
        EXPECT_EQ(x.Existe("/CFe/infCFe/obsFisco[@xCampo='xCampo2']"), k.obsFora);
        // The application form never carries observations.
        TXml app(Escrever(c, true).xml);
        EXPECT_FALSE(app.Existe("//obsFisco"));
    }
}

TEST(EscritaCFe, ItemObservationsKeepTheirFieldNameAsAnEscapedAttribute) {
    TCFe c;
    PreencherAplicacao(c, "0.08");
    // The quotes and the ampersand would end the attribute or break the document if they were
    // written as they are.
    c.Det[0].Prod.obsFiscoDet.New() = {QStringLiteral("Cod.\"Produto\" & ANP"), QStringLiteral("320102001")};
    c.Det[0].Prod.obsFiscoDet.New() = {QStringLiteral("Outro"), QStringLiteral("texto")};
    const TEscritaCFe e = Escrever(c, true);
    TXml x(e.xml);
    ASSERT_TRUE(x.Valido()) << x.Erro().toStdString();
    // Each observation becomes its own element after the other product fields, in the order of the
    // list.
    EXPECT_EQ(x.Filhos("//det/prod"), L("cProd xProd NCM CFOP uCom qCom vUnCom indRegra obsFiscoDet obsFiscoDet"));
    // The parser undoes the escaping, so equality with the original text shows that nothing was
    // lost or escaped twice.
    EXPECT_EQ(x.Texto("//obsFiscoDet[1]/@xCampoDet"), QStringLiteral("Cod.\"Produto\" & ANP"));
    EXPECT_EQ(x.Texto("//obsFiscoDet[2]/xTextoDet"), QStringLiteral("texto"));
}

// ---- ICMS by regime and code ---------------------------------------------------------------------

TEST(EscritaCFe, ICMSSubGroupByRegimeAndCode) {
    struct Caso {
        TRegTrib regime;
        // Values from two enums share this field, and regime tells which one it came from. They
        // overlap as numbers, so a code must never be read without its regime.
        int codigo;  // TCSTIcms or TCSOSNIcms
        const char* subgrupo;  // empty: none
        const char* aplicacao;
        const char* completo;
        bool alerta;
    };
    std::vector<Caso> casos;
    const char* icms00 = "Orig CST pICMS";
    for (TCSTIcms cst : {cst00, cst20, cst90}) casos.push_back({RTRegimeNormal, int(cst), "ICMS00", icms00, "Orig CST pICMS vICMS", false});
    // An alert does not suppress the group: these codes raise one and are still written as ICMS00.
    for (TCSTIcms cst : {cst01, cst12, cst13, cst14, cst21, cst72, cst73, cst74})
        casos.push_back({RTRegimeNormal, int(cst), "ICMS00", icms00, "Orig CST pICMS vICMS", true});
    for (TCSTIcms cst : {cst30, cst40, cst41, cst50, cst60, cst61})
        casos.push_back({RTRegimeNormal, int(cst), "ICMS40", "Orig CST", "Orig CST", false});
    // For these codes the ICMS element is present but has no children, and the alert is the only
    // sign of the lost tax data.
    for (TCSTIcms cst : {cstVazio, cst10, cst45, cst51, cst70, cst80, cst81, cstICMSOutraUF, cstICMSSN, cstPart10,
                         cstPart90, cstRep41, cstRep60, cst02, cst15, cst53})
        casos.push_back({RTRegimeNormal, int(cst), "", "", "", true});
    for (TCSOSNIcms csosn : {csosn102, csosn300, csosn400, csosn500})
        casos.push_back({RTSimplesNacional, int(csosn), "ICMSSN102", "Orig CSOSN", "Orig CSOSN", false});
    casos.push_back({RTSimplesNacional, int(csosn900), "ICMSSN900", "Orig CSOSN pICMS", "Orig CSOSN pICMS vICMS", false});
    for (TCSOSNIcms csosn : {csosnVazio, csosn101, csosn103, csosn201, csosn202, csosn203})
        casos.push_back({RTSimplesNacional, int(csosn), "", "", "", true});
    // The sum guards the table against a row lost or added by mistake: 3 + 8 + 6 + 16 CST codes
    // and 4 + 1 + 6 CSOSN codes. A new enum value needs a row above and a new sum here.
    ASSERT_EQ(casos.size(), size_t(33 + 11));

    for (const Caso& k : casos) {
        TCFe c;
        PreencherAplicacao(c);
        PreencherDispositivo(c);
        c.Emit.cRegTrib = k.regime;
        CFe::TICMS& icms = c.Det[0].Imposto.ICMS;
        // Only the code of the active regime is set. The other keeps its default, and the writer
        // must not take it into account.
        if (k.regime == RTRegimeNormal) icms.CST = static_cast<TCSTIcms>(k.codigo);
        else icms.CSOSN = static_cast<TCSOSNIcms>(k.codigo);
        // An origin other than the default makes the check of Orig meaningful, since 0 would also
        // appear if the field were ignored.
        icms.orig = oeEstrangeiraImportacaoDireta;
        icms.pICMS = C("18.00");
        icms.vICMS = C("1.80");
        const std::string rotulo = (k.regime == RTRegimeNormal ? "CST " : "CSOSN ") + std::to_string(k.codigo);
        for (bool aplicacao : {true, false}) {
            const TEscritaCFe e = Escrever(c, aplicacao);
            TXml x(e.xml);
            const QString sub = QString::fromLatin1(k.subgrupo);
            // An empty expected name means that ICMS has no child. Otherwise there must be exactly
            // one.
            EXPECT_EQ(x.Filhos("//imposto/ICMS"), sub.isEmpty() ? QStringList() : QStringList{sub}) << rotulo;
            if (!sub.isEmpty()) {
                // The star takes the subgroup whatever its name, which the previous check has
                // already fixed. The two forms differ only in vICMS, which the application does
                // not supply.
                EXPECT_EQ(x.Filhos("//imposto/ICMS/*"), L(aplicacao ? k.aplicacao : k.completo)) << rotulo;
                EXPECT_EQ(x.Texto("//ICMS/*/Orig"), QStringLiteral("1")) << rotulo;
            }
            const QString alerta = k.regime == RTRegimeNormal ? QStringLiteral("N07|CST|Conteúdo inválido")
                                                              : QStringLiteral("N10|CSOSN|Conteúdo inválido");
            // The list is searched and not compared whole because other alerts may accompany this
            // one. Rows marked false prove that the code itself is accepted.
            EXPECT_EQ(e.alertas.contains(alerta), k.alerta) << rotulo << ": " << e.alertas.join(QLatin1Char(';')).toStdString();
        }
    }
}

TEST(EscritaCFe, CodelessCSTsWriteAnEmptyCode) {
    TCFe c;
    PreencherAplicacao(c);
    c.Emit.cRegTrib = RTRegimeNormal;
    c.Det[0].Imposto.ICMS.CST = cst72;
    const TEscritaCFe e = Escrever(c, true);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<ICMS00><Orig>0</Orig><CST/><pICMS>0.00</pICMS></ICMS00>")));
    // One missing code gives two alerts, the first for the empty text and the second for the
    // content. Both are expected in this order.
    EXPECT_EQ(e.alertas, QStringList({QStringLiteral("N07|CST|Nenhum valor informado"), U("N07|CST|Conteúdo inválido")}));
}

// ---- PIS and COFINS --------------------------------------------------------------------------------

TEST(EscritaCFe, PISAndCOFINSSubGroupByCST) {
    // The group is derived from the printed code, not from the position in the enum: "01" becomes
    // 1. Any code without a group of its own falls into Outr.
    auto subgrupo = [](int cst) -> const char* {
        const int codigo = CSTPisToStr(static_cast<TCSTPis>(cst)).toInt();
        if (codigo == 1 || codigo == 2 || codigo == 5) return "Aliq";
        if (codigo == 3) return "Qtde";
        if (codigo == 4 || (codigo >= 6 && codigo <= 9)) return "NT";
        if (codigo == 49) return "SN";
        return "Outr";
    };
    // Each pair holds the full form first and the application form second. %P and %V stand for the
    // rate and value elements, whose names differ between PIS and COFINS.
    const std::map<std::string, std::pair<const char*, const char*>> filhos{
        {"Aliq", {"CST vBC %P %V", "CST vBC %P"}},
        {"Qtde", {"CST qBCProd vAliqProd %V", "CST qBCProd vAliqProd"}},
        {"NT", {"CST", "CST"}},
        {"SN", {"CST", "CST"}},
        {"Outr", {"CST vBC %P %V", "CST vBC %P"}},
    };
    // The loop needs consecutive enum values from pis01 to pis99. The same number is cast to both
    // enums, so TCSTCofins must list its codes in the same order as TCSTPis.
    for (int cst = int(pis01); cst <= int(pis99); ++cst) {
        TCFe c;
        PreencherAplicacao(c);
        PreencherDispositivo(c);
        CFe::TImposto& imp = c.Det[0].Imposto;
        imp.PIS.CST = static_cast<TCSTPis>(cst);
        imp.COFINS.CST = static_cast<TCSTCofins>(cst);
        imp.PIS.vBC = imp.COFINS.vBC = C("10.00");
        imp.PIS.pPIS = C("0.0165");
        imp.COFINS.pCOFINS = C("0.0760");
        // The quantity base is filled only for the group that needs it. In Outr it would replace
        // the percentage base and change the expected children. The conversion to std::string
        // makes this a comparison of text and not of addresses.
        if (std::string(subgrupo(cst)) == "Qtde") {
            imp.PIS.qBCProd = imp.COFINS.qBCProd = C("2.0000");
            imp.PIS.vAliqProd = imp.COFINS.vAliqProd = C("0.1000");
        }
        const std::string sufixo = subgrupo(cst);
        for (bool aplicacao : {false, true}) {
            TXml x(Escrever(c, aplicacao).xml);
            // at() throws for a group name that is not in the map, so a new result of subgrupo
            // cannot pass unnoticed.
            const auto& [completo, app] = filhos.at(sufixo);
            const QString esperado = QString::fromLatin1(aplicacao ? app : completo);
            const std::string rotulo = "CST " + CSTPisToStr(imp.PIS.CST).toStdString() + (aplicacao ? " app" : " full");
            EXPECT_EQ(x.Filhos("//imposto/PIS"), QStringList{QStringLiteral("PIS") + QString::fromStdString(sufixo)}) << rotulo;
            // replace changes the string in place, so each tax works on its own copy of the
            // template. The COFINS check still finds its marks.
            EXPECT_EQ(x.Filhos("//imposto/PIS/*"), QString(esperado).replace(QLatin1String("%P"), QLatin1String("pPIS")).replace(QLatin1String("%V"), QLatin1String("vPIS")).split(QLatin1Char(' ')))
                << rotulo;
            EXPECT_EQ(x.Filhos("//imposto/COFINS"), QStringList{QStringLiteral("COFINS") + QString::fromStdString(sufixo)}) << rotulo;
            EXPECT_EQ(x.Filhos("//imposto/COFINS/*"),
                      QString(esperado).replace(QLatin1String("%P"), QLatin1String("pCOFINS")).replace(QLatin1String("%V"), QLatin1String("vCOFINS")).split(QLatin1Char(' ')))
                << rotulo;
            EXPECT_EQ(x.Texto("//PIS/*/CST"), CSTPisToStr(imp.PIS.CST)) << rotulo;
        }
    }
}

TEST(EscritaCFe, OtherOperationsWithBothBasesWriteTheQuantityBaseAndSaySo) {
    TCFe c;
    PreencherAplicacao(c);
    PreencherDispositivo(c);
    CFe::TImposto& imp = c.Det[0].Imposto;
    imp.PIS.CST = pis99;
    imp.COFINS.CST = cof99;
    // The percentage base and, below, the quantity base are both filled, which the group does not
    // allow together.
    imp.PIS.vBC = imp.COFINS.vBC = C("10.00");
    imp.PIS.pPIS = C("0.0165");
    imp.COFINS.pCOFINS = C("0.0760");
    imp.PIS.qBCProd = imp.COFINS.qBCProd = C("1.0000");
    imp.PIS.vAliqProd = imp.COFINS.vAliqProd = C("0.0500");
    const TEscritaCFe e = Escrever(c, false);
    TXml x(e.xml);
    // The quantity base wins, and vBC and the rate are dropped. The tax value follows in either
    // case.
    EXPECT_EQ(x.Filhos("//PISOutr"), L("CST qBCProd vAliqProd vPIS"));
    EXPECT_EQ(x.Filhos("//COFINSOutr"), L("CST qBCProd vAliqProd vCOFINS"));
    // Exactly one alert for each tax, and no others.
    EXPECT_EQ(e.alertas,
              QStringList({U("Q06|PISOutr|As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"),
                           U("S06|COFINSOutr|As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>")}));
}

TEST(EscritaCFe, SubstitutionGroupsOnlyWithAValue) {
    struct Caso {
        // Each row fills both substitution groups alike, and its two expected lists are either
        // both given or both null.
        const char* nome;
        std::function<void(CFe::TImposto&)> preencher;
        const char* pisst;    // children in the full form; nullptr: absent
        const char* cofinsst;
    };
    const Caso casos[] = {
        {"nada", [](CFe::TImposto&) {}, nullptr, nullptr},
        {"percentual",
         [](CFe::TImposto& i) {
             // The PIS structure spells its field vBc and the COFINS structure vBC, but both are
             // written as the element vBC.
             i.PISST.vBc = i.COFINSST.vBC = C("10.00");
             i.PISST.pPis = C("0.0165");
             i.COFINSST.pCOFINS = C("0.0760");
             i.PISST.vPIS = C("0.17");
             i.COFINSST.vCOFINS = C("0.76");
         },
         "vBC pPIS vPIS", "vBC pCOFINS vCOFINS"},
        {"quantidade",
         [](CFe::TImposto& i) {
             i.PISST.qBCProd = i.COFINSST.qBCProd = C("2.0000");
             i.PISST.vAliqProd = i.COFINSST.vAliqProd = C("0.1000");
         },
         // A zero PIS ST value is still written, a zero COFINS ST value is not.
         "qBCProd vAliqProd vPIS", "qBCProd vAliqProd"},
    };
    for (const Caso& k : casos) {
        TCFe c;
        PreencherAplicacao(c);
        PreencherDispositivo(c);
        k.preencher(c.Det[0].Imposto);
        TXml x(Escrever(c, false).xml);
        EXPECT_EQ(x.Existe("//PISST"), k.pisst != nullptr) << k.nome;
        EXPECT_EQ(x.Existe("//COFINSST"), k.cofinsst != nullptr) << k.nome;
        // Testing pisst alone is enough because the two lists are null in the same rows. A row
        // with only one of them would need its own check.
        if (k.pisst) {
            EXPECT_EQ(x.Filhos("//PISST"), L(k.pisst)) << k.nome;
            EXPECT_EQ(x.Filhos("//COFINSST"), L(k.cofinsst)) << k.nome;
            // Each substitution group comes directly after its own tax, not at the end of imposto.
            EXPECT_EQ(x.Filhos("//imposto"), L("ICMS PIS PISST COFINS COFINSST")) << k.nome;
        }
    }
}

// ---- Service tax ---------------------------------------------------------------------------------

TEST(EscritaCFe, AServiceItemCarriesISSQNInsteadOfICMSOnlyWithAnAmount) {
    TCFe c;
    PreencherAplicacao(c);
    PreencherDispositivo(c);
    CFe::TISSQN& iss = c.Det[0].Imposto.ISSQN;
    // The nature of the operation alone turns the item into a service. ICMS disappears, but
    // without an amount ISSQN does not appear either, so neither of the two is written.
    iss.cNatOp = 1;
    TXml vazio(Escrever(c, false).xml);
    EXPECT_EQ(vazio.Filhos("//imposto"), L("PIS COFINS"));

    iss.vAliq = C("5.00");
    iss.vBC = C("10.00");
    iss.vISSQN = C("0.50");
    iss.cMunFG = 3550308;
    iss.cListServ = QStringLiteral("17.11");
    iss.indIncFisc = iiNao;
    CFe::TCFeWOpcoes o;
    // The check of the service code against the list is an option that has to be switched on.
    o.ValidarListaServicos = true;
    const TEscritaCFe app = Escrever(c, true, o);
    TXml x(app.xml);
    EXPECT_EQ(x.Filhos("//imposto"), L("ISSQN PIS COFINS"));
    // The application form leaves out vBC and vISSQN, although both are filled here.
    EXPECT_EQ(x.Filhos("//ISSQN"), L("vDeducISSQN vAliq cMunFG cListServ cNatOp indIncFisc"));
    EXPECT_EQ(x.Texto("//ISSQN/cNatOp"), QStringLiteral("01"));
    // The element is written for "no" as well, with the code 2, so it cannot be used as a sign
    // that the incentive applies.
    EXPECT_EQ(x.Texto("//ISSQN/indIncFisc"), QStringLiteral("2"));
    EXPECT_TRUE(app.alertas.isEmpty()) << app.alertas.join(QLatin1Char(';')).toStdString();
    TXml y(Escrever(c, false, o).xml);
    EXPECT_EQ(y.Filhos("//ISSQN"), L("vDeducISSQN vBC vAliq vISSQN cMunFG cListServ cNatOp indIncFisc"));

    iss.cListServ = QStringLiteral("99.99");
    EXPECT_TRUE(Escrever(c, true, o).alertas.contains(U("U07|cListServ|Conteúdo inválido")));
    // The same unknown code passes in silence when the option is off, as it is by default.
    EXPECT_TRUE(Escrever(c, true).alertas.isEmpty());
}

// ---- Totals, payments, additional information ------------------------------------------------------

TEST(EscritaCFe, TotalGroupsOnlyWithValues) {
    TCFe c;
    PreencherAplicacao(c);
    PreencherDispositivo(c);
    // A fresh structure resets every ICMS total at once, and the group must then disappear.
    c.Total.ICMSTot = CFe::TICMSTot();
    TXml sem(Escrever(c, false).xml);
    EXPECT_EQ(sem.Filhos("//total"), L("vCFe vCFeLei12741"));

    // One value opens the whole ISSQNtot group with its six elements, zeros included. DescAcrEntr
    // writes only the field that has a value.
    c.Total.ISSQNtot.vISS = C("0.50");
    c.Total.DescAcrEntr.vDescSubtot = C("1.00");
    TXml x(Escrever(c, false).xml);
    EXPECT_EQ(x.Filhos("//total"), L("vCFe ISSQNtot DescAcrEntr vCFeLei12741"));
    EXPECT_EQ(x.Filhos("//ISSQNtot"), L("vBC vISS vPIS vCOFINS vPISST vCOFINSST"));
    EXPECT_EQ(x.Filhos("//DescAcrEntr"), L("vDescSubtot"));
    // The application supplies the discount, so it remains, while vCFe and ISSQNtot are left to
    // the full form.
    TXml app(Escrever(c, true).xml);
    EXPECT_EQ(app.Filhos("//total"), L("DescAcrEntr vCFeLei12741"));
    // The first member is the discount, zero here, and the second is the surcharge. Only the
    // surcharge must then be written.
    c.Total.DescAcrEntr = {Currency(), C("2.00")};
    TXml acrescimo(Escrever(c, true).xml);
    EXPECT_EQ(acrescimo.Filhos("//DescAcrEntr"), L("vAcresSubtot"));
    EXPECT_EQ(acrescimo.Texto("//DescAcrEntr/vAcresSubtot"), QStringLiteral("2.00"));
}

TEST(EscritaCFe, CardPaymentsCarryTheAcquirer) {
    TCFe c;
    // 0.09 is the lowest layout in the version table that carries cAut.
    PreencherAplicacao(c, "0.09");
    // The payment of the fixture is removed so that //MP finds only the card.
    c.Pagto.Clear();
    CFe::TMPCollectionItem& cartao = c.Pagto.New();
    cartao.cMP = mpCartaodeCredito;
    cartao.vMP = C("10.00");
    cartao.cAdmC = 4;
    cartao.cAut = QStringLiteral("A1B2C3");
    TXml x(Escrever(c, true).xml);
    EXPECT_EQ(x.Filhos("//MP"), L("cMP vMP cAdmC cAut"));
    EXPECT_EQ(x.Texto("//MP/cMP"), QStringLiteral("03"));
    // The acquirer's code is padded to three digits: 4 becomes 004.
    EXPECT_EQ(x.Texto("//MP/cAdmC"), QStringLiteral("004"));
}

TEST(EscritaCFe, TheComplementaryTextKeepsItsBlanksAndTheRestCollapses) {
    TCFe c;
    PreencherAplicacao(c);
    c.Det[0].Prod.xProd = QStringLiteral("PIZZA  GRANDE");
    // The bar and the double blanks may matter to whoever prints this text, so it is exempt from
    // the collapsing that turns "PIZZA  GRANDE" into "PIZZA GRANDE".
    c.InfAdic.infCpl = QStringLiteral("MESA  12 |  GARCOM JOAO");
    TXml x(Escrever(c, true).xml);
    EXPECT_EQ(x.Texto("//prod/xProd"), QStringLiteral("PIZZA GRANDE"));
    EXPECT_EQ(x.Texto("//infAdic/infCpl"), QStringLiteral("MESA  12 |  GARCOM JOAO"));
    // Blanks alone are no content, so the group is left out instead of being written empty.
    c.InfAdic.infCpl = QStringLiteral("  ");
    TXml sem(Escrever(c, true).xml);
    EXPECT_FALSE(sem.Existe("//infAdic"));
}

// ---- Bad input: alerts, and the document is still written -----------------------------------------

TEST(EscritaCFe, BrokenRulesBecomeAlertsAndTheXmlIsStillProduced) {
    struct Caso {
        const char* nome;
        std::function<void(TCFe&)> estragar;
        // The complete alert is given, because caller code may show or search this text.
        const char* alerta;
        const char* caminho;  // what shows the element was written anyway
        // The number of elements expected at the path. For the limits it is the full number
        // entered, so nothing is cut off at the maximum.
        int esperado;
    };
    const Caso casos[] = {
        {"501 itens",
         [](TCFe& c) {
             // The fixture already has one item: 1 + 500 makes 501, the first number above the
             // limit of 500.
             for (int i = 0; i < 500; ++i) NovoItem(c, "102", "REFRIGERANTE", 1, 5);
         },
         "H02|nItem|Número de ocorrências maior que o máximo permitido - Máximo 500", "//det", 501},
        {"11 pagamentos",
         [](TCFe& c) {
             // Ten more payments besides the one of the fixture make 11, one above the limit.
             for (int i = 0; i < 10; ++i) c.Pagto.New().vMP = C("1.00");
         },
         "WA02|MP|Número de ocorrências maior que o máximo permitido - Máximo 10", "//MP", 11},
        {"UF",
         [](TCFe& c) {
             // The members follow the order street, number, complement, district, city and state.
             // Only the state is wrong, so the alert cannot come from an empty mandatory field.
             c.Entrega = {QStringLiteral("RUA A"), QStringLiteral("1"), QString(), QStringLiteral("B"), QStringLiteral("SAO PAULO"),
                          QStringLiteral("XX")};
         },
         "G07|UF|Conteúdo inválido", "//entrega/UF", 1},
        {"município",
         [](TCFe& c) {
             // The nature and a rate are needed first: without them there is no ISSQN group, and
             // the city code would never be examined.
             c.Det[0].Imposto.ISSQN.cNatOp = 1;
             c.Det[0].Imposto.ISSQN.vAliq = C("5.00");
             // Only the last digit differs from 3550308, which the service tax test writes without
             // an alert.
             c.Det[0].Imposto.ISSQN.cMunFG = 3550309;
         },
         "U06|cMunFG|Conteúdo inválido", "//ISSQN/cMunFG", 1},
        {"cUF", [](TCFe& c) { c.ide.cUF = 99; }, "B02|cUF|Conteúdo inválido", "//ide/cUF", 1},
        {"11 observações",
         [](TCFe& c) {
             for (int i = 0; i < 11; ++i) c.obsFisco.New() = {QStringLiteral("xCampo"), QStringLiteral("texto")};
         },
         "ZA01|obsFisco|Número de ocorrências maior que o máximo permitido - Máximo 10", "/CFe/infCFe/obsFisco", 11},
        {"xCampo longo",
         [](TCFe& c) { c.obsFisco.New() = {QString(21, QLatin1Char('x')), QStringLiteral("texto")}; },
         "ZA02|xCampo|Tamanho maior que o máximo permitido", "/CFe/infCFe/obsFisco", 1},
        {"xCampo vazio",
         [](TCFe& c) { c.obsFisco.New() = {QStringLiteral(" "), QStringLiteral("texto")}; },
         "ZA02|xCampo|Nenhum valor informado", "/CFe/infCFe/obsFisco[@xCampo='']", 1},
        {"CFOP", [](TCFe& c) { c.Det[0].Prod.CFOP.clear(); }, "I06|CFOP|Conteúdo inválido", "//prod/CFOP", 1},
    };
    for (const Caso& k : casos) {
        TCFe c;
        // Layout 0.08 is needed for the rows on observations, which appear directly under infCFe
        // only from that version on.
        PreencherAplicacao(c, "0.08");
        PreencherDispositivo(c);
        k.estragar(c);
        // The variable is declared outside because the macro encloses its statement in a block of
        // its own, and the result is used afterwards.
        TEscritaCFe e;
        ASSERT_NO_THROW(e = Escrever(c, false)) << k.nome;
        // One broken field may raise further alerts, so only the presence of the expected one is
        // required.
        EXPECT_TRUE(e.alertas.contains(U(k.alerta))) << k.nome << ": " << e.alertas.join(QLatin1Char('\n')).toStdString();
        TXml x(e.xml);
        // Paths are counted only in a well-formed document, so a broken one ends the test here.
        ASSERT_TRUE(x.Valido()) << k.nome;
        EXPECT_EQ(x.Contar(k.caminho), k.esperado) << k.nome;
        // The document's own GerarXML does not look at the alerts.
        EXPECT_TRUE(c.GerarXML(false).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe>")) << k.nome;
    }
}

TEST(EscritaCFe, InfAdicObservationsOfTheOlderLayoutHaveTheirOwnChecks) {
    TCFe c;
    // In 0.07 the observations inside infAdic are still written, with field ids of their own: Z03
    // and Z04 instead of ZA01 and ZA02.
    PreencherAplicacao(c, "0.07");
    PreencherDispositivo(c);
    for (int i = 0; i < 11; ++i) c.InfAdic.obsFisco.New() = {QStringLiteral("xCampo"), QStringLiteral("texto")};
    // This entry adds the missing name to the excess number, so both checks run on one list. All
    // 11 + 1 entries are still written.
    c.InfAdic.obsFisco.New() = {QString(), QStringLiteral("texto")};
    const TEscritaCFe e = Escrever(c, false);
    EXPECT_TRUE(e.alertas.contains(U("Z03|obsFisco|Número de ocorrências maior que o máximo permitido - Máximo 10")));
    EXPECT_TRUE(e.alertas.contains(U("Z04|xCampo|Nenhum valor informado")));
    TXml x(e.xml);
    EXPECT_EQ(x.Contar("//infAdic/obsFisco"), 12);
}

// ---- Signature, indentation, file name ----------------------------------------------------------

TEST(EscritaCFe, TheSignatureBlockFollowsItsRule) {
    struct Caso {
        TZOReTagAssinatura regra;
        bool assinada;
        bool bloco;
    };
    // Two rules depend on whether a signature exists and are tested both ways. For taSempre and
    // taNunca the state that works against the rule is chosen.
    const Caso casos[] = {{taSomenteSeAssinada, true, true},     {taSomenteSeAssinada, false, false},
                          {taSempre, false, true},               {taNunca, true, false},
                          {taSomenteParaNaoAssinada, false, true}, {taSomenteParaNaoAssinada, true, false}};
    for (const Caso& k : casos) {
        TCFe c;
        PreencherAplicacao(c);
        PreencherDispositivo(c);
        if (k.assinada) Assinar(c.signature);
        CFe::TCFeWOpcoes o;
        o.GerarTagAssinatura = k.regra;
        TXml x(Escrever(c, false, o).xml);
        EXPECT_EQ(x.Filhos("/CFe"), k.bloco ? L("infCFe Signature") : L("infCFe")) << int(k.regra) << k.assinada;
        if (k.bloco) {
            // The signature elements belong to the XML signature namespace, so a plain name in the
            // path would not find them. An unsigned document with a block must refer to its own Id
            // as well.
            EXPECT_EQ(x.Texto("/CFe/*[local-name()='Signature']/*[local-name()='SignedInfo']/*[local-name()='Reference']/@URI"),
                      QStringLiteral("#CFe") + Chave());
        }
        // The application form never carries it.
        TXml app(Escrever(c, true, o).xml);
        EXPECT_EQ(app.Filhos("/CFe"), L("infCFe"));
    }
}

TEST(EscritaCFe, AStoredKeyWithoutItsPrefixIsWrittenAsTheDeviceWroteIt) {
    TCFe c;
    PreencherAplicacao(c);
    PreencherDispositivo(c);
    Assinar(c.signature);
    // The key may be stored with or without its prefix. Both must give the same Id, without a
    // second CFe in front.
    for (const QString& id : {QStringLiteral("CFe") + Chave(), Chave()}) {
        c.infCFe.ID = id;
        TXml x(Escrever(c, false).xml);
        EXPECT_EQ(x.Texto("//infCFe/@Id"), QStringLiteral("CFe") + Chave());
        TCFeW w(c);
        // The file name uses the bare key, so it does not depend on how the key was stored either.
        EXPECT_EQ(w.ObterNomeArquivo(), Chave() + QStringLiteral("-cfe.xml"));
    }
}

TEST(EscritaCFe, IndentationPutsEachElementOnItsOwnLine) {
    TCFe c;
    PreencherAplicacao(c);
    // The settings are made on the document and not through TCFeWOpcoes, which shows that GerarXML
    // passes them on to the writer.
    c.IdentarXML = true;
    c.TamanhoIdentacao = 2;
    const QByteArray xml = c.GerarXML(true);
    // Each level adds two blanks: infCFe has 2, ide 4 and CNPJ 6. Lines end with CR LF, a value
    // stays on the line of its element, and there is no break between the declaration and the
    // root.
    EXPECT_TRUE(xml.contains("?><CFe>\r\n  <infCFe versaoDadosEnt=\"0.07\">\r\n    <ide>\r\n      <CNPJ>16716114000172</CNPJ>\r\n"));
    EXPECT_TRUE(TXml(xml).Valido());
}
