#pragma once
// TGrade: the grid every list and lookup shows (the original's data grid): a table view over a
// TQueryTela with its filter row, filter buttons on the column headers, the filter box at the
// bottom with the filter builder, the find panel (Ctrl+F), incremental search in the focused
// column, quick column customisation, a footer with the row count, the check-box column of
// its own, zebra rows and a layout that can be saved and restored. The grid never edits the
// query; it follows and moves its current row. Texts come from the library text table.
#include "ui/uModeloGrade.h"

#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

class QCheckBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace zunfo::ui {

class TQueryTela;
class TGrade;

// The main window's grid styles (cxZebra1, cxZebra2, cxStyleHeaderAzul, the search highlight
// cxFundoVermelho and cxFundoVerde).
namespace EstiloGrade {
QColor Zebra1();
QColor Zebra2();
QColor CabecalhoAzul();
QColor Destaque();       // the incremental search's highlight
QColor FundoVermelho();  // $9D9DFF, a light red
QColor FundoVerde();     // $BFFFBF, a light green
}  // namespace EstiloGrade

class TViewGrade : public QTableView {
    Q_OBJECT
public:
    explicit TViewGrade(TGrade* grade);
    // Text typed for the incremental search (empty when none), and the column it searches.
    const QString& TextoBusca() const { return m_busca; }
    int ColunaBusca() const { return m_colunaBusca; }
    void LimpaBusca();
    void AtualizaGeometrias() { updateGeometries(); }
    // What the grid shows while it has no rows.
    // The library text, or the grid's own (TGrade::SetTextoVazio).
    QString TextoVazio() const;

Q_SIGNALS:
    void CliqueMarcar(int linhaProxy);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool buscaIncremental(const QString& texto);
    TGrade* m_grade;
    QString m_busca;
    int m_colunaBusca = -1;
    qint64 m_ultimaTecla = 0;
};

class TGrade : public QWidget {
    Q_OBJECT
public:
    // `nomeView` is the view's objectName ("GradeConsulta", "cxGrid1DBTableView1").
    explicit TGrade(const QString& nomeView, QWidget* parent = nullptr);

    TViewGrade* View() const { return m_view; }
    TModeloGrade* Modelo() const { return m_modelo; }
    TProxyGrade* Proxy() const { return m_proxy; }
    QHeaderView* Cabecalho() const;

    void SetQuery(TQueryTela* query);
    TQueryTela* Query() const;

    // ---- columns ----
    TColunaGrade& AdicionaColuna(const QString& campo, const QString& caption, int largura = 100);
    // The check-box column (not filterable, sortable or movable), first in the grid.
    void AdicionaColunaMarcar(const QString& nome);
    // One column per field of the open query, captioned by the field's label.
    void CriaColunasDosCampos(const QString& prefixoNome);
    // Applies captions, widths and visibility after the screen changed the columns.
    void ColunasAlteradas();
    TColunaGrade* ColunaPorNome(const QString& nome);
    TColunaGrade* ColunaDoCampo(const QString& campo);
    // Sizes the column to its caption and the loaded cells.
    void AjustaAoConteudo(int coluna);
    // Columns fill the width of the grid (a lookup's): each keeps its own width and the
    // stretching column (the last shown when none is set) takes what is left; wider than the
    // grid, it scrolls sideways.
    void SetLargurasAjustadas(bool ajusta);
    void SetColunaElastica(int coluna);
    // What the grid needs to show every column at its own width, its frame, row header and
    // vertical scroll bar included.
    int LarguraConteudo() const;

    // ---- parts ----
    void SetLinhaFiltroVisivel(bool visivel);
    void SetCaixaFiltroVisivel(bool visivel);
    void SetBotoesFiltro(bool visiveis);
    void SetRodapeVisivel(bool visivel);
    // What the grid shows while it has no rows; empty: the library's text.
    void SetTextoVazio(const QString& texto);
    const QString& TextoVazioProprio() const { return m_textoVazio; }
    // The footer's row count (format ",0") under that column; -1: none.
    void SetColunaRodape(int coluna);
    int ColunaRodape() const { return m_colunaRodape; }
    QString TextoRodape() const;
    void MostraLocalizar(bool mostra);
    QMenu* PopupMarcar() const { return m_popupMarcar; }
    QString TextoFiltro() const;

    // ---- rows ----
    // Rows after filtering, loaded or not.
    int QuantidadeLinhas() const;
    // Focused row in the grid's order; -1 without one.
    int LinhaFocada() const;
    int LinhaFocadaOrigem() const;
    void FocaLinha(int linha);
    void FocaPrimeira();
    void FocaAnterior();
    void FocaProxima();
    void FocaUltima();

    // ---- layout ----
    QByteArray SalvaLayout() const;
    // False (and nothing changed) for a layout that does not fit these columns.
    bool RestauraLayout(const QByteArray& layout);

    // The filter builder over the grid's filter.
    void AbreConstrutorFiltro();
    // The column's filter menu ((Todos), (Personalizar...), (Nulo), (Não é nulo), values).
    void AbreMenuFiltro(int coluna);

Q_SIGNALS:
    void LinhaAtivada();   // double click on a row
    void FocoAlterado();   // the focused row or the rows changed

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reposiciona();
    void atualizaCaixaFiltro();
    void sincronizaQuery();
    void focaRegistroDaQuery();
    void ajustaLarguras();
    void menuColunas(const QPoint& onde);
    void filtroPersonalizado(int coluna);

    TViewGrade* m_view;
    TModeloGrade* m_modelo;
    TProxyGrade* m_proxy;
    QWidget* m_linhaFiltro;
    QList<QLineEdit*> m_editsFiltro;
    QWidget* m_rodape;
    QWidget* m_caixaFiltro;
    QCheckBox* m_filtroAtivo;
    QLabel* m_textoFiltro;
    QToolButton* m_limpaFiltro;
    QPushButton* m_personalizar;
    QWidget* m_localizar;
    QLineEdit* m_edLocalizar;
    QToolButton* m_colunasBotao;
    QMenu* m_popupMarcar;
    int m_colunaRodape = -1;
    bool m_sincronizando = false;
    bool m_largurasAjustadas = false;
    int m_colunaElastica = -1;
    bool m_botoesFiltro = true;
    bool m_linhaFiltroVisivel = true;
    QString m_textoVazio;
};

}  // namespace zunfo::ui
