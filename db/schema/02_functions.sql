-- Shared functions that screens and posting routines call from their SQL.

-- Display text of a status code (sit_001 of sales, lines and registrations, id_situacao of
-- finance and catalogue tables). Unknown codes and NULL give empty text.
-- Texts as the screens show them: 1 FINALIZADA, 2 CANCELADA, 3 INATIVO, 4 ATIVO, 5 BLOQUEADO,
-- 7 PAGO, 21 PRÉ-FECHADA. Our own wording where no screen shows one: 0 EM DIGITAÇÃO,
-- 6 EM ENTREGA (ready or on its way), 8 EM ANDAMENTO, 10 AGUARDANDO ACEITE (marketplace order
-- not yet accepted), 13 PAUSADA, 19 RESERVADA (tables; also scheduled sales).
CREATE OR REPLACE FUNCTION fn_situacoes(p_codigo integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE p_codigo
        WHEN 0  THEN 'EM DIGITAÇÃO'
        WHEN 1  THEN 'FINALIZADA'
        WHEN 2  THEN 'CANCELADA'
        WHEN 3  THEN 'INATIVO'
        WHEN 4  THEN 'ATIVO'
        WHEN 5  THEN 'BLOQUEADO'
        WHEN 6  THEN 'EM ENTREGA'
        WHEN 7  THEN 'PAGO'
        WHEN 8  THEN 'EM ANDAMENTO'
        WHEN 10 THEN 'AGUARDANDO ACEITE'
        WHEN 13 THEN 'PAUSADA'
        WHEN 19 THEN 'RESERVADA'
        WHEN 21 THEN 'PRÉ-FECHADA'
        ELSE ''
    END
$$;

-- Notes kept in bytea columns (observacao of movimentoestoque, caixaitem,
-- movimentocontacliente) hold the text as UTF-8 bytes.
CREATE OR REPLACE FUNCTION sp_strtobytea(p_texto text) RETURNS bytea
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT convert_to(p_texto, 'UTF8')
$$;

-- The text of a stored note. Notes written by earlier installations may be Windows-1252;
-- bytes that are neither come back in escape form instead of failing the whole query.
-- Its EXCEPTION blocks are subtransactions, which no parallel worker may start: PARALLEL
-- UNSAFE keeps every query that reads a note by cast out of parallel plans.
CREATE OR REPLACE FUNCTION sp_byteatostr(p_bytes bytea) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL UNSAFE AS $$
BEGIN
    BEGIN
        RETURN convert_from(p_bytes, 'UTF8');
    EXCEPTION WHEN character_not_in_repertoire OR untranslatable_character OR invalid_parameter_value THEN
        NULL;
    END;
    BEGIN
        RETURN convert_from(p_bytes, 'WIN1252');
    EXCEPTION WHEN character_not_in_repertoire OR untranslatable_character OR invalid_parameter_value THEN
        NULL;
    END;
    RETURN encode(p_bytes, 'escape');
END
$$;

-- The bytea-to-text casts that use it need a superuser: db/admin/02_servidor.sql.
