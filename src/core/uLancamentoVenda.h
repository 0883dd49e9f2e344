#pragma once
// The one way a line enters a sale, whatever the channel (counter, PDV, touch, tables and tabs,
// delivery, micro-terminals, marketplace orders), so several stations can add to one sale at
// once without losing or doubling a line.
//
// In one transaction (the caller's TTransacao on the connection, or one of its own) the routine
//  1. locks the sale row (SELECT ... FOR UPDATE), so adders, closers and movers of the sale
//     take their turns;
//  2. checks that the sale still takes lines: a sale that is finished, cancelled or pre-closed
//     (by this or another station since the screen read it) refuses with EVendaNaoAceitaItens
//     and a text for the user, and nothing is written;
//  3. merges into an equal line when asked, by adding in SQL, or takes the next line number
//     (the sale's highest + 1) under the lock and inserts the line;
//  4. writes the line's order-step choices (add-ons to vendaitemopcional, the rest to
//     vendaitem_pacote) and charges its add-ons: the line's acrescimo is the sum of their
//     values and its total follows;
//  5. prices the split groups it touched (TPrecoFracao): once a group is complete its lines
//     sum to the item's price to the cent, the last line taking the remainder;
//  6. stores the sale's new total (fn_calcula_total_venda) unless asked not to.
// Lines carry the logged company (SessaoPostagem). Database errors are raised as
// "[ERRO AO GRAVAR ITEM] - " + the server's message, with nothing of the call applied.
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace zunfo {

class TDataSet;

// One answer chosen in the order-step dialog for a line, as the dialog's dataset carries it
// (fields tipo, ordem_item, id_registro, descricao_simples, qtde, valor, tamanho).
struct TEscolhaEtapa {
    QString Tipo;          // "O" an add-on (vendaitemopcional); any other goes to vendaitem_pacote
    int OrdemItem = 0;     // ordem
    int IdRegistro = 0;    // the add-on's id, a product's code as a number, 0 for a note
    QString Descricao;     // descricao_simples
    double Qtde = 0;       // an add-on's units on the whole line
    // For the whole line. An add-on's value is what it charges there: its price times its
    // units on the line (TLancamentoVenda::ValorOpcional).
    double Valor = 0;
    QString Tamanho;
    bool UnitarioFracao = false;  // add-on priced per flavour (unitario_fracao)
};

// The new line as the screen composed it.
struct TNovoItemVenda {
    int IdProduto = 0;            // mat_001
    double Quantidade = 0;        // ite_002 and quantidade_impressao; above 0
    double ValorUnitario = 0;     // ite_003; 0 or more
    // ite_005, add-ons and discount included. The add-ons are charged by the routine: the
    // stored acrescimo is the sum of the line's add-on values and the stored total is this one
    // with Acrescimo replaced by that sum (unless TOpcoesLancamento::PrecosInformados). A line
    // of a split group is priced with its group (TOpcoesLancamento::PrecoFracao).
    double ValorTotal = 0;
    double Desconto = 0;
    double Acrescimo = 0;         // add-on total already in ValorTotal
    QString Tamanho;              // "P", "M", "G", "GG", "E" or empty
    bool VendaPorTamanho = false; // b_venda_tamanho
    QString Observacao;           // ite_006, at most 200 characters
    int CodigoImpressora = 0;     // ite_013; -1 none
    int ItemFracionado = 0;       // split group; 0 none (see TOpcoesLancamento::NovoGrupoFracionado)
    int IdPromocao = 0;
    double ValorSemPromocao = 0;
    int IdGarcom = 0;             // gar_001; 0 is the logged user
    QString OrigemPedido;         // origem_pedido; empty stores NULL
    QString DescricaoIntegracao;  // descricao_integracao (marketplace lines); empty stores NULL
    QString StatusPedido;         // status_pedido; empty stores NULL
    QString MobileImpressao;      // mobile_impressao; a null text stores the column's default "N"
    // Sent to production printing (ite_011 "S" with its printer and print quantity). The PDV's
    // lines are not: "N", and no printer, print quantity or empty note stored.
    bool Producao = true;
    std::vector<TEscolhaEtapa> Etapas;
};

// How the lines of a split group are priced. Whatever the way, once the group is complete
// (its active fractions reach 0.9, TdmItensFracionados::doItemFaltaFracionado) the item's
// price is taken once, to the cent, and shared among the lines in proportion to their own
// values: every line but the last gets its share rounded to the cent, the last the remainder,
// so the lines always sum to the price (halves, thirds, quarters or 1/2 + 1/4 + 1/4). Before
// that each line holds its own value to the cent. A line's add-ons and discount stay on top of
// its share.
enum class TPrecoFracao {
    // The lines come priced (the fraction builder, a platform's order, stored lines): the
    // item's price is the sum of their values.
    Informado,
    // Each flavour at its own unit price (ite_003) for its fraction; the item's price is the
    // fractions' prices over the fractions' sum (three times 0.3333 of 40,00 is 40,00).
    PorSabor,
    // Every flavour at the dearest unit price among the group's lines, likewise.
    MaiorValor,
};

struct TOpcoesLancamento {
    // Add the line to an equal line of the sale instead of inserting it. Equal: active, not yet
    // printed nor paid, same product, size, unit price, note, printer, waiter and promotion,
    // without discount, surcharge, split group, add-on or package rows; the new line must be
    // plain too (no steps, discount, surcharge or split group). The equal line's quantity, print
    // quantity and total grow by the new line's; when there is none the line is inserted.
    bool AgrupaItemIgual = false;
    // With AgrupaItemIgual: merge only into lines the sale had before this call, so equal lines
    // of one batch stay rows of their own.
    bool AgrupaSomenteItensAnteriores = false;
    // The lines form a new split group: one number above the sale's highest, taken under the
    // lock, replaces their ItemFracionado.
    bool NovoGrupoFracionado = false;
    // Store the sale's total (active lines + surcharge - discount) in the same transaction.
    bool AtualizaTotalVenda = true;
    // How the split groups the lines belong to are priced.
    TPrecoFracao PrecoFracao = TPrecoFracao::Informado;
    // The lines come priced from outside (a platform's order, a scheduled order's stored lines):
    // their totals and acrescimo stand as given and their add-on rows are only recorded.
    bool PrecosInformados = false;
    // The company sells no more than its stock ("vender sem estoque" off; the sale screens pass
    // TdmDisponibilidadeEstoque::IsBloqueiaEstoqueNegativo(), marketplace orders never): under
    // the lock of the lines' product rows, each line must fit in what every open sale leaves
    // of the stock, the lines written before it included; else EEstoqueIndisponivel with the
    // warning and nothing of the call is written.
    bool BloqueiaSemEstoque = false;
};

struct TItemLancado {
    int Item = 0;            // ite_001 of the new line, or of the line it was added to
    bool Agrupado = false;   // added to an existing line
    int ItemFracionado = 0;  // its split group, 0 none
    double ValorTotal = 0;   // the new line's ite_005 as stored (add-ons, group price included)
    bool FechouFracionado = false;  // the line completed its split group
};

// An add-on row of a sale's line (vendaitemopcional), as the item actions rewrite them.
struct TOpcionalVenda {
    int Item = 0;            // id_vendaitem
    int IdOpcional = 0;
    double Valor = 0;        // what it charges on the line
    bool UnitarioFracao = false;
    int Ordem = 0;           // 0 stores NULL
    double Quantidade = 0;   // 0 or less: as many as the line
    int ImprimeCompleto = 1;
};

// The sale does not take lines now. The text says why, for the user.
class EVendaNaoAceitaItens : public Exception {
public:
    EVendaNaoAceitaItens(const QString& mensagem, int situacao) : Exception(mensagem), m_situacao(situacao) {}
    // The sale's sit_001, -1 when there is no such sale.
    int Situacao() const { return m_situacao; }

private:
    int m_situacao;
};

class TLancamentoVenda {
public:
    TLancamentoVenda() = delete;

    static constexpr const char* TagErro = "[ERRO AO GRAVAR ITEM] - ";

    // What a restaurant sells in one line. Before anything is written every line is checked
    // against these, its product must be one of the logged company's, its texts must fit their
    // columns, and (outside split groups and marketplace lines, whose amounts are the
    // platform's) its total must be quantity times unit price, plus surcharge, less discount,
    // to the cent; a line that fails is refused with a Portuguese text naming the field.
    static constexpr double QuantidadeMaxima = 9999;         // units or kilograms in one line
    static constexpr double ValorUnitarioMaximo = 99999.99;  // R$
    static constexpr double ValorTotalMaximo = 999999.99;    // R$, the line's total, discount or surcharge
    static constexpr int CasasValorUnitario = 4;             // as the column keeps it
    static constexpr int TamanhoObservacao = 200;
    // Not a number, below zero or above the limit, compared in cents.
    static bool ValorForaDoLimite(double aValor, double aMaximo);

    // Adds one line to the logged company's sale.
    static TItemLancado doAdicionaItemVenda(int aVenda, const TNovoItemVenda& aItem,
                                            const TOpcoesLancamento& aOpcoes = {}, QSqlDatabase db = MainDatabase());
    // Adds several lines under one lock, numbered in order (the flavours of a split product).
    static std::vector<TItemLancado> doAdicionaItensVenda(int aVenda, const std::vector<TNovoItemVenda>& aItens,
                                                          const TOpcoesLancamento& aOpcoes = {},
                                                          QSqlDatabase db = MainDatabase());

    // The line an equal new line would be added to, 0 when none. Without the lock: for asking
    // the user first ("Deseja agrupar ...?"); the adding itself looks again under the lock.
    static int doLocalizaItemIgual(int aVenda, const TNovoItemVenda& aItem, QSqlDatabase db = MainDatabase());

    // For writers of lines that run their own statements inside their transaction (moves,
    // joins, splits): locks the sale row and answers its status, or raises EVendaNaoAceitaItens.
    // Outside a transaction on the connection it raises EDatabaseError (the lock would not hold).
    static int doTravaVendaAberta(int aVenda, QSqlDatabase db = MainDatabase());
    // Whether a sale in that status takes new lines (not finished 1, cancelled 2 or pre-closed 21).
    static bool IsSituacaoAceitaItens(int aSituacao);

    // Stores the step choices of an existing line: tipo "O" as a vendaitemopcional row, any
    // other as a vendaitem_pacote row, all or none; the add-ons are charged on the line (its
    // acrescimo and total rise by their values) and the sale's total follows. Under the sale's
    // lock (EVendaNaoAceitaItens as for a new line). Database errors are raised.
    static void doGravaEscolhasEtapa(int aVenda, int aItem, const std::vector<TEscolhaEtapa>& aEscolhas,
                                     QSqlDatabase db = MainDatabase());

    // What an add-on charges on a line: its price times its units there (for an add-on of each
    // unit, the line's quantity), to the cent.
    static double ValorOpcional(double aPreco, double aUnidades);
    // Replaces every add-on row of the sale by the given ones, under the sale's lock, and moves
    // each line's acrescimo and total by the difference of its add-on values: an add-on added
    // raises them by its value, one removed takes off exactly its own value. The sale's total
    // follows. All or nothing; EVendaNaoAceitaItens for a sale that no longer takes changes.
    static void doGravaOpcionaisVenda(int aVenda, const std::vector<TOpcionalVenda>& aOpcionais,
                                      QSqlDatabase db = MainDatabase());
    // The rows of the step dialog's dataset, from the first. A field the dataset lacks or an
    // id_registro that is not a number raises.
    static std::vector<TEscolhaEtapa> EscolhasDoDataSet(TDataSet& aCDS);
};

}  // namespace zunfo
