// The sample templates rendered to PDF: the text pdftotext reads back equals the golden text
// kept beside the tests, qpdf finds the file sound, and codes decode back with zbarimg. The
// PDFs stay in <build>/test-output/report for a look.
#include "RelatorioTeste.h"

#include "platform/report/uRelatorioDocumento.h"
#include "support/MensagemErro.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Relatorio;
using namespace zunfo::test::relatorio;

namespace {

// A fixed moment in place of the clock: a date or time printed on a page must be the same at every
// run to match the golden text.
const QDateTime kMomento(QDate(2024, 5, 17), QTime(21, 45, 3));

struct TAmostra {
    // Names the PDF, the golden text and the test case alike, so it must be unique and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* nome;
    const char* modelo;
    // Supplies the variables and datasets the template declares; it runs after loading and before
    // Preparar, which refuses whatever is still lacking.
    std::function<void(TRelatorio&)> preparar;
    int paginas;
};

TTabela Itens() {
    TTabela t;
    // Values in a row are found by position, so each row below follows the order of these names.
    t.Campos = {QStringLiteral("produto"), QStringLiteral("qtde"), QStringLiteral("total")};
    t.Linhas = {{QStringLiteral("Pizza Calabresa G"), 1, 54.9},
                {QStringLiteral("Refrigerante 2L"), 2, 25.0},
                {QStringLiteral("Açaí com granola"), 3, 44.85}};
    return t;
}

// One text far too long for a line and one short, so the same band is printed both stretched and
// at its normal height.
TTabela Notas() {
    TTabela t;
    t.Campos = {QStringLiteral("titulo"), QStringLiteral("texto")};
    t.Linhas = {{QStringLiteral("Entrega"),
                 QStringLiteral("Portão azul à direita, após a padaria São João; tocar o interfone do "
                                "apartamento 302 e avisar que é a entrega da pizzaria. Não buzinar.")},
                {QStringLiteral("Cozinha"), QStringLiteral("Sem cebola.")}};
    return t;
}

// Adding a sample takes an entry here and a golden text of the same name. The page count is
// checked apart from the text.
const TAmostra kAmostras[] = {
    {"grupos", "grupos.xml",
     [](TRelatorio& r) {
         r.SetVariavel(QStringLiteral("empresa"), QStringLiteral("Pizzaria Boa Massa Ltda"));
         r.SetDados(QStringLiteral("vendas"), Vendas(25));
     },
     2},
    {"recibo80", "recibo80.xml",
     [](TRelatorio& r) {
         r.SetVariavel(QStringLiteral("empresa"), QStringLiteral("PIZZARIA BOA MASSA"));
         r.SetDados(QStringLiteral("itens"), Itens());
     },
     1},
    {"vazio", "vazio.xml",
     [](TRelatorio& r) {
         // The dataset is delivered with its columns but no rows. Leaving it out would be an
         // error, and the columns are needed because fields are checked even without rows.
         r.SetDados(QStringLiteral("movimento"), TTabela{{QStringLiteral("historico"), QStringLiteral("valor")}, {}});
     },
     1},
    {"texto_longo", "texto_longo.xml",
     [](TRelatorio& r) {
         r.SetDados(QStringLiteral("notas"), Notas());
         r.SetVariavel(QStringLiteral("observacao"),
                       QStringLiteral("Observação final: ação, coração, pão, maçã, öäü, ÀÉÎÕÜ; a linha quebra "
                                      "quantas vezes precisar sem cobrir o texto que vem depois dela no relatório."));
     },
     1},
    {"codigos", "codigos.xml",
     [](TRelatorio& r) {
         r.SetVariavel(QStringLiteral("chave"), QStringLiteral("PED-2024/0517"));
         r.SetVariavel(QStringLiteral("url"), QStringLiteral("https://www.example.com/nfce?p=35240512345678000199650010000012341000012345|2|1"));
     },
     1},
};

class AmostrasPdf : public ::testing::TestWithParam<TAmostra> {};

TEST_P(AmostrasPdf, TextoDoPdfIgualAoEsperadoEArquivoSao) {
    const TAmostra& a = GetParam();
    TRelatorio r;
    r.CarregarArquivo(Modelo(QString::fromLatin1(a.modelo)));
    // Set before Preparar, so that the pages are built with the fixed moment.
    r.SetMomento(kMomento);
    a.preparar(r);
    r.Preparar();
    EXPECT_EQ(r.Paginas(), a.paginas);
    const QString pdf = Pasta() + u'/' + QString::fromLatin1(a.nome) + QStringLiteral(".pdf");
    r.ExportarPdf(pdf);
    // ProblemasPdf describes what is wrong with the file, so an empty text means none was found.
    EXPECT_EQ(ProblemasPdf(pdf), QString());
    const QString texto = TextoPdf(pdf);
    QFile saida(Pasta() + u'/' + QString::fromLatin1(a.nome) + QStringLiteral(".txt"));
    // Written before the comparison, so that after a failure the new text lies beside the PDF and
    // can be compared with the golden one. Failing to write it does not fail the test.
    if (saida.open(QIODevice::WriteOnly)) saida.write(texto.toUtf8());
    EXPECT_EQ(texto.toStdString(), Esperado(QString::fromLatin1(a.nome) + QStringLiteral(".txt")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Modelos, AmostrasPdf, ::testing::ValuesIn(kAmostras),
                         [](const auto& i) { return std::string(i.param.nome); });


// The test sets two of the four codes, chave and url; the EAN-13 and the interleaved one come from
// the template. The reader reports the kind along with the content, so a code drawn in the wrong
// symbology fails too. The "|" marks in the address must survive the round trip.
TEST(CodigosPdf, BarrasEQrCodeVoltamAoTextoPeloLeitor) {
    TRelatorio r;
    r.CarregarArquivo(Modelo(QStringLiteral("codigos.xml")));
    r.SetVariavel(QStringLiteral("chave"), QStringLiteral("PED-2024/0517"));
    const QString url = QStringLiteral("https://www.example.com/nfce?p=35240512345678000199650010000012341000012345|2|1|1|ABCDEF0123");
    r.SetVariavel(QStringLiteral("url"), url);
    r.Preparar();
    const QString pdf = Pasta() + QStringLiteral("/codigos_leitura.pdf");
    r.ExportarPdf(pdf);
    EXPECT_EQ(SimbolosPdf(pdf), (QStringList{QStringLiteral("CODE-128:PED-2024/0517"),
                                             QStringLiteral("EAN-13:7891234567802"),
                                             QStringLiteral("I2/5:12345678901231"), QStringLiteral("QR-Code:") + url}));
}

// The templates load without complaint: the content of a code is checked by Preparar, when it is
// about to be drawn. For 789123456780 the weights 1 and 3 in turn add up to 108, and 2 is lacking
// to reach 110, hence the check digit 2 and the refusal of 9.
TEST(CodigosPdf, TextoQueOCodigoNaoRepresentaERecusadoComOValor) {
    struct Caso {
        const char* tipo;
        const char* texto;
        const char* erro;
    };
    const Caso casos[] = {
        {"ean13", "7891234567809", "Código EAN-13 inválido \"7891234567809\": o dígito verificador deveria ser 2"},
        {"ean13", "12345", "Código EAN-13 inválido \"12345\": são 12 ou 13 dígitos"},
        {"itf", "12A4", "Código ITF inválido \"12A4\": só dígitos"},
        {"code128", "pão", "Código 128 não representa o caractere \"ã\" de \"pão\""},
    };
    for (const Caso& c : casos) {
        TRelatorio r;
        // Both arguments go in one arg call, so a "%" sequence in the first could not be taken for
        // a place to fill. The UTF-8 conversion is what lets the "ã" reach the XML reader whole.
        r.CarregarBytes(QStringLiteral("<relatorio versao=\"1\"><titulo altura=\"30\"><codigo-barras largura=\"60\" "
                                       "altura=\"20\" tipo=\"%1\">%2</codigo-barras></titulo></relatorio>")
                            .arg(QLatin1String(c.tipo), QString::fromUtf8(c.texto))
                            .toUtf8());
        EXPECT_EQ(test::MensagemDe([&] { r.Preparar(); }), QString::fromUtf8(c.erro)) << c.tipo << " " << c.texto;
    }
}

// Texts of each page, in order.
std::vector<QStringList> TextosPorPagina(const TRelatorio& r) {
    std::vector<QStringList> p;
    for (const TPagina& pg : r.Documento().paginas) {
        // Added even if the page turns out to have no text, so that an index in the result is
        // always the page's index.
        p.emplace_back();
        for (const TItem& i : pg.itens)
            if (i.tipo == TItem::Texto) p.back() << r.Documento().Texto(i);
    }
    return p;
}

// When a stretching text grows, objects below it move down by the same amount, one beside it
// stays, and the band grows too. If the text took 17 mm instead of its 5, growth would be 12 and
// "abaixo", at y 6, would start 18 mm below the top.
TEST(PaginasPdf, TextoQueEsticaEmpurraOQueEstaAbaixoEDeixaOQueEstaAoLado) {
    TRelatorio r;
    r.CarregarBytes(R"(<relatorio versao="1"><variavel nome="obs"/>
        <titulo altura="12">
          <texto nome="obs" largura="60" altura="5" estica="sim">[obs]</texto>
          <texto nome="lado" x="120" largura="40">ao lado</texto>
          <texto nome="abaixo" y="6" largura="60">abaixo</texto>
          <linha nome="regua" y="11" largura="190"/>
        </titulo>
        <resumo><texto largura="60">depois</texto></resumo></relatorio>)");
    r.SetVariavel(QStringLiteral("obs"), QStringLiteral("Entregar no portão dos fundos, tocar a campainha duas vezes e "
                                                        "esperar; o cliente paga com cartão na entrega."));
    r.Preparar();
    const auto& itens = r.Documento().paginas.at(0).itens;
    // The stretched text is still one item, however many lines it takes. The items follow the
    // order of the template, on which the indexes below rely.
    ASSERT_EQ(itens.size(), 5u);
    const QRectF obs = itens[0].r, lado = itens[1].r, abaixo = itens[2].r, regua = itens[3].r, depois = itens[4].r;
    const double cresce = obs.height() - 5;
    // Without real growth the checks below would hold even if nothing were pushed down.
    ASSERT_GT(cresce, 3) << "the text takes several lines";
    EXPECT_DOUBLE_EQ(lado.top(), obs.top());
    EXPECT_NEAR(abaixo.top(), obs.top() + 6 + cresce, 1e-9);
    EXPECT_GE(abaixo.top(), obs.bottom());
    EXPECT_NEAR(regua.top(), obs.top() + 11 + cresce, 1e-9);
    EXPECT_NEAR(depois.top(), obs.top() + 12 + cresce, 1e-9) << "the band grew by the same";
}

TEST(PaginasPdf, CabecalhosNaoFicamSozinhosNoPeDaPagina) {
    // 100 mm of room a page; group A takes 90 mm, so B's header would fit and its row would not.
    TRelatorio r;
    // An A4 page is 297 mm high; margins of 10 and 187 leave the 100 mm the figures here are built
    // on.
    r.CarregarBytes(R"(<relatorio versao="1"><pagina formato="A4" margens="10 10 10 187"/>
        <dados nome="d"/><dados nome="e"/>
        <mestre dados="d">
          <grupo campo="d.g"><cabecalho altura="10"><texto largura="50">[d.g]</texto></cabecalho></grupo>
          <registro altura="10"><texto largura="50">[d.v]</texto></registro></mestre>
        <mestre dados="e"><cabecalho altura="5"><texto largura="50">Títulos de e</texto></cabecalho>
          <registro altura="10"><texto largura="50">[e.v]</texto></registro></mestre>
      </relatorio>)");
    TTabela d{{QStringLiteral("g"), QStringLiteral("v")}, {}};
    // The group header and eight rows take 10 + 80 = 90 mm. B's header would fit in the 10 mm
    // left, but it must go with its first row, so both start page 2.
    for (int i = 1; i <= 8; ++i) d.Linhas.append(QVariantList{QStringLiteral("A"), QStringLiteral("a%1").arg(i)});
    d.Linhas.append(QVariantList{QStringLiteral("B"), QStringLiteral("b1")});
    for (int i = 2; i <= 9; ++i) d.Linhas.append(QVariantList{QStringLiteral("B"), QStringLiteral("b%1").arg(i)});
    r.SetDados(QStringLiteral("d"), d);
    r.SetDados(QStringLiteral("e"), TTabela{{QStringLiteral("v")}, {{QStringLiteral("e1")}}});
    r.Preparar();
    const auto p = TextosPorPagina(r);
    // An ASSERT, because the lines below index three pages.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].last(), QStringLiteral("a8"));
    EXPECT_EQ(p[1].mid(0, 2), (QStringList{QStringLiteral("B"), QStringLiteral("b1")}));
    // B fills page 2 to 100 mm less 5: the column header of e moves on with its row, once.
    EXPECT_EQ(p[1].last(), QStringLiteral("b9"));
    EXPECT_EQ(p[2], (QStringList{QStringLiteral("Títulos de e"), QStringLiteral("e1")}));
}

// An aggregate in the page footer covers the rows printed on that page and starts again on the
// next. The second part shows the roll format, where the page grows with the content instead of
// breaking.
TEST(PaginasPdf, RodapeSomaAPaginaEBobinaTemAAlturaDoConteudo) {
    TRelatorio r;
    // Of the 297 mm, two margins of 10 and the footer's 6 leave 271 for the rows.
    r.CarregarBytes(R"(<relatorio versao="1">
        <pagina formato="A4" margens="10 10 10 10"/>
        <dados nome="d"/>
        <mestre dados="d"><registro altura="10"><texto largura="50">[d.v]</texto></registro></mestre>
        <rodape-pagina altura="6"><agregado largura="50" funcao="soma" campo="d.v" formato="0"/>
          <texto x="60" largura="60">[PAGE#] de [TOTALPAGES#]</texto></rodape-pagina>
      </relatorio>)");
    TTabela t{{QStringLiteral("v")}, {}};
    for (int i = 1; i <= 40; ++i) t.Linhas.append(QVariantList{i});
    r.SetDados(QStringLiteral("d"), t);
    r.Preparar();
    // 271 mm of room a page: 27 rows, then 13.
    ASSERT_EQ(r.Paginas(), 2);
    const QString pdf = Pasta() + QStringLiteral("/soma_pagina.pdf");
    r.ExportarPdf(pdf);
    // pdftotext ends a page with a form feed, so the empty piece after the last one is skipped.
    const QStringList paginas = TextoPdf(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 2);
    // The footer is the last text of a page, and simplified() turns its column spacing into single
    // blanks. Rows 1 to 27 add up to 378; rows 28 to 40 give the remaining 442 of 820.
    EXPECT_TRUE(paginas[0].simplified().endsWith(QStringLiteral("378 1 de 2"))) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[1].simplified().endsWith(QStringLiteral("442 2 de 2"))) << paginas[1].toStdString();

    TRelatorio b;
    b.CarregarBytes(R"(<relatorio versao="1"><pagina formato="bobina80"/><dados nome="d"/>
        <mestre dados="d"><registro altura="10"><texto largura="50">[d.v]</texto></registro></mestre></relatorio>)");
    b.SetDados(QStringLiteral("d"), t);
    b.Preparar();
    ASSERT_EQ(b.Paginas(), 1);
    EXPECT_DOUBLE_EQ(b.TamanhoPaginaMm(0).width(), 80);
    // The 40 rows of 10 mm with 4 mm of margin at either end.
    EXPECT_DOUBLE_EQ(b.TamanhoPaginaMm(0).height(), 4 + 400 + 4);
}

}  // namespace
