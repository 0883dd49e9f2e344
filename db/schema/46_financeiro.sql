-- Read paths of the finance reports: sales by status and day, payables by account and emission
-- date or by due date, cash entries by classification and day.
CREATE INDEX IF NOT EXISTS ix_venda_sit_data ON venda (sit_001, ven_004);
CREATE INDEX IF NOT EXISTS ix_cpagar_conta_data ON cpagar (id_conta, data);
CREATE INDEX IF NOT EXISTS ix_cpagar_data_vencimento ON cpagar (data_vencimento);
CREATE INDEX IF NOT EXISTS ix_caixaitem_classificacao_data ON caixaitem (classificacao, data);
-- The income statement's costs: the active lines' sale, product and cost read from the index
-- alone, without the table's wide rows.
CREATE INDEX IF NOT EXISTS ix_vendaitem_custo_ativo ON vendaitem (emp_001, ven_001) INCLUDE (mat_001, valor_custo)
    WHERE sit_001 = 4;
