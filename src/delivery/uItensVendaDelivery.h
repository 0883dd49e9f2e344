#pragma once
// The lines of a delivery order: the product at its delivery price (size, promotion), the
// checks of a new line with their texts, the line itself (split groups priced by the dearest
// flavour, the last third closing the group), merging into a line of the same product and
// removing a line or a whole split group. The line goes through the counter's item entry with
// channel "D", so the one line-adding routine numbers it under the order's lock; every change
// (the line, its group's repricing, a merge, a removal) is one transaction.
#include "sales/uVendaEntrada.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace zunfo::delivery {

// Config.ini "DELIVERY" and the XML rows the lines read.
struct TConfigItensDelivery {
    bool HabilitaEtapa = true;          // HABILITA_ETAPA
    bool AgruparItens = false;          // AGRUPAR_ITENS
    bool CompletaFracionado = false;    // COMPLETA_FRACIONADO
    bool FracionadoMaiorValor = false;  // CKFACIONADOMAIORVALORDELIVERY
    bool AlteraValorUnitario = false;   // CKHABILITARALTERARVALORUNITARIODL
    bool UtilizaBalanca = false;        // CKUTILIZABALANCA
    int TimeOutBalanca = 0;             // EDBALANCATIMEOUT
    static TConfigItensDelivery Ler();
};

class TItensVendaDelivery {
public:
    explicit TItensVendaDelivery(int aIdVenda, QSqlDatabase db = MainDatabase());

    // The company's active product by code or GTIN, at its delivery price (the promotion for
    // its default size when it is not sold by size).
    std::optional<TItemCarregado> doBuscaProduto(const QString& aCodigo) const;
    std::vector<TProdutoVenda> doPesquisaDescricao(const QString& aTexto) const;
    // The size chosen: its name, delivery price or promotion.
    void doAplicaTamanho(TItemCarregado& aItem, const QString& aTamanho) const;

    // Empty when the typed value may be used; else the refusal's text.
    static QString ValidaQuantidade(const QString& aTexto, double& aQuantidade);
    static QString ValidaValorUnitario(double aValor);
    static constexpr const char* TextoQuantidadeInvalida = "Quantidade inválida !";
    static constexpr const char* TextoValorInvalido = "Valor unitário inválido !";

    // The active line a new one may be merged into (0 none): the same product, size, unit
    // price and promotion, no discount, not printed nor paid; never for a splittable product.
    int doLinhaAgrupavel(const TItemCarregado& aItem) const;
    // Adds the quantity to the line: notes joined with ", ", total, surcharge and each
    // add-on's value and units taken per unit for the new quantity, each to the cent.
    void doAgrupa(int aItem, double aQuantidade, const QString& aObservacao);
    // A new line (split group, dearest-flavour prices, steps).
    TResultadoLinha doInsere(const TItemCarregado& aItem, const TLinhaBalcao& aLinha, TProgressoFracionado& aProgresso);
    // The split-item dialog's rows as one new group.
    std::vector<TItemLancado> doInsereFracoes(const std::vector<TNovoItemVenda>& aFracoes);

    // The line's split group, 0 for a plain line.
    int GrupoDoItem(int aItem) const;
    // Removes the line (its whole group when it has one) with its step rows: deleted while the
    // order is new, else cancelled in place ("CANCELAMENTO NÃO JUSTIFICADO", the user, the time).
    void doRemove(int aItem, bool aPedidoNovo);

    static constexpr const char* TextoPerguntaGrupo =
        "Este item faz parte de uma composição (item fracionado), todos os itens serão removidos. Deseja continuar ?";

private:
    int m_venda;
    QSqlDatabase m_db;
    mutable TVendaEntrada m_entrada;
};

}  // namespace zunfo::delivery
