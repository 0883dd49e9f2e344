/*
 * Turns one electronic invoice, an event set or a number-voiding answer into named in-memory
 * tables that report templates read. The constructor creates the datasets, the loaders fill them
 * from the note and from the settings of the owning report object, and SetDataSetsToFrxReport
 * lists them as enabled. A loader empties its dataset, opens it again and writes rows through
 * Append, SetValor and Post, so loading a second note leaves no rows of the first. CarregaDadosNFe
 * runs the note's loaders in a fixed order, because the recipient loader reads the model number
 * back from the identification row. Values are formatted and cut to the field width on the way in.
 */
#include "fiscal/layouts/uZOReNFeFRClass.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/layouts/uZOReNFeDANFEFR.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/webservices/uDFeRetornos.h"
#include "platform/report/uRelatorio.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace zunfo {

namespace {

// A single carriage return breaks lines inside a field such as an address or description, while
// the CRLF pair separates whole messages and note lines.
const QString kCR = QStringLiteral("\r");
const QString kCRLF = QStringLiteral("\r\n");

// Field lists of the sixteen datasets defined at creation.
std::vector<TCampoFR> T(std::initializer_list<std::pair<const char*, int>> textos) {
    // Builds text fields only. The number beside a name is the width SetValor cuts to, not a hint
    // for the template.
    std::vector<TCampoFR> r;
    for (const auto& [nome, tamanho] : textos) r.push_back({QString::fromLatin1(nome), ftString, tamanho});
    return r;
}
// Appends at the end, so declaration order is kept. That order matters: a field's position in the
// list is also its column in every row.
void Mais(std::vector<TCampoFR>& v, std::initializer_list<TCampoFR> c) { v.insert(v.end(), c); }
TCampoFR F(const char* n) { return {QString::fromLatin1(n), ftFloat, 0}; }
TCampoFR I(const char* n) { return {QString::fromLatin1(n), ftInteger, 0}; }
TCampoFR S(const char* n, int t) { return {QString::fromLatin1(n), ftString, t}; }

// Widths follow the texts written later: Id takes the 44 digits of the access key, DEmi has 19
// places for a date with time (dd/MM/yyyy HH:mm:ss), and DSaiEnt has 10 for a date alone.
std::vector<TCampoFR> CamposIdentificacao() {
    std::vector<TCampoFR> v = T({{"Id", 44}});
    Mais(v, {F("Versao")});
    for (auto c : T({{"Chave", 60}, {"cUF", 2}, {"cNF", 9}, {"NatOp", 60}, {"IndPag", 1}, {"Mod_", 2}, {"Serie", 3},
                     {"NNF", 11}, {"DEmi", 19}, {"DSaiEnt", 10}, {"TpNF", 1}, {"CMunFG", 7}, {"TpImp", 1},
                     {"TpEmis", 1}, {"CDV", 1}, {"TpAmb", 1}, {"FinNFe", 1}, {"ProcEmi", 1}, {"VerProc", 6},
                     {"HoraSaida", 10}, {"MensagemFiscal", 200}, {"URL", 1000}, {"xPed", 20}}))
        v.push_back(c);
    return v;
}

std::vector<TCampoFR> CamposEmitente() {
    return T({{"CNPJ", 18}, {"XNome", 60}, {"XFant", 60}, {"XLgr", 60}, {"Nro", 60}, {"XCpl", 60}, {"XBairro", 60},
              {"CMun", 7}, {"XMun", 60}, {"UF", 2}, {"CEP", 9}, {"CPais", 4}, {"XPais", 60}, {"Fone", 17}, {"IE", 15},
              {"IM", 15}, {"IEST", 15}, {"CRT", 1}, {"DESCR_CST", 30}, {"DADOS_ENDERECO", 1000}});
}

std::vector<TCampoFR> CamposDestinatario() {
    return T({{"CNPJCPF", 20}, {"XNome", 60}, {"XLgr", 60}, {"Nro", 60}, {"XCpl", 60}, {"XBairro", 60}, {"CMun", 7},
              {"XMun", 60}, {"UF", 2}, {"CEP", 9}, {"CPais", 4}, {"XPais", 60}, {"Fone", 17}, {"IE", 18},
              {"Consumidor", 400}});
}

// Mixes raw numbers and ready text. QCom, VUnCom, QTrib and vUnTrib are floats a template can
// format or sum, while the money columns are text already formatted by the loader. Quantidade and
// ValorUnitario are wide because they may hold the commercial and the taxable figure together.
std::vector<TCampoFR> CamposDadosProdutos() {
    std::vector<TCampoFR> v = T({{"CProd", 60}, {"cEAN", 60}, {"XProd", 120}, {"infAdProd", 1000}, {"NCM", 9},
                                 {"EXTIPI", 8}, {"genero", 8}, {"CFOP", 4}, {"UCom", 6}});
    Mais(v, {F("QCom"), F("VUnCom"), S("VProd", 18), S("cEANTrib", 60), S("UTrib", 6), F("QTrib"), F("vUnTrib")});
    for (auto c : T({{"vFrete", 18}, {"vOutro", 18}, {"vSeg", 18}, {"vDesc", 18}, {"ORIGEM", 1}, {"CST", 3},
                     {"vBC", 18}, {"pICMS", 18}, {"vICMS", 18}, {"vIPI", 18}, {"vIPIDevol", 18}, {"pIPI", 18},
                     {"VTotTrib", 18}, {"ChaveNFe", 50}, {"vISSQN", 18}, {"vBcISSQN", 18}, {"vBcST", 18},
                     {"pMVAST", 18}, {"pICMSST", 18}, {"vICMSST", 18}, {"DescricaoProduto", 10000}, {"Unidade", 14},
                     {"Quantidade", 50}, {"ValorUnitario", 50}, {"ValorLiquido", 18}, {"ValorAcrescimos", 18},
                     {"ValorDescontos", 18}, {"xPed", 15}, {"nItemPed", 6}}))
        v.push_back(c);
    return v;
}

// One row of settings and status texts for the whole print. The logo is a blob, and the protocol
// number and its date have fields of their own beside the joined text in Contingencia_Valor.
std::vector<TCampoFR> CamposParametros() {
    std::vector<TCampoFR> v = T({{"poscanhoto", 1}, {"ResumoCanhoto", 200}, {"Mensagem0", 60}, {"Imagem", 256},
                                 {"Sistema", 300}, {"Usuario", 60}, {"Site", 60}, {"Email", 60}, {"Desconto", 60},
                                 {"TotalLiquido", 60}, {"ChaveAcesso_Descricao", 90}, {"Contingencia_ID", 36},
                                 {"Contingencia_Descricao", 60}, {"Contingencia_Valor", 60}});
    Mais(v, {I("LinhasPorPagina"), S("LogoExpandido", 1), S("DESCR_CST", 30), S("ConsultaAutenticidade", 300),
             S("sDisplayFormat", 25), I("iFormato"), I("Casas_qCom"), I("Casas_vUnCom"), S("Mask_qCom", 30),
             S("Mask_vUnCom", 30), {QStringLiteral("LogoCarregado"), ftBlob, 0},
             {QStringLiteral("QrCodeCarregado"), ftGraphic, 1000}, S("QrCodeLateral", 1), S("ImprimeEm1Linha", 1),
             S("ImprimeEmDuasLinhas", 1), S("DescricaoViaEstabelec", 30), I("QtdeItens"),
             S("ExpandirDadosAdicionaisAuto", 1), I("ImprimeDescAcrescItem"), S("nProt", 30),
             {QStringLiteral("dhRecbto"), ftDateTime, 0}, S("poscanhotolayout", 1),
             {QStringLiteral("ExibeICMSDesoneradoComoDesconto"), ftBoolean, 0}});
    return v;
}

// Totals stay floats, unlike the item columns, which are text. Names must match the ones
// CarregaDadosCalculoImposto writes, since SetValor throws on an unknown field.
std::vector<TCampoFR> CamposCalculoImposto() {
    std::vector<TCampoFR> v;
    for (const char* n : {"VBC", "VICMS", "VBCST", "VST", "VProd", "VFrete", "VSeg", "VDesc", "vICMSDeson", "VII", "VIPI",
                          "VPIS", "VCOFINS", "VOutro", "VNF", "VTotTrib", "VTribPerc"})
        v.push_back(F(n));
    v.push_back(S("VTribFonte", 100));
    for (const char* n : {"vTotPago", "vTroco", "ValorApagar", "VFCP", "VFCPST", "VFCPSTRet", "VIPIDevol"}) v.push_back(F(n));
    return v;
}

// Shared by the pickup and the delivery dataset, which differ in name and source only.
std::vector<TCampoFR> CamposLocal() {
    return T({{"CNPJ", 18}, {"XLgr", 60}, {"Nro", 60}, {"XCpl", 60}, {"XBairro", 60}, {"CMun", 7}, {"XMun", 60}, {"UF", 2},
              {"XNome", 60}, {"CEP", 9}, {"CPais", 4}, {"XPais", 60}, {"Fone", 17}, {"IE", 15}});
}

// Modelo, Serie, Numero and MesAno are cut out of the access key by the loader. The justification,
// the conditions of use and the correction are blobs, so SetValor does not shorten them.
std::vector<TCampoFR> CamposEventos() {
    std::vector<TCampoFR> v = T({{"DescricaoTipoEvento", 150}, {"Modelo", 2}, {"Serie", 3}, {"Numero", 9}, {"MesAno", 5},
                                 {"Barras", 44}, {"ChaveAcesso", 60}});
    Mais(v, {I("cOrgao"), S("tpAmb", 100), {QStringLiteral("dhEvento"), ftDateTime, 0}, S("TipoEvento", 6),
             S("DescEvento", 100), I("nSeqEvento"), S("versaoEvento", 10), I("cStat"), S("xMotivo", 100),
             S("nProt", 20), {QStringLiteral("dhRegEvento"), ftDateTime, 0}, {QStringLiteral("xJust"), ftBlob, 0},
             {QStringLiteral("xCondUso"), ftBlob, 0}, {QStringLiteral("xCorrecao"), ftBlob, 0}});
    return v;
}

// The number range, series and year are integers, while the state is two letters that the loader
// derives from the numeric code.
std::vector<TCampoFR> CamposInutilizacao() {
    std::vector<TCampoFR> v = T({{"ID", 44}, {"CNPJ", 20}, {"nProt", 20}});
    Mais(v, {I("Modelo"), I("Serie"), I("Ano"), I("nNFIni"), I("nNFFin"), S("xJust", 50), S("versao", 20), S("TpAmb", 32),
             S("verAplic", 20), I("cStat"), S("xMotivo", 50), S("cUF", 2), {QStringLiteral("dhRecbto"), ftDateTime, 0}});
    return v;
}

// Drops everything but digits, for example the "NFe" prefix that stands before the key in the
// note's ID.
QString Digitos(const QString& s) { return ZOReCampos::SomenteDigitos(s); }

// Leaves the fixed-point Currency type at the last moment. Sums are done in Currency first and
// converted afterwards, so no binary rounding builds up between the terms.
double D(const Currency& c) { return c.ToDouble(); }
QString BR(const Currency& c) { return TZOReNFeFRClass::FormatarBR(c.ToDouble()); }
QString Dec(int n) { return QString::number(n); }
// An unset date gives an empty text, here and in DataHoraBR, so callers need no check of their
// own.
QString DataBR(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString DataHoraBR(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(); }
// Treats three forms of "no date" alike: an invalid value, the exact Unix epoch and a year before
// 1900, which covers the Delphi zero date at the end of 1899.
bool Zero(const QDateTime& d) { return !d.isValid() || d.toMSecsSinceEpoch() == 0 || d.date().year() < 1900; }

// Tests from the highest version down, with a small tolerance because the version is a double and
// 3.1 has no exact binary form. So 3.1 gives ve310, 3.0 gives ve300 and 2.0 falls through to
// ve200.
TpcnVersaoDF VersaoDF(double v) {
    if (v >= 4.0 - 1e-9) return ve400;
    if (v >= 3.1 - 1e-9) return ve310;
    if (v >= 3.0 - 1e-9) return ve300;
    return ve200;
}

// The address fields issuer and recipient share, formatted and normalised.
void Endereco(TDataSetFR& t, const TEnderecoCampos& e) {
    // The dataset must be in edit and own these eleven fields, or SetValor throws. The city is
    // normalised while street and district keep their spelling. The issuer loader calls this
    // before it joins the address line, since it reads these formatted values back.
    t.SetValor(QStringLiteral("XLgr"), e.xLgr);
    t.SetValor(QStringLiteral("Nro"), e.nro);
    t.SetValor(QStringLiteral("XCpl"), e.xCpl);
    t.SetValor(QStringLiteral("XBairro"), e.xBairro);
    t.SetValor(QStringLiteral("CMun"), Dec(e.cMun));
    t.SetValor(QStringLiteral("XMun"), TZOReNFeFRClass::NormalizaNomeMunicipio(e.xMun));
    t.SetValor(QStringLiteral("UF"), e.UF);
    t.SetValor(QStringLiteral("CEP"), TZOReNFeFRClass::FormatarCEP(e.CEP));
    t.SetValor(QStringLiteral("CPais"), Dec(e.cPais));
    t.SetValor(QStringLiteral("XPais"), e.xPais);
    t.SetValor(QStringLiteral("Fone"), TZOReNFeFRClass::FormatarFone(e.fone));
}

// Picks the protocol caption. The "NFE CANCELADA" message asks TZOReNFe::CstatCancelada instead,
// so a change to the cancelling codes concerns both places.
bool Cancelamento(int cStat) { return cStat == 101 || cStat == 151 || cStat == 155; }
// Used twice in CarregaDadosParametros, for the watermark message and for the protocol caption,
// which keeps the two in agreement.
bool Denegacao(int cStat) { return cStat == 110 || cStat == 301 || cStat == 302 || cStat == 303; }

}  // namespace

// ---- TDataSetFR ---------------------------------------------------------------------------

const TCampoFR* TDataSetFR::Campo(const QString& ANome) const {
    // Returns null for an unknown name. The pointer leads into the dataset's own field list, so it
    // must not be kept across a change of the field definitions.
    const int i = Indice(ANome);
    return i < 0 ? nullptr : &FCampos[size_t(i)];
}

// Ignores case, so "vBC" and "VBC" name the same field, and the first match wins. The result also
// indexes the row lists, and -1 means unknown.
int TDataSetFR::Indice(const QString& ACampo) const {
    for (size_t i = 0; i < FCampos.size(); ++i)
        if (FCampos[i].Nome.compare(ACampo, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// Opens the dataset empty. The field definitions stay, but posted rows and a row still in edit are
// dropped.
void TDataSetFR::CreateDataSet() {
    FLinhas.clear();
    FEditando.clear();
    FEditandoLinha = false;
    FAtivo = true;
}

// Drops the rows just as CreateDataSet does and differs in leaving the dataset inactive, which
// Append answers by opening it again.
void TDataSetFR::Close() {
    FLinhas.clear();
    FEditando.clear();
    FEditandoLinha = false;
    FAtivo = false;
}

// Starts a row. A row still in edit is posted first, not lost, and a closed dataset is opened.
void TDataSetFR::Append() {
    if (!FAtivo) CreateDataSet();
    if (FEditandoLinha) Post();
    // One null value for each field, so a field the loader leaves out reads as null and SetValor
    // can write by position.
    FEditando = QVariantList(qsizetype(FCampos.size()));
    FEditandoLinha = true;
}

// Without a row in edit this does nothing, so a second Post adds no duplicate.
void TDataSetFR::Post() {
    if (!FEditandoLinha) return;
    FLinhas.append(FEditando);
    FEditando.clear();
    FEditandoLinha = false;
}

// Throws away the row in edit and keeps the posted ones. CarregaDadosFatura relies on this to drop
// a row it finds pointless after filling it.
void TDataSetFR::Cancel() {
    FEditando.clear();
    FEditandoLinha = false;
}

// Converts to the declared type before storing, so a column holds one type whatever the caller
// passes. A misspelt field and a write outside Append and Post both throw instead of losing the
// value silently.
void TDataSetFR::SetValor(const QString& ACampo, const QVariant& AValor) {
    const int i = Indice(ACampo);
    if (i < 0) throw Exception(QStringLiteral("%1: campo %2 não encontrado").arg(FUserName, ACampo));
    if (!FEditandoLinha) throw Exception(QStringLiteral("%1: não está em edição").arg(FUserName));
    const TCampoFR& c = FCampos[size_t(i)];
    QVariant v = AValor;
    switch (c.Tipo) {
    case ftString: {
        QString s = AValor.toString();
        // Width 0 means no limit. With a limit the tail is cut without notice: a name of 70
        // characters in a field of 60 keeps the first 60.
        if (c.Tamanho > 0 && s.size() > c.Tamanho) s.truncate(c.Tamanho);
        v = s;
        break;
    }
    // Text that is no number becomes 0 here and in the integer case, without an error.
    case ftFloat: v = AValor.toDouble(); break;
    case ftInteger: v = AValor.toInt(); break;
    case ftBoolean: v = AValor.toBool(); break;
    // An unset date is stored as null, so a template sees an empty field instead of a date in 1899
    // or 1970.
    case ftDateTime: v = (AValor.isNull() || Zero(AValor.toDateTime())) ? QVariant() : QVariant(AValor.toDateTime()); break;
    // Byte arrays go in untouched, which pictures need. Other values are stored as UTF-8 text,
    // which Tabela decodes again.
    case ftBlob:
    case ftGraphic: v = AValor.metaType().id() == QMetaType::QByteArray ? AValor : QVariant(AValor.toString().toUtf8()); break;
    }
    FEditando[i] = v;
}

// The row in edit takes precedence over the last posted row, so a loader can build on a value it
// has just written. Unknown field or no rows gives null.
QVariant TDataSetFR::Valor(const QString& ACampo) const {
    const int i = Indice(ACampo);
    if (i < 0) return {};
    if (FEditandoLinha) return FEditando.value(i);
    return FLinhas.isEmpty() ? QVariant() : FLinhas.last().value(i);
}

// Sees posted rows only, counted from 0. An unknown field or a row out of range gives null, not an
// exception.
QVariant TDataSetFR::Valor(int ALinha, const QString& ACampo) const {
    const int i = Indice(ACampo);
    if (i < 0 || ALinha < 0 || ALinha >= FLinhas.size()) return {};
    return FLinhas[ALinha].value(i);
}

// Works on a copy of the posted rows, so the text conversion below does not touch the dataset, and
// a row still in edit is left out. QrCodeCarregado needs no exception by name because its type is
// ftGraphic, not ftBlob.
Relatorio::TTabela TDataSetFR::Tabela() const {
    Relatorio::TTabela t;
    for (const TCampoFR& c : FCampos) t.Campos << c.Nome;
    t.Linhas = FLinhas;
    // Blob texts reach the templates as text; pictures stay bytes.
    for (size_t i = 0; i < FCampos.size(); ++i)
        if (FCampos[i].Tipo == ftBlob && FCampos[i].Nome != u"LogoCarregado")
            for (QVariantList& l : t.Linhas)
                if (l[qsizetype(i)].metaType().id() == QMetaType::QByteArray)
                    l[qsizetype(i)] = QString::fromUtf8(l[qsizetype(i)].toByteArray());
    return t;
}

// ---- creation ------------------------------------------------------------------------------

TZOReNFeFRClass::TZOReNFeFRClass(TZOReNFeDANFEFR* AOwner) : FDANFEClassOwner(AOwner) {
    // The loaders read the owner's settings at load time through this pointer, so an owner is
    // required and must outlive this object.
    if (!AOwner) throw EZOReNFeException(QStringLiteral("AOwner deve ser do tipo TZOReDFeDANFeReport"));
    FfrxReport = std::make_unique<Relatorio::TRelatorio>();
    FfrxPDFExport.Subject = QStringLiteral("Exportando DANFE para PDF");
    FfrxPDFExport.ShowProgress = false;
    FfrxPDFExport.Transparency = false;
    // The three switches are copied here once. A later change to IncorporarBackgroundPdf,
    // IncorporarFontesPdf or OtimizaImpressaoPdf does not reach the export object through this
    // code.
    FfrxPDFExport.Background = IncorporarBackgroundPdf;
    FfrxPDFExport.EmbeddedFonts = IncorporarFontesPdf;
    FfrxPDFExport.PrintOptimized = OtimizaImpressaoPdf;
    // Pairs a dataset name with the function that lists its fields. Eventos and Inutilizacao carry
    // a null function: they are created without fields, and their loaders define them.
    const std::pair<const char*, std::vector<TCampoFR> (*)()> definicoes[] = {
        {"Identificacao", &CamposIdentificacao},
        {"Emitente", &CamposEmitente},
        {"Destinatario", &CamposDestinatario},
        {"DadosProdutos", &CamposDadosProdutos},
        {"Parametros", &CamposParametros},
        {"Duplicatas", [] { return std::vector<TCampoFR>{S("NDup", 60), S("DVenc", 10), F("VDup"), S("ChaveNFe", 50)}; }},
        {"CalculoImposto", &CamposCalculoImposto},
        {"Transportador", [] {
             return T({{"ModFrete", 20}, {"CNPJCPF", 18}, {"XNome", 60}, {"IE", 15}, {"XEnder", 60}, {"XMun", 60}, {"UF", 2}});
         }},
        {"Veiculo", [] { return T({{"PLACA", 8}, {"UF", 2}, {"RNTC", 20}}); }},
        {"Volumes", [] {
             // Weights and the volume count are numeric so that a template can total them, while
             // the volume's own number is text.
             return std::vector<TCampoFR>{F("QVol"), S("Esp", 60), S("Marca", 60), S("NVol", 60), F("PesoL"), F("PesoB")};
         }},
        {"Eventos", nullptr},
        {"ISSQN", [] { return std::vector<TCampoFR>{F("vSERV"), F("vBC"), F("vISS"), F("vDescIncond"), F("vISSRet")}; }},
        {"Fatura", [] {
             return std::vector<TCampoFR>{I("iForma"), S("Pagamento", 20), S("nFat", 60), F("vOrig"), F("vDesc"), F("vLiq")};
         }},
        {"LocalRetirada", &CamposLocal},
        {"LocalEntrega", &CamposLocal},
        {"InformacoesAdicionais", [] { return std::vector<TCampoFR>{S("OBS", 6900), I("LinhasOBS"), S("MensagemSEFAZ", 200)}; }},
        {"Pagamento", [] {
             return std::vector<TCampoFR>{S("tPag", 50), F("vPag"), F("vTroco"), S("CNPJ", 50), S("tBand", 50), S("cAut", 20)};
         }},
        {"Inutilizacao", nullptr},
    };
    for (const auto& [nome, campos] : definicoes) {
        auto ds = std::make_unique<TDataSetFR>(QString::fromLatin1(nome));
        // Must come before rows are written, since Append sizes a row by the field list. The null
        // test skips the two datasets that get their fields later.
        if (campos) ds->DefinirCampos(campos());
        ds->CreateDataSet();
        // FDataSets owns the datasets. Everything else, FEnabledDataSets included, holds plain
        // pointers into it.
        FDataSets.push_back(std::move(ds));
    }
}

// Defined here, where the report type is complete, as a unique_ptr member needs to delete its
// object.
TZOReNFeFRClass::~TZOReNFeFRClass() = default;

// The name must match in case, unlike field names. Unknown names give null, and the returned
// dataset stays owned by this object.
TDataSetFR* TZOReNFeFRClass::DataSet(const QString& AUserName) {
    for (auto& d : FDataSets)
        if (d->UserName() == AUserName) return d.get();
    return nullptr;
}

// Rebuilds the list from empty, so repeated calls add no duplicates.
void TZOReNFeFRClass::SetDataSetsToFrxReport() {
    FEnabledDataSets.clear();
    for (const char* n : {"Identificacao", "Emitente", "Destinatario", "DadosProdutos", "CalculoImposto", "Transportador",
                          "Veiculo", "Volumes", "Eventos", "ISSQN", "Fatura", "LocalRetirada", "LocalEntrega",
                          "InformacoesAdicionais", "Pagamento", "Parametros", "Duplicatas", "Inutilizacao"}) {
        // The result is used at once without a null test, so a name in this list must also stand
        // in the constructor's table. Rename a dataset in both places.
        TDataSetFR* d = DataSet(QString::fromLatin1(n));
        d->Enabled = true;
        FEnabledDataSets.push_back(d);
    }
}

// ---- formats --------------------------------------------------------------------------------

QString TZOReNFeFRClass::FormatarBR(double AValor, int ACasas) {
    // Builds the mask from the number of places: 2 gives ",0.00" and 3 gives ",0.000". Zero or
    // less gives plain "0", without the grouping comma.
    return FormatarComMascara(AValor, ACasas <= 0 ? QStringLiteral("0") : QStringLiteral(",0.") + QString(ACasas, QLatin1Char('0')));
}

QString TZOReNFeFRClass::FormatarCNPJouCPF(const QString& ADoc, bool AForcarCNPJ) {
    // Keeps ASCII letters as well as digits, so a CNPJ containing letters survives and existing
    // punctuation does not get in the way of the length tests.
    QString s;
    for (const QChar c : ADoc)
        if (c.isLetterOrNumber() && c.unicode() < 128) s += c;
    // Eleven characters make a CPF: 12345678901 becomes 123.456.789-01. The forced form skips this
    // branch, so an eleven-character value is then padded as a CNPJ.
    if (!AForcarCNPJ && s.size() == 11) {
        const QString d = Digitos(s).rightJustified(11, QLatin1Char('0'));
        return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    }
    // The forced form pads on the left to fourteen places: "123" becomes 00.000.000/0001-23, and
    // an empty document becomes 00.000.000/0000-00.
    if (AForcarCNPJ || s.size() == 14) {
        const QString d = s.rightJustified(14, QLatin1Char('0')).right(14);
        return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    }
    // Neither eleven nor fourteen characters: the text goes back exactly as it came, own
    // punctuation included, so an empty document stays empty.
    return ADoc;
}

// The postal code arrives as an integer and has lost its leading zeros. 1310100 has seven digits,
// is filled on the left to 01310100 and printed as 01310-100.
QString TZOReNFeFRClass::FormatarCEP(int ACEP) {
    QString d = QString::number(ACEP);
    if (d.size() < 5) d = d.rightJustified(5, QLatin1Char('0'));
    // Five digits are taken as a code without its suffix and filled on the right: 13010 becomes
    // 13010-000. Six or seven digits have lost leading zeros and are filled on the left. The order
    // matters, as the second rule would turn 13010 into 00013-010. A code of 0 prints as
    // 00000-000.
    if (d.size() == 5) d = d.leftJustified(8, QLatin1Char('0'));
    else if (d.size() < 8) d = d.rightJustified(8, QLatin1Char('0'));
    return d.left(5) + u'-' + d.mid(5);
}

QString TZOReNFeFRClass::FormatarFone(const QString& AFone) {
    const QString todos = Digitos(AFone);
    // Remembered before the zeros are stripped, because it later tells a 0800 type number from an
    // area code with an eight-digit number.
    const bool comZero = todos.startsWith(u'0');
    QString d = todos;
    while (d.startsWith(u'0')) d.remove(0, 1);
    // No digits, or zeros alone, gives an empty text instead of a mask full of zeros.
    if (d.isEmpty()) return QString();
    // With more than twelve digits the first two are kept as the country code and zeros right
    // after them are dropped: 55011987654321 becomes 5511987654321 and prints as
    // +55(11)98765-4321.
    if (d.size() > 12) {
        QString resto = d.mid(2);
        while (resto.startsWith(u'0')) resto.remove(0, 1);
        d = d.left(2) + resto;
    }
    QString mascara;
    switch (d.size()) {
    case 9: mascara = QStringLiteral("*****-****"); break;
    case 10:
        // For 08001234567 the stripped digits are 8001234567. The leading zero was there and "00"
        // follows the 8, so the mask with eleven places is used, and its spare place takes the
        // zero back: 0800-123-4567.
        mascara = (comZero && d.mid(1, 2) == u"00") ? QStringLiteral("****-***-****") : QStringLiteral("(**)****-****");
        break;
    case 11: mascara = QStringLiteral("(**)*****-****"); break;
    case 12: mascara = QStringLiteral("+**(**)****-****"); break;
    // Eight digits or fewer use the short mask, so 1234567 prints as 0123-4567. The longest mask
    // has thirteen places, and digits beyond that are dropped from the left, because filling runs
    // from the right.
    default: mascara = d.size() > 12 ? QStringLiteral("+**(**)*****-****") : QStringLiteral("****-****"); break;
    }
    // Digits laid from the right; the asterisks left over take "0".
    qsizetype j = d.size() - 1;
    for (qsizetype i = mascara.size() - 1; i >= 0; --i) {
        if (mascara[i] != u'*') continue;
        mascara[i] = j >= 0 ? d[j--] : QLatin1Char('0');
    }
    return mascara;
}

// Gives upper-case names without accents: "São João d'Oeste" becomes "SAO JOAO D'OESTE". Space,
// apostrophe, hyphen, digits and letters stay, and other ASCII characters vanish, so "Sta. Rita"
// becomes "STA RITA".
QString TZOReNFeFRClass::NormalizaNomeMunicipio(const QString& ATexto) {
    QString r;
    for (const QChar ch : ATexto) {
        const char16_t c = ch.unicode();
        // The accent ranges have to stand before the test for codes above 127, which turns
        // whatever is left into a space. Behind it, "ã" would become a blank instead of "A".
        if (c == u'Y' || c == u'Ý' || c == u'ý' || c == u'ÿ') r += u'Y';
        else if ((c >= u'À' && c <= u'Å') || (c >= u'à' && c <= u'å')) r += u'A';
        else if (c == u'Ç' || c == u'ç') r += u'C';
        else if ((c >= u'È' && c <= u'Ë') || (c >= u'è' && c <= u'ë')) r += u'E';
        else if ((c >= u'Ì' && c <= u'Ï') || (c >= u'ì' && c <= u'ï')) r += u'I';
        else if (c == u'Ñ' || c == u'ñ') r += u'N';
        else if ((c >= u'Ò' && c <= u'Ö') || (c >= u'ò' && c <= u'ö')) r += u'O';
        else if ((c >= u'Ù' && c <= u'Ü') || (c >= u'ù' && c <= u'ü')) r += u'U';
        else if (c > 127) r += u' ';
        else if (c == u' ' || c == u'\'' || c == u'-' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
                 (c >= u'A' && c <= u'Z'))
            r += QChar(c).toUpper();
    }
    return r;
}

// ---- loaders --------------------------------------------------------------------------------

void TZOReNFeFRClass::CarregaDadosNFe() {
    // The later loaders use NFe without a test, so this check protects the whole sequence.
    // Identification must stay before the recipient, which reads the model from that row.
    if (!NFe) throw EZOReNFeException(QStringLiteral("NFe não assinalada"));
    CarregaDadosParametros();
    CarregaDadosIdentificacao();
    CarregaDadosEmitente();
    CarregaDadosDestinatario();
    CarregaDadosProdutos();
    CarregaDadosCalculoImposto();
    CarregaDadosTransportador();
    CarregaDadosVeiculo();
    CarregaDadosVolumes();
    CarregaDadosDuplicatas();
    CarregaDadosISSQN();
    CarregaDadosLocalRetirada();
    CarregaDadosLocalEntrega();
    CarregaDadosFatura();
    CarregaDadosPagamento();
    CarregaDadosInformacoesAdicionais();
}

void TZOReNFeFRClass::AdicionaMensagem(const QString& AMensagem) {
    // Needs the parameter row in edit: the text so far is read back, extended and stored again.
    // "SEM VALOR FISCAL" followed by "NFE CANCELADA" gives two lines, 31 characters with the
    // break. The field width applies to the joined text.
    TDataSetFR& p = Parametros();
    QString m = p.Texto(QStringLiteral("Mensagem0"));
    if (!m.isEmpty()) m += kCRLF;
    m += AMensagem;
    p.SetValor(QStringLiteral("Mensagem0"), m.trimmed());
}

void TZOReNFeFRClass::CarregaDadosParametros() {
    // Fills one row and also works without a note, which the voiding print needs. In that case the
    // block on status and protocol is skipped and the settings below are still written.
    TZOReNFeDANFEFR& o = DANFEClassOwner();
    TDataSetFR& p = Parametros();
    p.Close();
    p.CreateDataSet();
    p.Append();
    // Default text for the authenticity box. The contingency branch below empties it again, so it
    // has to be set before the switch.
    p.SetValor(QStringLiteral("ConsultaAutenticidade"),
               QStringLiteral("Consulta de autenticidade no portal nacional da NF-e") + kCR +
                   QStringLiteral("www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora"));
    // A note without an ID is treated like no note: no status messages, no protocol and no item
    // count.
    if (NFe && !NFe->infNFe.ID.isEmpty()) {
        const TNFe& n = *NFe;
        const TProcNFe& prot = n.procNFe;
        // The owner's own stub text wins. Otherwise the stub is composed from issue date,
        // recipient and total.
        if (o.ExibeResumoCanhoto)
            p.SetValor(QStringLiteral("ResumoCanhoto"),
                       !o.TextoResumoCanhoto.isEmpty()
                           ? o.TextoResumoCanhoto
                           : QStringLiteral("Emissão: ") + DataBR(n.Ide.dEmi) + QStringLiteral("  Dest/Reme: ") +
                                 n.Dest.xNome + QStringLiteral("  Valor Total: ") + BR(n.Total.ICMSTot.vNF));
        // The tests are independent and their order is the order of the lines, so a cancelled note
        // from the test environment shows both messages.
        if (n.Ide.tpAmb == taHomologacao) AdicionaMensagem(QStringLiteral("SEM VALOR FISCAL"));
        if (TZOReNFe::CstatCancelada(prot.cStat) || o.Cancelada) AdicionaMensagem(QStringLiteral("NFE CANCELADA"));
        if (Denegacao(prot.cStat)) AdicionaMensagem(QStringLiteral("NFe DENEGADA pelo Fisco"));
        // A protocol from either source, the owner's setting or the note's answer, is enough to
        // suppress this message.
        if (o.Protocolo.isEmpty() && prot.nProt.isEmpty()) AdicionaMensagem(QStringLiteral("Sem Autorização de Uso da SEFAZ"));
        if (n.Ide.tpImp == tiSimplificado) AdicionaMensagem(QStringLiteral("EMISSÃO NORMAL"));

        // Joins number and receipt time for display. When the time is unset, the number stands
        // alone.
        auto protocolo = [&prot] {
            return prot.nProt + u' ' + (Zero(prot.dhRecbto) ? QString() : DataHoraBR(prot.dhRecbto));
        };
        // Writes number and time a second time into separate, typed fields, beside the joined text
        // in Contingencia_Valor.
        auto protocoloDosCampos = [&] {
            p.SetValor(QStringLiteral("nProt"), prot.nProt);
            p.SetValor(QStringLiteral("dhRecbto"), prot.dhRecbto);
        };
        // The emission type decides what the box for the second key or protocol shows.
        switch (n.Ide.tpEmis) {
        case teContingencia:
        case teFSDA: {
            // These two forms show a further key derived from the note, raw in Contingencia_ID and
            // formatted in Contingencia_Valor. Here the box does not show a protocol.
            const QString chave = TZOReNFe::GerarChaveContingencia(n);
            p.SetValor(QStringLiteral("ChaveAcesso_Descricao"), QStringLiteral("CHAVE DE ACESSO"));
            p.SetValor(QStringLiteral("Contingencia_ID"), chave);
            p.SetValor(QStringLiteral("Contingencia_Descricao"), QStringLiteral("DADOS DA NF-E"));
            p.SetValor(QStringLiteral("Contingencia_Valor"), FormatarChaveAcesso(chave));
            p.SetValor(QStringLiteral("ConsultaAutenticidade"), QString());
            break;
        }
        case teDPEC:
            // An authorisation already received takes the place of the DPEC registration number,
            // which comes from the owner's Protocolo and stays null if that is empty.
            if (!prot.nProt.isEmpty()) {
                p.SetValor(QStringLiteral("Contingencia_Descricao"), QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
                p.SetValor(QStringLiteral("Contingencia_Valor"), protocolo());
            } else {
                p.SetValor(QStringLiteral("Contingencia_Descricao"), QStringLiteral("NÚMERO DE REGISTRO DPEC"));
                if (!o.Protocolo.isEmpty()) p.SetValor(QStringLiteral("Contingencia_Valor"), o.Protocolo);
            }
            break;
        case teOffLine:
            // No caption is set here, so Contingencia_Descricao remains null for this emission
            // type.
            p.SetValor(QStringLiteral("Contingencia_Valor"), protocolo());
            protocoloDosCampos();
            break;
        default:
            p.SetValor(QStringLiteral("ChaveAcesso_Descricao"), QStringLiteral("CHAVE DE ACESSO"));
            p.SetValor(QStringLiteral("Contingencia_ID"), QString());
            // Cancellation is tested before denial, and the owner's Cancelada flag counts even
            // when the note's own status says nothing of it.
            if (o.Cancelada || Cancelamento(prot.cStat))
                p.SetValor(QStringLiteral("Contingencia_Descricao"), QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"));
            else if (Denegacao(prot.cStat))
                p.SetValor(QStringLiteral("Contingencia_Descricao"), QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO"));
            else
                p.SetValor(QStringLiteral("Contingencia_Descricao"), QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
            // The owner's Protocolo overrides the protocol in the note. Without either, the box
            // says that the note has no authorisation.
            if (o.Protocolo.isEmpty()) {
                if (prot.nProt.isEmpty())
                    p.SetValor(QStringLiteral("Contingencia_Valor"), QStringLiteral("NFe sem Autorização de Uso da SEFAZ"));
                else {
                    p.SetValor(QStringLiteral("Contingencia_Valor"), protocolo());
                    protocoloDosCampos();
                }
            } else {
                p.SetValor(QStringLiteral("Contingencia_Valor"), o.Protocolo);
                // Expects "number - dd/MM/yyyy HH:mm:ss". The date uses slashes, so the first
                // hyphen is the separator: the part before it is the number and the rest is read
                // as the time.
                const qsizetype traco = o.Protocolo.indexOf(u'-');
                if (traco >= 0) {
                    p.SetValor(QStringLiteral("nProt"), o.Protocolo.left(traco).trimmed());
                    const QDateTime dh =
                        QDateTime::fromString(o.Protocolo.mid(traco + 1).trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                    // A time in another format is stored as null. The number is still kept, and
                    // Contingencia_Valor already holds the full text.
                    p.SetValor(QStringLiteral("dhRecbto"), dh.isValid() ? QVariant(dh) : QVariant());
                } else {
                    p.SetValor(QStringLiteral("nProt"), o.Protocolo.trimmed());
                    p.SetValor(QStringLiteral("dhRecbto"), QVariant());
                }
            }
            break;
        }
        p.SetValor(QStringLiteral("QtdeItens"), n.Det.Count());
    }
    // The owner's watermark text comes after the status messages, or stands alone when there are
    // none. This also runs without a note.
    QString m = p.Texto(QStringLiteral("Mensagem0"));
    if (!m.isEmpty()) m += QStringLiteral("\n\r");
    p.SetValor(QStringLiteral("Mensagem0"), m + o.MarcaDaguaMSG);
    // Enum positions are passed as their ordinal numbers, so reordering either enum changes what
    // templates receive.
    p.SetValor(QStringLiteral("poscanhoto"), QString::number(int(o.PosCanhoto)));
    p.SetValor(QStringLiteral("poscanhotolayout"), QString::number(int(o.PosCanhotoLayout)));
    p.SetValor(QStringLiteral("Sistema"),
               o.Sistema().isEmpty() ? QStringLiteral("ZUNFO - Sistema de gestão para restaurantes") : o.Sistema());
    // The dash belongs to the user name, so an empty user leaves no loose dash behind the system
    // name.
    p.SetValor(QStringLiteral("Usuario"), o.Usuario().isEmpty() ? QString() : QStringLiteral(" - ") + o.Usuario());
    p.SetValor(QStringLiteral("Site"), o.Site());
    p.SetValor(QStringLiteral("Email"), o.Email());
    p.SetValor(QStringLiteral("Desconto"), o.ImprimeDescPorPercentual ? QStringLiteral("%") : QStringLiteral("VALOR"));
    p.SetValor(QStringLiteral("TotalLiquido"), o.ImprimeTotalLiquido() ? QStringLiteral("LÍQUIDO") : QStringLiteral("TOTAL"));
    p.SetValor(QStringLiteral("LinhasPorPagina"), 0);
    p.SetValor(QStringLiteral("LogoExpandido"), o.ExpandeLogoMarca() ? QStringLiteral("1") : QStringLiteral("0"));
    p.SetValor(QStringLiteral("sDisplayFormat"), QStringLiteral(",0.%.*d"));
    // Hands the decimal format, places and masks to the template, which needs them for the raw
    // quantities and unit prices in the product rows.
    p.SetValor(QStringLiteral("iFormato"), int(o.CasasDecimais().Formato()));
    p.SetValor(QStringLiteral("Casas_qCom"), o.CasasDecimais().qCom());
    p.SetValor(QStringLiteral("Casas_vUnCom"), o.CasasDecimais().vUnCom());
    p.SetValor(QStringLiteral("Mask_qCom"), o.CasasDecimais().MaskqCom());
    p.SetValor(QStringLiteral("Mask_vUnCom"), o.CasasDecimais().MaskvUnCom());
    p.SetValor(QStringLiteral("ExpandirDadosAdicionaisAuto"), o.ExpandirDadosAdicionaisAuto ? QStringLiteral("S") : QStringLiteral("N"));
    p.SetValor(QStringLiteral("ImprimeDescAcrescItem"), int(o.ImprimeDescAcrescItem));
    p.SetValor(QStringLiteral("ExibeICMSDesoneradoComoDesconto"), o.ExibeICMSDesoneradoComoDesconto());
    // The logo setting holds either a path or the picture itself. Latin-1 turns one character into
    // one byte, so bytes carried in the text come out unchanged. Without a logo both fields stay
    // null.
    if (!o.Logo().isEmpty()) {
        p.SetValor(QStringLiteral("Imagem"), o.Logo());
        QFile f(o.Logo());
        // A logo that names no file is the picture's own bytes.
        if (QFileInfo(o.Logo()).isFile() && f.open(QIODevice::ReadOnly)) p.SetValor(QStringLiteral("LogoCarregado"), f.readAll());
        else p.SetValor(QStringLiteral("LogoCarregado"), o.Logo().toLatin1());
    }
    // Must stay last. AdicionaMensagem and the read-backs above need the row in edit, and SetValor
    // throws once it is posted.
    p.Post();
}

void TZOReNFeFRClass::CarregaDadosIdentificacao() {
    TZOReNFeDANFEFR& o = DANFEClassOwner();
    const TNFe& n = *NFe;
    TDataSetFR& t = Identificacao();
    t.Close();
    t.CreateDataSet();
    t.Append();
    // Stored twice: Id is bare digits, while Chave is the formatted key for reading.
    t.SetValor(QStringLiteral("Id"), Digitos(n.infNFe.ID));
    t.SetValor(QStringLiteral("Versao"), n.infNFe.Versao);
    t.SetValor(QStringLiteral("Chave"), FormatarChaveAcesso(n.infNFe.ID));
    t.SetValor(QStringLiteral("cUF"), Dec(n.Ide.cUF));
    t.SetValor(QStringLiteral("cNF"), Dec(n.Ide.cNF));
    t.SetValor(QStringLiteral("NatOp"), n.Ide.natOp);
    t.SetValor(QStringLiteral("IndPag"), IndicadorPagamentoToStr(n.Ide.indPag));
    t.SetValor(QStringLiteral("Mod_"), Dec(n.Ide.modelo));
    t.SetValor(QStringLiteral("Serie"), Dec(n.Ide.serie));
    t.SetValor(QStringLiteral("NNF"), o.FormatarNumeroDocumento ? FormatarNumeroDocumentoFiscal(Dec(n.Ide.nNF)) : Dec(n.Ide.nNF));
    // Model 65, the consumer receipt, shows date and time of issue. Other models show the date
    // alone.
    t.SetValor(QStringLiteral("DEmi"), n.Ide.modelo == 65 ? DataHoraBR(n.Ide.dEmi) : DataBR(n.Ide.dEmi));
    t.SetValor(QStringLiteral("DSaiEnt"), Zero(n.Ide.dSaiEnt) ? QString() : DataBR(n.Ide.dSaiEnt));
    t.SetValor(QStringLiteral("TpNF"), TipoNFeToStr(n.Ide.tpNF));
    t.SetValor(QStringLiteral("CMunFG"), Dec(n.Ide.cMunFG));
    t.SetValor(QStringLiteral("TpImp"), TipoImpressaoToStr(n.Ide.tpImp));
    t.SetValor(QStringLiteral("TpEmis"), TipoEmissaoToStr(n.Ide.tpEmis));
    t.SetValor(QStringLiteral("CDV"), Dec(n.Ide.cDV));
    t.SetValor(QStringLiteral("TpAmb"), TipoAmbienteToStr(n.Ide.tpAmb));
    t.SetValor(QStringLiteral("FinNFe"), FinalidadeNFeToStr(n.Ide.finNFe));
    t.SetValor(QStringLiteral("ProcEmi"), ProcessoEmissaoToStr(n.Ide.procEmi));
    t.SetValor(QStringLiteral("VerProc"), n.Ide.verProc);
    // In layout 2.0 the exit time is a field of its own. In the others it is the time part of the
    // exit date. The tolerance guards the comparison of doubles.
    const QDateTime saida = std::abs(n.infNFe.Versao - 2.0) < 1e-9 ? n.Ide.hSaiEnt : n.Ide.dSaiEnt;
    // Midnight counts as "no time given", because a date without a time carries 00:00. The field
    // is then empty instead of showing 00:00:00.
    t.SetValor(QStringLiteral("HoraSaida"),
               (Zero(saida) || saida.time() == QTime(0, 0)) ? QString() : saida.time().toString(QStringLiteral("HH:mm:ss")));
    if (n.Ide.modelo == 65) {
        // The two messages can appear together. The test-environment text begins with two breaks
        // to stand apart from the first, and trimmed() removes them when it stands alone.
        QString m;
        if (n.Ide.tpEmis != teNormal && n.procNFe.nProt.isEmpty())
            m = QStringLiteral("EMITIDA EM CONTINGÊNCIA") + kCRLF + QStringLiteral("Pendente de autorização");
        if (n.Ide.tpAmb == taHomologacao)
            m += kCRLF + kCRLF + QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
        t.SetValor(QStringLiteral("MensagemFiscal"), m.trimmed());
        // The address stored in the note comes first. The component is asked only when that is
        // empty and the owner has one, otherwise URL stays empty.
        QString url = n.infNFeSupl.urlChave;
        if (url.isEmpty() && o.ZOReNFe()) url = o.ZOReNFe()->GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao);
        t.SetValor(QStringLiteral("URL"), url);
    } else {
        // The purchase order number is filled for models other than 65, and the message and URL
        // fields stay null there.
        t.SetValor(QStringLiteral("xPed"), n.compra.xPed);
    }
    t.Post();
}

void TZOReNFeFRClass::CarregaDadosEmitente() {
    TZOReNFeDANFEFR& o = DANFEClassOwner();
    const TNFe& n = *NFe;
    const TenderEmit& e = n.Emit.EnderEmit;
    TDataSetFR& t = Emitente();
    t.Close();
    t.CreateDataSet();
    t.Append();
    t.SetValor(QStringLiteral("CNPJ"), FormatarCNPJouCPF(n.Emit.CNPJCPF));
    t.SetValor(QStringLiteral("XNome"), o.ManterNomeImpresso(n.Emit.xNome, n.Emit.xFant));
    t.SetValor(QStringLiteral("XFant"), n.Emit.xFant);
    // Has to run before the address text is joined below, which reads these fields back from the
    // row.
    Endereco(t, e);
    t.SetValor(QStringLiteral("IE"), n.Emit.IE);
    t.SetValor(QStringLiteral("IM"), n.Emit.IM);
    t.SetValor(QStringLiteral("IEST"), n.Emit.IEST);
    t.SetValor(QStringLiteral("CRT"), CRTToStr(n.Emit.CRT));
    // Decides the column heading of the item table: issuers in these two regimes use CSOSN codes
    // beside CST.
    const bool simples = n.Emit.CRT == crtSimplesNacional || n.Emit.CRT == crtMEI;
    t.SetValor(QStringLiteral("DESCR_CST"), simples ? QStringLiteral("CSOSN / CST") : QStringLiteral("CST"));
    // Reads the stored value, so the joined address uses the formatted and shortened texts, not
    // the raw ones of the note.
    auto c = [&t](const char* campo) { return t.Texto(QString::fromLatin1(campo)).trimmed(); };
    // Gives for example "Rua A, 10, Sala 2 - Centro - SAO PAULO - SP - CEP: 01310-100" and the
    // phone on the next line. The complement, site and e-mail appear only when filled.
    QString end = c("XLgr") + QStringLiteral(", ") + c("Nro");
    if (!c("XCpl").isEmpty()) end += QStringLiteral(", ") + c("XCpl");
    end += QStringLiteral(" - ") + c("XBairro") + QStringLiteral(" - ") + c("XMun") + QStringLiteral(" - ") + c("UF") +
           QStringLiteral(" - CEP: ") + c("CEP") + kCR + QStringLiteral(" Fone: ") + c("Fone");
    if (!o.Site().trimmed().isEmpty()) end += kCR + o.Site().trimmed();
    if (!o.Email().trimmed().isEmpty()) end += kCR + o.Email().trimmed();
    t.SetValor(QStringLiteral("DADOS_ENDERECO"), end);
    t.Post();
}

void TZOReNFeFRClass::CarregaDadosDestinatario() {
    const TNFe& n = *NFe;
    const TEnderDest& e = n.Dest.EnderDest;
    TDataSetFR& t = Destinatario();
    t.Close();
    t.CreateDataSet();
    t.Append();
    // A foreign identification takes precedence and is shown as it stands, without a CPF or CNPJ
    // mask.
    t.SetValor(QStringLiteral("CNPJCPF"), !n.Dest.idEstrangeiro.isEmpty() ? n.Dest.idEstrangeiro : FormatarCNPJouCPF(n.Dest.CNPJCPF));
    t.SetValor(QStringLiteral("XNome"), n.Dest.xNome);
    Endereco(t, e);
    t.SetValor(QStringLiteral("IE"), n.Dest.IE);
    // Reads the model from the identification dataset, so that loader must have run for the same
    // note. For other models Consumidor stays null.
    if (Identificacao().Texto(QStringLiteral("Mod_")) == u"65") {
        auto c = [&t](const char* campo) { return t.Texto(QString::fromLatin1(campo)).trimmed(); };
        QString s;
        // Three cases: foreigner, no document, or CPF and CNPJ told apart by the length of eleven.
        // A CPF gives "CONSUMIDOR CPF: 123.456.789-01 " followed by the name.
        if (!n.Dest.idEstrangeiro.isEmpty()) s = QStringLiteral("ESTRANGEIRO: ") + c("CNPJCPF") + u' ' + c("XNome");
        else if (n.Dest.CNPJCPF.trimmed().isEmpty()) s = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
        else
            s = (n.Dest.CNPJCPF.size() == 11 ? QStringLiteral("CONSUMIDOR CPF: ") : QStringLiteral("CONSUMIDOR CNPJ: ")) +
                c("CNPJCPF") + u' ' + c("XNome");
        // The address lines depend on street, complement and city separately, so a partial address
        // prints without empty lines.
        if (!c("XLgr").isEmpty()) s += kCR + c("XLgr") + QStringLiteral(", ") + c("Nro");
        if (!c("XCpl").isEmpty()) s += kCR + c("XCpl");
        if (!c("XMun").isEmpty()) s += kCR + c("XBairro") + QStringLiteral(" - ") + c("XMun") + u'/' + c("UF");
        t.SetValor(QStringLiteral("Consumidor"), s);
    }
    t.Post();
}

void TZOReNFeFRClass::CarregaDadosProdutos() {
    TZOReNFeDANFEFR& o = DANFEClassOwner();
    const TNFe& n = *NFe;
    if (!Parametros().Active()) CarregaDadosParametros();
    TDataSetFR& t = DadosProdutos();
    t.Close();
    t.CreateDataSet();
    // Marker the owner uses for a line break inside texts. Product names get a real carriage
    // return in its place.
    const QString quebra = o.CaractereQuebraDeLinha();
    for (int i = 0; i < n.Det.Count(); ++i) {
        const TDetCollectionItem& det = n.Det[i];
        const TProd& p = det.Prod;
        const TICMS& icms = det.Imposto.ICMS;
        t.Append();
        // What is shown as the code is the owner's choice between barcode and internal code. The
        // other Manter calls below likewise apply the owner's print settings to the raw values.
        t.SetValor(QStringLiteral("CProd"), o.ManterCodigo(p.cEAN, p.cProd));
        t.SetValor(QStringLiteral("cEAN"), p.cEAN);
        t.SetValor(QStringLiteral("XProd"), QString(p.xProd).replace(quebra, kCR));
        t.SetValor(QStringLiteral("infAdProd"), o.ManterinfAdProd(n, i));
        t.SetValor(QStringLiteral("NCM"), p.NCM);
        t.SetValor(QStringLiteral("EXTIPI"), p.EXTIPI);
        t.SetValor(QStringLiteral("genero"), QString());
        t.SetValor(QStringLiteral("CFOP"), p.CFOP);
        t.SetValor(QStringLiteral("UCom"), p.uCom);
        // Raw quantity and price for templates that calculate. The formatted texts chosen by
        // ImprimeValor go to Quantidade and ValorUnitario further down.
        t.SetValor(QStringLiteral("QCom"), D(p.qCom));
        t.SetValor(QStringLiteral("VUnCom"), p.vUnCom);
        t.SetValor(QStringLiteral("VProd"), o.ManterVprod(D(p.vProd), D(p.vDesc)));
        t.SetValor(QStringLiteral("cEANTrib"), p.cEANTrib);
        t.SetValor(QStringLiteral("UTrib"), p.uTrib);
        t.SetValor(QStringLiteral("QTrib"), D(p.qTrib));
        t.SetValor(QStringLiteral("vUnTrib"), p.vUnTrib);
        t.SetValor(QStringLiteral("vFrete"), BR(p.vFrete));
        t.SetValor(QStringLiteral("vOutro"), BR(p.vOutro));
        t.SetValor(QStringLiteral("vSeg"), BR(p.vSeg));
        t.SetValor(QStringLiteral("vDesc"), FormatarBR(o.ManterVDesc(p.vDesc, p.vUnCom, D(p.qCom))));
        t.SetValor(QStringLiteral("ORIGEM"), OrigemMercadoriaToStr(icms.orig));
        // The owner picks between CSOSN and CST from the issuer's tax regime, matching the heading
        // set in CarregaDadosEmitente.
        t.SetValor(QStringLiteral("CST"), o.ManterCst(n.Emit.CRT, icms.CSOSN, icms.CST));
        t.SetValor(QStringLiteral("vBC"), BR(icms.vBC));
        t.SetValor(QStringLiteral("pICMS"), BR(icms.pICMS));
        t.SetValor(QStringLiteral("vICMS"), BR(icms.vICMS));
        t.SetValor(QStringLiteral("vIPI"), BR(det.Imposto.IPI.vIPI));
        t.SetValor(QStringLiteral("vIPIDevol"), BR(det.vIPIDevol));
        t.SetValor(QStringLiteral("pIPI"), BR(det.Imposto.IPI.pIPI));
        t.SetValor(QStringLiteral("VTotTrib"), o.ManterdvTotTrib(D(det.Imposto.vTotTrib)));
        t.SetValor(QStringLiteral("ChaveNFe"), n.infNFe.ID);
        t.SetValor(QStringLiteral("vISSQN"), BR(det.Imposto.ISSQN.vISSQN));
        t.SetValor(QStringLiteral("vBcISSQN"), BR(det.Imposto.ISSQN.vBC));
        t.SetValor(QStringLiteral("vBcST"), BR(icms.vBCST));
        t.SetValor(QStringLiteral("pMVAST"), BR(icms.pMVAST));
        t.SetValor(QStringLiteral("pICMSST"), BR(icms.pICMSST));
        t.SetValor(QStringLiteral("vICMSST"), BR(icms.vICMSST));
        t.SetValor(QStringLiteral("DescricaoProduto"), o.ManterXProd(n, i));
        // Shared by two cases of the switch: commercial values alone, and both kinds when the
        // units are the same.
        auto comercial = [&] {
            t.SetValor(QStringLiteral("Unidade"), p.uCom);
            t.SetValor(QStringLiteral("Quantidade"), o.FormatarQuantidade(D(p.qCom), true));
            t.SetValor(QStringLiteral("ValorUnitario"), o.FormatarValorUnitario(p.vUnCom));
        };
        switch (o.ImprimeValor) {
        case iuComercial: comercial(); break;
        case iuTributavel:
            t.SetValor(QStringLiteral("Unidade"), p.uTrib);
            t.SetValor(QStringLiteral("Quantidade"), o.FormatarQuantidade(D(p.qTrib), true));
            t.SetValor(QStringLiteral("ValorUnitario"), o.FormatarValorUnitario(p.vUnTrib));
            break;
        case iuComercialETributavel:
            // Both values are shown only if the units differ. A product sold by CX and taxed by UN
            // shows two figures, while UN and UN would repeat the same one and falls back to the
            // commercial values.
            if (p.uCom != p.uTrib) {
                t.SetValor(QStringLiteral("Unidade"), o.ManterUnidades(p.uCom, p.uTrib));
                t.SetValor(QStringLiteral("Quantidade"), o.ManterQuantidades(D(p.qCom), D(p.qTrib)));
                t.SetValor(QStringLiteral("ValorUnitario"), o.ManterValoresUnitarios(p.vUnCom, p.vUnTrib));
            } else {
                comercial();
            }
            break;
        }
        t.SetValor(QStringLiteral("ValorLiquido"), FormatarBR(o.CalcularValorLiquidoItem(n, i)));
        // Added in Currency before the conversion: 1.00 other costs, 5.50 freight and 0.25
        // insurance give 6.75.
        t.SetValor(QStringLiteral("ValorAcrescimos"), FormatarBR(D(p.vOutro + p.vFrete + p.vSeg)));
        t.SetValor(QStringLiteral("ValorDescontos"), FormatarBR(o.CalcularValorDescontoItem(n, i)));
        t.SetValor(QStringLiteral("xPed"), p.xPed);
        t.SetValor(QStringLiteral("nItemPed"), p.nItemPed);
        t.Post();
    }
}

void TZOReNFeFRClass::CarregaDadosCalculoImposto() {
    TZOReNFeDANFEFR& o = DANFEClassOwner();
    const TNFe& n = *NFe;
    const TICMSTot& c = n.Total.ICMSTot;
    TDataSetFR& t = CalculoImposto();
    t.Close();
    t.CreateDataSet();
    t.Append();
    // The names go straight to SetValor, so an entry added here needs its field in
    // CamposCalculoImposto, or loading throws.
    const std::pair<const char*, Currency> totais[] = {
        {"VBC", c.vBC},   {"VICMS", c.vICMS}, {"VBCST", c.vBCST},     {"VST", c.vST},         {"VProd", c.vProd},
        {"VFrete", c.vFrete}, {"VSeg", c.vSeg}, {"VDesc", c.vDesc},   {"vICMSDeson", c.vICMSDeson}, {"VII", c.vII},
        {"VIPI", c.vIPI}, {"VPIS", c.vPIS},   {"VCOFINS", c.vCOFINS}, {"VOutro", c.vOutro},   {"VNF", c.vNF},
        {"VFCP", c.vFCP}, {"VFCPST", c.vFCPST}, {"VFCPSTRet", c.vFCPSTRet}, {"VIPIDevol", c.vIPIDevol}};
    for (const auto& [campo, valor] : totais) t.SetValor(QString::fromLatin1(campo), D(valor));
    // Outside model 65 the tax total is given only under the normal setting. Otherwise the field
    // stays null, which differs from a total of zero.
    if (o.ImprimeTributos() == trbNormal || n.Ide.modelo == 65) t.SetValor(QStringLiteral("VTotTrib"), D(c.vTotTrib));
    t.SetValor(QStringLiteral("VTribPerc"), o.ManterVTribPerc(D(c.vTotTrib), D(c.vProd), D(c.vNF)));
    if (!o.FonteTributos.isEmpty()) t.SetValor(QStringLiteral("VTribFonte"), QStringLiteral("(Fonte: ") + o.FonteTributos + u')');
    // The amount paid is derived, not summed from the payments: a note of 90.00 with 10.00 change
    // gives 100.00.
    t.SetValor(QStringLiteral("vTotPago"), D(c.vNF + n.pag.vTroco));
    t.SetValor(QStringLiteral("vTroco"), D(n.pag.vTroco));
    t.SetValor(QStringLiteral("ValorApagar"), D(c.vNF));
    t.Post();
}

void TZOReNFeFRClass::CarregaDadosTransportador() {
    const TNFe& n = *NFe;
    const TTransporta& r = n.Transp.Transporta;
    TDataSetFR& t = Transportador();
    t.Close();
    t.CreateDataSet();
    t.Append();
    // The description of the freight mode depends on the layout version, hence the conversion of
    // the version number to its enum.
    t.SetValor(QStringLiteral("ModFrete"), ModalidadeFreteToDescricao(n.Transp.modFrete, VersaoDF(n.infNFe.Versao)));
    t.SetValor(QStringLiteral("CNPJCPF"), FormatarCNPJouCPF(r.CNPJCPF));
    t.SetValor(QStringLiteral("XNome"), r.xNome);
    t.SetValor(QStringLiteral("IE"), r.IE);
    t.SetValor(QStringLiteral("XEnder"), r.xEnder);
    t.SetValor(QStringLiteral("XMun"), NormalizaNomeMunicipio(r.xMun));
    t.SetValor(QStringLiteral("UF"), r.UF);
    t.Post();
}

void TZOReNFeFRClass::CarregaDadosVeiculo() {
    // Writes one row even when the note names no vehicle, with empty texts, as the carrier loader
    // does.
    const TveicTransp& v = NFe->Transp.veicTransp;
    TDataSetFR& t = Veiculo();
    t.Close();
    t.CreateDataSet();
    t.Append();
    t.SetValor(QStringLiteral("PLACA"), v.placa);
    t.SetValor(QStringLiteral("UF"), v.UF);
    t.SetValor(QStringLiteral("RNTC"), v.RNTC);
    t.Post();
}

void TZOReNFeFRClass::CarregaDadosVolumes() {
    // One row per volume. A note without volumes leaves the dataset open and empty.
    TDataSetFR& t = Volumes();
    t.Close();
    t.CreateDataSet();
    for (int i = 0; i < NFe->Transp.Vol.Count(); ++i) {
        const TVolCollectionItem& v = NFe->Transp.Vol[i];
        t.Append();
        t.SetValor(QStringLiteral("QVol"), v.qVol);
        t.SetValor(QStringLiteral("Esp"), v.esp);
        t.SetValor(QStringLiteral("Marca"), v.marca);
        t.SetValor(QStringLiteral("NVol"), v.nVol);
        t.SetValor(QStringLiteral("PesoL"), D(v.pesoL));
        t.SetValor(QStringLiteral("PesoB"), D(v.pesoB));
        t.Post();
    }
}

void TZOReNFeFRClass::CarregaDadosDuplicatas() {
    TDataSetFR& t = Duplicatas();
    t.Close();
    t.CreateDataSet();
    // Stands after the dataset is reopened, so switching the field off also clears the instalments
    // of the note printed before.
    if (!DANFEClassOwner().ExibeCampoDuplicata) return;
    for (int i = 0; i < NFe->Cobr.Dup.Count(); ++i) {
        const TDupCollectionItem& d = NFe->Cobr.Dup[i];
        t.Append();
        t.SetValor(QStringLiteral("NDup"), d.nDup);
        // The due date is text, so an unset date shows as empty.
        t.SetValor(QStringLiteral("DVenc"), DataBR(d.dVenc));
        t.SetValor(QStringLiteral("VDup"), D(d.vDup));
        t.SetValor(QStringLiteral("ChaveNFe"), NFe->infNFe.ID);
        t.Post();
    }
}

void TZOReNFeFRClass::CarregaDadosISSQN() {
    // One row in every case, with zeros for a note without services.
    const TISSQNtot& s = NFe->Total.ISSQNtot;
    TDataSetFR& t = ISSQN();
    t.Close();
    t.CreateDataSet();
    t.Append();
    t.SetValor(QStringLiteral("vSERV"), D(s.vServ));
    t.SetValor(QStringLiteral("vBC"), D(s.vBC));
    t.SetValor(QStringLiteral("vISS"), D(s.vISS));
    t.SetValor(QStringLiteral("vDescIncond"), D(s.vDescIncond));
    t.SetValor(QStringLiteral("vISSRet"), D(s.vISSRet));
    t.Post();
}

namespace {
void CarregaLocal(TDataSetFR& t, const TLocalCampos& l) {
    t.Close();
    t.CreateDataSet();
    // The street decides whether there is a separate location. Without it the dataset stays open
    // with no rows, so a template can tell "none" from a row of blanks.
    if (l.xLgr.isEmpty()) return;
    t.Append();
    t.SetValor(QStringLiteral("CNPJ"), TZOReNFeFRClass::FormatarCNPJouCPF(l.CNPJCPF));
    t.SetValor(QStringLiteral("XLgr"), l.xLgr);
    t.SetValor(QStringLiteral("Nro"), l.nro);
    t.SetValor(QStringLiteral("XCpl"), l.xCpl);
    t.SetValor(QStringLiteral("XBairro"), l.xBairro);
    t.SetValor(QStringLiteral("CMun"), Dec(l.cMun));
    t.SetValor(QStringLiteral("XMun"), TZOReNFeFRClass::NormalizaNomeMunicipio(l.xMun));
    t.SetValor(QStringLiteral("UF"), l.UF);
    t.SetValor(QStringLiteral("XNome"), l.xNome);
    t.SetValor(QStringLiteral("CEP"), TZOReNFeFRClass::FormatarCEP(l.CEP));
    t.SetValor(QStringLiteral("XPais"), l.xPais);
    t.SetValor(QStringLiteral("Fone"), TZOReNFeFRClass::FormatarFone(l.fone));
    t.SetValor(QStringLiteral("IE"), l.IE);
    t.Post();
}
}  // namespace

void TZOReNFeFRClass::CarregaDadosLocalRetirada() { CarregaLocal(LocalRetirada(), NFe->Retirada); }
void TZOReNFeFRClass::CarregaDadosLocalEntrega() { CarregaLocal(LocalEntrega(), NFe->Entrega); }

void TZOReNFeFRClass::CarregaDadosFatura() {
    TDataSetFR& t = Fatura();
    t.Close();
    t.CreateDataSet();
    // Returns after the reset, so a disabled invoice box has no rows instead of old ones.
    if (!DANFEClassOwner().ExibeCampoFatura) return;
    const TNFe& n = *NFe;
    t.Append();
    t.SetValor(QStringLiteral("iForma"), int(n.Ide.indPag));
    // From layout 4.0 on the heading is fixed. Earlier layouts take it from the payment indicator
    // of the note.
    if (n.infNFe.Versao >= 4.0 - 1e-9) t.SetValor(QStringLiteral("Pagamento"), QStringLiteral("DADOS DA FATURA"));
    else if (n.Ide.indPag == ipVista) t.SetValor(QStringLiteral("Pagamento"), QStringLiteral("PAGAMENTO À VISTA"));
    else if (n.Ide.indPag == ipPrazo) t.SetValor(QStringLiteral("Pagamento"), QStringLiteral("PAGAMENTO A PRAZO"));
    else if (n.Ide.indPag == ipOutras) t.SetValor(QStringLiteral("Pagamento"), QStringLiteral("OUTROS"));
    const TFat& f = n.Cobr.Fat;
    // Amounts are set only with an invoice number and are otherwise null, not zero.
    if (!f.nFat.isEmpty()) {
        t.SetValor(QStringLiteral("nFat"), f.nFat);
        t.SetValor(QStringLiteral("vOrig"), D(f.vOrig));
        t.SetValor(QStringLiteral("vDesc"), D(f.vDesc));
        t.SetValor(QStringLiteral("vLiq"), D(f.vLiq));
    }
    // Decides whether the row is worth keeping. Without an invoice number, layout 3.10 with cash
    // payment still posts, because the heading itself is information. Layout 4.0, or "OUTROS", has
    // nothing left to say and the row is dropped.
    if (f.nFat.isEmpty() && (n.infNFe.Versao >= 4.0 - 1e-9 || n.Ide.indPag == ipOutras)) t.Cancel();
    else t.Post();
}

void TZOReNFeFRClass::CarregaDadosPagamento() {
    TDataSetFR& t = Pagamento();
    t.Close();
    t.CreateDataSet();
    // The rows exist only for the boxed form of payment display. Other settings leave the dataset
    // open and empty.
    if (DANFEClassOwner().ExibeCampoDePagamento != eipQuadro) return;
    const TpagCollection& pag = NFe->pag;
    for (int i = 0; i < pag.Count(); ++i) {
        const TpagCollectionItem& p = pag[i];
        t.Append();
        t.SetValor(QStringLiteral("tPag"), FormaPagamentoToDescricao(p.tPag, p.xPag));
        t.SetValor(QStringLiteral("vPag"), D(p.vPag));
        // Uses the forced form, so the value is padded to fourteen places and is never read as a
        // CPF.
        t.SetValor(QStringLiteral("CNPJ"), FormatarCNPJouCPF(p.CNPJ, true));
        t.SetValor(QStringLiteral("tBand"), BandeiraCartaoToDescricao(p.tBand));
        t.SetValor(QStringLiteral("cAut"), p.cAut);
        t.Post();
    }
    // Change is added as one more row, with its amount in vPag. A template that totals vPag
    // therefore includes it.
    if (pag.vTroco > Currency()) {
        t.Append();
        t.SetValor(QStringLiteral("tPag"), QStringLiteral("Troco R$"));
        t.SetValor(QStringLiteral("vPag"), D(pag.vTroco));
        t.Post();
    }
}

void TZOReNFeFRClass::CarregaDadosInformacoesAdicionais() {
    TZOReNFeDANFEFR& o = DANFEClassOwner();
    const TNFe& n = *NFe;
    TDataSetFR& t = InformacoesAdicionais();
    t.Close();
    t.CreateDataSet();
    t.Append();
    QString cabecalho;
    // For the two SVC contingency types the notes open with the reason and time of entry, in bold
    // tags. The three texts are inserted in one pass, so a percent sign and digit inside the
    // justification is not taken as a placeholder.
    if (n.Ide.tpEmis == teSVCAN || n.Ide.tpEmis == teSVCRS)
        cabecalho = QStringLiteral("<b>CONTINGÊNCIA %1 Entrada em contingência em: %2 com justificativa: %3.</b>")
                        .arg(n.Ide.tpEmis == teSVCAN ? QStringLiteral("SVC-AN") : QStringLiteral("SVC-RS"),
                             DataHoraBR(n.Ide.dhCont), n.Ide.xJust) +
                    kCRLF;
    // The order of the terms is the order of print. The contingency header has to stay first.
    QString obs = cabecalho + o.ManterDocreferenciados(n) + o.ManterPagamentos(n) + o.ManterSuframa(n) +
                  o.ManterInfAdFisco(n) + o.ManterObsFisco(n) + o.ManterProcreferenciado(n) + o.ManterInfContr(n) +
                  o.ManterInfCompl(n) + o.ManterContingencia(n);
    if (!obs.trimmed().isEmpty()) {
        obs.replace(o.CaractereQuebraDeLinha(), kCRLF);
        // First the owner's marker becomes a line break, then the text is split at any kind of
        // break. The pair stands first in the pattern so that CRLF counts as one break, not two.
        const QStringList linhas = obs.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        QString normal;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            // A text that ends in a break yields an empty last piece, which is dropped. "A", CR,
            // "B", LF gives A and B, each ending in CRLF, with no blank line added. Empty lines in
            // the middle are kept.
            if (i == linhas.size() - 1 && linhas[i].isEmpty()) break;
            normal += linhas[i] + kCRLF;
        }
        t.SetValor(QStringLiteral("OBS"), normal);
        // A flag, not a count: 1 means there are notes to print and 0 means there are none.
        t.SetValor(QStringLiteral("LinhasOBS"), 1);
    } else {
        t.SetValor(QStringLiteral("OBS"), QString());
        t.SetValor(QStringLiteral("LinhasOBS"), 0);
    }
    t.SetValor(QStringLiteral("MensagemSEFAZ"), n.procNFe.xMsg);
    t.Post();
}

void TZOReNFeFRClass::CarregaDadosEventos() {
    TDataSetFR& t = Eventos();
    t.Close();
    // The fields are set here because the constructor left this dataset without them. It is done
    // between Close and CreateDataSet, while there are no rows whose columns could shift.
    t.DefinirCampos(CamposEventos());
    t.CreateDataSet();
    if (!Evento) return;
    // The owner counts events from 1. With index 3 and two events loaded, pos is 2, which is out
    // of range, and the message names event 3 among 2. Index 0 is refused as well.
    const int pos = DANFEClassOwner().IndexImpressaoEventosIndividual() - 1;
    if (pos < 0 || pos >= Evento->Evento.Count())
        throw EZOReNFeException(QStringLiteral("Evento %1 não encontrado entre os %2 carregados")
                                    .arg(pos + 1)
                                    .arg(Evento->Evento.Count()));
    const TInfEventoCollectionItem& item = Evento->Evento[pos];
    const TInfEvento& ev = item.InfEvento;
    const TRetInfEvento& ret = item.RetInfEvento;
    const QString quebra = DANFEClassOwner().CaractereQuebraDeLinha();
    // Cut to digits first, since the positions used below count from the first digit of the key.
    const QString chave = Digitos(ev.chNFe);
    t.Append();
    t.SetValor(QStringLiteral("DescricaoTipoEvento"), TInfEvento::DescricaoTipoEvento(ev.tpEvento));
    // The access key has fixed positions: after state, year and month and the issuer's document
    // come the model (2 digits), series (3) and number (9). A shorter key gives empty texts.
    t.SetValor(QStringLiteral("Modelo"), chave.mid(20, 2));
    t.SetValor(QStringLiteral("Serie"), chave.mid(22, 3));
    t.SetValor(QStringLiteral("Numero"), chave.mid(25, 9));
    // The key holds the year before the month, so "2405" at positions 2 to 5 becomes "05/24".
    t.SetValor(QStringLiteral("MesAno"), chave.mid(4, 2) + u'/' + chave.mid(2, 2));
    t.SetValor(QStringLiteral("Barras"), chave);
    t.SetValor(QStringLiteral("ChaveAcesso"), FormatarChaveAcesso(chave));
    t.SetValor(QStringLiteral("cOrgao"), ev.cOrgao());
    t.SetValor(QStringLiteral("tpAmb"), ev.tpAmb == taProducao ? QStringLiteral("PRODUÇÃO")
                                                               : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    t.SetValor(QStringLiteral("dhEvento"), ev.dhEvento);
    t.SetValor(QStringLiteral("TipoEvento"), ev.TipoEvento());
    t.SetValor(QStringLiteral("DescEvento"), ev.detEvento.descEvento);
    t.SetValor(QStringLiteral("nSeqEvento"), ev.nSeqEvento);
    t.SetValor(QStringLiteral("versaoEvento"), ev.versaoEvento);
    t.SetValor(QStringLiteral("cStat"), ret.cStat);
    t.SetValor(QStringLiteral("xMotivo"), ret.xMotivo);
    t.SetValor(QStringLiteral("nProt"), ret.nProt);
    t.SetValor(QStringLiteral("dhRegEvento"), ret.dhRegEvento);
    // These two event types carry conditions of use. For other types xCondUso and xCorrecao stay
    // null.
    const bool carta = ev.tpEvento == teCCe;
    const bool interessado = ev.tpEvento == teAtorInteressadoNFe;
    if (carta || interessado) {
        QString cond = ev.detEvento.xCondUso();
        // Puts the first numbered condition on a line of its own. The next replacement keeps the
        // owner's marker and adds a break after it, while in xCorrecao the break takes the
        // marker's place.
        cond.replace(QStringLiteral("com: I"), QStringLiteral("com:") + kCR + QStringLiteral(" I"));
        cond.replace(quebra, quebra + kCR);
        t.SetValor(QStringLiteral("xCondUso"), cond);
        t.SetValor(QStringLiteral("xCorrecao"), QString(ev.detEvento.xCorrecao).replace(quebra, kCR));
    }
    if (interessado) {
        QString j;
        // Only the first authorised document is shown. Fewer than fourteen characters makes it a
        // CPF, and an empty one gets the CNPJ label with nothing behind it.
        const QString doc = ev.detEvento.autXML.Count() > 0 ? ev.detEvento.autXML[0].CNPJCPF : QString();
        j = (!doc.isEmpty() && doc.size() < 14 ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) + doc;
        j += QStringLiteral(" - Tipo Autorização: ") + AutorizacaoToStr(ev.detEvento.tpAutorizacao);
        t.SetValor(QStringLiteral("xJust"), j);
    } else if (ev.tpEvento == teInsucessoEntregaNFe) {
        // A failed delivery has its reason in a field of its own, and the other events use the
        // common justification.
        t.SetValor(QStringLiteral("xJust"), ev.detEvento.xJustMotivo);
    } else {
        t.SetValor(QStringLiteral("xJust"), ev.detEvento.xJust);
    }
    t.Post();
}

void TZOReNFeFRClass::CarregaDadosInutilizacao() {
    // Supplies system, user, site and logo for the page. It needs no note, but if NFe is assigned,
    // that note's status messages come along.
    CarregaDadosParametros();
    // The name with the underscore is the dataset, and the one without it is the pointer to the
    // voiding answer tested below.
    TDataSetFR& t = Inutilizacao_();
    t.Close();
    t.DefinirCampos(CamposInutilizacao());
    t.CreateDataSet();
    // Leaves the dataset with its fields defined and no row when there is no answer to print.
    if (!Inutilizacao) return;
    const TRetInutNFe& r = *Inutilizacao;
    t.Append();
    t.SetValor(QStringLiteral("ID"), Digitos(r.Id));
    // Forced as CNPJ, so a value that has lost its leading zeros is filled up again to fourteen
    // places.
    t.SetValor(QStringLiteral("CNPJ"), FormatarCNPJouCPF(r.CNPJ, true));
    t.SetValor(QStringLiteral("nProt"), r.nProt);
    t.SetValor(QStringLiteral("Modelo"), r.Modelo);
    t.SetValor(QStringLiteral("Serie"), r.Serie);
    t.SetValor(QStringLiteral("Ano"), r.ano);
    t.SetValor(QStringLiteral("nNFIni"), r.nNFIni);
    t.SetValor(QStringLiteral("nNFFin"), r.nNFFin);
    t.SetValor(QStringLiteral("xJust"), r.xJust);
    t.SetValor(QStringLiteral("versao"), r.versao);
    t.SetValor(QStringLiteral("TpAmb"), r.tpAmb == taProducao ? QStringLiteral("PRODUÇÃO")
                                                              : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    t.SetValor(QStringLiteral("verAplic"), r.verAplic);
    t.SetValor(QStringLiteral("cStat"), r.cStat);
    t.SetValor(QStringLiteral("xMotivo"), r.xMotivo);
    // The answer has the numeric state code, and the field takes the two-letter abbreviation.
    t.SetValor(QStringLiteral("cUF"), CodigoUFToSiglaUF(r.cUF));
    t.SetValor(QStringLiteral("dhRecbto"), r.dhRecbto);
    t.Post();
}

}  // namespace zunfo
