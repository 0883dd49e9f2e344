#pragma once
// TfrmDetalhamentoMotoboy ("Fechamento Avançado - Motoboy"): per cash shift and courier, what
// the house owes the courier, what the courier collected and the change carried; one statement
// previewed or all printed, and the pay as a cash withdrawal.
#include "delivery/uDetalhamentoMotoboy.h"
#include "ui/uFrmModelo.h"

#include <functional>

class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

namespace zunfo::delivery {

class TfrmDetalhamentoMotoboy : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmDetalhamentoMotoboy(QWidget* Sender);

    // The password check of the pay and the withdrawal screen (amount, note); tests replace them.
    std::function<bool()> ConfirmaSenha;
    std::function<void(double aValor, const QString& aObservacao)> AbreRetirada;

    QDateEdit* dtInicio;
    QDateEdit* dtFim;
    QPushButton* btFiltrar;
    QTableWidget* grdCaixas;
    QTableWidget* grdMotoboys;
    QTableWidget* grdPedidos;
    QLabel* lblSemPedidos;
    QTableWidget* grdRecebimentos;
    QLabel* lblQtdeEntregas;
    QLabel* lblTotalTaxas;
    QLabel* lblTotalSaidas;
    QLabel* lblValorDiaria;
    QLabel* lblTotalPagar;
    QLabel* lblTroco;
    QLabel* lblTaxas;
    QPushButton* btVisualizar;
    QPushButton* btImprimirTodos;
    QPushButton* btPagamento;
    QMenu* pmPedido;

    QList<TCaixaMotoboy> caixas;
    QList<TMotoboyTurno> motoboys;
    QList<TPedidoMotoboy> pedidos;
    QList<TRecebimentoMotoboy> recebimentos;
    TTotaisMotoboy totais;
    int caixaAtual = -1;
    int motoboyAtual = -1;

    void FiltrarCaixas();
    void SelecionaCaixa(int aLinha);
    void SelecionaMotoboy(int aLinha);
    void VisualizarExtrato();
    void ImprimirTodos();
    void PagamentoMotoboy();
    void AlterarMotoboy(int aLinhaPedido);

private:
    void carregaMotoboy();
    void mostraTotais();
    void habilitaBotoes();
    void imprimeExtrato(bool aPreview);
    bool m_senhaConfirmada = false;
};

}  // namespace zunfo::delivery
