#pragma once
// The table and tab board's data: the state of a tile, the board's rows (one ordered union of
// the company's registered tables and open tabs), the counters, the in-memory filters, the
// actions each state allows, the selected sale's lines and advance payments, and the routine
// that recomputes a sale's total. No widgets.
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace zunfo {

enum class TStatusVenda {
    svNone,
    svLivre,  // in the type for the touch board; the board never produces it
    svMesaAtiva,
    svMesaReservada,
    svOcupada,
    svPreFechada,
    svAguardandoLimpeza,
    svFechada,
    svCancelada,
};

// Tile status codes: 4 free table, 19 reserved, 8 open, 21 pre-closed, 15 closed and waiting to
// be released (computed, never stored), 1 finished, 2 cancelled.
TStatusVenda doStatusToEnum(int aStatus);
// "LIVRE", "RESERVADA", "OCUPADA", "PRÉ-FECHADA", "LIMPEZA"; empty for the others.
QString doCaptionStatus(TStatusVenda aStatus);

// One tile of the board.
struct TLinhaMesa {
    int nro_mesa = 0;
    QVariant id_mesa;   // null for tabs
    QVariant id_venda;  // null for a table without a sale
    QString tipo_retirada;
    QString mesa_integracao;
    QString integracao;
    QString status_integracao;
    QString descricao_mesa;
    double valor_venda = 0;
    double acrescimo = 0;
    int status = 0;
    int cod_venda = -1;
    QString desc_status;
    QString nro_nome_mesa;
    QString obs_mesa;
    QString nome_reserva;
    QString telefone_reserva;
    QDate data_reserva;
    QTime hora_reserva;
    QDateTime data_abertura;
    QString diferenca;
    int nro_pessoas = 0;
    int nro_couvert_m = 0;
    int nro_couvert_f = 0;
    QString cpf_cliente;
    double valor_antecipado = 0;
    QString tipo_venda;
    double valor_pendente = 0;
    QDateTime data_atual;

    TStatusVenda Status() const { return doStatusToEnum(status); }
    int IdVenda() const { return id_venda.isNull() ? 0 : id_venda.toInt(); }
    int IdMesa() const { return id_mesa.isNull() ? 0 : id_mesa.toInt(); }
};

// The state filter of the counters: "T" all, "L" free, "O" occupied, "P" pre-closed.
struct TFiltroQuadro {
    QString Canal = QStringLiteral("M");
    QString FiltroTela = QStringLiteral("T");
    QString Nome;  // tab-name filter, empty for none
};

struct TContadoresQuadro {
    int Livres = 0;
    int Ocupadas = 0;
    int PreFechadas = 0;
};

// What the board's actions may do for the selected tile.
struct TAcoesMesa {
    bool Abertura = false, PreFechamento = false, Fechar = false, Cozinha = false, Transferir = false,
         Juntar = false, PagamentoAntecipado = false, Reabrir = false, CancelaMesa = false, InserirItem = false,
         Fracionado = false, Pessoas = false, CancelaItem = false, Observacao = false, Opcionais = false,
         DescontoItem = false, Reservar = false, ImprimirPrevia = false, TransferirGarcom = false,
         Renomear = false, Liberar = false, Agrupamento = false, Converter = false;
    bool operator==(const TAcoesMesa&) const = default;
};

// What ValidaAcoesStatusMesas reads besides the state.
struct TContextoAcoes {
    bool PossuiLinha = true;       // the board has a current row
    bool PermiteFecharConta = true;
    bool ItensAbertos = true;      // the item list of the sale is open
    bool PossuiItens = false;      // and has lines
    QString Canal = QStringLiteral("M");
};

// The availability of every action for the state; states without a rule leave them as they were.
void ValidaAcoesStatusMesas(TAcoesMesa& aAcoes, TStatusVenda aStatus, const TContextoAcoes& aContexto);

// One line of the selected sale.
struct TItemMesa {
    int ite_001 = 0;
    double ite_002 = 0;
    double ite_003 = 0;
    QString descricao;
    QString ite_006;
    QString ite_009;
    int sit_001 = 0;
    QString situacao;
    double desconto = 0;
    double ite_005 = 0;
    double taxa_servico = 0;
    double total_com_taxa = 0;
    int mat_001 = 0;
    QVariant item_fracionado;
    int gar_001 = 0;
    QString usu_003;
    int ite_013 = 0;
    QString tamanho;
    QString ite_012;
    QString ite_011;
    QString ite_008;
    double quantidade_impressao = 0;
    int id_promocao = 0;
    double valor_sem_promocao = 0;
    QString cod_produto;  // mat_004
    bool b_venda_tamanho = false;
    bool Impresso() const { return ite_008 != QLatin1String("N"); }
};

// The three detail tabs of a line.
struct TOpcionalItemMesa {
    QString descricao;
    double quantidade = 0;
    double valor_unitario = 0;
    double valor = 0;
};
struct TProdutoPacoteMesa {
    QString descricao;
    double quantidade = 0;
};
struct TDetalheItemMesa {
    QString observacao;
    QString hora;
    QString garcom;
    QStringList observacoesPacote;
    QList<TOpcionalItemMesa> opcionais;
    QList<TProdutoPacoteMesa> produtos;
};

struct TPagamentoResumoMesa {
    QString forma;
    double valor = 0;
};

class TControleMesaDados {
public:
    // The union behind the board, with the bound parameters :empresa, :percentagem_taxa and
    // :taxa.
    static QString SQLQuadro();
    // Every tile of the company, tables first then tabs, each by number. Errors are raised.
    static QList<TLinhaMesa> doCarregaQuadro(int aEmpresa, double aPercentagemTaxa, bool aTaxa,
                                             QSqlDatabase db = QSqlDatabase());

    // The rows the filter leaves, in their order. The name matches as plain text (quotes, "%"
    // and "_" are themselves), upper case, inside nro_nome_mesa.
    static QList<int> doFiltra(const QList<TLinhaMesa>& aLinhas, const TFiltroQuadro& aFiltro);
    static bool doCombina(const TLinhaMesa& aLinha, const TFiltroQuadro& aFiltro);

    // The counters of the company: free active tables (no table sale in 8 or 21 occupies them;
    // none in tab mode), and the channel's sales in 8 and in 21.
    static TContadoresQuadro doContadores(int aEmpresa, const QString& aCanal, QSqlDatabase db = QSqlDatabase());
    // "( n )"
    static QString doTextoContador(int aValor);

    // The row to select again after a refresh: tabs by number, tables by table id; -1 when gone.
    static int doLocaliza(const QList<TLinhaMesa>& aLinhas, const QList<int>& aVisiveis, const QString& aCanal,
                          int aNumero, int aIdMesa);

    // Recomputes the sale's total (fn_calcula_total_venda) and answers it.
    static double AtualizaTotalMesa(int aIdVenda, int aEmpresa, QSqlDatabase db = QSqlDatabase());

    // The sale's lines except those in 0, 1, 2 or 3, by line number; the fee of each line is
    // ite_005 × percentage × flag.
    static QList<TItemMesa> doItensPedido(int aIdVenda, int aEmpresa, double aPercentagemTaxa, bool aFlagTaxa,
                                          QSqlDatabase db = QSqlDatabase());
    static TDetalheItemMesa doDetalheItem(int aIdVenda, int aEmpresa, int aItem, QSqlDatabase db = QSqlDatabase());
    // Each advance payment of the sale, then "PAGAMENTO PENDENTE": active lines with their fee
    // minus the advance payments.
    static QList<TPagamentoResumoMesa> doPagamentosAntecipados(int aIdVenda, int aEmpresa, double aPercentagemTaxa,
                                                               bool aFlagTaxa, QSqlDatabase db = QSqlDatabase());

    // The company's tab number range (numero_comanda_inicio, numero_comanda_fim).
    static std::pair<int, int> doFaixaComandas(int aEmpresa, QSqlDatabase db = QSqlDatabase());
};

}  // namespace zunfo
