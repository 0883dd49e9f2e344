/*
 * Checks how long the SAT device has gone without transmitting, starts the monthly sending of
 * fiscal files and settles coupons left without an answer. The device is reached through the
 * shared dmSAT() module, which is configured before it is queried. The monthly sending rests on
 * marker files that tell which kinds have gone, and on a factory that must be registered
 * beforehand, or the call does nothing. In the two device checks EAbort passes through, while an
 * Exception ends up in a warning.
 */
#include "fiscal/sat/uSATMenu.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "core/ufrmAvisoSistema.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/sat/uDmSAT.h"
#include "fiscal/sat/untConstSAT.h"

#include <QFileInfo>

namespace zunfo {
namespace {

// Held inside a function so that it exists from the first call on, even when a library registers
// its factory during static initialisation. It is empty until RegistrarEnvioArquivos fills it.
TSATMenu::TFabricaEnvio& fabricaEnvio() {
    static TSATMenu::TFabricaEnvio f;
    return f;
}

// 23:50 on the 1st and 00:10 on the 2nd count as one day apart. An invalid date-time gives an
// empty text and so an invalid QDate, which the caller tests for.
QDate soData(const QDateTime& d) {
    // As text and back, so only the calendar day counts.
    return QDate::fromString(d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")).left(10), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

int TSATMenu::doDiasSemEnviar() {
    try {
        dmSAT().doConfiguraSAT();
        TZOReSAT& sat = dmSAT().ZOReSAT();
        sat.ConsultarStatusOperacional();
        const TZOReSATResposta& r = sat.Resposta();
        if (r.codigoDeRetorno != 10000) throw Exception(QStringLiteral("[%1] %2").arg(r.codigoDeRetorno).arg(r.mensagemRetorno));
        const QDate atual = soData(sat.Status().DH_ATUAL);
        const QDate envio = soData(sat.Status().DH_CFe);
        // daysTo returns 0 for an invalid date, which would pass for a transmission made today, so
        // the dates are checked first.
        if (!atual.isValid() || !envio.isValid()) throw Exception(QStringLiteral("O aparelho não informou as datas."));
        // A last transmission on 01/03 and a device date of 12/03 give 11; a transmission dated
        // after the device's own date gives 0.
        return std::max<qint64>(0, envio.daysTo(atual));
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        ufrmAvisoSistema::TfrmAvisoSistema::MensagemStatusModal(
            ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("ALERTA"),
            QStringLiteral("Não foi possível verificar os Dias sem enviar Cupons no Aparelho SAT. \r\rErro: ") + e.message() +
                QStringLiteral("\r\r") + QStringLiteral("Possíves Motivos para o Erro: ") + QStringLiteral("\r") +
                QStringLiteral("1 - Aparelho SAT ainda não foi Configurado no Sistema ") + QStringLiteral("\r") +
                QStringLiteral("2 - Aparelho SAT não está conectado ao Computador ") + QStringLiteral("\r") +
                QStringLiteral("3 - O Driver de comunicação com o Aparelho SAT pode não estar instalado "));
        // 0 lies below kDiasAviso, so doVerificaDiasSemEnviar adds no second warning to this
        // notice.
        return 0;
    }
}

void TSATMenu::doVerificaDiasSemEnviar() {
    int dias = 0;
    // The count comes back through the captured reference, so the test below relies on the work
    // being finished when ShowWaitMessage returns.
    Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(QStringLiteral("Verificando Aparelho SAT ..."),
                                                             [&] { dias = doDiasSemEnviar(); });
    if (dias < kDiasAviso) return;
    ufrmAvisoSistema::TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro,
                                                            QStringLiteral("LEIA COM ATENÇÃO !"), TextoAvisoDias(dias));
}

QString TSATMenu::TextoAvisoDias(int dias) {
    return QStringLiteral("O aparelho SAT não envia Cupons a ") + QString::number(dias) + QStringLiteral(" dias !") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("Verifique no aparelho se existem Cupons pendentes, caso SIM conecte o aparelho a internet.") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("Se o Cupom ficar pendente por 10 dias ou mais o aparelho SAT será bloqueado !");
}

// An aDocumento outside 0 to 2 is pulled to the nearest end, which keeps the array index in range.
// The month is not padded: 3, 2024 and 0 give logCFe_SAT_3_2024.txt.
QString TSATMenu::ArquivoMarcadorEnvio(int aMes, int aAno, int aDocumento) {
    static const char* const tipos[] = {"SAT", "NFCe", "NFe"};
    return Paths::InProgramFolder(QStringLiteral("EnvioEmail/")) +
           QString::asprintf("logCFe_%s_%d_%d.txt", tipos[qBound(0, aDocumento, 2)], aMes, aAno);
}

QString TSATMenu::ArquivoMarcadorEnvio(const QDate& hoje, int aDocumento) {
    // addMonths falls back to the last day of a shorter month, so 31 March gives a date in
    // February.
    const QDate anterior = hoje.addMonths(-1);
    return ArquivoMarcadorEnvio(anterior.month(), anterior.year(), aDocumento);
}

QString TSATMenu::ArquivoMarcadorAntigo(const QDate& hoje) {
    const QDate anterior = hoje.addMonths(-1);
    return Paths::InProgramFolder(QStringLiteral("EnvioEmail/")) +
           QString::asprintf("logCFe_%d_%d.txt", anterior.month(), anterior.year());
}

void TSATMenu::EnvioArquivosCFe() {
    if (!TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("ENVIAR_CUPONS_AUTOMATICO"), false)) return;
    const QDate hoje = Clock::Now().date();
    if (hoje.day() < 1 || hoje.day() > 29) return;
    if (QFileInfo::exists(ArquivoMarcadorAntigo(hoje))) return;
    if (!fabricaEnvio()) return;
    QList<int> tipos{qBound(0, TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0), 2)};
    if (!TConfigIni::LeString(QStringLiteral("NFE"), QStringLiteral("CERTIFICADO"), QString()).isEmpty()) tipos << 2;
    std::unique_ptr<IEnvioArquivosFiscais> envio;
    for (int tipo : tipos) {
        // Looked at before each kind: the NF-e chosen as the first kind is not sent again.
        if (QFileInfo::exists(ArquivoMarcadorEnvio(hoje, tipo))) continue;
        if (!envio) envio = fabricaEnvio()();
        if (!envio) return;
        envio->Envia(tipo);
    }
}

void TSATMenu::doResolveEnviosPendentes() {
    if (!TdmSAT::IsCriado() || TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0) != 0 ||
        TConfigIni::LeBoolean(QStringLiteral("SAT"), QStringLiteral("COMPARTILHA_APARELHO"), false))
        return;
    QStringList pendentes;
    try {
        pendentes = dmSAT().doResolveTentativasPendentes();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // The error joins the list, so it is shown in the same warning and not raised to the
        // caller.
        pendentes << e.message();
    }
    if (pendentes.isEmpty()) return;
    ufrmAvisoSistema::TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro,
                                                            QStringLiteral("CUPONS SAT PENDENTES"),
                                                            pendentes.join(QStringLiteral("\r\n\r\n")));
}

// A later registration replaces the earlier one, and an empty function turns the monthly sending
// off.
void TSATMenu::RegistrarEnvioArquivos(TFabricaEnvio fabrica) { fabricaEnvio() = std::move(fabrica); }

void TSATMenu::ZOReSATGetcodigoDeAtivacao(QByteArray& Chave) { Chave = ConstSAT::ValoresSAT().EDSATCODATIVACAO.toLatin1(); }

void TSATMenu::ZOReSATGetsignAC(QByteArray& Chave) { Chave = ConstSAT::ValoresSAT().EDASSSWH.toLatin1(); }

}  // namespace zunfo
