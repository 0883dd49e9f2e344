// The board, its dialogs and the registration screens driven through their widgets offscreen.
#include "MesasFixture.h"

#include "core/uConfigIni.h"
#include "core/uSessao.h"
#include "support/TestDatabase.h"
#include "tables/forms/uCadastroMesasForms.h"
#include "tables/forms/uComandaForms.h"
#include "tables/forms/uControleMesa.h"
#include "tables/forms/uControleMesaRenomear.h"
#include "ui/uQueryTela.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

namespace zunfo::test {
namespace {

using mesas::TfrmControleMesa;

// Drives the board and its dialogs as an operator would, then compares widget text, tile strings
// and stored rows. A test seeds tables and sales first, because the board reads them when it
// opens, and then clicks, types or calls a handler. A second database connection plays another
// station, so its changes reach the board only through a reload. Timer ticks are called by hand,
// which spares the tests the real interval. A reply to a confirmation must be queued in the shared
// dialog recorder before the click that asks for it.
class ControleMesaTelaTest : public MesasTest {
protected:
    void SetUp() override {
        MesasTest::SetUp();
        // The base set-up can skip or fail, and its return leaves only the base method. Without
        // this check the lines below would go on to use a session and a database that may not be
        // there.
        if (IsSkipped() || HasFatalFailure()) return;
        // The name given here comes back in the access-denied message that a later test compares.
        entraNoQuadro(4, QStringLiteral("ANA"));
        // Opens the connection under the name that outraEstacao passes with each statement, so the
        // two strings must stay equal.
        TestDatabase::Connection(QStringLiteral("outra_estacao"));
    }
    void TearDown() override {
        MesasTest::TearDown();
    }
    // Another station's statement, on its own connection.
    static void outraEstacao(const QString& sql) { TestDatabase::Exec(sql, QStringLiteral("outra_estacao")); }

    // Builds the board with no parent, so the returned pointer owns it. It is shown at a fixed
    // size because visibility checks and mouse clicks need a shown widget. The type is "M" for
    // tables or "C" for tabs.
    static std::unique_ptr<TfrmControleMesa> abre(const char* tipo) {
        auto f = std::make_unique<TfrmControleMesa>(nullptr, QString::fromLatin1(tipo));
        f->resize(1366, 768);
        f->show();
        return f;
    }
    // Writes each tile as number:strip text in board order, so one string comparison covers which
    // tiles exist, their state and their sorting.
    static QStringList tiles(const TfrmControleMesa& f) {
        QStringList r;
        for (const auto* t : f.Tiles()) r << QStringLiteral("%1:%2").arg(t->Linha().nro_mesa).arg(t->TextoFaixa());
        return r;
    }
};

TEST_F(ControleMesaTelaTest, RefreshShowsOtherStationsAndKeepsTheSelection) {
    for (int i = 1; i <= 4; ++i) mesa(i, i);
    // The arguments are sale id, mode, table number, status and total. Status 8 makes table 2 read
    // OCUPADA, which leaves three of the four tables free.
    vendaMesa(40, "M", 2, 8, 20);
    auto f = abre("M");
    EXPECT_EQ(tiles(*f).join(' '), QStringLiteral("1:LIVRE 2:OCUPADA 3:LIVRE 4:LIVRE"));
    EXPECT_EQ(f->lblQtdeLivres->text(), QStringLiteral("( 3 )"));
    EXPECT_TRUE(f->tmrAtualizaGrid->isActive());
    // The interval is in milliseconds, so the board reloads every 15 seconds. The test calls the
    // timer's handler itself and does not wait for it.
    EXPECT_EQ(f->tmrAtualizaGrid->interval(), 15000);
    // Tiles are selected by zero-based position, not by table number, so 3 means the fourth tile.
    f->SelecionaTile(3);  // table 4
    EXPECT_EQ(f->edtNumero->text(), QStringLiteral("4"));
    EXPECT_TRUE(f->Acao.value(QStringLiteral("acAberturaDeMesa"))->isEnabled());

    // Another station opens table 1 and adds a line to table 2: the next tick shows both.
    outraEstacao(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_025, ven_009, ven_004, "
                                "dat_001_1) VALUES (41, 1, 8, 'M', 1, 0, localtimestamp, localtimestamp)"));
    outraEstacao(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005, sit_001) "
                                "VALUES (1, 40, 1, 1, 1, 12.5, 4)"));
    // The sale keeps its own total apart from its lines, so the statement has to raise it too: 20
    // plus the new 12.5 gives 32.5.
    outraEstacao(QStringLiteral("UPDATE venda SET ven_009 = 32.5 WHERE ven_001 = 40"));
    // A table inserted before the selected one moves it in the list: it is found by its id.
    outraEstacao(QStringLiteral("INSERT INTO mesa (mes_001, emp_001, mes_002, mes_003, sit_001) VALUES (9, 1, 'MESA 0', 0, 4)"));
    f->tmrAtualizaGridTimer();
    EXPECT_EQ(tiles(*f).join(' '), QStringLiteral("0:LIVRE 1:OCUPADA 2:OCUPADA 3:LIVRE 4:LIVRE"));
    ASSERT_NE(f->Atual(), nullptr);
    // Number 0 sorts first, so table 4 moved from position 3 to position 4. A selection kept by
    // position would now point at table 3.
    EXPECT_EQ(f->Atual()->IdMesa(), 4);
    EXPECT_EQ(f->lblQtdeOcupadas->text(), QStringLiteral("( 2 )"));
    EXPECT_TRUE(f->tmrAtualizaGrid->isActive());
    // Position 2 is now table 2, shifted by the new first tile. Its single item is the line the
    // other station added, which shows that the items are read afresh too.
    f->SelecionaTile(2);
    EXPECT_EQ(f->Itens().size(), 1);
    EXPECT_FALSE(f->Acao.value(QStringLiteral("acAberturaDeMesa"))->isEnabled());
    EXPECT_TRUE(f->Acao.value(QStringLiteral("acCancelaItem"))->isEnabled());

    // No refresh while an item entry runs.
    f->bLancandoItens = true;
    outraEstacao(QStringLiteral("UPDATE venda SET sit_001 = 21 WHERE ven_001 = 41"));
    // With the flag set the tick leaves the tiles as they were but keeps the timer running. If it
    // stopped the timer here, the board would stay stale after the entry ended.
    f->tmrAtualizaGridTimer();
    EXPECT_EQ(tiles(*f)[1], QStringLiteral("1:OCUPADA"));
    EXPECT_TRUE(f->tmrAtualizaGrid->isActive());
    f->bLancandoItens = false;
    f->tmrAtualizaGridTimer();
    EXPECT_EQ(tiles(*f)[1], QStringLiteral("1:PRÉ-FECHADA"));

    // A failing refresh is silent and starts the timer again.
    TestDatabase::Exec(QStringLiteral("ALTER TABLE venda_pag_antecipado RENAME TO venda_pag_antecipado_x"));
    // The renamed table makes the board's query fail. The name is put back before anything is
    // checked, so the later reload and the other tests find the schema whole.
    f->tmrAtualizaGridTimer();
    TestDatabase::Exec(QStringLiteral("ALTER TABLE venda_pag_antecipado_x RENAME TO venda_pag_antecipado"));
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    EXPECT_TRUE(f->tmrAtualizaGrid->isActive());
    // The failed refresh leaves the item list closed. The next tick has to recover by itself,
    // giving the four seeded tables plus number 0.
    EXPECT_FALSE(f->IsItensAbertos());
    f->tmrAtualizaGridTimer();
    EXPECT_EQ(f->Tiles().size(), 5);
}

TEST_F(ControleMesaTelaTest, TabModeRefreshAndNameFilter) {
    // Tab 12 is stored before tab 7, so the expected order 7, 12 proves that the board sorts by
    // number and not by sale id.
    vendaMesa(50, "C", 12, 8, 10);
    vendaMesa(51, "C", 7, 8, 10);
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_027 = 'JOÃO 50%' WHERE ven_001 = 50"));
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_027 = 'MARIA' WHERE ven_001 = 51"));
    auto f = abre("C");
    EXPECT_TRUE(f->rbComanda->isChecked());
    EXPECT_EQ(tiles(*f).join(' '), QStringLiteral("7:OCUPADA 12:OCUPADA"));
    // In this mode the tiles come from open sales and not from registered tables, so nothing is
    // counted as free.
    EXPECT_EQ(f->lblQtdeLivres->text(), QStringLiteral("( 0 )"));
    EXPECT_TRUE(f->edtFiltroNome->isVisibleTo(f.get()));
    EXPECT_EQ(f->Acao.value(QStringLiteral("acFecharMesa"))->text(), QStringLiteral("&Fechar comanda [F6]"));
    f->SelecionaTile(1);  // tab 12

    // Another station closes tab 7 with release pending and opens tab 3: the tab keeps its place by number.
    outraEstacao(QStringLiteral("UPDATE venda SET sit_001 = 1, ven_015 = 1 WHERE ven_001 = 51"));
    outraEstacao(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_026, ven_009, ven_004, "
                                "dat_001_1) VALUES (52, 1, 8, 'C', 3, 0, localtimestamp, localtimestamp)"));
    f->tmrAtualizaGridTimer();
    // Status 1 with ven_015 set to 1 shows as LIMPEZA, so the closed tab stays on the board until
    // it is released. Tab 3 sorts first and pushes tab 12 from position 1 to 2, yet it stays
    // selected.
    EXPECT_EQ(tiles(*f).join(' '), QStringLiteral("3:OCUPADA 7:LIMPEZA 12:OCUPADA"));
    EXPECT_EQ(f->Atual()->nro_mesa, 12);
    EXPECT_TRUE(f->Acao.value(QStringLiteral("acConverterComanda"))->isEnabled());

    // The name filter matches "%" as itself and stops the refresh until a number is entered.
    f->edtFiltroNome->setText(QStringLiteral("0%"));
    // The Return key applies the filter. The stored name 'JOÃO 50%' contains the typed "0%", so
    // tab 12 remains and MARIA drops out.
    QTest::keyClick(f->edtFiltroNome, Qt::Key_Return);
    EXPECT_TRUE(f->FIsFiltroAtivo);
    EXPECT_EQ(tiles(*f).join(' '), QStringLiteral("12:OCUPADA"));
    // The new name also contains "0%", so a reload would have added tab 4 even with the filter on.
    // Its absence after the tick shows that no reload took place.
    outraEstacao(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_026, ven_027, ven_009, "
                                "ven_004, dat_001_1) VALUES (53, 1, 8, 'C', 4, 'ANA 0%', 0, localtimestamp, localtimestamp)"));
    f->tmrAtualizaGridTimer();
    // Unlike the item-entry case, a tick under an active filter leaves the timer stopped. Entering
    // a number is what starts it again.
    EXPECT_FALSE(f->tmrAtualizaGrid->isActive());
    EXPECT_EQ(tiles(*f).join(' '), QStringLiteral("12:OCUPADA"));
    f->edtNumero->setText(QStringLiteral("12"));
    QTest::keyClick(f->edtNumero, Qt::Key_Return);
    EXPECT_TRUE(f->tmrAtualizaGrid->isActive());

    // A text no tab has: the warning and the whole list back.
    f->edtFiltroNome->setText(QStringLiteral("_"));
    // As a LIKE wildcard the underscore would match any name with at least one character. Taken
    // literally it matches none of the stored names, hence the warning.
    QTest::keyClick(f->edtFiltroNome, Qt::Key_Return);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Nenhuma Comanda encontrada !"));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_FALSE(f->FIsFiltroAtivo);
    f->edtFiltroNome->clear();
    f->tmrAtualizaGridTimer();
    // The four tiles are tabs 3, 4, 7 and 12. Tab 4 was added while the filter held the board
    // still and appears only now.
    EXPECT_EQ(f->Tiles().size(), 4);
}

TEST_F(ControleMesaTelaTest, LoadErrorsAccessGridSizeAndCounterFilters) {
    mesa(1, 1);
    mesa(2, 2);
    vendaMesa(60, "M", 2, 21, 10);
    auto f = abre("M");
    // A failing load is shown.
    TestDatabase::Exec(QStringLiteral("ALTER TABLE venda_pag_antecipado RENAME TO venda_pag_antecipado_x"));
    // Calling the load directly reports the error in a dialog, while the same failure inside a
    // timer tick stays silent.
    f->doLoadVendas();
    TestDatabase::Exec(QStringLiteral("ALTER TABLE venda_pag_antecipado_x RENAME TO venda_pag_antecipado"));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Houve um erro: "))) << dialogs.LastText().toStdString();
    EXPECT_TRUE(f->Tiles().isEmpty());
    // The failed load left the board empty, and this call fills it again once the table has its
    // name back.
    f->doAjustaTelaPeloCanal();
    EXPECT_EQ(f->Tiles().size(), 2);

    // The pre-closed counter filters the board.
    QTest::mouseClick(f->lblPreFechadas, Qt::LeftButton);
    EXPECT_EQ(f->fFiltroTela, QStringLiteral("P"));
    EXPECT_EQ(tiles(*f).join(' '), QStringLiteral("2:PRÉ-FECHADA"));
    EXPECT_TRUE(f->lblPreFechadas->font().bold());
    // Clicking another counter replaces the filter and does not add to it. Combined with the
    // pre-closed filter, no tile would be left. The number label reacts to the click just as the
    // caption does.
    QTest::mouseClick(f->lblQtdeLivres, Qt::LeftButton);
    EXPECT_EQ(tiles(*f).join(' '), QStringLiteral("1:LIVRE"));

    // Grid size: never below 1, written at once.
    for (int i = 0; i < 8; ++i) f->btnMenosLinhas->click();
    f->btnMaisColunas->click();
    EXPECT_EQ(f->edtLinhas->text(), QStringLiteral("1"));
    EXPECT_EQ(f->edtColunas->text(), QStringLiteral("5"));
    // The default of 0 differs from the expected value, so a key that was never written fails the
    // check. The MENU_ABERTO check below uses true as its default for the same reason.
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("GRID_LINHAS"), 0), 1);
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("GRID_COLUNAS"), 0), 5);
    f->btnAbrirFecharGrade->click();
    EXPECT_FALSE(f->pnLateral->isVisible());
    EXPECT_EQ(f->btnAbrirFecharGrade->text(), QStringLiteral("Exibir Grade"));
    EXPECT_FALSE(TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("MENU_ABERTO"), true));

    // Tab mode without its right is refused.
    DadosSessao().bAcessoVendaComanda = false;
    // Drops the earlier messages, so that the text checked next can only come from this click.
    dialogs.Clear();
    // Qt ignores click() on a disabled button, so the option is enabled by hand to reach the
    // refusal in its handler.
    f->rbComanda->setEnabled(true);
    f->rbComanda->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Acesso negado para o usuário ANA!"));
    EXPECT_FALSE(f->rbComanda->isChecked());

    EXPECT_TRUE(f->rbMesa->isChecked());
    // Two actions the board leaves for later say so.
    QTest::mouseClick(f->lblTodas, Qt::LeftButton);
    // The click on lblTodas has to come first. Under the free-tables filter only table 1 was
    // listed, and position 1 would not exist.
    f->SelecionaTile(1);
    // Triggering a disabled action does nothing, so the test stops here and does not go on to
    // compare an older message.
    ASSERT_TRUE(f->Acao.value(QStringLiteral("acImprimirPrevia"))->isEnabled());
    f->Acao.value(QStringLiteral("acImprimirPrevia"))->trigger();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Desenvolver..."));
}

TEST_F(ControleMesaTelaTest, PictureOfEveryTileState) {
    for (int i = 1; i <= 6; ++i) mesa(i, i);
    TestDatabase::Exec(QStringLiteral("UPDATE mesa SET sit_001 = 19, nome_reserva = 'SOUZA' WHERE mes_001 = 2"));
    vendaMesa(70, "M", 3, 8, 45.9);
    vendaMesa(71, "M", 4, 21, 80);
    // Status 1 with the last argument at 1 gives a closed sale still waiting for release, which is
    // the LIMPEZA tile.
    vendaMesa(72, "M", 5, 1, 30, 1);
    vendaMesa(73, "M", 6, 8, 62);
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET nro_pessoas = 3, ven_027 = 'ANIVERSÁRIO' WHERE ven_001 = 70"));
    // For an INDOOR order the strip shows descricao_mesa in place of the state name, and the tile
    // has its own background although the sale status is 8 like an ordinary occupied table.
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET tipo_retirada = 'INDOOR', descricao_mesa = 'IFOOD MESA 6', "
                                      "status_integracao = 'Pronto', ven_027 = 'PEDIDO 123' WHERE ven_001 = 73"));
    auto f = abre("M");
    // Two by three gives six places, one for each state, so the saved picture shows them all at
    // once.
    f->AlteraGrade(2, 3);
    // Lets the pending layout and paint events run, so that the tiles have their final geometry
    // before the picture is taken.
    QCoreApplication::processEvents();
    // One row per tile, in table-number order. The colours are written as 0xRRGGBB without alpha.
    struct Caso {
        const char* faixa;
        QRgb faixaCor, fundo;
        bool valor, pessoas, tempo;
    } casos[] = {
        {"LIVRE", 0x4FE34F, 0xEBFCEB, false, false, true},
        {"RESERVADA", 0xD4BC4E, 0xFFFFFF, false, false, true},
        {"OCUPADA", 0xFF0000, 0xFFE1E1, true, true, true},
        {"PRÉ-FECHADA", 0xBEA52E, 0xF3F0E0, true, true, true},
        {"LIMPEZA", 0x2E7CCB, 0xE0ECF8, false, false, false},
        {"IFOOD MESA 6", 0xFF0000, 0xD5FFD5, true, true, true},
    };
    // The loop indexes both lists up to 5, so a wrong tile count has to end the test before it
    // starts.
    ASSERT_EQ(f->Tiles().size(), 6);
    for (int i = 0; i < 6; ++i) {
        const auto* t = f->Tiles()[i];
        SCOPED_TRACE(casos[i].faixa);
        EXPECT_EQ(t->TextoFaixa(), QString::fromUtf8(casos[i].faixa));
        // rgb() carries the alpha in its top byte, so an opaque 0xFF4FE34F must be masked to
        // 0x4FE34F before it can equal the table's value.
        EXPECT_EQ(t->CorFaixa().rgb() & 0xFFFFFF, casos[i].faixaCor);
        EXPECT_EQ(t->CorFundo().rgb() & 0xFFFFFF, casos[i].fundo);
        EXPECT_EQ(t->MostraValor(), casos[i].valor);
        EXPECT_EQ(t->MostraPessoas(), casos[i].pessoas);
        EXPECT_EQ(t->MostraTempo(), casos[i].tempo);
    }
    EXPECT_EQ(f->Tiles()[2]->AlinhamentoNome(), Qt::AlignRight);
    EXPECT_EQ(f->Tiles()[5]->AlinhamentoNome(), Qt::AlignLeft);
    const QString pasta = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    // Saving an image does not create missing folders, so the path is made first. Only the success
    // of the save is checked, not the pixels.
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QStringLiteral("/board-states.png");
    ASSERT_TRUE(f->grab().save(arquivo)) << arquivo.toStdString();
}

TEST_F(ControleMesaTelaTest, RenameAndReservationDialogs) {
    mesa(1, 1);
    mesa(2, 2);
    vendaMesa(80, "M", 1, 8, 10);
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_027 = 'VELHO' WHERE ven_001 = 80"));
    auto f = abre("M");
    f->SelecionaTile(0);
    {
        // The dialog gets the sale id, while the table number it shows belongs to the sale's
        // table.
        mesas::TfrmControleMesaRenomear r(f.get(), 80);
        r.show();
        EXPECT_EQ(r.edtMesa->text(), QStringLiteral("1"));
        // The typed text has outer spaces, an apostrophe, quotes and lower case. The stored value
        // shows that it is trimmed and upper-cased and that the quote characters survive the
        // write.
        QTest::keyClicks(r.edtNome, QStringLiteral("  d'avila \"vip\" "));
        QTest::keyClick(r.edtNome, Qt::Key_Return);
        EXPECT_EQ(r.result(), QDialog::Accepted);
    }
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT ven_027 FROM venda WHERE ven_001 = 80")).toString(),
              QStringLiteral("D'AVILA \"VIP\""));

    f->SelecionaTile(1);  // free table 2
    ASSERT_TRUE(f->Acao.value(QStringLiteral("acReservarMesa"))->isEnabled());
    {
        // No table id is passed. The reservation lands on table 2 because that is the tile
        // selected on the board.
        mesas::TfrmControleMesaReservar r(f.get());
        r.show();
        EXPECT_FALSE(r.btnLimpar->isEnabled());
        QTest::keyClicks(r.edtNome, QStringLiteral("o'neil"));
        r.edtTelefone->setText(QStringLiteral(" 11 5555 "));
        r.edtData->setDate(QDate(2027, 1, 2));
        r.edtHora->setTime(QTime(21, 15));
        r.btnSalvar->click();
    }
    // Joins the fields so that one comparison covers them all. concat_ws skips nulls, so an
    // unsaved field would shorten the string. Status 19 marks the table as reserved.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT concat_ws('|', nome_reserva, telefone_reserva, data_reserva, "
                                                  "hora_reserva, sit_001) FROM mesa WHERE mes_001 = 2"))
                  .toString(),
              QStringLiteral("O'NEIL|11 5555|2027-01-02|21:15:00|19"));
    ASSERT_EQ(f->Atual()->status, 19);  // the dialog refreshed the board
    {
        mesas::TfrmControleMesaReservar r(f.get());
        r.show();
        EXPECT_EQ(r.edtNome->text(), QStringLiteral("O'NEIL"));
        EXPECT_EQ(r.edtData->date(), QDate(2027, 1, 2));
        ASSERT_TRUE(r.btnLimpar->isEnabled());
        // The reply is queued before the click because the confirmation opens inside the click
        // handler.
        dialogs.Answer(6);
        r.btnLimpar->click();
    }
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Confirma a limpeza dos dados de reserva?"));
    // PostgreSQL prints a true boolean as "t", so "4:t" means that the table is free again and the
    // name is really null, not an empty string.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT concat(sit_001, ':', nome_reserva IS NULL) FROM mesa "
                                                  "WHERE mes_001 = 2"))
                  .toString(),
              QStringLiteral("4:t"));
    EXPECT_EQ(f->Atual()->status, 4);
}

TEST_F(ControleMesaTelaTest, TableEditorSingleAndRanged) {
    mesa(1, 7);
    {
        // Id 0 opens the editor for a new table, and the second page, for a range, is offered only
        // in that case. The suggested number 8 follows the existing 7.
        mesas::TfrmDetalheMesa e(nullptr, 0);
        e.show();
        EXPECT_TRUE(e.pgMesa->isTabVisible(1));
        EXPECT_EQ(e.edDescricao->text(), QStringLiteral("MESA 8"));
        EXPECT_EQ(e.edNumero->value(), 8);
        // A duplicate number typed is refused as the field takes it, and at the save.
        e.edNumero->setValue(7);
        // Setting the value from code does not emit editingFinished, so the signal is raised by
        // hand to run the check made when the field is left.
        Q_EMIT e.edNumero->editingFinished();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Número de mesa já cadastrado !"));
        // Both checks give the same text, so the first message is cleared to prove that saving
        // raises its own.
        dialogs.Clear();
        e.btSalvar->click();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Número de mesa já cadastrado !"));
        EXPECT_EQ(contagem(QStringLiteral("mesa")), 1);
        // The second page creates a run.
        e.pgMesa->setCurrentIndex(1);
        // The range 5 to 9 holds five numbers. Number 7 exists already and is skipped without an
        // error, so four tables are inserted.
        e.edNroInicial->setValue(5);
        e.edNroFinal->setValue(9);
        e.cbPracaMultipla->setCurrentIndex(3);
        e.btSalvar->click();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Foram inseridas 4 MESAS com sucesso !"));
        EXPECT_EQ(e.result(), QDialog::Accepted);
    }
    // The created names pad the number to two digits, while the existing "MESA 7" keeps its name
    // and its praca 0, so the run leaves it untouched.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT string_agg(mes_002 || '/' || praca, ' ' ORDER BY mes_003) FROM mesa"))
                  .toString(),
              QStringLiteral("MESA 05/3 MESA 06/3 MESA 7/0 MESA 08/3 MESA 09/3"));
    {
        mesas::TfrmDetalheMesa e(nullptr, 0);
        e.show();
        e.edDescricao->setText(QStringLiteral("VARANDA 10"));
        e.btSalvar->click();
        EXPECT_EQ(e.pgMesa->isTabVisible(1), false);
    }
    // Five tables exist by now, so the new one gets id 6. Its number 10 follows the highest, 9,
    // and status 4 means free.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT concat(mes_001, ':', mes_003, ':', sit_001) FROM mesa "
                                                  "WHERE mes_002 = 'VARANDA 10'"))
                  .toString(),
              QStringLiteral("6:10:4"));
}

TEST_F(ControleMesaTelaTest, ANumberAnotherStationSavedAfterTheChecksIsRefusedAtTheInsert) {
    mesa(1, 7);
    mesas::TfrmDetalheMesa e(nullptr, 0);
    e.show();
    ASSERT_EQ(e.edNumero->value(), 8);
    // The other station saves number 8 after this form's own checks passed, before its insert.
    const auto antes = e.qrCadastro->BeforePost;
    // The form's earlier hook runs first and still finds number 8 free. Only then is the competing
    // row written, so the refusal has to come from the insert itself. The earlier hook is captured
    // by value because the member is being replaced.
    e.qrCadastro->BeforePost = [antes](ui::TQueryTela& q) {
        if (antes) antes(q);
        mesa(2, 8);
    };
    e.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Número de mesa já cadastrado !"));
    // The one row is the other station's, so the refused insert left nothing behind.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM mesa WHERE mes_003 = 8")).toInt(), 1);
}

TEST_F(ControleMesaTelaTest, TabCardScreens) {
    // Creates numbers 1 to 120 with the codes C1 to C120, enough for more than two pages of the
    // list.
    TestDatabase::Exec(QStringLiteral("INSERT INTO comanda (numero, codigo) SELECT g, 'C' || g FROM generate_series(1, 120) g"));
    mesas::TfrmConsultaComanda l;
    QList<int> abertos;
    // Stands in for opening the registration form and collects the requested ids, so the list is
    // tested on its own.
    l.AbreCadastro = [&](int id) { abertos << id; };
    l.show();
    EXPECT_EQ(l.lbEncontrados->text(), QStringLiteral("(Encontrado: 120)"));
    EXPECT_EQ(l.Modelo->rowCount(), 50);  // the rest as the view scrolls
    // Asks for the next page as a scrolling view would. The found label already counts all 120
    // rows, whatever number is loaded.
    l.Modelo->fetchMore({});
    EXPECT_EQ(l.Modelo->rowCount(), 100);
    l.edtBusca->setText(QStringLiteral("11"));
    l.btnPesquisar->click();
    EXPECT_EQ(l.lbEncontrados->text(), QStringLiteral("(Encontrado: 11)"));  // number 11 (code C11) and codes C110..C119
    l.grdComandas->setCurrentIndex(l.Modelo->index(0, 0));
    l.btnAbrir->click();
    EXPECT_EQ(abertos, QList<int>{11});

    mesas::TfrmCadastroComanda e;
    // The id has to be set before the form is shown, because the record is loaded as it opens.
    e.fId = 11;
    e.show();
    EXPECT_EQ(e.edtNumero->text(), QStringLiteral("11"));
    EXPECT_TRUE(e.btnSalvar->isEnabled());
    EXPECT_FALSE(e.btnNovo->isEnabled());
    e.edtCodigo->clear();
    e.btnSalvar->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Informe o Código da Comand !"));
    e.edtCodigo->setText(QStringLiteral("NOVO"));
    e.btnSalvar->click();
    EXPECT_TRUE(e.isVisible());  // saving keeps the form open
    EXPECT_TRUE(e.btnExcluir->isEnabled());
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT codigo FROM comanda WHERE id = 11")).toString(), QStringLiteral("NOVO"));
    dialogs.Answer(6);
    e.btnExcluir->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Confirma a exclusão do registro ?"));
    EXPECT_FALSE(e.isVisible());
    // One row fewer than the 120 created. Unlike saving, a confirmed deletion closes the form.
    EXPECT_EQ(contagem(QStringLiteral("comanda")), 119);
}

}  // namespace
}  // namespace zunfo::test
