#pragma once
// TZOReSATExtratoESCPOS: the SAT receipt (sale, short, cancellation) on a receipt printer.
// The receipt is written as lines of the print driver's tag language into the driver's buffer,
// then the driver prints the buffer. Where the printer has page mode, the logo goes beside the
// issuer and the QR code beside the SAT data. Every text that comes from the document passes
// the driver's safe-text routine, so no name or description can add a print tag.
#include "fiscal/cfe/uZOReSATExtrato.h"

#include <QStringList>

namespace zunfo {

class TZORePosPrinter;

enum class TAutoSimNao { rAuto, rSim, rNao };

class TZOReSATExtratoESCPOS : public TZOReSATExtratoClass {
public:
    TZOReSATExtratoESCPOS() = default;
    ~TZOReSATExtratoESCPOS() override;

    TZORePosPrinter* PosPrinter() const { return FPosPrinter; }
    void SetPosPrinter(TZORePosPrinter* v) { FPosPrinter = v; }
    TAutoSimNao ImprimeChaveEmUmaLinha = TAutoSimNao::rAuto;
    bool AjusteDeAlturaLogoLateral = false;

    void ImprimirExtrato(CFe::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoResumido(CFe::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoCancelamento(CFe::TCFe* ACFe = nullptr, CFeCanc::TCFeCanc* ACFeCanc = nullptr) override;
    // No stream output: each raises the SAT engine's error.
    void ImprimirExtrato(QIODevice& AStream, CFe::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoResumido(QIODevice& AStream, CFe::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoCancelamento(QIODevice& AStream, CFe::TCFe* ACFe = nullptr,
                                     CFeCanc::TCFeCanc* ACFeCanc = nullptr) override;

    // The tag lines of the last print, as they went into the driver's buffer.
    const QStringList& UltimasLinhas() const { return FUltimasLinhas; }
    // The text beside a logo or a QR code: half the condensed width less 2.
    int LarguraMetade() const;

private:
    void Preparar();
    void Adicionar(const QString& linha);
    void Enviar();

    int Condensada() const;
    int Normal() const;
    bool ModoPagina() const;
    bool LogoLateral() const;
    bool QRCodeLateral() const;
    bool SuportaCode128c() const;

    void GerarCabecalho(bool cancelamento);
    void GerarItens();
    void GerarTotais(bool cancelamento);
    void GerarPagamentos();
    void GerarObsFisco();
    void GerarEntrega();
    void GerarObsContribuinte(bool resumido);
    void GerarDadosSAT(bool cancelamento);
    void GerarDadosCancelamento();
    void GerarRodape();
    void Chave(const QString& chave, bool quebrarEmDuas);
    void CodigoBarras(const QString& chave, bool umaLinha);
    void QRCodeAoLado(const QString& qr, const QString& textoLateral);
    QString LinhaQRCode(const QString& qr) const;
    QString EnderecoEmitente() const;

    TZORePosPrinter* FPosPrinter = nullptr;
    QStringList FUltimasLinhas;
};

}  // namespace zunfo
