-- Settings, updates and support tools: what the start-up needs before the updater lands.

-- Applied database-script runs (insert only); the newest data_atualizacao gives the database
-- version. The key is ours: the rows have none of their own.
CREATE TABLE IF NOT EXISTS log_versao (
    id                        bigserial    PRIMARY KEY,
    versao                    text,
    data_lancamento           timestamp    DEFAULT now(),
    data_atualizacao          timestamp    DEFAULT now()
);
