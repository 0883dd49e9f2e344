// The start after a forced stop, as a till kiosk has it: the program itself under an X server
// of its own with no window manager, killed once it is running, then started again. The
// maintenance question must be painted (its title strip and its white text area on the
// screen) and answer a key, at 1024x768 and at 1366x768.
#include "core/uIniFile.h"
#include "support/ServidorX.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHostInfo>
#include <QImage>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// The question's title strip: the confirmation colour, as the dialog paints it.
constexpr QRgb kTituloPergunta = qRgb(0xB7, 0x47, 0x2A);

// The colour within what a 16-bit screen keeps of it.
bool ehTitulo(QRgb c) {
    return qAbs(qRed(c) - qRed(kTituloPergunta)) <= 12 && qAbs(qGreen(c) - qGreen(kTituloPergunta)) <= 12 &&
           qAbs(qBlue(c) - qBlue(kTituloPergunta)) <= 12;
}

// Where the question is on the screen: a strip of its title colour at least `largura` pixels
// wide and at most 80 high (the login's coloured panel is taller and narrower), with the white
// text area under it. Empty when it is not painted.
QRect pergunta(const QImage& tela, int largura = 400) {
    if (tela.isNull()) return {};
    const QImage img = tela.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* linha = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int inicio = -1;
        for (int x = 0; x <= img.width(); ++x) {
            const bool titulo = x < img.width() && ehTitulo(linha[x]);
            if (titulo && inicio < 0) inicio = x;
            if (!titulo && inicio >= 0) {
                if (x - inicio >= largura) {
                    // Below the strip, the message's white area.
                    int y2 = y;
                    while (y2 < img.height() && ehTitulo(img.pixel(inicio + 2, y2))) ++y2;
                    if (y2 - y > 80) {
                        inicio = -1;
                        continue;
                    }
                    int brancos = 0, total = 0;
                    for (int yy = y2 + 10; yy < qMin(img.height(), y2 + 150); yy += 3)
                        for (int xx = inicio + 110; xx < x - 10; xx += 3) {
                            ++total;
                            if (qGray(img.pixel(xx, yy)) > 235) ++brancos;
                        }
                    if (total > 0 && brancos * 10 >= total * 7) return QRect(inicio, y, x - inicio, y2 - y);
                }
                inicio = -1;
            }
        }
    }
    return {};
}

class ParadaForcada : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        ASSERT_TRUE(pasta.isValid());
        // A database of its own with the demo establishment, made from the tests' template.
        const DbParams p = TestDatabase::Params();
        banco = QStringLiteral("%1_parada_%2x%3").arg(p.database).arg(GetParam().width()).arg(GetParam().height());
        TestDatabase::Exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(banco));
        TestDatabase::Exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"")
                               .arg(banco, qEnvironmentVariable("ZUNFO_TEST_TEMPLATE", QStringLiteral("zunfo_template"))));
        const QString conexao = QStringLiteral("parada_demo_%1").arg(GetParam().width());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexao);
            db.setHostName(p.host);
            db.setPort(p.port);
            db.setUserName(p.user);
            db.setPassword(p.password);
            db.setDatabaseName(banco);
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("SET zunfo.terminal = '%1'").arg(QHostInfo::localHostName().toUpper().left(15))));
            QStringList arquivos = QDir(QStringLiteral(ZUNFO_SOURCE_DIR "/db/demo")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
            for (const QString& a : arquivos) {
                QFile f(QStringLiteral(ZUNFO_SOURCE_DIR "/db/demo/") + a);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << a.toStdString();
                ASSERT_TRUE(q.exec(QString::fromUtf8(f.readAll()))) << a.toStdString() << ": " << q.lastError().text().toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(conexao);

        // The program folder, as scripts/run leaves it; no update is looked for.
        TIniFile ini(pasta.filePath(QStringLiteral("Config.ini")));
        ini.WriteStrings({{QStringLiteral("CONEXAO"), QStringLiteral("SERVIDOR"), p.host},
                          {QStringLiteral("CONEXAO"), QStringLiteral("BANCO"), banco},
                          {QStringLiteral("CONEXAO"), QStringLiteral("PORTA"), QString::number(p.port)},
                          {QStringLiteral("CONEXAO"), QStringLiteral("USUARIO"), p.user},
                          {QStringLiteral("CONEXAO"), QStringLiteral("SENHA"), QStringLiteral("tumbleak")},
                          {QStringLiteral("GERAL"), QStringLiteral("PROCURA_ATUALIZACAO_INICIAR"), QStringLiteral("0")}});
        QDir().mkpath(pasta.filePath(QStringLiteral("CONF")));
        QFile xml(pasta.filePath(QStringLiteral("CONF/CONFIGURACAO.XML")));
        ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
        xml.write("<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"NOME\" "
                  "fieldtype=\"string\" WIDTH=\"50\"/><FIELD attrname=\"NUMERO\" fieldtype=\"r8\"/><FIELD attrname=\"TEXTO\" "
                  "fieldtype=\"string\" WIDTH=\"500\"/><FIELD attrname=\"LOGICO\" fieldtype=\"boolean\"/><FIELD attrname=\"DATA\" "
                  "fieldtype=\"dateTime\"/></FIELDS><PARAMS/></METADATA><ROWDATA>\n</ROWDATA></DATAPACKET>\n");
    }
    void TearDown() override {
        if (programa.state() != QProcess::NotRunning) {
            programa.kill();
            programa.waitForFinished(5000);
        }
        if (!banco.isEmpty() && TestDatabase::Available()) {
            TestDatabase::Exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1'").arg(banco));
            TestDatabase::Exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(banco));
        }
    }
    void inicia(const QString& display) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("ZUNFO_HOME"), pasta.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        programa.setProcessEnvironment(env);
        programa.setWorkingDirectory(pasta.path());
        programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programa.setStandardOutputFile(QProcess::nullDevice());
        programa.start(QStringLiteral(ZUNFO_PROGRAMA), {});
        ASSERT_TRUE(programa.waitForStarted(10000));
    }
    // The running mark: false from the main window's creation until a normal end.
    bool rodando() const {
        return !TIniFile(pasta.filePath(QStringLiteral("Config.ini"))).ReadBool(QStringLiteral("GERAL"), QStringLiteral("DESLIGOU_NORMAL"), true);
    }

    QTemporaryDir pasta;
    QString banco;
    QProcess programa;
};

TEST_P(ParadaForcada, TheQuestionIsPaintedAndAnsweredWithoutAWindowManager) {
    const QSize tamanho = GetParam();
    ServidorX x(tamanho.width(), tamanho.height());
    ASSERT_FALSE(x.Display().isEmpty()) << "Xvfb did not start";

    // A run that reaches its main window, killed there.
    inicia(x.Display());
    ASSERT_TRUE(espera(60000, [&] { return rodando(); })) << "the first run never reached its main window";
    programa.kill();
    ASSERT_TRUE(programa.waitForFinished(10000));

    // The next start asks, and the question is on the screen.
    inicia(x.Display());
    QImage tela;
    QRect caixa;
    ASSERT_TRUE(espera(60000, [&] {
        tela = x.Tela();
        caixa = pergunta(tela);
        return caixa.isValid();
    })) << "the question was not painted";
    const QString saida = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/parada-forcada-%1x%2.png").arg(tamanho.width()).arg(tamanho.height());
    QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
    tela.save(saida);
    // It sits inside the screen, whole.
    EXPECT_TRUE(QRect(QPoint(0, 0), tamanho).contains(caixa)) << caixa.x() << "," << caixa.y();

    // "N" answers no: the question goes, no maintenance runs and the start goes on to the main
    // window (its title names the program's version).
    ASSERT_TRUE(x.XDoTool({QStringLiteral("key"), QStringLiteral("n")}));
    EXPECT_TRUE(espera(30000, [&] { return x.XDoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                      QStringLiteral("^ZUNFO \\[")}); }))
        << "the start did not go on after the key";
    EXPECT_FALSE(pergunta(x.Tela()).isValid());
    EXPECT_EQ(programa.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Telas, ParadaForcada, ::testing::Values(QSize(1024, 768), QSize(1366, 768)),
                         [](const ::testing::TestParamInfo<QSize>& i) {
                             return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

}  // namespace
