-- Demo establishment.
INSERT INTO empresas (emp_001, emp_002, emp_003, emp_004, emp_005, emp_013, emp_014, sit_001)
VALUES (1, 'PIZZARIA DEMONSTRACAO LTDA', 'PIZZARIA DEMO', '11222333000181', 'ISENTO', '(11) 3333-4444',
        'contato@pizzariademo.example', 4)
ON CONFLICT (emp_001) DO NOTHING;
