// A sale's closing discount taken apart among its lines once, to the cent, the last line taking
// the rest: the attendants' sales (report 11) over sales that share a discount between two
// attendants, with two companies holding the same sale numbers and other discounts; and the
// products sold (report 1) and the revenue dashboard over the same rows, which must tell the
// same story. Every expected figure is worked out by hand below (or by plain sums over the
// sales), never with the grouping the reports use.
#include "RelatoriosBanco.h"

#include "core/uArredondamento.h"
#include "reports/uGraficosVendas.h"
#include "reports/uRelatorioAtendimento.h"
#include "reports/uRelatorioProdutos.h"

#include <QSqlError>
#include <map>

using namespace zunfo;
using namespace zunfo::reports;
using test::TestDatabase;

namespace {

constexpr int kAna = 7, kBruno = 8;

struct TLinha {
    int garcom;  // 0: no attendant
    int produto;
    const char* valor;
    int situacao = 4;
};
struct TVenda {
    int numero;
    const char* criada;  // creation and opening time
    const char* desconto;
    const char* desconto2;  // the same sale number in company 2
    const char* acrescimo;
    int situacao;
    std::vector<TLinha> linhas;
};

// The sales of both companies. The shares each line takes of its sale's discount, by hand:
//  1: 10,00 over 30/20/50 -> 3,00 2,00 5,00 (company 2: 20,00 -> 6,00 4,00 10,00)
//  2: 10,00 over 40/10 -> 8,00 2,00, the same discount as sale 1 (company 2: none)
//  3: 1,00 over three lines of 10,00 -> 0,33 0,33 and the last 0,34 (company 2: 2,00 -> 0,67 0,67 0,66)
//  4: 0,05 over 1,00/1,00 -> 0,025 is 0,02 by the even-cent rule, the last 0,03
//  5: 4,00 over 0,01/20,00/20,00 (100,00 cancelled) -> the 0,01 line takes none, 2,00 and 2,00;
//     the second line has no attendant
//  6, 8, 10: no discount; 10 has a service fee of 5,00; 8 was made in the last half second of May
//  7 cancelled, 9 of June, 11 of April: out.
const std::vector<TVenda>& vendas() {
    static const std::vector<TVenda> v = {
        {1, "2026-05-03 12:00", "10.00", "20.00", "0", 1, {{kAna, 1, "30.00"}, {kBruno, 2, "20.00"}, {kAna, 1, "50.00"}}},
        {2, "2026-05-04 12:00", "10.00", "0", "0", 1, {{kAna, 1, "40.00"}, {kBruno, 2, "10.00"}}},
        {3, "2026-05-05 12:00", "1.00", "2.00", "0", 1, {{kAna, 2, "10.00"}, {kBruno, 2, "10.00"}, {kAna, 2, "10.00"}}},
        {4, "2026-05-06 12:00", "0.05", "0.05", "0", 1, {{kBruno, 1, "1.00"}, {kAna, 1, "1.00"}}},
        {5, "2026-05-07 12:00", "4.00", "4.00", "0", 1,
         {{kAna, 2, "0.01"}, {0, 1, "20.00"}, {kAna, 1, "20.00"}, {kBruno, 1, "100.00", 2}}},
        {6, "2026-05-08 12:00", "0", "0", "0", 1, {{kBruno, 2, "15.00"}}},
        {7, "2026-05-09 12:00", "5.00", "5.00", "0", 2, {{kAna, 1, "50.00"}}},
        {8, "2026-05-31 23:59:59.5", "0", "0", "0", 1, {{kAna, 2, "12.00"}}},
        {9, "2026-06-01 00:00:00", "3.00", "3.00", "0", 1, {{kAna, 1, "30.00"}}},
        {10, "2026-05-10 12:00", "0", "0", "5.00", 1, {{kAna, 1, "50.00"}}},
        {11, "2026-04-30 23:59:59.9", "0", "0", "0", 1, {{kBruno, 1, "7.00"}}},
    };
    return v;
}

class RateioDesconto : public test::RelatoriosBanco {
protected:
    void SetUp() override {
        RelatoriosBanco::SetUp();
        TestDatabase::Truncate({"vendaitem", "venda", "usuarios", "materiais"});
        TestDatabase::Exec("INSERT INTO empresas (emp_001, emp_002) VALUES (1, 'PIZZARIA'), (2, 'FILIAL') "
                           "ON CONFLICT DO NOTHING");
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana'), (8, 'BRUNO', 'bruno')");
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004) VALUES (1, 1, 'PIZZA', '1'), "
                           "(2, 1, 'SUCO', '2'), (1, 2, 'PIZZA', '1'), (2, 2, 'SUCO', '2')");
        for (int empresa : {1, 2})
            for (const TVenda& s : vendas()) {
                TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, dat_001_1, ven_007, "
                                                  "ven_008, ven_024) VALUES (%1, %2, %3, '%4', '%4', %5, %6, 'M')")
                                       .arg(s.numero)
                                       .arg(empresa)
                                       .arg(s.situacao)
                                       .arg(QLatin1String(s.criada),
                                            QLatin1String(empresa == 1 ? s.desconto : s.desconto2),
                                            QLatin1String(s.acrescimo)));
                int n = 0;
                for (const TLinha& l : s.linhas)
                    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, "
                                                      "ite_003, ite_005, sit_001, gar_001) VALUES (%1, %2, %3, %4, 1, %5, %5, "
                                                      "%6, %7)")
                                           .arg(empresa)
                                           .arg(s.numero)
                                           .arg(++n)
                                           .arg(l.produto)
                                           .arg(QLatin1String(l.valor))
                                           .arg(l.situacao)
                                           .arg(l.garcom ? QString::number(l.garcom) : QStringLiteral("null")));
            }
        // What each sale charged: its active lines, plus its surcharge, less its discount.
        TestDatabase::Exec("UPDATE venda v SET ven_009 = (SELECT sum(i.ite_005) FROM vendaitem i WHERE i.emp_001 = v.emp_001 "
                           "AND i.ven_001 = v.ven_001 AND i.sit_001 = 4) + v.ven_008 - v.ven_007");
    }
    void TearDown() override {
        TestDatabase::Truncate({"vendaitem", "venda", "usuarios", "materiais"});
        TestDatabase::Exec("DELETE FROM empresas WHERE emp_001 = 2");
        RelatoriosBanco::TearDown();
    }

    static TFiltrosRelatorio filtros(int empresa) {
        TFiltrosRelatorio f = maio();
        f.empresa = empresa;
        return f;
    }
    // Report 11's rows as "lines value" per attendant.
    static std::map<QString, QString> porAtendente(int empresa) {
        std::map<QString, QString> r;
        QSqlQuery q = VendasPorUsuario(MainDatabase(), QDate(2026, 5, 1), QDate(2026, 5, 31), empresa);
        while (q.next())
            r[q.value(0).toString()] = QStringLiteral("%1 %2").arg(q.value(1).toLongLong()).arg(q.value(2).toDouble(), 0, 'f', 2);
        return r;
    }
    static double soma(const QString& sql) { return TestDatabase::Scalar(sql).toDouble(); }
};

TEST_F(RateioDesconto, EachLineTakesItsShareOfItsSaleDiscountOnceToTheCent) {
    struct Caso {
        int empresa, venda;
        const char* parcelas;  // per line, in line order
    };
    const Caso casos[] = {
        {1, 1, "3.00 2.00 5.00"},     {2, 1, "6.00 4.00 10.00"}, {1, 2, "8.00 2.00"},
        {2, 2, "0.00 0.00"},          {1, 3, "0.33 0.33 0.34"},  {2, 3, "0.67 0.67 0.66"},
        {1, 4, "0.02 0.03"},          {1, 5, "0.00 2.00 2.00"},  {1, 6, "0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "company " << c.empresa << " sale " << c.venda);
        const QString parcelas =
            TestDatabase::Scalar(QStringLiteral("SELECT string_agg(to_char(r.parcela, 'FM999990.00'), ' ' ORDER BY r.ite_001) FROM venda v "
                                                "CROSS JOIN LATERAL fn_rateio_itens_venda(v.emp_001, v.ven_001, v.ven_007) r "
                                                "WHERE v.emp_001 = %1 AND v.ven_001 = %2")
                                     .arg(c.empresa)
                                     .arg(c.venda))
                .toString();
        EXPECT_EQ(parcelas, QString::fromLatin1(c.parcelas));
    }
    // A discount that rounds to more shares than it has: the shares stop at what is left.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, ven_007) VALUES (90, 1, 1, 0.02); "
                       "INSERT INTO vendaitem (emp_001, ven_001, ite_001, ite_005, sit_001) VALUES (1, 90, 1, 1, 4), "
                       "(1, 90, 2, 1, 4), (1, 90, 3, 1, 4), (1, 90, 4, 0.02, 4)");
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(to_char(r.parcela, 'FM999990.00'), ' ' ORDER BY r.ite_001) FROM "
                                   "fn_rateio_itens_venda(1, 90, 0.02) r")
                  .toString(),
              QStringLiteral("0.01 0.01 0.00 0.00"));
}

TEST_F(RateioDesconto, TheDatabaseRoundsMoneyAsTheProgramDoes) {
    // A 5 followed by nothing goes to the even cent; anything after it, up.
    const std::pair<const char*, qint64> casos[] = {
        {"0.025", 2},        {"0.035", 4},     {"2.345", 234},  {"2.355", 236},       {"2.3451", 235},
        {"-2.345", -234},    {"-0.015", -2},   {"1.005", 100},  {"0.125", 12},        {"99999.995", 10000000},
        {"0.0049999", 0},    {"12.344999", 1234}, {"7", 700},
    };
    for (const auto& [v, centavos] : casos) {
        SCOPED_TRACE(v);
        const QVariant sql = TestDatabase::Scalar(QStringLiteral("SELECT fn_arredonda_centavos(%1)").arg(QLatin1String(v)));
        EXPECT_EQ(MoneyCents(sql.toDouble()), centavos);
        EXPECT_EQ(MoneyCents(QString::fromLatin1(v).toDouble()), centavos) << "the program's own rule";
    }
}

TEST_F(RateioDesconto, AttendantsSalesNetOfTheSharedDiscountPerCompany) {
    // By hand from the shares above: ANA 72,00 + 32,00 + 19,33 + 0,97 + 18,01 + 12,00 + 50,00 on
    // ten lines; BRUNO 18,00 + 8,00 + 9,67 + 0,98 + 15,00 on five. Company 2: ANA 64,00 + 40,00 +
    // 18,67 + 0,97 + 18,01 + 12,00 + 50,00; BRUNO 16,00 + 10,00 + 9,33 + 0,98 + 15,00.
    const std::map<int, std::map<QString, QString>> esperado = {
        {1, {{QStringLiteral("ANA"), QStringLiteral("10 204.31")}, {QStringLiteral("BRUNO"), QStringLiteral("5 51.65")}}},
        {2, {{QStringLiteral("ANA"), QStringLiteral("10 203.65")}, {QStringLiteral("BRUNO"), QStringLiteral("5 51.31")}}},
    };
    for (const auto& [empresa, linhas] : esperado) {
        SCOPED_TRACE(testing::Message() << "company " << empresa);
        EXPECT_EQ(porAtendente(empresa), linhas);
    }
    // The layout prints the same, ANA first (more lines), and the sum of both.
    const TExecucaoRelatorio e = ExecutaRelatorio(11, filtros(1));
    ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto) << e.mensagem.toStdString();
    const QString texto = simples(pdf(e, QStringLiteral("11-rateio")));
    const qsizetype ana = texto.indexOf(QStringLiteral("10 ANA 204,31")), bruno = texto.indexOf(QStringLiteral("5 BRUNO 51,65"));
    EXPECT_GE(ana, 0) << texto.toStdString();
    EXPECT_GT(bruno, ana) << texto.toStdString();
    EXPECT_TRUE(temLinha(texto, QStringLiteral("15 TOTAL 255,96"))) << texto.toStdString();
}

TEST_F(RateioDesconto, ProductsSoldAndTheDashboardAgreeWithTheAttendantsAndTheSales) {
    const QString maio = QStringLiteral(" AND v.sit_001 = 1 AND v.ven_004 >= '2026-05-01' AND v.ven_004 < '2026-06-01'");
    for (int empresa : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "company " << empresa);
        const QString daEmpresa = QStringLiteral(" FROM venda v WHERE v.emp_001 = %1").arg(empresa) + maio;
        const double cobrado = soma(QStringLiteral("SELECT sum(v.ven_009)") + daEmpresa);
        const double semTaxas = soma(QStringLiteral("SELECT sum(v.ven_009 - v.ven_008)") + daEmpresa);
        // By hand: items 299,01 less the discounts (25,05; company 2: 25,05 + 10,00 - 10,00 + 1,00).
        EXPECT_EQ(MoneyCents(semTaxas), empresa == 1 ? 27396 : 27296);

        // Report 11 holds every attributed line's part of that: the line without an attendant
        // (sale 5: 20,00 less its 2,00) is the only difference.
        double atendentes = 0;
        QSqlQuery q = VendasPorUsuario(MainDatabase(), QDate(2026, 5, 1), QDate(2026, 5, 31), empresa);
        while (q.next()) atendentes += q.value(2).toDouble();
        EXPECT_EQ(MoneyCents(atendentes) + 1800, MoneyCents(semTaxas));

        // Report 1: the products' lines as sold, and the totals under them.
        std::map<QString, qint64> produtos;
        QSqlQuery r1 = AbreConsulta(MontaSqlProdVendidos(0, 0), PlanoRelatorio(1, filtros(empresa)).parametros);
        while (r1.next()) produtos[r1.value(QStringLiteral("mat_003")).toString()] += MoneyCents(r1.value(QStringLiteral("vlrvenda")).toDouble());
        EXPECT_EQ(produtos, (std::map<QString, qint64>{{QStringLiteral("PIZZA"), 21200}, {QStringLiteral("SUCO"), 8701}}));
        const TExecucaoRelatorio e1 = ExecutaRelatorio(1, filtros(empresa));
        ASSERT_EQ(e1.situacao, TExecucaoRelatorio::Pronto) << e1.mensagem.toStdString();
        EXPECT_EQ(e1.variaveis.value(QStringLiteral("descontos")).toString(),
                  valor(soma(QStringLiteral("SELECT sum(v.ven_007)") + daEmpresa)));
        EXPECT_EQ(e1.variaveis.value(QStringLiteral("acrescimos")).toString(), QStringLiteral("5,00"));
        EXPECT_EQ(e1.variaveis.value(QStringLiteral("total")).toString(), valor(cobrado));
        // Products less discounts plus surcharges is what the sales charged.
        EXPECT_EQ(21200 + 8701 - MoneyCents(soma(QStringLiteral("SELECT sum(v.ven_007)") + daEmpresa)) + 500, MoneyCents(cobrado));

        // The dashboard, with and without the fees.
        for (bool taxas : {false, true}) {
            TFiltroResumo painel;
            painel.inicio = QDate(2026, 5, 1);
            painel.fim = QDate(2026, 5, 31);
            painel.taxas = taxas;
            painel.empresa = empresa;
            const TIndicadoresResumo ind = TResumoFaturamento::Totalizadores(painel);
            EXPECT_EQ(MoneyCents(ind.faturamento), MoneyCents(taxas ? cobrado : semTaxas)) << taxas;
            EXPECT_EQ(ind.pedidos, 8);
        }
    }
}

}  // namespace
