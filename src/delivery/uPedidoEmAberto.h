#pragma once
// What the open tables, tabs and delivery orders (states 6 and 8) still hold: per stocked
// product the quantity ordered (package components included), the stock now and the stock
// once every open order is taken out; and per order and product, with its value.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace zunfo::delivery {

struct TProdutoEmAberto {
    QString codigo, descricao;
    double quantidade = 0, estoque_atual = 0, estoque_virtual = 0;
};

struct TPedidoEmAbertoLinha {
    int ven_001 = 0;
    QString venda;          // "MESA 5", "COMANDA 12", "DELIVERY 3"
    QString identificacao;  // the customer, else the order's note, else "NÃO IDENTIFICADO"
    QString codigo, descricao;
    int item_fracionado = 0;
    double quantidade = 0, total = 0;
};

class TPedidosEmAberto {
public:
    TPedidosEmAberto() = delete;
    // The channel filter's entries and their letters ("" for all).
    static QStringList Tipos();            // "Todos", "Mesa", "Delivery", "Comanda"
    static QString CanalDoTipo(int aIndice);  // "", "M", "D", "C"
    static std::vector<TProdutoEmAberto> doProdutos(const QString& aCanal, QSqlDatabase db = MainDatabase());
    static std::vector<TPedidoEmAbertoLinha> doPedidos(const QString& aCanal, QSqlDatabase db = MainDatabase());
    static double Total(const std::vector<TPedidoEmAbertoLinha>& aLinhas);
};

}  // namespace zunfo::delivery
