/*
 * Reads and writes the people counts, couverts, CPF and customer of one sale. The expected path is
 * doLe, edits on the record in memory, with doAplicaCliente for the customer, and then doGrava;
 * nothing reaches the sale before that last call.
 */
#include "tables/uPessoasMesa.h"

#include "core/Exceptions.h"
#include "tables/uSqlMesas.h"

#include <QRegularExpression>

namespace zunfo::mesas {

TPessoasVenda TPessoasMesa::doLe(int aIdEmpresa, int aIdVenda, QSqlDatabase db) {
    // Null counts arrive as 0, so a later doGrava stores 0 where the column was null.
    QSqlQuery q = Roda(QStringLiteral("SELECT COALESCE(nro_pessoas, 0), COALESCE(nro_couvert_m, 0), "
                                      "COALESCE(nro_couvert_f, 0), COALESCE(cpf_cliente, ''), COALESCE(cli_001, 0) "
                                      "FROM venda WHERE ven_001 = ? AND emp_001 = ?"),
                       {aIdVenda, aIdEmpresa}, db);
    if (!q.next()) throw Exception(QStringLiteral("Venda não encontrada !"));
    TPessoasVenda p;
    p.IdVenda = aIdVenda;
    p.IdEmpresa = aIdEmpresa;
    p.NroPessoas = q.value(0).toInt();
    p.CouvertM = q.value(1).toInt();
    p.CouvertF = q.value(2).toInt();
    p.Cpf = q.value(3).toString();
    p.IdCliente = q.value(4).toInt();
    return p;
}

void TPessoasMesa::doGrava(const TPessoasVenda& p, QSqlDatabase db) {
    // All five columns are overwritten, so p should come from doLe rather than be built with some
    // fields left at their defaults. The CPF is cut to 20 characters, and a customer of 0 or less
    // is stored as null.
    Roda(QStringLiteral("UPDATE venda SET nro_pessoas = ?, nro_couvert_m = ?, nro_couvert_f = ?, cpf_cliente = ?, "
                        "cli_001 = ? WHERE ven_001 = ? AND emp_001 = ?"),
         {p.NroPessoas, p.CouvertM, p.CouvertF, p.Cpf.left(20), p.IdCliente > 0 ? QVariant(p.IdCliente) : QVariant(),
          p.IdVenda, p.IdEmpresa},
         db);
}

QString TPessoasMesa::doNomeCliente(int aIdEmpresa, int aIdCliente, QSqlDatabase db) {
    QSqlQuery q = Roda(QStringLiteral("select cli_002 from clientes where cli_001=? and emp_001=?"),
                       {aIdCliente, aIdEmpresa}, db);
    return q.next() ? q.value(0).toString() : QString();
}

QString TPessoasMesa::doAplicaCliente(TPessoasVenda& p, int aIdCliente, QSqlDatabase db) {
    QSqlQuery q = Roda(QStringLiteral("select cli_002, COALESCE(cli_004, '') from clientes where cli_001=? and emp_001=?"),
                       {aIdCliente, p.IdEmpresa}, db);
    // An unknown code drops the customer but leaves the CPF as it is.
    if (aIdCliente <= 0 || !q.next()) {
        p.IdCliente = 0;
        return {};
    }
    p.IdCliente = aIdCliente;
    // Only the digits: a masked document would not fit the box, and cutting it would lose digits.
    if (p.Cpf.trimmed().isEmpty()) p.Cpf = q.value(1).toString().remove(QRegularExpression(QStringLiteral("\\D"))).left(20);
    return q.value(0).toString();
}

QString TPessoasMesa::SQLBuscaCliente() {
    return QStringLiteral(" select cli_001, cli_002, cli_012, cli_013, fn_situacoes(sit_001) from clientes ");
}

QString TPessoasMesa::FiltroBuscaCliente(int aIdEmpresa) {
    // A bare condition without WHERE, to be joined to the statement above by the lookup.
    return QStringLiteral(" sit_001=4 and emp_001=") + QString::number(aIdEmpresa);
}

}  // namespace zunfo::mesas
