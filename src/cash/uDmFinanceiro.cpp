#include "cash/uDmFinanceiro.h"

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
    return Postagem::Valor(
               QStringLiteral(
                   "SELECT COALESCE(SUM(ci.valor - ci.valor * COALESCE(f.taxa_cartao, 0) / 100), 0) FROM caixaitem ci "
                   "INNER JOIN venda v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa "
                   "INNER JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa "
                   "WHERE ci.id_empresa = :emp AND ci.classificacao = 'V' AND v.sit_001 = 1 AND f.prazo_credito > 0 "
                   "AND ci.data >= current_date - (SELECT COALESCE(MAX(prazo_credito), 0) FROM formapgto "
                   "WHERE emp_001 = :emp) AND CAST(ci.data AS date) + f.prazo_credito = current_date"),
               {EmpresaLogada()})
        .toDouble();
}

}  // namespace zunfo
