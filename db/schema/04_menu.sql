-- Tables the main window reads and writes at start-up before their own areas are built:
-- the kitchen print log (printing) and the mobile app's
-- settings row (settings). Each has the columns the main window needs now, named and typed as
-- its owner has them; the owning area takes the table over here and adds the rest.

-- Kitchen and bar items printed; rows older than 30 days are purged at start-up.
CREATE TABLE IF NOT EXISTS log_impressao (
    venda                     integer,
    item                      integer,
    produto                   varchar(150),
    quantidade                double precision,
    garcom                    varchar(50),
    data_hora                 timestamp    DEFAULT localtimestamp,
    impressora                varchar(200),
    origem                    varchar(50),
    computador                varchar(100)
);
CREATE INDEX IF NOT EXISTS ix_log_impressao_data ON log_impressao (data_hora);

-- The waiter app's settings row; the main window records which computer serves it.
CREATE TABLE IF NOT EXISTS config_mobile (
    id                        integer      NOT NULL,
    servidor                  varchar(100),
    CONSTRAINT pk_config_mobile PRIMARY KEY (id)
);
