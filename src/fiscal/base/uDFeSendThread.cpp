/*
 * Runs one HTTP send on its own thread and lets the caller poll for the result or give the send
 * up. The constructor fills a state block shared by the object and the thread, then starts the
 * thread. Executar sends under the facade's lock and stores answer, error text and codes in that
 * block. The accessors read them under the block's mutex, and Abort followed by destruction leaves
 * the thread to finish alone.
 */
#include "fiscal/base/uDFeSendThread.h"

#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeSSLHttp.h"

#include <atomic>
#include <mutex>

namespace zunfo {

struct TDFeSendThread::TEstado {
    std::shared_ptr<std::mutex> travaEnvio;
    std::unique_ptr<TDFeSSLHttpClass> transporte;
    QString conteudo;
    QString url, soapAction, mimeType, autorizacao;
    bool validarRetorno = true;

    // Guards the four results below. The request texts above are written before the thread starts
    // and not changed afterwards, so they need no lock.
    mutable std::mutex m;
    QString resposta;
    QString excecao;
    int httpResultCode = 0;
    int internalErrorCode = 0;
    std::atomic<bool> terminada{false};
    std::atomic<bool> feito{false};

    void Executar() {
        QString r;
        QString erro;
        try {
            std::lock_guard<std::mutex> trava(*travaEnvio);
            r = transporte->Enviar(conteudo, url, soapAction, mimeType, autorizacao, validarRetorno);
        } catch (const Exception& e) {
            erro = e.message();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        {
            std::lock_guard<std::mutex> l(m);
            resposta = r;
            excecao = erro;
            httpResultCode = transporte->HTTPResultCode();
            internalErrorCode = transporte->InternalErrorCode();
        }
        // Set after the results are stored, so a caller that sees a send end by itself finds them
        // filled in.
        feito.store(true);
        terminada.store(true);
    }
};

TDFeSendThread::TDFeSendThread(TDFeSSL* ADFeSSL, const TDFeSSLHttpClass& ATransporte, const QString& ConteudoXML,
                               const QString& AURL, const QString& ASoapAction, const QString& AMimeType,
                               const QString& AAuthorizationHeader, bool AValidateReturnCode) {
    if (!ADFeSSL || ConteudoXML.isEmpty() || AURL.isEmpty())
        throw EZOReDFeException(QStringLiteral("TDFeSendThread, parâmetros inválidos"));
    auto e = std::make_shared<TEstado>();
    e->travaEnvio = ADFeSSL->TravaEnvio();
    e->transporte = ATransporte.NovaInstancia(ADFeSSL->ConfiguracaoHttp());
    e->conteudo = ConteudoXML;
    e->url = AURL;
    e->soapAction = ASoapAction;
    e->mimeType = AMimeType;
    e->autorizacao = AAuthorizationHeader;
    e->validarRetorno = AValidateReturnCode;
    FEstado = e;
    // Started last, once the request is complete. The lambda's own copy of the pointer keeps the
    // state alive after a detach.
    FThread = std::thread([e] { e->Executar(); });
}

TDFeSendThread::~TDFeSendThread() {
    if (!FThread.joinable()) return;
    if (FAbandonada)
        FThread.detach();
    else
        FThread.join();
}

QString TDFeSendThread::Response() const {
    std::lock_guard<std::mutex> l(FEstado->m);
    return FEstado->resposta;
}

QString TDFeSendThread::ExceptMessage() const {
    std::lock_guard<std::mutex> l(FEstado->m);
    return FEstado->excecao;
}

bool TDFeSendThread::Done() const {
    if (FEstado->terminada.load() || FEstado->feito.load()) return true;
    std::lock_guard<std::mutex> l(FEstado->m);
    return !FEstado->resposta.isEmpty() || !FEstado->excecao.isEmpty();
}

int TDFeSendThread::HTTPResultCode() const {
    std::lock_guard<std::mutex> l(FEstado->m);
    return FEstado->httpResultCode;
}

int TDFeSendThread::InternalErrorCode() const {
    std::lock_guard<std::mutex> l(FEstado->m);
    return FEstado->internalErrorCode;
}

void TDFeSendThread::Abort() {
    FAbandonada = true;
    // The exchange lets this call Abortar at most once, and not after the send has ended. It also
    // makes Done true at once, while the results may still be empty.
    if (!FEstado->feito.exchange(true)) FEstado->transporte->Abortar();
}

}  // namespace zunfo
