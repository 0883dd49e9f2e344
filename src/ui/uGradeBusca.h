#pragma once
// The grid of a search over one select (the record lookup and the single-table search): the
// fields shown by their position in the select, in the caller's order and with the caller's
// captions, the others hidden; floating-point fields as "#,##0.00".
#include <QList>
#include <QStringList>

namespace zunfo::ui {

class TGrade;
class TQueryTela;

class TGradeBusca {
public:
    TGradeBusca(TGrade& grade, TQueryTela& query, const QList<int>& visiveis, const QStringList& captions,
                int larguraMinima);

    // After every opening of the query. The first one creates the grid's columns, one per field.
    void AposAbrir();
    // Every shown column gets its caption (and the minimum width); the first and the last
    // are sized to their contents.
    void AtualizaCaptions();
    // The shown fields' names, by position in the caller's list.
    const QStringList& NomesDB() const { return m_nomes; }
    const QList<int>& Visiveis() const { return m_visiveis; }
    const QStringList& Captions() const { return m_captions; }

private:
    TGrade& m_grade;
    TQueryTela& m_query;
    QList<int> m_visiveis;
    QStringList m_captions;
    int m_larguraMinima;
    bool m_exec1 = true;
    QStringList m_nomes;
};

}  // namespace zunfo::ui
