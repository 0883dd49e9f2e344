-- The printer of the station that loads this file (scripts/run passes its name as
-- zunfo.terminal): code 0, the cashier's, prints the receipts, bills and statements as PDF
-- files in the program folder's Impressoes/, so the demo prints with no printer installed.
INSERT INTO impressoras (codigo, nome, impressora, computador, bobina)
VALUES (0, 'CAIXA', 'PDF:Impressoes', COALESCE(NULLIF(current_setting('zunfo.terminal', true), ''), 'CAIXA01'), 80)
ON CONFLICT (computador, codigo) DO NOTHING;
