#pragma once
// "Produtos por Impressora": the printer code of many products at once.
#include "printing/uProdutoImpressora.h"
#include "ui/uFrmModelo.h"

class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace zunfo::printing {

class TfrmProdutoImpressora : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmProdutoImpressora(QWidget* parent = nullptr);

    QComboBox* cbCategoria;
    QPushButton* btnFiltrar;
    QTableView* grdProdutos;
    QStandardItemModel* cdsProdutos;
    QComboBox* cbAlterarTodos;
    QPushButton* btnAlterarTodos;
    QPushButton* btnGravar;
    QPushButton* btnFechar;

    void FormShow();
    void btnFiltrarClick();
    void btnAlterarTodosClick();
    void btnGravarClick();
    // The rows as the grid holds them now.
    QList<TProdutoImpressoraLinha> Linhas() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregaGrade();
    QList<TOpcaoLista> m_opcoesGrade;
    bool m_mostrado = false;
};

}  // namespace zunfo::printing
