-- Known fragments of fiscal rejection and transport messages, downloaded from the maker's
-- web API, and how the issuing code treats a message that contains one.
CREATE TABLE IF NOT EXISTS erro_envio_fiscal (
    texto_erro       text     NOT NULL,
    nfe              integer  NOT NULL DEFAULT 0,   -- 1: applies to NF-e (model 55)
    nfce             integer  NOT NULL DEFAULT 0,   -- 1: applies to NFC-e (model 65)
    tipo_tratamento  text     NOT NULL DEFAULT '',  -- LOCAL, TIMEOUT, DUPLICIDADE or OFFLINE
    status           integer  NOT NULL DEFAULT 1,   -- 1: active; other values are ignored
    CONSTRAINT pk_erro_envio_fiscal PRIMARY KEY (texto_erro)
);
