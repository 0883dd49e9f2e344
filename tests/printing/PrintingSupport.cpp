/*
 * Gives the printing tests a driver whose output stays in memory and the means to compare it:
 * expected bytes written as text, and the words of a rendered PDF obtained by running pdftotext on
 * a saved copy.
 */
#include "PrintingSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace zunfo::test {

QString TextoPdf(const QByteArray& pdf, const QString& nome) {
    const QString pasta = QStringLiteral(ZUNFO_LAYOUTS_OUT "/../modelos");
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QLatin1Char('/') + nome + QStringLiteral(".pdf");
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << arquivo.toStdString();
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(10000)) << "pdftotext " << arquivo.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Spaces between bytes are skipped but those inside quotes are kept: "1B 'a b' 0A" gives 1B 61 20
// 62 0A.
QByteArray Hex(const char* texto) {
    QByteArray r;
    const QByteArray s(texto);
    for (qsizetype i = 0; i < s.size();) {
        const char c = s[i];
        if (c == ' ') { ++i; continue; }
        if (c == '\'') {
            const qsizetype fim = s.indexOf('\'', i + 1);
            r += s.mid(i + 1, fim - i - 1);
            i = fim + 1;
            continue;
        }
        r += char(s.mid(i, 2).toInt(nullptr, 16));
        i += 2;
    }
    return r;
}

std::string HexDe(const QByteArray& bytes) {
    return bytes.toHex(' ').toUpper().toStdString();
}

Impressora::Impressora(TZORePosPrinterModelo modelo, const QString& textoPorta, bool ativar) {
    auto d = std::make_unique<TZOReDeviceMemoria>();
    // The pointer is copied before the move, which leaves d empty; the device then belongs to the
    // driver, so porta must not be deleted here.
    porta = d.get();
    p.SetDevice(std::move(d));
    p.SetPorta(textoPorta);
    p.SetModelo(modelo);
    if (ativar) p.Ativar();
}

}  // namespace zunfo::test
