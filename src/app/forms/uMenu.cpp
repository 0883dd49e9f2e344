/*
 * Runs the station's main window: it builds the ribbon, floating panels, status bar and menus, and
 * drives the background work with timers. The constructor builds the widgets first, then the
 * timers, queue workers and command objects, publishes the window and runs FormCreate. The first
 * show queues FormShow, which checks the database, runs the login and starts what depends on the
 * session. Clicks on labels pass through TCliques to a handler, often ExecutaComandoStatus with
 * the label's name as the command. Closing runs FormClose once, which stops the timers before the
 * final tasks.
 */
#include "reports/forms/uRelatorioVendasForm.h"
#include "app/forms/uMenu.h"

#include "admin/forms/uAtualizacaoAutomatica.h"
#include "admin/uSistemaAtualizacao.h"
#include "admin/uBackupMenu.h"
#include "app/forms/uConfirmacaoSenha.h"
#include "app/forms/uLogin.h"
#include "app/forms/uRibbon.h"
#include "app/forms/uServidor.h"
#include "app/uComandosMenu.h"
#include "app/uComandosStatus.h"
#include "app/uGuardasMenu.h"
#include "app/uMenuRotinas.h"
#include "app/uMonitoresMenu.h"
#include "app/uTarefasMenu.h"
#include "cash/uDmFinanceiro.h"
#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uAplicacao.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uDmConexao.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uLoginUsuario.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uProgramasCompanheiros.h"
#include "core/uSessao.h"
#include "fiscal/nfce/forms/uTelasNFCe.h"
#include "fiscal/nfce/uCertificadoMenu.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/sat/uSATMenu.h"
#include "app/uTelasIntegracao.h"
#include "marketplace/uIntegracaoMenu.h"
#include "printing/uImpressaoCozinhaGrafica.h"
#include "printing/uImpressaoMobileGrafica.h"
#include "printing/uTrabalhosImpressao.h"
#include "sales/uMicroTerminalMenu.h"
#include "core/ufrmAvisoSistema.h"
#include "ui/uAberturaTela.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QMetaObject>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

namespace zunfo::app {
namespace {

using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;
using Classe::Dialog::Message::TDialogMessage;

// The one main window. The constructor sets it after the widgets and workers exist and the
// destructor clears it, so IsFrmMenuCriado is false during montaTela and frmMenu() throws there.
TfrmMenu* g_frmMenu = nullptr;

const QColor kMarca(0xB7, 0x47, 0x2A);
const QString kGeral = QStringLiteral("GERAL");

// The ribbon's pages in their order, with the login record's right that shows each.
struct TAba {
    // Object name of the page, as mostraAba looks it up with findChild.
    const char* Nome;
    const char* Titulo;
    // Pointer to the session's flag for this page; doAjustaAcessosUsuario reads it as p.*a.Acesso,
    // so a new page needs just a new row here and no new code there.
    bool Projeto::*Acesso;
};
const TAba kAbas[] = {
    {"dxRibbon1TabVendas", "VENDAS", &Projeto::bAcessoAbaVendas},
    {"dxRibbon1TabCadastros", "CADASTROS", &Projeto::bAcessoAbaCadastros},
    {"dxRibbon1TabEstoque", "ESTOQUE", &Projeto::bAcessoAbaEstoque},
    {"dxRibbon1TabCaixaAtual", "CAIXA ATUAL", &Projeto::bAcessoAbaCaixaAtual},
    {"dxRibbon1TabRelatorios", "RELATÓRIOS", &Projeto::bAcessoAbaRelatorios},
    {"dxRibbon1TabFinanceiro", "FINANCEIRO", &Projeto::bAcessoAbaFinanceiro},
    {"dxRibbon1TabGraficos", "GRÁFICO", &Projeto::bAcessoAbaGraficos},
    {"dxRibbon1TabConfiguracao", "CONFIGURAÇÃO DO SISTEMA", &Projeto::bAcessoAbaConfiguracoes},
    {"dxRibbon1TabSuporte", "SUPORTE TÉCNICO", &Projeto::bAcessoAbaSuporte},
};

// Shows or hides the ribbon tab whose page has the name, and makes it the current one.
void mostraAba(QWidget* janela, const QString& nome, bool visivel, bool ativa) {
    // The page sits inside the tab widget's internal stack, so the loop climbs the parents until
    // it meets a QTabWidget. An unknown name gives a null page and the loop does not run; a widget
    // that is not itself a page gives index -1 and changes nothing.
    QWidget* pagina = janela->findChild<QWidget*>(nome);
    for (QWidget* w = pagina ? pagina->parentWidget() : nullptr; w; w = w->parentWidget()) {
        auto* abas = qobject_cast<QTabWidget*>(w);
        if (!abas) continue;
        const int i = abas->indexOf(pagina);
        if (i < 0) return;
        abas->setTabVisible(i, visivel);
        if (ativa) abas->setCurrentIndex(i);
        return;
    }
}

// A null name leaves the label unnamed, so findChild cannot reach it by name; pontos 0 keeps the
// inherited font size, because Qt accepts just sizes above zero.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, int pontos = 0, bool negrito = false) {
    auto* l = new QLabel(texto, pai);
    if (nome) l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    if (pontos > 0) f.setPointSize(pontos);
    f.setBold(negrito);
    l->setFont(f);
    return l;
}

QFrame* painel(QWidget* pai, const char* nome) {
    auto* p = new QFrame(pai);
    p->setObjectName(QString::fromLatin1(nome));
    p->setFrameShape(QFrame::StyledPanel);
    p->setAutoFillBackground(true);
    return p;
}

bool secaoLigada(const char* secao, const char* chave, bool padrao) {
    return TConfigIni::LeBoolean(QString::fromLatin1(secao), QString::fromLatin1(chave), padrao);
}

// TIPO_CUPOM 1 selects NFC-e; a missing key reads as 0 and gives false.
bool isNFCe() { return TConfigIni::LeInteger(kGeral, QStringLiteral("TIPO_CUPOM"), 0) == 1; }

// Both keys must agree: the switch is off by default, while TIPO_MONITOR defaults to 0. With the
// switch on and no TIPO_MONITOR key, the terminals are therefore run by this program.
bool isMicroTerminalNoPrograma() {
    return secaoLigada("TERMINAL", "ATIVA_MICRO_TERMINAL", false) &&
           TConfigIni::LeInteger(QStringLiteral("TERMINAL"), QStringLiteral("TIPO_MONITOR"), 0) == 0;
}

// The shell's own screens of the status bar, behind the screen registry like every other.
class TTelaTrocaUsuario : public ITelaMenu {
public:
    // An owner that is not a widget casts to null and the form is then created without a parent.
    TTelaTrocaUsuario(QObject* dono, const QString& campo, std::function<void()> aoTrocar)
        : m_form(qobject_cast<QWidget*>(dono), campo) {
        m_form.AoTrocarUsuario = std::move(aoTrocar);
    }
    // Accepts the one field this form has for callers; other names are ignored without an error.
    void DefineCampo(const QString& nome, const QVariant& valor) override {
        if (nome == QLatin1String("fTrocaUsuario")) m_form.fTrocaUsuario = valor.toBool();
    }
    int ShowModal() override { return m_form.exec(); }

private:
    TfrmConfirmacaoSenha m_form;
};

class TTelaServidor : public ITelaMenu {
public:
    int ShowModal() override { return m_form.exec(); }

private:
    TfrmServidor m_form;  // created without owner
};

void registraTelasStatus(TfrmMenu* menu) {
    // Screens already registered are left alone, so a second call does not replace a factory. The
    // factories run at each opening and create a new form every time.
    if (!TTelasMenu::Disponivel(QStringLiteral("TfrmConfirmacaoSenha")))
        TTelasMenu::Registra(QStringLiteral("TfrmConfirmacaoSenha"), [menu](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
            return std::make_unique<TTelaTrocaUsuario>(c.dono, c.argumentos.valores.value(0).toString(), [menu] {
                // The registration can outlive the window it captured. Comparing the pointer with
                // the current main window comes before its first use, so a destroyed menu is not
                // touched. The rights are applied before the status bar is redrawn for the new
                // user.
                if (!IsFrmMenuCriado() || &frmMenu() != menu) return;
                menu->doAjustaAcessosUsuario();
                menu->tmStatusTimer();
            });
        });
    if (!TTelasMenu::Disponivel(QStringLiteral("TfrmServidor")))
        TTelasMenu::Registra(QStringLiteral("TfrmServidor"),
                             [](const TContextoTela&) -> std::unique_ptr<ITelaMenu> { return std::make_unique<TTelaServidor>(); });
}

}  // namespace

// Throws rather than returning a null reference; code that may run without the main window asks
// IsFrmMenuCriado first.
TfrmMenu& frmMenu() {
    if (!g_frmMenu) throw Exception(QStringLiteral("A janela principal não foi criada."));
    return *g_frmMenu;
}

bool IsFrmMenuCriado() { return g_frmMenu != nullptr; }

// Returns a stopped timer owned by the window. With a handler, each tick runs it through
// ExecutaTarefa under the timer's name; with nullptr the caller connects the timeout itself, as
// the delivery timer does, or hands the timer to a TTrabalhoFundo.
QTimer* TfrmMenu::criaTimer(const char* nome, int intervalo, void (TfrmMenu::*handler)()) {
    auto* t = new QTimer(this);
    t->setObjectName(QString::fromLatin1(nome));
    t->setInterval(intervalo);
    if (handler) {
        const QString n = t->objectName();
        connect(t, &QTimer::timeout, this, [this, handler, n] { ExecutaTarefa(n, [&] { (this->*handler)(); }); });
    }
    return t;
}

TfrmMenu::TfrmMenu(QWidget* parent) : QMainWindow(parent) {
    // Thrown before g_frmMenu is touched. A constructor that throws does not run this class's
    // destructor, so the first window stays registered.
    if (g_frmMenu) throw Exception(QStringLiteral("A janela principal já foi criada."));
    setObjectName(QStringLiteral("frmMenu"));
    // Comes first because the timer handlers and status callbacks below write to its labels and
    // panels. The click handlers it installs use m_comandosStatus, which is created later; that
    // works because they read it at the click, not while they are being installed.
    montaTela();

    tmStatus = criaTimer("tmStatus", 30000, &TfrmMenu::tmStatusTimer);
    tmrMonitores = criaTimer("tmrMonitores", 30000, &TfrmMenu::tmrMonitoresTimer);
    tmrVerificacao = criaTimer("tmrVerificacao", 180000, &TfrmMenu::tmrVerificacaoTimer);
    tmrAviso = criaTimer("tmrAviso", 5000, &TfrmMenu::tmrAvisoTimer);
    TimerEnvioEmail = criaTimer("TimerEnvioEmail", 20000, &TfrmMenu::TimerEnvioEmailTimer);
    tmrImgFundo = criaTimer("tmrImgFundo", 120000, &TfrmMenu::tmrImgFundoTimer);
    // Gets no handler because its slot passes the timer itself to ExecutaParando instead of going
    // through ExecutaTarefa.
    tmrIntegracaoDelivery = criaTimer("tmrIntegracaoDelivery", 10000, nullptr);
    connect(tmrIntegracaoDelivery, &QTimer::timeout, this, &TfrmMenu::tmrIntegracaoDeliveryTimer);
    // The interval 0 is a placeholder: FormCreate sets the configured one before it starts the
    // timer.
    tmrFilaImpressao = criaTimer("tmrFilaImpressao", 0, nullptr);
    tmrImpressaoMobile = criaTimer("tmrImpressaoMobile", 5000, nullptr);

    // The queue workers report their printer lock back through a queued call.
    QPointer<TfrmMenu> eu(this);
    // The lock report is posted to the application object, so the two fields are written in the
    // main thread, where FormClose reads them. The QPointer is tested there, at delivery, since
    // the window may be gone between the post and the call.
    m_filaImpressao = new TTrabalhoFundo(QStringLiteral("tmrFilaImpressao"), *tmrFilaImpressao, [eu](QSqlDatabase& db) {
        TTrabalhosImpressao::ProcessaFilaImpressao(db, [eu](bool emProcessamento, const QString& porta) {
            QMetaObject::invokeMethod(qApp, [eu, emProcessamento, porta] {
                if (!eu) return;
                eu->FFilaEmProcessamento = emProcessamento;
                eu->FPortaImpressoraEmUso = porta;
            }, Qt::QueuedConnection);
        });
    }, this);
    m_filaMobile = new TTrabalhoFundo(QStringLiteral("tmrImpressaoMobile"), *tmrImpressaoMobile,
                                      [](QSqlDatabase& db) { TTrabalhosImpressao::ProcessaFilaMobile(db); }, this, false);
    // The session flag and the ESC/POS mode are read again at each tick, so a change takes effect
    // without reconnecting the timer. IsDmCriado is tested first because dm() is used just when
    // the module exists.
    connect(tmrImpressaoMobile, &QTimer::timeout, this, [this] {
        ExecutaTimerMobile(*tmrImpressaoMobile, *m_filaMobile, DadosSessao().bImprimeMobile,
                           IsDmCriado() && dm().FDadosEmpresa.ModoEscpos, [] {
                               TImpressaoCozinhaGrafica::ImprimePedidoMobile();
                               TImpressaoMobileGrafica::ImprimePreFechamento();
                               TImpressaoMobileGrafica::ImprimeTextoLivre();
                           });
    });
    // A graphic kitchen print holds the mobile timer while its dialogs are up.
    TImpressaoCozinhaGrafica::AtivaTimerMobile = [eu](bool ativo) {
        // This hook is static and can be called after the window is gone; the QPointer turns such
        // a call into nothing, and the destructor also removes the hook.
        if (!eu) return;
        if (ativo)
            AtivaTimer(*eu->tmrImpressaoMobile, true);
        else
            eu->tmrImpressaoMobile->stop();
    };
    m_monitores = std::make_unique<TMonitoresMenu>();
    // Created before m_comandosStatus, which receives a reference to it, so the guards have to
    // live at least as long as the commands that use them.
    m_guardasStatus = std::make_unique<TGuardasMenu>([this] { close(); });
    registraTelasStatus(this);
    // A command that learns whether a shop is open reports it here, and the matching panel turns
    // green or red. InstalaBombaIntegracao below gives the integration cycle the same path to the
    // panels.
    m_comandosStatus = std::make_unique<TComandosStatus>(*m_guardasStatus, this, [this](TComandosStatus::TLoja loja, bool aberta) {
        switch (loja) {
        case TComandosStatus::TLoja::Ifood: doStatusIfood(aberta); break;
        case TComandosStatus::TLoja::DeliveryMuch: doStatusDeliveryMuch(aberta); break;
        case TComandosStatus::TLoja::Tavlio: doStatusTavlio(aberta); break;
        }
    });

    InstalaBombaIntegracao(this, [this](TPlataformaIntegracao plataforma, bool aberta) {
        switch (plataforma) {
        case TPlataformaIntegracao::piIfood: doStatusIfood(aberta); break;
        case TPlataformaIntegracao::piDeliveryMuch: doStatusDeliveryMuch(aberta); break;
        case TPlataformaIntegracao::piTavlio: doStatusTavlio(aberta); break;
        // Platforms without a status colour, such as Anota Ai, are ignored here.
        default: break;
        }
    });

    // A desktop without a tray gets no icon object; EmiteNotificacao and FechaNotificacao test
    // trycn for that. The icon is created hidden and is first shown with a notification.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        trycn = new QSystemTrayIcon(windowIcon(), this);
        trycn->setObjectName(QStringLiteral("trycn"));
        trycn->setToolTip(QStringLiteral("ZUNFO"));
    }

    // The window is published before FormCreate, so code called from there can already use
    // frmMenu() and MenuTela(). The user hook is set before the login too: loading a user then
    // applies that user's tabs without a call from the login form.
    g_frmMenu = this;
    SetMenuTela(this);
    TLoginUsuario::SetAoCarregarUsuario([this] { doAjustaAcessosUsuario(); });
    ExecutaManipulador([this] { FormCreate(); });
}

// Takes back the hooks that hold this pointer, so nothing calls into a destroyed window. The two
// global pointers are cleared just when they still refer to this object.
TfrmMenu::~TfrmMenu() {
    RemoveBombaIntegracao();
    TLoginUsuario::SetAoCarregarUsuario({});
    if (MenuTela() == this) SetMenuTela(nullptr);
    if (g_frmMenu == this) g_frmMenu = nullptr;
    TImpressaoCozinhaGrafica::AtivaTimerMobile = nullptr;
}

void TfrmMenu::montaTela() {
    setWindowTitle(QStringLiteral("ZUNFO"));
    // The whole screen, as the main form of the station.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    else
        resize(1280, 800);
    // The geometry set above is the size the window returns to when it is no longer maximized.
    setWindowState(Qt::WindowMaximized);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlPrincipal"));
    auto* lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    // The ribbon builds its tabs (in kAbas' order) and commands from the command table.
    TRibbonMenu* ribbon = TRibbonMenu::CriaParaJanela(this, central);
    // The financial panel follows what the ribbon's screens saved (a payable due today, say).
    ribbon->SetAposComando([this] {
        // A hidden panel is not reloaded, which spares its queries; menuPainelClick loads fresh
        // values before it shows the panel. The pointer is tested because the ribbon exists before
        // the panel does.
        if (pnlFinanceiro && pnlFinanceiro->isVisible()) doCarregaPainelFinanceiro();
    });
    dxRibbon1 = ribbon->Abas();  // it takes the height its buttons need at the window's width
    // A narrow screen cuts the ribbon rather than pushing the status bar off the screen.
    ribbon->setSizePolicy(QSizePolicy::Ignored, ribbon->sizePolicy().verticalPolicy());
    lay->addWidget(ribbon);

    auto* fundo = new QWidget(central);
    fundo->setObjectName(QStringLiteral("pnlFundo"));
    auto* layFundo = new QVBoxLayout(fundo);
    // Starts as a text label; tmrImgFundoTimer may later replace the text with the configured
    // picture.
    imgLOGO = rotulo(fundo, "imgLOGO", QStringLiteral("ZUNFO"), 64, true);
    imgLOGO->setAlignment(Qt::AlignCenter);
    QPalette pl = imgLOGO->palette();
    pl.setColor(QPalette::WindowText, kMarca.lighter(150));
    imgLOGO->setPalette(pl);
    layFundo->addWidget(imgLOGO, 1);
    lay->addWidget(fundo, 1);
    setCentralWidget(central);

    // Floating panels of the background.
    pnlFinanceiro = painel(fundo, "pnlFinanceiro");
    auto* gf = new QGridLayout(pnlFinanceiro);
    gf->addWidget(rotulo(pnlFinanceiro, nullptr, QStringLiteral("PAINEL FINANCEIRO"), 12, true), 0, 0, 1, 2);
    // valor is a reference to the member pointer: linha(1, ...) creates the label, stores it in
    // lblTotalAPagarHoje and puts it in row 1, column 1. doCarregaPainelFinanceiro later writes
    // through that member.
    const auto linha = [&](int r, const QString& texto, QLabel*& valor, const char* nome) {
        gf->addWidget(rotulo(pnlFinanceiro, nullptr, texto), r, 0);
        valor = rotulo(pnlFinanceiro, nome, QStringLiteral("0,00"), 0, true);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gf->addWidget(valor, r, 1);
    };
    linha(1, QStringLiteral("À PAGAR - HOJE"), lblTotalAPagarHoje, "lblTotalAPagarHoje");
    linha(2, QStringLiteral("À PAGAR - ATRASADO"), lblTotalAPagarAtrasado, "lblTotalAPagarAtrasado");
    linha(3, QStringLiteral("VENDAS À PRAZO - HOJE"), lblTotalAReceberHoje, "lblTotalAReceberHoje");
    linha(4, QStringLiteral("VENDAS À PRAZO - ATRASADO"), lblTotalAReceberAtrasado, "lblTotalAReceberAtrasado");
    linha(5, QStringLiteral("VENDAS NO CARTÃO"), lblTotalAReceberFormaPagamentoHoje, "lblTotalAReceberFormaPagamentoHoje");
    linha(6, QStringLiteral("SALDO ESTIMADO"), lblSaldoFinal, "lblSaldoFinal");
    // "ver registros" beside the payables (the payables screen filtered to them) and the
    // on-credit sales (the receivables control).
    const auto verRegistros = [&](int r, const char* nome) {
        // The object name doubles as the command name that ExecutaComandoStatus receives, so
        // renaming a label here breaks its link unless the command is renamed too.
        QLabel* l = rotulo(pnlFinanceiro, nome, QStringLiteral("ver registros"));
        l->setCursor(Qt::PointingHandCursor);
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
        const QString controle = QString::fromLatin1(nome);
        ligaClique(l, [this, controle] { ExecutaComandoStatus(controle); });
        gf->addWidget(l, r, 2);
    };
    verRegistros(1, "lbl4");
    verRegistros(2, "lbl14");
    verRegistros(3, "lbl24");
    verRegistros(4, "lbl34");
    ckbExibirPainel = new QCheckBox(QStringLiteral("Não exibir esse Painel"), pnlFinanceiro);
    ckbExibirPainel->setObjectName(QStringLiteral("ckbExibirPainel"));
    // Saves the choice at once but does not hide the panel. Code that sets the box itself has to
    // block its signals, as doAjustaAcessosUsuario does, or it would save a choice the user did
    // not make.
    connect(ckbExibirPainel, &QCheckBox::toggled, this, [](bool marcado) {
        ExecutaManipulador([marcado] { TComandosStatus::GravaNaoExibirPainel(marcado); });
    });
    gf->addWidget(ckbExibirPainel, 7, 0, 1, 2);
    auto* iconesFinanceiro = new QHBoxLayout;
    for (const auto& [nome, texto, dica] : {std::tuple{"cxImage3", "⟳", "Atualizar Valores"}, std::tuple{"cxImage1", "✕", "Fechar Painel"}}) {
        QLabel* icone = rotulo(pnlFinanceiro, nome, QString::fromUtf8(texto), 14, true);
        icone->setToolTip(QString::fromUtf8(dica));
        icone->setCursor(Qt::PointingHandCursor);
        const QString controle = QString::fromLatin1(nome);
        // These two names are answered by ExecutaComandoStatus itself: cxImage3 reloads the values
        // and cxImage1 hides the panel.
        ligaClique(icone, [this, controle] { ExecutaComandoStatus(controle); });
        iconesFinanceiro->addWidget(icone);
    }
    gf->addLayout(iconesFinanceiro, 0, 2, Qt::AlignRight);
    // The panel follows its contents: a wider value never squeezes the captions beside it.
    gf->setSizeConstraint(QLayout::SetFixedSize);
    pnlFinanceiro->adjustSize();
    // A child left unhidden would appear together with the main window, so each floating panel is
    // hidden until something has a reason to show it.
    pnlFinanceiro->hide();

    // A close icon at the panel's top right; it only hides the panel.
    const auto fecha = [this](QFrame* p, QBoxLayout* lay, const char* nome) {
        // Takes the panel's own layout and adds the icon last, so it ends up at the right of the
        // row. The panel is captured by pointer; the icon is its child and cannot outlive it.
        QLabel* x = rotulo(p, nome, QStringLiteral("✕"), 14, true);
        x->setCursor(Qt::PointingHandCursor);
        ligaClique(x, [p] { p->hide(); });
        lay->addWidget(x, 0, Qt::AlignTop | Qt::AlignRight);
    };
    pnlAtualizacao = painel(fundo, "pnlAtualizacao");
    auto* la = new QHBoxLayout(pnlAtualizacao);
    QLabel* versao = rotulo(pnlAtualizacao, "lblVersaoAtualizacao",
                            QStringLiteral("Clique aqui para atualizar, nova versão Disponível !"), 0, true);
    versao->setCursor(Qt::PointingHandCursor);
    // The label's text is read at the click, not when the handler is installed, so a later change
    // of the text reaches AbreAtualizacao.
    ligaClique(versao, [this, versao] { ExecutaManipulador([this, versao] { m_comandosStatus->AbreAtualizacao(versao->text()); }); });
    la->addWidget(versao);
    fecha(pnlAtualizacao, la, "cxImage4");
    pnlAtualizacao->adjustSize();
    pnlAtualizacao->hide();
    // The certificate warning, above the status bar.
    pnlCertificado = painel(fundo, "pnlCertificado");
    QPalette amarelo = pnlCertificado->palette();
    amarelo.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0x66));
    amarelo.setColor(QPalette::WindowText, Qt::black);
    pnlCertificado->setPalette(amarelo);
    auto* lc = new QHBoxLayout(pnlCertificado);
    lc->setContentsMargins(12, 6, 12, 6);
    QLabel* cadeado = rotulo(pnlCertificado, "imgPnlCertificado", QStringLiteral("⚷"), 16);
    lblTextoCertificado = rotulo(pnlCertificado, "lblTextoCertificado", QString(), 11, true);
    QLabel* acao = rotulo(pnlCertificado, "lblAcaoCertificado",
                          QStringLiteral("Clique aqui para configurar o novo arquivo do certificado (.pfx)"), 10);
    acao->setStyleSheet(QStringLiteral("text-decoration: underline;"));
    for (QLabel* l : {cadeado, lblTextoCertificado, acao}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setMinimumHeight(32);
        // The padlock, the text and the action line share one handler, so a click on any of the
        // three starts the certificate setup.
        ligaClique(l, [this] { ExecutaManipulador([this] { imgCertificadoClick(); }); });
        lc->addWidget(l);
    }
    pnlCertificado->hide();
    pnlAviso = painel(fundo, "pnlAviso");
    auto* lav = new QHBoxLayout(pnlAviso);
    lav->addWidget(rotulo(pnlAviso, "lblAviso", QString(), 0, true));
    fecha(pnlAviso, lav, "cxImage2");
    pnlAviso->adjustSize();
    pnlAviso->hide();
    pnlSuporteTecnico = painel(fundo, "pnlSuporteTecnico");
    auto* ls = new QHBoxLayout(pnlSuporteTecnico);
    ls->addWidget(rotulo(pnlSuporteTecnico, nullptr, QStringLiteral("SUPORTE TÉCNICO SISTEMA"), 0, true));
    QLabel* zap = rotulo(pnlSuporteTecnico, "Image2", QStringLiteral("✆"), 20, true);
    zap->setToolTip(QStringLiteral("ABRIR MONITOR DE WHATSAPP"));
    zap->setCursor(Qt::PointingHandCursor);
    ligaClique(zap, [this] { ExecutaManipulador([this] { m_comandosStatus->AbreMonitorWhatsApp(); }); });
    ls->addWidget(zap);
    fecha(pnlSuporteTecnico, ls, "cxImage6");
    pnlSuporteTecnico->adjustSize();
    pnlSuporteTecnico->hide();
    montaPainelTempo(fundo);

    // Status bar: the station, the user, the cash shift and the marketplaces.
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar"));
    barra->setSizeGripEnabled(false);
    barra->setAutoFillBackground(true);
    // This palette is kept for the labels further down: their text has to be white to be readable
    // on the brand colour.
    QPalette pb = barra->palette();
    pb.setColor(QPalette::Window, kMarca);
    pb.setColor(QPalette::WindowText, Qt::white);
    barra->setPalette(pb);
    imgTelaConfiguracao = rotulo(barra, "imgTelaConfiguracao", QStringLiteral("⚙"), 14);
    lblUsuario = rotulo(barra, "lblUsuario", QString(), 10, true);
    lblCaixa = rotulo(barra, "lblCaixa", QStringLiteral("CAIXA FECHADO"), 10, true);
    lblServidor = rotulo(barra, "lblServidor", QString());
    lblIP = rotulo(barra, "lblIP", QString());
    imgCertificado = rotulo(barra, "imgCertificado", QStringLiteral("⚷"), 12);
    imgCertificado->setToolTip(QStringLiteral("VALIDADE DO CERTIFICADO DIGITAL A1"));
    lblCertificado = rotulo(barra, "lblCertificado", QStringLiteral("NÃO CONFIGURADO"), 10, true);
    imgTavlio = rotulo(barra, "imgTavlio", QStringLiteral("⟳"), 14);
    imgTavlio->setToolTip(QStringLiteral("SINCRONIZAR DADOS"));
    // Hidden until FormShow finds the Tavlio integration enabled.
    imgTavlio->hide();
    imgMonitor = rotulo(barra, "imgMonitor", QStringLiteral("▣"), 14);
    imgMonitor->setToolTip(QStringLiteral("MONITORES DO SISTEMA"));
    imgTelaConfiguracao->setToolTip(QStringLiteral("CONFIGURAÇÕES"));
    const auto icone = [&](const char* nome, const char* texto, const char* dica) {
        QLabel* l = rotulo(barra, nome, QString::fromUtf8(texto), 12);
        l->setToolTip(QString::fromUtf8(dica));
        return l;
    };
    QLabel* image1 = icone("Image1", "▤", "INFORMAÇÕES DO CAIXA");
    QLabel* image3 = icone("Image3", "☺", "CLIQUE AQUI PARA TROCA DE USUÁRIO");
    QLabel* image5 = icone("Image5", "⛁", "SERVIDOR DE BANCO DE DADOS");
    QLabel* image6 = icone("Image6", "⌂", "IP DO COMPUTADOR");
    // The order of this list is the order on the status bar from left to right. Each icon comes
    // directly before the label it belongs to.
    for (QLabel* l : {imgTelaConfiguracao, imgMonitor, image3, lblUsuario, image1, lblCaixa, image5, lblServidor, image6, lblIP,
                      imgCertificado, lblCertificado, imgTavlio}) {
        l->setPalette(pb);
        l->setMinimumHeight(32);  // a finger's width on touch screens
        barra->addWidget(l);
    }
    // The empty first function leaves single clicks to the label, so these entries react just to a
    // double click. The server and address texts below have commands of their own, while their
    // icons share this one.
    for (QLabel* l : {lblUsuario, image1, image3, image5, image6})
        ligaClique(l, {}, [this] { ExecutaComandoStatus(QStringLiteral("lblUsuario")); });
    ligaClique(lblServidor, {}, [this] { ExecutaComandoStatus(QStringLiteral("lblServidor")); });
    ligaClique(lblIP, {}, [this] { ExecutaComandoStatus(QStringLiteral("lblIP")); });
    ligaClique(imgTavlio, [this] { ExecutaComandoStatus(QStringLiteral("imgTavlio")); });
    for (QLabel* l : {imgCertificado, lblCertificado}) ligaClique(l, {}, [this] { ExecutaManipulador([this] { imgCertificadoClick(); }); });
    // The technician console also on Ctrl+Alt+W (actSQL).
    auto* actSQL = new QAction(QStringLiteral("actSQL"), this);
    // The action is in no menu, so addAction below is what makes its shortcut work. The
    // application context lets the keys act while another window of the program has the focus, and
    // the command is the one a double click on lblIP runs.
    actSQL->setObjectName(QStringLiteral("actSQL"));
    actSQL->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W));
    actSQL->setShortcutContext(Qt::ApplicationShortcut);
    connect(actSQL, &QAction::triggered, this, [this] { ExecutaComandoStatus(QStringLiteral("lblIP")); });
    addAction(actSQL);
    // Creates a hidden panel at the right of the bar. The logo name is what montaMenus searches
    // for to attach a popup menu; Anota Ai and Wabiz pass none and so have no menu.
    const auto status = [&](const char* nome, const QString& texto, const char* logo = nullptr) {
        QFrame* p = painel(barra, nome);
        (new QHBoxLayout(p))->addWidget(rotulo(p, logo, texto, 9, true));
        p->setContentsMargins(2, 0, 2, 0);
        p->hide();
        barra->addPermanentWidget(p);
        return p;
    };
    pnlStatusIfood = status("pnlStatusIfood", QStringLiteral("IFOOD"), "smgLogoIfood");
    pnlStatusDeliveryMuch = status("pnlStatusDeliveryMuch", QStringLiteral("DELIVERY MUCH"), "smgLogoDeliveryMuch");
    pnlStatusTavlio = status("pnlStatusTavlio", QStringLiteral("TAVLIO"), "smgLogoTavlio");
    pnlStatusAnotaAi = status("pnlStatusAnotaAi", QStringLiteral("ANOTA AI"));
    pnlStatusWabiz = status("pnlStatusWabiz", QStringLiteral("WABIZ"));
    // Has to stay last: it attaches menus to the logo labels by name and to imgMonitor and
    // imgTelaConfiguracao, which must exist by now.
    montaMenus(fundo);
}

void TfrmMenu::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    posicionaPaineis();
}

// Places the floating panels from the current size of the background. With a background of 1920 by
// 900, a financial panel 400 wide goes to x = 1920 - 400 - 16 = 1504, and the support panel to y =
// 900 - 300 = 600. On a background less than 300 high, qMax keeps that panel at y = 0.
void TfrmMenu::posicionaPaineis() {
    QWidget* fundo = pnlFinanceiro->parentWidget();
    const int w = fundo->width();
    const int h = fundo->height();
    pnlFinanceiro->move(w - pnlFinanceiro->width() - 16, 16);
    pnlAtualizacao->move(16, h - pnlAtualizacao->height() - 16);
    // 300 pixels above the status bar.
    pnlSuporteTecnico->move(w - pnlSuporteTecnico->width() - 16, qMax(0, h - 300));
    pnlAviso->move((w - pnlAviso->width()) / 2, 16);
    // The certificate text changes with its state, so the panel is resized before its width and
    // height are used to centre it.
    pnlCertificado->adjustSize();
    pnlCertificado->move((w - pnlCertificado->width()) / 2, h - pnlCertificado->height() - 8);
}

// ---------------------------------------------------------------------------------------------
// Status bar, panels and popup menus

namespace {

// Clicks, double clicks and right clicks of a label, for the handlers of the status bar.
class TCliques : public QObject {
public:
    // The widget passed as pai owns the filter, so it needs no deletion of its own. An empty
    // function switches its kind of click off.
    TCliques(QObject* pai, std::function<void()> clique, std::function<void()> duplo, bool direito)
        : QObject(pai), m_clique(std::move(clique)), m_duplo(std::move(duplo)), m_direito(direito) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Acts on the release rather than the press, so a menu opened by the handler does not
        // receive that same release. Returning true keeps the event from the label; a release
        // without a clique function, or with another button, continues to the normal handling.
        if (e->type() == QEvent::MouseButtonRelease && m_clique) {
            const auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton || (m_direito && m->button() == Qt::RightButton)) {
                m_clique();
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonDblClick && m_duplo) {
            m_duplo();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_clique, m_duplo;
    bool m_direito;
};

}  // namespace

// Gives a plain label the behaviour of a button. direitoIgualClique makes the right button do what
// the left one does, which suits labels that open a popup menu. Each call adds another filter, so
// a widget should be linked once.
void TfrmMenu::ligaClique(QWidget* w, std::function<void()> clique, std::function<void()> duplo, bool direitoIgualClique) {
    w->installEventFilter(new TCliques(w, std::move(clique), std::move(duplo), direitoIgualClique));
}

// The point (0, height) is the label's lower left corner, turned into screen coordinates. popup()
// returns at once, and the chosen action reports through its triggered signal.
void TfrmMenu::MostraMenuSob(QMenu* menu, QWidget* icone) {
    menu->popup(icone->mapToGlobal(QPoint(0, icone->height())));
}

void TfrmMenu::montaMenus(QWidget* fundo) {
    const auto menu = [this](const char* nome) {
        auto* m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(nome));
        // Finger-sized items for touch screens.
        m->setStyleSheet(QStringLiteral("QMenu::item { padding: 10px 28px 10px 20px; }"));
        return m;
    };
    // Each entry runs under ExecutaManipulador, so the functions passed in need no error handling
    // of their own. f is copied into the connection because the parameter ends with this call.
    const auto item = [this](QMenu* m, const char* nome, const char* texto, std::function<void()> f) {
        QAction* a = m->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [f] { ExecutaManipulador(f); });
        return a;
    };
    // Returns a function that keeps its own QString copy of the name; it is called long after this
    // lambda has ended.
    const auto comando = [this](const char* nome) {
        const QString c = QString::fromLatin1(nome);
        return [this, c] { ExecutaComandoStatus(c); };
    };

    pmSistema = menu("pmSistema");
    // Runs the same routine as the start and the reload icon, so the saved choice still decides
    // whether the panel appears.
    item(pmSistema, "menuPainel", "Exibir Painel Financeiro", [this] { menuPainelClick(); });
    imgLOGO->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(imgLOGO, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { pmSistema->popup(imgLOGO->mapToGlobal(p)); });
    fundo->setContextMenuPolicy(Qt::NoContextMenu);

    popConfiguracao = menu("popConfiguracao");
    item(popConfiguracao, "a3", "Abrir Configurações", comando("a3"));
    popConfiguracao->addSeparator();
    item(popConfiguracao, "T1", "Comunicação Impressoras (REDE)", comando("T1"));
    popConfiguracao->addSeparator();
    item(popConfiguracao, "N11", "Gerenciamento de Impressoras", comando("N11"));
    popConfiguracao->addSeparator();
    item(popConfiguracao, "pmFilaImpressao", "Fila de Impressões ESCPOS", comando("pmFilaImpressao"));
    popConfiguracao->addSeparator();
    item(popConfiguracao, "S2", "Super Log de Vendas", comando("S2"));
    popConfiguracao->addSeparator();
    item(popConfiguracao, "a14", "Alterar Tempo no Totem", [this] { a14Click(); });
    // Opens on either button, unlike the monitor menu below, which opens on the left one alone.
    ligaClique(imgTelaConfiguracao, [this] { MostraMenuSob(popConfiguracao, imgTelaConfiguracao); }, {}, true);

    popMonitores = menu("popMonitores");
    bool primeiro = true;
    for (const TMonitorMenu& m : MonitoresMenu()) {
        // The flag puts separators between the submenus and none before the first: three monitors
        // give two separators.
        if (!primeiro) popMonitores->addSeparator();
        primeiro = false;
        QMenu* sub = popMonitores->addMenu(m.submenu);
        sub->setObjectName(QStringLiteral("mn") + m.abrir);
        sub->setStyleSheet(popMonitores->styleSheet());
        // The lambdas keep copies of the two names, so they do not depend on the table entry of
        // this loop pass.
        const QString abrir = m.abrir, atualizar = m.atualizar;
        item(sub, m.abrir.toLatin1().constData(), "Abrir", [this, abrir] { m_comandosStatus->IniciaMonitor(abrir); });
        item(sub, m.atualizar.toLatin1().constData(), "Atualizar", [this, atualizar] { m_comandosStatus->AtualizaMonitor(atualizar); });
    }
    ligaClique(imgMonitor, [this] { MostraMenuSob(popMonitores, imgMonitor); });

    pmIfood = menu("pmIfood");
    item(pmIfood, "pmVerificaStatusLojaIfood", "Verificar Status da Loja", [this] { m_comandosStatus->VerificaStatusLojaIfood(); });
    pmIfood->addSeparator();
    item(pmIfood, "A1", "Adicionar PAUSA programada", comando("A1"));
    pmIfood->addSeparator();
    item(pmIfood, "F1", "Remover PAUSA programada", comando("F1"));

    pmDeliveryMuch = menu("pmDeliveryMuch");
    item(pmDeliveryMuch, "pmVerificaStatusLojaMuch", "Verificar Status da Loja",
         [this] { m_comandosStatus->VerificaStatusLojaDeliveryMuch(); });
    pmDeliveryMuch->addSeparator();
    item(pmDeliveryMuch, "ReabrirminhaLoja1", "Reabrir minha Loja", [this] { m_comandosStatus->AlteraStatusLojaDeliveryMuch(true); });
    pmDeliveryMuch->addSeparator();
    item(pmDeliveryMuch, "a2", "Fechar minha Loja", [this] { m_comandosStatus->AlteraStatusLojaDeliveryMuch(false); });

    pmTavlio = menu("pmTavlio");
    item(pmTavlio, "s1", "Sincronizar Cardápio", comando("s1"));
    pmTavlio->addSeparator();
    item(pmTavlio, "pmVerificaStatusLojaTavlio", "Verificar Status da Loja", [this] { m_comandosStatus->VerificaStatusLojaTavlio(); });
    pmTavlio->addSeparator();
    item(pmTavlio, "ReabrirminhaLoja2", "Reabrir minha Loja", [this] { doAlteraStatusLojaTavlio(true); });
    pmTavlio->addSeparator();
    item(pmTavlio, "F2", "Fechar minha Loja", [this] { doAlteraStatusLojaTavlio(false); });

    for (const auto& [logo, m] : {std::pair{"smgLogoIfood", pmIfood}, std::pair{"smgLogoDeliveryMuch", pmDeliveryMuch},
                                  std::pair{"smgLogoTavlio", pmTavlio}}) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(logo));
        // A plain copy of the pointer, because C++17 does not let a lambda capture a name that
        // comes from a structured binding.
        QMenu* alvo = m;
        // A logo that is not found by name is skipped and simply has no menu.
        if (w) ligaClique(w, [w, alvo] { MostraMenuSob(alvo, w); }, {}, true);
    }
}

void TfrmMenu::montaPainelTempo(QWidget* fundo) {
    pnlAlterarTempo = painel(fundo, "pnlAlterarTempo");
    auto* g = new QGridLayout(pnlAlterarTempo);
    g->setContentsMargins(16, 12, 16, 12);
    g->addWidget(rotulo(pnlAlterarTempo, nullptr, QStringLiteral("TEMPO NO TOTEM"), 14, true), 0, 0, 1, 3);
    QLabel* x = rotulo(pnlAlterarTempo, "cxImgAlterarTempo", QStringLiteral("✕"), 16, true);
    x->setCursor(Qt::PointingHandCursor);
    ligaClique(x, [this] { cxImgAlterarTempoClick(); });
    g->addWidget(x, 0, 3, Qt::AlignTop | Qt::AlignRight);
    g->addWidget(rotulo(pnlAlterarTempo, nullptr, QStringLiteral("Altera Tempo Estimado de Preparo exibido no Totem")), 1, 0, 1, 4);
    g->addWidget(rotulo(pnlAlterarTempo, nullptr, QStringLiteral("Tempo Médio Estimado:"), 0, true), 2, 0);
    edtTempoEstimado = new QSpinBox(pnlAlterarTempo);
    edtTempoEstimado->setObjectName(QStringLiteral("edtTempoEstimado"));
    // The range also limits what a14Click loads: a stored 1500 would be shown as 999.
    edtTempoEstimado->setRange(0, 999);
    edtTempoEstimado->setMinimumSize(110, 44);
    QFont f = edtTempoEstimado->font();
    f.setPointSize(14);
    edtTempoEstimado->setFont(f);
    g->addWidget(edtTempoEstimado, 2, 1);
    g->addWidget(rotulo(pnlAlterarTempo, nullptr, QStringLiteral("minutos")), 2, 2);
    g->addWidget(rotulo(pnlAlterarTempo, nullptr, QStringLiteral("- Valor 0 (zero) desativa a exibição do tempo estimado")), 3, 0, 1, 4);
    g->addWidget(rotulo(pnlAlterarTempo, nullptr, QStringLiteral("- Tempo estimado será exibido ao final do pedido")), 4, 0, 1, 4);
    g->addWidget(rotulo(pnlAlterarTempo, nullptr, QStringLiteral("- Tempo estimado será exibido no rodapé da impressão")), 5, 0, 1, 4);
    cxButton1 = new QPushButton(QStringLiteral("Gravar"), pnlAlterarTempo);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setMinimumSize(140, 48);
    connect(cxButton1, &QPushButton::clicked, this, [this] { ExecutaManipulador([this] { cxButton1Click(); }); });
    g->addWidget(cxButton1, 6, 0, 1, 4, Qt::AlignRight);
    pnlAlterarTempo->adjustSize();
    // Opened by a14Click alone, which also centres it; posicionaPaineis does not move this panel.
    pnlAlterarTempo->hide();
}

void TfrmMenu::a14Click() {
    QWidget* area = pnlAlterarTempo->parentWidget();
    pnlAlterarTempo->adjustSize();
    pnlAlterarTempo->move((area->width() - pnlAlterarTempo->width()) / 2, (area->height() - pnlAlterarTempo->height()) / 2);
    bool ok = false;
    // The stored time is text. A value such as " 25 " gives 25; an empty or non-numeric one leaves
    // ok false and the field shows 0, which the panel's own text describes as no time displayed.
    const int minutos = TComandosStatus::TempoTotem().trimmed().toInt(&ok);
    edtTempoEstimado->setValue(ok ? minutos : 0);
    // Raised because other floating panels may overlap the centre of the background.
    pnlAlterarTempo->raise();
    pnlAlterarTempo->show();
}

void TfrmMenu::cxButton1Click() {
    // Hiding comes after the write: if the write throws, the panel stays open with the value still
    // in it.
    TComandosStatus::GravaTempoTotem(edtTempoEstimado->text());
    pnlAlterarTempo->hide();
}

void TfrmMenu::cxImgAlterarTempoClick() { pnlAlterarTempo->hide(); }

// Common entry for the labels, menu items and the shortcut. The two names that concern just the
// financial panel are handled here, because they need the window's own widgets; the rest goes to
// TComandosStatus. The outer wrapper covers both ways.
void TfrmMenu::ExecutaComandoStatus(const QString& controle) {
    ExecutaManipulador([this, controle] {
        if (controle == QLatin1String("cxImage1")) {
            pnlFinanceiro->hide();
        } else if (controle == QLatin1String("cxImage3")) {
            menuPainelClick();
        } else {
            m_comandosStatus->Executa(controle);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void TfrmMenu::FormCreate() {
    // The whole block runs behind the wait message. The logo part has a catch of its own, so a
    // picture that cannot be read does not stop the steps that follow.
    TDialogMessage::ShowWaitMessage(QStringLiteral("Iniciando Módulos ..."), [this] {
        try {
            const QString rodape = TMenuRotinas::LogoRodape();
            if (!rodape.isEmpty()) {
                imgTelaConfiguracao->setPixmap(QPixmap(rodape).scaledToHeight(24, Qt::SmoothTransformation));
            }
            AtivaTimer(*tmrImgFundo, TMenuRotinas::IsLogoFundoAtivo());
        } catch (...) {
        }
        // Records that no normal shutdown has happened yet; FormClose and the login's close image
        // set the mark to true. A program that ends by another way leaves it false.
        TMenuRotinas::MarcaDesligamento(false);
        doMontaTituloFormularioPrincipal();
        TMenuRotinas::PadroesSessao(DadosSessao());
        AbreXMLCFG();

        // Stopped while the interval changes and not started here: the mobile timer depends on a
        // session option that FormShow loads after the login.
        tmrImpressaoMobile->stop();
        tmrImpressaoMobile->setInterval(TConfigIni::LeInteger(kGeral, QStringLiteral("DELAY_IMPRESSAO_MOBILE"), kDelayImpressaoMobilePadrao));
        tmrFilaImpressao->stop();
        // The queue timer runs just in ESC/POS mode. The configured interval is in seconds, so 3
        // becomes 3000 milliseconds; without the data module it is 0, but escpos is then false as
        // well and the timer stays off. The queue entry of the settings menu follows the same
        // flag.
        const bool escpos = IsDmCriado() && dm().FDadosEmpresa.ModoEscpos;
        tmrFilaImpressao->setInterval(IsDmCriado() ? dm().FDadosEmpresa.IntervaloMonitoramento * 1000 : 0);
        AtivaTimer(*tmrFilaImpressao, escpos);
        if (QAction* fila = findChild<QAction*>(QStringLiteral("pmFilaImpressao"))) fila->setEnabled(escpos);

        bImprimeIngrMesa = LerBoolean(QStringLiteral("CKIMPRIMIRINGREDIENTESCOZINHAMESA"), false);
        bImprimeIngrDelivery = LerBoolean(QStringLiteral("CKIMPRIMIRINGREDIENTESCOZINHADELIVERY"), false);
        bImprimeIngrComanda = LerBoolean(QStringLiteral("CKIMPRIMIRINGREDIENTESCOZINHACOMANDA"), false);

        if (TMenuRotinas::IsVerificaSAT()) TSATMenu::doVerificaDiasSemEnviar();
    });
    // The status bar and the watchdog run from the creation, before any login.
    tmStatus->start();
    tmrVerificacao->start();
}

void TfrmMenu::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window shown again after being hidden must not go through the login and the start steps a
    // second time.
    if (m_mostrado) return;
    m_mostrado = true;
    // After the window is on screen, so the login opens over it.
    QMetaObject::invokeMethod(this, [this] { ExecutaManipulador([this] { FormShow(); }); }, Qt::QueuedConnection);
}

void TfrmMenu::FormShow() {
    // Each step stands on its own: one that fails shows its error and the next still runs, so
    // the window is never left half set up (no timers, buttons or status bar).
    const auto etapa = [](const std::function<void()>& f) { ExecutaManipulador(f); };
    // Used twice, before and after the login. Without the data module it leaves the session's
    // company name as it was.
    const auto carregaEmpresa = [this] {
        if (!IsDmCriado()) return;
        dm().CarregaDadosEmpresa();
        DadosSessao().sEmpFantasia = dm().FDadosEmpresa.NomeFantasia;
    };
    etapa([this] {
        // The computer name has to be known first: the printer lookup uses it, and the sales
        // report then receives the printer found.
        FNomeComputador = NomeComputador();
        FImpressoraCaixa = TTrabalhosImpressao::doAjustaImpressora(FNomeComputador);
        reports::TfrmRelatorioVendas::SetImpressoraCaixa(FImpressoraCaixa);
    });
    try {
        TMenuRotinas::doAjustesBanco();
    } catch (const Exception&) {
        // A print log that cannot be purged now is purged at the next start.
    }
    TMenuRotinas::doVerificaECadastraPix();
    etapa(carregaEmpresa);

    if (!MainDatabase().isOpen()) {
        Aplicacao::SolicitaTermino();  // never a login without the database
        return;
    }
    ExecutaLogin();
    // A login that was closed has already asked the program to end. Returning here keeps the
    // timers, the update check and the first screen from starting without a user.
    if (Aplicacao::IsTerminoSolicitado()) return;
    // The company of the login may differ from the one loaded before it.
    etapa([&] {
        carregaEmpresa();
        doMontaTituloFormularioPrincipal();
    });

    // Runs before the mobile timer is started, since that start depends on bImprimeMobile in the
    // same session record.
    etapa([] { TMenuRotinas::CarregaOpcoesSessao(DadosSessao()); });
    // First tick 30 seconds from here, when tmrMonitoresTimer stops the timer again and starts the
    // monitors.
    tmrMonitores->start();
    AtivaTimer(*tmrImpressaoMobile, DadosSessao().bImprimeMobile);
    etapa([this] {
        // The configured value is in seconds, 10 when the key is missing, which gives 10000
        // milliseconds. The timer is started again just when the delivery integration is active.
        tmrIntegracaoDelivery->stop();
        tmrIntegracaoDelivery->setInterval(
            TConfigIni::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("INTERVALO_ALERTA"), 10) * 1000);
        AtivaTimer(*tmrIntegracaoDelivery, TProgramasCompanheiros::IsIntegracaoDeliveryAtiva());
    });

    // The program reached its main window: an update that installed it is confirmed.
    etapa([] { TSistemaAtualizacao::ConfirmaInstalacao(); });
    etapa([this] {
        // The tests stop at the first that fails, so the internet check, the last one, runs just
        // when the option is on and an update is known. The return leaves this step alone; the
        // steps after it still run.
        if (!TConfigIni::LeBoolean(kGeral, QStringLiteral("PROCURA_ATUALIZACAO_INICIAR"), true) || !IsDmConexaoCriado() ||
            !dmConexao().FPossuiAtualizacao || !IsDmCriado() || !dm().IsExisteConexaoInternet())
            return;
        // Shown before the update dialog, so the notice stays on the background if the user closes
        // the dialog without updating.
        pnlAtualizacao->show();
        TfrmAtualizacaoAutomatica atualizacao;
        atualizacao.FAutomatica = true;
        atualizacao.lblProcurarAtualizacaoClick();
        atualizacao.exec();
    });
    etapa([] { TCertificadoMenu::DoGravaCertificadoNoBanco(); });

    // Precedes the status bar refresh and the marketplace panels, which both depend on the cash
    // shift in the session.
    etapa([] { carregaCaixaUsuario(); });
    // Makes the sales page current even if the user's tabs were applied earlier without a choice
    // of page; its visibility still follows the user's right.
    mostraAba(this, QString::fromLatin1(kAbas[0].Nome), DadosSessao().bAcessoAbaVendas, true);
    etapa([this] { tmStatusTimer(); });
    etapa([this] { doAtivaMenus(); });
    etapa([this] {
        imgTavlio->setVisible(TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piTavlio));
        // The marketplace panels show at start only with an open cash shift.
        if (DadosSessao().iIDCaixa > 0) {
            pnlStatusTavlio->setVisible(TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piTavlio));
            pnlStatusDeliveryMuch->setVisible(TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piDeliveryMuch));
            pnlStatusIfood->setVisible(TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piIfood));
            pnlStatusAnotaAi->setVisible(TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piAnotaAi));
            pnlStatusWabiz->setVisible(TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piWabiz));
        }
    });
    etapa([] {
        TMicroTerminalMenu::Terminais();  // the settings screen reaches the server even while it is off
        if (isMicroTerminalNoPrograma()) TMicroTerminalMenu::AjustaMicroTerminal();
    });
    // The panel appears just for a company whose IdRevenda is 0. The panels are placed right
    // after, once their visibility is settled.
    pnlSuporteTecnico->setVisible(IsDmCriado() && dm().FDadosEmpresa.IdRevenda == 0);
    posicionaPaineis();
    // Queued, so FormShow finishes completely before the first screen opens over the window.
    QMetaObject::invokeMethod(this, [this] { ExecutaManipulador([this] { AbreTelaInicial(this); }); }, Qt::QueuedConnection);
}

// Used at the start and after a logoff. AoEntrar runs before the form closes and starts two timers
// whose handlers stop them again: after each login, the notice runs once about 5 seconds later and
// the e-mail task once about 20 seconds later. Any result but Accepted asks the program to end.
void TfrmMenu::ExecutaLogin() {
    TfrmLogin login(this);
    login.AoEntrar = [this] {
        TimerEnvioEmail->start();
        tmrAviso->start();
        TSATMenu::doResolveEnviosPendentes();
    };
    if (login.exec() != QDialog::Accepted) Aplicacao::SolicitaTermino();
}

void TfrmMenu::FechaJanelasFilhas() {
    // Closes the visible windows whose parent is directly this one. Embedded widgets are not in
    // the top-level list, and a window that belongs to another dialog is not closed from here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->parentWidget() == this) w->close();
}

void TfrmMenu::act_LogoffExecute() {
    // The former user's screens are closed before the login form appears. The new user's tabs need
    // no call here, because the hook set in the constructor applies them when the user is loaded;
    // the cash shift is reloaded before the status bar is redrawn.
    FechaJanelasFilhas();
    ExecutaLogin();
    if (!Aplicacao::IsTerminoSolicitado()) {
        carregaCaixaUsuario();
        tmStatusTimer();
    }
}

void TfrmMenu::doMontaTituloFormularioPrincipal() {
    // Called in FormCreate and again after the login, when the company may be another. Without the
    // data module the company name is passed empty.
    setWindowTitle(TMenuRotinas::TituloFormularioPrincipal(Helper::System::THelperSystem::doGetBuildInfo(QString()),
                                                          IsDmCriado() ? dm().FDadosEmpresa.RazaoSocial : QString()));
}

// A ribbon command can exist as an action, as a widget, or as both, so both kinds are looked up by
// the same name. A name that is not found changes nothing.
void TfrmMenu::habilita(const char* nome, bool habilitado) {
    const QString n = QString::fromLatin1(nome);
    if (auto* a = findChild<QAction*>(n)) a->setEnabled(habilitado);
    if (auto* w = findChild<QWidget*>(n)) w->setEnabled(habilitado);
}

void TfrmMenu::doAtivaMenus() {
    menuPainelClick();
    const bool mobile = TProgramasCompanheiros::IsModuloMobileAtivo();
    if (mobile) {
        // The update has no condition, so every row of config_mobile gets this station's name as
        // its server. It runs just when the mobile module is active here.
        TQuery q;
        q.SetSQL(QStringLiteral("UPDATE config_mobile SET servidor = :SERVIDOR"));
        q.SetParam(QStringLiteral("SERVIDOR"), FNomeComputador);
        q.ExecSQL();
    }
    habilita("dxBarComandaMobile", mobile);
    // The defaults decide for a station without these keys: the scale load is off, the fiscal
    // command is on because just TIPO_CUPOM 2 disables it, and the three counter sale commands are
    // on.
    habilita("dxBarButtonCargaBalanca", secaoLigada("BALANCA", "ATIVA_LEITURA_CODIGO_BALANCA", false));
    habilita("dxBarButtonFiscal", TConfigIni::LeInteger(kGeral, QStringLiteral("TIPO_CUPOM"), 0) != 2);
    const bool fechaConta = secaoLigada("GERAL", "PERMITE_FECHAR_CONTA", true);
    for (const char* b : {"dxBarButtonBalcao", "dxBarButtonPDV", "dxBarButtonTouch"}) habilita(b, fechaConta);
    for (const char* b : {"dxBarButtonMesa", "dxBarButtonComanda", "dxBarButtonDelivery", "dxBarButtonNFe",
                          "dxBarButtonContaPagar", "dxBarButtonDRE", "dxBarButtonFaturamento", "dxBarButtonAnaliseMensal",
                          "dxBarButtonPrevisao", "dxBarButtonDemonstrativo"})
        habilita(b, true);
}

void TfrmMenu::doAjustaAcessosUsuario() {
    const Projeto& p = DadosSessao();
    // The last argument is false, so applying the rights does not choose a page; just the
    // visibility changes.
    for (const TAba& a : kAbas) mostraAba(this, QString::fromLatin1(a.Nome), p.*a.Acesso, false);
    // Without the blocker, clearing the box would emit toggled and save that as the user's choice.
    // The box is reset for the new user and menuPainelClick then decides from the stored setting
    // whether the panel shows.
    const QSignalBlocker bloqueio(ckbExibirPainel);
    ckbExibirPainel->setChecked(false);
    ExecutaManipulador([this] { menuPainelClick(); });
}

void TfrmMenu::FormClose() {
    // A close event can arrive more than once, and the final tasks, among them a question and a
    // backup, must not be repeated.
    if (m_fechado) return;
    m_fechado = true;
    // First of all, because the steps below may open dialogs whose event loop would let the timers
    // tick. findChildren searches all levels, so timers owned by child objects stop too.
    for (QTimer* t : findChildren<QTimer*>()) t->stop();
    ExecutaManipulador([] { TMenuRotinas::MarcaDesligamento(true); });
    // The same test as at the start, so the terminals are ended here just when this program is the
    // one that runs them.
    if (isMicroTerminalNoPrograma()) TMicroTerminalMenu::FinalizaTerminais();
    if (isNFCe() && secaoLigada("NFCE", "EXIBE_ALERTA_FECHAR", false)) ExecutaManipulador([this] { avisoNFCe(); });

    TIntegracaoMenu::FechaLojaTavlioAoSair();
    // The backup needs two conditions: this computer is the server, and a path to pg_dump is
    // configured.
    if (TProgramasCompanheiros::IsComputadorServidor())
        ExecutaManipulador([] {
            if (!LerString(QStringLiteral("EDCAMINHOPGDUMP"), QString()).isEmpty()) TBackupMenu::ExecutaBackup();
        });
    TServicosMenu::LimpaImpressoes();
    // Frees the shared printer when the last report from the queue worker said it was in use. The
    // port comes from that same report, so a lock reported by this station is not left behind for
    // the others.
    if (IsDmCriado() && dm().FDadosEmpresa.ModoEscpos && dm().FDadosEmpresa.FilaUnica == 1 && FFilaEmProcessamento)
        ExecutaManipulador([this] {
            TTrabalhosImpressao::DoAtualizaStatusFilaImpressora(QStringLiteral("LIVRE"), FPortaImpressoraEmUso,
                                                                FNomeComputador);
        });
    // Running queue workers are not awaited.
}

void TfrmMenu::closeEvent(QCloseEvent* event) {
    // The final tasks run before the base class handles the event, while the window and its data
    // are still in place.
    FormClose();
    QMainWindow::closeEvent(event);
}

void TfrmMenu::keyPressEvent(QKeyEvent* event) {
    // Receives just the keys that the focused widget did not use itself. Enter moves on to the
    // next field and Escape gives up the focus; neither reaches the base class.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    case Qt::Key_Escape:
        if (QWidget* foco = focusWidget()) foco->clearFocus();
        return;
    default:
        QMainWindow::keyPressEvent(event);
    }
}

// ---------------------------------------------------------------------------------------------
// Timers

void TfrmMenu::tmStatusTimer() {
    const Projeto& p = DadosSessao();
    // Ticks every 30 seconds, and is also called directly after a login, a change of user or the
    // opening of the cash, so the bar does not wait for the next tick. Each panel follows the
    // setting of its own integration while a shift is open.
    if (p.iIDCaixa != 0) {
        pnlStatusTavlio->setVisible(TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piTavlio));
        pnlStatusDeliveryMuch->setVisible(TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piDeliveryMuch));
        pnlStatusIfood->setVisible(TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piIfood));
        pnlStatusAnotaAi->setVisible(TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piAnotaAi));
        pnlStatusWabiz->setVisible(TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao::piWabiz));
    }
    lblCaixa->setText(TMenuRotinas::TextoCaixa(p));
    lblUsuario->setText(p.sUsuario);
    lblServidor->setText(MainDatabase().hostName());
    lblIP->setText(TMenuRotinas::IPLocal());
    // Updates FEstadoCertificado, from which MostraCertificado draws; the two calls have to stay
    // in this order.
    TCertificadoMenu::DoVerificaCertificadoDigital(FEstadoCertificado);
    MostraCertificado();
}

void TfrmMenu::MostraCertificado() {
    lblCertificado->setText(FEstadoCertificado.TextoData());
    QPalette p = lblCertificado->palette();
    // The warning state drives both places: yellow text in the status bar and the panel above it.
    // Without a warning the text returns to white and the panel hides.
    p.setColor(QPalette::WindowText, FEstadoCertificado.aviso ? QColor(0xFF, 0xE0, 0x66) : QColor(Qt::white));
    lblCertificado->setPalette(p);
    lblTextoCertificado->setText(FEstadoCertificado.textoAviso);
    pnlCertificado->setVisible(FEstadoCertificado.aviso);
    // The new text may have changed the panel's width, so it is placed again before it is raised
    // over the others.
    posicionaPaineis();
    if (FEstadoCertificado.aviso) pnlCertificado->raise();
}

void TfrmMenu::imgCertificadoClick() {
    // The certificate routine gets its two questions as functions. The first returns the chosen
    // file, or an empty string after a cancel. The second fills the password by reference and
    // returns false after a cancel, leaving the password untouched.
    TCertificadoMenu::imgCertificadoClick(
        [this] {
            QFileDialog d(this, QStringLiteral("Selecione o Certificado"), Paths::DialogStart());
            d.setDefaultSuffix(QStringLiteral("pfx"));
            d.setNameFilters({QStringLiteral("Arquivos PFX (*.pfx)"), QStringLiteral("Todos os Arquivos (*.*)")});
            d.setFileMode(QFileDialog::ExistingFile);
            return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front() : QString();
        },
        [this](QString& senha) {
            TfrmSenhaCertificado f(this);
            if (f.exec() != QDialog::Accepted) return false;
            senha = f.edtSenha->text();
            return true;
        },
        FEstadoCertificado);
    // Redrawn at once, so the bar shows the new state without waiting for the next status tick.
    MostraCertificado();
}

void TfrmMenu::tmrMonitoresTimer() {
    // Stopped first, so the monitors are started once and not at each interval. Keeping an eye on
    // them afterwards is the work of tmrVerificacao, every 180 seconds.
    tmrMonitores->stop();
    m_monitores->IniciaMonitores();
}

void TfrmMenu::tmrVerificacaoTimer() { m_monitores->VerificaMonitores(); }

void TfrmMenu::avisoNFCe() {
    // Without the fiscal module there is nothing to ask about. An empty text means no pending
    // document, and the && style of test below shows the question just when there is one.
    if (!TdmNFCe::IsCriado()) return;
    const QString texto = dmNFCe().doVerificaExistenciaNFCeOFFLINEPendente();
    if (texto.isEmpty() || TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), texto) != Dialog::Sistema::mrYes) return;
    std::unique_ptr<ITelaMenu> console;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Iniciando ..."), [&] {
        // The screen is created behind the wait message but shown after that block has ended, so
        // the message does not stay up while the user works. A null result is simply not shown.
        console = TTelasMenu::Cria(QStringLiteral("TfrmConsVendaSAT"), this, TArgumentosTela{});
    });
    if (console) console->ShowModal();
}

void TfrmMenu::tmrAvisoTimer() {
    // One run for each login. Stopping first matters because the messages and questions below run
    // an event loop in which this timer would tick again.
    tmrAviso->stop();
    // A document whose request may have reached the tax authority before the station stopped
    // is settled before anything else is issued.
    if (isNFCe() && TdmNFCe::IsCriado()) {
        // An error here is shown and the alert below still runs. The alert comes second, so it
        // counts the documents after the unfinished ones have been settled.
        try {
            dmNFCe().doRegularizaNFCeEmEnvio();
        } catch (const std::exception& e) {
            TDialog::Danger(QStringLiteral("NFC-e"), QString::fromUtf8(e.what()));
        }
    }
    if (isNFCe() && secaoLigada("NFCE", "EXIBE_ALERTA_ABRIR", false)) avisoNFCe();
}

void TfrmMenu::TimerEnvioEmailTimer() {
    // One run for each login, about 20 seconds after it, since ExecutaLogin starts the timer again
    // each time.
    TimerEnvioEmail->stop();
    TSATMenu::EnvioArquivosCFe();
}

void TfrmMenu::tmrImgFundoTimer() {
    // Started by FormCreate, it loads the picture once, after 120 seconds. No configured file
    // keeps the text logo; a file that cannot be read gives a message and also keeps it.
    tmrImgFundo->stop();
    const QString arquivo = TMenuRotinas::LogoFundo();
    if (arquivo.isEmpty()) return;
    const QPixmap figura(arquivo);
    if (figura.isNull()) {
        TDialog::Danger(QStringLiteral("ERRO AO CARREGAR IMAGEM DE FUNDO"),
                        QStringLiteral("Não foi possível ler a imagem \"%1\".").arg(arquivo));
        return;
    }
    // Fits the picture inside the label without distortion. A picture of 800 by 600 in a label of
    // 1600 by 700 is limited by the height, factor 700 / 600, and becomes about 933 by 700.
    imgLOGO->setPixmap(figura.scaled(imgLOGO->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmMenu::tmrIntegracaoDeliveryTimer() {
    // Passes the timer itself, so that the helper can hold it during a cycle; the interval comes
    // from FormShow.
    ExecutaParando(*tmrIntegracaoDelivery, tmrIntegracaoDelivery->objectName(), [] { TIntegracaoMenu::ExecutaCiclo(); });
}

// ---------------------------------------------------------------------------------------------
// Services

void TfrmMenu::pintaStatus(QFrame* p, bool aberto) {
    // The selector names the panel on purpose. QLabel is also a QFrame, so a rule for QFrame alone
    // would draw the border around the text inside as well. For the open iFood panel it becomes
    // QFrame#pnlStatusIfood with #00B050 as background and border.
    const QString cor = aberto ? QStringLiteral("#00B050") : QStringLiteral("#F3230C");
    p->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 2px solid %2; color: white; }")
                         .arg(p->objectName(), cor));
}

void TfrmMenu::doStatusIfood(bool aAberto) { pintaStatus(pnlStatusIfood, aAberto); }
void TfrmMenu::doStatusDeliveryMuch(bool aAberto) { pintaStatus(pnlStatusDeliveryMuch, aAberto); }
void TfrmMenu::doStatusTavlio(bool aAberto) { pintaStatus(pnlStatusTavlio, aAberto); }

void TfrmMenu::doAlteraStatusLojaTavlio(bool aAberto) { m_comandosStatus->AlteraStatusLojaTavlio(aAberto); }

void TfrmMenu::doCarregaPainelFinanceiro() {
    try {
        TdmFinanceiro financeiro;
        // All five sums are read before the first label is written, so a query that fails leaves
        // the former values together instead of a mixture of old and new.
        const double pagarHoje = financeiro.doSaldoAPagarHoje();
        const double pagarAtrasado = financeiro.doSaldoAPagarAtrasado();
        const double receberHoje = financeiro.doSaldoAReceberHoje();
        const double receberAtrasado = financeiro.doSaldoAReceberAtrasado();
        const double cartao = financeiro.doSaldoAReceberFormaPagamento();
        lblTotalAPagarHoje->setText(FormataValor(pagarHoje));
        lblTotalAPagarAtrasado->setText(FormataValor(pagarAtrasado));
        lblTotalAReceberHoje->setText(FormataValor(receberHoje));
        lblTotalAReceberAtrasado->setText(FormataValor(receberAtrasado));
        lblTotalAReceberFormaPagamentoHoje->setText(FormataValor(cartao));
        // Receivables and card sales minus payables: 100 + 50 + 200 - 80 - 300 gives -30, shown in
        // red. Zero counts as not negative and is shown in green.
        const double saldo = receberHoje + receberAtrasado + cartao - pagarHoje - pagarAtrasado;
        lblSaldoFinal->setText(QStringLiteral("R$ ") + FormataValor(saldo));
        QPalette p = lblSaldoFinal->palette();
        p.setColor(QPalette::WindowText, saldo < 0 ? QColor(0xFF, 0x5B, 0x5B) : QColor(0x00, 0xF9, 0x7C));
        lblSaldoFinal->setPalette(p);
        pnlFinanceiro->layout()->activate();  // its new width, before it is placed by it
        posicionaPaineis();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO PAINEL FINANCEIRO"), e.message());
    }
}

void TfrmMenu::menuPainelClick() {
    if (TComandosStatus::IsExibePainelFinanceiro()) {
        // Loaded before it is shown, so the panel does not first appear with its initial 0,00
        // values, and placed last, when its size is known.
        doCarregaPainelFinanceiro();
        pnlFinanceiro->show();
        pnlFinanceiro->raise();
        posicionaPaineis();
    } else {
        pnlFinanceiro->hide();
    }
}

bool TfrmMenu::PedeConfirmacao(const QString& campo_permissao, const QString& titulo, int& id_usuario) {
    TfrmConfirmacaoSenha confirmacao(nullptr, campo_permissao);
    // A null title keeps the form's own text; an empty but non-null one would replace it.
    if (!titulo.isNull()) confirmacao.lblTitulo->setText(titulo);
    // Access needs both the accepted dialog and Tag 1. On a refusal id_usuario is set to 0, so the
    // caller is not left with an earlier user's number.
    const bool concedido = confirmacao.exec() == QDialog::Accepted && confirmacao.Tag == 1;
    id_usuario = concedido ? confirmacao.id_usuario_retorno : 0;
    return concedido;
}

void TfrmMenu::AbreCaixa() {
    ui::AbreTela(QStringLiteral("TfrmCaixaAberturaFechamento"), this, {QStringLiteral("A")});
    // Refreshes the status bar as soon as the call returns, instead of up to 30 seconds later.
    tmStatusTimer();
}

void TfrmMenu::EmiteNotificacao(const QString& aTitulo, const QString& aMensagem, int aTipo) {
    if (!trycn) {
        // A desktop without a notification area: the balloon becomes a toast, so it is not lost.
        using Sistema::Formulario::Alert::TAlertType;
        static const TAlertType tipos[] = {TAlertType::AInfo, TAlertType::AInfo, TAlertType::aWarning, TAlertType::aError};
        // qBound keeps aTipo within the table: -1 becomes 0 and 7 becomes 3. Toasts have no type
        // without an icon, so 0 and 1 both give the information style.
        TServicosMenu::DoExibeToast(aTitulo, aMensagem, tipos[qBound(0, aTipo, 3)]);
        return;
    }
    static const QSystemTrayIcon::MessageIcon icones[] = {QSystemTrayIcon::NoIcon, QSystemTrayIcon::Information,
                                                           QSystemTrayIcon::Warning, QSystemTrayIcon::Critical};
    // The icon has to be visible before Qt can show its message; it remains in the tray
    // afterwards. The message asks for 5000 milliseconds.
    trycn->show();
    trycn->showMessage(aTitulo, aMensagem, icones[qBound(0, aTipo, 3)], 5000);
}

// Updates just the cash text from the session, without the other work of a status tick.
void TfrmMenu::CaixaAlterado() { lblCaixa->setText(TMenuRotinas::TextoCaixa(DadosSessao())); }

void TfrmMenu::FechaNotificacao() {
    // Replaces the current balloon with an empty one that lasts 1 millisecond. Without a tray icon
    // nothing is done, so a toast is not affected.
    if (trycn) trycn->showMessage(QString(), QString(), QSystemTrayIcon::NoIcon, 1);
}

}  // namespace zunfo::app
