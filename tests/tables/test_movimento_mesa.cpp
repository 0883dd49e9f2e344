// Moving lines between table and tab sales on the real database: transfers, joins, splits,
// merges and tab-to-table conversions, a failure in the middle of a move, and other stations
// adding lines while a move runs.
#include "MesasFixture.h"

#include "core/uFuncoesDB.h"
#include "core/uLancamentoVenda.h"
#include "support/TestDatabase.h"
#include "tables/uMovimentoMesa.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <functional>

using namespace zunfo;
using namespace zunfo::mesas;
using namespace zunfo::test;

namespace {

// Sales of the fixture: table 5 (id 1) holds sale 100; table 6 (id 2) is free; table 7 (id 3)
// holds sale 200; tab 30 is sale 300; tabs 31, 32 (pre-closed) and 33 are sales 301-303.
class MovimentoMesaTest : public MesasTest {
protected:
    // Rows are built parents first: monta writes sale lines for products 11 to 13, and the
    // requests name user 7 and cash box 1. The early return matters because a skipped or failed
    // base setup leaves no database to write to.
    void SetUp() override {
        MesasTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        entraNoQuadro(7, QStringLiteral("ANA"));
        produtoCom({11, "11"}, "mat_003 = 'SUCO'");
        produtoCom({12, "12"}, "mat_003 = 'BRINDE'");
        produtoCom({13, "13"}, "mat_003 = 'PIZZA'");
        caixa(1);
        monta();
    }
    // The constraint is dropped here too, because a failing assertion or exception in the failure
    // test can end it before its own DROP. Left in place it would refuse any later row that puts
    // product 13 on a sale other than 100. IF EXISTS makes this harmless for the other tests.
    void TearDown() override {
        if (TestDatabase::Available()) TestDatabase::Exec("ALTER TABLE vendaitem DROP CONSTRAINT IF EXISTS ck_falha_teste");
        MesasTest::TearDown();
    }

    // Rebuilds the sales from nothing, so a test can call it before each scenario and the expected
    // strings can use fixed sale and line numbers. Products, user and cash box come from SetUp and
    // are left alone.
    static void monta() {
        TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote", "venda_pag_antecipado",
                                "caixaitem", "mesa"});
        mesa(1, 5);
        mesa(2, 6);
        mesa(3, 7);
        vendaMesa(100, "M", 1, 8);
        // People and cover counts go only on sale 100. The free-table test reads them back as the
        // text 422 from the sale that a move opens.
        TestDatabase::Exec("UPDATE venda SET nro_pessoas = 4, nro_couvert_m = 2, nro_couvert_f = 2 WHERE ven_001 = 100");
        // discounted and printed; a give-away; a pizza with an add-on and a package row; cancelled
        linhaCom(100, 1, 11, 2, 10, "desconto = 2, ite_005 = 18, ite_008 = 'S'");
        linhaCom(100, 2, 12, 3, 7, "desconto = 21, ite_005 = 0, item_fracionado = 1");
        linhaCom(100, 3, 13, 1, 30, "acrescimo = 5, ite_005 = 35");
        linhaCom(100, 4, 11, 1, 10, "sit_001 = 2, ite_006 = 'ERRADO'");
        opcionalLinha(100, 3, 1, 1);
        pacote(100, 3, 99, 1);
        pagamento(100, 10);
        vendaMesa(200, "M", 3, 8);
        linhaCom(200, 1, 11, 1, 10);
        linhaCom(200, 2, 11, 1, 5);
        vendaMesa(300, "C", 30, 8);
        linhaCom(300, 1, 11, 1, 4, "item_fracionado = 1");
        vendaMesa(301, "C", 31, 8);
        linhaCom(301, 1, 11, 1, 6, "ite_008 = 'S'");
        // Pre-closed with a payment of 7: a merge still accepts it as a source, while transfers
        // must not offer it as a destination. Its active line is 2 x 12.5 - 1 = 24.
        vendaMesa(302, "C", 32, 21);
        linhaCom(302, 1, 13, 2, 12.5, "desconto = 1, ite_005 = 24");
        linhaCom(302, 2, 11, 1, 6, "sit_001 = 2");
        pagamento(302, 7);
        vendaMesa(303, "C", 33, 8);
        linhaCom(303, 1, 12, 1, 3, "ite_005 = 0, desconto = 3");
        // The lines were inserted directly, so the stored totals are computed once here. Without
        // this the total checks would already fail before a move.
        TestDatabase::Exec("SELECT fn_calcula_total_venda(ven_001, emp_001) FROM venda");
    }
    // An advance payment with its cash entry.
    static void pagamento(int venda, double v) {
        antecipado(venda, v);
        // %1 fills both the item number and the sale id, so the cash entry is numbered after its
        // sale. A second payment for the same sale would therefore repeat the item number.
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, id_venda, "
                                          "classificacao, antecipado) VALUES (1, 1, %1, 'E', %2, %1, 'V', true)")
                               .arg(venda)
                               .arg(v));
    }
    // item:quantity:total:discount:add-on:state:printed:group of each line, in line order.
    static QString linhas(int venda) {
        return valor(QStringLiteral("SELECT string_agg(ite_001 || ':' || ite_002::float8 || ':' || ite_005::float8 || ':' || "
                                    "desconto::float8 || ':' || acrescimo::float8 || ':' || sit_001 || ':' || ite_008 || "
                                    "':' || COALESCE(item_fracionado, 0), ' ' ORDER BY ite_001) FROM vendaitem "
                                    "WHERE ven_001 = %1")
                         .arg(venda))
            .v.toString();
    }
    static QString notas(int venda) {
        // Only cancelled lines are read, since that is where a move leaves its note. A line
        // cancelled without a note still shows, as in "2=" for sale 302 after the merge.
        return valor(QStringLiteral("SELECT string_agg(ite_001 || '=' || COALESCE(ite_006, ''), '|' ORDER BY ite_001) "
                                    "FROM vendaitem WHERE ven_001 = %1 AND sit_001 = 2")
                         .arg(venda))
            .v.toString();
    }
    static QString estado(int venda) {
        // The space is there even without a note, so an untouched open sale reads as "8 " with a
        // trailing blank.
        return valor(QStringLiteral("SELECT sit_001 || ' ' || COALESCE(ven_027, '') FROM venda WHERE ven_001 = %1").arg(venda))
            .v.toString();
    }
    // Where the add-on and package rows of the pizza are: "sale/line".
    static QString anexos() {
        return valor("SELECT (SELECT string_agg(id_venda || '/' || id_vendaitem, ',') FROM vendaitemopcional) || ' ' || "
                     "(SELECT string_agg(id_venda || '/' || id_item, ',') FROM vendaitem_pacote)")
            .v.toString();
    }
    // sale=count of payments / sale=count of cash entries.
    static QString pagamentos() {
        // Each entry is the sale and the amount, first for the advance payments and then for the
        // cash entries. The two halves should match, because a payment and its cash entry have to
        // change sale together.
        return valor("SELECT COALESCE((SELECT string_agg(id_venda || '=' || valor::float8, ',' ORDER BY id_venda) "
                     "FROM venda_pag_antecipado), '') || ' ' || COALESCE((SELECT string_agg(id_venda || '=' || "
                     "valor::float8, ',' ORDER BY id_venda) FROM caixaitem), '')")
            .v.toString();
    }
    // Sums every sale, cancelled ones included, so an emptied source that kept its old total would
    // show up as value gained.
    static double somaTotais() { return numero("SELECT sum(ven_009) FROM venda"); }
    static int vendaDaMesa(int idMesa) {
        return valor(QStringLiteral("SELECT ven_001 FROM venda WHERE ven_025 = %1 AND ven_024 = 'M' AND sit_001 = 8").arg(idMesa))
            .toInt();
    }
    // Everything a move may touch, as text, to compare before and after.
    static QString fotografia() {
        // Casting whole rows to text brings every column into the comparison, and the ORDER BY is
        // needed because an updated row can come back in another physical order. Each table must
        // hold at least one row: a single null aggregate would turn the whole text null and make
        // any two snapshots equal. The rows from monta ensure that.
        return valor("SELECT (SELECT string_agg(v::text, '|' ORDER BY ven_001) FROM venda v) || '#' || "
                     "(SELECT string_agg(i::text, '|' ORDER BY ven_001, ite_001) FROM vendaitem i) || '#' || "
                     "(SELECT string_agg(o::text, '|' ORDER BY id) FROM vendaitemopcional o) || '#' || "
                     "(SELECT string_agg(p::text, '|' ORDER BY id) FROM vendaitem_pacote p) || '#' || "
                     "(SELECT string_agg(a::text, '|' ORDER BY id_venda_pag_antecipado) FROM venda_pag_antecipado a) || '#' || "
                     "(SELECT string_agg(c::text, '|' ORDER BY item) FROM caixaitem c)")
            .v.toString();
    }

    // These describe a destination as a screen would have read it, status included: 4 for a free
    // table, 8 for an open sale. The refusal cases rely on that status being out of date by the
    // time the move runs. A tab has no table id and is known by its number alone.
    static TDestinoMesa mesaLivre(int id, int numero) { return {QStringLiteral("M"), id, 0, numero, {}, 0, 4, {}}; }
    static TDestinoMesa mesaAberta(int id, int numero) { return {QStringLiteral("M"), id, 0, numero, {}, 0, 8, {}}; }
    static TDestinoMesa comanda(int numero) { return {QStringLiteral("C"), 0, 0, numero, {}, 0, 8, {}}; }
    // The defaults describe table 5 with sale 100, so a test names the source only when it is
    // something else. Payments are unticked by default, which lets the scenarios tell a requested
    // payment move from one that follows from emptying the source.
    static TPedidoTransferencia pedido(const TDestinoMesa& d, std::vector<TItemTransferido> itens, bool pagamentos = false,
                                      int origem = 100, const char* tipo = "M", int numero = 5) {
        TPedidoTransferencia p;
        p.IdVendaOrigem = origem;
        p.TipoOrigem = QLatin1String(tipo);
        p.NumeroOrigem = numero;
        p.Destino = d;
        p.Itens = std::move(itens);
        p.TransferePagamentos = pagamentos;
        p.IdUsuario = 7;
        p.Sessao.IdUsuario = 7;
        p.Sessao.IdCaixa = 1;
        p.Sessao.Terminal = QStringLiteral("CAIXA1");
        return p;
    }
    // Sale and status must agree as a screen would show them: sale 0 with status 4 for a free
    // table, the open sale with status 8 for an occupied one.
    static TMesaConversao mesaConversao(int id, int numero, int venda, int status) {
        TMesaConversao m;
        m.IdMesa = id;
        m.NroMesa = numero;
        m.IdVenda = venda;
        m.Status = status;
        return m;
    }
    static TSessaoAbertura sessao() { return {7, 1, QStringLiteral("CAIXA1"), 0}; }

    // Until n connections wait on a lock.
    static void esperaAte(int n) {
        // Polls the server for connections of this database that are blocked on a lock. After 10
        // seconds it gives up without failing, so the caller goes on even if fewer than n are
        // waiting.
        QElapsedTimer t;
        t.start();
        while (valor("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                     "AND wait_event_type = 'Lock'")
                       .toInt() < n &&
               t.elapsed() < 10000)
            QThread::msleep(2);
    }
};

// One move with the state expected afterwards, written in the formats of linhas, notas, estado,
// anexos and pagamentos. With origem 0 the three source fields are not read and may be null, but
// anexos and pagamentos are compared in every scenario.
struct CenarioMovimento {
    const char* nome;
    std::function<int()> move;   // answers the destination sale
    int origem;                  // the source sale checked (0: none)
    const char* linhasDestino;   // after the move; "*" skips the check
    const char* linhasOrigem;
    const char* notasOrigem;
    const char* estadoOrigem;
    const char* anexos;          // %D stands for the destination sale
    const char* pagamentos;
};

TEST_F(MovimentoMesaTest, MoveScenariosKeepLinesValuesAndPayments) {
    const CenarioMovimento cenarios[] = {
        {"every line to a free table",
         [] { return TMovimentoMesa::doTransfere(pedido(mesaLivre(2, 6), {{1, 2}, {2, 3}, {3, 1}})).IdVendaDestino; }, 100,
         "1:2:18:2:0:4:S:0 2:3:0:21:0:4:N:1 3:1:35:0:5:4:N:0", "4:1:10:0:0:2:N:0", "4=ERRADO",
         "2 * Transferido para Mesa 6", "%D/3 %D/3",
         // the emptied source takes its payment along, box or not
         "302=7,%D=10 302=7,%D=10"},
        {"part of a line to an occupied table",
         [] { return TMovimentoMesa::doTransfere(pedido(mesaAberta(3, 7), {{1, 0.5}, {3, 1}})).IdVendaDestino; }, 100,
         "1:1:10:0:0:4:N:0 2:1:5:0:0:4:N:0 3:0.5:4.5:0.5:0:4:S:0 4:1:35:0:5:4:N:0",
         "1:1.5:13.5:1.5:0:4:S:0 2:3:0:21:0:4:N:1 3:1:35:0:5:2:N:0 4:1:10:0:0:2:N:0",
         "3=* Transferido para Mesa 7|4=ERRADO", "8 ", "200/4 200/4", "100=10,302=7 100=10,302=7"},
        {"lines to a tab, payments ticked",
         [] { return TMovimentoMesa::doTransfere(pedido(comanda(30), {{2, 3}, {3, 1}}, true)).IdVendaDestino; }, 100,
         // the split group becomes a group of the tab's own
         "1:1:4:0:0:4:N:1 2:3:0:21:0:4:N:2 3:1:35:0:5:4:N:0",
         "1:2:18:2:0:4:S:0 2:3:0:21:0:2:N:1 3:1:35:0:5:2:N:0 4:1:10:0:0:2:N:0",
         "2=* Transferido para Comanda 30|3=* Transferido para Comanda 30|4=ERRADO", "8 ", "300/3 300/3",
         "300=10,302=7 300=10,302=7"},
        {"a merge of three tabs, one pre-closed",
         [] {
             TMovimentoMesa::doAgrupa(QStringLiteral("C"), 300, 30, {301, 302, 303}, 7);
             return 300;
         },
         302, "1:1:4:0:0:4:N:1 2:1:6:0:0:4:S:0 3:2:24:1:0:4:N:0 4:1:0:3:0:4:N:0", "1:2:24:1:0:2:N:0 2:1:6:0:0:2:N:0",
         "1=Transferido para Comanda(s)30|2=", "2 Transferido para Comanda(s)30", "100/3 100/3", "100=10,300=7 100=10,300=7"},
        {"a tab to a free table",
         [] {
             // The lines are expected under the same sale 300, so converting to a free table keeps
             // the sale instead of copying it. That leaves no source to check, hence the 0 and the
             // null fields.
             TMovimentoMesa::doConverte(300, 30, mesaConversao(2, 6, 0, 4), sessao());
             return 300;
         },
         0, "1:1:4:0:0:4:N:1", nullptr, nullptr, nullptr, "100/3 100/3", "100=10,302=7 100=10,302=7"},
        {"a tab to an occupied table",
         [] {
             // This runs after the total was taken for comparison, so the extra line must not add
             // value. Being cancelled, it doesn't count.
             linhaCom(300, 2, 11, 1, 6, "sit_001 = 2");  // a cancelled line goes as cancelled
             pagamento(300, 2);
             TMovimentoMesa::doConverte(300, 30, mesaConversao(3, 7, 200, 8), sessao());
             return 200;
         },
         300, "1:1:10:0:0:4:N:0 2:1:5:0:0:4:N:0 3:1:4:0:0:4:N:1 4:1:6:0:0:2:N:0",
         "1:1:4:0:0:2:N:1 2:1:6:0:0:2:N:0", "1=* Transferido para Mesa 7|2=* Transferido para Mesa 7",
         "2 * Transferido para Mesa 7", "100/3 100/3", "100=10,200=2,302=7 100=10,200=2,302=7"},
    };
    for (const CenarioMovimento& c : cenarios) {
        SCOPED_TRACE(c.nome);
        monta();
        // Taken after monta, so it holds the value of this scenario's starting data: 53 + 15 + 4 +
        // 6 + 24 + 0 = 102.
        const double antes = somaTotais();
        int destino = 0;
        // An unexpected error ends the whole test, since destino would still be 0 and every later
        // comparison would only add noise.
        const QString erro = erroDe([&] { destino = c.move(); });
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        // The id of a newly opened sale is given out by the database, so the expected texts carry
        // %D and the real number is put in here.
        const QString d = QString::number(destino);
        EXPECT_EQ(linhas(destino), QString::fromUtf8(c.linhasDestino));
        if (c.origem) {
            EXPECT_EQ(linhas(c.origem), QString::fromUtf8(c.linhasOrigem));
            EXPECT_EQ(notas(c.origem), QString::fromUtf8(c.notasOrigem));
            EXPECT_EQ(estado(c.origem), QString::fromUtf8(c.estadoOrigem));
        }
        EXPECT_EQ(anexos(), QString::fromUtf8(c.anexos).replace(QStringLiteral("%D"), d));
        EXPECT_EQ(pagamentos(), QString::fromUtf8(c.pagamentos).replace(QStringLiteral("%D"), d));
        // each sale's stored total is its lines, and nothing was gained or lost
        EXPECT_NEAR(somaTotais(), antes, 0.001);
        // Looks at all sales, not just the two in the move, and recomputes each total from its
        // lines plus ven_008 minus ven_007.
        EXPECT_EQ(valor("SELECT count(*) FROM venda v WHERE ven_009 <> fn_total_itens_venda(ven_001, emp_001) "
                        "+ COALESCE(ven_008, 0) - COALESCE(ven_007, 0)")
                      .toInt(),
                  0);
        // a cancelled sale keeps no active line
        EXPECT_EQ(valor("SELECT count(*) FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 "
                        "WHERE v.sit_001 = 2 AND i.sit_001 = 4")
                      .toInt(),
                  0);
    }
}

TEST_F(MovimentoMesaTest, FreeTableMoveOpensATableSaleWithTheSourcesPeople) {
    const TResultadoTransferencia r = TMovimentoMesa::doTransfere(pedido(mesaLivre(2, 6), {{1, 1}}));
    EXPECT_EQ(r.IdMesaDestino, 2);
    EXPECT_FALSE(r.OrigemCancelada);
    EXPECT_EQ(vendaDaMesa(2), r.IdVendaDestino);
    // The text joins type M and table id 2, then 4 people with 2 and 2 covers, then the user and
    // terminal of the request's session.
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_024 || ven_025 || ':' || nro_pessoas || nro_couvert_m || nro_couvert_f || "
                                   "':' || usu_001_1 || ':' || terminal_abertura FROM venda WHERE ven_001 = %1")
                        .arg(r.IdVendaDestino))
                  .v.toString(),
              QStringLiteral("M2:422:7:CAIXA1"));
    // a part moved to a new sale keeps the source's line number
    EXPECT_EQ(linhas(r.IdVendaDestino), QStringLiteral("1:1:9:1:0:4:S:0"));
    // from a tab the new table sale has no people
    monta();
    const int venda = TMovimentoMesa::doTransfere(pedido(mesaLivre(2, 6), {{1, 1}}, false, 300, "C", 30)).IdVendaDestino;
    EXPECT_EQ(valor(QStringLiteral("SELECT nro_pessoas FROM venda WHERE ven_001 = %1").arg(venda)).toInt(), 0);
    // The only line of tab 30 was moved, so its sale ends cancelled with the destination in its
    // note.
    EXPECT_EQ(estado(300), QStringLiteral("2 * Transferido para Mesa 6"));
}

TEST_F(MovimentoMesaTest, RefusedMovesWriteNothing) {
    struct Caso {
        // prepara changes the data the way another station would after the screen was loaded,
        // while move still sends what that screen had shown.
        const char* nome;
        std::function<void()> prepara;
        std::function<void()> move;
        const char* texto;
    };
    // The refusals have to come from what the database holds now, not from the status in the
    // request. In the merge of 301 and 100, tab 301 alone would be acceptable, so the case also
    // shows that one bad sale stops the whole list.
    const Caso casos[] = {
        {"more than the line holds", [] {}, [] { TMovimentoMesa::doTransfere(pedido(mesaAberta(3, 7), {{1, 2.5}})); },
         "A quantidade a transferir do item 1 não pode passar de 2,000 !"},
        {"nothing of a line", [] {}, [] { TMovimentoMesa::doTransfere(pedido(mesaAberta(3, 7), {{1, 0}})); },
         "A quantidade a transferir do item 1 deve ser maior que zero !"},
        {"a line cancelled meanwhile", [] {}, [] { TMovimentoMesa::doTransfere(pedido(mesaAberta(3, 7), {{4, 1}})); },
         "O item 4 não está mais ativo na MESA 5. Nada foi alterado."},
        {"a source pre-closed meanwhile", [] { TestDatabase::Exec("UPDATE venda SET sit_001 = 21 WHERE ven_001 = 100"); },
         [] { TMovimentoMesa::doTransfere(pedido(mesaAberta(3, 7), {{1, 1}})); },
         "A MESA 5 já foi pré-fechada nesse meio tempo. Nada foi alterado."},
        {"a destination closed meanwhile", [] { TestDatabase::Exec("UPDATE venda SET sit_001 = 1 WHERE ven_001 = 200"); },
         [] { TMovimentoMesa::doTransfere(pedido(mesaAberta(3, 7), {{1, 1}})); },
         "A MESA 7 não está mais aberta. Nada foi alterado."},
        {"a free table opened meanwhile", [] { vendaMesa(400, "M", 2, 8); },
         [] { TMovimentoMesa::doTransfere(pedido(mesaLivre(2, 6), {{1, 1}})); }, "Essa MESA nº: 6 já se encontra aberta !"},
        {"another company's tab", [] { vendaMesa(600, "C", 40, 8, 0, 0, 2); },
         [] { TMovimentoMesa::doTransfere(pedido(comanda(40), {{1, 1}})); },
         "A COMANDA 40 não está mais aberta. Nada foi alterado."},
        {"a merge into a pre-closed sale", [] { TestDatabase::Exec("UPDATE venda SET sit_001 = 21 WHERE ven_001 = 300"); },
         [] { TMovimentoMesa::doAgrupa(QStringLiteral("C"), 300, 30, {301}, 7); },
         "A COMANDA 30 já foi pré-fechada nesse meio tempo. Nada foi alterado."},
        {"a merge of a sale of the other channel", [] {},
         [] { TMovimentoMesa::doAgrupa(QStringLiteral("C"), 300, 30, {301, 100}, 7); }, "A venda 100 não é de Comanda(s)."},
        {"a tab without lines", [] { TestDatabase::Exec("DELETE FROM vendaitem WHERE ven_001 = 300"); },
         [] { TMovimentoMesa::doConverte(300, 30, mesaConversao(3, 7, 200, 8), sessao()); }, "Erro ao executar Conversão !"},
        {"a tab onto a table opened meanwhile", [] { vendaMesa(400, "M", 2, 8); },
         [] { TMovimentoMesa::doConverte(300, 30, mesaConversao(2, 6, 0, 4), sessao()); },
         "Erro [CONVERTER COMANDA PARA MESA LIVRE]\r\nEssa MESA nº: 6 já se encontra aberta !"},
        {"a tab onto a reserved table", [] {},
         [] { TMovimentoMesa::doConverte(300, 30, mesaConversao(2, 6, 0, 19), sessao()); },
         "Erro [CONVERTER COMANDA PARA MESA OCUPADA]\r\nA MESA 6 está reservada e não tem venda aberta: abra a mesa antes "
         "de converter."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        monta();
        c.prepara();
        // Taken after prepara, so the other station's change belongs to the expected state and
        // only writes by the refused move can make a difference.
        const QString antes = fotografia();
        EXPECT_EQ(erroDe(c.move), QString::fromUtf8(c.texto));
        EXPECT_EQ(fotografia(), antes);
    }
}

TEST_F(MovimentoMesaTest, AFailureOnTheThirdLineLeavesBothSalesAsTheyWere) {
    // Covers the three ways of writing: into a new sale, into an open one, and by merging. The
    // pizza is the last of the three active lines, so two lines come before the failure and have
    // to be undone with it.
    const std::function<void()> moves[] = {
        [] { TMovimentoMesa::doTransfere(pedido(mesaLivre(2, 6), {{1, 2}, {2, 3}, {3, 1}}, true)); },
        [] { TMovimentoMesa::doTransfere(pedido(mesaAberta(3, 7), {{1, 1}, {2, 3}, {3, 1}}, true)); },
        [] { TMovimentoMesa::doAgrupa(QStringLiteral("M"), 200, 7, {100}, 7); },
    };
    for (const auto& move : moves) {
        // The fixture must be rebuilt before the constraint exists, because monta puts product 13
        // on sale 302. NOT VALID is needed for the same reason: PostgreSQL then skips the rows
        // already there but still checks every new or updated one.
        monta();
        // the pizza, the third line, may not leave its sale
        TestDatabase::Exec("ALTER TABLE vendaitem ADD CONSTRAINT ck_falha_teste CHECK (ven_001 = 100 OR mat_001 <> 13) NOT VALID");
        const QString antes = fotografia();
        const QString erro = erroDe(move);
        // Finding the constraint's name in the message proves the move got as far as the pizza
        // line. A refusal up front would also leave the data unchanged and prove nothing about the
        // rollback.
        EXPECT_TRUE(erro.contains(QLatin1String("ck_falha_teste"))) << erro.toStdString();
        EXPECT_EQ(fotografia(), antes);
        // A free-table move has to open a sale before it can place lines there, and that sale must
        // disappear with the rest.
        EXPECT_EQ(vendaDaMesa(2), 0);
        // Must come before the next round, whose monta would otherwise be refused when it inserts
        // the pizza of sale 302.
        TestDatabase::Exec("ALTER TABLE vendaitem DROP CONSTRAINT ck_falha_teste");
    }
}

TEST_F(MovimentoMesaTest, DestinationListsAreTheLoggedCompanys) {
    mesa(4, 8, 19);                    // reserved: never a destination
    mesa(5, 9);
    vendaMesa(500, "M", 5, 21);        // pre-closed: neither free nor open
    mesa(6, 10, 4, 2);                 // another company's free table
    vendaMesa(600, "C", 40, 8, 0, 0, 2);  // another company's tab
    // Joins the list in the order it was returned, as in M6:LIVRE, so the checks below also cover
    // sorting.
    const auto texto = [](const std::vector<TDestinoMesa>& ds) {
        QStringList r;
        for (const TDestinoMesa& d : ds) r << QStringLiteral("%1%2:%3").arg(d.Tipo).arg(d.NroMesa).arg(d.DescStatus);
        return r.join(QLatin1Char(' '));
    };
    // The arguments are the status wanted, the table number to leave out and the tab number to
    // leave out, with 0 for none. Table 6 is the only one left: 5, 7 and 9 have sales, 8 is
    // reserved and 10 belongs to company 2.
    EXPECT_EQ(texto(TMovimentoMesa::doDestinos(4, 5, 0)), QStringLiteral("M6:LIVRE"));
    const QString abertos = texto(TMovimentoMesa::doDestinos(8, 5, 0));
    // Tabs come before tables: the list starts with tab 30 and ends with table 7. The status text
    // is fetched from fn_situacoes instead of being repeated here.
    EXPECT_TRUE(abertos.startsWith(QLatin1String("C30:"))) << abertos.toStdString();
    EXPECT_FALSE(abertos.contains(QLatin1String("M5:")));
    EXPECT_FALSE(abertos.contains(QLatin1String("C32:")));  // pre-closed tab
    EXPECT_FALSE(abertos.contains(QLatin1String("C40:")));
    EXPECT_TRUE(abertos.endsWith(QLatin1String("M7:") + valor("SELECT fn_situacoes(8)").v.toString()));
    // from tab 31 the other open tabs and the open tables
    const QString daComanda = texto(TMovimentoMesa::doDestinos(8, 0, 31));
    EXPECT_FALSE(daComanda.contains(QLatin1String("C31:")));
    EXPECT_TRUE(daComanda.contains(QLatin1String("M5:")));

    // the merge list shows table numbers, not table ids
    QStringList agrupaveis;
    for (const auto& c : TMovimentoMesa::doCandidatosAgrupamento(QStringLiteral("M"), 200))
        agrupaveis << c.Descricao + QLatin1Char('=') + QString::number(c.ValorVenda);
    // Table 5 has id 1 and table 9 has id 5, so ids would give a different text. Table 9 shows
    // that a pre-closed sale can be merged; it is worth 0 because it has no lines. The
    // destination, sale 200, is not in its own list.
    EXPECT_EQ(agrupaveis.join(QLatin1Char(' ')), QStringLiteral("MESA 5=53 MESA 9=0"));
    QStringList conversao;
    for (const auto& m : TMovimentoMesa::doMesasConversao(true)) conversao << m.Descricao;
    // With true the list has every table of the company, the reserved one included, but not table
    // 10 of company 2. With false a single table remains.
    EXPECT_EQ(conversao.join(QLatin1Char('|')),
              QStringLiteral("5 - MESA 5 [OCUPADA]|6 - MESA 6 [LIVRE]|7 - MESA 7 [OCUPADA]|8 - MESA 8 [DESCONHECIDO]|"
                             "9 - MESA 9 [PRÉ-FECHADA]"));
    EXPECT_EQ(TMovimentoMesa::doMesasConversao(false).size(), 1u);
}

// ---- other stations at once ----

// Another station's line for the sale, as the board adds it.
TNovoItemVenda novaLinha() {
    // No line in the fixture has a total of 3, and no split in the races produces one. The race
    // test depends on this to find the added line by its total, wherever it ended up.
    TNovoItemVenda n;
    n.IdProduto = 11;
    n.Quantidade = 1;
    n.ValorUnitario = 3;
    n.ValorTotal = 3;
    return n;
}


// The move takes its connection as a parameter because each station runs in its own thread, and a
// Qt database connection may only be used in the thread that created it.
struct Corrida {
    const char* nome;
    std::function<void(QSqlDatabase)> move;
    int origem;
    int destino;  // 0: a new sale on table 6
};

TEST_F(MovimentoMesaTest, LinesAddedWhileAMoveRunsAreMovedKeptOrRefused) {
    // The first, second and fourth moves take all the active lines sale 100 starts with, so they
    // can close the source while the new line is on its way. The split leaves the source open.
    const Corrida corridas[] = {
        {"transfer", [](QSqlDatabase db) { TMovimentoMesa::doTransfere(pedido(mesaLivre(2, 6), {{1, 2}, {2, 3}, {3, 1}}), db); },
         100, 0},
        {"join", [](QSqlDatabase db) { TMovimentoMesa::doTransfere(pedido(mesaAberta(3, 7), {{1, 2}, {2, 3}, {3, 1}}), db); },
         100, 200},
        {"split", [](QSqlDatabase db) { TMovimentoMesa::doTransfere(pedido(mesaAberta(3, 7), {{1, 0.5}}), db); }, 100, 200},
        {"merge", [](QSqlDatabase db) { TMovimentoMesa::doAgrupa(QStringLiteral("M"), 200, 7, {100}, 7, db); }, 100, 200},
    };
    for (const Corrida& c : corridas) {
        for (const bool noDestino : {false, true}) {
            // The sale on the free table does not exist until the move creates it, so no other
            // station could add a line to it beforehand.
            if (noDestino && c.destino == 0) continue;
            for (const bool linhaPrimeiro : {true, false}) {
                SCOPED_TRACE(std::string(c.nome) + (noDestino ? " / line to the destination" : " / line to the source") +
                             (linhaPrimeiro ? " / line first" : " / move first"));
                monta();
                const double antes = somaTotais();
                const int alvo = noDestino ? c.destino : c.origem;
                // A third station holds both sales, so the two queue up in a known order.
                QSqlDatabase h = abreConexao(QStringLiteral("estacao_h"));
                {
                    QSqlQuery q(h);
                    ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
                    // These row locks last until the COMMIT below. Both stations need one of these
                    // sales, so each blocks on arrival and the order of arrival decides who goes
                    // first.
                    ASSERT_TRUE(q.exec(QStringLiteral("SELECT 1 FROM venda WHERE ven_001 IN (100, 200) ORDER BY ven_001 "
                                                      "FOR UPDATE")));
                }
                // Written by a station's thread and read by this one. The two error texts can be
                // plain strings because each is written by one thread only and read after both
                // threads have ended.
                std::atomic<int> item{0};
                std::atomic<bool> recusada{false};
                QString erroMove, erroLinha;
                const auto adiciona = [&](QSqlDatabase db) {
                    try {
                        item = TLancamentoVenda::doAdicionaItemVenda(alvo, novaLinha(), {}, db).Item;
                    } catch (const EVendaNaoAceitaItens&) {
                        // A refusal because the sale no longer accepts lines is a valid result of
                        // the race and is judged later. Any other exception is kept as a failure.
                        recusada = true;
                    } catch (const Exception& e) {
                        erroLinha = e.message();
                    }
                };
                const auto move = [&](QSqlDatabase db) {
                    try {
                        c.move(db);
                    } catch (const Exception& e) {
                        erroMove = e.message();
                    }
                };
                // The two lambdas have different types, so one arm is wrapped in std::function to
                // give the conditional a common type.
                QThread* primeiro = iniciaEstacao(QStringLiteral("estacao_a"),
                                                  linhaPrimeiro ? std::function<void(QSqlDatabase)>(adiciona) : move);
                // The second station may start only once the first is seen waiting; otherwise
                // thread start-up would decide the order.
                esperaAte(1);
                QThread* segundo = iniciaEstacao(QStringLiteral("estacao_b"),
                                                 linhaPrimeiro ? std::function<void(QSqlDatabase)>(move) : adiciona);
                // Both must be queued before the locks are released, or the second could arrive
                // after the first had finished and there would be no race.
                esperaAte(2);
                QSqlQuery(h).exec(QStringLiteral("COMMIT"));
                primeiro->wait();
                segundo->wait();
                delete primeiro;
                delete segundo;
                h.close();
                // The handle has to be let go before removeDatabase, which expects no open use of
                // the connection. The same name is registered again in the next round.
                h = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("estacao_h"));

                EXPECT_TRUE(erroMove.isEmpty()) << erroMove.toStdString();
                EXPECT_TRUE(erroLinha.isEmpty()) << erroLinha.toStdString();
                if (recusada) {
                    // only a source the move closed refuses it
                    EXPECT_FALSE(noDestino);
                    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = %1").arg(alvo)).toInt(), 2);
                    // A refused line must not have added its 3 to any sale.
                    EXPECT_NEAR(somaTotais(), antes, 0.001);
                } else {
                    ASSERT_GT(item.load(), 0);
                    // the line is somewhere exactly once, active, on an open sale
                    EXPECT_EQ(valor("SELECT count(*) FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 "
                                    "WHERE i.sit_001 = 4 AND i.ite_005 = 3 AND v.sit_001 = 8")
                                  .toInt(),
                              1);
                    // On the destination, moved lines and the new line compete for the next
                    // number. Reading back total 3 and status 4 under the number the station was
                    // given shows that the move neither reused nor renumbered it.
                    if (noDestino)  // it keeps its own number
                        EXPECT_EQ(valor(QStringLiteral("SELECT ite_005::float8 || ':' || sit_001 FROM vendaitem "
                                                       "WHERE ven_001 = %1 AND ite_001 = %2")
                                            .arg(alvo)
                                            .arg(item.load()))
                                      .v.toString(),
                                  QStringLiteral("3:4"));
                    // The added line is the only value that came in, so the total rises by exactly
                    // 3 whether the line stayed where it was added or went along with the move.
                    EXPECT_NEAR(somaTotais(), antes + 3, 0.001);
                }
                EXPECT_EQ(valor("SELECT count(*) FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 "
                                "WHERE v.sit_001 = 2 AND i.sit_001 = 4")
                              .toInt(),
                          0);
                EXPECT_EQ(valor("SELECT count(*) FROM venda v WHERE ven_009 <> fn_total_itens_venda(ven_001, emp_001) "
                                "+ COALESCE(ven_008, 0) - COALESCE(ven_007, 0)")
                              .toInt(),
                          0);
            }
        }
    }
}

}  // namespace
