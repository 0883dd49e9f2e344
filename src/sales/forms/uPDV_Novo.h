#pragma once
// TfrmPDVNovo: the point-of-sale screen, driven by the keyboard and a barcode reader. One sale
// per station on channel "P"; a scanned barcode or scale label becomes a line at once, other
// codes go through the price and quantity boxes when they are enabled. A return credit taken
// with F9 is handed to the next checkout. The controls marked with the "Tag" property 1 keep
// their place and size in proportion to the window.
//
// The screen can be shown modally (the ribbon) or embedded in another window (the launcher):
// closing it only hides it and emits `Fechada`.
#include "sales/uVendaEntrada.h"

#include <QDialog>
#include <QLabel>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QLineEdit;
class QTableWidget;
class QTimer;

namespace zunfo::vendas {

struct TRetornoDevolucaoPDV;

// One clickable command of the bottom bar: yellow and underlined under the mouse.
class TRotuloComando : public QLabel {
    Q_OBJECT
public:
    TRotuloComando(QWidget* parent, const QString& nome, QAction* acao);
    QAction* Acao() const { return m_acao; }

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void pinta(bool sobre);
    QAction* m_acao;
};

// A control whose place follows the window's size, as designed.
struct componente_posicao {
    int indice = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString nome;
    QWidget* controle = nullptr;  // the form's own child
};

class TfrmPDVNovo : public QDialog {
    Q_OBJECT
public:
    // Refuses (its message, then zunfo::EAbort) a user without the PDV right or without an
    // open cash shift.
    explicit TfrmPDVNovo(QWidget* sender = nullptr);
    ~TfrmPDVNovo() override;

    static constexpr int IntervaloPisca = 500;  // ms, the paused-sale notice
    static constexpr int LarguraMinima = 830;
    static constexpr int AlturaMinima = 640;

    // ---- state ----
    bool bExigeSenhaCancelamentoItem = false;
    bool bPermiteDescontoItem = false;
    bool b_flag_busca_valida = false;
    bool b_flag_venda_cancelada = false;
    bool bAlteraValorUnitarioItem = false;
    bool bAlteraQuantidade = false;
    bool bSolicitaCliente = false;
    bool bUilizaPrecoPrazo = false;
    bool bExigeSenhaCancelamentoVenda = false;
    bool bUtilizaGaveta = false;
    bool bUtilizaBalanca = false;
    int designed_width = 0;
    int designed_height = 0;
    int iTimeOutBalanca = 0;
    double valor_ultima_devolucao = 0;
    bool possui_devolucao_pdv = false;
    int id_cliente_devolucao = 0;
    std::vector<componente_posicao> Posicoes;
    bool FCodigoBalanca = false;
    QString fTextoDigitado;
    bool fNaoAbrirTelaPesquisa = false;

    TVendaEntrada& Venda() { return m_venda; }
    const std::optional<TItemCarregado>& ItemCarregado() const { return m_item; }

    // The scale's weight (kg) for a product sold by weight; raises with the scale's message.
    std::function<double(int timeOutMs)> LePeso;
    // The return search in PDV mode; the program's by default.
    std::function<TRetornoDevolucaoPDV(QWidget* dono)> AbreDevolucao;

    void NovoRegistro();
    // The line's checks (quantity, unit price, stock), then the line.
    void InsereVendaItem(const TNovoItemVenda& aItem);
    bool ValidaInsercaoProduto(const QString& aTextoDigitado, double& aQtde, double& aTotal, bool& aGTINValido);
    void FinalizarItemLeitor();
    void AtualizaTotalVenda();
    void ValidaAcoesVenda();
    void CarregaParametrosConfig();
    void doCancelaItemGrade(int aItem, const QString& aProduto);
    void doAtualizarStatusVendaPausada();
    void doPiscaAviso();  // one tick of the notice's timer
    void doCarregaItens();
    // Every scaled control to the stored place times (width / designed width, height /
    // designed height), rounded half to even.
    void EscalaComponentes(int aLargura, int aAltura);

    // ---- actions ----
    QAction* acAberturaVenda;
    QAction* acPesquisarItem;
    QAction* acCancelaItem;
    QAction* acAbreBuscaCliente;
    QAction* acFecharVenda;
    QAction* acConsultarProduto;
    QAction* acCancelarVenda;
    QAction* acAbreDevolucao;
    QAction* acDescontoItem;
    QAction* acAbreGaveta;
    QAction* actGravarParcial;
    QAction* actCarregarVenda;
    QAction* acObservacaoItem;
    QAction* acInsereProdutoFracionado;
    QAction* acOpcionaisItem;
    QAction* acFecharTela;

    // ---- controls ----
    QLabel* imgLogo;
    QLabel* lblStatus;
    QLabel* lblVendaPausada;
    QLabel* lblNroVenda;
    QLabel* lblDescricaoProduto;
    QLabel* lblCodProduto;
    QLineEdit* edCodProduto;
    QLineEdit* edQuantidade;
    QLineEdit* edValor;
    QLabel* lblTotal;
    QFrame* pnlCpf;
    QLineEdit* edtCpf;
    QTableWidget* grdItens;
    QLabel* lblSemItens;
    std::vector<TRotuloComando*> Comandos;

Q_SIGNALS:
    void Fechada();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void montaTela();
    QAction* acao(const char* nome, const QString& caption, const QKeySequence& tecla, void (TfrmPDVNovo::*f)());
    void guardaLayout();
    void executa(const std::function<void()>& f);
    void focaCodigo(bool limpa = true);
    void mostraProduto();
    void fechaProduto();
    // The screen lets go of the sale row: lines, product and return credit with it.
    void fechaVenda();
    void entraCodigo();
    void carregaProduto();
    void insereCarregado(double aQtde);
    int usuarioConfirmado(bool exige);
    bool semItens();
    bool emEdicao() const { return m_venda.IsAberta(); }

    void doAberturaVenda();
    void doPesquisarItem();
    void doCancelaItem();
    void doAbreBuscaCliente();
    void doFecharVenda();
    void doConsultarProduto();
    void doCancelarVenda();
    void doAbreDevolucao();
    void doDescontoItem();
    void doAbreGaveta();
    void doGravarParcial();
    void doCarregarVenda();

    TVendaEntrada m_venda;
    TConfigEtiquetaBalanca m_etiqueta;
    std::optional<TItemCarregado> m_item;
    QTimer* m_pisca;
    bool m_fechando = false;
    bool m_abrindoPesquisa = false;  // letters typed meanwhile join fTextoDigitado
};

}  // namespace zunfo::vendas
