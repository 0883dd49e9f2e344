// The print queue worker against the real database and loopback printers: selection, the
// failure classes and alerts, the copies, the preview, printers that vanish, refuse or never
// read, and workers killed halfway or racing one another for a row or a port.
#include "ServicoFixture.h"

#include "core/uClock.h"
#include "core/uDm.h"
#include "core/uPaths.h"
#include "printing/uFilaImpressao.h"
#include "printing/uImpressao.h"
#include "printing/uZOReDevicePorta.h"
#include "printing/uZORePosPrinter.h"
#include "support/ImpressoraTcpFalsa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <unistd.h>

namespace zunfo::test {
namespace {

// Real time, but the driver's pauses (the cut's 500 ms, the pacing) kept short.
class RelogioCurto : public IClock {
public:
    // Installs itself as the global clock, so at most one can live at a time; the destructor takes
    // it out again before the object is gone.
    RelogioCurto() {
        m_t.start();
        Clock::Set(this);
    }
    ~RelogioCurto() override { Clock::Set(nullptr); }
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    qint64 Ticks() const override { return m_t.elapsed(); }
    // Notes the length asked for but sleeps 2 ms at most: a pause of 500 is recorded as 500 and
    // lasts 2. Tests can therefore check pauses without waiting for them.
    void Sleep(int ms) override {
        Esperas << ms;
        // Runs before the sleep, so a test sees the database as it is when the worker starts to
        // pause.
        if (AoEsperar) AoEsperar(ms);
        if (ms > 0) ::usleep(useconds_t(qMin(ms, 2)) * 1000);
    }
    QList<int> Esperas;
    std::function<void(int)> AoEsperar;

private:
    QElapsedTimer m_t;
};

// Keeps what a printer received as a file to look at by hand. A file that cannot be opened is
// ignored, so this does not decide a test.
void guarda(const char* caso, const QByteArray& bytes) {
    QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
    QFile f(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/%1.bin").arg(QLatin1String(caso)));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

class FilaWorker : public ServicoImpressaoTest {
protected:
    void SetUp() override {
        ServicoImpressaoTest::SetUp();
        // The hook and the preview callback are static and outlive a test. They are emptied before
        // and after each one, because their lambdas capture locals of the test by reference.
        TFilaImpressao::Gancho() = {};
        TFilaImpressao::ExibePreview() = {};
        // The alert checks depend on both message settings, so they are fixed here instead of
        // being left to the defaults.
        modulo->FDadosEmpresa.ExibeMsgErroImpressora = true;
        modulo->FDadosEmpresa.ExibeMsgOcupadaImpressora = true;
    }
    void TearDown() override {
        TFilaImpressao::Gancho() = {};
        TFilaImpressao::ExibePreview() = {};
        ServicoImpressaoTest::TearDown();
    }

    // A printer of this station on the loopback printer: plain text, no feeds, short time-out.
    int impressoraTcp(int codigo, const QString& nome, const ImpressoraTcpFalsa& p, const QString& extra = QString(),
                      const QString& computador = QString::fromLatin1(kEstacao)) {
        // Defaults that keep the received bytes equal to those of bytesDe; a test changes a column
        // through extra.
        QStringList colunas{QStringLiteral("protocolo = 1"), QStringLiteral("pular_linha_inicio = 0"),
                            QStringLiteral("pular_linha_final = 0"), QStringLiteral("bytes_interval = 0"),
                            QStringLiteral("timeout = 1"), QStringLiteral("controla_porta = 0")};
        // The list is cut at commas, so a value given in extra must not contain one.
        for (const QString& e : extra.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString coluna = e.section(QLatin1Char('='), 0, 0).trimmed();
            // A column named in extra replaces its default, so it is assigned once: "vias = 2,
            // pular_linha_inicio = 1" removes "pular_linha_inicio = 0" and then appends both.
            colunas.erase(std::remove_if(colunas.begin(), colunas.end(),
                                         [&](const QString& c) { return c.section(QLatin1Char('='), 0, 0).trimmed() == coluna; }),
                          colunas.end());
            colunas << e.trimmed();
        }
        return impressora(codigo, nome, computador, p.TextoPorta(), colunas.join(QStringLiteral(", ")));
    }
    // Stores a pending job and returns its id, or 0 with a recorded failure. Printer name and port
    // are looked up by code and station, so the printer has to be registered first; without it
    // both are stored as null.
    static int job(int impressora, const QString& conteudo, const QString& estacao = QString::fromLatin1(kEstacao),
                   const QString& extra = QString()) {
        QSqlQuery q(TestDatabase::Connection());
        q.prepare(QStringLiteral("INSERT INTO fila_impressao (estacao, impressora, conteudo, maximo_tentativas, status, "
                                 "descricao, departamento, acao, porta) VALUES (?, ?, ?, 10, 'PENDENTE', 'TESTE|1', "
                                 "(SELECT nome FROM impressoras WHERE codigo = ? AND computador = ?), 'DESKTOP', "
                                 "(SELECT porta FROM impressoras WHERE codigo = ? AND computador = ?)) RETURNING id"));
        // The placeholders are positional: station, printer and content, then the pair printer and
        // station once for the name and once for the port.
        for (const QVariant& v : QVariantList{estacao, impressora, conteudo, impressora, estacao, impressora, estacao})
            q.addBindValue(v);
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << "job not stored";
            return 0;
        }
        const int id = q.value(0).toInt();
        // The extra assignments go into the statement as SQL text, so strings in them need their
        // own quotes.
        if (!extra.isEmpty()) TestDatabase::Exec(QStringLiteral("UPDATE fila_impressao SET %1 WHERE id = %2").arg(extra).arg(id));
        return id;
    }
    static QString status(int id) { return valor(QStringLiteral("SELECT status FROM fila_impressao WHERE id = %1").arg(id)).toString(); }
    static int tentativas(int id) {
        return valor(QStringLiteral("SELECT tentativas FROM fila_impressao WHERE id = %1").arg(id)).toInt();
    }
    static QString erro(int id) { return valor(QStringLiteral("SELECT erro FROM fila_impressao WHERE id = %1").arg(id)).toString(); }
    // One complete pass of the worker over the queue, in this process; it returns when the pass
    // has ended.
    static void roda() { TImpressaoEscPos::New()->DoProcessaFilaImpressao(); }

    // The bytes one job makes on that printer row, printed alone by a driver of our own.
    static QByteArray bytesDe(const QString& conteudo, int vias = 1) {
        QByteArray r;
        TZORePosPrinter d;
        auto mem = std::make_unique<TZOReDeviceMemoria>();
        // The driver takes ownership of the device, so the raw pointer is kept to read the bytes
        // and is valid only while the driver lives.
        TZOReDeviceMemoria* m = mem.get();
        d.SetDevice(std::move(mem));
        d.SetPorta(QStringLiteral("NULL"));
        // These settings have to match what the worker uses for a row made by impressoraTcp, since
        // tests compare the two outputs byte by byte.
        d.SetModelo(TZORePosPrinterModelo::ppEscPosEpson);
        d.SetControlePorta(false);
        d.SetEspacoEntreLinhas(40);
        d.SetPaginaDeCodigo(TZORePosPaginaCodigo::pcNone);
        for (int i = 0; i < vias; ++i) {
            // Each copy is a full cycle of opening, printing, cutting and closing, so the bytes of
            // two copies are those of one copy twice.
            d.Ativar();
            for (const QString& l : conteudo.split(QStringLiteral("\r\n"))) d.Buffer().Add(l);
            // The worker ends a job with the reset tag too, and the cut follows it.
            d.Buffer().Add(QStringLiteral("</reset>"));
            d.CortarPapel(true);
            d.Imprimir(QByteArray(), false, true, true, 1);
            d.Desativar();
        }
        return m->Gravado;
    }

    // As a member of the fixture it is in place before SetUp and until after TearDown, so no part
    // of a test runs on the normal clock.
    RelogioCurto relogio;
};

// ---------------------------------------------------------------- failure classes

struct CasoFalha {
    const char* erro;
    // Value for forcar_reimpressao. In the table it decides the outcome of a connection reset; the
    // missing port and the paper error give the job up even with 1.
    int forcar;
    const char* status;
    const char* alerta;
};

// Throws each error text from the hook and checks how the worker sorts it by its wording: job kept
// or given up, and which alert is shown.
TEST_F(FilaWorker, EachFailureClassKeepsOrGivesUpTheJobWithItsAlert) {
    const char* kVerifique = "Impressora com erro, verifique:\r\n- Verifique se a impressora está ligada\r\n"
                             "- Cabo de Rede ou USB da impressora\r\n- Cabo de Rede do Computador";
    const CasoFalha casos[] = {
        {"Erro ao enviar dados para 10.0.0.9:9100: Connection timed out", 0, "PENDENTE", kVerifique},
        {"Erro de conexão com a impressora 10.0.0.9:9100 - Connection refused. Verifique se a impressora está ligada e o cabo "
         "de rede ou usb", 0, "PENDENTE", kVerifique},
        {"Erro ao enviar dados para 10.0.0.9:9100: Connection reset by peer", 0, "FALHA",
         "A impressora forçou uma desconexão, a impressão pode não ter sido finalizada !\r\n\r\nA impressão será cancelada !"},
        {"Erro ao enviar dados para 10.0.0.9:9100: Connection reset by peer", 1, "PENDENTE",
         "A impressora forçou uma desconexão, a impressão pode não ter sido finalizada !"},
        {"Erro, dispositivo /dev/usb/lp0 não encontrado", 0, "PENDENTE",
         "Impressora não encontrada, verifique se o equipamento está ligado e plugado no computador ."},
        {"Porta não definida", 1, "FALHA",
         "Porta de comunicação com a impressora não foi configurada no sistema.\r\n\r\nA impressão será cancelada !"},
        {"Impressora Sem Papel", 1, "FALHA", "Impressora Sem Papel\r\n\r\nA impressão será cancelada !"},
    };
    ImpressoraTcpFalsa p;
    for (const CasoFalha& c : casos) {
        SCOPED_TRACE(c.erro);
        // Each case starts with empty tables and no dialogs, because it expects exactly one
        // attempt and one alert.
        TestDatabase::Truncate({"impressoras", "fila_impressao"});
        dialogs.Clear();
        impressoraTcp(2, QStringLiteral("COZINHA"), p, QStringLiteral("forcar_reimpressao = %1").arg(c.forcar));
        const int id = job(2, QStringLiteral("X-BURGER"));
        const QString erroTexto = QString::fromUtf8(c.erro);
        // The text is captured by value because the static hook outlives this pass of the loop. It
        // throws right after the claim, before any connection is made.
        TFilaImpressao::Gancho() = [erroTexto](TFilaImpressao::TPonto ponto, int) {
            if (ponto == TFilaImpressao::TPonto::ReservaFeita) throw Exception(erroTexto);
        };
        roda();
        EXPECT_EQ(status(id), QLatin1String(c.status));
        EXPECT_EQ(tentativas(id), 1);
        EXPECT_TRUE(erro(id).contains(erroTexto));
        // A failure must also give the claim back, or the job would look taken to the next run.
        EXPECT_EQ(valor(QStringLiteral("SELECT reservado_por IS NULL FROM fila_impressao WHERE id = %1").arg(id)).toBool(), true);
        ASSERT_EQ(toasts().size(), 1);
        EXPECT_EQ(toasts()[0].title, "1x tentativa(s) impressão COZINHA");
        EXPECT_EQ(toasts()[0].text, QString::fromUtf8(c.alerta));
    }
    // Confirms that the errors came from the hook and not from the loopback printer.
    EXPECT_EQ(p.Conexoes(), 0);
}

TEST_F(FilaWorker, AlertsComeOnTheFirstAndThirdFailuresNotTheSecond) {
    ImpressoraTcpFalsa p;
    // Closing the printer gives a real refusal, a failure that leaves the job pending and so lets
    // the attempts add up.
    p.Fechar();  // refuses: the job stays pending
    impressoraTcp(2, QStringLiteral("COZINHA"), p);
    const int id = job(2, QStringLiteral("PIZZA"));
    // Alerts shown so far, noted after each run: 1, 1, 2 means that the second failure was silent.
    QList<int> alertas;
    for (int i = 0; i < 3; ++i) {
        roda();
        alertas << int(toasts().size());
    }
    EXPECT_EQ(alertas, (QList<int>{1, 1, 2}));
    EXPECT_EQ(toasts()[1].title, "3x tentativa(s) impressão COZINHA");
    EXPECT_EQ(status(id), "PENDENTE");
    EXPECT_EQ(tentativas(id), 3);
    EXPECT_TRUE(erro(id).contains("Connection refused"));
    // The stored error text carries the number of the failure as well as its cause.
    EXPECT_TRUE(erro(id).contains("3º Erro(s)"));
}

TEST_F(FilaWorker, APrinterCodeNoLongerRegisteredGivesTheJobUpAtOnce) {
    // No printer is registered in this test, so code 7 leads nowhere.
    const int id = job(7, QStringLiteral("SUCO"));
    roda();
    EXPECT_EQ(status(id), "FALHA");
    // Given up after one attempt although ten are allowed, since trying again cannot bring the
    // printer back.
    EXPECT_EQ(tentativas(id), 1);
    EXPECT_TRUE(erro(id).contains("Impressora código \"7\" não encontrada !")) << erro(id).toStdString();
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_TRUE(toasts()[0].text.endsWith("A impressão será cancelada !"));
}

// ---------------------------------------------------------------- selection

TEST_F(FilaWorker, PrintsOnlyThisStationsPendingRowsInIdOrder) {
    ImpressoraTcpFalsa p;
    impressoraTcp(2, QStringLiteral("COZINHA"), p);
    // The same code and port registered for a second station: a printer is identified by code and
    // computer together.
    impressoraTcp(2, QStringLiteral("COZINHA"), p, QString(), QStringLiteral("CAIXA02"));
    // Stored first but moved to a higher id below, so order of storing and order of id differ and
    // the test can tell which one the worker follows.
    const int c = job(2, QStringLiteral("TERCEIRO"));
    const int a = job(2, QStringLiteral("PRIMEIRO"));
    const int b = job(2, QStringLiteral("SEGUNDO"));
    TestDatabase::Exec(QStringLiteral("UPDATE fila_impressao SET id = id + 100 WHERE id = %1").arg(c));
    const int outra = job(2, QStringLiteral("OUTRA ESTACAO"), QStringLiteral("CAIXA02"));
    // Has used up its 3 of 3 attempts. The run marks it as failed even though it belongs to the
    // other station.
    const int esgotadaOutra = job(2, QStringLiteral("ESGOTADA"), QStringLiteral("CAIXA02"), QStringLiteral("tentativas = 3, maximo_tentativas = 3"));
    const int impresso = job(2, QStringLiteral("JA IMPRESSO"), QString::fromLatin1(kEstacao), QStringLiteral("status = 'IMPRESSO'"));
    const int removido = job(2, QStringLiteral("REMOVIDO"), QString::fromLatin1(kEstacao), QStringLiteral("status = 'REMOVIDO'"));
    // With no attempts allowed the job is given up without being printed.
    const int semTentativas = job(2, QStringLiteral("ZERO"), QString::fromLatin1(kEstacao), QStringLiteral("maximo_tentativas = 0"));
    roda();
    p.EsperarSilencio();
    const QByteArray r = p.Recebido();
    guarda("selecao", r);
    // Equality of the whole stream proves the order and also that no other row was printed.
    EXPECT_EQ(r, bytesDe(QStringLiteral("PRIMEIRO")) + bytesDe(QStringLiteral("SEGUNDO")) + bytesDe(QStringLiteral("TERCEIRO")));
    // The first job is looked up under its new id.
    for (int id : {a, b, c + 100}) EXPECT_EQ(status(id), "IMPRESSO");
    EXPECT_EQ(status(outra), "PENDENTE");
    EXPECT_EQ(status(esgotadaOutra), "FALHA");
    EXPECT_EQ(status(semTentativas), "FALHA");
    EXPECT_EQ(status(impresso), "IMPRESSO");
    EXPECT_EQ(status(removido), "REMOVIDO");
    // The worker opens one connection for each job, even with the same printer three times in a
    // row.
    EXPECT_EQ(p.Conexoes(), 3);
}

// ---------------------------------------------------------------- copies and preview

TEST_F(FilaWorker, EveryCopyIsTheJobItselfWithItsFeedsAndCut) {
    ImpressoraTcpFalsa p;
    // The slash in the name is there for the log: it may not reach a file name, and the file
    // looked for below has an underscore in its place.
    impressoraTcp(2, QStringLiteral("COZ/INHA"), p,
                  QStringLiteral("vias = 2, pular_linha_inicio = 1, pular_linha_final = 2, tag_corte = '</corte_total>'"));
    const int id = job(2, QStringLiteral("1 X-BURGER\r\n2 COCA"));
    roda();
    p.EsperarSilencio();
    const QByteArray r = p.Recebido();
    guarda("vias", r);
    // The halves can be compared only if the length is even.
    ASSERT_EQ(r.size() % 2, 0);
    const QByteArray primeira = r.left(r.size() / 2);
    EXPECT_EQ(primeira, r.mid(r.size() / 2)) << "both copies alike";
    // This driver is used just to look up the cut commands of the model.
    TZORePosPrinter epson;
    epson.SetModelo(TZORePosPrinterModelo::ppEscPosEpson);
    EXPECT_TRUE(primeira.endsWith(epson.PosPrinter().Cmd().FCorteTotal)) << "the cut tag ends each copy";
    // The row's own cut tag takes the place of the partial cut instead of being added to it.
    EXPECT_FALSE(primeira.contains(epson.PosPrinter().Cmd().FCorteParcial));
    EXPECT_EQ(status(id), "IMPRESSO");
    // The sent-jobs log holds one copy as it went: one feed, the job, two feeds, the reset.
    const QStringList logs = QDir(home->File(QStringLiteral("Log/impressao/enviadas"))).entryList({QStringLiteral("COZ_INHA_DATA_*_VENDA_0.txt")});
    ASSERT_EQ(logs.size(), 1);
    // The log holds the tags and text, not the printer's bytes, and it does not include the cut.
    EXPECT_EQ(home->Read(QStringLiteral("Log/impressao/enviadas/") + logs[0]),
              "</pular_linhas>\r\n1 X-BURGER\r\n2 COCA\r\n</pular_linhas>\r\n</pular_linhas>\r\n</reset>");
}

TEST_F(FilaWorker, NoCopiesPrintsNothingButLogsAndMarksTheJob) {
    ImpressoraTcpFalsa p;
    impressoraTcp(2, QStringLiteral("BAR"), p, QStringLiteral("vias = 0"));
    const int id = job(2, QStringLiteral("CAIPIRINHA"));
    roda();
    // IMPRESSO here means that the job was dealt with, not that paper came out.
    EXPECT_EQ(status(id), "IMPRESSO");
    EXPECT_TRUE(p.Recebido().isEmpty());
    EXPECT_EQ(QDir(home->File(QStringLiteral("Log/impressao/enviadas"))).entryList({QStringLiteral("BAR_DATA_*")}).size(), 1);
}

TEST_F(FilaWorker, PreviewSendsNothingShowsTheTextAndRemovesItsFile) {
    ImpressoraTcpFalsa p;
    impressoraTcp(2, QStringLiteral("COZINHA"), p, QStringLiteral("visualizar = 1, vias = 1, pular_linha_inicio = 3"));
    QStringList vistos;
    // Stands in for the preview window and collects the text; TearDown empties it before the
    // captured list could be used again.
    TFilaImpressao::ExibePreview() = [&](const QString& t) { vistos << t; };
    // Starts with a tag and has accents, to show that the preview receives translated text.
    const int id = job(2, QStringLiteral("</ce>PÃO DE QUEIJO\r\nCAFÉ"));
    const int seguinte = job(2, QStringLiteral("SEGUNDO"));
    roda();
    ASSERT_EQ(vistos.size(), 2) << erro(id).toStdString();
    // Either spelling is accepted, since the accents depend on the code page of the driver.
    EXPECT_TRUE(vistos[0].contains(QStringLiteral("PÃO DE QUEIJO")) || vistos[0].contains(QStringLiteral("PAO DE QUEIJO")))
        << vistos[0].toStdString();
    EXPECT_FALSE(vistos[0].contains(QLatin1String("</"))) << "tags are translated, not shown";
    EXPECT_EQ(p.Conexoes(), 0);
    EXPECT_EQ(status(id), "IMPRESSO");
    EXPECT_EQ(status(seguinte), "IMPRESSO");
    // The preview goes through a file in this folder, which has to be gone once the text was
    // shown.
    EXPECT_TRUE(QDir(TZOReDevicePorta::PastaArquivos()).entryList({QStringLiteral("visualizar_*")}).isEmpty());
}

// ---------------------------------------------------------------- printers that misbehave

TEST_F(FilaWorker, APrinterThatVanishesMidJobGetsTheWholeJobAtTheNextRun) {
    ImpressoraTcpFalsa p;
    // With forcar_reimpressao = 1 a reset connection leaves the job pending; with 0 it would be
    // given up and there would be no second run to check.
    impressoraTcp(2, QStringLiteral("COZINHA"), p, QStringLiteral("bytes_count = 256, bytes_interval = 1, forcar_reimpressao = 1"));
    QStringList linhas;
    // Each line has 27 characters, so 400 lines are over 10,800 bytes and the break at 600 falls
    // well inside the job.
    for (int i = 0; i < 400; ++i) linhas << QStringLiteral("%1 LINHA DO PEDIDO GRANDE").arg(i, 4, 10, QLatin1Char('0'));
    const QString conteudo = linhas.join(QStringLiteral("\r\n"));
    const int id = job(2, conteudo);
    p.SumirDepoisDe(600);
    roda();
    EXPECT_EQ(status(id), "PENDENTE");
    EXPECT_EQ(tentativas(id), 1);
    EXPECT_TRUE(erro(id).toLower().contains("connection reset")) << erro(id).toStdString();
    // The fragment of the first run stays in the buffer, so the second run is compared from this
    // point on.
    const qsizetype antes = p.Recebido().size();
    roda();
    // The whole job first (a loaded machine can pause the reading side past any quiet spell),
    // then quiet, so nothing more follows it.
    p.EsperarBytes(antes + bytesDe(conteudo).size(), 10000);
    p.EsperarSilencio();
    guarda("some", p.Recebido());
    // The job is sent again from its first byte, not continued from where the printer vanished.
    EXPECT_EQ(p.Recebido().mid(antes), bytesDe(conteudo));
    EXPECT_EQ(status(id), "IMPRESSO");
}

TEST_F(FilaWorker, APrinterThatRefusesLeavesTheJobPending) {
    ImpressoraTcpFalsa p;
    impressoraTcp(2, QStringLiteral("COZINHA"), p);
    p.Fechar();
    const int id = job(2, QStringLiteral("PASTEL"));
    roda();
    guarda("recusa", p.Recebido());
    EXPECT_EQ(status(id), "PENDENTE");
    // A refused connection counts as an attempt, unlike a port held by another station, which
    // leaves the count at 0.
    EXPECT_EQ(tentativas(id), 1);
    EXPECT_TRUE(erro(id).contains("Connection refused"));
}

TEST_F(FilaWorker, APrinterThatNeverReadsEndsByTheRowsTimeOut) {
    ImpressoraTcpFalsa p;
    // The connection is accepted but not read, so sending stalls once the buffers between both
    // ends are full.
    p.NaoLer(true);
    impressoraTcp(2, QStringLiteral("COZINHA"), p, QStringLiteral("timeout = 1, bytes_count = 0"));
    // 24 << 20 is 25,165,824 characters. A short job would fit into the socket buffers and seem
    // sent although nobody reads.
    const int id = job(2, QString(24 << 20, QLatin1Char('x')));
    QElapsedTimer t;
    t.start();
    roda();
    guarda("nao_le", p.Recebido());
    EXPECT_EQ(status(id), "PENDENTE");
    EXPECT_EQ(tentativas(id), 1);
    EXPECT_TRUE(erro(id).contains("Connection timed out")) << erro(id).left(300).toStdString();
    // The row's time-out is 1, so this wide limit guards against a hang and does not measure the
    // time-out.
    EXPECT_LT(t.elapsed(), 60000);
}

// ---------------------------------------------------------------- claims and locks

TEST_F(FilaWorker, ALostMarkIsAppliedFromTheJournalNotPrintedAgain) {
    ImpressoraTcpFalsa p;
    impressoraTcp(2, QStringLiteral("COZINHA"), p);
    const int id = job(2, QStringLiteral("LASANHA"));
    // Throws at the point where the bytes are out and the journal has the job, but the row is not
    // yet marked, as when the database connection is lost.
    TFilaImpressao::Gancho() = [](TFilaImpressao::TPonto ponto, int) {
        if (ponto == TFilaImpressao::TPonto::EnvioRegistrado) throw Exception(QStringLiteral("server closed the connection"));
    };
    roda();
    EXPECT_EQ(status(id), "PENDENTE");
    EXPECT_EQ(tentativas(id), 0) << "not counted as a print failure";
    // Without this the second run would fail at the same point.
    TFilaImpressao::Gancho() = {};
    roda();
    p.EsperarSilencio();
    EXPECT_EQ(status(id), "IMPRESSO");
    // The second run settled the row from the journal without opening the printer.
    EXPECT_EQ(p.Conexoes(), 1) << "printed once";
    // The journal is read while holding its lock, as workers use the same file.
    TFilaImpressao::TTrava trava;
    EXPECT_TRUE(TFilaImpressao::LeDiario().isEmpty()) << "the journal keeps nothing settled";
}

// Counts the locks held on jobs by any session. For locks taken with two numbers, PostgreSQL shows
// the first as classid; here that is the number used for jobs.
int travasDeJobs() {
    return TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND classid = 23121"))
        .toInt();
}

// Whether the next job follows at once (its claim then carries the job's mark), after a pause,
// or on a shared port: a job is marked only once its bytes left, always before the worker
// claims another, pauses or stops, and every job's lock ends with the run.
TEST_F(FilaWorker, EachJobIsMarkedAfterItsBytesAndBeforeTheWorkerClaimsPausesOrStops) {
    struct Caso {
        const char* nome;
        // Pause between jobs. With 250 the mark cannot wait for the next claim, because it has to
        // be written before the pause.
        int intervalo;
        int filaUnica;
    };
    const Caso casos[] = {{"em seguida", 0, 0}, {"com pausa", 250, 0}, {"porta compartilhada", 0, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"impressoras", "fila_impressao"});
        modulo->FDadosEmpresa.IntervaloImpressoes = c.intervalo;
        modulo->FDadosEmpresa.FilaUnica = c.filaUnica;
        ImpressoraTcpFalsa p;
        impressoraTcp(2, QStringLiteral("COZINHA"), p);
        QList<int> ids;
        QList<qsizetype> ate;  // the printer's bytes once each job is whole
        for (const char* t : {"PRIMEIRO", "SEGUNDO", "TERCEIRO"}) {
            ids << job(2, QString::fromLatin1(t));
            // Running totals: jobs of 50, 48 and 49 bytes would give 50, 98 and 147.
            ate << (ate.isEmpty() ? 0 : ate.last()) + bytesDe(QString::fromLatin1(t)).size();
        }
        const auto impressos = [&] {
            return contagem(QStringLiteral("fila_impressao"), QStringLiteral("status = 'IMPRESSO'"));
        };
        QList<int> naReserva, naPausa, adiadas;
        TFilaImpressao::Gancho() = [&](TFilaImpressao::TPonto ponto, int id) {
            const int k = int(ids.indexOf(id));
            if (ponto == TFilaImpressao::TPonto::ReservaFeita) {
                // At the claim of job k, counted from 0, exactly k jobs must be marked already.
                naReserva << impressos();
                // A claim does not change the status; the row stays PENDENTE until its bytes are
                // out.
                EXPECT_EQ(status(id), "PENDENTE");
            } else if (ponto == TFilaImpressao::TPonto::MarcaAdiada) {
                adiadas << id;
                // Waits for the printer to have read the job, since the bytes may still be on
                // their way when the worker reaches this point.
                EXPECT_TRUE(p.EsperarBytes(ate[k], 10000)) << "the job is on the printer";
                EXPECT_EQ(status(id), "PENDENTE");
            } else if (ponto == TFilaImpressao::TPonto::ItemMarcado) {
                EXPECT_TRUE(p.EsperarBytes(ate[k], 10000)) << "marked after its bytes";
            }
        };
        relogio.AoEsperar = [&](int ms) {
            // The driver pauses through the same clock, so the length picks out the pause between
            // jobs.
            if (ms == 250) naPausa << impressos();
        };
        roda();
        // The callbacks refer to locals of this pass of the loop, and the clock and the static
        // hook outlive them.
        relogio.AoEsperar = {};
        TFilaImpressao::Gancho() = {};
        p.EsperarSilencio();
        EXPECT_EQ(naReserva, (QList<int>{0, 1, 2})) << "the job before is marked when the next is claimed";
        if (c.intervalo > 0) {
            // Three pauses for three jobs: the worker also pauses after the last one.
            EXPECT_EQ(naPausa, (QList<int>{1, 2, 3})) << "marked before each pause";
        }
        // Only jobs followed at once wait for the next claim; the last never does.
        EXPECT_EQ(adiadas, c.intervalo == 0 && c.filaUnica == 0 ? (QList<int>{ids[0], ids[1]}) : QList<int>{});
        EXPECT_EQ(impressos(), 3);
        EXPECT_EQ(p.Recebido(), bytesDe(QStringLiteral("PRIMEIRO")) + bytesDe(QStringLiteral("SEGUNDO")) +
                                    bytesDe(QStringLiteral("TERCEIRO")));
        EXPECT_EQ(contagem(QStringLiteral("fila_impressao"), QStringLiteral("reservado_por IS NOT NULL")), 0);
        EXPECT_EQ(travasDeJobs(), 0) << "every job's lock ended";
    }
}

// The statement that claims the next job fails on the previous job's mark: that job stays for
// the journal (marked by the next run, not printed again), the next jobs print as usual.
TEST_F(FilaWorker, AMarkThatFailsWithTheNextClaimIsLeftToTheJournalAndTheRunGoesOn) {
    ImpressoraTcpFalsa p;
    impressoraTcp(2, QStringLiteral("COZINHA"), p);
    const int a = job(2, QStringLiteral("PRIMEIRO"));
    const int b = job(2, QStringLiteral("SEGUNDO"));
    const int c = job(2, QStringLiteral("TERCEIRO"));
    // The first job's mark fails once, whatever statement carries it.
    TestDatabase::Exec(QStringLiteral(
        "CREATE SEQUENCE falha_marca; "
        "CREATE FUNCTION falha_marca() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.status = 'IMPRESSO' AND OLD.id = %1 AND nextval('falha_marca') = 1 THEN "
        "RAISE EXCEPTION 'marca recusada'; END IF; RETURN NEW; END $$; "
        "CREATE TRIGGER falha_marca BEFORE UPDATE ON fila_impressao FOR EACH ROW EXECUTE FUNCTION falha_marca()")
                           .arg(a));
    QList<int> adiadas;
    // Records which jobs had their mark held back for the next claim.
    TFilaImpressao::Gancho() = [&](TFilaImpressao::TPonto ponto, int id) {
        if (ponto == TFilaImpressao::TPonto::MarcaAdiada) adiadas << id;
    };
    roda();
    TFilaImpressao::Gancho() = {};
    // The trigger failed once because nextval is not undone with the statement: the first try gets
    // 1 and raises, any later one gets a higher number and passes. It is removed here so that the
    // next run and other tests update the table normally.
    TestDatabase::Exec(QStringLiteral("DROP TRIGGER falha_marca ON fila_impressao; DROP FUNCTION falha_marca(); "
                                      "DROP SEQUENCE falha_marca"));
    p.EsperarSilencio();
    // The list holds the second job as well: its mark waited for the claim of the third, while the
    // third had nothing after it to wait for.
    EXPECT_EQ(adiadas, (QList<int>{a, b})) << "the failed mark rode on the second job's claim";
    EXPECT_EQ(status(a), "PENDENTE");
    EXPECT_EQ(tentativas(a), 0) << "not a print failure";
    EXPECT_EQ(status(b), "IMPRESSO");
    EXPECT_EQ(status(c), "IMPRESSO");
    // The failed statement was also taking the lock of the second job, which must not remain when
    // it is repeated.
    EXPECT_EQ(travasDeJobs(), 0) << "no lock kept by the failed statement";
    const QStringList erros = QDir(home->File(QStringLiteral("Log/impressao/erros"))).entryList({QStringLiteral("ERRO_MARCA_IMPRESSO_*")});
    ASSERT_EQ(erros.size(), 1);
    // The error log names the job by id, so a missing mark can be traced to its row.
    EXPECT_TRUE(home->Read(QStringLiteral("Log/impressao/erros/") + erros[0]).contains(QStringLiteral("%1: ").arg(a).toUtf8()));
    {
        // The inner block gives the lock up before the next run, which works on the same journal.
        TFilaImpressao::TTrava trava;
        const QSet<TFilaImpressao::TEntrada> diario = TFilaImpressao::LeDiario();
        // The first part of an entry is the job id.
        EXPECT_TRUE(std::any_of(diario.begin(), diario.end(), [a](const TFilaImpressao::TEntrada& e) { return e.first == a; }));
    }
    const QByteArray todos = bytesDe(QStringLiteral("PRIMEIRO")) + bytesDe(QStringLiteral("SEGUNDO")) + bytesDe(QStringLiteral("TERCEIRO"));
    EXPECT_EQ(p.Recebido(), todos);
    roda();
    p.EsperarSilencio();
    EXPECT_EQ(status(a), "IMPRESSO");
    EXPECT_EQ(p.Recebido(), todos) << "not printed again";
    // Three jobs made three connections; settling the first one in the second run made none.
    EXPECT_EQ(p.Conexoes(), 3);
    TFilaImpressao::TTrava trava;
    EXPECT_TRUE(TFilaImpressao::LeDiario().isEmpty()) << "the journal keeps nothing settled";
}

TEST_F(FilaWorker, TheMonitorsResendWinsOverAWorkerHoldingTheRow) {
    ImpressoraTcpFalsa p;
    impressoraTcp(2, QStringLiteral("COZINHA"), p);
    const int id = job(2, QStringLiteral("RISOTO"));
    // Changes the row behind the worker's back just after its claim, as a user of the monitor
    // could.
    TFilaImpressao::Gancho() = [id](TFilaImpressao::TPonto ponto, int) {
        if (ponto == TFilaImpressao::TPonto::ReservaFeita)
            TestDatabase::Exec(QStringLiteral("UPDATE fila_impressao SET status = 'REMOVIDO', reservado_por = NULL WHERE id = %1").arg(id));
    };
    roda();
    // The worker may not put IMPRESSO over a status set after its claim; the change from outside
    // stands.
    EXPECT_EQ(status(id), "REMOVIDO");
}

// Runs the worker in a child process for a station folder; returns its exit.
struct Filho {
    QProcess processo;
    // The child gets everything through its environment: station folder, database, the point where
    // it must die and whether the port is shared. An empty point lets it run to the end. It starts
    // at once and runs beside the test.
    Filho(const QString& home, const QString& parada, int filaUnica) {
        const DbParams b = TestDatabase::Params();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZUNFO_HOME"), home);
        env.insert(QStringLiteral("ZUNFO_FILHO_BANCO"), QStringLiteral("%1:%2:%3:%4").arg(b.host).arg(b.port).arg(b.user, b.database));
        env.insert(QStringLiteral("ZUNFO_FILHO_PARADA"), parada);
        env.insert(QStringLiteral("ZUNFO_FILHO_FILA_UNICA"), QString::number(filaUnica));
        processo.setProcessEnvironment(env);
        // The child's error output goes to that of the test, so its messages are not lost.
        processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo.start(QStringLiteral(ZUNFO_FILHO_FILA), {});
    }
    // Waits two minutes at most and reports nothing; the tests look at the exit status or at the
    // rows instead.
    void espera() { processo.waitForFinished(120000); }
};

// Waits up to 5 seconds (500 times 10 ms) for the server to notice that a killed worker is gone.
// Its locks on jobs (23121) and ports (23122) last until then, and a run started earlier would
// find them taken.
void esperaTravasDoFilhoSairem() {
    for (int i = 0; i < 500; ++i) {
        // Locks of this connection are left out, as only those of other sessions are being waited
        // for.
        if (TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND classid IN "
                                                "(23121, 23122) AND pid <> pg_backend_pid()")).toInt() == 0)
            return;
        QThread::msleep(10);
    }
    ADD_FAILURE() << "the killed worker's session never ended";
}

// Counts from each match plus one, so overlapping matches count too: "aa" occurs twice in "aaa".
qsizetype ocorrencias(const QByteArray& em, const QByteArray& o) {
    qsizetype n = 0;
    for (qsizetype i = em.indexOf(o); i >= 0; i = em.indexOf(o, i + 1)) ++n;
    return n;
}

// Kills a child at each stage of a queue of three jobs with two copies each, then lets this
// process finish the queue. What counts is the number of whole copies on paper and that every row
// ends as printed.
TEST_F(FilaWorker, AWorkerKilledAnywhereLeavesEveryJobPrintedOnceByTheNext) {
    struct Caso {
        const char* parada;   // the child's own point, or "bytes": killed from here halfway through a copy
        int copiasSegundo;    // whole copies of the second job the printer ends with
    };
    // "adiada:2": the second job is out and in the journal, its mark waiting for the third
    // job's claim; "marca:2": that claim (which carried the mark) is made, the third job unprinted.
    const Caso casos[] = {{"reserva:2", 2}, {"via:2", 3}, {"diario:2", 2}, {"adiada:2", 2}, {"marca:2", 2}, {"bytes", 2}};
    // The second job is long, so a kill from outside falls well inside one of its copies.
    const auto linhas = [](int n) {
        QStringList r;
        for (int l = 0; l < n; ++l) r << QStringLiteral("%1 ITEM DO PEDIDO").arg(l, 3, 10, QLatin1Char('0'));
        return r.join(QStringLiteral("\r\n"));
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parada);
        TestDatabase::Truncate({"impressoras", "fila_impressao"});
        // Entries left by the previous case must not settle jobs of this one.
        QFile::remove(TFilaImpressao::ArquivoDiario());
        ImpressoraTcpFalsa p;
        // Small blocks with a pause between them slow the sending down, which gives the outside
        // kill time to land inside a copy.
        impressoraTcp(2, QStringLiteral("COZINHA"), p, QStringLiteral("vias = 2, bytes_count = 64, bytes_interval = 5"));
        QList<QByteArray> copias;
        QList<int> ids;
        for (int i = 0; i < 3; ++i) {
            // The random part makes the content unique, so a copy found in the stream can belong
            // to this job only. The second job has 200 lines and the others 10.
            const QString conteudo = QStringLiteral("PEDIDO-%1-%2\r\n").arg(i).arg(QUuid::createUuid().toString(QUuid::Id128).left(8)) +
                                     linhas(i == 1 ? 200 : 10);
            copias << bytesDe(conteudo);
            ids << job(2, conteudo);
        }
        // In this case the test kills the child by the bytes received; in the others the child
        // stops itself at the named point.
        const bool deFora = QByteArray(c.parada) == "bytes";
        Filho f(home->Path(), deFora ? QString() : QString::fromLatin1(c.parada), 0);
        if (deFora) {
            // Both copies of the first job and half of the second job's first copy.
            const qsizetype ponto = 2 * copias[0].size() + copias[1].size() / 2;
            // With copies of 300 and 4000 bytes the kill would come after 2 x 300 + 2000 = 2600
            // bytes.
            ASSERT_TRUE(p.EsperarBytes(ponto, 60000));
            f.processo.kill();
        }
        f.espera();
        // QProcess reports death by a signal as CrashExit; a normal exit would mean that the child
        // finished the queue and the case proved nothing.
        EXPECT_EQ(f.processo.exitStatus(), QProcess::CrashExit) << "killed";
        // While the server still holds the dead worker's locks, the run below would pass those
        // jobs over.
        esperaTravasDoFilhoSairem();
        const qsizetype antes = p.Recebido().size();
        roda();
        p.EsperarSilencio();
        const QByteArray r = p.Recebido();
        // The colon in the case name is replaced to give a plain file name.
        guarda((QByteArray("morte_") + QByteArray(c.parada).replace(':', '_')).constData(), r);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // The second job ends with three copies when the child died after one copy but before
            // the journal entry: the next run starts the job over, 1 + 2. Once it is in the
            // journal it is not printed again, and a half copy does not count, so the other cases
            // give 2.
            EXPECT_EQ(ocorrencias(r, copias[i]), i == 1 ? c.copiasSegundo : 2);
            EXPECT_EQ(status(ids[i]), "IMPRESSO");
        }
        if (deFora) {
            EXPECT_GT(antes, 2 * copias[0].size()) << "a partial copy reached the printer";
            EXPECT_LT(antes, 2 * copias[0].size() + copias[1].size());
            // The first job is not repeated, and the second is sent from its beginning, so exactly
            // two copies of each of the last two jobs follow the fragment.
            EXPECT_EQ(r.size(), antes + 2 * (copias[1].size() + copias[2].size())) << "nothing else was sent";
        } else {
            qsizetype inteiras = 0;
            for (int i = 0; i < 3; ++i) inteiras += ocorrencias(r, copias[i]) * copias[i].size();
            // If the whole copies add up to the full length, no fragment lies between them.
            EXPECT_EQ(r.size(), inteiras) << "only whole copies";
        }
    }
}

TEST_F(FilaWorker, TwoInstancesOfOneStationNeverPrintOneRow) {
    ImpressoraTcpFalsa p;
    impressoraTcp(2, QStringLiteral("COZINHA"), p);
    QList<QByteArray> marcas;
    for (int i = 0; i < 12; ++i) {
        // Two digits and a closing word keep one marker from being part of another, so each can be
        // counted by itself.
        marcas << QStringLiteral("COMANDA-%1-FIM").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        job(2, QString::fromLatin1(marcas.last()));
    }
    // Both children are started before this process begins its own run, so three workers compete
    // for the same twelve rows.
    Filho a(home->Path(), QString(), 0);
    Filho b(home->Path(), QString(), 0);
    roda();
    a.espera();
    b.espera();
    p.EsperarSilencio();
    guarda("duas_instancias", p.Recebido());
    for (const QByteArray& m : marcas) EXPECT_EQ(ocorrencias(p.Recebido(), m), 1) << m.constData();
    // The other half of the rule: no row may be left behind because each worker thought that
    // another one had it.
    EXPECT_EQ(contagem(QStringLiteral("fila_impressao"), QStringLiteral("status <> 'IMPRESSO'")), 0);
}

TEST_F(FilaWorker, TwoStationsOnOneSharedPortNeverInterleaveAndADeadHolderFreesIt) {
    modulo->FDadosEmpresa.FilaUnica = 1;
    ImpressoraTcpFalsa p;
    TestHome outraCasa;  // points ZUNFO_HOME at itself: give it back to this station after
    outraCasa.Write(QStringLiteral("Config.ini"), "[GERAL]\r\nNOME_COMPUTADOR=CAIXA02\r\n");
    const QString outra = outraCasa.Path();
    qputenv("ZUNFO_HOME", home->Path().toUtf8());
    // Makes the program work out its folders again after the variable was changed back.
    Paths::Reset();
    // Small blocks with pauses stretch each job, so the two stations have a real chance to overlap
    // on the port.
    const QString extra = QStringLiteral("bytes_count = 64, bytes_interval = 1");
    impressoraTcp(2, QStringLiteral("COZINHA"), p, extra);
    impressoraTcp(2, QStringLiteral("COZINHA"), p, extra, QStringLiteral("CAIXA02"));
    QStringList linhas;
    for (int i = 0; i < 30; ++i) linhas << QStringLiteral("LINHA %1 DO PEDIDO").arg(i);
    QList<QByteArray> blocos;
    for (int i = 0; i < 4; ++i) {
        // The jobs share their lines and differ in the first one, so a block is recognised only as
        // a whole.
        const QString conteudo = QStringLiteral("INICIO %1\r\n").arg(i) + linhas.join(QStringLiteral("\r\n"));
        // Jobs 0 and 2 belong to this station, 1 and 3 to the other one.
        job(2, conteudo, i % 2 ? QStringLiteral("CAIXA02") : QString::fromLatin1(kEstacao));
        blocos << bytesDe(conteudo);
    }
    Filho f(outra, QString(), 1);
    roda();
    f.espera();
    // A station that found the port held leaves its jobs for its next run; run each station
    // again, one after the other, until those are printed too.
    for (int i = 0; i < 5 && contagem(QStringLiteral("fila_impressao"), QStringLiteral("status <> 'IMPRESSO'")) > 0; ++i) {
        // Five rounds at most; jobs still pending after that make the count below fail instead of
        // looping for ever.
        roda();
        Filho g(outra, QString(), 1);
        g.espera();
    }
    p.EsperarSilencio();
    guarda("porta_compartilhada", p.Recebido());
    // A block is searched as one unbroken run of bytes, so a single byte of the other station
    // inside it would make the count 0.
    for (const QByteArray& b : blocos) EXPECT_EQ(ocorrencias(p.Recebido(), b), 1) << "each job whole and apart";
    EXPECT_EQ(contagem(QStringLiteral("fila_impressao"), QStringLiteral("status <> 'IMPRESSO'")), 0);

    // The other station dies holding the port: this station prints at its next run.
    const int delaOutra = job(2, QStringLiteral("DA OUTRA"), QStringLiteral("CAIXA02"));
    // Dies right after its first claim, with the port taken and nothing printed.
    Filho morto(outra, QStringLiteral("reserva:1"), 1);
    morto.espera();
    EXPECT_EQ(morto.processo.exitStatus(), QProcess::CrashExit);
    // The dead worker leaves the port marked as busy in the rows of both stations, and nobody is
    // left to reset it.
    EXPECT_EQ(contagem(QStringLiteral("impressoras"), QStringLiteral("fila_status = 'PROCESSANDO'")), 2);
    // The lock, unlike the column, goes away with the session. This is what lets the next run take
    // the port in spite of the old status.
    esperaTravasDoFilhoSairem();
    // Alerts from the competing runs above are not of interest here.
    dialogs.Clear();
    const int daqui = job(2, QStringLiteral("DAQUI"));
    roda();
    EXPECT_EQ(status(daqui), "IMPRESSO");
    EXPECT_TRUE(toasts().isEmpty()) << "no busy warning";
    // The port was freed, but the job of the dead station waits for that station's own next run.
    EXPECT_EQ(status(delaOutra), "PENDENTE");
    // The run that took the port over also sets the status right in both rows.
    EXPECT_EQ(contagem(QStringLiteral("impressoras"), QStringLiteral("fila_status = 'LIVRE'")), 2);
}

TEST_F(FilaWorker, APortHeldByALiveStationLeavesTheJobPendingWithTheBusyWarning) {
    modulo->FDadosEmpresa.FilaUnica = 1;
    modulo->FDadosEmpresa.IntervaloImpressoes = 250;
    ImpressoraTcpFalsa p;
    impressoraTcp(2, QStringLiteral("COZINHA"), p);
    const int id = job(2, QStringLiteral("SORVETE"));
    // The worker's lock key is the port text in capitals; with any other spelling this lock would
    // not stand in its way.
    const QString chave = p.TextoPorta().toUpper();
    // A connection of its own plays the other station, because PostgreSQL gives a session its own
    // advisory lock again without waiting.
    QSqlDatabase outra = TestDatabase::Connection(QStringLiteral("estacao_viva"));
    QSqlQuery q(outra);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_advisory_lock(23122, hashtext('%1'))").arg(chave)));
    roda();
    EXPECT_EQ(status(id), "PENDENTE");
    // A busy port says nothing about the job, so it uses up none of its attempts.
    EXPECT_EQ(tentativas(id), 0);
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts()[0].title, "Impressora Ocupada !");
    EXPECT_EQ(toasts()[0].text, "Impressora \"COZINHA\" está ocupada, reenviando impressão ...");
    // The worker still pauses for the set interval after finding the port busy, which the clock
    // has recorded.
    EXPECT_TRUE(relogio.Esperas.contains(250));
    // Once the lock is gone the next run prints the job, with no change to its row in between.
    q.exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
    roda();
    EXPECT_EQ(status(id), "IMPRESSO");
}

}  // namespace
}  // namespace zunfo::test
