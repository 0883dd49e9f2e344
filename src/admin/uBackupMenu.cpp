#include "admin/uBackupMenu.h"

namespace zunfo {

void TBackupMenu::ExecutaBackup() {}

}  // namespace zunfo
