/*
 * Sets up each card-terminal test: the base sale fixture runs first, then three tables are
 * emptied, the clock is fixed and the station's name, serial and session are written. TearDown
 * cleans up with the base last. The simulators log in with the same role and password that SetUp
 * hands to the database.
 */
#include "TefFixture.h"

#include "core/uConfigIni.h"
#include "core/uSessao.h"
#include "sales/uDmTEF.h"

#include <QCoreApplication>

namespace zunfo::test {

namespace {
const QStringList kTabelas{"fila_tef", "log_tef", "fila_impressao"};
const QString kSenha = QStringLiteral("senha-terminal-de-teste");
}  // namespace

QString TefTest::usuarioTerminal() {
    return QStringLiteral("zunfo_terminal_%1").arg(QCoreApplication::applicationPid());
}

void TefTest::SetUp() {
    VendasTest::SetUp();
    if (IsSkipped()) return;
    TestDatabase::Truncate(kTabelas);
    relogio = std::make_unique<FakeClock>(QDateTime(QDate(2026, 3, 10), QTime(14, 0)));
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("NOME_COMPUTADOR"), QStringLiteral("CAIXA01"));
    serialEstacao(QStringLiteral("SERIAL-A"));
    DadosSessao().iIDCaixa = 5;
    DadosSessao().sUsuarioCaixa = QStringLiteral("MARIA CAIXA");
    DadosSessao().sUsuario = QStringLiteral("MARIA");
    // The role name holds the process id, so one creation serves the whole run. The flag is set
    // after the call, so a throw leaves it to be tried again.
    static bool criado = false;
    if (!criado) {
        TdmTEF::doConfiguraUsuarioTerminal(usuarioTerminal(), kSenha);
        criado = true;
    }
}

void TefTest::TearDown() {
    relogio.reset();
    DadosSessao().iIDCaixa = 0;
    if (TestDatabase::Available()) TestDatabase::Truncate(kTabelas);
    VendasTest::TearDown();
}

std::unique_ptr<SimuladorTerminalTEF> TefTest::terminal(const QString& serial) {
    return std::make_unique<SimuladorTerminalTEF>(serial, usuarioTerminal(), kSenha);
}

void TefTest::serialEstacao(const QString& serial) {
    TConfigIni::GravaString(QStringLiteral("TEF"), QStringLiteral("SERIAL_MAQUINETA"), serial);
}

QString TefTest::texto(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }

}  // namespace zunfo::test
