#pragma once
// The checkout of a table ("M"), tab ("C") or touch-counter ("B") sale without widgets: the
// amounts (service fee, cover charge, discount, per person), the payment rows with their
// merging and card data, the advance payments already taken, the conversion of typed rows into
// advance payments and the closing (doReceberVenda).
//
// The closing runs the counter closing's shared steps (TEtapasFechamento) in one transaction
// that first locks the sale row with the lines the screen charged: settlement header and
// lines, receivables, CPF and values, the regulated fee line, the NFC-e, the stock exits in a
// savepoint of their own (a stock failure is told and the sale still closes), the cash entries
// and the customer's debit, the advance payments linked through their own cash entries, store
// credit, the finished row, the marketplace status and the customer's consumption. A failure
// before the commit leaves the sale and the screen as they were; prints run after the commit.
#include "sales/uFechamentoVenda.h"

#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zunfo::vendas {

// One payment row of the screen (cdsParcelasPagamentos).
struct TParcelaMesa {
    int id_formapgto = 0;
    QString desc_formapag;
    double valor = 0;
    bool dinheiro = false;
    bool antecipado = false;
    bool fiado = false;
    int id_conta = 0;
    QString rede;
    QString rede_cnpj;
    QString nro_autorizacao;  // NSU
    int indice_tef = 0;
    QString codigo_autorizacao;
    QString bandeira;
    int gera_fiscal = 0;
    double taxa = 0;
    double valor_liquido = 0;
    double valor_troco = 0;
    bool vale_credito = false;
    QString transacao_id;
    int item_caixaitem = 0;  // an advance row: its own cash entry
    int id_caixa_antecipado = 0;  // and that entry's shift (0 for rows kept without it)
};

// One method of qrFormasPagamento.
struct TFormaMesa {
    int for_001 = 0;
    QString for_002;
    bool credito = false, fiado = false, debito = false, cheque = false, dinheiro = false;
    QString bandeira_cartao;
    int tef = 0;
    int indice_tef = 0;
    int gera_fiscal = 0;
    QString ifood, deliverymuch;
    int pix_anotaai = 0;
    bool vale_credito = false;
};

// The six payment buttons and their menus after loading (step 6). A method of 0: none.
struct TBotoesPagamento {
    bool dinheiro = false, debito = false, credito = false, pix = false, outra = false, crediario = false;
    int formaDinheiro = 0, formaDebito = 0, formaCredito = 0, formaPix = 0, formaCrediario = 0;
    QString nomePix;
    // Brand letter ("M", "V", "A", "E", "H", "D", "O") to its method, for the card menus.
    QMap<QString, int> menuCredito, menuDebito;
    QList<TFormaMesa> outras;  // the "other" menu, in order
};

struct TEstadoMesa : TEstadoFechamento {
    // sale row
    int id_mesa = 0;
    int nro_mesa = 0;
    QString integracao;
    double total_pago_antecipado = 0;
    double couvert_m = 0, couvert_f = 0;
    int nro_couvert_m = 0, nro_couvert_f = 0;
    double desconto_percent = 0;
    double valor_pessoa_total = 0;
    // settings
    int tipo_couvert = 0;
    bool solicita_qtde_pessoas = false;
    bool bCouvert = false;
    bool bAguardaLiberacao = false;
    bool modo_touch = false;
    bool bPermiteDescontoBalcao = true;
    bool pagamentoCartaoRapido = false;
    bool ckTaxaServico = false;  // the fee check box
    double valor_couvert_masc = 0, valor_couvert_fem = 0;
    double fracaoTaxa = 0;  // Tdm.ToTaxaServico
    double FTotalDescontoCategoria = 0;
    double descontoSemTaxa = 0;  // doCalcularValorDescontoProdutosSemTaxa
    // screen
    double edValor = 0;           // the amount box
    double fValorInicialEdit = 0;
    double maxDesconto = 0;
    double fDescontoConsumo = 0;
    bool fDebitoRapidoAtivo = false, fCreditoRapidoAtivo = false;
    int parcelaSelecionada = -1;
    QList<TParcelaMesa> parcelas;
    QList<TFormaMesa> formasMesa;
    TBotoesPagamento botoes;
};

// What the table checkout asks of the screen and the program, beyond the closing's actions.
struct TAcoesMesa : TAcoesFechamento {
    TChamaTEFVenda ChamaTEFVenda;
    TChamaTEFReembolso ChamaTEFReembolso;
    TImprimeComprovanteTef ImprimeComprovanteTef;
    // The bill of "M" and "C" in template mode (default: RepFechaConta on the cash printer).
    std::function<void(const TEstadoMesa& aEstado)> ImprimeConta;
};

class TReceberVenda {
public:
    // Loads the sale (settings of its channel, the sale row, advance payments, lines) for the
    // session's shift. False when the sale has no active line.
    static bool Carrega(TEstadoMesa& aEstado, int aIdVenda, int aIdCaixa);
    // The methods of the logged company and the buttons (steps 6).
    static void CarregaFormas(TEstadoMesa& aEstado);
    static void CarregaBotoes(TEstadoMesa& aEstado);

    // The amounts of the screen's state: the base, cover and fee, discount, the payment rows.
    static TValoresFechamento Valores(const TEstadoMesa& aEstado);
    // Step 2: cover, total, per person.
    static void Calcula(TEstadoMesa& aEstado);
    // Step 3: the fee box checked or unchecked.
    static void TaxaServico(TEstadoMesa& aEstado, bool aMarcado);
    // Step 4: leaving the percent box, leaving the money box. A zero base gives 0 %.
    static void DescontoPercentual(TEstadoMesa& aEstado);
    static void DescontoValor(TEstadoMesa& aEstado);
    // Step 8: remainder and change after a change of rows or values.
    static void AtualizaRestante(TEstadoMesa& aEstado);

    // Step 7: a payment of the amount box's value by a method. False when nothing was added
    // (refused, or the terminal did not approve).
    static bool InserePagamento(TEstadoMesa& aEstado, const TAcoesMesa& aAcoes, int aForma, const QString& aDescricao,
                                double aValor, bool aDinheiro, bool aAntecipado, bool aFiado);
    // The buttons' clicks: "A".."D", "F"; a menu item of the credit ("C"), debit ("B") or other
    // ("E") menu by its method.
    static bool Botao(TEstadoMesa& aEstado, const TAcoesMesa& aAcoes, QChar aTecla);
    static bool ItemMenu(TEstadoMesa& aEstado, const TAcoesMesa& aAcoes, QChar aMenu, int aForma,
                         const QString& aCaption);
    // Step 9: removes row aIndice (asks, refunds a card row). False when it stays.
    static bool RemovePagamento(TEstadoMesa& aEstado, const TAcoesMesa& aAcoes, int aIndice);
    // The conversion is offered: a table or tab with at least one row.
    static bool IsConversaoHabilitada(const TEstadoMesa& aEstado);
    // Step 10 in one transaction: true when every typed row became an advance payment (the
    // screen then closes with tag 0); false when none did.
    static bool ConvertePagamentos(TEstadoMesa& aEstado);
    // "Cancelar": false (after the notice) while a card row that is not on credit stands.
    static bool PodeCancelar(const TEstadoMesa& aEstado);
    static bool IsAtingiuValorTotal(const TEstadoMesa& aEstado);
    // The settlement's payment of a row, its card data and change included.
    static std::unique_ptr<Sistema::Beans::TPagamento> PagamentoDaParcela(const TParcelaMesa& aParcela, int aVenda);
    // The payment rows as the receipts print them.
    static QList<TParcelaPagamento> ParcelasRecibo(const QList<TParcelaMesa>& aParcelas);

    // The closing. True when the sale was closed (tag 1), prints included or failed; false
    // after a refusal, a silent end or an error, with the screen's values as before.
    static bool doReceberVenda(TEstadoMesa& aEstado, const TAcoesMesa& aAcoes);

    // The log file of the closing's failures, under the log folder.
    static constexpr const char* ArquivoLog = "Erro_Finalizacao_MesaComanda_";
};

}  // namespace zunfo::vendas
