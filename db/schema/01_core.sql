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

-- Users of every company: login, permissions, waiter and courier roles, courier rates.
-- usu_004 holds the password verifier ("pbkdf2-sha256$<iterations>$<salt>$<hash>", Base64);
-- a plain password left by an older installation is replaced by its verifier at the next
-- login. sit_001 4 active, 3 inactive; dat_001_3 set (deleted) blocks the login.
CREATE TABLE IF NOT EXISTS usuarios (
    usu_001                            integer      NOT NULL,
    usu_002                            varchar(30)  NOT NULL,
    usu_003                            varchar(30),
    usu_004                            varchar(255),
    usu_005                            bytea,
    sit_001                            integer      DEFAULT 4,
    usu_001_1                          integer,
    usu_001_2                          integer,
    usu_001_3                          integer,
    dat_001_1                          timestamp,
    dat_001_2                          timestamp,
    dat_001_3                          timestamp,
    uuid                               varchar(50),
    b_alteracao_estoque                boolean      DEFAULT false,
    b_alteracao_precou_venda           boolean      DEFAULT false,
    b_acesso_cpagar_creceber           boolean      DEFAULT false,
    b_acesso_configuracao              boolean      DEFAULT false,
    b_excluir_contas_receber           boolean      DEFAULT false,
    b_permite_desconto                 boolean      DEFAULT false,
    b_acesso_vendas                    boolean      DEFAULT false,
    b_acesso_cadastros                 boolean      DEFAULT false,
    b_acesso_estoque                   boolean      DEFAULT false,
    b_acesso_caixa_atual               boolean      DEFAULT false,
    b_acesso_relatorios                boolean      DEFAULT false,
    b_acesso_financeiro                boolean      DEFAULT false,
    b_acesso_graficos                  boolean      DEFAULT false,
    b_acesso_configuracao_sistema      boolean      DEFAULT false,
    b_acesso_suporte                   boolean      DEFAULT false,
    b_acesso_venda_balcao              boolean      DEFAULT false,
    b_acesso_venda_comanda             boolean      DEFAULT false,
    b_acesso_venda_delivery            boolean      DEFAULT false,
    b_acesso_venda_mesa                boolean      DEFAULT false,
    b_acesso_venda_pdv                 boolean      DEFAULT false,
    b_acesso_venda_touch               boolean      DEFAULT false,
    b_cancelamento_mesa                boolean      DEFAULT false,
    b_cancelamento_balcao              boolean      DEFAULT false,
    b_cancelamento_pdv                 boolean      DEFAULT false,
    b_cancelamento_delivery            boolean      DEFAULT false,
    b_acesso_caixa                     boolean      DEFAULT false,
    b_acesso_mov_caixa                 boolean      DEFAULT false,
    b_acesso_abertura_caixa            boolean      DEFAULT false,
    b_acesso_produtos                  boolean      DEFAULT false,
    b_acesso_clientes                  boolean      DEFAULT false,
    b_acesso_usuarios                  boolean      DEFAULT false,
    b_transferencia_mesa               boolean      DEFAULT false,
    b_reabrir_mesa_comanda             boolean      DEFAULT false,
    b_agrupar_mesa                     boolean      DEFAULT false,
    b_permite_excluir_pagamento        boolean      DEFAULT false,
    b_permite_reimpressao              boolean      DEFAULT false,
    b_transferencia_item               boolean      DEFAULT false,
    b_cancelamento_item                boolean      DEFAULT false,
    b_reimpressao_item                 boolean      DEFAULT false,
    b_converter_para_mesa              boolean      DEFAULT false,
    b_receber_conta                    boolean      DEFAULT false,
    b_impressao_totalizador_caixa      boolean      DEFAULT false,
    b_acesso_devolucao                 boolean      DEFAULT false,
    b_funcao_garcom                    boolean      DEFAULT false,
    b_funcao_entregador                boolean      DEFAULT false,
    diaria_segunda                     double precision,
    diaria_terca                       double precision,
    diaria_quarta                      double precision,
    diaria_quinta                      double precision,
    diaria_sexta                       double precision,
    diaria_sabado                      double precision,
    diaria_domingo                     double precision,
    valor_saida_segunda                double precision,
    valor_saida_terca                  double precision,
    valor_saida_quarta                 double precision,
    valor_saida_quinta                 double precision,
    valor_saida_sexta                  double precision,
    valor_saida_sabado                 double precision,
    valor_saida_domingo                double precision,
    taxa_casa_segunda                  double precision,
    taxa_casa_terca                    double precision,
    taxa_casa_quarta                   double precision,
    taxa_casa_quinta                   double precision,
    taxa_casa_sexta                    double precision,
    taxa_casa_sabado                   double precision,
    taxa_casa_domingo                  double precision,
    CONSTRAINT pk_usuarios PRIMARY KEY (usu_001)
);
-- Login names are unique without regard to case and outer blanks, so a login finds one user
-- and two stations saving one login at once cannot both succeed.
DROP INDEX IF EXISTS uk_usuarios_login;
CREATE UNIQUE INDEX IF NOT EXISTS uk_usuarios_login_trim ON usuarios (upper(trim(usu_003)));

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

-- The key of the secrets kept in shared rows (the company's certificate password, enciphered
-- under it with AES-256-GCM), made by the first station that needs one. The reports' reader
-- role is never given it.
CREATE TABLE IF NOT EXISTS chave_segredos (
    id     integer NOT NULL,
    chave  bytea   NOT NULL,
    CONSTRAINT pk_chave_segredos PRIMARY KEY (id),
    CONSTRAINT ck_chave_segredos_unica CHECK (id = 1)
);

-- Caller-ID events: the number, when, and what happened ("LIGAÇÃO IDENTIFICADA", ...).
CREATE TABLE IF NOT EXISTS log_bina (
    id         integer GENERATED BY DEFAULT AS IDENTITY,
    numero     varchar(30),
    data_hora  timestamp    DEFAULT localtimestamp,
    status     varchar(50),
    CONSTRAINT pk_log_bina PRIMARY KEY (id)
);
CREATE INDEX IF NOT EXISTS ix_log_bina_data ON log_bina (data_hora);
