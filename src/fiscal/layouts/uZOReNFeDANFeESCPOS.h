#pragma once
// TZOReNFeDANFeESCPOS: the NFC-e receipt (DANFE NFC-e), its event print and the number-voiding
// print on a receipt printer. The receipt is composed as lines of the printer driver's tag
// language in the driver's buffer, then the driver prints the buffer straight to the port the
// NFC-e data module configured (no print queue). Every text that comes from outside the
// layout (names, descriptions, addresses, notes, messages) passes the driver's safe-text
// routine first, so no customer or product text can add a print tag or a control byte.
#include "fiscal/layouts/uZOReNFeDANFEClass.h"

#include <QStringList>

namespace zunfo {

class TZORePosPrinter;
class TEventoNFe;
class TRetInutNFe;

class TZOReNFeDANFeESCPOS : public TZOReNFeDANFCEClass {
public:
    TZOReNFeDANFeESCPOS() = default;
    ~TZOReNFeDANFeESCPOS() override;
    QString NomeClasse() const override { return QStringLiteral("TZOReNFeDANFeESCPOS"); }

    TZORePosPrinter* PosPrinter() const { return FPosPrinter; }
    void SetPosPrinter(TZORePosPrinter* v) { FPosPrinter = v; }
    bool SuportaCondensado = true;
    // The engine's event set and voiding answer the event and voiding prints read.
    TEventoNFe* EventoNFe = nullptr;
    TRetInutNFe* InutNFe = nullptr;

    void ImprimirDANFE(TNFe* ANFe = nullptr) override;
    void ImprimirDANFECancelado(TNFe* ANFe = nullptr) override;
    // ImprimeItens off for the print, given back also on failure.
    void ImprimirDANFEResumido(TNFe* ANFe = nullptr) override;
    void ImprimirEVENTO(TNFe* ANFe = nullptr) override;
    void ImprimirINUTILIZACAO(TNFe* ANFe = nullptr) override;
    void ImprimirCupomVerde(const QString& QRCode, const QString& MsgRodape, TNFe* ANFe = nullptr) override;

    // The tag lines of the last print, as they went into the driver's buffer.
    const QStringList& UltimasLinhas() const { return FUltimasLinhas; }

private:
    // Checks the driver and activates it.
    void Preparar();
    void Adicionar(const QString& linha);
    void Enviar(int copias);

    int W() const;
    int Metade() const { return W() / 2; }
    QString C() const;
    bool ModoPaginaPossivel() const;

    void MontarCabecalhoEmitente(const TNFe& n);
    QString LinhaLogo() const;
    void MontarTitulo(const TNFe& n);
    void MontarItens(const TNFe& n);
    void MontarTotais(const TNFe& n);
    void MontarPagamentos(const TNFe& n);
    void MontarConsulta(const TNFe& n);
    void MontarConsumidorEQRCode(const TNFe& n);
    void MontarObservacoes(const TNFe& n);
    void MontarTributos(const TNFe& n);
    void MontarRodape();

    QStringList BlocoConsumidor(const TNFe& n, int colunas);
    QStringList BlocoIdentificacao(const TNFe& n, int colunas, bool lateral);
    QStringList MensagensFiscais(const TNFe& n);
    // Fill character 0: none (side-by-side form).
    QStringList BlocoAvisos(const TNFe& n, QChar preenche);
    QString TextoQRCode(const TNFe& n);
    QString LinhaQRCode(const TNFe& n);
    QString Chave(const TNFe& n) const;
    QString Numero(const TNFe& n) const;

    TZORePosPrinter* FPosPrinter = nullptr;
    QStringList FUltimasLinhas;
};

}  // namespace zunfo
