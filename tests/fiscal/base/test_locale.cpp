// Numbers in fiscal XML use "." whatever the locale: under a German locale (decimal comma)
// every writer and reader must still produce and read "1234.50".
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReGerador.h"
#include "fiscal/base/uZOReLeitor.h"
#include "fiscal/base/uZOReXmlReader.h"
#include "fiscal/base/uZOReXmlWriter.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

using namespace zunfo;

namespace {

// The smallest concrete writer: it fills in the two overrides so the test can reach AddNode and
// Document, and GerarXml itself builds nothing.
class TWriter : public TZOReXmlWriter {
public:
    bool GerarXml() override { return true; }

protected:
    std::unique_ptr<TZOReXmlWriterOptions> CreateOptions() override {
        return std::make_unique<TZOReXmlWriterOptions>();
    }
};

// Switches the C library and Qt to German for one test, generating the locale in a private
// folder when the system lacks it.
class LocaleAlemao : public ::testing::Test {
protected:
    void SetUp() override {
        // Calling with null only asks for the current locale. The answer is copied into a string
        // because later setlocale calls may overwrite the buffer it points to.
        m_anterior = std::setlocale(LC_ALL, nullptr);
        m_qtAnterior = QLocale();
        // A null result means the variable was not set, which TearDown tells apart from an empty
        // one.
        m_locpath = qgetenv("LOCPATH");
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
            QProcess::execute(QStringLiteral("localedef"),
                              {"-i", "de_DE", "-f", "UTF-8", m_pasta.path() + "/de_DE.UTF-8"});
            // Must be set before the second attempt, since that is how the C library finds the
            // locale just built in the temporary folder.
            qputenv("LOCPATH", m_pasta.path().toUtf8());
            ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8"))
                << "de_DE.UTF-8 could not be made with localedef in " << m_pasta.path().toStdString()
                << " (scripts/deps installs the locales package)";
        }
        // Qt keeps its own default locale, so switching the C library alone would leave Qt
        // formatting unchanged.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        char prova[32];
        std::snprintf(prova, sizeof prova, "%.2f", 1234.5);
        // Proves the decimal comma is really active; otherwise the test could pass without testing
        // anything.
        ASSERT_STREQ(prova, "1234,50") << "the C library did not switch to the German locale";
    }

    void TearDown() override {
        // Runs even when SetUp stops at a failed assertion, so the other tests get their locale
        // back.
        std::setlocale(LC_ALL, m_anterior.c_str());
        QLocale::setDefault(m_qtAnterior);
        if (m_locpath.isNull())
            qunsetenv("LOCPATH");
        else
            qputenv("LOCPATH", m_locpath);
    }

private:
    QTemporaryDir m_pasta;
    std::string m_anterior;
    QLocale m_qtAnterior;
    QByteArray m_locpath;
};

}  // namespace

TEST_F(LocaleAlemao, NumbersKeepThePoint) {
    EXPECT_EQ(ZOReCampos::FormatarDecimal(1234.5, 2), "1234.50");

    TGerador g;
    g.wCampo(tcDe2, "W16", "vProd", 1, 13, 1, 1234.5);
    // The same amount given as text must also be parsed with the point and padded to two decimals.
    g.wCampo(tcDe2, "W17", "vDesc", 1, 13, 1, "1234.5");
    g.wCampo(tcDat, "B09", "dEmi", 10, 10, 1, QDate(2024, 3, 5));
    EXPECT_EQ(g.ArquivoFormatoXML, "<vProd>1234.50</vProd><vDesc>1234.50</vDesc><dEmi>2024-03-05</dEmi>");

    TWriter w;
    w.Document().SetRoot(w.AddNode(tcDe2, "W16", "vProd", 1, 13, 1, 1234.5));
    EXPECT_EQ(w.Document().Xml(), "<vProd>1234.50</vProd>\n");

    TLeitor l;
    l.Grupo = "<total><vProd>1234.50</vProd></total>";
    EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, "vProd").toDouble(), 1234.5);
    TZOReXmlDocument doc;
    doc.LoadFromXml("<vProd>1234.50</vProd>");
    // The tree is read both through the typed helper and directly from the node, as either could
    // depend on the locale.
    EXPECT_DOUBLE_EQ(ObterConteudoTag(doc.Root(), tcDe2).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(doc.Root()->AsDouble(), 1234.5);
}
