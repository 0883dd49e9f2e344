#pragma once
// The station's short configuration questions that many screens ask: the fiscal document it
// issues, the card terminals, the tax-reform groups, the bell of new marketplace orders and
// the Delivery Much token address. Read anew on each call; they never raise.
#include <QDate>
#include <QString>

namespace zunfo {

class TChavesEstacao {
public:
    TChavesEstacao() = delete;

    // "GERAL"/"TIPO_CUPOM" (0): 0 SAT, 1 NFC-e, 2 none; any other value makes the three fiscal
    // questions false.
    static bool IsEmiteSAT();
    static bool IsEmiteNFCe();
    // NFC-e or SAT and "EMPRESA"/"IMPRIME_CUPOM_FISCAL" (false): only the fiscal receipt prints.
    static bool IsSoEmiteFiscal();
    // What the station issues, as the window titles name it: " - Emite [ SAT FISCAL ]",
    // " - Emite [ NFC-e ONLINE ]" or " - Emite [ NFC-e OFFLINE ]" ("NFCE"/"TIPO_ENVIO" other than
    // 0), else " - Não Emite Documento Fiscal".
    static QString TextoDocumentoFiscal();
    // "TEF"/"HABILITA_INTEGRACAO_TEF" (false).
    static bool IsPossuiIntegracaoTEF();
    // The IBS/CBS groups: CRT 3 after 2025 with "GERAL"/"RPA_REFORMA_TRIBUTARIA" (1) = 1, or
    // "GERAL"/"FORCA_REFORMA_TRIBUTARIA" (0) = 1.
    static bool IsPreencheTagsRTC(int aCRT, const QDate& aHoje);
    // The rule alone, for the two settings' values.
    static bool IsPreencheTagsRTC(int aCRT, const QDate& aHoje, int aForcaReforma, int aRpaReforma);

    // "INTEGRACAO_DELIVERY"/"CAMPAINHA" 0 to 5 names "Toque1.wav" to "Toque6.wav" when that
    // file is in the program folder's "toque"; anything else "Toque1.wav".
    static QString doRetornaNomeCampainha();
    // The file of that name.
    static QString CaminhoCampainha(const QString& aNome);

    // The Delivery Much OAuth token address: "DELIVERYMUCH"/"AMBIENTE" (0) other than 0 the
    // sandbox host ("DELIVERYMUCH"/"HOST_AUTH_SANDBOX"), else production
    // ("DELIVERYMUCH"/"HOST_AUTH"), followed by "/oauth/token".
    static QString doCapturaUrlTokenDeliveryMuch();
    static constexpr const char* HostAuthDeliveryMuch = "https://auth.deliverymuch.com.br";
    static constexpr const char* HostAuthDeliveryMuchSandbox = "https://auth-sandbox.deliverymuch.com.br";
};

}  // namespace zunfo
