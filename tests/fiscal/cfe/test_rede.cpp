// The device's network settings: per interface and addressing kind exactly the elements
// it needs, pass phrases and passwords as typed (escaped only, never shown in an alert),
// reading back, Clear's kept fields, and a settings file no one else can read.
#include "support_cfe.h"

#include "fiscal/cfe/pcnRede.h"
#include "fiscal/cfe/pcnRedeW.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// Blanks separate the names and empty pieces are dropped, so an extra blank in a table row adds no
// empty name. The result is compared as a list with Filhos, so the order of the elements counts as
// much as their presence.
QStringList L(const char* nomes) { return QString::fromLatin1(nomes).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Every field filled, so only the kinds decide what is written.
void PreencherTudo(TRede& r) {
    // Fills everything but tipoInter, tipoLan and proxy, which the caller sets afterwards. A
    // caller that wants another seg must also set it after this call, since WPA2 is written here.
    r.SSID = QStringLiteral("RESTAURANTE");
    r.seg = segWPA2;
    r.codigo = QStringLiteral("segredo123");
    r.lanIP = QStringLiteral("192.168.0.50");
    r.lanMask = QStringLiteral("255.255.255.0");
    r.lanGW = QStringLiteral("192.168.0.1");
    r.lanDNS1 = QStringLiteral("8.8.8.8");
    r.lanDNS2 = QStringLiteral("8.8.4.4");
    r.usuario = QStringLiteral("cliente");
    r.senha = QStringLiteral("pppoe");
    r.proxy_ip = QStringLiteral("192.168.0.2");
    r.proxy_porta = 3128;
    r.proxy_user = QStringLiteral("proxy");
    r.proxy_senha = QStringLiteral("senhaproxy");
}

}  // namespace

TEST(RedeSAT, EachInterfaceAndAddressingKindWritesItsOwnElements) {
    struct Caso {
        TTipoInterface inter;
        TSegSemFio seg;
        TTipoLan lan;
        int proxy;
        const char* elementos;
    };
    // All rows start from the same filled object, so an element absent from a row was left out
    // because of the kinds. ETHE with segWPA2 writes no seg, and WIFI with segNONE drops seg but
    // keeps codigo. With proxy 0 the proxy element itself is still written and only its four
    // details go.
    const Caso casos[] = {
        {infETHE, segWPA2, lanDHCP, 0, "tipoInter tipoLan proxy"},
        {infWIFI, segWPA2, lanDHCP, 0, "tipoInter SSID seg codigo tipoLan proxy"},
        {infWIFI, segNONE, lanDHCP, 0, "tipoInter SSID codigo tipoLan proxy"},
        {infETHE, segNONE, lanIPFIX, 0, "tipoInter tipoLan lanIP lanMask lanGW lanDNS1 lanDNS2 proxy"},
        {infETHE, segNONE, lanPPPoE, 0, "tipoInter tipoLan usuario senha proxy"},
        {infETHE, segNONE, lanDHCP, 1, "tipoInter tipoLan proxy proxy_ip proxy_porta proxy_user proxy_senha"},
        {infWIFI, segWEP, lanIPFIX, 2,
         "tipoInter SSID seg codigo tipoLan lanIP lanMask lanGW lanDNS1 lanDNS2 proxy proxy_ip proxy_porta proxy_user proxy_senha"},
    };
    for (const Caso& k : casos) {
        TRede r;
        PreencherTudo(r);
        r.tipoInter = k.inter;
        r.seg = k.seg;
        r.tipoLan = k.lan;
        r.proxy = k.proxy;
        TXml x(r.GetXMLString());
        ASSERT_TRUE(x.Valido()) << x.Erro().toStdString();
        EXPECT_EQ(x.Filhos("/config"), L(k.elementos)) << k.elementos;
    }
    // The texts written are not the enumerators' names: segWPA_ENTERPRISE loses its underscore and
    // PPPoE keeps its mixed case. They are compared exactly, so a change of spelling shows here.
    TRede r;
    r.tipoInter = infWIFI;
    r.seg = segWPA_ENTERPRISE;
    r.tipoLan = lanPPPoE;
    r.proxy = 2;
    r.proxy_porta = 80;
    TXml x(r.GetXMLString());
    EXPECT_EQ(x.Texto("//tipoInter"), QStringLiteral("WIFI"));
    EXPECT_EQ(x.Texto("//seg"), QStringLiteral("WPAENTERPRISE"));
    EXPECT_EQ(x.Texto("//tipoLan"), QStringLiteral("PPPoE"));
    EXPECT_EQ(x.Texto("//proxy"), QStringLiteral("2"));
    EXPECT_EQ(x.Texto("//proxy_porta"), QStringLiteral("80"));
}

TEST(RedeSAT, TheDocumentIsIndentedOneElementALine) {
    TRede r;
    // Compared byte by byte: three blanks of indentation and CR LF after each line, the last one
    // included. The object is fresh, so this also fixes the defaults ETHE, DHCP and no proxy.
    EXPECT_EQ(r.GetXMLString(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n   <tipoInter>ETHE</tipoInter>\r\n"
                                           "   <tipoLan>DHCP</tipoLan>\r\n   <proxy>0</proxy>\r\n</config>\r\n"));
}

TEST(RedeSAT, PassPhrasesTravelAsTypedAndOnlyEscaped) {
    TRede r;
    r.tipoInter = infWIFI;
    r.seg = segWPA2;
    r.SSID = U("Café  do   Zé");
    r.codigo = U(" pão  & <vinho> \"já\" ");
    r.tipoLan = lanPPPoE;
    r.usuario = QStringLiteral("loja");
    r.senha = QStringLiteral("a  b");
    r.proxy = 1;
    r.proxy_user = QStringLiteral("o'neil");
    r.proxy_senha = QStringLiteral("x&y");
    const QByteArray xml = r.GetXMLString();
    // The expected text is turned into UTF-8 because GetXMLString returns bytes. The blank at each
    // end and the double blank inside must survive, as trimming would change the pass phrase.
    EXPECT_TRUE(xml.contains(U("<codigo> pão  &amp; &lt;vinho&gt; &quot;já&quot; </codigo>").toUtf8())) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<senha>a  b</senha>"));
    EXPECT_TRUE(xml.contains("<proxy_user>o&#39;neil</proxy_user>"));
    EXPECT_TRUE(xml.contains("<proxy_senha>x&amp;y</proxy_senha>"));
    // Names are texts of the layout: accents and runs of blanks go.
    EXPECT_TRUE(xml.contains("<SSID>Cafe do Ze</SSID>"));

    TRede lida;
    lida.SetXMLString(xml);
    // The secrets are compared with the object that was written, so escaping and reading must
    // cancel out exactly. The SSID further down can't be: its accents and repeated blanks were
    // already lost on writing.
    EXPECT_EQ(lida.codigo, r.codigo);
    EXPECT_EQ(lida.senha, r.senha);
    EXPECT_EQ(lida.proxy_user, r.proxy_user);
    EXPECT_EQ(lida.proxy_senha, r.proxy_senha);
    EXPECT_EQ(lida.seg, segWPA2);
    EXPECT_EQ(lida.tipoInter, infWIFI);
    EXPECT_EQ(lida.tipoLan, lanPPPoE);
    EXPECT_EQ(lida.SSID, QStringLiteral("Cafe do Ze"));
}

TEST(RedeSAT, ASecretOutsidePrintableAsciiOrTooLongRaisesAnAlertThatNeverShowsIt) {
    TRede r;
    r.tipoInter = infWIFI;
    r.codigo = U("pão");
    r.tipoLan = lanPPPoE;
    // 65 characters are past the maximum for senha, while codigo is short but has one letter
    // outside ASCII. Each secret therefore breaks a different rule and gives one alert of its own.
    r.senha = QString(65, QLatin1Char('s'));
    TRedeW w(r);
    // Has to be set before GerarXml, so that the alerts come out in the compact code, field and
    // text form compared below.
    w.Gerador.Opcoes.FormatoAlerta = QString::fromLatin1(kFormatoCompacto);
    EXPECT_FALSE(w.GerarXml());
    EXPECT_EQ(w.Gerador.ListaDeAlertas,
              QStringList({U("C04|codigo|Contém caracteres fora do ASCII imprimível; confira se o SAT os aceita"),
                           U("C12|senha|Tamanho maior que o máximo permitido")}));
    for (const QString& a : w.Gerador.ListaDeAlertas) {
        EXPECT_FALSE(a.contains(U("pão")));
        // Three letters are enough to catch an alert that quotes only a part of the long password.
        EXPECT_FALSE(a.contains(QStringLiteral("sss")));
    }
    // An alert makes GerarXml return false but doesn't hold the value back: the document still
    // carries it unchanged.
    EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(U("<codigo>pão</codigo>")));
}

TEST(RedeSAT, ReadingFallsBackAndClearKeepsTheNamesAndPasswords) {
    TRede r;
    PreencherTudo(r);
    // These three differ from what Clear sets, so the checks below see a real reset and not a
    // value that was already there.
    r.tipoInter = infWIFI;
    r.tipoLan = lanIPFIX;
    r.proxy = 1;
    r.Clear();
    EXPECT_EQ(r.tipoInter, infETHE);
    EXPECT_EQ(r.seg, segNONE);
    EXPECT_EQ(r.tipoLan, lanDHCP);
    EXPECT_TRUE(r.codigo.isEmpty());
    EXPECT_TRUE(r.lanIP.isEmpty());
    EXPECT_EQ(r.proxy, 0);
    EXPECT_EQ(r.proxy_porta, 0);
    EXPECT_EQ(r.SSID, QStringLiteral("RESTAURANTE"));
    EXPECT_EQ(r.usuario, QStringLiteral("cliente"));
    EXPECT_EQ(r.senha, QStringLiteral("pppoe"));
    EXPECT_EQ(r.proxy_ip, QStringLiteral("192.168.0.2"));
    EXPECT_EQ(r.proxy_user, QStringLiteral("proxy"));
    EXPECT_EQ(r.proxy_senha, QStringLiteral("senhaproxy"));

    TRede l;
    // RADIO and WPA3 are unknown texts and fall back to ETHE and NONE, while pppoe is recognised
    // in spite of its lower case.
    l.SetXMLString("<config><tipoInter>RADIO</tipoInter><seg>WPA3</seg><tipoLan>pppoe</tipoLan><proxy>2</proxy>"
                   "<proxy_porta>8080</proxy_porta><lanIP>10.0.0.2</lanIP></config>");
    EXPECT_EQ(l.tipoInter, infETHE);
    EXPECT_EQ(l.seg, segNONE);
    EXPECT_EQ(l.tipoLan, lanPPPoE);
    EXPECT_EQ(l.proxy, 2);
    EXPECT_EQ(l.proxy_porta, 8080);
    // Every element is read, whatever the kinds say; a missing one empties its field.
    EXPECT_EQ(l.lanIP, QStringLiteral("10.0.0.2"));
    EXPECT_TRUE(l.SSID.isEmpty());
    // Without a config group only Clear acts.
    TRede semGrupo;
    PreencherTudo(semGrupo);
    semGrupo.proxy = 1;
    semGrupo.SetXMLString("<outro/>");
    EXPECT_EQ(semGrupo.proxy, 0);
    EXPECT_EQ(semGrupo.SSID, QStringLiteral("RESTAURANTE"));
}

TEST(RedeSAT, TheSettingsFileIsTheOwnersAloneAndReadsBack) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("rede.xml"));
    // An older file readable by everyone is replaced, not rewritten in place.
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("velho");
    }
    // The mode a new file gets depends on the process's umask, so 0644 is set explicitly.
    // Otherwise the file might already be private before SaveToFile runs.
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0644), 0);
    TRede r;
    PreencherTudo(r);
    r.tipoInter = infWIFI;
    r.codigo = QStringLiteral("a  b & c");
    ASSERT_TRUE(r.SaveToFile(caminho, true));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
    // st_mode also holds the file type, so the mask keeps only the permission bits before the
    // comparison with read and write for the owner.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Opened without the Text flag, so CR LF is not translated and the file must match the
    // generated document byte for byte.
    EXPECT_EQ(f.readAll(), r.GetXMLString());
    f.close();
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    TRede lida;
    ASSERT_TRUE(lida.LoadFromFile(caminho));
    EXPECT_EQ(lida.codigo, QStringLiteral("a  b & c"));
    EXPECT_EQ(lida.tipoInter, infWIFI);
    EXPECT_THROW(lida.LoadFromFile(dir.filePath(QStringLiteral("faltando.xml"))), Exception);
    // SaveToFile doesn't create the missing folder sem: it raises EZOReException. Loading a file
    // that doesn't exist is checked above only against the wider Exception.
    EXPECT_THROW(r.SaveToFile(dir.filePath(QStringLiteral("sem/pasta.xml"))), EZOReException);
    // The limit is lowered below the size of the saved document, so the same file that was just
    // read is now refused.
    lida.TamanhoMaximoXML = 10;
    EXPECT_THROW(lida.LoadFromFile(caminho), EZOReException);
}
