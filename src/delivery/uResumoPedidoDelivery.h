#pragma once
// The board's summary of the selected order, as the kitchen and the courier read it: who,
// where, how it is paid and the change to take, then each line with its add-ons, step
// choices, package parts and notes, the split items by flavour, the subtotal, and the alert
// for marketplace items or payments that have no mapping here. Reads only.
#include "delivery/uControleDeliveryDados.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zunfo::delivery {

// One paragraph of the order text.
struct TLinhaResumo {
    enum class Estilo { Normal, Cabecalho, Valor, Vazia };
    QString Texto;
    Estilo Tipo = Estilo::Normal;
};

struct TResumoPedido {
    bool Visivel = false;
    int Contador = 0;
    QString TextoContador;  // "%dº Pedido"
    bool ReferenciaVisivel = false;
    QString Referencia;
    QString Beneficio;
    QString MetodoEntrega;
    QString Situacao, CorTextoSituacao, CorFundoSituacao;
    bool ObservacaoVisivel = false;
    QString Observacao;
    bool CpfVisivel = false;
    QString Cpf;
    bool EnderecoVisivel = false;
    QString FormaPagamento;
    bool PagamentoSemVinculo = false;  // blinks in red
    double ValorPago = 0;
    bool TrocoVisivel = false;
    QString Troco;
    QList<TLinhaResumo> Linhas;
    bool ItemSemVinculo = false;
    bool AlertaVisivel = false;
    QString Alerta;
    bool Piscar = false;
    double SubTotal = 0;
    QString TextoSubTotal;

    // The order text, one paragraph a line.
    QString TextoPlano() const;
    // The same as rich text: headings bold and one point larger, values in italics.
    QString Html(int aTamanhoFonte = 10) const;
};

class TResumoPedidoDelivery {
public:
    TResumoPedidoDelivery() = delete;

    // Nothing visible for a missing order. Errors are raised.
    static TResumoPedido doMontaPedido(const TPedidoDelivery* aPedido, QSqlDatabase db = QSqlDatabase());
    // "1", "1/2", "1/3", "1/4" of a flavour's quantity; the previous prefix for any other.
    static QString PrefixoFracao(double aQuantidade, const QString& aAnterior);
};

}  // namespace zunfo::delivery
