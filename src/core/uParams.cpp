/*
 * Keeps parameters in insertion order, with one leading colon dropped on storing and on lookup, so
 * ":id" and "id" name the same element.
 */
#include "core/uParams.h"

#include "core/Exceptions.h"

namespace zunfo {

TParam& TParams::CreateParam(const QString& name, const QVariant& value) {
    QString n = name;
    if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
    // Appending to a deque leaves references to earlier elements valid; a vector would move them
    // when it grows.
    m_items.emplace_back(n, value);
    return m_items.back();
}

TParam& TParams::Items(int index) {
    // Checked while still signed: -1 cast to size_t would become a huge index.
    if (index < 0 || index >= Count())
        throw Exception(QStringLiteral("Índice de parâmetro fora do intervalo: %1").arg(index));
    return m_items[static_cast<size_t>(index)];
}

const TParam& TParams::Items(int index) const { return const_cast<TParams*>(this)->Items(index); }

TParam* TParams::FindParam(const QString& name) {
    QString n = name;
    if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
    for (TParam& p : m_items)
        if (p.Name().compare(n, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) {
    if (TParam* p = FindParam(name)) return *p;
    throw Exception(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

QVariantList TParams::Valores() const {
    QVariantList valores;
    for (const TParam& p : m_items) valores.append(p.Value());
    return valores;
}

}  // namespace zunfo
