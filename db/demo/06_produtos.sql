-- Demo catalogue, after the counter's (05_balcao.sql): the pizza and drink categories get their
-- icons, two more categories and units, the pizzas their cost, markup and delivery prices per
-- size, and a dozen more products (pizzas by size, drinks, dishes, desserts, a dish sold by
-- weight), some twenty in all for the boards.
INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003, sit_001, usu_001_1, dat_001_1)
VALUES (3, 1, 'LITRO', 'LT', 4, 1, localtimestamp),
       (4, 1, 'PORCAO', 'PC', 4, 1, localtimestamp)
ON CONFLICT (uni_001, emp_001) DO NOTHING;

UPDATE categoria SET b_exibir_icone = true, arquivo_img = 'pizza.png', favorito = 1, exibe_totem = 1
WHERE emp_001 = 1 AND cat_001 = 10;
UPDATE categoria SET b_exibir_icone = true, arquivo_img = 'bebida.png', exibe_totem = 1
WHERE emp_001 = 1 AND cat_001 = 11;
INSERT INTO categoria (cat_001, emp_001, cat_002, cat_003, sit_001, exibe_comanda, exibe_touch, cor, minimo_opcionais,
                       maximo_opcionais, usu_001_1, dat_001_1)
VALUES (14, 1, 'PRATOS', 1, 4, 1, 1, 'clMoneyGreen', -1, -1, 1, localtimestamp),
       (15, 1, 'SOBREMESAS', 1, 4, 1, 1, 'clCream', 0, 2, 1, localtimestamp)
ON CONFLICT (cat_001, emp_001) DO NOTHING;

-- The counter's pizzas: cost, markup and the delivery price of every size.
UPDATE materiais SET mat_012 = 22, mat_018 = 150, und_estoque = uni_001, conversao = 1, valor_tam_extra = mat_008 + 20,
                     valor_tam_p_delivery = valor_tam_p + 3, valor_tam_m_delivery = valor_tam_m + 3,
                     valor_tam_g_delivery = valor_tam_g + 3, valor_tam_gg_delivery = valor_tam_gg + 3,
                     valor_tam_extra_delivery = mat_008 + 23
WHERE emp_001 = 1 AND mat_001 IN (101, 102, 103);
UPDATE materiais SET und_estoque = uni_001, conversao = 1 WHERE emp_001 = 1 AND mat_001 BETWEEN 104 AND 109 AND und_estoque IS NULL;

INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, uni_001, und_estoque, conversao, sit_001, mtp_001,
                       b_venda_tamanho, fracionado, tamanho_padrao, mat_012, mat_018, mat_008,
                       valor_tam_p, valor_tam_m, valor_tam_g, valor_tam_gg, valor_tam_extra,
                       valor_tam_p_delivery, valor_tam_m_delivery, valor_tam_g_delivery, valor_tam_gg_delivery,
                       valor_tam_extra_delivery, ncm, orm_codigo, cfop_consumidor, cso_codigo, usu_001_1, dat_001_1)
VALUES (110, 1, 'PIZZA MARGUERITA', '4', 10, 1, 1, 1, 4, 0, true, true, 'G', 21, 150, 53, 34, 44, 53, 64, 74, 37, 47, 56, 67, 77, '21069090', 0, '5102', 102, 1, localtimestamp),
       (111, 1, 'PIZZA FRANGO COM CATUPIRY', '5', 10, 1, 1, 1, 4, 0, true, true, 'G', 23, 150, 57, 37, 47, 57, 68, 78, 40, 50, 60, 71, 81, '21069090', 0, '5102', 102, 1, localtimestamp),
       (112, 1, 'PIZZA QUATRO QUEIJOS', '6', 10, 1, 1, 1, 4, 0, true, true, 'G', 25, 150, 62, 40, 51, 62, 74, 84, 43, 54, 65, 77, 87, '21069090', 0, '5102', 102, 1, localtimestamp),
       (113, 1, 'PIZZA CHOCOLATE', '7', 10, 1, 1, 1, 4, 0, true, true, 'G', 20, 150, 50, 32, 41, 50, 60, 70, 35, 44, 53, 63, 73, '21069090', 0, '5102', 102, 1, localtimestamp)
ON CONFLICT (mat_001, emp_001) DO NOTHING;

INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, gtin, cat_001, uni_001, und_estoque, conversao, sit_001,
                       mtp_001, b_peso_balanca, b_exporta_peso_balanca, tamanho_padrao, mat_012, mat_018, mat_008,
                       valor_tam_m, valor_tam_m_delivery, mat_016, mat_014, ncm, orm_codigo, cfop_consumidor,
                       cso_codigo, usu_001_1, dat_001_1)
VALUES (114, 1, 'REFRIGERANTE 2L', '13', '7894900027013', 11, 1, 1, 1, 4, 1, false, false, 'M', 7.5, 86.67, 14, 14, 15, 20, 6, '22021000', 0, '5405', 500, 1, localtimestamp),
       (115, 1, 'CERVEJA LONG NECK', '14', '7891149103102', 11, 1, 1, 1, 4, 1, false, false, 'M', 4.2, 114.29, 9, 9, 10, 72, 24, '22030000', 0, '5405', 500, 1, localtimestamp),
       (116, 1, 'X-SALADA', '22', NULL, 12, 1, 1, 1, 4, 0, false, false, 'M', 10, 140, 24, 24, 26, 0, 0, '16025000', 0, '5102', 102, 1, localtimestamp),
       (117, 1, 'PRATO FEITO', '30', NULL, 14, 1, 1, 1, 4, 0, false, false, 'M', 11, 127.27, 25, 25, 27, 0, 0, '21069090', 0, '5102', 102, 1, localtimestamp),
       (118, 1, 'COMIDA A QUILO', '31', NULL, 14, 2, 2, 1, 4, 0, true, true, 'M', 28, 146.43, 69.9, 69.9, 69.9, 0, 0, '21069090', 0, '5102', 102, 1, localtimestamp),
       (119, 1, 'PUDIM', '40', NULL, 15, 1, 1, 1, 4, 0, false, false, 'M', 3.5, 185.71, 10, 10, 11, 0, 0, '19019090', 0, '5102', 102, 1, localtimestamp),
       (120, 1, 'SORVETE 2 BOLAS', '41', NULL, 15, 1, 1, 1, 4, 0, false, false, 'M', 4, 200, 12, 12, 13, 0, 0, '21050010', 0, '5102', 102, 1, localtimestamp),
       (121, 1, 'ACAI 500ML', '42', NULL, 15, 1, 1, 1, 4, 0, false, false, 'M', 7, 157.14, 18, 18, 20, 0, 0, '20089900', 0, '5102', 102, 1, localtimestamp)
ON CONFLICT (mat_001, emp_001) DO NOTHING;
