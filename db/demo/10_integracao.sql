-- The iFood cancellation reasons of the demo: "5…" refuse a new order, "8…" cancel an
-- accepted one.
INSERT INTO integracao_motivo_cancelamento (codigo, descricao) VALUES
    ('501', 'PROBLEMAS DE SISTEMA'),
    ('502', 'PEDIDO EM DUPLICIDADE'),
    ('503', 'ITEM INDISPONÍVEL'),
    ('504', 'RESTAURANTE SEM MOTOBOY'),
    ('505', 'CARDÁPIO DESATUALIZADO'),
    ('506', 'PEDIDO FORA DA ÁREA DE ENTREGA'),
    ('508', 'FORA DO HORÁRIO DO DELIVERY'),
    ('509', 'DIFICULDADES INTERNAS DO RESTAURANTE'),
    ('801', 'PROBLEMAS DE SISTEMA'),
    ('803', 'ITEM INDISPONÍVEL'),
    ('804', 'RESTAURANTE SEM MOTOBOY'),
    ('805', 'CARDÁPIO DESATUALIZADO'),
    ('809', 'DIFICULDADES INTERNAS DO RESTAURANTE')
ON CONFLICT (codigo) DO NOTHING;

-- Marketplace orders waiting on the operator: one new order per platform (the incoming-orders
-- screen), an iFood customer asking to cancel an accepted order, an Anota AI order scheduled
-- for tomorrow waiting for acceptance, and an order a connector could not map.
INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, cli_001, ven_004, dat_001_1, ven_008, ven_009, b_taxa_entrega,
                   integracao, status_integracao, referencia, referencia_curta, contador_pedido, tipo_retirada,
                   terminal_abertura, ven_027)
VALUES (9201, 1, 10, 'D', 3, localtimestamp - interval '3 minutes', localtimestamp - interval '3 minutes', 7.00, 0, true,
        'IFOOD', 'PLACED', 'a1f0c9e2-demo-ifood', '8841', 2, 'DELIVERY', 'IFOOD', 'SEM CEBOLA, POR FAVOR'),
       (9202, 1, 10, 'D', 4, localtimestamp - interval '2 minutes', localtimestamp - interval '2 minutes', 5.00, 0, true,
        'TAVLIO', 'PLACED', 'TV-30517', '517', 1, 'DELIVERY', 'TAVLIO', NULL),
       (9203, 1, 10, 'D', 5, localtimestamp - interval '90 seconds', localtimestamp - interval '90 seconds', 0, 0, false,
        'DELIVERYMUCH', 'PLACED', 'dm-77120', '120', 4, 'TAKEOUT', 'DELIVERYMUCH', NULL),
       (9204, 1, 10, 'D', 6, localtimestamp - interval '1 minute', localtimestamp - interval '1 minute', 6.00, 0, true,
        'ANOTAAI', 'PLACED', 'aa-5521', '5521', 1, 'DELIVERY', 'ANOTAAI', NULL),
       (9205, 1, 10, 'D', 3, localtimestamp - interval '30 seconds', localtimestamp - interval '30 seconds', 4.00, 0, true,
        'WABIZ', 'PLACED', 'wb-903', '903', 3, 'DELIVERY', 'WABIZ', NULL),
       (9206, 1, 8, 'D', 4, localtimestamp - interval '25 minutes', localtimestamp - interval '25 minutes', 7.00, 0, true,
        'IFOOD', 'CANCELAMENTO SOLICITADO', 'b7e2d4f1-demo-ifood', '8790', 5, 'DELIVERY', 'IFOOD', NULL)
ON CONFLICT (ven_001, emp_001) DO NOTHING;

INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, ite_008, tamanho,
                       b_venda_tamanho, ite_006, valor_custo, descricao_integracao)
VALUES (1, 9201, 1, 110, 1, 53, 53, 4, 'N', 'G', true, 'BEM ASSADA', 0, 'PIZZA MARGUERITA GRANDE'),
       (1, 9201, 2, 114, 2, 6, 12, 4, 'N', NULL, false, NULL, 0, 'REFRIGERANTE LATA'),
       (1, 9202, 1, 112, 1, 65, 65, 4, 'N', 'G', true, NULL, 0, 'PIZZA QUATRO QUEIJOS'),
       (1, 9203, 1, 117, 2, 24.9, 49.8, 4, 'N', NULL, false, NULL, 0, 'PRATO FEITO'),
       (1, 9204, 1, 121, 1, 18, 18, 4, 'N', NULL, false, 'COM GRANOLA', 0, 'ACAI 500ML'),
       (1, 9205, 1, 116, 2, 22, 44, 4, 'N', NULL, false, NULL, 0, 'X-SALADA'),
       (1, 9206, 1, 111, 1, 57, 57, 4, 'S', 'G', true, NULL, 0, 'PIZZA FRANGO COM CATUPIRY')
ON CONFLICT (emp_001, ven_001, ite_001) DO NOTHING;

SELECT fn_calcula_total_venda(v, 1) FROM generate_series(9201, 9206) AS v;

INSERT INTO agendamento (referencia, referencia_curta, integracao, data_hora_pedido, data_hora_preparo,
                         data_hora_entrega_inicio, data_hora_entrega_fim, logistica, tipo_retirada, status_integracao,
                         contador_pedido, id_cliente, acrescimo, total_pedido, observacao, id_empresa)
SELECT 'aa-agenda-7001', '7001', 'ANOTAAI', localtimestamp - interval '10 minutes',
       date_trunc('day', localtimestamp) + interval '1 day 18 hours 30 minutes',
       date_trunc('day', localtimestamp) + interval '1 day 19 hours',
       date_trunc('day', localtimestamp) + interval '1 day 19 hours 30 minutes', 'MERCHANT', 'DELIVERY', 'PLACED', 2, 5, 6,
       112, 'ANIVERSÁRIO: ENTREGAR ÀS 19H', 1
WHERE NOT EXISTS (SELECT 1 FROM agendamento WHERE integracao = 'ANOTAAI' AND referencia = 'aa-agenda-7001');

INSERT INTO agendamento_item (id_agendamento, item, descricao_integracao, id_produto, qtde, valor_unitario, valor_total,
                              tamanho, vende_fracionado)
SELECT a.id, 1, 'PIZZA QUATRO QUEIJOS GRANDE', 112, 1, 65, 65, 'G', true
  FROM agendamento a
 WHERE a.referencia = 'aa-agenda-7001'
   AND NOT EXISTS (SELECT 1 FROM agendamento_item i WHERE i.id_agendamento = a.id);
INSERT INTO agendamento_item (id_agendamento, item, descricao_integracao, id_produto, qtde, valor_unitario, valor_total)
SELECT a.id, 2, 'PUDIM', 119, 3, 13.67, 41
  FROM agendamento a
 WHERE a.referencia = 'aa-agenda-7001'
   AND NOT EXISTS (SELECT 1 FROM agendamento_item i WHERE i.id_agendamento = a.id AND i.item = 2);

INSERT INTO integracao_erro (status, cliente, referencia, integracao, json_integracao, referencia_pedido)
SELECT 'ERRO', 'JULIANA PRADO', '8855', 'IFOOD',
       'Produto "PIZZA PORTUGUESA" (código externo PZ-PORT) não encontrado no cadastro.', 'c3d9e1a7-demo-ifood'
WHERE NOT EXISTS (SELECT 1 FROM integracao_erro WHERE integracao = 'IFOOD' AND referencia_pedido = 'c3d9e1a7-demo-ifood');
