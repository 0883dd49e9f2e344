#pragma once
// TfrmVendaSelecaoTamanho: which size of a product sold by size. Refuses in its constructor
// (its message, then the silent abort) when the product has no size priced for the channel.
#include "sales/forms/uVendaSelecao.h"
#include "sales/uSelecaoItem.h"

namespace zunfo::vendas {

class TfrmVendaSelecaoTamanho : public TfrmVendaSelecao {
    Q_OBJECT
public:
    TfrmVendaSelecaoTamanho(QWidget* sender, int id_material, bool aDelivery);

    QString tamanho;
    QTableWidget* grdTamanho;

protected:
    void showEvent(QShowEvent* e) override;
    void confirma() override;

private:
    TfrmVendaSelecaoTamanho(QWidget* sender, std::vector<TOpcaoTamanho> opcoes);
    std::vector<TOpcaoTamanho> m_opcoes;
};

}  // namespace zunfo::vendas
