#pragma once
// TfrmMenu: the main window, created last by the program block and kept until the program
// ends (frmMenu()). Its creation marks the run as not yet ended normally and arms the status
// and watchdog timers; its first showing sets up the session, runs the login (without one the
// program ends) and arms the timers of the session; its close records the normal end. It is
// also the screen behind the services other screens ask for (TServicosMenu): the supervisor
// confirmation, the cash shift form, the tray balloon, the marketplace status panels and the
// financial panel. The ribbon sits at the top; dxRibbon1 is its tab row, whose pages carry the
// names dxRibbon1TabVendas, ... and are shown by the login record's tab rights.
#include "core/Sistema.Formulario.Alert.h"
#include "core/uServicosMenu.h"

#include <QDateTime>
#include "fiscal/nfce/uCertificadoMenu.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;

namespace zunfo::app {

class TComandosStatus;
class TGuardasMenu;
class TMonitoresMenu;
class TTrabalhoFundo;

class TfrmMenu : public QMainWindow, public IMenuTela {
    Q_OBJECT
public:
    explicit TfrmMenu(QWidget* parent = nullptr);  // FormCreate
    ~TfrmMenu() override;

    // ---- life cycle ----
    void FormCreate();
    void FormShow();
    void FormClose();
    // The login: anything but OK asks the program to end.
    void ExecutaLogin();
    // "Finalizar Sessão": closes the child windows and logs in again.
    void act_LogoffExecute();
    void FechaJanelasFilhas();
    void doMontaTituloFormularioPrincipal();
    void doAtivaMenus();
    // Ribbon tabs by the login record's tab rights, and the financial panel (after a login).
    void doAjustaAcessosUsuario();

    // ---- timers ----
    void tmStatusTimer();
    void tmrMonitoresTimer();
    void tmrVerificacaoTimer();
    void tmrAvisoTimer();
    void TimerEnvioEmailTimer();
    void tmrImgFundoTimer();
    void tmrIntegracaoDeliveryTimer();

    // ---- services other screens call ----
    static void VerificaPermissaoAcesso(bool flag) { TServicosMenu::VerificaPermissaoAcesso(flag); }
    static bool IsPossuiPermissao(const QString& campo, const QString& titulo, int& id) {
        return TServicosMenu::IsPossuiPermissao(campo, titulo, id);
    }
    static bool IsPossuiPermissao(const QString& campo) { return TServicosMenu::IsPossuiPermissao(campo); }
    static bool ConfirmacaoSenhaSimples() { return TServicosMenu::ConfirmacaoSenhaSimples(); }
    static bool VerificaCaixaAberto() { return TServicosMenu::VerificaCaixaAberto(); }
    static void doForcaAberturaCaixa() { TServicosMenu::doForcaAberturaCaixa(); }
    static void carregaCaixaUsuario() { TServicosMenu::carregaCaixaUsuario(); }
    static void AbreXMLCFG() { TServicosMenu::AbreXMLCFG(); }
    static bool LerBoolean(const QString& n, bool d) { return TServicosMenu::LerBoolean(n, d); }
    static int LerInteger(const QString& n, int d) { return TServicosMenu::LerInteger(n, d); }
    static QString LerString(const QString& n, const QString& d) { return TServicosMenu::LerString(n, d); }
    static void GravaString(const QString& n, const QString& v) { TServicosMenu::GravaString(n, v); }
    static bool doNaoFoiImpresso(int v, int i, const QString& t) { return TServicosMenu::doNaoFoiImpresso(v, i, t); }
    static void doCompactarArquivos(const QString& destino, const QString& origem) {
        TServicosMenu::doCompactarArquivos(destino, origem);
    }
    static void DoExibeToast(const QString& titulo, const QString& mensagem, Sistema::Formulario::Alert::TAlertType tipo) {
        TServicosMenu::DoExibeToast(titulo, mensagem, tipo);
    }
    void doEmiteNotification(const QString& titulo, const QString& mensagem, int tipo) { EmiteNotificacao(titulo, mensagem, tipo); }
    void doFechaNotification() { FechaNotificacao(); }
    void doStatusIfood(bool aAberto);
    void doStatusDeliveryMuch(bool aAberto);
    void doStatusTavlio(bool aAberto);
    void doAlteraStatusLojaTavlio(bool aAberto);
    void doCarregaPainelFinanceiro();
    // "Exibir Painel Financeiro": the panel, loaded, for a user with the right when the
    // station shows it; hidden otherwise.
    void menuPainelClick();

    // ---- status bar, panels and popup menus ----
    // A command of the status bar, a panel or a popup menu by its control name (the screens,
    // the monitors' items, the store items, the panels' icons).
    void ExecutaComandoStatus(const QString& controle);
    // "Alterar Tempo no Totem": the panel centred, loaded from "BALCAO"/"TEMPO_PREPARO".
    void a14Click();
    void cxButton1Click();
    void cxImgAlterarTempoClick();
    // Shows the menu under the icon (its top-left corner at the icon's bottom-left).
    static void MostraMenuSob(QMenu* menu, QWidget* icone);
    // Creates the form, shows it modally and frees it.
    template <class T>
    static void CriaFormModal(T*& form) {
        std::unique_ptr<T> f = std::make_unique<T>();
        form = f.get();
        f->exec();
        form = nullptr;
    }

    // ---- IMenuTela ----
    bool PedeConfirmacao(const QString& campo_permissao, const QString& titulo, int& id_usuario) override;
    void AbreCaixa() override;
    void EmiteNotificacao(const QString& aTitulo, const QString& aMensagem, int aTipo) override;
    void FechaNotificacao() override;
    void CaixaAlterado() override;

    // ---- state ----
    QString FNomeComputador;
    QString FImpressoraCaixa;
    // The certificate check: FDataValidadeCertificado is its `validade`.
    TEstadoCertificado FEstadoCertificado;
    bool FFilaEmProcessamento = false;
    QString FPortaImpressoraEmUso;
    bool bImprimeIngrMesa = false;
    bool bImprimeIngrDelivery = false;
    bool bImprimeIngrComanda = false;

    // ---- parts ----
    QWidget* dxRibbon1;
    QLabel* imgLOGO;
    QLabel* imgTelaConfiguracao;
    QLabel* imgTavlio;
    QLabel* lblCaixa;
    QLabel* lblUsuario;
    QLabel* lblServidor;
    QLabel* lblIP;
    QLabel* imgCertificado;
    QLabel* lblCertificado;
    QFrame* pnlCertificado;
    QLabel* lblTextoCertificado;
    // The certificate label, icon and warning panel after a check.
    void MostraCertificado();
    void imgCertificadoClick();
    QFrame* pnlStatusIfood;
    QFrame* pnlStatusDeliveryMuch;
    QFrame* pnlStatusTavlio;
    QFrame* pnlStatusAnotaAi;
    QFrame* pnlStatusWabiz;
    QFrame* pnlFinanceiro = nullptr;
    QFrame* pnlAtualizacao;
    QFrame* pnlSuporteTecnico;
    QCheckBox* ckbExibirPainel;
    QFrame* pnlAlterarTempo;
    QSpinBox* edtTempoEstimado;
    QPushButton* cxButton1;
    QFrame* pnlAviso;
    QLabel* imgMonitor;
    QMenu* pmSistema;
    QMenu* popConfiguracao;
    QMenu* popMonitores;
    QMenu* pmIfood;
    QMenu* pmDeliveryMuch;
    QMenu* pmTavlio;
    QLabel* lblTotalAPagarHoje;
    QLabel* lblTotalAPagarAtrasado;
    QLabel* lblTotalAReceberHoje;
    QLabel* lblTotalAReceberAtrasado;
    QLabel* lblTotalAReceberFormaPagamentoHoje;
    QLabel* lblSaldoFinal;
    QTimer* tmStatus;
    QTimer* tmrMonitores;
    QTimer* tmrVerificacao;
    QTimer* tmrAviso;
    QTimer* TimerEnvioEmail;
    QTimer* tmrImgFundo;
    QTimer* tmrFilaImpressao;
    QTimer* tmrImpressaoMobile;
    QTimer* tmrIntegracaoDelivery;
    QSystemTrayIcon* trycn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTimer* criaTimer(const char* nome, int intervalo, void (TfrmMenu::*handler)());
    void montaTela();
    void posicionaPaineis();
    void avisoNFCe();
    void pintaStatus(QFrame* painel, bool aberto);
    void montaMenus(QWidget* fundo);
    void montaPainelTempo(QWidget* fundo);
    // The labels and icons that answer clicks, double clicks and right clicks.
    void ligaClique(QWidget* w, std::function<void()> clique, std::function<void()> duplo = {}, bool direitoIgualClique = false);

    void habilita(const char* nome, bool habilitado);

    std::unique_ptr<TMonitoresMenu> m_monitores;
    std::unique_ptr<TGuardasMenu> m_guardasStatus;
    std::unique_ptr<TComandosStatus> m_comandosStatus;
    TTrabalhoFundo* m_filaImpressao = nullptr;
    TTrabalhoFundo* m_filaMobile = nullptr;
    bool m_mostrado = false;
    bool m_fechado = false;
};

// The one main window; raises zunfo::Exception before it is created.
TfrmMenu& frmMenu();
bool IsFrmMenuCriado();

}  // namespace zunfo::app
