/*
 * Checks typed values before a row is written: documents by their check digits, and texts and
 * numbers against the size of their database column. CampoForaDaColuna gets the sizes from
 * colunas, which reads information_schema on the first request for a table and then answers from a
 * cache shared between threads under a mutex. The first value that does not fit comes back as a
 * TRecusa naming the field and its limit.
 */
#include "registry/uConfereCadastro.h"

#include "core/Exceptions.h"
#include "core/uFuncoes.h"

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <limits>

namespace zunfo::registry {
namespace {

// Zero means that the limit does not apply. Columns of other types, such as dates, and numeric
// without a declared precision keep all zeros and are not checked.
struct TColuna {
    int Caracteres = 0;   // text columns
    int Precisao = 0;     // numeric(p, s)
    int Escala = 0;
    qint64 Inteiro = 0;   // the largest value of a whole-number column
};

QMutex g_mutex;
// Entries are not dropped while the program runs, so a column altered meanwhile is still judged by
// its old size until a restart.
QHash<QString, QHash<QString, TColuna>> g_colunas;  // database + table -> column -> size

// The mutex is held for the lookup and the insert but not during the query, so a slow read does
// not block other tables. Two threads may both read the same table at first; they store the same
// result under the same key.
QHash<QString, TColuna> colunas(const QString& tabela, QSqlDatabase db) {
    const QString chave = db.databaseName() + QLatin1Char('/') + tabela;
    {
        QMutexLocker l(&g_mutex);
        if (const auto i = g_colunas.constFind(chave); i != g_colunas.constEnd()) return *i;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT column_name, COALESCE(character_maximum_length, 0), data_type, "
                             "COALESCE(numeric_precision, 0), COALESCE(numeric_scale, 0) FROM information_schema.columns "
                             "WHERE table_schema = 'public' AND table_name = ?"));
    q.addBindValue(tabela);
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    QHash<QString, TColuna> r;
    while (q.next()) {
        TColuna c;
        const QString tipo = q.value(2).toString();
        c.Caracteres = q.value(1).toInt();
        if (tipo == QLatin1String("numeric")) {
            c.Precisao = q.value(3).toInt();
            c.Escala = q.value(4).toInt();
        } else if (tipo == QLatin1String("smallint")) {
            c.Inteiro = 32767;
        } else if (tipo == QLatin1String("integer")) {
            c.Inteiro = 2147483647;
        } else if (tipo == QLatin1String("bigint")) {
            c.Inteiro = std::numeric_limits<qint64>::max();
        }
        r.insert(q.value(0).toString(), c);
    }
    QMutexLocker l(&g_mutex);
    g_colunas.insert(chave, r);
    return r;
}

// The largest value of the column as the user writes it: numeric(18,4) is 99.999.999.999.999,9999.
QString maiorValor(const TColuna& c) {
    // Whole-number columns have no precision and print their type's limit, such as 2.147.483.647.
    if (c.Precisao <= 0) return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.Inteiro);
    QString inteiro(c.Precisao - c.Escala, QLatin1Char('9'));
    // Puts in the thousands points from right to left, so the positions still to come do not
    // shift. For numeric(8,2), "999999" gets a point at 3 and becomes "999.999", then ",99" is
    // added.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, QLatin1Char('.'));
    return c.Escala > 0 ? inteiro + QLatin1Char(',') + QString(c.Escala, QLatin1Char('9')) : inteiro;
}

}  // namespace

// Letters are kept along with digits, so a stray letter counts towards the length instead of
// vanishing. Input made up of punctuation or blanks alone counts as Vazio, not Invalido.
TDocumento TipoDocumento(const QString& documento) {
    QString d;
    for (QChar c : documento)
        if (c.isLetterOrNumber()) d += c;
    if (d.isEmpty()) return TDocumento::Vazio;
    if (d.size() == 11 && ValidaCPF(d)) return TDocumento::CPF;
    if (d.size() == 14 && ValidaCNPJ(d)) return TDocumento::CNPJ;
    return TDocumento::Invalido;
}

QString TextoDocumentoInvalido(const QString& nome, const QString& documento) {
    return QStringLiteral("O %1 informado (%2) não é válido: confira os dígitos.").arg(nome, documento.trimmed());
}

// Labels are tried in the order given, which decides the field reported when several do not fit.
std::optional<TRecusa> CampoForaDaColuna(const QString& tabela, const QVariantMap& valores,
                                         std::initializer_list<TRotuloCampo> rotulos, QSqlDatabase db) {
    const QHash<QString, TColuna> tamanhos = colunas(tabela, db);
    const QString titulo = QStringLiteral("ALERTA");
    for (const TRotuloCampo& r : rotulos) {
        const QString coluna = QString::fromLatin1(r.Coluna);
        // A column missing from the map is not being written, and one missing from the table has
        // no size to compare.
        if (!valores.contains(coluna) || !tamanhos.contains(coluna)) continue;
        const QVariant v = valores.value(coluna);
        if (v.isNull() || !v.isValid()) continue;
        const TColuna c = tamanhos.value(coluna);
        const QString rotulo = QString::fromUtf8(r.Rotulo);
        if (c.Caracteres > 0) {
            const int n = int(v.toString().size());
            if (n > c.Caracteres)
                return TRecusa{QStringLiteral("O campo %1 tem %2 caracteres; o limite é %3.").arg(rotulo).arg(n).arg(c.Caracteres),
                               titulo, coluna};
            continue;
        }
        if (c.Precisao <= 0 && c.Inteiro <= 0) continue;
        bool ok = false;
        const double x = v.toDouble(&ok);
        if (!ok) continue;  // not a number: the column's own conversion says so
        // numeric(p, s) keeps less than 10^(p-s); a whole-number column up to its type's largest.
        const bool fora = !std::isfinite(x) || (c.Precisao > 0 ? std::fabs(x) >= std::pow(10.0, c.Precisao - c.Escala)
                                                               : std::fabs(x) > double(c.Inteiro));
        // For numeric(5,2) the bound is 10^3, so 999.99 passes and 1000 is refused. Infinity and
        // NaN are tested apart, because NaN compares false with any limit.
        if (fora)
            return TRecusa{QStringLiteral("O campo %1 (%2) passa do maior valor aceito, %3.")
                               .arg(rotulo, std::isfinite(x) ? QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','))
                                                             : QStringLiteral("não numérico"),
                                    maiorValor(c)),
                           titulo, coluna};
    }
    return std::nullopt;
}

}  // namespace zunfo::registry
