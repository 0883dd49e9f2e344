/*
 * Carries the VFP-e payment messages between their objects and the Integrador. A request object
 * hands itself to its writer, which frames the method call with inicio and fim and adds the
 * parameters between them. An answer object empties itself, keeps the raw text and picks its
 * fields out by element name. The exchange at the end ties both together: it numbers the request,
 * logs it masked, sends it and parses the last answer. Doubtful values only raise alerts in the
 * writer and never stop a request.
 */
#include "fiscal/cfe/pcnVFPe.h"

#include "fiscal/base/uZOReCampos.h"

namespace zunfo {

namespace {

// Element names are matched whatever their case, so spellings such as SerialPOS and SerialPos find
// the same element.
QString elemento(const QString& xml, const QString& tag) { return ConteudoElementoIntegrador(xml, tag, Qt::CaseInsensitive); }
QString texto(const QString& xml, const char* tag) { return elemento(xml, QString::fromLatin1(tag)).trimmed(); }
// An absent element or text that is not a number gives 0, so the caller cannot tell it from a real
// zero.
int inteiro(const QString& xml, const char* tag) { return texto(xml, tag).toInt(); }
// The decimal separator is the point whatever the system's locale: 10.50 reads as 10.5, while
// 10,50 does not convert and gives 0.
double decimal(const QString& xml, const char* tag) { return texto(xml, tag).toDouble(); }

}  // namespace

// ---- requests ----

void TEnviarPagamento::Clear() {
    // HabilitarMultiplosPagamentos, HabilitarControleAntiFraude, CodigoMoeda, EmitirCupomNFCE and
    // OrigemPagamento are not touched, so they keep their values through Clear and SetAsXMLString.
    Identificador = 0;
    ChaveAcessoValidador.clear();
    ChaveRequisicao.clear();
    Estabelecimento.clear();
    SerialPOS.clear();
    CNPJ.clear();
    IcmsBase = 0;
    ValorTotalVenda = 0;
}

// The writer lives only for this call and its alerts go with it. To read them, run a
// TEnviarPagamentoW directly; the other requests work the same way.
QString TEnviarPagamento::AsXMLString() const {
    TEnviarPagamentoW w(*this);
    w.GerarXml();
    return w.XML();
}

void TEnviarPagamento::SetAsXMLString(const QString& aXML) {
    Clear();
    Identificador = inteiro(aXML, "identificador");
    ChaveAcessoValidador = texto(aXML, "chaveAcessoValidador");
    ChaveRequisicao = texto(aXML, "chaveRequisicao");
    Estabelecimento = texto(aXML, "Estabelecimento");
    CNPJ = texto(aXML, "CNPJ");
    SerialPOS = texto(aXML, "SerialPOS");
    IcmsBase = decimal(aXML, "IcmsBase");
    ValorTotalVenda = decimal(aXML, "ValorTotalVenda");
}

QString TVerificarStatusValidador::AsXMLString() const {
    TVerificarStatusValidadorW w(*this);
    w.GerarXml();
    return w.XML();
}

QString TRespostaFiscal::AsXMLString() const {
    TRespostaFiscalW w(*this);
    w.GerarXml();
    return w.XML();
}

QString TStatusPagamento::AsXMLString() const {
    TStatusPagamentoW w(*this);
    w.GerarXml();
    return w.XML();
}

// ---- answers ----

void TRespostaPagamento::Clear() {
    IntegradorResposta.Clear();
    IDPagamento = 0;
    Mensagem.clear();
    StatusPagamento.clear();
    Retorno.clear();
    m_xml.clear();
}

// Clear comes first so that elements missing from this answer do not keep the values of the last
// one. It also empties m_xml, so aXML must not be a reference to that member.
void TRespostaPagamento::SetXML(const QString& aXML) {
    Clear();
    m_xml = aXML;
    IDPagamento = inteiro(aXML, "IDPagamento");
    Mensagem = texto(aXML, "Mensagem");
    StatusPagamento = texto(aXML, "StatusPagamento");
    Retorno = texto(aXML, "retorno");
    IntegradorResposta.LerResposta(aXML);
}

// Assigning a fresh object resets a newly added field too, as long as the class gives it a default
// value.
void TRespostaVerificarStatusValidador::Clear() { *this = TRespostaVerificarStatusValidador(); }

void TRespostaVerificarStatusValidador::SetXML(const QString& aXML) {
    Clear();
    m_xml = aXML;
    CodigoAutorizacao = texto(aXML, "CodigoAutorizacao");
    Bin = texto(aXML, "Bin");
    DonoCartao = texto(aXML, "DonoCartao");
    DataExpiracao = texto(aXML, "DataExpiracao");
    InstituicaoFinanceira = texto(aXML, "InstituicaoFinanceira");
    Parcelas = inteiro(aXML, "Parcelas");
    UltimosQuatroDigitos = inteiro(aXML, "UltimosQuatroDigitos");
    CodigoPagamento = texto(aXML, "CodigoPagamento");
    ValorPagamento = decimal(aXML, "ValorPagamento");
    IDFila = inteiro(aXML, "idFila");
    Tipo = texto(aXML, "Tipo");
    Retorno = texto(aXML, "retorno");
    IntegradorResposta.LerResposta(aXML);
}

namespace {
// A plain answer ("OK") is the result itself; an Integrador answer gives its retorno.
bool isSimples(const QString& xml) {
    // Looks for the two words anywhere in the text and in any case, not for whole elements. An
    // empty answer therefore counts as plain.
    const QString u = xml.toUpper();
    return !u.contains(QLatin1String("RETORNO")) && !u.contains(QLatin1String("INTEGRADOR"));
}
}  // namespace

void TRetornoRespostaFiscal::Clear() {
    IntegradorResposta.Clear();
    IdRespostaFiscal.clear();
    m_xml.clear();
}

void TRetornoRespostaFiscal::SetXML(const QString& aXML) {
    Clear();
    m_xml = aXML;
    if (isSimples(aXML)) {
        // The plain answer is kept as received, untrimmed, and IntegradorResposta stays cleared
        // because there is no envelope to read.
        IdRespostaFiscal = aXML;
        return;
    }
    IdRespostaFiscal = texto(aXML, "retorno");
    IntegradorResposta.LerResposta(aXML);
}

void TRespostaStatusPagamento::Clear() {
    IntegradorResposta.Clear();
    Retorno.clear();
    m_xml.clear();
}

void TRespostaStatusPagamento::SetXML(const QString& aXML) {
    Clear();
    m_xml = aXML;
    if (isSimples(aXML)) {
        Retorno = aXML;
        return;
    }
    Retorno = texto(aXML, "retorno");
    IntegradorResposta.LerResposta(aXML);
}

// ---- writers ----

QString& TVFPeWriter::ChaveValidadorEspecial() {
    // One value for the whole process, handed out by reference so that callers can set it. While
    // it is empty, TEnviarPagamentoW writes the total in the normal format.
    static QString chave;
    return chave;
}

// Has to open every GerarXml: it drops the text and alerts of the previous run, starts the method
// and leaves the parameter list open for the calls that follow.
void TVFPeWriter::inicio(int identificador, const QString& metodo, const QString& chave) {
    m_xml.clear();
    ListaDeAlertas.clear();
    TMetodo m(m_xml);
    // The method's own parameter list is turned off because the Construtor block with the access
    // key has to come before it; the list is opened by hand below.
    m.AdicionarParametros = false;
    m.GerarMetodo(identificador, QStringLiteral("VFP-e"), metodo);
    m_xml += QStringLiteral("<Construtor><Parametros>");
    TParametro(m_xml).GerarParametro(QStringLiteral("chaveAcessoValidador"), ValorComandoIntegrador(chave, false));
    m_xml += QStringLiteral("</Parametros></Construtor><Parametros>");
}

// Closes the list left open by inicio, then the method. AdicionarParametros is off here as well,
// to match the way it was opened.
void TVFPeWriter::fim() {
    m_xml += QStringLiteral("</Parametros>");
    TMetodo m(m_xml);
    m.AdicionarParametros = false;
    m.FinalizarMetodo();
}

// Adds one name and value pair without checking it; the typed helpers below all end here.
void TVFPeWriter::cru(const char* nome, const QString& v) {
    m_xml += QStringLiteral("<Parametro>") + ElementoComandoIntegrador(QStringLiteral("Nome"), QString::fromLatin1(nome)) +
             ElementoComandoIntegrador(QStringLiteral("Valor"), v, true) + QStringLiteral("</Parametro>");
}

void TVFPeWriter::texto(const char* nome, const QString& v) {
    // The checks look at the converted value, the one really sent. 99 characters pass and 100
    // raise an alert, but the parameter is written in full in both cases.
    const QString t = ValorComandoIntegrador(v, false);
    if (t.isEmpty()) ListaDeAlertas << QStringLiteral("%1: vazio").arg(QString::fromLatin1(nome));
    else if (t.size() > 99) ListaDeAlertas << QStringLiteral("%1: mais de 99 caracteres").arg(QString::fromLatin1(nome));
    cru(nome, t);
}

// No value is refused, so an unset number goes out as 0 without an alert.
void TVFPeWriter::inteiro(const char* nome, int v) { cru(nome, QString::number(v)); }

void TVFPeWriter::valor(const char* nome, double v) {
    // The tolerance absorbs binary rounding: 1.1 * 100 is not exactly 110 but passes. 10.123 gives
    // 1012.3 against 1012, so it raises an alert and goes out as 10.12.
    if (qAbs(v * 100 - qRound64(v * 100)) > 1e-6)
        ListaDeAlertas << QStringLiteral("%1: mais de 2 casas decimais").arg(QString::fromLatin1(nome));
    cru(nome, QString::number(v, 'f', 2));
}

void TVFPeWriter::logico(const char* nome, bool v) { cru(nome, v ? QStringLiteral("true") : QStringLiteral("false")); }

bool TEnviarPagamentoW::GerarXml() {
    inicio(m_p.Identificador, QStringLiteral("EnviarPagamento"), m_p.ChaveAcessoValidador);
    texto("ChaveRequisicao", m_p.ChaveRequisicao);
    texto("Estabelecimento", m_p.Estabelecimento);
    texto("SerialPos", m_p.SerialPOS);
    texto("Cnpj", m_p.CNPJ);
    valor("IcmsBase", m_p.IcmsBase);
    const QString especial = ChaveValidadorEspecial();
    // For the special key the total has a decimal comma, no padding to two places and no check of
    // its decimals: 1234.5 goes out as 1234,5 instead of 1234.50. The test for an empty key keeps
    // a request without a key from matching an unset one.
    if (!especial.isEmpty() && m_p.ChaveAcessoValidador == especial)
        cru("ValorTotalVenda", QString::number(m_p.ValorTotalVenda, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
    else
        valor("ValorTotalVenda", m_p.ValorTotalVenda);
    logico("HabilitarMultiplosPagamentos", m_p.HabilitarMultiplosPagamentos);
    logico("HabilitarControleAntiFraude", m_p.HabilitarControleAntiFraude);
    texto("CodigoMoeda", m_p.CodigoMoeda);
    logico("EmitirCupomNFCE", m_p.EmitirCupomNFCE);
    texto("OrigemPagamento", m_p.OrigemPagamento);
    fim();
    return ListaDeAlertas.isEmpty();
}

bool TVerificarStatusValidadorW::GerarXml() {
    inicio(m_p.Identificador, QStringLiteral("VerificarStatusValidador"), m_p.ChaveAcessoValidador);
    inteiro("idFila", m_p.IDFila);
    // Parameter names are text sent to the Integrador and their case differs by method: cnpj here,
    // Cnpj in EnviarPagamento, CNPJ in RespostaFiscal.
    texto("cnpj", m_p.CNPJ);
    fim();
    return ListaDeAlertas.isEmpty();
}

bool TRespostaFiscalW::GerarXml() {
    inicio(m_p.Identificador, QStringLiteral("RespostaFiscal"), m_p.ChaveAcessoValidador);
    inteiro("idFila", m_p.IDFila);
    texto("ChaveAcesso", m_p.ChaveAcesso);
    texto("Nsu", m_p.Nsu);
    texto("NumerodeAprovacao", m_p.NumerodeAprovacao);
    texto("Bandeira", m_p.Bandeira);
    texto("Adquirente", m_p.Adquirente);
    texto("CNPJ", m_p.CNPJ);
    texto("ImpressaoFiscal", m_p.ImpressaoFiscal);
    texto("NumeroDocumento", m_p.NumeroDocumento);
    fim();
    return ListaDeAlertas.isEmpty();
}

bool TStatusPagamentoW::GerarXml() {
    // The method name differs from the class name, and it has to match the one
    // TZOReIntegrador::EnviarStatusPagamento passes to the command.
    inicio(m_p.Identificador, QStringLiteral("EnviarStatusPagamento"), m_p.ChaveAcessoValidador);
    texto("CodigoAutorizacao", m_p.CodigoAutorizacao);
    texto("Bin", m_p.Bin);
    texto("DonoCartao", m_p.DonoCartao);
    texto("DataExpiracao", m_p.DataExpiracao);
    texto("InstituicaoFinanceira", m_p.InstituicaoFinanceira);
    inteiro("Parcelas", m_p.Parcelas);
    texto("CodigoPagamento", m_p.CodigoPagamento);
    valor("ValorPagamento", m_p.ValorPagamento);
    inteiro("idFila", m_p.IDFila);
    texto("Tipo", m_p.Tipo);
    inteiro("UltimosQuatroDigitos", m_p.UltimosQuatroDigitos);
    fim();
    return ListaDeAlertas.isEmpty();
}

}  // namespace zunfo

// ---- the exchanges of the Integrador component ----

namespace zunfo {

// Runs one request and answer. metodo serves the log and the command, while the name inside the
// XML comes from the request's writer, so the two have to agree.
template <class Resposta, class Pedido>
std::unique_ptr<Resposta> TZOReIntegrador::trocaVFPe(const QString& metodo, Pedido& pedido) {
    auto resposta = std::make_unique<Resposta>();
    // Replaces any number the caller had set, which is why pedido is not const. It has to come
    // before AsXMLString so that the XML and the command carry the same number.
    pedido.Identificador = GerarNumeroSessao();
    const QString xml = pedido.AsXMLString();
    // Only the masked text goes to the log; the request itself is sent unmasked.
    DoLog(metodo + QStringLiteral("( ") + MascaraSegredosIntegrador(xml) + QStringLiteral(" )"));
    m_comando->EnviaComando(pedido.Identificador, metodo, xml, 0);
    // UltimaResposta holds this request's answer only once EnviaComando has returned, so the order
    // matters.
    resposta->SetXML(UltimaResposta());
    return resposta;
}

// The caller owns the answer, which is never null; this holds for the three methods below too.
std::unique_ptr<TRespostaPagamento> TZOReIntegrador::EnviarPagamento(TEnviarPagamento& aPagamento) {
    return trocaVFPe<TRespostaPagamento>(QStringLiteral("EnviarPagamento"), aPagamento);
}

std::unique_ptr<TRespostaStatusPagamento> TZOReIntegrador::EnviarStatusPagamento(TStatusPagamento& aStatus) {
    return trocaVFPe<TRespostaStatusPagamento>(QStringLiteral("EnviarStatusPagamento"), aStatus);
}

std::unique_ptr<TRespostaVerificarStatusValidador> TZOReIntegrador::VerificarStatusValidador(TVerificarStatusValidador& aStatus) {
    return trocaVFPe<TRespostaVerificarStatusValidador>(QStringLiteral("VerificarStatusValidador"), aStatus);
}

// Here TRespostaFiscal is the request, despite its name; the answer is TRetornoRespostaFiscal.
std::unique_ptr<TRetornoRespostaFiscal> TZOReIntegrador::RespostaFiscal(TRespostaFiscal& aResposta) {
    return trocaVFPe<TRetornoRespostaFiscal>(QStringLiteral("RespostaFiscal"), aResposta);
}

}  // namespace zunfo
