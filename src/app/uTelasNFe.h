#pragma once
namespace zunfo::app {
// The NF-e console ("EMITIR NF-e") and the number-voiding screen the fiscal console opens for
// NFC-e.
void RegistraTelasNFe();
}  // namespace zunfo::app
