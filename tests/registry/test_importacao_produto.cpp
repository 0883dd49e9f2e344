// The product sheet import over the real database, from .xls and .xlsx files written at test
// time by other programs (xlwt, openpyxl): each column's rule, no value carried from the row
// before, categories created once, duplicates by code, bar code and description in that order
// with the log's exact lines, and the screen's messages.
#include "CatalogoFixture.h"
#include "core/Dialog.Sistema.h"
#include "platform/uLeitorPlanilha.h"
#include "registry/forms/uConsProduto.h"
#include "registry/uImportacaoProduto.h"
#include "support/EscritorPlanilha.h"
#include "support/FakeClock.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Row 1 title, row 2 headers, then the data rows; Python None is an empty cell.
const char* const kDados = R"PY(
LINHAS = [
  ['PLANILHA ZUNFO'],
  ['GTIN', 'Codigo', 'Descricao'],
  ['7890000000001', '100', 'pizza mussarela', 'PIZZAS NOVAS', 'UN', '1.234,56', 12.5, 0, '21069090', '12345678',
   '5102', 0, 18, 102, '102', 49, 1.65, 49, 7.6, 2, 0, 0, 0, 0, 0, 'S', 'massa e queijo', 'a mais'],
  [None, None, 'suco', 'PIZZAS NOVAS', 'KG', '12.50', None, None, None, None, None, None, None, None, None, None,
   None, None, None, None, 10, 0, '20,5', None, None, 'n'],
  [None, '10', 'novo nome', 'OUTRA', None, 99],
  ['7891000100103', '555', 'pizza nova'],
  [None, '556', 'copo'],
  ['7890000000002', '557', None, 'NUNCA CRIADA'],
]
)PY";


// One fixture serves both kinds of test here: the TEST_P body runs once per file extension, while
// the TEST_F cases run once and have no parameter, so they must not call GetParam().
class ImportacaoProduto : public test::CatalogoFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // A fatal failure or a skip inside the base SetUp only returns from that function, so it
        // has to be tested here; without it the insert below would run on a database that was not
        // prepared.
        if (HasFatalFailure() || IsSkipped()) return;
        // COPO is there to be hit by description. Id 7 has code '10' like product 1 but belongs to
        // company 2, so a search by code that ignored the company would show. As 7 is the highest
        // id, the imported products become 8 and 9.
        TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, sit_001) VALUES "
                                          "(2, 1, 'COPO', '20', 4), (7, 2, 'DA OUTRA EMPRESA', '10', 4)"));
    }
    static void escreve(const QString& arquivo, const QString& dados) { test::EscrevePlanilha(arquivo, dados); }
    // Joins the asked columns into one string to compare. concat_ws leaves out nulls, so a null
    // column shortens the string instead of showing as an empty field. The left joins keep a
    // product without category or unit. The company is not part of the search, so a description
    // must be unique across companies, and it goes into the SQL unescaped, which suits only
    // literals without quotes.
    static std::string produto(const char* descricao, const char* colunas) {
        return TestDatabase::Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM materiais m LEFT JOIN categoria c ON "
                                                   "c.cat_001 = m.cat_001 LEFT JOIN unidades u ON u.uni_001 = m.uni_001 "
                                                   "WHERE m.mat_003 = '%2'")
                                        .arg(QString::fromLatin1(colunas), QString::fromUtf8(descricao)))
            .toString()
            .toStdString();
    }
    // The order here is the order of the expected strings in the test below, so a column added or
    // moved changes both of them. The casts fix the number of decimals, which keeps the text
    // independent of the scale of the columns.
    static constexpr const char* kColunas =
        "m.mat_001, m.emp_001, m.gtin, m.mat_004, c.cat_002, u.uni_003, m.und_estoque, m.mat_012::numeric(9,2), "
        "m.mat_008::numeric(9,2), m.orm_codigo, m.ncm, m.cest, m.cfop_consumidor, m.cst_consumidor, m.icms::numeric(9,2), "
        "m.cso_codigo, m.csosn_nfe, m.pis_codigo_saida, m.pis::numeric(9,2), m.cof_codigo_saida, m.cofins::numeric(9,2), "
        "m.mat_021, m.valor_tam_p::numeric(9,2), m.valor_tam_p_delivery::numeric(9,2), m.valor_tam_m::numeric(9,2), "
        "m.valor_tam_m_delivery::numeric(9,2), m.valor_tam_g::numeric(9,2), m.valor_tam_g_delivery::numeric(9,2), "
        "m.b_venda_tamanho, m.fracionado, m.descricao, m.sit_001, m.tipo_producao, m.tamanho_padrao, m.conversao::int, "
        "m.mtp_001, m.usu_001_1, m.mat_016::int, m.mat_014::int, m.b_peso_balanca, m.dat_001_1";
};

// The first data row fills every column and has one cell too many, 'a mais', which is ignored; the
// second is almost empty, so a value carried over would show. A CEST of 12345678 comes back as
// 1234567. In SUCO, sizes 10 and '20,5' give the same delivery prices and turn on sale by size.
TEST_P(ImportacaoProduto, CadaColunaDuplicadosELog) {
    // The home and the clock must exist before the import: the log is written under this home, and
    // the fixed moment, 2026-01-15 12:00:00, ends up both in the log's name and in dat_001_1.
    test::TestHome home;
    test::FakeClock relogio;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("produtos.") + QString::fromLatin1(GetParam()));
    // The helper's own assertions could only leave the helper, so the wrapper stops the test when
    // the sheet could not be written.
    ASSERT_NO_FATAL_FAILURE(escreve(arquivo, QString::fromUtf8(kDados)));

    QStringList textos;
    const TResultadoImportacao r =
        TImportacaoProduto::Importa(Planilha::LerPrimeiraAba(arquivo), 1, [&textos](const QString& t) { textos << t; });
    // The six data rows give two inserts (mussarela and suco) and three duplicates (code 10, bar
    // code 7891000100103, description COPO). The last row has no description and counts as
    // neither.
    EXPECT_EQ(r.Inseridos, 2);
    EXPECT_EQ(r.Duplicados, 3);
    EXPECT_EQ(r.Mensagem(), "- Registros Inseridos: 2\r\n- Registros Duplicados: 3");
    // Progress counts sheet rows from the headers on, 2 to 8. In the insert texts the first number
    // equals the id of the new product, 8 and then 9, and the 6 equals the data rows, 8 less the
    // title and the headers. Each insert text follows the text of its own row.
    EXPECT_EQ(textos, (QStringList{"Processando linha 2 de 8 ...", "Processando linha 3 de 8 ...", "Inserindo linha 8 de 6 ...",
                                   "Processando linha 4 de 8 ...", "Inserindo linha 9 de 6 ...", "Processando linha 5 de 8 ...",
                                   "Processando linha 6 de 8 ...", "Processando linha 7 de 8 ...",
                                   "Processando linha 8 de 8 ..."}));

    // Text "1.234,56" and the numeric 12.5; sizes all 0: not by size, delivery M from the price.
    EXPECT_EQ(produto("PIZZA MUSSARELA", kColunas),
              "8|1|7890000000001|100|PIZZAS NOVAS|UN|1|1234.56|12.50|0|21069090|1234567|5102|0|18.00|102|102|49|1.65|49|7.60|"
              "2|0.00|0.00|0.00|12.50|0.00|0.00|f|t|massa e queijo|4|P|G|1|1|1|0|0|f|2026-01-15 12:00:00");
    // Nothing from the row before; "12.50" as text reads 1250; the next code; the unit by its
    // abbreviation.
    EXPECT_EQ(produto("SUCO", kColunas),
              "9|1|101|PIZZAS NOVAS|KG|2|1250.00|0.00|0|0|0.00|0|0|0.00|0|0.00|0|10.00|10.00|0.00|0.00|20.50|20.50|t|f|4|P|G|"
              "1|1|1|0|0|f|2026-01-15 12:00:00");
    // Matched by code 10. The row brings a cost of 99 and the category OUTRA; had its cells been
    // applied, the last field would read 99.
    EXPECT_EQ(produto("NOVO NOME", "m.mat_001, m.mat_004, m.mat_012::int"), "1|10|0") << "renamed, its other cells ignored";
    EXPECT_EQ(produto("DA OUTRA EMPRESA", "m.mat_001"), "7") << "another company keeps its name";
    // Three products before the import plus the two inserted ones; duplicates add no row.
    EXPECT_EQ(conta(QStringLiteral("materiais")), 5);
    // Two rows name this category: the first creates it and the second has to find it.
    EXPECT_EQ(conta(QStringLiteral("categoria"), QStringLiteral("cat_002 = 'PIZZAS NOVAS' AND emp_001 = 1")), 1);
    // The row without description is left before its category is created.
    EXPECT_EQ(conta(QStringLiteral("categoria"), QStringLiteral("cat_002 = 'NUNCA CRIADA'")), 0);

    // Only duplicates are logged, in sheet order, so the row with code 557 does not appear. The
    // bytes are decoded as Latin-1 and the expected text as UTF-8, so the accents match only if
    // the file was written in Latin-1.
    const QByteArray log = home.Read(QStringLiteral("Log/importacao/log_produtos_15012026.txt"));
    EXPECT_EQ(QString::fromLatin1(log).toStdString(),
              QString::fromUtf8("Código:    10\r\nGTIN:      \r\nDescrição: NOVO NOME\r\nMotivo:    Código Duplicado\r\n\r\n"
                                "Código:    555\r\nGTIN:      7891000100103\r\nDescrição: PIZZA NOVA\r\nMotivo:    GTIN Duplicado\r\n\r\n"
                                "Código:    556\r\nGTIN:      \r\nDescrição: COPO\r\nMotivo:    Descrição Duplicada\r\n\r\n")
                  .toStdString());
}

// Runs the TEST_P body for each extension with the same expectations, so both formats must give
// identical cell texts. The TEST_F cases are not repeated.
INSTANTIATE_TEST_SUITE_P(Formatos, ImportacaoProduto, ::testing::Values("xls", "xlsx"));

TEST_F(ImportacaoProduto, PlanilhaVaziaPelaTelaInsereZeroEFecha) {
    test::TestHome home;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("vazia.xls"));
    // Title and headers only: a readable sheet with no data rows, which is a different case from a
    // file that fails to open.
    ASSERT_NO_FATAL_FAILURE(escreve(arquivo, QStringLiteral("LINHAS = [['PLANILHA ZUNFO'], ['GTIN', 'Codigo']]\n")));
    // The answer is queued before the trigger, because the question is asked while the action
    // runs.
    dialogs.Answer(Dialog::Sistema::mrYes);
    TfrmConsProduto f(nullptr);
    f.EscolheArquivoImportacao = [&arquivo] { return arquivo; };
    // Shown first, as a form never shown is not visible either and the later check that it closed
    // would prove nothing.
    f.show();
    f.miImportarProdutos->trigger();
    EXPECT_EQ(dialogs.LastText(), "Foram inseridos 0 registros !");
    EXPECT_EQ(conta(QStringLiteral("materiais")), 3);
    EXPECT_FALSE(f.isVisible()) << "the browser closes after an import";
    // The warning comes before the final message, so it cannot be read from LastText; all the
    // requests are searched for it.
    bool aviso = false;
    for (const DialogRequest& d : dialogs.Requests())
        aviso = aviso || (d.title == QString::fromUtf8("ADVERTÊNCIA") &&
                          d.text == QString::fromUtf8("Produtos que já existam no cadastro, não serão considerados !"));
    EXPECT_TRUE(aviso) << "the list had rows";
}

TEST_F(ImportacaoProduto, ModeloDeServidorInacessivelDaMensagemDoServidor) {
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("MODELO_ZUNFO.xls"));
    TfrmConsProduto f(nullptr);
    // Checks the default address before it is replaced further down.
    EXPECT_TRUE(f.UrlModelo.endsWith(QStringLiteral("MODELO_ZUNFO.xls")));
    // Reports internet as present, so the action goes on to the download and the failure comes
    // from the server's side.
    f.TemInternet = [] { return true; };
    f.EscolheArquivoModelo = [&destino] { return destino; };
    // Port 1 of the local machine normally has no listener, so the connection is refused at once
    // and no outside network is needed.
    f.UrlModelo = QStringLiteral("http://127.0.0.1:1/MODELO_ZUNFO.xls");
    f.miBaixarPlanilha->trigger();
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Não foi possível acessar nosso Servidor, possíveis motivos:\r\n"
                                                    "1 - Esse computador não possui acesso a internet\r\n"
                                                    "2 - Nosso Servidor está temporariamente indisponível"));
    EXPECT_FALSE(QFile::exists(destino)) << "no half file";
}

// The good row comes first and names a new category, so an import that committed row by row would
// leave BOA and NOVA CAT behind.
TEST_F(ImportacaoProduto, ErroNaoDeixaLinhasPelaMetade) {
    // A bar code longer than the column: the import stops with the database's text and
    // nothing of the sheet stays.
    const QList<QStringList> linhas{{QStringLiteral("T")}, {QStringLiteral("H")},
                                    {QString(), QStringLiteral("300"), QStringLiteral("BOA"), QStringLiteral("NOVA CAT")},
                                    {QStringLiteral("12345678901234567890"), QStringLiteral("301"), QStringLiteral("RUIM")}};
    // The rows are passed directly, without a file, and the progress callback is empty, which
    // Importa has to accept.
    EXPECT_THROW(TImportacaoProduto::Importa(linhas, 1, {}), Exception);
    EXPECT_EQ(conta(QStringLiteral("materiais")), 3);
    EXPECT_EQ(conta(QStringLiteral("categoria"), QStringLiteral("cat_002 = 'NOVA CAT'")), 0);
}

// Values no product is sold or stored with: the sheet is refused with the row and the field in
// Portuguese, and nothing of it stays (not the good row before, nor its new category).
TEST_F(ImportacaoProduto, LinhasRuinsSaoRecusadasComSeuTextoENadaFica) {
    // Builds a full row of 27 cells with a valid code and description, then overwrites one cell,
    // so that cell is the only reason to refuse it. With column 1 the code itself is replaced.
    auto linha = [](int coluna, const QString& valor) {
        QStringList l(27);
        l[1] = QStringLiteral("401");
        l[2] = QStringLiteral("RUIM");
        l[coluna] = valor;
        return l;
    };
    // The bad row is always the fourth, after title, headers and BOA. Lengths are one step or more
    // over their limit, and values lie outside their range: the text "100.000" reads as one
    // hundred thousand because the dot groups thousands, just above 99.999,99. The ICMS text reads
    // as 1e+15, above a limit slightly under 1e+14.
    const struct {
        QStringList linha;
        const char* texto;
    } casos[] = {
        {linha(0, QStringLiteral("12345678901234567890")), "Linha 4: O campo GTIN tem 20 caracteres; o limite é 15."},
        {linha(1, QString(51, QLatin1Char('9'))), "Linha 4: O campo CÓDIGO tem 51 caracteres; o limite é 50."},
        {linha(6, QStringLiteral("-1")), "Linha 4: o valor VENDA (-1,00) deve ficar entre 0,00 e 99.999,99."},
        {linha(6, QStringLiteral("100.000")), "Linha 4: o valor VENDA (100.000,00) deve ficar entre 0,00 e 99.999,99."},
        {linha(5, QStringLiteral("-0,01")), "Linha 4: o valor CUSTO (-0,01) deve ficar entre 0,00 e 99.999,99."},
        {linha(22, QStringLiteral("-3")), "Linha 4: o valor TAMANHO G (-3,00) deve ficar entre 0,00 e 99.999,99."},
        {linha(10, QStringLiteral("51020")), "Linha 4: O campo CFOP tem 5 caracteres; o limite é 4."},
        {linha(12, QStringLiteral("1.000.000.000.000.000")),
         "Linha 4: O campo ICMS (1e+15) passa do maior valor aceito, 99.999.999.999.999,9999."},
    };
    // Counted once before the loop, so a row left by one case also fails the cases after it.
    const int produtos = conta(QStringLiteral("materiais"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QList<QStringList> linhas{{QStringLiteral("T")}, {QStringLiteral("H")},
                                        {QString(), QStringLiteral("400"), QStringLiteral("BOA"), QStringLiteral("CATEGORIA DA BOA")},
                                        c.linha};
        // Stays empty when nothing is thrown, so a sheet accepted by mistake fails the comparison.
        QString erro;
        try {
            TImportacaoProduto::Importa(linhas, 1, {});
        } catch (const Exception& e) {
            erro = e.message();
        }
        EXPECT_EQ(erro.toStdString(), c.texto);
        EXPECT_EQ(conta(QStringLiteral("materiais")), produtos);
        EXPECT_EQ(conta(QStringLiteral("categoria"), QStringLiteral("cat_002 = 'CATEGORIA DA BOA'")), 0);
    }
}

// LeValor drops dots and takes the comma as decimal mark, hence "12.50" gives 1250; empty or
// non-numeric text gives 0. LeInteiro trims spaces and accepts only a plain whole number: " 49 "
// gives 49, but "2,0" and "12.50" give 0, not a rounded value.
TEST(LeituraCelulaProduto, ValoresEInteiros) {
    const struct {
        const char* texto;
        double valor;
        int inteiro;
    } casos[] = {{"1.234,56", 1234.56, 0}, {"12,5", 12.5, 0}, {"12.50", 1250, 0}, {"", 0, 0}, {"abc", 0, 0},
                 {" 49 ", 49, 49},         {"-3", -3, -3},    {"2,0", 2, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_DOUBLE_EQ(TImportacaoProduto::LeValor(QString::fromUtf8(c.texto)), c.valor);
        EXPECT_EQ(TImportacaoProduto::LeInteiro(QString::fromUtf8(c.texto)), c.inteiro);
    }
}

}  // namespace
