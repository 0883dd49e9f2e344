#pragma once
// The grid's data: TModeloGrade shows the rows of a TQueryTela in the columns a screen gives
// (caption, width, format, images of a status column, an optional check-box column that is
// the grid's own), handing the view 50 rows at a time; TProxyGrade sorts by the raw values
// and filters by the filter row, the column filters (uFiltroGrade) and the find panel. No
// widgets: the view, the filter row and the footer are in uGrade.
#include "ui/uFiltroGrade.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QVector>

#include <functional>

namespace zunfo::ui {

class TQueryTela;

// One entry of an image combo column (Grid_Imagem_Situacao): the value, its text and image.
struct TItemImagem {
    QVariant Valor;
    QString Descricao;
    int Imagem = -1;
};

struct TColunaGrade {
    QString Nome;          // objectName of the column ("GradeConsultaMAT_003")
    QString Campo;         // field of the query; empty for the check-box column
    QString Caption;
    int Largura = 100;
    int LarguraMinima = 0;
    bool Visivel = true;
    bool Filtravel = true;
    bool Ordenavel = true;
    bool Movivel = true;
    QString Formato;       // display format; empty: the field's, then the type's
    QList<TItemImagem> Imagens;
    bool Marcar = false;   // the check-box column
};

class TModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kBloco = 50;
    static constexpr int RawRole = Qt::UserRole + 1;  // the field's value as it is

    explicit TModeloGrade(QObject* parent = nullptr);

    void SetQuery(TQueryTela* query);
    TQueryTela* Query() const { return m_query; }

    QList<TColunaGrade>& Colunas() { return m_colunas; }
    const QList<TColunaGrade>& Colunas() const { return m_colunas; }
    // Call after changing columns.
    void ColunasAlteradas();
    int ColunaDoCampo(const QString& campo) const;
    int ColunaMarcar() const;  // -1 without one

    // The rows the query has, loaded or not.
    int TotalLinhas() const;
    // Loads rows until `linha` (or every row with -1).
    void CarregaAte(int linha);

    QVariant ValorCampo(int linha, const QString& campo) const;
    QString TextoCelula(int linha, int coluna) const;
    TTipoValorFiltro TipoCampo(const QString& campo) const;
    // Text of a value of the column's field as the cell would show it.
    QString TextoValor(int coluna, const QVariant& valor) const;

    bool Marcado(int linha) const { return linha >= 0 && linha < m_marcas.size() && m_marcas[linha]; }
    void SetMarcado(int linha, bool marcado);
    void MarcaTodos(bool marcado);

    // A row background of its own (the lookup's red customers); invalid: the grid's colours.
    std::function<QColor(int linha)> CorLinha;
    // A cell background of its own (a kind column's colour); invalid: the row's.
    std::function<QColor(int linha, int coluna)> CorCelula;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void recarrega();
    int indiceCampo(int coluna) const;

    QPointer<TQueryTela> m_query;
    QList<TColunaGrade> m_colunas;
    QVector<int> m_indices;   // field index per column, -1 when missing
    QVector<bool> m_marcas;
    int m_carregadas = 0;
};

class TProxyGrade : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TProxyGrade(TModeloGrade* modelo, QObject* parent = nullptr);
    TModeloGrade* Modelo() const { return m_modelo; }

    // Filter row: the cell's text contains the typed text (letter case ignored).
    void SetFiltroLinha(const QString& campo, const QString& texto);
    QString FiltroLinha(const QString& campo) const { return m_filtroLinha.value(campo.toLower()); }
    void LimpaFiltroLinha();
    // The grid's filter (column filters and the filter builder); empty group: none.
    void SetFiltro(const TNoFiltro& filtro);
    const TNoFiltro& Filtro() const { return m_filtro; }
    // The filter box's check: a filter switched off stays but does not filter.
    void SetFiltroAtivo(bool ativo);
    bool FiltroAtivo() const { return m_filtroAtivo; }
    // Find panel: some shown cell contains the text.
    void SetLocalizar(const QString& texto);
    const QString& Localizar() const { return m_localizar; }
    bool IsFiltrando() const;

    // The column filter of one field: the conditions on it at the root, if any.
    std::optional<TNoFiltro> FiltroDaColuna(const QString& campo) const;
    // Sorting takes every row of the query first.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Replaces the conditions on the field at the root with `filtro` (nullopt: removes them).
    void SetFiltroDaColuna(const QString& campo, const std::optional<TNoFiltro>& filtro);

Q_SIGNALS:
    void FiltroAlterado();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void aplica();
    TModeloGrade* m_modelo;
    QHash<QString, QString> m_filtroLinha;  // by lower-case field
    TNoFiltro m_filtro = TNoFiltro::NovoGrupo();
    bool m_filtroAtivo = true;
    QString m_localizar;
};

}  // namespace zunfo::ui
