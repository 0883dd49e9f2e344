-- The report catalogue: one row per report the report list offers, with the filter boxes
-- each report reads.
CREATE TABLE IF NOT EXISTS relatorios (
    codigo  integer      NOT NULL,
    nome    varchar(100) NOT NULL,
    grupo   varchar(100) NOT NULL DEFAULT '',
    status  boolean      NOT NULL DEFAULT true,
    CONSTRAINT pk_relatorios PRIMARY KEY (codigo)
);
ALTER TABLE relatorios ADD COLUMN IF NOT EXISTS filtro_data      boolean NOT NULL DEFAULT true;
ALTER TABLE relatorios ADD COLUMN IF NOT EXISTS filtro_categoria boolean NOT NULL DEFAULT false;
ALTER TABLE relatorios ADD COLUMN IF NOT EXISTS filtro_canal     boolean NOT NULL DEFAULT false;
ALTER TABLE relatorios ADD COLUMN IF NOT EXISTS filtro_impressao boolean NOT NULL DEFAULT false;

-- The 43 reports of the dispatcher; a row edited on site (name, group, status) is kept.
INSERT INTO relatorios (codigo, nome, grupo, filtro_data, filtro_categoria, filtro_canal, filtro_impressao) VALUES
 (1,  'RELATÓRIO DE PRODUTOS VENDIDOS (GERAL)',              'PRODUTOS', true, true,  true,  true),
 (2,  'RELATÓRIO DE PRODUTOS VENDIDOS (por DATA)',           'PRODUTOS', true, true,  true,  true),
 (3,  'RELATÓRIO DE PRODUTOS CANCELADOS',                    'PRODUTOS', true, true,  true,  true),
 (4,  'RELATÓRIO DE INGREDIENTES VENDIDOS (GERAL)',          'PRODUTOS', true, true,  true,  true),
 (5,  'RELATÓRIO DE INGREDIENTES VENDIDOS (por DATA)',       'PRODUTOS', true, true,  true,  true),
 (6,  'RELATÓRIO DE ITENS OPCIONAIS VENDIDOS (GERAL)',       'PRODUTOS', true, true,  true,  true),
 (7,  'RELATÓRIO DE ITENS OPCIONAIS VENDIDOS (por DATA)',    'PRODUTOS', true, true,  true,  true),
 (8,  'ACRÉSCIMOS E TAXAS EM VENDAS',                        'VENDAS',   true, false, true,  true),
 (9,  'RELATÓRIO DE CFe EMITIDOS',                           'FISCAL',   true, false, false, false),
 (10, 'RELATÓRIO DE CFe CANCELADOS',                         'FISCAL',   true, false, false, false),
 (11, 'RELATÓRIO DE VENDAS DOS USUÁRIOS',                    'VENDAS',   true, false, false, false),
 (12, 'RELATÓRIO DE CUPONS SAT DETALHADO',                   'FISCAL',   true, false, false, false),
 (13, 'RELATÓRIO DE SUPRIMENTOS',                            'CAIXA',    true, false, false, false),
 (14, 'RELATÓRIO DE RETIRADAS',                              'CAIXA',    true, false, false, false),
 (15, 'RELATÓRIO DETALHADO DE NFC-e EMITIDAS',               'FISCAL',   true, false, false, false),
 (16, 'RELATÓRIO DE NFC-e CANCELADAS',                       'FISCAL',   true, false, false, false),
 (17, 'RELATÓRIO DE NFC-e INUTILIZADAS',                     'FISCAL',   true, false, false, false),
 (18, 'LOG DE LIGAÇÕES BINA',                                'ATENDIMENTO', true, false, false, false),
 (19, 'PESSOAS ATENDIDAS (DATA)',                             'ATENDIMENTO', true, false, false, false),
 (20, 'PESSOAS ATENDIDAS (MÊS)',                              'ATENDIMENTO', true, false, false, false),
 (21, 'VENDAS CANCELADAS',                                   'VENDAS',   true, false, true,  false),
 (22, 'ITENS VENDIDOS EM PROMOÇÕES (Agrupados Por Data)',    'PRODUTOS', true, true,  true,  false),
 (23, 'ITENS VENDIDOS EM PROMOÇÕES (Agrupados Por Produto)', 'PRODUTOS', true, true,  true,  false),
 (24, 'MÉTRICAS DE PERMANÊNCIA E ATENDIMENTOS',              'ATENDIMENTO', true, false, true,  false),
 (25, 'DESCONTOS POR ITENS (Agrupado por Data)',             'JUSTIFICATIVAS', true, false, true, false),
 (26, 'DESCONTOS POR VENDAS (Agrupado por Data)',            'JUSTIFICATIVAS', true, false, true, false),
 (27, 'CANCELAMENTOS DE ITENS (Agrupado por Data)',          'JUSTIFICATIVAS', true, false, true, false),
 (28, 'CANCELAMENTOS DE VENDAS (Agrupado por Data)',         'JUSTIFICATIVAS', true, false, true, false),
 (29, 'TOTAL DESCONTOS EM ITENS E VENDAS',                   'JUSTIFICATIVAS', true, false, true, false),
 (30, 'TOTAL CANCELAMENTOS EM ITENS E VENDAS',               'JUSTIFICATIVAS', true, false, true, false),
 (31, 'PRODUTOS VENDIDOS POR CATEGORIA',                     'PRODUTOS', true, false, true,  false),
 (32, 'VENDAS POR TURNO',                                    'VENDAS',   true, false, false, false),
 (33, 'DELIVERY - Entrega x Retirada',                       'DELIVERY', true, false, false, false),
 (34, 'TOTAL DE TAXAS POR PRAÇA (MESAS)',                    'VENDAS',   true, false, false, false),
 (35, 'ENTREGAS POR CIDADES/BAIRROS',                        'DELIVERY', true, false, false, false),
 (36, 'DELIVERY VIA INTEGRAÇÃO',                             'DELIVERY', true, false, false, false),
 (37, 'Produtos Cancelados (Detalhado)',                     'PRODUTOS', true, false, true,  false),
 (38, 'RELATÓRIO DE VENDAS FINALIZADAS DETALHADO',           'VENDAS',   true, false, true,  false),
 (39, 'PRODUTOS VENDIDOS POR TAMANHO',                       'PRODUTOS', true, true,  true,  false),
 (40, 'TOTALIZADOR DE VENDAS',                               'VENDAS',   true, false, true,  false),
 (41, 'TOTAL COUVERT ARTÍSTICO',                             'VENDAS',   true, false, false, false),
 (42, 'RELATÓRIO - INGREDIENTES CONSUMIDOS POR PRODUTO',     'PRODUTOS', true, false, true,  false),
 (43, 'SUPER RELATÓRIO DE VENDAS DE PRODUTOS',               'PRODUTOS', true, false, true,  false)
ON CONFLICT (codigo) DO NOTHING;

-- The channel name of a sale's channel letter, as the report lists print it.
CREATE OR REPLACE FUNCTION fn_canal_venda(p_canal varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CAST(CASE upper(btrim(p_canal))
                    WHEN 'M' THEN 'MESA'
                    WHEN 'D' THEN 'DELIVERY'
                    WHEN 'B' THEN 'BALCÃO'
                    WHEN 'C' THEN 'COMANDA'
                    WHEN 'P' THEN 'PDV'
                    ELSE 'DESCONHECIDO'
                END AS varchar(20))
$$;

-- Reports defined as data: a statement with its typed parameters, the layout's variables and
-- an optional layout in the report engine's template format. The program only reads them.
CREATE TABLE IF NOT EXISTS relatorio_customizado (
    id                    serial       NOT NULL,
    titulo                varchar(200) NOT NULL,
    visivel               integer      NOT NULL DEFAULT 1,
    instrucao_sql         text         NOT NULL,
    parametros_sql        text,
    parametros_relatorio  text,
    layout                bytea,
    CONSTRAINT pk_relatorio_customizado PRIMARY KEY (id)
);

-- Money rounded to the cent by the program's one rule (ABNT NBR 5891, as RoundMoney): the first
-- digit dropped decides, a 5 followed by nothing goes to the even cent; negatives as their
-- magnitude. numeric is exact, so the rule applies to the value itself.
CREATE OR REPLACE FUNCTION fn_arredonda_centavos(p_valor numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT (sign(p_valor) * CASE WHEN abs(p_valor) * 100 - trunc(abs(p_valor) * 100) = 0.5
                                 THEN trunc(abs(p_valor) * 100) + mod(trunc(abs(p_valor) * 100), 2)
                                 ELSE round(abs(p_valor) * 100) END / 100)::numeric(18,2)
$$;

-- The active lines of one sale of the company, each with its share (parcela) of an amount of the
-- whole sale (its closing discount, a surcharge) spread in proportion to the lines' totals over
-- the sale's active lines: first line to last, each share rounded to the cent, never past what
-- is left, and the last line above 0,01 takes the rest, so the shares add up to the amount
-- rounded to the cent. Lines of 0,01 or less take none; an amount of 0 or less is not spread.
-- The one place reports take a sale's discount apart among its lines and attendants.
CREATE OR REPLACE FUNCTION fn_rateio_itens_venda(p_empresa integer, p_venda integer, p_valor numeric)
RETURNS TABLE (ite_001 integer, gar_001 integer, mat_001 integer, ite_005 numeric, parcela numeric)
LANGUAGE sql STABLE AS $$
    SELECT c.ite_001, c.gar_001, c.mat_001, c.ite_005,
           CASE WHEN NOT c.participa OR c.a <= 0 THEN 0
                WHEN c.ultima THEN c.a - least(c.a, c.acumulada - c.bruta)
                ELSE least(c.a, c.acumulada) - least(c.a, c.acumulada - c.bruta) END::numeric(18,4)
      FROM (SELECT b.*,
                   SUM(b.bruta) OVER (ORDER BY b.ite_001 ROWS UNBOUNDED PRECEDING) AS acumulada,
                   b.participa AND b.ite_001 = MAX(b.ite_001) FILTER (WHERE b.participa) OVER () AS ultima
              FROM (SELECT l.*,
                           CASE WHEN l.participa AND l.a > 0 AND l.t > 0
                                THEN fn_arredonda_centavos(l.ite_005 * l.a / l.t) ELSE 0 END AS bruta
                      FROM (SELECT i.ite_001, i.gar_001, i.mat_001, COALESCE(i.ite_005, 0) AS ite_005,
                                   COALESCE(i.ite_005, 0) > 0.01 AS participa,
                                   fn_arredonda_centavos(COALESCE(p_valor, 0)) AS a,
                                   SUM(COALESCE(i.ite_005, 0)) OVER () AS t
                              FROM vendaitem i
                             WHERE i.emp_001 = p_empresa AND i.ven_001 = p_venda AND i.sit_001 = 4) l) b) c
$$;

-- Reports and dashboards group a period's sales by month: with statistics of that expression
-- the planner knows it makes twelve groups a year (not one per sale) and aggregates the lines
-- in parallel. ANALYZE fills them.
CREATE STATISTICS IF NOT EXISTS st_venda_mes ON (date_trunc('month', ven_004)) FROM venda;

-- The active lines of finished sales summed per company, day of the sale, sale channel marks,
-- product, line status and whether the line has a price and a cost, for the reports of long
-- periods (a year's lines in a few rows per day and product).
-- Writers never touch it: a statement that changes a finished sale or its lines only appends
-- the sale's day to resumo_venda_pendente (no key, so stations never wait on one another), and
-- fn_resumo_venda_atualiza recomputes the pending days from the lines before a report reads it.
CREATE TABLE IF NOT EXISTS resumo_venda_dia (
    emp_001         integer       NOT NULL,
    dia             date          NOT NULL,
    ven_024         varchar(1),
    b_taxa_entrega  boolean,
    integracao      varchar(50),
    mat_001         integer,
    sit_001         integer,
    preco_positivo  boolean,         -- ite_003 > 0
    custo_positivo  boolean,         -- valor_custo > 0
    qtde            numeric(18,4),   -- sum of ite_002
    valor           numeric(18,4),   -- sum of ite_005
    custo           numeric(18,4),   -- sum of valor_custo
    linhas          integer       NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_resumo_venda_dia ON resumo_venda_dia (emp_001, dia);

CREATE TABLE IF NOT EXISTS resumo_venda_pendente (
    id       bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    emp_001  integer NOT NULL,
    dia      date    NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_resumo_venda_pendente ON resumo_venda_pendente (emp_001);

-- The days of the finished sales whose lines a statement changed (old and new rows).
CREATE OR REPLACE FUNCTION fn_resumo_venda_marca_itens() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        INSERT INTO resumo_venda_pendente (emp_001, dia)
        SELECT DISTINCT v.emp_001, CAST(v.ven_004 AS date) FROM novas n
          JOIN venda v ON v.ven_001 = n.ven_001 AND v.emp_001 = n.emp_001
         WHERE v.sit_001 = 1 AND v.ven_004 IS NOT NULL;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        INSERT INTO resumo_venda_pendente (emp_001, dia)
        SELECT DISTINCT v.emp_001, CAST(v.ven_004 AS date) FROM antigas a
          JOIN venda v ON v.ven_001 = a.ven_001 AND v.emp_001 = a.emp_001
         WHERE v.sit_001 = 1 AND v.ven_004 IS NOT NULL;
    END IF;
    RETURN NULL;
END
$$;

-- The days of the sales a statement finished, reopened, cancelled, moved or whose channel marks
-- changed (a finished sale before or after), and of the finished sales it deleted.
CREATE OR REPLACE FUNCTION fn_resumo_venda_marca_vendas() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'UPDATE' THEN
        INSERT INTO resumo_venda_pendente (emp_001, dia)
        SELECT DISTINCT emp_001, CAST(ven_004 AS date) FROM (
            (SELECT emp_001, ven_001, sit_001, ven_004, ven_024, b_taxa_entrega, integracao FROM antigas
             EXCEPT SELECT emp_001, ven_001, sit_001, ven_004, ven_024, b_taxa_entrega, integracao FROM novas)
            UNION ALL
            (SELECT emp_001, ven_001, sit_001, ven_004, ven_024, b_taxa_entrega, integracao FROM novas
             EXCEPT SELECT emp_001, ven_001, sit_001, ven_004, ven_024, b_taxa_entrega, integracao FROM antigas)) m
         WHERE sit_001 = 1 AND ven_004 IS NOT NULL;
    ELSE
        INSERT INTO resumo_venda_pendente (emp_001, dia)
        SELECT DISTINCT emp_001, CAST(ven_004 AS date) FROM antigas WHERE sit_001 = 1 AND ven_004 IS NOT NULL;
    END IF;
    RETURN NULL;
END
$$;

-- After a TRUNCATE of the sales or their lines: every day still holding a finished sale is
-- recomputed. A pass over every company, as the TRUNCATE was; each pending day keeps its company.
CREATE OR REPLACE FUNCTION fn_resumo_venda_refaz() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM resumo_venda_dia;
    DELETE FROM resumo_venda_pendente;
    INSERT INTO resumo_venda_pendente (emp_001, dia)
    SELECT DISTINCT emp_001, CAST(ven_004 AS date) FROM venda WHERE sit_001 = 1 AND ven_004 IS NOT NULL;
    RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS tg_resumo_venda_itens_i ON vendaitem;
CREATE TRIGGER tg_resumo_venda_itens_i AFTER INSERT ON vendaitem REFERENCING NEW TABLE AS novas
    FOR EACH STATEMENT EXECUTE FUNCTION fn_resumo_venda_marca_itens();
DROP TRIGGER IF EXISTS tg_resumo_venda_itens_u ON vendaitem;
CREATE TRIGGER tg_resumo_venda_itens_u AFTER UPDATE ON vendaitem REFERENCING OLD TABLE AS antigas NEW TABLE AS novas
    FOR EACH STATEMENT EXECUTE FUNCTION fn_resumo_venda_marca_itens();
DROP TRIGGER IF EXISTS tg_resumo_venda_itens_d ON vendaitem;
CREATE TRIGGER tg_resumo_venda_itens_d AFTER DELETE ON vendaitem REFERENCING OLD TABLE AS antigas
    FOR EACH STATEMENT EXECUTE FUNCTION fn_resumo_venda_marca_itens();
DROP TRIGGER IF EXISTS tg_resumo_venda_u ON venda;
CREATE TRIGGER tg_resumo_venda_u AFTER UPDATE ON venda REFERENCING OLD TABLE AS antigas NEW TABLE AS novas
    FOR EACH STATEMENT EXECUTE FUNCTION fn_resumo_venda_marca_vendas();
DROP TRIGGER IF EXISTS tg_resumo_venda_d ON venda;
CREATE TRIGGER tg_resumo_venda_d AFTER DELETE ON venda REFERENCING OLD TABLE AS antigas
    FOR EACH STATEMENT EXECUTE FUNCTION fn_resumo_venda_marca_vendas();
DROP TRIGGER IF EXISTS tg_resumo_venda_t ON venda;
CREATE TRIGGER tg_resumo_venda_t AFTER TRUNCATE ON venda FOR EACH STATEMENT EXECUTE FUNCTION fn_resumo_venda_refaz();
DROP TRIGGER IF EXISTS tg_resumo_venda_itens_t ON vendaitem;
CREATE TRIGGER tg_resumo_venda_itens_t AFTER TRUNCATE ON vendaitem FOR EACH STATEMENT
    EXECUTE FUNCTION fn_resumo_venda_refaz();

-- Recomputes the company's pending days from the lines. One refresh per company at a time; the
-- pending rows it read are the only ones it removes, so a day a station changes meanwhile stays
-- pending for the next one.
-- Planned on each call (EXECUTE) for the days it has: one day today, a whole year after a load.
CREATE OR REPLACE FUNCTION fn_resumo_venda_atualiza(p_empresa integer) RETURNS void LANGUAGE plpgsql
    SET jit = off AS $$
DECLARE
    v_ids  bigint[];
    v_dias date[];
BEGIN
    SELECT array_agg(id), array_agg(DISTINCT dia) INTO v_ids, v_dias
      FROM resumo_venda_pendente WHERE emp_001 = p_empresa;
    IF v_ids IS NULL THEN
        RETURN;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('resumo_venda_dia'), p_empresa);
    -- Read again under the lock: another refresh may have taken them meanwhile.
    SELECT array_agg(id), array_agg(DISTINCT dia) INTO v_ids, v_dias
      FROM resumo_venda_pendente WHERE emp_001 = p_empresa;
    IF v_ids IS NULL THEN
        RETURN;
    END IF;
    DELETE FROM resumo_venda_dia WHERE emp_001 = p_empresa AND dia = ANY (v_dias);
    EXECUTE 'INSERT INTO resumo_venda_dia (emp_001, dia, ven_024, b_taxa_entrega, integracao, mat_001, sit_001, '
            'preco_positivo, custo_positivo, qtde, valor, custo, linhas) '
            'SELECT v.emp_001, CAST(v.ven_004 AS date), v.ven_024, v.b_taxa_entrega, v.integracao, i.mat_001, '
            'i.sit_001, i.ite_003 > 0, i.valor_custo > 0, SUM(i.ite_002), SUM(i.ite_005), SUM(i.valor_custo), '
            'COUNT(*) '
            'FROM unnest($2) AS d(dia) '
            'JOIN venda v ON v.emp_001 = $1 AND v.sit_001 = 1 AND v.ven_004 >= d.dia AND v.ven_004 < d.dia + 1 '
            'JOIN vendaitem i ON i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 '
            'WHERE i.sit_001 NOT IN (0, 1, 2, 3) '
            'GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9'
      USING p_empresa, v_dias;
    DELETE FROM resumo_venda_pendente WHERE emp_001 = p_empresa AND id = ANY (v_ids);
END
$$;

-- A database made before the summary existed: every day of its finished sales is pending (every
-- company's, each day under its own).
INSERT INTO resumo_venda_pendente (emp_001, dia)
SELECT DISTINCT emp_001, CAST(ven_004 AS date) FROM venda
 WHERE sit_001 = 1 AND ven_004 IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM resumo_venda_dia) AND NOT EXISTS (SELECT 1 FROM resumo_venda_pendente);
