/*
 * Declares the fiscal enumerations, the free functions that turn their members into text and back,
 * and a registry of event parsers keyed by document name. Code works with members and goes through
 * a converter where text is read or written, because a member's ordinal is its position in the
 * list and not its layout code. Each enumeration is followed by `using enum`, which places its
 * members directly in `zunfo`. Member names must therefore be unique across all the enumerations,
 * or the header no longer compiles. Event parsers must be registered before the first lookup that
 * needs them.
 */
#pragma once
// The enumerations every fiscal engine shares and their layout codes. Two families convert
// them: the strict one (exact search, an error for an unknown code) and the lenient one
// (parallel lists, never fails, a flag instead). Callers choose the family; where their lists
// differ, that difference is what the engines rely on.
#include "fiscal/base/uZOReException.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace zunfo {

// No converter below takes this type. The numbers in tcDe1 to tcDe10 cannot be reached by
// arithmetic on the ordinal, as there is no tcDe9: tcDe1 is at 6, so adding 9 gives 15, which is
// tcHor, while tcDe10 is at 14.
enum class TZOReTipoCampo {
    tcStr, tcInt, tcInt64, tcDat, tcDatHor, tcEsp, tcDe1, tcDe2, tcDe3, tcDe4, tcDe5, tcDe6, tcDe7, tcDe8,
    tcDe10, tcHor, tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBool, tcStrOrig, tcNumStr, tcDatUSA,
    tcBoolStr, tcDatBol
};
using enum TZOReTipoCampo;

// Shares the `ta` prefix with TZOReTipoAmbiente. Both sets of members are visible in the same
// namespace, so a name added here must not exist there.
enum class TZOReTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
using enum TZOReTagAssinatura;

enum class TPosRecibo { prCabecalho, prRodape, prEsquerda };
using enum TPosRecibo;
enum class TPosReciboLayout { prlPadrao, prlBarra };
using enum TPosReciboLayout;

// A member's name is `sch` plus the schema name without its version suffix: 'procEventoNFe_v1.00'
// loses '_v1.00' and corresponds to schprocEventoNFe. There is no neutral member, so a
// value-initialised variable already reads as schresNFe.
enum class TSchemaDFe {
    schresNFe, schresEvento, schprocNFe, schprocEventoNFe, schresCTe, schprocCTe, schprocCTeOS,
    schprocEventoCTe, schresMDFe, schprocMDFe, schprocEventoMDFe, schresBPe, schprocBPe, schprocEventoBPe,
    schprocGTVe, schprocCTeSimp
};
using enum TSchemaDFe;

// teNaoMapeado comes first, so a value-initialised variable means "not mapped", the same answer
// the registry lookup gives when it has no parser. Some events have separate members per document
// kind, such as teComprEntregaNFe and teComprEntregaCTe beside teComprEntrega. Choosing among them
// takes the document kind as well as the code, which is why parsing goes through the registry.
enum class TZOReTipoEvento {
    teNaoMapeado, teCCe, teCancelamento, teManifDestConfirmacao, teManifDestCiencia,
    teManifDestDesconhecimento, teManifDestOperNaoRealizada, teEncerramento, teEPEC, teInclusaoCondutor,
    teMultiModal, teRegistroPassagem, teRegistroPassagemBRId, teEPECNFe, teRegistroCTe,
    teRegistroPassagemNFeCancelado, teRegistroPassagemNFeRFID, teCTeCancelado, teMDFeCancelado,
    teVistoriaSuframa, tePedProrrog1, tePedProrrog2, teCanPedProrrog1, teCanPedProrrog2, teEventoFiscoPP1,
    teEventoFiscoPP2, teEventoFiscoCPP1, teEventoFiscoCPP2, teRegistroPassagemNFe, teConfInternalizacao,
    teCTeAutorizado, teMDFeAutorizado, tePrestDesacordo, teGTV, teMDFeAutorizado2, teNaoEmbarque,
    teMDFeCancelado2, teMDFeAutorizadoComCTe, teRegPasNfeProMDFe, teRegPasNfeProMDFeCte,
    teRegPasAutMDFeComCte, teCancelamentoMDFeAutComCTe, teAverbacaoExportacao, teAutCteComplementar,
    teCancCteComplementar, teCTeSubstituicao, teCTeAnulacao, teLiberacaoEPEC, teLiberacaoPrazoCanc,
    teAutorizadoRedespacho, teautorizadoRedespIntermed, teAutorizadoSubcontratacao,
    teautorizadoServMultimodal, teCancSubst, teAlteracaoPoltrona, teComprEntrega, teCancComprEntrega,
    teInclusaoDFe, teAutorizadoSubstituicao, teAutorizadoAjuste, teLiberacaoPrazoCancelado,
    tePagamentoOperacao, teExcessoBagagem, teEncerramentoFisco, teComprEntregaNFe, teCancComprEntregaNFe,
    teAtorInteressadoNFe, teComprEntregaCTe, teCancComprEntregaCTe, teConfirmaServMDFe,
    teAlteracaoPagtoServMDFe, teCancPrestDesacordo, teInsucessoEntregaCTe, teCancInsucessoEntregaCTe,
    teInsucessoEntregaNFe, teCancInsucessoEntregaNFe, teConcFinanceira, teCancConcFinanceira,
    teRegistroPassagemMDFe, teCancGenerico, tePagIntegLibCredPresAdq, teImporALCZFM,
    tePerecPerdaRouboFurtoTranspContratFornec, teFornecNaoRealizPagAntec, teSolicApropCredPres,
    teDestItemConsPessoal, tePerecPerdaRouboFurtoTranspContratAqu, teAceiteDebitoApuracaoNotaCredito,
    teImobilizacaoItem, teSolicApropCredCombustivel, teSolicApropCredBensServicos,
    teManifPedTransfCredIBSSucessao, teManifPedTransfCredCBSSucessao, teAtualizacaoDataPrevisaoEntrega,
    teVinculoPgto, teCancVinculoPgto
};
using enum TZOReTipoEvento;

enum class TZOReTipoImpressao { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
using enum TZOReTipoImpressao;
enum class TZOReTipoAmbiente { taProducao, taHomologacao };
using enum TZOReTipoAmbiente;
// The `te` prefix is also used by TZOReTipoEvento, which already owns names such as teEPEC.
// Reusing one of them here would be a compile error.
enum class TZOReTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };
using enum TZOReTipoEmissao;
enum class TZOReProcessoEmissao {
    peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco
};
using enum TZOReProcessoEmissao;
// Converted in one direction only, by the lenient StrToModal.
enum class TModal { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
using enum TModal;
enum class TIndicadorEx { tieNenhum, tieSim, tieNao };
using enum TIndicadorEx;
enum class TSituacaoDFe { snAutorizado, snDenegado, snCancelado, snEncerrado };
using enum TSituacaoDFe;
enum class TTipoNFe { tnEntrada, tnSaida };
using enum TTipoNFe;
// The empty member is the last one, not the first. TOrigemMercadoria{} is therefore oeNacional, a
// real origin, and code that means "not given" has to assign oeVazio explicitly.
enum class TOrigemMercadoria {
    oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40, oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70, oeReservadoParaUsoFuturo,
    oeVazio
};
using enum TOrigemMercadoria;
// Declaration order is not numeric: cst02, cst15, cst53 and cst61 follow cstRep60, and cst01 comes
// after them. Comparing members with < compares positions, so cst02 ranks above cst90. The
// position also matters when reading the range cstVazio..cst61 given for the lenient lists below:
// it includes the cstPart and cstRep members but not cst01 or anything after it.
enum class TCSTIcms {
    cstVazio, cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
    cstICMSOutraUF, cstICMSSN, cstPart10, cstPart90, cstRep41, cstRep60, cst02, cst15, cst53, cst61, cst01,
    cst12, cst13, cst14, cst21, cst72, cst73, cst74
};
using enum TCSTIcms;
enum class TCSOSNIcms {
    csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500,
    csosn900
};
using enum TCSOSNIcms;
// There is no empty member, so an unset value cannot be told from pis01. Ordinals do not follow
// the numbers in the names: pis09 is at 8 and the next member, pis49, is at 9.
enum class TCSTPis {
    pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53, pis54,
    pis55, pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72, pis73, pis74,
    pis75, pis98, pis99
};
using enum TCSTPis;
// Lists the same numbers in the same order as TCSTPis, but as a distinct type, so the compiler
// rejects a PIS member passed to a COFINS converter. A number added to one list shifts the
// positions after it and breaks that alignment unless the other list gets it too.
enum class TCSTCofins {
    cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53, cof54,
    cof55, cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72, cof73, cof74,
    cof75, cof98, cof99
};
using enum TCSTCofins;
enum class TtpIntegra { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
using enum TtpIntegra;
enum class TindIEDest { inContribuinte, inIsento, inNaoContribuinte };
using enum TindIEDest;
// RTISSNenhum is last, so value-initialising gives RTISSMicroempresaMunicipal and not "none". Set
// RTISSNenhum explicitly where no regime applies.
enum class TRegTribISSQN {
    RTISSMicroempresaMunicipal, RTISSEstimativa, RTISSSociedadeProfissionais, RTISSCooperativa, RTISSMEI,
    RTISSMEEPP, RTISSNenhum
};
using enum TRegTribISSQN;
// The affirmative member comes first: iiSim has ordinal 0 and iiNao has 1. A cast to bool would
// invert the meaning, and a value-initialised variable says yes. TindRatISSQN has the same order,
// whereas TIndAceitacao starts with its negative member.
enum class TindIncentivo { iiSim, iiNao };
using enum TindIncentivo;
// Shows why ordinals must not be written as codes: RTRegimeNormal is at position 0, yet its
// lenient writer yields "3".
enum class TRegTrib { RTRegimeNormal, RTSimplesNacional };
using enum TRegTrib;
enum class TindRatISSQN { irSim, irNao };
using enum TindRatISSQN;
enum class TindRegra { irArredondamento, irTruncamento };
using enum TindRegra;
enum class TCodigoMP {
    mpDinheiro, mpCheque, mpCartaodeCredito, mpCartaodeDebito, mpCreditoLoja, mpValeAlimentacao,
    mpValeRefeicao, mpValePresente, mpValeCombustivel, mpBoletoBancario, mpDepositoBancario,
    mpPagamentoInstantaneo, mpTransfBancario, mpProgramaFidelidade, mpSemPagamento, mpOutros
};
using enum TCodigoMP;
// Starts with its "none" member, as TtpOperGov, TCSTIBSCBS and TcCredPres do, so a
// value-initialised field of these types means "not informed" and not a real choice.
enum class TtpEnteGov { tcgNenhum, tcgUniao, tcgEstados, tcgDistritoFederal, tcgMunicipios };
using enum TtpEnteGov;
enum class TtpOperGov { togNenhum, togFornecimento, togRecebimentoPag };
using enum TtpOperGov;
// Shares the `cst` prefix with TCSTIcms and differs from it by using three digits. cst010 here and
// cst10 there are unrelated members of different types, so a dropped zero names the other
// enumeration.
enum class TCSTIBSCBS {
    cstNenhum, cst000, cst010, cst011, cst200, cst220, cst221, cst222, cst400, cst410, cst510, cst515, cst550,
    cst620, cst800, cst810, cst811, cst820, cst830
};
using enum TCSTIBSCBS;
enum class TcCredPres { cpNenhum, cp01, cp02, cp03, cp04, cp05, cp06, cp07, cp08, cp09, cp10, cp11, cp12, cp13 };
using enum TcCredPres;
enum class TIndAceitacao { iaNaoAceite, iaAceite };
using enum TIndAceitacao;

// ---- Strict family ---------------------------------------------------------------------------

QString TipoImpressaoToCodigo(TZOReTipoImpressao v);
QString TipoAmbienteToCodigo(TZOReTipoAmbiente v);
// Reports an unknown code through the return value, for callers that can carry on without one.
// Test the result before using `v`. CodigoToTipoAmbiente is the counterpart that raises an error
// instead, and the other Try pairs in this family divide the work in the same way.
bool TryCodigoToTipoAmbiente(const QString& s, TZOReTipoAmbiente& v);
TZOReTipoAmbiente CodigoToTipoAmbiente(const QString& s);
QString ProcessoEmissaoToCodigo(TZOReProcessoEmissao v);
QString IndicadorExToCodigo(TIndicadorEx v);
QString TipoNFeToCodigo(TTipoNFe v);
QString OrigemMercadoriaToCodigo(TOrigemMercadoria v);
// Written code; reading uses the read column ("91", "10part", "41rep", ...).
QString CSTIcmsToCodigo(TCSTIcms v);
// Do not expect text from CSTIcmsToCodigo to read back as the same member, because writing and
// reading use different columns. The search is exact, so "10part" is a known code but "10PART" is
// not.
bool TryCodigoToCSTIcms(const QString& s, TCSTIcms& v);
TCSTIcms CodigoToCSTIcms(const QString& s);
QString CSOSNIcmsToCodigo(TCSOSNIcms v);
bool TryCodigoToCSOSNIcms(const QString& s, TCSOSNIcms& v);
TCSOSNIcms CodigoToCSOSNIcms(const QString& s);
// Suffix of the Simples Nacional ICMS group the NF-e writer emits ("102" for 102, 103, 300, 400).
QString CSOSNIcmsToCodigoGrupo(TCSOSNIcms v);
QString CSTPisToCodigo(TCSTPis v);
bool TryCodigoToCSTPis(const QString& s, TCSTPis& v);
TCSTPis CodigoToCSTPis(const QString& s);
QString CSTCofinsToCodigo(TCSTCofins v);
bool TryCodigoToCSTCofins(const QString& s, TCSTCofins& v);
TCSTCofins CodigoToCSTCofins(const QString& s);
QString TpIntegraToCodigo(TtpIntegra v);
QString IndIEDestToCodigo(TindIEDest v);
QString RegTribISSQNToCodigo(TRegTribISSQN v);
QString IndIncentivoToCodigo(TindIncentivo v);
QString TpEnteGovToCodigo(TtpEnteGov v);
// This type, TtpOperGov, TCSTIBSCBS, TcCredPres and TIndAceitacao have converters in the strict
// family only, so a code their tables lack shows up as false or as an error, never as a
// substituted member.
bool TryCodigoToTpEnteGov(const QString& s, TtpEnteGov& v);
TtpEnteGov CodigoToTpEnteGov(const QString& s);
QString TpOperGovToCodigo(TtpOperGov v);
bool TryCodigoToTpOperGov(const QString& s, TtpOperGov& v);
TtpOperGov CodigoToTpOperGov(const QString& s);
QString CSTIBSCBSToCodigo(TCSTIBSCBS v);
bool TryCodigoToCSTIBSCBS(const QString& s, TCSTIBSCBS& v);
TCSTIBSCBS CodigoToCSTIBSCBS(const QString& s);
QString CCredPresToCodigo(TcCredPres v);
bool TryCodigoToCCredPres(const QString& s, TcCredPres& v);
TcCredPres CodigoToCCredPres(const QString& s);
QString IndAceitacaoToCodigo(TIndAceitacao v);
bool TryCodigoToIndAceitacao(const QString& s, TIndAceitacao& v);
TIndAceitacao CodigoToIndAceitacao(const QString& s);

// ---- Lenient family --------------------------------------------------------------------------

// The code at the last position whose member equals `valor`; empty when none does.
QString EnumeradoToStr(const QVariant& valor, const QStringList& codigos, const QVariantList& membros);
// The member at the last position whose code equals `s` (letter case ignored); when none does,
// `ok` is false and the first member comes back.
QVariant StrToEnumerado(bool& ok, const QString& s, const QStringList& codigos, const QVariantList& membros);

// Lenient writers have no flag: a member that is not in the lists comes out as an empty string. A
// caller that must not emit an empty code has to check the text itself.
QString TipoImpressaoToStr(TZOReTipoImpressao v);
// On failure the value returned is an ordinary member, so `ok` is the only sign that the text was
// not recognised. Check it after each read, before the value is stored.
TZOReTipoImpressao StrToTipoImpressao(bool& ok, const QString& s);
QString TipoEmissaoToStr(TZOReTipoEmissao v);
TZOReTipoEmissao StrToTipoEmissao(bool& ok, const QString& s);
QString TipoAmbienteToStr(TZOReTipoAmbiente v);
TZOReTipoAmbiente StrToTipoAmbiente(bool& ok, const QString& s);
QString ProcessoEmissaoToStr(TZOReProcessoEmissao v);
TZOReProcessoEmissao StrToProcessoEmissao(bool& ok, const QString& s);
QString OrigemMercadoriaToStr(TOrigemMercadoria v);
TOrigemMercadoria StrToOrigemMercadoria(bool& ok, const QString& s);
QString CSOSNIcmsToStr(TCSOSNIcms v);
TCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& s);
// Only cstVazio..cst61 are in these lists: cst01, cst12, ... write empty and do not read.
QString CSTIcmsToStr(TCSTIcms v);
// A member outside the lists does not survive a round trip: cst01 is written as an empty string,
// from which this reader cannot recover it.
TCSTIcms StrToCSTIcms(bool& ok, const QString& s);
QString CSTPisToStr(TCSTPis v);
// TCSTPis has no empty member, so the fallback for an unknown code looks like a genuine PIS code.
// Ignoring `ok` would turn bad input into a plausible tax situation. The same holds for
// StrToCSTCofins.
TCSTPis StrToCSTPis(bool& ok, const QString& s);
QString CSTCofinsToStr(TCSTCofins v);
TCSTCofins StrToCSTCofins(bool& ok, const QString& s);
// RTRegimeNormal writes "3"; "0" and "3" both read as RTRegimeNormal.
QString RegTribToStr(TRegTrib v);
// Reading and writing are not symmetric: "0" reads as RTRegimeNormal, which is then written as
// "3". The writer takes the last matching position, so the order of the two entries in the lists
// decides which code comes out.
TRegTrib StrToRegTrib(bool& ok, const QString& s);
QString RegTribISSQNToStr(TRegTribISSQN v);
TRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& s);
QString IndRatISSQNToStr(TindRatISSQN v);
TindRatISSQN StrToIndRatISSQN(bool& ok, const QString& s);
QString IndRegraToStr(TindRegra v);
TindRegra StrToIndRegra(bool& ok, const QString& s);
QString CodigoMPToStr(TCodigoMP v);
// The payment description printed on the SAT receipt.
QString CodigoMPToDescricao(TCodigoMP v);
TCodigoMP StrToCodigoMP(bool& ok, const QString& s);
QString IndIEDestToStr(TindIEDest v);
TindIEDest StrToIndIEDest(bool& ok, const QString& s);
QString IndIncentivoToStr(TindIncentivo v);
TindIncentivo StrToIndIncentivo(bool& ok, const QString& s);
TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& s);
TModal StrToModal(bool& ok, const QString& s);
QString TpIntegraToStr(TtpIntegra v);
TtpIntegra StrToTpIntegra(bool& ok, const QString& s);
QString IndicadorExToStr(TIndicadorEx v);
TIndicadorEx StrToIndicadorEx(bool& ok, const QString& s);
QString TipoNFeToStr(TTipoNFe v);
TTipoNFe StrToTipoNFe(bool& ok, const QString& s);

// ---- States, event types, schema names -------------------------------------------------------

// -1 for an unknown abbreviation (exact, case-sensitive).
int SiglaUFToCodigoUF(const QString& sigla);
// Empty for an unknown code.
QString CodigoUFToSiglaUF(int codigo);

// The six-digit "tpEvento" code.
QString TipoEventoToStr(TZOReTipoEvento v);
// The literal name (folder name when files are separated by event); empty for some members.
QString TipoEventoToLiteral(TZOReTipoEvento v);

// 'procEventoNFe_v1.00' gives schprocEventoNFe; an unknown name raises.
TSchemaDFe StrToSchemaDFe(const QString& s);

// ---- Event-type registry ---------------------------------------------------------------------

// One engine's parser of event codes: the same code means different events for different
// document kinds, so each engine offers its own.
using TStrToTpEvento = std::function<TZOReTipoEvento(bool& ok, const QString& s)>;

// Ties one engine's parser to the document name it serves, the same two values that
// RegistrarStrToTpEventoDFe receives.
struct TStrToTpEventoDFe {
    // A std::function keeps its own copy of the callable, but whatever that callable captures by
    // reference must outlive the registration. Calling an empty one throws std::bad_function_call.
    TStrToTpEvento StrToTpEventoMethod;
    // Identifies the document kind in a lookup. Because the first registration of a name stays,
    // registering the same name again does not replace the parser.
    QString NomeDFe;
};

// Filled by the engines at start-up; the first registration of a kind stays.
void RegistrarStrToTpEventoDFe(const TStrToTpEvento& metodo, const QString& nomeDFe);
// The registered parser's answer; without one, `ok` false and teNaoMapeado.
TZOReTipoEvento StrToTpEventoDFe(bool& ok, const QString& s, const QString& nomeDFe);

}  // namespace zunfo
