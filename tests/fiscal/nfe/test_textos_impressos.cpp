// The printed texts of a new vehicle's and a weapon's codes on the A4 DANFE, including what
// stands for a code outside each list.
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "fiscal/nfe/pcnNFe.h"
#include "support_codigos.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

// Compares the texts printed for vehicle and weapon codes with fixed expected wording, both for
// codes in each list and for codes outside it. With integer codes, a known one is joined to its
// name by a hyphen, while an unknown one runs straight into the not-defined wording, so 5 gives
// "5NÃO DEFINIDO". Species and type pad known codes to two digits ("05-TRAÇÃO") but print unknown
// ones unpadded ("8NÃO DEFINIDA"). The later tests cover text codes, enumerations and the
// different wording of TveicProd.
TEST(TextosImpressos, NumberedCodes) {
    ExpectTextos({
        {"tpRest 0", RestricaoVeiculoToDescricao(0), "0-NÃO HÁ"},
        {"tpRest 9", RestricaoVeiculoToDescricao(9), "9-OUTRAS"},
        {"tpRest 5", RestricaoVeiculoToDescricao(5), "5NÃO DEFINIDO"},
        {"tpRest -1", RestricaoVeiculoToDescricao(-1), "-1NÃO DEFINIDO"},
        {"espVeic 5", EspecieVeiculoToDescricao(5), "05-TRAÇÃO"},
        {"espVeic 8", EspecieVeiculoToDescricao(8), "8NÃO DEFINIDA"},
        {"espVeic 0", EspecieVeiculoToDescricao(0), "0NÃO DEFINIDA"},
        {"tpVeic 26", TipoVeiculoToDescricao(26), "26-MOTOR-CASA"},
        {"tpVeic 6", TipoVeiculoToDescricao(6), "06-AUTOMÓVEL"},
        {"tpVeic 0", TipoVeiculoToDescricao(0), "0NÃO DEFINIDO"},
        {"tpVeic 27", TipoVeiculoToDescricao(27), "27NÃO DEFINIDO"},
    });
}

// A text code is matched by its numeric value, so "1" and "01" both print "01-AMARELO" and "002"
// prints "02-GASOLINA". A code that matches nothing is echoed exactly as received, which leaves
// just the wording for an empty text.
TEST(TextosImpressos, CodeTextsReadAsWholeNumbers) {
    ExpectTextos({
        {"cor 01", CorDENATRANToDescricao("01"), "01-AMARELO"},
        {"cor 1", CorDENATRANToDescricao("1"), "01-AMARELO"},
        {"cor 7", CorDENATRANToDescricao("07"), "07-GRENÁ"},
        {"cor 16", CorDENATRANToDescricao("16"), "16-FANTASIA"},
        {"cor 17", CorDENATRANToDescricao("17"), "17NÃO DEFINIDA"},
        {"cor 0", CorDENATRANToDescricao("0"), "0NÃO DEFINIDA"},
        {"cor empty", CorDENATRANToDescricao(""), "NÃO DEFINIDA"},
        {"cor AZ", CorDENATRANToDescricao("AZ"), "AZNÃO DEFINIDA"},
        {"cor -2", CorDENATRANToDescricao("-2"), "-2NÃO DEFINIDA"},
        {"comb 27", CombustivelToDescricao("27"), "27-ETANOL/ELÉTRICO"},
        {"comb 1", CombustivelToDescricao("1"), "01-ÁLCOOL"},
        {"comb 10", CombustivelToDescricao("10"), "10-DIESEL / GNC"},
        {"comb XX", CombustivelToDescricao("XX"), "XXNÃO DEFINIDO"},
        {"comb 28", CombustivelToDescricao("28"), "28NÃO DEFINIDO"},
        {"comb 002", CombustivelToDescricao("002"), "02-GASOLINA"},
    });
}

// An enumeration value outside its list gives an empty text, not a not-defined wording. The
// printed number is not the enumeration's own value: cvSemiAcabado prints 3, yet the value 3 is
// out of range. The VIN condition must match exactly, so "r" and "R " fail, and the rejected text
// is not echoed.
TEST(TextosImpressos, EnumeratedCodesAndTheVINCondition) {
    ExpectTextos({
        {"cond 1", CondicaoVeiculoToDescricao(cvAcabado), "1-ACABADO"},
        {"cond 3", CondicaoVeiculoToDescricao(cvSemiAcabado), "3-SEMI-ACABADO"},
        {"cond out", CondicaoVeiculoToDescricao(static_cast<TpcnCondicaoVeiculo>(3)), ""},
        {"tpOp 0", TipoOperacaoToDescricao(toOutros), "0-OUTROS"},
        {"tpOp 1", TipoOperacaoToDescricao(toVendaConcessionaria), "1-VENDA CONCESSIONÁRIA"},
        {"tpOp 2", TipoOperacaoToDescricao(toFaturamentoDireto), "2-FAT. DIRETO CONS. FINAL"},
        {"tpOp out", TipoOperacaoToDescricao(static_cast<TpcnTipoOperacao>(4)), ""},
        {"arma 0", TipoArmaToDescricao(taUsoPermitido), "0-USO PERMITIDO"},
        {"arma 1", TipoArmaToDescricao(taUsoRestrito), "1-USO RESTRITO"},
        {"arma out", TipoArmaToDescricao(static_cast<TpcnTipoArma>(2)), ""},
        {"VIN R", VINToDescricao("R"), "R-REMARCADO"},
        {"VIN N", VINToDescricao("N"), "N-NORMAL"},
        {"VIN r", VINToDescricao("r"), "NÃO DEFINIDA"},
        {"VIN empty", VINToDescricao(""), "NÃO DEFINIDA"},
        {"VIN 'R '", VINToDescricao("R "), "NÃO DEFINIDA"},
    });
}

// CombDescricao has its own format: spaces around the hyphen, no accents, and an unknown code
// returned alone, so "19" stays "19".
TEST(TextosImpressos, FuelDescriptionOfANewVehicle) {
    struct Caso {
        const char* tpComb;
        const char* esperado;
    };
    const Caso casos[] = {
        {"02", "02 - GASOLINA"},  {"2", "02 - GASOLINA"},
        {"1", "01 - ALCOOL"},     {"18", "18 - GASOLINA/ELETRICO"},
        {"11", "11 - VIDE/CAMPO/OBSERVACAO"},
        {"19", "19"},             {"0", "0"},
        {"X", "X"},               {"", ""},
        {"-3", "-3"},
    };
    // One object serves all rows, so a result must depend on the current tpComb alone.
    TveicProd veiculo;
    for (const auto& c : casos) {
        veiculo.tpComb = QString::fromLatin1(c.tpComb);
        EXPECT_EQ(veiculo.CombDescricao(), c.esperado) << c.tpComb;
    }
}
