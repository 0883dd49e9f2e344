// Kitchen sending of a table: the pending marks and batch id, the reprint selection's rows,
// printers and writes, and F7 on the board.
#include "MesasFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/uFuncoes.h"
#include "printing/uImpressao.h"
#include "support/ImpressoraTcpFalsa.h"
#include "support/TestDatabase.h"
#include "tables/forms/uControleMesa.h"
#include "tables/forms/uControleMesaImpressaoCozinha.h"
#include "tables/uCozinhaMesa.h"

#include <QAction>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>

using namespace zunfo;
using namespace zunfo::mesas;
using namespace zunfo::test;

namespace {

// Checks how a table's order lines are marked, stamped with a batch id and sent to the kitchen,
// from the marking routine up to the board's action and a network printer. The set-up gives sale
// 700 one line in each state: pending, printed, taken by the monitor and cancelled. Most tests
// then compare a one-line summary of the stored marks before and after an action. The board tests
// replace the dialog and the printing with callbacks, or queue a reply before triggering the
// action.
class CozinhaMesaTest : public MesasTest {
protected:
    void SetUp() override {
        MesasTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        entraNoQuadro(4, QStringLiteral("ANA"));
        produtoCom({11, "11"}, "mat_003 = 'SUCO'");
        produtoCom({12, "12"}, "mat_003 = 'RODIZIO', rodizio = 1");
        mesa(1, 5);
        vendaMesa(700, "M", 1, 8);
        linhaCom(700, 1, 11, 1, 8, "ite_008 = 'N', ite_011 = 'N'");                 // pending
        linhaCom(700, 2, 11, 2, 8, "ite_008 = 'S', ite_011 = 'S', hash_pedido = 'velho'");  // printed
        linhaCom(700, 3, 12, 1, 30, "ite_008 = 'S', status_monitor = 1");          // taken by the monitor
        linhaCom(700, 4, 11, 1, 8, "sit_001 = 2, ite_008 = 'N'");                 // cancelled
        TestDatabase::Exec("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, impresso) VALUES (700, 1, 2, 1), "
                           "(700, 1, 3, 1)");
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a skipped set-up, so the database is checked before
        // the delete.
        if (TestDatabase::Available()) TestDatabase::Exec("DELETE FROM vendaitem_pacote WHERE id_venda = 700");
        MesasTest::TearDown();
    }
    static QString marcas() {
        return valor("SELECT string_agg(ite_001 || ':' || COALESCE(ite_011, '') || COALESCE(ite_008, '') || ':' || "
                     "CASE WHEN hash_pedido IS NULL THEN '-' WHEN hash_pedido = 'velho' THEN 'velho' ELSE 'novo' END, ' ' "
                     "ORDER BY ite_001) FROM vendaitem WHERE ven_001 = 700")
            .v.toString();
    }
};

TEST_F(CozinhaMesaTest, PendentesMarcadosComUmLotePorEnvio) {
    const QString lote = TCozinhaMesa::doMarcaPendentes(700);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(lote).hasMatch()) << lote.toStdString();
    // every unprinted line of the sale is requested; the monitor's line keeps no batch
    EXPECT_EQ(marcas(), QStringLiteral("1:SN:novo 2:SS:velho 3:NS:- 4:SN:novo"));
    // The returned id must be the very one stored on the lines, not merely one of the same shape.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT hash_pedido) FROM vendaitem WHERE ven_001 = 700 "
                                   "AND hash_pedido = '%1'").arg(lote)).toInt(), 1);
    // Sending again with nothing pending keeps the batches already stamped.
    TCozinhaMesa::doMarcaPendentes(700);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vendaitem WHERE ven_001 = 700 AND hash_pedido = '%1'").arg(lote))
                  .toInt(), 2);
}

TEST_F(CozinhaMesaTest, DuasEstacoesNoMesmoSegundoTemLotesDiferentes) {
    QSet<QString> lotes;
    // The ids are drawn back to back for the same station name, so neither the name nor the clock
    // second can tell them apart. The set would merge any repeated id and end up smaller than 50.
    for (int i = 0; i < 50; ++i) lotes.insert(TCozinhaMesa::NovoLote(QStringLiteral("CAIXA01")));
    EXPECT_EQ(lotes.size(), 50);
    vendaMesa(701, "M", 2, 8);
    linhaCom(701, 1, 11, 1, 8, "ite_008 = 'N'");
    TestDatabase::Exec("UPDATE vendaitem SET hash_pedido = NULL WHERE ven_001 = 700");
    // The callback runs once per station with that station's own connection, and the connection
    // name decides which sale it marks.
    emDuasEstacoes([](QSqlDatabase db) {
        const int venda = db.connectionName() == QLatin1String("estacao_a") ? 700 : 701;
        TCozinhaMesa::doMarcaPendentes(venda, db);
    });
    // COUNT(DISTINCT) ignores nulls, so a line left without a batch does not disturb the result of
    // one id per sale.
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT hash_pedido) FROM vendaitem WHERE ven_001 IN (700, 701)").toInt(), 2);
}

TEST_F(CozinhaMesaTest, ReimpressaoGravaSoAsLinhasAlteradas) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, computador) VALUES (3, 'COZINHA', '%1'), "
                                      "(5, 'BAR', 'OUTRA'), (2, 'CHAPA', '%1')")
                           .arg(NomeComputador()));
    TfrmControleMesaImpressaoCozinha f(nullptr, 700);
    ASSERT_EQ(f.Linhas().size(), 3);  // the cancelled line is left out
    QStringList impressoras;
    for (const auto& p : f.Impressoras()) impressoras << QStringLiteral("%1 %2").arg(p.Codigo).arg(p.Nome);
    // Only printers of this computer are offered, sorted by code after the "none" entry. BAR
    // belongs to another station and is left out.
    EXPECT_EQ(impressoras.join(','), QStringLiteral("-1 NENHUMA,2 CHAPA,3 COZINHA"));
    // Unprinted lines come ticked and printed ones do not, and the quantity to print starts as the
    // full quantity of the line.
    EXPECT_TRUE(f.Linhas()[0].Imprimir);
    EXPECT_FALSE(f.Linhas()[1].Imprimir);
    EXPECT_DOUBLE_EQ(f.Linhas()[1].QtdeImprimir, 2);
    f.MarcaImprimir(1, true);   // printed line prints again on the grill
    f.AlteraImpressora(1, 2);
    f.AlteraObservacao(1, QStringLiteral("BEM PASSADO"));
    f.MarcaImprimir(2, true);   // rodizio: marks reset, package rows stay
    // Sets the marks behind the dialog's back, after it has loaded, so that their return to zero
    // can only come from the save.
    TestDatabase::Exec("UPDATE vendaitem SET ticket_impresso = 1, revisao_impresso = 1 WHERE ven_001 = 700");
    f.btnSalvarClick();
    EXPECT_EQ(f.Tag, 1);
    // Reads as ite_011 S, ite_008 N, printer 2 and then the new note.
    EXPECT_EQ(valor("SELECT ite_011 || ite_008 || ite_013 || ite_006 FROM vendaitem WHERE ven_001 = 700 AND ite_001 = 2")
                  .toString(),
              "SN2BEM PASSADO");
    EXPECT_EQ(valor("SELECT string_agg(id_item || ':' || impresso, ' ' ORDER BY id_item) FROM vendaitem_pacote "
                    "WHERE id_venda = 700").toString(),
              "2:0 3:1");
    // line 1 (unchanged, to print) and lines 2-3 get their marks reset
    EXPECT_EQ(valor("SELECT string_agg(ite_001 || ':' || ticket_impresso || revisao_impresso, ' ' ORDER BY ite_001) "
                    "FROM vendaitem WHERE ven_001 = 700 AND sit_001 = 4").toString(),
              "1:00 2:00 3:00");
    EXPECT_EQ(marcas(), QStringLiteral("1:NN:- 2:SN:velho 3:SN:- 4:NN:-"));  // line 1 untouched: only changed rows are written
}

// The dialog's "Quantidade" column in the Brazilian form ("2.000" would read as two thousand).
TEST_F(CozinhaMesaTest, QuantidadesDaReimpressaoComVirgula) {
    const struct {
        double qtde;
        const char* texto;
    } casos[] = {{2, "2,000"}, {0.5, "0,500"}, {1.25, "1,250"}, {1200, "1.200,000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The dialog reads the quantities when it is built, so each case updates the line first
        // and then opens a new dialog.
        TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET ite_002 = %1 WHERE ven_001 = 700 AND ite_001 = 1").arg(c.qtde));
        TfrmControleMesaImpressaoCozinha f(nullptr, 700);
        // Without a row, item(0, 3) would return null and the next line would crash.
        ASSERT_GE(f.grdItens->rowCount(), 1);
        EXPECT_EQ(f.grdItens->item(0, 3)->text().toStdString(), c.texto);
    }
}

TEST_F(CozinhaMesaTest, F7PerguntaEEnviaOuAbreAReimpressao) {
    auto f = std::make_unique<TfrmControleMesa>(nullptr, QStringLiteral("M"));
    f->resize(1366, 768);
    f->show();
    f->SelecionaTile(0);
    int dialogos = 0;
    // Takes the place of showing the dialog: it ticks the first line and saves, as an operator
    // would.
    f->ExibeImpressaoCozinha = [&](TfrmControleMesaImpressaoCozinha& d) {
        ++dialogos;
        d.MarcaImprimir(0, true);
        d.btnSalvarClick();
    };
    int impressos = 0;
    f->ImprimePedidoGrafico = [&](int venda) {
        EXPECT_EQ(venda, 700);
        ++impressos;
    };
    dialogs.Answer(Dialog::Sistema::mrCancel);  // "Não"
    f->Acao.value(QStringLiteral("acEnviarCozinha"))->trigger();
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Deseja enviar apenas os itens pendentes à cozinha?")));
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(impressos, 1);
    EXPECT_EQ(marcas(), QStringLiteral("1:SN:- 2:SS:velho 3:NS:- 4:NN:-"));
    dialogs.Answer(Dialog::Sistema::mrYes);
    f->Acao.value(QStringLiteral("acEnviarCozinha"))->trigger();
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(impressos, 2);
    EXPECT_EQ(marcas(), QStringLiteral("1:SN:novo 2:SS:velho 3:NS:- 4:SN:novo"));
}

TEST_F(CozinhaMesaTest, F7NoModoEscPosLevaOsPedidosDeProducaoAImpressora) {
    ImpressoraTcpFalsa cozinha;
    ASSERT_TRUE(cozinha.Escutando());
    // The printer row points at the port of the fake printer and at this computer's name, so the
    // queue sends the order to the test's own socket.
    TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, impressora, porta, computador, protocolo, "
                                      "pular_linha_inicio, pular_linha_final, bytes_interval, timeout, controla_porta) "
                                      "VALUES (3, 'COZINHA', '', '%1', '%2', 1, 0, 0, 0, 1, 0)")
                           .arg(cozinha.TextoPorta(), NomeComputador()));
    TestDatabase::Exec("UPDATE vendaitem SET ite_013 = 3 WHERE ven_001 = 700");
    // The mode is set on the shared company data and would outlive the test, so it is switched
    // back at the end.
    modulo->FDadosEmpresa.ModoEscpos = true;
    auto f = std::make_unique<TfrmControleMesa>(nullptr, QStringLiteral("M"));
    f->resize(1366, 768);
    f->show();
    f->SelecionaTile(0);
    dialogs.Answer(Dialog::Sistema::mrYes);  // only the pending lines
    f->Acao.value(QStringLiteral("acEnviarCozinha"))->trigger();
    // The production order waits in the queue for the kitchen printer of this station...
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM fila_impressao WHERE status = 'PENDENTE' AND estacao = '%1'")
                        .arg(NomeComputador()))
                  .toInt(),
              1);
    // ...and the queue's worker sends it there.
    TImpressaoEscPos::New()->DoProcessaFilaImpressao();
    // The bytes arrive over a socket, so the test waits until nothing more comes before it reads
    // them.
    cozinha.EsperarSilencio();
    // Latin-1 turns every byte into one character, so printer control bytes cannot spoil the text
    // search.
    const QString recebido = QString::fromLatin1(cozinha.Recebido());
    EXPECT_TRUE(recebido.contains(QStringLiteral("SUCO"))) << recebido.toStdString();
    EXPECT_TRUE(recebido.contains(QStringLiteral("COZINHA"))) << recebido.toStdString();
    // The statuses are joined with commas, so a plain "IMPRESSO" also proves that the queue held a
    // single entry.
    EXPECT_EQ(valor("SELECT string_agg(status, ',') FROM fila_impressao").toString(), "IMPRESSO");
    modulo->FDadosEmpresa.ModoEscpos = false;
    TestDatabase::Exec("DELETE FROM fila_impressao");
    TestDatabase::Exec("DELETE FROM impressoras");
}

}  // namespace
