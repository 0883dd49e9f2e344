#pragma once
// The NFC-e receipt print of a station: the receipt printer driver and the two receipt
// layouts (print tags for a receipt printer, a report form for a graphic printer), linked to
// the station's NFC-e component and set up from the station's settings before each print.
// Installed on a station as its two print hooks (ConfiguraImpressao, ImprimeDocumento).
#include <QString>

#include <QStringList>

#include <functional>
#include <memory>

namespace zunfo {

class TdmNFCeDados;
class TZORePosPrinter;
class TZOReNFeDANFeESCPOS;
class TZOReNFeDANFCeFortes;
class TZOReNFeDANFCEClass;
class TZOReMailSmtp;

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

    // E-mails the stored NFC-e with that access key to the recipient (and the copy address when
    // given): its XML and the receipt as "Cupom_<number>.pdf", kept in the program's pdf folder,
    // plain text, the establishment's address to reply to. Failures close the progress window
    // and raise "[ENVIAR E-MAIL NFC-E]" CR LF + the reason.
    void DoEnviaNFCePorEmail(const QString& aChave, const QString& aEmailDest, const QString& aEmailCopia);
    // The body, one line each, for the document loaded in the component.
    QStringList ToTextoMensagemEmail();
    // The mail account's configuration (the program's e-mail settings unless replaced).
    std::function<void(TZOReMailSmtp&)> ConfiguraEmail;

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
