/*
 * Cuts groups out of an XML text by plain string search, reads typed fields and attributes from
 * the group cut last, and writes a Signature element. A cut at level n takes the text of level n-1
 * and stores its piece in level n and in Grupo, from which rCampo and rAtributo read, so the
 * parent has to be cut first. To keep repeated searches cheap, Localizar remembers where "<"
 * stands in a few whole texts and maps the slices cut from them back to those places. That memory
 * changes even while fields are read, so one reader must not serve two threads at once.
 */
#include "fiscal/base/uZOReLeitor.h"

#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReSignature.h"

#include <QHash>
#include <QStringView>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <string>

namespace zunfo {

using namespace ZOReCampos;

namespace {

// Level 0 is the whole document and groups use levels 1 to 10, the range that rExtrai and
// rExtraiProximo check.
constexpr int kNiveis = 11;

// The keys keep their letter case because "Aacute" and "aacute" are different letters. The table
// is built on the first call and shared from then on.
const QHash<QString, QChar>& NomesReferencia() {
    static const QHash<QString, QChar> nomes = [] {
        QHash<QString, QChar> h{{QStringLiteral("nbsp"), QLatin1Char(' ')},   {QStringLiteral("amp"), QLatin1Char('&')},
                                {QStringLiteral("lt"), QLatin1Char('<')},     {QStringLiteral("gt"), QLatin1Char('>')},
                                {QStringLiteral("quot"), QLatin1Char('"')},   {QStringLiteral("cent"), QChar(0xA2)},
                                {QStringLiteral("pound"), QChar(0xA3)},       {QStringLiteral("yen"), QChar(0xA5)},
                                {QStringLiteral("euro"), QChar(0x20AC)},      {QStringLiteral("copy"), QChar(0xA9)},
                                {QStringLiteral("reg"), QChar(0xAE)}};
        struct Acento {
            const char* sufixo;
            const char* vogais;
        };
        // Accented vowels by HTML name; the letter and its composed character come from NFC.
        const Acento acentos[] = {{"grave", "AEIOU"}, {"acute", "AEIOU"}, {"circ", "AEIOU"},
                                  {"uml", "AEIOU"},   {"tilde", "AO"},    {"cedil", "C"}};
        const QHash<QString, char16_t> marcas{{QStringLiteral("grave"), 0x0300}, {QStringLiteral("acute"), 0x0301},
                                             {QStringLiteral("circ"), 0x0302},  {QStringLiteral("uml"), 0x0308},
                                             {QStringLiteral("tilde"), 0x0303}, {QStringLiteral("cedil"), 0x0327}};
        for (const Acento& a : acentos) {
            const QString sufixo = QLatin1String(a.sufixo);
            for (const char* v = a.vogais; *v; ++v) {
                for (QChar letra : {QChar::fromLatin1(*v), QChar::fromLatin1(*v).toLower()}) {
                    // For "a" and "acute", U+0061 U+0301 composes to the single character U+00E1,
                    // stored under "aacute". The pairs listed above all have a composed form, so
                    // at(0) is the whole letter; a pair without one would lose its accent here.
                    const QString composto =
                        (QString(letra) + QChar(marcas.value(sufixo))).normalized(QString::NormalizationForm_C);
                    h.insert(QString(letra) + sufixo, composto.at(0));
                }
            }
        }
        return h;
    }();
    return nomes;
}

// Which references a text decodes: the reader's table of names, the attribute's few, or
// only what XML itself defines.
enum class TReferencias { Nomes, Atributo, Xml };

// XML's characters: no other control than tab, line feed and carriage return.
bool CaractereXml(uint cp) { return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp != 0xFFFE && cp != 0xFFFF); }

// Decodes "&...;" references in one pass; what cannot be decoded stays as it is.
QString DecodificarReferencias(const QString& s, TReferencias quais) {
    // Fields are short: a plain look at each character beats a general search.
    if (std::none_of(s.cbegin(), s.cend(), [](QChar c) { return c == QLatin1Char('&'); })) return s;
    // "apos" is left out: in an attribute an apostrophe is decoded from its number, 39, by the
    // test further down, while "&apos;" stays as written.
    static const QHash<QString, QChar> basicos{{QStringLiteral("amp"), QLatin1Char('&')},
                                               {QStringLiteral("lt"), QLatin1Char('<')},
                                               {QStringLiteral("gt"), QLatin1Char('>')},
                                               {QStringLiteral("quot"), QLatin1Char('"')}};
    static const QHash<QString, QChar> xml{{QStringLiteral("amp"), QLatin1Char('&')},
                                           {QStringLiteral("lt"), QLatin1Char('<')},
                                           {QStringLiteral("gt"), QLatin1Char('>')},
                                           {QStringLiteral("quot"), QLatin1Char('"')},
                                           {QStringLiteral("apos"), QLatin1Char('\'')}};
    const bool todosOsNomes = quais == TReferencias::Nomes;
    QString r;
    r.reserve(s.size());
    qsizetype i = 0;
    while (i < s.size()) {
        if (s[i] != QLatin1Char('&')) {
            r += s[i++];
            continue;
        }
        // With no ";" left, no later reference can be complete either, so the rest is copied as it
        // is.
        const qsizetype fim = s.indexOf(QLatin1Char(';'), i + 1);
        if (fim < 0) {
            r += s.mid(i);
            break;
        }
        const QString ref = s.mid(i + 1, fim - i - 1);
        QString decodificado;
        if (ref.startsWith(QLatin1Char('#')) && ref.size() > 1) {
            const bool hex = ref[1] == QLatin1Char('x') || ref[1] == QLatin1Char('X');
            bool ok = false;
            const uint cp = hex ? ref.mid(2).toUInt(&ok, 16) : ref.mid(1).toUInt(&ok, 10);
            // In an attribute "&#39;" and "&#x41;" are decoded but "&#65;" stays as written; with
            // the full table of names, decimal and hexadecimal numbers are both taken. The next
            // test rejects zero, surrogates and numbers beyond Unicode in all three modes.
            const bool aceito = quais == TReferencias::Xml ? CaractereXml(cp) : todosOsNomes || hex || cp == 39;
            if (ok && aceito && cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                const char32_t c = cp;
                decodificado = QString::fromUcs4(&c, 1);
            }
        } else {
            const auto& tabela = todosOsNomes ? NomesReferencia() : quais == TReferencias::Xml ? xml : basicos;
            const auto it = tabela.constFind(ref);
            if (it != tabela.constEnd()) decodificado = *it;
        }
        // Just the "&" is copied and the scan goes on right behind it, because a real reference
        // may start before the ";" that was found: in "&x&lt;" the name "x&lt" is unknown, yet
        // "&lt;" is still decoded. Decoded text is not scanned again, so "&amp;lt;" gives "&lt;"
        // and not "<".
        if (decodificado.isEmpty()) {
            r += s[i++];
        } else {
            r += decodificado;
            i = fim + 1;
        }
    }
    return r;
}

// Converts the text of a field by its type; `tag` serves the error message alone. Positions given
// to ParteNumerica count from 1. For 15 March 2024, tcDat reads "2024-03-15", tcDatCFe "20240315",
// tcDatVcto "15/03/2024" and tcDatBol "15032024". An empty date or time gives the zero value
// instead of being parsed.
QVariant LerTexto(TZOReTipoCampo tipo, QStringView tag, const QString& t, bool floatIsIntString, bool somenteXml) {
    const bool vazio = t.isEmpty();
    switch (tipo) {
        case tcStr: return DecodificarReferencias(t, somenteXml ? TReferencias::Xml : TReferencias::Nomes);
        case tcEsp: return t;
        case tcInt: return static_cast<int>(LerInteiro(t, false));
        case tcInt64: return LerInteiro(t, true);
        case tcDat:
            return vazio ? DataZero() : MontaData(ParteNumerica(t, 1, 4), ParteNumerica(t, 6, 2), ParteNumerica(t, 9, 2));
        case tcDatCFe:
            return vazio ? DataZero() : MontaData(ParteNumerica(t, 1, 4), ParteNumerica(t, 5, 2), ParteNumerica(t, 7, 2));
        case tcDatVcto:
            return vazio ? DataZero() : MontaData(ParteNumerica(t, 7, 4), ParteNumerica(t, 4, 2), ParteNumerica(t, 1, 2));
        case tcDatBol:
            return vazio ? DataZero() : MontaData(ParteNumerica(t, 5, 4), ParteNumerica(t, 3, 2), ParteNumerica(t, 1, 2));
        case tcDatHor: {
            if (vazio) return DataHoraZero();
            QDate d;
            // In "2024-03-15T10:30:00" the "T" is character 11, so the hours start at 12, the
            // minutes at 15 and the seconds at 18.
            int ph = 12;  // where the hours start
            if (t.contains(QLatin1Char('/'))) {
                d = MontaData(ParteNumerica(t, 7, 4), ParteNumerica(t, 4, 2), ParteNumerica(t, 1, 2));
                // A date with slashes may run straight into the time: in "15/03/202410:30:00"
                // character 11 is already the first digit of the hour.
                const QString c11 = t.mid(10, 1);
                if (c11 != QLatin1String("T") && c11 != QLatin1String(" ")) ph = 11;
            } else {
                d = MontaData(ParteNumerica(t, 1, 4), ParteNumerica(t, 6, 2), ParteNumerica(t, 9, 2));
            }
            return QDateTime(d, MontaHora(ParteNumerica(t, ph, 2, true), ParteNumerica(t, ph + 3, 2, true),
                                          ParteNumerica(t, ph + 6, 2, true)));
        }
        case tcDatHorCFe:
            if (vazio) return DataHoraZero();
            return QDateTime(MontaData(ParteNumerica(t, 1, 4), ParteNumerica(t, 5, 2), ParteNumerica(t, 7, 2)),
                             MontaHora(ParteNumerica(t, 9, 2, true), ParteNumerica(t, 11, 2, true),
                                       ParteNumerica(t, 13, 2, true)));
        case tcHor:
            return vazio ? QTime(0, 0)
                         : MontaHora(ParteNumerica(t, 1, 2), ParteNumerica(t, 4, 2), ParteNumerica(t, 7, 2, true));
        case tcHorCFe:
            return vazio ? QTime(0, 0)
                         : MontaHora(ParteNumerica(t, 1, 2), ParteNumerica(t, 3, 2), ParteNumerica(t, 5, 2, true));
        case tcDe1: case tcDe2: case tcDe3: case tcDe4: case tcDe5: case tcDe6: case tcDe7: case tcDe8:
        case tcDe10:
            return LerDecimal(t, CasasDecimais(tipo), floatIsIntString);
        default:
            throw Exception(QStringLiteral("Tag <") + tag.toString() + QStringLiteral("> com conteúdo inválido. ") + t);
    }
}

}  // namespace

// ---- TLeitor ---------------------------------------------------------------------------------

TLeitor::TLeitor() {
    for (int i = 0; i < kNiveis; ++i) Nivel << QString();
}

// Replaces Arquivo alone. Grupo and the levels keep what was cut from the earlier document until
// the next cut or GroupRestore.
bool TLeitor::CarregarArquivo(const QString& CaminhoArquivo) {
    Arquivo = CarregarLinhas(CaminhoArquivo, false);
    return true;
}

bool TLeitor::CarregarArquivo(QTextStream& Stream) {
    Arquivo = Stream.readAll();
    return true;
}

// Finds the wanted item by counting end tags from the start of the parent level, so a loop over
// items 1, 2, 3 walks the earlier ones again on each call; rExtraiProximo avoids that by carrying
// a position.
QString TLeitor::rExtrai(int nivel, const QString& TagInicio, const QString& TagFim, int item) {
    if (nivel < 1 || nivel >= kNiveis)
        throw Exception(QStringLiteral("Índice fora da lista (%1)").arg(nivel));
    // The copy shares its characters with Arquivo, so Localizar recognises the document by its
    // address and does not index it again.
    Nivel[0] = Arquivo;
    // Skip the items before the one asked for.
    qsizetype de = 0;
    if (item > 1) {
        const QString& texto = Nivel.at(nivel - 1);
        const QString fechamento = QStringLiteral("</") + (Trim(TagFim).isEmpty() ? Trim(TagInicio) : Trim(TagFim)) +
                                   QLatin1Char('>');
        // For item 3 the search starts behind the second end tag. With fewer items than that, `de`
        // reaches the end of the text and the cut comes back empty, which is how a caller's loop
        // can end.
        for (int i = 1; i < item && de < texto.size(); ++i) {
            const qsizetype p = texto.indexOf(fechamento, de);
            de = p < 0 ? texto.size() : p + fechamento.size();
        }
    }
    return Cortar(nivel, TagInicio, TagFim, de, -1);
}

// `posicao` goes in as the start of the search and comes back just behind the end tag found, or at
// the end of the range when there is none. Start it at 0 and hand it back unchanged for the next
// item. A negative `limite` means the whole parent text.
QString TLeitor::rExtraiProximo(int nivel, const QString& TagInicio, qsizetype& posicao, const QString& TagFim,
                                qsizetype limite) {
    if (nivel < 1 || nivel >= kNiveis)
        throw Exception(QStringLiteral("Índice fora da lista (%1)").arg(nivel));
    Nivel[0] = Arquivo;
    return Cortar(nivel, TagInicio, TagFim, posicao, limite, &posicao);
}

namespace {

char16_t MaiusculaAscii(char16_t u) { return u >= 'a' && u <= 'z' ? char16_t(u - 32) : u; }

// `prefixo` + the trimmed name (in ASCII upper case when asked) + `sufixo`, into a buffer kept
// between calls.
template <typename TNome>
void Marca(LeitorTexto::TMarca& destino, QLatin1StringView prefixo, TNome nome, QLatin1StringView sufixo,
           bool maiusculas) {
    qsizetype a = 0, b = nome.size();
    while (a < b && nome[a].unicode() <= ' ') ++a;
    while (b > a && nome[b - 1].unicode() <= ' ') --b;
    char16_t* d = destino.Preparar(prefixo.size() + (b - a) + sufixo.size());
    for (qsizetype i = 0; i < prefixo.size(); ++i) *d++ = prefixo[i].unicode();
    for (qsizetype i = a; i < b; ++i) {
        const char16_t u = nome[i].unicode();
        *d++ = maiusculas ? MaiusculaAscii(u) : u;
    }
    for (qsizetype i = 0; i < sufixo.size(); ++i) *d++ = sufixo[i].unicode();
}

QStringView Vista(const LeitorTexto::TMarca& marca) { return marca.Vista(); }

template <typename TNome>
bool NomeVazio(TNome nome) {
    for (qsizetype i = 0; i < nome.size(); ++i)
        if (nome[i].unicode() > ' ') return false;
    return true;
}

QStringView TrimView(QStringView s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a].unicode() <= ' ') ++a;
    while (b > a && s[b - 1].unicode() <= ' ') --b;
    return s.mid(a, b - a);
}

using LeitorTexto::TMenor;

// Three UTF-16 units of 16 bits each, the lower 48 bits of a key.
constexpr quint64 kTresCaracteres = 0xFFFFFFFFFFFFull;

// Packs three characters into one number, the first in the lowest bits: "det" gives
// 0x005400450044, for D, E and T. Folding to upper case lets one index serve both the exact search
// of Cortar and the search of Campo that ignores case.
quint64 Chave(char16_t c1, char16_t c2, char16_t c3) {
    return quint64(MaiusculaAscii(c1)) | quint64(MaiusculaAscii(c2)) << 16 | quint64(MaiusculaAscii(c3)) << 32;
}

// The key of `marca` (the characters after its "<", in upper case) and the mask of those it has.
std::pair<quint64, quint64> ChaveMarca(QStringView marca) {
    const char16_t* d = marca.utf16();
    // A mark of four characters or more fills the key. A shorter one such as "<a" has just one
    // character to offer, so its mask is 0xFFFF and the other two characters of a place are
    // ignored.
    if (marca.size() >= 4) return {Chave(d[1], d[2], d[3]), kTresCaracteres};
    quint64 chave = 0, mascara = 0;
    for (qsizetype i = 1; i < marca.size(); ++i) {
        chave |= quint64(MaiusculaAscii(marca[i].unicode())) << (16 * (i - 1));
        mascara |= quint64(0xFFFF) << (16 * (i - 1));
    }
    return {chave, mascara};
}

// Callers mask this down to a few low bits. The lowest 16 bits of the product depend on the first
// character alone, so the upper half is used, where all three have an effect.
std::size_t Espalhar(quint64 chave) { return std::size_t((chave * 0x9E3779B97F4A7C15ull) >> 32); }

// Calls `f` with each place of "<" in [de, ate), in text order, whose key agrees with the
// mark's, until it returns true.
template <typename F>
void Candidatos(const std::vector<TMenor>& menores, const LeitorTexto::TPorChave& porChave, quint64 chave,
                quint64 mascara, qsizetype de, qsizetype ate, F&& f) {
    // The index is keyed by all three characters, so it can't answer a shorter mark; that one,
    // like a text without an index, goes through the list of places under the mask. Both routes
    // start with a binary search, which needs the positions in ascending order.
    if (mascara == kTresCaracteres && porChave.Montado()) {
        const auto [inicio, fim] = porChave.Posicoes(chave);
        for (const qsizetype* p = std::lower_bound(inicio, fim, de); p != fim && *p < ate; ++p)
            if (f(*p)) return;
        return;
    }
    const TMenor* fim = menores.data() + menores.size();
    const TMenor* it = std::lower_bound(menores.data(), fim, de, [](const TMenor& m, qsizetype p) { return m.pos < p; });
    for (; it != fim && it->pos < ate; ++it)
        if ((it->chave & mascara) == chave && f(it->pos)) return;
}

// The first `marca` in [de, ate) followed by the first of `seguintes` there is, else by the
// second, and so on (the first "</x>" of all, else the first "</x:"). Every mark begins with
// "<", so only the places of "<" in the text are tried.
qsizetype PrimeiraMarca(QStringView texto, const std::vector<TMenor>& menores, const LeitorTexto::TPorChave& porChave,
                        QStringView marca, QStringView seguintes, qsizetype de, qsizetype ate) {
    // One slot for each accepted next character, in order of preference, which limits `seguintes`
    // to three. For "</det" and ">:", a text holding "</det:" and later "</det>" yields the later
    // one.
    qsizetype melhor[3] = {-1, -1, -1};
    const qsizetype m = marca.size();
    const auto [chave, mascara] = ChaveMarca(marca);
    Candidatos(menores, porChave, chave, mascara, de, ate, [&](qsizetype k) {
        const qsizetype c = k + m;
        // No room is left for the character after the mark, and later places have even less, so
        // the search stops.
        if (c >= ate) return true;
        // The key ignored letter case, so the characters behind "<" are compared again exactly:
        // "<Det" has the key of "<det" but fails here.
        qsizetype j = 1;
        while (j < m && texto[k + j] == marca[j]) ++j;
        if (j < m) return false;
        qsizetype tipo = 0;
        while (tipo < seguintes.size() && seguintes[tipo] != texto[c]) ++tipo;
        if (tipo == seguintes.size() || melhor[tipo] >= 0) return false;
        melhor[tipo] = k;
        // The preferred kind ends the search at once. A lesser kind is just noted, since a
        // preferred one may still follow.
        return tipo == 0;
    });
    for (qsizetype m : melhor)
        if (m >= 0) return m;
    return -1;
}

// First position (from the start of [de, ate)) of the upper-case mark in that range of the
// text, letter case ignored, as a search of the text in upper case finds it; -1 for none.
qsizetype Posicao(const QChar* texto, const std::vector<TMenor>& menores, const LeitorTexto::TPorChave& porChave,
                  qsizetype de, qsizetype ate, QStringView marca) {
    qsizetype achada = -1;
    const qsizetype m = marca.size();
    const auto [chave, mascara] = ChaveMarca(marca);
    Candidatos(menores, porChave, chave, mascara, de, ate, [&](qsizetype k) {
        // Checked before the key is believed, because the key may have been built from characters
        // beyond `ate`.
        if (k + m > ate) return true;
        // "<" and the three characters of the key already agree, so the comparison starts at the
        // fifth. For a mark of up to four characters the loop does not run and the key alone
        // decides.
        qsizetype j = 4;
        while (j < m && MaiusculaAscii(texto[k + j].unicode()) == marca[j].unicode()) ++j;
        if (j < m) return false;
        achada = k - de;
        return true;
    });
    return achada;
}

}  // namespace

// Builds a hash table from key to a run of positions in FPosicoes. The places are filled in text
// order, so each run is ascending, as the binary search in Candidatos needs.
void LeitorTexto::TPorChave::Montar(const std::vector<TMenor>& menores) {
    // A document repeats a few hundred tags: the table grows with the keys, not the places.
    FTabela.assign(256, TEntrada());
    std::size_t chaves = 0;
    // Returns the slot of the key or the free slot where it belongs, moving on one slot at a time
    // on a clash. A count of zero marks a free slot, and the loop ends because the table is kept
    // at most half full.
    const auto entrada = [this](quint64 chave) -> TEntrada& {
        const std::size_t mascara = FTabela.size() - 1;
        std::size_t e = Espalhar(chave) & mascara;
        while (FTabela[e].quantos > 0 && FTabela[e].chave != chave) e = (e + 1) & mascara;
        return FTabela[e];
    };
    // Counted by key, then each key given its run of positions, then the runs filled in order.
    for (const TMenor& m : menores) {
        TEntrada* e = &entrada(m.chave);
        if (e->quantos == 0) {
            // With 256 slots the 129th key doubles the table, as 2 * 129 exceeds 256. The entries
            // move with the counts reached so far, and `e` has to be looked up again because it
            // points into the old vector.
            if (2 * (chaves + 1) > FTabela.size()) {
                std::vector<TEntrada> antiga(FTabela.size() * 2);
                antiga.swap(FTabela);
                for (const TEntrada& a : antiga)
                    if (a.quantos > 0) entrada(a.chave) = a;
                e = &entrada(m.chave);
            }
            e->chave = m.chave;
            ++chaves;
        }
        ++e->quantos;
    }
    // Counts of 3, 0 and 2 give the starts 0, 3 and 3. While the last run fills, its start moves
    // from 3 to 5, and taking off its count of 2 brings it back to 3.
    quint32 inicio = 0;
    for (TEntrada& e : FTabela) {
        e.inicio = inicio;
        inicio += e.quantos;
    }
    FPosicoes.resize(menores.size());
    // `inicio` moves along its run while it fills, then goes back.
    for (const TMenor& m : menores) FPosicoes[entrada(m.chave).inicio++] = m.pos;
    for (TEntrada& e : FTabela) e.inicio -= e.quantos;
}

// Follows the same path through the slots as Montar. The table must have been built, which
// Candidatos asks of Montado() first, since the mask makes no sense for an empty one. An unknown
// key gives two null pointers, an empty range for the caller.
std::pair<const qsizetype*, const qsizetype*> LeitorTexto::TPorChave::Posicoes(quint64 chave) const {
    const std::size_t mascara = FTabela.size() - 1;
    for (std::size_t e = Espalhar(chave) & mascara; FTabela[e].quantos > 0; e = (e + 1) & mascara)
        if (FTabela[e].chave == chave) {
            const qsizetype* p = FPosicoes.data() + FTabela[e].inicio;
            return {p, p + FTabela[e].quantos};
        }
    return {nullptr, nullptr};
}

// Tells which indexed base holds this text and at what offset it begins there, indexing the text
// as a new base if it is unknown. An empty text gives a negative base, which callers test before
// using the result.
TLeitor::TLocal TLeitor::Localizar(const QString& texto) {
    if (texto.isEmpty()) return {};
    // Compares address and length, not characters. That is enough because the strings kept here
    // hold on to their shared buffers: the address can't be reused for another text, and a write
    // through another QString detaches first.
    const auto mesmo = [&](const QString& t) { return t.constData() == texto.constData() && t.size() == texto.size(); };
    if (FUltimo.base >= 0 && mesmo(FTextoUltimo)) return FUltimo;
    const auto lembrar = [&](TLocal local) {
        FUltimo = local;
        FTextoUltimo = texto;
        return local;
    };
    // The group cut last is most often the one read next.
    for (std::size_t k = 1; k <= FFatias.size(); ++k) {
        // k = 1 is the slot written last. The size is added before subtracting because the numbers
        // are unsigned and would wrap when FProximaFatia is 0.
        const TFatia& f = FFatias[(FProximaFatia + FFatias.size() - k) % FFatias.size()];
        if (mesmo(f.texto)) return lembrar({f.base, f.inicio});
    }
    for (int i = 0; i < int(FBases.size()); ++i)
        if (mesmo(FBases[i].texto)) return lembrar({i, 0});
    // A new base: what was cut from the one it replaces is forgotten with it.
    const int n = FProximaBase;
    FProximaBase = (FProximaBase + 1) % int(FBases.size());
    // A slice left with this base would still match by address and then give an offset into a
    // different text.
    for (TFatia& f : FFatias)
        if (f.base == n) f.texto.clear();
    if (FUltimo.base == n) FUltimo = {};
    TBase& b = FBases[n];
    b.texto = texto;
    b.menores.clear();
    const auto* t = reinterpret_cast<const char16_t*>(texto.constData());
    const qsizetype tamanho = texto.size();
    // Reads as zero beyond the end, so a "<" among the last three characters still gets a key.
    const auto c = [&](qsizetype j) { return j < tamanho ? t[j] : char16_t(0); };
    const auto guardar = [&](qsizetype i) {
        b.menores.push_back({i, i + 3 < tamanho ? Chave(t[i + 1], t[i + 2], t[i + 3]) : Chave(c(i + 1), c(i + 2), c(i + 3))});
    };
    b.menores.reserve(std::size_t(tamanho / 12));
    // Four characters at a time: most groups of four hold no "<".
    qsizetype i = 0;
    for (; i + 4 <= tamanho; i += 4) {
        quint64 v;
        std::memcpy(&v, t + i, sizeof v);
        // The XOR turns each "<" (0x003C) into a zero unit, and the test below sets the top bit of
        // such a unit: 0 - 1 = 0xFFFF. Borrows may flag a neighbour too, so a flagged group is
        // checked character by character; an unflagged one holds no "<".
        const quint64 x = v ^ 0x003C003C003C003Cull;
        if (((x - 0x0001000100010001ull) & ~x & 0x8000800080008000ull) == 0) continue;
        for (qsizetype j = i; j < i + 4; ++j)
            if (t[j] == u'<') guardar(j);
    }
    for (; i < tamanho; ++i)
        if (t[i] == u'<') guardar(i);
    // A short text is tried place by place.
    b.porChave = {};
    if (b.menores.size() >= 64) b.porChave.Montar(b.menores);
    return lembrar({n, 0});
}

// Notes where a cut group lies in its base, so that cuts and fields inside it reuse the places
// already found. Offsets add up: a group at 100 in the document with a slice at 40 inside it is
// recorded at 140. The oldest slot is overwritten when all are in use.
void TLeitor::GuardarFatia(const QString& texto, const TLocal& origem, qsizetype inicio) {
    if (texto.isEmpty() || origem.base < 0) return;
    TFatia& f = FFatias[FProximaFatia];
    FProximaFatia = (FProximaFatia + 1) % FFatias.size();
    f.texto = texto;
    f.base = origem.base;
    f.inicio = origem.inicio + inicio;
}

// Does the cutting for both extraction methods. `de`, `ate`, `p` and `ini` count from the start of
// the parent level's text, while the index counts from the start of the base, hence `o` is added
// before a search and taken off after it.
QString TLeitor::Cortar(int nivel, const QString& TagInicio, const QString& TagFim, qsizetype de, qsizetype ate,
                        qsizetype* proximo) {
    const QString texto = Nivel.at(nivel - 1);
    const qsizetype tamanho = ate < 0 ? texto.size() : std::min(ate, texto.size());
    // "</" + the end tag, followed by ">" or ":"; "<" + the start tag, followed by ">", " " or ":".
    Marca(FFecha, QLatin1StringView("</"), QStringView(NomeVazio(QStringView(TagFim)) ? TagInicio : TagFim),
          QLatin1StringView(), false);
    Marca(FAbre, QLatin1StringView("<"), QStringView(TagInicio), QLatin1StringView(), false);
    // The 1 stands for the ">" or ":" that PrimeiraMarca requires behind the mark: "</det" has 5
    // characters, the whole tag 6.
    const qsizetype tamanhoFim = FFecha.Vista().size() + 1;
    // A position carried over from an earlier cut may lie beyond the current limit.
    de = std::clamp<qsizetype>(de, 0, tamanho);
    const TLocal local = Localizar(texto);
    if (local.base < 0) {
        if (proximo) *proximo = tamanho;
        Nivel[nivel] = QString();
        Grupo = QString();
        return QString();
    }
    const TBase& b = FBases[local.base];
    const QString& base = b.texto;
    const qsizetype o = local.inicio;

    // The piece up to one character after the first end tag from `de`.
    qsizetype p = PrimeiraMarca(base, b.menores, b.porChave, Vista(FFecha), u">:", o + de, o + tamanho);
    if (p >= 0) p -= o;
    const qsizetype fimPedaco = std::min(tamanho, (p >= 0 ? p : de) + tamanhoFim + 1);
    // An end tag "</det>" at 50 makes the next search start at 56. Without one the range counts as
    // used up, so a loop over items does not stay on the same spot.
    if (proximo) *proximo = p >= 0 ? p + tamanhoFim : tamanho;

    // The group runs from its start tag to that same end tag: no end tag lies between `de`
    // and it, and a start tag in the piece begins before it.
    qsizetype ini = PrimeiraMarca(base, b.menores, b.porChave, Vista(FAbre), u"> :", o + de, o + fimPedaco);
    if (ini >= 0) ini -= o;
    QString resultado;
    // In "<det><x>1</x></det>" `ini` is 0 and `p` is 13, so 13 + 6 = 19 characters are taken. The
    // result is empty when either tag is missing. Just the right end is trimmed, so the slice
    // still begins at `ini`, as GuardarFatia records.
    if (ini >= 0 && p >= ini) resultado = TrimRight(texto.mid(ini, p + tamanhoFim - ini));
    GuardarFatia(resultado, local, ini);
    // An empty result also clears the level, so a deeper cut never reads a stale group.
    Nivel[nivel] = resultado;
    Grupo = resultado;
    return resultado;
}

// Finds a mark with its letter case respected and returns its place in `texto`, or -1. The index
// knows the places of "<" alone, so any other mark falls back to an ordinary search.
qsizetype TLeitor::PosicaoMarca(const QString& texto, QStringView marca, qsizetype de) {
    de = std::max<qsizetype>(de, 0);
    if (marca.isEmpty() || marca[0] != QLatin1Char('<')) return texto.indexOf(marca, de);
    const TLocal local = Localizar(texto);
    if (local.base < 0) return -1;
    const TBase& b = FBases[local.base];
    const qsizetype o = local.inicio, ate = o + texto.size();
    const auto [chave, mascara] = ChaveMarca(marca);
    qsizetype achada = -1;
    Candidatos(b.menores, b.porChave, chave, mascara, o + de, ate, [&](qsizetype k) {
        if (k + marca.size() > ate) return true;
        // The index matched without regard to case and on three characters at most, so the whole
        // mark is compared here.
        if (QStringView(b.texto).mid(k, marca.size()) != marca) return false;
        achada = k - o;
        return true;
    });
    return achada;
}

QString TLeitor::DecodificarReferenciasXml(const QString& texto) {
    return DecodificarReferencias(texto, TReferencias::Xml);
}

QVariant TLeitor::rCampo(TZOReTipoCampo Tipo, const QString& TAG, const QString& TAGparada) {
    return Campo(Tipo, QStringView(TAG), QStringView(TAGparada));
}

QVariant TLeitor::rCampo(TZOReTipoCampo Tipo, QLatin1StringView TAG) { return Campo(Tipo, TAG, QStringView()); }

// Reads from Grupo, so its result depends on the last cut or GroupRestore. A tag that isn't there
// is no error: the text stays empty and LerTexto turns that into the empty value of the type.
template <typename TNome>
QVariant TLeitor::Campo(TZOReTipoCampo Tipo, TNome TAG, QStringView TAGparada) {
    // Tags match in ASCII upper case; positions are the group's own.
    // "</TAG>", and "<TAG>" taken from it.
    Marca(FFecha, QLatin1StringView("</"), TAG, QLatin1StringView(">"), true);
    const QStringView fecha = Vista(FFecha);
    char16_t* abre = FAbre.Preparar(fecha.size() - 1);
    abre[0] = u'<';
    // Skips the "</" and copies the rest behind a single "<": "</QTD>" with 6 characters becomes
    // "<QTD>" with 5.
    std::copy(fecha.utf16() + 2, fecha.utf16() + fecha.size(), abre + 1);
    const bool comParada = !NomeVazio(TAGparada);
    if (comParada) Marca(FParada, QLatin1StringView("<"), TAGparada, QLatin1StringView(">"), true);
    qsizetype posAbre = -1, posFecha = -1, posParada = -1;  // 0-based
    const TLocal local = Localizar(Grupo);
    if (local.base >= 0) {
        const TBase& b = FBases[local.base];
        const QChar* t = b.texto.constData();
        const qsizetype de = local.inicio, ate = local.inicio + Grupo.size();
        posAbre = Posicao(t, b.menores, b.porChave, de, ate, Vista(FAbre));
        posFecha = Posicao(t, b.menores, b.porChave, de, ate, Vista(FFecha));
        if (comParada) posParada = Posicao(t, b.menores, b.porChave, de, ate, Vista(FParada));
    }
    // 1-based positions, 0 for none, so "before" compares as the layouts' readers expect.
    const qsizetype ini = posAbre + 1;
    qsizetype fim;
    if (comParada) {
        fim = posParada + 1;
        // With a stop tag the field counts if it begins no later than the stop: a stop at 41 and a
        // start tag at 61 give an empty text. If the stop is missing, `fim` equals `ini` and the
        // field is read as usual.
        if (fim == 0) fim = ini;
    } else {
        fim = posFecha + 1;
    }

    QString texto;
    if (fim >= ini) {
        qsizetype inicioTexto = -1;  // 0-based
        if (ini > 0)
            inicioTexto = ini - 1 + FAbre.Vista().size();
        else if (fim > 1)
            inicioTexto = Grupo.lastIndexOf(QLatin1Char('>'), fim - 2) + 1;  // start tag with attributes
        // Zero means that no ">" was found before the end tag, so there is no start tag to read
        // from.
        if (inicioTexto > 0 && posFecha >= inicioTexto) {
            const QStringView v = TrimView(QStringView(Grupo).mid(inicioTexto, posFecha - inicioTexto));
            // A number or date is read where it stands; only a text handed back is copied.
            const bool devolvido = Tipo == tcStr || Tipo == tcEsp;
            // fromRawData does not own its characters. For tcStr and tcEsp LerTexto may return the
            // very string it was given, which would then outlive Grupo, so those two are copied;
            // numbers and dates are done with the text before this method returns.
            texto = devolvido ? v.toString() : QString::fromRawData(v.data(), v.size());
        }
    }
    return LerTexto(Tipo, Vista(FAbre).mid(1, FAbre.Vista().size() - 2), texto, FloatIsIntString, SomenteReferenciasXml);
}

// The second tag is read when the first is missing or blank. Both readings obey the same stop tag,
// so numbers belonging to a later group are not picked up.
QString TLeitor::rCampoCNPJCPF(const QString& TAGparada) {
    const QString cnpj = rCampo(tcStr, QStringLiteral("CNPJ"), TAGparada).toString();
    if (!Trim(cnpj).isEmpty()) return cnpj;
    return rCampo(tcStr, QStringLiteral("CPF"), TAGparada).toString();
}

// Finds the name in the group, then takes the text between the next pair of quotes. `Atributo` may
// be given with or without its "=". A missing name, a missing quote and an empty value all give an
// empty string.
QVariant TLeitor::rAtributo(const QString& Atributo, const QString& Tag) {
    const QStringView nome = TrimView(Atributo);
    const QStringView tag = TrimView(Tag);
    if (nome.isEmpty()) return QString();

    // Searched over the group as it stands: only the value is copied.
    const QStringView grupo(Grupo);
    qsizetype achado = 0;  // the length of what was found: the name and its "=" or blank
    // Steps through the occurrences of the name until one is directly followed by `c`, so "Id" is
    // not satisfied by "Idade=".
    const auto seguido = [&](QChar c, qsizetype de) {
        for (qsizetype k = grupo.indexOf(nome, de); k >= 0; k = grupo.indexOf(nome, k + 1))
            if (k + nome.size() < grupo.size() && grupo[k + nome.size()] == c) return k;
        return qsizetype(-1);
    };
    auto localizar = [&](qsizetype de) {
        if (nome.endsWith(QLatin1Char('='))) {
            achado = nome.size();
            return grupo.indexOf(nome, de);
        }
        // The name with "=" is preferred anywhere behind `de`; a name followed by a blank, as in
        // `Id = "1"`, is tried when there is none.
        achado = nome.size() + 1;
        const qsizetype p = seguido(QLatin1Char('='), de);
        return p >= 0 ? p : seguido(QLatin1Char(' '), de);
    };
    qsizetype p = localizar(0);
    if (!tag.isEmpty()) {
        const qsizetype pt = grupo.indexOf(tag);
        // A first match in front of the tag belongs to something else, so the search is repeated
        // from the tag on. If the tag is not in the group, the first match stands.
        if (pt >= 0 && p < pt) p = localizar(pt);
    }
    if (p < 0) return QString();

    const QStringView resto = TrimView(grupo.mid(p + achado));
    const qsizetype aspas = resto.indexOf(QLatin1Char('"'));
    const qsizetype apostrofo = resto.indexOf(QLatin1Char('\''));
    qsizetype q1;
    QChar aspa;
    // Whichever quote comes first opens the value and the same kind must close it, so 'a"b' yields
    // a"b with its inner quote.
    if (aspas >= 0 && (apostrofo < 0 || aspas < apostrofo)) {
        q1 = aspas;
        aspa = QLatin1Char('"');
    } else if (apostrofo >= 0) {
        q1 = apostrofo;
        aspa = QLatin1Char('\'');
    } else {
        return QString();
    }
    const QStringView depois = TrimView(resto.mid(q1 + 1));
    const qsizetype q2 = depois.indexOf(aspa);
    // The text was trimmed, so 0 means an empty or blank value and -1 an unclosed one.
    if (q2 <= 0) return QString();
    QString valor = depois.left(q2).toString();
    // Text in a CDATA section is literal by the rules of XML, so the markers go and its references
    // are left undecoded.
    if (valor.contains(QLatin1String("<![CDATA["))) {
        valor.remove(QLatin1String("<![CDATA["));
        valor.remove(QLatin1String("]]>"));
    } else {
        valor = DecodificarReferencias(valor, SomenteReferenciasXml ? TReferencias::Xml : TReferencias::Atributo);
    }
    return Trim(valor);
}

// Counts from 1, with 0 for not found: "ab" in "abcab" gives 4.
int TLeitor::PosLast(const QString& SubStr, const QString& S) {
    if (SubStr.isEmpty()) return 0;
    return static_cast<int>(S.lastIndexOf(SubStr) + 1);
}

void TLeitor::GroupStore() { Group << Grupo; }

// With nothing stored, the whole document becomes the current group. Passing false leaves the
// entry on the stack, so the same group can be restored again after further cuts.
void TLeitor::GroupRestore(bool ARemoveLast) {
    if (Group.isEmpty()) {
        Grupo = Arquivo;
        return;
    }
    Grupo = Group.last();
    if (ARemoveLast) Group.removeLast();
}

// ---- TSignature ------------------------------------------------------------------------------

void TSignature::Clear() {
    URI.clear();
    DigestValue.clear();
    SignatureValue.clear();
    X509Certificate.clear();
}

void TSignature::Assign(const TSignature* Source) {
    // Tested before any field is written, so a failed call leaves this object as it was.
    if (!Source) throw Exception(QStringLiteral("Assinatura não informada"));
    URI = Source->URI;
    DigestValue = Source->DigestValue;
    SignatureValue = Source->SignatureValue;
    X509Certificate = Source->X509Certificate;
}

// Writes the element from the four stored fields; no digest or signature is computed here. XML
// Signature fixes the order of the children, so the calls must keep their sequence, and each group
// opened needs its "/" call at the right depth. Names that end in "/" have no closing call. The
// result is true when the generator has noted no alerts.
bool TSignature::GerarXML() {
    using namespace XmlDSig;
    const QString c14n = QLatin1String(kC14N);
    // Held without its final "/" because this text has to appear identically in the list of names
    // below and in the second Transform.
    const QString transformC14N = QStringLiteral("Transform Algorithm=\"") + c14n + QLatin1Char('"');
    // Emptied first, so that a second call does not add to the XML of the one before.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
    Gerador.IgnorarTagIdentacao = QStringLiteral("|Reference URI|SignatureMethod|") + transformC14N +
                                  QStringLiteral("|/Transforms|/Reference|");

    Gerador.wGrupo(QStringLiteral("Signature xmlns=\"%1\"").arg(QLatin1String(kNamespace)), QStringLiteral("XS01"));
    Gerador.wGrupo(QStringLiteral("SignedInfo"), QStringLiteral("XS02"));
    Gerador.wGrupo(QStringLiteral("CanonicalizationMethod Algorithm=\"%1\"/").arg(c14n), QStringLiteral("XS03"));
    Gerador.wGrupo(QStringLiteral("SignatureMethod Algorithm=\"%1\"/").arg(QLatin1String(kRsaSha1)), QStringLiteral("XS05"));
    Gerador.wGrupo(QStringLiteral("Reference URI=\"") + URI + QLatin1Char('"'), QStringLiteral("XS07"));
    Gerador.wGrupo(QStringLiteral("Transforms"), QStringLiteral("XS10"));
    // Transforms are applied in the order written: the signature is taken out of the document
    // first, then what remains is canonicalised. Swapping the two lines would change what the
    // digest has to cover.
    Gerador.wGrupo(QStringLiteral("Transform Algorithm=\"%1\"/").arg(QLatin1String(kEnveloped)), QStringLiteral("SX12"));
    Gerador.wGrupo(transformC14N + QLatin1Char('/'), QStringLiteral("SX12"));
    Gerador.wGrupo(QStringLiteral("/Transforms"));
    Gerador.wGrupo(QStringLiteral("DigestMethod Algorithm=\"%1\"/").arg(QLatin1String(kSha1)), QStringLiteral("XS15"));
    Gerador.wCampo(tcStr, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1, DigestValue,
                   QStringLiteral("Digest Value"), false);
    Gerador.wGrupo(QStringLiteral("/Reference"));
    Gerador.wGrupo(QStringLiteral("/SignedInfo"));
    Gerador.wCampo(tcStr, QStringLiteral("XS18"), QStringLiteral("SignatureValue"), 0, 999, 1, SignatureValue,
                   QStringLiteral("Signature Value"), false);
    Gerador.wGrupo(QStringLiteral("KeyInfo"), QStringLiteral("XS19"));
    Gerador.wGrupo(QStringLiteral("X509Data"), QStringLiteral("XS20"));
    Gerador.wCampo(tcStr, QStringLiteral("XS21"), QStringLiteral("X509Certificate"), 0, 999, 1, X509Certificate,
                   QStringLiteral("X509 Certificate"), false);
    Gerador.wGrupo(QStringLiteral("/X509Data"));
    Gerador.wGrupo(QStringLiteral("/KeyInfo"));
    Gerador.wGrupo(QStringLiteral("/Signature"));
    return Gerador.ListaDeAlertas.isEmpty();
}

}  // namespace zunfo
