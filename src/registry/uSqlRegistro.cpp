/*
 * Runs statements with values bound by position and turns a failed execution into EDatabaseError;
 * ExecutaSql prepares anew each time, TComandosPreparados once per statement text.
 */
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

// Returns the cached query itself: another call with the same text discards its rows, so read them
// first.
QSqlQuery& TComandosPreparados::Executa(const QString& sql, const QVariantList& valores) {
    auto it = m_comandos.find(sql);
    if (it == m_comandos.end()) {
        QSqlQuery q(m_db);
        if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
        it = m_comandos.insert(sql, q);
    }
    QSqlQuery& q = *it;
    q.finish();
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    return q;
}

}  // namespace zunfo::registry
