// The product copy over the real database: what is copied or reset by each choice, the sheet
// lines, the code, description and bar code refusals, and the form's prefilled values.
#include "CatalogoFixture.h"
#include "registry/forms/uProdutoDuplicar.h"
#include "registry/uDuplicaProduto.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

class ProdutoDuplicar : public test::CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so without
        // this check the statements below would still run.
        if (HasFatalFailure() || IsSkipped()) return;
        // Gives the source values that tell a copied column from a reset one. mtp_001 is emptied
        // on purpose: the copy is expected to hold 1 there, not NULL.
        TestDatabase::Exec(QStringLiteral(
            "UPDATE materiais SET mat_012 = 4.5, mat_006 = 6.25, mat_016 = 12, valor_tam_m_delivery = 33, ncm = '21069090', "
            "descricao = 'MOLHO, MUSSARELA E CALABRESA', mtp_001 = NULL, valor_tam_g = 40 WHERE mat_001 = 1"));
        // Company 2 holds the higher key 5, so the first copy getting key 3 shows that the next
        // key is counted within the company. Code 99 exists only in company 2, for the refusal
        // test.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, sit_001) VALUES (2, 1, 'MASSA', '11', 4), "
            "(5, 2, 'DA OUTRA EMPRESA', '99', 4)"));
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO materiais_composicao (id_material, id_empresa, quantidade, id_composicao, tipo) VALUES "
            "(1, 1, 0.3, 2, 'P'), (1, 1, 0.15, 7, 'I')"));
    }
    // Joins the chosen columns of one company 1 product with a bar between them. concat_ws skips
    // NULLs without leaving a gap, so an empty column makes the text shorter instead of showing
    // two bars in a row.
    static std::string linha(int id, const char* colunas) {
        return TestDatabase::Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM materiais WHERE mat_001 = %2 AND emp_001 = 1")
                                        .arg(QString::fromLatin1(colunas))
                                        .arg(id))
            .toString()
            .toStdString();
    }
};

TEST_F(ProdutoDuplicar, CopiaConformeAsEscolhas) {
    const struct {
        bool ficha, composicao;
        double estoque;
        // Without the composition choice descricao is NULL and drops out, which is why "0.00|0"
        // has two parts, not three.
        const char* esperado;  // mat_006, descricao, mat_016, sheet lines
        // The sheet lines follow the ficha choice, as the sheet cost does: two lines with 6.25, or
        // none with 0.00.
        int linhas;
    } casos[] = {
        {false, false, 0, "0.00|0", 0},
        {true, false, 0, "6.25|0", 2},
        {false, true, 2.5, "0.00|MOLHO, MUSSARELA E CALABRESA|2.500", 0},
        {true, true, 0, "6.25|MOLHO, MUSSARELA E CALABRESA|0", 2},
    };
    int codigo = 500;
    for (const auto& c : casos) {
        // The trace holds the code before it is raised, so 500 marks the case whose copy is 501.
        SCOPED_TRACE(codigo);
        // Starts from the values the form would offer, so the cost and prices expected below come
        // from this preview and not from the test.
        TDadosDuplicacao d = TDuplicaProduto::Previa(1, 1);
        // Each copy needs its own code and description, since both are refused when the company
        // already has them.
        d.Codigo = QString::number(++codigo);
        // Typed in lower case, while the stored name is expected in upper case.
        d.Descricao = QStringLiteral("pizza copia %1").arg(codigo);
        d.Estoque = c.estoque;
        d.CopiaFicha = c.ficha;
        d.CopiaComposicao = c.composicao;
        const int id = TDuplicaProduto::Duplica(1, d, 1, 1);
        // A zero stock prints as plain 0 and any other with three decimals. The stock is the one
        // given in d, never the source's 12.
        EXPECT_EQ(linha(id, "mat_006::numeric(9,2), descricao, CASE WHEN mat_016 = 0 THEN '0' ELSE mat_016::numeric(9,3)::text END"),
                  c.esperado);
        EXPECT_EQ(conta(QStringLiteral("materiais_composicao"), QStringLiteral("id_material = %1").arg(id)), c.linhas);
        // The form's columns and every other one taken from the source.
        EXPECT_EQ(linha(id, "mat_004, mat_003, gtin IS NULL, mat_012::numeric(9,2), mat_008::int, valor_tam_m::int, "
                            "valor_tam_m_delivery::int, ncm, cat_001, sit_001, valor_tam_g::int, mtp_001, usu_001_1, "
                            "dat_001_1 IS NOT NULL"),
                  QStringLiteral("%1|PIZZA COPIA %1|t|4.50|30|30|33|21069090|1|3|40|1|1|t").arg(codigo).toStdString());
    }
    EXPECT_EQ(conta(QStringLiteral("materiais_composicao"), QStringLiteral("id_material = 1")), 2) << "source untouched";
    EXPECT_EQ(linha(3, "mat_001"), "3") << "the company's next key";
}

TEST_F(ProdutoDuplicar, RecusasDaConfirmacao) {
    // Each row breaks one rule only, so the message shows which check answered. Blanks count as
    // empty, and "massa" meets MASSA because case is ignored.
    const struct {
        const char* codigo;
        const char* descricao;
        const char* recusa;
    } casos[] = {
        {"  ", "NOVA", "Código não informado !"},
        {"600", " ", "Descrição não informada !"},
        {"11", "NOVA", "Este código já foi cadastrado para o produto: \r\nMASSA"},
        {"600", "massa", "Já existe um Produto com essa mesma descrição."},
    };
    for (const auto& c : casos) {
        TDadosDuplicacao d;
        d.Codigo = QString::fromUtf8(c.codigo);
        d.Descricao = QString::fromUtf8(c.descricao);
        const auto r = TDuplicaProduto::Valida(d, 1);
        // Must be an ASSERT: the next line dereferences the optional.
        ASSERT_TRUE(r.has_value()) << c.recusa;
        EXPECT_EQ(r->toStdString(), c.recusa);
    }
    TDadosDuplicacao d;
    d.Codigo = QStringLiteral("99");  // only another company's
    d.Descricao = QStringLiteral("DA OUTRA EMPRESA");
    EXPECT_FALSE(TDuplicaProduto::Valida(d, 1).has_value());
}

TEST_F(ProdutoDuplicar, TelaPreenchidaGtinRecusadoEConfirma) {
    // Raises the highest code so that the suggested one can be told from the key: 177 + 1 = 178.
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_004 = '177' WHERE mat_001 = 2"));
    TfrmProdutoDuplicar f(nullptr, 1);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Duplicar Produto");
    EXPECT_EQ(f.edCodigo->text(), "178") << "the next product code";
    EXPECT_EQ(f.edDescricao->text(), "PIZZA CALABRESA");
    EXPECT_DOUBLE_EQ(f.edCusto->value(), 4.5);
    EXPECT_DOUBLE_EQ(f.edValorSalao->value(), 30);
    EXPECT_DOUBLE_EQ(f.edValorDelivery->value(), 33);
    // The stock is not prefilled from the source, which has 12.
    EXPECT_DOUBLE_EQ(f.edEstoque->value(), 0);

    // The prefilled description is the source's own and would be refused as a duplicate, so it is
    // changed to let the bar code be what stops the copy.
    f.edDescricao->setText(QStringLiteral("PIZZA CALABRESA 2"));
    f.edGtin->setText(QStringLiteral("7891000100103"));
    f.btConfirma->click();
    EXPECT_EQ(dialogs.LastTitle(), QString::fromUtf8("CÓDIGO DE BARRAS JÁ CADASTRADO"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Produto encontrado:\r\nID: 1\r\n")));
    // Still the source, MASSA and the other company's product: the refused click wrote nothing.
    EXPECT_EQ(conta(QStringLiteral("materiais")), 3);
    EXPECT_EQ(f.result(), 0);

    // The same form goes on after the refusal, with a free bar code and the sheet ticked, so this
    // also shows that a refusal leaves it usable.
    f.edGtin->setText(QStringLiteral("7890000000099"));
    f.chkFicha->setChecked(true);
    f.btConfirma->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // IdNovo is read after the form was accepted, to find the row it created. The code is the
    // suggested 178 and the sheet cost is the source's 6.25.
    EXPECT_EQ(linha(f.IdNovo(), "mat_004, mat_003, gtin, mat_006::numeric(9,2)"), "178|PIZZA CALABRESA 2|7890000000099|6.25");
    EXPECT_EQ(conta(QStringLiteral("materiais_composicao"), QStringLiteral("id_material = %1").arg(f.IdNovo())), 2);
}

}  // namespace
