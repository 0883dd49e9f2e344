#pragma once
// Delivery fee bands by distance (metres), kept for the online ordering marketplace's
// catalogue upload, which sends every band, overlapping ones included, ordered by their
// minimum. Bands are inserted and deleted, never changed.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace zunfo::delivery {

struct TTaxaDistancia {
    int id = 0;
    QString descricao;
    int minimo = 0;
    int maximo = 0;
    double valor = 0;
};

class TTaxasDistancia {
public:
    TTaxasDistancia() = delete;
    // Every band by its minimum (then its id).
    static std::vector<TTaxaDistancia> doLista(QSqlDatabase db = MainDatabase());
    // The new band's id, given by the database.
    static int doInsere(const TTaxaDistancia& aTaxa, QSqlDatabase db = MainDatabase());
    static void doExclui(int aId, QSqlDatabase db = MainDatabase());
    // "##,##0 metros"
    static QString TextoMetros(int aMetros);
};

}  // namespace zunfo::delivery
