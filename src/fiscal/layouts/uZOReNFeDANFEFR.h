#pragma once
// TZOReNFeDANFEFR: the A4 DANFE of an NF-e, the print of its events and of a number voiding,
// laid out by report templates (our engine's format) bound to the datasets of its module
// TZOReNFeFRClass. Linked to an NF-e component, it prints the documents, events and voiding
// that component holds: in the preview window, on a named printer (the system's default queue
// when none is named) or as PDF to a file or a stream.
//
// The built-in templates live in the resource folder ":/danfe/"; DanfeModelo() gives the path
// of one, a file of the same name in the program folder's DOCUMENTOS/REPORT taking its place.
#include "fiscal/layouts/uZOReNFeDANFEClass.h"
#include "fiscal/layouts/uZOReNFeFRClass.h"

#include <functional>
#include <memory>

namespace zunfo {

class EZOReNFeDANFEFR : public Exception {
public:
    using Exception::Exception;
};

class TZOReNFeDANFEFR : public TZOReNFeDANFEClass {
public:
    TZOReNFeDANFEFR();
    ~TZOReNFeDANFEFR() override;
    QString NomeClasse() const override { return QStringLiteral("TZOReNFeDANFEFR"); }

    TZOReNFeFRClass& FR() { return *FdmDanfe; }

    // MarcaDaguaMSG (the base's) is appended to the stamps of the DANFE.

    // Settings kept in the module.
    const QString& FastFile() const { return FdmDanfe->FastFile; }
    void SetFastFile(const QString& v) { FdmDanfe->FastFile = v; }
    const QString& FastFileEvento() const { return FdmDanfe->FastFileEvento; }
    void SetFastFileEvento(const QString& v) { FdmDanfe->FastFileEvento = v; }
    const QString& FastFileInutilizacao() const { return FdmDanfe->FastFileInutilizacao; }
    void SetFastFileInutilizacao(const QString& v) { FdmDanfe->FastFileInutilizacao = v; }
    bool IncorporarBackgroundPdf() const { return FdmDanfe->IncorporarBackgroundPdf; }
    void SetIncorporarBackgroundPdf(bool v) { FdmDanfe->IncorporarBackgroundPdf = v; }
    bool IncorporarFontesPdf() const { return FdmDanfe->IncorporarFontesPdf; }
    void SetIncorporarFontesPdf(bool v) { FdmDanfe->IncorporarFontesPdf = v; }
    bool OtimizaImpressaoPdf() const { return FdmDanfe->OtimizaImpressaoPdf; }
    void SetOtimizaImpressaoPdf(bool v) { FdmDanfe->OtimizaImpressaoPdf = v; }
    TfrxPrintMode PrintMode() const { return FdmDanfe->PrintMode; }
    void SetPrintMode(TfrxPrintMode v) { FdmDanfe->PrintMode = v; }
    int PrintOnSheet() const { return FdmDanfe->PrintOnSheet; }
    void SetPrintOnSheet(int v) { FdmDanfe->PrintOnSheet = v; }
    const TBorderIcons& BorderIcon() const { return FdmDanfe->BorderIcon; }
    void SetBorderIcon(const TBorderIcons& v) { FdmDanfe->BorderIcon = v; }
    bool ExibeCaptionButton() const { return FdmDanfe->ExibeCaptionButton; }
    void SetExibeCaptionButton(bool v) { FdmDanfe->ExibeCaptionButton = v; }
    TfrxZoomMode ZoomModePadrao() const { return FdmDanfe->ZoomModePadrao; }
    void SetZoomModePadrao(TfrxZoomMode v) { FdmDanfe->ZoomModePadrao = v; }
    bool ThreadSafe() const { return FdmDanfe->ThreadSafe; }
    void SetThreadSafe(bool v) { FdmDanfe->ThreadSafe = v; }

    // The report after preparing the DANFE, the event or the voiding; none when the template
    // setting is empty or nothing was prepared. Each read prepares anew.
    Relatorio::TRelatorio* PreparedReport() { return FdmDanfe->GetPreparedReport(); }
    Relatorio::TRelatorio* PreparedReportEvento() { return FdmDanfe->GetPreparedReportEvento(); }
    Relatorio::TRelatorio* PreparedReportInutilizacao() { return FdmDanfe->GetPreparedReportInutilizacao(); }

    void ImprimirDANFE(TNFe* NFE = nullptr) override;
    void ImprimirDANFEResumido(TNFe* NFE = nullptr) override;
    void ImprimirDANFEPDF(TNFe* NFE = nullptr) override;
    void ImprimirDANFEPDF(QIODevice& AStream, TNFe* ANFe = nullptr) override;
    void ImprimirEVENTO(TNFe* NFE = nullptr) override;
    void ImprimirEVENTOPDF(TNFe* NFE = nullptr) override;
    void ImprimirEVENTOPDF(QIODevice& AStream, TNFe* ANFe = nullptr) override;
    void ImprimirINUTILIZACAO(TNFe* NFE = nullptr) override;
    void ImprimirINUTILIZACAOPDF(TNFe* NFE = nullptr) override;
    void ImprimirINUTILIZACAOPDF(QIODevice& AStream, TNFe* ANFe = nullptr) override;

    // The preview window; the program installs its own here (tests their double).
    using TVisualizador = std::function<void(Relatorio::TRelatorio&, const TOpcoesPreviewFR&)>;
    static TVisualizador& Visualizador();
    // The print dialog shown when MostraSetup is on: may change the printer and the copies;
    // false cancels the print. Unset, the print goes as set.
    using TDialogoImpressao = std::function<bool(QString& AImpressora, int& ACopias)>;
    static TDialogoImpressao& DialogoImpressao();

    // The template of that name: DOCUMENTOS/REPORT/<nome> of the program folder when present,
    // else the built-in one.
    static QString DanfeModelo(const QString& ANome);

private:
    std::unique_ptr<TZOReNFeFRClass> FdmDanfe;
};

}  // namespace zunfo
