// The detailed service-fee report: the waiters and their fees per shift day against the
// per-day reference query, the day sums, the split among the ticked waiters (ABNT rounding,
// cells left empty, keyed by user and not by name), the year check and the screen with its
// recalculation, colours, cards and export.
#include "RelatoriosBanco.h"

#include "core/Dialog.Sistema.h"
#include "core/uDm.h"
#include "core/uSessao.h"
#include "reports/forms/uRelatoriosGradeForms.h"
#include "reports/forms/uTaxaServicoDetalhadaForm.h"
#include "reports/uTaxaServicoDetalhada.h"
#include "support/ScriptedResponder.h"
#include "ui/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>

using namespace zunfo;
using namespace zunfo::reports;

namespace zunfo::test {
namespace {

// February 2026 (28 days), three shifts opened on the 3rd, 10th and 20th, a 10 % fee.
//   day 3:  JOAO 400, JOAO PEDRO 300, MARIA (inactive) 300        -> fees 40, 30, 30
//   day 10: JOAO 0,10, JOAO PEDRO 0,04, MARIA 0,04                 -> 0,01 shared by three
//   day 20: JOAO PEDRO 12.345,60 and JOAO 10 at 23:59; ZECA only an exempt product
// and lines that never count: a counter sale, a cancelled sale, a cancelled line, a line at
// 05:30 outside the hours asked (from 06:00), a sale whose customer refused the fee (counted when the box
// is off), a shift of March, another company, a user without the waiter role.
class TaxaServico : public RelatoriosBanco {
protected:
    void SetUp() override {
        RelatoriosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dialogs.AllowNotices();
        DadosSessao().iEmp = 1;
        TestDatabase::Truncate({"vendaitem", "venda", "caixaitem", "caixa", "materiais", "usuarios"});
        TestDatabase::Exec("insert into usuarios (usu_001, usu_002, usu_003, sit_001, b_funcao_garcom) values "
                           "(21, 'JOAO', 'joao', 4, true), (22, 'JOAO PEDRO', 'jp', 4, true), (23, 'MARIA', 'maria', 3, true), "
                           "(24, 'CAIXA', 'caixa', 4, false), (25, 'ZECA', 'zeca', 4, true)");
        TestDatabase::Exec("insert into materiais (mat_001, emp_001, mat_003, sem_taxa_servico) values "
                           "(31, 1, 'PIZZA', false), (32, 1, 'COUVERT ARTISTICO', true), (31, 2, 'PIZZA', false)");
        TestDatabase::Exec("insert into caixa (id_caixa, id_empresa, id_situacao, data_abertura, id_usuario) values "
                           "(51, 1, 2, '2026-02-03 10:00', 24), (52, 1, 2, '2026-02-10 10:00', 24), "
                           "(53, 1, 2, '2026-02-20 10:00', 24), (54, 1, 2, '2026-03-01 10:00', 24), "
                           "(51, 2, 2, '2026-02-03 10:00', 24)");
        // sale, company, status, channel, shift, surcharge, cover, regulated fee
        TestDatabase::Exec(
            "insert into venda (ven_001, emp_001, sit_001, ven_004, ven_009, ven_024, id_caixa_abertura, ven_008, valor_couver, "
            "taxa_servico_regulamentada) values "
            "(601, 1, 1, '2026-02-03 20:00', 0, 'M', 51, 10, 0, 0), (602, 1, 1, '2026-02-03 21:00', 0, 'C', 51, 5, 0, 0), "
            "(603, 1, 1, '2026-02-11 01:00', 0, 'M', 52, 1, 0, 0), (604, 1, 1, '2026-02-20 20:00', 0, 'M', 53, 9, 0, 0), "
            "(605, 1, 1, '2026-02-20 23:00', 0, 'C', 53, 0, 0, 1), "
            "(606, 1, 1, '2026-02-03 20:00', 0, 'B', 51, 10, 0, 0), (607, 1, 2, '2026-02-03 20:00', 0, 'M', 51, 10, 0, 0), "
            "(608, 1, 1, '2026-02-03 20:00', 0, 'M', 51, 3, 3, 0), (609, 1, 1, '2026-03-01 20:00', 0, 'M', 54, 10, 0, 0), "
            "(601, 2, 1, '2026-02-03 20:00', 0, 'M', 51, 10, 0, 0)");
        // sale, company, line, product, total, status, waiter, time
        TestDatabase::Exec(
            "insert into vendaitem (ven_001, emp_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, gar_001, ite_009) "
            "values "
            "(601, 1, 1, 31, 1, 400, 400, 4, 21, '20:05'), (601, 1, 2, 31, 1, 300, 300, 4, 22, '20:10'), "
            "(602, 1, 1, 31, 1, 300, 300, 4, 23, '21:00'), (601, 1, 3, 31, 1, 50, 50, 2, 21, '20:20'), "
            "(601, 1, 4, 31, 1, 70, 70, 4, 21, '05:30'), "
            "(603, 1, 1, 31, 1, 0.10, 0.10, 4, 21, '12:00'), (603, 1, 2, 31, 1, 0.04, 0.04, 4, 22, '12:05'), "
            "(603, 1, 3, 31, 1, 0.04, 0.04, 4, 23, '12:10'), "
            "(604, 1, 1, 31, 1, 12345.60, 12345.60, 4, 22, '20:00'), (605, 1, 1, 31, 1, 10, 10, 4, 21, '23:59'), "
            "(604, 1, 2, 32, 1, 50, 50, 4, 25, '20:30'), "
            "(606, 1, 1, 31, 1, 80, 80, 4, 21, '20:00'), (607, 1, 1, 31, 1, 80, 80, 4, 21, '20:00'), "
            "(608, 1, 1, 31, 1, 90, 90, 4, 22, '20:00'), (609, 1, 1, 31, 1, 80, 80, 4, 21, '20:00'), "
            "(604, 1, 3, 31, 1, 60, 60, 4, 24, '20:00'), (601, 2, 1, 31, 1, 80, 80, 4, 21, '20:00')");
    }
    void TearDown() override {
        TSaidasGrade::SetEscolhaArquivo(nullptr);
        CloseTopLevels();
        RelatoriosBanco::TearDown();
    }
    static TFiltroTaxaServico fevereiro() {
        TFiltroTaxaServico f;
        f.mes = 2;
        f.ano = 2026;
        f.horaInicial = QTime(6, 0);
        f.taxa = 0.1;
        f.empresa = 1;
        return f;
    }
    // The Part's own reading: one query per waiter and day.
    static double referencia(int usuario, int dia, const TFiltroTaxaServico& f) {
        return somaSql(QStringLiteral(
                           "select coalesce(sum(i.ite_005), 0) * %1 from vendaitem i "
                           "join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
                           "join caixa c on c.id_caixa = v.id_caixa_abertura and c.id_empresa = v.emp_001 "
                           "join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 "
                           "where i.gar_001 = %2 and i.sit_001 = 4 and v.sit_001 = 1 and v.ven_024 in ('M', 'C') "
                           "and v.emp_001 = 1 and c.data_abertura::date = '2026-02-%3' and not m.sem_taxa_servico "
                           "and i.ite_009::time between '%4' and '%5' %6")
                           .arg(f.taxa)
                           .arg(usuario)
                           .arg(dia, 2, 10, QLatin1Char('0'))
                           .arg(f.horaInicial.toString(QStringLiteral("HH:mm")), f.horaFinal.toString(QStringLiteral("HH:mm:ss")),
                                f.somenteComTaxa ? QStringLiteral("and (v.ven_008 > v.valor_couver or "
                                                                  "v.taxa_servico_regulamentada > 0)")
                                                 : QString()));
    }
    static const TAtendenteTaxa* atendente(const TTaxaServicoDetalhada& r, const char* nome) {
        for (const TAtendenteTaxa& a : r.Atendentes())
            if (a.nome == QLatin1String(nome)) return &a;
        return nullptr;
    }
    ScriptedResponder dialogs;
};

TEST_F(TaxaServico, YearsOutsideTwoThousandToTwoThousandFiftyAreRefused) {
    for (const char* t : {"1999", "2051", "", "20a6"})
        EXPECT_THROW(TTaxaServicoDetalhada::LeAno(QString::fromLatin1(t)), Exception) << t;
    EXPECT_EQ(TTaxaServicoDetalhada::LeAno(QStringLiteral("2000")), 2000);
    EXPECT_EQ(TTaxaServicoDetalhada::LeAno(QStringLiteral("2050")), 2050);
    EXPECT_EQ(TTaxaServicoDetalhada::DiasDoMes(2, 2026), 28);
    EXPECT_EQ(TTaxaServicoDetalhada::DiasDoMes(2, 2028), 29);
}

TEST_F(TaxaServico, FeesPerWaiterAndDayEqualThePerDayReference) {
    for (const bool comTaxa : {true, false}) {
        for (const bool ativos : {true, false}) {
            SCOPED_TRACE(std::string(comTaxa ? "accepted fee" : "any sale") + (ativos ? " / active" : " / all"));
            TFiltroTaxaServico f = fevereiro();
            f.somenteComTaxa = comTaxa;
            f.somenteAtivos = ativos;
            TTaxaServicoDetalhada r;
            r.Gera(f);
            EXPECT_EQ(r.Dias(), 28);
            QStringList nomes;
            for (const TAtendenteTaxa& a : r.Atendentes()) nomes << a.nome;
            // in name order; the exempt-only waiter listed; the inactive one only when asked
            QStringList esperado = {QStringLiteral("JOAO"), QStringLiteral("JOAO PEDRO")};
            if (!ativos) esperado << QStringLiteral("MARIA");
            esperado << QStringLiteral("ZECA");
            EXPECT_EQ(nomes, esperado);
            double total = 0;
            for (const TAtendenteTaxa& a : r.Atendentes()) {
                double mes = 0;
                for (int d = 1; d <= 28; ++d) {
                    const double ref = referencia(a.id, d, f);
                    EXPECT_NEAR(a.dias[d - 1], ref, 1e-9) << a.nome.toStdString() << " day " << d;
                    mes += ref;
                }
                EXPECT_NEAR(a.total, mes, 1e-9);
                total += mes;
            }
            EXPECT_NEAR(r.TotalTaxa(), total, 1e-9);
            const TAtendenteTaxa* zeca = atendente(r, "ZECA");
            ASSERT_TRUE(zeca);
            EXPECT_EQ(zeca->total, 0);
        }
    }
}

TEST_F(TaxaServico, DaySumsAndTheSplitAmongTickedWaiters) {
    TFiltroTaxaServico f = fevereiro();
    f.somenteAtivos = false;
    TTaxaServicoDetalhada r;
    r.Gera(f);
    // Day 3: 40 + 30 + 30 = 100 shared by three: 33,33 each, the shares need not add up.
    EXPECT_NEAR(r.SomaDoDia()[2], 100, 1e-9);
    EXPECT_NEAR(r.Rateio()[2], 33.33, 1e-9);
    // Day 10: cells 0,01 + 0,00 + 0,00 make 0,01; by three it rounds to 0,00: nobody gets it.
    EXPECT_NEAR(r.SomaDoDia()[9], 0.01, 1e-9);
    EXPECT_EQ(r.AtendentesAtuantes(10), 3);
    EXPECT_EQ(r.Rateio()[9], 0);
    // Day 20: JOAO PEDRO's 1.234,56 and JOAO's 1,00 at 23:59 shared by both.
    EXPECT_NEAR(r.SomaDoDia()[19], 1235.56, 1e-9);
    EXPECT_NEAR(r.Rateio()[19], 617.78, 1e-9);
    EXPECT_NEAR(atendente(r, "JOAO")->rateio, 33.33 + 617.78, 1e-9);
    EXPECT_NEAR(atendente(r, "MARIA")->rateio, 33.33, 1e-9);

    // JOAO unticked: his fees still count in the day sums, the others share them; JOAO PEDRO,
    // whose name begins with his, keeps his own shares.
    for (TAtendenteTaxa& a : r.Atendentes()) a.selecionado = a.nome != QLatin1String("JOAO");
    r.Recalcula();
    EXPECT_NEAR(r.SomaDoDia()[2], 100, 1e-9);
    EXPECT_NEAR(r.Rateio()[2], 50, 1e-9);
    EXPECT_NEAR(r.Rateio()[19], 1235.56, 1e-9);  // added as 1235.56 whatever the station's separators
    EXPECT_EQ(atendente(r, "JOAO")->rateio, 0);
    EXPECT_NEAR(atendente(r, "JOAO PEDRO")->rateio, 50 + 1235.56, 1e-9);
    // Only unticked waiters on a day: the split cell stays empty.
    for (TAtendenteTaxa& a : r.Atendentes()) a.selecionado = a.nome == QLatin1String("ZECA");
    r.Recalcula();
    EXPECT_EQ(r.Rateio()[2], 0);
    EXPECT_EQ(atendente(r, "ZECA")->rateio, 0);
    // February of a common year: the 29th to 31st are not there.
    EXPECT_EQ(r.SomaDoDia().size(), 28);
}

TEST_F(TaxaServico, ScreenGeneratesRecalculatesColoursAndExports) {
    Tdm modulo;  // the company's fee rate
    dm().FDadosEmpresa.PercentagemTaxaServico = 10;
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TfrmTaxaServicoDetalhada f(nullptr);
    f.show();
    EXPECT_EQ(f.edAno->text(), QString::number(QDate::currentDate().year()));
    f.edAno->setText(QStringLiteral("1999"));
    dialogs.Clear();
    f.btPesquisarClick();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Ano Inválido !"));
    f.edAno->setText(QStringLiteral("2026"));
    f.cbMes->setCurrentIndex(5);  // June: nothing
    f.btPesquisarClick();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existem registros no Período !"));
    EXPECT_EQ(f.cxGrid1->rowCount(), 0);

    f.cbMes->setCurrentIndex(1);
    f.tmHoraInicial->setTime(QTime(6, 0));
    f.ckSomenteAtivos->setChecked(false);
    f.btPesquisarClick();
    ASSERT_EQ(f.cxGrid1->rowCount(), 6);  // four waiters, the day sums, the split
    const int c3 = TfrmTaxaServicoDetalhada::kColunaDia1 + 2, c20 = TfrmTaxaServicoDetalhada::kColunaDia1 + 19;
    EXPECT_EQ(f.cxGrid1->item(0, c3)->text(), QStringLiteral("40,00"));
    EXPECT_EQ(f.cxGrid1->item(4, 1)->text(), QStringLiteral("Soma do Dia"));
    EXPECT_EQ(f.cxGrid1->item(4, c20)->text(), QStringLiteral("1.235,56"));
    EXPECT_EQ(f.cxGrid1->item(5, c3)->text(), QStringLiteral("33,33"));
    EXPECT_TRUE(f.cxGrid1->item(5, TfrmTaxaServicoDetalhada::kColunaDia1 + 9)->text().isEmpty());
    EXPECT_TRUE(f.cxGrid1->item(5, TfrmTaxaServicoDetalhada::kColunaTotal)->text().isEmpty());
    EXPECT_TRUE(f.cxGrid1->item(3, c3)->text().isEmpty());  // ZECA
    // MARIA, inactive, red; the sums yellow; the split dark blue.
    EXPECT_EQ(f.cxGrid1->item(2, 1)->background().color(), QColor(0xFF, 0x9D, 0x9D));
    EXPECT_EQ(f.cxGrid1->item(4, 1)->background().color(), QColor(0xEF, 0xF4, 0x0F));
    EXPECT_EQ(f.cxGrid1->item(5, 1)->background().color(), QColor(0x35, 0x53, 0x6A));
    EXPECT_EQ(f.lblQtdeAtendentes->text(), QStringLiteral("04"));
    EXPECT_EQ(f.lblTotalTaxas->text(), valor(f.Relatorio().TotalTaxa()));
    EXPECT_EQ(f.lblMedia->text(), valor(f.Relatorio().TotalTaxa() / 4));

    // Unticking JOAO and recalculating, after choosing another month in the inputs: the split
    // of February shown is what changes.
    f.cxGrid1->item(0, 0)->setCheckState(Qt::Unchecked);
    f.cbMes->setCurrentIndex(0);
    f.Label8Click();
    EXPECT_EQ(f.cxGrid1->item(5, c3)->text(), QStringLiteral("50,00"));
    EXPECT_EQ(f.grdTaxa->item(0, 2)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.grdTaxa->item(1, 2)->text(), QStringLiteral("1.285,56"));

    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("taxa.xls"));
    TSaidasGrade::SetEscolhaArquivo([&](QWidget*) { return xls; });
    dialogs.Answer(Dialog::Sistema::mrYes);
    f.Exportar();
    const QStringList linhas = celulasXls(xls);
    ASSERT_EQ(linhas.size(), 7);  // the header, four waiters, the day sums and the split
    EXPECT_EQ(linhas[0].split(QLatin1Char('|')).value(1), QStringLiteral("01"));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("JOAO|")));
    EXPECT_EQ(linhas[5].split(QLatin1Char('|')).value(20), QStringLiteral("1235.56"));
    QLocale::setDefault(antes);
}

}  // namespace
}  // namespace zunfo::test
