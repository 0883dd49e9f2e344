/*
 * Connects the settings and update screens, and the tools around them, to the main window.
 * RegistraTelasConfiguracao fills the screen registry and sets the callbacks through which the
 * admin and registry code reach the application. After that, control comes back in two ways: the
 * registry builds a screen by its class name, or the settings code calls AplicaConfiguracao with a
 * TAplicacaoMenu. That call carries the new values to the timers, panels and entries of the main
 * window.
 */
#include "app/uTelasConfiguracao.h"

#include "admin/forms/uAtualizacaoAutomatica.h"
#include "admin/forms/uConfiguracao.h"
#include "admin/forms/uConfiguracaoEquipamentos.h"
#include "admin/forms/uPaginasIntegracao.h"
#include "admin/forms/uConfiguracaoManutencao.h"
#include "admin/uBackupMenu.h"
#include "admin/forms/uConfiguracaoFiscal.h"
#include "admin/uConfiguracaoDados.h"
#include "admin/uFerramentasEmpresa.h"
#include "app/forms/uIconesRibbon.h"
#include "app/forms/uMenu.h"
#include "app/uComandosMenu.h"
#include "app/uMenuRotinas.h"
#include "core/uDm.h"
#include "registry/forms/uVerificarNCM.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace zunfo::app {
namespace {

class TTelaConfiguracao : public ITelaMenu {
public:
    TTelaConfiguracao(QWidget* dono, int tab) : m_form(dono, tab) {}
    void Aciona(const QString& controle) override { m_form.Aciona(controle); }
    int ShowModal() override { return m_form.exec(); }

private:
    admin::TfrmConfiguracao m_form;
};

// Adapts the update form to the registry's generic calls. It knows one field, FAutomatica, and one
// control, lblProcurarAtualizacao; other names are ignored without an error.
class TTelaAtualizacao : public ITelaMenu {
public:
    explicit TTelaAtualizacao(QWidget* dono) : m_form(dono) {}
    void DefineCampo(const QString& nome, const QVariant& valor) override {
        if (nome == QLatin1String("FAutomatica")) m_form.FAutomatica = valor.toBool();
    }
    void Aciona(const QString& controle) override {
        if (controle == QLatin1String("lblProcurarAtualizacao")) m_form.lblProcurarAtualizacaoClick();
    }
    int ShowModal() override { return m_form.exec(); }

private:
    TfrmAtualizacaoAutomatica m_form;
};

class TMenuConfiguracao : public admin::IMenuConfiguracao {
public:
    void AplicaConfiguracao(const admin::TAplicacaoMenu& a) override {
        // Without a main window nothing is applied, and the company data is not reloaded either.
        if (!IsFrmMenuCriado()) return;
        TfrmMenu& m = frmMenu();
        // When the flag is off this timer is left as it is, running or stopped, with its old
        // interval. The other two timers below are handled on each call.
        if (a.reiniciaImpressaoMobile) {
            m.tmrImpressaoMobile->stop();
            m.tmrImpressaoMobile->setInterval(a.intervaloImpressaoMobile);
            m.tmrImpressaoMobile->start();
        }
        // Stopped first and started only if the integration is active, so switching it off leaves
        // the timer idle but already holding the new interval.
        m.tmrIntegracaoDelivery->stop();
        m.tmrIntegracaoDelivery->setInterval(a.intervaloIntegracaoDelivery);
        if (a.integracaoDeliveryAtiva) m.tmrIntegracaoDelivery->start();
        dm().CarregaDadosEmpresa();
        if (a.filaImpressaoAtiva) {
            m.tmrFilaImpressao->stop();
            m.tmrFilaImpressao->setInterval(a.intervaloFilaImpressao);
            m.tmrFilaImpressao->start();
        } else {
            m.tmrFilaImpressao->stop();
        }
        habilita(m, "pmFilaImpressao", a.filaImpressaoAtiva);
        m.doMontaTituloFormularioPrincipal();
        m.imgTavlio->setVisible(a.statusTavlio);
        m.pnlStatusTavlio->setVisible(a.statusTavlio);
        m.pnlStatusDeliveryMuch->setVisible(a.statusDeliveryMuch);
        m.pnlStatusAnotaAi->setVisible(a.statusAnotaAi);
        m.pnlStatusIfood->setVisible(a.statusIfood);
        m.pnlStatusWabiz->setVisible(a.statusWabiz);
        for (const char* n : {"A4", "A5"}) habilita(m, n, a.monitorDelivery);
        for (const char* n : {"A6", "A7"}) habilita(m, n, a.monitorAndroid);
        for (const char* n : {"A8", "A9"}) habilita(m, n, a.monitorTerminal);
        for (const char* n : {"A10", "A11"}) habilita(m, n, a.monitorNFCe);
        for (const char* n : {"a12", "A13"}) habilita(m, n, a.monitorCloud);
        habilita(m, "dxBarButtonCargaBalanca", a.cargaBalanca);
        habilita(m, "dxBarButtonMenuTef", a.menuTef);
        habilita(m, "dxBarButtonFiscal", a.consoleFiscal);
        for (const char* b : {"dxBarButtonBalcao", "dxBarButtonPDV", "dxBarButtonTouch"}) habilita(m, b, a.vendas);
        m.bImprimeIngrMesa = a.imprimeIngrMesa;
        m.bImprimeIngrDelivery = a.imprimeIngrDelivery;
        m.bImprimeIngrComanda = a.imprimeIngrComanda;
    }

private:
    // Looks the name up among both actions and widgets, at any depth below the window, since an
    // entry may be either. Object names are compared case-sensitively, and a name that matches
    // nothing changes nothing, so renaming an entry in the window means renaming it here too.
    static void habilita(TfrmMenu& m, const char* nome, bool sim) {
        const QString n = QString::fromLatin1(nome);
        for (QAction* x : m.findChildren<QAction*>(n)) x->setEnabled(sim);
        for (QWidget* x : m.findChildren<QWidget*>(n)) x->setEnabled(sim);
    }
};

}  // namespace

void RegistraTelasConfiguracao() {
    TTelasMenu::Registra(QStringLiteral("TfrmConfiguracao"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        // Without arguments the page is -1. With a first argument of 3 it is page 3, and a value
        // that is not a number becomes 0.
        const int tab = c.argumentos.valores.isEmpty() ? -1 : c.argumentos.valores.value(0).toInt();
        return std::make_unique<TTelaConfiguracao>(qobject_cast<QWidget*>(c.dono), tab);
    });
    TTelasMenu::Registra(QStringLiteral("TfrmAtualizacaoAutomatica"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaAtualizacao>(qobject_cast<QWidget*>(c.dono));
    });
    admin::TPaginasIntegracao::Registra();
    admin::RegistraFerramentasManutencao();
    // The NCM check refreshes the IBPT table through the settings screen's own button.
    registry::TfrmVerificarNCM::AtualizaTabelaIBPT() = [](QWidget* dono) {
        // The form is built only to reach its button handler; it is not run with exec here and is
        // destroyed when the lambda returns.
        admin::TfrmConfiguracao tela(dono, -1);
        tela.Aciona(QStringLiteral("btImportarIBPT"));
    };
    TTelasMenu::RegistraAcao(TAcao::Backup, [] { TBackupMenu::ExecutaBackup(); });
    admin::RegistraTelasConfiguracaoFiscal();
    // The settings code is given the address of this object, so it is static and stays alive after
    // this function returns.
    static TMenuConfiguracao menu;
    admin::SetMenuConfiguracao(&menu);
    admin::RegistraPaginasEquipamentos();
    // The printers list: the theme's printer; with a warning badge when it has no port or device,
    // with the print badge for the cash printer.
    admin::JanelasEquipamentos().iconeImpressora = [](int indice) {
        const QString base = ArquivoIcone(QStringLiteral("printer"));
        if (base.isEmpty()) return IconeComando(QStringLiteral("impressora"), QStringLiteral("Impressora"));
        QPixmap p = QIcon(base).pixmap(48, 48);
        // Index 2 picks the warning badge and 3 the print badge; for other indexes selo stays
        // empty and the plain printer is returned.
        const QString selo = indice == 2 ? ArquivoIcone(QStringLiteral("dialog-warning"))
                             : indice == 3 ? ArquivoIcone(QStringLiteral("document-print-direct"))
                                           : QString();
        if (!selo.isEmpty()) {
            // The 24-pixel badge drawn at (24, 24) fills the lower right quarter of a 48-pixel
            // icon, since 24 + 24 = 48. The inner block ends the painter before the pixmap is
            // turned into an icon.
            QPainter g(&p);
            g.drawPixmap(24, 24, QIcon(selo).pixmap(24, 24));
        }
        return QIcon(p);
    };
    admin::TConfiguracaoDados::SetIPLocal(&TMenuRotinas::IPLocal);
    // The connection needs an existing application object, so this function has to run after it is
    // created; otherwise AguardaEnvios is not called on quitting.
    if (QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { admin::TEmailTeste::AguardaEnvios(); });
}

}  // namespace zunfo::app
