/*
 * Turns a printer's byte stream into lines of styled characters, a list of commands and a list of
 * errors that tests can query. Ler runs one Leitor over the buffer, and its Passo takes a byte at
 * a time, handles text and line ends itself and hands the control codes to the handler of the
 * chosen dialect. The handlers either change state that later text and barcodes pick up (style,
 * alignment, code page, barcode sizes, stored symbol data) or record a command. Bad input does not
 * throw: it leaves an entry in erros, and reading stops once five have gathered.
 */
#include "EscPosDecoder.h"

#include <QHash>

namespace zunfo::test::escpos {

// The index found in texto is used directly in estilos, which works because Caractere appends to
// both together. Only the first match counts, so a fragment that occurs twice in the line reports
// the style of its first occurrence.
Estilo Linha::EstiloEm(const QString& trecho) const {
    const qsizetype i = texto.indexOf(trecho);
    return i < 0 ? Estilo{} : estilos.at(i);
}

// Blank lines are dropped, so positions here do not match those in linhas: "A", "" and "B" give
// two entries, with "B" at 1 here but at 2 in linhas. Do not index this list with Comando::linha.
QStringList Leitura::Textos() const {
    QStringList r;
    for (const Linha& l : linhas)
        if (!l.texto.trimmed().isEmpty()) r << l.texto;
    return r;
}

// The result points into comandos, so it is valid only while this Leitura lives and the list is
// unchanged. Keep the Leitura in a variable before calling this, and check for null, which means
// no such command was read.
const Comando* Leitura::Primeiro(const QString& tipo) const {
    for (const Comando& c : comandos)
        if (c.tipo == tipo) return &c;
    return nullptr;
}

int Leitura::Contar(const QString& tipo) const {
    int n = 0;
    for (const Comando& c : comandos) n += c.tipo == tipo;
    return n;
}

namespace {

// IBM 850, upper half, the letters a Brazilian receipt uses (public code page chart).
QChar Cp850(uchar b) {
    // A byte outside this table becomes U+FFFD in the text but adds no error, unlike a high byte
    // read under another code page, which Texto also reports.
    static const QHash<uchar, char16_t> t = {
        {0x80, u'Ç'}, {0x81, u'ü'}, {0x82, u'é'}, {0x83, u'â'}, {0x85, u'à'}, {0x87, u'ç'}, {0x88, u'ê'},
        {0x90, u'É'}, {0x93, u'ô'}, {0xA0, u'á'}, {0xA1, u'í'}, {0xA2, u'ó'}, {0xA3, u'ú'}, {0xA6, u'ª'},
        {0xA7, u'º'}, {0xB5, u'Á'}, {0xB6, u'Â'}, {0xB7, u'À'}, {0xC6, u'ã'}, {0xC7, u'Ã'}, {0xD2, u'Ê'},
        {0xE0, u'Ó'}, {0xE2, u'Ô'}, {0xE4, u'õ'}, {0xE5, u'Õ'}, {0xE9, u'Ú'}};
    return QChar(t.value(b, u'\uFFFD'));
}

// Single use: the position and the result are never reset. The buffer is held by reference and
// must outlive the reader. The rule for the handlers is that U and LE16 read without a bounds
// check, so Tem must have confirmed the bytes first; Pegar checks for itself.
class Leitor {
public:
    Leitor(const QByteArray& b, Dialeto d) : m_b(b), m_d(d) {}

    Leitura Ler() {
        while (m_i < m_b.size() && m_r.erros.size() < 5) Passo();
        // Text after the last line feed still counts as a line. With nothing pending no line is
        // added, so a stream ending in a line feed does not gain an empty one.
        if (!m_atual.texto.isEmpty()) FecharLinha();
        return m_r;
    }

private:
    // On a short buffer this jumps to the end, which makes Ler's loop stop, so the leftover
    // parameters of a cut-off command are not read as text.
    bool Tem(int n) {
        if (m_i + n <= m_b.size()) return true;
        Erro(QStringLiteral("comando incompleto no fim"));
        m_i = m_b.size();
        return false;
    }
    int U() { return uchar(m_b[m_i++]); }
    int LE16() {
        // The low byte is read in a statement of its own because C++ does not fix which operand of
        // | is evaluated first. Bytes 2C 01 give 0x012C, that is 300.
        const int lo = U();
        return lo | (U() << 8);
    }
    // All or nothing: when fewer than n bytes remain the result is empty, not the partial data.
    // Many callers use it just to step over parameters, which would otherwise be taken for text or
    // control codes.
    QByteArray Pegar(int n) {
        if (!Tem(n)) return {};
        QByteArray r = m_b.mid(m_i, n);
        m_i += n;
        return r;
    }
    QByteArray AteNul() {
        const qsizetype f = m_b.indexOf('\0', m_i);
        if (f < 0) {
            Erro(QStringLiteral("dados sem NUL"));
            m_i = m_b.size();
            return {};
        }
        QByteArray r = m_b.mid(m_i, f - m_i);
        // Steps past the NUL, which is not part of the returned data, so the next read starts at
        // the following command.
        m_i = f + 1;
        return r;
    }
    // The number is the offset of the next unread byte, not of the command's start: an unknown
    // control byte at offset 0 is reported as byte 1.
    void Erro(const QString& e) { m_r.erros << QStringLiteral("byte %1: %2").arg(m_i).arg(e); }
    void Desconhecido(const char* prefixo, int c) {
        Erro(QStringLiteral("%1 %2 desconhecido").arg(QLatin1String(prefixo)).arg(c, 2, 16, QLatin1Char('0')));
    }
    void Cmd(const QString& tipo, int a = 0, int b = 0, int c = 0, const QByteArray& dado = {}, const QString& simb = {}) {
        Comando k;
        k.tipo = tipo;
        k.a = a;
        k.b = b;
        k.c = c;
        k.dado = dado;
        k.simbologia = simb;
        // Counts finished lines only, so a command met while a line is being filled carries the
        // index that line will get. After two line feeds it is 2, whether or not text is already
        // pending.
        k.linha = int(m_r.linhas.size());
        m_r.comandos << k;
    }
    void FecharLinha() {
        m_r.linhas << m_atual;
        // Only the line is renewed. Style and alignment live in m_e and m_alin and carry over to
        // the next line until a command changes them.
        m_atual = Linha{};
    }
    void Caractere(QChar c) {
        // Alignment is fixed by the first character of a line, so an alignment command in mid-line
        // takes effect from the next line on. A line without characters keeps the default, left.
        if (m_atual.texto.isEmpty()) m_atual.alinhamento = m_alin;
        m_atual.texto += c;
        m_atual.estilos << m_e;
    }
    void Texto(uchar b) {
        if (b < 0x80) {
            Caractere(QChar(b));
        } else if (m_pagina == 850) {
            Caractere(Cp850(b));
        } else {
            Caractere(QChar(0xFFFD));
            Erro(QStringLiteral("byte alto sem página conhecida"));
        }
    }
    void Zerar() {
        m_e = Estilo{};
        m_alin = Alinhamento::Esquerda;
        m_pagina = 437;
        Cmd(QStringLiteral("init"));
    }
    void Alinhar(int n) {
        // Parameters may come as a number or as an ASCII digit: 1 and 49 ('1') both give 1,
        // centre; 2 and 50 give right; 0 and 48 give left.
        n %= 48;
        m_alin = n == 1 ? Alinhamento::Centro : n == 2 ? Alinhamento::Direita : Alinhamento::Esquerda;
    }
    // ESC ! n: bit 0 small font, 3 emphasized, 4 double height, 5 double width, 6 italic (Custom), 7 underline.
    void ModoImpressao(int n) {
        // Every flag here is overwritten, so a clear bit switches its style off. With n = 0x38 the
        // text becomes bold, double height and double width, and loses small font, italic and
        // underline. Inverted printing has no bit here and is left as it was.
        m_e.condensado = n & 0x01;
        m_e.negrito = n & 0x08;
        m_e.alturaDupla = n & 0x10;
        m_e.expandido = n & 0x20;
        m_e.italico = n & 0x40;
        m_e.sublinhado = n & 0x80;
    }
    // The two numbering ranges name the same symbols, 65 to 71 repeating 0 to 6. An unknown number
    // is kept in the name, as in "?90", so that it shows up in the recorded command.
    QString Simbologia(int m) {
        switch (m) {
        case 0: case 65: return QStringLiteral("UPC-A");
        case 1: case 66: return QStringLiteral("UPC-E");
        case 2: case 67: return QStringLiteral("EAN13");
        case 3: case 68: return QStringLiteral("EAN8");
        case 4: case 69: return QStringLiteral("CODE39");
        case 5: case 70: return QStringLiteral("ITF");
        case 6: case 71: return QStringLiteral("CODABAR");
        case 72: return QStringLiteral("CODE93");
        case 73: return QStringLiteral("CODE128");
        default: return QStringLiteral("?%1").arg(m);
        }
    }
    // GS k: m 0..6 data up to NUL; m 65.. a length byte and the data.
    void CodigoDeBarras() {
        if (!Tem(1)) return;
        const int m = U();
        QByteArray d;
        if (m <= 6) {
            d = AteNul();
        } else {
            if (!Tem(1)) return;
            d = Pegar(U());
        }
        // CODE128 data opens with a brace and a set letter, which are not part of the printed
        // value: "{B123" is recorded as "123".
        if (m == 73 && d.size() >= 2 && d[0] == '{') d.remove(0, 2);  // code set selector
        // Width, height and text position come from earlier GS w, GS h and GS H commands, or from
        // the field defaults if none was sent.
        Cmd(QStringLiteral("barras"), m_barraLargura, m_barraAltura, m_barraHri, d, Simbologia(m));
    }
    // GS ( k / ESC ( k: function 80 stores the symbol data, 81 prints it.
    void Simbolo2D() {
        if (!Tem(2)) return;
        const int n = LE16();
        const QByteArray p = Pegar(n);
        if (p.size() < 2) return;
        const int fn = uchar(p[1]);
        if (fn == 0x50) m_qrDados = p.mid(3);
        else if (fn == 0x51) Cmd(QStringLiteral("qrcode"), 0, 0, 0, m_qrDados);
    }

    // Needs at least one unread byte, which Ler's loop condition guarantees.
    void Passo() {
        const uchar b = uchar(m_b[m_i++]);
        if (b == 0x0A) { FecharLinha(); return; }
        // Carriage return is ignored, so CR LF closes one line, not two.
        if (b == 0x0D) return;
        // A form feed closes a line only if it holds text, whereas a line feed also records empty
        // lines.
        if (b == 0x0C) { if (!m_atual.texto.isEmpty()) FecharLinha(); return; }
        // Bytes from 0x80 up are text in all dialects. Commands that use such codes, like ESC
        // 0x81, are not affected, because their handlers read the byte after ESC or GS themselves.
        if (b >= 0x20 && b != 0x7F) {
            Texto(b);
            return;
        }
        switch (m_d) {
        case Dialeto::Texto: Desconhecido("controle", b); return;
        case Dialeto::EscPos: EscPosControle(b); return;
        case Dialeto::EscBema:
        case Dialeto::Elgin: BemaControle(b); return;
        case Dialeto::Daruma: DarumaControle(b); return;
        case Dialeto::EscP2: EscP2Controle(b); return;
        }
    }

    // ---------------------------------------------------------------- Epson ESC/POS and vendors
    void EscPosControle(uchar b) {
        switch (b) {
        case 0x1B: EscPosEsc(); return;
        case 0x1D: EscPosGs(); return;
        case 0x1C: EscPosFs(); return;
        case 0x10: EscPosDle(); return;
        case 0x07: Cmd(QStringLiteral("beep")); return;
        case 0x0F: m_e.condensado = true; return;
        case 0x12: m_e.condensado = false; return;
        default: Desconhecido("controle", b);
        }
    }
    void EscPosEsc() {
        if (!Tem(1)) return;
        const int c = U();
        switch (c) {
        case '@': Zerar(); return;
        case '!': if (Tem(1)) ModoImpressao(U()); return;
        case 'E': if (Tem(1)) m_e.negrito = U() & 1; return;
        case '-': if (Tem(1)) m_e.sublinhado = (U() % 48) != 0; return;
        case 'a': if (Tem(1)) Alinhar(U()); return;
        case 'M': if (Tem(1)) m_e.condensado = U() & 1; return;
        case 't': {
            if (!Tem(1)) return;
            static const QHash<int, int> paginas = {{0, 437}, {2, 850}, {3, 860}, {16, 1252}, {18, 852}};
            // An unlisted number gives page 0. Texto decodes high bytes only under page 850; under
            // any other page they become U+FFFD and an error.
            m_pagina = paginas.value(U(), 0);
            return;
        }
        case '2': return;
        // Line spacing does not matter to the result, but its parameter must be consumed: a value
        // of 65 would otherwise appear in the text as "A".
        case '3': case 'J': Pegar(1); return;
        // The first pass closes the line in progress and the others add empty ones: with "X"
        // pending, n = 3 yields "X", "" and "".
        case 'd': if (Tem(1)) for (int n = U(); n > 0; --n) FecharLinha(); return;
        case 'p': {
            if (!Tem(3)) return;
            // Declarators in one declaration are initialised from left to right, so these reads
            // follow the byte order. As arguments of a single call their order would not be fixed.
            const int m = U(), t1 = U(), t2 = U();
            Cmd(QStringLiteral("gaveta"), m & 1, t1, t2);
            return;
        }
        case '(': {
            if (!Tem(1)) return;
            const int f = U();
            if (f == 'k') { Simbolo2D(); return; }
            if (f == 'A') { if (Tem(2)) { Pegar(LE16()); Cmd(QStringLiteral("beep")); } return; }
            Desconhecido("ESC (", f);
            return;
        }
        case '4': m_e.italico = true; return;
        case '5': m_e.italico = false; return;
        case 'i': Cmd(QStringLiteral("corte_total")); return;
        case 'm': Cmd(QStringLiteral("corte_parcial")); return;
        case 'L': case 'S': case 0x0C: return;
        case 'T': Pegar(1); return;
        case 'W': Pegar(8); return;
        case '$': Pegar(2); return;
        case 'B': Pegar(2); Cmd(QStringLiteral("beep")); return;  // ESC B n t buzzer
        case 'Z': {                                                // ESC Z v e k nL nH data (2D code)
            if (!Tem(5)) return;
            Pegar(3);
            Cmd(QStringLiteral("qrcode"), 0, 0, 0, Pegar(LE16()));
            return;
        }
        case 0x1D:  // ESC GS BEL m t1 t2: external buzzer
            if (Tem(4) && U() == 0x07) { Pegar(3); Cmd(QStringLiteral("beep")); return; }
            Desconhecido("ESC GS", c);
            return;
        default: Desconhecido("ESC", c);
        }
    }
    void EscPosGs() {
        if (!Tem(1)) return;
        const int c = U();
        switch (c) {
        case '!': {
            if (!Tem(1)) return;
            const int n = U();
            // The high half of n holds the width factor and the low half the height factor, both
            // stored as one less than the factor. Only whether it is enlarged is kept: 0x10 is
            // wide, 0x01 tall, 0x11 both.
            m_e.expandido = ((n >> 4) & 7) > 0;
            m_e.alturaDupla = (n & 7) > 0;
            return;
        }
        case 'B': if (Tem(1)) m_e.invertido = U() & 1; return;
        case 'V': {
            if (!Tem(1)) return;
            const int m = U();
            // These two forms carry a feed amount after the mode. It is taken off the stream here
            // and not recorded.
            if (m == 65 || m == 66) Pegar(1);
            Cmd((m == 0 || m == 48 || m == 65) ? QStringLiteral("corte_total") : QStringLiteral("corte_parcial"));
            return;
        }
        case 'w': if (Tem(1)) m_barraLargura = U(); return;
        case 'h': if (Tem(1)) m_barraAltura = U(); return;
        case 'H': if (Tem(1)) m_barraHri = U(); return;
        case 'k': CodigoDeBarras(); return;
        case '(': {
            if (!Tem(1)) return;
            const int f = U();
            if (f == 'k') { Simbolo2D(); return; }
            if (f == 'L') { if (Tem(2)) { Pegar(LE16()); Cmd(QStringLiteral("logo")); } return; }
            Desconhecido("GS (", f);
            return;
        }
        case '$': Pegar(2); return;
        case 'S': Pegar(1); return;  // Datecs: select the 2D symbol
        case 'Q': {                  // Datecs: GS Q t m e nL nH data
            if (!Tem(5)) return;
            Pegar(3);
            Cmd(QStringLiteral("qrcode"), 0, 0, 0, Pegar(LE16()));
            return;
        }
        default: Desconhecido("GS", c);
        }
    }
    void EscPosFs() {
        if (!Tem(1)) return;
        const int c = U();
        if (c == '.') return;  // cancel Kanji mode
        if (c == 'p') { Pegar(2); Cmd(QStringLiteral("logo")); return; }
        Desconhecido("FS", c);
    }
    void EscPosDle() {
        if (!Tem(2)) return;
        const int c = U();
        if (c != 0x14) { Desconhecido("DLE", c); return; }
        const int fn = U();
        if (fn == 1) {  // DLE DC4 1 m t: pulse
            if (!Tem(2)) return;
            const int m = U(), t = U();
            Cmd(QStringLiteral("gaveta"), m & 1, t, 0);
        } else if (fn == 3) {  // DLE DC4 3 a n r t1 t2: buzzer
            Pegar(5);
            Cmd(QStringLiteral("beep"));
        } else {
            Desconhecido("DLE DC4", fn);
        }
    }

    // ---------------------------------------------------------------- Bematech ESC/Bema and Elgin
    void BemaControle(uchar b) {
        if (b == 0x1B) { BemaEsc(); return; }
        if (b == 0x1D) { BemaGs(); return; }
        if (b == 0x1C) { EscPosFs(); return; }
        Desconhecido("controle", b);
    }
    // ESC commands Bematech and Daruma share.
    bool EscBemaDaruma(int c) {
        switch (c) {
        case '@': Zerar(); return true;
        case '!': if (Tem(1)) ModoImpressao(U()); return true;
        case 'E': m_e.negrito = true; return true;
        case 'F': m_e.negrito = false; return true;
        case 'W': if (Tem(1)) m_e.expandido = U() & 1; return true;
        case '-': if (Tem(1)) m_e.sublinhado = (U() % 48) != 0; return true;
        case 0x0F: m_e.condensado = true; return true;
        case '2': return true;
        case '3': Pegar(1); return true;
        default: return false;
        }
    }
    void BemaEsc() {
        if (!Tem(1)) return;
        const int c = U();
        if (EscBemaDaruma(c)) return;
        switch (c) {
        case 'd': if (Tem(1)) m_e.alturaDupla = U() & 1; return;
        case '4': m_e.italico = true; return;
        case '5': m_e.italico = false; return;
        case 'H': m_e.condensado = false; return;
        case 'a': if (Tem(1)) Alinhar(U()); return;
        case 't': {
            if (!Tem(1)) return;
            // The numbers differ from those in EscPosEsc: 3 means page 437 here and 860 there, so
            // the two tables cannot be merged.
            static const QHash<int, int> paginas = {{2, 850}, {3, 437}, {4, 860}, {8, 65001}};
            m_pagina = paginas.value(U(), 0);
            return;
        }
        case 'w': Cmd(QStringLiteral("corte_total")); return;
        case 'm': Cmd(QStringLiteral("corte_parcial")); return;
        case 'v':
            // The same command is one byte longer in this dialect. The first byte is skipped and
            // the second is the pulse time, recorded in b as for the other dialect.
            if (m_d == Dialeto::Elgin) {  // ESC v n t
                if (!Tem(2)) return;
                U();
                Cmd(QStringLiteral("gaveta"), 0, U(), 0);
            } else if (Tem(1)) {
                Cmd(QStringLiteral("gaveta"), 0, U(), 0);
            }
            return;
        case 0x80: if (Tem(1)) Cmd(QStringLiteral("gaveta"), 1, U(), 0); return;
        case '(':
            if (Tem(3) && U() == 'A') { Pegar(LE16()); Cmd(QStringLiteral("beep")); return; }
            Desconhecido("ESC (", c);
            return;
        default: Desconhecido("ESC", c);
        }
    }
    void BemaGs() {
        if (!Tem(1)) return;
        const int c = U();
        switch (c) {
        case 0xF9:  // GS F9 20 n: command set (0 = ESC/Bema)
            // The command set number is consumed but changes nothing: the dialect stays the one
            // passed to Ler.
            if (Tem(2) && U() == 0x20) { U(); return; }
            Desconhecido("GS F9", c);
            return;
        case 'w': if (Tem(1)) m_barraLargura = U(); return;
        case 'h': if (Tem(1)) m_barraAltura = U(); return;
        case 'H': if (Tem(1)) m_barraHri = U(); return;
        case 'o':  // Elgin: GS o 0 module 0 type (QR set-up)
            Pegar(4);
            return;
        case 'k': {
            if (!Tem(1)) return;
            // Only looks at the type without advancing, because CodigoDeBarras reads that byte
            // itself. The two QR branches therefore have to consume it with U before their
            // parameters.
            const int m = uchar(m_b[m_i]);
            if (m == 'Q') {  // GS k Q ecc module version encoding nL nH data
                U();
                if (!Tem(6)) return;
                Pegar(4);
                Cmd(QStringLiteral("qrcode"), 0, 0, 0, Pegar(LE16()));
                return;
            }
            // Limited to one dialect because type 11 has data ending in NUL here, while
            // CodigoDeBarras would take the next byte as a length.
            if (m == 0x0B && m_d == Dialeto::Elgin) {  // GS k 11 ecc 'A' ',' data NUL
                U();
                if (!Tem(3)) return;
                Pegar(3);
                Cmd(QStringLiteral("qrcode"), 0, 0, 0, AteNul());
                return;
            }
            CodigoDeBarras();
            return;
        }
        default: Desconhecido("GS", c);
        }
    }

    // ---------------------------------------------------------------- Daruma
    void DarumaControle(uchar b) {
        switch (b) {
        case 0x1B: DarumaEsc(); return;
        case 0x12: m_e.condensado = false; return;  // DC2
        case 0x14: m_e.condensado = false; return;  // DC4: normal width font
        case 0x07: Cmd(QStringLiteral("beep")); return;
        case 0x16:  // SYN 8 SYN 9: print the stored logo
            if (Tem(3)) { Pegar(3); Cmd(QStringLiteral("logo")); }
            return;
        default: Desconhecido("controle", b);
        }
    }
    void DarumaEsc() {
        if (!Tem(1)) return;
        const int c = U();
        if (EscBemaDaruma(c)) return;
        switch (c) {
        case 'w': if (Tem(1)) m_e.alturaDupla = U() & 1; return;
        case '4': if (Tem(1)) m_e.italico = U() & 1; return;
        case 'j': if (Tem(1)) Alinhar(U()); return;
        case 'm': Cmd(QStringLiteral("corte_total")); return;
        case 'p': Cmd(QStringLiteral("gaveta")); return;
        case 'b': {  // ESC b type width height text data NUL
            if (!Tem(4)) return;
            static const char* const tipos[] = {"?",      "EAN13",   "EAN8", "STD25", "ITF",  "CODE128",
                                                "CODE39", "CODE93", "UPC-A", "CODABAR", "MSI", "CODE11"};
            // Read in stream order; w, h and p then land in a, b and c, the same places GS k uses
            // for width, height and text position. A type above 11 is named "?", so the table is
            // not read past its end.
            const int t = U(), w = U(), h = U(), p = U();
            Cmd(QStringLiteral("barras"), w, h, p, AteNul(), QLatin1String(t >= 0 && t <= 11 ? tipos[t] : "?"));
            return;
        }
        case 0x81: {  // ESC 0x81 nL nH size ecc data
            if (!Tem(2)) return;
            const int n = LE16();
            const QByteArray p = Pegar(n);
            // The length includes the size and error correction bytes, which are dropped: 07 00
            // leaves five bytes of data.
            Cmd(QStringLiteral("qrcode"), 0, 0, 0, p.mid(2));
            return;
        }
        case 0xC6: Pegar(40); Cmd(QStringLiteral("config")); return;
        default: Desconhecido("ESC", c);
        }
    }

    // ---------------------------------------------------------------- Epson ESC/P2
    void EscP2Controle(uchar b) {
        if (b == 0x0F) { m_e.condensado = true; return; }
        if (b == 0x12) { m_e.condensado = false; return; }
        if (b != 0x1B) { Desconhecido("controle", b); return; }
        if (!Tem(1)) return;
        const int c = U();
        switch (c) {
        case '@': Zerar(); return;
        case 'G': m_e.negrito = true; return;
        case 'H': m_e.negrito = false; return;
        // Accepts 0 and the digit '0' as off, like underline below.
        case 'W': if (Tem(1)) m_e.expandido = (U() % 48) != 0; return;
        case '4': m_e.italico = true; return;
        case '5': m_e.italico = false; return;
        case '-': if (Tem(1)) m_e.sublinhado = (U() % 48) != 0; return;
        case '0': case '2': return;
        case '3': Pegar(1); return;
        default: Desconhecido("ESC", c);
        }
    }

    // A reference, not a copy; the free function Ler satisfies this by using its Leitor within a
    // single expression.
    const QByteArray& m_b;
    Dialeto m_d;
    qsizetype m_i = 0;
    Leitura m_r;
    Linha m_atual;
    Estilo m_e;
    Alinhamento m_alin = Alinhamento::Esquerda;
    // Until a page is selected, and again after ESC @, high bytes count as errors, since only page
    // 850 is decoded.
    int m_pagina = 437;
    int m_barraLargura = 3, m_barraAltura = 162, m_barraHri = 0;
    QByteArray m_qrDados;
};

}  // namespace

Leitura Ler(const QByteArray& bytes, Dialeto dialeto) { return Leitor(bytes, dialeto).Ler(); }

}  // namespace zunfo::test::escpos
