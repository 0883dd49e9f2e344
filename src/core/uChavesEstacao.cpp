/*
 * Turns configuration settings into yes/no answers, caption texts, a bell file name and a token
 * address, keeping no state between calls. The receipt questions share one reading of the document
 * type, so they agree on its default. The tax-group question has two forms: the short one fetches
 * the two settings and passes them to the long one, which decides from its arguments alone.
 */
#include "core/uChavesEstacao.h"

#include "core/uConfigIni.h"
#include "core/uPaths.h"

#include <QFileInfo>

namespace zunfo {

namespace {
const QString kGeral = QStringLiteral("GERAL");
// The default 0 makes a station without this setting answer as a SAT one.
int tipoCupom() { return TConfigIni::LeInteger(kGeral, QStringLiteral("TIPO_CUPOM"), 0); }
}  // namespace

bool TChavesEstacao::IsEmiteSAT() { return tipoCupom() == 0; }
bool TChavesEstacao::IsEmiteNFCe() { return tipoCupom() == 1; }

bool TChavesEstacao::IsSoEmiteFiscal() {
    return (IsEmiteNFCe() || IsEmiteSAT()) &&
           TConfigIni::LeBoolean(QStringLiteral("EMPRESA"), QStringLiteral("IMPRIME_CUPOM_FISCAL"), false);
}

QString TChavesEstacao::TextoDocumentoFiscal() {
    switch (tipoCupom()) {
    case 0: return QStringLiteral(" - Emite [ SAT FISCAL ]");
    case 1:
        return TConfigIni::LeInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0) != 0
                   ? QStringLiteral(" - Emite [ NFC-e OFFLINE ]")
                   : QStringLiteral(" - Emite [ NFC-e ONLINE ]");
    default: return QStringLiteral(" - Não Emite Documento Fiscal");
    }
}

bool TChavesEstacao::IsPossuiIntegracaoTEF() {
    return TConfigIni::LeBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), false);
}

// The forcing flag wins whatever the regime or date. Otherwise CRT 3 with aRpaReforma 1 is false
// on 2025-12-31 and true on 2026-01-01.
bool TChavesEstacao::IsPreencheTagsRTC(int aCRT, const QDate& aHoje, int aForcaReforma, int aRpaReforma) {
    return aForcaReforma == 1 || (aCRT == 3 && aHoje.year() > 2025 && aRpaReforma == 1);
}

bool TChavesEstacao::IsPreencheTagsRTC(int aCRT, const QDate& aHoje) {
    return IsPreencheTagsRTC(aCRT, aHoje, TConfigIni::LeInteger(kGeral, QStringLiteral("FORCA_REFORMA_TRIBUTARIA"), 0),
                             TConfigIni::LeInteger(kGeral, QStringLiteral("RPA_REFORMA_TRIBUTARIA"), 1));
}

QString TChavesEstacao::CaminhoCampainha(const QString& aNome) {
    return Paths::InProgramFolder(QStringLiteral("toque/") + aNome);
}

QString TChavesEstacao::doRetornaNomeCampainha() {
    const int toque = TConfigIni::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("CAMPAINHA"), 0);
    if (toque >= 0 && toque <= 5) {
        // The setting counts from 0 and the files from 1, so 2 gives "Toque3.wav".
        const QString nome = QStringLiteral("Toque%1.wav").arg(toque + 1);
        if (QFileInfo(CaminhoCampainha(nome)).isFile()) return nome;
    }
    return QStringLiteral("Toque1.wav");
}

QString TChavesEstacao::doCapturaUrlTokenDeliveryMuch() {
    const QString secao = QStringLiteral("DELIVERYMUCH");
    const bool sandbox = TConfigIni::LeInteger(secao, QStringLiteral("AMBIENTE"), 0) != 0;
    QString host = sandbox ? TConfigIni::LeString(secao, QStringLiteral("HOST_AUTH_SANDBOX"), QString::fromLatin1(HostAuthDeliveryMuchSandbox))
                           : TConfigIni::LeString(secao, QStringLiteral("HOST_AUTH"), QString::fromLatin1(HostAuthDeliveryMuch));
    // Trimming spaces and trailing slashes keeps a host typed as "host//" from producing a doubled
    // slash before the path.
    host = host.trimmed();
    while (host.endsWith(u'/')) host.chop(1);
    return host + QStringLiteral("/oauth/token");
}

}  // namespace zunfo
