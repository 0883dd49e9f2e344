// The delivery order entry, the earlier-orders dialog, the distance fee screens and the
// open-orders report, offscreen by their widgets over the real database; the closing screen
// is a stand-in that confirms or gives up.
#include "DeliveryFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/uSessao.h"
#include "delivery/forms/uControleDeliveryDetalheVenda.h"
#include "delivery/forms/uControleDeliveryVendaAnterior.h"
#include "delivery/forms/uPedidoEmAberto.h"
#include "delivery/forms/uTaxaDistancia.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace zunfo;
using namespace zunfo::delivery;
using test::TestDatabase;

namespace {

// Each test drives an order entry built by entrada(), whose hooks stand in for the size choice and
// the closing screen. The closing hook records every call and answers with confirma, so a test
// checks both that the closing was reached and what the entry does with the answer.
class DetalheVendaTela : public test::DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        // A fatal failure or skip raised in the base SetUp only returns from that call, so without
        // this check the statements below would still run on a database that was not prepared.
        if (HasFatalFailure() || IsSkipped()) return;
        TestDatabase::Truncate({"taxa_distancia"});
        TestDatabase::Exec(QStringLiteral("INSERT INTO empresas (emp_001) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM empresas "
                                          "WHERE emp_001 = 1)"));
        // This fee is part of every total: two halves of 25,00 and 35,00 plus 6,50 give the 66,50
        // checked below.
        TestDatabase::Exec(QStringLiteral("UPDATE empresas SET taxadeliverypadrao = 6.5 WHERE emp_001 = 1"));
        clienteDelivery(1, QStringLiteral("RICARDO ALVES"), QStringLiteral("11988887777"));
        // The two pizzas get different prices for size G, 50 and 70, so a half of each is worth 25
        // and 35 and a mixed-up line shows in the amounts.
        for (int id : {20, 21})
            TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mtp_001, uni_001, cat_001, "
                                              "sit_001, b_venda_tamanho, fracionado, tamanho_padrao, valor_tam_g_delivery) VALUES "
                                              "(%1, 1, 'PIZZA %1', '%1', 0, 1, 1, 4, true, true, 'G', %2)")
                                   .arg(id)
                                   .arg(id == 20 ? 50 : 70));
        dialogs.AllowNotices();
    }
    // Passing 0 starts a new order, whose id is then read from IdVenda(); another number opens
    // that order. The closing hook captures the fixture, so the form must not outlive the test.
    std::unique_ptr<TfrmControleDeliveryDetalheVenda> entrada(int venda, bool somenteLeitura = false) {
        auto f = std::make_unique<TfrmControleDeliveryDetalheVenda>(nullptr, venda, 1, QStringLiteral("D"), somenteLeitura);
        f->EscolheTamanho = [](int) { return std::optional<QString>(QStringLiteral("G")); };
        // This venda is the id the form passes when it closes, and it hides the outer parameter,
        // which is 0 for a new order.
        f->AbreFechamento = [this](int venda, bool insercao) {
            fechamentos << venda;
            insercoes << insercao;
            return TRetornoFechamento{confirma, 0, QString()};
        };
        f->show();
        return f;
    }
    // Calls the form's handlers directly, without key or mouse events. Two calls with different
    // codes make one whole pizza, 0,500 + 0,500.
    static void metade(TfrmControleDeliveryDetalheVenda& f, const char* codigo) {
        f.doCarregaProduto(QString::fromLatin1(codigo));
        f.edQuantidade->setCurrentText(QStringLiteral("0,500"));
        f.btInserirClick();
    }
    test::ScriptedResponder dialogs;
    QList<int> fechamentos;
    QList<bool> insercoes;
    // Read when the hook runs, not when the form is built, so a test may change it at any time
    // before the closing.
    bool confirma = true;
};

TEST_F(DetalheVendaTela, PizzaMeioAMeioConfirmadaVaiParaProducao) {
    auto f = entrada(0);
    const int id = f->IdVenda();
    ASSERT_GT(id, 0);
    EXPECT_EQ(f->lblNomeCliente->text(), "RICARDO ALVES");
    EXPECT_EQ(f->lblTaxa->text(), "R$ 6,50");
    metade(*f, "20");
    metade(*f, "21");
    ASSERT_EQ(f->grdItens->topLevelItemCount(), 2);
    EXPECT_EQ(f->grdItens->topLevelItem(0)->text(1), "PIZZA 20");
    // Half of the G price: 70,00 x 0,5.
    EXPECT_EQ(f->grdItens->topLevelItem(1)->text(6), "35,00");
    EXPECT_EQ(f->lblTotal->text(), "R$ 66,50");
    EXPECT_EQ(f->lblQtdeItens->text(), "Total de 2 itens nesse Pedido");
    EXPECT_EQ(f->lblContador->text(), "1º Pedido via ZUNFO");
    // The key is sent to the form itself, so this covers the shortcut as well as the confirmed
    // closing behind it.
    QTest::keyClick(f.get(), Qt::Key_F6);
    EXPECT_EQ(fechamentos, QList<int>{id});
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // Read back from the database, not from the label: the stored total includes the delivery fee.
    EXPECT_EQ(campo(id, "sit_001, ven_009::numeric(10,2)::text"), "8|66.50");
}

TEST_F(DetalheVendaTela, CodigoDigitadoEQuantidadeSoComUmaVirgula) {
    auto f = entrada(0);
    f->edCodProduto->setFocus();
    QTest::keyClicks(f->edCodProduto, QStringLiteral("21"));
    QTest::keyClick(f->edCodProduto, Qt::Key_Return);
    EXPECT_EQ(f->lblProduto->text(), "PIZZA 21 (GRANDE)");
    // Typed keys are added to the text already in the editor, so it has to be emptied first.
    f->edQuantidade->lineEdit()->clear();
    // The second comma and the letter are refused as they are typed, which leaves 0,5.
    QTest::keyClicks(f->edQuantidade->lineEdit(), QStringLiteral("0,5,x"));
    EXPECT_EQ(f->edQuantidade->currentText(), "0,5");
    f->btCancelar->click();
}

TEST_F(DetalheVendaTela, FechamentoNaoConfirmadoMantemAEntradaEFecharSemSalvarDeixaEmEspera) {
    confirma = false;
    auto f = entrada(0);
    const int id = f->IdVenda();
    metade(*f, "20");
    f->btSalvar->click();
    EXPECT_EQ(fechamentos.size(), 1);
    // A refused closing keeps the window open and the order at status 0; only leaving the window
    // below changes it.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(campo(id, "sit_001"), "0");
    // The question is asked inside close(), so its answer must be queued before the call.
    dialogs.Answer(Dialog::Sistema::mrYes);  // "Esta venda não foi salva, gostaria de salvá-la ?"
    f->close();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Esta venda não foi salva, gostaria de salvá-la ? ");
    EXPECT_EQ(campo(id, "sit_001"), "13");  // stays on the board
}

TEST_F(DetalheVendaTela, CancelarPedidoNovoPeloEscApagaOPedido) {
    auto f = entrada(0);
    const int id = f->IdVenda();
    metade(*f, "20");
    // Escape on a new order removes the sale and its item lines, not just the window; both tables
    // are counted because a leftover item would have no order.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = %1").arg(id)).toInt(), 0);
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM vendaitem WHERE ven_001 = %1").arg(id)).toInt(), 0);
}

TEST_F(DetalheVendaTela, RemoverUmSaborPerguntaERemoveOGrupo) {
    auto f = entrada(0);
    metade(*f, "20");
    metade(*f, "21");
    auto* excluir = f->grdItens->findChild<QPushButton*>(QStringLiteral("btExcluirItem2"));
    ASSERT_NE(excluir, nullptr);
    // Both answers are queued ahead of the click because the questions come up while it is being
    // handled; the warning about the composition is the last one shown.
    dialogs.Answer(Dialog::Sistema::mrYes).Answer(Dialog::Sistema::mrYes);
    excluir->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Este item faz parte de uma composição (item fracionado), todos os itens serão "
                                                "removidos. Deseja continuar ?");
    EXPECT_EQ(f->grdItens->topLevelItemCount(), 0);
    f->btCancelar->click();
}

TEST_F(DetalheVendaTela, VisualizarNaoEditaNemTrava) {
    pedido(900, 8, 1);
    auto f = entrada(900, true);
    EXPECT_FALSE(f->btSalvar->isEnabled());
    EXPECT_FALSE(f->btCancelar->isEnabled());
    EXPECT_FALSE(f->btInserir->isEnabled());
    EXPECT_FALSE(f->btVendasAnteriores->isEnabled());
    EXPECT_FALSE(f->edtCodCliente->isEnabled());
    EXPECT_FALSE(f->Venda().IsEditando());
    // A disabled button does not by itself block a shortcut, so the key is tried separately and
    // must not reach the closing hook.
    QTest::keyClick(f.get(), Qt::Key_F6);
    EXPECT_TRUE(fechamentos.isEmpty());
}

TEST_F(DetalheVendaTela, VendasAnterioresMarcadasViramListasSimplesEFracionadas) {
    // With no earlier sale the constructor itself aborts, so this check has to come before the
    // order is inserted.
    EXPECT_THROW(TfrmControleDeliveryVendaAnterior(nullptr, 0, 1), EAbort);
    EXPECT_EQ(dialogs.LastText().toStdString(), "Não existem vendas anteriores para este cliente!");
    pedido(2, 1, 1);
    TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, "
                       "item_fracionado) VALUES (1, 2, 1, 20, 0.5, 25, 12.5, 4, 1), (1, 2, 2, 21, 0.5, 35, 17.5, 4, 1), "
                       "(1, 2, 3, 20, 1, 50, 50, 4, NULL)");
    TfrmControleDeliveryVendaAnterior d(nullptr, 0, 1);
    EXPECT_EQ(d.lblQtdePedidos->text(), "Qtde de Pedidos: 1");
    // Quantities in the Brazilian form, halves included.
    QStringList quantidades;
    for (QTreeWidgetItemIterator it(d.grdItens); *it; ++it)
        if ((*it)->parent()) quantidades << (*it)->text(4);
    EXPECT_EQ(quantidades, (QStringList{"0,500", "0,500", "1,000"}));
    d.btConfirmaClick();
    EXPECT_EQ(dialogs.LastText(), "Nenhum item selecionado!");
    EXPECT_EQ(d.Tag, 0);
    d.Marca(2, 1);
    d.Marca(2, 3);
    d.btConfirmaClick();
    EXPECT_EQ(d.Tag, 1);
    ASSERT_EQ(d.ItensSelecionados.size(), 1u);
    EXPECT_EQ(d.ItensSelecionados[0].item, 3);
    ASSERT_EQ(d.ItensSelecionadosFracionados.size(), 1u);
    EXPECT_EQ(d.ItensSelecionadosFracionados[0].item_fracionado, 1);
}

TEST_F(DetalheVendaTela, TaxasPorDistanciaNovaGravadaOuAbandonadaEExcluida) {
    {
        TfrmCadastroTaxaEntrega e(nullptr);
        EXPECT_EQ(e.edtMinimo->value(), 0);
        EXPECT_EQ(e.edtValor->value(), 0.0);
        e.edtDescricao->setText(QStringLiteral("ATE 2 KM"));
        // The block destroys this form before the count, so nothing it could still write would be
        // missed.
        e.close();  // without "Gravar"
    }
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM taxa_distancia").toInt(), 0);
    TfrmCadastroTaxaEntrega e(nullptr);
    e.edtDescricao->setText(QStringLiteral("ATE 2 KM"));
    e.edtMaximo->setValue(2000);
    e.edtValor->setValue(4.5);
    e.btnGravar->click();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('|', descricao, minimo, maximo, valor::numeric(10,2)) FROM taxa_distancia")
                  .toString(),
              "ATE 2 KM|0|2000|4.50");
    TfrmConsultaTaxaDistancia lista(nullptr);
    ASSERT_EQ(lista.grdTaxas->rowCount(), 1);
    EXPECT_EQ(lista.grdTaxas->item(0, 3)->text(), "2.000 metros");
    // Refusing the question must leave the row in the grid; the same call answered with yes then
    // removes it.
    dialogs.Answer(Dialog::Sistema::mrCancel);
    lista.doExclui(0);
    EXPECT_EQ(lista.grdTaxas->rowCount(), 1);
    dialogs.Answer(Dialog::Sistema::mrYes);
    lista.doExclui(0);
    EXPECT_EQ(dialogs.LastText(), "Deseja excluir essa Taxa ?");
    EXPECT_EQ(lista.grdTaxas->rowCount(), 0);
}

TEST_F(DetalheVendaTela, PedidosEmAbertoMostraAPaginaDePedidosSoParaQuemVeRelatorios) {
    for (bool relatorios : {false, true}) {
        DadosSessao().bAcessoAbaRelatorios = relatorios;
        // Built after the permission is set, because the pages are already decided when the
        // constructor returns.
        TfrmPedidoEmAberto f(nullptr);
        EXPECT_EQ(f.pgcPedidos->count(), relatorios ? 2 : 1);
        EXPECT_EQ(f.pgcPedidos->currentIndex(), relatorios ? 1 : 0);
    }
}

}  // namespace
