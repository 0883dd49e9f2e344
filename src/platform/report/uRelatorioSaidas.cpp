// The outputs of a prepared report: PDF, page pictures, spreadsheets, CSV, a presentation of
// the page pictures, and printing by name.
#include "platform/report/uRelatorio.h"

#include "core/uPaths.h"
#include "platform/report/uRelatorioDocumento.h"
#include "platform/uPlanilha.h"
#include "platform/uZOReSpooler.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringEncoder>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <zip.h>

namespace zunfo::Relatorio {

// (Any language, no escapes.)
QByteArray CadeiaTextoPdf(const QString& t) {
    // Gives UTF-16 big-endian behind its FE FF mark, as a hexadecimal string object: "Á" (U+00C1)
    // becomes <FEFF00C1>. Hex digits need no escaping of parentheses or backslashes, and a
    // character outside the basic plane passes through as its two surrogate units.
    QByteArray b("\xFE\xFF", 2);
    for (const QChar c : t) {
        b.append(char(c.unicode() >> 8));
        b.append(char(c.unicode() & 0xFF));
    }
    return '<' + b.toHex().toUpper() + '>';
}

namespace {

// Dots per inch for the Qt writer. EscreverPdfQt uses it both as the device resolution and to
// derive its dots-per-millimetre factor, and the two must agree or the page is drawn at the wrong
// scale.
constexpr int kResolucaoPdf = 1200;
constexpr int kTempoSpoolerMs = 15000;

// Being noreturn, it lets callers write a bare test followed by this call, with nothing to return
// on the failing branch. The path is shown with the separators of the platform.
[[noreturn]] void FalhaArquivo(const QString& caminho, const QString& motivo) {
    throw ERelatorio(QStringLiteral("Não foi possível gravar %1: %2").arg(QDir::toNativeSeparators(caminho), motivo));
}

// Works from the absolute path, so a bare file name resolves to the current directory. mkpath also
// succeeds when the folder already exists, so callers need no test of their own.
void CriarPasta(const QString& caminho) {
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta)) FalhaArquivo(caminho, QStringLiteral("a pasta não pode ser criada"));
}

// The document information of `m` appended to the PDF as an incremental update: a new Info
// dictionary, its cross-reference section and a trailer pointing back to the one before.
// QPdfWriter itself only writes a title and a creator.
void AcrescentarInformacoes(QByteArray& pdf, const TMetadadosPdf& m) {
    // The last occurrences are searched because the end of the file holds the section in force.
    // The trailer keyword must come before startxref, since the text between the two is what gets
    // parsed below.
    const qsizetype posStart = pdf.lastIndexOf("startxref");
    const qsizetype posTrailer = pdf.lastIndexOf("trailer");
    if (posStart < 0 || posTrailer < 0 || posTrailer > posStart)
        throw ERelatorio(QStringLiteral("O PDF gerado não tem o trailer esperado"));
    // Skips the 9 letters of "startxref" and takes the first non-empty line after it: the offset
    // of the existing cross-reference section, which becomes /Prev in the new trailer.
    const QByteArray anterior = pdf.mid(posStart + 9).trimmed().split('\n').value(0).trimmed();
    const QByteArray trailer = pdf.mid(posTrailer, posStart - posTrailer);
    // Reads one trailer entry by taking the text after its key and splitting it on blanks. As a
    // reference, "/Root 1 0 R" gives "1 0 R"; as a number, "/Size 42>>" gives "42", because
    // trailing characters that are not digits are chopped. A missing key gives an empty array,
    // which the check below turns into an error.
    auto valor = [&trailer](const char* chave, bool referencia) {
        const qsizetype i = trailer.indexOf(chave);
        if (i < 0) return QByteArray();
        QByteArray resto = trailer.mid(i + qsizetype(qstrlen(chave))).simplified();
        const QList<QByteArray> partes = resto.split(' ');
        if (referencia) return partes.size() >= 3 ? partes[0] + ' ' + partes[1] + " R" : QByteArray();
        QByteArray n = partes.value(0);
        while (!n.isEmpty() && !std::isdigit(static_cast<unsigned char>(n.back()))) n.chop(1);
        return n;
    };
    // /Size is one more than the highest object number in use, so it is the first free number.
    // With /Size 42 the new dictionary becomes object 42 and the new trailer declares /Size 43.
    const QByteArray tamanho = valor("/Size", false), raiz = valor("/Root", true);
    bool ok = false;
    const int objeto = tamanho.toInt(&ok);
    if (!ok || raiz.isEmpty() || anterior.isEmpty())
        throw ERelatorio(QStringLiteral("O PDF gerado não tem o trailer esperado"));
    QByteArray info = QByteArray::number(objeto) + " 0 obj\n<<";
    // Empty texts are left out, so the dictionary holds no blank entries.
    auto campo = [&info](const char* nome, const QString& texto) {
        if (!texto.isEmpty()) info += QByteArray("\n/") + nome + ' ' + CadeiaTextoPdf(texto);
    };
    campo("Title", m.Titulo);
    campo("Author", m.Autor);
    campo("Subject", m.Assunto);
    campo("Keywords", m.PalavrasChave);
    campo("Creator", m.Criador);
    campo("Producer", m.Produtor);
    // The time is taken in UTC, which is what the closing Z of the PDF date declares.
    info += "\n/CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
            "Z)\n>>\nendobj\n";
    // The newline has to go in before the offset is measured, because posInfo must point exactly
    // at the first digit of the object number.
    if (!pdf.endsWith('\n')) pdf.append('\n');
    const qsizetype posInfo = pdf.size();
    pdf += info;
    const qsizetype posXref = pdf.size();
    // A section with a single entry. The entry must be exactly 20 bytes: a 10-digit offset, a
    // blank, a 5-digit generation, a blank, the letter n and a two-byte line end. An offset of
    // 51234 is written as 0000051234.
    pdf += "xref\n" + QByteArray::number(objeto) + " 1\n" +
           QByteArray::number(posInfo).rightJustified(10, '0') + " 00000 n\r\n";
    // /Root is repeated because readers start from this last trailer, and /Prev leads them to the
    // earlier section for the other objects. The final startxref points at the new section, not at
    // the old one.
    pdf += "trailer\n<<\n/Size " + QByteArray::number(objeto + 1) + "\n/Root " + raiz + "\n/Info " +
           QByteArray::number(objeto) + " 0 R\n/Prev " + anterior + "\n>>\nstartxref\n" +
           QByteArray::number(posXref) + "\n%%EOF\n";
}

// Tries the direct writer first and falls back to Qt when that returns false. Both get the same
// device, so a false return must come before any byte has been written to it.
void EscreverPaginasPdf(const TDocumento& doc, const QString& titulo, const QString& criador, QIODevice& saida) {
    if (doc.paginas.empty()) throw ERelatorio(QStringLiteral("O relatório não tem páginas"));
    if (!EscreverPdfDireto(doc, titulo, criador, saida)) EscreverPdfQt(doc, titulo, criador, saida);
}

}  // namespace

// Draws each page through QPainter on a QPdfWriter. It makes its own check for an empty document,
// as it can be called without EscreverPaginasPdf, and does so before tamanho(0) reads the first
// page.
void EscreverPdfQt(const TDocumento& doc, const QString& titulo, const QString& criador, QIODevice& saida) {
    QPdfWriter w(&saida);
    w.setResolution(kResolucaoPdf);
    w.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    w.setTitle(titulo);
    w.setCreator(criador.isEmpty() ? QStringLiteral("ZUNFO") : criador);
    if (doc.paginas.empty()) throw ERelatorio(QStringLiteral("O relatório não tem páginas"));
    // Sets the exact paper size in millimetres with no margins, so that the painter's origin is
    // the corner of the sheet and the document's coordinates apply unchanged.
    auto tamanho = [&](size_t i) {
        w.setPageSize(QPageSize(doc.paginas[i].tamanho, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
    };
    tamanho(0);
    QPainter p;
    if (!p.begin(&w)) throw ERelatorio(QStringLiteral("Não foi possível iniciar o PDF"));
    p.setRenderHint(QPainter::Antialiasing, true);
    // Dots per millimetre: 1200 / 25.4 is about 47.24, so a 210 mm wide page spans about 9921
    // dots.
    const double k = kResolucaoPdf / 25.4;
    for (size_t i = 0; i < doc.paginas.size(); ++i) {
        if (i > 0) {
            // The size must be set before newPage, because it takes effect on the page that
            // newPage starts. The first page got its size before the painter began.
            tamanho(i);
            w.newPage();
        }
        doc.Desenhar(int(i), p, k);
    }
    p.end();
}

namespace {

// Chooses between streaming the pages straight to the device and building the file in memory to
// append the document information. ExportarPdf and Pdf both come through here, so they treat
// metadata alike.
void EscreverPdf(const TDocumento& doc, const QString& nome, const TMetadadosPdf& m, QIODevice& saida) {
    const QString titulo = m.Titulo.isEmpty() ? nome : m.Titulo;
    // Tests the title given in the metadata, not the fallback taken from the report name. A report
    // with only a name therefore skips the update, as the page writer already receives that title.
    const bool informacoes = !(m.Autor.isEmpty() && m.Assunto.isEmpty() && m.PalavrasChave.isEmpty() &&
                               m.Produtor.isEmpty() && m.Titulo.isEmpty() && m.Criador.isEmpty());
    if (!informacoes) {
        EscreverPaginasPdf(doc, titulo, m.Criador, saida);
        return;
    }
    // The update needs the finished file: it searches the trailer at the end and records byte
    // offsets counted from the start. Hence the buffer, instead of writing to saida at once.
    QByteArray pdf;
    QBuffer b(&pdf);
    b.open(QIODevice::WriteOnly);
    EscreverPaginasPdf(doc, titulo, m.Criador, b);
    b.close();
    TMetadadosPdf completo = m;
    // The new dictionary takes the place of the writer's own, so the title that was resolved above
    // has to be repeated in it.
    completo.Titulo = titulo;
    AcrescentarInformacoes(pdf, completo);
    // A short write counts as a failure. Under ExportarPdf the exception leaves before the commit,
    // so the QSaveFile drops its temporary file and an existing destination stays as it was.
    if (saida.write(pdf) != pdf.size())
        throw ERelatorio(QStringLiteral("Não foi possível gravar o PDF: %1").arg(saida.errorString()));
}

// Renders one page at the given resolution, with a zero-based index that the error message shows
// counted from one. Page pictures, slides and printer rasters all come from here.
QImage Imagem(const TDocumento& doc, int pagina, double dpi, bool mono) {
    if (pagina < 0 || size_t(pagina) >= doc.paginas.size())
        throw ERelatorio(QStringLiteral("O relatório não tem a página %1").arg(pagina + 1));
    const QSizeF mm = doc.paginas[size_t(pagina)].tamanho;
    // Pixels per millimetre. At 150 dpi an A4 page of 210 x 297 mm gives 1240 x 1754 pixels. The
    // minimum of 1 on each side keeps a tiny page from making a null image.
    const double k = dpi / 25.4;
    QImage img(std::max(1, int(std::lround(mm.width() * k))), std::max(1, int(std::lround(mm.height() * k))),
               mono ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    // Dots per metre, the unit in which QImage stores its resolution: 150 dpi becomes 5906. It is
    // set before drawing, so the image states its physical size to the painter and to the saved
    // file.
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, !mono);
    p.setRenderHint(QPainter::TextAntialiasing, !mono);
    p.setRenderHint(QPainter::SmoothPixmapTransform, !mono);
    doc.Desenhar(pagina, p, k);
    // The painter has to let go of the image before it is converted or returned.
    p.end();
    // A plain threshold, not a dither pattern, so greys turn fully black or white and thin strokes
    // are not broken into dots.
    if (mono) return img.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    return img;
}

// The export rows laid out in columns: those of the first column header when there is one,
// else of the first data row; a value goes to the column it overlaps most.
struct TGrade {
    // Parallel to colunas when the model row is a header row, and empty when it is a data row.
    // ExportarCsv relies on that to leave out the heading line.
    QStringList titulos;
    QList<QPair<double, double>> colunas;  // x, width
    struct TLinha {
        TLinhaExportacao::Tipo tipo;
        // Parallel to formatos. The first entries match colunas by index, with a null value where
        // the row has nothing; any further entries are cells that found no column.
        QVariantList valores;
        QStringList formatos;
    };
    QList<TLinha> linhas;
};

// Picks the model row, takes the columns from it and then places each cell of the other rows. With
// neither a header nor a data row there are no columns, and every cell is simply appended from
// left to right.
TGrade Grade(const TDocumento& doc) {
    TGrade g;
    const TLinhaExportacao* modelo = nullptr;
    for (const TLinhaExportacao& l : doc.linhas)
        if (l.tipo == TLinhaExportacao::Titulos) {
            modelo = &l;
            break;
        }
    if (!modelo)
        for (const TLinhaExportacao& l : doc.linhas)
            if (l.tipo == TLinhaExportacao::Dados) {
                modelo = &l;
                break;
            }
    if (modelo) {
        std::vector<TCelula> c = modelo->celulas;
        // Cells may be stored in any order, so they are put from left to right. The sort is
        // stable, which keeps the stored order for cells that start at the same x.
        std::stable_sort(c.begin(), c.end(), [](const TCelula& a, const TCelula& b) { return a.x < b.x; });
        for (const TCelula& x : c) {
            // The floor of 0.1 gives a cell of no width some extent; otherwise nothing could
            // overlap its column. The same floor is applied to the cells being placed.
            g.colunas.append({x.x, std::max(0.1, x.largura)});
            if (modelo->tipo == TLinhaExportacao::Titulos) g.titulos.append(Formatar(x.valor, x.formato));
        }
    }
    for (const TLinhaExportacao& l : doc.linhas) {
        // All header rows are dropped, not just the model, so headings repeated later in the
        // document do not turn up among the data.
        if (l.tipo == TLinhaExportacao::Titulos) continue;
        TGrade::TLinha linha;
        linha.tipo = l.tipo;
        for (int i = 0; i < g.colunas.size(); ++i) {
            linha.valores.append(QVariant());
            linha.formatos.append(QString());
        }
        std::vector<TCelula> c = l.celulas;
        std::stable_sort(c.begin(), c.end(), [](const TCelula& a, const TCelula& b) { return a.x < b.x; });
        for (const TCelula& x : c) {
            int melhor = -1;
            double sobra = 0;
            for (int i = 0; i < g.colunas.size(); ++i) {
                const double a = std::max(x.x, g.colunas[i].first);
                const double b = std::min(x.x + std::max(0.1, x.largura), g.colunas[i].first + g.colunas[i].second);
                // The overlap must beat the best so far, so on a tie the leftmost column wins.
                // With columns 0 to 30 and 30 to 50, a cell from 25 to 45 overlaps them by 5 and
                // 15 and goes to the second. A column that already has a value is passed over, so
                // no cell overwrites another.
                if (b - a > sobra && linha.valores[i].isNull()) {
                    sobra = b - a;
                    melhor = i;
                }
            }
            if (melhor < 0) {
                // No free column under it: the next free one to its right, or a new one.
                for (int i = 0; i < g.colunas.size() && melhor < 0; ++i)
                    if (g.colunas[i].first >= x.x && linha.valores[i].isNull()) melhor = i;
            }
            if (melhor < 0) {
                // The row grows past the columns rather than lose the value. Both lists grow
                // together so that value and mask keep the same index.
                linha.valores.append(x.valor);
                linha.formatos.append(x.formato);
            } else {
                linha.valores[melhor] = x.valor;
                linha.formatos[melhor] = x.formato;
            }
        }
        g.linhas.append(linha);
    }
    return g;
}

// Counts the 0 and # marks right after the first point of a mask: "#,##0.00" gives 2, "0.0#" gives
// 2 and "0" gives 0. Any other character ends the count.
int Decimais(const QString& mascara) {
    const qsizetype p = mascara.indexOf(u'.');
    if (p < 0) return 0;
    int n = 0;
    for (qsizetype i = p + 1; i < mascara.size() && (mascara[i] == u'0' || mascara[i] == u'#'); ++i) ++n;
    return n;
}

// Quotes a field only when it holds the separator, a quote or a line break, and doubles the quotes
// inside: a"b becomes "a""b". Other text goes out unchanged.
QString Csv(const QString& v) {
    if (v.contains(u';') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r'))
        return u'"' + QString(v).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return v;
}

// Guards the two hooks below. Readers copy a hook while holding it and call the copy after letting
// go.
QMutex g_mutexRaster;
TEnvioRaster g_envioRaster;
TEhPorta g_ehPorta;

// The page as the printer's dots: a roll keeps its side margins off the printable width, any
// other page is scaled to it.
QImage Raster(const TDocumento& doc, int pagina, int pontos) {
    const QSizeF mm = doc.paginas[size_t(pagina)].tamanho;
    const bool bobina = std::abs(mm.width() - 80) < 0.01 || std::abs(mm.width() - 58) < 0.01;
    const double util = bobina ? (mm.width() == 80 ? 72.0 : 48.0) : mm.width();
    // The resolution at which the printable width fills exactly pontos dots. For an 80 mm roll
    // with 576 dots, 576 / 72 * 25.4 is 203.2 dpi, which is 8 dots a millimetre.
    const double dpi = pontos / util * 25.4;
    QImage img = Imagem(doc, pagina, dpi, true);
    // The image covers the whole paper, so the margins are cut off evenly. The 80 mm roll is drawn
    // 640 dots wide and loses 32 on each side to reach 576; a page scaled to its full width loses
    // none.
    const int x = std::max(0, (img.width() - pontos) / 2);
    return img.copy(x, 0, pontos, img.height());
}

}  // namespace

QImage TRelatorio::ImagemPagina(int pagina, double dpi, bool monocromatico) const {
    return Imagem(Documento(), pagina, dpi, monocromatico);
}

void TRelatorio::ExportarPdf(const QString& caminho) const {
    const TDocumento& doc = Documento();
    CriarPasta(caminho);
    // Writes to a temporary file that replaces the destination only at commit, so a failure while
    // drawing leaves no half-written PDF under the final name.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) FalhaArquivo(caminho, f.errorString());
    EscreverPdf(doc, Nome(), MetadadosPdf(), f);
    if (!f.commit()) FalhaArquivo(caminho, f.errorString());
}

// Follows the same route as ExportarPdf but into memory. Imprimir uses it for both the PDF folder
// and the spooler.
QByteArray TRelatorio::Pdf() const {
    const TDocumento& doc = Documento();
    QByteArray pdf;
    QBuffer b(&pdf);
    b.open(QIODevice::WriteOnly);
    EscreverPdf(doc, Nome(), MetadadosPdf(), b);
    return pdf;
}

// base is a path without extension. Pages are saved and committed one by one, so an error on a
// later page leaves the earlier pictures on disk. The returned paths are in page order.
QStringList TRelatorio::ExportarImagens(const QString& base, const QString& formato, double dpi) const {
    const TDocumento& doc = Documento();
    // Folds JPEG into JPG and ignores case, so the tests below and the extension deal with two
    // names only. An unknown format fails before any file is created.
    const QString f = formato.toUpper() == u"JPEG" ? QStringLiteral("JPG") : formato.toUpper();
    if (f != u"PNG" && f != u"JPG") throw ERelatorio(QStringLiteral("Formato de imagem desconhecido: %1").arg(formato));
    const QString ext = f.toLower();
    QStringList arquivos;
    const int n = int(doc.paginas.size());
    for (int i = 0; i < n; ++i) {
        // A single page gives base.png; three pages give base_1.png, base_2.png and base_3.png.
        const QString caminho = n == 1 ? base + u'.' + ext : QStringLiteral("%1_%2.%3").arg(base).arg(i + 1).arg(ext);
        CriarPasta(caminho);
        QSaveFile s(caminho);
        if (!s.open(QIODevice::WriteOnly)) FalhaArquivo(caminho, s.errorString());
        if (!Imagem(doc, i, dpi, false).save(&s, f == u"PNG" ? "PNG" : "JPG", f == u"JPG" ? 90 : -1))
            FalhaArquivo(caminho, QStringLiteral("a imagem não pôde ser codificada"));
        if (!s.commit()) FalhaArquivo(caminho, s.errorString());
        arquivos << caminho;
    }
    return arquivos;
}

void TRelatorio::ExportarPlanilha(const QString& caminho) const {
    const TGrade g = Grade(Documento());
    // Rows may be longer than the column list when Grade appended cells that fitted nowhere. The
    // sheet gets as many columns as the longest row, and the extra ones have an empty title.
    int colunas = int(g.colunas.size());
    for (const auto& l : g.linhas) colunas = std::max(colunas, int(l.valores.size()));
    QList<Planilha::TColuna> cols;
    for (int i = 0; i < colunas; ++i) {
        Planilha::TColuna c;
        c.Titulo = g.titulos.value(i);
        // The type follows the column's first data value and its mask.
        for (const auto& l : g.linhas) {
            // Looks for the first data row with a value in this column, skipping group and total
            // rows. The break below ends the search at that value whatever its type, so a column
            // that starts with text keeps the default type even if numbers follow.
            if (l.tipo != TLinhaExportacao::Dados || i >= l.valores.size() || l.valores[i].isNull()) continue;
            const QVariant& v = l.valores[i];
            const int t = v.metaType().id();
            if (t == QMetaType::Double || t == QMetaType::Float) {
                c.Tipo = l.formatos[i].contains(QStringLiteral("R$")) ? Planilha::TTipoCelula::Moeda
                                                                     : Planilha::TTipoCelula::Numero;
                // Without a mask a floating-point column gets 2 decimals; with one, the count
                // comes from the mask, so "0" gives none.
                c.Decimais = l.formatos[i].isEmpty() ? 2 : Decimais(l.formatos[i]);
            }
            break;
        }
        cols.append(c);
    }
    Planilha::TEscritor w(caminho);
    w.NovaAba(Nome().isEmpty() ? QStringLiteral("Relatorio") : Nome(), cols);
    for (const auto& l : g.linhas) {
        const Planilha::TEstiloLinha e = l.tipo == TLinhaExportacao::Grupo   ? Planilha::TEstiloLinha::Grupo
                                         : l.tipo == TLinhaExportacao::Total ? Planilha::TEstiloLinha::Total
                                                                             : Planilha::TEstiloLinha::Dados;
        w.Linha(l.valores, e);
    }
    w.Salvar();
}

void TRelatorio::ExportarCsv(const QString& caminho) const {
    const TGrade g = Grade(Documento());
    QString texto;
    if (!g.titulos.isEmpty()) {
        QStringList t;
        for (const QString& s : g.titulos) t << Csv(s);
        texto += t.join(u';') + QStringLiteral("\r\n");
    }
    for (const auto& l : g.linhas) {
        QStringList t;
        // Values are written as the report shows them, through their masks, and quoted only
        // afterwards, since a mask can itself bring in a character that needs quoting.
        for (int i = 0; i < l.valores.size(); ++i) t << Csv(Formatar(l.valores[i], l.formatos[i]));
        texto += t.join(u';') + QStringLiteral("\r\n");
    }
    CriarPasta(caminho);
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) FalhaArquivo(caminho, f.errorString());
    // A byte-order mark, so spreadsheet programs read the accents as UTF-8.
    f.write("\xEF\xBB\xBF");
    f.write(texto.toUtf8());
    if (!f.commit()) FalhaArquivo(caminho, f.errorString());
}

// Builds the package under a temporary name and moves it into place at the end. The slide loop
// comes first because it also collects the content types, slide list and relationships, which can
// be written only once all slides are known.
void TRelatorio::ExportarPptx(const QString& caminho) const {
    const TDocumento& doc = Documento();
    CriarPasta(caminho);
    const QString temp = caminho + QStringLiteral(".tmp");
    QFile::remove(temp);
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) FalhaArquivo(caminho, QStringLiteral("erro %1 ao criar o arquivo").arg(erro));
    std::vector<QByteArray> guardados;  // libzip reads the buffers when it closes
    guardados.reserve(64);
    // Adds one part to the package. guardados owns the bytes, and the 0 tells libzip not to free
    // them. If the vector outgrows its reserve, moving a QByteArray keeps its heap block, so
    // pointers already handed over stay valid.
    auto por = [&](const char* nome, const QByteArray& dados) {
        guardados.push_back(dados);
        zip_source_t* s = zip_source_buffer(z, guardados.back().constData(), zip_uint64_t(guardados.back().size()), 0);
        if (!s || zip_file_add(z, nome, s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // libzip takes over the source only when the add succeeds, so on failure it has to be
            // freed here, before the archive is discarded.
            if (s) zip_source_free(s);
            zip_discard(z);
            QFile::remove(temp);
            FalhaArquivo(caminho, QStringLiteral("falha ao compor a apresentação"));
        }
    };
    // EMU: 36000 a millimetre. The slide takes the first page's size.
    const QSizeF mm = doc.paginas.front().tamanho;
    // A4 gives 7560000 x 10692000. The same extents are used for the slide and for each picture on
    // it, so a page of another size is stretched to the first one's shape.
    const qint64 cx = qint64(std::lround(mm.width() * 36000)), cy = qint64(std::lround(mm.height() * 36000));
    const int n = int(doc.paginas.size());
    // Left open on purpose: the loop adds one Override for each slide, and the closing tag comes
    // after it.
    QByteArray tipos =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Override PartName=\"/ppt/presentation.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml\"/>"
        "<Override PartName=\"/ppt/slideMasters/slideMaster1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml\"/>"
        "<Override PartName=\"/ppt/slideLayouts/slideLayout1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml\"/>"
        "<Override PartName=\"/ppt/theme/theme1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>";
    // The identifiers here must match the r:id values used elsewhere: rIdM is named by the master
    // list in presentation.xml, and the rIdS entries added in the loop are named by the slide
    // list.
    QByteArray lista, relsPres =
                          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rIdM\" "
                          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster\" "
                          "Target=\"slideMasters/slideMaster1.xml\"/>"
                          "<Relationship Id=\"rIdT\" "
                          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" "
                          "Target=\"theme/theme1.xml\"/>";
    const QByteArray ns = "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                          "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
    // An empty shape tree, shared by the slide master and the layout. Both parts must have one,
    // although here everything visible sits on the slides.
    const QByteArray arvoreVazia = "<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/>"
                                   "</p:nvGrpSpPr><p:grpSpPr/></p:spTree></p:cSld>";
    for (int i = 1; i <= n; ++i) {
        const QByteArray s = QByteArray::number(i);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        Imagem(doc, i - 1, 150, false).save(&b, "PNG");
        por(("ppt/media/image" + s + ".png").constData(), png);
        tipos += "<Override PartName=\"/ppt/slides/slide" + s +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.presentationml.slide+xml\"/>";
        // Slide ids must start at 256, hence 255 + i: the first slide gets 256, the second 257.
        lista += "<p:sldId id=\"" + QByteArray::number(255 + i) + "\" r:id=\"rIdS" + s + "\"/>";
        relsPres += "<Relationship Id=\"rIdS" + s +
                    "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide\" "
                    "Target=\"slides/slide" + s + ".xml\"/>";
        // The slide is one picture laid over its whole area. rIdI is resolved by the slide's own
        // relationship part, written next, so the same name can serve in every slide.
        por(("ppt/slides/slide" + s + ".xml").constData(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<p:sld " + ns +
                "><p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
                "<p:grpSpPr/><p:pic><p:nvPicPr><p:cNvPr id=\"2\" name=\"Página " + s +
                "\"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed=\"rIdI\"/><a:stretch><a:fillRect/>"
                "</a:stretch></p:blipFill><p:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + QByteArray::number(cx) +
                "\" cy=\"" + QByteArray::number(cy) +
                "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic></p:spTree></p:cSld>"
                "</p:sld>");
        por(("ppt/slides/_rels/slide" + s + ".xml.rels").constData(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rIdL\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout\" "
            "Target=\"../slideLayouts/slideLayout1.xml\"/>"
            "<Relationship Id=\"rIdI\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
            "Target=\"../media/image" + s + ".png\"/></Relationships>");
    }
    tipos += "</Types>";
    relsPres += "</Relationships>";
    por("[Content_Types].xml", tipos);
    por("_rels/.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"ppt/presentation.xml\"/></Relationships>");
    // Master and layout ids share one range that starts at 2147483648, so the layout in
    // slideMaster1.xml takes the next number, 2147483649.
    por("ppt/presentation.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<p:presentation " + ns +
                                    "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rIdM\"/></p:sldMasterIdLst>"
                                    "<p:sldIdLst>" + lista + "</p:sldIdLst><p:sldSz cx=\"" + QByteArray::number(cx) +
                                    "\" cy=\"" + QByteArray::number(cy) + "\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/>"
                                    "</p:presentation>");
    por("ppt/_rels/presentation.xml.rels", relsPres);
    por("ppt/slideMasters/slideMaster1.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<p:sldMaster " + ns + ">" + arvoreVazia +
            "<p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" accent2=\"accent2\" "
            "accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" "
            "folHlink=\"folHlink\"/><p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rIdL\"/>"
            "</p:sldLayoutIdLst></p:sldMaster>");
    por("ppt/slideMasters/_rels/slideMaster1.xml.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rIdL\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout\" "
        "Target=\"../slideLayouts/slideLayout1.xml\"/>"
        "<Relationship Id=\"rIdT\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" "
        "Target=\"../theme/theme1.xml\"/></Relationships>");
    por("ppt/slideLayouts/slideLayout1.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                             "<p:sldLayout " + ns + " type=\"blank\">" + arvoreVazia + "</p:sldLayout>");
    por("ppt/slideLayouts/_rels/slideLayout1.xml.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rIdM\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster\" "
        "Target=\"../slideMasters/slideMaster1.xml\"/></Relationships>");
    QByteArray cores;
    for (const char* c : {"dk1", "lt1", "dk2", "lt2", "accent1", "accent2", "accent3", "accent4", "accent5", "accent6",
                          "hlink", "folHlink"}) {
        // Only the two light colours are white; the dark ones, the accents and the links are
        // black. The page pictures do not draw on the theme.
        const bool claro = QByteArray(c).startsWith("lt");
        cores += "<a:" + QByteArray(c) + "><a:srgbClr val=\"" + (claro ? "FFFFFF" : "000000") + "\"/></a:" + c + ">";
    }
    const QByteArray fonte = "<a:latin typeface=\"DejaVu Sans\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>";
    QByteArray estilos;
    // The format scheme requires at least three entries in each of its style lists, so the same
    // simple entry is repeated. preench serves both the fill list and the background fill list.
    for (int i = 0; i < 3; ++i) estilos += "<a:effectStyle><a:effectLst/></a:effectStyle>";
    QByteArray preench, linhas;
    for (int i = 0; i < 3; ++i) {
        preench += "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
        linhas += "<a:ln w=\"9525\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>";
    }
    por("ppt/theme/theme1.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"ZUNFO\"><a:themeElements>"
        "<a:clrScheme name=\"ZUNFO\">" + cores + "</a:clrScheme><a:fontScheme name=\"ZUNFO\"><a:majorFont>" + fonte +
            "</a:majorFont><a:minorFont>" + fonte + "</a:minorFont></a:fontScheme><a:fmtScheme name=\"ZUNFO\">"
            "<a:fillStyleLst>" + preench + "</a:fillStyleLst><a:lnStyleLst>" + linhas +
            "</a:lnStyleLst><a:effectStyleLst>" + estilos + "</a:effectStyleLst><a:bgFillStyleLst>" + preench +
            "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>");
    // This is where libzip reads the buffers and writes the file. A failed close leaves the
    // archive open, so the message is read first and the handle is discarded afterwards.
    if (zip_close(z) < 0) {
        const QString motivo = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        QFile::remove(temp);
        FalhaArquivo(caminho, motivo);
    }
    // QFile::rename does not overwrite, so an earlier presentation has to go first. By now the new
    // one is complete under its temporary name.
    QFile::remove(caminho);
    if (!QFile::rename(temp, caminho)) {
        QFile::remove(temp);
        FalhaArquivo(caminho, QStringLiteral("o arquivo não pôde ser movido para o lugar"));
    }
}

// ----------------------------------------------------------------------------------------------

void InstalarEnvioRaster(TEnvioRaster envio, TEhPorta ehPorta) {
    // Both hooks change under one lock, so a reader never copies one while it is being replaced.
    QMutexLocker l(&g_mutexRaster);
    g_envioRaster = std::move(envio);
    g_ehPorta = std::move(ehPorta);
}

bool EhPortaDoDriver(const QString& nome) {
    // Calls a copy after the lock is released, so the hook can take its time or install other
    // hooks without blocking on this mutex. With no hook installed the answer is false, and
    // Imprimir goes on to the spooler.
    TEhPorta ehPorta;
    {
        QMutexLocker l(&g_mutexRaster);
        ehPorta = g_ehPorta;
    }
    return ehPorta && ehPorta(nome.trimmed());
}

int PontosPorLinha(double larguraPapelMm) {
    // 576 and 384 are 72 mm and 48 mm at 8 dots a millimetre, the same printable widths that
    // Raster uses for these rolls; change them together.
    if (std::abs(larguraPapelMm - 80) < 0.01) return 576;
    if (std::abs(larguraPapelMm - 58) < 0.01) return 384;
    // Rounds down to a multiple of 8 so a one-bit line fills whole bytes: 100.3 mm gives 802 dots
    // and then 800.
    return int(std::lround(larguraPapelMm * 8)) / 8 * 8;
}

// An empty result means the name is not a PDF port, and Imprimir then tries the other routes. A
// name with the prefix but an unacceptable folder throws instead, so it is never taken for a
// system printer.
QString PastaDaPortaPdf(const QString& impressora) {
    const QString nome = impressora.trimmed();
    if (!nome.startsWith(QLatin1String(kPortaPdf), Qt::CaseInsensitive)) return {};
    const QString pasta = nome.mid(int(qstrlen(kPortaPdf))).trimmed();
    const QString rel = Paths::NormalizeRelative(pasta);
    // Only a folder inside the program folder: the name sits in a printer row anyone with the
    // registration screen can change.
    bool dentro = !rel.isEmpty() && !pasta.startsWith(QLatin1Char('/')) && !pasta.startsWith(QLatin1Char('\\')) &&
                  !QDir::isAbsolutePath(rel) && !rel.contains(QLatin1Char(':'));
    // Any "." or ".." segment refuses the whole name, even one that would end up inside the folder
    // again, as in "a/../b".
    for (const QString& parte : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (parte == QLatin1String("..") || parte == QLatin1String(".")) dentro = false;
    if (!dentro)
        throw ERelatorio(QStringLiteral("A impressora \"%1\" deve informar uma pasta dentro da pasta do programa "
                                        "(por exemplo %2Impressoes)")
                             .arg(nome, QLatin1String(kPortaPdf)));
    return QDir::cleanPath(Paths::InProgramFolder(rel));
}

// Tries three routes in order: a PDF folder, a port of the raster driver, and a queue of the
// system spooler. The name decides, and the first match handles all copies and returns.
void TRelatorio::Imprimir(const QString& impressora, int copias) const {
    const TDocumento& doc = Documento();
    if (copias < 1) throw ERelatorio(QStringLiteral("Número de cópias inválido: %1").arg(copias));
    const QString nome = impressora.trimmed();
    if (nome.isEmpty())
        throw ERelatorio(QStringLiteral("Nenhuma impressora informada para o relatório \"%1\".\r\n"
                                        "Cadastre a impressora desta estação em Configurações >> Gerenciamento de "
                                        "Impressoras, com o código que a configuração de impressão usa (o caixa usa o "
                                        "código 0), e informe em \"Impressora Windows\" o nome da impressora do "
                                        "sistema, uma porta (TCP:ip:9100, USB...) ou %2Impressoes para gravar cada "
                                        "impressão em PDF na pasta do programa.")
                             .arg(Nome(), QLatin1String(kPortaPdf)));
    const QString pastaPdf = PastaDaPortaPdf(nome);
    if (!pastaPdf.isEmpty()) {
        if (!QDir().mkpath(pastaPdf))
            throw ERelatorio(QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(pastaPdf)));
        const QByteArray pdf = Pdf();
        // One file a copy, named by the moment and the report, never over an earlier print.
        QString titulo = Nome().isEmpty() ? QStringLiteral("ZUNFO") : Nome();
        // Leaves only letters and digits, so a slash in the report name cannot add a folder level:
        // "Vendas/Dia 1" becomes "Vendas_Dia_1".
        for (QChar& c : titulo)
            if (!c.isLetterOrNumber()) c = QLatin1Char('_');
        const QString base = pastaPdf + QLatin1Char('/') +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) +
                             QLatin1Char('_') + titulo;
        // Carries on across copies instead of restarting, so three copies become base.pdf,
        // base_1.pdf and base_2.pdf without trying the taken names again.
        int n = 0;
        for (int c = 0; c < copias; ++c) {
            QFile f;
            // NewOnly makes the open fail when the file exists, so the test and the creation are
            // one step even with two stations printing at once. The loop goes on only for that
            // reason; another error, such as no permission, ends it and is reported below.
            do {
                f.setFileName(base + (n ? QStringLiteral("_%1").arg(n) : QString()) + QStringLiteral(".pdf"));
                ++n;
            } while (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.exists() && n < 1000);
            if (!f.isOpen()) FalhaArquivo(f.fileName(), f.errorString());
            // The flush brings out errors of buffered data, such as a full disk, while the file
            // can still be removed.
            if (f.write(pdf) != pdf.size() || !f.flush()) {
                // Saved before close, which clears the error text.
                const QString motivo = f.errorString();
                f.close();
                f.remove();
                FalhaArquivo(f.fileName(), motivo);
            }
        }
        return;
    }
    if (EhPortaDoDriver(nome)) {
        TEnvioRaster envio;
        {
            QMutexLocker l(&g_mutexRaster);
            envio = g_envioRaster;
        }
        QList<QImage> paginas;
        // Each page gets the dot width of its own paper, so a document may mix widths.
        for (int i = 0; i < int(doc.paginas.size()); ++i)
            paginas.append(Raster(doc, i, PontosPorLinha(doc.paginas[size_t(i)].tamanho.width())));
        envio(nome, paginas, copias);
        return;
    }
    const QString fila = Spooler::Achar(nome);
    if (fila.isEmpty())
        throw ERelatorio(QStringLiteral("A impressora \"%1\" não está instalada no spooler de impressão").arg(nome));
    // The PDF is made only after the queue is found, so a wrong printer name fails without the
    // cost of drawing.
    const QByteArray pdf = Pdf();
    // The copies go to the spooler as a number on a single job, unlike the PDF folder, which gets
    // one file for each.
    auto job = Spooler::AbrirTrabalho(fila, Nome().isEmpty() ? QStringLiteral("ZUNFO") : Nome(), kTempoSpoolerMs,
                                      QByteArrayLiteral("application/pdf"), copias);
    job->Escrever(pdf, kTempoSpoolerMs);
    job->Fechar();
}

}  // namespace zunfo::Relatorio
