/*
 * Builds the engine's web services and drives batches through them, keeping account of the
 * documents whose outcome is unknown. Envia refuses a batch that touches a pending document, sends
 * it, and follows a receipt with the result query; a call left without an answer puts its
 * documents in FIncertas. ConsultaChave is the way out: Resolver drops the entry or moves it to
 * FLiberadas, depending on the status. XMLLiberadoPara then hands the stored XML back for sending.
 * Both maps are members, so this account lasts as long as the object.
 */
#include "fiscal/webservices/uWebServicesNFe.h"

#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QRegularExpression>

namespace zunfo {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The one step a caller may take for a pending document.
QString TextoPendente(const QString& chave) {
    return QStringLiteral("A nota de chave ") + chave +
           QStringLiteral(" foi enviada e a SEFAZ não respondeu: ela pode ter sido autorizada. Consulte o protocolo "
                          "dessa chave antes de enviá-la de novo.");
}

}  // namespace

TWebServices::TWebServices(TZOReNFe& AOwner)
    : FOwner(AOwner),
      FStatusServico(std::make_unique<TNFeStatusServico>(&AOwner)),
      FEnviar(std::make_unique<TNFeRecepcao>(&AOwner, AOwner.NotasFiscais())),
      FRetorno(std::make_unique<TNFeRetRecepcao>(&AOwner, AOwner.NotasFiscais())),
      FRecibo(std::make_unique<TNFeRecibo>(&AOwner, AOwner.NotasFiscais())),
      FConsulta(std::make_unique<TNFeConsulta>(&AOwner, AOwner.NotasFiscais())),
      FInutilizacao(std::make_unique<TNFeInutilizacao>(&AOwner)),
      FEnvEvento(std::make_unique<TNFeEnvEvento>(&AOwner, AOwner.EventoNFe())) {}

TWebServices::~TWebServices() = default;

// Matched by number and not by key, so a document rebuilt under a new key still finds the XML its
// number was sent with.
QString TWebServices::XMLLiberadoPara(NotaFiscal& Nota) const {
    const QString numero = NumeroDa(Nota);
    for (const TNotaPendente& p : FLiberadas)
        if (p.Numero == numero) return p.XMLAssinado;
    return QString();
}

// Punctuation in the CNPJ is dropped so that both spellings compare equal: 12.345.678/0001-95,
// model 55, series 1, number 123 gives "12345678000195|55|1|123".
QString TWebServices::NumeroDa(NotaFiscal& Nota) {
    const TNFe& n = Nota.NFe();
    QString cnpj;
    for (const QChar c : n.Emit.CNPJCPF)
        if (c.isDigit()) cnpj += c;
    return cnpj + QLatin1Char('|') + QString::number(n.Ide.modelo) + QLatin1Char('|') + QString::number(n.Ide.serie) +
           QLatin1Char('|') + QString::number(n.Ide.nNF);
}

bool TWebServices::ConferirPendencias() {
    TNotasFiscais& notas = FOwner.NotasFiscais();
    for (int i = 0; i < notas.Count(); ++i) {
        NotaFiscal& n = notas.Items(i);
        QString chave = n.NumID();
        // A key that is not pending itself is still checked by number. The refusal then names the
        // pending key, the one to query, and not that of the loaded document.
        if (!FIncertas.contains(chave)) {
            const QString numero = NumeroDa(n);
            chave.clear();
            for (const TNotaPendente& p : FIncertas)
                if (p.Numero == numero) chave = p.Chave;
            if (chave.isEmpty()) continue;
        }
        FOwner.GerarException(TextoPendente(chave));
        return false;
    }
    return true;
}

void TWebServices::MarcarIncertas() {
    TNotasFiscais& notas = FOwner.NotasFiscais();
    const TArquivosConfNFe& a = FOwner.Configuracoes().Arquivos();
    for (int i = 0; i < notas.Count(); ++i) {
        NotaFiscal& n = notas.Items(i);
        // A confirmed document already has its outcome; the rest of the batch becomes pending.
        if (TZOReNFe::CstatConfirmada(n.NFe().procNFe.cStat)) continue;
        const QString chave = n.NumID();
        // Inserting here and removing from FLiberadas keeps a key in one map at most: a released
        // document is uncertain again once its resend goes unanswered.
        FIncertas.insert(chave, TNotaPendente{chave, n.XMLAssinado(), NumeroDa(n)});
        FLiberadas.remove(chave);
        // Kept on disk as it was sent, whatever the saving settings for unprocessed documents.
        if (a.Salvar()) FOwner.Gravar(n.NomeArq().isEmpty() ? n.CalcularNomeArquivoCompleto() : n.NomeArq(), n.XMLAssinado());
    }
}

// Applies a query's status to a pending key; other keys are ignored. A status that is neither
// processed, cancelled nor 217 leaves the key pending.
void TWebServices::Resolver(const QString& AChave, int cStat) {
    const auto it = FIncertas.find(AChave);
    if (it == FIncertas.end()) return;
    if (TZOReNFe::CstatProcessado(cStat) || TZOReNFe::CstatCancelada(cStat)) {
        FIncertas.erase(it);
        FLiberadas.remove(AChave);
    } else if (cStat == 217) {
        // Copied before the erase, which invalidates the iterator.
        FLiberadas.insert(AChave, *it);
        FIncertas.erase(it);
    }
}

bool TWebServices::ConsultaChave(const QString& AChave, bool AExtrairEventos) {
    TNFeConsulta& c = *FConsulta;
    c.SetNFeChave(AChave);
    c.SetExtrairEventos(AExtrairEventos);
    // Read back from the service, so the map lookups use the key in the form the service holds.
    const QString chave = c.NFeChave();
    // The kept document takes the answer, so an authorisation found is recorded in it.
    if (const auto it = FIncertas.constFind(chave); it != FIncertas.constEnd()) {
        // A document already loaded can take the answer itself; only when it is absent is the list
        // replaced by the stored XML.
        bool presente = false;
        for (int i = 0; i < FOwner.NotasFiscais().Count(); ++i)
            presente = presente || FOwner.NotasFiscais().Items(i).NumID() == chave;
        if (!presente) {
            FOwner.NotasFiscais().Clear();
            FOwner.NotasFiscais().LoadFromString(it->XMLAssinado);
        }
    }
    const bool ok = c.Executar();
    // Applied whatever Executar returned. If Executar throws, this is not reached and the key
    // stays pending.
    Resolver(chave, c.cStat());
    return ok;
}

bool TWebServices::TratarDuplicidade(int cStat, const QString& xMotivo) {
    if (cStat == 539) {
        // Takes the 44 digits out of a reason containing "[chNFe:…]". Without a match the capture
        // is empty, nothing is raised here and Envia reports the service's own message.
        static const QRegularExpression re(QStringLiteral("\\[chNFe:(\\d{44})\\]"));
        const QString outra = re.match(xMotivo).captured(1);
        if (!outra.isEmpty())
            FOwner.GerarException(QStringLiteral("A SEFAZ já tem este número com outra chave: ") + outra +
                                  QStringLiteral(". Consulte essa chave.") + kCRLF + xMotivo);
        return false;
    }
    if (cStat != 204 || FOwner.NotasFiscais().Count() != 1) return false;
    // The authority holds this very document: its protocol is recorded from the query.
    const QString chave = FOwner.NotasFiscais().Items(0).NumID();
    // Both are needed: the query must succeed and its status must be a processed one, so a 204
    // alone never counts as success.
    return ConsultaChave(chave) && TZOReNFe::CstatProcessado(FConsulta->cStat());
}

bool TWebServices::Inutiliza(const QString& ACNPJ, const QString& AJustificativa, int Ano, int Modelo, int Serie,
                             int NumeroInicial, int NumeroFinal) {
    QString cnpj;
    for (const QChar c : ACNPJ)
        if (c.isDigit()) cnpj += c;
    // Twelve digits or more are checked as a CNPJ, eleven or fewer, even none, as a CPF.
    const bool valido = cnpj.size() > 11 ? ValidarCNPJ(cnpj) : ValidarCPF(cnpj);
    if (!valido) throw EZOReNFeException(QStringLiteral("CNPJ: ") + cnpj + QStringLiteral(", inválido."));
    TNFeInutilizacao& s = *FInutilizacao;
    s.SetCNPJ(cnpj);
    s.SetModelo(Modelo);
    s.SetSerie(Serie);
    s.SetAno(Ano);
    s.SetNumeroInicial(NumeroInicial);
    s.SetNumeroFinal(NumeroFinal);
    s.SetJustificativa(AJustificativa);
    // A refused justification the log handler took: nothing is sent with an older one.
    if (s.Justificativa() != AJustificativa.trimmed()) return false;
    if (s.Executar()) return true;
    static_cast<TDFeWebService&>(s).GerarErro(s.Msg());
    return false;
}

bool TWebServices::Envia(qint64 ALote, bool ASincrono, bool AZipado) {
    return Envia(QString::number(ALote), ASincrono, AZipado);
}

bool TWebServices::Envia(const QString& ALote, bool ASincrono, bool AZipado) {
    FEnviar->Clear();
    FRetorno->Clear();
    FEnviar->SetLote(ALote);
    FEnviar->SetSincrono(ASincrono);
    FEnviar->SetZipado(AZipado);
    if (!ConferirPendencias()) return false;

    bool ok = false;
    try {
        ok = FEnviar->Executar();
    } catch (...) {
        // Only a call without an answer makes the documents pending; after other failures they can
        // be sent again at once.
        if (FEnviar->SemResposta()) MarcarIncertas();
        throw;
    }
    if (!ok) {
        // A failure the log handler took still is no authorisation.
        if (FEnviar->SemResposta()) {
            MarcarIncertas();
            return false;
        }
        if (TratarDuplicidade(FEnviar->cStat(), FEnviar->xMotivo())) return true;
        static_cast<TDFeWebService&>(*FEnviar).GerarErro(FEnviar->Msg());
        // Reached only when GerarErro returned. A synchronous sending answered 103 with a receipt
        // was queued at the authority, so the receipt is still followed; other failures end here.
        if (!(FEnviar->Sincrono() && FEnviar->cStat() == 103 && !FEnviar->Recibo().isEmpty())) return false;
    } else if (FEnviar->Sincrono() && !(FEnviar->cStat() == 103 && !FEnviar->Recibo().isEmpty())) {
        return true;
    }

    // Reached with a receipt to follow: by each accepted asynchronous batch, and by a synchronous
    // one that was queued.
    FRetorno->SetRecibo(FEnviar->Recibo());
    bool retorno = false;
    try {
        retorno = FRetorno->Executar();
    } catch (...) {
        // The batch is at the authority under its receipt.
        MarcarIncertas();
        throw;
    }
    // Still in processing, or the answer was lost to a handled failure: no outcome yet.
    if (FRetorno->NFeRetorno().cStat == 105 || FRetorno->NFeRetorno().cStat == 0) MarcarIncertas();
    // The marking above has to come first, because GerarErro may leave by an exception.
    if (!retorno) {
        static_cast<TDFeWebService&>(*FRetorno).GerarErro(FRetorno->Msg());
        return false;
    }
    return true;
}

}  // namespace zunfo
