#pragma once
// The delivery board's data and rules without widgets: the open orders of a tab, the three
// counters, the in-memory order filter, the customer search, the checks before a new order
// (blocks, an order already open), and the actions that move an order (pick-up ready,
// cancellation). Every update names the states it may start from and the logged company, so a
// board that has not seen another station's change yet cannot undo it: it is told and refreshes.
#include "delivery/uEstadosDelivery.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace zunfo::delivery {

// One row of the board's list.
struct TPedidoDelivery {
    int id_venda = 0;
    int nro_venda = 0;
    int cli_001 = 0;
    QString nome_cliente;
    QString rua;  // cep_004
    QString numero;  // cli_008
    QString endereco;
    QString bairro;  // cep_003
    QString cidade;
    QString ponto_referencia;  // cli_007
    QString complemento;  // cli_009
    QString telefone1, telefone2;
    QDateTime data_hora;
    int minutos = 0;
    int minutos_saida = 0;
    int sit_001 = 0;
    QString nome_entregador;
    QDateTime data_saida;
    QString minutos_desc, minutos_saida_desc;
    QString retirada_balcao;  // "SIM" for a pick-up, empty for a delivery
    double valor_venda = 0;
    double taxa = 0;      // ven_008
    double desconto = 0;  // ven_007
    QString referencia_curta, referencia;
    QString cpf_cliente;
    QString observacao;  // ven_027
    QString integracao;  // "ZUNFO" for an own order
    int contador_pedido = 0;
    int agendamento = 0;
    QDateTime data_hora_entrega_inicio, data_hora_entrega_fim, data_hora_preparo;
    int agendamento_impresso = 0;
    QString cupom_desconto, descricao_beneficio;
    int bloqueio_delivery = 0;

    bool IsRetirada() const { return !retirada_balcao.isEmpty(); }
    bool IsAgendado() const { return agendamento == 1; }
};

struct TContadoresDelivery {
    int EmProcesso = 0;
    int Transito = 0;
    int Preenchimento = 0;
    bool operator==(const TContadoresDelivery&) const = default;
};

// One row of the customer search.
struct TClienteBusca {
    int cli_001 = 0;
    int emp_001 = 0;
    QString nome, telefone1, telefone2, celular1, celular2, celular3;
    QString endereco, endereco_numero, endereco_completo, complemento, bairro, cidade, cep;
    int status = 4;
    QString obs_bloqueio;
    int bloqueio_delivery = 0;
};

// The marketplace refusal the reason window answered.
struct TMotivoRecusa {
    QString Codigo;  // the reason's value
    QString Texto;   // the typed text
};

enum class TResultadoAcao {
    Feito,
    Desistiu,  // the operator said no or gave up a justification; nothing changed
    Alterado,  // the order was no longer in a state the action allows; nothing changed
};

class TControleDeliveryDados {
public:
    TControleDeliveryDados() = delete;

    // The company's delivery orders in the state, by daily number. Errors are raised.
    static QList<TPedidoDelivery> doCarregaPedidos(int aEmpresa, int aSituacao, QSqlDatabase db = QSqlDatabase());
    // The grid's list: the company's orders in process and in transit, by order.
    static QList<TPedidoDelivery> doCarregaPedidosGrade(int aEmpresa, QSqlDatabase db = QSqlDatabase());
    // Orders in process, in transit or ready, and parked, in one reading.
    static TContadoresDelivery doContadores(int aEmpresa, QSqlDatabase db = QSqlDatabase());

    // The order filter of the box: a whole number is the order id, any other text a part of
    // the customer's name (upper case, taken as plain text); blank keeps every row.
    static bool doCombinaFiltro(const TPedidoDelivery& aPedido, const QString& aTexto);
    static QList<int> doFiltraPedidos(const QList<TPedidoDelivery>& aPedidos, const QString& aTexto);

    // Active and blocked customers of the company whose name, or one of whose phones without
    // mask, holds the text (plain text, any case). Fewer than 2 characters find nothing.
    static QList<TClienteBusca> doBuscaClientes(const QString& aTexto, int aEmpresa, QSqlDatabase db = QSqlDatabase());

    // The block checks before a new order, with their messages: 1 and 2 warn and go on, 3 and
    // the blocked status stop.
    static bool doVerificaBloqueio(const TClienteBusca& aCliente);
    // The state of the customer's first open delivery order of the company, none when it has none.
    static std::optional<int> doSituacaoVendaAberta(int aIdCliente, int aEmpresa);
    // True when the customer has no open order or the operator wants a new one anyway.
    static bool doConfirmaVendaAberta(int aIdCliente, const QString& aNomeCliente, int aEmpresa);

    // A scheduled order cannot leave before its delivery window (the program's clock); the
    // refusal is shown.
    static bool doVerificaHorarioAgendamento(const TPedidoDelivery& aPedido);

    // "Deseja Alterar o status do Pedido para PRONTO ?" and, on yes, the pick-up order ready.
    static TResultadoAcao doProntoRetirada(const TPedidoDelivery& aPedido);
    // The update itself: false when the order was not in process any more.
    static bool doMarcaPronto(int aIdVenda, int aEmpresa);

    // The whole cancellation: question, right or supervisor, the platform's reason for an
    // iFood order in process (aMotivo; nullopt when the operator gave up), the shared
    // cancellation with its justification and then the platform's word, all in one
    // transaction over the locked order row.
    static TResultadoAcao doCancelaPedido(const TPedidoDelivery& aPedido,
                                          const std::function<std::optional<TMotivoRecusa>()>& aMotivo);

    // "Este pedido foi alterado em outro terminal !"
    static QString TextoAlteradoOutroTerminal();
    static void AvisaAlteradoOutroTerminal();

    // The WhatsApp Web address for the phone (mask removed, 55 in front) with the text "Olá".
    static QString EnderecoWhatsApp(const QString& aTelefone);

private:
    static QList<TPedidoDelivery> carrega(int aEmpresa, const QVariantList& aSituacoes, const QString& aOrdem,
                                          QSqlDatabase db);
};

}  // namespace zunfo::delivery
