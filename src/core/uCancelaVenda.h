#pragma once
// Cancelling a stored sale or one of its lines with a justification, and marking a table or
// tab sale as pre-closed.
//
// doCancelaVenda asks what it has to ask first (justification, refusals) and then, in one
// transaction (the caller's TTransacao, or one of its own), cancels the sale and reverses what
// its closing posted: closing headers, receivables, stock, cash receipts, store credit used,
// customer account, in the lock order of every posting (uPostagemVenda.h). A failure leaves
// none of it. A sale already cancelled is refused with a
// message and nothing is reversed again: the status change is conditional, so two stations
// cancelling the same sale at once reverse it once.
#include <QString>
#include <functional>

namespace zunfo {

// What the justification dialog answered.
struct TRespostaJustificativa {
    int ModalResult = 2;     // 1 confirmed, 2 cancelled
    int IdJustificativa = 0; // the registered reason chosen (when the list is shown)
    QString Motivo;          // the typed text
};

// The justification dialog (question, whether the list of registered reasons is shown). The
// program installs its form; without one every question is answered "cancel".
using TFormJustificativa = std::function<TRespostaJustificativa(const QString& aPergunta, bool aJustificativaAtiva)>;
void SetFormJustificativa(TFormJustificativa form);

class TdmJustificativa {
public:
    // Shows the justification dialog; on OK aIdJustificativa receives the chosen reason (when
    // the list is shown) and aMotivo the typed text, trimmed; on cancel both stay. Returns the
    // modal result (1 OK, 2 cancel).
    static int doAbreFormJustificativa(const QString& aPergunta, int& aIdJustificativa, QString& aMotivo,
                                       bool JustificativaAtiva);
};

// True when the sale was cancelled; false when the operator gave up, the justification was
// missing or the sale was already cancelled (each with its message). Database errors are
// raised with the failing step's prefix, nothing of the cancellation applied.
bool doCancelaVenda(int aIdVenda, int aIdUsuario, int aIdJustificativa, const QString& aMotivo, bool aEstornaCaixa,
                    bool aEstornaEstoque, bool aEstornaContaCliente);

// Cancels one line, or with aFracionado > 0 every line of that split group, of the logged
// company's sale. Lines already cancelled stay as they are; when nothing is left to cancel
// the routine says so and answers false. Database errors are raised unchanged.
bool doCancelaItemVenda(int aIdVenda, int aIdItem, int aIdUsuario, int aFracionado);

// Status 21 (pre-bill printed) for a sale in process (status 8); any other sale is left as it
// is without notice.
void doPreFechamentoVenda(int aIdVenda, const QString& aTerminal);

}  // namespace zunfo
