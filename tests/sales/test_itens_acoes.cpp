/*
 * Runs the per-line actions on a sale (notes, discounts, cancellation, add-ons and the
 * cancellation ticket) against a test database and checks the rows they leave. The fixture builds
 * sale 10 anew for a test; the test opens TItensAcoes for a sale, a user and one mode, picks lines
 * by list index, changes them in memory and then calls the matching Confirma method, which does
 * the writing. Results are read back with SQL instead of from the object under test. Prompts go
 * through the scripted dialogs, so answers have to be queued before the call that asks. List
 * indexes start at 0 while ite_001 starts at 1, so index 4 is item 5.
 */
#include "VendasFixture.h"

#include "core/uFuncoes.h"
#include "platform/report/uRelatorio.h"
#include "sales/uItensAcoes.h"
#include "ui/ModalDriver.h"

#include <QFile>
#include <QProcess>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::vendas;

namespace {

// Sale 10 has one plain line (item 1), a pizza split over three fraction lines that share
// item_fracionado = 1 (items 2 to 4), a discounted line (item 5) and a cancelled one (item 6).
// Expected totals and counts throughout the tests depend on this layout.
class ItensAcoes : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the inserts below would still run.
        if (IsSkipped()) return;
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'OPERADOR', 'JOAO') "
                           "ON CONFLICT (usu_001) DO UPDATE SET usu_002 = 'OPERADOR', usu_003 = 'JOAO'");
        // The 5 in mat_021 is what the ticket test gets back as the printer code. Product 4 is
        // given no mat_021, and its line later reports printer code -1.
        produtoCom({1, "A1"}, "mat_003 = 'PIZZA CALABRESA', mat_021 = 5");
        produtoCom({2, "A2"}, "mat_003 = 'PIZZA MUSSARELA', mat_021 = 5");
        produtoCom({3, "A3"}, "mat_003 = 'PIZZA PORTUGUESA', mat_021 = 5");
        produtoCom({4, "B4"}, "mat_003 = 'REFRIGERANTE'");
        venda(10, 0, 0, "B");
        linhaCom(10, 1, 4, 2, 5.0, "ite_006 = 'GELADO'");            // 10.00
        // The three fractions add up to exactly 1 (0.3333 + 0.3333 + 0.3334), and at 30.00 each
        // line comes to 10.00 once rounded to cents: 9.999, 9.999 and 10.002.
        linhaCom(10, 2, 1, 0.3333, 30, "item_fracionado = 1");
        linhaCom(10, 3, 2, 0.3333, 30, "item_fracionado = 1");
        linhaCom(10, 4, 3, 0.3334, 30, "item_fracionado = 1");
        // Gross 5.00 less a discount of 1 gives the stored total of 4, which the list shows as 20
        // percent.
        linhaCom(10, 5, 4, 1, 5.0, "desconto = 1, ite_005 = 4");
        linhaCom(10, 6, 4, 1, 5.0);
        // sit_001 = 2 marks a cancelled line and 4 an active one. This row is the reason a count
        // of cancelled lines starts at 1.
        TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 2 WHERE ven_001 = 10 AND ite_001 = 6");
        TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES "
                           "(1, 'borda recheada', 10, 1), (2, 'bacon', 4, 1), (3, 'inativo', 1, 1)");
        // Add-on 3 keeps its category link below, so only its situation can keep it out of the
        // available list.
        TestDatabase::Exec("UPDATE opcional SET id_situacao = 3 WHERE id_opcional = 3");
        TestDatabase::Exec("INSERT INTO opcional_categoria (id_opcional, id_categoria, id_empresa) VALUES (1, 1, 1), (2, 1, 1), (3, 1, 1)");
    }
    // Each active line as "item:acrescimo:total".
    static std::string cobrancas() {
        // Rounding to two decimals in SQL gives text that can be compared exactly, and the ORDER
        // BY inside string_agg fixes the sequence. Item 1 before any change reads "1:0.00:10.00".
        return valor("SELECT string_agg(ite_001 || ':' || acrescimo::numeric(10,2) || ':' || ite_005::numeric(10,2), ' ' "
                     "ORDER BY ite_001) FROM vendaitem WHERE ven_001 = 10 AND sit_001 = 4")
            .toString();
    }
    // The column name goes into the statement as it stands, so pass literals only. The value comes
    // back as text, and callers convert it when they need a number.
    static QString linhaSql(int item, const char* coluna) {
        return valor(QStringLiteral("SELECT %1 FROM vendaitem WHERE ven_001 = 10 AND ite_001 = %2").arg(coluna).arg(item))
            .v.toString();
    }
};

TEST_F(ItensAcoes, TheListHoldsTheSalesActiveLinesWithTheirColumns) {
    TItensAcoes a(10, 7, TItensAcoes::Observacoes);
    ASSERT_EQ(a.Linhas().size(), 5u) << "the cancelled line is left out";
    const TLinhaAcao& l = a.Linhas()[0];
    EXPECT_EQ(l.descricao_item, "REFRIGERANTE");
    EXPECT_EQ(l.descricao_mesa, "BALCÃO");
    EXPECT_EQ(l.usuario, "JOAO");
    EXPECT_EQ(a.Linhas()[1].fracionado, "SIM");
    EXPECT_TRUE(l.fracionado.isEmpty());
    // Item 5: a discount of 1 on a gross 5.00 is 20 percent.
    EXPECT_DOUBLE_EQ(a.Linhas()[4].desconto_perc, 20);
    EXPECT_EQ(a.nNomeUsuario(), "OPERADOR");
    a.SetObservacao(0, "SEM GELO");
    a.SetObservacao(2, "BEM ASSADA");
    a.ConfirmaObservacoes();
    EXPECT_EQ(linhaSql(1, "ite_006"), "SEM GELO");
    EXPECT_EQ(linhaSql(3, "ite_006"), "BEM ASSADA");
    // Item 2 belongs to the same pizza as item 3, yet stays blank: a note is written to its own
    // line and not to the group, unlike a cancellation.
    EXPECT_EQ(linhaSql(2, "ite_006"), "");
}

TEST_F(ItensAcoes, DiscountsWriteOnlyAChangeAndKeepTheAuthoriserOfAPreAuthorisedCaller) {
    {
        TItensAcoes a(10, 7, TItensAcoes::Desconto);
        a.SetAtual(4);
        // Equals the discount already stored on item 5, so Confirma has no change to write and
        // still returns true.
        a.CalculaDesconto(1);
        EXPECT_TRUE(a.ConfirmaDesconto()) << "unchanged";
        EXPECT_DOUBLE_EQ(linhaSql(5, "ite_005").toDouble(), 4) << "nothing written";
    }
    // These switches stay on for the blocks that follow. With control on and a limit of 0 percent,
    // a discount above zero would need authorisation, while removing one does not.
    modulo->FDadosEmpresa.ControlaDesconto = true;
    modulo->FDadosEmpresa.PercentualDesconto = 0;
    {
        TItensAcoes a(10, 7, TItensAcoes::Desconto);
        a.SetAtual(4);
        a.CalculaDesconto(0);
        EXPECT_TRUE(a.ConfirmaDesconto()) << "no supervisor for 0";
        EXPECT_TRUE(dialogs.Modal().isEmpty());
        EXPECT_DOUBLE_EQ(linhaSql(5, "desconto").toDouble(), 0);
        EXPECT_DOUBLE_EQ(linhaSql(5, "ite_005").toDouble(), 5);
    }
    {
        TItensAcoes a(10, 7, TItensAcoes::Desconto);
        // Set before confirming: the caller has already obtained the authorisation, so the
        // discount is recorded under user 3 and not under user 7, who opened the object.
        a.FIsDescontoAutorizado = true;
        a.FIdUsuarioDesconto = 3;
        a.fPercentual = true;
        // SetAtual was not called, so this acts on the first line: 12.5 percent of 10.00 is 1.25,
        // leaving 8.75.
        a.CalculaDesconto(12.5);  // of 10.00
        EXPECT_DOUBLE_EQ(a.LinhaAtual()->desconto, 1.25);
        EXPECT_DOUBLE_EQ(a.LinhaAtual()->valor_total_calc, 8.75);
        EXPECT_TRUE(a.ConfirmaDesconto());
        EXPECT_TRUE(dialogs.Modal().isEmpty()) << "no prompt for a pre-authorised caller";
        EXPECT_EQ(linhaSql(1, "usuario_desconto").toStdString(), "3");
        EXPECT_DOUBLE_EQ(linhaSql(1, "ite_005").toDouble(), 8.75);
        a.CalculaDesconto(0.125);  // 0.0125 rounds half to even
        EXPECT_DOUBLE_EQ(a.LinhaAtual()->desconto, 0.01);
    }
    modulo->FDadosEmpresa.ControlaJustificativaDesconto = true;
    TItensAcoes a(10, 7, TItensAcoes::Desconto);
    // Authorisation and justification are separate conditions. Being pre-authorised does not lift
    // the demand for a justification, so Confirma still refuses.
    a.FIsDescontoAutorizado = true;
    a.CalculaDesconto(2);
    dialogs.AllowNotices();
    EXPECT_FALSE(a.ConfirmaDesconto());
    EXPECT_EQ(dialogs.LastText(), "Informe a Justificativa Obrigatória para desconto !");
}

TEST_F(ItensAcoes, CancellingAskForEachTickedLineOfAGroupAndTakesTheReasonAsThePartSays) {
    TItensAcoes a(10, 7, TItensAcoes::Cancelamento);
    dialogs.AllowNotices();
    // Nothing is ticked yet, and that is refused before the reason is looked at.
    EXPECT_FALSE(a.ConfirmaCancelamento(""));
    EXPECT_EQ(dialogs.LastText(), "Selecione os itens para cancelamento !");
    a.Marca(1, true);
    a.Marca(2, true);
    EXPECT_EQ(a.FContadorItem, 2);
    a.SetAtual(1);
    dialogs.Clear();
    // One answer is enough for two ticked lines of the same group, because going on at the first
    // settles the whole group.
    dialogs.Answer(6);  // the group's first ticked line: go on
    EXPECT_FALSE(a.ConfirmaCancelamento("")) << "no reason anywhere";
    EXPECT_EQ(textos().last(), "Informe o motivo do cancelamento para continuar !");
    // The one counted is item 6, cancelled in SetUp. Even after the group prompt was accepted, a
    // missing reason leaves the sale untouched.
    EXPECT_EQ(valor("SELECT count(*) FROM vendaitem WHERE ven_001 = 10 AND sit_001 = 2").toInt(), 1) << "nothing cancelled";

    // A different user id, so that id_usuario_cancelamento can be told apart from the user of the
    // first object.
    TItensAcoes b(10, 9, TItensAcoes::Cancelamento);
    b.Marca(0, true);
    // Items 3 and 4 are ticked but item 2 is not. It must be cancelled all the same, since a pizza
    // cannot lose only some of its fractions.
    b.Marca(2, true);
    b.Marca(3, true);
    b.SetAtual(4);  // no note: the first ticked line's note is the reason
    dialogs.Clear();
    // Item 3's prompt gets 2, which does not go on, so item 4 asks again and gets 6. That single
    // acceptance cancels the whole group, item 3 included.
    dialogs.Answer(2).Answer(6);
    EXPECT_TRUE(b.ConfirmaCancelamento(""));
    EXPECT_EQ(dialogs.Modal().size(), 2) << "asked once per ticked line of the group";
    EXPECT_EQ(dialogs.Modal()[0].text, "Este item faz parte de uma composição (item fracionado), todos os itens serão "
                                       "removidos. Deseja continuar ?");
    EXPECT_EQ(linhaSql(1, "sit_001"), "2");
    EXPECT_EQ(linhaSql(1, "ite_006"), "GELADO");
    EXPECT_EQ(linhaSql(1, "id_usuario_cancelamento"), "9");
    for (int item : {2, 3, 4}) {
        EXPECT_EQ(linhaSql(item, "sit_001"), "2") << "the whole group, line " << item;
        EXPECT_EQ(linhaSql(item, "ite_006"), "GELADO");
    }
    EXPECT_EQ(linhaSql(5, "sit_001"), "4");
    // Only item 5 is left active.
    EXPECT_EQ(b.Linhas().size(), 1u) << "the list is read again";
}

TEST_F(ItensAcoes, ATypedReasonOrTheCurrentLinesNoteGoesToEveryCancelledLine) {
    TItensAcoes a(10, 7, TItensAcoes::Cancelamento);
    // Ticked in reverse order, items 5 and 1. Item 5 has no note of its own, so finding GELADO on
    // it later shows that the given reason was written there.
    a.Marca(4, true);
    a.Marca(0, true);
    a.SetAtual(0);
    EXPECT_TRUE(a.ConfirmaCancelamento(a.LinhaAtual()->observacao)) << "the box shows the current line's note";
    EXPECT_EQ(linhaSql(5, "ite_006"), "GELADO");
    modulo->FDadosEmpresa.ControlaJustificativaCancelamento = true;
    TestDatabase::Exec("INSERT INTO tipo_justificativa (id, nome, tipo) VALUES (4, 'ERRO DO GARÇOM', 'CANCELAMENTO'), "
                       "(5, 'CLIENTE DESISTIU', 'TODOS'), (6, 'DESCONTO VIP', 'DESCONTO'), (7, 'INATIVA', 'TODOS')");
    TestDatabase::Exec("UPDATE tipo_justificativa SET status = 0 WHERE id = 7");
    // Items 1 and 5 are cancelled by now, so a fresh list holds items 2 to 4 and index 0 means
    // item 2.
    TItensAcoes b(10, 7, TItensAcoes::Cancelamento);
    const auto lista = TItensAcoes::Justificativas("CANCELAMENTO");
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].nome, "SELECIONE");
    EXPECT_EQ(lista[1].nome, "* CLIENTE DESISTIU");
    b.Marca(0, true);
    dialogs.AllowNotices();
    // With the justification required, a typed reason alone is not accepted.
    EXPECT_FALSE(b.ConfirmaCancelamento("x"));
    EXPECT_EQ(dialogs.LastText(), "Informe a Justificativa Obrigatória para cancelamento!");
    b.SetJustificativa(4);
    dialogs.Answer(6);
    // A blank reason passes here because a justification has been chosen.
    EXPECT_TRUE(b.ConfirmaCancelamento("  "));
    EXPECT_EQ(linhaSql(2, "id_justificativa"), "4");
    EXPECT_EQ(linhaSql(2, "sit_001"), "2") << "the panel stands for the reason";
}

TEST_F(ItensAcoes, AddOnsOfAGroupAreSharedInCentsWithTheRemainderOnTheLastLine) {
    TItensAcoes a(10, 7, TItensAcoes::Opcionais);
    // Index 1 is item 2, a fraction, so what is added through it applies to the group of items 2
    // to 4.
    a.SetAtual(1);
    const auto disponiveis = a.OpcionaisDisponiveis();
    ASSERT_EQ(disponiveis.size(), 2u) << "active add-ons of the line's category";
    EXPECT_EQ(disponiveis[1].descricao, "BORDA RECHEADA");
    // The filter ignores case. In the next check an underscore would match the O of BORDA if it
    // were handled as an SQL LIKE wildcard.
    EXPECT_EQ(a.OpcionaisDisponiveis("bord").size(), 1u);
    EXPECT_EQ(a.OpcionaisDisponiveis("B_RDA").size(), 0u) << "the filter is taken literally";
    ASSERT_TRUE(a.Adiciona(disponiveis[1]));
    std::vector<double> partes;
    for (const TOpcionalLinha& o : a.OpcionaisVenda()) partes.push_back(o.valor);
    // 10.00 over three lines is 3.33 each, and the last takes 10.00 - 6.66 = 3.34, so the shares
    // add up to the price without losing a cent.
    EXPECT_EQ(partes, (std::vector<double>{3.33, 3.33, 3.34}));
    EXPECT_FALSE(a.OpcionaisVenda()[0].unitario_fracao);
    // The text totals the current line's share, not the 10.00 charged to the group.
    EXPECT_EQ(a.TextoTotalOpcionais(), "Total: R$ 3.33");
    dialogs.AllowNotices();
    EXPECT_FALSE(a.Adiciona(disponiveis[1]));
    EXPECT_EQ(dialogs.LastText(), "OPCIONAL \"BORDA RECHEADA\" JÁ FOI ADICIONADO PARA O ITEM \"PIZZA CALABRESA\"");
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA !");
    EXPECT_TRUE(a.PermiteAdicionarNaFracao());
    // Puts the bacon on item 2 alone and undivided: 3.33 + 4.00 gives the 7.33 expected after
    // confirming.
    ASSERT_TRUE(a.AdicionaNaFracao(disponiveis[0]));
    a.SetAtual(0);
    EXPECT_FALSE(a.PermiteAdicionarNaFracao());
    ASSERT_TRUE(a.Adiciona(disponiveis[0]));
    EXPECT_DOUBLE_EQ(a.OpcionaisVenda().back().valor, 8) << "quantity 2 x 4.00";
    const std::string antes = cobrancas();
    // The add-ons exist only in memory so far; the database still has the original amounts.
    EXPECT_EQ(antes, "1:0.00:10.00 2:0.00:10.00 3:0.00:10.00 4:0.00:10.00 5:0.00:4.00");
    a.ConfirmaOpcionais();
    // Three border shares, one bacon on item 2 and one on item 1.
    EXPECT_EQ(valor("SELECT count(*) FROM vendaitemopcional WHERE id_venda = 10").toInt(), 5);
    EXPECT_DOUBLE_EQ(valor("SELECT sum(valor) FROM vendaitemopcional WHERE id_venda = 10 AND id_opcional = 1").toDouble(), 10);
    // Charged: each line rose by its add-ons (bacon 2 x 4,00 on line 1; on line 2 its share of
    // the border and the bacon of its fraction), and the sale's total with them.
    EXPECT_EQ(cobrancas(), "1:8.00:18.00 2:7.33:17.33 3:3.33:13.33 4:3.34:13.34 5:0.00:4.00");
    // 18.00 + 17.33 + 13.33 + 13.34 + 4.00 = 66.00, with the cancelled item 6 left out.
    EXPECT_EQ(valor("SELECT ven_009::numeric(10,2)::text FROM venda WHERE ven_001 = 10").toString(), "66.00");

    TItensAcoes b(10, 7, TItensAcoes::Opcionais);
    EXPECT_EQ(b.OpcionaisVenda().size(), 5u) << "the stored rows are loaded";
    // Index 2 is item 3, which carries just its border share. Removing that share must take the
    // border off items 2 and 4 too.
    b.SetAtual(2);
    const auto daLinha = b.OpcionaisDaLinha();
    ASSERT_EQ(daLinha.size(), 1u);
    b.Remove(daLinha[0]);
    EXPECT_EQ(b.OpcionaisVenda().size(), 2u) << "removed from every line of the group";
    EXPECT_DOUBLE_EQ(linhaSql(3, "acrescimo").toDouble(), 3.33) << "nothing written before Confirm";
    b.ConfirmaOpcionais();
    EXPECT_EQ(valor("SELECT count(*) FROM vendaitemopcional WHERE id_venda = 10").toInt(), 2);
    // The border left the group with exactly its shares; the bacons stay charged.
    EXPECT_EQ(cobrancas(), "1:8.00:18.00 2:4.00:14.00 3:0.00:10.00 4:0.00:10.00 5:0.00:4.00");
}

TEST_F(ItensAcoes, AFailedAddOnRewriteLeavesTheOldRows) {
    // Rows already stored for items 1 and 5. Both must outlive the failed confirmation, so
    // whatever it did before the failing insert has to be undone.
    opcionalLinha(10, 1, 2, 1);
    opcionalLinha(10, 5, 2, 1);
    TItensAcoes a(10, 7, TItensAcoes::Opcionais);
    a.SetAtual(1);
    ASSERT_TRUE(a.Adiciona(a.OpcionaisDisponiveis("BORDA").at(0)));
    // Raises only for add-on 1, the border added above, so inserts of other add-ons pass and the
    // failure can come partway through the rewrite.
    TestDatabase::Exec("CREATE OR REPLACE FUNCTION fn_falha_opcional() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$ BEGIN IF NEW.id_opcional = 1 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN NEW; END $$");
    TestDatabase::Exec("CREATE TRIGGER tg_falha_opcional BEFORE INSERT ON vendaitemopcional FOR EACH ROW "
                       "EXECUTE FUNCTION fn_falha_opcional()");
    // The failure is handed back as text, so the next statement still drops the trigger instead of
    // leaving it to break later inserts.
    const QString erro = erroDe([&] { a.ConfirmaOpcionais(); });
    TestDatabase::Exec("DROP TRIGGER tg_falha_opcional ON vendaitemopcional");
    EXPECT_TRUE(erro.contains("falha injetada")) << erro.toStdString();
    EXPECT_EQ(valor("SELECT count(*) FROM vendaitemopcional WHERE id_venda = 10").toInt(), 2);
}

TEST_F(ItensAcoes, TheCancellationTicketIsPrintedFromItsReportToTheLinesPrinter) {
    venda(20, 0, 0, "X");
    linhaCom(20, 1, 1, 0.5, 30, "item_fracionado = 2, ite_006 = 'QUEIMOU'");
    linhaCom(20, 2, 2, 0.5, 30, "item_fracionado = 2");
    TItensAcoes a(20, 7, TItensAcoes::Cancelamento);
    // Starts at a value other than the expected 5, so the check proves that MontaTicket filled it
    // in.
    int impressora = 0;
    const TTicketCancelamento t = a.MontaTicket(20, 1, 2, &impressora);
    EXPECT_EQ(impressora, 5);
    EXPECT_EQ(t.linhas.size(), 2u) << "the whole group";
    Relatorio::TRelatorio r;
    TItensAcoes::PreparaTicket(t, r);
    const QString pdf = OutputPath("cancelamento_item.pdf");
    r.ExportarPdf(pdf);
    QProcess p;
    // Needs pdftotext on the machine. If it cannot start, waitForFinished returns false and the
    // test stops there.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // The label is expected cut to ATENDIMENT, and the check after the loop confirms that the full
    // word is absent. Quantities print with a decimal comma and three places, so 0.5 is "0,500".
    for (const char* esperado : {"CANCELAMENTO DE ITEM", "ATENDIMENT", "VENDA: 20", "USUÁRIO: OPERADOR", "Descrição", "Qtde.",
                                 "Frac.", "PIZZA CALABRESA", "PIZZA MUSSARELA", "0,500", "SIM", "OBSERVAÇÕES:", "QUEIMOU", "ZUNFO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("ATENDIMENTO"));
    // indexOf gives -1 for missing text, which would satisfy a less-than check, so the order
    // checks lean on the loop above having found each text.
    EXPECT_LT(texto.indexOf("CANCELAMENTO DE ITEM"), texto.indexOf("VENDA: 20"));
    EXPECT_LT(texto.indexOf("PIZZA MUSSARELA"), texto.indexOf("OBSERVAÇÕES:"));
}

TEST_F(ItensAcoes, ATicketThatCannotBePrintedIsShownAndTheCancellationStands) {
    TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 2 WHERE ven_001 = 10 AND ite_001 = 1");
    dialogs.AllowNotices();
    TItensAcoes a(10, 7, TItensAcoes::Cancelamento);
    // Item 1 is product 4, which has no printer set, so the lookup fails with code -1 and the
    // error is shown instead of thrown.
    a.doImprimirCancelamento(10, 1, 0);
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_EQ(dialogs.LastText(), "Impressora do código -1 não cadastrada neste computador.");
    // Registers code 5 for this computer under a queue that does not exist. The lookup now
    // succeeds and the failure comes from printing itself.
    TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, impressora, computador) "
                                      "VALUES (5, 'COZINHA', 'FILA-QUE-NAO-EXISTE', '%1')").arg(NomeComputador()));
    dialogs.Clear();
    a.doImprimirCancelamento(10, 2, 1);
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_TRUE(dialogs.LastText().contains("FILA-QUE-NAO-EXISTE")) << dialogs.LastText().toStdString();
    // A ticket that failed to print must not bring the line back.
    EXPECT_EQ(linhaSql(1, "sit_001"), "2");
}

}  // namespace
