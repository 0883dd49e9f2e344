-- Settings, updates and support tools: what the start-up needs before the updater lands.

-- Applied database-script runs (insert only); the newest data_atualizacao gives the database
-- version. The key is ours: the rows have none of their own.
CREATE TABLE IF NOT EXISTS log_versao (
    id                        bigserial    PRIMARY KEY,
    versao                    text,
    data_lancamento           timestamp    DEFAULT now(),
    data_atualizacao          timestamp    DEFAULT now()
);

-- The parts of a version's script already applied while the version is not yet recorded
-- (a statement that runs outside a transaction, or the statements between two of them), so a
-- run that stopped resumes after them. `etapa` is the part's digest and occurrence in its
-- block; the rows go when the version is recorded.
CREATE TABLE IF NOT EXISTS log_versao_etapa (
    versao                    text         NOT NULL,
    etapa                     text         NOT NULL,
    data_execucao             timestamp    DEFAULT now(),
    PRIMARY KEY (versao, etapa)
);

-- The waiter app's establishment-wide settings (one row, key 1), taken over from the main
-- window's table; `servidor` stays, the main window writes it.
ALTER TABLE config_mobile
    ADD COLUMN IF NOT EXISTS ordenacao_produtos            text,
    ADD COLUMN IF NOT EXISTS tipo_ordenacao                text,
    ADD COLUMN IF NOT EXISTS tipo_comanda                  integer,
    ADD COLUMN IF NOT EXISTS pagina_inicial                text,
    ADD COLUMN IF NOT EXISTS permite_reimpressao           boolean,
    ADD COLUMN IF NOT EXISTS exibe_botao_adicionar_rodape  boolean,
    ADD COLUMN IF NOT EXISTS calcular_taxa_mesa            boolean,
    ADD COLUMN IF NOT EXISTS calcular_taxa_comanda         boolean,
    ADD COLUMN IF NOT EXISTS cobrar_maior_valor_fracionado boolean,
    ADD COLUMN IF NOT EXISTS exibe_imagem_cardapio         boolean,
    ADD COLUMN IF NOT EXISTS venda_escolha_sabores         boolean,
    ADD COLUMN IF NOT EXISTS habilita_etapa                boolean,
    ADD COLUMN IF NOT EXISTS monitora_cozinha              boolean,
    ADD COLUMN IF NOT EXISTS exibe_totalizador             integer,
    ADD COLUMN IF NOT EXISTS exige_cadastro_cliente        boolean;

-- The company's tax regimes (CRT of the NF-e layout), the list of the company page.
CREATE TABLE IF NOT EXISTS regime_tributario (
    crt_codigo                integer      NOT NULL,
    crt_descricao             varchar(100) NOT NULL,
    CONSTRAINT pk_regime_tributario PRIMARY KEY (crt_codigo)
);
INSERT INTO regime_tributario (crt_codigo, crt_descricao) VALUES
    (1, '1 - Simples Nacional'),
    (2, '2 - Simples Nacional, excesso sublimite de receita bruta'),
    (3, '3 - Regime Normal'),
    (4, '4 - Simples Nacional - Microempreendedor Individual (MEI)')
ON CONFLICT (crt_codigo) DO NOTHING;

-- Goods classification codes (NCM); no screen writes it, the update script may fill it.
CREATE TABLE IF NOT EXISTS ncm (
    ncm_codigo        varchar(10),
    ncm_descricao     text,
    data_atualizacao  timestamp
);
CREATE INDEX IF NOT EXISTS ix_ncm_codigo ON ncm (ncm_codigo);

-- Tax-substitution specifiers (CEST) per NCM, replaced whole by the settings screen's load.
CREATE TABLE IF NOT EXISTS cest (
    cest_codigo       varchar(10),
    ncm_codigo        varchar(10),
    cest_descricao    text,
    data_atualizacao  timestamp
);
CREATE INDEX IF NOT EXISTS ix_cest_ncm ON cest (ncm_codigo);
