// The short registrations over the real database: reasons that sales use cannot be deleted,
// the refusals before a write, and the inactivation with its justification.
#include "core/uCancelaVenda.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "registry/uListasSimples.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Runs the simple-list rules against a real database from a known state: emptied tables and a
// session of user 5 in company 1. A test seeds rows, calls TJustificativas, TListasSimples or
// TObservacoes, then checks the return value, the stored row and the last message. User input is
// replaced in two places: justificativa() installs the answer to the reason prompt, and dialogs
// supplies the answers to message boxes. Both must be set before the call that asks. TearDown
// undoes the global settings so that the next test doesn't inherit them.
class ListasCurtas : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        // The main database name is global, so it is pointed at the test connection here, before a
        // test calls the registry code, and emptied again in TearDown.
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        TestDatabase::Truncate({"vendaitem", "venda", "tipo_justificativa", "garcom", "funcionarios_tipos", "modelo",
                                "montadora", "ramoatividade", "observacoes", "categoria"});
        // A default Projeto first drops whatever session values were left behind. User 5 matters
        // later: the inactivation test expects that number in usu_001_2.
        DadosSessao() = Projeto();
        DadosSessao().iUsuario = 5;
        DadosSessao().iEmp = 1;
        dialogs.AllowNotices();
    }
    void TearDown() override {
        // The installed handler captures this, so it has to be removed before the fixture is
        // destroyed.
        SetFormJustificativa({});
        SetMainDatabaseName(QString());
        DadosSessao() = Projeto();
    }
    // The justification dialog answers with that text (or gives up when cancelled).
    void justificativa(const QString& texto, bool confirma = true) {
        // texto and confirma are captured by value because the handler runs after justificativa()
        // has returned; this is needed to reach perguntas. Motivo is filled even for a cancelled
        // answer, so a caller that ignored ModalResult would be caught using the text.
        SetFormJustificativa([=, this](const QString&, bool lista) {
            perguntas << lista;
            TRespostaJustificativa r;
            r.ModalResult = confirma ? 1 : 2;
            r.Motivo = texto;
            return r;
        });
    }
    // One entry per prompt raised, holding the flag the prompt was called with, so a test can
    // check which form of the dialog was requested.
    QList<bool> perguntas;
    test::ScriptedResponder dialogs;
};

TEST_F(ListasCurtas, JustificativaNovaValeParaTodosEGravaEmMaiusculas) {
    const QVariantMap nova = TJustificativas::Nova();
    EXPECT_EQ(nova.value("tipo").toString(), "TODOS");
    EXPECT_EQ(nova.value("status").toInt(), 1);
    QVariantMap v = nova;
    // Outer blanks and lower case are deliberate: the row read back must be both trimmed and in
    // capitals.
    v["nome"] = QStringLiteral("  cliente desistiu ");
    const int id = TJustificativas::Grava(v);
    EXPECT_GT(id, 0);
    const QVariantMap lida = TJustificativas::Le(id);
    EXPECT_EQ(lida.value("nome").toString(), "CLIENTE DESISTIU");
    EXPECT_EQ(lida.value("tipo").toString(), "TODOS");
    // Saving the row just read must update it and return the same id. The query below has no
    // WHERE, so it relies on this being the table's single row; type and status joined give
    // "ESTOQUE0".
    v = lida;
    v["tipo"] = QStringLiteral("ESTOQUE");
    v["status"] = 0;
    EXPECT_EQ(TJustificativas::Grava(v), id);
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT tipo || status FROM tipo_justificativa")).toString(), "ESTOQUE0");
    EXPECT_EQ(TJustificativas::DescricaoTipo("ESTOQUE"), "MOV. ESTOQUE");
}

TEST_F(ListasCurtas, JustificativaUsadaNaoPodeSerExcluida) {
    struct Caso {
        const char* nome;
        const char* uso;   // statement that makes a sale or a line use reason 1; empty: none
        // 0 means that no question is expected, as a reason in use is refused before asking. Of
        // the two answers used, 6 deletes and 2 keeps the row.
        int resposta;      // answer to the question, when asked
        bool excluida;
    };
    const Caso casos[] = {
        {"venda", "INSERT INTO venda (ven_001, emp_001, id_justificativa) VALUES (1, 1, 1)", 0, false},
        {"item", "INSERT INTO vendaitem (emp_001, ven_001, ite_001, id_justificativa) VALUES (1, 1, 1, 1)", 0, false},
        {"sem uso, não", "", 2, false},
        {"sem uso, sim", "", 6, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"vendaitem", "venda", "tipo_justificativa"});
        TestDatabase::Exec(QStringLiteral("INSERT INTO tipo_justificativa (id, nome) VALUES (1, 'ERRO DO GARCOM')"));
        // Sale 9 has no reason and exists in all four cases, so IsUsada has to match the reason
        // id; finding just some sale would make the unused cases fail.
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001) VALUES (9, 1)"));
        if (*c.uso) {
            // A line needs its sale 1 to exist first. The "venda" case inserts that sale itself,
            // and its statement doesn't contain "vendaitem", so the row isn't inserted twice.
            if (QString::fromLatin1(c.uso).contains("vendaitem"))
                TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001) VALUES (1, 1)"));
            TestDatabase::Exec(QString::fromLatin1(c.uso));
        }
        dialogs.Clear();
        if (c.resposta) dialogs.Answer(c.resposta);
        EXPECT_EQ(TJustificativas::IsUsada(1), *c.uso != 0);
        EXPECT_EQ(TJustificativas::Exclui(1), c.excluida);
        // Reason 1 is the only row after the truncate, so the count shows directly whether it was
        // deleted.
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM tipo_justificativa")).toInt(), c.excluida ? 0 : 1);
        if (*c.uso) {
            EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
            EXPECT_EQ(dialogs.LastText(), QStringLiteral("Esse registro já foi usado em uma Venda ou Item e não pode "
                                                         "excluído !\r\nVocê pode inativar o registro."));
        } else {
            EXPECT_EQ(dialogs.LastText(), "Deseja excluir esse registro ?");
        }
    }
}

TEST_F(ListasCurtas, RecusasAntesDeGravar) {
    struct Caso {
        const char* nome;
        // The validation is kept as a callable so that it runs inside the loop, where SCOPED_TRACE
        // names the failing case.
        std::function<std::optional<TRecusa>()> valida;
        const char* texto;  // empty: accepted
        const char* campo;
    };
    const auto garcom = [](const char* nome, const char* login, const char* senha, bool gravada) {
        return [=] {
            // gravada tells a stored waiter from a new one: an empty password is accepted for the
            // first and refused for the second.
            return TListasSimples::Valida(ListaGarcom(), {{"gar_002", nome}, {"gar_003", login}}, senha, gravada);
        };
    };
    // The list is captured by reference, so it must still exist when the loop calls the lambda.
    // Its own Descricao column is the key of the value, which is why the expected field changes
    // with the list, such as mod_002 or ram_002.
    const auto descricao = [](const TListaSimples& l, const char* texto) {
        return [&l, texto] { return TListasSimples::Valida(l, {{QString::fromLatin1(l.Descricao), texto}}, {}, false); };
    };
    const Caso casos[] = {
        {"garçom sem nome", garcom("  ", "ANA", "1", false), "Favor informar o Nome.", "gar_002"},
        {"garçom sem usuário", garcom("ANA", "", "1", false), "Favor informar o Usuário.", "gar_003"},
        {"garçom novo sem senha", garcom("ANA", "ANA", "", false), "Favor informar a Senha.", "gar_004"},
        {"garçom gravado sem senha digitada", garcom("ANA", "ANA", "", true), "", ""},
        {"garçom completo", garcom("ANA", "ANA", "1", false), "", ""},
        {"tipo em branco", descricao(ListaTiposFunc(), " "), "Favor informar a Descrição.", "fnt_002"},
        {"modelo em branco", descricao(ListaModelo(), ""), "Favor informar a Descrição.", "mod_002"},
        {"montadora em branco", descricao(ListaMontadora(), ""), "Favor informar a Descrição.", "mon_002"},
        {"ramo em branco", descricao(ListaRamoAtividade(), ""), "Favor informar a Descrição.", "ram_002"},
        {"ramo preenchido", descricao(ListaRamoAtividade(), "BARES"), "", ""},
        {"observação sem categoria", [] { return TObservacoes::Valida(QVariant(), "SEM SAL"); },
         "Categoria não informada!", "id_categoria"},
        {"observação com categoria 0", [] { return TObservacoes::Valida(0, "SEM SAL"); }, "Categoria não informada!",
         "id_categoria"},
        {"observação vazia", [] { return TObservacoes::Valida(3, "  "); }, "Observação não informada!", "observacao"},
        {"observação completa", [] { return TObservacoes::Valida(3, "SEM SAL"); }, "", ""},
        {"justificativa sem descrição", [] { return TJustificativas::Valida({{"nome", " "}}); }, "Informe a Descrição !",
         "nome"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = c.valida();
        // An empty text marks an accepted case: there must be no refusal, hence nothing more to
        // compare.
        if (!*c.texto) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->Texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r->Campo, QString::fromLatin1(c.campo));
        // The expected title depends on the case name: one starting with "justificativa" expects
        // "ALERTA", the others "Atenção". Renaming a case can therefore change what is checked.
        EXPECT_EQ(r->Titulo, QString::fromUtf8(QString::fromUtf8(c.nome).startsWith("justificativa") ? "ALERTA" : "Atenção"));
    }
}

TEST_F(ListasCurtas, InativacaoPedeJustificativaERecusaInativos) {
    for (const TListaSimples* l : ListasSimples()) {
        SCOPED_TRACE(l->Tabela);
        const QString t = QString::fromLatin1(l->Tabela);
        const QString k = QString::fromLatin1(l->Chave);
        const QString d = QString::fromLatin1(l->Descricao);
        // Waiters are inserted without a company. The other lists get key 1 in companies 1 and 2,
        // so an update that filters by key alone would also change the second company's row.
        if (l->Garcom)
            TestDatabase::Exec(QStringLiteral("INSERT INTO garcom (gar_001, gar_002, gar_003) VALUES (1, 'A', 'A'), (2, 'B', 'B')"));
        else
            TestDatabase::Exec(QStringLiteral("INSERT INTO %1 (%2, emp_001, %3) VALUES (1, 1, 'A'), (1, 2, 'OUTRA'), "
                                              "(2, 1, 'B')")
                                   .arg(t, k, d));
        // Packs situation, user and the presence of two dates into one string. concat turns NULL
        // into empty text, so an untouched row reads "4||f|f". For lists kept by company the
        // statement ends in "emp_001 = " and estado appends the number.
        const QString linha = QStringLiteral("SELECT concat(sit_001, '|', usu_001_2, '|', dat_001_2 IS NOT NULL, '|', "
                                             "dat_001_3 IS NOT NULL) FROM %1 WHERE %2 = 1 %3")
                                  .arg(t, k, l->PorEmpresa ? QStringLiteral("AND emp_001 = ") : QString());
        const auto estado = [&](int empresa) {
            return TestDatabase::Scalar(l->PorEmpresa ? linha + QString::number(empresa) : linha).toString();
        };

        // A blank justification, and giving up, change nothing.
        dialogs.Clear();
        justificativa(QStringLiteral("   "));
        EXPECT_FALSE(TListasSimples::Inativa(*l, 1));
        EXPECT_EQ(dialogs.LastText(), "É necessário uma justificativa.");
        EXPECT_EQ(dialogs.LastTitle(), "Atenção");
        // The text is valid this time, so only the cancelled result can cause the refusal.
        justificativa(QStringLiteral("FECHOU"), false);
        EXPECT_FALSE(TListasSimples::Inativa(*l, 1));
        EXPECT_EQ(estado(1), "4||f|f");

        justificativa(QStringLiteral("NÃO USAMOS MAIS"));
        EXPECT_TRUE(TListasSimples::Inativa(*l, 1));
        EXPECT_FALSE(perguntas.last());  // free text, not the reason list
        // Situation 3, session user 5 and the first date set; the second date is set only for
        // lists with MarcaInativacao. Such a list gives "3|5|t|t", the others "3|5|t|f".
        EXPECT_EQ(estado(1),
                  QStringLiteral("3|5|t|%1").arg(l->MarcaInativacao ? "t" : "f"));
        if (l->PorEmpresa) {
            EXPECT_EQ(estado(2), "4||f|f");  // the other company's row
        }
        // Key 2 was not asked for and must keep situation 4.
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT sit_001 FROM %1 WHERE %2 = 2").arg(t, k)).toInt(), 4);

        // Once inactivated, a second delete is refused with the list's own text.
        if (l->MarcaInativacao) {
            dialogs.Clear();
            // The handler still answers with a valid justification, so the refusal comes from the
            // row's state and not from a missing reason.
            EXPECT_FALSE(TListasSimples::Inativa(*l, 1));
            EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(l->TextoInativo));
        }
    }
}

}  // namespace
