// Keys typed while a modal search opens: what an X key becomes, and a screen on a real X server
// (no window manager) that opens its search on the first letter, typed into by xdotool as fast
// as it goes.
#include "support/ServidorX.h"
#include "ui/uTeclasParaJanela.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;
using ui::TTeclasParaJanela;

TEST(TeclasParaJanela, KeysymsBecomeTheKeysAndTextsQtGives) {
    const struct {
        uint32_t keysym;
        bool traduz;
        int key;
        const char* texto;  // UTF-8
        bool teclado;
    } casos[] = {
        {0x61, true, Qt::Key_A, "a", false},          // a
        {0x41, true, Qt::Key_A, "A", false},          // A
        {0x35, true, Qt::Key_5, "5", false},          // 5
        {0x2c, true, Qt::Key_Comma, ",", false},      // comma
        {0x20, true, Qt::Key_Space, " ", false},      // space
        {0xe7, true, Qt::Key_Ccedilla, "ç", false},   // ccedilla: the Latin-1 keysym is its code
        {0xc3, true, Qt::Key_Atilde, "Ã", false},     // Atilde
        {0x10020ac, true, 0x20ac, "€", false},        // a Unicode keysym: 0x1000000 + the code
        {0xffb7, true, Qt::Key_7, "7", true},         // KP_7
        {0xffac, true, Qt::Key_Comma, ",", true},     // KP_Separator, the Brazilian keypad's comma
        {0xff0d, true, Qt::Key_Return, "\r", false},  // Return
        {0xff8d, true, Qt::Key_Enter, "\r", true},    // KP_Enter
        {0xff08, true, Qt::Key_Backspace, "\b", false},
        {0xff54, true, Qt::Key_Down, "", false},
        {0xffe1, false, 0, "", false},                // Shift_L types nothing
        {0xffbe, false, 0, "", false},                // F1 is a command, not typing
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.keysym);
        TTeclasParaJanela::Tecla t;
        ASSERT_EQ(TTeclasParaJanela::Traduz(c.keysym, t), c.traduz);
        if (!c.traduz) continue;
        EXPECT_EQ(t.Key, c.key);
        EXPECT_EQ(t.Texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(t.Teclado, c.teclado);
    }
}

// Typed at full speed, every letter ends in the search box in order: the first opened it, the
// next ones left while it was being made or shown, before it had the focus.
TEST(TeclasParaJanela, EveryLetterTypedAsTheSearchOpensReachesItOnARealXServer) {
    ServidorX x(1024, 768);
    ASSERT_FALSE(x.Display().isEmpty()) << "Xvfb did not start";
    for (const int demora : {0, 0, 0, 5, 10, 10, 20, 30, 50}) {
        SCOPED_TRACE(demora);
        QProcess tela;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.Display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        tela.setProcessEnvironment(env);
        tela.start(QStringLiteral(ZUNFO_TECLAS_BUSCA_X), QStringList());
        ASSERT_TRUE(tela.waitForStarted(10000));
        QByteArray saida;
        ASSERT_TRUE(espera(15000, [&] {
            tela.waitForReadyRead(50);
            saida += tela.readAllStandardOutput();
            return saida.contains("pronta\n");
        })) << "the screen did not come up";
        // "pronta" is printed before the window is mapped: wait for the window itself.
        ASSERT_TRUE(espera(10000, [&] {
            return x.XDoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^tela$")});
        }));
        QThread::msleep(300);
        ASSERT_TRUE(x.XDoTool({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(demora), QStringLiteral("batatas")}));
        ASSERT_TRUE(tela.waitForFinished(15000));
        saida += tela.readAllStandardOutput();
        EXPECT_EQ(saida.mid(saida.indexOf("pronta\n") + 7).trimmed().toStdString(), "batatas");
        EXPECT_EQ(tela.exitCode(), 0);
    }
}
