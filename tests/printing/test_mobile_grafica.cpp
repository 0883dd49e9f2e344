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

class MobileGrafica : public ServicoImpressaoTest {
public:
    void SetUp() override {
        ServicoImpressaoTest::SetUp();
        TestDatabase::Truncate({"impressao_livre"});
        impressora(0, QStringLiteral("CAIXA"), QString::fromLatin1(kEstacao), QString(), QStringLiteral("impressora = 'Caixa_PDF'"));
        estacao(QString::fromLatin1(kEstacao), "[IMPRESSAO]\r\nCAIXA=0\r\n");
    }
    static void aviso(int id, int impressora, const char* texto) {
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
    EXPECT_EQ(spooler.Trabalhos().size(), 1);
}

TEST_F(MobileGrafica, NoticesPrintOnTheirPrinterPopUpForTheCashierAndAlwaysEnd) {
    ImpressoraTcpFalsa bar;
    ASSERT_TRUE(bar.Escutando());
    ImpressaoRelatorio::Instalar();
    impressora(2, QStringLiteral("BAR"), QString::fromLatin1(kEstacao), QString(),
               QStringLiteral("impressora = '%1'").arg(bar.TextoPorta()));
    aviso(1, 0, "MESA 4 QUER COPO D'AGUA\nSEM GELO");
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
    EXPECT_EQ(valor("SELECT string_agg(status, '' ORDER BY id) FROM impressao_livre").toString(), "SN");
    ASSERT_FALSE(dialogs.Modal().isEmpty());
    EXPECT_EQ(dialogs.Modal().last().title, "ERRO AO IMPRIMIR !");
    EXPECT_TRUE(dialogs.Modal().last().text.startsWith("NÃO FOI POSSÍVEL IMPRIMIR O TEXTO ABAIXO: \r\nPRIMEIRO\r\n\r\n\r\nMOTIVO DO ERRO: "))
        << dialogs.Modal().last().text.toStdString();
    EXPECT_TRUE(spooler.Trabalhos().isEmpty());
}

}  // namespace
