// Stock reports over the real database: product values (sized products at their default
// size's price, negative stock valued at 0), the whole last day of a period, sale movements
// by the conversion, the note and type filters, every report printed to PDF and read back,
// the screen's filters and refusal, and the physical inventory list with and without variants.
#include "CatalogoFixture.h"

#include "platform/report/uRelatorio.h"
#include "registry/forms/uFrmRelatorioEstoque.h"
#include "registry/forms/uTelasEstoque.h"
#include "ui/uFormHelpers.h"
#include "registry/uRelatorioEstoque.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Fixture for the report and screen tests. It extends the catalogue data with stock figures,
// ingredients and dated movements, then offers helpers that run a report's SQL directly or print
// it and read the PDF back. The expected figures in the tests come from the rows in SetUp, so
// changing one quantity, price or date there usually shifts several of them.
class RelatorioEstoque : public test::CatalogoFixture {
protected:
    void SetUp() override {
        // The base setup has to run first: the script below updates product 1 instead of inserting
        // it, and an update on a product that is not there yet would change nothing and raise no
        // error.
        CatalogoFixture::SetUp();
        TestDatabase::Truncate({"movimento_estoque_composicao", "materiais_variante", "cor", "tamanho", "marca",
                                "materiais_tipos"});
        // The rows sit on the edges of the filters: product 4 and ingredient 3 have status 3,
        // product 5 belongs to company 2, and the movements include one at 23:59:59 on 31 March
        // and one at 00:00 on 1 April. Product 1 has a conversion of 2, which separates stored
        // quantities from reported ones, and one movement names user 99 to show what a report does
        // when the user is not found.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (1, 'ADMIN', 'ADMIN') ON CONFLICT DO NOTHING; "
            "UPDATE materiais SET sit_001 = 4, mat_016 = 4, mat_006 = 1, mat_012 = 2, mat_008 = 30, conversao = 2, "
            "mtp_001 = 1 WHERE mat_001 = 1; "
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, uni_001, und_estoque, sit_001, mat_016, "
            "mat_012, mat_008, b_venda_tamanho, tamanho_padrao, valor_tam_p, valor_tam_m, valor_tam_g, conversao) VALUES "
            "(2, 1, 'PIZZA GRANDE', '20', 1, 1, 1, 4, 3, 10, 99, true, 'G', 30, 40, 50, 1), "
            "(3, 1, 'REFRIGERANTE', '30', 2, 1, 1, 4, -2, 3, 6, false, NULL, 0, 0, 0, 1), "
            "(4, 1, 'INATIVO', '40', 2, 1, 1, 3, 9, 1, 1, false, NULL, 0, 0, 0, 1), "
            "(5, 2, 'OUTRA LOJA', '50', 1, 1, 1, 4, 9, 1, 1, false, NULL, 0, 0, 0, 1); "
            "INSERT INTO composicao (id_composicao, id_empresa, descricao, valor_custo, estoque, estoque_minimo, id_unidade, "
            "id_situacao) VALUES (1, 1, 'QUEIJO MUSSARELA', 40, 2.5, 1, 2, 4), (2, 1, 'MOLHO', 8, -1, 0, 2, 4), "
            "(3, 1, 'VELHO', 1, 1, 0, 2, 3); "
            "INSERT INTO venda (ven_001, emp_001, sit_001, ven_024) VALUES (77, 1, 1, 'M'); "
            "INSERT INTO movimentoestoque (id_empresa, id_material, quantidade, id_usuario, observacao, tipo_movimento, "
            "data, id_venda, posicao_estoque) VALUES "
            "(1, 1, 3, 1, sp_strtobytea('COMPRA: 12'), 'E', '2026-03-01 08:00', NULL, 7), "
            "(1, 1, 1, 1, sp_strtobytea('VENDA 77'), 'S', '2026-03-02 12:00', 77, 5), "
            "(1, 1, 1, 1, sp_strtobytea('QUEBRA NA COZINHA'), 'S', '2026-03-31 23:59:59', NULL, 4), "
            "(1, 1, 5, 1, sp_strtobytea('FORA'), 'E', '2026-04-01 00:00', NULL, 9), "
            "(1, 1, 2, 99, sp_strtobytea('SEM USUARIO'), 'E', '2026-03-15 10:00', NULL, 6), "
            "(2, 5, 1, 1, sp_strtobytea('OUTRA'), 'E', '2026-03-10 10:00', NULL, 10); "
            "INSERT INTO movimento_estoque_composicao (id_empresa, id_composicao, quantidade, id_usuario, observacao, "
            "tipo_movimento, data, id_venda, posicao_estoque) VALUES "
            "(1, 1, 0.25, 1, 'VENDA 77', 'S', '2026-03-02 12:00', 77, 2.25), "
            "(1, 1, 1, 1, 'COMPRA', 'E', '2026-03-31 22:00', NULL, 3.25), "
            "(2, 2, 1, 1, 'OUTRA EMPRESA', 'E', '2026-03-05 22:00', NULL, 0)"));
    }
    // Sets the report kind and the period 1 to 31 March 2026, both days included. Every other
    // filter keeps the default of TFiltroEstoque, and the tests then change the single field they
    // are about.
    static TFiltroEstoque filtro(TRelatorioEstoque r) {
        TFiltroEstoque f;
        f.Relatorio = r;
        f.Inicio = QDate(2026, 3, 1);
        f.Fim = QDate(2026, 3, 31);
        return f;
    }
    // Runs the report's own statement without the screen or the printer. The values are bound by
    // position, so Parametros must give them in the order in which Sql has its placeholders.
    static QList<QVariantMap> linhas(const TFiltroEstoque& f) {
        QSqlQuery q(MainDatabase());
        q.prepare(TRelatoriosEstoque::Sql(f.Relatorio));
        for (const QVariant& v : TRelatoriosEstoque::Parametros(f)) q.addBindValue(v);
        // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that
        // returns a value. After a failed query next() gives false, so the caller gets an empty
        // list on top of the reported error.
        EXPECT_TRUE(q.exec()) << q.lastQuery().toStdString();
        QList<QVariantMap> r;
        while (q.next()) {
            QVariantMap m;
            // Rows are keyed by column name, so the tests do not depend on the column order of the
            // SELECT. They do depend on the names, since an unknown key reads as an empty value
            // and turns into 0 or an empty text.
            for (int i = 0; i < q.record().count(); ++i) m[q.record().fieldName(i)] = q.value(i);
            r << m;
        }
        return r;
    }
    // Exports the report to a file and converts it with the external pdftotext program, which must
    // be on the path. The -layout option keeps the columns side by side and the final dash sends
    // the text to standard output, where it is read as UTF-8 because the titles carry accents.
    static QString pdfTexto(Relatorio::TRelatorio& r, const QString& nome) {
        const QString pasta = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
        QDir().mkpath(pasta);
        const QString pdf = pasta + QLatin1Char('/') + nome;
        r.ExportarPdf(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // False if the program could not be started or needed more than 30 seconds, so a machine
        // without pdftotext fails at this line and not just with texts that are not found.
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(RelatorioEstoque, EstoqueDeProdutosValoresPorProduto) {
    const QList<QVariantMap> l = linhas(filtro(TRelatorioEstoque::EstoqueProdutos));
    QStringList r;
    for (const QVariantMap& m : l)
        r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                 .arg(m["codigo"].toString(), m["categoria"].toString())
                 .arg(m["estoque"].toDouble())
                 .arg(m["vl_unitario_custo"].toDouble())
                 .arg(m["vl_total_custo"].toDouble())
                 .arg(m["vl_unitario_venda"].toDouble())
                 .arg(m["vl_total_venda"].toDouble());
    // Active products of the company by category and description: 4 × 3 / 2; the size G price;
    // negative stock valued at 0.
    EXPECT_EQ(r, (QStringList{"10 PIZZAS 4 3 6 30 60", "20 PIZZAS 3 10 30 50 150", "30 BEBIDAS -2 3 0 6 0"}));
    // Category 2 holds products 3 and 4, but 4 is inactive, so one row is left. Setting the
    // category back to 0 lifts that filter, which the next step needs because product 2 is in
    // category 1.
    TFiltroEstoque f = filtro(TRelatorioEstoque::EstoqueProdutos);
    f.IdCategoria = 2;
    EXPECT_EQ(linhas(f).size(), 1);
    f.IdCategoria = 0;
    // The item filter is compared with the product's code, not its id: "20" is the code of product
    // 2.
    f.Item = QStringLiteral("20");
    ASSERT_EQ(linhas(f).size(), 1);
    EXPECT_EQ(linhas(f)[0]["descricao"].toString(), "PIZZA GRANDE");
    // The quotes arrive as part of a bound value, so the whole text is looked up as a code and
    // matches no product. If it were pasted into the statement, the condition would hold for all
    // rows.
    f.Item = QStringLiteral("' OR '1'='1");
    EXPECT_TRUE(linhas(f).isEmpty());
}

TEST_F(RelatorioEstoque, MovimentoDeProdutosNoPeriodo) {
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* observacao;
        QStringList linhas;  // note|quantity|channel|sale|user
    };
    // Entries keep their stored quantity (3 and 2), while exits are multiplied by product 1's
    // conversion: 1 × 2 = 2, with or without a sale. The rows come by date, so SEM USUARIO of 15
    // March precedes QUEBRA of 31 March although it was inserted later. The note filter finds part
    // of the text in either case, and a percent sign is an ordinary character that none of the
    // notes contains.
    const Caso casos[] = {
        {"todos", "T", "",
         {"COMPRA: 12|3|||ADMIN", "VENDA 77|2|Mesa|77|ADMIN", "SEM USUARIO|2|||", "QUEBRA NA COZINHA|2|||ADMIN"}},
        {"saidas", "S", "", {"VENDA 77|2|Mesa|77|ADMIN", "QUEBRA NA COZINHA|2|||ADMIN"}},
        {"nota", "T", "cozinha", {"QUEBRA NA COZINHA|2|||ADMIN"}},
        {"nota com curinga", "T", "%", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFiltroEstoque f = filtro(TRelatorioEstoque::MovimentoProdutos);
        f.TipoMovimento = QString::fromLatin1(c.tipo);
        f.Observacao = QString::fromLatin1(c.observacao);
        QStringList r;
        // A movement without a sale or without a known user must stay in the list with empty
        // fields. User 99 yields such a row, which an inner join on the users would drop.
        for (const QVariantMap& m : linhas(f))
            r << QStringList{m["observacao"].toString(), QString::number(m["quantidade"].toDouble()),
                             m["tipo_venda"].toString(), m["cod_venda"].isNull() ? QString() : m["cod_venda"].toString(),
                             m["usuario"].toString()}
                     .join(QLatin1Char('|'));
        EXPECT_EQ(r, c.linhas);
    }
}

TEST_F(RelatorioEstoque, IngredientesEstoqueEMovimento) {
    QStringList r;
    // The ingredients come by description, so MOLHO (id 2) is before QUEIJO (id 1). The cost total
    // is 2.5 × 40 = 100 for the cheese, and 0 for the sauce because its stock is -1.
    for (const QVariantMap& m : linhas(filtro(TRelatorioEstoque::EstoqueIngredientes)))
        r << QStringLiteral("%1 %2 %3").arg(m["descricao"].toString()).arg(m["estoque"].toDouble()).arg(m["total_custo"].toDouble());
    EXPECT_EQ(r, (QStringList{"MOLHO -1 0", "QUEIJO MUSSARELA 2.5 100"}));
    // The company's movements (company 2's entry stays out), as stored, the last day whole; by
    // ingredient id.
    TFiltroEstoque f = filtro(TRelatorioEstoque::MovimentoIngredientes);
    EXPECT_EQ(linhas(f).size(), 2);
    // For ingredients the item is the id, unlike the product reports, which take a code. Both
    // March movements of company 1 belong to ingredient 1, so the count stays at 2.
    f.Item = QStringLiteral("1");
    const QList<QVariantMap> l = linhas(f);
    ASSERT_EQ(l.size(), 2);
    // The sale of 2 March comes first, so the rows are in date order, and its quantity is the
    // stored 0.25 with no conversion applied.
    EXPECT_DOUBLE_EQ(l[0]["quantidade"].toDouble(), 0.25);
    EXPECT_EQ(l[0]["tipo_venda"].toString(), "Mesa");
    f.TipoMovimento = QStringLiteral("E");
    EXPECT_EQ(linhas(f).size(), 1);
}

TEST_F(RelatorioEstoque, CadaRelatorioEmPdf) {
    struct Caso {
        TRelatorioEstoque relatorio;
        const char* arquivo;
        QStringList textos;
    };
    // The title shows the date handed to Prepara and not the computer's clock, so the expected
    // text stays the same on whatever day the test runs.
    const QString hoje = QDate(2026, 3, 31).toString(QStringLiteral("dd/MM/yyyy"));
    // The totals prove the grouping. 210,00 is 60 + 150 in sale value for the pizzas, 7,000 is
    // their stock of 4 + 3, and 9,000 adds the movements 3 + 2 + 2 + 2 without subtracting the
    // exits. The 2,250 of the ingredients is the stock position stored with the sale, not a sum of
    // quantities.
    const Caso casos[] = {
        {TRelatorioEstoque::EstoqueProdutos, "estoque_produtos.pdf",
         {"RELATÓRIO DE ESTOQUE PRODUTOS - Data: " + hoje, "Categoria: PIZZAS", "Categoria: BEBIDAS", "CÓDIGO",
          "R$ TOTAL VENDA", "PIZZA GRANDE", "150,00", "210,00", "7,000", "-2,000"}},
        {TRelatorioEstoque::MovimentoProdutos, "movimento_produtos.pdf",
         {"RELATÓRIO DE MOVIMENTO DE ESTOQUE - PRODUTOS",
          "** (ESTOQUE) Representa posição do estoque após a efetivação da operação", "DATA DO MOVIMENTO:",
          "31/03/2026 23:59:59", "Qtde Por Data:", "Qtde Total de Produtos:", "9,000", "Mesa 77", "QUEBRA NA COZINHA"}},
        {TRelatorioEstoque::EstoqueIngredientes, "estoque_ingredientes.pdf",
         {"RELATÓRIO DE ESTOQUE INGREDIENTES - Data: " + hoje, "R$ CUSTO UNIT.", "QUEIJO MUSSARELA", "100,00"}},
        {TRelatorioEstoque::MovimentoIngredientes, "movimento_ingredientes.pdf",
         {"RELATÓRIO DE MOVIMENTO DE ESTOQUE - INGREDIENTES", "DATA DO MOVIMENTO:", "Qtde Total de Produtos:", "2,250"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        Relatorio::TRelatorio r;
        // Prepara answers whether there is something to print. The check is fatal because
        // exporting a report that was not loaded would only add misleading failures about texts.
        ASSERT_TRUE(TRelatoriosEstoque::Prepara(r, filtro(c.relatorio), QDate(2026, 3, 31)));
        const QString texto = pdfTexto(r, QString::fromLatin1(c.arquivo));
        for (const QString& t : c.textos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    }
    // No rows: nothing is loaded.
    TFiltroEstoque f = filtro(TRelatorioEstoque::MovimentoProdutos);
    // A single day on which no movement was stored, so the period is valid but empty.
    f.Inicio = f.Fim = QDate(2020, 1, 1);
    Relatorio::TRelatorio r;
    EXPECT_FALSE(TRelatoriosEstoque::Prepara(r, f, QDate(2026, 3, 31)));
}

TEST_F(RelatorioEstoque, TelaFiltrosPorRelatorio) {
    TfrmRelatorioEstoque f(nullptr);
    f.show();
    EXPECT_EQ(f.cbRelatorio->count(), 4);
    EXPECT_EQ(f.cbCategoria->itemText(0), "Todas");
    EXPECT_EQ(f.cbCategoria->count(), 4);  // "Todas" and the company's three
    EXPECT_EQ(f.edtInicio->date().day(), 1);
    struct Caso {
        int indice;
        bool categoria, tipo, observacao, item;
        const char* caption;
    };
    // The rows follow the order of the combo, which is also the order of the report kinds. The
    // ingredient stock report takes no filter at all, and since its item box is disabled the
    // product caption simply stays there.
    const Caso casos[] = {{0, true, false, false, true, "Filtrar por Produto"},
                          {1, false, true, true, true, "Filtrar por Produto"},
                          {2, false, false, false, false, "Filtrar por Produto"},
                          {3, false, true, false, true, "Filtrar por Ingrediente"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        f.cbRelatorio->setCurrentIndex(c.indice);
        EXPECT_EQ(f.gbCategoria->isEnabled(), c.categoria);
        EXPECT_EQ(f.gbTipoMovimento->isEnabled(), c.tipo);
        EXPECT_EQ(f.gbObservacao->isEnabled(), c.observacao);
        EXPECT_EQ(f.gbItem->isEnabled(), c.item);
        EXPECT_EQ(f.gbItem->title(), c.caption);
    }
    f.cbRelatorio->setCurrentIndex(1);
    f.edtItem->setText(QStringLiteral("99"));
    // SaiItem is called directly, because moving the keyboard focus is unreliable without a real
    // window system. No product has the code 99, so the field is emptied and cannot filter the
    // report later.
    f.SaiItem();
    EXPECT_EQ(dialogs.LastTitle(), "Atenção");
    EXPECT_EQ(dialogs.LastText(), "Produto não encontrado!");
    EXPECT_TRUE(f.edtItem->text().isEmpty());
    f.edtItem->setText(QStringLiteral("10"));
    f.SaiItem();
    EXPECT_EQ(f.lbDescricaoItem->text(), "PIZZA CALABRESA");
    // Switching to the ingredient movements changes what the typed item means: 9 is now looked up
    // as an ingredient id, and the seeded ids end at 3.
    f.cbRelatorio->setCurrentIndex(3);
    f.edtItem->setText(QStringLiteral("9"));
    f.SaiItem();
    EXPECT_EQ(dialogs.LastText(), "Ingrediente não encontrado!");

    int mostrados = 0;
    // Replaces the preview window, which would wait for a user, with a counter that also checks
    // that the prepared report has pages.
    f.Visualiza = [&](Relatorio::TRelatorio& r) {
        ++mostrados;
        EXPECT_GE(r.Paginas(), 1);
    };
    f.edtInicio->setDate(QDate(2026, 3, 1));
    f.edtFim->setDate(QDate(2026, 3, 31));
    f.Imprimir();
    EXPECT_EQ(mostrados, 1);
    // In a period without rows the preview must not be called, so the counter stays at 1 and the
    // notice appears instead.
    f.edtInicio->setDate(QDate(2020, 1, 1));
    f.edtFim->setDate(QDate(2020, 1, 2));
    f.Imprimir();
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(dialogs.LastTitle(), "AVISO");
    EXPECT_EQ(dialogs.LastText(), "Não existem registros !");
}

TEST_F(RelatorioEstoque, InventarioUmaLinhaPorProdutoOuVariante) {
    const auto inventario = [] {
        // A new form is built at each call, so the second listing reads the tables again after the
        // variants are inserted and keeps nothing from the first one.
        TfrmConsInventario f(nullptr);
        f.qrConsulta->SetParam(QStringLiteral("EMP"), 1);
        f.qrConsulta->Open();
        f.qrConsulta->CarregaAte(-1);
        QStringList r;
        for (f.qrConsulta->First(); !f.qrConsulta->Eof(); f.qrConsulta->Next())
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(f.qrConsulta->FieldByName("mat_001").AsString(), f.qrConsulta->FieldByName("composicao").AsString())
                     .arg(f.qrConsulta->FieldByName("saldo_composicao").AsFloat())
                     .arg(f.qrConsulta->FieldByName("estoque_total").AsFloat())
                     .arg(f.qrConsulta->FieldByName("saldo_total").AsFloat());
        return r;
    };
    // Product 4 is listed although it is inactive, unlike in the stock report, and company 2's
    // product 5 is left out. The two blanks after the id come from the empty variant text between
    // them.
    EXPECT_EQ(inventario(), (QStringList{"1  0 4 4", "2  0 3 3", "3  0 -2 -2", "4  0 9 9"}));
    // The product's own stock is set to 0, so the totals can come only from the variants. Their
    // balances are 10 − 2 = 8 and 5 − 1 = 4, and both rows repeat the product's totals of 15 (10 +
    // 5) and 12 (8 + 4).
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO cor (cor_001, emp_001, cor_002) VALUES (1, 1, 'AZUL'), (2, 1, 'VERDE'); "
        "INSERT INTO tamanho (tam_001, emp_001, tam_002) VALUES (1, 1, 'P'); "
        "UPDATE materiais SET mat_016 = 0, mat_017 = 0 WHERE mat_001 = 3; "
        "INSERT INTO materiais_variante (emp_001, mat_001, cor_001, tam_001, com_002, com_003, com_004) VALUES "
        "(1, 3, 1, 1, '789', 10, 2), (1, 3, 2, 1, '790', 5, 1)"));
    EXPECT_EQ(inventario(), (QStringList{"1  0 4 4", "2  0 3 3", "3 AZUL - P 8 15 12", "3 VERDE - P 4 15 12", "4  0 9 9"}));
}

TEST_F(RelatorioEstoque, InventarioAbreUmaVezSemBloquear) {
    QMap<QString, TAbreTelaEstoque> telas;
    // Collects the registered openers by class name, so the test opens the list the way a caller
    // that knows just the name would.
    RegistraTelasEstoque([&](const QString& classe, TAbreTelaEstoque abre) { telas[classe] = std::move(abre); });
    telas["TfrmConsInventario"](nullptr, {});  // returns at once: the list is not modal
    // QPointer turns null when the window is destroyed, which is what the last check of this test
    // relies on.
    QPointer<QWidget> aberta = ui::LocalizaForm(TfrmConsInventario::staticMetaObject, QStringLiteral("frmConsInventario"));
    ASSERT_TRUE(aberta);
    EXPECT_TRUE(aberta->isVisible());
    telas["TfrmConsInventario"](nullptr, {});  // brought to the front, not made twice
    int abertas = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmConsInventario*>(w)) ++abertas;
    EXPECT_EQ(abertas, 1);
    aberta->close();
    // The closed window is deleted through a deferred event. No event loop is running in the test,
    // so the event has to be delivered by hand before the pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull());
}

}  // namespace
