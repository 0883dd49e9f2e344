#pragma once
// The face of the SAT receipt layouts ("extrato" of the CF-e) that the engine prints through.
// The layouts (print tags, report form) derive from it; the link to the engine is two-way and
// kept symmetric. The six entry points only set what is printed (document, variant, stream);
// each layout overrides them, calls the base first and then produces its output.
#include "fiscal/base/uZOReDFeReport.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QIODevice;

namespace zunfo {

class TZOReSAT;
namespace CFe { class TCFe; }
namespace CFeCanc { class TCFeCanc; }

enum class TZOReSATExtratoFiltro { fiNenhum, fiPDF, fiHTML, fiSVG, fiPNG };
enum class TZOReSATExtratoLayOut { lCompleto, lResumido, lCancelamento };

class TZOReSATExtratoClass : public TZOReDFeReport {
public:
    TZOReSATExtratoClass();
    ~TZOReSATExtratoClass() override;

    TZOReSAT* ZOReSAT() const { return FZOReSAT; }
    // Replaces the link and links back: the engine's Extrato becomes this layout, and the
    // engine it leaves no longer points at it. Anything but a TZOReSAT is refused.
    void SetZOReSAT(TZOReComponent* AValue);

    bool ImprimeQRCode = true;
    bool ImprimeMsgOlhoNoImposto = true;
    bool ImprimeCPFNaoInformado = true;
    // The logo as a picture (the file's bytes, PNG or BMP); assigning copies it.
    const QByteArray& PictureLogo() const { return FPictureLogo; }
    void SetPictureLogo(const QByteArray& v) { FPictureLogo = v; }
    TZOReSATExtratoFiltro Filtro = TZOReSATExtratoFiltro::fiNenhum;
    // Filled with the state's default at each print when empty.
    QString MsgAppQRCode;
    bool ImprimeEmUmaLinha = true;
    bool ImprimeDescAcrescItem = true;
    bool ImprimeCodigoEan = false;
    bool ImprimeQRCodeLateral = true;
    bool ImprimeLogoLateral = true;

    TZOReSATExtratoLayOut LayOut() const { return FLayOut; }
    CFe::TCFe* CFe() const { return FCFe; }
    CFeCanc::TCFeCanc* CFeCanc() const { return FCFeCanc; }

    // A null document is the one loaded in the linked engine.
    virtual void ImprimirExtrato(CFe::TCFe* ACFe = nullptr);
    virtual void ImprimirExtratoResumido(CFe::TCFe* ACFe = nullptr);
    virtual void ImprimirExtratoCancelamento(CFe::TCFe* ACFe = nullptr, CFeCanc::TCFeCanc* ACFeCanc = nullptr);
    virtual void ImprimirExtrato(QIODevice& AStream, CFe::TCFe* ACFe = nullptr);
    virtual void ImprimirExtratoResumido(QIODevice& AStream, CFe::TCFe* ACFe = nullptr);
    virtual void ImprimirExtratoCancelamento(QIODevice& AStream, CFe::TCFe* ACFe = nullptr,
                                             CFeCanc::TCFeCanc* ACFeCanc = nullptr);

    // The folder given, trimmed, with its separator, followed by "SAT".
    QString MontarPathPDF(const QString& APath) override;

    // key|yyyymmddhhnnss|value with a point and two decimals|consumer|signature.
    static QString CalcularConteudoQRCode(const QString& ID, const QDateTime& dEmi_hEmi, double Valor, const QString& CNPJCPF,
                                          const QString& assinaturaQRCODE);
    // The default message about the consumers' app for a state code.
    static QString MensagemAppPadrao(int cUF);

    // What every SAT layout reads the same way: the 44 digits of the key (without "CFe"),
    // the emission date and time, the QR text of the sale and of its cancellation, the
    // number printed ("000000" in homologation) and the device serial "999.999.999".
    static QString Chave(const QString& ID);
    static QDateTime DataHoraEmissao(const CFe::TCFe& ACFe);
    static QDateTime DataHoraEmissao(const CFeCanc::TCFeCanc& ACFeCanc);
    static QString ConteudoQRCode(const CFe::TCFe& ACFe);
    static QString ConteudoQRCode(const CFeCanc::TCFeCanc& ACFeCanc);
    static QString NumeroSerieSAT(int nserieSAT);
    static bool Homologacao(const CFe::TCFe& ACFe);

protected:
    void Notification(TZOReComponent* AComponent, TOperation Operation) override;
    // The stream of a stream entry point while it prints; null otherwise.
    QIODevice* FStream = nullptr;

private:
    friend class TZOReSAT;
    // The common first step; leaves the state as it was when it fails.
    void DefinirDocumentos(TZOReSATExtratoLayOut ALayOut, CFe::TCFe* ACFe, bool ACancelamento, CFeCanc::TCFeCanc* ACFeCanc);

    TZOReSAT* FZOReSAT = nullptr;
    QByteArray FPictureLogo;
    TZOReSATExtratoLayOut FLayOut = TZOReSATExtratoLayOut::lCompleto;
    CFe::TCFe* FCFe = nullptr;
    CFeCanc::TCFeCanc* FCFeCanc = nullptr;
};

// What report-form layouts add: the roll width (pixels at 96 per inch) and the logo box.
class TZOReSATExtratoReportClass : public TZOReSATExtratoClass {
public:
    TZOReSATExtratoReportClass();

    int LarguraBobina = 302;
    int EspacoFinal = 0;
    int LogoWidth = 77;
    int LogoHeigth = 50;
    bool LogoStretch = false;
    bool LogoAutoSize = true;
    bool LogoCenter = true;
    bool LogoVisible = true;
};

}  // namespace zunfo
