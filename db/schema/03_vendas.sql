-- Sales: the sale row of every channel, with the columns the sale entry, the checkouts, the
-- marketplace orders and the fiscal documents keep in it. Money is numeric(18,4).
-- Later issues add their columns with ALTER TABLE ... ADD COLUMN IF NOT EXISTS.

CREATE TABLE IF NOT EXISTS venda (
    ven_001                     integer       NOT NULL,   -- sale number, company maximum + 1
    emp_001                     integer       NOT NULL,
    ven_002                     integer       DEFAULT 0,  -- quote reference
    cli_001                     integer,                  -- customer; -1 after a customer purge
    sit_001                     integer       NOT NULL DEFAULT 0,
    ven_004                     timestamp,                -- opening date and time; the order number's day
    ven_007                     numeric(18,4) DEFAULT 0,  -- discount
    ven_008                     numeric(18,4) DEFAULT 0,  -- surcharge, delivery fee
    ven_009                     numeric(18,4) DEFAULT 0,  -- total
    ven_015                     integer       DEFAULT 0,  -- 1 while a closed table waits to be released
    ven_023                     varchar(1)    DEFAULT 'N',
    ven_024                     varchar(1),               -- channel: B counter, P PDV, M table, C tab, D delivery
    ven_025                     integer,                  -- table (mesa.mes_001)
    ven_026                     integer,                  -- tab number
    ven_027                     varchar(200),             -- identification, note or cancellation text
    ven_029                     integer,                  -- order number given to the customer
    ven_033                     integer,                  -- SAT session
    ven_034                     varchar(50),              -- SAT cancellation key
    ven_036                     varchar(50),              -- SAT device serial
    ven_037                     timestamp,                -- fiscal emission date and time
    ven_038                     varchar(50),              -- fiscal access key
    b_taxa_entrega              boolean       DEFAULT false,
    usu_001_1                   integer,                  -- opening user
    dat_001_1                   timestamp,
    usu_001_2                   integer,                  -- pre-bill or cancellation user
    dat_001_2                   timestamp,                -- closing or pre-closing time
    usu_001_3                   integer,                  -- closing user
    dat_001_3                   timestamp,
    id_caixa_abertura           integer,                  -- cash register shift of the sale
    id_garcom_abertura          integer,
    cpf_cliente                 varchar(20),              -- as typed, mask allowed
    terminal_abertura           varchar(100),             -- computer name (platform word for marketplace orders)
    terminal_pre_fechamento     varchar(100),
    impressao_mobile            varchar(1)    DEFAULT 'N',
    impressora_pre              varchar(20),
    pager                       integer,
    online                      boolean       DEFAULT false,
    valor_couver                numeric(18,4) DEFAULT 0,
    taxa_servico_regulamentada  numeric(18,4) DEFAULT 0,
    nro_couvert_m               integer       DEFAULT 0,
    nro_couvert_f               integer       DEFAULT 0,
    nro_pessoas                 integer       DEFAULT 0,
    numero_cupom                integer,                  -- receipt number
    id_justificativa            integer,
    usuario_desconto            integer,                  -- user who authorised the discount
    id_entregador               integer,                  -- courier
    data_saida                  timestamp,
    data_entrega                timestamp,
    status_monitor              integer       DEFAULT 0,
    codigo_recusa               varchar(50),
    -- marketplace orders
    integracao                  varchar(50),              -- platform name; empty for own sales
    status_integracao           varchar(50),
    referencia                  varchar(100),
    referencia_curta            varchar(50),
    cupom_desconto              varchar(100),
    logistica                   varchar(50),
    tipo_retirada               varchar(50),
    contador_pedido             integer,
    descricao_mesa              varchar(100),
    descricao_beneficio         text,
    valor_taxa_adicional        numeric(18,4) DEFAULT 0,
    json_integracao             text,
    cliente_atualizado          boolean       DEFAULT false,
    data_hora_preparo           timestamp,
    data_hora_entrega_inicio    timestamp,
    data_hora_entrega_fim       timestamp,
    agendamento_impresso        integer       DEFAULT 0,
    agendamento                 integer       DEFAULT 0,
    -- fiscal documents
    tipofiscal                  varchar(10),              -- "NFC-e" or "SAT"
    cupom_sat                   integer,                  -- NFC-e or CF-e number
    valor_fiscal                numeric(18,4),
    xml                         text,
    xml_cancelamento            text,
    xml_online                  boolean       DEFAULT false,
    pdv_codigo                  integer,
    crt_codigo                  integer,
    numero_serie_sat            varchar(50),
    CONSTRAINT pk_venda PRIMARY KEY (ven_001, emp_001)
);

-- The order numbers count the sales of one day.
CREATE INDEX IF NOT EXISTS ix_venda_ven_004 ON venda (ven_004);

-- Sale lines. sit_001: 4 active, 2 cancelled, 3 merged into another line. ite_005 is the line
-- total with its add-ons and discount; ite_011 "S" waits for its production printer, ite_008
-- "S" printed, ite_012 "S" paid.
CREATE TABLE IF NOT EXISTS vendaitem (
    emp_001                  integer       NOT NULL,
    ven_001                  integer       NOT NULL,
    ite_001                  integer       NOT NULL,              -- line number, sale maximum + 1
    mat_001                  integer,
    ite_002                  numeric(18,4) DEFAULT 0,             -- quantity (or fraction)
    ite_003                  numeric(18,4) DEFAULT 0,             -- unit price
    ite_005                  numeric(18,4) DEFAULT 0,             -- line total
    ite_006                  varchar(200),                        -- note; cancellation reason
    ite_008                  varchar(1)    DEFAULT 'N',
    ite_009                  varchar(20),                         -- time added, as text
    ite_011                  varchar(1)    DEFAULT 'N',
    ite_012                  varchar(1)    DEFAULT 'N',
    ite_013                  integer       DEFAULT 0,             -- production printer code
    sit_001                  integer       NOT NULL DEFAULT 4,
    tamanho                  varchar(2),
    b_venda_tamanho          boolean       DEFAULT false,
    item_fracionado          integer,                             -- split group, null otherwise
    quantidade_impressao     numeric(18,4) DEFAULT 0,
    id_promocao              integer       DEFAULT 0,
    valor_sem_promocao       numeric(18,4) DEFAULT 0,
    gar_001                  integer,                             -- attendant (usuarios.usu_001)
    acrescimo                numeric(18,4) DEFAULT 0,             -- add-on surcharge
    desconto                 numeric(18,4) DEFAULT 0,
    usuario_desconto         integer,
    valor_custo              numeric(18,4) DEFAULT 0,             -- line cost at the sale
    id_usuario_cancelamento  integer,
    id_justificativa         integer,
    hora_cancelamento        varchar(20),
    status_pedido            varchar(1),
    descricao_integracao     text,
    origem_pedido            varchar(1),
    mobile_impressao         varchar(1)    DEFAULT 'N',
    hash_pedido              varchar(100),
    status_monitor           integer       DEFAULT 0,
    ticket_impresso          integer       DEFAULT 0,
    revisao_impresso         integer       DEFAULT 0,
    data_cadastro            timestamp     DEFAULT localtimestamp,
    -- tax data copied for the fiscal documents
    orm_codigo               integer,
    cst_consumidor           integer,
    icms_perc                numeric(18,4),
    icms_valor               numeric(18,4),
    pis_codigo_saida         integer,
    pis_perc                 numeric(18,4),
    pis_valor                numeric(18,4),
    cof_codigo_saida         integer,
    cofins_perc              numeric(18,4),
    cofins_valor             numeric(18,4),
    cfop_consumidor          varchar(4),
    cso_codigo               integer,
    mod_codigo               integer,
    redbasecalcicms          numeric(18,4),
    redbasecalcst            numeric(18,4),
    CONSTRAINT pk_vendaitem PRIMARY KEY (emp_001, ven_001, ite_001),
    CONSTRAINT fk_vendaitem_venda FOREIGN KEY (ven_001, emp_001) REFERENCES venda (ven_001, emp_001)
);
CREATE INDEX IF NOT EXISTS ix_vendaitem_venda ON vendaitem (ven_001);

-- Add-ons chosen for a sale line. quantidade 0 or less: as many as the line.
CREATE TABLE IF NOT EXISTS vendaitemopcional (
    id                integer GENERATED BY DEFAULT AS IDENTITY,
    ordem             integer,
    id_venda          integer       NOT NULL,
    id_empresa        integer,
    id_vendaitem      integer       NOT NULL,                     -- the line's ite_001
    id_opcional       integer       NOT NULL,
    unitario_fracao   boolean       DEFAULT false,
    valor             numeric(18,4) DEFAULT 0,                    -- price for the whole line
    quantidade        numeric(18,4) DEFAULT 0,
    imprime_completo  integer       DEFAULT 1,
    CONSTRAINT pk_vendaitemopcional PRIMARY KEY (id)
);
CREATE INDEX IF NOT EXISTS ix_vendaitemopcional_item ON vendaitemopcional (id_venda, id_vendaitem);

-- Package, note and option parts of a sale line. tipo "P": a product of the package, whose
-- id_registro is the product code (materiais.mat_004) as a number.
CREATE TABLE IF NOT EXISTS vendaitem_pacote (
    id           integer GENERATED BY DEFAULT AS IDENTITY,
    ordem        integer,
    id_venda     integer       NOT NULL,
    id_empresa   integer       NOT NULL,
    id_item      integer       NOT NULL,                          -- the line's ite_001
    id_registro  integer,
    tipo         varchar(1),
    descricao    varchar(200),
    quantidade   numeric(18,4) DEFAULT 0,
    valor        numeric(18,4) DEFAULT 0,
    tamanho      varchar(2),
    impresso     integer       DEFAULT 0,
    CONSTRAINT pk_vendaitem_pacote PRIMARY KEY (id)
);
-- Databases made before the rows had a company: each row takes its line's company. Where two
-- companies' sales shared the number the row was read by both; it goes to the lowest of them.
ALTER TABLE vendaitem_pacote ADD COLUMN IF NOT EXISTS id_empresa integer;
UPDATE vendaitem_pacote p SET id_empresa = COALESCE(
    (SELECT min(i.emp_001) FROM vendaitem i WHERE i.ven_001 = p.id_venda AND i.ite_001 = p.id_item),
    (SELECT min(v.emp_001) FROM venda v WHERE v.ven_001 = p.id_venda),
    (SELECT min(e.emp_001) FROM empresas e), 1)
WHERE p.id_empresa IS NULL;
ALTER TABLE vendaitem_pacote ALTER COLUMN id_empresa SET NOT NULL;
DROP INDEX IF EXISTS ix_vendaitem_pacote_item;
CREATE INDEX IF NOT EXISTS ix_vendaitem_pacote_empresa_item ON vendaitem_pacote (id_empresa, id_venda, id_item);

-- What open orders hold of a product (the stock check at sale entry) and the sales in a status.
CREATE INDEX IF NOT EXISTS ix_vendaitem_material ON vendaitem (mat_001, sit_001);
CREATE INDEX IF NOT EXISTS ix_venda_sit_001 ON venda (sit_001);
