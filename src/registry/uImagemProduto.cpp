/*
 * Turns a picture file or the clipboard's content into the JPEG stored with a product, and reads
 * or writes that column. Both ways in follow the same path: a work file in a temporary folder, a
 * resized and compressed result beside it, then carregada, which loads the result into memory and
 * measures both files. The folder disappears with its QTemporaryDir when the method returns, so
 * nothing returned may refer to a path in it. Failures are raised as exceptions, whose text
 * TextoErro prepares for display.
 */
#include "registry/uImagemProduto.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDmHelpers.h"
#include "core/uProgramasCompanheiros.h"
#include "registry/uSqlRegistro.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QMimeData>
#include <QSize>
#include <QTemporaryDir>
#include <QUrl>

namespace zunfo::registry {

namespace {

// The JPEG class's own quality, for a pasted picture's first work file.
constexpr int kQualidadePadrao = 90;

// Must run before the first filePath of a folder, since an invalid QTemporaryDir has no usable
// path.
void confere(const QTemporaryDir& pasta) {
    if (!pasta.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta de trabalho das imagens: ") + pasta.errorString());
}

QByteArray leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(caminho, f.errorString()));
    return f.readAll();
}

// The wording "Erro no JPEG" is one of the marks TextoErro searches for; changing it here would
// lose the extension hint there.
QImage deJpeg(const QByteArray& bytes) {
    QImage imagem;
    if (!imagem.loadFromData(bytes, "JPEG")) throw Exception(QStringLiteral("Erro no JPEG: a imagem gravada não pôde ser lida."));
    return imagem;
}

// The stored JPEG and the sizes of the first and the last work file.
TImagemCarregada carregada(const QString& original, const QString& final) {
    // Decoding the very bytes that will be stored means that an unreadable result raises here,
    // before it can reach Grava.
    TImagemCarregada r;
    r.Jpeg = leArquivo(final);
    r.Imagem = deJpeg(r.Jpeg);
    r.KbOriginal = TProgramasCompanheiros::GetFileSize(original);
    r.KbFinal = TProgramasCompanheiros::GetFileSize(final);
    return r;
}

// The quality is held within 1 to 100, so 0 is written as 1 and 150 as 100. The conversion to
// RGB888 drops the alpha channel, which JPEG cannot hold.
void gravaJpeg(const QImage& imagem, const QString& arquivo, int qualidade) {
    QImageWriter escritor(arquivo, "jpeg");
    escritor.setQuality(qBound(1, qualidade, 100));
    if (!escritor.write(imagem.convertToFormat(QImage::Format_RGB888)))
        throw Exception(QStringLiteral("Não foi possível gravar a imagem \"%1\": %2").arg(arquivo, escritor.errorString()));
}

}  // namespace

int TImagemProduto::QualidadeConfigurada() {
    return TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("TAXA_COMPRESSAO_IMAGEM"), 80);
}

void TImagemProduto::GravaQualidade(int qualidade) {
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TAXA_COMPRESSAO_IMAGEM"), qualidade);
}

// The original size is measured on the chosen file itself, not on a work copy, so the two sizes
// span both the fitting and the compression.
TImagemCarregada TImagemProduto::DeArquivo(const QString& arquivo, int caixa) {
    const QTemporaryDir pasta;
    confere(pasta);
    const QString nome = QFileInfo(arquivo).fileName();
    // Fitted at full quality, then re-encoded at the chosen one into "temp_" + the name.
    const QString ajustado = TdmHelpers::doRedimensionaImagem(Largura, Altura, arquivo, pasta.filePath(QStringLiteral("compac")));
    const QString comprimido = pasta.filePath(QStringLiteral("temp_") + nome);
    TdmHelpers::doComprimeImagens(QualidadeArquivo(caixa), ajustado, comprimido);
    return carregada(arquivo, comprimido);
}

// The milliseconds are part of the name: 5 March 2024 at 14:07:09.042 gives
// "240305140709042.jpeg".
QString TImagemProduto::NomeArquivoColagem(const QDateTime& agora) {
    return agora.toString(QStringLiteral("yyMMddhhmmsszzz")) + QStringLiteral(".jpeg");
}

// A picture on the clipboard wins over copied files when both are present. Of several copied files
// the first one alone is looked at.
TImagemCarregada TImagemProduto::DaAreaTransferencia(const QMimeData* dados, int caixa, const QDateTime& agora) {
    QImage imagem;
    QByteArray jpegOriginal;  // a copied JPEG file goes on as it is
    if (dados && dados->hasImage()) {
        imagem = qvariant_cast<QImage>(dados->imageData());
    } else if (dados && dados->hasUrls()) {
        const QList<QUrl> urls = dados->urls();
        if (urls.isEmpty()) throw Exception(QStringLiteral("Não existe arquivo na área de transferência !"));
        if (!urls.first().isLocalFile()) throw Exception(QStringLiteral("Não existe conteúdo na área de transferência !"));
        const QString arquivo = urls.first().toLocalFile();
        // The dot is added by hand because suffix() returns the extension without it, while the
        // accepted list and the refusal text have it.
        const QString extensao = QFileInfo(arquivo).suffix().isEmpty() ? QString() : QStringLiteral(".") + QFileInfo(arquivo).suffix();
        static const QStringList aceitas{QStringLiteral(".JPG"), QStringLiteral(".JPEG"), QStringLiteral(".PNG"),
                                         QStringLiteral(".BMP"), QStringLiteral(".GIF")};
        if (!aceitas.contains(extensao.toUpper())) throw Exception(QStringLiteral("Arquivo com extensão inválida: ") + extensao);
        QImageReader leitor(arquivo);
        // The format has to be asked before read(): once the image has been read, QImageReader no
        // longer reports one.
        const bool jpeg = leitor.format() == "jpeg";
        imagem = leitor.read();
        if (imagem.isNull()) throw Exception(QStringLiteral("Erro ao carregar arquivo: ") + leitor.errorString());
        if (jpeg) jpegOriginal = leArquivo(arquivo);
    } else {
        throw Exception(QStringLiteral("Área de transferência não possui conteúdo válido !"));
    }
    if (imagem.isNull()) throw Exception(QStringLiteral("Não foi possível carregar a imagem."));

    const QTemporaryDir pasta;
    confere(pasta);
    const QString trabalho = pasta.filePath(NomeArquivoColagem(agora));
    if (!jpegOriginal.isEmpty()) {
        QFile f(trabalho);
        // A short write counts as a failure too, for instance on a full disk.
        if (!f.open(QIODevice::WriteOnly) || f.write(jpegOriginal) != jpegOriginal.size())
            throw Exception(QStringLiteral("Não foi possível gravar a imagem \"%1\": %2").arg(trabalho, f.errorString()));
    } else {
        gravaJpeg(imagem, trabalho, kQualidadePadrao);
    }
    // The resize starts from the picture in memory; the work file serves as the "original" whose
    // size is shown and lends its name to the result.
    const QString final =
        TdmHelpers::doRedimensionaImagemClipboard(imagem, QualidadeColagem(caixa), Largura, Altura,
                                                  QStringLiteral("compac_") + QFileInfo(trabalho).fileName(), pasta.path());
    return carregada(trabalho, final);
}

// The comparison is done in upper case, so the marks match however the failure spells them. Other
// failures come back unchanged.
QString TImagemProduto::TextoErro(const QString& falha) {
    const QString maiusculo = falha.toUpper();
    if (maiusculo.contains(QLatin1String("UNKNOWN PICTURE FILE")) || maiusculo.contains(QLatin1String("JPEG ERROR")) ||
        maiusculo.contains(QStringLiteral("ERRO NO JPEG")))
        return QStringLiteral("Extensão da imagem inválida !\r\n") + falha;
    return falha;
}

// Decimals are rounded away: 1234.6 becomes "1.235 Kb".
QString TImagemProduto::TextoTamanho(double kb) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kb, 'f', 0) + QStringLiteral(" Kb");
}

// A product without a picture and a product that does not exist both give empty bytes.
QByteArray TImagemProduto::Le(int idProduto, int empresa) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT mat_010 FROM materiais WHERE mat_001 = ? AND emp_001 = ?"), {idProduto, empresa});
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

void TImagemProduto::Grava(int idProduto, int empresa, const QByteArray& jpeg) {
    const QSqlQuery q =
        jpeg.isEmpty()
            ? ExecutaSql(QStringLiteral("UPDATE materiais SET mat_010 = NULL, imagem_online = true WHERE mat_001 = ? AND "
                                        "emp_001 = ?"),
                         {idProduto, empresa})
            : ExecutaSql(QStringLiteral("UPDATE materiais SET mat_010 = ?, imagem_online = false WHERE mat_001 = ? AND "
                                        "emp_001 = ?"),
                         {jpeg, idProduto, empresa});
    // An UPDATE that matches no row is not an SQL error, so the row count is what reveals a wrong
    // product or company.
    if (q.numRowsAffected() != 1) throw Exception(QStringLiteral("Produto %1 não encontrado.").arg(idProduto));
}

}  // namespace zunfo::registry
