#pragma once
// Writes a workbook with other programs than ours: a Python program that defines LINHAS (a
// list of rows, None for an empty cell) is run with openpyxl for ".xlsx" and xlwt otherwise.
#include <gtest/gtest.h>
#include <QProcess>
#include <QString>

namespace zunfo::test {

inline void EscrevePlanilha(const QString& arquivo, const QString& linhasPython) {
    static const char* const kEscritor = R"PY(
import sys
caminho = sys.argv[1]
if caminho.endswith('.xlsx'):
    import openpyxl
    livro = openpyxl.Workbook()
    aba = livro.active
    for i, linha in enumerate(LINHAS, start=1):
        for k, v in enumerate(linha, start=1):
            if v is not None:
                aba.cell(row=i, column=k, value=v)
    livro.save(caminho)
else:
    import xlwt
    livro = xlwt.Workbook(encoding='utf-8')
    aba = livro.add_sheet('Planilha')
    for i, linha in enumerate(LINHAS):
        for k, v in enumerate(linha):
            if v is not None:
                aba.write(i, k, v)
    livro.save(caminho)
)PY";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), linhasPython + QString::fromUtf8(kEscritor), arquivo});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

}  // namespace zunfo::test
