-- Reasons the demo establishment offers when a sale, a line or a discount is justified.
INSERT INTO tipo_justificativa (id, nome, tipo, status) VALUES
    (1, 'CLIENTE DESISTIU', 'TODOS', 1),
    (2, 'PEDIDO LANÇADO ERRADO', 'CANCELAMENTO', 1),
    (3, 'DEMORA NA ENTREGA', 'CANCELAMENTO', 1),
    (4, 'CORTESIA DA CASA', 'DESCONTO', 1),
    (5, 'AJUSTE DE INVENTÁRIO', 'ESTOQUE', 1)
ON CONFLICT (id) DO NOTHING;
SELECT setval(pg_get_serial_sequence('tipo_justificativa', 'id'), (SELECT MAX(id) FROM tipo_justificativa));
