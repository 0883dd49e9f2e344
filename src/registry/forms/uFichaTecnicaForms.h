#pragma once
// The cost-sheet screens shared by products and optionals: the kind chooser
// (TfrmTipoComposicao), the package-proportion calculator (TfrmProporcaoEmbalagem) and the
// sheet editor (TfmeFichaTecnica) that the product editor's "Ficha Técnica/Composição" tab and
// the optional editor's "Ficha Técnica" page hold: the search line, the lines with their cost
// bars, replacing and deleting lines.
#include "registry/uFichaTecnica.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace zunfo::registry {

class TfrmTipoComposicao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTipoComposicao(QWidget* parent = nullptr);
    QLabel* lbPergunta;
    QPushButton* btIngrediente;  // tag 1 when chosen
    QPushButton* btProduto;
    // "I", "P" or empty (closed otherwise).
    QString Escolhido() const;
    // Shows the chooser; "I", "P" or empty when cancelled.
    static QString Pergunta(QWidget* parent);

private:
    QString m_escolhido;
};

class TfrmProporcaoEmbalagem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProporcaoEmbalagem(QWidget* parent = nullptr);
    QSpinBox* edVolume;
    QDoubleSpinBox* edValorPago;
    QPushButton* btCalcular;
    double fValorProporcional = 0;
    void Calcular();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

class TfmeFichaTecnica : public QWidget {
    Q_OBJECT
public:
    TfmeFichaTecnica(TDonoFicha dono, QWidget* parent = nullptr);

    // The owner's key (0 while new and unsaved), whether it is being edited, and the owner's
    // cost that the bars measure against.
    std::function<int()> IdDono;
    std::function<bool()> Editando;
    std::function<double()> CustoDono;
    // After a line was added or removed: the sheet's new value.
    std::function<void(double)> FichaAlterada;
    // The chooser and the lookup (tests replace them): the kind, and the chosen code or none.
    std::function<QString()> EscolheTipo;
    std::function<std::optional<int>(const QString& tipo)> BuscaRegistro;
    std::function<void()> AbreCadastroIngrediente;

    QGroupBox* gbBusca;
    QLineEdit* edCodItemBusca;
    QToolButton* btPesquisaItem;
    QLabel* lbDescricaoItem;
    QLabel* lbUnidadeItem;
    QLabel* lbCustoItem;
    QDoubleSpinBox* edQuantidade;
    QPushButton* btInserirItem;
    QPushButton* btCadastrarIngrediente;
    QTableWidget* tbComposicao;
    QLabel* lbTotal;

    QString fTipoComposicao;
    const std::optional<TItemFicha>& ItemBusca() const { return m_item; }
    const QList<TLinhaFicha>& Linhas() const { return m_linhas; }

    void Carrega();
    // The bars' full length again (after the owner's cost changed).
    void AtualizaBarras();
    void PesquisaItem();   // the search button
    void SaidaCodigo();    // leaving the code box
    void InsereItem();     // "Inserir item"
    void ExcluiLinha(int linha);
    void HabilitaEdicao();

private:
    void limpaBusca();
    void mostraBusca();
    TDonoFicha m_dono;
    std::optional<TItemFicha> m_item;
    QList<TLinhaFicha> m_linhas;
};

// The standard lookup of the search button, over the kind's statement.
std::optional<int> BuscaItemFicha(QWidget* parent, const QString& tipo);

}  // namespace zunfo::registry
