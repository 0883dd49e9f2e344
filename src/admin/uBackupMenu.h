#pragma once
// ExecutaBackup: the database backup of the server station (the ribbon button and the main
// window's close); see admin/uBackupBanco.h.
namespace zunfo {

class TBackupMenu {
public:
    TBackupMenu() = delete;
    static void ExecutaBackup();
};

}  // namespace zunfo
