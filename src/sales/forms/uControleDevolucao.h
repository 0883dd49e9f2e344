#pragma once
// The return of sold items, three modal forms each opened by the one before:
// TfrmControleDevolucaoConsultaVenda ("Seleção de venda - Devolução"), which a supervisor
// authorises, TfrmControleDevolucaoDevolucaoItens ("Seleção de itens - Devolução") and
// TfrmControleDevolucaoFechamento ("Finalizar devolução"). The engine is TDevolucaoVenda.
//
// The PDV screen opens the return through AbreDevolucaoPDV and applies what it answers with
// TRetornoDevolucaoPDV::Aplica.
#include "sales/uDevolucaoVenda.h"
#include "ui/uFrmModelo.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace zunfo::vendas {

class TfrmControleDevolucaoFechamento : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmControleDevolucaoFechamento(QWidget* sender, int id_cliente, double valor_dev);

    int Tag = 0;
    int id_cliente = 0;
    bool IsCreditoCliente() const;
    QString Observacao() const;
    // What the item selector takes from the dialog when it closed with "Confirma".
    TFechamentoDevolucao Resultado() const;

    QRadioButton* rbCredito;
    QRadioButton* rbCaixa;
    QLineEdit* edCliente;
    QToolButton* btBuscaCliente;
    QLabel* lblNomeCliente;
    QLabel* lblValor;
    QPlainTextEdit* memObservacoes;
    QPushButton* btConfirma;
    QPushButton* btCancelar;

    void btConfirmaClick();
    // The typed code looked up: the name beside it, or empty.
    void BuscaCliente();

private:
    void habilitaCliente();
};

class TfrmControleDevolucaoDevolucaoItens : public ui::TfrmModelo {
    Q_OBJECT
public:
    // Ends in a silent abort after its message when no shift is open, there is no refund
    // method or the sale has no lines.
    TfrmControleDevolucaoDevolucaoItens(QWidget* sender, int id_venda, int id_usuario_dev);

    int Tag = 0;
    double valor_devolucao = 0;
    bool credito_cliente = false;
    int id_cliente_selecionado = 0;
    TDevolucao devolucao;
    // The closing dialog and the test points; the form fills Fechamento with its dialog.
    TAcoesDevolucao acoes;

    QTableWidget* grdItens;
    QTableWidget* grdDevolucao;
    QLabel* lblVenda;
    QLabel* lblTotal;
    QPushButton* btSelecionar;
    QPushButton* btRemover;
    QPushButton* btConfirma;
    QPushButton* btCancelar;

    void btSelecionarClick();
    void btRemoverClick();
    void btConfirmaClick();
    // Typing a quantity in row aLinha of the return list.
    void AlteraQuantidade(int aLinha, double aQuantidade);

private:
    void mostraItens();
    void mostraDevolucao();
    bool m_atualizando = false;
};

class TfrmControleDevolucaoConsultaVenda : public ui::TfrmModelo {
    Q_OBJECT
public:
    // Asks a supervisor for "b_acesso_devolucao" first; refused, it ends in a silent abort.
    TfrmControleDevolucaoConsultaVenda(QWidget* sender, bool modo_devolucao_pdv);

    int Tag = 0;
    double valor_devolucao_cliente = 0;
    int id_cliente_devolucao = 0;
    int id_usuario_dev = 0;
    bool modo_devolucao_pdv = false;
    QList<TVendaDevolucao> vendas;

    // The item selector of the sale; answers it closed with a completed return and fills the
    // values. Replaceable by tests.
    struct TResultadoItens {
        double valor_devolucao = 0;
        bool credito_cliente = false;
        int id_cliente_selecionado = 0;
    };
    std::function<std::optional<TResultadoItens>(int aIdVenda, int aIdUsuario)> AbreItens;

    QDateEdit* edDataInicial;
    QDateEdit* edDataFinal;
    QComboBox* cbTipoBusca;
    QLineEdit* edBusca;
    QPushButton* btFiltrar;
    QTableWidget* grdVendas;
    QPushButton* btConfirma;
    QPushButton* btCancelar;

    void btFiltrarClick();
    void btConfirmaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_listou = false;
};

// What a return answers the PDV screen, and how the screen takes it: the credited value adds
// to its running return credit (and marks the sale as having a return when that is above 0),
// and the credited customer becomes the customer of the sale being edited when it has none.
struct TRetornoDevolucaoPDV {
    bool concluida = false;
    double valor_devolucao_cliente = 0;
    int id_cliente_devolucao = 0;
    void Aplica(double& aCreditoDevolucao, bool& aPossuiDevolucao, int& aIdClienteVenda, bool aVendaEmEdicao) const;
};
// The sale selector in PDV mode, shown modally; a refused authorisation answers not done.
TRetornoDevolucaoPDV AbreDevolucaoPDV(QWidget* aDono);

}  // namespace zunfo::vendas
