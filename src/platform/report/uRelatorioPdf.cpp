// The PDF of a prepared report written by the engine itself: QPainter lays the texts out as on
// every other output (a paint device of the PDF's resolution), and a small paint engine writes
// the page operators, the TrueType fonts cut down to the glyphs used and their Unicode maps.
// QPdfWriter spends most of a long report's time on its own stream writes and compression.
#include "platform/report/uRelatorioDocumento.h"

#include <QBuffer>
#include <QPageSize>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace zunfo::Relatorio {

namespace {

// Device pixels per inch for the whole layout. The value must divide 72 into something that
// survives the two decimals Num writes: 72 / 1200 is exactly 0.06, while 1000 would give 0.072, be
// written as 0.07 and shrink the page.
constexpr double kDpi = 1200;

// ---- numbers and bytes ----

void Num(QByteArray& b, double v) {
    // Tiny values become a plain zero, otherwise -0.001 would come out as "-0".
    if (std::abs(v) < 0.005) v = 0;
    char buf[32];
    // to_chars ignores the locale, so the separator is a point as PDF requires, and fixed notation
    // avoids exponents, which PDF numbers do not allow.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    // Trailing zeros go first and then a bare point: 1.50 becomes "1.5" and 100.00 becomes "100".
    // The point stops the loop, so the zeros of the integer part stay. The blank appended at the
    // end separates operands, so callers add none.
    char* fim = r.ptr;
    while (fim > buf && fim[-1] == '0') --fim;
    if (fim > buf && fim[-1] == '.') --fim;
    b.append(buf, fim - buf);
    b.append(' ');
}

// Unlike Num, adds no blank after the number; callers write the separator themselves.
void Int(QByteArray& b, qint64 v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    b.append(buf, r.ptr - buf);
}

// Writes only the low 16 bits, always as four digits: 65 gives 0041. Characters above FFFF have to
// be split into surrogates by the caller.
void Hex4(QByteArray& b, unsigned v) {
    static const char d[] = "0123456789ABCDEF";
    const char c[4] = {d[(v >> 12) & 15], d[(v >> 8) & 15], d[(v >> 4) & 15], d[v & 15]};
    b.append(c, 4);
}

QByteArray Comprimir(const QByteArray& dados, int nivel) {
    // qCompress puts the length in front of the zlib stream that Flate decodes.
    QByteArray z = qCompress(dados, nivel);
    return z.mid(4);
}

// Not inlined: the compiler cannot see the size check against a table that may be empty.
[[gnu::noinline]] quint16 U16(const QByteArray& t, qsizetype pos) {
    // Reads outside the table give 0 instead of failing, so the table walkers below can run over
    // truncated data. U32 inherits this for each of its halves.
    if (pos < 0 || pos + 2 > t.size()) return 0;
    const auto* d = reinterpret_cast<const uchar*>(t.constData()) + pos;
    return quint16((d[0] << 8) | d[1]);
}
qint16 S16(const QByteArray& t, qsizetype pos) { return qint16(U16(t, pos)); }
quint32 U32(const QByteArray& t, qsizetype pos) { return (quint32(U16(t, pos)) << 16) | U16(t, pos + 2); }
// Unlike the readers this one has no range check: the caller guarantees that pos + 2 fits. Writing
// through data() detaches the array, so a copy can be patched without changing the original.
void PorU16(QByteArray& t, qsizetype pos, quint16 v) { qToBigEndian<quint16>(v, t.data() + pos); }
void AddU16(QByteArray& t, quint16 v) {
    char c[2];
    qToBigEndian<quint16>(v, c);
    t.append(c, 2);
}
void AddU32(QByteArray& t, quint32 v) {
    char c[4];
    qToBigEndian<quint32>(v, c);
    t.append(c, 4);
}

// ---- a TrueType font cut down to the glyphs used (same glyph numbers, the others empty) ----

struct TFontePdf {
    // The first three fields are the key Fonte searches by, as requested and not as resolved by
    // Qt. The size is not part of it, because the tables and advances are in font units and serve
    // every size.
    QString familia;
    int peso = 0;
    bool italico = false;
    QRawFont bruta;
    QByteArray head, hhea, maxp, hmtx, loca, glyf, cvt, fpgm, prep;
    // unidades is the number of font units to the em, metricas the number of full entries in hmtx,
    // and glifos the number of glyphs, which is also the length of avancos and unicode.
    int unidades = 2048, metricas = 0, glifos = 0;
    bool locaLonga = false;
    std::vector<quint16> avancos;      // per glyph, font units
    std::vector<char32_t> unicode;     // per glyph: the first character it drew (0: unused)
    QByteArray nome;                   // PostScript-like name without blanks

    // Loads the raw tables and checks their sizes once, so that later reads at fixed offsets stay
    // inside them. On false the object may be half filled; Fonte then clears bruta to mark it
    // unusable.
    bool Carregar(const QFont& f) {
        bruta = QRawFont::fromFont(f);
        if (!bruta.isValid()) return false;
        // A style the face lacks is drawn by QPdfWriter with a synthetic stroke; not here.
        if (f.bold() != (bruta.weight() >= QFont::DemiBold)) return false;
        if (f.italic() != (bruta.style() != QFont::StyleNormal)) return false;
        head = bruta.fontTable("head");
        hhea = bruta.fontTable("hhea");
        maxp = bruta.fontTable("maxp");
        hmtx = bruta.fontTable("hmtx");
        loca = bruta.fontTable("loca");
        glyf = bruta.fontTable("glyf");
        cvt = bruta.fontTable("cvt ");
        fpgm = bruta.fontTable("fpgm");
        prep = bruta.fontTable("prep");
        if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || hmtx.isEmpty() || loca.isEmpty() || glyf.isEmpty())
            return false;  // no TrueType outlines (a CFF font): QPdfWriter's turn
        unidades = U16(head, 18);
        locaLonga = S16(head, 50) == 1;
        glifos = U16(maxp, 4);
        metricas = U16(hhea, 34);
        if (unidades == 0 || glifos == 0 || metricas == 0 || metricas > glifos) return false;
        // loca has one entry more than there are glyphs, because the end of a glyph is the start
        // of the next. Each hmtx entry counted by metricas takes 4 bytes, the advance first.
        if (loca.size() < (glifos + 1) * (locaLonga ? 4 : 2) || hmtx.size() < metricas * 4) return false;
        avancos.resize(size_t(glifos));
        // Glyphs past the last full metric repeat its advance. With metricas 3 and glifos 5,
        // glyphs 2, 3 and 4 all read offset 8.
        for (int g = 0; g < glifos; ++g) avancos[size_t(g)] = U16(hmtx, 4 * std::min(g, metricas - 1));
        unicode.assign(size_t(glifos), 0);
        // Only ASCII letters and digits are kept, so the name can go into the PDF without escapes.
        // Family "DejaVu Sans" with style "Bold" gives DejaVuSans-Bold.
        for (const QChar c : bruta.familyName())
            if (c.isLetterOrNumber() && c.unicode() < 128) nome.append(char(c.unicode()));
        const QString estilo = bruta.styleName();
        QByteArray e;
        for (const QChar c : estilo)
            if (c.isLetterOrNumber() && c.unicode() < 128) e.append(char(c.unicode()));
        if (!e.isEmpty() && e != "Book" && e != "Regular") nome += '-' + e;
        if (nome.isEmpty()) nome = "Fonte";
        return true;
    }

    // Offset of a glyph inside glyf. The short form stores half the offset, so an entry of 150
    // means byte 300. It is also called with g equal to glifos, to get the end of the last glyph.
    qsizetype Inicio(int g) const { return locaLonga ? qsizetype(U32(loca, 4 * g)) : qsizetype(U16(loca, 2 * g)) * 2; }

    // The font file: every glyph used and the parts of composite ones; others left empty.
    QByteArray Subconjunto() const {
        // Marks what has to stay by walking a stack that starts with glyph 0, which is kept even
        // if no text drew it, and the glyphs whose unicode entry was set by drawTextItem.
        std::vector<bool> usa(size_t(glifos), false);
        std::vector<int> pilha{0};
        for (int g = 1; g < glifos; ++g)
            if (unicode[size_t(g)]) pilha.push_back(g);
        while (!pilha.empty()) {
            const int g = pilha.back();
            pilha.pop_back();
            // A part shared by several composites can be stacked more than once; this check
            // handles it once and also ends the walk if composites refer to each other.
            if (usa[size_t(g)]) continue;
            usa[size_t(g)] = true;
            const qsizetype a = Inicio(g), b = Inicio(g + 1);
            // A glyph starts with a 10-byte header whose first number is the contour count.
            // Negative means composite; shorter data is an empty glyph such as the blank.
            if (b - a < 10 || S16(glyf, a) >= 0) continue;
            // A composite glyph: its parts too.
            qsizetype p = a + 10;
            for (;;) {
                const quint16 flags = U16(glyf, p), parte = U16(glyf, p + 2);
                if (parte < glifos && !usa[parte]) pilha.push_back(parte);
                // The record's length depends on its flags: 4 bytes for flags and glyph number,
                // then offsets of two words (0x0001) or two bytes, then a scale of 2, 4 or 8 bytes
                // if present. With flags 0x0021 the next record is 8 bytes further on.
                p += 4 + ((flags & 0x0001) ? 4 : 2);
                if (flags & 0x0008) p += 2;
                else if (flags & 0x0040) p += 4;
                else if (flags & 0x0080) p += 8;
                // 0x0020 announces another part. The comparison with b also stops the loop when
                // the data ends without a last record.
                if (!(flags & 0x0020) || p >= b) break;
            }
        }
        QByteArray novoGlyf, novaLoca;
        novaLoca.reserve((glifos + 1) * 4);
        for (int g = 0; g < glifos; ++g) {
            // The offset is noted before the glyph is added, so an unused one gets the same start
            // as its successor and thus no length. If glyph 0 has 30 bytes, padded to 32, glyph 1
            // is unused and glyph 2 is used, the offsets are 0, 32, 32.
            AddU32(novaLoca, quint32(novoGlyf.size()));
            if (!usa[size_t(g)]) continue;
            const qsizetype a = Inicio(g), b = std::min(Inicio(g + 1), glyf.size());
            if (b > a) novoGlyf.append(glyf.constData() + a, b - a);
            while (novoGlyf.size() % 4) novoGlyf.append('\0');
        }
        AddU32(novaLoca, quint32(novoGlyf.size()));
        QByteArray novoHead = head;
        // novaLoca is always written with 4-byte offsets, whatever the source font used, so head
        // has to announce that format or readers would take the offsets wrongly.
        PorU16(novoHead, 50, 1);                  // long offsets
        qToBigEndian<quint32>(0, novoHead.data() + 8);  // checkSumAdjustment
        // The directory must be sorted by tag, and this list already is. Tables the font lacks,
        // such as cvt or fpgm, are then removed without disturbing the order.
        std::vector<std::pair<QByteArray, QByteArray>> tabelas = {
            {"cvt ", cvt}, {"fpgm", fpgm}, {"glyf", novoGlyf}, {"head", novoHead}, {"hhea", hhea},
            {"hmtx", hmtx}, {"loca", novaLoca}, {"maxp", maxp}, {"prep", prep}};
        tabelas.erase(std::remove_if(tabelas.begin(), tabelas.end(), [](const auto& t) { return t.second.isEmpty(); }),
                      tabelas.end());
        const quint16 n = quint16(tabelas.size());
        // The header wants the largest power of two not above the table count. For 9 tables that
        // is 8 with log2 3, so the three fields become 128, 3 and 16.
        quint16 potencia = 1, log2 = 0;
        while (potencia * 2 <= n) {
            potencia *= 2;
            ++log2;
        }
        QByteArray f;
        AddU32(f, 0x00010000);
        AddU16(f, n);
        AddU16(f, quint16(potencia * 16));
        AddU16(f, log2);
        AddU16(f, quint16(n * 16 - potencia * 16));
        // Table data starts after the 12-byte header and one 16-byte record per table: at 156 for
        // 9 tables.
        quint32 pos = 12 + 16 * n;
        QByteArray corpo;
        for (const auto& [tag, dados] : tabelas) {
            QByteArray d = dados;
            while (d.size() % 4) d.append('\0');
            // The checksum is the sum of the big-endian 32-bit words, wrapping on overflow, which
            // is why the data is padded first. The record keeps the unpadded length, while pos
            // advances by the padded one.
            quint32 soma = 0;
            for (qsizetype i = 0; i < d.size(); i += 4) soma += U32(d, i);
            f.append(tag);
            AddU32(f, soma);
            AddU32(f, pos);
            AddU32(f, quint32(dados.size()));
            corpo += d;
            pos += quint32(d.size());
        }
        return f + corpo;
    }
};

// ---- the paint device and its engine ----

class TMotorPdf : public QPaintEngine {
public:
    // With every feature claimed, QPainter hands the primitives over instead of emulating them.
    // The engine writes coordinates as received and leaves the change to points to the matrix at
    // the head of the page.
    TMotorPdf() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // These three pointers are borrowed from EscreverPdfDireto and must be set before anything is
    // drawn. fontes is shared by all the pages, the other two belong to the current one.
    std::vector<TFontePdf>* fontes = nullptr;
    QByteArray* saida = nullptr;  // the page's operators
    std::set<int>* fontesDaPagina = nullptr;
    // Set when something cannot be expressed here and never cleared by the engine. Drawing has no
    // return value, so the caller reads it after the page and gives up the whole document.
    bool falhou = false;

    // Forgets the cached graphics state, since a new content stream starts from the PDF defaults.
    // The impossible -1 values force the first font, width and style to be written.
    bool begin(QPaintDevice*) override {
        corFill = corStroke = 0;  // no colour drawn has alpha 0: the first use sets them
        fonteAtual = -1;
        tamanhoAtual = -1;
        larguraAtual = -1;
        estiloAtual = -1;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only pen and brush are copied here; the clip is asked of the painter when an operator is
    // written, in comRecorte.
    void updateState(const QPaintEngineState& s) override {
        const DirtyFlags d = s.state();
        if (d & DirtyPen) pen = s.pen();
        if (d & DirtyBrush) brush = s.brush();
    }

    void drawRects(const QRectF* r, int n) override {
        for (int i = 0; i < n; ++i) {
            // The path serves desenhaCaminho only for its fill rule; the outline itself is the
            // shorter "re" operator.
            QPainterPath p;
            p.addRect(r[i]);
            desenhaCaminho(p, [&] {
                Num(*saida, r[i].x());
                Num(*saida, r[i].y());
                Num(*saida, r[i].width());
                Num(*saida, r[i].height());
                saida->append("re ");
            });
        }
    }
    void drawRects(const QRect* r, int n) override {
        for (int i = 0; i < n; ++i) {
            const QRectF f(r[i]);
            drawRects(&f, 1);
        }
    }
    void drawLines(const QLineF* l, int n) override {
        // The pen state is written before comRecorte opens its q, so it survives the closing Q and
        // the next line need not repeat it.
        if (!caneta()) return;
        comRecorte([&] {
            for (int i = 0; i < n; ++i) {
                Num(*saida, l[i].x1());
                Num(*saida, l[i].y1());
                saida->append("m ");
                Num(*saida, l[i].x2());
                Num(*saida, l[i].y2());
                saida->append("l S\n");
            }
        });
    }
    void drawLines(const QLine* l, int n) override {
        for (int i = 0; i < n; ++i) {
            const QLineF f(l[i]);
            drawLines(&f, 1);
        }
    }
    void drawPath(const QPainterPath& p) override {
        desenhaCaminho(p, [&] { caminho(p); });
    }
    void drawPolygon(const QPointF* pts, int n, PolygonDrawMode modo) override {
        QPainterPath p;
        p.setFillRule(modo == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        p.moveTo(pts[0]);
        for (int i = 1; i < n; ++i) p.lineTo(pts[i]);
        if (modo != PolylineMode) p.closeSubpath();
        // An open polyline must not be filled, so the brush is hidden during the call and put back
        // afterwards, because updateState brings it again only when it changes.
        const QBrush guardado = brush;
        if (modo == PolylineMode) brush = Qt::NoBrush;
        drawPath(p);
        brush = guardado;
    }
    void drawPolygon(const QPoint* pts, int n, PolygonDrawMode modo) override {
        QPolygonF f;
        for (int i = 0; i < n; ++i) f << QPointF(pts[i]);
        drawPolygon(f.constData(), n, modo);
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { falhou = true; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { falhou = true; }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { falhou = true; }

    // Writes the text as glyph numbers of the embedded font. Everything that could make the result
    // differ from Qt's own layout is checked before the first operator is written, and sets
    // falhou.
    void drawTextItem(const QPointF& p, const QTextItem& ti) override {
        if (falhou) return;
        const QString texto = ti.text();
        if (texto.isEmpty()) return;
        // Text takes the pen's colour, as in QPainter, but is written with the fill operator
        // because glyphs are filled outlines.
        const QColor cor = pen.color();
        if (pen.style() == Qt::NoPen) return;
        if (cor.alpha() != 255 || pen.brush().style() != Qt::SolidPattern) {
            falhou = true;
            return;
        }
        const QFont f = ti.font();
        const int fonte = Fonte(f);
        if (fonte < 0) {
            falhou = true;
            return;
        }
        // Taken only after Fonte has returned: that call may grow the vector and would leave an
        // earlier reference dangling.
        TFontePdf& fp = (*fontes)[size_t(fonte)];
        QString limpo;
        limpo.reserve(texto.size());
        for (const QChar c : texto)
            if (c != QChar::LineSeparator && c != QChar::ParagraphSeparator && c != u'\n' && c != u'\r') limpo.append(c);
        if (limpo.isEmpty()) return;
        const QList<quint32> g = fp.bruta.glyphIndexesForString(limpo);
        // The size in device pixels: 12 points are 12 * 1200 / 72 = 200. A font defined in pixels
        // has no point size and is used as it is.
        const double px = f.pointSizeF() > 0 ? f.pointSizeF() * kDpi / 72 : double(f.pixelSize());
        // The characters each glyph stands for, in order (a pair of surrogates is one glyph).
        QList<char32_t> cars;
        for (qsizetype i = 0; i < limpo.size(); ++i) {
            char32_t u = limpo[i].unicode();
            if (limpo[i].isHighSurrogate() && i + 1 < limpo.size() && limpo[i + 1].isLowSurrogate()) {
                u = QChar::surrogateToUcs4(limpo[i], limpo[i + 1]);
                ++i;
            }
            cars << u;
        }
        // The code below pairs glyph i with character i, so a different count would give wrong
        // Unicode entries and misplace the spaces.
        if (cars.size() != g.size()) {
            falhou = true;
            return;
        }
        double largura = 0;
        int espacos = 0;
        for (qsizetype i = 0; i < g.size(); ++i) {
            const quint32 gi = g[i];
            const QChar::Category cat = QChar::category(cars[i]);
            // A character of a fallback font, or one Qt lays out unseen (tab, soft hyphen,
            // zero-width marks): QPdfWriter's turn.
            if (gi == 0 || gi >= quint32(fp.glifos) || cat == QChar::Other_Control || cat == QChar::Other_Format) {
                falhou = true;
                return;
            }
            // The first character wins if several share a glyph. The entry doubles as the mark of
            // a used glyph, read by Subconjunto, CMapUnicode and the width array.
            if (!fp.unicode[gi]) fp.unicode[gi] = cars[i];
            largura += fp.avancos[gi];
            if (cars[i] == u' ') ++espacos;
        }
        // From font units to device pixels: 10240 units at size 200 with 2048 units to the em give
        // 1000.
        largura = largura * px / fp.unidades;
        // Justified lines widen their spaces; the rest is the fonts' own advances.
        double extra = 0;
        // Differences up to one per cent of the size are taken as rounding. If Qt laid the text
        // out 1060 wide, its own advances give 1000 and it has 3 spaces, each space grows by 20.
        if (espacos > 0 && ti.width() - largura > 0.01 * px) extra = (ti.width() - largura) / espacos;
        comRecorte([&] {
            cor3(cor.rgb(), true);
            // Tf is written outside BT and ET because font and size belong to the graphics state
            // and stay valid for the following texts, which makes the cache possible.
            if (fonte != fonteAtual || px != tamanhoAtual) {
                saida->append("/F");
                Int(*saida, fonte);
                saida->append(' ');
                Num(*saida, px);
                saida->append("Tf ");
                fonteAtual = fonte;
                tamanhoAtual = px;
            }
            // The page matrix turns the y axis over; the -1 turns it back for the glyphs, which
            // would otherwise stand upside down. The point given is the start of the baseline.
            saida->append("BT 1 0 0 -1 ");
            Num(*saida, p.x());
            Num(*saida, p.y());
            saida->append("Tm ");
            if (extra == 0) {
                saida->append('<');
                for (quint32 gi : g) Hex4(*saida, gi);
                saida->append(">Tj ET\n");
            } else {
                // TJ subtracts its numbers, in thousandths of the font size, so widening needs a
                // negative one: 20 extra pixels at size 200 give -100.
                const double ajuste = -extra * 1000 / px;
                saida->append("[<");
                for (qsizetype i = 0; i < g.size(); ++i) {
                    Hex4(*saida, g[i]);
                    // The space glyph is still written and the adjustment follows it. After the
                    // last glyph there is nothing left to move.
                    if (cars[i] == u' ' && i + 1 < g.size()) {
                        saida->append('>');
                        Num(*saida, ajuste);
                        saida->append('<');
                    }
                }
                saida->append(">]TJ ET\n");
            }
        });
        fontesDaPagina->insert(fonte);
    }

    // Gives the index of the font, loading it at first use, or -1. The index becomes the resource
    // name /F and fixes the object numbers, so entries are only ever appended.
    int Fonte(const QFont& f) {
        const QString familia = f.family();
        const int peso = f.weight();
        const bool italico = f.italic();
        for (size_t i = 0; i < fontes->size(); ++i) {
            const TFontePdf& x = (*fontes)[i];
            // Fonts that failed stay in the list with an invalid bruta, so the same request is
            // answered with -1 without loading the tables again.
            if (x.peso == peso && x.italico == italico && x.familia == familia) return x.bruta.isValid() ? int(i) : -1;
        }
        TFontePdf n;
        n.familia = familia;
        n.peso = peso;
        n.italico = italico;
        const bool ok = n.Carregar(f);
        if (!ok) n.bruta = QRawFont();
        fontes->push_back(std::move(n));
        return ok ? int(fontes->size() - 1) : -1;
    }

private:
    QPen pen;
    QBrush brush;
    // The last values written to the stream. They must match what a PDF reader holds at that
    // point, so whoever writes q and Q has to save and restore them.
    QRgb corFill = 0, corStroke = 0;
    int fonteAtual = -1;
    double tamanhoAtual = -1, larguraAtual = -1;
    int estiloAtual = -1;

    void cor3(QRgb c, bool preencher) {
        QRgb& atual = preencher ? corFill : corStroke;
        if (atual == c) return;
        atual = c;
        // PDF components run from 0 to 1, so 255 becomes 1 and 128 becomes 0.5 after rounding to
        // two decimals.
        Num(*saida, qRed(c) / 255.0);
        Num(*saida, qGreen(c) / 255.0);
        Num(*saida, qBlue(c) / 255.0);
        saida->append(preencher ? "rg " : "RG ");
    }

    // Whether the pen strokes, its state set; a pen this writer cannot draw fails the document.
    bool caneta() {
        if (pen.style() == Qt::NoPen) return false;
        if (pen.style() != Qt::SolidLine || pen.color().alpha() != 255 || pen.brush().style() != Qt::SolidPattern) {
            falhou = true;
            return false;
        }
        cor3(pen.color().rgb(), false);
        // Widths in device pixels, never thinner than one, as the other outputs draw them.
        const double w = std::max(pen.widthF(), 1.0);
        // The cap and join values of Qt use different bits, so one number identifies the pair.
        const int estilo = int(pen.capStyle()) | int(pen.joinStyle());
        if (w != larguraAtual || estilo != estiloAtual) {
            Num(*saida, w);
            saida->append("w ");
            saida->append(pen.capStyle() == Qt::FlatCap ? "0 J " : pen.capStyle() == Qt::RoundCap ? "1 J " : "2 J ");
            saida->append(pen.joinStyle() == Qt::RoundJoin ? "1 j\n" : pen.joinStyle() == Qt::MiterJoin ? "0 j\n"
                                                                                                        : "2 j\n");
            larguraAtual = w;
            estiloAtual = estilo;
        }
        return true;
    }
    bool pincel() {
        if (brush.style() == Qt::NoBrush) return false;
        if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255) {
            falhou = true;
            return false;
        }
        cor3(brush.color().rgb(), true);
        return true;
    }

    template <class F>
    void desenhaCaminho(const QPainterPath& p, F contorno) {
        if (falhou) return;
        // Both are called even if the first returns false: each writes the state its part needs,
        // and either may set falhou.
        const bool preenche = pincel(), traca = caneta();
        if (falhou || (!preenche && !traca)) return;
        comRecorte([&] {
            contorno();
            const bool par = p.fillRule() == Qt::OddEvenFill;
            // The star selects the even-odd rule; B fills and strokes, f only fills and S only
            // strokes. Painting also ends the path, so exactly one operator must follow the
            // outline.
            saida->append(preenche && traca ? (par ? "B*\n" : "B\n") : preenche ? (par ? "f*\n" : "f\n") : "S\n");
        });
    }

    void caminho(const QPainterPath& p) {
        for (int i = 0; i < p.elementCount(); ++i) {
            const QPainterPath::Element e = p.elementAt(i);
            Num(*saida, e.x);
            Num(*saida, e.y);
            if (e.isMoveTo()) saida->append("m ");
            else if (e.isLineTo()) saida->append("l ");
            else if (e.isCurveTo() && i + 2 < p.elementCount()) {
                // Qt stores a cubic curve as three elements: the first control point, the second
                // and the end. They become the six operands of one "c", and the index skips the
                // two already taken.
                const QPainterPath::Element c2 = p.elementAt(i + 1), fim = p.elementAt(i + 2);
                Num(*saida, c2.x);
                Num(*saida, c2.y);
                Num(*saida, fim.x);
                Num(*saida, fim.y);
                saida->append("c ");
                i += 2;
            }
        }
    }

    // Operators under the painter's clip (QPainter clips a text that overflows its frame).
    template <class F>
    void comRecorte(F desenho) {
        QPainter* pt = painter();
        // Without a clip the operators go straight to the page and the changed state stays cached.
        if (!pt || !pt->hasClipping()) {
            desenho();
            return;
        }
        // The clip is written as its bounding rectangle. "W n" makes it the clipping area without
        // painting it.
        const QRectF r = pt->clipBoundingRect();
        const QRgb f = corFill, s = corStroke;
        const int fo = fonteAtual;
        const double t = tamanhoAtual, w = larguraAtual;
        const int e = estiloAtual;
        saida->append("q ");
        Num(*saida, r.x());
        Num(*saida, r.y());
        Num(*saida, r.width());
        Num(*saida, r.height());
        saida->append("re W n\n");
        desenho();
        saida->append("Q\n");
        // Q takes the reader back to the state before q, and the cache must follow. If the text
        // inside set red, the next red text outside has to write its colour again instead of
        // finding it cached.
        corFill = f;
        corStroke = s;
        fonteAtual = fo;
        tamanhoAtual = t;
        larguraAtual = w;
        estiloAtual = e;
    }
};

class TDispositivoPdf : public QPaintDevice {
public:
    TMotorPdf motor;
    QSizeF mm;
    // QPainter needs an engine it can change, but this method is const. The engine is a member, so
    // it lives as long as the device.
    QPaintEngine* paintEngine() const override { return const_cast<TMotorPdf*>(&motor); }

protected:
    // Qt sizes fonts and layouts from these figures. An A4 page of 210 mm is 210 * 1200 / 25.4 =
    // 9921 pixels wide. mm must be set before the painter begins.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return int(std::lround(mm.width() * kDpi / 25.4));
        case PdmHeight: return int(std::lround(mm.height() * kDpi / 25.4));
        case PdmWidthMM: return int(std::lround(mm.width()));
        case PdmHeightMM: return int(std::lround(mm.height()));
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return int(kDpi);
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }
};

QByteArray CMapUnicode(const TFontePdf& f) {
    QByteArray c = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\n"
                   "endcodespacerange\n";
    std::vector<int> usados;
    for (int g = 0; g < f.glifos; ++g)
        if (f.unicode[size_t(g)]) usados.push_back(g);
    // A bfchar block may hold at most 100 entries, so 250 glyphs are written as blocks of 100, 100
    // and 50.
    for (size_t i = 0; i < usados.size(); i += 100) {
        const size_t n = std::min<size_t>(100, usados.size() - i);
        Int(c, qint64(n));
        c += " beginbfchar\n";
        for (size_t j = i; j < i + n; ++j) {
            c += '<';
            Hex4(c, unsigned(usados[j]));
            c += "> <";
            const char32_t u = f.unicode[size_t(usados[j])];
            // The map's targets are UTF-16, so a character above FFFF becomes a surrogate pair:
            // 1F600 is written as D83DDE00.
            if (u > 0xFFFF) {
                const QString s = QString::fromUcs4(&u, 1);
                for (const QChar ch : s) Hex4(c, ch.unicode());
            } else {
                Hex4(c, unsigned(u));
            }
            c += ">\n";
        }
        c += "endbfchar\n";
    }
    c += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return c;
}

}  // namespace

// Draws each page into its own operator stream, collecting the fonts on the way, and only then
// builds the file in memory. False means this writer cannot reproduce the document; nothing has
// reached saida yet, so the caller can use another one.
bool EscreverPdfDireto(const TDocumento& doc, const QString& titulo, const QString& criador, QIODevice& saida) {
    for (const TPagina& pg : doc.paginas)
        for (const TItem& it : pg.itens)
            if (it.tipo == TItem::Imagem) return false;  // pictures stay with QPdfWriter
    std::vector<TFontePdf> fontes;
    std::vector<QByteArray> conteudos;
    std::vector<std::set<int>> fontesPagina;
    std::vector<QSize> tamanhos;
    conteudos.reserve(doc.paginas.size());
    // Device pixels per millimetre, the scale Desenhar gets for its coordinates.
    const double k = kDpi / 25.4;
    for (size_t i = 0; i < doc.paginas.size(); ++i) {
        TDispositivoPdf dispositivo;
        dispositivo.mm = doc.paginas[i].tamanho;
        const QSize pt = QPageSize(doc.paginas[i].tamanho, QPageSize::Millimeter, QString(), QPageSize::ExactMatch)
                             .sizePoints();
        tamanhos.push_back(pt);
        QByteArray c;
        c.reserve(1 << 16);
        // Device pixels of the PDF's resolution, top down, onto the page's points.
        Num(c, 72 / kDpi);
        c += "0 0 ";
        Num(c, -72 / kDpi);
        c += "0 ";
        Num(c, pt.height());
        c += "cm\n";
        std::set<int> usadas;
        dispositivo.motor.fontes = &fontes;
        dispositivo.motor.saida = &c;
        dispositivo.motor.fontesDaPagina = &usadas;
        QPainter p;
        if (!p.begin(&dispositivo)) return false;
        p.setRenderHint(QPainter::Antialiasing, true);
        doc.Desenhar(int(i), p, k);
        p.end();
        if (dispositivo.motor.falhou) return false;
        conteudos.push_back(std::move(c));
        fontesPagina.push_back(std::move(usadas));
    }

    QByteArray pdf;
    pdf.reserve(1 << 20);
    std::vector<qint64> posicoes;
    // The four bytes above 127 in the second line tell transfer programs that the file is binary.
    pdf += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // Opens an object and notes its byte position for the cross-reference table, so it must be
    // called exactly where the object begins.
    auto objeto = [&](int n) {
        if (size_t(n) >= posicoes.size()) posicoes.resize(size_t(n) + 1, 0);
        posicoes[size_t(n)] = pdf.size();
        Int(pdf, n);
        pdf += " 0 obj\n";
    };
    auto fluxo = [&](const QByteArray& dados, const QByteArray& extra, int nivel) {
        // Compressed first, because the dictionary in front of the data needs the final length.
        // The line break before endstream is not part of it. This also closes the object, so
        // callers add no endobj.
        const QByteArray z = Comprimir(dados, nivel);
        pdf += "<< /Filter /FlateDecode /Length ";
        Int(pdf, z.size());
        pdf += extra;
        pdf += " >>\nstream\n";
        pdf += z;
        pdf += "\nendstream\nendobj\n";
    };
    // 1 catalogue, 2 page tree, 3 information; then fonts (5 objects each), then pages (2 each).
    const int primeiraFonte = 4;
    // Object numbers are computed, not handed out, so the page tree can name pages not yet
    // written. With 2 fonts the pages start at 14: page i is 14 + 2i and its content the number
    // after it.
    const int primeiraPagina = primeiraFonte + 5 * int(fontes.size());
    objeto(1);
    pdf += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    objeto(2);
    pdf += "<< /Type /Pages /Count ";
    Int(pdf, qint64(conteudos.size()));
    pdf += " /Kids [";
    for (size_t i = 0; i < conteudos.size(); ++i) {
        Int(pdf, primeiraPagina + 2 * qint64(i));
        pdf += " 0 R ";
    }
    pdf += "] >>\nendobj\n";
    objeto(3);
    pdf += "<< /Title " + CadeiaTextoPdf(titulo) + " /Creator " +
           CadeiaTextoPdf(criador.isEmpty() ? QStringLiteral("ZUNFO") : criador) + " /Producer (ZUNFO) >>\nendobj\n";
    for (size_t i = 0; i < fontes.size(); ++i) {
        const TFontePdf& f = fontes[i];
        // The five objects are, in order, the composite font, its descendant, the Unicode map, the
        // descriptor and the font file.
        const int n = primeiraFonte + 5 * int(i);
        QByteArray nome = "ZUNFO";
        // A subset's name starts with six capitals and a plus sign, for example ZUNFOA+DejaVuSans.
        // The letter returns to A after 26 fonts.
        nome += char('A' + i % 26);
        nome += '+' + (f.nome.isEmpty() ? QByteArray("Fonte") : f.nome);
        // PDF measures glyphs in thousandths of the em. With 2048 units an advance of 1229 becomes
        // 600.1.
        const double e = 1000.0 / (f.unidades ? f.unidades : 1000);
        objeto(n);
        pdf += "<< /Type /Font /Subtype /Type0 /BaseFont /" + nome + " /Encoding /Identity-H /DescendantFonts [";
        Int(pdf, n + 1);
        pdf += " 0 R] /ToUnicode ";
        Int(pdf, n + 2);
        pdf += " 0 R >>\nendobj\n";
        objeto(n + 1);
        pdf += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + nome +
               " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
        Int(pdf, n + 3);
        // Identity maps each code straight to the glyph of that number, which works because
        // Subconjunto keeps the original numbering. Only glyphs that were drawn get a width.
        pdf += " 0 R /CIDToGIDMap /Identity /W [";
        if (f.bruta.isValid())
            for (int g = 0; g < f.glifos; ++g)
                if (f.unicode[size_t(g)]) {
                    Int(pdf, g);
                    pdf += " [";
                    Num(pdf, f.avancos[size_t(g)] * e);
                    pdf += "] ";
                }
        pdf += "] >>\nendobj\n";
        objeto(n + 2);
        fluxo(f.bruta.isValid() ? CMapUnicode(f) : QByteArray(), QByteArray(), 6);
        objeto(n + 3);
        pdf += "<< /Type /FontDescriptor /FontName /" + nome + " /Flags ";
        pdf += f.italico ? "68" : "4";
        pdf += " /FontBBox [";
        if (f.bruta.isValid()) {
            // The font's bounding box, four signed numbers in head: left, bottom, right and top.
            for (int o : {36, 38, 40, 42}) Num(pdf, S16(f.head, o) * e);
        } else {
            pdf += "0 0 0 0";
        }
        pdf += "] /ItalicAngle ";
        pdf += f.italico ? "-12" : "0";
        pdf += " /Ascent ";
        Num(pdf, f.bruta.isValid() ? S16(f.hhea, 4) * e : 0);
        pdf += "/Descent ";
        Num(pdf, f.bruta.isValid() ? S16(f.hhea, 6) * e : 0);
        pdf += "/CapHeight ";
        Num(pdf, f.bruta.isValid() ? S16(f.hhea, 4) * e : 0);
        pdf += "/StemV 80 /FontFile2 ";
        Int(pdf, n + 4);
        pdf += " 0 R >>\nendobj\n";
        objeto(n + 4);
        const QByteArray arquivo = f.bruta.isValid() ? f.Subconjunto() : QByteArray();
        // Length1 is the size of the font file before compression, required beside Length for
        // TrueType data.
        QByteArray extra = " /Length1 ";
        Int(extra, arquivo.size());
        fluxo(arquivo, extra, 6);
    }
    for (size_t i = 0; i < conteudos.size(); ++i) {
        const int n = primeiraPagina + 2 * int(i);
        objeto(n);
        pdf += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        Int(pdf, tamanhos[i].width());
        pdf += ' ';
        Int(pdf, tamanhos[i].height());
        pdf += "] /Resources << /ProcSet [/PDF /Text] /Font << ";
        // Only the fonts this page uses, each once. The number after /F is the index drawTextItem
        // wrote, and the object number follows from it.
        for (int f : fontesPagina[i]) {
            pdf += "/F";
            Int(pdf, f);
            pdf += ' ';
            Int(pdf, primeiraFonte + 5 * f);
            pdf += " 0 R ";
        }
        pdf += ">> >> /Contents ";
        Int(pdf, n + 1);
        pdf += " 0 R >>\nendobj\n";
        objeto(n + 1);
        // The fastest level: a long report's pages are most of the work.
        fluxo(conteudos[i], QByteArray(), 1);
    }
    const qint64 xref = pdf.size();
    // Counts entry 0 too: with 1 font and 2 pages the objects run from 1 to 12 and total is 13.
    const int total = primeiraPagina + 2 * int(conteudos.size());
    pdf += "xref\n0 ";
    Int(pdf, total);
    pdf += "\n0000000000 65535 f \n";
    for (int n = 1; n < total; ++n) {
        // Every entry must be exactly 20 bytes, counting the blank and the line feed at its end,
        // since readers jump to them by position. The 21st byte only holds the terminator and is
        // not appended.
        char linha[21];
        std::snprintf(linha, sizeof linha, "%010lld 00000 n \n", static_cast<long long>(posicoes[size_t(n)]));
        pdf.append(linha, 20);
    }
    pdf += "trailer\n<< /Size ";
    Int(pdf, total);
    pdf += " /Root 1 0 R /Info 3 0 R >>\nstartxref\n";
    Int(pdf, xref);
    pdf += "\n%%EOF\n";
    // A short write counts as failure. Here it throws instead of returning false, because part of
    // the file may already have reached the device.
    if (saida.write(pdf) != pdf.size())
        throw ERelatorio(QStringLiteral("Não foi possível gravar o PDF: %1").arg(saida.errorString()));
    return true;
}

}  // namespace zunfo::Relatorio
