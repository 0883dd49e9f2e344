#pragma once
// Scheduled marketplace orders into delivery sales. The marketplace monitor keeps an order
// placed for later in agendamento and its line, add-on and payment tables; on the day of
// preparation the main window's pump makes an ordinary delivery sale of it (Tdm derives from
// this).
//
// One conversion is one transaction: the order row is locked first (SELECT ... FOR UPDATE)
// and an order another station already made a sale of is left alone, so two stations running
// the pump at once make one sale. The sale key and its daily order number come from the sale
// numbering under its lock, the lines through TLancamentoVenda. Either the sale exists with
// every line, add-on, package part and advance payment and the order says "INTEGRADO", or
// nothing was written and the order says "ERRO AO INTEGRAR".
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <vector>

namespace zunfo {

struct TEscolhaEtapa;

class TdmAgendamento {
public:
    static constexpr const char* TagPedido = "[ERRO GRAVAÇÃO AGENDAMENTO]";
    static constexpr const char* TagItem = "[ERRO GRAVAÇÃO ITEM AGENDAMENTO]";
    static constexpr const char* TagPagamento = "[ERRO GRAVAÇÃO PAGAMENTO AGENDAMENTO]";
    static constexpr const char* TagOpcionais = "Erro [ADICIONA OPCIONAIS] ";
    static constexpr const char* TagPacote = "Erro [ADICIONA ITENS PACOTE] ";

    // Converts one scheduled order; the new sale's key, or 0 when the order had already become
    // a sale (or was refused) and nothing was written. A failure rolls everything back, marks
    // the order "ERRO AO INTEGRAR" and raises with the step's message. Inside the caller's
    // transaction on db the caller's commit decides, and no mark is written.
    static int doConverteAgendamentoParaVenda(int aIdAgendamento, QSqlDatabase db = MainDatabase());

    // The steps, inside the conversion's transaction on db.
    // The sale row (status 10 "PLACED", or 8 "INTEGRADO ACEITO" for Anota AI); aIdVenda 0 when
    // the order is no longer convertible.
    static void doPedidoAgendadoParaVenda(int aIdAgendamento, int& aIdVenda, QSqlDatabase db = MainDatabase());
    // The lines in id order, each with its add-ons and package parts.
    static void doItemAgendadoParaVenda(int aIdAgendamento, int aIdVenda, QSqlDatabase db = MainDatabase());
    // The add-ons (tipo "O") and the package and step parts (any other tipo) of the order's
    // line aIdItem, as the line's step choices. An id_registro that is not a number raises.
    static std::vector<TEscolhaEtapa> doOpcionalAgendadoParaVenda(int aIdAgendamento, int aIdVenda, int aIdItem,
                                                                  QSqlDatabase db = MainDatabase());
    static std::vector<TEscolhaEtapa> doPacoteAgendadoParaVenda(int aIdAgendamento, int aIdVenda, int aIdItem,
                                                                QSqlDatabase db = MainDatabase());
    // The advance payments in id order.
    static void doPagamentoAgendadoParaVenda(int aIdAgendamento, int aIdVenda, QSqlDatabase db = MainDatabase());
};

}  // namespace zunfo
