/*
 * Runs the queries behind the product editor's side tabs and turns their rows into plain structs
 * or pairs. The step methods work on etapa_produtos, where ordem holds each link's position within
 * a product code: Etapas reads the links, while VinculaEtapas and MoveEtapa change positions
 * inside a transaction, after taking the same lock. The two sales queries only read, and they
 * receive the company as a parameter, whereas the step methods take it from the session.
 */
#include "registry/uAbasProduto.h"

#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "registry/uCadastroEtapa.h"
#include "registry/uSqlRegistro.h"

namespace zunfo::registry {

// DISTINCT ON with ORDER BY codigo, id keeps the row with the lowest id for each code, so a
// printer registered under several stations is listed once. The cut applies to the whole label:
// for code 7, "7 - " takes 4 of the 30 characters and leaves 26 for the name.
QList<QPair<int, QString>> TAbasProduto::Impressoras() {
    QList<QPair<int, QString>> lista{{-1, QStringLiteral("NENHUMA")}};
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT DISTINCT ON (codigo) codigo, COALESCE(nome, '') FROM impressoras "
                                            "ORDER BY codigo, id"),
                             {});
    while (q.next())
        lista.append({q.value(0).toInt(), (q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString()).left(30)});
    return lista;
}

// The inner join on etapa_opcoes is what drops a step without active options. It also yields one
// row per option, which the GROUP BY folds back into one row per link; ep.id is in the grouping so
// that two links to the same step stay apart.
QList<TEtapaVinculada> TAbasProduto::Etapas(const QString& codigo) {
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT ep.id, e.id, ep.ordem, CASE e.tipo WHEN 'O' THEN 'OPCIONAL' WHEN 'A' THEN 'OBSERVAÇÃO' "
                       "ELSE 'PRODUTO' END, e.titulo, "
                       "left(string_agg(o.titulo, ', ' ORDER BY o.titulo), 300) "
                       "FROM etapa_produtos ep JOIN etapa e ON e.id = ep.id_etapa AND e.status = 1 "
                       "JOIN etapa_opcoes o ON o.id_etapa = e.id AND o.status = 1 "
                       "WHERE ep.id_produto = ? AND ep.id_empresa = ? AND ep.status = 1 "
                       "GROUP BY ep.id, e.id, ep.ordem, e.tipo, e.titulo ORDER BY ep.ordem, ep.id"),
        {codigo, DadosSessao().iEmp});
    return LeLinhas(q, [](const QSqlQuery& l) {
        TEtapaVinculada e;
        e.IdVinculo = l.value(0).toInt();
        e.IdEtapa = l.value(1).toInt();
        e.Ordem = l.value(2).toInt();
        e.Tipo = l.value(3).toString();
        e.Titulo = l.value(4).toString();
        e.Opcoes = l.value(5).toString();
        return e;
    });
}

void TAbasProduto::VinculaEtapas(const QString& codigo, const QList<int>& etapas) {
    TTransacao transacao;
    // Taken before the first order is read, so that two stations adding links at once don't work
    // out the same position.
    BloqueiaProximoCodigo(QStringLiteral("etapa_produtos"));
    // ProximaOrdem is asked again for each step, after the previous insert and in the same
    // transaction, so the new links follow one another in the order of the list.
    for (int etapa : etapas)
        ExecutaSql(QStringLiteral("INSERT INTO etapa_produtos (id_etapa, id_produto, ordem, status, id_empresa) "
                                  "VALUES (?, ?, ?, 1, ?)"),
                   {etapa, codigo, TConsultaEtapas::ProximaOrdem(codigo), DadosSessao().iEmp});
    transacao.Commit();
}

// Example: a link at order 3 with sentido -1 gives vizinha 2; the rows of that code at 2 go to 3,
// then the link goes to 2. A sentido of 0 counts as down. If no row holds the neighbouring order,
// the first update touches nothing and the link still takes that number.
void TAbasProduto::MoveEtapa(const QString& codigo, int idVinculo, int sentido) {
    TTransacao transacao;
    BloqueiaProximoCodigo(QStringLiteral("etapa_produtos"));
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT ordem FROM etapa_produtos WHERE id = ? AND id_empresa = ?"),
                             {idVinculo, DadosSessao().iEmp});
    // An unknown link, or one of another company, ends here before anything is written.
    if (!q.next()) return;
    const int ordem = q.value(0).toInt();
    const int vizinha = ordem + (sentido < 0 ? -1 : 1);
    ExecutaSql(QStringLiteral("UPDATE etapa_produtos SET ordem = ? WHERE id_produto = ? AND ordem = ? AND id <> ? "
                              "AND id_empresa = ?"),
               {ordem, codigo, vizinha, idVinculo, DadosSessao().iEmp});
    ExecutaSql(QStringLiteral("UPDATE etapa_produtos SET ordem = ? WHERE id = ? AND id_empresa = ?"),
               {vizinha, idVinculo, DadosSessao().iEmp});
    transacao.Commit();
}

void TAbasProduto::ExcluiEtapa(int idVinculo) { TConsultaEtapas::ExcluiVinculo(idVinculo); }

// The match is exact and case-sensitive, so callers trim the letter first. The names go through
// fromUtf8 because "BALCÃO" isn't plain ASCII.
QString TAbasProduto::NomeCanal(const QString& letra) {
    static const std::pair<const char*, const char*> kCanais[] = {
        {"D", "DELIVERY"}, {"B", "BALCÃO"}, {"P", "PDV"}, {"M", "MESA"}, {"C", "COMANDA"}};
    for (const auto& [l, nome] : kCanais)
        if (letra == QLatin1String(l)) return QString::fromUtf8(nome);
    return QStringLiteral("DESCONHECIDO");
}

// The end date is compared as "before the next day", so with ate on 31 March a sale at 23:59 that
// day still counts. The total without promotion is quantity times valor_sem_promocao, with a null
// price counted as 0: 2 units at 10.00 add 20.00. Rows are grouped by the promotion's name, so
// promotions sharing a name on the same day and channel are added together. canal is bound twice,
// for the "no filter" test and for the comparison; the COALESCE also covers a null QString, which
// Qt binds as NULL.
QList<TLinhaRelPromocao> TAbasProduto::RelatorioPromocoes(int idProduto, int empresa, const QDate& de, const QDate& ate,
                                                          const QString& canal) {
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT CAST(v.ven_004 AS date) AS dia, p.nome, COALESCE(v.ven_024, ''), "
                       "SUM(i.ite_002), SUM(i.ite_005), SUM(i.ite_002 * COALESCE(i.valor_sem_promocao, 0)) "
                       "FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
                       "JOIN promocao p ON p.id = i.id_promocao "
                       "WHERE i.mat_001 = ? AND i.emp_001 = ? AND v.sit_001 = 1 AND i.sit_001 = 4 "
                       "AND v.ven_004 >= CAST(? AS date) AND v.ven_004 < CAST(? AS date) + 1 AND (COALESCE(?, '') = '' OR v.ven_024 = ?) "
                       "GROUP BY p.nome, CAST(v.ven_004 AS date), v.ven_024 ORDER BY dia, p.nome, v.ven_024"),
        {idProduto, empresa, de, ate, canal, canal});
    return LeLinhas(q, [](const QSqlQuery& l) {
        TLinhaRelPromocao r;
        r.Data = l.value(0).toDate();
        r.Promocao = l.value(1).toString();
        r.Canal = NomeCanal(l.value(2).toString().trimmed());
        r.Qtde = l.value(3).toDouble();
        r.TotalComPromocao = l.value(4).toDouble();
        r.TotalSemPromocao = l.value(5).toDouble();
        return r;
    });
}

// For hoje 17/05/2024 the start is 01/05/2023, so the range can cover 13 calendar months, the
// current one included. The month comes from the opening of the cash shift and not from the sale's
// own date. SELECT DISTINCT reduces several cash entries of one sale in one shift to a single row;
// without it the join would repeat the sale's items and multiply the quantity.
QList<QPair<QString, double>> TAbasProduto::QuantidadePorMes(int idProduto, int empresa, const QDate& hoje) {
    const QDate desde(hoje.year() - 1, hoje.month(), 1);
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT to_char(c.data_abertura, 'MM/YYYY') AS mes, SUM(i.ite_002) "
                       "FROM (SELECT DISTINCT id_caixa, id_venda, id_empresa FROM caixaitem "
                       "WHERE id_empresa = ? AND id_venda IS NOT NULL) ci "
                       "JOIN caixa c ON c.id_caixa = ci.id_caixa AND c.id_empresa = ci.id_empresa "
                       "JOIN vendaitem i ON i.ven_001 = ci.id_venda AND i.emp_001 = ci.id_empresa "
                       "WHERE i.mat_001 = ? AND i.sit_001 NOT IN (0, 1, 2, 3) AND c.data_abertura >= ? "
                       "GROUP BY 1 ORDER BY 1"),
        {empresa, idProduto, desde});
    return LeLinhas(q, [](const QSqlQuery& l) { return QPair<QString, double>(l.value(0).toString(), l.value(1).toDouble()); });
}

}  // namespace zunfo::registry
