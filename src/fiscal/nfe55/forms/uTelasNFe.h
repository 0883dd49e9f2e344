#pragma once
// The small NF-e screens the console opens on its current note, each made, shown modal and
// freed: cancellation, correction letter, e-mail, voiding (NF-e or NFC-e) and the online
// validation window.
#include <QString>

class QWidget;

namespace zunfo {

class TdmNFeDados;

// True when the cancellation was accepted and recorded.
bool AbreCancelarNFe(QWidget* dono, TdmNFeDados& aNFe);
void AbreCartaCorrecaoNFe(QWidget* dono, TdmNFeDados& aNFe);
void AbreEmailNFe(QWidget* dono, TdmNFeDados& aNFe);
// aTipoDocumento "NF-e" (also when empty) or "NFC-e".
void AbreInutilizacaoNFe(QWidget* dono, TdmNFeDados& aNFe, const QString& aTipoDocumento);
void AbreValidacaoNFe(QWidget* dono, TdmNFeDados& aNFe, const QString& aXML);

}  // namespace zunfo
