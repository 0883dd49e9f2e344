/*
 * Ties one report-template DANFE to the NF-e module and installs the callbacks that configure,
 * preview and print it. InstalaDanfeNFe sets them and returns an owner whose deleter takes them
 * out again before the object is freed. The callbacks hold plain pointers to the DANFE and the
 * module, so the module must live at least as long as the returned owner. ExibeDanfeNFe is the
 * route for an XML text coming from the supplier import.
 */
#include "app/uDanfeNFe.h"

#include "fiscal/layouts/uZOReNFeDANFEFR.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "platform/forms/uVisualizaRelatorio.h"
#include "registry/forms/uFrmImportacaoNFe.h"
#include "core/Dialog.Sistema.h"

#include <QPrintDialog>
#include <QPrinter>

namespace zunfo {

namespace {
// The module currently linked, or null; the deleter reads it to know what to unlink. It holds one
// module, so one installation is expected at a time.
TdmNFeDados* g_dm = nullptr;
}  // namespace

void ExibeDanfeNFe(TdmNFeDados& dm, TZOReNFeDANFEFR& danfe, const QString& xml) {
    TNotasFiscais& notas = dm.ZOReNFe().NotasFiscais();
    // Imprimir works on the whole collection, so invoices left from earlier would be printed along
    // with this one.
    notas.Clear();
    notas.LoadFromString(xml, false);
    if (notas.Count() == 0) return;
    dm.ConfigurarNFe();
    danfe.SetMostraPreview(true);
    notas.Imprimir();
}

TDanfeNFePrograma InstalaDanfeNFe(TdmNFeDados& dm) {
    // The callbacks are cleared before the delete because they capture the pointer being freed.
    TDanfeNFePrograma danfe(new TZOReNFeDANFEFR(), [](TZOReNFeDANFEFR* d) {
        if (g_dm) {
            g_dm->SetZOReNFeDANFEFR(nullptr);
            g_dm->OnConfigurarDANFE = nullptr;
            g_dm->ImprimirDANFE = nullptr;
        }
        g_dm = nullptr;
        registry::SetExibeDANFE(nullptr);
        TZOReNFeDANFEFR::Visualizador() = nullptr;
        TZOReNFeDANFEFR::DialogoImpressao() = nullptr;
        delete d;
    });
    g_dm = &dm;
    TZOReNFeDANFEFR* d = danfe.get();
    dm.SetZOReNFeDANFEFR(d);
    dm.OnConfigurarDANFE = [d](const TConfigDANFeNFe& c) {
        d->SetFastFile(c.ArquivoDANFE);
        d->SetFastFileEvento(c.ArquivoEvento);
        d->SetFastFileInutilizacao(c.ArquivoInutilizacao);
        // Drops a watermark text left from an earlier document.
        d->MarcaDaguaMSG.clear();
        d->CasasDecimais().SetqCom(c.CasasDecimaisQuantidade);
        d->CasasDecimais().SetvUnCom(c.CasasDecimaisValorUnitario);
        d->CasasDecimais().SetMaskqCom(c.MascaraQuantidade);
        d->CasasDecimais().SetMaskvUnCom(c.MascaraValorUnitario);
    };
    // After an authorisation with EXIBIR_DANFE: the preview of the collection.
    dm.ImprimirDANFE = [&dm, d] {
        const bool antes = d->MostraPreview();
        d->SetMostraPreview(true);
        // Restores the flag in its destructor, so a preview setting of false is false again
        // afterwards even when Imprimir throws.
        struct Volta {
            TZOReNFeDANFEFR* d;
            bool v;
            ~Volta() { d->SetMostraPreview(v); }
        } volta{d, antes};
        dm.ZOReNFe().NotasFiscais().Imprimir();
    };
    // "Visualizar DANFE" of the supplier NF-e import: the invoice in the module's component,
    // configured, previewed.
    registry::SetExibeDANFE([&dm, d](const QString& xml) {
        try {
            ExibeDanfeNFe(dm, *d, xml);
        } catch (const Exception& e) {
            Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
        }
    });
    TZOReNFeDANFEFR::Visualizador() = [](Relatorio::TRelatorio& r, const TOpcoesPreviewFR& o) {
        TfrmVisualizaRelatorio preview(r);
        Qt::WindowFlags f = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        if (o.BorderIcon.biSystemMenu) f |= Qt::WindowSystemMenuHint;
        if (o.BorderIcon.biMinimize) f |= Qt::WindowMinimizeButtonHint;
        if (o.BorderIcon.biMaximize) f |= Qt::WindowMaximizeButtonHint;
        if (o.BorderIcon.biHelp) f |= Qt::WindowContextHelpButtonHint;
        preview.setWindowFlags(f);
        preview.setWindowTitle(QStringLiteral("DANFE"));
        // Whole page and many pages both fit the page; every other zoom mode fits the width.
        if (o.ZoomMode == zmWholePage || o.ZoomMode == zmManyPages) preview.AjustarPagina();
        else preview.AjustarLargura();
        preview.exec();
    };
    TZOReNFeDANFEFR::DialogoImpressao() = [](QString& impressora, int& copias) {
        QPrinter printer(QPrinter::HighResolution);
        // With no name given, QPrinter keeps the system's default printer.
        if (!impressora.isEmpty()) printer.setPrinterName(impressora);
        printer.setCopyCount(copias);
        QPrintDialog dialogo(&printer);
        dialogo.setWindowTitle(QStringLiteral("Imprimir DANFE"));
        // On cancel, impressora and copias keep the values they came in with.
        if (dialogo.exec() != QDialog::Accepted) return false;
        impressora = printer.printerName();
        copias = printer.copyCount();
        return true;
    };
    return danfe;
}

}  // namespace zunfo
