#pragma once
// Neighbourhoods of the logged company and the delivery fee each carries: defaults of a new
// one, name and code checks, the spreadsheet import and the merge of duplicates. Every write
// stays inside the logged company and each import or merge is one transaction.
#include "core/uMainDatabase.h"

#include <QList>
#include <QSqlDatabase>
#include <functional>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zunfo::registry {

struct TBairroMescla {
    int Id = 0;
    QString Nome;
    double Taxa = 0;
    bool Selecionado = false;  // the correct one
};

class TCadastroBairro {
public:
    static QVariantMap Novo();
    // The code a new one would get now; the insert numbers it again.
    static int ProximoCodigoPrevia();
    // Upper-cased name equal, any status; false for an empty name.
    static bool IsBairroExiste(const QString& aBairro);
    static bool IsIdBairroExiste(const QString& aIdBairro);
    // A customer or a sale of the company points at it.
    static bool IsBairroUsado(int id);
    static void Inativa(int id);

    // A fee cell as typed: "1,50", "1.234,50" or "1.5"; anything else is 0.
    static double LeTaxa(const QString& texto);
    // Row 0 is the header; columns code, name, fee. Returns the rows written. On a failure
    // nothing of the sheet stays written.
    static int ImportaLinhas(const QList<QStringList>& linhas,
                             const std::function<void(int linha, int ultima)>& progresso = {});

    // A new active row of the logged company, numbered under the table's lock: run both inside
    // the caller's transaction. Returns its code.
    static int Insere(const QString& nome, double taxa, QSqlDatabase db = MainDatabase());
    // The code of the company's neighbourhood of exactly that name, created with fee 0,00 when
    // there is none (inside the caller's transaction); 0 for an empty name.
    static int BuscaOuCria(const QString& nome, QSqlDatabase db = MainDatabase());

    // The one ticked row is the correct one; "" when done, else the refusal.
    static QString ConfereMescla(const QList<TBairroMescla>& lista);
    // Moves the customers of every other row (by code or by name text) to the ticked one, sets
    // its fee and deletes the others, all or nothing.
    static void CorrigeDuplicacao(const QList<TBairroMescla>& lista);
};

}  // namespace zunfo::registry
