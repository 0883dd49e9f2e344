#pragma once
// Neighbourhoods of the logged company and the delivery fee each carries: defaults of a new
// one, name and code checks, the spreadsheet import and the merge of duplicates. Every write
// stays inside the logged company and each import or merge is one transaction.
#include <QList>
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

    // The one ticked row is the correct one; "" when done, else the refusal.
    static QString ConfereMescla(const QList<TBairroMescla>& lista);
    // Moves the customers of every other row (by code or by name text) to the ticked one, sets
    // its fee and deletes the others, all or nothing.
    static void CorrigeDuplicacao(const QList<TBairroMescla>& lista);
};

}  // namespace zunfo::registry
