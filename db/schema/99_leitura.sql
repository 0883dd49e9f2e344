-- What the login of user-defined reports (zunfo_leitor, made by db/admin/01_papeis.sql) may
-- read: every table and view of the program but the secrets. Loaded as the owner, last; the
-- program runs fn_concede_leitura() again after every database update script, so tables an
-- update adds are readable too.

-- Its password, set by the administrator (db/admin/02_servidor.sql); only the owner reads it.
CREATE TABLE IF NOT EXISTS papel_leitura (
    id       integer      NOT NULL,
    usuario  varchar(63)  NOT NULL,
    senha    text         NOT NULL,
    CONSTRAINT pk_papel_leitura PRIMARY KEY (id),
    CONSTRAINT ck_papel_leitura_unica CHECK (id = 1)
);

-- Tables no report reads, and the secret columns of the others.
CREATE OR REPLACE FUNCTION fn_concede_leitura() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    c_tabelas_secretas constant text[] := ARRAY['chave_segredos', 'papel_leitura'];
    c_colunas_secretas constant text[] := ARRAY['empresas.certificado', 'empresas.senha_certificado',
                                                'usuarios.usu_004', 'garcom.gar_004'];
    v_tabela record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zunfo_leitor') THEN
        RAISE NOTICE 'papel zunfo_leitor inexistente: os relatórios customizados não rodam até o administrador criá-lo';
        RETURN;
    END IF;
    -- Tables made later by this owner are readable at once, until the next pass here takes
    -- their secrets out.
    EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE %I IN SCHEMA public GRANT SELECT ON TABLES TO zunfo_leitor',
                   (SELECT tableowner FROM pg_tables WHERE schemaname = 'public' AND tablename = 'empresas'));
    FOR v_tabela IN
        SELECT c.relname,
               string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum)
                   FILTER (WHERE NOT (c.relname || '.' || a.attname) = ANY (c_colunas_secretas)) AS legiveis,
               bool_or((c.relname || '.' || a.attname) = ANY (c_colunas_secretas)) AS tem_segredo
          FROM pg_class c
          JOIN pg_namespace n ON n.oid = c.relnamespace
          JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
         WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p', 'v', 'm') AND pg_has_role(c.relowner, 'USAGE')
         GROUP BY c.relname
         ORDER BY c.relname
    LOOP
        EXECUTE format('REVOKE ALL ON TABLE public.%I FROM zunfo_leitor', v_tabela.relname);
        IF v_tabela.relname = ANY (c_tabelas_secretas) OR v_tabela.legiveis IS NULL THEN
            CONTINUE;
        ELSIF v_tabela.tem_segredo THEN
            EXECUTE format('GRANT SELECT (%s) ON TABLE public.%I TO zunfo_leitor', v_tabela.legiveis, v_tabela.relname);
        ELSE
            EXECUTE format('GRANT SELECT ON TABLE public.%I TO zunfo_leitor', v_tabela.relname);
        END IF;
    END LOOP;
    -- A company's rows are read only by its own reports: the program names the logged company
    -- in zunfo.empresa on the reader's transaction (a report cannot change it: set_config is
    -- refused), and without it the reader sees no company's rows. Every other role reads and
    -- writes as before (the card terminals' app), and the owner, which the stations log in as,
    -- is not held by policies. Made once per table: an update does not lock them again (one that
    -- changes a company column's type drops the column's policy first; this pass makes it again).
    FOR v_tabela IN
        SELECT c.oid, c.relname, c.relrowsecurity, a.attname AS coluna, format_type(a.atttypid, a.atttypmod) AS tipo
          FROM pg_class c
          JOIN pg_namespace n ON n.oid = c.relnamespace
          JOIN LATERAL (SELECT a.attname, a.atttypid, a.atttypmod
                          FROM pg_attribute a
                         WHERE a.attrelid = c.oid AND a.attname IN ('emp_001', 'id_empresa') AND NOT a.attisdropped
                         ORDER BY a.attname = 'emp_001' DESC
                         LIMIT 1) a ON true
         WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p') AND pg_has_role(c.relowner, 'USAGE')
         ORDER BY c.relname
    LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_policy WHERE polrelid = v_tabela.oid AND polname = 'zunfo_todos') THEN
            EXECUTE format('CREATE POLICY zunfo_todos ON public.%I USING (true) WITH CHECK (true)', v_tabela.relname);
        END IF;
        IF NOT EXISTS (SELECT 1 FROM pg_policy WHERE polrelid = v_tabela.oid AND polname = 'zunfo_leitor_empresa') THEN
            EXECUTE format('CREATE POLICY zunfo_leitor_empresa ON public.%I AS RESTRICTIVE FOR SELECT TO zunfo_leitor '
                           'USING (%I = nullif(current_setting(''zunfo.empresa'', true), '''')::%s)',
                           v_tabela.relname, v_tabela.coluna, v_tabela.tipo);
        END IF;
        IF NOT v_tabela.relrowsecurity THEN
            EXECUTE format('ALTER TABLE public.%I ENABLE ROW LEVEL SECURITY', v_tabela.relname);
        END IF;
    END LOOP;
END
$$;

-- Only the owner makes objects here (the default of a new PostgreSQL 15 database; a database
-- made by an older server may still let everyone).
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
SELECT fn_concede_leitura();
