// A grid with accents leaves its export in the test output: the new and the old workbook read
// back by Debian's openpyxl and xlrd with the same cells, and the printed grid as PDF, whose
// text shows the title and the "Impresso em:" footer.
#include "ModalDriver.h"
#include "core/uFuncoesDB.h"
#include "support/TestDatabase.h"
#include "support_telas.h"
#include "ui/uGrade.h"
#include "ui/uImpressaoGrade.h"
#include "ui/uQueryTela.h"

#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QTest>

using namespace zunfo;
using test::TfrmConsTeste;

namespace {

// Debian's interpreter, which python3-openpyxl and python3-xlrd are installed for.
const QString kPython = QStringLiteral("/usr/bin/python3");

class ExportaGrade : public test::TelaTeste {
protected:
    // The program's output and its exit status; a missing program fails the test.
    static QString roda(const QString& programa, const QStringList& argumentos) {
        QProcess p;
        p.start(programa, argumentos);
        if (!p.waitForFinished(30000)) {
            ADD_FAILURE() << programa.toStdString() << " did not run";
            return QString();
        }
        EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString celulasXlsx(const QString& arquivo) {
        return roda(kPython,
                    {QStringLiteral("-c"),
                     QStringLiteral("import sys, openpyxl\n"
                                    "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                    "for r in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v) for v in r))"),
                     arquivo});
    }
    static QString celulasXls(const QString& arquivo) {
        return roda(kPython,
                    {QStringLiteral("-c"),
                     QStringLiteral("import sys, xlrd\n"
                                    "sh = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                    "for i in range(sh.nrows): print('|'.join(str(v) for v in sh.row_values(i)))"),
                     arquivo});
    }
};

}  // namespace

TEST_F(ExportaGrade, TheWorkbooksAndThePdfReadBackWithTheGridsCells) {
    linha(1, QStringLiteral("Açaí na tigela"), 12.5);
    linha(2, QStringLiteral("Pão de queijo"), 4);
    linha(3, QStringLiteral("Feijão tropeiro"), 27.9);
    auto* lista = new TfrmConsTeste();
    lista->show();
    ASSERT_TRUE(lista->qrConsulta->Active());
    // the user's order: price before the description; the date column hidden
    QHeaderView* h = lista->Grade->Cabecalho();
    const ui::TModeloGrade* m = lista->Grade->Modelo();
    h->moveSection(h->visualIndex(m->ColunaDoCampo("tst_003")), h->visualIndex(m->ColunaDoCampo("tst_002")));
    h->setSectionHidden(m->ColunaDoCampo("tst_004"), true);

    dialogs.AllowNotices();
    const QString xlsx = test::OutputPath(QStringLiteral("grade_acentos.xlsx"));
    const QString xls = test::OutputPath(QStringLiteral("grade_acentos.XLS"));
    QFile::remove(xlsx);
    QFile::remove(xls);
    lista->ExportaPara(xlsx);
    lista->ExportaPara(xls);
    ASSERT_EQ(dialogs.Modal().size(), 2);
    EXPECT_EQ(dialogs.Modal()[0].text, "Exportação efetuada com sucesso!");
    EXPECT_EQ(dialogs.Modal()[0].title, "ATENÇÃO");

    EXPECT_EQ(celulasXlsx(xlsx), "Código|Preço|Descrição\n1|12.5|Açaí na tigela\n2|4|Pão de queijo\n3|27.9|Feijão tropeiro\n");
    EXPECT_EQ(celulasXls(xls), "Código|Preço|Descrição\n1.0|12.5|Açaí na tigela\n2.0|4.0|Pão de queijo\n3.0|27.9|Feijão tropeiro\n");
    QFile cabeca(xls);
    ASSERT_TRUE(cabeca.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cabeca.read(4).startsWith("\xD0\xCF\x11\xE0"));  // the old binary workbook

    // a file that cannot be written: the export says so
    dialogs.Clear();
    dialogs.AllowNotices();
    lista->ExportaPara(QStringLiteral("/nao/existe/pasta/grade.xlsx"));
    EXPECT_EQ(dialogs.LastText(), "Problemas ao efetuar a exportação para o Excel!");

    ui::TTabelaGrade tabela = ui::TabelaDaGrade(*lista->Grade, lista->windowTitle());
    tabela.TextoRodape = lista->TextoImpressoEm();
    EXPECT_TRUE(tabela.TextoRodape.startsWith("Impresso em: " + DataHoraServidor().toString("dd/MM/yyyy")));
    const QString pdf = test::OutputPath(QStringLiteral("grade_acentos.pdf"));
    ui::GravaPDF(tabela, pdf);
    const QString texto = roda(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains("Cadastro de Testes")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Impresso em:"));
    EXPECT_TRUE(texto.contains("Pão de queijo"));
    EXPECT_TRUE(texto.contains("12,5"));
    lista->close();
}
