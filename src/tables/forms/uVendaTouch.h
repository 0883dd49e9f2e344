#pragma once
// TfrmVendaTouch: the waiters' touch board of tables and tabs. A grid of tiles (seven by six a
// page), the number pad, the selected sale's lines with the current line and the totals, and
// large action buttons. It runs its own steps on the desktop board's rows and dialogs, and has
// no timer: the grid changes only after the user's own actions. Data and rules: TVendaTouch.
#include "tables/uVendaTouch.h"

#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <functional>

class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace zunfo::mesas {

class TTileTouch;
class TfrmVendaTouchAbertura;

class TfrmVendaTouch : public QDialog {
    Q_OBJECT
public:
    // Refused (the message and the silent abort) without the touch right and one of the table
    // and tab rights, or without an open cash shift.
    explicit TfrmVendaTouch(QWidget* owner);
    ~TfrmVendaTouch() override;

    static constexpr int kColunas = 7;
    static constexpr int kLinhas = 6;

    // ---- switches (CONF/CONFIGURACAO.XML, read at creation) ----
    bool bExigeSenhaTranferenciaMesa = false;
    bool bExigeSenhaReaberturaMesa = false;
    bool bExigeSenhaReaberturaComanda = false;
    bool bExigeGarconLancarItemMesa = false;
    bool bExigeGarconLancarItemComanda = false;
    bool bExigeSenhaCancelamentoItemMesa = false;
    bool bExigeSenhaCancelamentoItemComanda = false;
    bool bExigePreFechamentoMesa = false;
    bool bExigePreFechamentoComanda = false;
    bool bAgruparItensIguaisMesa = false;
    bool bAgruparItensIguaisComanda = false;

    // ---- screen state ----
    int vendaSelecionada = 0;
    int iNroComandaInicio = 0;
    int iNroComandaFim = 0;
    int nroMesaSelecionada = 0;
    QString tipoVendaSelecionada = QStringLiteral("M");
    TAcoesTouch Acoes;

    // ---- widgets ----
    QWidget* pnConteudo;
    QPushButton* btnExibirMesas;
    QPushButton* btnExibirComandas;
    QLabel* lblTipo;  // "MESA" / "COMANDA"
    QLineEdit* edtNumero;
    QHash<QString, QPushButton*> Teclas;  // "0".."9", "Del", "Limpar", "OK"
    QPushButton* btnPaginaAnterior;
    QPushButton* btnPaginaProxima;
    QTableWidget* grdItens;
    QLabel* lblSemItens;  // "Nenhum item na venda"
    QLabel* lblItem;
    QLabel* lblCodigo;
    QLabel* lblProduto;
    QLabel* lblQuantidade;
    QLabel* lblValorUnitario;
    QLabel* lblValorTotalItem;
    QLabel* lblObservacao;
    QLabel* lblTotalVenda;
    QLabel* lblNroItens;
    QLabel* lblNroCancelados;
    QPushButton* btnInserirProduto;
    QPushButton* btnCancelarProduto;
    QPushButton* btnPagamentoParcial;
    QPushButton* btnCancelarVenda;
    QPushButton* btnTransferir;
    QPushButton* btnImprimir;
    QPushButton* btnPreFechamento;
    QPushButton* btnFecharVenda;
    QPushButton* btnSair;
    // Every action by name: acAbertura, acInserirProduto, acCancelaItem, acPagamentoAntecipado,
    // acCancelaVenda, acTransferencia, acCozinha, acPreFechamento, acFechar, acReabrir,
    // acRenomear, acLiberar.
    QHash<QString, QAction*> Acao;

    // ---- the board ----
    const QList<TLinhaTouch>& Linhas() const { return m_linhas; }
    const QList<int>& Visiveis() const { return m_visiveis; }
    int LinhaAtual() const { return m_atual; }
    const TLinhaTouch* Atual() const;
    // The tiles of the page shown, and which page.
    QList<TTileTouch*> Tiles() const { return m_tiles; }
    int Pagina() const { return m_pagina; }
    bool IsItensAbertos() const { return m_itensAbertos; }
    const QList<TItemMesa>& Itens() const { return m_itens; }
    // The background picture beside the program, and whether it loaded.
    static QString CaminhoFundo();
    bool PossuiFundo() const { return !m_fundo.isNull(); }

    // "M" tables, "C" tabs; a kind the user has no right to is ignored.
    void ExibeTipo(const QString& tipo);
    // Makes the visible tile current (the scroll): its lines and the enabled actions.
    void Rola(int indice);
    // The board read again, back on the same tile.
    void AtualizaQuadro();
    void AtualizaTotalMesa(int venda);
    void ValidaAcoes();
    // The pad: a digit, "Del", "Limpar" or "OK".
    void Tecla(const QString& tecla);
    void btnOKClick();
    // A tap and a double tap on a visible tile.
    void AtivaTile(int indice);
    void LiberaTile(int indice);
    // The tile pop-up for the visible tile (built, not shown).
    QMenu* MenuTile(int indice);

    // ---- actions ----
    // A table opens on the current tile; a tab with its number.
    void acAberturaExecute(int comanda = 0);
    void acInserirProdutoExecute();
    void acCancelaItemExecute();
    void acCancelaVendaExecute();
    void acCozinhaExecute();
    void acPreFechamentoExecute();
    void acFecharExecute();
    void acReabrirExecute();
    void acPagamentoAntecipadoExecute();
    void acTransferenciaExecute();
    void acRenomearExecute();
    void acLiberarExecute();

    // ---- where the screen shows its dialogs (tests replace them) ----
    // The attendant picker, shown modally.
    std::function<void(TfrmVendaTouchAbertura&)> ExibeAtendentes;
    // Every other dialog it opens (item actions, kitchen reprint, people and couverts, advance
    // payment, transfer, rename), shown modally.
    std::function<void(QDialog&)> ExibeDialogo;
    // The kitchen print of the sale's pending lines.
    std::function<void(int venda)> ImprimePedido;
    // In place of the touch item insertion (tests): for the sale with the waiter; true when
    // lines were written. Empty: TfrmVendaTouchInsercao, writing its batch when confirmed.
    static inline std::function<bool(QWidget* dono, int venda, int garcom)> InsereProdutos;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void criaTela();
    void criaAcoes();
    void leConfiguracoes();
    void carregaQuadro();
    void pintaTiles();
    void mostraItens();
    void mostraLinha(int linha);
    void fechaItens();
    void ajustaCaptions();
    void centraConteudo();
    void focaNumero();
    void selecionaNumero();
    bool exigeGarcom(const QString& tipo) const;
    bool agrupaItens(const QString& tipo) const;
    bool exigeCancelamento(const QString& tipo) const;
    // The attendant chosen (0: cancelled).
    int escolheAtendente(bool exigeSenha, const QString& campo);
    void exibe(QDialog& d);
    bool pessoasConfirmadas(const TLinhaTouch& linha);
    void insereProdutos(int venda, int garcom, const QString& tipo);
    void cancelaComLinhas(int venda, const QString& tipo);

    QList<TLinhaTouch> m_linhas;
    QList<int> m_visiveis;
    int m_atual = -1;
    int m_pagina = 0;
    bool m_itensAbertos = false;
    QList<TItemMesa> m_itens;
    QList<TTileTouch*> m_tiles;
    QGridLayout* m_grade = nullptr;
    QPixmap m_fundo;
};

// One tile: the picture of its kind and state with the number and name below.
class TTileTouch : public QWidget {
    Q_OBJECT
public:
    TTileTouch(QWidget* parent, int indice);
    void Define(int indice, const TLinhaTouch& linha, bool selecionado);
    int Indice() const { return m_indice; }
    const TLinhaTouch& Linha() const { return m_linha; }
    bool Selecionado() const { return m_selecionado; }
    TFiguraTile Figura() const;
    // The picture's inset on every side: 6 pixels for the selected tile, else 1.
    int Recuo() const { return m_selecionado ? 6 : 1; }
    int TamanhoRotulo() const { return TVendaTouch::TamanhoRotulo(m_linha); }
    QString Rotulo() const { return m_linha.nro_nome_mesa; }
    // The picture alone, as drawn.
    static QPixmap Desenho(TFiguraTile figura, const QSize& tamanho);
    static QColor Cor(TFiguraTile figura);

Q_SIGNALS:
    void Clicado(int indice);
    void DuploClique(int indice);
    void Menu(int indice, const QPoint& onde);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

private:
    int m_indice;
    TLinhaTouch m_linha;
    bool m_selecionado = false;
};

}  // namespace zunfo::mesas
