#pragma once
// The product picture (materiais.mat_010, a JPEG of at most about 500 x 300 pixels) and its
// flag imagem_online: a chosen JPEG file or the clipboard's content (a picture, or the first
// of the copied files) turned into the stored JPEG at the chosen quality, fitted to 500 x 300,
// with the file sizes before and after. Working files live in a temporary folder of their own,
// never in the program folder. No widgets.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

class QMimeData;

namespace zunfo::registry {

struct TImagemCarregada {
    QByteArray Jpeg;      // what goes into mat_010
    QImage Imagem;        // the picture shown
    double KbOriginal = 0;  // "Tamanho Original:"
    double KbFinal = 0;     // "Tamanho Após Carregar:"
};

class TImagemProduto {
public:
    TImagemProduto() = delete;
    static constexpr int Largura = 500;
    static constexpr int Altura = 300;

    // "GERAL"/"TAXA_COMPRESSAO_IMAGEM" of Config.ini (80 when missing).
    static int QualidadeConfigurada();
    static void GravaQualidade(int qualidade);
    // The quality box's value, or 30 (a chosen file) and 60 (a paste) when it holds 0.
    static int QualidadeArquivo(int caixa) { return caixa == 0 ? 30 : caixa; }
    static int QualidadeColagem(int caixa) { return caixa == 0 ? 60 : caixa; }

    // A chosen JPEG file: fitted, re-encoded at the box's quality. Raises on a file that is
    // not a readable JPEG ("Erro no JPEG ...").
    static TImagemCarregada DeArquivo(const QString& arquivo, int caixa);
    // The clipboard's content; the refusals raise with the screen's texts.
    static TImagemCarregada DaAreaTransferencia(const QMimeData* dados, int caixa, const QDateTime& agora);
    // The work file's name of a paste: "yymmddhhmmsszzz.jpeg".
    static QString NomeArquivoColagem(const QDateTime& agora);

    // A failure as the screens show it: "Extensão da imagem inválida !" first when it is the
    // picture reader's.
    static QString TextoErro(const QString& falha);
    // "1.234 Kb".
    static QString TextoTamanho(double kb);

    // The picture stored in a product row (empty when none).
    static QByteArray Le(int idProduto, int empresa);
    // Stores a new picture (imagem_online false) or, with empty bytes, erases it (true).
    static void Grava(int idProduto, int empresa, const QByteArray& jpeg);
};

}  // namespace zunfo::registry
