// Opening tables and tabs, adding their items, the attendants, people and customer of a sale
// and the touch picker's lists, against the real database; stations racing on two connections.
#include "MesasFixture.h"

#include "core/uFuncoesDB.h"
#include "core/uSenhaUsuario.h"
#include "sales/uItemFracionado.h"
#include "support/CasosFracao.h"
#include "support/TestDatabase.h"
#include "tables/uAberturaMesa.h"
#include "tables/uAtendentesMesa.h"
#include "tables/uLancamentoMesa.h"
#include "tables/uPessoasMesa.h"
#include "tables/uProdutoTouchDados.h"

#include <QSqlQuery>
#include <QThread>
#include <atomic>

using namespace zunfo;
using namespace zunfo::mesas;
using namespace zunfo::test;

namespace {

// Adds to the board's fixture four users and two products that the expected values below rely on:
// product 10 at 25,00, found by code or GTIN, and product 11 at 8,00. The static helpers build the
// order, station and line entry with fixed values, so a test names only what matters to it.
class MesaItensTest : public MesasTest {
protected:
    void SetUp() override {
        MesasTest::SetUp();
        // The base SetUp may have skipped or failed, and its return does not leave this one; the
        // inserts below need the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Users outlive a test unless deleted, so rows left by an interrupted run would clash with
        // the keys inserted next.
        TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 BETWEEN 50 AND 59");
        // Two waiters (one with the right to cancel), a manager who is not a waiter, an
        // inactive waiter.
        usuario(50, "BRUNO", true, 4, true);
        usuario(51, "ANA", true, 4, false);
        usuario(52, "GERENTE", false, 4, true);
        usuario(53, "ZECA", true, 3, true);
        produtoCom({10, "10"}, "mat_003 = 'PIZZA', mat_008 = 25, gtin = '7891000100103', mat_021 = 2");
        produtoCom({11, "11"}, "mat_003 = 'SUCO', mat_008 = 8");
    }
    void TearDown() override {
        // TearDown also runs for a skipped test, when there may be no database to delete from.
        if (TestDatabase::Available()) TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 BETWEEN 50 AND 59");
        MesasTest::TearDown();
    }
    // The password is "s" followed by the id, so user 50 signs in with s50; only its hash is
    // stored. Situation 4 is an active user and 3 an inactive one.
    static void usuario(int id, const char* nome, bool garcom, int situacao, bool cancela) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003, usu_004, sit_001, "
                                          "b_funcao_garcom, b_cancelamento_mesa) VALUES (%1, '%2', '%2', '%3', %4, %5, %6)")
                               .arg(id)
                               .arg(QLatin1String(nome))
                               .arg(SenhaUsuario::GeraHash(QStringLiteral("s%1").arg(id), 1000))
                               .arg(situacao)
                               .arg(garcom ? "true" : "false")
                               .arg(cancela ? "true" : "false"));
    }
    // Only one of the two numbers is set: channel "M" fills IdMesa with the table's key, not its
    // printed number, and another channel fills Comanda. The user 7, cash register 3 and terminal
    // come back in the row the opening test compares.
    static TPedidoAbertura pedido(const char* canal, int mesaOuComanda) {
        TPedidoAbertura p;
        p.IdEmpresa = 1;
        p.Canal = QLatin1String(canal);
        (p.Canal == QLatin1String("M") ? p.IdMesa : p.Comanda) = mesaOuComanda;
        p.IdUsuario = 7;
        p.IdCaixa = 3;
        p.Terminal = QStringLiteral("CAIXA01");
        p.NumeroPedidoPorCanal = 1;
        return p;
    }
    static TEstacaoVenda estacao(const char* canal = "M") {
        TEstacaoVenda e;
        e.IdEmpresa = 1;
        e.IdUsuario = 7;
        e.Canal = QLatin1String(canal);
        return e;
    }
    // The waiter defaults to 50, one of the seeded active waiters, and differs from the station's
    // user 7, so a line shows which of the two was stored.
    static TEntradaMesa entrada(double qtde, double unitario, int garcom = 50) {
        TEntradaMesa e;
        e.Quantidade = qtde;
        e.ValorUnitario = unitario;
        e.IdGarcom = garcom;
        e.CodigoImpressora = 2;
        return e;
    }
    // Lets a test compare a whole row as one text. The queries join columns with concat_ws, which
    // drops NULLs and would shift the rest, so a column that may be NULL is wrapped in coalesce or
    // tested with IS NULL.
    static std::string linha(const QString& sql) { return valor(sql).toString(); }
};

}  // namespace

// ---- opening ----

TEST_F(MesaItensTest, OpensATableWithEveryColumnAndClearsItsReservation) {
    // Situation 19 together with the reservation columns filled below makes the table reserved;
    // opening must bring it back to 4 and clear the four columns.
    mesa(5, 7, 19);
    TestDatabase::Exec("UPDATE mesa SET nome_reserva = 'JOSE', telefone_reserva = '119', data_reserva = current_date, "
                       "hora_reserva = '20:00' WHERE mes_001 = 5");
    vendaMesa(40, "M", 9, 1);  // today's table sale with order number 140; the key goes on from 40
    vendaMesa(90, "M", 9, 1, 0, 0, 2);  // another company's keys do not count
    // Sale 90 would push the key to 91 if companies shared one sequence; it is also moved to
    // yesterday, away from today's order numbers.
    TestDatabase::Exec("UPDATE venda SET ven_004 = ven_004 - interval '1 day' WHERE ven_001 = 90");
    const TAberturaVenda r = TAberturaMesa::doAbreVenda(pedido("M", 5));
    EXPECT_FALSE(r.JaAberta);
    EXPECT_EQ(r.IdVenda, 41);
    // The brackets around ven_027 tell an empty text from NULL: with NULL the whole bracketed
    // piece would vanish from the row instead of showing as [].
    EXPECT_EQ(linha("SELECT concat_ws('|', ven_002, emp_001, dat_001_1 IS NOT NULL, ven_025, cli_001, sit_001, "
                    "usu_001_1, ven_024, ven_029, ven_004::date = current_date, ven_023, id_caixa_abertura, "
                    "coalesce(ven_026::text, 'null'), terminal_abertura, '[' || ven_027 || ']') FROM venda "
                    "WHERE ven_001 = 41"),
              "0|1|t|5|0|8|7|M|141|t|N|3|null|CAIXA01|[]");
    // The number handed back must be the one stored in ven_029, the 140 of sale 40 plus one.
    EXPECT_EQ(r.NumeroSenha, 141);
    EXPECT_EQ(linha("SELECT concat_ws('|', sit_001, coalesce(nome_reserva, 'null'), coalesce(telefone_reserva, 'null'), "
                    "data_reserva IS NULL, hora_reserva IS NULL) FROM mesa WHERE mes_001 = 5"),
              "4|null|null|t|t");

    // A tab: no table, its number, the customer registered at opening.
    TPedidoAbertura tab = pedido("C", 120);
    tab.IdCliente = 33;
    const TAberturaVenda c = TAberturaMesa::doAbreVenda(tab);
    // The tab gets order number 1 although the tables are already at 141, because the order asks
    // for numbering by channel.
    EXPECT_EQ(linha(QStringLiteral("SELECT concat_ws('|', ven_025, ven_026, ven_024, cli_001, ven_029) FROM venda "
                                   "WHERE ven_001 = %1")
                        .arg(c.IdVenda)),
              "0|120|C|33|1");
}

TEST_F(MesaItensTest, AnOpenSaleOfTheTableOrTabRefusesASecondOne) {
    mesa(5, 7);
    const struct {
        const char* canal;
        int situacao;
        bool aberta;
    } casos[] = {{"M", 8, true},  {"M", 15, true}, {"M", 19, true}, {"M", 21, true}, {"M", 1, false},
                 {"M", 2, false}, {"C", 8, true},  {"C", 21, true}, {"C", 1, false}};
    // Situations 8, 15, 19 and 21 keep a table occupied, while 1 and 2 leave it free. The tab
    // cases repeat 8, 21 and 1.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.canal) + " " + std::to_string(c.situacao));
        // Each case needs an empty sale table, since the keys 1 and 2 are used again and a sale
        // left from the case before could block the opening.
        TestDatabase::Truncate({"venda"});
        vendaMesa(1, c.canal, QLatin1String(c.canal) == QLatin1String("M") ? 5 : 120, c.situacao);
        // This sale is open on the same table or tab number but belongs to company 2, so it must
        // not make the free cases come back as already open.
        vendaMesa(2, c.canal, QLatin1String(c.canal) == QLatin1String("M") ? 5 : 120, 8, 0, 0, 2);  // other company
        const TAberturaVenda r = TAberturaMesa::doAbreVenda(pedido(c.canal, QLatin1String(c.canal) == QLatin1String("M") ? 5 : 120));
        EXPECT_EQ(r.JaAberta, c.aberta);
        // Counts the rows as well as the answer: a refusal leaves the one sale that was there, an
        // accepted opening makes two.
        EXPECT_EQ(contagem("venda", "emp_001 = 1"), c.aberta ? 1 : 2);
    }
    EXPECT_EQ(TAberturaMesa::TextoJaAberta(QStringLiteral("C"), 120).toStdString(),
              "Essa COMANDA nº: 120 já se encontra aberta !");
}

TEST_F(MesaItensTest, TabNumbersOutsideTheRangeAreRefusedWithTheLimits) {
    const struct {
        int numero;
        bool aceita;
    } casos[] = {{100, true}, {500, true}, {99, false}, {501, false}, {0, false}};
    // Both limits belong to the range, so 100 and 500 pass while 99 and 501 do not. An empty
    // message means the number is accepted.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        const QString m = TAberturaMesa::doValidaFaixaComanda(c.numero, 100, 500);
        EXPECT_EQ(m.isEmpty(), c.aceita);
        if (!c.aceita)
            EXPECT_EQ(m.toStdString(), "A Comanda \"" + std::to_string(c.numero) +
                                           "\" está fora dos limites configurados !\r\nLimite: 100 até 500");
    }
    EXPECT_EQ(TAberturaMesa::TextoMesaNaoExiste(QStringLiteral("12")).toStdString(), "A Mesa \"12\" não existe !");
    EXPECT_EQ(TAberturaMesa::TextoPerguntaReservada(3).toStdString(),
              "A MESA 3 está reservada, gostaria de abrir mesmo assim ?");
}

TEST_F(MesaItensTest, TwoStationsOpeningOneTabOrTableAtOnceMakeOneSale) {
    mesa(5, 7);
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(rodada);
        // Odd rounds race for table 5 and even rounds for a tab of their own, 200, 202 and so on
        // up to 208.
        const TPedidoAbertura p = rodada % 2 ? pedido("M", 5) : pedido("C", 200 + rodada);
        // Frees table 5 for the next round. The tab sales stay, which is why five of them are
        // expected at the end.
        TestDatabase::Exec("DELETE FROM venda WHERE ven_024 = 'M'");
        std::atomic<int> prontos{0}, abertas{0}, recusadas{0}, erros{0};
        const auto estacao = [&](QSqlDatabase db) {
            // Each station announces itself and spins until the other has too, so both openings
            // start together and really overlap.
            ++prontos;
            while (prontos < 2) QThread::yieldCurrentThread();
            try {
                (TAberturaMesa::doAbreVenda(p, db).JaAberta ? recusadas : abertas)++;
            } catch (const Exception& e) {
                // The error is caught inside the station's thread, since an exception leaving a
                // thread would end the whole program, and is reported as a test failure.
                ++erros;
                ADD_FAILURE() << e.message().toStdString();
            }
        };
        emDuasEstacoes(estacao);
        // One station wins and the other is told the sale is already open. Two winners would mean
        // the check and the insert can be split by the other station.
        EXPECT_EQ(abertas, 1);
        EXPECT_EQ(recusadas, 1);
        EXPECT_EQ(erros, 0);
    }
    EXPECT_EQ(contagem("venda", "ven_024 = 'C'"), 5);
    // Fails if two sales ever received the same key, whichever channel they came from.
    EXPECT_EQ(valor("SELECT count(DISTINCT ven_001) FROM venda").toInt(), contagem("venda"));
}

// ---- items ----

TEST_F(MesaItensTest, InsertsTheLineMarkedForTheKitchen) {
    vendaMesa(1, "M", 5, 8);
    linhaCom(1, 1, 11, 1, 8);
    TLancamentoMesa l(estacao());
    auto p = l.doBuscaProduto(QStringLiteral("7891000100103"), 1);  // by GTIN
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Item.Produto.Id, 10);
    EXPECT_EQ(p->UltimoItem, 1);
    EXPECT_EQ(p->IdGarcom, 7);  // the waiter of the sale's last line
    EXPECT_EQ(p->Item.Tamanho.toStdString(), "M");
    TEntradaMesa e = entrada(2, 25);
    e.Observacao = QStringLiteral("SEM CEBOLA");
    // The last argument turns merging off, so a new line is expected, numbered one after the last:
    // 2.
    const TItemLancado r = l.doInsereItem(1, *p, e, false);
    EXPECT_EQ(r.Item, 2);
    // The time of the line changes from run to run, so only its hh:mm:ss shape is compared. The
    // waiter is the 50 typed in the entry, not the 7 suggested by the search, and -1 stands for a
    // line outside any fraction group.
    EXPECT_EQ(linha("SELECT concat_ws('|', emp_001, mat_001, ite_002::float8, ite_003::float8, ite_005::float8, "
                    "desconto::float8, ite_006, ite_009 ~ '^\\d\\d:\\d\\d:\\d\\d$', gar_001, ite_013, ite_012, sit_001, "
                    "ite_011, ite_008, tamanho, b_venda_tamanho, coalesce(item_fracionado, -1), "
                    "quantidade_impressao::float8) FROM vendaitem WHERE ven_001 = 1 AND ite_001 = 2"),
              "1|10|2|25|50|0|SEM CEBOLA|t|50|2|N|4|S|N|M|f|-1|2");
    // The 8,00 of the line already there plus 2 x 25,00 of the new one.
    EXPECT_DOUBLE_EQ(numero("SELECT ven_009 FROM venda WHERE ven_001 = 1"), 58);

    // A sale without lines takes the first active waiter as its default.
    vendaMesa(2, "M", 6, 8);
    // The default is 50 although ANA, user 51, comes before BRUNO by name, so the first waiter
    // here is not the first of the list shown by doGarcons.
    EXPECT_EQ(l.doBuscaProduto(QStringLiteral("10"), 2)->IdGarcom, 50);
    EXPECT_FALSE(l.doBuscaProduto(QStringLiteral("999"), 2));
}

TEST_F(MesaItensTest, MergesEqualLinesButNeverIntoADiscountedOne) {
    vendaMesa(1, "M", 5, 8);
    TLancamentoMesa l(estacao());
    auto p = l.doBuscaProduto(QStringLiteral("10"), 1);
    l.doInsereItem(1, *p, entrada(1, 25), true);
    // Same product, price and size on a line not yet sent to the kitchen: quantities add up to 1 +
    // 2 = 3, the total to 75,00, and the quantity to print follows them.
    const TItemLancado r = l.doInsereItem(1, *p, entrada(2, 25), true);
    EXPECT_TRUE(r.Agrupado);
    EXPECT_EQ(linha("SELECT concat_ws('|', count(*), sum(ite_002)::float8, sum(ite_005)::float8, "
                    "sum(quantidade_impressao)::float8, min(ite_011), min(ite_008)) FROM vendaitem WHERE ven_001 = 1"),
              "1|3|75|3|S|N");
    // Once sent to the kitchen the line keeps its quantity: the next one is a line of its own,
    // so the kitchen is not asked for the whole quantity again.
    TestDatabase::Exec("UPDATE vendaitem SET ite_008 = 'S', ite_011 = 'N' WHERE ven_001 = 1");
    // Sets ite_008 to S and ite_011 to N first, the reverse of a fresh line, which is how a line
    // looks once the kitchen has it.
    EXPECT_FALSE(l.doInsereItem(1, *p, entrada(1, 25), true).Agrupado);
    // Another price or size is another line.
    EXPECT_FALSE(l.doInsereItem(1, *p, entrada(1, 20), true).Agrupado);
    EXPECT_EQ(contagem("vendaitem", "ven_001 = 1"), 3);
    TestDatabase::Exec("DELETE FROM vendaitem");

    // A category left out of the receipt: total 0, the value as discount; such a line is
    // never merged into.
    TestDatabase::Exec("UPDATE categoria SET nao_totaliza_cupom = true");
    // Read again after the category changed, because the flag travels inside the product found and
    // an earlier result would still carry the old value.
    auto brinde = l.doBuscaProduto(QStringLiteral("11"), 1);
    EXPECT_TRUE(brinde->NaoTotalizaCupom);
    l.doInsereItem(1, *brinde, entrada(2, 8), true);
    EXPECT_FALSE(l.doInsereItem(1, *brinde, entrada(1, 8), true).Agrupado);
    // Two units at 8,00 give a total of 0 and a discount of 16, and the single unit gives 0 and 8.
    // They stay two lines despite the equal product and price.
    EXPECT_EQ(linha("SELECT string_agg(concat_ws('|', ite_002::float8, ite_005::float8, desconto::float8), ';' ORDER BY "
                    "ite_001) FROM vendaitem WHERE ven_001 = 1 AND mat_001 = 11"),
              "2|0|16;1|0|8");
    // Both lines have a total of 0, so the sale comes to 0 as well, with nothing left of the lines
    // deleted above.
    EXPECT_DOUBLE_EQ(numero("SELECT ven_009 FROM venda WHERE ven_001 = 1"), 0);
}

TEST_F(MesaItensTest, ValidatesQuantityAndPrice) {
    const struct {
        double qtde, unitario;
        bool zero;
        const char* texto;
    } casos[] = {
        {0.0005, 10, false, "Quantidade inválida !"},
        {0.001, 10, false, ""},
        {999999, 10, false, ""},
        {1000000, 10, false, "Quantidade inválida !"},
        {1, 99999999, false, ""},
        {1, 100000000, false, "Valor unitário inválido !"},
        {1, 0, false, "Valor unitário precisa ser maior que \"0,00\" !"},
        {1, 0, true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.qtde) + " x " + std::to_string(c.unitario));
        // An empty text means valid. Quantity runs from 0,001 to 999999 and the price up to
        // 99999999, limits included; a price of zero passes only when the third argument allows
        // it.
        EXPECT_EQ(TLancamentoMesa::doValidaItem(c.qtde, c.unitario, c.zero).toStdString(), c.texto);
    }
}

TEST_F(MesaItensTest, ScaleLabelValueBecomesTheQuantityAtTheUnitPrice) {
    vendaMesa(1, "C", 120, 8);
    produtoCom({50, "50"}, "mat_008 = 25, b_peso_balanca = true");
    TConfigEtiquetaBalanca cfg;
    cfg.Ativa = true;
    // "2" + code 000050 + "0" + total 10,00 + check digit
    QString base = QStringLiteral("200005001000");
    int soma = 0;
    // The check digit weighs the digits 1 and 3 in turn, as EAN-13 does. Here 2 x 1 + 5 x 3 + 1 x
    // 1 = 18, so the digit is 10 - 8 = 2; the outer remainder turns a 10 into 0.
    for (int i = 0; i < 12; ++i) soma += base.at(i).digitValue() * (i % 2 ? 3 : 1);
    const QString etiqueta = base + QString::number((10 - soma % 10) % 10);
    TLancamentoMesa l(estacao("C"));
    auto r = l.doBuscaEtiqueta(etiqueta, 1, cfg);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first.Item.Produto.Id, 50);
    // The label carries a price, not a weight: 10,00 divided by the product's 25,00 gives 0,4.
    EXPECT_DOUBLE_EQ(r->second, 0.4);
    EXPECT_FALSE(l.doBuscaEtiqueta(QStringLiteral("10"), 1, cfg));  // an ordinary code
    // Starting from 11 instead of 10 gives 3, one more than the right digit, so the label is well
    // formed except for its check. That raises an error, while an ordinary code merely finds no
    // label.
    EXPECT_EQ(erroDe([&] { l.doBuscaEtiqueta(base + QString::number((11 - soma % 10) % 10), 1, cfg); }).toStdString(),
              TLancamentoMesa::TextoEtiquetaInvalida);
}

TEST_F(MesaItensTest, FractionLinesTakeTheNextGroupOfTheSale) {
    vendaMesa(1, "M", 5, 8);
    // Group 4 is already in use in this sale, so the next split must take 5 and the one after it
    // 6.
    linhaCom(1, 1, 11, 1, 8, "item_fracionado = 4");
    TLancamentoMesa l(estacao());
    const auto metade = [](int produto) {
        TNovoItemVenda n;
        n.IdProduto = produto;
        n.Quantidade = 0.5;
        n.ValorUnitario = 25;
        n.ValorTotal = 12.5;
        n.Tamanho = QStringLiteral("M");
        return n;
    };
    auto a = l.doInsereFracionados(1, {metade(10), metade(11)});
    // The same product twice must still make two lines, since the halves of one split are never
    // merged here.
    auto b = l.doInsereFracionados(1, {metade(10), metade(10)});
    EXPECT_EQ(a[0].ItemFracionado, 5);
    EXPECT_EQ(a[1].ItemFracionado, 5);
    EXPECT_EQ(b[0].ItemFracionado, 6);
    EXPECT_EQ(b[1].Item, 5);
}

// The board's fraction builder: each equal-fraction split case sums to its price.
TEST_F(MesaItensTest, EverySplitItemOfTheBoardSumsToItsPrice) {
    vendaMesa(1, "M", 5, 8);
    TestDatabase::Exec("INSERT INTO desc_tamanho_material (id_empresa, tamanho_p, tamanho_m, tamanho_g, tamanho_gg, "
                       "tamanho_extra) VALUES (1, 'P', 'M', 'G', 'GG', 'E') ON CONFLICT (id_empresa) DO NOTHING");
    // Needs the company's size names in place; the insert above leaves an existing row alone,
    // because that table may already hold one.
    TLancamentoMesa l(estacao());
    for (int k = 0; k < 4; ++k) produtoCom({60 + k, QStringLiteral("P%1").arg(k)});
    for (const TCasoFracao& c : CasosFracao()) {
        if (!c.fracoesIguais) continue;  // the board splits through the builder only
        SCOPED_TRACE(std::string(c.nome) + " at " + c.soma);
        // The sum below reads the whole sale, so the lines of the case before have to go first.
        TestDatabase::Truncate({"vendaitem"});
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_008 = %1 WHERE mat_001 BETWEEN 60 AND 63")
                               .arg(c.preco, 0, 'f', 2));
        vendas::TItemFracionado f(QStringLiteral("M"), false);
        // Only the number of parts is used, not the quantities themselves: one product is added
        // per part and the builder makes the equal shares.
        for (std::size_t k = 0; k < c.quantidades.size(); ++k) {
            ASSERT_EQ(f.doBuscaItem(QStringLiteral("P%1").arg(k)), vendas::TItemFracionado::TBusca::Encontrado);
            ASSERT_TRUE(f.doInserir().inserido);
        }
        l.doInsereFracionados(1, f.LinhasVenda());
        // Checks two things in one text: the sum with two decimals and, after the slash, how many
        // lines hold a fraction of a cent. Lines of 3.33, 3.33 and 3.34 would give 10.00/0,
        // whereas thirds stored as 3.3333 would be counted.
        EXPECT_EQ(valor("SELECT sum(ite_005)::numeric(10,2)::text || '/' || count(*) FILTER (WHERE ite_005 <> "
                        "round(ite_005, 2)) FROM vendaitem WHERE ven_001 = 1")
                      .toString(),
                  std::string(c.soma) + "/0");
    }
}

TEST_F(MesaItensTest, TouchPickerLineCarriesItsAddOnsTimesTheQuantity) {
    mesa(5, 7);
    vendaMesa(1, "M", 5, 8);
    // A tab with the same number 7 as the table is open too, so only the channel given to
    // AdicionarItem can decide which sale receives the line.
    vendaMesa(2, "C", 7, 8);
    TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (3, 'BACON', 4, 1)");
    TLancamentoMesa l(estacao());
    // Two bacons at 4,00 for each pizza; the quantity of the line multiplies them.
    const std::vector<TOpcionalTouch> opcionais{{3, QStringLiteral("BACON"), 2, 4}};
    // Table number 7 is the table with id 5; its line, not the tab 7's.
    EXPECT_TRUE(l.AdicionarItem(7, 0, QStringLiteral("BEM PASSADA"), 3, QString(), QStringLiteral("10"),
                                QStringLiteral("M"), opcionais));
    // Waiter 0 and the empty size were left for the call to fill: the line gets waiter 50 and size
    // M.
    EXPECT_EQ(linha("SELECT concat_ws('|', ven_001, ite_002::float8, ite_005::float8, ite_006, gar_001, ite_013, tamanho) "
                    "FROM vendaitem"),
              "1|3|99|BEM PASSADA|50|2|M");  // 3 x 25,00 + 6 bacons of 4,00
    // One row for the add-on, with quantity 3 x 2 = 6 and value 6 x 4,00 = 24, the total and not
    // the unit price.
    EXPECT_EQ(linha("SELECT concat_ws('|', id_venda, id_vendaitem, id_opcional, valor::float8, quantidade::float8) FROM "
                    "vendaitemopcional"),
              "1|1|3|24|6");
    EXPECT_TRUE(l.AdicionarItem(7, 51, QString(), 1, QStringLiteral("M"), QStringLiteral("11"), QStringLiteral("C"), {}));
    EXPECT_EQ(valor("SELECT gar_001 FROM vendaitem WHERE ven_001 = 2").toInt(), 51);
    EXPECT_FALSE(l.AdicionarItem(8, 0, QString(), 1, QString(), QStringLiteral("10"), QStringLiteral("M"), {}));
    EXPECT_FALSE(l.AdicionarItem(7, 0, QString(), 1, QString(), QStringLiteral("999"), QStringLiteral("M"), {}));
    // The two refused calls, a table number with no open sale and an unknown product, must not
    // leave a line behind.
    EXPECT_EQ(contagem("vendaitem"), 2);
}

TEST_F(MesaItensTest, TwoStationsAddingToOneTableLoseNothing) {
    for (const bool agrupa : {false, true}) {
        SCOPED_TRACE(agrupa ? "agrupando" : "sem agrupar");
        TestDatabase::Truncate({"venda", "vendaitem"});
        vendaMesa(1, "M", 5, 8);
        // Read once, before either station adds, so what it says about the sale's last line is
        // soon out of date. The insert must find the next line number by itself.
        const auto p = TLancamentoMesa(estacao()).doBuscaProduto(QStringLiteral("10"), 1);
        std::atomic<int> erros{0};
        const auto estacaoAdiciona = [&](QSqlDatabase db) {
            TLancamentoMesa l(estacao(), db);
            for (int n = 0; n < 100; ++n) {
                try {
                    l.doInsereItem(1, *p, entrada(1, 2.5), agrupa);
                } catch (const Exception& e) {
                    // Only counted here; the main thread checks the count after both stations end,
                    // so a failed insert cannot pass unnoticed.
                    ++erros;
                }
            }
        };
        emDuasEstacoes(estacaoAdiciona);
        EXPECT_EQ(erros, 0);
        EXPECT_DOUBLE_EQ(numero("SELECT sum(ite_002) FROM vendaitem WHERE ven_001 = 1"), 200);
        EXPECT_DOUBLE_EQ(numero("SELECT ven_009 FROM venda WHERE ven_001 = 1"),
                         numero("SELECT sum(ite_005) FROM vendaitem WHERE ven_001 = 1"));
        // Two stations x 100 lines x 2,50. A total overwritten with a value read before the other
        // station's insert would come out lower.
        EXPECT_DOUBLE_EQ(numero("SELECT ven_009 FROM venda WHERE ven_001 = 1"), 500);
        // With merging on, the 200 inserts must end in one line, even when both stations find the
        // sale empty at the start.
        EXPECT_EQ(contagem("vendaitem"), agrupa ? 1 : 200);
        // Repeated line numbers would show here, as the count of distinct ones would drop below
        // 200.
        if (!agrupa) EXPECT_EQ(valor("SELECT count(DISTINCT ite_001) FROM vendaitem").toInt(), 200);
    }
}

TEST_F(MesaItensTest, ALineRacingAPreCloseIsInTheSaleBeforeItOrRefused) {
    // Runs once for the pre-close, 21, and once for the cancellation, 2. A pre-closed sale still
    // keeps its table occupied, yet takes no more lines.
    for (const int fim : {21, 2}) {
        SCOPED_TRACE(fim);
        TestDatabase::Truncate({"venda", "vendaitem"});
        vendaMesa(1, "M", 5, 8);
        const auto p = TLancamentoMesa(estacao()).doBuscaProduto(QStringLiteral("10"), 1);
        std::atomic<int> aceitas{0}, recusadas{0}, outros{0}, tentativas{0};
        std::atomic<bool> fechada{false};
        // Lines keep coming until a few were tried after the other station's commit, however
        // the machine schedules the two stations.
        QThread* a = iniciaEstacao(QStringLiteral("estacao_a"), [&](QSqlDatabase db) {
            TLancamentoMesa l(estacao(), db);
            // Ends after five attempts begun once the sale was closed; the cap of 20000 keeps a
            // failure from looping forever.
            for (int depois = 0; depois < 5 && tentativas < 20000; ++tentativas) {
                // The flag is read before the insert, so a counted attempt surely began after the
                // commit. Read afterwards, it could count a line that was rightly accepted.
                if (fechada) ++depois;
                try {
                    l.doInsereItem(1, *p, entrada(1, 2), false);
                    ++aceitas;
                } catch (const EVendaNaoAceitaItens&) {
                    // Only this exception means the sale refused the line; another error goes to a
                    // separate counter that must stay at zero.
                    ++recusadas;
                } catch (const Exception&) {
                    ++outros;
                }
            }
        });
        // The other station pre-closes (or cancels) while lines are coming in, reading the
        // lines it closes under the sale's lock.
        while (aceitas < 20) QThread::msleep(1);
        int noFechamento = 0;
        emOutraEstacao(QStringLiteral("estacao_b"), [&](QSqlDatabase db) {
            TTransacao t(db);
            QSqlQuery q(db);
            // Holds the sale's row until the commit. An insert that takes the same lock is either
            // finished before it and counted below, or waits and then finds the new situation.
            q.exec(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = 1 FOR UPDATE"));
            // A statement of its own after the lock: at PostgreSQL's default isolation it sees the
            // lines committed while the lock was being waited for.
            q.exec(QStringLiteral("SELECT count(*) FROM vendaitem WHERE ven_001 = 1"));
            q.next();
            noFechamento = q.value(0).toInt();
            q.exec(QStringLiteral("UPDATE venda SET sit_001 = %1 WHERE ven_001 = 1").arg(fim));
            t.Commit();
        });
        fechada = true;
        // The thread uses this round's counters and flag by reference, and a QThread must not be
        // deleted while running, so it has to end before either goes away.
        a->wait();
        delete a;
        EXPECT_EQ(outros, 0);
        EXPECT_GE(recusadas, 5);
        EXPECT_EQ(aceitas + recusadas, tentativas);
        // The heart of the test: each accepted line was seen by the closing station. One more
        // accepted than counted would be an item missing from the closed bill.
        EXPECT_EQ(aceitas, noFechamento);
        EXPECT_EQ(contagem("vendaitem"), noFechamento);
    }
}

// ---- waiters and attendants ----

TEST_F(MesaItensTest, WaiterListAndItsEntries) {
    // Sorted by name, with the manager left out for not being a waiter and ZECA for being
    // inactive.
    const auto lista = TLancamentoMesa::doGarcons();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].Texto().toStdString(), "ANA-51");
    EXPECT_EQ(lista[1].Texto().toStdString(), "BRUNO-50");
    const struct {
        int logado, selecionado;
        bool exige;
        int indice;
    } casos[] = {{50, 0, false, 1}, {99, 0, false, 0}, {99, 50, false, 0},
                 {99, 50, true, 1},  {51, 50, true, 1}, {50, 51, true, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.logado);
        // When a selection is demanded the selected waiter wins, so 51 logged with 50 selected
        // gives index 1. Otherwise the logged user is looked up, and one who is not in the list
        // falls back to index 0.
        EXPECT_EQ(TLancamentoMesa::IndiceGarcom(lista, c.logado, c.selecionado, c.exige), c.indice);
    }
    EXPECT_EQ(TLancamentoMesa::IndiceGarcom({}, 50, 0, false), -1);
    // Blank text gives the fallback 7, a number after the dash is read with its spaces ignored,
    // and a text without a number gives 0 rather than the fallback.
    EXPECT_EQ(TLancamentoMesa::PegaIdGarcon(QStringLiteral("  "), 7), 7);
    EXPECT_EQ(TLancamentoMesa::PegaIdGarcon(QStringLiteral("BRUNO- 50 "), 7), 50);
    EXPECT_EQ(TLancamentoMesa::PegaIdGarcon(QStringLiteral("BRUNO"), 7), 0);
    EXPECT_EQ(TLancamentoMesa::doNomeGarcom(51).toStdString(), "ANA");
    EXPECT_TRUE(TLancamentoMesa::doNomeGarcom(52).isEmpty());
}

TEST_F(MesaItensTest, AttendantPickerOffersWaitersAndChecksPasswordAndRight) {
    const auto lista = TAtendentesMesa::doAtendentes();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].Id, 51);
    EXPECT_EQ(lista[1].Id, 50);
    using C = TAtendentesMesa::TConferencia;
    const struct {
        int id;
        bool senha;
        const char* digitada;
        const char* campo;
        C esperado;
    } casos[] = {
        {50, true, "s50", "", C::Aceito},
        {50, true, "errada", "", C::SenhaIncorreta},
        {50, true, "", "", C::SenhaIncorreta},
        {50, false, "", "", C::Aceito},
        {50, true, "s50", "b_cancelamento_mesa", C::Aceito},
        {51, true, "s51", "b_cancelamento_mesa", C::SemPermissao},
        {51, false, "", "B_CANCELAMENTO_MESA", C::SemPermissao},
    };
    // With the password switched off the typed text does not matter, but the right is still
    // checked: user 51 is refused either way. The column name is accepted in capitals too.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.id) + c.digitada + c.campo);
        EXPECT_EQ(TAtendentesMesa::doConfere(c.id, c.senha, QLatin1String(c.digitada), QLatin1String(c.campo)),
                  c.esperado);
    }
    // A manager who is not a waiter cannot authorise here; a column outside the list is refused.
    EXPECT_FALSE(erroDe([] { TAtendentesMesa::doConfere(52, true, QStringLiteral("s52"), {}); }).isEmpty());
    EXPECT_FALSE(
        erroDe([] { TAtendentesMesa::doConfere(50, false, {}, QStringLiteral("usu_004 = usu_004 OR true")); }).isEmpty());
}

// ---- people and customer ----

TEST_F(MesaItensTest, CustomerOfTheSaleFillsAnEmptyCpfOnly) {
    vendaMesa(1, "M", 5, 8);
    TestDatabase::Exec("UPDATE venda SET ven_027 = 'ANIVERSARIO' WHERE ven_001 = 1");
    cliente(20, 0, 0, false, 0, "MARIA");
    // Stored with dots and dash to show that the customer's number reaches the sale as digits
    // only.
    TestDatabase::Exec("UPDATE clientes SET cli_004 = '123.456.789-09' WHERE cli_001 = 20");
    TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_004) VALUES (21, 2, 'OUTRA', '999')");
    TPessoasVenda p = TPessoasMesa::doLe(1, 1);
    EXPECT_EQ(TPessoasMesa::doAplicaCliente(p, 20).toStdString(), "MARIA");
    EXPECT_EQ(p.Cpf.toStdString(), "12345678909");
    // A number typed for this sale must survive choosing the customer again, even though it
    // differs from the one registered.
    p.Cpf = QStringLiteral("11122233344");
    TPessoasMesa::doAplicaCliente(p, 20);
    EXPECT_EQ(p.Cpf.toStdString(), "11122233344");
    p.NroPessoas = 4;
    p.CouvertM = 2;
    p.CouvertF = 1;
    TPessoasMesa::doGrava(p);
    // ven_027 was set by plain SQL and is no part of what changed here, so saving must leave it as
    // it was.
    EXPECT_EQ(linha("SELECT concat_ws('|', nro_pessoas, nro_couvert_m, nro_couvert_f, cpf_cliente, cli_001, ven_027) "
                    "FROM venda WHERE ven_001 = 1"),
              "4|2|1|11122233344|20|ANIVERSARIO");
    // Another company's customer, or none: no customer.
    for (const int codigo : {21, 77, 0}) {
        // The sale already has customer 20 saved, so a code that finds nobody must clear it, not
        // keep the previous one.
        SCOPED_TRACE(codigo);
        TPessoasVenda q = TPessoasMesa::doLe(1, 1);
        EXPECT_TRUE(TPessoasMesa::doAplicaCliente(q, codigo).isEmpty());
        EXPECT_EQ(q.IdCliente, 0);
    }
    TPessoasVenda q = TPessoasMesa::doLe(1, 1);
    TPessoasMesa::doAplicaCliente(q, 21);
    TPessoasMesa::doGrava(q);
    // Saving without a customer writes NULL, unlike opening a sale, which stores 0 in the same
    // column.
    EXPECT_TRUE(valor("SELECT cli_001 FROM venda WHERE ven_001 = 1").v.isNull());
}

// ---- touch picker lists ----

TEST_F(MesaItensTest, TouchPickerListsTheCompanysTouchCategoriesProductsAndAddOns) {
    TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002, exibe_touch) VALUES (2, 1, 'BEBIDAS', 1), "
                       "(3, 1, 'OCULTA', 0), (4, 1, 'VAZIA', 1), (2, 2, 'OUTRA EMPRESA', 1)");
    produtoCom({12, "12"}, "cat_001 = 2, mat_003 = 'AGUA', mat_008 = 3");
    produtoCom({13, "13"}, "cat_001 = 3");
    // The only product added to category 4 is inactive, which is why VAZIA is missing from the
    // list although it is marked for touch.
    produtoCom({14, "14"}, "cat_001 = 4, sit_001 = 3");
    // Sold by size, so its price must come from the default size G, 40, and not from mat_008.
    produtoCom({15, "15"}, "mat_003 = 'ABOBRINHA', b_venda_tamanho = true, tamanho_padrao = 'G', valor_tam_g = 40");
    TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa, id_situacao) VALUES "
                       "(3, 'BACON', 4, 1, 4), (4, 'OVO', 2, 1, 3), (5, 'ALHEIO', 1, 2, 4)");
    // Without column names the values follow the order of the table's own columns. Add-on 5
    // belongs to company 2 and is linked on purpose, to prove that a link alone does not list it.
    TestDatabase::Exec("INSERT INTO opcional_categoria VALUES (3, 1, 1), (4, 1, 1), (5, 1, 1), (3, 2, 1)");
    std::string cats;
    for (const auto& c : TProdutoTouchDados::doCategorias(1)) cats += c.Nome.toStdString() + ";";
    EXPECT_EQ(cats, "BEBIDAS;GERAL;");
    const auto produtos = TProdutoTouchDados::doProdutos(1, 1);
    // ABOBRINHA, PIZZA and SUCO in order of description; AGUA belongs to category 2 and the other
    // new products to categories 3 and 4.
    ASSERT_EQ(produtos.size(), 3u);
    EXPECT_EQ(produtos[0].Descricao.toStdString(), "ABOBRINHA");
    EXPECT_DOUBLE_EQ(produtos[0].ValorUnit, 40);
    EXPECT_EQ(produtos[1].Codigo.toStdString(), "10");
    EXPECT_DOUBLE_EQ(produtos[1].ValorUnit, 25);
    std::string ops;
    for (const auto& o : TProdutoTouchDados::doOpcionais(1, 1)) ops += o.Descricao.toStdString() + ";";
    // OVO is expected although its situation is 3: the list filters add-ons by company, not by
    // situation.
    EXPECT_EQ(ops, "BACON;OVO;");
}

TEST_F(MesaItensTest, TouchQuantitySteps) {
    const struct {
        double de, adiciona, remove;
    } casos[] = {{1.5, 2, 1}, {0, 1, 0}, {0.5, 1, 0}, {3, 4, 2}, {2.999, 3, 1}};
    // Adding goes to the next whole number, 1,5 to 2 and 3 to 4. Removing is not its mirror: both
    // 1,5 and 2,999 go to 1, and 0 stays at 0 instead of turning negative.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.de);
        EXPECT_DOUBLE_EQ(TProdutoTouchDados::Adiciona(c.de), c.adiciona);
        EXPECT_DOUBLE_EQ(TProdutoTouchDados::Remove(c.de), c.remove);
    }
    // Quantities are typed and shown with a decimal comma and three places; a text that is no
    // number raises an error instead of counting as zero.
    EXPECT_DOUBLE_EQ(TProdutoTouchDados::LeQuantidade(QStringLiteral("1,500")), 1.5);
    EXPECT_EQ(TProdutoTouchDados::TextoQuantidade(2).toStdString(), "2,000");
    EXPECT_FALSE(erroDe([] { TProdutoTouchDados::LeQuantidade(QStringLiteral("abc")); }).isEmpty());
}
