#include "fiscal/sat/uComunicador.h"

#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uFuncoes.h"
#include "core/uPaths.h"
#include "core/uUtilJson.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/sat/uServidorSAT.h"
#include "fiscal/sat/untConstSAT.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace zunfo {
namespace {

using Json = TNotaFiscal::Json;

const QString kComunicador = QStringLiteral("Comunicador");

// A log line that cannot be written never stops a sale.
void grava(const QString& operacao, const QString& texto) {
    try {
        doGravaLogServerSAT(ConstSAT::ValoresSAT().PastaLogSAT, operacao, texto);
    } catch (const Exception&) {
    }
}
void log(const QString& texto) { grava(kComunicador, texto); }

std::string utf8(const QString& s) { return s.toStdString(); }
// Bytes that are not UTF-8 become replacement characters instead of breaking the JSON text.
std::string utf8(const QByteArray& b) { return QString::fromUtf8(b).toStdString(); }

QString comoTexto(const Json& j) { return QString::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace)); }

const Json* chave(const Json& objeto, const char* nome) {
    if (!objeto.is_object()) return nullptr;
    return TUtilJson::Chave(objeto, QString::fromLatin1(nome));
}

// The value as text: a string as it is, a number or a truth value as JSON writes it.
QString texto(const Json* v) {
    if (!v || v->is_null()) return QString();
    if (v->is_string()) return QString::fromStdString(v->get<std::string>());
    return comoTexto(*v);
}
QString texto(const Json& objeto, const char* nome) { return texto(chave(objeto, nome)); }

bool emBranco(const Json* v) {
    if (!v || v->is_null()) return true;
    const QString t = texto(v).trimmed();
    return t.isEmpty() || t == QLatin1String("null");
}

QString obrigatorio(const Json& objeto, const char* nome, const char* nomeMensagem = nullptr) {
    const Json* v = chave(objeto, nome);
    if (emBranco(v))
        throw Exception(QStringLiteral("Campo Obrigatório com valor em branco [") +
                        QString::fromUtf8(nomeMensagem ? nomeMensagem : nome) + QStringLiteral("]."));
    return texto(v);
}

// JSON number text ("." decimals, an exponent allowed); 0 when it does not convert.
Currency decimal(const QString& t) {
    const QString s = t.trimmed();
    if (auto c = Currency::TryFromText(s)) return *c;
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
    if (!ok) return Currency();
    try {
        return Currency::FromDouble(d);
    } catch (const Exception&) {
        return Currency();
    }
}
Currency decimal(const Json& objeto, const char* nome) { return decimal(texto(objeto, nome)); }

int inteiro(const QString& t) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString digitos(const QString& s) { return ZOReCampos::SomenteDigitos(s); }

TZOReTipoAmbiente ambiente(const Json& objeto) {
    return texto(objeto, "Ambiente").trimmed() == QLatin1String("P") ? taProducao : taHomologacao;
}

TRegTrib regime(const QString& valor) {
    const QString v = valor.trimmed();
    if (v == QLatin1String("1")) return RTSimplesNacional;
    if (v == QLatin1String("2") || v == QLatin1String("3")) return RTRegimeNormal;
    throw Exception(QStringLiteral("Regime Tributário não cadastrado [") + valor + QStringLiteral("]."));
}

TindRegra arredTrunc(const QString& valor) {
    const QString v = valor.trimmed();
    if (v == QLatin1String("A")) return irArredondamento;
    if (v == QLatin1String("T")) return irTruncamento;
    throw Exception(QStringLiteral("Indice de Arredondamento/Truncamento não cadastrado [") + valor + QStringLiteral("]."));
}

TOrigemMercadoria origem(const QString& valor) {
    const QString v = valor.trimmed();
    if (v.size() == 1 && v[0] >= QLatin1Char('0') && v[0] <= QLatin1Char('8'))
        return static_cast<TOrigemMercadoria>(v[0].unicode() - '0');
    throw Exception(QStringLiteral("Origem do Produto não cadastrado [") + valor + QStringLiteral("]."));
}

const QStringList kCSTIcms = {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                              QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("45"), QStringLiteral("50"),
                              QStringLiteral("51"), QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("80"),
                              QStringLiteral("81"), QStringLiteral("90")};
const QStringList kCSOSN = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("201"),
                            QStringLiteral("202"), QStringLiteral("203"), QStringLiteral("300"), QStringLiteral("400"),
                            QStringLiteral("500"), QStringLiteral("900")};

void icms(const QString& valor, CFe::TICMS& i) {
    const QString v = valor.trimmed();
    if (kCSTIcms.contains(v) && TryCodigoToCSTIcms(v, i.CST)) {
        i.CSOSN = csosnVazio;
        return;
    }
    if (kCSOSN.contains(v) && TryCodigoToCSOSNIcms(v, i.CSOSN)) return;
    throw Exception(QStringLiteral("CST/CSOSN do Produto não cadastrado [") + valor + QStringLiteral("]."));
}

// "01"-"09", "49", "50"-"56", "60"-"67", "70"-"75", "98", "99": the members of both lists.
bool codigoPisCofins(const QString& v) {
    if (v.size() != 2 || !v[0].isDigit() || !v[1].isDigit()) return false;
    const int n = v.toInt();
    return (n >= 1 && n <= 9) || n == 49 || (n >= 50 && n <= 56) || (n >= 60 && n <= 67) || (n >= 70 && n <= 75) ||
           n == 98 || n == 99;
}

TCSTPis pis(const QString& valor) {
    TCSTPis r = pis01;
    if (!codigoPisCofins(valor.trimmed()) || !TryCodigoToCSTPis(valor.trimmed(), r))
        throw Exception(QStringLiteral("PIS CST do Produto não cadastrado [") + valor + QStringLiteral("]."));
    return r;
}

TCSTCofins cofins(const QString& valor) {
    TCSTCofins r = cof01;
    if (!codigoPisCofins(valor.trimmed()) || !TryCodigoToCSTCofins(valor.trimmed(), r))
        throw Exception(QStringLiteral("COFINS CST do Produto não cadastrado [") + valor + QStringLiteral("]."));
    return r;
}

TCodigoMP formaPagto(const QString& valor) {
    static const TCodigoMP formas[] = {mpDinheiro,    mpCheque,          mpCartaodeCredito, mpCartaodeDebito,
                                       mpCreditoLoja, mpValeAlimentacao, mpValeRefeicao,    mpValePresente,
                                       mpValeCombustivel, mpOutros};
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 10)
        throw Exception(QStringLiteral("Forma de Pagamento não cadastrado [") + valor + QStringLiteral("]."));
    return formas[n - 1];
}

void item(const Json& j, int nItem, CFe::TDetCollectionItem& d) {
    d.nItem = nItem;
    CFe::TProd& p = d.Prod;
    p.cProd = obrigatorio(j, "Prod_Codigo");
    p.cEAN = texto(j, "Prod_EAN");
    p.xProd = obrigatorio(j, "Prod_Descricao");
    p.NCM = obrigatorio(j, "Prod_NCM");
    p.CFOP = obrigatorio(j, "Prod_CFOP");
    p.uCom = obrigatorio(j, "Prod_Unidade");
    p.qCom = decimal(obrigatorio(j, "Prod_Quantidade")).ToDouble();
    p.vUnCom = decimal(obrigatorio(j, "Prod_Unitario")).ToDouble();
    p.vDesc = decimal(j, "Prod_Descto");
    p.vOutro = decimal(j, "Prod_Outros");
    p.vProd = Currency();
    p.vRatDesc = Currency();
    p.vRatAcr = Currency();
    d.infAdProd = texto(j, "Prod_InfAdic");
    CFe::TImposto& im = d.Imposto;
    im.vItem12741 = decimal(j, "Prod_Trib12741");
    p.indRegra = arredTrunc(obrigatorio(j, "Prod_ArredTrunc"));
    // The writer takes the rule from this mark (truncation is the fuel rule).
    p.EhCombustivel = p.indRegra == irTruncamento;
    im.ICMS.orig = origem(obrigatorio(j, "ICMS_Origem"));
    icms(obrigatorio(j, "ICMS_CSTCSOSN"), im.ICMS);
    im.ICMS.pICMS = decimal(j, "ICMS_Perc");
    im.ICMS.vICMS = decimal(j, "ICMS_Valor");
    im.PIS.CST = pis(obrigatorio(j, "PIS_CST"));
    im.PIS.vBC = decimal(j, "PIS_vBC");
    im.PIS.pPIS = decimal(j, "PIS_Perc");
    im.PIS.qBCProd = decimal(j, "PIS_qBC");
    im.PIS.vPIS = decimal(j, "PIS_Valor");
    im.PIS.vAliqProd = decimal(j, "PIS_vAliqProd");
    im.PISST.vBc = decimal(j, "PISST_vBC");
    im.PISST.pPis = decimal(j, "PISST_Perc");
    im.PISST.qBCProd = decimal(j, "PISST_qBC");
    im.PISST.vPIS = decimal(j, "PISST_Valor");
    im.PISST.vAliqProd = decimal(j, "PISST_vAliqProd");
    im.COFINS.CST = cofins(obrigatorio(j, "COFINS_CST"));
    im.COFINS.vBC = decimal(j, "COFINS_vBC");
    im.COFINS.pCOFINS = decimal(j, "COFINS_Perc");
    im.COFINS.vCOFINS = decimal(j, "COFINS_Valor");
    im.COFINS.qBCProd = decimal(j, "COFINS_qBC");
    im.COFINS.vAliqProd = decimal(j, "COFINS_vAliqProd");
    im.COFINSST.vBC = decimal(j, "COFINSST_vBC");
    im.COFINSST.pCOFINS = decimal(j, "COFINSST_Perc");
    im.COFINSST.vCOFINS = decimal(j, "COFINSST_Valor");
    im.COFINSST.qBCProd = decimal(j, "COFINSST_qBC");
    im.COFINSST.vAliqProd = decimal(j, "COFINSST_vAliqProd");
}

void pagamento(const Json& j, CFe::TMPCollectionItem& mp) {
    mp.cMP = formaPagto(obrigatorio(j, "formaPagto"));
    mp.vMP = decimal(obrigatorio(j, "valor", "valor - FormaPagto"));
    mp.cAdmC = inteiro(texto(j, "admCartao"));
}

// A folder (created with its parents) of the device's year and month, ending in "/".
QString pastaDoMes(const QString& base, const QDate& data) {
    const QString pasta = IncluiBarra(base) + QStringLiteral("%1/%2/").arg(data.year()).arg(data.month(), 2, 10, QLatin1Char('0'));
    ForcaDiretorio(pasta);
    return pasta;
}

QString mensagemDe(const std::exception& e) {
    if (const auto* z = dynamic_cast<const Exception*>(&e)) return z->message();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

void ConfiguraRedeSAT(TRede& r) {
    const ConstSAT::TValoresSAT& v = ConstSAT::ValoresSAT();
    const auto membro = [](int indice, int quantos) { return indice >= 0 && indice < quantos ? indice : 0; };
    r.tipoInter = static_cast<TTipoInterface>(membro(v.RGSATREDETIPOINTER, 2));
    r.SSID = v.EDSATREDESSID;
    r.seg = static_cast<TSegSemFio>(membro(v.CBSATREDESEG, 6));
    r.codigo = v.EDSATREDECODIGO;
    r.tipoLan = static_cast<TTipoLan>(membro(v.RGSATREDETIPOLAN, 3));
    r.lanIP = v.EDSATREDEIP;
    r.lanMask = v.EDSATREDEMASK;
    r.lanGW = v.EDSATREDEGW;
    r.lanDNS1 = v.EDSATREDEDNS1;
    r.lanDNS2 = v.EDSATREDEDNS2;
    r.usuario = v.EDSATREDEUSUARIO;
    r.senha = v.EDSATREDESENHA;
    r.proxy = membro(v.CBSATREDEPROXY, 3);
    r.proxy_ip = v.EDSATREDEPROXYIP;
    r.proxy_porta = v.EDSATREDEPROXYPORTA;
    r.proxy_user = v.EDSATREDEPROXYUSER;
    r.proxy_senha = v.EDSATREDEPROXYSENHA;
}

QString TNotaFiscal::TextoMensagem(const QString& resposta) {
    const QStringList campos = resposta.split(QLatin1Char('|'));
    if (campos.size() >= 4) return campos[3];
    QString r;
    for (const QString& c : campos) r += c + QStringLiteral("\r\n");
    return r;
}

Json TNotaFiscal::Transmitir(Enum_Operacao operacao, const Json& dadosNota, const QString& XML_Venda) {
    log(QStringLiteral("Transmitir"));
    TNotaFiscal nota;
    const QDate hoje = Clock::Now().date();
    if (hoje != nota.dataSAT) {
        // A status that did not answer has no date: its own message says why, not a date of 1899.
        if (nota.codigoStatus != 10000)
            nota.mensagemErro = nota.mensagemStatus;
        else
            nota.mensagemErro = QStringLiteral("A data do computador (%1) é diferente  da data do SAT (%2)")
                                    .arg(hoje.toString(QStringLiteral("dd/MM/yyyy")),
                                         nota.dataSAT.toString(QStringLiteral("dd/MM/yyyy")));
        return nota.RespostaFalha();
    }
    switch (operacao) {
        case opAutorizar:
            return nota.autorizarSAT(dadosNota);
        case opCancelar:
            return nota.cancelarSAT(dadosNota, XML_Venda);
        case opConsultar:
            return nota.consultarSessaoSAT(dadosNota);
    }
    nota.mensagemErro = QStringLiteral("Não existe a operação solicitada.");
    return nota.RespostaFalha();
}

TNotaFiscal::TNotaFiscal() : FZOReSat(std::make_unique<TZOReSAT>()) {
    ConfigurarZOReSAT();
    ConfiguraRedeSAT(FZOReSat->Rede());
    FZOReSat->Inicializar();
    FZOReSat->ConsultarStatusOperacional();
    const TZOReSATResposta& r = FZOReSat->Resposta();
    codigoStatus = r.codigoDeRetorno;
    mensagemStatus = TextoMensagem(r.RetornoStr());
    if (codigoStatus == 10000) dataSAT = FZOReSat->Status().DH_ATUAL.date();
    if (dataSAT.isValid() && dataSAT.year() > 1899) {
        const ConstSAT::TValoresSAT& v = ConstSAT::ValoresSAT();
        caminhoAut = pastaDoMes(v.PastaCFeVenda, dataSAT);
        caminhoCanc = pastaDoMes(v.PastaCFeCanc, dataSAT);
    }
}

TNotaFiscal::~TNotaFiscal() = default;

void TNotaFiscal::ConfigurarZOReSAT() { ConfiguraAparelhoSAT(*FZOReSat, satDinamico_stdcall); }

Json TNotaFiscal::RespostaFalha() const {
    Json r = Json::object();
    r["numeroSessao"] = nullptr;
    r["codigoDeRetorno"] = nullptr;
    r["Chave"] = nullptr;
    r["mensagem"] = utf8(mensagemErro);
    r["serieSAT"] = utf8(ConstSAT::ValoresSAT().NumeroSerieSAT);
    r["XML"] = nullptr;
    return r;
}

Json TNotaFiscal::RespostaSucesso(bool cancelamento) {
    TZOReSAT& s = *FZOReSat;
    const TZOReSATResposta& a = s.Resposta();
    const int codigo = a.codigoDeRetorno;
    Json r = Json::object();
    r["numeroSessao"] = a.numeroSessao;
    r["codigoDeRetorno"] = codigo;
    r["mensagem"] = utf8(TextoMensagem(a.RetornoStr()));
    r["serieSAT"] = utf8(ConstSAT::ValoresSAT().NumeroSerieSAT);
    r["XML"] = utf8(cancelamento || codigo == 7000 ? s.CFeCanc().XMLOriginal() : s.CFe().XMLOriginal());
    if (codigo == 7000) {
        // The stored sale is named by the key's digits only: nothing in an answer names a path.
        const QString autorizado =
            caminhoAut + QStringLiteral("CFe") + CFeComum::DigitosId(s.CFeCanc().infCFe.chCanc) + QStringLiteral(".xml");
        QFile f(autorizado);
        r["XML_Aut"] = utf8(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        r["Path_XML_Canc"] = utf8(caminhoCanc + QStringLiteral("CANC_CFe") + s.CFeCanc().infCFe.ID + QStringLiteral(".xml"));
        r["Chave"] = utf8(s.CFeCanc().infCFe.ID);
    } else {
        r["Chave"] = utf8(s.CFe().infCFe.ID);
    }
    if (codigo != 6000 && codigo != 7000) grava(QStringLiteral("Comunicador        Retorno Extendido = "), a.RetornoStr());
    return r;
}

Json TNotaFiscal::autorizarSAT(const Json& dadosNota) {
    log(QStringLiteral("autorizarSAT   ") + comoTexto(dadosNota));
    Json resposta;
    TZOReSAT& s = *FZOReSat;
    try {
        const Json& j = dadosNota;
        TZOReSATConfig& c = s.Config();
        c.ide_numeroCaixa = inteiro(obrigatorio(j, "NumeroCaixa"));
        c.ide_tpAmb = ambiente(j);
        c.emit_CNPJ = digitos(obrigatorio(j, "Emit_CNPJ"));
        c.emit_IE = digitos(obrigatorio(j, "Emit_InscEst"));
        c.emit_IM = digitos(texto(j, "Emit_InscMun"));
        const QString nomeEmitente = texto(j, "Emit_Nome");
        c.emit_cRegTrib = regime(obrigatorio(j, "Emit_RegTrib"));
        c.emit_cRegTribISSQN = RTISSMicroempresaMunicipal;
        c.emit_indRatISSQN = irSim;
        s.InicializaCFe();
        TCFe& cfe = s.CFe();
        cfe.IdentarXML = false;
        cfe.Emit.xNome = nomeEmitente;
        cfe.InfAdic.infCpl = texto(j, "InfAdicCFe");
        cfe.Dest.CNPJCPF = digitos(texto(j, "Dest_CNPJCPF"));
        cfe.Dest.xNome = texto(j, "Dest_Nome");
        cfe.Entrega.xLgr = texto(j, "Logradouro");
        cfe.Entrega.nro = texto(j, "Numero");
        cfe.Entrega.xCpl = texto(j, "Complemento");
        cfe.Entrega.xBairro = texto(j, "Bairro");
        cfe.Entrega.xMun = texto(j, "Municipio");
        cfe.Entrega.UF = texto(j, "Estado");

        const Json* produtos = chave(j, "SecProdutos");
        if (!produtos || !produtos->is_array()) throw Exception(QStringLiteral("Não foi encontrado os produtos."));
        int n = 0;
        for (const Json& p : *produtos) item(p, ++n, cfe.Det.New());

        cfe.Total.vCFeLei12741 = decimal(j, "vLei12741");
        cfe.Total.vCFe = decimal(obrigatorio(j, "totCFe"));
        cfe.Total.DescAcrEntr.vDescSubtot = decimal(j, "DescSubtotal");
        cfe.Total.DescAcrEntr.vAcresSubtot = decimal(j, "AcrescSubtotal");
        CFe::TICMSTot& t = cfe.Total.ICMSTot;
        t.vICMS = decimal(j, "totICMS");
        t.vDesc = decimal(j, "totDesc");
        t.vPIS = decimal(j, "totPIS");
        t.vCOFINS = decimal(j, "totCOFINS");
        t.vPISST = decimal(j, "totPISST");
        t.vCOFINSST = decimal(j, "totCOFINSST");
        t.vOutro = decimal(j, "totOutros");

        const Json* pagamentos = chave(j, "SecFormasPagtos");
        if (!pagamentos || !pagamentos->is_array())
            throw Exception(QStringLiteral("Não foi encontrado as formas de pagamento."));
        for (const Json& p : *pagamentos) pagamento(p, cfe.Pagto.New());

        ConstSAT::TValoresSAT& v = ConstSAT::ValoresSAT();
        if (v.NumeroSerieSAT.isEmpty()) {
            log(QStringLiteral("autorizarSAT   Obtendo Número Equipamento"));
            s.ConsultarStatusOperacional();
            v.NumeroSerieSAT = s.Status().NSERIE;
            log(QStringLiteral("autorizarSAT   Número Equipamento: ") + v.NumeroSerieSAT);
        }

        log(QStringLiteral("autorizarSAT    ENVIANDO..."));
        const QByteArray xml = cfe.GerarXML(true);
        const QString velho = Paths::InProgramFolder(QStringLiteral("Log/XML_VELHO.xml"));
        QDir().mkpath(QFileInfo(velho).absolutePath());
        QFile copia(velho);
        if (copia.open(QIODevice::WriteOnly | QIODevice::Truncate)) copia.write(xml);
        copia.close();
        s.EnviarDadosVenda(QString::fromUtf8(xml));
        if (s.Resposta().codigoDeRetorno == 6000)
            s.CFe().SaveToFile(caminhoAut + QStringLiteral("CFe") + s.CFe().infCFe.ID + QStringLiteral(".xml"));
        else
            s.CFe().SaveToFile(IncluiBarra(v.PastaLogZore) + QStringLiteral("CFe") + s.CFe().infCFe.ID +
                               QStringLiteral("_autorizacao.xml"));
        resposta = RespostaSucesso(false);
    } catch (const std::exception& e) {
        mensagemErro = mensagemDe(e);
        resposta = RespostaFalha();
    }
    log(QStringLiteral("autorizarSAT    JSON RETORNO = ") + comoTexto(resposta));
    return resposta;
}

Json TNotaFiscal::cancelarSAT(const Json& dadosNota, const QString& /*XML_Venda*/) {
    log(QStringLiteral("cancelarSAT   ") + comoTexto(dadosNota));
    Json resposta;
    TZOReSAT& s = *FZOReSat;
    try {
        s.CFeCanc().Clear();
        s.Config().ide_tpAmb = ambiente(dadosNota);
        s.InicializaCFe();
        log(QStringLiteral("cancelarSAT   CANCELANDO..."));
        const QString chaveAut = digitos(obrigatorio(dadosNota, "ChaveAut"));
        s.CFe().LoadFromFile(caminhoAut + QStringLiteral("CFe") + chaveAut + QStringLiteral(".xml"));
        s.CancelarUltimaVenda();
        const QString id = s.CFeCanc().infCFe.ID;
        if (s.Resposta().codigoDeRetorno == 7000)
            s.CFeCanc().SaveToFile(caminhoCanc + QStringLiteral("CANC_CFe") + id + QStringLiteral(".xml"));
        else
            s.CFeCanc().SaveToFile(IncluiBarra(ConstSAT::ValoresSAT().PastaLogZore) + id + QStringLiteral("_cancelamento.xml"));
        resposta = RespostaSucesso(true);
    } catch (const std::exception& e) {
        mensagemErro = mensagemDe(e);
        resposta = RespostaFalha();
    }
    log(QStringLiteral("cancelarSAT    JSON RETORNO = ") + comoTexto(resposta));
    return resposta;
}

Json TNotaFiscal::consultarSessaoSAT(const Json& dadosNota) {
    log(QStringLiteral("consultarSessaoSAT   ") + comoTexto(dadosNota));
    Json resposta;
    TZOReSAT& s = *FZOReSat;
    try {
        s.CFeCanc().Clear();
        s.Config().ide_tpAmb = ambiente(dadosNota);
        const int sessao = inteiro(obrigatorio(dadosNota, "numSessao"));
        s.InicializaCFe();
        log(QStringLiteral("consultarSessaoSAT   CONSULTANDO..."));
        s.ConsultarNumeroSessao(sessao);
        resposta = RespostaSucesso(false);
    } catch (const std::exception& e) {
        mensagemErro = mensagemDe(e);
        resposta = RespostaFalha();
    }
    log(QStringLiteral("consultarSessaoSAT    JSON RETORNO = ") + comoTexto(resposta));
    return resposta;
}

}  // namespace zunfo
