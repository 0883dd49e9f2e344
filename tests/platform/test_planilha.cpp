// The spreadsheet writer, checked by what the readers of Debian's python3-openpyxl (.xlsx)
// and python3-xlrd (.xls) make of its files. The workbooks stay in
// <build>/test-output/platform for a look with a spreadsheet program.
#include "platform/uPlanilha.h"

#include "PastaPlanilhas.h"
#include "support/MensagemErro.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Planilha;
using zunfo::test::MensagemDe;
// Writes workbooks with TEscritor, or from a table model with ExportarModelo, and has a Python
// script read them back as JSON, so that the writer is not judged by our own reader. The script
// gives an array of sheets, each with its name, its rows of cells and its column widths; a cell is
// an object with the value and, where tested, its type, number format and style. The writer is
// filled sheet by sheet and row by row, and the file is read only after Salvar. The failure tests
// compare messages and check that no file is left behind.
constexpr auto Pasta = zunfo::test::PastaPlanilhas;

namespace {

// Every sheet as the reader sees it; fails the test when the reader does.
QJsonArray Ler(const QString& arquivo) {
    // The checks here are EXPECT_, since the function returns a value. When the script fails the
    // caller gets an empty array, which its own size check or comparisons then report.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(ZUNFO_TEST_SOURCE_DIR) + QStringLiteral("/ler_planilha.py"), arquivo});
    EXPECT_TRUE(p.waitForFinished(120000));
    // Taken before the checks so that the script's error text goes with whichever of them fails.
    const QByteArray erro = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << erro.toStdString();
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(p.readAllStandardOutput(), &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << erro.toStdString();
    return d.array();
}

// The parameter is the file's extension, which picks the format written; both must give the same
// cells back.
class PlanilhaFormatos : public ::testing::TestWithParam<const char*> {};

TEST_P(PlanilhaFormatos, CelulasTipadasEstilosELargurasVoltamPeloLeitor) {
    const QString arquivo = Pasta() + QStringLiteral("/tipos.") + QString::fromLatin1(GetParam());
    {
        TEscritor w(arquivo);
        // Excel allows neither ":" nor "/" in a sheet's name, and the writer drops them: "Vendas
        // 202405" is expected below. After its title and kind a column may give its decimals and a
        // fixed width, as Obs. does with 2 and 30.
        w.NovaAba(QStringLiteral("Vendas: 2024/05"),
                  {{QStringLiteral("Código"), TTipoCelula::Inteiro},
                   {QStringLiteral("Descrição"), TTipoCelula::Texto},
                   {QStringLiteral("Qtde."), TTipoCelula::Numero, 3},
                   {QStringLiteral("Total"), TTipoCelula::Moeda, 2},
                   {QStringLiteral("Data"), TTipoCelula::Data},
                   {QStringLiteral("Abertura"), TTipoCelula::DataHora},
                   {QStringLiteral("Ativo"), TTipoCelula::Auto},
                   {QStringLiteral("Obs."), TTipoCelula::Auto, 2, 30}});
        w.Linha({QStringLiteral("Pizzas"), {}, {}, {}, {}, {}, {}, {}}, TEstiloLinha::Grupo);
        // 1234.565 has more decimals than its column shows. The format limits what is seen, and
        // the stored value must come back whole.
        w.Linha({17, QStringLiteral("Pizza Calabresa \"G\" d'água"), 1.5, 1234.565, QDate(2024, 5, 1),
                 QDateTime(QDate(2024, 5, 1), QTime(19, 30)), true, QVariant()});
        w.Linha({1234567, QStringLiteral("Refrigerante"), 2, -7.1, QDate(1999, 12, 31),
                 QDateTime(QDate(2024, 5, 2), QTime(0, 5)), false, QStringLiteral("texto")});
        // A value that is not of its column's kind stays as text, never lost.
        w.Linha({QStringLiteral("abc"), QStringLiteral("[PAGE#]"), QStringLiteral("x"), {}, {}, {}, {}, {}});
        // The totals are given by the test, not summed by the writer: 1.5 + 2 is 3.5 and 1234.565
        // - 7.1 is 1227.465.
        w.Linha({{}, QStringLiteral("Total"), 3.5, 1227.465, {}, {}, {}, {}}, TEstiloLinha::Total);
        // The title row counts: five calls to Linha and the titles make six.
        EXPECT_EQ(w.Linhas(), 6);
        w.Salvar();
    }
    const QJsonArray abas = Ler(arquivo);
    ASSERT_EQ(abas.size(), 1);
    const QJsonObject aba = abas[0].toObject();
    EXPECT_EQ(aba[QStringLiteral("nome")].toString(), QStringLiteral("Vendas 202405"));
    const QJsonArray linhas = aba[QStringLiteral("linhas")].toArray();
    ASSERT_EQ(linhas.size(), 6);
    // Both indexes count from 0 and row 0 holds the titles, so the first call to Linha is row 1.
    const auto cel = [&](int r, int c) { return linhas[r].toArray()[c].toObject(); };

    EXPECT_EQ(cel(0, 1)[QStringLiteral("v")].toString(), QStringLiteral("Descrição"));
    EXPECT_TRUE(cel(0, 1)[QStringLiteral("b")].toBool());
    EXPECT_TRUE(cel(0, 1)[QStringLiteral("fundo")].toBool());
    EXPECT_TRUE(cel(1, 0)[QStringLiteral("b")].toBool());
    EXPECT_TRUE(cel(1, 0)[QStringLiteral("fundo")].toBool());

    EXPECT_EQ(cel(2, 0)[QStringLiteral("t")].toString(), QStringLiteral("numero"));
    EXPECT_EQ(cel(2, 0)[QStringLiteral("v")].toDouble(), 17);
    // Whole numbers carry no thousands separator, which suits codes: 1234567 shows as typed.
    EXPECT_EQ(cel(2, 0)[QStringLiteral("f")].toString(), QStringLiteral("0"));
    EXPECT_EQ(cel(2, 1)[QStringLiteral("v")].toString(), QStringLiteral("Pizza Calabresa \"G\" d'água"));
    EXPECT_FALSE(cel(2, 1)[QStringLiteral("b")].toBool());
    EXPECT_EQ(cel(2, 2)[QStringLiteral("v")].toDouble(), 1.5);
    EXPECT_EQ(cel(2, 2)[QStringLiteral("f")].toString(), QStringLiteral("#,##0.000"));
    EXPECT_DOUBLE_EQ(cel(2, 3)[QStringLiteral("v")].toDouble(), 1234.565);
    EXPECT_EQ(cel(2, 3)[QStringLiteral("f")].toString(), QStringLiteral("\"R$ \"#,##0.00"));
    EXPECT_EQ(cel(2, 4)[QStringLiteral("t")].toString(), QStringLiteral("data"));
    // A plain date comes back from the reader with midnight as its time.
    EXPECT_EQ(cel(2, 4)[QStringLiteral("v")].toString(), QStringLiteral("2024-05-01T00:00:00"));
    EXPECT_EQ(cel(2, 4)[QStringLiteral("f")].toString(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(cel(2, 5)[QStringLiteral("v")].toString(), QStringLiteral("2024-05-01T19:30:00"));
    // In an Auto column the value decides: a bool becomes a logical cell, a QString a text, and an
    // empty QVariant an empty cell.
    EXPECT_EQ(cel(2, 6)[QStringLiteral("t")].toString(), QStringLiteral("logico"));
    EXPECT_TRUE(cel(2, 6)[QStringLiteral("v")].toBool());
    EXPECT_EQ(cel(2, 7)[QStringLiteral("t")].toString(), QStringLiteral("vazia"));

    EXPECT_EQ(cel(3, 0)[QStringLiteral("v")].toDouble(), 1234567);
    EXPECT_EQ(cel(3, 4)[QStringLiteral("v")].toString(), QStringLiteral("1999-12-31T00:00:00"));
    EXPECT_EQ(cel(3, 5)[QStringLiteral("v")].toString(), QStringLiteral("2024-05-02T00:05:00"));
    EXPECT_FALSE(cel(3, 6)[QStringLiteral("v")].toBool());

    EXPECT_EQ(cel(4, 0)[QStringLiteral("t")].toString(), QStringLiteral("texto"));
    EXPECT_EQ(cel(4, 0)[QStringLiteral("v")].toString(), QStringLiteral("abc"));
    EXPECT_EQ(cel(4, 1)[QStringLiteral("v")].toString(), QStringLiteral("[PAGE#]"));

    EXPECT_TRUE(cel(5, 2)[QStringLiteral("b")].toBool());
    EXPECT_TRUE(cel(5, 2)[QStringLiteral("acima")].toBool());
    // What tells a total from a group row: both are bold, but the total has a line above it and no
    // fill.
    EXPECT_FALSE(cel(5, 2)[QStringLiteral("fundo")].toBool());
    EXPECT_DOUBLE_EQ(cel(5, 3)[QStringLiteral("v")].toDouble(), 1227.465);

    // Widths fit the longest text plus a margin; a fixed width stays as given.
    const QJsonObject larguras = aba[QStringLiteral("larguras")].toObject();
    EXPECT_NEAR(larguras[QStringLiteral("B")].toDouble(), 28, 1);  // the pizza's name, 26 characters
    EXPECT_NEAR(larguras[QStringLiteral("A")].toDouble(), 9, 1);   // "1234567" and the margin
    // The texts in this column are short, so 30 can only come from the fixed width.
    EXPECT_NEAR(larguras[QStringLiteral("H")].toDouble(), 30, 1);
}

INSTANTIATE_TEST_SUITE_P(Formatos, PlanilhaFormatos, ::testing::Values("xlsx", "xls"),
                         [](const auto& i) { return std::string(i.param); });

// Strings that cross the 8224-byte records of the shared string table, repeated strings,
// and a file past 109 allocation sectors (the compound file then needs its extra index).
TEST(PlanilhaXls, TextosLongosERepetidosEArquivoGrande) {
    // The capitals are on purpose a part of the test: the extension must be accepted in either
    // case.
    const QString arquivo = Pasta() + QStringLiteral("/grande.XLS");
    QStringList esperados;
    {
        TEscritor w(arquivo);
        w.NovaAba(QStringLiteral("Textos"), {{QStringLiteral("N")}, {QStringLiteral("Texto")}});
        for (int i = 0; i < 620; ++i) {
            // The number in front makes the texts distinct, so sharing cannot merge them, and the
            // changing lengths move the points where records split. At two bytes a character a
            // text takes about 14000 bytes, more than one 8224-byte record holds, and the 620
            // together about 8.7 MB.
            const QString t = QStringLiteral("%1 ").arg(i) + QString(7000 + i % 13, QChar(u'á' + i % 5));
            esperados << t;
            w.Linha({i, t});
        }
        // Equal texts must come back in every one of their rows even though the table can hold
        // them once.
        for (int i = 0; i < 20; ++i) {
            esperados << QStringLiteral("repetido");
            w.Linha({620 + i, QStringLiteral("repetido")});
        }
        // The same name again: two sheets of a workbook cannot share one, so the second becomes
        // "Textos (2)". From here on Linha fills this sheet.
        w.NovaAba(QStringLiteral("Textos"), {{QStringLiteral("Segunda")}});
        w.Linha({QStringLiteral("ok")});
        w.Salvar();
    }
    // The header has room for 109 allocation sectors of 128 entries, each entry standing for 512
    // bytes: 7143424 bytes in all. A smaller file would not need the extra index.
    EXPECT_GT(QFile(arquivo).size(), 109 * 128 * 512);
    const QJsonArray abas = Ler(arquivo);
    ASSERT_EQ(abas.size(), 2);
    EXPECT_EQ(abas[1].toObject()[QStringLiteral("nome")].toString(), QStringLiteral("Textos (2)"));
    const QJsonArray linhas = abas[0].toObject()[QStringLiteral("linhas")].toArray();
    // 620 long texts, 20 repeated ones and the title row: 641.
    ASSERT_EQ(linhas.size(), esperados.size() + 1);
    for (qsizetype i = 0; i < esperados.size(); ++i) {
        const QJsonArray l = linhas[i + 1].toArray();
        // ASSERT_ stops at the first wrong row; otherwise one shift in the table could print
        // hundreds of 7000-character texts.
        ASSERT_EQ(l[0].toObject()[QStringLiteral("v")].toDouble(), double(i));
        ASSERT_EQ(l[1].toObject()[QStringLiteral("v")].toString(), esperados[i]) << "linha " << i;
    }
    EXPECT_EQ(abas[1].toObject()[QStringLiteral("linhas")].toArray()[1].toArray()[0].toObject()[QStringLiteral("v")].toString(),
              QStringLiteral("ok"));
}

TEST(Planilha, FalhasDeixamONomeIntactoEDizemOMotivo) {
    const QString pasta = Pasta();
    const QString arquivo = pasta + QStringLiteral("/limite.xls");
    QFile::remove(arquivo);
    EXPECT_EQ(MensagemDe([&] {
                  TEscritor w(arquivo);
                  w.NovaAba(QStringLiteral("A"), {});
                  // From 0 to 65536 inclusive is 65537 rows, one over what an .xls sheet holds.
                  for (int i = 0; i <= 65536; ++i) w.Linha({i});
                  w.Salvar();
              }),
              QStringLiteral("A planilha aceita no máximo 65536 linhas; use .xlsx"));
    EXPECT_FALSE(QFile::exists(arquivo));
    // QDir::Hidden is needed to list names starting with a dot. The search covers the whole output
    // folder, so a partial file left there by another test fails this one too.
    EXPECT_TRUE(QDir(pasta).entryList({QStringLiteral("*.parcial")}, QDir::Hidden | QDir::Files).isEmpty());

    {
        // A writer destroyed without Salvar leaves nothing under the final name. It also takes a
        // row with no sheet opened before.
        TEscritor w(pasta + QStringLiteral("/abandonada.xlsx"));
        w.Linha({1});
    }
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/abandonada.xlsx")));

    // The constructor itself refuses a bad extension or a missing folder, so a caller learns of it
    // before producing any row.
    EXPECT_EQ(MensagemDe([&] { TEscritor w(pasta + QStringLiteral("/x.ods")); }),
              QStringLiteral("Formato de planilha não reconhecido em %1/x.ods (use .xlsx ou .xls)").arg(pasta));
    EXPECT_EQ(MensagemDe([&] { TEscritor w(pasta + QStringLiteral("/nao/existe.xlsx")); }),
              QStringLiteral("A pasta de destino da planilha não existe: %1/nao").arg(pasta));
}

// A grid's model: numbers and dates under Qt::EditRole, their formatted text for display.
class ModeloGrade : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return 2; }
    int columnCount(const QModelIndex& = {}) const override { return 3; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (i.column() == 0) return role == Qt::DisplayRole ? QVariant(QStringLiteral("Cliente %1").arg(i.row() + 1)) : QVariant();
        // The display text is the same in both rows, while the value is 10.5 and then 21. An
        // export that took the shown text would fail on the second row.
        if (i.column() == 1) return role == Qt::EditRole ? QVariant(10.5 * (i.row() + 1)) : QVariant(QStringLiteral("10,50"));
        return role == Qt::EditRole ? QVariant(QDate(2024, 1, 1 + i.row())) : QVariant(QStringLiteral("01/01/2024"));
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
        // value() gives an empty text for a section outside the list.
        return QStringList{QStringLiteral("Nome"), QStringLiteral("Limite"), QStringLiteral("Desde")}.value(s);
    }
};

TEST(Planilha, ModeloDeGradeSaiComValoresTipadosNasColunasPedidas) {
    const ModeloGrade m;
    const QString arquivo = Pasta() + QStringLiteral("/grade.xlsx");
    // The last field is the model's column, counted from 0. The first column has no title and
    // takes the model's "Desde"; the second brings its own title over column 1; the empty third
    // stands at position 2 and so repeats "Desde".
    ExportarModelo(m, arquivo, {{QString(), TTipoCelula::Auto, 2, 0, 2}, {QStringLiteral("Limite R$"), TTipoCelula::Moeda, 2, 0, 1}, {}});
    const QJsonArray linhas = Ler(arquivo)[0].toObject()[QStringLiteral("linhas")].toArray();
    ASSERT_EQ(linhas.size(), 3);
    const auto v = [&](int r, int c) { return linhas[r].toArray()[c].toObject()[QStringLiteral("v")]; };
    EXPECT_EQ(v(0, 0).toString(), QStringLiteral("Desde"));
    EXPECT_EQ(v(0, 1).toString(), QStringLiteral("Limite R$"));
    EXPECT_EQ(v(0, 2).toString(), QStringLiteral("Desde"));  // a column without its own takes its position
    EXPECT_EQ(v(2, 0).toString(), QStringLiteral("2024-01-02T00:00:00"));
    EXPECT_EQ(v(2, 1).toDouble(), 21.0);
    // The message counts columns from 1, as a user does: index 5 is reported as column 6 of a grid
    // that has three.
    EXPECT_EQ(MensagemDe([&] { ExportarModelo(m, arquivo, {{QString(), TTipoCelula::Auto, 2, 0, 5}}); }),
              QStringLiteral("Coluna 6 inexistente na grade exportada"));
}

}  // namespace
