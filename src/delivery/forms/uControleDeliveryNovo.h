#pragma once
// TfrmControleDeliveryNovo: the dispatcher's board of delivery orders: three state tabs with
// counters, the order cards (time strip, scheduled marker, origin), the summary of the selected
// order, the customer search that starts a new order, and the order actions (ready or dispatch,
// courier change, cancel, alter, view, finalize, reprints), the side menu, the options panel and
// the marketplace waiting times. It refreshes itself every 15 s and blinks the summary's
// alerts every 750 ms, both on the program's clock. TfrmTipoDelivery asks delivery or pick-up.
#include "delivery/uControleDeliveryDados.h"
#include "delivery/uResumoPedidoDelivery.h"

#include <QDialog>
#include <QFrame>
#include <QList>

class QAction;
class QComboBox;

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableWidget;
class QTextEdit;
class QTimer;
class QVBoxLayout;
class QWidget;

namespace zunfo::delivery {

enum class TOperacao { opNone, opInsert, opUpdate };

class TfrmTipoDelivery : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTipoDelivery(QWidget* parent = nullptr);
    QFrame* pnlEntrega;
    QFrame* pnlRetirada;
    QLabel* lblOu;
    // "ENTREGA" selects the delivery panel, anything else the pick-up.
    void doAlteraTipo(const QString& aTipo);
    // Delivery when the delivery panel is the selected one.
    bool IsEntrega() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// One order card.
class TCartaoPedido : public QFrame {
    Q_OBJECT
public:
    TCartaoPedido(const TPedidoDelivery& aPedido, const QString& aLetraAba, QWidget* parent);
    int IdVenda() const { return m_id; }
    QFrame* pnlFaixa;
    QFrame* pnlMarcador;
    void SetSelecionado(bool s);
    // The strip colour: pick-up blue, else by the minutes since the order.
    static QString CorFaixa(const TPedidoDelivery& aPedido);

Q_SIGNALS:
    void clicado(int id_venda);
    void duploClique(int id_venda);
    void menuPedido(int id_venda, const QPoint& global);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    int m_id;
};

class TfrmControleDeliveryNovo : public QDialog {
    Q_OBJECT
public:
    // Checks the delivery right and the open cash shift first (the silent abort otherwise).
    explicit TfrmControleDeliveryNovo(QWidget* owner);
    ~TfrmControleDeliveryNovo() override;

    TOperacao FOperacao = TOperacao::opNone;
    bool FOrigemAlerta = false;
    QString FTelefoneAlerta;
    bool bTelefoneIdentificado = false;
    bool bUtilizaIDChamada = false;
    QString telefone_itentificado;

    // ---- state ----
    QString AbaAtual() const { return m_aba; }
    const QList<TPedidoDelivery>& Pedidos() const { return m_pedidos; }
    QList<int> Visiveis() const { return m_visiveis; }
    const TPedidoDelivery* PedidoAtual() const;
    const TResumoPedido& Resumo() const { return m_resumo; }
    const QList<TClienteBusca>& ClientesBusca() const { return m_clientes; }
    int LinhasGrade() const { return m_linhas; }
    QList<TCartaoPedido*> Cartoes() const { return m_cartoes; }
    void SelecionaPedido(int id_venda);

    // ---- interfaces ----
    void doMudaStatus(const QString& aLetra);
    void doPesquisarPedidos();
    void doAtualizarTela();
    void doAtualizaComponentes();
    void doMontaPedido();
    void CriaVendaDelivery();
    void doNovoCliente();
    void doAbreCadastroEntrega(const QString& aTexto);
    void doAbreCadastroRetirada(const QString& aTexto);
    void Reimpressao(const QString& aDestino);
    void doBuscaCliente(const QString& aTexto);
    void doAbreWhatsApp();
    void doMostraTempoMedio();
    void doEnviaTempoMedio();
    void doAlteraLinhas(int aDelta);
    // The clock's beat: the refresh every 15 s and the blink every 750 ms when due.
    void doPulso();

    // menu actions
    void acConfirmarSaida();
    void acCancelarPedido();
    void acAlterarPedido();
    void acAlterarMotoboy();
    void acVisualizarPedido();
    void acFinalizarPedido();
    void acSaidaLote();
    void acModoGrade();

    // The quick customer forms the new-customer flows open; tests replace them. Answers the
    // key of the customer the form registered, 0 when cancelled.
    std::function<int(bool entrega, const QString& nome, const QString& telefone)> CadastroRapidoCliente;
    // The delivery type question; tests replace it. True for a delivery.
    std::function<bool()> PerguntaTipoDelivery;
    // The courier screen for one order (change only when asked); true when confirmed.
    std::function<bool(int id_venda, bool altera)> SelecionaEntregador;
    // The batch dispatch; true when it closed with OK.
    std::function<bool()> LiberacaoLote;

    // ---- widgets ----
    QFrame* pnlTopo;
    QPushButton* btnModoGrade;
    QPushButton* btnFilaImpressao;
    QLineEdit* edtBuscaCliente;
    QTableWidget* grdBuscaCliente;
    QFrame* pnlMenuLateral;
    QPushButton* btnAlterarTempo;
    QPushButton* btnSair;
    QPushButton* btnNovoCliente;
    QPushButton* btnSaidaLote;
    QPushButton* btnAtualizar;
    QPushButton* btnOutrasOpcoes;
    QPushButton* btnPedidosGeral;
    QPushButton* btnTaxaMotoboys;
    QPushButton* pnlAbaProcesso;
    QPushButton* pnlAbaTransito;
    QPushButton* pnlAbaPreenchimento;
    QLineEdit* edtFiltroPedido;
    QScrollArea* scrPedidos;
    QWidget* pnlCartoes;
    QVBoxLayout* layCartoes;
    QLabel* lblListaVazia;
    // summary
    QFrame* pnlDetalhe;
    QLabel* lblQtdePedido;
    QLabel* lblReferencia;
    QLabel* lblDescricaoCupomVoucher;
    QLabel* lblMetodoEntrega;
    QFrame* pnlSituacao;
    QLabel* lblSituacao;
    QFrame* pnlObservacao;
    QLabel* lblObservacao;
    QFrame* pnlCpf;
    QLabel* lblCpf;
    QFrame* pnlEndereco;
    QLabel* lblCliente;
    QLabel* lblEndereco;
    QLabel* lblTelefone;
    QPushButton* btnWhatsApp;
    QPushButton* lblFormaPagamento;
    QFrame* pnlTroco;
    QLabel* lblTroco;
    QTextEdit* rePedido;
    QFrame* pnlAlerta;
    QLabel* lblAlerta;
    QLabel* lblSubTotal;
    QLabel* lblTaxa;
    QLabel* lblDesconto;
    QLabel* lblTotal;
    QPushButton* btnCancelar;
    QPushButton* btnPronto;
    QPushButton* btnFinalizar;
    QPushButton* btnAlterarPedido;
    QPushButton* btnImprimir;
    QMenu* pmImpressao;
    QMenu* pmOpcoesDelivery;
    QAction* acConfirmar;
    QAction* acCancelar;
    QAction* acAlterar;
    QAction* acMotoboy;
    QAction* acVisualizar;
    QAction* acFinalizar;
    QAction* acAlterarTempoOnline;
    // options panel
    QFrame* pnlOpcoes;
    QLabel* lblLinhas;
    QPushButton* btnMaisLinhas;
    QPushButton* btnMenosLinhas;
    QComboBox* cbMonitorarPor;
    QPushButton* btnConfiguracoes;
    QPushButton* btnCadastroProdutos;
    QPushButton* btnCadastroOpcionais;
    QPushButton* btnCadastroBairros;
    QPushButton* btnFecharConfiguracoes;
    QPushButton* btnSincronizacaoTavlio;
    // waiting times
    QFrame* pnlTempoMedio;
    QSpinBox* edtTempoRetirada;
    QSpinBox* edtTempoEntrega;
    QComboBox* cbIdentificacaoEmpresa;
    QPushButton* btnEnviarDados;
    QPushButton* btnFecharTempo;
    QTimer* tmrPulso;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void criaTela();
    QWidget* criaResumo();
    void criaOpcoes();
    void criaTempoMedio();
    void carregaLista();
    void montaCartoes();
    void aplicaResumo();
    void pisca();
    void ajustaAlturaCartoes();
    void escondeBusca();
    void abreEntrada(int id_venda, int id_cliente, bool somenteLeitura, bool entrega);
    void depoisDeNovoPedido();
    bool tipoDelivery();
    int cadastroRapido(bool entrega, const QString& nome, const QString& telefone);
    void trataResultado(TResultadoAcao r);
    void mostraMenu(int id_venda, const QPoint& global);
    void abreListaUnica(const QString& titulo, bool opcionais);

    QString m_aba = QStringLiteral("P");
    QList<TPedidoDelivery> m_pedidos;
    QList<int> m_visiveis;
    int m_selecionado = 0;
    TResumoPedido m_resumo;
    QList<TClienteBusca> m_clientes;
    QList<TCartaoPedido*> m_cartoes;
    int m_linhas = 8;
    qint64 m_proximaAtualizacao = 0;
    qint64 m_proximoPisca = 0;
    bool m_piscaLigado = false;
    bool m_listaAberta = false;
};

}  // namespace zunfo::delivery
