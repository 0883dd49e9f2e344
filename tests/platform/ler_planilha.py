#!/usr/bin/python3
# Reads a workbook back with the reader a user's tools would use (openpyxl for .xlsx, xlrd
# for .xls) and prints each sheet as JSON: its name, column widths and, per cell, the value,
# its kind, the number format and whether the font is bold.
import datetime
import json
import sys


def xlsx(caminho):
    import openpyxl
    livro = openpyxl.load_workbook(caminho)
    abas = []
    for f in livro.worksheets:
        linhas = []
        for linha in f.iter_rows():
            celulas = []
            for c in linha:
                v = c.value
                if isinstance(v, datetime.datetime):
                    tipo, v = 'data', v.isoformat()
                elif isinstance(v, bool):
                    tipo = 'logico'
                elif isinstance(v, (int, float)):
                    tipo, v = 'numero', float(v)
                elif v is None:
                    tipo = 'vazia'
                else:
                    tipo = 'texto'
                celulas.append({'v': v, 't': tipo, 'f': c.number_format, 'b': bool(c.font.b),
                                'fundo': c.fill.fill_type == 'solid', 'acima': c.border.top.style is not None})
            linhas.append(celulas)
        larguras = {k: d.width for k, d in f.column_dimensions.items()}
        abas.append({'nome': f.title, 'linhas': linhas, 'larguras': larguras})
    return abas


def xls(caminho):
    import xlrd
    livro = xlrd.open_workbook(caminho, formatting_info=True)
    abas = []
    for f in livro.sheets():
        linhas = []
        for r in range(f.nrows):
            celulas = []
            for k in range(f.ncols):
                c = f.cell(r, k)
                xf = livro.xf_list[c.xf_index]
                fmt = livro.format_map[xf.format_key].format_str
                negrito = livro.font_list[xf.font_index].bold
                v = c.value
                if c.ctype == xlrd.XL_CELL_DATE:
                    tipo, v = 'data', xlrd.xldate.xldate_as_datetime(v, livro.datemode).isoformat()
                elif c.ctype == xlrd.XL_CELL_BOOLEAN:
                    tipo, v = 'logico', bool(v)
                elif c.ctype == xlrd.XL_CELL_NUMBER:
                    tipo, v = 'numero', float(v)
                elif c.ctype == xlrd.XL_CELL_EMPTY:
                    tipo, v = 'vazia', None
                else:
                    tipo = 'texto'
                celulas.append({'v': v, 't': tipo, 'f': fmt, 'b': bool(negrito),
                                'fundo': xf.background.fill_pattern == 1, 'acima': xf.border.top_line_style != 0})
            linhas.append(celulas)
        larguras = {}
        for k, info in f.colinfo_map.items():
            larguras[xlrd.formula.colname(k)] = info.width / 256.0
        abas.append({'nome': f.name, 'linhas': linhas, 'larguras': larguras})
    return abas


caminho = sys.argv[1]
abas = xls(caminho) if caminho.lower().endswith('.xls') else xlsx(caminho)
json.dump(abas, sys.stdout, ensure_ascii=False)
