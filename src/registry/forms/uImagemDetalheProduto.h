#pragma once
// The product editor's picture group on "Outras Informações": "Selecionar Imagem .jpg" and
// "Apagar Imagem" (enabled while editing), the picture frame with its menu, paste and copy.
// The picture goes into the editor's record (mat_010, imagem_online) and so reaches the
// database only with the product's save.
#include <QObject>

#include <functional>

class QPushButton;

namespace zunfo::registry {

class TfrmDetalheProduto;
class TQuadroImagemProduto;

class TImagemDetalheProduto : public QObject {
    Q_OBJECT
public:
    explicit TImagemDetalheProduto(TfrmDetalheProduto& editor);

    TQuadroImagemProduto* gbImagem;
    QPushButton* btnSelecionarImagem;
    QPushButton* btnExcluirImagem;

    // The file dialog "Selecione a Imagem do Produto" (empty when cancelled); tests replace it.
    std::function<QString()> EscolheArquivo;
    // Now, which names a pasted picture's work file.
    std::function<QDateTime()> Agora;

    void btnSelecionarImagemClick();
    void btnExcluirImagemClick();
    void ColarImagem();
    // The record's picture (on opening, saving or cancelling).
    void Mostra();
    void AtualizaEstado();

private:
    bool editando() const;
    void erro(const QString& falha);
    TfrmDetalheProduto& m_editor;
};

}  // namespace zunfo::registry
