/*
 * Answers every question about a delivery order's state from fixed tables: where an action may
 * start, where it leads, which words and tab belong to it. The functions keep no state and touch
 * no database; callers pass the state code and the platform text and get a value back. A caller
 * moving an order pairs the permitted list with the destination state. Platform names are trimmed
 * and upper-cased before they are compared.
 */
#include "delivery/uEstadosDelivery.h"

#include "core/uPostagemSQL.h"

namespace zunfo::delivery {

namespace {
const QString kIfood = QStringLiteral("IFOOD");
const QString kDeliveryMuch = QStringLiteral("DELIVERYMUCH");
}  // namespace

QList<int> TEstadosDelivery::SituacoesPermitidas(TAcaoDelivery aAcao) {
    using namespace Situacao;
    // No default branch, so a compiler with enum warnings on can point out a new action. An action
    // that fell through would get the empty list, and IsPermitida would then refuse it for any
    // state.
    switch (aAcao) {
    case TAcaoDelivery::adProntoRetirada: return {Processo};
    // A delivery already on its way may leave again with another courier (the batch replaces
    // courier and departure time).
    case TAcaoDelivery::adDespacho:
    case TAcaoDelivery::adDespachoLote: return {Processo, Transito};
    case TAcaoDelivery::adTrocaEntregador: return {Transito};
    case TAcaoDelivery::adCancelamento: return {Processo, Transito, Preenchimento};
    case TAcaoDelivery::adVoltaPreparo: return {Processo, Transito};
    }
    return {};
}

// Built from the same list IsPermitida reads, so a check in memory and a check inside an UPDATE
// cannot drift apart.
QString TEstadosDelivery::ArrayPermitidas(TAcaoDelivery aAcao) {
    QVariantList v;
    for (int s : SituacoesPermitidas(aAcao)) v.append(s);
    return Postagem::ArrayInteiros(v);
}

int TEstadosDelivery::SituacaoDestino(TAcaoDelivery aAcao) {
    // Ready for pick-up and dispatched share state 6; TextoSituacao tells them apart by its
    // pick-up flag. The -1 is no state and must not be written to sit_001.
    switch (aAcao) {
    case TAcaoDelivery::adProntoRetirada:
    case TAcaoDelivery::adDespacho:
    case TAcaoDelivery::adDespachoLote: return Situacao::Transito;
    case TAcaoDelivery::adTrocaEntregador: return -1;
    case TAcaoDelivery::adCancelamento: return Situacao::Cancelado;
    case TAcaoDelivery::adVoltaPreparo: return Situacao::Processo;
    }
    return -1;
}

QString TEstadosDelivery::PalavraDespacho() { return QStringLiteral("PRONTO"); }

QString TEstadosDelivery::PalavraCancelamento(const QString& aIntegracao, int aSituacao) {
    // " ifood " in state 8 gives REJEITADO. The same order in 6, and also in 13, gives INTEGRADO
    // REJEITADO, because the test is only whether the state is 8.
    const QString plataforma = aIntegracao.trimmed().toUpper();
    if (plataforma == kIfood)
        return aSituacao == Situacao::Processo ? QStringLiteral("REJEITADO") : QStringLiteral("INTEGRADO REJEITADO");
    if (plataforma == kDeliveryMuch) return QStringLiteral("REJEITADO");
    return QStringLiteral("RECUSADO");
}

bool TEstadosDelivery::IsCancelamentoSomenteInterno(const QString& aIntegracao, int aSituacao) {
    return aIntegracao.trimmed().toUpper() == kIfood && aSituacao != Situacao::Processo;
}

// The exact opposite of IsCancelamentoSomenteInterno for an iFood order; for any other platform
// both are false.
bool TEstadosDelivery::IsPedeMotivoIntegracao(const QString& aIntegracao, int aSituacao) {
    return aIntegracao.trimmed().toUpper() == kIfood && aSituacao == Situacao::Processo;
}

QString TEstadosDelivery::PalavraVendaAberta(int aSituacao) {
    switch (aSituacao) {
    case Situacao::Transito: return QStringLiteral("Em Trânsito");
    case Situacao::Processo: return QStringLiteral("Em Processo");
    case Situacao::Preenchimento: return QStringLiteral("Em Preenchimento");
    case Situacao::Agendada: return QStringLiteral("Agendada");
    default: return QStringLiteral("ativa");
    }
}

QList<int> TEstadosDelivery::SituacoesVendaAberta() {
    using namespace Situacao;
    return {Ativa, Transito, Processo, Preenchimento, Agendada};
}

TAbaDelivery TEstadosDelivery::Aba(const QString& aLetra) {
    TAbaDelivery a;
    // The match is exact: a lower-case "t" falls through to the last branch and gets the "P" tab.
    if (aLetra == QLatin1String("T")) {
        a.Letra = aLetra;
        a.Situacao = Situacao::Transito;
        a.Cancelar = a.Visualizar = a.Finalizar = a.Motoboy = a.BotaoFinalizar = a.Imprimir = true;
        a.Cor = QStringLiteral("#006ADF");
    } else if (aLetra == QLatin1String("E")) {
        a.Letra = aLetra;
        a.Situacao = Situacao::Preenchimento;
        a.Cancelar = a.Alterar = true;
        a.Cor = QStringLiteral("#F89603");
    } else {
        a.Letra = QStringLiteral("P");
        a.Situacao = Situacao::Processo;
        a.Confirmar = a.Cancelar = a.Alterar = a.Visualizar = a.Finalizar = a.BotaoPronto = a.BotaoFinalizar =
            a.Imprimir = true;
        a.Cor = QStringLiteral("#F3230C");
    }
    return a;
}

QString TEstadosDelivery::TextoListaVazia(const QString& aLetra) {
    // Goes through Aba so that an unknown letter gets the text of the tab really shown.
    const QString letra = Aba(aLetra).Letra;
    if (letra == QLatin1String("T")) return QStringLiteral("Não existem Pedidos Em Trânsito ou Pronto !");
    if (letra == QLatin1String("E")) return QStringLiteral("Não existem Pedidos Em Preenchimento !");
    return QStringLiteral("Não existem Pedidos Em Processo !");
}

QString TEstadosDelivery::CaptionAba(const QString& aLetra, int aQuantidade) {
    const QString letra = Aba(aLetra).Letra;
    const QString nome = letra == QLatin1String("T")   ? QStringLiteral("Trânsito/Pronto")
                         : letra == QLatin1String("E") ? QStringLiteral("Em Preenchimento")
                                                       : QStringLiteral("Em Processo");
    return QStringLiteral("%1( %2 )").arg(nome).arg(aQuantidade);
}

QString TEstadosDelivery::TextoSituacao(int aSituacao, bool aRetirada) {
    if (aSituacao == Situacao::Transito) return aRetirada ? QStringLiteral("PEDIDO PRONTO") : QStringLiteral("EM TRÂNSITO");
    if (aSituacao == Situacao::Processo) return QStringLiteral("EM PROCESSO");
    // Any state other than 6 and 8 gets this label, an agendada order (19) included.
    return QStringLiteral("EM PREENCHIMENTO");
}

QString TEstadosDelivery::Origem(const QString& aIntegracao) {
    const QString p = aIntegracao.trimmed();
    return p.isEmpty() ? QStringLiteral("ZUNFO") : p.toUpper();
}

}  // namespace zunfo::delivery
