-- Demo users. "admin" (password 1234) has every right; the password is kept as its verifier.
INSERT INTO usuarios (usu_001, usu_002, usu_003, usu_004, sit_001, dat_001_1,
                      b_alteracao_estoque, b_alteracao_precou_venda, b_acesso_cpagar_creceber, b_acesso_configuracao,
                      b_excluir_contas_receber, b_permite_desconto, b_acesso_vendas, b_acesso_cadastros, b_acesso_estoque,
                      b_acesso_caixa_atual, b_acesso_relatorios, b_acesso_financeiro, b_acesso_graficos,
                      b_acesso_configuracao_sistema, b_acesso_suporte, b_acesso_venda_balcao, b_acesso_venda_comanda,
                      b_acesso_venda_delivery, b_acesso_venda_mesa, b_acesso_venda_pdv, b_acesso_venda_touch,
                      b_cancelamento_mesa, b_cancelamento_balcao, b_cancelamento_pdv, b_cancelamento_delivery,
                      b_acesso_caixa, b_acesso_mov_caixa, b_acesso_abertura_caixa, b_acesso_produtos, b_acesso_clientes,
                      b_acesso_usuarios, b_transferencia_mesa, b_reabrir_mesa_comanda, b_agrupar_mesa,
                      b_permite_excluir_pagamento, b_permite_reimpressao, b_transferencia_item, b_cancelamento_item,
                      b_reimpressao_item, b_converter_para_mesa, b_receber_conta, b_impressao_totalizador_caixa,
                      b_acesso_devolucao)
VALUES (1, 'ADMINISTRADOR', 'admin',
        'pbkdf2-sha256$600000$wxhQ7wJnCN9oKjTplIUKoA==$nn2uR8yeP0Hx3pX5PwMeUZKEtjgMwwRWD2OJJuSudnI=',
        4, localtimestamp,
        true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true,
        true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true,
        true, true, true, true, true, true, true, true, true, true, true)
ON CONFLICT (usu_001) DO NOTHING;
