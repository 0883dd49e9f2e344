// The DANFE, event and voiding prints through our templates: PDFs read back as a user's tools
// read them (text, document information, the key's bar code), several documents in one
// prepared report, files named by key, margins, the event's document and "PossuiNFe", the
// failures with their texts, the preview and printing to a spooler queue, and the objects the
// component handles by name before they print.
#include "DocumentosNFe.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/layouts/uZOReNFeDANFEFR.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/webservices/uDFeRequisicoes.h"
#include "platform/report/uRelatorio.h"
#include "support/MensagemErro.h"
#include "support/SpoolerFalso.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test::danfe;
using namespace zunfo::test::relatorio;
using zunfo::test::MensagemDe;

namespace {

// Used to turn a document's ID into the bare key that file names and bar codes carry, and that
// FormatarChaveAcesso takes to give the printed form.
QString Digitos(const QString& s) { return ZOReCampos::SomenteDigitos(s); }

// Each test gets its own nfe and danfe, but the viewer and the print dialog are hooks reached
// through static functions and shared by all tests, so SetUp and TearDown both reset them. danfe
// is declared after nfe and so destroyed first, while the component it is linked to still exists.
class ImpressaoDANFE : public ::testing::Test {
protected:
    TZOReNFe nfe;
    TZOReNFeDANFEFR danfe;
    // Counts the calls of the viewer hook. Tests that must not show anything check that it is
    // still 0 at the end.
    int vistas = 0;
    TOpcoesPreviewFR opcoesVistas;
    // Rendered inside the viewer hook, while the report is at hand, so that a test can read the
    // pages after the print call has returned.
    QByteArray pdfVisto;

    void SetUp() override {
        // Without this link the print methods fail with "Propriedade ZOReNFe não assinalada.", as
        // FalhasComSeusTextos checks with an unlinked component.
        danfe.SetZOReNFe(&nfe);
        // As the NF-e module sets it up.
        danfe.SetFastFile(TZOReNFeDANFEFR::DanfeModelo(QStringLiteral("DANFeRetrato.xml")));
        danfe.SetFastFileEvento(TZOReNFeDANFEFR::DanfeModelo(QStringLiteral("EVENTOS.xml")));
        danfe.SetFastFileInutilizacao(TZOReNFeDANFEFR::DanfeModelo(QStringLiteral("INUTILIZACAO.xml")));
        // Zero in the four margins means that the template's own margins stand;
        // MargensZeroMantemAsDoModeloECincoSubstituem relies on this starting point.
        for (auto m : {&TZOReDFeReport::SetMargemSuperior, &TZOReDFeReport::SetMargemInferior,
                       &TZOReDFeReport::SetMargemEsquerda, &TZOReDFeReport::SetMargemDireita})
            (danfe.*m)(0);
        danfe.SetSistema(QStringLiteral("ZUNFO"));
        danfe.SetPathPDF(Saida());
        // With the preview off, ImprimirDANFE sends to a printer queue instead of calling the
        // viewer hook. A test that wants the viewer turns it on itself.
        danfe.SetMostraPreview(false);
        danfe.CasasDecimais().SetqCom(3);
        danfe.CasasDecimais().SetvUnCom(3);
        danfe.CasasDecimais().SetMaskqCom(QStringLiteral(",0.000"));
        danfe.CasasDecimais().SetMaskvUnCom(QStringLiteral(",0.000"));
        // The lambda holds this fixture's address, so it must not outlive the test: TearDown
        // removes it before the fixture is destroyed.
        TZOReNFeDANFEFR::Visualizador() = [this](Relatorio::TRelatorio& r, const TOpcoesPreviewFR& o) {
            ++vistas;
            opcoesVistas = o;
            pdfVisto = r.Pdf();
        };
        TZOReNFeDANFEFR::DialogoImpressao() = nullptr;
    }
    void TearDown() override {
        TZOReNFeDANFEFR::Visualizador() = nullptr;
        TZOReNFeDANFEFR::DialogoImpressao() = nullptr;
    }
    // Adds a filled document to the loaded list and returns a reference into that list. The
    // reference is dead once NotasFiscais().Clear() runs, so tests that clear the list call this
    // again for a new one.
    TNFe& Nota(const TOpcoesNFe& o = {}) {
        NotaFiscal& nf = nfe.NotasFiscais().Add();
        Preencher(nf.NFe(), o);
        return nf.NFe();
    }
};

// Each case loads one document, prints it to a PDF and checks the file from outside: text,
// document information, page count and bar codes. The cases vary the template, the number of items
// and the kind of emission.
TEST_F(ImpressaoDANFE, PdfsTrazemChaveEmitenteDestinatarioTotaisEItens) {
    const struct {
        const char* nome;
        bool paisagem;
        int itens;
        TZOReTipoEmissao emis;
        int paginas;
    } casos[] = {
        {"danfe_retrato_1_item", false, 1, teNormal, 1},
        // Rows of 3.6 mm: about 30 under the first page's blocks, then about 60 a page under the
        // repeated header, and the ISSQN and additional-information blocks after the last.
        {"danfe_retrato_60_itens", false, 60, teNormal, 2},
        {"danfe_paisagem_1_item", true, 1, teNormal, 1},
        {"danfe_paisagem_60_itens", true, 60, teNormal, 3},
        {"danfe_contingencia", false, 3, teFSDA, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Leaves the case's document as the only one loaded; the reference taken in the previous
        // case ends here.
        nfe.NotasFiscais().Clear();
        danfe.SetFastFile(TZOReNFeDANFEFR::DanfeModelo(c.paisagem ? QStringLiteral("DANFePaisagem.xml") : QStringLiteral("DANFeRetrato.xml")));
        TOpcoesNFe o;
        o.itens = c.itens;
        o.tpEmis = c.emis;
        // Only a normal emission gets the authorised status 100. The contingency case keeps 0, and
        // the last checks of the loop split the same way: the protocol text is expected for normal
        // emission alone.
        o.cStat = c.emis == teNormal ? 100 : 0;
        TNFe& n = Nota(o);
        // The name is given without an extension and the file is expected with ".pdf" added. Names
        // that already end in ".pdf", as in later tests, keep a single one.
        danfe.SetNomeDocumento(QString::fromLatin1(c.nome));
        danfe.ImprimirDANFEPDF(&n);
        const QString arquivo = Saida() + QLatin1Char('/') + QString::fromLatin1(c.nome) + QStringLiteral(".pdf");
        EXPECT_EQ(danfe.ArquivoPDF(), arquivo);
        // Has to be an ASSERT, since everything below reads this file.
        ASSERT_TRUE(QFileInfo::exists(arquivo));
        const QString texto = TextoPdf(arquivo);
        const QString chave = Digitos(n.infNFe.ID);
        EXPECT_TRUE(texto.contains(FormatarChaveAcesso(chave))) << texto.toStdString();
        for (const char* t : {"PIZZARIA BELLA NAPOLI LTDA", "12.345.678/0001-95", "MERCADO BOM PRECO LTDA", "98.765.432/0001-98",
                              "TRANSPORTES RAPIDO LTDA", "DANFE", "000.004.501"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
        // The expected totals are formatted from the document's own values, so a change to the
        // sample data needs no change here.
        EXPECT_TRUE(texto.contains(FormatarValor(n.Total.ICMSTot.vNF.ToDouble()))) << "total of the note";
        EXPECT_TRUE(texto.contains(FormatarValor(n.Total.ICMSTot.vProd.ToDouble()))) << "total of the products";
        // Exactly one hit for each item, so a row lost at a page break and a row printed on both
        // pages are both caught. This needs descriptions of which none is contained in another: if
        // item 1's text were the start of item 10's, the count would be 2.
        for (int i = 1; i <= c.itens; ++i)
            EXPECT_EQ(texto.count(DescricaoItem(i)), 1) << DescricaoItem(i).toStdString();
        const QMap<QString, QString> info = InfoPdf(arquivo);
        EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Nota Fiscal Eletrônica"));
        EXPECT_EQ(info.value(QStringLiteral("Subject")), QStringLiteral("Nota Fiscal Eletrônica"));
        EXPECT_EQ(info.value(QStringLiteral("Keywords")), QStringLiteral("Nota Fiscal Eletrônica"));
        // Author and producer both show the name given to SetSistema in SetUp.
        EXPECT_EQ(info.value(QStringLiteral("Author")), QStringLiteral("ZUNFO"));
        EXPECT_EQ(info.value(QStringLiteral("Producer")), QStringLiteral("ZUNFO"));
        EXPECT_EQ(info.value(QStringLiteral("Pages")).toInt(), c.paginas);
        // The report object still holds the pages after the export, so its count can be compared
        // with the one read from the file.
        EXPECT_EQ(danfe.FR().frxReport().Paginas(), c.paginas);
        // Every page but the first repeats the header: page numbers on each.
        for (int p = 1; p <= c.paginas; ++p)
            EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA %1/%2").arg(p).arg(c.paginas))) << p;
        const QStringList simbolos = SimbolosPdf(arquivo);
        // The key's bar code is in the repeated header, so there is one for each page: a note of
        // 60 items in portrait has 2 pages and must give 2 equal symbols.
        EXPECT_EQ(simbolos.count(QStringLiteral("CODE-128:") + chave), c.paginas) << simbolos.join(u' ').toStdString();
        // The contingency print carries a second bar code, with the contingency key, and a "DADOS
        // DA NF-E" heading; the normal one shows the protocol number with its date and time.
        if (c.emis == teFSDA) {
            EXPECT_TRUE(simbolos.contains(QStringLiteral("CODE-128:") + TZOReNFe::GerarChaveContingencia(n)));
            EXPECT_TRUE(texto.contains(QStringLiteral("DADOS DA NF-E")));
        } else {
            EXPECT_TRUE(texto.contains(QStringLiteral("135260000123456 18/12/2026 10:16:30")));
        }
        EXPECT_EQ(ProblemasPdf(arquivo), QString());
    }
}

// Covers where the output goes: several documents in one preview, one file for each document named
// by key, an explicit path, and a stream. The parts run in sequence on the same component, so the
// folder and name set in one part remain for the next.
TEST_F(ImpressaoDANFE, TresDocumentosNumRelatorioNaOrdemEPdfsPorChave) {
    QStringList chaves;
    for (int i = 0; i < 3; ++i) {
        TOpcoesNFe o;
        o.numero = 7001 + i;
        o.itens = 2;
        chaves << Digitos(Nota(o).infNFe.ID);
    }
    // Printing without a document argument takes all the loaded ones. The viewer is called once
    // for the whole batch, not once for each document.
    danfe.SetMostraPreview(true);
    danfe.ImprimirDANFE();
    EXPECT_EQ(vistas, 1);
    // A batch in a single report leaves the individual position at -1, while the run below that
    // writes one file for each document leaves it at 2, the number of documents.
    EXPECT_EQ(danfe.IndexImpressaoIndividual(), -1);
    EXPECT_FALSE(opcoesVistas.PermiteEditar);
    // Pages in the extracted text end in a form feed, and skipping empty parts drops the piece
    // after the last one. The size is asserted first because the loop indexes the list.
    const QStringList paginas = TextoPdfBytes(pdfVisto).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(paginas[i].contains(FormatarChaveAcesso(chaves[i]))) << i;
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("FOLHA 1/1"))) << "each document numbers its own pages";
    }

    // PDFs without a document: one file per loaded document, named by its key.
    nfe.NotasFiscais().Clear();
    chaves.clear();
    for (int i = 0; i < 2; ++i) {
        TOpcoesNFe o;
        o.numero = 8001 + i;
        chaves << Digitos(Nota(o).infNFe.ID);
    }
    const QString pasta = Saida() + QStringLiteral("/por_chave/");
    // Removes what an earlier run left, so a file found below was written by this run, in a folder
    // the component had to make.
    QDir(pasta).removeRecursively();
    danfe.SetPathPDF(pasta);
    danfe.ImprimirDANFEPDF();
    for (const QString& c : chaves) {
        ASSERT_TRUE(QFileInfo::exists(pasta + c + QStringLiteral("-nfe.pdf"))) << c.toStdString();
        EXPECT_TRUE(TextoPdf(pasta + c + QStringLiteral("-nfe.pdf")).contains(FormatarChaveAcesso(c)));
    }
    // The property keeps the path of the last file written, here that of the second document. This
    // folder was set with a trailing slash and SetUp's without one; both give a single slash in
    // the path.
    EXPECT_EQ(danfe.ArquivoPDF(), pasta + chaves[1] + QStringLiteral("-nfe.pdf"));
    EXPECT_EQ(danfe.IndexImpressaoIndividual(), 2);

    // A name with a folder writes there, the folder made when missing.
    const QString outra = Saida() + QStringLiteral("/pasta_nova");
    QDir(outra).removeRecursively();
    danfe.SetNomeDocumento(outra + QStringLiteral("/nota_8001.pdf"));
    // The path set still points to the folder of the previous part, so this shows that a name with
    // its own folder takes precedence over it.
    danfe.ImprimirDANFEPDF(&nfe.NotasFiscais()[0].NFe());
    EXPECT_EQ(danfe.ArquivoPDF(), outra + QStringLiteral("/nota_8001.pdf"));
    EXPECT_TRUE(QFileInfo::exists(outra + QStringLiteral("/nota_8001.pdf")));

    // Into a stream: the same PDF, no file named.
    QBuffer fluxo;
    // The buffer is passed unopened, so opening it for writing is left to the print call. data()
    // can be read whatever state the buffer is left in.
    danfe.ImprimirDANFEPDF(fluxo, &nfe.NotasFiscais()[1].NFe());
    EXPECT_TRUE(fluxo.data().startsWith("%PDF"));
    EXPECT_TRUE(TextoPdfBytes(fluxo.data()).contains(FormatarChaveAcesso(chaves[1])));
}

TEST_F(ImpressaoDANFE, MargensZeroMantemAsDoModeloECincoSubstituem) {
    TNFe& n = Nota();
    ASSERT_TRUE(danfe.FR().PrepareReport(&n));
    // QMarginsF takes left, top, right, bottom: the template has 5 at the sides and 4 at top and
    // bottom. With all four set to 5 further down, it is top and bottom that change.
    EXPECT_EQ(danfe.FR().frxReport().Margens(), QMarginsF(5, 4, 5, 4));
    for (auto m : {&TZOReDFeReport::SetMargemSuperior, &TZOReDFeReport::SetMargemInferior,
                   &TZOReDFeReport::SetMargemEsquerda, &TZOReDFeReport::SetMargemDireita})
        (danfe.*m)(5);
    // Prepared a second time because the margins are read from a prepared report, and the first
    // one was made with the zeros.
    ASSERT_TRUE(danfe.FR().PrepareReport(&n));
    EXPECT_EQ(danfe.FR().frxReport().Margens(), QMarginsF(5, 5, 5, 5));
}

TEST_F(ImpressaoDANFE, EventoComSeuDocumentoEInutilizacao) {
    TNFe& n = Nota();
    const QString chave = Digitos(n.infNFe.ID);
    // The last argument chooses the kind of event: 1 gives the cancellation, type 110111, and 2
    // the correction letter, type 110110.
    AcrescentarEvento(nfe.EventoNFe(), chave, 1);
    AcrescentarEvento(nfe.EventoNFe(), chave, 2);
    danfe.ImprimirEVENTOPDF();
    EXPECT_EQ(danfe.IndexImpressaoEventosIndividual(), 0);
    // The single quotes are part of the value, so a template comparing this variable must compare
    // with the quoted form.
    EXPECT_EQ(danfe.FR().Variavel(QStringLiteral("PossuiNFe")).toString(), QStringLiteral("'S'"));
    // The file name is made of the event type, the key, "01" and the suffix, which keeps two
    // events of the same document in separate files.
    const QString arqCanc = Saida() + QLatin1Char('/') + QStringLiteral("110111") + chave + QStringLiteral("01-procEventoNFe.pdf");
    const QString arqCCe = Saida() + QLatin1Char('/') + QStringLiteral("110110") + chave + QStringLiteral("01-procEventoNFe.pdf");
    ASSERT_TRUE(QFileInfo::exists(arqCanc));
    ASSERT_TRUE(QFileInfo::exists(arqCCe));
    EXPECT_EQ(danfe.ArquivoPDF(), arqCCe);
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first. The same
    // holds for the voiding's copy below.
    QFile::remove(Saida() + QStringLiteral("/evento_cancelamento.pdf"));
    QFile::copy(arqCanc, Saida() + QStringLiteral("/evento_cancelamento.pdf"));
    const QString texto = TextoPdf(arqCanc);
    for (const QString& t : {TInfEvento::DescricaoTipoEvento(teCancelamento), FormatarChaveAcesso(chave),
                             QStringLiteral("135260000999001"), QStringLiteral("Cliente desistiu da compra apos a emissao"),
                             QStringLiteral("PIZZARIA BELLA NAPOLI LTDA"), QStringLiteral("MERCADO BOM PRECO LTDA"),
                             QStringLiteral("000004501")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString();
    EXPECT_TRUE(TextoPdf(arqCCe).contains(QStringLiteral("para Rua das Flores 54")));
    EXPECT_EQ(InfoPdf(arqCanc).value(QStringLiteral("Title")), QStringLiteral("Eventos Nota Fiscal Eletrônica"));
    EXPECT_TRUE(SimbolosPdf(arqCanc).contains(QStringLiteral("CODE-128:") + chave));

    // The voiding.
    PreencherInutilizacao(nfe.InutNFe());
    danfe.ImprimirINUTILIZACAOPDF();
    // A voiding covers a range of numbers and has no document key, so the file takes the digits of
    // its own ID.
    const QString arqInut = Saida() + QLatin1Char('/') + Digitos(nfe.InutNFe().ID) + QStringLiteral("-procInutNFe.pdf");
    EXPECT_EQ(danfe.ArquivoPDF(), arqInut);
    ASSERT_TRUE(QFileInfo::exists(arqInut));
    QFile::remove(Saida() + QStringLiteral("/inutilizacao.pdf"));
    QFile::copy(arqInut, Saida() + QStringLiteral("/inutilizacao.pdf"));
    const QString inut = TextoPdf(arqInut);
    for (const char* t : {"INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E", "12.345.678/0001-95", "4600", "4610", "135260000777001",
                          "HOMOLOGAÇÃO - SEM VALOR FISCAL", "SP"})
        EXPECT_TRUE(inut.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(InfoPdf(arqInut).value(QStringLiteral("Title")), QStringLiteral("Inutilização de Numeração"));

    // Without its document among the loaded ones: no parties, no "PossuiNFe".
    nfe.NotasFiscais().Clear();
    danfe.SetNomeDocumento(QStringLiteral("evento_sem_nota.pdf"));
    danfe.ImprimirEVENTOPDF();
    // The earlier run had set this variable to 'S'. An invalid value shows that it is gone for an
    // event without its document, rather than set to something else.
    EXPECT_FALSE(danfe.FR().Variavel(QStringLiteral("PossuiNFe")).isValid());
    const QString sem = TextoPdf(Saida() + QStringLiteral("/evento_sem_nota.pdf"));
    EXPECT_TRUE(sem.contains(FormatarChaveAcesso(chave)));
    EXPECT_FALSE(sem.contains(QStringLiteral("MERCADO BOM PRECO LTDA")));
    danfe.SetNomeDocumento(QString());

    // With no events loaded nothing is printed or written.
    nfe.EventoNFe().Evento.Clear();
    // Emptied first, so that a path left by the earlier prints cannot pass for a file written by
    // the calls below.
    danfe.SetArquivoPDF(QString());
    danfe.ImprimirEVENTOPDF();
    danfe.ImprimirEVENTO();
    EXPECT_EQ(danfe.ArquivoPDF(), QString());
    EXPECT_EQ(vistas, 0);
}

// Checks each failure by message and by exception type, then the forms a template setting may
// take: empty, a template's own text, and a file path.
TEST_F(ImpressaoDANFE, FalhasComSeusTextos) {
    // Gets valid templates but no link to a TZOReNFe, so the missing link is the one thing that
    // can make its prints fail.
    TZOReNFeDANFEFR solto;
    solto.SetFastFile(danfe.FastFile());
    solto.SetFastFileEvento(danfe.FastFileEvento());
    solto.SetFastFileInutilizacao(danfe.FastFileInutilizacao());
    const QString naoLigado = QStringLiteral("Propriedade ZOReNFe não assinalada.");
    EXPECT_EQ(MensagemDe([&] { solto.ImprimirDANFE(); }), naoLigado);
    EXPECT_EQ(MensagemDe([&] { solto.ImprimirDANFEPDF(); }), naoLigado);
    EXPECT_EQ(MensagemDe([&] { solto.ImprimirEVENTO(); }), naoLigado);
    EXPECT_EQ(MensagemDe([&] { solto.ImprimirEVENTOPDF(); }), naoLigado);
    EXPECT_EQ(MensagemDe([&] { solto.ImprimirINUTILIZACAO(); }), naoLigado);
    EXPECT_THROW(solto.ImprimirDANFE(), EZOReNFeDANFEFR);

    // A document and an event are loaded so that the rows below have something to print and fail
    // for their template setting alone.
    TNFe& n = Nota();
    AcrescentarEvento(nfe.EventoNFe(), Digitos(n.infNFe.ID), 1);
    // The message is expected to quote the path exactly as given, upper-case extension included.
    const QString faltaDanfe = QStringLiteral("/nao/existe/DANFeRetrato.XML");
    // Each row breaks one of the three template settings, with a blank value or a path that does
    // not exist, and names the print call that must notice it. Two spaces count as blank, just
    // like an empty string.
    const struct {
        const char* caso;
        void (TZOReNFeDANFEFR::*ajuste)(const QString&);
        QString valor;
        std::function<void()> imprimir;
        QString mensagem;
    } casos[] = {
        {"DANFE vazio", &TZOReNFeDANFEFR::SetFastFile, QStringLiteral("  "), [&] { danfe.ImprimirDANFE(&n); },
         QStringLiteral("Caminho do arquivo de impressão do DANFE não assinalado.")},
        {"evento vazio", &TZOReNFeDANFEFR::SetFastFileEvento, QString(), [&] { danfe.ImprimirEVENTO(); },
         QStringLiteral("Caminho do arquivo de impressão do EVENTO não assinalado.")},
        {"inutilização vazia", &TZOReNFeDANFEFR::SetFastFileInutilizacao, QString(), [&] { danfe.ImprimirINUTILIZACAO(); },
         QStringLiteral("Caminho do arquivo de impressão de INUTILIZAÇÃO não assinalado.")},
        {"DANFE sem arquivo", &TZOReNFeDANFEFR::SetFastFile, faltaDanfe, [&] { danfe.ImprimirDANFEPDF(&n); },
         QStringLiteral("Caminho do arquivo de impressão do DANFE \"/nao/existe/DANFeRetrato.XML\" inválido.")},
        {"evento sem arquivo", &TZOReNFeDANFEFR::SetFastFileEvento, QStringLiteral("/nao/existe/EVENTOS.xml"),
         [&] { danfe.ImprimirEVENTOPDF(&n); },
         QStringLiteral("Caminho do arquivo de impressão do EVENTO \"/nao/existe/EVENTOS.xml\" inválido.")},
        {"inutilização sem arquivo", &TZOReNFeDANFEFR::SetFastFileInutilizacao, QStringLiteral("/nao/INUTILIZACAO.xml"),
         [&] { danfe.ImprimirINUTILIZACAOPDF(); },
         QStringLiteral("Caminho do arquivo de impressão de INUTILIZAÇÃO \"/nao/INUTILIZACAO.xml\" inválido.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TZOReNFeDANFEFR& d = danfe;
        // The row's setter tells which getter to read. The old value is put back after the checks,
        // so that the next row has just its own setting broken.
        const QString antes = c.ajuste == &TZOReNFeDANFEFR::SetFastFile         ? d.FastFile()
                              : c.ajuste == &TZOReNFeDANFEFR::SetFastFileEvento ? d.FastFileEvento()
                                                                                : d.FastFileInutilizacao();
        (d.*c.ajuste)(c.valor);
        danfe.SetArquivoPDF(QStringLiteral("anterior.pdf"));
        // The call runs twice, once for its text and once for its type, so a failed print must
        // leave the component in a state where the same call fails again in the same way.
        EXPECT_EQ(MensagemDe(c.imprimir), c.mensagem);
        EXPECT_THROW(c.imprimir(), EZOReNFeDANFEFR);
        (d.*c.ajuste)(antes);
    }
    // An empty setting gives no prepared report rather than a failure.
    danfe.SetFastFile(QString());
    EXPECT_EQ(danfe.PreparedReport(), nullptr);
    // The setting may be the template itself; a template the engine cannot read fails there.
    QFile f(QStringLiteral(":/danfe/DANFeRetrato.xml"));
    // A template in the Qt resources is read into a string and passed as the setting, in place of
    // a path. One document is loaded, hence the single page.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    danfe.SetFastFile(QString::fromUtf8(f.readAll()));
    Relatorio::TRelatorio* r = danfe.PreparedReport();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Paginas(), 1);
    // This text is taken as a template and not as a path, so the failure is the report engine's
    // ERelatorio and not EZOReNFeDANFEFR. The templates the engine accepts here carry version 1,
    // as in the last test.
    danfe.SetFastFile(QStringLiteral("<relatorio versao=\"9\"/>"));
    EXPECT_THROW(danfe.ImprimirDANFE(&n), Relatorio::ERelatorio);
    // A file name in lower case loads that file.
    const QString copia = Saida() + QStringLiteral("/copia_retrato.xml");
    QFile::remove(copia);
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/danfe/DANFeRetrato.xml"), copia));
    danfe.SetFastFile(copia);
    EXPECT_TRUE(danfe.FR().PrepareReport(&n));
    // An event position beyond the loaded ones fails and prints nothing.
    danfe.SetIndexImpressaoEventosIndividual(5);
    EXPECT_ANY_THROW(danfe.FR().ImprimirEVENTO());
    EXPECT_EQ(vistas, 0);
}

TEST_F(ImpressaoDANFE, ImpressaoPeloNomeChegaAoSpoolerComoUmTrabalhoPdf) {
    // Stands in for the system's print queues: two of them, with "Escritorio" as the default.
    test::SpoolerFalso spooler({QStringLiteral("DANFE_A4"), QStringLiteral("Escritorio")}, QStringLiteral("Escritorio"));
    QStringList chaves;
    for (int i = 0; i < 3; ++i) {
        TOpcoesNFe o;
        o.numero = 9001 + i;
        chaves << Digitos(Nota(o).infNFe.ID);
    }
    // Lower case on purpose: the job must reach the queue "DANFE_A4", so printer names are matched
    // without regard to case.
    danfe.SetImpressora(QStringLiteral("danfe_a4"));
    danfe.SetNumCopias(2);
    danfe.ImprimirDANFE();
    // The job may arrive after the print call has returned, so the test waits for it before
    // reading the list. Three documents in two copies must give one job with a copy count of 2,
    // not several jobs.
    ASSERT_TRUE(spooler.EsperarTrabalhos(1));
    auto trabalhos = spooler.Trabalhos();
    ASSERT_EQ(trabalhos.size(), 1);
    EXPECT_EQ(trabalhos[0].fila, QStringLiteral("DANFE_A4"));
    EXPECT_EQ(trabalhos[0].formato, QStringLiteral("application/pdf"));
    EXPECT_EQ(trabalhos[0].copias, 2);
    const QString texto = TextoPdfBytes(trabalhos[0].dados);
    for (const QString& c : chaves) EXPECT_TRUE(texto.contains(FormatarChaveAcesso(c)));
    // No printer named: the system's default queue; the print dialog may change it or cancel.
    danfe.SetImpressora(QString());
    danfe.SetNumCopias(1);
    danfe.ImprimirDANFE(&nfe.NotasFiscais()[0].NFe());
    // The spooler counts jobs from the start of the test, so this print is the second job, at
    // index 1.
    ASSERT_TRUE(spooler.EsperarTrabalhos(2));
    EXPECT_EQ(spooler.Trabalhos().at(1).fila, QStringLiteral("Escritorio"));
    danfe.SetMostraSetup(true);
    QString oferecida;
    // The hook receives the printer and the number of copies by reference and cancels the print by
    // returning false. It captures a local of this test, so nothing may print through it after the
    // body ends; TearDown removes it.
    TZOReNFeDANFEFR::DialogoImpressao() = [&](QString& impressora, int&) {
        oferecida = impressora;
        return false;
    };
    danfe.ImprimirDANFE(&nfe.NotasFiscais()[0].NFe());
    EXPECT_EQ(oferecida, QStringLiteral("Escritorio"));
    // The wait for a third job has to run out, which shows that the cancelled print sent nothing,
    // not even late.
    EXPECT_FALSE(spooler.EsperarTrabalhos(3, 300));
    EXPECT_EQ(spooler.Trabalhos().size(), 2);
}

// The component shows, hides or fills certain objects of a template by their names. A small
// template passed as text holds just those names, and each effect is checked in the report object
// and in the PDF.
TEST_F(ImpressaoDANFE, ObjetosDoModeloTratadosPeloNomeAntesDeImprimir) {
    // A receipt template of our own with the names the component handles.
    const QString modelo = QStringLiteral(R"(<relatorio versao="1"><pagina formato="A4"/>
        <dados nome="Parametros"/><dados nome="CalculoImposto"/><dados nome="Identificacao"/>
        <titulo nome="ReportTitle1" altura="30"><imagem nome="ImgLogo" largura="10" altura="10" campo="Parametros.LogoCarregado"/>
          <texto x="20" largura="60" altura="5">LOGO [Parametros.Imagem]</texto></titulo>
        <mestre dados="Identificacao"><registro altura="60">
          <imagem nome="ImgQrCode1" x="0" y="0" largura="40" altura="40"/>
          <texto nome="Memo25" x="50" largura="60" altura="5">CONTINGENCIA [Parametros.Contingencia_Valor]</texto>
          <texto nome="ValorTributos" x="50" y="6" largura="60" altura="5">TRIBUTOS</texto>
          <texto nome="ChildContingenciaCabecalho" x="50" y="12" largura="60" altura="5">EMITIDA EM CONTINGENCIA</texto>
        </registro></mestre></relatorio>)");
    danfe.SetFastFile(modelo);
    // The last four flags are the expected visibility. The first row has a logo and taxes of 12.5,
    // so the title and ValorTributos show and the contingency text is hidden; the second, offline
    // with neither, reverses all three. Memo25 shows in both.
    const struct {
        const char* caso;
        TZOReTipoEmissao emis;
        bool logo;
        double tributos;
        bool memo25, valorTributos, contingencia, titulo;
    } casos[] = {
        {"normal com logo e tributos", teNormal, true, 12.5, true, true, false, true},
        {"offline sem logo e sem tributos", teOffLine, false, 0, true, false, true, false},
    };
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString logoArquivo = Saida() + QStringLiteral("/logo_teste.png");
    logo.save(logoArquivo);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        nfe.NotasFiscais().Clear();
        TOpcoesNFe o;
        // Model 65 is the consumer receipt, the NFC-e, which carries a QR code.
        o.modelo = 65;
        o.tpEmis = c.emis;
        TNFe& n = Nota(o);
        n.infNFeSupl.qrCode = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") +
                              Digitos(n.infNFe.ID) + QStringLiteral("|2|1|1|ABCDEF");
        n.Total.ICMSTot.vTotTrib = Currency::FromDouble(c.tributos);
        danfe.SetLogo(c.logo ? logoArquivo : QString());
        // The emission type goes into the name, so the two cases write different files.
        danfe.SetNomeDocumento(QStringLiteral("nomes_%1.pdf").arg(int(c.emis)));
        danfe.ImprimirDANFEPDF(&n);
        Relatorio::TRelatorio& r = danfe.FR().frxReport();
        // Read after the print, when the visibility of the objects has been settled for this
        // document.
        EXPECT_EQ(r.Visivel(QStringLiteral("ReportTitle1")), c.titulo);
        EXPECT_EQ(r.Visivel(QStringLiteral("Memo25")), c.memo25);
        EXPECT_EQ(r.Visivel(QStringLiteral("ValorTributos")), c.valorTributos);
        EXPECT_EQ(r.Visivel(QStringLiteral("ChildContingenciaCabecalho")), c.contingencia);
        const QString texto = TextoPdf(danfe.ArquivoPDF());
        EXPECT_EQ(texto.contains(QStringLiteral("TRIBUTOS")), c.valorTributos);
        // The whole phrase is needed: Memo25 is visible in both cases and also prints the word
        // "CONTINGENCIA", so searching for that alone would find it in the normal emission too.
        EXPECT_EQ(texto.contains(QStringLiteral("EMITIDA EM CONTINGENCIA")), c.contingencia);
        EXPECT_EQ(texto.contains(QStringLiteral("LOGO")), c.titulo);
        EXPECT_TRUE(SimbolosPdf(danfe.ArquivoPDF()).contains(QStringLiteral("QR-Code:") + n.infNFeSupl.qrCode));
    }
    danfe.SetLogo(QString());
    danfe.SetNomeDocumento(QString());
}

}  // namespace
