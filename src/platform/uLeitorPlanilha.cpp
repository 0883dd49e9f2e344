// The spreadsheet reader. An .xlsx is a zip of XML parts: the package relationships lead to
// the workbook, the workbook's first <sheet> and its relationships to the worksheet part;
// texts may sit in the shared string table and the cell's style tells whether a number is a
// date. An .xls is handed to FreeXL, which resolves dates itself.
#include "platform/uLeitorPlanilha.h"

#include "platform/uConfereXls.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTime>

#include <freexl.h>
#include <libxml/xmlreader.h>
#include <zip.h>

#include <cmath>
#include <functional>
#include <memory>

namespace zunfo::Planilha {
namespace {

enum class TTipoData { Nenhum, Data, DataHora, Hora };

// The cells read so far; the used range grows with each filled cell, never past what an
// import reads (two cells far apart must not ask for a range of billions).
class TGrade {
public:
    explicit TGrade(const QString& caminho) : m_caminho(caminho) {}
    // Empty texts are dropped here, so blank cells that carry only a style don't widen the range.
    void Celula(int linha, int coluna, const QString& texto) {
        if (texto.isEmpty() || linha < 0 || coluna < 0) return;
        // Measures the whole rectangle the grid would span with this cell, before allocating it:
        // one cell at row index 999999 and column index 99 counts as 1000000 × 100 cells. The
        // product is made in 64 bits so it can't wrap below the limit.
        if (qint64(qMax<qsizetype>(m_linhas.size(), linha + 1)) * qMax(m_colunas, coluna + 1) > kLimiteCelulas)
            throw EPlanilha(QStringLiteral("A planilha %1 não pôde ser lida: mais de %2 células, além do que uma importação lê")
                                .arg(m_caminho)
                                .arg(kLimiteCelulas));
        while (m_linhas.size() <= linha) m_linhas.append(QStringList());
        QStringList& l = m_linhas[linha];
        while (l.size() <= coluna) l.append(QString());
        // A second cell at the same place replaces the first.
        l[coluna] = texto;
        m_colunas = std::max(m_colunas, coluna + 1);
    }
    // Rows are only as long as their last filled cell until now; padding them to the widest makes
    // the table rectangular. The rows are moved out, so this is for one call at the end.
    QList<QStringList> Resultado() {
        for (QStringList& l : m_linhas)
            while (l.size() < m_colunas) l.append(QString());
        return std::move(m_linhas);
    }

private:
    QString m_caminho;
    QList<QStringList> m_linhas;
    int m_colunas = 0;
};

// The whole part of the serial counts days and the fraction is the share of a day: 45292.5 is
// 01/01/2024 12:00:00.
QString TextoDataSerial(double serial, bool base1904, TTipoData tipo) {
    double dias = std::floor(serial);
    qint64 segundos = qint64(std::llround((serial - dias) * 86400.0));
    // Rounding can fill the day: a fraction of 0.999999 gives 86399.91 seconds, rounded to 86400.
    // It is carried to the next day, or the time would wrap to midnight of the same one.
    if (segundos >= 86400) {
        dias += 1;
        segundos -= 86400;
    }
    QDate d;
    // The 1904 system calls 01/01/1904 day 0. In the other one, serial 1 is 01/01/1900 and 59 is
    // 28/02/1900; from 61 on the base moves back a day, so 61 is 01/03/1900, the date that 60 also
    // gives.
    if (base1904) d = QDate(1904, 1, 1).addDays(qint64(dias));
    else if (dias >= 61) d = QDate(1899, 12, 30).addDays(qint64(dias));  // past the 1900 leap day Excel invents
    else d = QDate(1899, 12, 31).addDays(qint64(dias));
    const QTime t = QTime(0, 0).addSecs(int(segundos));
    switch (tipo) {
    case TTipoData::Hora: return t.toString(QStringLiteral("hh:mm:ss"));
    case TTipoData::DataHora: return d.toString(QStringLiteral("dd/MM/yyyy")) + u' ' + t.toString(QStringLiteral("hh:mm:ss"));
    default: return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
}

// Whether an Excel number format shows a date, a time or both.
TTipoData TipoDoFormato(int id, const QString& codigo) {
    // These ids decide alone, even when the file also gives a code for them; the code is looked at
    // only for the others.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return TTipoData::Data;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47)) return TTipoData::Hora;
    if (id == 22) return TTipoData::DataHora;
    if (codigo.isEmpty()) return TTipoData::Nenhum;
    // Quoted texts, escaped characters and bracketed colours or conditions say nothing of dates.
    QString limpo;
    bool aspas = false, colchete = false;
    // Keeps just the characters that can be date letters, in lower case: [Red]0.00"d" becomes
    // 0.00, and [h]:mm becomes h:mm. A backslash, an underscore or an asterisk takes the next
    // character away with it.
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (aspas) {
            if (c == u'"') aspas = false;
        } else if (colchete) {
            if (c == u']') colchete = false;
            else if (c == u'h' || c == u'H' || c == u's' || c == u'S') limpo += u'h';  // [h]:mm elapsed time
        } else if (c == u'"') aspas = true;
        else if (c == u'[') colchete = true;
        else if (c == u'\\' || c == u'_' || c == u'*') ++i;
        else limpo += c.toLower();
    }
    if (limpo.contains(QLatin1String("general"))) return TTipoData::Nenhum;
    const bool data = limpo.contains(u'd') || limpo.contains(u'y');
    const bool hora = limpo.contains(u'h') || limpo.contains(u's');
    if (data && hora) return TTipoData::DataHora;
    if (data) return TTipoData::Data;
    if (hora) return TTipoData::Hora;
    // An m is a month or a minute. Beside h or s it was already settled as time, as in mm:ss, so
    // an m without day, year, hour or second is a month.
    if (limpo.contains(u'm')) return TTipoData::Data;
    return TTipoData::Nenhum;
}

// ---- .xlsx ----

class TPacote {
public:
    explicit TPacote(const QString& caminho) {
        int erro = 0;
        m_zip = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro);
        if (!m_zip) throw EPlanilha(QStringLiteral("A planilha %1 não pôde ser aberta (arquivo .xlsx danificado)").arg(caminho));
    }
    ~TPacote() {
        // Closes the archive without writing anything back.
        if (m_zip) zip_discard(m_zip);
    }
    TPacote(const TPacote&) = delete;
    TPacote& operator=(const TPacote&) = delete;

    bool Existe(const QString& nome) const { return zip_name_locate(m_zip, nome.toUtf8().constData(), 0) >= 0; }

    // The part inflated, never more than kLimiteParteXlsx bytes (whatever its entry declares)
    // nor, with every part read before, more than kLimiteLidoXlsx.
    QByteArray Parte(const QString& nome) const {
        const zip_int64_t i = zip_name_locate(m_zip, nome.toUtf8().constData(), 0);
        if (i < 0) throw EPlanilha(QStringLiteral("A planilha não tem a parte %1").arg(nome));
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            throw EPlanilha(QStringLiteral("A parte %1 da planilha não pôde ser lida").arg(nome));
        // What is left of the total allowance may be less than the limit of one part.
        const qint64 limite = qMin(kLimiteParteXlsx, kLimiteLidoXlsx - m_lidos);
        const auto grande = [&] {
            return EPlanilha(QStringLiteral("A parte %1 da planilha passa de %2 MB, além do que uma importação lê")
                                 .arg(nome)
                                 .arg(kLimiteParteXlsx / (1024 * 1024)));
        };
        // A part that declares too much is refused before any of it is inflated; the loop below
        // then counts the bytes that really come out.
        if (st.size > zip_uint64_t(limite)) throw grande();
        zip_file_t* f = zip_fopen_index(m_zip, zip_uint64_t(i), 0);
        if (!f) throw EPlanilha(QStringLiteral("A parte %1 da planilha não pôde ser lida").arg(nome));
        QByteArray dados;
        QByteArray bloco(64 * 1024, Qt::Uninitialized);
        zip_int64_t lidos = 0;
        while ((lidos = zip_fread(f, bloco.data(), zip_uint64_t(bloco.size()))) > 0) {
            // Tested before the append, so the buffer never passes the limit. The handle has no
            // owner that would close it, so it is closed by hand before the throw.
            if (dados.size() + lidos > limite) {
                zip_fclose(f);
                throw grande();
            }
            dados.append(bloco.constData(), qsizetype(lidos));
        }
        zip_fclose(f);
        // A negative count is a read or checksum error; a size other than the declared one means
        // the part is cut short or its entry is wrong.
        if (lidos < 0 || zip_uint64_t(dados.size()) != st.size)
            throw EPlanilha(QStringLiteral("A parte %1 da planilha está danificada").arg(nome));
        m_lidos += dados.size();
        return dados;
    }

private:
    zip_t* m_zip = nullptr;
    // Adds up over the life of the package, so many parts that each fit can't together pass the
    // total; mutable because Parte is const.
    mutable qint64 m_lidos = 0;
};

// A pull reader over one XML part; entities are not expanded and nothing is fetched.
class TXml {
public:
    // The reader works on the bytes in place, so they are kept here.
    TXml(QByteArray dados, const QString& nome) : m_dados(std::move(dados)), m_nome(nome) {
        // Takes the bytes from m_dados, since the parameter is empty after the move.
        m_r = xmlReaderForMemory(m_dados.constData(), int(m_dados.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_COMPACT);
        if (!m_r) throw EPlanilha(QStringLiteral("A parte %1 da planilha não é XML").arg(nome));
        // The failure is raised with its own message; libxml2 need not print it.
        xmlTextReaderSetErrorHandler(m_r, [](void*, const char*, xmlParserSeverities, xmlTextReaderLocatorPtr) {}, nullptr);
    }
    ~TXml() { xmlFreeTextReader(m_r); }
    // A copy would free the same reader twice.
    TXml(const TXml&) = delete;
    TXml& operator=(const TXml&) = delete;

    // False only at the end of the part; malformed XML raises instead, so a loop over this can't
    // mistake damage for the end.
    bool Proximo() {
        const int rc = xmlTextReaderRead(m_r);
        if (rc < 0) throw EPlanilha(QStringLiteral("A parte %1 da planilha está danificada").arg(m_nome));
        return rc == 1;
    }
    int Tipo() const { return xmlTextReaderNodeType(m_r); }
    bool Abre(const char* nome) const { return Tipo() == XML_READER_TYPE_ELEMENT && Nome() == nome; }
    bool Fecha(const char* nome) const { return Tipo() == XML_READER_TYPE_END_ELEMENT && Nome() == nome; }
    // An element such as <v/> produces no end event. Code that sets a flag on Abre must test this,
    // or the flag would stay on with no Fecha to clear it.
    bool Vazio() const { return xmlTextReaderIsEmptyElement(m_r) == 1; }
    // Text made only of blanks comes as a whitespace node, so those types count as text too.
    bool Texto() const {
        const int t = Tipo();
        return t == XML_READER_TYPE_TEXT || t == XML_READER_TYPE_CDATA || t == XML_READER_TYPE_WHITESPACE ||
               t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
    }
    // The reader owns the string and may reuse it at the next read, so it is copied at once.
    QString Valor() const {
        const xmlChar* v = xmlTextReaderConstValue(m_r);
        return v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    }
    // The attribute by its local name, whatever its prefix.
    QString Atributo(const char* nome) const {
        QString valor;
        // A missing attribute and an empty one both give an empty string.
        if (xmlTextReaderMoveToFirstAttribute(m_r) != 1) return valor;
        do {
            const xmlChar* n = xmlTextReaderConstLocalName(m_r);
            if (n && qstrcmp(reinterpret_cast<const char*>(n), nome) == 0) {
                valor = Valor();
                break;
            }
        } while (xmlTextReaderMoveToNextAttribute(m_r) == 1);
        // Back to the element, or Tipo, Abre and Vazio would answer for the attribute.
        xmlTextReaderMoveToElement(m_r);
        return valor;
    }

private:
    QByteArray Nome() const {
        const xmlChar* n = xmlTextReaderConstLocalName(m_r);
        return n ? QByteArray(reinterpret_cast<const char*>(n)) : QByteArray();
    }
    QByteArray m_dados;
    xmlTextReaderPtr m_r = nullptr;
    QString m_nome;
};

struct TRelacao {
    QString tipo, alvo;
};

// Relationship targets made package paths: relative to the source part's folder, or absolute.
QHash<QString, TRelacao> Relacoes(const TPacote& p, const QString& parteRels, const QString& pasta) {
    QHash<QString, TRelacao> r;
    // Without the relationships part the map is empty, and callers fall back or find no target.
    if (!p.Existe(parteRels)) return r;
    TXml x(p.Parte(parteRels), parteRels);
    while (x.Proximo()) {
        if (!x.Abre("Relationship")) continue;
        QString alvo = x.Atributo("Target");
        if (alvo.startsWith(u'/')) alvo = alvo.mid(1);
        else {
            QString base = pasta;
            // Each "../" takes one folder off the base, which ends in a slash: "xl/worksheets/"
            // becomes "xl/".
            while (alvo.startsWith(QLatin1String("../"))) {
                alvo = alvo.mid(3);
                base = base.section(u'/', 0, -3, QString::SectionIncludeTrailingSep);
            }
            alvo = base + alvo;
        }
        r.insert(x.Atributo("Id"), {x.Atributo("Type"), alvo});
    }
    return r;
}

// The trailing slash is kept so names can be appended directly; a part at the top has an empty
// folder.
QString PastaDe(const QString& parte) {
    const qsizetype i = parte.lastIndexOf(u'/');
    return i < 0 ? QString() : parte.left(i + 1);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
QString RelsDe(const QString& parte) {
    return PastaDe(parte) + QStringLiteral("_rels/") + parte.mid(PastaDe(parte).size()) + QStringLiteral(".rels");
}

// Only the end of the type is compared, because the start of the URI differs between the
// transitional and the strict form of the format.
QString AlvoPorTipo(const QHash<QString, TRelacao>& r, const char* sufixo) {
    for (const TRelacao& rel : r)
        if (rel.tipo.endsWith(QLatin1String(sufixo))) return rel.alvo;
    return {};
}

// Cells refer to these texts by position, so every <si> must add exactly one entry. A formatted
// text is split into several <t> runs, joined here; the phonetic readings inside <rPh> are left
// out.
QStringList TextosCompartilhados(const TPacote& p, const QString& parte) {
    QStringList textos;
    if (parte.isEmpty() || !p.Existe(parte)) return textos;
    TXml x(p.Parte(parte), parte);
    QString atual;
    bool emItem = false, emTexto = false, emFonetica = false;
    while (x.Proximo()) {
        if (x.Abre("si")) {
            atual.clear();
            emItem = true;
            // No end event will come for it, yet the entry must exist or every later index would
            // shift by one.
            if (x.Vazio()) {
                textos.append(QString());
                emItem = false;
            }
        } else if (x.Fecha("si")) {
            textos.append(atual);
            emItem = false;
        } else if (x.Abre("rPh")) emFonetica = !x.Vazio();
        else if (x.Fecha("rPh")) emFonetica = false;
        else if (x.Abre("t")) emTexto = !x.Vazio();
        else if (x.Fecha("t")) emTexto = false;
        else if (emItem && emTexto && !emFonetica && x.Texto()) atual += x.Valor();
    }
    return textos;
}

// Per cell style index, whether its numbers are dates.
QList<TTipoData> EstilosDeData(const TPacote& p, const QString& parte) {
    QList<TTipoData> r;
    if (parte.isEmpty() || !p.Existe(parte)) return r;
    TXml x(p.Parte(parte), parte);
    QHash<int, QString> formatos;
    // Cells index the <xf> entries of cellXfs only; those of other lists in the part would shift
    // the positions.
    bool emCelulas = false;
    while (x.Proximo()) {
        if (x.Abre("numFmt")) formatos.insert(x.Atributo("numFmtId").toInt(), x.Atributo("formatCode"));
        else if (x.Abre("cellXfs")) emCelulas = !x.Vazio();
        else if (x.Fecha("cellXfs")) emCelulas = false;
        else if (emCelulas && x.Abre("xf")) {
            const int id = x.Atributo("numFmtId").toInt();
            // An id without a code of its own passes an empty one, and TipoDoFormato then decides
            // by the id.
            r.append(TipoDoFormato(id, formatos.value(id)));
        }
    }
    return r;
}

// "BC12" → row 11, column 54; false when it is not a cell reference.
bool Referencia(const QString& ref, int& linha, int& coluna) {
    int c = 0, l = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        // Base 26 with A as 1: in BC, B gives 2 and C makes 2 × 26 + 3 = 55, index 54. The limit
        // is tested at each letter, so a long run can't overflow.
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > 16384) return false;
    }
    // Letters alone or digits alone are no reference.
    if (i == 0 || i == ref.size()) return false;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit()) return false;
        l = l * 10 + ref[i].digitValue();
        if (l > 1048576) return false;
    }
    // Written after the last character was accepted, so a text with a stray character leaves the
    // caller's values as they were.
    linha = l - 1;
    coluna = c - 1;
    return l > 0;
}

// Shared texts and styles are loaded before the sheet, because its cells carry only indexes into
// them. Then one pass over the sheet collects each cell's pieces, and fechaCelula turns them into
// text at the closing tag.
QList<QStringList> LerXlsx(const QString& caminho) {
    const TPacote p(caminho);
    const auto raiz = Relacoes(p, QStringLiteral("_rels/.rels"), QString());
    QString livro = AlvoPorTipo(raiz, "/officeDocument");
    if (livro.isEmpty()) livro = QStringLiteral("xl/workbook.xml");
    const auto rels = Relacoes(p, RelsDe(livro), PastaDe(livro));

    QString idAba;
    bool base1904 = false;
    {
        TXml x(p.Parte(livro), livro);
        while (x.Proximo()) {
            // The date system stands before the sheets in the workbook, so it is known by the time
            // the first sheet ends the loop.
            if (x.Abre("workbookPr")) {
                const QString v = x.Atributo("date1904");
                base1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (x.Abre("sheet")) {
                // Matches r:id by its local name; sheetId is another attribute and leads to no
                // relationship.
                idAba = x.Atributo("id");
                break;
            }
        }
    }
    if (idAba.isEmpty() || !rels.contains(idAba)) throw EPlanilha(QStringLiteral("A planilha %1 não tem nenhuma aba").arg(caminho));
    const QString aba = rels.value(idAba).alvo;
    const QStringList textos = TextosCompartilhados(p, AlvoPorTipo(rels, "/sharedStrings"));
    const QList<TTipoData> datas = EstilosDeData(p, AlvoPorTipo(rels, "/styles"));

    TGrade grade(caminho);
    TXml x(p.Parte(aba), aba);
    // One before the first, so a row or cell without a position of its own lands on index 0.
    int linha = -1, coluna = -1;
    QString tipo, valor, textoEmLinha;
    int estilo = 0;
    bool emValor = false, emTextoEmLinha = false, emFonetica = false, emCelula = false;
    auto fechaCelula = [&] {
        QString texto;
        if (tipo == QLatin1String("s")) {
            bool ok = false;
            // An index that isn't a number or lies outside the table gives an empty text, which
            // the grid drops.
            const int i = valor.trimmed().toInt(&ok);
            texto = ok ? textos.value(i) : QString();
        } else if (tipo == QLatin1String("inlineStr")) texto = textoEmLinha;
        else if (tipo == QLatin1String("str") || tipo == QLatin1String("e")) texto = valor;
        else if (tipo == QLatin1String("b")) texto = valor.trimmed() == QLatin1String("1") ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
        else if (tipo == QLatin1String("d")) {
            const QDateTime dt = QDateTime::fromString(valor.trimmed(), Qt::ISODate);
            // A date at midnight is written without its time.
            texto = dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                             : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        } else if (!valor.trimmed().isEmpty()) {
            bool ok = false;
            const double v = valor.trimmed().toDouble(&ok);
            // A style index outside the list counts as no date, so the number is shown as a
            // number.
            const TTipoData td = datas.value(estilo, TTipoData::Nenhum);
            // A value that doesn't parse as a number is kept as it stands rather than lost.
            texto = !ok ? valor : td != TTipoData::Nenhum ? TextoDataSerial(v, base1904, td) : TextoNumero(v);
        }
        // A boolean cell without a value would otherwise show as FALSO.
        if (!(tipo == QLatin1String("b") && valor.trimmed().isEmpty())) grade.Celula(linha, coluna, texto);
    };
    while (x.Proximo()) {
        if (x.Abre("row")) {
            const int r = x.Atributo("r").toInt();
            // The row number is optional; without it the row follows the previous one.
            linha = r > 0 ? r - 1 : linha + 1;
            coluna = -1;
        } else if (x.Abre("c")) {
            // The reference is optional too: after a cell in C, one without it goes to D. A valid
            // reference wins over both counters and also sets the row.
            int l = linha, c = coluna + 1;
            const QString ref = x.Atributo("r");
            if (!ref.isEmpty() && Referencia(ref, l, c)) linha = l;
            coluna = c;
            tipo = x.Atributo("t");
            estilo = x.Atributo("s").toInt();
            valor.clear();
            textoEmLinha.clear();
            // A cell that holds only a style, such as <c s="1"/>, has no end event and nothing to
            // store.
            emCelula = !x.Vazio();
        } else if (x.Fecha("c")) {
            if (emCelula) fechaCelula();
            emCelula = false;
        } else if (emCelula && x.Abre("v")) emValor = !x.Vazio();
        else if (x.Fecha("v")) emValor = false;
        else if (emCelula && x.Abre("rPh")) emFonetica = !x.Vazio();
        else if (x.Fecha("rPh")) emFonetica = false;
        else if (emCelula && x.Abre("t")) emTextoEmLinha = !x.Vazio();
        else if (x.Fecha("t")) emTextoEmLinha = false;
        else if (x.Texto()) {
            // A value may come as several text and CDATA nodes, so the pieces are appended. Text
            // outside these flags, such as a formula's, is ignored.
            if (emValor) valor += x.Valor();
            else if (emTextoEmLinha && !emFonetica) textoEmLinha += x.Valor();
        }
    }
    return grade.Resultado();
}

// ---- .xls ----

QList<QStringList> LerXls(const QString& caminho) {
    // The library trusts the file's offsets and counts: it reads only a file that passed ours.
    {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw EPlanilha(QStringLiteral("A planilha %1 não pôde ser aberta: %2").arg(caminho, f.errorString()));
        ConfereXls(f.read(kLimiteArquivoXls + 1), caminho);  // one byte more than the limit tells a larger file
    }
    const void* h = nullptr;
    const int rc = freexl_open(QFile::encodeName(caminho).constData(), &h);
    // Takes the handle before the result is tested, so each throw below closes it, even when the
    // open reported an error.
    std::unique_ptr<const void, std::function<void(const void*)>> fecha(h, [](const void* p) {
        if (p) freexl_close(p);
    });
    // FreeXL may answer OK without a handle for a workbook it could not take.
    if (rc != FREEXL_OK || !h) throw EPlanilha(QStringLiteral("A planilha %1 não pôde ser lida (arquivo .xls danificado ou protegido)").arg(caminho));
    unsigned int info = 0;
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throw EPlanilha(QStringLiteral("A planilha %1 está protegida por senha").arg(caminho));
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        throw EPlanilha(QStringLiteral("A planilha %1 não tem nenhuma aba").arg(caminho));
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    // The sheet must be selected first: the dimensions and the cells are those of the active one.
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK || freexl_worksheet_dimensions(h, &linhas, &colunas) != FREEXL_OK)
        throw EPlanilha(QStringLiteral("A primeira aba da planilha %1 não pôde ser lida").arg(caminho));
    TGrade grade(caminho);
    for (unsigned int l = 0; l < linhas; ++l) {
        for (unsigned short c = 0; c < colunas; ++c) {
            FreeXL_CellValue v;
            // A cell that can't be read stays blank and the rest of the sheet goes on.
            if (freexl_get_cell_value(h, l, c, &v) != FREEXL_OK) continue;
            QString texto;
            switch (v.type) {
            case FREEXL_CELL_INT: texto = QString::number(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: texto = TextoNumero(v.value.double_value); break;
            case FREEXL_CELL_TEXT:
            // The text belongs to FreeXL, so it is copied while the handle is open.
            case FREEXL_CELL_SST_TEXT: texto = QString::fromUtf8(v.value.text_value); break;
            case FREEXL_CELL_DATE:
                // FreeXL hands dates over as text, year first; they are rewritten to the same form
                // the .xlsx reader gives. One that doesn't parse becomes an empty text.
                texto = QDate::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd"))
                            .toString(QStringLiteral("dd/MM/yyyy"));
                break;
            case FREEXL_CELL_DATETIME:
                texto = QDateTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                            .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
                break;
            case FREEXL_CELL_TIME: texto = QString::fromLatin1(v.value.text_value); break;
            // Empty cells keep an empty text, which the grid ignores.
            default: break;
            }
            grade.Celula(int(l), int(c), texto);
        }
    }
    return grade.Resultado();
}

}  // namespace

QString TextoNumero(double valor) {
    // Infinity and NaN have no digits to show, so the cell becomes blank.
    if (!std::isfinite(valor)) return QString();
    // Whole numbers are written with all their digits and no exponent; below 1e15 they fit a
    // qint64 exactly.
    if (valor == std::floor(valor) && std::fabs(valor) < 1e15) return QString::number(qint64(valor));
    // Fifteen significant digits hide the binary residue: 0.1 + 0.2 gives 0,3 and not
    // 0,30000000000000004. Very large values keep an exponent, as in 1E+20.
    QString s = QString::number(valor, 'g', 15);
    s.replace(u'.', u',');
    s.replace(u'e', u'E');
    return s;
}

// The first bytes choose the reader, not the extension, so a renamed workbook still opens. Any zip
// goes to LerXlsx, which raises when the workbook part is missing; a file too short for either
// signature falls through to the error.
QList<QStringList> LerPrimeiraAba(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw EPlanilha(QStringLiteral("A planilha %1 não pôde ser aberta: %2").arg(caminho, f.errorString()));
    const QByteArray inicio = f.read(8);
    f.close();
    if (inicio.startsWith("PK\x03\x04")) return LerXlsx(caminho);
    if (inicio == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return LerXls(caminho);
    throw EPlanilha(QStringLiteral("O arquivo %1 não é uma planilha do Excel (.xlsx ou .xls)").arg(caminho));
}

}  // namespace zunfo::Planilha
