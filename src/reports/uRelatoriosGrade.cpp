/*
 * Builds and opens the queries behind several report grids: the user-defined reports,
 * profitability and the ABC curve, receipts per payment method and the customer sales history.
 * Each opener works on a TQueryTela owned by the caller and keeps one order: close, set the text,
 * set the parameters, open, load the rows. Optional filters are either SQL fragments added to the
 * text or a flag parameter that switches a condition off. Combo lists and totals go through
 * executa on the main database instead. State between calls is kept in THistoricoVendas alone,
 * which holds its query lines and the last totals.
 */
#include "reports/uRelatoriosGrade.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uPostagemSessao.h"
#include "platform/report/uRelatorio.h"
#include "reports/uConsultaUsuario.h"
#include "ui/uQueryTela.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::reports {

namespace {

// The keys of `valores` come without the colon, which is added here. Prepare and execute errors
// both raise, so a returned query has run and stands before its first row.
QSqlQuery executa(const QString& sql, const QVariantMap& valores) {
    QSqlQuery q(MainDatabase());
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text());
    for (auto it = valores.begin(); it != valores.end(); ++it) q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    return q;
}

// The valid lines of a parameter text split into at least `campos` trimmed fields.
QList<QStringList> linhasValidas(const QString& texto, int campos) {
    QList<QStringList> r;
    for (const QString& bruta : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QString linha = bruta.trimmed();
        // A "--" anywhere drops the whole line, not just the text after it: "N|id|5 -- nota"
        // yields nothing.
        if (linha.isEmpty() || linha.contains(QLatin1String("--")) || !linha.contains(QLatin1Char('|'))) continue;
        QStringList f = linha.split(QLatin1Char('|'));
        // Extra fields are kept in the list, but both callers read just the first `campos` of
        // them, so a value cannot contain '|'.
        if (f.size() < campos) continue;
        for (QString& c : f) c = c.trimmed();
        r << f;
    }
    return r;
}

// Takes out every colon, so ":dti" and "dti" name the same parameter.
QString semDoisPontos(QString nome) { return nome.remove(QLatin1Char(':')).trimmed(); }

// The day-first date texts a station types, with or without the time.
QDateTime dataDoTexto(const QString& texto) {
    // The whole text has to fit a format, so a date followed by anything else fails them all and
    // gives an invalid QDateTime. A format without a time yields midnight.
    static const char* formatos[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy HH:mm:ss",
                                     "d/M/yyyy HH:mm",      "d/M/yyyy",         "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"};
    for (const char* f : formatos) {
        const QDateTime d = QDateTime::fromString(texto, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return {};
}

// The sale's channel as the history lists it.
const char* kTipoVendaHistorico =
    "cast(case v.ven_024 when 'M' then coalesce(me.mes_002, '') "
    "when 'B' then 'Balcão - ' || coalesce(v.ven_029::text, '') "
    "when 'C' then 'Comanda - ' || coalesce(v.ven_026::text, '') "
    "when 'D' then 'Delivery - ' || coalesce(v.ven_029::text, '') "
    "when 'P' then 'PDV' else 'Outro' end as varchar(20))";

// The fragments appended by the sale history's two radio groups.
QString fragmentoCanal(const QString& letra, const char* modelo) {
    // An empty or unlisted letter gives an empty fragment, which leaves the query without a
    // channel filter. The comparison is case-sensitive: "m" is not "M".
    static const QStringList letras = {QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("B"),
                                       QStringLiteral("C"), QStringLiteral("P")};
    // Only the five letters reach the text: the fragment never carries anything typed.
    if (!letras.contains(letra)) return QString();
    return QString::fromLatin1(modelo).arg(letra);
}

}  // namespace

// ---------------------------------------------------------------- user-defined reports

QList<TParametroCustomizado> LeParametrosConsulta(const QString& texto) {
    // The fields come as type, name, value: "N|:codigo|15" becomes parameter "codigo" with value
    // "15" and type "N".
    QList<TParametroCustomizado> r;
    for (const QStringList& f : linhasValidas(texto, 3)) {
        TParametroCustomizado p{semDoisPontos(f[1]), f[2], f[0]};
        // A line with a blank value is dropped, not kept as an empty parameter. The check for
        // empty values in AbreRelatorioCustomizado therefore concerns lists filled or changed
        // after this parse.
        if (p.parametro.isEmpty() || p.valor.isEmpty()) continue;
        r << p;
    }
    return r;
}

QList<TParametroCustomizado> LeParametrosRelatorio(const QString& texto) {
    QList<TParametroCustomizado> r;
    // Here the name comes first and there is no type: "titulo|Vendas" sets "titulo" to "Vendas".
    // PreparaRelatorioCustomizado hands these values to the layout as text.
    for (const QStringList& f : linhasValidas(texto, 2)) {
        TParametroCustomizado p{semDoisPontos(f[0]), f[1], QString()};
        if (p.parametro.isEmpty() || p.valor.isEmpty()) continue;
        r << p;
    }
    return r;
}

// Turns typed text into the value to bind. Dates are strict and raise when unreadable, while
// numbers and booleans fall back to 0 or false. An unknown or empty type returns the text as it
// came, spaces included.
QVariant ValorParametroCustomizado(const QString& tipo, const QString& texto) {
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("N")) {
        bool ok = false;
        // Whole numbers only: "12,5" does not convert and gives 0.
        const qlonglong v = texto.trimmed().toLongLong(&ok);
        return ok ? v : 0LL;
    }
    if (t == QLatin1String("D") || t == QLatin1String("DH")) {
        const QDateTime d = dataDoTexto(texto.trimmed());
        if (!d.isValid()) throw Exception(QStringLiteral("\"%1\" não é uma data válida !").arg(texto));
        return d;
    }
    if (t == QLatin1String("B")) {
        const QString b = texto.trimmed().toLower();
        // Besides "true", a number other than zero counts as true; any other word, "sim" included,
        // is false.
        if (b == QLatin1String("true")) return true;
        bool ok = false;
        const double n = b.toDouble(&ok);
        return ok && n != 0;
    }
    if (t == QLatin1String("F")) {
        bool ok = false;
        // The Brazilian reading comes first, so "1.234,56" is 1234.56 and "1.234" is 1234, the
        // point being a thousands separator there. The C locale gets what that reading refuses,
        // such as "0.5".
        double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
        if (!ok) v = QLocale::c().toDouble(texto.trimmed(), &ok);
        return ok ? v : 0.0;
    }
    return texto;
}

// Scale 2 has no case of its own: it shares the two-decimal default with 0 and any scale outside
// the list.
QString FormatoEscala(int escala) {
    switch (escala) {
        case 1: return QStringLiteral("##,##0.0");
        case 3: return QStringLiteral("##,##0.000");
        case 4: return QStringLiteral("##,##0.0000");
        case 5: return QStringLiteral("##,##0.00000");
        default: return QStringLiteral("##,##0.00");
    }
}

int TempoLimiteCustomizado() {
    // The floor of 1 matters because PostgreSQL takes a statement_timeout of 0 as no limit at all.
    return qMax(1, TConfigIni::LeInteger(QStringLiteral("RELATORIOS"), QStringLiteral("TEMPO_LIMITE_CUSTOMIZADO"), 120));
}

namespace {

// The server's refusals of a report's statement, told in the user's words.
QString textoRecusa(const EDatabaseError& e, int segundos) {
    // The choice rests on the SQLSTATE because the server's message text changes with its language
    // setting. An error raised without that code falls through to its own message.
    const QString estado = e.SqlState();
    if (estado == QLatin1String("57014"))
        return QStringLiteral("O relatório passou do tempo limite de %1 segundo(s) e foi interrompido.").arg(segundos);
    if (estado == QLatin1String("42501"))
        return QStringLiteral("O relatório tentou usar dados ou funções que os relatórios customizados não podem usar (") +
               e.message().trimmed() + QLatin1Char(')');
    if (estado == QLatin1String("25006"))
        return QStringLiteral("Os relatórios customizados só consultam dados: a instrução tentou gravar (") + e.message().trimmed() +
               QLatin1Char(')');
    if (estado == QLatin1String("55P03"))
        return QStringLiteral("O relatório esperou demais por dados que outra estação está alterando. Tente de novo.");
    return e.message();
}

}  // namespace

void AbreRelatorioCustomizado(ui::TQueryTela& q, const QString& sql, const QList<TParametroCustomizado>& parametros) {
    // Runs before q is touched, so if it raises, the grid keeps its earlier text and rows.
    ConfereConsultaUsuario(sql);
    q.Close();
    q.SetSQL(sql);
    for (const TParametroCustomizado& p : parametros) {
        if (p.valor.isEmpty())
            throw Exception(QStringLiteral("Informe o Parâmetro da Consulta \"%1\" !").arg(p.parametro));
        // Values are converted while q is still on its own connection, so an unreadable date
        // raises before the reader connection is made. The parameters have to survive the
        // SetConnection below.
        q.SetParam(p.parametro, ValorParametroCustomizado(p.tipo, p.valor));
    }
    // Whoever can write the table decides what runs here: it runs as the reader role, on a
    // connection of its own, read only, under a time-out, and whatever it did is rolled back.
    const QSqlDatabase principal = q.Connection();
    const int segundos = TempoLimiteCustomizado();
    // Declared outside the try, so it outlives the use of its connection: on every path q is back
    // on `principal` before `leitor` is destroyed.
    TConexaoLeitor leitor(principal);
    leitor.ConfereNoServidor(sql);
    QSqlDatabase db = leitor.Banco();
    q.SetConnection(db);
    try {
        // SET TRANSACTION and SET LOCAL last just for the current transaction, so they need this
        // one open and end with it.
        TTransacao t(db);
        QSqlQuery s(db);
        // The server reads a bare number as milliseconds: 120 seconds become 120000. Widening to
        // qint64 keeps a large configured limit from overflowing the multiplication.
        if (!s.exec(QStringLiteral("SET TRANSACTION READ ONLY")) ||
            !s.exec(QStringLiteral("SET LOCAL statement_timeout = %1").arg(qint64(segundos) * 1000)))
            throw EDatabaseError(s.lastError().text(), s.lastError().nativeErrorCode());
        // The reader's policies show the logged company's rows only.
        s.prepare(QStringLiteral("SELECT set_config('zunfo.empresa', ?, true)"));
        // set_config takes text, hence the conversion; its third argument, true, limits the
        // setting to this transaction. It has to be in place before q.Open, since the policies are
        // applied as the report's statement runs.
        s.addBindValue(QString::number(EmpresaLogada()));
        if (!s.exec()) throw EDatabaseError(s.lastError().text(), s.lastError().nativeErrorCode());
        q.Open();
        // The rows are loaded before the rollback and the change of connection, after which
        // nothing more can be fetched from this result.
        q.CarregaAte(-1);
        t.Rollback();
    } catch (const EDatabaseError& e) {
        // Unwinding has already destroyed `s` and `t` here. Closing q before it changes connection
        // keeps it from holding a result of the reader connection.
        q.Close();
        q.SetConnection(principal);
        // The database error leaves as a plain Exception carrying the translated text, so callers
        // do not see an EDatabaseError from inside the try.
        throw Exception(textoRecusa(e, segundos));
    } catch (...) {
        // Any other exception gets the same clean-up but goes on with its own type and text.
        q.Close();
        q.SetConnection(principal);
        throw;
    }
    // q keeps the loaded rows and goes back to the connection it had on entry.
    q.SetConnection(principal);
}

bool PreparaRelatorioCustomizado(Relatorio::TRelatorio& r, const QByteArray& layout,
                                 const QList<TParametroCustomizado>& variaveis, const Relatorio::TTabela& dados) {
    // A blank layout returns false and leaves `r` untouched, so the caller can tell "nothing to
    // print" from a layout that is refused, which raises.
    if (layout.trimmed().isEmpty()) return false;
    // The first character that is not blank must be '<' and must lie within the first 512 bytes,
    // while the <relatorio tag may be anywhere in the layout.
    const QByteArray inicio = layout.left(512);
    if (!inicio.trimmed().startsWith('<') || !layout.contains("<relatorio"))
        throw Exception(QStringLiteral("O layout deste relatório não está no formato de relatórios do sistema e não pode "
                                       "ser impresso !"));
    r.CarregarBytes(layout, QStringLiteral("relatorio_customizado"));
    for (const TParametroCustomizado& v : variaveis) {
        if (v.valor.isEmpty())
            throw Exception(QStringLiteral("Informe o Parâmetro do Relatório \"%1\" !").arg(v.parametro));
        r.SetVariavel(v.parametro, v.valor);
    }
    // A layout reaches the rows under this dataset name. Variables and data are both set before
    // Preparar, which lays the report out with them.
    r.SetDados(QStringLiteral("frxDados"), dados);
    r.Preparar();
    return true;
}

// Copies the grid's result into a table that no longer depends on the query. All rows are loaded
// first, and each copied row gets exactly one value per column, in the order of the field
// definitions.
Relatorio::TTabela TabelaDaQuery(ui::TQueryTela& q) {
    Relatorio::TTabela t;
    q.CarregaAte(-1);
    for (const TFieldDef& f : q.FieldDefs()) t.Campos << f.Name;
    for (const TRecord& linha : q.Rows()) {
        QVariantList valores;
        for (int i = 0; i < t.Campos.size(); ++i) valores << linha.value(i);
        t.Linhas << valores;
    }
    return t;
}

// ---------------------------------------------------------------- profitability and ABC curve

QList<TItemCombo> CategoriasCombo(int empresa) {
    // The first entry carries an empty code, which AbreLucratividade and AbreCurvaABC read as no
    // category filter.
    QList<TItemCombo> r{{QStringLiteral("(TODAS)"), QString()}};
    QSqlQuery q = executa(QStringLiteral("select cat_001, cat_002 from categoria where emp_001 = :empresa order by cat_002"),
                          {{QStringLiteral("empresa"), empresa}});
    while (q.next()) r << TItemCombo{q.value(1).toString(), q.value(0).toString()};
    return r;
}

QList<TItemCombo> FormasPagamentoCombo(int empresa) {
    // Same shape as the category list. AbreRecebimentos takes the method as a number, where 0
    // stands for all of them.
    QList<TItemCombo> r{{QStringLiteral("(TODAS)"), QString()}};
    QSqlQuery q = executa(QStringLiteral("select for_001, for_002 from formapgto where emp_001 = :empresa order by for_002"),
                          {{QStringLiteral("empresa"), empresa}});
    while (q.next()) r << TItemCombo{q.value(1).toString(), q.value(0).toString()};
    return r;
}

// Both ends are inclusive days; periodo turns them into a half-open range.
TPeriodoDatas PeriodoLucratividade(TBotaoAno botao, const QDate& hoje) {
    // Month arithmetic starts from day 1, so month lengths do no harm: for 31 March 2024 the
    // previous month runs from 1 February to 29 February, the day before 1 March.
    const QDate mes(hoje.year(), hoje.month(), 1);
    switch (botao) {
        case TBotaoAno::MesAtual: return {mes, mes.addMonths(1).addDays(-1)};
        case TBotaoAno::MesAnterior: return {mes.addMonths(-1), mes.addDays(-1)};
        case TBotaoAno::AnoAtual: return {QDate(hoje.year(), 1, 1), QDate(hoje.year(), 12, 31)};
        case TBotaoAno::AnoAnterior: return {QDate(hoje.year() - 1, 1, 1), QDate(hoje.year() - 1, 12, 31)};
    }
    return {hoje, hoje};
}

namespace {

// The lines both profitability tabs and both curves read: active lines of the company's
// finished sales opened on the days of the period (the end's whole day).
const char* kLinhasPeriodo =
    " from vendaitem i"
    " join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001"
    " join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001"
    " where i.sit_001 = 4 and v.sit_001 = 1 and v.emp_001 = :empresa"
    " and v.ven_004 >= :dti and v.ven_004 < :dtf";

// The end goes in as midnight of the following day and is compared with <. An end of 31 January
// binds 1 February 00:00, so the last day counts up to its final instant.
void periodo(ui::TQueryTela& q, const QDate& inicio, const QDate& fim, int empresa) {
    q.SetParam(QStringLiteral("dti"), QDateTime(inicio, QTime(0, 0)));
    q.SetParam(QStringLiteral("dtf"), QDateTime(fim.addDays(1), QTime(0, 0)));
    q.SetParam(QStringLiteral("empresa"), empresa);
}

}  // namespace

// One row per product or per category, with revenue, cost and profit. For a revenue of 200 and a
// cost of 50 the gross profit is 150, the cost 25 percent and the profit 75 percent. With no cost
// recorded both percentages are 0, although the gross profit still shows the full revenue.
void AbreLucratividade(ui::TQueryTela& q, bool porCategoria, const QDate& inicio, const QDate& fim,
                       const QString& categoria, int empresa) {
    const QString chave = porCategoria ? QStringLiteral("c.cat_001") : QStringLiteral("m.mat_004");
    const QString nome = porCategoria ? QStringLiteral("c.cat_002") : QStringLiteral("m.mat_003");
    QString sql = QStringLiteral(
                      "select %1::text as codigo, %2 as descricao, sum(i.ite_002) as qtde, sum(i.ite_005) as total_venda, "
                      "coalesce(sum(i.valor_custo), 0) as total_custo, "
                      "sum(i.ite_005) - coalesce(sum(i.valor_custo), 0) as lucro_bruto, "
                      "case when sum(i.ite_005) > 0 and coalesce(sum(i.valor_custo), 0) > 0 "
                      "then sum(i.valor_custo) * 100 / sum(i.ite_005) else 0.00 end as custo_porcentagem, "
                      "case when sum(i.ite_005) > 0 and coalesce(sum(i.valor_custo), 0) > 0 "
                      "then 100 - sum(i.valor_custo) * 100 / sum(i.ite_005) else 0.00 end as lucro_porcentagem")
                      .arg(chave, nome) +
                  QString::fromLatin1(kLinhasPeriodo);
    // The join has to stand before the where clause. This works because the text holds a single "
    // where " at this point, and replace would change every one it found. Being an inner join, it
    // leaves out lines whose product has no matching category.
    if (porCategoria) sql.replace(QStringLiteral(" where "), QStringLiteral(" join categoria c on c.cat_001 = m.cat_001 "
                                                                           "and c.emp_001 = m.emp_001 where "));
    sql += QStringLiteral(" and (1 = :todos or m.cat_001 = :categoria) group by %1, %2 order by descricao").arg(chave, nome);
    q.Close();
    q.SetSQL(sql);
    periodo(q, inicio, fim, empresa);
    q.SetParam(QStringLiteral("todos"), categoria.isEmpty() ? 1 : 0);
    q.SetParam(QStringLiteral("categoria"), categoria.isEmpty() ? 0 : categoria.toInt());
    q.Open();
    q.CarregaAte(-1);
}

// The tolerance absorbs binary rounding, as sums of decimals such as 33.3 + 33.3 + 33.4 need not
// come out at exactly 100.
bool SomaCurvaValida(const TParametrosCurva& p) { return qAbs(p.a + p.b + p.c - 100) < 1e-9; }

QString MensagemSomaCurva() {
    return QStringLiteral("A Soma dos percentuais da Curva [ A + B + C ] precisa ser igual à 100 !");
}

// Classes products by their running share of the total, largest first. With totals 50, 30 and 20
// the running shares are 50, 80 and 100; limits A = 80 and B = 15 then give A, A and C. Shares are
// taken over the filtered products, so choosing a channel or category can move a product to
// another class.
void AbreCurvaABC(ui::TQueryTela& q, bool custo, const TParametrosCurva& p, const QDate& inicio, const QDate& fim,
                  const QString& canal, const QString& categoria, int empresa) {
    // The active priced lines (and with a cost, for the cost curve) of the period's finished sales,
    // from their daily summary, summed per product before they meet the products.
    const QString valor = custo ? QStringLiteral("r.custo") : QStringLiteral("r.valor");
    // The running share is the running total over the grand total, so an exact 80 stays 80;
    // products of equal share are peers of one range and share its running value.
    const QString sql =
        QStringLiteral("with base as (select m.mat_001 as id, m.mat_004 as codigo, m.mat_003 as descricao, "
                       "sum(r.qtde) as qtde_item, sum(r.total) as total_item from ("
                       "select r.mat_001, sum(r.qtde) as qtde, sum(%1) as total from resumo_venda_dia r "
                       "where r.emp_001 = :empresa and r.sit_001 = 4 and r.dia >= cast(:dti as date) "
                       "and r.dia < cast(:dtf as date) and r.preco_positivo%2 and ('1' = :todos or r.ven_024 = :canal) "
                       "group by r.mat_001) r join materiais m on m.mat_001 = r.mat_001 and m.emp_001 = :empresa "
                       "where (1 = :todas_categorias or m.cat_001 = :categoria) group by m.mat_001, m.mat_004, m.mat_003), "
                       "geral as (select b.*, sum(b.total_item) over () as total_geral from base b) "
                       "select cast(case when acumulado <= :p1 then 'A' when acumulado <= :p2 then 'B' else 'C' end "
                       "as varchar(1)) as classificacao, id, codigo, descricao, qtde_item, total_item, total_geral, perc, "
                       "acumulado from (select g.*, "
                       "case when g.total_geral > 0 then g.total_item * 100 / g.total_geral else 0 end as perc, "
                       "case when g.total_geral > 0 then sum(g.total_item) over (order by g.total_item desc) * 100 "
                       "/ g.total_geral else 0 end as acumulado from geral g) s")
            .arg(valor, custo ? QStringLiteral(" and r.custo_positivo") : QString());
    // The query reads resumo_venda_dia and not the sales themselves, so the summary is brought up
    // to date before it is opened.
    AtualizaResumoVendas(empresa);
    q.Close();
    q.SetSQL(sql);
    // The SQL casts both ends to dates. Because :dtf is already the day after `fim`, the test
    // r.dia < :dtf still takes in the last day.
    periodo(q, inicio, fim, empresa);
    q.SetParam(QStringLiteral("p1"), p.a);
    // The second limit is cumulative: with A = 80 and B = 15, class B ends at 95 and everything
    // above is C.
    q.SetParam(QStringLiteral("p2"), p.a + p.b);
    // This flag is text because the SQL compares it with '1'; the category flag below is compared
    // with a number.
    q.SetParam(QStringLiteral("todos"), canal.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    q.SetParam(QStringLiteral("canal"), canal);
    q.SetParam(QStringLiteral("todas_categorias"), categoria.isEmpty() ? 1 : 0);
    // Like the channel above, this value has no effect while its "all" flag is on.
    q.SetParam(QStringLiteral("categoria"), categoria.isEmpty() ? -1 : categoria.toInt());
    q.Open();
    q.CarregaAte(-1);
}

QColor CorClasseA() { return QColor(0x98, 0xEB, 0x9E); }
QColor CorClasseB() { return QColor(0xEC, 0xEC, 0x00); }
QColor CorClasseC() { return QColor(0xFA, 0x78, 0x72); }

// Picks the colour by letting later tests override earlier ones, so their order matters. With
// 80/15/5, a share of 80 stays A; 90 passes the first test too, then becomes B; 95 is still B, and
// 96 ends as C. The small margin keeps a share that rounding moved slightly off a limit in the
// class the limit belongs to.
QColor CorCurva(double acumulado, const TParametrosCurva& p) {
    constexpr double e = 1e-9;
    QColor cor;
    if (acumulado < p.a + p.b - e) cor = CorClasseA();
    if (acumulado > p.a + e && acumulado <= p.a + p.b + e) cor = CorClasseB();
    if (acumulado > 100 - p.c + e) cor = CorClasseC();
    return cor;
}

// Reads a number the way type "F" does in ValorParametroCustomizado, Brazilian format first;
// unreadable or empty text gives 0.
double NumeroDoTexto(const QString& texto) {
    bool ok = false;
    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
    if (!ok) v = QLocale::c().toDouble(texto.trimmed(), &ok);
    return ok ? v : 0;
}

// ---------------------------------------------------------------- receipts per payment method

QString FragmentoCanalRecebimentos(const QString& letra) { return fragmentoCanal(letra, " AND v.ven_024 = '%1'"); }

namespace {

// Ends inside the WHERE clause, so more conditions can follow with AND. The table join is a left
// join because sales of other channels have no table and must still be listed.
const char* kRecebimentos =
    " FROM caixaitem ci"
    " JOIN venda v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa"
    " JOIN formapgto fp ON fp.for_001 = ci.id_formapgto AND fp.emp_001 = ci.id_empresa"
    " LEFT JOIN mesa me ON me.mes_001 = v.ven_025 AND me.emp_001 = v.emp_001"
    " WHERE ci.classificacao = 'V' AND v.sit_001 = 1 AND ci.id_empresa = :empresa"
    // The end is a time to the second: everything within that second counts.
    " AND ci.data >= :DTINI AND ci.data < CAST(:DTFIM AS timestamp) + interval '1 second'";

// The :forma placeholder is in the text only when a method was chosen, yet AbreRecebimentos sets
// that parameter every time, so SetParam has to accept a name the text lacks.
QString filtrosRecebimentos(const QString& canal, int forma) {
    return FragmentoCanalRecebimentos(canal) + (forma > 0 ? QStringLiteral(" AND fp.for_001 = :forma") : QString());
}

}  // namespace

// The fee is a percentage of the amount: 200.00 at 2.5 gives a fee of 5.00 and a net value of
// 195.00. A method without a rate counts as 0, so net equals gross. Newest receipts come first.
QString SqlRecebimentosDetalhado(const QString& canal, int forma) {
    return QStringLiteral("SELECT ci.id_venda AS venda, ci.data, "
                          "CAST(CASE v.ven_024 WHEN 'C' THEN 'COMANDA ' || COALESCE(v.ven_026::text, '') "
                          "WHEN 'M' THEN COALESCE(me.mes_002, '') WHEN 'D' THEN 'DELIVERY' WHEN 'P' THEN 'PDV' "
                          "WHEN 'B' THEN 'BALCAO' ELSE 'OUTROS' END AS varchar(40)) AS tipo, "
                          "fp.for_002 AS bandeira, COALESCE(fp.taxa_cartao, 0)::numeric AS porc_cartao, "
                          "ci.valor AS valor_bruto, ci.valor * COALESCE(fp.taxa_cartao, 0)::numeric / 100 AS taxa_cartao, "
                          "ci.valor - ci.valor * COALESCE(fp.taxa_cartao, 0)::numeric / 100 AS valor_liquido") +
           QString::fromLatin1(kRecebimentos) + filtrosRecebimentos(canal, forma) + QStringLiteral(" ORDER BY ci.data DESC");
}

// Shares the source and filters of the detailed query, and works out the fee per receipt before
// adding up, so the totals agree with the detailed rows. Grouping is by name: methods of the same
// name share one row.
QString SqlRecebimentosTotalizador(const QString& canal, int forma) {
    return QStringLiteral("SELECT fp.for_002 AS bandeira, SUM(ci.valor) AS valor_bruto, "
                          "SUM(ci.valor * COALESCE(fp.taxa_cartao, 0)::numeric / 100) AS taxa_cartao, "
                          "SUM(ci.valor - ci.valor * COALESCE(fp.taxa_cartao, 0)::numeric / 100) AS valor_liquido") +
           QString::fromLatin1(kRecebimentos) + filtrosRecebimentos(canal, forma) +
           QStringLiteral(" GROUP BY fp.for_002 ORDER BY bandeira");
}

void AbreRecebimentos(ui::TQueryTela& q, bool totalizador, const QDateTime& inicio, const QDateTime& fim,
                      const QString& canal, int forma, int empresa) {
    q.Close();
    q.SetSQL(totalizador ? SqlRecebimentosTotalizador(canal, forma) : SqlRecebimentosDetalhado(canal, forma));
    q.SetParam(QStringLiteral("DTINI"), inicio);
    q.SetParam(QStringLiteral("DTFIM"), fim);
    q.SetParam(QStringLiteral("empresa"), empresa);
    q.SetParam(QStringLiteral("forma"), forma);
    q.Open();
    q.CarregaAte(-1);
}

// The position is the month number less one, and AbreRecebimentosAno uses the names as column
// titles, so the order must stay.
const QStringList& MesesRecebimentos() {
    static const QStringList m = {QStringLiteral("JANEIRO"),  QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                                  QStringLiteral("ABRIL"),    QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                                  QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                                  QStringLiteral("OUTUBRO"),  QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    return m;
}

// One row per active payment method, one column per month and a yearly total. The sales conditions
// sit inside the subquery so that the left join keeps methods without receipts, which show zeros.
// The year runs from its 1 January up to, but not including, the next one.
void AbreRecebimentosAno(ui::TQueryTela& q, int ano, int empresa) {
    QString meses;
    // The first pass yields the sum where r.mes = 1 under the title "JANEIRO". Each column ends
    // with a comma because TOTAL follows the last one.
    for (int i = 0; i < 12; ++i)
        meses += QStringLiteral("COALESCE(SUM(r.valor) FILTER (WHERE r.mes = %1), 0) AS \"%2\", ")
                     .arg(i + 1)
                     .arg(MesesRecebimentos()[i]);
    q.Close();
    q.SetSQL(QStringLiteral("SELECT fp.for_002 AS descricao, %1COALESCE(SUM(r.valor), 0) AS \"TOTAL\" "
                            "FROM formapgto fp "
                            "LEFT JOIN (SELECT ci.id_formapgto, ci.valor, EXTRACT(MONTH FROM ci.data)::int AS mes "
                            "           FROM caixaitem ci JOIN venda v ON v.ven_001 = ci.id_venda "
                            "           AND v.emp_001 = ci.id_empresa AND v.sit_001 = 1 "
                            "           WHERE ci.id_empresa = :empresa AND ci.data >= make_timestamp(:ano, 1, 1, 0, 0, 0) "
                            "           AND ci.data < make_timestamp(:ano + 1, 1, 1, 0, 0, 0)) r "
                            "ON r.id_formapgto = fp.for_001 "
                            "WHERE fp.sit_001 = 4 AND fp.emp_001 = :empresa "
                            "GROUP BY fp.for_001, fp.for_002 ORDER BY fp.for_002")
                 .arg(meses));
    q.SetParam(QStringLiteral("ano"), ano);
    q.SetParam(QStringLiteral("empresa"), empresa);
    q.Open();
    q.CarregaAte(-1);
}

// ---------------------------------------------------------------- customer sales history

QString FragmentoCanalHistorico(const QString& letra) { return fragmentoCanal(letra, " and v.VEN_024 = '%1' "); }

// The default covers the codes of the other two cases together, so 0 or any unknown choice lists
// both groups.
QString FragmentoSituacaoHistorico(int situacao) {
    switch (situacao) {
        case 1: return QStringLiteral(" and v.sit_001 in (8, 21, 6) ");
        case 2: return QStringLiteral(" and v.sit_001 in (1) ");
        default: return QStringLiteral(" and v.sit_001 in (1, 8, 21, 6) ");
    }
}

// Joins the filters into one condition line for AbreVendas. The parts start with " and", so they
// can follow one another or be absent. A client of 0 or less means every client.
QString CondicaoHistorico(const QString& letra, int situacao, int cliente) {
    QString c = FragmentoCanalHistorico(letra) + FragmentoSituacaoHistorico(situacao);
    if (cliente > 0) c += QStringLiteral(" and v.cli_001=%1 ").arg(cliente);
    return c;
}

// Holds the sales query as separate lines so that AbreVendas can exchange its condition line. Item
// discounts and surcharges are summed per sale in the lateral subquery, which keeps one row per
// sale however many items it has. The columns then add the sale's own amounts to those of its
// items.
THistoricoVendas::THistoricoVendas() {
    m_vendas = {
        QStringLiteral("select v.ven_001 as nro_venda, c.cli_002 as nome_cliente, c.cli_012 as telefone1, "
                       "c.cli_013 as telefone2, u.usu_002 as nome_usuario, %1 as tipo_venda, v.ven_004 as data_venda, "
                       "v.ven_009 as total_venda,")
            .arg(QString::fromUtf8(kTipoVendaHistorico)),
        QStringLiteral("coalesce(v.ven_007, 0) + coalesce(li.desconto, 0) as desconto,"),
        QStringLiteral("coalesce(v.ven_008, 0) + coalesce(v.valor_taxa_adicional, 0) + coalesce(li.acrescimo, 0) as acrescimo,"),
        QStringLiteral("v.sit_001, cast(fn_situacoes(v.sit_001) as varchar(100)) as desc_status"),
        QStringLiteral("from venda v"),
        QStringLiteral("join usuarios u on u.usu_001 = v.usu_001_1"),
        QStringLiteral("left join clientes c on c.cli_001 = v.cli_001 and c.emp_001 = v.emp_001"),
        QStringLiteral("left join mesa me on me.mes_001 = v.ven_025 and me.emp_001 = v.emp_001"),
        QStringLiteral("left join lateral (select sum(i.desconto) as desconto, sum(i.acrescimo) as acrescimo "
                       "from vendaitem i where i.ven_001 = v.ven_001 and i.emp_001 = v.emp_001 and i.sit_001 = 4) li on true"),
        QStringLiteral("where v.emp_001 = :id_empresa and v.ven_004 >= :data_inicio "
                       "and v.ven_004 < cast(:data_fim as timestamp) + interval '1 second'"),
        QStringLiteral("and 1=1"),
    };
}

void THistoricoVendas::AbreVendas(ui::TQueryTela& q, const QString& condicao, const QDateTime& inicio,
                                  const QDateTime& fim, int empresa) {
    // The first call appends the condition and the ordering and remembers where the condition
    // went. Later calls replace just that line, so conditions do not pile up from one search to
    // the next.
    if (m_linhaCondicao < 0) {
        // Taken before the append, when the size equals the index the condition is about to get.
        m_linhaCondicao = m_vendas.size();
        m_vendas << condicao << QStringLiteral(" ORDER BY v.ven_004");
    } else {
        m_vendas[m_linhaCondicao] = condicao;
    }
    const QVariantMap valores = {{QStringLiteral("id_empresa"), empresa},
                                 {QStringLiteral("data_inicio"), inicio},
                                 {QStringLiteral("data_fim"), fim}};
    q.Close();
    q.SetLinhas(m_vendas);
    for (auto it = valores.begin(); it != valores.end(); ++it) q.SetParam(it.key(), it.value());
    q.Open();
    q.CarregaAte(-1);
    // The totals wrap the same text with the same values, so they cover the sales the grid lists.
    // This has to come after the condition line is updated.
    QSqlQuery t = executa(QStringLiteral("select sum(total_venda) as total, sum(desconto) as total_desconto, "
                                         "sum(acrescimo) as total_acrescimo from (") +
                              SqlVendas() + QStringLiteral(") soma"),
                          valores);
    // A sum without grouping returns one row even when no sale matches; its nulls then read as 0.
    t.next();
    m_total = t.value(0).toDouble();
    m_totalDesconto = t.value(1).toDouble();
    m_totalAcrescimo = t.value(2).toDouble();
}

// Lists the active sale items that have a discount. The percentage is taken over the price before
// discount: a discount of 10 on a line that ended at 90 gives 10 percent. The user is whoever is
// recorded for the item's discount, else the one in the sale's usu_001_3, else 'N/C'.
QString THistoricoVendas::SqlProdutosDesconto(const QString& canal, const QString& situacao) {
    QString sql = QStringLiteral(
        "select %1 as tipo_venda, v.ven_001 as venda, v.ven_004::date as data, m.mat_004 as codigo, "
        "m.mat_003 as produto, i.ite_002 as qtde, i.ite_003 as vl_unitario, i.ite_002 * i.ite_003 as subtotal, "
        "i.desconto, case when i.desconto + i.ite_005 <> 0 then i.desconto * 100 / (i.desconto + i.ite_005) "
        "else 0 end as desc_perc, i.ite_005 as total, "
        "cast(coalesce(ud.usu_003, uc.usu_003, 'N/C') as varchar(30)) as usuario "
        "from vendaitem i join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
        "left join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 "
        "left join mesa me on me.mes_001 = v.ven_025 and me.emp_001 = v.emp_001 "
        "left join usuarios ud on ud.usu_001 = i.usuario_desconto "
        "left join usuarios uc on uc.usu_001 = v.usu_001_3 "
        "where v.emp_001 = :id_empresa and i.sit_001 = 4 and i.desconto > 0 "
        "and v.ven_004 >= :data_inicio and v.ven_004 < cast(:data_fim as timestamp) + interval '1 second' "
        "{canal} {status} "
        "order by v.ven_004")
                      .arg(QString::fromUtf8(kTipoVendaHistorico));
    // The fragments go in after arg() has run, through markers of their own, so nothing in them is
    // read as a numbered placeholder. Either may be empty.
    return sql.replace(QStringLiteral("{canal}"), canal).replace(QStringLiteral("{status}"), situacao);
}

// `canal` and `situacao` are pieces of SQL that start with their own "and" and refer to the sale
// as v, as the history fragment functions build them.
void THistoricoVendas::AbreProdutosDesconto(ui::TQueryTela& q, const QString& canal, const QString& situacao,
                                            const QDateTime& inicio, const QDateTime& fim, int empresa) {
    q.Close();
    q.SetSQL(SqlProdutosDesconto(canal, situacao));
    q.SetParam(QStringLiteral("id_empresa"), empresa);
    q.SetParam(QStringLiteral("data_inicio"), inicio);
    q.SetParam(QStringLiteral("data_fim"), fim);
    q.Open();
    q.CarregaAte(-1);
}

// Uses two queries because amounts on the sale would repeat for each item if joined: a discount of
// 5 on a sale with three items would count as 15. Both give venda the alias v, so the same
// fragments fit either one.
THistoricoVendas::TTotalizadores THistoricoVendas::Totalizadores(const QString& canal, const QString& situacao,
                                                                 const QDateTime& inicio, const QDateTime& fim,
                                                                 int empresa) {
    const QVariantMap valores = {{QStringLiteral("DTI"), inicio}, {QStringLiteral("DTF"), fim},
                                 {QStringLiteral("EMP"), empresa}};
    TTotalizadores t;
    QSqlQuery l = executa(QStringLiteral("select coalesce(sum(i.desconto), 0), coalesce(sum(i.acrescimo), 0), "
                                         "coalesce(sum(i.ite_005), 0) from vendaitem i "
                                         "join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
                                         "where v.emp_001 = :EMP and i.sit_001 = 4 and v.ven_004 >= :DTI "
                                         "and v.ven_004 < cast(:DTF as timestamp) + interval '1 second'") +
                              canal + situacao,
                          valores);
    l.next();
    t.descontoProdutos = l.value(0).toDouble();
    t.acrescimoProdutos = l.value(1).toDouble();
    t.subtotalProdutos = l.value(2).toDouble();
    QSqlQuery v = executa(QStringLiteral("select coalesce(sum(v.ven_007), 0), "
                                         "coalesce(sum(coalesce(v.ven_008, 0) + coalesce(v.valor_taxa_adicional, 0)), 0), "
                                         "coalesce(sum(v.valor_taxa_adicional), 0), coalesce(sum(v.ven_009), 0) "
                                         "from venda v where v.emp_001 = :EMP and v.ven_004 >= :DTI "
                                         "and v.ven_004 < cast(:DTF as timestamp) + interval '1 second'") +
                              canal + situacao,
                          valores);
    v.next();
    t.descontoVendas = v.value(0).toDouble();
    // Already includes the additional fee, which taxaMarketplace also reports on its own, so
    // adding the two would count it twice.
    t.acrescimoVendas = v.value(1).toDouble();
    t.taxaMarketplace = v.value(2).toDouble();
    t.totalVendas = v.value(3).toDouble();
    return t;
}

}  // namespace zunfo::reports
