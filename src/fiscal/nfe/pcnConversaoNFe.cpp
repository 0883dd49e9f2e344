/*
 * Translates between the enumerations of the electronic invoice and the short codes used in its
 * documents, and supplies the longer texts printed for some of them. The data sits in constant
 * tables near the top, and the public functions further down mostly hand one table to a shared
 * lookup template. Row tables are searched by value or by code and report an unknown code through
 * an `ok` flag, while plain arrays are indexed by the value itself and raise an exception on an
 * unknown code. Row order and array order are therefore part of the behaviour. The one action
 * outside these calls is a registration at start-up, which offers the event-type lookup to the
 * fiscal base.
 */
#include "fiscal/nfe/pcnConversaoNFe.h"

#include <QLatin1String>

#include <cmath>
#include <cstddef>
#include <iterator>

namespace zunfo {

namespace {

// One pairing of a code or printed text with a value. Codes and values may both repeat within a
// table: the lookups below let the last match win, and the first row doubles as the fallback for
// unknown codes, so moving rows can change results.
template <class E>
struct Linha {
    const char* codigo;  // UTF-8; the codes themselves are plain ASCII
    E valor;
};

// The code of the last row holding the value; empty when no row does.
template <class E, std::size_t N>
QString ParaCodigo(const Linha<E> (&tabela)[N], E v) {
    // Starting from an empty literal, not a null pointer, makes a value without a row come out as
    // an empty text.
    const char* achado = "";
    // The loop runs to the end on purpose: stopping at the first match would write crtRegimeNormal
    // as the empty code of its first row instead of "3".
    for (const auto& linha : tabela)
        if (linha.valor == v) achado = linha.codigo;
    // Decoded as UTF-8 because the description tables share this function and hold accented texts
    // such as "Cartão de Crédito".
    return QString::fromUtf8(achado);
}

// The value of the last row whose code matches, letter case ignored; the first row's value
// with ok false when none does.
template <class E, std::size_t N>
E DeCodigo(const Linha<E> (&tabela)[N], bool& ok, const QString& s) {
    // The fallback is a legitimate value, so the result alone cannot reveal a failure: the
    // finalidade code "7" returns fnNormal, just as "1" does. Callers have to look at `ok`.
    E achado = tabela[0].valor;
    ok = false;
    for (const auto& linha : tabela) {
        // The whole text must match, without trimming or padding: "2b" finds "2B", but "1" finds
        // neither "01" nor "10". An empty or null text matches a row whose code is "". The Latin-1
        // view suits plain ASCII codes; the accented description tables are only ever searched by
        // value.
        if (s.compare(QLatin1String(linha.codigo), Qt::CaseInsensitive) == 0) {
            // There is no early exit here either, so when several rows carry the same code the
            // last one decides.
            achado = linha.valor;
            ok = true;
        }
    }
    return achado;
}

// Uses the value's number as the array position, so the array must follow the enumeration's order
// without gaps.
template <class E, std::size_t N>
QString ArrayParaCodigo(const char* const (&codigos)[N], E v) {
    // A negative number turns into a huge unsigned one here, so the single upper bound check below
    // covers both ends.
    const auto i = static_cast<std::size_t>(v);
    // A value past the end gives a null text, which also counts as empty, and does not raise.
    return i < N ? QString::fromLatin1(codigos[i]) : QString();
}

// Exact comparison in value order; the first equal code wins.
template <class E, std::size_t N>
E ArrayDeCodigo(const char* const (&codigos)[N], const QString& s, const char* nomeTipo) {
    // Letter case matters here, unlike in DeCodigo. The position found becomes the value: "03" in
    // kTpNFDebito sits at position 3 and returns the value numbered 3, while "" sits at position 0
    // and is accepted.
    for (std::size_t i = 0; i < N; ++i)
        if (s == QLatin1String(codigos[i])) return static_cast<E>(i);
    // Unlike the `ok` variants, an unknown code cannot be ignored: the exception carries the
    // enumeration's name and the rejected text, so callers reading outside input need a handler.
    throw EZOReException(QStringLiteral("Valor string inválido para ") + QLatin1String(nomeTipo) +
                         QStringLiteral(": ") + s);
}

// Gives a value numbered 255 for enumerations whose tables pair it with the empty code. Reading an
// empty text then succeeds with this value, and writing it gives an empty text back. Code testing
// for it must compare with the same number, and E must be able to hold 255.
template <class E>
constexpr E NaoInformado() {
    return static_cast<E>(255);
}

// ---- Identification and parties ----

constexpr const char* kIndicadorPagamento[] = {"0", "1", "2", ""};
// The same codes as the array above, for the lookup that reports through `ok` instead of raising.
// A code added to one has to be added to the other, or the two ways of reading disagree.
constexpr Linha<TpcnIndicadorPagamento> kIndicadorPagamentoLinhas[] = {
    {"0", ipVista}, {"1", ipPrazo}, {"2", ipOutras}, {"", ipNenhum}};
// There is no row for an empty code, so an empty text yields fnNormal with `ok` false.
constexpr Linha<TpcnFinalidadeNFe> kFinalidadeNFe[] = {
    {"1", fnNormal}, {"2", fnComplementar}, {"3", fnAjuste}, {"4", fnDevolucao}, {"5", fnCredito}, {"6", fnDebito}};
constexpr Linha<TpcnDestinoOperacao> kDestinoOperacao[] = {
    {"1", doInterna}, {"2", doInterestadual}, {"3", doExterior}};
constexpr Linha<TpcnConsumidorFinal> kConsumidorFinal[] = {{"0", cfNao}, {"1", cfConsumidorFinal}};
constexpr Linha<TpcnPresencaComprador> kPresencaComprador[] = {
    {"0", pcNao},           {"1", pcPresencial},       {"2", pcInternet},
    {"3", pcTeleatendimento}, {"4", pcEntregaDomicilio}, {"5", pcPresencialForaEstabelecimento},
    {"9", pcOutros}};
// The empty code is a valid entry: a missing text reads as iiSemOperacao with `ok` true, which
// differs from "0", an operation without intermediary.
constexpr Linha<TindIntermed> kIndIntermed[] = {
    {"", iiSemOperacao}, {"0", iiOperacaoSemIntermediador}, {"1", iiOperacaoComIntermediador}};
// The position is the value's number, with the empty code at 0. New codes belong at the end, in
// step with the enumeration; no size check guards this array.
constexpr const char* kTpNFDebito[] = {"", "01", "02", "03", "04", "05", "06", "07", "08"};
constexpr const char* kTpNFCredito[] = {"", "01", "02", "03", "04", "05"};
// The empty code comes first so that writing crtRegimeNormal takes its later row, "3".
constexpr Linha<TpcnCRT> kCRT[] = {
    {"", crtRegimeNormal}, {"1", crtSimplesNacional}, {"2", crtSimplesExcessoReceita}, {"3", crtRegimeNormal},
    {"4", crtMEI}};
constexpr Linha<TpcnECFModRef> kECFModRef[] = {
    {"", ECFModRefVazio}, {"2B", ECFModRef2B}, {"2C", ECFModRef2C}, {"2D", ECFModRef2D}};
constexpr Linha<TpcnModeloDF> kModeloDF[] = {{"55", moNFe}, {"65", moNFCe}};
constexpr Linha<TpcnVersaoDF> kVersaoDF[] = {{"2.00", ve200}, {"3.00", ve300}, {"3.10", ve310}, {"4.00", ve400}};
constexpr Linha<TpcnVersaoQrCode> kVersaoQrCode[] = {
    {"0", veqr000}, {"1", veqr100}, {"2", veqr200}, {"3", veqr300}};

// ---- Items and taxes ----

constexpr Linha<TpcnIndicadorTotal> kIndicadorTotal[] = {{"0", itNaoSomaTotalNFe}, {"1", itSomaTotalNFe}};
// Empty and unknown texts part ways here: "" gives ieNenhum with `ok` true, while "X" falls back
// to ieRelevante with `ok` false.
constexpr Linha<TpcnIndEscala> kIndEscala[] = {{"S", ieRelevante}, {"N", ieNaoRelevante}, {"", ieNenhum}};
constexpr const char* kTpCredPresIBSZFM[] = {"", "0", "1", "2", "3", "4"};
constexpr const char* kTpGuia[] = {"", "1", "2", "3", "4", "5", "6", "7"};
constexpr Linha<TpcnTipoViaTransp> kTipoViaTransp[] = {
    {"1", tvMaritima}, {"2", tvFluvial},        {"3", tvLacustre},           {"4", tvAerea},    {"5", tvPostal},
    {"6", tvFerroviaria}, {"7", tvRodoviaria},  {"8", tvConduto},            {"9", tvMeiosProprios},
    {"10", tvEntradaSaidaFicta}, {"11", tvCourier}, {"12", tvEmMaos}, {"13", tvPorReboque}};
constexpr Linha<TpcnTipoIntermedio> kTipoIntermedio[] = {
    {"1", tiContaPropria}, {"2", tiContaOrdem}, {"3", tiEncomenda}};
// Code "0" stands last, so the fallback for an unknown code is toVendaConcessionaria and not
// toOutros. Sorting the rows by code would change that.
constexpr Linha<TpcnTipoOperacao> kTipoOperacao[] = {
    {"1", toVendaConcessionaria}, {"2", toFaturamentoDireto}, {"3", toVendaDireta}, {"0", toOutros}};
constexpr Linha<TpcnCondicaoVeiculo> kCondicaoVeiculo[] = {
    {"1", cvAcabado}, {"2", cvInacabado}, {"3", cvSemiAcabado}};
constexpr Linha<TpcnTipoArma> kTipoArma[] = {{"0", taUsoPermitido}, {"1", taUsoRestrito}};
constexpr Linha<TindImport> kIndImport[] = {{"0", iiNacional}, {"1", iiImportado}};
constexpr Linha<TpcnDeterminacaoBaseIcms> kDeterminacaoBaseIcms[] = {
    {"0", dbiMargemValorAgregado}, {"1", dbiPauta}, {"2", dbiPrecoTabelado}, {"3", dbiValorOperacao}, {"", dbiNenhum}};
// The last row lets an empty text be read without error and written back as empty, without a named
// value for it.
constexpr Linha<TpcnDeterminacaoBaseIcmsST> kDeterminacaoBaseIcmsST[] = {
    {"0", dbisPrecoTabelado}, {"1", dbisListaNegativa}, {"2", dbisListaPositiva}, {"3", dbisListaNeutra},
    {"4", dbisMargemValorAgregado}, {"5", dbisPauta}, {"6", dbisValordaOperacao},
    {"", NaoInformado<TpcnDeterminacaoBaseIcmsST>()}};
// The codes are not continuous: "13" to "15" have no row, so "13" returns mdiTaxi with `ok` false.
constexpr Linha<TpcnMotivoDesoneracaoICMS> kMotivoDesoneracaoICMS[] = {
    {"1", mdiTaxi},
    {"2", mdiDeficienteFisico},
    {"3", mdiProdutorAgropecuario},
    {"4", mdiFrotistaLocadora},
    {"5", mdiDiplomaticoConsular},
    {"6", mdiAmazoniaLivreComercio},
    {"7", mdiSuframa},
    {"8", mdiVendaOrgaosPublicos},
    {"9", mdiOutros},
    {"10", mdiDeficienteCondutor},
    {"11", mdiDeficienteNaoCondutor},
    {"12", mdiOrgaoFomento},
    {"16", mdiOlimpiadaRio2016},
    {"90", mdiSolicitadoFisco},
    {"", NaoInformado<TpcnMotivoDesoneracaoICMS>()}};
constexpr Linha<TmotRedAdRem> kMotRedAdRem[] = {{"1", motTranspColetivo}, {"9", motOutros}};
// Rows may stand out of numeric order because each names its value; only the first place matters,
// making ipi00 the fallback.
constexpr Linha<TpcnCstIpi> kCstIpi[] = {
    {"00", ipi00}, {"49", ipi49}, {"50", ipi50}, {"99", ipi99}, {"01", ipi01}, {"02", ipi02}, {"03", ipi03},
    {"04", ipi04}, {"05", ipi05}, {"51", ipi51}, {"52", ipi52}, {"53", ipi53}, {"54", ipi54}, {"55", ipi55}};
constexpr Linha<TIndSomaPISST> kIndSomaPISST[] = {
    {"", ispNenhum}, {"0", ispPISSTNaoCompoe}, {"1", ispPISSTCompoe}};
constexpr Linha<TIndSomaCOFINSST> kIndSomaCOFINSST[] = {
    {"", iscNenhum}, {"0", iscCOFINSSTNaoCompoe}, {"1", iscCOFINSSTCompoe}};
constexpr Linha<TpcnISSQNcSitTrib> kISSQNcSitTrib[] = {
    {"", ISSQNcSitTribVazio}, {"N", ISSQNcSitTribNORMAL}, {"R", ISSQNcSitTribRETIDA},
    {"S", ISSQNcSitTribSUBSTITUTA}, {"I", ISSQNcSitTribISENTA}};
constexpr Linha<TpcnindISS> kIndISS[] = {
    {"1", iiExigivel},  {"2", iiNaoIncidencia},           {"3", iiIsencao},           {"4", iiExportacao},
    {"5", iiImunidade}, {"6", iiExigSuspDecisaoJudicial}, {"7", iiExigSuspProcessoAdm}};

// ---- Payment, freight and referenced processes ----

constexpr Linha<TpcnFormaPagamento> kFormaPagamento[] = {
    {"01", fpDinheiro},
    {"02", fpCheque},
    {"03", fpCartaoCredito},
    {"04", fpCartaoDebito},
    {"05", fpCreditoLoja},
    {"10", fpValeAlimentacao},
    {"11", fpValeRefeicao},
    {"12", fpValePresente},
    {"13", fpValeCombustivel},
    {"14", fpDuplicataMercantil},
    {"15", fpBoletoBancario},
    {"16", fpDepositoBancario},
    {"17", fpPagamentoInstantaneo},
    {"18", fpTransfBancario},
    {"19", fpProgramaFidelidade},
    {"90", fpSemPagamento},
    {"98", fpRegimeEspecial},
    {"99", fpOutro},
    {"20", fpPagamentoInstantaneoEstatico},
    {"21", fpCreditoEmLojaPorDevolucao},
    {"22", fpFalhaHardware},
    {"91", fpPagamentoPosterior}};
// Used for printing only. It must cover the same values as kFormaPagamento, since a value without
// a row here is printed as an empty text.
constexpr Linha<TpcnFormaPagamento> kFormaPagamentoDescricao[] = {
    {"Dinheiro", fpDinheiro},
    {"Cheque", fpCheque},
    {"Cartão de Crédito", fpCartaoCredito},
    {"Cartão de Débito", fpCartaoDebito},
    {"Cartão da Loja (Private Label)", fpCreditoLoja},
    {"Vale Alimentação", fpValeAlimentacao},
    {"Vale Refeição", fpValeRefeicao},
    {"Vale Presente", fpValePresente},
    {"Vale Combustível", fpValeCombustivel},
    {"Duplicata Mercantil", fpDuplicataMercantil},
    {"Boleto Bancário", fpBoletoBancario},
    {"Deposito Bancário", fpDepositoBancario},
    {"PIX - Dinâmico", fpPagamentoInstantaneo},
    {"Transferência Bancária", fpTransfBancario},
    {"Programa Fidelidade", fpProgramaFidelidade},
    {"Sem Pagamento", fpSemPagamento},
    {"Regime Especial NFF", fpRegimeEspecial},
    {"Outro", fpOutro},
    {"PIX - Estático", fpPagamentoInstantaneoEstatico},
    {"Crédito em Loja", fpCreditoEmLojaPorDevolucao},
    {"Falha de hardware do sistema emissor", fpFalhaHardware},
    {"Pagamento Posterior", fpPagamentoPosterior}};
// The final row pairs the empty code with the value numbered 255, so a payment without a card
// brand reads with `ok` true instead of falling back to bcVisa.
constexpr Linha<TpcnBandeiraCartao> kBandeiraCartao[] = {
    {"01", bcVisa},      {"02", bcMasterCard}, {"03", bcAmericanExpress}, {"04", bcSorocred},
    {"05", bcDinersClub}, {"06", bcElo},       {"07", bcHipercard},       {"08", bcAura},
    {"09", bcCabal},     {"10", bcAlelo},      {"11", bcBanesCard},       {"12", bcCalCard},
    {"13", bcCredz},     {"14", bcDiscover},   {"15", bcGoodCard},        {"16", bcGreenCard},
    {"17", bcHiper},     {"18", bcJcB},        {"19", bcMais},            {"20", bcMaxVan},
    {"21", bcPolicard},  {"22", bcRedeCompras}, {"23", bcSodexo},         {"24", bcValeCard},
    {"25", bcVerocheque}, {"26", bcVR},        {"27", bcTicket},          {"99", bcOutros},
    {"", NaoInformado<TpcnBandeiraCartao>()}};
// The value for "not informed" has no row, so its description is empty.
constexpr Linha<TpcnBandeiraCartao> kBandeiraCartaoDescricao[] = {
    {"Visa", bcVisa},           {"MasterCard", bcMasterCard}, {"AmericanExpress", bcAmericanExpress},
    {"Sorocred", bcSorocred},   {"Diners Club", bcDinersClub}, {"Elo", bcElo},
    {"Hipercard", bcHipercard}, {"Aura", bcAura},             {"Cabal", bcCabal},
    {"Alelo", bcAlelo},         {"BanesCard", bcBanesCard},   {"CalCard", bcCalCard},
    {"Credz", bcCredz},         {"Discover", bcDiscover},     {"GoodCard", bcGoodCard},
    {"GreenCard", bcGreenCard}, {"Hiper", bcHiper},           {"JcB", bcJcB},
    {"Mais", bcMais},           {"MaxVan", bcMaxVan},         {"Policard", bcPolicard},
    {"RedeCompras", bcRedeCompras}, {"Sodexo", bcSodexo},     {"ValeCard", bcValeCard},
    {"Verocheque", bcVerocheque}, {"VR", bcVR},               {"Ticket", bcTicket},
    {"Outros", bcOutros}};
constexpr Linha<TpcnModalidadeFrete> kModalidadeFrete[] = {
    {"0", mfContaEmitente},    {"1", mfContaDestinatario},   {"2", mfContaTerceiros},
    {"3", mfProprioRemetente}, {"4", mfProprioDestinatario}, {"9", mfSemFrete}};
// Texts for layouts before 4.00. They differ from the 4.00 table below in the first two rows only,
// "0 - EMITENTE" against "0 - REMETENTE" and "1 - DEST/REM" against "1 - DESTINATARIO".
constexpr Linha<TpcnModalidadeFrete> kModalidadeFreteDescricaoAte310[] = {
    {"0 - EMITENTE", mfContaEmitente},       {"1 - DEST/REM", mfContaDestinatario},
    {"2 - TERCEIROS", mfContaTerceiros},     {"3 - PROP/REMT", mfProprioRemetente},
    {"4 - PROP/DEST", mfProprioDestinatario}, {"9 - SEM FRETE", mfSemFrete}};
constexpr Linha<TpcnModalidadeFrete> kModalidadeFreteDescricao400[] = {
    {"0 - REMETENTE", mfContaEmitente},      {"1 - DESTINATARIO", mfContaDestinatario},
    {"2 - TERCEIROS", mfContaTerceiros},     {"3 - PROP/REMT", mfProprioRemetente},
    {"4 - PROP/DEST", mfProprioDestinatario}, {"9 - SEM FRETE", mfSemFrete}};
constexpr Linha<TpcnIndicadorProcesso> kIndicadorProcesso[] = {
    {"0", ipSEFAZ}, {"1", ipJusticaFederal}, {"2", ipJusticaEstadual}, {"3", ipSecexRFB}, {"4", ipCONFAZ},
    {"9", ipOutros}};
// Printed texts for the same values as kIndicadorProcesso; a process origin added there needs a
// row here as well, or it prints as nothing.
constexpr Linha<TpcnIndicadorProcesso> kIndicadorProcessoDescricao[] = {
    {"SEFAZ", ipSEFAZ}, {"JUSTIÇA FEDERAL", ipJusticaFederal}, {"JUSTIÇA ESTADUAL", ipJusticaEstadual},
    {"SECEX / RFB", ipSecexRFB}, {"CONFAZ", ipCONFAZ}, {"OUTROS", ipOutros}};
constexpr Linha<TtpAto> kTpAto[] = {
    {"", taNenhum}, {"08", taTermoAcordo}, {"10", taRegimeEspecial}, {"12", taAutorizacaoEspecifica},
    {"14", taAjusteSNIEF}, {"15", taConvenioICMS}};

// ---- Services, schemas and events ----

constexpr Linha<TLayOut> kLayOutServico[] = {
    {"NfeRecepcao", LayNfeRecepcao},
    {"NfeRetRecepcao", LayNfeRetRecepcao},
    {"NfeCancelamento", LayNfeCancelamento},
    {"NfeInutilizacao", LayNfeInutilizacao},
    {"NfeConsultaProtocolo", LayNfeConsulta},
    {"NfeStatusServico", LayNfeStatusServico},
    {"NfeConsultaCadastro", LayNfeCadastro},
    {"RecepcaoEvento", LayNFeCCe},
    {"RecepcaoEvento", LayNFeEvento},
    {"RecepcaoEvento", LayNFeEventoAN},
    {"NfeConsultaDest", LayNFeConsNFeDest},
    {"NfeDownloadNF", LayNFeDownloadNFe},
    {"NfeAutorizacao", LayNfeAutorizacao},
    {"NfeRetAutorizacao", LayNfeRetAutorizacao},
    {"AdministrarCSCNFCe", LayAdministrarCSCNFCe},
    {"NFeDistribuicaoDFe", LayDistDFeInt},
    {"EventoEPEC", LayNFCeEPEC}};
// By layout, in value order.
constexpr TSchemaNFe kLayOutSchema[] = {
    schNfe,         schconsReciNFe, schcancNFe,     schInutNFe,    schconsSitNFe,  schconsStatServ, schconsCad,
    schenvEvento,   schenvEvento,   schenvEvento,   schconsNFeDest, schdownloadNFe, schNfe,         schretEnviNFe,
    schadmCscNFCe,  schdistDFeInt,  scheventoEPEC,  schErro,        schErro,        schErro};
// Ties the table's length to the last layout, so adding a layout after it, or dropping an entry,
// needs both sides changed. Only the length is checked: two swapped entries would still compile
// and send a layout to the wrong schema.
static_assert(std::size(kLayOutSchema) == static_cast<std::size_t>(LayURLConsultaNFCe) + 1);
// The value names in value order.
constexpr const char* kSchemaNFeNomes[] = {
    "schErro", "schNfe", "schcancNFe", "schInutNFe", "schEnvCCe", "schEnvEventoCancNFe", "schEnvConfRecebto",
    "schEnvEPEC", "schconsReciNFe", "schconsSitNFe", "schconsStatServ", "schconsCad", "schenvEvento",
    "schconsNFeDest", "schdownloadNFe", "schretEnviNFe", "schadmCscNFCe", "schdistDFeInt", "scheventoEPEC",
    "schCancSubst", "schPedProrrog1", "schPedProrrog2", "schCanPedProrrog1", "schCanPedProrrog2",
    "schManifDestConfirmacao", "schManifDestCiencia", "schManifDestDesconhecimento",
    "schManifDestOperNaoRealizada", "schCompEntrega", "schCancCompEntrega", "schAtorInteressadoNFe",
    "schInsucessoEntregaNFe", "schCancInsucessoEntregaNFe", "schConcFinanceira", "schCancConcFinanceira",
    "schCancGenerico", "schPagIntegLibCredPresAdq", "schImporALCZFM", "schPerecPerdaRouboFurtoTranspContratFornec",
    "schFornecNaoRealizPagAntec", "schSolicApropCredPres", "schDestItemConsPessoal",
    "schPerecPerdaRouboFurtoTranspContratAqu", "schAceiteDebitoApuracaoNotaCredito", "schImobilizacaoItem",
    "schSolicApropCredCombustivel", "schSolicApropCredBensServicos", "schManifPedTransfCredIBSSucessao",
    "schManifPedTransfCredCBSSucessao", "schAtualizacaoDataPrevisaoEntrega"};
// Checks the count against the last schema value, not the order. A new schema must take the same
// position in the enumeration and in this list, and the last value named here must follow.
static_assert(std::size(kSchemaNFeNomes) == static_cast<std::size_t>(schAtualizacaoDataPrevisaoEntrega) + 1);
// Each code is the letter "e" followed by the event's number in kTipoEvento, as "e110110" beside
// "110110". Schemas that do not belong to a single event, such as schenvEvento, have no row and
// give an empty text.
constexpr Linha<TSchemaNFe> kSchemaEvento[] = {
    {"e110001", schCancGenerico},
    {"e110110", schEnvCCe},
    {"e110111", schcancNFe},
    {"e110112", schCancSubst},
    {"e110140", schEnvEPEC},
    {"e111500", schPedProrrog1},
    {"e111501", schPedProrrog2},
    {"e111502", schCanPedProrrog1},
    {"e111503", schCanPedProrrog2},
    {"e210200", schManifDestConfirmacao},
    {"e210210", schManifDestCiencia},
    {"e210220", schManifDestDesconhecimento},
    {"e210240", schManifDestOperNaoRealizada},
    {"e110130", schCompEntrega},
    {"e110131", schCancCompEntrega},
    {"e110150", schAtorInteressadoNFe},
    {"e110192", schInsucessoEntregaNFe},
    {"e110193", schCancInsucessoEntregaNFe},
    {"e110750", schConcFinanceira},
    {"e110751", schCancConcFinanceira},
    {"e112110", schPagIntegLibCredPresAdq},
    {"e112120", schImporALCZFM},
    {"e112130", schPerecPerdaRouboFurtoTranspContratFornec},
    {"e112140", schFornecNaoRealizPagAntec},
    {"e211110", schSolicApropCredPres},
    {"e211120", schDestItemConsPessoal},
    {"e211124", schPerecPerdaRouboFurtoTranspContratAqu},
    {"e211128", schAceiteDebitoApuracaoNotaCredito},
    {"e211130", schImobilizacaoItem},
    {"e211140", schSolicApropCredCombustivel},
    {"e211150", schSolicApropCredBensServicos},
    {"e212110", schManifPedTransfCredIBSSucessao},
    {"e212120", schManifPedTransfCredCBSSucessao},
    {"e112150", schAtualizacaoDataPrevisaoEntrega}};
// The teNaoMapeado row must stay first: an event number missing from the list then comes back as
// unmapped with `ok` false. With another row in front, unknown events would pass for that event
// wherever `ok` is not checked.
constexpr Linha<TZOReTipoEvento> kTipoEvento[] = {
    {"-99999", teNaoMapeado},
    {"110110", teCCe},
    {"110111", teCancelamento},
    {"110112", teCancSubst},
    {"110140", teEPECNFe},
    {"111500", tePedProrrog1},
    {"111501", tePedProrrog2},
    {"111502", teCanPedProrrog1},
    {"111503", teCanPedProrrog2},
    {"210200", teManifDestConfirmacao},
    {"210210", teManifDestCiencia},
    {"210220", teManifDestDesconhecimento},
    {"210240", teManifDestOperNaoRealizada},
    {"610600", teRegistroCTe},
    {"610614", teMDFeAutorizadoComCTe},
    {"790700", teAverbacaoExportacao},
    {"990900", teVistoriaSuframa},
    {"990910", teConfInternalizacao},
    {"110180", teComprEntrega},
    {"610554", teRegPasAutMDFeComCte},
    {"610510", teRegPasNfeProMDFe},
    {"610615", teCancelamentoMDFeAutComCTe},
    {"610610", teMDFeAutorizado},
    {"110130", teComprEntregaNFe},
    {"110131", teCancComprEntregaNFe},
    {"110150", teAtorInteressadoNFe},
    {"610130", teComprEntregaCTe},
    {"610131", teCancComprEntregaCTe},
    {"610601", teCTeCancelado},
    {"110192", teInsucessoEntregaNFe},
    {"110193", teCancInsucessoEntregaNFe},
    {"610514", teRegPasNfeProMDFeCte},
    {"610500", teRegistroPassagemNFe},
    {"110750", teConcFinanceira},
    {"110751", teCancConcFinanceira},
    {"510630", teRegistroPassagemMDFe},
    {"110001", teCancGenerico},
    {"112110", tePagIntegLibCredPresAdq},
    {"112120", teImporALCZFM},
    {"112130", tePerecPerdaRouboFurtoTranspContratFornec},
    {"112140", teFornecNaoRealizPagAntec},
    {"211110", teSolicApropCredPres},
    {"211120", teDestItemConsPessoal},
    {"211124", tePerecPerdaRouboFurtoTranspContratAqu},
    {"211128", teAceiteDebitoApuracaoNotaCredito},
    {"211130", teImobilizacaoItem},
    {"211140", teSolicApropCredCombustivel},
    {"211150", teSolicApropCredBensServicos},
    {"212110", teManifPedTransfCredIBSSucessao},
    {"212120", teManifPedTransfCredCBSSucessao},
    {"112150", teAtualizacaoDataPrevisaoEntrega}};
// Makes a lost or extra row stop the build; whoever adds an event type has to raise this number
// too. Duplicate codes are not detected, and the later of two would win.
static_assert(std::size(kTipoEvento) == 51);
// Codes "4" and "7" have no row, so they return taEmpresaEmitente with `ok` false.
constexpr Linha<TpcnTipoAutor> kTipoAutor[] = {
    {"1", taEmpresaEmitente}, {"2", taEmpresaDestinataria}, {"3", taEmpresa}, {"5", taFisco},
    {"6", taRFB},             {"9", taOutros},              {"8", taEmpresaSucessora}};
// An empty text means taNaoInformar and is accepted, whereas an unknown one falls back to
// taNaoPermite with `ok` false.
constexpr Linha<TAutorizacao> kAutorizacao[] = {{"0", taNaoPermite}, {"1", taPermite}, {"", taNaoInformar}};
constexpr Linha<TtpMotivo> kTipoMotivo[] = {
    {"1", tmNaoEncontrado}, {"2", tmRecusa}, {"3", tmInexistente}, {"4", tmOutro}};
constexpr Linha<TpcnIndOperacao> kIndOperacao[] = {{"1", ioConsultaCSC}, {"2", ioNovoCSC}, {"3", ioRevogaCSC}};

// ---- Printed texts of vehicles and weapons ----

struct TextoNumero {
    // Compared as a number, so leading zeros in a source text play no part once it has been
    // converted.
    int codigo;
    // UTF-8 text that already includes its own number, so callers print it without adding the
    // code.
    const char* texto;
};

// Numbers 5 to 8 have no row; they are printed as the number followed by the text for undefined
// entries.
constexpr TextoNumero kRestricaoVeiculo[] = {
    {0, "0-NÃO HÁ"}, {1, "1-ALIENAÇÃO FIDUCIÁRIA"}, {2, "2-RESERVA DE DOMICÍLIO"}, {3, "3-RESERVA DE DOMÍNIO"},
    {4, "4-PENHOR DE VEÍCULOS"}, {9, "9-OUTRAS"}};
// No row may use number 0 here or in kCombustivel: DescricaoDoCodigo looks up 0 for texts that are
// not numbers and counts on finding nothing.
constexpr TextoNumero kCorDENATRAN[] = {
    {1, "01-AMARELO"}, {2, "02-AZUL"},     {3, "03-BEGE"},     {4, "04-BRANCA"},   {5, "05-CINZA"},
    {6, "06-DOURADA"}, {7, "07-GRENÁ"},    {8, "08-LARANJA"},  {9, "09-MARROM"},   {10, "10-PRATA"},
    {11, "11-PRETA"},  {12, "12-ROSA"},    {13, "13-ROXA"},    {14, "14-VERDE"},   {15, "15-VERMELHA"},
    {16, "16-FANTASIA"}};
constexpr TextoNumero kEspecieVeiculo[] = {
    {1, "01-PASSAGEIRO"}, {2, "02-CARGA"}, {3, "03-MISTO"}, {4, "04-CORRIDA"}, {5, "05-TRAÇÃO"},
    {6, "06-ESPECIAL"},   {7, "07-COLEÇÃO"}};
constexpr TextoNumero kTipoVeiculo[] = {
    {1, "01-BICICLETA"},        {2, "02-CICLOMOTOR"},       {3, "03-MOTONETA"},       {4, "04-MOTOCICLETA"},
    {5, "05-TRICICLO"},         {6, "06-AUTOMÓVEL"},        {7, "07-MICROONIBUS"},    {8, "08-ONIBUS"},
    {9, "09-BONDE"},            {10, "10-REBOQUE"},         {11, "11-SEMI-REBOQUE"},  {12, "12-CHARRETE"},
    {13, "13-CAMIONETA"},       {14, "14-CAMINHÃO"},        {15, "15-CARROÇA"},       {16, "16-CARRO DE MÃO"},
    {17, "17-CAMINHÃO TRATOR"}, {18, "18-TRATOR DE RODAS"}, {19, "19-TRATOR DE ESTEIRAS"},
    {20, "20-TRATOR MISTO"},    {21, "21-QUADRICICLO"},     {22, "22-CHASSI/PLATAFORMA"},
    {23, "23-CAMINHONETE"},     {24, "24-SIDE-CAR"},        {25, "25-UTILITÁRIO"},    {26, "26-MOTOR-CASA"}};
constexpr TextoNumero kCombustivel[] = {
    {1, "01-ÁLCOOL"},
    {2, "02-GASOLINA"},
    {3, "03-DIESEL"},
    {4, "04-GASOGÊNIO"},
    {5, "05-GÁS METANO"},
    {6, "06-ELETRICO/F INTERNA"},
    {7, "07-ELETRICO/F EXTERNA"},
    {8, "08-GASOLINA/GNC"},
    {9, "09-ÁLCOOL/GNC"},
    {10, "10-DIESEL / GNC"},
    {11, "11-VIDE CAMPO OBSERVAÇÃO"},
    {12, "12-ÁLCOOL/GNV"},
    {13, "13-GASOLINA/GNV"},
    {14, "14-DIESEL/GNV"},
    {15, "15-GÁS NATURAL VEICULAR"},
    {16, "16-ÁLCOOL/GASOLINA"},
    {17, "17-GASOLINA/ÁLCOOL/GNV"},
    {18, "18-GASOLINA/ELÉTRICO"},
    {19, "19-GASOLINA/ÁLCOOL/ELÉTRICO"},
    {20, "20-GÁS/NATURAL/LIQUEFEITO"},
    {21, "21-DIESEL/ELÉTRICO"},
    {22, "22-HÍBRIDO"},
    {23, "23-HÍBRIDO PLUG-IN"},
    {24, "24-ELÉTRICO"},
    {25, "25-CÉLULA COMBUSTÍVEL"},
    {26, "26-HÍBRIDO/GÁS NATURAL VEICULAR"},
    {27, "27-ETANOL/ELÉTRICO"}};
// Printed counterpart of kCondicaoVeiculo, searched by value; these texts are not accepted when
// reading a code.
constexpr Linha<TpcnCondicaoVeiculo> kCondicaoVeiculoDescricao[] = {
    {"1-ACABADO", cvAcabado}, {"2-INACABADO", cvInacabado}, {"3-SEMI-ACABADO", cvSemiAcabado}};
constexpr Linha<TpcnTipoOperacao> kTipoOperacaoDescricao[] = {
    {"1-VENDA CONCESSIONÁRIA", toVendaConcessionaria}, {"2-FAT. DIRETO CONS. FINAL", toFaturamentoDireto},
    {"3-VENDA DIRETA", toVendaDireta}, {"0-OUTROS", toOutros}};
constexpr Linha<TpcnTipoArma> kTipoArmaDescricao[] = {{"0-USO PERMITIDO", taUsoPermitido}, {"1-USO RESTRITO", taUsoRestrito}};

// Masculine form, used for the restriction, the vehicle type and the fuel.
QString NaoDefinido() { return QStringLiteral("NÃO DEFINIDO"); }
// Feminine form, used for the colour, the vehicle species and the VIN condition.
QString NaoDefinida() { return QStringLiteral("NÃO DEFINIDA"); }

// Returns a pointer to a constant literal, which the caller must not free, or null when the number
// has no row. Both callers below test for null before decoding.
template <std::size_t N>
const char* TextoDoNumero(const TextoNumero (&tabela)[N], int codigo) {
    for (const auto& linha : tabela)
        if (linha.codigo == codigo) return linha.texto;
    return nullptr;
}

// The number's text, or what stands outside the list after `fora`.
template <std::size_t N>
QString DescricaoDoNumero(const TextoNumero (&tabela)[N], int codigo, const QString& fora) {
    const char* texto = TextoDoNumero(tabela, codigo);
    // An unlisted number stays visible in the output: restriction 7 gives "7" followed directly by
    // the text in `fora`.
    return texto ? QString::fromUtf8(texto) : QString::number(codigo) + fora;
}

// A code text read as a whole number (0 when it is not one); outside the list the text stays.
template <std::size_t N>
QString DescricaoDoCodigo(const TextoNumero (&tabela)[N], const QString& codigo, const QString& fora) {
    bool numero = false;
    // Leading zeros are accepted, so "01" and "1" both become 1 and give the same colour,
    // "01-AMARELO".
    const int n = codigo.toInt(&numero);
    // Zero has no row in the tables passed here, so a text such as "AB" finds nothing and falls
    // through to the line below.
    const char* texto = TextoDoNumero(tabela, numero ? n : 0);
    // Outside the list the original text is kept, not the converted number, so "099" keeps its
    // leading zero in the output.
    return texto ? QString::fromUtf8(texto) : codigo + fora;
}

// Registered at start-up with the base's event-type registry; the first registration of a
// document name stays, so a later one under "NFe" changes nothing.
[[maybe_unused]] const bool kRegistrado = [] {
    // Runs while static objects are being initialised, before main. StrToTipoEvento depends only
    // on a constexpr table, so it can already be called then; the registry in the base must
    // likewise accept entries at that stage.
    RegistrarStrToTpEventoDFe(StrToTipoEvento, QStringLiteral("NFe"));
    // The value itself carries no meaning: the constant exists so that its initialiser performs
    // the registration.
    return true;
}();

}  // namespace

// ---- Identification and parties ----

QString IndicadorPagamentoToCodigo(TpcnIndicadorPagamento v) { return ArrayParaCodigo(kIndicadorPagamento, v); }
// Writes the same codes as IndicadorPagamentoToCodigo, but finds them by value instead of by
// position.
QString IndicadorPagamentoToStr(TpcnIndicadorPagamento v) { return ParaCodigo(kIndicadorPagamentoLinhas, v); }
// Raises EZOReException for an unknown code. An empty text is accepted, since the array holds an
// empty code at position 3.
TpcnIndicadorPagamento StrToIndicadorPagamento(const QString& s) {
    return ArrayDeCodigo<TpcnIndicadorPagamento>(kIndicadorPagamento, s, "TpcnIndicadorPagamento");
}
// The variant that does not raise: an unknown code returns ipVista with `ok` false.
TpcnIndicadorPagamento StrToIndicadorPagamentoOk(bool& ok, const QString& s) {
    return DeCodigo(kIndicadorPagamentoLinhas, ok, s);
}
QString FinalidadeNFeToStr(TpcnFinalidadeNFe v) { return ParaCodigo(kFinalidadeNFe, v); }
TpcnFinalidadeNFe StrToFinalidadeNFe(bool& ok, const QString& s) { return DeCodigo(kFinalidadeNFe, ok, s); }
QString DestinoOperacaoToStr(TpcnDestinoOperacao v) { return ParaCodigo(kDestinoOperacao, v); }
TpcnDestinoOperacao StrToDestinoOperacao(bool& ok, const QString& s) { return DeCodigo(kDestinoOperacao, ok, s); }
QString ConsumidorFinalToStr(TpcnConsumidorFinal v) { return ParaCodigo(kConsumidorFinal, v); }
TpcnConsumidorFinal StrToConsumidorFinal(bool& ok, const QString& s) { return DeCodigo(kConsumidorFinal, ok, s); }
QString PresencaCompradorToStr(TpcnPresencaComprador v) { return ParaCodigo(kPresencaComprador, v); }
// Codes "6" to "8" have no row and return pcNao with `ok` false.
TpcnPresencaComprador StrToPresencaComprador(bool& ok, const QString& s) {
    return DeCodigo(kPresencaComprador, ok, s);
}
QString IndIntermedToStr(TindIntermed v) { return ParaCodigo(kIndIntermed, v); }
TindIntermed StrToIndIntermed(bool& ok, const QString& s) { return DeCodigo(kIndIntermed, ok, s); }
QString TpNFDebitoToCodigo(TtpNFDebito v) { return ArrayParaCodigo(kTpNFDebito, v); }
// The two digits are required: "01" is accepted, while "1" raises. An empty text returns the value
// at position 0.
TtpNFDebito CodigoToTpNFDebito(const QString& s) { return ArrayDeCodigo<TtpNFDebito>(kTpNFDebito, s, "TtpNFDebito"); }
QString TpNFCreditoToCodigo(TtpNFCredito v) { return ArrayParaCodigo(kTpNFCredito, v); }
TtpNFCredito CodigoToTpNFCredito(const QString& s) {
    return ArrayDeCodigo<TtpNFCredito>(kTpNFCredito, s, "TtpNFCredito");
}
QString CRTToStr(TpcnCRT v) { return ParaCodigo(kCRT, v); }
// Reading and writing are not symmetrical: an empty text gives crtRegimeNormal with `ok` true, and
// CRTToStr then writes "3". An unknown code gives the same value, so only `ok` tells the two
// apart.
TpcnCRT StrToCRT(bool& ok, const QString& s) { return DeCodigo(kCRT, ok, s); }
QString ECFModRefToStr(TpcnECFModRef v) { return ParaCodigo(kECFModRef, v); }
TpcnECFModRef StrToECFModRef(bool& ok, const QString& s) { return DeCodigo(kECFModRef, ok, s); }
QString ModeloDFToStr(TpcnModeloDF v) { return ParaCodigo(kModeloDF, v); }
TpcnModeloDF StrToModeloDF(bool& ok, const QString& s) { return DeCodigo(kModeloDF, ok, s); }
// Every model other than moNFCe gets the "NFe" prefix, including a value outside the enumeration.
QString ModeloDFToPrefixo(TpcnModeloDF v) { return v == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe"); }
QString VersaoDFToStr(TpcnVersaoDF v) { return ParaCodigo(kVersaoDF, v); }
TpcnVersaoDF StrToVersaoDF(bool& ok, const QString& s) { return DeCodigo(kVersaoDF, ok, s); }

// Gives the number for comparing versions; DblToVersaoDF turns each of these four numbers back
// into the version it came from.
double VersaoDFToDbl(TpcnVersaoDF v) {
    switch (v) {
        case ve200: return 2.0;
        case ve300: return 3.0;
        case ve310: return 3.1;
        case ve400: return 4.0;
    }
    // Reached only by a value outside the four named versions.
    return 0;
}

TpcnVersaoDF DblToVersaoDF(bool& ok, double numero) {
    ok = true;
    if (numero < 3.0) return ve200;
    // The literal 3.1 is the same double that VersaoDFToDbl returns for ve310, so that version
    // passes this test and is not taken for ve300.
    if (numero < 3.1) return ve300;
    if (numero < 4.0) return ve310;
    return ve400;
}

QString VersaoQrCodeToStr(TpcnVersaoQrCode v) { return ParaCodigo(kVersaoQrCode, v); }

// Returns the value's own number, and 0 for anything above veqr300. This relies on the enumeration
// being numbered in step with the versions, so a value inserted in the middle would shift the
// results.
double VersaoQrCodeToDbl(TpcnVersaoQrCode v) {
    const auto i = static_cast<int>(v);
    return i <= static_cast<int>(veqr300) ? i : 0;
}

// ---- Items and taxes ----

QString IndicadorTotalToStr(TpcnIndicadorTotal v) { return ParaCodigo(kIndicadorTotal, v); }
TpcnIndicadorTotal StrToIndicadorTotal(bool& ok, const QString& s) { return DeCodigo(kIndicadorTotal, ok, s); }
QString IndEscalaToStr(TpcnIndEscala v) { return ParaCodigo(kIndEscala, v); }
TpcnIndEscala StrToIndEscala(bool& ok, const QString& s) { return DeCodigo(kIndEscala, ok, s); }
QString TpCredPresIBSZFMToCodigo(TTpCredPresIBSZFM v) { return ArrayParaCodigo(kTpCredPresIBSZFM, v); }
TTpCredPresIBSZFM CodigoToTpCredPresIBSZFM(const QString& s) {
    return ArrayDeCodigo<TTpCredPresIBSZFM>(kTpCredPresIBSZFM, s, "TTpCredPresIBSZFM");
}
QString TpGuiaToCodigo(TtpGuia v) { return ArrayParaCodigo(kTpGuia, v); }
TtpGuia CodigoToTpGuia(const QString& s) { return ArrayDeCodigo<TtpGuia>(kTpGuia, s, "TtpGuia"); }
QString TipoViaTranspToStr(TpcnTipoViaTransp v) { return ParaCodigo(kTipoViaTransp, v); }
TpcnTipoViaTransp StrToTipoViaTransp(bool& ok, const QString& s) { return DeCodigo(kTipoViaTransp, ok, s); }
QString TipoIntermedioToStr(TpcnTipoIntermedio v) { return ParaCodigo(kTipoIntermedio, v); }
TpcnTipoIntermedio StrToTipoIntermedio(bool& ok, const QString& s) { return DeCodigo(kTipoIntermedio, ok, s); }
QString TipoOperacaoToStr(TpcnTipoOperacao v) { return ParaCodigo(kTipoOperacao, v); }
TpcnTipoOperacao StrToTipoOperacao(bool& ok, const QString& s) { return DeCodigo(kTipoOperacao, ok, s); }
QString CondicaoVeiculoToStr(TpcnCondicaoVeiculo v) { return ParaCodigo(kCondicaoVeiculo, v); }
TpcnCondicaoVeiculo StrToCondicaoVeiculo(bool& ok, const QString& s) { return DeCodigo(kCondicaoVeiculo, ok, s); }
QString TipoArmaToStr(TpcnTipoArma v) { return ParaCodigo(kTipoArma, v); }
TpcnTipoArma StrToTipoArma(bool& ok, const QString& s) { return DeCodigo(kTipoArma, ok, s); }
QString IndImportToStr(TindImport v) { return ParaCodigo(kIndImport, v); }
TindImport StrToIndImport(bool& ok, const QString& s) { return DeCodigo(kIndImport, ok, s); }
QString DeterminacaoBaseIcmsToStr(TpcnDeterminacaoBaseIcms v) { return ParaCodigo(kDeterminacaoBaseIcms, v); }
TpcnDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, const QString& s) {
    return DeCodigo(kDeterminacaoBaseIcms, ok, s);
}
QString DeterminacaoBaseIcmsSTToStr(TpcnDeterminacaoBaseIcmsST v) { return ParaCodigo(kDeterminacaoBaseIcmsST, v); }
// An empty text succeeds with the value numbered 255, which has no name; a switch over the named
// values needs a default branch for it.
TpcnDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, const QString& s) {
    return DeCodigo(kDeterminacaoBaseIcmsST, ok, s);
}
QString MotivoDesoneracaoICMSToStr(TpcnMotivoDesoneracaoICMS v) { return ParaCodigo(kMotivoDesoneracaoICMS, v); }
TpcnMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, const QString& s) {
    return DeCodigo(kMotivoDesoneracaoICMS, ok, s);
}
QString MotRedAdRemToStr(TmotRedAdRem v) { return ParaCodigo(kMotRedAdRem, v); }
TmotRedAdRem StrToMotRedAdRem(bool& ok, const QString& s) { return DeCodigo(kMotRedAdRem, ok, s); }
QString CstIpiToStr(TpcnCstIpi v) { return ParaCodigo(kCstIpi, v); }
// Both digits are needed: "0" does not match "00" and returns ipi00 with `ok` false, the same
// value as a correct "00".
TpcnCstIpi StrToCstIpi(bool& ok, const QString& s) { return DeCodigo(kCstIpi, ok, s); }
QString IndSomaPISSTToStr(TIndSomaPISST v) { return ParaCodigo(kIndSomaPISST, v); }
TIndSomaPISST StrToIndSomaPISST(bool& ok, const QString& s) { return DeCodigo(kIndSomaPISST, ok, s); }
QString IndSomaCOFINSSTToStr(TIndSomaCOFINSST v) { return ParaCodigo(kIndSomaCOFINSST, v); }
TIndSomaCOFINSST StrToIndSomaCOFINSST(bool& ok, const QString& s) { return DeCodigo(kIndSomaCOFINSST, ok, s); }
QString ISSQNcSitTribToStr(TpcnISSQNcSitTrib v) { return ParaCodigo(kISSQNcSitTrib, v); }
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, const QString& s) { return DeCodigo(kISSQNcSitTrib, ok, s); }
QString IndISSToStr(TpcnindISS v) { return ParaCodigo(kIndISS, v); }
TpcnindISS StrToIndISS(bool& ok, const QString& s) { return DeCodigo(kIndISS, ok, s); }

// ---- Payment, freight and referenced processes ----

QString FormaPagamentoToStr(TpcnFormaPagamento v) { return ParaCodigo(kFormaPagamento, v); }
// Codes are two digits wide, so "1" is not read as "01"; it returns fpDinheiro with `ok` false,
// which would look like a cash payment if the flag were ignored.
TpcnFormaPagamento StrToFormaPagamento(bool& ok, const QString& s) { return DeCodigo(kFormaPagamento, ok, s); }

// The free text in xPag replaces the table's description for fpOutro only; with any other value it
// is ignored.
QString FormaPagamentoToDescricao(TpcnFormaPagamento v, const QString& xPag) {
    // Without the emptiness check, fpOutro with no free text would print nothing instead of
    // "Outro".
    if (v == fpOutro && !xPag.isEmpty()) return xPag;
    return ParaCodigo(kFormaPagamentoDescricao, v);
}

QString BandeiraCartaoToStr(TpcnBandeiraCartao v) { return ParaCodigo(kBandeiraCartao, v); }
// An empty text gives the "not informed" value with `ok` true, while an unlisted code such as "28"
// gives bcVisa with `ok` false.
TpcnBandeiraCartao StrToBandeiraCartao(bool& ok, const QString& s) { return DeCodigo(kBandeiraCartao, ok, s); }
QString BandeiraCartaoToDescricao(TpcnBandeiraCartao v) { return ParaCodigo(kBandeiraCartaoDescricao, v); }
QString ModalidadeFreteToStr(TpcnModalidadeFrete v) { return ParaCodigo(kModalidadeFrete, v); }
TpcnModalidadeFrete StrToModalidadeFrete(bool& ok, const QString& s) { return DeCodigo(kModalidadeFrete, ok, s); }

// The wording depends on the layout version: mfContaEmitente prints "0 - EMITENTE" for ve310 and
// "0 - REMETENTE" for ve400.
QString ModalidadeFreteToDescricao(TpcnModalidadeFrete v, TpcnVersaoDF versao) {
    // Compares enumeration values, so the versions must stay declared in ascending order.
    if (versao < ve400) return ParaCodigo(kModalidadeFreteDescricaoAte310, v);
    if (versao == ve400) return ParaCodigo(kModalidadeFreteDescricao400, v);
    // A version added after ve400 prints an empty text until a table is chosen for it here.
    return QString();
}

QString IndicadorProcessoToStr(TpcnIndicadorProcesso v) { return ParaCodigo(kIndicadorProcesso, v); }
TpcnIndicadorProcesso StrToIndicadorProcesso(bool& ok, const QString& s) {
    return DeCodigo(kIndicadorProcesso, ok, s);
}
QString IndicadorProcessoToDescricao(TpcnIndicadorProcesso v) { return ParaCodigo(kIndicadorProcessoDescricao, v); }
QString TpAtoToStr(TtpAto v) { return ParaCodigo(kTpAto, v); }
TtpAto StrToTpAto(bool& ok, const QString& s) { return DeCodigo(kTpAto, ok, s); }

// ---- Services, schemas and events ----

QString LayOutToServico(TLayOut v) { return ParaCodigo(kLayOutServico, v); }
// Three layouts share the service "RecepcaoEvento"; reading it returns LayNFeEventoAN, the last of
// their rows, so turning a layout into a service name and back does not always restore the layout.
TLayOut ServicoToLayOut(bool& ok, const QString& s) { return DeCodigo(kLayOutServico, ok, s); }

// Several layouts may share a schema: LayNFeCCe, LayNFeEvento and LayNFeEventoAN all give
// schenvEvento. A value beyond the table gives schErro, the same answer as for the layouts listed
// without a schema.
TSchemaNFe LayOutToSchema(TLayOut v) {
    const auto i = static_cast<std::size_t>(v);
    return i < std::size(kLayOutSchema) ? kLayOutSchema[i] : schErro;
}

QString SchemaNFeToStr(TSchemaNFe v) {
    const auto i = static_cast<std::size_t>(v);
    // The 3 skips the prefix "sch", so schenvEvento becomes "envEvento". Every name in the list
    // must keep this prefix, or its first letters would be cut off.
    return i < std::size(kSchemaNFeNomes) ? QString::fromLatin1(kSchemaNFeNomes[i] + 3) : QString();
}

// Serves the schemas of single events, giving for example "e110110" for schEnvCCe; other schemas
// give an empty text, which callers must expect.
QString SchemaEventoNFeToStr(TSchemaNFe v) { return ParaCodigo(kSchemaEvento, v); }
// Also handed to the base's registry at start-up, so its parameters must keep fitting what the
// registry takes. Unknown numbers come back as teNaoMapeado with `ok` false.
TZOReTipoEvento StrToTipoEvento(bool& ok, const QString& s) { return DeCodigo(kTipoEvento, ok, s); }
QString TipoAutorToStr(TpcnTipoAutor v) { return ParaCodigo(kTipoAutor, v); }
TpcnTipoAutor StrToTipoAutor(bool& ok, const QString& s) { return DeCodigo(kTipoAutor, ok, s); }
QString AutorizacaoToStr(TAutorizacao v) { return ParaCodigo(kAutorizacao, v); }
TAutorizacao StrToAutorizacao(bool& ok, const QString& s) { return DeCodigo(kAutorizacao, ok, s); }
QString TipoMotivoToStr(TtpMotivo v) { return ParaCodigo(kTipoMotivo, v); }
TtpMotivo StrToTipoMotivo(bool& ok, const QString& s) { return DeCodigo(kTipoMotivo, ok, s); }
QString IndOperacaoToStr(TpcnIndOperacao v) { return ParaCodigo(kIndOperacao, v); }
TpcnIndOperacao StrToIndOperacao(bool& ok, const QString& s) { return DeCodigo(kIndOperacao, ok, s); }

// ---- Printed texts of vehicles and weapons ----

QString RestricaoVeiculoToDescricao(int tpRest) { return DescricaoDoNumero(kRestricaoVeiculo, tpRest, NaoDefinido()); }
// Takes the colour as text because the code may carry a leading zero; a code that is not in the
// list is printed as received, followed by the text for undefined entries.
QString CorDENATRANToDescricao(const QString& cCorDENATRAN) {
    return DescricaoDoCodigo(kCorDENATRAN, cCorDENATRAN, NaoDefinida());
}
QString CondicaoVeiculoToDescricao(TpcnCondicaoVeiculo v) { return ParaCodigo(kCondicaoVeiculoDescricao, v); }

// Matches the capital letters exactly, so "r" is undefined. Unlike the numbered descriptions, the
// result does not repeat the text received.
QString VINToDescricao(const QString& VIN) {
    if (VIN == QLatin1String("R")) return QStringLiteral("R-REMARCADO");
    if (VIN == QLatin1String("N")) return QStringLiteral("N-NORMAL");
    return NaoDefinida();
}

QString EspecieVeiculoToDescricao(int espVeic) { return DescricaoDoNumero(kEspecieVeiculo, espVeic, NaoDefinida()); }
QString TipoVeiculoToDescricao(int tpVeic) { return DescricaoDoNumero(kTipoVeiculo, tpVeic, NaoDefinido()); }
// Accepts "1" and "01" alike, giving "01-ÁLCOOL" for both.
QString CombustivelToDescricao(const QString& tpComb) { return DescricaoDoCodigo(kCombustivel, tpComb, NaoDefinido()); }
QString TipoOperacaoToDescricao(TpcnTipoOperacao v) { return ParaCodigo(kTipoOperacaoDescricao, v); }
QString TipoArmaToDescricao(TpcnTipoArma v) { return ParaCodigo(kTipoArmaDescricao, v); }

}  // namespace zunfo
