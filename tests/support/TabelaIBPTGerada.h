#pragma once
// A state's IBPT table in the public CSV layout, made to size: row i has the NCM 10000000 + i,
// descriptions with accents, rates that depend on i and one version, key and validity.
#include <QByteArray>
#include <QString>

namespace zunfo::test {

inline QByteArray TabelaIBPTGerada(int linhas, bool win1252 = false) {
    QString t = QStringLiteral(
        "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;vigenciafim;chave;versao;fonte\r\n");
    t.reserve(linhas * 120);
    for (int i = 0; i < linhas; ++i)
        t += QStringLiteral("%1;;0;Produto de alimentação nº %2;%3;%4;%5;%6;01/01/2027;30/06/2027;B7E2A1;27.1.A;IBPT/empresometro.com.br\r\n")
                 .arg(10000000 + i)
                 .arg(i)
                 .arg(QString::number(4 + (i % 100) / 10.0, 'f', 2), QString::number(6 + (i % 100) / 10.0, 'f', 2),
                      QString::number(i % 19, 'f', 2), QString::number((i % 5) / 2.0, 'f', 2));
    return win1252 ? t.toLatin1() : t.toUtf8();
}

}  // namespace zunfo::test
