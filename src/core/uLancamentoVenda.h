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
//     vendaitem_pacote);
//  5. stores the sale's new total (fn_calcula_total_venda) unless asked not to.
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
    double Qtde = 0;
    double Valor = 0;      // for the whole line
    QString Tamanho;
    bool UnitarioFracao = false;  // add-on priced per flavour (unitario_fracao)
};

// The new line as the screen composed it.
struct TNovoItemVenda {
    int IdProduto = 0;            // mat_001
    double Quantidade = 0;        // ite_002 and quantidade_impressao; above 0
    double ValorUnitario = 0;     // ite_003; 0 or more
    double ValorTotal = 0;        // ite_005, add-ons and discount included
    double Desconto = 0;
    double Acrescimo = 0;         // add-on total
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
    // Sent to production printing (ite_011 "S" with its printer and print quantity). The PDV's
    // lines are not: "N", and no printer, print quantity or empty note stored.
    bool Producao = true;
    std::vector<TEscolhaEtapa> Etapas;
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
};

struct TItemLancado {
    int Item = 0;            // ite_001 of the new line, or of the line it was added to
    bool Agrupado = false;   // added to an existing line
    int ItemFracionado = 0;  // its split group, 0 none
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
    // other as a vendaitem_pacote row, all or none. Database errors are raised.
    static void doGravaEscolhasEtapa(int aVenda, int aItem, const std::vector<TEscolhaEtapa>& aEscolhas,
                                     QSqlDatabase db = MainDatabase());
    // The rows of the step dialog's dataset, from the first. A field the dataset lacks or an
    // id_registro that is not a number raises.
    static std::vector<TEscolhaEtapa> EscolhasDoDataSet(TDataSet& aCDS);
};

}  // namespace zunfo
