#pragma once
// Ingredients: the editor TfrmDetalheComposicao ("Cadastro de Ingrediente/Item de Composição"),
// the browser TfrmConsComposicao with the recompute of every sheet and "Limpar Estoque", and
// the where-used list TfrmVinculoIngrediente.
#include "registry/forms/uConsCadastro.h"
#include "ui/uModeloCadastroSimples.h"

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zunfo::registry {

class TfrmDetalheComposicao : public ui::TfrmModeloCadastroSimples {
    Q_OBJECT
public:
    TfrmDetalheComposicao(QWidget* sender, int id_composicao);

    QLineEdit* edCodigo;
    QLineEdit* edDescricao;
    QDoubleSpinBox* edValorCusto;
    QDoubleSpinBox* edEstoque;
    QDoubleSpinBox* edEstoqueMinimo;
    QComboBox* cbUnidade;
    QPushButton* btCalcularProporcao;
    QPushButton* btMovEstoque;

    // The calculator's result, or none when cancelled (tests replace it).
    std::function<std::optional<double>()> AbreProporcao;
    void CalcularProporcao();
    void MovEstoque();
    void ValidaCamposTJValidate() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void estados();
};

class TfrmVinculoIngrediente : public QDialog {
    Q_OBJECT
public:
    TfrmVinculoIngrediente(QWidget* parent, int composicao);
    QTableWidget* grVinculos;
    QPushButton* btFechar;
};

class TfrmConsComposicao : public TfrmConsCadastro {
    Q_OBJECT
public:
    TfrmConsComposicao(QWidget* sender, const ui::TConsultaTabelaUnica& a);
    static ui::TConsultaTabelaUnica Lista();

    QPushButton* btVinculos;
    QPushButton* btAtualizarValores;
    QPushButton* btLimparEstoque;
    QPushButton* btMovEstoque;

    // The technician code (tests replace it).
    std::function<bool()> SenhaTecnico;
    void Vinculos();
    void AtualizarValores();
    void LimparEstoque();
    void MovEstoque();

private:
    int idAtual() const;
};

// Registers the ingredient, optional and order-step screens under their class names.
void RegistraTelasComposicao(const std::function<void(const QString&,
                                                      std::function<int(QWidget*, const ui::TConsultaTabelaUnica*)>)>&
                                 registra);

}  // namespace zunfo::registry
