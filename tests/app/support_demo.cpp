/*
 * Fills the test database with the demo data and sets up the session so that a test starts inside
 * a working company. The order in SetUp matters: the empty tables are listed before the demo is
 * loaded, and the modules are made once session and data are ready. TearDown drops the modules
 * first, then resets the session and empties just the listed tables, leaving alone those that had
 * rows before.
 */
#include "support_demo.h"

#include "core/uFuncoes.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "support/SegundaEmpresa.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::test {

// Each file goes to the server as one text. A failed ASSERT only returns from this function, so
// callers need ASSERT_NO_FATAL_FAILURE to stop as well.
void CarregaDemo() {
    const QDir pasta(QStringLiteral(ZUNFO_SOURCE_DIR "/db/demo"));
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(arquivos.isEmpty()) << pasta.path().toStdString();
    for (const QString& a : arquivos) {
        QFile f(pasta.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << a.toStdString();
        QSqlQuery q(TestDatabase::Connection());
        ASSERT_TRUE(q.exec(QString::fromUtf8(f.readAll()))) << a.toStdString() << ": " << q.lastError().text().toStdString();
    }
}

// Only switches rights on; those already set in the session stay.
void DireitosDoAdministrador() {
    Projeto& s = DadosSessao();
    for (bool* direito : {&s.bAcessoProdutos, &s.bAcessoClientes, &s.bAcessoUsuarios, &s.bAcessoCPagarCReceber,
                          &s.bAcessoMovCaixa, &s.bAcessoAberturaCaixa, &s.bAcessoCaixa, &s.bAcessoConfiguracao,
                          &s.bAlteracaoEstoque})
        *direito = true;
}

QStringList TabelasVazias() {
    QStringList r;
    QSqlQuery q(TestDatabase::Connection());
    q.exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                          "AND table_type = 'BASE TABLE' ORDER BY 1"));
    QStringList todas;
    while (q.next()) todas << q.value(0).toString();
    // EXISTS stops at the first row, which is cheaper than counting large tables.
    for (const QString& t : todas)
        if (!TestDatabase::Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(t)).toBool()) r << t;
    return r;
}

void EstabelecimentoDemo::SetUp() {
    ZUNFO_REQUIRE_DB();
    SetMainDatabaseName(TestDatabase::Connection().connectionName());
    m_vazias = TabelasVazias();
    home = std::make_unique<TestHome>();
    dialogs.AllowNotices();
    DadosSessao() = Projeto();
    EntraNaEmpresa(1, 1);
    ASSERT_NO_FATAL_FAILURE(CarregaDemo());
    // The demo's open shift belongs to the station that loaded it: this one.
    TestDatabase::Exec(QStringLiteral("UPDATE caixa SET terminal = '%1' WHERE id_caixa = 1 AND id_empresa = 1").arg(NomeComputador()));
    Projeto& s = DadosSessao();
    s.iIDCaixa = 1;
    s.sUsuario = QStringLiteral("ADMINISTRADOR");
    s.bAcessoVendaMesa = s.bAcessoVendaComanda = s.bAcessoVendaPDV = s.bAcessoVendaBalcao = true;
    s.bAcessoVendaDelivery = true;
    modulo = std::make_unique<Tdm>();
    modCaixa = std::make_unique<TdmCaixa>();
}

void EstabelecimentoDemo::TearDown() {
    modCaixa.reset();
    modulo.reset();
    SaiDaEmpresa();
    DadosSessao() = Projeto();
    // TearDown also runs when SetUp ended early for lack of a database.
    if (TestDatabase::Available()) TestDatabase::Truncate(m_vazias);
    SetMainDatabaseName(QString());
}

}  // namespace zunfo::test
