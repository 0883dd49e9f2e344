#pragma once
// The data module's downloads: a URL into a file, with the progress in the wait window
// (DoBaixarArquivo) or with the caller's request, its time-outs and the request log
// (doFazerDownload). A download goes to a temporary file beside the destination and replaces
// it only when the answer is 2xx and the announced size arrived whole; otherwise the
// destination is left as it was.
#include <QString>

namespace zunfo {

class THttpRequest;

class TdmDownload {
public:
    // Expected bytes (from the transfer's start), bytes so far, and whether both matched at
    // the end. The settings screen clears FDownloadFinalizado before a download.
    qint64 FTamanhoDownload = 0;
    qint64 FTamanhoTransferido = 0;
    bool FDownloadFinalizado = false;

    // True when the file arrived whole; false, the destination untouched, on an HTTP error
    // status or a short transfer. Network and file errors raise (zunfo::Exception). The wait
    // window is closed in every case.
    bool DoBaixarArquivo(const QString& AUrl, const QString& AArquivoDestino, bool AExibeProgresso);

    // With the caller's request: connect time-out TempoConexaoMs, read time-out TempoLeituraMs,
    // accept "text/html, */*", the program's user agent; one request-log entry ("Ação:
    // Download") on success and failure alike. Failures raise in the user's words: a reset
    // connection "Infelizmente nosso SERVIDOR de ATUALIZAÇÕES está temporariamente
    // indisponível", a time-out "Infelizmente o tempo de Download pode ter demorado mais que o
    // normal", anything else "Erro: " + the reason. An HTTP error status answers false.
    bool doFazerDownload(const QString& aUrl, const QString& aNomeArquivo, THttpRequest& aIdHTTP);

    // The progress handlers DoBaixarArquivo attaches (they drive the wait window).
    void OnWorkBegin(qint64 aTamanho);
    void OnWork(qint64 aTransferido);
    void OnWorkEnd();

    static inline int TempoConexaoMs = 5000;
    static inline int TempoLeituraMs = 15000;
};

}  // namespace zunfo
