#pragma once
// One delivery order being typed, altered or viewed, without widgets: the order row in memory
// (written on confirm, park and the fee/discount changes), the customer panel and its fee,
// the totals and the discount both ways, the counter label, the loyalty check, the customer's
// history, and confirm, park and cancel.
//
// A new order takes its key and daily number in the insert's own transaction (the sale
// numbering), so two stations creating orders at once both get theirs. Altering an order
// first takes the order's edit lock, which a second station is refused at once with the
// database's message, and keeps complete copies of the order's lines, add-ons and step and
// package rows: cancelling puts exactly those rows back, in one transaction.
#include "core/uMainDatabase.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zunfo::delivery {

struct TVendaDelivery {
    int ven_001 = 0;
    int emp_001 = 0;
    int nro_venda = 0;      // ven_029
    int id_cliente = 0;     // cli_001, 0 none
    QDateTime data_cadastro;
    QString tipo_venda;     // ven_024
    int venda_orcamento = 0;
    double desconto = 0;    // ven_007
    double acrescimo = 0;   // ven_008, the delivery fee
    double total_venda = 0; // ven_009
    int sit_001 = 0;
    int usu_001_1 = 0;
    QString status_desc;
    int id_caixa_abertura = 0;
    QString cpf_cliente;
    QString observacao;     // ven_027
    bool b_taxa_entrega = false;
    QString terminal_abertura;
    QString integracao;     // "ZUNFO" for an own order
    int contador_pedido = 0;
    double total_itens = 0;
    // Discount over items plus fee, in percent; 0 when that is 0.
    double desconto_percent() const;
};

struct TClienteDelivery {
    int id_cliente = 0;
    int id_empresa = 0;
    QString nome, telefone1, telefone2, celular1, celular2, celular3;
    QString endereco, endereco_numero, endereco_complemento, bairro, cidade, cep, endereco_referencia;
    int pontos_atuais = 0;
    int nro_vendas = 0;          // finished sales of the company in any channel, plus 1
    double taxa_delivery = 0;    // neighbourhood fee, else the company default, else 0
    QString cli_004;
    int bloqueio_delivery = 0;
};

// One order of the customer's history tab.
struct THistoricoDelivery {
    int id_venda = 0;
    int id_empresa = 0;
    QDateTime data;
    double valor = 0;
    bool cancelada = false;
    QString status;      // "CANCELADA" / "FINALIZADA"
    QString tipo;        // "ENTREGA" / "RETIRADA"
    QString canal, nome_cliente, cpf, observacao, origem;
    int contador_pedido = 0;
};

struct THistoricoItem {
    int item = 0;
    QString codigo;
    double quantidade = 0, valor_unit = 0, acrescimo = 0, total = 0;
    QString produto, observacao, hora, garcom, usuario_cancelamento;
    int situacao = 0;
};

struct THistoricoOpcional {
    int item = 0;
    QString produto, opcional;
    double quantidade = 0, valor = 0, total = 0;
};

// A line of the order as the entry lists it, with its detail list.
struct TLinhaDelivery {
    int ordem_item = 0;
    int nro_item = 0;
    int id_material = 0;
    QString descricao_item;
    QString desc_tamanho;
    double quantidade = 0, valor_unit = 0, acrescimo = 0, desconto = 0, valor_total = 0;
    QString observacao, hora;
    int item_fracionado = 0;
    QStringList detalhes;
};

// What the closing screen answered.
struct TRetornoFechamento {
    bool Confirmado = false;
    double Desconto = 0;
    QString CpfCliente;
};

class TDetalheVendaDelivery {
public:
    enum class TCliente { Encontrado, NaoEncontrado, Bloqueado, Nenhum };
    enum class TConfirma { Confirmado, SemItens, SemCliente, FechamentoNaoConfirmado };

    explicit TDetalheVendaDelivery(QSqlDatabase db = MainDatabase());
    ~TDetalheVendaDelivery();
    TDetalheVendaDelivery(const TDetalheVendaDelivery&) = delete;
    TDetalheVendaDelivery& operator=(const TDetalheVendaDelivery&) = delete;

    // "Não existe caixa aberto para o usuário <name> !" and the silent abort without a shift.
    static void VerificaCaixa();

    // The order of the logged company; false when there is none.
    bool doAbre(int aIdVenda);
    // A new order in 0 for the customer (fee and type by the customer's block), posted.
    // A key taken meanwhile ("PK_VENDA") is taken again once; other errors raise.
    int NovoRegistro(int aIdCliente, const QString& aTipoVenda, bool aEntrega);
    // The edit lock (refused at once, with the database's message, while another station
    // holds it) and the copies of the lines that cancel restores.
    void doEditar();
    bool IsEditando() const { return m_editando; }
    bool IsNovo() const { return m_novo; }

    // Customer change: the panel reloaded, the fee and CPF taken; not found clears it.
    TCliente doDefineCliente(int aIdCliente);
    // The delivery flag: the customer's fee when true, else 0.
    void doDefineEntrega(bool aEntrega);
    void doDefineObservacao(const QString& aTexto) { m_venda.observacao = aTexto; }
    void doDefineCpf(const QString& aCpf) { m_venda.cpf_cliente = aCpf; }
    // Discount by percent over items + fee, or by value (percent follows).
    void AplicaDescontoPercentual(double aPercentual);
    void AplicaDescontoValor(double aValor);
    // total_itens from the active lines, total = fee + items - discount (in memory).
    void AtualizaTotalVenda();
    // Writes the order row (its update).
    void Post();

    // Confirm: refusals with their texts, then (channel "D") the closing screen; on its
    // confirmation a state 0 or 13 becomes 8 ("D") or 4, and the row is written.
    // aFechamento shows the closing screen for the order (its id, whether the board inserts).
    using TFechamento = std::function<TRetornoFechamento(int idVenda, bool insercao)>;
    TConfirma doConfirma(const TFechamento& aFechamento, bool aInsercao);
    // Park: state 13, written.
    void doGravaParcial();
    bool IsGravadoParcial() const { return m_gravarParcial; }
    // Cancel: an altered order gets its copied rows back; a new one is deleted with its lines.
    // Failures are shown ("Essa VENDA já foi finalizada em outro TERMINAL !" for a finished one).
    void doCancela();
    // The entry closes without confirmation: a new order with lines is parked (13).
    void doFechaSemConfirmar();
    // Releases the edit lock.
    void doLiberaEdicao();

    // "%dº Pedido via %s" / "Pedido via %s".
    QString TextoContador() const;
    QString TextoTotalItens(int aLinhas) const;
    // The loyalty step reached: the customer's order number when it is a multiple of the step.
    std::optional<int> Fidelidade(int aPasso) const;
    static QString TextoFidelidade(int aNumero);

    std::vector<TLinhaDelivery> doLinhas() const;
    int QuantidadeLinhas() const;
    std::vector<THistoricoDelivery> doHistorico() const;
    std::vector<THistoricoItem> doHistoricoItens(int aIdVenda) const;
    std::vector<THistoricoOpcional> doHistoricoOpcionais(int aIdVenda) const;

    const TVendaDelivery& Venda() const { return m_venda; }
    const TClienteDelivery& Cliente() const { return m_cliente; }
    bool IsClienteCarregado() const { return m_cliente.id_cliente != 0; }
    QSqlDatabase Conexao() const { return m_db; }

    static constexpr const char* TextoSemItens = "Não foi informado nenhum item !";
    static constexpr const char* TextoSemCliente = "Não foi informado o cliente !";
    static constexpr const char* TextoFinalizada = "Essa VENDA já foi finalizada em outro TERMINAL !";

private:
    int insere(int aIdCliente, const QString& aTipo, bool aEntrega);
    void carregaCliente(int aIdCliente);
    void restauraCopias();
    void excluiNovo();

    QSqlDatabase m_db;
    TVendaDelivery m_venda;
    TClienteDelivery m_cliente;
    bool m_editando = false;
    bool m_travado = false;
    bool m_novo = false;
    bool m_gravarParcial = false;
    std::vector<QString> m_itens, m_opcionais, m_pacotes;  // the rows as JSON
    QString m_copiaVenda;
};

}  // namespace zunfo::delivery
