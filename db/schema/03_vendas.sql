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

-- Products and order-step links, with the columns the next codes read; the registrations
-- add the rest.
CREATE TABLE IF NOT EXISTS materiais (
    mat_001         integer      NOT NULL,
    emp_001         integer      NOT NULL,
    mat_003         varchar(60),              -- description
    mat_004         varchar(50),              -- product code
    gtin            varchar(15),
    sit_001         integer      DEFAULT 4,
    produto_padrao  boolean      DEFAULT false,
    CONSTRAINT pk_materiais PRIMARY KEY (mat_001, emp_001)
);

CREATE TABLE IF NOT EXISTS etapa_produtos (
    id          serial       NOT NULL,
    id_etapa    integer,
    id_produto  varchar(50),                  -- product code (materiais.mat_004)
    ordem       integer,
    status      integer      DEFAULT 1,
    CONSTRAINT pk_etapa_produtos PRIMARY KEY (id)
);
