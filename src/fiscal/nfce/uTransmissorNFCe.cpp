#include "fiscal/nfce/uTransmissorNFCe.h"

#include "core/Exceptions.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/ZOReNFe.RetEnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/webservices/uDFeRequisicoes.h"
#include "fiscal/webservices/uDFeRetornos.h"
#include "fiscal/webservices/uNFeWebServices.h"

#include <QThread>

namespace zunfo {

namespace {

const QString kNS = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

// One call of an NF-e 4.00 service with a prepared message; the answer is the content of
// nfeResultMsg.
class TServicoNFCe : public TNFeWebService {
public:
    TServicoNFCe(TZOReNFe* owner, TLayOut layout, TStatusZOReNFe status, QString wsdl, QString operacao)
        : TNFeWebService(owner), FWsdl(std::move(wsdl)), FOperacao(std::move(operacao)), FLayout(layout), FStatus(status) {
        TServicoNFCe::Clear();
    }
    QString ClassName() const override { return QStringLiteral("TServicoNFCe"); }
    void Clear() override {
        TNFeWebService::Clear();
        FPLayout = FLayout;
        FPStatus = FStatus;
    }

    QString Mensagem;
    // Signed here when set: the element and its signed child ("inutNFe", "infInut").
    QString Documento, Assinado;

protected:
    void DefinirServicoEAction() override {
        FPServico = PrefixoWsdl() + FWsdl;
        FPSoapAction = FPServico + QLatin1Char('/') + FOperacao;
    }
    void DefinirDadosMsg() override {
        if (Documento.isEmpty()) FPDadosMsg = Mensagem;
        else {
            // The signer takes a document text.
            AssinarDadosMsg(ZOReLibXml::TextoDocumento(Mensagem.toUtf8()), Documento, Assinado);
            FPDadosMsg = RemoverDeclaracaoXml(FPDadosMsg);
        }
    }
    bool TratarResposta() override {
        FPRetWS = ExtrairResultado({QStringLiteral("nfeResultMsg")});
        ExigirRetorno();
        return true;
    }

private:
    QString FWsdl, FOperacao;
    TLayOut FLayout;
    TStatusZOReNFe FStatus;
};

QString Executa(TZOReNFe& c, TLayOut layout, TStatusZOReNFe status, const char* wsdl, const char* operacao,
                const QString& mensagem, const QString& documento = QString(), const QString& assinado = QString()) {
    TServicoNFCe s(&c, layout, status, QString::fromLatin1(wsdl), QString::fromLatin1(operacao));
    s.Mensagem = mensagem;
    s.Documento = documento;
    s.Assinado = assinado;
    s.Executar();
    return s.RetWS();
}

// The protocol of an answer attached to the document, which then reads as processed.
bool AnexaProtocolo(NotaFiscal& nota, const TRetConsSitNFe& ret) {
    const TProcDFe& p = ret.protNFe;
    TNFe& nfe = nota.NFe();
    QString chave;
    for (const QChar ch : nfe.infNFe.ID)
        if (ch.isDigit()) chave += ch;
    if (p.chDFe.isEmpty() || p.chDFe != chave) return false;
    nfe.procNFe.tpAmb = p.tpAmb;
    nfe.procNFe.verAplic = p.verAplic;
    nfe.procNFe.chNFe = p.chDFe;
    nfe.procNFe.dhRecbto = p.dhRecbto;
    nfe.procNFe.nProt = p.nProt;
    nfe.procNFe.digVal = p.digVal;
    nfe.procNFe.cStat = p.cStat;
    nfe.procNFe.xMotivo = p.xMotivo;
    nfe.procNFe.cMsg = p.cMsg;
    nfe.procNFe.xMsg = p.xMsg;
    if (TZOReNFe::CstatProcessado(p.cStat)) nota.GerarXML();
    return true;
}

void LeResposta(const QString& xml, TZOReNFe& c, TRetConsSitNFe& ret) {
    ret.XmlRetorno = xml;
    ret.TamanhoMaximo = c.Configuracoes().Geral().TamanhoMaximoXml();
    if (!ret.LerXml()) throw Exception(QStringLiteral("Resposta da SEFAZ ilegível:\r\n") + xml.left(500));
}

}  // namespace

bool TTransmissorNFCeWS::Enviar(TZOReNFe& c, int aLote, bool aSincrono) {
    if (c.NotasFiscais().Count() == 0) throw Exception(QStringLiteral("Nenhuma NFC-e carregada no componente."));
    NotaFiscal& nota = c.NotasFiscais().Items(0);
    const QString pedido = QStringLiteral("<enviNFe ") + kNS + QStringLiteral(" versao=\"4.00\"><idLote>") +
                           QString::number(aLote) + QStringLiteral("</idLote><indSinc>") +
                           (aSincrono ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("</indSinc>") +
                           RemoverDeclaracaoXml(nota.XMLAssinado()) + QStringLiteral("</enviNFe>");
    const QString resposta = Executa(c, LayNfeAutorizacao, stNFeRecepcao, "NFeAutorizacao4", "nfeAutorizacaoLote", pedido);
    TRetConsSitNFe ret;
    LeResposta(resposta, c, ret);
    if (ret.cStat == 104) {
        AnexaProtocolo(nota, ret);
    } else if (ret.cStat == 103) {
        // Asynchronous: the receipt is asked for until the batch is processed.
        TretEnvDFe env;
        env.XmlRetorno = resposta;
        env.LerXml();
        auto& ws = c.Configuracoes().WebServices();
        const int tentativas = qMax(1, ws.Tentativas());
        bool processado = false;
        for (int i = 0; i < tentativas && !processado; ++i) {
            QThread::msleep(i == 0 ? ws.AguardarConsultaRet() : ws.IntervaloTentativas());
            TConsReciDFe cons(QStringLiteral("4.00"), kNS, QStringLiteral("NFe"));
            cons.tpAmb = c.Configuracoes().WebServices().Ambiente();
            cons.nRec = env.infRec.nRec;
            cons.GerarXML();
            const QString r = Executa(c, LayNfeRetAutorizacao, stNFeRetRecepcao, "NFeRetAutorizacao4",
                                      "nfeRetAutorizacaoLote", cons.Gerador.ArquivoFormatoXML);
            TRetConsSitNFe rec;
            LeResposta(r, c, rec);
            if (rec.cStat == 105) continue;
            processado = true;
            if (rec.cStat == 104) {
                AnexaProtocolo(nota, rec);
            } else {
                nota.NFe().procNFe.cStat = rec.cStat;
                nota.NFe().procNFe.xMotivo = rec.xMotivo;
            }
        }
        // Still in processing: no answer yet, which is no rejection.
        if (!processado)
            throw Exception(QStringLiteral("Lote %1 em processamento na SEFAZ (recibo %2).").arg(aLote).arg(env.infRec.nRec));
    } else {
        nota.NFe().procNFe.cStat = ret.cStat;
        nota.NFe().procNFe.xMotivo = ret.xMotivo;
    }
    return TZOReNFe::CstatProcessado(nota.NFe().procNFe.cStat);
}

TRetConsultaNFCe TTransmissorNFCeWS::Consultar(TZOReNFe& c, const QString& aChave) {
    TConsSitNFe cons;
    cons.tpAmb = c.Configuracoes().WebServices().Ambiente();
    cons.chNFe = aChave;
    cons.Versao = QStringLiteral("4.00");
    const QString resposta =
        Executa(c, LayNfeConsulta, stNFeConsulta, "NFeConsultaProtocolo4", "nfeConsultaNF", cons.GerarXML());
    TRetConsSitNFe ret;
    LeResposta(resposta, c, ret);
    TRetConsultaNFCe r;
    r.cStat = ret.cStat;
    r.XMotivo = ret.xMotivo;
    r.NFeChave = ret.chNfe.isEmpty() ? aChave : ret.chNfe;
    r.Protocolo = ret.protNFe.nProt;
    r.DhRecbto = DataHoraVazia(ret.protNFe.dhRecbto) ? ret.dhRecbto : ret.protNFe.dhRecbto;
    // The document in the component gets the protocol the authority holds for it.
    if (c.NotasFiscais().Count() > 0 && TZOReNFe::CstatProcessado(ret.cStat))
        AnexaProtocolo(c.NotasFiscais().Items(0), ret);
    return r;
}

TRetornoEventoNFCe TTransmissorNFCeWS::EnviarEvento(TZOReNFe& c, TEventoNFe& aEvento) {
    if (!aEvento.GerarXml()) throw Exception(QStringLiteral("Não foi possível gerar o evento."));
    QString lote = RemoverDeclaracaoXml(aEvento.XmlEnvio);
    for (qsizetype de = lote.indexOf(QLatin1String("<evento ")); de >= 0; de = lote.indexOf(QLatin1String("<evento "), de + 1)) {
        const qsizetype ate = lote.indexOf(QLatin1String("</evento>"), de) + 9;
        const QString assinado = RemoverDeclaracaoXml(
            c.SSL().Assinar(lote.mid(de, ate - de), QStringLiteral("evento"), QStringLiteral("infEvento")));
        lote.replace(de, ate - de, assinado);
    }
    const QString resposta = Executa(c, LayNFeEvento, stNFeEvento, "NFeRecepcaoEvento4", "nfeRecepcaoEvento", lote);
    TRetEventoNFe ret;
    ret.XmlRetorno = resposta;
    ret.TamanhoMaximo = c.Configuracoes().Geral().TamanhoMaximoXml();
    if (!ret.LerXml()) throw Exception(QStringLiteral("Resposta da SEFAZ ilegível:\r\n") + ret.MotivoFalha());
    TRetornoEventoNFCe r;
    r.tpAmb = ret.tpAmb == taProducao ? 1 : 2;
    r.cOrgao = ret.cOrgao;
    r.cStatLote = ret.cStat;
    r.xMotivoLote = ret.xMotivo;
    r.XML = resposta;
    if (ret.retEvento.Count() > 0) {
        const TRetInfEvento& e = ret.retEvento.Items(0).RetInfEvento;
        r.cStat = e.cStat;
        r.xMotivo = e.xMotivo;
        r.nProt = e.nProt;
        r.dhRegEvento = e.dhRegEvento;
    }
    return r;
}

TRetornoInutilizacaoNFCe TTransmissorNFCeWS::Inutilizar(TZOReNFe& c, const QString& aCNPJ, const QString& aJustificativa,
                                                         int aAno, int aModelo, int aSerie, int aNumeroInicial,
                                                         int aNumeroFinal) {
    TinutNFe inut;
    inut.tpAmb = c.Configuracoes().WebServices().Ambiente();
    inut.cUF = c.Configuracoes().WebServices().UFCodigo();
    inut.ano = aAno;
    inut.CNPJ = aCNPJ;
    inut.modelo = aModelo;
    inut.serie = aSerie;
    inut.nNFIni = aNumeroInicial;
    inut.nNFFin = aNumeroFinal;
    inut.xJust = aJustificativa;
    inut.Versao = QStringLiteral("4.00");
    const QString pedido = inut.GerarXML();
    TServicoNFCe s(&c, LayNfeInutilizacao, stNFeInutilizacao, QStringLiteral("NFeInutilizacao4"),
                   QStringLiteral("nfeInutilizacaoNF"));
    s.Mensagem = pedido;
    s.Documento = QStringLiteral("inutNFe");
    s.Assinado = QStringLiteral("infInut");
    s.Executar();
    TRetInutNFe ret;
    ret.XmlRetorno = s.RetWS();
    ret.TamanhoMaximo = c.Configuracoes().Geral().TamanhoMaximoXml();
    if (!ret.LerXml()) throw Exception(QStringLiteral("Resposta da SEFAZ ilegível:\r\n") + s.RetWS().left(500));
    TRetornoInutilizacaoNFCe r;
    r.cStat = ret.cStat;
    r.xMotivo = ret.xMotivo;
    r.nProt = ret.nProt;
    r.dhRecbto = ret.dhRecbto;
    r.XML = QStringLiteral("<procInutNFe ") + kNS + QStringLiteral(" versao=\"4.00\">") + RemoverDeclaracaoXml(s.DadosMsg()) +
            RemoverDeclaracaoXml(ret.XmlRetorno) + QStringLiteral("</procInutNFe>");
    return r;
}

}  // namespace zunfo
