// The card-payment provider's token and device routines against a loopback HTTPS server that
// answers as the provider documents, with the test PKI and a fake clock.
#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "sales/uMercadoPago.h"
#include "support/FakeClock.h"
#include "support/SimuladorMercadoPago.h"
#include "support/TestHome.h"
#include "support/TestPKI.h"

#include <QDir>
#include <QFile>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Gives a test a private home folder, a clock that moves only when told to, and a provider
// simulator already set up with matching credentials. Tests then change one thing, such as a blank
// key, a forced answer or the time, and look at the error, the ini, the requests received and the
// log.
class MercadoPago : public ::testing::Test {
protected:
    void SetUp() override {
        // TSegredos is reached through static calls, not through a member of this fixture. Esquece
        // at both ends keeps one test's secrets from the next.
        TSegredos::Esquece();
        sim.Configura();
        credenciais();
    }
    void TearDown() override { TSegredos::Esquece(); }
    // Writes to the ini as plain text, bypassing TSegredos. Tests use it both for ordinary
    // settings and to blank or overwrite a secret's key.
    static void grava(const char* chave, const QString& valor) {
        TConfigIni::GravaString(QStringLiteral("TEF"), QString::fromLatin1(chave), valor);
    }
    // Puts back the full set for a code exchange. It writes no token and no refresh token, so a
    // renewal fails until an exchange has succeeded.
    static void credenciais() {
        TSegredos::Grava(QStringLiteral("TEF"), QStringLiteral("CLIENT_SECRET"), QString::fromLatin1(SimuladorMercadoPago::ClientSecret));
        TSegredos::Grava(QStringLiteral("TEF"), QStringLiteral("CODE"), QString::fromLatin1(SimuladorMercadoPago::Code));
        grava("CLIENT_ID", QString::fromLatin1(SimuladorMercadoPago::ClientId));
        grava("URL_REDIRECT", QString::fromLatin1(SimuladorMercadoPago::Redirect));
    }
    // Turns a failure into text that can be compared. Only the program's Exception is caught, so
    // another type would escape and fail the test. "(sem erro)" stands for a call that went
    // through.
    static QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const Exception& e) {
            return e.message();
        }
        return QStringLiteral("(sem erro)");
    }
    // The log file is named by the hour of the fake clock: at 09:30 the token log is
    // log_TEF_MERCADOPAGO_TOKEN_0405202609.txt. A test that crossed the hour would read a
    // different file. The bytes are read as Latin-1, which matters for the accented messages, and
    // a missing file gives an empty string.
    QString log(const char* prefixo) const {
        QFile f(Helper::Log::THelperLog::PastaLog(QStringLiteral("tef")) + QLatin1Char('/') + QString::fromLatin1(prefixo) +
                relogio.Now().toString(QStringLiteral("ddMMyyyyhh")) + QStringLiteral(".txt"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll());
    }
    QByteArray configIni() const { return home.Read(QStringLiteral("Config.ini")); }

    // Declared first, so the folder holding the ini is there before the clock and simulator are
    // built and goes after them.
    TestHome home;
    FakeClock relogio{QDateTime(QDate(2026, 5, 4), QTime(9, 30))};
    SimuladorMercadoPago sim;
};

TEST_F(MercadoPago, TheCodeExchangeStoresTheTokenEncipheredAndLogsWithoutIt) {
    EXPECT_EQ(GeraTokenMercadoPago(false), 200);
    EXPECT_EQ(TSegredos::Le(QStringLiteral("TEF"), QStringLiteral("TOKEN")), sim.UltimoAccess());
    EXPECT_EQ(TSegredos::Le(QStringLiteral("TEF"), QStringLiteral("REFRESH_TOKEN")), sim.UltimoRefresh());
    // The lifetime and the moment of issue are stored separately; expiry is worked out from the
    // two.
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("TEF"), QStringLiteral("EXPIRE_TOKEN"), 0), 600);
    EXPECT_EQ(TConfigIni::LeString(QStringLiteral("TEF"), QStringLiteral("LAST_TOKEN"), QString()), "04/05/2026 09:30:00");
    const QByteArray ini = configIni();
    // Neither the new tokens nor the two credentials may appear in the ini as readable text.
    for (const QString& s : {sim.UltimoAccess(), sim.UltimoRefresh(), QString::fromLatin1(SimuladorMercadoPago::ClientSecret),
                             QString::fromLatin1(SimuladorMercadoPago::Code)})
        EXPECT_FALSE(ini.contains(s.toUtf8())) << s.toStdString();

    const auto r = sim.Servidor().Requests();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_THAT(r[0].body.toStdString(), ::testing::HasSubstr("grant_type=authorization_code"));
    EXPECT_THAT(r[0].body.toStdString(), ::testing::HasSubstr("redirect_uri="));

    const QString bloco = log("log_TEF_MERCADOPAGO_TOKEN_");
    const QStringList linhas = bloco.split(QStringLiteral("\r\n"));
    // Splitting on CR LF leaves an empty seventh piece after the last line end.
    ASSERT_EQ(linhas.size(), 7) << bloco.toStdString();  // six lines, each ending in CR LF
    EXPECT_EQ(linhas[0], "Data/Hora:  04/05/2026 09:30");
    EXPECT_EQ(linhas[1], "URL:        " + sim.Base() + "/oauth/token");
    EXPECT_EQ(linhas[2], "StatusCode: 200");
    // The sent line is left empty although a body went out, because that body carries the client
    // secret and the code.
    EXPECT_EQ(linhas[3], "Enviado:    ");
    EXPECT_TRUE(linhas[4].startsWith(QStringLiteral("Recebido:   {")));
    // The answer is logged with the key kept and its value blanked, so its shape can still be
    // seen.
    EXPECT_THAT(linhas[4].toStdString(), ::testing::HasSubstr("\"access_token\":\"\""));
    EXPECT_EQ(linhas[5], "Exception:  ");
    EXPECT_EQ(linhas[6], "");
    EXPECT_FALSE(bloco.contains(sim.UltimoAccess()));
    EXPECT_FALSE(bloco.contains(sim.UltimoRefresh()));
    EXPECT_FALSE(bloco.contains(QString::fromLatin1(SimuladorMercadoPago::ClientSecret)));
}

TEST_F(MercadoPago, TheTokenAnswersAndTheirTexts) {
    struct Caso {
        int status;
        const char* corpo;
        const char* texto;
        const char* logado = nullptr;  // the body as the log keeps it, when not as received
    };
    // The first two cases share status 400 and the error invalid_grant, so the text has to be
    // chosen from the message. The last two have status 200 and still fail: one body is empty, the
    // other has no refresh token.
    const Caso casos[] = {
        {400, R"({"message":"Invalid 'code' param: it has EXPIRED or it was already used","error":"invalid_grant"})",
         "Houve um erro, possíveis motivos:\r\n- App ainda não tem permissão\r\n- Authorization Code expirado\r\n"
         "- Authorization Code já está em uso"},
        {400, R"({"message":"redirect_uri does not match","error":"invalid_grant"})",
         "Redirect URI não corresponde ao original !"},
        {401, R"({"message":"invalid client_id or client_secret","error":"invalid_client"})",
         "Credenciais inválidas \"client_id\" ou \"client_secret\" !"},
        {500, R"({"message":"internal"})", "Erro Desconhecido: \r\n{\"message\":\"internal\"}"},
        {200, "", "Erro Desconhecido: \r\n"},
        {200, R"({"access_token":"x"})", "[PARSE JSON TOKEN] \r\nValor 'refresh_token' não encontrado na resposta",
         R"({"access_token":""})"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.corpo);
        // Replaces the simulator's answer for this case only; the next round sets its own.
        sim.ForcaRespostaToken(c.status, QString::fromUtf8(c.corpo));
        EXPECT_EQ(erroDe([] { GeraTokenMercadoPago(false); }), QString::fromUtf8(c.texto));
        const QString bloco = log("log_TEF_MERCADOPAGO_TOKEN_");
        // The clock stands still, so the cases append to one file and the newest block is at its
        // end. A body containing a token is compared in its blanked form from logado.
        EXPECT_TRUE(bloco.endsWith(QStringLiteral("StatusCode: %1\r\nEnviado:    \r\nRecebido:   %2\r\nException:  %3\r\n")
                                       .arg(c.status)
                                       .arg(QString::fromUtf8(c.logado ? c.logado : c.corpo), QString::fromUtf8(c.texto))))
            << bloco.toStdString();
    }
    // The last case did receive an access token. It must not be stored when the refresh token is
    // missing from the same answer.
    EXPECT_TRUE(TSegredos::Le(QStringLiteral("TEF"), QStringLiteral("TOKEN")).isEmpty());
}

TEST_F(MercadoPago, TheCredentialChecksInTheirOrder) {
    struct Caso {
        const char* vazio;
        bool renovar;
        const char* texto;
    };
    // REFRESH_TOKEN is the one case that asks for a renewal. It remains blank in the two cases
    // after it, which still report their own field because a code exchange does not need it.
    const Caso casos[] = {
        {"CLIENT_SECRET", false, "Informe o Client Secret !"},
        {"CLIENT_ID", false, "Informe o Client Id !"},
        {"REFRESH_TOKEN", true, "Informe o Refresh Token !"},
        {"CODE", false, "Informe o Code !"},
        {"URL_REDIRECT", false, "Informe a URL de Redirecionamento !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vazio);
        // Restores the full set first, so that the one key blanked next is the cause of the error.
        credenciais();
        grava(c.vazio, QString());
        EXPECT_EQ(erroDe([&] { GeraTokenMercadoPago(c.renovar); }), QString::fromUtf8(c.texto));
        // Status 0 means no answer was received. The failed check is logged even though no request
        // left the program.
        EXPECT_THAT(log("log_TEF_MERCADOPAGO_TOKEN_").toStdString(),
                    ::testing::EndsWith(("StatusCode: 0\r\nEnviado:    \r\nRecebido:   \r\nException:  " +
                                         QString::fromUtf8(c.texto) + "\r\n").toStdString()));
    }
    EXPECT_TRUE(sim.Servidor().Requests().isEmpty());
    // A secret stored in the clear by an older version is still read.
    credenciais();
    // Overwrites the enciphered value with plain text, and the exchange must still succeed with
    // it.
    grava("CLIENT_SECRET", QString::fromLatin1(SimuladorMercadoPago::ClientSecret));
    EXPECT_EQ(GeraTokenMercadoPago(false), 200);
}

TEST_F(MercadoPago, ATokenOf600SecondsIsRenewedAt540AndNotBefore) {
    // A simulated device is written as its id and its mode, separated by a bar.
    sim.Dispositivos = {QStringLiteral("PAX_A910__SMARTPOS1|PDV")};
    ASSERT_EQ(GeraTokenMercadoPago(false), 200);
    QString resposta;
    // 539 seconds after issue the token is still used, and the next second makes it 540, when it
    // counts as expired 60 seconds ahead of its real end. Both moments fall within the same clock
    // hour, so the log stays one file.
    relogio.Advance(539 * 1000);
    EXPECT_FALSE(IsTokenMercadoPagoExpirado());
    EXPECT_EQ(ConsultaDispositivosMercadoPago(resposta), 200);
    EXPECT_EQ(sim.TokensEmitidos(), 1);
    relogio.Advance(1000);
    EXPECT_TRUE(IsTokenMercadoPagoExpirado());
    // The device query renews the token by itself before asking; the caller does nothing extra.
    EXPECT_EQ(ConsultaDispositivosMercadoPago(resposta), 200);
    EXPECT_EQ(sim.TokensEmitidos(), 2);
    const auto r = sim.Servidor().Requests();
    // The requests run: code exchange, device query, renewal, device query. Index 2 is therefore
    // the renewal, and the last one must carry the new token.
    EXPECT_THAT(r[2].body.toStdString(), ::testing::HasSubstr("grant_type=refresh_token"));
    EXPECT_EQ(r.last().Header("Authorization"), "Bearer " + sim.UltimoAccess().toUtf8());
    EXPECT_EQ(r.last().Header("Accept"), "application/json");
    // The request log has the device answer and never the token.
    const QString bloco = log("log_TEF_MERCADOPAGO_");
    EXPECT_THAT(bloco.toStdString(), ::testing::HasSubstr("StatusCode: 200\r\nEnviado:    \r\nRecebido:   {\"devices\""));
    EXPECT_FALSE(bloco.contains(sim.UltimoAccess()));
}

TEST_F(MercadoPago, WithoutALastTokenTheFirstRequestRenewsOrFailsWithoutRefreshToken) {
    QString resposta;
    // With no time of issue the token counts as expired, so a renewal is tried and stops at the
    // missing refresh token. The caller sees the message with a prefix, while the log has it
    // without one.
    EXPECT_EQ(erroDe([&] { ConsultaDispositivosMercadoPago(resposta); }),
              "[ERRO AO LER DEVICES] \r\nInforme o Refresh Token !");
    EXPECT_TRUE(sim.Servidor().Requests().isEmpty());
    EXPECT_THAT(log("log_TEF_MERCADOPAGO_").toStdString(), ::testing::EndsWith("Exception:  Informe o Refresh Token !\r\n"));
    // With one (a token stored without its time): renewed first.
    ASSERT_EQ(GeraTokenMercadoPago(false), 200);
    // The token was issued a moment ago, but without its time it cannot be dated, so it is
    // renewed: the second one issued.
    grava("LAST_TOKEN", QString());
    EXPECT_EQ(ConsultaDispositivosMercadoPago(resposta), 200);
    EXPECT_EQ(sim.TokensEmitidos(), 2);
}

TEST_F(MercadoPago, TheDeviceListAsText) {
    ASSERT_EQ(GeraTokenMercadoPago(false), 200);
    QString resposta;
    ASSERT_EQ(ConsultaDispositivosMercadoPago(resposta), 200);
    // An answer with no devices gives a sentence, whereas an empty answer further down gives empty
    // text.
    EXPECT_EQ(FormataDispositivosMercadoPago(resposta), "Não existem dispositivos !");
    sim.Dispositivos = {QStringLiteral("PAX_A910__SMARTPOS1|PDV"), QStringLiteral("GERTEC_MP35P__8701|STANDALONE")};
    ASSERT_EQ(ConsultaDispositivosMercadoPago(resposta), 200);
    // Each device starts with a line break, so the text opens with one.
    EXPECT_EQ(FormataDispositivosMercadoPago(resposta),
              "\r\n- PAX_A910__SMARTPOS1 [ PDV ]\r\n- GERTEC_MP35P__8701 [ STANDALONE ]");
    EXPECT_EQ(FormataDispositivosMercadoPago(QString()), QString());
    // A device lacking its mode fails the whole list instead of being shown in part.
    EXPECT_THAT(erroDe([] { FormataDispositivosMercadoPago(QStringLiteral("{\"devices\":[{\"id\":\"X\"}]}")); }).toStdString(),
                ::testing::StartsWith("[PARSE JSON DEVICES] \r\nValor 'operating_mode' não encontrado na resposta"));
    // Only the prefix is compared, since what follows a body that is not JSON is left open here.
    EXPECT_THAT(erroDe([] { FormataDispositivosMercadoPago(QStringLiteral("<html>")); }).toStdString(),
                ::testing::StartsWith("[PARSE JSON DEVICES] \r\n"));
    // An invalid token is an answer (its status), not a failure.
    TSegredos::Grava(QStringLiteral("TEF"), QStringLiteral("TOKEN"), QStringLiteral("outro-token-qualquer"));
    EXPECT_EQ(ConsultaDispositivosMercadoPago(resposta), 401);
}

TEST_F(MercadoPago, AServerCertificateOfAnUnknownAuthorityIsRefused) {
    TestPKI& pki = TestPKI::Instance();
    pki.SelfSigned(QStringLiteral("estranho"), QStringLiteral("/CN=127.0.0.1"));
    ServerOptions o = ServerOptions::Https();
    o.certPem = pki.Read(QStringLiteral("estranho.crt"));
    o.keyPem = pki.Read(QStringLiteral("estranho.key"));
    SimuladorMercadoPago falso(o);
    // Points the program at this second server after SetUp had configured the first one.
    TConfigIni::GravaString(QStringLiteral("TEF"), QStringLiteral("URL_API_MERCADOPAGO"), falso.Base());
    const QString texto = erroDe([] { GeraTokenMercadoPago(false); });
    // Checks only that the call failed, without fixing the wording of the TLS error.
    EXPECT_NE(texto, "(sem erro)");
    // The exchange stopped before the server issued anything, and the log's status of 0 agrees.
    EXPECT_EQ(falso.TokensEmitidos(), 0);
    EXPECT_THAT(log("log_TEF_MERCADOPAGO_TOKEN_").toStdString(), ::testing::HasSubstr("StatusCode: 0\r\n"));
}

// Strings come back without quotes, and numbers and booleans as their JSON text.
TEST(LerValorJSON, TextsOfMembers) {
    const auto j = nlohmann::ordered_json::parse(R"({"a":"texto","n":600,"b":true,"o":{"x":1},"z":null})");
    EXPECT_EQ(LerValorJSON(j, QStringLiteral("a")), "texto");
    EXPECT_EQ(LerValorJSON(j, QStringLiteral("n")), "600");
    EXPECT_EQ(LerValorJSON(j, QStringLiteral("b")), "true");
    // A missing member, an object and a null must each throw; ADD_FAILURE catches the one that
    // does not. Only the missing member's message is compared.
    for (const char* p : {"ausente", "o", "z"}) {
        try {
            LerValorJSON(j, QString::fromLatin1(p));
            ADD_FAILURE() << p;
        } catch (const Exception& e) {
            if (std::string(p) == "ausente") EXPECT_EQ(e.message(), "Valor 'ausente' não encontrado na resposta");
        }
    }
}

}  // namespace
