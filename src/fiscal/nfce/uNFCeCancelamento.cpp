// Cancellation, cancellation by substitution and number voiding of NFC-e, with their records.
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uImpressorasLog.h"
#include "core/uPaths.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfce/uNFCeSQL.h"
#include "fiscal/nfce/uTransmissorNFCe.h"
#include "fiscal/nfe/uEstacaoDFe.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSqlQuery>

#include <optional>

namespace zunfo {

using namespace nfce;

namespace {

// Message parts that differ between plain cancellation and cancellation by substitution, so that
// one sending routine serves both. They are UTF-8 literals and need fromUtf8 when joined to a
// QString.
struct TTextosCancelamento {
    const char* envio;     // the batch was refused
    const char* codigo;    // the event was not registered: before the status
    const char* motivo;    // before the reason
    const char* gravacao;  // recording failed
};

// Filled by position in the order of the struct's fields; swapping two entries compiles but shows
// the wrong text.
const TTextosCancelamento kCancelamento{"Erro ao tentar cancelar NFC-e:\r\n",
                                        "Ocorreu o seguinte erro ao cancelar NFC-e:\r\n<b>Código: <b>",
                                        "\r<b>Motivo: <b>", "Erro ao tentar cancelar NFC-e:\r\n"};
const TTextosCancelamento kSubstituicao{"Erro ao tentar cancelar NFC-e por Substituição:\r\n",
                                        "Ocorreu o seguinte erro ao cancelar NFC-e por Substituição:\r\nCódigo:",
                                        "\rMotivo:", "[ERRO AO CANCELAR NFC-E POR SUBSITUIÇÃO]: \r\n"};

// Registered cancellations: in time, and out of time (155) or of a document already cancelled
// by the same request (151).
bool CancelamentoRegistrado(int cStat) { return cStat == 135 || cStat == 151 || cStat == 155; }

// A cancellation the authority registered but the database did not take is kept on disk
// (uEstacaoDFe) and recorded by the next query or cancellation of that key.
const QString kPastaGuardados = QStringLiteral("Log/NFCe/eventos-nao-gravados");

}  // namespace

// Records a registered cancellation. It is used right after sending and again when a kept one is
// replayed, so it takes all its data from the arguments and nothing from the loaded document.
void TdmNFCeDados::GravaCancelamento(int aIdNFCe, const QString& aTipo, const QDateTime& aMomento, const QDateTime& aDhRegEvento,
                                     const QString& aProtocolo, int aStatus, const QString& aMotivo,
                                     const QString& aJustificativa, const QString& aXML) {
    // The state and the event row together, or neither.
    TTransacao tr(ConexaoNFCe());
    // Comes first because it raises when the document is not found for this company, and then no
    // event row is written. Both helpers run on ConexaoNFCe(), the connection of the transaction
    // above, which is what ties them together.
    doGravarCancelamento(aIdNFCe);
    doGravarEvento(aIdNFCe, aTipo, QStringLiteral("Cancelamento"), 1, aMomento, aDhRegEvento, aProtocolo, aStatus, aMotivo,
                   aJustificativa, aXML);
    tr.Commit();
}

// Replays a cancellation kept on disk for this key. False means there is none, or that the kept
// event is of another kind; true means it is now in the database. If recording fails again it
// raises, and the kept copy stays for the next attempt.
bool TdmNFCeDados::GravaCancelamentoGuardado(const QString& aChave) {
    const auto c = LeEventoGuardadoDFe(kPastaGuardados, aChave);
    if (!c || (c->tipo != QLatin1String("CANC") && c->tipo != QLatin1String("CANC_SUBST"))) return false;
    try {
        GravaCancelamento(c->id, c->tipo, c->momento, c->dhRegEvento, c->nProt, c->cStat, c->xMotivo, c->justificativa,
                          c->xml);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("O cancelamento da NFC-e registrado na SEFAZ ainda não pôde ser gravado:\r\n") + e.message());
    }
    // Removed only after the commit; the other way round, a database failure would lose the sole
    // local record of the registered event.
    RemoveEventoGuardadoDFe(kPastaGuardados, aChave);
    return true;
}

// Shared path of both cancellations: check the justification, replay a kept record if there is
// one, build the event from the stored XML, send it, test the two statuses, and record the result.
// Returning normally means the cancellation is in the database.
void TdmNFCeDados::EnviaCancelamento(bool aSubstituicao, const QString& aChave, const QString& aChaveSubstituta,
                                     const QString& aJustificativa, int aIdNFCe) {
    const TTextosCancelamento& t = aSubstituicao ? kSubstituicao : kCancelamento;
    const QString justificativa = TextoJustificativa(aJustificativa);
    // Measured after TextoJustificativa has processed the text, so what counts is the length that
    // will be sent: 14 characters are refused, 15 pass.
    if (justificativa.size() < 15) throw Exception(QStringLiteral("É necessário uma justificativa com mais 15 caracteres !"));
    // Already registered by the authority, only not recorded: record it, never send it again.
    if (GravaCancelamentoGuardado(aChave)) return;
    // Taken once, so the time in the event sent and the time in the recorded row are the same.
    const QDateTime momento = QDateTime::currentDateTime();
    // Loads the stored XML for this key into the component; the key, protocol number and state
    // code used below are read from that object.
    doCarregarXMLNFeFromDB(aChave);
    TNFe* nfe = ObjNFCe();
    if (!nfe) throw Exception(QStringLiteral("Nenhuma NFC-e carregada no componente."));

    TEventoNFe& ev = EventoNFe();
    // The event object is shared, so earlier events are dropped before adding this one; otherwise
    // they would go out in the same batch.
    ev.Evento.Clear();
    ev.idLote = 1;
    TInfEventoCollectionItem& item = ev.Evento.New();
    TInfEvento& inf = item.InfEvento;
    inf.tpAmb = ZOReNFCe().Configuracoes().WebServices().Ambiente();
    inf.CNPJ = DadosEmpresa().CNPJ;
    inf.dhEvento = momento;
    inf.tpEvento = aSubstituicao ? teCancSubst : teCancelamento;
    inf.nSeqEvento = 1;
    // The key comes from the protocol part of the XML, with the component's own key as the
    // fallback when that part has none.
    inf.chNFe = nfe->procNFe.chNFe.isEmpty() ? ToChaveAcessoComponente() : nfe->procNFe.chNFe;
    inf.detEvento.nProt = nfe->procNFe.nProt;
    inf.detEvento.xJust = justificativa;
    // These fields belong to the substitution event only: the issuing state's code as author, and
    // the key of the document that replaces the cancelled one.
    if (aSubstituicao) {
        inf.detEvento.cOrgaoAutor = nfe->Ide.cUF;
        inf.detEvento.verAplic = QStringLiteral("1.0.0.0");
        inf.detEvento.chNFeRef = aChaveSubstituta;
    }

    TRetornoEventoNFCe r;
    Requisicao([&] { r = Transmissor().EnviarEvento(ZOReNFCe(), ev); });
    FechaStatus();
    // The batch and the event have separate statuses. 128 says only that the batch was processed,
    // and the event inside it may still have been rejected, hence the second test below.
    if (r.cStatLote != 128)
        throw Exception(QString::fromUtf8(t.envio) + QStringLiteral("Ocorreram erros ao tentar efetuar o cancelamento:\r\nLote: ") +
                        QString::number(ev.idLote) + QStringLiteral("\r\nAmbiente: ") + QString::number(r.tpAmb) +
                        QStringLiteral("\r\nOrgao: ") + QString::number(r.cOrgao) + QStringLiteral("\r\n\r\nStatus: ") +
                        QString::number(r.cStatLote) + QStringLiteral("\r\nMotivo: ") + r.xMotivoLote);
    if (!CancelamentoRegistrado(r.cStat))
        throw Exception(QString::fromUtf8(t.codigo) + QString::number(r.cStat) + QString::fromUtf8(t.motivo) + r.xMotivo);
    const QString tipo = aSubstituicao ? QStringLiteral("CANC_SUBST") : QStringLiteral("CANC");
    // From this point the authority has the cancellation on record, so a database error must not
    // discard it. The data is kept on disk under the key and the error is still reported; the next
    // call for this key replays it instead of sending again.
    try {
        GravaCancelamento(aIdNFCe, tipo, momento, r.dhRegEvento, r.nProt, r.cStat, r.xMotivo, justificativa, r.XML);
    } catch (const Exception& e) {
        // The braces fill the structure by position, with the status last, unlike the argument
        // order of GravaCancelamento.
        GuardaEventoDFe(kPastaGuardados, aChave, {aIdNFCe, tipo, momento, r.dhRegEvento, r.nProt, r.xMotivo, justificativa, r.XML, r.cStat});
        throw Exception(QString::fromUtf8(t.gravacao) + e.message());
    }
}

// Plain cancellation: no substitute key, event type CANC.
void TdmNFCeDados::doCancelaNFCe(const QString& Chave, const QString& Justificativa, int IdNFCe) {
    EnviaCancelamento(false, Chave, QString(), Justificativa, IdNFCe);
}

// Cancellation by substitution: `aChaveCancelada` is the document being cancelled,
// `aChaveSubstituta` the one that takes its place.
void TdmNFCeDados::doCancelaNFCeSubstiticao(const QString& aChaveCancelada, const QString& aChaveSubstituta,
                                            const QString& aJustificativa, int aIdNFCe) {
    EnviaCancelamento(true, aChaveCancelada, aChaveSubstituta, aJustificativa, aIdNFCe);
}

// Voids the inclusive range of numbers of one series and year for model 65, then records it.
// Nothing is written to the database unless the authority answers 102, the status for an accepted
// voiding.
void TdmNFCeDados::doEnviaInutilizacao(const QString& aJustificativa, int Ano, int Serie, int NumeroInicial,
                                       int NumeroFinal) {
    const QString Justificativa = TextoJustificativa(aJustificativa);
    try {
        doConfigurarNFCe();
        const QString cnpj = DadosEmpresa().CNPJ;
        TRetornoInutilizacaoNFCe r;
        Requisicao([&] {
            r = Transmissor().Inutilizar(ZOReNFCe(), cnpj, Justificativa, Ano, 65, Serie, NumeroInicial, NumeroFinal);
        });
        FechaStatus();
        if (r.cStat != 102)
            throw Exception(QStringLiteral("Ocorreram erros ao tentar inutilizar os números:\r\nCódigo: ") +
                            QString::number(r.cStat) + QStringLiteral("\r\nMotivo: ") + r.xMotivo);
        doGravarInutilizacao(Ano, NumeroInicial, NumeroFinal, Serie, Justificativa, r.nProt, r.dhRecbto, r.XML);
    } catch (const Exception& e) {
        // The call above is skipped when the request itself raises, so the status display is
        // closed here as well; after a refusal it is simply closed a second time.
        FechaStatus();
        throw Exception(QStringLiteral("[ERRO AO ENVIAR INUTILIZAÇÃO]: \r\n") + e.message());
    }
}

// The value list follows the column list and not the parameter list: the protocol number goes
// before its date, although the parameters before them are also reordered. It opens no
// transaction, so a caller that needs the event tied to another write must open one on
// ConexaoNFCe().
void TdmNFCeDados::doGravarEvento(int IdNFCe, const QString& ATipo, const QString& ADescricao, int ASequencia,
                                  const QDateTime& ADtHrEvento, const QDateTime& ADtHrProtocolo, const QString& AProtocolo,
                                  int AStatus, const QString& AMotivo, const QString& AObservacao, const QString& AXML) {
    try {
        doExecuteQuery(QStringLiteral("INSERT INTO nfce_evento (id_nfce, dthr_evento, tipo, descricao, sequencia, protocolo, "
                                      "dthrrecbto, cstat, xmotivo, observacao, xml) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       QVariantList{IdNFCe, ADtHrEvento, ATipo, ADescricao, ASequencia, AProtocolo, ADtHrProtocolo, AStatus,
                                    AMotivo, AObservacao, AXML});
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO GRAVAR EVENTO]: \r\n") + e.message());
    }
}

// Uses the result of doExecuteQuery to turn "no row updated" into an error, which makes
// GravaCancelamento stop before inserting an event for a document that does not exist. The
// exception raised inside is caught below and leaves with this method's prefix.
void TdmNFCeDados::doGravarCancelamento(int IdNFCe) {
    try {
        if (!doExecuteQuery(QStringLiteral("UPDATE nfce SET situacao = 'Cancelada', online = false WHERE id = ? AND id_empresa = ?"),
                            QVariantList{IdNFCe, IdEmpresa()}))
            throw Exception(QStringLiteral("NFC-e %1 não encontrada.").arg(IdNFCe));
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO GRAVAR CANCELAMENTO]: \r\n") + e.message());
    }
}

// A voiding is tied to the company and the number range, not to a document, since the numbers have
// no nfce row to point to here. The registration time is the database's now(), while dthrrecbto
// holds the time the authority returned.
void TdmNFCeDados::doGravarInutilizacao(int AAno, int ANumInicial, int ANumFinal, int ASerie,
                                        const QString& AJustificativa, const QString& AProtocolo,
                                        const QDateTime& ADtHrProtocolo, const QString& AXML) {
    try {
        doExecuteQuery(QStringLiteral("INSERT INTO nfce_inutilizacao (id_empresa, dthr_cadastro, ano, num_inicial, num_final, "
                                      "serie, protocolo, dthrrecbto, justificativa, xml) VALUES (?, now(), ?, ?, ?, ?, ?, ?, ?, ?)"),
                       QVariantList{IdEmpresa(), AAno, ANumInicial, ANumFinal, ASerie, AProtocolo, ADtHrProtocolo,
                                    AJustificativa, AXML});
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO GRAVAR INUTILIZAÇÃO]: \r\n") + e.message());
    }
}

}  // namespace zunfo
