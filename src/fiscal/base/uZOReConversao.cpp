/*
 * Converts the fiscal enumerations to their layout codes and back through constant tables in
 * which, with few exceptions, an entry's position is the enumerator's number. Two families share
 * these tables. The strict one searches a table directly, compares exactly, and returns false or
 * raises on an unknown code. The lenient one turns the table once into paired lists of codes and
 * members, ignores letter case, and reports failure through `ok` while still giving a member. The
 * rest maps states, event types and schema names, and keeps a registry, filled at run time, that
 * picks an event-type reader by document name.
 */
#include "fiscal/base/uZOReConversao.h"

#include <array>
#include <vector>

namespace zunfo {
namespace {

// Takes the enumerator's number as the table position, so a table must list its codes in
// enumerator order. A number past the end gives a null string instead of a read outside the array;
// a negative one becomes huge in the cast to size_t and ends the same way.
template <typename E, size_t N>
QString CodeAt(const std::array<const char*, N>& table, E v) {
    const auto i = static_cast<size_t>(v);
    return i < N ? QString::fromUtf8(table[i]) : QString();
}

// Exact, case-sensitive, first match.
template <typename E, size_t N>
bool FindCode(const std::array<const char*, N>& table, const QString& s, E& v) {
    // `v` is written only on a match, so a caller of a Try function keeps its old value on
    // failure. An empty `s` is a valid code where the table holds an empty entry, as kCSOSN does
    // at position 0.
    for (size_t i = 0; i < N; ++i) {
        if (s == QLatin1String(table[i])) {
            v = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

// Same search as the Try functions, but an unknown code becomes an EZOReException that carries
// `typeName` and the rejected text.
template <typename E, size_t N>
E CodeOrRaise(const std::array<const char*, N>& table, const QString& s, const char* typeName) {
    E v{};
    if (!FindCode(table, s, v))
        throw EZOReException(QStringLiteral("Valor string inválido para %1: %2").arg(QLatin1String(typeName), s));
    return v;
}

// The lenient family's lists: codes and the members they pair with, in list order.
struct Lenient {
    // Entry i belongs with entry i of `members`. The member is stored beside its code because a
    // list may repeat or skip enumerators, as LRegTrib and LEventoLiteral do.
    QStringList codes;
    QVariantList members;
};

// Pairs each code with its position held as an int, the type for which EnumeradoToStr has its
// quick comparison. `count` cuts the list short, and the test against N keeps a larger count
// inside the table. The texts are decoded as UTF-8 because the payment descriptions have accents.
template <size_t N>
Lenient InOrder(const std::array<const char*, N>& table, size_t count = N) {
    Lenient l;
    for (size_t i = 0; i < count && i < N; ++i) {
        l.codes << QString::fromUtf8(table[i]);
        l.members << QVariant(static_cast<int>(i));
    }
    return l;
}

// The enumerator is passed as an int to match the type held in `members`. One that has no pair in
// the list gives a null string.
template <typename E>
QString LenientToStr(const Lenient& l, E v) {
    return EnumeradoToStr(QVariant(static_cast<int>(v)), l.codes, l.members);
}

// For an unknown text this returns the first member of the list, which looks like any valid
// result, so the caller has to test `ok` before using it.
template <typename E>
E LenientFromStr(const Lenient& l, bool& ok, const QString& s) {
    return static_cast<E>(StrToEnumerado(ok, s, l.codes, l.members).toInt());
}

constexpr std::array<const char*, 6> kTipoImpressao{"0", "1", "2", "3", "4", "5"};
constexpr std::array<const char*, 2> kTipoAmbiente{"1", "2"};
constexpr std::array<const char*, 9> kTipoEmissao{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::array<const char*, 4> kProcessoEmissao{"0", "1", "2", "3"};
constexpr std::array<const char*, 6> kModal{"01", "02", "03", "04", "05", "06"};
// Number and code differ here: "1" is enumerator 1 but "0" is enumerator 2, since position 0 is
// the empty code.
constexpr std::array<const char*, 3> kIndicadorEx{"", "1", "0"};
constexpr std::array<const char*, 4> kSituacaoDFe{"1", "2", "3", "4"};
constexpr std::array<const char*, 2> kTipoNFe{"0", "1"};
// The empty code sits last, at position 10, so an empty text is read as that enumerator with
// success and does not fall back to "0".
constexpr std::array<const char*, 11> kOrigemMercadoria{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""};

// Codes for writing. Some enumerators share one: positions 2 and 17 both write "10", 6 and 19
// write "41", 10 and 20 write "60", and 14, 15 and 18 write "90".
constexpr std::array<const char*, 33> kCSTIcmsEscrita{
    "", "00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70", "80", "81", "90",
    "90", "SN", "10", "90", "41", "60",
    "02", "15", "53", "61", "01", "12", "13", "14", "21", "72", "73", "74"};
// Texts for reading, in the same order as the writing table but all distinct. Position 17 is
// written as "10", yet "10" is read as position 2 and only "10part" is read as 17, so writing and
// reading back does not restore the enumerators that share a code. A new code needs the same
// position in both tables.
constexpr std::array<const char*, 33> kCSTIcmsLeitura{
    "", "00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70", "80", "81", "90",
    "91", "SN", "10part", "90part", "41rep", "60rep",
    "02", "15", "53", "61", "01", "12", "13", "14", "21", "72", "73", "74"};
// The lenient lists stop at cst61.
constexpr size_t kCSTIcmsLenientes = 25;

constexpr std::array<const char*, 11> kCSOSN{"", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"};
// Runs parallel to kCSOSN but folds several codes into one: 103, 300 and 400 give "102", and 203
// gives "202". The folding cannot be undone, so this table serves writing only.
constexpr std::array<const char*, 11> kCSOSNGrupo{"", "101", "102", "102", "201", "202", "202", "102", "102", "500", "900"};
// Serves both TCSTPis and TCSTCofins, so the two enumerations must keep this same order. The codes
// have gaps (position 9 is "49", position 17 is "60"), so an enumerator cannot be computed from
// its code.
constexpr std::array<const char*, 33> kCSTPisCofins{
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
    "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
constexpr std::array<const char*, 3> kTpIntegra{"", "1", "2"};
constexpr std::array<const char*, 3> kIndIEDest{"1", "2", "9"};
// "0" comes last, at position 6; the other codes are one more than their position.
constexpr std::array<const char*, 7> kRegTribISSQN{"1", "2", "3", "4", "5", "6", "0"};
constexpr std::array<const char*, 2> kIndIncentivo{"1", "2"};
constexpr std::array<const char*, 2> kIndRatISSQN{"S", "N"};
constexpr std::array<const char*, 2> kIndRegra{"A", "T"};
constexpr std::array<const char*, 16> kCodigoMP{"01", "02", "03", "04", "05", "10", "11", "12",
                                                "13", "15", "16", "17", "18", "19", "90", "99"};
// Runs parallel to kCodigoMP: position 11 is code "17" there and the PIX description here. An
// entry added to one table must be added to the other at the same place.
constexpr std::array<const char*, 16> kCodigoMPDescricao{
    "Dinheiro", "Cheque", "Cartão de Crédito", "Cartão de Débito", "Crédito Loja", "Vale Alimentação",
    "Vale Refeição", "Vale Presente", "Vale Combustível", "Boleto Bancário", "Depósito Bancário",
    "Pagamento Instantâneo (PIX)", "Transferência Bancária", "Programa de Fidelidade", "Sem Pagamento",
    "Outros"};
constexpr std::array<const char*, 5> kTpEnteGov{"", "1", "2", "3", "4"};
constexpr std::array<const char*, 3> kTpOperGov{"", "1", "2"};
constexpr std::array<const char*, 19> kCSTIBSCBS{"", "000", "010", "011", "200", "220", "221", "222", "400", "410",
                                                 "510", "515", "550", "620", "800", "810", "811", "820", "830"};
constexpr std::array<const char*, 14> kCCredPres{"", "01", "02", "03", "04", "05", "06",
                                                 "07", "08", "09", "10", "11", "12", "13"};
constexpr std::array<const char*, 2> kIndAceitacao{"0", "1"};

// An empty `literal` marks an event type that has a code but no text name.
struct EventoInfo {
    const char* codigo;
    const char* literal;
};
// The position is the number of the TZOReTipoEvento enumerator, so entries must not be moved.
// Codes are not unique: "110112" belongs to both Encerramento and CancelamentoPorSubstituicao. A
// code alone therefore does not settle the event type, and StrToTpEventoDFe also asks for the
// document name.
constexpr std::array<EventoInfo, 96> kEventos{{
    {"-99999", "NaoMapeado"}, {"110110", "CCe"}, {"110111", "Cancelamento"},
    {"210200", "ManifDestConfirmacao"}, {"210210", "ManifDestCiencia"}, {"210220", "ManifDestDesconhecimento"},
    {"210240", "ManifDestOperNaoRealizada"}, {"110112", "Encerramento"}, {"110113", "EPEC"},
    {"110114", "InclusaoCondutor"}, {"110160", "MultiModal"}, {"310620", "RegistroPassagem"},
    {"510620", "RegistroPassagemBRId"}, {"110140", "EPECNFe"}, {"610600", "RegistroCTe"},
    {"610501", "RegistroPassagemNFeCancelado"}, {"610550", "RegistroPassagemNFeRFID"},
    {"610601", "CTeCancelado"}, {"610611", "MDFeCancelado"}, {"990900", "VistoriaSuframa"},
    {"111500", "PedProrrog1"}, {"111501", "PedProrrog2"}, {"111502", "CanPedProrrog1"},
    {"111503", "CanPedProrrog2"}, {"411500", "EventoFiscoPP1"}, {"411501", "EventoFiscoPP2"},
    {"411502", "EventoFiscoCPP1"}, {"411503", "EventoFiscoCPP2"}, {"610500", "RegistroPassagemNFe"},
    {"990910", "ConfInternalizacao"}, {"000000", "CTeAutorizado"}, {"610610", "MDFeAutorizado"},
    {"610110", "PrestDesacordo"}, {"110170", "GTV"}, {"310610", "MDFeAutorizado2"},
    {"110115", "NaoEmbarque"}, {"310611", "MDFeCancelado2"}, {"610614", "MDFeAutorizadoComCTe"},
    {"610510", "RegPasNfeProMDFe"}, {"610514", "RegPasNfeProMDFeCte"}, {"610554", "RegPasAutMDFeComCte"},
    {"610615", "CancelamentoMDFeAutComCTe"}, {"790700", "AverbacaoExportacao"},
    {"240130", "AutCteComplementar"}, {"240131", "CancCteComplementar"}, {"240140", "CTeSubstituicao"},
    {"240150", "CTeAnulacao"}, {"240160", "LiberacaoEPEC"}, {"240170", "LiberacaoPrazoCanc"},
    {"440130", "AutorizadoRedespacho"}, {"440140", "AutorizadoRedespIntermed"},
    {"440150", "AutorizadoSubcontratacao"}, {"440160", "AutorizadoServMultimodal"},
    {"110112", "CancelamentoPorSubstituicao"}, {"110116", "AlteracaoPoltrona"}, {"110180", ""},
    {"110181", ""}, {"110115", ""}, {"240140", ""}, {"240150", ""}, {"240170", ""}, {"110116", ""},
    {"110117", "ExcessoBagagem"}, {"310112", "EncerramentoFisco"}, {"110130", "ComprEntregaNFe"},
    {"110131", "CancComprEntregaNFe"}, {"110150", "AtorInteressadoNFe"}, {"610130", "ComprEntregaCTe"},
    {"610131", "CancComprEntregaCTe"}, {"110117", ""}, {"110118", ""}, {"610111", "CancPrestDesacordo"},
    {"110190", "InsucessoEntregaCTe"}, {"110191", "CancInsucessoEntregaCTe"}, {"110192", ""},
    {"110193", ""}, {"110750", "ConcFinanceira"}, {"110751", "CancConcFinanceira"},
    {"510630", "RegistroPassagemMDFe"}, {"110001", "CancGenerico"}, {"112110", "PagIntegLibCredPresAdq"},
    {"112120", "ImporALCZFM"}, {"112130", "PerecPerdaRouboFurtoTranspContratFornec"},
    {"112140", "FornecNaoRealizPagAntec"}, {"211110", "SolicApropCredPres"},
    {"211120", "DestItemConsPessoal"}, {"211124", "PerecPerdaRouboFurtoTranspContratAqu"},
    {"211128", "AceiteDebitoApuracaoNotaCredito"}, {"211130", "ImobilizacaoItem"},
    {"211140", "SolicApropCredCombustivel"}, {"211150", "SolicApropCredBensServicos"},
    {"212110", "ManifPedTransfCredIBSSucessao"}, {"212120", "ManifPedTransfCredCBSSucessao"},
    {"112150", "AtualizacaoDataPrevisaoEntrega"}, {"110300", "VinculoPagamento"},
    {"110301", "CancVinculoPgto"},
}};

// In the order of TSchemaDFe: StrToSchemaDFe casts the position found here to that type.
constexpr std::array<const char*, 16> kSchemaNomes{
    "schresNFe",  "schresEvento", "schprocNFe",        "schprocEventoNFe", "schresCTe",  "schprocCTe",
    "schprocCTeOS", "schprocEventoCTe", "schresMDFe", "schprocMDFe", "schprocEventoMDFe", "schresBPe",
    "schprocBPe", "schprocEventoBPe", "schprocGTVe", "schprocCTeSimp"};

struct UF {
    const char* sigla;
    int codigo;
};
// Searched by either field and never indexed by an enumerator, so the order of the entries carries
// no meaning.
constexpr std::array<UF, 27> kUFs{{{"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23},
                                   {"DF", 53}, {"ES", 32}, {"GO", 52}, {"MA", 21}, {"MT", 51}, {"MS", 50},
                                   {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
                                   {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42},
                                   {"SP", 35}, {"SE", 28}, {"TO", 17}}};

// Each list of this group is built on the first call and then shared by reference for the rest of
// the run, so a conversion does not rebuild its strings.
const Lenient& LTipoImpressao() { static const Lenient l = InOrder(kTipoImpressao); return l; }
const Lenient& LTipoEmissao() { static const Lenient l = InOrder(kTipoEmissao); return l; }
const Lenient& LTipoAmbiente() { static const Lenient l = InOrder(kTipoAmbiente); return l; }
const Lenient& LProcessoEmissao() { static const Lenient l = InOrder(kProcessoEmissao); return l; }
const Lenient& LOrigem() { static const Lenient l = InOrder(kOrigemMercadoria); return l; }
const Lenient& LCSOSN() { static const Lenient l = InOrder(kCSOSN); return l; }
// Both ICMS lists keep only the first 25 entries, up to position 24 ("61"). For position 25 ("01")
// CSTIcmsToStr gives a null string and StrToCSTIcms reports failure on "01", while the strict
// functions use the full tables and accept it.
const Lenient& LCSTIcmsEscrita() { static const Lenient l = InOrder(kCSTIcmsEscrita, kCSTIcmsLenientes); return l; }
const Lenient& LCSTIcmsLeitura() { static const Lenient l = InOrder(kCSTIcmsLeitura, kCSTIcmsLenientes); return l; }
const Lenient& LCSTPisCofins() { static const Lenient l = InOrder(kCSTPisCofins); return l; }
// Not in enumerator order: "0" and "3" both read as RTRegimeNormal. Writing takes the last pair
// that matches, so RTRegimeNormal is written as "3". A text such as "2" sets `ok` to false and
// gives the first member, again RTRegimeNormal.
const Lenient& LRegTrib() {
    static const Lenient l{{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")},
                           {QVariant(int(RTRegimeNormal)), QVariant(int(RTSimplesNacional)),
                            QVariant(int(RTRegimeNormal))}};
    return l;
}
const Lenient& LRegTribISSQN() { static const Lenient l = InOrder(kRegTribISSQN); return l; }
const Lenient& LIndRatISSQN() { static const Lenient l = InOrder(kIndRatISSQN); return l; }
const Lenient& LIndRegra() { static const Lenient l = InOrder(kIndRegra); return l; }
const Lenient& LCodigoMP() { static const Lenient l = InOrder(kCodigoMP); return l; }
const Lenient& LCodigoMPDescricao() { static const Lenient l = InOrder(kCodigoMPDescricao); return l; }
const Lenient& LIndIEDest() { static const Lenient l = InOrder(kIndIEDest); return l; }
const Lenient& LIndIncentivo() { static const Lenient l = InOrder(kIndIncentivo); return l; }
const Lenient& LSituacaoDFe() { static const Lenient l = InOrder(kSituacaoDFe); return l; }
const Lenient& LModal() { static const Lenient l = InOrder(kModal); return l; }
const Lenient& LTpIntegra() { static const Lenient l = InOrder(kTpIntegra); return l; }
const Lenient& LIndicadorEx() { static const Lenient l = InOrder(kIndicadorEx); return l; }
const Lenient& LTipoNFe() { static const Lenient l = InOrder(kTipoNFe); return l; }
// Only the members that have a literal.
const Lenient& LEventoLiteral() {
    static const Lenient l = [] {
        Lenient r;
        for (size_t i = 0; i < kEventos.size(); ++i) {
            // Skipped entries make the list shorter than kEventos, so the member stored is the
            // position in kEventos and not the place in this list.
            if (*kEventos[i].literal == '\0') continue;
            r.codes << QString::fromUtf8(kEventos[i].literal);
            r.members << QVariant(static_cast<int>(i));
        }
        return r;
    }();
    return l;
}

// The vector lives inside the function so that it is constructed on first use. A registration made
// while another source file's static objects are being initialized then still finds a live vector.
std::vector<TStrToTpEventoDFe>& Registro() {
    static std::vector<TStrToTpEventoDFe> registro;
    return registro;
}

}  // namespace

// ---- Strict family ---------------------------------------------------------------------------

QString TipoImpressaoToCodigo(TZOReTipoImpressao v) { return CodeAt(kTipoImpressao, v); }
QString TipoAmbienteToCodigo(TZOReTipoAmbiente v) { return CodeAt(kTipoAmbiente, v); }
// The reading is exact: a code with a blank around it fails, unlike a mere difference in letter
// case, which the lenient functions would forgive.
bool TryCodigoToTipoAmbiente(const QString& s, TZOReTipoAmbiente& v) { return FindCode(kTipoAmbiente, s, v); }
TZOReTipoAmbiente CodigoToTipoAmbiente(const QString& s) {
    return CodeOrRaise<TZOReTipoAmbiente>(kTipoAmbiente, s, "TZOReTipoAmbiente");
}
QString ProcessoEmissaoToCodigo(TZOReProcessoEmissao v) { return CodeAt(kProcessoEmissao, v); }
QString IndicadorExToCodigo(TIndicadorEx v) { return CodeAt(kIndicadorEx, v); }
QString TipoNFeToCodigo(TTipoNFe v) { return CodeAt(kTipoNFe, v); }
QString OrigemMercadoriaToCodigo(TOrigemMercadoria v) { return CodeAt(kOrigemMercadoria, v); }

// Writing and reading use different tables, so this is not the inverse of CodigoToCSTIcms for the
// enumerators that share a code.
QString CSTIcmsToCodigo(TCSTIcms v) { return CodeAt(kCSTIcmsEscrita, v); }
bool TryCodigoToCSTIcms(const QString& s, TCSTIcms& v) { return FindCode(kCSTIcmsLeitura, s, v); }
TCSTIcms CodigoToCSTIcms(const QString& s) { return CodeOrRaise<TCSTIcms>(kCSTIcmsLeitura, s, "TCSTIcms"); }

QString CSOSNIcmsToCodigo(TCSOSNIcms v) { return CodeAt(kCSOSN, v); }
bool TryCodigoToCSOSNIcms(const QString& s, TCSOSNIcms& v) { return FindCode(kCSOSN, s, v); }
TCSOSNIcms CodigoToCSOSNIcms(const QString& s) { return CodeOrRaise<TCSOSNIcms>(kCSOSN, s, "TCSOSNIcms"); }
// Gives the folded code from kCSOSNGrupo, where CSOSNIcmsToCodigo gives the enumerator's own: for
// 400 this returns "102" and the other "400".
QString CSOSNIcmsToCodigoGrupo(TCSOSNIcms v) { return CodeAt(kCSOSNGrupo, v); }

QString CSTPisToCodigo(TCSTPis v) { return CodeAt(kCSTPisCofins, v); }
bool TryCodigoToCSTPis(const QString& s, TCSTPis& v) { return FindCode(kCSTPisCofins, s, v); }
TCSTPis CodigoToCSTPis(const QString& s) { return CodeOrRaise<TCSTPis>(kCSTPisCofins, s, "TCSTPIS"); }
QString CSTCofinsToCodigo(TCSTCofins v) { return CodeAt(kCSTPisCofins, v); }
bool TryCodigoToCSTCofins(const QString& s, TCSTCofins& v) { return FindCode(kCSTPisCofins, s, v); }
TCSTCofins CodigoToCSTCofins(const QString& s) {
    return CodeOrRaise<TCSTCofins>(kCSTPisCofins, s, "TCSTCofins");
}

QString TpIntegraToCodigo(TtpIntegra v) { return CodeAt(kTpIntegra, v); }
QString IndIEDestToCodigo(TindIEDest v) { return CodeAt(kIndIEDest, v); }
QString RegTribISSQNToCodigo(TRegTribISSQN v) { return CodeAt(kRegTribISSQN, v); }
QString IndIncentivoToCodigo(TindIncentivo v) { return CodeAt(kIndIncentivo, v); }

QString TpEnteGovToCodigo(TtpEnteGov v) { return CodeAt(kTpEnteGov, v); }
bool TryCodigoToTpEnteGov(const QString& s, TtpEnteGov& v) { return FindCode(kTpEnteGov, s, v); }
TtpEnteGov CodigoToTpEnteGov(const QString& s) { return CodeOrRaise<TtpEnteGov>(kTpEnteGov, s, "TtpEnteGov"); }
QString TpOperGovToCodigo(TtpOperGov v) { return CodeAt(kTpOperGov, v); }
bool TryCodigoToTpOperGov(const QString& s, TtpOperGov& v) { return FindCode(kTpOperGov, s, v); }
TtpOperGov CodigoToTpOperGov(const QString& s) { return CodeOrRaise<TtpOperGov>(kTpOperGov, s, "TtpOperGov"); }
QString CSTIBSCBSToCodigo(TCSTIBSCBS v) { return CodeAt(kCSTIBSCBS, v); }
bool TryCodigoToCSTIBSCBS(const QString& s, TCSTIBSCBS& v) { return FindCode(kCSTIBSCBS, s, v); }
TCSTIBSCBS CodigoToCSTIBSCBS(const QString& s) { return CodeOrRaise<TCSTIBSCBS>(kCSTIBSCBS, s, "TCSTIBSCBS"); }
QString CCredPresToCodigo(TcCredPres v) { return CodeAt(kCCredPres, v); }
bool TryCodigoToCCredPres(const QString& s, TcCredPres& v) { return FindCode(kCCredPres, s, v); }
TcCredPres CodigoToCCredPres(const QString& s) { return CodeOrRaise<TcCredPres>(kCCredPres, s, "TcCredPres"); }
QString IndAceitacaoToCodigo(TIndAceitacao v) { return CodeAt(kIndAceitacao, v); }
bool TryCodigoToIndAceitacao(const QString& s, TIndAceitacao& v) { return FindCode(kIndAceitacao, s, v); }
TIndAceitacao CodigoToIndAceitacao(const QString& s) {
    return CodeOrRaise<TIndAceitacao>(kIndAceitacao, s, "TIndAceitacao");
}

// ---- Lenient family --------------------------------------------------------------------------

QString EnumeradoToStr(const QVariant& valor, const QStringList& codigos, const QVariantList& membros) {
    QString result;
    // Lists of unequal length are read only as far as the shorter one goes, so a code without a
    // member, or the reverse, is ignored.
    const qsizetype n = std::min(codigos.size(), membros.size());
    // Members are enumerators held as int: those compare as the numbers they are.
    const bool inteiro = valor.typeId() == QMetaType::Int;
    // Reading the stored int through constData is valid only because the type was checked just
    // above. Values of other types take QVariant's own comparison in the loop.
    const int v = inteiro ? *static_cast<const int*>(valor.constData()) : 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QVariant& m = membros[i];
        const bool igual = inteiro && m.typeId() == QMetaType::Int ? *static_cast<const int*>(m.constData()) == v
                                                                   : m == valor;
        // The loop goes on after a match, so the last matching pair decides; LRegTrib relies on
        // this to write "3" and not "0". With no match the result stays a null string.
        if (igual) result = codigos[i];
    }
    return result;
}

namespace {

// Equal but for letter case. The codes are short ASCII: their letters fold here, and only a
// text with other characters goes to Qt's comparison (which never equates texts of two lengths).
bool IguaisSemCaixa(const QString& a, const QString& b) {
    // Texts of different length are never equal here, which also lets the loop index both with one
    // counter.
    if (a.size() != b.size()) return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t u = x[i].unicode(), v = y[i].unicode();
        if (u == v) continue;
        // One differing pair with a character beyond ASCII hands the whole text to Qt, since the
        // bit trick below folds ASCII letters only.
        if (u >= 0x80 || v >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        // Setting bit 0x20 turns an ASCII capital into its small letter: 'A' (0x41) becomes 'a'
        // (0x61). The range test is needed because other pairs differ in that bit alone, such as
        // '@' (0x40) and '`' (0x60), and must stay different.
        const char16_t f = u | 0x20;
        if (f != (v | 0x20) || f < 'a' || f > 'z') return false;
    }
    return true;
}

}  // namespace

// Reads a text by the same rule EnumeradoToStr writes by: when several pairs match, the last one
// counts. Letter case is ignored, so "s" is accepted for "S" in the LIndRatISSQN list.
QVariant StrToEnumerado(bool& ok, const QString& s, const QStringList& codigos, const QVariantList& membros) {
    QVariant result(-1);
    bool found = false;
    // The last code that matches counts: searched from the end, the first match is that one.
    for (qsizetype i = std::min(codigos.size(), membros.size()) - 1; i >= 0 && !found; --i) {
        if (IguaisSemCaixa(s, codigos[i])) {
            result = membros[i];
            found = true;
        }
    }
    ok = found;
    // Failure still gives the first member, or an invalid QVariant when there is none, so `ok` is
    // the only sign that nothing matched. For an ambient code "9" the caller gets the enumerator
    // of "1" with `ok` false.
    if (!found) result = membros.isEmpty() ? QVariant() : membros.first();
    return result;
}

// The functions from here on only bind an enumeration to its list. The same list serves both
// directions, except for the ICMS situation, which has one for each.
QString TipoImpressaoToStr(TZOReTipoImpressao v) { return LenientToStr(LTipoImpressao(), v); }
TZOReTipoImpressao StrToTipoImpressao(bool& ok, const QString& s) {
    return LenientFromStr<TZOReTipoImpressao>(LTipoImpressao(), ok, s);
}
QString TipoEmissaoToStr(TZOReTipoEmissao v) { return LenientToStr(LTipoEmissao(), v); }
TZOReTipoEmissao StrToTipoEmissao(bool& ok, const QString& s) {
    return LenientFromStr<TZOReTipoEmissao>(LTipoEmissao(), ok, s);
}
QString TipoAmbienteToStr(TZOReTipoAmbiente v) { return LenientToStr(LTipoAmbiente(), v); }
TZOReTipoAmbiente StrToTipoAmbiente(bool& ok, const QString& s) {
    return LenientFromStr<TZOReTipoAmbiente>(LTipoAmbiente(), ok, s);
}
QString ProcessoEmissaoToStr(TZOReProcessoEmissao v) { return LenientToStr(LProcessoEmissao(), v); }
TZOReProcessoEmissao StrToProcessoEmissao(bool& ok, const QString& s) {
    return LenientFromStr<TZOReProcessoEmissao>(LProcessoEmissao(), ok, s);
}
QString OrigemMercadoriaToStr(TOrigemMercadoria v) { return LenientToStr(LOrigem(), v); }
TOrigemMercadoria StrToOrigemMercadoria(bool& ok, const QString& s) {
    return LenientFromStr<TOrigemMercadoria>(LOrigem(), ok, s);
}
QString CSOSNIcmsToStr(TCSOSNIcms v) { return LenientToStr(LCSOSN(), v); }
TCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& s) { return LenientFromStr<TCSOSNIcms>(LCSOSN(), ok, s); }
// Uses the writing list, while StrToCSTIcms below uses the reading one; swapping them would write
// texts such as "10part".
QString CSTIcmsToStr(TCSTIcms v) { return LenientToStr(LCSTIcmsEscrita(), v); }
TCSTIcms StrToCSTIcms(bool& ok, const QString& s) { return LenientFromStr<TCSTIcms>(LCSTIcmsLeitura(), ok, s); }
QString CSTPisToStr(TCSTPis v) { return LenientToStr(LCSTPisCofins(), v); }
TCSTPis StrToCSTPis(bool& ok, const QString& s) { return LenientFromStr<TCSTPis>(LCSTPisCofins(), ok, s); }
QString CSTCofinsToStr(TCSTCofins v) { return LenientToStr(LCSTPisCofins(), v); }
TCSTCofins StrToCSTCofins(bool& ok, const QString& s) { return LenientFromStr<TCSTCofins>(LCSTPisCofins(), ok, s); }
QString RegTribToStr(TRegTrib v) { return LenientToStr(LRegTrib(), v); }
TRegTrib StrToRegTrib(bool& ok, const QString& s) { return LenientFromStr<TRegTrib>(LRegTrib(), ok, s); }
QString RegTribISSQNToStr(TRegTribISSQN v) { return LenientToStr(LRegTribISSQN(), v); }
TRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& s) {
    return LenientFromStr<TRegTribISSQN>(LRegTribISSQN(), ok, s);
}
QString IndRatISSQNToStr(TindRatISSQN v) { return LenientToStr(LIndRatISSQN(), v); }
TindRatISSQN StrToIndRatISSQN(bool& ok, const QString& s) {
    return LenientFromStr<TindRatISSQN>(LIndRatISSQN(), ok, s);
}
QString IndRegraToStr(TindRegra v) { return LenientToStr(LIndRegra(), v); }
TindRegra StrToIndRegra(bool& ok, const QString& s) { return LenientFromStr<TindRegra>(LIndRegra(), ok, s); }
QString CodigoMPToStr(TCodigoMP v) { return LenientToStr(LCodigoMP(), v); }
// Goes from member to description only; the description list has no reader, and StrToCodigoMP
// accepts the codes.
QString CodigoMPToDescricao(TCodigoMP v) { return LenientToStr(LCodigoMPDescricao(), v); }
TCodigoMP StrToCodigoMP(bool& ok, const QString& s) { return LenientFromStr<TCodigoMP>(LCodigoMP(), ok, s); }
QString IndIEDestToStr(TindIEDest v) { return LenientToStr(LIndIEDest(), v); }
TindIEDest StrToIndIEDest(bool& ok, const QString& s) { return LenientFromStr<TindIEDest>(LIndIEDest(), ok, s); }
QString IndIncentivoToStr(TindIncentivo v) { return LenientToStr(LIndIncentivo(), v); }
TindIncentivo StrToIndIncentivo(bool& ok, const QString& s) {
    return LenientFromStr<TindIncentivo>(LIndIncentivo(), ok, s);
}
TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& s) {
    return LenientFromStr<TSituacaoDFe>(LSituacaoDFe(), ok, s);
}
TModal StrToModal(bool& ok, const QString& s) { return LenientFromStr<TModal>(LModal(), ok, s); }
QString TpIntegraToStr(TtpIntegra v) { return LenientToStr(LTpIntegra(), v); }
TtpIntegra StrToTpIntegra(bool& ok, const QString& s) { return LenientFromStr<TtpIntegra>(LTpIntegra(), ok, s); }
// The empty code is a valid pair in this list, so a null or empty result here is also the regular
// text of enumerator 0 and not a sign of failure.
QString IndicadorExToStr(TIndicadorEx v) { return LenientToStr(LIndicadorEx(), v); }
TIndicadorEx StrToIndicadorEx(bool& ok, const QString& s) {
    return LenientFromStr<TIndicadorEx>(LIndicadorEx(), ok, s);
}
QString TipoNFeToStr(TTipoNFe v) { return LenientToStr(LTipoNFe(), v); }
TTipoNFe StrToTipoNFe(bool& ok, const QString& s) { return LenientFromStr<TTipoNFe>(LTipoNFe(), ok, s); }

// ---- States, event types, schema names -------------------------------------------------------

int SiglaUFToCodigoUF(const QString& sigla) {
    // The match is exact, so a small-letter "sp" is not found and gives -1, while "SP" gives 35.
    for (const auto& uf : kUFs)
        if (sigla == QLatin1String(uf.sigla)) return uf.codigo;
    return -1;
}

QString CodigoUFToSiglaUF(int codigo) {
    for (const auto& uf : kUFs)
        if (uf.codigo == codigo) return QString::fromLatin1(uf.sigla);
    // An unknown code gives a null string, the counterpart of the -1 above.
    return QString();
}

// Indexes kEventos directly, so it also gives the code of event types whose literal is empty.
QString TipoEventoToStr(TZOReTipoEvento v) {
    const auto i = static_cast<size_t>(v);
    return i < kEventos.size() ? QString::fromLatin1(kEventos[i].codigo) : QString();
}

// Goes through the filtered list: an event type with an empty literal in kEventos gives a null
// string even though TipoEventoToStr has a code for it.
QString TipoEventoToLiteral(TZOReTipoEvento v) { return LenientToStr(LEventoLiteral(), v); }

// Accepts a schema name with or without the "sch" prefix and drops everything from the first
// underscore on. "procCTeSimp_v4.00" is cut to "procCTeSimp", becomes "schprocCTeSimp" and is
// found at position 15, the number of the value returned.
TSchemaDFe StrToSchemaDFe(const QString& s) {
    const qsizetype sep = s.indexOf(QLatin1Char('_'));
    QString nome = sep >= 0 ? s.left(sep) : s;
    if (!nome.startsWith(QLatin1String("sch"))) nome.prepend(QLatin1String("sch"));
    for (size_t i = 0; i < kSchemaNomes.size(); ++i)
        if (nome.compare(QLatin1String(kSchemaNomes[i]), Qt::CaseInsensitive) == 0) return static_cast<TSchemaDFe>(i);
    // The message shows the name after cutting and prefixing, not the text received.
    throw Exception(QStringLiteral("\"%1\" não é um valor TSchemaDFe válido.").arg(nome));
}

// ---- Event-type registry ---------------------------------------------------------------------

void RegistrarStrToTpEventoDFe(const TStrToTpEvento& metodo, const QString& nomeDFe) {
    // Names are stored in upper case and looked up in upper case, so the caller's spelling of the
    // document name does not matter.
    const QString nome = nomeDFe.toUpper();
    // The first registration of a name stays: a later one for the same name is ignored and does
    // not replace the method.
    for (const auto& r : Registro())
        if (r.NomeDFe == nome) return;
    Registro().push_back({metodo, nome});
}

// Leaves the reading to the method registered for the document, which also sets `ok`. This is how
// a code shared by several event types is told apart.
TZOReTipoEvento StrToTpEventoDFe(bool& ok, const QString& s, const QString& nomeDFe) {
    const QString nome = nomeDFe.toUpper();
    for (const auto& r : Registro()) {
        // The test on the method skips an entry registered without one, which could not be called.
        if (r.NomeDFe == nome && r.StrToTpEventoMethod) return r.StrToTpEventoMethod(ok, s);
    }
    // No usable reader for this document name: the result is the same whatever the code in `s`.
    ok = false;
    return teNaoMapeado;
}

}  // namespace zunfo
