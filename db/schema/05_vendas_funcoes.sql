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
