// The main window's companion starter with the marketplace monitor built beside the program:
// found under its Linux name in the program folder, started, running, and ended by SIGTERM.
#include "app/uMonitoresMenu.h"
#include "core/uPaths.h"
#include "core/uSessao.h"
#include "support/TestHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using namespace zunfo;
using app::TMonitoresMenu;

TEST(MenuMonitores, TheStarterRunsTheMarketplaceMonitorFromTheProgramFolder) {
    test::TestHome home;
    Paths::Reset();
    DadosSessao() = Projeto();
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUNFO_VARNEK), home.File("Varnek")));
    QFile(home.File("Varnek")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    home.Write("Config.ini", "[INTEGRACAO_DELIVERY]\r\nATIVA_MONITOR_INTEGRACAO=1\r\n");

    TMonitoresMenu::TServicos s = TMonitoresMenu::ServicosPadrao();
    s.IsRodando = [](const QString&) { return false; };  // other runs' monitors are not this one
    s.Encerra = [](const QString&) {};
    s.IntegraErpOnline = [] { return false; };
    EXPECT_EQ(QFileInfo(s.Caminho(QStringLiteral("Varnek.exe"))).fileName(), QStringLiteral("Varnek"));
    TMonitoresMenu(s).IniciaMonitores();

    // The monitor writes its start into the folder's log and holds the folder's lock with its pid.
    const QString log = home.File("Log/integracao");
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000 && QDir(log).entryList({"monitor_*.txt"}).isEmpty()) QThread::msleep(100);
    const QStringList arquivos = QDir(log).entryList({"monitor_*.txt"});
    ASSERT_EQ(arquivos.size(), 1);
    QFile trava(home.File("Log/varnek.lock"));
    ASSERT_TRUE(trava.open(QIODevice::ReadOnly));
    const qint64 pid = QString::fromLatin1(trava.readLine()).trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    ::kill(pid_t(pid), SIGTERM);
    QFile f(log + "/" + arquivos.first());
    bool encerrado = false;
    for (t.restart(); t.elapsed() < 10000 && !encerrado; QThread::msleep(100)) {
        f.open(QIODevice::ReadOnly);
        encerrado = f.readAll().contains("Monitor encerrado");
        f.close();
    }
    EXPECT_TRUE(encerrado);
    Paths::Reset();
}
