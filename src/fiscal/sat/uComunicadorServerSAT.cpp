/*
 * Collects a coupon's authorisation, cancellation or session query in fields, turns it into a JSON
 * request for TNotaFiscal::Transmitir and unpacks the answer into the caller's output arguments.
 * The add methods have to run before the transmission, because the request is built from the
 * fields at that moment and nothing checks that they were filled. Code 6000 for an authorisation
 * and 7000 for a cancellation make the transmission report true, and the coupon is then also
 * loaded into the builder's own engine. The helpers at the top treat a missing and a null answer
 * member alike, since a failure answer carries its numbers as null.
 */
#include "fiscal/sat/uComunicadorServerSAT.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uPaths.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/sat/uDmSAT.h"

#include <QFile>
#include <QRegularExpression>

namespace zunfo {
namespace {

using Json = TNotaFiscal::Json;
using Dialog::Sistema::TDialog;

// Put in the message output before a request goes out, so a caller whose call ends in an exception
// still finds a text there.
const QString kErroDesconhecido = QStringLiteral("Erro desconhecido (Erro na função)");

// The JSON library expects its strings in UTF-8, which is what toStdString gives.
std::string utf8(const QString& s) { return s.toStdString(); }
double comoNumero(const Currency& c) { return c.ToDouble(); }

// The key is left out altogether, not sent as an empty string; a text of blanks only is not empty
// and does go out.
void textoSeHouver(Json& j, const char* chave, const QString& valor) {
    if (!valor.isEmpty()) j[chave] = utf8(valor);
}
// Currency() is zero, so a discount of 0.00 or a negative one yields no key at all.
void numeroSePositivo(Json& j, const char* chave, const Currency& valor) {
    if (valor > Currency()) j[chave] = comoNumero(valor);
}

// Gives a string member without its JSON quotes and any other kind as its JSON text, so the number
// 6000 becomes "6000" and the integer helpers can parse it. A missing key, a null or an answer
// that is not an object gives an empty string.
QString texto(const Json& resposta, const char* chave) {
    if (!resposta.is_object()) return QString();
    auto it = resposta.find(chave);
    if (it == resposta.end() || it->is_null()) return QString();
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// Whole number of the answer; 0 when it holds none.
int inteiro(const Json& resposta, const char* chave) {
    // toInt fails on an empty text, so the null code of a failure answer ends as 0 and cannot be
    // taken for 6000.
    bool ok = false;
    const int v = texto(resposta, chave).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// A cancellation's or a query's answer: a number that is not one is the communicator's fault
// and raises; a failure answer (its numbers null) is not one and leaves `valor` alone.
bool inteiroEstrito(const Json& resposta, const char* chave, int& valor) {
    if (!resposta.is_object() || !resposta.contains(chave) || resposta[chave].is_null()) return false;
    const QString t = texto(resposta, chave).trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    // An empty string raises as well; only a missing or null member is let through by the test
    // above.
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(t));
    valor = v;
    return true;
}

// A cancellation's or a query's request sent and its answer's outputs: codigoRetorno stays -1
// and Mensagem holds the failure's text when the answer is a failure.
Json transmite(Enum_Operacao operacao, const Json& pedido, const QString& xml, int& numeroSessao, int& codigoRetorno,
               QString& serieSAT, QString& Chave, QString& Mensagem) {
    // The texts and the code get their failure values before the call, because Transmitir can
    // raise. numeroSessao is not among them: on a failure answer it keeps what the caller passed
    // in.
    Mensagem = kErroDesconhecido;
    codigoRetorno = -1;
    serieSAT.clear();
    Chave.clear();
    Json resposta = TNotaFiscal::Transmitir(operacao, pedido, xml);
    // The texts are unpacked before the numbers, whose conversion may raise, so message and key
    // are already with the caller by then.
    Mensagem = texto(resposta, "mensagem");
    serieSAT = texto(resposta, "serieSAT");
    Chave = texto(resposta, "Chave");
    inteiroEstrito(resposta, "numeroSessao", numeroSessao);
    inteiroEstrito(resposta, "codigoDeRetorno", codigoRetorno);
    return resposta;
}

// The key is about to become a file name, so it has to look like 44 digits; a letter, a separator
// or an empty key fails.
bool chaveValida(const QString& chave) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{44}$"));
    return re.match(chave).hasMatch();
}

// The answer's XML through a file beside the executable named by the key, as the coupon's
// reader expects a file; a key that is not 44 digits names no file and is read from the text.
template <class Documento>
void carregaPorArquivo(Documento& documento, const QString& chave, const QString& xml) {
    if (!chaveValida(chave)) {
        documento.SetXMLString(xml.toUtf8());
        return;
    }
    // A file already there under this name is overwritten, and it is removed after the load.
    const QString arquivo = Paths::InProgramFolder(chave + QStringLiteral(".xml"));
    {
        // The inner block closes the file, and so flushes its buffer, before LoadFromFile opens it
        // by name.
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(arquivo, f.errorString()));
        f.write(xml.toUtf8());
    }
    // The file is removed on both ways out; a load error travels on to the caller after that.
    try {
        documento.LoadFromFile(arquivo);
    } catch (...) {
        QFile::remove(arquivo);
        throw;
    }
    QFile::remove(arquivo);
}

}  // namespace

// ---- AutorizarCFe ------------------------------------------------------------------------------

AutorizarCFe::AutorizarCFe() : FZoreSAT(std::make_unique<TZOReSAT>()) { clear(); }
// Defined here because the header only forward-declares TZOReSAT, and unique_ptr needs the
// complete type to delete it.
AutorizarCFe::~AutorizarCFe() = default;

// Returns the fields to an empty sale in environment "H" with tax regime 1. The engine, the print
// callback and objJson are left alone.
void AutorizarCFe::clear() {
    numeroCaixa = 0;
    ambiente = QStringLiteral("H");
    infAdicCFe.clear();
    emit_CNPJ.clear();
    emit_InscMun.clear();
    emit_InscEst.clear();
    emit_RegTrib = 1;
    dest_CNPJCPF.clear();
    dest_Nome.clear();
    logradouro.clear();
    numero.clear();
    complemento.clear();
    bairro.clear();
    municipio.clear();
    estado.clear();
    descSubtotal = acrescSubtotal = vLei12741 = Currency();
    aProdutos.clear();
    aPagto.clear();
}

// Like the other add methods here that return bool, it stores what it is given and answers true,
// so the result says nothing about the values.
bool AutorizarCFe::addGeral(int numCaixa, const QString& amb, const QString& infAdic) {
    numeroCaixa = numCaixa;
    ambiente = amb;
    infAdicCFe = infAdic;
    return true;
}

bool AutorizarCFe::addDestinatario(const QString& cpfCnpj, const QString& nome) {
    dest_CNPJCPF = cpfCnpj;
    dest_Nome = nome;
    return true;
}

bool AutorizarCFe::addEmitente(const QString& cpfCnpj, const QString& inscEstadual, int regimeTrib,
                               const QString& inscMunicipal) {
    emit_CNPJ = cpfCnpj;
    emit_InscEst = inscEstadual;
    emit_RegTrib = regimeTrib;
    emit_InscMun = inscMunicipal;
    return true;
}

// The surcharge comes before the discount in the arguments; both are Currency, so a caller who
// swaps them still compiles.
bool AutorizarCFe::addTotais(Currency total, Currency lei12741, Currency acrescimo, Currency desconto) {
    totalVenda = total;
    vLei12741 = lei12741;
    acrescSubtotal = acrescimo;
    descSubtotal = desconto;
    return true;
}

bool AutorizarCFe::addProduto(const TProdutoCFeJson& produto) {
    aProdutos.push_back(produto);
    return true;
}

bool AutorizarCFe::addFormasPagto(int formaPagto, int admCartao, Currency valor) {
    // The arguments arrive as code, card administrator, amount, while the struct holds code,
    // amount, administrator; the braces put them in the struct's order.
    aPagto.push_back({formaPagto, valor, admCartao});
    return true;
}

bool AutorizarCFe::addLocalEntrega(const QString& lgr, const QString& nro, const QString& uf, const QString& mun,
                                   const QString& bai, const QString& cpl) {
    // The complement is not part of the test, since an address may have none. Blanks count as
    // missing, but the values are stored untrimmed. A call with an incomplete address also wipes
    // one given earlier.
    const bool completo = !lgr.trimmed().isEmpty() && !nro.trimmed().isEmpty() && !bai.trimmed().isEmpty() &&
                          !mun.trimmed().isEmpty() && !uf.trimmed().isEmpty();
    logradouro = completo ? lgr : QString();
    numero = completo ? nro : QString();
    estado = completo ? uf : QString();
    municipio = completo ? mun : QString();
    bairro = completo ? bai : QString();
    complemento = completo ? cpl : QString();
    return true;
}

// Json is an ordered_json, so the keys leave in the order they are assigned here. The only field
// changed is objJson, which keeps a copy of the last request.
AutorizarCFe::Json AutorizarCFe::gerarJson() {
    Json j = Json::object();
    j["NumeroCaixa"] = numeroCaixa;
    j["Ambiente"] = utf8(ambiente);
    textoSeHouver(j, "InfAdicCFe", infAdicCFe);
    textoSeHouver(j, "Dest_CNPJCPF", dest_CNPJCPF);
    textoSeHouver(j, "Dest_Nome", dest_Nome);
    j["Emit_CNPJ"] = utf8(emit_CNPJ);
    textoSeHouver(j, "Emit_InscMun", emit_InscMun);
    // CNPJ and state registration are written even when empty, unlike the municipal registration.
    j["Emit_InscEst"] = utf8(emit_InscEst);
    j["Emit_RegTrib"] = emit_RegTrib;
    textoSeHouver(j, "Logradouro", logradouro);
    textoSeHouver(j, "Numero", numero);
    textoSeHouver(j, "Complemento", complemento);
    textoSeHouver(j, "Bairro", bairro);
    textoSeHouver(j, "Municipio", municipio);
    textoSeHouver(j, "Estado", estado);
    numeroSePositivo(j, "DescSubtotal", descSubtotal);
    numeroSePositivo(j, "AcrescSubtotal", acrescSubtotal);
    numeroSePositivo(j, "vLei12741", vLei12741);
    // The sale's total goes out even at zero, unlike the optional amounts above.
    j["totCFe"] = comoNumero(totalVenda);
    Json produtos = Json::array();
    for (const TProdutoCFeJson& p : aProdutos) {
        Json o = Json::object();
        o["Prod_Codigo"] = utf8(p.codigo);
        textoSeHouver(o, "Prod_EAN", p.ean);
        o["Prod_Descricao"] = utf8(p.descricao);
        o["Prod_NCM"] = utf8(p.ncm);
        o["Prod_CFOP"] = utf8(p.cfop);
        o["Prod_Unidade"] = utf8(p.unidade);
        // Quantity and unit value are written at zero too; the tax amounts further down go only
        // when above zero.
        o["Prod_Quantidade"] = comoNumero(p.quantidade);
        o["Prod_Unitario"] = comoNumero(p.unitario);
        o["Prod_ArredTrunc"] = utf8(p.arredTrunc);
        numeroSePositivo(o, "Prod_Descto", p.descto);
        numeroSePositivo(o, "Prod_Outros", p.outros);
        numeroSePositivo(o, "Prod_Trib12741", p.vTrib12741);
        textoSeHouver(o, "Prod_InfAdic", p.infAdic);
        o["ICMS_Origem"] = utf8(p.ICMS_Origem);
        o["ICMS_CSTCSOSN"] = utf8(p.ICMS_CSTCSOSN);
        numeroSePositivo(o, "ICMS_Perc", p.ICMS_Perc);
        numeroSePositivo(o, "ICMS_Valor", p.ICMS_Valor);
        o["PIS_CST"] = utf8(p.PIS_CST);
        numeroSePositivo(o, "PIS_vBC", p.PIS_vBC);
        numeroSePositivo(o, "PIS_Perc", p.PIS_Perc);
        numeroSePositivo(o, "PIS_Valor", p.PIS_Valor);
        numeroSePositivo(o, "PIS_qBC", p.PIS_qBC);
        numeroSePositivo(o, "PIS_vAliqProd", p.PIS_vAliqProd);
        numeroSePositivo(o, "PISST_vBC", p.PISST_vBC);
        numeroSePositivo(o, "PISST_Perc", p.PISST_Perc);
        numeroSePositivo(o, "PISST_Valor", p.PISST_Valor);
        numeroSePositivo(o, "PISST_qBC", p.PISST_qBC);
        numeroSePositivo(o, "PISST_vAliqProd", p.PISST_vAliqProd);
        o["COFINS_CST"] = utf8(p.COFINS_CST);
        numeroSePositivo(o, "COFINS_vBC", p.COFINS_vBC);
        numeroSePositivo(o, "COFINS_Perc", p.COFINS_Perc);
        numeroSePositivo(o, "COFINS_Valor", p.COFINS_Valor);
        numeroSePositivo(o, "COFINS_qBC", p.COFINS_qBC);
        numeroSePositivo(o, "COFINS_vBCProd", p.COFINS_vBCProd);
        numeroSePositivo(o, "COFINS_vAliqProd", p.COFINS_vAliqProd);
        numeroSePositivo(o, "COFINSST_vBC", p.COFINSST_vBC);
        numeroSePositivo(o, "COFINSST_Perc", p.COFINSST_Perc);
        numeroSePositivo(o, "COFINSST_Valor", p.COFINSST_Valor);
        numeroSePositivo(o, "COFINSST_qBC", p.COFINSST_qBC);
        numeroSePositivo(o, "COFINSST_vAliqProd", p.COFINSST_vAliqProd);
        produtos.push_back(std::move(o));
    }
    j["SecProdutos"] = std::move(produtos);
    Json pagamentos = Json::array();
    for (const TPagamentoCFeJson& p : aPagto) {
        Json o = Json::object();
        o["formaPagto"] = p.formaPagto;
        o["valor"] = comoNumero(p.valor);
        o["admCartao"] = p.admCartao;
        pagamentos.push_back(std::move(o));
    }
    j["SecFormasPagtos"] = std::move(pagamentos);
    objJson = j;
    return j;
}

bool AutorizarCFe::transmitir1(int& numeroSessao, int& codigoRetorno, QString& xml, QDateTime& DataHoraEmissao,
                               int& numCFe, QString& serieSAT, QString& Chave, QString& Mensagem) {
    // The eight outputs start from their failure values. If Transmitir raises, codigoRetorno stays
    // -1; if it returns a failure answer, the null code is read as 0.
    Mensagem = kErroDesconhecido;
    codigoRetorno = -1;
    numeroSessao = 0;
    numCFe = 0;
    xml.clear();
    serieSAT.clear();
    Chave.clear();
    DataHoraEmissao = QDateTime();
    const Json resposta = TNotaFiscal::Transmitir(opAutorizar, gerarJson(), QString());
    numeroSessao = inteiro(resposta, "numeroSessao");
    codigoRetorno = inteiro(resposta, "codigoDeRetorno");
    Mensagem = texto(resposta, "mensagem");
    Chave = texto(resposta, "Chave");
    serieSAT = texto(resposta, "serieSAT");
    if (codigoRetorno != 6000) return false;

    const QString xmlResposta = texto(resposta, "XML");
    TCFe& cfe = FZoreSAT->CFe();
    // The load has to come before the next lines: coupon number and emission date are read from
    // the parsed coupon, not from the answer object.
    carregaPorArquivo(cfe, Chave, xmlResposta);
    xml = xmlResposta;
    numCFe = cfe.ide.nCFe;
    // The coupon keeps date and time in two fields; the date of one and the time of the other make
    // up the single output.
    DataHoraEmissao = QDateTime(cfe.ide.dEmi().date(), cfe.ide.hEmi().time());
    // Asked after the outputs are filled, so a "no" or a print error shown below still returns
    // true.
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja imprimir o Cupom Fiscal ?")) ==
        Dialog::Sistema::mrYes) {
        try {
            // The callback takes precedence; without it the SAT module prints if one has been
            // created, and with neither nothing is printed.
            if (OnImprimirExtrato) {
                OnImprimirExtrato(*FZoreSAT);
            } else if (TdmSAT::IsCriado()) {
                TdmSAT& modulo = dmSAT();
                // The module has an engine of its own, so its printer is set up and the XML loaded
                // there before printing.
                modulo.doConfiguraImpressao();
                modulo.ZOReSAT().CFe().SetXMLString(xmlResposta.toUtf8());
                modulo.ZOReSAT().ImprimirExtrato();
            }
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            // The coupon is authorised and kept; only its paper failed.
            TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não foi possível imprimir o Cupom Fiscal:\r\n") + e.message());
        }
    }
    return true;
}

// ---- CancelarCFe -------------------------------------------------------------------------------

CancelarCFe::CancelarCFe() : FZoreSAT(std::make_unique<TZOReSAT>()) { clear(); }
CancelarCFe::~CancelarCFe() = default;

void CancelarCFe::clear() {
    Ambiente = QStringLiteral("H");
    NumeroCaixa = 0;
    Emit_CNPJ.clear();
    DataHoraEmissao = Clock::Now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    ChaveAut.clear();
    Dest_CNPJCPF.clear();
}

void CancelarCFe::addGeral(int numCaixa, const QString& ambiente, const QString& xml, const QString& destCNPJCPF,
                           const QString& chaveAut, const QDateTime& dataHoraEmissao, const QString& emitCNPJ) {
    NumeroCaixa = numCaixa;
    Ambiente = ambiente;
    XML = xml;
    // An empty document does not erase one set earlier, while the other fields take whatever is
    // passed.
    if (!destCNPJCPF.isEmpty()) Dest_CNPJCPF = destCNPJCPF;
    ChaveAut = chaveAut;
    // JSON has no date type, so the moment goes as text: 5 March 2024, 14:07:09 becomes
    // "05/03/2024 14:07:09".
    DataHoraEmissao = dataHoraEmissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    Emit_CNPJ = emitCNPJ;
}

// Unlike the sale's request, no key is left out: an empty Dest_CNPJCPF travels as an empty string.
CancelarCFe::Json CancelarCFe::gerarJson() {
    Json j = Json::object();
    j["Ambiente"] = utf8(Ambiente);
    j["NumeroCaixa"] = NumeroCaixa;
    j["Emit_CNPJ"] = utf8(Emit_CNPJ);
    j["DataHoraEmissao"] = utf8(DataHoraEmissao);
    j["ChaveAut"] = utf8(ChaveAut);
    j["Dest_CNPJCPF"] = utf8(Dest_CNPJCPF);
    j["XML"] = utf8(XML);
    objJson = j;
    return j;
}

bool CancelarCFe::transmitir(int& numeroSessao, int& codigoRetorno, QString& serieSAT, QString& Chave, QString& Mensagem) {
    const Json resposta = transmite(opCancelar, gerarJson(), XML, numeroSessao, codigoRetorno, serieSAT, Chave, Mensagem);
    // A failure answer leaves the -1 set by transmite, so it ends here and the engine keeps its
    // former content.
    if (codigoRetorno != 7000) return false;

    carregaPorArquivo(FZoreSAT->CFeCanc(), Chave, texto(resposta, "XML"));
    FZoreSAT->CFe().SetXMLString(texto(resposta, "XML_Aut").toUtf8());
    const QString canc = texto(resposta, "Path_XML_Canc");
    // When the answer names a file that exists on this machine, the cancellation is loaded again
    // from it and that copy stands.
    if (!canc.isEmpty() && QFile::exists(canc)) FZoreSAT->CFeCanc().LoadFromFile(canc);
    return true;
}

// ---- ConsultarCFe ------------------------------------------------------------------------------

void ConsultarCFe::clear() {
    Ambiente = QStringLiteral("H");
    numSessao = 0;
}

void ConsultarCFe::addGeral(const QString& ambiente, int sessao) {
    Ambiente = ambiente;
    numSessao = sessao;
}

ConsultarCFe::Json ConsultarCFe::gerarJson() {
    Json j = Json::object();
    j["Ambiente"] = utf8(Ambiente);
    // The default session number 0 is sent like any other.
    j["numSessao"] = numSessao;
    objJson = j;
    return j;
}

// The outcome is in codigoRetorno, not in the return value; the answer's XML is not loaded
// anywhere.
bool ConsultarCFe::transmitir(int& numeroSessao, int& codigoRetorno, QString& serieSAT, QString& Chave, QString& Mensagem) {
    transmite(opConsultar, gerarJson(), QString(), numeroSessao, codigoRetorno, serieSAT, Chave, Mensagem);
    return true;
}

}  // namespace zunfo
