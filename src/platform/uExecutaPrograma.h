#pragma once
// Starting another program of the establishment (the companion monitors), in place of the
// shell's "open" verb. One replaceable object, so tests can check what would be started.
#include <QString>

namespace zunfo::platform {

enum class TJanelaPrograma { Normal, Minimizada };

class IExecutaPrograma {
public:
    virtual ~IExecutaPrograma() = default;
    // Starts the program file detached from this process, in its own folder, without
    // arguments. The window state is a wish the desktop may ignore. False, with the reason,
    // when it could not be started.
    virtual bool Executa(const QString& caminho, TJanelaPrograma janela, QString* erro) = 0;
};

IExecutaPrograma& ExecutaPrograma();
// Not owned; nullptr restores the system's.
void SetExecutaPrograma(IExecutaPrograma* executor);

}  // namespace zunfo::platform
