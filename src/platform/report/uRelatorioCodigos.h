#pragma once
// Linear barcodes of the report forms as module runs: EAN-13, Code 128 and Interleaved 2 of 5,
// encoded by the symbologies' published rules. Internal to the engine.
#include <QString>
#include <vector>

namespace zunfo::Relatorio::Codigos {

struct TBarras {
    std::vector<bool> modulos;  // true: a dark module
    QString legenda;            // the text printed under the bars
};

// 12 digits get their check digit; 13 must carry the right one. Raises ERelatorio otherwise.
TBarras Ean13(const QString& texto);
// Printable ASCII (code set B; an even run of digits only goes as code set C).
TBarras Code128(const QString& texto);
// Digits; an odd count gets a leading 0. Wide bars three modules.
TBarras Itf(const QString& texto);

}  // namespace zunfo::Relatorio::Codigos
