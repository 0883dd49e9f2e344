#pragma once
// Small statement helpers of the NFC-e layer: prepared statements with bound values on an
// explicit connection, failures raised with the server's text.
#include "core/Exceptions.h"
#include "core/uCurrency.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QHash>
#include <QVariantMap>

#include <memory>

#include <vector>

namespace zunfo::nfce {

inline QSqlQuery Prepara(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    return q;
}

inline void Executa(QSqlQuery& q) {
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
}

// The rows still ahead of an executed query, each as column name -> value.
std::vector<QVariantMap> Linhas(QSqlQuery& q);

// A row of many columns read for its values by name: the values in the columns' order and one
// index of the names shared by every row of the read, so a row costs about its values.
class TLinhaNFCe {
public:
    using TColunas = QHash<QString, int>;
    TLinhaNFCe() = default;
    TLinhaNFCe(std::shared_ptr<const TColunas> colunas, QVariantList valores)
        : m_colunas(std::move(colunas)), m_valores(std::move(valores)) {}
    // Invalid for a column the row does not have, as a map of the row gives.
    QVariant value(const QString& coluna) const {
        const int i = m_colunas ? m_colunas->value(coluna, -1) : -1;
        return i < 0 ? QVariant() : m_valores.at(i);
    }
    QVariantMap Mapa() const;
    qsizetype size() const { return m_valores.size(); }

private:
    std::shared_ptr<const TColunas> m_colunas;
    QVariantList m_valores;
};

// As Linhas, each row a TLinhaNFCe (a repeated name stands for its last column).
std::vector<TLinhaNFCe> LinhasIndexadas(QSqlQuery& q);

// A value written into a statement as the connection's driver writes the values of a prepared
// statement (its quoting and escaping).
QString ValorSql(const QSqlDriver* driver, const QVariant& valor);
// The same written at the end of `destino`.
void AnexaValorSql(QString& destino, const QSqlDriver* driver, const QVariant& valor);

// Runs a statement whose "?" (outside quotes) take the values in order, written in by
// ValorSql: one round trip, where a prepared statement takes three (prepare, run, free).
QSqlQuery ExecutaDireto(QSqlDatabase db, const QString& sql, const QVariantList& valores);

// ExecutaDireto's statement, its results dropped, sent in one round trip behind `abertura`
// ("BEGIN", "SAVEPOINT x"). A failure of either raises, the first one's text as the driver
// gives it; what the opening began is left to the caller to roll back.
void ExecutaComAbertura(QSqlDatabase db, const QString& abertura, const QString& sql, const QVariantList& valores);

inline QVariant Dinheiro(const Currency& c) { return c.ToVariant(); }

// An expression giving what a read of a document's rows depends on besides the rows: the
// columns of nfce and nfce_item, and whether triggers or rules could change a row as it is
// written.
const QString& CatalogoNFCe();

// A column as a read of its row returns it through the driver (low-precision numbers).
struct TColunaLida {
    enum TTipo { Inteiro, Texto, Numerico, Logico };
    QString Nome;
    TTipo Tipo = Texto;
    int Escala = 0;  // decimals kept by a numeric column
};

// The column of the server's type name ("integer", "text", "numeric(18,4)", "boolean"); false
// for any other, whose stored value this does not know.
bool ColunaLida(const QString& nome, const QString& tipo, TColunaLida& coluna);

// What a read gives back for `escrito`, written into the column as `literal` (its ValorSql
// text): the numeric rounded to the column's decimals as the server stores it, then turned
// into a double as the driver does. Invalid when the pair is not one this knows.
QVariant ValorDeVolta(const TColunaLida& coluna, const QVariant& escrito, QStringView literal);

}  // namespace zunfo::nfce
