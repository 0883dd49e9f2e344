#pragma once
// The frame of the two grid pickers (size, price table): the product's name over a grid of
// options, Confirm and Cancel. Enter on the grid confirms, elsewhere it acts as Tab; Esc
// cancels; a double click confirms.
#include "ui/uFrmModelo.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zunfo::vendas {

class TfrmVendaSelecao : public ui::TfrmModelo {
    Q_OBJECT
public:
    int Tag = 0;  // 1 confirmed, 0 cancelled
    bool IsGridFocused() const;

    QLabel* lblProduto;
    QPushButton* btConfirma;
    QPushButton* btCancela;

protected:
    TfrmVendaSelecao(QWidget* sender, const QString& nome, const QString& caption, const QString& nomeGrade,
                     const QStringList& colunas, const QString& produto);
    virtual void confirma() = 0;
    QTableWidget* m_grade;
};

}  // namespace zunfo::vendas
