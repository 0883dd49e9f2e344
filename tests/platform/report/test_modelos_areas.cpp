// The templates every area of the program ships: in the one program that holds every area, a
// resource path given by two files would let one area's template shadow the other's (the PDV's
// receipt then printed with the tables' bill and failed on its datasets); and each template
// must load, the engine refusing one whose bands use a dataset or field it does not declare.
#include "RelatorioTeste.h"

#include "platform/report/uRelatorio.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Relatorio;

namespace {

struct TRecursoArea {
    QString qrc;      // the .qrc file, from the source root
    QString arquivo;  // the file it names, absolute
};

// Every resource path under /relatorios given by the program's .qrc files, with who gives it.
QMap<QString, QList<TRecursoArea>> recursosDoPrograma() {
    QMap<QString, QList<TRecursoArea>> r;
    const QDir raiz(QStringLiteral(ZUNFO_SOURCE_DIR));
    QDirIterator it(raiz.filePath(QStringLiteral("src")), {QStringLiteral("*.qrc")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString qrc = it.next();
        QFile f(qrc);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << qrc.toStdString();
            continue;
        }
        QXmlStreamReader x(&f);
        QString prefixo;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement()) continue;
            if (x.name() == QLatin1String("qresource")) prefixo = x.attributes().value(QLatin1String("prefix")).toString();
            if (x.name() != QLatin1String("file")) continue;
            const QString alias = x.attributes().value(QLatin1String("alias")).toString();
            const QString caminho = x.readElementText().trimmed();
            QString completo = prefixo + QLatin1Char('/') + (alias.isEmpty() ? caminho : alias);
            completo.replace(QRegularExpression(QStringLiteral("/+")), QStringLiteral("/"));
            if (completo.startsWith(QLatin1String("/relatorios/")))
                r[completo] << TRecursoArea{raiz.relativeFilePath(qrc), QFileInfo(qrc).dir().filePath(caminho)};
        }
        if (x.hasError()) ADD_FAILURE() << qrc.toStdString() << ": " << x.errorString().toStdString();
    }
    return r;
}

TEST(ModelosDasAreas, EveryResourcePathIsGivenByOneFile) {
    const auto recursos = recursosDoPrograma();
    ASSERT_GT(recursos.size(), 50) << "the program's templates were found";
    for (auto i = recursos.cbegin(); i != recursos.cend(); ++i) {
        QStringList quem;
        for (const TRecursoArea& a : i.value()) quem << a.qrc;
        EXPECT_EQ(i.value().size(), 1) << i.key().toStdString() << " in " << quem.join(QStringLiteral(", ")).toStdString();
    }
}

TEST(ModelosDasAreas, EveryTemplateLoadsWithTheDatasetsItDeclares) {
    int modelos = 0;
    const auto recursos = recursosDoPrograma();
    for (auto i = recursos.cbegin(); i != recursos.cend(); ++i) {
        for (const TRecursoArea& a : i.value()) {
            if (!a.arquivo.endsWith(QLatin1String(".xml"))) continue;
            SCOPED_TRACE(i.key().toStdString());
            QFile f(a.arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << a.arquivo.toStdString();
            // The fiscal receipts' layouts are text with "@name@" marks their printer fills in
            // before loading them (the fiscal tests print them): they are no template as stored.
            if (QRegularExpression(QStringLiteral("@[A-Za-z_]+@")).match(QString::fromUtf8(f.readAll())).hasMatch()) continue;
            ++modelos;
            TRelatorio r;
            try {
                r.CarregarArquivo(a.arquivo);
            } catch (const Exception& e) {
                ADD_FAILURE() << a.arquivo.toStdString() << ": " << e.message().toStdString();
            }
        }
    }
    EXPECT_GT(modelos, 50);
}

}  // namespace
