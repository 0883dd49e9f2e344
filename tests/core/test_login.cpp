// The login against the real database: who gets in, what the login record then holds, the
// password an older installation kept as typed, the first password, the supervisor's
// confirmation, and that no password reaches the SQL trace.
#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uLoginUsuario.h"
#include "core/uMainDatabase.h"
#include "core/uSenhaUsuario.h"
#include "core/uSessao.h"
#include "core/uSqlTrace.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

using namespace zunfo;
using test::TestDatabase;

namespace {

QString verificador(const char* senha) { return SenhaUsuario::GeraHash(QString::fromUtf8(senha), 1000); }

class Login : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        TestDatabase::Truncate({"usuarios", "empresas"});
        DadosSessao() = Projeto();
        TLoginUsuario::SetAoCarregarUsuario({});
        // 1 manager with every right of the counter, 2 cashier without, 3 inactive, 4 deleted,
        // 5 kept the password as typed, 6 never had one, 7 waiter with null rights.
        insere(1, "GERENTE", "gerente", verificador("1234"), 4, "b_acesso_venda_balcao = true, b_cancelamento_balcao = true, "
                                                                  "b_permite_desconto = true, b_acesso_suporte = true");
        insere(2, "CAIXA", "Caixa", verificador("caixa"), 4, "b_acesso_venda_balcao = true");
        insere(3, "ANTIGO", "antigo", verificador("1234"), 3, "b_cancelamento_balcao = true");
        insere(4, "APAGADO", "apagado", verificador("1234"), 4, "b_cancelamento_balcao = true, dat_001_3 = now()");
        insere(5, "LEGADO", "legado", "minhasenha", 4, "b_permite_desconto = true");
        insere(6, "NOVATO", "novato", "", 4, "b_acesso_vendas = true");
        insere(7, "GARCOM", "garcom", verificador("g"), 4,
               "b_acesso_venda_balcao = NULL, b_permite_desconto = NULL, b_funcao_garcom = true");
    }
    void TearDown() override {
        SetMainDatabaseName(QString());
        DadosSessao() = Projeto();
    }

    static void insere(int id, const char* nome, const char* login, const QString& senha, int sit, const QString& extra) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003, usu_004, sit_001) "
                                          "VALUES (%1, '%2', '%3', '%4', %5)")
                               .arg(id)
                               .arg(QLatin1String(nome), QLatin1String(login), senha)
                               .arg(sit));
        TestDatabase::Exec(QStringLiteral("UPDATE usuarios SET %1 WHERE usu_001 = %2").arg(extra).arg(id));
    }
    static QString armazenada(int id) {
        return TestDatabase::Scalar(QStringLiteral("SELECT usu_004 FROM usuarios WHERE usu_001 = %1").arg(id)).toString();
    }

    test::TestHome home;
};

// Every statement the login runs, as the SQL trace would write it.
class Rastro : public IStatementObserver {
public:
    Rastro() { SetStatementObserver(this); }
    ~Rastro() override { SetStatementObserver(nullptr); }
    void BeforeStatement(QSqlDatabase&) override {}
    void AfterStatement(const QSqlDatabase&, const QString& sql, const QStringList& nomes, const QVector<QVariant>& valores,
                        const QString&) override {
        textos << TSqlTrace::MascaraSenhas(TSqlTrace::TextoComParametros(sql, nomes, valores));
    }
    QStringList textos;
};

}  // namespace

TEST_F(Login, WhoGetsIn) {
    struct Caso {
        const char* usuario;
        const char* senha;
        bool entra;
        int id;
    } casos[] = {
        {"gerente", "1234", true, 1},
        {"GERENTE", "1234", true, 1},   // login name in another letter case
        {"caixa", "caixa", true, 2},
        {"gerente", "12345", false, 0},  // wrong password
        {"gerente", "", false, 0},
        {"gerente", "1234 ", false, 0},  // the password as typed, blanks included
        {"caixa", "CAIXA", false, 0},    // the password's letter case counts
        {"antigo", "1234", false, 0},    // inactive
        {"apagado", "1234", false, 0},   // deleted
        {"novato", "", false, 0},        // no password is no way in
        {"ninguem", "1234", false, 0},
        {"gerente' OR '1'='1", "x' OR '1'='1", false, 0},
    };
    for (const Caso& c : casos) {
        DadosSessao() = Projeto();
        DadosSessao().sUsuario = QStringLiteral("ANTES");
        EXPECT_EQ(TLoginUsuario::Valida_Usuario(QString::fromUtf8(c.usuario), QString::fromUtf8(c.senha)), c.entra)
            << c.usuario << " / " << c.senha;
        EXPECT_EQ(DadosSessao().iUsuario, c.id) << c.usuario;
        if (!c.entra) {
            EXPECT_EQ(DadosSessao().sUsuario, "ANTES") << "a refused login leaves the record alone";
        }
    }
}

TEST_F(Login, TheRecordGetsTheUserTheRightsAndTheMailAccount) {
    TLoginUsuario::GravaContaEmail(QStringLiteral("smtp.exemplo.com"), QStringLiteral("zunfo@exemplo.com"),
                                   QStringLiteral("segredo"), 587);
    home.Write(QStringLiteral("Config.ini"), home.Read(QStringLiteral("Config.ini")) + "[MOBILE]\r\nGRAVA_LOG_ATIVIDADE=1\r\n");
    EXPECT_FALSE(home.Read(QStringLiteral("Config.ini")).contains("segredo")) << "the mail password is stored enciphered";
    int chamadas = 0;
    TLoginUsuario::SetAoCarregarUsuario([&] { ++chamadas; });
    DadosSessao().iIDCaixa = 9;  // fields the login does not set keep their values

    ASSERT_TRUE(TLoginUsuario::Valida_Usuario(QStringLiteral("Gerente"), QStringLiteral("1234")));
    const Projeto& p = DadosSessao();
    EXPECT_EQ(p.iUsuario, 1);
    EXPECT_EQ(p.sUsuario, "GERENTE");
    EXPECT_EQ(p.sLoginUsuario, "Gerente");
    EXPECT_EQ(p.iIDCaixa, 9);
    EXPECT_TRUE(p.bGravaLogAtividadeMobile);
    EXPECT_EQ(p.MailHost, "smtp.exemplo.com");
    EXPECT_EQ(p.MailUsername, "zunfo@exemplo.com");
    EXPECT_EQ(p.MailPassword, "segredo");
    EXPECT_EQ(p.MailPort, 587);
    EXPECT_EQ(chamadas, 1);
    for (const TPermissaoSessao& perm : PermissoesSessao()) {
        const QString c = QString::fromLatin1(perm.Coluna);
        const bool esperado = c == "b_acesso_venda_balcao" || c == "b_cancelamento_balcao" || c == "b_permite_desconto" ||
                              c == "b_acesso_suporte";
        EXPECT_EQ(p.*perm.Flag, esperado) << perm.Coluna;
    }

    // Null rights count as false; a second login overwrites the rights of the first.
    ASSERT_TRUE(TLoginUsuario::Valida_Usuario(QStringLiteral("garcom"), QStringLiteral("g")));
    EXPECT_FALSE(p.bAcessoVendaBalcao);
    EXPECT_FALSE(p.bPermiteDesconto);
    EXPECT_FALSE(p.bCancelamentoBalcao);
    EXPECT_EQ(p.sUsuario, "GARCOM");

    // The user list reloads a user by id, without the password.
    TestDatabase::Exec("UPDATE usuarios SET b_permite_desconto = true WHERE usu_001 = 7");
    EXPECT_TRUE(TLoginUsuario::RecarregaPermissoes(7));
    EXPECT_TRUE(p.bPermiteDesconto);
    EXPECT_EQ(p.sLoginUsuario, "garcom");
    EXPECT_FALSE(TLoginUsuario::RecarregaPermissoes(3));  // inactive
    EXPECT_EQ(chamadas, 3);
}

TEST_F(Login, APasswordKeptAsTypedIsAcceptedOnceAndThenStoredAsAVerifier) {
    EXPECT_FALSE(TLoginUsuario::Valida_Usuario(QStringLiteral("legado"), QStringLiteral("minhaSenha")));
    EXPECT_EQ(armazenada(5), "minhasenha") << "a wrong password changes nothing";

    ASSERT_TRUE(TLoginUsuario::Valida_Usuario(QStringLiteral("legado"), QStringLiteral("minhasenha")));
    const QString depois = armazenada(5);
    EXPECT_TRUE(SenhaUsuario::IsHash(depois)) << depois.toStdString();
    EXPECT_EQ(SenhaUsuario::Confere(QStringLiteral("minhasenha"), depois), SenhaUsuario::TConferencia::cfValida);
    EXPECT_TRUE(DadosSessao().bPermiteDesconto);

    // From now on the verifier decides; the old text itself is no password.
    EXPECT_TRUE(TLoginUsuario::Valida_Usuario(QStringLiteral("legado"), QStringLiteral("minhasenha")));
    EXPECT_EQ(armazenada(5), depois);
    EXPECT_FALSE(TLoginUsuario::Valida_Usuario(QStringLiteral("legado"), depois));
}

TEST_F(Login, AFirstPasswordOnlyForAUserWhoHasNone) {
    EXPECT_EQ(TLoginUsuario::UsuarioSemSenha(QStringLiteral(" NOVATO ")), 6);
    EXPECT_EQ(TLoginUsuario::UsuarioSemSenha(QStringLiteral("gerente")), 0);
    EXPECT_EQ(TLoginUsuario::UsuarioSemSenha(QStringLiteral("legado")), 0);
    TestDatabase::Exec("UPDATE usuarios SET usu_004 = NULL, sit_001 = 3 WHERE usu_001 = 3");
    EXPECT_EQ(TLoginUsuario::UsuarioSemSenha(QStringLiteral("antigo")), 0);  // inactive

    EXPECT_FALSE(TLoginUsuario::GravaNovaSenha(6, QStringLiteral("   ")));
    ASSERT_TRUE(TLoginUsuario::GravaNovaSenha(6, QStringLiteral("nova")));
    EXPECT_TRUE(SenhaUsuario::IsHash(armazenada(6)));
    EXPECT_TRUE(TLoginUsuario::Valida_Usuario(QStringLiteral("novato"), QStringLiteral("nova")));
    // Once there is a password, the first-password step cannot replace it.
    EXPECT_EQ(TLoginUsuario::UsuarioSemSenha(QStringLiteral("novato")), 0);
    EXPECT_FALSE(TLoginUsuario::GravaNovaSenha(6, QStringLiteral("outra")));
    EXPECT_FALSE(TLoginUsuario::GravaNovaSenha(1, QStringLiteral("outra")));
    EXPECT_TRUE(TLoginUsuario::Valida_Usuario(QStringLiteral("gerente"), QStringLiteral("1234")));
}

TEST_F(Login, TheSupervisorConfirmation) {
    ASSERT_TRUE(TLoginUsuario::Valida_Usuario(QStringLiteral("caixa"), QStringLiteral("caixa")));  // the logged user
    struct Caso {
        const char* campo;
        const char* usuario;
        const char* senha;
        bool encontrado;
        bool permitido;
        int id;
    } casos[] = {
        {"b_cancelamento_balcao", "GERENTE", "1234", true, true, 1},  // a supervisor authorises
        {"b_cancelamento_balcao", "caixa", "caixa", true, false, 2},  // valid, but without the right
        {"b_cancelamento_balcao", "gerente", "errada", false, false, 0},
        {"b_cancelamento_balcao", "antigo", "1234", false, false, 0},   // inactive
        {"b_cancelamento_balcao", "apagado", "1234", false, false, 0},  // deleted
        {"B_PERMITE_DESCONTO", "gerente", "1234", true, true, 1},
        {"b_permite_desconto", "garcom", "g", true, false, 7},  // null right
        {"b_funcao_garcom", "garcom", "g", true, true, 7},      // a role, not one of the record's rights
        {"0", "gerente", "1234", true, false, 1},                // valid credentials, never allowed
        {"true", "caixa", "caixa", true, true, 2},                // the logged user's own password
        {"TRUE", "gerente", "1234", false, false, 0},             // ... and nobody else's
    };
    for (const Caso& c : casos) {
        const auto r = TLoginUsuario::ConfirmaCredenciais(QString::fromLatin1(c.campo), QString::fromUtf8(c.usuario),
                                                          QString::fromUtf8(c.senha));
        EXPECT_EQ(r.Encontrado, c.encontrado) << c.campo << " " << c.usuario;
        EXPECT_EQ(r.Permitido, c.permitido) << c.campo << " " << c.usuario;
        EXPECT_EQ(r.Id, c.id) << c.campo << " " << c.usuario;
    }
    EXPECT_EQ(DadosSessao().iUsuario, 2) << "a confirmation does not log anybody in";
    // The column is program text from a fixed list; anything else is refused before any SQL.
    for (const char* campo : {"usu_004", "b_cancelamento_balcao; DROP TABLE usuarios", "", "1"})
        EXPECT_THROW(TLoginUsuario::ConfirmaCredenciais(QString::fromLatin1(campo), QStringLiteral("gerente"),
                                                        QStringLiteral("1234")),
                     Exception)
            << campo;
}

TEST_F(Login, NoPasswordReachesTheSqlTrace) {
    Rastro rastro;
    TLoginUsuario::Valida_Usuario(QStringLiteral("legado"), QStringLiteral("minhasenha"));  // also re-stores it
    TLoginUsuario::Valida_Usuario(QStringLiteral("gerente"), QStringLiteral("senhaerrada"));
    TLoginUsuario::ConfirmaCredenciais(QStringLiteral("b_permite_desconto"), QStringLiteral("gerente"),
                                       QStringLiteral("1234"));
    TLoginUsuario::GravaNovaSenha(6, QStringLiteral("primeira"));
    ASSERT_FALSE(rastro.textos.isEmpty());
    for (const QString& t : rastro.textos)
        for (const char* senha : {"minhasenha", "senhaerrada", "1234", "primeira", "pbkdf2-sha256"})
            EXPECT_FALSE(t.contains(QLatin1String(senha))) << t.toStdString();
}

TEST_F(Login, TheCompanyOfTheStation) {
    TLoginUsuario::CarregaEmpresa();
    EXPECT_EQ(DadosSessao().iEmp, 0);  // no company row: unchanged
    TestDatabase::Exec("INSERT INTO empresas (emp_001, emp_002) VALUES (3, 'TERCEIRA'), (2, 'SEGUNDA')");
    TLoginUsuario::CarregaEmpresa();
    EXPECT_EQ(DadosSessao().iEmp, 2);
    EXPECT_EQ(DadosSessao().sEmp, "SEGUNDA");
    // The active users are offered (the inactive one is not); the order is the database's.
    QStringList nomes = TLoginUsuario::ListaUsuarios();
    nomes.sort(Qt::CaseInsensitive);
    EXPECT_EQ(nomes, (QStringList{"apagado", "Caixa", "garcom", "gerente", "legado", "novato"}));
}
