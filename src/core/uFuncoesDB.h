#pragma once
// The database helper routines every screen uses: statements, single values, next codes,
// existence checks, null-safe field readers, dataset tests, the server clock, the wait
// window, the yes/no question with a warning beep and the Double helpers. They keep no state
// and work on the main connection unless another one is passed.
//
// Values always reach the server as bound parameters. Table and column names that have to
// be placed in a statement come from the program and must pass IsIdentificadorSQL; the
// extra conditions of ProximoCodigo and ExisteRegistro are program text too, never text
// typed by a user or received from outside.
#include "core/uDataSet.h"
#include "core/uMainDatabase.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace zunfo {

// A plain SQL name ("venda", "mat_001", "public.empresas"): letters, digits and "_", not
// starting with a digit, at most 63 characters per part.
bool IsIdentificadorSQL(const QString& name);
// The name itself, or EDatabaseError when it is not one.
QString IdentificadorSQL(const QString& name);

// Refreshes the planner's statistics of tables a load just filled (ANALYZE), outside its
// transaction: until autovacuum gets to them a report would be planned on a guess of one row.
// The names are the program's own, checked as identifiers; a failure is only logged, since the
// load itself is done.
void AtualizaEstatisticas(const QStringList& tabelas, QSqlDatabase db = MainDatabase());

// ---- statements and single values ----

// Executes the text as it stands; the number of rows affected.
int ExecutaSQL(const QString& sql, QSqlDatabase db = MainDatabase());
// `valores` is a list (element i to the i-th distinct parameter of the statement) or one
// value (to the first parameter).
int ExecutaSQLParametros(const QString& sql, const QVariant& valores, QSqlDatabase db = MainDatabase());
void AtribuiSQL(TQuery& query, const QString& sql);
// AtribuiSQL and open; true when there is at least one row (the query stays open either way).
bool AbreSQL(TQuery& query, const QString& sql);

// The first field of the first row. Without a row the result is false, the value is left
// alone (RetornaString empties it) and, when asked, a box tells "<descricao> não
// encontrada(o)!".
bool RetornaString(QString& valor, const QString& sql, const QString& descricao, bool mostraMensagem,
                   QSqlDatabase db = MainDatabase());
bool RetornaFloat(double& valor, const QString& sql, const QString& descricao, bool mostraMensagem,
                  QSqlDatabase db = MainDatabase());
bool RetornaInteger(int& valor, const QString& sql, const QString& descricao, bool mostraMensagem,
                    QSqlDatabase db = MainDatabase());
bool RetornaBoolean(bool& valor, const QString& sql, const QString& descricao, bool mostraMensagem,
                    QSqlDatabase db = MainDatabase());

// COALESCE(MAX(campo), 0) + 1 over the company's rows that meet the condition (blank: all).
// It first takes the table's next-code lock (BloqueiaProximoCodigo). The lock lasts until the
// transaction ends, so a caller that inserts with the number runs ProximoCodigo and the
// INSERT in one transaction (TTransacao) and no other station can read the same number
// in between; outside a transaction it raises EDatabaseError.
int ProximoCodigo(const QString& tabela, const QString& campo, int empresa, const QString& campoEmpresa,
                  const QString& condicao, QSqlDatabase db = MainDatabase());
// Transaction-scoped advisory lock that serialises next codes of one table across stations.
void BloqueiaProximoCodigo(const QString& tabela, QSqlDatabase db = MainDatabase());

// COUNT of the rows whose columns equal the values (bound), plus the extra condition.
bool ExisteRegistro(const QString& tabela, const QStringList& campos, const QVariantList& valores,
                    const QString& condicao, QSqlDatabase db = MainDatabase());
// INSERT of every record of the dataset into the table (same field names); true when the
// last one affected a row, false for an empty dataset.
bool InsereDataSet(TDataSet& dataSet, const QString& tabela, QSqlDatabase db = MainDatabase());
// Replaces the destination's structure and rows with the source's.
void CopiaDataSet(TDataSet& origem, TDataSet& destino);

// Commits on Commit(); rolls back when it goes out of scope first.
class TTransacao {
public:
    explicit TTransacao(QSqlDatabase db = MainDatabase());
    ~TTransacao();
    TTransacao(const TTransacao&) = delete;
    TTransacao& operator=(const TTransacao&) = delete;
    void Commit();
    void Rollback();
    // Whether a TTransacao is open on the connection (by connection name), so helpers that
    // recover a failed statement leave the guard's transaction to the guard.
    static bool IsAberta(const QSqlDatabase& db);

private:
    void fecha();
    QSqlDatabase m_db;
    bool m_open = false;
};

// Turns the server's JIT compilation off on the connection while it lives. A report that
// aggregates a year of rows in under a second spends a tenth of it or more compiling its
// expressions; the plan itself is the same.
class TSemCompilacaoJit {
public:
    explicit TSemCompilacaoJit(QSqlDatabase db = MainDatabase());
    ~TSemCompilacaoJit();
    TSemCompilacaoJit(const TSemCompilacaoJit&) = delete;
    TSemCompilacaoJit& operator=(const TSemCompilacaoJit&) = delete;

private:
    QSqlDatabase m_db;
    bool m_ativo = false;
};

// Brings the company's summary of finished sales per day and product (resumo_venda_dia) up to
// every change committed so far; the reports of long periods call it before they read it.
void AtualizaResumoVendas(int empresa, QSqlDatabase db = MainDatabase());

// ---- server clock ----

// The server's date and time to the whole second.
QDateTime DataHoraServidor(QSqlDatabase db = MainDatabase());
// The server's date and time with fractions (sale, cancellation and audit stamps).
QDateTime RetornaDataHoraServidor(QSqlDatabase db = MainDatabase());

// ---- field readers (a field the dataset lacks raises EDatabaseError) ----

bool IsCampoNulo(TDataSet& ds, const QString& campo);
QVariant CampoValorDef(TDataSet& ds, const QString& campo, const QVariant& padrao);
double CampoFloat(TDataSet& ds, const QString& campo);
int CampoInteiro(TDataSet& ds, const QString& campo);
QString CampoString(TDataSet& ds, const QString& campo);
QVariant CampoVariant(TDataSet& ds, const QString& campo);
QString CampoMaiusculo(TDataSet& ds, const QString& campo);
TField& Campo(TDataSet& ds, const QString& campo);

// ---- dataset tests ----

bool IsPossuiRegistros(const TDataSet* ds);
bool IsEmEdicao(const TDataSet* ds);
bool IsEmEdicaoOuInsercao(const TDataSet* ds);
// Null, unassigned or "" (a text of blanks is not empty).
bool IsCampoVazio(TDataSet& ds, const QString& campo);

// ---- screen helpers ----

// The small wait window; shown through the dialog face (WaitShow) until FechaAguarde.
struct TAguarde {
    QString Titulo;
    QString Animacao;  // full path of the animation file, empty for the standard one
};
TAguarde* MostraAguarde(const QString& titulo, const QString& arquivoAnimacao);
// Closes and frees the window; the pointer is left null.
void FechaAguarde(TAguarde*& janela);

// Code 0 asks with "yes" as the default button, code 1 with "no"; any other code answers
// false without asking. With `beep` two tones are sounded first.
bool ConfirmaComAviso(const QString& mensagem, const QString& titulo, bool beep, int codigoBotaoPadrao);

// Where beeps go (frequency in Hz, duration in ms); the program block installs the sound
// device, tests a recorder. Empty: silence.
using TBeepHandler = std::function<void(int hz, int ms)>;
void SetBeepHandler(TBeepHandler handler);

// ---- Double helpers ----

// "##,##0.00" with the program's separators: 1234.5 -> "1.234,50".
QString FormataValor(double valor);
// The integer part, truncated towards zero.
qint64 ArredondaInteiro(double valor);
// Cut (never rounded) after `casas` decimal places: 12.3456 with 2 gives 12.34.
double TruncaCasas(double valor, int casas);

}  // namespace zunfo
