// The SAT receipt on a report form: the sale, short and cancellation receipts of the documents
// the tests' SAT simulator issued, written as PDF and HTML, read back with pdftotext and the QR
// and bar codes with zbarimg from the page pictures; the file names and the SAT folder; the PDF
// into a stream; the paper width and the registration line's fitting.
#include "DocumentosSAT.h"
#include "RelatorioTeste.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/cfe/pcnCFe.h"
#include "fiscal/cfe/pcnCFeCanc.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/layouts/uZOReSATExtratoFortes.h"
#include "platform/report/uRelatorio.h"
#include "support/MensagemErro.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::test::sat;

namespace {

// pdftotext -layout with its runs of blanks made single.
QString Texto(const QString& pdf) { return relatorio::TextoPdf(pdf).simplified(); }

// A receipt carries QR codes and CODE-128 bar codes only; zbar sometimes takes a run of printed
// text for an Interleaved 2 of 5 code, which is no symbol of the receipt.
QStringList DoRecibo(const QStringList& lidos) {
    // The filter keeps both the order and the repeats of its input, so a sorted list stays sorted
    // and a symbol read twice still counts twice in the comparison.
    QStringList r;
    for (const QString& s : lidos)
        if (s.startsWith(QLatin1String("QR-Code:")) || s.startsWith(QLatin1String("CODE-128:"))) r << s;
    return r;
}

// What zbarimg reads on the pictures of an HTML receipt, sorted.
QStringList SimbolosHtml(const QString& html) {
    // EXPECT is used here because a gtest ASSERT returns without a value, which a function
    // returning a list does not allow. After a failed open the contents are empty, so the picture
    // count below fails as well.
    QFile f(html);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << html.toStdString();
    const QByteArray conteudo = f.readAll();
    // The capture takes the base64 text up to the closing quote of the src attribute, so each
    // match is one embedded PNG.
    static const QRegularExpression imagem(QStringLiteral("src=\"data:image/png;base64,([^\"]+)\""));
    QTemporaryDir dir;
    QStringList simbolos;
    // The counter both names the pictures (p0.png, p1.png and so on) and tells at the end whether
    // any were found.
    int n = 0;
    for (auto it = imagem.globalMatch(QString::fromUtf8(conteudo)); it.hasNext();) {
        const QString png = dir.filePath(QStringLiteral("p%1.png").arg(n++));
        QFile p(png);
        EXPECT_TRUE(p.open(QIODevice::WriteOnly));
        p.write(QByteArray::fromBase64(it.next().captured(1).toLatin1()));
        // The file must be closed before zbarimg runs: it is another process and would miss bytes
        // still held in the QFile buffer.
        p.close();
        // zbarimg prints one line per symbol, made of its type, a colon and its text; this is the
        // form that DoRecibo filters and SimbolosEsperados builds.
        const relatorio::TSaida z = relatorio::Rodar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png});
        for (const QString& l : QString::fromUtf8(z.saida).split(u'\n', Qt::SkipEmptyParts)) simbolos << l.trimmed();
    }
    // Without pictures the loop never runs, and this check tells that case apart from pictures in
    // which nothing could be read.
    EXPECT_GT(n, 0) << "the HTML carries the receipt's page pictures";
    // Symbols come in the order of pages and of detection. Sorting makes the result comparable
    // with the expected list, which is sorted too, since QStringList equality goes element by
    // element.
    simbolos.sort();
    return DoRecibo(simbolos);
}

// The QR and bar codes a receipt must carry: each document's QR text and its key in halves.
QStringList SimbolosEsperados(const QStringList& qrs) {
    QStringList r;
    for (const QString& qr : qrs) {
        // The key is the first field of the QR text, the part before the first '|'.
        const QString chave = qr.section(QLatin1Char('|'), 0, 0);
        // The 44 digits of the key are split as 22 and 22, one bar code for each half, while the
        // QR code carries the whole text. One document thus gives three entries.
        r << QStringLiteral("QR-Code:") + qr << QStringLiteral("CODE-128:") + chave.left(22)
          << QStringLiteral("CODE-128:") + chave.mid(22);
    }
    // A sale and its cancellation share the first half of their keys: one symbol for both.
    r.removeDuplicates();
    // Sorted last, after the repeats are gone, to match the order in which the read symbols are
    // returned.
    r.sort();
    return r;
}

// Pairs a receipt layout with the word that begins its output file name, so that the files of
// different layouts do not overwrite each other.
struct TVariante {
    const char* nome;
    TZOReSATExtratoLayOut layOut;
};

const TVariante kVariantes[] = {
    {"venda", TZOReSATExtratoLayOut::lCompleto},
    {"resumido", TZOReSATExtratoLayOut::lResumido},
    {"cancelamento", TZOReSATExtratoLayOut::lCancelamento},
};

// Printing is asked of the SAT component, which hands the work to the form attached to it by
// SetZOReSAT. Any layout other than the full and the short one falls through to the cancellation.
void Imprimir(TZOReSAT& sat, TZOReSATExtratoLayOut v) {
    if (v == TZOReSATExtratoLayOut::lCompleto) sat.ImprimirExtrato();
    else if (v == TZOReSATExtratoLayOut::lResumido) sat.ImprimirExtratoResumido();
    else sat.ImprimirExtratoCancelamento();
}

}  // namespace

// Runs each document through both QR code positions, the three layouts and both file formats. The
// symbols are checked for PDF and HTML alike, the printed text for PDF only.
TEST(ExtratoSATFormulario, ReceiptsAsPdfAndHtmlReadBack) {
    TZOReSAT sat;
    TZOReSATExtratoFortes l;
    // From here on the prints are called on sat, while their settings and the resulting file name
    // are held by l.
    l.SetZOReSAT(&sat);
    l.SetSistema(QStringLiteral("ZUNFO"));
    l.SetSite(QStringLiteral("www.zunfo.com.br"));
    for (bool lateral : {true, false}) {
        l.ImprimeQRCodeLateral = lateral;
        for (const TDocumentoSAT& d : Documentos()) {
            for (const TVariante& v : kVariantes) {
                // A document without a cancellation has nothing to print in that layout, so the
                // combination is passed over.
                if (v.layOut == TZOReSATExtratoLayOut::lCancelamento && d.cancelamento.isEmpty()) continue;
                const bool cancelamento = v.layOut == TZOReSATExtratoLayOut::lCancelamento;
                // A cancellation receipt shows two documents, the cancelled sale and the
                // cancellation itself, so it must carry the QR codes and keys of both.
                const QStringList qrs = cancelamento ? QStringList{d.qrVenda, d.qrCancelamento} : QStringList{d.qrVenda};
                for (TZOReSATExtratoFiltro filtro : {TZOReSATExtratoFiltro::fiPDF, TZOReSATExtratoFiltro::fiHTML}) {
                    const bool pdf = filtro == TZOReSATExtratoFiltro::fiPDF;
                    // The QR position goes into the name as well, for instance "venda_" plus the
                    // document's name plus "_lateral", so both passes leave their own files in the
                    // output folder.
                    const QString nome = QStringLiteral("%1_%2%3").arg(QLatin1String(v.nome), QLatin1String(d.nome),
                                                                       lateral ? "_lateral" : "");
                    SCOPED_TRACE((nome + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".html"))).toStdString());
                    // The document is loaded again before each print, so that no print depends on
                    // what the previous one left in the component.
                    Carregar(sat, d);
                    l.Filtro = filtro;
                    // The name is given without an extension; the form adds .pdf or .html
                    // according to Filtro, as the expected path below requires.
                    l.SetNomeDocumento(SaidaSAT() + QLatin1Char('/') + nome);
                    Imprimir(sat, v.layOut);
                    const QString arquivo = SaidaSAT() + QLatin1Char('/') + nome + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".html"));
                    // An ASSERT, because everything after it reads this file: with a wrong name
                    // the remaining checks would only fail for the same reason.
                    ASSERT_EQ(l.ArquivoPDF(), arquivo);
                    // The HTML shows the receipt as page pictures, so its symbols are read from
                    // them and the text checks that follow are left to the PDF.
                    if (!pdf) {
                        EXPECT_EQ(SimbolosHtml(arquivo), SimbolosEsperados(qrs));
                        continue;
                    }
                    EXPECT_EQ(DoRecibo(relatorio::SimbolosPdf(arquivo)), SimbolosEsperados(qrs))
                        << "the QR codes read as the device's QR texts (no byte-order mark) and the bar codes as the key";
                    // Runs of blanks are single here, so the expected strings below are written
                    // with one blank between columns, however wide the gap on paper.
                    const QString texto = Texto(arquivo);
                    for (const QString& qr : qrs) EXPECT_TRUE(texto.contains(FormatarChaveAcesso(qr.section('|', 0, 0)))) << texto.toStdString();
                    EXPECT_TRUE(texto.contains(QStringLiteral("do CUPOM FISCAL ELETRÔNICO - SAT")));
                    const bool homologacao = d.caso == TCasoSAT::HomologacaoConsumidor;
                    // The blanks are removed from a copy, because remove() changes the string in
                    // place and the later checks need them. Comparing with homologacao checks both
                    // directions: the mark must be there in the test environment and absent
                    // elsewhere.
                    EXPECT_EQ(QString(texto).remove(QLatin1Char(' ')).contains(QStringLiteral("=TESTE=")), homologacao);
                    if (cancelamento) {
                        EXPECT_TRUE(texto.contains(QStringLiteral("CANCELAMENTO")));
                        EXPECT_TRUE(texto.contains(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO")));
                        EXPECT_TRUE(texto.contains(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO")));
                        // In the test environment the number is printed as 000000. Otherwise a
                        // cancellation prints it without leading zeros, unlike the sale receipts
                        // below, which pad it to six digits as in 000003.
                        EXPECT_EQ(texto.contains(QStringLiteral("EXTRATO N° 000000 do")), homologacao);
                        EXPECT_EQ(texto.contains(QStringLiteral("EXTRATO N° 5 do")), !homologacao) << "the bare number";
                        continue;
                    }
                    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL R$")));
                    // The column header belongs to the item list, so it must appear in the full
                    // receipt and be missing from the short one.
                    EXPECT_EQ(texto.contains(QStringLiteral("#|COD|DESC|QTD|UN|")), v.layOut == TZOReSATExtratoLayOut::lCompleto);
                    switch (d.caso) {
                        case TCasoSAT::HomologacaoConsumidor:
                            EXPECT_EQ(texto.contains(QStringLiteral("202 REFRIGERANT")), v.layOut == TZOReSATExtratoLayOut::lCompleto);
                            // Total and change add up to the amount handed over: 47,75 + 52,25 =
                            // 100,00.
                            EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL R$ 47,75")));
                            EXPECT_TRUE(texto.contains(QStringLiteral("Troco R$ 52,25")));
                            EXPECT_TRUE(texto.contains(QStringLiteral("123.456.789-09")));
                            EXPECT_TRUE(texto.contains(QStringLiteral("Atendente: JOAO")));
                            EXPECT_TRUE(texto.contains(QStringLiteral("EXTRATO N° 000000 do")));
                            break;
                        case TCasoSAT::ProducaoDescontoAcrescimo:
                            // The gross 64,90 less the item discount of 1,50 and the subtotal
                            // discount of 2,00 is 61,40; the total of 62,15 is 0,75 above that, so
                            // the additions come to 0,75.
                            EXPECT_TRUE(texto.contains(QStringLiteral("Total Bruto de Itens 64,90")));
                            EXPECT_TRUE(texto.contains(QStringLiteral("Desconto sobre subtotal -2,00")));
                            EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL R$ 62,15")));
                            EXPECT_TRUE(texto.contains(QStringLiteral("Cartão de Crédito 40,00")));
                            EXPECT_TRUE(texto.contains(QStringLiteral("ENDEREÇO DE ENTREGA: AV PAULISTA, 1000")));
                            // The item discount is printed with its item and so only in the full
                            // receipt, whereas the subtotal discount above appears in both.
                            EXPECT_EQ(texto.contains(QStringLiteral("desconto sobre item -1,50")), v.layOut == TZOReSATExtratoLayOut::lCompleto);
                            EXPECT_TRUE(texto.contains(QStringLiteral("EXTRATO N° 000003 do")));
                            break;
                        case TCasoSAT::CombustivelSemConsumidor:
                            EXPECT_EQ(texto.contains(QStringLiteral("3,899")), v.layOut == TZOReSATExtratoLayOut::lCompleto);
                            EXPECT_TRUE(texto.contains(QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")));
                            break;
                    }
                    if (v.layOut == TZOReSATExtratoLayOut::lResumido)
                        EXPECT_FALSE(texto.contains(QStringLiteral("* Valor Aproximado dos Tributos dos Itens")) && !lateral)
                            << "the short receipt has no taxes note";
                }
            }
        }
    }
}

TEST(ExtratoSATFormulario, FileNamesTheSATFolderAndTheOtherFilters) {
    QTemporaryDir dir;
    TZOReSAT sat;
    TZOReSATExtratoFortes l;
    l.SetZOReSAT(&sat);
    const TDocumentoSAT& d = Documento(TCasoSAT::CombustivelSemConsumidor);
    Carregar(sat, d);
    const QString chave = d.qrVenda.section(QLatin1Char('|'), 0, 0);
    // Not const, since replace() below changes it in place: the groups of the printed key become
    // joined by underscores, which gives the file title.
    QString grupos = FormatarChaveAcesso(chave);
    const QString titulo = QStringLiteral("CFe-") + grupos.replace(QLatin1Char(' '), QLatin1Char('_'));

    // No name: the title in the PDF folder, in its SAT subfolder when separate folders are set.
    l.Filtro = TZOReSATExtratoFiltro::fiPDF;
    l.SetPathPDF(dir.path());
    sat.ImprimirExtrato();
    EXPECT_EQ(l.ArquivoPDF(), dir.path() + QLatin1Char('/') + titulo + QStringLiteral(".pdf"));
    l.SetUsaSeparadorPathPDF(true);
    sat.ImprimirExtrato();
    EXPECT_EQ(l.ArquivoPDF(), dir.path() + QStringLiteral("/SAT/") + titulo + QStringLiteral(".pdf"));
    EXPECT_TRUE(QFileInfo::exists(l.ArquivoPDF()));
    // HTML takes its own extension in place of the name's.
    l.Filtro = TZOReSATExtratoFiltro::fiHTML;
    // The SAT subfolder is still switched on, so a given name is placed there too, and "cupom.pdf"
    // becomes "cupom.html".
    l.SetNomeDocumento(QStringLiteral("cupom.pdf"));
    sat.ImprimirExtratoResumido();
    EXPECT_EQ(l.ArquivoPDF(), dir.path() + QStringLiteral("/SAT/cupom.html"));
    // The cancellation's title (a layout with no name given).
    TZOReSATExtratoFortes outro;
    outro.Filtro = TZOReSATExtratoFiltro::fiPDF;
    outro.SetPathPDF(dir.path());
    // Attaching this form makes sat print through it instead of l. It has no separate folders set,
    // so its file goes straight into the PDF folder, named after the cancellation's own key.
    outro.SetZOReSAT(&sat);
    sat.ImprimirExtratoCancelamento();
    QString gruposCanc = FormatarChaveAcesso(d.qrCancelamento.section(QLatin1Char('|'), 0, 0));
    EXPECT_EQ(outro.ArquivoPDF(), dir.path() + QStringLiteral("/CFeCan-") + gruposCanc.replace(' ', '_') + QStringLiteral(".pdf"));
    // Puts l back as the form of sat; otherwise the prints below would still go to outro and
    // ignore the filters set on l.
    l.SetZOReSAT(&sat);

    // SVG and PNG write nothing and report nothing.
    const QStringList antes = QDir(dir.path() + QStringLiteral("/SAT")).entryList(QDir::Files);
    for (TZOReSATExtratoFiltro f : {TZOReSATExtratoFiltro::fiSVG, TZOReSATExtratoFiltro::fiPNG}) {
        l.Filtro = f;
        // MensagemDe returns the text of the exception raised, and this fixed text when there was
        // none.
        EXPECT_EQ(MensagemDe([&] { sat.ImprimirExtrato(); }), QStringLiteral("(nada foi levantado)"));
    }
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/SAT")).entryList(QDir::Files), antes);

    // The stream forms write a PDF whatever the filter and give the filter back.
    l.Filtro = TZOReSATExtratoFiltro::fiHTML;
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    // Called on the form itself, with the filter on HTML, so the %PDF header proves that the
    // filter does not decide what goes into the stream.
    l.ImprimirExtrato(stream);
    EXPECT_TRUE(stream.data().startsWith("%PDF"));
    EXPECT_EQ(relatorio::TextoPdfBytes(stream.data()).contains(FormatarChaveAcesso(chave)), true);
    EXPECT_EQ(l.Filtro, TZOReSATExtratoFiltro::fiHTML);
    // This form is never attached to a component, which makes the stream print fail before it can
    // write and shows what becomes of the filter then.
    TZOReSATExtratoFortes solto;
    solto.Filtro = TZOReSATExtratoFiltro::fiPNG;
    EXPECT_EQ(MensagemDe([&] { solto.ImprimirExtratoCancelamento(stream); }), QStringLiteral("Componente ZOReSAT não atribuído"));
    EXPECT_EQ(solto.Filtro, TZOReSATExtratoFiltro::fiPNG) << "given back also on failure";
}

TEST(ExtratoSATFormulario, PaperWidthAndTheRegistrationLineFitting) {
    // Both pairs have the same scale of about 3.78 units to the millimetre: 302 / 80 = 3.775 and
    // 219 / 58 = 3.776.
    EXPECT_EQ(TZOReSATExtratoFortes::LarguraPapelMm(302), 80);
    EXPECT_EQ(TZOReSATExtratoFortes::LarguraPapelMm(219), 58);

    TZOReSAT sat;
    TZOReSATExtratoFortes l;
    l.SetZOReSAT(&sat);
    l.Filtro = TZOReSATExtratoFiltro::fiSVG;  // the form is made, nothing is written
    Carregar(sat, Documento(TCasoSAT::ProducaoDescontoAcrescimo));
    // The font size is worked out while the form is made, so a print has to come before each
    // reading of TamanhoFonteRegistro.
    sat.ImprimirExtrato();
    EXPECT_EQ(l.TamanhoFonteRegistro(), 11) << "a short registration line keeps its size";
    // The loaded document is changed in place and not loaded again; 25 and 27 characters are too
    // many for size 11 but can still be fitted by a smaller one.
    sat.CFe().Emit.IM = QStringLiteral("1234567890123456789012345");
    sat.CFe().Emit.IE = QStringLiteral("111.111.111.111.111.111.111");
    sat.ImprimirExtrato();
    EXPECT_LT(l.TamanhoFonteRegistro(), 11);
    EXPECT_GE(l.TamanhoFonteRegistro(), 6);
    // With 200 digits no allowed size is enough, so the reduction must stop at its lower limit.
    sat.CFe().Emit.IM = QString(200, QLatin1Char('9'));
    sat.ImprimirExtrato();
    EXPECT_EQ(l.TamanhoFonteRegistro(), 6) << "never below 6";
}
