/*
 * Each call runs one parameterised statement on taxa_distancia through ExecutaDelivery, over the
 * connection it is given; nothing is cached, so a new listing shows the bands as the table holds
 * them then.
 */
#include "delivery/uTaxaDistancia.h"

#include "core/Exceptions.h"
#include "delivery/uSqlDelivery.h"
#include "core/uDecimalText.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::delivery {

std::vector<TTaxaDistancia> TTaxasDistancia::doLista(QSqlDatabase db) {
    std::vector<TTaxaDistancia> r;
    // The id settles the order of bands that share a minimum.
    QSqlQuery q = ExecutaDelivery(db, QStringLiteral("SELECT id, COALESCE(descricao, ''), minimo, maximo, valor FROM taxa_distancia "
                                             "ORDER BY minimo, id"));
    while (q.next()) r.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toDouble()});
    return r;
}

// aTaxa.id is not read; the caller takes the new id from the result.
int TTaxasDistancia::doInsere(const TTaxaDistancia& aTaxa, QSqlDatabase db) {
    QSqlQuery q = ExecutaDelivery(db,
                          QStringLiteral("INSERT INTO taxa_distancia (descricao, minimo, maximo, valor) VALUES (?, ?, ?, ?) "
                                         "RETURNING id"),
                          {aTaxa.descricao, aTaxa.minimo, aTaxa.maximo, aTaxa.valor});
    // 0 means that the INSERT handed back no row.
    return q.next() ? q.value(0).toInt() : 0;
}

void TTaxasDistancia::doExclui(int aId, QSqlDatabase db) {
    // An id that matches no row deletes nothing and is not reported.
    ExecutaDelivery(db, QStringLiteral("DELETE FROM taxa_distancia WHERE id = ?"), {aId});
}

QString TTaxasDistancia::TextoMetros(int aMetros) { return DecimalText::Grouped(aMetros, 0) + QStringLiteral(" metros"); }

}  // namespace zunfo::delivery
