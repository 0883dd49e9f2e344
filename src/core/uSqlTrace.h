#pragma once
// The SQL trace: executed statements and errors of every connection of the process, kept in
// memory and written to Log/SQL/LogSqlZunfo_<ddmmyyyy_hh>.txt once every FIntervaloSegundos
// seconds or FLinhasPorBuffer entries, so tracing costs no file write per statement. Trace
// events come from the user-interface thread and from workers alike: every member is guarded.
// Password values never reach the file.
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace zunfo {

// The trace kinds of the statement monitor; only executions and errors are written.
enum class TTraceFlag { tfQPrepare, tfQExecute, tfQFetch, tfError, tfStmt, tfConnect, tfTransact, tfMisc, tfParams };

class TSqlTrace {
public:
    TSqlTrace();

    // FHabilitaLog (1 on), FIntervaloSegundos, FLinhasPorBuffer, FHabilitaLogTimerEscPos.
    void Configura(int habilitaLog, int intervaloSegundos, int linhasPorBuffer, int habilitaLogTimerEscPos);
    void SetHabilitaLog(int habilitaLog);
    int HabilitaLog() const;
    // The monitor: events are seen only while it is active.
    void Ativa();
    // Writes what is buffered and stops seeing events.
    void Desativa();
    bool IsAtivo() const;

    // One monitor event (UniSQLMonitorSQL).
    void Registra(const QString& Text, TTraceFlag Flag);
    // Writes what is buffered (the data module's destroy).
    void Descarrega();
    int Pendentes() const;
    QDateTime UltimaGravacao() const;

    // "LogSqlZunfo_ddmmyyyy_hh.txt" for the moment.
    static QString NomeArquivo(const QDateTime& momento);
    static QString PastaLog() { return QStringLiteral("SQL"); }
    // The statement with its parameter values, one ":name = value" line each; the values of
    // password parameters and password literals in the text are masked.
    static QString TextoComParametros(const QString& sql, const QStringList& nomes, const QVector<QVariant>& valores);
    static bool IsParametroSenha(const QString& nome);
    static QString MascaraSenhas(const QString& sql);
    static constexpr const char* Mascara = "******";

private:
    void gravaBuffer(const QDateTime& agora);  // caller holds m_mutex

    mutable QMutex m_mutex;
    QStringList FLogBuffer;
    QDateTime FLastFlush;
    int FHabilitaLog = 0;
    int FLinhasPorBuffer = 500;
    int FIntervaloSegundos = 120;
    int FHabilitaLogTimerEscPos = 0;
    bool m_ativo = false;
};

}  // namespace zunfo
