// The schedule, ticket, promotion and coupon screens and the product editor's side tabs
// offscreen, by their controls' names, over the real database.
#include "PromocaoFixture.h"

#include "registry/forms/uAbasLateraisProduto.h"
#include "registry/forms/uAgendaForms.h"
#include "registry/forms/uCupomForms.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/forms/uGradeSimples.h"
#include "registry/forms/uPromocaoForms.h"
#include "core/uPrecos.h"
#include "registry/uAgendaTicket.h"
#include "registry/uCadastroProduto.h"
#include "registry/uCupom.h"
#include "ui/uQueryTela.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChartView>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Fixes the day to 15 January 2026 for the product and coupon screens, on top of the rows, clock
// and dialogs that the base fixture brings. The expected periods, daily coupon use and chart month
// are worked out from that day. The date is set through static functions, so TearDown must clear
// it for later tests.
class TelasPromocoes : public test::PromocaoFixture {
protected:
    void SetUp() override {
        // The base goes first because the UPDATE below changes printer rows that must already
        // exist.
        PromocaoFixture::SetUp();
        TfrmDetalheProduto::SetDataAtual(QDate(2026, 1, 15));
        TfrmConsultaCupom::SetDataAtual(QDate(2026, 1, 15));
        // This station's printers, whatever its name.
        TestDatabase::Exec(QStringLiteral("UPDATE impressoras SET computador = '%1' WHERE computador = 'CAIXA01'")
                               .arg(EstacaoTickets()));
    }
    void TearDown() override {
        TfrmDetalheProduto::SetDataAtual(QDate());
        TfrmConsultaCupom::SetDataAtual(QDate());
        PromocaoFixture::TearDown();
    }
    // Joins title and text so that one comparison checks both, as in "ERRO: Informe o Nome do
    // Cupom !". With no dialog yet it returns an empty string, because last() on an empty list is
    // not allowed.
    QString ultimo() const {
        return dialogs.Requests().isEmpty() ? QString()
                                            : dialogs.Requests().last().title + QStringLiteral(": ") +
                                                  dialogs.Requests().last().text;
    }
};

// The dialog is neither shown nor executed; Adicionar is called directly and result() tells
// whether it closed. A refused input leaves it at 0, a stored window sets Accepted.
TEST_F(TelasPromocoes, DiaDaSemanaRecusaSelecioneEGravaOSabado) {
    // The window refers to its promotion, so promotion 5 must exist; the next test shows what
    // happens without it.
    TestDatabase::Exec(QStringLiteral("INSERT INTO promocao (id, nome, id_empresa) VALUES (5, 'P', 1)"));
    TfrmPromocaoDiaSemana d(nullptr, QStringLiteral("PROMOCAO"), 5);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Dia da Semana"));
    EXPECT_EQ(d.cbDiaSemana->currentText(), QStringLiteral("SELECIONE"));
    EXPECT_EQ(d.edHoraInicio->time(), QTime(11, 0));
    EXPECT_EQ(d.edHoraFim->time(), QTime(23, 0));
    d.Adicionar();
    EXPECT_EQ(ultimo(), QStringLiteral("ALERTA: Informe um Dia da Semana !"));
    EXPECT_EQ(d.result(), 0);
    d.cbDiaSemana->setCurrentText(QStringLiteral("SÁBADO"));
    // The end alone is changed; the start keeps its initial 11:00.
    d.edHoraFim->setTime(QTime(15, 30));
    d.Adicionar();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The three columns run together: day number 7, the name SÁBADO and the time, which PostgreSQL
    // writes with seconds as 15:30:00.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT dia_semana || dia_semana_extenso || hora_fim FROM promocao_agenda"))
                  .toString(),
              QStringLiteral("7SÁBADO15:30:00"));
}

// Unlike a missing day, which keeps the dialog open for correction, a failed insert shows an error
// and ends the dialog without adding a row.
TEST_F(TelasPromocoes, DiaDaSemanaComInsertFalhoFechaComCancel) {
    // No promotion 404: its window is refused by the database.
    TfrmPromocaoDiaSemana d(nullptr, QStringLiteral("PROMOCAO"), 404);
    d.cbDiaSemana->setCurrentText(QStringLiteral("SEGUNDA"));
    d.Adicionar();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    ASSERT_FALSE(dialogs.Requests().isEmpty());
    EXPECT_EQ(dialogs.Requests().last().title, QStringLiteral("ERRO"));
    EXPECT_EQ(conta(QStringLiteral("promocao_agenda")), 0);
}

// Covers the ticket editor for product 3 and then the ticket list, which reads back the row the
// editor stored.
TEST_F(TelasPromocoes, TicketSoComImpressoraDaEstacao) {
    TfrmCadastroTicket d(nullptr, 3);
    ASSERT_EQ(d.cbImpressora->count(), 2);  // the other station's COPA is not offered
    EXPECT_EQ(d.cbImpressora->itemText(0), QStringLiteral("COZINHA"));
    // No printer is preselected even though two are offered, so the first Gravar must be refused
    // and store nothing.
    EXPECT_EQ(d.cbImpressora->currentIndex(), -1);
    d.Gravar();
    EXPECT_EQ(ultimo(), QStringLiteral("ERRO: Informe a Impressora do Ticket !"));
    EXPECT_EQ(conta(QStringLiteral("materiais_ticket")), 0);
    d.edTexto->setText(QStringLiteral("vale chopp"));
    // Index 1 is the second printer, whose code is 2. With the text put in capitals, the stored
    // columns join to "VALE CHOPP2".
    d.cbImpressora->setCurrentIndex(1);
    d.Gravar();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT texto || codigo_impressora FROM materiais_ticket")).toString(),
              QStringLiteral("VALE CHOPP2"));

    TfrmTickets lista;
    ASSERT_EQ(lista.grTickets->rowCount(), 1);
    // The row holds printer code 2, but the grid shows the printer's name.
    EXPECT_EQ(lista.grTickets->item(0, 3)->text(), QStringLiteral("BAR"));
    dialogs.Answer(6);
    // Excluir takes the grid's row index, not the ticket's id, and the answer has to be queued
    // before the call.
    lista.Excluir(0);
    EXPECT_EQ(lista.grTickets->rowCount(), 0);
    EXPECT_EQ(lista.grTickets->TextoVazio(), QStringLiteral("Não existem Tickets Cadastrados"));
}

// Days and products hang on the promotion's id, so their groups stay closed until the first save
// has produced one. The test then fills both and asks the price lookup whether the promotion takes
// effect.
TEST_F(TelasPromocoes, EditorDePromocaoSalvaELiberaOsGrupos) {
    // An older promotion with a high id checks that the editor takes the id of its own new row:
    // fIdPromocao must be above 0 and different from 300.
    TestDatabase::Exec(QStringLiteral("INSERT INTO promocao (id, nome, id_empresa) VALUES (300, 'ANTIGA', 1)"));
    TfrmPromocaoCadastro f(nullptr, 0);
    EXPECT_FALSE(f.gbDias->isEnabled());
    EXPECT_FALSE(f.gbProdutos->isEnabled());
    EXPECT_TRUE(f.ckStatus->isChecked());
    f.edNome->setText(QStringLiteral("almoço executivo"));
    f.ckMesa->setChecked(true);
    f.ckBalcao->setChecked(true);
    f.Salvar();
    ASSERT_GT(f.fIdPromocao, 0);
    EXPECT_NE(f.fIdPromocao, 300);
    EXPECT_TRUE(f.gbDias->isEnabled());
    EXPECT_TRUE(f.gbProdutos->isEnabled());
    // The capitals must show in the field itself after the save, not just in the table.
    EXPECT_EQ(f.edNome->text(), QStringLiteral("ALMOÇO EXECUTIVO"));

    // Days through the real dialog; products through the picker.
    f.gbDias->AbreDias = [](int id) {
        // Adds the window directly in place of the day dialog; returning true reports that
        // something was added, and the group then shows one row.
        TAgenda::Adiciona(TDonoAgenda::Promocao, 1, id, QStringLiteral("QUINTA"), QTime(11, 0), QTime(14, 0));
        return true;
    };
    f.gbDias->AdicionarDias();
    EXPECT_EQ(f.gbDias->grDias->rowCount(), 1);
    f.AbreProdutos = [](int id) {
        // The real picker is used here. Its search accepts lower case and finds the one product
        // matching "prato", which is then marked and priced before being added.
        TfrmPromocaoProdutos p(nullptr, id);
        p.edDescricao->setText(QStringLiteral("prato"));
        p.Pesquisar();
        EXPECT_EQ(p.grProdutos->rowCount(), 1);
        p.Marca(0, true);
        p.SetValor(0, 19.9);
        p.IncluirNaPromocao();
        return p.result() == QDialog::Accepted;
    };
    f.AdicionarProdutos();
    ASSERT_EQ(f.grProdutos->rowCount(), 1);
    EXPECT_EQ(f.grProdutos->item(0, 1)->text(), QStringLiteral("19,90"));
    // 15 January 2026 is a Thursday, and 12:30 lies inside the QUINTA window from 11:00 to 14:00,
    // so the lookup must give the promotional 19.9. The clock has to be set before the price is
    // asked.
    relogio.SetNow(QDateTime(QDate(2026, 1, 15), QTime(12, 30)));
    EXPECT_DOUBLE_EQ(TdmPrecos::doCapturaValorPromocao(3, QStringLiteral("M"), QStringLiteral("B")), 19.9);

    // The row's own button, clicked for real: the grid reloads after the click is over.
    TestDatabase::Exec(QStringLiteral("INSERT INTO promocao_agenda (id_promocao, dia_semana, dia_semana_extenso, "
                                      "hora_inicio, hora_fim) SELECT id, 6, 'SEXTA', '11:00', '14:00' FROM promocao "
                                      "WHERE id <> 300"));
    // The Friday window was inserted straight into the table, so the group has to read its rows
    // again before the button on the second row exists.
    f.gbDias->Carrega();
    ASSERT_EQ(f.gbDias->grDias->rowCount(), 2);
    dialogs.Answer(6);
    QTest::mouseClick(f.gbDias->grDias->cellWidget(1, 3), Qt::LeftButton);
    // Runs the work that was put off until after the click; without it the row count below would
    // be checked too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Requests().last().text, QStringLiteral("Deseja excluir esse Dia ?"));
    EXPECT_EQ(f.gbDias->grDias->rowCount(), 1);
    dialogs.Answer(6);
    // Clears every remaining day with one question of its own, and the table must end up empty.
    f.gbDias->LimparDias();
    EXPECT_EQ(conta(QStringLiteral("promocao_agenda")), 0);
    EXPECT_EQ(dialogs.Requests().last().text, QStringLiteral("Deseja excluir todos os Dias ?"));
}

// Product 2 is already in the promotion in size G, and that blocks its other size too. The picker
// therefore has two blocked lines, 0 and 1, and one free line, 2, on which the rest of the test
// works.
TEST_F(TelasPromocoes, PickerPulaZeradosEBloqueiaOutrosTamanhos) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO promocao (id, nome, id_empresa) VALUES (1, 'P', 1)"));
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO promocao_produto (id_promocao, id_produto, produto, valor, tamanho) VALUES (1, 2, 'X', 40, 'G')"));
    TfrmPromocaoProdutos p(nullptr, 1);
    ASSERT_EQ(p.grProdutos->rowCount(), 3);
    // Both pizza sizes are blocked: a label, no check box, struck through.
    EXPECT_EQ(p.grProdutos->item(0, 0)->text(), QStringLiteral("Na Promoção"));
    EXPECT_FALSE(p.grProdutos->item(0, 0)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(p.grProdutos->item(0, 2)->font().strikeOut());
    p.MarcarTodos(true);
    EXPECT_FALSE(p.Linhas()[0].Selecionado);
    EXPECT_TRUE(p.Linhas()[2].Selecionado);

    p.MarcarTodos(false);
    // Nothing is marked at this point, so the bulk price is refused with a message and no
    // question.
    p.AplicarNosSelecionados();
    EXPECT_EQ(ultimo(), QStringLiteral("ALERTA: Selecione um Produto e Informe o Valor de Promoção !"));
    p.Marca(2, true);
    p.edValorPromocao->setValue(21.5);
    dialogs.Answer(6);
    // Copies the price from edValorPromocao to the marked lines after the question is answered
    // with 6.
    p.AplicarNosSelecionados();
    EXPECT_DOUBLE_EQ(p.Linhas()[2].ValorPromocao, 21.5);
    // A price typed in the cell is what is stored.
    p.grProdutos->item(2, 3)->setText(QStringLiteral("18,75"));
    // The cell takes a decimal comma: "18,75" must become 18.75 in the line, replacing the bulk
    // price of 21.5.
    EXPECT_DOUBLE_EQ(p.Linhas()[2].ValorPromocao, 18.75);
    p.SetValor(2, 0);
    p.IncluirNaPromocao();  // left at 0,00: nothing added, the picker still closes
    EXPECT_EQ(p.result(), QDialog::Accepted);
    // The single row is the one inserted at the start; a marked line with price 0 adds nothing.
    EXPECT_EQ(conta(QStringLiteral("promocao_produto")), 1);
}

// The browser changes a promotion's status in the grid, opens and deletes the selected row, and
// becomes read-only when the company works online.
TEST_F(TelasPromocoes, NavegadorDePromocoesStatusEExclusao) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO promocao (id, nome, status, id_empresa) VALUES (1, 'ALMOCO', 1, 1), (2, 'JANTAR', 0, 1)"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO promocao_agenda (id_promocao, dia_semana, hora_inicio, hora_fim) VALUES "
                                      "(1, 2, '11:00', '14:00')"));
    TfrmPromocao b;
    ASSERT_EQ(b.grPromocoes->rowCount(), 2);
    auto* status = qobject_cast<QComboBox*>(b.grPromocoes->cellWidget(1, 1));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->currentText(), QStringLiteral("INATIVO"));
    // Choosing the first entry writes status 1 to promotion 2 at once; there is no separate save
    // step.
    status->setCurrentIndex(0);
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT status FROM promocao WHERE id = 2")).toInt(), 1);
    // Starts at -1, so a hook that did not run cannot be mistaken for one that received an id.
    int aberto = -1;
    b.AbreEditor = [&](int id) { aberto = id; };
    b.grPromocoes->selectRow(1);
    b.Abrir();
    EXPECT_EQ(aberto, 2);
    b.grPromocoes->selectRow(0);
    dialogs.Answer(6);
    b.Excluir();
    EXPECT_EQ(dialogs.Requests().last().text, QStringLiteral("Deseja excluir essa Promoção ?"));
    EXPECT_EQ(conta(QStringLiteral("promocao")), 1);
    // The deleted promotion's time window must go with it, leaving no schedule row behind.
    EXPECT_EQ(conta(QStringLiteral("promocao_agenda")), 0);

    // Company 1 may already have a row, so the insert falls back to an update; either way the flag
    // is 1 before the second browser is built.
    TestDatabase::Exec(QStringLiteral("INSERT INTO empresas (emp_001, habilita_online) VALUES (1, 1) "
                                      "ON CONFLICT (emp_001) DO UPDATE SET habilita_online = 1"));
    TfrmPromocao online;
    EXPECT_FALSE(online.btNovo->isEnabled());
    EXPECT_FALSE(online.btExcluir->isEnabled());
    EXPECT_FALSE(online.grPromocoes->cellWidget(0, 1)->isEnabled());
}

// Saving and closing are two steps. A coupon without days is stored and gets its id, but the form
// stays open with a warning so that days can be added; a second call then closes it.
TEST_F(TelasPromocoes, CuponsSalvarEFecharSemDiasAvisaEFica) {
    TfrmCadastraCupom f(nullptr, 0);
    EXPECT_FALSE(f.gbDias->isEnabled());
    // The default end is one day after the fixture's clock, which makes an exact comparison
    // possible.
    EXPECT_EQ(f.edValidadeFim->dateTime(), relogio.Now().addDays(1));
    f.SalvarEFechar();
    EXPECT_EQ(ultimo(), QStringLiteral("ERRO: Informe o Nome do Cupom !"));
    f.edNome->setText(QStringLiteral("pizza5"));
    f.mmDescricao->setPlainText(QStringLiteral("Cinco reais"));
    f.edValorCupom->setValue(5);
    f.edQtdeDia->setValue(5);  // an unlimited total with 5 a day is accepted
    f.SalvarEFechar();
    EXPECT_EQ(ultimo(), QStringLiteral("AVISO: Seu Cupom não tem Dias Disponíveis !"));
    EXPECT_NE(f.result(), QDialog::Accepted);
    // The id proves that the row was written although the form did not close, and it is what opens
    // the group of days.
    ASSERT_GT(f.fIdCupom, 0);
    EXPECT_TRUE(f.gbDias->isEnabled());
    f.gbDias->AbreDias = [](int id) {
        TAgenda::Adiciona(TDonoAgenda::Cupom, 1, id, QStringLiteral("SEXTA"), QTime(18, 0), QTime(23, 0));
        return true;
    };
    f.gbDias->AdicionarDias();
    f.SalvarEFechar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // SalvarEFechar has saved twice by now. One row shows that the second call updated the coupon
    // instead of inserting another.
    EXPECT_EQ(conta(QStringLiteral("cupom")), 1);
}

// Follows one coupon's card from its texts through its action button and double click to deletion.
// Actions make the browser read its cards again, so the test fetches the card anew after each one.
TEST_F(TelasPromocoes, CartoesDeCupomTextosEBarraDeAcao) {
    {
        TfrmConsultaCupom vazio;
        // The window is not shown, so isVisible() would be false for both widgets. isHidden()
        // tells which one the browser has hidden itself.
        EXPECT_TRUE(vazio.scCartoes->isHidden());
        EXPECT_FALSE(vazio.lbSemCupons->isHidden());
    }
    TCupom c = TCadastroCupom::Novo(relogio.Now());
    c.Nome = QStringLiteral("BEMVINDO");
    c.Descricao = QStringLiteral("x");
    c.ValorCupom = 10;
    c.QtdeGeral = 100;
    TCadastroCupom::Grava(c);
    // Two sales carry the coupon on the fixed day, but the one with sit_001 = 2 is not counted:
    // the card shows 1 used both in total and for the day.
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, cupom_desconto) VALUES "
                                      "(1, 1, 1, '2026-01-15 12:00', 'BEMVINDO'), (2, 1, 2, '2026-01-15 12:00', 'BEMVINDO')"));
    TfrmConsultaCupom b;
    ASSERT_EQ(b.Cartoes.size(), 1);
    EXPECT_TRUE(b.lbSemCupons->isHidden());
    TCartaoCupomView* k = b.Cartoes[0];
    EXPECT_EQ(k->lbLinhas[0]->text(), QStringLiteral("VALOR: 10"));
    // The first figure is the coupon's limit as stored, 100, and is not reduced by the one use.
    EXPECT_EQ(k->lbLinhas[3]->text(), QStringLiteral("Total: Disponível/Usado: 100 / 1"));
    EXPECT_EQ(k->lbLinhas[4]->text(), QStringLiteral("Por Dia: Disponível/Usado: 0 / 1"));
    EXPECT_EQ(k->btAcao->text(), QStringLiteral("INATIVAR CUPOM"));
    // From here on k must not be used: the list is read again after the click, which replaces the
    // cards.
    k->btAcao->click();
    QCoreApplication::processEvents();  // the action runs once the click has returned
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT status FROM cupom")).toInt(), 0);
    ASSERT_EQ(b.Cartoes.size(), 1);
    EXPECT_EQ(b.Cartoes[0]->btAcao->text(), QStringLiteral("ATIVAR CUPOM"));
    // A real double click opens the editor once the event is over (the re-read frees the card).
    int aberto = 0;
    b.AbreEditor = [&](int id) { aberto = id; };
    QTest::mouseDClick(b.Cartoes[0], Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(aberto, c.Id);
    ASSERT_EQ(b.Cartoes.size(), 1);
    // Answer 2 leaves the coupon in place and 6 deletes it; after that the "no coupons" label has
    // to come back.
    dialogs.Answer(2);
    b.Excluir();
    EXPECT_EQ(conta(QStringLiteral("cupom")), 1);
    dialogs.Answer(6);
    b.Excluir();
    EXPECT_EQ(conta(QStringLiteral("cupom")), 0);
    EXPECT_FALSE(b.lbSemCupons->isHidden());
}

// A new product has no id to attach tickets, days or steps to, so those parts are closed or
// hidden. With existing product 3 the test opens them and checks that the side tab's values are
// saved with the product.
TEST_F(TelasPromocoes, AbasDoProdutoNovoEExistente) {
    {
        TfrmDetalheProduto novo(nullptr, 0);
        TAbasLateraisProduto& a = novo.Abas();
        EXPECT_FALSE(a.gbTicket->isEnabled());
        EXPECT_FALSE(a.gbDisponivelDias->isEnabled());
        EXPECT_FALSE(novo.pcPrincipal->isTabVisible(TCadastroProduto::abEtapas));
        EXPECT_FALSE(a.ckIntegraCardapio->isEnabled());
        // Entry 0 means no printer and the printers follow it, so index 2 chosen further down is
        // printer code 2, not the third printer.
        EXPECT_EQ(a.cbImpressora->itemText(0), QStringLiteral("NENHUMA"));
        EXPECT_EQ(a.cbImpressora->itemText(1), QStringLiteral("1 - COZINHA"));
    }
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais_agenda (id_produto, dia_semana, dia_semana_extenso, hora_inicio, "
                                      "hora_fim, id_empresa) VALUES (3, 2, 'SEGUNDA', '11:00', '15:00', 1)"));
    TfrmDetalheProduto f(nullptr, 3);
    TAbasLateraisProduto& a = f.Abas();
    EXPECT_TRUE(a.gbTicket->isEnabled());
    EXPECT_TRUE(a.gbDisponivelDias->isEnabled());
    EXPECT_EQ(a.gbDisponivelDias->grDias->rowCount(), 1);
    // The check box turns the group's controls on and off without touching the schedule rows,
    // which are counted after it is switched off.
    a.ckDisponibilidadeDia->setChecked(true);
    EXPECT_TRUE(a.gbDisponivelDias->btAdicionarDias->isEnabled());
    a.ckDisponibilidadeDia->setChecked(false);
    EXPECT_FALSE(a.gbDisponivelDias->btAdicionarDias->isEnabled());
    EXPECT_FALSE(a.gbDisponivelDias->grDias->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("materiais_agenda")), 1);  // the switch keeps the rows

    // Printer, preparation and the linked product reach the row.
    a.cbImpressora->setCurrentIndex(2);
    a.edTempoPreparo->setValue(25);
    a.cbTipoProducao->setCurrentIndex(1);
    // Stands in for the product search and returns product 2. The hook gives an optional, and the
    // screen looks up the name for the label itself.
    a.BuscaProdutoVinculado = [] { return std::optional<int>(2); };
    a.ProcurarVinculado();
    EXPECT_EQ(a.lbProdutoVinculado->text(), QStringLiteral("PIZZA MUSSARELA"));
    a.edQtdeBaixada->setValue(12);
    f.Salvar();
    // Expected text "2 25T 2 12": printer 2, 25 minutes with type T, linked product 2, quantity
    // 12. The cast to float8 drops trailing zeros that a numeric column would print.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT mat_021 || ' ' || tempo_producao || tipo_producao || ' ' || "
                                                  "id_produto_vinculado || ' ' || qtde_conversao_vinculado::float8 "
                                                  "FROM materiais WHERE mat_001 = 3"))
                  .toString(),
              QStringLiteral("2 25T 2 12"));
}

TEST_F(TelasPromocoes, EtapasDoProdutoNaAba) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO etapa (id, tipo, titulo, status) VALUES (1, 'O', 'ADICIONAIS', 1), "
                                      "(2, 'A', 'PONTO', 1)"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO etapa_opcoes (id_etapa, titulo, status) VALUES (1, 'OVO', 1), (2, 'MAL', 1)"));
    TfrmDetalheProduto f(nullptr, 3);
    TAbasLateraisProduto& a = f.Abas();
    EXPECT_TRUE(f.pcPrincipal->isTabVisible(TCadastroProduto::abEtapas));
    EXPECT_FALSE(a.btSimularPedido->isEnabled());
    // Step 1 comes twice on purpose: repeats are kept, so three rows are expected.
    a.EscolheEtapas = [] { return QList<int>{1, 2, 1}; };
    a.ProcurarEtapa();
    ASSERT_EQ(a.grEtapas->rowCount(), 3);
    // Row 1 is step 2, whose tipo 'A' is shown as OBSERVAÇÃO.
    EXPECT_EQ(a.grEtapas->item(1, 1)->text(), QStringLiteral("OBSERVAÇÃO"));
    a.grEtapas->selectRow(0);
    // The first row cannot go up and the last cannot go down; the two checks below cover the other
    // end.
    EXPECT_FALSE(a.btMoverCima->isEnabled());
    EXPECT_TRUE(a.btMoverBaixo->isEnabled());
    a.grEtapas->selectRow(2);
    EXPECT_FALSE(a.btMoverBaixo->isEnabled());
    a.grEtapas->selectRow(1);
    // Remembers which step is selected, because after the move the selection must follow that step
    // and not stay on row 1.
    const int movida = a.EtapaSelecionada();
    a.MoverEtapa(-1);
    EXPECT_EQ(a.grEtapas->item(0, 2)->text(), QStringLiteral("PONTO"));
    EXPECT_EQ(a.EtapaSelecionada(), movida);
    int simulado = 0;
    // SimulaPedido() hands out a hook that outlives this statement. The lambda replaces the order
    // simulation, counts its calls and checks the product's code and description.
    a.SimulaPedido() = [&](QWidget*, const QString& codigo, const QString& descricao) {
        ++simulado;
        EXPECT_EQ(codigo, QStringLiteral("30"));
        EXPECT_EQ(descricao, QStringLiteral("PRATO FEITO"));
    };
    a.SimularPedido();
    // Removes the hook before simulado goes out of scope, since the lambda holds it by reference.
    a.SimulaPedido() = nullptr;
    EXPECT_EQ(simulado, 1);
    dialogs.Answer(6);
    a.ExcluiEtapa(0);
    ASSERT_EQ(a.grEtapas->rowCount(), 2);
    EXPECT_EQ(a.grEtapas->item(0, 0)->text(), QStringLiteral("2"));  // the others keep their orders
}

// Runs the promotions report first with no sales and then with one counter sale, and afterwards
// the chart, which does not follow the report's channel filter.
TEST_F(TelasPromocoes, RelatorioEGraficoDaAba) {
    TfrmDetalheProduto f(nullptr, 3);
    TAbasLateraisProduto& a = f.Abas();
    EXPECT_TRUE(a.grafico->isHidden());
    EXPECT_FALSE(a.lbSemDados->isHidden());
    a.DefinePeriodo(3);
    // Period 3 is the previous month: from 15 January 2026 it gives 1 to 31 December 2025,
    // crossing the year.
    EXPECT_EQ(a.edDataInicial->date(), QDate(2025, 12, 1));
    EXPECT_EQ(a.edDataFinal->date(), QDate(2025, 12, 31));
    a.Filtrar();
    EXPECT_EQ(ultimo(), QStringLiteral("MENSAGEM DO SISTEMA: Não existem resultados para o Período !"));
    EXPECT_EQ(a.grRelPromocoes->rowCount(), 0);

    TestDatabase::Exec(QStringLiteral("INSERT INTO promocao (id, nome, id_empresa) VALUES (1, 'ALMOCO', 1)"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, data_abertura) VALUES (1, 1, '2026-01-15 08:00')"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, id_venda) "
                                      "VALUES (1, 1, 1, 'E', 40, 1)"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, ven_024) VALUES "
                                      "(1, 1, 1, '2026-01-15 12:00', 'B')"));
    // The item sells 2 units for 39.8 in all, under promotion 1; 25 is the price of one unit
    // without the promotion.
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005, id_promocao, "
                                      "valor_sem_promocao, sit_001) VALUES (1, 1, 1, 3, 2, 39.8, 1, 25, 4)"));
    a.DefinePeriodo(2);
    // Choosing a channel does not refresh the grid, so each choice is followed by Filtrar.
    a.rgCanais->button(3)->setChecked(true);  // Balcão
    a.Filtrar();
    ASSERT_EQ(a.grRelPromocoes->rowCount(), 1);
    EXPECT_EQ(a.grRelPromocoes->item(0, 5)->text(), QStringLiteral("BALCÃO"));
    EXPECT_EQ(a.grRelPromocoes->item(0, 2)->text(), QStringLiteral("2,000"));
    // 39,80 is the item's total as stored, while 50,00 is worked out as 2 units at 25.
    EXPECT_EQ(a.lbTotais->text(), QStringLiteral("Total c/  Promoção: 39,80    Total s/ Promoção: 50,00"));
    a.rgCanais->button(2)->setChecked(true);  // Delivery
    a.Filtrar();
    // The sale has ven_024 = 'B', shown as BALCÃO, so the delivery filter must leave it out.
    EXPECT_EQ(a.grRelPromocoes->rowCount(), 0);
    a.CarregaGrafico();
    EXPECT_FALSE(a.grafico->isHidden());
    // The sale appears under its month although the grid above is empty. value(0) yields an empty
    // pair if there is no data, so a failure shows as a mismatch and not as a crash.
    EXPECT_EQ(a.Vendidos().value(0).first, QStringLiteral("01/2026"));
}

}  // namespace
