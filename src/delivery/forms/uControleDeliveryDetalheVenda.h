#pragma once
// TfrmControleDeliveryDetalheVenda ("Venda"): one delivery order typed, altered or viewed.
// The customer panel with its fee, the product entry (code or description), the lines with
// what hangs under each, the totals and discount, the counter label, and the customer's last
// 50 orders. The rules are TDetalheVendaDelivery's and TItensVendaDelivery's.
#include "delivery/uDetalheVendaDelivery.h"
#include "delivery/uItensVendaDelivery.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTreeWidget;

namespace zunfo::delivery {

class TfrmControleDeliveryDetalheVenda : public QDialog {
    Q_OBJECT
public:
    // Refuses without an open cash shift (message and the silent abort).
    TfrmControleDeliveryDetalheVenda(QWidget* Sender, int id_venda, int id_cliente, const QString& tipo_venda,
                                     bool visualizar_somente);
    ~TfrmControleDeliveryDetalheVenda() override;

    bool fEntrega = true;
    QWidget* fTelaDelivery = nullptr;
    bool fInsercao = false;  // the board's operation is an insert

    // The closing screen in entry mode; empty: TfrmControleDeliveryFechamento, confirmed by
    // its Tag 1.
    std::function<TRetornoFechamento(int id_venda, bool insercao)> AbreFechamento;
    // The scale's reading (kg); empty: the station's scale.
    std::function<double(int timeOutMs)> LePeso;
    // The size asked for a product sold by size; empty: the size dialog.
    std::function<std::optional<QString>(int id_material)> EscolheTamanho;

    TDetalheVendaDelivery& Venda() { return m_venda; }
    int IdVenda() const { return m_venda.Venda().ven_001; }

    QTabWidget* pgcPrincipal;
    QLineEdit* edtCodCliente;
    QPushButton* btnBuscaCliente;
    QPushButton* btEditarCliente;
    QLabel* lblNomeCliente;
    QLabel* lblEnderecoCliente;
    QLabel* lblTelefones;
    QLabel* lblFidelidade;
    QCheckBox* cbxRetirada;
    QLineEdit* edtObservacao;
    QLineEdit* edtCpf;
    QLineEdit* edCodProduto;
    QLineEdit* edtPesquisaDescricao;
    QTableWidget* grdProdutos;
    QLabel* lblProduto;
    QComboBox* edQuantidade;
    QLineEdit* edValor;
    QLineEdit* edObservacaoItem;
    QPushButton* btInserir;
    QPushButton* btPesquisar;
    QPushButton* btFracionado;
    QPushButton* btOpcionais;
    QPushButton* btObservacoes;
    QTreeWidget* grdItens;
    QLabel* lblTotalItens;
    QLabel* lblTaxa;
    QLineEdit* edtDescontoPerc;
    QLineEdit* edtDescontoValor;
    QLabel* lblTotal;
    QLabel* lblContador;
    QLabel* lblQtdeItens;
    QPushButton* btSalvar;
    QPushButton* btGravarParcial;
    QPushButton* btCancelar;
    QPushButton* btVendasAnteriores;
    QPushButton* btEditar;
    QTableWidget* grdHistorico;
    QTableWidget* grdHistoricoItens;
    QTableWidget* grdHistoricoOpcionais;

    // The handlers the buttons and keys run.
    void btSalvarClick();
    void btGravarParcialClick();
    void btCancelarClick();
    void btInserirClick();
    void btVendasAnterioresClick();
    void doCarregaProduto(const QString& aCodigo);
    void doInsereFracionado();
    void doExcluiItem(int aItem);
    void doPesquisaProduto(const QString& aTexto = QString());
    void AtualizaTela();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void montaTela();
    void defineCliente(int aId);
    void carregaHistorico();
    void mostraHistoricoItens();
    void limpaProduto();
    void validaBotoes();
    bool emEdicao() const;
    void mostraProduto();
    void abreAcoesItem(int aModo);
    TRetornoFechamento fechamento(int aVenda, bool aInsercao);

    TDetalheVendaDelivery m_venda;
    std::unique_ptr<TItensVendaDelivery> m_itens;
    TConfigItensDelivery m_cfg;
    std::optional<TItemCarregado> m_item;
    TProgressoFracionado m_progresso;
    int m_idInicial = 0;
    int m_clienteInicial = 0;
    QString m_tipo;
    bool b_visualizar = false;
    bool m_mostrado = false;
    bool m_fechando = false;
    bool m_descricao = false;
    bool m_confirmado = false;
};

}  // namespace zunfo::delivery
