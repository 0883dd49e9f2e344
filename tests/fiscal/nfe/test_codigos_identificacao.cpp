// Codes of the identification group, the emitter's regime, referenced coupons, model, layout
// and QR-code versions: the lookup rules, the stored arrays and the version thresholds.
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "support_codigos.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

// The second argument is how many enum values are written, from 0 upwards, joined by a bar. An
// empty piece is a value whose code is empty: "|0|1" is three values, the first writing nothing,
// and "0|1|2|" is four, the last writing nothing. Reordering an enum therefore breaks its row.
TEST(CodigosIdentificacao, EveryValueWritesItsLayoutCode) {
    ExpectTextos({
        {"indPag (array)", CodigosEmOrdem(IndicadorPagamentoToCodigo, 4), "0|1|2|"},
        {"indPag (lookup)", CodigosEmOrdem(IndicadorPagamentoToStr, 4), "0|1|2|"},
        {"finNFe", CodigosEmOrdem(FinalidadeNFeToStr, 6), "1|2|3|4|5|6"},
        {"idDest", CodigosEmOrdem(DestinoOperacaoToStr, 3), "1|2|3"},
        {"indFinal", CodigosEmOrdem(ConsumidorFinalToStr, 2), "0|1"},
        {"indPres", CodigosEmOrdem(PresencaCompradorToStr, 7), "0|1|2|3|4|5|9"},
        {"indIntermed", CodigosEmOrdem(IndIntermedToStr, 3), "|0|1"},
        {"tpNFDebito", CodigosEmOrdem(TpNFDebitoToCodigo, 9), "|01|02|03|04|05|06|07|08"},
        {"tpNFCredito", CodigosEmOrdem(TpNFCreditoToCodigo, 6), "|01|02|03|04|05"},
        {"CRT", CodigosEmOrdem(CRTToStr, 4), "1|2|3|4"},
        {"refECF mod", CodigosEmOrdem(ECFModRefToStr, 4), "|2B|2C|2D"},
        {"mod", CodigosEmOrdem(ModeloDFToStr, 2), "55|65"},
        {"versao", CodigosEmOrdem(VersaoDFToStr, 4), "2.00|3.00|3.10|4.00"},
        {"QR code", CodigosEmOrdem(VersaoQrCodeToStr, 4), "0|1|2|3"},
    });
}

// Only readers that report through an ok flag take part. indPag goes through
// StrToIndicadorPagamentoOk because StrToIndicadorPagamento raises instead, and the debit and
// credit note types, whose readers also raise, are checked with the stored arrays below.
TEST(CodigosIdentificacao, LookupTablesReadBackWhatTheyWrite) {
    ExpectLidoDeVolta("indPag", IndicadorPagamentoToStr, StrToIndicadorPagamentoOk, 4);
    ExpectLidoDeVolta("finNFe", FinalidadeNFeToStr, StrToFinalidadeNFe, 6);
    ExpectLidoDeVolta("idDest", DestinoOperacaoToStr, StrToDestinoOperacao, 3);
    ExpectLidoDeVolta("indFinal", ConsumidorFinalToStr, StrToConsumidorFinal, 2);
    ExpectLidoDeVolta("indPres", PresencaCompradorToStr, StrToPresencaComprador, 7);
    ExpectLidoDeVolta("indIntermed", IndIntermedToStr, StrToIndIntermed, 3);
    ExpectLidoDeVolta("CRT", CRTToStr, StrToCRT, 4);
    ExpectLidoDeVolta("refECF mod", ECFModRefToStr, StrToECFModRef, 4);
    ExpectLidoDeVolta("mod", ModeloDFToStr, StrToModeloDF, 2);
    ExpectLidoDeVolta("versao", VersaoDFToStr, StrToVersaoDF, 4);
}

// Each row gives a label, what was read, the expected value as a number and the expected ok. A
// failed lookup still returns a usable value, so a caller has to look at ok: "4.0" is compared as
// text with "4.00", misses, and comes back as ve200. crtRegimeNormal has two rows, "" and "3";
// both read as that value, but it is written as "3", so an empty CRT does not survive a round
// trip.
TEST(CodigosIdentificacao, UnknownAndEmptyCodesFollowTheLookupRule) {
    ExpectLeituras({
        // A code in no row: the first row's value, ok false.
        {"CRT 5", Ler(StrToCRT, "5"), int(crtRegimeNormal), false},
        {"finNFe 7", Ler(StrToFinalidadeNFe, "7"), int(fnNormal), false},
        {"finNFe empty", Ler(StrToFinalidadeNFe, ""), int(fnNormal), false},
        {"idDest 0", Ler(StrToDestinoOperacao, "0"), int(doInterna), false},
        {"indFinal 2", Ler(StrToConsumidorFinal, "2"), int(cfNao), false},
        {"indPres 6", Ler(StrToPresencaComprador, "6"), int(pcNao), false},
        {"indIntermed 2", Ler(StrToIndIntermed, "2"), int(iiSemOperacao), false},
        {"refECF 2E", Ler(StrToECFModRef, "2E"), int(ECFModRefVazio), false},
        {"mod 59", Ler(StrToModeloDF, "59"), int(moNFe), false},
        {"versao 4.0", Ler(StrToVersaoDF, "4.0"), int(ve200), false},
        {"versao ' 4.00'", Ler(StrToVersaoDF, " 4.00"), int(ve200), false},
        {"indPag 3", Ler(StrToIndicadorPagamentoOk, "3"), int(ipVista), false},
        // The empty code is a row of its own in these tables.
        {"CRT empty", Ler(StrToCRT, ""), int(crtRegimeNormal), true},
        {"indIntermed empty", Ler(StrToIndIntermed, ""), int(iiSemOperacao), true},
        {"refECF empty", Ler(StrToECFModRef, ""), int(ECFModRefVazio), true},
        {"indPag empty", Ler(StrToIndicadorPagamentoOk, ""), int(ipNenhum), true},
        // Letter case does not count; the later of two rows wins.
        {"refECF 2b", Ler(StrToECFModRef, "2b"), int(ECFModRef2B), true},
        {"CRT 3", Ler(StrToCRT, "3"), int(crtRegimeNormal), true},
        {"mod 65", Ler(StrToModeloDF, "65"), int(moNFCe), true},
        {"versao 4.00", Ler(StrToVersaoDF, "4.00"), int(ve400), true},
    });
}

TEST(CodigosIdentificacao, AValueWithoutARowWritesTheEmptyCode) {
    // The six purposes are numbered 0 to 5, so 6 is the first value past the end. Writing such a
    // value gives an empty code and raises nothing.
    EXPECT_EQ(FinalidadeNFeToStr(static_cast<TpcnFinalidadeNFe>(6)), "");
    EXPECT_EQ(ModeloDFToStr(static_cast<TpcnModeloDF>(200)), "");
    EXPECT_EQ(IndicadorPagamentoToCodigo(static_cast<TpcnIndicadorPagamento>(9)), "");
    EXPECT_EQ(CRTToStr(crtMEI), "4");
}

// These readers have no ok flag: an unknown code raises, and its message names the enum and the
// code. Comparison is exact, so "8" does not find "08".
TEST(CodigosIdentificacao, StoredArraysCompareExactlyAndRaiseOnAnUnknownCode) {
    EXPECT_EQ(StrToIndicadorPagamento("1"), ipPrazo);
    EXPECT_EQ(StrToIndicadorPagamento(""), ipNenhum);
    EXPECT_EQ(CodigoToTpNFDebito("08"), tdDesenquadramentodoSN);
    EXPECT_EQ(CodigoToTpNFDebito(""), tdNenhum);
    EXPECT_EQ(CodigoToTpNFCredito("05"), tcTransferenciaCreditoSucessao);

    ExpectFalhaDeCodigo([] { StrToIndicadorPagamento("3"); },
                        "Valor string inválido para TpcnIndicadorPagamento: 3");
    // The two spaces before the 1 are intended: one belongs to the message and one to the code,
    // which is neither trimmed before the comparison nor in the text.
    ExpectFalhaDeCodigo([] { StrToIndicadorPagamento(" 1"); },
                        "Valor string inválido para TpcnIndicadorPagamento:  1");
    ExpectFalhaDeCodigo([] { CodigoToTpNFDebito("8"); }, "Valor string inválido para TtpNFDebito: 8");
    ExpectFalhaDeCodigo([] { CodigoToTpNFCredito("06"); }, "Valor string inválido para TtpNFCredito: 06");
    // The code as read fills the message, whatever it holds.
    ExpectFalhaDeCodigo([] { CodigoToTpNFCredito("%1"); }, "Valor string inválido para TtpNFCredito: %1");
}

TEST(CodigosIdentificacao, VersionsByThresholdAndAsNumbers) {
    struct Caso {
        double numero;
        TpcnVersaoDF esperado;
    };
    // A number takes the highest version that does not exceed it, the threshold itself included:
    // 3.05 is still ve300, 3.10 is ve310 and 3.99 stays there. Below the lowest threshold the
    // answer is ve200, and ok is true throughout, so ok cannot reveal an odd number.
    const Caso casos[] = {{0, ve200},    {2.0, ve200},  {2.5, ve200},  {2.9999, ve200}, {3.0, ve300},
                          {3.05, ve300}, {3.10, ve310}, {3.99, ve310}, {4.0, ve400},    {5.0, ve400}};
    for (const auto& c : casos) {
        bool ok = false;
        EXPECT_EQ(DblToVersaoDF(ok, c.numero), c.esperado) << c.numero;
        EXPECT_TRUE(ok) << c.numero;
    }
    // Every version survives the trip through its number, which formats as its code.
    for (auto v : {ve200, ve300, ve310, ve400}) {
        bool ok = false;
        EXPECT_EQ(DblToVersaoDF(ok, VersaoDFToDbl(v)), v);
        EXPECT_EQ(QString::number(VersaoDFToDbl(v), 'f', 2), VersaoDFToStr(v));
    }
    // A version outside the enum becomes 0, and 0 reads back as ve200 with ok true, so the trip
    // through the number hides an invalid version.
    EXPECT_EQ(VersaoDFToDbl(static_cast<TpcnVersaoDF>(4)), 0);
    // Versions are compared by their place in the enum, so the enumerators have to stay in
    // ascending order.
    EXPECT_TRUE(ve310 < ve400 && ve200 < ve300);
    EXPECT_EQ(VersaoQrCodeToDbl(veqr200), 2);
    EXPECT_EQ(VersaoQrCodeToDbl(static_cast<TpcnVersaoQrCode>(9)), 0);
}

TEST(CodigosIdentificacao, ModelPrefixOfServicesAndFolders) {
    EXPECT_EQ(ModeloDFToPrefixo(moNFe), "NFe");
    EXPECT_EQ(ModeloDFToPrefixo(moNFCe), "NFCe");
    // An unknown model falls back to the NFe prefix here, while ModeloDFToStr writes an empty code
    // for one.
    EXPECT_EQ(ModeloDFToPrefixo(static_cast<TpcnModeloDF>(7)), "NFe");
}
