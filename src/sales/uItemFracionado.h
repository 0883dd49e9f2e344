#pragma once
// The split item of two to four flavours (a pizza of several halves or thirds): the fraction
// list with its proration, the flavour read by product code, the item's size fixed by its
// first flavour sold by size, and the checks of adding and confirming. It writes nothing; the
// caller stores the rows as the lines of one split group. No widgets.
#include "core/uLancamentoVenda.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace zunfo::vendas {

struct TFracao {
    int nro_item = 0;
    int id_material = 0;
    double quantidade = 0;
    QString descricao;
    double valor_unit = 0;
    QString tamanho_desc;
    QString tamanho;
    double valor_fracionado = 0;
    int cod_impressora = 0;
    QString observacao;
    QString cod_ref;
    int id_promocao = 0;
    double valor_sem_promocao = 0;
};

// The flavour read for a typed code (qrBuscaItem).
struct TSaborFracao {
    int id_material = 0;
    QString descricao;
    QString descricao_p, descricao_m, descricao_g, descricao_gg, descricao_extra;
    QString tamanho_padrao;
    bool b_venda_tamanho = false;
    QString unidade;
    std::optional<double> valor_unit;  // null when the product has no price
    QString cod_ref;
    int cod_impressora = 0;
    int id_promocao = 0;
    double valor_sem_promocao = 0;
};

class TItemFracionado {
public:
    static constexpr int kMaximoSabores = 4;

    // The size picker of the item, opened with the prices of its channel (delivery prices for a
    // delivery order, else hall prices) for a product: the chosen size, nothing when cancelled;
    // its refusal (no size price) comes out as the silent abort.
    using TEscolheTamanho = std::function<std::optional<QString>(int id_material)>;

    TItemFracionado(const QString& aTipoVenda, bool b_item_maior_valor);

    void SetEscolheTamanho(TEscolheTamanho escolhe) { m_escolheTamanho = std::move(escolhe); }

    enum class TBusca { Encontrado, NaoEncontrado, SemTamanho, Recusado };
    // Reads the flavour of the code. Not found: "Produto não encontrado!" and the flavour is
    // dropped (the caller then opens the product lookup). A sized product takes the item's size
    // (asking for it while the item has none) and its price for that size and channel.
    TBusca doBuscaItem(const QString& cod_ref);
    const std::optional<TSaborFracao>& Sabor() const { return m_sabor; }
    void FechaSabor() { m_sabor.reset(); }
    // The unit value box, while it may be changed.
    void SetValorUnitario(double valor);

    // Where the focus goes after an add.
    enum class TFoco { Codigo, Valor, Garcom, Confirma };
    struct TInsercao {
        bool inserido = false;
        TFoco foco = TFoco::Codigo;
    };
    // Adds the loaded flavour, after the checks in their order; `semGarcom` is true when the
    // table board opened the dialog and its waiter box is empty.
    TInsercao doInserir(bool semGarcom = false);
    void doExcluir(int linha);
    void SetObservacao(int linha, const QString& texto);
    // At least two flavours; otherwise the message and false.
    bool doConfirma();

    // The rows as the lines of one new split group, in list order, for the line-adding routine
    // (TLancamentoVenda::doAdicionaItensVenda with NovoGrupoFracionado, which numbers the
    // group and the lines under the sale's lock). The channel adds its own fields (waiter,
    // origin) before adding them.
    std::vector<TNovoItemVenda> LinhasVenda() const;

    // Renumbers, re-prices and re-shares every row (after each add and delete).
    void rateiaValores();

    const std::vector<TFracao>& Itens() const { return m_itens; }
    double ValorItem() const { return m_valorItem; }
    // "R$ 35,00"
    QString TextoValorItem() const;
    const QString& tamanho() const { return m_tamanho; }
    const QString& tamanho_desc() const { return m_tamanhoDesc; }
    const QString& TipoVenda() const { return m_tipoVenda; }

private:
    void aplicaTamanho();

    QString m_tipoVenda;
    bool m_maiorValor;
    bool flag_rateio = true;
    QString m_tamanho;
    QString m_tamanhoDesc;
    double m_valorItem = 0;
    std::optional<TSaborFracao> m_sabor;
    std::vector<TFracao> m_itens;
    TEscolheTamanho m_escolheTamanho;
};

}  // namespace zunfo::vendas
