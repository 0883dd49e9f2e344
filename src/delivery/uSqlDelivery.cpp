/*
 * Runs prepared statements for the delivery code; ValorDelivery goes through ExecutaDelivery and
 * so shares its connection choice and error handling.
 */
#include "delivery/uSqlDelivery.h"

#include "core/Exceptions.h"

#include <QSqlError>

namespace zunfo::delivery {

QSqlQuery ExecutaDelivery(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    QSqlQuery q(ConexaoDelivery(db));
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    // Values are bound by position, so their order must match the placeholders.
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        throw EDatabaseError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode());
    }
    return q;
}

QVariant ValorDelivery(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    QSqlQuery q = ExecutaDelivery(db, sql, valores);
    // A NULL field and a missing row both test as null.
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace zunfo::delivery
