-- The report catalogue: one row per report the report list offers.
CREATE TABLE IF NOT EXISTS relatorios (
    codigo  integer      NOT NULL,
    nome    varchar(100) NOT NULL,
    grupo   varchar(100) NOT NULL DEFAULT '',
    status  boolean      NOT NULL DEFAULT true,
    CONSTRAINT pk_relatorios PRIMARY KEY (codigo)
);
