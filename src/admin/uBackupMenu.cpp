/*
 * Forwards the backup command to TBackupBanco and drops its result.
 */
#include "admin/uBackupMenu.h"

#include "admin/uBackupBanco.h"

namespace zunfo {

void TBackupMenu::ExecutaBackup() { admin::TBackupBanco::Executa(); }

}  // namespace zunfo
