/*
 * Finds a postal code or a city in the main database and returns it with its city and state names
 * as a small struct, or nothing when no row matches. The two Sql functions just hand out select
 * texts, while the Busca functions run their own narrower queries. A failed query throws
 * EDatabaseError, so an empty result means not found.
 */
#include "registry/uBuscasEndereco.h"

#include "core/Exceptions.h"
#include "core/uMainDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::registry {

// Left joins keep a postal code whose city, state or country row is missing; those columns then
// come back null.
QString TBuscasEndereco::SqlBuscaCep() {
    return QStringLiteral("SELECT c.cep_002, c.cep_004, c.cep_003, ci.cid_002, e.est_003, p.pai_002 FROM ceps c "
                          "LEFT JOIN cidades ci ON ci.cid_001 = c.cid_001 LEFT JOIN estados e ON e.est_001 = ci.est_001 "
                          "LEFT JOIN paises p ON p.pai_001 = e.pai_001");
}

QString TBuscasEndereco::SqlBuscaCidade() {
    return QStringLiteral("SELECT ci.cid_001, ci.cid_002, e.est_003, p.pai_002 FROM cidades ci "
                          "LEFT JOIN estados e ON e.est_001 = ci.est_001 LEFT JOIN paises p ON p.pai_001 = e.pai_001");
}

std::optional<TEnderecoCep> TBuscasEndereco::BuscaCep(const QString& cep) {
    QString digitos;
    for (const QChar c : cep)
        if (c.isDigit()) digitos += c;
    // Input without a digit ends here, before any query.
    if (digitos.isEmpty()) return std::nullopt;
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("SELECT c.cid_001, c.cep_004, c.cep_003, ci.cid_002, e.est_003 FROM ceps c "
                             "LEFT JOIN cidades ci ON ci.cid_001 = c.cid_001 LEFT JOIN estados e ON e.est_001 = ci.est_001 "
                             "WHERE c.cep_002 IN (?, ?) ORDER BY c.cep_001 LIMIT 1"));
    // Stored as typed: with or without the hyphen (the index serves both).
    q.addBindValue(digitos);
    // "12345678" is searched in that form and as "12345-678". For any other length both
    // placeholders get the same digits, since two values must be bound.
    q.addBindValue(digitos.size() == 8 ? digitos.left(5) + QLatin1Char('-') + digitos.mid(5) : digitos);
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    if (!q.next()) return std::nullopt;
    // Nulls from a missing city or state turn into empty text, and a null cid_001 into 0.
    return TEnderecoCep{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString()};
}

std::optional<TCidade> TBuscasEndereco::BuscaCidade(int idCidade) {
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("SELECT ci.cid_001, ci.cid_002, e.est_003 FROM cidades ci "
                             "LEFT JOIN estados e ON e.est_001 = ci.est_001 WHERE ci.cid_001 = ?"));
    q.addBindValue(idCidade);
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    if (!q.next()) return std::nullopt;
    return TCidade{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

}  // namespace zunfo::registry
