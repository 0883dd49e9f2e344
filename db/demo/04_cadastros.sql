-- Demo staff and payment methods: a waiter (password 1234), a courier with weekday rates, the
-- usual methods of a restaurant and the on-credit account they post to.
INSERT INTO usuarios (usu_001, usu_002, usu_003, usu_004, sit_001, dat_001_1, b_funcao_garcom,
                      b_acesso_vendas, b_acesso_venda_mesa, b_acesso_venda_comanda)
VALUES (2, 'CARLOS GARCOM', 'CARLOS',
        'pbkdf2-sha256$600000$wxhQ7wJnCN9oKjTplIUKoA==$nn2uR8yeP0Hx3pX5PwMeUZKEtjgMwwRWD2OJJuSudnI=',
        4, localtimestamp, true, true, true, true)
ON CONFLICT (usu_001) DO NOTHING;
INSERT INTO usuarios (usu_001, usu_002, usu_003, sit_001, dat_001_1, b_funcao_entregador,
                      diaria_segunda, diaria_terca, diaria_quarta, diaria_quinta, diaria_sexta, diaria_sabado, diaria_domingo,
                      valor_saida_segunda, valor_saida_terca, valor_saida_quarta, valor_saida_quinta, valor_saida_sexta,
                      valor_saida_sabado, valor_saida_domingo, taxa_casa_sexta, taxa_casa_sabado)
VALUES (3, 'PAULO MOTOBOY', 'PAULO', 4, localtimestamp, true,
        30, 30, 30, 30, 40, 50, 50, 3, 3, 3, 3, 3.5, 4, 4, 2, 2)
ON CONFLICT (usu_001) DO NOTHING;

INSERT INTO conta (id_conta, id_empresa, descricao, nivel, b_receber, id_situacao)
VALUES (900, 1, 'CLIENTES A RECEBER (FIADO)', NULL, true, 4)
ON CONFLICT (id_conta) DO NOTHING;

INSERT INTO formapgto (for_001, emp_001, for_002, sit_001, dat_001_1, bandeira_cartao, sfi_codigo, nfi_codigo,
                       b_fiado, b_devolucao, id_conta, taxa_cartao, tef, indice_tef, gera_fiscal, tef_smart)
VALUES (1, 1, 'DINHEIRO', 4, localtimestamp, 'O', 1, 1, false, false, NULL, 0, 0, -1, 0, 0),
       (2, 1, 'CARTAO DEBITO', 4, localtimestamp, 'O', 4, 4, false, false, NULL, 1.5, 0, -1, 0, 0),
       (3, 1, 'CARTAO CREDITO', 4, localtimestamp, 'O', 3, 3, false, false, NULL, 3.2, 0, -1, 0, 0),
       (4, 1, 'PIX', 4, localtimestamp, 'O', 10, 16, false, false, NULL, 0, 0, -1, 0, 0),
       (5, 1, 'FIADO', 4, localtimestamp, 'O', 5, 5, true, false, 900, 0, 0, -1, 0, 0),
       -- a return's credit, spent as store credit at the next checkout
       (6, 1, 'DEVOLUCAO', 4, localtimestamp, 'O', 5, 5, false, true, NULL, 0, 0, -1, 0, 0)
ON CONFLICT (for_001, emp_001) DO NOTHING;

-- The older waiter list (password 1234), a few lines of business and employee types.
INSERT INTO garcom (gar_001, gar_002, gar_003, gar_004, sit_001, usu_001_1, dat_001_1)
VALUES (1, 'CARLOS GARCOM', 'CARLOS',
        'pbkdf2-sha256$600000$wxhQ7wJnCN9oKjTplIUKoA==$nn2uR8yeP0Hx3pX5PwMeUZKEtjgMwwRWD2OJJuSudnI=', 4, 1, localtimestamp)
ON CONFLICT (gar_001) DO NOTHING;
INSERT INTO ramoatividade (ram_001, emp_001, ram_002, sit_001, usu_001_1, dat_001_1)
VALUES (1, 1, 'RESTAURANTE', 4, 1, localtimestamp), (2, 1, 'BAR E LANCHONETE', 4, 1, localtimestamp),
       (3, 1, 'EMPRESA (REFEIÇÕES CORPORATIVAS)', 4, 1, localtimestamp)
ON CONFLICT (ram_001, emp_001) DO NOTHING;
INSERT INTO funcionarios_tipos (fnt_001, emp_001, fnt_002, sit_001, usu_001_1, dat_001_1)
VALUES (1, 1, 'COZINHEIRO', 4, 1, localtimestamp), (2, 1, 'ATENDENTE', 4, 1, localtimestamp)
ON CONFLICT (fnt_001, emp_001) DO NOTHING;

-- A postal code of the demo city and two suppliers (their codes come from the table's identity).
INSERT INTO ceps (cep_002, cep_003, cep_004, cid_001)
SELECT '01001-000', 'SE', 'PRACA DA SE', 3550308 WHERE NOT EXISTS (SELECT 1 FROM ceps WHERE cep_002 = '01001-000');
INSERT INTO fornecedor (nome_fantasia, razao_social, id_usuario_cadastro, id_empresa, tipo_pessoa, cnpj,
                        endereco_cep, endereco_logradouro, endereco_numero, endereco_bairro, endereco_cidade,
                        endereco_uf, id_cidade, telefone1, nome_contato1)
SELECT 'HORTIFRUTI BOA COLHEITA', 'BOA COLHEITA COMERCIO DE HORTIFRUTI LTDA', 1, 1, 'J', '11222333000181',
       '01001-000', 'PRACA DA SE', '100', 'SE', 'SÃO PAULO', 'SP', 3550308, '(11) 3333-4444', 'MARCOS'
WHERE NOT EXISTS (SELECT 1 FROM fornecedor WHERE cnpj = '11222333000181');
INSERT INTO fornecedor (nome_fantasia, razao_social, id_usuario_cadastro, id_empresa, tipo_pessoa, cpf, telefone1)
SELECT 'JOSE DOS OVOS', 'JOSE DA SILVA', 1, 1, 'F', '52998224725', '(11) 98888-7777'
WHERE NOT EXISTS (SELECT 1 FROM fornecedor WHERE cpf = '52998224725');
