#pragma once
// TfrmPedidoEmAberto ("Pedidos em Aberto :: Geral"): what the open orders hold per stocked
// product, with the stock now and once they are taken out; per order for report users.
#include "delivery/uPedidoEmAberto.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace zunfo::delivery {

class TfrmPedidoEmAberto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPedidoEmAberto(QWidget* owner);
    QComboBox* cbxTipoVenda;
    QPushButton* btnFiltrar;
    QTabWidget* pgcPedidos;
    QTableWidget* grdProdutos;
    QTreeWidget* grdPedidos;
    QLabel* lblTotalProdutos;
    void btnFiltrarClick();

private:
    void carregaProdutos(const QString& aCanal);
    void carregaPedidos(const QString& aCanal);
    bool m_relatorios = false;
};

}  // namespace zunfo::delivery
