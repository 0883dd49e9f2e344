/*
 * Checks the bytes of an .xls workbook and throws EPlanilha with a reason at the first thing found
 * out of place; when all checks pass, it simply returns. ConfereXls limits the size, then
 * TComposto loads the container's sector tables, directory and mini stream in its constructor,
 * each step resting on the one before. Fluxo takes the workbook stream out of it, and confereLivro
 * cuts that into records and checks how they refer to each other, leaving the shared texts to
 * confereTextos.
 */
#include "platform/uConfereXls.h"

#include "platform/uPlanilha.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>

namespace zunfo::Planilha {
namespace {

constexpr quint32 kFim = 0xFFFFFFFE;
constexpr quint32 kSemEntrada = 0xFFFFFFFF;
constexpr qsizetype kEntrada = 128;  // a directory entry
// Streams shorter than this lie in the mini stream, in pieces of 64 bytes, the others in ordinary
// sectors. Fluxo chooses by this constant, so the header must state the same value.
constexpr quint32 kCorteMini = 4096;
constexpr quint16 kMaiorRegistro = 8224;

[[noreturn]] void falha(const QString& nome, const QString& motivo) {
    throw EPlanilha(QStringLiteral("A planilha %1 não pôde ser lida: %2").arg(nome, motivo));
}

// Little-endian: the bytes 09 08 read as 0x0809. The quint8 casts keep a byte above 0x7F from
// being sign-extended. There is no bounds check here, so the caller must know that i + 1 lies
// inside b.
quint16 u16(const QByteArray& b, qsizetype i) {
    return quint16(quint8(b[i])) | quint16(quint16(quint8(b[i + 1])) << 8);
}
quint32 u32(const QByteArray& b, qsizetype i) { return quint32(u16(b, i)) | (quint32(u16(b, i + 2)) << 16); }

// ---- the compound file ----

class TComposto {
public:
    TComposto(const QByteArray& a, const QString& nome) : m_a(a), m_nome(nome) {
        if (a.size() < 512 || !a.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
            erro(QStringLiteral("cabeçalho inválido"));
        const quint16 versao = u16(a, 0x1A), ordem = u16(a, 0x1C), bits = u16(a, 0x1E);
        // Only two pairs are accepted: version 3 with 2^9 = 512-byte sectors and version 4 with
        // 2^12 = 4096-byte ones. The value 6 is the mini sector's shift, 2^6 = 64, the size that
        // Fluxo relies on.
        if (ordem != 0xFFFE || !((versao == 3 && bits == 9) || (versao == 4 && bits == 12)) || u16(a, 0x20) != 6 ||
            u32(a, 0x38) != kCorteMini)
            erro(QStringLiteral("cabeçalho inválido"));
        m_setor = qsizetype(1) << bits;
        m_v4 = versao == 4;
        if (a.size() < 2 * m_setor) erro(QStringLiteral("arquivo curto demais"));
        // The header takes the room of one sector, and a partial sector at the end is not counted:
        // 5200 bytes with 512-byte sectors give (5200 - 512) / 512 = 9.
        m_setores = quint32((a.size() - m_setor) / m_setor);

        // The FAT: its sectors from the header's DIFAT, then the DIFAT chain.
        const quint32 nFat = u32(a, 0x2C);
        if (nFat == 0 || nFat > m_setores) erro(QStringLiteral("tabela de setores inválida"));
        QList<quint32> setoresFat;
        for (quint32 k = 0; k < 109 && quint32(setoresFat.size()) < nFat; ++k) setoresFat << u32(a, 0x4C + 4 * k);
        quint32 difat = u32(a, 0x44);
        QSet<quint32> vistos;
        // The header lists up to 109 FAT sectors; further ones are listed in DIFAT sectors, whose
        // last four bytes give the next DIFAT sector. With 512-byte sectors each holds 127
        // numbers, so 236 FAT sectors need exactly one. The count from the header and the set of
        // visited sectors both stop a chain that does not end.
        for (quint32 d = 0, n = u32(a, 0x48); quint32(setoresFat.size()) < nFat; ++d) {
            if (d >= n || difat >= m_setores || vistos.contains(difat)) erro(QStringLiteral("tabela de setores inválida"));
            vistos.insert(difat);
            const qsizetype base = inicio(difat);
            for (qsizetype k = 0; k + 1 < m_setor / 4 && quint32(setoresFat.size()) < nFat; ++k) setoresFat << u32(a, base + 4 * k);
            difat = u32(a, base + m_setor - 4);
        }
        // The FAT sectors are joined in listed order, so that m_fat[s] is the sector that follows
        // s in its chain.
        for (quint32 s : std::as_const(setoresFat)) {
            if (s >= m_setores) erro(QStringLiteral("tabela de setores fora do arquivo"));
            const qsizetype base = inicio(s);
            for (qsizetype k = 0; k < m_setor / 4; ++k) m_fat << u32(a, base + 4 * k);
        }

        // The directory and its tree.
        const QList<quint32> dir = cadeia(u32(a, 0x30), m_fat, m_setores, QStringLiteral("diretório"));
        for (quint32 s : dir) m_dir += a.mid(inicio(s), m_setor);
        const qsizetype entradas = m_dir.size() / kEntrada;
        if (entradas == 0 || tipo(0) != 5) erro(QStringLiteral("diretório sem a entrada raiz"));
        for (qsizetype e = 0; e < entradas; ++e) {
            const qsizetype b = e * kEntrada;
            const int t = tipo(e);
            if (t == 0) continue;  // unused
            if (t != 1 && t != 2 && t != 5) erro(QStringLiteral("entrada de diretório inválida"));
            // The name length is in bytes, with the closing zero included: at most 32 UTF-16
            // units, hence 64 and even.
            if (u16(m_dir, b + 0x40) > 64 || u16(m_dir, b + 0x40) % 2) erro(QStringLiteral("entrada de diretório inválida"));
            // The three fields are the left sibling, the right sibling and the child. In a used
            // entry each is an index into the directory or the mark for none.
            for (int campo : {0x44, 0x48, 0x4C}) {
                const quint32 v = u32(m_dir, b + campo);
                if (v != kSemEntrada && v >= quint32(entradas)) erro(QStringLiteral("entrada de diretório inválida"));
            }
            if (m_v4 && u32(m_dir, b + 0x7C) != 0) erro(QStringLiteral("fluxo maior que o arquivo"));
            if (tamanho(e) > quint64(a.size())) erro(QStringLiteral("fluxo maior que o arquivo"));
        }
        // The tree is walked from the root with a list instead of recursion, so a deep tree does
        // not use up the call stack. An entry met twice means a loop or two parents. Fluxo looks
        // only at the entries reached here.
        QVector<bool> alcancada(entradas, false);
        QList<quint32> pendentes{0};
        while (!pendentes.isEmpty()) {
            const quint32 e = pendentes.takeLast();
            if (e == kSemEntrada) continue;
            if (alcancada[e]) erro(QStringLiteral("diretório em laço"));
            alcancada[e] = true;
            m_alcancadas << e;
            for (int campo : {0x44, 0x48, 0x4C}) pendentes << u32(m_dir, qsizetype(e) * kEntrada + campo);
        }

        // The mini stream (the root's data) and its table.
        if (tamanho(0) > 0) {
            const QList<quint32> mini = cadeia(u32(m_dir, 0x74), m_fat, m_setores, QStringLiteral("fluxo curto"));
            // A chain may be longer than the stated size, and the excess is cut off below, but it
            // may not be shorter.
            if (quint64(mini.size()) * quint64(m_setor) < tamanho(0)) erro(QStringLiteral("fluxo curto incompleto"));
            for (quint32 s : mini) m_mini += a.mid(inicio(s), m_setor);
            m_mini.truncate(qsizetype(tamanho(0)));
            const quint32 nMiniFat = u32(a, 0x40);
            // With a count of zero the start sector is not looked at; otherwise the chain must
            // have exactly the length that the header states.
            const QList<quint32> setoresMiniFat = nMiniFat ? cadeia(u32(a, 0x3C), m_fat, m_setores, QStringLiteral("tabela curta"))
                                                           : QList<quint32>();
            if (quint32(setoresMiniFat.size()) != nMiniFat) erro(QStringLiteral("tabela curta inválida"));
            for (quint32 s : setoresMiniFat) {
                const qsizetype base = inicio(s);
                for (qsizetype k = 0; k < m_setor / 4; ++k) m_miniFat << u32(a, base + 4 * k);
            }
        }
    }

    // The bytes of the named stream; empty when there is none.
    QByteArray Fluxo(const QString& nomeFluxo) const {
        for (quint32 e : m_alcancadas) {
            if (tipo(e) != 2 || nomeEntrada(e).compare(nomeFluxo, Qt::CaseInsensitive) != 0) continue;
            const quint64 tam = tamanho(e);
            const quint32 primeiro = u32(m_dir, qsizetype(e) * kEntrada + 0x74);
            QByteArray r;
            // A stream of 1000 bytes takes 16 mini sectors, 1024 bytes, and is then cut to 1000.
            // One of 5000 bytes takes 10 sectors of 512, 5120 bytes, from the file itself.
            if (tam < kCorteMini) {
                const QList<quint32> c = cadeia(primeiro, m_miniFat, quint32(m_mini.size() / 64), QStringLiteral("fluxo"));
                for (quint32 s : c) r += m_mini.mid(qsizetype(s) * 64, 64);
            } else {
                const QList<quint32> c = cadeia(primeiro, m_fat, m_setores, QStringLiteral("fluxo"));
                for (quint32 s : c) r += m_a.mid(inicio(s), m_setor);
            }
            if (quint64(r.size()) < tam) erro(QStringLiteral("fluxo \"%1\" incompleto").arg(nomeFluxo));
            r.truncate(qsizetype(tam));
            return r;
        }
        return {};
    }

private:
    [[noreturn]] void erro(const QString& motivo) const { falha(m_nome, motivo); }
    // Sector 0 comes right after the header, hence the + 1: with 512-byte sectors, sector 3 starts
    // at 2048.
    qsizetype inicio(quint32 setor) const { return (qsizetype(setor) + 1) * m_setor; }
    int tipo(qsizetype e) const { return quint8(m_dir[e * kEntrada + 0x42]); }
    quint64 tamanho(qsizetype e) const {
        const qsizetype b = e * kEntrada + 0x78;
        // Version 3 uses only the low 32 bits of the size; the upper half is ignored there.
        return m_v4 ? quint64(u32(m_dir, b)) | (quint64(u32(m_dir, b + 4)) << 32) : u32(m_dir, b);
    }
    QString nomeEntrada(qsizetype e) const {
        const int bytes = u16(m_dir, e * kEntrada + 0x40);
        QString s;
        // The bound leaves out the closing zero: "Workbook" has a length of 18 bytes, so i runs
        // from 0 to 14 and gives 8 characters. A length of 0 gives an empty name.
        for (int i = 0; i + 1 < bytes - 1; i += 2) s += QChar(u16(m_dir, e * kEntrada + i));
        return s;
    }
    // The sectors of a chain, each inside `limite`, none twice.
    QList<quint32> cadeia(quint32 primeiro, const QList<quint32>& tabela, quint32 limite, const QString& oque) const {
        QList<quint32> r;
        QSet<quint32> vistos;
        for (quint32 s = primeiro; s != kFim; s = tabela[s]) {
            // The first bound keeps the sector inside the data, the second keeps the lookup
            // tabela[s] inside the table. Special marks other than kFim are too large for either
            // and end here too. A chain that starts with kFim is simply empty.
            if (s >= limite || s >= quint32(tabela.size())) erro(QStringLiteral("%1 fora do arquivo").arg(oque));
            if (vistos.contains(s)) erro(QStringLiteral("%1 em laço").arg(oque));
            vistos.insert(s);
            r << s;
        }
        return r;
    }

    // Only a reference is kept, so the array given to the constructor must outlive this object, as
    // it does in ConfereXls.
    const QByteArray& m_a;
    QString m_nome;
    qsizetype m_setor = 512;
    bool m_v4 = false;
    quint32 m_setores = 0;
    QList<quint32> m_fat, m_miniFat;
    QByteArray m_dir, m_mini;
    QList<quint32> m_alcancadas;
};

// ---- the workbook stream ----

enum : quint16 {
    rBOF = 0x0809, rEOF = 0x000A, rBOUNDSHEET = 0x0085, rSST = 0x00FC, rCONTINUE = 0x003C, rFORMAT = 0x041E,
    rXF = 0x00E0, rDIMENSION = 0x0200, rBLANK = 0x0201, rNUMBER = 0x0203, rLABEL = 0x0204, rBOOLERR = 0x0205,
    rRK = 0x027E, rLABELSST = 0x00FD, rMULRK = 0x00BD, rMULBLANK = 0x00BE, rFORMULA = 0x0006
};

struct TRegistro {
    quint16 tipo;
    QByteArray dados;
};

// The texts of the shared string table across its CONTINUE records: as many as it says.
void confereTextos(const QList<QByteArray>& partes, const QString& nome) {
    auto erro = [&] { falha(nome, QStringLiteral("tabela de textos danificada")); };
    if (partes.first().size() < 8) erro();
    const quint32 unicos = u32(partes.first(), 4);
    qsizetype total = 0;
    for (const QByteArray& p : partes) total += p.size();
    // A text takes at least 3 bytes, two for its length and one for its options, so the count is
    // bounded before the loop trusts it: 308 bytes allow at most 308 / 3 + 1 = 103 texts.
    if (unicos > quint64(total) / 3 + 1) erro();
    int parte = 0;
    qsizetype pos = 8;
    // parte and pos form one cursor over all the records, which the lambdas below move forward
    // only. Running past the last record is an error.
    auto resta = [&] { return partes[parte].size() - pos; };
    auto avanca = [&] {
        if (++parte >= partes.size()) erro();
        pos = 0;
    };
    auto bytes = [&](qsizetype n) {  // raw bytes, across records
        QByteArray r;
        while (n > 0) {
            if (resta() == 0) avanca();
            const qsizetype k = qMin(n, resta());
            r += partes[parte].mid(pos, k);
            pos += k;
            n -= k;
        }
        return r;
    };
    for (quint32 i = 0; i < unicos; ++i) {
        if (resta() == 0) avanca();
        const QByteArray cab = bytes(3);
        const quint16 caracteres = u16(cab, 0);
        quint8 opcoes = quint8(cab[2]);
        // Bit 0x08 announces formatting runs and bit 0x04 extra data, with their sizes stored in
        // this order before the characters. Both are read now because a continued text overwrites
        // opcoes.
        const quint16 trechos = (opcoes & 0x08) ? u16(bytes(2), 0) : 0;
        const quint32 extra = (opcoes & 0x04) ? u32(bytes(4), 0) : 0;
        for (quint32 faltam = caracteres; faltam > 0;) {
            if (resta() == 0) {
                // The characters go on in the next record, behind a byte of their own options.
                avanca();
                if (resta() == 0) erro();
                // The width can change in the middle of a text: of 10 characters, 6 may end one
                // record as single bytes and the other 4 follow as 1 + 8 bytes.
                opcoes = quint8(partes[parte][pos++]);
            }
            const int largura = (opcoes & 0x01) ? 2 : 1;
            // A two-byte character may not be split between records: with 7 bytes left 3
            // characters fit, and if more are due the odd byte makes cabem 0 on the next round.
            const quint32 cabem = quint32(resta() / largura);
            if (cabem == 0) erro();
            const quint32 k = qMin(faltam, cabem);
            pos += qsizetype(k) * largura;
            faltam -= k;
        }
        bytes(qsizetype(trechos) * 4);
        if (extra > quint32(total)) erro();
        bytes(extra);
    }
}

// The size of a cell record of that kind (row, column, format, then its value).
int tamanhoCelula(quint16 tipo) {
    // Row, column and format take 6 bytes. A number adds 8, an RK value or a text index 4, and a
    // LABEL 2 for its length and 1 for its options. These are minimums; a LABEL's characters are
    // checked separately.
    switch (tipo) {
    case rBLANK: return 6;
    case rBOOLERR: return 8;
    case rLABEL: return 9;
    case rRK:
    case rLABELSST: return 10;
    case rNUMBER: return 14;
    default: return 22;  // FORMULA
    }
}

// Works in two passes. The first cuts the stream into records and notes where each starts, because
// a BOUNDSHEET points forward to a sheet not yet reached. The second checks the records in file
// order, so formats and texts must come before the cells that use them.
void confereLivro(const QByteArray& w, const QString& nome) {
    auto erro = [&](const QString& motivo) { falha(nome, motivo); };
    QList<TRegistro> regs;
    QHash<qsizetype, quint16> inicios;  // a record's start -> its type
    for (qsizetype i = 0; i < w.size();) {
        if (i + 4 > w.size()) erro(QStringLiteral("registro cortado"));
        const quint16 tipo = u16(w, i), tam = u16(w, i + 2);
        if (tipo == 0 && tam == 0) {
            // The stream padded with zeros after its last record.
            for (qsizetype k = i; k < w.size(); ++k)
                if (w[k] != 0) erro(QStringLiteral("registro inválido"));
            break;
        }
        if (tam > kMaiorRegistro || i + 4 + tam > w.size()) erro(QStringLiteral("registro maior que o permitido ou cortado"));
        regs.append({tipo, w.mid(i + 4, tam)});
        inicios.insert(i, tipo);
        i += 4 + tam;
    }
    if (regs.isEmpty() || regs.first().tipo != rBOF || regs.first().dados.size() < 8)
        erro(QStringLiteral("o fluxo do livro não começa por um registro BOF"));
    if (u16(regs.first().dados, 0) != 0x0600)
        erro(QStringLiteral("formato anterior ao Excel 97; salve-a de novo como .xls (Excel 97-2003) ou .xlsx"));

    // These grow during the second pass: a cell's format index must be below the XF records
    // counted so far, and its text index below the count in the last SST.
    int xfs = 0;
    QSet<quint16> formatos;
    quint32 textos = 0;
    qint64 celulas = 0;
    struct TSubfluxo {
        quint16 tipo;
        bool dimensao = false;
        quint32 linhas = 0;
        quint16 colunas = 0;
    };
    // One entry for each BOF not yet closed by its EOF. A stack is needed because a substream can
    // lie inside another, such as a chart in a sheet.
    QList<TSubfluxo> pilha;
    auto minimo = [&](const TRegistro& r, int n) {
        if (r.dados.size() < n) erro(QStringLiteral("registro %1 curto demais").arg(r.tipo, 4, 16, QLatin1Char('0')));
    };
    // A cell's place inside its sheet and its format.
    auto celula = [&](quint32 linha, quint32 coluna, quint16 xf) {
        // Only cells directly inside a worksheet, type 0x0010, are held to its dimensions; those
        // in other substreams are passed over.
        if (pilha.isEmpty() || pilha.last().tipo != 0x0010) return;
        const TSubfluxo& f = pilha.last();
        if (!f.dimensao) erro(QStringLiteral("célula antes das dimensões da aba"));
        // linhas and colunas are one past the last used index: with linhas at 20, row 19 is the
        // last one allowed.
        if (linha >= f.linhas || coluna >= f.colunas) erro(QStringLiteral("célula fora das dimensões da aba"));
        if (xf >= xfs) erro(QStringLiteral("célula com um formato que não existe"));
    };
    for (qsizetype k = 0; k < regs.size(); ++k) {
        const TRegistro& r = regs[k];
        const QByteArray& d = r.dados;
        switch (r.tipo) {
        case rBOF:
            minimo(r, 8);
            if (u16(d, 0) != 0x0600) erro(QStringLiteral("aba em formato anterior ao Excel 97"));
            pilha.append(TSubfluxo{u16(d, 2)});
            break;
        case rEOF:
            if (pilha.isEmpty()) erro(QStringLiteral("registro EOF sem BOF"));
            pilha.removeLast();
            break;
        case rBOUNDSHEET: {
            minimo(r, 8);
            // The position must be the exact start of a BOF record; one that points into the
            // middle of a record is not in the table and yields 0.
            if (inicios.value(qsizetype(u32(d, 0)), 0) != rBOF) erro(QStringLiteral("aba fora do livro"));
            break;
        }
        case rFORMAT:
            minimo(r, 2);
            formatos.insert(u16(d, 0));
            break;
        case rXF:
            minimo(r, 20);
            // Numbers from 164 on are formats defined by the workbook and need an earlier FORMAT
            // record. Lower ones are built in and may lack one.
            if (u16(d, 2) >= 164 && !formatos.contains(u16(d, 2))) erro(QStringLiteral("formato de célula que não existe"));
            ++xfs;
            break;
        case rSST: {
            QList<QByteArray> partes{d};
            // A long table goes on in the CONTINUE records right after it. The outer loop meets
            // these again and ignores them.
            for (qsizetype j = k + 1; j < regs.size() && regs[j].tipo == rCONTINUE; ++j) partes << regs[j].dados;
            confereTextos(partes, nome);
            // Read after confereTextos, which has made sure that the record has these 8 bytes.
            textos = u32(d, 4);
            break;
        }
        case rDIMENSION: {
            minimo(r, 14);
            if (pilha.isEmpty()) break;
            TSubfluxo& f = pilha.last();
            const quint32 l0 = u32(d, 0), l1 = u32(d, 4);
            const quint16 c0 = u16(d, 8), c1 = u16(d, 10);
            if (l0 > l1 || c0 > c1 || l1 > 65536 || c1 > 256) erro(QStringLiteral("dimensões da aba inválidas"));
            // Counted from row 0 and column 0, not from the first used cell: rows 10 to 19 in
            // columns 0 to 4 count as 20 * 5 = 100. The sum runs over all the sheets, so many
            // moderate ones can reach the limit together.
            celulas += qint64(l1) * c1;
            if (celulas > kLimiteCelulas)
                erro(QStringLiteral("mais de %1 células, além do que uma importação lê").arg(kLimiteCelulas));
            f.dimensao = true;
            f.linhas = l1;
            f.colunas = c1;
            break;
        }
        case rBLANK:
        case rNUMBER:
        case rLABEL:
        case rBOOLERR:
        case rRK:
        case rLABELSST:
        case rFORMULA: {
            minimo(r, tamanhoCelula(r.tipo));
            // The length is at byte 6 and the width flag at byte 8: 5 two-byte characters need 9 +
            // 10 = 19 bytes. The minimum size is checked first because this line reads byte 8.
            if (r.tipo == rLABEL && d.size() < 9 + qsizetype(u16(d, 6)) * ((quint8(d[8]) & 1) ? 2 : 1))
                erro(QStringLiteral("texto de célula cortado"));
            if (r.tipo == rLABELSST && u32(d, 6) >= textos) erro(QStringLiteral("célula com um texto que não existe"));
            celula(u16(d, 0), u16(d, 2), u16(d, 4));
            break;
        }
        case rMULRK:
        case rMULBLANK: {
            // A cell takes 6 bytes in a MULRK, format and value, and 2 in a MULBLANK, format only.
            // Around the cells stand the row, the first column and, at the end, the last column:
            // columns 2 to 4 in a MULRK make 6 + 3 * 6 = 24 bytes.
            const int passo = r.tipo == rMULRK ? 6 : 2;
            minimo(r, 6 + passo);
            const quint16 primeira = u16(d, 2), ultima = u16(d, d.size() - 2);
            if ((d.size() - 6) % passo || ultima < primeira || qsizetype(ultima - primeira + 1) != (d.size() - 6) / passo)
                erro(QStringLiteral("registro de células inválido"));
            // The formats start at byte 4 and are passo bytes apart, so in a MULRK the third
            // cell's is at 4 + 2 * 6 = 16.
            for (int c = primeira; c <= ultima; ++c) celula(u16(d, 0), quint32(c), u16(d, 4 + qsizetype(c - primeira) * passo));
            break;
        }
        default: break;
        }
    }
    // Each BOF needs its EOF; a stream that stops between records is noticed only here.
    if (!pilha.isEmpty()) erro(QStringLiteral("livro sem o registro EOF"));
}

}  // namespace

void ConfereXls(const QByteArray& arquivo, const QString& nome) {
    // The size is checked first, before any table is built from the file.
    if (arquivo.size() > kLimiteArquivoXls)
        falha(nome, QStringLiteral("maior que %1 MB, além do que uma importação lê").arg(kLimiteArquivoXls / (1024 * 1024)));
    const TComposto composto(arquivo, nome);
    const QByteArray livro = composto.Fluxo(QStringLiteral("Workbook"));
    // A stream of zero length also gives an empty result and is refused in the same way as a
    // missing one.
    if (livro.isEmpty()) falha(nome, QStringLiteral("sem o fluxo do livro (formato anterior ao Excel 97?)"));
    confereLivro(livro, nome);
}

}  // namespace zunfo::Planilha
