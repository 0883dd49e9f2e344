-- NFC-e issuing: what the start-up needs before the issuing itself lands.

-- Tax-reform (IBS/CBS) classification table, refreshed from the maker's web API; refreshes
-- find their row by cclasstrib.
CREATE TABLE IF NOT EXISTS ref_cclasstrib_ibs_cbs (
    cclasstrib                varchar(10)  NOT NULL,
    cst                       varchar(3),
    descricao_cst             text,
    nome_cclasstrib           text,
    descricao_cclasstrib      text,
    status                    integer      DEFAULT 1,
    artigo_lc                 text,
    redacao_lc                text,
    tipo_aliquota             text,
    p_red_ibs                 numeric(18,4),
    p_red_cbs                 numeric(18,4),
    ind_redutor_bc            integer,
    ind_gtrib_regular         integer,
    ind_gcred_pres_operacao   integer,
    ind_gmono_padrao          integer,
    ind_gmono_retencao        integer,
    ind_gmono_retido          integer,
    ind_gmono_dif             integer,
    ind_gestorno_cred         integer,
    ind_nfe                   integer,
    ind_nfce                  integer,
    ind_nfe_abi               integer,
    anexo                     text,
    data_ini_vigencia         date,
    credito_para              text,
    data_atualizacao          timestamp,
    ind_gdif                  integer,
    ind_gred                  integer,
    ind_gibs_cbs              integer,
    CONSTRAINT pk_ref_cclasstrib_ibs_cbs PRIMARY KEY (cclasstrib)
);
