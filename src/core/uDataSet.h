#pragma once
// A small dataset of our own, the shape the program's routines expect of one: named fields
// (found without regard to case), a cursor over rows held in memory, the browse, edit and
// insert states, and in-memory editing. TQuery fills one from a statement on a connection;
// TClientDataSet (uClientDataSet.h) loads and saves one as a data-packet file.
#include "core/uMainDatabase.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

namespace zunfo {

enum class TFieldType { ftUnknown, ftString, ftSmallint, ftInteger, ftLargeint, ftFloat, ftBCD, ftBoolean,
                        ftDate, ftTime, ftDateTime, ftBlob };

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

struct TFieldDef {
    QString Name;
    TFieldType DataType = TFieldType::ftString;
    int Size = 0;  // texts: the width
    int Scale = 0;  // decimals: the places after the point
};

using TRecord = QVector<QVariant>;

class TDataSet;

// A field of the current record. Null is an invalid or null QVariant.
class TField {
public:
    const QString& FieldName() const;
    TFieldType DataType() const;
    int Size() const;
    int Index() const { return m_index; }

    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;      // null: empty
    int AsInteger() const;         // null: 0; raises EDatabaseError when the value is no number
    qint64 AsLargeInt() const;
    double AsFloat() const;        // null: 0; raises like AsInteger
    bool AsBoolean() const;        // null: false
    QDateTime AsDateTime() const;  // null: invalid

    // Only while the dataset is in edit or insert state.
    void SetValue(const QVariant& value);
    void Clear() { SetValue(QVariant()); }

private:
    friend class TDataSet;
    TField(TDataSet* owner, int index) : m_owner(owner), m_index(index) {}
    TDataSet* m_owner;
    int m_index;
};

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // Structure used by CreateDataSet.
    QList<TFieldDef>& FieldDefs() { return m_defs; }
    const QList<TFieldDef>& FieldDefs() const { return m_defs; }
    // Opens an empty dataset with the field definitions.
    void CreateDataSet();
    // Opens with the given structure and rows, cursor on the first row.
    void LoadData(QList<TFieldDef> defs, QList<TRecord> rows);
    // Replaces structure and rows with a copy of another open dataset's.
    void CopyFrom(const TDataSet& source);
    virtual void Close();

    bool Active() const { return m_state != TDataSetState::dsInactive; }
    TDataSetState State() const { return m_state; }

    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    TField& Fields(int index);
    TField* FindField(const QString& name);
    // Raises EDatabaseError "Campo 'X' não encontrado" for a name the dataset lacks.
    TField& FieldByName(const QString& name);

    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int RecNo() const { return m_current + 1; }  // 0 without a current row
    void First();
    void Next();
    void Prior();
    void Last();
    // Moves to the row of that number (1 = first); false leaves the cursor where it was.
    bool MoveTo(int recNo);
    // Moves to the first row whose field equals the value exactly (texts by case). False
    // leaves the cursor where it was.
    bool Locate(const QString& field, const QVariant& value);

    void Edit();
    void Append();
    void Post();
    void Cancel();
    void Delete();

    const QList<TRecord>& Rows() const { return m_rows; }

    // Value conversions shared by the field readers; `ok` is false for a value of another kind.
    static qint64 ToLargeInt(const QVariant& v, bool* ok);
    static double ToFloat(const QVariant& v, bool* ok);
    static bool IsNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

protected:
    void requireActive() const;
    // More rows at the end; the cursor stays where it is.
    void appendRows(QList<TRecord>&& rows);

private:
    friend class TField;
    QVariant value(int index) const;
    void setValue(int index, const QVariant& value);
    void rebuildFields();
    void checkBrowse();

    QList<TFieldDef> m_defs;
    std::vector<std::unique_ptr<TField>> m_fields;
    QList<TRecord> m_rows;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    TDataSetState m_state = TDataSetState::dsInactive;
    TRecord m_buffer;
};

// A statement on a connection. Parameters are written ":name" and are listed, without
// repeats, in the order they first appear; values always go to the server bound, never as
// text of the statement. Rows are read into memory when the query opens. On PostgreSQL a
// statement with parameters stays prepared on the session and is only executed again the
// next time the same text runs (uInstrucoesPreparadas.h).
class TQuery : public TDataSet {
public:
    explicit TQuery(QSqlDatabase connection = MainDatabase());

    QSqlDatabase Connection() const { return m_db; }
    void SetConnection(const QSqlDatabase& db) { m_db = db; }

    const QString& SQL() const { return m_sql; }
    // Closes the query and takes the text; parameter values are cleared.
    void SetSQL(const QString& sql);
    void AddSQL(const QString& line);

    const QStringList& ParamNames() const { return m_paramNames; }
    int ParamCount() const { return static_cast<int>(m_paramNames.size()); }
    // Names without the colon, compared without regard to case. Raises for an unknown name.
    void SetParam(const QString& name, const QVariant& value);
    // Position counted from 0; raises when out of range.
    void SetParamByIndex(int index, const QVariant& value);
    // Each value to the next distinct parameter of the statement; more values than parameters raise.
    void SetParamsByPosition(const QVariantList& values);
    QVariant Param(const QString& name) const;

    // Raises EDatabaseError with the server's message.
    void Open();
    int ExecSQL();
    // Opens reading only the first `linhas` rows into the dataset; the others wait in the
    // server's answer until LeMais asks for them, so a list shows its first rows at once.
    // RecordCount counts the rows read so far, TotalLinhas every row of the answer.
    void OpenParcial(int linhas);
    int TotalLinhas() const { return m_resto ? m_total : RecordCount(); }
    bool HaMaisLinhas() const { return m_resto != nullptr; }
    // Reads up to `linhas` more rows (all of them with -1); how many were read.
    int LeMais(int linhas);
    void Close() override;
    int RowsAffected() const { return m_rowsAffected; }

    // ":name" parameters of a statement as the SQL driver finds them (quoted texts and "::"
    // casts are skipped).
    static QStringList ParseParamNames(const QString& sql);

private:
    int paramIndex(const QString& name) const;
    void run(bool select, int linhas = -1);

    QSqlDatabase m_db;
    QString m_sql;
    QStringList m_holders;  // every ":name" in order, repeats included
    QString m_posicional;   // the text with the n-th of them written $n
    bool m_reusavel = false;  // kept prepared on the session (uInstrucoesPreparadas.h)
    QStringList m_paramNames;
    QVector<QVariant> m_paramValues;
    int m_rowsAffected = -1;
    std::unique_ptr<QSqlQuery> m_resto;  // the answer of OpenParcial while rows are left
    int m_total = 0;
};

// Sees every statement a TQuery runs, on the thread that runs it (the connection module's SQL
// trace and lost-link recovery hang here).
class IStatementObserver {
public:
    virtual ~IStatementObserver() = default;
    // Before the statement is sent; may reopen a broken connection, or raise instead.
    virtual void BeforeStatement(QSqlDatabase& db) = 0;
    // After it ran: `error` empty on success, else the server's text. May raise in place of
    // the plain error.
    virtual void AfterStatement(const QSqlDatabase& db, const QString& sql, const QStringList& names,
                                const QVector<QVariant>& values, const QString& error) = 0;
};
// Not owned; nullptr removes it.
void SetStatementObserver(IStatementObserver* observer);

}  // namespace zunfo
