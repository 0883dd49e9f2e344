// The NF-e engine's operations over its web services.
#include "fiscal/nfe/uZOReNFe.h"

#include "fiscal/base/uDFeUtil.h"
#include "core/uClock.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/webservices/uWebServicesNFe.h"

namespace zunfo {

namespace {
// Passed to unique_ptr as a function pointer, so the delete is compiled here, where TWebServices
// is complete; code that destroys the pointer elsewhere needs only a forward declaration.
void ApagarWebServices(TWebServices* w) { delete w; }
}  // namespace

// Created on first use and kept. The TWebServices constructor asks the engine for NotasFiscais()
// and EventoNFe(), so both must be usable by then.
TWebServices& TZOReNFe::WebServices() {
    if (!FWebServices)
        FWebServices = std::unique_ptr<TWebServices, void (*)(TWebServices*)>(new TWebServices(*this), &ApagarWebServices);
    return *FWebServices;
}

bool TZOReNFe::Enviar(qint64 ALote, bool Imprimir, bool Sincrono, bool Zipado) {
    return Enviar(QString::number(ALote), Imprimir, Sincrono, Zipado);
}

bool TZOReNFe::Enviar(const QString& ALote, bool Imprimir, bool Sincrono, bool Zipado) {
    TWebServices& ws = WebServices();
    // Cleared here as well as in Envia, because the checks below can return before Envia is
    // reached.
    ws.Enviar().Clear();
    ws.Retorno().Clear();
    TNotasFiscais& notas = NotasFiscais();
    // A refusal the log handler took still stops the sending.
    if (notas.Count() == 0) {
        GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
        return false;
    }
    // Fifty documents pass, fifty-one are refused before anything is signed.
    if (notas.Count() > 50) {
        GerarException(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
                       QString::number(notas.Count()));
        return false;
    }
    // Checked before the loop so that a pending document is not signed anew. Envia repeats the
    // check for callers that reach it directly.
    if (!ws.ConferirPendencias()) return false;
    for (int i = 0; i < notas.Count(); ++i) {
        NotaFiscal& n = notas.Items(i);
        // What the authority may hold goes out exactly as before: an authorised document (it
        // can only be answered 204) and one settled as not received.
        const QString enviado = ws.XMLLiberadoPara(n);
        // The match is by number, so the loaded content, key included, gives way to the XML that
        // was sent.
        if (!enviado.isEmpty()) n.LerXML(enviado);
        else if (!(n.Confirmada() && XmlEstaAssinado(n.XMLOriginal()))) n.Assinar();
        // Runs on each document, also on those not signed again; an exception here stops the batch
        // before the sending.
        n.Validar();
    }
    const bool ok = ws.Envia(ALote, Sincrono, Zipado);
    // Success speaks for the batch, so each document's own confirmation is tested before it is
    // printed.
    if (ok && Imprimir && DANFE())
        for (int i = 0; i < notas.Count(); ++i)
            if (notas.Items(i).Confirmada()) notas.Items(i).Imprimir();
    return ok;
}

bool TZOReNFe::Consultar(const QString& AChave, bool AExtrairEventos) {
    TNotasFiscais& notas = NotasFiscais();
    if (notas.Count() == 0 && AChave.trimmed().isEmpty()) {
        GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
        return false;
    }
    TWebServices& ws = WebServices();
    if (!AChave.trimmed().isEmpty()) {
        // A given key takes precedence over the loaded documents, which are dropped. The answer
        // then lands in a document only if the key is pending and ConsultaChave loads it back.
        notas.Clear();
        return ws.ConsultaChave(AChave, AExtrairEventos);
    }
    bool ok = true;
    // The keys are copied first because ConsultaChave may clear and reload the list.
    QStringList chaves;
    for (int i = 0; i < notas.Count(); ++i) chaves << notas.Items(i).NumID();
    // The call stands left of && so that each key is queried even after a failure: with two keys
    // and the first one failing, the second is still asked and the result is false.
    for (const QString& chave : chaves) ok = ws.ConsultaChave(chave, AExtrairEventos) && ok;
    return ok;
}

TinutNFe& TZOReNFe::InutNFe() { return WebServices().InutNFe(); }

bool TZOReNFe::EnviarEvento(qint64 idLote) {
    TInfEventoCollection& eventos = EventoNFe().Evento;
    // A refusal the log handler took still stops the batch.
    if (eventos.Count() == 0) {
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
        return false;
    }
    if (eventos.Count() > 20) {
        GerarException(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: ") +
                       QString::number(eventos.Count()));
        return false;
    }
    TWebServices& ws = WebServices();
    ws.EnvEvento().SetidLote(idLote);
    TNotasFiscais& notas = NotasFiscais();
    for (int k = 0; k < eventos.Count(); ++k) {
        TInfEvento& ev = eventos[k].InfEvento;
        // Zero stands for "not set" and becomes the first event of its kind; a number given by the
        // caller is kept.
        if (ev.nSeqEvento == 0) ev.nSeqEvento = 1;
        // The configured environment replaces whatever the event carried.
        ev.tpAmb = Configuracoes().WebServices().Ambiente();
        // With no document loaded there is nothing to complete the event from, so it must arrive
        // with its CNPJ, key and protocol.
        if (notas.Count() == 0) continue;
        QString chave;
        // Reduced to digits, so a key written in groups of four still matches NumID().
        for (const QChar c : ev.chNFe)
            if (c.isDigit()) chave += c;
        NotaFiscal* nota = nullptr;
        // An event without a key belongs to the first loaded document; the search below is then
        // skipped because nota is already set.
        if (chave.isEmpty()) nota = &notas.Items(0);
        for (int i = 0; i < notas.Count() && !nota; ++i)
            if (notas.Items(i).NumID() == chave) nota = &notas.Items(i);
        if (!nota) {
            GerarException(QStringLiteral("Não existe NFe com a chave [") + chave + QStringLiteral("] carregada"));
            return false;
        }
        // Only blanks are filled in; a CNPJ given by the caller stays.
        if (ev.CNPJ.trimmed().isEmpty()) ev.CNPJ = nota->NFe().Emit.CNPJCPF;
        if (chave.isEmpty()) ev.chNFe = nota->NumID();
        // Both cancellation types need the authorisation protocol. It comes from the event, else
        // from the loaded document, else from a query of the key, which costs an extra call to the
        // authority.
        if ((ev.tpEvento == teCancelamento || ev.tpEvento == teCancSubst) && ev.detEvento.nProt.trimmed().isEmpty()) {
            ev.detEvento.nProt = nota->NFe().procNFe.nProt;
            if (ev.detEvento.nProt.trimmed().isEmpty()) {
                TNFeConsulta& q = ws.Consulta();
                q.SetNFeChave(ev.chNFe);
                if (!q.Executar()) {
                    GerarException(q.Msg());
                    return false;
                }
                ev.detEvento.nProt = q.Protocolo();
            }
        }
    }
    TNFeEnvEvento& env = ws.EnvEvento();
    if (env.Executar()) return true;
    GerarException(env.Msg());
    return false;
}

// Each document gets its own query and its own batch of one event, and the first failure ends the
// run. With three documents and the second refused, the first event has already been sent and the
// third is not tried.
bool TZOReNFe::Cancelamento(const QString& AJustificativa, qint64 ALote) {
    TNotasFiscais& notas = NotasFiscais();
    if (notas.Count() == 0) {
        GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!"));
        return false;
    }
    TWebServices& ws = WebServices();
    for (int i = 0; i < notas.Count(); ++i) {
        NotaFiscal& n = notas.Items(i);
        const QString chave = n.NumID();
        TNFeConsulta& q = ws.Consulta();
        q.SetNFeChave(chave);
        if (!q.Executar()) {
            GerarException(q.Msg());
            return false;
        }
        // EnviarEvento sends the whole list, so the previous document's event must go before this
        // one is added.
        EventoNFe().Evento.Clear();
        TInfEvento& ev = EventoNFe().Evento.New().InfEvento;
        ev.CNPJ = n.NFe().Emit.CNPJCPF;
        bool ok = false;
        // The first two digits of a key are the state code: a key starting with 35 gives 35. A key
        // that does not start with a number gives 0.
        const int orgao = chave.left(2).toInt(&ok);
        ev.SetcOrgao(ok ? orgao : 0);
        ev.dhEvento = Clock::Now();
        ev.tpEvento = teCancelamento;
        ev.chNFe = chave;
        // Taken from the query just made, not from the loaded XML, which may lack it. Left blank,
        // it would make EnviarEvento look for it again.
        ev.detEvento.nProt = q.Protocolo();
        ev.detEvento.xJust = AJustificativa;
        bool enviado = false;
        try {
            enviado = EnviarEvento(ALote);
        } catch (const std::exception&) {
            throw EZOReNFeException(ws.EnvEvento().EventoRetorno().xMotivo);
        }
        if (!enviado) return false;
    }
    return true;
}

bool TZOReNFe::EnviarCartaCorrecao(qint64 idLote) {
    TInfEventoCollection& destino = EventoNFe().Evento;
    // Events queued earlier are dropped, so the batch holds the correction letters alone. Without
    // any letter EnviarEvento refuses the empty batch.
    destino.Clear();
    TInfEventoCollection& cartas = CartaCorrecao().CCe().Evento;
    for (int k = 0; k < cartas.Count(); ++k) {
        const TInfEvento& de = cartas[k].InfEvento;
        // Field by field copy: the letters in CartaCorrecao() stay as they are while EnviarEvento
        // completes the copies. A field added to the event must be added here too, or it is not
        // sent.
        TInfEvento& para = destino.New().InfEvento;
        para.id = de.id;
        para.SetcOrgao(de.cOrgao());
        para.tpAmb = de.tpAmb;
        para.CNPJ = de.CNPJ;
        para.chNFe = de.chNFe;
        para.dhEvento = de.dhEvento;
        para.nSeqEvento = de.nSeqEvento;
        para.versaoEvento = de.versaoEvento;
        para.detEvento.versao = de.detEvento.versao;
        para.detEvento.descEvento = de.detEvento.descEvento;
        para.detEvento.SetxCondUso(de.detEvento.xCondUso());
        para.detEvento.xCorrecao = de.detEvento.xCorrecao;
        // Set outright, whatever type the source event carries.
        para.tpEvento = teCCe;
    }
    return EnviarEvento(idLote);
}

bool TZOReNFe::Inutilizar(const QString& ACNPJ, const QString& AJustificativa, int AAno, int ASerie, int ANumInicial,
                          int ANumFinal) {
    // The model is not a parameter: it follows the configured one, so the configuration must match
    // the range being voided.
    return WebServices().Inutiliza(ACNPJ, AJustificativa, AAno, Configuracoes().Geral().ModeloDFCodigo(), ASerie,
                                   ANumInicial, ANumFinal);
}

}  // namespace zunfo
