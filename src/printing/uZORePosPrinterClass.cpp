/*
 * Turns styles, spacing, pictures and logos into printer command bytes, serving as the plain text
 * model and as a set of helpers for derived models. Many virtual methods here return nothing, so a
 * model that does not override them emits no command. Pictures from a file or BMP stream become a
 * raster with its size in dots, which then goes to a virtual raster command. The owning driver
 * supplies settings and transport, so its pointer must stay valid while this object is in use.
 */
#include "printing/uZORePosPrinterClass.h"

#include "printing/uZOReImagem.h"
#include "printing/uZORePosPrinter.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace zunfo {

namespace EscPos {
// valor is the number sent, while pontos is just quoted in the message, so a refused row count is
// still reported in dots. LE16 keeps the low 16 bits: 65537 would go out as 1.
QByteArray CampoImagem16(int valor, int pontos, bool largura) {
    if (valor > 0xFFFF)
        throw EPosPrinterException((largura ? QStringLiteral("Imagem muito larga (%1 pontos) para a impressora")
                                            : QStringLiteral("Imagem muito alta (%1 pontos) para a impressora"))
                                       .arg(pontos));
    return LE16(valor);
}

// Codes 0x33 and 0x32 form the text 32 and give 32; 0x01 and 0x01 do not parse and give padrao.
// The ok flag tells a real 0 from a failed parse.
int KeyCodesComoNumero(quint8 kc1, quint8 kc2, int padrao) {
    bool ok = false;
    const int v = QString::fromLatin1(QByteArray() + char(kc1) + char(kc2)).toInt(&ok);
    return ok ? v : padrao;
}
}  // namespace EscPos

TZORePosPrinterClass::TZORePosPrinterClass(TZORePosPrinter* owner) : fpPosPrinter(owner) {
    FCmd.Clear();
    fpModeloStr = QStringLiteral("Texto");
}

TZORePosPrinterClass::~TZORePosPrinterClass() = default;

void TZORePosPrinterClass::AntesDecodificar(QByteArray&) {}
void TZORePosPrinterClass::AdicionarBlocoResposta(QByteArrayView) {}
void TZORePosPrinterClass::DepoisDecodificar(QByteArray&) {}
bool TZORePosPrinterClass::TraduzirTag(const QByteArray&, QByteArray&) { return false; }
bool TZORePosPrinterClass::TraduzirTagBloco(const QByteArray&, const QByteArray&, QByteArray&) { return false; }

QByteArray TZORePosPrinterClass::ComandoCodBarras(const QByteArray&, const QByteArray& codigo) { return codigo; }
QByteArray TZORePosPrinterClass::ComandoQrCode(const QByteArray& codigo) { return codigo; }

// Spacing 0 selects the default command of the table. Other values are the table prefix plus one
// byte; without a prefix nothing is sent, because the lone byte would reach the printer as data.
QByteArray TZORePosPrinterClass::ComandoEspacoEntreLinhas(quint8 espaco) {
    if (espaco == 0) return FCmd.FEspacoEntreLinhasPadrao;
    if (FCmd.FEspacoEntreLinhas.isEmpty()) return {};
    return FCmd.FEspacoEntreLinhas + EscPos::Byte(espaco);
}

QByteArray TZORePosPrinterClass::ComandoPaginaCodigo(TZORePosPaginaCodigo) { return {}; }
QByteArray TZORePosPrinterClass::ComandoGaveta(int) { return {}; }

QByteArray TZORePosPrinterClass::ComandoInicializa() {
    return ComandoEspacoEntreLinhas(fpPosPrinter->EspacoEntreLinhas()) +
           ComandoPaginaCodigo(fpPosPrinter->PaginaDeCodigo());
}

QByteArray TZORePosPrinterClass::ComandoPuloLinhas(int numLinhas) {
    if (numLinhas <= 0) return {};
    return (' ' + FCmd.FPuloDeLinha).repeated(numLinhas);
}

QByteArray TZORePosPrinterClass::ComandoFonte(TZORePosTipoFonte tipo, bool ligar) {
    return ComandoFonteDaTabela(tipo, ligar);
}

QByteArray TZORePosPrinterClass::ComandoFonteDaTabela(TZORePosTipoFonte tipo, bool ligar) const {
    using F = TZORePosTipoFonte;
    switch (tipo) {
    case F::ftCondensado: return ligar ? FCmd.FLigaCondensado : FCmd.FDesligaCondensado;
    case F::ftExpandido: return ligar ? FCmd.FLigaExpandido : FCmd.FDesligaExpandido;
    case F::ftNegrito: return ligar ? FCmd.FLigaNegrito : FCmd.FDesligaNegrito;
    case F::ftSublinhado: return ligar ? FCmd.FLigaSublinhado : FCmd.FDesligaSublinhado;
    case F::ftInvertido: return ligar ? FCmd.FLigaInvertido : FCmd.FDesligaInvertido;
    case F::ftItalico: return ligar ? FCmd.FLigaItalico : FCmd.FDesligaItalico;
    case F::ftFonteB: return ligar ? FCmd.FFonteB : FCmd.FFonteA;
    case F::ftAlturaDupla: return ligar ? FCmd.FLigaAlturaDupla : FCmd.FDesligaAlturaDupla;
    case F::ftNormal: break;
    }
    return {};
}

TZORePosFonte TZORePosPrinterClass::FonteComMudanca(TZORePosTipoFonte tipo, bool ligar) const {
    TZORePosFonte f = fpPosPrinter->FonteStatus();
    f.Definir(tipo, ligar);
    return f;
}

QByteArray TZORePosPrinterClass::ComandoConfiguraModoPagina() { return {}; }
QByteArray TZORePosPrinterClass::ComandoPosicionaModoPagina(QPoint) { return {}; }
QByteArray TZORePosPrinterClass::ComandoCarregaCheque(bool, quint8) { return {}; }
QByteArray TZORePosPrinterClass::ComandoEjetarCheque() { return {}; }
void TZORePosPrinterClass::Configurar() {}
void TZORePosPrinterClass::LerStatus(TZORePosPrinterStatus&) {}
QString TZORePosPrinterClass::LerInfo() { return {}; }
QByteArray TZORePosPrinterClass::ComandoLerCMC7(quint8) { return {}; }
QByteArray TZORePosPrinterClass::LeituraCheque() { return {}; }
QByteArray TZORePosPrinterClass::ComandoImprimirImagemRasterStr(const QByteArray&, int, int) { return {}; }
QByteArray TZORePosPrinterClass::ComandoLogo() { return {}; }
QByteArray TZORePosPrinterClass::ComandoGravarLogoRasterStr(const QByteArray&, int, int) { return {}; }
QByteArray TZORePosPrinterClass::ComandoApagarLogo() { return {}; }

// The marker is removed after trimming and before the empty test, so _ABC is stored as ABC and a
// lone colon adds no entry.
void TZORePosPrinterClass::AdicionarInfo(const QString& nome, const QString& valor) {
    QString v = valor.trimmed();
    if (v.startsWith(QLatin1Char(':')) || v.startsWith(QLatin1Char('_'))) v.remove(0, 1);
    if (v.isEmpty()) return;
    FInfo.append(nome + QLatin1Char('=') + v);
}

// A string literal passed as valor would pick this overload, since a pointer converts to bool
// ahead of QString; callers with text need a real QString.
void TZORePosPrinterClass::AdicionarInfo(const QString& nome, bool valor) {
    AdicionarInfo(nome, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---------------------------------------------------------------- pictures

void TZORePosPrinterClass::ArquivoImagemToRasterStr(const QString& arquivo, int& largura, QByteArray& raster, int& altura) {
    raster.clear();
    largura = altura = 0;
    const QString nome = arquivo.trimmed();
    if (nome.isEmpty()) return;
    if (!QFileInfo(nome).isFile()) throw EPosPrinterException(QStringLiteral("Arquivo: %1 não encontrado").arg(nome));
    QImageReader leitor(nome);
    QImage imagem = leitor.read();
    if (imagem.isNull())
        throw EPosPrinterException(QStringLiteral("Arquivo: %1 não é uma imagem válida (%2)").arg(nome, leitor.errorString()));
    // One-bit images skip this step. Others with alpha are painted over white first, because the
    // colour stored under a transparent pixel may be dark and could come out as ink.
    if (imagem.depth() != 1 && imagem.hasAlphaChannel()) {
        // Transparent parts are paper.
        QImage fundo(imagem.size(), QImage::Format_RGB32);
        fundo.fill(Qt::white);
        QPainter p(&fundo);
        p.drawImage(0, 0, imagem);
        p.end();
        imagem = fundo;
    }
    BitmapParaRaster(imagem, true, 127, largura, raster, altura);
}

namespace {

struct Raster {
    int largura = 0, altura = 0;
    QByteArray dados;
};

Raster DoBmp(const QByteArray& stream) {
    Raster r;
    BMPMonocromaticoParaRaster(stream, true, r.largura, r.dados, r.altura);
    return r;
}

}  // namespace

// The file is read and converted before the model's raster command is called, so a missing file
// raises an error even when that command returns nothing.
QByteArray TZORePosPrinterClass::ComandoImprimirImagemArquivo(const QString& arquivo) {
    Raster r;
    ArquivoImagemToRasterStr(arquivo, r.largura, r.dados, r.altura);
    return ComandoImprimirImagemRasterStr(r.dados, r.largura, r.altura);
}

QByteArray TZORePosPrinterClass::ComandoImprimirImagemStream(const QByteArray& stream) {
    const Raster r = DoBmp(stream);
    return ComandoImprimirImagemRasterStr(r.dados, r.largura, r.altura);
}

QByteArray TZORePosPrinterClass::ComandoGravarLogoArquivo(const QString& arquivo) {
    Raster r;
    ArquivoImagemToRasterStr(arquivo, r.largura, r.dados, r.altura);
    return ComandoGravarLogoRasterStr(r.dados, r.largura, r.altura);
}

QByteArray TZORePosPrinterClass::ComandoGravarLogoStream(const QByteArray& stream) {
    const Raster r = DoBmp(stream);
    return ComandoGravarLogoRasterStr(r.dados, r.largura, r.altura);
}

QByteArray TZORePosPrinterClass::ComandoImagemColunas(const QByteArray& raster, int largura, bool comLF) {
    if (raster.isEmpty() || largura < 1) return {};
    // The width is checked after rounding up to whole bytes: 65530 dots become 65536 and are
    // refused, although 65530 itself would fit.
    EscPos::CampoImagem16((largura + 7) / 8 * 8, largura, true);  // refused before any conversion
    QStringList texto = RasterStrToAscII(raster, largura, false);
    // ESC * 33 always takes three bytes a column: a picture of one or two rows still fills the band.
    while (texto.size() < 3) texto << QString(texto.first().size(), QLatin1Char('0'));
    int w = 0, h = 0;
    const QList<QByteArray> bandas = TextoBinarioParaColunas(texto, 3, w, h);
    // Spacing is set to 16 for the bands and put back from the driver's setting at the end;
    // otherwise the text that follows would keep 16.
    QByteArray r = ComandoEspacoEntreLinhas(16);
    for (const QByteArray& banda : bandas) {
        // Three bytes make one 24-dot column, so a band of 312 bytes has 104 columns, sent as 68
        // 00 in hexadecimal.
        r += EscPos::B({0x1B, 0x2A, 0x21}) + EscPos::LE16(int(banda.size() / 3)) + banda;
        if (comLF) r += '\x0A';
    }
    r += ComandoEspacoEntreLinhas(fpPosPrinter->EspacoEntreLinhas());
    return r;
}

QByteArray TZORePosPrinterClass::ComandoGravarLogoLegado(const QByteArray& raster, int largura, int altura) const {
    if (EscPos::NumeroLogo(fpPosPrinter->ConfigLogo().KeyCode1) != 1)
        throw EPosPrinterException(
            QStringLiteral("ZORePosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\""));
    // Height in rows of 8 dots, rounded up: 100 dots give 13. The floor of 1 keeps k above zero
    // for the division below, even when altura is 0.
    const int k = (qMax(altura, 1) + 7) / 8;
    EscPos::CampoImagem16((largura + 7) / 8 * 8, largura, true);  // refused before any conversion
    EscPos::CampoImagem16(k, altura, false);
    const QList<QByteArray> bandas = raster.isEmpty() ? QList<QByteArray>() : RasterParaColunas(raster, largura, k);
    // k spans the full height, so the first band holds the whole picture. An empty raster leaves
    // dados empty and the column count 0.
    QByteArray dados = bandas.value(0);
    const int colunas = int(dados.size() / k);
    // FS q takes as many bytes as its two size fields multiplied together and by 8, so zeros fill
    // the data to that length: 8 columns with k 1 give 8 bytes, padded to 64. Shorter data would
    // make the printer take later commands as picture. The product is computed in qsizetype
    // because it can exceed an int.
    dados.append(QByteArray(qMax<qsizetype>(0, qsizetype(colunas) * k * 8 - dados.size()), '\0'));
    return EscPos::B({0x1C, 0x71, 0x01}) + EscPos::LE16(colunas) + EscPos::LE16(k) + dados;
}

// A blank one-dot picture is stored over the logo, so the position 1 rule applies to erasing too.
QByteArray TZORePosPrinterClass::ComandoApagarLogoLegado() const {
    return ComandoGravarLogoLegado(QByteArray(1, '\0'), 1, 1);
}

// ---------------------------------------------------------------- questions

bool TZORePosPrinterClass::PedirByte(const QByteArray& cmd, uchar& b) {
    try {
        // b is written just on success, so callers must test the result before using it.
        const QByteArray r = fpPosPrinter->TxRx(cmd, 1, 0, false);
        if (r.isEmpty()) return false;
        b = uchar(r[0]);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// A failed request and an empty answer look the same to the caller. terminador says whether
// bytesOuTerminador is a count or a closing byte.
QByteArray TZORePosPrinterClass::Pedir(const QByteArray& cmd, quint8 bytesOuTerminador, bool terminador) {
    try {
        return fpPosPrinter->TxRx(cmd, bytesOuTerminador, 0, terminador);
    } catch (const Exception&) {
        return {};
    }
}

}  // namespace zunfo
