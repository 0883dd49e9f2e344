#pragma once
// The enumerations of the NF-e/NFC-e document and their codes in the layout 4.00 XML, their
// printed texts and the names of services, schemas and events.
//
// Two converter families, as in the fiscal base:
//  - lookup tables (XToStr / StrToX with an ok flag): rows of (code, value) in a fixed order;
//    writing takes the code of the last row holding the value (empty when none), reading the
//    value of the last row whose code matches without regard to letter case; an unknown code
//    gives the first row's value with ok false. They never raise.
//  - stored arrays (XToCodigo / CodigoToX): one code per value in value order; reading compares
//    exactly and raises EZOReException "Valor string inválido para <type>: <code>".
// Three enumerations also carry the unnamed byte value 255, "not informed", written as the
// empty code: TpcnDeterminacaoBaseIcmsST, TpcnMotivoDesoneracaoICMS and TpcnBandeiraCartao.
#include "fiscal/base/uZOReConversao.h"

#include <QString>

#include <cstdint>

namespace zunfo {

// ---- Identification and parties ---------------------------------------------------------------

enum class TpcnIndicadorPagamento : std::uint8_t { ipVista, ipPrazo, ipOutras, ipNenhum };
using enum TpcnIndicadorPagamento;
enum class TpcnFinalidadeNFe : std::uint8_t { fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnCredito, fnDebito };
using enum TpcnFinalidadeNFe;
enum class TpcnDestinoOperacao : std::uint8_t { doInterna, doInterestadual, doExterior };
using enum TpcnDestinoOperacao;
enum class TpcnConsumidorFinal : std::uint8_t { cfNao, cfConsumidorFinal };
using enum TpcnConsumidorFinal;
enum class TpcnPresencaComprador : std::uint8_t {
    pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio, pcPresencialForaEstabelecimento, pcOutros
};
using enum TpcnPresencaComprador;
enum class TindIntermed : std::uint8_t { iiSemOperacao, iiOperacaoSemIntermediador, iiOperacaoComIntermediador };
using enum TindIntermed;
enum class TtpNFDebito : std::uint8_t {
    tdNenhum, tdTransferenciaCreditoCooperativa, tdAnulacao, tdDebitosNaoProcessadas, tdMultaJuros,
    tdTransferenciaCreditoSucessao, tdPagamentoAntecipado, tdPerdaEmEstoque, tdDesenquadramentodoSN
};
using enum TtpNFDebito;
enum class TtpNFCredito : std::uint8_t {
    tcNenhum, tcMultaJuros, tcApropriacaoCreditoPresumido, tcRetorno, tcReducaoValores, tcTransferenciaCreditoSucessao
};
using enum TtpNFCredito;
enum class TpcnCRT : std::uint8_t { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
using enum TpcnCRT;
enum class TpcnECFModRef : std::uint8_t { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
using enum TpcnECFModRef;
enum class TpcnModeloDF : std::uint8_t { moNFe, moNFCe };
using enum TpcnModeloDF;
// Compared by order: ve200 < ve300 < ve310 < ve400.
enum class TpcnVersaoDF : std::uint8_t { ve200, ve300, ve310, ve400 };
using enum TpcnVersaoDF;
enum class TpcnVersaoQrCode : std::uint8_t { veqr000, veqr100, veqr200, veqr300 };
using enum TpcnVersaoQrCode;

// Stored array (the XML writer's indPag) and a lookup over the same four rows (events, print).
QString IndicadorPagamentoToCodigo(TpcnIndicadorPagamento v);
QString IndicadorPagamentoToStr(TpcnIndicadorPagamento v);
TpcnIndicadorPagamento StrToIndicadorPagamento(const QString& s);  // raises
TpcnIndicadorPagamento StrToIndicadorPagamentoOk(bool& ok, const QString& s);
QString FinalidadeNFeToStr(TpcnFinalidadeNFe v);
TpcnFinalidadeNFe StrToFinalidadeNFe(bool& ok, const QString& s);
QString DestinoOperacaoToStr(TpcnDestinoOperacao v);
TpcnDestinoOperacao StrToDestinoOperacao(bool& ok, const QString& s);
QString ConsumidorFinalToStr(TpcnConsumidorFinal v);
TpcnConsumidorFinal StrToConsumidorFinal(bool& ok, const QString& s);
QString PresencaCompradorToStr(TpcnPresencaComprador v);
TpcnPresencaComprador StrToPresencaComprador(bool& ok, const QString& s);
QString IndIntermedToStr(TindIntermed v);
TindIntermed StrToIndIntermed(bool& ok, const QString& s);
QString TpNFDebitoToCodigo(TtpNFDebito v);
TtpNFDebito CodigoToTpNFDebito(const QString& s);
QString TpNFCreditoToCodigo(TtpNFCredito v);
TtpNFCredito CodigoToTpNFCredito(const QString& s);
// crtRegimeNormal writes "3"; both "3" and the empty code read as crtRegimeNormal.
QString CRTToStr(TpcnCRT v);
TpcnCRT StrToCRT(bool& ok, const QString& s);
QString ECFModRefToStr(TpcnECFModRef v);
TpcnECFModRef StrToECFModRef(bool& ok, const QString& s);
QString ModeloDFToStr(TpcnModeloDF v);
TpcnModeloDF StrToModeloDF(bool& ok, const QString& s);
// "NFCe" for moNFCe, "NFe" for any other value.
QString ModeloDFToPrefixo(TpcnModeloDF v);
QString VersaoDFToStr(TpcnVersaoDF v);
TpcnVersaoDF StrToVersaoDF(bool& ok, const QString& s);
// 2.0, 3.0, 3.1, 4.0; 0 for a byte outside the four.
double VersaoDFToDbl(TpcnVersaoDF v);
// By thresholds: below 3.0 ve200, below 3.1 ve300, below 4.0 ve310, else ve400; ok is always true.
TpcnVersaoDF DblToVersaoDF(bool& ok, double numero);
QString VersaoQrCodeToStr(TpcnVersaoQrCode v);
double VersaoQrCodeToDbl(TpcnVersaoQrCode v);

// ---- Items and taxes ------------------------------------------------------------------------

enum class TpcnIndicadorTotal : std::uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };
using enum TpcnIndicadorTotal;
enum class TpcnIndEscala : std::uint8_t { ieRelevante, ieNaoRelevante, ieNenhum };
using enum TpcnIndEscala;
enum class TTpCredPresIBSZFM : std::uint8_t {
    tcpNenhum, tcpSemCredito, tcpBensConsumoFinal, tcpBensCapital, tcpBensIntermediarios, tcpBensInformaticaOutros
};
using enum TTpCredPresIBSZFM;
enum class TtpGuia : std::uint8_t { tpgNenhum, tpgGTA, tpgTTA, tpgDTA, tpgATV, tpgPTV, tpgGTV, tpgGuiaFlorestal };
using enum TtpGuia;
enum class TpcnTipoViaTransp : std::uint8_t {
    tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto, tvMeiosProprios,
    tvEntradaSaidaFicta, tvCourier, tvEmMaos, tvPorReboque
};
using enum TpcnTipoViaTransp;
enum class TpcnTipoIntermedio : std::uint8_t { tiContaPropria, tiContaOrdem, tiEncomenda };
using enum TpcnTipoIntermedio;
enum class TpcnTipoOperacao : std::uint8_t { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
using enum TpcnTipoOperacao;
enum class TpcnCondicaoVeiculo : std::uint8_t { cvAcabado, cvInacabado, cvSemiAcabado };
using enum TpcnCondicaoVeiculo;
enum class TpcnTipoArma : std::uint8_t { taUsoPermitido, taUsoRestrito };
using enum TpcnTipoArma;
enum class TindImport : std::uint8_t { iiNacional, iiImportado };
using enum TindImport;
enum class TpcnDeterminacaoBaseIcms : std::uint8_t {
    dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum
};
using enum TpcnDeterminacaoBaseIcms;
enum class TpcnDeterminacaoBaseIcmsST : std::uint8_t {
    dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado, dbisPauta,
    dbisValordaOperacao
};
using enum TpcnDeterminacaoBaseIcmsST;
enum class TpcnMotivoDesoneracaoICMS : std::uint8_t {
    mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros, mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016, mdiSolicitadoFisco
};
using enum TpcnMotivoDesoneracaoICMS;
enum class TmotRedAdRem : std::uint8_t { motTranspColetivo, motOutros };
using enum TmotRedAdRem;
enum class TpcnCstIpi : std::uint8_t {
    ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55
};
using enum TpcnCstIpi;
enum class TIndSomaPISST : std::uint8_t { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
using enum TIndSomaPISST;
enum class TIndSomaCOFINSST : std::uint8_t { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
using enum TIndSomaCOFINSST;
enum class TpcnISSQNcSitTrib : std::uint8_t {
    ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA, ISSQNcSitTribISENTA
};
using enum TpcnISSQNcSitTrib;
enum class TpcnindISS : std::uint8_t {
    iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial, iiExigSuspProcessoAdm
};
using enum TpcnindISS;
// No converter: its users write the code themselves.
enum class TpcnindISSRet : std::uint8_t { iirSim, iirNao };
using enum TpcnindISSRet;

QString IndicadorTotalToStr(TpcnIndicadorTotal v);
TpcnIndicadorTotal StrToIndicadorTotal(bool& ok, const QString& s);
QString IndEscalaToStr(TpcnIndEscala v);
TpcnIndEscala StrToIndEscala(bool& ok, const QString& s);
QString TpCredPresIBSZFMToCodigo(TTpCredPresIBSZFM v);
TTpCredPresIBSZFM CodigoToTpCredPresIBSZFM(const QString& s);
QString TpGuiaToCodigo(TtpGuia v);
TtpGuia CodigoToTpGuia(const QString& s);
QString TipoViaTranspToStr(TpcnTipoViaTransp v);
TpcnTipoViaTransp StrToTipoViaTransp(bool& ok, const QString& s);
QString TipoIntermedioToStr(TpcnTipoIntermedio v);
TpcnTipoIntermedio StrToTipoIntermedio(bool& ok, const QString& s);
QString TipoOperacaoToStr(TpcnTipoOperacao v);
TpcnTipoOperacao StrToTipoOperacao(bool& ok, const QString& s);
QString CondicaoVeiculoToStr(TpcnCondicaoVeiculo v);
TpcnCondicaoVeiculo StrToCondicaoVeiculo(bool& ok, const QString& s);
QString TipoArmaToStr(TpcnTipoArma v);
TpcnTipoArma StrToTipoArma(bool& ok, const QString& s);
QString IndImportToStr(TindImport v);
TindImport StrToIndImport(bool& ok, const QString& s);
QString DeterminacaoBaseIcmsToStr(TpcnDeterminacaoBaseIcms v);
TpcnDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, const QString& s);
QString DeterminacaoBaseIcmsSTToStr(TpcnDeterminacaoBaseIcmsST v);
TpcnDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, const QString& s);
// Both motDesICMS and motDesICMSST.
QString MotivoDesoneracaoICMSToStr(TpcnMotivoDesoneracaoICMS v);
TpcnMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, const QString& s);
QString MotRedAdRemToStr(TmotRedAdRem v);
TmotRedAdRem StrToMotRedAdRem(bool& ok, const QString& s);
QString CstIpiToStr(TpcnCstIpi v);
TpcnCstIpi StrToCstIpi(bool& ok, const QString& s);
QString IndSomaPISSTToStr(TIndSomaPISST v);
TIndSomaPISST StrToIndSomaPISST(bool& ok, const QString& s);
QString IndSomaCOFINSSTToStr(TIndSomaCOFINSST v);
TIndSomaCOFINSST StrToIndSomaCOFINSST(bool& ok, const QString& s);
QString ISSQNcSitTribToStr(TpcnISSQNcSitTrib v);
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, const QString& s);
QString IndISSToStr(TpcnindISS v);
TpcnindISS StrToIndISS(bool& ok, const QString& s);

// ---- Payment, freight and referenced processes ------------------------------------------------

// In value order, not numeric order: "20", "21", "22" and "91" belong to the last four values.
enum class TpcnFormaPagamento : std::uint8_t {
    fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao, fpValeRefeicao,
    fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpBoletoBancario, fpDepositoBancario,
    fpPagamentoInstantaneo, fpTransfBancario, fpProgramaFidelidade, fpSemPagamento, fpRegimeEspecial, fpOutro,
    fpPagamentoInstantaneoEstatico, fpCreditoEmLojaPorDevolucao, fpFalhaHardware, fpPagamentoPosterior
};
using enum TpcnFormaPagamento;
enum class TpcnBandeiraCartao : std::uint8_t {
    bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura, bcCabal, bcAlelo,
    bcBanesCard, bcCalCard, bcCredz, bcDiscover, bcGoodCard, bcGreenCard, bcHiper, bcJcB, bcMais, bcMaxVan,
    bcPolicard, bcRedeCompras, bcSodexo, bcValeCard, bcVerocheque, bcVR, bcTicket, bcOutros
};
using enum TpcnBandeiraCartao;
enum class TpcnModalidadeFrete : std::uint8_t {
    mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente, mfProprioDestinatario, mfSemFrete
};
using enum TpcnModalidadeFrete;
enum class TpcnIndicadorProcesso : std::uint8_t {
    ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipCONFAZ, ipOutros
};
using enum TpcnIndicadorProcesso;
enum class TtpAto : std::uint8_t {
    taNenhum, taTermoAcordo, taRegimeEspecial, taAutorizacaoEspecifica, taAjusteSNIEF, taConvenioICMS
};
using enum TtpAto;

QString FormaPagamentoToStr(TpcnFormaPagamento v);
TpcnFormaPagamento StrToFormaPagamento(bool& ok, const QString& s);
// xPag itself for fpOutro with a description, else the printed text of the value.
QString FormaPagamentoToDescricao(TpcnFormaPagamento v, const QString& xPag = QString());
QString BandeiraCartaoToStr(TpcnBandeiraCartao v);
TpcnBandeiraCartao StrToBandeiraCartao(bool& ok, const QString& s);
// Empty for the not-informed 255.
QString BandeiraCartaoToDescricao(TpcnBandeiraCartao v);
QString ModalidadeFreteToStr(TpcnModalidadeFrete v);
TpcnModalidadeFrete StrToModalidadeFrete(bool& ok, const QString& s);
// The texts of "0" and "1" changed with ve400; a version after ve400 gives the empty text.
QString ModalidadeFreteToDescricao(TpcnModalidadeFrete v, TpcnVersaoDF versao);
QString IndicadorProcessoToStr(TpcnIndicadorProcesso v);
TpcnIndicadorProcesso StrToIndicadorProcesso(bool& ok, const QString& s);
QString IndicadorProcessoToDescricao(TpcnIndicadorProcesso v);
QString TpAtoToStr(TtpAto v);
TtpAto StrToTpAto(bool& ok, const QString& s);

// ---- Services, schemas and events -----------------------------------------------------------

enum class TLayOut : std::uint8_t {
    LayNfeRecepcao, LayNfeRetRecepcao, LayNfeCancelamento, LayNfeInutilizacao, LayNfeConsulta,
    LayNfeStatusServico, LayNfeCadastro, LayNFeCCe, LayNFeEvento, LayNFeEventoAN, LayNFeConsNFeDest,
    LayNFeDownloadNFe, LayNfeAutorizacao, LayNfeRetAutorizacao, LayAdministrarCSCNFCe, LayDistDFeInt, LayNFCeEPEC,
    LayNFeURLQRCode, LayURLConsultaNFe, LayURLConsultaNFCe
};
using enum TLayOut;
enum class TSchemaNFe : std::uint8_t {
    schErro, schNfe, schcancNFe, schInutNFe, schEnvCCe, schEnvEventoCancNFe, schEnvConfRecebto, schEnvEPEC,
    schconsReciNFe, schconsSitNFe, schconsStatServ, schconsCad, schenvEvento, schconsNFeDest, schdownloadNFe,
    schretEnviNFe, schadmCscNFCe, schdistDFeInt, scheventoEPEC, schCancSubst, schPedProrrog1, schPedProrrog2,
    schCanPedProrrog1, schCanPedProrrog2, schManifDestConfirmacao, schManifDestCiencia,
    schManifDestDesconhecimento, schManifDestOperNaoRealizada, schCompEntrega, schCancCompEntrega,
    schAtorInteressadoNFe, schInsucessoEntregaNFe, schCancInsucessoEntregaNFe, schConcFinanceira,
    schCancConcFinanceira, schCancGenerico, schPagIntegLibCredPresAdq, schImporALCZFM,
    schPerecPerdaRouboFurtoTranspContratFornec, schFornecNaoRealizPagAntec, schSolicApropCredPres,
    schDestItemConsPessoal, schPerecPerdaRouboFurtoTranspContratAqu, schAceiteDebitoApuracaoNotaCredito,
    schImobilizacaoItem, schSolicApropCredCombustivel, schSolicApropCredBensServicos,
    schManifPedTransfCredIBSSucessao, schManifPedTransfCredCBSSucessao, schAtualizacaoDataPrevisaoEntrega
};
using enum TSchemaNFe;
enum class TpcnTipoAutor : std::uint8_t {
    taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros, taEmpresaSucessora
};
using enum TpcnTipoAutor;
enum class TAutorizacao : std::uint8_t { taNaoPermite, taPermite, taNaoInformar };
using enum TAutorizacao;
enum class TtpMotivo : std::uint8_t { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
using enum TtpMotivo;
enum class TpcnIndOperacao : std::uint8_t { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };
using enum TpcnIndOperacao;

// The component's current operation.
enum class TStatusZOReNFe : std::uint8_t {
    stIdle, stNFeStatusServico, stNFeRecepcao, stNFeRetRecepcao, stNFeConsulta, stNFeCancelamento,
    stNFeInutilizacao, stNFeRecibo, stNFeCadastro, stNFeEmail, stNFeCCe, stNFeEvento, stConsNFeDest,
    stDownloadNFe, stAdmCSCNFCe, stDistDFeInt, stEnvioWebService
};
using enum TStatusZOReNFe;
// When the writer forces a tag that a rejection rule asks for.
enum class TForcarGeracaoTag : std::uint8_t { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };
using enum TForcarGeracaoTag;

// The service part of the services-table keys; empty for the three address-only layouts.
QString LayOutToServico(TLayOut v);
// Letter case ignored; "RecepcaoEvento" gives LayNFeEventoAN, the last of its three rows.
TLayOut ServicoToLayOut(bool& ok, const QString& s);
TSchemaNFe LayOutToSchema(TLayOut v);
// The value's name without "sch": schNfe "Nfe", schenvEvento "envEvento".
QString SchemaNFeToStr(TSchemaNFe v);
// The event schema base name ("e110111"); empty for a kind that is not an event's.
QString SchemaEventoNFeToStr(TSchemaNFe v);
// tpEvento code to event type as the NF-e reads it ("110112" cancellation by substitution,
// "110140" EPEC); registered with the base's event-type registry under "NFe".
TZOReTipoEvento StrToTipoEvento(bool& ok, const QString& s);
QString TipoAutorToStr(TpcnTipoAutor v);
TpcnTipoAutor StrToTipoAutor(bool& ok, const QString& s);
QString AutorizacaoToStr(TAutorizacao v);
TAutorizacao StrToAutorizacao(bool& ok, const QString& s);
QString TipoMotivoToStr(TtpMotivo v);
TtpMotivo StrToTipoMotivo(bool& ok, const QString& s);
QString IndOperacaoToStr(TpcnIndOperacao v);
TpcnIndOperacao StrToIndOperacao(bool& ok, const QString& s);

// ---- Printed texts of vehicles and weapons, DANFE options -------------------------------------

enum class TpcnPercentualTributos : std::uint8_t { ptValorProdutos, ptValorNF, ptPersonalizado };
using enum TpcnPercentualTributos;
enum class TpcnImprimeDescAcrescItem : std::uint8_t { idaiSempre, idaiNunca, idaiComValor };
using enum TpcnImprimeDescAcrescItem;
enum class TImprimirUnidQtdeValor : std::uint8_t { iuComercial, iuTributavel, iuComercialETributavel };
using enum TImprimirUnidQtdeValor;
enum class TpcnInformacoesDePagamento : std::uint8_t { eipNunca, eipAdicionais, eipQuadro };
using enum TpcnInformacoesDePagamento;

// Numbers outside a list give the number followed directly by "NÃO DEFINIDO"/"NÃO DEFINIDA";
// code texts outside a list (colour, fuel: read as whole numbers, "01" and "1" alike) give the
// text unchanged followed directly by it.
QString RestricaoVeiculoToDescricao(int tpRest);
QString CorDENATRANToDescricao(const QString& cCorDENATRAN);
QString CondicaoVeiculoToDescricao(TpcnCondicaoVeiculo v);
// Exact: "R" and "N" only; anything else "NÃO DEFINIDA".
QString VINToDescricao(const QString& VIN);
QString EspecieVeiculoToDescricao(int espVeic);
QString TipoVeiculoToDescricao(int tpVeic);
QString CombustivelToDescricao(const QString& tpComb);
QString TipoOperacaoToDescricao(TpcnTipoOperacao v);
QString TipoArmaToDescricao(TpcnTipoArma v);

}  // namespace zunfo
