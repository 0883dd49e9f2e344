#pragma once
// The delivery sale's states (venda.sit_001 of a "D" sale), the marketplace words the delivery
// side writes into venda.status_integracao, and which state every board action may start from.
// Everything that moves a delivery order asks here; no other file spells these codes or words.
#include <QList>
#include <QString>

namespace zunfo::delivery {

namespace Situacao {
inline constexpr int EmEntrada = 0;       // being typed in the order entry, not listed
inline constexpr int Finalizado = 1;
inline constexpr int Cancelado = 2;
inline constexpr int Ativa = 4;           // confirmed sale of another channel
inline constexpr int Transito = 6;        // dispatched (delivery) or ready (pick-up)
inline constexpr int Processo = 8;
inline constexpr int AguardandoAceite = 10;  // marketplace order not yet accepted
inline constexpr int Preenchimento = 13;  // parked in the entry
inline constexpr int Agendada = 19;
}  // namespace Situacao

// What the board, the courier screens and the grid do to an order.
enum class TAcaoDelivery {
    adProntoRetirada,    // a pick-up order goes to ready
    adDespacho,          // a delivery leaves with a courier (one order)
    adDespachoLote,      // the batch dispatch
    adTrocaEntregador,   // only the courier changes
    adCancelamento,
    adVoltaPreparo,      // the grid's "EM PREPARO"
};

// One board tab: its letter, the state it lists, and what its menu offers.
struct TAbaDelivery {
    QString Letra;  // "P", "T", "E"
    int Situacao = 0;
    bool Confirmar = false, Cancelar = false, Alterar = false, Visualizar = false, Finalizar = false,
         Motoboy = false, BotaoPronto = false, BotaoFinalizar = false, Imprimir = false;
    QString Cor;  // the tab's colour when selected
};

class TEstadosDelivery {
public:
    TEstadosDelivery() = delete;

    // The states an action may start from; an update of any other leaves the order alone.
    static QList<int> SituacoesPermitidas(TAcaoDelivery aAcao);
    static bool IsPermitida(TAcaoDelivery aAcao, int aSituacao) { return SituacoesPermitidas(aAcao).contains(aSituacao); }
    // The same as an array value for "sit_001 = ANY(CAST(:permitidas AS integer[]))".
    static QString ArrayPermitidas(TAcaoDelivery aAcao);
    // The state an action leaves the order in; -1 when it keeps the current one.
    static int SituacaoDestino(TAcaoDelivery aAcao);

    // The word a ready pick-up or a dispatch writes ("PRONTO").
    static QString PalavraDespacho();
    // The word a cancellation writes for the platform and the state the order had:
    // "DELIVERYMUCH" "REJEITADO"; "IFOOD" in process "REJEITADO", dispatched "INTEGRADO REJEITADO";
    // anything else, own orders included, "RECUSADO".
    static QString PalavraCancelamento(const QString& aIntegracao, int aSituacao);
    // An iFood order dispatched can only be cancelled here, not on the platform.
    static bool IsCancelamentoSomenteInterno(const QString& aIntegracao, int aSituacao);
    // An iFood order in process needs the platform's refusal reason.
    static bool IsPedeMotivoIntegracao(const QString& aIntegracao, int aSituacao);

    // The word of the open-order question: "Em Trânsito", "Em Processo", "Em Preenchimento",
    // "Agendada", "ativa".
    static QString PalavraVendaAberta(int aSituacao);
    // The open states the question looks for (4, 6, 8, 13, 19).
    static QList<int> SituacoesVendaAberta();

    // The tab of a letter ("P" for any unknown letter).
    static TAbaDelivery Aba(const QString& aLetra);
    static QString TextoListaVazia(const QString& aLetra);
    // "Em Processo( 3 )", "Trânsito/Pronto( 1 )", "Em Preenchimento( 0 )".
    static QString CaptionAba(const QString& aLetra, int aQuantidade);

    // The state label of the summary and of the cards.
    static QString TextoSituacao(int aSituacao, bool aRetirada);
    // "ZUNFO" for an own order (no platform), the platform name otherwise.
    static QString Origem(const QString& aIntegracao);
};

}  // namespace zunfo::delivery
