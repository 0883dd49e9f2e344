-- The products' fiscal codes, so a closed sale issues its NFC-e (the demo company is in the
-- Simples Nacional, CRT 1): NCM, origin, the consumer CFOP with its CSOSN (5405/500 for drinks
-- under tax substitution), PIS and COFINS with CST 49.
UPDATE materiais m SET ncm = f.ncm, orm_codigo = 0, cfop_consumidor = f.cfop, cso_codigo = f.csosn,
                       pis_codigo_saida = 49, cof_codigo_saida = 49
FROM (VALUES (101, '21069090', '5102', 102), (102, '21069090', '5102', 102), (103, '21069090', '5102', 102),
             (104, '22021000', '5405', 500), (105, '22011000', '5405', 500), (106, '20091200', '5102', 102),
             (107, '16025000', '5102', 102), (108, '20052000', '5102', 102), (109, '04061010', '5102', 102),
             (110, '21069090', '5102', 102), (111, '21069090', '5102', 102), (112, '21069090', '5102', 102),
             (113, '21069090', '5102', 102), (114, '22021000', '5405', 500), (115, '22030000', '5405', 500),
             (116, '16025000', '5102', 102), (117, '21069090', '5102', 102), (118, '21069090', '5102', 102),
             (119, '19019090', '5102', 102), (120, '21050010', '5102', 102), (121, '20089900', '5102', 102))
     AS f (mat_001, ncm, cfop, csosn)
WHERE m.emp_001 = 1 AND m.mat_001 = f.mat_001;
