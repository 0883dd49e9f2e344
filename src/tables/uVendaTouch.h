#pragma once
// The touch table and tab board's data and rules: its board query (one row per table and per
// open tab, values without the service fee), the actions each tile state allows, what OK and a
// tile tap lead to, the tile pictures, and the writes of its own steps (opening, reopening,
// cancelling a sale without lines). The rows are the desktop board's: the opening is the
// board's atomic one, and every write selects the sale by its key and the logged company.
// No widgets.
#include "core/uMainDatabase.h"
#include "tables/uAberturaMesa.h"
#include "tables/uControleMesaDados.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zunfo::mesas {

// One tile of the touch board.
struct TLinhaTouch : TLinhaMesa {
    int nro_itens = 0;             // lines in state 4
    int nro_itens_cancelados = 0;  // lines in state 2
    int id_garcom_abertura = 0;
};

// What the touch board's actions may do for the current tile.
struct TAcoesTouch {
    bool Abrir = false, PreFechar = false, Fechar = false, Cozinha = false, PagamentoParcial = false,
         CancelarVenda = false, InserirProduto = false, Renomear = false, CancelarProduto = false,
         Transferir = false, Liberar = false, Reabrir = false;
    bool operator==(const TAcoesTouch&) const = default;
};

// What OK in the number field leads to.
enum class TRespostaNumero {
    CopiaAtual,            // empty field: the current tile's number is typed in, nothing else
    Ativa,                 // the tile (Indice) is activated
    ComandaInexistente,    // "Comanda inexistente!"
    PerguntaAbrirComanda,  // "A comanda ainda não foi aberta, gostaria de abri-la?"
    MesaInexistente,       // "Mesa inexistente!"
};
struct TBuscaNumero {
    TRespostaNumero Resposta = TRespostaNumero::CopiaAtual;
    int Indice = -1;  // into the visible tiles
    int Numero = 0;   // the typed number
};

// What a tap on a tile leads to after the actions are recomputed.
enum class TAtivacaoTile {
    Itens,              // open: the lines show
    PerguntaAbrir,      // free table
    PerguntaReservada,  // reserved table (the opening asks again)
    Reabrir,            // the reopening, which acts only on a pre-closed sale
};

// The tile pictures: tables by state, tabs by state.
enum class TFiguraTile {
    MesaLivre,
    MesaReservada,
    MesaOcupada,
    MesaLiberacao,
    MesaFechada,
    ComandaOcupada,
    ComandaLiberacao,
    ComandaFechada,
};

class TVendaTouch {
public:
    TVendaTouch() = delete;

    // The board query with the bound parameter :empresa.
    static QString SQLQuadro();
    // Tables and tabs of the company ordered by number, then by table id (tabs after tables).
    static QList<TLinhaTouch> doCarregaQuadro(int aEmpresa, QSqlDatabase db = QSqlDatabase());
    // The rows of one kind ("M" or "C"), in their order.
    static QList<int> doFiltra(const QList<TLinhaTouch>& aLinhas, const QString& aTipo);
    // The visible index of the tile with the number in the kind; -1 when none.
    static int doLocalizaNumero(const QList<TLinhaTouch>& aLinhas, const QList<int>& aVisiveis, const QString& aTipo,
                                int aNumero);
    // The visible index of the table with the id; -1 when none.
    static int doLocalizaMesa(const QList<TLinhaTouch>& aLinhas, const QList<int>& aVisiveis, int aIdMesa);

    // The enabled actions for the tile (nullptr: no rows, everything off); aPossuiItens is
    // whether the open item list has lines.
    static TAcoesTouch doAcoes(const TLinhaTouch* aLinha, bool aPossuiItens);
    static TBuscaNumero doBuscaNumero(const QString& aTexto, const QList<TLinhaTouch>& aLinhas,
                                      const QList<int>& aVisiveis, const QString& aTipo, int aComandaInicio,
                                      int aComandaFim);
    static TAtivacaoTile doAtivacao(int aStatus);
    static TFiguraTile doFigura(const QString& aTipo, int aStatus);
    // 9 points for a table whose sale has a name, else 12.
    static int TamanhoRotulo(const TLinhaTouch& aLinha);

    // The touch opening: the board's atomic opening with ven_029 = ven_001, zero people and
    // couverts and the waiter who opened it; for a table its reservation cleared.
    static TAberturaVenda doAbre(const QString& aTipo, int aIdMesa, int aComanda, int aIdGarcom,
                                 QSqlDatabase db = MainDatabase());

    // Whether the sale has any line, in any state.
    static bool IsPossuiLinhas(int aIdVenda, QSqlDatabase db = MainDatabase());
    // Deletes the sale row when it still has no line at all, under its row lock; false when a
    // line arrived meanwhile (nothing deleted) or the sale is gone.
    static bool doExcluiVendaSemItens(int aIdVenda, QSqlDatabase db = MainDatabase());
    // Pre-closed back to open, and nothing else; false when no longer pre-closed.
    static bool doReabre(int aIdVenda, QSqlDatabase db = MainDatabase());

    static constexpr const char* TextoComandaInexistente = "Comanda inexistente!";
    static constexpr const char* TextoMesaInexistente = "Mesa inexistente!";
    static constexpr const char* TextoAbrirComanda = "A comanda ainda não foi aberta, gostaria de abri-la?";
    static constexpr const char* TextoAbrirMesa = "A mesa ainda não foi aberta, gostaria de abri-la?";
    static constexpr const char* TextoTileReservada =
        "A mesa encontra-se reservada, gostaria de abrir a mesa mesmo assim?";
    static constexpr const char* TextoAberturaReservada = "A mesa está reservada, gostaria de abrir mesmo assim?";
    static constexpr const char* TextoSemItens = "Esta venda não possui itens!";
    static constexpr const char* TextoPagamentoRecebido = "A venda não pode ser cancelada pois já recebeu pagamento!";
    static constexpr const char* TextoPerguntaCancelamento = "Deseja cancelar esta venda?";
    static constexpr const char* TextoVendaCancelada = "Venda cancelada com sucesso!";
    static constexpr const char* TextoPerguntaCozinha =
        "Deseja enviar apenas os itens pendentes à cozinha?\r\nPara selecionaor os itens a enviar ou reimprimir "
        "pressione \"Não\".";
    static constexpr const char* TextoPerguntaPreFechamento = "Confirma o encerramento da venda atual?";
};

}  // namespace zunfo::mesas
