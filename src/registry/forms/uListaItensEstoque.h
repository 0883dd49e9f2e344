#pragma once
// The pick list the stock screens show under their search box: the products with stock
// control and the ingredients of the company, filtered by a part of the description.
#include "registry/uLancamentoCompras.h"

#include <QTableWidget>

#include <optional>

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

}  // namespace zunfo::registry
