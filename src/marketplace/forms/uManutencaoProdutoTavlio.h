#pragma once
// "Manutenção de registros na plataforma Tavlio": what the online menu shows before the
// catalogue upload publishes it. Eight pages (products, optionals, payment methods, step
// options, categories, promotions, neighbourhoods, the store settings kept on the platform),
// their editable columns stored row by row, the category order, the product pictures. Opened
// from the upload screen, to which it hands its uploads back.
#include "marketplace/tavlio/Integracao.Tavlio.Manutencao.h"
#include "ui/uFrmModelo.h"

#include <QList>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace zunfo::registry {
class TQuadroImagemProduto;
}

namespace zunfo::integracao {

class TfrmSyncronizacaoRegistros;

class TfrmManutencaoProdutoTavlio : public ui::TfrmModelo {
    Q_OBJECT
public:
    using TPagina = Integracao::Tavlio::TPaginaTavlio;
    using TLinha = Integracao::Tavlio::TLinhaManutencao;

    // aEnvio: the upload screen it was opened from (its list and "Enviar Dados Tavlio").
    explicit TfrmManutencaoProdutoTavlio(TfrmSyncronizacaoRegistros* aEnvio, QWidget* parent = nullptr);
    ~TfrmManutencaoProdutoTavlio() override;

    QTabWidget* pcPrincipal;
    QLineEdit* edtPesquisa;
    QPushButton* btnPesquisar;
    QCheckBox* chkExibirInativos;
    QComboBox* cbCategoria;
    QCheckBox* chkMarcarTodos;
    std::array<QTableWidget*, 7> grdPaginas{};  // by page number; the settings page has none
    registry::TQuadroImagemProduto* gbImagem;
    QPushButton* btnSelecionarImagem;
    QPushButton* btnApagarImagem;
    QPushButton* btnMoverCima;
    QPushButton* btnMoverBaixo;
    // The store settings page.
    QPushButton* tsTemValorMinimo;  // Sim / Não
    QLineEdit* edtValorMinimo;
    QPushButton* tsFazEntrega;
    QLineEdit* edtTempoEntrega;
    QPushButton* tsFazRetirada;
    QLineEdit* edtTempoRetirada;
    QList<QLineEdit*> edtSabores;  // PEQUENO, MÉDIO, GRANDE, GIGANTE, EXTRA GRANDE
    QComboBox* cbCobrancaFracionada;
    // The bar.
    QPushButton* btnFechar;
    QPushButton* btnSalvarFechar;
    QPushButton* btnSalvar;
    QPushButton* btnEnviar;
    QPushButton* btnEnviarCategoria;

    // The file dialog "Selecione a Imagem do Produto" (empty when cancelled); tests replace it.
    std::function<QString()> EscolheArquivo;

    TPagina PaginaAtual() const;
    void MostraPagina(TPagina aPagina);
    const QList<TLinha>& Linhas(TPagina aPagina) const { return m_linhas[idx(aPagina)]; }
    // The record of the page's current grid row; -1 on a group row or without one.
    int RegistroAtual(TPagina aPagina) const;
    void SelecionaRegistro(TPagina aPagina, int aRegistro);
    // The grid row a record is shown on.
    int LinhaGrade(TPagina aPagina, int aRegistro) const;
    bool IsSomenteLeitura() const { return m_somenteLeitura; }

    void doConsultaProdutos();
    void doConsultaOpcionais();
    void doConsultaFormasPagamento();
    void doConsultaEtapas();
    void doConsultaCategorias();
    void doConsultaPromocao();
    void doConsultaBairros();
    void doCarregaCategorias();
    void doDesmarcarProdutos();
    void doDesmarcarOpcionais();
    void doDesmarcarFormasPagamento();
    void doDesmarcarOpcoesEtapas();
    void doDesmarcarCategorias();
    void doDesmarcarPromocoes();
    void doDesmarcarBairros();
    void doCarregaConfiguracoes();
    void doEnviaConfiguracoes();

    Integracao::Tavlio::TConfiguracoesTavlio Configuracoes() const;
    void MostraConfiguracoes(const Integracao::Tavlio::TConfiguracoesTavlio& aCfg);

    void btnPesquisarClick();
    void btnSalvarClick();
    void btnSalvarFecharClick();
    void btnEnviarClick();
    void btnEnviarCategoriaClick();
    void btnMoverCimaClick();
    void btnMoverBaixoClick();
    void btnSelecionarImagemClick();
    void btnApagarImagemClick();
    void chkMarcarTodosClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    static int idx(TPagina p) { return static_cast<int>(p); }
    void consulta(TPagina p);
    void preenche(TPagina p);
    void pinta(TPagina p, int registro);
    void celulaAlterada(TPagina p, QTableWidgetItem* item);
    void desmarca(TPagina p);
    void gravaPendentes(TPagina p);
    void gravaLinha(TPagina p, int registro);
    void paginaMudou();
    void atualizaBotoesCategoria();
    void produtoMudou();
    void moveCategoria(bool aParaCima);
    int produtoAtual() const;
    void atualizaConfiguracoes();
    // Only aItem checked on the upload screen, this screen saved, then its "Enviar Dados Tavlio";
    // aCategoria (not 0) restricts that upload's products.
    void enviaPelaSincronizacao(const QString& aItem, int aCategoria);

    TfrmSyncronizacaoRegistros* m_envio;
    std::array<QList<TLinha>, 7> m_linhas;
    std::array<QList<int>, 7> m_registroDaLinha;  // grid row -> record, -1 for a group row
    bool m_somenteLeitura = false;
    bool m_preenchendo = false;
};

}  // namespace zunfo::integracao
