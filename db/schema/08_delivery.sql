-- Delivery orders: the board's searches and the customer counter of the summary read by
-- company, channel, state and customer, never by walking the finished history.
CREATE INDEX IF NOT EXISTS ix_venda_cliente_canal ON venda (cli_001, ven_024, sit_001);

-- The board's customer search, typed key by key: the name and the phones without their mask
-- ("-", "(", ")", blanks) on trigram indexes.
CREATE INDEX IF NOT EXISTS ix_clientes_cli_012_limpo_trgm ON clientes
    USING gin (translate(COALESCE(cli_012, ''), '-() ', '') gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_clientes_cli_013_limpo_trgm ON clientes
    USING gin (translate(COALESCE(cli_013, ''), '-() ', '') gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_clientes_cli_014_limpo_trgm ON clientes
    USING gin (translate(COALESCE(cli_014, ''), '-() ', '') gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_clientes_celular1_limpo_trgm ON clientes
    USING gin (translate(COALESCE(celular1, ''), '-() ', '') gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_clientes_celular2_limpo_trgm ON clientes
    USING gin (translate(COALESCE(celular2, ''), '-() ', '') gin_trgm_ops);
