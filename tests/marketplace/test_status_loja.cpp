// The store questions and changes of the main window and the settings screen, through the
// connector contract with recording stand-ins in the registry: what each asks of the
// connector, what it records as "STATUS_LOJA", how a platform failure reads.
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "marketplace/uIntegracaoBase.h"
#include "marketplace/uIntegracaoMenu.h"
#include "marketplace/uIntegracaoRegistro.h"
#include "support/MensagemErro.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zunfo;
using Integracao::Interfaces::iIntegracao;
using Integracao::Interfaces::TStatusLoja;

namespace {

// Answers from its fields and records each call.
struct TRoteiro {
    bool aberta = true;
    bool aceita = true;
    // What the polling call returns; it lets a refusal arrive as a plain status, without any
    // exception.
    int statusPolling = 200;
    QString falha;  // raised by every call that reaches the platform
    // The calls in the order they came, arguments included, so a test can check the sequence as
    // well as the set.
    QStringList chamadas;
};

// Stands in for a real connector. Each method notes its call before it may raise, so a failed
// attempt is still found in the script.
class TConectorGravador : public TIntegracaoBase {
public:
    // The script is shared, not owned: the registry may build a new connector for each question,
    // and the test must still see all calls in one place and be able to change the answers between
    // them.
    TConectorGravador(TPlataformaIntegracao p, std::shared_ptr<TRoteiro> r) : TIntegracaoBase(p), m_r(std::move(r)) {}
    iIntegracao& doSetEmpresa(int aEmpresa) override {
        m_r->chamadas << QStringLiteral("doSetEmpresa %1").arg(aEmpresa);
        return *this;
    }
    iIntegracao& doLeCredenciaisAcesso() override {
        m_r->chamadas << QStringLiteral("doLeCredenciaisAcesso");
        return *this;
    }
    bool doLojaOnlinePlataforma(const QString& aHash) override {
        m_r->chamadas << QStringLiteral("doLojaOnlinePlataforma '%1'").arg(aHash);
        falha();
        return m_r->aberta;
    }
    bool doAlteraStatusLoja(TStatusLoja s) override {
        m_r->chamadas << (s == TStatusLoja::stAberto ? QStringLiteral("doAlteraStatusLoja stAberto")
                                                      : QStringLiteral("doAlteraStatusLoja stFechado"));
        falha();
        return m_r->aceita;
    }
    iIntegracao& doGeraToken() override {
        m_r->chamadas << QStringLiteral("doGeraToken");
        falha();
        return *this;
    }
    int doCapturaPollingPedidosR4D(QString& aResposta) override {
        m_r->chamadas << QStringLiteral("doCapturaPollingPedidosR4D");
        falha();
        // An empty list is a valid body, so the credential check is left to judge by the status
        // alone.
        aResposta = QStringLiteral("[]");
        return m_r->statusPolling;
    }

private:
    // Raises the scripted text when there is one. The methods that only prepare the connector
    // don't call it, so a failure starts at the first step that reaches the platform.
    void falha() {
        if (!m_r->falha.isEmpty()) throw EIntegracao(m_r->falha);
    }
    std::shared_ptr<TRoteiro> m_r;
};

class StatusLoja : public ::testing::Test {
protected:
    // Every platform's connector is a stand-in sharing the script.
    std::unique_ptr<TRegistroIntegracoes::TSubstituicao> registra(TPlataformaIntegracao p) {
        return std::make_unique<TRegistroIntegracoes::TSubstituicao>(
            p, [p, r = roteiro] { return std::make_shared<TConectorGravador>(p, r); });
    }
    void SetUp() override {
        for (TPlataformaIntegracao p : {TPlataformaIntegracao::piIfood, TPlataformaIntegracao::piDeliveryMuch,
                                        TPlataformaIntegracao::piTavlio, TPlataformaIntegracao::piAnotaAi,
                                        TPlataformaIntegracao::piWabiz})
            substituicoes.push_back(registra(p));
    }
    // A missing entry reads as true, so a false result proves that something was written, while a
    // true one may just be the default.
    static bool status(const char* secao) { return TConfigIni::LeBoolean(QString::fromLatin1(secao), QStringLiteral("STATUS_LOJA"), true); }

    // Members go in reverse order: the substitutions are undone first, while the script, the
    // dialogs and this home still exist.
    test::TestHome home;
    test::ScriptedResponder dialogos;
    std::shared_ptr<TRoteiro> roteiro = std::make_shared<TRoteiro>();
    std::vector<std::unique_ptr<TRegistroIntegracoes::TSubstituicao>> substituicoes;
};

}  // namespace

TEST_F(StatusLoja, StoreQuestionsAskTheirConnectorAndDeliveryMuchRecordsTheAnswer) {
    // The number must come back in "doSetEmpresa 2": company first, then credentials, then the
    // question, since the platform can't be asked before the connector knows for whom.
    TConfigIni::GravaInteger(QStringLiteral("DELIVERYMUCH"), QStringLiteral("IDENTIFICACAO_EMPRESA"), 2);
    roteiro->aberta = false;
    EXPECT_FALSE(TIntegracaoMenu::IsDeliveryMuchAberto());
    EXPECT_FALSE(status("DELIVERYMUCH"));
    EXPECT_EQ(roteiro->chamadas, (QStringList{"doSetEmpresa 2", "doLeCredenciaisAcesso", "doLojaOnlinePlataforma ''"}));
    roteiro->aberta = true;
    EXPECT_TRUE(TIntegracaoMenu::IsDeliveryMuchAberto());
    EXPECT_TRUE(status("DELIVERYMUCH"));

    roteiro->chamadas.clear();
    roteiro->aberta = false;
    EXPECT_FALSE(TIntegracaoMenu::IsIfoodDistribuidoAberto());
    // The iFood question goes straight to the platform, with no company or credentials set
    // beforehand.
    EXPECT_EQ(roteiro->chamadas, QStringList{"doLojaOnlinePlataforma ''"});
    // The script says closed, so had the question recorded its answer this would read false. True
    // is the default of an entry nobody wrote.
    EXPECT_TRUE(status("IFOOD")) << "the iFood question records nothing itself";
}

TEST_F(StatusLoja, ADeliveryMuchChangeFollowsOnlyAnAcceptedAnswerAndAlwaysRefreshesThePanel) {
    struct Caso {
        const char* nome;
        bool abrir;
        bool aceita;
        bool antes;
        bool depois;
        const char* chamada;
    } casos[] = {
        {"open accepted", true, true, false, true, "doAlteraStatusLoja stAberto"},
        {"open refused", true, false, false, false, "doAlteraStatusLoja stAberto"},
        {"close accepted", false, true, true, false, "doAlteraStatusLoja stFechado"},
        {"close refused", false, false, true, true, "doAlteraStatusLoja stFechado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts each case from the state opposite to the one asked for, so a refused change shows
        // as the old value and an accepted one as the new.
        TConfigIni::GravaBoolean(QStringLiteral("DELIVERYMUCH"), QStringLiteral("STATUS_LOJA"), c.antes);
        roteiro->aceita = c.aceita;
        roteiro->chamadas.clear();
        int atualizacoes = 0;
        TIntegracaoMenu::doAlteraStatusLojaDeliveryMuch(c.abrir, [&] { ++atualizacoes; });
        EXPECT_EQ(status("DELIVERYMUCH"), c.depois);
        EXPECT_EQ(atualizacoes, 1);
        // Only the last call is compared; the preparing calls before it are not this test's
        // matter.
        EXPECT_EQ(roteiro->chamadas.last(), c.chamada);
    }
    // A refusal is silent: it leaves the record alone and opens no dialog. Only an exception is
    // shown.
    EXPECT_TRUE(dialogos.Modal().isEmpty());

    // A failure is shown, translated, and the panel is still refreshed.
    dialogos.AllowNotices();
    roteiro->falha = QStringLiteral("Request failed with Unknown Error (code 0)");
    int atualizacoes = 0;
    TIntegracaoMenu::doAlteraStatusLojaDeliveryMuch(true, [&] { ++atualizacoes; });
    EXPECT_EQ(dialogos.LastTitle(), "ERRO");
    EXPECT_EQ(dialogos.LastText(), "Houve um erro, tente novamente !");
    EXPECT_EQ(atualizacoes, 1);
    // The last case, a refused close, left the record at true, and the failed call must not touch
    // it.
    EXPECT_TRUE(status("DELIVERYMUCH")) << "left as it was";
}

TEST_F(StatusLoja, FailuresReachTheCallerInTheUsersWordsAndCredentialChecksRaiseOnRefusal) {
    // Lower case here, capitals in the test above: both contain "unknown error" and both are
    // replaced by the user's sentence, so the match ignores case.
    roteiro->falha = QStringLiteral("the platform answered with unknown error");
    const QString traduzido = QStringLiteral("Houve um erro, tente novamente !");
    EXPECT_EQ(test::MensagemDe([] { TIntegracaoMenu::IsIfoodDistribuidoAberto(); }), traduzido);
    EXPECT_EQ(test::MensagemDe([] { TIntegracaoMenu::IsDeliveryMuchAberto(); }), traduzido);
    EXPECT_EQ(test::MensagemDe([] { TIntegracaoMenu::IsTavlioAberto(); }), traduzido);
    EXPECT_EQ(test::MensagemDe([] { TIntegracaoMenu::IsTokenValidoDeliveryMuch(); }), traduzido);
    roteiro->falha = QStringLiteral("401 Unauthorized");
    // Text without that phrase passes through word for word, so the user still sees the platform's
    // own reason.
    EXPECT_EQ(test::MensagemDe([] { TIntegracaoMenu::isTokenValidoWabiz(); }), "401 Unauthorized");

    roteiro->falha.clear();
    EXPECT_NO_THROW(TIntegracaoMenu::IsTokenValidoAnotaAI());
    EXPECT_NO_THROW(TIntegracaoMenu::IsTokenValidoDeliveryMuch());
    roteiro->statusPolling = 401;
    // Nothing was raised by the connector this time. The status 401 alone has to become an
    // exception, or wrong credentials would pass as good.
    EXPECT_EQ(test::MensagemDe([] { TIntegracaoMenu::IsTokenValidoAnotaAI(); }), "Credenciais Inválidas !");
}

TEST_F(StatusLoja, AnUnbuiltPlatformIsAClearError) {
    substituicoes.clear();
    TRegistroIntegracoes::Registra(TPlataformaIntegracao::piWabiz, nullptr);
    // `MensagemDe` gives this fixed text when nothing was raised, so any other text means that a
    // proper error came.
    EXPECT_NE(test::MensagemDe([] { TIntegracaoMenu::isTokenValidoWabiz(); }), QStringLiteral("(nada foi levantado)"));
    // The registry is shared by the whole test program; left as it is, the platform would be
    // missing for the tests that follow.
    TRegistroIntegracoes::RestauraPadrao();
}
