/*
 * Gives each marketplace test its own program folder and simulated store, and checks the whole run
 * for leaked credentials. A global environment empties the output folder and collects Qt messages
 * before the first test; after the last one it searches the files and messages for the values
 * listed by SegredosDosTestes. In between, the fixture points ZUNFO_HOME at the test's folder, and
 * its helpers read the request logs written there. The collected messages and registered secrets
 * are shared by all tests of the process under one mutex.
 */
#include "MarketplaceTeste.h"

#include "core/Conexao.Adaptadores.h"
#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "core/uWin1252.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QUrl>

namespace zunfo::test {
namespace {

// Each share of a sharded run cleans and checks a folder of its own.
QString saida() {
    // Google Test sets this variable for a sharded run: shard 2 works in "<base>/parte-2", so
    // clearing its folder does not delete what another shard is writing.
    const QString parte = qEnvironmentVariable("GTEST_SHARD_INDEX");
    const QString base = QStringLiteral(ZUNFO_TEST_SAIDA_MARKETPLACE);
    return parte.isEmpty() ? base : base + QStringLiteral("/parte-") + parte;
}

QMutex g_mutex;
QStringList g_segredos;
QStringList g_mensagensQt;
QtMessageHandler g_handlerAnterior = nullptr;

void guardaMensagem(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    {
        // The lock ends before the previous handler is called: QMutex is not recursive, so a
        // handler that logged a message itself would otherwise deadlock here.
        QMutexLocker lock(&g_mutex);
        g_mensagensQt << texto;
    }
    if (g_handlerAnterior) g_handlerAnterior(tipo, contexto, texto);
}

// Before the run: a clean output folder and every Qt message kept. After it: no credential of
// the tests in any file there nor in any message.
class TVerificaSegredos : public ::testing::Environment {
public:
    void SetUp() override {
        QDir(saida()).removeRecursively();
        QDir().mkpath(saida());
        g_handlerAnterior = qInstallMessageHandler(guardaMensagem);
    }
    void TearDown() override {
        qInstallMessageHandler(g_handlerAnterior);
        // Taken before g_mutex is locked below, because SegredosDosTestes locks the same mutex.
        const QStringList segredos = SegredosDosTestes();
        QDirIterator it(saida(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QFile f(caminho);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray conteudo = f.readAll();
            // Each secret is sought as UTF-8, as Latin-1 and percent-encoded, since a logged URL
            // carries "&" as "%26" and "#" as "%23" and would not match the plain text.
            for (const QString& s : segredos)
                for (const QByteArray& forma : {s.toUtf8(), s.toLatin1(), QUrl::toPercentEncoding(s)})
                    if (conteudo.contains(forma))
                        ADD_FAILURE() << "credencial \"" << s.toStdString() << "\" em " << caminho.toStdString();
        }
        QMutexLocker lock(&g_mutex);
        for (const QString& m : std::as_const(g_mensagensQt))
            for (const QString& s : segredos)
                if (m.contains(s)) ADD_FAILURE() << "credencial \"" << s.toStdString() << "\" na saída: " << m.toStdString();
    }
};

// Registration happens during static initialization, before the tests run. Google Test owns the
// object and deletes it, so nothing here may.
[[maybe_unused]] ::testing::Environment* const g_ambiente = ::testing::AddGlobalTestEnvironment(new TVerificaSegredos);

}  // namespace

QStringList SegredosDosTestes() {
    const TLojaSimulada loja = LojaTavlio(kHashTavlio);
    QMutexLocker lock(&g_mutex);
    // The hash is also listed without its underscores, so that a copy stripped of them is caught
    // too.
    return QStringList{kHashTavlio, QString(kHashTavlio).remove(QLatin1Char('_')), loja.Senha, loja.Token} + g_segredos;
}

void RegistraSegredoDeTeste(const QString& aValor) {
    QMutexLocker lock(&g_mutex);
    if (!g_segredos.contains(aValor)) g_segredos << aValor;
}

void MarketplaceTeste::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is emptied at the start rather than the end, which leaves the files in place for
    // the check after the run.
    m_pasta = saida() + QLatin1Char('/') + QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') +
              QString::fromLatin1(info->name());
    QDir(m_pasta).removeRecursively();
    QDir().mkpath(m_pasta);
    // qgetenv gives an empty value both for an unset variable and for an empty one; this flag lets
    // TearDown tell them apart and unset it again.
    m_tinhaHome = qEnvironmentVariableIsSet("ZUNFO_HOME");
    m_homeAnterior = qgetenv("ZUNFO_HOME");
    qputenv("ZUNFO_HOME", m_pasta.toUtf8());
    // Must follow the change of ZUNFO_HOME and come before the settings and secrets below are
    // written, so that they land in this test's folder.
    Paths::Reset();

    RotasTavlio(sim);
    sim.Configura(QStringLiteral("TAVLIO"));
    sim.ComEstado([](TEstadoSimulado& e) { e.Lojas[QStringLiteral("TAVLIO")] = LojaTavlio(kHashTavlio); });
    TSegredos::Grava(QStringLiteral("TAVLIO"), QStringLiteral("PASSWORD_RESTAURANTE"), kHashTavlio);
}

void MarketplaceTeste::TearDown() {
    if (m_tinhaHome) qputenv("ZUNFO_HOME", m_homeAnterior);
    else qunsetenv("ZUNFO_HOME");
    Paths::Reset();
}

QStringList MarketplaceTeste::ArquivosLog(const QString& aPlataforma) const {
    const QDir pasta(m_pasta + QStringLiteral("/Log/integracao"));
    QStringList nomes = pasta.entryList({QStringLiteral("log_") + aPlataforma + QStringLiteral("_*.txt")}, QDir::Files,
                                        QDir::Name);
    return nomes;
}

QStringList MarketplaceTeste::Blocos(const QString& aPlataforma) const {
    QStringList blocos;
    for (const QString& nome : ArquivosLog(aPlataforma)) {
        QFile f(m_pasta + QStringLiteral("/Log/integracao/") + nome);
        if (!f.open(QIODevice::ReadOnly)) continue;
        // Each block ends with the line break of the log writer after its last line.
        const QString texto = Win1252::Decode(f.readAll());
        // Splitting on the blank line also removes the last line's own break, so one is put back:
        // "a\r\nb\r\n\r\n" yields "a\r\nb\r\n".
        for (const QString& b : texto.split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts)) blocos << b + QStringLiteral("\r\n");
    }
    return blocos;
}

Integracao::Interfaces::TEvLog MarketplaceTeste::Sink() {
    // Captures the fixture, so a connector holding this sink must not log after the test has
    // ended.
    return [this](const QString& texto) { log << texto; };
}

void LojaIfoodTeste() {
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_situacao, id_usuario) "
                       "VALUES (7, 1, localtimestamp, localtime, 4, 5)");
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004) VALUES (12, 1, 'COCA LATA', '12')");
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, ifood, forma_padrao) VALUES "
                       "(1, 1, 'DINHEIRO', 1, 'DIN', true)");
}

iConexaoPtr NovaConexaoTeste() {
    const auto p = TestDatabase::Params();
    return TConexaoZeos::New()
        ->DataBase(p.database)
        ->User(p.user)
        ->Password(p.password)
        ->Server(p.host)
        ->Porta(QString::number(p.port))
        ->LerParametros();
}

}  // namespace zunfo::test
