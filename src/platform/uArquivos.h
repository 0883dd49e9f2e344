#pragma once
// File replacement steps of the self-updater, in place of the system's "move and replace":
// an atomic rename and a second name for a file (hard link, or a copy when links cannot be
// made). One replaceable object, so tests can make a step fail.
#include <QString>

namespace zunfo::platform {

class IArquivos {
public:
    virtual ~IArquivos() = default;
    // rename(2): the destination, when it exists, is replaced in one step. False, with the
    // reason, when it could not be done (nothing changed then).
    virtual bool Renomeia(const QString& de, const QString& para, QString* erro) = 0;
    // Makes `para` a second name of `de` (a copy with its permissions across file systems);
    // `para` must not exist. False, with the reason, when it could not be done.
    virtual bool Vincula(const QString& de, const QString& para, QString* erro) = 0;
};

IArquivos& Arquivos();
// Not owned; nullptr restores the system's.
void SetArquivos(IArquivos* arquivos);

}  // namespace zunfo::platform
