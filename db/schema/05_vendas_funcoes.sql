-- Totals of a sale computed from its lines. A line's ite_005 already carries its add-ons and
-- its own discount; only active lines (sit_001 4) count.

-- The total of the sale's active lines for the company; 0 when there is none.
CREATE OR REPLACE FUNCTION fn_total_itens_venda(p_venda integer, p_empresa integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(SUM(ite_005), 0)::numeric(18,4)
      FROM vendaitem
     WHERE ven_001 = p_venda
       AND emp_001 = p_empresa
       AND sit_001 = 4
$$;

-- Recomputes and stores the sale's total after its lines changed: the active lines, plus the
-- surcharge (ven_008: service fee stored at a pre-close, delivery fee), less the discount
-- (ven_007), the way the sale screens total a sale. Answers the new total, NULL when the sale
-- does not exist.
CREATE OR REPLACE FUNCTION fn_calcula_total_venda(p_venda integer, p_empresa integer) RETURNS numeric
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    v_total numeric;
BEGIN
    UPDATE venda
       SET ven_009 = fn_total_itens_venda(p_venda, p_empresa) + COALESCE(ven_008, 0) - COALESCE(ven_007, 0)
     WHERE ven_001 = p_venda
       AND emp_001 = p_empresa
    RETURNING ven_009 INTO v_total;
    RETURN v_total;
END
$$;

-- The sales still open: neither finished (1) nor cancelled (2). The stock check looks for them
-- before every line, so it starts from these few rather than from the product's whole history.
CREATE INDEX IF NOT EXISTS ix_venda_aberta ON venda (emp_001, ven_001) WHERE sit_001 NOT IN (1, 2);

DROP FUNCTION IF EXISTS fn_estoque_venda(varchar);
DROP FUNCTION IF EXISTS fn_qtde_em_aberto_produto(varchar);

-- Stock held by open sales: the active lines of the stock-moving product (mtp_001 1) in every
-- sale of the company not yet finished or cancelled, whatever its channel, station or status
-- (typed, in process, in transit, awaiting acceptance, paused, pre-billed). plpgsql, so each
-- station's session keeps the plan: sale entry asks before every line.
CREATE OR REPLACE FUNCTION fn_qtde_em_aberto_produto(p_produto integer, p_empresa integer) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT COALESCE(SUM(i.ite_002), 0)
              FROM venda s
              JOIN vendaitem i ON i.ven_001 = s.ven_001 AND i.emp_001 = s.emp_001
              JOIN materiais p ON p.mat_001 = i.mat_001 AND p.emp_001 = i.emp_001
             WHERE s.emp_001 = p_empresa AND s.sit_001 NOT IN (1, 2)
               AND i.mat_001 = p_produto AND i.sit_001 = 4 AND p.mtp_001 = 1);
END
$$;

-- What the stock check at sale entry needs of a product of the company, by id (p_produto above
-- 0) or else by code: the product (with its unit and category, as the product lookup finds it),
-- its linked product likewise, and what open sales hold of each. No row for an unknown product.
CREATE OR REPLACE FUNCTION fn_estoque_venda(p_produto integer, p_codigo varchar, p_empresa integer,
    OUT estoque numeric, OUT controla integer, OUT fracionado boolean, OUT unidade varchar,
    OUT id_vinculado integer, OUT conversao numeric, OUT em_aberto numeric,
    OUT vinculado integer, OUT vinculado_descricao varchar, OUT vinculado_estoque numeric,
    OUT vinculado_controla integer, OUT vinculado_unidade varchar, OUT vinculado_em_aberto numeric)
RETURNS SETOF record LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_produto integer;
BEGIN
    SELECT m.mat_001, m.mat_016, m.mtp_001, COALESCE(m.fracionado, false), u.uni_003,
           COALESCE(m.id_produto_vinculado, 0), COALESCE(m.qtde_conversao_vinculado, 0)
      INTO v_produto, estoque, controla, fracionado, unidade, id_vinculado, conversao
      FROM materiais m
      JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001
      JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001
     WHERE m.emp_001 = p_empresa
       AND CASE WHEN p_produto > 0 THEN m.mat_001 = p_produto ELSE m.mat_004 = p_codigo END
     ORDER BY m.mat_001
     LIMIT 1;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    em_aberto := fn_qtde_em_aberto_produto(v_produto, p_empresa);
    IF id_vinculado > 0 THEN
        SELECT l.mat_001, l.mat_003, l.mat_016, l.mtp_001, lu.uni_003
          INTO vinculado, vinculado_descricao, vinculado_estoque, vinculado_controla, vinculado_unidade
          FROM materiais l
          JOIN unidades lu ON lu.uni_001 = l.uni_001 AND lu.emp_001 = l.emp_001
          JOIN categoria lc ON lc.cat_001 = l.cat_001 AND lc.emp_001 = l.emp_001
         WHERE l.mat_001 = id_vinculado AND l.emp_001 = p_empresa;
        IF FOUND THEN
            vinculado_em_aberto := fn_qtde_em_aberto_produto(vinculado, p_empresa);
        END IF;
    END IF;
    RETURN NEXT;
END
$$;
