/*
 * Builds one SQL statement per question about who ordered sale lines, runs it on the main database
 * and copies the rows into plain structs. The statements on sale lines start with the WITH prefix
 * from linhas(), whose last table, contadas, already holds the amount and units that count for a
 * line; a method then appends its own SELECT over it. abre() prepares, binds and executes the
 * joined text, and consulta() adds the loop over the rows. Ticket touches no database: it pairs
 * two lists the caller got from Painel. No state is kept between calls, and a database error
 * leaves as EDatabaseError with the metric's tag in front.
 */
#include "reports/uRankingUsuario.h"

#include <algorithm>

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>

#include "core/Exceptions.h"
#include "core/uMainDatabase.h"

namespace zunfo::reports {

namespace {

// The lines a metric reads: of the company's finished sales, registered in the period (or
// from `desde` on, for the history), on the ticked channels. `chave` is what a status-3 group
// total is kept per (the product, or the product's category).
QString linhas(const TFiltroRanking& f, bool historico, const char* chave) {
    // With no letter or all five, no condition is added, so sales whose ven_024 holds some other
    // value count too. The letters go into the text unbound, which relies on Canais() returning
    // nothing but its five fixed letters: M and P give " AND ve.ven_024 IN ('M','P')".
    QString canais;
    const QStringList letras = TRankingUsuario::Canais(f.canais);
    if (!letras.isEmpty() && letras.size() < 5) {
        QStringList q;
        for (const QString& l : letras) q << QLatin1Char('\'') + l + QLatin1Char('\'');
        canais = QStringLiteral(" AND ve.ven_024 IN (%1)").arg(q.join(QLatin1Char(',')));
    }
    // The history has a lower bound only and uses :desde in place of :dti and :dtf; abre() binds
    // whichever of these names the text contains.
    const QString datas = historico ? QStringLiteral("i.data_cadastro >= :desde")
                                    : QStringLiteral("i.data_cadastro >= :dti AND i.data_cadastro < :dtf");
    // A status-4 line counts for its value less the status-3 total of its group, never below zero,
    // and a status-3 line for its own value. With an active line of 50.00 and a status-3 line of
    // 20.00 for the same sale and product, the first counts 30.00 and the second 20.00, each for
    // its own user. Status-2 lines stay in with zero so that FinalizadoXCancelado can count them.
    // A null or NaN quantity is read as 0.
    return QStringLiteral(
               "WITH linhas AS (SELECT i.ven_001, i.emp_001, i.mat_001, i.gar_001, i.sit_001, i.ite_005, "
               "  COALESCE(NULLIF(i.ite_002, 'NaN'), 0) AS qtde, m.mat_003, m.cat_001, i.data_cadastro "
               "  FROM vendaitem i JOIN venda ve ON ve.ven_001 = i.ven_001 AND ve.emp_001 = i.emp_001 "
               "  LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
               "  WHERE ve.sit_001 = 1 AND ve.emp_001 = :empresa AND i.sit_001 IN (2, 3, 4) AND %1%2), "
               // the status-3 totals of every user, per sale and key, over the same single scan
               "grupo AS (SELECT l.*, "
               "  SUM(l.ite_005) FILTER (WHERE l.sit_001 = 3) OVER w AS valor_grupo, "
               "  SUM(l.qtde) FILTER (WHERE l.sit_001 = 3) OVER w AS qtde_grupo "
               "  FROM linhas l WINDOW w AS (PARTITION BY l.ven_001, l.emp_001, l.%3)), "
               "contadas AS (SELECT l.*, "
               "  CASE WHEN l.sit_001 = 4 THEN GREATEST(l.ite_005 - COALESCE(l.valor_grupo, 0), 0) "
               "       WHEN l.sit_001 = 3 THEN l.ite_005 ELSE 0 END AS valor_contado, "
               "  CASE WHEN l.sit_001 = 4 THEN GREATEST(l.qtde - COALESCE(l.qtde_grupo, 0), 0) "
               "       WHEN l.sit_001 = 3 THEN l.qtde ELSE 0 END AS qtde_contada "
               "  FROM grupo l) ")
        .arg(datas, canais, QLatin1String(chave));
}

// The ticked users as one bound array; nothing when every user counts.
QString usuarios(const TFiltroRanking& f) {
    // The filter belongs in the final SELECT, where contadas has the alias c. Placed inside
    // linhas() it would drop the status-3 lines of unticked users before the group totals are
    // taken, and the ticked users' amounts would come out too high.
    return f.usuarios.isEmpty() ? QString() : QStringLiteral(" AND c.gar_001 = ANY(CAST(:usuarios AS integer[]))");
}

// Prepares and runs the statement and returns it positioned before the first row. The caller
// passes only the values particular to its metric in `extra`; company, period and users are always
// prepared here.
QSqlQuery abre(const QString& tag, const QString& sql, const TFiltroRanking& f, const QVariantMap& extra = {}) {
    QSqlQuery q(MainDatabase());
    if (!q.prepare(sql)) throw EDatabaseError(tag + q.lastError().text());
    QVariantMap v = extra;
    v[QStringLiteral("empresa")] = f.empresa;
    v[QStringLiteral("dti")] = QDateTime(f.inicio, QTime(0, 0));
    // The upper bound is midnight after the last day and is compared with "<", so a period ending
    // on 31 March takes lines up to the last instant of that day.
    v[QStringLiteral("dtf")] = QDateTime(f.fim.addDays(1), QTime(0, 0));
    QStringList ids;
    for (int id : f.usuarios) ids << QString::number(id);
    // PostgreSQL's array text form: users 3 and 7 become "{3,7}", which the statement casts to
    // integer[]. With no user ticked the text lacks :usuarios and the value is not bound.
    v[QStringLiteral("usuarios")] = QStringLiteral("{%1}").arg(ids.join(QLatin1Char(',')));
    // Only names found in the text are bound, since the metrics use different subsets. The test is
    // a plain substring search, so ":usuario" would also be found inside ":usuarios"; keep the two
    // out of the same statement.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key())) q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec()) throw EDatabaseError(tag + q.lastError().text());
    return q;
}

// Runs a metric and reads each row into a line.
template <class F>
QList<TLinhaRanking> consulta(const QString& tag, const QString& sql, const TFiltroRanking& f, const QVariantMap& extra,
                              F&& le) {
    // `le` gets the query standing on a row and a fresh line with default values, so fields it
    // leaves alone stay zero or empty.
    QSqlQuery q = abre(tag, sql, f, extra);
    QList<TLinhaRanking> r;
    while (q.next()) {
        TLinhaRanking l;
        le(q, l);
        r << l;
    }
    return r;
}

}  // namespace

QList<TUsuarioRanking> TRankingUsuario::Usuarios(bool inativos, bool somenteGarcons) {
    // "WHERE 1=1" lets each optional condition be appended with its own AND.
    QString sql = QStringLiteral("SELECT 1 AS ord, u.usu_001, u.usu_002, u.sit_001 FROM usuarios u WHERE 1=1");
    if (!inativos) sql += QStringLiteral(" AND sit_001 = 4 ");
    if (somenteGarcons) sql += QStringLiteral(" AND b_funcao_garcom ");
    // The sort works on the positions of the union's columns: ord, then name, then id. The
    // constant row has ord 0 against 1 for the users, which keeps it on top whatever the names
    // are.
    sql += QStringLiteral(" UNION SELECT 0, -1, '(TODOS)', 0 ORDER BY 1, 3, 2");
    QSqlQuery q(MainDatabase());
    if (!q.exec(sql)) throw EDatabaseError(QStringLiteral("[DoCarregaUsuarios] ") + q.lastError().text());
    QList<TUsuarioRanking> r;
    while (q.next()) {
        TUsuarioRanking u{q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt()};
        if (u.status == 3) u.usuario = QStringLiteral("[ I ] ") + u.usuario;
        r << u;
    }
    return r;
}

// Walking the fixed letters instead of the input gives the order and also removes repeats: D, M,
// M, X comes back as M, D.
QStringList TRankingUsuario::Canais(const QStringList& marcados) {
    QStringList r;
    for (const char* l : {"M", "C", "P", "B", "D"})
        if (marcados.contains(QLatin1String(l))) r << QLatin1String(l);
    return r;
}

// Window functions run after GROUP BY, so row_number() numbers users, not lines. The inner join
// leaves out lines whose gar_001 matches no user, and a user without lines in the period has no
// row in either list.
TPainelRanking TRankingUsuario::Painel(const TFiltroRanking& f) {
    // One row per user by id, with the user's place by name for the lines chart.
    QSqlQuery q = abre(QStringLiteral("[ConsultaQtdesPedidosUsuarios] "),
                       linhas(f, false, "mat_001") +
                           QStringLiteral("SELECT u.usu_001, u.usu_002 AS usuario, COUNT(*) AS qtde, "
                                          "SUM(c.valor_contado) AS total_venda, SUM(c.qtde_contada) AS total_qtde, "
                                          "row_number() OVER (ORDER BY u.usu_002, u.usu_001) AS por_nome FROM contadas c "
                                          "JOIN usuarios u ON u.usu_001 = c.gar_001 WHERE c.sit_001 IN (3, 4)%1 "
                                          "GROUP BY u.usu_001, u.usu_002 ORDER BY u.usu_001")
                               .arg(usuarios(f)),
                       f);
    TPainelRanking r;
    QList<QPair<qint64, TLinhaRanking>> porNome;
    while (q.next()) {
        TLinhaRanking v;
        v.id = q.value(0).toInt();
        v.usuario = q.value(1).toString();
        v.totalVenda = q.value(3).toDouble();
        v.totalQtde = q.value(4).toDouble();
        r.valores << v;
        TLinhaRanking p;
        p.id = v.id;
        p.usuario = v.usuario;
        p.qtdePedidos = q.value(2).toInt();
        porNome << qMakePair(q.value(5).toLongLong(), p);
    }
    // The place comes from the database, so the names follow its collation and not a QString
    // comparison. Row numbers are unique, so the unstable sort has no ties to shuffle.
    std::sort(porNome.begin(), porNome.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& p : porNome) r.pedidos << p.second;
    return r;
}

// This and QtdesEhValores each run the whole statement again; a caller that needs both lists
// should call Painel once.
QList<TLinhaRanking> TRankingUsuario::QtdesPedidos(const TFiltroRanking& f) { return Painel(f).pedidos; }

QList<TLinhaRanking> TRankingUsuario::QtdesEhValores(const TFiltroRanking& f) { return Painel(f).valores; }

QList<TLinhaRanking> TRankingUsuario::Ticket(const QList<TLinhaRanking>& pedidos, const QList<TLinhaRanking>& valores) {
    QHash<int, int> linhasDe;
    for (const TLinhaRanking& p : pedidos) linhasDe.insert(p.id, p.qtdePedidos);
    QList<TLinhaRanking> r;
    for (const TLinhaRanking& v : valores) {
        const auto it = linhasDe.constFind(v.id);
        if (it == linhasDe.constEnd()) continue;
        TLinhaRanking t;
        t.id = v.id;
        t.usuario = v.usuario.trimmed();
        t.qtdePedidos = *it;
        t.totalVenda = v.totalVenda;
        t.ticket = *it > 0 ? v.totalVenda / *it : 0;
        r << t;
    }
    return r;
}

// Status-3 totals are kept per product id, while the rows are grouped by product and category
// name, so products sharing both names merge into one row. The left join keeps products without a
// category, with an empty text. The ticked users in the filter play no part here.
QList<TLinhaRanking> TRankingUsuario::ItensPorUsuario(const TFiltroRanking& f, int usuario) {
    return consulta(QStringLiteral("[ConsultaItensCategoriaPorUsuario] "),
                    linhas(f, false, "mat_001") +
                        QStringLiteral("SELECT c.mat_003 AS produto, ca.cat_002 AS categoria, SUM(c.qtde_contada) AS "
                                       "total_qtde, SUM(c.valor_contado) AS total_venda FROM contadas c "
                                       "LEFT JOIN categoria ca ON ca.cat_001 = c.cat_001 AND ca.emp_001 = c.emp_001 "
                                       "WHERE c.sit_001 IN (3, 4) AND c.gar_001 = :usuario "
                                       "GROUP BY c.mat_003, ca.cat_002 ORDER BY total_venda DESC, produto"),
                    f, {{QStringLiteral("usuario"), usuario}}, [](QSqlQuery& q, TLinhaRanking& l) {
                        l.rotulo = q.value(0).toString();
                        l.categoria = q.value(1).toString();
                        l.totalQtde = q.value(2).toDouble();
                        l.totalVenda = q.value(3).toDouble();
                    });
}

// The "cat_001" key takes status-3 totals off across the whole category, so the sums can differ
// from ItensPorUsuario. In one sale and category, an active 30.00 of one product and a status-3
// 20.00 of another count 50.00 by product, but 10.00 + 20.00 = 30.00 by category.
QList<TLinhaRanking> TRankingUsuario::CategoriasPorUsuario(const TFiltroRanking& f, int usuario) {
    return consulta(
        QStringLiteral("[ConsultaCategoriaPorUsuario] "),
        linhas(f, false, "cat_001") +
            QStringLiteral("SELECT ca.cat_002 AS categoria, SUM(c.valor_contado) AS total_venda FROM contadas c "
                           "LEFT JOIN categoria ca ON ca.cat_001 = c.cat_001 AND ca.emp_001 = c.emp_001 "
                           "WHERE c.sit_001 IN (3, 4) AND c.gar_001 = :usuario "
                           "GROUP BY ca.cat_002 ORDER BY total_venda DESC, categoria"),
        f, {{QStringLiteral("usuario"), usuario}}, [](QSqlQuery& q, TLinhaRanking& l) {
            l.rotulo = q.value(0).toString();
            l.totalVenda = q.value(1).toDouble();
        });
}

// Counts lines, not amounts. linhas() lets through statuses 2, 3 and 4 only, so ELSE stands for 3
// and 4. The descending order puts FINALIZADO first, and a word without lines has no row.
QList<TLinhaRanking> TRankingUsuario::FinalizadoXCancelado(const TFiltroRanking& f, int usuario) {
    return consulta(QStringLiteral("[ConsultaFinalizadoXCancelado] "),
                    linhas(f, false, "mat_001") +
                        QStringLiteral("SELECT CASE WHEN c.sit_001 = 2 THEN 'CANCELADO' ELSE 'FINALIZADO' END AS "
                                       "status_pedido, COUNT(*) AS qtde_pedidos FROM contadas c "
                                       "WHERE c.gar_001 = :usuario GROUP BY 1 ORDER BY 1 DESC"),
                    f, {{QStringLiteral("usuario"), usuario}}, [](QSqlQuery& q, TLinhaRanking& l) {
                        l.rotulo = q.value(0).toString();
                        l.qtdePedidos = q.value(1).toInt();
                    });
}

// The start is the same day twelve months back: from 15 March 2025 it is 15 March 2024, so March
// can appear twice, once per year. A month without lines has no row.
QList<TLinhaRanking> TRankingUsuario::Historico(const TFiltroRanking& f, int usuario, const QDate& hoje) {
    static const char* meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    return consulta(
        QStringLiteral("[ConsultaHistorico] "),
        linhas(f, true, "mat_001") +
            QStringLiteral("SELECT (EXTRACT(YEAR FROM c.data_cadastro) * 100 + EXTRACT(MONTH FROM "
                           "c.data_cadastro))::int AS ano_mes, SUM(c.valor_contado) AS total_venda "
                           "FROM contadas c WHERE c.sit_001 IN (3, 4) AND c.gar_001 = :usuario "
                           "GROUP BY 1 ORDER BY 1"),
        f,
        {{QStringLiteral("usuario"), usuario}, {QStringLiteral("desde"), QDateTime(hoje.addMonths(-12), QTime(0, 0))}},
        [](QSqlQuery& q, TLinhaRanking& l) {
            // The year and month come as one number: 202403 % 100 is 3, which picks "MAR" at index
            // 2. qBound keeps the index inside the twelve names.
            const int anoMes = q.value(0).toInt();
            l.rotulo = QString::fromLatin1(meses[qBound(1, anoMes % 100, 12) - 1]);
            // Here qtdePedidos carries the year and month, not a count. It tells apart two points
            // that share a month label.
            l.qtdePedidos = anoMes;
            l.totalVenda = q.value(1).toDouble();
        });
}

}  // namespace zunfo::reports
