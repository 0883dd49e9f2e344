/*
 * Fills and prepares one of four customer account reports. The type number drives everything: it
 * picks a table row with the template, the data set name and, for two types, the whole query,
 * while the other two queries are assembled around a shared FROM clause. The customer is checked
 * first, then the query runs, an empty result is refused, and only then is the template loaded,
 * given its rows and variables, and prepared. All four queries take the same parameters (customer,
 * company, start, exclusive end), so one binding sequence serves them.
 */
#include "cash/uRelatorioContaCliente.h"

#include "cash/uFinanceiroComum.h"
#include "cash/uRelatoriosCaixa.h"
#include "cash/uRelatoriosFinanceiro.h"
#include "core/uDataSet.h"
#include "core/uPostagemSessao.h"
#include "platform/report/uRelatorio.h"

namespace zunfo {

namespace {

// Sql is null where sqlDoTipo assembles the text itself (types 1 and 2).
struct TTipo {
    const char* Modelo;
    const char* Dados;
    const char* Sql;
};

// Lines of the customer's finished sales that have a receivable dated in the period, each
// sale once (at its first receivable of the period).
const char* const kConsumo =
    "FROM venda v INNER JOIN LATERAL (SELECT MIN(r.data) AS data FROM creceber r WHERE r.id_venda = v.ven_001 "
    "AND r.id_empresa = v.emp_001 AND r.id_cliente = :cliente AND r.data >= :ini AND r.data < :fim) r "
    "ON r.data IS NOT NULL INNER JOIN vendaitem i ON i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 "
    "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
    "INNER JOIN clientes c ON c.cli_001 = :cliente AND c.emp_001 = v.emp_001 "
    "WHERE v.emp_001 = :emp AND v.sit_001 = 1 AND i.sit_001 = 4 ";

// The position is the type number, so the rows must stay in the order of the captions in
// TiposRelatorioContaCliente.
const TTipo kTipos[] = {
    {"repMovContaCliente.xml", "dsMovimento",
     "SELECT m.data, CASE WHEN m.tipo_movimento = 'E' THEN 'Crédito' ELSE 'Débito' END AS tipo, "
     "CAST(m.valor AS float8) AS valor, m.id_venda, COALESCE(sp_byteatostr(m.observacao), '') AS observacao, "
     "COALESCE(u.usu_002, '') AS usuario, c.cli_002 AS cliente, CAST(COALESCE(c.saldo_atual, 0) AS float8) AS saldo_atual, "
     "CAST(COALESCE(c.limite_credito, 0) AS float8) AS limite_credito, CAST(COALESCE(c.credito, 0) AS float8) AS credito "
     "FROM movimentocontacliente m INNER JOIN clientes c ON c.cli_001 = m.id_cliente AND c.emp_001 = m.id_empresa "
     "LEFT JOIN usuarios u ON u.usu_001 = m.id_usuario WHERE m.lancamento_manual AND m.id_cliente = :cliente "
     "AND m.id_empresa = :emp AND m.data >= :ini AND m.data < :fim ORDER BY c.cli_002, m.tipo_movimento, m.data, m.id"},
    {"frxConsumoProdutoData.xml", "dsConsumo", nullptr},
    {"frxConsumoProduto.xml", "dsConsumo", nullptr},
    {"repConsumoCreditoDetalhado.xml", "dsConsumo",
     "SELECT c.cli_002 AS cliente, CAST(COALESCE(c.credito, 0) AS float8) AS credito, COALESCE(u.usu_002, '') AS atendente, "
     "v.ven_001, v.ven_004, CAST(v.ven_009 AS float8) AS ven_009, i.ite_001, m.mat_003, CAST(i.ite_002 AS float8) AS qtde, "
     "CAST(i.ite_003 AS float8) AS unitario, CAST(i.ite_005 AS float8) AS total FROM venda v "
     "INNER JOIN vendaitem i ON i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 "
     "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
     "INNER JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
     "LEFT JOIN usuarios u ON u.usu_001 = v.usu_001_1 "
     "WHERE v.emp_001 = :emp AND v.cli_001 = :cliente AND v.sit_001 = 1 AND i.sit_001 = 4 "
     "AND v.ven_004 >= :ini AND v.ven_004 < :fim AND EXISTS (SELECT 1 FROM movimentocontacliente x "
     "WHERE x.id_venda = v.ven_001 AND x.id_empresa = v.emp_001 AND x.id_cliente = v.cli_001 AND x.tipo_movimento = 'S') "
     "ORDER BY v.ven_001, i.ite_001"},
};

// Expects a type already brought into 0 to 3. Types 1 and 2 test the period against the
// receivable's date, type 3 against the sale's own ven_004.
QString sqlDoTipo(int tipo) {
    // One row per sale line. The date goes out as text, but the sort uses r.data itself, so 02/03
    // comes after 28/02.
    if (tipo == 1)
        return QStringLiteral("SELECT v.ven_001, c.cli_002 AS cliente, m.mat_004, m.mat_003, CAST(i.ite_002 AS float8) AS qtde, "
                              "CAST(i.ite_003 AS float8) AS unitario, CAST(i.ite_002 * i.ite_003 AS float8) AS total, "
                              "to_char(r.data, 'DD/MM/YYYY') AS data ") +
               QLatin1String(kConsumo) + QStringLiteral("ORDER BY r.data, v.ven_001, i.ite_001");
    // Quantities are summed per product code and name over the whole period: 2 units in one sale
    // and 3 in another give one row of 5.
    if (tipo == 2)
        return QStringLiteral("SELECT m.mat_004, m.mat_003, CAST(SUM(i.ite_002) AS float8) AS qtde ") +
               QLatin1String(kConsumo) + QStringLiteral("GROUP BY m.mat_004, m.mat_003 ORDER BY m.mat_003, m.mat_004");
    // Reached by types 0 and 3 only, whose Sql is set. A new type with a null Sql needs its own
    // branch above. The text is read as UTF-8 because it holds accented literals such as
    // 'Crédito'.
    return QString::fromUtf8(kTipos[tipo].Sql);
}

}  // namespace

QStringList TiposRelatorioContaCliente() {
    return {QStringLiteral("Movimentação de Crédito"), QStringLiteral("Consumo de Produto - CREDIÁRIO (agrupar por data)"),
            QStringLiteral("Consumo de Produto - CREDIÁRIO (agrupar por produto)"),
            QStringLiteral("Consumo Detalhado - CRÉDITOS (agrupar por data)")};
}

// The values are listed in the order of the placeholders, code and then company.
QString NomeClienteContaCliente(int aCodigo) {
    return Postagem::Valor(QStringLiteral("SELECT cli_002 FROM clientes WHERE cli_001 = :cli AND emp_001 = :emp"),
                           {aCodigo, EmpresaLogada()})
        .toString();
}

void PreparaRelatorioContaCliente(Relatorio::TRelatorio& r, int aTipo, const QString& aCampoCliente, int aCodCliente,
                                  const QDate& aInicio, const QDate& aFim) {
    // Both the typed text and the code must be there: a field cleared after a code was chosen is
    // refused too.
    if (aCampoCliente.trimmed().isEmpty() || aCodCliente == 0)
        financeiro::recusa(QStringLiteral("ALERTA"), QStringLiteral("Informe um Cliente !"));
    // Must come before the type is used as an index into kTipos; an unknown type prints report 0.
    if (aTipo < 0 || aTipo > 3) aTipo = 0;
    TQuery q;
    q.SetSQL(sqlDoTipo(aTipo));
    q.SetParam(QStringLiteral("cliente"), aCodCliente);
    q.SetParam(QStringLiteral("emp"), EmpresaLogada());
    q.SetParam(QStringLiteral("ini"), aInicio);
    // The queries compare with "< :fim", so the day after the last one is bound: for a period
    // ending 31/03 the limit is 01/04, and a sale at 18:00 on the 31st still counts.
    q.SetParam(QStringLiteral("fim"), aFim.addDays(1));
    q.Open();
    // Tested before anything is loaded, so a refusal leaves the caller's report untouched.
    if (q.IsEmpty()) financeiro::recusa(QStringLiteral("ALERTA"), QStringLiteral("Sem dados para exibir !"));
    IniciaRecursosFinanceiro();
    r.Carregar(QString::fromLatin1(kTipos[aTipo].Modelo));
    r.SetDados(QString::fromLatin1(kTipos[aTipo].Dados), caixa::TabelaDe(q));
    const QString ini = aInicio.toString(QStringLiteral("dd/MM/yyyy")), fim = aFim.toString(QStringLiteral("dd/MM/yyyy"));
    const QString nome = NomeClienteContaCliente(aCodCliente);
    // Variable names differ per template: types 1 and 2 take data_inicial, data_final and
    // nome_cliente, type 3 takes data_ini and data_fim, and type 0 takes none. The type 2 query
    // has no customer column, so the name can reach that report only as a variable.
    if (aTipo == 1 || aTipo == 2) {
        r.SetVariavel(QStringLiteral("data_inicial"), ini);
        r.SetVariavel(QStringLiteral("data_final"), fim);
        r.SetVariavel(QStringLiteral("nome_cliente"), nome);
    } else if (aTipo == 3) {
        r.SetVariavel(QStringLiteral("data_ini"), ini);
        r.SetVariavel(QStringLiteral("data_fim"), fim);
    }
    r.Preparar();
}

}  // namespace zunfo
