-- Demo establishment, with its city, state and country.
INSERT INTO paises (pai_001, pai_002) VALUES (1058, 'BRASIL')
ON CONFLICT (pai_001) DO NOTHING;

INSERT INTO estados (est_001, est_002, est_003, pai_001) VALUES (35, 'SÃO PAULO', 'SP', 1058)
ON CONFLICT (est_001) DO NOTHING;

INSERT INTO cidades (cid_001, cid_002, cid_003, est_001) VALUES (3550308, 'SÃO PAULO', '3550308', 35)
ON CONFLICT (cid_001) DO NOTHING;

INSERT INTO empresas (emp_001, emp_002, emp_003, emp_004, emp_005, emp_007, emp_013, emp_014, sit_001,
                      cep_002, cep_003, cep_004, cid_001, codigo_ibge, crt_codigo, aliquota_sn,
                      numero_pedido_por_canal, percentual_desconto, modo_escpos, intervalo_monitoramento,
                      intervalo_impressoes, fila_unica, exibe_msg_erro_impressora, exibe_msg_ocupado_impressora,
                      taxa_servico, taxa_servico_regulamentada, taxadeliverypadrao, numero_comanda_inicio,
                      numero_comanda_fim, numero_nfce)
VALUES (1, 'PIZZARIA DEMONSTRACAO LTDA', 'PIZZARIA DEMO', '11222333000181', 'ISENTO', '1200', '(11) 3333-4444',
        'contato@pizzariademo.example', 4,
        '01310-100', 'BELA VISTA', 'AVENIDA PAULISTA', 3550308, '3550308', 1, 4.0000,
        0, 10, 0, 5,
        1000, 0, 1, 1,
        10.0000, 0, 5.0000, 1,
        500, 1)
ON CONFLICT (emp_001) DO NOTHING;
