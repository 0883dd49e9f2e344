// Datasets from SQL on the test server: parameters bound from variables, constants and the
// master's row, several details under one master row, several masters with one summary.
#include "RelatorioTeste.h"

#include "platform/report/uRelatorioDocumento.h"
#include "support/MensagemErro.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Relatorio;
using namespace zunfo::test::relatorio;
using zunfo::test::MensagemDe;
using zunfo::test::TestDatabase;

namespace {

// Each test starts from freshly built tables, so none sees what another left. The rows are picked
// for their edge cases: sale 1 is older than the period asked for, sale 4 has neither items nor
// payments, and the names hold an apostrophe, quotes and a text that looks like a page field.
class DadosRelatorio : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        db = TestDatabase::Connection();
        // The order of the statements matters: items and payments refer to rel_venda, so they are
        // dropped together with it and created and filled after it.
        for (const char* sql : {
                 "drop table if exists rel_item, rel_pagamento, rel_venda",
                 "create table rel_venda (id integer primary key, cliente text, dia date, total numeric(18,4))",
                 "create table rel_item (venda integer references rel_venda, linha integer, produto text, "
                 "qtde numeric(18,4), valor numeric(18,4), situacao char(1))",
                 "create table rel_pagamento (venda integer references rel_venda, forma text, valor numeric(18,4))",
                 "insert into rel_venda values (1, 'Ana', '2024-04-30', 10), (2, 'Bruno d''Ávila', '2024-05-01', 70.5),"
                 " (3, 'Carla \"[PAGE#]\"', '2024-05-02', 30), (4, 'Davi', '2024-05-03', 0)",
                 "insert into rel_item values (1, 1, 'Antes do período', 1, 10, 'A'),"
                 " (2, 1, 'Pizza Grande', 1, 60.5, 'A'), (2, 2, 'Refrigerante', 2, 10, 'A'),"
                 " (2, 3, 'Borda recheada', 1, 8, 'C'), (3, 1, 'Esfiha', 10, 30, 'A')",
                 "insert into rel_pagamento values (2, 'Dinheiro', 50.5), (2, 'Pix', 20), (3, 'Cartão', 30)",
             })
            TestDatabase::Exec(QString::fromUtf8(sql));
    }
    QSqlDatabase db;
};

// Turns a prepared report into lines of text, in the order its items were laid out. Successive
// texts at the same height are joined with " | "; shapes and images are passed over.
QStringList Linhas(const TRelatorio& r) {
    QStringList linhas;
    const TDocumento& d = r.Documento();
    for (const TPagina& p : d.paginas) {
        // Starting each page at -1 keeps its first text from being joined to the last line of the
        // page before.
        double y = -1;
        for (const TItem& i : p.itens) {
            if (i.tipo != TItem::Texto) continue;
            // The tolerance absorbs rounding in the positions. The isEmpty() test guarantees that
            // last() below has a line to work on.
            if (std::abs(i.r.y() - y) > 0.01 || linhas.isEmpty()) linhas << QString();
            y = i.r.y();
            linhas.last() += (linhas.last().isEmpty() ? QString() : QStringLiteral(" | ")) + d.Texto(i);
        }
    }
    return linhas;
}

TEST_F(DadosRelatorio, MestreComDoisDetalhesEParametrosLigados) {
    TRelatorio r;
    r.CarregarArquivo(Modelo(QStringLiteral("mestre_detalhe.xml")));
    r.SetConexao(db);
    r.SetVariavel(QStringLiteral("data_ini"), QStringLiteral("01/05/2024"));
    r.Preparar();
    // Sale 1 is missing because of the date. "Itens:" for sale 2 counts the cancelled line too: 3
    // items, 60.5 + 10 + 8 = 78.50. Sale 4 has no details and so no "Itens:" line, but it is still
    // listed. The final total adds the sales: 70.5 + 30 + 0 = 100.50. The text "[PAGE#]" inside a
    // name is printed as it is and not evaluated.
    EXPECT_EQ(Linhas(r), (QStringList{
                             QStringLiteral("VENDAS A PARTIR DE 01/05/2024"),
                             QStringLiteral("Venda 2 | Bruno d'Ávila | 70,50"),
                             QStringLiteral("Pizza Grande | 1,000 | 60,50"),
                             QStringLiteral("Refrigerante | 2,000 | 10,00"),
                             QStringLiteral("Borda recheada | 1,000 | 8,00"),
                             QStringLiteral("Itens: | 3 | 78,50"),
                             QStringLiteral("Pago em Dinheiro | 50,50"),
                             QStringLiteral("Pago em Pix | 20,00"),
                             QStringLiteral("Venda 3 | Carla \"[PAGE#]\" | 30,00"),
                             QStringLiteral("Esfiha | 10,000 | 30,00"),
                             QStringLiteral("Itens: | 1 | 30,00"),
                             QStringLiteral("Pago em Cartão | 30,00"),
                             QStringLiteral("Venda 4 | Davi | 0,00"),
                             QStringLiteral("TOTAL DAS VENDAS | 100,50"),
                         }));
    const QString pdf = Pasta() + QStringLiteral("/mestre_detalhe.pdf");
    // The PDF and the spreadsheet are both exported from the one prepared report, with no second
    // Preparar().
    r.ExportarPdf(pdf);
    EXPECT_EQ(ProblemasPdf(pdf), QString());
    EXPECT_EQ(TextoPdf(pdf), Esperado(QStringLiteral("mestre_detalhe.txt")));
    // Numbers of the database reach the spreadsheet as numbers.
    const QString xlsx = Pasta() + QStringLiteral("/mestre_detalhe.xlsx");
    r.ExportarPlanilha(xlsx);
    const QJsonArray linhas = Planilha(xlsx).at(0).toObject()[QStringLiteral("linhas")].toArray();
    // ASSERT, as the rows are indexed below. The first one is already sale 2.
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas[0].toArray()[1].toObject()[QStringLiteral("v")].toString(), QStringLiteral("Bruno d'Ávila"));
    const QJsonObject total = linhas[0].toArray()[2].toObject();
    EXPECT_EQ(total[QStringLiteral("t")].toString(), QStringLiteral("numero"));
    EXPECT_DOUBLE_EQ(total[QStringLiteral("v")].toDouble(), 70.5);
    // The cancelled line is red.
    int vermelhos = 0;
    // The mask leaves the alpha byte out of the comparison. The cancelled line has three texts,
    // product, quantity and value, hence 3.
    for (const TItem& i : r.Documento().paginas[0].itens)
        if (i.tipo == TItem::Texto && (i.cor & 0xffffff) == 0xff0000) ++vermelhos;
    EXPECT_EQ(vermelhos, 3);
}

TEST_F(DadosRelatorio, DetalhesEntreguesDeUmaVezMostramSoAsLinhasDeCadaMestre) {
    // The details of every sale read once by the caller: each row carries the master's field
    // the parameter names ("id"), and the layout is the one their own SQL gives.
    const auto prepara = [&](const QString& itens, const QString& pagamentos) {
        // Returned through a pointer, so one lambda can build reports that differ only in the
        // queries handed over. Preparar() is left to the caller, because one of them is expected
        // to fail there.
        auto r = std::make_unique<TRelatorio>();
        r->CarregarArquivo(Modelo(QStringLiteral("mestre_detalhe.xml")));
        r->SetConexao(db);
        r->SetVariavel(QStringLiteral("data_ini"), QStringLiteral("01/05/2024"));
        // Both queries go out of scope when the lambda returns, before Preparar() runs, so what
        // SetDados keeps has to outlive them.
        QSqlQuery i(db), p(db);
        EXPECT_TRUE(i.exec(itens)) << i.lastError().text().toStdString();
        EXPECT_TRUE(p.exec(pagamentos)) << p.lastError().text().toStdString();
        r->SetDados(QStringLiteral("item"), i);
        r->SetDados(QStringLiteral("pagamento"), p);
        return r;
    };
    // The reference result: the same template reading its details through its own SQL, once per
    // sale.
    TRelatorio proprio;
    proprio.CarregarArquivo(Modelo(QStringLiteral("mestre_detalhe.xml")));
    proprio.SetConexao(db);
    proprio.SetVariavel(QStringLiteral("data_ini"), QStringLiteral("01/05/2024"));
    proprio.Preparar();
    // The rows come in an order that does not suit the masters: the items have the latest sale
    // first, and the payments are sorted by form, which puts sale 3's "Cartão" before the two of
    // sale 2. The item of sale 1 is there as well, with no master to show it. Equal output thus
    // means that the rows are matched by "id" and not by position.
    const auto entregue = prepara(QStringLiteral("select venda as id, produto, qtde, valor, situacao from rel_item "
                                                 "order by venda desc, linha"),
                                  QStringLiteral("select venda as id, forma, valor from rel_pagamento order by forma"));
    entregue->Preparar();
    EXPECT_EQ(Linhas(*entregue), Linhas(proprio));
    EXPECT_TRUE(Linhas(*entregue).contains(QStringLiteral("Pago em Cartão | 30,00")));
    // Guards against two results that are equal only because both are empty or cut short.
    EXPECT_EQ(Linhas(*entregue).size(), 14);

    // Rows without the column that ties them to the master are refused by name.
    const auto semColuna = prepara(QStringLiteral("select venda, produto, qtde, valor, situacao from rel_item"),
                                   QStringLiteral("select venda as id, forma, valor from rel_pagamento"));
    // The missing column is noticed by Preparar() and not when the data are handed over. The
    // payments do have "id", so the message can only be about "item".
    EXPECT_EQ(MensagemDe([&] { semColuna->Preparar(); }),
              QStringLiteral("Relatório \"mestre_detalhe.xml\": os dados entregues \"item\" não têm a coluna \"id\" que os "
                             "liga ao mestre"));
}

TEST_F(DadosRelatorio, ValorDoParametroNuncaViraSql) {
    TRelatorio r;
    r.CarregarBytes(R"(<relatorio versao="1"><variavel nome="nome"/>
        <dados nome="v"><sql>select count(*) as n from rel_venda where cliente = :nome</sql>
          <parametro nome="nome" variavel="nome"/></dados>
        <titulo><texto>[v.n]</texto></titulo></relatorio>)");
    r.SetConexao(db);
    // The same report is prepared again for each value, so a new variable has to reach the query
    // each time. Pasted into the SQL, the first text would make the condition true for all four
    // sales; bound, it is a name that no customer has and counts 0. The last one shows that a real
    // name with an apostrophe is still found.
    for (const QString& hostil : {QStringLiteral("x' or '1'='1"), QStringLiteral("'; drop table rel_item; --"),
                                  QStringLiteral("Bruno d'Ávila")}) {
        r.SetVariavel(QStringLiteral("nome"), hostil);
        r.Preparar();
        EXPECT_EQ(Linhas(r), QStringList{hostil.startsWith(u'B') ? QStringLiteral("1") : QStringLiteral("0")})
            << hostil.toStdString();
    }
    // All five item rows remain, so the second text was not run as a statement.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("select count(*) from rel_item")).toInt(), 5);
}

TEST_F(DadosRelatorio, ValorQueOTipoDoParametroNaoAceitaEErroDoBancoSaoApontados) {
    TRelatorio r;
    r.CarregarArquivo(Modelo(QStringLiteral("mestre_detalhe.xml")));
    r.SetConexao(db);
    r.SetVariavel(QStringLiteral("data_ini"), QStringLiteral("ontem"));
    // The report itself refuses the value, since "ontem" is no date, and its message names the
    // parameter, the dataset, the value and the type.
    EXPECT_EQ(MensagemDe([&] { r.Preparar(); }),
              QStringLiteral("Relatório \"mestre_detalhe.xml\": o parâmetro \"ini\" dos dados \"venda\" não aceita o "
                             "valor \"ontem\" (data)"));
    TRelatorio s;
    // The second argument is the name the messages use for a report that was not loaded from a
    // file.
    s.CarregarBytes(R"(<relatorio versao="1"><dados nome="v"><sql>select * from tabela_que_nao_ha</sql></dados>
        <titulo><texto>x</texto></titulo></relatorio>)", QStringLiteral("repX"));
    s.SetConexao(db);
    const QString m = MensagemDe([&] { s.Preparar(); });
    // A missing table may come to light when the statement is prepared or when it is run, so
    // either beginning is accepted. The rest is the server's own wording, of which only the
    // table's name is checked.
    EXPECT_TRUE(m.startsWith(QStringLiteral("Relatório \"repX\": erro ao abrir os dados \"v\": ")) ||
                m.startsWith(QStringLiteral("Relatório \"repX\": erro ao preparar os dados \"v\": ")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("tabela_que_nao_ha"))) << m.toStdString();
}

TEST_F(DadosRelatorio, VariosMestresComUmResumoEConsultaEntreguePeloChamador) {
    TRelatorio r;
    // "vendas" has no SQL and depends on SetDados, while "pagamentos" runs its own. The two
    // masters are independent and print one after the other, and the summary comes once, after
    // both.
    r.CarregarBytes(R"(<relatorio versao="1"><dados nome="vendas"/>
        <dados nome="pagamentos"><sql>select forma, valor from rel_pagamento order by valor desc</sql></dados>
        <mestre dados="vendas"><registro><texto>[vendas.cliente]</texto></registro></mestre>
        <mestre dados="pagamentos"><registro><texto>[pagamentos.forma]</texto></registro></mestre>
        <resumo><agregado funcao="soma" campo="vendas.total" formato="0.00"/>
          <agregado x="50" funcao="soma" campo="pagamentos.valor" formato="0.00"/>
          <agregado x="100" funcao="contagem" dados="pagamentos" formato="0"/></resumo>
      </relatorio>)");
    r.SetConexao(db);
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(QStringLiteral("select cliente, total from rel_venda where total > :minimo order by id")));
    q.bindValue(QStringLiteral(":minimo"), 20);
    // The query is run here, with its value bound, before it is handed over.
    ASSERT_TRUE(q.exec());
    r.SetDados(QStringLiteral("vendas"), q);
    r.Preparar();
    // The payments follow their value downwards: 50.50, 30, 20. Sales above 20 add up to 70.5 + 30
    // = 100.50, and the payments to 50.5 + 30 + 20 = 100.50 in 3 rows. The three aggregates stand
    // at one height, so Linhas() joins them into one line.
    EXPECT_EQ(Linhas(r), (QStringList{QStringLiteral("Bruno d'Ávila"), QStringLiteral("Carla \"[PAGE#]\""),
                                      QStringLiteral("Dinheiro"), QStringLiteral("Cartão"), QStringLiteral("Pix"),
                                      QStringLiteral("100,50 | 100,50 | 3")}));
}

}  // namespace
