#pragma once
// The rules of the board's partial-payment dialog: its lists, saving a payment (with the card
// terminal when the form asks for it), its receipt, reprint and deletion. Writing goes through
// the shared advance-payment writer. No widgets; the questions go through TDialog.
#include "sales/uPagamentoAntecipado.h"

#include <QList>
#include <QString>
#include <functional>

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::mesas {

struct TFormaPagAntecipado {
    int for_001 = 0;
    QString for_002;
    int emp_001 = 0;
    int indice_tef = 0;
    int tef = 0;
};

// What the user typed, and the board's figures.
struct TEntradaPagAntecipado {
    int IdVenda = 0;
    QString RotuloVenda;
    double Valor = 0;
    int IdFormaPagamento = 0;  // 0: none chosen
    QString Observacao;
    double fValorTotal = 0;
};

class TPagAntecipadoMesa {
public:
    // qrListaFormapgto: the logged company's active forms, not on credit and not the default one,
    // by name.
    static QList<TFormaPagAntecipado> FormasPagamento();

    // The value field's rule on entry: empty is 0, a negative value its absolute value.
    static double NormalizaValor(const QString& texto);

    // "Salvar": refusals, the question above the sale total, the card terminal, the entry and
    // the payment row. Anything but Salvo leaves nothing written (the dialog stays, with the
    // focus on the field named). aImprimeViaCliente prints the customer's card receipt of the
    // terminal's queue row. The receipt question is the caller's.
    enum class TResultado { Salvo, FocoValor, FocoForma, Fica };
    static TResultado Salva(const TEntradaPagAntecipado& e, const QList<TFormaPagAntecipado>& formas,
                            vendas::TPagamentoAntecipadoGravado& aGravado,
                            const std::function<void(int idFila)>& aImprimeViaCliente);

    // The receipt of a payment from the RepPagAntecipado template, on the cashier's printer
    // ("IMPRESSAO"/"CAIXA") or to ArquivoPdf. False, after "Impressora não configurada", when
    // the station has no such printer.
    static bool ImprimeComprovanteRelatorio(int aIdVenda, const vendas::THistoricoAntecipado& h);
    // "IMPRESSAO"/"CAIXA" as a number, 0 by default.
    static int CodigoImpressoraCaixa();
    // The receipt template filled; tests read it back.
    static void PreparaComprovante(int aIdVenda, const vendas::THistoricoAntecipado& h, Relatorio::TRelatorio& r);
    // Where the receipt goes instead of the printer (tests and "save as PDF").
    static inline QString ArquivoPdf;

    // The "[ X ]" button of a history row: card refusal, question, permission, removal and
    // notice. True when the payment was deleted (the dialog closes).
    static bool Exclui(int aIdVenda, const vendas::THistoricoAntecipado& h);

    // A card-terminal payment on the sale (an entry with a card network or a terminal log).
    static bool IsPossuiTransacaoTEF(int aIdVenda);
};

}  // namespace zunfo::mesas
