#pragma once
// The companion-program buttons of the settings screen, pressable by name on a screen that was
// never shown (the main window's "Atualizar" entries create the screen with -1 and press the
// download button): the monitors' download and start buttons on their pages, the delivery
// monitor's switch, the web applications, the schemas, the search for updates, the roll-back
// and the QR prints of the waiter app and the digital menu.
#include <QString>

#include <functional>

class QWidget;

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::admin {

class TfrmConfiguracao;

class TFerramentasCompanheiros {
public:
    TFerramentasCompanheiros() = delete;

    // Registers the tools and the buttons on their pages.
    static void Registra();

    // The update dialog with its report (tests replace it).
    static inline std::function<void(QWidget* dono)> AbreAtualizacao;
    // "Procurar Atualizações".
    static void btnProcurarAtualizacoesClick(TfrmConfiguracao& tela);

    // frxQrCode (80 x 279 mm, the QR code of the address between the title and "ZUNFO"),
    // prepared for the preview.
    static void PreparaQrCode(Relatorio::TRelatorio& r, const QString& titulo, const QString& endereco);
    // "IMPRIMIR QrCode" of the waiter app (AdvGlowButton25) and of the digital menu
    // (AdvGlowButton20): the preview of the address on the screen.
    static void AdvGlowButton25Click(TfrmConfiguracao& tela);
    static void AdvGlowButton20Click(TfrmConfiguracao& tela);
    // The links: the waiter app's address (a click on edtURLMobile, a double-click on
    // edtIPComanda) and the preparation monitor's (a click on edtURLMonitorPreparo), opened in
    // the desktop's browser.
    static void edtURLMobileClick(TfrmConfiguracao& tela);
    static void edtURLMonitorPreparoClick(TfrmConfiguracao& tela);
    // The preview (tests replace it).
    static inline std::function<void(Relatorio::TRelatorio& r, QWidget* dono)> Visualiza;
};

}  // namespace zunfo::admin
