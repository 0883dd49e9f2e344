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

    // The monthly sending, when it is on and today is day 1 to 29: the previous month's package
    // of the kind GERAL/TIPO_CUPOM, then the NF-e one when NFE/CERTIFICADO is set, each only
    // while its own marker is not there. A kind whose mail failed is tried at the next login; a
    // kind already sent is never sent again.
    static void EnvioArquivosCFe();
    // The marker of one kind's package of a month (EnvioEmail/logCFe_<kind>_<m>_<y>.txt), written
    // only once that package was mailed.
    static QString ArquivoMarcadorEnvio(int aMes, int aAno, int aDocumento);
    // The same for the month before `hoje` (December of the year before in January).
    static QString ArquivoMarcadorEnvio(const QDate& hoje, int aDocumento);
    // The one marker earlier versions wrote for every kind of a month (logCFe_<m>_<y>.txt): a
    // month it marks is not sent again.
    static QString ArquivoMarcadorAntigo(const QDate& hoje);

    using TFabricaEnvio = std::function<std::unique_ptr<IEnvioArquivosFiscais>()>;
    static void RegistrarEnvioArquivos(TFabricaEnvio fabrica);

    // After the login of a SAT station: its coupons sent without a recorded answer are asked of
    // the device and recorded; what stays unresolved is shown in one warning.
    static void doResolveEnviosPendentes();

    static void ZOReSATGetcodigoDeAtivacao(QByteArray& Chave);
    static void ZOReSATGetsignAC(QByteArray& Chave);
};

}  // namespace zunfo
