-- Cash register and finance: shifts and their entries, sale closings, receivables, bank
-- accounts, and the customer account movements. Money is numeric(18,4).

-- Cash register shifts. id_situacao 4 open, 1 closed.
CREATE TABLE IF NOT EXISTS caixa (
    id_caixa                       integer       NOT NULL,          -- company maximum + 1
    id_empresa                     integer       NOT NULL,
    data_abertura                  timestamp,
    hora_abertura                  time,
    valor_inicial                  numeric(18,4) DEFAULT 0,
    id_usuario                     integer,
    id_situacao                    integer       DEFAULT 4,
    periodo_abertura               integer,                         -- 0 Manhã, 1 Tarde, 2 Noite, 3 Madrugada
    terminal                       varchar(100),
    data_fechamento                timestamp,
    hora_fechamento                time,
    valor_total                    numeric(18,4),
    valor_informado_dinheiro       numeric(18,4),
    valor_informado_cartao         numeric(18,4),
    valor_informado_cartao_debito  numeric(18,4),
    valor_informado_cheque         numeric(18,4),
    valor_informado_outros         numeric(18,4),
    valor_informado_pix            numeric(18,4),
    periodo_fechamento             integer,
    observacao                     bytea,
    CONSTRAINT pk_caixa PRIMARY KEY (id_caixa, id_empresa)
);

-- Cash register entries. item numbers the entries of one company's shift. classificacao:
-- V sale receipt, S supply, R withdrawal, C other credit, D other debit, E reversal of a sale
-- receipt. The note is bytes (sp_strtobytea).
CREATE TABLE IF NOT EXISTS caixaitem (
    id_empresa                    integer       NOT NULL,
    id_caixa                      integer       NOT NULL,
    item                          integer       NOT NULL,
    tipo_movimento                varchar(1)    NOT NULL,           -- "E" in, "S" out
    valor                         numeric(18,4) NOT NULL,
    data                          timestamp,
    hora                          time,
    observacao                    bytea,
    id_formapgto                  integer,
    id_venda                      integer,
    id_encerravenda               integer,
    item_encerravenda             integer,
    classificacao                 varchar(1),
    antecipado                    boolean       DEFAULT false,
    id_cpagar                     integer,
    id_creceber                   integer,
    rede                          varchar(100),
    rede_cnpj                     varchar(20),
    nsu                           varchar(100),
    codigo_autorizacao            varchar(100),
    codigo_autorizacao_reembolso  varchar(100),
    transacao_id                  varchar(100),
    bandeira                      varchar(100),
    taxa                          numeric(18,4) DEFAULT 0,
    valor_liquido                 numeric(18,4) DEFAULT 0,
    terminal                      varchar(100),
    id_usuario                    integer,
    descricao_integracao          text,
    CONSTRAINT pk_caixaitem PRIMARY KEY (id_empresa, id_caixa, item),
    CONSTRAINT fk_caixaitem_caixa FOREIGN KEY (id_caixa, id_empresa) REFERENCES caixa (id_caixa, id_empresa)
);
CREATE INDEX IF NOT EXISTS ix_caixaitem_venda ON caixaitem (id_venda);

-- Closing header of a settled sale (sit_001 1 settled, 2 cancelled) and its payment lines.
CREATE TABLE IF NOT EXISTS encerravenda (
    enc_001        integer       NOT NULL,
    emp_001        integer       NOT NULL,
    ven_001        integer       NOT NULL,
    cli_001        integer,
    enc_002        timestamp,
    enc_003        numeric(18,4) DEFAULT 0,                         -- sale total
    for_001        integer,                                         -- first payment method
    sit_001        integer       DEFAULT 1,
    enc_006        numeric(18,4) DEFAULT 0,                         -- surcharge
    enc_007        numeric(18,4) DEFAULT 0,                         -- discount
    ven_cpfconsum  varchar(20),
    ven_satstatus  integer,
    CONSTRAINT pk_encerravenda PRIMARY KEY (enc_001)
);
CREATE INDEX IF NOT EXISTS ix_encerravenda_venda ON encerravenda (ven_001);
-- Header keys come from a sequence, so two stations closing at once never share one; it
-- starts above the rows already there.
CREATE SEQUENCE IF NOT EXISTS encerravenda_enc_001_seq OWNED BY encerravenda.enc_001;
SELECT setval('encerravenda_enc_001_seq', MAX(enc_001)) FROM encerravenda
HAVING MAX(enc_001) >= (SELECT last_value FROM encerravenda_enc_001_seq);
ALTER TABLE encerravenda ALTER COLUMN enc_001 SET DEFAULT nextval('encerravenda_enc_001_seq');

CREATE TABLE IF NOT EXISTS encerravendaitem (
    emp_001         integer       NOT NULL,
    enc_001         integer       NOT NULL,
    ite_001         integer       NOT NULL,                         -- payment position from 1
    ite_002         timestamp,
    ite_003         numeric(18,4) DEFAULT 0,                        -- amount without change
    ite_004         integer,
    ite_005         numeric(18,4) DEFAULT 0,
    id_formapgto    integer,
    troco_dinheiro  numeric(18,4) DEFAULT 0,                        -- change given in cash
    sfi_codigo      integer,
    CONSTRAINT pk_encerravendaitem PRIMARY KEY (emp_001, enc_001, ite_001)
);

-- Receivables (4 open, 7 paid, 2 cancelled) and the amounts paid on them.
CREATE TABLE IF NOT EXISTS creceber (
    id_creceber              integer GENERATED BY DEFAULT AS IDENTITY,
    id_empresa               integer       NOT NULL,
    data                     timestamp,
    id_cliente               integer,
    id_conta                 integer,
    id_usuario               integer,
    id_venda                 integer,
    nota                     integer,
    descricao                text,
    valor_nota               numeric(18,4) DEFAULT 0,
    valor                    numeric(18,4) DEFAULT 0,
    valor_pago               numeric(18,4) DEFAULT 0,
    data_vencimento          timestamp,
    id_situacao              integer       DEFAULT 4,
    documento                text,
    id_usuario_pagamento     integer,
    data_pagamento           timestamp,
    id_usuario_cancelamento  integer,
    data_cancelamento        timestamp,
    valor_desconto           numeric(18,4),
    valor_acrescimo          numeric(18,4),
    CONSTRAINT pk_creceber PRIMARY KEY (id_creceber)
);
CREATE INDEX IF NOT EXISTS ix_creceber_venda ON creceber (id_venda);
CREATE INDEX IF NOT EXISTS ix_creceber_cliente ON creceber (id_cliente, id_situacao);

CREATE TABLE IF NOT EXISTS creceber_parcela (
    id_creceber  integer       NOT NULL,
    parcela      integer       NOT NULL,                            -- per receivable, from 1
    id_empresa   integer,
    valor        numeric(18,4) DEFAULT 0,
    data         timestamp,
    id_situacao  integer       DEFAULT 4,                           -- 4 active, 2 cancelled
    id_usuario   integer,
    CONSTRAINT pk_creceber_parcela PRIMARY KEY (id_creceber, parcela),
    CONSTRAINT fk_creceber_parcela_creceber FOREIGN KEY (id_creceber) REFERENCES creceber (id_creceber)
);

-- Bank and cash accounts with their running balance, and their movements.
CREATE TABLE IF NOT EXISTS contacorrente (
    id_contacorrente  integer GENERATED BY DEFAULT AS IDENTITY,
    id_empresa        integer       NOT NULL,
    agencia           text,
    conta             text,
    banco             text,
    saldo             numeric(18,4) NOT NULL DEFAULT 0,
    id_situacao       integer       DEFAULT 4,
    observacao        varchar(100),                                 -- the account's name
    CONSTRAINT pk_contacorrente PRIMARY KEY (id_contacorrente)
);

CREATE TABLE IF NOT EXISTS movimentocontacorrente (
    id_movimento      integer GENERATED BY DEFAULT AS IDENTITY,
    id_empresa        integer       NOT NULL,
    id_contacorrente  integer       NOT NULL,
    id_cpagar         integer,
    id_creceber       integer,
    valor             numeric(18,4) NOT NULL,
    tipo_movimento    varchar(1)    NOT NULL,                       -- "E" / "S"
    id_usuario        integer,
    observacao        text,
    data              timestamp,
    CONSTRAINT pk_movimentocontacorrente PRIMARY KEY (id_movimento)
);

-- Customer account movements: "S" the customer owes more (or used store credit), "E" a payment
-- or reversal. lancamento_manual marks the store-credit movements. The note is bytes.
CREATE TABLE IF NOT EXISTS movimentocontacliente (
    id                 integer GENERATED BY DEFAULT AS IDENTITY,
    id_empresa         integer       NOT NULL,
    id_cliente         integer       NOT NULL,
    id_usuario         integer,
    valor              numeric(18,4) NOT NULL,
    tipo_movimento     varchar(1)    NOT NULL,
    observacao         bytea,
    data               timestamp,
    id_venda           integer,
    lancamento_manual  boolean       NOT NULL DEFAULT false,
    CONSTRAINT pk_movimentocontacliente PRIMARY KEY (id)
);
CREATE INDEX IF NOT EXISTS ix_movimentocontacliente_venda ON movimentocontacliente (id_venda);
CREATE INDEX IF NOT EXISTS ix_movimentocontacliente_cliente ON movimentocontacliente (id_cliente, data);

-- The account that receives a payment method's on-credit sales.
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS id_conta integer;

-- Marketplace table orders and the tab sale that received their lines.
CREATE TABLE IF NOT EXISTS integracao_referencia_mesa (
    data_hora         timestamp,
    id_venda          integer,
    referencia        text,
    referencia_curta  text,
    status            text,
    integracao        text
);

-- Payment conditions of a company: the number of instalments of an on-credit plan and either
-- their day offsets (condicaopagamentoparcela) or the day of the month they fall on.
CREATE TABLE IF NOT EXISTS condicaopagamento (
    id_condicaopagamento  integer       NOT NULL,
    id_empresa            integer       NOT NULL,
    descricao             varchar(100)  NOT NULL,
    id_situacao           integer       DEFAULT 4,
    numero_parcelas       integer       NOT NULL DEFAULT 1,
    periodicidade         integer       NOT NULL DEFAULT 30,
    periodicidade_inicio  integer       NOT NULL DEFAULT 0,                -- due day 1..31, 0 none
    possui_entrada        boolean       NOT NULL DEFAULT false,
    CONSTRAINT pk_condicaopagamento PRIMARY KEY (id_condicaopagamento, id_empresa)
);

CREATE TABLE IF NOT EXISTS condicaopagamentoparcela (
    id_condicaopagamento  integer  NOT NULL,
    id_empresa            integer  NOT NULL,
    nro_parcela           integer  NOT NULL,
    dias_prazo            integer,
    CONSTRAINT pk_condicaopagamentoparcela PRIMARY KEY (id_condicaopagamento, id_empresa, nro_parcela),
    CONSTRAINT fk_condicaopagamentoparcela_condicao FOREIGN KEY (id_condicaopagamento, id_empresa)
        REFERENCES condicaopagamento (id_condicaopagamento, id_empresa) ON DELETE CASCADE
);

-- The balance of a shift: every entry signed by its direction, the opening float (item 1)
-- included; the closing stores it and the statement compares the informed total with it.
CREATE OR REPLACE FUNCTION fn_saldo_caixa(p_id_caixa integer, p_id_empresa integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(SUM(CASE WHEN tipo_movimento = 'E' THEN valor ELSE -valor END), 0)::numeric(18,4)
      FROM caixaitem
     WHERE id_caixa = p_id_caixa AND id_empresa = p_id_empresa
$$;

-- The shift statement reads the sales opened in a shift.
CREATE INDEX IF NOT EXISTS ix_venda_caixa_abertura ON venda (id_caixa_abertura, emp_001);

-- Card transactions a checkout or the card console settled: one row per approved payment or
-- refund.
CREATE TABLE IF NOT EXISTS log_tef (
    id                  integer GENERATED BY DEFAULT AS IDENTITY,
    codigo_autorizacao  text,
    nsu                 text,
    tipo                text,
    motivo              text,
    usuario             text,
    valor               double precision,
    id_venda            integer,
    data_hora           timestamp,
    bandeira            text,
    CONSTRAINT pk_log_tef PRIMARY KEY (id)
);

-- A refund request the console made for a request row: the row it refunds.
ALTER TABLE fila_tef ADD COLUMN IF NOT EXISTS id_fila_estornada integer;

-- The terminals' app takes the oldest pending request of its serial; the console lists by date.
-- A terminal serves whichever company its station is logged into, so its queue is read across
-- companies; each request and each card log row carries the company of the sale it pays, and the
-- stations and the console act on their own company's only. Older rows take the company of their
-- sale (the one whose cash shift the request names, where two companies have that sale number),
-- a log row that of its request's authorization code, else the first company.
ALTER TABLE fila_tef ADD COLUMN IF NOT EXISTS id_empresa integer;
UPDATE fila_tef f
   SET id_empresa = COALESCE((SELECT v.emp_001 FROM venda v WHERE v.ven_001 = f.venda
                               ORDER BY (v.id_caixa_abertura IS NOT DISTINCT FROM f.id_caixa) DESC, v.emp_001 LIMIT 1),
                             (SELECT min(e.emp_001) FROM empresas e), 1)
 WHERE f.id_empresa IS NULL;
ALTER TABLE fila_tef ALTER COLUMN id_empresa SET NOT NULL;
ALTER TABLE log_tef ADD COLUMN IF NOT EXISTS id_empresa integer;
UPDATE log_tef l
   SET id_empresa = COALESCE((SELECT f.id_empresa FROM fila_tef f WHERE f.codigo_autorizacao = l.codigo_autorizacao
                               AND COALESCE(l.codigo_autorizacao, '') <> '' ORDER BY f.id LIMIT 1),
                             (SELECT min(v.emp_001) FROM venda v WHERE v.ven_001 = l.id_venda),
                             (SELECT min(e.emp_001) FROM empresas e), 1)
 WHERE l.id_empresa IS NULL;
ALTER TABLE log_tef ALTER COLUMN id_empresa SET NOT NULL;
CREATE INDEX IF NOT EXISTS ix_fila_tef_terminal ON fila_tef (terminal, status, id);
CREATE INDEX IF NOT EXISTS ix_fila_tef_data ON fila_tef (data_insert);
CREATE INDEX IF NOT EXISTS ix_log_tef_empresa_venda ON log_tef (id_empresa, id_venda);

-- The terminals' app logs in with a login of its own that is a member of this role: it reads
-- the request queue and writes only the answer columns, never the amount, the sale or who asked.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zunfo_terminal_tef') THEN
        CREATE ROLE zunfo_terminal_tef NOLOGIN;
    END IF;
    GRANT SELECT ON fila_tef TO zunfo_terminal_tef;
    GRANT UPDATE (status, msg_usuario, nsu, bandeira, rede, codigo_autorizacao, transacao_id, data_update,
                  usuario_maquina, comprovante) ON fila_tef TO zunfo_terminal_tef;
EXCEPTION WHEN insufficient_privilege THEN
    RAISE NOTICE 'papel zunfo_terminal_tef não criado: %', SQLERRM;
END
$$;
