#pragma once
// Files that hold secrets (pass phrases, passwords): created readable and writable by their
// owner only from the first byte on, whatever the umask, and replaced whole, so a reader
// never sees a half-written file or a moment in which others could open it.
#include <QByteArray>
#include <QString>

namespace zunfo::platform {

// Writes `dados` into a new file beside `caminho` (mode 0600) and renames it over `caminho`.
// Returns false with the system's reason in `erro` when the file cannot be written.
bool GravarArquivoPrivado(const QString& caminho, const QByteArray& dados, QString* erro = nullptr);

}  // namespace zunfo::platform
