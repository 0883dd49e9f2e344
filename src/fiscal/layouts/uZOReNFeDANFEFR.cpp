/*
 * Passes DANFE, event and voiding prints on to one TZOReNFeFRClass module, which the object builds
 * with its own pointer and owns. The index setters run before a module call, to mark the document
 * or event it is for. After a print to a PDF file, the name held by the module's export is copied
 * into ArquivoPDF; the stream versions leave that property alone.
 */
#include "fiscal/layouts/uZOReNFeDANFEFR.h"

#include "core/uPaths.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QFileInfo>

// Stands outside the namespace because Q_INIT_RESOURCE can't be used inside one.
static void IniciarModelosDANFE() { Q_INIT_RESOURCE(relatorios_danfe); }

namespace zunfo {

TZOReNFeDANFEFR::TZOReNFeDANFEFR() {
    IniciarModelosDANFE();
    FdmDanfe = std::make_unique<TZOReNFeFRClass>(this);
}

// The module holds a pointer to this object, so it is destroyed first, while the object is still
// whole.
TZOReNFeDANFEFR::~TZOReNFeDANFEFR() { FdmDanfe.reset(); }

// One function-local static serves the whole program: assigning through the returned reference
// changes it for every object of the class.
TZOReNFeDANFEFR::TVisualizador& TZOReNFeDANFEFR::Visualizador() {
    static TVisualizador v;
    return v;
}

TZOReNFeDANFEFR::TDialogoImpressao& TZOReNFeDANFEFR::DialogoImpressao() {
    static TDialogoImpressao d;
    return d;
}

// Static, so it may run before an object exists; that is why it loads the resource itself. The
// built-in path comes back unchecked.
QString TZOReNFeDANFEFR::DanfeModelo(const QString& ANome) {
    IniciarModelosDANFE();
    const QString local = Paths::InProgramFolder(QStringLiteral("DOCUMENTOS/REPORT/") + ANome);
    return QFileInfo(local).isFile() ? local : QStringLiteral(":/danfe/") + ANome;
}

namespace {
TZOReNFe& Ligado(TZOReNFeDANFEFR& d) {
    if (!d.ZOReNFe()) throw EZOReNFeDANFEFR(QStringLiteral("Propriedade ZOReNFe não assinalada."));
    return *d.ZOReNFe();
}
}  // namespace

void TZOReNFeDANFEFR::ImprimirDANFE(TNFe* NFE) { FdmDanfe->ImprimirDANFE(NFE); }

void TZOReNFeDANFEFR::ImprimirDANFEResumido(TNFe* NFE) { FdmDanfe->ImprimirDANFEResumido(NFE); }

// Without a document, prints one PDF per note of the linked component, numbering from 1: three
// notes give indexes 1, 2, 3. An empty list prints nothing.
void TZOReNFeDANFEFR::ImprimirDANFEPDF(TNFe* NFE) {
    if (NFE) {
        FdmDanfe->ImprimirDANFEPDF(NFE);
        SetArquivoPDF(FdmDanfe->frxPDFExport().FileName);
        return;
    }
    TZOReNFe& c = Ligado(*this);
    for (int i = 0; i < c.NotasFiscais().Count(); ++i) {
        SetIndexImpressaoIndividual(i + 1);
        FdmDanfe->ImprimirDANFEPDF(nullptr);
        SetArquivoPDF(FdmDanfe->frxPDFExport().FileName);
    }
}

void TZOReNFeDANFEFR::ImprimirDANFEPDF(QIODevice& AStream, TNFe* ANFe) { FdmDanfe->ImprimirDANFEPDF(ANFe, &AStream); }

void TZOReNFeDANFEFR::ImprimirEVENTO(TNFe* NFE) {
    SetIndexImpressaoIndividual(-2);
    if (NFE) {
        SetIndexImpressaoEventosIndividual(1);
        FdmDanfe->ImprimirEVENTO(NFE);
        return;
    }
    TZOReNFe& c = Ligado(*this);
    for (int i = 0; i < c.EventoNFe().Evento.Count(); ++i) {
        SetIndexImpressaoEventosIndividual(i + 1);
        FdmDanfe->ImprimirEVENTO(nullptr);
    }
}

void TZOReNFeDANFEFR::ImprimirEVENTOPDF(TNFe* NFE) {
    SetIndexImpressaoIndividual(-1);
    // The destructor sets the event index back to 0 on every way out, including an exception from
    // Ligado or the module.
    struct Zerar {
        TZOReNFeDANFEFR& d;
        ~Zerar() { d.SetIndexImpressaoEventosIndividual(0); }
    } zerar{*this};
    if (NFE) {
        SetIndexImpressaoEventosIndividual(1);
        FdmDanfe->ImprimirEVENTOPDF(NFE);
        SetArquivoPDF(FdmDanfe->frxPDFExport().FileName);
        return;
    }
    TZOReNFe& c = Ligado(*this);
    for (int i = 0; i < c.EventoNFe().Evento.Count(); ++i) {
        SetIndexImpressaoEventosIndividual(i + 1);
        FdmDanfe->ImprimirEVENTOPDF(nullptr);
        SetArquivoPDF(FdmDanfe->frxPDFExport().FileName);
    }
}

void TZOReNFeDANFEFR::ImprimirEVENTOPDF(QIODevice& AStream, TNFe* ANFe) { FdmDanfe->ImprimirEVENTOPDF(ANFe, &AStream); }

void TZOReNFeDANFEFR::ImprimirINUTILIZACAO(TNFe* NFE) { FdmDanfe->ImprimirINUTILIZACAO(NFE); }

void TZOReNFeDANFEFR::ImprimirINUTILIZACAOPDF(TNFe* NFE) {
    FdmDanfe->ImprimirINUTILIZACAOPDF(NFE);
    SetArquivoPDF(FdmDanfe->frxPDFExport().FileName);
}

void TZOReNFeDANFEFR::ImprimirINUTILIZACAOPDF(QIODevice& AStream, TNFe* ANFe) {
    FdmDanfe->ImprimirINUTILIZACAOPDF(ANFe, &AStream);
}

}  // namespace zunfo
