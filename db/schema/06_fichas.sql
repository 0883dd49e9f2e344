-- Ingredients and optionals that sheets, stock movements, sale lines or active step options
-- use are refused on delete by fn_recusa_exclusao_em_uso (06_cadastros.sql).
CREATE OR REPLACE TRIGGER tg_composicao_em_uso BEFORE DELETE ON composicao FOR EACH ROW EXECUTE FUNCTION fn_recusa_exclusao_em_uso();
CREATE OR REPLACE TRIGGER tg_opcional_em_uso BEFORE DELETE ON opcional FOR EACH ROW EXECUTE FUNCTION fn_recusa_exclusao_em_uso();

CREATE INDEX IF NOT EXISTS ix_materiais_composicao_ingrediente ON materiais_composicao (id_composicao) WHERE tipo = 'I';
CREATE INDEX IF NOT EXISTS ix_opcionais_composicao_item ON opcionais_composicao (id_composicao);
CREATE INDEX IF NOT EXISTS ix_vendaitemopcional_opcional ON vendaitemopcional (id_opcional);
CREATE INDEX IF NOT EXISTS ix_etapa_produtos_etapa ON etapa_produtos (id_etapa);

-- Sale entry offers only options whose flag is true; the editors insert options without it.
ALTER TABLE etapa_opcoes ALTER COLUMN exporta_integracao SET DEFAULT true;
