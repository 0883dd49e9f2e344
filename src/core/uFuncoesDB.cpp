/*
 * Turns SQL text and checked names into statements run through TQuery, and reads the answers back
 * as plain values. The Retorna functions, ProximoCodigo and the clock readers share AbreSQL, while
 * table and column names go through IdentificadorSQL before they enter a statement's text.
 * TTransacao counts its open guards per connection name, so other code can ask whether a
 * transaction is running; ProximoCodigo needs one, because its lock ends with it. That count and
 * the beep handler are the state shared between threads, each behind its own mutex.
 */
#include "core/uFuncoesDB.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/uConexaoPg.h"
#include "core/uDecimalText.h"
#include "core/uDialogFace.h"
#include "core/uErroBanco.h"
#include "core/uPaths.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace zunfo {
namespace {

// First key of the advisory locks taken for next codes; the second is the table's hash.
constexpr int kLockProximoCodigo = 0x5A46;

using Classe::Dialog::Message::TDialogMessage;
using Classe::Dialog::Message::TMsgDlgType;

QMutex g_beepMutex;
TBeepHandler g_beep;

// Copies the handler under the lock and calls it after the lock is released, so a long tone does
// not hold up SetBeepHandler and a handler that calls SetBeepHandler cannot deadlock.
void beep(int hz, int ms) {
    TBeepHandler h;
    {
        QMutexLocker lock(&g_beepMutex);
        h = g_beep;
    }
    if (h) h(hz, ms);
}

// Opens the statement and hands its first field to `read` when there is a row.
template <class Read>
bool retorna(const QString& sql, const QString& descricao, bool mostraMensagem, QSqlDatabase db, Read read) {
    TQuery q(db);
    if (AbreSQL(q, sql)) {
        // The field is reached through the local query, so `read` must take the value out during
        // this call. A row whose first field is NULL still counts as found.
        read(q.Fields(0));
        return true;
    }
    if (mostraMensagem)
        TDialogMessage::ShowMessageDialog(descricao + QStringLiteral(" não encontrada(o)!"), QStringLiteral("Atenção"),
                                          TMsgDlgType::mtWarning, {QStringLiteral("OK")}, 1, 1);
    return false;
}

// A dot cannot be part of a parameter name, so "public.empresas" becomes "public_empresas".
QString paramName(const QString& column) {
    QString p = column;
    p.replace(QLatin1Char('.'), QLatin1Char('_'));
    return p;
}

}  // namespace

bool IsIdentificadorSQL(const QString& name) {
    // \A and \z tie the match to the whole text; "$" would also accept a line break at the end.
    // One leading character plus up to 62 more gives the 63 per part, and a second dot, as in
    // "a.b.c", fails.
    static const QRegularExpression re(
        QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]{0,62}(\\.[A-Za-z_][A-Za-z0-9_]{0,62})?\\z"));
    return re.match(name).hasMatch();
}

QString IdentificadorSQL(const QString& name) {
    // Raises instead of quoting or repairing the name, so callers can place the result straight
    // into a statement.
    if (!IsIdentificadorSQL(name)) throw EDatabaseError(QStringLiteral("Nome de tabela ou campo inválido: \"%1\"").arg(name));
    return name;
}

void AtualizaEstatisticas(const QStringList& tabelas, QSqlDatabase db) {
    QStringList nomes;
    for (const QString& t : tabelas) nomes << IdentificadorSQL(t);
    // ANALYZE without names would go through the whole database, so an empty list must end here.
    if (nomes.isEmpty()) return;
    // A plain QSqlQuery reports failure through the result of exec, which lets the error be logged
    // and not raised.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("ANALYZE ") + nomes.join(QStringLiteral(", "))))
        qWarning("ANALYZE %s: %s", qPrintable(nomes.join(QStringLiteral(", "))), qPrintable(q.lastError().text()));
}

// ---- statements and single values ----

int ExecutaSQL(const QString& sql, QSqlDatabase db) {
    TQuery q(db);
    q.SetSQL(sql);
    return q.ExecSQL();
}

int ExecutaSQLParametros(const QString& sql, const QVariant& valores, QSqlDatabase db) {
    TQuery q(db);
    q.SetSQL(sql);
    // Only a QVariantList is spread over the parameters; another type, even a QStringList, counts
    // as one value. With three values for two parameters the third is ignored.
    if (valores.typeId() == QMetaType::QVariantList) {
        const QVariantList list = valores.toList();
        for (int i = 0; i < list.size() && i < q.ParamCount(); ++i) q.SetParamByIndex(i, list[i]);
    } else if (q.ParamCount() > 0) {
        q.SetParamByIndex(0, valores);
    }
    return q.ExecSQL();
}

void AtribuiSQL(TQuery& query, const QString& sql) { query.SetSQL(sql); }

bool AbreSQL(TQuery& query, const QString& sql) {
    AtribuiSQL(query, sql);
    query.Open();
    return !query.IsEmpty();
}

bool RetornaString(QString& valor, const QString& sql, const QString& descricao, bool mostraMensagem, QSqlDatabase db) {
    // Cleared before the statement runs, so no outcome leaves the caller's old text in place.
    valor.clear();
    return retorna(sql, descricao, mostraMensagem, db, [&](TField& f) { valor = f.AsString(); });
}

bool RetornaFloat(double& valor, const QString& sql, const QString& descricao, bool mostraMensagem, QSqlDatabase db) {
    return retorna(sql, descricao, mostraMensagem, db, [&](TField& f) { valor = f.AsFloat(); });
}

bool RetornaInteger(int& valor, const QString& sql, const QString& descricao, bool mostraMensagem, QSqlDatabase db) {
    return retorna(sql, descricao, mostraMensagem, db, [&](TField& f) { valor = f.AsInteger(); });
}

bool RetornaBoolean(bool& valor, const QString& sql, const QString& descricao, bool mostraMensagem, QSqlDatabase db) {
    return retorna(sql, descricao, mostraMensagem, db, [&](TField& f) { valor = f.AsBoolean(); });
}

void BloqueiaProximoCodigo(const QString& tabela, QSqlDatabase db) {
    TQuery q(db);
    q.SetSQL(QStringLiteral("SELECT pg_advisory_xact_lock(%1, hashtext(:tabela))").arg(kLockProximoCodigo));
    // Lower case makes "Venda" and "venda" take the same lock. Two tables whose hashes happen to
    // be equal share a lock too, which costs waiting time but cannot produce a repeated code.
    q.SetParam(QStringLiteral("tabela"), IdentificadorSQL(tabela).toLower());
    q.Open();
}

int ProximoCodigo(const QString& tabela, const QString& campo, int empresa, const QString& campoEmpresa,
                  const QString& condicao, QSqlDatabase db) {
    // For company 3 this gives, say, "SELECT COALESCE(MAX(codigo) ,0)+1 FROM venda WHERE empresa=3
    // AND  true ", and 1 when no row matches. The five texts go in with a single arg call, so a
    // "%1" inside the condition is not taken for a marker.
    const QString sql = QStringLiteral("SELECT COALESCE(MAX(%1) ,0)+1 FROM %2 WHERE %3=%4 AND %5")
                            .arg(IdentificadorSQL(campo), IdentificadorSQL(tabela), IdentificadorSQL(campoEmpresa),
                                 QString::number(empresa),
                                 condicao.trimmed().isEmpty() ? QStringLiteral(" true ") : condicao);
    ExigeTransacao(db, QStringLiteral("O próximo código de \"%1\"").arg(tabela));
    // The lock comes before the maximum is read. The SELECT is a statement of its own, so at
    // PostgreSQL's default isolation level it sees the rows committed by the station that held the
    // lock before.
    BloqueiaProximoCodigo(tabela, db);
    TQuery q(db);
    return AbreSQL(q, sql) ? q.Fields(0).AsInteger() : 0;
}

bool ExisteRegistro(const QString& tabela, const QStringList& campos, const QVariantList& valores,
                    const QString& condicao, QSqlDatabase db) {
    if (campos.size() != valores.size())
        throw EDatabaseError(QStringLiteral("ExisteRegistro: %1 campo(s) para %2 valor(es)").arg(campos.size()).arg(valores.size()));
    QStringList sql{QStringLiteral(" SELECT COUNT(1) AS CONTADOR "), QStringLiteral(" FROM ") + IdentificadorSQL(tabela)};
    // The columns "empresa" and "v.codigo" give " WHERE empresa = :empresa" and "   AND v.codigo =
    // :v_codigo". A null value matches no row, since "=" with NULL is not true in SQL.
    for (int i = 0; i < campos.size(); ++i)
        sql.append((i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral("   AND ")) + IdentificadorSQL(campos[i]) +
                   QStringLiteral(" = :") + paramName(campos[i]));
    // Appended as it stands, so the condition brings its own AND, or its own WHERE when `campos`
    // is empty.
    if (!condicao.isEmpty()) sql.append(condicao);
    TQuery q(db);
    q.SetSQL(sql.join(QLatin1Char('\n')));
    for (int i = 0; i < campos.size(); ++i) q.SetParam(paramName(campos[i]), valores[i]);
    q.Open();
    return q.FieldByName(QStringLiteral("CONTADOR")).AsLargeInt() > 0;
}

bool InsereDataSet(TDataSet& dataSet, const QString& tabela, QSqlDatabase db) {
    QStringList nomes, marcas;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        nomes.append(IdentificadorSQL(dataSet.Fields(i).FieldName()));
        // Markers are numbered by field position, and the values below are collected in the same
        // order, so value i meets :par<i>.
        marcas.append(QStringLiteral(":par%1").arg(i));
    }
    const QString sql = QStringLiteral(" insert into ") + IdentificadorSQL(tabela) + QStringLiteral(" ( ") +
                        nomes.join(QLatin1Char(',')) + QStringLiteral(") values (") + marcas.join(QLatin1Char(',')) +
                        QStringLiteral(")");
    bool ultima = false;
    dataSet.First();
    while (!dataSet.Eof()) {
        QVariantList valores;
        for (int i = 0; i < dataSet.FieldCount(); ++i) valores.append(dataSet.Fields(i).Value());
        // Overwritten for each record, so the result speaks of the last one only. No transaction
        // is opened here; a load that must be all or nothing needs a TTransacao around the call.
        ultima = ExecutaSQLParametros(sql, valores, db) > 0;
        dataSet.Next();
    }
    return ultima;
}

void CopiaDataSet(TDataSet& origem, TDataSet& destino) { destino.CopyFrom(origem); }

namespace {
QMutex g_transacoesMutex;
QHash<QString, int> g_transacoesAbertas;  // connection name -> open guards

// The entry is removed when the count falls to zero, so the hash holds only connections with an
// open guard.
void contaTransacao(const QString& conexao, int delta) {
    QMutexLocker lock(&g_transacoesMutex);
    const int n = g_transacoesAbertas.value(conexao) + delta;
    if (n > 0)
        g_transacoesAbertas.insert(conexao, n);
    else
        g_transacoesAbertas.remove(conexao);
}
}  // namespace

bool TTransacao::IsAberta(const QSqlDatabase& db) {
    QMutexLocker lock(&g_transacoesMutex);
    return g_transacoesAbertas.value(db.connectionName()) > 0;
}

TTransacao::TTransacao(QSqlDatabase db) : m_db(std::move(db)) {
    // A constructor that throws gets no destructor call, so the guard is counted only after the
    // transaction has really begun.
    if (!m_db.transaction()) throw EDatabaseError(m_db.lastError().text());
    m_open = true;
    contaTransacao(m_db.connectionName(), 1);
}

TTransacao::~TTransacao() {
    if (!m_open) return;
    fecha();
    m_db.rollback();
}

// Runs before the server is asked to commit or roll back. Whatever the answer, the guard is
// finished, is counted down once, and later calls and the destructor do nothing.
void TTransacao::fecha() {
    m_open = false;
    contaTransacao(m_db.connectionName(), -1);
}

void TTransacao::Commit() {
    if (!m_open) return;
    fecha();
    if (!m_db.commit()) {
        // The error is taken before the rollback, which may replace the connection's last error.
        const EDatabaseError erro = ErroBanco(m_db.lastError());
        m_db.rollback();
        throw erro;
    }
}

void TTransacao::Rollback() {
    if (!m_open) return;
    fecha();
    m_db.rollback();
}

TSemCompilacaoJit::TSemCompilacaoJit(QSqlDatabase db) : m_db(std::move(db)) {
    // Only a speed setting: a server that refuses it runs the statement as before.
    QSqlQuery q(m_db);
    // Remembers whether the server accepted the setting, so the destructor resets only what was
    // set here.
    m_ativo = q.exec(QStringLiteral("SET jit = off"));
}

TSemCompilacaoJit::~TSemCompilacaoJit() {
    if (!m_ativo) return;
    // Inside a transaction that failed meanwhile this fails too; its rollback undoes the SET.
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("RESET jit"));
}

void AtualizaResumoVendas(int empresa, QSqlDatabase db) {
    TQuery q(db);
    q.SetSQL(QStringLiteral("SELECT fn_resumo_venda_atualiza(:emp)"));
    q.SetParam(QStringLiteral("emp"), empresa);
    // The function is run by a SELECT, so the query is opened, not executed; its result is not
    // read.
    q.Open();
}

// ---- server clock ----

QDateTime DataHoraServidor(QSqlDatabase db) {
    TQuery q(db);
    // NOW() is the start of the current transaction, so repeated calls inside one give the same
    // time. The cast rounds to the nearest second (10:00:00.6 becomes 10:00:01) and drops the time
    // zone.
    AbreSQL(q, QStringLiteral(" SELECT NOW()::TIMESTAMP(0) AS DATA"));
    return q.FieldByName(QStringLiteral("DATA")).AsDateTime();
}

QDateTime RetornaDataHoraServidor(QSqlDatabase db) {
    TQuery q(db);
    AbreSQL(q, QStringLiteral("SELECT CURRENT_TIMESTAMP AS DTSRV"));
    // CURRENT_TIMESTAMP carries a time zone, and the result is converted to that of this machine.
    return q.FieldByName(QStringLiteral("DTSRV")).AsDateTime().toLocalTime();
}

// ---- field readers ----

TField& Campo(TDataSet& ds, const QString& campo) { return ds.FieldByName(campo); }
bool IsCampoNulo(TDataSet& ds, const QString& campo) { return Campo(ds, campo).IsNull(); }

QVariant CampoValorDef(TDataSet& ds, const QString& campo, const QVariant& padrao) {
    TField& f = Campo(ds, campo);
    return f.IsNull() ? padrao : f.Value();
}

double CampoFloat(TDataSet& ds, const QString& campo) { return Campo(ds, campo).AsFloat(); }
int CampoInteiro(TDataSet& ds, const QString& campo) { return Campo(ds, campo).AsInteger(); }
QString CampoString(TDataSet& ds, const QString& campo) { return Campo(ds, campo).AsString().trimmed(); }

QVariant CampoVariant(TDataSet& ds, const QString& campo) {
    TField& f = Campo(ds, campo);
    // A null field becomes an invalid QVariant, without the field's type.
    return f.IsNull() ? QVariant() : f.Value();
}

// Changes only a to z: "ação" becomes "AçãO". Unlike CampoString it keeps blanks at the ends.
QString CampoMaiusculo(TDataSet& ds, const QString& campo) {
    QString s = Campo(ds, campo).AsString();
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return s;
}

// ---- dataset tests ----

bool IsPossuiRegistros(const TDataSet* ds) { return ds && ds->Active() && !ds->IsEmpty(); }
bool IsEmEdicao(const TDataSet* ds) { return ds && ds->State() == TDataSetState::dsEdit; }

bool IsEmEdicaoOuInsercao(const TDataSet* ds) {
    return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

bool IsCampoVazio(TDataSet& ds, const QString& campo) {
    const QVariant v = Campo(ds, campo).Value();
    return TDataSet::IsNullValue(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// ---- screen helpers ----

TAguarde* MostraAguarde(const QString& titulo, const QString& arquivoAnimacao) {
    auto* janela = new TAguarde{titulo, QString()};
    if (!arquivoAnimacao.isEmpty()) {
        const QString path = Paths::InProgramFolder(arquivoAnimacao);
        // A missing file leaves Animacao empty, which stands for the standard animation. The
        // caller owns the returned object until FechaAguarde deletes it.
        if (QFileInfo(path).isFile()) janela->Animacao = path;
    }
    DialogRequest r;
    r.kind = DialogRequest::Kind::WaitShow;
    r.title = titulo;
    ExecDialog(r);
    return janela;
}

void FechaAguarde(TAguarde*& janela) {
    if (!janela) return;
    DialogRequest r;
    r.kind = DialogRequest::Kind::WaitClose;
    r.title = janela->Titulo;
    ExecDialog(r);
    delete janela;
    janela = nullptr;
}

bool ConfirmaComAviso(const QString& mensagem, const QString& titulo, bool beepAntes, int codigoBotaoPadrao) {
    if (beepAntes) {
        beep(698, 200);
        beep(494, 200);
    }
    // Checked after the tones, so a code such as 5 can still sound them before it answers false.
    if (codigoBotaoPadrao != 0 && codigoBotaoPadrao != 1) return false;
    return TDialogMessage::ShowMessageDialog(mensagem, titulo, TMsgDlgType::mtConfirmation,
                                             {QStringLiteral("&Sim"), QStringLiteral("&Não")},
                                             codigoBotaoPadrao == 0 ? 1 : 2, 2) == 1;
}

void SetBeepHandler(TBeepHandler handler) {
    QMutexLocker lock(&g_beepMutex);
    g_beep = std::move(handler);
}

// ---- Double helpers ----

QString FormataValor(double valor) { return DecimalText::Grouped(valor, 2); }

qint64 ArredondaInteiro(double valor) {
    if (std::isnan(valor)) return 0;
    // Converting a double outside the qint64 range is undefined in C++, so such values are held at
    // the limits. The constant is 2^63, the first double above the largest qint64, hence ">=".
    // Inside the range 2.7 gives 2 and -2.7 gives -2.
    if (valor >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
    if (valor <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(valor));
}

double TruncaCasas(double valor, int casas) { return DecimalText::Truncate(valor, casas); }

}  // namespace zunfo
