/*
 * Runs the customer account and bank account functions against a test database and checks what
 * they leave in the tables. A test seeds rows with the cliente and venda helpers or plain SQL,
 * makes the calls, then reads columns back with numero, saldo and contagem, so a check sees stored
 * values and not just return values. The rows are the shared state, and calls inside a test build
 * on one another: an expected balance is the sum of the postings above it, so a posting added or
 * moved changes the numbers that follow.
 */
#include "PostagemFixture.h"

#include "core/uContaCliente.h"
#include "support/TestDatabase.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {

class ContaCliente : public PostagemTest {
protected:
    static double saldo(int cliente) {
        return numero(QStringLiteral("SELECT saldo_atual FROM clientes WHERE cli_001 = %1").arg(cliente));
    }
    // Posts to company 1 as user 7 on account 11, dated 2026-03-02 20:15. The row counts further
    // down search for exactly these constants, so change both together.
    static void lanca(int cliente, double valor, const char* tipo, const QVariant& venda, bool receber,
                      const QString& observacao = QString()) {
        doLancaMovimentoContaCliente(1, cliente, 7, valor, QString::fromLatin1(tipo), observacao,
                                     QDateTime(QDate(2026, 3, 2), QTime(20, 15)), venda, receber, 11, false);
    }
};

}  // namespace

TEST_F(ContaCliente, CreditLimitDecidesWhatFitsOnTheAccount) {
    struct Caso {
        const char* nome;
        double saldo, limite;
        bool ligado;
        double valor;
        bool cabe;
    };
    // An amount fits while balance plus limit covers it: -80 + 100 leaves 20, so 20 passes and
    // 20.01 does not. In doubles -80.1 + 100 is not exactly 19.9, and the amount must fit all the
    // same. With enforcement on, a limit of 0 means no credit, not unlimited credit: 0 + 0 refuses
    // even 0.01.
    const Caso casos[] = {
        {"reaches the limit exactly", -80, 100, true, 20, true},
        {"one cent past it", -80, 100, true, 20.01, false},
        {"cents that do not add up in binary", -80.1, 100, true, 19.9, true},
        {"enforcement off", -80, 100, false, 1e6, true},
        {"no limit, no debt", 0, 0, true, 0.01, false},
        {"a positive balance covers", 30, 0, true, 30, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse customer number 5, so the tables are emptied before the next insert.
        limpa();
        cliente(5, c.saldo, c.limite, c.ligado, 0, "JOÃO");
        // Starting at -1 shows that both outputs are written, also when the answer is false: a
        // caller needs them to build the refusal message.
        double s = -1, l = -1;
        EXPECT_EQ(IsLimiteCreditoDisponivel(s, l, 5, 1, c.valor), c.cabe);
        EXPECT_DOUBLE_EQ(s, c.saldo);
        EXPECT_DOUBLE_EQ(l, c.limite);
    }
    double s = -1, l = -1;
    EXPECT_FALSE(IsLimiteCreditoDisponivel(s, l, 6, 1, 1));  // no such customer
    // Customer 5 still has the 30 of the last case, which would cover 1, so the company number
    // alone causes this refusal.
    EXPECT_FALSE(IsLimiteCreditoDisponivel(s, l, 5, 2, 1));  // another company's
    // Amounts are printed the Brazilian way, with a dot for thousands, a comma for cents and the
    // minus sign ahead of the currency.
    EXPECT_EQ(doMensagemSaldoInsuficiente(QStringLiteral("JOÃO"), -1080, 1000),
              QStringLiteral("O cliente JOÃO não possui saldo suficiente!\r\nSaldo: -R$ 1.080,00\r\nLimite: R$ 1.000,00"));
}

TEST_F(ContaCliente, ASaleOnTheAccountLowersTheBalanceAndOpensItsReceivable) {
    cliente(5, -10);
    venda(3);
    // The sale total of 75.5 differs from the 60 posted below, so the receivable check can tell
    // valor_nota, taken from the sale, from valor, taken from the posting.
    TestDatabase::Exec("UPDATE venda SET ven_009 = 75.5, ven_029 = 42 WHERE ven_001 = 3");

    lanca(5, 60, "s", 3, true);  // the kind is upper-cased
    EXPECT_DOUBLE_EQ(saldo(5), -70);
    // All columns are matched in one filter: a wrong column gives 0 and a double posting gives 2,
    // so only an exact 1 passes.
    EXPECT_EQ(contagem("movimentocontacliente", "id_empresa = 1 AND id_cliente = 5 AND id_usuario = 7 AND valor = 60 "
                                                "AND tipo_movimento = 'S' AND id_venda = 3 AND NOT lancamento_manual "
                                                "AND data = '2026-03-02 20:15' AND sp_byteatostr(observacao) = ''"),
              1);
    EXPECT_EQ(contagem("creceber", "id_empresa = 1 AND id_cliente = 5 AND id_conta = 11 AND id_usuario = 7 AND "
                                   "id_venda = 3 AND nota = 42 AND descricao = 'Venda 42' AND valor_nota = 75.5 AND "
                                   "valor = 60 AND valor_pago = 0 AND id_situacao = 4 AND data IS NOT NULL AND "
                                   "data_vencimento IS NOT NULL"),
              1);

    // A payment without a sale: no receivable touched, no sale stored.
    lanca(5, 25, "E", 0, false, QStringLiteral("Pagamento de conta "));
    // -70 + 25 = -45: kind E raises the balance, while S lowers it.
    EXPECT_DOUBLE_EQ(saldo(5), -45);
    // Sale number 0 must be stored as NULL, and the trailing blank of the note has to survive.
    EXPECT_EQ(contagem("movimentocontacliente", "tipo_movimento = 'E' AND id_venda IS NULL AND "
                                                "sp_byteatostr(observacao) = 'Pagamento de conta '"),
              1);

    // Without a sale the receivable says just "Venda ".
    lanca(5, 5, "S", QVariant(), true);
    EXPECT_EQ(contagem("creceber", "id_venda IS NULL AND descricao = 'Venda ' AND nota IS NULL AND valor_nota IS NULL"),
              1);

    // A reversal of the sale cancels its open receivables, never the paid ones.
    TestDatabase::Exec("INSERT INTO creceber (id_empresa, id_venda, valor, id_situacao) VALUES (1, 3, 9, 7)");
    // With a sale number and the receivable flag set, kind E takes the cancelling path: the open
    // row goes from status 4 to 2, and user 7 is recorded as the one who cancelled.
    lanca(5, 60, "E", 3, true);
    EXPECT_EQ(contagem("creceber", "id_venda = 3 AND id_situacao = 2 AND id_usuario_cancelamento = 7 AND "
                                   "data_cancelamento IS NOT NULL"),
              1);
    EXPECT_EQ(contagem("creceber", "id_venda = 3 AND id_situacao = 7"), 1);
    // The posting of 5 without a sale counts too: -45 - 5 + 60 = 10.
    EXPECT_DOUBLE_EQ(saldo(5), 10);
}

TEST_F(ContaCliente, ABalanceUpdateThatFailsTakesItsMovementAlong) {
    cliente(5);
    // NOT VALID skips the check of existing rows, but PostgreSQL still applies the constraint to
    // later updates. Posting 60 on a balance of 0 would give -60, below the allowed range, so the
    // balance update fails.
    TestDatabase::Exec("ALTER TABLE clientes ADD CONSTRAINT ck_teste CHECK (saldo_atual > -50) NOT VALID");
    const QString erro = erroDe([] { lanca(5, 60, "S", 0, false); });
    // erroDe hands back the exception as text, so this drop is reached after the failure and the
    // constraint does not stay behind for other tests.
    TestDatabase::Exec("ALTER TABLE clientes DROP CONSTRAINT ck_teste");
    EXPECT_TRUE(erro.contains(QStringLiteral("ck_teste"))) << erro.toStdString();
    // Counts the whole table: the movement and the balance change must succeed or vanish together.
    EXPECT_EQ(contagem("movimentocontacliente"), 0);
    EXPECT_DOUBLE_EQ(saldo(5), 0);
}

TEST_F(ContaCliente, StoreCreditIsOfferedOnlyWhenThereIsSome) {
    cliente(1, 0, 0, false, 12.5);
    cliente(2, 0, 0, false, 0);
    cliente(3, 0, 0, false, -4);
    double credito = -1;
    EXPECT_TRUE(RetornaCreditoCliente(1, credito));
    EXPECT_DOUBLE_EQ(credito, 12.5);
    // Customer 4 does not exist and is treated like one without credit. On a false answer the
    // output keeps its -1, unlike the limit check above, which fills its outputs either way.
    for (int semCredito : {2, 3, 4}) {
        credito = -1;
        EXPECT_FALSE(RetornaCreditoCliente(semCredito, credito)) << semCredito;
        EXPECT_DOUBLE_EQ(credito, -1);
    }

    doGravarMovimentoCreditoCliente(1, 10, QStringLiteral("S"), QStringLiteral("VENDA: 4"), QVariant(), true);
    // Recording the movement and changing the credit are separate calls, and it takes both to book
    // a use of credit: 12.5 - 10 = 2.5.
    doAtualizarCreditoCliente(1, 10, QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(numero("SELECT credito FROM clientes WHERE cli_001 = 1"), 2.5);
    // User 7 is not among the arguments of the call, yet it has to be stored with the movement.
    EXPECT_EQ(contagem("movimentocontacliente", "lancamento_manual AND id_venda IS NULL AND id_usuario = 7 AND "
                                                "sp_byteatostr(observacao) = 'VENDA: 4'"),
              1);
    EXPECT_EQ(erroDe([] { doAtualizarCreditoCliente(1, 10, QStringLiteral("*")); }),
              QStringLiteral("[ERRO AO ATUALIZAR CRÉDITO CLIENTE: ]Sinal inválido: \"*\""));
}

TEST_F(ContaCliente, BankAccountMovementKeepsTheRunningBalance) {
    TestDatabase::Exec("INSERT INTO contacorrente (id_contacorrente, id_empresa, banco, saldo) VALUES (3, 1, 'X', 100)");
    const QDateTime quando(QDate(2026, 5, 1), QTime(9, 0));
    doLancaMovimentoContaCorrente(1, 3, 7, 40.25, QStringLiteral("s"), QStringLiteral("boleto"), quando, 12, 0);
    doLancaMovimentoContaCorrente(1, 3, 7, 10, QStringLiteral("E"), QStringLiteral("estorno"), quando, 12, QVariant());
    // 100 - 40.25 + 10 = 69.75; the lower-case kind counts as S. As with sales, a receivable
    // number of 0 is stored as NULL.
    EXPECT_DOUBLE_EQ(numero("SELECT saldo FROM contacorrente WHERE id_contacorrente = 3"), 69.75);
    EXPECT_EQ(contagem("movimentocontacorrente", "tipo_movimento = 'S' AND valor = 40.25 AND id_cpagar = 12 AND "
                                                 "id_creceber IS NULL AND id_usuario = 7 AND observacao = 'boleto' AND "
                                                 "data = '2026-05-01 09:00'"),
              1);
}

TEST_F(ContaCliente, CustomerLookups) {
    cliente(5);
    TestDatabase::Exec("UPDATE clientes SET bloqueio_delivery = 2, obs_bloqueio = 'não paga' WHERE cli_001 = 5");
    TestDatabase::Exec("INSERT INTO creceber (id_creceber, id_empresa, id_cliente, valor, id_situacao) VALUES "
                       "(1, 1, 5, 100, 4), (2, 1, 5, 40, 4), (3, 1, 5, 70, 7), (4, 1, 5, 30, 2)");
    TestDatabase::Exec("INSERT INTO creceber_parcela (id_creceber, parcela, valor) VALUES (1, 1, 25), (1, 2, 5), (3, 1, 70)");
    // Receivable 1 has 100 less parcels of 25 and 5, leaving 70, and receivable 2 adds its full
    // 40, giving 110. Rows with status 7 or 2 do not count as debt.
    EXPECT_DOUBLE_EQ(Tdm::doSaldoDevedorCliente(5), 110);
    EXPECT_DOUBLE_EQ(Tdm::doSaldoDevedorCliente(6), 0);
    // Debt is a negative balance in this table, so the amount is negated before it is passed.
    Tdm::doAjustarSaldoDevedorCliente(5, -Tdm::doSaldoDevedorCliente(5));
    EXPECT_DOUBLE_EQ(numero("SELECT saldo_atual FROM clientes WHERE cli_001 = 5"), -110);

    EXPECT_EQ(Tdm::doVerificaBloqueioCliente(5), TBloqueioDelivery::tbdEntrega);
    EXPECT_EQ(Tdm::doVerificaBloqueioCliente(6), TBloqueioDelivery::tbdNenhum);
    EXPECT_EQ(Tdm::doMotivoBloqueio(5), QStringLiteral("não paga"));

    for (int i = 1; i <= 6; ++i) venda(i, i == 6 ? 2 : 1, 5, i == 5 ? "B" : "D");
    TestDatabase::Exec("UPDATE venda SET integracao = CASE ven_001 WHEN 1 THEN NULL WHEN 2 THEN '' ELSE 'IFOOD' END");
    // Sales 1 and 2, with a null and an empty integracao, make up this count. Sales 3 and 4 make
    // up the next one: 5 is of kind B and 6 belongs to company 2, so neither is counted.
    EXPECT_EQ(Tdm::doCapturaQtdePedidosClienteDelivery(5, QStringLiteral("ZUNFO")), 2);
    EXPECT_EQ(Tdm::doCapturaQtdePedidosClienteDelivery(5, QStringLiteral("IFOOD")), 2);
    EXPECT_EQ(Tdm::doCapturaQtdePedidosClienteDelivery(5, QStringLiteral("ANOTAAI")), 0);
}
