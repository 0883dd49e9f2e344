// The program's hand in a layout: the before-print handler that hides bands and objects and
// paints pictures, bands printed on a variable's value, preparations appended into one
// document with their own page numbers, margins replaced, and the PDF's document information.
#include "RelatorioTeste.h"

#include "platform/report/uRelatorioDocumento.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Relatorio;
using namespace zunfo::test::relatorio;

namespace {

// Collects the texts in document order, from all pages when pagina is -1 or from one page counted
// from 0. A page that does not exist gives an empty list, on which the callers' first() would
// fail.
QStringList Textos(const TRelatorio& r, int pagina = -1) {
    QStringList t;
    const TDocumento& d = r.Documento();
    for (size_t p = 0; p < d.paginas.size(); ++p) {
        // The sign is tested before the cast, since -1 turned into size_t is a huge number that
        // equals no page and would skip them all.
        if (pagina >= 0 && size_t(pagina) != p) continue;
        for (const TItem& i : d.paginas[p].itens)
            if (i.tipo == TItem::Texto) t << d.Texto(i);
    }
    return t;
}

// Counts picture items over all pages, so a picture in the page header adds one for each page it
// is printed on.
int Imagens(const TRelatorio& r) {
    int n = 0;
    for (const TPagina& p : r.Documento().paginas)
        for (const TItem& i : p.itens)
            if (i.tipo == TItem::Imagem) ++n;
    return n;
}

// The tests rely on these sizes. Margins are left, top, right, bottom: 297 - 12 - 8 leaves 277 mm,
// the header takes 8, and 269 mm hold four rows of 60. The header's text has no x or y, so it sits
// right at the margin corner. The title band prints only when possui equals the quoted value 'S'.
constexpr const char* kModelo = R"(<relatorio versao="1"><pagina formato="A4" margens="10 12 10 8"/>
    <variavel nome="possui" valor=""/>
    <dados nome="d"/>
    <cabecalho-pagina nome="Cabecalho" altura="8"><texto nome="txtCab" largura="100" altura="5">CAB [PAGE#]/[TOTALPAGES#]</texto>
      <imagem nome="ImgQrCode1" largura="10" altura="10"/></cabecalho-pagina>
    <titulo nome="Titulo" se="possui" igual="'S'"><texto largura="40" altura="5">COM NOTA</texto></titulo>
    <mestre dados="d"><registro altura="60"><texto nome="txtLinha" largura="40" altura="5">[d.nome]</texto>
      <texto nome="Memo25" x="50" largura="20" altura="5">extra</texto></registro></mestre></relatorio>)";

TTabela Linhas(int n) {
    TTabela t{{QStringLiteral("nome")}, {}};
    for (int i = 1; i <= n; ++i) t.Linhas.append({QStringLiteral("linha %1").arg(i)});
    return t;
}

TEST(ProgramaNoRelatorio, AntesDeImprimirEscondeObjetosEPintaImagemPeloNome) {
    TRelatorio r;
    r.CarregarBytes(kModelo);
    r.SetDados(QStringLiteral("d"), Linhas(2));
    QStringList chamados;
    QImage qr(21, 21, QImage::Format_Mono);
    qr.fill(0);
    // The handler runs while Preparar is laying out the page, and what it sets applies to the
    // object about to print. It captures chamados and qr by reference, so both must live as long
    // as r can call it.
    r.SetAntesImprimir([&](const QString& nome, TRelatorio& rel) {
        chamados << nome;
        if (nome == u"Memo25") rel.SetVisivel(nome, false);
        if (nome.left(9) == u"ImgQrCode") rel.SetImagem(nome, qr);
    });
    // Names are matched without regard to case: memo25 finds Memo25.
    EXPECT_TRUE(r.Existe(QStringLiteral("memo25")));
    EXPECT_FALSE(r.Existe(QStringLiteral("PageHeader1")));
    r.Preparar();
    // Bands by name before their objects; unnamed objects never reach the handler.
    EXPECT_EQ(chamados.mid(0, 3), (QStringList{QStringLiteral("Cabecalho"), QStringLiteral("txtCab"),
                                               QStringLiteral("ImgQrCode1")}));
    // One call per row, two rows. The first call already hid the object, yet the second still
    // comes, so a handler can show again what it hid before.
    EXPECT_EQ(chamados.count(QStringLiteral("Memo25")), 2);
    EXPECT_FALSE(r.Visivel(QStringLiteral("Memo25")));
    // Missing here are "extra", hidden by the handler, and "COM NOTA", whose variable keeps the
    // template's empty value.
    EXPECT_EQ(Textos(r), (QStringList{QStringLiteral("CAB 1/1"), QStringLiteral("linha 1"), QStringLiteral("linha 2")}));
    EXPECT_EQ(Imagens(r), 1);
    // Without a picture the named image prints nothing; a hidden band calls none of its objects.
    r.SetImagem(QStringLiteral("ImgQrCode1"), QImage());
    chamados.clear();
    // This replaces the first handler, which would otherwise set the picture again during the next
    // Preparar and undo the line above.
    r.SetAntesImprimir([&](const QString& nome, TRelatorio& rel) {
        chamados << nome;
        if (nome == u"Cabecalho") rel.SetVisivel(nome, false);
    });
    r.Preparar();
    EXPECT_EQ(Imagens(r), 0);
    EXPECT_FALSE(chamados.contains(QStringLiteral("txtCab")));
    EXPECT_EQ(Textos(r).first(), QStringLiteral("linha 1"));
    // A name the layout does not have throws; Existe is the way to ask first.
    EXPECT_THROW(r.SetImagem(QStringLiteral("NaoHa"), qr), ERelatorio);
}

// The quotes in igual="'S'" belong to the value compared: a variable holding 'S' with its quotes
// prints the band, while a bare S does not.
TEST(ProgramaNoRelatorio, BandaSoSaiQuandoAVariavelTemOValor) {
    const struct {
        QVariant valor;
        bool sai;
    } casos[] = {{QVariant(), false}, {QStringLiteral("'S'"), true}, {QStringLiteral("S"), false},
                 {QStringLiteral("'N'"), false}};
    for (const auto& c : casos) {
        TRelatorio r;
        r.CarregarBytes(kModelo);
        r.SetDados(QStringLiteral("d"), Linhas(1));
        // An invalid QVariant stands for a variable the program never sets, so the template's
        // empty default is what gets compared.
        if (c.valor.isValid()) r.SetVariavel(QStringLiteral("possui"), c.valor);
        r.Preparar();
        EXPECT_EQ(Textos(r).contains(QStringLiteral("COM NOTA")), c.sai) << c.valor.toString().toStdString();
    }
}

TEST(ProgramaNoRelatorio, PreparacoesAcrescentadasFormamUmDocumentoComPaginasProprias) {
    TRelatorio r;
    r.CarregarBytes(kModelo);
    r.SetDados(QStringLiteral("d"), Linhas(6));  // 60 mm rows: 4 on a page, so 2 pages
    r.Preparar();
    ASSERT_EQ(r.Paginas(), 2);
    r.SetDados(QStringLiteral("d"), Linhas(1));
    // With true, the new pages follow those already made, and the data may be changed between
    // calls without touching them. The counts are 6 rows on 2 pages (4 + 2), 1 row on 1 page and 5
    // rows on 2 pages (4 + 1), five in all, each preparation numbering and totalling only its own
    // pages.
    r.Preparar(true);
    r.SetDados(QStringLiteral("d"), Linhas(5));
    r.Preparar(true);
    ASSERT_EQ(r.Paginas(), 5);
    QStringList cabecalhos;
    for (int p = 0; p < r.Paginas(); ++p) cabecalhos << Textos(r, p).first();
    EXPECT_EQ(cabecalhos, (QStringList{QStringLiteral("CAB 1/2"), QStringLiteral("CAB 2/2"), QStringLiteral("CAB 1/1"),
                                       QStringLiteral("CAB 1/2"), QStringLiteral("CAB 2/2")}));
    // Page index 2 is the second preparation's only page; text 0 is its header, so text 1 is the
    // first row.
    EXPECT_EQ(Textos(r, 2).at(1), QStringLiteral("linha 1"));
    // Without appending, the earlier pages go.
    r.Preparar();
    // The data are still the 5 rows set last, hence 2 pages.
    EXPECT_EQ(r.Paginas(), 2);
}

TEST(ProgramaNoRelatorio, MargensDoProgramaSubstituemAsDoModeloEZeroMantem) {
    TRelatorio r;
    r.CarregarBytes(kModelo);
    r.SetDados(QStringLiteral("d"), Linhas(1));
    // Prepares again on each call, because margins take effect only on pages laid out after they
    // are set. The first text of the first page is the header's, so its corner equals the left and
    // top margins. Without any text the result is (0, 0), which no expectation below matches.
    auto xy = [&r] {
        r.Preparar();
        for (const TItem& i : r.Documento().paginas.at(0).itens)
            if (i.tipo == TItem::Texto) return i.r.topLeft();
        return QPointF();
    };
    EXPECT_EQ(xy(), QPointF(10, 12));
    r.SetMargens(5, 5, 5, 5);
    EXPECT_EQ(r.Margens(), QMarginsF(5, 5, 5, 5));
    EXPECT_EQ(xy(), QPointF(5, 5));
    r.SetMargens(0, 7, 0, 0);
    // Each zero falls back to the template's margin and not to the 5 set just before, so the
    // template's values are kept apart from the current ones.
    EXPECT_EQ(r.Margens(), QMarginsF(10, 7, 10, 8));
    EXPECT_EQ(xy(), QPointF(10, 7));
    // A new load takes the template's again.
    r.CarregarBytes(kModelo);
    EXPECT_EQ(r.Margens(), QMarginsF(10, 12, 10, 8));
}

TEST(ProgramaNoRelatorio, PdfLevaTituloAutorAssuntoPalavrasChaveCriadorEProdutor) {
    TRelatorio r;
    r.CarregarBytes(kModelo);
    r.SetDados(QStringLiteral("d"), Linhas(6));
    r.Preparar();
    // The fields go by position: title, author, subject, keywords, creator, producer. All six
    // texts differ, so two fields swapped on the way to the PDF would show.
    r.SetMetadadosPdf({QStringLiteral("Nota Fiscal Eletrônica"), QStringLiteral("ZUNFO"), QStringLiteral("Inutilização de Numeração"),
                       QStringLiteral("NF-e, DANFE"), QStringLiteral("ZUNFO criador"), QStringLiteral("ZUNFO produtor")});
    const QString arquivo = QDir(Pasta()).filePath(QStringLiteral("metadados.pdf"));
    r.ExportarPdf(arquivo);
    EXPECT_EQ(ProblemasPdf(arquivo), QString());
    const QMap<QString, QString> info = InfoPdf(arquivo);
    EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Nota Fiscal Eletrônica"));
    EXPECT_EQ(info.value(QStringLiteral("Author")), QStringLiteral("ZUNFO"));
    EXPECT_EQ(info.value(QStringLiteral("Subject")), QStringLiteral("Inutilização de Numeração"));
    EXPECT_EQ(info.value(QStringLiteral("Keywords")), QStringLiteral("NF-e, DANFE"));
    EXPECT_EQ(info.value(QStringLiteral("Creator")), QStringLiteral("ZUNFO criador"));
    EXPECT_EQ(info.value(QStringLiteral("Producer")), QStringLiteral("ZUNFO produtor"));
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(TextoPdf(arquivo).contains(QStringLiteral("linha 6")));
    // The bytes of a stream carry the same.
    const QByteArray bytes = r.Pdf();
    // The key is searched for in the raw bytes, so it passes only while the information dictionary
    // is written uncompressed.
    EXPECT_TRUE(bytes.contains("/Author"));
    EXPECT_TRUE(TextoPdfBytes(bytes).contains(QStringLiteral("CAB 2/2")));
}

}  // namespace
