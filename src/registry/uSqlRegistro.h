#pragma once
// One statement with its values bound in order; a failure raises EDatabaseError.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QHash>
#include <QSqlQuery>
#include <QList>
#include <QVariantList>

namespace zunfo::registry {

QSqlQuery ExecutaSql(const QString& sql, const QVariantList& valores, QSqlDatabase db = MainDatabase());

// The statements of a loop that runs them for every row (a sheet import, say): each is
// prepared once, on first use, and executed again with new values; failures as ExecutaSql.
class TComandosPreparados {
public:
    explicit TComandosPreparados(QSqlDatabase db = MainDatabase()) : m_db(db) {}
    QSqlQuery& Executa(const QString& sql, const QVariantList& valores);

private:
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_comandos;
};

// Every row of an executed statement, each read by le.
template <class F>
auto LeLinhas(QSqlQuery& q, F le) -> QList<decltype(le(q))> {
    QList<decltype(le(q))> linhas;
    while (q.next()) linhas << le(q);
    return linhas;
}

}  // namespace zunfo::registry
