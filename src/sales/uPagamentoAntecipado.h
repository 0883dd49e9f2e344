#pragma once
// Advance payments of an open sale (tables, tabs, and the checkout's partial payments): the
// cash entry flagged as advance and its venda_pag_antecipado row, written and removed as one.
// Every channel that records money received before the closing goes through here.
#include "core/Sistema.Beans.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace zunfo::vendas {

struct TDadosPagamentoAntecipado {
    int IdVenda = 0;
    int IdEmpresa = 0;  // 0: the logged company
    int IdCaixa = 0;    // the receiving user's open cash shift
    int IdFormaPagamento = 0;
    double Valor = 0;  // above 0
    QString Observacao;
    // The sale's label in the entry's text ("Pagamento antecipado [label] obs"); empty: read
    // from the sale (RotuloVenda).
    QString RotuloVenda;
    // The card terminal's result (network, authorisation, brand, fee) for a card payment;
    // nullptr for other forms. Not owned.
    const Sistema::Beans::TPagamento* Cartao = nullptr;
};

struct TPagamentoAntecipadoGravado {
    int IdPagamento = 0;  // id_venda_pag_antecipado
    int ItemCaixa = 0;    // the cash entry's item, stored in item_caixaitem
};

// One advance cash entry of a sale still open to the checkout (the history).
struct THistoricoAntecipado {
    int IdCaixa = 0;
    int Item = 0;
    int IdFormaPagamento = 0;
    double Valor = 0;
    QString Forma;
    QString Obs;
    QDateTime Data;
};

class TPagamentoAntecipado {
public:
    // The label of the sale: the table's name for a table sale, "COMANDA n" for a tab, else
    // "VENDA". Database errors are raised.
    static QString RotuloVenda(int aIdVenda, int aIdEmpresa = 0);

    // Writes the cash entry and the payment row in one transaction (or inside the caller's
    // open one), the row's item_caixaitem being the item its own entry got. The sale row is
    // locked first; a finished or cancelled sale, a missing sale or shift, or a value of 0 or
    // less is refused with an exception and nothing is written. Backslashes of the observation
    // become "-" in both rows; it is cut at 1000 characters.
    static TPagamentoAntecipadoGravado doGravaPagamentoAntecipado(const TDadosPagamentoAntecipado& aDados);

    // Removes the payment whose cash entry is aItem of shift aIdCaixa, together with that entry,
    // in one transaction. False, removing nothing, when the entry is no longer an advance of
    // the sale still open to the checkout (deleted or settled meanwhile).
    static bool doExcluiPagamentoAntecipado(int aIdVenda, int aIdCaixa, int aItem, int aIdEmpresa = 0);

    // id_venda_pag_antecipado of the sale's row whose item_caixaitem is aItem (of shift aIdCaixa
    // when given, through the entry's form and value), 0 when none. Database errors are raised.
    static int RetornaIdPagamento(int aIdVenda, int aItem, int aIdCaixa = 0, int aIdEmpresa = 0);

    // The sale's advance cash entries not yet settled by a closing, oldest first.
    static QList<THistoricoAntecipado> Historico(int aIdVenda, int aIdEmpresa = 0);
};

}  // namespace zunfo::vendas
