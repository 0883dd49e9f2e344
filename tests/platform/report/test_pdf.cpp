// The engine's own PDF writer against QPdfWriter over the same pages: the text pdftotext reads
// and the pages poppler paints must be the same, the file must pass qpdf, and a document the
// writer does not draw (a picture, a character its fonts lack) goes to QPdfWriter whole.
#include "RelatorioTeste.h"

#include "platform/report/uRelatorioDocumento.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Relatorio;
using namespace zunfo::test::relatorio;

namespace {

// Every kind of drawing the reports use but pictures (logos and codes): fonts and styles,
// accents, alignments, wrapped, justified and overflowing texts, borders, fills, lines, colours,
// zebra rows and a pie, over pages enough to number.
const char* const kModelo = R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" nome="Amostra do PDF">
  <pagina formato="A4" margens="10 10 10 10" tamanho="9"/>
  <dados nome="itens"/>
  <titulo altura="40">
    <texto x="0" y="0" largura="190" altura="8" tamanho="14" negrito="sim" alinhamento="centro">AÇÃO, CORAÇÃO E PÊSSEGO</texto>
    <texto x="0" y="9" largura="60" altura="5" italico="sim" cor="#AA0000">itálico vermelho</texto>
    <texto x="60" y="9" largura="70" altura="5" alinhamento="direita" fundo="#DDEEFF" borda="sim">à direita, com fundo</texto>
    <texto x="0" y="15" largura="40" altura="5">um texto longo demais para a sua caixa estreita</texto>
    <texto x="50" y="15" largura="60" altura="5" estica="sim" alinhamento="justificado">Um parágrafo justificado que quebra em várias linhas dentro da largura dada, com palavras de tamanhos diferentes.</texto>
    <texto x="120" y="15" largura="70" altura="5" fonte="DejaVu Sans Mono">Mono 0123456789</texto>
    <linha x="0" y="38" largura="190" espessura="0.5"/>
    <retangulo x="150" y="22" largura="40" altura="10" cor="#00AA00" fundo="#FFEEAA" borda="sim"/>
  </titulo>
  <cabecalho-pagina altura="6">
    <texto x="0" y="0" largura="190" altura="5" alinhamento="direita">Página [PAGE#] de [TOTALPAGES#]</texto>
  </cabecalho-pagina>
  <mestre dados="itens">
    <registro altura="5" zebra="#F0F3F3">
      <texto x="0" y="0" largura="20" altura="5">[itens.codigo]</texto>
      <texto x="20" y="0" largura="100" altura="5">[itens.nome]</texto>
      <texto x="120" y="0" largura="30" altura="5" alinhamento="direita" formato="##,##0.00">[itens.valor]</texto>
      <texto x="150" y="0" largura="40" altura="5" negrito="sim" alinhamento="centro">[itens.situacao]</texto>
    </registro>
  </mestre>
  <resumo altura="60">
    <grafico x="0" y="0" largura="60" altura="50" tipo="pizza" dados="itens" rotulo="itens.situacao" valor="itens.valor"/>
  </resumo>
</relatorio>)";

// Rows are numbered from 1, and every third one is CANCELADO, so n of 3 or more brings both values
// of situacao. The value 1234.5 * i / 7 rarely ends at two decimals: row 1 holds 176.357..., which
// the layout's ##,##0.00 has to round. nome must not contain a marker such as %1, because the
// second arg would then replace it with the row number.
TTabela Itens(int n, const QString& nome = QStringLiteral("Produto de nome comum")) {
    TTabela t;
    t.Campos = {QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("valor"), QStringLiteral("situacao")};
    for (int i = 1; i <= n; ++i)
        t.Linhas.append({i, QStringLiteral("%1 nº %2 — açúcar & café").arg(nome).arg(i), 1234.5 * i / 7.0,
                         i % 3 ? QStringLiteral("ATIVO") : QStringLiteral("CANCELADO")});
    return t;
}

// Runs the engine's own writer into memory. QBuffer keeps a pointer to b and writes straight into
// it, so b must be declared first and is complete even though buf is never closed here. The
// writer's answer, whether it took the document, goes to escrito when the caller passes one; the
// bytes alone do not tell a refusal from a failure.
QByteArray Direto(const TRelatorio& r, bool* escrito = nullptr) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    const bool ok = EscreverPdfDireto(r.Documento(), QStringLiteral("Amostra"), QString(), buf);
    if (escrito) *escrito = ok;
    return b;
}

// Takes the same title and the same empty third argument as Direto, so any difference between the
// two results comes from the writer and not from what it was given.
QByteArray PeloQt(const TRelatorio& r) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    EscreverPdfQt(r.Documento(), QStringLiteral("Amostra"), QString(), buf);
    return b;
}

// The QFile destructor closes and flushes the file on return, so the outside tools can open it by
// the path handed back. An earlier file of that name is truncated. The check is an EXPECT because
// gtest's ASSERT cannot be used in a function that returns a value.
QString Gravar(const QByteArray& pdf, const QString& nome) {
    const QString arquivo = Pasta() + QLatin1Char('/') + nome;
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    return arquivo;
}

// The pages as poppler paints them, in grey at a low resolution.
QList<QImage> Paginas(const QString& pdf) {
    const QString prefixo = pdf + QStringLiteral("-pg");
    // Pictures left by an earlier run go first: if that run had more pages, the surplus files
    // would match the listing below and be counted as pages of this document. The prefix holds the
    // PDF's own name, so the pages of two documents in one folder do not mix.
    for (const QString& velho : QDir(Pasta()).entryList({QFileInfo(prefixo).fileName() + QStringLiteral("*")}))
        QFile::remove(Pasta() + QLatin1Char('/') + velho);
    // At 50 dpi an A4 page is about 413 by 585 pixels.
    const TSaida s = Rodar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                                                       QStringLiteral("-png"), pdf, prefixo});
    EXPECT_EQ(s.codigo, 0) << s.erro.toStdString();
    QList<QImage> r;
    // Sorting by name gives page order because pdftoppm pads the page numbers with zeros to one
    // width.
    QStringList nomes = QDir(Pasta()).entryList({QFileInfo(prefixo).fileName() + QStringLiteral("*.png")}, QDir::Files,
                                                QDir::Name);
    // One byte per pixel is what Diferenca reads from the scan lines.
    for (const QString& n : nomes) r << QImage(Pasta() + QLatin1Char('/') + n).convertToFormat(QImage::Format_Grayscale8);
    return r;
}

// The share of pixels whose grey differs by more than a quarter of the scale.
double Diferenca(const QImage& a, const QImage& b) {
    // Pages of different sizes count as wholly different, which also keeps the loop from reading
    // past the smaller image. Two pictures that failed to load are both 0 by 0: the division at
    // the end is then 0/0, a NaN, and EXPECT_LT fails on it as well.
    if (a.size() != b.size()) return 1;
    qint64 diferentes = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* la = a.constScanLine(y);
        const uchar* lb = b.constScanLine(y);
        // Each comparison adds 0 or 1. Greys 100 and 164 differ by exactly 64 and are not counted;
        // 100 and 165 are.
        for (int x = 0; x < a.width(); ++x) diferentes += std::abs(int(la[x]) - int(lb[x])) > 64;
    }
    return double(diferentes) / (double(a.width()) * a.height());
}

TEST(PdfDoRelatorio, ReadsAndPaintsAsQPdfWriterDoesAndPassesQpdf) {
    TRelatorio r;
    r.CarregarBytes(kModelo, QStringLiteral("amostra"));
    // 120 rows of 5 mm take 600 mm, and an A4 page with 10 mm margins has 277 mm, so at least
    // three pages come out and the page numbers and band repeats are exercised.
    r.SetDados(QStringLiteral("itens"), Itens(120));
    r.Preparar();
    ASSERT_GE(r.Paginas(), 3);
    bool escrito = false;
    const QString nosso = Gravar(Direto(r, &escrito), QStringLiteral("pdf_direto.pdf"));
    // Everything below compares this file with Qt's, so a refusal has to stop the test here.
    ASSERT_TRUE(escrito);
    const QString qt = Gravar(PeloQt(r), QStringLiteral("pdf_qt.pdf"));
    EXPECT_EQ(ProblemasPdf(nosso), QString());
    const QString texto = TextoPdf(nosso);
    EXPECT_EQ(texto, TextoPdf(qt));
    // Equal texts could still both be wrong, so a few known strings are looked for: the accented
    // title, the last row and the resolved page count.
    EXPECT_TRUE(texto.contains(QStringLiteral("AÇÃO, CORAÇÃO E PÊSSEGO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Produto de nome comum nº 120 — açúcar & café")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de %1").arg(r.Paginas())));
    const QMap<QString, QString> info = InfoPdf(nosso), infoQt = InfoPdf(qt);
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QString::number(r.Paginas()));
    EXPECT_EQ(info.value(QStringLiteral("Page size")), infoQt.value(QStringLiteral("Page size")));
    EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Amostra"));
    const QList<QImage> a = Paginas(nosso), b = Paginas(qt);
    // The two size checks stop the test before the loop indexes both lists by the same i.
    ASSERT_EQ(a.size(), r.Paginas());
    ASSERT_EQ(b.size(), a.size());
    // The limit of 0.002 lets about 480 of a page's roughly 241,600 pixels differ, room for small
    // differences in the edges of letters but not for a lost line of text.
    for (qsizetype i = 0; i < a.size(); ++i) EXPECT_LT(Diferenca(a[i], b[i]), 0.002) << "page " << i + 1;
}

TEST(PdfDoRelatorio, WhatTheWriterDoesNotDrawGoesToQPdfWriterWhole) {
    struct Caso {
        const char* porque;
        QString nome;
        bool escreve;
    };
    // The name goes into each row of the table, so one character the writer does not take is
    // enough to turn down the whole document, never just the text that holds it.
    const Caso casos[] = {
        {"every character in the fonts", QStringLiteral("Produto"), true},
        {"a character the fonts lack", QStringLiteral("Produto 漢字"), false},
        {"a soft hyphen Qt lays out unseen", QStringLiteral("Produto su\u00ADperior"), false},
    };
    for (const Caso& c : casos) {
        TRelatorio r;
        r.CarregarBytes(kModelo, QStringLiteral("amostra"));
        r.SetDados(QStringLiteral("itens"), Itens(3, c.nome));
        r.Preparar();
        // Starts as true so that the two refusal cases pass only if Direto stored false.
        bool escrito = true;
        const QByteArray direto = Direto(r, &escrito);
        EXPECT_EQ(escrito, c.escreve) << c.porque;
        // A refusal must come before the first byte is written, or the output would hold the start
        // of a second, broken PDF.
        if (!escrito) {
            EXPECT_TRUE(direto.isEmpty()) << c.porque;
        }
        // The export itself always writes the document, whichever writer took it.
        const QString arquivo = Pasta() + QStringLiteral("/pdf_caso.pdf");
        // The cases share one path, so each export has to replace the file of the case before. Row
        // 3 is the last one, and the part of its text searched for leaves out c.nome, so one check
        // serves all three names.
        r.ExportarPdf(arquivo);
        // (No font here has the Chinese characters: QPdfWriter draws them as boxes.)
        EXPECT_TRUE(TextoPdf(arquivo).contains(QStringLiteral("nº 3 — açúcar & café"))) << c.porque;
        EXPECT_EQ(ProblemasPdf(arquivo), QString()) << c.porque;
    }
    // A picture (a logo, a QR code) stays with QPdfWriter.
    TRelatorio r;
    r.CarregarBytes(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" nome="Com figura">
  <titulo altura="30">
    <imagem nome="logo" x="0" y="0" largura="20" altura="20"/>
    <texto x="30" y="0" largura="100" altura="5">Com figura</texto>
  </titulo>
</relatorio>)",
                    QStringLiteral("figura"));
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The picture is set before Preparar because an image object without one prints nothing, and
    // the document would then hold only text.
    r.SetImagem(QStringLiteral("logo"), logo);
    r.Preparar();
    bool escrito = true;
    Direto(r, &escrito);
    EXPECT_FALSE(escrito);
    const QString arquivo = Pasta() + QStringLiteral("/pdf_figura.pdf");
    r.ExportarPdf(arquivo);
    EXPECT_TRUE(TextoPdf(arquivo).contains(QStringLiteral("Com figura")));
}

}  // namespace
