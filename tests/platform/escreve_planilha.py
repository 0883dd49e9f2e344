#!/usr/bin/python3
# Writes the reader's fixture with independent writers (openpyxl for .xlsx, xlwt for .xls):
# the first sheet holds texts, numbers, a date, gaps and empty cells; a second sheet must
# never be read.
import datetime
import sys

LINHAS = [
    ['Código', 'Bairro', 'Taxa', 'Desde'],
    [1, 'Centro', 5.5, datetime.date(2024, 3, 9)],
    [12345678901, 'São José d\'Água', 1234.25, None],
    [None, None, None, None],
    [-3, '  espaços  ', 0.1, None],
    [7, None, 10, None, 'fora'],
]


def xlsx(caminho):
    import openpyxl
    livro = openpyxl.Workbook()
    aba = livro.active
    aba.title = 'Bairros'
    for i, linha in enumerate(LINHAS, start=1):
        for k, v in enumerate(linha, start=1):
            if v is not None:
                c = aba.cell(row=i, column=k, value=v)
                if isinstance(v, datetime.date):
                    c.number_format = 'dd/mm/yyyy'
    outra = livro.create_sheet('Outra')
    outra['A1'] = 'nunca lida'
    outra['Z99'] = 1
    livro.save(caminho)


def xls(caminho):
    import xlwt
    livro = xlwt.Workbook(encoding='utf-8')
    aba = livro.add_sheet('Bairros')
    data = xlwt.easyxf(num_format_str='dd/mm/yyyy')
    for i, linha in enumerate(LINHAS):
        for k, v in enumerate(linha):
            if v is None:
                continue
            if isinstance(v, datetime.date):
                aba.write(i, k, v, data)
            else:
                aba.write(i, k, v)
    outra = livro.add_sheet('Outra')
    outra.write(0, 0, 'nunca lida')
    livro.save(caminho)


caminho = sys.argv[1]
(xls if caminho.lower().endswith('.xls') else xlsx)(caminho)
