/*
 * Checks how settings are read from and written to ini files, and how single integers are read
 * from a database table. Most tests write raw bytes into a temporary home, go through the settings
 * functions and compare either the value read or the exact bytes left on disk. Two tests fork a
 * second process that competes for the same file, to check that no key is lost and that a waiting
 * writer gets its turn. The last test needs a database and is guarded for that.
 */
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uIniFile.h"
#include "core/uMainDatabase.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace zunfo;

namespace {

// A Config.ini as an installer and years of hand edits leave it: blank and garbage lines,
// odd case, padding, quotes, a second section of the same name.
const QByteArray kMessyIni =
    "garbage before any section\r\n"
    "\r\n"
    "[geral]\r\n"
    "  Servidor =  \"localhost\"  \r\n"
    "NUMERO=0x1F\r\n"
    "LETRAS=abc\r\n"
    "DOIS=2\r\n"
    "ZERO=0\r\n"
    "GRANDE=99999999999\r\n"
    "ASPAS_SIMPLES='abc'\r\n"
    "ASPA_SOZINHA=\"abc\r\n"
    "VAZIO=\r\n"
    "=sem chave\r\n"
    "linha sem igual\r\n"
    "\x01\x02\xff\xfe binario\r\n"
    "[[[\r\n"
    "[CONEXAO]\r\n"
    "SENHA=x=y\r\n"
    "[GERAL]\r\n"
    "REPETIDA=segunda secao\r\n";

}  // namespace

TEST(ConfigIni, ReadsWhatTheOriginalReadFromAMessyFile) {
    test::TestHome home;
    home.Write("Config.ini", kMessyIni);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"GERAL", "SERVIDOR", "localhost"},  // case-insensitive names, blanks and quotes removed
        {"Geral", "servidor", "localhost"},
        {"GERAL", "ASPAS_SIMPLES", "abc"},
        {"GERAL", "ASPA_SOZINHA", "\"abc"},  // a lone quote stays
        {"GERAL", "VAZIO", ""},              // present but empty: not the default
        {"GERAL", "NAO_EXISTE", "padrao"},
        {"GERAL", "REPETIDA", "padrao"},     // only the first section of a name counts
        {"CONEXAO", "SENHA", "x=y"},
        {"SEM_SECAO", "SERVIDOR", "padrao"},
    };
    // The default is a text that the file does not contain, so an empty result for VAZIO can be
    // told from a missing key.
    for (const Case& c : cases)
        EXPECT_EQ(TConfigIni::LeString(c.section, c.key, QStringLiteral("padrao")), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;

    // Hexadecimal text is accepted: 0x1F is 31. Letters, a number too large for 32 bits and an
    // empty value all give the default.
    EXPECT_EQ(TConfigIni::LeInteger("GERAL", "NUMERO", -1), 31);
    EXPECT_EQ(TConfigIni::LeInteger("GERAL", "LETRAS", -1), -1);
    EXPECT_EQ(TConfigIni::LeInteger("GERAL", "GRANDE", -1), -1);
    EXPECT_EQ(TConfigIni::LeInteger("GERAL", "VAZIO", -1), -1);
    // Booleans go through the number: 2 is true because it is not zero. LETRAS holds no number, so
    // each of its two reads gives back its own default.
    EXPECT_TRUE(TConfigIni::LeBoolean("GERAL", "DOIS", false));
    EXPECT_FALSE(TConfigIni::LeBoolean("GERAL", "ZERO", true));
    EXPECT_TRUE(TConfigIni::LeBoolean("GERAL", "LETRAS", true));
    EXPECT_FALSE(TConfigIni::LeBoolean("GERAL", "LETRAS", false));
}

TEST(ConfigIni, IntegerTextFollowsTheOriginalRules) {
    // Blanks around the number are ignored, but not inside it. Decimal text must fit a signed int,
    // while hexadecimal may fill all 32 bits and is then taken as signed, so 0xFFFFFFFF is -1.
    // 0x100000000 needs a 33rd bit and is refused.
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},          {" 42 ", true, 42},   {"+7", true, 7},
        {"-15", true, -15},        {"0x1F", true, 31},   {"0X1f", true, 31},
        {"$1F", true, 31},         {"-0x10", true, -16}, {"0xFFFFFFFF", true, -1},
        {"-2147483648", true, INT_MIN}, {"2147483647", true, INT_MAX},
        {"2147483648", false, 0},  {"0x100000000", false, 0}, {"1e3", false, 0},
        {"12abc", false, 0},       {"", false, 0},       {"0x", false, 0},
        {"1 2", false, 0},         {"3.5", false, 0},
    };
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(TIniFile::ParseInteger(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        // The value is checked on success only; what a failed parse leaves in v is not part of the
        // rule.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(ConfigIni, LongValuesAreCutOnReadButKeptWhole) {
    test::TestHome home;
    const QString longo(5000, QLatin1Char('x'));
    TConfigIni::GravaString("GERAL", "LONGO", longo);
    // Reading stops at 2047 characters while the file keeps all 5000, so a long value is shortened
    // for the reader but not on disk.
    EXPECT_EQ(TConfigIni::LeString("GERAL", "LONGO", ""), longo.left(2047));
    EXPECT_TRUE(home.Read("Config.ini").contains(QByteArray(5000, 'x')));
    // the next key is still read correctly
    TConfigIni::GravaInteger("GERAL", "DEPOIS", 5);
    EXPECT_EQ(TConfigIni::LeInteger("GERAL", "DEPOIS", 0), 5);
}

TEST(ConfigIni, WritesChangeOneLineAndKeepEverythingElse) {
    test::TestHome home;
    home.Write("Config.ini", kMessyIni);
    TConfigIni::GravaString("GERAL", "servidor", "192.168.0.10");  // existing key, other case
    TConfigIni::GravaInteger("CONEXAO", "PORTA", 5433);             // new key in an existing section
    TConfigIni::GravaBoolean("NFCE", "ATIVA_MONITORAMENTO", true);  // new section

    EXPECT_EQ(TConfigIni::LeString("GERAL", "SERVIDOR", ""), "192.168.0.10");
    EXPECT_EQ(TConfigIni::LeInteger("CONEXAO", "PORTA", 0), 5433);
    EXPECT_TRUE(TConfigIni::LeBoolean("NFCE", "ATIVA_MONITORAMENTO", false));
    EXPECT_EQ(TConfigIni::LeString("CONEXAO", "SENHA", ""), "x=y");

    const QByteArray after = home.Read("Config.ini");
    // Built from the original bytes, so garbage lines, binary bytes and the second GERAL section
    // must come through unchanged.
    QByteArray expected = kMessyIni;
    // The line keeps the key as the file spells it, Servidor, although the call wrote servidor.
    // Its padding and quotes are gone.
    expected.replace("  Servidor =  \"localhost\"  ", "Servidor=192.168.0.10");
    // A new key goes after the last line of its section, not at the end of the file.
    expected.replace("SENHA=x=y\r\n", "SENHA=x=y\r\nPORTA=5433\r\n");
    // A new section is appended after a blank line.
    expected += "\r\n[NFCE]\r\nATIVA_MONITORAMENTO=1\r\n";
    EXPECT_EQ(after, expected);
    // replaced atomically: nothing but the file is left in the folder
    EXPECT_EQ(QDir(home.Path()).entryList(QDir::Files), QStringList{"Config.ini"});
}

// The program, the marketplace monitor and the SAT server write the same Config.ini: a writer
// of one process must never replace the file with a copy read before another's change.
TEST(ConfigIni, WritersOfTwoProcessesKeepEachOthersKeys) {
    test::TestHome home;
    home.Write("Config.ini", "[GERAL]\r\nSERVIDOR=1\r\n");
    const int n = 150;
    // Taken before the fork, so both processes work on the same path.
    const QString file = TConfigIni::ArquivoConfig();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int rc = 0;
        try {
            // Each write must read the file again while it holds the lock. A copy read earlier
            // would wipe out keys the other process added in between.
            for (int i = 0; i < n; ++i) TIniFile(file).WriteInteger("MONITOR", QStringLiteral("K%1").arg(i), i);
        } catch (...) {
            // An exception must not leave the child's block, or the child would go on into the
            // test framework. The parent sees it as exit code 1.
            rc = 1;
        }
        // _exit ends the child without running the destructors and exit handlers it inherited;
        // those belong to the parent.
        _exit(rc);
    }
    for (int i = 0; i < n; ++i) TIniFile(file).WriteInteger("PROGRAMA", QStringLiteral("K%1").arg(i), i);
    int status = 0;
    // Both loops must be over before the file is judged, and a child that failed would make the
    // count of lost keys meaningless.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const TIniFile ini(file);
    int lost = 0;
    for (int i = 0; i < n; ++i) {
        // The default is -1 because 0 is a real value here: K0 holds 0, and a default of 0 would
        // hide its loss.
        if (ini.ReadInteger("MONITOR", QStringLiteral("K%1").arg(i), -1) != i) ++lost;
        if (ini.ReadInteger("PROGRAMA", QStringLiteral("K%1").arg(i), -1) != i) ++lost;
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(ini.ReadInteger("GERAL", "SERVIDOR", 0), 1);
    // Neither a lock file nor a temporary copy may stay behind.
    EXPECT_EQ(QDir(home.Path()).entryList(QDir::Files), QStringList{"Config.ini"});
}

// Another program writing again and again leaves the lock free only for a moment between two
// writes: a writer waiting for it must still get its turn within the wait.
TEST(ConfigIni, AWriterGetsTheLockBetweenAnotherProgramsWrites) {
    test::TestHome home;
    home.Write("Config.ini", "[GERAL]\r\nSERVIDOR=1\r\n");
    const QString file = TConfigIni::ArquivoConfig();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Held 50 ms, free 1 ms, for at most 8 seconds.
        for (int i = 0; i < 160; ++i) {
            // The lock has to be the one the ini writer uses, the file name plus .lock; under
            // another name the two would never compete.
            QLockFile busy(file + QStringLiteral(".lock"));
            if (busy.tryLock(1000)) QThread::msleep(50);
            busy.unlock();
            QThread::msleep(1);
        }
        _exit(0);
    }
    QThread::msleep(100);  // the other program is writing by now
    QString error;
    // The exception is kept as text instead of ending the test, so that the child is stopped and
    // collected before anything is asserted.
    try {
        TIniFile(file).WriteInteger("PROGRAMA", "K", 7);
    } catch (const Exception& e) {
        error = e.message();
    }
    int status = 0;
    // With WNOHANG waitpid returns 0 while the child still runs. That proves the write got in
    // between two turns of the other process rather than after its last one.
    const bool stillWriting = waitpid(child, &status, WNOHANG) == 0;
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(stillWriting) << "the write waited for the other program to finish";
    EXPECT_EQ(TIniFile(file).ReadInteger("PROGRAMA", "K", 0), 7);
    EXPECT_EQ(TIniFile(file).ReadInteger("GERAL", "SERVIDOR", 0), 1);
}

TEST(ConfigIni, BooleansAreWrittenAsOneAndZero) {
    test::TestHome home;
    home.Write("Config.ini", "[GERAL]\r\nCHAVE=2\r\n");
    // Any leftover 2 counts as true, but writing true stores 1, so the old number is not kept.
    EXPECT_TRUE(TConfigIni::LeBoolean("GERAL", "CHAVE", false));
    TConfigIni::GravaBoolean("GERAL", "CHAVE", true);
    EXPECT_EQ(home.Read("Config.ini"), "[GERAL]\r\nCHAVE=1\r\n");
    TConfigIni::GravaBoolean("GERAL", "CHAVE", false);
    EXPECT_EQ(home.Read("Config.ini"), "[GERAL]\r\nCHAVE=0\r\n");
}

TEST(ConfigIni, MissingFileReadsDefaultsAndTheFirstWriteCreatesIt) {
    test::TestHome home;
    EXPECT_EQ(TConfigIni::LeString("CONEXAO", "SERVIDOR", "padrao"), "padrao");
    EXPECT_EQ(TConfigIni::LeInteger("CONEXAO", "PORTA", 5432), 5432);
    EXPECT_TRUE(TConfigIni::LeBoolean("GERAL", "COMPUTADOR_SERVIDOR", true));
    TConfigIni::GravaString("CONEXAO", "SERVIDOR", "srv");
    // In a new file the section starts on the first line, without the blank line that separates an
    // appended one.
    EXPECT_EQ(home.Read("Config.ini"), "[CONEXAO]\r\nSERVIDOR=srv\r\n");
}

TEST(ConfigIni, TextIsWindows1252OnDiskAndKeepsAByteOrderMarkItFound) {
    test::TestHome home;
    TConfigIni::GravaString("EMPRESA", "NOME", QStringLiteral("Pizzaria São João – Açaí €"));
    // The dash is 0x96 and the euro sign 0x80, places where Windows-1252 differs from Latin-1. The
    // letter a is spelled as an escape since a plain one would be read as a further digit of the
    // escape before it.
    EXPECT_EQ(home.Read("Config.ini"), "[EMPRESA]\r\nNOME=Pizzaria S\xe3o Jo\xe3o \x96 A\xe7\x61\xed \x80\r\n");
    EXPECT_EQ(TConfigIni::LeString("EMPRESA", "NOME", ""), QStringLiteral("Pizzaria São João – Açaí €"));

    home.Write("Config.ini", "\xEF\xBB\xBF[GERAL]\r\nCIDADE=S\xC3\xA3o Paulo\r\n");
    EXPECT_EQ(TConfigIni::LeString("GERAL", "CIDADE", ""), QStringLiteral("São Paulo"));
    TConfigIni::GravaString("GERAL", "UF", QStringLiteral("SÃO"));
    // With a UTF-8 mark the file stays UTF-8: the new value is written as two bytes for its
    // accented letter, and the mark is still in front.
    EXPECT_EQ(home.Read("Config.ini"), "\xEF\xBB\xBF[GERAL]\r\nCIDADE=S\xC3\xA3o Paulo\r\nUF=S\xC3\x83O\r\n");

    const QString utf16 = QStringLiteral("[GERAL]\r\nCIDADE=Niterói\r\n");
    // utf16() gives units in the order of the machine, which on a little-endian one matches the FF
    // FE mark. The size is doubled because each unit takes two bytes.
    home.Write("Config.ini", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2));
    EXPECT_EQ(TConfigIni::LeString("GERAL", "CIDADE", ""), QStringLiteral("Niterói"));
}

TEST(ConfigIni, AValueCannotAddLinesOfItsOwn) {
    test::TestHome home;
    TConfigIni::GravaString("CONEXAO", "SERVIDOR", "srv");
    TConfigIni::GravaString("GERAL", "OBS", "a\r\n[CONEXAO]\r\nSERVIDOR=outro\nb");
    EXPECT_EQ(TConfigIni::LeString("CONEXAO", "SERVIDOR", ""), "srv");
    // Each line break, CR LF or a lone LF, becomes one space, so the text after it cannot turn
    // into a section or a key.
    EXPECT_EQ(TConfigIni::LeString("GERAL", "OBS", ""), "a [CONEXAO] SERVIDOR=outro b");
}

TEST(ConfigIni, LineEndingsOfTheFileAreKept) {
    test::TestHome home;
    home.Write("Config.ini", "[GERAL]\nA=1\n");
    TConfigIni::GravaInteger("GERAL", "B", 2);
    // The new line ends in a bare LF like the rest of the file; CR LF is what a file created from
    // nothing gets.
    EXPECT_EQ(home.Read("Config.ini"), "[GERAL]\nA=1\nB=2\n");
}

TEST(ConfigIni, AFileThatCannotBeWrittenRaisesAndStaysAsItWas) {
    test::TestHome home;
    // a folder where the file should be: no write can succeed, whoever runs the test
    QDir().mkpath(home.File("Config.ini"));
    EXPECT_THROW(TConfigIni::GravaString("GERAL", "X", "1"), Exception);
    // Reading is more lenient than writing: the unreadable path gives the default and raises
    // nothing.
    EXPECT_EQ(TConfigIni::LeString("GERAL", "X", "padrao"), "padrao");
}

TEST(ConfigIni, InformacoesIniLivesUnderImagens) {
    test::TestHome home;
    EXPECT_EQ(TConfigIni::LeStringEmpresa("EMPRESA", "EMPRESA", InformacoesPadrao::Empresa), "KORVEL SISTEMAS");
    TConfigIni::GravaStringEmpresa("EMPRESA", "SITE", "www.exemplo.com.br");
    EXPECT_EQ(TConfigIni::LeStringEmpresa("empresa", "site", ""), "www.exemplo.com.br");
    EXPECT_TRUE(QFile::exists(home.File("Imagens/informacoes.ini")));
    // The company data has a file of its own, so writing it must not create Config.ini.
    EXPECT_FALSE(QFile::exists(home.File("Config.ini")));
}

TEST(ConfigIni, ToConfigIntegerReadsTheSingleRowOrGivesTheDefaultSilently) {
    ZUNFO_REQUIRE_DB();
    const QSqlDatabase db = test::TestDatabase::Connection();
    test::TestDatabase::Exec("DROP TABLE IF EXISTS cfg_teste");
    test::TestDatabase::Exec("CREATE TABLE cfg_teste (numero integer, texto varchar(20), nulo integer, real numeric(10,2))");
    test::TestDatabase::Exec("INSERT INTO cfg_teste VALUES (42, 'abc', NULL, 2.5)");
    struct Case {
        const char* table;
        const char* column;
        int expected;
    } cases[] = {
        {"cfg_teste", "numero", 42},
        {"cfg_teste", "NUMERO", 42},
        {"cfg_teste", "texto", -1},           // not a number
        {"cfg_teste", "nulo", -1},            // null reads as missing
        {"cfg_teste", "nao_existe", -1},      // missing column
        {"tabela_que_nao_existe", "numero", -1},
        {"cfg_teste", "numero; DROP TABLE cfg_teste", -1},  // never reaches the server
        {"cfg_teste", "", -1},
    };
    // Every failure has to end in the default without an exception. -1 is not stored in the table,
    // so it cannot be mistaken for a value that was read.
    for (const Case& c : cases)
        EXPECT_EQ(TConfigIni::ToConfigInteger(c.table, c.column, -1, db), c.expected) << c.table << "." << c.column;
    // The table and its row still exist, so the DROP hidden in a column name was not executed.
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT count(*) FROM cfg_teste").toInt(), 1);

    test::TestDatabase::Exec("DELETE FROM cfg_teste");
    EXPECT_EQ(TConfigIni::ToConfigInteger("cfg_teste", "numero", 7, db), 7);  // no row
    // the real settings of the establishment row, through the main connection
    SetMainDatabaseName(db.connectionName());
    test::TestDatabase::Exec("DELETE FROM empresas");
    test::TestDatabase::Exec("INSERT INTO empresas (emp_001, log_segundos) VALUES (1, 60)");
    EXPECT_EQ(TConfigIni::ToConfigInteger("empresas", "log_segundos", 120), 60);
    // The INSERT left this column out, so 500 comes from the table's own column default and not
    // from the 0 passed here.
    EXPECT_EQ(TConfigIni::ToConfigInteger("empresas", "log_buffer_linhas", 0), 500);
    SetMainDatabaseName(QString());
    // no connection at all
    EXPECT_EQ(TConfigIni::ToConfigInteger("empresas", "log_segundos", 120), 120);
}
