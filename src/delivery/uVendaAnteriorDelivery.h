#pragma once
// A customer's earlier delivery orders, to order the same again: their active lines, what
// hangs under each (add-ons, package products, step notes), the customer's summary, and the
// copy of the ticked lines into the open order at today's delivery prices and promotions.
// A split item (pizza flavours) is copied as one new group, with its add-ons; the whole copy
// is one transaction through the one line-adding routine.
#include "core/uMainDatabase.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace zunfo::delivery {

struct TLinhaVendaAnterior {
    int ordem_item = 0;
    QString desc_venda;  // "<id> Data: dd/MM/yyyy Total venda: R$ x,xx"
    int id_venda = 0;
    int nro_venda = 0;
    QDateTime data_venda;
    int nro_item = 0;
    double qtdevenda = 0, vlrvenda = 0, acrescimo = 0, desconto = 0, valor_total = 0;
    bool b_venda_tamanho = false;
    QString descricao_item, observacao, hora, desc_tamanho;
    int id_material = 0;
    int item_fracionado = 0;
    bool possui_opcional = false;
};

// A ticked line (ItemVenda).
struct TItemVendaAnterior {
    int id_venda = 0;
    int item = 0;
    int item_fracionado = 0;
    bool possui_opcional = false;
};

struct TResumoClienteDelivery {
    int Quantidade = 0;
    double Total = 0;
    double TicketMedio = 0;
    QString TextoQuantidade() const;
    QString TextoTotal() const;
    QString TextoTicket() const;
};

class TVendaAnteriorDelivery {
public:
    TVendaAnteriorDelivery() = delete;
    static constexpr const char* TextoSemVendas = "Não existem vendas anteriores para este cliente!";
    static constexpr const char* TextoNenhumSelecionado = "Nenhum item selecionado!";

    // Active lines of the customer's other delivery orders of the logged company, newest first.
    static std::vector<TLinhaVendaAnterior> doLinhas(int aIdVendaAtual, int aIdCliente, QSqlDatabase db = MainDatabase());
    // Over the customer's finished delivery orders.
    static TResumoClienteDelivery doResumo(int aIdCliente, QSqlDatabase db = MainDatabase());
    // "Adicional / Complemento" of a line: add-on names, package products, step notes.
    static QStringList doComplementos(int aIdVenda, int aItem, QSqlDatabase db = MainDatabase());
    // Splits the ticked lines into plain and split-item lines (SelecionaRegistros).
    static void Seleciona(const std::vector<TItemVendaAnterior>& aMarcados, std::vector<TItemVendaAnterior>& aSimples,
                          std::vector<TItemVendaAnterior>& aFracionados);
    // Copies the lines into the open order; split groups first, each as a new group, then the
    // plain lines. Answers the number of lines written.
    static int doCopia(int aIdVendaAtual, const std::vector<TItemVendaAnterior>& aSimples,
                       const std::vector<TItemVendaAnterior>& aFracionados, bool aFracionadoMaiorValor,
                       QSqlDatabase db = MainDatabase());
};

}  // namespace zunfo::delivery
