// The grid reports over the month of sales: user-defined reports (their parameter lines, the
// read-only run under a time-out, the screen, print and export), profitability, the ABC curve
// with its classes and colours, the receipts per payment method and the customer history.
// Every figure is checked against the test's own SQL over the fixture; files are read back.
#include "RelatoriosBanco.h"

#include "core/Dialog.Sistema.h"
#include "core/uConfigIni.h"
#include "core/uSessao.h"
#include "reports/forms/uRelatoriosGradeForms.h"
#include "reports/uRelatoriosGrade.h"
#include "support/ScriptedResponder.h"
#include "ui/ModalDriver.h"
#include "ui/uGrade.h"
#include "ui/uModeloGrade.h"
#include "ui/uQueryTela.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>

using namespace zunfo;
using namespace zunfo::reports;

namespace zunfo::test {
namespace {

// These are the scripted answers to the yes/no question asked before an export. kSim lets the
// export go on to the file or folder choice, kNao ends it there.
constexpr int kSim = Dialog::Sistema::mrYes;
constexpr int kNao = 7;  // mrNo

// Replaces the three places where a report screen would leave the program: the print output, the
// file choice and the folder choice. A test sets nomePdf, arquivo or pasta before the click and
// reads textos or the written file after it, so no printer or file dialog is involved.
class RelatoriosGrade : public RelatoriosDoMes {
protected:
    void SetUp() override {
        RelatoriosDoMes::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked about again here. Without this line the set-up would go on without what the
        // base should have prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        dialogs.AllowNotices();
        // Company 1 is also the last argument of the query functions and the company in the
        // checking SQL, so the screens and the expected figures speak of the same data.
        DadosSessao().iEmp = 1;
        // Every print becomes a PDF whose text is read back and appended to textos, so the size of
        // textos is the number of prints that got through. nomePdf is read when the print happens,
        // not here, which lets a test rename the file between two prints.
        TSaidasGrade::SetSaida([this](const Relatorio::TRelatorio& r, QWidget*) {
            const QString caminho = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/%1.pdf").arg(nomePdf);
            QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
            r.ExportarPdf(caminho);
            textos << textoPdf(caminho);
        });
        // Both choosers return the member's value at the moment of the click. An empty string
        // stands for a cancelled dialog.
        TSaidasGrade::SetEscolhaArquivo([this](QWidget*) { return arquivo; });
        TSaidasGrade::SetEscolhaPasta([this](QWidget*) { return pasta; });
    }
    // googletest calls this even when SetUp failed or skipped. The hooks are static and their
    // lambdas hold this fixture's pointer, so they must be taken out before the fixture is
    // destroyed; otherwise a print in a later test would call into a dead object.
    void TearDown() override {
        TSaidasGrade::SetSaida(nullptr);
        TSaidasGrade::SetEscolhaArquivo(nullptr);
        TSaidasGrade::SetEscolhaPasta(nullptr);
        CloseTopLevels();
        RelatoriosDoMes::TearDown();
    }
    // Looks the column up by field name, so the checks do not depend on the column order of the
    // report's SELECT. A null value reads as 0.
    static double campo(ui::TQueryTela& q, int linha, const char* nome) {
        return q.Rows().value(linha).value(q.IndiceCampo(QString::fromLatin1(nome))).toDouble();
    }
    static QString texto(ui::TQueryTela& q, int linha, const char* nome) {
        return q.Rows().value(linha).value(q.IndiceCampo(QString::fromLatin1(nome))).toString();
    }
    // Adds one column over all loaded rows. Nulls add 0 and an empty result gives 0, so it can be
    // compared with a SQL sum wrapped in coalesce.
    static double somaQ(ui::TQueryTela& q, const char* nome) {
        double s = 0;
        for (int i = 0; i < q.RecordCount(); ++i) s += campo(q, i, nome);
        return s;
    }

    ScriptedResponder dialogs;
    // Base name of the next PDF, without folder or extension. Tests that print more than once
    // change it before each print so that each result keeps its own file.
    QString nomePdf = QStringLiteral("grade");
    // Text of each printed report in print order. Tests clear it before an action that must not
    // print, so that isEmpty speaks of that action alone.
    QStringList textos;
    QString arquivo;
    QString pasta;
};

// ---------------------------------------------------------------- user-defined reports

TEST_F(RelatoriosGrade, CustomParameterLinesAndTheirBinding) {
    // Six of these lines survive. Dropped are the ones with "--" anywhere, even inside a value
    // such as "MARIA -- SOUZA", the one with an empty value, the ones with too few bars and the
    // blank one. Both line endings are accepted, and blanks around the bars are trimmed.
    const QString linhas = QStringLiteral(
        "N|:venda|5\r\n"
        "n | qtde | abc\n"
        "D|inicio|01/05/2024\n"
        "-- D|comentada|01/05/2024\n"
        "T|nome|MARIA -- SOUZA\n"
        "T|sem_valor|\n"
        "T|sem_campos\n"
        "sem barra\n"
        "\n"
        "F|preco|12,5\n"
        "B|ativo|true\n"
        "X|outro|  livre  ");
    const QList<TParametroCustomizado> p = LeParametrosConsulta(linhas);
    // The text puts the type first, but the structure holds name, value, type. The leading colon
    // of ":venda" is gone, while the type keeps the case it was written in, so "n" stays "n".
    const QList<TParametroCustomizado> esperado = {
        {QStringLiteral("venda"), QStringLiteral("5"), QStringLiteral("N")},
        {QStringLiteral("qtde"), QStringLiteral("abc"), QStringLiteral("n")},
        {QStringLiteral("inicio"), QStringLiteral("01/05/2024"), QStringLiteral("D")},
        {QStringLiteral("preco"), QStringLiteral("12,5"), QStringLiteral("F")},
        {QStringLiteral("ativo"), QStringLiteral("true"), QStringLiteral("B")},
        {QStringLiteral("outro"), QStringLiteral("livre"), QStringLiteral("X")},
    };
    EXPECT_EQ(p, esperado);
    // Report parameters have only name and value, so the type stays empty. The same rules drop
    // lines: "vazio|" has no value, "-- x|y" is a comment and "só um" has no bar.
    EXPECT_EQ(LeParametrosRelatorio(QStringLiteral(":titulo|MAIO\nvazio|\n-- x|y\nsó um")),
              (QList<TParametroCustomizado>{{QStringLiteral("titulo"), QStringLiteral("MAIO"), QString()}}));

    struct Caso {
        const char* tipo;
        const char* texto;
        QVariant valor;
    };
    // The type letter is matched in either case. Unreadable numbers become 0, "F" takes the dot as
    // thousands separator and the comma as decimal mark, "B" is true only for the word true, and
    // text keeps its blanks. An unknown type such as "Z" passes the value on as text.
    const Caso casos[] = {
        {"N", "5", 5LL},
        {"n", "abc", 0LL},
        {"D", "01/05/2024", QDateTime(QDate(2024, 5, 1), QTime(0, 0))},
        {"DH", "01/05/2024 14:30", QDateTime(QDate(2024, 5, 1), QTime(14, 30))},
        {"F", "1.234,56", 1234.56},
        {"F", "x", 0.0},
        {"B", "True", true},
        {"B", "sim", false},
        {"T", " a ", QStringLiteral(" a ")},
        {"Z", "1", QStringLiteral("1")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.texto);
        EXPECT_EQ(ValorParametroCustomizado(QString::fromLatin1(c.tipo), QString::fromUtf8(c.texto)), c.valor);
    }
    // A date that does not exist throws, unlike a bad number, which becomes 0: a date condition
    // has no neutral value to fall back on.
    EXPECT_THROW(ValorParametroCustomizado(QStringLiteral("D"), QStringLiteral("31/02/2024")), Exception);
}

TEST_F(RelatoriosGrade, CustomStatementsRunReadOnlyUnderTheTimeOutAndWithBoundValues) {
    ui::TQueryTela q;
    // Turns the outcome into one string: empty for success, otherwise the exception's message. All
    // cases share q, so a check on its rows must follow directly on the successful run it belongs
    // to.
    const auto abre = [&](const QString& sql, const QList<TParametroCustomizado>& ps) -> QString {
        try {
            AbreRelatorioCustomizado(q, sql, ps);
            return QString();
        } catch (const Exception& e) {
            return e.message();
        }
    };
    // Bound by name whatever the case; a text that tries to break out stays a value.
    EXPECT_EQ(abre(QStringLiteral("select ven_001, ven_009 from venda where emp_001 = 1 and ven_001 = :venda"),
                   {{QStringLiteral("VENDA"), QStringLiteral("1012"), QStringLiteral("N")}}),
              QString());
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_NEAR(q.Rows()[0].value(1).toDouble(), somaSql("select ven_009 from venda where emp_001 = 1 and ven_001 = 1012"),
                1e-9);
    // Pasted into the statement, this value would make the condition true for every sale. Bound as
    // a parameter it is only an unusual channel name that no sale has, so the count is 0.
    EXPECT_EQ(abre(QStringLiteral("select count(*) from venda where ven_024 = :canal"),
                   {{QStringLiteral("canal"), QStringLiteral("B' or '1'='1"), QStringLiteral("T")}}),
              QString());
    EXPECT_EQ(q.Rows()[0].value(0).toInt(), 0);

    // An empty value is refused with the parameter's name in the message, instead of being bound
    // as 0 as an unreadable number would be.
    EXPECT_EQ(abre(QStringLiteral("select 1 where :x = 1"), {{QStringLiteral("x"), QString(), QStringLiteral("N")}}),
              QStringLiteral("Informe o Parâmetro da Consulta \"x\" !"));

    // Statements that write are refused and change nothing.
    const double antes = somaSql("select sum(ven_009) from venda");
    // The first two are refused by their first word. The third begins with "with", which also
    // opens harmless queries, so it gets past that check and is stopped only when it tries to
    // write; hence the different message.
    const std::pair<const char*, const char*> escritas[] = {
        {"update venda set ven_009 = 0", "começa com \"UPDATE\""},
        {"drop table relatorio_customizado", "começa com \"DROP\""},
        {"with x as (delete from venda returning 1) select count(*) from x", "tentou gravar"},
    };
    for (const auto& [sql, motivo] : escritas) {
        SCOPED_TRACE(sql);
        const QString texto = abre(QString::fromLatin1(sql), {});
        EXPECT_TRUE(texto.contains(QString::fromUtf8(motivo))) << texto.toStdString();
    }
    EXPECT_NEAR(somaSql("select sum(ven_009) from venda"), antes, 1e-9);
    // pg_tables still lists the table, so the refused DROP did not run.
    EXPECT_EQ(somaSql("select count(*) from pg_tables where tablename = 'relatorio_customizado'"), 1);

    // Past the time-out the server stops it.
    TConfigIni::GravaInteger(QStringLiteral("RELATORIOS"), QStringLiteral("TEMPO_LIMITE_CUSTOMIZADO"), 1);
    EXPECT_EQ(abre(QStringLiteral("select pg_sleep(5)"), {}),
              QStringLiteral("O relatório passou do tempo limite de 1 segundo(s) e foi interrompido."));
    // Put back at once, so that the statements after this one do not run under a limit of one
    // second.
    TConfigIni::GravaInteger(QStringLiteral("RELATORIOS"), QStringLiteral("TEMPO_LIMITE_CUSTOMIZADO"), 120);
    // The connection is usable afterwards, outside any transaction.
    EXPECT_EQ(abre(QStringLiteral("select 1"), {}), QString());
    EXPECT_EQ(somaSql("select 1"), 1);
}

TEST_F(RelatoriosGrade, CustomReportScreenLoadsPrintsAndExports) {
    // The grid is checked by row number, so only the rows of this test may be in the table.
    TestDatabase::Exec("delete from relatorio_customizado");
    QFile modelo(QStringLiteral(":/relatorios/RelVendasUsuarioTotal.xml"));
    // The rows go in as B, A, C and a hidden one, so the grid's order can only come from sorting
    // by title: row 0 has no layout, row 1 is complete, row 2 holds bytes that are not a layout.
    // In the complete one the period is half open, from 01/05 up to but not including 01/06, and
    // "sTituloRep|MAIO" feeds the variable used in its title.
    TestDatabase::Exec(
        "insert into relatorio_customizado (titulo, visivel, instrucao_sql, parametros_sql, parametros_relatorio, layout) values "
        "('B VENDAS POR CANAL', 1, 'select ven_024 as usuario, count(*)::int as total, sum(ven_009)::numeric(18,3) as valor "
        "from venda where emp_001 = :emp and ven_004 >= :ini and ven_004 < :fim group by ven_024 order by 1', "
        "'N|emp|1\nD|ini|01/05/2026\nD|fim|01/06/2026', 'sTituloRep|MAIO', "
        "convert_to('<?xml version=\"1.0\" encoding=\"UTF-8\"?><relatorio versao=\"1\" nome=\"x\">"
        "<pagina formato=\"A4\"/><variavel nome=\"sTituloRep\"/><dados nome=\"frxDados\"/>"
        "<titulo altura=\"8\"><texto x=\"0\" y=\"0\" largura=\"100\" altura=\"6\">CANAIS [sTituloRep]</texto></titulo>"
        "<mestre dados=\"frxDados\"><registro altura=\"5\"><texto x=\"0\" y=\"0\" largura=\"40\" altura=\"5\">"
        "[frxDados.usuario]</texto><texto x=\"40\" y=\"0\" largura=\"40\" altura=\"5\" formato=\"##,##0.00\">"
        "[frxDados.valor]</texto></registro></mestre></relatorio>', 'UTF8')), "
        "('A SEM LAYOUT', 1, 'select 1 as um', null, null, null), "
        "('C OUTRO FORMATO', 1, 'select 1 as um', null, null, '\\x5450463007'::bytea), "
        "('OCULTO', 0, 'select 1', null, null, null)");
    TfrmRelatoriosCustomizados f(nullptr);
    f.show();
    // Four reports are stored and three are listed; the one with visivel = 0 stays out.
    ASSERT_EQ(f.DBGrid2->rowCount(), 3);
    EXPECT_EQ(f.DBGrid2->item(0, 0)->text(), QStringLiteral("A SEM LAYOUT"));
    EXPECT_FALSE(f.btnImprimir->isEnabled());

    // Moving the current cell from code does not send the click signal, so the handler is called
    // by hand. It fills the parameter grid from the chosen report.
    f.DBGrid2->setCurrentCell(1, 0);
    f.DBGrid2CellClick();
    ASSERT_EQ(f.grdParametros->rowCount(), 3);
    EXPECT_EQ(f.grdParametros->item(1, 0)->text(), QStringLiteral("ini"));
    EXPECT_FALSE(f.lblSemParametros->isVisibleTo(&f));
    // The user empties a value: nothing runs.
    f.grdParametros->item(0, 1)->setText(QString());
    dialogs.Clear();
    f.btNovoClick();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Informe o Parâmetro da Consulta \"emp\" !"));
    // The screen stays on the list tab after a refused run and moves to tab 1 only once a result
    // has been loaded.
    EXPECT_EQ(f.pgc->currentIndex(), 0);
    f.grdParametros->item(0, 1)->setText(QStringLiteral("1"));
    f.btNovoClick();
    ASSERT_EQ(f.pgc->currentIndex(), 1);
    // The same grouping and order as the stored statement, so the rows can be compared one to one.
    // The dates are written in ISO form here, while the report gets them as dd/mm/yyyy through its
    // parameters.
    const QList<QSqlRecord> esperado =
        linhas("select ven_024, count(*), sum(ven_009) from venda where emp_001 = 1 and ven_004 >= '2026-05-01' "
               "and ven_004 < '2026-06-01' group by ven_024 order by 1");
    ASSERT_EQ(f.qrResultado->RecordCount(), esperado.size());
    EXPECT_EQ(f.grdResultado->Modelo()->Colunas().size(), 3);
    // numeric(18,3) shows three places; the counts stay plain
    EXPECT_EQ(f.grdResultado->ColunaDoCampo(QStringLiteral("valor"))->Formato, QStringLiteral("##,##0.000"));
    EXPECT_TRUE(f.grdResultado->ColunaDoCampo(QStringLiteral("total"))->Formato.isEmpty());
    EXPECT_TRUE(f.btnImprimir->isEnabled());

    nomePdf = QStringLiteral("customizado");
    f.btnImprimirClick();
    ASSERT_EQ(textos.size(), 1);
    // The layout says "CANAIS [sTituloRep]"; the word MAIO in its place comes from the report's
    // own parameters, not from the query.
    EXPECT_TRUE(textos[0].contains(QStringLiteral("CANAIS MAIO")));
    // The layout prints only the channel and the value, so the count between them in the query
    // does not appear on the line.
    for (const QSqlRecord& r : esperado)
        EXPECT_TRUE(temLinha(simples(textos[0]), r.value(0).toString() + QStringLiteral(" ") + v(r, 2)))
            << r.value(0).toString().toStdString();

    // Export: the question, then the folder; a cancelled folder writes nothing.
    QTemporaryDir dir;
    // The user chooses only a folder; the file name comes from the screen.
    const QString planilha = dir.filePath(QStringLiteral("PLANILHA.xls"));
    // The question comes up on each export, so each click needs its own answer. Here it is
    // answered yes and the empty pasta then plays the cancelled folder.
    dialogs.Answer(kSim);
    pasta.clear();
    f.btnExportarClick();
    EXPECT_FALSE(QFile::exists(planilha));
    dialogs.Answer(kSim);
    pasta = dir.path();
    f.btnExportarClick();
    ASSERT_TRUE(QFile::exists(planilha));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Exportado com sucesso !\r\n") + planilha);
    const QStringList celulas = celulasXls(planilha);
    // One row of headings and one row per channel. celulas[1] is therefore the first channel, with
    // its cells joined by "|".
    ASSERT_EQ(celulas.size(), esperado.size() + 1);
    EXPECT_TRUE(celulas[1].startsWith(esperado[0].value(0).toString() + QLatin1Char('|')));

    // Without a layout it loads but does not print; bytes that are not ours are refused.
    f.pgc->setCurrentIndex(0);
    // Row 0 is the report without parameters, so the note in place of the parameter grid is shown
    // and the run needs no values.
    f.DBGrid2->setCurrentCell(0, 0);
    f.DBGrid2CellClick();
    EXPECT_TRUE(f.lblSemParametros->isVisibleTo(&f));
    f.btNovoClick();
    textos.clear();
    f.btnImprimirClick();
    EXPECT_TRUE(textos.isEmpty());
    f.pgc->setCurrentIndex(0);
    // This layout is present but unreadable, so the print ends with an error message, where the
    // report with no layout at all simply printed nothing.
    f.DBGrid2->setCurrentCell(2, 0);
    f.DBGrid2CellClick();
    f.btNovoClick();
    dialogs.Clear();
    f.btnImprimirClick();
    EXPECT_TRUE(textos.isEmpty());
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("não está no formato")));

    // With the table emptied, FormShow is called by hand to load the list again. Running with
    // nothing to choose must give a message.
    TestDatabase::Exec("delete from relatorio_customizado");
    f.FormShow();
    dialogs.Clear();
    f.btNovoClick();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existem relatórios customizados !"));
}

// ---------------------------------------------------------------- profitability

TEST_F(RelatoriosGrade, ProfitabilityPerProductAndCategoryMatchTheLines) {
    // Costs on the pizzas and the drinks; the puddings have none.
    TestDatabase::Exec("update vendaitem set valor_custo = ite_005 * 0.4 where emp_001 = 1 and mat_001 = 1");
    TestDatabase::Exec("update vendaitem set valor_custo = 3 where emp_001 = 1 and mat_001 = 2");
    const QDate ini(2026, 5, 1), fim(2026, 5, 31);
    for (const bool porCategoria : {false, true}) {
        // The four combinations of grouping and filter run through the same checks. The category
        // travels as text, and the empty string means no filter.
        for (const QString& categoria : {QString(), QStringLiteral("2")}) {
            SCOPED_TRACE(std::string(porCategoria ? "category" : "product") + " / " + categoria.toStdString());
            ui::TQueryTela q;
            AbreLucratividade(q, porCategoria, ini, fim, categoria, 1);
            // Only active lines (4) of finished sales (1) count. Casting ven_004 to a date keeps
            // the whole of 31 May inside the range, and the order by name matches the report's, so
            // row i can be compared with row i.
            const QList<QSqlRecord> e = linhas(
                QStringLiteral("select %1, sum(i.ite_002), sum(i.ite_005), sum(i.valor_custo) from vendaitem i "
                               "join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
                               "join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 "
                               "join categoria c on c.cat_001 = m.cat_001 and c.emp_001 = m.emp_001 "
                               "where i.sit_001 = 4 and v.sit_001 = 1 and v.emp_001 = 1 and v.ven_004::date between "
                               "'2026-05-01' and '2026-05-31' %2 group by 1 order by 1")
                    .arg(porCategoria ? QStringLiteral("c.cat_002") : QStringLiteral("m.mat_003"),
                         categoria.isEmpty() ? QString() : QStringLiteral("and m.cat_001 = 2")));
            ASSERT_EQ(q.RecordCount(), e.size());
            for (int i = 0; i < e.size(); ++i) {
                EXPECT_EQ(texto(q, i, "descricao"), e[i].value(0).toString());
                EXPECT_NEAR(campo(q, i, "qtde"), e[i].value(1).toDouble(), 1e-9);
                EXPECT_NEAR(campo(q, i, "total_venda"), e[i].value(2).toDouble(), 1e-9);
                EXPECT_NEAR(campo(q, i, "lucro_bruto"), e[i].value(2).toDouble() - e[i].value(3).toDouble(), 1e-9);
                const double custo = e[i].value(3).toDouble(), venda = e[i].value(2).toDouble();
                // A sale of 50 with a cost of 20 gives 40 % cost and 60 % profit. Without a cost
                // both percentages are 0, not 0 and 100, although the gross profit is still the
                // whole sale.
                const double pc = custo > 0 && venda > 0 ? custo * 100 / venda : 0;
                EXPECT_NEAR(campo(q, i, "custo_porcentagem"), pc, 1e-9);
                EXPECT_NEAR(campo(q, i, "lucro_porcentagem"), pc > 0 ? 100 - pc : 0, 1e-9);
            }
            // The footer's averages count the rows without cost as 0.
            const TfrmLucratividade::TRodape r = TfrmLucratividade::Rodape(q);
            // A plain mean of the row percentages, not weighted by value: rows of 40 % and 0 %
            // give 20 %, whatever each of them sold.
            EXPECT_NEAR(r.mediaCusto, somaQ(q, "custo_porcentagem") / q.RecordCount(), 1e-9);
            EXPECT_NEAR(r.venda, somaQ(q, "total_venda"), 1e-9);
        }
    }
}

TEST_F(RelatoriosGrade, ProfitabilityScreenOpensOnTheProductTabAndExports) {
    TfrmLucratividade f(nullptr);
    EXPECT_EQ(f.dtpInicio->date(), QDate::currentDate().addDays(-30));
    // Only the query of the tab in view is opened at the start; the category query waits for its
    // own tab and a search.
    EXPECT_TRUE(f.qryProduto->Active());
    EXPECT_FALSE(f.qryCategoria->Active());
    EXPECT_EQ(f.cbCategoria->itemText(0), QStringLiteral("(TODAS)"));
    EXPECT_EQ(f.cbCategoria->itemText(1), QStringLiteral("BEBIDAS"));
    f.btAnoAnterior->click();
    EXPECT_EQ(f.dtpInicio->date(), QDate(QDate::currentDate().year() - 1, 1, 1));
    f.dtpInicio->setDate(QDate(2026, 5, 1));
    f.dtpFim->setDate(QDate(2026, 5, 31));
    // The search acts on the tab in view, so the tab must be changed first for qryCategoria to be
    // opened.
    f.pgc->setCurrentIndex(1);
    f.btPesquisarClick();
    ASSERT_EQ(f.qryCategoria->RecordCount(), 3);
    // The footer is compared as formatted text. The upper limit "before 1 June" is the same period
    // as the screen's end date of 31 May with that whole day included.
    EXPECT_TRUE(f.lblRodapeCategoria->text().contains(
        valor(somaSql("select sum(i.ite_005) from vendaitem i join venda v on v.ven_001 = i.ven_001 and v.emp_001 = "
                      "i.emp_001 where i.sit_001 = 4 and v.sit_001 = 1 and v.emp_001 = 1 and v.ven_004 >= '2026-05-01' "
                      "and v.ven_004 < '2026-06-01'"))));
    QTemporaryDir dir;
    // A refused question writes nothing; a name without the extension gets ".xls".
    arquivo = dir.filePath(QStringLiteral("lucro"));
    dialogs.Answer(kNao);
    f.Exportar();
    EXPECT_FALSE(QFile::exists(arquivo + QStringLiteral(".xls")));
    dialogs.Answer(kSim);
    f.Exportar();
    const QStringList celulas = celulasXls(arquivo + QStringLiteral(".xls"));
    // One row of headings and the three categories, so the export took the tab in view. The
    // headings read "Produto" on this tab as well.
    ASSERT_EQ(celulas.size(), 4);
    EXPECT_TRUE(celulas[0].startsWith(QStringLiteral("Código|Produto|Qtde Vendida")));
    EXPECT_TRUE(celulas[1].contains(QStringLiteral("BEBIDAS")));
}

// ---------------------------------------------------------------- ABC curve

class CurvaABC : public RelatoriosGrade {
protected:
    // Products from 11 on sold in one finished counter sale of 20 March 2025, a month
    // without other sales, for the given totals; a cancelled sale of the same lines beside it.
    void vendaDeCurva(std::initializer_list<double> totais, const char* canal = "B") {
        // Both sales are rebuilt on each call, so a test can call this several times and sees only
        // the last totals. The products are kept between calls, which is why their insert ignores
        // conflicts.
        TestDatabase::Exec("delete from vendaitem where emp_001 = 1 and ven_001 in (1500, 1501)");
        TestDatabase::Exec("delete from venda where emp_001 = 1 and ven_001 in (1500, 1501)");
        TestDatabase::Exec(QStringLiteral("insert into venda (ven_001, emp_001, sit_001, ven_004, ven_009, ven_024) values "
                                          "(1500, 1, 1, '2025-03-20 12:00', 100, '%1'), "
                                          "(1501, 1, 2, '2025-03-20 13:00', 50, '%1')")
                               .arg(QLatin1String(canal)));
        // Incremented before use, so the first total belongs to product 11.
        int n = 10;
        for (double t : totais) {
            ++n;
            // Odd products go to category 1 and even ones to category 2, so a filter on category 1
            // leaves 11, 13 and 15.
            TestDatabase::Exec(QStringLiteral("insert into materiais (mat_001, emp_001, mat_003, cat_001) values "
                                              "(%1, 1, 'PRODUTO %1', %2) on conflict do nothing")
                                   .arg(n)
                                   .arg(n % 2 ? 1 : 2));
            // The lines of the cancelled sale are active themselves (4), so only the status of the
            // sale can keep them out. The cost is half the total, except for product 12 with 0:
            // totals of 80, 10, 5, 3 and 2 cost 40, 0, 2.5, 1.5 and 1.
            TestDatabase::Exec(QStringLiteral("insert into vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, "
                                              "ite_005, sit_001, valor_custo) values (1, 1500, %1, %1, 1, %2, %2, 4, %3), "
                                              "(1, 1501, %1, %1, 1, %2, %2, 4, 1)")
                                   .arg(n)
                                   .arg(t)
                                   .arg(n == 12 ? 0 : t / 2));
        }
    }
    // One "id:class:running share" text per row, with four decimals to hide rounding noise.
    // Sorting makes the comparison independent of the order in which tied products arrive; the ids
    // all have two digits, so text order is number order.
    static QStringList curva(ui::TQueryTela& q) {
        QStringList r;
        for (int i = 0; i < q.RecordCount(); ++i)
            r << QStringLiteral("%1:%2:%3")
                     .arg(texto(q, i, "id"), texto(q, i, "classificacao"),
                          QString::number(campo(q, i, "acumulado"), 'f', 4));
        r.sort();
        return r;
    }
    const QDate ini{2025, 3, 1}, fim{2025, 3, 31};
};

TEST_F(CurvaABC, ClassesAtTheLimitsTiesCostAndFilters) {
    vendaDeCurva({80, 10, 5, 3, 2});
    ui::TQueryTela q;
    AbreCurvaABC(q, false, {}, ini, fim, QString(), QString(), 1);
    // exactly 80 is A, 95 is B, above 95 C; the cancelled sale never counts
    EXPECT_EQ(curva(q), (QStringList{QStringLiteral("11:A:80.0000"), QStringLiteral("12:B:90.0000"),
                                     QStringLiteral("13:B:95.0000"), QStringLiteral("14:C:98.0000"),
                                     QStringLiteral("15:C:100.0000")}));
    // The grand total is repeated on the rows, so the first row is enough to read it.
    EXPECT_NEAR(campo(q, 0, "total_geral"), 100, 1e-9);
    // Each line shows the product's code (here the id plus 100), the one every other screen shows.
    TestDatabase::Exec("update materiais set mat_004 = (mat_001 + 100)::text where emp_001 = 1");
    AbreCurvaABC(q, false, {}, ini, fim, QString(), QString(), 1);
    ASSERT_EQ(q.RecordCount(), 5);
    for (int i = 0; i < q.RecordCount(); ++i)
        EXPECT_EQ(texto(q, i, "codigo"), QString::number(texto(q, i, "id").toInt() + 100));
    // Colours by the running share against the edits.
    const TParametrosCurva p;
    EXPECT_EQ(CorCurva(80, p), CorClasseA());
    EXPECT_EQ(CorCurva(95, p), CorClasseB());
    EXPECT_EQ(CorCurva(98, p), CorClasseC());

    // Equal shares share one running value with both included, so one class.
    vendaDeCurva({40, 40, 10, 10});
    // Products 11 and 12 both show 40 + 40 = 80 and are A; 13 and 14 both show 100 and are C.
    // Added row by row, 13 would stand at 90 and be B while its equal 14 was C.
    AbreCurvaABC(q, false, {}, ini, fim, QString(), QString(), 1);
    EXPECT_EQ(curva(q), (QStringList{QStringLiteral("11:A:80.0000"), QStringLiteral("12:A:80.0000"),
                                     QStringLiteral("13:C:100.0000"), QStringLiteral("14:C:100.0000")}));

    // The cost curve leaves out the line without cost (product 12).
    vendaDeCurva({80, 10, 5, 3, 2});
    AbreCurvaABC(q, true, {}, ini, fim, QString(), QString(), 1);
    EXPECT_EQ(q.RecordCount(), 4);
    for (int i = 0; i < q.RecordCount(); ++i) EXPECT_NE(texto(q, i, "id"), QStringLiteral("12"));
    // 40 + 2.5 + 1.5 + 1, the costs of the four products that have one.
    EXPECT_NEAR(campo(q, 0, "total_geral"), 45, 1e-9);

    // Channel and category conditions.
    AbreCurvaABC(q, false, {}, ini, fim, QStringLiteral("M"), QString(), 1);
    EXPECT_EQ(q.RecordCount(), 0);
    AbreCurvaABC(q, false, {}, ini, fim, QStringLiteral("B"), QStringLiteral("1"), 1);
    EXPECT_EQ(q.RecordCount(), 3);  // 11, 13, 15
}

// By hand: product 11 sells 80 and product 12 20 + 20 (the second in the period's last half
// second), 120 in all. A line without a unit price, a cancelled line, a sale of the next
// midnight and another company's sale of the same numbers never count.
TEST_F(CurvaABC, LinesWithoutPriceCancelledLinesTheNextDayAndOtherCompaniesStayOut) {
    vendaDeCurva({80, 20});
    // Product 11 also has to exist in company 2, because the other company's sale uses the same
    // product number as well as the same sale number.
    TestDatabase::Exec("insert into materiais (mat_001, emp_001, mat_003, cat_001) values (13, 1, 'PRODUTO 13', 1), "
                       "(11, 2, 'OUTRA 11', 1) on conflict do nothing");
    // The lines are deleted before the sales. The pairs of company and number matter: company 1's
    // sale 1500 was just written by vendaDeCurva and must stay.
    for (const char* t : {"vendaitem", "venda"})
        TestDatabase::Exec(QStringLiteral("delete from %1 where (emp_001, ven_001) in ((1, 1590), (1, 1591), (2, 1500))")
                               .arg(QLatin1String(t)));
    // Sale 1590 lies after 23:59:59 but still on 31 March, so an end of the period cut at whole
    // seconds would lose it. Sale 1591 lies exactly on the next midnight, so an end that includes
    // 1 April 00:00 would take it in.
    TestDatabase::Exec("insert into venda (ven_001, emp_001, sit_001, ven_004, ven_009, ven_024) values "
                       "(1590, 1, 1, '2025-03-31 23:59:59.5', 20, 'B'), (1591, 1, 1, '2025-04-01 00:00', 30, 'B'), "
                       "(1500, 2, 1, '2025-03-20 12:00', 999, 'B')");
    TestDatabase::Exec("insert into vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, "
                       "valor_custo) values (1, 1500, 20, 13, 1, 0, 7, 4, 1), (1, 1500, 21, 11, 1, 50, 50, 2, 5), "
                       "(1, 1590, 1, 12, 2, 10, 20, 4, 3), (1, 1591, 1, 11, 1, 30, 30, 4, 3), "
                       "(2, 1500, 1, 11, 1, 999, 999, 4, 9)");
    ui::TQueryTela q;
    AbreCurvaABC(q, false, {}, ini, fim, QString(), QString(), 1);
    // 80 of 120 is 66.6667 %, within A; the remaining 40 bring product 12 to 100 %, which is C.
    EXPECT_EQ(curva(q), (QStringList{QStringLiteral("11:A:66.6667"), QStringLiteral("12:C:100.0000")}));
    EXPECT_NEAR(campo(q, 0, "total_geral"), 120, 1e-9);
    // The cost curve: 40 of product 11, 3 of 12 (its first sale's line costs nothing).
    AbreCurvaABC(q, true, {}, ini, fim, QString(), QString(), 1);
    EXPECT_NEAR(campo(q, 0, "total_geral"), 43, 1e-9);
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(CurvaABC, ScreenRefusesABadSumAndRecoloursWhenAnEditChanges) {
    vendaDeCurva({80, 10, 5, 3, 2});
    TfrmRelatorioCurvaABC f(nullptr);
    f.dtpInicio->setDate(ini);
    f.dtpFim->setDate(fim);
    f.edA->setText(QStringLiteral("70"));
    f.edB->setText(QStringLiteral("20"));
    dialogs.Clear();
    // 70 and 20 with the third edit untouched do not make a whole, so the screen warns and never
    // opens the query.
    f.Button1->click();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_EQ(dialogs.LastText(), MensagemSomaCurva());
    EXPECT_FALSE(f.qryCurva->Active());

    f.edA->setText(QStringLiteral("80"));
    f.edB->setText(QStringLiteral("15"));
    f.Button1->click();
    ASSERT_EQ(f.qryCurva->RecordCount(), 5);
    int linha80 = -1;
    // The row is looked up by product so that the check does not rely on the order of the result.
    for (int i = 0; i < 5; ++i)
        if (texto(*f.qryCurva, i, "id") == QLatin1String("11")) linha80 = i;
    ASSERT_GE(linha80, 0);
    EXPECT_EQ(f.CorLinha(linha80), CorClasseA());
    // 70 / 25 / 5 afterwards: the row of 80 is yellow now, its letter still "A".
    f.edA->setText(QStringLiteral("70"));
    f.edB->setText(QStringLiteral("25"));
    // CorLinha reads the edits on each call: 80 is above 70 and within 70 + 25 = 95, hence B. The
    // letter was fixed by the query and changes only with a new search.
    EXPECT_EQ(f.CorLinha(linha80), CorClasseB());
    EXPECT_EQ(texto(*f.qryCurva, linha80, "classificacao"), QStringLiteral("A"));
    EXPECT_TRUE(f.lblRodape->text().contains(QStringLiteral("100,00")));
}

// ---------------------------------------------------------------- receipts per payment method

TEST_F(RelatoriosGrade, ReceiptsPerMethodDetailedSummaryAndMonthly) {
    const QDateTime ini(QDate(2026, 5, 1), QTime(0, 0)), fim(QDate(2026, 5, 31), QTime(23, 59, 59));
    // The shared tail of all the checking queries; each case appends its own conditions. It keeps
    // the sale receipts (classification "V") of finished sales, with both ends of the period
    // included.
    const QString base =
        QStringLiteral(" from caixaitem ci join venda v on v.ven_001 = ci.id_venda and v.emp_001 = ci.id_empresa "
                       "join formapgto fp on fp.for_001 = ci.id_formapgto and fp.emp_001 = ci.id_empresa "
                       "where ci.classificacao = 'V' and v.sit_001 = 1 and ci.id_empresa = 1 "
                       "and ci.data between '%1' and '%2' ");
    // An empty channel and a payment method of 0 mean no filter.
    struct Caso {
        const char* canal;
        int forma;
        QDateTime fim;
    };
    // The last case ends at noon of 31 May, which shows that the time of day counts and not only
    // the date.
    for (const Caso& c : {Caso{"", 0, fim}, Caso{"M", 0, fim}, Caso{"", 92, fim},
                          Caso{"", 0, QDateTime(QDate(2026, 5, 31), QTime(12, 0))}}) {
        SCOPED_TRACE(std::string(c.canal) + " " + std::to_string(c.forma) + " " + c.fim.toString().toStdString());
        QString cond = base.arg(ini.toString(Qt::ISODate), c.fim.toString(Qt::ISODate));
        if (*c.canal) cond += QStringLiteral(" and v.ven_024 = '%1'").arg(QLatin1String(c.canal));
        if (c.forma) cond += QStringLiteral(" and fp.for_001 = %1").arg(c.forma);
        ui::TQueryTela d, t;
        AbreRecebimentos(d, false, ini, c.fim, QString::fromLatin1(c.canal), c.forma, 1);
        AbreRecebimentos(t, true, ini, c.fim, QString::fromLatin1(c.canal), c.forma, 1);
        EXPECT_EQ(d.RecordCount(), somaSql(QStringLiteral("select count(*)") + cond));
        EXPECT_NEAR(somaQ(d, "valor_bruto"), somaSql(QStringLiteral("select sum(ci.valor)") + cond), 1e-6);
        // The card fee is a percentage kept with the payment method: 200 at 3 % costs 6. It is
        // worked out per receipt and then added up.
        EXPECT_NEAR(somaQ(d, "taxa_cartao"), somaSql(QStringLiteral("select sum(ci.valor * fp.taxa_cartao / 100)") + cond),
                    1e-6);
        // Detail and summary are two queries over the same receipts, so their net totals must
        // agree. The summary has one row per method name, hence the distinct count of for_002
        // rather than of the id.
        EXPECT_NEAR(somaQ(t, "valor_liquido"), somaQ(d, "valor_liquido"), 1e-6);
        EXPECT_EQ(t.RecordCount(), somaSql(QStringLiteral("select count(distinct fp.for_002)") + cond));
    }
    // Every method with "(TODAS)", cash included; the kind of sale by channel.
    ui::TQueryTela d;
    AbreRecebimentos(d, false, ini, fim, QString(), 0, 1);
    QSet<QString> formas, tipos;
    for (int i = 0; i < d.RecordCount(); ++i) {
        formas << texto(d, i, "bandeira");
        tipos << texto(d, i, "tipo");
    }
    EXPECT_TRUE(formas.contains(QStringLiteral("DINHEIRO")));
    EXPECT_TRUE(tipos.contains(QStringLiteral("VARANDA")));
    EXPECT_TRUE(tipos.contains(QStringLiteral("COMANDA 52")));
    EXPECT_TRUE(tipos.contains(QStringLiteral("BALCAO")));

    // The year: one row per active method; a year without sales has them all at 0.
    ui::TQueryTela a;
    AbreRecebimentosAno(a, 2026, 1);
    // Status 4 marks the active methods. The yearly report starts from the methods, not from the
    // receipts, so its row count does not depend on what was sold.
    const int ativas = int(somaSql("select count(*) from formapgto where emp_001 = 1 and sit_001 = 4"));
    ASSERT_EQ(a.RecordCount(), ativas);
    // Unlike the checks above, this sum leaves out receipts of methods that are no longer active,
    // as those have no row in the yearly report. The months are columns named in Portuguese.
    EXPECT_NEAR(somaQ(a, "MAIO"),
                somaSql("select sum(ci.valor) from caixaitem ci join venda v on v.ven_001 = ci.id_venda and v.emp_001 = "
                        "ci.id_empresa join formapgto fp on fp.for_001 = ci.id_formapgto and fp.emp_001 = 1 and "
                        "fp.sit_001 = 4 where v.sit_001 = 1 and ci.id_empresa = 1 and ci.data >= '2026-05-01' and "
                        "ci.data < '2026-06-01'"),
                1e-6);
    EXPECT_NEAR(somaQ(a, "TOTAL"),
                somaSql("select sum(ci.valor) from caixaitem ci join venda v on v.ven_001 = ci.id_venda and v.emp_001 = "
                        "ci.id_empresa join formapgto fp on fp.for_001 = ci.id_formapgto and fp.emp_001 = 1 and "
                        "fp.sit_001 = 4 where v.sit_001 = 1 and ci.id_empresa = 1 and extract(year from ci.data) = 2026"),
                1e-6);
    AbreRecebimentosAno(a, 2019, 1);
    EXPECT_EQ(a.RecordCount(), ativas);
    EXPECT_EQ(somaQ(a, "TOTAL"), 0);
}

TEST_F(RelatoriosGrade, ReceiptsScreenPrintsTheTabInView) {
    TfrmRelatorioCartao f(nullptr);
    // The form is never shown here, so isVisible would be false for everything. isVisibleTo tells
    // whether the widget would appear if the form did.
    EXPECT_FALSE(f.gbAno->isVisibleTo(&f));
    EXPECT_EQ(f.cmbBandeira->itemText(0), QStringLiteral("(TODAS)"));
    dialogs.Clear();
    f.btConfirmaClick();  // today has no receipts
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existem dados no período !"));
    f.dtpDataInicio->setDate(QDate(2026, 5, 1));
    f.dtpDataFim->setDate(QDate(2026, 5, 31));
    f.btPesquisarClick();
    nomePdf = QStringLiteral("recebimentos_detalhado");
    f.btConfirmaClick();
    // The summary tab prints the same period without another search. The yearly tab has its own
    // year field and needs one, as seen below.
    f.pgcCartao->setCurrentIndex(1);
    nomePdf = QStringLiteral("recebimentos_totalizadores");
    f.btConfirmaClick();
    f.pgcCartao->setCurrentIndex(2);
    EXPECT_TRUE(f.gbAno->isVisibleTo(&f));
    EXPECT_FALSE(f.gbPeriodo->isVisibleTo(&f));
    f.edtAno->setValue(2026);
    f.btPesquisarClick();
    nomePdf = QStringLiteral("recebimentos_ano");
    f.btConfirmaClick();
    // One text per tab in the order printed: detail, summary, year. The first two must end in the
    // same gross total.
    ASSERT_EQ(textos.size(), 3);
    const QString total = valor(somaQ(*f.qrDetalhado, "valor_bruto"));
    EXPECT_TRUE(simples(textos[0]).contains(QStringLiteral("Totalizadores: ") + total)) << textos[0].toStdString();
    EXPECT_TRUE(textos[1].contains(QStringLiteral("Período: 01/05/2026 à 31/05/2026")));
    EXPECT_TRUE(simples(textos[1]).contains(QStringLiteral("Totalizadores: ") + total));
    EXPECT_TRUE(textos[2].contains(QStringLiteral("RELATÓRIO DE RECEBIMENTOS ANO 2026")));
    EXPECT_TRUE(simples(textos[2]).contains(valor(somaQ(*f.qrTotalizadorAnual, "TOTAL"))));
}

// ---------------------------------------------------------------- customer sales history

TEST_F(RelatoriosGrade, HistoryFiltersTotalsAndTheDiscountedLines) {
    const QDateTime ini(QDate(2026, 5, 1), QTime(0, 0)), fim(QDate(2026, 5, 31), QTime(23, 59, 59));
    struct Caso {
        const char* canal;
        int situacao;
        int cliente;
        const char* condicao;  // the test's own
    };
    // Situation 0 takes all listed statuses, 1 leaves out the finished sales (1) and 2 takes only
    // those. Status 2, the cancelled sales, is in none of the lists.
    const Caso casos[] = {
        {"", 0, 0, "v.sit_001 in (1, 8, 21, 6)"},
        {"", 1, 0, "v.sit_001 in (8, 21, 6)"},
        {"", 2, 0, "v.sit_001 = 1"},
        {"D", 0, 2, "v.sit_001 in (1, 8, 21, 6) and v.ven_024 = 'D' and v.cli_001 = 2"},
    };
    // One object serves all the cases on purpose: a condition left over from an earlier run would
    // only show when the object is used again.
    THistoricoVendas h;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.condicao);
        ui::TQueryTela q;
        h.AbreVendas(q, CondicaoHistorico(QString::fromLatin1(c.canal), c.situacao, c.cliente), ini, fim, 1);
        // the sales with an opening user, as the list joins it
        const QString cond = QStringLiteral(" from venda v join usuarios u on u.usu_001 = v.usu_001_1 "
                                            "where v.emp_001 = 1 and v.ven_004 between '2026-05-01' and "
                                            "'2026-05-31 23:59:59' and %1")
                                 .arg(QLatin1String(c.condicao));
        EXPECT_EQ(q.RecordCount(), somaSql(QStringLiteral("select count(*)") + cond));
        EXPECT_NEAR(h.Total(), somaSql(QStringLiteral("select coalesce(sum(ven_009), 0)") + cond), 1e-6);
        // A sale's discount is its own plus those of its active lines: 5 on the sale and 2 and 3
        // on two lines make 10. Each part counts as 0 when it is null.
        EXPECT_NEAR(somaQ(q, "desconto"),
                    somaSql(QStringLiteral("select coalesce(sum(coalesce(ven_007, 0) + (select coalesce(sum(desconto), 0) "
                                           "from vendaitem i where i.ven_001 = v.ven_001 and i.emp_001 = 1 and "
                                           "i.sit_001 = 4)), 0)") +
                            cond),
                    1e-6);
        for (int i = 0; i < q.RecordCount(); ++i) EXPECT_NE(campo(q, i, "sit_001"), 2);
        // Each run holds only its own condition.
        EXPECT_EQ(h.SqlVendas().count(QStringLiteral("v.sit_001 in")), 1);
    }

    // A discount of the whole price is 100 %; the discounted lines cover every customer.
    TestDatabase::Exec("update vendaitem set desconto = ite_005, ite_005 = 0 where emp_001 = 1 and ven_001 = 1012 and ite_001 = 3");
    ui::TQueryTela dq;
    THistoricoVendas::AbreProdutosDesconto(dq, FragmentoCanalHistorico(QStringLiteral("B")), FragmentoSituacaoHistorico(0),
                                          ini, fim, 1);
    // Without at least one row the loop below would check nothing and still pass.
    ASSERT_GT(dq.RecordCount(), 0);
    bool cem = false;
    for (int i = 0; i < dq.RecordCount(); ++i) {
        EXPECT_TRUE(texto(dq, i, "tipo_venda").startsWith(QStringLiteral("Balcão - ")));
        if (texto(dq, i, "venda") == QLatin1String("1012") && campo(dq, i, "desc_perc") == 100) cem = true;
    }
    EXPECT_TRUE(cem);
    EXPECT_EQ(dq.RecordCount(), somaSql("select count(*) from vendaitem i join venda v on v.ven_001 = i.ven_001 and "
                                        "v.emp_001 = i.emp_001 where i.sit_001 = 4 and i.desconto > 0 and v.ven_024 = 'B' "
                                        "and v.sit_001 in (1, 8, 21, 6) and v.ven_004 between '2026-05-01' and "
                                        "'2026-05-31 23:59:59'"));

    // An empty channel fragment means all channels; situation 2 limits the totals to finished
    // sales, matching the status 1 in the checks below.
    const auto t = THistoricoVendas::Totalizadores(QString(), FragmentoSituacaoHistorico(2), ini, fim, 1);
    // The company's own sales: the other company's of the month stay out of the totals.
    const QString vendas = QStringLiteral(" from venda v where v.emp_001 = 1 and v.sit_001 = 1 and v.ven_004 between "
                                          "'2026-05-01' and '2026-05-31 23:59:59'");
    EXPECT_NEAR(t.totalVendas, somaSql(QStringLiteral("select sum(ven_009)") + vendas), 1e-6);
    // The surcharge joins two columns of the sale, each taken as 0 when null; without the coalesce
    // a null in one would lose the other.
    EXPECT_NEAR(t.acrescimoVendas,
                somaSql(QStringLiteral("select sum(coalesce(ven_008, 0) + coalesce(valor_taxa_adicional, 0))") + vendas), 1e-6);
    // This total covers only the discounts given on the lines; the discount on the sale as a whole
    // is not part of it.
    EXPECT_NEAR(t.descontoProdutos,
                somaSql(QStringLiteral("select sum(i.desconto) from vendaitem i join venda v on v.ven_001 = i.ven_001 and "
                                       "v.emp_001 = i.emp_001 where v.emp_001 = 1 and i.sit_001 = 4 and v.sit_001 = 1 and "
                                       "v.ven_004 between '2026-05-01' and '2026-05-31 23:59:59'")),
                1e-6);
}

TEST_F(RelatoriosGrade, HistoryScreenCustomerCodeTabsPrintAndExport) {
    // The report prints the customer's phone, so one must be stored to be found in the PDF.
    TestDatabase::Exec("update clientes set cli_012 = '11 4000-1000', cli_013 = '11 98888-7777' where emp_001 = 1 and cli_001 = 2");
    TfrmRelatorioHistoricoVendasCliente f(nullptr);
    f.show();
    EXPECT_EQ(f.dtpDataInicio->date().day(), 1);
    f.dtpDataInicio->setDate(QDate(2026, 5, 1));
    f.dtpDataFim->setDate(QDate(2026, 5, 31));
    // A code of another company's customer is not found.
    f.edCodCliente->setText(QStringLiteral("1"));
    // Removes the session company's customer 1, so that the code typed above can only match one of
    // another company.
    TestDatabase::Exec("delete from clientes where emp_001 = 1 and cli_001 = 1");
    // The handler is called by hand because the focus never leaves the edit in this test. An
    // unknown code leaves cod_cliente at 0, which is the value for no customer filter, and an
    // empty name.
    f.edCodClienteExit();
    EXPECT_EQ(f.cod_cliente, 0);
    EXPECT_TRUE(f.lbCliente->text().isEmpty());
    f.edCodCliente->setText(QStringLiteral("2"));
    f.edCodClienteExit();
    EXPECT_EQ(f.cod_cliente, 2);
    EXPECT_EQ(f.lbCliente->text(), QStringLiteral("JOÃO DA SILVA"));
    f.btPesquisarClick();
    ASSERT_GT(f.qrVendas->RecordCount(), 0);
    for (int i = 0; i < f.qrVendas->RecordCount(); ++i)
        EXPECT_EQ(texto(*f.qrVendas, i, "nome_cliente"), QStringLiteral("JOÃO DA SILVA"));
    // Historico() gives the object behind the screen, so the label and the printed total are
    // compared with the figure of the same search.
    EXPECT_EQ(f.lblValorTotal->text(), QStringLiteral("Valor Total: ") + valor(f.Historico().Total()));

    nomePdf = QStringLiteral("historico_vendas");
    f.btnImprimirClick();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("HISTÓRICO DE VENDAS")));
    EXPECT_TRUE(textos[0].contains(QStringLiteral("11 98888-7777")));
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Página 1 de ")));
    EXPECT_TRUE(simples(textos[0]).contains(QStringLiteral("TOTAL ") + valor(f.Historico().Total())));

    // The second tab: no customer, print off, the note shown; the customer code left out.
    f.cxpgcntrlpgc->setCurrentIndex(1);
    EXPECT_FALSE(f.btnImprimir->isEnabled());
    EXPECT_FALSE(f.edCodCliente->isEnabled());
    EXPECT_TRUE(f.lblNotaUsuario->isVisibleTo(&f));
    f.btPesquisarClick();
    // Code 2 is still in the disabled edit, yet the expected count has no customer condition: the
    // discount list covers everyone.
    EXPECT_EQ(f.qrDescontos->RecordCount(),
              somaSql("select count(*) from vendaitem i join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
                      "where i.sit_001 = 4 and i.desconto > 0 and v.sit_001 in (1, 8, 21, 6) and v.ven_004 between "
                      "'2026-05-01' and '2026-05-31 23:59:59'"));
    QTemporaryDir dir;
    // This name already has its extension, and the file is read back under exactly that name.
    arquivo = dir.filePath(QStringLiteral("descontos.xls"));
    dialogs.Answer(kSim);
    f.btnExportarExcelClick();
    EXPECT_EQ(celulasXls(arquivo).size(), f.qrDescontos->RecordCount() + 1);

    f.cxpgcntrlpgc->setCurrentIndex(2);
    EXPECT_FALSE(f.btnExportarExcel->isEnabled());
    f.btPesquisarClick();
    EXPECT_EQ(f.lblTotalGeral->text(),
              valor(somaSql("select sum(ven_009) from venda v where v.emp_001 = 1 and v.sit_001 in (1, 8, 21, 6) "
                            "and v.ven_004 between '2026-05-01' and '2026-05-31 23:59:59'")));
    // The sum is null when no sale has the fee, so coalesce makes it 0. In that case the label
    // must be empty instead of showing a zero amount.
    const double taxa = somaSql("select coalesce(sum(valor_taxa_adicional), 0) from venda v where v.emp_001 = 1 "
                                "and v.sit_001 in (1, 8, 21, 6) and v.ven_004 between '2026-05-01' and '2026-05-31 23:59:59'");
    EXPECT_EQ(f.lblTaxaIfood->text(), taxa > 0 ? QStringLiteral("* Taxa IFOOD ") + valor(taxa) : QString());

    // Nothing to print.
    f.cxpgcntrlpgc->setCurrentIndex(0);
    f.dtpDataInicio->setDate(QDate(2019, 5, 1));
    f.dtpDataFim->setDate(QDate(2019, 5, 31));
    f.btPesquisarClick();
    dialogs.Clear();
    textos.clear();
    f.btnImprimirClick();
    EXPECT_TRUE(textos.isEmpty());
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Sem dados para exibir no relatório!"));
}

}  // namespace
}  // namespace zunfo::test
