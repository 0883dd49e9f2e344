// A period of whole days runs to the start of the day after its end: a row written in the last
// second's fraction (23:59:59.5, the stations write times with microseconds) is the day's, a row
// at the next midnight is not, and another company's row of the day never counts.
#include "RelatoriosBanco.h"

#include "reports/uRelatoriosGrade.h"
#include "ui/uQueryTela.h"

using namespace zunfo;
using namespace zunfo::reports;
using test::TestDatabase;

namespace {

class FimDoDia : public test::RelatoriosBanco {
protected:
    void SetUp() override {
        RelatoriosBanco::SetUp();
        TestDatabase::Truncate({"caixaitem", "caixa", "vendaitem", "venda", "materiais", "log_bina", "nfce_inutilizacao",
                                "tipo_justificativa", "formapgto", "usuarios"});
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana')");
        TestDatabase::Exec("INSERT INTO tipo_justificativa (id, nome, tipo) VALUES (1, 'CORTESIA', 'DESCONTO')");
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, ncm, cso_codigo, cst_consumidor, "
                           "cfop_consumidor) VALUES (1, 1, 'PIZZA', '19059090', 102, 0, '5102'), "
                           "(1, 2, 'PIZZA', '19059090', 102, 0, '5102')");
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES (1, 1, 'DINHEIRO', 1), "
                           "(1, 2, 'DINHEIRO', 1)");
        TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura, id_usuario) VALUES "
                           "(1, 1, 1, '2026-07-01 08:00', 7), (1, 2, 1, '2026-07-01 08:00', 7)");
    }

    // Each source row three times: the logged company's at the last instant of the 14th and at
    // midnight of the 16th, the other company's at noon of the 15th. `%1` is the row's time,
    // `%2` its company, `%3` a number of its own.
    static void semeia(const char* sql) {
        const struct {
            const char* hora;
            int empresa;
        } linhas[] = {{"2026-07-14 23:59:59.5", 1}, {"2026-07-16 00:00:00", 1}, {"2026-07-15 12:00:00", 2}};
        int n = 0;
        for (const auto& l : linhas)
            TestDatabase::Exec(QString::fromLatin1(sql).arg(QLatin1String(l.hora)).arg(l.empresa).arg(++n));
    }

    static TFiltrosRelatorio dia(int d) {
        TFiltrosRelatorio f;
        f.inicio = QDateTime(QDate(2026, 7, d), QTime(0, 0, 0));
        f.fim = QDateTime(QDate(2026, 7, d), QTime(23, 59, 59));
        f.empresa = 1;
        f.impressoraCaixa = QStringLiteral("CAIXA01");
        return f;
    }
};

// A sale of its own per row (with an active line), for the reports that read sales.
const char* const kVenda =
    "INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, dat_001_1, ven_007, ven_009, ven_024, nro_pessoas, "
    "id_justificativa, cupom_sat, ven_037, ven_038, usu_001_1) VALUES (%3, %2, 1, '%1', '%1', 1, 10, 'B', 2, 1, %3, '%1', "
    "'K%3', 7); "
    "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, desconto, "
    "id_justificativa, gar_001) VALUES (%2, %3, 1, 1, 1, 11, 10, 4, 1, 1, 7)";

}  // namespace

TEST_F(FimDoDia, ReportsOfTheListTakeTheLastSecondsFractionAndNotTheNextMidnight) {
    const struct {
        int codigo;
        const char* linha;
        bool daEmpresa;  // false: a table without a company (every row is the logged one's)
    } casos[] = {
        {13, "INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao) "
             "VALUES (%2, 1, %3, 'E', 5, '%1', 'S')", true},
        {14, "INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao) "
             "VALUES (%2, 1, %3, 'S', 5, '%1', 'R')", true},
        {18, "INSERT INTO log_bina (numero, data_hora, status) VALUES ('1199999000%3', '%1', 'LIGAÇÃO %2')", false},
        {17, "INSERT INTO nfce_inutilizacao (id_empresa, ano, num_inicial, num_final, serie, protocolo, dthrrecbto, "
             "justificativa) VALUES (%2, 26, %3, %3, %2, 'P%3', '%1', 'NUMERAÇÃO PULADA')", true},
        {19, kVenda, true},
        {20, kVenda, true},
        {12, kVenda, true},
        {25, kVenda, true},
        {26, kVenda, true},
        {29, kVenda, true},
        {31, kVenda, true},
        {38, kVenda, true},
        {40, kVenda, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "code " << c.codigo);
        TestDatabase::Truncate({"caixaitem", "vendaitem", "venda", "log_bina", "nfce_inutilizacao"});
        semeia(c.linha);
        EXPECT_EQ(ExecutaRelatorio(c.codigo, dia(14)).situacao, TExecucaoRelatorio::Pronto);
        EXPECT_EQ(ExecutaRelatorio(c.codigo, dia(16)).situacao, TExecucaoRelatorio::Pronto);
        // The 15th holds only the other company's row (a table without one: nothing at all).
        if (c.daEmpresa) {
            EXPECT_EQ(ExecutaRelatorio(c.codigo, dia(15)).situacao, TExecucaoRelatorio::SemDados);
        } else {
            TestDatabase::Exec("DELETE FROM log_bina WHERE data_hora = '2026-07-15 12:00'; "
                               "DELETE FROM nfce_inutilizacao WHERE dthrrecbto = '2026-07-15 12:00'");
            EXPECT_EQ(ExecutaRelatorio(c.codigo, dia(15)).situacao, TExecucaoRelatorio::SemDados);
        }
    }
}

TEST_F(FimDoDia, GridsToTheSecondTakeEverythingInThatSecond) {
    semeia(kVenda);
    semeia("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao, "
           "id_formapgto, id_venda) VALUES (%2, 1, %3, 'E', 10, '%1', 'V', 1, %3)");
    // The screens' periods: a date and a time to the second at each end.
    const struct {
        QDateTime inicio, fim;
        int linhas;
    } casos[] = {
        {QDateTime(QDate(2026, 7, 14), QTime(0, 0)), QDateTime(QDate(2026, 7, 14), QTime(23, 59, 59)), 1},
        {QDateTime(QDate(2026, 7, 14), QTime(0, 0)), QDateTime(QDate(2026, 7, 14), QTime(23, 59, 58)), 0},
        {QDateTime(QDate(2026, 7, 15), QTime(0, 0)), QDateTime(QDate(2026, 7, 15), QTime(23, 59, 59)), 0},
        {QDateTime(QDate(2026, 7, 14), QTime(0, 0)), QDateTime(QDate(2026, 7, 16), QTime(0, 0)), 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio.toString(Qt::ISODate).toStdString() + " " + c.fim.toString(Qt::ISODate).toStdString());
        ui::TQueryTela q;
        AbreRecebimentos(q, false, c.inicio, c.fim, QString(), 0, 1);
        EXPECT_EQ(q.RecordCount(), c.linhas);
        THistoricoVendas h;
        ui::TQueryTela vendas;
        h.AbreVendas(vendas, QString(), c.inicio, c.fim, 1);
        EXPECT_EQ(vendas.RecordCount(), c.linhas);
        EXPECT_DOUBLE_EQ(h.Total(), 10.0 * c.linhas);
        const THistoricoVendas::TTotalizadores t = THistoricoVendas::Totalizadores(QString(), QString(), c.inicio, c.fim, 1);
        EXPECT_DOUBLE_EQ(t.totalVendas, 10.0 * c.linhas);
        EXPECT_DOUBLE_EQ(t.subtotalProdutos, 10.0 * c.linhas);
        ui::TQueryTela d;
        THistoricoVendas::AbreProdutosDesconto(d, QString(), QString(), c.inicio, c.fim, 1);
        EXPECT_EQ(d.RecordCount(), c.linhas);
    }
}
