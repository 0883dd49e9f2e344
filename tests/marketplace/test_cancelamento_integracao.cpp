// The consumer's cancellation request answered from the operator side, and the platform's
// cancellation reasons by their code prefix.
#include "TelasIntegracaoTeste.h"

#include "core/uCancelaVenda.h"
#include "marketplace/uCancelamentoIntegracao.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Starts each test from customer 5 and sale 10, whose cancellation request is waiting for an
// answer and whose note is 'OBS'. The justification form is replaced by a function that records
// the question and returns the member below, so no window opens and a test picks the operator's
// answer by changing that member.
class CancelamentoConsumidor : public TelasIntegracaoTeste {
protected:
    void SetUp() override {
        TelasIntegracaoTeste::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the inserts would still run with no usable database behind them.
        if (IsSkipped() || HasFatalFailure()) return;
        cliente(5, QStringLiteral("MARIA"));
        venda(10, 5, QStringLiteral("IFOOD"), QStringLiteral("status_integracao = 'CANCELAMENTO SOLICITADO', ven_027 = 'OBS'"));
        SetFormJustificativa([this](const QString& pergunta, bool ativa) {
            perguntas << pergunta;
            EXPECT_FALSE(ativa);
            return justificativa;
        });
    }
    void TearDown() override {
        // The installed function captures this fixture, so it has to go before the fixture is
        // destroyed.
        SetFormJustificativa({});
        // Dropped here and not in the test that adds it, since a failed ASSERT there would leave
        // the constraint in place for later tests. TearDown runs for skipped tests too, hence the
        // check for a database.
        if (TestDatabase::Available()) exec(QStringLiteral("ALTER TABLE venda DROP CONSTRAINT IF EXISTS ck_teste_falha"));
        TelasIntegracaoTeste::TearDown();
    }
    // Joins status, note and integration word into one text, so a single comparison shows both
    // what changed and what did not, as in "8|OBS|CANCELAMENTO SOLICITADO" for the untouched sale.
    // A null note reads as empty; a null word would make the whole SQL result null.
    QString estado() {
        return valor(QStringLiteral("SELECT sit_001 || '|' || COALESCE(ven_027, '') || '|' || status_integracao FROM venda "
                                    "WHERE ven_001 = 10"))
            .toString();
    }
    QStringList perguntas;
    TRespostaJustificativa justificativa{1, 0, QStringLiteral("CLIENTE JA RECEBEU")};
};

}  // namespace

// Against the starting row all three parts move: status 8 becomes 2, the note 'OBS' is replaced,
// and the word records the acceptance. No question is asked on this path.
TEST_F(CancelamentoConsumidor, AcceptingWritesStatusNoteAndWordTogether) {
    TCancelamentoIntegracao::doAceitaPedido(10);
    EXPECT_EQ(estado(), QStringLiteral("2|CLIENTE CANCELOU VIA IFOOD|CANCELAMENTO ACEITO"));
    EXPECT_TRUE(dialogs->Modal().isEmpty());
    // The wait window was shown with its text and closed.
    QStringList espera;
    for (const DialogRequest& r : dialogs->Requests())
        if (r.kind == DialogRequest::Kind::WaitShow) espera << r.text;
    EXPECT_EQ(espera, QStringList{QStringLiteral("Processando Pedido ...")});
}

TEST_F(CancelamentoConsumidor, ARequestChangedMeanwhileIsLeftAloneAndTheOperatorIsTold) {
    for (const char* palavra : {"INTEGRADO CANCELAMENTO ACEITO", "FINALIZADO"}) {
        // Stands for another change reaching the sale before the operator answers: the word is no
        // longer the pending request, so neither answer may overwrite it.
        exec(QStringLiteral("UPDATE venda SET status_integracao = '%1', sit_001 = 8 WHERE ven_001 = 10").arg(QLatin1String(palavra)));
        // Emptied on each round, so that the count of one dialog below covers this round's notice
        // alone.
        dialogs->Clear();
        dialogs->AllowNotices();
        TCancelamentoIntegracao::doAceitaPedido(10);
        EXPECT_EQ(estado(), QStringLiteral("8|OBS|") + QLatin1String(palavra));
        ASSERT_EQ(dialogs->Modal().size(), 1);
        EXPECT_EQ(dialogs->LastText(), QString::fromUtf8(TCancelamentoIntegracao::TextoAlterado));

        dialogs->Answer(6);
        // Refusing returns true although nothing is written: the result tells that the operator
        // went through with it, not that the row changed.
        EXPECT_TRUE(TCancelamentoIntegracao::doRejeitaPedido(10));
        EXPECT_EQ(estado(), QStringLiteral("8|OBS|") + QLatin1String(palavra));
        EXPECT_EQ(dialogs->LastText(), QString::fromUtf8(TCancelamentoIntegracao::TextoAlterado));
    }
}

TEST_F(CancelamentoConsumidor, AFailedWriteShowsTheErrorAndTheWordStays) {
    // Makes the database reject the acceptance word, since the % in the pattern also matches no
    // characters. NOT VALID skips the check of rows already stored but still applies it to new
    // writes. The final state shows that status and note were not left half changed either.
    exec(QStringLiteral("ALTER TABLE venda ADD CONSTRAINT ck_teste_falha "
                        "CHECK (COALESCE(status_integracao, '') NOT LIKE 'CANCELAMENTO %ACEITO') NOT VALID"));
    dialogs->AllowNotices();
    TCancelamentoIntegracao::doAceitaPedido(10);
    ASSERT_EQ(dialogs->Modal().size(), 1);
    EXPECT_EQ(dialogs->LastTitle(), QStringLiteral("ERRO"));
    EXPECT_FALSE(dialogs->LastText().isEmpty());
    EXPECT_EQ(estado(), QStringLiteral("8|OBS|CANCELAMENTO SOLICITADO"));
}

// Answer 6 is the yes to the confirmation. Only one dialog is counted because the second question
// goes through the replaced justification form. The reason given there does not reach the note,
// which stays 'OBS'.
TEST_F(CancelamentoConsumidor, RefusingAsksTwiceAndWritesOnlyTheWord) {
    dialogs->Answer(6);
    EXPECT_TRUE(TCancelamentoIntegracao::doRejeitaPedido(10));
    EXPECT_EQ(estado(), QStringLiteral("8|OBS|CANCELAMENTO RECUSADO"));
    ASSERT_EQ(dialogs->Modal().size(), 1);
    EXPECT_EQ(dialogs->Modal()[0].title, QStringLiteral("CONFIRMAÇÃO"));
    EXPECT_EQ(dialogs->Modal()[0].text, QStringLiteral("Deseja mesmo REJEITAR esse Cancelamento ?"));
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Por que deseja rejeitar esse Cancelamento ?")});
}

TEST_F(CancelamentoConsumidor, RefusingStopsWithoutWritingWhenTheOperatorGivesUp) {
    struct Caso {
        const char* nome;
        int resposta;
        TRespostaJustificativa justificativa;
    };
    const Caso casos[] = {
        {"question answered no", 2, {1, 0, QStringLiteral("X")}},
        {"justification cancelled", 6, {2, 0, QStringLiteral("X")}},
        {"empty justification", 6, {1, 0, QString()}},
        {"blank justification", 6, {1, 0, QStringLiteral("   ")}},
    };
    for (const Caso& c : casos) {
        dialogs->Answer(c.resposta);
        // The replaced form reads this member when it is called, so the assignment takes effect
        // without installing it again. No case changes the sale, which lets all of them share it.
        justificativa = c.justificativa;
        EXPECT_FALSE(TCancelamentoIntegracao::doRejeitaPedido(10)) << c.nome;
        EXPECT_EQ(estado(), QStringLiteral("8|OBS|CANCELAMENTO SOLICITADO")) << c.nome;
    }
}

TEST_F(CancelamentoConsumidor, ReasonsByPrefixSortedByDescription) {
    // '58', '%8' and 'x8' contain an 8 but do not begin with it, so they must stay out of prefix
    // "8". The codes 501 and 801 share a description, which shows that the prefix alone separates
    // them.
    exec(QStringLiteral("INSERT INTO integracao_motivo_cancelamento (codigo, descricao) VALUES "
                        "('501', 'PROBLEMAS DE SISTEMA'), ('803', 'ITEM INDISPONÍVEL'), ('809', 'DIFICULDADES INTERNAS'), "
                        "('801', 'PROBLEMAS DE SISTEMA'), ('58', 'ATRASO'), ('%8', 'CURINGA'), ('x8', 'OUTRO')"));
    const auto codigos = [](const QString& prefixo) {
        QStringList r;
        for (const TMotivoIntegracao& m : TCancelamentoIntegracao::doCarregaMotivos(prefixo)) r << m.Codigo + '=' + m.Descricao;
        return r;
    };
    // The order follows the description, not the code: DIFICULDADES, ITEM, PROBLEMAS puts 809
    // before 803 and 801.
    EXPECT_EQ(codigos(QStringLiteral("8")), (QStringList{QStringLiteral("809=DIFICULDADES INTERNAS"),
                                                         QStringLiteral("803=ITEM INDISPONÍVEL"),
                                                         QStringLiteral("801=PROBLEMAS DE SISTEMA")}));
    EXPECT_EQ(codigos(QStringLiteral("5")), (QStringList{QStringLiteral("58=ATRASO"), QStringLiteral("501=PROBLEMAS DE SISTEMA")}));
    // The prefix is a text, not a pattern.
    EXPECT_EQ(codigos(QStringLiteral("%")), QStringList{QStringLiteral("%8=CURINGA")});
    // As a LIKE pattern "_8" would match 58, x8 and %8; taken literally, no code begins with it.
    EXPECT_EQ(codigos(QStringLiteral("_8")), QStringList{});
}
