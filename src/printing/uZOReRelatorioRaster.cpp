#include "printing/uZOReRelatorioRaster.h"

#include "platform/report/uRelatorio.h"
#include "printing/uZOReDevice.h"
#include "printing/uZOReImagem.h"
#include "printing/uZORePosPrinter.h"

#include <QImage>

namespace zunfo::ImpressaoRelatorio {

namespace {

// Rows a strip: 72 bytes a row at 576 dots keeps one command well under its 64 KB.
constexpr int kLinhasPorFaixa = 800;

}  // namespace

void EnviarRaster(const QString& porta, const QList<QImage>& paginas, int copias) {
    TZORePosPrinter p;
    p.SetModelo(TZORePosPrinterModelo::ppEscPosEpson);
    p.SetPorta(porta);
    p.SetCortaPapel(true);
    p.Ativar();
    try {
        for (int c = 0; c < copias; ++c)
            for (const QImage& pagina : paginas) {
                const QImage cinza = pagina.convertToFormat(QImage::Format_Grayscale8);
                for (int y = 0; y < cinza.height(); y += kLinhasPorFaixa) {
                    const QImage faixa = cinza.copy(0, y, cinza.width(), std::min(kLinhasPorFaixa, cinza.height() - y));
                    int largura = 0, altura = 0;
                    QByteArray raster;
                    BitmapParaRaster(faixa, true, 127, largura, raster, altura);  // dark dots print
                    p.ImprimirImagemRasterStr(raster, largura, altura);
                }
                p.PularLinhas(3);
                p.CortarPapel(false);
            }
    } catch (...) {
        p.Desativar();
        throw;
    }
    p.Desativar();
}

bool EhPorta(const QString& nome) {
    const TZOReDeviceType tipo = TZOReDevice::TipoDaPorta(nome);
    if (tipo == TZOReDeviceType::dtNenhum) return false;
    // The driver also takes an installed queue's plain name as a raw port; such a name gets
    // the PDF job instead.
    if (tipo == TZOReDeviceType::dtRawPrinter) {
        const QString u = nome.trimmed().toUpper();
        return u.startsWith(QLatin1String("RAW:")) || u == u"*";
    }
    return true;
}

void Instalar() { Relatorio::InstalarEnvioRaster(&EnviarRaster, &EhPorta); }

}  // namespace zunfo::ImpressaoRelatorio
