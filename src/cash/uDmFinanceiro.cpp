#include "cash/uDmFinanceiro.h"

#include "cash/uFinanceiroComum.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo {

namespace {

// Sum of valor less sum of valor_pago of the open rows of `tabela` due in the day range the
// condition names (both bounds compare timestamps, so the due-date index serves them).
double emAberto(const char* tabela, const char* periodo) {
    return Postagem::Valor(QStringLiteral("SELECT COALESCE(SUM(valor), 0) - COALESCE(SUM(valor_pago), 0) FROM %1 "
                                          "WHERE id_empresa = :emp AND id_situacao = 4 AND %2")
                               .arg(QLatin1String(tabela), QLatin1String(periodo)),
                           {EmpresaLogada()})
        .toDouble();
}

const char* const kHoje = "data_vencimento >= current_date AND data_vencimento < current_date + 1";
const char* const kAtrasado = "data_vencimento < current_date";

}  // namespace

double TdmFinanceiro::doSaldoAPagarHoje() { return emAberto("cpagar", kHoje); }
double TdmFinanceiro::doSaldoAPagarAtrasado() { return emAberto("cpagar", kAtrasado); }
double TdmFinanceiro::doSaldoAReceberHoje() { return emAberto("creceber", kHoje); }
double TdmFinanceiro::doSaldoAReceberAtrasado() { return emAberto("creceber", kAtrasado); }

double TdmFinanceiro::doSaldoAReceberFormaPagamento() {
    using namespace financeiro;
    return Postagem::Valor(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 AND f.prazo_credito > 0 AND %3 "
                                          "AND %4 = current_date")
                               .arg(SqlValorLiquido(), SqlEntradasVenda(), SqlCreditoDesde(QStringLiteral("current_date")),
                                    SqlDataCredito()),
                           {EmpresaLogada()})
        .toDouble();
}

}  // namespace zunfo
