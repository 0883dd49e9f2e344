/*
 * Turns a TCFe document into CF-e XML by walking its groups in layout order and sending each tag
 * to Gerador, which collects the text and the alerts. GerarXml drives the run: it sets the form
 * flag and the layout version that the Gerar methods read, resets Gerador, then calls those
 * methods one after another. The form flag chooses between the full coupon and the application
 * form, which leaves out identification, totals and computed amounts. PIS and COFINS, and their
 * substitution groups, share two free functions fed by name tables. Problems in the content become
 * alerts and do not stop the writing.
 */
#include "fiscal/cfe/pcnCFeW.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/cfe/pcnCFeCampos.h"

#include <array>
#include <cmath>
#include <cstring>

namespace zunfo::CFe {

using namespace ZOReCampos;
using namespace CFeComum;

namespace {

const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");

// Strictly above zero, so a zero and a negative amount both count as not filled in wherever this
// decides whether a group is written or which pair of tags it carries.
bool Positivo(Currency v) { return v > Currency(); }

// The tables in GerarTotal hold plain char literals with accented descriptions such as
// "Acréscimo", so they must be decoded as UTF-8 rather than as Latin-1.
QString S(const char* texto) { return QString::fromUtf8(texto); }

// PIS and COFINS share one layout under their own names, identifiers and a few sizes.
struct TNomesContribuicao {
    QString grupo;  // PIS
    char sufixoId;  // 'Q': Q01 the group, Q02..Q06 the sub-groups, Q07.. the elements
    QString aliquota;  // pPIS
    QString valor;     // vPIS
    int minValorAliq;  // vPIS of PISAliq: 1; vCOFINS of COFINSAliq: 3
    int minQBCQtde;    // qBCProd of PISQtde: 1; of COFINSQtde: 5
    QString alertaOutr;
    QString descricao;
    // The position matters, not just the content: GerarContribuicao indexes this array with its
    // Sub enum, so a name moved here without moving the enumerator would put the fields of one
    // sub-group under the tag of another.
    std::array<QString, 5> subgrupos;  // Aliq, Qtde, NT, SN, Outr
};

const TNomesContribuicao kPIS{
    QStringLiteral("PIS"), 'Q', QStringLiteral("pPIS"), QStringLiteral("vPIS"), 1, 1,
    QStringLiteral("As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"),
    QStringLiteral("PIS"),
    {QStringLiteral("PISAliq"), QStringLiteral("PISQtde"), QStringLiteral("PISNT"), QStringLiteral("PISSN"),
     QStringLiteral("PISOutr")}};
// COFINS runs through the same code as PIS with 'S' identifiers and other minimum sizes. For
// instance the final value of COFINSAliq is written with a minimum of 3 where PISAliq uses 1, so
// the two tables cannot be merged into one by swapping names.
const TNomesContribuicao kCOFINS{
    QStringLiteral("COFINS"), 'S', QStringLiteral("pCOFINS"), QStringLiteral("vCOFINS"), 3, 5,
    QStringLiteral("As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"),
    QStringLiteral("COFINS"),
    {QStringLiteral("COFINSAliq"), QStringLiteral("COFINSQtde"), QStringLiteral("COFINSNT"), QStringLiteral("COFINSSN"),
     QStringLiteral("COFINSOutr")}};

// Filled by position in GerarPIS and GerarCOFINS. The five amounts have the same type, so the
// compiler will not notice two of them swapped; here valor comes before the quantity pair, unlike
// in TValoresSubstituicao.
struct TValoresContribuicao {
    QString CST;
    Currency vBC, aliquota, valor, qBCProd, vAliqProd;
};

// The substitution groups PISST and COFINSST.
struct TNomesSubstituicao {
    QString grupo;
    char sufixoId;  // 'R': R01 the group, R02..R06 the elements
    QString aliquota;
    QString valor;
    int minQuantidade;  // qBCProd and vAliqProd: 5 for PISST, 4 for COFINSST
    int minValor;
    int ocorrenciasValor;  // vPIS of PISST is always written, vCOFINS of COFINSST only when set
    QString descricao;
};

const TNomesSubstituicao kPISST{QStringLiteral("PISST"), 'R', QStringLiteral("pPIS"), QStringLiteral("vPIS"), 5, 3, 1,
                                QStringLiteral("PIS ST")};
// Against PISST this lowers the minimum of the quantity fields from 5 to 4 and that of the value
// from 3 to 1, and makes the value optional: a zero vCOFINS is left out where a zero vPIS is
// written.
const TNomesSubstituicao kCOFINSST{QStringLiteral("COFINSST"), 'T', QStringLiteral("pCOFINS"), QStringLiteral("vCOFINS"),
                                   4, 1, 0, QStringLiteral("COFINS ST")};

// Also filled by position, with valor last, after the quantity pair. Copying an initializer from
// the TValoresContribuicao calls would compile and put the tax value into qBCProd.
struct TValoresSubstituicao {
    Currency vBC, aliquota, qBCProd, vAliqProd, valor;
};

// "Q07": the identifiers of those groups, built once.
const QString& Id(char sufixo, int n) {
    // The place of a letter in this string is its row in the table below. A new suffix needs both
    // a letter here and a larger outer array.
    static constexpr char kSufixos[] = "QSRT";
    // Built on the first call and then shared; C++ guarantees that the initialization of a local
    // static runs once even with several threads. The 13 columns cover 0 to 12, as the highest
    // element number used is 12, for vAliqProd.
    static const auto ids = [] {
        std::array<std::array<QString, 13>, 4> t;
        for (std::size_t s = 0; s < t.size(); ++s)
            for (std::size_t i = 0; i < t[s].size(); ++i)
                t[s][i] = QLatin1Char(kSufixos[s]) + QString::number(i).rightJustified(2, QLatin1Char('0'));
        return t;
    }();
    // For Id('S', 7) the search finds 'S' at offset 1, so row 1, column 7 gives "S07". There is no
    // bounds check: sufixo must be one of the four letters and n must lie between 0 and 12. The
    // returned reference stays valid because the table is static.
    return ids[std::size_t(std::strchr(kSufixos, sufixo) - kSufixos)][std::size_t(n)];
}

}  // namespace

TCFeW::TCFeW(TCFe& AOwner) : FCFe(AOwner) {
    Gerador.IgnorarTagNivel = QStringLiteral("|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|");
}

// The name depends on infCFe.ID alone, so the ID must already be in the document when this is
// called, and two coupons with the same ID get the same name.
QString TCFeW::ObterNomeArquivo() const { return DigitosId(FCFe.infCFe.ID) + QStringLiteral("-cfe.xml"); }

// Shared path for money fields: the Currency turns into a double just here, at the border to
// Gerador, so sums and comparisons elsewhere in this class stay in Currency.
void TCFeW::wValor(const QString& ID, const QString& TAG, int min, int max, int ocorrencias, Currency valor,
                   const QString& descricao, TZOReTipoCampo tipo) {
    Gerador.wCampo(tipo, ID, TAG, min, max, ocorrencias, valor.ToDouble(), descricao);
}

bool TCFeW::GerarXml(bool ApenasTagsAplicacao) {
    FApenasTagsAplicacao = ApenasTagsAplicacao;
    // The version tests in GerarProd, GerarPagto, GerarInfAdic and GerarObsFisco read this copy,
    // so it has to be set before any group is written. It comes from versaoDadosEnt in both forms,
    // not from the versao attribute that the full coupon also carries.
    FVersao = FCFe.infCFe.versaoDadosEnt;
    // Clearing the text, the alerts and the level state lets the same writer run again. Alerts
    // left over from an earlier document would otherwise make the result false for a correct one.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.LayoutArquivoTXT.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.TagNivel.clear();

    Gerador.wGrupo(QStringLiteral("CFe"));
    // This call opens infCFe but does not close it; the closing tag is written below, after
    // GerarObsFisco. The calls in between therefore have to stay in this order, as it is the order
    // of the groups inside infCFe.
    GerarInfCFe();
    GerarIde();
    GerarEmit();
    GerarDest();
    GerarEntrega();
    GerarDet();
    GerarTotal();
    GerarPagto();
    GerarInfAdic();
    GerarObsFisco();
    Gerador.wGrupo(QStringLiteral("/infCFe"));
    // Written after infCFe is closed and before CFe is closed, so the signature is a sibling of
    // infCFe and not part of it. The application form has none.
    if (!FApenasTagsAplicacao)
        wAssinatura(Gerador, FCFe.signature, Opcoes.GerarTagAssinatura, FCFe.infCFe.ID);
    Gerador.wGrupo(QStringLiteral("/CFe"));
    // False means that at least one alert was raised, not that the text is missing: the groups
    // have been written to the end by then, and the reasons are in Gerador.ListaDeAlertas.
    return Gerador.ListaDeAlertas.isEmpty();
}

void TCFeW::GerarInfCFe() {
    const TInfCFe& inf = FCFe.infCFe;
    const QString dadosEnt = Atributo(QStringLiteral("versaoDadosEnt"), FormatarVersao(inf.versaoDadosEnt.ToDouble()));
    // The application form names only the version of the input data. The version, software number
    // and Id belong to a finished coupon, so they are left out even when the document holds them,
    // for example after reading a returned coupon.
    if (FApenasTagsAplicacao) {
        Gerador.wGrupo(QStringLiteral("infCFe ") + dadosEnt, QStringLiteral("A01"));
        return;
    }
    // The attributes go into the text of the opening tag, separated by single blanks. versaoSB is
    // padded to six digits, so 10 is written as "000010".
    Gerador.wGrupo(QStringLiteral("infCFe ") + Atributo(QStringLiteral("versao"), FormatarVersao(inf.versao.ToDouble())) +
                       QLatin1Char(' ') + dadosEnt + QLatin1Char(' ') +
                       Atributo(QStringLiteral("versaoSB"), PreencheZerosEsquerda(QString::number(inf.versaoSB), 6)) +
                       QLatin1Char(' ') + Atributo(QStringLiteral("Id"), IdEscrito(inf.ID)),
                   QStringLiteral("A01"));
}

void TCFeW::GerarIde() {
    const Tide& ide = FCFe.ide;
    Gerador.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    // These fields identify a completed coupon. Skipping the whole block keeps old numbers, dates
    // and serials out of an application form made from a document that was read back.
    if (!FApenasTagsAplicacao) {
        Gerador.wCampo(tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 0, ide.cUF, QStringLiteral("Código da UF"));
        if (!ValidarCodigoUF(ide.cUF))
            Gerador.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), QStringLiteral("Código da UF"), kConteudoInvalido);
        // Zero is a valid code, check digit and time (midnight) of a coupon the device completed,
        // so with a date of issue those three are always written.
        const int completado = ide.DataInformada() ? 1 : 0;
        Gerador.wCampo(tcInt, QStringLiteral("B03"), QStringLiteral("cNF"), 6, 6, completado, ide.cNF,
                       QStringLiteral("Código numérico"));
        Gerador.wCampo(tcInt, QStringLiteral("B04"), QStringLiteral("mod"), 2, 2, 0, ide.modelo, QStringLiteral("Modelo"));
        Gerador.wCampo(tcInt, QStringLiteral("B05"), QStringLiteral("nserieSAT"), 9, 9, 0, ide.nserieSAT,
                       QStringLiteral("Número de série do SAT"));
        Gerador.wCampo(tcInt, QStringLiteral("B06"), QStringLiteral("nCFe"), 6, 6, 0, ide.nCFe, QStringLiteral("Número do CF-e"));
        Gerador.wCampo(tcDatCFe, QStringLiteral("B07"), QStringLiteral("dEmi"), 8, 8, 0, ide.dEmi(),
                       QStringLiteral("Data de emissão"));
        wHora(Gerador, QStringLiteral("B08"), ide, QStringLiteral("Hora de emissão"));
        Gerador.wCampo(tcInt, QStringLiteral("B09"), QStringLiteral("cDV"), 1, 1, completado, ide.cDV,
                       QStringLiteral("Dígito verificador"));
        Gerador.wCampo(tcStr, QStringLiteral("B10"), QStringLiteral("tpAmb"), 1, 1, 0, TipoAmbienteToStr(ide.tpAmb),
                       QStringLiteral("Tipo de ambiente"));
    }
    Gerador.wCampoCNPJCPF(QStringLiteral("B11"), QStringLiteral("B11"), ide.CNPJ);
    Gerador.wCampo(tcStr, QStringLiteral("B12"), QStringLiteral("signAC"), 1, 344, 1, ide.signAC,
                   QStringLiteral("Assinatura do aplicativo comercial"));
    if (!FApenasTagsAplicacao)
        Gerador.wCampo(tcStr, QStringLiteral("B13"), QStringLiteral("assinaturaQRCODE"), 344, 344, 0, ide.assinaturaQRCODE,
                       QStringLiteral("Assinatura do QR Code"));
    Gerador.wCampo(tcInt, QStringLiteral("B14"), QStringLiteral("numeroCaixa"), 3, 3, 1, ide.numeroCaixa,
                   QStringLiteral("Número do caixa"));
    Gerador.wGrupo(QStringLiteral("/ide"));
}

void TCFeW::GerarEmit() {
    const TEmit& emit = FCFe.Emit;
    Gerador.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
    Gerador.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), emit.CNPJ);
    // Name and address are left to the full coupon; the application form identifies the issuer by
    // CNPJ, IE and, when present, IM.
    if (!FApenasTagsAplicacao) {
        Gerador.wCampo(tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 1, 60, 0, emit.xNome, QStringLiteral("Razão social"));
        Gerador.wCampo(tcStr, QStringLiteral("C04"), QStringLiteral("xFant"), 1, 60, 0, emit.xFant, QStringLiteral("Nome fantasia"));
        wEnderEmit(Gerador, emit.EnderEmit, Opcoes.AjustarTagNro, 0);
    }
    wCampoIE(Gerador, QStringLiteral("C12"), emit.IE);
    // A blank IM suppresses two tags, not one: cRegTribISSQN below is also written only for an
    // issuer with a municipal registration, even if the regime itself is filled in.
    const bool temIM = !Trim(emit.IM).isEmpty();
    if (temIM)
        Gerador.wCampo(tcStr, QStringLiteral("C13"), QStringLiteral("IM"), 1, 15, 1, emit.IM,
                       QStringLiteral("Inscrição Municipal do emitente"));
    if (!FApenasTagsAplicacao)
        Gerador.wCampo(tcStr, QStringLiteral("C14"), QStringLiteral("cRegTrib"), 1, 1, 1, RegTribToStr(emit.cRegTrib),
                       QStringLiteral("Regime tributário"));
    if (temIM && emit.cRegTribISSQN != RTISSNenhum)
        Gerador.wCampo(tcStr, QStringLiteral("C15"), QStringLiteral("cRegTribISSQN"), 1, 1, 1,
                       RegTribISSQNToStr(emit.cRegTribISSQN), QStringLiteral("Regime especial de tributação do ISSQN"));
    Gerador.wCampo(tcStr, QStringLiteral("C16"), QStringLiteral("indRatISSQN"), 1, 1, 1, IndRatISSQNToStr(emit.indRatISSQN),
                   QStringLiteral("Rateio do desconto sobre subtotal entre itens sujeitos ao ISSQN"));
    Gerador.wGrupo(QStringLiteral("/emit"));
}

void TCFeW::GerarDest() {
    const TDest& dest = FCFe.Dest;
    // Unlike entrega, this group is opened unconditionally, so a sale without an identified buyer
    // still carries a dest element.
    Gerador.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
    Gerador.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), dest.CNPJCPF, false);
    Gerador.wCampo(tcStr, QStringLiteral("E04"), QStringLiteral("xNome"), 1, 60, 0, dest.xNome,
                   QStringLiteral("Nome do destinatário"));
    Gerador.wGrupo(QStringLiteral("/dest"));
}

void TCFeW::GerarEntrega() {
    const TEntrega& e = FCFe.Entrega;
    // One non-blank field is enough to write the whole group. With only xCpl filled, the street,
    // number, district, city and UF are still sent as required fields and the UF is still checked;
    // with only blanks in the six fields nothing is written.
    bool algum = false;
    for (const QString* campo : {&e.xLgr, &e.nro, &e.xCpl, &e.xBairro, &e.xMun, &e.UF})
        algum = algum || !Trim(*campo).isEmpty();
    if (!algum) return;
    Gerador.wGrupo(QStringLiteral("entrega"), QStringLiteral("G01"));
    Gerador.wCampo(tcStr, QStringLiteral("G02"), QStringLiteral("xLgr"), 2, 60, 1, e.xLgr, QStringLiteral("Logradouro"));
    Gerador.wCampo(tcStr, QStringLiteral("G03"), QStringLiteral("nro"), 1, 60, 1, AjustarNumeroLogradouro(Opcoes.AjustarTagNro, e.nro),
                   QStringLiteral("Número"));
    Gerador.wCampo(tcStr, QStringLiteral("G04"), QStringLiteral("xCpl"), 1, 60, 0, e.xCpl, QStringLiteral("Complemento"));
    Gerador.wCampo(tcStr, QStringLiteral("G05"), QStringLiteral("xBairro"), 1, 60, 1, e.xBairro, QStringLiteral("Bairro"));
    Gerador.wCampo(tcStr, QStringLiteral("G06"), QStringLiteral("xMun"), 2, 60, 1, e.xMun, QStringLiteral("Município"));
    Gerador.wCampo(tcStr, QStringLiteral("G07"), QStringLiteral("UF"), 2, 2, 1, e.UF, QStringLiteral("Sigla da UF"));
    if (!ValidarUF(Trim(e.UF)))
        Gerador.wAlerta(QStringLiteral("G07"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), kConteudoInvalido);
    Gerador.wGrupo(QStringLiteral("/entrega"));
}

void TCFeW::GerarDet() {
    for (TDetCollectionItem& item : FCFe.Det) {
        // This changes the document itself, replacing whatever rule it held: truncation for fuel,
        // rounding for other products. It must come before GerarProd, which writes indRegra as tag
        // I11.
        item.Prod.indRegra = item.Prod.EhCombustivel ? irTruncamento : irArredondamento;
        // The item number is written as stored, without renumbering, so gaps or duplicates in
        // nItem reach the text. The attribute belongs to the opening only; the closing tag below
        // is the bare name.
        Gerador.wGrupo(QStringLiteral("det nItem=\"%1\"").arg(item.nItem), QStringLiteral("H01"));
        GerarProd(item);
        GerarImposto(item);
        Gerador.wCampo(tcStr, QStringLiteral("V01"), QStringLiteral("infAdProd"), 1, 500, 0, item.infAdProd,
                       QStringLiteral("Informações adicionais do produto"));
        Gerador.wGrupo(QStringLiteral("/det"));
    }
    // Checked after the loop, so items beyond 500 are written too and the limit shows up only in
    // the alerts.
    wAlertaOcorrencias(Gerador, QStringLiteral("H02"), QStringLiteral("nItem"), FCFe.Det.Count(), 500);
}

void TCFeW::GerarProd(TDetCollectionItem& item) {
    const TProd& p = item.Prod;
    const bool desde010 = VersaoDesde(FVersao, 10);
    Gerador.wGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
    Gerador.wCampo(tcStr, QStringLiteral("I02"), QStringLiteral("cProd"), 1, 60, 1, p.cProd, QStringLiteral("Código do produto"));
    // From layout 10 on cEAN is required, so a blank code is replaced by the text "SEM GTIN",
    // whose 8 characters just meet the minimum size. In earlier layouts the field is optional and
    // the blank is passed on as it is.
    const QString gtin = desde010 && Trim(p.cEAN).isEmpty() ? QStringLiteral("SEM GTIN") : p.cEAN;
    Gerador.wCampo(tcStr, QStringLiteral("I03"), QStringLiteral("cEAN"), 8, 14, desde010 ? 1 : 0, gtin, QStringLiteral("GTIN"));
    Gerador.wCampo(tcStr, QStringLiteral("I04"), QStringLiteral("xProd"), 1, 120, 1, p.xProd,
                   QStringLiteral("Descrição do produto"));
    Gerador.wCampo(tcStr, QStringLiteral("I05"), QStringLiteral("NCM"), 2, 8, desde010 ? 1 : 0, p.NCM, QStringLiteral("NCM"));
    if (VersaoDesde(FVersao, 8))
        Gerador.wCampo(tcStr, QStringLiteral("I05w"), QStringLiteral("CEST"), 7, 7, 0, p.CEST, QStringLiteral("CEST"));
    // Reduced to its digits before the size check, so a code typed as "5.102" becomes "5102" and
    // fits the exact size of 4.
    Gerador.wCampo(tcEsp, QStringLiteral("I06"), QStringLiteral("CFOP"), 4, 4, 1, SomenteDigitos(p.CFOP), QStringLiteral("CFOP"));
    Gerador.wCampo(tcStr, QStringLiteral("I07"), QStringLiteral("uCom"), 1, 6, 1, p.uCom, QStringLiteral("Unidade comercial"));
    Gerador.wCampo(tcDe4, QStringLiteral("I08"), QStringLiteral("qCom"), 5, 15, 1, p.qCom, QStringLiteral("Quantidade comercial"));
    // The layout takes two or three decimals: fuel always has three, any other price keeps a
    // third decimal it has, so the device multiplies the price the sale had.
    const bool tresCasas = p.EhCombustivel || std::llround(p.vUnCom * 1000.0) % 10 != 0;
    // A price of 2.50 gives 2500, whose last digit is 0, so two decimals are used; 2.599 gives
    // 2599 and keeps three. Rounding before taking the remainder matters because a product such as
    // 2.55 * 1000 may land just beside 2550 in binary, and plain truncation could then see a third
    // decimal that is not there.
    Gerador.wCampo(tresCasas ? tcDe3 : tcDe2, QStringLiteral("I09"), QStringLiteral("vUnCom"), 3, 15, 1, p.vUnCom,
                   QStringLiteral("Valor unitário"));
    if (!FApenasTagsAplicacao) wValor(QStringLiteral("I10"), QStringLiteral("vProd"), 3, 15, 1, p.vProd, QStringLiteral("Valor bruto"));
    Gerador.wCampo(tcStr, QStringLiteral("I11"), QStringLiteral("indRegra"), 1, 1, 1, IndRegraToStr(p.indRegra),
                   QStringLiteral("Regra de cálculo"));
    wValor(QStringLiteral("I12"), QStringLiteral("vDesc"), 3, 15, 0, p.vDesc, QStringLiteral("Desconto sobre o item"));
    wValor(QStringLiteral("I13"), QStringLiteral("vOutro"), 3, 15, 0, p.vOutro, QStringLiteral("Outras despesas acessórias"));
    // vItem and the two apportioned amounts are results, like vProd above, so they stay out of the
    // application form. The discount and the extra charge of the item are inputs of the sale and
    // are written in both forms.
    if (!FApenasTagsAplicacao) {
        wValor(QStringLiteral("I14"), QStringLiteral("vItem"), 3, 15, 1, p.vItem, QStringLiteral("Valor líquido do item"));
        wValor(QStringLiteral("I15"), QStringLiteral("vRatDesc"), 3, 15, 0, p.vRatDesc,
               QStringLiteral("Rateio do desconto sobre subtotal"));
        wValor(QStringLiteral("I16"), QStringLiteral("vRatAcr"), 3, 15, 0, p.vRatAcr,
               QStringLiteral("Rateio do acréscimo sobre subtotal"));
    }
    for (const TobsFiscoDetCollectionItem& obs : p.obsFiscoDet) {
        Gerador.wGrupo(QStringLiteral("obsFiscoDet ") + Atributo(QStringLiteral("xCampoDet"), obs.xCampoDet),
                       QStringLiteral("I18"));
        Gerador.wCampo(tcStr, QStringLiteral("I19"), QStringLiteral("xTextoDet"), 1, 60, 1, obs.xTextoDet,
                       QStringLiteral("Conteúdo do campo"));
        Gerador.wGrupo(QStringLiteral("/obsFiscoDet"));
    }
    if (desde010) Gerador.wCampo(tcInt, QStringLiteral("I20"), QStringLiteral("cANP"), 9, 9, 0, p.cANP, QStringLiteral("Código ANP"));
    Gerador.wGrupo(QStringLiteral("/prod"));
}

void TCFeW::GerarImposto(const TDetCollectionItem& item) {
    const TImposto& imp = item.Imposto;
    Gerador.wGrupo(QStringLiteral("imposto"), QStringLiteral("M01"));
    wValor(QStringLiteral("M02"), QStringLiteral("vItem12741"), 3, 15, 0, imp.vItem12741,
           QStringLiteral("Valor aproximado dos tributos do item"));
    // cNatOp alone decides between goods and services: 0 leads to ICMS, 1 or more to ISSQN. An
    // item never gets both, and filled ISSQN amounts are ignored while cNatOp is below 1.
    if (imp.ISSQN.cNatOp < 1)
        GerarICMS(imp.ICMS);
    else
        GerarISSQN(imp.ISSQN);
    GerarPIS(imp.PIS);
    GerarPISST(imp.PISST);
    GerarCOFINS(imp.COFINS);
    GerarCOFINSST(imp.COFINSST);
    Gerador.wGrupo(QStringLiteral("/imposto"));
}

void TCFeW::GerarICMS(const TICMS& icms) {
    enum class Sub { Nenhum, ICMS00, ICMS40, ICMSSN102, ICMSSN900 };
    Sub sub = Sub::Nenhum;
    // The regime of the issuer, not the item, decides which code counts. Under the normal regime
    // the CST is read and CSOSN ignored; under any other value of cRegTrib it is the reverse, so
    // the regime must be set before items are written.
    const bool normal = FCFe.Emit.cRegTrib == RTRegimeNormal;
    if (normal) {
        switch (icms.CST) {
            // Codes that lead to ICMS00 carry a rate, those that lead to ICMS40 only origin and
            // code. A code missing from both lists leaves sub at Nenhum, which ends in an alert
            // further down.
            case cst00: case cst20: case cst90: case cst01: case cst12: case cst13: case cst14: case cst21:
            case cst72: case cst73: case cst74: sub = Sub::ICMS00; break;
            case cst30: case cst40: case cst41: case cst50: case cst60: case cst61: sub = Sub::ICMS40; break;
            default: break;
        }
    } else {
        switch (icms.CSOSN) {
            case csosn102: case csosn300: case csosn400: case csosn500: sub = Sub::ICMSSN102; break;
            case csosn900: sub = Sub::ICMSSN900; break;
            default: break;
        }
    }
    const QString cst = CSTIcmsToStr(icms.CST);
    Gerador.wGrupo(QStringLiteral("ICMS"), QStringLiteral("N01"));
    if (sub == Sub::Nenhum) {
        // No sub-group carries this code in a CF-e: the group stays empty and says so.
        if (normal)
            Gerador.wAlerta(QStringLiteral("N07"), QStringLiteral("CST"), QStringLiteral("Tributação do ICMS"), kConteudoInvalido);
        else
            Gerador.wAlerta(QStringLiteral("N10"), QStringLiteral("CSOSN"), QStringLiteral("Código de Situação da Operação - Simples Nacional"),
                            kConteudoInvalido);
        Gerador.wGrupo(QStringLiteral("/ICMS"));
        return;
    }
    // Both arrays are indexed by the numeric value of Sub, so their order must match the enum. The
    // empty first slot stands for Nenhum and is never read, as that case has returned above.
    static const QString nomes[] = {QString(), QStringLiteral("ICMS00"), QStringLiteral("ICMS40"),
                                    QStringLiteral("ICMSSN102"), QStringLiteral("ICMSSN900")};
    static const QString ids[] = {QString(), QStringLiteral("N02"), QStringLiteral("N03"), QStringLiteral("N04"),
                                  QStringLiteral("N05")};
    const QString& nome = nomes[static_cast<int>(sub)];
    Gerador.wGrupo(nome, ids[static_cast<int>(sub)]);
    Gerador.wCampo(tcStr, QStringLiteral("N06"), QStringLiteral("Orig"), 1, 1, 1, OrigemMercadoriaToStr(icms.orig),
                   QStringLiteral("Origem da mercadoria"));
    if (normal) {
        Gerador.wCampo(tcStr, QStringLiteral("N07"), QStringLiteral("CST"), 2, 2, 1, cst, QStringLiteral("Tributação do ICMS"));
        if (cst.isEmpty())
            Gerador.wAlerta(QStringLiteral("N07"), QStringLiteral("CST"), QStringLiteral("Tributação do ICMS"), kConteudoInvalido);
    } else {
        Gerador.wCampo(tcStr, QStringLiteral("N10"), QStringLiteral("CSOSN"), 3, 3, 1, CSOSNIcmsToStr(icms.CSOSN),
                       QStringLiteral("Código de Situação da Operação - Simples Nacional"));
    }
    // Only these two sub-groups have a rate, and it is written even when zero. The resulting vICMS
    // joins it in the full coupon only.
    if (sub == Sub::ICMS00 || sub == Sub::ICMSSN900) {
        wValor(QStringLiteral("N08"), QStringLiteral("pICMS"), 3, 5, 1, icms.pICMS, QStringLiteral("Alíquota efetiva do imposto"));
        if (!FApenasTagsAplicacao)
            wValor(QStringLiteral("N09"), QStringLiteral("vICMS"), 3, 15, 1, icms.vICMS, QStringLiteral("Valor do ICMS"));
    }
    Gerador.wGrupo(QLatin1Char('/') + nome);
    Gerador.wGrupo(QStringLiteral("/ICMS"));
}

namespace {

// One contribution (PIS or COFINS) with its sub-group chosen by the CST.
void GerarContribuicao(TGerador& g, bool apenasAplicacao, const TNomesContribuicao& n,
                              const TValoresContribuicao& v) {
    const QString& grupo = n.grupo;
    const QString& aliquota = n.aliquota;
    const QString& valor = n.valor;
    const QString& descricao = n.descricao;
    // The occurrence is fixed at 1, so within the chosen sub-group a zero amount is still written
    // instead of being dropped.
    auto campo = [&](int id, const QString& tag, TZOReTipoCampo tipo, int min, int max, Currency x) {
        g.wCampo(tipo, Id(n.sufixoId, id), tag, min, max, 1, x.ToDouble(), descricao);
    };
    auto cst = [&] { g.wCampo(tcStr, Id(n.sufixoId, 7), QStringLiteral("CST"), 2, 2, 1, v.CST, descricao); };
    // The tax amount is a result, so the application form ends the sub-group with its base and
    // rate or its quantities.
    auto valorFinal = [&](int min) {
        if (!apenasAplicacao) campo(10, valor, tcDe2, min, 15, v.valor);
    };

    // The order of the enumerators carries meaning twice: it picks the name from subgrupos and,
    // added to 2, the identifier. For PIS, Aliq is 0 and gives Q02, Outr is 4 and gives Q06.
    enum class Sub { Aliq, Qtde, NT, SN, Outr };
    // Outr is the fallback, so "99", any unlisted code and an empty text end up there without an
    // alert from this function. The range test below compares text, which matches numeric order
    // because the codes have two digits: "07" falls between "06" and "09".
    Sub sub = Sub::Outr;
    if (v.CST == QLatin1String("01") || v.CST == QLatin1String("02") || v.CST == QLatin1String("05"))
        sub = Sub::Aliq;
    else if (v.CST == QLatin1String("03"))
        sub = Sub::Qtde;
    else if (v.CST == QLatin1String("04") || (v.CST >= QLatin1String("06") && v.CST <= QLatin1String("09")))
        sub = Sub::NT;
    else if (v.CST == QLatin1String("49"))
        sub = Sub::SN;
    const QString& nome = n.subgrupos[static_cast<std::size_t>(sub)];

    g.wGrupo(grupo, Id(n.sufixoId, 1));
    g.wGrupo(nome, Id(n.sufixoId, 2 + static_cast<int>(sub)));
    cst();
    switch (sub) {
        case Sub::Aliq:
            campo(8, QStringLiteral("vBC"), tcDe2, 3, 15, v.vBC);
            campo(9, aliquota, tcDe4, 5, 5, v.aliquota);
            valorFinal(n.minValorAliq);
            break;
        case Sub::Qtde:
            // Tags go out in layout order, not identifier order: quantity and unit rate are 11 and
            // 12, and the value that closes the sub-group is 10.
            campo(11, QStringLiteral("qBCProd"), tcDe4, n.minQBCQtde, 16, v.qBCProd);
            campo(12, QStringLiteral("vAliqProd"), tcDe4, 5, 15, v.vAliqProd);
            valorFinal(3);
            break;
        case Sub::NT:
        case Sub::SN:
            break;
        case Sub::Outr:
            // Either member of a pair being above zero marks that pair as used. With vBC 10.00 and
            // qBCProd 2.0000 both pairs are in use, so the alert is raised and the quantity pair
            // is the one written below; vBC and the rate are then dropped.
            if (Positivo(v.vBC + v.aliquota) && Positivo(v.qBCProd + v.vAliqProd))
                g.wAlerta(Id(n.sufixoId, 6), nome, descricao, n.alertaOutr);
            // With both pairs at zero this branch is taken too, so the sub-group still holds a
            // zero base and a zero rate.
            if (!Positivo(v.qBCProd + v.vAliqProd)) {
                campo(8, QStringLiteral("vBC"), tcDe2, 3, 15, v.vBC);
                campo(9, aliquota, tcDe4, 5, 5, v.aliquota);
            } else {
                campo(11, QStringLiteral("qBCProd"), tcDe4, 5, 16, v.qBCProd);
                campo(12, QStringLiteral("vAliqProd"), tcDe4, 5, 15, v.vAliqProd);
            }
            valorFinal(3);
            break;
    }
    g.wGrupo(QLatin1Char('/') + nome);
    g.wGrupo(QLatin1Char('/') + grupo);
}

// A substitution group, written only when one of its values is above zero.
void GerarSubstituicao(TGerador& g, bool apenasAplicacao, const TNomesSubstituicao& n,
                              const TValoresSubstituicao& v) {
    if (!(Positivo(v.vBC) || Positivo(v.aliquota) || Positivo(v.qBCProd) || Positivo(v.vAliqProd) || Positivo(v.valor)))
        return;
    const QString& descricao = n.descricao;
    auto campo = [&](int id, const QString& tag, TZOReTipoCampo tipo, int min, int max, int ocorrencias, Currency x) {
        g.wCampo(tipo, Id(n.sufixoId, id), tag, min, max, ocorrencias, x.ToDouble(), descricao);
    };
    const QString& grupo = n.grupo;
    g.wGrupo(grupo, Id(n.sufixoId, 1));
    // The same preference as in Outr: a quantity or unit rate above zero replaces base and
    // percentage, here without an alert. The fields are optional, so a zero member of the chosen
    // pair is left out.
    if (!Positivo(v.qBCProd + v.vAliqProd)) {
        campo(2, QStringLiteral("vBC"), tcDe2, 3, 15, 0, v.vBC);
        campo(3, n.aliquota, tcDe4, 5, 5, 0, v.aliquota);
    } else {
        campo(4, QStringLiteral("qBCProd"), tcDe4, n.minQuantidade, 16, 0, v.qBCProd);
        campo(5, QStringLiteral("vAliqProd"), tcDe4, n.minQuantidade, 15, 0, v.vAliqProd);
    }
    if (!apenasAplicacao) campo(6, n.valor, tcDe2, n.minValor, 15, n.ocorrenciasValor, v.valor);
    g.wGrupo(QLatin1Char('/') + grupo);
}

}  // namespace

void TCFeW::GerarPIS(const TPIS& pis) {
    GerarContribuicao(Gerador, FApenasTagsAplicacao, kPIS,
                      {CSTPisToStr(pis.CST), pis.vBC, pis.pPIS, pis.vPIS, pis.qBCProd, pis.vAliqProd});
}

void TCFeW::GerarCOFINS(const TCOFINS& cofins) {
    GerarContribuicao(Gerador, FApenasTagsAplicacao, kCOFINS,
                      {CSTCofinsToStr(cofins.CST), cofins.vBC, cofins.pCOFINS, cofins.vCOFINS, cofins.qBCProd,
                       cofins.vAliqProd});
}

void TCFeW::GerarPISST(const TPISST& st) {
    // The order of this list follows the fields of TValoresSubstituicao, with the tax value at the
    // end.
    GerarSubstituicao(Gerador, FApenasTagsAplicacao, kPISST, {st.vBc, st.pPis, st.qBCProd, st.vAliqProd, st.vPIS});
}

void TCFeW::GerarCOFINSST(const TCOFINSST& st) {
    GerarSubstituicao(Gerador, FApenasTagsAplicacao, kCOFINSST,
                      {st.vBC, st.pCOFINS, st.qBCProd, st.vAliqProd, st.vCOFINS});
}

void TCFeW::GerarISSQN(const TISSQN& issqn) {
    // GerarImposto has already chosen ISSQN over ICMS by the time this runs, so a service whose
    // four amounts are all zero gets neither group.
    if (!(Positivo(issqn.vDeducISSQN) || Positivo(issqn.vBC) || Positivo(issqn.vAliq) || Positivo(issqn.vISSQN))) return;
    Gerador.wGrupo(QStringLiteral("ISSQN"), QStringLiteral("U01"));
    wValor(QStringLiteral("U02"), QStringLiteral("vDeducISSQN"), 3, 15, 1, issqn.vDeducISSQN, QStringLiteral("Valor das deduções"));
    // Base and tax amount are results and stay out of the application form; the deductions and the
    // rate they derive from are written in both.
    if (!FApenasTagsAplicacao) wValor(QStringLiteral("U03"), QStringLiteral("vBC"), 3, 15, 1, issqn.vBC, QStringLiteral("Base de cálculo"));
    wValor(QStringLiteral("U04"), QStringLiteral("vAliq"), 5, 5, 1, issqn.vAliq, QStringLiteral("Alíquota"));
    if (!FApenasTagsAplicacao) wValor(QStringLiteral("U05"), QStringLiteral("vISSQN"), 3, 15, 1, issqn.vISSQN, QStringLiteral("Valor do ISSQN"));
    Gerador.wCampo(tcInt, QStringLiteral("U06"), QStringLiteral("cMunFG"), 7, 7, 0, issqn.cMunFG,
                   QStringLiteral("Município do fato gerador"));
    // Zero means that no municipality was given: the optional tag is then absent and no alert is
    // raised. Any other number is checked but written regardless.
    if (issqn.cMunFG != 0 && !ValidarCodigoMunicipio(issqn.cMunFG))
        Gerador.wAlerta(QStringLiteral("U06"), QStringLiteral("cMunFG"), QStringLiteral("Município do fato gerador"), kConteudoInvalido);
    Gerador.wCampo(tcStr, QStringLiteral("U07"), QStringLiteral("cListServ"), 5, 5, 0, issqn.cListServ,
                   QStringLiteral("Item da lista de serviços"));
    // Runs only when the option asks for it and a code is present. The check takes a number, so
    // the punctuation is removed first: "14.01" becomes 1401.
    if (Opcoes.ValidarListaServicos && !Trim(issqn.cListServ).isEmpty() &&
        !ValidarCodigoListaServicos(SomenteDigitos(issqn.cListServ).toInt()))
        Gerador.wAlerta(QStringLiteral("U07"), QStringLiteral("cListServ"), QStringLiteral("Item da lista de serviços"),
                        kConteudoInvalido);
    Gerador.wCampo(tcStr, QStringLiteral("U08"), QStringLiteral("cServTribMun"), 20, 20, 0, issqn.cServTribMun,
                   QStringLiteral("Código de tributação municipal"));
    Gerador.wCampo(tcInt, QStringLiteral("U09"), QStringLiteral("cNatOp"), 2, 2, 1, issqn.cNatOp,
                   QStringLiteral("Natureza da operação de ISSQN"));
    Gerador.wCampo(tcStr, QStringLiteral("U10"), QStringLiteral("indIncFisc"), 1, 1, 1, IndIncentivoToStr(issqn.indIncFisc),
                   QStringLiteral("Incentivo fiscal do ISSQN"));
    Gerador.wGrupo(QStringLiteral("/ISSQN"));
}

// Pairs a tag with its amount so that one lambda can test and write a whole group. The const char
// members point at literals; a pointer to a temporary string must not be stored here.
void TCFeW::GerarTotal() {
    struct Valor {
        const char* id;
        const char* tag;
        Currency valor;
        const char* descricao;
    };
    // A group of totals, written only when one of its values is above zero.
    auto grupo = [this](const char* id, const char* nome, std::initializer_list<Valor> valores) {
        bool algum = false;
        // The first pass only looks for an amount above zero. Once one is found, the second pass
        // writes the full list with occurrence 1, so a group with just vProd filled also shows its
        // other totals as zero.
        for (const Valor& v : valores) algum = algum || Positivo(v.valor);
        if (!algum) return;
        Gerador.wGrupo(S(nome), S(id));
        for (const Valor& v : valores) wValor(S(v.id), S(v.tag), 3, 15, 1, v.valor, S(v.descricao));
        Gerador.wGrupo(QLatin1Char('/') + S(nome));
    };
    const TTotal& t = FCFe.Total;
    Gerador.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
    if (!FApenasTagsAplicacao) {
        const TICMSTot& i = t.ICMSTot;
        grupo("W02", "ICMSTot",
              {{"W03", "vICMS", i.vICMS, "Valor total do ICMS"},
               {"W04", "vProd", i.vProd, "Valor total dos produtos"},
               {"W05", "vDesc", i.vDesc, "Valor total dos descontos"},
               {"W06", "vPIS", i.vPIS, "Valor total do PIS"},
               {"W07", "vCOFINS", i.vCOFINS, "Valor total do COFINS"},
               {"W08", "vPISST", i.vPISST, "Valor total do PIS ST"},
               {"W09", "vCOFINSST", i.vCOFINSST, "Valor total do COFINS ST"},
               {"W10", "vOutro", i.vOutro, "Valor total de outras despesas"}});
        // Sits between the two groups because of its place in the layout, and is written even when
        // neither of them is.
        wValor(QStringLiteral("W11"), QStringLiteral("vCFe"), 3, 15, 1, t.vCFe, QStringLiteral("Valor total do CF-e"));
        const TISSQNtot& s = t.ISSQNtot;
        grupo("W12", "ISSQNtot",
              {{"W13", "vBC", s.vBC, "Base de cálculo do ISSQN"},
               {"W14", "vISS", s.vISS, "Valor total do ISSQN"},
               {"W15", "vPIS", s.vPIS, "Valor total do PIS sobre serviços"},
               {"W16", "vCOFINS", s.vCOFINS, "Valor total do COFINS sobre serviços"},
               {"W17", "vPISST", s.vPISST, "Valor total do PIS ST sobre serviços"},
               {"W18", "vCOFINSST", s.vCOFINSST, "Valor total do COFINS ST sobre serviços"}});
    }
    const TDescAcrEntr& d = t.DescAcrEntr;
    // Discount and extra charge on the subtotal are inputs, so this group appears in both forms.
    // Each tag is optional: with a discount of 5.00 and no charge, only vDescSubtot is written.
    if (Positivo(d.vDescSubtot) || Positivo(d.vAcresSubtot)) {
        Gerador.wGrupo(QStringLiteral("DescAcrEntr"), QStringLiteral("W19"));
        wValor(QStringLiteral("W20"), QStringLiteral("vDescSubtot"), 3, 15, 0, d.vDescSubtot,
               QStringLiteral("Desconto sobre o subtotal"));
        wValor(QStringLiteral("W21"), QStringLiteral("vAcresSubtot"), 3, 15, 0, d.vAcresSubtot,
               QStringLiteral("Acréscimo sobre o subtotal"));
        Gerador.wGrupo(QStringLiteral("/DescAcrEntr"));
    }
    wValor(QStringLiteral("W22"), QStringLiteral("vCFeLei12741"), 3, 15, 1, t.vCFeLei12741,
           QStringLiteral("Valor aproximado dos tributos do CF-e"));
    Gerador.wGrupo(QStringLiteral("/total"));
}

void TCFeW::GerarPagto() {
    const TMPCollection& pagto = FCFe.Pagto;
    // The limit of 10 only raises an alert; the loop below still writes each payment in the
    // collection.
    wAlertaOcorrencias(Gerador, QStringLiteral("WA02"), QStringLiteral("MP"), pagto.Count(), 10);
    Gerador.wGrupo(QStringLiteral("pgto"), QStringLiteral("WA01"));
    for (const TMPCollectionItem& mp : pagto) {
        Gerador.wGrupo(QStringLiteral("MP"), QStringLiteral("WA02"));
        Gerador.wCampo(tcStr, QStringLiteral("WA03"), QStringLiteral("cMP"), 2, 2, 0, CodigoMPToStr(mp.cMP),
                       QStringLiteral("Código do meio de pagamento"));
        wValor(QStringLiteral("WA04"), QStringLiteral("vMP"), 3, 15, 1, mp.vMP, QStringLiteral("Valor do meio de pagamento"));
        Gerador.wCampo(tcInt, QStringLiteral("WA05"), QStringLiteral("cAdmC"), 3, 3, 0, mp.cAdmC,
                       QStringLiteral("Credenciadora de cartão"));
        // An authorization number held by a document of an older layout is left out silently.
        if (VersaoDesde(FVersao, 9))
            Gerador.wCampo(tcStr, QStringLiteral("WA07"), QStringLiteral("cAut"), 1, 20, 0, mp.cAut,
                           QStringLiteral("Número de autorização"));
        Gerador.wGrupo(QStringLiteral("/MP"));
    }
    // The change belongs to the payments as a whole, so it follows the last MP instead of being
    // inside one. It is a result, written in the full coupon even when zero.
    if (!FApenasTagsAplicacao) wValor(QStringLiteral("WA06"), QStringLiteral("vTroco"), 3, 15, 1, pagto.vTroco, QStringLiteral("Troco"));
    Gerador.wGrupo(QStringLiteral("/pgto"));
}

void TCFeW::GerarInfAdic() {
    const TInfAdic& inf = FCFe.InfAdic;
    if (Trim(inf.infCpl).isEmpty() && inf.obsFisco.IsEmpty()) return;
    Gerador.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
    // The buyer's text keeps its runs of blanks.
    const bool retirarEspacos = Gerador.Opcoes.RetirarEspacos;
    // The option belongs to Gerador and affects later fields too, so the previous value is put
    // back right after this one field instead of being assumed to be true.
    Gerador.Opcoes.RetirarEspacos = false;
    Gerador.wCampo(tcStr, QStringLiteral("Z02"), QStringLiteral("infCpl"), 1, 5000, 0, inf.infCpl,
                   QStringLiteral("Informações complementares"));
    Gerador.Opcoes.RetirarEspacos = retirarEspacos;
    // Up to layout 7 the obsFisco entries live here, inside infAdic, and come from
    // InfAdic.obsFisco. Later layouts use the separate list that GerarObsFisco writes, so entries
    // placed in the list of the wrong layout do not reach the text.
    if (VersaoAte(FVersao, 7) && !FApenasTagsAplicacao) {
        wAlertaOcorrencias(Gerador, QStringLiteral("Z03"), QStringLiteral("obsFisco"), inf.obsFisco.Count(), 10);
        for (const TobsFiscoCollectionItem& obs : inf.obsFisco)
            wObsFisco(Gerador, QStringLiteral("Z04"), QStringLiteral("Z05"), obs.xCampo, obs.xTexto);
    }
    Gerador.wGrupo(QStringLiteral("/infAdic"));
}

void TCFeW::GerarObsFisco() {
    // The counterpart of the test in GerarInfAdic: the limits 7 and 8 meet without overlap, so one
    // document never gets both kinds of obsFisco. These entries are written directly under infCFe,
    // which is still open at this point.
    if (FApenasTagsAplicacao || !VersaoDesde(FVersao, 8)) return;
    wAlertaOcorrencias(Gerador, QStringLiteral("ZA01"), QStringLiteral("obsFisco"), FCFe.obsFisco.Count(), 10);
    for (const TobsFiscoCollectionItem& obs : FCFe.obsFisco)
        wObsFisco(Gerador, QStringLiteral("ZA02"), QStringLiteral("ZA03"), obs.xCampo, obs.xTexto);
}

}  // namespace zunfo::CFe
