#pragma once
// The print spooler (CUPS) in place of the Windows printer list: the installed queues, the
// default one, and raw jobs sent to a queue ("RAW:" ports, "*" and plain printer names).
// A raw job starts when the port opens and ends when it closes, as a Windows raw job does.
#include "platform/uCanalPorta.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace zunfo::Spooler {

// Where the spooler answers. An empty host leaves the choice to libcups (CUPS_SERVER,
// client.conf, the local socket).
void DefinirServidor(const QString& host, int porta);

// Names of the installed queues; empty when the spooler does not answer.
QStringList Impressoras();
// The default queue, or empty.
QString Padrao();
// The installed queue of that name as the spooler writes it (compared without case), or empty.
QString Achar(const QString& nome);

// Cancels every job not yet completed in each of the spooler's queues; the number cancelled.
// Raises platform::ECanalPorta when the spooler does not answer or refuses.
int CancelarTrabalhos();

// A job on the queue; bytes go out as they are written, the job ends with Fechar().
// A job dropped without Fechar() is cancelled. `formato` is the document's MIME type (raw when
// empty: the bytes go to the printer untouched); the spooler prints `copias` copies of it.
std::unique_ptr<platform::ICanalPorta> AbrirTrabalho(const QString& fila, const QString& titulo, int timeOutMs,
                                                     const QByteArray& formato = {}, int copias = 1);

}  // namespace zunfo::Spooler
