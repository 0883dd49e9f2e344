-- Neighbourhoods with their delivery fee and a few delivery customers of the demo establishment.
INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003, sit_001, usu_001_1, dat_001_1, exporta_integracao)
VALUES (1, 1, 'CENTRO', 5.00, 4, 1, localtimestamp, true),
       (2, 1, 'SE', 4.00, 4, 1, localtimestamp, true),
       (3, 1, 'BELA VISTA', 6.50, 4, 1, localtimestamp, true),
       (4, 1, 'JARDIM PAULISTA', 8.00, 4, 1, localtimestamp, true),
       (5, 1, 'VILA MARIANA', 7.00, 4, 1, localtimestamp, true)
ON CONFLICT DO NOTHING;

INSERT INTO clientes (cli_001, emp_001, cli_002, cli_003, cli_012, cep_002, cep_004, cli_008, cep_003, bai_001,
                      cidade_desc, uf, cid_001, cli_007, cli_016, sit_001, bloqueio_delivery, obs_bloqueio,
                      usu_001_1, dat_001_1)
VALUES (3, 1, 'CARLA MENDES', 'CARLA MENDES', '11987654321', '01001-000', 'PRACA DA SE', '25', 'SE', 2,
        'SÃO PAULO', 'SP', 3550308, 'AO LADO DA CATEDRAL', 2, 4, 0, NULL, 1, localtimestamp),
       (4, 1, 'RICARDO ALVES', 'RICARDO ALVES', '11976543210', '01310-100', 'AVENIDA PAULISTA', '1000', 'BELA VISTA', 3,
        'SÃO PAULO', 'SP', 3550308, 'PRÉDIO AZUL', 2, 4, 0, NULL, 1, localtimestamp),
       (5, 1, 'FERNANDA LIMA', 'FERNANDA LIMA', '11965432109', '04101-000', 'RUA DOMINGOS DE MORAIS', '320', 'VILA MARIANA', 5,
        'SÃO PAULO', 'SP', 3550308, NULL, 2, 4, 0, NULL, 1, localtimestamp),
       (6, 1, 'PEDRO ROCHA', 'PEDRO ROCHA', '11954321098', '01426-000', 'ALAMEDA LORENA', '88', 'JARDIM PAULISTA', 4,
        'SÃO PAULO', 'SP', 3550308, NULL, 2, 4, 2, 'ENDEREÇO NÃO ENCONTRADO NA ÚLTIMA ENTREGA', 1, localtimestamp)
ON CONFLICT DO NOTHING;
