#pragma once
// TfrmMovimentoEstoque ("Movimento de Estoque"): one manual entry or exit of a product or an
// ingredient, free (several in a row) or for the one item its caller names (one movement,
// then it closes), and the zeroing of all stock behind the technician access.
#include "ui/uFrmModelo.h"

#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zunfo::ui {
class TfrmBuscaRegistro;
}

namespace zunfo::registry {

// The lookup over the company's active products; it returns the product code.
std::unique_ptr<ui::TfrmBuscaRegistro> BuscaProdutoEstoque(QWidget* dono);

class TfrmMovimentoEstoque : public ui::TfrmModelo {
    Q_OBJECT
public:
    // tipo "M" product or "C" ingredient; id_prod below 1 opens the free screen. Without the
    // stock-change right, or for an item that does not exist, the constructor aborts.
    TfrmMovimentoEstoque(QWidget* sender, int id_prod, const QString& tipo);

    int id_produto = 0;
    QString tipo_item_mov;
    bool movimento_unico = false;

    // The technician access of "Limpar Estoque" (tests replace it); true when granted.
    std::function<bool()> SenhaTecnico;

    QLabel* lbTitulo;
    QLabel* lbUsuario;
    QLabel* lbData;
    QGroupBox* rgTipoItem;
    QRadioButton* rbProduto;
    QRadioButton* rbIngrediente;
    QGroupBox* rgDestino;
    QRadioButton* rbEntrada;
    QRadioButton* rbSaida;
    QLabel* lbCodigo;
    QLineEdit* edtCodigo;
    QToolButton* btnBuscaItem;
    QLabel* lbDescricao;
    QDoubleSpinBox* edtQtdeAtual;
    QDoubleSpinBox* edtValorCusto;
    QDoubleSpinBox* edtQtdeMov;
    QLineEdit* edtCodFornecedor;
    QToolButton* btnBuscaFornecedor;
    QToolButton* btnNovoFornecedor;
    QLabel* lbFornecedor;
    QComboBox* cbMotivo;
    QToolButton* btnMotivos;
    QPushButton* btnConfirma;
    QPushButton* btnCancelar;
    QPushButton* btnLimparEstoque;

    void Confirma();
    void LimparEstoque();
    void SaiCodigo();
    void BuscaItem();
    void BuscaFornecedor();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void defineTipo(bool ingrediente);
    void limpaCampos();
    void atualizaDestino();
    void carregaMotivos();
    void mostraItem(int id, const QString& codigo, const QString& descricao, double estoque, double custo);
    void saiFornecedor();
};

}  // namespace zunfo::registry
