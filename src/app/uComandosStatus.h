#pragma once
// The main window's commands besides the ribbon: the status bar's labels and icons, the
// floating panels and the popup menus. Screens open through the same screen registry, guards
// and opening patterns as the ribbon's commands; the companion monitors start here with the
// swap of a checked replacement file; the store status of the marketplaces is asked and
// changed here. No widgets: the main window passes what to paint.
#include "app/uComandosMenu.h"
#include "app/uMonitoresMenu.h"

#include <QString>

#include <functional>
#include <vector>

namespace zunfo::app {

// The commands of the status bar, panels and popup menus that open a screen, by control name.
const std::vector<TComandoMenu>& ComandosStatus();
const TComandoMenu* ComandoStatus(const QString& controle);

// One submenu of popMonitores.
struct TMonitorMenu {
    QString submenu;    // its caption
    QString abrir;      // the "Abrir" item
    QString atualizar;  // the "Atualizar" item
    QString exe;
    bool substitui;         // a replacement pair "<name>_bkp.exe" / "<name>_temp.exe"
    QString textoIniciado;  // shown after starting it
    QString botaoDownload;  // TfrmConfiguracao's download button
};
const std::vector<TMonitorMenu>& MonitoresMenu();

class TComandosStatus {
public:
    enum class TLoja { Ifood, DeliveryMuch, Tavlio };
    using TPinta = std::function<void(TLoja, bool aberta)>;

    TComandosStatus(IGuardasComando& guardas, QObject* dono, TPinta pinta = {},
                    TMonitoresMenu::TServicos servicos = TMonitoresMenu::ServicosPadrao());

    // A command of the table by control name ("a3" runs the ribbon's dxBarConfiguracao). After
    // "lblServidor" closes with OK the program restarts. The screen's modal result; 0 when none.
    int Executa(const QString& controle);
    // "lblVersaoAtualizacao": only when it shows a text; the updater without owner, in its
    // automatic mode, searching before it shows.
    void AbreAtualizacao(const QString& textoRotulo);

    // An "Abrir" item of popMonitores (A4, A6, A8, A10, a12).
    void IniciaMonitor(const QString& item);
    // An "Atualizar" item (A5, A7, A9, A11, A13): the settings screen's download button for it.
    void AtualizaMonitor(const QString& item);
    // The support panel's WhatsApp icon: "Rendal.exe" of the program folder's "bin".
    void AbreMonitorWhatsApp();

    // The store status items of pmIfood, pmDeliveryMuch and pmTavlio.
    void VerificaStatusLojaIfood();
    void VerificaStatusLojaDeliveryMuch();
    void AlteraStatusLojaDeliveryMuch(bool aberta);
    void VerificaStatusLojaTavlio();
    void AlteraStatusLojaTavlio(bool aberta);

    // "Alterar Tempo no Totem": "BALCAO"/"TEMPO_PREPARO" ("0") and its "Gravar".
    static QString TempoTotem();
    static void GravaTempoTotem(const QString& texto);
    // The financial panel shows only for a user with bAcessoCPagarCReceber on a station where
    // "GERAL"/"EXIBE_PAINEL_FINANCEIRO" (true) is on.
    static bool IsExibePainelFinanceiro();
    // "Não exibir esse Painel": the negation of the box's new state.
    static void GravaNaoExibirPainel(bool marcado);

    static constexpr const char* ProgramaWhatsApp = "Rendal.exe";

private:
    void pinta(TLoja loja, bool aberta) const;

    IGuardasComando& m_guardas;
    QObject* m_dono;
    TPinta m_pinta;
    TMonitoresMenu::TServicos m_servicos;
};

}  // namespace zunfo::app
