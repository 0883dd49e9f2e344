/*
 * Holds query results as rows in memory, with a cursor and an edit buffer, and runs the SQL
 * statements that fill them. SetSQL parses the parameters, the caller sets their values, and Open,
 * OpenParcial or ExecSQL goes through run, which binds, executes, tells the observer and loads the
 * rows with LoadData. A TField keeps no value: it asks its owner, which answers from the edit
 * buffer during an edit or insert and from the current row otherwise. Post moves the buffer into
 * the rows in memory and sends nothing to the database.
 */
#include "core/uDataSet.h"
#include "core/uTextoPosicional.h"

#include "core/Exceptions.h"
#include "core/uErroBanco.h"
#include "core/uInstrucoesPreparadas.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <cmath>
#include <utility>

namespace zunfo {
namespace {

[[noreturn]] void fail(const QString& message) { throw EDatabaseError(message); }

// Shared by the queries of all threads and not owned here: an observer has to outlive any
// statement that has already loaded it.
std::atomic<IStatementObserver*> g_observer{nullptr};

// Equality used by Locate. Null matches only null. Values of different types compare as numbers
// when neither is text, so int 5 equals double 5.0; otherwise their texts are compared, so int 5
// matches "5" but not "5.00".
bool sameValue(const QVariant& a, const QVariant& b) {
    const bool an = TDataSet::IsNullValue(a), bn = TDataSet::IsNullValue(b);
    if (an || bn) return an && bn;
    if (a.metaType() == b.metaType()) return a == b;
    bool okA = false, okB = false;
    const double da = TDataSet::ToFloat(a, &okA), db = TDataSet::ToFloat(b, &okB);
    if (okA && okB && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString) return da == db;
    return a.toString() == b.toString();
}

// Unsigned types share the code of the signed type of the same width. Numeric columns do not
// depend on this mapping, because run recognises them by their database type first.
TFieldType typeOf(QMetaType type) {
    switch (type.id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return TFieldType::ftString;
    case QMetaType::Short:
    case QMetaType::UShort:
        return TFieldType::ftSmallint;
    case QMetaType::Int:
    case QMetaType::UInt:
        return TFieldType::ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TFieldType::ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldType::ftFloat;
    case QMetaType::Bool:
        return TFieldType::ftBoolean;
    case QMetaType::QDate:
        return TFieldType::ftDate;
    case QMetaType::QTime:
        return TFieldType::ftTime;
    case QMetaType::QDateTime:
        return TFieldType::ftDateTime;
    case QMetaType::QByteArray:
        return TFieldType::ftBlob;
    default:
        return TFieldType::ftUnknown;
    }
}

bool isNameChar(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
}

// Every ":name" of the statement with its exact spelling, in order, repeats included, and
// the text with the n-th one written $n.
struct THolders {
    QStringList nomes;
    QString posicional;
};

// One pass that copies the text between placeholders and numbers each appearance: "a = :id and b =
// :id" gives the names id, id and the text "a = $1 and b = $2".
THolders holders(const QString& sql) {
    THolders out;
    qsizetype copiado = 0;
    QChar quote;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // Inside quotes a colon is plain text. A doubled quote closes and reopens at once, so
        // 'it''s :x' stays quoted to its end.
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // Neither colon of a "::" cast starts a name: the first is followed by a colon, which
            // is no name character, and the second is preceded by one.
            quote = c;
        } else if (c == QLatin1Char(':') && (i == 0 || sql[i - 1] != QLatin1Char(':')) && i + 1 < n &&
                   isNameChar(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql[end])) ++end;
            out.nomes.append(sql.mid(i + 1, end - i - 1));
            out.posicional += QStringView(sql).mid(copiado, i - copiado);
            out.posicional += QLatin1Char('$') + QString::number(out.nomes.size());
            copiado = end;
            // The loop's ++i then lands on the character right after the name.
            i = end - 1;
        }
    }
    // Copies what follows the last placeholder; a statement without any comes out unchanged.
    out.posicional += QStringView(sql).mid(copiado);
    return out;
}

}  // namespace

// ---- TField ----

const QString& TField::FieldName() const { return m_owner->m_defs[m_index].Name; }
TFieldType TField::DataType() const { return m_owner->m_defs[m_index].DataType; }
int TField::Size() const { return m_owner->m_defs[m_index].Size; }
QVariant TField::Value() const { return m_owner->value(m_index); }
bool TField::IsNull() const { return TDataSet::IsNullValue(Value()); }

QString TField::AsString() const {
    const QVariant v = Value();
    if (TDataSet::IsNullValue(v)) return QString();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

// Null reads as 0 and text that is no number raises. Fractions are rounded by ToLargeInt, halves
// away from zero, so 2.5 reads as 3.
qint64 TField::AsLargeInt() const {
    const QVariant v = Value();
    if (TDataSet::IsNullValue(v)) return 0;
    bool ok = false;
    const qint64 r = TDataSet::ToLargeInt(v, &ok);
    if (!ok) fail(QStringLiteral("'%1' não é um valor inteiro válido para o campo '%2'").arg(v.toString(), FieldName()));
    return r;
}

// Converts in 64 bits first, so a value too wide for int raises instead of being cut.
int TField::AsInteger() const {
    const qint64 r = AsLargeInt();
    if (r < INT_MIN || r > INT_MAX) fail(QStringLiteral("Valor fora do intervalo no campo '%1'").arg(FieldName()));
    return static_cast<int>(r);
}

double TField::AsFloat() const {
    const QVariant v = Value();
    if (TDataSet::IsNullValue(v)) return 0.0;
    bool ok = false;
    const double r = TDataSet::ToFloat(v, &ok);
    if (!ok) fail(QStringLiteral("'%1' não é um valor numérico válido para o campo '%2'").arg(v.toString(), FieldName()));
    return r;
}

// Text counts as true for the five spellings below, whatever their case and outer blanks; other
// text is false and does not raise.
bool TField::AsBoolean() const {
    const QVariant v = Value();
    if (TDataSet::IsNullValue(v)) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("S") ||
               s == QLatin1String("1") || s == QLatin1String("Y");
    }
    return v.toBool();
}

QDateTime TField::AsDateTime() const {
    const QVariant v = Value();
    if (TDataSet::IsNullValue(v)) return QDateTime();
    // startOfDay gives the first moment that exists on that date, which matters where a clock
    // change skips midnight.
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    return v.toDateTime();
}

void TField::SetValue(const QVariant& value) { m_owner->setValue(m_index, value); }

// ---- TDataSet ----

TDataSet::TDataSet() = default;
TDataSet::~TDataSet() = default;

// ok is written at once and must not be null. On failure it is false and the answer is 0, so
// callers have to test it to tell a failure from a real 0.
qint64 TDataSet::ToLargeInt(const QVariant& v, bool* ok) {
    *ok = true;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // llround has no defined result outside the 64-bit range, so the limit sits a little below
        // 2^63, about 9.22e18.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18) break;
        return std::llround(d);
    }
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        bool ok2 = false;
        // The integer parse goes first because a double holds about 15 to 17 digits and would
        // alter a long key. Text such as "12.7" falls through to ToFloat and rounds to 13.
        const qint64 r = s.toLongLong(&ok2);
        if (ok2) return r;
        const double d = ToFloat(v, &ok2);
        if (ok2 && std::isfinite(d) && std::fabs(d) <= 9.2e18) return std::llround(d);
        break;
    }
    default: {
        bool ok2 = false;
        const qint64 r = v.toLongLong(&ok2);
        if (ok2) return r;
        break;
    }
    }
    *ok = false;
    return 0;
}

double TDataSet::ToFloat(const QVariant& v, bool* ok) {
    *ok = true;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1.0 : 0.0;
    case QMetaType::QString: {
        QString s = v.toString().trimmed();
        bool ok2 = false;
        double d = s.toDouble(&ok2);
        // A comma is taken as the decimal mark only when the text has no point: "1234,5" gives
        // 1234.5, while "1.234,50" is refused.
        if (!ok2 && !s.contains(QLatin1Char('.'))) d = s.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok2);
        if (ok2) return d;
        break;
    }
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
        break;
    default: {
        bool ok2 = false;
        const double d = v.toDouble(&ok2);
        if (ok2) return d;
        break;
    }
    }
    *ok = false;
    return 0.0;
}

void TDataSet::requireActive() const {
    if (!Active()) fail(QStringLiteral("Operação não permitida em um conjunto de dados fechado"));
}

// Destroys the previous TField objects, so a reference or pointer taken from Fields, FindField or
// FieldByName has to be fetched again after each load.
void TDataSet::rebuildFields() {
    m_fields.clear();
    for (int i = 0; i < m_defs.size(); ++i) m_fields.emplace_back(new TField(this, i));
}

// Opens an empty set with the current definitions. Close leaves m_defs in place, so a closed set
// can be opened again this way.
void TDataSet::CreateDataSet() { LoadData(m_defs, {}); }

void TDataSet::LoadData(QList<TFieldDef> defs, QList<TRecord> rows) {
    m_defs = std::move(defs);
    m_rows = std::move(rows);
    // Gives each row exactly one value per field: short rows are filled with invalid values and
    // long ones are cut.
    for (TRecord& r : m_rows) r.resize(m_defs.size());
    rebuildFields();
    // Must come before First, which raises on a closed set and would post a pending edit. Setting
    // browse here drops that edit instead.
    m_state = TDataSetState::dsBrowse;
    m_buffer.clear();
    First();
}

// Adds rows at the end without disturbing the cursor or a pending edit. A set that was empty moves
// to its first row; otherwise m_eof is cleared and, as the cursor still stands on the last old
// row, Next leads to the first new one.
void TDataSet::appendRows(QList<TRecord>&& rows) {
    if (rows.isEmpty()) return;
    const bool vazio = m_rows.isEmpty();
    for (TRecord& r : rows) r.resize(m_defs.size());
    m_rows.append(std::move(rows));
    if (vazio && m_state == TDataSetState::dsBrowse)
        First();
    else
        m_eof = false;
}

// Takes the rows already posted; an edit still pending in the source is not copied.
void TDataSet::CopyFrom(const TDataSet& source) {
    source.requireActive();
    LoadData(source.m_defs, source.m_rows);
}

// Discards the rows and any pending edit without posting it.
void TDataSet::Close() {
    m_state = TDataSetState::dsInactive;
    m_rows.clear();
    m_fields.clear();
    m_buffer.clear();
    m_current = -1;
    m_eof = m_bof = true;
}

TField& TDataSet::Fields(int index) {
    if (index < 0 || index >= FieldCount()) fail(QStringLiteral("Índice de campo fora do intervalo: %1").arg(index));
    return *m_fields[index];
}

// Ignores case and answers the first match when two columns share a name. A closed set has no
// fields, so it answers nullptr.
TField* TDataSet::FindField(const QString& name) {
    for (auto& f : m_fields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(const QString& name) {
    TField* f = FindField(name);
    if (!f) fail(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return *f;
}

// Without a current row the answer is an invalid QVariant, so reading a field of an empty set does
// not raise.
QVariant TDataSet::value(int index) const {
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) return m_buffer.value(index);
    if (m_current < 0 || m_current >= m_rows.size()) return QVariant();
    return m_rows[m_current].value(index);
}

// Writes to the buffer alone, so the stored row stays as it was until Post and Cancel can drop the
// change.
void TDataSet::setValue(int index, const QVariant& value) {
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        fail(QStringLiteral("O conjunto de dados não está em modo de edição ou inserção"));
    m_buffer[index] = value;
}

// Called before the cursor moves, because the buffer belongs to the row being left: a pending edit
// or insert is posted, not lost.
void TDataSet::checkBrowse() {
    requireActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) Post();
}

// On an empty set both ends are flagged and m_current is -1, so a loop that tests for the end does
// not run at all.
void TDataSet::First() {
    checkBrowse();
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

void TDataSet::Last() {
    checkBrowse();
    m_current = static_cast<int>(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.isEmpty();
}

// The end is flagged by trying to pass the last row, not by reaching it. With two rows, the first
// Next goes to index 1 and the second sets m_eof with the cursor still at 1.
void TDataSet::Next() {
    checkBrowse();
    m_bof = false;
    if (m_current + 1 < m_rows.size())
        ++m_current;
    else
        m_eof = true;
}

void TDataSet::Prior() {
    checkBrowse();
    m_eof = false;
    if (m_current > 0)
        --m_current;
    else
        m_bof = true;
}

// recNo counts from 1. Outside the range it answers false and stays put, though a pending edit has
// been posted by then.
bool TDataSet::MoveTo(int recNo) {
    checkBrowse();
    if (recNo < 1 || recNo > m_rows.size()) return false;
    m_current = recNo - 1;
    m_eof = m_bof = false;
    return true;
}

// Searches from the first row whatever the cursor's position, and leaves the cursor alone when
// nothing matches. An unknown field name raises.
bool TDataSet::Locate(const QString& field, const QVariant& value) {
    checkBrowse();
    const int index = FieldByName(field).Index();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (sameValue(m_rows[i].value(index), value)) {
            m_current = i;
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

void TDataSet::Edit() {
    requireActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) return;
    // There is no row to edit in an empty set, so Edit becomes an insert and Post will add a row.
    if (m_rows.isEmpty()) {
        Append();
        return;
    }
    m_buffer = m_rows[m_current];
    m_state = TDataSetState::dsEdit;
}

// The new row lives in the buffer with no values, and m_current does not move, so Cancel returns
// to the row that was current.
void TDataSet::Append() {
    checkBrowse();
    m_buffer = TRecord(m_defs.size());
    m_state = TDataSetState::dsInsert;
}

// An inserted row goes to the end and becomes current; an edited one replaces the current row. In
// browse state nothing happens.
void TDataSet::Post() {
    requireActive();
    if (m_state == TDataSetState::dsInsert) {
        m_rows.append(m_buffer);
        m_current = static_cast<int>(m_rows.size()) - 1;
    } else if (m_state == TDataSetState::dsEdit) {
        m_rows[m_current] = m_buffer;
    } else {
        return;
    }
    m_buffer.clear();
    m_state = TDataSetState::dsBrowse;
    m_eof = m_bof = false;
}

void TDataSet::Cancel() {
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert) return;
    m_buffer.clear();
    m_state = TDataSetState::dsBrowse;
}

void TDataSet::Delete() {
    // A pending insert is posted here first and becomes the current row, so it is the one removed.
    checkBrowse();
    if (m_current < 0) fail(QStringLiteral("Não há registro para excluir"));
    m_rows.removeAt(m_current);
    // The cursor now stands on the row after the deleted one, and a loop that also calls Next
    // would skip it. Deleting the last of three rows, index 2, moves it back to 1.
    if (m_current >= m_rows.size()) m_current = static_cast<int>(m_rows.size()) - 1;
    m_eof = m_rows.isEmpty();
    m_bof = m_current <= 0;
}

// ---- TQuery ----

TQuery::TQuery(QSqlDatabase connection) : m_db(std::move(connection)) {}

QStringList TQuery::ParseParamNames(const QString& sql) {
    QStringList names;
    for (const QString& h : holders(sql).nomes) {
        bool seen = false;
        for (const QString& n : names) seen = seen || n.compare(h, Qt::CaseInsensitive) == 0;
        if (!seen) names.append(h);
    }
    return names;
}

QString TextoPosicional(const QString& sql) { return holders(sql).posicional; }

// Closes the set and discards all parameter values, so they have to be set after the text.
// m_holders keeps each appearance in order, while m_paramNames keeps one entry per name regardless
// of case: ":Id" and ":id" share one value.
void TQuery::SetSQL(const QString& sql) {
    Close();
    m_sql = sql;
    THolders h = holders(sql);
    m_holders = std::move(h.nomes);
    m_posicional = std::move(h.posicional);
    m_reusavel = InstrucoesPreparadas::IsReusavel(sql);
    m_paramNames.clear();
    for (const QString& nome : std::as_const(m_holders))
        if (paramIndex(nome) < 0) m_paramNames.append(nome);
    m_paramValues = QVector<QVariant>(m_paramNames.size());
    m_rowsAffected = -1;
}

// Parses the whole text again through SetSQL, so values set before a further line is added are
// lost.
void TQuery::AddSQL(const QString& line) { SetSQL(m_sql.isEmpty() ? line : m_sql + QLatin1Char('\n') + line); }

int TQuery::paramIndex(const QString& name) const {
    QString n = name;
    if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
    for (int i = 0; i < m_paramNames.size(); ++i)
        if (m_paramNames[i].compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TQuery::SetParam(const QString& name, const QVariant& value) {
    const int i = paramIndex(name);
    if (i < 0) fail(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
    m_paramValues[i] = value;
}

void TQuery::SetParamByIndex(int index, const QVariant& value) {
    if (index < 0 || index >= m_paramValues.size())
        fail(QStringLiteral("Índice de parâmetro fora do intervalo: %1").arg(index));
    m_paramValues[index] = value;
}

// Positions follow the distinct names, so ":a, :b, :a" takes two values. Too many raise before any
// is stored; with fewer, the remaining parameters keep what they had.
void TQuery::SetParamsByPosition(const QVariantList& values) {
    if (values.size() > ParamCount())
        throw EDatabaseError(QStringLiteral("A instrução tem %1 parâmetro(s) e recebeu %2 valor(es)")
                                 .arg(ParamCount())
                                 .arg(values.size()));
    for (int i = 0; i < values.size(); ++i) SetParamByIndex(i, values[i]);
}

// An unknown name answers an invalid QVariant here, whereas SetParam raises.
QVariant TQuery::Param(const QString& name) const {
    const int i = paramIndex(name);
    return i < 0 ? QVariant() : m_paramValues[i];
}

void SetStatementObserver(IStatementObserver* observer) { g_observer.store(observer); }

// Common path of Open, OpenParcial and ExecSQL. A negative linhas reads every row; 0 or more reads
// at most that many and may keep the query in m_resto for LeMais.
void TQuery::run(bool select, int linhas) {
    m_resto.reset();
    // Loaded once, so the calls before and after this statement reach the same observer even if
    // another is installed meanwhile.
    IStatementObserver* observer = g_observer.load();
    // Comes before the open check, so the check sees the connection as the observer left it.
    if (observer && m_db.isValid()) observer->BeforeStatement(m_db);
    if (!m_db.isValid() || !m_db.isOpen()) fail(QStringLiteral("Não há conexão aberta com o banco de dados"));
    auto q = std::make_unique<QSqlQuery>(m_db);
    // A partial read keeps the whole answer on the client and converts rows as they are asked for.
    q->setForwardOnly(linhas < 0);
    bool ok;
    QSqlError e;
    if (m_paramNames.isEmpty()) {
        ok = q->exec(m_sql);
    } else if (m_reusavel && InstrucoesPreparadas::IsSuportada(m_db)) {
        QVector<QVariant> valores;
        valores.reserve(m_holders.size());
        // One value per appearance, since each has its own $n: a name used twice is sent twice.
        for (const QString& h : std::as_const(m_holders)) valores.append(m_paramValues[paramIndex(h)]);
        ok = InstrucoesPreparadas::Executa(*q, m_db, m_sql, m_posicional, valores, e);
    } else {
        ok = q->prepare(m_sql);
        if (ok) {
            // Binds under the exact spelling in the text, because the driver layer tells ":Id"
            // from ":id" while paramIndex does not.
            for (const QString& h : std::as_const(m_holders))
                q->bindValue(QLatin1Char(':') + h, m_paramValues[paramIndex(h)]);
            ok = q->exec();
        }
    }
    if (!ok) {
        // Executa hands its error back in e; the other two paths leave e empty and the error is
        // still in the query.
        if (e.type() == QSqlError::NoError) e = q->lastError();
        QString message = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        if (message.isEmpty()) message = QStringLiteral("Erro desconhecido do banco de dados");
        if (observer) observer->AfterStatement(m_db, m_sql, m_paramNames, m_paramValues, message);
        const TInstrucaoRecusada instrucao{m_sql, m_paramNames, m_paramValues, m_db.connectionName()};
        throw ErroBanco(e, &instrucao);
    }
    if (observer) observer->AfterStatement(m_db, m_sql, m_paramNames, m_paramValues, QString());
    m_rowsAffected = q->numRowsAffected();
    if (!select) return;
    QList<TFieldDef> defs;
    const QSqlRecord rec = q->record();
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        // PostgreSQL numeric (type 1700) is a decimal of fixed precision, not a Double.
        const TFieldType tipo = f.typeID() == 1700 ? TFieldType::ftBCD : typeOf(f.metaType());
        defs.append({f.name(), tipo, f.length() > 0 ? f.length() : 0,
                     tipo == TFieldType::ftBCD && f.precision() > 0 ? f.precision() : 0});
    }
    // The full size is needed only in a partial read, to know whether rows remain after the first
    // batch.
    const int total = linhas >= 0 ? q->size() : -1;
    QList<TRecord> rows;
    const int colunas = rec.count();
    while ((linhas < 0 || rows.size() < linhas) && q->next()) {
        TRecord r(colunas);
        for (int i = 0; i < colunas; ++i) r[i] = q->value(i);
        rows.append(std::move(r));
    }
    LoadData(std::move(defs), std::move(rows));
    // The query is kept alive only while it still has rows to give; otherwise it is released on
    // return.
    if (linhas >= 0 && total > RecordCount()) {
        m_total = total;
        m_resto = std::move(q);
    }
}

// A negative count becomes 0, since run would take it as "read everything". With 0 the fields are
// loaded and the rows wait for LeMais.
void TQuery::OpenParcial(int linhas) {
    Close();
    run(true, qMax(0, linhas));
}

// Answers how many rows were added, 0 once nothing is left; a negative linhas reads all the rest.
// After OpenParcial(100) on 250 rows, LeMais(100) answers 100, then 50, then 0.
int TQuery::LeMais(int linhas) {
    if (!m_resto) return 0;
    QList<TRecord> rows;
    const int colunas = FieldCount();
    while ((linhas < 0 || rows.size() < linhas) && m_resto->next()) {
        TRecord r(colunas);
        for (int i = 0; i < colunas; ++i) r[i] = m_resto->value(i);
        rows.append(std::move(r));
    }
    const int lidas = static_cast<int>(rows.size());
    appendRows(std::move(rows));
    // Rows deleted in memory can hold the count below m_total, so a read that brings nothing also
    // ends the remainder.
    if (RecordCount() >= m_total || lidas == 0) m_resto.reset();
    return lidas;
}

// Also drops the rows not yet read, which belong to the old result and must not be added to a new
// one.
void TQuery::Close() {
    m_resto.reset();
    TDataSet::Close();
}

// Closing first means that a statement that fails leaves the set closed, not showing the previous
// rows.
void TQuery::Open() {
    Close();
    run(true);
}

// Leaves the set closed even if the statement returns rows. The answer is the driver's count, -1
// when it cannot tell.
int TQuery::ExecSQL() {
    Close();
    run(false);
    return m_rowsAffected;
}

}  // namespace zunfo
