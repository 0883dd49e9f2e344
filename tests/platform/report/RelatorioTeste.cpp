/*
 * Runs outside programs over the files the report tests produce and turns what they print into
 * values a test can compare. The readers of PDFs and spreadsheets all go through Rodar, which
 * starts the program, feeds it, waits and collects its exit code and output. Problems are noted
 * with non-fatal gtest checks, so a helper still returns, often with an empty value, and the test
 * goes on already marked as failed. Templates and golden texts come from the source tree, results
 * go to the build's output folder, and Vendas supplies fixed sample data.
 */
#include "RelatorioTeste.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zunfo::test::relatorio {

QString Pasta() {
    const QString p = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    // mkpath also creates missing parents and succeeds when the folder exists, so this may be
    // called before each export.
    QDir().mkpath(p);
    return p;
}

QString Modelo(const QString& nome) { return QStringLiteral(ZUNFO_TEST_SOURCE_DIR "/modelos/") + nome; }

QByteArray BytesModelo(const QString& nome) {
    QFile f(Modelo(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "falta o modelo " << f.fileName().toStdString();
    return f.readAll();
}

QString Esperado(const QString& nome) {
    QFile f(QStringLiteral(ZUNFO_TEST_SOURCE_DIR "/esperado/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "falta o texto esperado " << f.fileName().toStdString();
    return QString::fromUtf8(f.readAll());
}

TSaida Rodar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada) {
    QProcess p;
    p.start(programa, argumentos);
    TSaida s;
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << "não foi possível executar " << programa.toStdString();
        // The code is still -1 here, so a caller that expects 0 fails as well.
        return s;
    }
    if (!entrada.isEmpty()) p.write(entrada);
    // Closing the input tells the program that no more will come; one that reads to the end of its
    // input would otherwise wait until the time-out.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000)) << programa.toStdString();
    s.codigo = p.exitCode();
    s.saida = p.readAllStandardOutput();
    s.erro = p.readAllStandardError();
    return s;
}

QJsonArray Planilha(const QString& arquivo) {
    const TSaida s = Rodar(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZUNFO_PLANILHA_LEITOR), arquivo});
    EXPECT_EQ(s.codigo, 0) << s.erro.toStdString();
    return QJsonDocument::fromJson(s.saida).array();
}

QString TextoPdf(const QString& pdf) {
    // The final "-" sends the text to standard output, where Rodar collects it.
    const TSaida s = Rodar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                         QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    EXPECT_EQ(s.codigo, 0) << s.erro.toStdString();
    return QString::fromUtf8(s.saida);
}

QString TextoPdfBytes(const QByteArray& pdf) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("trabalho.pdf"));
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    // Closing flushes the bytes to disk before pdftotext opens the file. The folder goes away on
    // return, after the text has been read.
    f.close();
    return TextoPdf(arquivo);
}

QMap<QString, QString> InfoPdf(const QString& pdf) {
    const TSaida s = Rodar(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf});
    QMap<QString, QString> campos;
    for (const QString& linha : QString::fromUtf8(s.saida).split(QLatin1Char('\n'))) {
        const qsizetype dois = linha.indexOf(QLatin1Char(':'));
        // Splits at the first colon only, so a value such as "10:20:30" stays whole. Lines without
        // a name before a colon are skipped.
        if (dois > 0) campos.insert(linha.left(dois).trimmed(), linha.mid(dois + 1).trimmed());
    }
    return campos;
}

QString ProblemasPdf(const QString& pdf) {
    const TSaida s = Rodar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    return s.codigo == 0 ? QString() : QString::fromUtf8(s.saida + s.erro);
}

QStringList SimbolosPdf(const QString& pdf) {
    QTemporaryDir dir;
    const TSaida r = Rodar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"),
                                                        QStringLiteral("-gray"), QStringLiteral("-png"), pdf,
                                                        dir.filePath(QStringLiteral("p"))});
    EXPECT_EQ(r.codigo, 0) << r.erro.toStdString();
    QStringList simbolos;
    for (const QString& png : QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        // The exit code is not checked: zbarimg reports an image without symbols as an error, and
        // such a page simply adds nothing.
        const TSaida z = Rodar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), dir.filePath(png)});
        for (const QString& l : QString::fromUtf8(z.saida).split(u'\n', Qt::SkipEmptyParts)) simbolos << l.trimmed();
    }
    // Sorted so that the result does not depend on the order in which symbols are found.
    simbolos.sort();
    return simbolos;
}

Relatorio::TTabela Vendas(int porCategoria) {
    Relatorio::TTabela t;
    t.Campos = {QStringLiteral("categoria"), QStringLiteral("produto"), QStringLiteral("qtde"), QStringLiteral("total")};
    const QStringList categorias{QStringLiteral("Bebidas"), QStringLiteral("Pizzas"), QStringLiteral("Sobremesas")};
    // n runs on through the categories while i starts again in each. With three products per
    // category the first pizza has n = 3 and i = 1: quantity 1.0 and total 12.5 x 4 + 0.05 =
    // 50.05.
    int n = 0;
    for (const QString& c : categorias)
        for (int i = 1; i <= porCategoria; ++i, ++n)
            t.Linhas.append({c, QStringLiteral("%1 nº %2").arg(c.left(c.size() - 1)).arg(i), 1.0 + (n % 3) * 0.5,
                             12.5 * double(1 + n % 7) + 0.05 * i});
    return t;
}

}  // namespace zunfo::test::relatorio
