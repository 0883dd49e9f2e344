#pragma once
// Payables (cpagar, one row per instalment) without widgets: the list query of the control
// screen, the instalments of a new document, the entry, the edit, the payment from the cash
// register or a bank account, the reversal and the cancellation. Each action that writes
// several rows writes them in one transaction, on rows it locked first, so a failure leaves
// no money moved without its payables, and two stations never pay or reverse one payable twice.
//
// Refusals are shown through the dialog face and end in the silent abort (EAbort); a check
// tied to one field of a screen raises ECampoCPagar naming that field.
#include "core/Exceptions.h"
#include "core/uDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zunfo {

// A check that failed on one field ("Atenção" message box, focus on the field).
class ECampoCPagar : public Exception {
public:
    ECampoCPagar(QString campo, QString mensagem) : Exception(std::move(mensagem)), Campo(std::move(campo)) {}
    QString Campo;  // objectName of the field
};

// "Boleto" … "PIX" for 0 … 9, else "Não informado".
QString EspecieCPagar(int aEspecie);
QStringList EspeciesCPagar();
// "PAGO", "VENCIDO", "VENCE HOJE", "PENDENTE", "CANCELADO" for cod_status_pag 0 … 4.
QString StatusCPagar(int aCodStatus);

// ---- list ----

enum class TOrdenacao { tordDataVencimento, tordPlanoConta, tordFornecedor };
enum class TTipoDataCPagar { Emissao, Vencimento, Pagamento, Cancelamento };
enum class TCampoTextoCPagar { Nota, Documento, Historico };
enum class TSituacaoCPagar { NaoPagas, Vencidas, Pagas, Canceladas, Todas };

struct TFiltroCPagar {
    bool Intervalo = false;  // "No intervalo de datas"; false: "Todas as datas"
    TTipoDataCPagar TipoData = TTipoDataCPagar::Emissao;
    QDate Data1, Data2;
    TCampoTextoCPagar CampoTexto = TCampoTextoCPagar::Nota;
    QString Texto;
    TSituacaoCPagar Situacao = TSituacaoCPagar::NaoPagas;
    int Fornecedor = 0;
    int Conta = 0;
};

// The list query's filter line: conditions joined by "and" after the company, every value
// bound (the values are appended in the order of their parameters).
QString FiltroSqlCPagar(const TFiltroCPagar& aFiltro, QVariantList& aValores);
// Opens the list of the logged company; columns id_cpagar, cod_status_pag, status_pag,
// data_emissao, data_vencimento, fornecedor, descricao, conta_sintetica, conta_analitica, nota,
// documento, especie, valor, valor_pago, caixa_pagamento, banco_pagamento, data_pagamento,
// id_situacao, codigo_conta, usuario, usuario_pagamento, usuario_cancelamento,
// data_cancelamento, id_caixa, id_movimentocc.
void doPesquisarCPagar(TQuery& aQuery, const TFiltroCPagar& aFiltro, TOrdenacao aOrdem);
// "Situação: %s | Período de %s: %s a %s" or "Situação: %s | Período de %s: TODOS".
QString InfoFiltroCPagar(const TFiltroCPagar& aFiltro);
QString TextoSituacaoCPagar(TSituacaoCPagar s);
QString TextoTipoDataCPagar(TTipoDataCPagar t);

// ---- lookups of the fields ----

// Trade name of the company's supplier; empty when none.
QString NomeFornecedorCPagar(int aIdFornecedor);
// Description of an active account of the company that takes payables; empty when none.
QString DescricaoContaCPagar(int aIdConta);
// "AG: <agency> | CC: <account> | <bank>" of an active bank account of the company; empty when none.
QString DescricaoContaCorrente(int aIdContaCorrente);

// ---- entry ----

struct TParcelaCPagar {
    QDate DataVencimento;
    QString Documento;
    int Especie = 0;
    double Valor = 0;
    QString Descricao;
    int NroParcela = 0;
};

// aQtde instalments of aValor / aQtde rounded to cents (halves to even), the rounding
// difference on the last; due i months after emission (the last day of a shorter month);
// document "<note>/<i>" or "<i>". Refusals: "Quantidade de parcelas inválida!" (edtQtdeParcelas),
// "Valor inválido!" (edtValor).
QList<TParcelaCPagar> doGeraParcelas(double aValor, int aQtde, const QDate& aEmissao, const QString& aNota,
                                     int aEspecie, const QString& aDescricao);

struct TInclusaoCPagar {
    int Fornecedor = 0;
    int Conta = 0;
    QDateTime Emissao;
    QString Nota;
    double Valor = 0;
    int Usuario = 0;
    QList<TParcelaCPagar> Parcelas;
};
// The checks of "Confirma" in order, then every instalment in one transaction. The keys.
QList<int> doGravaInclusaoCPagar(const TInclusaoCPagar& aInclusao);

// ---- edit ----

struct TEdicaoCPagar {
    int IdCPagar = 0;
    QDateTime Emissao;
    int Nota = 0;
    QString Descricao;
    QDate DataVencimento;
    QString Documento;
    double Valor = 0;
    int Fornecedor = 0;
    int Conta = 0;
    int Especie = 0;
};
// Exactly one selected, neither paid nor cancelled (warnings "ALERTA"); the loaded payable.
TEdicaoCPagar doCarregaEdicaoCPagar(const QList<int>& aSelecionados);
// Required fields, the supplier and account found, an amount above 0 ("Valor Inválido !");
// the row is written only while it is still open.
void doGravaEdicaoCPagar(const TEdicaoCPagar& aEdicao);

// ---- payment ----

struct TPagamentoCPagar {
    int IdCPagar = 0;
    QDate DataVencimento;
    int Nota = 0;
    QString Fornecedor;
    QString Documento;
    QString Conta;
    int IdConta = 0;
    QString Descricao;
    double Valor = 0;
    double Desconto = 0;
    double Acrescimo = 0;
    double ValorPago = 0;
    QDateTime DataPagamento;
};

// The selection before the payment screen opens: refused with a paid one, a cancelled one or
// none (warnings "ALERTA").
void doVerificaPagamentoCPagar(const QList<int>& aSelecionados);
// The payables of the company with those keys, proposed amount paid = amount − discount +
// surcharge, payment date now when none. An empty list: "Nenhum item selecionado!".
QList<TPagamentoCPagar> doCarregaPagamentoCPagar(const QList<int>& aIds);

// The grid's value rules; false ("Valor inválido!") refuses the edit and leaves the row.
bool AlteraDescontoCPagar(TPagamentoCPagar& aLinha, double aDesconto);
bool AlteraAcrescimoCPagar(TPagamentoCPagar& aLinha, double aAcrescimo);
bool AlteraValorPagoCPagar(TPagamentoCPagar& aLinha, double aValorPago);
double TotalPagoCPagar(const QList<TPagamentoCPagar>& aLinhas);

enum class TMeioPagamentoCPagar { Caixa, ContaBancaria };
struct TConfirmacaoPagamento {
    TMeioPagamentoCPagar Meio = TMeioPagamentoCPagar::ContaBancaria;
    double ValorInformado = 0;
    int FormaPagamento = 0;   // cash
    int ContaCorrente = 0;    // bank
    QString Observacao;
    int Usuario = 0;
};
// The checks and the question of "Confirma", then every row paid in one transaction (cash
// entries "S"/"D" in the open shift, or bank movements lowering the balance, and the payables).
// False when the user did not confirm.
bool doConfirmaPagamentoCPagar(const QList<TPagamentoCPagar>& aLinhas, const TConfirmacaoPagamento& aPagamento);

// ---- reversal and cancellation ----

// Refusals, the question, then every payable reopened in one transaction with its counter-entry
// (a bank movement "E", the reversal of its entry in the open shift, or a new "E"/"C" entry
// there). False when the user did not confirm.
bool doEstornaCPagar(const QList<int>& aSelecionados, int aUsuario);
// Refusals, the question, then one statement cancelling the open ones. False when not confirmed.
bool doCancelaCPagar(const QList<int>& aSelecionados, int aUsuario);

}  // namespace zunfo
