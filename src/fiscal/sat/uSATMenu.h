#pragma once
// What the main window asks of the SAT device: the days since it last transmitted its coupons
// (the check at creation), the month's fiscal files sent to the accountant once after the
// login, and the handlers that answer the engine's requests for its keys.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace zunfo {

// The fiscal files form (collects and sends a month's documents): its unattended run for one
// document kind (0 SAT CF-e, 1 NFC-e, 2 NF-e). The form's library registers it.
class IEnvioArquivosFiscais {
public:
    virtual ~IEnvioArquivosFiscais() = default;
    virtual void Envia(int rgDocumento) = 0;
};

class TSATMenu {
public:
    TSATMenu() = delete;
    // Whole days between the device's date and its last transmission, never negative; 0 (after
    // the "ALERTA" notice) when the device cannot be asked.
    static int doDiasSemEnviar();
    // The start-up check of a SAT station: the wait message while the device is asked, then the
    // warning from 10 days on.
    static void doVerificaDiasSemEnviar();
    static constexpr int kDiasAviso = 10;
    static QString TextoAvisoDias(int dias);

    // The monthly sending, when it is on, today is day 1 to 29 and the previous month's marker
    // file (EnvioEmail/logCFe_<m>_<y>.txt) is not there yet.
    static void EnvioArquivosCFe();
    // The marker of the month before `hoje` (December of the year before in January).
    static QString ArquivoMarcadorEnvio(const QDate& hoje);

    using TFabricaEnvio = std::function<std::unique_ptr<IEnvioArquivosFiscais>()>;
    static void RegistrarEnvioArquivos(TFabricaEnvio fabrica);

    // After the login of a SAT station: its coupons sent without a recorded answer are asked of
    // the device and recorded; what stays unresolved is shown in one warning.
    static void doResolveEnviosPendentes();

    static void ZOReSATGetcodigoDeAtivacao(QByteArray& Chave);
    static void ZOReSATGetsignAC(QByteArray& Chave);
};

}  // namespace zunfo
