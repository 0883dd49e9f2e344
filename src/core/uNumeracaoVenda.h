#pragma once
// Sale numbering and next codes: the sale key, the order number the customer hears (daily or
// random), the next product code and the next position of an order step.
//
// Every number of a sale is taken under one transaction-scoped advisory lock, the sale
// table's next-code lock (BloqueiaProximoCodigo("venda")), so the key, the daily number, the
// random number and the receipt number never wait on each other in opposite orders. The lock
// is held until the caller's transaction ends: run the numbering and the INSERT of the row
// in one transaction on the same connection, and two stations can never get the same
// number. Outside a transaction every routine that takes a number (the sale key, the daily
// and the random order number) raises EDatabaseError rather than hand out a guess.
// The usual way is doReservaNumerosNovaVenda inside a TTransacao (core/uFuncoesDB.h).
//
// "Today" is the database server's date (CURRENT_DATE, which stays fixed for a
// transaction); a sale belongs to the day of its ven_004.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>

namespace zunfo {

struct TNumerosNovaVenda {
    int IdVenda = 0;      // ven_001
    int NumeroSenha = 0;  // ven_029
};

class TNumeracaoVenda {
public:
    // The channel whose sales always take the daily number.
    static inline const QString kCanalPDV = QStringLiteral("P");

    // The numbers of a new sale of the company: the next key (current maximum plus one) and
    // the order number of the channel, random when `aSenhaAleatoria` and the channel is not
    // the PDV's. Must run inside the caller's open transaction on `db` (EDatabaseError
    // otherwise), and the row must be inserted there before commit. Database errors raise.
    static TNumerosNovaVenda doReservaNumerosNovaVenda(int aEmpresa, const QString& aCanal, bool aSenhaAleatoria,
                                                       int aNumeroPedidoPorCanal, QSqlDatabase db = MainDatabase());

    // The lock of one table (by its mes_001) or tab number of the company, to the end of the
    // caller's transaction: whoever puts a sale on it (a station's opening, a move to a free
    // table, a micro-terminal's first line) takes it first, so none opens a second sale there.
    static void doTravaMesaComanda(int aEmpresa, const QString& aCanal, int aIdMesaOuComanda,
                                   QSqlDatabase db = MainDatabase());

    // The next sale key of the company: COALESCE(MAX(ven_001), 0) + 1. Raises on errors and
    // outside a transaction.
    static int doProximoNumeroVenda(int aEmpresa, QSqlDatabase db = MainDatabase());

    // Today's next order number of the logged company: 1 for the day's first sale, else the
    // day's highest ven_029 plus one. With `aNumeroPedidoPorCanal` 1 only the sales of channel `aCanal` count; any
    // other value counts every channel. Outside a transaction EDatabaseError; a database
    // error answers 0, silently.
    static int doGeraNumeroVendaIncrementalPorDia(const QString& aCanal, int aNumeroPedidoPorCanal,
                                                  QSqlDatabase db = MainDatabase());

    // A number from 1 to 1000 that no sale of today of the logged company carries, drawn among
    // the free ones; 1 when
    // all are taken. Database errors raise, and so does a call outside a transaction.
    static int doGeraNumeroVendaAleatorio(QSqlDatabase db = MainDatabase());

    // The order number of a new sale: random when `aSenhaAleatoria` (the counter's switch),
    // except on the PDV, which always takes the daily number.
    static int doGeraNumeroPedido(const QString& aCanal, bool aSenhaAleatoria, int aNumeroPedidoPorCanal,
                                  QSqlDatabase db = MainDatabase());

    // The next free numeric product code of the company: one plus the largest number made of
    // the digits of its codes (default products and codes without digits left out); when that reaches 10
    // digits, the same over codes of at most 10 characters. On a database error, the next
    // product key of the company instead (inside a transaction the failure has ended it, so
    // that raises).
    static QString doProximoCodigoProduto(int aEmpresa, QSqlDatabase db = MainDatabase());

    // One more than the largest position among the product code's active step links (1 for
    // none). A database error shows "ERRO" with the message and answers 0.
    static int doCapturaProximaOrdemEtapa(const QString& aCodigoProduto, QSqlDatabase db = MainDatabase());
};

}  // namespace zunfo
