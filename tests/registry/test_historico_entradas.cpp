// Purchase history over the real database: reversals left out, the cost floor, the supplier
// filter on the grid and the metrics, the period, the refusals, and the screen offscreen with
// its panels and the export read back.
#include "CatalogoFixture.h"

#include "core/uMainDatabase.h"
#include "platform/uLeitorPlanilha.h"
#include "registry/forms/uFrmHistoricoEntradas.h"
#include "registry/forms/uListaItensEstoque.h"
#include "registry/uHistoricoEntradas.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QSqlQuery>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// The product and the ingredient share the key 1 on purpose: the type in the filter alone decides
// which movement table is read, so a mix-up shows at once in dates and costs.
class HistoricoEntradas : public test::CatalogoFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the statements below update material 1 and add
        // movements to it.
        CatalogoFixture::SetUp();
        TestDatabase::Truncate({"movimento_estoque_composicao", "fornecedor"});
        // Rows that must stay out carry costs that would move the figures if they slipped in: the
        // reversal at 99 and the exit at 50 lie above the real maximum of 6, and the entry of
        // December at 1 lies below the minimum of 4. The reversals are of type 'E' like purchases,
        // with the word ESTORNO in the note. That note passes through sp_strtobytea in the product
        // table but is plain text in the ingredient one.
        TestDatabase::Exec(QStringLiteral(
            "UPDATE materiais SET sit_001 = 4, mtp_001 = 1 WHERE mat_001 = 1; "
            "INSERT INTO composicao (id_composicao, id_empresa, descricao, valor_custo, estoque, id_unidade, id_situacao) "
            "VALUES (1, 1, 'QUEIJO MUSSARELA', 40, 5, 2, 4); "
            "INSERT INTO fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, tipo_pessoa) VALUES "
            "(5, 'LATICINIOS SUL', 'A', 1, 'J'), (6, 'ATACADO NORTE', 'B', 1, 'J'), (7, 'OUTRA EMPRESA', 'C', 2, 'J'); "
            // product 1: entries of two suppliers, one without cost, a reversal, an exit and one out of the period
            "INSERT INTO movimentoestoque (id_empresa, id_material, quantidade, id_usuario, observacao, tipo_movimento, "
            "data, valor_custo, nota, id_fornecedor) VALUES "
            "(1, 1, 10, 1, sp_strtobytea('COMPRA: 1'), 'E', '2026-02-01 10:00', 4, 1, 5), "
            "(1, 1, 5, 1, sp_strtobytea('COMPRA: 2'), 'E', '2026-02-10 23:59:30', 6, 2, 6), "
            "(1, 1, 3, 1, sp_strtobytea('ACERTO'), 'E', '2026-02-11 08:00', 0, 0, NULL), "
            "(1, 1, 2, 1, sp_strtobytea('ESTORNO NF-e 2'), 'E', '2026-02-12 08:00', 99, 2, 6), "
            "(1, 1, 1, 1, sp_strtobytea('QUEBRA'), 'S', '2026-02-13 08:00', 50, 0, NULL), "
            "(1, 1, 4, 1, sp_strtobytea('COMPRA: 0'), 'E', '2025-12-31 23:00', 1, 9, 5); "
            "INSERT INTO movimento_estoque_composicao (id_empresa, id_composicao, quantidade, id_usuario, observacao, "
            "tipo_movimento, data, valor_custo, nota, id_fornecedor) VALUES "
            "(1, 1, 2, 1, 'COMPRA: 3', 'E', '2026-02-05 09:00', 38, 3, 5), "
            "(1, 1, 1, 1, 'ESTORNO', 'E', '2026-02-06 09:00', 70, 3, 5)"));
    }
    // Defaults to product 1 with the cost floor on, from January 1 to February 28, 2026. A
    // supplier of -1 means all of them.
    static TFiltroHistorico filtro(const QString& tipo = QStringLiteral("P"), int fornecedor = -1, bool custo = true) {
        TFiltroHistorico f;
        f.IdItem = 1;
        f.Tipo = tipo;
        f.Inicio = QDate(2026, 1, 1);
        f.Fim = QDate(2026, 2, 28);
        f.IdFornecedor = fornecedor;
        f.SomenteComCusto = custo;
        return f;
    }
    // Runs the grid's own query and renders each row as day, cost, supplier and type, such as
    // "10/02 6 ATACADO NORTE P". Row order is kept, so comparing the lists also checks the
    // sorting.
    static QStringList entradas(const TFiltroHistorico& f) {
        QSqlQuery q(MainDatabase());
        q.prepare(THistoricoEntradas::SqlEntradas());
        // Values are bound by position, so Parametros must return them in the order of the
        // placeholders in SqlEntradas.
        for (const QVariant& v : THistoricoEntradas::Parametros(f)) q.addBindValue(v);
        // ASSERT_TRUE cannot be used in a function that returns a value. After a failed query the
        // loop reads nothing and the list comes back empty.
        EXPECT_TRUE(q.exec());
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1 %2 %3 %4").arg(q.value("data").toDate().toString("dd/MM"), q.value("custo").toString(),
                                                 q.value("fornecedor").toString(), q.value("tipo").toString());
        return r;
    }
};

// The same filter feeds the grid query and the metrics, and the two must agree on which entries
// count.
TEST_F(HistoricoEntradas, EntradasEMetricasPorFiltro) {
    struct Caso {
        const char* nome;
        TFiltroHistorico filtro;
        QStringList linhas;
        double menor, maior, media;
    };
    // Entries come newest first, and one without a supplier shows N/C. The average is per entry,
    // not weighted by quantity: (4 + 6) / 2 = 5, where weighting by 10 and 5 units would give
    // about 4.67. Without the cost floor the zero entry joins in: (0 + 6 + 4) / 3.
    const Caso casos[] = {
        {"com custo", filtro(), {"10/02 6 ATACADO NORTE P", "01/02 4 LATICINIOS SUL P"}, 4, 6, 5},
        {"sem piso de custo", filtro("P", -1, false),
         {"11/02 0 N/C P", "10/02 6 ATACADO NORTE P", "01/02 4 LATICINIOS SUL P"}, 0, 6, 10.0 / 3},
        {"um fornecedor", filtro("P", 5), {"01/02 4 LATICINIOS SUL P"}, 4, 4, 4},
        {"ingrediente", filtro("I"), {"05/02 38 LATICINIOS SUL I"}, 38, 38, 38},
        {"fornecedor sem entradas", filtro("I", 6), {}, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(entradas(c.filtro), c.linhas);
        const auto m = THistoricoEntradas::Metrica(c.filtro);
        // With no entries the metrics have no value, so the zeros in that row of the table are not
        // compared.
        ASSERT_EQ(m.has_value(), !c.linhas.isEmpty());
        if (!m) continue;
        EXPECT_DOUBLE_EQ(m->Menor, c.menor);
        EXPECT_DOUBLE_EQ(m->Maior, c.maior);
        EXPECT_NEAR(m->Media, c.media, 1e-9);
    }
    // The last day of the period counts whole.
    TFiltroHistorico f = filtro();
    // The second purchase is at 23:59:30 on February 10, so an end taken as midnight, or as
    // 23:59:00, would lose it. Ending on the 9th leaves the purchase of February 1.
    f.Fim = QDate(2026, 2, 10);
    EXPECT_EQ(entradas(f).size(), 2);
    f.Fim = QDate(2026, 2, 9);
    EXPECT_EQ(entradas(f).size(), 1);
}

TEST_F(HistoricoEntradas, RecusasEFornecedores) {
    TFiltroHistorico f = filtro();
    f.IdItem = 0;
    EXPECT_EQ(THistoricoEntradas::Valida(f).value_or(""), "Informe o Produto ou Ingrediente !");
    // The item is set again here, so the empty type is what gets refused.
    f = filtro(QString());
    EXPECT_EQ(THistoricoEntradas::Valida(f).value_or(""), "Informe o Tipo (P = Produto ou I = Ingrediente) !");
    EXPECT_FALSE(THistoricoEntradas::Valida(filtro()));
    QStringList nomes;
    for (const TFornecedorHistorico& h : THistoricoEntradas::Fornecedores()) nomes << h.Nome;
    // The entry for all suppliers leads and the rest follow by name, not by key, since 6 comes
    // before 5. The supplier of company 2 is absent. The extra parentheses keep the macro from
    // splitting the list at its commas.
    EXPECT_EQ(nomes, (QStringList{"(TODOS)", "ATACADO NORTE", "LATICINIOS SUL"}));
}

TEST_F(HistoricoEntradas, TelaPesquisaMostraPaineisEExporta) {
    TfrmHistoricoEntradas f(nullptr);
    f.show();
    EXPECT_EQ(f.cbFornecedor->currentText(), "(TODOS)");
    EXPECT_EQ(f.edtDataInicial->date(), QDate(QDate::currentDate().year(), 1, 1));
    EXPECT_TRUE(f.chkCusto->isChecked());
    f.Pesquisar();
    EXPECT_EQ(dialogs.LastText(), "Informe o Produto ou Ingrediente !");
    // The default start follows the current year while the test rows are fixed in 2026, so both
    // dates are set explicitly.
    f.edtDataInicial->setDate(QDate(2026, 1, 1));
    f.edtDataFinal->setDate(QDate(2026, 2, 28));
    f.FiltraItens(QStringLiteral("calab"));
    // The next step takes an entry from this list, so the test stops here if the lower-case
    // fragment found nothing.
    ASSERT_FALSE(f.lstItens->isHidden());
    f.AutoCompletarProduto();  // takes the entry and searches
    EXPECT_EQ(f.edtIdItem->text(), "1");
    EXPECT_EQ(f.edtTipo->text(), "P");
    EXPECT_EQ(f.edtBusca->text(), "PIZZA CALABRESA");
    EXPECT_EQ(f.qryEntradas->RecordCount(), 2);
    EXPECT_EQ(f.lbMedia->text(), "5,00");
    EXPECT_EQ(f.lbMenor->text(), "4,00");
    EXPECT_EQ(f.lbMaior->text(), "6,00");
    EXPECT_EQ(f.serCusto->count(), 2);
    // The chart runs opposite to the grid: its first point is the 4 of February 1, while the grid
    // starts with the 6 of February 10.
    EXPECT_DOUBLE_EQ(f.serCusto->at(0).y(), 4);  // oldest first
    // One supplier: grid and panels.
    f.cbFornecedor->setCurrentIndex(f.cbFornecedor->findText(QStringLiteral("ATACADO NORTE")));
    f.Pesquisar();
    EXPECT_EQ(f.qryEntradas->RecordCount(), 1);
    EXPECT_EQ(f.lbMedia->text(), "6,00");
    // Nothing found.
    f.edtDataFinal->setDate(QDate(2026, 1, 31));
    // January lies between the entry of December 31 and the first one of February, so the search
    // is empty. The panels must then return to zero instead of keeping the 6,00 of the previous
    // search.
    f.Pesquisar();
    EXPECT_EQ(dialogs.LastTitle(), "AVISO");
    EXPECT_EQ(dialogs.LastText(), "Não foram encontrados registros de entrada para esse Item !");
    EXPECT_EQ(f.lbMedia->text(), "0,00");

    f.edtDataFinal->setDate(QDate(2026, 2, 28));
    // Index 0 is the entry for all suppliers, which brings both purchases back for the export.
    f.cbFornecedor->setCurrentIndex(0);
    f.Pesquisar();
    const QString pasta = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QStringLiteral("/historico_compras.xls");
    // A file from an earlier run is removed, so what is read back can only come from this export.
    QFile::remove(arquivo);
    // Replaces the file choice with a fixed path. The lambda holds arquivo by reference, which is
    // valid because that variable lives until the test ends.
    f.EscolheArquivo = [&] { return arquivo; };
    dialogs.Answer(6);
    f.Exportar();
    EXPECT_EQ(dialogs.LastText(), "Exportado com sucesso !");
    const QList<QStringList> linhas = Planilha::LerPrimeiraAba(arquivo);
    // The rows below are read by index up to 2, so a shorter sheet must stop the test. Row 0 is
    // the header, and the purchases follow in the grid's order, newest first.
    ASSERT_GE(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("Val. Unitário")));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("ATACADO NORTE")));
    EXPECT_TRUE(linhas[2].contains(QStringLiteral("LATICINIOS SUL")));
}

}  // namespace
