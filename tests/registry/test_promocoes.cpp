// Schedules, tickets, promotions and their lookup by the sale screens, against the real
// database: windows of the three owners, this station's printers, the promotion's
// applicability through the price lookup over rows these routines wrote, the picker's rows
// and the deletion of a promotion with its rows.
#include "PromocaoFixture.h"

#include "core/Exceptions.h"
#include "core/uPrecos.h"
#include "registry/uAgendaTicket.h"
#include "registry/uPromocao.h"

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// The company's own name of a size, as the product editor keeps it (the fixed one without).
QString nomeTamanho(const char* coluna, const char* padrao) {
    // The inner query yields NULL when the company has no row, and NULLIF turns a blank name into
    // NULL as well, so both cases fall back to the fixed name, such as Pequena. The column name is
    // put into the text because SQL cannot take it as a parameter.
    return TestDatabase::Scalar(QStringLiteral("SELECT COALESCE((SELECT NULLIF(trim(%1), '') FROM desc_tamanho_material "
                                               "WHERE id_empresa = 1), '%2')")
                                    .arg(QLatin1String(coluna), QLatin1String(padrao)))
        .toString();
}

// Adds nothing to the fixture; it gives these tests a suite of their own and a base for Aplicacao,
// which starts from a promotion already written.
class Promocoes : public test::PromocaoFixture {};

TEST_F(Promocoes, JanelasDosTresDonosGuardamDiaENome) {
    // The type text selects the table and its owner column. An empty type must lead to the
    // promotion, so the last two cases work on the same table and the same owner.
    const struct {
        const char* tipo;
        const char* tabela;
        const char* dono;
    } casos[] = {{"PRODUTO", "materiais_agenda", "id_produto"},
                 {"CUPOM", "cupom_agenda", "id_cupom"},
                 {"PROMOCAO", "promocao_agenda", "id_promocao"},
                 {"", "promocao_agenda", "id_promocao"}};
    // The promotion and the coupon need a row of company 1 before they get windows, since adding
    // one for an owner of another company fails, as shown further down.
    TestDatabase::Exec(QStringLiteral("INSERT INTO promocao (id, nome, id_empresa) VALUES (9, 'X', 1)"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO cupom (id, nome, id_empresa) VALUES (9, 'X', 1)"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const TDonoAgenda dono = DonoAgenda(QString::fromLatin1(c.tipo));
        // The PROMOCAO case leaves its Saturday window behind. Without clearing, the case with the
        // empty type would list three windows instead of two.
        TAgenda::Limpa(dono, 1, 9);
        const int id = TAgenda::Adiciona(dono, 1, 9, QStringLiteral("SÁBADO"), QTime(11, 0), QTime(23, 0));
        TAgenda::Adiciona(dono, 1, 9, QStringLiteral("DOMINGO"), QTime(18, 30), QTime(17, 0));
        // Reads the row by the returned id, straight from the table: the name SÁBADO must have
        // been stored with its number 7, next to the owner 9.
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT dia_semana || ' ' || dia_semana_extenso || ' ' || %2 FROM %1 "
                                                      "WHERE id = %3")
                                           .arg(QLatin1String(c.tabela), QLatin1String(c.dono))
                                           .arg(id))
                      .toString(),
                  QStringLiteral("7 SÁBADO 9"));
        const QList<TJanelaAgenda> l = TAgenda::Lista(dono, 1, 9);
        ASSERT_EQ(l.size(), 2);
        // Sunday was added second and comes first, so the list follows the number of the day and
        // not the order of entry.
        EXPECT_EQ(l[0].DiaSemanaExtenso, QStringLiteral("DOMINGO"));
        EXPECT_EQ(l[0].HoraInicio, QTime(18, 30));  // an end before the start is kept as typed
        EXPECT_EQ(l[0].HoraFim, QTime(17, 0));
        EXPECT_EQ(l[1].DiaSemana, 7);
        TAgenda::Exclui(dono, 1, l[0].Id);
        EXPECT_EQ(TAgenda::Lista(dono, 1, 9).size(), 1);
    }

    // Company 2's coupon and promotion 10, each with a window: company 1 lists, adds, deletes
    // and clears nothing of theirs.
    TestDatabase::Exec(QStringLiteral("INSERT INTO promocao (id, nome, id_empresa) VALUES (10, 'Y', 2); "
                                      "INSERT INTO cupom (id, nome, id_empresa) VALUES (10, 'Y', 2)"));
    // The product schedule is left out here; the loop covers the two owners for which company 2
    // gets a row above.
    for (const auto& [dono, tabela] : {std::pair{TDonoAgenda::Cupom, "cupom_agenda"},
                                       std::pair{TDonoAgenda::Promocao, "promocao_agenda"}}) {
        SCOPED_TRACE(tabela);
        const int janela = TAgenda::Adiciona(dono, 2, 10, QStringLiteral("SEXTA"), QTime(18, 0), QTime(23, 0));
        ASSERT_GT(janela, 0);
        // Joins the id and day of the owner's windows into one text, so an added, removed or
        // replaced window changes it. Reading the table directly keeps the check independent of
        // the company filter under test.
        const auto daOutra = [&] {
            return TestDatabase::Scalar(QStringLiteral("SELECT string_agg(id || ':' || dia_semana_extenso, ',' ORDER BY id) "
                                                       "FROM %1 WHERE %2 = 10")
                                            .arg(QLatin1String(tabela),
                                                 QLatin1String(dono == TDonoAgenda::Cupom ? "id_cupom" : "id_promocao")))
                .toString();
        };
        const QString antes = daOutra();
        EXPECT_TRUE(TAgenda::Lista(dono, 1, 10).isEmpty());
        // Adding to another company's owner is an error, while deleting and clearing simply find
        // no row to remove and do not throw. Callers cannot tell from those two calls that nothing
        // happened.
        EXPECT_THROW(TAgenda::Adiciona(dono, 1, 10, QStringLiteral("SÁBADO"), QTime(11, 0), QTime(15, 0)), EDatabaseError);
        TAgenda::Exclui(dono, 1, janela);
        TAgenda::Limpa(dono, 1, 10);
        EXPECT_EQ(daOutra(), antes);
        EXPECT_EQ(TAgenda::Lista(dono, 2, 10).size(), 1);
    }
}

TEST_F(Promocoes, DiaNaoEscolhidoNaoGrava) {
    // The day is matched exactly: even the lower-case form of a valid name is refused, just like
    // an empty text.
    for (const char* dia : {"SELECIONE", "", "sábado"}) {
        SCOPED_TRACE(dia);
        EXPECT_EQ(TAgenda::Valida(QString::fromUtf8(dia)).value_or(QString()), QStringLiteral("Informe um Dia da Semana !"));
        // Adding checks the day by itself, so a caller that skips Valida still cannot store a
        // window without a day.
        EXPECT_THROW(TAgenda::Adiciona(TDonoAgenda::Produto, 1, 2, QString::fromUtf8(dia), QTime(11, 0), QTime(23, 0)),
                     Exception);
    }
    EXPECT_EQ(conta(QStringLiteral("materiais_agenda")), 0);
    // The position in the list of names is also the stored number, from 1 for Sunday to 7 for
    // Saturday. Changing the order of the list would change the meaning of stored windows.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(TAgenda::NumeroDia(TAgenda::DiasSemana()[i]), i);
}

TEST_F(Promocoes, TicketsDaEstacaoESemImpressoraApagada) {
    // Printer 3 belongs to another station and must not be offered here, although tickets may
    // already point to it.
    const QList<TImpressoraTicket> imp = TTicketProduto::ImpressorasEstacao(QString::fromLatin1(kEstacao));
    ASSERT_EQ(imp.size(), 2);
    EXPECT_EQ(imp[0].Codigo, 1);
    EXPECT_EQ(imp[0].Nome, QStringLiteral("COZINHA"));
    EXPECT_EQ(imp[1].Codigo, 2);

    EXPECT_EQ(TTicketProduto::Valida(-1).value_or(QString()), QStringLiteral("Informe a Impressora do Ticket !"));
    // The write repeats the check for -1, the value for no printer chosen, and throws before
    // inserting; the count that follows proves that no row was left.
    EXPECT_THROW(TTicketProduto::Grava(1, 3, QStringLiteral("x"), -1), Exception);
    EXPECT_EQ(conta(QStringLiteral("materiais_ticket")), 0);

    TTicketProduto::Grava(1, 3, QStringLiteral(" vale refri "), 2);
    TTicketProduto::Grava(1, 3, QString(), 3);  // the other station's printer
    TTicketProduto::Grava(1, 2, QStringLiteral("ficha"), 1);
    // The station does not hide tickets: the one on the other station's printer is listed too,
    // with the name COPA. The text was trimmed and put in upper case when it was written.
    QList<TTicket> doPrato = TTicketProduto::DoProduto(1, 3, QString::fromLatin1(kEstacao));
    ASSERT_EQ(doPrato.size(), 2);
    EXPECT_EQ(doPrato[0].Texto, QStringLiteral("VALE REFRI"));
    EXPECT_EQ(doPrato[0].Impressora, QStringLiteral("BAR"));
    EXPECT_EQ(doPrato[1].Impressora, QStringLiteral("COPA"));

    QList<TTicket> todos = TTicketProduto::Todos(QString::fromLatin1(kEstacao), 1);
    ASSERT_EQ(todos.size(), 3);
    EXPECT_EQ(todos[0].Produto, QStringLiteral("PIZZA MUSSARELA"));
    // A ticket is listed together with its printer's name, so once the printer is gone its ticket
    // drops out of the list, from three to two.
    TestDatabase::Exec(QStringLiteral("DELETE FROM impressoras WHERE codigo = 3"));
    todos = TTicketProduto::Todos(QString::fromLatin1(kEstacao), 1);
    EXPECT_EQ(todos.size(), 2);
    TTicketProduto::Exclui(1, todos[0].Id);
    EXPECT_EQ(TTicketProduto::Todos(QString::fromLatin1(kEstacao), 1).size(), 1);
}

// A promotion of the size G of the pizza (40,00) and the dish (19,90) on tables and the
// counter, Thursday 11:00 to 14:00, written as the screens write it.
class Aplicacao : public Promocoes {
protected:
    void SetUp() override {
        Promocoes::SetUp();
        // The steps depend on each other: the promotion must be written first because its id is
        // needed by the window, the picker and the inclusion of products.
        TPromocao p = TCadastroPromocao::Nova(relogio.Now());
        p.Nome = QStringLiteral("almoço");
        p.Mesa = 1;
        p.Balcao = 1;
        id = TCadastroPromocao::Grava(p);
        TAgenda::Adiciona(TDonoAgenda::Promocao, 1, id, QStringLiteral("QUINTA"), QTime(11, 0), QTime(14, 0));
        QList<TLinhaPickerPromocao> linhas = TCadastroPromocao::Picker(id, 0, QString(), 1);
        for (TLinhaPickerPromocao& l : linhas) {
            // All rows are ticked but only two receive a price. A ticked row with a price of zero
            // is skipped by the inclusion, which therefore returns 2 and not 3.
            l.Selecionado = true;
            if (l.IdProduto == 2 && l.Tamanho == QLatin1String("G")) l.ValorPromocao = 40;
            if (l.IdProduto == 3) l.ValorPromocao = 19.9;
        }
        EXPECT_EQ(TCadastroPromocao::Inclui(id, linhas), 2);  // the pizza's P left at 0,00
    }
    // Set by SetUp before each test body runs. Zero is also what the lookup returns when no
    // promotion applies.
    int id = 0;
};

TEST_F(Aplicacao, ValeConformeStatusCanalDiaJanelaETamanho) {
    // January 15, 2026 is a Thursday, the day of the window. A value of 0 means that no promotion
    // applies. Both ends of the window count: 11:00 and 14:00 match, 10:59 and 14:01 do not.
    // Without a size the dish is still found, as it has a single price, but the pizza is not,
    // since the size would be in doubt.
    const struct {
        const char* caso;
        const char* sql;  // a change before the lookup; nullptr for none
        QDateTime quando;
        int produto;
        const char* tamanho;
        const char* canal;
        double valor;
    } casos[] = {
        {"inside, size G, table", nullptr, QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 2, "G", "M", 40},
        {"dish on the counter", nullptr, QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 3, "M", "B", 19.9},
        {"dish asked without a size", nullptr, QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 3, "", "B", 19.9},
        {"pizza asked without a size", nullptr, QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 2, "", "M", 0},
        {"start edge", nullptr, QDateTime(QDate(2026, 1, 15), QTime(11, 0)), 3, "M", "M", 19.9},
        {"end edge", nullptr, QDateTime(QDate(2026, 1, 15), QTime(14, 0)), 3, "M", "M", 19.9},
        {"a minute before", nullptr, QDateTime(QDate(2026, 1, 15), QTime(10, 59)), 3, "M", "M", 0},
        {"a minute after", nullptr, QDateTime(QDate(2026, 1, 15), QTime(14, 1)), 3, "M", "M", 0},
        {"another weekday", nullptr, QDateTime(QDate(2026, 1, 16), QTime(12, 0)), 3, "M", "M", 0},
        {"channel off (delivery)", nullptr, QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 3, "M", "D", 0},
        {"channel off (PDV)", nullptr, QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 3, "M", "P", 0},
        {"other size keeps its price", nullptr, QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 2, "P", "M", 0},
        {"product not in it", nullptr, QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 4, "M", "M", 0},
        {"inactive", "UPDATE promocao SET status = 0", QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 3, "M", "M", 0},
        {"no window never applies", "DELETE FROM promocao_agenda", QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 3, "M",
         "M", 0},
        {"an end before the start never matches",
         "UPDATE promocao_agenda SET hora_inicio = '15:00', hora_fim = '10:00'",
         QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 3, "M", "M", 0},
        {"a second window of the day", "INSERT INTO promocao_agenda (id_promocao, dia_semana, dia_semana_extenso, "
                                       "hora_inicio, hora_fim) SELECT id, 5, 'QUINTA', '18:00', '22:00' FROM promocao",
         QDateTime(QDate(2026, 1, 15), QTime(19, 0)), 3, "M", "M", 19.9},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The change of a case lives only inside this transaction, so deleting the windows in one
        // case does not affect the next. The lookup sees the uncommitted change, which requires it
        // to use the same connection. The checks are the non-fatal kind because leaving the loop
        // early would skip the ROLLBACK.
        TestDatabase::Exec(QStringLiteral("BEGIN"));
        if (c.sql) TestDatabase::Exec(QString::fromUtf8(c.sql));
        // Weekday and time reach the lookup through this clock, not through its parameters, so it
        // must be set before the two calls.
        relogio.SetNow(c.quando);
        const QString tam = QString::fromLatin1(c.tamanho), canal = QString::fromLatin1(c.canal);
        EXPECT_DOUBLE_EQ(TdmPrecos::doCapturaValorPromocao(c.produto, tam, canal), c.valor);
        // Price and id come from separate calls and have to agree: a case with a price gives this
        // promotion's id, and one without gives 0.
        EXPECT_EQ(TdmPrecos::doCapturaIdPromocao(c.produto, tam, canal), c.valor > 0 ? id : 0);
        TestDatabase::Exec(QStringLiteral("ROLLBACK"));
    }
    // The last case left the clock at 19:00, outside the real window now that its second one is
    // rolled back. At noon size P, not in the promotion, falls back to its normal 30, and size G
    // gets the promotional 40.
    relogio.SetNow(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(TdmPrecos::doCapturaValorNormalOuPromocao(2, QStringLiteral("P"), QStringLiteral("M")), 30);
    EXPECT_DOUBLE_EQ(TdmPrecos::doCapturaValorNormalOuPromocao(2, QStringLiteral("G"), QStringLiteral("M")), 40);
}

TEST_F(Aplicacao, PickerBloqueiaOutrosTamanhosEFiltra) {
    QList<TLinhaPickerPromocao> l = TCadastroPromocao::Picker(id, 0, QString(), 1);
    // Pizza P and G (M, GG and E have no price), the dish; the inactive juice is left out.
    ASSERT_EQ(l.size(), 3);
    // A product sold by size yields one row per priced size, with the size's name added to the
    // description; the dish yields a single row, under size M and without a suffix.
    EXPECT_EQ(l[0].Descricao, "PIZZA MUSSARELA (" + nomeTamanho("tamanho_p", "Pequena") + ")");
    EXPECT_EQ(l[0].Tamanho, QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(l[0].ValorNormal, 30);
    EXPECT_DOUBLE_EQ(l[0].ValorDelivery, 33);
    EXPECT_EQ(l[1].Descricao, "PIZZA MUSSARELA (" + nomeTamanho("tamanho_g", "Grande") + ")");
    EXPECT_EQ(l[2].Descricao, QStringLiteral("PRATO FEITO"));
    EXPECT_EQ(l[2].Tamanho, QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(l[2].ValorDelivery, 27);
    // Existe holds the promotion's id for a row that can no longer be added. It is set for the
    // whole product, so a pizza cannot be in the same promotion with two sizes added at different
    // times.
    for (const auto& r : l) EXPECT_EQ(r.Existe, id) << r.Descricao.toStdString();  // P blocked: G is in already
    // Marked again with a price, a row already in the promotion adds nothing.
    for (auto& r : l) {
        r.Selecionado = true;
        r.ValorPromocao = 1;
    }
    EXPECT_EQ(TCadastroPromocao::Inclui(id, l), 0);

    TPromocao outra = TCadastroPromocao::Nova(relogio.Now());
    const int id2 = TCadastroPromocao::Grava(outra);
    // Blocking counts only within the promotion asked for: the products of the first one are still
    // free for the second.
    EXPECT_EQ(TCadastroPromocao::Picker(id2, 0, QString(), 1).value(0).Existe, 0);
    EXPECT_EQ(TCadastroPromocao::Picker(id2, 2, QString(), 1).size(), 1);
    // The search finds part of the description without regard to case, and returns the two priced
    // sizes of the pizza. In the next call the quote is part of the searched text, so no
    // description matches and the statement still runs.
    EXPECT_EQ(TCadastroPromocao::Picker(id2, 0, QStringLiteral("mussa"), 1).size(), 2);
    EXPECT_EQ(TCadastroPromocao::Picker(id2, 0, QStringLiteral("'; DROP TABLE x; --"), 1).size(), 0);
    const QList<TCategoriaPromocao> cats = TCadastroPromocao::Categorias(1);
    // The first entry, NENHUMA, is added to the company's two categories, so a caller must not
    // take index 0 for a real one.
    ASSERT_EQ(cats.size(), 3);
    EXPECT_EQ(cats[0].Descricao, QStringLiteral("NENHUMA"));
    EXPECT_EQ(cats[1].Descricao, QStringLiteral("PIZZAS"));
}

TEST_F(Aplicacao, GravaELeAPromocaoComOIdDoSeuInsert) {
    // A promotion with a higher id already there: the new one keeps the id its insert gave.
    TestDatabase::Exec(QStringLiteral("INSERT INTO promocao (id, nome, id_empresa) VALUES (500, 'MAIOR', 1)"));
    TPromocao p = TCadastroPromocao::Nova(QDateTime(QDate(2026, 1, 10), QTime(8, 0)));
    p.Nome = QStringLiteral("happy hour");
    p.Delivery = 1;
    p.Tavlio = 1;
    const int novo = TCadastroPromocao::Grava(p);
    EXPECT_NE(novo, 500);
    // The write also sets the id in the object passed to it. That is what makes the second Grava
    // below change this row instead of inserting another.
    EXPECT_EQ(p.Id, novo);
    const auto lido = TCadastroPromocao::Le(novo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->Nome, QStringLiteral("HAPPY HOUR"));
    // The active status comes from Nova, as nothing here sets it, and the channels not chosen stay
    // at 0. The name is stored in upper case.
    EXPECT_EQ(lido->Status, 1);
    EXPECT_EQ(lido->Delivery, 1);
    EXPECT_EQ(lido->Tavlio, 1);
    EXPECT_EQ(lido->Mesa, 0);
    EXPECT_EQ(lido->DataHora, QDateTime(QDate(2026, 1, 10), QTime(8, 0)));
    p.Mesa = 1;
    TCadastroPromocao::Grava(p);
    EXPECT_EQ(TCadastroPromocao::Le(novo)->Mesa, 1);
    TCadastroPromocao::GravaStatus(novo, 0);
    EXPECT_EQ(TCadastroPromocao::Le(novo)->Status, 0);
    // Three rows are the one from SetUp, number 500 and the new one; a second insert by the
    // repeated write would make four.
    EXPECT_EQ(conta(QStringLiteral("promocao")), 3);
    const QList<TPromocao> lista = TCadastroPromocao::Lista();
    EXPECT_EQ(lista.first().Id, id);
    EXPECT_EQ(lista.last().Id, 500);
}

TEST_F(Aplicacao, ExcluirLevaJanelasEProdutos) {
    // A second promotion with its own window shows that the deletion below is limited to the id it
    // receives.
    TPromocao outra = TCadastroPromocao::Nova(relogio.Now());
    const int id2 = TCadastroPromocao::Grava(outra);
    TAgenda::Adiciona(TDonoAgenda::Promocao, 1, id2, QStringLiteral("SEXTA"), QTime(11, 0), QTime(14, 0));
    const QList<TProdutoPromocao> produtos = TCadastroPromocao::Produtos(id);
    ASSERT_EQ(produtos.size(), 2);
    EXPECT_EQ(produtos[0].Produto, "PIZZA MUSSARELA (" + nomeTamanho("tamanho_g", "Grande") + ")");
    EXPECT_EQ(produtos[0].Tamanho, QStringLiteral("G"));
    EXPECT_DOUBLE_EQ(produtos[1].Valor, 19.9);
    // Takes the id of the row inside the promotion, not that of the product. Only one of the two
    // rows is removed, so the deletion of the promotion still has a product row to take along.
    TCadastroPromocao::ExcluiProduto(produtos[0].Id);
    EXPECT_EQ(TCadastroPromocao::Produtos(id).size(), 1);

    // One call has to clear three tables. Windows or product rows left behind would refer to a
    // promotion that no longer exists.
    TCadastroPromocao::Exclui(id);
    EXPECT_EQ(conta(QStringLiteral("promocao"), QStringLiteral("id = %1").arg(id)), 0);
    EXPECT_EQ(conta(QStringLiteral("promocao_agenda"), QStringLiteral("id_promocao = %1").arg(id)), 0);
    EXPECT_EQ(conta(QStringLiteral("promocao_produto"), QStringLiteral("id_promocao = %1").arg(id)), 0);
    EXPECT_EQ(conta(QStringLiteral("promocao_agenda")), 1);  // the other promotion's window stays
}

}  // namespace
