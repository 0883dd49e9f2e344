// Spreadsheet, CSV, picture and presentation exports read back as a user's tools read them,
// and printing by queue name through the loopback spooler.
#include "RelatorioTeste.h"

#include "support/MensagemErro.h"
#include "support/SpoolerFalso.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Relatorio;
using namespace zunfo::test::relatorio;
using zunfo::test::MensagemDe;

namespace {

// Leaves r loaded and prepared, with porCategoria sales in each of the three categories. The
// company name holds a semicolon and quotes, yet the CSV expected below starts at the column
// titles, so that name does not reach it.
void Grupos(TRelatorio& r, int porCategoria) {
    r.CarregarArquivo(Modelo(QStringLiteral("grupos.xml")));
    r.SetVariavel(QStringLiteral("empresa"), QStringLiteral("Pizzaria; \"Boa\" Massa"));
    r.SetDados(QStringLiteral("vendas"), Vendas(porCategoria));
    r.Preparar();
}

// Row numbers below follow from two sales per category. Row 0 has the titles; category c, counted
// from 0, has its header at 1 + 4c, its sales at 2 + 4c and 3 + 4c and its footer at 4 + 4c; the
// summary is row 13. Both file types must meet the same expectations.
TEST(ExportacaoRelatorio, PlanilhaTemLinhasTipadasGruposESomas) {
    TRelatorio r;
    Grupos(r, 2);
    for (const char* ext : {"xlsx", "xls"}) {
        const QString arquivo = Pasta() + QStringLiteral("/grupos.") + QLatin1String(ext);
        r.ExportarPlanilha(arquivo);
        const QJsonArray abas = Planilha(arquivo);
        ASSERT_EQ(abas.size(), 1) << ext;
        const QJsonArray linhas = abas[0].toObject()[QStringLiteral("linhas")].toArray();
        // Titles, then per category its header, two rows and its footer, then the summary.
        ASSERT_EQ(linhas.size(), 1 + 3 * 4 + 1) << ext;
        auto cel = [&](int l, int c) { return linhas[l].toArray()[c].toObject(); };
        auto texto = [&](int l, int c) { return cel(l, c)[QStringLiteral("v")].toString(); };
        auto numero = [&](int l, int c) {
            EXPECT_EQ(cel(l, c)[QStringLiteral("t")].toString(), QStringLiteral("numero")) << ext << " " << l << "," << c;
            return cel(l, c)[QStringLiteral("v")].toDouble();
        };
        EXPECT_EQ(texto(0, 0), QStringLiteral("Produto"));
        EXPECT_EQ(texto(0, 2), QStringLiteral("Total"));
        EXPECT_EQ(texto(1, 0), QStringLiteral("Categoria: Bebidas"));
        EXPECT_TRUE(cel(1, 0)[QStringLiteral("b")].toBool());
        EXPECT_EQ(texto(2, 0), QStringLiteral("Bebida nº 1"));
        EXPECT_DOUBLE_EQ(numero(2, 1), 1.0);
        EXPECT_DOUBLE_EQ(numero(2, 2), 12.55);
        EXPECT_DOUBLE_EQ(numero(3, 2), 25.10);
        EXPECT_EQ(texto(4, 0), QStringLiteral("Total de Bebidas"));
        EXPECT_DOUBLE_EQ(numero(4, 1), 2.5);
        // Sums of decimals such as 12.55 + 25.10 are not exact in binary, so the totals are
        // compared within 1e-9.
        EXPECT_NEAR(numero(4, 2), 37.65, 1e-9);
        EXPECT_TRUE(cel(4, 2)[QStringLiteral("b")].toBool());
        EXPECT_EQ(texto(13, 0), QStringLiteral("TOTAL GERAL"));
        // The summary's second column counts sales and does not add quantities: there are 6 sales,
        // while Bebidas alone already has a quantity of 2.5. In the CSV test the same column shows
        // 3, although the quantities there add up to 4.5.
        EXPECT_DOUBLE_EQ(numero(13, 1), 6);
        double soma = 0;
        // Only the sales rows are added; taking the category footers too would count each amount
        // twice.
        for (int l : {2, 3, 6, 7, 10, 11}) soma += numero(l, 2);
        EXPECT_NEAR(numero(13, 2), soma, 1e-9);
        EXPECT_TRUE(cel(13, 2)[QStringLiteral("acima")].toBool());
    }
}

TEST(ExportacaoRelatorio, CsvTemAsMesmasLinhasComPontoEVirgula) {
    TRelatorio r;
    Grupos(r, 1);
    const QString arquivo = Pasta() + QStringLiteral("/grupos.csv");
    r.ExportarCsv(arquivo);
    // A byte-order mark first, so spreadsheet programs take the text as UTF-8.
    const auto ler = [&] {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        EXPECT_TRUE(b.startsWith("\xEF\xBB\xBF"));
        // The check above does not stop the test, so a file without the mark is reported and still
        // loses its first three bytes here.
        return QString::fromUtf8(b.mid(3));
    };
    // The CSV carries the text as printed, where the spreadsheet has typed numbers: 1,000 is one
    // with three decimals, and totals keep their R$. Category headers fill the other columns with
    // empty cells so that each line has three. The last line adds up 12,55 + 25,05 + 37,55 =
    // 75,15.
    EXPECT_EQ(ler(),
              QStringLiteral("Produto;Qtde;Total\r\n"
                             "Categoria: Bebidas;;\r\n"
                             "Bebida nº 1;1,000;12,55\r\n"
                             "Total de Bebidas;1,000;R$ 12,55\r\n"
                             "Categoria: Pizzas;;\r\n"
                             "Pizza nº 1;1,500;25,05\r\n"
                             "Total de Pizzas;1,500;R$ 25,05\r\n"
                             "Categoria: Sobremesas;;\r\n"
                             "Sobremesa nº 1;2,000;37,55\r\n"
                             "Total de Sobremesas;2,000;R$ 37,55\r\n"
                             "TOTAL GERAL;3;R$ 75,15\r\n"));
    // A value with the separator or quotes is quoted.
    TRelatorio q;
    // Two texts side by side, at x 0 and x 60, become two columns. The layout has no title band,
    // so the file holds only the data line.
    q.CarregarBytes(R"(<relatorio versao="1"><dados nome="d"/><mestre dados="d"><registro>
        <texto largura="50">[d.a]</texto><texto x="60" largura="50">[d.b]</texto></registro></mestre></relatorio>)");
    q.SetDados(QStringLiteral("d"), TTabela{{QStringLiteral("a"), QStringLiteral("b")},
                                            {{QStringLiteral("x;y"), QStringLiteral("diz \"oi\"\nduas linhas")}}});
    q.Preparar();
    q.ExportarCsv(arquivo);
    // Quotes inside a value are doubled and its line feed stays a bare \n within the quotes; only
    // the end of the record is \r\n.
    EXPECT_EQ(ler(), QStringLiteral("\"x;y\";\"diz \"\"oi\"\"\nduas linhas\"\r\n"));
}

TEST(ExportacaoRelatorio, ImagensDasPaginasEApresentacao) {
    TRelatorio r;
    Grupos(r, 25);
    ASSERT_EQ(r.Paginas(), 2);
    QDir dir(Pasta() + QStringLiteral("/imagens"));
    // With the folder gone, the export has to create it, and pictures from an earlier run cannot
    // satisfy the checks.
    dir.removeRecursively();
    const QStringList png = r.ExportarImagens(dir.filePath(QStringLiteral("grupos")), QStringLiteral("PNG"), 100);
    // The names are the given path, an underscore, the page counted from 1 and the extension in
    // lower case; the list comes back in page order.
    EXPECT_EQ(png, (QStringList{dir.filePath(QStringLiteral("grupos_1.png")), dir.filePath(QStringLiteral("grupos_2.png"))}));
    const QImage p1(png.value(0));
    EXPECT_EQ(p1.size(), QSize(827, 1169));  // A4 at 100 dpi
    const QStringList jpg = r.ExportarImagens(dir.filePath(QStringLiteral("grupos")), QStringLiteral("JPEG"), 50);
    // Half of A4 at 100 dpi, rounded: 413.4 by 584.6 becomes 413 by 585. value(1) gives an empty
    // path if the second page is absent, so the comparison fails instead of reading past the list.
    EXPECT_EQ(QImage(jpg.value(1)).size(), QSize(413, 585));
    EXPECT_EQ(MensagemDe([&] { r.ExportarImagens(dir.filePath(QStringLiteral("x")), QStringLiteral("GIF")); }),
              QStringLiteral("Formato de imagem desconhecido: GIF"));

    const QString pptx = Pasta() + QStringLiteral("/grupos.pptx");
    r.ExportarPptx(pptx);
    // Python reads the file as any zip reader would: testzip checks the CRC of each entry, and
    // every .xml and .rels part has to parse. A failed assert or a parse error ends the script
    // with a code other than 0, which the next check catches, and its message comes from the error
    // output.
    const TSaida lista = Rodar(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-c"),
                                QStringLiteral("import sys, zipfile, xml.dom.minidom as m\n"
                                               "z = zipfile.ZipFile(sys.argv[1])\n"
                                               "assert z.testzip() is None\n"
                                               "for n in sorted(z.namelist()):\n"
                                               "    if n.endswith('.xml') or n.endswith('.rels'): m.parseString(z.read(n))\n"
                                               "    print(n)\n"),
                                pptx});
    ASSERT_EQ(lista.codigo, 0) << lista.erro.toStdString();
    const QStringList partes = QString::fromUtf8(lista.saida).split(u'\n', Qt::SkipEmptyParts);
    // One slide and one picture for each of the two pages; the last check makes sure no third
    // slide was added.
    for (const char* p : {"[Content_Types].xml", "ppt/presentation.xml", "ppt/slides/slide1.xml", "ppt/slides/slide2.xml",
                          "ppt/media/image1.png", "ppt/media/image2.png"})
        EXPECT_TRUE(partes.contains(QLatin1String(p))) << p;
    EXPECT_FALSE(partes.contains(QStringLiteral("ppt/slides/slide3.xml")));
}

TEST(ExportacaoRelatorio, FalhaDeGravacaoNaoDeixaArquivoEDizOMotivo) {
    TRelatorio r;
    Grupos(r, 1);
    // An ordinary file stands where the path needs a folder, so creating the folder fails whatever
    // rights the user running the tests has, which a read-only folder would not ensure for root.
    const QString bloqueio = Pasta() + QStringLiteral("/arquivo_no_caminho");
    QFile b(bloqueio);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.close();
    const QString destino = bloqueio + QStringLiteral("/sub/relatorio.pdf");
    EXPECT_EQ(MensagemDe([&] { r.ExportarPdf(destino); }),
              QStringLiteral("Não foi possível gravar %1: a pasta não pode ser criada").arg(destino));
    EXPECT_FALSE(QFile::exists(destino));
    TRelatorio vazio;
    // Without a call to Preparar there are no pages, and the export must say so instead of writing
    // an empty PDF.
    EXPECT_EQ(MensagemDe([&] { vazio.ExportarPdf(Pasta() + QStringLiteral("/nada.pdf")); }),
              QStringLiteral("O relatório não foi preparado"));
}

TEST(ImpressaoRelatorio, FilaDoSpoolerRecebeUmPdfComOTextoEAsCopias) {
    // The default queue is Cozinha on purpose: the job below asks for the other one, so it can
    // reach Caixa_PDF only through its name.
    test::SpoolerFalso spooler({QStringLiteral("Caixa_PDF"), QStringLiteral("Cozinha")}, QStringLiteral("Cozinha"));
    TRelatorio r;
    r.CarregarArquivo(Modelo(QStringLiteral("recibo80.xml")));
    r.SetVariavel(QStringLiteral("empresa"), QStringLiteral("PIZZARIA BOA MASSA"));
    r.SetDados(QStringLiteral("itens"), TTabela{{QStringLiteral("produto"), QStringLiteral("qtde"), QStringLiteral("total")},
                                                {{QStringLiteral("Pizza Calabresa G"), 1, 54.9},
                                                 {QStringLiteral("Refrigerante 2L"), 2, 25.0},
                                                 {QStringLiteral("Açaí com granola"), 3, 44.85}}});
    r.Preparar();
    // The name is given in lower case and must still find the queue, which the job then reports in
    // its own spelling.
    r.Imprimir(QStringLiteral("caixa_pdf"), 2);
    // The job is waited for before the list is read, and the checks stop the test if it never
    // came, as index 0 would not exist.
    ASSERT_TRUE(spooler.EsperarTrabalhos(1));
    const auto trabalhos = spooler.Trabalhos();
    ASSERT_EQ(trabalhos.size(), 1);
    EXPECT_EQ(trabalhos[0].fila, QStringLiteral("Caixa_PDF"));
    EXPECT_EQ(trabalhos[0].formato, QStringLiteral("application/pdf"));
    EXPECT_EQ(trabalhos[0].copias, 2);
    EXPECT_TRUE(trabalhos[0].concluido);
    // What reached the spooler and what Pdf() returns must have the same text, so the printed
    // receipt is the one a caller could save.
    EXPECT_EQ(TextoPdfBytes(trabalhos[0].dados), Esperado(QStringLiteral("recibo80.txt")));
    EXPECT_EQ(TextoPdfBytes(r.Pdf()), Esperado(QStringLiteral("recibo80.txt")));

    // Both refusals must come before anything is sent: an unknown queue does not fall back to the
    // default, and a count of 0 copies is an error and not a silent no-op. The spooler still
    // having one job proves it.
    EXPECT_EQ(MensagemDe([&] { r.Imprimir(QStringLiteral("Impressora Sumida")); }),
              QStringLiteral("A impressora \"Impressora Sumida\" não está instalada no spooler de impressão"));
    EXPECT_EQ(MensagemDe([&] { r.Imprimir(QStringLiteral("Cozinha"), 0); }), QStringLiteral("Número de cópias inválido: 0"));
    EXPECT_EQ(spooler.Trabalhos().size(), 1) << "nothing is sent for a refused job";
}

// The file printer: each copy a new PDF in the program folder's sub-folder, whose text is the
// receipt's; a folder that would leave the program folder prints nothing anywhere.
TEST(ImpressaoRelatorio, PortaPdfGravaCadaCopiaComoUmArquivoNaPastaDoPrograma) {
    // The folder standing in for the program's has to exist before the first Imprimir, since the
    // PDF: names below are resolved inside it.
    test::TestHome home;
    TRelatorio r;
    r.CarregarArquivo(Modelo(QStringLiteral("recibo80.xml")));
    r.SetVariavel(QStringLiteral("empresa"), QStringLiteral("PIZZARIA BOA MASSA"));
    r.SetDados(QStringLiteral("itens"), TTabela{{QStringLiteral("produto"), QStringLiteral("qtde"), QStringLiteral("total")},
                                                {{QStringLiteral("Pizza Calabresa G"), 1, 54.9},
                                                 {QStringLiteral("Refrigerante 2L"), 2, 25.0},
                                                 {QStringLiteral("Açaí com granola"), 3, 44.85}}});
    r.Preparar();
    // Lists a single folder without going into sub-folders, so the file in Impressoes/Caixa is not
    // counted among those of Impressoes.
    const auto arquivos = [&](const QString& pasta) {
        return QDir(home.File(pasta)).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    };
    r.Imprimir(QStringLiteral("PDF:Impressoes"), 2);
    // Spaces around the name are dropped, the prefix may be in lower case and a backslash
    // separates folders as a slash does. With no count given, one copy is written.
    r.Imprimir(QStringLiteral(" pdf:Impressoes\\Caixa "));
    const QStringList caixa = arquivos(QStringLiteral("Impressoes"));
    ASSERT_EQ(caixa.size(), 2) << caixa.join(' ').toStdString();
    ASSERT_EQ(arquivos(QStringLiteral("Impressoes/Caixa")).size(), 1) << "a Windows-style sub-folder";
    QStringList todos;
    for (const QString& a : caixa) todos << home.File(QStringLiteral("Impressoes/") + a);
    todos << home.File(QStringLiteral("Impressoes/Caixa/") + arquivos(QStringLiteral("Impressoes/Caixa")).value(0));
    for (const QString& a : todos) {
        SCOPED_TRACE(a.toStdString());
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(TextoPdfBytes(f.readAll()), Esperado(QStringLiteral("recibo80.txt")));
    }

    // The sibling folder that PDF:../fora and PDF:Impressoes/../../fora would create if they were
    // followed; the second starts inside an allowed folder and climbs out afterwards. cleanPath
    // resolves the dots in the text, so the path need not exist.
    const QString fora = QDir::cleanPath(home.Path() + QStringLiteral("/../fora"));
    // Refused are an empty or blank folder, the parent itself, paths that climb out, an absolute
    // path, a drive letter and a network share.
    const char* const recusadas[] = {{"PDF:"}, {"PDF:   "}, {"PDF:.."}, {"PDF:../fora"}, {"PDF:Impressoes/../../fora"}, {"PDF:/tmp"},
                     {"PDF:C:\\Impressoes"}, {"PDF:\\\\servidor\\fila"}};
    for (const char* c : recusadas) {
        SCOPED_TRACE(c);
        // The message quotes the name after trimming, so the blank case "PDF:   " is reported as
        // "PDF:".
        const QString nome = QString::fromUtf8(c).trimmed();
        EXPECT_EQ(MensagemDe([&] { r.Imprimir(QString::fromUtf8(c)); }),
                  QStringLiteral("A impressora \"%1\" deve informar uma pasta dentro da pasta do programa "
                                 "(por exemplo PDF:Impressoes)")
                      .arg(nome));
    }
    EXPECT_FALSE(QFileInfo::exists(fora));
    // Still the two copies from the start: no refused name fell back to the folder that works.
    EXPECT_EQ(arquivos(QStringLiteral("Impressoes")).size(), 2) << "nothing more was written";

    // A name of only spaces counts as no printer at all and gets its own message, which names the
    // report and tells the user where to register one.
    EXPECT_EQ(MensagemDe([&] { r.Imprimir(QStringLiteral("  ")); }),
              QStringLiteral("Nenhuma impressora informada para o relatório \"%1\".\r\n"
                             "Cadastre a impressora desta estação em Configurações >> Gerenciamento de Impressoras, "
                             "com o código que a configuração de impressão usa (o caixa usa o código 0), e informe em "
                             "\"Impressora Windows\" o nome da impressora do sistema, uma porta (TCP:ip:9100, USB...) "
                             "ou PDF:Impressoes para gravar cada impressão em PDF na pasta do programa.")
                  .arg(r.Nome()));
}

// With null handlers installed there is no driver to recognise a port, so even a well-formed TCP
// name is not one. The widths do not depend on the driver: 210 gives 8 dots per millimetre (1680),
// while 80 and 58 give fewer than the 640 and 464 that rule would yield, namely 576 and 384, which
// are 72 and 48 times 8.
TEST(ImpressaoRelatorio, SemODriverNenhumNomeEPortaEAsLarguras) {
    InstalarEnvioRaster(nullptr, nullptr);
    EXPECT_FALSE(EhPortaDoDriver(QStringLiteral("TCP:127.0.0.1:9100")));
    EXPECT_EQ(PontosPorLinha(80), 576);
    EXPECT_EQ(PontosPorLinha(58), 384);
    EXPECT_EQ(PontosPorLinha(210), 1680);
}

}  // namespace
