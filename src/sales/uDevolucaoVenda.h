#pragma once
// Returns of sold items: the finished sales that still have something to give back, the lines
// of one sale with their available quantity (sold less what devolucaoitem already holds), and
// the return itself: the refund as customer credit or as cash out of the open shift, one
// devolucaoitem row per line and the quantities back into stock.
//
// A return writes everything in one transaction. It locks the sale row and its lines first and
// checks the available quantities again under that lock, so two stations returning the same
// line at once can never give back more than was sold, and a failure leaves nothing.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace zunfo::vendas {

// "Buscando por:" of the sale selector.
enum class TBuscaDevolucao { Cliente = 0, NumeroVenda = 1, Cupom = 2 };

struct TFiltroDevolucao {
    QDate inicio;
    QDate fim;  // the whole day counts
    TBuscaDevolucao tipo = TBuscaDevolucao::Cliente;
    QString termo;
};

// One row of the sale selector.
struct TVendaDevolucao {
    int id_venda = 0;  // ven_001
    int nro_venda = 0; // ven_029
    QVariant numero_cupom;
    QDateTime data;
    QString cliente;
    double valor = 0;
    QString tipo_venda;
    QString responsavel;
};

// One line of the sale as the item selector shows it.
struct TItemVendaDevolucao {
    int ite_001 = 0;
    int mat_001 = 0;
    QString descricao;
    double quantidade = 0;     // sold
    double devolvido = 0;      // returned before
    double disponivel = 0;     // quantidade - devolvido
    double valor_unitario = 0; // ite_003
    QString observacao;
    double desconto = 0;
    double valor_total = 0;    // ite_005
    QString tamanho;
};

// One row of the return list.
struct TLinhaDevolucao {
    int id_vendaitem = 0;
    QString descricao;
    double quantidade_devolucao = 0;
    double quantidade_dev_anterior = 0;
    double valor_unitario = 0;
    double quantidade = 0;
    int id_material = 0;
    double valor_total() const;
    double disponivel() const { return quantidade - quantidade_dev_anterior; }
};

// What the closing dialog answered ("Confirma").
struct TFechamentoDevolucao {
    bool credito_cliente = true;  // "Crédito ao Cliente"; false: "Caixa"
    int id_cliente = 0;
    QString observacao;
};

// The return being built on the item selector and, after Confirma, its result.
struct TDevolucao {
    int id_venda = 0;
    int nro_venda = 0;          // the sale's number (ven_029): the one its receipt and the list show
    int id_usuario_dev = 0;
    int id_cliente_venda = 0;   // the sale's customer, 0 none
    int id_forma_devolucao = 0; // the refund payment method
    QList<TItemVendaDevolucao> itens;
    QList<TLinhaDevolucao> linhas;

    double valor_devolucao = 0;
    bool credito_cliente = false;
    int id_cliente_selecionado = 0;

    double total() const;
};

struct TAcoesDevolucao {
    // The closing dialog over the sale's customer and the value; nullopt when cancelled.
    std::function<std::optional<TFechamentoDevolucao>(int aIdCliente, double aValor)> Fechamento;
    // The open-shift check of a cash refund (TfrmMenu.VerificaCaixaAberto); empty: the menu's.
    std::function<bool()> VerificaCaixaAberto;
    // How many units of a line come back, asked when more than one is available; nullopt when
    // the question is cancelled (the line is not taken). Empty: every available unit.
    std::function<std::optional<double>(const TItemVendaDevolucao& aItem)> Quantidade;
    // Named points inside the transaction ("bloqueio", "reembolso", "itens"), for tests.
    std::function<void(const char* aMarco)> Marco;
};

class TDevolucaoVenda {
public:
    TDevolucaoVenda() = delete;

    static constexpr const char* kTitulo = "Atenção";

    // "Mesa", "Balcão", "Comanda", "Delivery", "PDV" by channel, else "Outro".
    static QString TipoVenda(const QString& aCanal);

    // The logged company's finished sales of the period that have a line left to return,
    // newest first, filtered by the search kind (the term always bound).
    static QList<TVendaDevolucao> ListaVendas(const TFiltroDevolucao& aFiltro);

    // The refund payment method: the company's method with b_devolucao of lowest for_001; 0
    // when there is none.
    static int FormaPagamentoDevolucao();

    // Prepares the item selector of the sale: the refund method and the lines. A refusal has
    // shown its message ("Forma de pagamento devolução não encontrada(o)!", "Não foram
    // encontrados itens nesta venda!") and answers false.
    static bool Carrega(TDevolucao& aDevolucao, int aIdVenda, int aIdUsuarioDev);
    static QList<TItemVendaDevolucao> ItensVenda(int aIdVenda, int& aIdCliente);

    // "Selecionar": adds the line unless it is already listed; answers whether it did.
    static bool Seleciona(TDevolucao& aDevolucao, const TItemVendaDevolucao& aItem);
    // The line total over the sold quantity, rounded to cents.
    static double ValorUnitario(double aTotalLinha, double aQuantidade);
    // A typed quantity: 0 or less gives back the available quantity, rounded to cents.
    static void AlteraQuantidade(TLinhaDevolucao& aLinha, double aQuantidade);

    // "Confirma": checks, asks the closing dialog and writes the return. True when it was
    // written (the success message shown); a refusal or a cancelled dialog answers false with
    // nothing written; a database error is raised after the rollback.
    static bool Confirma(TDevolucao& aDevolucao, const TAcoesDevolucao& aAcoes);

    // The message of a line asked beyond what it may still give back.
    static QString MensagemQuantidade(int aItem, double aQuantidade, double aDisponivel);
};

}  // namespace zunfo::vendas
