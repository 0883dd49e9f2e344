// Counter receipts printed from report templates on the cashier's printer: each job reaches
// the loopback spooler as a PDF whose text (pdftotext) shows its fields. The PDFs are kept in
// <build>/test-output/printing/modelos/.
#include "ServicoFixture.h"

#include "core/uSessao.h"
#include "printing/uImpressaoBalcao.h"
#include "support/FakeClock.h"
#include "support/SpoolerFalso.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace zunfo;
using namespace zunfo::test;

namespace {

class RecibosBalcao : public ServicoImpressaoTest {
public:
    void SetUp() override {
        // The base fixture comes first, since the rows and the company data below are written into
        // what it prepares.
        ServicoImpressaoTest::SetUp();
        TestDatabase::Truncate({"venda", "vendaitem", "materiais", "clientes"});
        // Ties the code CAIXA on this station to the queue Caixa_PDF. The fake spoolers must offer
        // the same name, and textos checks it on every job.
        impressora(0, QStringLiteral("CAIXA"), QString::fromLatin1(kEstacao), QString(), QStringLiteral("impressora = 'Caixa_PDF'"));
        // The trade name and the legal name differ on purpose for the checks: vouchers and
        // balances must show PIZZARIA BOA, the card slip BOA MASSA ALIMENTOS LTDA.
        modulo->FDadosEmpresa.NomeFantasia = QStringLiteral("PIZZARIA BOA");
        modulo->FDadosEmpresa.RazaoSocial = QStringLiteral("BOA MASSA ALIMENTOS LTDA");
        modulo->FDadosEmpresa.CNPJ = QStringLiteral("12.345.678/0001-90");
        modulo->FDadosEmpresa.Logradouro = QStringLiteral("AV BRASIL");
        modulo->FDadosEmpresa.Numero = QStringLiteral("500");
        modulo->FDadosEmpresa.CEP = QStringLiteral("01000-000");
        modulo->FDadosEmpresa.Cidade = QStringLiteral("SÃO PAULO");
        modulo->FDadosEmpresa.UF = QStringLiteral("SP");
        DadosSessao().sUsuario = QStringLiteral("CAIXA MARIA");
        // The last column decides whether a product gets a voucher: PASTEL and CHOPP do, SUCO does
        // not.
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, imprime_vale_produto) VALUES "
                           "(1, 1, 'PASTEL', '1', 1), (2, 1, 'SUCO', '2', 0), (3, 1, 'CHOPP', '3', 1)");
        TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, ven_024, sit_001, ven_004) VALUES "
                           "(50, 1, 'B', 4, '2026-03-02 20:00'), (60, 1, 'B', 4, '2026-03-02 20:00')");
    }

    // Adds one item to a sale, with price and status fixed because the tests vary just product,
    // quantity and note. A quantity such as 0.5 is written with a point in any locale, as SQL
    // needs, since the placeholder carries no L flag.
    static void linha(int venda, int item, int produto, double qtde, const char* nota = "") {
        TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, "
                                          "ite_006, sit_001) VALUES (1, %1, %2, %3, %4, 5, 5, '%5', 4)")
                               .arg(venda)
                               .arg(item)
                               .arg(produto)
                               .arg(qtde)
                               .arg(QLatin1String(nota)));
    }

    // The text of every job, in order; each PDF is kept under the case's name.
    static QStringList textos(const SpoolerFalso& s, const QString& caso) {
        const QString pasta = QStringLiteral(ZUNFO_LAYOUTS_OUT "/../modelos");
        QDir().mkpath(pasta);
        QStringList r;
        // Works on one copy of the job list, so the loop doesn't change if the spooler receives
        // another job meanwhile.
        const auto trabalhos = s.Trabalhos();
        for (int i = 0; i < trabalhos.size(); ++i) {
            EXPECT_EQ(trabalhos[i].fila, "Caixa_PDF");
            EXPECT_EQ(trabalhos[i].formato, "application/pdf");
            const QString arquivo = QStringLiteral("%1/%2_%3.pdf").arg(pasta, caso).arg(i + 1);
            QFile f(arquivo);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(trabalhos[i].dados);
            // The file is closed before pdftotext starts; otherwise the other process could read
            // it before the last bytes are written.
            f.close();
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                  arquivo, QStringLiteral("-")});
            EXPECT_TRUE(p.waitForFinished(10000));
            // Runs of spaces and line breaks become one space, so the checks can compare
            // neighbouring fields as one sentence and don't depend on the columns of the template.
            r << QString::fromUtf8(p.readAllStandardOutput()).simplified();
        }
        return r;
    }
    // Keeps just the requests of the Dialog kind, in the order they were shown; the failure test
    // relies on that order when it picks them by index.
    QList<DialogRequest> perigos() const {
        QList<DialogRequest> r;
        for (const DialogRequest& d : dialogs.Requests())
            if (d.kind == DialogRequest::Kind::Dialog) r << d;
        return r;
    }
};

TEST_F(RecibosBalcao, VouchersComePerUnitOrGroupedOnlyForCounterAndPdv) {
    struct Caso {
        const char* nome;
        const char* canal;
        QByteArray config;
        QStringList produtos;  // the product line of each voucher, in order
    };
    const QByteArray agrupaBalcao = "[BALCAO]\r\nAGRUPA_VALE_PRODUTO=1\r\n";
    const QByteArray agrupaPdv = "[PDV]\r\nAGRUPA_VALE_PRODUTO=1\r\n";
    // Every case sells 3 PASTEL, 2 SUCO and 0.5 CHOPP. Ungrouped, that makes three vouchers of 1x
    // and one of 0,5x; grouped, one of 3x and one of 0,5x. The channel B obeys the BALCAO section
    // and P the PDV section, and one doesn't affect the other. M stays ungrouped even with both
    // set.
    const Caso casos[] = {
        {"balcao_por_unidade", "B", {}, {"1x - PASTEL", "1x - PASTEL", "1x - PASTEL", "0,5x - CHOPP"}},
        {"balcao_agrupado", "B", agrupaBalcao, {"3x - PASTEL", "0,5x - CHOPP"}},
        {"pdv_agrupado", "P", agrupaPdv, {"3x - PASTEL", "0,5x - CHOPP"}},
        {"pdv_com_ajuste_do_balcao", "P", agrupaBalcao, {"1x - PASTEL", "1x - PASTEL", "1x - PASTEL", "0,5x - CHOPP"}},
        {"mesa_nunca_agrupa", "M", agrupaBalcao + agrupaPdv, {"1x - PASTEL", "1x - PASTEL", "1x - PASTEL", "0,5x - CHOPP"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The items are inserted again with the same numbers for each case, so the earlier ones
        // must go first.
        TestDatabase::Truncate({"vendaitem"});
        estacao(QString::fromLatin1(kEstacao), c.config);
        linha(50, 1, 1, 3, "SEM CEBOLA");
        linha(50, 2, 2, 2);    // no vouchers for this product
        linha(50, 3, 3, 0.5);  // below one unit: a voucher of its own
        // The clock and the spooler are new for each case. Jobs and pauses therefore count from
        // zero, and the fixed time is the one expected on the paper.
        FakeClock relogio(QDateTime(QDate(2026, 3, 2), QTime(20, 15, 30)));
        SpoolerFalso spooler({QStringLiteral("Caixa_PDF")}, QStringLiteral("Caixa_PDF"));
        TImpressaoBalcao::doImprimeValeProduto(50, QLatin1String(c.canal));
        ASSERT_TRUE(spooler.EsperarTrabalhos(int(c.produtos.size())));
        const QStringList t = textos(spooler, QLatin1String(c.nome));
        ASSERT_EQ(t.size(), c.produtos.size());
        for (int i = 0; i < t.size(); ++i) {
            // After the product come the sale number and the time. The text is matched from its
            // start, so an extra field between the name of the shop and the product would be
            // noticed.
            EXPECT_TRUE(t[i].startsWith(QStringLiteral("PIZZARIA BOA ") + c.produtos[i] + QStringLiteral(" 50 - 02/03/2026 20:15:30")))
                << t[i].toStdString();
            EXPECT_TRUE(t[i].endsWith(QStringLiteral("ZUNFO"))) << t[i].toStdString();
            // The note goes on each unit's voucher only.
            EXPECT_EQ(t[i].contains(QStringLiteral("** SEM CEBOLA")), c.produtos[i] == u"1x - PASTEL") << t[i].toStdString();
        }
        // One pause of 100 for each voucher: four when printed per unit, two when grouped.
        EXPECT_EQ(relogio.Sleeps(), QList<int>(c.produtos.size(), 100));
        EXPECT_TRUE(perigos().isEmpty());
    }
}

TEST_F(RecibosBalcao, CardSlipAndBalancesShowTheirFields) {
    estacao(QString::fromLatin1(kEstacao), "[TEF]\r\nID_MAQUINETA=PAX-07\r\n");
    TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002, credito) VALUES (20, 1, 'JOANA LIMA', 1234.5)");
    FakeClock relogio(QDateTime(QDate(2026, 3, 2), QTime(20, 15, 30)));
    SpoolerFalso spooler({QStringLiteral("Caixa_PDF")}, QStringLiteral("Caixa_PDF"));
    // No argument holds the operator's name. The "CAIXA MARIA" expected on the slip comes from the
    // session user set in SetUp.
    TImpressaoBalcao::doImprimeComprovanteTEF(QStringLiteral("02/03/2026 20:10"), QStringLiteral("9981"), QStringLiteral("A1B2"),
                                              QStringLiteral("CRÉDITO"), QStringLiteral("R$ 58,90"), QStringLiteral("VISA"), QString());
    // Prints the credit stored for the customer, 1.234,50, without taking off the 58,90 of the
    // sale.
    TImpressaoBalcao::doImprimeSaldoCreditos(77, 20, 58.9);
    TImpressaoBalcao::doImprimeSaldoCreditos(78, 999, 10);  // no such customer: nothing
    // Here the balance is printed as passed and no customer row is read: 1234.5 - 58.9 = 1175.6
    // was worked out beforehand.
    TImpressaoBalcao::doImprimeSaldoSimples(QStringLiteral("JOANA LIMA"), 1175.6);
    ASSERT_TRUE(spooler.EsperarTrabalhos(3));
    const QStringList t = textos(spooler, QStringLiteral("recibos"));
    // Four calls but three jobs, since the unknown customer 999 must leave neither a job nor a
    // dialog's worth of paper behind.
    ASSERT_EQ(t.size(), 3);
    for (const char* campo : {"::: COMPROVANTE TEF :::", "BOA MASSA ALIMENTOS LTDA", "12.345.678/0001-90",
                              "AV BRASIL, 500, 01000-000, SÃO PAULO - SP", "Emissão: 02/03/2026 20:10", "Operação: #9981",
                              "Autorização: A1B2", "VISA", "CRÉDITO", "Valor: R$ 58,90", "Maquininha: PAX-07",
                              "Operador: CAIXA MARIA", "ZUNFO"})
        EXPECT_TRUE(t[0].contains(QString::fromUtf8(campo))) << campo << " in " << t[0].toStdString();
    for (const char* campo : {"PIZZARIA BOA", "JOANA LIMA", "Venda: 77", "Valor da Venda: 58,90", "Saldo Disponível: 1.234,50",
                              "Data da Venda: 02/03/2026 20:15:30"})
        EXPECT_TRUE(t[1].contains(QString::fromUtf8(campo))) << campo << " in " << t[1].toStdString();
    for (const char* campo : {"PIZZARIA BOA", "JOANA LIMA", "Saldo Disponível: 1.175,60", "Data: 02/03/2026 20:15:30"})
        EXPECT_TRUE(t[2].contains(QString::fromUtf8(campo))) << campo << " in " << t[2].toStdString();
    // The card slip does not wait; the two balances do.
    EXPECT_EQ(relogio.Sleeps(), (QList<int>{100, 100}));
}

TEST_F(RecibosBalcao, FailuresAreShownUnderTheirTitleOrReachTheCaller) {
    // The cashier's code has no row on this station.
    TestDatabase::Exec("UPDATE impressoras SET computador = 'OUTRA'");
    // The sale needs an item that gives a voucher, or there would be nothing to print and no error
    // to see.
    linha(60, 1, 1, 1);
    TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002, credito) VALUES (20, 1, 'JOANA LIMA', 10)");
    // One answer is queued for each dialog the test will raise: three for the missing printer and
    // one for the unknown queue at the end.
    dialogs.Answer(6).Answer(6).Answer(6).Answer(6);
    TImpressaoBalcao::doImprimeValeProduto(60, QStringLiteral("B"));
    TImpressaoBalcao::doImprimeComprovanteTEF({}, {}, {}, {}, {}, {}, QStringLiteral("ANA"));
    TImpressaoBalcao::doImprimeSaldoCreditos(60, 20, 10);
    // Unlike the three calls before it, this one shows no dialog and lets the exception through,
    // so its callers have to handle it.
    EXPECT_THROW(TImpressaoBalcao::doImprimeSaldoSimples(QStringLiteral("JOANA"), 1), Exception);
    const QList<DialogRequest> d = perigos();
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].title, "ERRO AO IMPRIMIR");
    EXPECT_EQ(d[1].title, "ERRO AO IMPRIMIR TEF");
    EXPECT_EQ(d[2].title, "ERRO AO IMPRIMIR");
    for (const DialogRequest& r : d) EXPECT_EQ(r.text, "Impressora do caixa não configurada neste computador.");
    // A queue the spooler does not know.
    TestDatabase::Exec("UPDATE impressoras SET computador = 'CAIXA01', impressora = 'Sumida'");
    // The spooler is running and has a default queue, but the row now names another. This checks
    // that a wrong name is reported and the job is not quietly sent to the default.
    SpoolerFalso spooler({QStringLiteral("Caixa_PDF")}, QStringLiteral("Caixa_PDF"));
    TImpressaoBalcao::doImprimeValeProduto(60, QStringLiteral("B"));
    // The list is cumulative, so the new dialog is the fourth, at index 3. Its text must name the
    // queue that was not found.
    ASSERT_EQ(perigos().size(), 4);
    EXPECT_TRUE(perigos()[3].text.contains("Sumida")) << perigos()[3].text.toStdString();
    EXPECT_TRUE(spooler.Trabalhos().isEmpty());
}

}  // namespace
