#pragma once
// TfrmPesquisaProduto: the product search every sale screen opens; each change of the box
// searches again. Look-up only when Confirm is hidden.
#include "sales/uSelecaoItem.h"

#include <QAbstractTableModel>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace zunfo::vendas {

// The search's rows, read from the answer as the view scrolls.
class TModeloPesquisaProduto : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloPesquisaProduto(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void SetQuery(TQuery* q);
    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 5; }
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& p) const override;
    void fetchMore(const QModelIndex& p) override;

private:
    TQuery* m_q = nullptr;
};

class TfrmPesquisaProduto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPesquisaProduto(QWidget* owner = nullptr);

    QString fTextoDigitado;
    bool fModoTouch = false;
    // Typing searches this long after the last key (Enter and Down search at once), so a
    // quick typist waits for one search, not one per letter.
    int IntervaloPesquisa = 150;  // ms

    void doPesquisar();
    // The current row's field (mat_001, mat_003, mat_004, mat_008, uni_003, cat_002).
    QVariant Campo(const QString& nome) const;

    QLabel* lblTitulo;
    QLineEdit* edtPesquisa;
    QTableView* grdProdutos;
    QLabel* lblSemRegistros;
    QWidget* pnlTeclado;
    QPushButton* btnConfirma;
    QPushButton* btnCancela;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pesquisaPendente();
    bool m_textoTomado = false;  // the typed letters stand in the box, caret after them
    TPesquisaProduto m_pesquisa;
    QTimer* m_espera;
    TModeloPesquisaProduto* m_modelo;
};

}  // namespace zunfo::vendas
