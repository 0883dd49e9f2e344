-- Demo catalogue for the sale screens: units, categories with their colours (Windows colour
-- values, $BBGGRR as a decimal number), pizzas sold by size and in flavours, drinks with their
-- barcodes, a sandwich with order steps and add-ons, and cheese sold by weight with the code
-- its scale labels carry (70). Until the cash shift screens exist, an open shift for the demo
-- user at the station that loads this file (scripts/run passes its name as zunfo.terminal).
INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003, sit_001)
VALUES (1, 1, 'UNIDADE', 'UN', 4), (2, 1, 'QUILOGRAMA', 'KG', 4)
ON CONFLICT (uni_001, emp_001) DO NOTHING;

INSERT INTO categoria (cat_001, emp_001, cat_002, sit_001, cor, exibe_touch, exibe_comanda)
VALUES (10, 1, 'PIZZAS', 4, '33023', 1, 1),           -- orange
       (11, 1, 'BEBIDAS', 4, '16744448', 1, 1),       -- light blue
       (12, 1, 'LANCHES', 4, '4227327', 1, 1),        -- olive green
       (13, 1, 'FRIOS A GRANEL', 4, '12632256', 1, 1) -- silver
ON CONFLICT (cat_001, emp_001) DO NOTHING;

INSERT INTO desc_tamanho_material (id_empresa, tamanho_p, tamanho_m, tamanho_g, tamanho_gg, tamanho_extra)
VALUES (1, 'BROTO', 'MÉDIA', 'GRANDE', 'GIGANTE', 'EXTRA')
ON CONFLICT (id_empresa) DO UPDATE SET tamanho_p = EXCLUDED.tamanho_p;

INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_008, uni_001, cat_001, sit_001, gtin,
                       b_venda_tamanho, fracionado, tamanho_padrao, valor_tam_p, valor_tam_m, valor_tam_g,
                       valor_tam_gg, b_peso_balanca, b_exporta_peso_balanca, prazo_validade, mtp_001)
VALUES (101, 1, 'PIZZA CALABRESA', '1', 55, 1, 10, 4, NULL, true, true, 'G', 35, 45, 55, 65, false, false, 0, 0),
       (102, 1, 'PIZZA MUSSARELA', '2', 52, 1, 10, 4, NULL, true, true, 'G', 32, 42, 52, 62, false, false, 0, 0),
       (103, 1, 'PIZZA PORTUGUESA', '3', 58, 1, 10, 4, NULL, true, true, 'G', 38, 48, 58, 68, false, false, 0, 0),
       (104, 1, 'REFRIGERANTE LATA 350ML', '10', 6, 1, 11, 4, '7891000100103', false, false, NULL, 0, 0, 0, 0,
        false, false, 0, 0),
       (105, 1, 'AGUA MINERAL 500ML', '11', 3.5, 1, 11, 4, '7891000100110', false, false, NULL, 0, 0, 0, 0,
        false, false, 0, 0),
       (106, 1, 'SUCO DE LARANJA 300ML', '12', 7, 1, 11, 4, '7891000100127', false, false, NULL, 0, 0, 0, 0,
        false, false, 0, 0),
       (107, 1, 'X-BURGER', '20', 18.9, 1, 12, 4, NULL, false, false, NULL, 0, 0, 0, 0, false, false, 0, 0),
       (108, 1, 'BATATA FRITA PORCAO', '21', 22, 1, 12, 4, NULL, false, false, NULL, 0, 0, 0, 0, false, false, 0, 0),
       (109, 1, 'QUEIJO MUSSARELA KG', '70', 49.9, 2, 13, 4, NULL, false, false, NULL, 0, 0, 0, 0, true, true, 10, 0)
ON CONFLICT (mat_001, emp_001) DO NOTHING;

INSERT INTO opcional (id_opcional, descricao, valor, id_empresa, id_situacao)
VALUES (1, 'BACON', 4, 1, 4), (2, 'OVO', 2.5, 1, 4), (3, 'CHEDDAR', 3, 1, 4), (4, 'BORDA CATUPIRY', 8, 1, 4)
ON CONFLICT (id_opcional) DO NOTHING;
INSERT INTO opcional_categoria (id_opcional, id_categoria, id_empresa)
VALUES (1, 12, 1), (2, 12, 1), (3, 12, 1), (4, 10, 1)
ON CONFLICT DO NOTHING;

-- The sandwich asks how the meat is done (one answer) and offers add-ons.
INSERT INTO etapa (id, tipo, titulo, resposta_obrigatoria, resposta_minima, resposta_maxima, status, tipo_resposta,
                   exibe_delivery, exibe_salao)
VALUES (1, 'A', 'PONTO DA CARNE', true, 1, 1, 1, 'CHECK', 1, 1),
       (2, 'O', 'ADICIONAIS', false, 0, 3, 1, 'CHECK', 1, 1)
ON CONFLICT (id) DO NOTHING;
INSERT INTO etapa_opcoes (id, id_etapa, tipo, id_registro, titulo, titulo_cozinha, valor_normal, valor_etapa, status)
VALUES (1, 1, 'A', '0', 'MAL PASSADO', 'MAL PASSADO', 0, 0, 1),
       (2, 1, 'A', '0', 'AO PONTO', 'AO PONTO', 0, 0, 1),
       (3, 1, 'A', '0', 'BEM PASSADO', 'BEM PASSADO', 0, 0, 1),
       (4, 2, 'O', '1', 'BACON', 'BACON', 4, 4, 1),
       (5, 2, 'O', '2', 'OVO', 'OVO', 2.5, 2.5, 1),
       (6, 2, 'O', '3', 'CHEDDAR', 'CHEDDAR', 3, 3, 1)
ON CONFLICT (id) DO NOTHING;
INSERT INTO etapa_produtos (id, id_etapa, id_produto, ordem, status, id_empresa)
VALUES (1, 1, '20', 1, 1, 1), (2, 2, '20', 2, 1, 1)
ON CONFLICT (id) DO NOTHING;

INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, valor_inicial, id_usuario, id_situacao,
                   periodo_abertura, terminal)
SELECT 1, 1, current_date, localtime(0), 100, 1, 4, 1,
       COALESCE(NULLIF(current_setting('zunfo.terminal', true), ''), 'CAIXA01')
WHERE NOT EXISTS (SELECT 1 FROM caixa WHERE id_empresa = 1);
-- The float comes in as the shift's first entry, as an opening at the till writes it: the
-- closing's balance is the sum of the entries.
INSERT INTO caixaitem (id_caixa, id_empresa, item, tipo_movimento, valor, data, hora, id_formapgto, classificacao,
                       antecipado)
SELECT c.id_caixa, c.id_empresa, 1, 'E', c.valor_inicial, c.data_abertura, c.hora_abertura, 0, '', false
FROM caixa c
WHERE c.id_caixa = 1 AND c.id_empresa = 1
  AND NOT EXISTS (SELECT 1 FROM caixaitem i WHERE i.id_caixa = 1 AND i.id_empresa = 1);
