/*
 * Downloads an address into a file that replaces the destination only when the answer is complete.
 * Both download methods open a QSaveFile, let the request write the body into it and leave the
 * verdict to one shared check. Transport errors are raised as exceptions, while an unsuccessful
 * status or a short body answers false. The progress methods share the size fields and expect the
 * order begin, work, end.
 */
#include "core/uDownload.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/uApiFabricante.h"
#include "core/uDmHelpers.h"
#include "core/uHttpRequest.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace zunfo {

namespace {

using Classe::Dialog::Message::TDialogMessage;

void mensagem(const QString& texto) {
    TDialogMessage::ShowWaitMessage(texto);
    // Lets the wait box repaint while the download blocks this thread. Other pending events run
    // here as well.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// The body's size as the answer announced it; -1 when it did not.
qint64 anunciado(const THttpResponse& r) {
    bool ok = false;
    // A missing or non-numeric header fails the conversion and so counts as not announced.
    const qint64 n = r.Header("Content-Length").trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

QSaveFile& abre(QSaveFile& arquivo) {
    // The destination appears only on commit: the old one stays whole until the new one is.
    arquivo.setDirectWriteFallback(false);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar \"") + arquivo.fileName() + QStringLiteral("\": ") +
                        arquivo.errorString());
    return arquivo;
}

// Commits the file when the answer is whole; otherwise drops it.
bool conclui(QSaveFile& arquivo, const THttpResponse& r) {
    const qint64 esperado = anunciado(r);
    // The position equals the bytes written: with 1000 announced and 640 received the file is
    // dropped. Without an announced size a success status is enough.
    if (!r.IsSuccess() || (esperado >= 0 && esperado != arquivo.pos())) {
        arquivo.cancelWriting();
        // After cancelWriting the commit does not publish anything; it discards the temporary file
        // and closes the device.
        arquivo.commit();
        return false;
    }
    if (!arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar \"") + arquivo.fileName() + QStringLiteral("\": ") +
                        arquivo.errorString());
    return true;
}

}  // namespace

void TdmDownload::OnWorkBegin(qint64 aTamanho) {
    FDownloadFinalizado = false;
    FTamanhoTransferido = 0;
    mensagem(QStringLiteral("Iniciando Download ... "));
    FTamanhoDownload = aTamanho;
}

void TdmDownload::OnWork(qint64 aTransferido) {
    FTamanhoTransferido = aTransferido;
    mensagem(TdmHelpers::doRetornaPorcentagem(static_cast<double>(FTamanhoDownload), static_cast<double>(aTransferido)) +
             QStringLiteral(" Baixando ... ") + TdmHelpers::doRetornaKiloBytes(static_cast<double>(aTransferido)));
}

void TdmDownload::OnWorkEnd() {
    // Only equal counts mark the download as finished, so a transfer cut short leaves the flag
    // false.
    FDownloadFinalizado = FTamanhoDownload == FTamanhoTransferido;
    mensagem(QStringLiteral("Finalizando Download ... "));
}

bool TdmDownload::DoBaixarArquivo(const QString& AUrl, const QString& AArquivoDestino, bool AExibeProgresso) {
    // Closes the wait box on every way out, exceptions included.
    struct TFecha {
        ~TFecha() { TDialogMessage::CloseWaitMessage(); }
    } fecha;
    QSaveFile arquivo(AArquivoDestino);
    abre(arquivo);
    THttpRequest pedido(AUrl);
    TdmApiFabricante::PreparaRequisicao(pedido).Output(&arquivo);
    bool iniciado = false;
    if (AExibeProgresso) {
        pedido.OnProgress([this, &iniciado](qint64 total, qint64 agora) {
            // The start waits for a known total, because the percentage needs one. Repeated
            // reports of the same count are skipped, which saves redrawing the box.
            if (!iniciado && total > 0) {
                iniciado = true;
                OnWorkBegin(total);
            }
            if (iniciado && agora != FTamanhoTransferido) OnWork(agora);
        });
    }
    THttpResponse r;
    try {
        r = pedido.Get();
    } catch (const EHttpError& e) {
        arquivo.cancelWriting();
        arquivo.commit();
        throw Exception(e.TextoUsuario());
    }
    if (AExibeProgresso) {
        // Covers answers for which no total was reported on the way: 5000 bytes without an
        // announced size count as 5000 of 5000.
        if (!iniciado) OnWorkBegin(anunciado(r) >= 0 ? anunciado(r) : arquivo.pos());
        // Taken from the file, since the last progress report may have come before the final
        // bytes.
        FTamanhoTransferido = arquivo.pos();
        OnWorkEnd();
    }
    return conclui(arquivo, r);
}

bool TdmDownload::doFazerDownload(const QString& aUrl, const QString& aNomeArquivo, THttpRequest& aIdHTTP) {
    QSaveFile arquivo(aNomeArquivo);
    abre(arquivo);
    TdmApiFabricante::PreparaRequisicao(aIdHTTP)
        .Url(aUrl)
        .ConnectTimeout(TempoConexaoMs)
        .ReadTimeout(TempoLeituraMs)
        .Accept("text/html, */*")
        .UserAgent("Mozilla/3.0 (compatible; IndyLibrary)")
        .ContentType("application/x-www-form-urlencoded")
        .Output(&arquivo)
        .LogAs(QStringLiteral("Download"));
    THttpResponse r;
    try {
        r = aIdHTTP.Get();
    } catch (const EHttpError& e) {
        arquivo.cancelWriting();
        arquivo.commit();
        // Upper case makes the search independent of the wording's letter case. The error kind
        // also catches timeouts whose text does not contain the word.
        const QString texto = e.message().toUpper();
        if (texto.contains(QLatin1String("RESET BY PEER")))
            throw Exception(QStringLiteral("Infelizmente nosso SERVIDOR de ATUALIZAÇÕES está temporariamente indisponível"));
        if (texto.contains(QLatin1String("TIMEOUT")) || e.kind() == EHttpError::Kind::Timeout)
            throw Exception(QStringLiteral("Infelizmente o tempo de Download pode ter demorado mais que o normal"));
        throw Exception(QStringLiteral("Erro: ") + e.message());
    }
    return conclui(arquivo, r);
}

}  // namespace zunfo
