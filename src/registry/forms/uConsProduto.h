#pragma once
// "Consulta de produtos": the catalogue's search with its options, inactive and below-minimum
// rows painted, and the catalogue-wide tools.
#include "registry/forms/uConsCadastro.h"
#include "registry/uConsultaProduto.h"

#include <functional>

class QCheckBox;
class QMenu;
class QAction;

namespace zunfo::registry {

class TfrmConsProduto : public TfrmConsCadastro {
    Q_OBJECT
public:
    explicit TfrmConsProduto(QWidget* sender);
    static ui::TConsultaTabelaUnica Argumentos();

    QCheckBox* chkParcial;
    QCheckBox* chkInativos;
    QCheckBox* chkPendencias;
    QCheckBox* chkAbaixoMinimo;
    QPushButton* btDuplicar;
    QPushButton* btAtualizarFichas;
    QPushButton* btAtualizarImposto;
    QPushButton* btImportar;
    QMenu* pmImportar;
    QAction* miBaixarPlanilha;
    QAction* miImportarProdutos;
    QPushButton* btMaisOpcoes;
    QMenu* pmMaisOpcoes;
    QAction* miProdutoImpressora;
    QAction* miTickets;
    QAction* miEdicaoLote;
    QAction* miAjustarCustoHistorico;
    QAction* miEtiquetas;
    QAction* miVerificarNcm;
    QAction* miEdicaoImagem;
    QLabel* lbInativo;
    QLabel* lbAbaixoMinimo;

    TFiltroProduto Filtro() const;
    void Pesquisar() override;
    void Duplicar();
    void AtualizarFichas();
    void AjustarCustoHistorico();
    void AtualizarImposto();
    // "2 - Importar Produtos do Excel": the questions, the file, then the import.
    void Importar();
    void doImportarProdutos(const QString& arquivo);
    // Opens a tool by its screen name, then searches again when asked.
    void AbreFerramenta(const QString& classe, const QVariantList& valores, bool pesquisaDepois);
    int IdSelecionado();

    // Opens the screens of the tools; tests replace it.
    std::function<void(const QString& classe, const QVariantList& valores)> AbreTelaFerramenta;

    static QColor FundoAbaixoMinimo();
};

}  // namespace zunfo::registry
