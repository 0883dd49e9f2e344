// Users against the real database: the flags of a new user, logins that collide, the
// password kept only as a verifier the login accepts, duplication, the copy of permissions,
// deletion refused for a user in use and inactivation undone.
#include "core/uLoginUsuario.h"
#include "core/uMainDatabase.h"
#include "core/uSenhaUsuario.h"
#include "core/uSessao.h"
#include "registry/uCadastroUsuarios.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// The second user's login is stored as 'ANA ' with a trailing space, so a collision is found only
// if the stored side is trimmed as well as the typed one.
class CadastroUsuarios : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        // One test creates this table with a foreign key to usuarios. If a run stopped before
        // TearDown, the table would still be there, and PostgreSQL refuses a plain TRUNCATE of a
        // table that another one references.
        TestDatabase::Exec(QStringLiteral("DROP TABLE IF EXISTS teste_uso_usuario"));
        TestDatabase::Truncate({"usuarios"});
        DadosSessao() = Projeto();
        DadosSessao().iUsuario = 1;
        TLoginUsuario::SetAoCarregarUsuario({});
        // Codes 1 and 2 are taken, so the first user saved by a test gets 3. Neither user has a
        // password.
        TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003, sit_001) "
                                          "VALUES (1, 'GERENTE', 'GERENTE', 4), (2, 'ANA', 'ANA ', 4)"));
    }
    void TearDown() override {
        TestDatabase::Exec(QStringLiteral("DROP TABLE IF EXISTS teste_uso_usuario"));
        SetMainDatabaseName(QString());
        DadosSessao() = Projeto();
    }
    // Starts from the defaults of a new user and sets the name and login, the two values a test
    // must choose; the password is passed to Grava separately.
    static QVariantMap novo(const char* nome, const char* login) {
        QVariantMap v = TCadastroUsuarios::Novo();
        v.insert(QStringLiteral("usu_002"), QString::fromUtf8(nome));
        v.insert(QStringLiteral("usu_003"), QString::fromUtf8(login));
        return v;
    }
    // Reads one column of a user. The result is null both for a NULL column and for a user that
    // does not exist, and the last test uses the second case to see that a user was deleted.
    static QVariant coluna(int id, const QString& c) {
        return TestDatabase::Scalar(QStringLiteral("SELECT %1 FROM usuarios WHERE usu_001 = %2").arg(c).arg(id));
    }
};

TEST_F(CadastroUsuarios, NovoUsuarioTemSoAsAbasDoMenu) {
    // The name and login are given in small letters, and the login with spaces around it, to show
    // that Grava trims and capitalises before it stores.
    const int id = TCadastroUsuarios::Grava(novo("joao", " joao "), QStringLiteral("s3nha"));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(coluna(id, "usu_002").toString(), "JOAO");
    EXPECT_EQ(coluna(id, "usu_003").toString(), "JOAO");
    EXPECT_EQ(coluna(id, "usu_001_1").toInt(), 1);
    // The check goes through the program's own list of flags, so a flag added there later is
    // covered too: it must be off unless it is a menu tab.
    for (const TFlagUsuario& f : FlagsUsuario()) {
        const QString c = QString::fromLatin1(f.Coluna);
        EXPECT_EQ(coluna(id, c).toBool(), FlagsAbasMenu().contains(c)) << f.Coluna;
    }
}

TEST_F(CadastroUsuarios, RecusasAntesDeGravar) {
    struct Caso {
        // 0 stands for a new user. Any other code is a user being edited, who may keep its own
        // login and leave the password empty.
        int id;
        const char* login;
        const char* senha;
        const char* texto;  // nullptr: accepted
    };
    const Caso casos[] = {
        {0, " ana ", "x", "Já existe um usuário com o login informado!"},
        {0, "ANA", "x", "Já existe um usuário com o login informado!"},
        {1, "ana", "", "Já existe um usuário com o login informado!"},
        {2, " Ana", "", nullptr},  // its own login
        {0, "ANA2", "x", nullptr},
        {0, "   ", "x", "Informe o Login !"},
        {0, "PEDRO", "", "Informe a Senha !"},
        {1, "GERENTE", "", nullptr},  // an existing user keeps its password
    };
    for (const Caso& c : casos) {
        QVariantMap v = novo("NOME", c.login);
        v.insert(QStringLiteral("usu_001"), c.id);
        const auto r = TCadastroUsuarios::Valida(v, QString::fromUtf8(c.senha));
        // The accepted cases stop at Valida and are never saved, which keeps the final count at
        // the two seeded users.
        if (c.texto) {
            ASSERT_TRUE(r.has_value()) << c.login;
            EXPECT_EQ(r->Texto, QString::fromUtf8(c.texto)) << c.login;
            // Grava applies the same rules by itself and throws, so a caller that skips Valida
            // still cannot store a refused user.
            EXPECT_THROW(TCadastroUsuarios::Grava(v, QString::fromUtf8(c.senha)), ERecusaCadastro) << c.login;
        } else {
            EXPECT_FALSE(r.has_value()) << c.login << ": " << (r ? r->Texto.toStdString() : "");
        }
    }
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM usuarios")).toInt(), 2);
}

TEST_F(CadastroUsuarios, ODuplicadoPorOutraEstacaoERecusadoPeloIndice) {
    // The check passed on another station; the index still refuses the second login.
    TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (9, 'X', ' caixa')"));
    QSqlQuery q(TestDatabase::Connection());
    // ' caixa' and 'CAIXA ' differ in case and in spaces, so the refusal shows that the index
    // compares the login trimmed and without regard to case.
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (10, 'Y', 'CAIXA ')")));
    // 23505 is PostgreSQL's code for a unique violation; checking it rules out a failure for
    // another reason.
    EXPECT_EQ(q.lastError().nativeErrorCode(), "23505");
}

TEST_F(CadastroUsuarios, SenhaDigitadaValeNoLoginEVaziaMantem) {
    const int id = TCadastroUsuarios::Grava(novo("MARIA", "maria"), QStringLiteral("abc123"));
    // The stored text is kept to compare after the next save, where an empty password must leave
    // it exactly the same.
    const QString guardada = coluna(id, "usu_004").toString();
    EXPECT_TRUE(SenhaUsuario::IsHash(guardada));
    EXPECT_FALSE(guardada.contains(QLatin1String("abc123")));
    EXPECT_TRUE(TLoginUsuario::Valida_Usuario(QStringLiteral("maria"), QStringLiteral("abc123")));

    DadosSessao().iUsuario = 1;  // the login above logged MARIA in
    // Le leaves the verifier out of the map, so saving the map again cannot write it back as if it
    // were a typed password.
    QVariantMap v = TCadastroUsuarios::Le(id);
    EXPECT_FALSE(v.contains(QStringLiteral("usu_004"))) << "nothing shows a stored verifier";
    v.insert(QStringLiteral("usu_002"), QStringLiteral("MARIA SOUZA"));
    TCadastroUsuarios::Grava(v, QString());
    EXPECT_EQ(coluna(id, "usu_004").toString(), guardada);
    // The user who made the change is taken from the session, which is why it was set back to 1
    // above.
    EXPECT_EQ(coluna(id, "usu_001_2").toInt(), 1);
    TCadastroUsuarios::Grava(v, QStringLiteral("nova"));
    // After the new password is saved, the old one must stop working at once.
    EXPECT_FALSE(TLoginUsuario::Valida_Usuario(QStringLiteral("maria"), QStringLiteral("abc123")));
    EXPECT_TRUE(TLoginUsuario::Valida_Usuario(QStringLiteral("MARIA"), QStringLiteral("nova")));
}

TEST_F(CadastroUsuarios, DuplicacaoECopiaLevamFlagsETaxas) {
    TestDatabase::Exec(QStringLiteral(
        "UPDATE usuarios SET b_funcao_entregador = true, b_acesso_devolucao = true, b_acesso_vendas = false, "
        "diaria_sabado = 50, taxa_casa_domingo = 2, usu_004 = 'pbkdf2-sha256$x', sit_001 = 4 WHERE usu_001 = 2"));
    // Another user with the model's name: the copy goes by code.
    TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003, b_acesso_usuarios) "
                                      "VALUES (5, 'ANA', 'ANA5', true), (6, 'BETO', 'BETO', true)"));

    // Duplica saves nothing: it gives a map for a new user, with code 0, the model's flags and
    // rates, and no name, login or password. Those have to be filled in before Grava accepts it.
    const QVariantMap d = TCadastroUsuarios::Duplica(2);
    EXPECT_FALSE(d.contains(QStringLiteral("usu_002")));
    EXPECT_FALSE(d.contains(QStringLiteral("usu_003")));
    EXPECT_FALSE(d.contains(QStringLiteral("usu_004")));
    EXPECT_EQ(d.value(QStringLiteral("usu_001")).toInt(), 0);
    EXPECT_TRUE(d.value(QStringLiteral("b_funcao_entregador")).toBool());
    EXPECT_FALSE(d.value(QStringLiteral("b_acesso_vendas")).toBool());
    EXPECT_DOUBLE_EQ(d.value(QStringLiteral("diaria_sabado")).toDouble(), 50);

    // Copies to existing users by code, in the order source and then targets.
    TCadastroUsuarios::CopiaPermissoes(2, {6, 1});
    for (int alvo : {6, 1}) {
        EXPECT_TRUE(coluna(alvo, "b_funcao_entregador").toBool()) << alvo;
        EXPECT_TRUE(coluna(alvo, "b_acesso_devolucao").toBool()) << alvo;
        // User 6 had this flag on and the model has it off, so the copy replaces the flags and
        // does not merely add the model's to them.
        EXPECT_FALSE(coluna(alvo, "b_acesso_usuarios").toBool()) << alvo;
        EXPECT_DOUBLE_EQ(coluna(alvo, "diaria_sabado").toDouble(), 50) << alvo;
        EXPECT_DOUBLE_EQ(coluna(alvo, "taxa_casa_domingo").toDouble(), 2) << alvo;
        // The model has a value in this column, so a copy of it would show up here as not null.
        EXPECT_TRUE(coluna(alvo, "usu_004").isNull()) << "the password is never copied";
    }
    EXPECT_EQ(coluna(6, "usu_003").toString(), "BETO");
    EXPECT_TRUE(coluna(5, "b_acesso_usuarios").toBool()) << "the other ANA is untouched";
}

TEST_F(CadastroUsuarios, UsuarioEmUsoSoInativaEReativarLimpaAInativacao) {
    TestDatabase::Exec(QStringLiteral("UPDATE usuarios SET usu_003 = 'ANA', usu_004 = '%1' WHERE usu_001 = 2")
                           .arg(SenhaUsuario::GeraHash(QStringLiteral("a"), 1000)));
    // A real foreign key puts user 2 in use, and the refusal works for a table the program knows
    // nothing about.
    TestDatabase::Exec(QStringLiteral("CREATE TABLE teste_uso_usuario (u integer REFERENCES usuarios (usu_001))"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO teste_uso_usuario VALUES (2)"));
    EXPECT_FALSE(TCadastroUsuarios::Exclui(2));
    EXPECT_EQ(coluna(2, "usu_002").toString(), "ANA");
    TCadastroUsuarios::Inativa(2);
    EXPECT_EQ(coluna(2, "sit_001").toInt(), 3);
    EXPECT_FALSE(coluna(2, "dat_001_3").isNull());
    // The password is right, so it is the situation 3 that keeps the user out.
    EXPECT_FALSE(TLoginUsuario::Valida_Usuario(QStringLiteral("ana"), QStringLiteral("a")));

    QVariantMap v = TCadastroUsuarios::Le(2);
    // Reactivation has no call of its own: an ordinary save with situation 4 clears the date and
    // user of the inactivation.
    v.insert(QStringLiteral("sit_001"), 4);
    TCadastroUsuarios::Grava(v, QString());
    EXPECT_TRUE(coluna(2, "dat_001_3").isNull());
    EXPECT_TRUE(coluna(2, "usu_001_3").isNull());
    // The reactivating save passed an empty password, so the earlier one is still valid.
    EXPECT_TRUE(TLoginUsuario::Valida_Usuario(QStringLiteral("ana"), QStringLiteral("a")));

    // Nothing refers to user 1, so here the row is really deleted.
    EXPECT_TRUE(TCadastroUsuarios::Exclui(1));
    EXPECT_TRUE(coluna(1, "usu_002").isNull());
}

}  // namespace
