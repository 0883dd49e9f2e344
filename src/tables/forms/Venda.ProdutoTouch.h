#pragma once
// TfrmProdutoTouch ("ADICIONAR PRODUTO NO PEDIDO"): one product taken by touch for the board.
// Category, product and add-on tiles with their pages, the quantity with "REMOVER" and
// "ADICIONAR", a note, the scale button and an on-screen keyboard whose keys post key strokes
// to the focused field. It writes nothing: after "Gravar Item" (OK) the board reads the
// selected product, its size, the quantity, the note, fIdGarcom and the chosen add-ons.
#include "tables/uProdutoTouchDados.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGridLayout;

namespace zunfo::mesas {

class TGradeTiles;

class TfrmProdutoTouch : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProdutoTouch(QWidget* owner = nullptr);

    static constexpr int kCategoriasPagina = 7;
    static constexpr int kColunasProdutos = 6;
    static constexpr int kLinhasProdutos = 3;
    static constexpr int kOpcionaisPagina = 7;

    int fMesaComanda = 0;
    QString fTipoVenda = QStringLiteral("M");
    int fIdGarcom = 0;
    bool fUtilizaBalanca = false;
    int fTimeOutBalanca = 0;

    QLabel* lblCategorias;
    QLabel* lblProdutos;
    QLabel* lblOpcionais;
    QList<QPushButton*> btnCategorias;  // btnCategoria0..
    QList<QPushButton*> btnProdutos;    // btnProduto0..
    QList<QPushButton*> btnOpcionais;   // btnOpcional0..
    QPushButton* btnCategoriaAnterior;
    QPushButton* btnCategoriaProxima;
    QPushButton* btnProdutoAnterior;
    QPushButton* btnProdutoProximo;
    QPushButton* btnOpcionalAnterior;
    QPushButton* btnOpcionalProximo;
    QLineEdit* edtQtde;
    QPushButton* btnRemover;
    QPushButton* btnAdicionar;
    QPlainTextEdit* mmoObservacao;
    QLineEdit* edtMesaComanda;
    QWidget* pnTeclado;
    QPushButton* btnPesoBalanca;
    QPushButton* btnGravarItem;
    QPushButton* btnFecharTela;

    const std::vector<TCategoriaTouch>& Categorias() const { return m_categorias; }
    const std::vector<TProdutoTouch>& Produtos() const { return m_produtos; }
    const std::vector<TOpcionalTouchLista>& Opcionais() const { return m_opcionais; }
    // The product marked selected, nullptr when none.
    const TProdutoTouch* ProdutoSelecionado() const;
    // The add-ons marked selected.
    std::vector<TOpcionalTouchLista> OpcionaisSelecionados() const;
    double Quantidade() const;
    QString Observacao() const;

    // Taps by position in the lists.
    void CategoriaClick(int indice);
    void ProdutoClick(int indice);
    void OpcionalClick(int indice);
    void btnAdicionarClick();
    void btnRemoverClick();
    void btnPesoBalancaClick();
    void btnGravarItemClick();
    // A key of the on-screen keyboard by its caption.
    void Tecla(const QString& caption);
    // The key with that caption, nullptr when none.
    QPushButton* BotaoTecla(const QString& caption) const;

    // The attendant picker without password or permission; the chosen waiter or 0. Tests
    // replace it.
    std::function<int(QWidget*)> EscolheAtendente;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void criaTela();
    QWidget* criaTeclado();
    void pintaCategorias();
    void pintaProdutos();
    void pintaOpcionais();
    std::vector<TCategoriaTouch> m_categorias;
    std::vector<TProdutoTouch> m_produtos;
    std::vector<TOpcionalTouchLista> m_opcionais;
    QHash<QString, QPushButton*> m_teclas;
    TGradeTiles* m_gradeCategorias = nullptr;
    TGradeTiles* m_gradeProdutos = nullptr;
    TGradeTiles* m_gradeOpcionais = nullptr;
    int m_categoriaAtual = -1;
};

}  // namespace zunfo::mesas
