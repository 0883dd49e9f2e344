#pragma once
// TfrmControleDeliverySelecaoEntregador hands one order to a courier (or only changes its
// courier) and may print the delivery receipt; TfrmLiberacaoMotoboyLote dispatches many orders
// to one courier, typed or scanned one number per line, or ticked in a grid.
#include "delivery/uEntregadorDelivery.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace zunfo::delivery {

class TfrmControleDeliverySelecaoEntregador : public QDialog {
    Q_OBJECT
public:
    TfrmControleDeliverySelecaoEntregador(QWidget* sender, int id_venda);

    bool fAlteraMotoboy = false;
    int Tag = 0;  // 1 after a confirmed dispatch or change

    QLineEdit* edtFiltro;
    QTableWidget* grdEntregadores;
    QLabel* lblSemEntregadores;
    QCheckBox* ckImprimirRecibo;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;

    void doFiltra(const QString& aTexto);
    void Confirmar();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int m_idVenda;
    QList<TEntregador> m_entregadores;
};

class TfrmLiberacaoMotoboyLote : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLiberacaoMotoboyLote(QWidget* sender);

    QTabWidget* pgcPaginas;
    QComboBox* cbMotoboy;
    QPlainTextEdit* mmPedidos;
    QLabel* lblTotal;
    QTableWidget* grdPedidos;
    QLabel* lblTotalValor;
    QPushButton* btnConfirma;
    QPushButton* btnCancelar;

    void Confirma();
    void CarregaGrade();
    QList<TPedidoLote> PedidosGrade() const { return m_pedidos; }
    void MarcaPedido(int linha, bool marcado);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void atualizaTotal();
    void liberaLinhas();
    void liberaGrade();
    // Runs the dispatch and tells how many orders left; an error keeps the screen open.
    void libera(const std::function<int()>& aLiberacao);
    int entregador() const;
    QList<TPedidoLote> m_pedidos;
    bool m_gradeCarregada = false;
};

}  // namespace zunfo::delivery
