/*
 * Checks paths under a temporary program folder, scripted answers to dialogs, a clock that moves
 * without waiting, and the test database of the running executable. TestHome, ScriptedResponder
 * and FakeClock take effect on construction, so each is created before the calls that depend on
 * it.
 */
#include "core/Dialog.Sistema.h"
#include "core/uClock.h"
#include "core/uPaths.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace zunfo;
using zunfo::Dialog::Sistema::TDialog;

TEST(Foundation, ProgramFolderFollowsZunfoHomeAndNormalisesBackslashes) {
    test::TestHome home;
    EXPECT_EQ(Paths::ProgramFolder(), QDir(home.Path()).absolutePath());
    EXPECT_EQ(Paths::InProgramFolder(QStringLiteral("CONF\\CONFIGURACAO.XML")),
              QDir(home.Path()).absolutePath() + QStringLiteral("/CONF/CONFIGURACAO.XML"));
}

// File dialogs start in the program folder's documents (made when missing), a proposed name
// inside it and never above it; an absolute path is the caller's own choice.
TEST(Foundation, FileDialogsStartInTheProgramFoldersDocuments) {
    test::TestHome home;
    const QString docs = QDir(home.Path()).absolutePath() + QStringLiteral("/Documentos");
    // Relative proposals stay under docs: "../../etc/passwd" keeps just its last part, and ".."
    // leaves no name, so the folder itself comes back. A plain subfolder is kept.
    const struct {
        const char* sugestao;
        QString esperado;
    } casos[] = {
        {"", docs},
        {"dre.xlsx", docs + QStringLiteral("/dre.xlsx")},
        {"Exportados\\nota.xml", docs + QStringLiteral("/Exportados/nota.xml")},
        {"../../etc/passwd", docs + QStringLiteral("/passwd")},
        {"..", docs},
        {"/srv/backup", QStringLiteral("/srv/backup")},
    };
    for (const auto& c : casos) EXPECT_EQ(Paths::DialogStart(QString::fromUtf8(c.sugestao)), c.esperado) << c.sugestao;
    EXPECT_EQ(Paths::Documents(), docs);
    // Nothing in the test creates the folder, so its existence shows that Paths made it.
    EXPECT_TRUE(QDir(docs).exists());
}

TEST(Foundation, ResponderAnswersQueuedQuestionsAndRecordsTexts) {
    test::ScriptedResponder r;
    // Answers are handed out in the order queued: 6 to the first question, 2 to the second.
    r.Answer(6).Answer(2);
    EXPECT_EQ(TDialog::QuestionConfirmation(QStringLiteral("T1"), QStringLiteral("Continuar?")), 6);
    EXPECT_EQ(TDialog::QuestionDanger(QStringLiteral("T2"), QStringLiteral("Apagar?")), 2);
    ASSERT_EQ(r.Modal().size(), 2);
    EXPECT_EQ(r.Modal()[1].tipo, static_cast<int>(Dialog::Sistema::TTipoMensagem::tmQuestionDanger));
    EXPECT_EQ(r.LastText(), QStringLiteral("Apagar?"));
}

TEST(Foundation, FakeClockRecordsSleepsWithoutWaiting) {
    test::FakeClock clock;
    const QDateTime start = Clock::Now();
    Clock::Sleep(500);
    Clock::Sleep(250);
    EXPECT_EQ(clock.Sleeps(), (QList<int>{500, 250}));
    // Sleep moves the fake time forward: 500 + 250 = 750 ms, exact because no real time enters.
    EXPECT_EQ(start.msecsTo(Clock::Now()), 750);
}

TEST(Foundation, EachExecutableHasItsOwnDatabaseWithTheSchema) {
    ZUNFO_REQUIRE_DB();
    const QString name = test::TestDatabase::Params().database;
    EXPECT_TRUE(name.startsWith(QStringLiteral("zt_")));
    // Params names the database wanted; current_database() confirms that the connection really
    // reached it.
    EXPECT_EQ(test::TestDatabase::Scalar(QStringLiteral("SELECT current_database()")).toString(), name);
    EXPECT_EQ(test::TestDatabase::Scalar(
                  QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_name = 'empresas'"))
                  .toInt(),
              1);
}
