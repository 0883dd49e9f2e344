#pragma once
// The touch item insertion without its widgets: the category and product lists of the touch
// screen, the add-ons of a category, the batch of lines a waiter composes in memory, the
// scale reading of a weighed product, and the batch's write-back into the sale.
//
// The write-back goes through the one line-adding routine (TLancamentoVenda) with the whole
// batch in one call: one transaction under the sale's row lock, line numbers taken under it,
// equal lines merged only into lines the sale had before the batch. A failure on any line
// writes nothing and leaves the batch as it was, so the waiter can try again.
#include "core/uLancamentoVenda.h"
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace zunfo::mesas {

struct TCategoriaInsercao {
    int IdCategoria = 0;
    QString Descricao;
    bool ExibirIcone = false;
    QString ArquivoImg;
    int NroProdutos = 0;
};

// Sizes in the order of the price columns: P, M, G, GG, E.
enum TTamanhoInsercao { tiP, tiM, tiG, tiGG, tiE, tiQuantos };

struct TProdutoInsercao {
    int IdMaterial = 0;
    QString Descricao;            // the shown name: the size-suffixed one after a size is chosen
    QString DescricaoOld;         // mat_003
    QString DescricaoTamanho[tiQuantos];  // "NAME (size name)"
    QString Unidade;
    double ValorUnit = 0;
    QString CodRef;               // mat_004
    double Quantidade = 1;
    int CodImpressora = 0;
    QString TamanhoPadrao;
    bool VendaTamanho = false;
    double ValorTamanho[tiQuantos] = {};
    bool PesoBalanca = false;
};

struct TOpcionalInsercao {
    int IdOpcional = 0;
    QString Descricao;
    double Valor = 0;
    int Item = 0;  // the batch line it belongs to
};

struct TItemLote {
    int Item = 0;
    int IdMaterial = 0;
    QString Descricao;  // 60 characters
    double Quantidade = 0;
    double ValorUnitario = 0;
    double ValorTotal = 0;      // quantity x unit value + add-on total
    double ValorAcrescimo = 0;  // the add-on total: each add-on's value times the quantity
    QString CodReferencia;
    QString Observacao;
    int CodImpressora = 0;
    bool VendaTamanho = false;
    QString Tamanho;
    QString DescricaoTamanho;
    QString ItemFracionado;  // empty for every line made on the touch screen
};

// The batch in memory: its lines by item number and the add-ons of each line.
class TLoteInsercao {
public:
    // The number the next line takes: the highest in the batch + 1, 1 when empty.
    int ItemAtual() const { return m_itemAtual; }
    void InsereItem(const TItemLote& aItem);
    void InsereOpcionais(int aItem, const std::vector<TOpcionalInsercao>& aOpcionais);
    // Removes the line and, first, its add-ons; false when there is no such line.
    bool Exclui(int aItem);
    void Limpa();

    bool IsEmpty() const { return m_itens.empty(); }
    // In item order.
    const std::vector<TItemLote>& Itens() const { return m_itens; }
    std::vector<TOpcionalInsercao> OpcionaisDoItem(int aItem) const;
    const std::vector<TOpcionalInsercao>& Opcionais() const { return m_opcionais; }
    double ValorTotalItens() const;

private:
    void renumera();
    std::vector<TItemLote> m_itens;
    std::vector<TOpcionalInsercao> m_opcionais;
    int m_itemAtual = 1;
};

// One reading of the scale for a weighed product.
struct TLeituraBalancaInsercao {
    double Peso = 0;
    // What the screen shows when there is no weight: the error while reading, or the reason of
    // a reading of 0 or less. Empty with a weight.
    QString Mensagem;
    bool Erro = false;  // the reading failed (error icon); else a reading without weight
};

class TInsercaoTouch {
public:
    TInsercaoTouch() = delete;

    // Active categories shown on touch screens with active products, the most products first.
    static std::vector<TCategoriaInsercao> doCategorias(QSqlDatabase db = MainDatabase());
    // The company's active products of the category.
    static std::vector<TProdutoInsercao> doProdutosCategoria(int aIdCategoria, QSqlDatabase db = MainDatabase());
    // The products whose code is "like" the text exactly as typed: no wildcard is added.
    static std::vector<TProdutoInsercao> doProdutosCodigo(const QString& aCodigo, QSqlDatabase db = MainDatabase());
    // The active add-ons linked to the category, every active add-on for category 0.
    static std::vector<TOpcionalInsercao> doOpcionaisMenu(int aIdCategoria, QSqlDatabase db = MainDatabase());
    // The active add-on picked in the menu; nullopt when it is no longer active.
    static std::optional<TOpcionalInsercao> doOpcional(int aIdOpcional, QSqlDatabase db = MainDatabase());
    // The menu entry: "description - R$ value".
    static QString TextoOpcional(const TOpcionalInsercao& aOpcional);

    // The size chosen in the size dialog: P, M, G, GG and E take their suffixed name and price,
    // another size only becomes the size.
    static void AplicaTamanho(TProdutoInsercao& aProduto, const QString& aTamanho);

    // The sale's place ("MESA 5" for a table, "COMANDA 12" for a tab), 30 characters.
    static QString doLocalVenda(int aIdVenda, QSqlDatabase db = MainDatabase());
    static QString doNomeGarcom(int aIdGarcom, QSqlDatabase db = MainDatabase());
    // The waiter who opened the sale, 0 none.
    static int doGarcomAbertura(int aIdVenda, QSqlDatabase db = MainDatabase());

    // ---- the line being composed ----
    // What the add-ons charge on a line of that quantity (TLancamentoVenda::ValorOpcional each).
    static double ValorAcrescimo(const std::vector<TOpcionalInsercao>& aOpcionais, double aQuantidade);
    // quantity x unit value (2 decimals, ABNT) + the add-on total.
    static double ValorTotal(double aQuantidade, double aValorUnit, double aAcrescimo);
    // Empty when the line may be recorded; else "Quantidade inválida!" or "Valor unitário inválido!".
    static QString doValidaItem(std::optional<double> aQuantidade, std::optional<double> aValorUnit);
    static constexpr const char* TextoQuantidadeInvalida = "Quantidade inválida!";
    static constexpr const char* TextoValorInvalido = "Valor unitário inválido!";
    static constexpr const char* TextoSemProduto = "Não foi selecionado nenhum item a adicionar!";
    static constexpr const char* TextoLoteVazio = "Nenhum item foi selecionado!";
    // The batch line of the product as composed; its add-ons carry the line's number.
    static TItemLote ItemDoProduto(int aItem, const TProdutoInsercao& aProduto, double aQuantidade,
                                   const QString& aObservacao, const std::vector<TOpcionalInsercao>& aOpcionais);

    // ---- quantity keys ----
    static double Mais(double aQuantidade) { return aQuantidade + 1; }
    // Minus 1 only while the result stays above 0.
    static double Menos(double aQuantidade) { return aQuantidade - 1 > 0 ? aQuantidade - 1 : aQuantidade; }

    // ---- scale ----
    // The reason for a last reading of 0 or less, by its integer part.
    static QString MotivoLeitura(double aUltimaLeitura);
    // Reads the station's scale (configured from CONF/CONFIGURACAO.XML): off when on, on, one
    // reading with the time-out, off.
    static TLeituraBalancaInsercao doLePeso(int aTimeOutMs);

    // ---- write-back ----
    // The batch into the sale as lines of the waiter, grouping equal lines when aAgrupa (only
    // into lines the sale had before the batch). All lines or none; the sale's total is
    // recomputed. Raises EVendaNaoAceitaItens for a sale that no longer takes lines and
    // Exception ("[ERRO AO GRAVAR ITEM] - ...") for a database error.
    static std::vector<TItemLancado> doGravaLote(int aIdVenda, const TLoteInsercao& aLote, int aIdGarcom, bool aAgrupa,
                                                 QSqlDatabase db = MainDatabase());
    // The lines the routine is given for the batch, in item order.
    static std::vector<TNovoItemVenda> LinhasDoLote(const TLoteInsercao& aLote, int aIdGarcom);
};

}  // namespace zunfo::mesas
