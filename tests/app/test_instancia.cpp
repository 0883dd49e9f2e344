// One instance per program folder: a later start brings the first forward and does not go on,
// unless the machine allows duplicates.
#include "app/uInstanciaUnica.h"
#include "core/uConfigIni.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zunfo;
using app::TInstanciaUnica;

namespace {
void duplicado(int valor) {
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("EXECUTAVEL_DUPLICADO"), valor);
}
}  // namespace

TEST(InstanciaUnica, ALaterStartBringsTheFirstForwardAndEnds) {
    test::TestHome home;
    TInstanciaUnica primeira(home.Path());
    QSignalSpy chamadas(&primeira, &TInstanciaUnica::Chamada);
    ASSERT_TRUE(primeira.Inicia());
    EXPECT_TRUE(primeira.IsDona());
    {
        TInstanciaUnica segunda(home.Path());
        EXPECT_FALSE(segunda.Inicia());
        EXPECT_FALSE(segunda.IsDona());
    }
    EXPECT_TRUE(chamadas.count() == 1 || chamadas.wait(3000));
    EXPECT_EQ(chamadas.count(), 1);
    // Long after the first start (no age makes the lock stale) it still holds.
    TInstanciaUnica terceira(home.Path());
    EXPECT_FALSE(terceira.Adquire());
}

TEST(InstanciaUnica, TheLockGoesWithItsInstanceAndALockOfADeadProcessIsTakenOver) {
    test::TestHome home;
    {
        TInstanciaUnica primeira(home.Path());
        ASSERT_TRUE(primeira.Adquire());
    }
    {
        TInstanciaUnica depois(home.Path());
        EXPECT_TRUE(depois.Adquire());
    }
    // The file an instance that was killed left behind: its process is gone.
    home.Write(QStringLiteral("ZUNFO.lock"),
               QStringLiteral("999999\nzunfo\n%1\n").arg(QSysInfo::machineHostName()).toUtf8());
    TInstanciaUnica nova(home.Path());
    EXPECT_TRUE(nova.Adquire());
}

TEST(InstanciaUnica, DuplicatesAllowedNeitherTakeNorNeedTheLock) {
    test::TestHome home;
    duplicado(1);
    TInstanciaUnica a(home.Path()), b(home.Path());
    EXPECT_TRUE(a.Inicia());
    EXPECT_TRUE(b.Inicia());
    EXPECT_FALSE(a.IsDona());
    EXPECT_FALSE(b.IsDona());
    // A later start that does not allow duplicates finds no owner and runs.
    duplicado(0);
    TInstanciaUnica c(home.Path());
    EXPECT_TRUE(c.Inicia());
    EXPECT_TRUE(c.IsDona());
    TInstanciaUnica d(home.Path());
    EXPECT_FALSE(d.Inicia());
}

TEST(InstanciaUnica, FoldersDoNotShareTheirLock) {
    test::TestHome uma;
    const QString pastaUma = uma.Path();
    TInstanciaUnica a(pastaUma);
    ASSERT_TRUE(a.Adquire());
    test::TestHome outra;
    TInstanciaUnica b(outra.Path());
    EXPECT_TRUE(b.Adquire());
    EXPECT_NE(a.NomeSocket(), b.NomeSocket());
}
