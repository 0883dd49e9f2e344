-- Demo catalogue: categories (pizzas with their icon and colour on the touch grid), units and
-- some twenty products for the boards: pizzas by size, drinks, dishes, desserts and a product
-- weighed on the scale.
INSERT INTO categoria (cat_001, emp_001, cat_002, cat_003, sit_001, b_exibir_icone, arquivo_img, exibe_comanda,
                       exibe_touch, exibe_totem, favorito, cor, minimo_opcionais, maximo_opcionais, usu_001_1, dat_001_1)
VALUES (1, 1, 'PIZZAS', 1, 4, true, 'pizza.png', 1, 1, 1, 1, '$0080C0FF', -1, -1, 1, localtimestamp),
       (2, 1, 'BEBIDAS', 1, 4, true, 'bebida.png', 1, 1, 1, 0, 'clSkyBlue', -1, -1, 1, localtimestamp),
       (3, 1, 'LANCHES', 1, 4, false, NULL, 1, 1, 0, 0, NULL, -1, -1, 1, localtimestamp),
       (4, 1, 'PRATOS', 1, 4, false, NULL, 1, 1, 0, 0, 'clMoneyGreen', -1, -1, 1, localtimestamp),
       (5, 1, 'SOBREMESAS', 1, 4, false, NULL, 1, 1, 0, 0, 'clCream', 0, 2, 1, localtimestamp)
ON CONFLICT (cat_001, emp_001) DO NOTHING;

INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003, sit_001, usu_001_1, dat_001_1)
VALUES (1, 1, 'UNIDADE', 'UN', 4, 1, localtimestamp),
       (2, 1, 'QUILOGRAMA', 'KG', 4, 1, localtimestamp),
       (3, 1, 'LITRO', 'LT', 4, 1, localtimestamp),
       (4, 1, 'PORCAO', 'PC', 4, 1, localtimestamp)
ON CONFLICT (uni_001, emp_001) DO NOTHING;

UPDATE desc_tamanho_material SET tamanho_p = 'BROTO', tamanho_m = 'MÉDIA', tamanho_g = 'GRANDE',
                                 tamanho_gg = 'GIGANTE', tamanho_extra = 'FAMÍLIA'
WHERE id_empresa = 1;

-- Pizzas: sold by size (default M), in halves, with their cost and markup.
INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, uni_001, und_estoque, conversao, sit_001, mtp_001,
                       b_venda_tamanho, fracionado, tamanho_padrao, mat_012, mat_018, mat_008,
                       valor_tam_p, valor_tam_m, valor_tam_g, valor_tam_gg, valor_tam_extra,
                       valor_tam_p_delivery, valor_tam_m_delivery, valor_tam_g_delivery, valor_tam_gg_delivery,
                       valor_tam_extra_delivery, ncm, orm_codigo, cfop_consumidor, cso_codigo, usu_001_1, dat_001_1)
VALUES (1, 1, 'PIZZA CALABRESA', '1', 1, 1, 1, 1, 4, 0, true, true, 'M', 18, 150, 45, 32, 45, 58, 69, 79, 35, 48, 61, 72, 82, '21069090', 0, '5102', 102, 1, localtimestamp),
       (2, 1, 'PIZZA MUSSARELA', '2', 1, 1, 1, 1, 4, 0, true, true, 'M', 16, 150, 40, 29, 40, 52, 62, 72, 32, 43, 55, 65, 75, '21069090', 0, '5102', 102, 1, localtimestamp),
       (3, 1, 'PIZZA MARGUERITA', '3', 1, 1, 1, 1, 4, 0, true, true, 'M', 17, 150, 42.5, 30, 42.5, 55, 66, 76, 33, 45.5, 58, 69, 79, '21069090', 0, '5102', 102, 1, localtimestamp),
       (4, 1, 'PIZZA PORTUGUESA', '4', 1, 1, 1, 1, 4, 0, true, true, 'M', 20, 150, 50, 36, 50, 64, 76, 86, 39, 53, 67, 79, 89, '21069090', 0, '5102', 102, 1, localtimestamp),
       (5, 1, 'PIZZA FRANGO COM CATUPIRY', '5', 1, 1, 1, 1, 4, 0, true, true, 'M', 19, 150, 47.5, 34, 47.5, 61, 72, 82, 37, 50.5, 64, 75, 85, '21069090', 0, '5102', 102, 1, localtimestamp),
       (6, 1, 'PIZZA QUATRO QUEIJOS', '6', 1, 1, 1, 1, 4, 0, true, true, 'M', 22, 150, 55, 39, 55, 70, 83, 94, 42, 58, 73, 86, 97, '21069090', 0, '5102', 102, 1, localtimestamp),
       (7, 1, 'PIZZA CHOCOLATE', '7', 1, 1, 1, 1, 4, 0, true, true, 'M', 18, 150, 45, 32, 45, 58, 69, 79, 35, 48, 61, 72, 82, '21069090', 0, '5102', 102, 1, localtimestamp)
ON CONFLICT (mat_001, emp_001) DO NOTHING;

-- The rest: one price at the counter, one in delivery; drinks move their stock.
INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, gtin, cat_001, uni_001, und_estoque, conversao, sit_001,
                       mtp_001, b_peso_balanca, b_exporta_peso_balanca, tamanho_padrao, mat_012, mat_018, mat_008,
                       valor_tam_m, valor_tam_m_delivery, mat_016, mat_014, ncm, orm_codigo, cfop_consumidor,
                       cso_codigo, usu_001_1, dat_001_1)
VALUES (8, 1, 'REFRIGERANTE LATA 350ML', '8', '7894900011517', 2, 1, 1, 1, 4, 1, false, false, 'M', 2.8, 114.29, 6, 6, 7, 48, 12, '22021000', 0, '5405', 500, 1, localtimestamp),
       (9, 1, 'REFRIGERANTE 2L', '9', '7894900027013', 2, 1, 1, 1, 4, 1, false, false, 'M', 7.5, 86.67, 14, 14, 15, 20, 6, '22021000', 0, '5405', 500, 1, localtimestamp),
       (10, 1, 'AGUA MINERAL 500ML', '10', '7896064200015', 2, 1, 1, 1, 4, 1, false, false, 'M', 1.2, 233.33, 4, 4, 4.5, 60, 24, '22011000', 0, '5405', 500, 1, localtimestamp),
       (11, 1, 'SUCO NATURAL 500ML', '11', NULL, 2, 1, 1, 1, 4, 0, false, false, 'M', 3, 166.67, 8, 8, 9, 0, 0, '20098990', 0, '5102', 102, 1, localtimestamp),
       (12, 1, 'CERVEJA LONG NECK', '12', '7891149103102', 2, 1, 1, 1, 4, 1, false, false, 'M', 4.2, 114.29, 9, 9, 10, 72, 24, '22030000', 0, '5405', 500, 1, localtimestamp),
       (13, 1, 'X-BURGUER', '13', NULL, 3, 1, 1, 1, 4, 0, false, false, 'M', 9, 144.44, 22, 22, 24, 0, 0, '16025000', 0, '5102', 102, 1, localtimestamp),
       (14, 1, 'X-SALADA', '14', NULL, 3, 1, 1, 1, 4, 0, false, false, 'M', 10, 140, 24, 24, 26, 0, 0, '16025000', 0, '5102', 102, 1, localtimestamp),
       (15, 1, 'BATATA FRITA PORCAO', '15', NULL, 3, 4, 4, 1, 4, 0, false, false, 'M', 8, 150, 20, 20, 22, 0, 0, '20041000', 0, '5102', 102, 1, localtimestamp),
       (16, 1, 'PRATO FEITO', '16', NULL, 4, 1, 1, 1, 4, 0, false, false, 'M', 11, 127.27, 25, 25, 27, 0, 0, '21069090', 0, '5102', 102, 1, localtimestamp),
       (17, 1, 'COMIDA A QUILO', '17', NULL, 4, 2, 2, 1, 4, 0, true, true, 'M', 28, 146.43, 69.9, 69.9, 69.9, 0, 0, '21069090', 0, '5102', 102, 1, localtimestamp),
       (18, 1, 'PUDIM', '18', NULL, 5, 1, 1, 1, 4, 0, false, false, 'M', 3.5, 185.71, 10, 10, 11, 0, 0, '19019090', 0, '5102', 102, 1, localtimestamp),
       (19, 1, 'SORVETE 2 BOLAS', '19', NULL, 5, 1, 1, 1, 4, 0, false, false, 'M', 4, 200, 12, 12, 13, 0, 0, '21050010', 0, '5102', 102, 1, localtimestamp),
       (20, 1, 'ACAI 500ML', '20', NULL, 5, 1, 1, 1, 4, 0, false, false, 'M', 7, 157.14, 18, 18, 20, 0, 0, '20089900', 0, '5102', 102, 1, localtimestamp)
ON CONFLICT (mat_001, emp_001) DO NOTHING;
