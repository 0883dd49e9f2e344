/*
 * Reads JSON text into a tree and answers typed lookups by path, such as "itens[2].nome", then
 * writes any part back as text. The constructor parses with TAnalisador, which also collects the
 * written form of the numbers held as doubles, and ligaTextos then ties each form to its node.
 * TextOf looks those forms up, and FloatAt and the writer go through it, so 1.10 comes back as
 * 1.10. Readers made from a reader share its document, which lives until the last of them is gone.
 * The tree must stay unchanged after the parse, since the forms are found by node address.
 */
#include "core/Helper.Json.h"

#include "core/Exceptions.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

namespace zunfo::Helper::Json {

using nlohmann::ordered_json;

// The document a reader and the readers made from it share: the root and the texts of the
// numbers that a double would not give back as written.
struct TJsonReader::TDocumento {
    std::unique_ptr<ordered_json> proprio;  // empty when the reader wraps a value it does not own
    const ordered_json* raiz = nullptr;
    // Keyed by the address of the node, so an entry holds only while its node stays where it is.
    // Filled once, after the parse; a wrapped value has no entries.
    std::unordered_map<const ordered_json*, std::string> textos;
};

namespace {

const QString kParseInvalido = QStringLiteral("JSON inválido: não foi possível fazer o parse.");

// A strict JSON parser straight from the UTF-16 text into the document, about twice as fast
// as going through the library's own reader (marketplace answers are read on every poll).
// Differs from the library in two ways: the first pair of a repeated key wins, and the written
// text of every number that is not an exact integer is collected, in document order. Nesting
// deeper than kProfundidade is refused, so a hostile document cannot exhaust the stack.
class TAnalisador {
public:
    static constexpr int kProfundidade = 512;

    TAnalisador(const char16_t* inicio, const char16_t* fim) : p(inicio), m_fim(fim) {}

    // After the root value nothing but white space may remain, so "1 2" is refused. An empty text
    // fails in valor.
    bool Documento(ordered_json& raiz) {
        if (p < m_fim && *p == 0xFEFF) ++p;  // a byte-order mark left by a file
        espacos();
        if (!valor(raiz, 0)) return false;
        espacos();
        return p == m_fim;
    }

    std::vector<std::string> textos;

private:
    const char16_t* p;
    const char16_t* m_fim;

    void espacos() {
        while (p < m_fim && (*p == u' ' || *p == u'\n' || *p == u'\r' || *p == u'\t')) ++p;
    }

    // Moves p only on a full match, and checks the length first so that it does not read past the
    // end. What follows the word is left to the caller: "truex" passes here and fails at the x.
    bool palavra(const char* w, std::size_t n) {
        if (static_cast<std::size_t>(m_fim - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != static_cast<char16_t>(w[i])) return false;
        p += n;
        return true;
    }

    // Expects p on the first character of the value, white space already skipped. Whatever starts
    // none of the other kinds goes to numero, which refuses it unless it is a digit or a minus
    // sign. nivel is the number of containers already open around the value.
    bool valor(ordered_json& out, int nivel) {
        if (p == m_fim) return false;
        switch (*p) {
            case u'{': return objeto(out, nivel);
            case u'[': return lista(out, nivel);
            case u'"': {
                std::string s;
                if (!texto(s)) return false;
                out = std::move(s);
                return true;
            }
            case u't':
                if (!palavra("true", 4)) return false;
                out = true;
                return true;
            case u'f':
                if (!palavra("false", 5)) return false;
                out = false;
                return true;
            case u'n':
                if (!palavra("null", 4)) return false;
                out = nullptr;
                return true;
            default: return numero(out);
        }
    }

    bool objeto(ordered_json& out, int nivel) {
        // The root has level 0, so 512 containers may be nested and the 513th is refused.
        if (nivel >= kProfundidade) return false;
        ++p;
        out = ordered_json::object();
        auto& pares = out.get_ref<ordered_json::object_t&>();
        espacos();
        if (p < m_fim && *p == u'}') {
            ++p;
            return true;
        }
        for (;;) {
            espacos();
            if (p == m_fim || *p != u'"') return false;
            std::string chave;
            if (!texto(chave)) return false;
            espacos();
            if (p == m_fim || *p != u':') return false;
            ++p;
            espacos();
            // Remembers how many number texts existed before this value. If the key is a repeat,
            // emplace keeps the first pair and the texts of the dropped value are cut off again;
            // otherwise ligaTextos would hand them to later numbers. In {"a":1.5,"a":2.5,"b":3.5}
            // the "2.5" goes, and b gets "3.5".
            const std::size_t marca = textos.size();
            ordered_json v;
            if (!valor(v, nivel + 1)) return false;
            if (!pares.emplace(std::move(chave), std::move(v)).second) textos.resize(marca);
            espacos();
            if (p == m_fim) return false;
            // After a comma the loop demands another key, so {"a":1,} is refused.
            if (*p == u',') {
                ++p;
                continue;
            }
            if (*p != u'}') return false;
            ++p;
            return true;
        }
    }

    bool lista(ordered_json& out, int nivel) {
        if (nivel >= kProfundidade) return false;
        ++p;
        out = ordered_json::array();
        auto& itens = out.get_ref<ordered_json::array_t&>();
        espacos();
        if (p < m_fim && *p == u']') {
            ++p;
            return true;
        }
        for (;;) {
            espacos();
            // The element is added as null and filled in place, which spares a move. The reference
            // stays good during the call because nested values grow their own containers, not this
            // one. A trailing comma fails here, as valor finds "]" where a value must start.
            itens.emplace_back();
            if (!valor(itens.back(), nivel + 1)) return false;
            espacos();
            if (p == m_fim) return false;
            if (*p == u',') {
                ++p;
                continue;
            }
            if (*p != u']') return false;
            ++p;
            return true;
        }
    }

    // Appends one code point as one to four bytes: U+00E9 becomes C3 A9. Callers must pass no lone
    // surrogate, as nothing here checks for it.
    static void utf8(std::string& s, char32_t c) {
        if (c < 0x80) {
            s.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            s.push_back(static_cast<char>(0xC0 | (c >> 6)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            s.push_back(static_cast<char>(0xE0 | (c >> 12)));
            s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            s.push_back(static_cast<char>(0xF0 | (c >> 18)));
            s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }

    // Reads exactly four hex digits, the highest first, so "00e9" gives 0x00E9. On failure p may
    // have moved already, which does no harm because the whole parse then ends.
    bool hex4(char16_t& u) {
        if (m_fim - p < 4) return false;
        u = 0;
        for (int i = 0; i < 4; ++i) {
            const char16_t c = *p++;
            u <<= 4;
            if (c >= u'0' && c <= u'9') u |= c - u'0';
            else if (c >= u'a' && c <= u'f') u |= c - u'a' + 10;
            else if (c >= u'A' && c <= u'F') u |= c - u'A' + 10;
            else return false;
        }
        return true;
    }

    // The two halves of a UTF-16 surrogate pair: the high one must come first and the low one
    // directly after it.
    static bool alta(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
    static bool baixa(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

    // A string from the opening quote; the content as UTF-8.
    bool texto(std::string& s) {
        ++p;
        for (;;) {
            // Copies a run of plain ASCII in one go, one byte for each unit. The run ends at a
            // quote, a backslash, a control character or the first unit from 0x80 up, and those
            // are handled one at a time below.
            const char16_t* corrida = p;
            while (p < m_fim && *p >= 0x20 && *p < 0x80 && *p != u'"' && *p != u'\\') ++p;
            if (p > corrida) {
                const std::size_t antes = s.size();
                s.resize(antes + static_cast<std::size_t>(p - corrida));
                char* d = s.data() + antes;
                for (const char16_t* c = corrida; c < p; ++c) *d++ = static_cast<char>(*c);
            }
            if (p == m_fim) return false;
            const char16_t c = *p++;
            if (c == u'"') return true;
            // A raw control character, even a line break, is not allowed inside a JSON string; it
            // must come escaped.
            if (c < 0x20) return false;
            char16_t u = c;
            if (c == u'\\') {
                if (p == m_fim) return false;
                switch (*p++) {
                    // Each continue here leaves the switch and goes on with the outer loop, so
                    // only unescaped units reach the code after it.
                    case u'"': s.push_back('"'); continue;
                    case u'\\': s.push_back('\\'); continue;
                    case u'/': s.push_back('/'); continue;
                    case u'b': s.push_back('\b'); continue;
                    case u'f': s.push_back('\f'); continue;
                    case u'n': s.push_back('\n'); continue;
                    case u'r': s.push_back('\r'); continue;
                    case u't': s.push_back('\t'); continue;
                    case u'u':
                        if (!hex4(u)) return false;
                        if (alta(u)) {
                            char16_t b = 0;
                            if (m_fim - p < 2 || p[0] != u'\\' || p[1] != u'u') return false;
                            p += 2;
                            if (!hex4(b) || !baixa(b)) return false;
                            utf8(s, QChar::surrogateToUcs4(u, b));
                            continue;
                        }
                        if (baixa(u)) return false;
                        utf8(s, u);
                        continue;
                    default: return false;
                }
            }
            // The same pairing for characters written directly in the text, where the low half is
            // simply the next unit.
            if (alta(u)) {
                if (p == m_fim || !baixa(*p)) return false;
                utf8(s, QChar::surrogateToUcs4(u, *p++));
            } else if (baixa(u)) {
                return false;
            } else {
                utf8(s, u);
            }
        }
    }

    static bool digito(char16_t c) { return c >= u'0' && c <= u'9'; }

    bool numero(ordered_json& out) {
        const char16_t* inicio = p;
        bool inteiro = true;
        if (p < m_fim && *p == u'-') ++p;
        if (p == m_fim || !digito(*p)) return false;
        // A leading zero stands alone: for "01" the number ends after the 0, and the caller
        // refuses the 1 that is left.
        if (*p == u'0') ++p;
        else
            while (p < m_fim && digito(*p)) ++p;
        if (p < m_fim && *p == u'.') {
            inteiro = false;
            ++p;
            if (p == m_fim || !digito(*p)) return false;
            while (p < m_fim && digito(*p)) ++p;
        }
        if (p < m_fim && (*p == u'e' || *p == u'E')) {
            inteiro = false;
            ++p;
            if (p < m_fim && (*p == u'+' || *p == u'-')) ++p;
            if (p == m_fim || !digito(*p)) return false;
            while (p < m_fim && digito(*p)) ++p;
        }
        // The length includes the sign, so a negative number gets here with at most 17 digits. The
        // common case thus needs neither a copy of the text nor an overflow check.
        if (inteiro && p - inicio <= 18) {
            // Up to 18 digits fit a 64-bit integer whatever they are.
            const bool negativo = *inicio == u'-';
            std::int64_t n = 0;
            for (const char16_t* c = negativo ? inicio + 1 : inicio; c < p; ++c) n = n * 10 + (*c - u'0');
            // Negative numbers are stored as signed and the others as unsigned, here and in the
            // longer path below; Int64At tells the two apart.
            if (negativo) out = -n;
            else out = static_cast<std::uint64_t>(n);
            return true;
        }
        std::string t(static_cast<std::size_t>(p - inicio), '\0');
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<char>(inicio[i]);
        const char* a = t.data();
        const char* b = t.data() + t.size();
        // Longer integers still try 64 bits. 18446744073709551615 fits the unsigned type; one more
        // does not, falls through to the double below and keeps its digits as text.
        if (inteiro) {
            if (*a == '-') {
                std::int64_t n = 0;
                if (std::from_chars(a, b, n).ec == std::errc()) {
                    out = n;
                    return true;
                }
            } else {
                std::uint64_t n = 0;
                if (std::from_chars(a, b, n).ec == std::errc()) {
                    out = n;
                    return true;
                }
            }
        }
        double d = 0;
        const auto r = std::from_chars(a, b, d);
        // A number beyond the range of a double, such as 1e999, is still accepted, and its text is
        // kept like the others.
        if (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) return false;
        out = d;
        // The text is pushed exactly when a double is stored. ligaTextos counts on this one-to-one
        // match.
        textos.push_back(std::move(t));
        return true;
    }
};

// Pairs the collected texts with the numbers of the finished tree; both are in document order.
void ligaTextos(const ordered_json& v, std::vector<std::string>& textos, std::size_t& proximo,
                std::unordered_map<const ordered_json*, std::string>& destino) {
    // Must run on the finished tree: while parsing, growing arrays and moves into the parent
    // change the addresses of nodes. Each double takes the next text and integers take none, so
    // [1.5,2,3.5] pairs "1.5" with the first element and "3.5" with the third.
    if (v.is_number_float()) {
        if (proximo < textos.size()) destino.emplace(&v, std::move(textos[proximo++]));
    } else if (v.is_structured()) {
        for (const ordered_json& filho : v) ligaTextos(filho, textos, proximo, destino);
    }
}

// A decimal index of digits only; -1 when it is not one.
int ParseIndex(QStringView text) {
    // Nine digits give at most 999999999, which fits an int without an overflow check.
    if (text.isEmpty() || text.size() > 9) return -1;
    int n = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// The key's UTF-8 in a buffer the walk reuses.
const ordered_json* Key(const ordered_json* value, QStringView key, std::string& buffer) {
    // A null value is let through as "not found", so Resolve can chain steps and test once at the
    // end of each segment.
    if (!value || !value->is_object()) return nullptr;
    buffer.clear();
    bool ascii = true;
    for (QChar c : key) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
        buffer.push_back(static_cast<char>(c.unicode()));
    }
    // One character outside ASCII discards what was copied and converts the whole key, because the
    // tree holds its keys as UTF-8.
    if (!ascii) buffer = key.toString().toStdString();
    const auto it = value->find(buffer);
    return it == value->end() ? nullptr : &*it;
}

const ordered_json* Element(const ordered_json* value, QStringView indexText) {
    if (!value || !value->is_array()) return nullptr;
    const int index = ParseIndex(indexText);
    if (index < 0 || static_cast<size_t>(index) >= value->size()) return nullptr;
    return &(*value)[static_cast<size_t>(index)];
}

QString naoInteiro(const QString& texto) {
    return QStringLiteral("'%1' não é um valor inteiro válido").arg(texto);
}

void escreveTexto(QString& out, const QString& s) {
    static const char hex[] = "0123456789ABCDEF";
    out += QLatin1Char('"');
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == u'"') {
            out += QLatin1String("\\\"");
        } else if (u == u'\\') {
            out += QLatin1String("\\\\");
        } else if (u < 0x20 || u >= 0x7F) {
            const char esc[] = {'\\', 'u', hex[(u >> 12) & 0xF], hex[(u >> 8) & 0xF], hex[(u >> 4) & 0xF], hex[u & 0xF]};
            out += QLatin1String(esc, 6);
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
}

QString texto(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TJsonReader::TJsonReader(const QString& jsonString) {
    auto documento = std::make_shared<TDocumento>();
    documento->proprio = std::make_unique<ordered_json>();
    const auto* inicio = reinterpret_cast<const char16_t*>(jsonString.utf16());
    TAnalisador analisador(inicio, inicio + jsonString.size());
    if (!analisador.Documento(*documento->proprio)) throw EArgumentError(kParseInvalido);
    documento->raiz = documento->proprio.get();
    std::size_t proximo = 0;
    // Pairs the texts only now, with the root at its final place on the heap. m_root points into
    // that heap object, so it stays right when the document pointer is handed to other readers.
    ligaTextos(*documento->raiz, analisador.textos, proximo, documento->textos);
    m_root = documento->raiz;
    m_document = std::move(documento);
}

// With aOwnsValue the value must come from new, and it is deleted with the last reader that shares
// the document. Without it the caller must keep the value alive longer than those readers. No
// written texts exist here, so doubles are printed by the library.
TJsonReader::TJsonReader(const ordered_json* aJsonValue, bool aOwnsValue) {
    if (!aJsonValue) throw EArgumentError(QStringLiteral("AJsonValue não pode ser nil."));
    auto documento = std::make_shared<TDocumento>();
    if (aOwnsValue) documento->proprio.reset(const_cast<ordered_json*>(aJsonValue));
    documento->raiz = aJsonValue;
    m_root = aJsonValue;
    m_document = std::move(documento);
}

TJsonReader::TJsonReader(std::shared_ptr<const TDocumento> document, const ordered_json* value)
    : m_document(std::move(document)), m_root(value) {}

// On failure reader keeps what it held before. Only the program's own exceptions become false;
// others, such as running out of memory, pass through.
bool TJsonReader::TryParse(const QString& jsonString, std::unique_ptr<TJsonReader>& reader) {
    try {
        reader = std::make_unique<TJsonReader>(jsonString);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Walks the path segment by segment and gives null at the first step that does not exist; an empty
// path is the root. A segment holds one index at most: "a[0][1]" finds nothing, while "a[0].[1]"
// reaches the inner array because an empty name stays on the current value. Keys that contain "."
// or "[" cannot be reached.
const ordered_json* TJsonReader::Resolve(const QString& path) const {
    const ordered_json* current = m_root;
    if (path.isEmpty()) return current;
    const QStringView todo(path);
    std::string buffer;
    qsizetype inicio = 0;
    for (;;) {
        qsizetype fim = todo.indexOf(QLatin1Char('.'), inicio);
        if (fim < 0) fim = todo.size();
        const QStringView segment = todo.sliced(inicio, fim - inicio);
        const qsizetype open = segment.indexOf(QLatin1Char('['));
        if (open < 0) {
            current = Key(current, segment, buffer);
        } else {
            const QStringView name = segment.first(open);
            if (!name.isEmpty()) current = Key(current, name, buffer);
            // The index lies between "[" and the segment's last character.
            const qsizetype tamanho = segment.size() - open - 2;
            // In "itens[2]" the bracket is at 5 and the size is 8, so the index text has 8 - 5 - 2
            // = 1 character, starting at 6. A lone "[" at the end gives -1 and finds nothing.
            current = tamanho < 0 ? nullptr : Element(current, segment.sliced(open + 1, tamanho));
        }
        if (!current) return nullptr;
        if (fim == todo.size()) return current;
        inicio = fim + 1;
    }
}

const ordered_json* TJsonReader::ValueAt(const QString& path) const { return Resolve(path); }

// Objects, arrays and null give an empty text. A double prefers its written form, since the
// library would print 1.10 as 1.1.
QString TJsonReader::TextOf(const ordered_json& value) const {
    if (value.is_string()) return texto(value.get_ref<const std::string&>());
    if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.is_number_float()) {
        const auto it = m_document->textos.find(&value);
        if (it != m_document->textos.end()) return texto(it->second);
    }
    if (value.is_number()) return texto(value.dump());
    return QString();
}

QString TJsonReader::StringAt(const QString& path, const QString& aDefault) const {
    const ordered_json* value = Resolve(path);
    // The default stands in for a missing or null value only; an object or array at the path gives
    // an empty text instead.
    if (!value || value->is_null()) return aDefault;
    return TextOf(*value);
}

// A value that is not a number, even the string "12", gives the default. A number with a fraction
// or exponent raises an error, and so does 1.0, because it is stored as a double.
qint64 TJsonReader::Int64At(const QString& path, qint64 aDefault) const {
    const ordered_json* value = Resolve(path);
    if (!value || !value->is_number()) return aDefault;
    // The library also counts unsigned values as integers, hence the second test.
    if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<qint64>();
    if (value->is_number_unsigned()) {
        const auto n = value->get<ordered_json::number_unsigned_t>();
        // Above 9223372036854775807 the cast would turn the value negative, so it raises an error
        // instead.
        if (n > static_cast<quint64>(std::numeric_limits<qint64>::max())) throw EConvertError(naoInteiro(TextOf(*value)));
        return static_cast<qint64>(n);
    }
    throw EConvertError(naoInteiro(TextOf(*value)));
}

int TJsonReader::IntAt(const QString& path, int aDefault) const {
    const ordered_json* value = Resolve(path);
    if (!value || !value->is_number()) return aDefault;
    const qint64 n = Int64At(path, aDefault);
    // Int64At has already refused fractions; this refuses what fits 64 bits but not an int, such
    // as 3000000000, rather than cutting it off.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw EConvertError(naoInteiro(TextOf(*value)));
    return static_cast<int>(n);
}

double TJsonReader::FloatAt(const QString& path, double aDefault) const {
    const ordered_json* value = Resolve(path);
    if (!value || !value->is_number()) return aDefault;
    if (value->is_number_float()) {
        bool ok = false;
        const double d = TextOf(*value).toDouble(&ok);  // always with "."
        if (ok) return d;
    }
    return value->get<double>();
}

bool TJsonReader::BoolAt(const QString& path, bool aDefault) const {
    const ordered_json* value = Resolve(path);
    // No conversion takes place: 1 or the string "true" gives the default.
    return value && value->is_boolean() ? value->get<bool>() : aDefault;
}

bool TJsonReader::ExistsAt(const QString& path) const { return Resolve(path) != nullptr; }

// True for a missing path as well as for a written null; ExistsAt tells them apart, as it is true
// for the written null.
bool TJsonReader::IsNullAt(const QString& path) const {
    const ordered_json* value = Resolve(path);
    return !value || value->is_null();
}

// Paths given to the new reader start at this object. It shares the document, so it may outlive
// the reader it came from.
TJsonReader TJsonReader::ObjectAt(const QString& path) const {
    const ordered_json* value = Resolve(path);
    if (!value || !value->is_object())
        throw EArgumentError(QStringLiteral("Path \"%1\" não aponta para um objeto JSON.").arg(path));
    return TJsonReader(m_document, value);
}

// The reference points into the shared tree and is good only as long as the document lives.
// ArrayCount and the ForEach methods treat a missing array as empty instead of raising.
const ordered_json& TJsonReader::ArrayAt(const QString& path) const {
    const ordered_json* value = Resolve(path);
    if (!value || !value->is_array())
        throw EArgumentError(QStringLiteral("Path \"%1\" não aponta para um array JSON.").arg(path));
    return *value;
}

int TJsonReader::ArrayCount(const QString& path) const {
    const ordered_json* value = Resolve(path);
    return value && value->is_array() ? static_cast<int>(value->size()) : 0;
}

const ordered_json& TJsonReader::ArrayItemAt(const QString& path, int aIndex) const {
    const ordered_json& array = ArrayAt(path);
    const int count = static_cast<int>(array.size());
    if (aIndex < 0 || aIndex >= count)
        throw ERangeError(QStringLiteral("Índice %1 fora do range do array \"%2\" (Count=%3).").arg(aIndex).arg(path).arg(count));
    return array[static_cast<size_t>(aIndex)];
}

QString TJsonReader::ArrayStringAt(const QString& path, int aIndex, const QString& aDefault) const {
    const ordered_json& item = ArrayItemAt(path, aIndex);
    return item.is_null() ? aDefault : TextOf(item);
}

TJsonReader TJsonReader::ArrayObjectAt(const QString& path, int aIndex) const {
    const ordered_json& item = ArrayItemAt(path, aIndex);
    if (!item.is_object())
        throw EArgumentError(QStringLiteral("Item %1 em \"%2\" não é um objeto JSON.").arg(aIndex).arg(path));
    return TJsonReader(m_document, &item);
}

void TJsonReader::ForEachInArray(const QString& path,
                                 const std::function<void(int, const ordered_json&)>& callback) const {
    const ordered_json* value = Resolve(path);
    if (!value || !value->is_array()) return;
    for (size_t i = 0; i < value->size(); ++i) callback(static_cast<int>(i), (*value)[i]);
}

void TJsonReader::ForEachObjectInArray(const QString& path,
                                       const std::function<void(int, const TJsonReader&)>& callback) const {
    const ordered_json* value = Resolve(path);
    if (!value || !value->is_array()) return;
    for (size_t i = 0; i < value->size(); ++i) {
        const ordered_json& element = (*value)[i];
        // Skipped elements still count in the index: for [{},1,{}] the callback gets 0 and 2.
        if (!element.is_object()) continue;
        const TJsonReader item(m_document, &element);
        callback(static_cast<int>(i), item);
    }
}

// The keys come in the order of the document, which ordered_json keeps. A path that is not an
// object gives an empty list.
QStringList TJsonReader::KeysAt(const QString& path) const {
    QStringList keys;
    const ordered_json* value = Resolve(path);
    if (!value || !value->is_object()) return keys;
    for (auto it = value->begin(); it != value->end(); ++it) keys << texto(it.key());
    return keys;
}

namespace {

// Writes a value and all below it into out, calling itself for each child with the level one
// higher. It holds a reference to the reader because the written forms of doubles are found
// through it.
struct TEscritor {
    const TJsonReader& leitor;
    int indent = -1;  // -1: compact
    QString out;

    // Called only when indent is 0 or more; with an indent of 2, level 2 starts after 4 spaces.
    void quebra(int nivel) {
        out += QLatin1String("\r\n");
        out += QString(nivel * indent, QLatin1Char(' '));
    }

    void valor(const ordered_json& v, int nivel) {
        if (v.is_object()) {
            if (v.empty()) {
                out += QLatin1String("{}");
                return;
            }
            out += QLatin1Char('{');
            bool primeiro = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!primeiro) out += QLatin1Char(',');
                primeiro = false;
                if (indent >= 0) quebra(nivel + 1);
                escreveTexto(out, texto(it.key()));
                out += indent >= 0 ? QLatin1String(": ") : QLatin1String(":");
                valor(it.value(), nivel + 1);
            }
            if (indent >= 0) quebra(nivel);
            out += QLatin1Char('}');
        } else if (v.is_array()) {
            if (v.empty()) {
                out += QLatin1String("[]");
                return;
            }
            out += QLatin1Char('[');
            for (size_t i = 0; i < v.size(); ++i) {
                if (i > 0) out += QLatin1Char(',');
                if (indent >= 0) quebra(nivel + 1);
                valor(v[i], nivel + 1);
            }
            if (indent >= 0) quebra(nivel);
            out += QLatin1Char(']');
        } else if (v.is_string()) {
            escreveTexto(out, texto(v.get_ref<const std::string&>()));
        } else if (v.is_null()) {
            // Null needs its own branch, because TextOf would give an empty text and break the
            // JSON.
            out += QLatin1String("null");
        } else {
            out += leitor.TextOf(v);
        }
    }
};

}  // namespace

QString TJsonReader::ToJsonString() const {
    TEscritor e{*this};
    if (!m_root) return QStringLiteral("null");
    e.valor(*m_root, 0);
    return e.out;
}

QString TJsonReader::ToPrettyString(int aIndent) const {
    // A negative indent would mean compact output, so it is raised to 0, which breaks lines
    // without indenting them.
    TEscritor e{*this, aIndent < 0 ? 0 : aIndent};
    if (!m_root) return QStringLiteral("null");
    e.valor(*m_root, 0);
    return e.out;
}

}  // namespace zunfo::Helper::Json
