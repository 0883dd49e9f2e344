-- Demo ingredients and technical sheets, after the catalogue (05_balcao.sql, 06_produtos.sql):
-- what a calabresa pizza and the stuffed crust consume, their costs from the sheets, and the
-- order steps a pizza asks (stuffed crust, notes for the kitchen).
INSERT INTO composicao (id_composicao, id_empresa, descricao, valor_custo, estoque, estoque_minimo, id_situacao, id_unidade)
VALUES (1, 1, 'MASSA DE PIZZA', 6.50, 20, 5, 4, 2),
       (2, 1, 'MOLHO DE TOMATE', 9.80, 8, 2, 4, 2),
       (3, 1, 'QUEIJO MUSSARELA', 38.90, 12, 4, 4, 2),
       (4, 1, 'CALABRESA FATIADA', 29.90, 6, 2, 4, 2),
       (5, 1, 'CAIXA DE PIZZA', 1.20, 150, 50, 4, 1),
       (6, 1, 'CATUPIRY', 32.00, 0, 2, 4, 2)
ON CONFLICT (id_composicao) DO NOTHING;

INSERT INTO materiais_composicao (id_material, id_empresa, quantidade, id_composicao, tipo)
SELECT v.* FROM (VALUES (101, 1, 0.300, 1, 'I'), (101, 1, 0.120, 2, 'I'), (101, 1, 0.250, 3, 'I'),
                        (101, 1, 0.150, 4, 'I'), (101, 1, 1.000, 5, 'I')) AS v(id_material, id_empresa, quantidade,
                                                                               id_composicao, tipo)
WHERE NOT EXISTS (SELECT 1 FROM materiais_composicao WHERE id_material = 101);
UPDATE materiais m SET mat_006 = s.custo,
       modo_preparo = COALESCE(m.modo_preparo, 'Abrir a massa, espalhar o molho, cobrir com a mussarela e a calabresa. '
                                               'Assar a 280 graus por 8 minutos.'),
       tempo_producao = CASE WHEN COALESCE(m.tempo_producao, 0) = 0 THEN 15 ELSE m.tempo_producao END
FROM (SELECT f.id_material, round(sum(f.quantidade * c.valor_custo), 2) AS custo FROM materiais_composicao f
      JOIN composicao c ON c.id_composicao = f.id_composicao WHERE f.tipo = 'I' AND f.id_material = 101
      GROUP BY f.id_material) s
WHERE m.mat_001 = s.id_material;

INSERT INTO opcionais_composicao (id_opcional, id_empresa, quantidade, id_composicao, tipo)
SELECT 4, 1, 0.150, 6, 'I' WHERE NOT EXISTS (SELECT 1 FROM opcionais_composicao WHERE id_opcional = 4);
UPDATE opcional SET valor_custo = 4.80 WHERE id_opcional = 4;

-- The pizza's steps: the stuffed crust (charged at the step's price) and notes for the kitchen.
INSERT INTO etapa (id, tipo, titulo, resposta_obrigatoria, resposta_minima, resposta_maxima, status, tipo_resposta,
                   exibe_delivery, exibe_salao)
VALUES (3, 'O', 'DESEJA BORDA RECHEADA ?', false, 0, 1, 1, 'CHECK', 1, 1),
       (4, 'A', 'OBSERVAÇÕES DA PIZZA', false, 0, 0, 1, 'CHECK', 1, 1)
ON CONFLICT (id) DO NOTHING;
INSERT INTO etapa_opcoes (id, id_etapa, tipo, tamanho, id_registro, titulo, minimo_qtde, maximo_qtde, valor_normal,
                          valor_etapa, status)
VALUES (7, 3, 'O', 'M', '4', 'BORDA CATUPIRY', 0, 1, 8, 8, 1),
       (8, 4, NULL, NULL, '0', 'SEM CEBOLA', 0, 0, 0, 0, 1),
       (9, 4, NULL, NULL, '0', 'BEM ASSADA', 0, 0, 0, 0, 1),
       (10, 4, NULL, NULL, '0', 'CORTAR EM 12 PEDAÇOS', 0, 0, 0, 0, 1)
ON CONFLICT (id) DO NOTHING;
INSERT INTO etapa_produtos (id, id_etapa, id_produto, ordem, status, id_empresa)
VALUES (3, 3, '1', 1, 1, 1), (4, 4, '1', 2, 1, 1)
ON CONFLICT (id) DO NOTHING;

-- Rows above and in the earlier files carry their keys; the next ones the database gives
-- must come after them.
SELECT setval(pg_get_serial_sequence('opcional', 'id_opcional'), (SELECT max(id_opcional) FROM opcional));
SELECT setval(pg_get_serial_sequence('etapa_opcoes', 'id'), (SELECT max(id) FROM etapa_opcoes));
SELECT setval(pg_get_serial_sequence('etapa_produtos', 'id'), (SELECT max(id) FROM etapa_produtos));
