// Price readjustment over the real database: the six kinds on one product with cost and one
// without, the validation pass that refuses the whole confirmation, the filter, ticks, and the
// screen's row correction and confirmation.
#include "CatalogoFixture.h"
#include "registry/forms/uProdutoReajustePreco.h"
#include "registry/uReajustePreco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Drives price readjustment from two sides, through the static routines and through the form,
// against rows stored in the database. A filter carries kind, percentage and search fields into
// the load, which returns rows with their new prices already worked out; validation then judges
// those rows, and only after it passes does the write store them. The helpers turn stored columns
// and calculated rows into texts with two decimals, so one comparison covers several prices at
// once. Prices are put back between cases because a write changes the starting point of the next
// one.
class ProdutoReajuste : public test::CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // A fatal failure or a skip inside the base set-up only returns from that function, so
        // without this check the inserts below would still run against a database that may not be
        // there.
        if (HasFatalFailure() || IsSkipped()) return;
        // Products 2 and 4 share the code 20 but belong to companies 1 and 2, so a query that
        // forgot the company would return or change the wrong one. Product 3 has another category,
        // which the filter test relies on.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, sit_001) VALUES "
            "(2, 1, 'A COM CUSTO', '20', 1, 4), (3, 1, 'B SEM CUSTO', '30', 2, 4), (4, 2, 'A DA OUTRA', '20', 1, 4)"));
        repoe();
    }
    // Sets absolute prices instead of undoing changes, so it can run after any case. Product 3
    // gets NULL, not zero, in cost, term, delivery and margin, which makes the loads deal with
    // missing values.
    static void repoe() {
        TestDatabase::Exec(QStringLiteral(
            "UPDATE materiais SET mat_012 = 10, mat_008 = 20, valor_tam_m = 20, valor_tabela2 = 15, "
            "valor_tam_m_delivery = 25, mat_018 = 50 WHERE mat_001 IN (2, 4)"));
        TestDatabase::Exec(QStringLiteral(
            "UPDATE materiais SET mat_012 = NULL, mat_008 = 8, valor_tam_m = 8, valor_tabela2 = NULL, "
            "valor_tam_m_delivery = NULL, mat_018 = NULL WHERE mat_001 = 3"));
    }
    // cost|sale|term|delivery|margin|valor_tam_m as stored
    static std::string gravado(int id, int emp = 1) {
        // concat_ws skips NULL arguments, which would shift the later fields to the left; COALESCE
        // keeps the places of the columns that product 3 leaves empty. The cast to two decimals
        // makes 10 read as 10.00.
        return TestDatabase::Scalar(QStringLiteral(
                                        "SELECT concat_ws('|', COALESCE(mat_012, 0)::numeric(9,2), mat_008::numeric(9,2), "
                                        "COALESCE(valor_tabela2, 0)::numeric(9,2), COALESCE(valor_tam_m_delivery, 0)::numeric(9,2), "
                                        "COALESCE(mat_018, 0)::numeric(9,2), valor_tam_m::numeric(9,2)) FROM materiais "
                                        "WHERE mat_001 = %1 AND emp_001 = %2")
                                        .arg(id)
                                        .arg(emp))
            .toString()
            .toStdString();
    }
    // Same field order and decimals as the first four fields of gravado, so one expected text
    // serves for both the calculated row and the stored one.
    static std::string novos(const TLinhaReajuste& l) {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(l.NovoCusto, 0, 'f', 2)
            .arg(l.NovoVenda, 0, 'f', 2)
            .arg(l.NovoPrazo, 0, 'f', 2)
            .arg(l.NovoDelivery, 0, 'f', 2)
            .toStdString();
    }
};

TEST_F(ProdutoReajuste, SeisTiposComValidacaoAntesDeGravar) {
    const char* const zerado = "Não é possível atualizar os valores. Valor de venda zerado para o item:\r\nB SEM CUSTO";
    // With 10 %, the sale kind gives 20 * 1.10 = 22.00, and the sale based on cost gives 10 * 1.10
    // = 11.00. Keeping the margin raises the cost to 11.00, takes the sale from it as 11 * 1.50 =
    // 16.50, even below the old 20.00, and raises the term price from 15.00 to 16.50. Without a
    // cost, the kinds based on it leave the old price: the sale stays 8.00, not 0.00.
    const struct {
        TTipoReajuste tipo;
        const char* comCusto;  // new cost|sale|term|delivery of "A COM CUSTO" (10, 20, 15, 25, markup 50)
        const char* semCusto;  // of "B SEM CUSTO" (no cost, sale 8, no term price)
        const char* recusa;    // a term price of 0 blocks the kinds that check it
    } casos[] = {
        {TTipoReajuste::PrecoVenda, "10.00|22.00|15.00|25.00", "0.00|8.80|0.00|0.00", nullptr},
        {TTipoReajuste::PrecoVendaPrazo, "10.00|20.00|16.50|25.00", "0.00|8.00|0.00|0.00", zerado},
        {TTipoReajuste::PrecoCusto, "11.00|20.00|15.00|25.00", "0.00|8.00|0.00|0.00", zerado},
        {TTipoReajuste::VendaBaseCusto, "10.00|11.00|15.00|25.00", "0.00|8.00|0.00|0.00", nullptr},
        {TTipoReajuste::PrazoBaseCusto, "10.00|20.00|11.00|25.00", "0.00|8.00|0.00|0.00", zerado},
        {TTipoReajuste::CustoMantendoMargem, "11.00|16.50|16.50|25.00", "0.00|8.00|0.00|0.00", zerado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        repoe();
        TFiltroReajuste f;
        f.Tipo = c.tipo;
        f.Percentual = 10;
        const QList<TLinhaReajuste> linhas = TReajustePreco::Carrega(f, 1);
        // Fatal on purpose, since the lines below index rows 0 and 1.
        ASSERT_EQ(linhas.size(), 2) << "active products of the company only";
        EXPECT_EQ(linhas[0].Descricao, "A COM CUSTO");
        EXPECT_TRUE(linhas[0].Marcado && linhas[1].Marcado);
        EXPECT_EQ(novos(linhas[0]), c.comCusto);
        EXPECT_EQ(novos(linhas[1]), c.semCusto);
        // Validation looks at the calculated rows and not at the table, so it has to run between
        // the load and the write.
        const auto recusa = TReajustePreco::Valida(&linhas, c.tipo);
        if (c.recusa) {
            ASSERT_TRUE(recusa.has_value());
            EXPECT_EQ(recusa->toStdString(), c.recusa);
            // Product 2 is valid by itself, so its unchanged prices show that one refused row
            // holds back the whole list.
            EXPECT_EQ(gravado(2), "10.00|20.00|15.00|25.00|50.00|20.00") << "nothing written";
            continue;
        }
        EXPECT_FALSE(recusa.has_value());
        EXPECT_EQ(TReajustePreco::Grava(linhas, 1), 2);
        // The five characters from position 6 are the new sale price, for instance 22.00 in
        // 10.00|22.00|15.00|25.00. It is expected again in valor_tam_m, which has to follow
        // mat_008 for a product not sold by size. The margin stays at 50.00.
        EXPECT_EQ(gravado(2), std::string(c.comCusto) + "|50.00|" + std::string(c.comCusto).substr(6, 5));
        EXPECT_EQ(gravado(4, 2), "10.00|20.00|15.00|25.00|50.00|20.00") << "another company's product";
    }
}

// A product sold by size with default size G: the sale price is the G price; the other sizes
// keep theirs, and only the columns the kind changes (or a hand correction) are written.
TEST_F(ProdutoReajuste, SoGravaAsColunasQueOTipoMuda) {
    // The three size prices differ, so a sale price written to the wrong size shows. The sale
    // price of 30 stands both in mat_008 and in valor_tam_g, and the two must move together.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, sit_001, b_venda_tamanho, tamanho_padrao, "
        "mat_012, mat_008, valor_tabela2, valor_tam_m_delivery, mat_018, valor_tam_p, valor_tam_m, valor_tam_g) VALUES "
        "(5, 1, 'PIZZA', '50', 1, 4, true, 'G', 10, 30, 33, 35, 200, 20, 25, 30)"));
    // cost|sale|term|delivery|P|M|G as stored
    const auto pizza = [] {
        return TestDatabase::Scalar(QStringLiteral(
                                        "SELECT concat_ws('|', mat_012::numeric(9,2), mat_008::numeric(9,2), "
                                        "valor_tabela2::numeric(9,2), valor_tam_m_delivery::numeric(9,2), "
                                        "valor_tam_p::numeric(9,2), valor_tam_m::numeric(9,2), valor_tam_g::numeric(9,2)) "
                                        "FROM materiais WHERE mat_001 = 5 AND emp_001 = 1"))
            .toString()
            .toStdString();
    };
    // The margin of 200 gives 11 * 3 = 33.00 in the last kind, while the term price grows by the
    // percentage alone, 33 * 1.10 = 36.30. P and M keep 20.00 and 25.00 in all six cases.
    const struct {
        TTipoReajuste tipo;
        const char* gravado;
    } casos[] = {
        {TTipoReajuste::PrecoVenda, "10.00|33.00|33.00|35.00|20.00|25.00|33.00"},
        {TTipoReajuste::PrecoVendaPrazo, "10.00|30.00|36.30|35.00|20.00|25.00|30.00"},
        {TTipoReajuste::PrecoCusto, "11.00|30.00|33.00|35.00|20.00|25.00|30.00"},
        {TTipoReajuste::VendaBaseCusto, "10.00|11.00|33.00|35.00|20.00|25.00|11.00"},
        {TTipoReajuste::PrazoBaseCusto, "10.00|30.00|11.00|35.00|20.00|25.00|30.00"},
        {TTipoReajuste::CustoMantendoMargem, "11.00|33.00|36.30|35.00|20.00|25.00|33.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        // The previous case has already written its prices, so without this the percentages would
        // pile up. The margin is not put back: the last kind needs the 200 of the insert to have
        // survived the earlier writes.
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_012 = 10, mat_008 = 30, valor_tabela2 = 33, "
                                          "valor_tam_m_delivery = 35, valor_tam_p = 20, valor_tam_m = 25, valor_tam_g = 30 "
                                          "WHERE mat_001 = 5"));
        TFiltroReajuste f;
        // The code narrows the list to the pizza; product 3, with no term price, would otherwise
        // make validation refuse four of the six kinds.
        f.Codigo = QStringLiteral("50");
        f.Tipo = c.tipo;
        f.Percentual = 10;
        const QList<TLinhaReajuste> linhas = TReajustePreco::Carrega(f, 1);
        ASSERT_EQ(linhas.size(), 1);
        ASSERT_FALSE(TReajustePreco::Valida(&linhas, c.tipo).has_value());
        EXPECT_EQ(TReajustePreco::Grava(linhas, 1), 1);
        EXPECT_EQ(pizza(), c.gravado);
    }
    // A price another station changed after the list was loaded stays when the kind does not
    // touch it; a delivery price corrected by hand is written.
    TFiltroReajuste f;
    f.Codigo = QStringLiteral("50");
    f.Tipo = TTipoReajuste::PrecoCusto;
    f.Percentual = 10;
    // The prices left by the last case are the base here: the cost is 11.00, so 10 % more gives
    // the 12.10 expected at the end, and the term price of 36.30 simply stays.
    QList<TLinhaReajuste> linhas = TReajustePreco::Carrega(f, 1);
    ASSERT_EQ(linhas.size(), 1);
    linhas[0].NovoDelivery = 36.5;
    // Has to fall between the load and the write. The loaded row still holds a sale price of
    // 33.00, and writing it back would wipe out the 31.00.
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_008 = 31, valor_tam_g = 31 WHERE mat_001 = 5"));
    EXPECT_EQ(TReajustePreco::Grava(linhas, 1), 1);
    EXPECT_EQ(pizza(), "12.10|31.00|36.30|36.50|20.00|25.00|31.00");
}

TEST_F(ProdutoReajuste, ArredondaAoCentavoEFiltra) {
    // No database row is needed, as the calculation works on the row passed to it. 19.99 * 1.125
    // has to be rounded when it is calculated, not only when it is stored or shown.
    TLinhaReajuste l;
    l.Venda = 19.99;
    TReajustePreco::Calcula(l, TTipoReajuste::PrecoVenda, 12.5);  // 22.48875
    EXPECT_DOUBLE_EQ(l.NovoVenda, 22.49);

    TFiltroReajuste f;
    // The blanks around the code must not prevent the match with product 3.
    f.Codigo = QStringLiteral(" 30 ");
    ASSERT_EQ(TReajustePreco::Carrega(f, 1).size(), 1);
    EXPECT_EQ(TReajustePreco::Carrega(f, 1)[0].Descricao, "B SEM CUSTO");
    f.Codigo.clear();
    f.Categoria = 1;
    EXPECT_EQ(TReajustePreco::Carrega(f, 1).size(), 1) << "the inactive product of the category left out";
    f.SomenteAtivos = false;
    EXPECT_EQ(TReajustePreco::Carrega(f, 1).size(), 2);
    // Code 20 exists in both companies, so the company number decides which description comes
    // back; a code that is not found gives an empty optional rather than an empty text.
    EXPECT_EQ(TReajustePreco::DescricaoProduto(QStringLiteral("20"), 2).value_or(QString()), "A DA OUTRA");
    EXPECT_FALSE(TReajustePreco::DescricaoProduto(QStringLiteral("999"), 1).has_value());
}

TEST_F(ProdutoReajuste, SoGravaLinhasMarcadas) {
    TFiltroReajuste f;
    f.Percentual = 10;
    QList<TLinhaReajuste> linhas = TReajustePreco::Carrega(f, 1);
    // A null pointer stands for a list that was never loaded and has its own message, different
    // from the one for a loaded list with no ticked row.
    EXPECT_EQ(TReajustePreco::Valida(nullptr, f.Tipo).value_or(QString()), "Não existem dados para atualizar !");
    linhas[0].Marcado = false;
    linhas[1].Marcado = false;
    EXPECT_EQ(TReajustePreco::Valida(&linhas, f.Tipo).value_or(QString()), "Não foi selecionado nenhum registro !");
    // An unticked row with a zero price does not block the others.
    linhas[0].Marcado = true;
    linhas[1].NovoVenda = 0;
    EXPECT_FALSE(TReajustePreco::Valida(&linhas, f.Tipo).has_value());
    // The write leaves out unticked rows by itself: product 3 keeps its sale price of 8.00
    // although its row carries a new price of zero.
    EXPECT_EQ(TReajustePreco::Grava(linhas, 1), 1);
    EXPECT_EQ(gravado(2), "10.00|22.00|15.00|25.00|50.00|22.00");
    EXPECT_EQ(gravado(3), "0.00|8.00|0.00|0.00|0.00|8.00");
}

TEST_F(ProdutoReajuste, TelaCorrigeLinhaEConfirma) {
    TfrmProdutoReajustePreco f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Reajuste de Preço");
    EXPECT_EQ(f.cbTipoAjuste->currentText(), "Preço de venda");
    EXPECT_EQ(f.cbCategoria->itemText(0), "(TODAS)");
    EXPECT_TRUE(f.chkSomenteAtivos->isChecked());
    EXPECT_FALSE(f.btEditar->isEnabled());

    // Nothing has been filtered yet, so the form has no list to hand to validation.
    f.btConfirma->click();
    EXPECT_EQ(textos().toStdString(), "ALERTA: Não existem dados para atualizar !");
    dialogs.Clear();

    f.edProduto->setText(QStringLiteral("777"));
    f.ConfereProduto();
    EXPECT_EQ(textos().toStdString(), "Atenção: Produto não encontrada(o)!");
    EXPECT_TRUE(f.lblDescricaoProduto->text().isEmpty());
    dialogs.Clear();
    // Replaces the product search with a fixed answer, so the click needs no second window. The
    // returned code goes into the field and its description is looked up at once.
    f.BuscaProduto = [] { return QStringLiteral("20"); };
    f.btBuscaProduto->click();
    EXPECT_EQ(f.edProduto->text(), "20");
    EXPECT_EQ(f.lblDescricaoProduto->text(), "A COM CUSTO");
    // A code left in the field would limit the list to one product, and the steps below need both
    // rows.
    f.edProduto->clear();

    // Index 5 is the kind that raises the cost and keeps the margin, so the combo follows the
    // order of the enum. Columns 8, 9 and 10 hold the new cost, sale and term price.
    f.cbTipoAjuste->setCurrentIndex(5);
    f.edAjuste->setValue(10);
    f.btFiltrar->click();
    ASSERT_EQ(f.grdProdutos->rowCount(), 2);
    EXPECT_FALSE(f.grdProdutos->isColumnHidden(8));
    EXPECT_EQ(f.grdProdutos->item(0, 9)->text(), "16,50");
    EXPECT_EQ(f.grdProdutos->item(0, 7)->text(), "50,00 %");

    // The product without cost or term price is corrected by hand before confirming.
    f.grdProdutos->setCurrentCell(1, 2);
    // A disabled button ignores click(), so this also depends on the selected cell having enabled
    // editing, which was off when the form opened.
    f.btEditar->click();
    EXPECT_TRUE(f.btSalvar->isEnabled());
    EXPECT_FALSE(f.btEditar->isEnabled());
    f.edValorPrazo->clear();
    f.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), "É necessário informar todos os valores !");
    // The refusal before this one left the row open for editing, so the next value can be typed
    // without pressing edit again.
    f.edValorPrazo->setText(QStringLiteral("-1"));
    f.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), "Valor inválido !");
    f.edValorCusto->setText(QStringLiteral("4,50"));
    // Typed the Brazilian way, with a dot for thousands and a comma for decimals: it must be
    // stored as 1009.90.
    f.edValorPrazo->setText(QStringLiteral("1.009,90"));
    f.edMargem->setText(QStringLiteral("30"));
    f.btSalvar->click();
    EXPECT_FALSE(f.btSalvar->isEnabled());
    EXPECT_EQ(f.grdProdutos->item(1, 10)->text(), "1.009,90");

    dialogs.Clear();
    f.btConfirma->click();
    EXPECT_EQ(textos().toStdString(), "MENSAGEM DO SISTEMA: Valores atualizados com sucesso !");
    EXPECT_EQ(gravado(2), "11.00|16.50|16.50|25.00|50.00|16.50");
    // Typed values are stored as they are. The sale price stays 8.00 and is not worked out again
    // from the cost of 4.50 and the margin of 30, which would give 5.85. A delivery price of zero
    // does not stop the confirmation.
    EXPECT_EQ(gravado(3), "4.50|8.00|1009.90|0.00|30.00|8.00");
    EXPECT_EQ(f.grdProdutos->rowCount(), 0);
    // After a successful write the form drops its list, so the same readjustment cannot be applied
    // twice by confirming again.
    EXPECT_FALSE(f.Linhas().has_value());
}

TEST_F(ProdutoReajuste, TelaRecusaValorZeradoSemGravar) {
    TfrmProdutoReajustePreco f(nullptr);
    // Index 1 raises the term price only: 15.00 with 5 % becomes 15.75, while the zero of product
    // 3 stays zero and is refused.
    f.cbTipoAjuste->setCurrentIndex(1);
    f.edAjuste->setValue(5);
    f.btFiltrar->click();
    ASSERT_EQ(f.grdProdutos->rowCount(), 2);
    EXPECT_TRUE(f.grdProdutos->isColumnHidden(9)) << "only the term price is shown new";
    f.btConfirma->click();
    EXPECT_EQ(dialogs.LastText(), "Não é possível atualizar os valores. Valor de venda zerado para o item:\r\nB SEM CUSTO");
    EXPECT_EQ(gravado(2), "10.00|20.00|15.00|25.00|50.00|20.00");
    // Unticking the refused row lets the other through.
    f.grdProdutos->item(1, 0)->setCheckState(Qt::Unchecked);
    f.btConfirma->click();
    EXPECT_EQ(gravado(2), "10.00|20.00|15.75|25.00|50.00|20.00");
    EXPECT_EQ(gravado(3), "0.00|8.00|0.00|0.00|0.00|8.00");
}

}  // namespace
