// Enumerations and their layout codes: the strict and lenient families, states, event types,
// schema names and the event-type registry.
#include "fiscal/base/uZOReConversao.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zunfo;

namespace {

// Every member of a strict pair reads back from the code it writes, unless the table says
// otherwise (the ICMS read column).
template <typename E>
void ExpectStrictRoundTrip(int count, QString (*toCode)(E), bool (*tryFrom)(const QString&, E&),
                           std::initializer_list<E> exceptions = {}) {
    // Members are reached by casting 0 to count - 1, so an enumeration passed here needs
    // consecutive values starting at 0. The count is typed by hand at each call: a member added at
    // the end of an enumeration goes untested until its number is raised.
    for (int i = 0; i < count; ++i) {
        const E m = static_cast<E>(i);
        // A skipped member writes a code that reads back as a different member, so the equality
        // below cannot hold for it.
        if (std::find(exceptions.begin(), exceptions.end(), m) != exceptions.end()) continue;
        // Starts at value 0, the first member. A reader that returned true without storing
        // anything would pass for i = 0 and be caught from i = 1 on.
        E back{};
        // ASSERT_TRUE returns from this helper, not from the calling test: a code that cannot be
        // read ends its own pair while the other pairs still run. It also keeps the next line from
        // comparing a value that was never read.
        ASSERT_TRUE(tryFrom(toCode(m), back)) << "member " << i << " code " << toCode(m).toStdString();
        EXPECT_EQ(back, m) << "member " << i;
    }
}

}  // namespace

// Checks the two directions only against each other. The same wrong code in both would pass here,
// which is why the next test pins codes as literals.
TEST(Conversao, StrictPairsReadBackWhatTheyWrite) {
    ExpectStrictRoundTrip<TZOReTipoAmbiente>(2, TipoAmbienteToCodigo, TryCodigoToTipoAmbiente);
    ExpectStrictRoundTrip<TCSOSNIcms>(11, CSOSNIcmsToCodigo, TryCodigoToCSOSNIcms);
    ExpectStrictRoundTrip<TCSTPis>(33, CSTPisToCodigo, TryCodigoToCSTPis);
    ExpectStrictRoundTrip<TCSTCofins>(33, CSTCofinsToCodigo, TryCodigoToCSTCofins);
    ExpectStrictRoundTrip<TtpEnteGov>(5, TpEnteGovToCodigo, TryCodigoToTpEnteGov);
    ExpectStrictRoundTrip<TtpOperGov>(3, TpOperGovToCodigo, TryCodigoToTpOperGov);
    ExpectStrictRoundTrip<TCSTIBSCBS>(19, CSTIBSCBSToCodigo, TryCodigoToCSTIBSCBS);
    ExpectStrictRoundTrip<TcCredPres>(14, CCredPresToCodigo, TryCodigoToCCredPres);
    ExpectStrictRoundTrip<TIndAceitacao>(2, IndAceitacaoToCodigo, TryCodigoToIndAceitacao);
    // The five ICMS members written with another member's code.
    ExpectStrictRoundTrip<TCSTIcms>(33, CSTIcmsToCodigo, TryCodigoToCSTIcms,
                                    {cstICMSOutraUF, cstPart10, cstPart90, cstRep41, cstRep60});
}

TEST(Conversao, StrictCodesOfTheLayouts) {
    // The conversion runs while the table is being built, so a row holds a finished result and the
    // loop has nothing left but the comparison.
    struct Caso {
        QString obtido;
        const char* esperado;
    };
    // An empty code is a legitimate result for tieNenhum, oeVazio and tiNaoInformado, and differs
    // from "0": tieNenhum writes "" but tieNao writes "0". Codes need not be unique either, as
    // cstICMSOutraUF writes "90" and cstPart10 writes "10".
    const Caso casos[] = {
        {TipoImpressaoToCodigo(tiNFCe), "4"},
        {TipoImpressaoToCodigo(tiMsgEletronica), "5"},
        {TipoAmbienteToCodigo(taHomologacao), "2"},
        {ProcessoEmissaoToCodigo(peContribuinteAplicativoFisco), "3"},
        {IndicadorExToCodigo(tieNenhum), ""},
        {IndicadorExToCodigo(tieNao), "0"},
        {TipoNFeToCodigo(tnSaida), "1"},
        {OrigemMercadoriaToCodigo(oeNacionalConteudoImportacaoSuperior70), "8"},
        {OrigemMercadoriaToCodigo(oeVazio), ""},
        {CSTIcmsToCodigo(cstICMSOutraUF), "90"},
        {CSTIcmsToCodigo(cstICMSSN), "SN"},
        {CSTIcmsToCodigo(cstPart10), "10"},
        {CSTIcmsToCodigo(cstRep60), "60"},
        {CSTIcmsToCodigo(cst61), "61"},
        {CSTIcmsToCodigo(cst74), "74"},
        {CSOSNIcmsToCodigo(csosn900), "900"},
        {CSTPisToCodigo(pis49), "49"},
        {CSTPisToCodigo(pis99), "99"},
        {CSTCofinsToCodigo(cof75), "75"},
        {TpIntegraToCodigo(tiNaoInformado), ""},
        {TpIntegraToCodigo(tiPagNaoIntegrado), "2"},
        {IndIEDestToCodigo(inNaoContribuinte), "9"},
        {RegTribISSQNToCodigo(RTISSNenhum), "0"},
        {RegTribISSQNToCodigo(RTISSMEEPP), "6"},
        {IndIncentivoToCodigo(iiNao), "2"},
        {TpEnteGovToCodigo(tcgMunicipios), "4"},
        {TpOperGovToCodigo(togRecebimentoPag), "2"},
        {CSTIBSCBSToCodigo(cst011), "011"},
        {CSTIBSCBSToCodigo(cst830), "830"},
        {CCredPresToCodigo(cp13), "13"},
        {IndAceitacaoToCodigo(iaAceite), "1"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtido, QString::fromUtf8(c.esperado));
}

// Writing and reading use different texts for some members. cstICMSOutraUF writes "90" but is read
// from "91", while "90" reads as cst90; so a value written and read again can come back as another
// member. The suffixed texts such as "10part" reach the members whose written code is shared.
TEST(Conversao, IcmsReadColumnAndFirstMatch) {
    EXPECT_EQ(CodigoToCSTIcms("91"), cstICMSOutraUF);
    EXPECT_EQ(CodigoToCSTIcms("90"), cst90);
    EXPECT_EQ(CodigoToCSTIcms("10part"), cstPart10);
    EXPECT_EQ(CodigoToCSTIcms("90part"), cstPart90);
    EXPECT_EQ(CodigoToCSTIcms("41rep"), cstRep41);
    EXPECT_EQ(CodigoToCSTIcms("72"), cst72);
    EXPECT_EQ(CodigoToCSTIcms(""), cstVazio);
    // Preset to a member that "10PART" could not produce, so that the check after the call can
    // tell whether the output was touched.
    TCSTIcms v = cst00;
    EXPECT_FALSE(TryCodigoToCSTIcms("10PART", v));  // strict: letter case matters
    // A failed try form leaves its output argument alone, so a default stored there before the
    // call survives.
    EXPECT_EQ(v, cst00);
}

TEST(Conversao, RaisingFormsNameTheTypeAndTheText) {
    struct Caso {
        // Wrapping the call as void() drops its return type, which lets readers of different
        // enumerations share one table.
        std::function<void()> chamada;
        const char* mensagem;
    };
    // The text is quoted exactly as received: " 01" is not trimmed, hence the two spaces after the
    // colon. The type name is a literal of its own and can differ in case from the C++ type, as
    // TCSTPIS does. "99" is refused for TCSTIcms although it is the code of pis99, so the lists
    // are separate.
    const Caso casos[] = {
        {[] { CodigoToTipoAmbiente("3"); }, "Valor string inválido para TZOReTipoAmbiente: 3"},
        {[] { CodigoToCSTIcms("99"); }, "Valor string inválido para TCSTIcms: 99"},
        {[] { CodigoToCSOSNIcms("104"); }, "Valor string inválido para TCSOSNIcms: 104"},
        {[] { CodigoToCSTPis("5"); }, "Valor string inválido para TCSTPIS: 5"},
        {[] { CodigoToCSTCofins(" 01"); }, "Valor string inválido para TCSTCofins:  01"},
        {[] { CodigoToTpEnteGov("5"); }, "Valor string inválido para TtpEnteGov: 5"},
        {[] { CodigoToTpOperGov("x"); }, "Valor string inválido para TtpOperGov: x"},
        {[] { CodigoToCSTIBSCBS("001"); }, "Valor string inválido para TCSTIBSCBS: 001"},
        {[] { CodigoToCCredPres("14"); }, "Valor string inválido para TcCredPres: 14"},
        {[] { CodigoToIndAceitacao("S"); }, "Valor string inválido para TIndAceitacao: S"},
    };
    for (const Caso& c : casos) {
        try {
            c.chamada();
            // Reached when the reader accepted the text. ADD_FAILURE does not stop the test, so
            // the remaining rows are still tried.
            ADD_FAILURE() << "no error for " << c.mensagem;
        } catch (const EZOReException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(Conversao, CsosnGroupSuffixes) {
    // Several members fold into one group: 103, 300 and 400 share "102", and 203 shares "202". The
    // suffix therefore cannot be turned back into a member.
    const std::pair<TCSOSNIcms, const char*> casos[] = {
        {csosnVazio, ""},   {csosn101, "101"}, {csosn102, "102"}, {csosn103, "102"},
        {csosn201, "201"}, {csosn202, "202"}, {csosn203, "202"}, {csosn300, "102"},
        {csosn400, "102"}, {csosn500, "500"}, {csosn900, "900"}};
    for (const auto& [m, grupo] : casos) EXPECT_EQ(CSOSNIcmsToCodigoGrupo(m), QLatin1String(grupo));
}

TEST(Conversao, LenientFamilyIgnoresCaseAndFallsBackToTheFirstMember) {
    // Output of the lenient readers. They report failure here and not by raising, and still return
    // a usable member, so a caller has to test the flag before trusting the result.
    bool ok = false;
    EXPECT_EQ(StrToCSTIcms(ok, "10PART"), cstPart10);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToCSTIcms(ok, "72"), cstVazio);  // the lenient lists stop at cst61
    EXPECT_FALSE(ok);
    // A member outside the lenient lists is written as empty text, with no error and no flag to
    // show it.
    EXPECT_EQ(CSTIcmsToStr(cst72), "");
    EXPECT_EQ(CSTIcmsToStr(cstICMSOutraUF), "90");
    EXPECT_EQ(StrToCSTIcms(ok, "91"), cstICMSOutraUF);
    // The fallback is a real value, not a neutral one: the unknown code "3" yields taProducao, and
    // only the flag tells it from a valid reading.
    EXPECT_EQ(StrToTipoAmbiente(ok, "3"), taProducao);
    EXPECT_FALSE(ok);
    EXPECT_EQ(RegTribToStr(RTRegimeNormal), "3");
    // "0" is accepted as a second spelling of RTRegimeNormal, which writes "3". Text read from "0"
    // is thus not written back unchanged.
    EXPECT_EQ(StrToRegTrib(ok, "0"), RTRegimeNormal);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToRegTrib(ok, "1"), RTSimplesNacional);
    // Empty text is in this list, so it succeeds; the true flag separates it from a fallback to
    // the first member.
    EXPECT_EQ(StrToIndicadorEx(ok, ""), tieNenhum);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToIndRatISSQN(ok, "n"), irNao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToIndRegra(ok, "t"), irTruncamento);
    EXPECT_EQ(StrToModal(ok, "06"), mdMultimodal);
    EXPECT_EQ(StrToSituacaoDFe(ok, "4"), snEncerrado);
    // One past the accepted "4": the result drops back to snAutorizado and the flag turns false.
    EXPECT_EQ(StrToSituacaoDFe(ok, "5"), snAutorizado);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToCodigoMP(ok, "17"), mpPagamentoInstantaneo);
    EXPECT_EQ(CodigoMPToStr(mpSemPagamento), "90");
    EXPECT_EQ(StrToTipoEmissao(ok, "9"), teOffLine);
    EXPECT_EQ(TipoEmissaoToStr(teSVCRS), "7");
    EXPECT_EQ(StrToOrigemMercadoria(ok, ""), oeVazio);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToCSOSNIcms(ok, "500"), csosn500);
    EXPECT_EQ(StrToCSTCofins(ok, "98"), cof98);
    EXPECT_EQ(StrToTpIntegra(ok, "1"), tiPagIntegrado);
    EXPECT_EQ(StrToIndIEDest(ok, "9"), inNaoContribuinte);
    EXPECT_EQ(StrToRegTribISSQN(ok, "0"), RTISSNenhum);
    EXPECT_EQ(StrToTipoNFe(ok, "0"), tnEntrada);
}

TEST(Conversao, GenericPairVisitsTheWholeList) {
    // "A" and "a" are equal when case is ignored, so "a" matches index 0 and index 2. Stopping at
    // the first match would return 10 instead of 30.
    const QStringList codigos{"A", "b", "a"};
    const QVariantList membros{10, 20, 30};
    bool ok = false;
    EXPECT_EQ(StrToEnumerado(ok, "a", codigos, membros).toInt(), 30);  // last match wins
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToEnumerado(ok, "z", codigos, membros).toInt(), 10);
    EXPECT_FALSE(ok);
    // Letter case only: accented letters too, never other characters that differ by a bit.
    struct Caso {
        const char* texto;
        const char* codigo;
        bool igual;
    } casos[] = {
        {"sn", "SN", true},   {"Sn", "sN", true},  {"01", "01", true},   {"01", "1", false},
        {"[", "{", false},    {"@", "`", false},   {"1", "!", false},    {"\xc3\xa9", "\xc3\x89", true},
        {"\xc3\xa9", "e", false}, {"A\xc3\xa7", "a\xc3\x87", true}, {"", "", true},
    };
    for (const Caso& c : casos) {
        bool achou = false;
        // With a one-entry list the returned member is 1 whether or not the text matches, so only
        // the flag carries the answer.
        StrToEnumerado(achou, QString::fromUtf8(c.texto), {QString::fromUtf8(c.codigo)}, {1});
        EXPECT_EQ(achou, c.igual) << c.texto << " / " << c.codigo;
    }
    EXPECT_EQ(EnumeradoToStr(20, codigos, membros), "b");
    EXPECT_EQ(EnumeradoToStr(99, codigos, membros), "");
    // Writing also keeps the last match: both entries hold 10, and the second code is returned.
    EXPECT_EQ(EnumeradoToStr(10, {"x", "y"}, {10, 10}), "y");
    // Members and values of other types compare as QVariant does: 1 and 1.0 alike, "1" not.
    const QStringList mistos{"int", "double", "texto", "longo", "zero"};
    const QVariantList membros2{1, 1.0, QStringLiteral("1"), qlonglong(2), 0};
    // The integer 1 equals entries 0 and 1, so the last match is "double". Where QVariant also
    // equates 1 with the string "1", entry 2 matches too and "texto" wins. Asking QVariant in the
    // expectation keeps the test valid under either comparison rule.
    EXPECT_EQ(EnumeradoToStr(1, mistos, membros2), QVariant(1) == QVariant(QStringLiteral("1")) ? "texto" : "double");
    EXPECT_EQ(EnumeradoToStr(2, mistos, membros2), "longo");
    EXPECT_EQ(EnumeradoToStr(2.0, mistos, membros2), "longo");
    // Entry 2 is the last possible match whichever way numbers and strings compare, so this needs
    // no condition.
    EXPECT_EQ(EnumeradoToStr(QStringLiteral("1"), mistos, membros2), "texto");
    EXPECT_EQ(EnumeradoToStr(0, mistos, membros2), "zero");
    // An invalid QVariant matches nothing, not even the entry holding 0.
    EXPECT_EQ(EnumeradoToStr(QVariant(), mistos, membros2), "");
}

TEST(Conversao, PaymentDescriptions) {
    EXPECT_EQ(CodigoMPToDescricao(mpDinheiro), "Dinheiro");
    EXPECT_EQ(CodigoMPToDescricao(mpCartaodeCredito), QString::fromUtf8("Cartão de Crédito"));
    EXPECT_EQ(CodigoMPToDescricao(mpPagamentoInstantaneo), QString::fromUtf8("Pagamento Instantâneo (PIX)"));
    EXPECT_EQ(CodigoMPToDescricao(mpOutros), "Outros");
}

TEST(Conversao, States) {
    // Lookups are exact: lower case "sp" and the unlisted "EX" both give -1, and an unknown number
    // gives empty text in the other direction. Neither raises.
    EXPECT_EQ(SiglaUFToCodigoUF("SP"), 35);
    EXPECT_EQ(SiglaUFToCodigoUF("AC"), 12);
    EXPECT_EQ(SiglaUFToCodigoUF("TO"), 17);
    EXPECT_EQ(SiglaUFToCodigoUF("sp"), -1);
    EXPECT_EQ(SiglaUFToCodigoUF("EX"), -1);
    EXPECT_EQ(CodigoUFToSiglaUF(43), "RS");
    EXPECT_EQ(CodigoUFToSiglaUF(53), "DF");
    EXPECT_EQ(CodigoUFToSiglaUF(99), "");
}

TEST(Conversao, EventCodesAndLiterals) {
    struct Caso {
        TZOReTipoEvento m;
        const char* codigo;
        const char* literal;
    };
    // teCancSubst and teEncerramento share "110112", so a code alone does not identify an event.
    // An empty literal does not mean an unknown event: teComprEntrega has a code but no literal,
    // whereas teNaoMapeado has both.
    const Caso casos[] = {
        {teNaoMapeado, "-99999", "NaoMapeado"},
        {teCCe, "110110", "CCe"},
        {teCancelamento, "110111", "Cancelamento"},
        {teCancSubst, "110112", "CancelamentoPorSubstituicao"},
        {teEncerramento, "110112", "Encerramento"},
        {teautorizadoRedespIntermed, "440140", "AutorizadoRedespIntermed"},
        {teComprEntrega, "110180", ""},
        {tePagamentoOperacao, "110116", ""},
        {teCancInsucessoEntregaNFe, "110193", ""},
        {teCTeAutorizado, "000000", "CTeAutorizado"},
        {teVinculoPgto, "110300", "VinculoPagamento"},
        {teCancVinculoPgto, "110301", "CancVinculoPgto"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TipoEventoToStr(c.m), QLatin1String(c.codigo));
        EXPECT_EQ(TipoEventoToLiteral(c.m), QLatin1String(c.literal));
    }
}

TEST(Conversao, SchemaNames) {
    // Letter case, the "sch" prefix and the version after "_" make no difference: "resNFe_v1.01"
    // and "schresNFe" give the same member.
    const std::pair<const char*, TSchemaDFe> casos[] = {{"procEventoNFe_v1.00", schprocEventoNFe},
                                                        {"schresNFe", schresNFe},
                                                        {"resNFe_v1.01", schresNFe},
                                                        {"PROCNFE", schprocNFe},
                                                        {"procCTeSimp_v4.00", schprocCTeSimp}};
    for (const auto& [nome, m] : casos) EXPECT_EQ(StrToSchemaDFe(nome), m) << nome;
    try {
        StrToSchemaDFe("consStatServ_v4.00");
        FAIL();
    } catch (const Exception& e) {
        // The message shows the name after normalising: "consStatServ_v4.00" has lost its version
        // and gained the prefix.
        EXPECT_EQ(e.message(), QString::fromUtf8("\"schconsStatServ\" não é um valor TSchemaDFe válido."));
    }
}

TEST(Conversao, EventRegistryKeepsTheFirstRegistrationOfAKind) {
    // This reader accepts a single code, so its answer can be told from that of the second reader.
    // The test does not undo the registration.
    RegistrarStrToTpEventoDFe(
        [](bool& ok, const QString& s) {
            ok = s == QLatin1String("110112");
            return ok ? teCancSubst : teNaoMapeado;
        },
        "NFe");
    // Accepts any text and answers teEncerramento. Had it replaced the first reader under the
    // differently cased name, the lookup below would return that member.
    RegistrarStrToTpEventoDFe(
        [](bool& ok, const QString&) {
            ok = true;
            return teEncerramento;
        },
        "nfe");
    bool ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "nFe"), teCancSubst);
    EXPECT_TRUE(ok);
    // The flag is true from the previous lookup, so this also shows that an unregistered kind
    // clears it.
    EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "MDFE"), teNaoMapeado);
    EXPECT_FALSE(ok);
}
