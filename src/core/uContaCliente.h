#pragma once
// The customer's money: the on-credit account (movimentocontacliente, the signed balance
// clientes.saldo_atual, the receivable a sale on the account creates), the bank and cash
// accounts (movimentocontacorrente with contacorrente.saldo), store credit (clientes.credito)
// and the checks around them. Each posting writes its rows in one transaction (the caller's
// TTransacao, or one of its own); database errors are raised unchanged unless said otherwise.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace zunfo {

// Delivery block of a customer (clientes.bloqueio_delivery).
enum class TBloqueioDelivery { tbdNenhum = 0, tbdRetirada = 1, tbdEntrega = 2, tbdTodos = 3 };

// One account movement of kind aTipo ("S" the customer owes more, "E" a payment or reversal)
// and the balance: "E" raises saldo_atual, anything else lowers it. aIdVenda 0 or null is
// stored as NULL. With aAtualizaContaReceber, an "S" also writes the sale's open receivable
// and an "E" cancels the sale's receivables that are not paid.
void doLancaMovimentoContaCliente(int aIdEmpresa, int aIdCliente, int aIdUsuario, double aValor, const QString& aTipo,
                                  const QString& aObservacao, const QDateTime& aData, const QVariant& aIdVenda,
                                  bool aAtualizaContaReceber, int aIdConta, bool aLancamentoManual);

// One bank-account movement and the account's running balance ("E" adds, anything else
// subtracts). Payable and receivable ids of 0 or null are stored as NULL. Answers the key of
// the movement just written.
int doLancaMovimentoContaCorrente(int aIdEmpresa, int aIdContaCorrente, int aIdUsuario, double aValor,
                                  const QString& aTipo, const QString& aObservacao, const QDateTime& aData,
                                  const QVariant& aIdContaPagar, const QVariant& aIdContaReceber);

// True, with aCredito set, when the customer has store credit above 0; aCredito is left
// alone otherwise.
bool RetornaCreditoCliente(int aIdCliente, double& aCredito);

// The customer's store credit with the customer row locked until the transaction ends, so two
// stations never spend the same credit; nothing when the customer is not in the company.
std::optional<double> CreditoClienteBloqueado(int aIdCliente, int aIdEmpresa);

// Whether aValor fits on the customer's account: with b_limite_fiado on, when saldo − aValor
// ≥ −limite (equality allowed); with it off, always. aSaldo and aLimite receive the stored
// values (0 for a customer that does not exist, which answers false).
bool IsLimiteCreditoDisponivel(double& aSaldo, double& aLimite, int aIdCliente, int aIdEmpresa, double aValor);

// Money as the messages show it: "R$ 1.234,50", negatives "-R$ 80,00".
QString FormataMoeda(double aValor);

// The refusal the counter checkout shows when the sale does not fit under the limit.
QString doMensagemSaldoInsuficiente(const QString& aNomeCliente, double aSaldo, double aLimite);

// Store-credit movement of the settlement service: one movimentocontacliente row of the
// logged company and user, dated by this station's clock. Errors are raised again as
// "[ERRO AO GRAVAR MOVIMENTO CLIENTE: ]" + message.
void doGravarMovimentoCreditoCliente(int aIdCliente, double aValor, const QString& aTipoMovimento,
                                     const QString& aObservacao, const QVariant& aIdVenda, bool aLancamentoManual);
// Adds ("+") or subtracts ("-") the amount to the customer's store credit; another sign
// raises. Errors are raised again as "[ERRO AO ATUALIZAR CRÉDITO CLIENTE: ]" + message.
void doAtualizarCreditoCliente(int aIdCliente, double aValor, const QString& aSinal);

// The customer lookups of the main data module (Tdm derives from this). On a database error
// the readers show "ERRO" with the message and answer the neutral value.
class TdmContaCliente {
public:
    // Open receivables less what was already paid on them.
    static double doSaldoDevedorCliente(int aCodigoCliente);
    // Stores the balance as given; errors are raised again with the same message.
    static void doAjustarSaldoDevedorCliente(int aCodigoCliente, double aValor);
    static TBloqueioDelivery doVerificaBloqueioCliente(int aIdCliente);
    static QString doMotivoBloqueio(int aIdCliente);
    // Finished delivery orders of the customer: the system's own ("ZUNFO": no marketplace)
    // or those of the marketplace named.
    static int doCapturaQtdePedidosClienteDelivery(int aIdCliente, const QString& aIntegracao);
};

}  // namespace zunfo
