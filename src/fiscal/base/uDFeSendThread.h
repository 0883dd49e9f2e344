#pragma once
// One send on a thread of its own, so the caller can give up at a deadline. The thread
// holds shared ownership of everything it uses (its own transport with a copy of the
// settings, and the facade's send lock): an abandoned send ends by itself and frees them,
// even when the facade that started it is gone.
#include <QByteArray>
#include <QString>
#include <memory>
#include <thread>

namespace zunfo {

class TDFeSSL;
class TDFeSSLHttpClass;

class TDFeSendThread {
public:
    // Starts at once with its own transport of the class of ATransporte. A missing facade,
    // empty content or empty URL raises "TDFeSendThread, parâmetros inválidos".
    TDFeSendThread(TDFeSSL* ADFeSSL, const TDFeSSLHttpClass& ATransporte, const QString& ConteudoXML,
                   const QString& AURL, const QString& ASoapAction, const QString& AMimeType,
                   const QString& AAuthorizationHeader = QString(), bool AValidateReturnCode = true);
    // Waits for a send that was not abandoned.
    ~TDFeSendThread();
    TDFeSendThread(const TDFeSendThread&) = delete;
    TDFeSendThread& operator=(const TDFeSendThread&) = delete;

    QString Response() const;
    QString ExceptMessage() const;
    bool Done() const;
    int HTTPResultCode() const;
    int InternalErrorCode() const;
    // Gives the send up: its connection is closed and the thread frees itself when it ends.
    void Abort();

private:
    struct TEstado;
    std::shared_ptr<TEstado> FEstado;
    std::thread FThread;
    bool FAbandonada = false;
};

}  // namespace zunfo
