#pragma once
// The NFC-e receipt print of a station: the receipt printer driver and the two receipt
// layouts (print tags for a receipt printer, a report form for a graphic printer), linked to
// the station's NFC-e component and set up from the station's settings before each print.
// Installed on a station as its two print hooks (ConfiguraImpressao, ImprimeDocumento).
#include <QString>

#include <memory>

namespace zunfo {

class TdmNFCeDados;
class TZORePosPrinter;
class TZOReNFeDANFeESCPOS;
class TZOReNFeDANFCeFortes;
class TZOReNFeDANFCEClass;

class TImpressaoNFCe {
public:
    explicit TImpressaoNFCe(TdmNFCeDados& aEstacao);
    ~TImpressaoNFCe();
    TImpressaoNFCe(const TImpressaoNFCe&) = delete;
    TImpressaoNFCe& operator=(const TImpressaoNFCe&) = delete;

    // Links one of the two layouts to the component and sets it and the printer up; true when
    // a printer is configured and everything took. Never raises.
    bool doConfiguraImpressao(bool Escpos);
    // The component's loaded document through the linked layout; the copy is the consumer's
    // or the establishment's.
    void Imprime(bool aViaConsumidor);

    TZORePosPrinter& ZORePosPrinter() { return *FPosPrinter; }
    TZOReNFeDANFeESCPOS& DANFCeESCPOS() { return *FESCPOS; }
    TZOReNFeDANFCeFortes& DANFCeFortes() { return *FFortes; }

    // The receipt logo: NFCE/LOGO_CUPOM of Config.ini, a PNG or BMP file in the program
    // folder's Imagens; empty when the file is missing.
    QString ArquivoLogo() const;

private:
    void ConfiguraEscPos();
    void ConfiguraFortes();
    void ConfiguraComum(TZOReNFeDANFCEClass& l);

    TdmNFCeDados& FEstacao;
    std::unique_ptr<TZORePosPrinter> FPosPrinter;
    std::unique_ptr<TZOReNFeDANFeESCPOS> FESCPOS;
    std::unique_ptr<TZOReNFeDANFCeFortes> FFortes;
};

// Gives the station its receipt print (the two hooks share one TImpressaoNFCe).
std::shared_ptr<TImpressaoNFCe> InstalaImpressaoNFCe(TdmNFCeDados& aEstacao);

}  // namespace zunfo
