#pragma once
// Order steps: the browser TfrmConsultaEtapas ("Etapas de Pedido Cadastradas") with the linked
// products, soft deletion, the multi-product link and the purges; the editor TfrmCadastroEtapa
// ("Cadastro de Etapa") with its three option dialogs; and the product chooser
// TfrmVinculacaoMultiplaEtapa.
#include "registry/uCadastroEtapa.h"

#include <QDialog>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTreeWidget;

namespace zunfo::registry {

class TfrmCadastroObservacaoEtapa : public QDialog {
    Q_OBJECT
public:
    // fIdOpcao 0: a new observation of the step.
    TfrmCadastroObservacaoEtapa(QWidget* parent, TCadastroEtapa& etapa, int fIdOpcao);
    QLabel* lbPergunta;
    QLineEdit* edObservacao;
    QPushButton* btSalvar;
    void Salvar();

private:
    TCadastroEtapa& m_etapa;
    int m_idOpcao;
};

class TfrmCadastroOpcionalEtapa : public QDialog {
    Q_OBJECT
public:
    TfrmCadastroOpcionalEtapa(QWidget* parent, TCadastroEtapa& etapa, int fIdOpcao);
    QLabel* lbPergunta;
    QLineEdit* edOpcao;
    QDoubleSpinBox* edValor;
    QPushButton* btSalvar;
    void Salvar();

private:
    TCadastroEtapa& m_etapa;
    int m_idOpcao;
};

class TfrmCadastroOpcionaisProdutosEtapa : public QDialog {
    Q_OBJECT
public:
    // fTipoCadastro "O", "P" or "Q".
    TfrmCadastroOpcionaisProdutosEtapa(QWidget* parent, TCadastroEtapa& etapa, const QString& fTipoCadastro);
    QLineEdit* edBusca;
    QPushButton* btPesquisar;
    QCheckBox* ckMarcarTodos;
    QCheckBox* ckExpandir;  // products only
    QTreeWidget* grLista;
    QPushButton* btSalvar;
    QPushButton* btCadastrar;
    void Carrega();
    void Pesquisar();
    void MarcarTodos(bool marcar);
    void Salvar();

private:
    TCadastroEtapa& m_etapa;
    QString m_tipo;
    QList<TLinhaPicker> m_linhas;
};

class TfrmCadastroEtapa : public QDialog {
    Q_OBJECT
public:
    TfrmCadastroEtapa(QWidget* sender, int fIdEtapa);

    TCadastroEtapa& Etapa() { return m_etapa; }
    QLineEdit* edTitulo;
    QButtonGroup* grTipo;  // ids: 0 A, 1 O, 2 P, 3 Q
    QList<QRadioButton*> rbTipos;
    QRadioButton* rbObrigatoriaSim;
    QRadioButton* rbObrigatoriaNao;
    QGroupBox* gbQtdeRespostas;
    QSpinBox* edRespostaMinima;
    QSpinBox* edRespostaMaxima;
    QGroupBox* gbQtdeLimite;
    QSpinBox* edSomaMinima;
    QSpinBox* edSomaMaxima;
    QCheckBox* ckDelivery;
    QCheckBox* ckSalao;
    QTableWidget* grOpcoes;
    QPushButton* btAdicionarOpcao;
    QPushButton* btSalvar;
    QPushButton* btSalvarFechar;
    QPushButton* btFechar;

    // The technician code (tests replace it).
    std::function<bool()> SenhaTecnico;
    // The option dialogs (tests replace them): each returns whether it saved.
    std::function<bool(int idOpcao)> AbreObservacao;
    std::function<bool(const QString& tipo)> AbrePicker;
    std::function<bool(int idOpcao)> AbreValorOpcional;

    void CarregaOpcoes();
    void AdicionarOpcao();
    void AbreOpcao(int linha);
    void ExcluiOpcao(int linha);
    void ExcluiOpcaoDoBanco(int linha);
    // True when the step was written.
    bool Salvar();
    void SalvarEFechar();

private:
    void leTela();
    void mostraTipo();
    TCadastroEtapa m_etapa;
    QList<TOpcaoEtapa> m_opcoes;
};

class TfrmVinculacaoMultiplaEtapa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVinculacaoMultiplaEtapa(QWidget* parent = nullptr);
    QLineEdit* edBusca;
    QComboBox* cbCategoria;
    QPushButton* btPesquisar;
    QCheckBox* ckMarcarTodos;
    QTableWidget* grProdutos;
    QPushButton* btVincular;
    QPushButton* btFechar;
    void Pesquisar();
    void Vincular();
    QStringList CodigosMarcados() const;
};

class TfrmConsultaEtapas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConsultaEtapas(QWidget* sender, bool fVincularEtapaProduto = false);

    bool fVincularEtapaProduto;
    QLineEdit* edBusca;
    QPushButton* btPesquisar;
    QTableWidget* grEtapas;  // column 0: the tick
    QTableWidget* grProdutos;
    QLabel* lbProdutos;
    QPushButton* btNovaEtapa;
    QPushButton* btAbrir;
    QPushButton* btExcluir;
    QPushButton* btVincularMultiplos;
    QPushButton* btVincularProduto;

    std::function<bool()> SenhaTecnico;
    std::function<void(int idEtapa)> AbreEditor;  // 0: a new step
    // The products to link, or none when the dialog was cancelled.
    std::function<std::optional<QStringList>()> EscolheProdutos;
    std::function<void(int idProduto)> AbreProduto;

    void Pesquisar();
    QList<int> Selecionados() const;
    int EtapaAtual() const;
    void MostraProdutos();
    void ExcluiVinculo();
    void ExcluiEtapa();
    void VinculaMultiplos();
    void ExcluiEtapasDoBanco();
    void LimpaInativas();

private:
    QList<TLinhaEtapa> m_etapas;
    QList<TVinculoEtapa> m_vinculos;
};

}  // namespace zunfo::registry
