// A report template printed on an ESC/POS port: the page goes as raster pictures of the
// printer's dot width, which the decoder puts back on paper as the page image.
#include "PrintingSupport.h"
#include "support/ImpressoraTcpFalsa.h"
#include "support/MensagemErro.h"
#include "support_raster.h"

#include "platform/report/uRelatorio.h"
#include "printing/uZOReRelatorioRaster.h"

#include <QImage>
#include <gtest/gtest.h>

namespace zunfo::test {
namespace {

// The QR code is centred by its numbers: 21 mm on the left, 30 mm of code and 21 mm on the right
// make the 72 mm of print width. Its content is the variable url, which each test sets before
// preparing the page.
const char* const kRecibo = R"(<relatorio versao="1" nome="Recibo"><pagina formato="bobina80"/>
  <variavel nome="url"/>
  <titulo altura="40">
    <texto largura="72" altura="6" tamanho="12" negrito="sim" alinhamento="centro">PIZZARIA BOA MASSA</texto>
    <retangulo y="8" largura="72" altura="4" fundo="#000000"/>
    <qrcode x="21" y="14" largura="30" altura="30">[url]</qrcode>
  </titulo>
</relatorio>)";

// The GS ( L raster pictures in the bytes: width and height of each.
QList<QPair<int, int>> Figuras(const QByteArray& b) {
    // Sizes are sent as two bytes, low one first, so a width of 576 arrives as 0x40 0x02 and is
    // put together as 0x40 + 2 * 256.
    QList<QPair<int, int>> r;
    for (qsizetype i = b.indexOf("\x1D\x28\x4C"); i >= 0; i = b.indexOf("\x1D\x28\x4C", i + 1)) {
        // The highest byte read below is i + 14, so a header cut off at the end of the data is
        // skipped. Function 0x70 is the one that carries a picture with its size.
        if (i + 15 > b.size() || uchar(b[i + 6]) != 0x70) continue;
        r.append({uchar(b[i + 11]) | uchar(b[i + 12]) << 8, uchar(b[i + 13]) | uchar(b[i + 14]) << 8});
    }
    return r;
}

TEST(RelatorioRaster, PaginaDaBobinaChegaComoRasterDe576PontosEVoltaComoImagem) {
    ImpressoraTcpFalsa impressora;
    ASSERT_TRUE(impressora.Escutando());
    ImpressaoRelatorio::Instalar();
    Relatorio::TRelatorio r;
    r.CarregarBytes(kRecibo);
    const QString url = QStringLiteral("https://www.fazenda.sp.gov.br/nfce/qrcode?p=35240512345678000199650010000012341000012345|2|1");
    r.SetVariavel(QStringLiteral("url"), url);
    r.Preparar();
    r.Imprimir(impressora.TextoPorta(), 1);
    // The bytes arrive over a socket, so the test waits until the printer hears nothing more.
    // Reading earlier could catch half a page.
    impressora.EsperarSilencio();
    const QByteArray bytes = impressora.Recebido();

    // 4 + 40 + 4 mm of roll at 8 dots a millimetre.
    int linhas = 0;
    // The page may be sent as several pictures one below the other. Each must have the full width,
    // and only their heights are added up.
    for (const auto& f : Figuras(bytes)) {
        EXPECT_EQ(f.first, 576);
        linhas += f.second;
    }
    EXPECT_EQ(linhas, 384);
    EXPECT_TRUE(bytes.contains("\x1D\x56")) << "the paper is cut after the page";

    const QImage papel = raster::Imprimir(bytes, 576);
    EXPECT_EQ(raster::Ler(papel), QStringList{QStringLiteral("QR-Code:") + url});
    // Dot for dot the page the engine drew for the printer (the decoder's margin is 40 dots).
    const QImage pagina = r.ImagemPagina(0, 576 / 72.0 * 25.4, true).convertToFormat(QImage::Format_RGB32);
    // The page image is wider than the print width, so equal strips are left out at both sides. A
    // page of 640 dots, for example, gives x0 = 32.
    const int x0 = (pagina.width() - 576) / 2;
    int diferentes = 0, pretos = 0;
    for (int y = 0; y < linhas; ++y)
        for (int x = 0; x < 576; ++x) {
            const bool esperado = qGray(pagina.pixel(x0 + x, y)) < 128;
            // A row that is missing on the paper counts as white, so lost lines show up as
            // differences and no pixel outside the image is read.
            const bool impresso = 40 + y < papel.height() && qGray(papel.pixel(40 + x, 40 + y)) < 128;
            pretos += esperado;
            diferentes += esperado != impresso;
        }
    // Two blank pages would also agree dot for dot. The limit of 9216 dots is half of the band's
    // 18432, which proves that something was drawn.
    EXPECT_GT(pretos, 576 * 4 * 8 / 2) << "the black band alone is 4 mm of the full width";
    EXPECT_EQ(diferentes, 0);
}

TEST(RelatorioRaster, NomesQueVaoAoDriverEFilasQueRecebemPdf) {
    ImpressaoRelatorio::Instalar();
    // The prefix is accepted in either case and also without a device name. Device paths and a
    // file name count as driver ports too.
    for (const char* porta : {"TCP:10.0.0.5:9100", "USB", "usb:EPSON", "COM3", "RAW:Cozinha", "*", "/dev/usb/lp0", "LPT1",
                              "BTH:00:11:22:33:44:55", "DLL:HPRT", "pedido.txt"})
        EXPECT_TRUE(Relatorio::EhPortaDoDriver(QLatin1String(porta))) << porta;
    for (const char* fila : {"Cozinha", "EPSON_TM_T20", "", "Microsoft Print to PDF"})
        EXPECT_FALSE(Relatorio::EhPortaDoDriver(QLatin1String(fila))) << fila;
}

TEST(RelatorioRaster, PortaQueNaoAtendeLevantaComOMotivo) {
    ImpressoraTcpFalsa impressora;
    const QString porta = impressora.TextoPorta();
    // The port number is taken while the printer listens and the printer is closed afterwards, so
    // the address is a real one where nobody answers.
    impressora.Fechar();
    ImpressaoRelatorio::Instalar();
    Relatorio::TRelatorio r;
    r.CarregarBytes(kRecibo);
    r.SetVariavel(QStringLiteral("url"), QStringLiteral("x"));
    r.Preparar();
    const QString m = MensagemDe([&] { r.Imprimir(porta); });
    EXPECT_TRUE(m.contains(QStringLiteral("Connection refused"))) << m.toStdString();
}

}  // namespace
}  // namespace zunfo::test
