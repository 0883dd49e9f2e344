#pragma once
// The grid of a search over one select (the record lookup and the single-table search): the
// fields shown by their position in the select, in the caller's order and with the caller's
// captions, the others hidden; floating-point fields as "#,##0.00".
#include <QList>
#include <QStringList>

#include <functional>

class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zunfo::ui {

class TGrade;
class TQueryTela;

// The search row of the search screens: "Termo de busca:", "Buscando por:" and Pesquisar.
struct TLinhaBusca {
    QLabel* Label1;
    QLineEdit* edBusca;
    QLabel* Label2;
    QComboBox* cbCampoFiltro;
    QPushButton* btPesquisar;
    QGridLayout* Layout;
};
TLinhaBusca CriaLinhaBusca(QWidget* pai);

// The grid of a search: whole rows, columns fitted to the width, no filter row, filter box or
// footer.
TGrade* CriaGradeBusca(QWidget* pai, TQueryTela* query);
// The grid, or an editor inside it, has the focus.
bool IsGradeFocada(const TGrade& grade);
// Enter in a search screen: on the grid with rows it runs `abre` (open or confirm the row), in
// the search box it presses Pesquisar, anywhere else it runs `proximo` (the next control).
bool TeclaEnterBusca(QKeyEvent* tecla, QWidget* alvo, const TGrade& grade, const TQueryTela& query,
                     const TLinhaBusca& linha, const std::function<void()>& abre, const std::function<void()>& proximo);

class TGradeBusca {
public:
    TGradeBusca(TGrade& grade, TQueryTela& query, const QList<int>& visiveis, const QStringList& captions,
                int larguraMinima);

    // After every opening of the query. The first one creates the grid's columns, one per field.
    void AposAbrir();
    // Every shown column gets its caption (and the minimum width) and is sized to its
    // contents; the widest text column takes the free width.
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
