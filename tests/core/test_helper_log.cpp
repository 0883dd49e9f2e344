/*
 * Exercises THelperLog, which appends text to a file in a topic folder under Log, creating the
 * folder when needed, and deletes old files of that folder as part of writing. The tests run
 * against a TestHome folder and, where time matters, a FakeClock, then inspect the bytes, files
 * and permissions left on disk. Retention comes from the DIAS_MANTER_LOG setting, and a per-call
 * options value can space out the purges and restrict access. A write that cannot be done returns
 * false.
 */
#include "core/Helper.Log.h"
#include "core/uConfigIni.h"
#include "support/FakeClock.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <vector>

using namespace zunfo;
using zunfo::Helper::Log::THelperLog;

namespace {

// Backdates a file, since the purge goes by modification time. QFile can only set the time on an
// open file, and ReadWrite opens it without truncating. Call it after the content is written,
// because a later write would renew the time.
void age(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

}  // namespace

TEST(HelperLog, WritesLinesWithAndWithoutTheDatePrefix) {
    test::TestHome home;
    // The date is taken once and used for both the clock and the expected text, so the two agree
    // even if midnight passes during the test.
    const QDate hoje = QDate::currentDate();
    test::FakeClock clock(QDateTime(hoje, QTime(9, 5, 7)));
    EXPECT_FALSE(QDir(home.File("Log")).exists());

    // The backslash in the topic separates folders: the file ends up in Log/impressao/erros.
    EXPECT_TRUE(THelperLog::doGravaLog("erros.txt", "impressao\\erros", QStringLiteral("Impressora não respondeu"), true));
    EXPECT_TRUE(THelperLog::doGravaLog("erros.txt", "impressao\\erros", "linha 1\r\nlinha 2", false));
    EXPECT_TRUE(THelperLog::doGravaLog("erros.txt", "impressao\\erros", "", false));
    // Whatever breaks the text holds, each line of the file ends in CR LF.
    EXPECT_TRUE(THelperLog::doGravaLog("erros.txt", "impressao\\erros", "a\nb\rc\r\n\nd\n", true));

    const QByteArray dia = hoje.toString("dd/MM/yyyy").toLatin1();
    // The file holds one byte per character: ã is E3, not the two bytes of UTF-8. The date prefix
    // appears once per call, not once per line. The last text ends in its own break and still gets
    // the closing one, hence the two CR LF after d.
    const QByteArray expected = dia + " - 09:05:07 - Impressora n\xe3o respondeu\r\n" + "linha 1\r\nlinha 2\r\n" + "\r\n" +
                                dia + " - 09:05:07 - a\r\nb\r\nc\r\n\r\nd\r\n\r\n";
    EXPECT_EQ(home.Read("Log/impressao/erros/erros.txt"), expected);
    // LF followed by CR is not a pair, so it counts as two breaks and becomes two CR LF. Other
    // control bytes, such as the escape here, pass through unchanged.
    EXPECT_EQ(THelperLog::doQuebrasCRLF(QByteArray("\x1b@\n\r")), QByteArray("\x1b@\r\n\r\n"));
}

// Retention counts calendar days including today, not elapsed hours. With 7, a file from six days
// ago at 00:00:01 stays, and one from seven days ago at 23:59:59 goes, though barely a day
// separates the limits.
TEST(HelperLog, EachWritePurgesFilesOlderThanTheRetention) {
    test::TestHome home;
    const QDateTime agora = QDateTime::currentDateTime();
    test::FakeClock clock(agora);
    const QDate hoje = agora.date();
    struct Case {
        int retention;
        int daysAgo;
        QTime at;
        bool kept;
    } cases[] = {
        {1, 1, QTime(23, 59), false},  // yesterday 23:59 goes with one day
        {1, 0, QTime(0, 0, 1), true},
        {7, 6, QTime(0, 0, 1), true},  // today and the six days before stay
        {7, 7, QTime(23, 59, 59), false},
        {7, 30, QTime(12, 0), false},
    };
    for (const Case& c : cases) {
        // The new retention must apply to the very next write, without a restart.
        TConfigIni::GravaInteger("INTEGRACAO_DELIVERY", "DIAS_MANTER_LOG", c.retention);
        home.Write("Log/integracao/antigo.txt", "x");
        home.Write("Log/integracao/sub/dentro.txt", "x");
        age(home.File("Log/integracao/antigo.txt"), QDateTime(hoje.addDays(-c.daysAgo), c.at));
        age(home.File("Log/integracao/sub/dentro.txt"), QDateTime(hoje.addDays(-60), QTime(0, 0)));
        // This write is what triggers the purge; its own file is new and survives.
        THelperLog::doGravaLog("novo.txt", "integracao", "x", false);
        EXPECT_EQ(QFile::exists(home.File("Log/integracao/antigo.txt")), c.kept)
            << c.retention << " days, file of " << c.daysAgo << " days ago";
        EXPECT_TRUE(QFile::exists(home.File("Log/integracao/sub/dentro.txt")));  // subfolders are not entered
        EXPECT_TRUE(QFile::exists(home.File("Log/integracao/novo.txt")));
    }
}

TEST(HelperLog, PurgeOfAFolderThatIsNotThereDoesNothing) {
    test::TestHome home;
    EXPECT_NO_THROW(THelperLog::doLimpaLog("", 7));
    EXPECT_NO_THROW(THelperLog::doLimpaLog(home.File("nao/existe"), 7));
}

TEST(HelperLog, AFolderThatCannotBeWrittenFailsQuietly) {
    test::TestHome home;
    home.Write("Log", "a file where the log folder should be");
    EXPECT_FALSE(THelperLog::doGravaLog("a.txt", "SQL", "texto", true));

    QFile::remove(home.File("Log"));
    // With the folder usable again, the failure now comes from opening the file itself.
    QDir().mkpath(home.File("Log/SQL/a.txt"));  // a folder in the file's place
    EXPECT_FALSE(THelperLog::doGravaLog("a.txt", "SQL", "texto", true));
}

TEST(HelperLog, ThreadsLoggingAtOnceNeverMixTheirLines) {
    test::TestHome home;
    constexpr int kThreads = 8, kLines = 150;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(QThread::create([t] {
            // The long run of x makes a line cut by another thread easy to detect. The thread
            // number is captured by value because the loop goes on changing t.
            for (int i = 0; i < kLines; ++i)
                THelperLog::doGravaLog("mt.txt", "microterminal", QStringLiteral("thread %1 linha %2 %3").arg(t).arg(i).arg(QString(200, 'x')), true);
        }));
        threads.back()->start();
    }
    // Each thread must end before the file is read and before its QThread object is destroyed.
    for (auto& th : threads) th->wait();

    const QList<QByteArray> lines = home.Read("Log/microterminal/mt.txt").split('\n');
    ASSERT_EQ(lines.size(), kThreads * kLines + 1);  // the last split is after the final break
    for (int i = 0; i < kThreads * kLines; ++i) {
        EXPECT_TRUE(lines[i].endsWith(QByteArray(200, 'x') + "\r")) << lines[i].constData();
        // The prefix supplies both separators and the message has none, so another count would
        // mean that pieces of two lines were joined.
        EXPECT_EQ(lines[i].count(" - "), 2);
    }
}

TEST(HelperLog, ATopicMayPurgeAtIntervalsAndKeepItsFilesPrivate) {
    test::TestHome home;
    const QDateTime agora(QDate::currentDate(), QTime(10, 0));
    test::FakeClock clock(agora);
    Helper::Log::TOpcoesLog opcoes;
    opcoes.IntervaloLimpezaMinutos = 60;
    opcoes.Privado = true;
    // Plants a file 30 days old, which a purge is expected to remove, so its presence afterwards
    // tells whether one ran.
    const auto velho = [&](const char* nome) {
        home.Write(QStringLiteral("Log/privado/") + nome, "x");
        age(home.File(QStringLiteral("Log/privado/") + nome), agora.addDays(-30));
    };

    ASSERT_TRUE(THelperLog::doGravaLog("a.txt", "privado", "1", false, opcoes));  // creates the folder
    velho("v1.txt");
    ASSERT_TRUE(THelperLog::doGravaLog("a.txt", "privado", "2", false, opcoes));
    EXPECT_FALSE(QFile::exists(home.File("Log/privado/v1.txt"))) << "the first write in an existing folder purges";

    velho("v2.txt");
    clock.Advance(59 * 60 * 1000);
    THelperLog::doGravaLog("a.txt", "privado", "3", false, opcoes);
    EXPECT_TRUE(QFile::exists(home.File("Log/privado/v2.txt"))) << "no second purge within the hour";
    // Now 61 minutes after the last purge, past the 60-minute interval, so the next write cleans
    // again.
    clock.Advance(2 * 60 * 1000);
    THelperLog::doGravaLog("a.txt", "privado", "4", false, opcoes);
    EXPECT_FALSE(QFile::exists(home.File("Log/privado/v2.txt")));

    // Qt also reports the current user's own rights in the User bits, so they are masked out. What
    // remains must be the owner's bits alone, with nothing for group or others.
    EXPECT_EQ(QFileInfo(home.File("Log/privado")).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QFileInfo(home.File("Log/privado/a.txt")).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(home.Read("Log/privado/a.txt"), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
}
