#pragma once
// The delivery tests: the posting fixture (sales, lines, products, the shared cancellation's
// tables) plus customers, couriers, payment methods and payment intents, with company 1 and
// user 7 logged with the delivery rights and an open cash shift, and a justification dialog
// that answers what `justificativa` holds (empty: the operator gives up).
#include "core/PostagemFixture.h"
#include "core/uSessao.h"

#include <QDateTime>
#include <QString>

namespace zunfo::test {

class DeliveryTest : public PostagemTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A delivery order ("D") of the customer: b_taxa_entrega for a delivery, the platform
    // (empty for an own order), the minutes since it was taken.
    static void pedido(int id, int situacao, int cliente, bool entrega = true, const QString& integracao = QString(),
                       int minutos = 5, int empresa = 1, double total = 42);
    static void clienteDelivery(int id, const QString& nome, const QString& fone, int bloqueio = 0, int situacao = 4,
                                int empresa = 1);
    static void entregador(int id, const QString& nome, bool ativo = true);
    static void formaPagamento(int id, const QString& nome, const QString& ifood = QString(), bool padrao = false);
    static void pagamento(int venda, int forma, double valor, const QString& descricaoIntegracao = QString());
    static QString campo(int venda, const char* colunas, int empresa = 1);

    QString justificativa = QStringLiteral("CLIENTE DESISTIU");
};

}  // namespace zunfo::test
