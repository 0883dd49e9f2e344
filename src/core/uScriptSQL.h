#pragma once
// The script runner of the connection (the updater's version scripts, the splash's
// maintenance): a text of several statements split at the semicolons that end them (quoted
// texts, quoted names, comments and dollar-quoted bodies are kept whole), run one by one.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace zunfo {

enum class TErrorAction { eaFail, eaContinue };

class TScriptSQL {
public:
    // Called for a failing statement with the server's message; it decides whether the script
    // goes on. Without one the first error is raised.
    using TOnError = std::function<void(const QString& mensagem, const QString& sql, TErrorAction& acao)>;

    explicit TScriptSQL(QSqlDatabase db);
    QStringList& SQL() { return m_sql; }
    TOnError OnError;

    // Runs every statement through the program's statement helper (so the trace sees them).
    // Raises EDatabaseError with the server's message when a statement fails and the error
    // handler does not continue.
    void Execute();

    static QStringList Divide(const QString& script);

private:
    QSqlDatabase m_db;
    QStringList m_sql;
};

}  // namespace zunfo
