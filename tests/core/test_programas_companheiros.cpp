// The companion programs' services: real child processes found and ended by name, the
// restart of the program, versions, sizes, the backup clean-up and the downloads against the
// HTTPS stand-in (whole files only, the old file kept otherwise, the request log and the
// texts of each failure).
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDownload.h"
#include "core/uHttpRequest.h"
#include "core/uProgramasCompanheiros.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/MensagemErro.h"
#include "support/ScriptedResponder.h"
#include "support/SimuladorWeb.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/file.h>

using namespace zunfo;
using P = TProgramasCompanheiros;
using test::Reply;

namespace {

// A copy of a system program under another name, started as a child of the test.
class Filho {
public:
    Filho(const QString& pasta, const QString& nome, const QString& origem, const QStringList& argumentos) {
        const QString caminho = pasta + QLatin1Char('/') + nome;
        QFile::copy(origem, caminho);
        QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::ExeOwner);
        processo.start(caminho, argumentos);
        processo.waitForStarted(5000);
    }
    ~Filho() {
        if (processo.state() != QProcess::NotRunning) {
            processo.kill();
            processo.waitForFinished(5000);
        }
    }
    QProcess processo;
};

void escreve(const QString& arquivo, const QByteArray& dados) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
    f.write(dados);
}

QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

}  // namespace

TEST(ProgramasCompanheiros, AChildIsFoundByNameWhateverTheCaseAndEndedEvenWhenItIgnoresTheStopRequest) {
    QTemporaryDir pasta;
    Filho varnek(pasta.path(), QStringLiteral("Varnek.exe"), QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    ASSERT_EQ(varnek.processo.state(), QProcess::Running);
    EXPECT_TRUE(P::IsProcessoRodando(QStringLiteral("varnek.exe")));
    EXPECT_TRUE(P::IsProcessoRodando(QStringLiteral("VARNEK")));
    EXPECT_FALSE(P::IsProcessoRodando(QStringLiteral("Varnek2.exe")));
    EXPECT_EQ(P::KillTask(QStringLiteral("Nenhum-Programa-Assim.exe")), 0);

    EXPECT_NE(P::KillTask(QStringLiteral("VARNEK.EXE")), 0);
    EXPECT_TRUE(varnek.processo.waitForFinished(5000));
    EXPECT_EQ(varnek.processo.exitStatus(), QProcess::CrashExit) << "ended by a signal";
    EXPECT_FALSE(P::IsProcessoRodando(QStringLiteral("Varnek.exe")));

    // A program that ignores the stop request is killed after the grace period.
    const int prazo = platform::PrazoEncerramentoMs;
    platform::PrazoEncerramentoMs = 300;
    Filho teimoso(pasta.path(), QStringLiteral("Teimoso.exe"), QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("trap '' TERM; while :; do sleep 0.05; done")});
    QThread::msleep(200);  // the trap is set
    EXPECT_NE(P::KillTask(QStringLiteral("teimoso.exe")), 0);
    platform::PrazoEncerramentoMs = prazo;
    EXPECT_TRUE(teimoso.processo.waitForFinished(5000));
    EXPECT_FALSE(P::IsProcessoRodando(QStringLiteral("Teimoso.exe")));
}

TEST(ProgramasCompanheiros, OnlyThisUsersProcessesAreSeenOrEnded) {
    test::FakeProcessos processos;
    const qint64 eu = processos.UsuarioAtual();
    processos.lista = {{10, QStringLiteral("Sorbit.exe"), QStringLiteral("/opt/outro/Sorbit.exe"), eu + 1},
                       {11, QStringLiteral("Tuglan.exe"), QStringLiteral("/opt/zunfo/Tuglan.exe"), eu}};
    EXPECT_FALSE(P::IsProcessoRodando(QStringLiteral("Sorbit.exe")));
    EXPECT_EQ(P::KillTask(QStringLiteral("Sorbit.exe")), 0);
    EXPECT_TRUE(P::IsProcessoRodando(QStringLiteral("/opt/zunfo/tuglan.exe")));
    EXPECT_EQ(P::KillTask(QStringLiteral("tuglan.exe")), 1);
    EXPECT_EQ(processos.terminados, (QList<qint64>{11}));
}

TEST(ProgramasCompanheiros, RestartRecordsANormalShutdownStartsThisProgramAndEndsTheInstance) {
    test::TestHome home;
    test::FakeExecutaPrograma executor;
    int encerrou = 0;
    P::SetEncerraAplicacao([&] { ++encerrou; });
    EXPECT_TRUE(P::doReiniciaAplicacao());
    EXPECT_TRUE(TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("DESLIGOU_NORMAL"), false));
    EXPECT_EQ(executor.iniciados, QStringList{QCoreApplication::applicationFilePath()});
    EXPECT_EQ(encerrou, 1);

    // When the new instance cannot start, this one keeps running.
    executor.inicia = false;
    EXPECT_FALSE(P::doReiniciaAplicacao());
    EXPECT_EQ(encerrou, 1);
    P::SetEncerraAplicacao({});
}

TEST(ProgramasCompanheiros, VersionsKeepTheFirstTwoDigitsOfTheFirstAndLastParts) {
    struct Caso {
        const char* versao;
        const char* texto;
    } casos[] = {{"10.0.3.105", "10.0.3.10"}, {"5.3.12.7", "5.3.12.7"}, {"2024.1.0.1234", "20.1.0.12"},
                 {"1.20.300.4", "1.20.300.4"}, {"7", "7.0.0.0"}, {"", ""}};
    for (const Caso& c : casos) EXPECT_EQ(P::FormataBuildInfo(QString::fromLatin1(c.versao)), c.texto) << c.versao;

    QTemporaryDir pasta;
    escreve(pasta.filePath(QStringLiteral("Kelpra.exe")), "MZ");
    escreve(pasta.filePath(QStringLiteral("Kelpra.versao")), "10.0.3.105\nnotas\n");
    EXPECT_EQ(P::GetBuildInfo(pasta.filePath(QStringLiteral("Kelpra.exe"))), "10.0.3.10");
    EXPECT_EQ(P::GetBuildInfo(pasta.filePath(QStringLiteral("Tuglan.exe"))), "") << "no version file";
    EXPECT_EQ(P::GetBuildInfo(QString()), P::FormataBuildInfo(QCoreApplication::applicationVersion()));
}

TEST(ProgramasCompanheiros, FileSizeInWholeKilobytesAndAFileInUseRaises) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Sorbit_temp.exe"));
    escreve(arquivo, QByteArray(3 * 1024 + 1023, 'x'));
    EXPECT_EQ(P::GetFileSize(arquivo), 3.0);
    EXPECT_NE(test::MensagemDe([&] { P::GetFileSize(pasta.filePath(QStringLiteral("nao-existe"))); }),
              QStringLiteral("(nada foi levantado)"));
    QFile outro(arquivo);
    ASSERT_TRUE(outro.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(outro.handle(), LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(test::MensagemDe([&] { P::GetFileSize(arquivo); }).contains(QStringLiteral("em uso")));
}

TEST(ProgramasCompanheiros, BackupCleanUpKeepsTheDaysOfTheSettingAndNeverEntersSubfolders) {
    test::TestHome home;
    test::FakeClock relogio(QDateTime(QDate(2026, 5, 20), QTime(15, 0)));
    QTemporaryDir pasta;
    const auto arquivo = [&](const char* nome, const QDateTime& quando) {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        escreve(caminho, "dump");
        QFile f(caminho);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(quando, QFileDevice::FileModificationTime);
    };
    const QDateTime hoje(QDate(2026, 5, 20), QTime(0, 0));
    arquivo("BKP-20-05-2026-00-01.zip", hoje.addSecs(60));
    arquivo("Log-19-05-2026-23-59.txt", hoje.addSecs(-60));
    arquivo("BKP-11-05-2026-10-00.zip", hoje.addDays(-9));
    arquivo("BKP-09-05-2026-10-00.zip", hoje.addDays(-11));
    arquivo("Log-09-05-2026-10-00.txt", hoje.addDays(-11));
    // files that are not the routine's own stay whatever their age; a dump a failed run left
    // unzipped is its own
    arquivo("notas-do-tecnico.txt", hoje.addDays(-400));
    arquivo("BKP-09-05-2026-10-00.backup", hoje.addDays(-11));
    arquivo("BKP-19-05-2026-10-00.backup", hoje.addDays(-1));
    QDir(pasta.path()).mkdir(QStringLiteral("antigos"));
    arquivo("antigos/BKP-01-01-2025-10-00.zip", hoje.addDays(-400));
    const auto restantes = [&] {
        QStringList l = QDir(pasta.path()).entryList(QDir::Files, QDir::Name);
        l += QDir(pasta.filePath(QStringLiteral("antigos"))).entryList(QDir::Files, QDir::Name);
        return l;
    };
    P::doLimparBackup(pasta.path());  // default 10 days
    EXPECT_EQ(restantes(), (QStringList{"BKP-11-05-2026-10-00.zip", "BKP-19-05-2026-10-00.backup", "BKP-20-05-2026-00-01.zip",
                                        "Log-19-05-2026-23-59.txt", "notas-do-tecnico.txt", "BKP-01-01-2025-10-00.zip"}));
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("HISTORICO_BACKUP"), 0);
    P::doLimparBackup(pasta.path());
    EXPECT_EQ(restantes(), (QStringList{"BKP-20-05-2026-00-01.zip", "notas-do-tecnico.txt", "BKP-01-01-2025-10-00.zip"}));
}

// The newest archive survives even when every backup is older than the period.
TEST(ProgramasCompanheiros, BackupCleanUpNeverDeletesTheNewestArchive) {
    test::TestHome home;
    test::FakeClock relogio(QDateTime(QDate(2026, 5, 20), QTime(15, 0)));
    QTemporaryDir pasta;
    const QDateTime hoje(QDate(2026, 5, 20), QTime(0, 0));
    for (const auto& [nome, dias] : {std::pair{"BKP-01-04-2026-10-00.zip", 49}, std::pair{"BKP-02-04-2026-10-00.zip", 48},
                                     std::pair{"Log-02-04-2026-10-00.txt", 48}}) {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        escreve(caminho, "dump");
        QFile f(caminho);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(hoje.addDays(-dias), QFileDevice::FileModificationTime);
    }
    P::doLimparBackup(pasta.path());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files, QDir::Name), QStringList{"BKP-02-04-2026-10-00.zip"});
}

namespace {

struct CapturaLog {
    QStringList textos;
    CapturaLog() {
        THttpRequest::SetLogWriter([this](const QString&, const QString& pasta, const QString& texto) {
            if (pasta == QLatin1String("request-http")) textos << texto;
        });
    }
    ~CapturaLog() { THttpRequest::SetLogWriter(nullptr); }
};

class Download : public ::testing::Test {
protected:
    void SetUp() override {
        destino = pasta.filePath(QStringLiteral("Kelpra_temp.exe"));
        escreve(destino, "versao antiga");
        dialogos.AllowNotices();
    }
    QStringList esperas() const {
        QStringList l;
        for (const auto& r : dialogos.Requests())
            if (r.kind == DialogRequest::Kind::WaitShow) l << r.text;
        return l;
    }
    test::TestHome home;
    test::ScriptedResponder dialogos;
    test::SimuladorWeb web;
    QTemporaryDir pasta;
    QString destino;
    TdmDownload dm;
};

}  // namespace

TEST_F(Download, AWholeFileReplacesTheDestinationWithItsProgressInTheWaitWindow) {
    const QByteArray conteudo(200 * 1024, 'k');
    web.Publica(QStringLiteral("Kelpra.exe"), Reply::With(200, conteudo, {{"Content-Type", "application/octet-stream"}}));
    EXPECT_TRUE(dm.DoBaixarArquivo(web.UrlDownload(QStringLiteral("Kelpra.exe")), destino, true));
    EXPECT_EQ(le(destino), conteudo);
    EXPECT_EQ(dm.FTamanhoDownload, conteudo.size());
    EXPECT_EQ(dm.FTamanhoTransferido, conteudo.size());
    EXPECT_TRUE(dm.FDownloadFinalizado);
    const QStringList textos = esperas();
    ASSERT_GE(textos.size(), 3);
    EXPECT_EQ(textos.first(), "Iniciando Download ...");
    EXPECT_TRUE(textos[textos.size() - 2].startsWith(QStringLiteral("100% Baixando ... "))) << textos.join('|').toStdString();
    EXPECT_EQ(textos.last(), "Finalizando Download ...");
    EXPECT_EQ(dialogos.Requests().last().kind, DialogRequest::Kind::WaitClose);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"Kelpra_temp.exe"}) << "no temporary file left";
}

TEST_F(Download, AnErrorStatusOrACutTransferLeavesTheOldFileAndAnswersFalseOrRaises) {
    // 404: false, the old file intact (the old program answered true and emptied it).
    EXPECT_FALSE(dm.DoBaixarArquivo(web.UrlDownload(QStringLiteral("ausente.exe")), destino, true));
    EXPECT_EQ(le(destino), "versao antiga");
    EXPECT_FALSE(dm.FDownloadFinalizado);

    // Cut off mid-transfer: a network error reaches the caller, the old file intact.
    web.Publica(QStringLiteral("cortado.exe"), Reply::ResetMidBody(QByteArray(4096, 'c'), 100000));
    EXPECT_NE(test::MensagemDe([&] { dm.DoBaixarArquivo(web.UrlDownload(QStringLiteral("cortado.exe")), destino, false); }),
              QStringLiteral("(nada foi levantado)"));
    EXPECT_EQ(le(destino), "versao antiga");
    EXPECT_EQ(dialogos.Requests().last().kind, DialogRequest::Kind::WaitClose);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"Kelpra_temp.exe"});
}

TEST_F(Download, TheLoggedDownloadSendsItsHeadersLogsEachCallAndTranslatesFailures) {
    CapturaLog log;
    web.Publica(QStringLiteral("VersaoServidor.ini"), Reply::With(200, "[DLL]\r\nVERSAO=10.0.3.105\r\n"));
    THttpRequest cliente;
    EXPECT_TRUE(dm.doFazerDownload(web.UrlDownload(QStringLiteral("VersaoServidor.ini")), destino, cliente));
    EXPECT_EQ(le(destino), "[DLL]\r\nVERSAO=10.0.3.105\r\n");
    const auto pedido = web.Servidor().Requests().last();
    EXPECT_EQ(pedido.Header("Accept"), "text/html, */*");
    EXPECT_EQ(pedido.Header("User-Agent"), "Mozilla/3.0 (compatible; IndyLibrary)");
    ASSERT_EQ(log.textos.size(), 1);
    QStringList linhas = log.textos[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Data/Hora: ")));
    EXPECT_EQ(linhas[1], "URL: " + web.UrlDownload(QStringLiteral("VersaoServidor.ini")));
    EXPECT_EQ(linhas[2], "StatusCode: 200");
    EXPECT_EQ(linhas[3], "Ação: Download");
    EXPECT_EQ(linhas[4], "Recebido: Exception: ");

    // 404: false, logged with its status, the file untouched.
    THttpRequest c404;
    EXPECT_FALSE(dm.doFazerDownload(web.UrlDownload(QStringLiteral("nada.ini")), destino, c404));
    EXPECT_TRUE(log.textos.last().contains(QStringLiteral("\r\nStatusCode: 404\r\n")));
    EXPECT_EQ(le(destino), "[DLL]\r\nVERSAO=10.0.3.105\r\n");

    // Reset mid-transfer: the update server's text, status -1 in the log.
    web.Publica(QStringLiteral("cortado.exe"), Reply::ResetMidBody(QByteArray(2048, 'c'), 50000));
    THttpRequest cReset;
    EXPECT_EQ(test::MensagemDe([&] { dm.doFazerDownload(web.UrlDownload(QStringLiteral("cortado.exe")), destino, cReset); }),
              QStringLiteral("Infelizmente nosso SERVIDOR de ATUALIZAÇÕES está temporariamente indisponível"));
    linhas = log.textos.last().split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas.value(2), "StatusCode: -1");
    EXPECT_TRUE(linhas.value(4).startsWith(QStringLiteral("Recebido: Exception: ")));
    EXPECT_GT(linhas.value(4).size(), QStringLiteral("Recebido: Exception: ").size());
    EXPECT_EQ(le(destino), "[DLL]\r\nVERSAO=10.0.3.105\r\n");

    // A stall past the read time-out.
    const int leitura = TdmDownload::TempoLeituraMs;
    TdmDownload::TempoLeituraMs = 400;
    web.Publica(QStringLiteral("parado.exe"), Reply::Stall());
    THttpRequest cParado;
    EXPECT_EQ(test::MensagemDe([&] { dm.doFazerDownload(web.UrlDownload(QStringLiteral("parado.exe")), destino, cParado); }),
              QStringLiteral("Infelizmente o tempo de Download pode ter demorado mais que o normal"));
    TdmDownload::TempoLeituraMs = leitura;
    EXPECT_TRUE(log.textos.last().contains(QStringLiteral("\r\nStatusCode: -1\r\n")));

    // Anything else: "Erro: " and the reason.
    THttpRequest cRecusado;
    EXPECT_TRUE(test::MensagemDe([&] {
                    dm.doFazerDownload(QStringLiteral("https://127.0.0.1:%1/x").arg(test::LoopbackServer::RefusedPort()),
                                       destino, cRecusado);
                }).startsWith(QStringLiteral("Erro: ")));
    EXPECT_EQ(le(destino), "[DLL]\r\nVERSAO=10.0.3.105\r\n");
}
