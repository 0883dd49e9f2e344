/*
 * Keeps the two average times in the ini file and announces them to the marketplaces. doEnvia
 * first writes the values, then has the enabled connectors send what it reads back from the file,
 * and gathers one message from their answers. The load methods read the same keys, with Secao
 * naming the section on both sides.
 */
#include "delivery/uTempoMedioDelivery.h"

#include "core/uConfigIni.h"
#include "marketplace/uIntegracaoMenu.h"
#include "marketplace/uIntegracaoRegistro.h"

namespace zunfo::delivery {

namespace {
const QString kEntrega = QStringLiteral("TEMPO_ENTREGA");
const QString kRetirada = QStringLiteral("TEMPO_RETIRADA");
const QString kWabiz = QStringLiteral("WABIZ");
}  // namespace

// The monitor switch alone is not enough, and a missing switch counts as off.
bool TTempoMedioDelivery::IsDisponivel() {
    return TConfigIni::LeBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("ATIVA_MONITOR_INTEGRACAO"), false) &&
           (TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piDeliveryMuch) ||
            TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piTavlio) ||
            TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piWabiz));
}

// Store 1 gives DELIVERYMUCH_1.
QString TTempoMedioDelivery::Secao(int aLoja) { return QStringLiteral("DELIVERYMUCH_%1").arg(aLoja); }

TTempoMedio TTempoMedioDelivery::doCarregaLoja(int aLoja) {
    TTempoMedio t;
    t.Loja = aLoja;
    // The -1 default tells a time that was never stored from a real 0 minutes.
    t.Entrega = TConfigIni::LeInteger(Secao(aLoja), kEntrega, -1);
    t.Retirada = TConfigIni::LeInteger(Secao(aLoja), kRetirada, -1);
    return t;
}

TTempoMedio TTempoMedioDelivery::doCarrega() {
    // With no store configured, index 0 is loaded.
    return doCarregaLoja(TConfigIni::LeInteger(QStringLiteral("DELIVERYMUCH"), QStringLiteral("IDENTIFICACAO_EMPRESA"), 0));
}

QString TTempoMedioDelivery::doEnvia(const TTempoMedio& aTempo) {
    const QString secao = Secao(aTempo.Loja);
    // These writes must come before the sending, because the lambdas below take their values from
    // the file.
    TConfigIni::GravaInteger(secao, kEntrega, aTempo.Entrega);
    TConfigIni::GravaInteger(secao, kRetirada, aTempo.Retirada);
    // This section carries no store index, so the times of the last store sent replace those of
    // the other.
    TConfigIni::GravaInteger(kWabiz, kEntrega, aTempo.Entrega);
    TConfigIni::GravaInteger(kWabiz, kRetirada, aTempo.Retirada);

    QString mensagem;
    if (TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piDeliveryMuch)) {
        const auto lido = [&](const QString& chave) {
            const int v = TConfigIni::LeInteger(secao, chave, -1);
            // A negative time goes out as empty text, not as a number.
            return v >= 0 ? QString::number(v) : QString();
        };
        // The connector takes the pick-up time first and the delivery time second.
        const bool ok = TRegistroIntegracoes::New(TPlataformaIntegracao::piDeliveryMuch)
                            ->doAlterarTempoMedioPedido(lido(kRetirada), lido(kEntrega));
        mensagem += ok ? QStringLiteral("Alterado no Delivery Much com sucesso !\r\n\r\n")
                       : QStringLiteral("Erro ao alterar no Delivery Much !\r\n\r\n");
    }
    if (TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piTavlio)) {
        const auto lido = [&](const QString& chave) {
            return QStringLiteral("00:") + TConfigIni::LeString(secao, chave, QStringLiteral("00"));
        };
        const bool ok = TRegistroIntegracoes::New(TPlataformaIntegracao::piTavlio)
                            ->doAlterarTempoMedioPedido(lido(kRetirada), lido(kEntrega));
        mensagem += ok ? QStringLiteral("Alterado no Tavlio com sucesso !") : QStringLiteral("Erro ao Alterar no Tavlio !");
    }
    if (TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piWabiz))
        mensagem += QStringLiteral("No WABIZ esse tempo será informado no aplicativo para o cliente após o aceite do pedido !");
    // The text is empty when none of the three platforms is enabled.
    return mensagem;
}

}  // namespace zunfo::delivery
