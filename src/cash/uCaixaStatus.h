#pragma once
// The statement of one cash register shift (the console's and the closing's): the channel
// totals, sale counts, discounts, fees, cash movements, the cash and system balances and the
// difference from what was informed at the closing; the totals by payment method; the list of
// shifts of a period. All for the shift's own company, every value bound.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

class QSqlQuery;

namespace zunfo::caixa {

struct TTotalFormaPagamento {
    QString FormaPagamento;
    double Valor = 0;
};

struct TCaixaLista {
    int IdCaixa = 0;
    int IdEmpresa = 0;
    QString Abertura;    // "DD/MM/YYYY HH24:MI"
    QString Fechamento;  // empty while open
    QString Usuario;
    int Situacao = 0;
    QString DescSituacao;
};

class TCaixaStatus {
public:
    TCaixaStatus() = delete;

    // The one row of the statement; the names are the report's fields (total_mesa, saldo, ...).
    static QString SqlExtrato();
    static QVariantMap doTotalizaCaixa(int aIdCaixa, int aIdEmpresa);
    // Runs the statement into the caller's query (for the report engine).
    static void doAbreExtrato(QSqlQuery& q, int aIdCaixa, int aIdEmpresa);
    // The entries "E" of finished sales plus the on-credit receipts, per method name.
    static QList<TTotalFormaPagamento> doTotalizaFormasPagamento(int aIdCaixa, int aIdEmpresa);
    // The on-credit receipts alone, per method.
    static QList<TTotalFormaPagamento> doRecebimentosCrediario(int aIdCaixa, int aIdEmpresa);
    // The company's shifts opened between the two moments, in opening order.
    static QList<TCaixaLista> doListaCaixas(int aIdEmpresa, const QDateTime& aDe, const QDateTime& aAte);
};

}  // namespace zunfo::caixa
