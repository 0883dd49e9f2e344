/*
 * Posts movements to customer and current accounts, keeps the balances beside them in step, and
 * answers questions about credit, debt and delivery blocks. A customer has two separate amounts:
 * saldo_atual, moved by the account postings, and credito, moved by the credit functions. The
 * account postings write movement and balance in one transaction. The credit functions do one step
 * each, so a caller that wants a movement and a changed credit must call both, in a transaction of
 * its own if they are to stand or fall together.
 */
#include "core/uContaCliente.h"

#include "core/Dialog.Sistema.h"
#include "core/uClock.h"
#include "core/uCurrency.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

#include <cmath>

namespace zunfo {

using Postagem::Abre;
using Postagem::ComPrefixo;
using Postagem::Executa;

namespace {

// 0 and null ids go to the database as NULL.
QVariant idOuNulo(const QVariant& id) {
    if (!id.isValid() || id.isNull()) return {};
    // The flag tells a real 0 from a text that is no number, for which toInt also returns 0: 0 and
    // "0" become NULL, while 15 and "abc" stay as they are.
    bool ok = false;
    const int n = id.toInt(&ok);
    return ok && n == 0 ? QVariant() : id;
}

// The operator is pasted into the SQL because a parameter cannot stand for it; only these two
// texts can come out. Anything but a capital "E" subtracts, so callers upper-case the type first.
QString sinal(const QString& tipo) { return tipo == QLatin1String("E") ? QStringLiteral("+") : QStringLiteral("-"); }

QString moeda(double valor) { return FormataMoeda(valor); }



}  // namespace

void doLancaMovimentoContaCliente(int aIdEmpresa, int aIdCliente, int aIdUsuario, double aValor, const QString& aTipo,
                                  const QString& aObservacao, const QDateTime& aData, const QVariant& aIdVenda,
                                  bool aAtualizaContaReceber, int aIdConta, bool aLancamentoManual) {
    // With a NULL sale the comparisons with :venda below match no row, so an "E" without a sale
    // cancels nothing.
    const QVariant venda = idOuNulo(aIdVenda);
    const QString tipo = aTipo.toUpper();
    // Opened before the first write and committed after the last, so movement, balance and
    // receivable are stored together. Commit is reached only if no statement threw.
    TTransacaoPostagem transacao;
    // The note goes through sp_strtobytea here and in doGravarMovimentoCreditoCliente, which fills
    // the same column; keep the two alike.
    Executa(QStringLiteral("INSERT INTO movimentocontacliente (id_empresa, id_cliente, id_usuario, valor, "
                           "tipo_movimento, observacao, data, id_venda, lancamento_manual) "
                           "VALUES (:emp, :cliente, :usuario, :valor, :tipo, sp_strtobytea(:observacao), :data, "
                           ":venda, :manual)"),
            {aIdEmpresa, aIdCliente, aIdUsuario, aValor, tipo, aObservacao, aData, venda, aLancamentoManual});
    // The database does the sum on the stored value, so two stations posting at once do not
    // overwrite each other's result. Without coalesce a NULL balance would stay NULL.
    Executa(QStringLiteral(" update clientes set saldo_atual = coalesce(saldo_atual,0.00) %1 :valor "
                           " where emp_001=:emp and cli_001=:idcc")
                .arg(sinal(tipo)),
            {aValor, aIdEmpresa, aIdCliente});
    if (aAtualizaContaReceber && tipo == QLatin1String("S")) {
        TQuery q;
        Abre(q, QStringLiteral("select ven_029, ven_009 from venda where ven_001 = :venda and emp_001 = :emp"),
             {venda, aIdEmpresa});
        // If the sale is not found, both values stay NULL: the receivable is still written, with
        // no nota or valor_nota and the bare description "Venda ".
        const QVariant senha = q.IsEmpty() ? QVariant() : q.Fields(0).Value();
        const QVariant total = q.IsEmpty() ? QVariant() : q.Fields(1).Value();
        const QString descricao = QStringLiteral("Venda ") + (TDataSet::IsNullValue(senha) ? QString() : senha.toString());
        // valor_nota takes ven_009 of the sale, valor only the amount of this movement, so the two
        // can differ. The row starts with nothing paid and in situation 4, the one
        // doSaldoDevedorCliente adds up.
        Executa(QStringLiteral("INSERT INTO creceber (id_empresa, data, id_cliente, id_conta, id_usuario, id_venda, "
                               "nota, descricao, valor_nota, valor, valor_pago, data_vencimento, id_situacao) "
                               "VALUES (:emp, localtimestamp, :cliente, :conta, :usuario, :venda, :nota, :descricao, "
                               ":valor_nota, :valor, 0, localtimestamp, 4)"),
                {aIdEmpresa, aIdCliente, aIdConta, aIdUsuario, venda, senha, descricao, total, aValor});
    } else if (aAtualizaContaReceber && tipo == QLatin1String("E")) {
        // Rows are marked, not deleted, and situation 2 takes them out of doSaldoDevedorCliente.
        // The whole sale is cancelled whatever aValor is; rows in situation 7 are left alone.
        Executa(QStringLiteral("UPDATE creceber SET id_situacao = 2, data_cancelamento = localtimestamp, "
                               "id_usuario_cancelamento = :usuario "
                               "WHERE id_venda = :venda AND id_empresa = :emp AND id_situacao <> 7"),
                {aIdUsuario, venda, aIdEmpresa});
    }
    transacao.Commit();
}

// Writes the movement and moves the account's balance in one transaction, with the same sign rule
// as for customers, and returns the new movement's id. A payable or receivable id of 0 is stored
// as NULL.
int doLancaMovimentoContaCorrente(int aIdEmpresa, int aIdContaCorrente, int aIdUsuario, double aValor,
                                  const QString& aTipo, const QString& aObservacao, const QDateTime& aData,
                                  const QVariant& aIdContaPagar, const QVariant& aIdContaReceber) {
    const QString tipo = aTipo.toUpper();
    TTransacaoPostagem transacao;
    // RETURNING hands back the id from the insert itself, so no second query could pick up another
    // station's row.
    const int id =
        Postagem::Valor(QStringLiteral("INSERT INTO movimentocontacorrente (id_empresa, id_contacorrente, id_cpagar, "
                                       "id_creceber, valor, tipo_movimento, id_usuario, observacao, data) "
                                       "VALUES (:emp, :conta, :cpagar, :creceber, :valor, :tipo, :usuario, :observacao, "
                                       ":data) RETURNING id_movimento"),
                        {aIdEmpresa, aIdContaCorrente, idOuNulo(aIdContaPagar), idOuNulo(aIdContaReceber), aValor, tipo,
                         aIdUsuario, aObservacao, aData})
            .toInt();
    // A balance never set counts as 0 instead of staying NULL for good.
    Executa(QStringLiteral("update contacorrente set saldo = coalesce(saldo, 0) %1 :valor "
                           " where id_empresa=:emp and id_contacorrente=:idcc")
                .arg(sinal(tipo)),
            {aValor, aIdEmpresa, aIdContaCorrente});
    transacao.Commit();
    return id;
}

// Returns true only for a credit above zero. aCredito is written in that case alone; for a missing
// customer or a credit of 0.00 it keeps the caller's value.
bool RetornaCreditoCliente(int aIdCliente, double& aCredito) {
    const QVariant v =
        Postagem::Valor(QStringLiteral(" select coalesce(credito,0.00) as credito  from clientes where cli_001=:cliente "
                                       "and emp_001 = :emp"),
                        {aIdCliente, EmpresaLogada()});
    if (!v.isValid()) return false;
    const Currency credito = Currency::FromVariant(v);
    if (credito <= Currency()) return false;
    aCredito = credito.ToDouble();
    return true;
}

// FOR UPDATE locks the customer's row until the transaction ends, so the caller needs one open
// across the check and the update that follows; otherwise the lock is gone once the query is done.
// No customer gives nullopt, which differs from a credit of 0.
std::optional<double> CreditoClienteBloqueado(int aIdCliente, int aIdEmpresa) {
    const QVariant v = Postagem::Valor(QStringLiteral("SELECT COALESCE(credito, 0) FROM clientes WHERE cli_001 = :cliente "
                                                      "AND emp_001 = :emp FOR UPDATE"),
                                       {aIdCliente, aIdEmpresa});
    if (!v.isValid()) return std::nullopt;
    return Currency::FromVariant(v).ToDouble();
}

bool IsLimiteCreditoDisponivel(double& aSaldo, double& aLimite, int aIdCliente, int aIdEmpresa, double aValor) {
    TQuery q;
    Abre(q,
         QStringLiteral("SELECT COALESCE(limite_credito, 0) AS limite, COALESCE(saldo_atual, 0) AS saldo, "
                        "COALESCE(b_limite_fiado, false) AS b_limite_fiado "
                        "FROM clientes WHERE cli_001 = :cliente AND emp_001 = :emp"),
         {aIdCliente, aIdEmpresa});
    // An unknown customer is refused, and both outputs are set to 0 so they hold no stale figures.
    if (q.IsEmpty()) {
        aSaldo = 0;
        aLimite = 0;
        return false;
    }
    const Currency saldo = Currency::FromVariant(q.FieldByName(QStringLiteral("saldo")).Value());
    const Currency limite = Currency::FromVariant(q.FieldByName(QStringLiteral("limite")).Value());
    aSaldo = saldo.ToDouble();
    aLimite = limite.ToDouble();
    // The limit binds only customers with this flag. The outputs are filled before the test, so
    // the caller has them either way.
    if (!q.FieldByName(QStringLiteral("b_limite_fiado")).AsBoolean()) return true;
    // Compared in ten-thousandths, so a sale that exactly reaches the limit passes.
    return saldo - Currency::FromDouble(aValor) >= -limite;
}

QString FormataMoeda(double aValor) {
    // The minus goes in front of the currency sign, so the number itself is formatted without one.
    return (aValor < 0 ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + FormataValor(std::abs(aValor));
}

QString doMensagemSaldoInsuficiente(const QString& aNomeCliente, double aSaldo, double aLimite) {
    // The three texts are put in by a single arg call, so a customer name containing "%2" is not
    // taken for a placeholder.
    return QStringLiteral("O cliente %1 não possui saldo suficiente!\r\nSaldo: %2\r\nLimite: %3")
        .arg(aNomeCliente, moeda(aSaldo), moeda(aLimite));
}

// Writes the movement only and leaves both credito and saldo_atual alone. aTipoMovimento is stored
// as passed, without upper-casing, and a movement without a sale needs a null aIdVenda, since 0 is
// not turned into NULL here.
void doGravarMovimentoCreditoCliente(int aIdCliente, double aValor, const QString& aTipoMovimento,
                                     const QString& aObservacao, const QVariant& aIdVenda, bool aLancamentoManual) {
    ComPrefixo(QStringLiteral("[ERRO AO GRAVAR MOVIMENTO CLIENTE: ]"), [&] {
        Executa(QStringLiteral("INSERT INTO movimentocontacliente (id_empresa, id_cliente, id_usuario, valor, "
                               "tipo_movimento, observacao, data, id_venda, lancamento_manual) "
                               "VALUES (:emp, :cliente, :usuario, :valor, :tipo, sp_strtobytea(:observacao), :data, "
                               ":venda, :manual)"),
                {EmpresaLogada(), aIdCliente, UsuarioLogado(), aValor, aTipoMovimento, aObservacao, Clock::Now(),
                 aIdVenda.isNull() ? QVariant() : aIdVenda, aLancamentoManual});
    });
}

void doAtualizarCreditoCliente(int aIdCliente, double aValor, const QString& aSinal) {
    ComPrefixo(QStringLiteral("[ERRO AO ATUALIZAR CRÉDITO CLIENTE: ]"), [&] {
        // aSinal becomes part of the SQL text, so anything but the two operators is refused before
        // the statement is built. The throw is inside ComPrefixo and carries the same prefix as a
        // database error.
        if (aSinal != QLatin1String("+") && aSinal != QLatin1String("-"))
            throw Exception(QStringLiteral("Sinal inválido: \"%1\"").arg(aSinal));
        Executa(QStringLiteral("UPDATE clientes SET credito = COALESCE(credito, 0.00) %1 :valor "
                               "WHERE emp_001 = :emp AND cli_001 = :cliente")
                    .arg(aSinal),
                {aValor, EmpresaLogada(), aIdCliente});
    });
}

// ---- lookups of the main data module ----

double TdmContaCliente::doSaldoDevedorCliente(int aCodigoCliente) {
    // Open receivables minus the instalments recorded against them: two of 100.00 and 50.00 with
    // one instalment of 30.00 give 120.00. The sums are separate subqueries because a join would
    // count a receivable once for each of its instalments.
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        TQuery q;
        Tdm::doOpenSQL(q,
                       QStringLiteral("SELECT (SELECT COALESCE(SUM(valor), 0.00) FROM creceber "
                                      "WHERE id_cliente = :cliente AND id_empresa = :emp AND id_situacao = 4) - "
                                      "(SELECT COALESCE(SUM(p.valor), 0.00) FROM creceber r "
                                      "INNER JOIN creceber_parcela p ON r.id_creceber = p.id_creceber "
                                      "WHERE r.id_cliente = :cliente AND r.id_empresa = :emp AND r.id_situacao = 4)"),
                       Postagem::Valores({aCodigoCliente, EmpresaLogada()}));
        // The outer SELECT has no FROM and so yields one row even for an unknown customer, with 0;
        // no test for an empty result is needed.
        return q.Fields(0).AsFloat();
    });
}

// Replaces the balance instead of adding to it: with 50.00 stored, an aValor of 20.00 leaves
// 20.00. No movement is written, and errors go to the caller, unlike in the lookups around it.
void TdmContaCliente::doAjustarSaldoDevedorCliente(int aCodigoCliente, double aValor) {
    Tdm::doExecSQL(QStringLiteral("UPDATE clientes SET saldo_atual = :saldo WHERE cli_001 = :cliente AND emp_001 = :emp"),
                   Postagem::Valores({aValor, aCodigoCliente, EmpresaLogada()}));
}

TBloqueioDelivery TdmContaCliente::doVerificaBloqueioCliente(int aIdCliente) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        TQuery q;
        Tdm::doOpenSQL(q,
                       QStringLiteral("SELECT COALESCE(bloqueio_delivery, 0) FROM clientes WHERE cli_001 = :id "
                                      "AND emp_001 = :emp"),
                       Postagem::Valores({aIdCliente, EmpresaLogada()}));
        const int codigo = q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
        // Only 0 to 3 are cast to the enum; a stored 7 or -1 is read as tbdNenhum, and a missing
        // customer counts as 0.
        return codigo >= 0 && codigo <= 3 ? static_cast<TBloqueioDelivery>(codigo) : TBloqueioDelivery::tbdNenhum;
    });
}

// Reads the text without looking at bloqueio_delivery, so a reason may come back for a customer
// who is not blocked; doVerificaBloqueioCliente decides that.
QString TdmContaCliente::doMotivoBloqueio(int aIdCliente) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        TQuery q;
        Tdm::doOpenSQL(q, QStringLiteral("SELECT obs_bloqueio FROM clientes WHERE cli_001 = :id AND emp_001 = :emp"),
                       Postagem::Valores({aIdCliente, EmpresaLogada()}));
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    });
}

int TdmContaCliente::doCapturaQtdePedidosClienteDelivery(int aIdCliente, const QString& aIntegracao) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        TQuery q;
        QString sql = QStringLiteral("SELECT COUNT(ven_001) FROM venda WHERE cli_001 = :cliente AND emp_001 = :emp "
                                     "AND sit_001 = 1 AND ven_024 = 'D'");
        TParams p = Postagem::Valores({aIdCliente, EmpresaLogada()});
        // "ZUNFO", in exactly this spelling, stands for orders with no integration recorded,
        // whether the column is NULL or empty. Other names are compared with the column as they
        // are.
        if (aIntegracao == QLatin1String("ZUNFO")) {
            sql += QStringLiteral(" AND COALESCE(integracao, '') = ''");
        } else {
            sql += QStringLiteral(" AND integracao = :integracao");
            // Added only in this branch, because the other SQL text has no :integracao to bind it
            // to.
            p.CreateParam(QStringLiteral("integracao"), aIntegracao);
        }
        Tdm::doOpenSQL(q, sql, p);
        // COUNT returns a row even when nothing matches, so a customer without such orders gives
        // 0.
        return q.Fields(0).AsInteger();
    });
}

}  // namespace zunfo
