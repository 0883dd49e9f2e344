#pragma once
// TfrmProdutoEdicaoImagem ("Produtos :: Ajuste Rápido de Imagens"): the active products by
// description and category, each one's picture, pasting a new one (stored at once), copying
// and erasing it, the quality read when opening and stored when closing.
#include "ui/uFrmModelo.h"

#include <QDateTime>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zunfo::registry {

class TGradeSimples;
class TQuadroImagemProduto;

struct TProdutoImagem {
    int Id = 0;
    QString Codigo;
    QString Descricao;
    QString Categoria;
};

class TfrmProdutoEdicaoImagem : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmProdutoEdicaoImagem(QWidget* sender = nullptr);

    QLineEdit* edDescricao;
    QComboBox* cbCategoria;
    QPushButton* btPesquisar;
    TGradeSimples* grProdutos;
    TQuadroImagemProduto* gbImagem;
    QPushButton* btApagarImagem;
    QPushButton* btFechar;

    std::function<QDateTime()> Agora;

    // The company's active products whose description contains the text, of one category
    // (0: all), by description and category.
    static QList<TProdutoImagem> Produtos(const QString& descricao, int categoria, int empresa);

    void Pesquisar();
    void MostraProduto();
    void ColarImagem();
    void ApagarImagem();
    int ProdutoAtual() const;
    const QList<TProdutoImagem>& Lista() const { return m_produtos; }

protected:
    void done(int resultado) override;

private:
    QList<TProdutoImagem> m_produtos;
};

}  // namespace zunfo::registry
