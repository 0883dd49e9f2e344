#pragma once
// Epson ESC/P2 (dot-matrix) printers: fonts and line spacing only, no cutter, drawer or codes.
#include "printing/uZORePosPrinterClass.h"

namespace zunfo {

class TZOReEscEpsonP2 : public TZORePosPrinterClass {
public:
    explicit TZOReEscEpsonP2(TZORePosPrinter* owner);
};

}  // namespace zunfo
