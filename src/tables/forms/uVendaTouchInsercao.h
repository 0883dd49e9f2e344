#pragma once
// TfrmVendaTouchInsercao ("Inserir Itens"): the waiter's batch of lines for an open table or
// tab on the touch board. Category and product tiles with their pages, the search by code, the
// size, the quantity pad with fractions, the scale, the add-on menu and the note keyboard
// compose a line; "Gravar Produto" puts it in the batch, which stays in memory until
// "Confirmar". Tag 1 after "Confirmar" with lines, 0 after "Cancelar".
//
// With bGravaAoConfirmar the dialog writes the batch itself on "Confirmar" (one transaction
// under the sale's lock): a failure is shown and the dialog stays open with its whole batch.
// LancaItens is the board's add-items action around it.
#include "tables/uVendaTouchInsercao.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zunfo::ui {
class TTecladoTouch;
}

namespace zunfo::mesas {

class TGradeTiles;

class TfrmVendaTouchInsercao : public QDialog {
    Q_OBJECT
public:
    TfrmVendaTouchInsercao(QWidget* owner, int id_venda, int id_garcom);

    static constexpr int kColunas = 3;
    static constexpr int kLinhasCategorias = 4;
    static constexpr int kLinhasProdutos = 4;
    static constexpr int kPasso = 10;  // records the paging buttons move

    int id_venda;
    int id_garcom;
    int Tag = 0;
    bool bUtilizaBalanca = false;
    int iTimeOutBalanca = 0;
    // "Confirmar" writes the batch into the sale, grouping equal lines when bAgruparItensIguais.
    bool bGravaAoConfirmar = false;
    bool bAgruparItensIguais = false;

    int item_atual() const { return m_lote.ItemAtual(); }
    const TLoteInsercao& Lote() const { return m_lote; }
    // The lines the write-back gave (with bGravaAoConfirmar).
    const std::vector<TItemLancado>& Lancados() const { return m_lancados; }

    const std::vector<TCategoriaInsercao>& Categorias() const { return m_categorias; }
    const std::vector<TProdutoInsercao>& Produtos() const { return m_produtos; }
    bool IsProdutosAbertos() const { return m_produtosAbertos; }
    // The current product, nullptr when none is listed.
    const TProdutoInsercao* ProdutoAtual() const;
    std::optional<double> Quantidade() const { return m_quantidade; }
    const std::vector<TOpcionalInsercao>& OpcionaisEscolhidos() const { return m_escolhidos; }
    // The add-on menu's entries (id_opcional in each action's data).
    QMenu* MenuOpcionais() const { return mnuOpcionais; }

    QLabel* lblLocal;
    QLabel* lblGarcom;
    TGradeTiles* grdCategorias;
    TGradeTiles* grdProdutos;
    QLineEdit* edtCodigo;
    QPushButton* btnBuscar;
    QPushButton* btnLimparCodigo;
    ui::TTecladoTouch* pnDigitosCodigo;
    QLineEdit* edtQuantidade;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QPushButton* btnUmMeio;
    QPushButton* btnUmTerco;
    QPushButton* btnUmQuarto;
    QPushButton* btnLimparQuantidade;
    QPushButton* btnQtdeVirgula;
    QList<QPushButton*> btnQtde;  // 0 .. 9
    QPlainTextEdit* mmoObservacao;
    ui::TTecladoTouch* pnTeclado;
    QPushButton* btnLimparObservacao;
    QPushButton* btnOpcionais;
    QLabel* lblOpcionaisEscolhidos;
    QPushButton* btnGravarProduto;
    QTableWidget* grdItens;
    QLabel* lblSemItens;
    QLabel* lblTotalItens;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;

    // Appends one batch line.
    void InsereItem(int item, int id_material, int cod_impressora, const QString& descricao, const QString& cod_ref,
                    const QString& observacao, const QString& tamanho, const QString& descricao_tamanho,
                    double quantidade, double valor_unitario, double valor_total, double valor_acrescimo,
                    bool b_venda_tamanho, const QString& item_fracionado);

    // The actions, by index in the whole lists.
    void CategoriaClick(int indice);
    void ProdutoClick(int indice);
    void btnBuscarClick();
    // A key of the quantity pad: "0".."9", ",", "+", "-", "1/2", "1/3", "1/4", "Limpar".
    void TeclaQuantidade(const QString& tecla);
    void OpcionalClick(int id_opcional);
    void btnGravarProdutoClick();
    // The batch grid's delete button for the line.
    void ExcluiItem(int item);
    void btnConfirmarClick();
    void btnCancelarClick();

    // The size dialog of the product (hall prices); nullopt when cancelled. Tests replace it.
    std::function<std::optional<QString>(QWidget*, int id_material)> EscolheTamanho;
    // One reading of the station's scale. Tests may replace it.
    std::function<TLeituraBalancaInsercao(int timeout_ms)> LePeso;

    // ---- the board's add-items action ----
    // Waiter required and none given: the attendant picker with password (nothing without a
    // confirmed choice); still none: the sale's opening waiter. Then the dialog for the sale,
    // writing the batch on "Confirmar". True when lines were written.
    static bool LancaItens(QWidget* owner, int id_venda, int id_garcom, bool exige_garcom, bool agrupa);
    // The attendant picker with password; the chosen waiter, 0 when not confirmed.
    static std::function<int(QWidget*)>& EscolheGarcom();
    // Shows the dialog modally (exec); tests drive it instead.
    static std::function<void(TfrmVendaTouchInsercao&)>& Executa();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void criaTela();
    QWidget* criaQuantidade();
    void abreProdutos(std::vector<TProdutoInsercao> produtos);
    void fechaProdutos();
    void carregaOpcionais(int id_categoria);
    void leQuantidade();
    void mostraQuantidade(double q);
    void pintaLote();
    void pintaEscolhidos();
    void limpaLinha();

    TLoteInsercao m_lote;
    std::vector<TCategoriaInsercao> m_categorias;
    std::vector<TProdutoInsercao> m_produtos;
    bool m_produtosAbertos = false;
    int m_categoriaAtual = -1;
    int m_produtoAtual = -1;
    std::optional<double> m_quantidade;
    std::vector<TOpcionalInsercao> m_escolhidos;
    std::vector<TItemLancado> m_lancados;
    QMenu* mnuOpcionais;
};

}  // namespace zunfo::mesas
