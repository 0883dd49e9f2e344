#pragma once
// TfrmVendaBalcaoTouch: the counter for touch screens. Products are touched on tiles grouped
// by category, quantities and prices typed on an on-screen keypad and notes on an on-screen
// keyboard; the sale itself (one per station, channel "B") follows the keyboard counter's
// rules through TVendaEntrada, and the checkout is the table checkout in touch mode.
#include "sales/uVendaEntrada.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;
class QGridLayout;

namespace zunfo::ui {
class TTecladoTouch;
}

namespace zunfo::vendas {

class TfrmVendaBalcaoTouch : public QDialog {
    Q_OBJECT
public:
    // Refuses (its message, then zunfo::EAbort) a user without the counter right or without
    // an open cash shift.
    explicit TfrmVendaBalcaoTouch(QWidget* sender = nullptr);
    ~TfrmVendaBalcaoTouch() override;

    static constexpr int IntervaloPisca = 500;  // ms, the paused-sale notice

    // ---- switches ----
    bool bModoTouch = false;
    bool bExibeBuscaCodProduto = false;
    bool bOcultaObsTeclado = false;
    bool bExigeSenhaCancelamentoVenda = false;
    bool bAlteraValorUnitarioItem = false;
    bool bPedirClienteItem1 = false;
    bool bUtilizaPrecoPrazo = false;
    bool bUtilizaGaveta = false;
    bool bUtilizaBalanca = false;
    int iTimeOutBalanca = 0;
    int fIdUltimoClique = 0;
    int iLinhasCategorias = 3, iColunasCategorias = 3, iLinhasProdutos = 3, iColunasProdutos = 3;

    // Tiles move this many places per paging touch.
    int PassoPaginacao() const { return bOcultaObsTeclado ? 12 : 9; }

    TVendaEntrada& Venda() { return m_venda; }
    const std::vector<TCategoriaTouchBalcao>& Categorias() const { return m_categorias; }
    int CategoriaAtual() const { return m_catAtual; }
    const std::vector<TItemCarregado>& Produtos() const { return m_produtos; }
    int ProdutoAtual() const { return m_prodAtual; }
    // The tile shown at that place of its grid (nullptr when the grid has fewer).
    QToolButton* TileCategoria(int i) const;
    QToolButton* TileProduto(int i) const;

    // The scale's weight for a product sold by weight (kg); raises with the scale's message.
    std::function<double(int timeOutMs)> LePeso;

    void CarregaParametrosConfig();
    void doAbreCategorias();
    // Opens the products of the category at that index of the list (tile touch).
    void doSelecionaCategoria(int aIndice);
    void doReabreProdutos();
    void doAtualizarStatusVendaPausada();
    void doPiscaAviso();

    // ---- actions ----
    QAction* acFinalizar;
    QAction* acCancelar;
    QAction* acPesquisarItem;
    QAction* acOpcionais;
    QAction* actGravarParcial;
    QAction* actCarregarVenda;
    QAction* acAbreGaveta;

    // ---- controls ----
    QWidget* pnlCategorias;
    QPushButton* btnCategoriaAnterior;
    QPushButton* btnCategoriaProxima;
    QLabel* lblTotalProdutos;
    QWidget* pnlProdutos;
    QPushButton* btnProdutoAnterior;
    QPushButton* btnProdutoProximo;
    QLabel* lblCodProduto;
    QLineEdit* edCodProduto;
    QPushButton* btnBuscaProduto;
    QPushButton* btnAjustarGrade;
    QPushButton* btnInformarCliente;
    QPushButton* btnGravarParcial;
    QPushButton* btnCarregarVenda;
    QPushButton* btnFilaImpressao;
    QPushButton* btnSair;
    QPushButton* btOpcionais;
    QPushButton* btInserirItem;
    QPushButton* btnAdicionarProduto;
    QLabel* lblVendaPausada;
    QLabel* lblNroVenda;
    QLabel* lblTotal;
    QPushButton* btnFinalizar;
    QPushButton* btnCancelar;
    QLineEdit* edQuantidade;
    QPushButton* btnMenos;
    QPushButton* btnMais;
    QLineEdit* edValor;
    QPushButton* btnLimpar;
    QLabel* lblObservacao;
    QPlainTextEdit* edObservacao;
    ui::TTecladoTouch* kbTeclado;
    QTableWidget* grdItens;
    QMenu* pmGrade;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void reject() override;  // Esc does nothing; "Sair" closes
    void closeEvent(QCloseEvent* e) override;

private:
    void montaTela();
    QWidget* montaEsquerda();
    QWidget* montaDireita();
    void montaMenuGrade();
    void montaTiles();
    void mostraCategorias();
    void mostraProdutos();
    void mostraProdutoAtual();
    void executa(const std::function<void()>& f);

    void novaVenda();
    void toqueProduto(int aIndice);
    void pesaProduto(TItemCarregado& aItem);
    void adicionaProduto();
    void gravaLinha(TItemCarregado aItem, bool aAgrupa);
    void saiCodigo();
    void teclaNumerica(const QString& tecla);
    void limpar();
    void maisMenos(bool mais);
    void ajustaGrade(int& valor, int delta, const char* chave);
    void doCarregaItens();
    void mostraTotal();
    void abreCliente();
    void fechaVenda();
    void cancelaVenda();
    void cancelaItem(int item, const QString& produto, int grupo);
    void focaCodigo();
    bool sair();

    void doPesquisarItem();
    void doOpcionais();
    void doGravarParcial();
    void doCarregarVenda();
    void doAbreGaveta();

    TVendaEntrada m_venda;
    TConfigEtiquetaBalanca m_etiqueta;
    std::vector<TCategoriaTouchBalcao> m_categorias;
    int m_catAtual = -1;
    std::vector<TItemCarregado> m_produtos;
    int m_prodAtual = -1;
    QString m_codigoLido;  // the code box's text last processed
    QGridLayout* m_gradeCategorias = nullptr;
    QGridLayout* m_gradeProdutos = nullptr;
    std::vector<QToolButton*> m_tilesCategoria;
    std::vector<QToolButton*> m_tilesProduto;
    QTimer* m_pisca;
    bool m_saindo = false;
    bool m_adicionando = false;
};

}  // namespace zunfo::vendas
