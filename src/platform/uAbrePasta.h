#pragma once
// Showing a folder of the program in the desktop's file manager, in place of the Windows
// explorer. One replaceable object, so tests can check what would be opened.
#include <QString>

namespace zunfo::platform {

class IAbrePasta {
public:
    virtual ~IAbrePasta() = default;
    // Creates the folder when missing and asks the desktop to show it. False, with the
    // reason, when that could not be done.
    virtual bool Abre(const QString& pasta, QString* erro) = 0;
};

IAbrePasta& AbrePasta();
// Not owned; nullptr restores the system's.
void SetAbrePasta(IAbrePasta* abre);

}  // namespace zunfo::platform
