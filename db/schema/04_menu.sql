-- Tables the main window reads and writes at start-up before their own areas are built:
-- payment methods (registrations), the kitchen print log (printing) and the mobile app's
-- settings row (settings). Each has the columns the main window needs now, named and typed as
-- its owner has them; the owning area takes the table over here and adds the rest.

-- Payment methods per company. The main window makes sure a plain "PIX" method exists.
CREATE TABLE IF NOT EXISTS formapgto (
    for_001                   integer      NOT NULL,
    emp_001                   integer      NOT NULL,
    for_002                   varchar(40)  NOT NULL,
    usu_001_1                 integer,
    usu_001_2                 integer,
    dat_001_1                 timestamp,
    dat_001_2                 timestamp,
    bandeira_cartao           varchar(1),
    sfi_codigo                integer      NOT NULL,
    b_fiado                   boolean      NOT NULL DEFAULT false,
    sit_001                   integer      DEFAULT 4,
    b_devolucao               boolean      NOT NULL DEFAULT false,
    taxa_cartao               double precision,
    ifood                     varchar(50),
    deliverymuch              varchar(50),
    tef                       integer,
    indice_tef                integer,
    nfi_codigo                integer,
    gera_fiscal               integer,
    CONSTRAINT pk_formapgto PRIMARY KEY (for_001, emp_001)
);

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
