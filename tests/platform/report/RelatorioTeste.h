#pragma once
// What the report tests share: the sample templates, the output folder
// (<build>/test-output/report) and the outside readers that check the files as a user's
// tools would (pdftotext, qpdf, pdftoppm with zbarimg, openpyxl).
#include "platform/report/uRelatorio.h"

#include <QJsonArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zunfo::test::relatorio {

QString Pasta();
QString Modelo(const QString& nome);  // path of a sample template
QByteArray BytesModelo(const QString& nome);
QString Esperado(const QString& nome);  // a golden text, or the test fails with its path

struct TSaida {
    int codigo = -1;
    QByteArray saida, erro;
};
TSaida Rodar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {});

// Every sheet as openpyxl (.xlsx) or xlrd (.xls) reads it: cells with value, kind, format, bold.
QJsonArray Planilha(const QString& arquivo);
QString TextoPdf(const QString& pdf);          // pdftotext -layout
QString TextoPdfBytes(const QByteArray& pdf);  // the same for bytes
// pdfinfo's fields ("Title", "Author", "Pages", ...) with their values.
QMap<QString, QString> InfoPdf(const QString& pdf);
// qpdf --check: empty when the file is sound, else what qpdf said.
QString ProblemasPdf(const QString& pdf);
// The symbols zbarimg reads on the PDF's pages ("QR-Code:..." ...), sorted.
QStringList SimbolosPdf(const QString& pdf);

// The table of the groups sample: products of three categories.
Relatorio::TTabela Vendas(int porCategoria);

}  // namespace zunfo::test::relatorio
