#pragma once
// The closing of a counter ("B") or PDV ("P") sale: what the checkout's "Confirma" does, as an
// engine over the checkout's state, so it runs and is tested without widgets.
//
// Every write of the confirmation runs in one transaction on the main connection, opened
// after the last question that writes nothing (the fiscal choice) and committed once the
// fiscal document has decided: a refusal, a failed NFC-e without contingency, a database error
// or a station that dies half-way leaves the sale as it was. The transaction first locks the
// sale row, so of two stations confirming one sale one closes and the other is refused.
// Inside it, the rows only this closing sees come first (settlement header and lines,
// receivables, CPF and values), then the fiscal call, then what other stations share, in the
// posting routines' lock order: stock, the cash entries (the shift's numbering lock), the
// customer's account and store credit, and last the receipt number. Prints, slips and the
// drawer run after the commit; a print error is shown and never undoes the sale.
#include "core/Sistema.Beans.h"
#include "core/uPostagemVenda.h"
#include "core/uValoresFechamento.h"
#include "sales/iEmissorNFCe.h"
#include "sales/uVendaFiadoCrediario.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace zunfo::vendas {

// One active payment method of a line's list (formapgto).
struct TFormaPagamentoFechamento {
    int for_001 = 0;
    QString for_002;
    bool b_fiado = false;
    bool b_devolucao = false;
    int tef = 0;
    int indice_tef = 0;
    int gera_fiscal = 0;
    int id_conta = 0;
    int sfi_codigo = 0;
    bool vale_credito = false;
};

// One row of the receipts' payment block (cdsParcelasPagamentos).
struct TParcelaPagamento {
    int id_formapgto = 0;
    QString desc_formapag;
    double valor = 0;
    QString nro_autorizacao;
    bool dinheiro = false;
    bool antecipado = false;
    bool fiado = false;
    int gera_fiscal = 0;
    double troco = 0;
};

// One active line of the sale (qrVendaItem), as the stock posting needs it.
struct TItemFechamento {
    int id_produto = 0;
    int nro_item = 0;
    double qtdevenda = 0;
    double valor_total = 0;  // ite_005: what the checkout charged for the line
};

// The items of the discount kind box, in its order.
enum class TDescontoAcrescimo { dsDescontoPercentual = 0, dsDescontoValor, dsAcrescimoPercentual, dsAcrescimoValor };

// The checkout's state: the sale dataset, the three payment lines with their lists and card
// results, and the screen's switches.
struct TEstadoFechamento {
    int id_venda = 0;
    int nro_venda = 0;
    QDateTime data_abertura;
    QDateTime data_atual;
    QString tipo_venda;
    QString descricao_mesa;
    int cli_001 = 0;  // 0: none
    QString nome_cliente;
    QString nro_nome_mesa;
    QString cpf_cliente;
    QString obs_mesa;
    int numero_cupom = 0;
    int nro_pessoas = 0;
    int nro_itens = 0;
    double valor_desconto_itens = 0;

    // The lines' total with the sale's stored surcharge less its discount, read with the lines
    // (itens) in one statement: what the closing charges for them.
    double valor_venda = 0;
    double encargos_venda = 0;  // that stored surcharge less discount (ven_008 - ven_007)
    double valor_tx = 0;     // surcharge
    double desconto = 0;
    double total_couvert = 0;
    double valor_couver = 0;
    double valor_total_venda = 0;  // amount due
    double total_pago = 0;
    double valor_restante = 0;
    double valor_troco = 0;
    double valor_pessoa = 0;
    double deconto_acrescimo = 0;  // the discount box's value
    TDescontoAcrescimo tipo_desconto = TDescontoAcrescimo::dsDescontoPercentual;

    std::array<double, 3> valor_pag{0, 0, 0};
    std::array<int, 3> cod_pag{0, 0, 0};
    std::array<std::shared_ptr<Sistema::Beans::TPagamento>, 3> fRespostaTEF;
    std::array<QList<TFormaPagamentoFechamento>, 3> formas;

    int id_justificativa = 0;  // the chosen justification, 0 none
    bool FIsFalhouCupomFiscal = false;
    int FIdUsuarioDesconto = 0;
    bool bPermiteDesconto = false;
    bool bEmiteFiscal = false;
    bool bImprimeViaNaoFiscal = false;
    bool bUtilizaPainelSenha = false;
    bool bUtilizaGaveta = false;
    bool bTaxaAdicional = false;
    bool modo_devolucao_pdv = false;
    bool b_reimpressao = false;
    bool ckImprimirCupom = true;
    QString sMensagemTxServico;
    QString sMensagemCouvert;

    QList<TParcelaPagamento> cdsParcelasPagamentos;
    QList<TItemFechamento> itens;
    double total_credito = 0;  // store credit the last closing used

    // The method of a line in its list, or null.
    const TFormaPagamentoFechamento* Forma(int aLinha) const;
};

// The NFC-e module the program installs; null until NFC-e issuing is there, when a closing
// that must issue one fails as a failed document.
void DefineEmissorNFCe(iEmissorNFCe* aEmissor);
iEmissorNFCe* EmissorNFCe();

// The card terminal as the checkouts call it (Tdm.doChamaFormTEFVenda / doChamaFormTEFReembolso
// through the wait dialog), and the card slip's print; tests put a terminal double there.
using TChamaTEFVenda = std::function<std::shared_ptr<Sistema::Beans::TPagamento>(
    int aVenda, int aIndice, double aValor, const QString& aForma, const QString& aDescricao, bool aParcelado)>;
using TChamaTEFReembolso = std::function<std::shared_ptr<Sistema::Beans::TPagamento>(
    const QString& aCodigoAutorizacao, const QString& aTransacaoId, const QString& aDescricao, double aValor)>;
using TImprimeComprovanteTef = std::function<void(int aIdFila, int aImpressora)>;

// The prints after the closing, in the order they are made.
enum class TImpressaoFechamento {
    ifViaNaoFiscal,   // the non-fiscal copy of a fiscal sale
    ifVenda,          // the sale receipt
    ifSegundaVia,     // second counter receipt
    ifRevisao,        // revision slip
    ifCozinha,        // kitchen production orders
    ifValeProduto,    // product vouchers
    ifPainelSenha,    // order-number panel slip
    ifSaldoCreditos,  // store-credit balance
    ifGaveta,         // cash drawer
};

// The on-credit plan the cashier confirmed (TfrmVendaFiadoCrediario closed with Tag 1).
struct TPlanoConfirmado {
    int id_cliente = 0;
    QString nome_cliente;
    QList<TParcelaFiado> parcelas;
};

// A customer chosen in the picker (TfrmClienteCrediario).
struct TClienteEscolhido {
    int cli_001 = 0;
    QString cpf;
    QString nome;
};

// What the closing asks of the screen and the program. Empty members do nothing (questions
// answer "no choice").
struct TAcoesFechamento {
    std::function<void(const QString& aCampo)> Foca;  // focus the named control when it can
    std::function<std::optional<TClienteEscolhido>()> SelecionaCliente;
    std::function<std::optional<TPlanoConfirmado>(int aVenda, int aCliente, double aValor)> PlanoCrediario;
    // TfrmChamaFiscal: nullopt when closed without a choice, true for "NFCE".
    std::function<std::optional<bool>()> EscolhaFiscal;
    std::function<bool()> IsExisteConexaoInternet;
    // One print (queue mode: aFila). A failure raised here is shown with the print's title.
    std::function<void(TImpressaoFechamento aImpressao, bool aFila, const TEstadoFechamento& aEstado)> Imprime;
    // Named points of the sequence ("transacao", "encerravenda", "fiscal", "estoque",
    // "finalizacao", "commit", "impressao"), for tests that stop the station there.
    std::function<void(const char* aMarco)> Marco;
};

// The steps every checkout's closing shares (counter, PDV, tables and tabs), so each closing
// calls the same code for the same rule.
class TEtapasFechamento {
public:
    // Locks the sale row to the end of the caller's transaction (NOWAIT: another station
    // holding it is closing the same sale) and checks it is still open. With aItens, the sale's
    // active lines must be the ones the checkout charged, and with aEncargos its stored
    // surcharge less discount the ones it read with them: a line another station added or
    // changed since the checkout read the sale refuses the closing with the text to reload it,
    // so no finished sale keeps a line outside its total. A refusal has shown its warning and
    // answers false.
    static bool BloqueiaVenda(int aVenda, const QList<TItemFechamento>* aItens = nullptr,
                              std::optional<double> aEncargos = std::nullopt);
    // The sale's active lines (sit_001 not 0..3), in line order; with the pointers, in the same
    // statement, their total and the sale's stored surcharge less its discount.
    static QList<TItemFechamento> ItensAtivos(int aVenda, double* aTotalItens = nullptr, double* aEncargos = nullptr);
    // The stock exits of the lines, by the session user.
    static QList<Sistema::Beans::TMovimentacaoItem> MovimentosEstoque(const QList<TItemFechamento>& aItens, int aVenda);
    // The cash entry of one payment at closing line aLinha (from 1), with its card fields.
    static Sistema::Beans::TCaixaItem CaixaItem(const Sistema::Beans::TVenda& aVenda,
                                                const Sistema::Beans::TPagamento& aPagamento, int aLinha);
    // The plan's instalments as receivables of the sale.
    static void GravaContasAReceber(const Sistema::Beans::TVenda& aVenda, const TPlanoConfirmado& aPlano);
    // The customer's debit of the on-credit amount.
    static TMovimentoContaCliente DebitoCliente(const Sistema::Beans::TVenda& aVenda);
    // Store-credit check of the customer for the amount; false after the refusal.
    static bool VerificaCredito(int aCliente, const QString& aNome, double aTotal);
    // Takes the store credit used from the customer.
    static void BaixaCredito(int aCliente, double aTotal, int aVenda);
    // A sale opened on an earlier day takes today's order number, in a short transaction of
    // its own; answers it, 0 when nothing changed.
    static int NumeroDiaAnterior(int aVenda, const QDateTime& aAbertura);
    // "TIPO_ENVIO" after the offline switch and the way back online.
    static int TipoEnvioNFCe(const TAcoesFechamento& aAcoes);
    // Issues the document inside the caller's transaction: online, or offline by the setting.
    // With aCarregaExistente, a sale whose document is stored is loaded, not sent again. The
    // error text, empty on success (EAbort passes); the progress window is closed on error.
    static QString EmiteNFCe(iEmissorNFCe* aEmissor, int aVenda, const TAcoesFechamento& aAcoes,
                             bool aCarregaExistente);
    // The NFC-e receipt: consumer copy, and the establishment copy offline. aPadraoTipoEnvio is
    // the default of "NFCE"/"TIPO_ENVIO" as the caller reads it.
    static void ImprimeNFCe(iEmissorNFCe* aEmissor, const TEstadoFechamento& aEstado, int aPadraoTipoEnvio = 0);
    // The company prints the establishment copy of an offline NFC-e (via_estabelecimento_nfce 1).
    static bool IsImprimeViaEstabelecimento();
    // One print after the commit: a failure is shown under aTitulo (the print's own title when
    // empty) and never undoes the sale.
    static void Imprime(const TAcoesFechamento& aAcoes, TImpressaoFechamento aImpressao, bool aFila,
                        const TEstadoFechamento& aEstado, const QString& aTitulo = QString());
};

class TFechamentoVenda {
public:
    // Loads the checkout state of the sale for the session's shift aIdCaixa. False when the
    // sale has no active line or the shift row is missing.
    static bool Carrega(TEstadoFechamento& aEstado, int aIdVenda, int aIdCaixa);
    // The active methods of the company: lists 2 and 3 without refund methods, list 1 those
    // whose refund flag equals the return mode.
    static void CarregaFormas(TEstadoFechamento& aEstado);

    // CalculaValorPago: discount or surcharge, amount due, paid, remainder and change.
    static void CalculaValorPago(TEstadoFechamento& aEstado, bool aReimpressao);
    // The amounts of the checkout's state (the three payment lines, or the receipt's rows on a
    // reprint); aDinheiro tells a cash method, for the change line.
    static TValoresFechamento Valores(const TEstadoFechamento& aEstado, bool aReimpressao,
                                      const std::function<bool(int aForma)>& aDinheiro = {});
    static bool doAtingiuValorTotal(const TEstadoFechamento& aEstado);
    // A receipt payment row; false (with "Valor inválido!") for an amount of 0 or less.
    static bool insereParcela(TEstadoFechamento& aEstado, int id_formapgto, const QString& desc_formapgto, double valor,
                              const QString& nro_autorizacao, bool flag_dinheiro, bool flag_antecipado, bool flag_fiado);
    // The method of the line is cash ("select sfi_codigo=1 ..."); false when the query fails.
    static bool doPagoEmDinheiro(int aIdForma);

    // The settings the checkout reads.
    static bool IsPossuiIntegracaoTEF();  // "TEF"/"HABILITA_INTEGRACAO_TEF"
    static bool IsEmiteNFCe();            // "GERAL"/"TIPO_CUPOM" = 1
    static bool IsEmiteSAT();             // "GERAL"/"TIPO_CUPOM" = 0
    static bool IsSoEmiteFiscal();        // "EMPRESA"/"IMPRIME_CUPOM_FISCAL" with NFC-e or SAT

    // The closing (btConfirmaClick without the button): true when the sale was closed. A
    // refusal has shown its message and answers false; a database error is raised after the
    // rollback.
    static bool Confirma(TEstadoFechamento& aEstado, const TAcoesFechamento& aAcoes);

    // The titles of the queue prints' error boxes.
    static QString TituloErroImpressao(TImpressaoFechamento aImpressao);
};

}  // namespace zunfo::vendas
