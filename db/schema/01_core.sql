-- Core tables: the establishment row and the tables the database helpers and settings read.
-- Later areas add their own files (NN_area.sql); columns are added here by the issues that need them.

-- Reference tables of addresses: country, state, city.
CREATE TABLE IF NOT EXISTS paises (
    pai_001                   integer      NOT NULL,
    pai_002                   varchar(100),
    CONSTRAINT pk_paises PRIMARY KEY (pai_001)
);

CREATE TABLE IF NOT EXISTS estados (
    est_001                   integer      NOT NULL,
    est_002                   varchar(60),
    est_003                   varchar(2),
    pai_001                   integer,
    CONSTRAINT pk_estados PRIMARY KEY (est_001),
    CONSTRAINT fk_estados_paises FOREIGN KEY (pai_001) REFERENCES paises (pai_001)
);

CREATE TABLE IF NOT EXISTS cidades (
    cid_001                   integer      NOT NULL,
    cid_002                   varchar(100),
    cid_003                   varchar(20),
    est_001                   integer,
    CONSTRAINT pk_cidades PRIMARY KEY (cid_001),
    CONSTRAINT fk_cidades_estados FOREIGN KEY (est_001) REFERENCES estados (est_001)
);

-- Users: only what the company row's audit names need; the login and the user
-- registration add their columns.
CREATE TABLE IF NOT EXISTS usuarios (
    usu_001                   integer      NOT NULL,
    usu_002                   varchar(30)  NOT NULL,
    sit_001                   integer      DEFAULT 4,
    CONSTRAINT pk_usuarios PRIMARY KEY (usu_001)
);

CREATE TABLE IF NOT EXISTS empresas (
    emp_001                   integer      NOT NULL,
    emp_002                   varchar(150),
    emp_003                   varchar(150),
    emp_004                   varchar(20),
    emp_005                   varchar(20),
    emp_006                   varchar(20),
    emp_007                   varchar(20),
    emp_008                   varchar(100),
    emp_011                   varchar(100),
    emp_012                   varchar(100),
    emp_013                   varchar(30),
    emp_014                   varchar(150),
    cep_002                   varchar(9),
    cep_003                   varchar(50),
    cep_004                   varchar(125),
    cid_001                   integer,
    codigo_ibge               varchar(20),
    crt_codigo                integer,
    aliquota_sn               numeric(18,4) DEFAULT 0,
    controla_justificativa_desconto      boolean DEFAULT false,
    controla_justificativa_cancelamento  boolean DEFAULT false,
    numero_pedido_por_canal   integer      DEFAULT 0,
    id_revenda                integer,
    bloqueia_estoque_negativo boolean      DEFAULT false,
    controla_desconto         boolean      DEFAULT false,
    percentual_desconto       integer      DEFAULT 0,
    habilita_online           integer      DEFAULT 0,
    modo_escpos               integer      DEFAULT 0,
    intervalo_monitoramento   integer      DEFAULT 5,
    intervalo_impressoes      integer      DEFAULT 1000,
    fila_unica                integer      DEFAULT 0,
    exibe_msg_erro_impressora    integer   DEFAULT 1,
    exibe_msg_ocupado_impressora integer   DEFAULT 1,
    taxa_servico              numeric(18,4) DEFAULT 0,
    taxa_servico_regulamentada integer     DEFAULT 0,
    tipo_couvert_mesa         integer      DEFAULT 0,
    tipo_couvert_comanda      integer      DEFAULT 0,
    tempo_sem_pedido          integer      DEFAULT 0,
    taxadeliverypadrao        numeric(18,4) DEFAULT 0,
    b_pdv_coletivo            boolean      DEFAULT false,
    b_permite_fechamento_caixa_venda_aberta boolean DEFAULT false,
    numero_comanda_inicio     integer,
    numero_comanda_fim        integer,
    numero_nfce               integer,
    aliqmunicipalpadrao       numeric(18,4) DEFAULT 0,
    aliqestadualpadrao        numeric(18,4) DEFAULT 0,
    aliqfednacionalpadrao     numeric(18,4) DEFAULT 0,
    certificado               bytea,
    senha_certificado         text,
    usu_001_1                 integer,
    usu_001_2                 integer,
    dat_001_1                 timestamp,
    dat_001_2                 timestamp,
    sit_001                   integer      DEFAULT 4,
    log_sql                   integer      DEFAULT 1,
    log_segundos              integer      DEFAULT 120,
    log_buffer_linhas         integer      DEFAULT 500,
    via_estabelecimento_nfce  integer      DEFAULT 1,
    CONSTRAINT pk_empresas PRIMARY KEY (emp_001),
    CONSTRAINT fk_empresas_cidades FOREIGN KEY (cid_001) REFERENCES cidades (cid_001)
);
