-- Two delivery orders of the demo establishment so the delivery board shows cards: a delivery
-- of an own order with a pizza split in halves and a soft drink, paid in cash (the courier takes
-- change), and an iFood pick-up. The demo's courier (PAULO MOTOBOY) dispatches them.

INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, cli_001, ven_029, ven_004, dat_001_1, ven_008, ven_009,
                   b_taxa_entrega, integracao, status_integracao, referencia, referencia_curta, contador_pedido, ven_027)
VALUES (9101, 1, 8, 'D', 4, 911, localtimestamp - interval '22 minutes', localtimestamp - interval '22 minutes', 6.50, 0,
        true, NULL, NULL, NULL, NULL, NULL, 'TOCAR O INTERFONE 12'),
       (9102, 1, 8, 'D', 5, 912, localtimestamp - interval '8 minutes', localtimestamp - interval '8 minutes', 0, 0,
        false, 'IFOOD', 'INTEGRADO ACEITO', 'd9f1c3a2-demo', '7302', 3, NULL)
ON CONFLICT (ven_001, emp_001) DO NOTHING;

INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, ite_008, ite_009,
                       tamanho, b_venda_tamanho, item_fracionado, ite_006, valor_custo)
VALUES (1, 9101, 1, 110, 0.5, 53, 26.50, 4, 'S', to_char(localtimestamp - interval '21 minutes', 'HH24:MI:SS'), 'G', true, 1, NULL, 0),
       (1, 9101, 2, 111, 0.5, 57, 28.50, 4, 'S', to_char(localtimestamp - interval '21 minutes', 'HH24:MI:SS'), 'G', true, 1, 'SEM AZEITONA', 0),
       (1, 9101, 3, 104, 2, 6, 12, 4, 'S', to_char(localtimestamp - interval '20 minutes', 'HH24:MI:SS'), NULL, false, NULL, NULL, 0),
       (1, 9102, 1, 112, 1, 65, 65, 4, 'S', to_char(localtimestamp - interval '7 minutes', 'HH24:MI:SS'), 'G', true, NULL, NULL, 0)
ON CONFLICT (emp_001, ven_001, ite_001) DO NOTHING;

SELECT fn_calcula_total_venda(9101, 1), fn_calcula_total_venda(9102, 1);

INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor)
SELECT v.id, 1, (SELECT MIN(for_001) FROM formapgto WHERE emp_001 = 1), v.valor
  FROM (VALUES (9101, 100.00), (9102, 65.00)) AS v(id, valor)
 WHERE NOT EXISTS (SELECT 1 FROM venda_pag_antecipado WHERE id_venda = v.id);
