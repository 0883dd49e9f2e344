// The ".xls" side of the spreadsheet writer: a BIFF8 workbook stream (the records of the
// published [MS-XLS] description) inside a compound file ([MS-CFB], version 3, 512-byte
// sectors). Texts go to the shared string table, numbers and dates as NUMBER records with
// their cell format, so the cells stay typed.
#include "platform/uPlanilha.h"
#include "platform/uPlanilhaDestino.h"

#include <QFile>
#include <QHash>
#include <QtEndian>

#include <cstring>

namespace zunfo::Planilha::detalhe {
namespace {

// Record types.
enum : quint16 {
    rBOF = 0x0809, rEOF = 0x000A, rCODEPAGE = 0x0042, rWINDOW1 = 0x003D, rDATEMODE = 0x0022, rFONT = 0x0031,
    rFORMAT = 0x041E, rXF = 0x00E0, rSTYLE = 0x0293, rBOUNDSHEET = 0x0085, rSST = 0x00FC, rEXTSST = 0x00FF,
    rCONTINUE = 0x003C, rDIMENSIONS = 0x0200, rCOLINFO = 0x007D, rWINDOW2 = 0x023E, rNUMBER = 0x0203,
    rLABELSST = 0x00FD, rBOOLERR = 0x0205, rBLANK = 0x0201,
};

// The most data one BIFF8 record may hold, its 4-byte header not counted.
constexpr int kMaxDadosRegistro = 8224;
constexpr int kPrimeiroXfCelula = 16;  // 15 style records and the default cell record come first
// Lower format ids are left to Excel's built-in formats.
constexpr int kPrimeiroFormatoProprio = 164;

// Byte buffer that writes little-endian whatever the machine's order, as both the workbook and the
// compound file need.
class TBytes {
public:
    void U8(int v) { m_b.append(char(v & 0xFF)); }
    // The low byte goes first and bits above 16 are dropped, so range checks belong to the caller.
    void U16(int v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(quint32 v) {
        U16(int(v & 0xFFFF));
        U16(int(v >> 16));
    }
    void F64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(quint32(bits & 0xFFFFFFFFu));
        U32(quint32(bits >> 32));
    }
    // Writes one 16-bit unit per QChar, so the output matches size(): a character outside the
    // basic plane counts as two, here and in the length fields.
    void Utf16(const QString& s) {
        for (QChar c : s) U16(c.unicode());
    }
    // Unicode string, 16-bit or 8-bit count, always uncompressed.
    void Texto16(const QString& s) {
        U16(int(s.size()));
        U8(1);
        Utf16(s);
    }
    void Texto8(const QString& s) {
        // The count has 8 bits. The texts sent here fit: a font name and sheet names already cut
        // to 31 characters.
        U8(int(s.size()));
        U8(1);
        Utf16(s);
    }
    const QByteArray& b() const { return m_b; }
    qsizetype size() const { return m_b.size(); }

private:
    QByteArray m_b;
};

// Appends type, size and data. The size field has 16 bits and nothing is split here; TTabelaTextos
// does the splitting for the shared strings.
void Registro(QByteArray& saida, quint16 tipo, const QByteArray& dados) {
    char h[4];
    qToLittleEndian<quint16>(tipo, h);
    qToLittleEndian<quint16>(quint16(dados.size()), h + 2);
    saida.append(h, 4);
    saida.append(dados);
}

struct TAba {
    QString nome;
    QByteArray celulas;  // cell records in row order
    // One past the last row and column used, the form the DIMENSIONS record takes.
    int linhas = 0, colunas = 0;
    QList<double> larguras;
};

// The shared string table, split into SST and CONTINUE records as the format asks (a
// string's header never split; its characters carry on after a fresh option byte), and the
// EXTSST index of every eighth string.
class TTabelaTextos {
public:
    // Returns the text's index, adding it on first sight. `m_total` also counts repeats, since the
    // table states both figures: "A", "B", "A" gives 3 uses and 2 texts.
    quint32 Indice(const QString& s) {
        ++m_total;
        auto it = m_indices.constFind(s);
        if (it != m_indices.constEnd()) return *it;
        const quint32 i = quint32(m_textos.size());
        m_textos.append(s);
        m_indices.insert(s, i);
        return i;
    }
    bool Vazia() const { return m_textos.isEmpty(); }

    // `inicio`: where the SST record lands in the stream.
    QByteArray Registros(qsizetype inicio) const {
        QByteArray saida;
        QByteArray corpo;
        quint16 tipo = rSST;
        // Stream offset of the record being filled. The index stores absolute positions, so
        // `inicio` must already be final.
        qsizetype inicioRegistro = inicio;
        {
            TBytes b;
            b.U32(m_total);
            b.U32(quint32(m_textos.size()));
            corpo = b.b();
        }
        TBytes ext;
        // Strings per index entry; it must match the `i % 8` test below.
        ext.U16(8);
        // Closes the current record, whose size is known only now, and starts a CONTINUE in its
        // place.
        const auto fecha = [&] {
            Registro(saida, tipo, corpo);
            inicioRegistro = inicio + saida.size();
            tipo = rCONTINUE;
            corpo.clear();
        };
        for (qsizetype i = 0; i < m_textos.size(); ++i) {
            const QString& s = m_textos[i];
            // Five bytes are the 3-byte string header plus one character; with less room the
            // string starts in a new record, so its header stays whole.
            if (kMaxDadosRegistro - corpo.size() < 5) fecha();
            if (i % 8 == 0) {
                // Absolute position of the string, then its offset within the record, both
                // counting the 4-byte record header. The first string lies after the 8 bytes of
                // counts, so its offset is 12.
                ext.U32(quint32(inicioRegistro + 4 + corpo.size()));
                ext.U16(int(4 + corpo.size()));
                ext.U16(0);
            }
            TBytes h;
            h.U16(int(s.size()));
            h.U8(1);
            corpo += h.b();
            qsizetype feito = 0;
            for (;;) {
                // Whole characters that still fit; an odd last byte stays unused. A first string
                // of 10000 characters takes 4106 here (8224 less 11 bytes, halved), 4111 in the
                // next record and 1783 in a third.
                const qsizetype cabem = (kMaxDadosRegistro - corpo.size()) / 2;
                const qsizetype n = qMin(cabem, s.size() - feito);
                TBytes c;
                c.Utf16(s.mid(feito, n));
                corpo += c.b();
                feito += n;
                // Leaves before closing the record, so the next string can share the space that
                // remains.
                if (feito >= s.size()) break;
                fecha();
                // The repeated option byte tells the reader that the rest of the string is still
                // in 16-bit characters.
                corpo.append(char(1));
            }
        }
        fecha();
        Registro(saida, rEXTSST, ext.b());
        return saida;
    }

private:
    QList<QString> m_textos;
    QHash<QString, quint32> m_indices;
    quint32 m_total = 0;
};

QByteArray Fonte(bool negrito) {
    TBytes b;
    b.U16(200);            // 10 pt in twips
    b.U16(negrito ? 1 : 0);  // the old bold flag, which readers still look at
    b.U16(0x7FFF);
    b.U16(negrito ? 700 : 400);
    b.U16(0);
    b.U8(0);
    b.U8(0);
    b.U8(0);
    b.U8(0);
    b.Texto8(QStringLiteral("Arial"));
    return b.b();
}

// One XF record. Style records (the first 15) keep every attribute of "Normal".
QByteArray Xf(int fonte, int formato, bool estilo, const TEstiloCelula* s) {
    TBytes b;
    b.U16(fonte);
    b.U16(formato);
    // Style records have no parent; cell records name XF 0 as theirs.
    b.U16(estilo ? 0xFFF5 : 0x0001);
    b.U8(0x20);  // bottom aligned
    b.U8(0);
    b.U8(0);
    // Marks the cell record's attributes as its own; without these bits a reader may take them
    // from the parent style instead.
    b.U8(estilo ? 0 : 0xFC);
    quint32 bordas = 0, bordas2 = 0;
    int fundo = 0x40 | (0x41 << 7);
    // The line style sits in the first word, top at bit 8 and bottom at bit 12. The colours sit in
    // the second word in 7-bit fields, top first. Both rules together give 0x1100 and 0x408.
    if (s && s->LinhaAcima) {
        bordas |= 1u << 8;
        bordas2 |= 8u;
    }
    if (s && s->LinhaAbaixo) {
        bordas |= 1u << 12;
        bordas2 |= 8u << 7;
    }
    if (s && s->Fundo) {
        // The pattern, 1 for solid, takes the top six bits. A solid fill shows its foreground
        // colour, so the grey goes in the low 7 bits of `fundo`.
        bordas2 |= 1u << 26;
        fundo = 0x16 | (0x40 << 7);
    }
    b.U32(bordas);
    b.U32(bordas2);
    b.U16(fundo);
    return b.b();
}

// Encodes cells into per-sheet byte buffers as they arrive and builds the file in memory only in
// Gravar, when the styles, texts and sheet sizes are final. NovaAba must come before Celula or
// Larguras, as both work on the last sheet.
class TDestinoXls : public IDestino {
public:
    TDestinoXls(const QString& arquivo, const QList<TEstiloCelula>& estilos) : m_arquivo(arquivo), m_estilos(estilos) {}

    void NovaAba(const QString& nome) override {
        m_abas.append(TAba{});
        m_abas.last().nome = nome;
    }

    void Celula(int linha, int coluna, const TCelula& c, int estilo) override {
        // Checked before encoding because the fields have 16 bits: row 65536 would come out as row
        // 0.
        if (linha >= kMaxLinhasXls)
            throw EPlanilha(QStringLiteral("A planilha .xls aceita no máximo %1 linhas; use .xlsx").arg(kMaxLinhasXls));
        if (coluna >= kMaxColunasXls)
            throw EPlanilha(QStringLiteral("A planilha .xls aceita no máximo %1 colunas; use .xlsx").arg(kMaxColunasXls));
        TAba& a = m_abas.last();
        a.linhas = qMax(a.linhas, linha + 1);
        a.colunas = qMax(a.colunas, coluna + 1);
        TBytes b;
        b.U16(linha);
        b.U16(coluna);
        // Style 0 is XF 16, style 2 is XF 18; Globais writes the records in that same order.
        b.U16(kPrimeiroXfCelula + estilo);
        switch (c.tipo) {
        case TCelula::Tipo::Numero:
            b.F64(c.numero);
            Registro(a.celulas, rNUMBER, b.b());
            break;
        case TCelula::Tipo::Logico:
            b.U8(c.logico ? 1 : 0);
            // Says that the value is a logical one and not an error code.
            b.U8(0);
            Registro(a.celulas, rBOOLERR, b.b());
            break;
        case TCelula::Tipo::Texto:
            // An empty text is a blank cell that keeps its style: readers refuse an empty
            // shared string.
            if (c.texto.isEmpty()) {
                Registro(a.celulas, rBLANK, b.b());
                break;
            }
            // Excel holds at most 32767 characters in a cell.
            b.U32(m_textos.Indice(c.texto.left(32767)));
            Registro(a.celulas, rLABELSST, b.b());
            break;
        }
    }

    void Larguras(const QList<double>& larguras) override { m_abas.last().larguras = larguras; }

    void Gravar() override {
        // Built before the file is opened, so a workbook without sheets raises without creating
        // anything.
        const QByteArray livro = Livro();
        QFile f(m_arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EPlanilha(QStringLiteral("Não foi possível criar a planilha %1: %2").arg(m_arquivo, f.errorString()));
        const QByteArray arquivo = Composto(livro);
        // The flush brings out errors that buffering would hide, such as a full disk, before
        // TEscritor renames the file.
        if (f.write(arquivo) != arquivo.size() || !f.flush())
            throw EPlanilha(QStringLiteral("Erro ao gravar a planilha %1: %2").arg(m_arquivo, f.errorString()));
    }

private:
    // `tipo` is 0x0005 for the workbook globals and 0x0010 for a worksheet.
    QByteArray Bof(int tipo) const {
        TBytes b;
        b.U16(0x0600);
        b.U16(tipo);
        b.U16(0x0DBB);
        b.U16(0x07CC);
        b.U32(0);
        b.U32(0x06);
        return b.b();
    }

    // Builds the records that come before the shared strings. Livro calls it twice, so its length
    // must not depend on the values in `posicoes`.
    QByteArray Globais(const QList<quint32>& posicoes, qsizetype* inicioTextos) const {
        QByteArray g;
        Registro(g, rBOF, Bof(0x0005));
        {
            TBytes b;
            b.U16(1200);  // UTF-16
            Registro(g, rCODEPAGE, b.b());
        }
        {
            TBytes b;
            b.U16(0);
            b.U16(0);
            b.U16(0x4000);
            b.U16(0x2000);
            b.U16(0x0038);
            b.U16(0);
            b.U16(0);
            b.U16(1);
            b.U16(0x0258);
            Registro(g, rWINDOW1, b.b());
        }
        {
            TBytes b;
            b.U16(0);  // dates count from 1900
            Registro(g, rDATEMODE, b.b());
        }
        // Font 4 does not exist in BIFF: four fonts, 0 normal and 1 bold.
        Registro(g, rFONT, Fonte(false));
        Registro(g, rFONT, Fonte(true));
        Registro(g, rFONT, Fonte(false));
        Registro(g, rFONT, Fonte(false));

        QHash<QString, int> formatos;
        for (const TEstiloCelula& s : m_estilos) {
            // Styles with the same number format share one id: the first distinct code gets 164,
            // the next 165. General needs no record.
            if (s.FormatoNumero.isEmpty() || formatos.contains(s.FormatoNumero)) continue;
            const int id = kPrimeiroFormatoProprio + int(formatos.size());
            formatos.insert(s.FormatoNumero, id);
            TBytes b;
            b.U16(id);
            b.Texto16(s.FormatoNumero);
            Registro(g, rFORMAT, b.b());
        }
        // These fifteen and the default cell record below fill XF 0 to 15, which is where
        // kPrimeiroXfCelula comes from. Adding or removing one shifts the format of all cells.
        for (int i = 0; i < 15; ++i) Registro(g, rXF, Xf(0, 0, true, nullptr));
        Registro(g, rXF, Xf(0, 0, false, nullptr));
        for (const TEstiloCelula& s : m_estilos)
            Registro(g, rXF, Xf(s.Negrito ? 1 : 0, s.FormatoNumero.isEmpty() ? 0 : formatos.value(s.FormatoNumero), false, &s));
        {
            TBytes b;
            b.U16(0x8000);  // built-in style on XF 0
            b.U8(0);
            b.U8(0xFF);
            Registro(g, rSTYLE, b.b());
        }
        for (qsizetype i = 0; i < m_abas.size(); ++i) {
            TBytes b;
            // Absolute offset of the sheet's BOF, four bytes wide whatever its value.
            b.U32(posicoes.value(i));
            b.U8(0);
            b.U8(0);
            b.Texto8(m_abas[i].nome);
            Registro(g, rBOUNDSHEET, b.b());
        }
        *inicioTextos = g.size();
        return g;
    }

    QByteArray Folha(const TAba& a) const {
        QByteArray f;
        Registro(f, rBOF, Bof(0x0010));
        for (qsizetype i = 0; i < a.larguras.size(); ++i) {
            TBytes b;
            b.U16(int(i));
            b.U16(int(i));
            // Widths are stored in 1/256 of a character, from 1 to 255 characters: 12.5 becomes
            // 3200.
            b.U16(qBound(256, int(a.larguras[i] * 256 + 0.5), 255 * 256));
            // The default cell record, for cells of the column that have no record of their own.
            b.U16(15);
            b.U16(0);
            b.U16(0);
            Registro(f, rCOLINFO, b.b());
        }
        {
            TBytes b;
            b.U32(0);
            b.U32(quint32(a.linhas));
            b.U16(0);
            b.U16(a.colunas);
            b.U16(0);
            Registro(f, rDIMENSIONS, b.b());
        }
        // Already complete records in row order, copied as they are.
        f += a.celulas;
        {
            TBytes b;
            b.U16(0x06B6);
            b.U16(0);
            b.U16(0);
            b.U16(0x40);
            b.U16(0);
            b.U16(0);
            b.U16(0);
            b.U32(0);
            Registro(f, rWINDOW2, b.b());
        }
        Registro(f, rEOF, {});
        return f;
    }

    QByteArray Livro() const {
        if (m_abas.isEmpty()) throw EPlanilha(QStringLiteral("Planilha sem abas"));
        QList<QByteArray> folhas;
        for (const TAba& a : m_abas) folhas.append(Folha(a));
        // The sheets' places depend on the size of the globals, which do not depend on them.
        QList<quint32> posicoes(m_abas.size(), 0);
        qsizetype inicioTextos = 0;
        // The first pass, with zero positions, only measures; it also tells where the string table
        // starts, right after the globals.
        QByteArray g = Globais(posicoes, &inicioTextos);
        // Without texts the table and its index are left out.
        QByteArray textos = m_textos.Vazia() ? QByteArray() : m_textos.Registros(inicioTextos);
        QByteArray fim;
        Registro(fim, rEOF, {});
        // The first sheet follows the globals, the strings and the EOF record: with 1000, 200 and
        // 4 bytes it starts at 1204.
        quint32 pos = quint32(g.size() + textos.size() + fim.size());
        for (qsizetype i = 0; i < folhas.size(); ++i) {
            posicoes[i] = pos;
            pos += quint32(folhas[i].size());
        }
        // The second pass has the same length as the first, so the positions and the string index
        // computed above still hold.
        g = Globais(posicoes, &inicioTextos);
        QByteArray livro = g + textos + fim;
        for (const QByteArray& f : folhas) livro += f;
        return livro;
    }

    // The compound file around the "Workbook" stream. Streams under 4096 bytes would belong in
    // the mini stream; padding the workbook to that size keeps every stream in normal sectors.
    static QByteArray Composto(QByteArray livro) {
        constexpr quint32 kFim = 0xFFFFFFFE, kLivre = 0xFFFFFFFF, kSetorFat = 0xFFFFFFFD, kSetorDifat = 0xFFFFFFFC;
        // Taken before padding, as the directory entry states the stream's real length.
        const qsizetype tamanho = livro.size();
        if (livro.size() < 4096) livro.append(QByteArray(4096 - livro.size(), '\0'));
        // Fills the last sector: 5000 bytes become 5120, that is 10 sectors.
        if (livro.size() % 512) livro.append(QByteArray(512 - livro.size() % 512, '\0'));
        const quint32 n = quint32(livro.size() / 512);
        // The allocation table must also cover its own sectors, the directory and the DIFAT, so
        // its size is repeated until it settles. With n = 127 the first total is 129, which needs
        // 2 sectors; the new total, 130, still needs 2 and the loop ends.
        quint32 fat = 1, difat = 0;
        for (;;) {
            const quint32 total = n + 1 + fat + difat;
            const quint32 f = (total + 127) / 128;
            // The header lists 109 table sectors. Each DIFAT sector lists 127 more and keeps its
            // last slot for the link to the next, so 110 table sectors need one.
            const quint32 d = f > 109 ? (f - 109 + 126) / 127 : 0;
            if (f == fat && d == difat) break;
            fat = f;
            difat = d;
        }
        // Sector numbers count from the end of the header, and their order must match the
        // concatenation at the end: workbook, directory, table, DIFAT.
        const quint32 setorDir = n, primeiroFat = n + 1, primeiroDifat = n + 1 + fat;

        QList<quint32> tabela(qsizetype(fat) * 128, kLivre);
        // The workbook's sectors are contiguous, each pointing at the next. The padding guarantees
        // at least 8 of them, so `n - 1` is valid.
        for (quint32 i = 0; i + 1 < n; ++i) tabela[i] = i + 1;
        tabela[n - 1] = kFim;
        tabela[setorDir] = kFim;
        for (quint32 i = 0; i < fat; ++i) tabela[primeiroFat + i] = kSetorFat;
        for (quint32 i = 0; i < difat; ++i) tabela[primeiroDifat + i] = kSetorDifat;

        TBytes h;
        h.U32(0xE011CFD0);
        h.U32(0xE11AB1A1);
        for (int i = 0; i < 4; ++i) h.U32(0);
        h.U16(0x003E);
        h.U16(0x0003);
        h.U16(0xFFFE);
        // Sector sizes as powers of two: 512 bytes, and 64 for the mini stream, which stays empty.
        h.U16(9);
        h.U16(6);
        for (int i = 0; i < 6; ++i) h.U8(0);
        h.U32(0);
        h.U32(fat);
        h.U32(setorDir);
        h.U32(0);
        h.U32(4096);
        h.U32(kFim);
        h.U32(0);
        h.U32(difat ? primeiroDifat : kFim);
        h.U32(difat);
        // These 109 slots follow 76 bytes of fields and bring the header to exactly 512.
        for (quint32 i = 0; i < 109; ++i) h.U32(i < fat ? primeiroFat + i : kLivre);

        TBytes dir;
        // Appends one 128-byte directory entry, so the four calls below fill one sector; an empty
        // name makes an unused entry.
        const auto entrada = [&](const QString& nome, int tipo, quint32 filho, quint32 inicio, quint32 tam) {
            const qsizetype antes = dir.size();
            dir.Utf16(nome);
            if (!nome.isEmpty()) dir.U16(0);
            while (dir.size() - antes < 64) dir.U8(0);
            // Length in bytes with the closing zero included: 18 for "Workbook".
            dir.U16(nome.isEmpty() ? 0 : int(nome.size() + 1) * 2);
            dir.U8(tipo);
            dir.U8(tipo ? 1 : 0);
            dir.U32(kLivre);
            dir.U32(kLivre);
            dir.U32(filho);
            for (int i = 0; i < 16 + 4 + 16; ++i) dir.U8(0);
            dir.U32(inicio);
            dir.U32(tam);
            dir.U32(0);
        };
        // The root's child is entry 1, so the workbook entry must come right after it.
        entrada(QStringLiteral("Root Entry"), 5, 1, kFim, 0);
        // A stated size below 4096 would send readers to the mini stream, so a short workbook
        // declares its padded length; a 5000-byte one declares 5000.
        entrada(QStringLiteral("Workbook"), 2, kLivre, 0, quint32(qMax<qsizetype>(tamanho, 4096)));
        entrada(QString(), 0, kLivre, 0, 0);
        entrada(QString(), 0, kLivre, 0, 0);

        TBytes t;
        for (quint32 v : tabela) t.U32(v);
        TBytes d;
        for (quint32 i = 0; i < difat; ++i) {
            for (quint32 k = 0; k < 127; ++k) {
                // Carries on after the 109 in the header: the first DIFAT sector starts at table
                // sector 109, the second at 236.
                const quint32 indice = 109 + i * 127 + k;
                d.U32(indice < fat ? primeiroFat + indice : kLivre);
            }
            d.U32(i + 1 < difat ? primeiroDifat + i + 1 : kFim);
        }
        return h.b() + livro + dir.b() + t.b() + d.b();
    }

    QString m_arquivo;
    // Read when the workbook is built, so styles added after construction are included.
    const QList<TEstiloCelula>& m_estilos;
    QList<TAba> m_abas;
    // One table for all the sheets, so a text repeated across them is stored once.
    TTabelaTextos m_textos;
};

}  // namespace

std::unique_ptr<IDestino> NovoDestinoXls(const QString& arquivo, const QList<TEstiloCelula>& estilos) {
    return std::make_unique<TDestinoXls>(arquivo, estilos);
}

}  // namespace zunfo::Planilha::detalhe
