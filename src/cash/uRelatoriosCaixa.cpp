#include "cash/uRelatoriosCaixa.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace zunfo::caixa {

namespace {

// The ids as one array value ("{5,6}"), bound like any other value.
QString arrayDe(const QList<int>& ids) {
    QStringList l;
    for (int id : ids) l << QString::number(id);
    return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
}

QSqlQuery executa(const QString& sql, const QList<QPair<QString, QVariant>>& valores) {
    QSqlQuery q(MainDatabase());
    if (!q.prepare(sql)) throw Exception(QStringLiteral("[RELATÓRIO DO CAIXA] ") + q.lastError().text());
    for (const auto& [nome, valor] : valores) q.bindValue(nome, valor);
    if (!q.exec()) throw Exception(QStringLiteral("[RELATÓRIO DO CAIXA] ") + q.lastError().text());
    return q;
}

const char* const kAtendentes = R"SQL(
WITH v AS (SELECT ven_001, emp_001 FROM venda
            WHERE emp_001 = :emp AND id_caixa_abertura = ANY (CAST(:caixas AS integer[])) AND sit_001 = 1
              AND ven_024 IN ('M', 'C')
              AND (COALESCE(ven_008, 0) > COALESCE(valor_couver, 0) OR COALESCE(taxa_servico_regulamentada, 0) > 0)),
l AS (SELECT i.ven_001, i.mat_001, i.gar_001, i.sit_001,
             CASE WHEN i.ite_002 = 'NaN' THEN 0 ELSE COALESCE(i.ite_002, 0) END AS qtde, COALESCE(i.ite_005, 0) AS valor
        FROM vendaitem i JOIN v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001
        JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001
       WHERE NOT COALESCE(m.sem_taxa_servico, false)),
inativos AS (SELECT ven_001, mat_001, gar_001, SUM(qtde) AS qtde, SUM(valor) AS valor FROM l WHERE sit_001 = 3
              GROUP BY 1, 2, 3),
inativos_produto AS (SELECT ven_001, mat_001, SUM(qtde) AS qtde, SUM(valor) AS valor FROM inativos GROUP BY 1, 2),
ativos AS (SELECT l.gar_001, GREATEST(l.qtde - COALESCE(p.qtde, 0), 0) AS qtde,
                  GREATEST(l.valor - COALESCE(p.valor, 0), 0) AS valor
             FROM l LEFT JOIN inativos_produto p ON p.ven_001 = l.ven_001 AND p.mat_001 = l.mat_001
            WHERE l.sit_001 = 4),
todos AS (SELECT gar_001, qtde, valor FROM ativos UNION ALL SELECT gar_001, qtde, valor FROM inativos)
SELECT COALESCE(u.usu_002, ''), SUM(t.qtde), SUM(t.valor)
  FROM todos t LEFT JOIN usuarios u ON u.usu_001 = t.gar_001
 GROUP BY 1 ORDER BY 1
)SQL";

const char* const kCanal =
    "CASE v.ven_024 WHEN 'M' THEN 'MESA' WHEN 'B' THEN 'BALCÃO' WHEN 'C' THEN 'COMANDA' WHEN 'D' THEN 'DELIVERY' "
    "WHEN 'P' THEN 'PDV' ELSE 'Outro' END";

}  // namespace

QList<TTaxaAtendente> TRelatoriosCaixa::doTaxaServicoAtendente(const QList<int>& aCaixas, int aIdEmpresa, double aFracao) {
    QSqlQuery q = executa(QString::fromUtf8(kAtendentes),
                          {{QStringLiteral(":emp"), aIdEmpresa}, {QStringLiteral(":caixas"), arrayDe(aCaixas)}});
    QList<TTaxaAtendente> r;
    while (q.next()) r.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(2).toDouble() * aFracao});
    return r;
}

QList<TVendaCancelada> TRelatoriosCaixa::doVendasCanceladas(int aIdCaixa, int aIdEmpresa) {
    QSqlQuery q = executa(QStringLiteral(
        "SELECT v.ven_001, COALESCE(v.ven_027, ''), COALESCE(v.ven_009, 0), "
        "CASE v.ven_024 WHEN 'M' THEN 'MESA' WHEN 'C' THEN 'COMANDA' WHEN 'D' THEN 'DELIVERY' WHEN 'P' THEN 'PDV' "
        "WHEN 'B' THEN 'BALCÃO' ELSE 'DESCONHECIDO' END "
        "FROM venda v WHERE v.emp_001 = :emp AND v.id_caixa_abertura = :caixa AND v.sit_001 = 2 "
        "AND COALESCE(v.ven_027, '') NOT LIKE '* Transferido%' ORDER BY v.ven_004, v.ven_001"),
                          {{QStringLiteral(":emp"), aIdEmpresa}, {QStringLiteral(":caixa"), aIdCaixa}});
    QList<TVendaCancelada> r;
    while (q.next()) r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toString()});
    return r;
}

QList<TProdutoCancelado> TRelatoriosCaixa::doProdutosCancelados(int aIdCaixa, int aIdEmpresa) {
    QSqlQuery q = executa(QStringLiteral(
        "SELECT i.ven_001, COALESCE(m.mat_003, ''), COALESCE(i.ite_002, 0), COALESCE(i.ite_005, 0) "
        "FROM vendaitem i LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
        "WHERE i.emp_001 = :emp AND i.sit_001 = 2 AND COALESCE(i.ite_006, '') NOT LIKE 'AGRUPADO AUTOMATICAMENTE PELO SISTEMA%' "
        "AND i.ven_001 IN (SELECT id_venda FROM caixaitem WHERE id_caixa = :caixa AND id_empresa = :emp) "
        "UNION ALL "
        "SELECT i.ven_001, COALESCE(m.mat_003, ''), COALESCE(i.ite_002, 0), COALESCE(i.ite_005, 0) "
        "FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
        "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
        "WHERE v.emp_001 = :emp AND v.id_caixa_abertura = :caixa AND v.sit_001 = 2 ORDER BY 1, 2"),
                          {{QStringLiteral(":emp"), aIdEmpresa}, {QStringLiteral(":caixa"), aIdCaixa}});
    QList<TProdutoCancelado> r;
    while (q.next()) r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble()});
    return r;
}

bool TRelatoriosCaixa::doTotaisAgrupados(const QList<int>& aCaixas, int aIdEmpresa, double aFracao, TTotaisAgrupados& t) {
    if (aCaixas.isEmpty()) {
        Dialog::Sistema::TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Selecione os Caixas na Grade !"));
        return false;
    }
    t = TTotaisAgrupados();
    const QList<QPair<QString, QVariant>> p = {{QStringLiteral(":emp"), aIdEmpresa}, {QStringLiteral(":caixas"), arrayDe(aCaixas)}};
    const QString pagamentos = QStringLiteral(
        "FROM caixaitem ci JOIN venda v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa "
        "LEFT JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa "
        "WHERE ci.id_empresa = :emp AND ci.id_caixa = ANY (CAST(:caixas AS integer[])) AND ci.tipo_movimento = 'E' "
        "AND ci.classificacao = 'V' AND v.sit_001 = 1 ");
    QSqlQuery c = executa(QStringLiteral("SELECT %1, SUM(ci.valor), COUNT(DISTINCT v.ven_001) ").arg(QString::fromUtf8(kCanal)) +
                              pagamentos + QStringLiteral("GROUP BY 1 ORDER BY 1"),
                          p);
    while (c.next()) t.Canais.append({c.value(0).toString(), c.value(1).toDouble(), c.value(2).toInt()});
    QSqlQuery f = executa(QStringLiteral("SELECT COALESCE(f.for_002, ''), SUM(ci.valor) ") + pagamentos +
                              QStringLiteral("GROUP BY 1 ORDER BY 1"),
                          p);
    while (f.next()) t.Formas.append({f.value(0).toString(), f.value(1).toDouble()});
    QSqlQuery x = executa(QStringLiteral(
        "SELECT COALESCE(SUM((COALESCE(ven_008, 0) + COALESCE(taxa_servico_regulamentada, 0)) - COALESCE(valor_couver, 0)), 0), "
        "COALESCE(SUM(valor_couver), 0) FROM venda v WHERE v.emp_001 = :emp AND v.sit_001 = 1 AND v.ven_024 IN ('M', 'C') "
        "AND v.ven_001 IN (SELECT id_venda FROM caixaitem WHERE id_empresa = :emp "
        "AND id_caixa = ANY (CAST(:caixas AS integer[])))"),
                          p);
    if (x.next()) {
        t.TaxaServico = x.value(0).toDouble();
        t.Couvert = x.value(1).toDouble();
    }
    QSqlQuery s = executa(QStringLiteral(
        "SELECT '#' || c.id_caixa || ' ' || COALESCE(c.terminal, '') || ' ' || COALESCE(u.usu_002, '') || ' ' || "
        "to_char(c.data_abertura, 'DD/MM/YYYY HH24:MI') || ' - ' || "
        "COALESCE(to_char(c.data_fechamento, 'DD/MM/YYYY HH24:MI'), 'EM ABERTO') "
        "FROM caixa c LEFT JOIN usuarios u ON u.usu_001 = c.id_usuario "
        "WHERE c.id_empresa = :emp AND c.id_caixa = ANY (CAST(:caixas AS integer[])) ORDER BY c.id_caixa"),
                          p);
    while (s.next()) t.Caixas << s.value(0).toString();
    t.Atendentes = doTaxaServicoAtendente(aCaixas, aIdEmpresa, aFracao);
    return true;
}

}  // namespace zunfo::caixa
