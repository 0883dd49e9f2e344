/*
 * Runs SQL for the board's code: Roda chains Prepara, binding and Executa, and a failure in either
 * step throws through ErroSQL, so callers need no checks.
 */
#include "tables/uSqlMesas.h"

#include "core/Exceptions.h"
#include "core/uMainDatabase.h"

#include <QSqlError>

namespace zunfo::mesas {

void ErroSQL(const QSqlQuery& q) {
    const QSqlError e = q.lastError();
    // The driver's general text stands in when the server sent none.
    throw EDatabaseError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode());
}

void Prepara(QSqlQuery& q, const QString& sql) {
    if (!q.prepare(sql)) ErroSQL(q);
}

void Executa(QSqlQuery& q) {
    if (!q.exec()) ErroSQL(q);
}

QSqlQuery Roda(const QString& sql, const QVariantList& valores, QSqlDatabase db) {
    QSqlQuery q(db.isValid() ? db : MainDatabase());
    Prepara(q, sql);
    // Positions count from 0, so the list must follow the order of the placeholders.
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
    Executa(q);
    return q;
}

QString SqlSufixoTamanho() {
    // A missing size name gives " ()".
    return QStringLiteral("CASE WHEN COALESCE(i.b_venda_tamanho, false) THEN ' (' || COALESCE(CASE i.tamanho "
                          "WHEN 'P' THEN t.tamanho_p WHEN 'M' THEN t.tamanho_m WHEN 'G' THEN t.tamanho_g "
                          "WHEN 'GG' THEN t.tamanho_gg WHEN 'E' THEN t.tamanho_extra END, '') || ')' ELSE '' END");
}

}  // namespace zunfo::mesas
