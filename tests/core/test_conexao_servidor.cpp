// What the server dialog reads and writes in Config.ini.
#include "core/Dialog.Sistema.h"
#include "core/uConfigIni.h"
#include "core/uDmConexao.h"
#include "core/uServidorDados.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace zunfo;

namespace {
// The odd default tells a key that is absent from one stored empty.
QString le(const char* chave) { return TConfigIni::LeString(QStringLiteral("CONEXAO"), QString::fromLatin1(chave), QStringLiteral("<nada>")); }
}  // namespace

TEST(ServidorDados, LoadsTheStoredValuesOverTheInitialTextsButNeverADefaultPassword) {
    test::TestHome home;
    // No Config.ini has been written in this home yet, so these are the initial texts.
    TDadosServidor d = TServidorDados::Carrega();
    EXPECT_EQ(d.Servidor, QStringLiteral("localhost"));
    EXPECT_EQ(d.Banco, QStringLiteral("ZUNFO"));
    EXPECT_EQ(d.Senha, QString());
    EXPECT_EQ(d.Porta, QStringLiteral("5432"));

    home.Write(QStringLiteral("Config.ini"), "[CONEXAO]\r\nSERVIDOR=caixa01\r\nBANCO=LOJA\r\nSENHA=tumbleak\r\nPORTA=6543\r\n");
    // Carrega is called again after each change, so the new values must come from the file and not
    // from the first load.
    d = TServidorDados::Carrega();
    EXPECT_EQ(d.Servidor, QStringLiteral("caixa01"));
    EXPECT_EQ(d.Banco, QStringLiteral("LOJA"));
    EXPECT_EQ(d.Senha, QString()) << "an installation default is not shown";
    EXPECT_EQ(d.Porta, QStringLiteral("6543"));

    // Mode C enciphers and mode D deciphers. Carrega has to undo the cipher itself, since the
    // dialog data holds the plain password.
    TConfigIni::GravaString(QStringLiteral("CONEXAO"), QStringLiteral("SENHA"), TdmConexao::Crypt(QStringLiteral("C"), QStringLiteral("minha senha")));
    EXPECT_EQ(TServidorDados::Carrega().Senha, QStringLiteral("minha senha"));
}

TEST(ServidorDados, SavesOnlyCompleteDataWithThePasswordEnciphered) {
    // A null aviso marks a case that must be saved without any dialog; the others expect that text
    // and an untouched file.
    const struct {
        const char* nome;
        TDadosServidor dados;
        TServidorDados::TResultado resultado;
        const char* aviso;
    } casos[] = {
        {"blank server", {QStringLiteral("  "), QStringLiteral("ZUNFO"), QStringLiteral("x"), QStringLiteral("5432")},
         TServidorDados::TResultado::CamposVazios, "É necessário preencher todos os campos !"},
        {"blank database", {QStringLiteral("srv"), QString(), QStringLiteral("x"), QStringLiteral("5432")},
         TServidorDados::TResultado::CamposVazios, "É necessário preencher todos os campos !"},
        {"blank password", {QStringLiteral("srv"), QStringLiteral("ZUNFO"), QStringLiteral(" "), QStringLiteral("5432")},
         TServidorDados::TResultado::CamposVazios, "É necessário preencher todos os campos !"},
        // the authenticated cipher keeps any text the older one refused
        {"password with a character the older cipher could not keep",
         {QStringLiteral("srv"), QStringLiteral("ZUNFO"), QStringLiteral("senha€"), QStringLiteral(" 54x ")},
         TServidorDados::TResultado::Gravado, nullptr},
        {"complete, port as typed", {QStringLiteral("srv"), QStringLiteral("ZUNFO"), QStringLiteral("s3nha"), QStringLiteral(" 54x ")},
         TServidorDados::TResultado::Gravado, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own home, so keys saved by one case cannot satisfy or break the
        // checks of another.
        test::TestHome home;
        test::ScriptedResponder dialogos;
        dialogos.AllowNotices();
        EXPECT_EQ(TServidorDados::Grava(c.dados), c.resultado);
        if (c.aviso) {
            // ASSERT rather than EXPECT: the title and text checks below mean nothing without
            // exactly one dialog. A failure here ends the whole test, not just this case.
            ASSERT_EQ(dialogos.Modal().size(), 1);
            EXPECT_EQ(dialogos.LastTitle(), QStringLiteral("AVISO"));
            // Only the beginning of the notice is fixed; more text may follow it.
            EXPECT_TRUE(dialogos.LastText().startsWith(QString::fromUtf8(c.aviso))) << dialogos.LastText().toStdString();
            // In the blank database and blank password cases the server itself is valid, so its
            // absence shows that all fields are checked before the first write.
            EXPECT_EQ(le("SERVIDOR"), QStringLiteral("<nada>")) << "nothing is written";
            continue;
        }
        EXPECT_TRUE(dialogos.Modal().isEmpty());
        EXPECT_EQ(le("SERVIDOR"), c.dados.Servidor);
        EXPECT_EQ(le("BANCO"), c.dados.Banco);
        // The port is not checked as a number: 54x is accepted and stored.
        EXPECT_EQ(le("PORTA"), QStringLiteral("54x"));  // the settings file trims values
        EXPECT_NE(le("SENHA"), c.dados.Senha);
        // Being different from the password is not enough, as a damaged value would be too.
        // Deciphering must give back the exact text, including the euro sign of one case.
        EXPECT_EQ(TdmConexao::Crypt(QStringLiteral("D"), le("SENHA")), c.dados.Senha);
    }
}
