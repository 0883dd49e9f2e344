/*
 * Declares three dialogs that work on the promotion records of uPromocao.h: a list, an editor and
 * a product picker. The list keeps its promotions in memory and passes one on to the editor by id.
 * The editor holds one promotion with its product rows and passes the same id on to the picker,
 * which keeps its own rows. Both hand-overs go through replaceable functions, and the picker's
 * returns whether it was accepted.
 */
#pragma once
// Promotions: the browser TfrmPromocao ("Promoções "), the editor TfrmPromocaoCadastro
// ("Cadastro de Promoção") with its days and products, and the product picker
// TfrmPromocaoProdutos ("Produtos da Promoção").
#include "registry/uPromocao.h"

#include <QDialog>

#include <functional>

// The dialogs hold these widgets by pointer, so forward declarations are enough here. Code that
// calls a member of one, such as hiding a button, has to include that widget's header itself.
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zunfo::registry {

class TGradeSimples;
class TGrupoDias;

class TfrmPromocao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPromocao(QWidget* sender = nullptr);
    QPushButton* btNovo;
    QPushButton* btAbrir;
    QPushButton* btExcluir;
    TGradeSimples* grPromocoes;
    QLabel* lbAtencao;
    // The editor (tests replace it).
    std::function<void(int idPromocao)> AbreEditor;
    void Carrega();
    void Novo();
    void Abrir();
    void Excluir();
    // The grid's "Status" drop-down: stored at once.
    void AlteraStatus(int linha, int status);
    int IdSelecionado() const;
    // A reference to the dialog's own list, not a copy: it ends with the dialog and shows later
    // changes to the list.
    const QList<TPromocao>& Promocoes() const { return m_promocoes; }

private:
    QList<TPromocao> m_promocoes;
    bool m_somenteLista = false;
};

class TfrmPromocaoCadastro : public QDialog {
    Q_OBJECT
public:
    // Inside the constructor the parameter hides the member of the same name, so the member is
    // reached there through this->.
    TfrmPromocaoCadastro(QWidget* sender, int fIdPromocao);
    int fIdPromocao;
    QLineEdit* edNome;
    QCheckBox* ckStatus;
    QGroupBox* gbCanais;
    QCheckBox* ckDelivery;
    QCheckBox* ckBalcao;
    QCheckBox* ckPdv;
    QCheckBox* ckMesa;
    QCheckBox* ckComanda;
    QCheckBox* ckTavlio;
    TGrupoDias* gbDias;
    QGroupBox* gbProdutos;
    QPushButton* btAdicionarProdutos;
    QPushButton* btLimparProdutos;
    TGradeSimples* grProdutos;
    QPushButton* btSalvar;
    QPushButton* btSair;
    // The picker (tests replace it): true when it closed with OK.
    std::function<bool(int idPromocao)> AbreProdutos;

    void Salvar();
    void AdicionarProdutos();
    void ExcluiProduto(int linha);
    void LimparProdutos();
    void CarregaProdutos();
    const TPromocao& Promocao() const { return m_promocao; }

private:
    void mostra();
    void le();
    void habilitaGrupos();
    TPromocao m_promocao;
    QList<TProdutoPromocao> m_produtos;
};

class TfrmPromocaoProdutos : public QDialog {
    Q_OBJECT
public:
    TfrmPromocaoProdutos(QWidget* sender, int fIdPromocao);
    int fIdPromocao;
    QComboBox* cbCategoria;
    QLineEdit* edDescricao;
    QPushButton* btPesquisar;
    QCheckBox* ckMarcarTodos;
    QDoubleSpinBox* edValorPromocao;
    QPushButton* btAplicar;
    TGradeSimples* grProdutos;
    QLabel* lbAtencao;
    QPushButton* btIncluir;

    void Pesquisar();
    void MarcarTodos(bool marcar);
    void Marca(int linha, bool marcar);
    void SetValor(int linha, double valor);
    void AplicarNosSelecionados();
    void IncluirNaPromocao();
    const QList<TLinhaPickerPromocao>& Linhas() const { return m_linhas; }

private:
    void mostraLinha(int linha);
    bool algumMarcado() const;
    QList<TLinhaPickerPromocao> m_linhas;
    bool m_mostrando = false;
};

}  // namespace zunfo::registry
