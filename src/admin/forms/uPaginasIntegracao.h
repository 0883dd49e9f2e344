#pragma once
// The integration pages' widgets and handlers on the settings screen: the Delivery page with
// its five connector tabs and the delivery monitor's buttons, Gestão Online with its two cloud
// links, TEF. One object per screen (a child named "paginasIntegracao"), made when the pages
// are built; the tools it offers are pressable by name on a screen that was never shown.
#include <QObject>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zunfo::admin {

class TfrmConfiguracao;

class TPaginasIntegracao : public QObject {
    Q_OBJECT
public:
    explicit TPaginasIntegracao(TfrmConfiguracao& tela);

    // Registers the catalogue entries, the loader and saver steps, the page builders, the
    // after-load step and the tools (the program block once; tests after LimpaRegistros).
    static void Registra();
    // The screen's object (made on first use).
    static TPaginasIntegracao& De(TfrmConfiguracao& tela);

    // ---- handlers ----
    void rgEmiteAlertaSonoroClick();
    void doTestarCampainha();
    void lblURLTavlioClick();
    void Label184Click();
    void Label186Click();
    void ckbHabilitaTEFClick();
    void btnTestarAnotaAiClick();
    void AdvGlowButton28Click();
    void btnTestarWabizClick();
    void AdvGlowButton29Click();
    void AdvGlowButton30Click();
    void btnBaixarUrlClick();
    void btnExportaExcelTavlioClick();
    void btnExportaProdutoClick();
    // Double-click on a masked credential: that field shows its text until the screen closes.
    void Desmascara(QLineEdit* campo);
    // After each load: the bell controls, the monitor button, the Tavlio address.
    void AposCarga();
    // The monitor button's face for the state (true: working, "PAUSAR MONITOR", tag 1).
    void MostraMonitor(bool ativo);

    // The save dialog of the product export (tests answer it); empty cancels.
    std::function<QString()> EscolheArquivoExportacao;
    // The Tavlio menu upload (installed by the Tavlio catalogue; nullptr: not available).
    static inline std::function<void(QWidget* dono)> SincronizacaoTavlio;
    // Opens an address in the desktop's browser (tests record it).
    static inline std::function<void(const QString&)> AbreEndereco;

    QTabWidget* pcIntegracoes = nullptr;
    QPushButton* btnTestarCampainha = nullptr;
    QPushButton* btnControlaMonitor = nullptr;
    QLabel* lblURLTavlio = nullptr;
    QLabel* Label184 = nullptr;
    QLabel* Label186 = nullptr;
    int tagMonitor = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaDelivery(QWidget* pagina);
    void montaOnline(QWidget* pagina);
    void montaTef(QWidget* pagina);
    QPushButton* botao(QWidget* grupo, const char* nome, const char* texto, void (TPaginasIntegracao::*fn)());
    void abre(const QString& endereco);
    TfrmConfiguracao& m_tela;
};

}  // namespace zunfo::admin
