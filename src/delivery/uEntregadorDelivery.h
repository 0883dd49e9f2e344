#pragma once
// Handing delivery orders to a courier: the courier lists, one order dispatched or given
// another courier, the batch by typed or scanned order numbers and by ticked rows, and the
// delivery receipt. Each update names the states the order may be in and the logged company.
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zunfo::delivery {

struct TEntregador {
    int id_usuario = 0;
    QString nome;
};

// One row of the batch grid.
struct TPedidoLote {
    int id_venda = 0;
    QString nome_cliente;
    QString endereco;
    QDateTime data_hora;
    int sit_001 = 0;
    QString integracao;  // "ZUNFO" for an own order
    double valor = 0;
    bool selecionado = false;
};

class TEntregadorDelivery {
public:
    TEntregadorDelivery() = delete;

    // Active users with the courier function whose name holds the text (blank: all), by name.
    static QList<TEntregador> doEntregadores(const QString& aFiltro, QSqlDatabase db = QSqlDatabase());
    // The batch combo: "CLIQUE AQUI E SELECIONE O MOTOBOY" (id 0), then "id - name" by id.
    static QList<TEntregador> doEntregadoresLote(QSqlDatabase db = QSqlDatabase());

    // The order leaves with the courier (state 6, now, "PRONTO", its lines marked for the
    // monitor). False when it was not in process or in transit any more.
    static bool doDespacha(int aIdVenda, int aIdEntregador, int aEmpresa);
    // Only the courier of an order in transit; false when it is not in transit any more.
    static bool doTrocaEntregador(int aIdVenda, int aIdEntregador, int aEmpresa);

    // The company's delivery orders in process with a fee, by order.
    static QList<TPedidoLote> doPedidosLote(int aEmpresa, QSqlDatabase db = QSqlDatabase());
    // A typed or scanned line as an order number: a line over 10 characters loses its last
    // (the bar code's check character). Raises EConvertError with the line for anything else.
    static int doNumeroLinha(const QString& aLinha);
    // Each non-blank line in turn; the count of orders that left. A line that is no number
    // raises after the earlier ones were dispatched.
    static int doLiberaLinhas(const QStringList& aLinhas, int aIdEntregador, int aEmpresa);
    static int doLiberaPedidos(const QList<int>& aPedidos, int aIdEntregador, int aEmpresa);
    // "Foram liberados 03 Pedidos para o Motoboy <courier> !" or the nothing-left text.
    static QString TextoResultadoLote(int aQuantidade, const QString& aEntregador);

    // The delivery receipt with the courier: through the print queue in ESC/POS mode on the
    // cashier's printer, else the closing form's report. Failures are shown.
    static void doImprimeRecibo(int aIdVenda);
};

}  // namespace zunfo::delivery
