#pragma once
// "Análise de Clientes no Delivery" (the history of customers and one customer's details) and
// "::: Sorteio de Brindes no Delivery :::" (the prize draw with its animation). Figures come
// from reports/uAnaliseCliente and reports/uSorteio.
#include "reports/uAnaliseCliente.h"
#include "reports/uSorteio.h"
#include "ui/uFrmModelo.h"

class QButtonGroup;
class QChartView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRandomGenerator;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace zunfo::ui {
class TGrade;
class TQueryTela;
}  // namespace zunfo::ui

namespace zunfo::reports {

class TfrmAnaliseCliente : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAnaliseCliente(QWidget* sender);
    ~TfrmAnaliseCliente() override;

    QComboBox* cbOrigem;          // "Sistema de Origem"
    QSpinBox* edtDias;
    QLineEdit* edtNome;
    QCheckBox* ckbTodosCanais;    // "Exibir Histórico de Todos os Canais"
    QPushButton* AdvGlowButton1;  // "Pesquisar"
    QPushButton* btnExportar;     // "Exporta para Excel"
    QTabWidget* pgc;
    ui::TGrade* cxGrid1;          // the history
    ui::TQueryTela* qrHistorico;
    QLabel* lblRodapeHistorico;   // footer sums of "Pedidos" and "Total"
    QLabel* lblCliente;
    QLabel* lblPedidos;
    QLabel* lblTicketMedio;
    QLabel* lblTotal;
    QLabel* lblUltimoPedido;
    QTabWidget* pgcDetalhes;
    QTableWidget* cxGridPedidos;  // the orders, an icon per origin
    QTableWidget* cxGridItens;    // the focused order's lines
    QTableWidget* cxGridDiaSemana;
    QChartView* chtProdutos;
    QChartView* chtFormasPagamento;
    QChartView* chtDiaSemana;
    QChartView* chtEntregaRetirada;

    void FormShow();
    void doFiltrarHistorico();
    void doFiltrarVenda();
    void doFiltarItens();
    void pgcChange();
    void btnExportarClick();
    TFiltroAnaliseCliente Filtro() const;
    // The venda of each order in the grid's order.
    QList<int> Pedidos() const { return m_pedidos; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void limpaDetalhes();
    QList<int> m_pedidos;
    bool m_mostrado = false;
};

class TfrmSorteio : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmSorteio(QWidget* sender);
    ~TfrmSorteio() override;

    QTabWidget* pgc;
    QLabel* lblEnderecoTavlio;
    QProgressBar* pbAnimacao;
    QPushButton* btnSortear;       // "SORTEAR AGORA"
    QDoubleSpinBox* edtValorMinimo; // "Pedidos à partir de ?"
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QButtonGroup* rgTipoDelivery;
    QButtonGroup* rgTipoPedido;
    QPushButton* btPesquisar;      // "Filtrar Concorrentes"
    ui::TGrade* cxGrid1;
    ui::TQueryTela* qrClientes;
    QPlainTextEdit* mmGanhador;
    QTimer* tmrAnimacao;

    void FormShow();
    void btPesquisarClick();
    void btnSortearClick();
    bool doCarregarClientes();
    void doSortear();
    // One tick of the animation's timer: a step once 25 ms of the clock have passed; the pick
    // after the last step.
    void PassoAnimacao();
    bool Sorteando() const;
    int Passos() const { return m_passos; }
    void doMontarDadosGanhador();
    TRegrasSorteio Regras() const;
    const TGanhador& Ganhador() const { return m_ganhador; }
    // The generator the pick uses (the system's unless a test gives its own). Not owned.
    static void SetGerador(QRandomGenerator* gerador);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void termina();
    int m_passos = 0;
    qint64 m_proximo = 0;
    bool m_temGanhador = false;
    TGanhador m_ganhador;
    bool m_mostrado = false;
};

}  // namespace zunfo::reports
