/*
 * Runs posting statements on the main connection and builds the pieces they need: parameter lists,
 * WHERE clauses and array literals. Executa, Abre and Valor all prepare their query through
 * atribui, while ValorDm goes through the data module. Nothing here opens or commits a
 * transaction.
 */
#include "core/uPostagemSQL.h"

#include "core/uDm.h"
#include "core/uMainDatabase.h"

#include <QSqlDriver>
#include <QSqlField>

namespace zunfo::Postagem {

namespace {
void atribui(TQuery& q, const QString& sql, const QVariantList& valores) {
    q.SetConnection(MainDatabase());
    q.SetSQL(sql);
    // Texts are never NULL here, as in the original program: an empty note is stored empty.
    QVariantList v = valores;
    // An invalid QVariant is not of type QString, so it passes unchanged and remains the way to
    // send NULL.
    for (QVariant& x : v)
        if (x.typeId() == QMetaType::QString && x.toString().isNull()) x = QVariant(QStringLiteral(""));
    q.SetParamsByPosition(v);
}
}  // namespace

int Executa(const QString& sql, const QVariantList& valores) {
    TQuery q;
    atribui(q, sql, valores);
    return q.ExecSQL();
}

void Abre(TQuery& q, const QString& sql, const QVariantList& valores) {
    atribui(q, sql, valores);
    q.Open();
}

QVariant Valor(const QString& sql, const QVariantList& valores) {
    TQuery q;
    Abre(q, sql, valores);
    if (q.IsEmpty()) return {};
    return q.Fields(0).Value();
}

TParams Valores(std::initializer_list<QVariant> valores) {
    TParams p;
    int i = 0;
    for (const QVariant& v : valores) p.CreateParam(QStringLiteral("p%1").arg(++i), v);
    return p;
}

QVariant ValorDm(const QString& sql, std::initializer_list<QVariant> valores) {
    TQuery q;
    Tdm::doOpenSQL(q, sql, Valores(valores));
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

QString ArrayInteiros(const QVariantList& valores) {
    QString r = QStringLiteral("{");
    for (const QVariant& v : valores) {
        // A size above 1 means an element already follows the brace, so 1, null, 3 gives
        // "{1,NULL,3}".
        if (r.size() > 1) r += QLatin1Char(',');
        r += TDataSet::IsNullValue(v) ? QStringLiteral("NULL") : QString::number(v.toLongLong());
    }
    return r + QLatin1Char('}');
}

QString ArrayNumeros(const QList<double>& valores) {
    QSqlDriver* driver = MainDatabase().driver();
    QSqlField f(QString(), QMetaType(QMetaType::Double));
    QString r = QStringLiteral("{");
    for (double v : valores) {
        if (r.size() > 1) r += QLatin1Char(',');
        f.setValue(v);
        // Without a driver the shortest text that reads back as the same double is used.
        QString texto = driver ? driver->formatValue(f) : QString::number(v, 'g', QLocale::FloatingPointShortest);
        texto.remove(QLatin1Char('\''));  // 'NaN', 'Infinity'
        r += texto;
    }
    return r + QLatin1Char('}');
}

namespace {
QString arrayTextos(const QStringList& valores, bool nulos) {
    QString r = QStringLiteral("{");
    for (const QString& v : valores) {
        if (r.size() > 1) r += QLatin1Char(',');
        if (nulos && v.isNull()) {
            r += QStringLiteral("NULL");
            continue;
        }
        QString t = v;
        // Backslashes are doubled before quotes are escaped; the other way round would double the
        // ones just added. The text a"b\c is written as "a\"b\\c".
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        // The quotes keep commas, braces and the word NULL inside a text from being read as array
        // syntax.
        r += QLatin1Char('"') + t + QLatin1Char('"');
    }
    return r + QLatin1Char('}');
}
}  // namespace

QString ArrayTextos(const QStringList& valores) { return arrayTextos(valores, false); }
QString ArrayTextosOuNulos(const QStringList& valores) { return arrayTextos(valores, true); }

QString PorCodigoOuId(const QString& colunaCodigo, const QString& colunaId, const QString& codigo, int id, TParams& p) {
    // A non-empty code wins and the id is ignored. The value is appended to `p`, so values for
    // placeholders later in the statement must be added after this call.
    if (!codigo.isEmpty()) {
        p.CreateParam(QStringLiteral("codigo"), codigo);
        return QStringLiteral(" WHERE %1 = :codigo").arg(colunaCodigo);
    }
    p.CreateParam(QStringLiteral("id"), id);
    return QStringLiteral(" WHERE %1 = :id").arg(colunaId);
}

}  // namespace zunfo::Postagem
