#pragma once
// TfrmControleDeliveryGrade: the open delivery orders as a list, with the stage changed right
// in the status cell, a local search by customer or phone, and (when marketplace scheduling is
// on) the scheduled marketplace orders that are not sales yet, with their items.
#include "delivery/uGradeDelivery.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace zunfo::delivery {

class TfrmControleDeliveryGrade : public QDialog {
    Q_OBJECT
public:
    explicit TfrmControleDeliveryGrade(QWidget* owner);

    QTabWidget* pgcGrade;
    QLineEdit* edtBusca;
    QTableWidget* grdPedidos;
    QTableWidget* grdAgendamentos;
    QTableWidget* grdItensAgendamento;
    QLabel* lblTotais;
    QPushButton* btnAtualizarGrade;
    QPushButton* btnFechar;

    void doAtualizaGrade();
    void doFiltra(const QString& aTexto);
    // The status cell of the row set to the stage.
    void doAlteraStatus(int aLinha, const QString& aStatus);
    void CarregaItens(int aLinhaAgendamento);
    const QList<TPedidoDelivery>& Pedidos() const { return m_pedidos; }
    const QList<TAgendamentoAberto>& Agendamentos() const { return m_agendamentos; }

    // The courier screen for a delivery set in transit; tests replace it.
    std::function<bool(int id_venda)> SelecionaEntregador;

private:
    void carregaPedidos();
    void carregaAgendamentos();
    QList<TPedidoDelivery> m_pedidos;
    QList<TAgendamentoAberto> m_agendamentos;
    bool m_carregando = false;
};

}  // namespace zunfo::delivery
