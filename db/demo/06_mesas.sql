-- Demo dining room: twenty tables in two praças (1-10 hall, 11-20 terrace), table 3 reserved,
-- table 2 open with a few lines and an advance payment, and tab 101 open with a name; each line
-- was added a few minutes after its sale opened, whenever the demo is loaded.
INSERT INTO mesa (mes_001, emp_001, mes_002, mes_003, sit_001, praca, dat_001_1)
SELECT g, 1, 'MESA ' || lpad(g::text, 2, '0'), g, 4, CASE WHEN g <= 10 THEN 1 ELSE 2 END, localtimestamp
  FROM generate_series(1, 20) g
ON CONFLICT (mes_001, emp_001) DO NOTHING;

UPDATE mesa SET sit_001 = 19, nome_reserva = 'FAMÍLIA SOUZA', telefone_reserva = '(11) 98888-7777',
                data_reserva = current_date, hora_reserva = '20:30'
 WHERE mes_001 = 3 AND emp_001 = 1 AND nome_reserva IS NULL;

INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_025, ven_026, ven_027, ven_029, ven_004, dat_001_1,
                   nro_pessoas, ven_009)
VALUES (9001, 1, 8, 'M', 2, NULL, NULL, 901, localtimestamp, localtimestamp - interval '35 minutes', 3, 0),
       (9002, 1, 8, 'C', NULL, 101, 'CARLOS', 902, localtimestamp, localtimestamp - interval '12 minutes', 1, 0)
ON CONFLICT (ven_001, emp_001) DO NOTHING;

INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, ite_008, ite_009,
                       tamanho, b_venda_tamanho, valor_custo)
VALUES (1, 9001, 1, 101, 1, 55, 55, 4, 'S', to_char(localtimestamp - interval '33 minutes', 'HH24:MI:SS'), 'G', true, 0),
       (1, 9001, 2, 104, 2, 6, 12, 4, 'S', to_char(localtimestamp - interval '32 minutes', 'HH24:MI:SS'), NULL, false, 0),
       (1, 9001, 3, 105, 1, 3.5, 3.5, 4, 'N', to_char(localtimestamp - interval '18 minutes', 'HH24:MI:SS'), NULL, false, 0),
       (1, 9002, 1, 104, 1, 6, 6, 4, 'S', to_char(localtimestamp - interval '10 minutes', 'HH24:MI:SS'), NULL, false, 0),
       (1, 9002, 2, 102, 1, 42, 42, 4, 'N', to_char(localtimestamp - interval '7 minutes', 'HH24:MI:SS'), 'M', true, 0)
ON CONFLICT (emp_001, ven_001, ite_001) DO NOTHING;

SELECT fn_calcula_total_venda(9001, 1), fn_calcula_total_venda(9002, 1);

INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor)
SELECT 9001, 1, (SELECT MIN(for_001) FROM formapgto WHERE emp_001 = 1), 20
 WHERE NOT EXISTS (SELECT 1 FROM venda_pag_antecipado WHERE id_venda = 9001);
