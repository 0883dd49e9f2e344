/*
 * Opens the small NF-e dialogs on the caller's data module. Each function builds its dialog on the
 * stack, sets any input fields, and blocks in exec until the user closes it, so the dialog is
 * destroyed on return. Only the cancellation reports its outcome to the caller.
 */
#include "fiscal/nfe55/forms/uTelasNFe.h"

#include "fiscal/nfe55/forms/uCancelarNFe.h"
#include "fiscal/nfe55/forms/uEnviarCartaCorrecao.h"
#include "fiscal/nfe55/forms/uEnviarEmailNFes.h"
#include "fiscal/nfe55/forms/uEnviarInutilizacaoNFe.h"
#include "fiscal/nfe55/forms/uValidacao.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "fiscal/nfe55/uValidacaoOnline.h"

namespace zunfo {

bool AbreCancelarNFe(QWidget* dono, TdmNFeDados& aNFe) {
    TfrmCancelarNFe f(aNFe, dono);
    return f.exec() == QDialog::Accepted;
}

void AbreCartaCorrecaoNFe(QWidget* dono, TdmNFeDados& aNFe) {
    TfrmEnviarCartaCorrecao f(aNFe, dono);
    f.exec();
}

void AbreEmailNFe(QWidget* dono, TdmNFeDados& aNFe) {
    TfrmEnviarEmailNFes f(aNFe, dono);
    f.exec();
}

void AbreInutilizacaoNFe(QWidget* dono, TdmNFeDados& aNFe, const QString& aTipoDocumento) {
    TfrmEnviarInutilizacaoNFe f(aNFe, dono);
    // Set before exec, because exec returns only once the window is closed.
    f.FTipoDocumento = aTipoDocumento;
    f.exec();
}

void AbreValidacaoNFe(QWidget* dono, TdmNFeDados& aNFe, const QString& aXML) {
    (void)dono;  // made without owner, as the validator's window fills the screen on its own
    TfrmValidacao f(nullptr);
    f.FXML.append(aXML);
    // The address and time limit come from the settings, with TValidacaoOnline's constants as
    // fallback. They must be in place before exec, since showing the window starts the validation.
    f.Endereco = aNFe.LeString(QStringLiteral("NFE"), QStringLiteral("URL_VALIDADOR"),
                               QString::fromLatin1(TValidacaoOnline::EnderecoPadrao));
    f.TempoLimite = aNFe.LeInteger(QStringLiteral("NFE"), QStringLiteral("TIMEOUT_VALIDADOR"), TValidacaoOnline::TempoLimitePadrao);
    f.exec();
}

}  // namespace zunfo
