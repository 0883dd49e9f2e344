#pragma once
// The machine's processes, in place of the system snapshot the original walked: the list,
// termination and whether a process id is alive. One replaceable object, so tests can check
// what would be ended without ending anything.
#include <QList>
#include <QString>

namespace zunfo::platform {

struct TProcesso {
    qint64 Pid = 0;
    QString Executavel;  // file name without folder
    QString Caminho;     // full name as the system gives it; may be empty
    qint64 Uid = -1;     // the owning user; -1 unknown
};

class IProcessos {
public:
    virtual ~IProcessos() = default;
    virtual QList<TProcesso> Lista() = 0;
    // Ends the process. For this process it does not return: the program exits with the code.
    // Another process gets the system's stop request (SIGTERM) and, when it is still there
    // after the grace period (PrazoEncerramentoMs), is killed. False when it could not be ended.
    virtual bool Termina(qint64 pid, int codigoSaida) = 0;
    // A process holds the id (one we may not signal counts as alive).
    virtual bool IsVivo(qint64 pid) = 0;
    virtual qint64 PidAtual() = 0;
    // File name (without folder) of the running program.
    virtual QString ExecutavelAtual() = 0;
    // The user this program runs as.
    virtual qint64 UsuarioAtual();
};

// Grace period between the stop request and the kill (3000 ms).
extern int PrazoEncerramentoMs;

IProcessos& Processos();
// Not owned; nullptr restores the system's.
void SetProcessos(IProcessos* processos);

}  // namespace zunfo::platform
