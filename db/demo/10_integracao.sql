-- The iFood cancellation reasons of the demo: "5…" refuse a new order, "8…" cancel an
-- accepted one.
INSERT INTO integracao_motivo_cancelamento (codigo, descricao) VALUES
    ('501', 'PROBLEMAS DE SISTEMA'),
    ('502', 'PEDIDO EM DUPLICIDADE'),
    ('503', 'ITEM INDISPONÍVEL'),
    ('504', 'RESTAURANTE SEM MOTOBOY'),
    ('505', 'CARDÁPIO DESATUALIZADO'),
    ('506', 'PEDIDO FORA DA ÁREA DE ENTREGA'),
    ('508', 'FORA DO HORÁRIO DO DELIVERY'),
    ('509', 'DIFICULDADES INTERNAS DO RESTAURANTE'),
    ('801', 'PROBLEMAS DE SISTEMA'),
    ('803', 'ITEM INDISPONÍVEL'),
    ('804', 'RESTAURANTE SEM MOTOBOY'),
    ('805', 'CARDÁPIO DESATUALIZADO'),
    ('809', 'DIFICULDADES INTERNAS DO RESTAURANTE')
ON CONFLICT (codigo) DO NOTHING;
