#pragma once
// Reads values of a parsed JSON document by a dotted path with array indexes
// ("pedido.itens[2].nome"), answering a default instead of failing when a value is
// missing, null or of another kind.
//
// Path: an empty path is the root; otherwise segments split at every "." (an empty segment is
// a key of its own). "name" looks the key up in the current object (exact match), "name[n]"
// the key and then element n of the array there, "[n]" element n of the current array; n is
// 0-based decimal digits. Any step that does not fit makes the path designate nothing.
//
// Numbers keep the text they were written with (a price of "10.50" reads back as "10.50",
// a 30-digit id as its 30 digits). Of a key written twice in one object the first counts.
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
    // Wraps an existing value; with aOwnsValue the reader deletes it (it must come from new).
    // A null value raises "AJsonValue não pode ser nil.".
    TJsonReader(const nlohmann::ordered_json* aJsonValue, bool aOwnsValue);
    // True and a reader when the text parses; false (reader untouched) otherwise.
    static bool TryParse(const QString& jsonString, std::unique_ptr<TJsonReader>& reader);

    // The designated value, null when the path designates nothing. Valid while the document is.
    const nlohmann::ordered_json* ValueAt(const QString& path) const;
    // A string's content, a number's text, "true"/"false"; empty for an object or array;
    // aDefault when the path designates nothing or a JSON null.
    QString StringAt(const QString& path, const QString& aDefault = QString()) const;
    // The number converted when the value is a number, else aDefault. A number with a fraction
    // or an exponent, or one out of range, raises EConvertError.
    int IntAt(const QString& path, int aDefault = 0) const;
    qint64 Int64At(const QString& path, qint64 aDefault = 0) const;
    double FloatAt(const QString& path, double aDefault = 0) const;
    // The value when it is a JSON true or false, else aDefault.
    bool BoolAt(const QString& path, bool aDefault = false) const;
    bool ExistsAt(const QString& path) const;
    bool IsNullAt(const QString& path) const;

    // A reader over the designated object, sharing this one's document (it may outlive this
    // reader). Raises EArgumentError "Path "..." não aponta para um objeto JSON." otherwise.
    TJsonReader ObjectAt(const QString& path) const;
    // The designated array; raises "Path "..." não aponta para um array JSON." otherwise.
    const nlohmann::ordered_json& ArrayAt(const QString& path) const;
    // Elements of the array at the path; 0 when it is not an array.
    int ArrayCount(const QString& path) const;
    // Element aIndex of the array at the path (errors of ArrayAt); an index outside the array
    // raises ERangeError "Índice i fora do range do array "path" (Count=n).".
    const nlohmann::ordered_json& ArrayItemAt(const QString& path, int aIndex) const;
    // The element's text as StringAt gives it; aDefault for a JSON null.
    QString ArrayStringAt(const QString& path, int aIndex, const QString& aDefault = QString()) const;
    // A reader over the element; raises "Item i em "path" não é um objeto JSON." otherwise.
    TJsonReader ArrayObjectAt(const QString& path, int aIndex) const;
    // Every element in order; nothing when the path does not designate an array.
    void ForEachInArray(const QString& path, const std::function<void(int, const nlohmann::ordered_json&)>& callback) const;
    // Calls back for every element that is an object, in order, with its index and a reader
    // over it; other elements are skipped but still counted.
    void ForEachObjectInArray(const QString& path, const std::function<void(int, const TJsonReader&)>& callback) const;
    // The keys of the designated object in document order; empty when it is not an object.
    QStringList KeysAt(const QString& path) const;

    // The text of a value of this document as StringAt gives it (numbers as written).
    QString TextOf(const nlohmann::ordered_json& value) const;

    // The root as compact JSON; control characters and everything above code 127 as "\u"
    // escapes, so the text is plain ASCII.
    QString ToJsonString() const;
    // The root on several lines (CR LF), each level indented by aIndent more blanks; "{}"
    // and "[]" for empty containers.
    QString ToPrettyString(int aIndent = 2) const;

    struct TDocumento;

private:
    TJsonReader(std::shared_ptr<const TDocumento> document, const nlohmann::ordered_json* value);
    const nlohmann::ordered_json* Resolve(const QString& path) const;

    std::shared_ptr<const TDocumento> m_document;  // keeps child readers valid
    const nlohmann::ordered_json* m_root = nullptr;
};

}  // namespace zunfo::Helper::Json
