#pragma once
// The service-charge product (Tdm derives from this): the one product with taxa_servico = 1,
// which a checkout adds as a line of the sale when it records the waiter's percentage.
#include <QString>

namespace zunfo {

class TdmTaxaServico {
public:
    static constexpr const char* DescricaoProduto = "TAXA DE SERVIÇO";
    static constexpr const char* DescricaoCategoria = "SERVIÇO";

    // The company's PercentagemTaxaServico as a fraction (12.5 gives 0.125); 0 for 0 or less.
    static double ToTaxaServico();
    // The service fee a checkout and the bill charge, to the cent: the fraction of the sale's
    // base and of its lines left out of the receipt total (aItensComDesconto), less the share
    // of the fee-exempt products (aDescontoSemTaxa).
    static double ValorTaxa(double aFracao, double aBase, double aItensComDesconto, double aDescontoSemTaxa);
    // A service-charge product exists. "ERRO" and false on a database error.
    static bool IsExisteProdutoTaxaServico();
    // Creates the service-charge product (next product code and key, category "SERVIÇO",
    // created first when missing) in one transaction, unless another station has just
    // created one. Errors are shown as "ERRO".
    static void DoCadastraProdutoTaxaServico();
    // Its mat_001, 0 when there is none. "ERRO" and 0 on a database error.
    static int doCapturaIdItemTaxaServico();
    // Deletes the service-charge lines of the logged company's sale. Errors are raised.
    static void DoRemoveTaxaServico(int aVenda);
};

}  // namespace zunfo
