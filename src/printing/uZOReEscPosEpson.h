#pragma once
// The ESC/POS command set of Epson and the brands that speak it with small differences:
// Diebold, Custom, Star, ZJiang, GPrinter, Datecs, Sunmi and Control iD.
#include "printing/uZORePosPrinterClass.h"

namespace zunfo {

class TZOReEscPosEpson : public TZORePosPrinterClass {
public:
    explicit TZOReEscPosEpson(TZORePosPrinter* owner);

    QByteArray ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) override;
    QByteArray ComandoQrCode(const QByteArray& codigo) override;
    QByteArray ComandoPaginaCodigo(TZORePosPaginaCodigo pagina) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    QByteArray ComandoFonte(TZORePosTipoFonte tipo, bool ligar) override;
    QByteArray ComandoConfiguraModoPagina() override;
    QByteArray ComandoPosicionaModoPagina(QPoint ponto) override;
    QByteArray ComandoLogo() override;
    QByteArray ComandoCarregaCheque(bool lerCMC7, quint8 segundosEspera) override;
    QByteArray ComandoEjetarCheque() override;
    void LerStatus(TZORePosPrinterStatus& status) override;
    QString LerInfo() override;
    QByteArray ComandoLerCMC7(quint8 segundosEspera) override;
    QByteArray LeituraCheque() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray& raster, int largura, int altura) override;
    QByteArray ComandoApagarLogo() override;
    // Raises when the configured logo key codes do not suit the model.
    virtual void VerificarKeyCodes();

protected:
    // ESC = 1, ESC f 0 (s x 10), ESC J 0: wait up to s seconds for a slip.
    static QByteArray EsperaCheque(quint8 segundos);
    // GS ( L, or GS 8 L when the parameters pass 65535 bytes.
    static QByteArray Grafico(const QByteArray& parametros);
    // GS I n answered up to NUL, as text.
    QString PedirTexto(int n);
    // The Epson QR sequence: model command (when given), module width, error level, data, print.
    QByteArray QrCodeEpson(const QByteArray& codigo, char prefixo, const QByteArray& comandoModelo) const;
    QByteArray QrComandoModeloEpson() const;
    // Requires KeyCode1 = 1 and KeyCode2 = 0 (logo numbers), with "<name> apenas aceitas ...".
    void VerificarKeyCodesLegado(const QString& nome) const;
};

class TZOReEscDiebold : public TZOReEscPosEpson {
public:
    explicit TZOReEscDiebold(TZORePosPrinter* owner);
    QString LerInfo() override;
    QByteArray ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) override;
    QByteArray ComandoQrCode(const QByteArray& codigo) override;
    QByteArray ComandoLogo() override;
};

class TZOReEscCustomPos : public TZOReEscPosEpson {
public:
    explicit TZOReEscCustomPos(TZORePosPrinter* owner);
    QByteArray ComandoQrCode(const QByteArray& codigo) override;
    QByteArray ComandoFonte(TZORePosTipoFonte tipo, bool ligar) override;
    QByteArray ComandoConfiguraModoPagina() override { return {}; }
    QString LerInfo() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray& raster, int largura, int altura) override;
    QByteArray ComandoApagarLogo() override;
    void VerificarKeyCodes() override;
};

class TZOReEscPosStar : public TZOReEscPosEpson {
public:
    explicit TZOReEscPosStar(TZORePosPrinter* owner);
    QByteArray ComandoPaginaCodigo(TZORePosPaginaCodigo pagina) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    void LerStatus(TZORePosPrinterStatus& status) override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) override;
};

class TZOReEscZJiang : public TZOReEscPosEpson {
public:
    explicit TZOReEscZJiang(TZORePosPrinter* owner);
    QByteArray ComandoQrCode(const QByteArray& codigo) override;
    void VerificarKeyCodes() override;
};

class TZOReEscGPrinter : public TZOReEscPosEpson {
public:
    explicit TZOReEscGPrinter(TZORePosPrinter* owner);
};

class TZOReEscDatecs : public TZOReEscPosEpson {
public:
    explicit TZOReEscDatecs(TZORePosPrinter* owner);
    QByteArray ComandoQrCode(const QByteArray& codigo) override;
    QString LerInfo() override;
    void VerificarKeyCodes() override;
};

class TZOReEscSunmi : public TZOReEscPosEpson {
public:
    explicit TZOReEscSunmi(TZORePosPrinter* owner);
    QByteArray ComandoQrCode(const QByteArray& codigo) override;
    QByteArray ComandoPaginaCodigo(TZORePosPaginaCodigo pagina) override;
    QByteArray ComandoFonte(TZORePosTipoFonte tipo, bool ligar) override;
    QByteArray ComandoLogo() override { return {}; }
    QString LerInfo() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray&, int, int) override { return {}; }
    QByteArray ComandoApagarLogo() override { return {}; }
};

class TZOReEscControlID : public TZOReEscPosEpson {
public:
    explicit TZOReEscControlID(TZORePosPrinter* owner);
};

namespace EscPos {
// GS k barcodes of the Epson set; `comoBematech` sends the Code 128 subsets as plain Code 128
// without the subset prefix, with L the length of the code.
QByteArray CodBarrasEpson(TZORePosPrinter& printer, const QByteArray& tag, const QByteArray& codigo, bool comoBematech);
// Raises "QRCode muito grande" when the data does not fit a 16-bit length with `extra` bytes.
void VerificarTamanhoQr(const QByteArray& codigo, int extra);
// "M", "Q", "H" for error levels 1..3 and `zero` for 0.
char LetraErrorLevel(int errorLevel, char zero);
}  // namespace EscPos

}  // namespace zunfo
