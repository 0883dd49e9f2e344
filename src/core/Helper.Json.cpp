#include "core/Helper.Json.h"

#include "core/Exceptions.h"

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
    std::unordered_map<const ordered_json*, std::string> textos;
};

namespace {

const QString kParseInvalido = QStringLiteral("JSON inválido: não foi possível fazer o parse.");

// Builds the document from the parser's events. Differs from the library's own builder in
// two ways: the first pair of a repeated key wins, and the written text of every number that
// is not an exact integer is collected, in document order.
class TConstrutor {
public:
    ordered_json raiz;
    std::vector<std::string> textos;

    bool null() { return poe(nullptr); }
    bool boolean(bool v) { return poe(v); }
    bool number_integer(ordered_json::number_integer_t v) { return poe(v); }
    bool number_unsigned(ordered_json::number_unsigned_t v) { return poe(v); }
    bool number_float(ordered_json::number_float_t v, const std::string& texto) {
        if (m_descarte == 0) textos.push_back(texto);
        return poe(v);
    }
    bool string(std::string& v) { return poe(std::move(v)); }
    bool binary(ordered_json::binary_t&) { return false; }
    bool start_object(std::size_t) { return abre(ordered_json::object()); }
    bool end_object() { return fecha(); }
    bool start_array(std::size_t) { return abre(ordered_json::array()); }
    bool end_array() { return fecha(); }
    bool key(std::string& k) {
        if (m_descarte > 0) return true;
        ordered_json* objeto = m_pilha.back();
        if (objeto->contains(k)) {
            m_descarte = 1;  // the value that follows is skipped
            m_nivelDescarte = 0;
            return true;
        }
        m_alvo = &(*objeto)[k];
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    template <class V>
    bool poe(V&& v) {
        if (m_descarte > 0) {
            if (m_nivelDescarte == 0) m_descarte = 0;
            return true;
        }
        coloca(ordered_json(std::forward<V>(v)));
        return true;
    }
    ordered_json* coloca(ordered_json&& v) {
        if (m_pilha.empty()) {
            raiz = std::move(v);
            return &raiz;
        }
        ordered_json* topo = m_pilha.back();
        if (topo->is_array()) {
            topo->push_back(std::move(v));
            return &topo->back();
        }
        *m_alvo = std::move(v);
        return m_alvo;
    }
    bool abre(ordered_json&& vazio) {
        if (m_descarte > 0) {
            ++m_nivelDescarte;
            return true;
        }
        m_pilha.push_back(coloca(std::move(vazio)));
        return true;
    }
    bool fecha() {
        if (m_descarte > 0) {
            if (--m_nivelDescarte == 0) m_descarte = 0;
            return true;
        }
        m_pilha.pop_back();
        return true;
    }

    std::vector<ordered_json*> m_pilha;
    ordered_json* m_alvo = nullptr;
    int m_descarte = 0;
    int m_nivelDescarte = 0;
};

// Pairs the collected texts with the numbers of the finished tree; both are in document order.
void ligaTextos(const ordered_json& v, std::vector<std::string>& textos, std::size_t& proximo,
                std::unordered_map<const ordered_json*, std::string>& destino) {
    if (v.is_number_float()) {
        if (proximo < textos.size()) destino.emplace(&v, std::move(textos[proximo++]));
    } else if (v.is_structured()) {
        for (const ordered_json& filho : v) ligaTextos(filho, textos, proximo, destino);
    }
}

// A decimal index of digits only; -1 when it is not one.
int ParseIndex(const QString& text) {
    if (text.isEmpty() || text.size() > 9) return -1;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    return text.toInt();
}

const ordered_json* Key(const ordered_json* value, const QString& key) {
    if (!value || !value->is_object()) return nullptr;
    const auto it = value->find(key.toStdString());
    return it == value->end() ? nullptr : &*it;
}

const ordered_json* Element(const ordered_json* value, const QString& indexText) {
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
    TConstrutor construtor;
    const std::string utf8 = jsonString.toStdString();
    if (!ordered_json::sax_parse(utf8, &construtor)) throw EArgumentError(kParseInvalido);
    auto documento = std::make_shared<TDocumento>();
    documento->proprio = std::make_unique<ordered_json>(std::move(construtor.raiz));
    documento->raiz = documento->proprio.get();
    std::size_t proximo = 0;
    ligaTextos(*documento->raiz, construtor.textos, proximo, documento->textos);
    m_root = documento->raiz;
    m_document = std::move(documento);
}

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

bool TJsonReader::TryParse(const QString& jsonString, std::unique_ptr<TJsonReader>& reader) {
    try {
        reader = std::make_unique<TJsonReader>(jsonString);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

const ordered_json* TJsonReader::Resolve(const QString& path) const {
    const ordered_json* current = m_root;
    if (path.isEmpty()) return current;
    for (const QString& segment : path.split(QLatin1Char('.'))) {
        const qsizetype open = segment.indexOf(QLatin1Char('['));
        if (open < 0) {
            current = Key(current, segment);
        } else {
            const QString name = segment.left(open);
            if (!name.isEmpty()) current = Key(current, name);
            // The index lies between "[" and the segment's last character.
            current = Element(current, segment.mid(open + 1, segment.size() - open - 2));
        }
        if (!current) return nullptr;
    }
    return current;
}

const ordered_json* TJsonReader::ValueAt(const QString& path) const { return Resolve(path); }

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
    if (!value || value->is_null()) return aDefault;
    return TextOf(*value);
}

qint64 TJsonReader::Int64At(const QString& path, qint64 aDefault) const {
    const ordered_json* value = Resolve(path);
    if (!value || !value->is_number()) return aDefault;
    if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<qint64>();
    if (value->is_number_unsigned()) {
        const auto n = value->get<ordered_json::number_unsigned_t>();
        if (n > static_cast<quint64>(std::numeric_limits<qint64>::max())) throw EConvertError(naoInteiro(TextOf(*value)));
        return static_cast<qint64>(n);
    }
    throw EConvertError(naoInteiro(TextOf(*value)));
}

int TJsonReader::IntAt(const QString& path, int aDefault) const {
    const ordered_json* value = Resolve(path);
    if (!value || !value->is_number()) return aDefault;
    const qint64 n = Int64At(path, aDefault);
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
    return value && value->is_boolean() ? value->get<bool>() : aDefault;
}

bool TJsonReader::ExistsAt(const QString& path) const { return Resolve(path) != nullptr; }

bool TJsonReader::IsNullAt(const QString& path) const {
    const ordered_json* value = Resolve(path);
    return !value || value->is_null();
}

TJsonReader TJsonReader::ObjectAt(const QString& path) const {
    const ordered_json* value = Resolve(path);
    if (!value || !value->is_object())
        throw EArgumentError(QStringLiteral("Path \"%1\" não aponta para um objeto JSON.").arg(path));
    return TJsonReader(m_document, value);
}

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
        if (!element.is_object()) continue;
        const TJsonReader item(m_document, &element);
        callback(static_cast<int>(i), item);
    }
}

QStringList TJsonReader::KeysAt(const QString& path) const {
    QStringList keys;
    const ordered_json* value = Resolve(path);
    if (!value || !value->is_object()) return keys;
    for (auto it = value->begin(); it != value->end(); ++it) keys << texto(it.key());
    return keys;
}

namespace {

struct TEscritor {
    const TJsonReader& leitor;
    int indent = -1;  // -1: compact
    QString out;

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
    TEscritor e{*this, aIndent < 0 ? 0 : aIndent};
    if (!m_root) return QStringLiteral("null");
    e.valor(*m_root, 0);
    return e.out;
}

}  // namespace zunfo::Helper::Json
