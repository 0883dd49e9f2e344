#include "support/FixtureVendasMes.h"

#include "support/TestDatabase.h"

namespace zunfo::test {

void FixtureVendasMes::Semeia() {
    TestDatabase::Truncate({"caixaitem", "caixa", "usuarios", "log_bina"});
    TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana'), (8, 'BETO', 'beto')");
    // Two registers open on the same days; the second one closed.
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura, data_fechamento, id_usuario, "
                       "observacao) VALUES (1, 1, 4, '2026-05-04 08:00', null, 7, sp_strtobytea('turno manhã')), "
                       "(2, 1, 1, '2026-05-04 09:00', '2026-05-20 23:00', 8, null)");
    // Supplies 'S', other credits 'C', withdrawals 'R', other debits 'D', a sale receipt 'V'
    // (never listed), and one entry out of the period.
    TestDatabase::Exec(
        "INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao, observacao) VALUES "
        "(1, 1, 1, 'E', 150.00,  '2026-05-04 08:05', 'S', sp_strtobytea('troco inicial')), "
        "(1, 1, 2, 'E', 1234.56, '2026-05-10 12:00', 'C', sp_strtobytea('acerto ''fornecedor'' [PAGE#] 100%')), "
        "(1, 2, 1, 'E', 20.10,   '2026-05-31 23:59:30', 'S', null), "
        "(1, 1, 3, 'E', 88.00,   '2026-05-10 12:30', 'V', null), "
        "(1, 1, 4, 'S', 300.00,  '2026-05-11 18:00', 'R', sp_strtobytea('sangria')), "
        "(1, 2, 2, 'S', 45.35,   '2026-05-12 10:00', 'D', sp_strtobytea('gás')), "
        "(1, 2, 3, 'S', 9.99,    '2026-05-12 10:10', 'V', null), "
        "(1, 1, 5, 'E', 500.00,  '2026-06-01 00:00', 'S', null), "
        "(1, 1, 6, 'S', 70.00,   '2026-04-30 23:59', 'R', null)");
    TestDatabase::Exec("INSERT INTO log_bina (numero, data_hora, status) VALUES "
                       "('11987654321', '2026-05-02 19:01:02', 'LIGAÇÃO IDENTIFICADA'), "
                       "('1133334444', '2026-05-15 20:30:00', 'CLIENTE NÃO CADASTRADO'), "
                       "('11900001111', '2026-05-31 23:59:59', 'LIGAÇÃO IDENTIFICADA'), "
                       "('11922223333', '2026-06-01 00:00:00', 'FORA DO PERÍODO')");
    // Justifications: discounts on lines (status 4 and 3) and on sales, cancelled lines and
    // sales; a line without a justification and a sale of June are never counted.
    TestDatabase::Truncate({"vendaitem", "venda", "tipo_justificativa"});
    TestDatabase::Exec("INSERT INTO tipo_justificativa (id, nome, tipo) VALUES (1, 'CLIENTE FIEL', 'DESCONTO'), "
                       "(2, 'ERRO DO GARÇOM', 'CANCELAMENTO'), (3, 'CORTESIA', 'DESCONTO')");
    TestDatabase::Exec(
        "INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, ven_007, ven_009, ven_024, id_justificativa) VALUES "
        "(1, 1, 1, '2026-05-03 12:00', 5.00,  95.00, 'M', 1), "
        "(2, 1, 1, '2026-05-03 20:00', 2.50,  47.50, 'D', 3), "
        "(3, 1, 2, '2026-05-09 13:00', 0,     60.00, 'M', 2), "
        "(4, 1, 1, '2026-05-09 14:00', 0,     30.00, 'B', null), "
        "(5, 1, 1, '2026-06-02 14:00', 9.00,  91.00, 'M', 1)");
    TestDatabase::Exec(
        "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005, sit_001, desconto, id_justificativa) VALUES "
        "(1, 1, 1, 1, 1, 40.00, 4, 4.00, 1), "
        "(1, 1, 2, 1, 1, 20.00, 3, 1.10, 1), "
        "(1, 2, 1, 1, 2, 30.00, 4, 3.00, 3), "
        "(1, 4, 1, 1, 1, 12.00, 2, 0,    2), "
        "(1, 4, 2, 1, 1, 18.00, 4, 2.00, null), "
        "(1, 5, 1, 1, 1, 91.00, 2, 0,    2)");
    // CF-e: finished with a key, one with a fiscal value, a finished one carrying a
    // cancellation key, a cancelled one with and one without it, another company's, June's.
    TestDatabase::Truncate({"clientes"});
    TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (1, 1, 'MARIA SOUZA'), (1, 2, 'OUTRA EMPRESA')");
    TestDatabase::Exec(
        "INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, ven_009, ven_024, cli_001, cupom_sat, ven_037, ven_038, "
        "ven_034, valor_fiscal) VALUES "
        "(10, 1, 1, '2026-05-05 09:50', 50.00, 'B', 1,    1001, '2026-05-05 10:00', 'K10', null,   0), "
        "(11, 1, 1, '2026-05-06 10:50', 48.00, 'M', null, 1002, '2026-05-06 11:00', 'K11', '',     44.00), "
        "(12, 1, 1, '2026-05-07 10:50', 33.00, 'M', null, 1003, '2026-05-07 11:00', 'K12', 'KC12', 0), "
        "(13, 1, 2, '2026-05-08 10:50', 70.00, 'D', 1,    1004, '2026-05-08 11:00', 'K13', 'KC13', 0), "
        "(14, 1, 2, '2026-05-08 12:50', 20.00, 'D', null, 1005, '2026-05-08 13:00', 'K14', null,   0), "
        "(15, 2, 1, '2026-05-05 09:50', 99.00, 'B', 1,    1006, '2026-05-05 10:00', 'K15', null,   0), "
        "(16, 1, 1, '2026-06-01 09:50', 77.00, 'B', null, 1007, '2026-06-01 10:00', 'K16', null,   0)");
    TestDatabase::Truncate({"materiais"});
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, ncm, cso_codigo, cst_consumidor, cfop_consumidor) "
                       "VALUES (1, 1, 'PIZZA CALABRESA', '19059090', 102, 0, '5102'), "
                       "(2, 1, 'REFRIGERANTE LATA', '22021000', 500, 60, '5405'), "
                       "(3, 1, 'PUDIM DE LEITE', '19059090', 102, 0, '5102')");
    TestDatabase::Exec(
        "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001) VALUES "
        "(1, 10, 1, 1, 1, 50.00, 50.00, 4), (1, 11, 1, 1, 2, 24.00, 48.00, 4), (1, 11, 2, 1, 1, 9.00, 9.00, 2), "
        "(1, 13, 1, 1, 1, 70.00, 70.00, 4)");
    // NFC-e: authorised ones with lines whose product code is a product, is no number or names
    // no product (a document of only such lines still counts in the totals), one of June;
    // cancelled ones whose sale is cancelled, one whose sale is not, one of June; voided ranges.
    TestDatabase::Truncate({"nfce", "nfce_inutilizacao"});
    TestDatabase::Exec(
        "INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, ven_009, ven_024, cli_001) VALUES "
        "(20, 1, 1, '2026-05-10 11:50', 30.00, 'B', null), (21, 1, 1, '2026-05-31 23:20', 12.50, 'B', null), "
        "(22, 1, 1, '2026-06-01 00:05', 8.00, 'B', null), (23, 1, 2, '2026-05-12 09:50', 40.00, 'M', 1), "
        "(24, 1, 1, '2026-05-13 08:50', 25.00, 'M', null), (25, 1, 2, '2026-06-03 12:00', 66.00, 'M', null), "
        "(26, 1, 2, '2026-05-20 17:50', 15.00, 'D', null), (26, 2, 2, '2026-05-20 17:50', 99.99, 'D', 1)");
    TestDatabase::Exec(
        "INSERT INTO nfce (id, venda, situacao, serie, numero, dhrecbto, vl_total_nfce, chave_acesso, nprot, id_empresa) "
        "VALUES "
        "(1, 20, 'Autorizada', 1, 501, '2026-05-10 12:00', 30.00, 'N501', 'P501', 1), "
        "(2, 21, 'Autorizada', 1, 502, '2026-05-31 23:30', 12.50, 'N502', 'P502', 1), "
        "(3, 22, 'Autorizada', 1, 503, '2026-06-01 00:10', 8.00, 'N503', 'P503', 1), "
        "(4, 23, 'Cancelada', 1, 504, '2026-05-12 10:00', 40.00, 'N504', 'P504', 1), "
        "(5, 24, 'Cancelada', 1, 505, '2026-05-13 09:00', 25.00, 'N505', 'P505', 1), "
        "(6, 25, 'Cancelada', 1, 506, '2026-06-03 12:05', 66.00, 'N506', 'P506', 1), "
        "(7, 26, 'Cancelada', 1, 507, '2026-05-20 18:00', 15.00, 'N507', 'P507', 1)");
    TestDatabase::Exec(
        "INSERT INTO nfce_item (id_nfce, item, cod_produto, descricao, quantidade, vl_unitario, vl_total, ncm, cfop, "
        "cst, pis_cst, cofins_cst, origem) VALUES "
        "(1, 1, '1', 'PIZZA CALABRESA', 2, 10.00, 20.00, '19059090', '5102', '102', '49', '49', 0), "
        "(1, 2, 'X9', 'ITEM SEM CÓDIGO', 1, 4.00, 4.00, '22021000', '5102', '102', '49', '49', 0), "
        "(1, 3, '999', 'ITEM DE OUTRO CADASTRO', 1, 6.00, 6.00, '22021000', '5102', '102', '49', '49', 0), "
        "(2, 1, 'ABC', 'REFRIGERANTE LATA', 1, 12.50, 12.50, '22021000', '5405', '500', '49', '49', 0), "
        "(3, 1, '1', 'PIZZA DE JUNHO', 1, 8.00, 8.00, '19059090', '5102', '102', '49', '49', 0)");
    TestDatabase::Exec(
        "INSERT INTO nfce_evento (id_nfce, dthr_evento, tipo, protocolo, observacao) VALUES "
        "(4, '2026-05-12 10:30', '110111', 'PC504', 'cliente desistiu da compra'), "
        "(5, '2026-05-13 09:10', '110111', 'PC505', 'venda ainda aberta'), "
        "(6, '2026-06-03 12:30', '110111', 'PC506', 'fora do periodo'), "
        "(7, '2026-05-20 18:30', '110111', 'PC507', 'motivo ''x'' [PAGE#] 100%')");
    TestDatabase::Exec(
        "INSERT INTO nfce_inutilizacao (id_empresa, ano, num_inicial, num_final, serie, protocolo, dthrrecbto, "
        "justificativa) VALUES "
        "(1, 26, 600, 605, 1, 'PI600', '2026-05-03 08:00', 'falha na sequencia de numeracao'), "
        "(1, 26, 700, 700, 1, 'PI700', '2026-05-25 14:00', 'numero pulado pelo sistema'), "
        "(1, 26, 800, 810, 1, 'PI800', '2026-06-02 09:00', 'fora do periodo')");
    SemeiaCanais();
    SemeiaProdutos();
    SemeiaDetalhes();
}

void FixtureVendasMes::SemeiaCanais() {
    // Customers with and without a neighbourhood (one with a blank city), tables in two zones,
    // cash and a card with a fee, and the two registers the month's sales are received in.
    TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002, cep_003, cidade_desc) VALUES "
                       "(2, 1, 'JOÃO DA SILVA', 'CENTRO', 'SÃO PAULO'), (3, 1, 'ANA SEM BAIRRO', null, '  ')");
    TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_002, praca) VALUES (1, 1, 'MESA 1', 1), (2, 1, 'MESA 2', 1), "
                       "(3, 1, 'VARANDA', 2) ON CONFLICT (mes_001, emp_001) DO UPDATE SET mes_002 = excluded.mes_002, "
                       "praca = excluded.praca");
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, taxa_cartao) VALUES "
                       "(91, 1, 'DINHEIRO', 1, 0), (92, 1, 'CARTÃO DE CRÉDITO', 3, 3.5) "
                       "ON CONFLICT (for_001, emp_001) DO UPDATE SET for_002 = excluded.for_002, "
                       "sfi_codigo = excluded.sfi_codigo, taxa_cartao = excluded.taxa_cartao");
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura, data_fechamento, id_usuario, "
                       "periodo_abertura) VALUES (3, 1, 1, '2026-05-01 08:00', '2026-05-15 23:59', 7, 1), "
                       "(4, 1, 4, '2026-05-16 08:00', null, 8, 3)");
    // Five sales a day, one per channel: table (service fee, cover charge, people), tab (fee),
    // counter (discount on the total, a surcharge on a line), delivery (fee every other day,
    // marketplace orders on some days, a customer) and PDV (a discount on a line). Every
    // seventh day's table sale is cancelled; on the 31st the table stays open and the tab
    // pre-closed. No fiscal key and no justification: the fiscal and justification reports
    // must not list them.
    TestDatabase::Exec(
        "INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, dat_001_1, dat_001_2, ven_007, ven_008, valor_couver, "
        "nro_pessoas, ven_009, ven_024, ven_025, ven_026, ven_029, numero_cupom, cli_001, b_taxa_entrega, id_entregador, "
        "integracao, referencia, referencia_curta, id_caixa_abertura, usu_001_1, ven_027) "
        "SELECT 1000 + d * 10 + k, 1, "
        "CASE WHEN d = 31 AND k = 0 THEN 6 WHEN d = 31 AND k = 1 THEN 21 WHEN d % 7 = 0 AND k = 0 THEN 2 ELSE 1 END, "
        "t, t, t + interval '40 minutes', CASE WHEN k = 2 THEN 1.50 ELSE 0 END, CASE WHEN k IN (0, 1) THEN 4.50 ELSE 0 END, "
        "CASE WHEN k = 0 THEN 5.00 ELSE 0 END, CASE WHEN k IN (0, 1) THEN 2 + d % 3 ELSE 1 END, 0, "
        "(ARRAY['M', 'C', 'B', 'D', 'P'])[k + 1], CASE WHEN k = 0 THEN 1 + d % 3 END, CASE WHEN k = 1 THEN 50 + d END, "
        "d * 10 + k, d * 10 + k, CASE WHEN k = 3 THEN 2 + d % 2 END, k = 3 AND d % 2 = 0, CASE WHEN k = 3 THEN 7 END, "
        "CASE WHEN k = 3 AND d % 3 = 0 THEN 'IFOOD' WHEN k = 3 AND d % 5 = 0 THEN 'TAVLIO' END, "
        "CASE WHEN k = 3 AND (d % 3 = 0 OR d % 5 = 0) THEN 'PEDIDO-NUMERO-LONGO-' || d END, "
        "CASE WHEN k = 3 AND (d % 3 = 0 OR d % 5 = 0) THEN 'P' || d END, "
        "CASE WHEN d <= 15 THEN 3 ELSE 4 END, 7 + k % 2, CASE WHEN d % 7 = 0 AND k = 0 THEN 'cliente desistiu' END "
        "FROM generate_series(1, 31) d, generate_series(0, 4) k, "
        "LATERAL (SELECT timestamp '2026-05-01 11:00' + (d - 1) * interval '1 day' + k * interval '2 hours' AS t) x");
    // A June sale and another company's sale of the same day and number.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, ven_009, ven_024) VALUES "
                       "(1400, 1, 1, '2026-06-02 12:00', 80.00, 'B'), (1015, 2, 1, '2026-05-01 15:00', 70.00, 'B')");
    // Three lines each: pizza, two soft drinks, a pudding cancelled on the tab and of status 3
    // on the delivery; line discount on the PDV, line surcharge on the counter.
    TestDatabase::Exec(
        "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, desconto, acrescimo, "
        "gar_001) "
        "SELECT 1, v.ven_001, l, l, CASE l WHEN 2 THEN 2 ELSE 1 END, CASE l WHEN 1 THEN 30 WHEN 2 THEN 7.5 ELSE 12 END, "
        "CASE l WHEN 1 THEN 30 - CASE WHEN v.ven_024 = 'P' THEN 2 ELSE 0 END "
        "WHEN 2 THEN 15 + CASE WHEN v.ven_024 = 'B' THEN 0.5 ELSE 0 END ELSE 12 END, "
        "CASE WHEN l = 3 AND v.ven_024 = 'C' THEN 2 WHEN l = 3 AND v.ven_024 = 'D' THEN 3 ELSE 4 END, "
        "CASE WHEN l = 1 AND v.ven_024 = 'P' THEN 2.00 ELSE 0 END, CASE WHEN l = 2 AND v.ven_024 = 'B' THEN 0.50 ELSE 0 END, "
        "7 + l % 2 "
        "FROM venda v, generate_series(1, 3) l WHERE v.emp_001 = 1 AND v.ven_001 BETWEEN 1010 AND 1314");
    TestDatabase::Exec(
        "UPDATE venda v SET ven_009 = s.total - v.ven_007 + v.ven_008 + v.valor_couver "
        "FROM (SELECT ven_001, sum(ite_005) AS total FROM vendaitem WHERE emp_001 = 1 AND sit_001 IN (3, 4) "
        "AND ven_001 BETWEEN 1010 AND 1314 GROUP BY ven_001) s WHERE v.emp_001 = 1 AND v.ven_001 = s.ven_001");
    // Each finished sale received once, in the register it was opened in: cash on even
    // numbers, the card with its fee on odd ones.
    TestDatabase::Exec(
        "INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao, id_formapgto, id_venda, "
        "taxa, valor_liquido) "
        "SELECT 1, v.id_caixa_abertura, 100 + row_number() OVER (PARTITION BY v.id_caixa_abertura ORDER BY v.ven_001), 'E', "
        "v.ven_009, v.dat_001_2, 'V', CASE WHEN v.ven_001 % 2 = 0 THEN 91 ELSE 92 END, v.ven_001, "
        "CASE WHEN v.ven_001 % 2 = 1 THEN 3.5 ELSE 0 END, "
        "v.ven_009 - CASE WHEN v.ven_001 % 2 = 1 THEN round(v.ven_009 * 0.035, 2) ELSE 0 END "
        "FROM venda v WHERE v.emp_001 = 1 AND v.sit_001 = 1 AND v.ven_001 BETWEEN 1010 AND 1314");
}

void FixtureVendasMes::SemeiaProdutos() {
    // The three products get a code and a category each.
    TestDatabase::Truncate({"categoria", "unidades", "composicao", "movimento_estoque_composicao", "opcional",
                            "vendaitemopcional"});
    TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (1, 1, 'PIZZAS'), (2, 1, 'BEBIDAS'), "
                       "(3, 1, 'SOBREMESAS')");
    TestDatabase::Exec("UPDATE materiais SET mat_004 = lpad(mat_001::text, 3, '0'), cat_001 = mat_001 WHERE emp_001 = 1");
    // A table sale cancelled on the 7th that was also received in a register opened in May,
    // with a cancelled line of its own.
    TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001) "
                       "VALUES (1, 1070, 4, 3, 1, 12, 12, 2)");
    TestDatabase::Exec("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao, "
                       "id_formapgto, id_venda) VALUES (1, 3, 900, 'E', 0.01, '2026-05-07 11:30', 'V', 91, 1070)");
    // Two ingredients in kilos taken out by every pizza line whatever the sale's status, one
    // entry into stock and June's movements, which are never counted.
    TestDatabase::Exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (1, 1, 'QUILOGRAMA', 'KG'), "
                       "(2, 1, 'UNIDADE', 'UN')");
    TestDatabase::Exec("INSERT INTO composicao (id_composicao, id_empresa, descricao, valor_custo, id_unidade) VALUES "
                       "(1, 1, 'MUSSARELA', 42.50, 1), (2, 1, 'CALABRESA', 31.90, 1), (3, 1, 'CAIXA DE PIZZA', 1.25, 2)");
    TestDatabase::Exec(
        "INSERT INTO movimento_estoque_composicao (id_empresa, id_composicao, quantidade, tipo_movimento, data, id_venda, "
        "id_vendaitem, valor_custo) "
        "SELECT 1, c.id, c.q, 'S', v.ven_004, v.ven_001, 1, 0 FROM venda v "
        "JOIN (VALUES (1, 0.2), (2, 0.15)) c(id, q) ON true "
        "WHERE v.emp_001 = 1 AND (v.ven_001 BETWEEN 1010 AND 1314 OR v.ven_001 = 1400) "
        "UNION ALL SELECT 1, 3, 1, 'S', v.ven_004, v.ven_001, 1, 0 FROM venda v "
        "WHERE v.emp_001 = 1 AND v.ven_024 = 'D' AND v.ven_001 BETWEEN 1010 AND 1314 "
        "UNION ALL SELECT 1, 1, 10, 'E', '2026-05-02 08:00', null, null, 40");
    TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001) "
                       "VALUES (1, 1400, 1, 1, 1, 30, 30, 4)");
    // A regulated service fee on every other table sale and on some deliveries, so they count
    // for the fee though their surcharge is not above the cover charge.
    TestDatabase::Exec("UPDATE venda SET taxa_servico_regulamentada = 3.00 WHERE emp_001 = 1 "
                       "AND ven_001 BETWEEN 1010 AND 1314 "
                       "AND ((ven_024 = 'M' AND ven_001 % 20 = 0) OR (ven_024 = 'D' AND ven_001 % 40 = 13))");
    // Add-ons: a stuffed crust on the table pizzas, ice and lemon on every pair of soft drinks
    // (counted twice per line), and one on a cancelled line.
    TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES "
                       "(1, 'BORDA RECHEADA', 8, 1), (2, 'GELO E LIMÃO', 0, 1), (3, 'CHANTILLY', 2, 1)");
    TestDatabase::Exec("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, valor, quantidade) "
                       "SELECT v.ven_001, 1, 1, 1, 8, 1 FROM venda v WHERE v.emp_001 = 1 AND v.ven_024 = 'M' "
                       "AND v.ven_001 BETWEEN 1010 AND 1314 "
                       "UNION ALL SELECT v.ven_001, 1, 2, 2, 0, 1 FROM venda v WHERE v.emp_001 = 1 "
                       "AND v.ven_001 BETWEEN 1010 AND 1314 "
                       "UNION ALL SELECT v.ven_001, 1, 3, 3, 2, 1 FROM venda v WHERE v.emp_001 = 1 AND v.ven_024 = 'C' "
                       "AND v.ven_001 BETWEEN 1010 AND 1314");
}

void FixtureVendasMes::SemeiaDetalhes() {
    TestDatabase::Truncate({"promocao", "materiais_composicao", "vendaitem_pacote", "movimentoestoque", "encerravendaitem",
                            "encerravenda"});
    TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (9, 'CAIO', 'caio')");
    // Cancelled sales dated by their cancellation: one opened in April and cancelled in May
    // without a reason, one moved to another table (no cancellation), one cancelled in June.
    TestDatabase::Exec(
        "INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, dat_001_1, dat_001_2, ven_009, ven_024, ven_027, usu_001_2, "
        "id_caixa_abertura) VALUES "
        "(1500, 1, 2, '2026-04-30 22:00', '2026-04-30 22:00', '2026-05-02 09:00', 25.00, 'B', null, 8, null), "
        "(1501, 1, 2, '2026-05-10 12:00', '2026-05-10 12:00', '2026-05-10 12:30', 40.00, 'M', '* Transferido para a mesa 2', 7, 3), "
        "(1502, 1, 2, '2026-05-31 22:00', '2026-05-31 22:00', '2026-06-01 00:30', 18.00, 'D', 'cliente ausente', 7, 4)");
    // Table sales whose surcharge is above the cover charge, in both zones, and another
    // company's table of the same number in a zone of its own.
    TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_002, praca) VALUES (1, 2, 'OUTRA CASA', 9) "
                       "ON CONFLICT (mes_001, emp_001) DO UPDATE SET praca = excluded.praca");
    TestDatabase::Exec(
        "INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, dat_001_1, dat_001_2, ven_007, ven_008, valor_couver, "
        "nro_pessoas, ven_009, ven_024, ven_025, id_caixa_abertura, usu_001_1) VALUES "
        "(1510, 1, 1, '2026-05-08 20:00', '2026-05-08 20:00', '2026-05-08 21:35', 0, 10.00, 2.00, 4, 100.00, 'M', 1, 3, 7), "
        "(1511, 1, 1, '2026-05-09 20:00', '2026-05-09 20:00', '2026-05-09 20:50', 0, 12.00, 0,    3, 132.00, 'M', 3, 3, 7), "
        "(1512, 1, 1, '2026-05-18 20:00', '2026-05-18 20:00', '2026-05-18 22:00', 0, 8.00,  3.00, 2, 90.00, 'M', 2, 4, 8)");
    // A delivery with a fee to a customer whose city is blank but whose neighbourhood is not.
    TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002, cep_003, cidade_desc) VALUES "
                       "(4, 1, 'PEDRO ALVES', ' JARDIM VERDE ', '')");
    TestDatabase::Exec(
        "INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, dat_001_1, dat_001_2, ven_008, ven_009, ven_024, cli_001, "
        "b_taxa_entrega, id_caixa_abertura) VALUES "
        "(1520, 1, 1, '2026-05-12 19:00', '2026-05-12 19:00', '2026-05-12 19:45', 6.00, 56.00, 'D', 4, true, 3)");
    // Promotions on the PDV pizzas and the counter drinks.
    TestDatabase::Exec("INSERT INTO promocao (id, nome, id_empresa) VALUES (1, 'QUARTA DA PIZZA', 1), (2, 'HAPPY HOUR', 1)");
    TestDatabase::Exec("UPDATE vendaitem i SET id_promocao = 1, valor_sem_promocao = 35 FROM venda v "
                       "WHERE v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 AND v.ven_024 = 'P' AND i.ite_001 = 1 "
                       "AND i.ven_001 BETWEEN 1010 AND 1314");
    TestDatabase::Exec("UPDATE vendaitem i SET id_promocao = 2, valor_sem_promocao = 9 FROM venda v "
                       "WHERE v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 AND v.ven_024 = 'B' AND i.ite_001 = 2 "
                       "AND i.ven_001 BETWEEN 1010 AND 1314");
    // Table pizzas sold by size: the four sizes by sale number, one size no label names.
    TestDatabase::Exec("INSERT INTO desc_tamanho_material (id_empresa, tamanho_p, tamanho_m, tamanho_g, tamanho_gg, "
                       "tamanho_extra) VALUES (1, 'BROTO', 'MÉDIA', 'GRANDE', 'FAMÍLIA', 'EXTRA') "
                       "ON CONFLICT (id_empresa) DO UPDATE SET tamanho_p = excluded.tamanho_p, tamanho_m = excluded.tamanho_m, "
                       "tamanho_g = excluded.tamanho_g, tamanho_gg = excluded.tamanho_gg, tamanho_extra = excluded.tamanho_extra");
    TestDatabase::Exec("UPDATE vendaitem i SET b_venda_tamanho = true, "
                       "tamanho = (ARRAY['P', 'G', 'GG', 'X'])[1 + (i.ven_001 / 10) % 4] FROM venda v "
                       "WHERE v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 AND v.ven_024 = 'M' AND i.ite_001 = 1 "
                       "AND i.ven_001 BETWEEN 1010 AND 1314");
    // The pizza's technical sheet: two of the three ingredients and a ready dough; the drink
    // moves a linked single can; the tab pizzas carry a portion of fries as an order step;
    // a courtesy pizza with no revenue.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001) VALUES "
                       "(4, 1, 'PIZZA CORTESIA', '004', 1), (5, 1, 'PORÇÃO DE FRITAS', '5', 1), "
                       "(6, 1, 'MASSA PRONTA', '006', 1), (7, 1, 'LATA AVULSA', '007', 2)");
    TestDatabase::Exec("UPDATE materiais SET id_produto_vinculado = 7 WHERE mat_001 = 2 AND emp_001 = 1");
    TestDatabase::Exec("INSERT INTO materiais_composicao (id_material, id_empresa, quantidade, id_composicao, tipo) VALUES "
                       "(1, 1, 0.2, 1, 'I'), (1, 1, 0.15, 2, 'I'), (1, 1, 1, 6, 'P'), (4, 1, 0.2, 1, 'I')");
    TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, gar_001) "
                       "VALUES (1, 1510, 1, 4, 1, 0, 0, 4, 8), (1, 1511, 1, 1, 1, 30, 30, 4, 8), (1, 1512, 1, 1, 1, 30, 30, 4, 8)");
    TestDatabase::Exec("INSERT INTO movimento_estoque_composicao (id_empresa, id_composicao, quantidade, tipo_movimento, data, "
                       "id_venda, id_vendaitem, valor_custo) VALUES (1, 1, 0.2, 'S', '2026-05-08 20:00', 1510, 1, 0)");
    TestDatabase::Exec(
        "INSERT INTO movimentoestoque (id_empresa, id_material, quantidade, tipo_movimento, data, id_venda, id_vendaitem, "
        "vinculado) "
        "SELECT 1, 6, i.ite_002, 'S', v.ven_004, v.ven_001, 1, 1 FROM venda v JOIN vendaitem i ON i.ven_001 = v.ven_001 "
        "AND i.emp_001 = v.emp_001 AND i.ite_001 = 1 WHERE v.emp_001 = 1 AND v.ven_024 = 'P' AND v.ven_001 BETWEEN 1010 AND 1314 "
        "UNION ALL SELECT 1, 7, i.ite_002, 'S', v.ven_004, v.ven_001, 2, 1 FROM venda v JOIN vendaitem i "
        "ON i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 AND i.ite_001 = 2 "
        "WHERE v.emp_001 = 1 AND v.ven_024 IN ('P', 'B') AND v.ven_001 BETWEEN 1010 AND 1314 "
        // The product itself moved directly: no derived origin.
        "UNION ALL SELECT 1, 1, 1, 'S', v.ven_004, v.ven_001, 1, 0 FROM venda v "
        "WHERE v.emp_001 = 1 AND v.ven_024 = 'P' AND v.ven_001 BETWEEN 1010 AND 1314");
    TestDatabase::Exec("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, id_registro, tipo, descricao, quantidade) "
                       "SELECT v.ven_001, v.emp_001, 1, 5, 'P', 'PORÇÃO DE FRITAS', 0.5 FROM venda v "
                       "WHERE v.emp_001 = 1 AND v.ven_024 = 'C' AND v.ven_001 BETWEEN 1010 AND 1314");
    // Who cancelled the tabs' puddings, when and why, on even days; the other cancelled lines
    // have no user.
    TestDatabase::Exec("UPDATE vendaitem i SET id_usuario_cancelamento = 9, hora_cancelamento = '21:15:07', "
                       "ite_006 = 'cliente desistiu' FROM venda v "
                       "WHERE v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 AND v.ven_024 = 'C' AND i.sit_001 = 2 "
                       "AND (i.ven_001 / 10) % 2 = 0 AND i.ven_001 BETWEEN 1010 AND 1314");
    // Lines ordered from the phone on the tabs, the order time, the station and the fiscal kind.
    TestDatabase::Exec("UPDATE vendaitem i SET ite_009 = '12:0' || i.ite_001, origem_pedido = CASE WHEN v.ven_024 = 'C' "
                       "THEN 'C' END FROM venda v WHERE v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
                       "AND i.ven_001 BETWEEN 1010 AND 1314");
    TestDatabase::Exec("UPDATE venda SET terminal_abertura = 'CAIXA-01', tipofiscal = CASE WHEN ven_024 = 'P' THEN 'NFC-e' END "
                       "WHERE emp_001 = 1 AND ven_001 BETWEEN 1010 AND 1314");
    // Each finished sale's closing: one cash payment on even numbers, card and cash on odd ones.
    TestDatabase::Exec("INSERT INTO encerravenda (enc_001, emp_001, ven_001, enc_002, enc_003, sit_001, enc_006, enc_007) "
                       "SELECT ven_001, 1, ven_001, dat_001_2, ven_009, 1, ven_008, ven_007 FROM venda "
                       "WHERE emp_001 = 1 AND sit_001 = 1 AND ven_001 BETWEEN 1010 AND 1314");
    TestDatabase::Exec("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001, ite_003, id_formapgto) "
                       "SELECT 1, ven_001, 1, CASE WHEN ven_001 % 2 = 0 THEN ven_009 ELSE ven_009 - 10 END, "
                       "CASE WHEN ven_001 % 2 = 0 THEN 91 ELSE 92 END FROM venda "
                       "WHERE emp_001 = 1 AND sit_001 = 1 AND ven_001 BETWEEN 1010 AND 1314 "
                       "UNION ALL SELECT 1, ven_001, 2, 10, 91 FROM venda "
                       "WHERE emp_001 = 1 AND sit_001 = 1 AND ven_001 % 2 = 1 AND ven_001 BETWEEN 1010 AND 1314");
}

}  // namespace zunfo::test
