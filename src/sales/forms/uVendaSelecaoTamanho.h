#pragma once
// TfrmVendaSelecaoTamanho: which size of a product sold by size. Refuses in its constructor
// (its message, then the silent abort) when the product has no size priced for the channel.
#include "sales/uSelecaoItem.h"
#include "ui/uFrmModelo.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zunfo::vendas {

class TfrmVendaSelecaoTamanho : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmVendaSelecaoTamanho(QWidget* sender, int id_material, bool aDelivery);

    QString tamanho;
    int Tag = 0;
    bool IsGridFocused() const;

    QLabel* lblProduto;
    QTableWidget* grdTamanho;
    QPushButton* btConfirma;
    QPushButton* btCancela;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void confirma();
    std::vector<TOpcaoTamanho> m_opcoes;
};

// TfrmVendaSelecaoPreco: which of the product's three price tables.
class TfrmVendaSelecaoPreco : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmVendaSelecaoPreco(QWidget* sender, int id_material);

    double valor = 0;
    int Tag = 0;
    bool IsGridFocused() const;

    QLabel* lblProduto;
    QTableWidget* grdPreco;
    QPushButton* btConfirma;
    QPushButton* btCancela;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void confirma();
    std::vector<TOpcaoPreco> m_opcoes;
};

}  // namespace zunfo::vendas
