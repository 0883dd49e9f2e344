#pragma once
// Adding items to a table or tab from the board: the waiter list, the product lookup of the side
// panel (code, GTIN, scale label), the checks of a new line with their texts, and the line
// itself, which goes through the one line-adding routine (TLancamentoVenda): it locks the sale,
// refuses a sale another station pre-closed, closed or cancelled meanwhile, numbers the line
// under the lock and merges by adding in SQL. Also the touch picker's AdicionarItem.
#include "core/uLancamentoVenda.h"
#include "sales/uVendaEntrada.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace zunfo::mesas {

struct TGarcom {
    int Id = 0;
    QString Nome;
    // The list entry: name + "-" + id.
    QString Texto() const { return Nome + QStringLiteral("-") + QString::number(Id); }
};

// The product found for the line being typed.
struct TProdutoMesa {
    TItemCarregado Item;            // product, shown description, size, unit price and promotion
    bool NaoTotalizaCupom = false;  // its category's lines are given away
    int UltimoItem = 0;             // the sale's last line number
    int IdGarcom = 0;               // the waiter of the sale's last line, else the first waiter
    QString NomeGarcom;
};

// What the panel adds on top of the product.
struct TEntradaMesa {
    double Quantidade = 1;
    double ValorUnitario = 0;
    QString Observacao;
    int IdGarcom = 0;
    int CodigoImpressora = -1;  // -1 "NENHUMA"
    std::vector<TEscolhaEtapa> Etapas;
};

// An add-on chosen in the touch picker.
struct TOpcionalTouch {
    int IdOpcional = 0;
    QString Descricao;
    double Quantidade = 1;
    double Valor = 0;
};

class TLancamentoMesa {
public:
    // Estacao.Canal is "M" or "C".
    explicit TLancamentoMesa(TEstacaoVenda aEstacao, QSqlDatabase db = MainDatabase());

    // ---- waiters ----
    // Active users with the waiter function, by name.
    static std::vector<TGarcom> doGarcons(QSqlDatabase db = MainDatabase());
    // CarregaGarcon's choice: with waiter confirmation the confirmed user's entry, else the
    // logged user's; the first entry otherwise; -1 for an empty list.
    static int IndiceGarcom(const std::vector<TGarcom>& aLista, int aLogado, int aSelecionado, bool aExigeSenha);
    // The logged user for an empty text, else the trimmed part after the first "-" (0 unreadable).
    static int PegaIdGarcon(const QString& aTexto, int aLogado);
    // The name of a waiter by id; empty when no waiter has it.
    static QString doNomeGarcom(int aId, QSqlDatabase db = MainDatabase());

    // ---- lookup ----
    // The company's active product whose code or GTIN is the text, at its price for the
    // channel: the default size's for a product sold by size ("M" when it has none), the
    // promotion valid now when there is one.
    std::optional<TProdutoMesa> doBuscaProduto(const QString& aCodigo, int aIdVenda) const;
    // The size chosen: its name in the description and its price or promotion.
    void doAplicaTamanho(TProdutoMesa& aProduto, const QString& aTamanho) const;
    // A scale label's product and quantity (its weight, or its value ÷ the unit price, 3
    // decimals by the ABNT rule). Without a label (not one by the "BALANCA" settings) nullopt;
    // a label that cannot be split raises with TextoEtiquetaInvalida.
    std::optional<std::pair<TProdutoMesa, double>> doBuscaEtiqueta(const QString& aCodigo, int aIdVenda,
                                                                   const TConfigEtiquetaBalanca& aCfg) const;
    static constexpr const char* TextoEtiquetaInvalida =
        "Código Informado não corresponde ao Padrão da Balança !\r\nou\r\nDigito Verificador está inválido !";

    // ---- checks ----
    // Empty when the line may be added; else the refusal: quantity from 0,001 to 999999, unit
    // price at most 99999999 and, unless zero prices are allowed, above 0.
    static QString doValidaItem(double aQuantidade, double aValorUnitario, bool aPermiteValorZero);
    static constexpr const char* TextoQuantidadeInvalida = "Quantidade inválida !";
    static constexpr const char* TextoValorInvalido = "Valor unitário inválido !";
    static constexpr const char* TextoValorZero = "Valor unitário precisa ser maior que \"0,00\" !";
    static constexpr const char* TextoVendaNaoAberta = "A venda não está aberta !";

    // ---- lines ----
    // The line as the board writes it: total quantity × price (0 with the price as discount for
    // a category that is not totalled), marked for the kitchen; merged into an equal line when
    // aAgrupa. EVendaNaoAceitaItens when the sale no longer takes lines.
    TItemLancado doInsereItem(int aIdVenda, const TProdutoMesa& aProduto, const TEntradaMesa& aEntrada,
                              bool aAgrupa) const;
    // The lines of the fraction builder as the sale's next split group.
    std::vector<TItemLancado> doInsereFracionados(int aIdVenda, std::vector<TNovoItemVenda> aLinhas) const;

    // The open sale (8) of the table numbered aNumero (mes_003) or of the tab; 0 none.
    int doVendaAbertaPorNumero(const QString& aCanal, int aNumero) const;
    // The touch picker's line: the product by code in the given size, waiter aIdGarcom or the
    // lookup's, the add-ons as vendaitemopcional rows with their quantity × the line's. False
    // when there is no open sale or product, or on any error (nothing written).
    bool AdicionarItem(int aNumero, int aIdGarcom, const QString& aObservacao, double aQuantidade,
                       const QString& aTamanho, const QString& aCodigo, const QString& aCanal,
                       const std::vector<TOpcionalTouch>& aOpcionais) const;

private:
    TProdutoMesa completa(const TProdutoVenda& aProduto, int aIdVenda) const;
    TEstacaoVenda m_est;
    QSqlDatabase m_db;
};

}  // namespace zunfo::mesas
