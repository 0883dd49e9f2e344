#include "core/Dialog.Sistema.h"
#include "core/Helper.Log.h"
#include "core/Helper.System.h"
#include "core/uCifraSegredos.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "core/uSqlTrace.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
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
    EXPECT_TRUE(ini.contains(QStringLiteral("TOKEN=ZC2:")));
    EXPECT_EQ(TSegredos::Le("IFOOD", "TOKEN"), "eyJhbGciOi.token-de-acesso");

    TSegredos::Grava("IFOOD", "TOKEN", "");
    EXPECT_EQ(TSegredos::Le("IFOOD", "TOKEN"), "");
    EXPECT_EQ(TSegredos::Le("IFOOD", "NAO_EXISTE"), "");
}

TEST_F(SegredosTest, OlderValuesAreReadAndStoredEncipheredTheNewWay) {
    // "tumbleak" in the additive cipher of earlier versions under the built-in key, written by
    // an independent implementation of that format.
    const QString antigo = QStringLiteral("A72D9B3E954AFF2ED5");
    struct Case {
        const char* chave;
        QString armazenado;
        TSegredos::TLegado legado;
        QString valor;
    } cases[] = {
        {"TOKEN", "token-em-claro-123", TSegredos::TLegado::Claro, "token-em-claro-123"},
        {"CLIENT_SECRET", antigo, TSegredos::TLegado::Cifrado, "tumbleak"},
        {"PASSWORD_RESTAURANTE", QStringLiteral("ZC1:") + antigo, TSegredos::TLegado::Claro, "tumbleak"},
        // Typed in clear where the cipher was expected: still the value.
        {"CLIENT_ID", "digitado-em-claro", TSegredos::TLegado::Cifrado, "digitado-em-claro"},
    };
    for (const Case& c : cases) {
        TConfigIni::GravaString("WABIZ", c.chave, c.armazenado);
        EXPECT_EQ(TSegredos::Le("WABIZ", c.chave, c.legado), c.valor) << c.chave;
        const QString agora = TConfigIni::LeString("WABIZ", c.chave, "");
        EXPECT_TRUE(agora.startsWith(QLatin1String("ZC2:"))) << c.chave << " " << agora.toStdString();
        EXPECT_FALSE(configIni(home).contains(c.valor)) << c.chave;
        EXPECT_EQ(TSegredos::Le("WABIZ", c.chave, c.legado), c.valor) << c.chave;
        EXPECT_EQ(TConfigIni::LeString("WABIZ", c.chave, ""), agora) << "read again, left as it is";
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

// The company's certificate password is read by every station from the shared row: it is kept
// under the database's key, which two stations with keys of their own both reach; older forms
// are read and moved under it by the first station that connects.
TEST_F(SegredosTest, TheCompanysPasswordIsKeptUnderTheDatabasesKeyEveryStationReads) {
    ZUNFO_REQUIRE_DB();
    QSqlDatabase db = test::TestDatabase::Connection();
    TCifraSegredos::Esquece();
    test::TestDatabase::Truncate({"chave_segredos"});
    QString guardada;
    {
        test::TestHome estacaoA;
        guardada = TSegredos::CifraEmpresa(QStringLiteral("senha do pfx"), db);
    }
    EXPECT_TRUE(guardada.startsWith(QLatin1String("ZB1:"))) << guardada.toStdString();
    EXPECT_FALSE(guardada.contains(QLatin1String("senha do pfx")));
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT count(*) FROM chave_segredos").toInt(), 1);
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT length(chave) FROM chave_segredos").toInt(), 32);
    {
        test::TestHome estacaoB;  // another station: another key of its own, the same database
        TCifraSegredos::Esquece();
        EXPECT_EQ(TSegredos::DecifraEmpresa(guardada, db), QStringLiteral("senha do pfx"));
        EXPECT_TRUE(THelperSystem::doCrypt("D", THelperSystem::doCrypt("C", "x")) == "x");
    }
    // Another database's key does not open it.
    const QByteArray outra(32, 'k');
    EXPECT_FALSE(TCifraSegredos::DecifraComChave(outra, TCifraSegredos::MarcadorBanco, guardada).has_value());

    // Older forms in the company rows: the station's old cipher (ZC1), plain; an empty one is left.
    test::TestDatabase::Exec("DELETE FROM empresas WHERE emp_001 IN (901, 902, 903)");
    test::TestDatabase::Exec("INSERT INTO empresas (emp_001, emp_002, senha_certificado) VALUES "
                             "(901, 'A', 'ZC1:A72D9B3E954AFF2ED5'), (902, 'B', 'senha-plana'), (903, 'C', '')");
    EXPECT_EQ(TSegredos::DecifraEmpresa(QStringLiteral("ZC1:A72D9B3E954AFF2ED5"), db), QStringLiteral("tumbleak"));
    EXPECT_EQ(TSegredos::DecifraEmpresa(QStringLiteral("senha-plana"), db), QStringLiteral("senha-plana"));
    EXPECT_GE(TSegredos::AtualizaSenhasCertificado(db), 2);
    const struct {
        int empresa;
        const char* senha;
    } esperadas[] = {{901, "tumbleak"}, {902, "senha-plana"}};
    for (const auto& e : esperadas) {
        const QString agora =
            test::TestDatabase::Scalar(QStringLiteral("SELECT senha_certificado FROM empresas WHERE emp_001 = %1").arg(e.empresa))
                .toString();
        EXPECT_TRUE(agora.startsWith(QLatin1String("ZB1:"))) << e.empresa;
        EXPECT_EQ(TSegredos::DecifraEmpresa(agora, db), QString::fromUtf8(e.senha)) << e.empresa;
    }
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT senha_certificado FROM empresas WHERE emp_001 = 903").toString(), "");
    EXPECT_EQ(TSegredos::AtualizaSenhasCertificado(db), 0) << "nothing left in an older form";
    test::TestDatabase::Exec("DELETE FROM empresas WHERE emp_001 IN (901, 902, 903)");
}
