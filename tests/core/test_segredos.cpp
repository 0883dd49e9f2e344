#include "core/Dialog.Sistema.h"
#include "core/Helper.Log.h"
#include "core/Helper.System.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "core/uSqlTrace.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zunfo;
using zunfo::Helper::System::THelperSystem;

namespace {

QString configIni(const test::TestHome& home) { return QString::fromLatin1(home.Read("Config.ini")); }

struct SegredosTest : ::testing::Test {
    test::TestHome home;
    void TearDown() override { TSegredos::Esquece(); }
};

}  // namespace

TEST_F(SegredosTest, AWrittenValueIsEncipheredBehindTheMarkerAndReadsBack) {
    TSegredos::Grava("IFOOD", "TOKEN", "eyJhbGciOi.token-de-acesso");
    const QString ini = configIni(home);
    EXPECT_FALSE(ini.contains("token-de-acesso"));
    EXPECT_TRUE(ini.contains(QStringLiteral("TOKEN=") + TSegredos::Marcador));
    EXPECT_EQ(TSegredos::Le("IFOOD", "TOKEN"), "eyJhbGciOi.token-de-acesso");

    TSegredos::Grava("IFOOD", "TOKEN", "");
    EXPECT_EQ(TSegredos::Le("IFOOD", "TOKEN"), "");
    EXPECT_EQ(TSegredos::Le("IFOOD", "NAO_EXISTE"), "");
}

TEST_F(SegredosTest, OlderValuesAreReadAndStoredEnciphered) {
    const QString antigoCifrado = THelperSystem::doCrypt("C", "client-secret-antigo");
    struct Case {
        const char* chave;
        QString armazenado;
        TSegredos::TLegado legado;
        QString valor;
    } cases[] = {
        {"TOKEN", "token-em-claro-123", TSegredos::TLegado::Claro, "token-em-claro-123"},
        {"CLIENT_SECRET", antigoCifrado, TSegredos::TLegado::Cifrado, "client-secret-antigo"},
        // Typed in clear where the cipher was expected: still the value.
        {"CLIENT_ID", "digitado-em-claro", TSegredos::TLegado::Cifrado, "digitado-em-claro"},
    };
    for (const Case& c : cases) {
        TConfigIni::GravaString("WABIZ", c.chave, c.armazenado);
        EXPECT_EQ(TSegredos::Le("WABIZ", c.chave, c.legado), c.valor) << c.chave;
        const QString agora = TConfigIni::LeString("WABIZ", c.chave, "");
        EXPECT_TRUE(TSegredos::IsCifrado(agora)) << c.chave;
        EXPECT_FALSE(configIni(home).contains(c.valor)) << c.chave;
        EXPECT_EQ(TSegredos::Le("WABIZ", c.chave, c.legado), c.valor) << c.chave;
    }
}

TEST_F(SegredosTest, ATokenLongerThanAnIniValueSurvivesTheCipher) {
    const QString token = QString(1500, QLatin1Char('a')) + QStringLiteral(".fim");
    TSegredos::Grava("IFOOD", "REFRESH_TOKEN", token);
    EXPECT_GT(TConfigIni::LeString("IFOOD", "REFRESH_TOKEN", "").size(), 2000);
    EXPECT_EQ(TSegredos::Le("IFOOD", "REFRESH_TOKEN"), token);
}

TEST_F(SegredosTest, KnownValuesAreHiddenInEveryFormATextCanCarry) {
    TSegredos::Registra("h4sh_&#/\"x");
    TSegredos::Registra("abc");  // too short to track: it would hide ordinary words
    const std::pair<QString, QString> cases[] = {
        {"URL: /buscas?codigo=h4sh_%26%23%2F%22x", "URL: /buscas?codigo=*****"},
        {R"({"hash_restaurante":"h4sh_&#\/\"x"})", R"({"hash_restaurante":"*****"})"},
        {R"({"hash_restaurante":"h4sh_&#/\"x"})", R"({"hash_restaurante":"*****"})"},
        {"valor h4sh_&#/\"x puro", "valor ***** puro"},
        {"abc continua", "abc continua"},
    };
    for (const auto& [texto, esperado] : cases) EXPECT_EQ(TSegredos::Oculta(texto), esperado) << texto.toStdString();
}

TEST_F(SegredosTest, NeitherTheFileLogNorADialogShowsAKnownValue) {
    TSegredos::Grava("ANOTAAI", "TOKEN", "anota-token-secreto");
    Helper::Log::THelperLog::doGravaLog("x.txt", "integracao", "falha com anota-token-secreto no texto", false);
    EXPECT_FALSE(home.Read("Log/integracao/x.txt").contains("anota-token-secreto"));
    EXPECT_TRUE(home.Read("Log/integracao/x.txt").contains("falha com *****"));

    test::ScriptedResponder dialogs;
    dialogs.AllowNotices();
    Dialog::Sistema::TDialog::Danger("ERRO anota-token-secreto", "Token anota-token-secreto recusado");
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.LastTitle(), "ERRO *****");
    EXPECT_EQ(dialogs.LastText(), "Token ***** recusado");
}

TEST_F(SegredosTest, TheSqlTraceNeverWritesAKnownValue) {
    TSegredos::Grava("DELIVERYMUCH", "SENHA", "senha-do-delivery-much");
    TSqlTrace trace;
    trace.Configura(1, 120, 500, 0);
    trace.Ativa();
    trace.Registra("UPDATE x SET obs = 'senha-do-delivery-much' WHERE id = 1", TTraceFlag::tfQExecute);
    trace.Descarrega();
    const QDir pasta(home.File("Log/SQL"));
    const QStringList arquivos = pasta.entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    const QByteArray texto = home.Read("Log/SQL/" + arquivos.first());
    EXPECT_TRUE(texto.contains("obs = '*****'")) << texto.constData();
    EXPECT_FALSE(texto.contains("senha-do-delivery-much"));
}
