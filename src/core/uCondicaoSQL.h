#pragma once
// Conditions added to a select that may already have its own WHERE: the one place that decides
// between " where " and " and ", so no statement ever gets a second WHERE. Only the outer
// statement counts: words inside parentheses (sub-selects), quotes and comments are skipped.
#include <QString>

namespace zunfo {

// The outer statement has a WHERE of its own.
bool PossuiWhere(const QString& aSelect);
// "where " or " and ": the word that puts one more condition after aSelect.
QString LigacaoCondicao(const QString& aSelect);
// aSelect with the condition added ("(<condition>)"); an empty condition leaves it as it is.
QString ComCondicao(const QString& aSelect, const QString& aCondicao);

}  // namespace zunfo
