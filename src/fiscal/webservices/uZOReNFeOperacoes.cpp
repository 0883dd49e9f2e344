// The NF-e engine's operations over its web services.
#include "fiscal/nfe/uZOReNFe.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/webservices/uWebServicesNFe.h"

namespace zunfo {

namespace {
void ApagarWebServices(TWebServices* w) { delete w; }
}  // namespace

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
    ws.Enviar().Clear();
    ws.Retorno().Clear();
    TNotasFiscais& notas = NotasFiscais();
    // A refusal the log handler took still stops the sending.
    if (notas.Count() == 0) {
        GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
        return false;
    }
    if (notas.Count() > 50) {
        GerarException(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
                       QString::number(notas.Count()));
        return false;
    }
    if (!ws.ConferirPendencias()) return false;
    for (int i = 0; i < notas.Count(); ++i) {
        NotaFiscal& n = notas.Items(i);
        // What the authority may hold goes out exactly as before: an authorised document (it
        // can only be answered 204) and one settled as not received.
        const QString enviado = ws.XMLLiberadoPara(n);
        if (!enviado.isEmpty()) n.LerXML(enviado);
        else if (!(n.Confirmada() && XmlEstaAssinado(n.XMLOriginal()))) n.Assinar();
        n.Validar();
    }
    const bool ok = ws.Envia(ALote, Sincrono, Zipado);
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
        notas.Clear();
        return ws.ConsultaChave(AChave, AExtrairEventos);
    }
    bool ok = true;
    QStringList chaves;
    for (int i = 0; i < notas.Count(); ++i) chaves << notas.Items(i).NumID();
    for (const QString& chave : chaves) ok = ws.ConsultaChave(chave, AExtrairEventos) && ok;
    return ok;
}

}  // namespace zunfo
