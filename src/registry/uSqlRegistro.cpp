#include "registry/uSqlRegistro.h"

#include "core/Exceptions.h"

#include <QSqlError>

namespace zunfo::registry {

QSqlQuery ExecutaSql(const QString& sql, const QVariantList& valores, QSqlDatabase db) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    return q;
}

}  // namespace zunfo::registry
