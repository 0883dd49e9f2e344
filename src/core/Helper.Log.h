#pragma once
// THelperLog: diagnostic text files in one folder per topic under Log in the program folder
// ("SQL", "impressao\\erros", "integracao", ...). Each write first deletes the topic's files
// older than the retention ("INTEGRACAO_DELIVERY"/"DIAS_MANTER_LOG", default 7 days).
// Callers on any thread may log at once; writes are serialised. Logging never raises: a
// folder or file that cannot be written is skipped and the caller goes on. Known credentials
// (TSegredos) never reach a file: every text is passed through TSegredos::Oculta.
#include <QByteArray>
#include <QString>

namespace zunfo::Helper::Log {

// How a topic keeps its files.
struct TOpcoesLog {
    // The purge runs at most once in this many minutes per folder (0: on every write).
    int IntervaloLimpezaMinutos = 0;
    // Folder and files readable by the program's user only (logs that carry customer data).
    bool Privado = false;
};

class THelperLog {
public:
    THelperLog() = delete;

    // Appends the text and a line break to <Log>/<aPasta>/<aArquivo>, with the prefix
    // "dd/mm/yyyy - hh:mm:ss - " when aLinhaComDataHora; every line ends in CR LF.
    // Windows-1252. False when nothing could be written.
    static bool doGravaLog(const QString& aArquivo, const QString& aPasta, const QString& aTexto,
                           bool aLinhaComDataHora);
    static bool doGravaLog(const QString& aArquivo, const QString& aPasta, const QString& aTexto,
                           bool aLinhaComDataHora, const TOpcoesLog& aOpcoes);
    // Deletes the files directly in the folder (full path) last written at or before 23:59:59
    // of the day aDiasManter days ago; with 7 days, today's files and the six days' before stay.
    static void doLimpaLog(const QString& aPasta, int aDiasManter);
    // Full path of a topic folder.
    static QString PastaLog(const QString& aPasta);
    // Every line break of the text (LF, CR LF or a lone CR) as CR LF, so that each line of a
    // log file ends the same way whatever wrote it.
    static QString doQuebrasCRLF(const QString& aTexto);
    static QByteArray doQuebrasCRLF(const QByteArray& aTexto);
};

}  // namespace zunfo::Helper::Log
