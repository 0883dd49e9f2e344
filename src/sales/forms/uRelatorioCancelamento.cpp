/*
 * Lays out the cancellation ticket with QPainter and sends it to a PDF file or a printer. GravaPDF
 * and Imprime differ in how they open and check the device; both set the same page through pagina
 * and let Desenha draw from top to bottom. Instala hands Imprime to TItensAcoes, so it has to run
 * before the item actions can print through this class.
 */
#include "sales/forms/uRelatorioCancelamento.h"

#include "core/Exceptions.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zunfo::vendas {

namespace {

constexpr double kLarguraMm = 80;
constexpr double kAlturaMm = 200;

// Brazilian separators with three fixed decimals: 1.5 becomes "1,500" and 1234.5 becomes
// "1.234,500".
QString quantidade(double q) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q, 'f', 3); }

// Takes the base class shared by QPdfWriter and QPrinter. It must run before the device's width()
// is read, because the 3 mm margins leave 74 of the 80 mm for drawing.
void pagina(QPagedPaintDevice& d) {
    d.setPageSize(QPageSize(QSizeF(kLarguraMm, kAlturaMm), QPageSize::Millimeter));
    d.setPageMargins(QMarginsF(3, 3, 3, 3), QPageLayout::Millimeter);
}

}  // namespace

// y is the top of the next free row and the lambdas advance it, so the order of the calls is the
// order on paper.
int TRelatorioCancelamento::Desenha(const TTicketCancelamento& t, QPainter& p, int largura) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPointSizeF(8);
    f.setBold(true);
    p.setFont(f);
    // Measured with the 8-point font and kept for all rows, the 10-point title included.
    const int h = p.fontMetrics().height() + 2;
    int y = 0;
    auto linha = [&](const QString& texto, Qt::Alignment a = Qt::AlignLeft) {
        p.drawText(QRect(0, y, largura, h), a | Qt::AlignVCenter, texto);
        y += h;
    };
    auto traco = [&] {
        p.drawLine(0, y + h / 2, largura, y + h / 2);
        y += h;
    };
    f.setPointSizeF(10);
    p.setFont(f);
    linha(t.titulo, Qt::AlignHCenter);
    f.setPointSizeF(8);
    p.setFont(f);
    linha(t.descricao_mesa, Qt::AlignHCenter);
    traco();
    linha(QStringLiteral("VENDA: %1").arg(t.venda));
    linha(QStringLiteral("DATA: ") + t.data.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    linha(QStringLiteral("USUÁRIO: ") + t.usuario);
    traco();
    // With a width of 600, the quantity starts at 372 and the fraction at 504; the description
    // ends at 368, leaving a gap of 4.
    const int cQtde = largura * 62 / 100, cFrac = largura * 84 / 100;
    auto colunas = [&](const QString& a, const QString& b, const QString& c) {
        p.drawText(QRect(0, y, cQtde - 4, h), Qt::AlignLeft | Qt::AlignVCenter, a);
        p.drawText(QRect(cQtde, y, cFrac - cQtde - 4, h), Qt::AlignRight | Qt::AlignVCenter, b);
        p.drawText(QRect(cFrac, y, largura - cFrac, h), Qt::AlignRight | Qt::AlignVCenter, c);
        y += h;
    };
    colunas(QStringLiteral("Descrição"), QStringLiteral("Qtde."), QStringLiteral("Frac."));
    for (const auto& l : t.linhas) colunas(l.descricao, quantidade(l.qtde), l.fracionado);
    traco();
    linha(QStringLiteral("OBSERVAÇÕES:"));
    // Measured first because wrapping decides the height; y then skips that height plus one blank
    // row before the footer.
    const QRect obs = p.boundingRect(QRect(0, y, largura, 10 * h), Qt::TextWordWrap, t.observacao);
    p.drawText(QRect(0, y, largura, obs.height()), Qt::TextWordWrap, t.observacao);
    y += obs.height() + h;
    linha(t.rodape, Qt::AlignHCenter);
    return y;
}

void TRelatorioCancelamento::GravaPDF(const TTicketCancelamento& t, const QString& arquivo) {
    QPdfWriter pdf(arquivo);
    // Fixes the pixel scale before the width is read: 74 mm at 203 dots per inch is about 591
    // pixels.
    pdf.setResolution(203);
    pagina(pdf);
    QPainter p;
    if (!p.begin(&pdf)) throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
    Desenha(t, p, pdf.width());
    p.end();
}

void TRelatorioCancelamento::Imprime(const TTicketCancelamento& t, const QString& impressora) {
    if (impressora.trimmed().isEmpty())
        throw Exception(QStringLiteral("Impressora do item não cadastrada neste computador."));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(impressora);
    // Tested before painting starts, so an unknown name is reported before any job is opened; a
    // failing begin gives the same message.
    if (!printer.isValid()) throw Exception(QStringLiteral("Impressora não encontrada: ") + impressora);
    pagina(printer);
    printer.setDocName(t.titulo);
    QPainter p;
    if (!p.begin(&printer)) throw Exception(QStringLiteral("Impressora não encontrada: ") + impressora);
    Desenha(t, p, printer.width());
    p.end();
}

void TRelatorioCancelamento::Instala() { TItensAcoes::SetImprimeTicket(&TRelatorioCancelamento::Imprime); }

}  // namespace zunfo::vendas
