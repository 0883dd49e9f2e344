// Production orders printed from report templates (graphic mode): which departments, tickets
// and revisions print where, what the kitchen reads on them (pdftotext of the loopback
// spooler's PDF jobs, kept in <build>/test-output/printing/modelos/), the line marks, and the
// departments that printed nothing named to the operator.
#include "ServicoFixture.h"

#include "core/uConfiguracaoXML.h"
#include "core/uPaths.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "printing/uImpressaoBalcao.h"
#include "printing/uImpressaoCozinhaGrafica.h"
#include "support/FakeClock.h"
#include "support/SpoolerFalso.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// The queues that exist on the fake spooler. The names have to match the ones SetUp registers for
// the printers; a printer whose queue is not listed here, such as Sumida, is how the tests provoke
// a print failure.
const QStringList kFilas{QStringLiteral("Caixa_PDF"), QStringLiteral("Cozinha_PDF"), QStringLiteral("Bar_PDF"),
                         QStringLiteral("Ticket_PDF")};

// Fixture with a small menu, four printers and one attendant, plus helpers that write sales and
// read back jobs, marks and logs. Tests add their own sales, print, and then compare what reached
// the spooler with what the database says.
class CozinhaGrafica : public ServicoImpressaoTest {
public:
    void SetUp() override {
        // Comes first because everything below relies on the database and the module that the base
        // class prepares.
        ServicoImpressaoTest::SetUp();
        // The tests reuse sale numbers and read log_impressao as a whole, so rows left by an
        // earlier test would change their results.
        TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote", "materiais", "materiais_ticket",
                                "usuarios", "mesa", "clientes", "opcional", "log_impressao"});
        // User 7 is the attendant that venda() puts on each sale, which is where the ANA on the
        // orders and in the log comes from.
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana')");
        TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_002) VALUES (10, 1, 'MESA 10')");
        // Used by a sale only if the test asks for it with cli_001 = 50.
        TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (50, 1, 'MARIA SOUZA')");
        TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, id_empresa) VALUES (1, 'BACON', 1)");
        // The flags decide where a product appears. The juice has neither the revision nor the
        // delivery flag, so the tests can look for its absence on those prints, while the two
        // pizzas are the products that can be sold in fractions.
        TestDatabase::Exec(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, imprime_revisao, imprime_delivery, fracionado) VALUES "
            "(1, 1, 'X-BURGUER', '1', 1, true, false), (2, 1, 'SUCO LARANJA', '2', 0, false, false), "
            "(5, 1, 'PASTEL', '5', 1, true, false), (6, 1, 'PIZZA CALABRESA', '6', 1, true, true), "
            "(8, 1, 'PIZZA MUSSARELA', '8', 1, true, true)");
        // Gives product 5 a ticket on printer 4, in addition to the order for whichever department
        // its line names.
        TestDatabase::Exec("INSERT INTO materiais_ticket (id_produto, texto, codigo_impressora, id_empresa) VALUES (5, 'VALE PASTEL', 4, 1)");
        // Code 0 is the cashier's printer, where revisions come out. The first tuple fixes the
        // element type of the list, and the braces after it are converted to that type.
        for (auto [codigo, nome, fila] : {std::tuple{0, "CAIXA", "Caixa_PDF"}, {2, "COZINHA", "Cozinha_PDF"},
                                          {3, "BAR", "Bar_PDF"}, {4, "TICKETS", "Ticket_PDF"}})
            impressora(codigo, QLatin1String(nome), QString::fromLatin1(kEstacao), QString(),
                       QStringLiteral("impressora = '%1'").arg(QLatin1String(fila)));
        // Chooses the graphic print, whose jobs reach the spooler as PDF; texto() can read nothing
        // else.
        modulo->FDadosEmpresa.ModoEscpos = false;
        TServicosMenu::LimpaImpressoes();
    }
    void TearDown() override {
        // These hooks are static and outlive the test, while the functions the tests store in them
        // hold references to local variables. Left in place, a later print would call into
        // variables that no longer exist.
        TImpressaoCozinhaGrafica::AtivaTimerMobile = nullptr;
        TImpressaoBalcao::ImprimirRelatorioDelivery = nullptr;
        ServicoImpressaoTest::TearDown();
    }

    // The channel goes to ven_024: M for a table, C for a tab, B for the counter, D for delivery.
    // The 12 in ven_026 is the number that shows up as COMANDA 12. Extra holds further assignments
    // and must not begin with a comma, since the comma is added here.
    static void venda(int id, const char* canal, const QString& extra = QString()) {
        vendaTeste(id, QStringLiteral("ven_024 = '%1', ven_026 = 12, usu_001_1 = 7").arg(QLatin1String(canal)) +
                           (extra.isEmpty() ? QString() : QStringLiteral(", ") + extra));
    }
    // A line a desktop screen asks to print, unless `extra` says otherwise.
    static void item(int venda, int linha, int produto, int impressora, const QString& extra = QString()) {
        itemTeste(venda, linha, produto, impressora, extra);
    }
    // Two letters for each line, in line order: ite_008 says whether it was printed and ite_011
    // whether printing is asked for. NS is therefore a pending line and SN a finished one. A sale
    // without lines gives an empty string.
    static QString marcas(int venda) {
        return valor(QStringLiteral("SELECT string_agg(ite_008 || ite_011, ',' ORDER BY ite_001) FROM vendaitem WHERE ven_001 = %1")
                         .arg(venda))
            .toString();
    }
    // The queue of every job, in order.
    static QStringList filas(const SpoolerFalso& s) {
        QStringList r;
        for (const auto& t : s.Trabalhos()) r << t.fila;
        return r;
    }
    // Reads the job at position i, counted from 0 in order of arrival. The name given is the one
    // its PDF is kept under, so each call uses a different one.
    static QString texto(const SpoolerFalso& s, int i, const QString& nome) {
        const auto t = s.Trabalhos();
        // A missing job gives empty text, so the caller's check for a word fails instead of the
        // list being read past its end.
        if (i >= t.size()) return {};
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_EQ(t[i].formato, "application/pdf");
        return TextoPdf(t[i].dados, nome);
    }
    // A file that doesn't exist reads as empty text. A check that something is absent from a log
    // therefore needs another that something is present, as the failed department test has.
    static QString arquivoLog(const QString& nome) {
        QFile f(Paths::InProgramFolder(QStringLiteral("Log/impressao/") + nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // Fixes the time for the whole test, including SetUp. It is the source of the printed
    // 02/03/2026 20:15 and of the 02032026 in the log file names.
    FakeClock relogio{QDateTime(QDate(2026, 3, 2), QTime(20, 15, 30))};
};

// Two departments give three jobs, because the pastel prints a ticket besides its line on the
// kitchen order.
TEST_F(CozinhaGrafica, DepartmentsAndTicketsPrintOnTheirOwnPrintersAndEveryLineEndsMarked) {
    QList<bool> timer;
    // Records the calls in order; the list is compared at the end, when it has to read off and
    // then on.
    TImpressaoCozinhaGrafica::AtivaTimerMobile = [&](bool ativo) { timer << ativo; };
    venda(100, "M", QStringLiteral("cli_001 = 50"));
    item(100, 1, 1, 2, QStringLiteral("ite_006 = 'SEM CEBOLA'"));
    TestDatabase::Exec("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, quantidade, imprime_completo) "
                       "VALUES (100, 1, 1, 1, 2, 1)");
    item(100, 2, 2, 3);
    item(100, 3, 5, 2);
    // A pizza split in halves is one group, each half read as "1/2".
    item(100, 4, 6, 2, QStringLiteral("ite_002 = 0.5, item_fracionado = 1"));
    // The second half carries the same group number as the first, which keeps the two together on
    // paper.
    item(100, 5, 8, 2, QStringLiteral("ite_002 = 0.5, item_fracionado = 1"));
    // Printed before: not on this print.
    item(100, 6, 2, 2, QStringLiteral("ite_008 = 'S', ite_011 = 'N'"));
    SpoolerFalso spooler(kFilas, QStringLiteral("Caixa_PDF"));

    // False asks for a normal print, limited to pending lines; the next test passes true to print
    // again.
    TImpressaoCozinhaGrafica::ImprimePedido(false, 100);

    // An ASSERT, since the checks that follow read the jobs by position.
    ASSERT_TRUE(spooler.EsperarTrabalhos(3));
    EXPECT_EQ(filas(spooler), (QStringList{"Cozinha_PDF", "Bar_PDF", "Ticket_PDF"}));
    const QString cozinha = texto(spooler, 0, QStringLiteral("cozinha_mesa"));
    for (const char* t : {"MESA 10", "PEDIDO: 100", "EMISSÃO: 02/03/2026 20:15", "ATEND.: ANA", "CLIENTE: MARIA SOUZA",
                          "COZINHA", "QTDE DESCRIÇÃO", "1x X-BURGUER + 2x BACON Obs: SEM CEBOLA", "1x PASTEL",
                          "1/2 PIZZA CALABRESA 1/2 PIZZA MUSSARELA", "ZUNFO"})
        EXPECT_TRUE(cozinha.contains(QString::fromUtf8(t))) << t << "\n" << cozinha.toStdString();
    EXPECT_FALSE(cozinha.contains("SUCO")) << cozinha.toStdString();
    const QString bar = texto(spooler, 1, QStringLiteral("cozinha_bar"));
    EXPECT_TRUE(bar.contains("1x SUCO LARANJA")) << bar.toStdString();
    EXPECT_FALSE(bar.contains("X-BURGUER"));
    const QString ticket = texto(spooler, 2, QStringLiteral("cozinha_ticket"));
    for (const char* t : {"ATEND: ANA", "Ticket TICKETS", "1x PASTEL", "VALE PASTEL"})
        EXPECT_TRUE(ticket.contains(QString::fromUtf8(t))) << t << "\n" << ticket.toStdString();
    // The ticket holds only products registered for one, though the burger went to the same
    // department as the pastel.
    EXPECT_FALSE(ticket.contains("X-BURGUER"));

    EXPECT_EQ(marcas(100), "SN,SN,SN,SN,SN,SN");
    // One log row per print, for its last line, with the channel as origin.
    EXPECT_EQ(valor("SELECT string_agg(item || ':' || impressora || ':' || origem || ':' || garcom, ',' ORDER BY data_hora) "
                    "FROM log_impressao")
                  .toString(),
              "5:COZINHA:M:ANA,2:BAR:M:ANA,3:TICKETS:M:ANA");
    // The timer is stopped before the print and started again after it, with no further calls in
    // between.
    EXPECT_EQ(timer, (QList<bool>{false, true}));
    EXPECT_TRUE(DadosSessao().bTerminouImpMobile);
    EXPECT_TRUE(dialogs.Modal().isEmpty());

    // Nothing left: a second run prints nothing.
    TImpressaoCozinhaGrafica::ImprimePedido(false, 100);
    EXPECT_EQ(spooler.Trabalhos().size(), 3);
}

// A forced print ignores the marks for tables. For delivery it also depends on two settings,
// because the closing of the order may print the kitchen copy itself.
TEST_F(CozinhaGrafica, AForcedReprintPrintsAgainAndDeliveryFollowsItsSettings) {
    struct Caso {
        const char* nome;
        bool cozinhaNoFechamento;  // "IMPRIMI_PEDIDO_COZINHA"
        bool permiteDuplicar;      // "DELIVERY"/"PERMITE_DUPLICAR_IMPRESSAO"
        int trabalhos;
    };
    // The first setting alone suppresses the order, and the second brings it back: off gives 1
    // job, on gives 0, and on with duplicates allowed gives 1 again.
    for (const Caso& c : {Caso{"delivery prints", false, false, 1}, Caso{"closing prints the kitchen copy", true, false, 0},
                          Caso{"duplicates allowed", true, true, 1}}) {
        SCOPED_TRACE(c.nome);
        // Sale 200 is written again on each pass. The products and printers from SetUp are kept.
        TestDatabase::Truncate({"venda", "vendaitem", "log_impressao"});
        estacao(QString::fromLatin1(kEstacao),
                c.permiteDuplicar ? "[DELIVERY]\r\nPERMITE_DUPLICAR_IMPRESSAO=1\r\n" : QByteArray());
        GravaBooleanXML(QStringLiteral("IMPRIMI_PEDIDO_COZINHA"), c.cozinhaNoFechamento, TServicosMenu::ArquivoCFG());
        // No customer is set, so the text of ven_027 appears both as the note and as the customer.
        // The order reads RETIRADA; the scheduled sale in a later test sets b_taxa_entrega and
        // reads DELIVERY.
        venda(200, "D", QStringLiteral("ven_027 = 'PORTAO AZUL'"));
        // Printed already; delivery lines of products made for delivery print whatever their marks.
        item(200, 1, 1, 2, QStringLiteral("ite_008 = 'S', ite_011 = 'N'"));
        // The juice is not made for delivery, so it stays off the order even in a forced print.
        item(200, 2, 2, 2, QStringLiteral("ite_008 = 'S', ite_011 = 'N'"));
        SpoolerFalso spooler(kFilas, QStringLiteral("Caixa_PDF"));

        TImpressaoCozinhaGrafica::ImprimePedido(true, 200);

        // The result is not used, because the exact count is checked on the next line. When no job
        // is expected the limit is shorter, to keep the test quick.
        spooler.EsperarTrabalhos(c.trabalhos, c.trabalhos ? 3000 : 300);
        ASSERT_EQ(spooler.Trabalhos().size(), c.trabalhos);
        if (c.trabalhos) {
            const QString t = texto(spooler, 0, QStringLiteral("cozinha_delivery"));
            for (const char* s : {"RETIRADA", "OBS.: PORTAO AZUL", "CLIENTE: PORTAO AZUL", "1x X-BURGUER"})
                EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
            EXPECT_FALSE(t.contains("SUCO")) << t.toStdString();
        }
        // The marks read the same whether or not the order was printed, so they cannot be used to
        // tell the cases apart.
        EXPECT_EQ(marcas(200), "SN,SN");
    }

    // A table's lines asked again by the sale screen print again.
    venda(100, "M");
    // Printed and asked for again. After the reprint the request is cleared, which is why the
    // marks end as SN.
    item(100, 1, 1, 2, QStringLiteral("ite_008 = 'S', ite_011 = 'S'"));
    SpoolerFalso spooler(kFilas, QStringLiteral("Caixa_PDF"));
    TImpressaoCozinhaGrafica::ImprimePedido(true, 100);
    ASSERT_TRUE(spooler.EsperarTrabalhos(1));
    EXPECT_TRUE(texto(spooler, 0, QStringLiteral("cozinha_reimpressao")).contains("1x X-BURGUER"));
    EXPECT_EQ(marcas(100), "SN");
}

TEST_F(CozinhaGrafica, TheRevisionPrintsFirstOnlyForATableOrTab) {
    // IMPRIME_REVISAO has to stay ahead of the [IMPRESSAO] header; placed below it, the key would
    // belong to that section. REVISAO_BALCAO is 0 for the counter case.
    estacao(QString::fromLatin1(kEstacao), "IMPRIME_REVISAO=1\r\n[IMPRESSAO]\r\nREVISAO_BALCAO=0\r\n");
    struct Caso {
        const char* canal;
        QStringList filas;
        const char* titulo;
    };
    // Raised before each use, so the sales are 401, 402 and 403 and need no truncation between
    // passes.
    int id = 400;
    // The revision goes to the cashier's queue and comes ahead of the departments. The counter
    // sale has the same two lines but only the two department jobs.
    for (const Caso& c : {Caso{"M", {"Caixa_PDF", "Cozinha_PDF", "Bar_PDF"}, "MESA 10"},
                          Caso{"C", {"Caixa_PDF", "Cozinha_PDF", "Bar_PDF"}, "COMANDA 12"},
                          Caso{"B", {"Cozinha_PDF", "Bar_PDF"}, "BALCÃO"}}) {
        SCOPED_TRACE(c.canal);
        ++id;
        venda(id, c.canal);
        item(id, 1, 1, 2);
        item(id, 2, 2, 3);
        SpoolerFalso spooler(kFilas, QStringLiteral("Caixa_PDF"));
        TImpressaoCozinhaGrafica::ImprimePedido(false, id);
        ASSERT_TRUE(spooler.EsperarTrabalhos(int(c.filas.size())));
        EXPECT_EQ(filas(spooler), c.filas);
        // The expected queues tell whether job 0 is a revision or already the kitchen's order.
        if (c.filas.first() == QLatin1String("Caixa_PDF")) {
            // Every line marked for the revision, whatever its department.
            const QString r = texto(spooler, 0, QStringLiteral("revisao_%1").arg(QLatin1String(c.canal)));
            EXPECT_TRUE(r.contains(QString::fromUtf8(c.titulo))) << r.toStdString();
            EXPECT_TRUE(r.contains("REVISÃO")) << r.toStdString();
            EXPECT_TRUE(r.contains("1x X-BURGUER")) << r.toStdString();
            // The juice is left out because its product has no revision flag, even though it
            // prints at the bar.
            EXPECT_FALSE(r.contains("SUCO")) << r.toStdString();
        } else {
            EXPECT_TRUE(texto(spooler, 0, QStringLiteral("cozinha_balcao")).contains(QString::fromUtf8(c.titulo)));
        }
    }
}

// Of four departments only code 2 prints. The other three fail for different reasons: the paper
// width, a printer of another station, and a queue the spooler doesn't have.
TEST_F(CozinhaGrafica, ADepartmentThatPrintsNothingHereIsNamedWithItsReasonAndStillMarked) {
    // The graphic layout is for 80 mm paper, so this alone keeps the bar from printing although
    // its queue exists.
    TestDatabase::Exec("UPDATE impressoras SET bobina = 58 WHERE codigo = 3");
    impressora(7, QStringLiteral("FORNO"), QStringLiteral("OUTRA"), QString(), QStringLiteral("impressora = 'Forno_PDF'"));
    impressora(9, QStringLiteral("CHAPA"), QString::fromLatin1(kEstacao), QString(), QStringLiteral("impressora = 'Sumida'"));
    venda(500, "M");
    item(500, 1, 1, 2);
    item(500, 2, 2, 3);
    // The pastel, sent to the oven of the other station. Its ticket still belongs to printer 4.
    item(500, 3, 5, 7);
    item(500, 4, 1, 9);
    SpoolerFalso spooler(kFilas, QStringLiteral("Caixa_PDF"));
    dialogs.AllowNotices();

    TImpressaoCozinhaGrafica::ImprimePedido(false, 500);

    // Code 7 is registered elsewhere, yet its line's ticket prints here: tickets go by the
    // ticket's own printer.
    ASSERT_TRUE(spooler.EsperarTrabalhos(2));
    EXPECT_EQ(filas(spooler), (QStringList{"Cozinha_PDF", "Ticket_PDF"}));
    // Lines that were never printed are marked as well, so a normal print will not pick them up
    // again; only the messages and the log tell the operator to reprint.
    EXPECT_EQ(marcas(500), "SN,SN,SN,SN");
    const auto pedidos = dialogs.Modal();
    // The failed queue gives an alert of its own, followed by one summary for the departments that
    // were skipped. CHAPA is in the alert and not in the summary.
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].title, "ALERTA");
    EXPECT_TRUE(pedidos[0].text.startsWith("Não foi possível imprimir os pedidos na impressora Sumida\r\nA impressora \"Sumida\""))
        << pedidos[0].text.toStdString();
    EXPECT_EQ(pedidos[1].title, "DEPARTAMENTOS NÃO IMPRESSOS");
    EXPECT_EQ(pedidos[1].text,
              "Os pedidos da venda 500 não foram impressos em:\r\n"
              "BAR (código 3): bobina de 58 mm (a impressão gráfica usa bobina de 80 mm)\r\n"
              "código 7: sem impressora cadastrada neste computador (CAIXA01)\r\n\r\n"
              "Os itens ficaram marcados como impressos; reimprima pela tela da venda.");
    // The log names all three departments, including the one that the summary leaves out.
    const QString log = arquivoLog(QStringLiteral("nao_impressos_02032026.txt"));
    for (const char* t : {"Venda 500 - BAR (código 3): bobina de 58 mm", "Venda 500 - código 7: sem impressora",
                          "Venda 500 - CHAPA (código 9): "})
        EXPECT_TRUE(log.contains(QString::fromUtf8(t))) << t << "\n" << log.toStdString();
}

// Each copy has its own switch in the station's file, and the kitchen copy then comes out either
// as a graphic order or through the closing form, never both.
TEST_F(CozinhaGrafica, AScheduledDeliveryPrintsTheCopiesItsSettingsAsk) {
    struct Caso {
        const char* nome;
        QByteArray ini;           // "INTEGRACAO_DELIVERY" switches
        bool ingredientes;        // "CKIMPRIMIRINGREDIENTESCOZINHADELIVERY"
        bool pedidoCozinha;       // "IMPRIMI_PEDIDO_COZINHA"
        bool entrega;
        int trabalhos;            // production orders of the graphic kitchen print
        QStringList vias;         // the closing form's copies: "sale:courier:delivery:kitchen"
    };
    const QByteArray cozinha = "[INTEGRACAO_DELIVERY]\r\nIMPRIME_VIA_COZINHA=1\r\n";
    const QByteArray ambas = "[INTEGRACAO_DELIVERY]\r\nIMPRIME_VIA_COZINHA=1\r\nIMPRIME_VIA_CAIXA=1\r\n";
    // In "200:1:0:1" the sale is 200, the courier flag follows the delivery argument, and the last
    // figure marks the kitchen copy; "200:1:1:0" is the cashier's. The first case has each other
    // option on and still prints nothing, since the station's file asks for no copy. The last
    // shows the order: kitchen, then cashier.
    const Caso casos[] = {
        {"nothing asked", {}, true, true, true, 0, {}},
        {"kitchen orders", cozinha, true, false, false, 1, {}},
        {"kitchen copy of the closing form", cozinha, false, true, true, 0, {"200:1:0:1"}},
        {"cashier copy", "[INTEGRACAO_DELIVERY]\r\nIMPRIME_VIA_CAIXA=1\r\n", false, false, false, 0, {"200:0:1:0"}},
        // The closing form prints the kitchen copy, so the orders of code 2 are not duplicated.
        {"everything", ambas, true, true, true, 0, {"200:1:0:1", "200:1:1:0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"venda", "vendaitem"});
        estacao(QString::fromLatin1(kEstacao), c.ini);
        GravaBooleanXML(QStringLiteral("CKIMPRIMIRINGREDIENTESCOZINHADELIVERY"), c.ingredientes, TServicosMenu::ArquivoCFG());
        GravaBooleanXML(QStringLiteral("IMPRIMI_PEDIDO_COZINHA"), c.pedidoCozinha, TServicosMenu::ArquivoCFG());
        venda(200, "D", QStringLiteral("b_taxa_entrega = true"));
        item(200, 1, 1, 2);
        // Declared inside the loop and captured by reference below, so the hook must be assigned
        // again on each pass.
        QStringList vias;
        TImpressaoBalcao::ImprimirRelatorioDelivery = [&](int v, bool entregador, bool delivery, bool cozinhaVia) {
            vias << QStringLiteral("%1:%2:%3:%4").arg(v).arg(int(entregador)).arg(int(delivery)).arg(int(cozinhaVia));
        };
        SpoolerFalso spooler(kFilas, QStringLiteral("Caixa_PDF"));
        // A return of 0 is expected in each case, including the one that prints nothing.
        EXPECT_EQ(TImpressaoBalcao::ImprimirDeliveryAgendando(200, c.entrega), 0);
        spooler.EsperarTrabalhos(c.trabalhos, c.trabalhos ? 3000 : 200);
        ASSERT_EQ(spooler.Trabalhos().size(), c.trabalhos);
        if (c.trabalhos) EXPECT_TRUE(texto(spooler, 0, QStringLiteral("agendado_cozinha")).contains("DELIVERY"));
        EXPECT_EQ(vias, c.vias);
    }

    // Without the delivery closing form the copies cannot print, and the caller hears why.
    TImpressaoBalcao::ImprimirRelatorioDelivery = nullptr;
    estacao(QString::fromLatin1(kEstacao), "[INTEGRACAO_DELIVERY]\r\nIMPRIME_VIA_CAIXA=1\r\n");
    // The hook was cleared just above, so asking for the cashier copy has nothing to call. The
    // message is compared in full because it is what the caller is given.
    EXPECT_EQ(MensagemDe([] { TImpressaoBalcao::ImprimirDeliveryAgendando(200, false); }),
              QStringLiteral("As vias do pedido 200 não puderam ser impressas: a impressão do fechamento de delivery não "
                             "está disponível neste programa."));
}

// The same data as the other tests, with a way to write lines that come from the mobile app.
class CozinhaGraficaMobile : public CozinhaGrafica {
public:
    // The origin and the mobile flag are what make a pass pick the line up. One written with
    // item() has neither and is left alone.
    static void itemMobile(int venda, int linha, int produto, int impressora, const QString& extra = QString()) {
        item(venda, linha, produto, impressora,
             QStringLiteral("origem_pedido = 'M', mobile_impressao = 'S'") + (extra.isEmpty() ? QString() : QStringLiteral(", ") + extra));
    }
};

// A pass takes no sale number: it looks for pending app lines itself, limited to the departments
// this station prints.
TEST_F(CozinhaGraficaMobile, APassPrintsEachDepartmentAndOneTicketPerTicketPrinterOfASale) {
    impressora(7, QStringLiteral("FORNO"), QStringLiteral("OUTRA"), QString(), QStringLiteral("impressora = 'Forno_PDF'"));
    venda(300, "C");
    itemMobile(300, 1, 1, 2);
    itemMobile(300, 2, 5, 2);
    // The second pastel goes to the bar. Both lines lead to ticket printer 4, yet only one ticket
    // is printed for the sale.
    itemMobile(300, 3, 5, 3);
    // Notes of type A print after "Obs:" and those of type O after "Opc:" with their quantity.
    TestDatabase::Exec("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, tipo, descricao, quantidade) VALUES "
                       "(300, 1, 1, 'A', 'BEM PASSADO', 1), (300, 1, 3, 'O', 'QUEIJO', 1)");
    // Another company's sale of the same number: its notes neither print here nor get marked.
    TestDatabase::Exec("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, tipo, descricao, quantidade) VALUES "
                       "(300, 2, 1, 'A', 'SEM SAL', 1), (300, 2, 3, 'O', 'BACON', 1)");
    // A department another station prints stays pending for it.
    itemMobile(300, 4, 1, 7);
    // Typed at the counter: not the app's.
    item(300, 5, 2, 3);
    SpoolerFalso spooler(kFilas, QStringLiteral("Caixa_PDF"));

    TImpressaoCozinhaGrafica::ImprimePedidoMobile();

    ASSERT_TRUE(spooler.EsperarTrabalhos(3));
    // The ticket comes out after the first department with a ticket product, before the bar's
    // order.
    EXPECT_EQ(filas(spooler), (QStringList{"Cozinha_PDF", "Ticket_PDF", "Bar_PDF"}));
    const QString cozinha = texto(spooler, 0, QStringLiteral("mobile_cozinha"));
    EXPECT_TRUE(cozinha.contains("COMANDA 12")) << cozinha.toStdString();
    // Checks the sequence as well as the words: the note has to follow its own product and not the
    // next one.
    EXPECT_TRUE(cozinha.contains("1x X-BURGUER Obs: BEM PASSADO 1x PASTEL")) << cozinha.toStdString();
    EXPECT_FALSE(cozinha.contains("SEM SAL")) << cozinha.toStdString();
    const QString bar = texto(spooler, 2, QStringLiteral("mobile_bar"));
    EXPECT_TRUE(bar.contains("1x PASTEL Opc: 1x QUEIJO")) << bar.toStdString();
    EXPECT_FALSE(bar.contains("BACON")) << bar.toStdString();
    EXPECT_FALSE(bar.contains("SUCO")) << bar.toStdString();
    EXPECT_EQ(marcas(300), "SN,SN,SN,NS,NS");
    // Two notes, one flag each, so 11 means that both were marked as printed.
    EXPECT_EQ(valor("SELECT string_agg(impresso::text, '' ORDER BY id_item) FROM vendaitem_pacote WHERE id_empresa = 1")
                  .toString(),
              "11");
    EXPECT_EQ(valor("SELECT string_agg(impresso::text, '' ORDER BY id_item) FROM vendaitem_pacote WHERE id_empresa = 2")
                  .toString(),
              "00");
    // Lines from the app are logged under this word and not under the channel letter C of the
    // sale.
    EXPECT_EQ(valor("SELECT string_agg(DISTINCT origem, ',') FROM log_impressao").toString(), "MOBILE");

    // Nothing pending of this station's: a second pass prints nothing.
    TImpressaoCozinhaGrafica::ImprimePedidoMobile();
    EXPECT_EQ(spooler.Trabalhos().size(), 3);
}

TEST_F(CozinhaGraficaMobile, AFailedDepartmentLeavesTheLoopUnprintedAndIsRaised) {
    // Queue Sumida is not among those of the spooler, so the bar fails after the kitchen has
    // already printed.
    TestDatabase::Exec("UPDATE impressoras SET impressora = 'Sumida' WHERE codigo = 3");
    // Turns the activity log off. The error must be written to it even so, while the entry for the
    // start of monitoring must not.
    DadosSessao().bGravaLogAtividadeMobile = false;
    venda(300, "M");
    itemMobile(300, 1, 1, 2);
    itemMobile(300, 2, 2, 3);
    venda(301, "M");
    itemMobile(301, 1, 1, 2);
    SpoolerFalso spooler(kFilas, QStringLiteral("Caixa_PDF"));

    try {
        TImpressaoCozinhaGrafica::ImprimePedidoMobile();
        // Reached only if the pass ends without raising. The checks after it still run and show
        // how far it got.
        ADD_FAILURE() << "no error raised";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith("[ERRO DE IMPRESSÃO DEPARTAMENTOS:] ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Sumida")) << e.message().toStdString();
    }
    ASSERT_TRUE(spooler.EsperarTrabalhos(1));
    EXPECT_EQ(filas(spooler), QStringList{"Cozinha_PDF"});
    // The failed line ends as NN: not printed, and no longer asked for. The next pass therefore
    // doesn't try it again and doesn't raise the same error.
    EXPECT_EQ(marcas(300), "SN,NN");
    // The next sale waits for the next pass.
    EXPECT_EQ(marcas(301), "NS");
    const QString log = arquivoLog(QStringLiteral("log_atividade_mobile_02032026.txt"));
    EXPECT_TRUE(log.contains("Motivo:    ERRO IMPRESSÃO\r\nException:  ")) << log.toStdString();
    EXPECT_FALSE(log.contains("INÍCIO MONITORAMENTO"));

    // Runs outside any try block, so an error here would fail the test. Only sale 301 is left to
    // print.
    TImpressaoCozinhaGrafica::ImprimePedidoMobile();
    // The spooler still holds the job of the first pass, so the total is 2.
    ASSERT_TRUE(spooler.EsperarTrabalhos(2));
    EXPECT_EQ(marcas(301), "SN");
}

// Calls a static function that needs neither database nor spooler, hence a plain TEST without the
// fixture.
TEST(TextoQuantidadeCozinha, FractionsWeightsAndUnits) {
    struct Caso {
        double qtde;
        bool fracionado, pesado;
        const char* texto;
    };
    // For a fractional product 0.3333 still reads 1/3, so the match allows for rounding. A
    // fraction without a form of its own is rounded to units, 0.75 giving 1x, just as 1.5 gives 2x
    // for an ordinary product. Weighed products show three decimals and a comma: 0.3504 becomes
    // 0,350.
    for (const Caso& c : {Caso{0.5, true, false, "1/2"}, Caso{0.3333, true, false, "1/3"}, Caso{0.25, true, false, "1/4"},
                          Caso{0.75, true, false, "1x"}, Caso{2, true, false, "2x"}, Caso{0.3504, false, true, "0,350"},
                          Caso{1.5, false, false, "2x"}, Caso{3, false, false, "3x"}}) {
        SCOPED_TRACE(c.qtde);
        EXPECT_EQ(TImpressaoCozinhaGrafica::TextoQuantidade(c.qtde, c.fracionado, c.pesado), QString::fromLatin1(c.texto));
    }
}

}  // namespace
