#pragma once
// The pick list the stock screens show under their search box: the products with stock
// control and the ingredients of the company, filtered by a part of the description.
#include "registry/uLancamentoCompras.h"

#include <QTableWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace zunfo::registry {

class TListaItensEstoque : public QTableWidget {
    Q_OBJECT
public:
    explicit TListaItensEstoque(QWidget* parent = nullptr);
    // Reads the items again and applies the current filter.
    void Carrega();
    // Descriptions containing the text (any letter case); shown only with rows, hidden for an
    // empty text.
    void Filtra(const QString& texto);
    // The entry under the cursor while the list is shown.
    std::optional<TItemCompra> Atual() const;

private:
    QList<TItemCompra> m_itens;
    QList<int> m_filtrados;
    QString m_texto;
};

// The drop-down of "Cadastrar Produto ou Ingrediente": the product or the ingredient editor for
// a new item, then depois() so the screen reads its pick list again.
void MenuCadastrarItem(QPushButton* botao, QWidget* dono, const std::function<void()>& depois);

}  // namespace zunfo::registry
