#pragma once
// ExecutaBackup: the database backup the main window runs at its close on the database's own
// computer (it asks first). It comes with the backup routine; until then nothing is dumped.
namespace zunfo {

class TBackupMenu {
public:
    TBackupMenu() = delete;
    static void ExecutaBackup();
};

}  // namespace zunfo
