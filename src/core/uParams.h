#pragma once
// A parameter list: named values a caller fills and hands to a statement helper. The main
// data module's helpers bind it by position (element i to the i-th distinct parameter of the
// statement), so the names only document the caller's intent.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <deque>

namespace zunfo {

class TParam {
public:
    explicit TParam(QString name, QVariant value = {}) : m_name(std::move(name)), m_value(std::move(value)) {}

    const QString& Name() const { return m_name; }
    const QVariant& Value() const { return m_value; }
    void SetValue(const QVariant& value) { m_value = value; }
    bool IsNull() const { return !m_value.isValid() || m_value.isNull(); }
    void Clear() { m_value = QVariant(); }

    void SetAsString(const QString& v) { m_value = v; }
    void SetAsInteger(int v) { m_value = v; }
    void SetAsLargeInt(qint64 v) { m_value = v; }
    void SetAsFloat(double v) { m_value = v; }
    void SetAsBoolean(bool v) { m_value = v; }
    void SetAsDateTime(const QDateTime& v) { m_value = v; }

    QString AsString() const { return IsNull() ? QString() : m_value.toString(); }
    int AsInteger() const { return IsNull() ? 0 : m_value.toInt(); }
    double AsFloat() const { return IsNull() ? 0.0 : m_value.toDouble(); }
    bool AsBoolean() const { return !IsNull() && m_value.toBool(); }

private:
    QString m_name;
    QVariant m_value;
};

class TParams {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    void Clear() { m_items.clear(); }

    // Appends a parameter; a repeated name is a new element. The reference stays valid until
    // Clear.
    TParam& CreateParam(const QString& name, const QVariant& value = {});
    TParam& Items(int index);
    const TParam& Items(int index) const;
    TParam& operator[](int index) { return Items(index); }
    const TParam& operator[](int index) const { return Items(index); }

    // First element of that name, ignoring case; nullptr when there is none.
    TParam* FindParam(const QString& name);
    // Raises zunfo::Exception "Parâmetro 'X' não encontrado" when there is none.
    TParam& ParamByName(const QString& name);

    QVariantList Valores() const;

private:
    std::deque<TParam> m_items;
};

}  // namespace zunfo
