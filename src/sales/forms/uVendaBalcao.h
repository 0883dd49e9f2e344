#pragma once
// TfrmVendaBalcao: the keyboard counter. One sale being typed per station (channel "B"), a
// line built in one pass through the code (or description), quantity, price and note boxes,
// pause and take-up, line and sale cancellation, and the hand-off to the checkout. The rules
// live in TVendaEntrada; the screen reads keys, opens the sale dialogs and shows the sale.
#include "sales/uVendaEntrada.h"

#include <QDialog>
#include <QPixmap>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace zunfo::vendas {

// What the counters share: the station's channel-"B" sale, the supervisor confirmation, the
// merge question, pausing and taking up a paused sale, the paused-sale notice and the keys.
TEstacaoVenda EstacaoBalcao();
// Runs a command: the silent abort ends it quietly, any other error is shown under "ERRO".
void ExecutaBalcao(const std::function<void()>& f);
// The scale prepared when in use, the program's scale reading, the print-queue button and
// the window title "ZUNFO | company | site".
void PreparaTelaBalcao(QWidget* tela, bool balanca, QWidget* fila, std::function<double(int)>& lePeso);
// The logged user, or the confirming supervisor's id when one is required (EAbort if refused).
int UsuarioConfirmado(bool exige, const QString& campo);
// "AGRUPAR_ITENS" on, an equal line in the sale and the merge question answered yes.
bool PerguntaAgrupar(TVendaEntrada& venda, const TItemCarregado& item, const QString& obs);
// The pause question and identification; true when the sale was paused (no longer current).
bool PausaVenda(QWidget* tela, TVendaEntrada& venda);
// Taking up a paused sale, cancelling the current one with lines first when the cashier
// agrees; true when the current sale was given up.
bool CarregaVendaPausada(QWidget* tela, TVendaEntrada& venda);
// "Existem Vendas Pausadas !" blinking while the channel has paused sales.
void AtualizaAvisoPausada(QLabel* aviso, QTimer* pisca, const QString& canal = QStringLiteral("B"));
// A key of one of the screen's actions, taken before the focused box and before the main
// window's program-wide keys; true when the event was one.
bool TeclaDeAcao(QWidget* tela, QEvent* e);

class TfrmVendaBalcao : public QDialog {
    Q_OBJECT
public:
    // Refuses (its message, then zunfo::EAbort) a user without the counter right or without
    // an open cash shift.
    explicit TfrmVendaBalcao(QWidget* sender = nullptr);
    ~TfrmVendaBalcao() override;

    static constexpr int IntervaloPisca = 500;  // ms, the paused-sale notice

    // ---- switches (CarregaParametrosConfig) ----
    bool bExigeSenhaCancelamentoItem = false;
    bool bPermiteDescontoItem = false;
    bool bAlteraValorUnitarioItem = false;
    bool bExigeSenhaCancelamentoVenda = false;
    bool bSolicitaCliente = false;
    bool bUilizaPrecoPrazo = false;
    bool bFracionadoMaiorValor = false;
    bool bUtilizaGaveta = false;
    bool bUtilizaBalanca = false;
    int iTimeOutBalanca = 0;

    bool b_flag_busca_valida = false;
    bool b_flag_venda_cancelada = false;
    bool FCodigoBalanca = false;
    QString fTextoDigitado;

    TVendaEntrada& Venda() { return m_venda; }
    TProgressoFracionado& Progresso() { return m_progresso; }
    const std::optional<TItemCarregado>& ItemCarregado() const { return m_item; }

    // The scale's weight for a product sold by weight (kg); raises with the scale's message.
    // The program's scale by default.
    std::function<double(int timeOutMs)> LePeso;

    void NovoRegistro();
    // Checks the quantity and price (Warning "ALERTA") and inserts the line.
    void InsereVendaItem(const TNovoItemVenda& aItem);
    bool ValidaInsercaoProduto(const QString& texto, double& quantidade, double& total);
    void FinalizarItemLeitor();
    void AtualizaTotalVenda();
    void ValidaAcoesVenda();
    void CarregaParametrosConfig();
    void doAtualizarStatusVendaPausada();
    void doPiscaAviso();  // one tick of the notice's timer
    void doCarregaItens();

    // ---- actions ----
    QAction* acAberturaVenda;
    QAction* acPesquisarItem;
    QAction* acCancelaItem;
    QAction* acAbreBuscaCliente;
    QAction* acFecharVenda;
    QAction* acConsultarProduto;
    QAction* acCancelarVenda;
    QAction* acInsereProdutoFracionado;
    QAction* acDescontoItem;
    QAction* acObservacaoItem;
    QAction* acOpcionaisItem;
    QAction* acAbreGaveta;
    QAction* actGravarParcial;
    QAction* actCarregarVenda;
    QAction* actImprimiValeProduto;

    // ---- boxes ----
    QLabel* imgLogo;
    QLabel* lblTitulo;
    QLineEdit* edNroVenda;
    QLabel* lblVendaPausada;
    QPushButton* btnFilaImpressao;
    QLabel* lblDescricaoProduto;
    QLineEdit* edCodProduto;
    QLabel* lblTeclaF2;
    QLineEdit* edtPesquisaDescricao;
    QTableWidget* grdProdutos;
    QComboBox* edQuantidade;
    QLineEdit* edValor;
    QLineEdit* edObservacaoItem;
    QTableWidget* grdItens;
    QGroupBox* grpDadosVenda;
    QLabel* lblTotal;
    QLineEdit* edtCliente;
    QFrame* pnlCpf;
    QLineEdit* edtCpf;
    QPushButton* btnSair;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void reject() override;

private:
    void montaTela();
    QAction* acao(const char* nome, const QString& caption, const QKeySequence& tecla, void (TfrmVendaBalcao::*f)());
    bool modoDescricao() const;
    QWidget* caixaProduto() const;
    void focaProduto(bool limpa = true);
    void mostraProduto();
    void fechaProduto();
    // Each handler catches the silent abort and shows other errors.
    void executa(const std::function<void()>& f);

    void saiCodigo();
    void carregaProduto();
    void pesquisaDescricao();
    void doAutoCompletarProduto();
    void adicionaLinha();
    // The line stored, then the customer after the first line, the total, the boxes cleared.
    void gravaLinha(const TLinhaBalcao& l);
    double quantidadeCaixa() const;
    bool validaCpf();
    void abreCliente();
    void fechaVenda();
    void cancelaItemGrade(int item, const QString& produto, int grupo);
    int usuarioConfirmado(bool exige, const QString& campo);
    bool semItens(bool aviso);

    void doAberturaVenda();
    void doPesquisarItem();
    void doCancelaItem();
    void doFecharVenda();
    void doConsultarProduto();
    void doCancelarVenda();
    void doInsereProdutoFracionado();
    void doDescontoItem();
    void doObservacaoItem();
    void doOpcionaisItem();
    void doAbreGaveta();
    void doGravarParcial();
    void doCarregarVenda();
    void doImprimiValeProduto();
    void doAcoesItem(int modo, int usuario, bool autorizado, int usuarioDesconto);

    TVendaEntrada m_venda;
    TProgressoFracionado m_progresso;
    TConfigEtiquetaBalanca m_etiqueta;
    std::optional<TItemCarregado> m_item;
    QString m_codigoCarregado;  // the code box's text the loaded product came from
    QTimer* m_pisca;
    QPixmap m_fundo;
    bool m_fechando = false;
    bool m_abrindoPesquisa = false;  // letters typed meanwhile join fTextoDigitado
};

}  // namespace zunfo::vendas
