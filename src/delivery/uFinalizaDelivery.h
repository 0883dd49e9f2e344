#pragma once
// Finalizing delivery orders that are out or ready: the chosen order (courier, departure,
// note) settled through the payment screen in closing mode, and the bulk finalization of the
// logged company's open orders without fiscal document through the settlement service, each
// order in a transaction of its own that locks its row first.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace zunfo::delivery {

// The order of the screen (qrVenda).
struct TPedidoFinaliza {
    bool carregado = false;
    int id_venda = 0;
    int id_cliente = 0;
    QDateTime data_cadastro;
    double desconto = 0, acrescimo = 0, total_venda = 0;
    int sit_001 = 0;
    QString status_desc;
    QString observacao;
    int id_entregador = 0;  // 0: none
    QDateTime data_saida;
    QString nome_entregador;
    QDateTime data_entrega;
    bool b_taxa_entrega = false;
};

// What the bulk finalization did.
struct TResultadoLote {
    int finalizados = 0;
    QString naoFinalizados;  // "Pedido: <key> - <customer>\r\n" per on-credit order skipped
    QString semCredito;      // the same per order paid with store credit the customer no longer has
};

class TFinalizaDelivery {
public:
    TFinalizaDelivery() = delete;

    static TPedidoFinaliza Carrega(int aIdVenda);
    // The order's note, courier and times (the screen's post).
    static void Grava(const TPedidoFinaliza& aPedido);
    // Step 1 of the single finalization: false (after the refusal) for a delivery without courier.
    static bool VerificaEntregador(const TPedidoFinaliza& aPedido);

    // doFinalizarPedidosEmAberto without its questions: aTodos takes states 6 and 8, else 6
    // only; aEntregador is given to orders without one. aProgresso(n, total) before each order.
    // An error stops the loop and is raised; the orders finalized before it stay finalized.
    // An order paid with store credit has it taken as when finalized alone, or is left open
    // and listed when the customer no longer has that much.
    static TResultadoLote doFinalizarPedidos(bool aTodos, int aEntregador,
                                             const std::function<void(int, int)>& aProgresso = {});
    // The title and text of the list of orders left open (empty text: none).
    static QString TituloNaoFinalizados(const TResultadoLote& aResultado);
    static QString TextoNaoFinalizados(const TResultadoLote& aResultado);
};

}  // namespace zunfo::delivery
