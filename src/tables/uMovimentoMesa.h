#pragma once
// Moving lines between table and tab sales: the transfer and join (to a free table, an open
// table or an open tab, lines whole or in part), the merge of several open sales into one, and
// the tab-to-table conversion.
//
// Every move runs in one transaction on the connection. It first locks every sale it touches
// (SELECT ... FOR UPDATE, always in ven_001 order, so two moves never wait on each other in a
// circle, and line adders wait their turn), checks their states, and reads the lines it moves
// under those locks. A destination's line numbers are taken under its lock, so a line another
// station adds keeps its own number. Moved lines keep their value: the line total, discount
// and add-on total go with the line, in proportion for part of a line, so the sum of the
// sales' totals does not change. Add-on and package rows follow their line; advance payments
// and their cash entries are re-pointed, never copied. A source left without active lines is
// cancelled with a note naming the destination and always takes its advance payments along.
// Any failure rolls back the whole move.
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace zunfo::mesas {

// The move was refused (a sale changed state meanwhile, a line is gone, a quantity out of
// range): the text is for the user; nothing was written.
class EMovimentoRecusado : public Exception {
public:
    using Exception::Exception;
};

// Who moves, for a sale a move opens on a free table.
struct TSessaoAbertura {
    int IdUsuario = 0;
    int IdCaixa = 0;
    QString Terminal;
    int NumeroPedidoPorCanal = 0;
};

// A place a transfer can go to (the destination list).
struct TDestinoMesa {
    QString Tipo;          // "M" table, "C" tab
    int IdMesa = 0;        // mes_001; 0 for a tab
    int IdVenda = 0;       // its open sale, 0 for a free table
    int NroMesa = 0;       // mes_003 or the tab number
    QString Descricao;     // descricao_mesa
    double ValorVenda = 0;
    int Status = 0;        // 4 free, 8 open
    QString DescStatus;    // "LIVRE" or the state's name
};

// A line to move and how much of it.
struct TItemTransferido {
    int Item = 0;           // ite_001 of the source line
    double Quantidade = 0;  // above 0, at most the line's quantity
};

struct TPedidoTransferencia {
    int IdVendaOrigem = 0;
    QString TipoOrigem;       // the calling board's tile kind, "M" or "C"
    int NumeroOrigem = 0;
    TDestinoMesa Destino;     // Status 4: a free table; 8: an open table or tab
    std::vector<TItemTransferido> Itens;
    bool TransferePagamentos = false;
    int IdUsuario = 0;        // the acting user
    TSessaoAbertura Sessao;   // for a sale opened on a free table
};

struct TResultadoTransferencia {
    int IdVendaDestino = 0;
    int IdMesaDestino = 0;      // mes_001, 0 for a tab
    bool OrigemCancelada = false;
};

// A sale the merge list offers.
struct TCandidatoAgrupamento {
    int IdVenda = 0;
    int NroMesa = 0;           // mes_003 for a table, the tab number for a tab
    QString Descricao;         // "MESA n" / "COMANDA n"
    double ValorVenda = 0;
    int Status = 0;
    int CodVenda = -1;
    QString DescStatus;
    QString Nome;              // ven_027
};

// A table the conversion list offers.
struct TMesaConversao {
    int IdMesa = 0;
    int IdVenda = 0;
    int NroMesa = 0;
    QString Descricao;         // "n - name [STATE]"
    double ValorVenda = 0;
    int Status = 0;            // 4 free, 8 open, 21 pre-closed, 19 reserved
    int CodVenda = -1;
};

class TMovimentoMesa {
public:
    TMovimentoMesa() = delete;

    static constexpr const char* NotaTransferidoMesa = "* Transferido para Mesa ";
    static constexpr const char* NotaTransferidoComanda = "* Transferido para Comanda ";
    static constexpr const char* TextoErroConversao = "Erro ao executar Conversão !";

    // "* Transferido para Mesa n" or "* Transferido para Comanda n".
    static QString NotaTransferencia(const QString& aTipoDestino, int aNumero);
    // "Transferido para " + label + number, as the merge writes it ("Mesa(s)", "Comanda(s)").
    static QString NotaAgrupamento(const QString& aTipoVenda, int aNumero);
    static QString LabelTipoVenda(const QString& aTipoVenda);

    // The logged company's places a transfer can go to: tables with status 4 (free) or 8 (open
    // sale) other than the source table number, and with status 8 the open tabs other than the
    // source tab, tabs first, then by number.
    static std::vector<TDestinoMesa> doDestinos(int aStatus, int aMesaAtual, int aComandaAtual,
                                                QSqlDatabase db = MainDatabase());

    // The transfer of chosen lines (the dialog's three moves). Refusals and database errors
    // are raised (Exception with the text for the user), nothing written.
    static TResultadoTransferencia doTransfere(const TPedidoTransferencia& aPedido, QSqlDatabase db = MainDatabase());

    // The logged company's open and pre-closed sales of the channel other than the destination.
    static std::vector<TCandidatoAgrupamento> doCandidatosAgrupamento(const QString& aTipoVenda, int aIdVendaDestino,
                                                                       QSqlDatabase db = MainDatabase());
    // Copies every active line of each source into the destination (open) and cancels the
    // sources; advance payments follow. All or nothing.
    static void doAgrupa(const QString& aTipoVenda, int aIdVendaDestino, int aNumeroDestino,
                         const std::vector<int>& aOrigens, int aIdUsuario, QSqlDatabase db = MainDatabase());

    // The logged company's active and reserved tables with their sale's state, only the free
    // ones unless aTodas.
    static std::vector<TMesaConversao> doMesasConversao(bool aTodas, QSqlDatabase db = MainDatabase());
    // The open tab becomes table consumption: on a free table the sale itself turns into a
    // table sale; on an open or pre-closed table its lines are copied there and the tab is
    // cancelled, its advance payments always following it (a cancelled sale holds none). A tab
    // without lines raises TextoErroConversao. Other failures are raised as
    // "Erro [CONVERTER COMANDA PARA MESA LIVRE]" or "... OCUPADA]" + "\r\n" + the reason.
    // Nothing is written on failure.
    static void doConverte(int aIdVendaComanda, int aNumeroComanda, const TMesaConversao& aMesa,
                           const TSessaoAbertura& aSessao, QSqlDatabase db = MainDatabase());
};

}  // namespace zunfo::mesas
