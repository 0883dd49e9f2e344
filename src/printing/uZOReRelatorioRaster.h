#pragma once
// Report pages on an ESC/POS printer: each page, already monochrome at the printer's dot
// width, goes through the driver's raster picture command in strips the command can carry,
// followed by the paper cut. The report engine reaches it through the sender installed here.
#include <QList>
#include <QString>

class QImage;

namespace zunfo::ImpressaoRelatorio {

// `porta` in the driver's syntax (TCP:host:port, USB..., COMn, RAW:queue, a device file).
// Raises with the driver's message when the port cannot be reached; nothing is half-sent
// silently.
void EnviarRaster(const QString& porta, const QList<QImage>& paginas, int copias);

// A name the driver reads as a port (TCP:, USB, COMn, LPTn, BTH:, DLL, RAW:queue, "*", a file
// or device path), not the plain name of an installed queue.
bool EhPorta(const QString& nome);

// Makes EnviarRaster the report engine's sender; the program block calls it at start-up.
void Instalar();

}  // namespace zunfo::ImpressaoRelatorio
