#pragma once
// What the incoming-orders screen does, without its widgets: the two lists (sales awaiting
// acceptance, scheduled orders awaiting acceptance), accepting, rejecting and printing an
// order. Every state word is written in one statement and only over the words it answers, so
// an order another station or the marketplace monitor changed meanwhile is neither accepted
// nor printed twice. Delivery Much is answered at once through its connector, off the
// user-interface thread behind the wait window.
#include "marketplace/uTextoPedidoIntegracao.h"

#include <QList>
#include <QString>

#include <functional>

namespace zunfo {

enum class TTipoPedidoIntegracao { tpiPedido, tpiAgendamento };

// The copies an accepted order prints.
enum class TViaPedido {
    vpCaixaEscPos,       // the whole sale on the cashier's printer code ("IMPRESSAO"/"CAIXA")
    vpCaixaRelatorio,    // the delivery closing form's cashier report
    vpCozinhaEscPos,     // the whole sale on the delivery printer code ("IMPRESSAO"/"DELIVERY")
    vpCozinhaRelatorio,  // the delivery closing form's kitchen report
    vpProducaoEscPos,    // the production order per department
    vpCozinhaGrafica,    // the main window's graphic kitchen print, forced
};

class TIntegracaoDeliverysDados {
public:
    TTipoPedidoIntegracao FTipoPedido = TTipoPedidoIntegracao::tpiPedido;

    // Reloads the list of the current kind for the platform ("T" all) and moves to its first
    // row. Database errors are raised.
    void doCarrega(const QString& aIntegracao);
    // The same list again, on the row of the same order when it is still there.
    void doAtualiza();
    const QList<TPedidoTexto>& Lista() const { return m_lista; }
    bool IsVazia() const { return m_lista.isEmpty(); }
    int Atual() const { return m_atual; }
    void SetAtual(int aIndice);
    // The current row, or nullptr for an empty list.
    const TPedidoTexto* Corrente() const;
    const QString& Filtro() const { return m_filtro; }

    // [F5]: the current order (with the wait window when aExibeMensagem) or scheduled order.
    void doProcessaAceite(bool aExibeMensagem);
    void doAceitaAgendamento();
    // [Esc]: the question, the reason, the write.
    void doRejeitaPedido();
    void doRejeitaAgendamento();
    // One pass of the automatic acceptance over the orders listed now, in list order.
    void doAceiteAutomatico();

    // The prints of an accepted order by the settings; the error dialogs are shown here.
    static void doImprimirPedido(const TPedidoTexto& aPedido);
    // One destination ("DELIVERY" cashier copy, "COZINHA" kitchen copies).
    static void Imprimir(const TPedidoTexto& aPedido, const QString& aDestino);

    // Due: preparation at or before now and now before the end of the delivery window.
    static bool IsAgendamentoDevido(const QDateTime& aPreparo, const QDateTime& aEntregaFim, const QDateTime& aAgora);

    // The bell of the screen (the form sets its repeating timer through it).
    std::function<void(bool aAtiva)> Campainha;

    // The printers as the program reaches them; tests record the copies instead.
    static inline std::function<void(TViaPedido aVia, int aVenda, int aImpressora, bool aComEntregador)> ImprimeVia;
    // The company prints through the ESC/POS queue.
    static inline std::function<bool()> ModoEscpos;

private:
    void aceitaPedido(const TPedidoTexto& aPedido, bool aExibeMensagem);
    void desligaCampainha();
    void selecionaId(int aId);

    QList<TPedidoTexto> m_lista;
    int m_atual = 0;
    QString m_filtro = QStringLiteral("T");
};

}  // namespace zunfo
