#pragma once
// The statement of the record lookup and of the single-table search: the caller's select,
// then "where <its condition>" (or "where true"; "and (<its condition>)" when the select has its
// own WHERE),
// then " limit N "; a search puts its
// condition in place of the limit line (so a searched list has every matching row) and each
// later search replaces the earlier condition. A search reads the caller's select as a
// subquery, so a column shown under an alias or computed by a function is searched by the name
// the list shows. The typed text always reaches the server as a
// bound value: a number compares equal in a numeric column (typed with the station's comma or
// a point), a text column is searched with upper(column) like upper('%text%'), any other
// column compares equal to the text. No widgets.
#include <QString>
#include <QStringList>

namespace zunfo::ui {

class TQueryTela;

class TConsultaBusca {
public:
    TConsultaBusca(TQueryTela& query, int limite) : m_query(query), m_limite(limite) {}

    // Closes the query, writes the three lines and opens it (errors of the caller's select
    // reach the caller).
    void Monta(const QString& sql, const QString& filtro);
    // The line that receives the search condition.
    int IWhere() const { return m_iWhere; }

    enum class TTipo { Numero, Texto, Outro };
    TTipo TipoDoCampo(const QString& campo) const;
    // False, with nothing changed, when a numeric column gets a text that is no number.
    bool Pesquisa(const QString& campo, const QString& texto);

    static constexpr const char* kParametro = "zunfo_busca";

private:
    TQueryTela& m_query;
    int m_limite;
    int m_iWhere = 0;
    QString m_select;
};

}  // namespace zunfo::ui
