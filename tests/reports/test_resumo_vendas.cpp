// The daily summary of finished sales that the reports of long periods read: after every kind
// of change a station makes (lines added, cancelled and edited, sales finished, reopened,
// cancelled, moved to another day or channel, deleted, a TRUNCATE) and the refresh, it holds
// what plain SQL over the lines gives, for two companies with the same sale and product numbers.
#include "RelatoriosBanco.h"

#include "core/uFuncoesDB.h"

#include <functional>
#include <utility>

namespace zunfo::test {
namespace {

// Test sales and lines are written with plain SQL and the tests call nothing but
// AtualizaResumoVendas() afterwards, so the pending days checked here come from the database's own
// reaction to each statement.
class ResumoVendas : public RelatoriosBanco {
protected:
    void SetUp() override {
        RelatoriosBanco::SetUp();
        // diferencas() reads both tables whole, with no filter by sale or company, so rows left by
        // an earlier test would enter the comparison.
        TestDatabase::Truncate({QStringLiteral("vendaitem"), QStringLiteral("venda")});
    }

    // momento is pasted as an SQL expression, without quotes, so a caller can pass a timestamp
    // literal or NULL; canal is quoted here. The total ven_009 is 10 whatever the lines add up to,
    // since the comparison never reads it.
    static void venda(int empresa, int numero, int situacao, const char* momento, const char* canal = "B") {
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, ven_024, ven_009) "
                                          "VALUES (%1, %2, %3, %4, '%5', 10)")
                               .arg(numero)
                               .arg(empresa)
                               .arg(situacao)
                               .arg(QLatin1String(momento))
                               .arg(QLatin1String(canal)));
    }
    // Quantity, amount and cost travel as text, which keeps their decimals exact and lets custo be
    // NULL. The price ite_003 is fixed at 1, so these lines all count as priced. A situacao of 3
    // or less makes a line that diferencas() leaves out.
    static void linha(int empresa, int numero, int item, int produto, const char* qtde, const char* valor,
                      const char* custo, int situacao = 4) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, "
                                          "ite_005, valor_custo, sit_001) VALUES (%1, %2, %3, %4, %5, 1, %6, %7, %8)")
                               .arg(empresa)
                               .arg(numero)
                               .arg(item)
                               .arg(produto)
                               .arg(QLatin1String(qtde), QLatin1String(valor), QLatin1String(custo))
                               .arg(situacao));
    }

    // The rows where the summary and the lines disagree, summed two ways: per company and
    // product (quantity, amount, cost of active lines, and cost of status-4 lines), per
    // company, day and channel (lines) and per company and whether the line has a price and a
    // cost (amount, lines). Empty when they agree.
    static QStringList diferencas() {
        // The join needs the company as well as the sale number: both companies have a sale 1, and
        // the number alone would give each sale the other's lines too.
        const QString linhasProduto = QStringLiteral(
            "SELECT v.emp_001, i.mat_001, sum(i.ite_002) AS q, sum(i.ite_005) AS t, sum(i.valor_custo) AS c, "
            "sum(i.valor_custo) FILTER (WHERE i.sit_001 = 4) AS c4 FROM venda v "
            "JOIN vendaitem i ON i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 "
            "WHERE v.sit_001 = 1 AND v.ven_004 IS NOT NULL AND i.sit_001 > 3 GROUP BY 1, 2");
        // EXCEPT compares columns by position, so each summary query must list its columns in the
        // order of the query over the lines.
        const QString resumoProduto = QStringLiteral(
            "SELECT emp_001, mat_001, sum(qtde), sum(valor), sum(custo), sum(custo) FILTER (WHERE sit_001 = 4) "
            "FROM resumo_venda_dia GROUP BY 1, 2");
        const QString linhasDia = QStringLiteral(
            "SELECT v.emp_001, date_trunc('day', v.ven_004)::date, v.ven_024, count(*) FROM venda v "
            "JOIN vendaitem i ON i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 "
            "WHERE v.sit_001 = 1 AND v.ven_004 IS NOT NULL AND i.sit_001 > 3 GROUP BY 1, 2, 3");
        const QString resumoDia =
            QStringLiteral("SELECT emp_001, dia, ven_024, sum(linhas) FROM resumo_venda_dia GROUP BY 1, 2, 3");
        // A NULL cost makes valor_custo > 0 NULL, which forms a group of its own beside true and
        // false. After the first step company 1 has 20.5 in one line with a cost and 8 in one line
        // with NULL, and the summary must keep them apart in the same way.
        const QString linhasMarcas = QStringLiteral(
            "SELECT v.emp_001, i.ite_003 > 0, i.valor_custo > 0, sum(i.ite_005), count(*) FROM venda v "
            "JOIN vendaitem i ON i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 "
            "WHERE v.sit_001 = 1 AND v.ven_004 IS NOT NULL AND i.sit_001 > 3 GROUP BY 1, 2, 3");
        const QString resumoMarcas = QStringLiteral(
            "SELECT emp_001, preco_positivo, custo_positivo, sum(valor), sum(linhas) FROM resumo_venda_dia GROUP BY 1, 2, 3");
        QStringList r;
        // EXCEPT gives only the rows of its left side that the right side lacks, so each pair runs
        // both ways. A stale summary row with no lines behind it shows up only in the reverse run,
        // while a wrong figure shows up in both.
        for (const auto& [a, b] : {std::pair{linhasProduto, resumoProduto}, std::pair{resumoProduto, linhasProduto},
                                   std::pair{linhasDia, resumoDia}, std::pair{resumoDia, linhasDia},
                                   std::pair{linhasMarcas, resumoMarcas}, std::pair{resumoMarcas, linhasMarcas}})
            for (const QSqlRecord& l : linhas(QStringLiteral("(%1) EXCEPT (%2)").arg(a, b))) {
                QStringList c;
                // A NULL turns into empty text, so a failure message shows it as nothing between
                // two bars.
                for (int i = 0; i < l.count(); ++i) c << l.value(i).toString();
                r << c.join(QLatin1Char('|'));
            }
        return r;
    }
};

TEST_F(ResumoVendas, AfterEachChangeAndTheRefreshItHoldsWhatTheLinesSay) {
    struct Passo {
        const char* oQue;
        std::function<void()> faz;
    };
    // The steps build on each other and their order matters: each starts from the rows the
    // previous ones left. The line added while sale 1 is open, for instance, must appear in the
    // summary only once the next step finishes the sale. The last step leaves finished sales
    // without lines, so the summary must end up empty.
    const Passo passos[] = {
        {"two companies' finished sales of the same numbers and an open one",
         [] {
             for (int e : {1, 2}) {
                 // Half a second before midnight: the sale belongs to the 10th, and rounding to
                 // whole seconds would push it to the 11th.
                 venda(e, 1, 1, "timestamp '2026-03-10 23:59:59.5'");
                 linha(e, 1, 1, 10, "2", "20.5", "7.25");
                 linha(e, 1, 2, 11, "1", "8", "NULL");
                 // Status 2 keeps this line out, so product 10 stands at quantity 2, amount 20.5
                 // and cost 7.25.
                 linha(e, 1, 3, 10, "1", "10", "3.5", 2);
             }
             // Status 8 keeps the sale out for now. When a later step finishes it, company 1's
             // product 10 goes from 2 and 20.5 to 5 and 50.5.
             venda(1, 2, 8, "timestamp '2026-03-10 12:00'", "M");
             linha(1, 2, 1, 10, "3", "30", "9");
         }},
        {"a line added to a finished sale", [] { linha(1, 1, 4, 12, "1.5", "4.5", "1"); }},
        {"a line of a finished sale cancelled",
         [] { TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 2 WHERE emp_001 = 1 AND ven_001 = 1 AND ite_001 = 2"); }},
        {"another company's line edited",
         [] {
             // Company 1 has a line with the same sale and item numbers, which must keep its own
             // figures.
             TestDatabase::Exec("UPDATE vendaitem SET ite_002 = 5, ite_005 = 51.25, valor_custo = 12 "
                                "WHERE emp_001 = 2 AND ven_001 = 1 AND ite_001 = 1");
         }},
        {"the open table sale finished", [] { TestDatabase::Exec("UPDATE venda SET sit_001 = 1 WHERE emp_001 = 1 AND ven_001 = 2"); }},
        {"a finished sale reopened", [] { TestDatabase::Exec("UPDATE venda SET sit_001 = 8 WHERE emp_001 = 1 AND ven_001 = 1"); }},
        {"a line added while it is open", [] { linha(1, 1, 5, 13, "1", "2", "0.5"); }},
        {"and finished again", [] { TestDatabase::Exec("UPDATE venda SET sit_001 = 1 WHERE emp_001 = 1 AND ven_001 = 1"); }},
        {"a finished sale cancelled", [] { TestDatabase::Exec("UPDATE venda SET sit_001 = 2 WHERE emp_001 = 1 AND ven_001 = 2"); }},
        {"a finished sale moved to the next day and to delivery",
         [] {
             // Two group keys change at once, the day and the channel. The three active lines must
             // leave the 10th under B and appear on the 11th under D, midnight being the first
             // instant of the new day.
             TestDatabase::Exec("UPDATE venda SET ven_004 = timestamp '2026-03-11 00:00', ven_024 = 'D' "
                                "WHERE emp_001 = 1 AND ven_001 = 1");
         }},
        {"a sale's total changed, nothing the summary keeps",
         [] { TestDatabase::Exec("UPDATE venda SET ven_009 = 99 WHERE emp_001 = 2 AND ven_001 = 1"); }},
        {"every cost of a company changed by one statement",
         [] { TestDatabase::Exec("UPDATE vendaitem SET valor_custo = coalesce(valor_custo, 0) + 1 WHERE emp_001 = 1"); }},
        {"a finished sale without a date and its line",
         [] {
             // A finished sale with no date has no day to be summed under, so the summary must
             // leave it out, as the queries over the lines do.
             venda(1, 3, 1, "NULL");
             linha(1, 3, 1, 10, "1", "1", "1");
         }},
        {"another company's finished sale deleted with its lines",
         [] {
             // The refresh runs only after both deletes, when neither the lines nor the sale
             // remain to tell which day changed. Company 2 has no other sale at this point, so its
             // summary must become empty.
             TestDatabase::Exec("DELETE FROM vendaitem WHERE emp_001 = 2 AND ven_001 = 1");
             TestDatabase::Exec("DELETE FROM venda WHERE emp_001 = 2 AND ven_001 = 1");
         }},
        {"a sale of a new day with many lines in one statement",
         [] {
             venda(2, 4, 1, "timestamp '2026-04-01 09:00'", "C");
             // Forty rows from one statement, spread by i % 3 over products 10, 11 and 12 as 13,
             // 14 and 13 lines. Their amounts add up to 0.25 x 820 = 205.
             TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, "
                                "valor_custo, sit_001) SELECT 2, 4, i, 10 + i % 3, 1, 1, i * 0.25, i * 0.1, 4 "
                                "FROM generate_series(1, 40) i");
         }},
        {"the lines emptied by TRUNCATE", [] { TestDatabase::Exec("TRUNCATE vendaitem CASCADE"); }},
    };
    for (const Passo& p : passos) {
        p.faz();
        // Both companies are refreshed even when a step touches one, because the two checks below
        // cover all companies.
        AtualizaResumoVendas(1);
        AtualizaResumoVendas(2);
        EXPECT_EQ(diferencas(), QStringList()) << p.oQue;
        // The refresh must also use up its queue: matching figures with a pending day left behind
        // still fail.
        EXPECT_EQ(somaSql(QStringLiteral("SELECT count(*) FROM resumo_venda_pendente")), 0) << p.oQue;
    }
}

// A company's refresh leaves the other company's pending days for its own refresh, and the
// figures of the sales by hand: 2 x 20,50 + 8 sold of the first company's products.
TEST_F(ResumoVendas, ARefreshTakesOnlyItsCompanysPendingDays) {
    for (int e : {1, 2}) {
        venda(e, 1, 1, "timestamp '2026-03-10 20:00'");
        linha(e, 1, 1, 10, "2", "41", "7.25");
        linha(e, 1, 2, 11, "1", "8", "NULL");
    }
    AtualizaResumoVendas(1);
    EXPECT_EQ(somaSql(QStringLiteral("SELECT sum(valor) FROM resumo_venda_dia WHERE emp_001 = 1")), 49);
    // The line with a NULL cost adds nothing to the sum, which leaves the 7.25 of the first line.
    EXPECT_EQ(somaSql(QStringLiteral("SELECT sum(custo) FROM resumo_venda_dia WHERE emp_001 = 1")), 7.25);
    // Company 2's sale is finished too, but the summary gets its rows only at a refresh; until
    // then the day waits in resumo_venda_pendente.
    EXPECT_EQ(somaSql(QStringLiteral("SELECT count(*) FROM resumo_venda_dia WHERE emp_001 = 2")), 0);
    EXPECT_GT(somaSql(QStringLiteral("SELECT count(*) FROM resumo_venda_pendente WHERE emp_001 = 2")), 0);
    AtualizaResumoVendas(2);
    EXPECT_EQ(somaSql(QStringLiteral("SELECT sum(qtde) FROM resumo_venda_dia WHERE emp_001 = 2")), 3);
    EXPECT_EQ(diferencas(), QStringList());
}

}  // namespace
}  // namespace zunfo::test
