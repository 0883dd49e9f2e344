/*
 * Turns what a grid shows into a plain table and sends that table to a print preview, a PDF or a
 * spreadsheet. TabelaDaGrade takes the snapshot once, and the outputs read only from it, so they
 * don't touch the grid or its query again. DesenhaTabela does the page drawing for both the
 * preview and the PDF, while the spreadsheet export uses the typed values instead of the texts.
 */
#include "ui/uImpressaoGrade.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "core/uPaths.h"
#include "platform/uPlanilha.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "ui/uTextosBiblioteca.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::ui {
namespace {

constexpr double kMargemMm = 10.0;
// Height of the band kept free above the title on each page; nothing is drawn in it.
constexpr double kCabecalhoMm = 6.35;
constexpr double kRodapeMm = 6.35;
const char* const kCriador = "ZUNFO";

// Library texts may carry the "&" that marks a menu shortcut; a window title would show it
// literally.
QString semAcelerador(const char* chave) { return TextoBiblioteca(chave).remove(QLatin1Char('&')); }

void configura(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(kMargemMm, kMargemMm, kMargemMm, kMargemMm), QPageLayout::Millimeter);
    printer.setCreator(QString::fromLatin1(kCriador));
}

}  // namespace

// Copies the grid as the user sees it: visible columns in their displayed order, rows in the
// proxy's order. Textos and Valores stay parallel, one entry per row and one cell per column, with
// the check-box column left out.
TTabelaGrade TabelaDaGrade(TGrade& grade, const QString& titulo) {
    TTabelaGrade t;
    t.Titulo = titulo;
    // Has to come before the proxy is walked, so that the rows it brings in are part of the table.
    grade.Modelo()->CarregaAte(-1);
    const QHeaderView* h = grade.Cabecalho();
    const QList<TColunaGrade>& colunas = grade.Modelo()->Colunas();
    QList<int> ordem;
    // Walks visual positions and stores logical indexes, because the user may have moved columns.
    // If the header shows logical columns 2, 0, 1, `ordem` becomes {2, 0, 1}, and hidden ones are
    // dropped.
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (l >= 0 && l < colunas.size() && !h->isSectionHidden(l) && !colunas[l].Marcar) ordem.append(l);
    }
    for (int l : ordem) {
        t.Cabecalhos << colunas[l].Caption;
        // These are screen sizes used later only as proportions; the floor of 20 keeps a very
        // narrow column from vanishing on paper.
        t.Larguras << qMax(20, h->sectionSize(l));
        // A numeric field shown through images is left-aligned, since its cell holds a description
        // and not a number.
        t.Direita << (grade.Modelo()->TipoCampo(colunas[l].Campo) == TTipoValorFiltro::Numero && colunas[l].Imagens.isEmpty());
    }
    TProxyGrade* proxy = grade.Proxy();
    for (int r = 0; r < proxy->rowCount(); ++r) {
        // The proxy's row number follows filter and sort, while the model is read by its own row,
        // so each row has to be mapped first.
        const int origem = proxy->mapToSource(proxy->index(r, 0)).row();
        QStringList textos;
        QVariantList valores;
        for (int l : ordem) {
            const QVariant v = grade.Modelo()->ValorCampo(origem, colunas[l].Campo);
            const QString texto = grade.Modelo()->TextoCelula(origem, l);
            textos << texto;
            // a status shown by its description goes out as that text
            valores << (colunas[l].Imagens.isEmpty() ? v : QVariant(texto));
        }
        t.Textos << textos;
        t.Valores << valores;
    }
    return t;
}

// Draws the whole table and returns the number of pages, or 0 when the painter can't start on the
// printer. Larguras needs an entry for each heading, as it is indexed directly; a missing
// alignment or cell text falls back to left or empty.
int DesenhaTabela(QPrinter& printer, const TTabelaGrade& tabela) {
    QPainter p;
    if (!p.begin(&printer)) return 0;
    const QRectF pagina = printer.pageLayout().paintRectPixels(printer.resolution());
    // Device units per millimetre, so the layout keeps its physical size at any resolution. At
    // 1200 dpi the 6.35 mm bands come to 300 units.
    const double mm = printer.resolution() / 25.4;
    const double alturaCabecalho = kCabecalhoMm * mm;
    const double alturaRodape = kRodapeMm * mm;
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPointSizeF(8);
    QFont negrito = fonte;
    negrito.setBold(true);
    QFont fonteTitulo = fonte;
    fonteTitulo.setPointSizeF(12);
    fonteTitulo.setBold(true);
    p.setFont(fonte);
    // Measured against the printer, not the screen; screen metrics would give rows far too low at
    // print resolution.
    const double alturaLinha = QFontMetricsF(fonte, &printer).height() * 1.4;
    const double largura = pagina.width();
    const double folga = 1.5 * mm;  // between a cell's text and its neighbours
    double soma = 0;
    for (int w : tabela.Larguras) soma += w;
    QList<double> larguras;
    // Shares the full page width in proportion to the screen widths: 100 and 300 on a page 8000
    // wide become 2000 and 6000. A zero sum gives zero widths instead of a division by zero.
    for (int w : tabela.Larguras) larguras << (soma > 0 ? largura * w / soma : 0);

    const double topoTitulo = alturaCabecalho;
    const double alturaTitulo = QFontMetricsF(fonteTitulo, &printer).height() * 1.6;
    const double topoDados = topoTitulo + alturaTitulo + alturaLinha;  // title, then the column row
    const double fimDados = pagina.height() - alturaRodape;
    // Only whole rows count, and at least one, so a very low page can't lead to a division by zero
    // in the page count.
    const int porPagina = qMax(1, static_cast<int>((fimDados - topoDados) / alturaLinha));
    // Rounds up: 100 rows at 45 per page give (100 + 44) / 45 = 3 pages. An empty table would give
    // 0, so the minimum of 1 still yields a page with title, headings and the no-data text.
    const int paginas = qMax(1, static_cast<int>((tabela.Textos.size() + porPagina - 1) / porPagina));

    for (int pg = 0; pg < paginas; ++pg) {
        // The painter's begin already opened the first page; asking for another there would leave
        // a blank sheet in front.
        if (pg > 0) printer.newPage();
        p.setFont(fonteTitulo);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, topoTitulo, largura, alturaTitulo), Qt::AlignLeft | Qt::AlignVCenter, tabela.Titulo);
        // the column row, shaded grey
        double x = 0;
        const double y0 = topoTitulo + alturaTitulo;
        p.fillRect(QRectF(0, y0, largura, alturaLinha), QColor(0xD9, 0xD9, 0xD9));
        p.setFont(negrito);
        for (int c = 0; c < tabela.Cabecalhos.size(); ++c) {
            const QRectF r(x + folga, y0, larguras[c] - 2 * folga, alturaLinha);
            p.drawText(r, (tabela.Direita.value(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                       QFontMetricsF(negrito, &printer).elidedText(tabela.Cabecalhos[c], Qt::ElideRight, r.width()));
            x += larguras[c];
        }
        p.setFont(fonte);
        const QFontMetricsF fm(fonte, &printer);
        for (int i = 0; i < porPagina; ++i) {
            // With 45 rows per page, the second page (pg = 1) starts at row 45, counted from zero.
            const int linha = pg * porPagina + i;
            if (linha >= tabela.Textos.size()) break;
            const double y = topoDados + i * alturaLinha;
            // Striping follows the position on the page, so each page starts with an unshaded row
            // whatever its row number.
            if (i % 2 == 1) p.fillRect(QRectF(0, y, largura, alturaLinha), QColor(0xF2, 0xF2, 0xF2));
            x = 0;
            for (int c = 0; c < tabela.Cabecalhos.size(); ++c) {
                const QRectF r(x + folga, y, larguras[c] - 2 * folga, alturaLinha);
                p.drawText(r, (tabela.Direita.value(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                           fm.elidedText(tabela.Textos[linha].value(c), Qt::ElideRight, r.width()));
                x += larguras[c];
            }
        }
        if (tabela.Textos.isEmpty() && pg == 0)
            p.drawText(QRectF(0, topoDados, largura, alturaLinha), Qt::AlignCenter, TextoBiblioteca("grade.sem_dados"));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(QPointF(0, fimDados), QPointF(largura, fimDados));
        p.setPen(Qt::black);
        const QRectF rodape(0, fimDados, largura, alturaRodape);
        p.drawText(rodape, Qt::AlignLeft | Qt::AlignVCenter, tabela.TextoRodape);
        p.drawText(rodape, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 / %2").arg(pg + 1).arg(paginas));
    }
    p.end();
    return paginas;
}

// Throws Exception when the painter can't start or no file exists afterwards, so callers have to
// catch it.
void GravaPDF(const TTabelaGrade& tabela, const QString& arquivo) {
    QPrinter printer(QPrinter::HighResolution);
    configura(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arquivo);
    printer.setDocName(tabela.Titulo);
    if (DesenhaTabela(printer, tabela) == 0 || !QFileInfo(arquivo).isFile())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
}

// An empty result means that the user declined, that no chooser was given or that no name was
// picked; callers must then write nothing. The extension test ignores case: "lista" becomes
// "lista.xls", while "lista.XLS" stays as it is.
QString ConfirmaArquivoXls(const QString& pergunta, const std::function<QString()>& escolhe) {
    if (Dialog::Sistema::TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), pergunta) != Dialog::Sistema::mrYes) return {};
    QString arquivo = escolhe ? escolhe() : QString();
    if (arquivo.isEmpty()) return {};
    if (!arquivo.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) arquivo += QStringLiteral(".xls");
    return arquivo;
}

void ExportaTabelaPlanilha(const TTabelaGrade& tabela, const QString& arquivo) {
    using namespace Planilha;
    // Only the part after the last dot decides: "a.b.XLS" is written as Xls, and any other suffix,
    // or none, as Xlsx.
    const TFormato formato = QFileInfo(arquivo).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0
                                 ? TFormato::Xls
                                 : TFormato::Xlsx;
    TEscritor escritor(arquivo, formato);
    QList<TColuna> colunas;
    for (const QString& titulo : tabela.Cabecalhos) {
        TColuna c;
        c.Titulo = titulo;
        colunas << c;  // each cell by its value's own type
    }
    escritor.NovaAba(tabela.Titulo.isEmpty() ? QStringLiteral("Planilha1") : tabela.Titulo, colunas);
    // The typed values go out here, not the formatted texts, so a number reaches the writer as a
    // number.
    for (const QVariantList& linha : tabela.Valores) escritor.Linha(linha);
    escritor.Salvar();
}

// Shows the modal preview window and returns when it is closed. The handlers refer to the local
// printer and to the caller's table, which stay alive because exec blocks until then; making the
// window non-modal would break that.
void VisualizaTabela(const TTabelaGrade& tabela, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    configura(printer);
    printer.setDocName(tabela.Titulo);

    QDialog janela(parent);
    janela.setObjectName(QStringLiteral("frmVisualizaImpressao"));
    janela.setWindowTitle(semAcelerador("impressao.visualizar") + QStringLiteral(" - ") + tabela.Titulo);
    janela.setWindowIcon(QApplication::windowIcon());
    janela.setWindowFlags(Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    auto* lay = new QVBoxLayout(&janela);
    auto* barra = new QHBoxLayout;
    // The preview works on this same printer without owning it, so what the print and page setup
    // dialogs change applies to it directly.
    auto* preview = new QPrintPreviewWidget(&printer, &janela);
    preview->setObjectName(QStringLiteral("ppVisualizacao"));
    // The preview asks for this whenever it has to build its pages, so the table is laid out again
    // for the printer's current page.
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &janela, [&tabela](QPrinter* pr) { DesenhaTabela(*pr, tabela); });
    // Each button joins the bar as it is created, so the order of these calls, with the labels and
    // spacings between them, is the order on screen.
    const auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QToolButton(&janela);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumHeight(32);
        barra->addWidget(b);
        return b;
    };
    QToolButton* imprimir = botao("btImprimir", TextoBiblioteca("impressao.imprimir_menu"));
    QToolButton* pagina = botao("btConfigurarPagina", TextoBiblioteca("impressao.configurar_pagina"));
    QToolButton* pdf = botao("btExportarPDF", TextoBiblioteca("impressao.exportar_pdf"));
    barra->addSpacing(16);
    barra->addWidget(new QLabel(TextoBiblioteca("impressao.zoom") + QLatin1Char(':'), &janela));
    QToolButton* menos = botao("btZoomMenos", QStringLiteral("−"));
    QToolButton* mais = botao("btZoomMais", QStringLiteral("+"));
    barra->addSpacing(16);
    barra->addWidget(new QLabel(TextoBiblioteca("impressao.navegacao") + QLatin1Char(':'), &janela));
    QToolButton* anterior = botao("btPaginaAnterior", QStringLiteral("◀"));
    auto* numero = new QLabel(&janela);
    numero->setObjectName(QStringLiteral("lbPagina"));
    barra->addWidget(numero);
    QToolButton* proxima = botao("btProximaPagina", QStringLiteral("▶"));
    barra->addStretch();
    QToolButton* fechar = botao("btFechar", TextoBiblioteca("impressao.fechar_visualizacao"));
    lay->addLayout(barra);
    lay->addWidget(preview, 1);
    const auto mostraPagina = [preview, numero] {
        numero->setText(TextoBiblioteca("impressao.numero_pagina") +
                        QStringLiteral(": %1 / %2").arg(preview->currentPage()).arg(preview->pageCount()));
    };
    QObject::connect(preview, &QPrintPreviewWidget::previewChanged, &janela, mostraPagina);
    QObject::connect(anterior, &QToolButton::clicked, &janela, [preview, mostraPagina] {
        // Pages count from 1, and the preview ignores a number outside its range, so the first and
        // last page need no check here.
        preview->setCurrentPage(preview->currentPage() - 1);
        mostraPagina();
    });
    QObject::connect(proxima, &QToolButton::clicked, &janela, [preview, mostraPagina] {
        preview->setCurrentPage(preview->currentPage() + 1);
        mostraPagina();
    });
    QObject::connect(menos, &QToolButton::clicked, preview, [preview] { preview->zoomOut(); });
    QObject::connect(mais, &QToolButton::clicked, preview, [preview] { preview->zoomIn(); });
    QObject::connect(fechar, &QToolButton::clicked, &janela, &QDialog::accept);
    QObject::connect(imprimir, &QToolButton::clicked, &janela, [&] {
        QPrintDialog dialogo(&printer, &janela);
        dialogo.setWindowTitle(TextoBiblioteca("impressao.janela"));
        if (dialogo.exec() == QDialog::Accepted) preview->print();
    });
    QObject::connect(pagina, &QToolButton::clicked, &janela, [&] {
        QPageSetupDialog dialogo(&printer, &janela);
        // A new paper size or orientation changes the rows per page, so the pages have to be built
        // again.
        if (dialogo.exec() == QDialog::Accepted) preview->updatePreview();
    });
    QObject::connect(pdf, &QToolButton::clicked, &janela, [&] {
        const QString arquivo = QFileDialog::getSaveFileName(&janela, TextoBiblioteca("impressao.exportar_pdf"),
                                                             Paths::DialogStart(tabela.Titulo + QStringLiteral(".pdf")), QStringLiteral("PDF (*.pdf)"));
        if (arquivo.isEmpty()) return;
        // GravaPDF reports failure by throwing, and an exception must not leave a handler called
        // from Qt's event loop; the user gets the message and the preview stays open.
        try {
            GravaPDF(tabela, arquivo);
        } catch (const Exception& e) {
            Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
        }
    });
    // The window opens maximised; this is the size it returns to when restored.
    janela.resize(1000, 700);
    janela.setWindowState(Qt::WindowMaximized);
    janela.exec();
}

}  // namespace zunfo::ui
