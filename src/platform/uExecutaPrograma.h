#pragma once
// Starting another program of the establishment (the companion monitors), in place of the
// shell's "open" verb. One replaceable object, so tests can check what would be started.
#include <QString>
#include <QStringList>

namespace zunfo::platform {

enum class TJanelaPrograma { Normal, Minimizada };

class IExecutaPrograma {
public:
    virtual ~IExecutaPrograma() = default;
    // Starts the program file detached from this process, in its own folder, without
    // arguments. The window state is a wish the desktop may ignore. False, with the reason,
    // when it could not be started.
    virtual bool Executa(const QString& caminho, TJanelaPrograma janela, QString* erro) = 0;
    // An installer that needs the administrator (the shell's "runas"): started detached through
    // the desktop's elevation prompt (pkexec), in that folder. False, with the reason, when it
    // could not be started.
    virtual bool ExecutaElevado(const QString& caminho, const QString& pasta, QString* erro);
    // Runs the program with its arguments (never through a shell) and waits for it. False, with
    // what it wrote on its error output (or its exit code), when it could not start or failed.
    virtual bool ExecutaAguardando(const QString& programa, const QStringList& argumentos, QString* erro);
};

IExecutaPrograma& ExecutaPrograma();
// Starts the program with its arguments (never through a shell) in that folder, detached and
// without standard streams. False, with the reason, when it could not be started.
bool IniciaDesanexado(const QString& programa, const QStringList& argumentos, const QString& pasta, QString* erro);
// Not owned; nullptr restores the system's.
void SetExecutaPrograma(IExecutaPrograma* executor);

}  // namespace zunfo::platform
