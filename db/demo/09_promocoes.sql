-- Demo promotions and coupons: the lunch dish at 21,90 on weekdays from 11:00 to 14:30 at the
-- tables, tabs, counter and PDV; the large margherita cheaper on delivery on Friday nights;
-- a welcome coupon for the online ordering platform, valid on every evening.
INSERT INTO promocao (id, nome, status, data_hora, pdv, balcao, delivery, mesa, comanda, tavlio, id_empresa)
VALUES (1, 'ALMOÇO EXECUTIVO', 1, localtimestamp, 1, 1, 0, 1, 1, 0, 1),
       (2, 'SEXTA DA PIZZA', 1, localtimestamp, 0, 0, 1, 0, 0, 1, 1)
ON CONFLICT (id) DO NOTHING;
SELECT setval(pg_get_serial_sequence('promocao', 'id'), GREATEST((SELECT MAX(id) FROM promocao), 1));

INSERT INTO promocao_agenda (id_promocao, dia_semana, dia_semana_extenso, hora_inicio, hora_fim)
SELECT 1, d, (ARRAY['SEGUNDA', 'TERÇA', 'QUARTA', 'QUINTA', 'SEXTA'])[d - 1], '11:00', '14:30'
FROM generate_series(2, 6) AS d
WHERE NOT EXISTS (SELECT 1 FROM promocao_agenda WHERE id_promocao = 1);
INSERT INTO promocao_agenda (id_promocao, dia_semana, dia_semana_extenso, hora_inicio, hora_fim)
SELECT 2, 6, 'SEXTA', '18:00', '23:59'
WHERE NOT EXISTS (SELECT 1 FROM promocao_agenda WHERE id_promocao = 2);

INSERT INTO promocao_produto (id_promocao, id_produto, produto, valor, tamanho)
SELECT 1, 117, 'PRATO FEITO', 21.90, 'M'
WHERE NOT EXISTS (SELECT 1 FROM promocao_produto WHERE id_promocao = 1);
INSERT INTO promocao_produto (id_promocao, id_produto, produto, valor, tamanho)
SELECT 2, 110, 'PIZZA MARGUERITA (Grande)', 45.00, 'G'
WHERE NOT EXISTS (SELECT 1 FROM promocao_produto WHERE id_promocao = 2);

INSERT INTO cupom (id, nome, descricao, status, valor_minimo, qtde_dia, qtde_geral, validade_inicio, validade_fim,
                   valor_cupom, id_empresa)
VALUES (1, 'BEMVINDO10', 'Dez reais de desconto no primeiro pedido pelo aplicativo', 1, 50, 20, 200,
        date_trunc('day', localtimestamp), date_trunc('day', localtimestamp) + interval '90 days', 10, 1),
       (2, 'FRETEGRATIS', 'Cinco reais para a entrega às segundas', 0, 40, 0, 0,
        date_trunc('day', localtimestamp), date_trunc('day', localtimestamp) + interval '30 days', 5, 1)
ON CONFLICT (id) DO NOTHING;
SELECT setval(pg_get_serial_sequence('cupom', 'id'), GREATEST((SELECT MAX(id) FROM cupom), 1));
INSERT INTO cupom_agenda (id_cupom, dia_semana, dia_semana_extenso, hora_inicio, hora_fim)
SELECT 1, d, (ARRAY['DOMINGO', 'SEGUNDA', 'TERÇA', 'QUARTA', 'QUINTA', 'SEXTA', 'SÁBADO'])[d], '18:00', '23:59'
FROM generate_series(1, 7) AS d
WHERE NOT EXISTS (SELECT 1 FROM cupom_agenda WHERE id_cupom = 1);
