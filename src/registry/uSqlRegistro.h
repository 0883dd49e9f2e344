#pragma once
// One statement with its values bound in order; a failure raises EDatabaseError.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QList>
#include <QVariantList>

namespace zunfo::registry {

QSqlQuery ExecutaSql(const QString& sql, const QVariantList& valores, QSqlDatabase db = MainDatabase());

// Every row of an executed statement, each read by le.
template <class F>
auto LeLinhas(QSqlQuery& q, F le) -> QList<decltype(le(q))> {
    QList<decltype(le(q))> linhas;
    while (q.next()) linhas << le(q);
    return linhas;
}

}  // namespace zunfo::registry
