// The console's single-shift reports over one seeded shift: each template's labels with the
// figures worked out by hand, the exclusions, the empty-report warnings and the console's
// report buttons.
#include "RelatoriosCaixaBase.h"

#include "cash/forms/uCaixaStatus.h"
#include "cash/uImpressaoCaixa.h"
#include "cash/uRelatoriosCaixa.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "support/FakeClock.h"
#include "support/TestDatabase.h"
#include "ui/ModalDriver.h"
#include "ui/uAberturaTela.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

namespace zunfo::test {
namespace {

using caixa::TRelatorioTurno;

// Runs the external pdftotext tool on the file and returns its standard output as text; the final
// "-" argument sends the text there. Line breaks survive the clean-up because the pattern takes in
// only spaces and tabs, so a searched phrase must lie within one printed row.
QString textoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Allows up to 20 seconds. A non-fatal check is used because a fatal one cannot appear in a
    // function that returns a value.
    EXPECT_TRUE(p.waitForFinished(20000));
    // Columns come apart by runs of spaces; one space is enough to read a row.
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// Seeds shift 5 with tables, deliveries, marketplace orders, cancellations and cash movements, and
// leaves shift 6 empty. The expected figures in the tests are sums over these rows, so a changed
// amount here moves the totals of several reports at once.
class RelatoriosTurnoTest : public RelatoriosCaixaBase {
protected:
    void SetUp() override {
        RelatoriosCaixaBase::SetUp();
        // A skip raised in the base set-up returns only from that function, so without this check
        // the inserts below would still run.
        if (IsSkipped()) return;
        // Emptied first because the inserts below use fixed ids that the sales and entries then
        // refer to.
        TestDatabase::Truncate({"usuarios", "formapgto", "mesa", "categoria"});
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (10, 'JOAO', 'joao'), "
                           "(11, 'PEDRO', 'pedro'), (12, 'MOTO ZE', 'ze')");
        // Only FIADO carries b_fiado. Sale 4 is paid with it, which puts that sale in the credit
        // report and keeps sale 3 out.
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado) VALUES "
                           "(1, 1, 'DINHEIRO', 1, false), (2, 1, 'FIADO', 5, true), (3, 1, 'PIX', 6, false)");
        TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (1, 1, 'PIZZAS'), (2, 1, 'BEBIDAS')");
        // The unit cost in the profit report is the sum of the two cost columns: 10 + 5 = 15 for
        // PIZZA and 2 + 0 = 2 for REFRI.
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_012, mat_006, cat_001) VALUES "
                           "(91, 1, 'PIZZA', 10, 5, 1), (92, 1, 'REFRI', 2, 0, 2)");
        // The service fee report by area counts a table only when its praca is above zero, so MESA
        // 02 is there to be left out.
        TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_002, praca) VALUES (1, 1, 'MESA 01', 2), "
                           "(2, 1, 'MESA 02', 0)");
        cliente(7, 0, 0, false, 0, "MARIA");
        // Gives the delivery detail its two phone numbers, printed with a slash between them, and
        // an address joined as "RUA A, 12, CENTRO".
        TestDatabase::Exec("UPDATE clientes SET cli_012 = '3333-0000', celular1 = '99999-1111', cep_004 = 'RUA A', "
                           "cli_008 = '12', cep_003 = 'CENTRO' WHERE cli_001 = 7");
        caixa(5, 1);
        caixa(6);
        // The user, both dates and the note feed the heading of the item discount report. The note
        // goes through sp_strtobytea on its way into the column, as the notes of the cash
        // movements do.
        TestDatabase::Exec("UPDATE caixa SET id_usuario = 10, data_abertura = '2026-05-04 08:00', "
                           "data_fechamento = '2026-05-04 23:00', observacao = sp_strtobytea('turno da noite') "
                           "WHERE id_caixa = 5");
        TestDatabase::Exec("UPDATE caixa SET data_abertura = '2026-05-10 08:00' WHERE id_caixa = 6");
        // The attendant report works out its fee from this rate: JOAO's 100 gives 10 and PEDRO's
        // 80 gives 8.
        modulo->FDadosEmpresa.PercentagemTaxaServico = 10;

        // Tables: 1 in area 2 with a fee and discounts, 2 in area 0.
        vendaNoCaixa(1, "M", 110, 10, 5);
        TestDatabase::Exec("UPDATE venda SET ven_025 = 1, nro_pessoas = 3 WHERE ven_001 = 1");
        linhaDe(1, 1, 91, 2, 80, 4, 10);
        // Price and discount are chosen to agree with the line total already stored: 2 x 42 - 4 =
        // 80.
        TestDatabase::Exec("UPDATE vendaitem SET ite_003 = 42, desconto = 4 WHERE ven_001 = 1 AND ite_001 = 1");
        linhaDe(1, 2, 92, 2, 20, 4, 10);
        linhaDe(1, 3, 92, 1, 10, 2, 10);
        // This line is cancelled on its own while its sale stays valid, so it carries its own user
        // and time. The report prints 20:15, without the seconds.
        TestDatabase::Exec("UPDATE vendaitem SET id_usuario_cancelamento = 10, hora_cancelamento = '20:15:07' "
                           "WHERE ven_001 = 1 AND ite_001 = 3");
        // A line cancelled by the grouping of tables, recognised by its note. The cancelled
        // products report must leave it out: its 40 would raise the total from 60 to 100.
        linhaDe(1, 4, 91, 1, 40, 2, 10, "AGRUPADO AUTOMATICAMENTE PELO SISTEMA (mesa 2)");
        entrada(1, 1, 110, 1);
        vendaNoCaixa(2, "M", 88, 8);
        TestDatabase::Exec("UPDATE venda SET ven_025 = 2, nro_pessoas = 2 WHERE ven_001 = 2");
        // Entered by user 11, so the attendant report has a second row. JOAO's lines in sales 3
        // and 4 are not on a table and do not count towards his 100.
        linhaDe(2, 1, 91, 2, 80, 4, 11);
        entrada(2, 2, 88, 1);
        // A delivery with its fee, a fiscal coupon and two tenders; a pick-up sold on credit.
        vendaNoCaixa(3, "D", 46, 6);
        // b_taxa_entrega is what tells a delivery from a pick-up in the two detail reports. The
        // courier id puts the sale in the courier report, and 555 is the coupon number the CFe
        // report prints.
        TestDatabase::Exec("UPDATE venda SET b_taxa_entrega = true, cli_001 = 7, id_entregador = 12, "
                           "ven_038 = 'CFe35260512345678000199590001', cupom_sat = 555 WHERE ven_001 = 3");
        linhaDe(3, 1, 91, 1, 40, 4, 10);
        // The two tenders add up to the sale, 30 + 16 = 46, and the courier report must list them
        // separately.
        entrada(3, 3, 30, 1);
        entrada(3, 4, 16, 3);
        vendaNoCaixa(4, "D", 30);
        // The delivery flag is not set here, so the sale is reported as "Retirada no Balcão: Sim".
        // It has no courier either, which keeps FIADO out of the courier report.
        TestDatabase::Exec("UPDATE venda SET cli_001 = 7 WHERE ven_001 = 4");
        linhaDe(4, 1, 92, 3, 30, 4, 10);
        entrada(4, 5, 30, 2);
        // Marketplace orders.
        vendaNoCaixa(5, "B", 27, 0, 3);
        // Both references are filled so that the test can tell which one is printed: the short one
        // for IFOOD, the full one for TAVLIO.
        TestDatabase::Exec("UPDATE venda SET integracao = 'IFOOD', referencia = 'ifood-long-ref', referencia_curta = '7788', "
                           "cupom_desconto = 'PROMO10', cli_001 = 7 WHERE ven_001 = 5");
        vendaNoCaixa(6, "D", 50);
        TestDatabase::Exec("UPDATE venda SET integracao = 'TAVLIO', referencia = 'TAV-123-FULL', referencia_curta = 'T1' "
                           "WHERE ven_001 = 6");
        // Cancelled: one for a reason, one moved to another table.
        venda(10, 2, 0, "M");
        // The whole sale is cancelled here, with its reason, user and time. Its line gets no
        // cancellation time of its own, and the products report shows the sale's 19:30 for it.
        TestDatabase::Exec("UPDATE venda SET id_caixa_abertura = 5, ven_025 = 1, ven_009 = 40, ven_027 = 'cliente desistiu', "
                           "usu_001_2 = 11, ven_004 = '2026-05-04 19:00', dat_001_2 = '2026-05-04 19:30' WHERE ven_001 = 10");
        linhaDe(10, 1, 91, 1, 40, 2, 11);
        venda(11, 2, 0, "C");
        // The transfer text keeps this sale out of the cancelled sales report, yet its line of 10
        // still counts among the cancelled products.
        TestDatabase::Exec("UPDATE venda SET id_caixa_abertura = 5, ven_027 = '* Transferido para a mesa 5' "
                           "WHERE ven_001 = 11");
        linhaDe(11, 1, 92, 1, 10, 2, 11);
        // Supplies and withdrawals.
        movimento(20, "E", "S", 50, "troco extra");
        movimento(21, "E", "C", 15, "recebimento avulso");
        movimento(22, "S", "R", 20, "sangria um");
        movimento(23, "S", "D", 12, "conta de luz");
    }
    // Creates a sale through the base helper, then ties it to shift 5 and sets its money fields.
    // The total already includes the surcharge and has the discount taken off: sale 1 holds 110
    // after a discount of 5, so the discount report shows 115 as the value before it.
    static void vendaNoCaixa(int id, const char* canal, double total, double acrescimo = 0, double desconto = 0) {
        venda(id, 1, 0, canal);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET id_caixa_abertura = 5, ven_009 = %2, ven_008 = %3, ven_007 = %4, "
                                          "dat_001_1 = '2026-05-04 20:00', terminal_abertura = 'CAIXA-5' WHERE ven_001 = %1")
                               .arg(id)
                               .arg(total)
                               .arg(acrescimo)
                               .arg(desconto));
    }
    // Books a tender of a sale in shift 5 as an incoming entry of class V. That class keeps it out
    // of the supplies report, whose total is only 50 + 15 = 65. The item number runs through the
    // whole shift and does not restart with each sale.
    static void entrada(int venda, int item, double valor, int forma) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, classificacao, "
                                          "valor, id_venda, id_formapgto) VALUES (1, 5, %2, 'E', 'V', %3, %1, %4)")
                               .arg(venda)
                               .arg(item)
                               .arg(valor)
                               .arg(forma));
    }
    // Books a cash movement that belongs to no sale. Type E with class S or C lands in the
    // supplies report, type S with class R or D in the withdrawals report, where 20 + 12 = 32.
    static void movimento(int item, const char* tipo, const char* classe, double valor, const char* nota) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, classificacao, "
                                          "valor, id_formapgto, observacao) VALUES (1, 5, %1, '%2', '%3', %4, 1, "
                                          "sp_strtobytea('%5'))")
                               .arg(item)
                               .arg(QLatin1String(tipo), QLatin1String(classe))
                               .arg(valor)
                               .arg(QString::fromUtf8(nota)));
    }
    // Prepares one template for company 1, exports it and reads it back as text. An empty string
    // means that the report had no rows, so no PDF was written.
    QString renderiza(TRelatorioTurno rel, const QString& nome, int aIdCaixa = 5) {
        Relatorio::TRelatorio r;
        if (!caixa::PreparaRelatorioTurno(r, rel, aIdCaixa, 1)) return QString();
        const QString pdf = OutputPath(nome + QStringLiteral(".pdf"));
        r.ExportarPdf(pdf);
        return textoPdf(pdf);
    }
};

// One template with the phrases its text must and must not contain. The absent ones name rows that
// are in the seed but belong to another report, so they catch a filter that lets too much through.
struct CasoRelatorio {
    TRelatorioTurno relatorio;
    const char* arquivo;
    std::vector<const char*> presentes;  // rows as pdftotext reads them
    std::vector<const char*> ausentes;
};

// Every report of the shift, rendered to build/test-output/caixa/turno_*.pdf.
TEST_F(RelatoriosTurnoTest, EachReportShowsItsRowsAndHandTotals) {
    // Some templates print a sale as 101 and others as plain 1, so both forms occur below. The
    // cancelled products total is 10 + 40 + 10 = 60. The general detail counts the six valid
    // sales: 110 + 88 + 46 + 30 + 27 + 50 = 351, with discounts 5 + 3 = 8 and surcharges 10 + 8 +
    // 6 = 24. Footnotes that wrap are given as separate phrases, one for each printed row.
    const std::vector<CasoRelatorio> casos = {
        {TRelatorioTurno::DescontoItens, "turno_desconto_itens",
         {"DESCONTO NOS ITENS", "DATA DE ABERTURA: 04/05/2026", "DATA DE FECHAMENTO: 04/05/2026", "USUÁRIO: JOAO",
          "OBS.: turno da noite", "91 - PIZZA 42,00 4,00", "TOTAL DE DESCONTOS 4,00"},
         {"REFRI"}},
        {TRelatorioTurno::DescontoVendas, "turno_desconto_vendas",
         {"DESCONTO EM VENDAS", "101 - Mesa 5,00 115,00", "105 - Balcão 3,00 30,00", "TOTAL 8,00 145,00"}, {"102 -"}},
        {TRelatorioTurno::VendasCanceladas, "turno_vendas_canceladas",
         {"Vendas Canceladas do Caixa", "Data Abertura da Venda: 04/05/2026", "Nº 10 04/05/2026 19:30 40,00",
          "Motivo: cliente desistiu", "Usuário: PEDRO MESA", "Total Cancelado: 40,00"},
         {"Transferido", "Nº 11"}},
        {TRelatorioTurno::ProdutosCancelados, "turno_produtos_cancelados",
         {"PRODUTOS CANCELADOS", "VENDA: 101 - MESA 01", "REFRI 1 10,00 JOAO 20:15", "VENDA: 110 - MESA 01",
          "PIZZA 1 40,00 PEDRO 19:30", "SUB TOTAL 10,00", "SUB TOTAL 40,00",
          // The sale moved to another table still counts: its lines were cancelled here.
          "VENDA: 111 - COMANDA", "TOTAL 60,00", "* Os valores dos itens neste relatório não incluem os",
          "** Esse relatório totaliza também cancelamentos que"},
         {"AGRUPADO", "PIZZA 1 40,00 JOAO"}},
        // PIZZA 5 sold for 200 at 15 each: 125; REFRI 5 for 50 at 2: 40.
        {TRelatorioTurno::LucroVenda, "turno_lucro",
         {"LUCRO DOS PRODUTOS VENDIDOS", "CATEGORIA: PIZZAS", "91 - PIZZA 5 125,00", "TOTAL PIZZAS 125,00",
          "CATEGORIA: BEBIDAS", "92 - REFRI 5 40,00", "LUCRO TOTAL 165,00"},
         {}},
        {TRelatorioTurno::VendasCrediario, "turno_crediario",
         {"VENDAS FIADO / CREDIÁRIO", "MARIA 104 - Delivery 30,00", "TOTAL 30,00"}, {"103 -"}},
        {TRelatorioTurno::CFe, "turno_cfe", {"CFE EMITIDOS", "Delivery 555 46,00", "TOTAL 46,00"}, {"Mesa"}},
        {TRelatorioTurno::Acrescimos, "turno_acrescimos",
         {"ACRÉSCIMOS E TAXAS EM VENDAS", "Delivery 6,00", "Mesa 18,00", "TOTAL 24,00"}, {"Balcão"}},
        {TRelatorioTurno::Suprimentos, "turno_suprimentos",
         {"RELATÓRIO DE SUPRIMENTOS", "50,00 troco extra Suprimento", "15,00 recebimento avulso Outro Crédito",
          "TOTAL 65,00"},
         {"sangria"}},
        {TRelatorioTurno::Retiradas, "turno_retiradas",
         {"RELATÓRIO DE RETIRADAS", "20,00 sangria um Retirada/Sangria", "12,00 conta de luz Outro Débito", "TOTAL 32,00"},
         {"troco"}},
        // Table 1 only: table 2 sits in area 0.
        {TRelatorioTurno::TaxaServicoPraca, "turno_taxa_praca",
         {"TAXA DE SERVIÇO POR PRAÇA (Mesas)", "Praça 2", "Sub-Total 100,00", "Taxa de Serviço 10,00", "Total 110,00",
          "Qtde Atend.: 1 Qtde Pessoas: 3", "* Somente são contabilizadas mesas com o código da", "\"Praça\" maior que zero \"0\"."},
         {"Praça 0", "88,00"}},
        {TRelatorioTurno::TaxaServicoAtendente, "turno_taxa_atendente",
         {"TAXA DE SERVIÇO POR ATENDENTE", "JOAO 4 100,00 10,00", "PEDRO 2 80,00 8,00", "TOTAL 180,00 18,00",
          "Taxa de serviço: 10,00 %", "OBSERVAÇÕES:"},
         {}},
        {TRelatorioTurno::FechamentoMotoboy, "turno_motoboy",
         {"FECHAMENTO DELIVERY POR MOTOBOY DETALHADO", "ENTREGADOR: MOTO ZE", "Qtde Entregas: 1", "Total Taxas: 6,00",
          "DINHEIRO 30,00", "PIX 16,00", "TOTAL RECEBIDO 46,00", "TOTAL TAXAS 6,00",
          "** NESSE RELATÓRIO ESTÃO PRESENTES APENAS"},
         {"FIADO"}},
        {TRelatorioTurno::DetalhamentoDelivery, "turno_detalhamento_delivery",
         {"DETALHAMENTO DE VENDAS", "Venda: 103", "Cliente: MARIA", "Retirada no Balcão: Não",
          "Telefones: 3333-0000 / 99999-1111", "RUA A, 12, CENTRO", "91 PIZZA 0,00 1 40,00", "Total Venda 46,00",
          "TOTAL DAS VENDAS R$"},
         {"Venda: 104"}},
        {TRelatorioTurno::DetalhamentoRetirada, "turno_detalhamento_retirada",
         {"Venda: 104", "Retirada no Balcão: Sim", "92 REFRI 0,00 3 30,00", "Total Venda 30,00"}, {"Venda: 103"}},
        {TRelatorioTurno::DetalhamentoGeral, "turno_detalhamento_geral",
         {"DETALHAMENTO DE VENDAS GERAL", "1 Mesa 04/05/2026 20:00", "CAIXA-5 5,00 10,00 110,00", "TOTALIZADORES",
          "Vendas 6", "Desconto 8,00", "Acréscimo 24,00", "Total da Venda 351,00"},
         {"40,00 40,00"}},
        {TRelatorioTurno::VendasIntegracao, "turno_integracao",
         {"DELIVERY VIA INTEGRAÇÃO", "Tipo Integração: IFOOD", "7788 5 MARIA", "3,00 0,00 PROMO10 27,00",
          "Tipo Integração: TAVLIO", "TAV-123-FULL 6", "TOTAL GERAL: 2", "3,00 0,00 77,00"},
         {"ifood-long-ref"}},
    };
    for (const CasoRelatorio& c : casos) {
        // Puts the file name in each failure message, as all templates share the same checks.
        SCOPED_TRACE(c.arquivo);
        const QString t = renderiza(c.relatorio, QString::fromLatin1(c.arquivo));
        // Fatal, because an empty text would pass every check for absent phrases.
        ASSERT_FALSE(t.isEmpty());
        for (const char* p : c.presentes) EXPECT_TRUE(t.contains(QString::fromUtf8(p))) << p << "\n" << t.toStdString();
        for (const char* a : c.ausentes) EXPECT_FALSE(t.contains(QString::fromUtf8(a))) << a << "\n" << t.toStdString();
    }
}

// A shift without sales or entries: no report has rows, and nothing of shift 5 leaks in.
TEST_F(RelatoriosTurnoTest, AnEmptyShiftHasNoReport) {
    // Walks the templates by number, which relies on the enumeration being contiguous from zero
    // with VendasIntegracao as its last value. A template added after it would not be covered.
    for (int i = 0; i <= static_cast<int>(TRelatorioTurno::VendasIntegracao); ++i) {
        Relatorio::TRelatorio r;
        EXPECT_FALSE(caixa::PreparaRelatorioTurno(r, static_cast<TRelatorioTurno>(i), 6, 1)) << i;
    }
    // The marketplace report has a warning text of its own; CFe stands for the general one.
    EXPECT_EQ(caixa::MensagemSemDados(TRelatorioTurno::VendasIntegracao),
              QStringLiteral("Não existe caixa selecionado para consultar !"));
    EXPECT_EQ(caixa::MensagemSemDados(TRelatorioTurno::CFe), QStringLiteral("Não existem dados para exibir neste relatório !"));
}

// Another company's shift with the same number is not read by the reports that take the shift
// alone in the old layout either.
TEST_F(RelatoriosTurnoTest, ReportsReadOnlyTheShiftsCompany) {
    // The third argument is the company, so two shifts numbered 5 now exist.
    caixa(5, 1, 2);
    venda(50, 1, 0, "B", 2);
    // The amount 999 occurs nowhere in the seed, so finding it proves a leak. The integration name
    // makes the sale eligible for the marketplace report as well as the general one.
    TestDatabase::Exec("UPDATE venda SET id_caixa_abertura = 5, ven_009 = 999, integracao = 'IFOOD' WHERE ven_001 = 50");
    for (TRelatorioTurno rel : {TRelatorioTurno::DetalhamentoGeral, TRelatorioTurno::VendasIntegracao}) {
        const QString t = renderiza(rel, QStringLiteral("turno_empresa"));
        EXPECT_FALSE(t.contains(QStringLiteral("999,00"))) << t.toStdString();
    }
}

// The console: its report buttons and menus on the current shift, the warning of an empty one,
// the marketplace button's setting and the courier statement through the screen registry.
TEST_F(RelatoriosTurnoTest, ConsoleOpensTheReportsOfTheCurrentShift) {
    FakeClock relogio(QDateTime(QDate(2026, 5, 20), QTime(15, 0)));
    DadosSessao() = Projeto();
    DadosSessao().iEmp = 1;
    dialogs.AllowNotices();
    QStringList saidas;
    // Takes the place of the normal report output: each report is exported and its text kept, with
    // a prefix when a preview was asked for. The same PDF is overwritten each time, which works
    // because its text is read at once.
    caixa::SetSaidaRelatorio([&](const Relatorio::TRelatorio& r, bool preview, const QString&) {
        const QString pdf = OutputPath(QStringLiteral("turno_console.pdf"));
        r.ExportarPdf(pdf);
        saidas << (preview ? QStringLiteral("preview ") : QString()) + textoPdf(pdf);
    });
    QStringList telas;
    // Records the class name of a requested screen instead of opening it.
    ui::SetAbreTela([&](const QString& classe, QWidget*, const QVariantList&, const std::optional<ui::TConsultaTabelaUnica>&) {
        telas << classe;
    });
    // Written before the console is built. The second half of the test builds a new console after
    // changing the setting and does not expect the open one to react.
    TConfigIni::GravaBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("ATIVA_MONITOR_INTEGRACAO"), false);
    {
        caixa::TfrmCaixaStatus f(nullptr, true);
        f.show();
        EXPECT_FALSE(f.btnVendasIntegracao->isVisible());
        // Fatal, since the row numbers used below depend on both shifts being listed, with shift 5
        // first.
        ASSERT_EQ(f.grdCaixas->rowCount(), 2);
        f.grdCaixas->setCurrentCell(0, 1);  // shift 5
        ASSERT_EQ(f.IdCaixaAtual(), 5);
        f.findChild<QPushButton*>(QStringLiteral("btnDescontoItens"))->click();
        f.findChild<QAction*>(QStringLiteral("actTaxaServicoPraca"))->trigger();
        f.findChild<QPushButton*>(QStringLiteral("btnSangria"))->click();
        f.findChild<QAction*>(QStringLiteral("actDetalhamentoGeral"))->trigger();
        // Two buttons and two menu actions, one output for each, kept in the order they were used.
        ASSERT_EQ(saidas.size(), 4);
        EXPECT_TRUE(saidas[0].startsWith(QStringLiteral("preview ")));
        EXPECT_TRUE(saidas[0].contains(QStringLiteral("DESCONTO NOS ITENS")));
        EXPECT_TRUE(saidas[1].contains(QStringLiteral("Praça 2")));
        EXPECT_TRUE(saidas[2].contains(QStringLiteral("RELATÓRIO DE RETIRADAS")));
        EXPECT_TRUE(saidas[3].contains(QStringLiteral("DETALHAMENTO DE VENDAS GERAL")));
        // This action opens a screen and produces no report, so it shows up in telas and leaves
        // saidas at four.
        f.findChild<QAction*>(QStringLiteral("actFechamentoAvancado"))->trigger();
        EXPECT_EQ(telas, QStringList{QStringLiteral("TfrmDetalhamentoMotoboy")});

        f.grdCaixas->setCurrentCell(1, 1);  // shift 6: nothing in it
        ASSERT_EQ(f.IdCaixaAtual(), 6);
        // Drops the earlier dialogs, so the title and text checked next come from the clicks on
        // shift 6.
        dialogs.Clear();
        dialogs.AllowNotices();
        f.findChild<QPushButton*>(QStringLiteral("btnCFe"))->click();
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existem dados para exibir neste relatório !"));
        // The button is hidden at this point, but click() still works on a hidden button as long
        // as it is enabled.
        f.btnVendasIntegracao->click();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existe caixa selecionado para consultar !"));
        // Still four: an empty shift gives the warning and nothing reaches the output.
        EXPECT_EQ(saidas.size(), 4);
    }
    TConfigIni::GravaBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("ATIVA_MONITOR_INTEGRACAO"), true);
    caixa::TfrmCaixaStatus f(nullptr, true);
    f.show();
    EXPECT_TRUE(f.btnVendasIntegracao->isVisible());
    // Both hooks are global and hold references to local variables of this test, so they must be
    // removed before it ends.
    ui::SetAbreTela(nullptr);
    caixa::SetSaidaRelatorio(nullptr);
}

}  // namespace
}  // namespace zunfo::test
