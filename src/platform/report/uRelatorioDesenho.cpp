/*
 * Measures text for the layout and paints the items of a prepared page on any QPainter. Items are
 * kept in millimetres and refer to fonts, pictures, bar runs and page-count positions by index
 * into the lists of TDocumento, so those lists must keep their order once items point at them.
 * Measuring and painting build their fonts through FonteQt and wrap with the same flag, which
 * keeps a measured height in step with what is drawn. Desenhar scales millimetres to device units,
 * walks the items in order, later ones over earlier ones, and asks Texto for the final wording.
 */
#include "platform/report/uRelatorioDocumento.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zunfo::Relatorio {

namespace {

// Text is measured on a device of the PDF's resolution, so the preview, the pictures and the
// PDF break lines alike.
constexpr double kDpiMedida = 1200;
// Pixels per millimetre of the measuring device, about 47.24; measured pixels are divided by it to
// get millimetres.
constexpr double kPxMmMedida = kDpiMedida / 25.4;

// A one-pixel image that is never painted on: only its resolution, 47244 dots per metre, matters
// to the font metrics. It is built on first use and then kept.
const QImage& DispositivoMedida() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(int(kDpiMedida / 0.0254 + 0.5));
        i.setDotsPerMeterY(int(kDpiMedida / 0.0254 + 0.5));
        return i;
    }();
    return img;
}

QRectF Escalar(const QRectF& r, double k) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); }

}  // namespace

// Hinting would round letter widths to the pixel grid of each device, and the same line could then
// break at different words on screen and on paper.
QFont FonteQt(const TFonte& f) {
    QFont q(f.familia);
    q.setPointSizeF(f.tamanho);
    q.setBold(f.negrito);
    q.setItalic(f.italico);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    // No ligatures: the PDF's text must read back letter by letter ("fi", not "ﬁ").
    q.setStyleStrategy(QFont::PreferNoShaping);
    return q;
}

// Empty text still takes the height of one line. The width is held to at least one pixel, and the
// rectangle is tall enough that only the width limits the wrapping.
double AlturaTexto(const TFonte& f, const QString& texto, double larguraMm, int alinhamento) {
    const QFontMetricsF fm(FonteQt(f), &DispositivoMedida());
    if (texto.isEmpty()) return fm.height() / kPxMmMedida;
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, larguraMm * kPxMmMedida), 1e9),
                                     alinhamento | Qt::TextWordWrap, texto);
    return r.height() / kPxMmMedida;
}

double LarguraTexto(const TFonte& f, const QString& texto) {
    return QFontMetricsF(FonteQt(f), &DispositivoMedida()).horizontalAdvance(texto) / kPxMmMedida;
}

// Returns the index of an equal font or appends a new one. Entries are never moved here, so
// indexes already stored in items stay valid.
int TDocumento::Fonte(const TFonte& f) {
    for (size_t i = 0; i < fontes.size(); ++i)
        if (fontes[i] == f) return int(i);
    fontes.push_back(f);
    return int(fontes.size() - 1);
}

// Only for text items, since recurso points into other lists for pictures and bars. A negative
// recurso means the text holds no page count.
QString TDocumento::Texto(const TItem& item) const {
    if (item.recurso < 0) return item.texto;
    QString t = item.texto;
    // A run with its own count prints that one; zero or no entry means all the pages of the
    // document.
    const int deste = size_t(item.recurso) < totalDe.size() ? totalDe[size_t(item.recurso)] : 0;
    const QString total = QString::number(deste > 0 ? size_t(deste) : paginas.size());
    const auto& pos = totais[size_t(item.recurso)];
    // Inserts from the last position back, so the earlier ones, stored in ascending order, stay
    // true. With "x/y/", positions 2 and 4 and a total of 12, the result is "x/12y/12"; going
    // forwards, the second insert would land right after the first.
    for (auto it = pos.rbegin(); it != pos.rend(); ++it) t.insert(*it, total);
    return t;
}

void TDocumento::Desenhar(int pagina, QPainter& p, double k) const {
    if (pagina < 0 || size_t(pagina) >= paginas.size()) return;
    const TPagina& pg = paginas[size_t(pagina)];
    // Point sizes follow the device's own resolution; the scale asked may differ (zoom).
    const double dpiY = p.device() ? p.device()->logicalDpiY() : 72;
    // At 300 dots per inch asked (k = 11.81) on a device reporting 96, the factor is 3.125: 9 pt
    // becomes 28.125 pt, which that device draws 37.5 pixels high, the size of 9 pt at 300.
    const double fatorFonte = k * 25.4 / dpiY;
    std::vector<QFont> fontesQt;
    fontesQt.reserve(fontes.size());
    for (const TFonte& f : fontes) {
        TFonte g = f;
        g.tamanho = f.tamanho * fatorFonte;
        fontesQt.push_back(FonteQt(g));
    }
    int fonteAtual = -1;
    // The pen as the last text left it; any other item sets its own.
    bool penDeTexto = false;
    QRgb corAtual = 0;
    p.save();
    for (const TItem& it : pg.itens) {
        if (it.tipo != TItem::Texto) penDeTexto = false;
        const QRectF r = Escalar(it.r, k);
        switch (it.tipo) {
        case TItem::Texto: {
            if (qAlpha(it.fundo)) p.fillRect(r, QColor::fromRgba(it.fundo));
            if (it.borda) {
                p.setPen(QPen(Qt::black, std::max(1.0, it.espessura * k)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            if (it.texto.isEmpty() && it.recurso < 0) break;  // blank cell: nothing to lay out
            if (it.fonte != fonteAtual) {
                p.setFont(fontesQt[size_t(it.fonte)]);
                fonteAtual = it.fonte;
            }
            // A border leaves its black pen behind, so a bordered text sets its colour again even
            // when it equals the last one.
            if (!penDeTexto || it.cor != corAtual || it.borda) {
                p.setPen(QColor::fromRgba(it.cor));
                corAtual = it.cor;
                penDeTexto = true;
            }
            p.drawText(r, int(it.alinhamento) | Qt::TextWordWrap, Texto(it));
            break;
        }
        case TItem::Linha:
            // Lines never get thinner than one device unit: 0.2 mm at 4 pixels per mm would be 0.8
            // and is drawn as 1.
            p.setPen(QPen(QColor::fromRgba(it.cor), std::max(1.0, it.espessura * k)));
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case TItem::Retangulo:
            if (qAlpha(it.fundo)) p.fillRect(r, QColor::fromRgba(it.fundo));
            if (it.borda) {
                p.setPen(QPen(QColor::fromRgba(it.cor), std::max(1.0, it.espessura * k)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            break;
        case TItem::Imagem: {
            const QImage& img = imagens[size_t(it.recurso)];
            // Codes and logos keep their hard edges.
            p.setRenderHint(QPainter::SmoothPixmapTransform, !it.nitido);
            // Pictures keep their proportions, centred in their frame.
            QSizeF s = img.size();
            // A 200 x 100 picture in a 30 x 30 frame becomes 30 x 15, with 7.5 left above and
            // below.
            s.scale(r.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2, s.width(),
                               s.height()),
                        img);
            break;
        }
        case TItem::Barras: {
            const auto& m = barras[size_t(it.recurso)];
            if (m.empty()) break;
            // The code fills the whole frame: 95 modules in 38 mm are 0.4 mm each. The empty check
            // above also keeps this division from a zero count.
            const double w = r.width() / double(m.size());
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(it.cor));
            QPainterPath caminho;
            for (size_t i = 0; i < m.size();) {
                if (!m[i]) {
                    ++i;
                    continue;
                }
                // Neighbouring dark modules become one rectangle, so no light seam can show inside
                // a wide bar when module edges fall between pixels.
                size_t j = i;
                while (j < m.size() && m[j]) ++j;
                caminho.addRect(QRectF(r.x() + w * double(i), r.y(), w * double(j - i), r.height()));
                i = j;
            }
            p.drawPath(caminho);
            break;
        }
        case TItem::Fatia:
            p.setPen(QPen(Qt::white, std::max(1.0, 0.2 * k)));
            p.setBrush(QColor::fromRgba(it.fundo));
            // drawPie counts in sixteenths of a degree, so a quarter circle is 1440; positive
            // angles run counter-clockwise from three o'clock.
            p.drawPie(r, int(it.inicio * 16), int(it.arco * 16));
            break;
        }
    }
    p.restore();
}

}  // namespace zunfo::Relatorio
