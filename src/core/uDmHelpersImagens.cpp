// Product pictures and QR codes of the main data module's helpers.
#include "core/Exceptions.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoes.h"
#include "core/uPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace zunfo {
namespace {

// Backslashes in a path are ordinary characters outside Windows, so they are turned into slashes
// before Qt splits or opens it. The error messages keep the path as the caller gave it.
QString CaminhoLocal(QString caminho) {
    caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return caminho;
}

// Product pictures are JPEG; anything else fails with the JPEG reader's wording, which the
// picture screens recognise ("JPEG ERROR").
QImage CarregaJpeg(const QString& arquivo) {
    const QString local = CaminhoLocal(arquivo);
    if (!QFileInfo(local).isFile())
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(arquivo));
    QImageReader leitor(local, "jpeg");
    // Without this the reader would try other formats too, and a PNG renamed to .jpg would load
    // instead of raising the JPEG error.
    leitor.setAutoDetectImageFormat(false);
    QImage imagem = leitor.read();
    if (imagem.isNull())
        throw Exception(QStringLiteral("Erro no JPEG: \"%1\" não é uma imagem JPEG válida (%2).")
                            .arg(arquivo, leitor.errorString()));
    return imagem;
}

void GravaJpeg(const QImage& imagem, const QString& arquivo, int qualidade) {
    const QString local = CaminhoLocal(arquivo);
    // The result is not checked here: if the folder cannot be created, the write below fails and
    // raises.
    QDir().mkpath(QFileInfo(local).absolutePath());
    QImageWriter escritor(local, "jpeg");
    escritor.setQuality(qBound(1, qualidade, 100));
    if (!escritor.write(imagem))
        throw Exception(QStringLiteral("Não foi possível gravar a imagem \"%1\": %2.").arg(arquivo, escritor.errorString()));
}

// aDiretorioSaida + the file's name, or "compac_" + the name in the program folder.
QString ArquivoSaida(const QString& aFileImagem, const QString& aDiretorioSaida) {
    const QString nome = QFileInfo(CaminhoLocal(aFileImagem)).fileName();
    if (aDiretorioSaida.isEmpty()) return Paths::ProgramFolder() + QStringLiteral("/compac_") + nome;
    QString pasta = CaminhoLocal(aDiretorioSaida);
    // A relative folder is resolved against the program folder, so the result does not depend on
    // the current working directory.
    if (QDir::isRelativePath(pasta)) pasta = Paths::InProgramFolder(pasta);
    return IncluiBarra(pasta) + nome;
}

// Redrawn on a 24-bit bitmap of the new size, as the pictures are stored.
QImage Redesenha(const QImage& origem, const QSize& tamanho) {
    // An unchanged size skips the scaling, so the pixels are not resampled for nothing. Otherwise
    // the proportions are already settled in tamanho, and Qt must use exactly that size.
    if (tamanho == origem.size()) return origem.convertToFormat(QImage::Format_RGB888);
    return origem.scaled(tamanho, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB888);
}

}  // namespace

void TdmHelpers::doComprimeImagens(int ACompression, const QString& AInFile, const QString& AOutFile) {
    // Widened before taking the absolute value, because the smallest int has no positive
    // counterpart in int. So -80 gives 80 and 250 gives 100.
    const qint64 q = qAbs(qint64(ACompression));
    // The input is fully decoded before the output is opened, so both names may be the same file.
    GravaJpeg(CarregaJpeg(AInFile), AOutFile, int(qBound(qint64(1), q, qint64(100))));
}

QSize TdmHelpers::TamanhoRedimensionado(const QSize& atual, int aLargura, int aAltura) {
    const qint64 w = atual.width();
    const qint64 h = atual.height();
    // The limits 500 and 300 only decide whether to scale; the target comes from the arguments.
    // Only the longer side is set to its target and the other follows: 1000 x 800 with 500 and 300
    // gives 500 x 400.
    if ((w <= 500 && h <= 300) || w <= 0 || h <= 0) return atual;
    // A sliver of a picture still keeps one row or column.
    if (w > h) return QSize(qMax(1, aLargura), int(qMax<qint64>(1, aLargura * h / w)));
    // Square pictures come here too: 600 x 600 with a height of 300 gives 300 x 300. The 64-bit
    // product cannot overflow for int sizes.
    return QSize(int(qMax<qint64>(1, aAltura * w / h)), qMax(1, aAltura));
}

QString TdmHelpers::doRedimensionaImagem(int aLargura, int aAltura, const QString& aFileImagem,
                                         const QString& aDiretorioSaida) {
    // Loaded first, so a file that is not a JPEG raises before a folder or file is created.
    const QImage origem = CarregaJpeg(aFileImagem);
    const QString saida = ArquivoSaida(aFileImagem, aDiretorioSaida);
    GravaJpeg(Redesenha(origem, TamanhoRedimensionado(origem.size(), aLargura, aAltura)), saida, 100);
    return saida;
}

QString TdmHelpers::doRedimensionaImagemClipboard(QImage& aJPEGImage, int aQualidade, int aLargura, int aAltura,
                                                  const QString& aFileImagem, const QString& aDiretorioSaida) {
    if (aJPEGImage.isNull()) throw Exception(QStringLiteral("Não foi possível carregar a imagem."));
    QImage ajustada = Redesenha(aJPEGImage, TamanhoRedimensionado(aJPEGImage.size(), aLargura, aAltura));
    const QString saida = ArquivoSaida(aFileImagem, aDiretorioSaida);
    GravaJpeg(ajustada, saida, aQualidade);
    // Replaced only after the save succeeded, so a failed write leaves the caller's picture as it
    // was.
    aJPEGImage = std::move(ajustada);
    return saida;
}

QImage TdmHelpers::QrCodeBitmap(const QString& ATexto) {
    // The length is passed along with the bytes, and version 0 lets the library choose the
    // smallest symbol that fits. It returns null for an empty text or one too long for a QR code,
    // which raises below.
    const QByteArray dados = ATexto.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeData(dados.size(), reinterpret_cast<const unsigned char*>(dados.constData()), 0, QR_ECLEVEL_L),
        &QRcode_free);
    if (!qr) throw Exception(QStringLiteral("Não foi possível gerar o QR Code do texto informado."));
    const int n = qr->width;
    QImage bitmap(n, n, QImage::Format_RGB32);
    // The modules are stored row by row, one byte each. Only the lowest bit says dark or light;
    // the others describe the module's role, hence the mask. No white margin is added around the
    // symbol.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            bitmap.setPixel(x, y, (qr->data[y * n + x] & 1) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return bitmap;
}

void TdmHelpers::QrCodeToCanvas(int AWidth, int AHeight, const QString& ATexto, QPainter& ACanvas) {
    const QImage bitmap = QrCodeBitmap(ATexto);
    ACanvas.save();
    // Smoothing would blur the module edges when the small bitmap is stretched. The save and
    // restore around it keep the caller's painter settings.
    ACanvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    ACanvas.drawImage(QRect(0, 0, AWidth, AHeight), bitmap);
    ACanvas.restore();
}

}  // namespace zunfo
