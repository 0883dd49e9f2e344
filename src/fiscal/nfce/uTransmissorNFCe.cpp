#include "fiscal/nfce/uTransmissorNFCe.h"

#include "core/Exceptions.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/webservices/uNFeAutorizacao.h"
#include "fiscal/webservices/uNFeEventos.h"
#include "fiscal/webservices/uWebServicesNFe.h"

namespace zunfo {

namespace {

QString Texto(const std::exception& e) {
    if (const auto* z = dynamic_cast<const Exception*>(&e)) return z->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

TRetornoEnvioNFCe TTransmissorNFCeWS::Enviar(TZOReNFe& c, int aLote, bool aSincrono) {
    if (c.NotasFiscais().Count() == 0) throw Exception(QStringLiteral("Nenhuma NFC-e carregada no componente."));
    TWebServices& ws = c.WebServices();
    NotaFiscal& nota = c.NotasFiscais().Items(0);
    TRetornoEnvioNFCe r;
    QString falha;
    try {
        // The component's road: the batch with the signed document exactly as recorded, a
        // receipt when the authority answers with one, a duplicate settled by the query of its key.
        r.Autorizada = ws.Envia(qint64(aLote), aSincrono, false);
    } catch (const std::exception& e) {
        falha = Texto(e);
    }
    const TNFeRecepcao& envio = ws.Enviar();
    if (falha.isEmpty() && !r.Autorizada) falha = envio.Msg();
    r.cStat = nota.cStat() > 0 ? nota.cStat() : envio.cStat();
    r.xMotivo = !nota.Msg().isEmpty() ? nota.Msg() : envio.xMotivo();
    if (r.Autorizada) return r;
    if (falha.isEmpty()) falha = QStringLiteral("A SEFAZ não autorizou a NFC-e.");
    // Kept by the component as sent and unanswered (no answer, a receipt still in processing,
    // another pending document of the number): only the query settles it.
    if (ws.Pendente(nota.NumID())) throw Exception(falha);
    if (envio.NaoSaiu() && r.cStat == 0) throw ENFCeNaoEnviada(falha);
    // An authorisation whose protocol is not of this document settles nothing either.
    if (r.cStat == 0 || TZOReNFe::CstatProcessado(r.cStat)) throw Exception(falha);
    return r;
}

TRetConsultaNFCe TTransmissorNFCeWS::Consultar(TZOReNFe& c, const QString& aChave) {
    TWebServices& ws = c.WebServices();
    QString falha;
    try {
        // Only the loaded document of that key takes the answer.
        ws.ConsultaChave(aChave);
    } catch (const std::exception& e) {
        falha = Texto(e);
    }
    TNFeConsulta& q = ws.Consulta();
    TRetConsultaNFCe r;
    r.cStat = q.cStat();
    r.XMotivo = q.XMotivo();
    r.Protocolo = q.Protocolo();
    r.DhRecbto = q.DhRecbto();
    r.NFeChave = q.NFeChave().isEmpty() ? aChave : q.NFeChave();
    r.Digest = q.protNFe().digVal;
    if (falha.isEmpty()) return r;
    if (r.cStat == 0) throw Exception(falha);
    // Answered, but the authority's protocol names another digest than the loaded document's:
    // what it authorised is not this document.
    for (int i = 0; i < c.NotasFiscais().Count(); ++i) {
        const NotaFiscal& n = c.NotasFiscais().Items(i);
        if (n.NumID() == ZOReCampos::SomenteDigitos(aChave) && TZOReNFe::CstatProcessado(r.cStat) && !r.Digest.isEmpty() &&
            r.Digest != n.NFe().signature.DigestValue) {
            r.DigestConfere = false;
            return r;
        }
    }
    throw Exception(falha);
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
