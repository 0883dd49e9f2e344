#pragma once
// Reads values of a parsed JSON document by a dotted path with array indexes
// ("pedido.itens[2].nome"), answering a default instead of failing when a value is
// missing, null or of another kind.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace zunfo::Helper::Json {

class TJsonReader {
public:
    // Parses the text and owns the document; raises "JSON inválido: ..." when it does not parse.
    explicit TJsonReader(const QString& jsonString);
    // True and a reader when the text parses; false (reader untouched) otherwise.
    static bool TryParse(const QString& jsonString, std::unique_ptr<TJsonReader>& reader);

    // A string's content, a number's text, "true"/"false"; empty for an object or array;
    // aDefault when the path designates nothing or a JSON null.
    QString StringAt(const QString& path, const QString& aDefault = QString()) const;
    bool ExistsAt(const QString& path) const;
    bool IsNullAt(const QString& path) const;
    // Elements of the array at the path; 0 when it is not an array.
    int ArrayCount(const QString& path) const;
    // Calls back for every element that is an object, in order, with its index and a reader
    // over it; other elements are skipped but still counted.
    void ForEachObjectInArray(const QString& path, const std::function<void(int, const TJsonReader&)>& callback) const;

private:
    TJsonReader(std::shared_ptr<const nlohmann::ordered_json> document, const nlohmann::ordered_json* value);
    const nlohmann::ordered_json* Resolve(const QString& path) const;

    std::shared_ptr<const nlohmann::ordered_json> m_document;  // keeps child readers valid
    const nlohmann::ordered_json* m_root = nullptr;
};

}  // namespace zunfo::Helper::Json
