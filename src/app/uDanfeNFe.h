#pragma once
// The program's NF-e DANFE of report templates: created by the program block, linked to the
// NF-e module, configured with it and shown in the program's report preview.
#include <memory>

namespace zunfo {

class TdmNFeDados;
class TZOReNFeDANFEFR;

// The DANFE linked to the module (both ways), its settings applied at every configuration,
// the module's after-authorisation print pointed at it, and the preview and print dialog
// installed. Freeing the result unlinks it first.
using TDanfeNFePrograma = std::unique_ptr<TZOReNFeDANFEFR, void (*)(TZOReNFeDANFEFR*)>;
TDanfeNFePrograma InstalaDanfeNFe(TdmNFeDados& dm);

}  // namespace zunfo
