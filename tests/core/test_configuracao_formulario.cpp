// The settings file of the base forms, CONF/<Sufix>.XML: the bytes it writes, values that
// delete their row, a missing file, a damaged one.
#include "core/Exceptions.h"
#include "core/uClientDataSet.h"
#include "core/uConfiguracaoXML.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace zunfo;

namespace {

const QString kArquivo = QStringLiteral("CONF/CONFIGURACAO.XML");

class ConfiguracaoFormulario : public ::testing::Test {
protected:
    test::TestHome home;
    TConfiguracaoFormulario cfg{QStringLiteral("CONFIGURACAO")};
};

}  // namespace

TEST_F(ConfiguracaoFormulario, WritesThePlatformsPacketAndReadsItBack) {
    const QString texto = QStringLiteral("<a> & 'b' \"c\"\r\n\tç\\fim");
    const QDateTime quando(QDate(2024, 1, 15), QTime(12, 30, 45, 123));
    cfg.GravaString(QStringLiteral("TEXTO"), texto);
    cfg.GravaInteger(QStringLiteral("INTEIRO"), 42);
    cfg.GravaFloat(QStringLiteral("REAL"), 2.5);
    cfg.GravaBoolean(QStringLiteral("LOGICO"), true);
    cfg.GravaDateTime(QStringLiteral("QUANDO"), quando);

    const QByteArray xml = home.Read(kArquivo);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>")) << xml.constData();
    EXPECT_FALSE(xml.contains("encoding"));
    EXPECT_TRUE(xml.contains("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                             "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"50\"/>"
                             "<FIELD attrname=\"NUMERO\" fieldtype=\"r8\"/>"
                             "<FIELD attrname=\"TEXTO\" fieldtype=\"string\" WIDTH=\"500\"/>"
                             "<FIELD attrname=\"LOGICO\" fieldtype=\"boolean\"/>"
                             "<FIELD attrname=\"DATA\" fieldtype=\"dateTime\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"))
        << xml.constData();
    EXPECT_TRUE(xml.contains("TEXTO=\"&lt;a&gt; &amp; &apos;b&apos; &quot;c&quot;&#013;&#010;&#009;\xC3\xA7&#092;fim\""))
        << xml.constData();
    EXPECT_TRUE(xml.contains("<ROW NOME=\"QUANDO\" DATA=\"20240115T12:30:45123\"/>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<ROW NOME=\"LOGICO\" LOGICO=\"TRUE\"/>"));
    EXPECT_TRUE(xml.contains("<ROW NOME=\"INTEIRO\" NUMERO=\"42\"/>"));

    EXPECT_EQ(cfg.LerString(QStringLiteral("TEXTO"), QString()), texto);
    EXPECT_EQ(cfg.LerInteger(QStringLiteral("INTEIRO"), 0), 42);
    EXPECT_DOUBLE_EQ(cfg.LerFloat(QStringLiteral("REAL"), 0), 2.5);
    EXPECT_TRUE(cfg.LerBoolean(QStringLiteral("LOGICO"), false));
    EXPECT_EQ(cfg.LerDateTime(QStringLiteral("QUANDO"), false), quando);
    // One row per name: writing again edits the row.
    cfg.GravaInteger(QStringLiteral("INTEIRO"), 7);
    TClientDataSet cds;
    cds.LoadFromFile(home.File(kArquivo));
    EXPECT_EQ(cds.RecordCount(), 5);
    EXPECT_EQ(cfg.LerInteger(QStringLiteral("INTEIRO"), 0), 7);
}

TEST_F(ConfiguracaoFormulario, ZeroAndEmptyDeleteTheRowAndTheDefaultComesBack) {
    struct Caso {
        const char* nome;
        std::function<void()> grava;
        std::function<void()> apaga;
        std::function<bool()> voltouAoPadrao;
    };
    const QString n = QStringLiteral("CHAVE");
    const Caso casos[] = {
        {"integer", [&] { cfg.GravaInteger(n, 3); }, [&] { cfg.GravaInteger(n, 0); },
         [&] { return cfg.LerInteger(n, -9) == -9; }},
        {"float", [&] { cfg.GravaFloat(n, 1.25); }, [&] { cfg.GravaFloat(n, 0); },
         [&] { return cfg.LerFloat(n, -9.5) == -9.5; }},
        {"string", [&] { cfg.GravaString(n, QStringLiteral("x")); }, [&] { cfg.GravaString(n, QString()); },
         [&] { return cfg.LerString(n, QStringLiteral("padrão")) == QStringLiteral("padrão"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cfg.GravaBoolean(QStringLiteral("OUTRA"), true);
        c.grava();
        EXPECT_FALSE(c.voltouAoPadrao());
        c.apaga();
        EXPECT_TRUE(c.voltouAoPadrao());
        EXPECT_TRUE(cfg.LerBoolean(QStringLiteral("OUTRA"), false));  // the other rows stay
    }
    // Deleting a name that is not there writes nothing wrong.
    cfg.GravaInteger(QStringLiteral("NUNCA"), 0);
    EXPECT_EQ(cfg.LerInteger(QStringLiteral("NUNCA"), 5), 5);
}

TEST_F(ConfiguracaoFormulario, ARowOfAnotherKindReadsAsTheNeutralValueNotTheDefault) {
    cfg.GravaString(QStringLiteral("SO_TEXTO"), QStringLiteral("abc"));
    EXPECT_FALSE(cfg.LerBoolean(QStringLiteral("SO_TEXTO"), true));
    EXPECT_EQ(cfg.LerInteger(QStringLiteral("SO_TEXTO"), 9), 0);
    EXPECT_EQ(cfg.LerDateTime(QStringLiteral("SO_TEXTO"), false), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // A missing name: the default, and "now" by the clock when asked.
    test::FakeClock relogio(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    EXPECT_EQ(cfg.LerDateTime(QStringLiteral("NAO_HA"), true), QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    // Integers are the stored number rounded, halves to even.
    cfg.GravaFloat(QStringLiteral("METADE"), 2.5);
    EXPECT_EQ(cfg.LerInteger(QStringLiteral("METADE"), 0), 2);
}

TEST_F(ConfiguracaoFormulario, AReadOfAMissingFileCreatesItEmpty) {
    ASSERT_FALSE(QDir(home.File("CONF")).exists());
    EXPECT_EQ(cfg.LerString(QStringLiteral("QUALQUER"), QStringLiteral("p")), "p");
    TClientDataSet cds;
    cds.LoadFromFile(home.File(kArquivo));
    EXPECT_EQ(cds.RecordCount(), 0);
    EXPECT_EQ(cds.FieldCount(), 5);
    // A form that never set its Sufix is bound to ".XML".
    TConfiguracaoFormulario semSufixo;
    semSufixo.LerBoolean(QStringLiteral("X"), false);
    EXPECT_TRUE(QFileInfo::exists(home.File("CONF/.XML")));
}

TEST_F(ConfiguracaoFormulario, ADamagedFileSurvivesSetAsideAndTheNextWriteStartsAFreshOne) {
    const QByteArray danificado = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrn";
    home.Write(kArquivo, danificado);
    test::ScriptedResponder dialogs;
    dialogs.AllowNotices();
    EXPECT_EQ(cfg.LerString(QStringLiteral("A"), QStringLiteral("padrão")), "padrão");
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.Modal().first().title, "ARQUIVO DE CONFIGURAÇÃO DANIFICADO");
    const QStringList ao_lado =
        QDir(home.File("CONF")).entryList({QStringLiteral("CONFIGURACAO.XML.danificado-*")}, QDir::Files);
    ASSERT_EQ(ao_lado.size(), 1);
    EXPECT_EQ(home.Read("CONF/" + ao_lado.first()), danificado);

    // a write never replaces the damaged file: it is aside, and a new one holds the new row
    home.Write(kArquivo, danificado);
    cfg.GravaInteger(QStringLiteral("B"), 5);
    EXPECT_EQ(cfg.LerInteger(QStringLiteral("B"), 0), 5);
    EXPECT_EQ(QDir(home.File("CONF")).entryList({QStringLiteral("CONFIGURACAO.XML.danificado-*")}, QDir::Files).size(), 2);
}
