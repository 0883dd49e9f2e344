// The station's switches as tables of settings and answers: the fiscal kind, the tax-reform
// groups by year, CRT and the forcing switch, the bell files and the Delivery Much token address.
#include "core/uChavesEstacao.h"
#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zunfo;
using C = TChavesEstacao;

// A missing kind behaves like 0 and selects SAT, 1 selects NFC-e, and 2 or an unknown 5 selects
// neither. Fiscal-only needs both the switch and one of those two kinds, so kind 2 with the switch
// on is still false.
TEST(ChavesEstacao, FiscalKindFollowsTipoCupomAndOnlyFiscalNeedsItsSwitch) {
    struct Caso {
        const char* tipo;  // nullptr: missing
        bool imprimeFiscal, sat, nfce, soFiscal;
    } casos[] = {
        {"0", false, true, false, false}, {"0", true, true, false, true},  {"1", false, false, true, false},
        {"1", true, false, true, true},   {"2", true, false, false, false}, {nullptr, false, true, false, false},
        {nullptr, true, true, false, true}, {"5", true, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo ? c.tipo : "missing") + (c.imprimeFiscal ? " fiscal only" : ""));
        // A new home for each case, so that a key written by the previous row cannot stand in for
        // a missing one.
        test::TestHome home;
        if (c.tipo) TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), QString::fromLatin1(c.tipo));
        TConfigIni::GravaBoolean(QStringLiteral("EMPRESA"), QStringLiteral("IMPRIME_CUPOM_FISCAL"), c.imprimeFiscal);
        EXPECT_EQ(C::IsEmiteSAT(), c.sat);
        EXPECT_EQ(C::IsEmiteNFCe(), c.nfce);
        EXPECT_EQ(C::IsSoEmiteFiscal(), c.soFiscal);
    }
}

// CRT 3 fills the groups in 2026 but not in 2025. The forcing switch at 1 wins over both CRT and
// year, as CRT 1 in 2025 shows, and at 0 it acts as if missing. The RPA switch at 0 turns CRT 3
// off; at 1 it does not bring in CRT 2, even in 2030.
TEST(ChavesEstacao, TaxReformGroupsByYearCrtAndSwitches) {
    struct Caso {
        int crt, ano;
        const char* forca;  // nullptr: missing
        const char* rpa;
        bool esperado;
    } casos[] = {
        {3, 2026, nullptr, nullptr, true}, {3, 2025, nullptr, nullptr, false}, {1, 2026, nullptr, nullptr, false},
        {1, 2026, "1", nullptr, true},     {1, 2025, "1", nullptr, true},      {3, 2026, nullptr, "0", false},
        {3, 2026, "0", "1", true},         {2, 2030, "0", "1", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "CRT " << c.crt << " in " << c.ano << " forca " << (c.forca ? c.forca : "-")
                                        << " rpa " << (c.rpa ? c.rpa : "-"));
        test::TestHome home;
        if (c.forca) TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("FORCA_REFORMA_TRIBUTARIA"), QString::fromLatin1(c.forca));
        if (c.rpa) TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("RPA_REFORMA_TRIBUTARIA"), QString::fromLatin1(c.rpa));
        // Month and day are fixed, so the year is the one part of the date that differs between
        // rows.
        EXPECT_EQ(C::IsPreencheTagsRTC(c.crt, QDate(c.ano, 6, 1)), c.esperado);
    }
}

TEST(ChavesEstacao, TheBellIsTheChosenToneOnlyWhenItsFileIsThere) {
    test::TestHome home;
    QDir().mkpath(Paths::InProgramFolder(QStringLiteral("toque")));
    // Files 2, 3 and 5 are left out on purpose, so that a setting can point to a tone that does
    // not exist.
    for (const char* nome : {"Toque1.wav", "Toque4.wav", "Toque6.wav"}) home.Write(QStringLiteral("toque/") + QString::fromLatin1(nome), "RIFF");
    // The setting counts from 0 and the files from 1: "3" gives Toque4.wav. "1" would be
    // Toque2.wav, which is not there, so the first tone is used, as it is for 9 and -1.
    struct Caso {
        const char* campainha;
        const char* nome;
    } casos[] = {{nullptr, "Toque1.wav"}, {"3", "Toque4.wav"}, {"5", "Toque6.wav"}, {"1", "Toque1.wav"},
                 {"9", "Toque1.wav"}, {"-1", "Toque1.wav"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campainha ? c.campainha : "missing");
        // The cases share one home and a written setting stays, so the row with the missing key
        // has to come first.
        if (c.campainha)
            TConfigIni::GravaString(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("CAMPAINHA"), QString::fromLatin1(c.campainha));
        EXPECT_EQ(C::doRetornaNomeCampainha(), c.nome);
    }
    EXPECT_EQ(C::CaminhoCampainha(QStringLiteral("Toque4.wav")), home.File(QStringLiteral("toque/Toque4.wav")));
}

TEST(ChavesEstacao, DeliveryMuchTokenAddressFollowsTheEnvironment) {
    test::TestHome home;
    EXPECT_EQ(C::doCapturaUrlTokenDeliveryMuch(), QString::fromLatin1(C::HostAuthDeliveryMuch) + "/oauth/token");
    // The steps build on each other: with no setting the normal host is used, 1 moves to the
    // sandbox host, and that choice still holds when the sandbox host is replaced below.
    TConfigIni::GravaInteger(QStringLiteral("DELIVERYMUCH"), QStringLiteral("AMBIENTE"), 1);
    EXPECT_EQ(C::doCapturaUrlTokenDeliveryMuch(), QString::fromLatin1(C::HostAuthDeliveryMuchSandbox) + "/oauth/token");
    // The configured host ends in a slash, which must be dropped before the path is joined or the
    // address would have two.
    TConfigIni::GravaString(QStringLiteral("DELIVERYMUCH"), QStringLiteral("HOST_AUTH_SANDBOX"), QStringLiteral("https://127.0.0.1:9/"));
    EXPECT_EQ(C::doCapturaUrlTokenDeliveryMuch(), "https://127.0.0.1:9/oauth/token");
}
