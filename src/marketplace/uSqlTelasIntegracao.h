#pragma once
// The statements of the marketplace operator screens: values bound by position, a failure
// raised as a database error, and the logged company.
#include "core/Exceptions.h"
#include "core/uSessao.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace zunfo::TelasIntegracao {

inline QSqlQuery Executa(QSqlDatabase db, const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text());
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    return q;
}

inline int Empresa() { return DadosSessao().iEmp > 0 ? DadosSessao().iEmp : 1; }

}  // namespace zunfo::TelasIntegracao
