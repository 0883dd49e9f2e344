/*
 * Draws the barcodes and pictures of an ESC/POS byte stream into an image and has them read back
 * from it. Imprimir gives the bytes to Leitor, which walks them once, keeps the current position,
 * module width and height, and sets dots on Papel; barcode data first becomes a string of modules,
 * one character each, that is then widened and drawn. Leitor must consume exactly the parameters
 * of commands it ignores, since a leftover byte would be taken for a new command. Ler and
 * ComoTexto work on the finished image alone.
 */
#include "support_raster.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <QProcess>
#include <QTemporaryDir>

namespace zunfo::test::raster {
namespace {

// White border on each side, so symbols at the paper's edge keep a quiet zone; paper dot (0, 0) is
// therefore pixel (40, 40).
constexpr int kMargem = 40;

// ---- barcode symbologies, as modules ("1" bar, "0" space)

const char* const kEanL[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                             "0110001", "0101111", "0111011", "0110111", "0001011"};
// The leading digit of an EAN-13 has no bars of its own: it picks which of the next six digits use
// the L or the G pattern. A leading 4 gives LGLLGG.
const char* const kEanParidade[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                    "LGGLLG", "LGGGLG", "LGLGLG", "LGLGGL", "LGGLGL"};

// Right-hand patterns are the L ones with bars and spaces swapped: 0 is 0001101 on the left and
// 1110010 here.
QString EanR(int d) {
    QString r;
    for (QChar c : QString::fromLatin1(kEanL[d])) r += c == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    return r;
}
// G is the mirror of R, so 0 becomes 0100111.
QString EanG(int d) {
    QString r = EanR(d);
    std::reverse(r.begin(), r.end());
    return r;
}

// The weights 3 and 1 alternate and the last data digit must get 3, hence weight 1 first for 12
// digits and 3 first for 7 or 11. For 123456789012 the sum is 92 and the digit 8; the outer
// remainder turns 10 into 0.
int DigitoEan(const QString& d, bool pesoTresNoPrimeiro) {
    int s = 0;
    for (int i = 0; i < d.size(); ++i) s += d[i].digitValue() * (((i % 2 == 0) == pesoTresNoPrimeiro) ? 3 : 1);
    return (10 - s % 10) % 10;
}

// Twelve digits get their check digit here, thirteen are drawn with the one they bring, unchecked.
// Another length gives an empty string, which draws no bars.
QString Ean13(QString d) {
    if (d.size() == 12) d += QString::number(DigitoEan(d, false));
    if (d.size() != 13) return {};
    QString m = QStringLiteral("101");
    const QString paridade = QString::fromLatin1(kEanParidade[d[0].digitValue()]);
    for (int i = 1; i <= 6; ++i) m += paridade[i - 1] == QLatin1Char('L') ? QString::fromLatin1(kEanL[d[i].digitValue()]) : EanG(d[i].digitValue());
    m += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i) m += EanR(d[i].digitValue());
    return m + QStringLiteral("101");
}

QString Ean8(QString d) {
    if (d.size() == 7) d += QString::number(DigitoEan(d, true));
    if (d.size() != 8) return {};
    QString m = QStringLiteral("101");
    for (int i = 0; i < 4; ++i) m += QString::fromLatin1(kEanL[d[i].digitValue()]);
    m += QStringLiteral("01010");
    for (int i = 4; i < 8; ++i) m += EanR(d[i].digitValue());
    return m + QStringLiteral("101");
}

// Drawn as an EAN-13 with a leading 0, whose parity LLLLLL is plain UPC-A; the check digit is
// computed before the 0 shifts the positions.
QString UpcA(QString d) {
    if (d.size() == 11) d += QString::number(DigitoEan(d, true));
    return d.size() == 12 ? Ean13(QLatin1Char('0') + d) : QString();
}

// Narrow and wide elements, bar first; wide is three modules.
QString Elementos(const QString& larguras) {
    QString m;
    for (int i = 0; i < larguras.size(); ++i)
        m += QString(larguras[i] == QLatin1Char('W') ? 3 : 1, i % 2 == 0 ? QLatin1Char('1') : QLatin1Char('0'));
    return m;
}

// Digits go in pairs, the first in the bars and the second in the spaces between them, so an odd
// count cannot be drawn. For 12, WNNNW and NWNNW interleave to WNNWNNNNWW.
QString Itf(const QString& d) {
    static const char* const p[] = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW", "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};
    if (d.isEmpty() || d.size() % 2) return {};
    QString m = Elementos(QStringLiteral("NNNN"));
    for (int i = 0; i < d.size(); i += 2) {
        const QString barras = QString::fromLatin1(p[d[i].digitValue()]);
        const QString espacos = QString::fromLatin1(p[d[i + 1].digitValue()]);
        QString l;
        for (int k = 0; k < 5; ++k) l += QString(barras[k]) + espacos[k];
        m += Elementos(l);
    }
    return m + Elementos(QStringLiteral("WNN"));
}

QString Code39(const QString& d) {
    static const QString chars = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%");
    static const char* const p[] = {
        "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
        "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
        "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
        "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
        "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010010100",
        "010101000", "010100010", "010001010", "000101010"};
    QString m;
    const QString texto = QLatin1Char('*') + d + QLatin1Char('*');
    for (QChar c : texto) {
        const qsizetype i = chars.indexOf(c);
        if (i < 0) return {};
        QString l;
        for (QChar b : QString::fromLatin1(p[i])) l += b == QLatin1Char('1') ? QLatin1Char('W') : QLatin1Char('N');
        // A character begins and ends with a bar; without the narrow space the bars of neighbours
        // would merge.
        m += Elementos(l) + QLatin1Char('0');
    }
    return m;
}

// Indexed by symbol value; the digits are the widths of bars and spaces in turn. Symbols are 11
// modules wide, the stop symbol at 106 has 13.
const char* const kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

QString Code128Simbolo(int v) {
    QString m;
    const QString w = QString::fromLatin1(kCode128[v]);
    for (int i = 0; i < w.size(); ++i) m += QString(w[i].digitValue(), i % 2 == 0 ? QLatin1Char('1') : QLatin1Char('0'));
    return m;
}

// ESC/POS Code 128 data: "{A", "{B", "{C" choose the code set, "{{" is a "{".
QString Code128(const QByteArray& d, bool padraoB) {
    QList<int> valores;
    int conjunto = padraoB ? 'B' : 0;
    qsizetype i = 0;
    if (d.size() >= 2 && d[0] == '{' && (d[1] == 'A' || d[1] == 'B' || d[1] == 'C')) {
        conjunto = d[1];
        i = 2;
    }
    if (!conjunto) return {};
    valores << (conjunto == 'A' ? 103 : conjunto == 'B' ? 104 : 105);
    for (; i < d.size(); ++i) {
        const uchar c = uchar(d[i]);
        if (c == '{' && i + 1 < d.size() && d[i + 1] != '{') {
            const char s = d[++i];
            const int novo = s == 'A' ? 101 : s == 'B' ? 100 : s == 'C' ? 99 : -1;
            if (novo < 0) return {};
            // Naming the set already in force adds no symbol.
            if (!(conjunto == 'A' && novo == 101) && !(conjunto == 'B' && novo == 100) && !(conjunto == 'C' && novo == 99))
                valores << novo;
            conjunto = s;
            continue;
        }
        // A doubled brace stands for one, so the second is stepped over.
        if (c == '{') ++i;
        // In set C a byte is itself the value of a digit pair: byte 12 stands for "12". The other
        // sets shift ASCII, so the letter A is 33 in both.
        if (conjunto == 'C') valores << (c <= 99 ? c : 0);
        else if (conjunto == 'B') valores << (c >= 32 && c < 128 ? c - 32 : 0);
        else valores << (c < 32 ? c + 64 : c - 32);
    }
    int soma = valores[0];
    // Each value counts times its position, the start symbol once. For {BA that is 104 + 33 * 1 =
    // 137, so the check symbol is 34.
    for (int k = 1; k < valores.size(); ++k) soma += valores[k] * k;
    valores << soma % 103 << 106;
    QString m;
    for (int v : valores) m += Code128Simbolo(v);
    return m;
}

class Papel {
public:
    explicit Papel(int largura) : m_img(largura + 2 * kMargem, 6000, QImage::Format_RGB32) { m_img.fill(Qt::white); }

    // Takes paper coordinates. Dots beyond the sides of the image are dropped, as paper has a
    // fixed width, while the bottom grows by doubling, so a long job is not cut.
    void Ponto(int x, int y) {
        x += kMargem;
        y += kMargem;
        if (x < 0 || x >= m_img.width() || y < 0) return;
        while (y >= m_img.height()) {
            QImage maior(m_img.width(), m_img.height() * 2, QImage::Format_RGB32);
            maior.fill(Qt::white);
            for (int l = 0; l < m_img.height(); ++l) memcpy(maior.scanLine(l), m_img.constScanLine(l), size_t(m_img.bytesPerLine()));
            m_img = maior;
        }
        m_img.setPixel(x, y, qRgb(0, 0, 0));
        m_fundo = qMax(m_fundo, y);
    }
    // Cut one margin below the lowest dot; a stream that draws nothing gives 41 white rows.
    QImage Final() const { return m_img.copy(0, 0, m_img.width(), qMax(m_fundo, 0) + kMargem + 1); }

private:
    QImage m_img;
    int m_fundo = 0;
};

class Leitor {
public:
    Leitor(const QByteArray& b, int largura) : m_b(b), m_papel(largura) {}

    QImage Ler() {
        while (m_i < m_b.size()) {
            const uchar c = U();
            if (c == 0x0A) {
                // A feed after a column band moves by the band's height, so consecutive bands join
                // without a gap; otherwise by a text line of 30 dots.
                m_y += m_colunas ? m_alturaBanda : 30;
                m_x = 0;
                m_colunas = false;
            } else if (c == 0x1B) {
                Esc();
            } else if (c == 0x1D) {
                Gs();
            } else if (c == 0x1C) {
                Fs();
            } else if (c == 0x10) {
                const uchar f = U();
                Pular(f == 0x14 ? 3 : 1);
            }
        }
        return m_papel.Final();
    }

private:
    // Reading past the end gives 0 and does not move, so a command cut short still lets the loop
    // end.
    uchar U() { return m_i < m_b.size() ? uchar(m_b[m_i++]) : 0; }
    int LE16() {
        const int a = U();
        return a | (U() << 8);
    }
    void Pular(qsizetype n) { m_i = qMin(m_b.size(), m_i + n); }

    void Esc() {
        const uchar c = U();
        switch (c) {
        case '*': {
            const int m = U();
            const int n = LE16();
            // Modes 32 and 33 send three bytes per column, 24 dots from top to bottom, the high
            // bit uppermost; other modes are drawn with one byte.
            const int k = (m == 32 || m == 33) ? 3 : 1;
            for (int col = 0; col < n; ++col)
                for (int j = 0; j < k; ++j) {
                    const uchar v = U();
                    for (int bit = 0; bit < 8; ++bit)
                        if (v & (0x80 >> bit)) m_papel.Ponto(m_x + col, m_y + j * 8 + bit);
                }
            // Moves right, so a further band before the line feed goes beside this one.
            m_x += n;
            m_alturaBanda = 8 * k;
            m_colunas = true;
            break;
        }
        case 'p': Pular(3); break;
        case 'f': Pular(2); break;
        case 'W': Pular(8); break;
        case '$': Pular(2); break;
        case '(': Pular(LE16()); break;
        case '@': case '2': case 'L': case 'S': case 0x0C: case '4': case '5': case 'i': case 'm': break;
        default: Pular(1); break;
        }
    }

    void Gs() {
        const uchar c = U();
        switch (c) {
        case 'w': m_modulo = qMax(1, int(U())); break;
        case 'h': m_altura = qMax(1, int(U())); break;
        case 'k': CodigoDeBarras(); break;
        case '(': {
            const uchar f = U();
            const int n = LE16();
            const QByteArray p = m_b.mid(m_i, n);
            Pular(n);
            if (f == 'L') Grafico(p);
            break;
        }
        case '8': {
            const uchar f = U();
            const int n = LE16() | (LE16() << 16);
            const QByteArray p = m_b.mid(m_i, n);
            Pular(n);
            if (f == 'L') Grafico(p);
            break;
        }
        case 'V': {
            const uchar m = U();
            if (m >= 65) Pular(1);
            break;
        }
        case '$': case '\\': case 'P': Pular(2); break;
        default: Pular(1); break;
        }
    }

    void Fs() {
        const uchar c = U();
        if (c == 'p') Pular(2);
        else if (c == 'q') {
            const int n = U();
            for (int i = 0; i < n; ++i) {
                const int x = LE16(), y = LE16();
                // The product is widened first: two sizes of 65535 would overflow an int.
                Pular(qsizetype(x) * y * 8);
            }
        } else if (c == '(') Pular(LE16());
        else if (c == 'a') Pular(1);
    }

    // GS ( L function 112 keeps a raster picture, function 50 prints it.
    void Grafico(const QByteArray& p) {
        if (p.size() >= 2 && uchar(p[1]) == 0x70 && p.size() >= 10) {
            m_grafico = p;
        } else if (p.size() >= 2 && uchar(p[1]) == 0x32 && !m_grafico.isEmpty()) {
            const QByteArray& g = m_grafico;
            const int w = uchar(g[6]) | uchar(g[7]) << 8;
            const int h = uchar(g[8]) | uchar(g[9]) << 8;
            // Rows start on a byte boundary: 12 dots take 2 bytes, so row 1 begins at offset 12,
            // after the 10 bytes of header and row 0.
            const int porLinha = (w + 7) / 8;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const qsizetype o = 10 + qsizetype(y) * porLinha + x / 8;
                    if (o < g.size() && (uchar(g[o]) & (0x80 >> (x % 8)))) m_papel.Ponto(m_x + x, m_y + y);
                }
            m_y += h;
            // Dropped once printed, so another print command without new data draws nothing.
            m_grafico.clear();
        }
    }

    void CodigoDeBarras() {
        const int m = U();
        QByteArray d;
        // Types up to 6 end their data with a NUL, which is skipped too; higher ones announce its
        // length in a byte.
        if (m <= 6) {
            while (m_i < m_b.size() && m_b[m_i] != '\0') d += m_b[m_i++];
            Pular(1);
        } else {
            const int n = U();
            d = m_b.mid(m_i, n);
            Pular(n);
        }
        const QString t = QString::fromLatin1(d);
        QString modulos;
        switch (m) {
        case 0: case 65: modulos = UpcA(t); break;
        case 2: case 67: modulos = Ean13(t); break;
        case 3: case 68: modulos = Ean8(t); break;
        case 4: case 69: modulos = Code39(t); break;
        case 5: case 70: modulos = Itf(t); break;
        case 73: modulos = Code128(d, m_code128B); break;
        default: break;
        }
        // Ten modules are left white at the left, 30 dots at the default width of 3. The
        // horizontal position is not used.
        const int inicio = 10 * m_modulo;
        for (int i = 0; i < modulos.size(); ++i)
            if (modulos[i] == QLatin1Char('1'))
                for (int dx = 0; dx < m_modulo; ++dx)
                    for (int y = 0; y < m_altura; ++y) m_papel.Ponto(inicio + i * m_modulo + dx, m_y + y);
        m_y += m_altura + 16;
    }

    // A reference, so the bytes must outlive the reader.
    const QByteArray& m_b;
    qsizetype m_i = 0;
    Papel m_papel;
    int m_x = 0, m_y = 0;
    bool m_colunas = false;
    int m_alturaBanda = 24;
    int m_modulo = 3, m_altura = 162;
    bool m_code128B = true;  // data without a "{" prefix is code set B, as the printers take it
    QByteArray m_grafico;
};

}  // namespace

QImage Imprimir(const QByteArray& bytes, int largura) {
    Leitor l(bytes, largura);
    return l.Ler();
}

QStringList Ler(const QImage& imagem) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("pagina.png"));
    if (!imagem.save(arquivo, "PNG")) return {QStringLiteral("(não foi possível gravar a imagem)")};
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("-Sqrcode.binary"), arquivo});
    if (!p.waitForStarted(5000)) return {QStringLiteral("(zbarimg não está instalado)")};
    p.waitForFinished(30000);
    QStringList r;
    // Blank lines are dropped and the others trimmed, so spaces at the end of a symbol's data do
    // not come back.
    for (const QByteArray& l : p.readAllStandardOutput().split('\n'))
        if (!l.trimmed().isEmpty()) r << QString::fromUtf8(l.trimmed());
    return r;
}

// Coordinates are pixels of the image, margin included. Points past its right or bottom edge read
// as 0, so the rows keep width w.
QStringList ComoTexto(const QImage& imagem, int x0, int y0, int w, int h) {
    QStringList r;
    for (int y = y0; y < y0 + h; ++y) {
        QString l;
        for (int x = x0; x < x0 + w; ++x)
            l += (x < imagem.width() && y < imagem.height() && qGray(imagem.pixel(x, y)) < 128) ? QLatin1Char('1') : QLatin1Char('0');
        r << l;
    }
    return r;
}

}  // namespace zunfo::test::raster
