// Reading templates, the placeholders and what is printed for values: bad templates are
// refused with their reason, values never pass through the substitution, and names that do
// not resolve are reported rather than printed empty.
#include "RelatorioTeste.h"

#include "platform/report/uRelatorioDocumento.h"
#include "support/MensagemErro.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Relatorio;
using zunfo::test::MensagemDe;

namespace {

// Every text item of every page, in order.
QStringList Textos(const TRelatorio& r) {
    // Rectangles and images are skipped, so a test can compare the printed words without caring
    // about shading or pictures placed between them.
    QStringList t;
    const TDocumento& d = r.Documento();
    for (const TPagina& p : d.paginas)
        for (const TItem& i : p.itens)
            if (i.tipo == TItem::Texto) t << d.Texto(i);
    return t;
}

// Each case is refused by CarregarBytes itself, before a value or dataset is given. The whole
// message is compared, so a change of wording in the reader has to be repeated here. The "t" in
// the messages is the name passed as second argument, which stands in for the file name.
TEST(ModeloRelatorio, ModelosInvalidosSaoRecusadosComOMotivo) {
    struct Caso {
        const char* nome;
        const char* xml;
        const char* erro;
    };
    const Caso casos[] = {
        {"não é XML", "isto não é xml",
         "Modelo de relatório \"t\" inválido (linha 1): não é um XML válido: Start tag expected."},
        {"raiz errada", "<report version=\"1\"/>",
         "Modelo de relatório \"t\" inválido (linha 1): o elemento raiz deve ser <relatorio>"},
        {"sem versão", "<relatorio/>", "Modelo de relatório \"t\" inválido (linha 1): falta o atributo versao de <relatorio>"},
        {"versão futura", "<relatorio versao=\"2\"/>",
         "Modelo de relatório \"t\" inválido (linha 1): a versão 2 do formato não é suportada (esta versão do programa "
         "lê a versão 1)"},
        {"banda desconhecida", "<relatorio versao=\"1\">\n<rodape-grupo altura=\"5\"/></relatorio>",
         "Modelo de relatório \"t\" inválido (linha 2): elemento desconhecido <rodape-grupo>"},
        {"objeto desconhecido", "<relatorio versao=\"1\"><titulo><memo/></titulo></relatorio>",
         "Modelo de relatório \"t\" inválido (linha 1): elemento desconhecido <memo>"},
        {"campo sem conjunto", "<relatorio versao=\"1\">\n<titulo>\n<texto>Total [vendas.total]</texto></titulo></relatorio>",
         "Modelo de relatório \"t\" inválido (linha 3): o campo [vendas.total] é de um conjunto de dados que o modelo "
         "não declara (\"vendas\")"},
        {"mestre sem conjunto", "<relatorio versao=\"1\"><mestre dados=\"x\"><registro/></mestre></relatorio>",
         "Modelo de relatório \"t\" inválido (linha 1): o conjunto de dados \"x\" não foi declarado"},
        {"DOCTYPE com entidade",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE relatorio [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
         "<relatorio versao=\"1\"><titulo><texto>&x;</texto></titulo></relatorio>",
         "Modelo de relatório \"t\" inválido (linha 2): o modelo não pode declarar DOCTYPE nem entidades"},
        {"grupo de outro conjunto",
         "<relatorio versao=\"1\"><dados nome=\"a\"/><dados nome=\"b\"/><mestre dados=\"a\"><grupo campo=\"b.x\"/>"
         "<registro/></mestre></relatorio>",
         "Modelo de relatório \"t\" inválido (linha 1): o grupo por b.x deve agrupar os dados do seu bloco (\"a\")"},
        {"medida inválida", "<relatorio versao=\"1\"><titulo altura=\"5,5\"/></relatorio>",
         "Modelo de relatório \"t\" inválido (linha 1): o atributo altura=\"5,5\" não é um número válido"},
        {"parâmetro sem origem",
         "<relatorio versao=\"1\"><dados nome=\"a\"><sql>select 1</sql><parametro nome=\"p\"/></dados></relatorio>",
         "Modelo de relatório \"t\" inválido (linha 1): o parâmetro \"p\" deve ter um de variavel, campo ou valor"},
    };
    for (const Caso& c : casos) {
        // A new report for every case, so nothing a refused template left behind can reach the
        // next one.
        TRelatorio r;
        EXPECT_EQ(MensagemDe([&] { r.CarregarBytes(QByteArray(c.xml), QStringLiteral("t")); }), QString::fromUtf8(c.erro))
            << c.nome;
    }
}

// Placeholders are looked for in the template's own text, and a value put in their place is not
// scanned again. The variable and the field are both filled with text that looks like
// placeholders, to show that it comes out letter for letter.
TEST(ModeloRelatorio, ValoresSaemComoSaoSemSubstituicao) {
    TRelatorio r;
    // The title mixes the forms a bracket can take: "[cliente]" is replaced, "[[" prints one "[",
    // and "[ não é nome ]" stays as it is because its content is no name. The page marks give 1/1,
    // as the report has a single page.
    r.CarregarBytes(R"(<relatorio versao="1"><dados nome="d"/>
        <titulo altura="10"><texto largura="190">Cliente: [cliente] | [[literal] | [ não é nome ] | [PAGE#]/[TOTALPAGES#]</texto></titulo>
        <mestre dados="d"><registro><texto largura="190">[d.obs]</texto></registro></mestre></relatorio>)");
    // Several of these names would resolve if the value were read a second time: [cliente] is the
    // variable itself, [d.obs] a declared field and [PAGE#] the page number. The "&amp;" and "<b>"
    // must also survive, since a value is plain text and not XML.
    const QString hostil = QStringLiteral("O'Brien \"Zé\" [PAGE#] [TOTALPAGES#] [d.obs] [cliente] [Date] &amp; <b>");
    r.SetVariavel(QStringLiteral("cliente"), hostil);
    // In a template [x.y] would be refused, because no dataset "x" is declared; inside a value it
    // is just text.
    r.SetDados(QStringLiteral("d"), TTabela{{QStringLiteral("obs")}, {{QStringLiteral("'; DROP TABLE venda; -- [x.y]")}}});
    r.Preparar();
    EXPECT_EQ(Textos(r), (QStringList{QStringLiteral("Cliente: ") + hostil +
                                          QStringLiteral(" | [literal] | [ não é nome ] | 1/1"),
                                      QStringLiteral("'; DROP TABLE venda; -- [x.y]")}));
}

// Preparar stops at the first name it cannot resolve, so the test supplies what is lacking step by
// step and meets the next error. [comPadrao] is not reported, since its declaration carries a
// value.
TEST(ModeloRelatorio, NomesQueNaoResolvemSaoApontados) {
    const QByteArray xml = R"(<relatorio versao="1"><variavel nome="comPadrao" valor="ok"/><dados nome="d"/>
        <titulo><texto>[comPadrao] [semValor]</texto></titulo>
        <mestre dados="d"><registro><texto>[d.existe] [d.falta]</texto></registro></mestre></relatorio>)";
    TRelatorio r;
    r.CarregarBytes(xml, QStringLiteral("repTeste"));
    r.SetDados(QStringLiteral("d"), TTabela{{QStringLiteral("existe")}, {}});
    EXPECT_EQ(MensagemDe([&] { r.Preparar(); }), QStringLiteral("Relatório \"repTeste\": a variável [semValor] não foi informada"));
    // A null string counts as informed: the next Preparar no longer complains of [semValor] and
    // goes on to the fields. The same report can be prepared again after a failure.
    r.SetVariavel(QStringLiteral("semValor"), QString());
    // The dataset has no rows: the field is still checked against its columns.
    EXPECT_EQ(MensagemDe([&] { r.Preparar(); }),
              QStringLiteral("Relatório \"repTeste\": o campo [d.falta] não existe nos dados \"d\""));
    // A second report, because the first already has its dataset. Here "d" is declared but not
    // delivered, which is an error of its own and differs from a dataset delivered without rows.
    TRelatorio s;
    s.CarregarBytes(xml, QStringLiteral("repTeste"));
    s.SetVariavel(QStringLiteral("semValor"), 1);
    EXPECT_EQ(MensagemDe([&] { s.Preparar(); }),
              QStringLiteral("Relatório \"repTeste\": os dados \"d\" não foram entregues pelo programa"));
    // Names given by the program are checked at the call and not left for Preparar, so a mistyped
    // dataset, band or object name fails where it was written.
    EXPECT_EQ(MensagemDe([&] { s.SetDados(QStringLiteral("outro"), TTabela{}); }),
              QStringLiteral("Relatório \"repTeste\": o modelo não declara os dados \"outro\""));
    EXPECT_EQ(MensagemDe([&] { s.SetVisivel(QStringLiteral("bandaQueNaoHa"), false); }),
              QStringLiteral("Relatório \"repTeste\": não há banda, grupo nem objeto chamado \"bandaQueNaoHa\""));
}

// Masks are written with the comma for thousands and the point for decimals, while the result has
// them the Brazilian way round: 1234567.891 with "##,##0.00" gives 1.234.567,89.
TEST(ModeloRelatorio, MascarasComSeparadoresBrasileiros) {
    struct Caso {
        QVariant valor;
        const char* mascara;
        const char* esperado;
    };
    // What the less obvious cases pin down: -0.004 rounds to zero and loses its sign; the minus
    // stands next to the digits, after the "R$ "; "00" is a minimum width, so 123 is not cut; "%"
    // is literal and multiplies nothing; "#" after the point drops a zero, so 3.0 gives "3". Text
    // that reads as a number is formatted, other text passes unchanged, and a null value prints
    // nothing. The QTime case is the one that shows "mm" after "hh" as minutes, as month and
    // minute are both 5 in the date-time values.
    const Caso casos[] = {
        {1234567.891, "##,##0.00", "1.234.567,89"},
        {1234.565, "##,##0.00", "1.234,57"},
        {-0.004, "##,##0.00", "0,00"},
        {-1234.5, "R$ ##,##0.00", "R$ -1.234,50"},
        {0.5, "#0.000", "0,500"},
        {7, "00", "07"},
        {123, "00", "123"},
        {12.5, "##0.00 %", "12,50 %"},
        {2.5, "#,##0.##", "2,5"},
        {3.0, "#,##0.##", "3"},
        {QStringLiteral("10.5"), "##,##0.00", "10,50"},
        {QStringLiteral("não é número"), "##,##0.00", "não é número"},
        {QDateTime(QDate(2024, 5, 7), QTime(9, 5, 3)), "dd/mm/yyyy hh:nn", "07/05/2024 09:05"},
        {QDateTime(QDate(2024, 5, 7), QTime(9, 5, 3)), "dd/mm/yy hh:mm:ss", "07/05/24 09:05:03"},
        {QDate(2024, 12, 31), "dd/mm/yyyy", "31/12/2024"},
        {QTime(23, 59, 1), "hh:mm:ss", "23:59:01"},
        {QVariant(), "##,##0.00", ""},
        {1234.5, "", "1234,5"},
        {QDate(2024, 1, 2), "", "02/01/2024"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Formatar(c.valor, QString::fromUtf8(c.mascara)), QString::fromUtf8(c.esperado))
            << c.valor.toString().toStdString() << " com " << c.mascara;
}

// Hiding works by the name given in the template, for a whole band as for a single text. The row
// style is tested in the same report because it acts on the text colour while zebra acts on the
// background, and neither may undo the other.
TEST(ModeloRelatorio, BandasEObjetosOcultosPeloNomeEEstiloDaLinha) {
    TRelatorio r;
    r.CarregarBytes(R"(<relatorio versao="1"><dados nome="d"/>
        <titulo nome="bndTitulo"><texto>TÍTULO</texto></titulo>
        <mestre dados="d"><registro zebra="#DDDDDD">
          <estilo campo="d.sit" igual="C" cor="#FF0000"/>
          <texto nome="txtNome">[d.nome]</texto><texto nome="txtObs">obs</texto></registro></mestre></relatorio>)");
    r.SetDados(QStringLiteral("d"), TTabela{{QStringLiteral("nome"), QStringLiteral("sit")},
                                            {{QStringLiteral("a"), QStringLiteral("A")},
                                             {QStringLiteral("b"), QStringLiteral("C")},
                                             {QStringLiteral("c"), QStringLiteral("A")}}});
    r.SetVisivel(QStringLiteral("bndTitulo"), false);
    // Written in capitals on purpose: the template says txtObs, so names are matched without
    // regard to case.
    r.SetVisivel(QStringLiteral("TXTOBS"), false);
    r.Preparar();
    EXPECT_EQ(Textos(r), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    const TPagina& p = r.Documento().paginas.at(0);
    std::vector<QRgb> cores;
    int fundos = 0;
    for (const TItem& i : p.itens) {
        // The mask drops the alpha byte of the QRgb, leaving the colour as the template writes it.
        if (i.tipo == TItem::Texto) cores.push_back(i.cor & 0xffffff);
        if (i.tipo == TItem::Retangulo && (i.fundo & 0xffffff) == 0xDDDDDD) ++fundos;
    }
    // Row "b" has sit equal to "C" and turns red; the rows before and after it stay black, so the
    // style does not leak into the next row.
    EXPECT_EQ(cores, (std::vector<QRgb>{0x000000, 0xFF0000, 0x000000}));
    // The style colours the cancelled row's text; the shading of every second row stays.
    EXPECT_EQ(fundos, 1);
    // Visibility is kept between preparations and can be turned back on. Preparar builds the
    // document anew, so the title is now the first text instead of being appended after the old
    // ones.
    r.SetVisivel(QStringLiteral("bndTitulo"), true);
    r.Preparar();
    EXPECT_EQ(Textos(r).first(), QStringLiteral("TÍTULO"));
}

// A text with reduzir-ate is set in a smaller size until it fits its width on one line, but never
// below the size given there. The three texts cover no reduction, a partial one and the floor.
TEST(ModeloRelatorio, FonteReduzidaAteCaberNumaLinhaSemPassarDoMinimo) {
    struct Caso {
        const char* texto;
        double tamanho;  // the size the text is printed in
    };
    // A size of 0 marks the case whose exact result depends on the font's measures; it is checked
    // by its limits further down instead of by a number.
    const Caso casos[] = {
        {"curto", 12},
        {"www.fazenda.sp.gov.br/nfce/consulta", 0},  // somewhere between 5 and 12, and fits
        {"https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaPublica.aspx", 5},
    };
    for (const Caso& c : casos) {
        TRelatorio r;
        r.CarregarBytes(R"(<relatorio versao="1"><variavel nome="t"/><titulo>
            <texto largura="60" tamanho="12" reduzir-ate="5">[t]</texto></titulo></relatorio>)");
        r.SetVariavel(QStringLiteral("t"), QString::fromLatin1(c.texto));
        r.Preparar();
        const TDocumento& d = r.Documento();
        const TItem& i = d.paginas.at(0).itens.at(0);
        // An item holds an index into the document's list of fonts, so the reduced size is read
        // from there and not from the item.
        const TFonte& f = d.fontes.at(size_t(i.fonte));
        if (c.tamanho > 0) {
            EXPECT_EQ(f.tamanho, c.tamanho) << c.texto;
        } else {
            EXPECT_LT(f.tamanho, 12) << c.texto;
            EXPECT_GT(f.tamanho, 5) << c.texto;
            EXPECT_LE(LarguraTexto(f, i.texto), 60) << c.texto;
            // One point larger must no longer fit in the 60 mm. Without this a reduction straight
            // to a much smaller size would pass too.
            TFonte maior = f;
            maior.tamanho += 1;
            EXPECT_GT(LarguraTexto(maior, i.texto), 60) << c.texto;
        }
    }
}

// Each aggregate is worked out twice over: per group in the footer of d.g, which starts afresh
// when the group changes, and over the whole dataset in the summary after the block.
TEST(ModeloRelatorio, AgregadosPorGrupoComRazaoEUltimo) {
    TRelatorio r;
    // The row band has no height and no objects, so the rows feed the aggregates without adding
    // texts to the list compared below.
    r.CarregarBytes(R"(<relatorio versao="1"><dados nome="d"/>
        <mestre dados="d">
          <grupo campo="d.g"><rodape>
            <texto>[d.g]</texto>
            <agregado funcao="soma" campo="d.a" formato="0.00"/>
            <agregado funcao="contagem" campo="d.a" formato="0"/>
            <agregado funcao="minimo" campo="d.a" formato="0.00"/>
            <agregado funcao="maximo" campo="d.a" formato="0.00"/>
            <agregado funcao="media" campo="d.a" formato="0.00"/>
            <agregado funcao="razao" campo="d.a" divisor="d.b" fator="100" formato="0.00"/>
            <agregado funcao="ultimo" campo="d.n"/>
          </rodape></grupo>
          <registro altura="0"/>
        </mestre>
        <resumo><agregado funcao="soma" campo="d.a" formato="0.00"/><agregado funcao="razao" campo="d.a" divisor="d.b" formato="0.00"/></resumo>
      </relatorio>)");
    // Group X has a null in "a" and a zero in "b"; group Y has a divisor that adds up to zero.
    // Rows of one group must stay together, as they do here.
    r.SetDados(QStringLiteral("d"),
               TTabela{{QStringLiteral("g"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("n")},
                       {{QStringLiteral("X"), 10.0, 40.0, QStringLiteral("primeiro")},
                        {QStringLiteral("X"), QVariant(), 10.0, QStringLiteral("nulo")},
                        {QStringLiteral("X"), 2.0, 0.0, QStringLiteral("último de X")},
                        {QStringLiteral("Y"), 5.0, 0.0, QStringLiteral("só Y")}}});
    r.Preparar();
    // For X the null is left out: sum 10 + 2 = 12, count 2, mean 12 / 2 = 6. The ratio divides the
    // sums and not row by row, and the null row's "b" still counts: 100 * 12 / (40 + 10 + 0) = 24.
    // For Y, 5 over 0 prints 0,00 instead of failing. The summary has no fator, so it gives 17 /
    // 50 = 0,34.
    EXPECT_EQ(Textos(r), (QStringList{QStringLiteral("X"), QStringLiteral("12,00"), QStringLiteral("2"),
                                      QStringLiteral("2,00"), QStringLiteral("10,00"), QStringLiteral("6,00"),
                                      QStringLiteral("24,00"), QStringLiteral("último de X"), QStringLiteral("Y"),
                                      QStringLiteral("5,00"), QStringLiteral("1"), QStringLiteral("5,00"),
                                      QStringLiteral("5,00"), QStringLiteral("5,00"), QStringLiteral("0,00"),
                                      QStringLiteral("só Y"), QStringLiteral("17,00"), QStringLiteral("0,34")}));
}

// Covers where a template and its images are looked for: a file in Relatorios comes first, then
// the resource, and images must lie in Imagens. The files are written under the folder ZUNFO_HOME
// points to.
TEST(ModeloRelatorio, ArquivoDaPastaRelatoriosSobrepoeORecursoEImagemFicaNaPastaDeImagens) {
    const QString home = qEnvironmentVariable("ZUNFO_HOME");
    QDir(home).mkpath(QStringLiteral("Relatorios"));
    QDir(home).mkpath(QStringLiteral("Imagens"));
    QFile f(home + QStringLiteral("/Relatorios/repSobreposto.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<relatorio versao="1" nome="da pasta"><variavel nome="img"/>
        <titulo altura="30"><imagem nome="imgLogo" arquivo="logo.png" largura="20" altura="20"/>
        <imagem nome="imgVar" variavel="img" x="30" largura="20" altura="20"/></titulo></relatorio>)");
    // Closed before the report reads it, since what was written may still be in the file's buffer.
    f.close();
    // Twice as wide as high, so that in a square frame the picture must leave empty strips above
    // and below.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(home + QStringLiteral("/Imagens/logo.png")));

    TRelatorio r;
    r.Carregar(QStringLiteral("repSobreposto.xml"));
    EXPECT_EQ(r.Nome(), QStringLiteral("da pasta"));
    // The file exists, so the refusal comes from its place and not from its absence. It is raised
    // by Preparar, when the variable's value is used as an image name; the message names the file
    // loaded, not the "da pasta" of Nome().
    r.SetVariavel(QStringLiteral("img"), QStringLiteral("../Relatorios/repSobreposto.xml"));
    EXPECT_EQ(MensagemDe([&] { r.Preparar(); }),
              QStringLiteral("Relatório \"repSobreposto.xml\": a imagem \"../Relatorios/repSobreposto.xml\" não está na "
                             "pasta de imagens"));
    r.SetVariavel(QStringLiteral("img"), QStringLiteral("logo.png"));
    r.Preparar();
    // At 72 dots per inch the factor k below turns millimetres into pixels, about 2.83 for each.
    const QImage pagina = r.ImagemPagina(0, 72);
    // The logo keeps its proportions, centred in its 20 x 20 mm frame: red at its middle.
    const double k = 72 / 25.4;
    // The first 10 is the frame's distance from the page edge, the second the place inside the
    // frame. The 2:1 logo fills 20 x 10 mm, from 5 to 15 mm down the frame: 10 mm down is red,
    // while 2 mm down is still blank paper.
    EXPECT_EQ(pagina.pixelColor(int((10 + 10) * k), int((10 + 10) * k)), QColor(Qt::red));
    EXPECT_EQ(pagina.pixelColor(int((10 + 10) * k), int((10 + 2) * k)), QColor(Qt::white));

    // Without a file of that name the built-in resource is read.
    r.Carregar(QStringLiteral("vazio.xml"));
    EXPECT_EQ(r.Nome(), QStringLiteral("Sem movimento"));
    EXPECT_EQ(MensagemDe([&] { r.Carregar(QStringLiteral("../Config.ini")); }),
              QStringLiteral("Nome de modelo de relatório inválido: \"../Config.ini\""));
    EXPECT_EQ(MensagemDe([&] { r.Carregar(QStringLiteral("naoExiste.xml")); }),
              QStringLiteral("Modelo de relatório \"naoExiste.xml\" não encontrado (nem em %1/Relatorios/naoExiste.xml)").arg(home));
}

// Two areas may ship templates of one name: each loads its own, from its folder under
// Relatorios/ or from its resource folder, and a name never climbs out of Relatorios/.
TEST(ModeloRelatorio, CadaAreaTemSuaPastaParaModelosDeMesmoNome) {
    const QString home = qEnvironmentVariable("ZUNFO_HOME");
    QDir(home).mkpath(QStringLiteral("Relatorios/vendas"));
    // An ASSERT returns from the function it stands in, here the lambda, so a failed write is
    // recorded but does not end the test; it also obliges the lambda to return nothing. The file
    // is closed when f goes out of scope, before any Carregar reads it.
    const auto grava = [](const QString& caminho, const char* nome) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
        f.write(QByteArray("<relatorio versao=\"1\" nome=\"") + nome + "\"><titulo altura=\"10\"/></relatorio>");
    };
    grava(home + QStringLiteral("/Relatorios/repMesmoNome.xml"), "geral");
    grava(home + QStringLiteral("/Relatorios/vendas/repMesmoNome.xml"), "das vendas");
    TRelatorio r;
    r.Carregar(QStringLiteral("vendas/repMesmoNome.xml"));
    EXPECT_EQ(r.Nome(), QStringLiteral("das vendas"));
    r.Carregar(QStringLiteral("repMesmoNome.xml"));
    EXPECT_EQ(r.Nome(), QStringLiteral("geral"));
    // The resource folder of an area is not the plain one.
    r.Carregar(QStringLiteral("teste/vazio.xml"));
    EXPECT_NE(r.Nome(), QStringLiteral("Sem movimento"));
    r.Carregar(QStringLiteral("vazio.xml"));
    EXPECT_EQ(r.Nome(), QStringLiteral("Sem movimento"));
    // A name is a file, or one folder and a file. Refused are climbing out with "..", two folders
    // deep, a capital in the folder, a leading slash, a backslash, an empty file name and one
    // starting with a point. They fail as invalid names, with a message other than that of a
    // template not found.
    for (const char* nome : {"vendas/../repMesmoNome.xml", "a/b/repMesmoNome.xml", "Vendas/repMesmoNome.xml",
                             "/repMesmoNome.xml", "vendas\\repMesmoNome.xml", "vendas/", "vendas/.oculto.xml"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(MensagemDe([&] { r.Carregar(QString::fromLatin1(nome)); }),
                  QStringLiteral("Nome de modelo de relatório inválido: \"%1\"").arg(QString::fromLatin1(nome)));
    }
}

}  // namespace

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace {

// The schema documents the format: every sample template must pass it.
TEST(ModeloRelatorio, AmostrasSeguemOEsquemaDoFormato) {
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(ZUNFO_TEST_SCHEMA);
    ASSERT_TRUE(pc);
    xmlSchemaPtr esquema = xmlSchemaParse(pc);
    // The parsed schema does not need its parser context, which is freed before the check so that
    // it is released even if parsing failed.
    xmlSchemaFreeParserCtxt(pc);
    ASSERT_TRUE(esquema) << "o esquema " << ZUNFO_TEST_SCHEMA << " não é válido";
    for (const char* m : {"grupos.xml", "mestre_detalhe.xml", "recibo80.xml", "vazio.xml", "texto_longo.xml",
                          "codigos.xml"}) {
        const QByteArray xml = test::relatorio::BytesModelo(QString::fromLatin1(m));
        // XML_PARSE_NONET keeps libxml from fetching anything over the network. The name m serves
        // to identify the document in libxml's own messages.
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), m, nullptr, XML_PARSE_NONET);
        ASSERT_TRUE(doc) << m;
        xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(esquema);
        // Zero means valid; a positive result is a validation error and -1 a failure of the
        // library itself, so comparing with 0 catches both.
        EXPECT_EQ(xmlSchemaValidateDoc(vc, doc), 0) << m;
        // The context refers to both document and schema, so it goes first. The schema is shared
        // by the samples and freed after the loop.
        xmlSchemaFreeValidCtxt(vc);
        xmlFreeDoc(doc);
    }
    xmlSchemaFree(esquema);
}

}  // namespace
