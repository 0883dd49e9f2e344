#pragma once
// TQueryTela: the query a screen holds (a list's qrConsulta, an editor's qrDetalhe or
// qrCadastro). It keeps its rows in memory like TQuery and adds what screens expect of a
// dataset: the insert, update, delete and refresh statements a Post or Delete runs, the
// before/after events (an event raising zunfo::EAbort cancels the step silently), the
// per-field display label, required flag and format, and signals that grids and bound
// editors follow. No widgets.
//
// Statements of a Post or Delete take their values by parameter name: ":campo" is the field
// of the record being written, ":OLD_campo" the value the field had when the record was read,
// any other name a value given with SetParam. An insert with key fields gets
// "RETURNING <keys>" when it has no RETURNING of its own, and every column it returns goes
// back into the record, so a key the database or the numbering gives is read back from the
// insert itself. A write runs in one transaction (the caller's when one is open) together
// with GeraChave, and an update or delete that finds no row raises.
#include "core/uDataSet.h"
#include "core/uMainDatabase.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace zunfo::ui {

// What a screen sets of a field; it survives reopening the query.
struct TCampoTela {
    QString DisplayLabel;   // empty: the field name
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;
    QString DisplayFormat;  // "#,##0.00", "DD/MM/YYYY HH:MM:SS", ...; empty: by type
    QString EditMask;
};

class TQueryTela : public QObject {
    Q_OBJECT
public:
    using TEvento = std::function<void(TQueryTela&)>;

    explicit TQueryTela(QObject* parent = nullptr, QSqlDatabase db = MainDatabase());

    QSqlDatabase Connection() const { return m_q.Connection(); }
    void SetConnection(const QSqlDatabase& db) { m_q.SetConnection(db); }

    // ---- statement ----
    QString SQL() const { return m_linhas.join(QLatin1Char('\n')); }
    const QStringList& Linhas() const { return m_linhas; }
    // Closes the query; parameter values given before stay.
    void SetSQL(const QString& sql);
    void SetLinhas(const QStringList& linhas);
    void AddSQL(const QString& linha);
    // Values by name (without the colon, any case); a name the statement lacks is ignored.
    void SetParam(const QString& nome, const QVariant& valor);
    QVariant Param(const QString& nome) const;
    QStringList ParamNames() const { return TQuery::ParseParamNames(SQL()); }

    QString SQLInsert, SQLUpdate, SQLDelete, SQLRefresh;
    // Key fields of a row (the grid's key, Locate after a refresh, RETURNING of an insert).
    QStringList CamposChave;
    // Refuses Append and Edit once their before-events have run (a list's query, whose
    // handlers open the editor instead): the grid never edits in place.
    bool SomenteLeitura = false;
    // Trailing blanks of texts are cut when a record is posted.
    bool TrimTexto = false;
    // Opening reads only the first rows (a list's query); the grid and the steps that need
    // more (Locate, Last, a new row) read the rest as they go. RecordCount counts them all.
    bool LeituraParcial = false;
    static constexpr int kBlocoLeitura = 50;
    // Runs inside the insert's transaction, before the statement, to give the new key.
    std::function<void(TQueryTela&, QSqlDatabase&)> GeraChave;

    // ---- state and rows ----
    void Open();
    void Close();
    // Reopens with the same statement and parameters, back on the row with the same key.
    void Refresh();
    bool Active() const { return m_q.Active(); }
    TDataSetState State() const { return m_q.State(); }
    bool IsEditando() const;  // edit or insert
    int RecordCount() const { return m_q.TotalLinhas(); }
    bool IsEmpty() const { return m_q.TotalLinhas() == 0; }
    // Rows read from the server so far (Rows() holds them); every one once HaMaisLinhas is false.
    int LinhasLidas() const { return m_q.RecordCount(); }
    bool HaMaisLinhas() const { return m_q.HaMaisLinhas(); }
    // Reads rows until the one at that index (counted from 0) is there; -1: every row.
    void CarregaAte(int linha);
    int RecNo() const { return m_q.RecNo(); }
    bool Eof() const { return m_q.Eof(); }
    bool Bof() const { return m_q.Bof(); }
    void First();
    void Next();
    void Prior();
    void Last();
    bool MoveTo(int recNo);
    bool Locate(const QString& campo, const QVariant& valor);
    // Locates the row whose key fields hold the values, in CamposChave's order.
    bool LocateChave(const QVariantList& valores);
    QVariantList ValoresChave();

    // ---- fields ----
    int FieldCount() const { return m_q.FieldCount(); }
    TField& Fields(int index) { return m_q.Fields(index); }
    TField* FindField(const QString& nome) { return m_q.FindField(nome); }
    TField& FieldByName(const QString& nome) { return m_q.FieldByName(nome); }
    const QList<TFieldDef>& FieldDefs() const { return m_q.FieldDefs(); }
    // The rows read so far (see LeituraParcial).
    const QList<TRecord>& Rows() const { return m_q.Rows(); }
    // Index of a field (any case), -1 when the query has none.
    int IndiceCampo(const QString& nome) const;
    QVariant Valor(const QString& campo) { return FieldByName(campo).Value(); }
    // Only while editing or inserting; tells the bound editors.
    void SetValor(const QString& campo, const QVariant& valor);
    TCampoTela& Campo(const QString& nome);
    const TCampoTela* InfoCampo(const QString& nome) const;
    QString RotuloCampo(const QString& nome) const;
    // Display format of fields without one of their own, by type (the base forms give
    // date-times and floats theirs).
    QHash<int, QString> FormatoPorTipo;  // key: TFieldType
    // The field's own display format, else its type's.
    QString FormatoExibicao(const QString& nome) const;

    // ---- editing ----
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    TEvento BeforeOpen, AfterOpen, BeforeInsert, OnNewRecord, AfterInsert, BeforeEdit, AfterEdit, BeforePost,
        AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, AfterScroll;

    // The underlying rows, for code that reads fields like any dataset.
    TDataSet& DataSet() { return m_q; }

Q_SIGNALS:
    void EstadoAlterado();      // open, close, browse/edit/insert
    void DadosAlterados();      // rows replaced, added or removed
    void RegistroAlterado();    // the current row moved
    void CampoAlterado(int index);

private:
    void executaEvento(const TEvento& e);
    void postaSePreciso();
    void moveu();
    void grava(const QString& sql, bool inserindo);
    QVariant valorParametro(const QString& nome, const TRecord& antigo);
    void releRegistro();

    TQuery m_q;
    QStringList m_linhas;
    QHash<QString, QVariant> m_params;      // by lower-case name
    QHash<QString, TCampoTela> m_campos;    // by lower-case name
};

// True when the statement uses the parameter (any case).
bool UsaParametro(const QString& sql, const QString& nome);

// The key of a new row as the screens give it, inside the insert's transaction: nothing when
// the insert leaves the key to the database (it does not use the key's parameter) or the
// field already holds one; else the next value of `sequencia` when given, else one more than
// the table's highest key (of the company when `campoEmpresa` is given) under the table's
// next-code lock.
// The current record's fields by name.
QVariantMap ValoresRegistro(TQueryTela& query);

void GeraChaveNumerada(TQueryTela& query, QSqlDatabase& db, const QString& campoChave, const QString& tabela,
                       const QString& campoEmpresa, int empresa, const QString& sequencia = QString());

}  // namespace zunfo::ui
