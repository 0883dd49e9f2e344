#pragma once
// Opening a table or tab as a sale: the texts of the number entry, the tab range check, and the
// opening itself. Two stations may open the same table or tab at the same moment, so the check
// for an open sale and the insert run in one transaction under a lock on that table or tab
// number: one of them opens the sale and the other is told it is already open. The sale key and
// the daily order number are taken under the sale numbering lock in that same transaction.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>

namespace zunfo::mesas {

struct TPedidoAbertura {
    int IdEmpresa = 0;
    QString Canal = QStringLiteral("M");  // "M" table, "C" tab
    int IdMesa = 0;                       // mes_001 of a table, 0 for a tab
    int Comanda = 0;                      // the tab number, 0 for a table
    int IdCliente = 0;                    // registered at opening, 0 none
    QString Titulo;                       // ven_027
    int IdUsuario = 0;
    int IdCaixa = 0;                      // 0 none
    QString Terminal;
    int NumeroPedidoPorCanal = 0;         // empresas.numero_pedido_por_canal
    // The touch board's opening: ven_029 is the sale key itself (no daily number taken) and the
    // opening waiter is kept; people and couverts start at zero either way.
    bool NumeroSenhaIgualVenda = false;
    int IdGarcomAbertura = 0;             // 0 none
};

struct TAberturaVenda {
    bool JaAberta = false;  // another sale of this table or tab is open; nothing written
    int IdVenda = 0;
    int NumeroSenha = 0;    // ven_029
};

class TAberturaMesa {
public:
    TAberturaMesa() = delete;

    // "MESA" or "COMANDA".
    static QString Rotulo(const QString& aCanal);
    static QString TextoInformeNumero(const QString& aCanal);
    static QString TextoMesaNaoExiste(const QString& aNumero);
    static QString TextoJaAberta(const QString& aCanal, int aNumero);
    static QString TextoPerguntaAbertura(const QString& aCanal, int aNumero);
    static QString TextoPerguntaReservada(int aNumero);
    static constexpr const char* TextoErroAbertura = "Houve um erro ao abrir a venda, tente novamente !\r\nMotivo: ";
    // Empty when the tab number lies in the company's range (limits included), else the refusal.
    static QString doValidaFaixaComanda(int aNumero, int aInicio, int aFim);

    // Whether the table or tab has a sale in 8, 15, 19 or 21.
    static bool IsVendaAberta(const TPedidoAbertura& aPedido, QSqlDatabase db = MainDatabase());

    // The lock of that table or tab number, to the end of the caller's transaction: whoever
    // puts a sale on it (opening, a move to a free table, a conversion) takes it first.
    static void doTravaNumero(const TPedidoAbertura& aPedido, QSqlDatabase db = MainDatabase());

    // Opens the sale (status 8) and, for a table, marks it active with its reservation cleared,
    // all or nothing. A sale already open answers JaAberta. Database errors are raised, nothing
    // written; a sale key taken meanwhile ("PK_VENDA") is tried once more. Inside the caller's
    // transaction it writes there and leaves the commit to the caller.
    static TAberturaVenda doAbreVenda(const TPedidoAbertura& aPedido, QSqlDatabase db = MainDatabase());
};

}  // namespace zunfo::mesas
