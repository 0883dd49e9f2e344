-- Chart of accounts (finance). The main window checks for its first level; the old account
-- list reads the rest.
CREATE TABLE IF NOT EXISTS conta (
    id_conta     serial       NOT NULL,
    id_empresa   integer      NOT NULL DEFAULT 1,
    descricao    varchar(100) NOT NULL,
    nivel        integer      NOT NULL DEFAULT 1,
    b_pagar      boolean      NOT NULL DEFAULT false,
    b_receber    boolean      NOT NULL DEFAULT false,
    id_situacao  integer      NOT NULL DEFAULT 1,
    CONSTRAINT pk_conta PRIMARY KEY (id_conta)
);

-- The dotted account code of the hierarchy ("1.01.003"); the lookups find accounts by it.
ALTER TABLE conta ADD COLUMN IF NOT EXISTS codigo_conta varchar(30);
