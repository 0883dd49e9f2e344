-- Run once per database server by its administrator (a superuser), before the program's
-- database is made: the roles the program logs in as. Nothing the stations do needs more.
--   zunfo               the stations' login; owns the program's database and every object in
--                       it; no superuser, cannot create databases or roles.
--   zunfo_leitor        the login of user-defined reports: reads the program's tables (never
--                       the secret columns), in read-only transactions, under a time-out.
--   zunfo_terminal_tef  the card terminals' app: members of it read the request queue and
--                       write only its answer columns (granted by the schema).
-- Then: createdb -O zunfo ZUNFO, the schema files loaded as zunfo, and 02_servidor.sql.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zunfo') THEN
        CREATE ROLE zunfo LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zunfo_leitor') THEN
        CREATE ROLE zunfo_leitor LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS NOINHERIT;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zunfo_terminal_tef') THEN
        CREATE ROLE zunfo_terminal_tef NOLOGIN;
    END IF;
END
$$;
-- A reader made earlier by hand is brought down to reading.
ALTER ROLE zunfo_leitor NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS NOINHERIT;
-- Whatever a report's statement tries, its transactions are read only and end by the
-- time-out; the program sets a shorter one for each report.
ALTER ROLE zunfo_leitor SET default_transaction_read_only = on;
ALTER ROLE zunfo_leitor SET statement_timeout = '300s';
ALTER ROLE zunfo_leitor SET lock_timeout = '10s';
ALTER ROLE zunfo_leitor SET idle_in_transaction_session_timeout = '60s';
ALTER ROLE zunfo_leitor CONNECTION LIMIT 50;
