#include "core/Helper.Json.h"

#include "core/Exceptions.h"

#include <nlohmann/json.hpp>

namespace zunfo::Helper::Json {

using nlohmann::ordered_json;

namespace {

// A decimal index of digits only; -1 when it is not one.
int ParseIndex(const QString& text) {
    if (text.isEmpty() || text.size() > 9) return -1;
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127) return -1;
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

}  // namespace

TJsonReader::TJsonReader(const QString& jsonString) {
    auto document = std::make_shared<ordered_json>(
        ordered_json::parse(jsonString.toStdString(), nullptr, /*allow_exceptions=*/false));
    if (document->is_discarded())
        throw Exception(QStringLiteral("JSON inválido: não foi possível fazer o parse."));
    m_root = document.get();
    m_document = std::move(document);
}

TJsonReader::TJsonReader(std::shared_ptr<const ordered_json> document, const ordered_json* value)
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

QString TJsonReader::StringAt(const QString& path, const QString& aDefault) const {
    const ordered_json* value = Resolve(path);
    if (!value || value->is_null()) return aDefault;
    if (value->is_string()) return QString::fromStdString(value->get<std::string>());
    if (value->is_boolean()) return value->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value->is_number()) return QString::fromStdString(value->dump());
    return QString();
}

bool TJsonReader::ExistsAt(const QString& path) const { return Resolve(path) != nullptr; }

bool TJsonReader::IsNullAt(const QString& path) const {
    const ordered_json* value = Resolve(path);
    return !value || value->is_null();
}

int TJsonReader::ArrayCount(const QString& path) const {
    const ordered_json* value = Resolve(path);
    return value && value->is_array() ? static_cast<int>(value->size()) : 0;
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

}  // namespace zunfo::Helper::Json
