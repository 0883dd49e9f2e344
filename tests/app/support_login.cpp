/*
 * Prepares the four users that the login tests sign in with and imitates a person filling in the
 * credential form. SetUp clears the session and the tables before inserting, so the fixed ids 1 to
 * 4 are free. TearDown resets the session, the termination state and the user-loaded hook, which
 * outlive a single test.
 */
#include "support_login.h"

#include "app/forms/uCredenciais.h"
#include "core/uAplicacao.h"
#include "core/uLoginUsuario.h"
#include "core/uSenhaUsuario.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zunfo::test {

void LoginTeste::SetUp() {
    ZUNFO_REQUIRE_DB();
    SetMainDatabaseName(TestDatabase::Connection().connectionName());
    Aplicacao::LimpaTermino();
    DadosSessao() = Projeto();
    TestDatabase::Truncate({"usuarios", "empresas", "caixa", "formapgto", "log_impressao"});
    TestDatabase::Exec("INSERT INTO empresas (emp_001, emp_002, emp_003) VALUES (1, 'PIZZARIA TESTE LTDA', 'PIZZARIA TESTE')");
    // The rights are spliced in as the SET list of a second statement, so each user names only the
    // columns it needs.
    const auto insere = [](int id, const char* nome, const char* login, const QString& senha, int sit, const char* direitos) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003, usu_004, sit_001) "
                                          "VALUES (%1, '%2', '%3', '%4', %5)")
                               .arg(id)
                               .arg(QLatin1String(nome), QLatin1String(login), senha)
                               .arg(sit));
        TestDatabase::Exec(QStringLiteral("UPDATE usuarios SET %1 WHERE usu_001 = %2").arg(QLatin1String(direitos)).arg(id));
    };
    QStringList todos;
    // Built from the program's own permission list, so a right added there reaches GERENTE without
    // a change here.
    for (const TPermissaoSessao& p : PermissoesSessao()) todos << QString::fromLatin1(p.Coluna) + QStringLiteral(" = true");
    insere(1, "GERENTE", "gerente", SenhaUsuario::GeraHash(QStringLiteral("1234"), 1000), 4, todos.join(", ").toLatin1().constData());
    insere(2, "CAIXA", "caixa", SenhaUsuario::GeraHash(QStringLiteral("caixa"), 1000), 4,
           "b_acesso_venda_balcao = true, b_acesso_vendas = true");
    insere(3, "ANTIGO", "antigo", SenhaUsuario::GeraHash(QStringLiteral("1234"), 1000), 3, "b_cancelamento_balcao = true");
    insere(4, "NOVATO", "novato", QString(), 4, "b_acesso_vendas = true");
}

void LoginTeste::TearDown() {
    TLoginUsuario::SetAoCarregarUsuario({});
    Aplicacao::LimpaTermino();
    DadosSessao() = Projeto();
    SetMainDatabaseName(QString());
}

// The window must be active first, or the focus set below would not take effect.
void Digita(app::TCredenciais& c, const QString& usuario, const QString& senhaDigitos) {
    QWidget* janela = c.edSenha->window();
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
    c.edUsuario->setEditText(usuario);
    c.edSenha->clear();
    c.edSenha->setFocus();
    for (const QChar ch : senhaDigitos) {
        // Digits press the pad button of their name, such as btKb2_1 for 1; other characters, as
        // in "caixa", are typed as keys.
        if (ch.isDigit())
            janela->findChild<QPushButton*>(QStringLiteral("btKb2_") + ch)->click();
        else
            QTest::keyClicks(c.edSenha, QString(ch));
    }
}

}  // namespace zunfo::test

namespace zunfo::test {
bool TemFoco(const QWidget* w) {
    const QWidget* f = QApplication::focusWidget();
    // False when no widget of the application has the focus.
    return f && (f == w || w->isAncestorOf(f));
}
}  // namespace zunfo::test
