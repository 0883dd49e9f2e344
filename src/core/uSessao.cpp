/*
 * Holds the login record of the process and the table that pairs usuarios column names with its
 * boolean rights. DadosSessao() gives the record and PermissoesSessao() the pairs, so a loader can
 * walk the table and set each right without naming it. Neither function takes a lock or touches
 * the database.
 */
#include "core/uSessao.h"

namespace zunfo {

Projeto& DadosSessao() {
    // Built on the first call and handed out by reference; a caller that copies it would change
    // only its own copy.
    static Projeto dados;
    return dados;
}

const std::array<TPermissaoSessao, 34>& PermissoesSessao() {
    // The pointers name members, not an object: with a record r, an entry is applied as r.*Flag.
    // Column and field names differ in places (b_acesso_vendas fills bAcessoAbaVendas), so neither
    // can be derived from the other. A new right needs both 34s raised, here and in the header; a
    // size left too large ends in entries with null pointers.
    static const std::array<TPermissaoSessao, 34> tabela{{
        {"b_acesso_venda_balcao", &Projeto::bAcessoVendaBalcao},
        {"b_acesso_venda_mesa", &Projeto::bAcessoVendaMesa},
        {"b_acesso_venda_pdv", &Projeto::bAcessoVendaPDV},
        {"b_acesso_venda_comanda", &Projeto::bAcessoVendaComanda},
        {"b_acesso_venda_delivery", &Projeto::bAcessoVendaDelivery},
        {"b_acesso_venda_touch", &Projeto::bAcessoVendaTouch},
        {"b_acesso_caixa", &Projeto::bAcessoCaixa},
        {"b_acesso_configuracao", &Projeto::bAcessoConfiguracao},
        {"b_reabrir_mesa_comanda", &Projeto::bReabrirMesaComanda},
        {"b_cancelamento_balcao", &Projeto::bCancelamentoBalcao},
        {"b_cancelamento_delivery", &Projeto::bCancelamentoDelivery},
        {"b_alteracao_estoque", &Projeto::bAlteracaoEstoque},
        {"b_cancelamento_mesa", &Projeto::bCancelamentoMesa},
        {"b_cancelamento_pdv", &Projeto::bCancelamentoPDV},
        {"b_transferencia_mesa", &Projeto::bTransferenciaMesa},
        {"b_agrupar_mesa", &Projeto::bAgruparMesa},
        {"b_alteracao_precou_venda", &Projeto::bAlteracaoPrecoUVenda},
        {"b_acesso_usuarios", &Projeto::bAcessoUsuarios},
        {"b_acesso_produtos", &Projeto::bAcessoProdutos},
        {"b_acesso_clientes", &Projeto::bAcessoClientes},
        {"b_acesso_cpagar_creceber", &Projeto::bAcessoCPagarCReceber},
        {"b_acesso_mov_caixa", &Projeto::bAcessoMovCaixa},
        {"b_acesso_abertura_caixa", &Projeto::bAcessoAberturaCaixa},
        {"b_excluir_contas_receber", &Projeto::bExcluirContasReceber},
        {"b_permite_desconto", &Projeto::bPermiteDesconto},
        {"b_acesso_vendas", &Projeto::bAcessoAbaVendas},
        {"b_acesso_cadastros", &Projeto::bAcessoAbaCadastros},
        {"b_acesso_estoque", &Projeto::bAcessoAbaEstoque},
        {"b_acesso_caixa_atual", &Projeto::bAcessoAbaCaixaAtual},
        {"b_acesso_financeiro", &Projeto::bAcessoAbaFinanceiro},
        {"b_acesso_graficos", &Projeto::bAcessoAbaGraficos},
        {"b_acesso_relatorios", &Projeto::bAcessoAbaRelatorios},
        {"b_acesso_configuracao_sistema", &Projeto::bAcessoAbaConfiguracoes},
        {"b_acesso_suporte", &Projeto::bAcessoAbaSuporte},
    }};
    return tabela;
}

}  // namespace zunfo
