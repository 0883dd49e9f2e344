-- Core tables: the establishment row and the tables the database helpers and settings read.
-- Later areas add their own files (NN_area.sql); columns are added here by the issues that need them.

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
    sit_001                   integer      DEFAULT 4,
    log_sql                   integer      DEFAULT 1,
    log_segundos              integer      DEFAULT 120,
    log_buffer_linhas         integer      DEFAULT 500,
    via_estabelecimento_nfce  integer      DEFAULT 1,
    CONSTRAINT pk_empresas PRIMARY KEY (emp_001)
);
