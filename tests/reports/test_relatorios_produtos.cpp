// Products, ingredients and add-ons sold: the texts built from channel and category, run over
// the month's sales, read back from the PDF of both layouts and checked against sums made
// here with plain SQL.
#include "RelatoriosBanco.h"

#include "reports/uRelatorioProdutos.h"
#include "support/FixtureVendasMes.h"
#include "support/SpoolerFalso.h"

#include <QFile>

using namespace zunfo;
using namespace zunfo::reports;
using test::TestDatabase;

namespace {

class RelatoriosProdutos : public test::RelatoriosDoMes {};

// May's sales of the logged company: the other company's stay out of every report.
const char* const kMaio = "v.emp_001 = 1 and date(v.ven_004) between '2026-05-01' and '2026-05-31'";

// The channel and category conditions, written out plainly for the test's own sums.
QString filtrosSql(int canal, int categoria) {
    QString s;
    if (canal > 0) s += QStringLiteral(" and v.ven_024 = '%1'").arg(CanalFiltro(canal).letra);
    if (categoria > 0) s += QStringLiteral(" and m.cat_001 = %1").arg(categoria);
    return s;
}

// Quantity and value of what each code should list in May.
QString somaEsperada(int codigo, int canal, int categoria) {
    const QString linhas = QStringLiteral("from vendaitem i join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
                                          "left join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 ");
    const QString f = filtrosSql(canal, categoria);
    switch (codigo) {
    case 1:
    case 2:
        return "select sum(i.ite_002), sum(i.ite_005), count(distinct date(v.ven_004)) " + linhas +
               "where v.sit_001 = 1 and i.sit_001 = 4 and " + kMaio + f;
    case 3:
        // Whole cancelled sales of May, or cancelled lines of a sale received in a May register.
        return "select sum(i.ite_002), sum(i.ite_005), 1 " + linhas + "where ((v.sit_001 = 2 and " + kMaio +
               ") or (i.sit_001 = 2 and v.ven_001 in (select ci.id_venda from caixaitem ci join caixa c "
               "on c.id_caixa = ci.id_caixa and c.id_empresa = ci.id_empresa where ci.id_empresa = v.emp_001 "
               "and date(c.data_abertura) between '2026-05-01' and '2026-05-31')))" + f;
    case 4:
    case 5:
        return "select sum(e.quantidade), sum(e.quantidade * c.valor_custo), count(distinct date(e.data)) "
               "from movimento_estoque_composicao e join composicao c on c.id_composicao = e.id_composicao "
               "join vendaitem i on i.ven_001 = e.id_venda and i.ite_001 = e.id_vendaitem and i.emp_001 = e.id_empresa "
               "join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
               "left join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 "
               "where e.tipo_movimento = 'S' and date(e.data) between '2026-05-01' and '2026-05-31'" + f;
    default:
        return "select sum(i.ite_002), 0, count(distinct date(v.ven_004)) from vendaitemopcional o "
               "join vendaitem i on i.ven_001 = o.id_venda and i.ite_001 = o.id_vendaitem and i.emp_001 = o.id_empresa "
               "join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
               "left join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 "
               "where v.sit_001 = 1 and i.sit_001 = 4 and " + QString::fromLatin1(kMaio) + f;
    }
}

}  // namespace

TEST(MontaSqlProdutos, ChannelFragmentsAreFixedTextsAndTheCategoryIsBound) {
    struct Caso {
        int canal;
        const char* fragmento;
    } casos[] = {{0, ""}, {1, " and v.ven_024 = 'M'"}, {2, " and v.ven_024 = 'D'"}, {3, " and v.ven_024 = 'B'"},
                 {4, " and v.ven_024 = 'C'"}, {5, " and v.ven_024 = 'P'"}, {6, ""}, {-1, ""}};
    for (const Caso& c : casos) EXPECT_EQ(FragmentoCanal(c.canal), QLatin1String(c.fragmento)) << c.canal;
    for (auto monta : {MontaSqlProdVendidos, MontaSqlProdVendidosAgrupado, MontaSqlProdCancelados, MontaSqlIngrVendidos,
                       MontaSqlIngrVendidosAgrupado, MontaSqlOpcionaisVendidos, MontaSqlOpcionaisVendidosAgrupado}) {
        EXPECT_FALSE(monta(0, 0).contains(QStringLiteral(":categoria")));
        EXPECT_TRUE(monta(0, 7).contains(QStringLiteral(".cat_001 = :categoria")));
        EXPECT_FALSE(monta(0, 7).contains(QStringLiteral("7")));
    }
}

TEST_F(RelatoriosProdutos, EachChannelAndCategoryTotalsWhatTheMonthSoldInBothLayouts) {
    struct Caso {
        int codigo, canal, categoria;
    } casos[] = {{1, 0, 0}, {1, 1, 0}, {1, 0, 2}, {2, 0, 0}, {2, 5, 1}, {3, 0, 0}, {3, 1, 0}, {3, 4, 3},
                 {4, 0, 0}, {4, 2, 0}, {5, 0, 1}, {5, 3, 0}, {6, 0, 0}, {6, 1, 1}, {7, 0, 0}, {7, 4, 0}};
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "code " << c.codigo << " channel " << c.canal << " category " << c.categoria);
        QSqlQuery q(TestDatabase::Connection());
        ASSERT_TRUE(q.exec(somaEsperada(c.codigo, c.canal, c.categoria)) && q.next());
        const double soma = q.value(0).toDouble(), valorTotal = q.value(1).toDouble();
        const int dias = q.value(2).toInt();
        ASSERT_GT(soma, 0);
        const bool produtos = c.codigo <= 3, porData = c.codigo == 2 || c.codigo == 5 || c.codigo == 7;
        QString rodape = produtos ? QStringLiteral("Total em Produtos: ") : QStringLiteral("Total: ");
        rodape += qtde(soma);
        if (c.codigo <= 5) rodape += QStringLiteral(" ") + valor(valorTotal);
        const double vendido = somaSql(QStringLiteral("select sum(ven_009) from venda v where v.sit_001 = 1 and ") + kMaio +
                                       filtrosSql(c.canal, 0));
        for (int impressora : {0, 1}) {
            TFiltrosRelatorio f = maio();
            f.canal = c.canal;
            f.categoria = c.categoria;
            f.impressora = impressora;
            const TExecucaoRelatorio e = ExecutaRelatorio(c.codigo, f);
            ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
            EXPECT_EQ(e.impressora, impressora ? QStringLiteral("CAIXA01") : QString());
            const QString texto = simples(
                semIdentificacao(pdf(e, QStringLiteral("%1%2").arg(c.codigo).arg(impressora ? QStringLiteral("-80mm") : QString()))));
            EXPECT_TRUE(texto.contains(DefinicaoRelatorio(c.codigo)->titulo));
            EXPECT_TRUE(texto.contains(rodape)) << rodape.toStdString() << "\n" << texto.toStdString();
            // Grouped codes: one group per day; the others one group dated today.
            const int grupos = int(texto.count(QRegularExpression(QStringLiteral("\\b\\d\\d/\\d\\d/\\d{4}\\b"))));
            if (porData) EXPECT_EQ(grupos, dias);
            else {
                EXPECT_EQ(grupos, 1);
                EXPECT_TRUE(texto.contains(hoje));
            }
            // The sale totals under the products: every category, and never for the cancelled ones.
            const QString total = impressora ? QStringLiteral("Total Vendido (=): ") : QStringLiteral("Total Vendido ( = ): ");
            const bool resumo = produtos && c.codigo != 3 && c.categoria == 0;
            EXPECT_EQ(texto.contains(total), resumo);
            if (resumo) EXPECT_TRUE(texto.contains(total + valor(vendido))) << texto.toStdString();
        }
    }
    // Nothing sold on the PDV with an add-on of the desserts.
    TFiltrosRelatorio f = maio();
    f.canal = 5;
    f.categoria = 3;
    EXPECT_EQ(ExecutaRelatorio(6, f).situacao, TExecucaoRelatorio::SemDados);
}

TEST_F(RelatoriosProdutos, CancelledLinesCountOnceAndAddOnsAndIngredientsCountWhatTheyShould) {
    // Whether the report of one channel prints a row as given.
    const auto mostra = [](int codigo, int canal, const QString& linha) {
        TFiltrosRelatorio f = maio();
        f.canal = canal;
        const TExecucaoRelatorio e = ExecutaRelatorio(codigo, f);
        EXPECT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
        const QString texto = simples(pdf(e, codigo));
        EXPECT_TRUE(texto.contains(linha)) << linha.toStdString() << "\n" << texto.toStdString();
    };
    // The pudding cancelled on table sale 1070, itself cancelled and received in a May
    // register: one unit, not two. The rest of the table's puddings are the other
    // cancelled table sales' own.
    const double pudins = somaSql("select count(*) from vendaitem i join venda v on v.ven_001 = i.ven_001 and "
                                  "v.emp_001 = i.emp_001 where i.mat_001 = 3 and v.sit_001 = 2 and v.ven_024 = 'M' and " +
                                  QString::fromLatin1(kMaio));
    mostra(3, 1, QStringLiteral("003 PUDIM DE LEITE ") + qtde(pudins) + QStringLiteral(" ") + valor(pudins * 12));
    // Ice and lemon rides on the pair of soft drinks: two per finished sale of the channel.
    const double vendas = somaSql(QStringLiteral("select count(*) from venda v where v.emp_001 = 1 and v.sit_001 = 1 and "
                                                 "v.ven_024 = 'D' and v.ven_001 between 1010 and 1314 and ") + kMaio);
    mostra(6, 2, QStringLiteral("GELO E LIMÃO ") + qtde(2 * vendas));
    // Ingredients of every delivery, cancelled or not, at the cost the ingredient has now.
    TestDatabase::Exec("update composicao set valor_custo = 2.00 where id_composicao = 3");
    const double caixas = somaSql(QStringLiteral("select count(*) from venda v where v.emp_001 = 1 and v.ven_024 = 'D' "
                                                 "and v.ven_001 between 1010 and 1314 and ") + kMaio);
    mostra(4, 2, QStringLiteral("CAIXA DE PIZZA ") + qtde(caixas) + QStringLiteral(" UN ") + valor(2 * caixas));
}

TEST_F(RelatoriosProdutos, TheRollLayoutGoesToTheCashierQueueOfTheSpooler) {
    test::SpoolerFalso spooler({QStringLiteral("CAIXA01"), QStringLiteral("Cozinha")}, QStringLiteral("Cozinha"));
    struct Caso {
        int codigo;
        const char* modelo;
    } casos[] = {{2, "RelVendasProdutosNaoFiscal.xml"}, {8, "repAcrescimosVendasNaoFiscal.xml"}};
    int enviados = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "code " << c.codigo);
        TFiltrosRelatorio f = maio();
        f.impressora = 1;  // "Térmica (bobina)"
        const TExecucaoRelatorio e = ExecutaRelatorio(c.codigo, f);
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
        ASSERT_EQ(e.modelo, QLatin1String(c.modelo));
        e.relatorio->Imprimir(e.impressora);
        ASSERT_TRUE(spooler.EsperarTrabalhos(++enviados));
        const auto trabalhos = spooler.Trabalhos();
        ASSERT_EQ(trabalhos.size(), enviados);
        EXPECT_EQ(trabalhos.last().fila, QStringLiteral("CAIXA01"));
        const QString caminho = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR) + QStringLiteral("/%1-spooler.pdf").arg(c.codigo);
        QFile arq(caminho);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write(trabalhos.last().dados);
        arq.close();
        // The job is the very report the preview would show.
        const QString texto = simples(textoPdf(caminho));
        EXPECT_EQ(texto, simples(pdf(e, QStringLiteral("%1-80mm-direto").arg(c.codigo))));
        if (c.codigo != 2) continue;
        QSqlQuery q(TestDatabase::Connection());
        ASSERT_TRUE(q.exec(somaEsperada(2, 0, 0)) && q.next());
        EXPECT_TRUE(texto.contains(QStringLiteral("Total em Produtos: ") + qtde(q.value(0).toDouble()) + QStringLiteral(" ") +
                                   valor(q.value(1).toDouble())))
            << texto.toStdString();
    }
}

// A sheet page read on its own says whose report it is and what it covers: the trade name (the
// legal name when there is none) and the period asked for, on every page; the roll layout,
// torn off at the till, prints neither.
TEST_F(RelatoriosProdutos, EverySheetPageNamesTheCompanyAndThePeriod) {
    struct Caso {
        const char* fantasia;
        QDate inicio, fim;
        int impressora;
        const char* empresa;  // expected on every page; empty: nothing expected
        const char* periodo;
    } casos[] = {
        {"CANTINA DA PRAÇA", {2026, 5, 1}, {2026, 5, 31}, 0, "CANTINA DA PRAÇA", "Período: 01/05/2026 a 31/05/2026"},
        {"", {2026, 5, 10}, {2026, 5, 12}, 0, "CANTINA PRACA COMERCIO LTDA", "Período: 10/05/2026 a 12/05/2026"},
        {"CANTINA DA PRAÇA", {2026, 5, 1}, {2026, 5, 31}, 1, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.fantasia << " " << c.impressora);
        TestDatabase::Exec(QStringLiteral("DELETE FROM empresas WHERE emp_001 = 1"));
        QSqlQuery q(TestDatabase::Connection());
        q.prepare(QStringLiteral("INSERT INTO empresas (emp_001, emp_002, emp_003) VALUES (1, 'CANTINA PRACA COMERCIO LTDA', :f)"));
        q.bindValue(QStringLiteral(":f"), QString::fromUtf8(c.fantasia));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        TFiltrosRelatorio f = maio();
        f.inicio = QDateTime(c.inicio, QTime(0, 0, 0));
        f.fim = QDateTime(c.fim, QTime(23, 59, 59));
        f.impressora = c.impressora;
        const TExecucaoRelatorio e = ExecutaRelatorio(2, f);  // grouped by day: several pages
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
        QStringList paginas = pdf(e, QStringLiteral("identificacao-%1-%2").arg(c.inicio.day()).arg(c.impressora)).split(QLatin1Char('\f'));
        if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
        ASSERT_FALSE(paginas.isEmpty());
        if (c.inicio.day() == 1 && !c.impressora) {
            EXPECT_GT(paginas.size(), 1) << "the month runs over more than one page";
        }
        for (int k = 0; k < paginas.size(); ++k) {
            const QString pagina = simples(paginas[k]);
            if (*c.empresa) {
                EXPECT_TRUE(pagina.contains(QString::fromUtf8(c.empresa))) << "page " << k + 1 << "\n" << pagina.toStdString();
                EXPECT_TRUE(pagina.contains(QString::fromUtf8(c.periodo))) << "page " << k + 1 << "\n" << pagina.toStdString();
            } else {
                EXPECT_FALSE(pagina.contains(QStringLiteral("CANTINA"))) << pagina.toStdString();
                EXPECT_FALSE(pagina.contains(QStringLiteral("Período: 01/05/2026 a 31/05/2026"))) << pagina.toStdString();
            }
        }
    }
}
