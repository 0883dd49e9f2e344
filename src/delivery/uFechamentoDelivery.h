#pragma once
// The payment screen of a delivery order without widgets: the order record, the payment lines
// with the six method buttons and their menus (the table checkout's method list and buttons),
// discount, fee and CPF/CNPJ, and its Confirm in both modes:
// - entry mode stores the payments as the order's payment intent, its totals and the kitchen
//   marks in one transaction (a failure keeps the intent that was there), then prints;
// - closing mode settles the order in one transaction that first locks the order row: the
//   closing header and lines and the receivables, then the NFC-e (a document already stored
//   for the order is loaded, never sent again), then stock, cash entries and the customer's
//   debit, paid marks, store credit, the receipt number and the finished row. A refused NFC-e
//   rolls everything back, so the next Confirm settles once. Prints run after the commit.
#include "sales/uReceberVenda.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace zunfo::delivery {

// The order record (cdsVenda) and the screen's state.
struct TEstadoDelivery : vendas::TEstadoMesa {
    bool carregado = false;  // the order query found its row
    double valor_taxa_adicional = 0;
    int id_caixa = 0;
    QString observacoes;
    QString telefone1, telefone2, celular1;
    QString rua_numero, endereco, endereco_numero, endereco_complemento, endereco_referencia, complemento_referencia,
        bairro, cidade;
    QString nome_entregador;
    bool b_taxa_entrega = false;
    QString referencia;
    QString origem;  // "ZUNFO" or "<integracao> #<reference>"
    int contador_pedido = 0;
    QString descricao_beneficio;
    int usuario_desconto = 0;

    // The modes the callers set.
    bool FIsVendaConcluida = false;
    bool FIsTelaFinalizacaoAberta = false;
    bool FIsTelaEmModoInsert = false;
    bool FIsTelaEmModoEdit = false;
    double FDescontoInical = 0;
    bool bImprimeCupomFechamento = false;
    // The screen is shown (the CPF/CNPJ refusal needs it, except inside the finalize screen,
    // which passes its own visibility).
    bool visivel = true;
    // The fee edit's value and the CPF edit's text.
    double edTaxa = 0;
    QString edCPF;
};

// The order entry screen's record when it is open (total_venda and acrescimo follow Confirm).
struct TRegistroEntrada {
    double total_venda = 0;
    double acrescimo = 0;
};

// The prints of the screen, as the program or tests install them.
enum class TImpressaoDelivery {
    idViaCaixa,        // the cashier copy (queue mode: DoImprimeVenda on "CAIXA")
    idViaCozinha,      // the kitchen copy (queue mode: DoImprimeVenda on "DELIVERY")
    idProducao,        // production orders per department
    idRelatorioVenda,  // the sale report after the settlement
};

struct TAcoesDelivery : vendas::TAcoesMesa {
    // The order entry's record when that screen is open, else null.
    std::function<TRegistroEntrada*()> Entrada;
    // One print (queue mode: aFila). Empty: the program's default.
    std::function<void(TImpressaoDelivery aImpressao, bool aFila, const TEstadoDelivery& aEstado)> ImprimeDelivery;
    // The SAT library path (the CPF reminder); empty default: the station's setting.
    std::function<QString()> CaminhoSAT;
};

class TFechamentoDelivery {
public:
    // Create: the order, its items, the methods and buttons, the stored payment intent and the
    // settings. False (and the record empty) when the order has no row: no customer, no active
    // item or no open shift aIdCaixa.
    static bool Carrega(TEstadoDelivery& aEstado, int aIdVenda, int aIdCaixa, bool aConcluir);
    // CalculaValorPago: total, paid, remaining and change, and the buttons.
    static void CalculaValorPago(TEstadoDelivery& aEstado);
    // The amounts of the screen's state: items, delivery and additional fees, discount, payments.
    static TValoresFechamento Valores(const TEstadoDelivery& aEstado);
    // insereParcela; false (after the warning) for an amount of 0 or less.
    static bool insereParcela(TEstadoDelivery& aEstado, int aForma, const QString& aDescricao, bool aFiado,
                              bool aAntecipado, bool aDinheiro, const QString& aAutorizacao, double aValor);
    // The keys and buttons A to F (only when enabled) and a menu item of the credit ("C"),
    // debit ("B") or other ("E") menu.
    static bool Botao(TEstadoDelivery& aEstado, QChar aTecla);
    static bool ItemMenu(TEstadoDelivery& aEstado, QChar aMenu, int aForma, const QString& aCaption);
    // Asks and deletes line aIndice; false when it stays.
    static bool RemoveParcela(TEstadoDelivery& aEstado, int aIndice);
    // Leaving the percentage, the discount value and the fee edits.
    static void DescontoPercentual(TEstadoDelivery& aEstado);
    static void DescontoValor(TEstadoDelivery& aEstado);
    static void TaxaEntrega(TEstadoDelivery& aEstado, double aValor);
    // The CPF/CNPJ check; false after the refusal (shown only when the screen is visible).
    static bool ValidaDocumento(TEstadoDelivery& aEstado, const vendas::TAcoesFechamento& aAcoes);

    // Confirm in the mode of the state; true when the screen closes with Tag 1.
    static bool Confirma(TEstadoDelivery& aEstado, const TAcoesDelivery& aAcoes);

    // The queue-mode and template prints of one order through the installed hook.
    static void Imprime(const TAcoesDelivery& aAcoes, TImpressaoDelivery aImpressao, const TEstadoDelivery& aEstado);
};

}  // namespace zunfo::delivery
