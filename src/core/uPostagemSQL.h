#pragma once
// Statement helpers of the posting routines: values bound by position (value i to the i-th
// distinct parameter of the statement), always on the main connection, and the bracketed
// prefix with which each step re-raises what failed inside it.
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uParams.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <utility>

namespace zunfo::Postagem {

// Runs the work; a failure comes out as a new zunfo::Exception whose message is the prefix
// followed by the caught message, so nested steps stack their prefixes outermost first. The
// silent abort passes unchanged.
template <class Work>
decltype(auto) ComPrefixo(const QString& prefixo, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(prefixo + e.message());
    }
}

// For the data module's lookups: a failure is shown in a danger box with the given title and
// the message, and the answer is the neutral value (0, false, empty).
template <class Read>
auto LeituraComAviso(const QString& titulo, Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(titulo, e.message());
        return {};
    }
}

// The number of rows the statement affected.
int Executa(const QString& sql, const QVariantList& valores = {});
// Opens the query on the main connection; the rows are in memory afterwards.
void Abre(TQuery& q, const QString& sql, const QVariantList& valores = {});
// The first field of the first row, an invalid QVariant without a row.
QVariant Valor(const QString& sql, const QVariantList& valores = {});

// Values for the data module's statement helpers, which bind by position (the names only
// number them).
TParams Valores(std::initializer_list<QVariant> valores);
// The first value of the statement run through the data module (errors tagged as there), an
// invalid QVariant without a row.
QVariant ValorDm(const QString& sql, std::initializer_list<QVariant> valores = {});

// " WHERE <colunaCodigo> = :codigo" when the code is not empty, else " WHERE <colunaId> = :id";
// the value goes into the list.
QString PorCodigoOuId(const QString& colunaCodigo, const QString& colunaId, const QString& codigo, int id, TParams& p);

// Ids of 0 are stored as NULL.
inline QVariant NuloSeZero(int id) { return id == 0 ? QVariant() : QVariant(id); }

// Array values for statements that write many rows at once ("CAST(:x AS int[])"), each element
// written as the driver writes the same value bound alone, so a row written from an array holds
// exactly what a statement of its own would have stored. Invalid or null elements are NULL;
// texts are quoted for the array syntax (a null text is stored empty, as Executa does).
QString ArrayInteiros(const QVariantList& valores);
QString ArrayNumeros(const QList<double>& valores);
QString ArrayTextos(const QStringList& valores);
// As ArrayTextos, but a null text is NULL.
QString ArrayTextosOuNulos(const QStringList& valores);

}  // namespace zunfo::Postagem
