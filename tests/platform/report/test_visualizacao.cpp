// The preview window driven offscreen by its widgets' names: navigation, zoom, the export
// menu and the print button (the file and print dialogs answered by the test).
#include "RelatorioTeste.h"

#include "platform/forms/uVisualizaRelatorio.h"
#include "support/ScriptedResponder.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Relatorio;
using namespace zunfo::test::relatorio;

namespace {

// Drives the report preview window without a user, over a report prepared from grupos.xml with 25
// sales rows. The tests share the fixture's report r; each one builds its own window on it, finds
// widgets by object name, clicks or triggers them, then reads the window's state or the files that
// came out. The file chooser and the print dialog are replaced through static functions of the
// window class, so a replacement outlives the window and is cleared once the test ends.
class VisualizacaoRelatorio : public ::testing::Test {
protected:
    void SetUp() override {
        r.CarregarArquivo(Modelo(QStringLiteral("grupos.xml")));
        r.SetVariavel(QStringLiteral("empresa"), QStringLiteral("Pizzaria Boa Massa Ltda"));
        r.SetDados(QStringLiteral("vendas"), Vendas(25));
        r.Preparar();
        // The tests count on two pages: index 1 must be the last one. A fatal failure here keeps
        // the test body from running.
        ASSERT_EQ(r.Paginas(), 2);
    }
    void TearDown() override {
        // The replacements capture locals of the test body by reference, so they must not stay set
        // after it returns.
        TfrmVisualizaRelatorio::SetEscolhaArquivo(nullptr);
        TfrmVisualizaRelatorio::SetDialogoImpressao(nullptr);
    }
    template <class T>
    static T* Filho(QWidget& w, const char* nome) {
        T* f = w.findChild<T*>(QLatin1String(nome));
        // Not an ASSERT_, which needs a function returning void. The name is printed so that a
        // renamed widget shows in the log.
        EXPECT_TRUE(f) << nome;
        return f;
    }
    TRelatorio r;
};

TEST_F(VisualizacaoRelatorio, NavegaEntrePaginasEAmplia) {
    TfrmVisualizaRelatorio f(r);
    f.resize(1024, 768);
    f.show();
    EXPECT_EQ(Filho<QLabel>(f, "lblPaginas")->text(), QStringLiteral(" de 2 "));
    auto* proxima = Filho<QToolButton>(f, "btnProxima");
    auto* anterior = Filho<QToolButton>(f, "btnAnterior");
    EXPECT_FALSE(anterior->isEnabled());
    proxima->click();
    // PaginaAtual counts from 0 and the page box from 1, so the second page is 1 here and 2 in
    // edtPagina.
    EXPECT_EQ(f.PaginaAtual(), 1);
    EXPECT_EQ(Filho<QSpinBox>(f, "edtPagina")->value(), 2);
    EXPECT_FALSE(proxima->isEnabled());
    EXPECT_FALSE(Filho<QToolButton>(f, "btnUltima")->isEnabled());
    Filho<QToolButton>(f, "btnPrimeira")->click();
    EXPECT_EQ(f.PaginaAtual(), 0);
    // The box is an input too: setting its value moves the window to that page.
    Filho<QSpinBox>(f, "edtPagina")->setValue(2);
    EXPECT_EQ(f.PaginaAtual(), 1);

    // Fitted to the width at first; zooming in leaves the fit and shows the percentage.
    auto* zoom = Filho<QComboBox>(f, "cbxZoom");
    EXPECT_EQ(zoom->currentText(), QStringLiteral("Largura da página"));
    const double antes = f.Zoom();
    Filho<QToolButton>(f, "btnZoomMais")->click();
    // Compared as a ratio, because the fitted zoom depends on the window's width.
    EXPECT_DOUBLE_EQ(f.Zoom(), antes * 1.25);
    f.SetZoom(1.0);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("100%"));
    QWidget* pagina = Filho<QWidget>(f, "pnlPagina");
    // Paper 210 mm wide, in pixels, plus 24 around it: at 96 dpi, 210 * 96 / 25.4 + 24 is about
    // 818.
    EXPECT_NEAR(pagina->width(), 210 * pagina->logicalDpiX() / 25.4 + 24, 2);

    // The page is drawn: the title's dark letters are on the white paper.
    const QImage img = pagina->grab().toImage();
    int escuros = 0;
    // Just the top quarter is scanned, where the title is.
    for (int y = 0; y < img.height() / 4; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 60) ++escuros;
    EXPECT_GT(escuros, 200);
}

TEST_F(VisualizacaoRelatorio, ExportaPeloMenuEImprimePeloBotao) {
    const QString pdf = Pasta() + QStringLiteral("/visualizacao_exportado.pdf");
    // A PDF left by an earlier run would let the exists check below pass without any export.
    QFile::remove(pdf);
    QString filtroVisto;
    TfrmVisualizaRelatorio::SetEscolhaArquivo([&](QWidget*, const QString& sugestao, const QString& filtro) {
        filtroVisto = filtro;
        EXPECT_EQ(sugestao, QStringLiteral("Vendas por categoria.pdf"));
        return pdf.left(pdf.size() - 4);  // without the extension: the format's is added
    });
    const QString impresso = Pasta() + QStringLiteral("/visualizacao_impresso.pdf");
    QFile::remove(impresso);
    // Returning true stands for the user accepting the dialog; the output goes to a PDF file, so
    // no printer is needed.
    TfrmVisualizaRelatorio::SetDialogoImpressao([&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(impresso);
        return true;
    });
    TfrmVisualizaRelatorio f(r);
    f.show();
    Filho<QAction>(f, "actExportarPdf")->trigger();
    EXPECT_EQ(filtroVisto, QStringLiteral("PDF (*.pdf)"));
    ASSERT_TRUE(QFile::exists(pdf));
    Filho<QToolButton>(f, "btnImprimir")->click();
    ASSERT_TRUE(QFile::exists(impresso));
    const QString esperado = Esperado(QStringLiteral("grupos.txt"));
    // Same pages, same text, whichever way the PDF was made (the date printed is today's).
    const auto semData = [](QString t) {
        // Drops the two words after the label: "Emitido em 01/02/2024 10:30" becomes "Emitido em".
        // Both sides go through it, so the label itself is still compared.
        return t.replace(QRegularExpression(QStringLiteral("Emitido em \\S+ \\S+")), QStringLiteral("Emitido em"));
    };
    EXPECT_EQ(semData(TextoPdf(pdf)), semData(esperado));
    EXPECT_EQ(semData(TextoPdf(impresso)), semData(TextoPdf(pdf)));
}

TEST_F(VisualizacaoRelatorio, ErroDeExportacaoApareceAoUsuario) {
    test::ScriptedResponder responder;
    // Queued before the export, since the error box opens while trigger() is still running.
    responder.Answer(1);
    // Folders cannot be created under /proc, even by root, so the export fails whoever runs the
    // test.
    TfrmVisualizaRelatorio::SetEscolhaArquivo(
        [](QWidget*, const QString&, const QString&) { return QStringLiteral("/proc/nao/pode/relatorio.csv"); });
    TfrmVisualizaRelatorio f(r);
    Filho<QAction>(f, "actExportarCsv")->trigger();
    ASSERT_EQ(responder.Modal().size(), 1);
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_EQ(responder.LastText(),
              QStringLiteral("Não foi possível gravar /proc/nao/pode/relatorio.csv: a pasta não pode ser criada"));
}

}  // namespace
