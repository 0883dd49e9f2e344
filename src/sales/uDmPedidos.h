#pragma once
// What a keypad micro-terminal confirms goes into the table's or tab's open sale: the sale is
// opened when none is, each product becomes a line through the one line-adding routine, the
// total follows, and on request the sale's waiting lines are handed to the mobile print loop.
//
// Two terminals (or a terminal and a station) may type the first product of one table at the
// same moment: the open check and the insert run in one transaction under the table's (or
// tab's) opening lock, the one the stations take, and the sale number comes from the sale
// numbering, so one sale is opened. Tables and tabs are told apart by channel and company.
// A sale whose line then fails stays open.
//
// Every operation raises zunfo::Exception with its bracketed tag and the underlying text.
// Company, user and cash shift come from the login record (DadosSessao()).
#include <QString>

namespace zunfo::vendas {

// The dialogue state of one terminal, in this order (the terminal list keeps the ordinal).
enum class TEstadoTerminal {
    etNone,
    etSolicitarUsuario,
    etSolicitarMesaComanda,
    etSolicitarMesaObservacao,
    etSolicitarProduto,
    etSolicitarQtde,
    etPerguntarImpressao
};

class TdmPedidos {
public:
    static constexpr const char* kTerminalAbertura = "MICROTERMINAL";

    // A sale in 8, 15, 19 or 21 of that table (by its id) or tab of the logged company.
    bool IsVendaJaEstaAberta(const QString& aCanal, int aMesaComanda);
    // mes_001 of the active (4) or reserved (19) table of that number; 0 when none.
    int doCapturaIdMesa(int aMesa);
    // Opens a status-8 sale for the table or tab unless one is open (nothing written then,
    // its note kept). "Id da Mesa não encontrado !" for a table number without a table.
    void doAbrePedidoMicroTerminal(const QString& aCanal, int aMesaComanda, const QString& aObservacao);
    // The open (8) sale of the table or tab; 0 when none.
    int doCapturaIdVendaMesaComanda(const QString& aCanal, int aMesaComanda);
    // One line of the active product whose code or bar code is aCodigoProduto, priced for the
    // channel (size "M"), waiter aIdGarcom or else the sale's last waiter or the first waiter
    // user; the sale's total follows. False when no such product exists.
    bool doAdicionaItemMicroTerminal(int aMesaComanda, int aIdGarcom, const QString& aCanal,
                                     const QString& aCodigoProduto, double aQuantidade, int aVenda);
    void doAtualizaTotalMesa(int aVenda);
    // The open sale's lines waiting for their production printer (not printed, printer code
    // among this company's printers) get origem_pedido 'M' and mobile_impressao 'S'.
    void doMudaStatusParaImpressao(const QString& aCanal, int aMesaComanda);
};

}  // namespace zunfo::vendas
