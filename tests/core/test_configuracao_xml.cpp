#include "core/Exceptions.h"
#include "core/uClientDataSet.h"
#include "core/uConfiguracaoXML.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zunfo;

namespace {

const QByteArray kFields =
    "<FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"50\"/><FIELD attrname=\"NUMERO\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"TEXTO\" fieldtype=\"string\" WIDTH=\"500\"/><FIELD attrname=\"LOGICO\" fieldtype=\"boolean\"/>"
    "<FIELD attrname=\"DATA\" fieldtype=\"dateTime\"/></FIELDS>";

// Saved by the original with its change log pending: the baud rate was changed (the change
// row carries only the changed field), one row was added, one deleted.
const QByteArray kWithChangeLog =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>" + kFields +
    "<PARAMS CHANGE_LOG=\"1 0 4 2 0 4 3 0 4 4 1 8 3 0 2 5 0 4 6 5 8\"/></METADATA><ROWDATA>"
    "<ROW RowState=\"1\" NOME=\"CBBALANCABAUD\" TEXTO=\"4800\"/>"
    "<ROW RowState=\"4\" NOME=\"CBBALANCAMODELO\" NUMERO=\"3.6\"/>"
    "<ROW RowState=\"2\" NOME=\"CKAPAGADA\" LOGICO=\"TRUE\"/>"
    "<ROW RowState=\"8\" TEXTO=\"9600\"/>"
    "<ROW RowState=\"4\" NOME=\"SENHA_SMTP\" TEXTO=\"antiga\"/>"
    "<ROW RowState=\"8\" TEXTO=\"\"/>"
    "</ROWDATA></DATAPACKET>";

// Plain rows as an older installation wrote them: Windows-1252 bytes, no encoding declared.
const QByteArray kPlainAnsi =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>" + kFields +
    "<PARAMS/></METADATA><ROWDATA>"
    "<ROW NOME=\"REMETENTE\" TEXTO=\"Pizzaria S\xe3o Jo\xe3o &lt;vendas&gt; &amp; &apos;cia&apos; &quot;ok&quot;\"/>"
    "<ROW NOME=\"CBBALANCASTOPBITS\" NUMERO=\"2.5\"/>"
    "<ROW NOME=\"NEGATIVO\" NUMERO=\"-1.5\"/>"
    "<ROW NOME=\"CKBALCAOMODOTOUCH\" LOGICO=\"TRUE\"/>"
    "<ROW NOME=\"CKDESLIGADO\" LOGICO=\"FALSE\"/>"
    "<ROW NOME=\"ULTIMA_LIMPEZA\" DATA=\"20240115T12:30:45123\"/>"
    "</ROWDATA></DATAPACKET>";

QString file(const test::TestHome& home) { return home.File("CONF/CONFIGURACAO.XML"); }

}  // namespace

TEST(ConfiguracaoXml, ReadsRowsOfAFileWithAPendingChangeLog) {
    test::TestHome home;
    home.Write("CONF/CONFIGURACAO.XML", kWithChangeLog);
    EXPECT_EQ(LerStringXML("CBBALANCABAUD", file(home)), "9600");
    EXPECT_EQ(LerIntegerXML("CBBALANCAMODELO", file(home)), 4);
    EXPECT_FALSE(LerBooleanXML("CKAPAGADA", file(home)));
    EXPECT_EQ(LerStringXML("SENHA_SMTP", file(home)), "");  // changed to an empty text

    TClientDataSet cds;
    cds.LoadFromFile(file(home));
    ASSERT_EQ(cds.RecordCount(), 3);
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), "CBBALANCABAUD");  // the changed row keeps its place
}

TEST(ConfiguracaoXml, ReadersTakeTheFieldOfTheirKindByExactName) {
    test::TestHome home;
    home.Write("CONF/CONFIGURACAO.XML", kPlainAnsi);
    const QString f = file(home);
    EXPECT_EQ(LerStringXML("REMETENTE", f), QStringLiteral("Pizzaria São João <vendas> & 'cia' \"ok\""));
    EXPECT_EQ(LerStringXML("remetente", f), "");  // names are matched with their case
    EXPECT_EQ(LerStringXML("CBBALANCASTOPBITS", f), "");
    EXPECT_DOUBLE_EQ(LerFloatXML("CBBALANCASTOPBITS", f), 2.5);
    EXPECT_EQ(LerIntegerXML("CBBALANCASTOPBITS", f), 2);  // halves go to the even number
    EXPECT_EQ(LerIntegerXML("NEGATIVO", f), -2);
    EXPECT_EQ(LerIntegerXML("REMETENTE", f), 0);
    EXPECT_TRUE(LerBooleanXML("CKBALCAOMODOTOUCH", f));
    EXPECT_FALSE(LerBooleanXML("CKDESLIGADO", f));
    EXPECT_FALSE(LerBooleanXML("NAO_EXISTE", f));

    TClientDataSet cds;
    cds.LoadFromFile(f);
    ASSERT_TRUE(cds.Locate("NOME", "ULTIMA_LIMPEZA"));
    EXPECT_EQ(cds.FieldByName("DATA").AsDateTime(), QDateTime(QDate(2024, 1, 15), QTime(12, 30, 45, 123)));
}

TEST(ConfiguracaoXml, MissingOrDamagedFilesReadAsNeutralValues) {
    test::TestHome home;
    const QByteArray damaged[] = {
        "",
        "this is not xml at all",
        kPlainAnsi.left(kPlainAnsi.size() / 2),  // cut short
        "<?xml version=\"1.0\"?><OUTRA><ROW NOME=\"REMETENTE\" TEXTO=\"x\"/></OUTRA>",
        "<DATAPACKET><ROWDATA><ROW NOME=\"REMETENTE\" TEXTO=\"x\"/></ROWDATA></DATAPACKET>",  // no metadata
        QByteArray("\x00\x01\x02\xff", 4),
    };
    EXPECT_EQ(LerStringXML("REMETENTE", file(home)), "");  // no file yet
    for (const QByteArray& content : damaged) {
        home.Write("CONF/CONFIGURACAO.XML", content);
        EXPECT_EQ(LerStringXML("REMETENTE", file(home)), "") << content.constData();
        EXPECT_EQ(LerIntegerXML("CBBALANCASTOPBITS", file(home)), 0);
        EXPECT_EQ(LerFloatXML("CBBALANCASTOPBITS", file(home)), 0.0);
        EXPECT_FALSE(LerBooleanXML("CKBALCAOMODOTOUCH", file(home)));
    }
}

TEST(ConfiguracaoXml, WritingANewFileCreatesTheFiveFieldsAndOneRow) {
    test::TestHome home;
    GravaBooleanXML("PRE_FECHAMENTOPDVCKIMPCUPOM", true, file(home));
    EXPECT_TRUE(LerBooleanXML("PRE_FECHAMENTOPDVCKIMPCUPOM", file(home)));

    TClientDataSet cds;
    cds.LoadFromFile(file(home));
    ASSERT_EQ(cds.FieldCount(), 5);
    const char* names[] = {"NOME", "NUMERO", "TEXTO", "LOGICO", "DATA"};
    const TFieldType types[] = {TFieldType::ftString, TFieldType::ftFloat, TFieldType::ftString,
                                TFieldType::ftBoolean, TFieldType::ftDateTime};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cds.Fields(i).FieldName(), names[i]);
        EXPECT_EQ(cds.Fields(i).DataType(), types[i]);
    }
    EXPECT_EQ(cds.FieldByName("NOME").Size(), 50);
    EXPECT_EQ(cds.FieldByName("TEXTO").Size(), 500);
    EXPECT_EQ(cds.RecordCount(), 1);
    const QByteArray xml = home.Read("CONF/CONFIGURACAO.XML");
    EXPECT_TRUE(xml.contains("<ROW NOME=\"PRE_FECHAMENTOPDVCKIMPCUPOM\" LOGICO=\"TRUE\"/>")) << xml.constData();
}

TEST(ConfiguracaoXml, WritingKeepsEveryOtherRowAndMergesTheChangeLog) {
    test::TestHome home;
    home.Write("CONF/CONFIGURACAO.XML", kWithChangeLog);
    GravaBooleanXML("CBBALANCAMODELO", true, file(home));  // an existing row
    GravaBooleanXML("NOVA", false, file(home));            // appended

    const QByteArray xml = home.Read("CONF/CONFIGURACAO.XML");
    EXPECT_FALSE(xml.contains("RowState"));
    EXPECT_FALSE(xml.contains("CHANGE_LOG"));
    EXPECT_EQ(LerStringXML("CBBALANCABAUD", file(home)), "9600");
    EXPECT_EQ(LerIntegerXML("CBBALANCAMODELO", file(home)), 4);
    EXPECT_TRUE(LerBooleanXML("CBBALANCAMODELO", file(home)));
    EXPECT_FALSE(LerBooleanXML("CKAPAGADA", file(home)));
    TClientDataSet cds;
    cds.LoadFromFile(file(home));
    EXPECT_EQ(cds.RecordCount(), 4);

    home.Write("CONF/CONFIGURACAO.XML", kPlainAnsi);
    GravaBooleanXML("CKDESLIGADO", true, file(home));
    EXPECT_EQ(LerStringXML("REMETENTE", file(home)), QStringLiteral("Pizzaria São João <vendas> & 'cia' \"ok\""));
    EXPECT_DOUBLE_EQ(LerFloatXML("NEGATIVO", file(home)), -1.5);
    EXPECT_TRUE(LerBooleanXML("CKDESLIGADO", file(home)));
    EXPECT_TRUE(home.Read("CONF/CONFIGURACAO.XML").contains("DATA=\"20240115T12:30:45123\""));
    EXPECT_EQ(QDir(home.File("CONF")).entryList(QDir::Files), QStringList{"CONFIGURACAO.XML"});
}

TEST(ConfiguracaoXml, ADamagedFileIsSetAsideBeforeANewOneIsWritten) {
    test::TestHome home;
    test::ScriptedResponder respostas;
    respostas.AllowNotices();
    const QByteArray cut = kPlainAnsi.left(kPlainAnsi.size() - 40);
    home.Write("CONF/CONFIGURACAO.XML", cut);
    GravaBooleanXML("CKBALCAOMODOTOUCH", true, file(home));
    EXPECT_TRUE(LerBooleanXML("CKBALCAOMODOTOUCH", file(home)));

    const QStringList aside = QDir(home.File("CONF")).entryList({"CONFIGURACAO.XML.danificado-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(home.Read("CONF/" + aside[0]), cut);
    EXPECT_EQ(respostas.Modal().size(), 1);
}

TEST(ConfiguracaoXml, AFileCutOffAnywhereReadsAsTheDefaultsAndIsSetAsideOnce) {
    const qsizetype linhas = kPlainAnsi.indexOf("<ROW NOME=\"CBBALANCASTOPBITS\"");
    struct Caso {
        const char* onde;
        qsizetype tamanho;
    } casos[] = {
        {"empty", 0},
        {"inside the declaration", 10},
        {"inside the field list", kPlainAnsi.indexOf("<FIELD") + 30},
        {"in the middle of a row", linhas + 12},
        {"between two rows", linhas},
        {"before the closing of the packet", kPlainAnsi.size() - 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.onde);
        test::TestHome home;
        test::ScriptedResponder respostas;
        respostas.AllowNotices();
        test::FakeClock relogio(QDateTime(QDate(2026, 5, 4), QTime(21, 30, 15)));
        home.Write("CONF/CONFIGURACAO.XML", kPlainAnsi.left(c.tamanho));

        EXPECT_EQ(LerStringXML("REMETENTE", file(home)), QString());
        EXPECT_EQ(LerIntegerXML("CBBALANCASTOPBITS", file(home)), 0);
        EXPECT_FALSE(LerBooleanXML("CKBALCAOMODOTOUCH", file(home)));
        EXPECT_DOUBLE_EQ(LerFloatXML("NEGATIVO", file(home)), 0.0);

        // Kept aside under the day and time, and the user told once, in Portuguese, which file.
        EXPECT_FALSE(QFile::exists(file(home)));
        EXPECT_EQ(home.Read("CONF/CONFIGURACAO.XML.danificado-20260504-213015"), kPlainAnsi.left(c.tamanho));
        ASSERT_EQ(respostas.Modal().size(), 1);
        const DialogRequest aviso = respostas.Modal().first();
        EXPECT_EQ(aviso.title, QStringLiteral("ARQUIVO DE CONFIGURAÇÃO DANIFICADO"));
        EXPECT_EQ(aviso.text, QStringLiteral("O arquivo de configuração \"%1\" está danificado e não pôde ser lido.\r\n\r\n"
                                             "Ele foi guardado como:\r\n\"CONFIGURACAO.XML.danificado-20260504-213015\"\r\n\r\n"
                                             "Esta estação está usando as configurações padrão até que elas sejam gravadas "
                                             "novamente.")
                                  .arg(QDir::toNativeSeparators(file(home))));
        // The parser's own words are for the technician.
        EXPECT_TRUE(home.Read("Log/configuracao/configuracao_20260504.txt").contains(file(home).toUtf8()));
    }
}

TEST(ConfiguracaoXml, AFileThatCannotBeWrittenRaises) {
    test::TestHome home;
    QDir().mkpath(file(home));  // a folder in the file's place
    EXPECT_THROW(GravaBooleanXML("X", true, file(home)), Exception);
}

TEST(ConfiguracaoXml, APacketWithOtherFieldsKeepsThemWhenSaved) {
    TClientDataSet cds;
    cds.LoadFromXml(
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"CODIGO\" fieldtype=\"i4\"/>"
        "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"18\"/>"
        "<FIELD attrname=\"DIA\" fieldtype=\"date\"/><FIELD attrname=\"OBS\" fieldtype=\"string\" WIDTH=\"20\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW CODIGO=\"7\" VALOR=\"12.34\" DIA=\"20231231\" OBS=\"linha1&#13;&#10;linha2\"/>"
        "</ROWDATA></DATAPACKET>");
    TClientDataSet again;
    again.LoadFromXml(cds.SaveToXml());
    EXPECT_EQ(again.FieldByName("CODIGO").AsInteger(), 7);
    EXPECT_DOUBLE_EQ(again.FieldByName("VALOR").AsFloat(), 12.34);
    EXPECT_EQ(again.FieldByName("DIA").Value().toDate(), QDate(2023, 12, 31));
    EXPECT_EQ(again.FieldByName("OBS").AsString(), "linha1\r\nlinha2");
    EXPECT_TRUE(again.SaveToXml().contains("<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"18\"/>"));
}
