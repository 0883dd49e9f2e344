#pragma once
// The report engine: banded templates in our own XML format (README.md and relatorio.xsd
// beside this file) filled from named datasets and plain variables, laid out into pages and
// sent to the preview, a PDF, spreadsheets, CSV, page pictures, a CUPS queue or an ESC/POS
// printer. No widgets: the preview window lives in platform/forms.
//
// Typical use:
//     Relatorio::TRelatorio r;
//     r.Carregar(QStringLiteral("repFechamentoCaixa.xml"));   // resource, or Relatorios/ override
//     r.SetConexao(db);
//     r.SetVariavel(QStringLiteral("data_ini"), QDate(2024, 5, 1));
//     r.Preparar();
//     r.ExportarPdf(caminho);  or  r.Imprimir(QStringLiteral("CAIXA"), 2);
//
// Values (variables, fields) are printed as they are: they never pass through the placeholder
// substitution, so a value holding "[PAGE#]" or quotes prints literally. SQL values are always
// bound. A placeholder naming an unset variable or a field its dataset lacks raises with the
// name; nothing prints empty in its place.
#include "core/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QDateTime;
class QImage;
class QPainter;
class QSqlDatabase;
class QSqlQuery;

namespace zunfo::Relatorio {

class ERelatorio : public Exception {
public:
    using Exception::Exception;
};

// Rows handed in by the caller (a screen's payment rows, say).
struct TTabela {
    QStringList Campos;
    QList<QVariantList> Linhas;
};

// The pages of a prepared report (shared by the preview and every output).
class TDocumento;

// What a PDF says about itself (its document information); empty texts are left out.
struct TMetadadosPdf {
    QString Titulo, Autor, Assunto, PalavrasChave, Criador, Produtor;
};

class TRelatorio {
public:
    TRelatorio();
    ~TRelatorio();
    TRelatorio(const TRelatorio&) = delete;
    TRelatorio& operator=(const TRelatorio&) = delete;

    // --- the template; each load forgets the datasets and variables set before
    // `nome` as a file of the program folder's Relatorios/ when there is one, else the
    // built-in resource ":/relatorios/<nome>"; raises when neither exists. A name may start with
    // its area's folder ("vendas/RepFechaConta.xml") where another area ships the same file name.
    void Carregar(const QString& nome);
    void CarregarArquivo(const QString& caminho);
    // From bytes (a table column); `origem` names it in messages.
    void CarregarBytes(const QByteArray& xml, const QString& origem = QStringLiteral("modelo"));
    QString Nome() const;

    // --- data
    // Where the template's own SQL runs (the default connection when never set).
    void SetConexao(const QSqlDatabase& db);
    // A variable for "[name]" and for SQL parameters; QString, numbers, dates or bytes.
    void SetVariavel(const QString& nome, const QVariant& valor);
    // Rows for a dataset the template declares; they replace its SQL when it has one.
    void SetDados(const QString& dataset, const TTabela& tabela);
    // Whether the template declares that dataset.
    bool DeclaraDados(const QString& dataset) const;
    // The rows of an executed query, read now.
    void SetDados(const QString& dataset, QSqlQuery& consulta);
    // The moment "[Date]" and "[Time]" print (now, when never set).
    void SetMomento(const QDateTime& momento);
    // Hides or shows a band, group or object by its name; raises for an unknown name.
    void SetVisivel(const QString& nome, bool visivel);
    // Whether the template has a band, group or object of that name, and whether it prints.
    bool Existe(const QString& nome) const;
    bool Visivel(const QString& nome) const;
    // The picture an <imagem> of that name prints (over its own source); a null image gives
    // the object its own source back. Raises for an unknown name.
    void SetImagem(const QString& nome, const QImage& imagem);
    // Called with a band's name before the band prints, and with each named object of a band
    // before it prints; the handler may change what prints through SetVisivel and SetImagem,
    // and what it changes stays so for the rest of the layout, as if set before it.
    using TAntesImprimir = std::function<void(const QString& nome, TRelatorio& relatorio)>;
    void SetAntesImprimir(TAntesImprimir antes);
    // The page margins in mm; each one of zero or less keeps the template's. Reset by a load.
    void SetMargens(double esquerda, double superior, double direita, double inferior);
    QMarginsF Margens() const;  // in effect
    // A line every page of a sheet report prints at the top of its margin: who the report is
    // of and what it covers ("PIZZARIA DEMO - Período: 01/05/2026 a 04/05/2026"), so a page
    // read on its own, printed or as a PDF, says so. Empty: none. Roll reports print none.
    void SetIdentificacao(const QString& texto);
    // Title, author, subject, keywords, creator and producer of the PDFs written after this.
    void SetMetadadosPdf(const TMetadadosPdf& metadados);
    const TMetadadosPdf& MetadadosPdf() const;

    // --- layout: runs the datasets and lays the pages out; raises on any failure.
    // `acrescentar` keeps the pages already prepared and lays this run's pages after them,
    // numbered from 1 with their own page count ("[PAGE#]", "[TOTALPAGES#]").
    void Preparar(bool acrescentar = false);
    int Paginas() const;
    QSizeF TamanhoPaginaMm(int pagina) const;
    const TDocumento& Documento() const;

    // --- outputs (Preparar() first; each raises with the reason and leaves no partial file)
    // Draws a page on any device; `pxPorMm` is the painter's scale.
    void DesenharPagina(int pagina, QPainter& p, double pxPorMm) const;
    // A page at `dpi` (colour), or monochrome with antialiasing off for thermal printers.
    QImage ImagemPagina(int pagina, double dpi, bool monocromatico = false) const;
    void ExportarPdf(const QString& caminho) const;
    QByteArray Pdf() const;  // the same document as bytes (for a stream or a table column)
    // One row per printed data row, group and summary rows marked; ".xlsx" or ".xls".
    void ExportarPlanilha(const QString& caminho) const;
    // The same rows as text separated by ";".
    void ExportarCsv(const QString& caminho) const;
    // Every page as a picture: "<base>.png" for one page, "<base>_1.png"... for more;
    // `formato` "PNG" or "JPG". Returns the files written.
    QStringList ExportarImagens(const QString& base, const QString& formato = QStringLiteral("PNG"),
                                double dpi = 150) const;
    // The pages as pictures on slides of a presentation (.pptx).
    void ExportarPptx(const QString& caminho) const;

    // Prints without a dialog. "PDF:<pasta>" writes each copy as a new PDF file in that folder
    // of the program folder. A name in the printer driver's port syntax (TCP:, USB:, COMn, RAW:,
    // a device file) goes as a monochrome raster at the printer's dot width through the raster
    // sender; any other name is a CUPS queue and gets one PDF job. An unknown queue or port
    // raises and sends nothing.
    void Imprimir(const QString& impressora, int copias = 1) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The file printer: "PDF:Impressoes" keeps every print as a PDF under the program folder's
// Impressoes/ (the demo's printer; a station with nothing to print on).
inline constexpr char kPortaPdf[] = "PDF:";
// The folder such a name prints to, or empty for any other name; a folder outside the program
// folder raises.
QString PastaDaPortaPdf(const QString& impressora);

// --- printing through the ESC/POS driver, which sits above the platform: the printing area
// installs the sender at start-up, with the driver's own reading of port names. Pages come
// monochrome, PontosPorLinha() dots wide.
using TEnvioRaster = std::function<void(const QString& porta, const QList<QImage>& paginas, int copias)>;
using TEhPorta = std::function<bool(const QString& nome)>;
void InstalarEnvioRaster(TEnvioRaster envio, TEhPorta ehPorta);
// True for a name the installed driver reads as a port; without a driver, never.
bool EhPortaDoDriver(const QString& nome);
// Dots a row for the page width: 576 for an 80 mm roll, 384 for 58 mm, else 8 per mm of the
// printable width.
int PontosPorLinha(double larguraPapelMm);

// A display mask ("##,##0.00", "#0.000", "00", "R$ ##,##0.00", "dd/mm/yyyy hh:nn") applied to a
// value, with Brazilian separators whatever the locale; no mask gives the value's plain text.
QString Formatar(const QVariant& valor, const QString& mascara);

}  // namespace zunfo::Relatorio
