/*
 * Exercises the service that turns print commands into rows of the queue table, against a real
 * test database. An object first loads a printer, then collects lines in a buffer and finally
 * stores the buffer as a job with the printer's data, so the tests keep to that order. The rest
 * covers what surrounds this path: redirected printers, the error history, lost sessions, one
 * connection for each thread, alerts on the screen, settings and log files. Several tests change
 * state shared by the whole process, such as the session's company or the main database name, and
 * put it back before they check results.
 */
#include "ServicoFixture.h"

#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "printing/uConexaoImpressao.h"
#include "printing/uImpressao.h"
#include "printing/uZORePosPrinter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>

using namespace zunfo;
using namespace zunfo::test;

namespace {

using Fila = ServicoImpressaoTest;

// Shows the lines collected so far without storing a job, joined by the same line break that the
// queue uses. The cast relies on New() having made a TImpressaoEscPos.
QString conteudoDe(const iImpressaoPtr& s) {
    return static_cast<TImpressaoEscPos*>(s.get())->Buffer().join(QStringLiteral("\r\n"));
}

}  // namespace

TEST_F(Fila, AJobIsStoredForThisStationWithThePrintersDataAndStoringTwiceStoresTwoRows) {
    impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao), QStringLiteral("TCP:10.0.0.9:9100"),
               QStringLiteral("maximo_tentativas = 4"));
    iImpressaoPtr s = TImpressaoEscPos::New();
    s->DoConsultaImpressora(2)->DoResetaBuffer()->DoLinhaSimples()->DoLinhaEmBranco()->DoLinhaDupla()->DoPulaLinhasFinal(2);
    // The company is switched after the printer was loaded and the buffer filled, so the rows can
    // only get 2 from the session at the moment of storing. It is put back before the first
    // ASSERT, which leaves the test at once on failure and would otherwise pass company 2 on to
    // later tests.
    const int empresaAntes = DadosSessao().iEmp;
    DadosSessao().iEmp = 2;
    s->DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("PEDIDO|15"), 15);
    // Storing does not empty the buffer and equal jobs are not merged, so the same call gives a
    // second row with the same content.
    s->DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("PEDIDO|15"), 15);
    DadosSessao().iEmp = empresaAntes;

    ASSERT_EQ(contagem("fila_impressao"), 2);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT estacao, impressora, conteudo, maximo_tentativas, tentativas, status, erro, descricao, "
                       "departamento, acao, porta, venda, data_insert IS NOT NULL, data_update, id_empresa FROM fila_impressao "
                       "ORDER BY id"));
    // The buffer lines are joined by line breaks with none after the last. The final call with 2
    // adds two feed lines.
    const QString esperado = "</ae></linha_simples>\r\n<c></c>\r\n</ae></linha_dupla>\r\n</pular_linhas>\r\n</pular_linhas>";
    while (q.next()) {
        EXPECT_EQ(q.value(0).toString(), kEstacao);
        EXPECT_EQ(q.value(1).toInt(), 2);
        EXPECT_EQ(q.value(2).toString(), esperado);
        EXPECT_EQ(q.value(3).toInt(), 4);
        EXPECT_EQ(q.value(4).toInt(), 0);
        EXPECT_EQ(q.value(5).toString(), "PENDENTE");
        EXPECT_EQ(q.value(6).toString(), "");
        EXPECT_EQ(q.value(7).toString(), "PEDIDO|15");
        EXPECT_EQ(q.value(8).toString(), "COZINHA");
        EXPECT_EQ(q.value(9).toString(), "DESKTOP");
        EXPECT_EQ(q.value(10).toString(), "TCP:10.0.0.9:9100");
        EXPECT_EQ(q.value(11).toInt(), 15);
        EXPECT_TRUE(q.value(12).toBool());
        // A new job has no update time. It is set when an attempt fails, as the test of the error
        // history shows.
        EXPECT_TRUE(q.value(13).isNull());
        EXPECT_EQ(q.value(14).toInt(), 2);  // the company whose work made the job
    }

    // The waiter-app loop marks its jobs; a reset empties the buffer.
    static_cast<TImpressaoEscPos*>(s.get())->SetTipoImpressao(TTipoImpressao::tiLoopMobile);
    // Without the reset, the five lines of the earlier job would still stand in front of this one.
    s->DoResetaBuffer()->DoLinhaEmBranco()->DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("X"), 0);
    EXPECT_EQ(valor("SELECT acao || '/' || conteudo FROM fila_impressao ORDER BY id DESC LIMIT 1").toString(),
              "LOOP MOBILE/<c></c>");
}

// The redirection holds the row number of the target and not its printer code. The two filler
// printers push the target to row 3 while its code is 5, so mixing up the two numbers would be
// noticed.
TEST_F(Fila, ARedirectedPrinterStoresForTheTargetsStationOneStepOnly) {
    // Row 3 is the USB printer of the kitchen station, itself redirected (never followed).
    impressora(1, QStringLiteral("A"), QStringLiteral("X"));
    impressora(1, QStringLiteral("B"), QStringLiteral("Y"));
    const int alvo = impressora(5, QStringLiteral("BAR COZINHA"), QStringLiteral("COZINHA"), QStringLiteral("USB:termica"),
                                QStringLiteral("maximo_tentativas = 3, emite_beep = 1, redirecionada = 1"));
    // The redirection below is written as a literal 3, so the test makes no sense if the target
    // got another row number.
    ASSERT_EQ(alvo, 3);
    impressora(2, QStringLiteral("BAR"), QString::fromLatin1(kEstacao), QStringLiteral("TCP:1.2.3.4:9100"),
               QStringLiteral("redirecionada = 3"));

    iImpressaoPtr s = TImpressaoEscPos::New();
    s->DoConsultaImpressora(2)->DoResetaBuffer()->DoLinhaEmBranco();
    s->DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("DEPARTAMENTO|7"), 7);
    // The second store must give the same row as the first. If the redirection changed the
    // object's buffer or description for good, the beep tags or the station prefix would appear
    // twice here.
    s->DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("DEPARTAMENTO|7"), 7);

    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT estacao, impressora, departamento, porta, maximo_tentativas, descricao, conteudo "
                       "FROM fila_impressao ORDER BY id"));
    int linhas = 0;
    while (q.next()) {
        ++linhas;
        // The target is itself redirected to row 1, the printer of station X. Getting COZINHA
        // shows that the chain ends after one step.
        EXPECT_EQ(q.value(0).toString(), "COZINHA");
        EXPECT_EQ(q.value(1).toInt(), 5);
        EXPECT_EQ(q.value(2).toString(), "BAR COZINHA");
        EXPECT_EQ(q.value(3).toString(), "USB:termica");
        EXPECT_EQ(q.value(4).toInt(), 3);
        // The job now belongs to another station, so the description keeps the name of the one
        // that made it.
        EXPECT_EQ(q.value(5).toString(), "[CAIXA01] DEPARTAMENTO|7");
        // The beep of the printer that prints it.
        EXPECT_EQ(q.value(6).toString(), "</beep><c></c></beep>");
    }
    // The checks in the loop would pass without running if no row came back, so the rows are
    // counted as well.
    EXPECT_EQ(linhas, 2);
}

TEST_F(Fila, AMissingRedirectTargetOrPrinterStoresNothingAndSaysWhy) {
    // Loading this printer works, because the missing target is looked up only when the job is
    // stored. That is why the first message names both methods, the outer one in front.
    impressora(2, QStringLiteral("BAR"), QString::fromLatin1(kEstacao), QString(), QStringLiteral("redirecionada = 3"));
    impressora(7, QStringLiteral("OUTRA"), QStringLiteral("OUTRO PC"));
    iImpressaoPtr s = TImpressaoEscPos::New();
    s->DoConsultaImpressora(2)->DoLinhaEmBranco();
    EXPECT_EQ(MensagemDe([&] { s->DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("X"), 1); }),
              "[DoGravaFilaImpressao] [DoConsultaImpressoraPorId] Impressora de redicionamento \"3\" não encontrada !");
    // Code 7 exists on another station only.
    EXPECT_EQ(MensagemDe([&] { TImpressaoEscPos::New()->DoConsultaImpressora(7); }),
              "[DoConsultaImpressora] Impressora código \"7\" não encontrada !");
    EXPECT_EQ(contagem("fila_impressao"), 0);
}

TEST_F(Fila, AFailedAttemptAppendsItsNumberAndFramedTextToTheHistory) {
    // The row starts with two attempts and an older text, so the test can see that the failure
    // counts on to 3 and keeps what was written before.
    TestDatabase::Exec("INSERT INTO fila_impressao (estacao, impressora, conteudo, tentativas, erro) "
                       "VALUES ('CAIXA01', 2, 'x', 2, 'anterior')");
    TImpressaoEscPos::New()->DoGravaErroFilaImpressao(1, QStringLiteral("Impressora desligada"));
    // The new entry follows the old text directly. Its number is the attempt just counted, 2 + 1,
    // and two line breaks at the end set it off from the next entry.
    EXPECT_EQ(valor("SELECT erro FROM fila_impressao").toString(),
              QString::fromUtf8("anterior3º Erro(s)\n-------------------------\r\nImpressora desligada\r\n\r\n"));
    EXPECT_EQ(valor("SELECT tentativas FROM fila_impressao").toInt(), 3);
    EXPECT_EQ(valor("SELECT data_update IS NOT NULL FROM fila_impressao").toBool(), true);
}

TEST_F(Fila, CondensedRuleLinesCentreTheTextWithHalfAsMuchFillAgain) {
    struct Caso {
        int colunas;
        QString texto;
        int antes, depois;
    };
    // With d free columns the fill is n = d + d/2 in whole numbers, as condensed letters are
    // narrower. For 48 columns and 15 letters, d is 33 and n is 49, split into 24 in front and 25
    // behind, the odd one going last. Without free columns there is no fill.
    const Caso casos[] = {
        {48, QStringLiteral("Item Fracionado"), 24, 25},
        {40, QStringLiteral("Item Fracionado"), 18, 19},  // d 25, n 37
        {48, QString(48, QLatin1Char('x')), 0, 0},
        {10, QString(14, QLatin1Char('x')), 0, 0},  // a text longer than the line: no fill
    };
    for (const Caso& c : casos) {
        // The printer is made anew for each case, so code 1 has just one row and the column count
        // is that of the case.
        TestDatabase::Truncate({"impressoras"});
        impressora(1, QStringLiteral("A"), QString::fromLatin1(kEstacao), QString(), QStringLiteral("colunas = %1").arg(c.colunas));
        iImpressaoPtr s = TImpressaoEscPos::New();
        s->DoConsultaImpressora(1)->DoTextoCondensadoCentralizado(c.texto, QLatin1Char('-'));
        EXPECT_EQ(conteudoDe(s), "<c>" + QString(c.antes, QLatin1Char('-')) + c.texto + QString(c.depois, QLatin1Char('-')) + "</c>")
            << c.colunas << " " << c.texto.toStdString();
    }
    // This call needs no printer and hands back the marked text itself.
    EXPECT_EQ(TImpressaoEscPos::New()->DoTextoNegritoCentralizado(QStringLiteral("TOTAL")), "</ce><n>TOTAL</n>");
}

TEST_F(Fila, TheBufferIsSavedAndLoadedIntoTheDriver) {
    impressora(1, QStringLiteral("A"), QString::fromLatin1(kEstacao));
    iImpressaoPtr s = TImpressaoEscPos::New();
    s->DoConsultaImpressora(1)->DoLinhaSimples()->DoLinhaEmBranco();
    const QString arquivo = home->File(QStringLiteral("job.txt"));
    // Goes from the buffer to a file and from the file to the driver. The count of 2 below shows
    // that the line breaks in the file separate the entries again.
    s->DoSalvaBuffer(arquivo)->DoCarregaBufferImpressora(arquivo);
    auto* impl = static_cast<TImpressaoEscPos*>(s.get());
    ASSERT_EQ(impl->Driver().Buffer().Count(), 2);
    EXPECT_EQ(impl->Driver().Buffer().Juntar("|"), QByteArray("</ae></linha_simples>|<c></c>"));
    // The folder does not exist, so reading fails. The next check gives a folder as the file to
    // write. Both failures come as an exception that names the method.
    EXPECT_TRUE(MensagemDe([&] { s->DoCarregaBufferImpressora(home->File(QStringLiteral("nada/nao.txt"))); })
                    .startsWith("[DoCarregaBufferImpressora] Não foi possível ler o arquivo"));
    EXPECT_TRUE(MensagemDe([&] { s->DoSalvaBuffer(home->Path()); })
                    .startsWith("[DoSalvaBuffer] "));
    // The constructor made the log folders.
    EXPECT_TRUE(QFileInfo(home->File(QStringLiteral("Log/impressao/enviadas"))).isDir());
    EXPECT_TRUE(QFileInfo(home->File(QStringLiteral("Log/impressao/geral"))).isDir());
}

TEST_F(Fila, AServiceWhoseSessionTheServerEndedStoresTheJobOnceAfterReconnecting) {
    impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao));
    iImpressaoPtr s = TImpressaoEscPos::New();
    auto* impl = static_cast<TImpressaoEscPos*>(s.get());
    s->DoConsultaImpressora(2)->DoLinhaEmBranco();
    // The query runs through the service, so the number is that of the service's own session. The
    // test's connection is another one and stays alive to end it.
    QSqlQuery pid;
    impl->DoAbreConsulta(pid, QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(pid.next());
    TestDatabase::Exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.value(0).toInt()));
    // Wait until the server really closed that session.
    QElapsedTimer t;
    t.start();
    // The server ends a session a little after the request. Storing too early could still succeed
    // on the old session and would test nothing, so the loop waits for up to three seconds.
    while (valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid.value(0).toInt())).toInt() > 0 &&
           t.elapsed() < 3000)
        QThread::msleep(10);
    QThread::msleep(50);

    // The first try meets the dead session, announces attempt 1, reconnects and repeats the
    // insert. One row shows that the repeat neither lost nor doubled the job, and the counter is
    // back at 0 for the next loss.
    s->DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("PEDIDO|1"), 1);
    EXPECT_EQ(contagem("fila_impressao"), 1);
    ASSERT_FALSE(toasts().isEmpty());
    EXPECT_EQ(toasts().first().title, "Perda de Conexão Banco de Dados");
    EXPECT_EQ(toasts().first().text, "O sistema está tentando se reconectar 1");
    EXPECT_EQ(impl->TentativaReconexao(), 0);
}

TEST_F(Fila, KeptStatementsTakeNewValuesSurviveATableChangeAndAReconnection) {
    impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao));
    impressora(3, QStringLiteral("BAR"), QString::fromLatin1(kEstacao));
    iImpressaoPtr s = TImpressaoEscPos::New();
    auto* impl = static_cast<TImpressaoEscPos*>(s.get());
    // The same text is used throughout the test, with values passed only as parameters, so that a
    // statement kept from an earlier call can be used again.
    const QString renomeia = QStringLiteral("UPDATE impressoras SET nome = ? WHERE codigo = ? AND computador = ?");
    const struct {
        const char* nome;
        int codigo;
    } casos[] = {{"COZINHA 1", 2}, {"BAR 1", 3}, {"SEM", 9}, {"COZINHA 2", 2}};
    // The result is the number of rows changed. Code 9 does not exist and gives 0, and the last
    // case renames code 2 again, which would go wrong if old values stuck to the statement.
    for (const auto& c : casos)
        EXPECT_EQ(impl->DoExecutaSQL(renomeia, {QString::fromLatin1(c.nome), c.codigo, QString::fromLatin1(kEstacao)}),
                  c.codigo == 9 ? 0 : 1)
            << c.nome;
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(nome, ',' ORDER BY codigo) FROM impressoras")).toString(),
              "COZINHA 2,BAR 1");

    // A column added under the kept "SELECT *" of the printer: the next read sees it.
    s->DoConsultaImpressora(2);
    // PostgreSQL refuses a prepared SELECT * once its columns have changed, so the service has to
    // prepare it again. Dropping the column below changes the result once more.
    TestDatabase::Exec(QStringLiteral("ALTER TABLE impressoras ADD COLUMN coluna_de_teste integer DEFAULT 7"));
    EXPECT_NO_THROW(s->DoConsultaImpressora(2));
    TestDatabase::Exec(QStringLiteral("ALTER TABLE impressoras DROP COLUMN coluna_de_teste"));
    EXPECT_NO_THROW(s->DoConsultaImpressora(3));

    // A new session has none of the old one's statements.
    ASSERT_TRUE(ReabreConexaoImpressao());
    // Prepared statements live in the server session. After reopening, the kept ones must be
    // prepared anew, or this update would name a statement that the server does not know.
    EXPECT_EQ(impl->DoExecutaSQL(renomeia, {QStringLiteral("BAR 2"), 3, QString::fromLatin1(kEstacao)}), 1);
    // A failing statement raises and leaves the next one working.
    EXPECT_THROW(impl->DoExecutaSQL(QStringLiteral("UPDATE impressoras SET nome = ? WHERE codigo = ?"),
                                    {QStringLiteral("NOME LONGO DEMAIS PARA A COLUNA QUE GUARDA SO CINQUENTA LETRAS"), 3}),
                 Exception);
    // Shows that the error before it left the connection usable, with no aborted transaction in
    // the way.
    EXPECT_EQ(impl->DoExecutaSQL(renomeia, {QStringLiteral("BAR 3"), 3, QString::fromLatin1(kEstacao)}), 1);
}

TEST_F(Fila, ObjectsOfOneThreadShareItsConnectionAndAWorkerHasItsOwn) {
    // The service's connection is told apart by its name. It differs from the one the tests query
    // with, but a second request in the same thread gets the same one.
    const QString aqui = ConexaoImpressaoDaThread().connectionName();
    EXPECT_NE(aqui, db.connectionName());
    EXPECT_EQ(ConexaoImpressaoDaThread().connectionName(), aqui);
    QString laFora;
    bool aberta = false;
    // Qt allows a database connection to be used only in the thread that made it, so the worker
    // has to get its own. Its name and state are copied out for checking after the thread has
    // ended.
    QThread* t = QThread::create([&] {
        QSqlDatabase c = ConexaoImpressaoDaThread();
        laFora = c.connectionName();
        aberta = c.isOpen();
    });
    t->start();
    t->wait();
    delete t;
    EXPECT_TRUE(aberta);
    EXPECT_NE(laFora, aqui);
    // The worker's connection goes with its thread (its thread-local storage ends just after
    // the thread reported that it finished).
    QElapsedTimer relogio;
    relogio.start();
    while (QSqlDatabase::contains(laFora) && relogio.elapsed() < 3000) QThread::msleep(5);
    EXPECT_FALSE(QSqlDatabase::contains(laFora));
}

TEST_F(Fila, AWorkersAlertReachesTheScreenThroughTheMainThread) {
    // Written by the worker and read by the main thread without a lock, hence atomic. It turns
    // true only after the alert call has returned.
    std::atomic<bool> fim{false};
    QThread* t = QThread::create([&] {
        TImpressaoEscPos::DoExibeAlertaWarning(QStringLiteral("IMPRESSORA OCUPADA"), QStringLiteral("Aguarde"));
        fim = true;
    });
    t->start();
    QElapsedTimer relogio;
    // The main thread has to handle events while the worker runs, because the alert is shown
    // through it. Going straight to wait() would leave nobody to take the alert.
    relogio.start();
    while (!fim && relogio.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    t->wait();
    delete t;
    ASSERT_TRUE(fim);
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts()[0].title, "IMPRESSORA OCUPADA");
    EXPECT_EQ(toasts()[0].tipo, 3);      // warning
    EXPECT_EQ(toasts()[0].position, 2);  // right
    EXPECT_TRUE(toasts()[0].stack);
}

TEST_F(Fila, AServerThatCannotBeReachedEndsTheOperationWithTheConnectionAlert) {
    const QString nome = QStringLiteral("zunfo_inacessivel");
    {
        // A copy of the test connection that points to port 1, where no server is expected. The
        // braces end the local handle early, since Qt wants no handle left when the connection is
        // removed by name.
        QSqlDatabase ruim = QSqlDatabase::cloneDatabase(db, nome);
        ruim.setHostName(QStringLiteral("127.0.0.1"));
        ruim.setPort(1);
    }
    SetMainDatabaseName(nome);
    bool abortou = false;
    try {
        TImpressaoEscPos::New();
    } catch (const EAbort&) {
        abortou = true;
    }
    // The main name is restored and this thread's connection fetched again before the unreachable
    // one is removed, so nothing still refers to it. The checks come last, when the database is
    // usable for the next test.
    SetMainDatabaseName(db.connectionName());
    ConexaoImpressaoDaThread();  // back on the test database
    QSqlDatabase::removeDatabase(nome);
    EXPECT_TRUE(abortou);
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts()[0].title, "Erro de Conexão");
    EXPECT_EQ(toasts()[0].text, "Não possível se conectar com banco de dados.");
}

// Reads each setting without a station file entry and then with one that says the opposite, so a
// default cannot pass for a value that was read. The functions need no printer object and see the
// new entries at the next call.
TEST_F(Fila, TheLayoutSettingsKeepTheirDefaultsAndReadTheMachineSettings) {
    EXPECT_TRUE(TImpressaoEscPos::LeConfiguracao(TConfigImpressao::ciImprimeDetalhesContaMesa));
    EXPECT_FALSE(TImpressaoEscPos::LeConfiguracao(TConfigImpressao::ciTrocaTextoCanalComanda));
    EXPECT_EQ(TImpressaoEscPos::LeConfiguracaoNumero(TConfigImpressaoNumero::cnPreFechamentoMobile), 0);
    estacao(QString::fromLatin1(kEstacao), "[MESA]\r\nIMPRIME_DETALHES_CONTA=0\r\n[COMANDA]\r\nTROCA_TEXTO_CANAL=1\r\n"
                                           "[IMPRESSAO]\r\nPRE_FECHAMENTO_MOBILE=4\r\n");
    EXPECT_FALSE(TImpressaoEscPos::LeConfiguracao(TConfigImpressao::ciImprimeDetalhesContaMesa));
    EXPECT_TRUE(TImpressaoEscPos::LeConfiguracao(TConfigImpressao::ciTrocaTextoCanalComanda));
    EXPECT_EQ(TImpressaoEscPos::LeConfiguracaoNumero(TConfigImpressaoNumero::cnPreFechamentoMobile), 4);
}

TEST_F(Fila, AnErrorLogLineGoesToTheFileOfItsPrefixAndHour) {
    // The file name contains the hour. If the clock passes a full hour during the call, the line
    // may be in either file, so the hour is noted on both sides and the second file is tried when
    // the first is empty.
    const QString antes = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyy_hh"));
    TImpressaoEscPos::DoGravaLogErro(QStringLiteral("DEPART_IMP_2"), QStringLiteral("Impressora desligada"));
    const QString depois = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyy_hh"));
    QByteArray texto = home->Read(QStringLiteral("Log/impressao/erros/DEPART_IMP_2_") + antes + QStringLiteral(".txt"));
    if (texto.isEmpty()) texto = home->Read(QStringLiteral("Log/impressao/erros/DEPART_IMP_2_") + depois + QStringLiteral(".txt"));
    EXPECT_TRUE(texto.contains(" - Impressora desligada")) << texto.toStdString();
}
