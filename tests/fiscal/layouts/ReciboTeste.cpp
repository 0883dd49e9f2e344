/*
 * Makes receipts comparable: NovosBytes cuts one print out of all that the fake printer received,
 * and the two line functions reduce tag text and decoded bytes to trimmed, non-empty lines. Gravar
 * and Golden write and read the files around that comparison.
 */
#include "ReciboTeste.h"

#include "printing/uZORePosPrinter.h"
#include "support/ImpressoraTcpFalsa.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zunfo::test::recibos {

QByteArray NovosBytes(TZORePosPrinter& pos, ImpressoraTcpFalsa& impressora, qsizetype& lidos, int& encerradas) {
    // Read before Desativar, because only a print that was open adds a connection to wait for.
    const bool aberta = pos.Ativo();
    pos.Desativar();
    if (aberta) ++encerradas;
    EXPECT_TRUE(impressora.EsperarEncerradas(encerradas)) << "the printer did not see the print end";
    const QByteArray tudo = impressora.Recebido();
    const QByteArray novos = tudo.mid(lidos);
    lidos = tudo.size();
    return novos;
}

void Gravar(const QString& pasta, const QString& nome, const QByteArray& bytes) {
    QFile f(pasta + QLatin1Char('/') + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
    f.write(bytes);
}

QString Golden(const QString& nome) {
    QFile f(QStringLiteral(ZUNFO_TEST_SOURCE_DIR "/golden/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "falta o texto esperado " << f.fileName().toStdString();
    return QString::fromUtf8(f.readAll());
}

QStringList LinhasDoTexto(const QStringList& tags) {
    // Removed with its content and before the general tag pattern: from <qrcode>abc</qrcode> that
    // pattern alone would leave abc as if it were printed text.
    static const QRegularExpression codigos(QStringLiteral("<(qrcode|code128c?)>.*</\\1>"));
    static const QRegularExpression configuracao(QStringLiteral("<(qrcode_[a-z]+|mp_[a-z]+)>[^<]*</\\1>"));
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    QStringList r;
    for (QString l : tags) {
        l.remove(codigos).remove(configuracao).remove(tag);
        for (const QString& parte : l.split(QLatin1Char('\n'))) {
            const QString t = parte.trimmed();
            if (!t.isEmpty()) r << t;
        }
    }
    return r;
}

QStringList LinhasImpressas(const escpos::Leitura& l) {
    QStringList r;
    static const QRegularExpression regua(QStringLiteral("^-+$"));
    for (const QString& t : l.Textos()) {
        const QString s = t.trimmed();
        // A line made only of hyphens is a ruler; one with hyphens among other characters stays.
        if (!s.isEmpty() && !regua.match(s).hasMatch()) r << s;
    }
    return r;
}

}  // namespace zunfo::test::recibos
