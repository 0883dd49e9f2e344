// The report half of TZOReNFeFRClass: loading a template, applying the print settings,
// preparing the DANFE, event and voiding reports, showing, printing and exporting them, and
// the before-print handling of the templates' objects by name.
#include "core/uDmHelpers.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/layouts/uZOReNFeDANFEFR.h"
#include "fiscal/layouts/uZOReNFeFRClass.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/webservices/uDFeRequisicoes.h"
#include "platform/report/uRelatorio.h"
#include "platform/uZOReSpooler.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>

namespace zunfo {

namespace {

// Document ids carry a letter prefix, so key comparisons and PDF names use the digits alone:
// "NFe3519..." becomes "3519...".
QString Digitos(const QString& s) { return ZOReCampos::SomenteDigitos(s); }

}  // namespace

// Takes a zero-based index and answers null for a missing component or an index out of range, so
// callers can test the pointer instead of checking bounds. The pointer leads into the component's
// own list; nothing is copied or owned here.
TNFe* TZOReNFeFRClass::DocumentoCarregado(int AIndice) const {
    TZOReNFe* c = DANFEClassOwner().ZOReNFe();
    if (!c || AIndice < 0 || AIndice >= c->NotasFiscais().Count()) return nullptr;
    return &c->NotasFiscais().Items(AIndice).NFe();
}

// Zero without a component, so loops over the loaded notes simply don't run.
int TZOReNFeFRClass::DocumentosCarregados() const {
    TZOReNFe* c = DANFEClassOwner().ZOReNFe();
    return c ? c->NotasFiscais().Count() : 0;
}

// An unknown name gives an invalid QVariant rather than an error.
QVariant TZOReNFeFRClass::Variavel(const QString& ANome) const { return FVariaveis.value(ANome); }

// First step of each preparation. It picks the template for the type, loads it, and copies the
// preview, printer and copy settings that MostrarOuImprimir reads later. A blank or missing
// template throws before anything is loaded.
void TZOReNFeFRClass::CarregarModelo(TTipoModelo ATipo) {
    TZOReNFeDANFEFR& o = DANFEClassOwner();
    SetDataSetsToFrxReport();
    const QString& ajuste = ATipo == TTipoModelo::DANFE ? FastFile : ATipo == TTipoModelo::EVENTO ? FastFileEvento
                                                                                                   : FastFileInutilizacao;
    const QString prefixo = ATipo == TTipoModelo::DANFE    ? QStringLiteral("Caminho do arquivo de impressão do DANFE")
                            : ATipo == TTipoModelo::EVENTO ? QStringLiteral("Caminho do arquivo de impressão do EVENTO")
                                                           : QStringLiteral("Caminho do arquivo de impressão de INUTILIZAÇÃO");
    const QString modelo = ajuste.trimmed();
    if (modelo.isEmpty()) throw EZOReNFeDANFEFR(prefixo + QStringLiteral(" não assinalado."));
    // Stays false if loading throws, so a failed load isn't taken for a usable report. The
    // variables are emptied here too, which means they have to be filled after this call and never
    // before it.
    FRelatorioCarregado = false;
    FVariaveis.clear();
    // A name ending in our templates' extension is a file; any other text is the template.
    if (modelo.right(4).toUpper() == u".XML") {
        if (!QFileInfo(modelo).isFile()) throw EZOReNFeDANFEFR(prefixo + QStringLiteral(" \"") + modelo + QStringLiteral("\" inválido."));
        frxReport().CarregarArquivo(modelo);
    } else {
        frxReport().CarregarBytes(modelo.toUtf8(), QStringLiteral("modelo"));
    }
    FRelatorioCarregado = true;
    FOpcoesPreview.ExibeCaptionButton = ExibeCaptionButton;
    FOpcoesPreview.ZoomMode = ZoomModePadrao;
    FOpcoesPreview.BorderIcon = BorderIcon;
    // The DANFE can't be edited in the preview; the event and voiding reports can.
    FOpcoesPreview.PermiteEditar = ATipo != TTipoModelo::DANFE;
    if (o.Impressora().isEmpty()) SelecionaImpressoraPadrao();
    else FImpressora = o.Impressora();
    FCopias = o.NumCopias();
}

// Clearing first means a failed lookup leaves an empty name, which MostrarOuImprimir turns into
// its own error. Previewing and PDF export still work without a printer.
void TZOReNFeFRClass::SelecionaImpressoraPadrao() {
    FImpressora.clear();
    try {
        FImpressora = Spooler::Padrao();
    } catch (const std::exception&) {
        // No spooler: the print fails later with its own reason.
    }
}

void TZOReNFeFRClass::AjustaMargensPaginas() {
    TZOReNFeDANFEFR& o = DANFEClassOwner();
    frxReport().SetMargens(o.MargemEsquerda(), o.MargemSuperior(), o.MargemDireita(), o.MargemInferior());
}

// Binds the current data to the loaded template just before it is prepared. It runs again for each
// note, because the data sets and variables then hold that note's values.
void TZOReNFeFRClass::AplicarDados() {
    Relatorio::TRelatorio& r = frxReport();
    for (TDataSetFR* d : FEnabledDataSets)
        if (d->Enabled && r.DeclaraDados(d->UserName())) r.SetDados(d->UserName(), d->Tabela());
    for (auto it = FVariaveis.cbegin(); it != FVariaveis.cend(); ++it) r.SetVariavel(it.key(), it.value());
    // The handler captures this object, so the object must still exist whenever the report runs
    // it.
    r.SetAntesImprimir([this](const QString& nome, Relatorio::TRelatorio& rel) { TrataAntesImprimir(nome, rel); });
    // A logo whose bytes are no picture prints nothing rather than stopping the print.
    const QByteArray logo = Parametros().Valor(QStringLiteral("LogoCarregado")).toByteArray();
    // With no logo bytes the object stays visible; it is hidden when there are bytes that don't
    // decode as an image.
    if (r.Existe(QStringLiteral("ImgLogo")))
        r.SetVisivel(QStringLiteral("ImgLogo"), logo.isEmpty() || !QImage::fromData(logo).isNull());
}

void TZOReNFeFRClass::Preparar(bool ADescartar) {
    AplicarDados();
    // The flag is inverted on the way: ADescartar asks for a fresh report, while the engine is
    // told whether to keep the pages already prepared.
    frxReport().Preparar(!ADescartar);
}

// With a note given, that note alone is prepared. Otherwise the individual print index decides:
// below 1 means all loaded notes, and from 1 up it is the one-based position of a single note.
// Returns false when no note was there to prepare, and the callers then show or print nothing.
bool TZOReNFeFRClass::PrepareReport(TNFe* ANFE) {
    CarregarModelo(TTipoModelo::DANFE);
    if (ANFE) {
        // The field has to be set before CarregaDadosNFe, which takes no argument, and
        // TrataAntesImprimir reads it again while the pages are built.
        NFe = ANFE;
        CarregaDadosNFe();
        AjustaMargensPaginas();
        Preparar(true);
        return true;
    }
    if (!DANFEClassOwner().ZOReNFe()) throw EZOReNFeDANFEFR(QStringLiteral("Propriedade ZOReNFe não assinalada."));
    const int indice = DANFEClassOwner().IndexImpressaoIndividual();
    bool preparou = false;
    if (indice < 1) {
        for (int i = 0; i < DocumentosCarregados(); ++i) {
            NFe = DocumentoCarregado(i);
            CarregaDadosNFe();
            AjustaMargensPaginas();
            // The first note discards old pages and the rest append: three notes call this with
            // true, false, false and end up as one report.
            Preparar(i == 0);
            preparou = true;
        }
    } else if (TNFe* n = DocumentoCarregado(indice - 1)) {
        NFe = n;
        CarregaDadosNFe();
        AjustaMargensPaginas();
        Preparar(true);
        preparou = true;
    }
    return preparou;
}

// Prepares the event chosen by the one-based event index, together with its note when one is given
// or can be found among those loaded. A missing note is no error: the event is still prepared
// without it.
bool TZOReNFeFRClass::PrepareReportEvento(TNFe* ANFE) {
    TZOReNFeDANFEFR& o = DANFEClassOwner();
    SetDataSetsToFrxReport();
    if (o.IndexImpressaoEventosIndividual() == 0) o.SetIndexImpressaoEventosIndividual(1);
    // An individual index of -2 lets successive events pile up in one report: event 1 starts it
    // afresh, and events 2, 3 and so on append. With another index, each event replaces the
    // previous pages.
    const bool descartar = o.IndexImpressaoIndividual() != -2 || o.IndexImpressaoEventosIndividual() == 1;
    CarregarModelo(TTipoModelo::EVENTO);
    TZOReNFe* c = o.ZOReNFe();
    if (!c) throw EZOReNFeDANFEFR(QStringLiteral("Propriedade ZOReNFe não assinalada."));
    Evento = &c->EventoNFe();
    CarregaDadosEventos();
    // Drops the note of an earlier print, so an event without a match doesn't show that note's
    // data.
    NFe = nullptr;
    if (ANFE) {
        NFe = ANFE;
    } else {
        const int pos = o.IndexImpressaoEventosIndividual() - 1;
        // An event id holds, in digits, the six-digit event type, the 44-digit access key and then
        // the sequence number. Skipping six and taking 44 leaves the key to compare with each
        // note.
        const QString chave = Digitos(Evento->Evento[pos].InfEvento.id).mid(6, 44);
        for (int i = 0; i < DocumentosCarregados(); ++i) {
            TNFe* n = DocumentoCarregado(i);
            if (Digitos(n->infNFe.ID).compare(chave, Qt::CaseInsensitive) == 0) {
                NFe = n;
                // Stored one-based, as PrepareReport expects: a match at i = 0 is saved as 1.
                o.SetIndexImpressaoIndividual(i + 1);
                break;
            }
        }
    }
    if (NFe) {
        // The single quotes belong to the value. The variable is absent when no note was found,
        // since CarregarModelo emptied the list.
        FVariaveis.insert(QStringLiteral("PossuiNFe"), QStringLiteral("'S'"));
        CarregaDadosNFe();
    }
    AjustaMargensPaginas();
    Preparar(descartar);
    return true;
}

// Prints from the reply to the voiding request, not from the request itself.
bool TZOReNFeFRClass::PrepareReportInutilizacao() {
    CarregarModelo(TTipoModelo::INUTILIZACAO);
    TZOReNFe* c = DANFEClassOwner().ZOReNFe();
    if (!c) throw EZOReNFeDANFEFR(QStringLiteral("Propriedade ZOReNFe não assinalada."));
    Inutilizacao = &c->InutNFe().RetInutNFe;
    CarregaDadosInutilizacao();
    AjustaMargensPaginas();
    Preparar(true);
    return true;
}

// A blank template gives null here, whereas PrepareReport would throw. The result points to the
// shared report object, so use it before the next preparation changes it; the event and voiding
// versions below work the same way.
Relatorio::TRelatorio* TZOReNFeFRClass::GetPreparedReport() {
    if (FastFile.trimmed().isEmpty()) return nullptr;
    return PrepareReport(nullptr) ? &frxReport() : nullptr;
}

Relatorio::TRelatorio* TZOReNFeFRClass::GetPreparedReportEvento() {
    if (FastFileEvento.trimmed().isEmpty()) return nullptr;
    return PrepareReportEvento(nullptr) ? &frxReport() : nullptr;
}

Relatorio::TRelatorio* TZOReNFeFRClass::GetPreparedReportInutilizacao() {
    if (FastFileInutilizacao.trimmed().isEmpty()) return nullptr;
    return PrepareReportInutilizacao() ? &frxReport() : nullptr;
}

// Expects a prepared report. Preview wins over printing: once the viewer has been called, nothing
// is sent to the printer from here.
void TZOReNFeFRClass::MostrarOuImprimir() {
    TZOReNFeDANFEFR& o = DANFEClassOwner();
    if (o.MostraPreview()) {
        const auto& ver = TZOReNFeDANFEFR::Visualizador();
        if (!ver) throw EZOReNFeDANFEFR(QStringLiteral("A janela de visualização de relatórios não está disponível."));
        ver(frxReport(), FOpcoesPreview);
        return;
    }
    QString impressora = FImpressora;
    // A copy count of zero or less prints one copy.
    int copias = qMax(1, FCopias);
    // The dialog may change both the printer and the copies. Cancelling it ends the print quietly,
    // and with no dialog registered the print goes on with the values at hand.
    if (o.MostraSetup() && TZOReNFeDANFEFR::DialogoImpressao() && !TZOReNFeDANFEFR::DialogoImpressao()(impressora, copias))
        return;
    if (impressora.trimmed().isEmpty())
        throw EZOReNFeDANFEFR(QStringLiteral("Nenhuma impressora informada e o sistema não tem impressora padrão."));
    frxReport().Imprimir(impressora, copias);
}

void TZOReNFeFRClass::ImprimirDANFE(TNFe* ANFE) {
    // Forces the index below 1, so a call without a note prints all loaded notes even if an
    // earlier print had picked one. ImprimirDANFEResumido keeps the index as it stands.
    DANFEClassOwner().SetIndexImpressaoIndividual(-1);
    if (PrepareReport(ANFE)) MostrarOuImprimir();
}

void TZOReNFeFRClass::ImprimirDANFEResumido(TNFe* ANFE) {
    if (PrepareReport(ANFE)) MostrarOuImprimir();
}

// The argument is ignored; the note is looked up by the key inside the event id. ImprimirEVENTOPDF
// does pass its note on.
void TZOReNFeFRClass::ImprimirEVENTO(TNFe*) {
    if (PrepareReportEvento(nullptr)) MostrarOuImprimir();
}

void TZOReNFeFRClass::ImprimirINUTILIZACAO(TNFe*) {
    if (PrepareReportInutilizacao()) MostrarOuImprimir();
}

void TZOReNFeFRClass::ImprimirDANFEPDF(TNFe* ANFE, QIODevice* AStream) {
    const bool ok = PrepareReport(ANFE);
    ExportarPDF(ok, TTipoModelo::DANFE, AStream);
}

void TZOReNFeFRClass::ImprimirEVENTOPDF(TNFe* ANFE, QIODevice* AStream) {
    const bool ok = PrepareReportEvento(ANFE);
    ExportarPDF(ok, TTipoModelo::EVENTO, AStream);
}

void TZOReNFeFRClass::ImprimirINUTILIZACAOPDF(TNFe*, QIODevice* AStream) {
    const bool ok = PrepareReportInutilizacao();
    ExportarPDF(ok, TTipoModelo::INUTILIZACAO, AStream);
}

// Writes the prepared report to the stream if there is one, or else to a file whose path is left
// in FileName for the caller.
void TZOReNFeFRClass::ExportarPDF(bool APreparou, TTipoModelo ATipo, QIODevice* AStream) {
    TZOReNFeDANFEFR& o = DANFEClassOwner();
    TfrxPDFExport& e = FfrxPDFExport;
    if (!APreparou) {
        // Clears the path of an earlier export, so it can't be mistaken for the result of this
        // one.
        e.FileName.clear();
        return;
    }
    const QString titulo = ATipo == TTipoModelo::DANFE    ? QStringLiteral("Nota Fiscal Eletrônica")
                           : ATipo == TTipoModelo::EVENTO ? QStringLiteral("Eventos Nota Fiscal Eletrônica")
                                                          : QStringLiteral("Inutilização de Numeração");
    e.Author = e.Creator = e.Producer = o.Sistema();
    e.Title = e.Subject = e.Keywords = titulo;
    e.EmbeddedFonts = IncorporarFontesPdf;
    e.Background = IncorporarBackgroundPdf;
    e.PrintOptimized = OtimizaImpressaoPdf;
    const bool dialogo = e.ShowDialog;
    e.ShowDialog = false;
    // Puts ShowDialog back on every way out, including the throws below.
    struct Restaurar {
        bool& f;
        bool v;
        ~Restaurar() { f = v; }
    } restaurar{e.ShowDialog, dialogo};
    frxReport().SetMetadadosPdf({e.Title, e.Author, e.Subject, e.Keywords, e.Creator, e.Producer});
    if (AStream) {
        // The PDF is built before the stream is opened, so a failure while building it leaves the
        // destination unopened. The stream isn't closed here, even if it was opened here.
        const QByteArray pdf = frxReport().Pdf();
        if (!AStream->isOpen() && !AStream->open(QIODevice::WriteOnly))
            throw EZOReNFeDANFEFR(QStringLiteral("Não foi possível abrir o destino do PDF: ") + AStream->errorString());
        // A short write counts as a failure, since a cut-off PDF is useless.
        if (AStream->write(pdf) != pdf.size())
            throw EZOReNFeDANFEFR(QStringLiteral("Não foi possível gravar o PDF: ") + AStream->errorString());
        return;
    }
    QString id;
    switch (ATipo) {
    case TTipoModelo::DANFE: id = NFe ? Digitos(NFe->infNFe.ID) + QStringLiteral("-nfe.pdf") : QString(); break;
    case TTipoModelo::EVENTO: {
        const int pos = o.IndexImpressaoEventosIndividual() - 1;
        if (Evento && pos >= 0 && pos < Evento->Evento.Count())
            id = Digitos(Evento->Evento[pos].InfEvento.id) + QStringLiteral("-procEventoNFe.pdf");
        break;
    }
    case TTipoModelo::INUTILIZACAO:
        if (o.ZOReNFe()) id = Digitos(o.ZOReNFe()->InutNFe().ID) + QStringLiteral("-procInutNFe.pdf");
        break;
    }
    // A document name set by the caller replaces the name built from the id.
    const QString nome = o.NomeDocumento().trimmed().isEmpty() ? id : o.NomeDocumento().trimmed();
    const QString normal = QString(nome).replace(u'\\', u'/');
    // A folder in the name wins over PathPDF: "C:\out\a.pdf" splits into "C:/out/" and "a.pdf",
    // while plain "a.pdf" goes to PathPDF.
    const qsizetype barra = normal.lastIndexOf(u'/');
    QString pasta = barra >= 0 ? normal.left(barra + 1) : o.PathPDF();
    if (!pasta.endsWith(u'/')) pasta += u'/';
    e.FileName = pasta + (barra >= 0 ? normal.mid(barra + 1) : normal);
    if (!QDir().mkpath(pasta)) throw EZOReNFeDANFEFR(QStringLiteral("Não foi possível criar a pasta ") + pasta);
    frxReport().ExportarPdf(e.FileName);
}

// Called with an object's name before it prints. It adjusts objects by the names the templates
// use, and does nothing when there is no current note.
void TZOReNFeFRClass::TrataAntesImprimir(const QString& ANome, Relatorio::TRelatorio& r) {
    if (!NFe) return;
    const TNFe& n = *NFe;
    const bool comImagem = !Parametros().Texto(QStringLiteral("Imagem")).isEmpty();
    auto cabecalhoDoLogo = [&](const QString& cabecalho) {
        // The header shows only when there is an image, and the logo copies the visibility the
        // header has at that moment.
        if (ANome == cabecalho) r.SetVisivel(cabecalho, comImagem);
        else if (ANome == u"ImgLogo" && r.Existe(cabecalho)) r.SetVisivel(ANome, r.Visivel(cabecalho));
    };
    if (n.Ide.modelo == 55 && n.Ide.tpImp == tiSimplificado) cabecalhoDoLogo(QStringLiteral("PageHeader1"));
    // The remaining names belong to model 65, the consumer note; other models stop here.
    if (n.Ide.modelo != 65) return;
    cabecalhoDoLogo(QStringLiteral("ReportTitle1"));
    if (ANome.left(9) == u"ImgQrCode") {
        QString qr = n.infNFeSupl.qrCode.trimmed();
        // The code stored in the note comes first; the address is built only when that is blank
        // and a component is present.
        if (qr.isEmpty() && DANFEClassOwner().ZOReNFe()) qr = DANFEClassOwner().ZOReNFe()->GetURLQRCode(n);
        r.SetImagem(ANome, TdmHelpers::QrCodeBitmap(qr));
    } else if (ANome == u"Memo25") {
        r.SetVisivel(ANome, !Parametros().Texto(QStringLiteral("Contingencia_Valor")).isEmpty());
    } else if (ANome == u"ValorTributos") {
        r.SetVisivel(ANome, CalculoImposto().Valor(QStringLiteral("VTotTrib")).toDouble() > 0);
    } else if (ANome == u"ChildContingenciaCabecalho" || ANome == u"ChildContingenciaIdentificacao") {
        r.SetVisivel(ANome, n.Ide.tpEmis != teNormal);
    }
}

}  // namespace zunfo
