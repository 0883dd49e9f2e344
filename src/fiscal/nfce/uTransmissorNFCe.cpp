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
#include "fiscal/webservices/uNFeEventos.h"
#include "fiscal/webservices/uNFeWebServices.h"
#include "fiscal/webservices/uWebServicesNFe.h"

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

protected:
    void DefinirServicoEAction() override {
        FPServico = PrefixoWsdl() + FWsdl;
        FPSoapAction = FPServico + QLatin1Char('/') + FOperacao;
    }
    void DefinirDadosMsg() override { FPDadosMsg = Mensagem; }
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
                const QString& mensagem) {
    TServicoNFCe s(&c, layout, status, QString::fromLatin1(wsdl), QString::fromLatin1(operacao));
    s.Mensagem = mensagem;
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
    // The engine's event service: each event signed alone, the schemas checked, the answer
    // matched to its own event.
    TNFeEnvEvento envio(&c, aEvento);
    envio.SetidLote(aEvento.idLote);
    envio.Executar();
    return LerRespostaEventoDFe(envio, aEvento);
}

TRetornoInutilizacaoNFCe TTransmissorNFCeWS::Inutilizar(TZOReNFe& c, const QString& aCNPJ, const QString& aJustificativa,
                                                         int aAno, int aModelo, int aSerie, int aNumeroInicial,
                                                         int aNumeroFinal) {
    TNFeInutilizacao& s = c.WebServices().Inutilizacao();
    s.SetCNPJ(aCNPJ);
    s.SetModelo(aModelo);
    s.SetSerie(aSerie);
    s.SetAno(aAno);
    s.SetNumeroInicial(aNumeroInicial);
    s.SetNumeroFinal(aNumeroFinal);
    s.SetJustificativa(aJustificativa);
    s.Executar();
    return LerRespostaInutilizacaoDFe(s);
}

}  // namespace zunfo
