#pragma once
// The small counter receipts printed from report templates on the cashier's printer
// ("IMPRESSAO"/"CAIXA" of Config.ini resolved on this station): product vouchers, the card
// payment slip and the customer's credit balance. They run on the calling screen's thread.
#include <QString>
#include <functional>

namespace zunfo {

class TImpressaoBalcao {
public:
    TImpressaoBalcao() = delete;

    // Vouchers of the sale's products marked for them: one per whole unit, or one per line
    // when the counter ("B") or PDV ("P") groups them. A failure shows "ERRO AO IMPRIMIR".
    static void doImprimeValeProduto(int aVenda, const QString& aCanal);
    // The card payment slip; an empty operator prints the logged user. A failure shows
    // "ERRO AO IMPRIMIR TEF".
    static void doImprimeComprovanteTEF(const QString& aEmissao, const QString& aOperacao, const QString& aAutorizacao,
                                        const QString& aTipo, const QString& aValor, const QString& aBandeira,
                                        const QString& aUsuario);
    // The customer's store credit after a sale; nothing for an unknown customer. A failure
    // shows "ERRO AO IMPRIMIR".
    static void doImprimeSaldoCreditos(int aVenda, int aIdCliente, double aValorVenda);
    // A balance given by the caller; failures reach the caller.
    static void doImprimeSaldoSimples(const QString& aNomeCliente, double aValorSaldo);

    // The delivery closing form's report copies of one order: with the courier's block, the
    // delivery (cashier) copy, the kitchen copy. Installed by the delivery area's forms.
    static inline std::function<void(int venda, bool comEntregador, bool imprimirDelivery, bool imprimirCozinha)>
        ImprimirRelatorioDelivery;
    // The copies of a scheduled marketplace order that became due ("INTEGRACAO_DELIVERY"/
    // "IMPRIME_VIA_COZINHA" and "IMPRIME_VIA_CAIXA"); aEntrega: delivered, not picked up. Always 0.
    static int ImprimirDeliveryAgendando(int aIdVenda, bool aEntrega);

    // The cashier's printer as this station knows it (empty when the code has no row here).
    static QString ImpressoraCaixa();
};

}  // namespace zunfo
