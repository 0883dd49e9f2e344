#pragma once
// Extraction of a downloaded ZIP (stored and Deflate entries) into a folder, all or nothing:
// every entry is checked before anything is written (no "..", no absolute name, no link or
// device, nothing that lands outside the folder), the whole archive is written into a staging
// folder beside the target, and only a complete extraction is moved into place, file by file,
// replacing what is there. A damaged or truncated archive leaves the target as it was.
#include <QString>
#include <QStringList>

namespace zunfo {

class TDescompactaZip {
public:
    TDescompactaZip() = delete;

    // Extracts aArquivo under aPasta (created when missing). Files named in aPreserva
    // (relative to aPasta, "/" separated) that already exist are left byte for byte as they
    // are. aStaging is a folder on the same file system where the work is done (created and
    // removed). Raises zunfo::Exception with the reason.
    static void Extrai(const QString& aArquivo, const QString& aPasta, const QString& aStaging,
                       const QStringList& aPreserva = {});
    // Whether an entry name may be written under a folder: relative, no "..", no drive.
    static bool IsNomeSeguro(const QString& aNome);
};

}  // namespace zunfo
