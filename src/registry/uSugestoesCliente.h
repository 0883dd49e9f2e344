#pragma once
// What the quick customer forms and the delivery board ask while a name, phone, street or
// neighbourhood is typed: distinct addresses already used by customers, neighbourhoods with
// their fee, customers by part of the name or phone. The text is bound, the rows are the
// logged company's, and "contains" searches run on trigram indexes. Also the quick insert,
// numbered inside the insert itself. No widgets.
#include "core/uMainDatabase.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace zunfo::registry {

struct TSugestaoEndereco {
    QString Rua, Bairro, Cidade, UF, Cep;
    int IdBairro = 0;
};

struct TSugestaoBairro {
    int Id = 0;
    QString Nome;
    double Taxa = 0;
};

struct TClienteBusca {
    int Id = 0;
    QString Nome, Fone, Rua, Bairro;
};

class TSugestoesCliente {
public:
    TSugestoesCliente() = delete;
    static constexpr int kLimite = 50;
    // Lists show up from this many characters on.
    static constexpr int kMinimoCaracteres = 3;

    // Up to 50 distinct addresses whose street contains the text, sorted, taken from the first
    // 500 customers that match.
    static QList<TSugestaoEndereco> Ruas(const QString& texto, QSqlDatabase db = MainDatabase());
    static QList<TSugestaoBairro> Bairros(const QString& texto, QSqlDatabase db = MainDatabase());
    // Name or one of the phones containing the text (phones by its digits): up to 50, sorted by
    // name, not necessarily the first 50 of the alphabet.
    static QList<TClienteBusca> NomeOuFone(const QString& texto, QSqlDatabase db = MainDatabase());

    // The active neighbourhood of that name (trimmed, any case); 0 when none.
    static int BairroAtivo(const QString& nome, QSqlDatabase db = MainDatabase());

    // Inserts a customer of the logged company with these columns (names fixed by the caller's
    // code), its code the company's highest + 1 taken inside the insert under the table's lock,
    // stamped now. Returns that code.
    static int InsereCliente(const QVariantMap& colunas, QSqlDatabase db = MainDatabase());
};

}  // namespace zunfo::registry
