#pragma once
// The statements of the shared SAT device's queue, on the Firebird connection they are given:
// values always bound; each unit of work in a transaction of its own, committed before the
// next, so the other side sees it at its next statement.
#include "core/Exceptions.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace zunfo::FilaSAT {

inline QSqlQuery Executa(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) throw Exception(q.lastError().text());
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
    if (!q.exec()) throw Exception(q.lastError().text());
    return q;
}

template <class F>
auto EmTransacao(QSqlDatabase db, F&& f) {
    if (!db.transaction()) throw Exception(db.lastError().text());
    try {
        auto r = f();
        if (!db.commit()) throw Exception(db.lastError().text());
        return r;
    } catch (...) {
        db.rollback();
        throw;
    }
}

// A text column that may come as bytes (BLOB SUB_TYPE TEXT).
inline QString Texto(const QVariant& v) {
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

}  // namespace zunfo::FilaSAT
