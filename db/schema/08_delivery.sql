-- Delivery orders: the board's searches and the customer counter of the summary read by
-- company, channel, state and customer, never by walking the finished history.
CREATE INDEX IF NOT EXISTS ix_venda_cliente_canal ON venda (cli_001, ven_024, sit_001);
