#pragma once
// TfrmControleMesa: the desktop board of tables and tabs. A grid of tiles coloured by state with
// counters and filters above it, the side panel with the number field, the selected sale's
// lines, their details and advance payments, and the action bar. It refreshes itself on a
// timer. Data and rules come from TControleMesaDados.
#include "tables/uControleMesaDados.h"
#include "tables/uLancamentoMesa.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTimer;
class QWidget;
class QGridLayout;
class QPlainTextEdit;

namespace zunfo::vendas {
class TfrmControleMesaItensAcoes;
}
namespace zunfo::Relatorio {
class TRelatorio;
}
namespace zunfo::Sistema::LogPedidoMesaComanda {
class TfrmLogPedido;
}

namespace zunfo::mesas {

class TTileMesa;
class TfrmControleMesaPagAntecipado;
class TfrmProdutoTouch;
class TfrmControleMesaPessoas;
class TfrmFechamentoMesaComanda;
class TfrmControleMesaImpressaoCozinha;

class TfrmControleMesa : public QDialog {
    Q_OBJECT
public:
    // tipo "M" starts in table mode, anything else in tab mode.
    TfrmControleMesa(QWidget* sender, const QString& tipo);
    ~TfrmControleMesa() override;

    // ---- settings ----
    bool bTaxaAdicionalMesa = false;
    bool bTaxaAdicionalComanda = false;
    bool bNaoExibeValoresMesa = false;
    bool bNaoExibeValoresComanda = false;
    bool bPermiteFecharConta = true;
    bool bImprimeCupomItemCancelado = false;
    // Closing, reopening and cancelling (CONF/CONFIGURACAO.XML, read at creation).
    bool bExigePreFechamentoMesa = false;
    bool bExigePreFechamentoComanda = false;
    bool bExigeSenhaReaberturaMesa = false;
    bool bExigeSenhaReaberturaComanda = false;
    bool bExigeSenhaCancelamentoItemMesa = false;
    bool bExigeSenhaCancelamentoItemComanda = false;
    bool bExigeSenhaCancelamentoComanda = false;
    int iGridLinhas = 6;
    int iGridColunas = 4;
    int iSegundosAtualizacao = 15;

    // ---- screen state ----
    QString fFiltroTela = QStringLiteral("T");
    bool FIsFiltroAtivo = false;
    bool FIsMenuAberto = true;
    bool bLancandoItens = false;
    bool bInsereItem1 = false;
    // The product lookup is being edited (the refresh waits).
    bool bEditandoProduto = false;
    int FIdVendaSelecionada = 0;
    QString FTipoVendaSelecionada;
    int FMesaComandaSelecionada = 0;
    int iNroComandaInicio = 0;
    int iNroComandaFim = 0;
    TAcoesMesa Acoes;

    // ---- widgets (objectNames as named) ----
    QRadioButton* rbMesa;
    QRadioButton* rbComanda;
    QLabel* lblTodas;
    QLabel* lblLivres;
    QLabel* lblOcupadas;
    QLabel* lblPreFechadas;
    QLabel* lblQtdeLivres;
    QLabel* lblQtdeOcupadas;
    QLabel* lblQtdePreFechadas;
    QLineEdit* edtFiltroNome;
    QPushButton* btnFiltrarNome;
    QCheckBox* chkProdutoPadrao;
    QScrollArea* scrGrade;
    QWidget* pnGrade;
    QWidget* pnLateral;
    QLineEdit* edtNumero;
    QLineEdit* edtProduto;
    QLineEdit* edtQuantidade;
    QLineEdit* edtValorUnitario;
    QComboBox* cbGarcom;
    QComboBox* cbImpressora;
    QLineEdit* edtObservacao;
    QLabel* lblProduto;         // the product looked up, with its price
    QPushButton* btnTeclado;    // the keypad beside the number
    QPushButton* btnPesquisa;   // "F2"
    QPushButton* btnLerPeso;    // "F4"
    QPushButton* btnInserirItem;  // "F9"
    QTableWidget* grdItens;
    QTabWidget* pgDetalhes;
    QPlainTextEdit* mmDetalheItem;
    QTableWidget* grdOpcionais;
    QTableWidget* grdProdutos;
    QTableWidget* grdPagamentos;
    QLabel* lblValorPendente;
    QLineEdit* edtLinhas;
    QLineEdit* edtColunas;
    QPushButton* btnMenosLinhas;
    QPushButton* btnMaisLinhas;
    QPushButton* btnMenosColunas;
    QPushButton* btnMaisColunas;
    QPushButton* btnAbrirFecharGrade;
    QPushButton* btnFilaImpressao;
    QPushButton* btnPedidosAbertos;
    QPushButton* btnSair;
    QTimer* tmrAtualizaGrid;

    // Every action by its component name.
    QHash<QString, QAction*> Acao;
    QHash<QString, QPushButton*> Botao;

    // ---- the board ----
    const QList<TLinhaMesa>& Linhas() const { return m_linhas; }
    const QList<int>& Visiveis() const { return m_visiveis; }
    int LinhaAtual() const { return m_atual; }
    // The current tile's row, nullptr when the board has none.
    const TLinhaMesa* Atual() const;
    QList<TTileMesa*> Tiles() const { return m_tiles; }
    bool IsItensAbertos() const { return m_itensAbertos; }
    const QList<TItemMesa>& Itens() const { return m_itens; }

    QString toSiglaCanal() const;
    QString toLabelCanal() const;
    double PercentagemTaxa() const;
    bool TaxaDoCanal(const QString& canal) const;

    void doLoadVendas();
    // False after refusing a mode the user has no right to.
    bool doAjustaTelaPeloCanal();
    void doFiltraPedidos(bool atualizacao);
    void doFiltraNome();
    void SelecionaLinha(int indice);
    void SelecionaTile(int indice);
    // Selects the tile with the number in the current mode; false when none has it.
    bool LocalizaNumero(int numero);
    void doFiltraItensPedido(int idVenda);
    void doFiltraPagamentoAntecipado(int idVenda);
    void AtualizaTotalMesa(int idVenda);
    void ValidaAcoesStatusMesas();
    // Reloads the board keeping the current tile (number and channel) and its details.
    void AtualizaTela();
    void tmrAtualizaGridTimer();
    void AlteraGrade(int linhas, int colunas);
    void AbreFechaMenu();

    // ---- opening (number entry, F1) ----
    // tipo_venda "M" table, "C" tab; comanda the tab number (null for a table).
    void acAberturaDeMesaExecute(const QString& tipo_venda, const QVariant& comanda, const QString& Observacao);
    // Enter in the number field.
    void edMesaKeyPress();

    // ---- item entry of the side panel ----
    // The product looked up (open while an item is typed).
    std::optional<TProdutoMesa> Produto;
    bool bEtiquetaBalanca = false;
    bool FExigeSenhaGarcom = false;
    int id_garcom_selecionado = 0;
    std::vector<TOpcionalTouch> OpcionaisTouch;
    // The order-step choices of the line being typed.
    std::vector<TEscolhaEtapa> OpcoesEtapas;
    TLancamentoMesa Lancamento() const;
    // Leaving the product field (runs the lookup), Enter in it, Enter in the quantity.
    void edtProdutoExit();
    void edtProdutoEnter();
    void edtQuantidadeEnter();
    void acInserirItemExecute();
    // Enter in the note or in the waiter or printer list: the insert once a product and a
    // quantity are there, else back to the product code.
    void insereItemPeloEnter();
    // The touch picker or the product search, with the typed character.
    void acPesquisarItemExecute(const QString& texto = QString());
    void actLerPesoBalancaExecute();
    void acAlteraPessoasExecute();
    void acInsereProdutoFracionadoExecute();
    // Enter in the unit price (and in the quantity while the price is locked): the order steps
    // of the product when it has any, else on to the note.
    void edtValorUnitarioEnter();
    void chkProdutoPadraoClick();
    // On creation: with waiter confirmation on, the waiter confirms himself (false refused).
    bool GarcomLiberado();
    void CarregaGarcon(QComboBox* cmb, int id_garcom);
    int PegaIdGarcon(const QString& texto) const;
    bool AdicionarItem(int numero, int id_garcom, const QString& observacao, double quantidade, const QString& tamanho,
                       const QString& codigo, const QString& canal);
    // How the touch picker and the people dialog are shown (modally); tests replace them.
    std::function<bool(TfrmProdutoTouch&)> ExibeProdutoTouch;
    std::function<void(TfrmControleMesaPessoas&)> ExibePessoas;
    // The people and couvert dialog before a pre-close: true to go on (Confirmar).
    std::function<bool(TfrmFechamentoMesaComanda&)> ExibeFechamento;

    // The reprint selection of F7, shown modally; tests replace it.
    std::function<void(TfrmControleMesaImpressaoCozinha&)> ExibeImpressaoCozinha;
    // The graphic kitchen print of the pending lines (when not printing through the ESC/POS queue).
    std::function<void(int venda)> ImprimePedidoGrafico;
    // F7: sends the pending lines to the kitchen, or (answer No) opens the reprint selection.
    void acEnviarCozinhaExecute(bool pedir_confirmacao);

    // F5: pre-closes the current tile's sale and prints its bill (a pre-closed one is reprinted).
    void acPreFechamentoImprimirExecute();
    // "Pré-Fechamento Geral": every occupied tile shown, one after the other.
    void actPreFechamentoGeralExecute();

    // F10: the partial-payment dialog of the current tile's sale; tests replace its showing.
    void acPagamentoAntecipadoExecute();
    std::function<void(TfrmControleMesaPagAntecipado&)> ExibePagAntecipado;

    // Stored lines: F3, a line's "[ X ]", Ctrl+D, Ctrl+S, Ctrl+O through the item-actions
    // dialog, the product vouchers of the selected line and the history window of the tile.
    void acCancelaItemExecute();
    void acCancelaItemRapidoExecute(int linha);
    void acDescontoItemExecute();
    void acObservacaoItemExecute();
    void acOpcionaisItemExecute();
    void acImprimirValeProdutoExecute();
    void acLogPedidoExecute();
    // How the item-actions dialog and the history are shown and a voucher printed; tests
    // replace them.
    std::function<void(vendas::TfrmControleMesaItensAcoes&)> ExibeItensAcoes;
    std::function<void(Relatorio::TRelatorio&)> ImprimeVale;
    std::function<void(Sistema::LogPedidoMesaComanda::TfrmLogPedido&)> ExibeLogPedido;
    // F6: the people dialog and the pre-close when required, then the table checkout.
    void acFecharMesaExecute();
    // Ctrl+A, Ctrl+W and the release (double click on a tile awaiting release).
    // Reopens the selected pre-closed sale; aConfirmado when the caller already asked.
    void acReabrirMesaExecute(bool aConfirmado = false);
    void acCancelaMesaExecute();
    void acLimparMesaExecute();
    // Transfer (mode 1) and join (mode 4) of the current tile's lines.
    void acTranferenciaMesaExecute(int modo);
    void acAgrupamentoExecute();
    void acConverterComandaExecute();
    // How the transfer, merge and conversion dialogs are shown (modally); tests replace it.
    std::function<void(QDialog&)> ExibeMovimento;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void criaTela();
    void criaAcoes(QWidget* barra);
    void leConfiguracoes();
    void pintaTiles();
    void ajustaTamanhoTiles();
    void mostraItens();
    void mostraDetalhe(int linha);
    void fechaItens();
    void ajustaCaptions();
    void acaoRenomear();
    void acaoReservar();
    // Ctrl+G: the cash drawer, on a station that has one.
    void acAbrirGavetaExecute();
    bool vendaComItens();
    void exibeItensAcoes(int usuario, int modo, bool descontoAutorizado, int usuarioDesconto);
    void exibeDialogo(QDialog& d);
    void focaNumero();
    void aposBuscarProduto();
    void fechaBusca();
    void lePesoBalanca();
    void recusaNumero(int atual);
    bool isPrecoEditavel() const;
    bool isVendaRapidaBalanca() const;

    QList<TLinhaMesa> m_linhas;
    QList<int> m_visiveis;
    int m_atual = -1;
    bool m_itensAbertos = false;
    bool m_aberto = false;  // the board loaded
    QList<TItemMesa> m_itens;
    QList<TTileMesa*> m_tiles;
    QGridLayout* m_layoutGrade = nullptr;
    QString m_canal = QStringLiteral("M");
    bool m_buscandoProduto = false;  // a lookup is running (its dialogs take the focus away)
    QString m_codigoBuscado;         // the code of the product looked up
};

// One tile, painted from its board row.
class TTileMesa : public QWidget {
    Q_OBJECT
public:
    TTileMesa(QWidget* parent, int indice);
    void Define(const TLinhaMesa& linha, bool ocultaValor, bool selecionado);
    int Indice() const { return m_indice; }
    const TLinhaMesa& Linha() const { return m_linha; }
    // The tile's colours (status strip, background, frame) and what shows on it.
    QColor CorFaixa() const;
    QColor CorFundo() const;
    QColor CorMoldura() const;
    QString TextoFaixa() const;
    bool MostraValor() const;
    bool MostraTempo() const;
    bool MostraPessoas() const;
    bool MostraMenu() const;
    Qt::Alignment AlinhamentoNome() const;

Q_SIGNALS:
    void Clicado(int indice);
    void DuploClique(int indice);
    void MenuPedido(int indice, const QPoint& onde);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    int m_indice;
    TLinhaMesa m_linha;
    bool m_ocultaValor = false;
    bool m_selecionado = false;
};

}  // namespace zunfo::mesas
