/*
 * Computes the figures of a register shift in SQL and hands them over as a map, a list or an open
 * query. The statement query and the two payment method queries run through executa, which binds
 * the same shift and company and turns a failed prepare or exec into an exception. The statement
 * builds one row from the shift, its entries and the sales they point to. The method totals share
 * one query text and differ only in the condition put into it. The shift list stands apart, with
 * its own query over a period.
 */
#include "cash/uCaixaStatus.h"

#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uMainDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zunfo::caixa {

namespace {

// The shift's entries with their sale and method; "liquidado": the entry is a line of the
// sale's settled closing (a later cancelled closing no longer counts).
const char* const kEntradas = R"SQL(
WITH c AS (SELECT * FROM caixa WHERE id_caixa = :caixa AND id_empresa = :emp),
ci AS (
  SELECT ci.tipo_movimento, ci.classificacao, ci.valor, ci.id_venda, COALESCE(ci.antecipado, false) AS antecipado,
         ci.id_creceber, v.ven_024 AS canal, v.sit_001 AS sit_venda, COALESCE(v.b_taxa_entrega, false) AS taxa_entrega,
         (f.sfi_codigo = 1 AND NOT COALESCE(f.b_fiado, false)) AS dinheiro,
         (COALESCE(f.b_fiado, false) AND COALESCE(f.sfi_codigo, 0) NOT IN (1, 2, 3, 4)) AS fiado,
         EXISTS (SELECT 1 FROM encerravenda e
                   JOIN encerravendaitem ei ON ei.enc_001 = e.enc_001 AND ei.emp_001 = e.emp_001
                  WHERE e.enc_001 = ci.id_encerravenda AND e.ven_001 = ci.id_venda AND e.emp_001 = ci.id_empresa
                    AND e.sit_001 = 1 AND ei.ite_001 = ci.item_encerravenda) AS liquidado
    FROM caixaitem ci
    LEFT JOIN venda v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa
    LEFT JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa
   WHERE ci.id_caixa = :caixa AND ci.id_empresa = :emp),
pg AS (SELECT * FROM ci WHERE tipo_movimento = 'E' AND classificacao = 'V'),
est AS (SELECT * FROM ci WHERE tipo_movimento = 'S' AND classificacao = 'E'),
vs AS (SELECT * FROM venda WHERE emp_001 = :emp AND id_caixa_abertura = :caixa AND sit_001 = 1),
vc AS (SELECT v.* FROM venda v WHERE v.emp_001 = :emp AND v.sit_001 = 1 AND v.ven_024 IN ('M', 'B', 'C')
          AND v.ven_001 IN (SELECT id_venda FROM ci WHERE NOT antecipado AND id_venda IS NOT NULL)),
vd AS (SELECT v.* FROM venda v WHERE v.emp_001 = :emp AND v.sit_001 = 1 AND v.ven_024 = 'D'
          AND v.ven_001 IN (SELECT id_venda FROM ci WHERE id_venda IS NOT NULL)),
t AS (
  SELECT
    (SELECT COALESCE(SUM(valor), 0) FROM pg WHERE canal = 'M' AND liquidado) AS total_mesa,
    (SELECT COALESCE(SUM(valor), 0) FROM pg WHERE canal = 'B' AND liquidado) AS total_balcao,
    (SELECT COALESCE(SUM(valor), 0) FROM pg WHERE canal = 'P' AND liquidado) AS total_pdv,
    (SELECT COALESCE(SUM(valor), 0) FROM pg WHERE canal = 'D' AND liquidado AND taxa_entrega) AS total_delivery,
    (SELECT COALESCE(SUM(valor), 0) FROM pg WHERE canal = 'D' AND liquidado AND NOT taxa_entrega) AS total_retirada_delivery,
    (SELECT COALESCE(SUM(valor), 0) FROM pg WHERE canal = 'C' AND sit_venda = 1) AS total_comanda,
    (SELECT COUNT(DISTINCT id_venda) FROM pg WHERE canal = 'M') AS qtde_vendas_mesa,
    (SELECT COUNT(DISTINCT id_venda) FROM pg WHERE canal = 'B') AS qtde_vendas_balcao,
    (SELECT COUNT(DISTINCT id_venda) FROM pg WHERE canal = 'C') AS qtde_vendas_comanda,
    (SELECT COUNT(DISTINCT id_venda) FROM pg WHERE canal = 'P') AS qtde_vendas_pdv,
    (SELECT COUNT(DISTINCT id_venda) FROM pg WHERE canal = 'D' AND taxa_entrega) AS qtde_vendas_delivery,
    (SELECT COUNT(DISTINCT id_venda) FROM pg WHERE canal = 'D' AND NOT taxa_entrega) AS qtde_vendas_retirada,
    (SELECT COALESCE(SUM(i.desconto), 0) FROM vendaitem i JOIN vs ON vs.ven_001 = i.ven_001 AND vs.emp_001 = i.emp_001
      WHERE i.sit_001 = 4) AS total_desconto_item,
    (SELECT COALESCE(SUM(ven_007), 0) FROM vs) AS total_desconto_venda,
    (SELECT COALESCE(SUM(nro_pessoas), 0) FROM vs) AS nro_pessoas,
    (SELECT COALESCE(SUM(nro_couvert_f), 0) FROM vs) AS nro_couvert_f,
    (SELECT COALESCE(SUM(nro_couvert_m), 0) FROM vs) AS nro_couvert_m,
    (SELECT COALESCE(SUM(valor_couver), 0) FROM vc) AS valor_couver,
    (SELECT COALESCE(SUM((SELECT COALESCE(SUM(i.ite_005), 0) FROM vendaitem i
                           JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001
                          WHERE i.ven_001 = vc.ven_001 AND i.emp_001 = vc.emp_001 AND m.taxa_servico = 1)
                         + COALESCE(vc.ven_008, 0) - COALESCE(vc.valor_couver, 0)), 0) FROM vc) AS acrescimo_venda_mensa,
    (SELECT COALESCE(SUM(ven_008), 0) FROM vd) AS acrescimo_venda_delivery,
    (SELECT COALESCE(SUM(valor), 0) FROM ci WHERE tipo_movimento = 'E' AND classificacao = 'S') AS total_suprimento,
    (SELECT COALESCE(SUM(valor), 0) FROM ci WHERE tipo_movimento = 'S' AND classificacao = 'R') AS total_retirada,
    (SELECT COALESCE(SUM(valor), 0) FROM ci WHERE tipo_movimento = 'E' AND classificacao = 'C') AS total_outros_creditos,
    (SELECT COALESCE(SUM(valor), 0) FROM ci WHERE tipo_movimento = 'E' AND classificacao = 'C' AND dinheiro)
      AS outros_creditos_dinheiro,
    (SELECT COALESCE(SUM(valor), 0) FROM ci WHERE tipo_movimento = 'S' AND classificacao = 'D') AS total_outros_debitos,
    (SELECT COALESCE(SUM(valor), 0) FROM est) AS total_estorno,
    (SELECT COALESCE(SUM(valor), 0) FROM pg WHERE dinheiro) - (SELECT COALESCE(SUM(valor), 0) FROM est WHERE dinheiro)
      AS total_pagamento_dinheiro,
    (SELECT COALESCE(SUM(valor), 0) FROM pg WHERE fiado) - (SELECT COALESCE(SUM(valor), 0) FROM est WHERE fiado)
      AS total_pagamento_fiado)
SELECT c.id_empresa, c.id_caixa, c.data_abertura, c.data_fechamento, c.hora_abertura, c.hora_fechamento,
       COALESCE(c.valor_inicial, 0) AS valor_inicial, c.id_situacao, c.terminal,
       COALESCE(c.valor_informado_dinheiro, 0) AS valor_informado_dinheiro,
       COALESCE(c.valor_informado_cartao, 0) AS valor_informado_cartao,
       COALESCE(c.valor_informado_cartao_debito, 0) AS valor_informado_cartao_debito,
       COALESCE(c.valor_informado_cheque, 0) AS valor_informado_cheque,
       COALESCE(c.valor_informado_outros, 0) AS valor_informado_outros,
       COALESCE(c.valor_informado_pix, 0) AS valor_informado_pix,
       COALESCE(c.valor_informado_dinheiro, 0) + COALESCE(c.valor_informado_cartao, 0)
         + COALESCE(c.valor_informado_cartao_debito, 0) + COALESCE(c.valor_informado_cheque, 0)
         + COALESCE(c.valor_informado_outros, 0) + COALESCE(c.valor_informado_pix, 0) AS total_informado,
       t.*,
       t.total_mesa + t.total_balcao + t.total_pdv + t.total_delivery + t.total_retirada_delivery + t.total_comanda
         AS total_geral,
       t.total_desconto_item + t.total_desconto_venda AS total_descontos,
       COALESCE(c.valor_inicial, 0) + t.total_suprimento + t.total_pagamento_dinheiro + t.outros_creditos_dinheiro
         - (t.total_retirada + t.total_outros_debitos) AS saldo_dinheiro,
       fn_saldo_caixa(c.id_caixa, c.id_empresa) AS saldo,
       COALESCE(c.valor_informado_dinheiro, 0) + COALESCE(c.valor_informado_cartao, 0)
         + COALESCE(c.valor_informado_cartao_debito, 0) + COALESCE(c.valor_informado_cheque, 0)
         + COALESCE(c.valor_informado_outros, 0) + COALESCE(c.valor_informado_pix, 0)
         - fn_saldo_caixa(c.id_caixa, c.id_empresa) AS diferenca,
       u.usu_002 AS nome_usuario, fn_situacoes(c.id_situacao) AS desc_status,
       left(COALESCE(sp_byteatostr(c.observacao), ''), 200) AS observacao
  FROM c CROSS JOIN t LEFT JOIN usuarios u ON u.usu_001 = c.id_usuario
)SQL";

// The method totals: finished sales' entries plus the on-credit receipts ("recebimentos").
const char* const kFormas = R"SQL(
SELECT f.for_002 AS forma, SUM(ci.valor) AS valor
  FROM caixaitem ci
  JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa
  LEFT JOIN venda v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa
 WHERE ci.id_caixa = :caixa AND ci.id_empresa = :emp AND ci.tipo_movimento = 'E'
   AND %1
 GROUP BY f.for_002 ORDER BY f.for_002
)SQL";

// The outer parentheses are required: the text is placed after "AND", which binds tighter than OR,
// so without them receipts of other shifts and companies would be summed too. An entry with
// neither a sale nor a receivable, such as a supply, matches neither branch, and neither does one
// whose sale is not in situation 1.
const char* const kVendaOuRecebimento =
    "((ci.id_venda IS NOT NULL AND v.sit_001 = 1) OR (ci.id_venda IS NULL AND ci.id_creceber IS NOT NULL))";
// Has only ANDs, so it can follow the other conditions without parentheses. It is the second
// branch of kVendaOuRecebimento, so these receipts are also contained in the totals of
// doTotalizaFormasPagamento and must not be added to them again.
const char* const kRecebimento = "ci.id_venda IS NULL AND ci.id_creceber IS NOT NULL";

// Expects a text with the named placeholders :caixa and :emp. The statement repeats both in
// several subqueries, and binding by name fills each occurrence. On return q is executed but
// stands before its first row, so the caller must call next() before reading.
void executa(QSqlQuery& q, const QString& sql, int aIdCaixa, int aIdEmpresa) {
    if (!q.prepare(sql)) throw Exception(QStringLiteral("[EXTRATO DO CAIXA] ") + q.lastError().text());
    q.bindValue(QStringLiteral(":caixa"), aIdCaixa);
    q.bindValue(QStringLiteral(":emp"), aIdEmpresa);
    if (!q.exec()) throw Exception(QStringLiteral("[EXTRATO DO CAIXA] ") + q.lastError().text());
}

// The condition becomes part of the SQL text, so only the fixed constants above belong here, while
// the ids stay bound values. Rows are grouped by the method's name, not its id: two methods with
// the same name in the company come out as one line. An entry without a matching method is left
// out by the inner join, and a shift without matching entries gives an empty list.
QList<TTotalFormaPagamento> formas(const char* condicao, int aIdCaixa, int aIdEmpresa) {
    QSqlQuery q(MainDatabase());
    executa(q, QString::fromUtf8(kFormas).arg(QString::fromUtf8(condicao)), aIdCaixa, aIdEmpresa);
    QList<TTotalFormaPagamento> r;
    while (q.next()) r.append({q.value(0).toString(), q.value(1).toDouble()});
    return r;
}

}  // namespace

// The shift row is cross joined with t, which has exactly one row of totals, so an existing shift
// gives one row even without entries and an unknown one gives none. Inside, pg holds the sale
// payments ("E", "V") and est their reversals ("S", "E"). Table, counter, PDV and delivery totals
// count only settled payments, the comanda total asks for a sale in situation 1, and the sale
// counts take any sale with a payment entry. Discounts and numbers of people come from sales
// opened in this shift, valor_couver from sales with entries in it.
QString TCaixaStatus::SqlExtrato() { return QString::fromUtf8(kEntradas); }

// The rows stay in the caller's q, which must live as long as they are read and must already
// belong to the right database connection.
void TCaixaStatus::doAbreExtrato(QSqlQuery& q, int aIdCaixa, int aIdEmpresa) { executa(q, SqlExtrato(), aIdCaixa, aIdEmpresa); }

// Two balances come back. saldo_dinheiro is worked out here from cash alone: float 100, supplies
// 50, cash payments less cash reversals 300, other cash credits 20, withdrawals 80 and other
// debits 10 give 100 + 50 + 300 + 20 - 90 = 380. saldo comes from fn_saldo_caixa, and diferenca is
// the informed total less saldo, so informing 370 against a saldo of 380 gives -10, a shortage.
QVariantMap TCaixaStatus::doTotalizaCaixa(int aIdCaixa, int aIdEmpresa) {
    QSqlQuery q(MainDatabase());
    doAbreExtrato(q, aIdCaixa, aIdEmpresa);
    QVariantMap r;
    // No such shift in this company: the caller gets an empty map, not zeros.
    if (!q.next()) return r;
    const QSqlRecord rec = q.record();
    // The keys are the column names of the SQL, so renaming a column there changes what callers
    // must look up. A second column with the same name would overwrite the first.
    for (int i = 0; i < rec.count(); ++i) r.insert(rec.fieldName(i), q.value(i));
    return r;
}

QList<TTotalFormaPagamento> TCaixaStatus::doTotalizaFormasPagamento(int aIdCaixa, int aIdEmpresa) {
    return formas(kVendaOuRecebimento, aIdCaixa, aIdEmpresa);
}

QList<TTotalFormaPagamento> TCaixaStatus::doRecebimentosCrediario(int aIdCaixa, int aIdEmpresa) {
    return formas(kRecebimento, aIdCaixa, aIdEmpresa);
}

// Selects by the opening moment only: a shift opened before aDe is not listed even if it closed
// inside the period. The id in the sort order settles shifts opened at the same moment.
QList<TCaixaLista> TCaixaStatus::doListaCaixas(int aIdEmpresa, const QDateTime& aDe, const QDateTime& aAte) {
    QSqlQuery q(MainDatabase());
    if (!q.prepare(QStringLiteral(
            "SELECT c.id_caixa, c.id_empresa, to_char(c.data_abertura, 'DD/MM/YYYY HH24:MI'), "
            "to_char(c.data_fechamento, 'DD/MM/YYYY HH24:MI'), u.usu_002, c.id_situacao, fn_situacoes(c.id_situacao) "
            "FROM caixa c LEFT JOIN usuarios u ON u.usu_001 = c.id_usuario "
            // The end is a time to the second: a shift opened within that second is listed.
            "WHERE c.id_empresa = :emp AND c.data_abertura >= :de "
            "AND c.data_abertura < CAST(:ate AS timestamp) + interval '1 second' ORDER BY c.data_abertura, c.id_caixa")))
        throw Exception(q.lastError().text());
    q.bindValue(QStringLiteral(":emp"), aIdEmpresa);
    q.bindValue(QStringLiteral(":de"), aDe);
    q.bindValue(QStringLiteral(":ate"), aAte);
    if (!q.exec()) throw Exception(q.lastError().text());
    QList<TCaixaLista> r;
    // The dates are already text made by the server, so no local date format affects them. A shift
    // without a closing moment gives a null there, which toString turns into an empty Fechamento,
    // and a shift whose user is not found is still listed, with an empty name.
    while (q.next()) {
        TCaixaLista c;
        c.IdCaixa = q.value(0).toInt();
        c.IdEmpresa = q.value(1).toInt();
        c.Abertura = q.value(2).toString();
        c.Fechamento = q.value(3).toString();
        c.Usuario = q.value(4).toString();
        c.Situacao = q.value(5).toInt();
        c.DescSituacao = q.value(6).toString();
        r << c;
    }
    return r;
}

}  // namespace zunfo::caixa
