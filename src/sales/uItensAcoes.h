#pragma once
// Changing the stored lines of one sale after they were entered, for every channel: notes on
// lines, a discount on a line (with its authorisation), cancelling ticked lines (a split group
// as a whole) with the reason and the cancellation ticket, and the add-ons of lines. The
// dialog's rules; the caller recomputes the sale's totals afterwards. No widgets.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zunfo::vendas {

struct TLinhaAcao {
    int id_empresa = 0;
    int id_venda = 0;
    int nro_item = 0;
    double qtdevenda = 0;
    double vlrvenda = 0;
    QString descricao_item;
    int categoria = 0;
    int impressora = 0;
    int justificativa = 0;
    QString observacao;
    double desconto = 0;
    double desconto_perc = 0;
    double valor_total = 0;
    double valor_total_calc = 0;
    // The line's own value, before its discount and add-ons (ite_005 - acrescimo + desconto):
    // quantity x price, or its share of a split item.
    double valor_bruto = 0;
    int item_fracionado = 0;  // 0: a plain line (null in the table)
    QString fracionado;       // "SIM" for a line of a split group
    double acrescimo = 0;
    QString tipo_venda;
    QString descricao_mesa;
    int nro_venda = 0;
    QString usuario;
    QString hora;
    int cod_status = 0;
    QString status;
    int id_material = 0;
    bool marcado = false;     // ticked for cancellation
    bool IsFracionado() const { return item_fracionado > 0; }
};

struct TOpcionalLinha {
    int id_venda = 0;
    int id_empresa = 0;
    int id_vendaitem = 0;
    int id_opcional = 0;
    QString descricao;
    double valor = 0;  // what it charges on the line
    bool unitario_fracao = false;
    // Kept as stored when the rows are written again.
    int ordem = 0;
    double quantidade = 0;
    int imprime_completo = 1;
};

struct TOpcionalDisponivel {
    int id_opcional = 0;
    QString descricao;
    double valor = 0;
};

struct TJustificativa {
    int id = 0;
    QString nome;
};

// What the cancellation ticket prints, in its order.
struct TTicketCancelamento {
    QString titulo = QStringLiteral("CANCELAMENTO DE ITEM");
    QString descricao_mesa;
    int venda = 0;
    QDateTime data;
    QString usuario;
    struct TLinha {
        QString descricao;
        double qtde = 0;
        QString fracionado;
    };
    std::vector<TLinha> linhas;
    QString observacao;
};

}  // namespace zunfo::vendas

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::vendas {

class TItensAcoes {
public:
    enum TModo { Observacoes = 1, Desconto = 2, Cancelamento = 3, Opcionais = 4 };

    TItensAcoes(int id_venda, int id_usuario, int modoTela, bool modoTouch = false);

    int gModoTela() const { return m_modo; }
    int id_venda() const { return m_venda; }
    int id_usuario_acao() const { return m_usuario; }
    bool gModoTouch() const { return m_touch; }
    const QString& nNomeUsuario() const { return m_nomeUsuario; }
    bool bImprimeCupomItemCancelado = false;
    bool FIsDescontoAutorizado = false;
    int FIdUsuarioDesconto = 0;
    double FDescontoInicial = 0;
    int FContadorItem = 0;
    QString FObservacao;

    void CarregaLinhas();
    std::vector<TLinhaAcao>& Linhas() { return m_linhas; }
    int Atual() const { return m_atual; }
    // Moves to another line: in the discount mode its discount becomes the box's value.
    void SetAtual(int linha);
    TLinhaAcao* LinhaAtual();

    bool PainelJustificativaDesconto() const;
    bool PainelJustificativaCancelamento() const;
    static std::vector<TJustificativa> Justificativas(const QString& tipo);  // "DESCONTO" or "CANCELAMENTO"
    void SetJustificativa(int id);  // of the current line

    // ---- notes ----
    void SetObservacao(int linha, const QString& texto);
    void ConfirmaObservacoes();

    // ---- discount ----
    bool fPercentual = false;
    // The line's discount and total for the box's value (money or percent).
    void CalculaDesconto(double v);
    // False, with nothing written, when it is not authorised or lacks its justification.
    bool ConfirmaDesconto();

    // ---- cancellation ----
    void Marca(int linha, bool marcado);
    // Leaving the reason box: the first reason typed is the reason of every line.
    void SaiMotivo(const QString& texto);
    // Cancels the ticked lines (their groups). False when refused before anything was written.
    bool ConfirmaCancelamento(const QString& textoMotivo);

    // ---- add-ons ----
    // Active add-ons of the current line's category; the filter text taken literally.
    std::vector<TOpcionalDisponivel> OpcionaisDisponiveis(const QString& filtro = QString()) const;
    std::vector<TOpcionalLinha>& OpcionaisVenda() { return m_opcionais; }
    std::vector<int> OpcionaisDaLinha() const;  // indices into OpcionaisVenda()
    bool Adiciona(const TOpcionalDisponivel& opcional);
    bool AdicionaNaFracao(const TOpcionalDisponivel& opcional);
    bool PermiteAdicionarNaFracao();
    // Removes the add-on (an index into OpcionaisVenda()) from the current line, or from its
    // whole group; Confirm takes exactly its value off the lines.
    void Remove(int indice);
    QString TextoTotalOpcionais() const;
    QString TextoItensOpcionais() const;
    // Rewrites every add-on row of the sale in one transaction (all new rows, or the old ones)
    // and charges them: each line's acrescimo and total move by what its add-ons added or lost.
    void ConfirmaOpcionais();

    // Prints the ticket of a cancelled line, or of every line of the split group, on the
    // printer of the first line's code on this station; a failure is shown ("ERRO").
    void doImprimirCancelamento(int aVenda, int aItem, int aFracionado);
    // The 80 mm ticket from its report template (repCancelamentoItem.xml), laid out.
    static void PreparaTicket(const TTicketCancelamento& t, zunfo::Relatorio::TRelatorio& r);
    // The ticket's lines, whatever their status; the first line's printer code in aImpressora.
    TTicketCancelamento MontaTicket(int aVenda, int aItem, int aFracionado, int* aImpressora = nullptr);

private:
    // The add-on is on the line already: the notice is shown.
    bool duplicado(const TLinhaAcao& l, const TOpcionalDisponivel& o) const;
    void carregaOpcionais();

    int m_venda;
    int m_usuario;
    int m_modo;
    bool m_touch;
    QString m_nomeUsuario;
    int m_atual = 0;
    std::vector<TLinhaAcao> m_linhas;
    std::vector<TOpcionalLinha> m_opcionais;
};

}  // namespace zunfo::vendas
