// Discount coupons and the product editor's side-tab rows against the real database: the
// coupon save checks in order, the name unique against other coupons, the use counts, the
// status switch and the deletion; the order-step links with their orders, the promotions
// report and the quantity sold per month.
#include "PromocaoFixture.h"

#include "core/Exceptions.h"
#include "registry/uAbasProduto.h"
#include "registry/uAgendaTicket.h"
#include "registry/uCupom.h"

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Tests of the coupon registry under a fixed clock, which stands at 2026-01-15. Each test starts
// from valido() and changes only what it is about.
class Cupons : public test::PromocaoFixture {
protected:
    // Returns an unsaved coupon that passes every check. The name is in lower case on purpose,
    // because saving turns it into BEMVINDO, and 10 per day out of 10 is the highest daily limit
    // accepted.
    TCupom valido() const {
        TCupom c = TCadastroCupom::Novo(relogio.Now());
        c.Nome = QStringLiteral("bemvindo");
        c.Descricao = QStringLiteral("Dez reais no primeiro pedido");
        c.ValorCupom = 10;
        c.QtdeGeral = 10;
        c.QtdeDia = 10;
        return c;
    }
};

TEST_F(Cupons, ChecagensDoSalvarEmOrdem) {
    // Written straight to the table so that it is there before any check runs; its id 77 is used
    // below to play the coupon's own record.
    TestDatabase::Exec(QStringLiteral("INSERT INTO cupom (id, nome, valor_cupom, id_empresa) VALUES (77, 'PIZZA10', 10, 1)"));
    const QDateTime agora = relogio.Now();
    const struct {
        const char* caso;
        // Each function spoils a valid coupon, usually in one field, so the refusal can come only
        // from that change.
        std::function<void(TCupom&)> muda;
        const char* texto;  // nullptr: accepted
    } casos[] = {
        {"valid: total 10 and 10 per day", [](TCupom&) {}, nullptr},
        {"no name", [](TCupom& c) { c.Nome = QStringLiteral("  "); }, "Informe o Nome do Cupom !"},
        {"no description", [](TCupom& c) { c.Descricao.clear(); }, "Informe a Descrição do Cupom !"},
        {"zero value", [](TCupom& c) { c.ValorCupom = 0; }, "Informe o Valor do Cupom !"},
        {"negative value", [](TCupom& c) { c.ValorCupom = -1; }, "Informe o Valor do Cupom !"},
        {"11 per day of 10", [](TCupom& c) { c.QtdeDia = 11; },
         "Quantidade por Dia deve ser MENOR que a Quantidade Total de Cupons !"},
        {"unlimited total with 5 per day", [](TCupom& c) {
             // A total of 0 means no limit, so 5 per day is accepted although 5 is greater than 0.
             c.QtdeGeral = 0;
             c.QtdeDia = 5;
         }, nullptr},
        {"end equal to start", [agora](TCupom& c) { c.ValidadeFim = c.ValidadeInicio = agora; },
         "A Data/Hora de Validade Inicial precisa ser MENOR que a Data/Hora de Validade Final !"},
        {"end before start", [agora](TCupom& c) { c.ValidadeFim = agora.addSecs(-60); },
         "A Data/Hora de Validade Inicial precisa ser MENOR que a Data/Hora de Validade Final !"},
        {"another coupon's name", [](TCupom& c) { c.Nome = QStringLiteral("pizza10"); },
         "Já existe um Cupom com esse nome \"PIZZA10\" !"},
        {"its own name", [](TCupom& c) {
             // With Id 77 the coupon is the stored PIZZA10 itself, and its own name does not count
             // as a duplicate. The case before it uses the name in lower case without that id and
             // is refused.
             c.Id = 77;
             c.Nome = QStringLiteral("PIZZA10");
         }, nullptr},
        {"the first refusal wins", [](TCupom& c) {
             // Three fields are wrong at once. The message about the description shows that it is
             // checked before the value and the daily quantity.
             c.Descricao.clear();
             c.ValorCupom = 0;
             c.QtdeDia = 99;
         }, "Informe a Descrição do Cupom !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TCupom cupom = valido();
        c.muda(cupom);
        const auto r = TCadastroCupom::Valida(cupom);
        EXPECT_EQ(r.value_or(QString()), c.texto ? QString::fromUtf8(c.texto) : QString());
        // Grava repeats the checks and throws on a refusal. The accepted cases are not saved here,
        // which is why the count after the loop is still 1.
        if (c.texto) EXPECT_THROW(TCadastroCupom::Grava(cupom), Exception);
    }
    EXPECT_EQ(conta(QStringLiteral("cupom")), 1);  // no refusal wrote anything
}

TEST_F(Cupons, GravaComOIdDoInsertEDepoisAtualiza) {
    // A row with a much higher id is already there. If Grava looked for the largest id after
    // inserting, it would return 900 instead of the id of its own row.
    TestDatabase::Exec(QStringLiteral("INSERT INTO cupom (id, nome, id_empresa) VALUES (900, 'ALTO', 1)"));
    TCupom c = valido();
    const int id = TCadastroCupom::Grava(c);
    EXPECT_NE(id, 900);
    // Grava also writes the new id and the upper-case name into the object it was given. The id is
    // what makes the second save an update of the same row.
    EXPECT_EQ(c.Id, id);
    EXPECT_EQ(c.Nome, QStringLiteral("BEMVINDO"));
    c.ValorMinimo = 50;
    c.QtdeDia = 3;
    TCadastroCupom::Grava(c);  // re-saving under its own name is accepted
    const auto lido = TCadastroCupom::Le(id);
    ASSERT_TRUE(lido);
    EXPECT_DOUBLE_EQ(lido->ValorMinimo, 50);
    EXPECT_EQ(lido->QtdeDia, 3);
    EXPECT_EQ(lido->Status, 1);
    EXPECT_FALSE(lido->SomentePrimeiraCompra);
    // The end of validity was never set by the test: Novo proposes one day after the time it
    // receives.
    EXPECT_EQ(lido->ValidadeFim, relogio.Now().addDays(1));
    // This coupon has the same name but has not been saved, so the stored BEMVINDO counts as
    // another coupon's.
    TCupom outro = valido();
    EXPECT_THROW(TCadastroCupom::Grava(outro), Exception);  // the same name twice
    EXPECT_EQ(conta(QStringLiteral("cupom")), 2);
}

// Uses are counted from the sales that carry the coupon's name. BEMVINDO has four in company 1;
// without the one in status 8 there are 3 in total, 2 of them on the 15th.
TEST_F(Cupons, CartoesContamUsosSemCanceladasEPorDia) {
    TCupom c = valido();
    c.ValorCupom = 12.5;
    const int id = TCadastroCupom::Grava(c);
    TCupom barato = valido();
    // Saved second but worth 5 against 12.5, so it tells ordering by value apart from ordering by
    // insertion.
    barato.Nome = QStringLiteral("CINCO");
    barato.ValorCupom = 5;
    TCadastroCupom::Grava(barato);
    // Today two live and one cancelled, yesterday one live; another coupon's sale; another
    // company's sale, which is not counted.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, cupom_desconto) VALUES "
        "(1, 1, 1, '2026-01-15 09:00', 'BEMVINDO'), (2, 1, 8, '2026-01-15 23:59', 'BEMVINDO'), "
        "(3, 1, 2, '2026-01-15 10:00', 'BEMVINDO'), (4, 1, 1, '2026-01-14 20:00', 'BEMVINDO'), "
        "(5, 1, 1, '2026-01-15 10:00', 'CINCO'), (1, 2, 1, '2026-01-15 09:00', 'BEMVINDO')"));
    QList<TCartaoCupom> k = TCadastroCupom::Cartoes(QDate(2026, 1, 15));
    ASSERT_EQ(k.size(), 2);
    EXPECT_EQ(k[0].Cupom.Nome, QStringLiteral("CINCO"));  // by value
    const TCartaoCupom& bv = k[1];
    EXPECT_EQ(bv.UsoTotal, 3);
    EXPECT_EQ(bv.UsoHoje, 2);
    // The figure before the slash is the limit, not what remains: after 3 uses it still reads 10 /
    // 3.
    EXPECT_EQ(bv.Linhas(), (QStringList{QStringLiteral("VALOR: 12.5"), QStringLiteral("Pedido Mínimo: 0"),
                                        QStringLiteral("Validade: 15/01/2026 - 16/01/2026"),
                                        QStringLiteral("Total: Disponível/Usado: 10 / 3"),
                                        QStringLiteral("Por Dia: Disponível/Usado: 10 / 2")}));
    EXPECT_EQ(bv.TextoAcao(), QStringLiteral("INATIVAR CUPOM"));
    // The next day starts again at 0.
    EXPECT_EQ(TCadastroCupom::Cartoes(QDate(2026, 1, 16))[1].UsoHoje, 0);

    TCadastroCupom::AlternaStatus(id);
    // The cards are a copy taken when they were read, so they are read again after each switch.
    // The button text names the action, the opposite of the current state: an inactive coupon
    // offers ATIVAR CUPOM.
    k = TCadastroCupom::Cartoes(QDate(2026, 1, 15));
    EXPECT_FALSE(k[1].Ativo());
    EXPECT_EQ(k[1].TextoAcao(), QStringLiteral("ATIVAR CUPOM"));
    TCadastroCupom::AlternaStatus(id);
    EXPECT_TRUE(TCadastroCupom::Cartoes(QDate(2026, 1, 15))[1].Ativo());
}

TEST_F(Cupons, JanelasEExclusao) {
    TCupom c = valido();
    const int id = TCadastroCupom::Grava(c);
    EXPECT_FALSE(TCadastroCupom::TemJanelas(id));
    // One weekly window is enough for TemJanelas to become true. It also leaves a child row with
    // which to check the deletion.
    TAgenda::Adiciona(TDonoAgenda::Cupom, 1, id, QStringLiteral("SEXTA"), QTime(18, 0), QTime(23, 59));
    EXPECT_TRUE(TCadastroCupom::TemJanelas(id));
    TCadastroCupom::Exclui(id);
    EXPECT_EQ(conta(QStringLiteral("cupom")), 0);
    // Deleting the coupon must take its windows along; otherwise rows would remain that point to a
    // coupon that no longer exists.
    EXPECT_EQ(conta(QStringLiteral("cupom_agenda")), 0);
}

// Company 2 has coupons of its own, one under the same name: company 1 sees, checks against,
// changes and deletes only its own, whatever coupon id a stale screen holds.
TEST_F(Cupons, CadaEmpresaSoAlcancaOsSeusCupons) {
    // Coupon 501 shares its name with the one company 1 creates below and has a window and a sale,
    // so a missing company filter would show in the name check, the use count or the deletion.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO cupom (id, nome, descricao, status, valor_cupom, id_empresa) VALUES "
        "(501, 'BEMVINDO', 'DA OUTRA', 1, 7, 2), (502, 'SO DA DOIS', 'DA OUTRA', 1, 3, 2); "
        "INSERT INTO cupom_agenda (id_cupom, dia_semana, dia_semana_extenso) VALUES (501, 6, 'SEXTA'); "
        "INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, cupom_desconto) VALUES "
        "(1, 2, 1, '2026-01-15 09:00', 'BEMVINDO')"));
    // Joins company 2's coupons, with their window counts, into one text in id order, so a single
    // comparison notices a changed field, a deleted row or a lost window.
    const auto daOutra = [] {
        return TestDatabase::Scalar(QStringLiteral(
                   "SELECT string_agg(id || ':' || nome || ':' || descricao || ':' || status || ':' || "
                   "valor_cupom::numeric(10,2) || ':' || (SELECT count(*) FROM cupom_agenda a WHERE a.id_cupom = c.id), "
                   "',' ORDER BY id) FROM cupom c WHERE id_empresa = 2"))
            .toString();
    };
    const QString antes = daOutra();
    // Confirms the starting picture before relying on it; two empty texts would also compare as
    // equal at the end.
    ASSERT_EQ(antes, QStringLiteral("501:BEMVINDO:DA OUTRA:1:7.00:1,502:SO DA DOIS:DA OUTRA:1:3.00:0"));

    // Company 2's name is free in company 1.
    TCupom c = valido();
    EXPECT_EQ(TCadastroCupom::Valida(c), std::nullopt);
    const int id = TCadastroCupom::Grava(c);
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT id_empresa FROM cupom WHERE id = %1").arg(id)).toInt(), 1);
    QStringList nomes;
    for (const TCartaoCupom& k : TCadastroCupom::Cartoes(QDate(2026, 1, 15))) nomes << k.Cupom.Nome + QLatin1Char('/') +
                                                                                          QString::number(k.UsoTotal);
    // Only company 1's coupon is listed, with 0 uses, although company 2 has a sale under the same
    // name.
    EXPECT_EQ(nomes, QStringList({QStringLiteral("BEMVINDO/0")}));

    // Company 2's ids reach nothing.
    EXPECT_FALSE(TCadastroCupom::Le(501).has_value());
    TCadastroCupom::AlternaStatus(501);
    TCadastroCupom::Exclui(501);
    TCadastroCupom::Exclui(502);
    // Imitates a screen that still holds company 2's id. The new name is free, so the checks pass
    // and the save goes ahead without an exception, yet it must change nothing in company 2.
    TCupom velho = valido();
    velho.Id = 502;
    velho.Nome = QStringLiteral("TROCADO");
    TCadastroCupom::Grava(velho);
    EXPECT_EQ(daOutra(), antes);
    TestDatabase::Exec(QStringLiteral("DELETE FROM venda WHERE emp_001 = 2"));
}

// Prepares order steps for the product tabs. Which steps are listed depends on their live options,
// so step 3, whose only option is deleted, can be linked but stays out of the list.
class AbasProduto : public test::PromocaoFixture {
protected:
    void SetUp() override {
        PromocaoFixture::SetUp();
        // Steps 1 (add-on) and 2 (observation) with options; 3 has only a deleted option.
        TestDatabase::Exec(QStringLiteral("INSERT INTO etapa (id, tipo, titulo, status) VALUES "
                                          "(1, 'O', 'ADICIONAIS', 1), (2, 'A', 'PONTO', 1), (3, 'P', 'BEBIDA', 1)"));
        TestDatabase::Exec(QStringLiteral("INSERT INTO etapa_opcoes (id_etapa, titulo, status) VALUES "
                                          "(1, 'OVO', 1), (1, 'BACON', 1), (1, 'VELHO', 0), (2, 'MAL', 1), (3, 'X', 0)"));
    }
    // Reduces the listed links of product 30 to pairs of step and order. The link ids are left
    // out, so two links of the same step can be told apart only by their order.
    static QList<std::pair<int, int>> ordens() {
        QList<std::pair<int, int>> o;
        for (const TEtapaVinculada& e : TAbasProduto::Etapas(QStringLiteral("30"))) o.append({e.IdEtapa, e.Ordem});
        return o;
    }
};

TEST_F(AbasProduto, VinculosDeEtapaComOrdem) {
    // New links go after the highest order in use: the first call gives 1 and 2, the second gives
    // 3 to the repeated step 1 and 4 to step 3.
    TAbasProduto::VinculaEtapas(QStringLiteral("30"), {1, 2});
    TAbasProduto::VinculaEtapas(QStringLiteral("30"), {1, 3});  // 1 linked twice; 3 has no live option
    using P = std::pair<int, int>;
    EXPECT_EQ(ordens(), (QList<P>{{1, 1}, {2, 2}, {1, 3}}));
    const QList<TEtapaVinculada> e = TAbasProduto::Etapas(QStringLiteral("30"));
    EXPECT_EQ(e[0].Tipo, QStringLiteral("OPCIONAL"));
    // Only live options are joined, in alphabetical order, so VELHO is missing and BACON comes
    // before OVO.
    EXPECT_EQ(e[0].Opcoes, QStringLiteral("BACON, OVO"));
    EXPECT_EQ(e[1].Tipo, QStringLiteral("OBSERVAÇÃO"));
    // Step 3 is linked even though it is not listed, and it occupies order 4.
    EXPECT_EQ(conta(QStringLiteral("etapa_produtos"), QStringLiteral("id_etapa = 3 AND ordem = 4")), 1);

    // Moving swaps the orders of two neighbouring links: step 2 goes from 2 to 1 and the first
    // link of step 1 from 1 to 2. The list e was read before the move, but its link ids still
    // identify the same rows.
    TAbasProduto::MoveEtapa(QStringLiteral("30"), e[1].IdVinculo, -1);  // PONTO up
    EXPECT_EQ(ordens(), (QList<P>{{2, 1}, {1, 2}, {1, 3}}));
    // Down on the first of the twice-linked step moves that link only.
    TAbasProduto::MoveEtapa(QStringLiteral("30"), e[0].IdVinculo, +1);
    EXPECT_EQ(ordens(), (QList<P>{{2, 1}, {1, 2}, {1, 3}}));
    // Two links of the same step changed places, so the pairs look the same as before. Only the
    // link id, now in the last position, proves that the move happened.
    EXPECT_EQ(TAbasProduto::Etapas(QStringLiteral("30"))[2].IdVinculo, e[0].IdVinculo);

    // The removed link had order 1. The gap stays, as the remaining links are not renumbered.
    TAbasProduto::ExcluiEtapa(e[1].IdVinculo);
    EXPECT_EQ(ordens(), (QList<P>{{1, 2}, {1, 3}}));  // the others keep their orders
    TAbasProduto::VinculaEtapas(QStringLiteral("30"), {2});
    EXPECT_EQ(ordens().last(), P(2, 5));  // after the highest live order, the unlisted step's 4
}

TEST_F(AbasProduto, ListaDeImpressorasComNenhuma) {
    // Code 1 is repeated for another computer, and code 4 has a name too long for the list.
    TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, computador) VALUES "
                                      "(1, 'COZINHA OUTRA', 'OUTRA'), (4, 'IMPRESSORA DO SALAO PRINCIPAL GRANDE', 'X')"));
    const auto l = TAbasProduto::Impressoras();
    ASSERT_EQ(l.size(), 5);
    // The first entry is not a printer: code -1 stands for choosing none.
    EXPECT_EQ(l[0], (QPair<int, QString>(-1, QStringLiteral("NENHUMA"))));
    // The repeated code appears with the name COZINHA, not COZINHA OUTRA.
    EXPECT_EQ(l[1], (QPair<int, QString>(1, QStringLiteral("1 - COZINHA"))));
    // The text is cut to 30 characters, counting the code and the dash: 4 for the prefix and 26 of
    // the name.
    EXPECT_EQ(l[4].second, QStringLiteral("4 - IMPRESSORA DO SALAO PRINCI"));
}

TEST_F(AbasProduto, RelatorioDePromocoesPorPromocaoDataECanal) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO promocao (id, nome, id_empresa) VALUES (1, 'ALMOCO', 1), (2, 'JANTAR', 1)"));
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, ven_024) VALUES "
        "(1, 1, 1, '2026-01-10 12:00', 'M'), (2, 1, 1, '2026-01-10 13:00', 'M'), (3, 1, 1, '2026-01-10 12:30', 'D'), "
        "(4, 1, 8, '2026-01-10 12:00', 'M'), (5, 1, 1, '2026-01-11 12:00', 'X'), (6, 1, 1, '2026-01-20 12:00', 'M')"));
    // Apart from the lines that must be counted, there is one cancelled, one without a promotion,
    // one in a sale of status 8, one outside the first period and one of another product.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005, id_promocao, valor_sem_promocao, "
        "sit_001) VALUES "
        "(1, 1, 1, 3, 2, 39.8, 1, 25, 4), (1, 2, 1, 3, 1, 19.9, 1, 25, 4), (1, 2, 2, 3, 1, 19.9, 1, 25, 2), "
        "(1, 3, 1, 3, 1, 19.9, 1, 27, 4), (1, 1, 2, 3, 1, 25, 0, 0, 4), (1, 4, 1, 3, 5, 99.5, 1, 25, 4), "
        "(1, 5, 1, 3, 1, 15, 2, 25, 4), (1, 6, 1, 3, 1, 19.9, 1, 25, 4), (1, 1, 3, 2, 1, 40, 1, 50, 4)"));
    // An empty channel means all of them. The last day counts in full, since the sale at noon on
    // the 11th is included.
    const auto r = TAbasProduto::RelatorioPromocoes(3, 1, QDate(2026, 1, 10), QDate(2026, 1, 11), QString());
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].Data, QDate(2026, 1, 10));
    EXPECT_EQ(r[0].Promocao, QStringLiteral("ALMOCO"));
    EXPECT_EQ(r[0].Canal, QStringLiteral("DELIVERY"));
    // Delivery forms its own row although date and promotion are the same as for the tables,
    // because the result is grouped by channel too.
    EXPECT_DOUBLE_EQ(r[0].TotalSemPromocao, 27);
    EXPECT_EQ(r[1].Canal, QStringLiteral("MESA"));
    EXPECT_DOUBLE_EQ(r[1].Qtde, 3);  // sales 1 and 2; the cancelled line and the open sale left out
    EXPECT_DOUBLE_EQ(r[1].TotalComPromocao, 59.7);
    // ite_005 is already the total of the line, so 39.8 + 19.9 = 59.7, while valor_sem_promocao is
    // a unit price and is multiplied by the quantity: 2 x 25 + 1 x 25 = 75.
    EXPECT_DOUBLE_EQ(r[1].TotalSemPromocao, 75);
    // Channel X has no name of its own and is still reported, so the sale is not lost from the
    // totals.
    EXPECT_EQ(r[2].Canal, QStringLiteral("DESCONHECIDO"));
    EXPECT_EQ(r[2].Promocao, QStringLiteral("JANTAR"));
    // Filtering by M over the whole month leaves the 10th and the 20th; the delivery sale and the
    // one with channel X drop out.
    const auto mesa = TAbasProduto::RelatorioPromocoes(3, 1, QDate(2026, 1, 1), QDate(2026, 1, 31), QStringLiteral("M"));
    ASSERT_EQ(mesa.size(), 2);
    EXPECT_EQ(mesa[1].Data, QDate(2026, 1, 20));
    EXPECT_TRUE(TAbasProduto::RelatorioPromocoes(3, 1, QDate(2026, 1, 12), QDate(2026, 1, 19), QString()).isEmpty());
}

TEST_F(AbasProduto, QuantidadePorMesDaAberturaDoCaixa) {
    // Shift 1 opened on 31/12/2025, its sale 1 paid in two entries; shift 2 in January; shift 3
    // before the first day of this month a year ago.
    TestDatabase::Exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, data_abertura) VALUES "
                                      "(1, 1, '2025-12-31 18:00'), (2, 1, '2026-01-02 08:00'), (3, 1, '2024-12-31 08:00')"));
    // Two cash entries point to sale 1. Joining them directly to the items would count its 2 units
    // twice and give 4.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, id_venda) VALUES "
        "(1, 1, 1, 'E', 10, 1), (1, 1, 2, 'E', 10, 1), (1, 2, 1, 'E', 10, 2), (1, 3, 1, 'E', 10, 3)"));
    // Sale 1 was made on 1 January but belongs to the shift opened on 31 December, so it tells the
    // shift's month apart from the sale's.
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_004) VALUES "
                                      "(1, 1, 1, '2026-01-01 01:00'), (2, 1, 1, '2026-01-02'), (3, 1, 1, '2024-12-31')"));
    // The cancelled line of sale 1 and the 9 units of product 2 must not enter the sums.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, sit_001) VALUES "
        "(1, 1, 1, 3, 2, 4), (1, 1, 2, 3, 1, 2), (1, 2, 1, 3, 1.5, 4), (1, 2, 2, 2, 9, 4), (1, 3, 1, 3, 7, 4)"));
    const auto m = TAbasProduto::QuantidadePorMes(3, 1, QDate(2026, 1, 15));
    using P = QPair<QString, double>;
    // The newest month comes first. The 7 units of shift 3 are missing because the period begins
    // on 01/01/2025 and that shift opened the day before.
    EXPECT_EQ(m, (QList<P>{{QStringLiteral("01/2026"), 1.5}, {QStringLiteral("12/2025"), 2}}));
    // Seen from March 2027 the period begins on 01/03/2026, after every shift here, so there are
    // no months at all rather than months with zero.
    EXPECT_TRUE(TAbasProduto::QuantidadePorMes(3, 1, QDate(2027, 3, 1)).isEmpty());
}

}  // namespace
