// Codes of the product groups and item taxes, with the not-informed byte 255 of the
// substitution base and relief reason.
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "support_codigos.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

namespace {
// Neither constant has an enumerator, so the counted lists below never reach it. It compiles as a
// constant only while the enum can represent 255.
constexpr auto kModBCSTNaoInformado = static_cast<TpcnDeterminacaoBaseIcmsST>(255);
constexpr auto kMotDesNaoInformado = static_cast<TpcnMotivoDesoneracaoICMS>(255);
}  // namespace

// Position and code often differ, so a code must go through its function and not through a cast.
// In motDesICMS the values 0 to 11 write 1 to 12, but 12 writes "16" and 13 writes "90"; in CST
// IPI value 3 writes "99" and value 4 writes "01"; indTot starts with "1" and tpOp ends with "0".
TEST(CodigosItens, EveryValueWritesItsLayoutCode) {
    ExpectTextos({
        {"indTot", CodigosEmOrdem(IndicadorTotalToStr, 2), "1|0"},
        {"indEscala", CodigosEmOrdem(IndEscalaToStr, 3), "S|N|"},
        {"tpCredPresIBSZFM", CodigosEmOrdem(TpCredPresIBSZFMToCodigo, 6), "|0|1|2|3|4"},
        {"tpGuia", CodigosEmOrdem(TpGuiaToCodigo, 8), "|1|2|3|4|5|6|7"},
        {"tpViaTransp", CodigosEmOrdem(TipoViaTranspToStr, 13), "1|2|3|4|5|6|7|8|9|10|11|12|13"},
        {"tpIntermedio", CodigosEmOrdem(TipoIntermedioToStr, 3), "1|2|3"},
        {"tpOp", CodigosEmOrdem(TipoOperacaoToStr, 4), "1|2|3|0"},
        {"condVeic", CodigosEmOrdem(CondicaoVeiculoToStr, 3), "1|2|3"},
        {"tpArma", CodigosEmOrdem(TipoArmaToStr, 2), "0|1"},
        {"indImport", CodigosEmOrdem(IndImportToStr, 2), "0|1"},
        {"modBC", CodigosEmOrdem(DeterminacaoBaseIcmsToStr, 5), "0|1|2|3|"},
        {"modBCST", CodigosEmOrdem(DeterminacaoBaseIcmsSTToStr, 7), "0|1|2|3|4|5|6"},
        {"motDesICMS", CodigosEmOrdem(MotivoDesoneracaoICMSToStr, 14), "1|2|3|4|5|6|7|8|9|10|11|12|16|90"},
        {"motRedAdRem", CodigosEmOrdem(MotRedAdRemToStr, 2), "1|9"},
        {"CST IPI", CodigosEmOrdem(CstIpiToStr, 14), "00|49|50|99|01|02|03|04|05|51|52|53|54|55"},
        {"indSomaPISST", CodigosEmOrdem(IndSomaPISSTToStr, 3), "|0|1"},
        {"indSomaCOFINSST", CodigosEmOrdem(IndSomaCOFINSSTToStr, 3), "|0|1"},
        {"cSitTrib", CodigosEmOrdem(ISSQNcSitTribToStr, 5), "|N|R|S|I"},
        {"indISS", CodigosEmOrdem(IndISSToStr, 7), "1|2|3|4|5|6|7"},
    });
}

// The counts match those of the writing test, so each value listed there is also read back. tpGuia
// and tpCredPresIBSZFM are left out because their readers raise on an unknown code instead of
// setting a flag; the stored-array test covers them.
TEST(CodigosItens, LookupTablesReadBackWhatTheyWrite) {
    ExpectLidoDeVolta("indTot", IndicadorTotalToStr, StrToIndicadorTotal, 2);
    ExpectLidoDeVolta("indEscala", IndEscalaToStr, StrToIndEscala, 3);
    ExpectLidoDeVolta("tpViaTransp", TipoViaTranspToStr, StrToTipoViaTransp, 13);
    ExpectLidoDeVolta("tpIntermedio", TipoIntermedioToStr, StrToTipoIntermedio, 3);
    ExpectLidoDeVolta("tpOp", TipoOperacaoToStr, StrToTipoOperacao, 4);
    ExpectLidoDeVolta("condVeic", CondicaoVeiculoToStr, StrToCondicaoVeiculo, 3);
    ExpectLidoDeVolta("tpArma", TipoArmaToStr, StrToTipoArma, 2);
    ExpectLidoDeVolta("indImport", IndImportToStr, StrToIndImport, 2);
    ExpectLidoDeVolta("modBC", DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms, 5);
    ExpectLidoDeVolta("modBCST", DeterminacaoBaseIcmsSTToStr, StrToDeterminacaoBaseIcmsST, 7);
    ExpectLidoDeVolta("motDesICMS", MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS, 14);
    ExpectLidoDeVolta("motRedAdRem", MotRedAdRemToStr, StrToMotRedAdRem, 2);
    ExpectLidoDeVolta("CST IPI", CstIpiToStr, StrToCstIpi, 14);
    ExpectLidoDeVolta("indSomaPISST", IndSomaPISSTToStr, StrToIndSomaPISST, 3);
    ExpectLidoDeVolta("indSomaCOFINSST", IndSomaCOFINSSTToStr, StrToIndSomaCOFINSST, 3);
    ExpectLidoDeVolta("cSitTrib", ISSQNcSitTribToStr, StrToISSQNcSitTrib, 5);
    ExpectLidoDeVolta("indISS", IndISSToStr, StrToIndISS, 7);
}

// Whether an empty code is an error depends on the table. indISS has no row for it, so it gives
// the first row's value with ok false, just as "8" does. indEscala has one and gives ieNenhum with
// ok true. modBCST and motDesICMS have no enumerator for the empty code, so they answer with the
// byte 255 and ok true.
TEST(CodigosItens, UnknownAndEmptyCodesFollowTheLookupRule) {
    ExpectLeituras({
        {"indTot 2", Ler(StrToIndicadorTotal, "2"), int(itNaoSomaTotalNFe), false},
        {"indEscala X", Ler(StrToIndEscala, "X"), int(ieRelevante), false},
        {"tpViaTransp 14", Ler(StrToTipoViaTransp, "14"), int(tvMaritima), false},
        {"tpIntermedio 4", Ler(StrToTipoIntermedio, "4"), int(tiContaPropria), false},
        {"tpOp 4", Ler(StrToTipoOperacao, "4"), int(toVendaConcessionaria), false},
        {"condVeic 0", Ler(StrToCondicaoVeiculo, "0"), int(cvAcabado), false},
        {"tpArma 2", Ler(StrToTipoArma, "2"), int(taUsoPermitido), false},
        {"indImport 2", Ler(StrToIndImport, "2"), int(iiNacional), false},
        {"modBC 4", Ler(StrToDeterminacaoBaseIcms, "4"), int(dbiMargemValorAgregado), false},
        {"modBCST 7", Ler(StrToDeterminacaoBaseIcmsST, "7"), int(dbisPrecoTabelado), false},
        {"motDesICMS 13", Ler(StrToMotivoDesoneracaoICMS, "13"), int(mdiTaxi), false},
        {"motRedAdRem 2", Ler(StrToMotRedAdRem, "2"), int(motTranspColetivo), false},
        {"CST IPI 06", Ler(StrToCstIpi, "06"), int(ipi00), false},
        {"indSomaPISST 2", Ler(StrToIndSomaPISST, "2"), int(ispNenhum), false},
        {"indSomaCOFINSST 2", Ler(StrToIndSomaCOFINSST, "2"), int(iscNenhum), false},
        {"cSitTrib X", Ler(StrToISSQNcSitTrib, "X"), int(ISSQNcSitTribVazio), false},
        {"indISS 8", Ler(StrToIndISS, "8"), int(iiExigivel), false},
        {"indISS empty", Ler(StrToIndISS, ""), int(iiExigivel), false},
        // The empty code has a row: found.
        {"indEscala empty", Ler(StrToIndEscala, ""), int(ieNenhum), true},
        {"modBC empty", Ler(StrToDeterminacaoBaseIcms, ""), int(dbiNenhum), true},
        {"indSomaPISST empty", Ler(StrToIndSomaPISST, ""), int(ispNenhum), true},
        {"indSomaCOFINSST empty", Ler(StrToIndSomaCOFINSST, ""), int(iscNenhum), true},
        {"cSitTrib empty", Ler(StrToISSQNcSitTrib, ""), int(ISSQNcSitTribVazio), true},
        {"modBCST empty", Ler(StrToDeterminacaoBaseIcmsST, ""), 255, true},
        {"motDesICMS empty", Ler(StrToMotivoDesoneracaoICMS, ""), 255, true},
        // Letters in any case.
        {"indEscala s", Ler(StrToIndEscala, "s"), int(ieRelevante), true},
        {"cSitTrib r", Ler(StrToISSQNcSitTrib, "r"), int(ISSQNcSitTribRETIDA), true},
        {"CST IPI 50", Ler(StrToCstIpi, "50"), int(ipi50), true},
    });
}

// Writing cannot tell a value that was not informed from an invalid one: 255 and 7 both give an
// empty code. Code that needs the difference has to compare the value with 255 itself.
TEST(CodigosItens, TheNotInformedByteWritesTheEmptyCode) {
    EXPECT_EQ(DeterminacaoBaseIcmsSTToStr(kModBCSTNaoInformado), "");
    EXPECT_EQ(MotivoDesoneracaoICMSToStr(kMotDesNaoInformado), "");
    EXPECT_EQ(DeterminacaoBaseIcmsSTToStr(dbisValordaOperacao), "6");
    EXPECT_EQ(MotivoDesoneracaoICMSToStr(mdiOlimpiadaRio2016), "16");
    EXPECT_EQ(MotivoDesoneracaoICMSToStr(mdiSolicitadoFisco), "90");
    // Another byte without a name is in no row.
    EXPECT_EQ(DeterminacaoBaseIcmsSTToStr(static_cast<TpcnDeterminacaoBaseIcmsST>(7)), "");
}

// In tpCredPresIBSZFM the empty code takes position 0, so each digit sits one place further on:
// "0" is value 1 and "4" is value 5. The empty code and "0" are thus different answers, tcpNenhum
// and tcpSemCredito, and must not be merged.
TEST(CodigosItens, StoredArraysCompareExactlyAndRaiseOnAnUnknownCode) {
    EXPECT_EQ(CodigoToTpGuia("7"), tpgGuiaFlorestal);
    EXPECT_EQ(CodigoToTpGuia(""), tpgNenhum);
    EXPECT_EQ(CodigoToTpCredPresIBSZFM("0"), tcpSemCredito);
    EXPECT_EQ(CodigoToTpCredPresIBSZFM(""), tcpNenhum);
    // The eight guide types are numbered 0 to 7. Past the end, writing returns an empty code,
    // whereas reading an unknown code raises.
    EXPECT_EQ(TpGuiaToCodigo(static_cast<TtpGuia>(8)), "");
    ExpectFalhaDeCodigo([] { CodigoToTpGuia("8"); }, "Valor string inválido para TtpGuia: 8");
    // Codes are matched as text and not as numbers, so a leading zero is enough to miss "1".
    ExpectFalhaDeCodigo([] { CodigoToTpGuia("01"); }, "Valor string inválido para TtpGuia: 01");
    ExpectFalhaDeCodigo([] { CodigoToTpCredPresIBSZFM("5"); }, "Valor string inválido para TTpCredPresIBSZFM: 5");
}
