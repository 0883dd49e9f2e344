#pragma once
// TfrmDetalheProduto: the product editor. Eight tabs in their order (the basic data with the
// price composition and the sizes here; the others filled by their own screens' code), the
// access check at creation, a new product's code and defaults, the save checks with their
// messages and tabs, code and bar-code uniqueness, deletion with the fall-back to
// inactivation, the quick-add of categories and units and the button states.
#include "ui/uFrmModelo.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zunfo::ui {
class TQueryTela;
class TVigiaAlteracoes;
class TVinculoCampos;
}  // namespace zunfo::ui

namespace zunfo::registry {

class TAbaFichaTecnica;
class TAbaFiscalProduto;
class TImagemDetalheProduto;
class TAbasLateraisProduto;
class TPrecoProduto;
class TRegistroPrecoTela;

class TfrmDetalheProduto : public ui::TfrmModelo {
    Q_OBJECT
public:
    // id 0: a new product. Without the product access right the refusal is shown and the
    // silent abort raised, so the form is never created.
    TfrmDetalheProduto(QWidget* sender, int id_material);
    ~TfrmDetalheProduto() override;

    // The statements and key numbering of the product row, on any connection (a station's).
    static void ConfiguraQuery(ui::TQueryTela& q);

    // Today as the new-product defaults, the promotions report and the sales chart see it;
    // tests set another day.
    static void SetDataAtual(const QDate& data);
    static QDate DataAtual();

    ui::TQueryTela* qrProduto;
    ui::TVinculoCampos* dsProduto;
    QTabWidget* pcPrincipal;
    QTabWidget* pcFiscal;

    QLineEdit* edCodigo;
    QLineEdit* edDescricao;
    QLineEdit* edGtin;
    QComboBox* cbCategoria;
    QComboBox* cbUnidade;
    QComboBox* cbUnidadeEstoque;
    QPushButton* btIncluirCategoria;
    QPushButton* btIncluirUnidade;
    QPushButton* btIncluirUnidadeEstoque;
    QDoubleSpinBox* edConversao;
    QCheckBox* ckAtivo;
    QCheckBox* ckControlaEstoque;
    QDoubleSpinBox* edEstoqueMinimo;
    QDoubleSpinBox* edEstoqueAtual;
    QCheckBox* ckPesoBalanca;
    QCheckBox* ckExportaBalanca;
    QCheckBox* ckSemTaxaServico;
    QCheckBox* ckFracionado;
    QCheckBox* ckExibeTotem;

    QGroupBox* gbPreco;
    QDoubleSpinBox* edLucro;
    QDoubleSpinBox* edCusto;
    QDoubleSpinBox* edCustoIngrediente;
    QDoubleSpinBox* edCustoTotal;
    QDoubleSpinBox* edValor;
    QDoubleSpinBox* edValorDelivery;
    QDoubleSpinBox* edValorPrazo;
    QCheckBox* ckVendaTamanho;
    QComboBox* cbTamanhoPadrao;
    QGroupBox* gbTamanhos;
    QList<QLineEdit*> edNomesTamanho;      // P, M, G, GG, E
    QList<QDoubleSpinBox*> edValoresTamanho;
    QList<QDoubleSpinBox*> edValoresTamanhoDelivery;

    QPushButton* btCancelar;
    QPushButton* btSalvar;
    QPushButton* btExcluir;
    QPushButton* btEditar;
    QPushButton* btNovo;
    QPushButton* btMovEstoque;

    bool bNovoReg = false;
    bool FStatusIntegracaoInicial = false;

    void Novo();
    void Editar();
    void Salvar();
    void Cancelar();
    void Excluir();
    void MovEstoque();
    void IncluiCategoria();
    void IncluiUnidade();

    // Step of a code or bar-code change: another product with it is shown; editing stops
    // the change, a new product drops the value. False when refused.
    // At the save a refused code of an edited product stops the save as it stands.
    bool VerificaCodigo(bool aoSalvar);
    bool VerificaGtin();

    void CalculaMargem(const QString& tipo);
    void doAtualizaCustoTotal();
    void AtualizaComboTamamhoPadrao();
    void CarregaCategorias();
    void CarregaUnidades();
    TPrecoProduto& Preco() { return *m_preco; }
    TAbasLateraisProduto& Abas() { return *m_abas; }
    TAbaFiscalProduto& Fiscal() { return *m_fiscal; }
    TImagemDetalheProduto& Imagem() { return *m_imagem; }
    // The category and unit editors shown by the quick-add buttons; tests replace them.
    std::function<void()> AbreCategoria;
    std::function<void()> AbreUnidade;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Closing while editing asks before it throws away what was typed.
    void reject() override;

private:
    void montaAbaBasica(QWidget* pagina);
    void validaBotoes();
    void mostraRegistro();
    void campoAlterado(int indice);
    void abre(int id);
    void focaCampo(const QString& campo, int aba, const QString& subAba);
    int idAtual();
    friend class TAbaFichaTecnica;
    friend class TAbaFiscalProduto;
    friend class TImagemDetalheProduto;
    friend class TAbasLateraisProduto;

    std::unique_ptr<TRegistroPrecoTela> m_registro;
    std::unique_ptr<TPrecoProduto> m_preco;
    QString m_codigoVerificado;
    QString m_gtinVerificado;
    ui::TVigiaAlteracoes* m_alteracoes = nullptr;
    TAbaFichaTecnica* m_abaFicha = nullptr;
    TAbasLateraisProduto* m_abas = nullptr;
    TAbaFiscalProduto* m_fiscal = nullptr;
    TImagemDetalheProduto* m_imagem = nullptr;
    bool m_mostrando = false;
    bool m_carregando = false;
};

}  // namespace zunfo::registry
