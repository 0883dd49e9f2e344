#pragma once
// TfrmImportacaoNFe ("Formulário :: Entrada de XML NF-e para Manutenção de Estoque"): a
// supplier's NF-e loaded, each item linked to an own product or ingredient with its unit
// conversion, and the invoice processed into stock and payables. TfrmConsultaImportacaoNFe
// ("Consulta de NF-e Importadas") lists the imports, opens a new one and undoes one.
#include "registry/uImportacaoNFe.h"
#include "ui/uFrmModelo.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace zunfo::registry {

// Shows the DANFE of a document text; set by the program once the NF-e engine is configured.
// Unset, "Visualizar DANFE" says it is not available on this station.
void SetExibeDANFE(std::function<void(const QString& xml)> exibe);

class TfrmImportacaoNFe : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmImportacaoNFe(QWidget* sender);

    TImportacaoNFe Importacao;

    QLineEdit* edtCaminho;
    QPushButton* btnProcurar;
    QLabel* lbNumero;
    QLabel* lbChave;
    QLabel* lbFornecedor;
    QLabel* lbValorTotal;
    QLabel* lbEmissao;
    QTabWidget* pgcPrincipal;
    QWidget* tabVincular;
    QWidget* tabItens;
    QWidget* tabConfig;
    // link tab
    QTableWidget* grdVincular;
    QLabel* lbDescricaoNFe;
    QComboBox* cbxProduto;
    QPushButton* btnVincular;
    QPushButton* btnRemoverVinculo;
    QWidget* pnConversao;
    QLabel* lbQtdeNota;
    QLabel* lbUndCompra;
    QDoubleSpinBox* edtEquivale;
    QLabel* lbUndInterna;
    QLabel* lbEstoqueAtual;
    QLabel* lbCustoUnit;
    // items tab
    QTableWidget* grdItens;
    QLabel* lbSemItens;
    // settings tab
    QLineEdit* edtPlanoConta;
    QLabel* lbDescricaoConta;
    QRadioButton* rbMedia;
    QRadioButton* rbSubstituir;
    QRadioButton* rbManter;
    QCheckBox* chkDiluir;
    QCheckBox* chkDespesa;
    // buttons
    QPushButton* btnProcessar;
    QPushButton* btnDanfe;
    QPushButton* btnCancelar;
    QPushButton* btnCadastrar;

    // Loads the file; a failure is shown in "ERRO".
    void CarregaArquivo(const QString& caminho);
    void VinculaProduto();
    void SaiEquivale();
    void RemoveVinculo();
    void ExcluiItem();
    void Processa();
    void VisualizaDanfe();
    int ItemAtual() const;
    void SelecionaItem(int indice);
    TConfigImportacaoNFe ConfigDaTela() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostraItens();
    void mostraAtual();
    void recarregaProdutos();
    QList<TItemCompra> m_produtos;
};

class TfrmConsultaImportacaoNFe : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmConsultaImportacaoNFe(QWidget* sender);

    QLineEdit* edtBusca;
    QPushButton* btnPesquisar;
    QLabel* lbEncontrado;
    QTableWidget* grdNotas;
    QLabel* lbSemDados;
    QPushButton* btnImportar;
    QPushButton* btnDanfe;
    QPushButton* btnExcluir;

    void Pesquisa();
    void Importa();
    void VisualizaDanfe();
    void ExcluiImportacao();

private:
    QList<TEntradaNF> m_notas;
};

}  // namespace zunfo::registry
