-- Tables of the base forms: the grid layouts that each user keeps per list screen.

-- One row per company, user and form; ltc_002 holds the grid's layout in the program's own
-- versioned format (columns, order, widths, sort, filter). A layout that no longer fits the
-- list's columns is ignored when the list opens.
CREATE TABLE IF NOT EXISTS layout_cons (
    emp_001  integer      NOT NULL,
    usu_001  integer      NOT NULL,
    ltc_001  varchar(100) NOT NULL,   -- the form's name
    ltc_002  bytea,
    CONSTRAINT pk_layout_cons PRIMARY KEY (emp_001, usu_001, ltc_001)
);
