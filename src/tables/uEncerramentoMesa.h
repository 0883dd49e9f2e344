#pragma once
// Reopening, cancelling and releasing a table or tab sale from the board, and the texts of
// those questions. Each change selects the sale by its key and the logged company, under the
// sale's row lock, and only from the state the action starts from, so an action that another
// station has overtaken changes nothing.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>

namespace zunfo::mesas {

// What the marketplace cancellation-reason window answered.
struct TMotivoCancelamentoIntegracao {
    QString Codigo;  // the value of the chosen reason
    QString Texto;   // the typed text
};

class TEncerramentoMesa {
public:
    TEncerramentoMesa() = delete;

    // "mesa" for a table sale, "comanda" for the others.
    static QString Label(const QString& aTipoVenda);
    // "MESA 07" / "COMANDA 07": the word, a blank and at least two digits.
    static QString RotuloCancelamento(const QString& aTipoVenda, int aNumero);
    static QString TextoPerguntaReabertura(const QString& aTipoVenda);
    static QString TextoPerguntaCancelamento(const QString& aRotulo);
    static QString TextoPerguntaLiberacao(const QString& aTipoVenda);
    // "IFOOD " + the typed text when text was typed, else empty.
    static QString NotaCancelamentoIntegracao(const QString& aTexto);
    static constexpr const char* TextoSemItens = "Esta venda não possui itens !";
    static constexpr const char* TextoPreFechadaMaquina =
        "Contas pré-fechadas na máquina só podem ser finalizadas na máquina !\r\n\r\n"
        "Para fechar no computador, reabra a conta e finalize pelo computador.";
    static constexpr const char* TextoPagamentoRecebido = "A venda não pode ser cancelada pois já recebeu pagamento !";

    // What a closing says of the sale's active lines the kitchen never printed (not marked
    // printed), naming a station without any printer; empty when every line was printed.
    static QString AvisoItensNaoEnviados(int aIdVenda, const QString& aTipoVenda, QSqlDatabase db = MainDatabase());

    // Whether the sale has advance payments of the logged company.
    static bool IsPossuiPagamentoAntecipado(int aIdVenda, QSqlDatabase db = MainDatabase());

    // Pre-closed back to open: surcharge and couvert value cleared, the pre-close terminal
    // emptied, and a surcharge above 0 taken off the total; then the total is recomputed. False
    // when the sale is no longer pre-closed (nothing changed).
    static bool doReabre(int aIdVenda, QSqlDatabase db = MainDatabase());

    // The marketplace order's cancellation: the shared cancellation of the sale and then, in
    // the same transaction, the rejection word, the reason code and the note. False when the
    // shared cancellation did not cancel (its own message was shown): nothing is written.
    static bool doCancelaIntegracao(int aIdVenda, const TMotivoCancelamentoIntegracao& aMotivo);

    // The release flag cleared.
    static void doLibera(int aIdVenda, QSqlDatabase db = MainDatabase());
};

}  // namespace zunfo::mesas
