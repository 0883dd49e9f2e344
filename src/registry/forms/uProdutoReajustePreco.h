#pragma once
// "Reajuste de Preço": the products of a filter with their current and new values by the
// chosen kind of readjustment, rows corrected by hand, the ticked rows written on "Confirma".
#include "registry/uReajustePreco.h"
#include "ui/uFrmModelo.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zunfo::registry {

class TfrmProdutoReajustePreco : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmProdutoReajustePreco(QWidget* owner);

    QLineEdit* edProduto;
    QPushButton* btBuscaProduto;
    QLabel* lblDescricaoProduto;
    QComboBox* cbTipoAjuste;
    QDoubleSpinBox* edAjuste;
    QComboBox* cbCategoria;
    QCheckBox* chkSomenteAtivos;
    QPushButton* btFiltrar;
    QTableWidget* grdProdutos;
    QGroupBox* gbAlterarValores;
    QLineEdit* edMargem;
    QLineEdit* edValorCusto;
    QLineEdit* edValorVenda;
    QLineEdit* edValorPrazo;
    QLineEdit* edValorDelivery;
    QPushButton* btEditar;
    QPushButton* btSalvar;
    QPushButton* btCancelarEdicao;
    QPushButton* btConfirma;
    QPushButton* btFechar;

    // The product lookup; returns the chosen code (empty: none). Replaceable for tests.
    std::function<QString()> BuscaProduto;

    void ConfereProduto();  // leaving "Produto:"
    void Filtrar();
    void Editar();
    void Salvar();
    void CancelarEdicao();
    void Confirma();
    const std::optional<QList<TLinhaReajuste>>& Linhas() const { return m_linhas; }

private:
    void mostraLinhas();
    void mostraColunasDoTipo();
    void ajustaBotoes();
    std::optional<QList<TLinhaReajuste>> m_linhas;
    TTipoReajuste m_tipo = TTipoReajuste::PrecoVenda;
    int m_editando = -1;
};

}  // namespace zunfo::registry
