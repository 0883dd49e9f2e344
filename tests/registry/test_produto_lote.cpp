// Batch edit over the real database: prices by value and by percentage with the cents rule,
// the other fields' writes, the refusals, the company and the ticks, and the screen's category
// list, field pages, question and technician code.
#include "CatalogoFixture.h"
#include "registry/forms/uProdutoEdicaoEmLote.h"
#include "core/Exceptions.h"
#include "registry/uEdicaoLoteProduto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

class ProdutoLote : public test::CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // The base SetUp may have failed or skipped the test, and this function would otherwise
        // carry on with the inserts.
        if (HasFatalFailure() || IsSkipped()) return;
        // 2: sold by size; 3: one price only, most columns empty; 4: another company, same code.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, uni_001, sit_001, mat_012, mat_008, "
            "valor_tam_m, valor_tam_p, valor_tam_g, valor_tam_gg, valor_tam_extra, valor_tam_p_delivery, "
            "valor_tam_m_delivery, mat_016, mat_021) VALUES "
            "(2, 1, 'PIZZA MUSSARELA', '20', 1, 1, 4, 10, 10, 10, 8, 12.34, 14, 16, 9, 11, 7.5, 1), "
            "(3, 1, 'REFRIGERANTE LATA', '30', 2, 1, 4, NULL, 6, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 3, -1), "
            "(4, 2, 'PIZZA DA OUTRA', '20', 1, 1, 4, 10, 10, 10, 8, 12, 14, 16, 9, 11, 7.5, -1)"));
        // Emptied first so that key 1 is free and COZINHA is the only printer. Product 2 points to
        // it through mat_021, while product 3 has -1 and shows NENHUMA.
        TestDatabase::Truncate({"impressoras"});
        TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, computador) VALUES (1, 'COZINHA', 'CAIXA')"));
    }
    // Reads any SQL expression of one product as text, so numbers, flags and joined columns
    // compare alike; a boolean comes out as true or false. Pass emp 2 to look at the other
    // company's product.
    static std::string coluna(int id, const QString& expr, int emp = 1) {
        return TestDatabase::Scalar(
                   QStringLiteral("SELECT (%1)::text FROM materiais WHERE mat_001 = %2 AND emp_001 = %3").arg(expr).arg(id).arg(emp))
            .toString()
            .toStdString();
    }
    // Reads the list again and ticks every product but code 10, which is product 1. That one stays
    // unticked as the control row that no write may touch.
    static QList<TLinhaLote> marcadas(const QList<int>& categorias = {}) {
        QList<TLinhaLote> l = TEdicaoLoteProduto::Pesquisa(categorias, QString(), 1);
        // By reference, so the tick lands in the list and not in a copy.
        for (TLinhaLote& r : l) r.Selecionado = r.Codigo != QLatin1String("10");
        return l;
    }
};

// Each case writes one price field to products 2 and 3 and then checks four rows: both targets,
// the other company's product and the unticked one.
TEST_F(ProdutoLote, PrecosPorValorEPorcentagem) {
    // Order of the parts: P, mat_008, M, G, GG, extra. mat_008 moves together with M, so both
    // appear in the expected texts.
    const char* const salao = "concat_ws('|', valor_tam_p::numeric(9,2), mat_008::numeric(9,2), valor_tam_m::numeric(9,2), "
                              "valor_tam_g::numeric(9,2), valor_tam_gg::numeric(9,2), valor_tam_extra::numeric(9,2))";
    const struct {
        TCampoLote campo;
        double valor;
        // False writes valor as the new price; true raises the current price by valor percent. So
        // 10 gives 10.00 in the first case, and 12.34 * 1.1 = 13.574, stored as 13.57, in the
        // second.
        bool porcentagem;
        // A positive number replaces the cents after the percentage: 10 * 1.1 = 11.00 becomes
        // 11.90, and 9 * 1.2 = 10.80 becomes 10.10 with 10. Both -1 and 0 keep the computed cents,
        // as 13.57 shows in the G case. With a plain value it is ignored: 4.75 stays 4.75.
        int centavos;
        const char* tamanho;
        const char* expr;
        const char* mussarela;
        // The product with mostly empty columns. Its M price starts from mat_008, so 6 becomes
        // 6.60 although valor_tam_m is NULL. Other empty prices count as 0, and the cents rule
        // still applies to them: 0 with cents 90 gives 0.90.
        const char* refrigerante;
    } casos[] = {
        // every hall size and mat_008, also for the product not sold by size
        {TCampoLote::VlSalao, 10, false, -1, "Todos", salao, "10.00|10.00|10.00|10.00|10.00|10.00",
         "10.00|10.00|10.00|10.00|10.00|10.00"},
        // an empty price counts as 0 and gives 0
        {TCampoLote::VlSalao, 10, true, -1, "Todos", salao, "8.80|11.00|11.00|13.57|15.40|17.60", "0.00|6.60|6.60|0.00|0.00|0.00"},
        {TCampoLote::VlSalao, 10, true, 90, "M", salao, "8.00|11.90|11.90|12.34|14.00|16.00", "6.90|6.90"},  // concat_ws leaves the empty ones out
        {TCampoLote::VlSalao, 10, true, 0, "G", salao, "8.00|10.00|10.00|13.57|14.00|16.00", "6.00|0.00"},
        {TCampoLote::VlCusto, 10, true, 90, "Todos", "mat_012::numeric(9,2)", "11.90", "0.90"},
        {TCampoLote::VlCusto, 10, true, -1, "Todos", "mat_012::numeric(9,2)", "11.00", "0.00"},
        {TCampoLote::VlCusto, 4.75, false, 90, "Todos", "mat_012::numeric(9,2)", "4.75", "4.75"},
        {TCampoLote::VlDelivery, 20, true, 10, "P",
         "concat_ws('|', valor_tam_p_delivery::numeric(9,2), valor_tam_m_delivery::numeric(9,2))", "10.10|11.00", "0.10"},
        {TCampoLote::VlDelivery, 5, false, -1, "Todos",
         "concat_ws('|', valor_tam_p_delivery::numeric(9,2), valor_tam_m_delivery::numeric(9,2), "
         "valor_tam_g_delivery::numeric(9,2), valor_tam_gg_delivery::numeric(9,2), valor_tam_extra_delivery::numeric(9,2))",
         "5.00|5.00|5.00|5.00|5.00", "5.00|5.00|5.00|5.00|5.00"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(n++);
        // Puts both products back before each case, since percentages would otherwise build on the
        // result of the case before. Products 1 and 4 are not reset, so a stray write to them
        // would keep showing.
        TestDatabase::Exec(QStringLiteral(
            "UPDATE materiais SET mat_012 = 10, mat_008 = 10, valor_tam_m = 10, valor_tam_p = 8, valor_tam_g = 12.34, "
            "valor_tam_gg = 14, valor_tam_extra = 16, valor_tam_p_delivery = 9, valor_tam_m_delivery = 11 WHERE mat_001 = 2; "
            "UPDATE materiais SET mat_012 = NULL, mat_008 = 6, valor_tam_m = NULL, valor_tam_p = NULL, valor_tam_g = NULL, "
            "valor_tam_gg = NULL, valor_tam_extra = NULL, valor_tam_p_delivery = NULL, valor_tam_m_delivery = NULL "
            "WHERE mat_001 = 3"));
        TValoresLote v;
        v.Valores = {c.valor};
        v.Porcentagem = c.porcentagem;
        v.Centavos = c.centavos;
        v.Tamanho = QString::fromLatin1(c.tamanho);
        // The result is the number of products written: the two ticked ones, whatever the field or
        // size.
        EXPECT_EQ(TEdicaoLoteProduto::Grava(marcadas(), c.campo, v, 1), 2);
        const QString expr = QString::fromUtf8(c.expr);
        EXPECT_EQ(coluna(2, expr), c.mussarela);
        EXPECT_EQ(coluna(3, expr), c.refrigerante);
        EXPECT_EQ(coluna(4, QStringLiteral("mat_008::numeric(9,2)"), 2), "10.00") << "the other company's product";
        EXPECT_EQ(coluna(1, QStringLiteral("mat_008::numeric(9,2)")), "30.00") << "unticked";
    }
}

// Fields that take their values as they are, with no calculation. Both ticked products must end
// with the same value, although one starts with most columns empty.
TEST_F(ProdutoLote, DemaisCampos) {
    const struct {
        TCampoLote campo;
        // The values go by position and their number depends on the field: NCM then CEST, or for
        // the IBS/CBS rates municipal, state, CBS. ZERAR ESTOQUE takes none.
        QVariantList valores;
        const char* expr;
        const char* esperado;
    } casos[] = {
        {TCampoLote::Status, {QString()}, "sit_001", "3"},  // nothing chosen
        {TCampoLote::Status, {QStringLiteral("ATIVO")}, "sit_001", "4"},
        {TCampoLote::Status, {QStringLiteral("INATIVO")}, "sit_001", "3"},
        {TCampoLote::ExportaPeso, {QStringLiteral("SIM")}, "b_exporta_peso_balanca", "true"},
        {TCampoLote::VendeBalanca, {QStringLiteral("NÃO")}, "b_peso_balanca", "false"},
        {TCampoLote::VendeFracionado, {QStringLiteral("SIM")}, "fracionado", "true"},
        {TCampoLote::TipoProducao, {QStringLiteral("Terceiros")}, "tipo_producao", "T"},
        {TCampoLote::TipoProducao, {QStringLiteral("Próprio")}, "tipo_producao", "P"},
        {TCampoLote::ImprimeRevisao, {QStringLiteral("SIM")}, "imprime_revisao", "1"},
        {TCampoLote::ImprimeValeProduto, {QStringLiteral("NÃO")}, "imprime_vale_produto", "0"},
        {TCampoLote::ControlaEstoque, {QStringLiteral("SIM")}, "mtp_001", "1"},
        {TCampoLote::ZerarEstoque, {}, "mat_016::numeric(9,3)", "0.000"},
        {TCampoLote::NcmCest, {QStringLiteral(" 21069090 "), QStringLiteral("1700100")}, "ncm || '/' || cest",
         "21069090/1700100"},
        {TCampoLote::Cfop, {QStringLiteral("5405")}, "cfop_consumidor", "5405"},
        {TCampoLote::CstCsosn, {102, 60}, "cso_codigo || '/' || cst_consumidor", "102/60"},
        {TCampoLote::Origem, {-1}, "orm_codigo", "-1"},
        {TCampoLote::Pis, {49}, "pis_codigo_saida", "49"},
        {TCampoLote::Cofins, {1}, "cof_codigo_saida", "1"},
        {TCampoLote::Categoria, {2}, "cat_001", "2"},
        {TCampoLote::Categoria, {-1}, "cat_001", "2"},  // "Selecione" writes no key
        {TCampoLote::UndVenda, {2}, "uni_001", "2"},
        {TCampoLote::AliquotaIcms, {18.0}, "icms::numeric(9,2)", "18.00"},
        {TCampoLote::AliquotaPis, {1.65}, "pis::numeric(9,2)", "1.65"},
        {TCampoLote::AliquotaCofins, {7.6}, "cofins::numeric(9,2)", "7.60"},
        {TCampoLote::TamanhoPadrao, {QStringLiteral("GG")}, "tamanho_padrao", "GG"},
        {TCampoLote::Impressora, {1}, "mat_021", "1"},
        {TCampoLote::PrazoValidade, {30}, "prazo_validade", "30"},
        {TCampoLote::RefCstClassTrib, {QStringLiteral("000"), QStringLiteral("000001")}, "ref_cst || '/' || ref_cclasstrib",
         "000/000001"},
        {TCampoLote::RefAliquotaIbsCbs, {0.1, 0.05, 0.9},
         "concat_ws('|', ref_aliq_ibs_mun::numeric(9,2), ref_aliq_ibs_uf::numeric(9,2), ref_aliq_cbs::numeric(9,2))",
         "0.10|0.05|0.90"},
        {TCampoLote::RefReducaoIbsCbs, {60.0, 30.0}, "concat_ws('|', ref_red_ibs::numeric(9,2), ref_red_cbs::numeric(9,2))",
         "60.00|30.00"},
    };
    // The products are not reset between cases, so the order of the table matters: the category
    // case with -1 expects the 2 written by the row before it. For Origem, in contrast, -1 is a
    // real value and is written.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.expr);
        TValoresLote v;
        v.Valores = c.valores;
        TEdicaoLoteProduto::Grava(marcadas(), c.campo, v, 1);
        EXPECT_EQ(coluna(2, QString::fromLatin1(c.expr)), c.esperado);
        // Product 3 had no value in many of these columns, so this also covers writing over NULL.
        EXPECT_EQ(coluna(3, QString::fromLatin1(c.expr)), c.esperado);
    }
    // Its ncm is NULL and drops out of the joined text, hence two parts. After all the cases it
    // still has the status and stock it was inserted with.
    EXPECT_EQ(coluna(4, QStringLiteral("concat_ws('|', sit_001, mat_016::numeric(9,3), ncm)"), 2), "4|7.500")
        << "the other company's product with the same code";
    EXPECT_EQ(coluna(1, QStringLiteral("concat_ws('|', sit_001, cat_001)")), "3|1") << "unticked";
}

TEST_F(ProdutoLote, PesquisaERecusas) {
    // No category and no text means no filter: the company's three products, which sit at
    // positions 0, 1 and 2 as products 1, 2 and 3.
    QList<TLinhaLote> todas = TEdicaoLoteProduto::Pesquisa({}, QString(), 1);
    ASSERT_EQ(todas.size(), 3);
    const QStringList& colunas = TEdicaoLoteProduto::Colunas();
    EXPECT_EQ(colunas.size(), 43);
    // Finds a cell by its caption, so the checks below do not depend on the column's position in
    // the grid.
    const auto valor = [&](const TLinhaLote& l, const char* caption) {
        return l.Valores.value(colunas.indexOf(QString::fromUtf8(caption))).toString().toStdString();
    };
    EXPECT_EQ(valor(todas[0], "Descrição do Produto"), "PIZZA CALABRESA");
    EXPECT_EQ(todas[0].Situacao, 3);
    EXPECT_EQ(valor(todas[1], "Impressora"), "COZINHA");
    EXPECT_EQ(valor(todas[2], "Impressora"), "NENHUMA");
    EXPECT_EQ(valor(todas[1], "Categoria"), "PIZZAS");
    EXPECT_EQ(valor(todas[1], "Und"), "UN");
    EXPECT_EQ(valor(todas[1], "Tipo Produção"), "PRÓPRIA");
    EXPECT_EQ(valor(todas[1], "Vende Balança"), "NÃO");
    // The column is NULL in the table, and the list shows it as 0.
    EXPECT_EQ(valor(todas[2], "Vl. Salão Peq."), "0");
    EXPECT_EQ(TEdicaoLoteProduto::Pesquisa({2}, QString(), 1).size(), 1);
    EXPECT_EQ(TEdicaoLoteProduto::Pesquisa({}, QStringLiteral("mussa"), 1).size(), 1) << "contains, in upper case";
    // The quote and the OR are taken as part of the text to look for, so nothing matches. Were
    // they read as SQL, rows would come back.
    EXPECT_EQ(TEdicaoLoteProduto::Pesquisa({}, QStringLiteral("%' OR 1=1 --"), 1).size(), 0);

    // A missing list and an empty one get the same refusal.
    EXPECT_EQ(TEdicaoLoteProduto::Valida(nullptr, TCampoLote::Status).value_or(QString()), "Não existem registros na grade !");
    const QList<TLinhaLote> vazia;
    EXPECT_EQ(TEdicaoLoteProduto::Valida(&vazia, TCampoLote::Status).value_or(QString()), "Não existem registros na grade !");
    // The refusals have an order: rows first, then the field, then the ticks. Here nothing is
    // ticked either, yet the message is about the field.
    EXPECT_EQ(TEdicaoLoteProduto::Valida(&todas, TCampoLote::Selecione).value_or(QString()),
              "Selecione um campo para alteração !");
    EXPECT_EQ(TEdicaoLoteProduto::Valida(&todas, TCampoLote::Status).value_or(QString()),
              "Não existem registros selecionados para alteração !");
    // One ticked row is enough to pass.
    todas[2].Selecionado = true;
    EXPECT_FALSE(TEdicaoLoteProduto::Valida(&todas, TCampoLote::Status).has_value());

    // Makes the category query fail. Use only EXPECT checks until the table has its name back: an
    // ASSERT would leave the function early, and later tests would not find the table.
    TestDatabase::Exec(QStringLiteral("ALTER TABLE categoria RENAME TO categoria_fora"));
    try {
        TEdicaoLoteProduto::Categorias(1);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // The message must start with the name of the step that failed, ahead of the database's
        // own text.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("[DoCarregaCategorias] "))) << e.message().toStdString();
    }
    TestDatabase::Exec(QStringLiteral("ALTER TABLE categoria_fora RENAME TO categoria"));
}

TEST_F(ProdutoLote, TelaCategoriasPesquisaEGravacao) {
    TfrmProdutoEdicaoEmLote f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Alteração de Produtos em Lote");
    // The two active categories come after the entry for all of them.
    ASSERT_EQ(f.clbCategorias->count(), 3) << "all, then the active categories";
    EXPECT_EQ(f.clbCategorias->item(0)->text(), "<< Todas Categorias >>");
    EXPECT_EQ(f.clbCategorias->item(1)->text(), "BEBIDAS");
    // Hides the fixture's function of the same name. This one draws the category ticks, one
    // character per entry, with X for ticked.
    const auto marcadas = [&f] {
        QString s;
        for (int i = 0; i < f.clbCategorias->count(); ++i) s += f.clbCategorias->item(i)->checkState() == Qt::Checked ? 'X' : '.';
        return s.toStdString();
    };
    EXPECT_EQ(marcadas(), "XXX");
    // Unticking BEBIDAS also clears entry 0, since not all are ticked any more, but must leave
    // PIZZAS alone: XXX becomes ..X.
    f.clbCategorias->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(marcadas(), "..X") << "unticking one unticks all";
    // Changing entry 0 inverts each category instead of setting them all: BEBIDAS was off and goes
    // on, PIZZAS was on and goes off. Unticking it below inverts them again, back to ..X.
    f.clbCategorias->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(marcadas(), "XX.") << "each entry flips";
    f.clbCategorias->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(marcadas(), "..X");

    f.btPesquisar->click();
    // Products 1 and 2. The soft drink belongs to BEBIDAS, which is unticked.
    ASSERT_EQ(f.grdProdutos->rowCount(), 2) << "PIZZAS only";
    EXPECT_EQ(f.grdProdutos->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.grdProdutos->item(0, 1)->background().color(), QColor(Qt::red)) << "inactive";

    // No field has been chosen yet, so saving stops at the first refusal that applies to a filled
    // grid.
    f.btGravar->click();
    EXPECT_EQ(textos().toStdString(), "**ALERTA**: Selecione um campo para alteração !");
    dialogs.Clear();

    f.cbCampo->setCurrentText(QStringLiteral("VL. SALÃO"));
    // The page index equals the enum value, so the pages of the stack and the values of TCampoLote
    // must keep the same order.
    EXPECT_EQ(f.pgCampos->currentIndex(), static_cast<int>(TCampoLote::VlSalao));
    f.btGravar->click();
    EXPECT_EQ(dialogs.LastText(), "Não existem registros selecionados para alteração !");
    f.chkMarcarTodos->click();
    EXPECT_EQ(f.grdProdutos->item(1, 0)->checkState(), Qt::Checked);
    // Leaves only product 2 ticked, with product 1 as the row that must not change.
    f.grdProdutos->item(0, 0)->setCheckState(Qt::Unchecked);
    // Entradas gives the page's input widgets in order. The static_cast is not checked at run
    // time, so the widget at this position has to be a QDoubleSpinBox.
    static_cast<QDoubleSpinBox*>(f.Entradas(TCampoLote::VlSalao).value(0))->setValue(10);
    // Index 1 is the percentage mode, in which the cents box can be used.
    f.TipoReajuste(TCampoLote::VlSalao)->setCurrentIndex(1);
    EXPECT_TRUE(f.Centavos(TCampoLote::VlSalao)->isEnabled());
    f.Centavos(TCampoLote::VlSalao)->setValue(90);
    f.Tamanho(TCampoLote::VlSalao)->setCurrentText(QStringLiteral("M"));
    dialogs.Clear();
    // The answer is queued before the click, because the question is asked and answered inside it.
    // 7 declines, and the price must still be 10.00 afterwards.
    dialogs.Answer(7);  // no
    f.btGravar->click();
    EXPECT_EQ(coluna(2, QStringLiteral("mat_008::numeric(9,2)")), "10.00");
    // 6 accepts. The choices made on the page are still there after the refusal, so the same click
    // now writes.
    dialogs.Answer(6);
    f.btGravar->click();
    EXPECT_EQ(dialogs.Modal().last().text,
              "Deseja mesmo executar essas alterações ?\r\n\r\nEssa operação não poderá ser revertida!");
    // 10 raised by 10 percent is 11.00 and the cents become 90: 11.90, in mat_008 and in the M
    // price alike.
    EXPECT_EQ(coluna(2, QStringLiteral("mat_008::numeric(9,2) || '/' || valor_tam_m::numeric(9,2)")), "11.90/11.90");
    EXPECT_EQ(coluna(1, QStringLiteral("mat_008::numeric(9,2)")), "30.00");
    // Saving searches again, which drops the ticks, so a second click cannot apply the percentage
    // twice to the same selection.
    EXPECT_FALSE(f.chkMarcarTodos->isChecked()) << "the list is read again";
    EXPECT_EQ(f.grdProdutos->item(1, 0)->checkState(), Qt::Unchecked);
}

TEST_F(ProdutoLote, TelaZerarEstoquePedeCodigoTecnico) {
    TfrmProdutoEdicaoEmLote f(nullptr);
    int pedidos = 0;
    // Captured by reference, so the test can change the answer later without replacing the
    // callback.
    bool libera = false;
    // Takes the place of the technician code prompt: it counts the requests and returns whether
    // the code is accepted.
    f.SenhaTecnico = [&] {
        ++pedidos;
        return libera;
    };
    // All categories start ticked, so this lists the company's three products.
    f.btPesquisar->click();
    f.chkMarcarTodos->click();
    f.cbCampo->setCurrentText(QStringLiteral("ZERAR ESTOQUE"));
    dialogs.Answer(6);
    f.btGravar->click();
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(coluna(2, QStringLiteral("mat_016::numeric(9,3)")), "7.500") << "refused code: nothing written";
    // The one dialog is the confirmation question; the refused code adds no message of its own.
    EXPECT_EQ(dialogs.Modal().size(), 1) << "silently";
    libera = true;
    // Queued again, as the second attempt asks the question anew.
    dialogs.Answer(6);
    f.btGravar->click();
    // The stocks were 7.5 and 3, so both zeros come from this save.
    EXPECT_EQ(coluna(2, QStringLiteral("mat_016::numeric(9,3)")), "0.000");
    EXPECT_EQ(coluna(3, QStringLiteral("mat_016::numeric(9,3)")), "0.000");

    // The category page's list is read again after "Incluir categoria".
    f.IncluirCategoria = [] {
        TestDatabase::Exec(QStringLiteral("INSERT INTO categoria (cat_001, emp_001, cat_002, sit_001) VALUES (9, 1, 'LANCHES', 4)"));
    };
    // The callback inserts the category while the click is handled, so the list has to be filled
    // after it returns for LANCHES to appear.
    f.btIncluirCategoria->click();
    auto* lista = static_cast<QComboBox*>(f.Entradas(TCampoLote::Categoria).value(0));
    // The entry for no choice must stay first after the refill.
    EXPECT_EQ(lista->itemText(0), "Selecione");
    EXPECT_NE(lista->findText(QStringLiteral("LANCHES")), -1);
}

}  // namespace
