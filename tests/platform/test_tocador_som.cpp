// The sound player: a missing file or player stays silent with one log line per cause, and a
// player program gets the file as its only argument without the caller waiting for it.
#include "platform/uTocadorSom.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace zunfo;

namespace {

QStringList g_mensagens;
void guarda(QtMsgType, const QMessageLogContext&, const QString& m) { g_mensagens << m; }

class TocadorSom : public ::testing::Test {
protected:
    void SetUp() override {
        g_mensagens.clear();
        m_anterior = qInstallMessageHandler(guarda);
        ASSERT_TRUE(pasta.isValid());
        m_path = qgetenv("PATH");
    }
    void TearDown() override {
        qInstallMessageHandler(m_anterior);
        TTocadorSom::SetProgramas({});
        qputenv("PATH", m_path);
    }
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }
    QTemporaryDir pasta;

private:
    QtMessageHandler m_anterior = nullptr;
    QByteArray m_path;
};

}  // namespace

TEST_F(TocadorSom, MissingFileOrPlayerIsSilentWithOneLogLinePerCause) {
    const QString faltando = pasta.filePath(QStringLiteral("Toque9.wav"));
    EXPECT_FALSE(TTocadorSom::Toca(faltando));
    EXPECT_FALSE(TTocadorSom::Toca(faltando));
    ASSERT_EQ(g_mensagens.size(), 1);
    EXPECT_TRUE(g_mensagens[0].contains(faltando));

    const QString som = arquivo(QStringLiteral("Toque1.wav"), "RIFF");
    TTocadorSom::SetProgramas({QStringLiteral("zunfo-nenhum-tocador")});
    EXPECT_FALSE(TTocadorSom::Toca(som));
    EXPECT_FALSE(TTocadorSom::Toca(som));
    ASSERT_EQ(g_mensagens.size(), 2);
    EXPECT_TRUE(g_mensagens[1].contains(QStringLiteral("zunfo-nenhum-tocador")));
}

TEST_F(TocadorSom, StartsThePlayerWithTheFileAloneAndDoesNotWait) {
    // A player that writes down what it was given only once the caller went on (it created
    // "segue"); a caller waiting for the player would leave it to give up.
    const QString saida = pasta.filePath(QStringLiteral("argumentos.txt"));
    const QString segue = pasta.filePath(QStringLiteral("segue"));
    const QString tocador = arquivo(
        QStringLiteral("tocador-teste"),
        QStringLiteral("#!/bin/sh\ni=0\nwhile [ ! -e '%2' ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n"
                       "if [ -e '%2' ]; then printf '%s|' \"$@\" > '%1'; else echo esperou > '%1'; fi\n")
            .arg(saida, segue)
            .toUtf8());
    QFile::setPermissions(tocador, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", pasta.path().toUtf8() + ':' + qgetenv("PATH"));
    TTocadorSom::SetProgramas({QStringLiteral("tocador-teste")});
    const QString som = arquivo(QStringLiteral("Toque 2;rm.wav"), "RIFF");

    EXPECT_TRUE(TTocadorSom::Toca(som));
    QFile(segue).open(QIODevice::WriteOnly);
    for (int i = 0; i < 200 && !QFile::exists(saida); ++i) QThread::msleep(50);
    QThread::msleep(100);
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << saida.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()), som + QLatin1Char('|'));
}
