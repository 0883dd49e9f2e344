#pragma once
// The settings screen's database maintenance: VACUUM FULL or REINDEX over the eight busiest
// tables, one statement at a time with its progress in the wait window, then the restart.
#include <QString>
#include <QStringList>
#include <functional>

namespace zunfo::admin {

class TManutencaoBanco {
public:
    TManutencaoBanco() = delete;
    enum class TTipo { Limpeza, Reindexacao };
    // The fixed tables, in order.
    static const QStringList& Tabelas();
    static QString Instrucao(TTipo tipo, const QString& tabela);
    static QString Progresso(TTipo tipo, int n);  // "... NN de 08"
    // The question, the statements, the final message and the restart. A failing statement
    // ends the run with the database's error shown as "ERRO"; nothing is restarted then.
    // True when every statement ran.
    static bool Executa(TTipo tipo);
    // Runs one statement alone on the main connection (tests watch the order through it);
    // raises with the database's text. Empty: the default.
    using TExecutor = std::function<void(const QString& sql)>;
    static void SetExecutor(TExecutor executor);
};

// pg_dump of this computer: on the PATH or in a PostgreSQL "bin" folder; empty when none.
QString LocalizaPgDump();

}  // namespace zunfo::admin
