#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uConfigIni.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSet>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/file.h>

using namespace zunfo;
using zunfo::Helper::System::THelperSystem;

namespace {

QString everyKeepableCharacter(int length) {
    QString s;
    for (int i = 0; i < length; ++i) s += QChar(char16_t(1 + i % 255));
    return s;
}

}  // namespace

TEST(HelperSystem, CryptRoundTripsEveryTextUnderTheStationsKey) {
    test::TestHome home;
    const QString texts[] = {
        QStringLiteral("a"),
        QStringLiteral("tumbleak"),
        QStringLiteral("Senha com acentuação: çãõéÿ ÀÉÎ"),
        everyKeepableCharacter(2000),
        // what the additive cipher of earlier versions could not keep
        QStringLiteral("senha中"), QString(QChar(0)) + QStringLiteral("abc"), QStringLiteral("€uro"),
        QStringLiteral("pizza\U0001F355"),
    };
    for (const QString& t : texts) {
        const QString c1 = THelperSystem::doCrypt("C", t);
        const QString c2 = THelperSystem::doCrypt("C", t);
        EXPECT_TRUE(c1.startsWith(QLatin1String("ZC2:"))) << c1.toStdString();
        EXPECT_NE(c1, c2) << "a new nonce each time";
        EXPECT_EQ(THelperSystem::doCrypt("D", c1), t);
        EXPECT_EQ(THelperSystem::doCrypt("D", c2), t);
    }
    EXPECT_EQ(THelperSystem::doCrypt("C", ""), "");
    EXPECT_EQ(THelperSystem::doCrypt("D", ""), "");
    EXPECT_EQ(THelperSystem::doCrypt("X", "abc"), "");
    EXPECT_EQ(THelperSystem::doCrypt("c", "abc"), "");
    // The key is a file of its own beside Config.ini's folder, for the program's user alone.
    const QFileInfo chave(home.File(QStringLiteral("Chave/segredos.chave")));
    ASSERT_TRUE(chave.isFile());
    EXPECT_EQ(chave.size(), 32);
    EXPECT_EQ(chave.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    EXPECT_EQ(QFileInfo(home.File(QStringLiteral("Chave"))).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_FALSE(home.Read(QStringLiteral("Config.ini")).contains(home.Read(QStringLiteral("Chave/segredos.chave"))));
}

TEST(HelperSystem, CryptRefusesAlteredTextAndTextOfAnotherInstallation) {
    QString deOutra;
    {
        test::TestHome outra;
        deOutra = THelperSystem::doCrypt("C", "senha da outra casa");
        EXPECT_EQ(THelperSystem::doCrypt("D", deOutra), "senha da outra casa");
    }
    test::TestHome home;
    EXPECT_EQ(THelperSystem::doCrypt("D", deOutra), "") << "another installation's key";
    const QString c = THelperSystem::doCrypt("C", "senha desta casa");
    QByteArray bruto = QByteArray::fromBase64(c.mid(4).toLatin1());
    for (const int pos : {0, 12, int(bruto.size()) - 1}) {
        QByteArray alterado = bruto;
        alterado[pos] = char(alterado[pos] ^ 0x01);
        EXPECT_EQ(THelperSystem::doCrypt("D", QStringLiteral("ZC2:") + QString::fromLatin1(alterado.toBase64())), "") << pos;
    }
    const char* mangled[] = {"ZC2:", "ZC2:%%%%", "ZC2:AAAA", "ZC2:QUJD"};
    for (const char* m : mangled) EXPECT_EQ(THelperSystem::doCrypt("D", m), "") << m;
    // A damaged key file is an error with its path, never a silent new key.
    test::TestHome terceira;
    terceira.Write(QStringLiteral("Chave/segredos.chave"), "curta");
    try {
        THelperSystem::doCrypt("C", "x");
        ADD_FAILURE() << "a damaged key was used";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("segredos.chave"))) << e.message().toStdString();
    }
}

TEST(HelperSystem, CryptDeciphersWhatEarlierInstallationsStored) {
    test::TestHome home;
    // written by an independent implementation of the stored format with the built-in key
    EXPECT_EQ(THelperSystem::doCrypt("D", "A72D9B3E954AFF2ED5"), "tumbleak");
    EXPECT_EQ(THelperSystem::doCrypt("D", "0062FE5AF711011BB274DD7BCAEC6EBBF8"), QStringLiteral("Senha@São João ÿ"));
    // the key is a setting; the built-in one is its default
    THelperSystem::GravaString("GERAL", "CHAVE_CRIPTOGRAFIA", "ABC");
    EXPECT_EQ(THelperSystem::doCrypt("D", "10C9"), "x");
    EXPECT_NE(THelperSystem::doCrypt("D", "A72D9B3E954AFF2ED5"), "tumbleak");
    // an empty key falls back to the built-in one
    THelperSystem::GravaString("GERAL", "CHAVE_CRIPTOGRAFIA", "");
    EXPECT_EQ(THelperSystem::doCrypt("D", "A72D9B3E954AFF2ED5"), "tumbleak");
    EXPECT_EQ(THelperSystem::ChaveCryptPadrao.size(), 94);
}

TEST(HelperSystem, MangledCipherTextNeverCrashes) {
    test::TestHome home;
    const char* mangled[] = {"Z", "ZZZZ", "123", "12GG", "+1+2", "-0AB", "0 12", "A72D9B3E954AFF2ED", "FFFFFFFFFF", "00"};
    for (const char* m : mangled) {
        const QString out = THelperSystem::doCrypt("D", m);
        EXPECT_LE(out.size(), 5) << m;
    }
    EXPECT_EQ(THelperSystem::doCrypt("D", "12GG"), "");
    EXPECT_EQ(THelperSystem::doCrypt("D", "123"), "");
}

TEST(HelperSystem, InstallationDefaultPasswordsAreSettings) {
    test::TestHome home;
    EXPECT_EQ(THelperSystem::doSenhasPadraoInstalacao(), (QStringList{"tumbleak", "735"}));
    EXPECT_TRUE(THelperSystem::IsSenhaPadraoInstalacao("tumbleak"));
    EXPECT_FALSE(THelperSystem::IsSenhaPadraoInstalacao("Tumbleak"));
    THelperSystem::GravaString("CONEXAO", "SENHA_PADRAO_INSTALACAO_2", "999");
    EXPECT_TRUE(THelperSystem::IsSenhaPadraoInstalacao("999"));
    EXPECT_FALSE(THelperSystem::IsSenhaPadraoInstalacao("735"));
}

TEST(HelperSystem, SettingsAreTheConfigIniOfTheDataModuleAndWritesNeverRaise) {
    test::TestHome home;
    THelperSystem::GravaInteger("INTEGRACAO_DELIVERY", "DIAS_MANTER_LOG", 3);
    EXPECT_EQ(TConfigIni::LeInteger("INTEGRACAO_DELIVERY", "DIAS_MANTER_LOG", 7), 3);
    TConfigIni::GravaBoolean("TEF", "HABILITA_INTEGRACAO_TEF", true);
    EXPECT_TRUE(THelperSystem::LeBoolean("TEF", "HABILITA_INTEGRACAO_TEF", false));
    EXPECT_EQ(THelperSystem::LeString("TEF", "ID_MAQUINETA", "nenhuma"), "nenhuma");

    QFile::remove(home.File("Config.ini"));
    QDir().mkpath(home.File("Config.ini"));  // cannot be written
    EXPECT_NO_THROW(THelperSystem::GravaString("GERAL", "X", "1"));
    EXPECT_NO_THROW(THelperSystem::GravaBoolean("GERAL", "X", true));
    EXPECT_NO_THROW(THelperSystem::GravaInteger("GERAL", "X", 1));
}

TEST(HelperSystem, TextFilters) {
    struct Case {
        QString (*fn)(const QString&);
        const char* name;
        QString in, out;
    } cases[] = {
        {THelperSystem::doRemoveAcento, "acento", QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ èì"),
         QStringLiteral("aaeouaoaeioucunyAAEOUAOAEIOUCUNY èì")},
        {THelperSystem::doRemoveAcentoAnsi, "ansi", QStringLiteral("Pão de açúcar – “ótimo” ñ ß € 中"),
         QStringLiteral("Pao de acucar - \"otimo\" n ? ? ?")},
        {THelperSystem::doLimparString, "limpar", QStringLiteral("12.345.678/0001-90 (11) a_b+c;d:e*f\\g,h"),
         QStringLiteral("12345678000190(11)abcdefgh")},
        {THelperSystem::doLimparString, "limpar vazio", QString(), QString()},
        {THelperSystem::doSomenteNumeros, "numeros", QStringLiteral("CPF: 123.456.789-09 ½ ٣"), QStringLiteral("12345678909")},
        {THelperSystem::doSomenteLetras, "letras", QStringLiteral("Ab1 Cd-é_Z"), QStringLiteral("AbCdZ")},
        {THelperSystem::doRetirarZeros, "zeros", QStringLiteral("000120"), QStringLiteral("120")},
        {THelperSystem::doRetirarZeros, "so zeros", QStringLiteral("000"), QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.name;

    // every character of a long text is examined
    QString longo;
    for (int i = 0; i < 300; ++i) longo += i % 2 ? QLatin1Char('7') : QLatin1Char('x');
    EXPECT_EQ(THelperSystem::doSomenteNumeros(longo).size(), 150);
    EXPECT_EQ(THelperSystem::doSomenteLetras(longo).size(), 150);
    EXPECT_EQ(THelperSystem::doContaCaracter("a;b;;c", ';'), 3);
}

TEST(HelperSystem, ValueHelpers) {
    EXPECT_DOUBLE_EQ(THelperSystem::doTruncaValores(1.999, 2), 1.99);
    EXPECT_DOUBLE_EQ(THelperSystem::doTruncaValores(5, 2), 5);
    EXPECT_DOUBLE_EQ(THelperSystem::doTruncaValores(-2.567, 1), -2.5);

    const QStringList tamanhos{"A", "AP", "AM", "AG", "AE", "AB", "AGG"};
    EXPECT_TRUE(THelperSystem::doSubstringExiste(tamanhos, " ap "));
    EXPECT_TRUE(THelperSystem::doSubstringExiste(tamanhos, "a.g.g"));
    EXPECT_FALSE(THelperSystem::doSubstringExiste(tamanhos, "AX"));
    EXPECT_FALSE(THelperSystem::doSubstringExiste({" AP"}, "AP"));

    EXPECT_EQ(THelperSystem::doHexToTColor("b7472a"), 0x2A47B7u);
    EXPECT_EQ(THelperSystem::doHexToTColor("FFFFFF"), 0xFFFFFFu);
    for (const char* bad : {"", "12345", "GG0000", "+1+2+3", "1234567"})
        EXPECT_THROW(THelperSystem::doHexToTColor(bad), Exception) << bad;

    EXPECT_TRUE(THelperSystem::doValueIn(3, {1, 2, 3}));
    EXPECT_FALSE(THelperSystem::doValueIn(4, QList<int>{1, 2, 3}));
    EXPECT_EQ(THelperSystem::doIndexOfStr(QStringList{"01", "02", "02"}, "02"), 1);
    EXPECT_EQ(THelperSystem::doIndexOfStr(QStringList{"01"}, "1"), -1);

    EXPECT_EQ(THelperSystem::doFormataVersao("1.0.3.215"), "1.0.3.21");
    EXPECT_EQ(THelperSystem::doFormataVersao("2.14"), "2.14.0.0");
}

TEST(HelperSystem, CopyObjectCopiesPropertiesButNotTheName) {
    QTimer source, dest;
    source.setObjectName("origem");
    dest.setObjectName("destino");
    source.setInterval(1234);
    source.setSingleShot(true);
    THelperSystem::doCopyObject(&source, &dest);
    EXPECT_EQ(dest.interval(), 1234);
    EXPECT_TRUE(dest.isSingleShot());
    EXPECT_EQ(dest.objectName(), "destino");
    EXPECT_NO_THROW(THelperSystem::doCopyObject(nullptr, &dest));
}

TEST(HelperSystem, ComputerNameFollowsTheSettingElseTheHostName) {
    test::TestHome home;
    const QString host = THelperSystem::doNomeComputador();
    EXPECT_FALSE(host.isEmpty());
    EXPECT_LE(host.size(), 15);
    EXPECT_EQ(host, host.toUpper());
    THelperSystem::GravaString("GERAL", "NOME_COMPUTADOR", "CAIXA01");
    EXPECT_EQ(THelperSystem::doNomeComputador(), "CAIXA01");
}

TEST(HelperSystem, FileInUseIsDetected) {
    test::TestHome home;
    EXPECT_TRUE(THelperSystem::IsFileOpened(home.File("nao_existe.txt")));
    home.Write("livre.txt", "x");
    EXPECT_FALSE(THelperSystem::IsFileOpened(home.File("livre.txt")));
    QFile holder(home.File("livre.txt"));
    ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(holder.handle(), LOCK_EX), 0);
    EXPECT_TRUE(THelperSystem::IsFileOpened(home.File("livre.txt")));
}

TEST(HelperSystem, NetworkProbesAnswerWithoutRaising) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const int open = server.serverPort();
    QTcpServer closedServer;
    ASSERT_TRUE(closedServer.listen(QHostAddress::LocalHost));
    const int closed = closedServer.serverPort();
    closedServer.close();

    EXPECT_TRUE(THelperSystem::doTestarComunicacaoInternet(QStringLiteral("http://127.0.0.1:%1/status").arg(open)));
    EXPECT_TRUE(THelperSystem::doTestarComunicacaoInternet(QStringLiteral("127.0.0.1:%1").arg(open)));
    EXPECT_FALSE(THelperSystem::doTestarComunicacaoInternet(QStringLiteral("http://127.0.0.1:%1/").arg(closed)));
    EXPECT_FALSE(THelperSystem::doTestarComunicacaoInternet(""));
    EXPECT_FALSE(THelperSystem::doTestarComunicacaoInternet("::::"));

    // The internet probe's host may name its port.
    {
        test::TestHome home;
        for (const auto& [valor, esperado] : {std::pair{QStringLiteral("127.0.0.1:%1").arg(open), true},
                                              std::pair{QStringLiteral(" 127.0.0.1:%1 ").arg(open), true},
                                              std::pair{QStringLiteral("127.0.0.1:%1").arg(closed), false},
                                              std::pair{QStringLiteral("[::1]:%1").arg(closed), false},
                                              std::pair{QStringLiteral("::::"), false}}) {
            SCOPED_TRACE(valor.toStdString());
            THelperSystem::GravaString(QStringLiteral("GERAL"), QStringLiteral("HOST_TESTE_INTERNET"), valor);
            EXPECT_EQ(THelperSystem::doTemConexaoInternet(), esperado);
        }
    }

    test::ScriptedResponder responder;
    responder.AllowNotices();
    EXPECT_TRUE(THelperSystem::doPing("127.0.0.1", open));
    EXPECT_TRUE(responder.Modal().isEmpty());
    EXPECT_FALSE(THelperSystem::doPing("127.0.0.1", closed));
    ASSERT_EQ(responder.Modal().size(), 1);
    EXPECT_TRUE(responder.LastText().startsWith(QStringLiteral("Erro: \r\n")));
    EXPECT_GT(responder.LastText().size(), 8);
    EXPECT_FALSE(THelperSystem::doPing("", 0));
}

TEST(HelperSystem, FolderPickerIsTheScreenLayers) {
    EXPECT_EQ(THelperSystem::doSelecionaDiretorio(), "");
    QString caption;
    THelperSystem::SetSeletorDiretorio([&](const QString& c) {
        caption = c;
        return QStringLiteral("/tmp/xml");
    });
    EXPECT_EQ(THelperSystem::doSelecionaDiretorio(), "/tmp/xml");
    EXPECT_EQ(caption, QStringLiteral("Selecione o diretório onde serão gravados os XMLs:"));
    THelperSystem::SetSeletorDiretorio(nullptr);
}
