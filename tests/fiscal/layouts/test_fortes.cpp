// The NFC-e receipt on a report form: the sale and cancellation receipts of the documents'
// table rendered to PDF, read back with pdftotext and the QR code with zbarimg; the PDF into a
// stream; one PDF per document; the text fitting helpers.
#include "DocumentosNFCe.h"
#include "RelatorioTeste.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/layouts/uZOReNFeDANFCeFortes.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "platform/report/uRelatorio.h"
#include "support/MensagemErro.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::test::recibos;

namespace {

// pdftotext -layout with its runs of blanks made single.
QString Texto(const QString& pdf) { return relatorio::TextoPdf(pdf).simplified(); }

}  // namespace

// Each case is printed with the QR code below and at the side; common texts are checked first,
// then those peculiar to the case.
TEST(ReciboFormulario, SaleAndCancellationReceiptsAsPdf) {
    const TCaso casos[] = {TCaso::AutorizadaOnline, TCaso::OfflineSemProtocolo, TCaso::Homologacao,
                           TCaso::DescontoTaxaTroco, TCaso::Cartao,            TCaso::TrintaItens};
    TZOReNFe nfe;
    TZOReNFeDANFCeFortes l;
    // The form takes its documents and settings from this component, so it is attached before the
    // first print.
    l.SetZOReNFe(&nfe);
    l.ImprimeDescAcrescItem = true;
    l.ViaConsumidor = true;
    l.SetPathPDF(Saida());
    for (bool lateral : {false, true}) {
        l.ImprimeQRCodeLateral = lateral;
        for (TCaso caso : casos) {
            const QString nome = QStringLiteral("%1%2").arg(QString::fromLatin1(Nome(caso)), lateral ? "_lateral" : "");
            SCOPED_TRACE(nome.toStdString());
            // Only one document is kept at a time. Clear ends the life of the previous one, so the
            // reference n is taken afresh in each pass and must not be kept beyond it.
            nfe.NotasFiscais().Clear();
            TNFe& n = nfe.NotasFiscais().Add().NFe();
            Preencher(n, caso);
            l.SetNomeDocumento(QStringLiteral("venda_") + nome);
            l.ImprimirDANFEPDF(&n);
            // Stops the test on a wrong name, since the text and the QR code are both read from
            // this file.
            ASSERT_EQ(l.ArquivoPDF(), Saida() + QStringLiteral("/venda_") + nome + QStringLiteral(".pdf"));
            const QString texto = Texto(l.ArquivoPDF());
            EXPECT_TRUE(texto.contains(FormatarChaveAcesso(Chave(caso)))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("VALOR TOTAL R$")));
            EXPECT_TRUE(texto.contains(QStringLiteral("FORMA DE PAGAMENTO")));
            // The whole list is compared, so the receipt must yield exactly one symbol: a missing,
            // repeated or additional one fails too.
            EXPECT_EQ(relatorio::SimbolosPdf(l.ArquivoPDF()), QStringList{QStringLiteral("QR-Code:") + n.infNFeSupl.qrCode})
                << "the QR code reads back as the document's QR text, without a byte-order mark";
            switch (caso) {
                case TCaso::AutorizadaOnline:
                    EXPECT_TRUE(texto.contains(QStringLiteral("VALOR TOTAL R$ 82,95")));
                    EXPECT_TRUE(texto.contains(QStringLiteral("Dinheiro 82,95")));
                    EXPECT_TRUE(texto.contains(QStringLiteral("Protocolo de Autorização: 141260000123456")));
                    // Nothing is taken off or added in this sale, so the total is also the amount
                    // due and no separate line is printed for it.
                    EXPECT_FALSE(texto.contains(QStringLiteral("VALOR A PAGAR")));
                    break;
                case TCaso::OfflineSemProtocolo:
                    EXPECT_TRUE(texto.contains(QStringLiteral("EMITIDA EM CONTINGÊNCIA")));
                    EXPECT_TRUE(texto.contains(QStringLiteral("Pendente de Autorização")));
                    EXPECT_TRUE(texto.contains(QStringLiteral("Via Consumidor")));
                    // The document was issued offline and has no protocol yet; the pending notice
                    // must stand in its place.
                    EXPECT_FALSE(texto.contains(QStringLiteral("Protocolo de Autorização")));
                    break;
                case TCaso::Homologacao:
                    // The notice must be printed exactly twice on a test environment receipt, so
                    // contains() would not be enough.
                    EXPECT_EQ(texto.count(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO")), 2);
                    EXPECT_TRUE(texto.contains(QStringLiteral("SEM VALOR FISCAL")));
                    break;
                case TCaso::DescontoTaxaTroco:
                    EXPECT_TRUE(texto.contains(QStringLiteral("Descontos R$ -5,00")));
                    EXPECT_TRUE(texto.contains(QStringLiteral("Frete R$ +7,00")));
                    // The amount due follows from the lines above: 82,95 - 5,00 + 7,00 = 84,95.
                    // With the change of 15,05 that makes 100,00 paid.
                    EXPECT_TRUE(texto.contains(QStringLiteral("VALOR A PAGAR R$ 84,95")));
                    EXPECT_TRUE(texto.contains(QStringLiteral("Troco R$ 15,05")));
                    EXPECT_TRUE(texto.contains(QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA")));
                    break;
                case TCaso::Cartao:
                    EXPECT_TRUE(texto.contains(QStringLiteral("Cartão de Crédito Elo 82,95")));
                    EXPECT_TRUE(texto.contains(QStringLiteral("CONSUMIDOR CPF: 123.456.789-09")));
                    break;
                case TCaso::TrintaItens:
                    // The last of the thirty items must be there, which shows that a long list is
                    // not cut off; 195,00 over 30 items is 6,50 each on average.
                    EXPECT_TRUE(texto.contains(QStringLiteral("030 130 REFRIGERANTE LATA 30")));
                    EXPECT_TRUE(texto.contains(QStringLiteral("VALOR TOTAL R$ 195,00")));
                    break;
            }
        }
    }

    // The cancellation print of the same documents.
    l.ImprimeQRCodeLateral = false;
    // The sale loop ends with the QR code at the side, which is why the position is set back
    // before these prints. One document from each environment is enough to check the notice both
    // present and absent.
    for (TCaso caso : {TCaso::AutorizadaOnline, TCaso::Homologacao}) {
        nfe.NotasFiscais().Clear();
        TNFe& n = nfe.NotasFiscais().Add().NFe();
        Preencher(n, caso);
        const QString nome = QStringLiteral("cancelamento_") + QString::fromLatin1(Nome(caso));
        l.SetNomeDocumento(nome);
        // The same filled document serves as for a sale; it is the event print that makes the
        // receipt a cancelled one.
        l.ImprimirEVENTOPDF(&n);
        const QString texto = Texto(l.ArquivoPDF());
        EXPECT_TRUE(texto.contains(QStringLiteral("DOCUMENTO CANCELADO"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("NFC-e CANCELADA")));
        EXPECT_TRUE(texto.contains(FormatarChaveAcesso(Chave(caso))));
        EXPECT_TRUE(texto.contains(QStringLiteral("Protocolo de Autorização: 141260000123456 19/12/2026 12:30:18")));
        EXPECT_EQ(texto.contains(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")), caso == TCaso::Homologacao);
        EXPECT_EQ(relatorio::SimbolosPdf(l.ArquivoPDF()), QStringList{QStringLiteral("QR-Code:") + n.infNFeSupl.qrCode});
        // The event print must not leave this flag set, or the next sale printed by the same form
        // would come out as cancelled.
        EXPECT_FALSE(l.Cancelada);
    }
}

TEST(ReciboFormulario, StreamsEveryDocumentAndShortReceipt) {
    TZOReNFe nfe;
    TZOReNFeDANFCeFortes l;
    // Checked before SetZOReNFe below, while the form has no component; after it the same null
    // argument means all documents.
    EXPECT_EQ(MensagemDe([&] { l.ImprimirDANFEPDF(nullptr); }), QStringLiteral("Componente ZOReNFe não atribuído"));
    EXPECT_EQ(MensagemDe([&] { l.ImprimirINUTILIZACAO(nullptr); }),
              QStringLiteral("ImprimirINUTILIZACAO não implementado em: TZOReNFeDANFCeFortes"));
    l.SetZOReNFe(&nfe);
    const QString pasta = Saida() + QStringLiteral("/varios");
    // Files of an earlier run are removed first, so that finding them below proves that this run
    // wrote them.
    QDir(pasta).removeRecursively();
    l.SetPathPDF(pasta);
    // The three documents stay in the list together, in this order, which the file name and the
    // index used below depend on.
    for (TCaso caso : {TCaso::AutorizadaOnline, TCaso::Cartao, TCaso::TrintaItens}) Preencher(nfe.NotasFiscais().Add().NFe(), caso);
    // With no document given the form goes through the whole list and writes one PDF for each. No
    // name was set, so each file is named by its key followed by "-nfe.pdf".
    l.ImprimirDANFEPDF(nullptr);
    for (TCaso caso : {TCaso::AutorizadaOnline, TCaso::Cartao, TCaso::TrintaItens})
        EXPECT_TRUE(QFileInfo::exists(pasta + QLatin1Char('/') + Chave(caso) + QStringLiteral("-nfe.pdf")));
    // After several prints the form reports the file of the last document, and the index of the
    // single print is back at 0.
    EXPECT_EQ(l.ArquivoPDF(), pasta + QLatin1Char('/') + Chave(TCaso::TrintaItens) + QStringLiteral("-nfe.pdf"));
    EXPECT_EQ(l.IndexImpressaoIndividual(), 0);

    QBuffer fluxo;
    fluxo.open(QIODevice::WriteOnly);
    // Index 2 is the third document added, the one with thirty items, so a leftover item line
    // would be easy to find in the short receipt.
    l.ImprimirDANFEResumidoPDF(fluxo, &nfe.NotasFiscais().Items(2).NFe());
    ASSERT_TRUE(fluxo.data().startsWith("%PDF"));
    const QString resumido = relatorio::TextoPdfBytes(fluxo.data()).simplified();
    EXPECT_FALSE(resumido.contains(QStringLiteral("REFRIGERANTE LATA"))) << "the short receipt has no items";
    // The items are left out but still counted, and the count is padded to three digits.
    EXPECT_TRUE(resumido.contains(QStringLiteral("QTD. TOTAL DE ITENS 030")));
}

// The expectations are relative to widths measured with the same font, not fixed in pixels, so
// they do not depend on the screen resolution.
TEST(ReciboFormulario, TextFittingByFontMetrics) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPointSize(10);
    // The width of one character is the unit for the checks below; the ASSERT keeps a zero width
    // from making them meaningless.
    const double larguraX = TDFeReportFortes::LarguraTexto(QStringLiteral("x"), f);
    ASSERT_GT(larguraX, 0);
    // A monospaced font: the spread text takes as many characters as fit below the width.
    const QString espalhado = TDFeReportFortes::EspacejarTextoGrafico(QStringLiteral("A|B|C"), larguraX * 20.5, f);
    // Of 20.5 character widths 20 can be used: the three letters and 17 filling characters, with
    // the first and last letters at the edges.
    EXPECT_EQ(espalhado.size(), 20);
    EXPECT_TRUE(espalhado.startsWith(QLatin1Char('A')) && espalhado.endsWith(QLatin1Char('C')));
    EXPECT_LT(TDFeReportFortes::LarguraTexto(espalhado, f), larguraX * 20.5);

    const QString longo = QStringLiteral("www.fazenda.pr.gov.br/nfce/consulta/um-endereco-bem-comprido");
    // Starting from size 10, the text may take only 70% of its width, so the result must be
    // smaller than 10 yet not under the minimum of 5.
    const int cabe = TDFeReportFortes::DiminuirFonteSeNecessario(longo, f, TDFeReportFortes::LarguraTexto(longo, f) * 0.7, 5);
    EXPECT_LT(cabe, 10);
    EXPECT_GE(cabe, 5);
    QFont g = f;
    g.setPointSize(cabe);
    EXPECT_LE(TDFeReportFortes::LarguraTexto(longo, g), TDFeReportFortes::LarguraTexto(longo, f) * 0.7);
    // One point more must no longer fit. Together with the check above this proves that the result
    // is the largest size that fits, not just one that does.
    g.setPointSize(cabe + 1);
    EXPECT_GT(TDFeReportFortes::LarguraTexto(longo, g), TDFeReportFortes::LarguraTexto(longo, f) * 0.7);
    EXPECT_EQ(TDFeReportFortes::DiminuirFonteSeNecessario(longo, f, 10, 5), 5) << "never below the minimum";

    QImage logo;
    // A blank path and a file that does not exist both give false without raising an error, and
    // the picture passed in stays null.
    EXPECT_FALSE(TDFeReportFortes::CarregarLogo(logo, QStringLiteral("  ")));
    EXPECT_FALSE(TDFeReportFortes::CarregarLogo(logo, QStringLiteral("/nao/existe.png")));
    EXPECT_TRUE(logo.isNull());
}
