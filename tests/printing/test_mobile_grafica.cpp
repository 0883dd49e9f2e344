// Pass tickets and waiters' notices printed from report templates: the jobs reach the
// loopback spooler as PDFs whose text (pdftotext) shows their fields, kept in
// <build>/test-output/printing/modelos/; a printer named by a port gets raster.
#include "ServicoFixture.h"

#include "printing/uImpressaoMobileGrafica.h"
#include "printing/uZOReRelatorioRaster.h"
#include "support/FakeClock.h"
#include "support/ImpressoraTcpFalsa.h"
#include "support/SpoolerFalso.h"


using namespace zunfo;
using namespace zunfo::test;

namespace {

// Printer 0 is the cashier's and points to the spooler queue Caixa_PDF, so a test can read the
// printed text back from the job's PDF. The spooler, and a fixed clock where the issue time is
// compared, must exist before the static print function is called; jobs, row states and messages
// are checked afterwards.
class MobileGrafica : public ServicoImpressaoTest {
public:
    void SetUp() override {
        ServicoImpressaoTest::SetUp();
        TestDatabase::Truncate({"impressao_livre"});
        impressora(0, QStringLiteral("CAIXA"), QString::fromLatin1(kEstacao), QString(), QStringLiteral("impressora = 'Caixa_PDF'"));
        estacao(QString::fromLatin1(kEstacao), "[IMPRESSAO]\r\nCAIXA=0\r\n");
    }
    static void aviso(int id, int impressora, const char* texto) {
        // Dollar quoting lets an apostrophe or a line break in the text through unescaped, as in
        // notice 1 below. The text is the last arg, so a percent sign and digit in it are not
        // taken for a placeholder.
        TestDatabase::Exec(QStringLiteral("INSERT INTO impressao_livre (id, impressora, data_hora, garcom, texto, status) "
                                          "VALUES (%1, %2, '2026-03-02 20:00', 'JOAO', $t$%3$t$, 'N')")
                               .arg(id)
                               .arg(impressora)
                               .arg(QString::fromUtf8(texto)));
    }
};

TEST_F(MobileGrafica, PassTicketsShowTheirTextWaiterAndTableOrTab) {
    FakeClock relogio(QDateTime(QDate(2026, 3, 2), QTime(20, 15, 30)));
    SpoolerFalso spooler({QStringLiteral("Caixa_PDF")}, QStringLiteral("Caixa_PDF"));
    TImpressaoMobileGrafica::ImprimeSenhaMobile(QStringLiteral("ACBCDEFG"), QStringLiteral("Caixa_PDF"), QStringLiteral("COMANDA: 12"),
                                                QStringLiteral("ANA"));
    ASSERT_TRUE(spooler.EsperarTrabalhos(1));
    const QString t = TextoPdf(spooler.Trabalhos().at(0).dados, QStringLiteral("senha_comanda"));
    EXPECT_EQ(t, QStringLiteral("::: SENHA ::: ACBCDEFG EMISSÃO: 02/03/2026 20:15:30 GARÇOM: ANA COMANDA: 12"));

    dialogs.Answer(6);
    TImpressaoMobileGrafica::ImprimeSenhaMobile(QStringLiteral("X"), QStringLiteral("Sumida"), QStringLiteral("MESA: 4"),
                                                QStringLiteral("ANA"));
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_TRUE(dialogs.LastText().contains("Sumida")) << dialogs.LastText().toStdString();
    // The failed ticket must not fall back to Caixa_PDF, although that printer is available.
    EXPECT_EQ(spooler.Trabalhos().size(), 1);
}

TEST_F(MobileGrafica, NoticesPrintOnTheirPrinterPopUpForTheCashierAndAlwaysEnd) {
    ImpressoraTcpFalsa bar;
    ASSERT_TRUE(bar.Escutando());
    ImpressaoRelatorio::Instalar();
    // Printer 2 carries the port of the fake TCP printer in place of a queue name, which is what
    // sends its notice as raster.
    impressora(2, QStringLiteral("BAR"), QString::fromLatin1(kEstacao), QString(),
               QStringLiteral("impressora = '%1'").arg(bar.TextoPorta()));
    // The apostrophe is dropped on the way out, giving DAGUA. The line break becomes a space in
    // the extracted PDF text and CRLF in the toast, which also ends with one.
    aviso(1, 0, "MESA 4 QUER COPO D'AGUA\nSEM GELO");
    // Printer 7 is not registered. The notice is still marked S but shows no toast, whereas the
    // ESC/POS loop reports ERRO TEXTO LIVRE for the same case.
    aviso(2, 7, "PARA OUTRA ESTACAO");
    aviso(3, 2, "CAPRICHA");
    TestDatabase::Exec("INSERT INTO impressao_livre (id, impressora, garcom, texto, status) VALUES (4, 0, 'X', 'JA FOI', 'S')");
    FakeClock relogio(QDateTime(QDate(2026, 3, 2), QTime(20, 15, 30)));
    SpoolerFalso spooler({QStringLiteral("Caixa_PDF")}, QStringLiteral("Caixa_PDF"));

    TImpressaoMobileGrafica::ImprimeTextoLivre();

    ASSERT_TRUE(spooler.EsperarTrabalhos(1));
    ASSERT_EQ(spooler.Trabalhos().size(), 1);
    EXPECT_EQ(TextoPdf(spooler.Trabalhos().at(0).dados, QStringLiteral("aviso_caixa")),
              QStringLiteral("::: AVISO ::: CAIXA MESA 4 QUER COPO DAGUA SEM GELO EMISSÃO: 02/03/2026 20:15:30 GARÇOM: JOAO"));
    // The port printer got a raster image (GS v 0 or GS ( L), not the PDF.
    ASSERT_TRUE(bar.EsperarBytes(1000));
    // A thousand bytes prove that the image has begun; waiting for silence lets the rest arrive
    // before the buffer is read, so the search for %PDF covers all of it.
    bar.EsperarSilencio();
    const QByteArray raster = bar.Recebido();
    EXPECT_TRUE(raster.contains(QByteArray("\x1d\x28\x4c", 3)) || raster.contains(QByteArray("\x1d\x76\x30", 3)));
    EXPECT_FALSE(raster.contains("%PDF"));
    EXPECT_EQ(valor("SELECT string_agg(status, '' ORDER BY id) FROM impressao_livre").toString(), "SSSS");
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts()[0].title, "::: AVISO | JOAO :::");
    EXPECT_EQ(toasts()[0].text, "MESA 4 QUER COPO DAGUA\r\nSEM GELO\r\n");
}

TEST_F(MobileGrafica, AFailedNoticeIsShownMarkedDoneAndEndsThePass) {
    TestDatabase::Exec("UPDATE impressoras SET impressora = 'Sumida'");
    aviso(1, 0, "PRIMEIRO");
    aviso(2, 0, "SEGUNDO");
    SpoolerFalso spooler({QStringLiteral("Caixa_PDF")}, QStringLiteral("Caixa_PDF"));
    dialogs.AllowNotices();
    TImpressaoMobileGrafica::ImprimeTextoLivre();
    // PRIMEIRO becomes S although it failed, so it cannot block the queue, and SEGUNDO stays N for
    // a later pass because the failure stops this one. A dead printer thus gives one message per
    // pass, not one per waiting notice.
    EXPECT_EQ(valor("SELECT string_agg(status, '' ORDER BY id) FROM impressao_livre").toString(), "SN");
    ASSERT_FALSE(dialogs.Modal().isEmpty());
    EXPECT_EQ(dialogs.Modal().last().title, "ERRO AO IMPRIMIR !");
    EXPECT_TRUE(dialogs.Modal().last().text.startsWith("NÃO FOI POSSÍVEL IMPRIMIR O TEXTO ABAIXO: \r\nPRIMEIRO\r\n\r\n\r\nMOTIVO DO ERRO: "))
        << dialogs.Modal().last().text.toStdString();
    EXPECT_TRUE(spooler.Trabalhos().isEmpty());
}

// Adds the waiter and printers for pre-bills and replaces the printing of the bill itself with a
// recorder: contas collects one sale:code entry per call. The tests can then follow the printer
// chosen, the state written to venda, the log and the pass tickets.
class PreFechamentoGrafico : public MobileGrafica {
public:
    void SetUp() override {
        MobileGrafica::SetUp();
        TestDatabase::Truncate({"venda", "vendaitem", "usuarios", "log_impressao"});
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana')");
        impressora(3, QStringLiteral("BAR"), QString::fromLatin1(kEstacao), QString(), QStringLiteral("impressora = 'Bar_PDF'"));
        impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao), QString(), QStringLiteral("impressora = 'Cozinha_PDF'"));
        // Returning true reports the bill as printed.
        TImpressaoMobileGrafica::ImprimeVendaMesa = [this](int venda, const QString& codigo) {
            contas << QStringLiteral("%1:%2").arg(venda).arg(codigo);
            return true;
        };
    }
    void TearDown() override {
        // The function sits in a static member and captures this fixture; left in place, it would
        // point to a destroyed object in the next test.
        TImpressaoMobileGrafica::ImprimeVendaMesa = nullptr;
        MobileGrafica::TearDown();
    }
    // A pre-bill the waiter app asked for, on the printer code given ("" for none).
    static void pedido(int venda, const char* canal, const char* impressora) {
        // Table 4 and tab 12 are both filled in for every request, so the channel alone decides
        // what a pass ticket shows: M gives MESA: 4 and C gives COMANDA: 12.
        vendaTeste(venda, QStringLiteral("ven_024 = '%1', ven_025 = 4, ven_026 = 12, usu_001_2 = 7, impressao_mobile = 'S', "
                                         "impressora_pre = '%2'")
                              .arg(QLatin1String(canal), QLatin1String(impressora)));
    }
    static QString estados() {
        return valor("SELECT string_agg(ven_001 || ':' || sit_001 || impressao_mobile, ',' ORDER BY ven_001) FROM venda").toString();
    }
    QStringList contas;
};

TEST_F(PreFechamentoGrafico, TheWaitersPrinterDecidesAndANoneChosenIsTheWaitersError) {
    estacao(QString::fromLatin1(kEstacao), "[IMPRESSAO]\r\nCAIXA=0\r\n[MOBILE]\r\nMOBILE_GERENCIA_IMPRESSORA=1\r\n");
    pedido(100, "M", "3");
    pedido(101, "C", "");
    dialogs.AllowNotices();

    TImpressaoMobileGrafica::ImprimePreFechamento();

    EXPECT_EQ(contas, QStringList{"100:3"});
    EXPECT_EQ(estados(), "100:21N,101:21N");
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.Modal()[0].title, "ERRO NO PRÉ-FECHAMENTO VENDA 101 !");
    // The second sale never takes the first one's printer.
    EXPECT_EQ(dialogs.Modal()[0].text, QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O PRÉ-FECHAMENTO NA IMPRESSORA \r\n\r\nMOTIVO: "
                                                      "Garçom \"ANA\" não informou a impressora de PRÉ-FECHAMENTO no celular."));
    EXPECT_EQ(valor("SELECT string_agg(venda || ':' || item || ':' || produto || ':' || garcom || ':' || impressora || ':' || "
                    "origem, ',') FROM log_impressao")
                  .toString(),
              "100:0:PRE-FECHAMENTO:ANA:BAR:MOBILE");
    EXPECT_EQ(valor("SELECT terminal_pre_fechamento FROM venda WHERE ven_001 = 100").toString(), "MOBILE");
}

TEST_F(PreFechamentoGrafico, WithoutAnyPrinterARequestWaitsAndTheStationsCodeIsUsedOtherwise) {
    // No cashier printer here: a request without a printer waits, one with a printer prints on
    // the station's own code.
    estacao(QString::fromLatin1(kEstacao), "[IMPRESSAO]\r\nCAIXA=8\r\nPRE_FECHAMENTO_MOBILE=2\r\n");
    // Code 8 is not among the registered printers 0, 2 and 3, which leaves the station without a
    // cashier printer. This sale then keeps 8S, and the next pass can still take it.
    pedido(100, "M", "");
    pedido(101, "M", "3");
    TImpressaoMobileGrafica::ImprimePreFechamento();
    // The bill function gets the request's own code 3, while the log below names COZINHA, the
    // station's printer 2.
    EXPECT_EQ(contas, QStringList{"101:3"});
    EXPECT_EQ(estados(), "100:8S,101:21N");
    EXPECT_EQ(valor("SELECT impressora FROM log_impressao").toString(), "COZINHA");

    // With the cashier's printer the waiting one prints on the station's code.
    estacao(QString::fromLatin1(kEstacao), "[IMPRESSAO]\r\nCAIXA=0\r\nPRE_FECHAMENTO_MOBILE=2\r\n");
    TImpressaoMobileGrafica::ImprimePreFechamento();
    // contas keeps growing across passes, so 101 appearing once shows that it was not printed
    // again; 100 named no printer and gets the station's code 2.
    EXPECT_EQ(contas, (QStringList{"101:3", "100:2"}));
    EXPECT_EQ(estados(), "100:21N,101:21N");
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

TEST_F(PreFechamentoGrafico, APassTicketFollowsWithTodaysLettersAndTheTableOrTab) {
    estacao(QString::fromLatin1(kEstacao), "[IMPRESSAO]\r\nCAIXA=0\r\nPRE_FECHAMENTO_MOBILE=0\r\n[COMANDA]\r\nSENHA_COMANDA_PRE_MOBILE=1\r\n");
    pedido(100, "C", "");
    pedido(101, "M", "");
    // The clock fixes both the issue time and the letters. Each digit of the date gives one
    // letter: 0 is J, 2 is B, 3 is C and 6 is F, so 02032026 reads JBJCBJBF.
    FakeClock relogio(QDateTime(QDate(2026, 3, 2), QTime(20, 15, 30)));
    SpoolerFalso spooler({QStringLiteral("Caixa_PDF")}, QStringLiteral("Caixa_PDF"));

    TImpressaoMobileGrafica::ImprimePreFechamento();

    // The bills go to contas instead of the spooler, so its jobs are the two tickets alone, in the
    // order of the sales.
    ASSERT_TRUE(spooler.EsperarTrabalhos(2));
    // 02032026 in letters.
    EXPECT_EQ(TextoPdf(spooler.Trabalhos().at(0).dados, QStringLiteral("senha_pre_comanda")),
              QStringLiteral("::: SENHA ::: JBJCBJBF EMISSÃO: 02/03/2026 20:15:30 GARÇOM: ANA COMANDA: 12"));
    EXPECT_EQ(TextoPdf(spooler.Trabalhos().at(1).dados, QStringLiteral("senha_pre_mesa")),
              QStringLiteral("::: SENHA ::: JBJCBJBF EMISSÃO: 02/03/2026 20:15:30 GARÇOM: ANA MESA: 4"));
    EXPECT_EQ(estados(), "100:21N,101:21N");
}

TEST_F(PreFechamentoGrafico, TwoStationsAtOnceHandleEachRequestOnce) {
    estacao(QString::fromLatin1(kEstacao), "[IMPRESSAO]\r\nCAIXA=0\r\n");
    for (int v = 100; v < 106; ++v) pedido(v, "M", "");
    // The other station takes the request as this one reads it.
    bool primeiro = true;
    // The callback runs in the middle of the pass, while sale 100 is printing, and clears the flag
    // of 101 as another station would. primeiro limits this to the first call.
    TImpressaoMobileGrafica::ImprimeVendaMesa = [&](int venda, const QString& codigo) {
        contas << QStringLiteral("%1:%2").arg(venda).arg(codigo);
        if (primeiro) {
            primeiro = false;
            TestDatabase::Exec("UPDATE venda SET impressao_mobile = 'N' WHERE ven_001 = 101");
        }
        return true;
    };
    TImpressaoMobileGrafica::ImprimePreFechamento();
    // 101 is skipped although it was pending when the pass began, so the loop has to check the
    // flag again at each sale and cannot rely on a list read at the start.
    EXPECT_EQ(contas, (QStringList{"100:0", "102:0", "103:0", "104:0", "105:0"}));
}

}  // namespace
