-- Run by the database server's administrator (a superuser) on the program's database after
-- its schema was loaded as zunfo: the steps that need more than the owner's rights.
-- psql variable senha_leitor: the password of zunfo_leitor (one per server, since roles are;
-- empty: a random one). The program reads it from papel_leitura, which only zunfo reads.

-- Screens read notes back with a plain cast (observacao::varchar(1000)). Without a cast of
-- its own PostgreSQL would answer the bytes' hex form ("\x4573..."), so bytea-to-text casts
-- go through sp_byteatostr. Creating a cast between built-in types needs a superuser.
DO $$
DECLARE
    v_alvo regtype;
BEGIN
    FOREACH v_alvo IN ARRAY ARRAY['text'::regtype, 'varchar'::regtype] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_cast WHERE castsource = 'bytea'::regtype AND casttarget = v_alvo) THEN
            EXECUTE format('CREATE CAST (bytea AS %s) WITH FUNCTION sp_byteatostr(bytea) AS ASSIGNMENT', v_alvo);
        END IF;
    END LOOP;
END
$$;

\if :{?senha_leitor}
\else
\set senha_leitor ''
\endif
SELECT CASE WHEN :'senha_leitor' = '' THEN replace(gen_random_uuid()::text, '-', '') ELSE :'senha_leitor' END AS senha_leitor \gset
SELECT format('ALTER ROLE zunfo_leitor PASSWORD %L', :'senha_leitor') \gexec
INSERT INTO papel_leitura (id, usuario, senha) VALUES (1, 'zunfo_leitor', :'senha_leitor')
    ON CONFLICT (id) DO UPDATE SET usuario = EXCLUDED.usuario, senha = EXCLUDED.senha;
SELECT fn_concede_leitura();
