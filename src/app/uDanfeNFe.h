#pragma once
// The program's NF-e DANFE of report templates: created by the program block, linked to the
// NF-e module, configured with it and shown in the program's report preview.
#include <QString>

#include <memory>

namespace zunfo {

class TdmNFeDados;
class TZOReNFeDANFEFR;

// The DANFE linked to the module (both ways), its settings applied at every configuration,
// the module's after-authorisation print pointed at it, and the preview and print dialog
// installed. Freeing the result unlinks it first.
using TDanfeNFePrograma = std::unique_ptr<TZOReNFeDANFEFR, void (*)(TZOReNFeDANFEFR*)>;
TDanfeNFePrograma InstalaDanfeNFe(TdmNFeDados& dm);
// The DANFE of a document text: the module's collection cleared, the text loaded (not
// generated again), the module configured and the preview shown; nothing when the text holds
// no NF-e. Failures reach the caller.
void ExibeDanfeNFe(TdmNFeDados& dm, TZOReNFeDANFEFR& danfe, const QString& xml);

}  // namespace zunfo
