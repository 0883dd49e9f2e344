#pragma once
// The customer analysis of delivery: customers ranked by what they spent (without surcharges),
// those who have not ordered for some days, and one customer's orders, products, payment
// methods, weekdays and deliveries against pick-ups. It only reads.
#include "reports/uGraficosVendas.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zunfo::ui {
class TQueryTela;
}

namespace zunfo::reports {

struct TFiltroAnaliseCliente {
    QString origem;          // "TODAS" or one of Origens(); a sale without platform is "ZUNFO"
    int dias = -1;           // -1: every customer; else the latest order at least that many days old
    QString nome;            // matched literally, any case, anywhere in the name
    bool todosCanais = false;
    QDateTime agora;         // "now" of the days filter
    int empresa = 1;
};

class TAnaliseCliente {
public:
    // "TODAS", "ZUNFO", "TAVLIO", "DELIVERYMUCH", "IFOOD", "ANOTAAI", "WABIZ".
    static const QStringList& Origens();
    // The search text as the ILIKE pattern: "%" text "%", with "%", "_" and "\" matching themselves.
    static QString PadraoNome(const QString& texto);

    // One row per customer: id, nome, fone, endereco, qtde, total, ticket_medio, ultimo_pedido;
    // highest total first.
    static void AbreHistorico(ui::TQueryTela& q, const TFiltroAnaliseCliente& f);
    // The customer's orders (total, data, venda, integracao), latest first.
    static void AbrePedidos(ui::TQueryTela& q, const TFiltroAnaliseCliente& f, int cliente);
    // The active lines of one order (produto, ite_002, ite_003, ite_005) in line order.
    static void AbreItens(ui::TQueryTela& q, int venda, int empresa);
    // Per weekday: dia, qtdevenda, total (fees included), ticket_medio; most frequent first.
    static void AbreDiasSemana(ui::TQueryTela& q, const TFiltroAnaliseCliente& f, int cliente);
    // Pies: products (any channel, largest first), payment methods (any channel, smallest
    // first), deliveries against pick-ups (delivery sales only).
    static QList<TPontoGrafico> Produtos(const TFiltroAnaliseCliente& f, int cliente);
    static QList<TPontoGrafico> FormasPagamento(const TFiltroAnaliseCliente& f, int cliente);
    static QList<TPontoGrafico> EntregaRetirada(const TFiltroAnaliseCliente& f, int cliente);
};

}  // namespace zunfo::reports
