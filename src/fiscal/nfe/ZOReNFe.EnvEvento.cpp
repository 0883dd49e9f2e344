// The envEvento writer: the batch frame, infEvento and the detail of the classic event types.
// The details of the tax-reform events are in ZOReNFe.EnvEventoReforma.cpp.
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/nfe/uNFeFuso.h"
#include "fiscal/nfe/uNFeXmlWriter.h"
#include "fiscal/nfe/uNFeXmlWriterUtil.h"

namespace zunfo {

using NFeEscrita::U;
using ZOReCampos::SomenteDigitos;
using ZOReCampos::Trim;

namespace {

const char* const kCondUsoAtorInteressado =
    "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF deste "
    "evento a autorizar os transportadores subcontratados ou redespachados a terem acesso ao download da NF-e";

bool ManifestacaoDoDestinatario(TZOReTipoEvento t) {
    return t == teManifDestConfirmacao || t == teManifDestCiencia || t == teManifDestDesconhecimento ||
           t == teManifDestOperNaoRealizada;
}

// The types whose detail keeps its accents (the writer then keeps them for good).
bool MantemAcentos(TZOReTipoEvento t) {
    return t == teAtorInteressadoNFe || t == teCancConcFinanceira ||
           (t >= tePagIntegLibCredPresAdq && t <= teAtualizacaoDataPrevisaoEntrega);
}

}  // namespace

// A date not given as the zero date, which the field rules take as empty.
QVariant DataOuZero(const QDate& d) { return d.isValid() ? d : ZOReCampos::DataZero(); }

namespace {

// A date-time with the offset of a state; nothing for a date not given.
QString DataHoraOuVazio(const QDateTime& d, int cUF) {
    return NFeEscrita::DataVazia(d) ? QString() : NFeFuso::DataHoraComFuso(d, cUF);
}

}  // namespace

TEventoNFe::TEventoNFe() { Opcoes(); }

TEventoNFe::~TEventoNFe() = default;

std::unique_ptr<TZOReXmlWriterOptions> TEventoNFe::CreateOptions() {
    return std::make_unique<TZOReXmlWriterOptions>();
}

// ---- field rules -------------------------------------------------------------------------------

void TEventoNFe::Campo(TZOReXmlNode* pai, TZOReTipoCampo tipo, const char* id, const char* tag, int min, int max,
                       int ocorrencias, const QVariant& valor, const char* descricao) {
    pai->AppendChild(AddNode(tipo, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, ocorrencias, valor,
                             U(descricao)));
}

TZOReXmlNode* TEventoNFe::Grupo(TZOReXmlNode* pai, const char* nome) {
    return pai->AppendChild(CreateElement(QString::fromLatin1(nome)));
}

void TEventoNFe::Alerta(const char* id, const char* tag, const QString& mensagem, const char* descricao) {
    wAlerta(QString::fromLatin1(id), QString::fromLatin1(tag), mensagem, U(descricao));
}

void TEventoNFe::AlertaMaximo(const char* tag, int quantidade, int maximo) {
    if (quantidade > maximo)
        Alerta("#1", tag, QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1").arg(maximo));
}

void TEventoNFe::CampoCNPJouCPF(TZOReXmlNode* pai, const QString& documento, const char* idCNPJ, const char* idCPF) {
    if (documento.size() == 14) {
        Campo(pai, tcStr, idCNPJ, "CNPJ", 14, 14, 1, documento, "CNPJ(MF)");
        if (!ValidarCNPJ(documento)) Alerta(idCNPJ, "CNPJ", NFeEscrita::Invalido(), "CNPJ(MF)");
    } else {
        Campo(pai, tcStr, idCPF, "CPF", 11, 11, 1, documento, "CPF");
        if (!ValidarCPF(documento)) Alerta(idCPF, "CPF", NFeEscrita::Invalido(), "CPF");
    }
}

// ---- frame -------------------------------------------------------------------------------------

bool TEventoNFe::GerarXml() {
    ListaDeAlertas.clear();
    Document().Clear();
    TSaveOptions salvar{2, 4};
    if (Opcoes().IdentarXML) salvar.Incluir(1);
    Document().SetSaveOptions(salvar);

    auto raiz = CreateElement(QStringLiteral("envEvento"), QString::fromLatin1(kNFeNamespace));
    raiz->SetAttribute(QStringLiteral("versao"), Versao);
    TZOReXmlNode* env = Document().SetRoot(std::move(raiz));
    Campo(env, tcInt64, "#1", "idLote", 1, 15, 1, idLote, "Numero do Lote");
    for (TInfEventoCollectionItem& item : Evento) GerarEvento(env, item);
    AlertaMaximo("evento", Evento.Count(), 20);

    QString xml = Document().Xml();
    xml.remove(QLatin1Char('\r'));
    xml.remove(QLatin1Char('\n'));
    XmlEnvio = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + xml;
    return true;
}

void TEventoNFe::GerarEvento(TZOReXmlNode* envEvento, TInfEventoCollectionItem& item) {
    TInfEvento& ev = item.InfEvento;
    ev.id = QStringLiteral("ID") + ev.TipoEvento() + SomenteDigitos(ev.chNFe) + QString::asprintf("%.2d", ev.nSeqEvento);
    if (ev.id.size() < 54) Alerta("HP07", "ID", QStringLiteral("ID de Evento inválido"));

    auto evento = CreateElement(QStringLiteral("evento"), QString::fromLatin1(kNFeNamespace));
    evento->SetAttribute(QStringLiteral("versao"), Versao);
    GerarInfEvento(evento.get(), ev);
    if (!item.signature.URI.isEmpty()) evento->AppendChild(GerarSignature(item.signature));
    envEvento->AppendChild(std::move(evento));
}

void TEventoNFe::GerarInfEvento(TZOReXmlNode* evento, TInfEvento& ev) {
    TZOReXmlNode* inf = Grupo(evento, "infEvento");
    inf->SetAttribute(QStringLiteral("Id"), ev.id);
    Campo(inf, tcInt, "HP08", "cOrgao", 1, 2, 1, ev.cOrgao());
    Campo(inf, tcStr, "HP09", "tpAmb", 1, 1, 1, TipoAmbienteToStr(ev.tpAmb), "Identificação do Ambiente");
    GerarAutor(inf, ev);
    Campo(inf, tcStr, "HP12", "chNFe", 44, 44, 1, ev.chNFe, "Chave do DFe");
    if (!ValidarChave(ev.chNFe)) Alerta("HP12", "chNFe", QStringLiteral("Chave de NF-e inválida"));
    Campo(inf, tcStr, "HP13", "dhEvento", 1, 50, 1, NFeFuso::DataHoraComFuso(ev.dhEvento, ev.cOrgao()));
    Campo(inf, tcInt, "HP14", "tpEvento", 6, 6, 1, ev.TipoEvento().toInt());
    Campo(inf, tcInt, "HP15", "nSeqEvento", 1, 2, 1, ev.nSeqEvento);
    Campo(inf, tcStr, "HP16", "verEvento", 1, 4, 1, Versao);
    GerarDetEvento(inf, ev);
}

// The author's CNPJ, or the issuer's document in the key; an issuer identified by CPF (series
// 910 to 969) signs with the last eleven digits, except in the recipient's manifestations.
void TEventoNFe::GerarAutor(TZOReXmlNode* inf, const TInfEvento& ev) {
    QString documento = SomenteDigitos(ev.CNPJ);
    if (documento.isEmpty()) documento = ExtrairCNPJCPFChaveAcesso(ev.chNFe);
    const int serie = SomenteDigitos(ev.chNFe).mid(22, 3).toInt();
    if (documento.size() == 14 && serie >= 910 && serie <= 969 && !ManifestacaoDoDestinatario(ev.tpEvento))
        documento = documento.mid(3);
    CampoCNPJouCPF(inf, documento, "HP10", "HP11");
}

// ---- detEvento ---------------------------------------------------------------------------------

void TEventoNFe::GerarDetEvento(TZOReXmlNode* inf, const TInfEvento& ev) {
    const TZOReTipoEvento t = ev.tpEvento;
    const bool reforma = t >= tePagIntegLibCredPresAdq && t <= teAtualizacaoDataPrevisaoEntrega;
    switch (t) {
        case teCCe: case teCancelamento: case teCancSubst: case teManifDestConfirmacao: case teManifDestCiencia:
        case teManifDestDesconhecimento: case teManifDestOperNaoRealizada: case teEPECNFe: case tePedProrrog1:
        case tePedProrrog2: case teCanPedProrrog1: case teCanPedProrrog2: case teComprEntregaNFe:
        case teCancComprEntregaNFe: case teAtorInteressadoNFe: case teInsucessoEntregaNFe:
        case teCancInsucessoEntregaNFe: case teConcFinanceira: case teCancConcFinanceira: case teCancGenerico:
            break;
        default:
            if (!reforma) return;  // a type without detail
    }
    if (MantemAcentos(t)) Opcoes().RetirarAcentos = false;

    const TDetEvento& d = ev.detEvento;
    TZOReXmlNode* det = Grupo(inf, "detEvento");
    det->SetAttribute(QStringLiteral("versao"), Versao);
    if (reforma) return GerarDetEventoReforma(det, ev);

    const bool idP = t == teConcFinanceira || t == teCancConcFinanceira;
    Campo(det, tcStr, idP ? "P19" : "HP19", "descEvento", 4, 60, 1, ev.DescEvento());

    const auto cOrgaoAutor = [&](const char* id) { Campo(det, tcInt, id, "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor); };
    const auto tpAutor = [&](const char* id, bool codificado) {
        Campo(det, tcStr, id, "tpAutor", 1, 1, 1, codificado ? TipoAutorToStr(d.tpAutor) : QStringLiteral("1"));
    };
    const auto verAplic = [&](const char* id) { Campo(det, tcStr, id, "verAplic", 1, 20, 1, d.verAplic); };
    const auto nProt = [&](const char* id) { Campo(det, tcStr, id, "nProt", 15, 17, 1, d.nProt); };
    const auto nProtEvento = [&](const char* id) { Campo(det, tcStr, id, "nProtEvento", 15, 17, 1, d.nProtEvento); };
    const auto xJust = [&](const char* id, int ocorrencias) {
        Campo(det, tcStr, id, "xJust", 15, 255, ocorrencias, d.xJust);
    };

    switch (t) {
        case teCCe:
            Campo(det, tcStr, "HP20", "xCorrecao", 15, 1000, 1, d.xCorrecao);
            Campo(det, tcStr, "HP20a", "xCondUso", 1, 5000, 1, d.xCondUso());
            break;
        case teCancelamento:
            nProt("HP20");
            xJust("HP21", 1);
            break;
        case teCancSubst:
            cOrgaoAutor("HP20");
            tpAutor("HP21", false);
            verAplic("HP22");
            nProt("HP23");
            xJust("HP24", 1);
            Campo(det, tcStr, "HP25", "chNFeRef", 44, 44, 1, d.chNFeRef, "Chave do DFe");
            if (!ValidarChave(d.chNFeRef)) Alerta("HP31", "chNFeRef", QStringLiteral("Chave de NF-e Refenciada inválida"));
            break;
        case teManifDestDesconhecimento: xJust("HP20", 0); break;
        case teManifDestOperNaoRealizada: xJust("HP20", 1); break;
        case teEPECNFe: GerarEPEC(det, ev); break;
        case tePedProrrog1:
        case tePedProrrog2:
            nProt("HP20");
            for (const TitemPedidoCollectionItem& item : d.itemPedido) {
                TZOReXmlNode* g = Grupo(det, "itemPedido");
                g->SetAttribute(QStringLiteral("numItem"), QString::number(item.numItem));
                Campo(g, tcDe2, "HP22", "qtdeItem", 1, 15, 1, item.qtdeItem.ToDouble());
            }
            AlertaMaximo("itemPedido", d.itemPedido.Count(), 990);
            break;
        case teCanPedProrrog1:
        case teCanPedProrrog2:
            Campo(det, tcStr, "HP20", "idPedidoCancelado", 54, 54, 1, d.idPedidoCancelado);
            nProt("HP21");
            break;
        case teComprEntregaNFe:
            cOrgaoAutor("HP20");
            tpAutor("HP21", false);
            verAplic("HP22");
            Campo(det, tcStr, "HP23", "dhEntrega", 25, 25, 1, NFeFuso::DataHoraComFuso(d.dhEntrega, d.cOrgaoAutor),
                  "Data de emissão");
            Campo(det, tcStr, "HP24", "nDoc", 2, 20, 1, d.nDoc);
            Campo(det, tcStr, "HP25", "xNome", 2, 60, 1, d.xNome);
            Campo(det, tcDe6, "HP26", "latGPS", 1, 10, 0, d.latGPS);
            Campo(det, tcDe6, "HP27", "longGPS", 1, 11, 0, d.longGPS);
            Campo(det, tcStr, "HP28", "hashComprovante", 28, 28, 1, d.hashComprovante);
            Campo(det, tcStr, "HP29", "dhHashComprovante", 25, 25, 1,
                  NFeFuso::DataHoraComFuso(d.dhHashComprovante, d.cOrgaoAutor), "Data de emissão");
            break;
        case teCancComprEntregaNFe:
            cOrgaoAutor("HP20");
            tpAutor("HP21", false);
            verAplic("HP22");
            nProtEvento("HP23");
            break;
        case teAtorInteressadoNFe: GerarAtorInteressado(det, d); break;
        case teInsucessoEntregaNFe: {
            const int uf = SiglaUFToCodigoUF(d.UF);
            cOrgaoAutor("P20");
            verAplic("P21");
            Campo(det, tcStr, "P30", "dhTentativaEntrega", 1, 50, 1, NFeFuso::DataHoraComFuso(d.dhTentativaEntrega, uf));
            Campo(det, tcInt, "P31", "nTentativa", 3, 3, 0, d.nTentativa);
            Campo(det, tcStr, "P32", "tpMotivo", 1, 1, 1, TipoMotivoToStr(d.tpMotivo));
            if (d.tpMotivo == tmOutro) Campo(det, tcStr, "P33", "xJustMotivo", 25, 250, 0, d.xJustMotivo);
            Campo(det, tcDe6, "P34", "latGPS", 1, 10, 0, d.latGPS);
            Campo(det, tcDe6, "P35", "longGPS", 1, 11, 0, d.longGPS);
            // The layout's 20 bytes of hash are 28 characters of Base64, as in the delivery proof.
            Campo(det, tcStr, "P36", "hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega);
            Campo(det, tcStr, "P37", "dhHashTentativaEntrega", 25, 25, 0, DataHoraOuVazio(d.dhHashTentativaEntrega, uf));
            break;
        }
        case teCancInsucessoEntregaNFe:
            cOrgaoAutor("P20");
            verAplic("P21");
            nProtEvento("HP23");
            break;
        case teConcFinanceira:
            verAplic("P20");
            GerarDetPag(det, d);
            break;
        case teCancConcFinanceira:
            verAplic("P22");
            nProtEvento("P23");
            break;
        case teCancGenerico:
            cOrgaoAutor("HP20");
            verAplic("P21");
            Campo(det, tcStr, "HP22", "tpEventoAut", 6, 6, 1, d.tpEventoAut);
            nProtEvento("HP23");
            break;
        default: break;  // the two manifestations without detail beyond their description
    }
}

// The prior-issue event: an NF-e always names its recipient with the totals inside; an NFC-e
// names one only when it has one, and its totals follow directly.
void TEventoNFe::GerarEPEC(TZOReXmlNode* det, const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    Campo(det, tcInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
    Campo(det, tcStr, "HP21", "tpAutor", 1, 1, 1, QStringLiteral("1"));
    Campo(det, tcStr, "HP22", "verAplic", 1, 20, 1, d.verAplic);
    Campo(det, tcStr, "HP23", "dhEmi", 1, 50, 1, NFeFuso::DataHoraComFuso(d.dhEmi, d.cOrgaoAutor));
    Campo(det, tcStr, "HP24", "tpNF", 1, 1, 1, TipoNFeToStr(d.tpNF));
    Campo(det, tcStr, "HP25", "IE", 2, 14, 1, d.IE);

    const TDestinatario& dest = d.dest;
    const auto identificacao = [&](TZOReXmlNode* g) {
        Campo(g, tcStr, "HP27", "UF", 2, 2, 1, dest.UF);
        if (!Trim(dest.idEstrangeiro).isEmpty() || dest.UF == QLatin1String("EX"))
            Campo(g, tcStr, "HP30", "idEstrangeiro", 5, 20, 1, dest.idEstrangeiro);
        else
            CampoCNPJouCPF(g, SomenteDigitos(dest.CNPJCPF), "HP28", "HP29");
    };
    const auto totais = [&](TZOReXmlNode* g, bool comST) {
        Campo(g, tcDe2, "HP32", "vNF", 1, 15, 1, d.vNF.ToDouble(), "Valor Total do DF-e");
        Campo(g, tcDe2, "HP33", "vICMS", 1, 15, 1, d.vICMS.ToDouble(), "Valor do ICMS");
        if (comST)
            Campo(g, tcDe2, "HP34", "vST", 1, 15, 1, d.vST.ToDouble(), "Valor TOTAL Icms substituição Tributária");
    };
    if (SomenteDigitos(ev.chNFe).mid(20, 2) == QLatin1String("55")) {
        TZOReXmlNode* g = Grupo(det, "dest");
        identificacao(g);
        Campo(g, tcStr, "HP31", "IE", 2, 14, 0, dest.IE);
        totais(g, true);
    } else {
        if (!Trim(dest.UF).isEmpty() && (!Trim(dest.CNPJCPF).isEmpty() || !Trim(dest.idEstrangeiro).isEmpty()))
            identificacao(Grupo(det, "dest"));
        totais(det, false);
    }
}

void TEventoNFe::GerarAtorInteressado(TZOReXmlNode* det, const TDetEvento& d) {
    Campo(det, tcInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
    Campo(det, tcStr, "HP21", "tpAutor", 1, 1, 1, TipoAutorToStr(d.tpAutor));
    Campo(det, tcStr, "HP22", "verAplic", 1, 20, 1, d.verAplic);
    for (const TautXMLCollectionItem& a : d.autXML)
        Grupo(det, "autXML")->AppendChild(AddNodeCNPJCPF(QStringLiteral("HP24"), QStringLiteral("HP25"), a.CNPJCPF));
    AlertaMaximo("autXML", d.autXML.Count(), 1);
    Campo(det, tcStr, "HP27", "tpAutorizacao", 1, 1, 0, AutorizacaoToStr(d.tpAutorizacao));
    if (d.tpAutorizacao == taPermite) Campo(det, tcStr, "HP28", "xCondUso", 1, 255, 1, U(kCondUsoAtorInteressado));
}

void TEventoNFe::GerarDetPag(TZOReXmlNode* det, const TDetEvento& d) {
    for (const TdetPagCollectionItem& p : d.detPag) {
        TZOReXmlNode* g = Grupo(det, "detPag");
        Campo(g, tcStr, "P22", "indPag", 1, 1, 0, IndicadorPagamentoToCodigo(p.indPag), "Indicador da forma de pagamento");
        Campo(g, tcStr, "P23", "tPag", 2, 2, 1, FormaPagamentoToStr(p.tPag), "Forma de Pagamento");
        Campo(g, tcStr, "P24", "xPag", 2, 60, 0, p.xPag, "Descrição da forma de Pagamento");
        Campo(g, tcDe2, "P25", "vPag", 1, 15, 1, p.vPag.ToDouble(), "Valor do Pagamento");
        Campo(g, tcDat, "P26", "dPag", 10, 10, 1, DataOuZero(p.dPag), "Data de pagamento do Documento de Arrecadação");
        if (!Trim(p.CNPJPag).isEmpty() || !Trim(p.UFPag).isEmpty()) {
            Campo(g, tcStr, "P28", "CNPJPag", 14, 14, 1, p.CNPJPag, "CNPJ Transacional do Pagamento");
            Campo(g, tcStr, "P29", "UFPag", 2, 2, 1, p.UFPag,
                  "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido");
            Campo(g, tcStr, "P30", "CNPJIF", 14, 14, 0, p.CNPJIF,
                  "CNPJ da instituição financeira, de pagamento, adquirente ou subadquirente.");
            Campo(g, tcStr, "P31", "tBand", 2, 2, 0, BandeiraCartaoToStr(p.tBand), "Bandeira da Operadora de Cartão");
            Campo(g, tcStr, "P32", "cAut", 1, 128, 0, p.cAut, "Número da Autorização");
        }
        if (!Trim(p.CNPJReceb).isEmpty() || !Trim(p.UFReceb).isEmpty()) {
            Campo(g, tcStr, "P33", "CNPJReceb", 14, 14, 1, p.CNPJReceb, "CNPJ do beneficiário do pagamento");
            Campo(g, tcStr, "P34", "UFReceb", 2, 2, 1, p.UFReceb,
                  "UF do CNPJ do estabelecimento beneficiário do pagamento.");
        }
    }
    AlertaMaximo("detPag", d.detPag.Count(), 100);
}

// ---- file names --------------------------------------------------------------------------------

QString TEventoNFe::ObterNomeArquivo(TZOReTipoEvento tipoEvento) {
    const auto porLote = [&](const char* sufixo) { return QString::number(idLote) + QLatin1String(sufixo); };
    const auto porChave = [&](const char* sufixo) {
        if (Evento.IsEmpty())
            throw EventoException(QStringLiteral("Obter nome do arquivo de Evento sem nenhum evento no lote!"));
        // Only the key's digits: a key read from outside never names another folder.
        return SomenteDigitos(Evento[0].InfEvento.chNFe) + QLatin1String(sufixo);
    };
    switch (tipoEvento) {
        case teCCe: return porLote("-cce.xml");
        case teCancelamento:
        case teCancSubst: return porLote("-can-eve.xml");
        case teManifDestConfirmacao:
        case teManifDestCiencia:
        case teManifDestDesconhecimento:
        case teManifDestOperNaoRealizada: return porLote("-man-des.xml");
        case teEPECNFe: return porChave("-ped-epec.xml");
        case tePedProrrog1:
        case tePedProrrog2: return porChave("-ped-prorr.xml");
        case teCanPedProrrog1:
        case teCanPedProrrog2: return porChave("-can-prorr.xml");
        case teComprEntregaNFe: return porChave("-comp-entr.xml");
        case teCancComprEntregaNFe: return porChave("-can-entr.xml");
        case teAtorInteressadoNFe: return porChave("-ator-inter.xml");
        default: throw EventoException(QStringLiteral("Obter nome do arquivo de Evento não Implementado!"));
    }
}

}  // namespace zunfo
