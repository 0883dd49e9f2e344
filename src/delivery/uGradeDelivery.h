#pragma once
// The delivery grid: the stage shown in its status cell, what a new stage does to an order,
// the local search, and the scheduled marketplace orders that are not sales yet.
#include "delivery/uControleDeliveryDados.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace zunfo::delivery {

// What choosing a stage in the status cell does.
enum class TAcaoGrade {
    agNada,
    agSelecionaEntregador,  // a delivery to "EM TRÂNSITO": the courier screen dispatches it
    agPronto,               // a pick-up to "PRONTO"
    agEmPreparo,            // any order back to preparation, courier removed
};

struct TAgendamentoAberto {
    int id = 0;
    QString referencia_curta, nome_cliente, rua, numero, endereco, bairro, cidade_desc, cli_007, cli_009, telefone;
    QDateTime data_hora_pedido, data_hora_preparo, data_hora_entrega_inicio, data_hora_entrega_fim;
    QString retirada_balcao;  // "RETIRADA" / "ENTREGA"
    double total_pedido = 0, desconto = 0, acrescimo = 0;
    QString integracao;
};

struct TItemAgendamento {
    int id = 0, id_agendamento = 0, item = 0;
    QString descricao_integracao;
    double qtde = 0, valor_unitario = 0, valor_total = 0;
    QString observacao, tamanho;
};

class TGradeDelivery {
public:
    TGradeDelivery() = delete;

    static QStringList Status();  // "EM PREPARO", "EM TRÂNSITO", "PRONTO"
    // "EM PREPARO" in process; in transit "PRONTO" for a pick-up, "EM TRÂNSITO" for a delivery.
    static QString StatusPedido(const TPedidoDelivery& aPedido);
    // "ENTREGA" or "RETIRADA".
    static QString TipoPedido(const TPedidoDelivery& aPedido);
    static TAcaoGrade doAcaoGrade(bool aRetirada, const QString& aStatus);

    // Carries out the stage the operator chose; the courier screen is asked for a delivery
    // (its answer: dispatched or not). Alterado when the order had already moved on.
    static TResultadoAcao doAlteraStatus(const TPedidoDelivery& aPedido, const QString& aStatus,
                                         const std::function<bool(int id_venda)>& aSelecionaEntregador);
    // Back to preparation from process or transit, courier and departure cleared.
    static bool doVoltaPreparo(int aIdVenda, int aEmpresa);

    // The local search: the customer's name or phone 1 holds the text (any case); blank: all.
    static bool doCombina(const QString& aNome, const QString& aTelefone, const QString& aTexto);

    // iFood orders still "PLACED" and Anota AI orders "INTEGRADO ACEITO", by preparation time.
    static QList<TAgendamentoAberto> doAgendamentos(QSqlDatabase db = QSqlDatabase());
    static QList<TItemAgendamento> doItensAgendamento(int aIdAgendamento, QSqlDatabase db = QSqlDatabase());
};

}  // namespace zunfo::delivery
