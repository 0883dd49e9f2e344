#pragma once
// TfrmControleDeliveryVendaAnterior ("Vendas anteriores"): the lines of the customer's other
// delivery orders grouped by order, ticked to be ordered again, with what hangs under the
// focused line and the customer's summary.
#include "delivery/uVendaAnteriorDelivery.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace zunfo::delivery {

class TfrmControleDeliveryVendaAnterior : public QDialog {
    Q_OBJECT
public:
    // Without earlier lines: "Não existem vendas anteriores para este cliente!" and the silent abort.
    TfrmControleDeliveryVendaAnterior(QWidget* owner, int id_venda_atual, int id_cliente);

    int Tag = 0;
    std::vector<TItemVendaAnterior> ItensSelecionados;
    std::vector<TItemVendaAnterior> ItensSelecionadosFracionados;

    QTreeWidget* grdItens;
    QListWidget* lstComplemento;
    QLabel* lblQtdePedidos;
    QLabel* lblTotalPedidos;
    QLabel* lblTicketMedio;
    QPushButton* btConfirma;
    QPushButton* btCancelar;

    // Ticks the line of the order (tests and the keyboard).
    void Marca(int id_venda, int item, bool marcado = true);
    void SelecionaRegistros();
    void btConfirmaClick();

private:
    void doMontaResumo(int id_cliente);
    void mostraComplementos();
    std::vector<TLinhaVendaAnterior> m_linhas;
};

}  // namespace zunfo::delivery
