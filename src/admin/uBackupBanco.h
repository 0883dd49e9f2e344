#pragma once
// The database backup of the server station: pg_dump in tar format into the backup folder, its
// error output in a log beside it, the dump checked by pg_restore --list (a dump without that
// check never counts as done), compressed into a zip
// (written under a temporary name and renamed into place when whole), copied to the optional
// second folder, old backups pruned, "GERAL"/"ULTIMO_BACKUP" written only after a complete run.
#include <QDateTime>
#include <QString>

namespace zunfo::admin {

class TBackupBanco {
public:
    TBackupBanco() = delete;

    // The question, the checks and the run under the wait window; every failure ends in the
    // "ERRO" danger dialog. True when the backup was made.
    static bool Executa();

    // The names a run started at that moment gives its files ("BKP-dd-mm-yyyy-hh-nn.backup",
    // ".zip", "Log-dd-mm-yyyy-hh-nn.txt") in the folder.
    struct TArquivos {
        QString dump, log, arquivo;
    };
    static TArquivos Nomes(const QString& pasta, const QDateTime& inicio);
    // A log line that, upper-cased, holds " ERRO " with a space on each side.
    static bool LogTemErro(const QString& log);
    // The pg_restore that checks the dump: beside pg_dump, else on the PATH, else in the
    // server's own folder of programs; empty when there is none.
    static QString LocalizaPgRestore(const QString& pgDump);
};

}  // namespace zunfo::admin
