#pragma once
// The operator's text of a stored marketplace order: the 55-column lines the incoming-orders
// and cancellation screens show (each line plain or bold), and the labels around it. Built
// from what the monitor stored (the sale and its lines, or the scheduled order's rows), one
// query per section; the rich-text box only renders the lines.
#include "core/uMainDatabase.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zunfo {

struct TLinhaTextoPedido {
    QString Texto;
    bool Negrito = false;
    bool operator==(const TLinhaTextoPedido&) const = default;
};

// The labels filled beside the text.
struct TRotulosPedido {
    QString Telefone, Rua, Numero, Bairro, Cidade;
    QString Total, Desconto, TaxaEntrega;
    QString Documento;       // "* CPF … *", "* CNPJ … *" or empty
    int ContadorPedidos = 0;
    QString Contador;        // "%dº Pedido"
    bool ContadorVisivel = false;
    QString Beneficio;
    QString Legenda;         // pickup or delivery caption
    QString Subtotal;
};

struct TTextoPedido {
    QList<TLinhaTextoPedido> Linhas;
    TRotulosPedido Rotulos;
    double Total = 0;  // the lines' totals (the subtotal)
    // The lines joined by "\n".
    QString Texto() const;
};

// The order row of the incoming-orders lists: the sale (or scheduled order) with its customer.
struct TPedidoTexto {
    int Id = 0;  // ven_001, or agendamento.id
    int IdCliente = 0;
    QString Nome;              // cli_002
    QString Codigo;            // "#" + referencia (Tavlio) or "#" + referencia_curta
    QDateTime Hora;            // ven_004
    QString StatusIntegracao;
    bool TaxaEntrega = false;
    double Desconto = 0, Taxa = 0, Total = 0;
    QString Integracao, Telefone, Rua, Numero, Bairro, Cidade, Cpf, Canal, DescricaoMesa, Beneficio;
    int Agendamento = 0;
    int ContadorPedido = 0;
    QDateTime EntregaInicio, EntregaFim;
    QString Referencia, ReferenciaCurta, TipoRetirada;
    QString Observacao;  // ven_027, or the scheduled order's observacao
    QDateTime Preparo;  // data_hora_preparo
};

class TTextoPedidoIntegracao {
public:
    TTextoPedidoIntegracao() = delete;

    static constexpr int Largura = 55;

    // "R$ ##,##0.00" with comma decimals, whatever the locale.
    static QString Valor(double aValor);
    // The title centred and filled with "-" (half the fill on the left).
    static QString Titulo(const QString& aTitulo);
    static QString Separador() { return QString(Largura, QLatin1Char('-')); }
    // "1", "1/2", "1/3", "1/4"; another share below 1 reads "1/n" with n its nearest whole
    // inverse; anything else the quantity itself.
    static QString Fracao(double aQuantidade);
    // The tax number without its mask: 11 characters "* CPF … *", 14 "* CNPJ … *", else empty.
    static QString Documento(const QString& aCpf);
    // "VAL. UNIT.:" / "VAL. TOTAL:" padded to 15, the amount, the whole padded to 55.
    static QString LinhaValor(const QString& aRotulo, double aValor);

    // The order of a sale (ven_001 of the logged company). Raises on a database error or a
    // sale that is not there.
    static TTextoPedido doMontaPedido(int aVenda, QSqlDatabase db = MainDatabase());
    // The same for a scheduled order (agendamento.id).
    static TTextoPedido doMontaPedidoAgendamento(int aIdAgendamento, QSqlDatabase db = MainDatabase());
    // The cancellation screen's own variant: total label "IFOOD " + total, caption "ENTREGA"
    // or "RETIRADA", every payment by its method's name, fixed size names, no subtotal.
    static TTextoPedido doMontaPedidoCancelamento(int aVenda, QSqlDatabase db = MainDatabase());

    // The order rows as the lists read them.
    static TPedidoTexto LePedido(int aVenda, QSqlDatabase db = MainDatabase());
    static TPedidoTexto LeAgendamento(int aIdAgendamento, QSqlDatabase db = MainDatabase());
    // The incoming-orders lists for a platform ("T" all): sales awaiting acceptance (status 10,
    // "PLACED", "ACEITO" or "INTEGRADO ACEITO") by ven_001; scheduled orders at "PLACED" by id.
    static QList<TPedidoTexto> ListaPedidos(const QString& aIntegracao, QSqlDatabase db = MainDatabase());
    static QList<TPedidoTexto> ListaAgendamentos(const QString& aIntegracao, QSqlDatabase db = MainDatabase());
};

}  // namespace zunfo
