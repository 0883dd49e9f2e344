// The waiter-app loops of the mobile print timer against the database: the order of the
// revision copy, tickets and production orders, the pre-bill requests and the notices, and two
// stations running the loops at the same time.
#include "ServicoFixture.h"

#include "printing/uImpressao.h"
#include "printing/uTrabalhosImpressao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Each test writes sales, lines and notices straight into the database, runs a loop, then reads
// its effects back from the jobs in fila_impressao, the flags on venda, vendaitem and
// impressao_livre, and the toasts. SetUp turns ESC/POS mode on and seeds the waiters, products and
// printers that the rows refer to.
class LoopsMobile : public ServicoImpressaoTest {
public:
    void SetUp() override {
        ServicoImpressaoTest::SetUp();
        TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote", "materiais", "materiais_ticket",
                                "usuarios", "mesa", "impressao_livre", "venda_pag_antecipado"});
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana'), (8, 'BRUNO', 'bruno')");
        TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_002) VALUES (10, 1, 'MESA 10')");
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, imprime_revisao, imprime_delivery) VALUES "
                           "(1, 1, 'X-BURGUER', '1', 1, true), (2, 1, 'SUCO LARANJA', '2', 1, true), "
                           "(5, 1, 'PASTEL', '5', 1, true)");
        TestDatabase::Exec("INSERT INTO materiais_ticket (id_produto, texto, codigo_impressora, id_empresa) VALUES (5, 'VALE PASTEL', 5, 1)");
        // Codes 7 and 9 must stay unregistered, because tests use them as printers that cannot be
        // found.
        for (auto [codigo, nome] : {std::pair{0, "CAIXA"}, {2, "COZINHA"}, {3, "BAR"}, {5, "TICKETS"}})
            impressora(codigo, QLatin1String(nome), QString::fromLatin1(kEstacao));
        modulo->FDadosEmpresa.ModoEscpos = true;
    }

    static void venda(int id, const QString& extra = QString()) { vendaTeste(id, extra); }
    // A line the waiter app asks to print, unless `extra` says otherwise.
    static void item(int venda, int linha, int produto, int impressora, const QString& extra = QString()) {
        itemTeste(venda, linha, produto, impressora, QStringLiteral("origem_pedido = 'M', mobile_impressao = 'S'"));
        // A second statement is needed because extra may set origem_pedido or mobile_impressao
        // again, and PostgreSQL rejects a single statement that assigns the same column twice.
        if (!extra.isEmpty())
            TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET %1 WHERE ven_001 = %2 AND ite_001 = %3").arg(extra).arg(venda).arg(linha));
    }
    // "description | printer | action" of every stored job, in order.
    static QStringList trabalhos() {
        QStringList r;
        QSqlQuery q(TestDatabase::Connection());
        // split_part keeps the text before the first " |", so expectations name just the kind of
        // job. The fourth value is the sale, 0 for a notice.
        q.exec(QStringLiteral("SELECT split_part(descricao, ' |', 1), impressora, acao, venda FROM fila_impressao ORDER BY id"));
        while (q.next())
            r << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                   q.value(3).toString());
        return r;
    }
    // Runs `f` on a worker while the main thread answers the worker's alerts.
    static void emThread(const std::function<void()>& f) {
        // Blocking in wait() straight after start() would leave an alert unanswered, and a worker
        // waiting for that answer would never finish; hence the event loop until the thread ends.
        QThread* t = QThread::create(f);
        t->start();
        while (!t->isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        t->wait();
        delete t;
    }
};

TEST_F(LoopsMobile, RevisionThenTicketsThenOneOrderPerPrinterAllFromTheLoop) {
    estacao(QString::fromLatin1(kEstacao), "IMPRIME_REVISAO=1\r\n[BALCAO]\r\nIMPRIME_REVISAO=1\r\n[IMPRESSAO]\r\nREVISAO_BALCAO=0\r\n");
    venda(100);
    item(100, 1, 1, 2);
    item(100, 2, 5, 2);
    item(100, 3, 2, 3);
    // Printed already from a desktop screen.
    item(100, 4, 1, 3, QStringLiteral("ite_008 = 'S', ite_011 = 'N'"));
    // Typed at the counter, not by the app.
    venda(101);
    item(101, 1, 1, 2, QStringLiteral("origem_pedido = NULL, mobile_impressao = 'N'"));

    TImpressaoEscPos::New()->DoProcessaFilaMobile();

    EXPECT_EQ(trabalhos(), (QStringList{"REVISÃO|0|LOOP MOBILE|100", "TICKET|5|LOOP MOBILE|100",
                                        "DEPARTAMENTO|2|LOOP MOBILE|100", "DEPARTAMENTO|3|LOOP MOBILE|100"}));
    QSqlQuery q(TestDatabase::Connection());
    // Each line contributes ite_008 followed by ite_011. A null in either would make the pair
    // null, and string_agg would drop it and shorten the list.
    q.exec("SELECT string_agg(ite_008 || ite_011, ',' ORDER BY ite_001) FROM vendaitem WHERE ven_001 = 100");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "SN,SN,SN,SN");
    EXPECT_FALSE(TestDatabase::Scalar("SELECT strpos(conteudo, 'X-BURGUER') > 0 FROM fila_impressao WHERE "
                                      "descricao LIKE 'DEPARTAMENTO%' AND impressora = 3")
                     .toBool());
    EXPECT_EQ(valor("SELECT ite_008 FROM vendaitem WHERE ven_001 = 101").toString(), "N");

    // A second pass finds nothing left.
    TImpressaoEscPos::New()->DoProcessaFilaMobile();
    EXPECT_EQ(contagem("fila_impressao"), 4);
}

TEST_F(LoopsMobile, PreBillRequestsPrintOnTheirOwnPrinterOrSayWhyAndAlwaysEnd) {
    struct Caso {
        const char* nome;
        QByteArray config;
        const char* impressoraPre;
        QString trabalho;  // the stored job's printer, empty for none
        QString erro;
    };
    const QByteArray gerencia = "[MOBILE]\r\nMOBILE_GERENCIA_IMPRESSORA=1\r\n";
    // With MOBILE_GERENCIA_IMPRESSORA=1 the sale's own impressora_pre decides, and an empty or
    // non-numeric one is an error with no fallback. Without it the sale's value is ignored:
    // PRE_FECHAMENTO_MOBILE=2 beats a requested 3, and with neither setting the job goes to
    // printer 0.
    const Caso casos[] = {
        {"phone's printer", gerencia, "3", "3", {}},
        {"no printer chosen on the phone", gerencia, "",
         {},
         "Garçom \"ANA\" não informou a impressora de PRÉ-FECHAMENTO no celular"},
        {"not a code", gerencia, "BAR", {}, "\"BAR\" não é um código de impressora válido"},
        {"station's own setting", "[IMPRESSAO]\r\nPRE_FECHAMENTO_MOBILE=2\r\n", "3", "2", {}},
        {"default cashier printer", {}, "", "0", {}},
        {"code of no printer here", "[IMPRESSAO]\r\nPRE_FECHAMENTO_MOBILE=9\r\n", "", {}, "não encontrada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case inserts sales 200 and 201 again, so the previous rows must go first, and the
        // jobs with them.
        TestDatabase::Truncate({"venda", "vendaitem", "fila_impressao"});
        dialogs.Clear();
        estacao(QString::fromLatin1(kEstacao), c.config);
        venda(200, QStringLiteral("impressao_mobile = 'S', usu_001_2 = 7, impressora_pre = '%1'").arg(QLatin1String(c.impressoraPre)));
        item(200, 1, 1, 2, QStringLiteral("ite_008 = 'S'"));
        // Already pre-closed: not a request any more.
        venda(201, QStringLiteral("impressao_mobile = 'S', sit_001 = 21, impressora_pre = '3'"));

        TImpressaoEscPos::New()->DoProcessaFilaPreContaMobile();

        // Sale 201 asks for printer 3, so taking it by mistake would add a second code, as in 3,3.
        // With no jobs string_agg gives null, which reads as an empty string and matches the cases
        // without a printer.
        EXPECT_EQ(valor("SELECT string_agg(impressora::text, ',') FROM fila_impressao").toString(), c.trabalho);
        if (c.erro.isEmpty()) {
            EXPECT_TRUE(toasts().isEmpty());
        } else {
            ASSERT_EQ(toasts().size(), 1);
            EXPECT_EQ(toasts()[0].title, "Erro impressão Pré-Conta !");
            EXPECT_TRUE(toasts()[0].text.contains(c.erro)) << toasts()[0].text.toStdString();
        }
        // Checked after the failing cases too: a request that cannot print still goes to 21 and N,
        // otherwise the next pass would raise the same error again.
        EXPECT_EQ(valor("SELECT sit_001 || impressao_mobile FROM venda WHERE ven_001 = 200").toString(), "21N");
        EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 201").toInt(), 21);
    }
}

// The two sales name different printers and waiters, so a printer code kept from sale 300 would
// send sale 301 to 3 instead of 2.
TEST_F(LoopsMobile, TwoSalesInOnePassEachUseTheirOwnPrinter) {
    estacao(QString::fromLatin1(kEstacao), "[MOBILE]\r\nMOBILE_GERENCIA_IMPRESSORA=1\r\n");
    venda(300, QStringLiteral("impressao_mobile = 'S', usu_001_2 = 7, impressora_pre = '3'"));
    venda(301, QStringLiteral("impressao_mobile = 'S', usu_001_2 = 8, impressora_pre = '2'"));
    TImpressaoEscPos::New()->DoProcessaFilaPreContaMobile();
    EXPECT_EQ(trabalhos(), (QStringList{"PRÉ-FECHAMENTO|3|DESKTOP|300", "PRÉ-FECHAMENTO|2|DESKTOP|301"}));
}

TEST_F(LoopsMobile, NoticesPrintAndPopUpForTheCashierOrSayWhyAndAlwaysEnd) {
    TestDatabase::Exec("INSERT INTO impressao_livre (id, impressora, data_hora, garcom, texto, status) VALUES "
                       "(1, 0, '2025-08-01 21:05', 'JOAO', 'MESA 4 QUER A CONTA', 'N'), "
                       "(2, 7, '2025-08-01 21:06', 'ANA', 'SEM GELO', 'N'), "
                       "(3, 2, '2025-08-01 21:07', 'ANA', 'CAPRICHA', 'N'), "
                       "(4, 2, '2025-08-01 21:00', 'X', 'JA FOI', 'S')");
    TImpressaoEscPos::New()->DoProcessaFilaTextoLivre();
    // The pass works back in time: notice 3 is stored for printer 2, notice 2 fails on printer 7,
    // and notice 1 is stored for printer 0, hence 2,0.
    EXPECT_EQ(valor("SELECT string_agg(impressora::text, ',' ORDER BY id) FROM fila_impressao").toString(), "2,0");
    // The failed notice ends as S as well, so it is reported once and does not come back.
    EXPECT_EQ(valor("SELECT string_agg(status, '' ORDER BY id) FROM impressao_livre").toString(), "SSSS");
    ASSERT_EQ(toasts().size(), 2);
    // Newest first: printer 7 exists on no station here.
    EXPECT_EQ(toasts()[0].title, "ERRO TEXTO LIVRE !");
    EXPECT_TRUE(toasts()[0].text.contains("\"7\"")) << toasts()[0].text.toStdString();
    EXPECT_EQ(toasts()[1].title, "Atendente: JOAO");
    EXPECT_EQ(toasts()[1].text, "MESA 4 QUER A CONTA");
    EXPECT_TRUE(toasts()[1].stack);
}

// Both workers run both loops over the same rows, so either may see a given request. A station has
// to claim a row before its job counts; reading the flag and clearing it later would let both
// print it.
TEST_F(LoopsMobile, TwoStationsRunningTheLoopsAtOncePrintEachRequestOnce) {
    constexpr int kPedidos = 12;
    for (int i = 0; i < kPedidos; ++i) {
        venda(400 + i, QStringLiteral("impressao_mobile = 'S', usu_001_2 = 7"));
        TestDatabase::Exec(QStringLiteral("INSERT INTO impressao_livre (impressora, data_hora, garcom, texto, status) "
                                          "VALUES (2, '2025-08-01 21:05', 'ANA', 'AVISO %1', 'N')")
                               .arg(i));
    }
    auto estacaoRodando = [] {
        for (int volta = 0; volta < 2; ++volta) {
            TImpressaoEscPos::New()->DoProcessaFilaPreContaMobile();
            TImpressaoEscPos::New()->DoProcessaFilaTextoLivre();
        }
    };
    QThread* a = QThread::create(estacaoRodando);
    QThread* b = QThread::create(estacaoRodando);
    a->start();
    b->start();
    while (!a->isFinished() || !b->isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_EQ(contagem("fila_impressao", "descricao LIKE 'PRÉ-FECHAMENTO%'"), kPedidos);
    // The total and the distinct count are needed together: one sale printed twice and another
    // lost would still total 12.
    EXPECT_EQ(valor("SELECT count(DISTINCT venda) FROM fila_impressao WHERE descricao LIKE 'PRÉ-FECHAMENTO%'").toInt(), kPedidos);
    EXPECT_EQ(contagem("fila_impressao", "descricao LIKE 'TEXTO LIVRE%'"), kPedidos);
    EXPECT_EQ(contagem("venda", "sit_001 = 21 AND impressao_mobile = 'N'"), kPedidos);
    EXPECT_EQ(contagem("impressao_livre", "status = 'S'"), kPedidos);
    // Losing a request to the other station is normal and must not reach the user as an error.
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(LoopsMobile, TheTimersRunDoesNothingInGraphicModeAndTheLoopsInEscPosMode) {
    TestDatabase::Exec("INSERT INTO impressao_livre (impressora, data_hora, garcom, texto, status) "
                       "VALUES (2, '2025-08-01 21:05', 'ANA', 'AVISO', 'N')");
    venda(500);
    item(500, 1, 1, 2);
    // A default-constructed QSqlDatabase is an invalid connection; the runs receive it, yet the
    // jobs still have to reach the test database.
    QSqlDatabase nenhum;
    modulo->FDadosEmpresa.ModoEscpos = false;
    emThread([&] { TTrabalhosImpressao::ProcessaFilaMobile(nenhum); });
    EXPECT_EQ(contagem("fila_impressao"), 0);
    EXPECT_EQ(contagem("impressao_livre", "status = 'N'"), 1);
    modulo->FDadosEmpresa.ModoEscpos = true;
    emThread([&] { TTrabalhosImpressao::ProcessaFilaMobile(nenhum); });
    EXPECT_EQ(trabalhos(), (QStringList{"DEPARTAMENTO|2|LOOP MOBILE|500", "TEXTO LIVRE|2|DESKTOP|0"}));

    // The queue timer's run of a company switched to graphic mode leaves the stored jobs alone.
    const auto fila = [] { return valor("SELECT md5(string_agg(f::text, ',' ORDER BY id)) FROM fila_impressao f").toString(); };
    // The hash covers whole rows as text, so a change in any column shows. The two jobs stored
    // above keep the table from being empty, where the aggregate would be null before and after.
    const QString antes = fila();
    modulo->FDadosEmpresa.ModoEscpos = false;
    emThread([&] { TTrabalhosImpressao::ProcessaFilaImpressao(nenhum, {}); });
    EXPECT_EQ(fila(), antes);
    modulo->FDadosEmpresa.ModoEscpos = true;
    emThread([&] { TTrabalhosImpressao::ProcessaFilaImpressao(nenhum, {}); });
    EXPECT_NE(fila(), antes) << "in ESC/POS mode the run works the jobs";
}

}  // namespace
