-- Registrations and stock: products with their sizes, prices and technical sheets, ingredients,
-- add-ons, promotions, categories, units, customers, order-step links, and the stock movements
-- the posting routines write. Money and quantities are numeric(18,4).

CREATE TABLE IF NOT EXISTS categoria (
    cat_001                       integer      NOT NULL,
    emp_001                       integer      NOT NULL,
    cat_002                       varchar(40)  NOT NULL,            -- name, upper case
    cat_003                       integer      DEFAULT 1,
    sit_001                       integer      DEFAULT 4,
    b_exibir_icone                boolean      DEFAULT false,
    arquivo_img                   varchar(200),
    exibe_comanda                 integer      DEFAULT 1,
    exibe_touch                   integer      DEFAULT 1,
    exibe_totem                   integer      DEFAULT 0,
    favorito                      integer      DEFAULT 0,
    cor                           varchar(50),
    minimo_opcionais              integer      DEFAULT -1,
    maximo_opcionais              integer      DEFAULT -1,
    nao_totaliza_cupom            boolean      DEFAULT false,          -- lines left out of the receipt total
    nao_fraciona_outra_categoria  integer      DEFAULT 0,
    exporta_integracao            boolean      DEFAULT true,
    ordem_online                  integer,
    uuid                          varchar(50),
    usu_001_1                     integer,
    usu_001_2                     integer,
    usu_001_3                     integer,
    dat_001_1                     timestamp,
    dat_001_2                     timestamp,
    dat_001_3                     timestamp,
    CONSTRAINT pk_categoria PRIMARY KEY (cat_001, emp_001)
);

CREATE TABLE IF NOT EXISTS unidades (
    uni_001    integer      NOT NULL,
    emp_001    integer      NOT NULL,
    uni_002    varchar(15)  NOT NULL,                               -- name
    uni_003    varchar(3)   NOT NULL,                               -- abbreviation ("KG", "UN"); not unique
    sit_001    integer      DEFAULT 4,
    usu_001_1  integer,
    dat_001_1  timestamp,
    usu_001_2  integer,
    dat_001_2  timestamp,
    usu_001_3  integer,
    dat_001_3  timestamp,
    CONSTRAINT pk_unidades PRIMARY KEY (uni_001, emp_001)
);

-- Products. mtp_001 = 1: sales and cancellations move the product's stock (mat_016).
CREATE TABLE IF NOT EXISTS materiais (
    mat_001                      integer       NOT NULL,
    emp_001                      integer       NOT NULL,
    mat_002                      varchar(15),
    mat_003                      varchar(60),                       -- description
    mat_004                      varchar(50),                       -- product code
    mat_005                      varchar(8),
    mat_006                      numeric(18,4) DEFAULT 0,           -- technical-sheet cost per unit
    mat_007                      text,
    mat_008                      numeric(18,4) DEFAULT 0,           -- counter and table price
    mat_009                      integer       DEFAULT 0,           -- 0 goods, 1 service
    mat_010                      bytea,                             -- picture (JPEG)
    mat_011                      text,
    mat_012                      numeric(18,4) DEFAULT 0,           -- product (resale) cost per unit
    mat_013                      timestamp,
    mat_014                      numeric(18,4) DEFAULT 0,           -- minimum stock
    mat_015                      numeric(18,4) DEFAULT 0,
    mat_016                      numeric(18,4) DEFAULT 0,           -- stock
    mat_017                      numeric(18,4) DEFAULT 0,
    mat_018                      numeric(18,4) DEFAULT 0,           -- markup %
    mat_019                      varchar(30),
    mat_020                      numeric(18,4) DEFAULT 0,
    mat_021                      integer       DEFAULT -1,          -- production printer code, -1 none
    gtin                         varchar(15),
    cat_001                      integer,
    uni_001                      integer,
    und_estoque                  integer,
    conversao                    numeric(18,4) DEFAULT 1,           -- stock units per sold unit
    sit_001                      integer       DEFAULT 4,
    mtp_001                      integer       DEFAULT 0,           -- 1: sales move this product's stock
    id_produto_vinculado         integer,                           -- moved with this product
    qtde_conversao_vinculado     numeric(18,4),                     -- of the linked product per unit
    b_peso_balanca               boolean       DEFAULT false,
    b_exporta_peso_balanca       boolean       DEFAULT false,
    sem_taxa_servico             boolean       DEFAULT false,
    b_venda_tamanho              boolean       DEFAULT false,
    fracionado                   boolean       DEFAULT false,
    exibe_totem                  integer       DEFAULT 0,
    disponibilidade_por_dia      boolean       DEFAULT false,
    rodizio                      integer       DEFAULT 0,
    produto_padrao               boolean       DEFAULT false,
    taxa_servico                 integer       DEFAULT 0,           -- 1: the service-charge product
    valor_tabela2                numeric(18,4) DEFAULT 0,
    tamanho_padrao               varchar(2),
    valor_tam_p                  numeric(18,4) DEFAULT 0,
    valor_tam_m                  numeric(18,4) DEFAULT 0,
    valor_tam_g                  numeric(18,4) DEFAULT 0,
    valor_tam_gg                 numeric(18,4) DEFAULT 0,
    valor_tam_extra              numeric(18,4) DEFAULT 0,
    valor_tam_p_delivery         numeric(18,4) DEFAULT 0,
    valor_tam_m_delivery         numeric(18,4) DEFAULT 0,           -- also the delivery price without sizes
    valor_tam_g_delivery         numeric(18,4) DEFAULT 0,
    valor_tam_gg_delivery        numeric(18,4) DEFAULT 0,
    valor_tam_extra_delivery     numeric(18,4) DEFAULT 0,
    -- tax data
    ncm                          varchar(10),
    cest                         varchar(7),
    orm_codigo                   integer,
    cst_consumidor               integer,
    cso_codigo                   integer,
    csosn_nfe                    varchar(10),
    cfop_consumidor              varchar(4),
    pis_codigo_saida             integer,
    cof_codigo_saida             integer,
    icms                         numeric(18,4) DEFAULT 0,
    pis                          numeric(18,4) DEFAULT 0,
    cofins                       numeric(18,4) DEFAULT 0,
    c_benef                      varchar(10),
    codigo_anp                   varchar(50),
    descricao_anp                varchar(50),
    icms_partida                 numeric(18,4) DEFAULT 0,
    porcentagem_glp              numeric(18,4) DEFAULT 0,
    porcentagem_gnn              numeric(18,4) DEFAULT 0,
    porcentagem_gni              numeric(18,4) DEFAULT 0,
    und_tributavel               integer,
    quantidade_tributavel        numeric(18,4) DEFAULT 0,
    base_icms_retido             numeric(18,4) DEFAULT 0,
    aliquota_icms_retido         numeric(18,4) DEFAULT 0,
    valor_icms_retido            numeric(18,4) DEFAULT 0,
    valor_icms_substituto        numeric(18,4) DEFAULT 0,
    ref_cst                      varchar(10),
    ref_cclasstrib               varchar(10),
    ref_aliq_ibs_mun             numeric(18,4) DEFAULT 0,
    ref_aliq_ibs_uf              numeric(18,4) DEFAULT 0,
    ref_aliq_cbs                 numeric(18,4) DEFAULT 0,
    ref_red_ibs                  numeric(18,4) DEFAULT 0,
    ref_red_cbs                  numeric(18,4) DEFAULT 0,
    ref_integra_base_icms        integer       DEFAULT 0,
    ref_nao_integra_bc           integer       DEFAULT 0,
    cfop_revendedor              varchar(4),
    cst_revendedor               integer,
    pis_codigo                   integer,
    pis_codigo_entrada           integer,
    cof_codigo_entrada           integer,
    iva                          numeric(18,4) DEFAULT 0,
    redbasecalcst                numeric(18,4) DEFAULT 0,
    redbasecalcicms              numeric(18,4) DEFAULT 0,
    ipi                          numeric(18,4) DEFAULT 0,
    mat_aliqmunicipal            numeric(18,4) DEFAULT 0,
    mat_aliqestadual             numeric(18,4) DEFAULT 0,
    mat_aliqfederal              numeric(18,4) DEFAULT 0,
    ind_escala                   varchar(3),
    cnpj_fabricante              text,
    -- printing, online and display
    imprime_delivery             boolean       DEFAULT true,
    imprime_vale_produto         integer       DEFAULT 0,
    imprime_revisao              integer       DEFAULT 0,
    exporta_integracao           boolean       DEFAULT true,
    status_integracao            boolean       DEFAULT true,
    exporta_integracao_cardapio  boolean       DEFAULT true,
    integrado                    boolean       DEFAULT false,
    online                       boolean       DEFAULT false,       -- cleared whenever the row changes
    tempo_producao               integer       DEFAULT 0,
    tipo_producao                varchar(1)    DEFAULT 'P',
    prazo_validade               integer       DEFAULT 0,
    modo_preparo                 text,
    descricao                    varchar(500),                      -- composition text
    imagem_online                boolean       DEFAULT false,
    destaque                     integer       DEFAULT 0,
    novidade                     integer       DEFAULT 0,
    exibe_smart                  integer       DEFAULT 0,
    mar_001                      integer,
    gar_001                      integer,
    val_001                      integer,
    uuid                         varchar(50),
    usu_001_1                    integer,
    usu_001_2                    integer,
    usu_001_3                    integer,
    dat_001_1                    timestamp,
    dat_001_2                    timestamp,
    dat_001_3                    timestamp,
    CONSTRAINT pk_materiais PRIMARY KEY (mat_001, emp_001)
);
CREATE INDEX IF NOT EXISTS ix_materiais_mat_004 ON materiais (mat_004);

-- The company's display names of the sizes P, M, G, GG and E; one row per company.
CREATE TABLE IF NOT EXISTS desc_tamanho_material (
    id_empresa     integer      NOT NULL,
    tamanho_p      varchar(100),
    tamanho_m      varchar(100),
    tamanho_g      varchar(100),
    tamanho_gg     varchar(100),
    tamanho_extra  varchar(100),
    CONSTRAINT pk_desc_tamanho_material PRIMARY KEY (id_empresa)
);
INSERT INTO desc_tamanho_material (id_empresa, tamanho_p, tamanho_m, tamanho_g, tamanho_gg, tamanho_extra)
SELECT 1, 'PEQUENA', 'MÉDIA', 'GRANDE', 'GIGANTE', 'EXTRA'
WHERE NOT EXISTS (SELECT 1 FROM desc_tamanho_material WHERE id_empresa = 1);

-- What two stations saving products at once could otherwise both write: one code and one bar
-- code per company (blank bar codes are many; two restaurants may both sell the same can).
CREATE UNIQUE INDEX IF NOT EXISTS uk_materiais_codigo ON materiais (emp_001, mat_004);
DROP INDEX IF EXISTS uk_materiais_gtin;
CREATE UNIQUE INDEX IF NOT EXISTS uk_materiais_gtin_empresa ON materiais (emp_001, gtin) WHERE btrim(gtin) <> '';
-- The duplicate checks of the product import and of the record compare codes, bar codes and
-- descriptions without case; without these each check reads the whole table.
CREATE INDEX IF NOT EXISTS ix_materiais_codigo_upper ON materiais (emp_001, upper(mat_004));
CREATE INDEX IF NOT EXISTS ix_materiais_gtin_upper ON materiais (upper(gtin));
CREATE INDEX IF NOT EXISTS ix_materiais_descricao_upper ON materiais (emp_001, upper(mat_003));

-- Weekly availability windows of a product (dia_semana 1 Sunday .. 7 Saturday).
CREATE TABLE IF NOT EXISTS materiais_agenda (
    id                  integer GENERATED BY DEFAULT AS IDENTITY,
    id_produto          integer      NOT NULL,                     -- materiais.mat_001
    dia_semana          integer      NOT NULL,
    dia_semana_extenso  varchar(20),
    hora_inicio         time,
    hora_fim            time,
    id_empresa          integer      NOT NULL,                     -- materiais.emp_001
    CONSTRAINT pk_materiais_agenda PRIMARY KEY (id)
);

-- Tickets printed for a sold product on another printer (codigo_impressora is the printer's
-- code, as on the sale line); an empty text prints the product's own description.
CREATE TABLE IF NOT EXISTS materiais_ticket (
    id                 integer GENERATED BY DEFAULT AS IDENTITY,
    id_produto         integer      NOT NULL,                     -- materiais.mat_001
    texto              text,
    codigo_impressora  integer,
    id_empresa         integer      NOT NULL,                     -- materiais.emp_001
    CONSTRAINT pk_materiais_ticket PRIMARY KEY (id)
);

-- Databases made before the windows and tickets had a company read each row for every
-- company with a product of that id: each such company keeps it, as a copy of its own. Both
-- tables take the same steps; the names come from this fixed list.
DO $$
DECLARE
    t text;
    colunas text;
BEGIN
    FOREACH t IN ARRAY ARRAY['materiais_agenda', 'materiais_ticket'] LOOP
        EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS id_empresa integer', t);
        SELECT string_agg(quote_ident(column_name), ', ' ORDER BY ordinal_position) INTO colunas
          FROM information_schema.columns
         WHERE table_schema = current_schema() AND table_name = t AND column_name NOT IN ('id', 'id_empresa');
        EXECUTE format('INSERT INTO %1$I (%2$s, id_empresa) SELECT %3$s, m.emp_001 FROM %1$I a '
                       'JOIN materiais m ON m.mat_001 = a.id_produto WHERE a.id_empresa IS NULL '
                       'AND m.emp_001 > (SELECT min(k.emp_001) FROM materiais k WHERE k.mat_001 = a.id_produto) '
                       'ORDER BY a.id, m.emp_001', t, colunas, 'a.' || replace(colunas, ', ', ', a.'));
        EXECUTE format('UPDATE %I a SET id_empresa = COALESCE((SELECT min(m.emp_001) FROM materiais m '
                       'WHERE m.mat_001 = a.id_produto), (SELECT min(e.emp_001) FROM empresas e), 1) '
                       'WHERE a.id_empresa IS NULL', t);
        EXECUTE format('ALTER TABLE %I ALTER COLUMN id_empresa SET NOT NULL', t);
        EXECUTE format('DROP INDEX IF EXISTS %I', 'ix_' || t || '_produto');
        EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON %I (id_empresa, id_produto)', 'ix_' || t || '_empresa_produto', t);
    END LOOP;
END
$$;

-- Deleting a category, unit, product, ingredient or optional that other rows still use is refused as a foreign key
-- would refuse it (SQLSTATE 23503), so the editors offer to inactivate it instead. Triggers
-- rather than foreign keys: the referencing columns are not keyed by the company everywhere.
CREATE OR REPLACE FUNCTION fn_recusa_exclusao_em_uso() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_usado boolean := false;
BEGIN
    IF TG_TABLE_NAME = 'categoria' THEN
        v_usado := EXISTS (SELECT 1 FROM materiais WHERE cat_001 = OLD.cat_001 AND emp_001 = OLD.emp_001);
    ELSIF TG_TABLE_NAME = 'unidades' THEN
        v_usado := EXISTS (SELECT 1 FROM materiais WHERE emp_001 = OLD.emp_001
                              AND (uni_001 = OLD.uni_001 OR und_estoque = OLD.uni_001 OR und_tributavel = OLD.uni_001))
                OR EXISTS (SELECT 1 FROM composicao WHERE id_empresa = OLD.emp_001 AND id_unidade = OLD.uni_001);
    ELSIF TG_TABLE_NAME = 'materiais' THEN
        v_usado := EXISTS (SELECT 1 FROM vendaitem WHERE mat_001 = OLD.mat_001 AND emp_001 = OLD.emp_001)
                OR EXISTS (SELECT 1 FROM movimentoestoque WHERE id_material = OLD.mat_001 AND id_empresa = OLD.emp_001)
                OR EXISTS (SELECT 1 FROM materiais_composicao WHERE tipo = 'P' AND id_composicao = OLD.mat_001
                              AND COALESCE(id_empresa, OLD.emp_001) = OLD.emp_001)
                OR EXISTS (SELECT 1 FROM materiais WHERE id_produto_vinculado = OLD.mat_001 AND emp_001 = OLD.emp_001
                              AND mat_001 <> OLD.mat_001);
    ELSIF TG_TABLE_NAME = 'composicao' THEN
        v_usado := EXISTS (SELECT 1 FROM materiais_composicao WHERE tipo = 'I' AND id_composicao = OLD.id_composicao)
                OR EXISTS (SELECT 1 FROM opcionais_composicao WHERE tipo = 'I' AND id_composicao = OLD.id_composicao)
                OR EXISTS (SELECT 1 FROM movimento_estoque_composicao WHERE id_composicao = OLD.id_composicao);
    ELSIF TG_TABLE_NAME = 'opcional' THEN
        v_usado := EXISTS (SELECT 1 FROM vendaitemopcional WHERE id_opcional = OLD.id_opcional)
                OR EXISTS (SELECT 1 FROM etapa_opcoes WHERE tipo = 'O' AND status = 1
                              AND id_registro = CAST(OLD.id_opcional AS varchar(20)));
    END IF;
    IF v_usado THEN
        RAISE EXCEPTION 'registro de % em uso por outros registros', TG_TABLE_NAME
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END;
$$;
CREATE OR REPLACE TRIGGER tg_categoria_em_uso BEFORE DELETE ON categoria FOR EACH ROW EXECUTE FUNCTION fn_recusa_exclusao_em_uso();
CREATE OR REPLACE TRIGGER tg_unidades_em_uso BEFORE DELETE ON unidades FOR EACH ROW EXECUTE FUNCTION fn_recusa_exclusao_em_uso();
CREATE OR REPLACE TRIGGER tg_materiais_em_uso BEFORE DELETE ON materiais FOR EACH ROW EXECUTE FUNCTION fn_recusa_exclusao_em_uso();
-- The checks above run once per deleted row: without these, removing a catalogue read the whole
-- product table for each product.
CREATE INDEX IF NOT EXISTS ix_materiais_produto_vinculado ON materiais (id_produto_vinculado)
    WHERE id_produto_vinculado IS NOT NULL;

-- Ingredients: stocked raw materials with their unit cost.
CREATE TABLE IF NOT EXISTS composicao (
    id_composicao   integer       NOT NULL,
    id_empresa      integer       NOT NULL,
    descricao       varchar(100),
    valor_custo     numeric(18,4) DEFAULT 0,
    estoque         numeric(18,4) DEFAULT 0,
    estoque_minimo  numeric(18,4) DEFAULT 0,
    id_situacao     integer       DEFAULT 4,
    id_unidade      integer,
    CONSTRAINT pk_composicao PRIMARY KEY (id_composicao),
    CONSTRAINT ck_composicao_valor_custo CHECK (valor_custo >= 0)
);

-- Technical sheet of a product: tipo "I" an ingredient (id_composicao = composicao), "P" a
-- component product (id_composicao = materiais.mat_001); quantities per unit of the product.
CREATE TABLE IF NOT EXISTS materiais_composicao (
    id             integer GENERATED BY DEFAULT AS IDENTITY,
    id_material    integer       NOT NULL,
    id_empresa     integer,
    quantidade     numeric(18,4) DEFAULT 0,
    id_composicao  integer       NOT NULL,
    tipo           varchar(10)   NOT NULL,
    CONSTRAINT pk_materiais_composicao PRIMARY KEY (id)
);
CREATE INDEX IF NOT EXISTS ix_materiais_composicao_material ON materiais_composicao (id_material);
CREATE INDEX IF NOT EXISTS ix_materiais_composicao_produto ON materiais_composicao (id_composicao) WHERE tipo = 'P';

-- Optional add-ons and their cost sheets (same tipo codes as the product sheet).
CREATE TABLE IF NOT EXISTS opcional (
    id_opcional         integer GENERATED BY DEFAULT AS IDENTITY,
    descricao           varchar(100),
    valor               numeric(18,4) DEFAULT 0,
    id_empresa          integer,
    id_situacao         integer       DEFAULT 4,
    exporta_integracao  boolean       DEFAULT true,
    valor_custo         numeric(18,4) DEFAULT 0,
    CONSTRAINT pk_opcional PRIMARY KEY (id_opcional),
    CONSTRAINT ck_opcional_valor CHECK (valor >= 0)
);

CREATE TABLE IF NOT EXISTS opcionais_composicao (
    id             integer GENERATED BY DEFAULT AS IDENTITY,
    id_opcional    integer       NOT NULL,
    id_empresa     integer,
    quantidade     numeric(18,4) DEFAULT 0,
    id_composicao  integer       NOT NULL,
    tipo           varchar(10)   NOT NULL,
    CONSTRAINT pk_opcionais_composicao PRIMARY KEY (id)
);
CREATE INDEX IF NOT EXISTS ix_opcionais_composicao_opcional ON opcionais_composicao (id_opcional);

-- The categories whose products offer an add-on. Category ids are numbered per company, so a
-- link names the category's company (an add-on without a company is offered in several).
CREATE TABLE IF NOT EXISTS opcional_categoria (
    id_opcional   integer NOT NULL,
    id_categoria  integer NOT NULL,
    id_empresa    integer NOT NULL,                                -- categoria.emp_001
    CONSTRAINT pk_opcional_categoria PRIMARY KEY (id_empresa, id_opcional, id_categoria)
);
-- Databases made before the links had a company: a link of a company's add-on is that
-- company's; a link of an add-on without a company was read by every company with that
-- category id, and each of them keeps it (the first company where none has it).
ALTER TABLE opcional_categoria ADD COLUMN IF NOT EXISTS id_empresa integer;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint c JOIN pg_attribute a ON a.attrelid = c.conrelid
                    AND a.attnum = ANY (c.conkey) AND a.attname = 'id_empresa'
                    WHERE c.conname = 'pk_opcional_categoria') THEN
        ALTER TABLE opcional_categoria DROP CONSTRAINT IF EXISTS pk_opcional_categoria;
    END IF;
END
$$;
INSERT INTO opcional_categoria (id_opcional, id_categoria, id_empresa)
SELECT oc.id_opcional, oc.id_categoria, c.emp_001
  FROM opcional_categoria oc JOIN opcional o ON o.id_opcional = oc.id_opcional AND o.id_empresa IS NULL
  JOIN categoria c ON c.cat_001 = oc.id_categoria
 WHERE oc.id_empresa IS NULL
   AND c.emp_001 > (SELECT min(k.emp_001) FROM categoria k WHERE k.cat_001 = oc.id_categoria);
UPDATE opcional_categoria oc
   SET id_empresa = COALESCE((SELECT o.id_empresa FROM opcional o WHERE o.id_opcional = oc.id_opcional),
                             (SELECT min(c.emp_001) FROM categoria c WHERE c.cat_001 = oc.id_categoria),
                             (SELECT min(e.emp_001) FROM empresas e), 1)
 WHERE oc.id_empresa IS NULL;
ALTER TABLE opcional_categoria ALTER COLUMN id_empresa SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'pk_opcional_categoria') THEN
        ALTER TABLE opcional_categoria ADD CONSTRAINT pk_opcional_categoria PRIMARY KEY (id_empresa, id_opcional, id_categoria);
    END IF;
END
$$;

-- Promotions: price per product and size, by channel and weekly time window.
CREATE TABLE IF NOT EXISTS promocao (
    id         integer GENERATED BY DEFAULT AS IDENTITY,
    nome       text,
    status     integer   DEFAULT 1,                                -- 1 active
    data_hora  timestamp,
    pdv        integer   DEFAULT 0,
    balcao     integer   DEFAULT 0,
    delivery   integer   DEFAULT 0,
    mesa       integer   DEFAULT 0,
    comanda    integer   DEFAULT 0,
    tavlio     integer   DEFAULT 0,
    id_empresa integer   NOT NULL,
    CONSTRAINT pk_promocao PRIMARY KEY (id)
);

CREATE TABLE IF NOT EXISTS promocao_agenda (
    id                  integer GENERATED BY DEFAULT AS IDENTITY,
    id_promocao         integer NOT NULL,
    dia_semana          integer NOT NULL,                          -- 1 Sunday .. 7 Saturday
    dia_semana_extenso  text,
    hora_inicio         time,
    hora_fim            time,
    CONSTRAINT pk_promocao_agenda PRIMARY KEY (id),
    CONSTRAINT fk_promocao_agenda_promocao FOREIGN KEY (id_promocao) REFERENCES promocao (id) ON DELETE CASCADE
);

CREATE TABLE IF NOT EXISTS promocao_produto (
    id           integer GENERATED BY DEFAULT AS IDENTITY,
    id_promocao  integer       NOT NULL,
    id_produto   integer       NOT NULL,                           -- materiais.mat_001
    produto      varchar(100),
    valor        numeric(18,4) DEFAULT 0,
    tamanho      varchar(2),
    CONSTRAINT pk_promocao_produto PRIMARY KEY (id),
    CONSTRAINT fk_promocao_produto_promocao FOREIGN KEY (id_promocao) REFERENCES promocao (id) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_promocao_produto_produto ON promocao_produto (id_produto);

-- A database made before promotions had a company applied each one in every company: the first
-- company keeps it, and every other company gets a copy with the same windows and the products
-- it has under those ids.
ALTER TABLE promocao ADD COLUMN IF NOT EXISTS id_empresa integer;
DO $$
DECLARE
    r record;
    e integer;
    nova integer;
    primeira integer := COALESCE((SELECT min(emp_001) FROM empresas), 1);
BEGIN
    FOR r IN SELECT * FROM promocao WHERE id_empresa IS NULL ORDER BY id LOOP
        FOR e IN SELECT emp_001 FROM empresas WHERE emp_001 > primeira ORDER BY emp_001 LOOP
            INSERT INTO promocao (nome, status, data_hora, pdv, balcao, delivery, mesa, comanda, tavlio, id_empresa)
            VALUES (r.nome, r.status, r.data_hora, r.pdv, r.balcao, r.delivery, r.mesa, r.comanda, r.tavlio, e)
            RETURNING id INTO nova;
            INSERT INTO promocao_agenda (id_promocao, dia_semana, dia_semana_extenso, hora_inicio, hora_fim)
            SELECT nova, a.dia_semana, a.dia_semana_extenso, a.hora_inicio, a.hora_fim
              FROM promocao_agenda a WHERE a.id_promocao = r.id ORDER BY a.id;
            INSERT INTO promocao_produto (id_promocao, id_produto, produto, valor, tamanho)
            SELECT nova, p.id_produto, p.produto, p.valor, p.tamanho
              FROM promocao_produto p
             WHERE p.id_promocao = r.id
               AND EXISTS (SELECT 1 FROM materiais m WHERE m.mat_001 = p.id_produto AND m.emp_001 = e)
             ORDER BY p.id;
        END LOOP;
        UPDATE promocao SET id_empresa = primeira WHERE id = r.id;
    END LOOP;
END
$$;
ALTER TABLE promocao ALTER COLUMN id_empresa SET NOT NULL;
CREATE INDEX IF NOT EXISTS ix_promocao_empresa ON promocao (id_empresa, status);
CREATE INDEX IF NOT EXISTS ix_promocao_agenda_promocao ON promocao_agenda (id_promocao);

-- Discount coupons of the online ordering platform; 0 in valor_minimo, qtde_dia or qtde_geral
-- means no limit. Sales that used one carry its name in venda.cupom_desconto.
CREATE TABLE IF NOT EXISTS cupom (
    id                       integer GENERATED BY DEFAULT AS IDENTITY,
    nome                     varchar(100)  NOT NULL,
    descricao                text,
    status                   integer       DEFAULT 1,              -- 1 active, 0 inactive
    valor_minimo             numeric(18,4) DEFAULT 0,
    somente_primeira_compra  boolean       DEFAULT false,
    qtde_cliente             integer       DEFAULT 0,
    qtde_dia                 integer       DEFAULT 0,
    qtde_geral               integer       DEFAULT 0,
    validade_inicio          timestamp,
    validade_fim             timestamp,
    valor_cupom              numeric(18,4) DEFAULT 0,
    id_empresa               integer       NOT NULL,
    CONSTRAINT pk_cupom PRIMARY KEY (id),
    CONSTRAINT uk_cupom_empresa_nome UNIQUE (id_empresa, nome)
);

CREATE TABLE IF NOT EXISTS cupom_agenda (
    id                  integer GENERATED BY DEFAULT AS IDENTITY,
    id_cupom            integer NOT NULL,
    dia_semana          integer NOT NULL,                          -- 1 Sunday .. 7 Saturday
    dia_semana_extenso  text,
    hora_inicio         time,
    hora_fim            time,
    CONSTRAINT pk_cupom_agenda PRIMARY KEY (id),
    CONSTRAINT fk_cupom_agenda_cupom FOREIGN KEY (id_cupom) REFERENCES cupom (id) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_cupom_agenda_cupom ON cupom_agenda (id_cupom);

-- A database made before coupons had a company offered each one to every company: it goes to the
-- companies whose sales used it (the first keeps it, each other one gets a copy with the same
-- windows), or to the first company when no sale used it. Names are then unique per company.
ALTER TABLE cupom ADD COLUMN IF NOT EXISTS id_empresa integer;
ALTER TABLE cupom DROP CONSTRAINT IF EXISTS uk_cupom_nome;
DO $$
DECLARE
    r record;
    e integer;
    nova integer;
    primeira integer;
BEGIN
    FOR r IN SELECT * FROM cupom WHERE id_empresa IS NULL ORDER BY id LOOP
        primeira := COALESCE((SELECT min(v.emp_001) FROM venda v WHERE v.cupom_desconto = r.nome),
                             (SELECT min(emp_001) FROM empresas), 1);
        FOR e IN SELECT DISTINCT v.emp_001 FROM venda v WHERE v.cupom_desconto = r.nome AND v.emp_001 > primeira
                  ORDER BY v.emp_001 LOOP
            INSERT INTO cupom (nome, descricao, status, valor_minimo, somente_primeira_compra, qtde_cliente, qtde_dia,
                               qtde_geral, validade_inicio, validade_fim, valor_cupom, id_empresa)
            VALUES (r.nome, r.descricao, r.status, r.valor_minimo, r.somente_primeira_compra, r.qtde_cliente, r.qtde_dia,
                    r.qtde_geral, r.validade_inicio, r.validade_fim, r.valor_cupom, e)
            RETURNING id INTO nova;
            INSERT INTO cupom_agenda (id_cupom, dia_semana, dia_semana_extenso, hora_inicio, hora_fim)
            SELECT nova, a.dia_semana, a.dia_semana_extenso, a.hora_inicio, a.hora_fim
              FROM cupom_agenda a WHERE a.id_cupom = r.id ORDER BY a.id;
        END LOOP;
        UPDATE cupom SET id_empresa = primeira WHERE id = r.id;
    END LOOP;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'uk_cupom_empresa_nome') THEN
        ALTER TABLE cupom ADD CONSTRAINT uk_cupom_empresa_nome UNIQUE (id_empresa, nome);
    END IF;
END
$$;
ALTER TABLE cupom ALTER COLUMN id_empresa SET NOT NULL;
CREATE INDEX IF NOT EXISTS ix_venda_cupom_desconto ON venda (cupom_desconto) WHERE cupom_desconto IS NOT NULL;

-- Order steps: the questions asked when a product is sold. tipo "A" observation, "O" add-on
-- (charged), "P" product (charged 0); tipo_resposta "CHECK" or "QTDE"; status 1 active, 0 deleted.
CREATE TABLE IF NOT EXISTS etapa (
    id                      integer      NOT NULL,
    tipo                    char(1),
    titulo                  varchar(100),
    resposta_obrigatoria    boolean      DEFAULT false,
    resposta_minima         integer      DEFAULT 0,
    resposta_maxima         integer      DEFAULT 0,
    minimo_soma_qtde_etapa  integer      DEFAULT 0,
    maximo_soma_qtde_etapa  integer      DEFAULT 0,
    status                  integer      DEFAULT 1,
    tipo_resposta           varchar(10)  DEFAULT 'CHECK',
    exibe_delivery          integer      DEFAULT 1,
    exibe_salao             integer      DEFAULT 1,
    CONSTRAINT pk_etapa PRIMARY KEY (id)
);

-- Answer options of a step. id_registro: "0" an observation, the add-on id or the product
-- code; only options with status 1 and exporta_integracao are offered.
CREATE TABLE IF NOT EXISTS etapa_opcoes (
    id                  integer GENERATED BY DEFAULT AS IDENTITY,
    id_etapa            integer      NOT NULL,
    tipo                char(1),
    tamanho             varchar(2),
    id_registro         varchar(20),
    titulo              varchar(100),
    titulo_cozinha      varchar(100),
    minimo_qtde         integer      DEFAULT 0,
    maximo_qtde         integer      DEFAULT 0,
    valor_normal        double precision DEFAULT 0,
    valor_etapa         double precision DEFAULT 0,
    status              integer      DEFAULT 1,
    exporta_integracao  boolean      DEFAULT true,
    CONSTRAINT pk_etapa_opcoes PRIMARY KEY (id)
);
CREATE INDEX IF NOT EXISTS ix_etapa_opcoes_etapa ON etapa_opcoes (id_etapa);

-- Order-step links to products, by product code.
CREATE TABLE IF NOT EXISTS etapa_produtos (
    id          serial       NOT NULL,
    id_etapa    integer,
    id_produto  varchar(50),                  -- product code (materiais.mat_004)
    ordem       integer,
    status      integer      DEFAULT 1,
    id_empresa  integer      NOT NULL,        -- the product's company (materiais.emp_001)
    CONSTRAINT pk_etapa_produtos PRIMARY KEY (id)
);
-- Steps are the establishment's, but product codes are numbered per company: a link names the
-- company whose product it is. Databases made before that read each link for every company with
-- a product of that code; each of them keeps it (the first company where none has it).
ALTER TABLE etapa_produtos ADD COLUMN IF NOT EXISTS id_empresa integer;
INSERT INTO etapa_produtos (id_etapa, id_produto, ordem, status, id_empresa)
SELECT ep.id_etapa, ep.id_produto, ep.ordem, ep.status, m.emp_001
  FROM etapa_produtos ep JOIN materiais m ON m.mat_004 = ep.id_produto
 WHERE ep.id_empresa IS NULL
   AND m.emp_001 > (SELECT min(k.emp_001) FROM materiais k WHERE k.mat_004 = ep.id_produto)
 ORDER BY ep.id, m.emp_001;
UPDATE etapa_produtos ep
   SET id_empresa = COALESCE((SELECT min(m.emp_001) FROM materiais m WHERE m.mat_004 = ep.id_produto),
                             (SELECT min(e.emp_001) FROM empresas e), 1)
 WHERE ep.id_empresa IS NULL;
ALTER TABLE etapa_produtos ALTER COLUMN id_empresa SET NOT NULL;
DROP INDEX IF EXISTS ix_etapa_produtos_produto;
CREATE INDEX IF NOT EXISTS ix_etapa_produtos_empresa_produto ON etapa_produtos (id_empresa, id_produto);

-- Customers. saldo_atual is the signed on-credit balance (debts are negative), limited by
-- limite_credito when b_limite_fiado is on; credito is prepaid store credit.
CREATE TABLE IF NOT EXISTS clientes (
    cli_001            integer       NOT NULL,
    emp_001            integer       NOT NULL,
    cli_002            varchar(80)   NOT NULL,                     -- name
    cli_003            varchar(80),
    cli_004            varchar(20),                                -- CPF/CNPJ as typed
    cli_005            varchar(20),
    cli_006            varchar(20),
    cli_007            varchar(80),                                -- reference point
    cli_008            varchar(20),                                -- number
    cli_009            varchar(100),                               -- complement
    cep_002            varchar(9),
    cep_003            varchar(50),
    cep_004            varchar(125),
    cid_001            integer,
    cidade_desc        varchar(100),
    uf                 varchar(2),
    bai_001            integer,
    cli_012            varchar(20),
    cli_013            varchar(20),
    celular1           varchar(20),
    celular2           varchar(20),
    cli_014            varchar(20),
    email              varchar(100),
    cli_016            integer       DEFAULT 2,                    -- 2 person, 1 company
    cli_017            numeric(18,4),
    ram_001            integer,
    for_001            integer,
    con_001            integer,
    cli_018            text,
    id_integracao      text,
    observacao         varchar(500),
    sit_001            integer       DEFAULT 4,                    -- 4 active, 3 inactive, 5 blocked
    obs_bloqueio       varchar(200),
    bloqueio_delivery  integer       DEFAULT 0,                    -- 0 none, 1 pick-up, 2 delivery, 3 both
    contribuinte_icms  boolean       DEFAULT false,
    b_limite_fiado     boolean       NOT NULL DEFAULT false,
    limite_credito     numeric(18,4) DEFAULT 0,
    saldo_atual        numeric(18,4) DEFAULT 0,
    credito            numeric(18,4) DEFAULT 0,
    pontos_atuais      integer       DEFAULT 0,
    codigo_fidelidade  varchar(100),
    data_nascimento    date,
    consumo            numeric(18,4) DEFAULT 0,
    usu_001_1          integer,
    usu_001_2          integer,
    dat_001_1          timestamp,
    dat_001_2          timestamp,
    CONSTRAINT pk_clientes PRIMARY KEY (cli_001, emp_001)
);

-- Product stock movements. vinculado 0: asked for directly; 1: derived from another movement
-- (linked product, package item, technical sheet, add-on composition). The note is bytes
-- (sp_strtobytea). A sale movement points at its line, so the lines of a posted sale cannot be
-- deleted underneath it.
CREATE TABLE IF NOT EXISTS movimentoestoque (
    id               bigint GENERATED BY DEFAULT AS IDENTITY,
    id_empresa       integer       NOT NULL,
    id_material      integer       NOT NULL,
    quantidade       numeric(18,4) NOT NULL,
    id_usuario       integer,
    observacao       bytea,
    tipo_movimento   varchar(1)    NOT NULL,                       -- "E" in, "S" out
    data             timestamp     NOT NULL DEFAULT localtimestamp,
    id_venda         integer,
    id_vendaitem     integer,
    vinculado        integer       NOT NULL DEFAULT 0,
    valor_custo      numeric(18,4) DEFAULT 0,
    nota             integer       DEFAULT 0,
    id_fornecedor    integer,
    posicao_estoque  numeric(18,4),                                -- the product's stock after this movement
    CONSTRAINT pk_movimentoestoque PRIMARY KEY (id),
    CONSTRAINT fk_movimentoestoque_vendaitem FOREIGN KEY (id_empresa, id_venda, id_vendaitem)
        REFERENCES vendaitem (emp_001, ven_001, ite_001)
);
CREATE INDEX IF NOT EXISTS ix_movimentoestoque_venda ON movimentoestoque (id_venda);
CREATE INDEX IF NOT EXISTS ix_movimentoestoque_material ON movimentoestoque (id_material, data);

-- Ingredient stock movements (plain-text note, no vinculado).
CREATE TABLE IF NOT EXISTS movimento_estoque_composicao (
    id               bigint GENERATED BY DEFAULT AS IDENTITY,
    id_empresa       integer       NOT NULL,
    id_composicao    integer       NOT NULL,
    quantidade       numeric(18,4) NOT NULL,
    id_usuario       integer,
    observacao       text,
    tipo_movimento   varchar(1)    NOT NULL,
    data             timestamp     NOT NULL DEFAULT localtimestamp,
    id_venda         integer,
    id_vendaitem     integer,
    valor_custo      numeric(18,4) DEFAULT 0,
    nota             integer       DEFAULT 0,
    id_fornecedor    integer,
    posicao_estoque  numeric(18,4),
    CONSTRAINT pk_movimento_estoque_composicao PRIMARY KEY (id)
);
CREATE INDEX IF NOT EXISTS ix_movimento_estoque_composicao_venda ON movimento_estoque_composicao (id_venda);
CREATE INDEX IF NOT EXISTS ix_movimento_estoque_composicao_comp ON movimento_estoque_composicao (id_composicao, data);

-- Neighbourhoods and their delivery fee.
CREATE TABLE IF NOT EXISTS bairro (
    bai_001            integer       NOT NULL,
    emp_001            integer       NOT NULL,
    bai_002            varchar(60)   NOT NULL,    -- name, upper case
    bai_003            double precision NOT NULL DEFAULT 0,  -- delivery fee
    sit_001            integer       DEFAULT 4,
    usu_001_1          integer,
    usu_001_2          integer,
    usu_001_3          integer,
    dat_001_1          timestamp,
    dat_001_2          timestamp,
    dat_001_3          timestamp,
    exporta_integracao boolean       DEFAULT true,
    CONSTRAINT pk_bairro PRIMARY KEY (bai_001, emp_001)
);

-- Reasons the operator picks when a sale, a line or a discount needs a justification, and
-- for stock movements. The justification dialog treats id 0 as nothing chosen.
CREATE TABLE IF NOT EXISTS tipo_justificativa (
    id                            integer      GENERATED BY DEFAULT AS IDENTITY (START WITH 1),
    nome                          varchar(100) NOT NULL,
    tipo                          varchar(20)  NOT NULL DEFAULT 'TODOS',   -- TODOS, DESCONTO, CANCELAMENTO, ESTOQUE
    status                        integer      NOT NULL DEFAULT 1,         -- 1 active, 0 inactive
    CONSTRAINT pk_tipo_justificativa PRIMARY KEY (id),
    CONSTRAINT ck_tipo_justificativa_id CHECK (id > 0)
);

-- Ready-made observations a line can take, per product category of the company.
CREATE TABLE IF NOT EXISTS observacoes (
    id                 integer      GENERATED BY DEFAULT AS IDENTITY,
    id_categoria       integer,
    observacao         varchar(100),
    id_empresa         integer      NOT NULL,
    CONSTRAINT pk_observacoes PRIMARY KEY (id)
);
-- Databases made before the observations had a company listed each one for every company with
-- a category of that number: each such company keeps it, as a copy of its own.
ALTER TABLE observacoes ADD COLUMN IF NOT EXISTS id_empresa integer;
INSERT INTO observacoes (id_categoria, observacao, id_empresa)
SELECT o.id_categoria, o.observacao, c.emp_001 FROM observacoes o JOIN categoria c ON c.cat_001 = o.id_categoria
WHERE o.id_empresa IS NULL AND c.emp_001 > (SELECT min(k.emp_001) FROM categoria k WHERE k.cat_001 = o.id_categoria)
ORDER BY o.id, c.emp_001;
UPDATE observacoes o SET id_empresa = COALESCE((SELECT min(c.emp_001) FROM categoria c WHERE c.cat_001 = o.id_categoria),
    (SELECT min(e.emp_001) FROM empresas e), 1)
WHERE o.id_empresa IS NULL;
ALTER TABLE observacoes ALTER COLUMN id_empresa SET NOT NULL;
CREATE INDEX IF NOT EXISTS ix_observacoes_empresa ON observacoes (id_empresa, id_categoria);

-- The older waiter list (every company). gar_004 holds a password verifier, never the
-- password. sit_001 4 active, 3 inactive; dat_001_3 marks the inactivation.
CREATE TABLE IF NOT EXISTS garcom (
    gar_001            integer      NOT NULL,
    gar_002            varchar(40)  NOT NULL,
    gar_003            varchar(20)  NOT NULL,
    gar_004            varchar(255),
    sit_001            integer      NOT NULL DEFAULT 4,
    usu_001_1          integer,
    usu_001_2          integer,
    dat_001_1          timestamp,
    dat_001_2          timestamp,
    dat_001_3          timestamp,
    CONSTRAINT pk_garcom PRIMARY KEY (gar_001)
);

-- Small lists per company: employee types, vehicle models and makers, lines of business
-- (clientes.ram_001). sit_001 4 active, 3 inactive.
CREATE TABLE IF NOT EXISTS funcionarios_tipos (
    fnt_001            integer      NOT NULL,
    emp_001            integer      NOT NULL,
    fnt_002            varchar(15)  NOT NULL,
    sit_001            integer      NOT NULL DEFAULT 4,
    usu_001_1          integer,
    usu_001_2          integer,
    dat_001_1          timestamp,
    dat_001_2          timestamp,
    dat_001_3          timestamp,
    CONSTRAINT pk_funcionarios_tipos PRIMARY KEY (fnt_001, emp_001)
);

CREATE TABLE IF NOT EXISTS modelo (
    mod_001            integer      NOT NULL,
    emp_001            integer      NOT NULL,
    mod_002            varchar(60)  NOT NULL,
    sit_001            integer      NOT NULL DEFAULT 4,
    usu_001_1          integer,
    usu_001_2          integer,
    dat_001_1          timestamp,
    dat_001_2          timestamp,
    dat_001_3          timestamp,
    CONSTRAINT pk_modelo PRIMARY KEY (mod_001, emp_001)
);

CREATE TABLE IF NOT EXISTS montadora (
    mon_001            integer      NOT NULL,
    emp_001            integer      NOT NULL,
    mon_002            varchar(60)  NOT NULL,
    sit_001            integer      NOT NULL DEFAULT 4,
    usu_001_1          integer,
    usu_001_2          integer,
    dat_001_1          timestamp,
    dat_001_2          timestamp,
    dat_001_3          timestamp,
    CONSTRAINT pk_montadora PRIMARY KEY (mon_001, emp_001)
);

CREATE TABLE IF NOT EXISTS ramoatividade (
    ram_001            integer      NOT NULL,
    emp_001            integer      NOT NULL,
    ram_002            varchar(100) NOT NULL,
    sit_001            integer      NOT NULL DEFAULT 4,
    usu_001_1          integer,
    usu_001_2          integer,
    dat_001_1          timestamp,
    dat_001_2          timestamp,
    dat_001_3          timestamp,
    CONSTRAINT pk_ramoatividade PRIMARY KEY (ram_001, emp_001)
);

-- Postal codes: street and neighbourhood of each code, in a city (cidades).
CREATE TABLE IF NOT EXISTS ceps (
    cep_001            integer      GENERATED BY DEFAULT AS IDENTITY,
    cep_002            varchar(9)   NOT NULL,
    cep_003            varchar(100),
    cep_004            varchar(125),
    cid_001            integer,
    CONSTRAINT pk_ceps PRIMARY KEY (cep_001),
    CONSTRAINT fk_ceps_cidades FOREIGN KEY (cid_001) REFERENCES cidades (cid_001)
);
CREATE INDEX IF NOT EXISTS ix_ceps_cep_002 ON ceps (cep_002);

-- Neighbourhoods are looked up by their exact name.
CREATE INDEX IF NOT EXISTS ix_bairro_bai_002 ON bairro (bai_002);

-- Suppliers. id_situacao: 4 active, 3 inactive.
CREATE TABLE IF NOT EXISTS fornecedor (
    id_fornecedor         integer GENERATED BY DEFAULT AS IDENTITY,
    nome_fantasia         varchar(100) NOT NULL,
    razao_social          varchar(100) NOT NULL,
    id_usuario_cadastro   integer,
    id_empresa            integer      NOT NULL,
    endereco_logradouro   varchar(100),
    endereco_numero       varchar(20),
    endereco_bairro       varchar(100),
    endereco_cidade       varchar(100),
    endereco_uf           varchar(2),
    endereco_cep          varchar(9),
    endereco_complemento  varchar(100),
    id_cidade             integer,
    telefone1             varchar(20),
    telefone2             varchar(20),
    celular1              varchar(20),
    celular2              varchar(20),
    email                 varchar(100),
    site                  varchar(100),
    cnpj                  varchar(14),
    cpf                   varchar(11),
    nome_contato1         varchar(100),
    nome_contato2         varchar(100),
    banco                 varchar(100),
    agencia               varchar(20),
    conta                 varchar(20),
    data_cadastro         timestamp    NOT NULL DEFAULT localtimestamp,
    tipo_pessoa           varchar(1)   NOT NULL,  -- F person, J company
    codigo_municipio      varchar(20),
    codigo_ibge           varchar(20),
    cnae                  varchar(20),
    inscricao_estadual    varchar(20),
    inscricao_municipal   varchar(20),
    observacoes           text,
    id_situacao           integer      NOT NULL DEFAULT 4,
    CONSTRAINT pk_fornecedor PRIMARY KEY (id_fornecedor)
);

-- Payment methods per company. forma_padrao marks the method unmapped marketplace payments
-- fall back to; ifood, deliverymuch, anotaai, wabiz and tavlio hold the marketplace's payment
-- code (integracao_forma_pagamento.codigo) this method stands for, empty for none.
CREATE TABLE IF NOT EXISTS formapgto (
    for_001                   integer      NOT NULL,
    emp_001                   integer      NOT NULL,
    for_002                   varchar(40)  NOT NULL,
    usu_001_1                 integer,
    usu_001_2                 integer,
    dat_001_1                 timestamp,
    dat_001_2                 timestamp,
    bandeira_cartao           varchar(1),
    sfi_codigo                integer      NOT NULL,
    b_fiado                   boolean      NOT NULL DEFAULT false,
    sit_001                   integer      DEFAULT 4,
    b_devolucao               boolean      NOT NULL DEFAULT false,
    taxa_cartao               double precision,
    ifood                     varchar(50),
    deliverymuch              varchar(50),
    tef                       integer,
    indice_tef                integer,
    nfi_codigo                integer,
    gera_fiscal               integer,
    CONSTRAINT pk_formapgto PRIMARY KEY (for_001, emp_001)
);
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS id_conta integer;
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS exporta_integracao boolean DEFAULT false;
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS prazo_credito integer;
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS pix_anotaai smallint DEFAULT 0;
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS vale_credito boolean DEFAULT false;
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS tef_smart integer DEFAULT 0;
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS nupay_anotaai integer DEFAULT 0;
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS credit_anotaai integer DEFAULT 0;
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS forma_padrao boolean DEFAULT false;
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS anotaai varchar(50);
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS wabiz varchar(50);
ALTER TABLE formapgto ADD COLUMN IF NOT EXISTS tavlio varchar(50);

-- Payment codes met on each marketplace (tipo "IFOOD", "DELIVERYMUCH", ...). Keys start at 80:
-- the iFood clean-up removes the seeded codes below it.
CREATE SEQUENCE IF NOT EXISTS integracao_forma_pagamento_id_seq START WITH 80;
CREATE TABLE IF NOT EXISTS integracao_forma_pagamento (
    id                        integer      NOT NULL DEFAULT nextval('integracao_forma_pagamento_id_seq'),
    tipo                      varchar(50),
    codigo                    varchar(50),
    descricao                 varchar(150),
    nome                      varchar(150),
    CONSTRAINT pk_integracao_forma_pagamento PRIMARY KEY (id)
);
ALTER SEQUENCE integracao_forma_pagamento_id_seq OWNED BY integracao_forma_pagamento.id;

-- "Contains" searches typed key by key (customer name and phones, street suggestions,
-- neighbourhoods) run on trigram indexes.
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX IF NOT EXISTS ix_clientes_cli_002_trgm ON clientes USING gin (cli_002 gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_clientes_cli_012_trgm ON clientes USING gin (cli_012 gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_clientes_cli_013_trgm ON clientes USING gin (cli_013 gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_clientes_cep_004_trgm ON clientes USING gin (cep_004 gin_trgm_ops);
CREATE INDEX IF NOT EXISTS ix_bairro_bai_002_trgm ON bairro USING gin (bai_002 gin_trgm_ops);
