#pragma once
// TfrmVendaSelecaoPreco: which of the product's three price tables. Refuses in its
// constructor (its message, then the silent abort) for a product the company does not have.
#include "sales/forms/uVendaSelecao.h"
#include "sales/uSelecaoItem.h"

namespace zunfo::vendas {

class TfrmVendaSelecaoPreco : public TfrmVendaSelecao {
    Q_OBJECT
public:
    TfrmVendaSelecaoPreco(QWidget* sender, int id_material);

    double valor = 0;
    QTableWidget* grdPreco;

protected:
    void showEvent(QShowEvent* e) override;
    void confirma() override;

private:
    TfrmVendaSelecaoPreco(QWidget* sender, std::vector<TOpcaoPreco> opcoes);
    std::vector<TOpcaoPreco> m_opcoes;
};

}  // namespace zunfo::vendas
