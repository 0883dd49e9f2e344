#pragma once
// TfrmLancamentoCompras ("Lançamento de Compras no Estoque"): a purchase typed by hand, its
// lines picked from the products with stock control and the ingredients, saved as stock
// entries with the cost rule and the optional payable. After a save the lines stay on screen,
// locked, until "Novo Lançamento".
#include "registry/uLancamentoCompras.h"
#include "ui/uFrmModelo.h"

#include <optional>

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace zunfo::ui {
class TVigiaAlteracoes;
}

namespace zunfo::registry {

class TListaItensEstoque;

class TfrmLancamentoCompras : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmLancamentoCompras(QWidget* sender);

    TLancamentoCompras Lancamento;

    // settings
    QLineEdit* edtPlanoConta;
    QToolButton* btnPlanoConta;
    QToolButton* btnNovaConta;
    QLabel* lbDescricaoConta;
    QGroupBox* rgCalculoCusto;
    QRadioButton* rbMedia;
    QRadioButton* rbSubstituir;
    QRadioButton* rbManter;
    QCheckBox* chkCadastrarDespesa;
    // header
    QWidget* pnEntrada;
    QLineEdit* edtFornecedor;
    QToolButton* btnFornecedor;
    QToolButton* btnNovoFornecedor;
    QLabel* lbFornecedor;
    QDoubleSpinBox* edtTotalCompra;
    QLineEdit* edtNumero;
    QDateEdit* edtVencimento;
    // line entry
    QLineEdit* edtBusca;
    TListaItensEstoque* lstItens;
    QLineEdit* edtUnd;
    QLabel* lbQtde;
    QDoubleSpinBox* edtQtde;
    QLabel* lbValorUnitario;
    QDoubleSpinBox* edtValorUnitario;
    QDoubleSpinBox* edtValorTotal;
    QPushButton* btnAdicionar;
    // lines
    QTableWidget* grdItens;
    QLabel* lbSemItens;
    QLabel* lbTotalItens;
    // buttons
    QPushButton* btnNovo;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnCadastrar;

    void NovoLancamento();
    void FiltraItens(const QString& texto);
    // Takes the current entry of the pick list.
    void AutoCompletarProduto();
    void AdicionaItem();
    void ExcluiItem(int linha);
    void GravarEntrada();
    void SaiConta();
    void SaiFornecedor();
    void RecarregaItens();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    // Cancelar, Esc and the title bar ask before an entry not yet recorded is thrown away.
    void reject() override;

private:
    void mostraLinhas();
    void limpaEntradaLinha();
    void atualizaTotalLinha();
    void habilitaEntrada(bool ligado);
    void legendas(bool produto);
    std::optional<TItemCompra> m_item;
    ui::TVigiaAlteracoes* m_alteracoes = nullptr;
};

}  // namespace zunfo::registry
