-- On-credit customers and payment conditions of the demo establishment.
INSERT INTO clientes (cli_001, emp_001, cli_002, cli_004, sit_001, limite_credito, saldo_atual, credito)
VALUES (1, 1, 'MARIA APARECIDA SOUZA', '52998224725', 4, 500, -120, 15),
       (2, 1, 'JOÃO CARLOS PEREIRA', '11144477735', 4, 0, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO condicaopagamento (id_condicaopagamento, id_empresa, descricao, id_situacao, numero_parcelas,
                               periodicidade, periodicidade_inicio, possui_entrada)
VALUES (1, 1, '3X SEM ENTRADA', 4, 3, 30, 0, false),
       (2, 1, 'ENTRADA + 2X', 4, 3, 30, 0, true),
       (3, 1, 'TODO DIA 10 (2X)', 4, 2, 30, 10, false)
ON CONFLICT DO NOTHING;

INSERT INTO condicaopagamentoparcela (id_condicaopagamento, id_empresa, nro_parcela, dias_prazo)
VALUES (1, 1, 1, 30), (1, 1, 2, 60), (1, 1, 3, 90),
       (2, 1, 1, 0), (2, 1, 2, 30), (2, 1, 3, 60),
       (3, 1, 1, 30), (3, 1, 2, 60)
ON CONFLICT DO NOTHING;
