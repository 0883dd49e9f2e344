#pragma once
// The checkout's receipts from report templates: the sale receipt (RepFechaConta), the
// counter receipt (RepViaBalcao), the revision slip (repRevisaoBalcao) and the order-number
// panel slip (repPainelSenha), on the Windows printer of their "IMPRESSAO" code, and the
// reprint of a closed sale. They read the sale and write nothing; errors reach the caller.
#include "sales/uFechamentoVenda.h"

#include <memory>

namespace zunfo::Relatorio {
class TRelatorio;
struct TTabela;
}

namespace zunfo::vendas {

class TRecibosFechamento {
public:
    // The prepared templates (for the prints below and for tests).
    static std::unique_ptr<Relatorio::TRelatorio> PreparaCupom(const TEstadoFechamento& e);
    static std::unique_ptr<Relatorio::TRelatorio> PreparaViaBalcao(const TEstadoFechamento& e);
    static std::unique_ptr<Relatorio::TRelatorio> PreparaViaRevisao(const TEstadoFechamento& e);
    static std::unique_ptr<Relatorio::TRelatorio> PreparaPainelSenha(const TEstadoFechamento& e);

    // Each prints once; the sale receipt and the counter receipt a second time when the sale
    // has receivables and "GERAL"/"IMPRIME_DUAS_VIAS_CREDIARIO" is on.
    static void ImprimeCupom(const TEstadoFechamento& e, bool relatorio2 = false);
    static void ImprimeViaBalcao(const TEstadoFechamento& e);
    static void ImprimeViaRevisao(const TEstadoFechamento& e);
    static void ImprimePainelSenha(const TEstadoFechamento& e);

    // A closed sale: the payment rows from its closing lines (amount plus its change), the
    // amounts in reprint mode, the closing time in 'America/Sao_Paulo', then the counter
    // receipt for channel "B", the sale receipt otherwise.
    static void PreparaReimpressao(TEstadoFechamento& e);
    static void ReimpressaoCupom(TEstadoFechamento& e, bool Completo = false);

    // The closing's prints in template mode.
    static void Imprime(TImpressaoFechamento aImpressao, const TEstadoFechamento& e);

    // The item lines (split or not) and the receivables of a sale, as the receipts print them; a
    // marketplace line of the default product shows the platform's description.
    static Relatorio::TTabela TabelaItens(int aVenda, bool aFracionados, bool aComposicao);
    static Relatorio::TTabela TabelaParcelas(int aVenda);
    // The company block of every receipt: "empresa", "endereco", "fone", "cnpj".
    static void VariaveisEmpresa(Relatorio::TRelatorio& r);

    // The quantity as the receipts print it ("1x", "1/2", "0,350", "2x").
    static QString TextoQuantidade(double aQtde, bool aFracionado, bool aBalanca);
    static QString TextoFracao(double aQtde);
};

}  // namespace zunfo::vendas
