// Codes and printed texts of payment, card brand, freight mode and referenced processes.
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "support_codigos.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

namespace {
// Stands for a card brand that was not informed. It lies outside the 28 named brands, so the
// counted lists never include it.
constexpr auto kSemBandeira = static_cast<TpcnBandeiraCartao>(255);
}

// The order is that of the enums, not of the codes. In tPag value 17 writes "99", value 18 writes
// "20" and the last, 21, writes "91"; in tBand the first 27 values write 01 to 27 and the 28th
// writes "99". Values are best added with their own code, never worked out from their position.
TEST(CodigosPagamento, EveryValueWritesItsLayoutCode) {
    ExpectTextos({
        {"tPag", CodigosEmOrdem(FormaPagamentoToStr, 22),
         "01|02|03|04|05|10|11|12|13|14|15|16|17|18|19|90|98|99|20|21|22|91"},
        {"tBand", CodigosEmOrdem(BandeiraCartaoToStr, 28),
         "01|02|03|04|05|06|07|08|09|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|99"},
        {"modFrete", CodigosEmOrdem(ModalidadeFreteToStr, 6), "0|1|2|3|4|9"},
        {"indProc", CodigosEmOrdem(IndicadorProcessoToStr, 6), "0|1|2|3|4|9"},
        {"tpAto", CodigosEmOrdem(TpAtoToStr, 6), "|08|10|12|14|15"},
    });

    ExpectLidoDeVolta("tPag", FormaPagamentoToStr, StrToFormaPagamento, 22);
    ExpectLidoDeVolta("tBand", BandeiraCartaoToStr, StrToBandeiraCartao, 28);
    ExpectLidoDeVolta("modFrete", ModalidadeFreteToStr, StrToModalidadeFrete, 6);
    ExpectLidoDeVolta("indProc", IndicadorProcessoToStr, StrToIndicadorProcesso, 6);
    ExpectLidoDeVolta("tpAto", TpAtoToStr, StrToTpAto, 6);
}

// An unknown payment code comes back as fpDinheiro, so a caller that ignores ok would take it for
// cash. That goes for "06", which falls in the gap between 05 and 10, and for an empty code, which
// has no row here although tBand and tpAto accept one.
TEST(CodigosPagamento, UnknownAndMissingCodes) {
    ExpectLeituras({
        {"tPag 91", Ler(StrToFormaPagamento, "91"), int(fpPagamentoPosterior), true},
        {"tPag 06", Ler(StrToFormaPagamento, "06"), int(fpDinheiro), false},
        {"tPag empty", Ler(StrToFormaPagamento, ""), int(fpDinheiro), false},
        {"tBand 28", Ler(StrToBandeiraCartao, "28"), int(bcVisa), false},
        // A missing tBand reads as not informed and writes back as missing.
        {"tBand empty", Ler(StrToBandeiraCartao, ""), 255, true},
        {"modFrete 5", Ler(StrToModalidadeFrete, "5"), int(mfContaEmitente), false},
        {"indProc 5", Ler(StrToIndicadorProcesso, "5"), int(ipSEFAZ), false},
        {"tpAto 11", Ler(StrToTpAto, "11"), int(taNenhum), false},
        {"tpAto empty", Ler(StrToTpAto, ""), int(taNenhum), true},
    });
    EXPECT_EQ(BandeiraCartaoToStr(kSemBandeira), "");
}

TEST(CodigosPagamento, PrintedTextOfThePayment) {
    struct Caso {
        TpcnFormaPagamento tPag;
        const char* xPag;
        const char* esperado;
    };
    // The free text counts only for fpOutro and only when it is not empty; it is then returned
    // untouched, blanks included. With an empty text fpOutro gives "Outro", and fpCheque ignores
    // the text it is handed. The last row is the first value past the 22 named ones and has no
    // text.
    const Caso casos[] = {
        {fpOutro, "Vale da casa", "Vale da casa"},
        {fpOutro, "  com brancos ", "  com brancos "},
        {fpOutro, "", "Outro"},
        {fpCheque, "Vale da casa", "Cheque"},
        {fpCartaoCredito, "", "Cartão de Crédito"},
        {fpCreditoLoja, "", "Cartão da Loja (Private Label)"},
        {fpDepositoBancario, "", "Deposito Bancário"},
        {fpPagamentoInstantaneo, "", "PIX - Dinâmico"},
        {fpPagamentoInstantaneoEstatico, "", "PIX - Estático"},
        {fpCreditoEmLojaPorDevolucao, "", "Crédito em Loja"},
        {fpRegimeEspecial, "", "Regime Especial NFF"},
        {fpFalhaHardware, "", "Falha de hardware do sistema emissor"},
        {fpPagamentoPosterior, "", "Pagamento Posterior"},
        {static_cast<TpcnFormaPagamento>(22), "", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormaPagamentoToDescricao(c.tPag, QString::fromUtf8(c.xPag)), QString::fromUtf8(c.esperado))
            << int(c.tPag);
    // Every named value has a text of its own.
    QStringList textos;
    for (int i = 0; i < 22; ++i) textos << FormaPagamentoToDescricao(static_cast<TpcnFormaPagamento>(i));
    // Removing duplicates leaves 22 texts only if they all differ. One empty text would pass that
    // count, so it is looked for separately.
    textos.removeDuplicates();
    EXPECT_EQ(textos.size(), 22);
    EXPECT_FALSE(textos.contains(QString()));
}

TEST(CodigosPagamento, PrintedNamesOfTheBrands) {
    EXPECT_EQ(BandeiraCartaoToDescricao(bcVisa), "Visa");
    EXPECT_EQ(BandeiraCartaoToDescricao(bcDinersClub), "Diners Club");
    EXPECT_EQ(BandeiraCartaoToDescricao(bcTicket), "Ticket");
    EXPECT_EQ(BandeiraCartaoToDescricao(bcOutros), "Outros");
    // A brand that was not informed prints nothing, unlike bcOutros, which is a brand of its own
    // with code 99.
    EXPECT_EQ(BandeiraCartaoToDescricao(kSemBandeira), "");
    EXPECT_EQ(BandeiraCartaoToStr(bcOutros), "99");
    EXPECT_EQ(BandeiraCartaoToStr(bcTicket), "27");
}

TEST(CodigosPagamento, FreightTextsByLayoutVersion) {
    struct Caso {
        TpcnModalidadeFrete modFrete;
        TpcnVersaoDF versao;
        const char* esperado;
    };
    // Of these modes, 0 and 1 change their text at 4.00: "0 - EMITENTE" becomes "0 - REMETENTE"
    // and "1 - DEST/REM" becomes "1 - DESTINATARIO". Version 3.10 still has the older wording.
    const Caso casos[] = {
        {mfContaEmitente, ve200, "0 - EMITENTE"},
        {mfContaEmitente, ve310, "0 - EMITENTE"},
        {mfContaEmitente, ve400, "0 - REMETENTE"},
        {mfContaDestinatario, ve310, "1 - DEST/REM"},
        {mfContaDestinatario, ve400, "1 - DESTINATARIO"},
        {mfContaTerceiros, ve300, "2 - TERCEIROS"},
        {mfContaTerceiros, ve400, "2 - TERCEIROS"},
        {mfProprioRemetente, ve400, "3 - PROP/REMT"},
        {mfProprioDestinatario, ve200, "4 - PROP/DEST"},
        {mfSemFrete, ve310, "9 - SEM FRETE"},
        {mfSemFrete, ve400, "9 - SEM FRETE"},
        // A version after 4.00, or a value outside the six, has no text.
        {mfSemFrete, static_cast<TpcnVersaoDF>(4), ""},
        {static_cast<TpcnModalidadeFrete>(6), ve400, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ModalidadeFreteToDescricao(c.modFrete, c.versao), c.esperado)
            << int(c.modFrete) << " v" << int(c.versao);
    // The A4 report takes the version from the document's number.
    bool ok = false;
    // Going through DblToVersaoDF cannot yield a version without texts, since higher numbers are
    // capped: 5.0 also gives ve400.
    EXPECT_EQ(ModalidadeFreteToDescricao(mfContaDestinatario, DblToVersaoDF(ok, 4.0)), "1 - DESTINATARIO");
}

TEST(CodigosPagamento, PrintedOriginOfAReferencedProcess) {
    const char* esperados[] = {"SEFAZ", "JUSTIÇA FEDERAL", "JUSTIÇA ESTADUAL", "SECEX / RFB", "CONFAZ", "OUTROS"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(IndicadorProcessoToDescricao(static_cast<TpcnIndicadorProcesso>(i)), QString::fromUtf8(esperados[i]));
    // The sixth origin is value 5 although its code is "9", so casting the code to the enum lands
    // outside the list and prints nothing.
    EXPECT_EQ(IndicadorProcessoToDescricao(static_cast<TpcnIndicadorProcesso>(9)), "");
    EXPECT_EQ(IndicadorProcessoToStr(ipOutros), "9");
    EXPECT_EQ(TpAtoToStr(taConvenioICMS), "15");
}
